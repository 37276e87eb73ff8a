#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "lang/texts.h"

namespace vistrel::tool {

/// vistrel-schedule simulate: runs the engine on a virtual clock over a span of time and prints what it does.
/// arguments start with "simulate"; messages are in the words of texts. Returns the tool's exit status.
int run_simulate(const std::vector<std::string>& arguments, const Texts& texts, std::ostream& out, std::ostream& err);

}  // namespace vistrel::tool
