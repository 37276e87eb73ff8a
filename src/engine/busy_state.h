#pragma once

#include <functional>

namespace vistrel {

/// Whether the user is presenting or working full screen: a rest due then waits until that ends.
class BusyState {
public:
    virtual ~BusyState() = default;

    /// Whether the user presents, or works or watches full screen, now.
    virtual bool busy() = 0;
    /// Calls ended once, within a few seconds after busy() turns false; replaces an earlier wait. Nothing is
    /// watched while no one waits.
    virtual void wait_until_not_busy(std::function<void()> ended) = 0;
    /// Gives up the wait; ended is not called.
    virtual void stop_waiting() = 0;
};

}  // namespace vistrel
