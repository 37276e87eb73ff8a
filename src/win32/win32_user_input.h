#pragma once

#include "engine/user_input.h"

namespace vistrel {

/// The session's last input as the system keeps it (GetLastInputInfo).
class Win32UserInput final : public UserInput {
public:
    std::uint32_t last_input_tick() override;
};

}  // namespace vistrel
