#include "app/file_opener.h"

#include <windows.h>

#include <shellapi.h>

namespace vistrel::app {

unsigned long ShellFileOpener::open(const NativePath& path) {
    // The system may show its own choice of a program for a kind of file that has none; a failure is ours to tell.
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof(open);
    open.fMask = SEE_MASK_NOASYNC;
    open.lpVerb = L"open";
    open.lpFile = path.c_str();
    open.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&open) != FALSE ? 0 : GetLastError();
}

}  // namespace vistrel::app
