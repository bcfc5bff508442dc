# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# The one time every release file carries (file dates in the packages and the site's archive, the
# MSI's creation date): SOURCE_DATE_EPOCH when the builder sets it, else the time of the last
# commit, as Debian's packaging takes it, else, in a tree without git (an unpacked tarball), noon
# of the newest changelog entry's day. Two builds of one commit thus agree to the second, however
# far apart they run.
#
#   include(SourceDateEpoch.cmake)  ->  MADVIK_SOURCE_DATE_EPOCH (seconds since 1970, UTC)

# Days from 1970-01-01 to a date of the Gregorian calendar, the standard civil-day reckoning.
function(madvik_days_from_civil year month day out_var)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out_var} "${days}" PARENT_SCOPE)
endfunction()

# " -- Name <mail>  Tue, 22 Dec 2026 12:00:00 +0000": the day of the newest entry, at noon UTC.
function(madvik_changelog_epoch changelog out_var)
  file(STRINGS "${changelog}" trailers REGEX "^ -- ")
  list(GET trailers 0 trailer)
  if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${changelog}: the newest entry has no date: ${trailer}")
  endif()
  set(day "${CMAKE_MATCH_1}")
  set(year "${CMAKE_MATCH_3}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month_index)
  math(EXPR month "${month_index} + 1")
  madvik_days_from_civil(${year} ${month} ${day} days)
  math(EXPR epoch "${days} * 86400 + 43200")
  set(${out_var} "${epoch}" PARENT_SCOPE)
endfunction()

function(madvik_source_date_epoch source_dir out_var)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970: '$ENV{SOURCE_DATE_EPOCH}'")
    endif()
    set(${out_var} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  find_program(MADVIK_GIT git)
  if(MADVIK_GIT AND EXISTS "${source_dir}/.git")
    execute_process(COMMAND "${MADVIK_GIT}" -C "${source_dir}" log -1 --format=%ct
      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND commit_time MATCHES "^[0-9]+$")
      set(${out_var} "${commit_time}" PARENT_SCOPE)
      return()
    endif()
  endif()
  madvik_changelog_epoch("${source_dir}/resources/linux/changelog.in" epoch)
  set(${out_var} "${epoch}" PARENT_SCOPE)
endfunction()

madvik_source_date_epoch("${PROJECT_SOURCE_DIR}" MADVIK_SOURCE_DATE_EPOCH)
