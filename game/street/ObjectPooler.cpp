/*
 * Fills a queue of copies for the configured pools when the object is created, then lends them out
 * by pool name. GetPooledObject takes from the front of a queue and ReturnPooledObject adds at the
 * end, so the copy that has waited longest goes out next. A lent object is in no queue and no
 * record of it is kept: it comes back only when the caller returns it under its pool's name.
 */
#include "game/street/ObjectPooler.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ObjectPooler);

void ObjectPooler::Pool::reflect(engine::TypeBuilder<Pool>& t) {
    t.field("name", &Pool::name).field("prefab", &Pool::prefab).field("size", &Pool::size);
}

void ObjectPooler::reflect(engine::TypeBuilder<ObjectPooler>& t) { t.field("pools", &ObjectPooler::pools); }

void ObjectPooler::created() {
    Instance = this;
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        // A repeated name would hide the first pool; it is refused and the rest still build.
        if (poolDictionary.count(pool.name)) {
            engine::log().error("Object pool \"{}\" on \"{}\" is listed twice; the second is skipped", pool.name,
                                object().path());
            continue;
        }
        // The entry is created before the template check, so a pool without a template is known
        // but empty, and a repeat of its name is still refused.
        std::deque<engine::Ref<engine::SceneObject>>& queue = poolDictionary[pool.name];
        engine::SceneObject* prefab = pool.prefab.get();
        if (!prefab) {
            // A pool of size 0 asks for no copies, so its missing template is not reported.
            if (pool.size > 0) engine::log().error("Object pool \"{}\" has no template", pool.name);
            continue;
        }
        for (int i = 0; i < pool.size; ++i) {
            engine::SceneObject& copy =
                runtime().instantiate(*prefab, prefab->transform().position(), prefab->transform().rotation());
            copy.setActive(false);
            queue.push_back(&copy);
        }
    }
}

engine::SceneObject* ObjectPooler::GetPooledObject(const std::string& name) {
    auto it = poolDictionary.find(name);
    if (it == poolDictionary.end()) return nullptr;
    auto& queue = it->second;
    // Copies destroyed while pooled are passed over.
    while (!queue.empty()) {
        engine::SceneObject* obj = queue.front().get();
        queue.pop_front();
        if (!obj) continue;
        obj->setActive(true);
        return obj;
    }
    return nullptr;
}

void ObjectPooler::ReturnPooledObject(const std::string& name, engine::SceneObject& obj) {
    auto it = poolDictionary.find(name);
    if (it == poolDictionary.end()) return;
    auto& queue = it->second;
    // This comes before the duplicate check, so returning an object that is already queued still
    // switches it off.
    obj.setActive(false);
    // Queued once only, so it is never handed out twice.
    if (std::find(queue.begin(), queue.end(), engine::Ref<engine::SceneObject>(&obj)) != queue.end()) return;
    // The object is not compared with the pool's template; the caller must name the pool it came
    // from.
    queue.push_back(&obj);
}

}  // namespace Quorvath
