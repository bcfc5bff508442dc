# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# Windows x86-64 with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix), linked statically so a
# test binary needs no DLL beside it, and run under Wine (wine64) when ctest runs it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine keeps its Windows folder (the prefix) inside the build tree, so a build never touches the
# user's own ~/.wine, and says nothing about unimplemented corners unless asked.
set(MADVIK_WINE /usr/lib/wine/wine64)
set(MADVIK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${MADVIK_WINE_PREFIX} WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=\;winemenubuilder.exe=d" ${MADVIK_WINE})
