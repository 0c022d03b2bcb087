#pragma once
// Decides, once when two query-world objects start to overlap, whether they make a pair at
// all: their filter groups must meet, and two colliders of the same body never pair. A
// collider's body changes only with a rebuild, which makes new pairs, so the answer holds
// for the pair's life and the contact pass need not ask again every step. Internal to the
// physics layer.
#include <btBulletDynamicsCommon.h>

namespace engine {

class QueryPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace engine
