#pragma once
// A reference to one entry of a string table, with arguments for its "{0}" placeholders and
// change handlers that receive the resolved text: at once when the text is available (the
// localisation service has finished starting up) and again on every language change and
// refresh(). Copying gives a new string for the same entry and arguments, without handlers.
// In data: {"table": "UI", "entry": "distance"} or null.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.hpp"
#include "engine/reflect/FieldCodec.hpp"

namespace engine {

class LocalizedString {
public:
    struct State;  // shared with the localisation service's list of strings to notify
    using Handler = std::function<void(const std::string&)>;

    LocalizedString() = default;
    LocalizedString(std::string table, std::string entry, std::vector<Value> arguments = {});
    LocalizedString(const LocalizedString& other);
    LocalizedString& operator=(const LocalizedString& other);
    LocalizedString(LocalizedString&& other) noexcept = default;
    LocalizedString& operator=(LocalizedString&& other) noexcept = default;
    ~LocalizedString();

    const std::string& table() const;
    const std::string& entry() const;
    void setReference(std::string table, std::string entry);
    // Refers to no entry.
    bool isEmpty() const;

    const std::vector<Value>& arguments() const;
    // Takes effect at the next resolve or refresh.
    void setArguments(std::vector<Value> arguments);

    // Attaches a handler and, when the text is available, calls it at once. The id removes it.
    int onChanged(const Handler& handler);
    void removeHandler(int id);
    void clearHandlers();
    int handlerCount() const;

    // The text has tables to come from.
    static bool available();
    // The text in the selected language with the arguments in place; the entry's key while
    // the tables are not available or lack the entry; empty for an empty reference.
    std::string resolve() const;
    // Resolves again and calls every handler (when available).
    void refresh();

    // The localisation service's language change reaches each watched string through this.
    static void notify(State& state);

private:
    State& state();
    std::shared_ptr<State> state_;
};

// Loaded from {"table": ..., "entry": ...} or null.
template <>
struct FieldCodec<LocalizedString> {
    static void load(LocalizedString& v, const Json& j, LoadContext& ctx);
    static Json save(const LocalizedString& v);
    static void copy(const LocalizedString& from, LocalizedString& to, const CloneMap&) { to = from; }
};

}  // namespace engine
