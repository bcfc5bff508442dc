// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The banner picture: its pixels prepared at build time from the JPEG by make_banner.py (which
// describes the form), kept in the program's resources and unpacked into a bitmap the picture
// control draws. No image decoder is loaded for it.

#include <windows.h>

#include <cstddef>
#include <span>

namespace madvik::windows {

// A 32-bit top-down bitmap of the picture, or nullptr where the resource is missing or is no
// prepared picture (the window then shows the picture's place empty). The caller owns it
// (DeleteObject).
HBITMAP DecodeBannerResource(HINSTANCE instance, int resource_id);

// The same from the prepared bytes: nullptr where they are cut short, carry another form or
// describe no pixels.
HBITMAP DecodePreparedBanner(std::span<const std::byte> prepared);

}  // namespace madvik::windows
