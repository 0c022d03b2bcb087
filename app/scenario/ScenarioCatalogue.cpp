/*
 * Builds one lookup table from the name lists of the groups and uses it to check, run and evaluate
 * scenario JSON. The static checks need only that table, so a scenario can be validated with no
 * catalogue instance. An instance adds one live object per group, all sharing its context, and an
 * entry's index picks the object that answers. Call checkStep before run, which takes the step's
 * form for granted; evaluate checks its read itself.
 */
#include "app/scenario/ScenarioCatalogue.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <map>
#include <stdexcept>

#include "app/scenario/ScenarioActions.hpp"
#include "app/scenario/ScenarioAdsAndPurchases.hpp"
#include "app/scenario/ScenarioDevice.hpp"
#include "app/scenario/ScenarioInput.hpp"
#include "app/scenario/ScenarioMediaReads.hpp"
#include "app/scenario/ScenarioPlacement.hpp"
#include "app/scenario/ScenarioRewardServices.hpp"
#include "app/scenario/ScenarioStateReads.hpp"
#include "app/scenario/ScenarioTimeVerbs.hpp"
#include "engine/base/Json.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

// Two plain function pointers per group: names is usable before any group exists, make builds the
// instance once there is a context.
struct GroupKind {
    const ScenarioNames& (*names)();
    std::unique_ptr<ScenarioGroup> (*make)(ScenarioContext&);
};

// Group needs a static names() and a constructor taking ScenarioContext&. The lambda captures
// nothing, which is what lets it convert to the plain function pointer in make.
template <class Group>
GroupKind kindOf() {
    return {&Group::names,
            [](ScenarioContext& c) -> std::unique_ptr<ScenarioGroup> { return std::make_unique<Group>(c); }};
}

// Every group of the runner, once; a group's place here is its place in the catalogue.
const GroupKind kGroups[] = {
    kindOf<ScenarioTimeVerbs>(),      kindOf<ScenarioActions>(),    kindOf<ScenarioPlacement>(),
    kindOf<ScenarioInput>(),          kindOf<ScenarioDevice>(),     kindOf<ScenarioAdsAndPurchases>(),
    kindOf<ScenarioRewardServices>(), kindOf<ScenarioStateReads>(), kindOf<ScenarioMediaReads>(),
};

struct Entry {
    // Index into kGroups and equally into groups_, so the two must keep the same order.
    std::size_t group;
    // Kept as a bare pointer for the life of the table, so names() must return an object that
    // lasts as long, such as a function-local static.
    const ScenarioNames* names;
};

// Verbs and reads are separate name spaces: the same word may be one of each, but not two of
// either.
struct Table {
    std::map<std::string, Entry> verbs;
    std::map<std::string, Entry> reads;
};

void add(std::map<std::string, Entry>& to, const std::string& name, Entry e, const char* what) {
    // emplace leaves an existing entry alone and reports false, so a second declaration of a name
    // is caught here rather than silently ignored.
    if (!to.emplace(name, e).second)
        throw std::logic_error(fmt::format("the scenario {} \"{}\" is declared by two groups", what, name));
}

const Table& table() {
    // Built on the first call and shared afterwards. If add throws, the static stays uninitialised
    // and the next call tries again.
    static const Table t = [] {
        Table built;
        for (std::size_t i = 0; i < std::size(kGroups); ++i) {
            const ScenarioNames& n = kGroups[i].names();
            for (const auto& v : n.verbs) add(built.verbs, v.name, {i, &n}, "verb");
            for (const auto& r : n.reads) add(built.reads, r, {i, &n}, "read");
        }
        return built;
    }();
    return t;
}

const ScenarioNames::Verb& verbEntry(const ScenarioNames& names, const std::string& verb) {
    for (const auto& v : names.verbs)
        if (v.name == verb) return v;
    throw std::logic_error("a verb looked up in the group that declared it is missing there");
}

}  // namespace

// The context takes *this while groups_ is still empty, so a group's constructor may keep the
// catalogue reference but must not evaluate reads through it. Groups hold a reference to context_,
// which is declared before groups_ and so outlives them.
ScenarioCatalogue::ScenarioCatalogue(engine::Runtime& runtime, FrameDriver& frames, const PathResolver& paths,
                                     OutputLines& out, ScenarioAnalyticsSource analytics)
    : context_{runtime, frames, paths, out, std::move(analytics), *this} {
    for (const GroupKind& k : kGroups) groups_.push_back(k.make(context_));
}

ScenarioCatalogue::~ScenarioCatalogue() = default;

std::string ScenarioCatalogue::verbOf(const Json& step) {
    if (!step.is_object()) return "";
    std::string verb;
    for (auto it = step.begin(); it != step.end(); ++it) {
        if (!table().verbs.count(it.key())) continue;
        // Two verbs are as ambiguous as none: {"press": "A", "tap": "B"} gives "".
        if (!verb.empty()) return "";
        verb = it.key();
    }
    return verb;
}

std::optional<std::string> ScenarioCatalogue::checkStep(const Json& step) {
    if (!step.is_object()) return "a step is an object with one verb, such as {\"run\": 1}";
    int verbs = 0;
    // Counted separately because verbOf answers "" both for no verb and for several, and the two
    // deserve different messages.
    for (auto it = step.begin(); it != step.end(); ++it) verbs += table().verbs.count(it.key()) > 0;
    if (verbs > 1) return "a step has one verb; this one has " + std::to_string(verbs);
    const std::string verb = verbOf(step);
    // An empty step has no first key to quote, and begin() must not be dereferenced on it.
    if (verb.empty()) return "unknown verb \"" + (step.empty() ? std::string() : step.begin().key()) + "\"";
    const Entry& e = table().verbs.at(verb);
    // With {"tap": "A", "held": true}, tap declares no companions, so "held" is reported as an
    // unknown key beside it.
    const auto& companions = verbEntry(*e.names, verb).companions;
    for (auto it = step.begin(); it != step.end(); ++it) {
        if (it.key() == verb) continue;
        bool allowed = false;
        for (const auto& c : companions) allowed |= c == it.key();
        if (!allowed) return fmt::format("unknown key \"{}\" beside \"{}\"", it.key(), verb);
    }
    // The group's own check comes last, so it can count on a single verb and no stray keys.
    return e.names->checkVerb(verb, step);
}

std::optional<std::string> ScenarioCatalogue::checkRead(const Json& read) {
    if (!read.is_object() || read.size() != 1) return "a read is an object with one key, such as {\"scene\": true}";
    const std::string kind = read.begin().key();
    auto it = table().reads.find(kind);
    if (it == table().reads.end()) return "unknown read \"" + kind + "\"";
    return it->second.names->checkRead(kind, read.begin().value());
}

std::vector<std::string> ScenarioCatalogue::verbNames() {
    std::vector<std::string> out;
    // The map is sorted, so the names come out in string order, not in the order of the groups.
    for (const auto& [name, e] : table().verbs) out.push_back(name);
    return out;
}

std::vector<std::string> ScenarioCatalogue::readNames() {
    std::vector<std::string> out;
    for (const auto& [name, e] : table().reads) out.push_back(name);
    return out;
}

std::optional<std::string> ScenarioCatalogue::run(const Json& step) {
    const std::string verb = verbOf(step);
    // at() throws std::out_of_range when verbOf found no single verb, which is why the step must
    // have passed checkStep.
    return groups_[table().verbs.at(verb).group]->run(verb, step);
}

Json ScenarioCatalogue::evaluate(const Json& read, bool peek) {
    // A malformed read ends here as null, so the lookup below finds its kind and the group sees an
    // argument that passed its check.
    if (checkRead(read)) return nullptr;
    const std::string kind = read.begin().key();
    return groups_[table().reads.at(kind).group]->read(kind, read.begin().value(), peek);
}

}  // namespace quorvath_app
