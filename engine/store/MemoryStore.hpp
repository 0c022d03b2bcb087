#pragma once
// A key-value store that lives only as long as the process: tests, and the
// fallback when the player's data folder can't be written.
#include "engine/store/KeyValueStore.hpp"

#include <map>
#include <string>
#include <variant>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    bool has(const std::string& key) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;

    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;

    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    // Nothing to write: the values never leave memory.
    void save() override {}
    // Always whole: nothing can fail in memory, and a durable batch is as durable as memory gets.
    bool commit(const StoreBatch& batch) override;

private:
    using Stored = std::variant<int, float, std::string>;

    template <typename T>
    T read(const std::string& key, const T& fallback) const;

    std::map<std::string, Stored> values_;
};

}  // namespace engine
