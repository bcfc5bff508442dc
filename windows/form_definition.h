// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The shape of the form's control table, which windows/make_form.py writes from the window
// definition into madvik_form.h.

#include "form_rules.h"

namespace madvik::windows::form {

using madvik::FormRect;

enum class Kind { kLabel, kPicture, kButton, kEdit, kPanel, kOption };

struct Control {
  const char* name;  // the component's name in the definition
  int id;            // the control id of its window
  Kind kind;
  int parent;              // index of its panel in kControls; -1 on the window itself
  FormRect rect;           // place and size at 96 dots per inch, in its parent
  const wchar_t* caption;  // empty where it has none
  bool bold;
  const wchar_t* accessible_name;
  const wchar_t* description;
  bool option_group;  // a panel whose options exclude each other
  int result_line;    // its place among the result lines, top to bottom from 0; else -1
  const char* field;  // "wrist", "weight", "factor", "coefficient", "offset" or ""
  // What it does, as its role in the definition names it (commands.h, presets.h); "" for none.
  const char* command;  // "go", "clear", "homePage" ...
  const char* option;   // "sedentary", "active" ...
};

// An item of the main menu: its command id and the command role it runs.
struct MenuCommand {
  int id;
  const char* command;
};

}  // namespace madvik::windows::form
