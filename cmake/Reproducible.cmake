# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# Whoever builds a commit, wherever and whenever, gets the very bytes that were published, so a
# user can rebuild a download and compare it instead of trusting it (scripts/release, and the
# last step of scripts/test, which builds the release a second time and compares).
#
# Included from the top-level CMakeLists.txt before any target is made.

include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
# A rule that writes the time depends on this file, which changes only when the time does (a new
# commit and a configure), so no earlier commit's time stays in a file that is not rebuilt.
set(MADVIK_SOURCE_DATE_EPOCH_FILE "${PROJECT_BINARY_DIR}/source_date_epoch")
file(CONFIGURE OUTPUT "${MADVIK_SOURCE_DATE_EPOCH_FILE}" CONTENT "${MADVIK_SOURCE_DATE_EPOCH}\n")

# No build folder in any file: the names of sources and of generated files, as __FILE__ (Boost's
# assertions in the WebAssembly) and the debug information (from which the linker works out the
# build id that stays in the stripped program) write them, are relative. GCC tries the last map
# first and clang the longest, so a build folder inside the sources gets its own map either way.
set(madvik_prefix_maps
  "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
  "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
add_compile_options("$<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:${madvik_prefix_maps}>"
  "$<$<COMPILE_LANG_AND_ID:C,GNU,Clang>:${madvik_prefix_maps}>")

# moc includes each header by its name in the target's include folders rather than by a path
# from its own output folder back up to the sources, which no prefix map would reach.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

# Qt's resources in the first format, which has no modification times: rcc otherwise stores each
# file's, which a fresh checkout sets to the moment of the checkout.
set(CMAKE_AUTORCC_OPTIONS --format-version 1)

# Folders made by the install, and by cpack for the Debian package, get the same modes whatever
# the builder's umask; files get theirs from their install rules already.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
