#pragma once

#include <utility>
#include <vector>

#include "engine/user_input.h"
#include "engine/virtual_clock.h"

namespace vistrel {

/// A user on a virtual clock, for tests and previews: keyboard and mouse in use throughout each span given (by the
/// wall clock), and left alone otherwise; before any input the last one is at the clock's start.
class VirtualUserInput final : public UserInput {
public:
    explicit VirtualUserInput(const VirtualClock& clock);

    /// Input all the time from from until to.
    void add_span(TDateTime from, TDateTime to);

    std::uint32_t last_input_tick() override;

private:
    const VirtualClock& clock_;
    std::uint32_t start_tick_;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans_;  // wall milliseconds
};

}  // namespace vistrel
