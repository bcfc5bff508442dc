// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// What screen readers are told beyond what Qt tells them by itself: the banner is a link that
// can be pressed, and a panel holding a group of options is a group named by its heading.

namespace madvik::window {

// Puts the window's own accessible interfaces in place; later calls change nothing. To be called
// before the first control is created, so that no screen reader meets one in its plain form.
void InstallAccessibleInterfaces();

}  // namespace madvik::window
