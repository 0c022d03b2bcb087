#pragma once
// The key-value store of the running game as static operations. Each save flushes the store.
// Without a running game, saves do nothing and reads give their defaults.
#include <string>

namespace Quorvath {

class PlayerPrefsManager {
public:
    static void SaveInt(const std::string& key, int value);
    static void SaveFloat(const std::string& key, float value);
    static void SaveString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    // Deletes the key only when it exists.
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace Quorvath
