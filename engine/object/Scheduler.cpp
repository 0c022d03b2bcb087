/*
 * Keeps two lists for components: delayed calls by method name, and step routines that run until
 * they wait. Each frame, run fires the calls that are due, then resumes the routines whose waits
 * are over. A routine moves between resumeRoutine, which runs it to its next wait, and waitOver,
 * which tests that wait in later frames. Stopping or cancelling only sets a flag, so both are
 * possible from inside a running call or routine. The flagged entries leave their lists at the end
 * of a pass.
 */
#include "engine/object/Scheduler.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/base/Time.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"

namespace engine {

namespace {
// Float frame times add up a hair short of round numbers; waits allow for that.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Held by unique_ptr, so a reference to an entry outlives growth of the list. An emptied entry is
// reused under a new id, which keeps old handles from matching it.
struct Scheduler::RoutineEntry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    std::string name;
    Routine routine;
    RoutineWait wait;
    // Game time or real time, depending on the kind of wait.
    double until = 0;
    long armedFrame = 0;
    bool done = false;
    bool running = false;  // being resumed: the entry stays in the list until it returns
};

// Held by value, so adding a call can move the others: keep no pointer to an entry across a
// component's method.
struct Scheduler::InvokeEntry {
    Ref<Component> target;
    std::string name;
    double due = 0;
    double period = -1;
    std::uint64_t seq = 0;
    bool cancelled = false;
};

Scheduler::Scheduler(const Time& time) : time_(time) {}

// Defined here because the entry types are incomplete in the header.
Scheduler::~Scheduler() = default;

void Scheduler::run() {
    // A routine started by one of these calls is already in the list for runRoutines, but its wait
    // was armed this frame and so holds until the next.
    runInvokes();
    runRoutines();
}

void Scheduler::compact() { sweepRoutines(); }

void Scheduler::sweepRoutines() {
    // Finished entries leave the list first, keeping the order of the rest; their routines
    // end after, since ending one may start another. Emptied entries are kept for new routines.
    size_t kept = 0;
    for (auto& e : routines_) {
        if (e->done && !e->running) finished_.push_back(std::move(e));
        else routines_[kept++] = std::move(e);
    }
    routines_.resize(kept);
    for (size_t i = 0; i < finished_.size(); ++i) {
        RoutineEntry& e = *finished_[i];
        e.routine = Routine();
        e.wait = RoutineWait();
        e.owner.reset();
        // Handed over only once emptied, so a routine started while this one ends cannot be given
        // this entry.
        spareRoutines_.push_back(std::move(finished_[i]));
    }
    finished_.clear();
}

void Scheduler::clear() {
    routines_.clear();
    finished_.clear();
    spareRoutines_.clear();
    invokes_.clear();
}

// ---- delayed calls ----------------------------------------------------------------------

void Scheduler::invoke(Component& c, const std::string& name, float delay, float period) {
    if (!c.type().method(name)) {
        log().error("Delayed call \"{}\" not found on {} of \"{}\"", name, c.typeName(), c.object().path());
        return;
    }
    InvokeEntry e;
    e.target = &c;
    e.name = name;
    // A negative delay counts as none. A call queued without delay by another delayed call fires
    // in the same pass.
    e.due = time_.time + std::max(0.0f, delay);
    // The floor of 0.001 makes due advance on every firing: a period of 0 fires about 20 times in
    // a frame of 0.02 seconds instead of holding the loop.
    e.period = period < 0 ? -1.0 : std::max(0.001, static_cast<double>(period));
    e.seq = nextInvokeSeq_++;
    invokes_.push_back(std::move(e));
}

void Scheduler::cancelInvoke(Component& c, const std::string& name) {
    for (auto& e : invokes_)
        if (e.target == &c && e.name == name) e.cancelled = true;
}

void Scheduler::cancelInvokes(Component& c) {
    for (auto& e : invokes_)
        if (e.target == &c) e.cancelled = true;
}

// A one-time call is flagged before its method runs, so from inside that method this is false
// unless it was queued again.
bool Scheduler::isInvoking(const Component& c, const std::string& name) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.target.get() == &c && e.name == name) return true;
    return false;
}

// Searches the whole list again after each call, since a call may add or cancel others. With due
// 1.0, period 0.5 and time 2.1 it fires for 1.0, 1.5 and 2.0 and leaves due at 2.5. If the guard
// runs out, the rest stay due for the next run.
void Scheduler::runInvokes() {
    // Fire everything due, earliest first; a repeating call catches up on missed periods.
    for (int guard = 0; guard < 100000; ++guard) {
        InvokeEntry* next = nullptr;
        for (auto& e : invokes_) {
            if (e.cancelled || e.due > time_.time + kTimeEpsilon) continue;
            if (!next || e.due < next->due || (e.due == next->due && e.seq < next->seq)) next = &e;
        }
        if (!next) break;
        Component* c = next->target.get();
        // Copied, and the entry brought up to date, before the call: the call may move the entry,
        // and a cancel made inside it must stick.
        std::string name = next->name;
        if (next->period > 0) next->due += next->period;
        else next->cancelled = true;
        if (!c || c->destroying()) {
            next->cancelled = true;
            continue;
        }
        c->call(name);  // may add entries: `next` is not used after this
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || e.target.missing(); });
}

// ---- routines ---------------------------------------------------------------------------

RoutineHandle Scheduler::startRoutine(Component& owner, Routine r, const std::string& name) {
    if (!r.valid()) return {};
    if (!owner.object().activeInHierarchy() || owner.destroying()) {
        log().warning("Routine {} not started: \"{}\" is inactive", name.empty() ? "" : "\"" + name + "\"",
                      owner.object().path());
        return {};
    }
    std::unique_ptr<RoutineEntry> e;
    if (spareRoutines_.empty()) {
        e = std::make_unique<RoutineEntry>();
    } else {
        e = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
    }
    e->id = nextRoutineId_++;
    e->owner = &owner;
    e->name = name;
    e->routine = std::move(r);
    e->until = 0;
    e->armedFrame = 0;
    e->done = false;
    e->running = false;
    // Taken before the first resume, which may start more routines and grow the list.
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    resumeRoutine(ref);
    return RoutineHandle{ref.id};
}

void Scheduler::resumeRoutine(RoutineEntry& e) {
    Component* owner = e.owner.get();
    if (!owner) {
        e.done = true;
        return;
    }
    // The entry (and so the frame) stays while the routine runs, even if it is stopped
    // meanwhile: sweeps leave running entries in place. Entries never move in memory.
    e.running = true;
    // Cleared only when resume returns normally, so a routine that throws ends instead of being
    // resumed again.
    bool threw = true;
    Lifecycle::guarded(*owner, "routine", [&] {
        e.routine.resume();
        threw = false;
    });
    e.running = false;
    if (threw || e.routine.done()) e.done = true;
    else if (!e.done) armWait(e);
}

void Scheduler::armWait(RoutineEntry& e) {
    e.wait = std::move(e.routine.wait());
    e.armedFrame = time_.frameCount;
    switch (e.wait.kind) {
        case RoutineWait::Kind::GameSeconds:
            e.until = time_.time + e.wait.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            e.until = time_.realtimeSinceStartup + e.wait.seconds;
            break;
        // The child becomes a routine of its own on the same owner, runs to its first wait now,
        // and the parent waits on its handle. If it cannot start, the default handle lets the
        // parent go on next frame. Stopping the parent by handle leaves the child running.
        case RoutineWait::Kind::Child: {
            auto child = std::move(e.wait.child);
            e.wait.kind = RoutineWait::Kind::Handle;
            Component* owner = e.owner.get();
            e.wait.handle = owner && child ? startRoutine(*owner, std::move(*child)) : RoutineHandle{};
            break;
        }
        default:
            break;
    }
}

bool Scheduler::waitOver(const RoutineEntry& e) const {
    // No wait ends in the frame it was armed, so even a wait of 0 seconds takes until the next
    // frame.
    if (time_.frameCount <= e.armedFrame) return false;
    switch (e.wait.kind) {
        case RoutineWait::Kind::Resume:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            // With until at 1.0, a clock at 0.9999995 is enough.
            return time_.time + kTimeEpsilon >= e.until;
        case RoutineWait::Kind::RealSeconds:
            return time_.realtimeSinceStartup + kTimeEpsilon >= e.until;
        case RoutineWait::Kind::Until:
            return !e.wait.predicate || e.wait.predicate();
        case RoutineWait::Kind::Handle:
        case RoutineWait::Kind::Child:
            return !isRunning(e.wait.handle);
    }
    return true;
}

void Scheduler::runRoutines() {
    // Fixed up front: routines started in this loop are appended and wait for the next frame.
    // Indexes stay valid while the list grows, but it must not shrink, so the sweep comes last. A
    // child stands after its parent, so the parent notices its end one frame later.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->done) continue;
        Component* owner = e->owner.get();
        if (!owner || owner->destroying() || !owner->object().activeInHierarchy()) {
            // An inactive owner ends the routine; it does not resume on reactivation.
            e->done = true;
            continue;
        }
        // Caught here rather than through a std::function: this runs for every routine every frame.
        bool over = false;
        try {
            over = waitOver(*e);
        } catch (const std::exception& ex) {
            // The wait counts as not over, so it is tested again next frame.
            Lifecycle::reportFailure(owner->object(), "routine wait", ex);
        }
        if (over) resumeRoutine(*e);
    }
    sweepRoutines();
}

// A routine that stops itself still runs on to its next wait or its end.
void Scheduler::stopRoutine(RoutineHandle h) {
    if (!h) return;
    for (auto& e : routines_)
        if (e->id == h.id) e->done = true;
}

void Scheduler::stopRoutine(Component& owner, const std::string& name) {
    for (auto& e : routines_)
        if (e->owner == &owner && e->name == name) e->done = true;
}

void Scheduler::stopRoutinesOf(Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner) e->done = true;
}

bool Scheduler::isRunning(RoutineHandle h) const {
    if (!h) return false;
    for (auto& e : routines_)
        if (e->id == h.id) return !e->done;
    // Already swept, which counts as finished for those waiting on it.
    return false;
}

}  // namespace engine
