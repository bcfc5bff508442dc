// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "start.h"

#include "application.h"
#include "startup_show.h"

namespace madvik::window {

std::unique_ptr<TForm1> StartMainWindow() {
  InitializeApplication();
  auto form = std::make_unique<TForm1>();
  ShowAtStart(*form, TForm1::DesignedFrame());
  return form;
}

}  // namespace madvik::window
