/*
 * Gives the tests two components to put on objects: one writes its hook calls to a journal shared
 * by the whole process, the other offers methods to call by name and counts the calls. Both
 * describe themselves through reflect(), which lists the fields scene data can set and the methods
 * a name can reach. The journal is not emptied here, so a test that counts entries clears it
 * first.
 */
#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace probes {

// Every hook call, as "<label>:<hook>", in order.
inline std::vector<std::string>& journal() {
    // One list for the whole program, although several source files include this header: a static
    // in an inline function is shared.
    static std::vector<std::string> j;
    return j;
}
inline int countOf(const std::string& entry) {
    int n = 0;
    for (auto& e : journal()) n += e == entry;
    return n;
}
inline int indexOf(const std::string& entry) {
    for (size_t i = 0; i < journal().size(); ++i)
        if (journal()[i] == entry) return static_cast<int>(i);
    // In a comparison a missing entry therefore comes before every real position.
    return -1;
}

class HookProbe : public engine::Behaviour {
public:
    std::string label = "probe";
    bool destroySelfOnCreate = false;
    int frames = 0;

    static void reflect(engine::TypeBuilder<HookProbe>& t) {
        t.field("label", &HookProbe::label);
        t.field("destroySelfOnCreate", &HookProbe::destroySelfOnCreate);
    }
    void note(const char* hook) { journal().push_back(label + ":" + hook); }
    void created() override {
        note("created");
        // Asked for after the note, so the journal shows created even for an object that removes
        // itself.
        if (destroySelfOnCreate) runtime().destroy(object());
    }
    void onEnabled() override { note("enabled"); }
    void start() override { note("start"); }
    void frame() override {
        ++frames;
        note("frame");
    }
    void lateFrame() override { note("late"); }
    void onDisabled() override { note("disabled"); }
    void destroyed() override { note("destroyed"); }
};

// Methods callable by name, for messages, delayed calls and bindings.
class Receiver : public engine::Behaviour {
public:
    // -1 marks a value no call has set yet, apart from a real 0.
    int intArg = -1;
    float floatArg = -1;
    int calls = 0;
    int ticks = 0;
    std::vector<double> tickTimes;
    engine::Ref<engine::SceneObject> other;
    engine::Ref<Receiver> peer;
    std::vector<engine::Ref<engine::SceneObject>> list;

    static void reflect(engine::TypeBuilder<Receiver>& t) {
        t.field("intArg", &Receiver::intArg);
        t.field("other", &Receiver::other);
        t.field("peer", &Receiver::peer);
        t.field("list", &Receiver::list);
        t.method("TakeInt", &Receiver::TakeInt);
        t.method("TakeFloat", &Receiver::TakeFloat);
        t.method("NoArg", &Receiver::NoArg);
        t.method("Tick", &Receiver::Tick);
        t.method("Wait", &Receiver::Wait);
    }
    void TakeInt(int v) { intArg = v, ++calls; }
    void TakeFloat(float v) { floatArg = v, ++calls; }
    void NoArg() { ++calls; }
    void Tick() {
        ++ticks;
        tickTimes.push_back(runtime().time().time);
    }
    // seconds is taken by value, so the coroutine keeps its own copy across the wait. calls goes
    // up once before it and once after.
    engine::Routine Wait(float seconds) {
        ++calls;
        co_await engine::waitSeconds(seconds);
        ++calls;
    }
};

}  // namespace probes
