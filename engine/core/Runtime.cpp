#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/reflect/JsonFile.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/scene/ObjectCloner.hpp"
#include "engine/scene/ObjectReader.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/MemoryStore.hpp"

namespace engine {

namespace {
// Float frame times add up a hair short of round numbers; waits allow for that.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Runtime::RoutineEntry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    std::string name;
    std::shared_ptr<Routine> routine;
    RoutineWait wait;
    double until = 0;
    long armedFrame = 0;
    bool done = false;
};

struct Runtime::InvokeEntry {
    Ref<Component> target;
    std::string name;
    double due = 0;
    double period = -1;
    std::uint64_t seq = 0;
    bool cancelled = false;
};

Runtime* Runtime::current_ = nullptr;

Runtime* Runtime::current() { return current_; }

Runtime::Runtime(RuntimeConfig config)
    : random_(config.seed),
      assetsDir_(config.assetsDir),
      dataDir_(config.dataDir),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryStore>()),
      resources_(std::make_unique<Resources>(config.assetsDir / "resources")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    current_ = this;
    scenes_.push_back(std::make_unique<Scene>("", true));
    active_ = scenes_.back().get();
}

Runtime::~Runtime() {
    // Tear down without hooks: objects first (while services still exist), then the rest.
    components_.clear();
    routines_.clear();
    invokes_.clear();
    scenes_.clear();
    persistent_.reset();
    resources_.reset();
    services_.clear();
    serviceIndex_.clear();
    if (current_ == this) current_ = nullptr;
}

void Runtime::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        log().error("Time scale {} is not allowed; kept {}", scale, time_.timeScale);
        return;
    }
    time_.timeScale = scale;
}

// ---- frame ----------------------------------------------------------------------------

void Runtime::frame(float dt) {
    time_.beginFrame(dt);
    for (auto& s : services_) s->beginFrame();
    startPass();
    physicsSteps();
    for (auto& s : services_) s->pointerEvents();
    eachLive("frame", [](Component& c) { c.frame(); });
    runInvokes();
    runRoutines();
    for (auto& s : services_) s->tweens();
    eachLive("late frame", [](Component& c) { c.lateFrame(); });
    endOfFrame();
    for (auto& s : services_) s->present();
}

void Runtime::track(Component& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = static_cast<long>(components_.size());
    components_.push_back(&c);
}

void Runtime::startPass() {
    // Components started here may create more; they start in this same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->isActiveAndEnabled() || c->object().pendingDestroy()) continue;
        c->started_ = true;
        Lifecycle::guarded(*c, "start", [c] { c->start(); });
    }
}

template <typename Hook>
void Runtime::eachLive(const char* name, Hook hook) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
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
    while (step > 0 && physicsAccumulator_ + kTimeEpsilon >= step) {
        physicsAccumulator_ -= step;
        time_.inPhysicsStep = true;
        eachLive("physics step", [](Component& c) { c.physicsStep(); });
        for (auto& s : services_) s->physicsStep(time_.fixedDeltaTime);
        time_.inPhysicsStep = false;
    }
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

// ---- delayed calls ----------------------------------------------------------------------

void Runtime::invoke(Component& c, const std::string& name, float delay, float period) {
    if (!c.type_ || !c.type_->method(name)) {
        log().error("Delayed call \"{}\" not found on {} of \"{}\"", name, c.typeName(), c.object().path());
        return;
    }
    InvokeEntry e;
    e.target = &c;
    e.name = name;
    e.due = time_.time + std::max(0.0f, delay);
    e.period = period < 0 ? -1.0 : std::max(0.001, static_cast<double>(period));
    e.seq = nextInvokeSeq_++;
    invokes_.push_back(std::move(e));
}

void Runtime::cancelInvoke(Component& c, const std::string& name) {
    for (auto& e : invokes_)
        if (e.target == &c && e.name == name) e.cancelled = true;
}

void Runtime::cancelInvokes(Component& c) {
    for (auto& e : invokes_)
        if (e.target == &c) e.cancelled = true;
}

bool Runtime::isInvoking(const Component& c, const std::string& name) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.target.get() == &c && e.name == name) return true;
    return false;
}

void Runtime::runInvokes() {
    // Fire everything due, earliest first; a repeating call catches up on missed periods.
    for (int guard = 0; guard < 100000; ++guard) {
        InvokeEntry* next = nullptr;
        for (auto& e : invokes_) {
            if (e.cancelled || e.due > time_.time + kTimeEpsilon) continue;
            if (!next || e.due < next->due || (e.due == next->due && e.seq < next->seq)) next = &e;
        }
        if (!next) break;
        Component* c = next->target.get();
        std::string name = next->name;
        if (next->period > 0) next->due += next->period;
        else next->cancelled = true;
        if (!c || c->destroying_) {
            next->cancelled = true;
            continue;
        }
        c->call(name);  // may add entries: `next` is not used after this
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || e.target.missing(); });
}

// ---- routines ---------------------------------------------------------------------------

RoutineHandle Runtime::startRoutine(Component& owner, Routine r, const std::string& name) {
    if (!r.valid()) return {};
    if (!owner.object().activeInHierarchy() || owner.destroying_) {
        log().warning("Routine {} not started: \"{}\" is inactive", name.empty() ? "" : "\"" + name + "\"",
                      owner.object().path());
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->owner = &owner;
    e->name = name;
    e->routine = std::make_shared<Routine>(std::move(r));
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    resumeRoutine(ref);
    return RoutineHandle{ref.id};
}

void Runtime::resumeRoutine(RoutineEntry& e) {
    Component* owner = e.owner.get();
    if (!owner) {
        e.done = true;
        return;
    }
    // Keep the frame alive while it runs, even if the entry is stopped meanwhile.
    auto routine = e.routine;
    const std::uint64_t id = e.id;
    bool threw = true;
    Lifecycle::guarded(*owner, "routine", [&] {
        routine->resume();
        threw = false;
    });
    // `e` may have moved if the vector grew; find it again by id.
    for (auto& p : routines_) {
        if (p->id != id) continue;
        if (threw || routine->done()) p->done = true;
        else if (!p->done) armWait(*p);
        break;
    }
}

void Runtime::armWait(RoutineEntry& e) {
    e.wait = std::move(e.routine->wait());
    e.armedFrame = time_.frameCount;
    switch (e.wait.kind) {
        case RoutineWait::Kind::GameSeconds: e.until = time_.time + e.wait.seconds; break;
        case RoutineWait::Kind::RealSeconds: e.until = time_.realtimeSinceStartup + e.wait.seconds; break;
        case RoutineWait::Kind::Child: {
            auto child = std::move(e.wait.child);
            e.wait.kind = RoutineWait::Kind::Handle;
            Component* owner = e.owner.get();
            e.wait.handle = owner && child ? startRoutine(*owner, std::move(*child)) : RoutineHandle{};
            break;
        }
        default: break;
    }
}

bool Runtime::waitOver(const RoutineEntry& e) const {
    if (time_.frameCount <= e.armedFrame) return false;
    switch (e.wait.kind) {
        case RoutineWait::Kind::Resume:
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameSeconds: return time_.time + kTimeEpsilon >= e.until;
        case RoutineWait::Kind::RealSeconds: return time_.realtimeSinceStartup + kTimeEpsilon >= e.until;
        case RoutineWait::Kind::Until: return !e.wait.predicate || e.wait.predicate();
        case RoutineWait::Kind::Handle:
        case RoutineWait::Kind::Child: return !isRunning(e.wait.handle);
    }
    return true;
}

void Runtime::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->done) continue;
        Component* owner = e->owner.get();
        if (!owner || owner->destroying_ || !owner->object().activeInHierarchy()) {
            e->done = true;
            continue;
        }
        bool over = false;
        Lifecycle::guarded(*owner, "routine wait", [&] { over = waitOver(*e); });
        if (over) resumeRoutine(*e);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->done; });
}

void Runtime::stopRoutine(RoutineHandle h) {
    if (!h) return;
    for (auto& e : routines_)
        if (e->id == h.id) e->done = true;
}

void Runtime::stopRoutine(Component& owner, const std::string& name) {
    for (auto& e : routines_)
        if (e->owner == &owner && e->name == name) e->done = true;
}

void Runtime::stopRoutinesOf(Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner) e->done = true;
}

bool Runtime::isRunning(RoutineHandle h) const {
    if (!h) return false;
    for (auto& e : routines_)
        if (e->id == h.id) return !e->done;
    return false;
}

// ---- messages ---------------------------------------------------------------------------

bool Runtime::sendMessage(SceneObject& o, const std::string& name, const Value& arg, bool requireReceiver) {
    bool received = false;
    if (o.activeInHierarchy()) {
        std::vector<Ref<Component>> targets;
        for (auto& c : o.components())
            if (!c->destroying_ && c->type().method(name)) targets.emplace_back(c.get());
        for (auto& r : targets)
            if (Component* c = r.get()) received |= c->call(name, arg);
    }
    if (!received && requireReceiver) log().error("Message \"{}\" has no receiver on \"{}\"", name, o.path());
    return received;
}

// ---- objects ----------------------------------------------------------------------------

SceneObject& Runtime::createObject(const std::string& name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(name);
    SceneObject* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        active_->addRoot(std::move(o));
    }
    if (raw->activeInHierarchy()) Lifecycle::activated(*raw);
    return *raw;
}

SceneObject& Runtime::instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = ObjectCloner::clone(original);
    copy->setName(original.name() + "(Clone)");
    SceneObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        active_->addRoot(std::move(copy));
    }
    if (raw->activeInHierarchy()) Lifecycle::activated(*raw);
    return *raw;
}

SceneObject& Runtime::instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    auto copy = ObjectCloner::clone(original);
    copy->setName(original.name() + "(Clone)");
    SceneObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        active_->addRoot(std::move(copy));
    }
    raw->transform().setPosition(position);
    raw->transform().setRotation(rotation);
    if (raw->activeInHierarchy()) Lifecycle::activated(*raw);
    return *raw;
}

void Runtime::destroy(SceneObject& o, float delay) {
    if (delay > 0 && std::isfinite(delay)) {
        timedDestroy_.push_back({&o, time_.time + delay});
        return;
    }
    if (o.pendingDestroy_) return;
    o.visitMutable([](SceneObject& d) { d.pendingDestroy_ = true; });
    pendingDestroy_.emplace_back(&o);
}

void Runtime::destroy(Component& c) {
    if (c.destroying_) return;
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

    std::optional<std::string> load = std::exchange(pendingLoad_, std::nullopt);
    for (auto& [op, data] : asyncLoads_) {
        if (op->allowSceneActivation && !op->isDone && !load) {
            unloadScenes();
            op->failed = !buildScene(op->sceneName, data, (assetsDir_ / "scenes" / (op->sceneName + ".json")).string());
            op->isDone = true;
            op->progress = 1;
        }
    }
    std::erase_if(asyncLoads_, [](auto& p) { return p.first->isDone; });
    if (load) loadSceneNow(*load);

    for (auto& s : services_) s->endFrame();
    compact();
}

void Runtime::processDestroys() {
    for (int guard = 0; guard < 1000 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            if (c->enabledHookDone_) {
                c->enabledHookDone_ = false;
                Lifecycle::guarded(*c, "disabled", [c] { c->onDisabled(); });
            }
            if (c->created_) Lifecycle::guarded(*c, "destroyed", [c] { c->destroyed(); });
            stopRoutinesOf(*c);
            if (c->slot_ >= 0) components_[static_cast<size_t>(c->slot_)] = nullptr;
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.get()) destroyNow(*o);
    }
}

void Runtime::destroyNow(SceneObject& o) {
    std::vector<Component*> comps;
    o.visitMutable([&](SceneObject& d) {
        d.pendingDestroy_ = true;
        for (auto& c : d.components_) comps.push_back(c.get());
    });
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || !c->enabledHookDone_) continue;
        c->enabledHookDone_ = false;
        Lifecycle::guarded(*c, "disabled", [c] { c->onDisabled(); });
    }
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->destroying_) continue;
        c->destroying_ = true;
        if (c->created_) Lifecycle::guarded(*c, "destroyed", [c] { c->destroyed(); });
    }
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c) continue;
        stopRoutinesOf(*c);
        if (c->slot_ >= 0) components_[static_cast<size_t>(c->slot_)] = nullptr;
    }
    // The object may have been moved or already deleted by a hook; check before detaching.
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        std::erase_if(sib, [&](const std::unique_ptr<SceneObject>& p) { return p.get() == &o; });
    } else if (o.scene_) {
        o.scene_->detachRoot(o);  // the returned owner deletes it here
    }
}

void Runtime::compact() {
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        Component* c = components_[r];
        if (!c) continue;
        c->slot_ = static_cast<long>(w);
        components_[w++] = c;
    }
    components_.resize(w);
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->done; });
}

// ---- finding ----------------------------------------------------------------------------

std::vector<Scene*> Runtime::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

SceneObject* Runtime::findWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    for (Scene* s : scenes()) {
        for (auto& r : s->roots()) {
            r->visit(
                [&](const SceneObject& o) {
                    if (!found && o.tag() == tag && !o.pendingDestroy()) found = const_cast<SceneObject*>(&o);
                },
                false);
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Runtime::findAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (Scene* s : scenes())
        for (auto& r : s->roots())
            r->visit(
                [&](const SceneObject& o) {
                    if (o.tag() == tag && !o.pendingDestroy()) out.push_back(const_cast<SceneObject*>(&o));
                },
                false);
    return out;
}

SceneObject* Runtime::findByName(const std::string& name) const {
    SceneObject* found = nullptr;
    for (Scene* s : scenes())
        for (auto& r : s->roots()) {
            r->visit(
                [&](const SceneObject& o) {
                    if (!found && o.name() == name) found = const_cast<SceneObject*>(&o);
                },
                false);
            if (found) return found;
        }
    return nullptr;
}

SceneObject* Runtime::findByPath(const std::string& path) const {
    for (Scene* s : scenes())
        if (auto* o = s->find(path)) return o;
    return nullptr;
}

// ---- scenes -----------------------------------------------------------------------------

const std::string& Runtime::activeSceneName() const { return active_->name(); }

void Runtime::loadScene(const std::string& name) { pendingLoad_ = name; }

void Runtime::markPersistent(SceneObject& o) {
    SceneObject& root = o.root();
    if (root.scene_ == persistent_.get()) return;
    if (!root.scene_) {
        log().error("\"{}\" is not in a scene and cannot be kept", root.path());
        return;
    }
    auto owned = root.scene_->detachRoot(root);
    if (owned) persistent_->addRoot(std::move(owned));
}

bool Runtime::isPersistent(const SceneObject& o) const {
    const SceneObject* r = &o;
    while (r->parent_) r = r->parent_;
    return r->scene_ == persistent_.get();
}

std::optional<Json> Runtime::readSceneFile(const std::string& name) {
    if (!Resources::isSafeName(name) && !Resources::isSafePath(name)) {
        log().error("Scene name \"{}\" is not allowed", name);
        return std::nullopt;
    }
    auto file = assetsDir_ / "scenes" / (name + ".json");
    if (!std::filesystem::is_regular_file(file)) {
        log().error("Scene \"{}\" not found ({})", name, file.string());
        return std::nullopt;
    }
    std::string err;
    auto j = readJsonFile(file, err);
    if (!j) log().error("{}", err);
    return j;
}

bool Runtime::loadSceneNow(const std::string& name) {
    auto data = readSceneFile(name);
    if (!data) return false;
    unloadScenes();
    return buildScene(name, *data, (assetsDir_ / "scenes" / (name + ".json")).string());
}

bool Runtime::loadSceneFromJson(const std::string& name, const Json& data, const std::string& file) {
    unloadScenes();
    return buildScene(name, data, file);
}

std::shared_ptr<SceneLoadOperation> Runtime::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    auto data = readSceneFile(name);
    if (!data) {
        op->failed = true;
        op->isDone = true;
        return op;
    }
    op->progress = 0.9f;
    asyncLoads_.emplace_back(op, std::move(*data));
    return op;
}

void Runtime::unloadScenes() {
    for (auto& s : scenes_) {
        std::vector<Ref<SceneObject>> roots;
        for (auto& r : s->roots()) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (SceneObject* o = r.get()) destroyNow(*o);
    }
    processDestroys();
    scenes_.clear();
    active_ = nullptr;
    compact();
}

bool Runtime::buildScene(const std::string& name, const Json& data, const std::string& file) {
    scenes_.push_back(std::make_unique<Scene>(name, true));
    active_ = scenes_.back().get();
    LoadContext ctx(file, resources_.get());
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        ctx.error("a scene needs an \"objects\" array");
        return false;
    }
    for (auto it = data.begin(); it != data.end(); ++it)
        if (it.key() != "objects" && it.key() != "name") {
            ctx.setField(it.key());
            ctx.error("unknown key");
        }
    ObjectReader reader(ctx);
    std::vector<std::unique_ptr<SceneObject>> built;
    for (auto& oj : data["objects"])
        if (auto o = reader.read(oj)) built.push_back(std::move(o));
    std::vector<SceneObject*> roots;
    for (auto& o : built) roots.push_back(o.get());
    ctx.setRoots(roots);
    ctx.runDeferred();
    for (auto& o : built) active_->addRoot(std::move(o));
    // Created and enabled hooks of the whole scene run before any start.
    for (SceneObject* r : roots)
        if (r->activeInHierarchy()) Lifecycle::activated(*r);
    return ctx.errorCount() == 0;
}

}  // namespace engine
