# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# Installs the calculator the way Linux desktops expect it (program, menu entry, icons, AppStream
# metainfo, manual page) and makes a Debian package of that installation with `cpack -G DEB`.
#
# Included from the top-level CMakeLists.txt once the `madvik` program target exists.

include(GNUInstallDirs)

# The window's Help ! item writes to the author; the package names the same address.
set(MADVIK_PACKAGE_MAINTAINER "${MADVIK_DEVELOPER_NAME} <${MADVIK_MAIL_ADDRESS}>" CACHE STRING
  "Maintainer field of the Debian package, as \"Name <mail address>\"")

# The program is MIT licensed (LICENSE at the root); software centres show this expression.
set(MADVIK_PROJECT_LICENSE "MIT" CACHE STRING
  "SPDX licence expression of the program, for the AppStream metainfo")
# The manual page, the changelog and the copyright notice; sets MADVIK_RELEASE_DATE.
include(${CMAKE_CURRENT_LIST_DIR}/Documentation.cmake)

set(madvik_linux_dir "${PROJECT_SOURCE_DIR}/resources/linux")
set(madvik_generated_dir "${PROJECT_BINARY_DIR}/linux")
configure_file("${madvik_linux_dir}/madvik.desktop.in"
  "${madvik_generated_dir}/${MADVIK_APP_ID}.desktop" @ONLY)
configure_file("${madvik_linux_dir}/madvik.metainfo.xml.in"
  "${madvik_generated_dir}/${MADVIK_APP_ID}.metainfo.xml" @ONLY)

# --- Install rules ---------------------------------------------------------------------------

# The program itself is installed by app/, beside its target.
install(FILES "${madvik_generated_dir}/${MADVIK_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${madvik_generated_dir}/${MADVIK_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The 32 x 32 icon is the one the window shows; the 256 x 256 rendering is for software centres
# and large launcher grids.
foreach(size_and_file IN ITEMS "32x32|madvik.png" "256x256|madvik-256.png")
  string(REPLACE "|" ";" size_and_file "${size_and_file}")
  list(GET size_and_file 0 icon_size)
  list(GET size_and_file 1 icon_file)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/${icon_file}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${icon_size}/apps"
    RENAME "${MADVIK_APP_ID}.png")
endforeach()

# --- Debian package --------------------------------------------------------------------------

set(CPACK_PACKAGE_NAME "madvik")
set(CPACK_PACKAGE_VENDOR "${MADVIK_DEVELOPER_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "body proportion and daily energy calculator")
set(CPACK_PACKAGE_DESCRIPTION
  "Madvik is a small desktop calculator for people who train their bodies.\n"
  "From the circumference of the wrist it works out the girths a body of that\n"
  "frame can be expected to reach (chest, biceps, waist, hip, hips, neck and\n"
  "forearm). From the body weight and three choices (way of life, body type,\n"
  "goal) it works out the daily calories, the daily protein and a calorie\n"
  "target for the goal. Numbers follow the regional decimal separator.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "http://${MADVIK_SITE_HOST}/")
set(CPACK_PACKAGE_CONTACT "${MADVIK_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MADVIK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
# Depends is worked out by dpkg-shlibdeps from the libraries the program links, and names the
# font the window is drawn for: DejaVu Sans Condensed and its bold, which no library brings.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra")
# name_version_architecture.deb, as Debian tools expect.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# cpack dates every file of the package SOURCE_DATE_EPOCH when that is set, and otherwise now: the
# build's time goes into the configuration cpack reads, so the same commit always packs the same
# bytes (a SOURCE_DATE_EPOCH given to cpack itself still wins).
set(madvik_cpack_settings "${PROJECT_BINARY_DIR}/CPackMadvikSettings.cmake")
file(CONFIGURE OUTPUT "${madvik_cpack_settings}" @ONLY CONTENT
"if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @MADVIK_SOURCE_DATE_EPOCH@)
endif()
")
set(CPACK_PROJECT_CONFIG_FILE "${madvik_cpack_settings}")

set(CPACK_GENERATOR "DEB")
include(CPack)

# --- Package check ---------------------------------------------------------------------------

if(BUILD_TESTING)
  add_test(NAME packaging.deb_contents
    COMMAND "${PROJECT_SOURCE_DIR}/tests/packaging/check_package.sh"
      "${CMAKE_CPACK_COMMAND}" "${PROJECT_BINARY_DIR}" "${MADVIK_APP_ID}")
  set_tests_properties(packaging.deb_contents PROPERTIES
    LABELS "packaging"
    # Building the package runs the install of the whole build tree; give it room.
    TIMEOUT 600)
endif()
