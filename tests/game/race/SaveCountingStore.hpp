#pragma once
// An in-memory store that remembers which keys were set since the last save, so tests can tell
// that what the game wrote was also made durable.
#include <memory>
#include <set>
#include <string>

#include "engine/store/MemoryStore.hpp"

namespace game_test {

class SaveCountingStore final : public engine::KeyValueStore {
public:
    bool has(const std::string& key) const override { return inner_.has(key); }
    int getInt(const std::string& key, int fallback = 0) const override { return inner_.getInt(key, fallback); }
    float getFloat(const std::string& key, float fallback = 0.0f) const override {
        return inner_.getFloat(key, fallback);
    }
    std::string getString(const std::string& key, const std::string& fallback = "") const override {
        return inner_.getString(key, fallback);
    }

    void setInt(const std::string& key, int value) override {
        inner_.setInt(key, value);
        unsaved_.insert(key);
    }
    void setFloat(const std::string& key, float value) override {
        inner_.setFloat(key, value);
        unsaved_.insert(key);
    }
    void setString(const std::string& key, const std::string& value) override {
        inner_.setString(key, value);
        unsaved_.insert(key);
    }

    void deleteKey(const std::string& key) override { inner_.deleteKey(key); }
    void deleteAll() override { inner_.deleteAll(); }
    void save() override {
        ++saves_;
        unsaved_.clear();
    }

    // A durable batch counts as saved with everything before it, as the store's sync keeps all.
    bool commit(const engine::StoreBatch& batch) override {
        if (refusing_) return false;
        inner_.commit(batch);
        for (const auto& write : batch.writes()) unsaved_.insert(write.key);
        if (batch.isDurable()) save();
        return true;
    }

    // From now on every batch is refused, as by a store that can't write.
    void refuseBatches() { refusing_ = true; }

    int saves() const { return saves_; }
    // True when `key` was set after the last save.
    bool unsaved(const std::string& key) const { return unsaved_.count(key) > 0; }

private:
    engine::MemoryStore inner_;
    std::set<std::string> unsaved_;
    int saves_ = 0;
    bool refusing_ = false;
};

// The store of a world built with a SaveCountingStore.
inline SaveCountingStore& countingStore(engine::KeyValueStore& store) {
    return dynamic_cast<SaveCountingStore&>(store);
}

}  // namespace game_test
