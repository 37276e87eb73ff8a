#include "engine/virtual_busy_state.h"

#include <algorithm>

namespace vistrel {

VirtualBusyState::VirtualBusyState(VirtualClock& clock) : clock_(clock), timer_(clock) {
    timer_.SetOnTimer([this] { check(); });
}

void VirtualBusyState::add_span(TDateTime from, TDateTime to) {
    spans_.emplace_back(time_to_ms(from), time_to_ms(to));
}

std::optional<std::int64_t> VirtualBusyState::busy_until() const {
    std::optional<std::int64_t> until;
    // Each pass takes the spans that hold the moment reached so far, until none moves it on.
    for (std::int64_t at = clock_.wall_ms();;) {
        std::int64_t end = at;
        for (const auto& [from, to] : spans_) {
            if (from <= at && at < to) {
                end = std::max(end, to);
            }
        }
        if (end == at) {
            return until;
        }
        until = at = end;
    }
}

bool VirtualBusyState::busy() {
    ++asked_;
    return busy_until().has_value();
}

void VirtualBusyState::wait_until_not_busy(std::function<void()> ended) {
    ++waits_;
    ended_ = std::move(ended);
    arm();
}

void VirtualBusyState::stop_waiting() {
    if (ended_) {
        ++stops_;
    }
    ended_ = nullptr;
    timer_.SetEnabled(false);
}

void VirtualBusyState::arm() {
    // Timers follow the elapsed time: a clock set meanwhile is looked at again when the timer fires.
    const std::int64_t until = busy_until().value_or(clock_.wall_ms());
    timer_.SetEnabled(false);
    timer_.SetInterval(static_cast<std::uint32_t>(std::max<std::int64_t>(until - clock_.wall_ms(), 1)));
    timer_.SetEnabled(true);
}

void VirtualBusyState::check() {
    if (busy_until()) {
        arm();
        return;
    }
    timer_.SetEnabled(false);
    std::function<void()> ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) {
        ended();
    }
}

}  // namespace vistrel
