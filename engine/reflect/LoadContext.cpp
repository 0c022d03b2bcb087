/*
 * Reports load errors with their place in the data and holds back reference fix-ups until the
 * objects they name exist. Both use the object path and field set last, so a reader sets those
 * first; setRoots must precede runDeferred, whose fix-ups call resolve.
 */
#include "engine/reflect/LoadContext.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"

namespace engine {

void LoadContext::error(const std::string& message) {
    ++errors_;
    std::string where = file_;
    if (!objectPath_.empty()) where += ": " + objectPath_;
    if (!field_.empty()) where += ": " + field_;
    log().error("{}: {}", where, message);
}

void LoadContext::defer(std::function<void(LoadContext&)> fixup) {
    // Remember where the reference was written so its errors point there.
    deferred_.push_back([obj = objectPath_, field = field_, f = std::move(fixup)](LoadContext& c) {
        c.setObjectPath(obj);
        c.setField(field);
        f(c);
    });
}

void LoadContext::runDeferred() {
    // The list is moved out so that a fix-up which defers again does not grow the vector being
    // walked; it waits for the next runDeferred.
    auto list = std::move(deferred_);
    deferred_.clear();
    for (auto& f : list) f(*this);
    objectPath_.clear();
    field_.clear();
}

SceneObject* LoadContext::resolve(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (!r || r->name() != head) continue;
        if (slash == std::string::npos) return r;
        // For "Car/Wheel" the root "Car" is asked for "Wheel". If it has none, a later root of the
        // same name still gets its turn.
        if (auto* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace engine
