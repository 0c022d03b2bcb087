/*
 * Passes each call to the store of the current runtime, which is looked up anew every time, so no
 * pointer outlives a runtime. The typed savers write and then flush at once, while the getters
 * hand their fallback on to the store.
 */
#include "game/shell/PlayerPrefsManager.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace Quorvath {

namespace {
// Null when no runtime is current; every caller tests for that before using the store.
engine::KeyValueStore* store() {
    engine::Runtime* rt = engine::Runtime::current();
    return rt ? &rt->store() : nullptr;
}
}  // namespace

void PlayerPrefsManager::SaveInt(const std::string& key, int value) {
    if (auto* s = store()) {
        s->setInt(key, value);
        s->save();
    }
}

void PlayerPrefsManager::SaveFloat(const std::string& key, float value) {
    if (auto* s = store()) {
        s->setFloat(key, value);
        s->save();
    }
}

void PlayerPrefsManager::SaveString(const std::string& key, const std::string& value) {
    if (auto* s = store()) {
        s->setString(key, value);
        s->save();
    }
}

int PlayerPrefsManager::GetInt(const std::string& key, int fallback) {
    auto* s = store();
    // The same fallback serves two cases: no running game, and whatever the store itself uses it
    // for.
    return s ? s->getInt(key, fallback) : fallback;
}

float PlayerPrefsManager::GetFloat(const std::string& key, float fallback) {
    auto* s = store();
    return s ? s->getFloat(key, fallback) : fallback;
}

std::string PlayerPrefsManager::GetString(const std::string& key, const std::string& fallback) {
    auto* s = store();
    return s ? s->getString(key, fallback) : fallback;
}

bool PlayerPrefsManager::HasKey(const std::string& key) {
    auto* s = store();
    // Without a running game no key exists, so this gives false.
    return s && s->has(key);
}

void PlayerPrefsManager::DeleteKey(const std::string& key) {
    auto* s = store();
    if (s && s->has(key)) s->deleteKey(key);
}

void PlayerPrefsManager::DeleteAll() {
    if (auto* s = store()) s->deleteAll();
}

}  // namespace Quorvath
