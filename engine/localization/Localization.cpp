#include "engine/localization/Localization.hpp"

#include <fmt/args.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>

#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/LogSafe.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resources.hpp"

namespace engine {

namespace {
constexpr const char* kFallbackCode = "en";
// Handlers that keep switching the language stop here instead of looping for ever.
constexpr int kMaxRefreshRounds = 8;

// "Chinese (Simplified)", "ChineseSimplified" and "chinese_simplified" compare equal.
std::string squeeze(const std::string& s) {
    std::string out;
    for (unsigned char c : s)
        if (std::isalnum(c)) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

// Widths and precisions in a text have at most this many digits, and none comes from an
// argument: "{0:>1000000000}" in a string table would build a gigabyte for one label.
constexpr int kMaxSpecDigits = 3;

// Bytes in the code point that opens with `c`, counted as the formatter counts them.
size_t codePointLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    return c >= 0xC0 ? 2 : 1;
}

bool isAlign(char c) { return c == '<' || c == '>' || c == '^'; }

bool boundedSpecs(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const size_t colon = text.find_first_of(":}", i + 1);
        if (colon == std::string::npos || text[colon] == '}') continue;
        // A fill character before an alignment may be any code point but '{', '}' included.
        size_t start = colon + 1;
        if (start < text.size()) {
            const size_t fillEnd = start + codePointLength(static_cast<unsigned char>(text[start]));
            if (fillEnd < text.size() && isAlign(text[fillEnd])) start = fillEnd + 1;
        }
        const size_t end = std::min(text.find('}', start), text.size());
        const std::string spec = text.substr(start, end - start);
        if (spec.find('{') != std::string::npos) return false;
        int digits = 0;
        for (unsigned char c : spec)
            if (!std::isdigit(c)) digits = 0;
            else if (++digits > kMaxSpecDigits) return false;
        i = end;
    }
    return true;
}

// One formatted entry holds at most this many bytes: thousands of padded fields in a small
// string table would otherwise build megabytes for one label and lay every byte out.
constexpr size_t kMaxFormattedBytes = 4096;

struct TooLong {};

// Appends to a string and stops the formatting, by throwing, once it is full.
struct CappedAppender {
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = void;

    std::string* out;
    CappedAppender& operator=(char c) {
        if (out->size() >= kMaxFormattedBytes) throw TooLong{};
        out->push_back(c);
        return *this;
    }
    CappedAppender& operator*() { return *this; }
    CappedAppender& operator++() { return *this; }
    CappedAppender operator++(int) { return *this; }
};

// `text` without a code point cut in half at its end.
std::string cutAtCodePoint(std::string text) {
    size_t end = text.size();
    size_t start = end;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start > 0 && static_cast<unsigned char>(text[start - 1]) >= 0xC0) {
        --start;
        if (end - start < codePointLength(static_cast<unsigned char>(text[start]))) text.resize(start);
    }
    return text;
}

struct ValueArg {
    fmt::dynamic_format_arg_store<fmt::format_context>& store;
    void operator()(std::monostate) const { store.push_back(std::string()); }
    void operator()(bool b) const { store.push_back(b); }
    void operator()(int i) const { store.push_back(i); }
    void operator()(float f) const { store.push_back(f); }
    void operator()(const std::string& s) const { store.push_back(s); }
};
}  // namespace

Localization::Localization(std::filesystem::path folder) : folder_(std::move(folder)), locales_(Locale::defaults()) {}

bool Localization::setSelectedLocale(int index) {
    if (index < 0 || index >= static_cast<int>(locales_.size())) {
        log().error("Locale index {} does not exist (0 to {}); kept {} ({})", index, locales_.size() - 1, selected_,
                    selectedLocale().code);
        return false;
    }
    selected_ = index;
    refreshAll();
    return true;
}

int Localization::localeIndexOfCode(const std::string& code) const {
    for (size_t i = 0; i < locales_.size(); ++i)
        if (locales_[i].code == code) return static_cast<int>(i);
    return -1;
}

int Localization::localeForSystemLanguage(const std::string& language) const {
    const std::string key = squeeze(language);
    for (size_t i = 0; i < locales_.size(); ++i)
        if (squeeze(locales_[i].name) == key) return static_cast<int>(i);
    return 0;
}

void Localization::initialize() {
    if (initialized_) return;
    std::error_code ec;
    if (!folder_.empty() && std::filesystem::is_directory(folder_, ec)) loadFolder(folder_);
    initialized_ = true;
    refreshAll();
}

void Localization::endFrame(const Time& /*time*/) { initialize(); }

void Localization::addTable(const StringTable& table) {
    auto& entries = tables_[{table.table, table.locale}];
    for (auto& [k, v] : table.entries) entries[k] = v;
    if (initialized_) refreshAll();
}

bool Localization::addTableJson(const Json& data, const std::string& name) {
    LoadContext ctx(name, nullptr);
    auto table = Resources::read<StringTable>(data, ctx);
    if (!table || ctx.errorCount() > 0) return false;
    addTable(*table);
    return true;
}

int Localization::loadFolder(const std::filesystem::path& folder) {
    // Links to folders are not followed: a link back up the tree is no endless walk.
    const std::vector<std::filesystem::path> files = listDataFiles(folder, ".json", true);
    int loaded = 0;
    for (auto& f : files) {
        std::string err;
        auto j = readJsonFile(f, err);
        if (!j) {
            log().error("{}", err);
            continue;
        }
        if (!j->is_object() || !j->contains("kind") || (*j)["kind"] != StringTable::kKind) {
            log().error("{}: kind: expected \"{}\"", f.string(), StringTable::kKind);
            continue;
        }
        if (addTableJson(*j, f.string())) ++loaded;
    }
    return loaded;
}

const std::string* Localization::lookup(const std::string& table, const std::string& code,
                                        const std::string& entry) const {
    auto t = tables_.find({table, code});
    if (t == tables_.end()) return nullptr;
    auto e = t->second.find(entry);
    return e == t->second.end() ? nullptr : &e->second;
}

bool Localization::hasEntry(const std::string& table, const std::string& entry) const {
    return lookup(table, selectedLocale().code, entry) != nullptr;
}

std::string Localization::resolve(const std::string& table, const std::string& entry,
                                  const std::vector<Value>& arguments) {
    const std::string& code = selectedLocale().code;
    const std::string where = table + "/" + entry;
    const std::string* text = lookup(table, code, entry);
    if (!text && code != kFallbackCode) {
        text = lookup(table, kFallbackCode, entry);
        if (text) warnOnce(code + ":" + where, fmt::format("No {} text for \"{}\"; showing English", code, where));
    }
    if (!text) {
        warnOnce(code + ":" + where, fmt::format("Missing localised entry \"{}\" in table \"{}\"", entry, table));
        return entry;
    }
    return format(*text, arguments, where);
}

std::string Localization::format(const std::string& text, const std::vector<Value>& arguments,
                                 const std::string& where) {
    if (!boundedSpecs(text)) {
        warnOnce("format:" + where + ":" + text,
                 fmt::format("Localised text of \"{}\" asks for a width or precision beyond {} digits, or one "
                             "taken from an argument; shown unformatted",
                             where, kMaxSpecDigits));
        return cutAtCodePoint(text.substr(0, kMaxFormattedBytes));
    }
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (auto& a : arguments) std::visit(ValueArg{store}, a);
    std::string out;
    try {
        fmt::vformat_to(CappedAppender{&out}, text, store);
        return out;
    } catch (const TooLong&) {
        warnOnce("length:" + where + ":" + text,
                 fmt::format("Localised text of \"{}\" grows beyond {} bytes once formatted; shown cut there", where,
                             kMaxFormattedBytes));
        return cutAtCodePoint(std::move(out));
    } catch (const fmt::format_error& e) {
        warnOnce("format:" + where + ":" + text,
                 fmt::format("Localised text of \"{}\" does not fit its {} argument(s): {}", where, arguments.size(),
                             e.what()));
        return cutAtCodePoint(text.substr(0, kMaxFormattedBytes));
    }
}

void Localization::warnOnce(const std::string& key, const std::string& message) {
    // Entry names and texts come from data files: logged in their safe form.
    if (warned_.insert(key).second) log().warning("{}", logSafe(message));
}

void Localization::watch(std::weak_ptr<LocalizedString::State> state) {
    // Strings come and go with their components; drop the dead ones now and then so the list
    // stays about as long as the number of live strings.
    if (watched_.size() >= 2 * prunedSize_ + 64) {
        std::erase_if(watched_, [](const auto& w) { return w.expired(); });
        prunedSize_ = watched_.size();
    }
    watched_.push_back(std::move(state));
}

void Localization::refreshAll() {
    if (!initialized_) return;
    // A handler that changes the language again gets one more round, not a nested one.
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    int rounds = 0;
    do {
        refreshAgain_ = false;
        std::erase_if(watched_, [](const auto& w) { return w.expired(); });
        auto list = watched_;
        for (auto& w : list)
            if (auto s = w.lock()) LocalizedString::notify(*s);
    } while (refreshAgain_ && ++rounds < kMaxRefreshRounds);
    refreshing_ = false;
}

}  // namespace engine
