#pragma once

#include "engine/program_starter.h"
#include "lang/texts.h"

namespace vistrel {

/// Looks for program files and starts programs with CreateProcessW; failures carry the system's text (system_message
/// with texts).
class Win32ProgramStarter final : public ProgramStarter {
public:
    explicit Win32ProgramStarter(const Texts& texts) : texts_(texts) {}

    ProgramFailure missing_file(std::string_view path) override;
    ProgramFailure start(std::string_view command_line, int show_command) override;

private:
    const Texts& texts_;
};

}  // namespace vistrel
