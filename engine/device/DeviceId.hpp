#pragma once
// The device's one identifier: 32 hexadecimal digits drawn from the system's random
// source (never the game's seeded one), kept in the file "device-id" of the data folder
// so every later run reads the same. It is never written to the log.
#include <filesystem>
#include <string>

namespace engine {

class DeviceId {
public:
    static constexpr const char* kFileName = "device-id";

    // Reads the stored id, or makes and stores a new one. Without a data folder (a
    // warning) or when the file cannot be written (an error), it lasts for this run only.
    // A stored file that does not hold an id is replaced (with an error line).
    static std::string loadOrCreate(const std::filesystem::path& dataFolder);

    static std::string generate();
    static bool isWellFormed(const std::string& id);
};

}  // namespace engine
