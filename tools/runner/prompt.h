// The prompt: statements typed at a terminal, each piece (a statement, or
// a block once its End is typed) checked and run as soon as it is whole.
#pragma once

#include "catalog.h"
#include "interpreter.h"
#include "standin_host.h"

namespace runner {

// Runs the prompt until the end of input; the exit code (0, or that of a
// SIGTERM that ended it). stackBudget as for a run; edit: standard output
// is a terminal too, so lines may be edited.
int Prompt(standin::Host& host, const Catalog& catalog, size_t stackBudget,
           bool edit);

}  // namespace runner
