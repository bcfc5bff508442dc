// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// A picture decoded by the Windows Imaging Component into 32-bit BGR: what the window drew for
// the banner before its pixels were prepared, and so what the prepared pixels must be. Only the
// tool that prepares them and the tests load the imaging component; the window does not.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace madvik::windows {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;  // top row first; empty where it could not be decoded
};

// COM must be initialised on the calling thread.
DecodedPicture DecodeWithImagingComponent(std::span<const std::byte> encoded);

}  // namespace madvik::windows
