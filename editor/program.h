#pragma once

#include "unit/model_params.h"

// The editor program: makes the application and every form, shows the main window and runs
// the event loop until it closes. Returns the process's exit code.
int RunEditor(int argc, char** argv, const ModelParams& model);
