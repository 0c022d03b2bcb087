#include "engine/physics/TriggerContacts.hpp"

#include <algorithm>

#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

namespace {
bool before(const TriggerContacts::Pair& x, const TriggerContacts::Pair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
}
bool same(const TriggerContacts::Pair& x, const TriggerContacts::Pair& y) {
    return x.first == y.first && x.second == y.second;
}
// A pair that does not name its objects is asked of the colliders themselves.
bool mayHear(const SceneObject* o) { return !o || o->hearsTriggers(); }
}  // namespace

void TriggerContacts::update(std::vector<Pair>& now) {
    // Sorted through plain keys, then moved into place once: cheaper than sorting the pairs.
    keys_.clear();
    for (size_t i = 0; i < now.size(); ++i) keys_.push_back({now[i].first, now[i].second, i});
    std::sort(keys_.begin(), keys_.end(),
              [](const Key& x, const Key& y) { return x.first != y.first ? x.first < y.first : x.second < y.second; });
    sorted_.clear();
    for (const Key& k : keys_) sorted_.push_back(now[k.index]);
    now.swap(sorted_);
    ended_.clear();
    fresh_.assign(now.size(), true);
    size_t j = 0;
    for (auto& old : current_) {
        while (j < now.size() && before(now[j], old)) ++j;
        if (j < now.size() && same(now[j], old)) fresh_[j] = false;
        else ended_.push_back(old);
    }
    // Keep the new set before delivering: hooks may query physics.
    current_.swap(now);

    for (auto& p : ended_) deliver(p, Report::Exit);
    for (size_t i = 0; i < current_.size(); ++i)
        if (fresh_[i]) deliver(current_[i], Report::Enter);
    for (auto& p : current_) deliver(p, Report::Stay);
}

void TriggerContacts::deliver(const Pair& p, Report r) {
    // Most pairs have no listener on either side: they are passed over without a call per side.
    if (!p.a || !p.b) return;
    if (!mayHear(p.objectA) && !mayHear(p.objectB)) return;
    deliverTo(p.a, p.objectA, p.b, r);
    deliverTo(p.b, p.objectB, p.a, r);
}

void TriggerContacts::deliverTo(const Ref<Collider>& self, const SceneObject* selfObject, const Ref<Collider>& other,
                                Report r) {
    // A collider that no longer exists can be neither told nor named.
    if (!self || !other) return;
    // While the collider lives so does its object; without a listener there, nothing to do.
    if (!mayHear(selfObject)) return;
    SceneObject& o = self->object();
    // A hook may add components; deliver to the ones there now. Components go only at the
    // end of a frame or with their whole object, so while both colliders live, so do they.
    // A class without trigger hooks would hear nothing: it is left out, and so is an
    // object without such a class.
    targets_.clear();
    for (const auto& c : o.components())
        if (c->type().hasTriggerHooks) targets_.push_back(c.get());
    const size_t count = targets_.size();
    for (size_t i = 0; i < count; ++i) {
        Collider* arg = other.get();
        if (!arg || !self.get()) return;
        Component* c = targets_[i];
        switch (r) {
            case Report::Enter:
                Lifecycle::guarded(*c, "trigger enter", [&] { c->triggerEnter(*arg); });
                break;
            case Report::Stay:
                Lifecycle::guarded(*c, "trigger stay", [&] { c->triggerStay(*arg); });
                break;
            case Report::Exit:
                Lifecycle::guarded(*c, "trigger exit", [&] { c->triggerExit(*arg); });
                break;
        }
    }
}

}  // namespace engine
