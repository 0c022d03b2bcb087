/*
 * Keeps every value in one map of variants, so a key holds a single value of a single type. The
 * typed getters share read(), and a set replaces both the value and its type.
 */
#include "engine/store/MemoryStore.hpp"

namespace engine {

template <typename T>
T MemoryStore::read(const std::string& key, const T& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion between types: a key set to the int 3 gives getFloat its fallback, not 3.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

bool MemoryStore::has(const std::string& key) const { return values_.contains(key); }

int MemoryStore::getInt(const std::string& key, int fallback) const { return read(key, fallback); }

float MemoryStore::getFloat(const std::string& key, float fallback) const { return read(key, fallback); }

std::string MemoryStore::getString(const std::string& key, const std::string& fallback) const {
    return read(key, fallback);
}

void MemoryStore::setInt(const std::string& key, int value) { values_[key] = value; }

void MemoryStore::setFloat(const std::string& key, float value) { values_[key] = value; }

void MemoryStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryStore::deleteKey(const std::string& key) { values_.erase(key); }

void MemoryStore::deleteAll() { values_.clear(); }

bool MemoryStore::commit(const StoreBatch& batch) {
    // Writes apply in batch order, so the last one for a key wins. A write without a value deletes
    // its key, which does nothing if the key is absent.
    for (const StoreBatch::Write& write : batch.writes()) {
        if (write.value) values_[write.key] = *write.value;
        else values_.erase(write.key);
    }
    return true;
}

}  // namespace engine
