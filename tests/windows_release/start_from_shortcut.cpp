// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Starts a program the way a user does from the Start menu, through the shell and its shortcut,
// waits for its window, closes that window as the close box does and checks that the program then
// ends by itself with exit code 0.
//
//   madvik_start_from_shortcut SHORTCUT.lnk EXPECTED_TARGET.exe
//
// Exit code 0 when all of that happened, 1 with a line saying what went wrong otherwise. Every
// wait is bounded, so a program that never shows a window or never ends fails instead of hanging.

#include <shlobj.h>  // the shell link, ShellExecuteExW
#include <windows.h>

#include <cwchar>
#include <optional>
#include <string>

namespace {

constexpr DWORD kWindowWaitMilliseconds = 20000;
constexpr DWORD kExitWaitMilliseconds = 10000;
constexpr DWORD kPollMilliseconds = 25;

int Fail(const wchar_t* what, const std::wstring& detail = {}) {
  std::fwprintf(stderr, L"FAIL: %ls%ls\n", what, detail.c_str());
  return 1;
}

// The program a shortcut starts, as the shell reads it from the .lnk file.
std::optional<std::wstring> ShortcutTarget(const wchar_t* shortcut) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return std::nullopt;
  }
  std::optional<std::wstring> target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(file->Load(shortcut, STGM_READ)) &&
        SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0))) {
      target = path;
    }
    file->Release();
  }
  link->Release();
  return target;
}

// The full path of the program a process runs, or an empty text where it cannot be read.
std::wstring ProcessImage(DWORD process_id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (process == nullptr) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  std::wstring image;
  if (QueryFullProcessImageNameW(process, 0, path, &length)) image.assign(path, length);
  CloseHandle(process);
  return image;
}

struct WindowSearch {
  const wchar_t* image;
  HWND found;
};

BOOL CALLBACK MatchProgramWindow(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<WindowSearch*>(search_address);
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr) return TRUE;
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (_wcsicmp(ProcessImage(owner).c_str(), search->image) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

// The visible top-level window of a process running the given program, polled for until it
// appears or the time is up. The shell does not always tell which process it started (Wine's
// does not for shortcuts), so the window is known by its program.
HWND WaitForProgramWindow(const wchar_t* image) {
  WindowSearch search{image, nullptr};
  const ULONGLONG deadline = GetTickCount64() + kWindowWaitMilliseconds;
  while (GetTickCount64() < deadline) {
    EnumWindows(MatchProgramWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    Sleep(kPollMilliseconds);
  }
  return nullptr;
}

std::wstring WindowCaption(HWND window) {
  wchar_t caption[256] = {};
  GetWindowTextW(window, caption, 256);
  return caption;
}

int StartAndClose(const wchar_t* shortcut, const wchar_t* expected_target) {
  const std::optional<std::wstring> target = ShortcutTarget(shortcut);
  if (!target) return Fail(L"cannot read the shortcut ", shortcut);
  if (_wcsicmp(target->c_str(), expected_target) != 0) {
    return Fail(L"the shortcut starts ", *target + L", not " + expected_target);
  }
  std::fwprintf(stdout, L"The shortcut starts %ls\n", target->c_str());

  SHELLEXECUTEINFOW start{};
  start.cbSize = sizeof start;
  start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  start.lpVerb = L"open";
  start.lpFile = shortcut;
  start.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&start)) {
    return Fail(L"the shell did not start the shortcut, error ", std::to_wstring(GetLastError()));
  }
  if (start.hProcess != nullptr) CloseHandle(start.hProcess);

  HWND window = WaitForProgramWindow(target->c_str());
  if (window == nullptr) return Fail(L"no window of the program appeared in time");
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                               FALSE, process_id);
  if (process == nullptr) return Fail(L"cannot follow the program's process");

  std::fwprintf(stdout, L"Its window \"%ls\" is open; closing it\n", WindowCaption(window).c_str());
  PostMessageW(window, WM_CLOSE, 0, 0);
  int result = 0;
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process, kExitWaitMilliseconds) != WAIT_OBJECT_0) {
    result = Fail(L"the program did not end after its window was closed");
    TerminateProcess(process, 1);
  } else if (GetExitCodeProcess(process, &code), code != 0) {
    result = Fail(L"the program ended with exit code ", std::to_wstring(code));
  } else {
    std::fwprintf(stdout, L"The program ended with exit code 0\n");
  }
  CloseHandle(process);
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fwprintf(stderr, L"usage: madvik_start_from_shortcut SHORTCUT.lnk EXPECTED_TARGET.exe\n");
    return 2;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return Fail(L"COM did not start");
  const int result = StartAndClose(argv[1], argv[2]);
  CoUninitialize();
  return result;
}
