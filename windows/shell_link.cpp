// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "shell_link.h"

#include <shellapi.h>

#include <utility>

namespace madvik::windows {
namespace {

ShellOpener& ReplacedOpener() {
  static ShellOpener opener;
  return opener;
}

void OpenThroughShell(const ShellRequest& request) {
  // The result is not examined: without a program for the scheme nothing happens.
  ShellExecuteW(request.owner, request.operation.c_str(), request.address.c_str(), nullptr, nullptr,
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
