# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# The window definition as plain data, for the build and for every test that asks what it
# holds: the one reader of it (tools/ui_definition.py, which the page's and the Win32 form's
# generators use too) checks it and writes it as JSON into the build tree when the build is
# configured, and again whenever the definition or the reader changes.
#   MADVIK_WINDOW_DEFINITION       the definition itself (window/madvik.ui)
#   MADVIK_WINDOW_DEFINITION_JSON  what it holds: the window's frame and caption, each
#                                  control's class, parent, place, size, text, roles and
#                                  picture, the menu and the tab order
#   MADVIK_QT_WINDOW_DEFINITION    the copy uic compiles, without the roles of window_roles.h
#                                  in the same folder (MADVIK_QT_WINDOW_FOLDER)
#   MADVIK_DESIGNED_FRAME_LEFT, _TOP, _WIDTH, _HEIGHT  the outer frame's place and size
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MADVIK_WINDOW_DEFINITION ${PROJECT_SOURCE_DIR}/window/madvik.ui)
set(MADVIK_WINDOW_DEFINITION_JSON ${PROJECT_BINARY_DIR}/window_definition.json)
set(madvik_definition_reader ${PROJECT_SOURCE_DIR}/tools/ui_definition.py)
# The Qt window's copy of the definition for uic carries no role it routes by; it finds them in
# the table beside it (window_roles.h), so that its start sets and reads no property for them.
set(MADVIK_QT_WINDOW_FOLDER ${PROJECT_BINARY_DIR}/qt_window_definition)
set(MADVIK_QT_WINDOW_DEFINITION ${MADVIK_QT_WINDOW_FOLDER}/madvik.ui)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${madvik_definition_reader}
    --ui ${MADVIK_WINDOW_DEFINITION} --json ${MADVIK_WINDOW_DEFINITION_JSON}
    --qt-ui ${MADVIK_QT_WINDOW_DEFINITION} --qt-roles ${MADVIK_QT_WINDOW_FOLDER}/window_roles.h
  RESULT_VARIABLE madvik_definition_result
  ERROR_VARIABLE madvik_definition_error)
if(NOT madvik_definition_result EQUAL 0)
  message(FATAL_ERROR "${madvik_definition_error}")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${MADVIK_WINDOW_DEFINITION} ${madvik_definition_reader})

file(READ ${MADVIK_WINDOW_DEFINITION_JSON} madvik_definition_text)
foreach(madvik_measure IN ITEMS LEFT:x TOP:y WIDTH:width HEIGHT:height)
  string(REPLACE ":" ";" madvik_measure "${madvik_measure}")
  list(GET madvik_measure 0 madvik_variable)
  list(GET madvik_measure 1 madvik_member)
  string(JSON MADVIK_DESIGNED_FRAME_${madvik_variable} GET "${madvik_definition_text}"
    window ${madvik_member})
endforeach()
