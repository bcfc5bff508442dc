// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The three links hand their address to the desktop shell's "open" action, owned by the
// desktop window, asking for no window of their own; what the shell makes of it is not
// examined. Tests put a recorder in the shell's place, so no test reaches a real browser.

#include <windows.h>

#include <functional>
#include <string>

namespace madvik::windows {

struct ShellRequest {
  HWND owner;
  std::wstring operation;
  std::wstring address;
  int show_command;
};

using ShellOpener = std::function<void(const ShellRequest&)>;

// Hands the address to the shell (or to the opener put in its place).
void OpenInShell(const std::wstring& address);

// Puts another opener in the shell's place until called with an empty one.
void ReplaceShellOpener(ShellOpener opener);

}  // namespace madvik::windows
