// One physics step with N kinematic boxes moving among 4N static triggers, through our
// physics layer (scene objects, components, trigger reports) and, for comparison, the same
// bodies in bare Bullet (one dynamics world, the touching trigger pairs counted from its
// manifolds). Both move every box first, as game code would before the step. Items are
// bodies: items per second is bodies stepped per second.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace {

constexpr float kStep = 0.02f;
constexpr float kSpacing = 3.0f;  // trigger grid pitch; triggers are 2 wide, boxes 1
constexpr float kSpeed = 0.1f;    // box travel per step, along x

// The field: a square grid of 4N triggers; box i runs along one grid row, wrapping round.
struct Field {
    int n = 0;
    int side = 0;
    explicit Field(int boxes) : n(boxes), side(static_cast<int>(std::ceil(std::sqrt(4.0 * boxes)))) {}
    float width() const { return side * kSpacing; }
    engine::Vec3 trigger(int i) const { return {(i % side) * kSpacing, 0, (i / side) * kSpacing}; }
    engine::Vec3 box(int i, long step) const {
        const float start = static_cast<float>((i * 7919) % side) * kSpacing + 0.37f * static_cast<float>(i % 5);
        const float x = std::fmod(start + kSpeed * static_cast<float>(step), width());
        return {x, 0, static_cast<float>(i % side) * kSpacing};
    }
};

void OurLayer(benchmark::State& state) {
    const Field field(static_cast<int>(state.range(0)));
    engine::RuntimeConfig config;
    config.assetsDir = QUORVATH_ASSETS_DIR;
    engine::Runtime rt(std::move(config));
    auto& world = rt.addService(std::make_unique<engine::PhysicsWorld>());
    for (int i = 0; i < 4 * field.n; ++i) {
        auto& o = rt.createObject("Trigger");
        o.transform().setPosition(field.trigger(i));
        auto& c = o.addComponent<engine::BoxCollider>();
        c.size = {2, 2, 2};
        c.isTrigger = true;
    }
    std::vector<engine::Transform*> boxes;
    for (int i = 0; i < field.n; ++i) {
        auto& o = rt.createObject("Box");
        o.transform().setPosition(field.box(i, 0));
        o.addComponent<engine::BoxCollider>();
        o.addComponent<engine::Rigidbody>().isKinematic = true;
        boxes.push_back(&o.transform());
    }
    long step = 0;
    for (int k = 0; k < 5; ++k) world.physicsStep(rt.time());
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < field.n; ++i) boxes[static_cast<size_t>(i)]->setPosition(field.box(i, step));
        world.physicsStep(rt.time());
    }
    state.counters["pairs"] = static_cast<double>(world.contactCount());
    state.SetItemsProcessed(state.iterations() * field.n);
}

void BareBullet(benchmark::State& state) {
    const Field field(static_cast<int>(state.range(0)));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    // The same broadphase settings our layer uses: static objects' bounds are not recomputed
    // every step, and new pairs are found tree against tree once per step.
    world.setForceUpdateAllAabbs(false);
    broadphase.m_deferedcollide = true;
    constexpr int kBoxes = 1 << 0, kTriggers = 1 << 1;

    btBoxShape triggerShape(btVector3(1, 1, 1));
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    for (int i = 0; i < 4 * field.n; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&triggerShape);
        const engine::Vec3 p = field.trigger(i);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), kTriggers, kBoxes);
        triggers.push_back(std::move(o));
    }
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int i = 0; i < field.n; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &boxShape);
        auto b = std::make_unique<btRigidBody>(info);
        const engine::Vec3 p = field.box(i, 0);
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(b.get(), kBoxes, kTriggers);
        boxes.push_back(std::move(b));
    }
    long step = 0;
    int touching = 0;
    // Once the static triggers settled into the broadphase's fixed tree, rebalance it (our
    // layer does the same a few steps after many colliders joined).
    for (int k = 0; k < 4; ++k) world.stepSimulation(kStep, 0, kStep);
    broadphase.optimize();
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < field.n; ++i) {
            const engine::Vec3 p = field.box(i, step);
            boxes[static_cast<size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        world.stepSimulation(kStep, 0, kStep);
        touching = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
            for (int c = 0; c < pm->getNumContacts(); ++c)
                if (pm->getContactPoint(c).getDistance() <= 0) {
                    ++touching;
                    break;
                }
        }
        benchmark::DoNotOptimize(touching);
    }
    state.counters["pairs"] = touching;
    for (auto& b : boxes) world.removeRigidBody(b.get());
    for (auto& t : triggers) world.removeCollisionObject(t.get());
    state.SetItemsProcessed(state.iterations() * field.n);
}

}  // namespace

BENCHMARK(OurLayer)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBullet)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
