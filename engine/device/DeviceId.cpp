/*
 * Reads the id from the data folder, or draws a new one and stores it there. The stored text is
 * checked before use, and a new id is returned even when storing it fails. File calls report
 * through error codes, so a missing or locked folder ends in a log line.
 */
#include "engine/device/DeviceId.hpp"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <random>

#include "engine/base/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

std::string DeviceId::generate() {
    std::random_device source;
    std::string id;
    // Four 32-bit draws of eight digits give 32. The zero padding matters: 0x1a must become
    // "0000001a", or the id would come out short and fail isWellFormed on the next run.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<std::uint32_t>(source()));
    return id;
}

bool DeviceId::isWellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (unsigned char c : id)
        if (!std::isxdigit(c) || std::isupper(c)) return false;
    return true;
}

namespace {
bool store(const fs::path& file, const std::string& id) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a killed process never leaves half an id.
    const fs::path temp = fs::path(file).concat(".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << id << '\n';
        // Flushing brings a buffered write error to light before the rename can replace the old
        // file.
        if (!out.flush()) return false;
    }
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
}  // namespace

std::string DeviceId::loadOrCreate(const fs::path& dataFolder) {
    if (dataFolder.empty()) {
        log().warning("No data folder: the device id lasts for this run only");
        return generate();
    }
    const fs::path file = dataFolder / kFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::string id;
        // Reads up to the newline that store() appends, so it does not count toward the 32
        // characters.
        std::getline(in, id);
        if (isWellFormed(id)) return id;
        log().error("{}: not a device id; a new one replaces it", file.string());
    }
    std::string id = generate();
    if (!store(file, id)) log().error("{}: cannot be written; the device id lasts for this run only", file.string());
    return id;
}

}  // namespace engine
