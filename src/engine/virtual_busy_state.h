#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/busy_state.h"
#include "engine/virtual_clock.h"

namespace vistrel {

/// Spans of the user's full-screen work on a virtual clock, for tests and previews: busy from a span's start until
/// its end (by the wall clock). A wait ends, its function called, as the clock reaches the end of busy.
class VirtualBusyState final : public BusyState {
public:
    explicit VirtualBusyState(VirtualClock& clock);

    /// Busy from from until to.
    void add_span(TDateTime from, TDateTime to);

    bool busy() override;
    void wait_until_not_busy(std::function<void()> ended) override;
    void stop_waiting() override;

    bool waiting() const { return static_cast<bool>(ended_); }
    /// How often busy was asked, a wait begun and a wait given up.
    int asked() const { return asked_; }
    int waits() const { return waits_; }
    int stops() const { return stops_; }

private:
    // The end of busy, as wall milliseconds, when busy now; spans that overlap or meet count as one.
    std::optional<std::int64_t> busy_until() const;
    void arm();
    void check();

    VirtualClock& clock_;
    VirtualTimer timer_;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans_;  // wall milliseconds
    std::function<void()> ended_;
    int asked_ = 0;
    int waits_ = 0;
    int stops_ = 0;
};

}  // namespace vistrel
