#pragma once
// Named pools of inactive copies of object templates, made once when the object is created,
// handed out and taken back by pool name, oldest first. Pools never grow.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class ObjectPooler : public engine::Behaviour {
public:
    struct Pool {
        std::string name;                         // the pool's key; unique
        engine::Ref<engine::SceneObject> prefab;  // what the pool holds copies of
        int size = 0;                             // copies made at set-up

        static void reflect(engine::TypeBuilder<Pool>& t);
    };

    // The pooler created last; reads missing once it is gone.
    static inline engine::Ref<ObjectPooler> Instance;

    std::vector<Pool> pools;  // in set-up order
    std::map<std::string, std::deque<engine::Ref<engine::SceneObject>>> poolDictionary;

    static void reflect(engine::TypeBuilder<ObjectPooler>& t);

    // The oldest available copy of the pool, activated; nullptr when the pool is unknown or empty.
    engine::SceneObject* GetPooledObject(const std::string& name);
    // Deactivates `obj` and queues it in the pool; an unknown pool leaves it alone.
    void ReturnPooledObject(const std::string& name, engine::SceneObject& obj);

    void created() override;
};

}  // namespace Quorvath
