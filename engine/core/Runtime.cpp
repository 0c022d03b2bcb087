/*
 * Runs the frame and carries components from activation to removal. Objects enter through adopt;
 * track gives their components slots in components_ and the hook lists, startPass starts them and
 * eachLive calls their hooks. destroy only queues, and processDestroys later runs the last hooks
 * while leaveFrameLoop empties the slots. compact then closes the gaps and renumbers, so a slot
 * number must not be kept across it.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/ObjectAccess.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/reflect/ObjectCloner.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/store/MemoryStore.hpp"

namespace engine {

namespace {
// Float frame times add up a hair short of round numbers; waits allow for that.
constexpr double kTimeEpsilon = 1e-6;

// Component::isActiveAndEnabled, inlined for the frame loop.
bool runs(const Component& c) { return c.enabled() && !c.destroying() && c.object().activeInHierarchy(); }

// Leaves out objects already marked for destruction. runs makes no such check, so their frame
// hooks can still be called.
bool live(const SceneObject& o) { return o.activeInHierarchy() && !o.pendingDestroy(); }
}  // namespace

// The object host of a process is always its runtime.
Runtime* Runtime::current() { return static_cast<Runtime*>(ObjectHost::current()); }

// Defined with the runtime so the object room needs no runtime header.

Runtime::Runtime(RuntimeConfig config)
    : random_(config.seed),
      assetsDir_(config.assetsDir),
      dataDir_(config.dataDir),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryStore>()),
      resources_(std::make_unique<Resources>(config.assetsDir / "resources", this)),
      scheduler_(std::make_unique<Scheduler>(time_)),
      scenes_(std::make_unique<SceneManager>(*this, assetsDir_, *resources_)) {}

Runtime::~Runtime() {
    // Tear down without hooks: objects first (while services still exist), then the rest.
    components_.clear();
    for (auto& list : hookLists_) list.clear();
    scheduler_->clear();
    scenes_.reset();
    resources_.reset();
    services_.clear();
    serviceIndex_.clear();
}

void Runtime::setTimeScale(float scale) {
    // Zero is allowed and stops game time, so no physics time builds up while unscaled time runs
    // on. A NaN let through here would stay in the summed game time for good.
    if (!std::isfinite(scale) || scale < 0) {
        log().error("Time scale {} is not allowed; kept {}", scale, time_.timeScale);
        return;
    }
    time_.timeScale = scale;
}

// ---- frame ----------------------------------------------------------------------------

void Runtime::frame(float dt) {
    // The clock moves first because the steps below read it. Starts come before the hooks because
    // eachLive skips components that have not started. Late hooks see what frame hooks, routines
    // and tweens did, and present comes after the destroys, so it gets the settled world.
    time_.beginFrame(dt);
    for (auto& s : services_) s->beginFrame(time_);
    startPass();
    physicsSteps();
    for (auto& s : services_) s->pointerEvents(time_);
    eachLive(kFrameHooks, "frame", [](Component& c) { c.frame(); });
    scheduler_->run();
    for (auto& s : services_) s->tweens(time_);
    eachLive(kLateFrameHooks, "late frame", [](Component& c) { c.lateFrame(); });
    endOfFrame();
    for (auto& s : services_) s->present(time_);
}

void Runtime::track(Component& c) {
    if (ObjectAccess::slot(c) >= 0) return;
    ObjectAccess::slot(c) = static_cast<long>(components_.size());
    components_.push_back(&c);
    // Must keep the order of HookList, since k indexes both this array and hookLists_.
    const bool overrides[kHookLists] = {c.type().hasFrame, c.type().hasLateFrame, c.type().hasPhysicsStep};
    for (int k = 0; k < kHookLists; ++k) {
        if (!overrides[k]) continue;
        ObjectAccess::hookSlot(c, k) = static_cast<long>(hookLists_[k].size());
        hookLists_[k].push_back(&c);
    }
    due_.emplace_back(&c);
}

void Runtime::startPass() {
    if (due_.empty()) return;
    // Starts due components in frame-list order, as one walk down the list would: one that
    // becomes due during the pass (components started here may create or enable more) starts
    // in it when it comes later in the list than the one starting now, else in the next pass.
    const auto later = [](const DueEntry& a, const DueEntry& b) { return a.slot > b.slot; };
    dueQueue_.clear();
    dueLater_.clear();
    // Slot of the last component started in this pass. If slot 5 is starting and enables slots 3
    // and 8, then 8 starts in this pass, while 3 is below reached and goes to dueLater_.
    long reached = -1;
    while (!due_.empty() || !dueQueue_.empty()) {
        // What start hooks added to due_ is taken in before each pop, so the heap gives the lowest
        // slot among old and new entries. Components that are gone or not tracked (slot below 0)
        // drop out here.
        for (auto& r : due_)
            if (Component* c = r.get(); c && ObjectAccess::slot(*c) >= 0) {
                dueQueue_.push_back({ObjectAccess::slot(*c), r});
                std::push_heap(dueQueue_.begin(), dueQueue_.end(), later);
            }
        due_.clear();
        if (dueQueue_.empty()) break;
        std::pop_heap(dueQueue_.begin(), dueQueue_.end(), later);
        DueEntry next = dueQueue_.back();
        dueQueue_.pop_back();
        Component* c = next.component.get();
        if (!c || c->started()) continue;
        if (next.slot < reached) {
            dueLater_.push_back(next.component);
            continue;
        }
        // Dropped rather than kept: it has to come back through startDue once it can run.
        if (!runs(*c) || c->object().pendingDestroy()) continue;
        reached = next.slot;
        ObjectAccess::started(*c) = true;
        Lifecycle::guarded(*c, "start", [c] { c->start(); });
    }
    // due_ is empty by now, so the swap leaves just the deferred components for the next pass.
    due_.swap(dueLater_);
}

template <typename Hook>
void Runtime::eachLive(HookList list, const char* name, Hook hook) {
    // Indexed, not iterated: hooks may create components, which appends to the list.
    const std::vector<Component*>& items = hookLists_[list];
    // Fixed before the walk, so a component added by a hook waits for the next walk.
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (!c || !c->started() || !runs(*c)) continue;
        // The per-frame hot path: catch here rather than through a std::function.
        try {
            hook(*c);
        } catch (const std::exception& e) {
            Lifecycle::reportFailure(c->object(), name, e);
        }
    }
}

void Runtime::physicsSteps() {
    physicsAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // With a step of 0.02 and 0.05 saved up, two steps run and 0.01 stays for the next frame. The
    // epsilon lets 0.0199999 count as a full step. A step of zero or less runs nothing, where the
    // loop would otherwise never end.
    while (step > 0 && physicsAccumulator_ + kTimeEpsilon >= step) {
        physicsAccumulator_ -= step;
        time_.inPhysicsStep = true;
        eachLive(kPhysicsHooks, "physics step", [](Component& c) { c.physicsStep(); });
        for (auto& s : services_) s->physicsStep(time_);
        time_.inPhysicsStep = false;
    }
    // A step taken thanks to the epsilon leaves a remainder just under zero.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

// ---- messages ---------------------------------------------------------------------------

bool Runtime::sendMessage(SceneObject& o, const std::string& name, const Value& arg, bool requireReceiver) {
    bool received = false;
    if (o.activeInHierarchy()) {
        // Receivers are collected as refs first, because a called method may add or destroy
        // components. An inactive object gets no call and counts as having no receiver.
        std::vector<Ref<Component>> targets;
        for (auto& c : o.components())
            if (!c->destroying() && c->type().method(name)) targets.emplace_back(c.get());
        for (auto& r : targets)
            if (Component* c = r.get()) received |= c->call(name, arg);
    }
    if (!received && requireReceiver) log().error("Message \"{}\" has no receiver on \"{}\"", name, o.path());
    return received;
}

// ---- objects ----------------------------------------------------------------------------

SceneObject& Runtime::adopt(std::unique_ptr<SceneObject> o, SceneObject* parent, const std::optional<Placement>& at) {
    SceneObject* raw = o.get();
    if (parent) {
        ObjectAccess::appendChild(*parent, std::move(o));
    } else {
        scenes_->activeScene().addRoot(std::move(o));
    }
    if (at) {
        // Placed before activation, so hooks that run there already see the final pose.
        raw->transform().setPosition(at->position);
        raw->transform().setRotation(at->rotation);
    }
    if (raw->activeInHierarchy()) Lifecycle::activated(*raw);
    if (parent) Lifecycle::childrenChanged(*parent);
    return *raw;
}

SceneObject& Runtime::createObject(const std::string& name, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(name, this), parent);
}

namespace {
std::unique_ptr<SceneObject> cloneOf(const SceneObject& original) {
    auto copy = ObjectCloner::clone(original);
    copy->setName(original.name() + "(Clone)");
    return copy;
}
}  // namespace

SceneObject& Runtime::instantiate(const SceneObject& original, SceneObject* parent) {
    return adopt(cloneOf(original), parent);
}

SceneObject& Runtime::instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    return adopt(cloneOf(original), parent, Placement{position, rotation});
}

void Runtime::destroy(SceneObject& o, float delay) {
    // With game time at 2, a delay of 0.5 comes due at 2.5, and not at all while the time scale is
    // 0. A negative, NaN or infinite delay counts as none.
    if (delay > 0 && std::isfinite(delay)) {
        timedDestroy_.push_back({&o, time_.time + delay});
        return;
    }
    if (o.pendingDestroy()) return;
    // The whole subtree is marked, so startPass and searches that use live pass over the children
    // too.
    o.visitMutable([](SceneObject& d) { ObjectAccess::markPendingDestroy(d); });
    pendingDestroy_.emplace_back(&o);
}

void Runtime::destroy(Component& c) {
    // This flag is set only when the queue is processed, so a component may be queued twice; the
    // second entry is skipped there.
    if (c.destroying()) return;
    pendingComponentDestroy_.emplace_back(&c);
}

void Runtime::endOfFrame() {
    for (auto& t : timedDestroy_)
        if (SceneObject* o = t.target.get(); o && time_.time + kTimeEpsilon >= t.at) {
            destroy(*o);
            t.target.reset();
        }
    std::erase_if(timedDestroy_, [](const TimedDestroy& t) { return t.target.missing(); });
    processDestroys();
    scenes_->endOfFrame();
    for (auto& s : services_) s->endFrame(time_);
    compact();
}

void Runtime::processDestroys() {
    // Hooks can queue further destroys, so rounds go on until both queues are empty. The cap ends
    // a chain in which each destroy causes another; what is left waits for the next call.
    for (int guard = 0; guard < 1000 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
        // Swapped out so hooks may queue more; the queues keep their storage between frames.
        auto comps = destroyingComponents_.take();
        comps->swap(pendingComponentDestroy_);
        for (auto& r : *comps) {
            Component* c = r.get();
            if (!c || c->destroying()) continue;
            ObjectAccess::destroying(*c) = true;
            if (ObjectAccess::enabledHookDone(*c)) {
                ObjectAccess::enabledHookDone(*c) = false;
                Lifecycle::guarded(*c, "disabled", [c] { c->onDisabled(); });
            }
            if (ObjectAccess::created(*c)) Lifecycle::guarded(*c, "destroyed", [c] { c->destroyed(); });
            leaveFrameLoop(*c);
            ObjectAccess::removeComponent(*c);
        }
        auto objs = destroyingObjects_.take();
        objs->swap(pendingDestroy_);
        for (auto& r : *objs)
            if (SceneObject* o = r.get()) destroyNow(*o);
    }
}

void Runtime::destroyNow(SceneObject& o) {
    auto refs = componentScratch().take();
    o.visitMutable([&](SceneObject& d) {
        ObjectAccess::markPendingDestroy(d);
        for (auto& c : d.components()) refs->emplace_back(c.get());
    });
    // Each disabled hook in the subtree comes before the first destroyed hook: with components A
    // and B the order is A disabled, B disabled, A destroyed, B destroyed. Only then do they leave
    // the frame loop.
    for (auto& r : *refs) {
        Component* c = r.get();
        if (!c || !ObjectAccess::enabledHookDone(*c)) continue;
        ObjectAccess::enabledHookDone(*c) = false;
        Lifecycle::guarded(*c, "disabled", [c] { c->onDisabled(); });
    }
    for (auto& r : *refs) {
        Component* c = r.get();
        if (!c || c->destroying()) continue;
        ObjectAccess::destroying(*c) = true;
        if (ObjectAccess::created(*c)) Lifecycle::guarded(*c, "destroyed", [c] { c->destroyed(); });
    }
    for (auto& r : *refs) {
        Component* c = r.get();
        if (!c) continue;
        leaveFrameLoop(*c);
    }
    // Hooks may have moved the object; it leaves wherever it is now, and is deleted here.
    Ref<SceneObject> parent(o.parent());
    ObjectAccess::detach(o);
    if (SceneObject* p = parent.get()) Lifecycle::childrenChanged(*p);
}

void Runtime::leaveFrameLoop(Component& c) {
    scheduler_->stopRoutinesOf(c);
    if (long& slot = ObjectAccess::slot(c); slot >= 0) {
        // Emptied, not erased, so the slot numbers of other components and a walk in progress stay
        // valid.
        components_[static_cast<size_t>(slot)] = nullptr;
        firstHole_[kHookLists] = std::min(firstHole_[kHookLists], static_cast<size_t>(slot));
        slot = -1;
    }
    for (int k = 0; k < kHookLists; ++k)
        if (long& slot = ObjectAccess::hookSlot(c, k); slot >= 0) {
            hookLists_[k][static_cast<size_t>(slot)] = nullptr;
            firstHole_[k] = std::min(firstHole_[k], static_cast<size_t>(slot));
            slot = -1;
        }
}

namespace {
// Squeezes out the null slots from `from` on, keeping order, and renumbers what moved.
template <typename Slot>
void squeeze(std::vector<Component*>& items, size_t from, Slot slot) {
    if (from >= items.size()) return;
    // For [A, null, C, null, E] from 1, C moves to slot 1, E to slot 2, and the list shrinks to 3.
    // Slots before `from` have no gaps and keep their numbers.
    size_t w = from;
    for (size_t i = from; i < items.size(); ++i) {
        Component* c = items[i];
        if (!c) continue;
        slot(*c) = static_cast<long>(w);
        items[w++] = c;
    }
    items.resize(w);
}
}  // namespace

void Runtime::compact() {
    if (firstHole_[kHookLists] != kNoHole)
        squeeze(components_, firstHole_[kHookLists], [](Component& c) -> long& { return ObjectAccess::slot(c); });
    for (int k = 0; k < kHookLists; ++k)
        if (firstHole_[k] != kNoHole)
            squeeze(hookLists_[k], firstHole_[k], [k](Component& c) -> long& { return ObjectAccess::hookSlot(c, k); });
    for (size_t& hole : firstHole_) hole = kNoHole;
    scheduler_->compact();
}

// ---- finding ----------------------------------------------------------------------------

SceneObject* Runtime::findWithTag(const std::string& tag) const { return tags().first(tag, live); }

std::vector<SceneObject*> Runtime::findAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    tags().each(tag, [&](SceneObject& o) {
        if (live(o)) out.push_back(&o);
    });
    return out;
}

SceneObject* Runtime::findByName(const std::string& name) const {
    SceneObject* found = nullptr;
    for (Scene* s : scenes())
        for (auto& r : s->roots()) {
            r->visit(
                [&](const SceneObject& o) {
                    // The callback has no way to end the walk, so the check on found keeps the
                    // first match.
                    if (!found && o.name() == name) found = const_cast<SceneObject*>(&o);
                },
                false);
            if (found) return found;
        }
    return nullptr;
}

SceneObject* Runtime::findByPath(const std::string& path) const {
    // Persistent objects come last in scenes(), so a loaded scene's object wins when both have the
    // path.
    for (Scene* s : scenes())
        if (auto* o = s->find(path)) return o;
    return nullptr;
}

}  // namespace engine
