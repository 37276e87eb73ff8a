/*
 * Implements the file layer with POSIX calls and the C streams, passing the byte path straight
 * through. Failures come back as false or a null File, with errno left for last_failure_reason.
 */
#include "engine/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vistrel {

File open_file(const NativePath& path, FileAccess access) {
    // Indexed by the FileAccess value, so this table must keep the enum's order: "a+b" creates a
    // missing file and writes only at its end.
    static constexpr const char* kModes[] = {"rb", "r+b", "wb", "a+b"};
    return File(std::fopen(path.c_str(), kModes[static_cast<int>(access)]));
}

bool path_exists(const NativePath& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool is_file(const NativePath& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool remove_file(const NativePath& path) {
    return ::unlink(path.c_str()) == 0;
}

bool rename_file(const NativePath& from, const NativePath& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Paths here are bytes already, so they are returned as they are.
std::string path_utf8(const NativePath& path) {
    return path;
}

std::string last_failure_reason() {
    return std::strerror(errno);
}

}  // namespace vistrel
