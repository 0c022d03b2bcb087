#pragma once
// A simulated service's small JSON file in the data folder, kept as the real service keeps its
// state across starts. Read through the asset reader (no FIFO or device is opened) and written
// beside, then renamed over, so a stop halfway leaves the old file whole. A service without a
// file (an empty path: no data folder) keeps its state in memory only.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Json.hpp"

namespace platform {

class ServiceFile {
public:
    explicit ServiceFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& path() const { return file_; }
    // The file's object; nullopt when there is no file yet, or, with `error` set, when it
    // cannot be read or holds no JSON object.
    std::optional<engine::Json> read(std::string& error) const;
    // False with `error` when the file cannot be written; the old file is then left as it was.
    bool write(const engine::Json& data, std::string& error) const;

private:
    std::filesystem::path file_;
};

}  // namespace platform
