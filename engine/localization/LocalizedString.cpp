/*
 * Keeps table, entry, arguments and handlers in a State held by shared_ptr, so the localisation
 * service can watch it weakly and still reach it after the string object has been moved.
 * onChanged() registers the state and delivers the first text; notify() delivers later ones. Text
 * is resolved afresh each time, not cached.
 */
#include "engine/localization/LocalizedString.hpp"

#include <utility>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/localization/Localization.hpp"

namespace engine {

struct LocalizedString::State {
    std::string table;
    std::string entry;
    std::vector<Value> arguments;
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
    // The service this state was last registered with, only compared by address, so a second
    // handler does not register it again.
    const Localization* watchedBy = nullptr;
};

namespace {
Localization* service() {
    Runtime* rt = Runtime::current();
    return rt ? rt->service<Localization>() : nullptr;
}

// The const getters return references, so a string without a state needs a lasting object to refer
// to.
const LocalizedString::State& emptyState() {
    static const LocalizedString::State empty;
    return empty;
}

std::string resolveState(const LocalizedString::State& s) {
    if (s.table.empty() || s.entry.empty()) return {};
    Localization* loc = service();
    // Until the tables are read the key stands in: "UI"/"distance" reads "distance".
    if (!loc || !loc->initialized()) return s.entry;
    return loc->resolve(s.table, s.entry, s.arguments);
}
}  // namespace

LocalizedString::LocalizedString(std::string table, std::string entry, std::vector<Value> arguments)
    : state_(std::make_shared<State>()) {
    state_->table = std::move(table);
    state_->entry = std::move(entry);
    state_->arguments = std::move(arguments);
}

// Builds a separate state whose ids start at 1 again, so ids handed out by the source do not apply
// to the copy.
LocalizedString::LocalizedString(const LocalizedString& other)
    : LocalizedString(other.table(), other.entry(), other.arguments()) {}

LocalizedString& LocalizedString::operator=(const LocalizedString& other) {
    // The temporary selects the move assignment, which replaces this string's state and so drops
    // its own handlers too.
    if (this != &other) *this = LocalizedString(other);
    return *this;
}

LocalizedString::~LocalizedString() = default;

LocalizedString::State& LocalizedString::state() {
    if (!state_) state_ = std::make_shared<State>();
    return *state_;
}

const std::string& LocalizedString::table() const { return (state_ ? *state_ : emptyState()).table; }
const std::string& LocalizedString::entry() const { return (state_ ? *state_ : emptyState()).entry; }
const std::vector<Value>& LocalizedString::arguments() const { return (state_ ? *state_ : emptyState()).arguments; }
int LocalizedString::handlerCount() const { return state_ ? static_cast<int>(state_->handlers.size()) : 0; }

// Handlers stay attached but are not called; refresh() brings them the new entry's text.
void LocalizedString::setReference(std::string table, std::string entry) {
    state().table = std::move(table);
    state().entry = std::move(entry);
}

bool LocalizedString::isEmpty() const { return table().empty() || entry().empty(); }

void LocalizedString::setArguments(std::vector<Value> arguments) { state().arguments = std::move(arguments); }

int LocalizedString::onChanged(const Handler& handler) {
    State& s = state();
    const int id = s.nextId++;
    s.handlers.emplace_back(id, handler);
    // Registering does not wait for the tables, so a handler attached during start-up is already
    // on the service's list.
    if (Localization* loc = service(); loc && s.watchedBy != loc) {
        loc->watch(state_);
        s.watchedBy = loc;
    }
    // Calls just the new handler; those attached earlier are left alone.
    if (available() && handler) handler(resolveState(s));
    return id;
}

// Ids are not reused within a state, so removing the same id twice does nothing the second time.
void LocalizedString::removeHandler(int id) {
    if (!state_) return;
    std::erase_if(state_->handlers, [id](const auto& h) { return h.first == id; });
}

void LocalizedString::clearHandlers() {
    if (state_) state_->handlers.clear();
}

bool LocalizedString::available() {
    Localization* loc = service();
    return loc && loc->initialized();
}

std::string LocalizedString::resolve() const { return resolveState(state_ ? *state_ : emptyState()); }

void LocalizedString::refresh() {
    // A handler may replace this string; the state lives until the round is over.
    if (auto keep = state_) notify(*keep);
}

void LocalizedString::notify(State& s) {
    if (!available() || s.handlers.empty()) return;
    const std::string text = resolveState(s);
    // A handler may attach or remove handlers; this round calls the ones attached now.
    auto handlers = s.handlers;
    // Working on a copy means a handler removed by an earlier one in this round still gets its
    // call.
    for (auto& [id, h] : handlers)
        if (h) h(text);
}

void FieldCodec<LocalizedString>::load(LocalizedString& v, const Json& j, LoadContext& ctx) {
    v = LocalizedString();
    if (j.is_null()) return;
    if (!j.is_object()) {
        ctx.error("expected {\"table\": ..., \"entry\": ...} or null");
        return;
    }
    std::string table, entry;
    // A bad key does not end the loop: {"table": "UI", "entry": 5} reports the entry and still
    // keeps "UI", leaving a string for which isEmpty() is true.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if ((it.key() == "table" || it.key() == "entry") && it->is_string())
            (it.key() == "table" ? table : entry) = it->get<std::string>();
        else if (it.key() == "table" || it.key() == "entry") ctx.error("\"" + it.key() + "\" must be a string");
        else ctx.error("unknown key \"" + it.key() + "\" in a localised string");
    }
    v = LocalizedString(std::move(table), std::move(entry));
}

Json FieldCodec<LocalizedString>::save(const LocalizedString& v) {
    // Null needs both names empty; a half-filled reference is written out so that the given half
    // is kept. Arguments are not saved.
    if (v.table().empty() && v.entry().empty()) return nullptr;
    return Json{{"table", v.table()}, {"entry", v.entry()}};
}

}  // namespace engine
