# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# Builds one MSI with wixl so that the same program and version always give the same bytes:
# wixl dates the database by the clock and the cabinet's files by their modification times, in
# local time, and gives every package a random package code. Here the clock is held at the
# source's time (faketime), in UTC, the files are copied with that time, and the package code is
# made from the version and everything the package holds, so a changed byte still gives a new one.
#
#   cmake -DWIXL=... -DFAKETIME=... -DMSIBUILD=... -DMSIINFO=... -DEPOCH=<seconds>
#         -DUPGRADE_CODE=<guid> -DVERSION=<x.y.z> -DWXS=<madvik.wxs> -DEXE=<madvik.exe>
#         -DICON=<madvik.ico> -DOUTPUT=<.msi> "-DDEFINES=Name=value;..." -P build_msi.cmake

foreach(setting IN ITEMS WIXL FAKETIME MSIBUILD MSIINFO EPOCH UPGRADE_CODE VERSION WXS EXE ICON
    OUTPUT)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "build_msi.cmake needs -D${setting}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

# The cabinet records each file's modification time, which a build sets to the moment it ran.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
get_filename_component(output_name "${OUTPUT}" NAME_WE)
set(stage "${output_dir}/${output_name}-files")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY_FILE "${EXE}" "${stage}/madvik.exe")
file(COPY_FILE "${ICON}" "${stage}/madvik.ico")
run(touch -d "@${EPOCH}" "${stage}/madvik.exe" "${stage}/madvik.ico")

# The package code names these very bytes: the version, the files and what wixl is told.
set(content "Madvik ${VERSION}")
foreach(file IN ITEMS "${stage}/madvik.exe" "${stage}/madvik.ico" "${WXS}")
  file(SHA256 "${file}" digest)
  string(APPEND content " ${digest}")
endforeach()
string(APPEND content " ${DEFINES}")
string(UUID package_code NAMESPACE "${UPGRADE_CODE}" NAME "${content}" TYPE SHA1 UPPER)

# faketime takes its fixed time as a date in the zone it runs in: UTC, for wixl and msibuild too.
execute_process(COMMAND date -u -d "@${EPOCH}" "+%Y-%m-%d %H:%M:%S"
  OUTPUT_VARIABLE fixed_time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "date could not read the time ${EPOCH}")
endif()
set(at_fixed_time "${CMAKE_COMMAND}" -E env TZ=UTC0 LC_ALL=C "${FAKETIME}" "${fixed_time}")

set(wixl_defines "")
foreach(define IN LISTS DEFINES)
  list(APPEND wixl_defines -D "${define}")
endforeach()
# wixl reads only relative file names, from the folder it runs in.
file(REMOVE "${OUTPUT}")
execute_process(COMMAND ${at_fixed_time} "${WIXL}" --arch x64 ${wixl_defines}
    -D ExeFile=madvik.exe -D IconFile=madvik.ico -o "${OUTPUT}" "${WXS}"
  WORKING_DIRECTORY "${stage}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()

# msibuild sets the subject, author and template along with the package code: those wixl wrote.
run("${MSIINFO}" suminfo "${OUTPUT}")
foreach(field IN ITEMS Subject Author Template)
  if(NOT run_output MATCHES "(^|\n)${field}: ([^\n]*)")
    message(FATAL_ERROR "${OUTPUT} has no ${field} in its summary information")
  endif()
  set(summary_${field} "${CMAKE_MATCH_2}")
endforeach()
# Called directly: the template ("x64;1033") would fall apart into two arguments in a list.
execute_process(COMMAND ${at_fixed_time} "${MSIBUILD}" "${OUTPUT}" -s "${summary_Subject}"
    "${summary_Author}" "${summary_Template}" "{${package_code}}"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msibuild could not give ${OUTPUT} its package code")
endif()
file(REMOVE_RECURSE "${stage}")
