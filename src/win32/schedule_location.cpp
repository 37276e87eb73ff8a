/*
 * Works out where the schedule and history files live. The per-user folder comes from the shell's
 * roaming application-data folder and the shared file from the system directory. schedule_location
 * gathers both folders and hands them to schedule_location_in, which creates the per-user folders
 * and joins the three file names.
 */
#include "win32/schedule_location.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

namespace vistrel {
namespace {

// SHGetKnownFolderPath allocates the returned string. Wrapping it in unique_ptr before the check
// frees it on both return paths.
std::optional<NativePath> app_data_folder() {
    PWSTR raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &raw);
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> folder(raw, &CoTaskMemFree);
    if (FAILED(result) || folder == nullptr) {
        return std::nullopt;
    }
    return NativePath(folder.get());
}

NativePath system_folder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    // On success the returned length excludes the terminator. When the buffer is too small, it is
    // the size needed, so a 300-character path returns 301, which is above MAX_PATH and yields an
    // empty path.
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? NativePath(buffer) : NativePath();
}

}  // namespace

ScheduleLocation schedule_location_in(const NativePath& app_data, const NativePath& system_dir) {
    const NativePath folder = app_data + L"\\Tarnwick\\Vistrel";
    // With every missing folder on the way; a failure shows when the file cannot be created.
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return {folder + L"\\Vistrel.dat", folder + L"\\history.csv", system_dir + L"\\Vistrel.dat"};
}

// Only a missing application-data folder gives nullopt. A missing system directory still yields a
// location.
std::optional<ScheduleLocation> schedule_location() {
    const auto app_data = app_data_folder();
    if (!app_data) {
        return std::nullopt;
    }
    return schedule_location_in(*app_data, system_folder());
}

}  // namespace vistrel
