// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "shell_link.h"

#include <utility>

namespace madvik::windows {
namespace {

ShellOpener& ReplacedOpener() {
  static ShellOpener opener;
  return opener;
}

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// shell32 and what it brings along are loaded at the first link a user follows, not at every
// start of the program: most runs never follow one, and loading them is a good part of a start.
ShellExecuteFunction ShellExecuteFromShell32() {
  static const ShellExecuteFunction found = [] {
    HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (shell == nullptr) return ShellExecuteFunction{};
    return reinterpret_cast<ShellExecuteFunction>(
        reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW")));
  }();
  return found;
}

void OpenThroughShell(const ShellRequest& request) {
  const ShellExecuteFunction shell_execute = ShellExecuteFromShell32();
  if (shell_execute == nullptr) return;
  // The result is not examined: without a program for the scheme nothing happens.
  shell_execute(request.owner, request.operation.c_str(), request.address.c_str(), nullptr, nullptr,
                request.show_command);
}

}  // namespace

void OpenInShell(const std::wstring& address) {
  const ShellRequest request{GetDesktopWindow(), L"open", address, SW_HIDE};
  if (ReplacedOpener()) {
    ReplacedOpener()(request);
  } else {
    OpenThroughShell(request);
  }
}

void ReplaceShellOpener(ShellOpener opener) {
  ReplacedOpener() = std::move(opener);
}

}  // namespace madvik::windows
