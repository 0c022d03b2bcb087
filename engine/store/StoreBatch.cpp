/*
 * Queues writes in call order without touching a store; each call returns the batch itself for
 * chaining.
 */
#include "engine/store/StoreBatch.hpp"

#include <utility>

namespace engine {

StoreBatch& StoreBatch::setInt(std::string key, int value) {
    // The variant's type becomes the row's kind in SqliteStore, so getFloat on this key gives its
    // fallback.
    writes_.push_back({std::move(key), Value(value)});
    return *this;
}

StoreBatch& StoreBatch::setFloat(std::string key, float value) {
    writes_.push_back({std::move(key), Value(value)});
    return *this;
}

StoreBatch& StoreBatch::setString(std::string key, std::string value) {
    writes_.push_back({std::move(key), Value(std::move(value))});
    return *this;
}

StoreBatch& StoreBatch::deleteKey(std::string key) {
    writes_.push_back({std::move(key), std::nullopt});
    return *this;
}

}  // namespace engine
