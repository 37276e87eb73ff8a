#pragma once

#include <cstdint>

namespace vistrel {

/// When the user last used the keyboard or the mouse, to tell a rest rested from one worked through.
class UserInput {
public:
    virtual ~UserInput() = default;

    /// The tick count (as Clock::tick_count counts) of the last keyboard or mouse input.
    virtual std::uint32_t last_input_tick() = 0;
};

}  // namespace vistrel
