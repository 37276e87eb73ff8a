#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/date_time.h"

namespace vistrel {
class Texts;
}

namespace vistrel::tool {

/// vistrel-schedule history: what the record of rests came to, day by day up to today (the day of now).
/// arguments start with "history"; returns the tool's exit status.
int run_history(const std::vector<std::string>& arguments,
                TDateTime now,
                const Texts& texts,
                std::ostream& out,
                std::ostream& err);

}  // namespace vistrel::tool
