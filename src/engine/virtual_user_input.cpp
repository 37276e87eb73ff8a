#include "engine/virtual_user_input.h"

#include <algorithm>
#include <optional>

namespace vistrel {

VirtualUserInput::VirtualUserInput(const VirtualClock& clock) : clock_(clock), start_tick_(clock.tick_count()) {}

void VirtualUserInput::add_span(TDateTime from, TDateTime to) {
    spans_.emplace_back(time_to_ms(from), time_to_ms(to));
}

std::uint32_t VirtualUserInput::last_input_tick() {
    const std::int64_t now = clock_.wall_ms();
    std::optional<std::int64_t> last;
    for (const auto& [from, to] : spans_) {
        if (from <= now) {
            last = std::max(last.value_or(from), std::min(to, now));
        }
    }
    if (!last) {
        return start_tick_;
    }
    // As far back on the tick count as it is on the wall clock.
    return clock_.tick_count() - static_cast<std::uint32_t>(now - *last);
}

}  // namespace vistrel
