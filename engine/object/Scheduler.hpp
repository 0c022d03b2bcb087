#pragma once
// Step routines and delayed calls by name, resumed and fired in step 6 of the frame.
// Both belong to a component's object: they lapse when it is destroyed or deactivated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Routine.hpp"

namespace engine {

class Component;
struct Time;

class Scheduler {
public:
    // Reads the runtime's clock; the clock outlives the scheduler.
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine to its first wait at once. A default handle when the owner is inactive.
    RoutineHandle startRoutine(Component& owner, Routine r, const std::string& name = "");
    void stopRoutine(RoutineHandle h);
    void stopRoutine(Component& owner, const std::string& name);
    void stopRoutinesOf(Component& owner);
    bool isRunning(RoutineHandle h) const;

    // `period` < 0: once.
    void invoke(Component& c, const std::string& name, float delay, float period = -1);
    void cancelInvoke(Component& c, const std::string& name);
    void cancelInvokes(Component& c);
    bool isInvoking(const Component& c, const std::string& name) const;

    // Step 6: due delayed calls, then routines whose waits are over.
    void run();
    // Forgets finished routines (end of frame, after scene unloads).
    void compact();
    // Drops everything without running it (teardown).
    void clear();

private:
    struct RoutineEntry;
    struct InvokeEntry;

    void runInvokes();
    void runRoutines();
    // Takes finished routines out of the list and ends them.
    void sweepRoutines();
    void resumeRoutine(RoutineEntry& e);
    void armWait(RoutineEntry& e);
    bool waitOver(const RoutineEntry& e) const;

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<RoutineEntry>> finished_;       // being ended by a sweep
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;  // emptied, for new routines
    std::uint64_t nextRoutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
    std::uint64_t nextInvokeSeq_ = 1;
};

}  // namespace engine
