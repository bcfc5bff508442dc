# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# Facts about the program fixed when it is built: where its links lead and how desktops know it.

# The release as the program names it (--version, the window's caption, the manual page): 3.0.
set(MADVIK_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

# Where the three links of the window lead.
set(MADVIK_SITE_HOST "madvik.example.org" CACHE STRING
  "Host of the program's web site (home page and update page)")
set(MADVIK_MAIL_ADDRESS "author@${MADVIK_SITE_HOST}" CACHE STRING
  "Mail address the Help ! item writes to")

# The three addresses in full, as the window hands them to the desktop and the page to the
# browser; the page's tests are told them too.
set(MADVIK_MAIL_LINK "mailto:${MADVIK_MAIL_ADDRESS}")
set(MADVIK_HOME_PAGE "http://${MADVIK_SITE_HOST}/")
set(MADVIK_UPDATE_PAGE "http://${MADVIK_SITE_HOST}/madvik.htm")

# Who makes the program, as the AppStream metainfo, the Debian package and the Windows version
# block and installer name them.
set(MADVIK_DEVELOPER_NAME "Orlanek" CACHE STRING
  "Developer named in the AppStream metainfo, the packages and the Windows version block")

# Desktops and software centres know an application by a reverse-DNS id; the menu entry, the
# icons and the metainfo are all named after it. The site host read backwards gives one that
# belongs to whoever owns the site: madvik.example.org -> org.example.madvik. It stays in lower
# case because AppStream advises against capitals in ids.
function(madvik_app_id_from_host host out_var)
  string(TOLOWER "${host}" host)
  string(REPLACE "-" "_" host "${host}")
  string(REPLACE "." ";" labels "${host}")
  list(REVERSE labels)
  list(GET labels -1 last_label)
  if(NOT last_label STREQUAL "madvik")
    list(APPEND labels "madvik")
  endif()
  list(JOIN labels "." app_id)
  set(${out_var} "${app_id}" PARENT_SCOPE)
endfunction()

madvik_app_id_from_host("${MADVIK_SITE_HOST}" madvik_default_app_id)
set(MADVIK_APP_ID "${madvik_default_app_id}" CACHE STRING
  "Reverse-DNS id naming the desktop entry, the icons and the AppStream metainfo")

# The settings the program's code reads, in one header generated into the build tree; a target
# that reads them links madvik_build_settings.
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
  ${PROJECT_BINARY_DIR}/generated/madvik_build_settings.h @ONLY)
add_library(madvik_build_settings INTERFACE)
target_include_directories(madvik_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
