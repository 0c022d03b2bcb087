#include "engine/localization/StringTable.hpp"

#include <algorithm>

#include "engine/localization/Locale.hpp"
#include "engine/reflect/Resources.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Resources::registerKind(StringTable::kKind,
                            [](Resources& r, const std::string& p) { return r.load<StringTable>(p) != nullptr; });
    return true;
}();

bool knownCode(const std::string& code) {
    auto& all = Locale::defaults();
    return std::any_of(all.begin(), all.end(), [&](const Locale& l) { return l.code == code; });
}
}  // namespace

const std::string* StringTable::find(const std::string& entry) const {
    auto it = entries.find(entry);
    return it == entries.end() ? nullptr : &it->second;
}

std::shared_ptr<StringTable> StringTable::fromJson(const Json& data, LoadContext& ctx) {
    auto t = std::make_shared<StringTable>();
    if (!data.is_object()) {
        ctx.error("a string table is an object");
        return nullptr;
    }
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        ctx.setField(key);
        if (key == "kind") continue;
        if (key == "table") {
            if (v.is_string() && !v.get<std::string>().empty()) t->table = v.get<std::string>();
            else ctx.error("expected the table's name");
        } else if (key == "locale") {
            if (v.is_string() && knownCode(v.get<std::string>())) t->locale = v.get<std::string>();
            else ctx.error("expected a locale code (en, ar, zh-Hans, fr, pt, ru, es)");
        } else if (key == "entries") {
            if (!v.is_object()) {
                ctx.error("expected an object of entry: text");
                continue;
            }
            for (auto e = v.begin(); e != v.end(); ++e) {
                ctx.setField("entries." + e.key());
                if (e->is_string()) t->entries[e.key()] = e->get<std::string>();
                else ctx.error("expected a text");
            }
        } else {
            ctx.error("unknown field");
        }
    }
    ctx.setField("");
    if (t->table.empty() && !data.contains("table")) ctx.error("a string table needs a \"table\"");
    if (t->locale.empty() && !data.contains("locale")) ctx.error("a string table needs a \"locale\"");
    t->name = t->table;
    return t;
}

}  // namespace engine
