// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The banner picture: the JPEG kept in the program's resources, decoded by the Windows Imaging
// Component into a bitmap the picture control draws.

#include <windows.h>

namespace madvik::windows {

// A 32-bit top-down bitmap of the picture, or nullptr where it cannot be decoded (the window
// then shows the picture's place empty). The caller owns it (DeleteObject). COM must be
// initialised on the calling thread.
HBITMAP DecodeBannerResource(HINSTANCE instance, int resource_id);

}  // namespace madvik::windows
