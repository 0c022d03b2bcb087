#pragma once
// The persistent key-value store: integers, floats and strings under string keys.
// A read of a missing key, or of a key holding another type, returns the default.
#include <string>

#include "engine/store/StoreBatch.hpp"

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool has(const std::string& key) const = 0;
    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Forces everything set so far onto disk (sets are already written through).
    virtual void save() = 0;
    // Writes the whole batch in one transaction. True when every write of it is in the store
    // (and on disk, for a durable batch); false when none is: a store that can't write, or one
    // that only lives in memory when the batch asks for the disk. A failure is logged by the store.
    virtual bool commit(const StoreBatch& batch) = 0;
};

}  // namespace engine
