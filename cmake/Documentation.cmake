# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# The documents installed beside the program: the manual page madvik(1), and in
# share/doc/madvik the changelog and the copyright notice in Debian's machine-readable format.
# The changelog is the one home of the release: its newest entry gives the version, which must
# be the project's, and the date (MADVIK_RELEASE_DATE) that the manual page and the metainfo
# show.
#
# Included from cmake/Packaging.cmake, after the maintainer is known.

set(madvik_changelog_source "${PROJECT_SOURCE_DIR}/resources/linux/changelog.in")
set(madvik_documents_dir "${PROJECT_BINARY_DIR}/linux")

# "madvik (3.0.0) unstable; urgency=medium" ... " -- Name <mail>  Tue, 22 Dec 2026 12:00:00 +0000"
function(madvik_newest_release changelog version_var date_var)
  file(STRINGS "${changelog}" first_line LIMIT_COUNT 1)
  if(NOT first_line MATCHES "^madvik \\(([^)]+)\\) ")
    message(FATAL_ERROR "${changelog} does not begin with a Debian changelog entry")
  endif()
  set(version "${CMAKE_MATCH_1}")
  file(STRINGS "${changelog}" trailers REGEX "^ -- ")
  list(GET trailers 0 trailer)
  if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${changelog}: the newest entry has no date: ${trailer}")
  endif()
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month_index)
  math(EXPR month "${month_index} + 1" OUTPUT_FORMAT DECIMAL)
  string(LENGTH "${month}" month_digits)
  string(LENGTH "${CMAKE_MATCH_1}" day_digits)
  set(month_pad "")
  set(day_pad "")
  if(month_digits EQUAL 1)
    set(month_pad "0")
  endif()
  if(day_digits EQUAL 1)
    set(day_pad "0")
  endif()
  set(${version_var} "${version}" PARENT_SCOPE)
  set(${date_var} "${CMAKE_MATCH_3}-${month_pad}${month}-${day_pad}${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

madvik_newest_release("${madvik_changelog_source}" madvik_changelog_version MADVIK_RELEASE_DATE)
if(NOT madvik_changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest entry of resources/linux/changelog.in is "
    "${madvik_changelog_version}, the project is ${PROJECT_VERSION}: add an entry for the release")
endif()

configure_file("${madvik_changelog_source}" "${madvik_documents_dir}/changelog" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/resources/linux/madvik.1.in"
  "${madvik_documents_dir}/madvik.1" @ONLY)

# The copyright notice: every file is the developers' and MIT licensed; the licence text is the
# one in LICENSE, from its permission notice on, each line indented and blank lines as " .".
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" madvik_license)
string(FIND "${madvik_license}" "Permission is hereby granted" madvik_permission_start)
string(SUBSTRING "${madvik_license}" ${madvik_permission_start} -1 madvik_license)
string(STRIP "${madvik_license}" madvik_license)
string(REGEX REPLACE "\n\n" "\n.\n" madvik_license "${madvik_license}")
string(REGEX REPLACE "\n" "\n " madvik_license "${madvik_license}")
file(CONFIGURE OUTPUT "${madvik_documents_dir}/copyright" @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Madvik
Upstream-Contact: @MADVIK_PACKAGE_MAINTAINER@
Source: http://@MADVIK_SITE_HOST@/

Files: *
Copyright: 2026 The Madvik developers
License: MIT
 @madvik_license@
")

# Manual pages and changelogs are installed compressed, at the highest level, without a time
# stamp in the header so that the same sources give the same package.
find_program(MADVIK_GZIP gzip)
if(NOT MADVIK_GZIP)
  message(STATUS "Madvik: no gzip; the manual page and the changelog are not installed")
  return()
endif()
set(madvik_compressed_documents "")
foreach(document IN ITEMS madvik.1 changelog)
  set(compressed "${madvik_documents_dir}/${document}.gz")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND "${MADVIK_GZIP}" -9 -n -f -k "${madvik_documents_dir}/${document}"
    DEPENDS "${madvik_documents_dir}/${document}"
    COMMENT "Compressing ${document}"
    VERBATIM)
  list(APPEND madvik_compressed_documents "${compressed}")
endforeach()
add_custom_target(madvik_documents ALL DEPENDS ${madvik_compressed_documents})

set(madvik_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/madvik")
install(FILES "${madvik_documents_dir}/madvik.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${madvik_documents_dir}/changelog.gz" "${madvik_documents_dir}/copyright"
  DESTINATION "${madvik_doc_dir}")
