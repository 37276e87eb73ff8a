#pragma once

#include "engine/file_system.h"

namespace vistrel::app {

/// Opens a file with the program Windows has for its kind, as a double click in Explorer does.
class FileOpener {
public:
    virtual ~FileOpener() = default;
    /// 0 once a program was asked to open it; otherwise the system's error code (ERROR_CANCELLED when the user
    /// closed the system's choice of a program).
    virtual unsigned long open(const NativePath& path) = 0;
};

/// The shell's "open" verb.
class ShellFileOpener final : public FileOpener {
public:
    unsigned long open(const NativePath& path) override;
};

}  // namespace vistrel::app
