#pragma once
// What live objects need from the runtime that runs them: a place in the frame loop and a
// scheduler for their routines and delayed calls. The runtime is the one implementation.
namespace engine {

class Component;
class Scheduler;

class ObjectHost {
public:
    // The host of this process; nullptr when none exists.
    static ObjectHost* current();

    // A component that got its created hook joins the frame loop.
    virtual void track(Component& c) = 0;
    virtual Scheduler& scheduler() = 0;

protected:
    // The newest host becomes current; it stops being current when destroyed.
    ObjectHost();
    virtual ~ObjectHost();
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;

private:
    static ObjectHost* current_;
};

}  // namespace engine
