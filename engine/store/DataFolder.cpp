/*
 * Works out the data folder by trying the environment first, then the user database, then a
 * relative folder. It only builds paths and creates nothing on disk.
 */
#include "engine/store/DataFolder.hpp"

#include "engine/base/Log.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr const char* kGameFolder = "quorvath";
constexpr const char* kStoreFileName = "store.sqlite";

std::optional<std::filesystem::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, and a relative path is ignored below, so the result
    // doesn't depend on the working directory.
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> accountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no figure to give, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero result with a null `found` means the user has no entry, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
    if (!found->pw_dir || found->pw_dir[0] != '/') return std::nullopt;
    // pw_dir points into `buffer`, so the path must copy it before the function returns.
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

std::filesystem::path defaultDataFolder() {
    if (auto xdg = absoluteEnv("XDG_DATA_HOME")) return *xdg / kGameFolder;
    auto home = absoluteEnv("HOME");
    if (!home) home = accountHome();
    if (home) return *home / ".local" / "share" / kGameFolder;
    log().warning("data folder: no home folder found, using ./{}", kGameFolder);
    return std::filesystem::path(kGameFolder);
}

std::filesystem::path storeFile(const std::filesystem::path& dataFolder) { return dataFolder / kStoreFileName; }

}  // namespace engine
