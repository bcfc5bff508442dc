# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# What turns the Windows window into a release: its resources (menu, icon, version block,
# manifest), the link settings that make madvik.exe one stripped, self-contained file, the MSI
# installer `madvik_msi` built by wixl, and the checks of both.
#
#   include(release.cmake)
#   madvik_add_windows_release(madvik_win32)
#
# The menu resource script madvik_menu.rc is written into the calling folder's build folder by the
# form generator; the resources here take it from there.

include_guard(GLOBAL)
enable_language(RC)

set(madvik_windows_source_dir "${CMAKE_CURRENT_LIST_DIR}")
set(madvik_windows_release_tests_dir "${PROJECT_SOURCE_DIR}/tests/windows_release")

# The release's limits: one file of at most 300 KB that needs nothing but Windows itself.
set(MADVIK_EXE_MAX_BYTES 307200 CACHE STRING "Largest size madvik.exe may have, in bytes")

# Windows Installer knows all versions of Madvik as one product by this code; it never changes.
set(MADVIK_UPGRADE_CODE "8A1605CD-EEEC-4BA0-A007-E4253DEF936A")

find_program(MADVIK_IMAGEMAGICK_CONVERT convert
  DOC "ImageMagick's convert, which puts the program's icon file together")
find_program(MADVIK_WIXL wixl DOC "wixl (Debian package wixl), which builds the MSI installer")
find_program(MADVIK_MSIBUILD msibuild
  DOC "msibuild (Debian package msitools), which gives the MSI its package code")
find_program(MADVIK_MSIINFO msiinfo
  DOC "msiinfo (Debian package msitools), which reads the MSI's summary back")
find_program(MADVIK_FAKETIME faketime
  DOC "faketime (Debian package faketime), which holds wixl's clock at the source's time")
foreach(tool IN ITEMS MADVIK_IMAGEMAGICK_CONVERT MADVIK_WIXL MADVIK_MSIBUILD MADVIK_MSIINFO
    MADVIK_FAKETIME)
  if(NOT ${tool})
    message(FATAL_ERROR
      "${tool} was not found; scripts/setup test installs imagemagick, wixl, msitools and faketime")
  endif()
endforeach()

# The product code names one version of the product: derived from the version, so the same
# version always builds the same code and every other version a different one.
function(madvik_windows_product_code version out_var)
  string(UUID code NAMESPACE "${MADVIK_UPGRADE_CODE}" NAME "Madvik ${version}" TYPE SHA1 UPPER)
  set(${out_var} "${code}" PARENT_SCOPE)
endfunction()

# The icon file: the program's own 32 x 32 image in 16 colours, kept as it is, and the 256 x 256
# rendering of the same design scaled for the shell's small and large views (16 and 24 pixels for
# lists and title bars, 48 for Explorer's large icons, 256 stored as PNG for the largest). The box
# filter averages each pixel's area, which keeps the design's edges sharper than the default.
function(madvik_windows_icon output)
  set(resources "${PROJECT_SOURCE_DIR}/resources")
  set(large "${resources}/madvik-256.png")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${MADVIK_IMAGEMAGICK_CONVERT}"
      ( "${resources}/madvik.ico" -type PaletteAlpha )
      ( "${large}" -filter Box -resize 16x16 ) ( "${large}" -filter Box -resize 24x24 )
      ( "${large}" -filter Box -resize 48x48 )
      "${large}" "${output}"
    DEPENDS "${resources}/madvik.ico" "${large}"
    COMMENT "Putting the icon file together"
    VERBATIM)
endfunction()

# madvik.exe's resources and link settings.
# The start-up benchmark gives its probe of the program the same, from its own folder: the menu
# comes from where the form generator wrote it.
function(madvik_windows_resources target)
  set(generated "${CMAKE_CURRENT_BINARY_DIR}")
  set(sources "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  get_filename_component(menu_dir "${MADVIK_WIN32_MENU_RC}" DIRECTORY)
  configure_file("${sources}/madvik_version_info.h.in"
    "${generated}/madvik_version_info.h" @ONLY)
  configure_file("${sources}/madvik.manifest.in"
    "${generated}/madvik.manifest" @ONLY)
  madvik_windows_icon("${generated}/madvik.ico")

  set(script "${sources}/madvik.rc")
  # Listing the icon among the sources has it made before the resources are compiled; windres
  # reports no dependencies of its own, so the script names what it reads.
  target_sources(${target} PRIVATE "${script}" "${generated}/madvik.ico")
  set_source_files_properties("${script}" PROPERTIES
    INCLUDE_DIRECTORIES "${generated};${menu_dir}"
    OBJECT_DEPENDS "${generated}/madvik.ico;${generated}/madvik.manifest;${generated}/madvik_version_info.h;${MADVIK_WIN32_MENU_RC}")

  # Static on the target itself, not only through the toolchain's initial linker flags, which a
  # CMAKE_EXE_LINKER_FLAGS given on the command line replaces; stripped, as it is shipped.
  target_link_options(${target} PRIVATE -static -s)
  # No link time in the header: the same sources give the same madvik.exe, which a user can
  # rebuild and compare.
  target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  # Within the size budget: unreferenced sections go (each of the thousands of interface ids of
  # libuuid is a section of its own, and one id would otherwise bring all 40 KB of them), and an
  # exception that nothing catches, a bug that no handler should let through, ends the program at
  # once through abort. The libstdc++ default would write its demangled type name to the console
  # a GUI program does not have, and brings the demangler along: some 70 KB of the file.
  target_link_options(${target} PRIVATE
    -Wl,--gc-sections -Wl,--defsym,_ZN9__gnu_cxx27__verbose_terminate_handlerEv=abort)
endfunction()

# The installer of one version, built from the program as it is: VERSION is the version it gives
# itself, OUTPUT the .msi to write.
function(madvik_windows_msi target version output)
  madvik_windows_product_code("${version}" product_code)
  # The one component (madvik.exe and its shortcut) keeps its code in every version.
  string(UUID component_code NAMESPACE "${MADVIK_UPGRADE_CODE}" NAME "Program component"
    TYPE SHA1 UPPER)
  # build_msi.cmake holds wixl's clock and gives the package a code made from its content, so
  # that the same program and version always give the same .msi.
  set(defines
    "Version=${version}"
    "ProductCode=${product_code}"
    "UpgradeCode=${MADVIK_UPGRADE_CODE}"
    "ProgramComponentGuid=${component_code}"
    "Manufacturer=${MADVIK_DEVELOPER_NAME}"
    "Description=${PROJECT_DESCRIPTION}"
    "HomePage=${MADVIK_HOME_PAGE}"
    "UpdatePage=${MADVIK_UPDATE_PAGE}"
    "MailAddress=${MADVIK_MAIL_ADDRESS}")
  string(REPLACE ";" "$<SEMICOLON>" defines "${defines}")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}"
      "-DWIXL=${MADVIK_WIXL}" "-DFAKETIME=${MADVIK_FAKETIME}"
      "-DMSIBUILD=${MADVIK_MSIBUILD}" "-DMSIINFO=${MADVIK_MSIINFO}"
      "-DEPOCH=${MADVIK_SOURCE_DATE_EPOCH}" "-DUPGRADE_CODE=${MADVIK_UPGRADE_CODE}"
      "-DVERSION=${version}" "-DWXS=${madvik_windows_source_dir}/madvik.wxs"
      "-DEXE=$<TARGET_FILE:${target}>" "-DICON=${CMAKE_CURRENT_BINARY_DIR}/madvik.ico"
      "-DOUTPUT=${output}" "-DDEFINES=${defines}"
      -P "${madvik_windows_source_dir}/build_msi.cmake"
    DEPENDS ${target} "${madvik_windows_source_dir}/madvik.wxs"
      "${madvik_windows_source_dir}/build_msi.cmake" "${CMAKE_CURRENT_BINARY_DIR}/madvik.ico"
      "${MADVIK_SOURCE_DATE_EPOCH_FILE}"
    COMMENT "Building the installer ${output}"
    VERBATIM)
endfunction()

# The release checks: madvik.exe's size, imports, strip and resources; the MSI installed,
# started from its shortcut, upgraded over an older version and removed, under Wine.
function(madvik_windows_release_tests target msi older_msi older_version)
  add_test(NAME windows_release.exe
    COMMAND "${madvik_windows_release_tests_dir}/check_exe.sh"
      "$<TARGET_FILE:${target}>" "${CMAKE_OBJDUMP}" "${CMAKE_RC_COMPILER}"
      "${PROJECT_VERSION}" "${MADVIK_EXE_MAX_BYTES}")
  set_tests_properties(windows_release.exe PROPERTIES LABELS "windows_release")

  add_executable(madvik_start_from_shortcut
    "${madvik_windows_release_tests_dir}/start_from_shortcut.cpp")
  target_link_libraries(madvik_start_from_shortcut PRIVATE madvik_warnings ole32 uuid)
  target_link_options(madvik_start_from_shortcut PRIVATE -municode)

  # The same check must refuse a program built as tests are: with debug information and its link
  # time, and without the release's icon, version block and manifest.
  add_test(NAME windows_release.exe_check_refuses_a_test_build
    COMMAND "${madvik_windows_release_tests_dir}/check_exe.sh"
      "$<TARGET_FILE:madvik_start_from_shortcut>" "${CMAKE_OBJDUMP}" "${CMAKE_RC_COMPILER}"
      "${PROJECT_VERSION}" "${MADVIK_EXE_MAX_BYTES}")
  set_tests_properties(windows_release.exe_check_refuses_a_test_build PROPERTIES
    LABELS "windows_release"
    PASS_REGULAR_EXPRESSION "FAIL: not stripped: it carries debug sections.*FAIL: the header carries its link time.*FAIL: no icon named MAINICON.*FAIL: no version block.*FAIL: no application manifest.*FAIL: no menu resource.*check\\(s\\) failed")

  madvik_windows_product_code("${PROJECT_VERSION}" product_code)
  madvik_windows_product_code("${older_version}" older_product_code)
  # Installs change a prefix, so the installer gets one of its own, made anew for every run.
  set(msi_prefix "${CMAKE_CURRENT_BINARY_DIR}/msi-wine-prefix")
  add_test(NAME windows_release.msi_wine_prefix
    COMMAND sh -c "rm -rf \"$2\" && exec sh \"$0\" \"$1\" \"$2\""
      "${PROJECT_SOURCE_DIR}/cmake/wine_prefix.sh" "${MADVIK_WINE}" "${msi_prefix}")
  set_tests_properties(windows_release.msi_wine_prefix PROPERTIES
    FIXTURES_SETUP msi_wine_prefix LABELS "windows_release")

  find_program(MADVIK_XVFB_RUN xvfb-run REQUIRED)
  add_test(NAME windows_release.msi
    COMMAND "${MADVIK_XVFB_RUN}" -a "${madvik_windows_release_tests_dir}/check_msi.sh"
      --wine "${MADVIK_WINE}"
      --prefix "${msi_prefix}"
      --exe "$<TARGET_FILE:${target}>"
      --starter "$<TARGET_FILE:madvik_start_from_shortcut>"
      --msi "${msi}" --version "${PROJECT_VERSION}" --product-code "${product_code}"
      --older-msi "${older_msi}" --older-version "${older_version}"
      --older-product-code "${older_product_code}"
      --publisher "${MADVIK_DEVELOPER_NAME}")
  set_tests_properties(windows_release.msi PROPERTIES
    FIXTURES_REQUIRED msi_wine_prefix LABELS "windows_release" TIMEOUT 180)
endfunction()

function(madvik_add_windows_release target)
  madvik_windows_resources(${target})

  set(msi "${CMAKE_CURRENT_BINARY_DIR}/madvik-${PROJECT_VERSION}.msi")
  madvik_windows_msi(${target} "${PROJECT_VERSION}" "${msi}")
  set(msi_files "${msi}")

  if(BUILD_TESTING)
    # An older release to upgrade from: the same program under a lower major version.
    if(PROJECT_VERSION_MAJOR LESS 1)
      message(FATAL_ERROR "The upgrade check needs a version below ${PROJECT_VERSION}")
    endif()
    math(EXPR older_major "${PROJECT_VERSION_MAJOR} - 1")
    set(older_version "${older_major}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
    set(older_msi "${CMAKE_CURRENT_BINARY_DIR}/upgrade-check/madvik-${older_version}.msi")
    file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/upgrade-check")
    madvik_windows_msi(${target} "${older_version}" "${older_msi}")
    list(APPEND msi_files "${older_msi}")
    madvik_windows_release_tests(${target} "${msi}" "${older_msi}" "${older_version}")
  endif()

  add_custom_target(madvik_msi ALL DEPENDS ${msi_files})
endfunction()
