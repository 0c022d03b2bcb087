#include "engine/physics/TriggerContacts.hpp"

#include <algorithm>

#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

namespace {
bool before(const TriggerContacts::Pair& x, const TriggerContacts::Pair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
}
bool same(const TriggerContacts::Pair& x, const TriggerContacts::Pair& y) {
    return x.first == y.first && x.second == y.second;
}
}  // namespace

void TriggerContacts::update(std::vector<Pair> now) {
    std::sort(now.begin(), now.end(), before);
    std::vector<Pair> ended;
    std::vector<bool> fresh(now.size(), true);
    size_t j = 0;
    for (auto& old : current_) {
        while (j < now.size() && before(now[j], old)) ++j;
        if (j < now.size() && same(now[j], old)) fresh[j] = false;
        else ended.push_back(old);
    }
    // Keep the new set before delivering: hooks may query physics.
    std::vector<Pair> snapshot = now;
    current_ = std::move(now);

    for (auto& p : ended) deliver(p, Report::Exit);
    for (size_t i = 0; i < snapshot.size(); ++i)
        if (fresh[i]) deliver(snapshot[i], Report::Enter);
    for (auto& p : snapshot) deliver(p, Report::Stay);
}

void TriggerContacts::deliver(const Pair& p, Report r) {
    // A collider that no longer exists can be neither told nor named.
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    deliverTo(*a, *b, r);
    a = p.a.get();
    b = p.b.get();
    if (a && b) deliverTo(*b, *a, r);
}

void TriggerContacts::deliverTo(Collider& self, Collider& other, Report r) {
    SceneObject& o = self.object();
    std::vector<Ref<Component>> targets;
    targets.reserve(o.components().size());
    for (auto& c : o.components()) targets.emplace_back(c.get());
    Ref<Collider> otherRef(other);
    for (auto& t : targets) {
        Component* c = t.get();
        Collider* arg = otherRef.get();
        if (!c || !arg) continue;
        switch (r) {
            case Report::Enter: Lifecycle::guarded(*c, "trigger enter", [&] { c->triggerEnter(*arg); }); break;
            case Report::Stay: Lifecycle::guarded(*c, "trigger stay", [&] { c->triggerStay(*arg); }); break;
            case Report::Exit: Lifecycle::guarded(*c, "trigger exit", [&] { c->triggerExit(*arg); }); break;
        }
    }
}

}  // namespace engine
