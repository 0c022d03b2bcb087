#pragma once
// Enums that data spells by name ("Cube", "Trilinear") rather than by number. A kind
// declares its names once, in value order, and opts in with
//   template <> struct FieldCodec<PrimitiveShape> : NamedEnumCodec<PrimitiveShape, kPrimitiveShapeNames> {};
// Integers are still accepted, so older data keeps loading.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/Json.hpp"
#include "engine/reflect/FieldCodec.hpp"

namespace engine {

template <typename E, const auto& Names>
struct NamedEnumCodec : PlainCopy<E> {
    static std::optional<E> parse(const std::string& name) {
        for (std::size_t i = 0; i < Names.size(); ++i)
            if (name == Names[i]) return static_cast<E>(i);
        return std::nullopt;
    }
    static const char* name(E v) {
        auto i = static_cast<std::size_t>(v);
        return i < Names.size() ? Names[i] : "?";
    }
    static std::string choices() {
        std::string out;
        for (std::size_t i = 0; i < Names.size(); ++i) out += (i ? ", " : "") + std::string(Names[i]);
        return out;
    }
    static void load(E& v, const Json& j, LoadContext& ctx) {
        if (j.is_string()) {
            if (auto e = parse(j.get<std::string>())) v = *e;
            else ctx.error("unknown value \"" + j.get<std::string>() + "\" (expected one of " + choices() + ")");
        } else if (j.is_number_integer()) {
            const int i = j.get<int>();
            if (i >= 0 && static_cast<std::size_t>(i) < Names.size()) v = static_cast<E>(i);
            else ctx.error("value " + std::to_string(i) + " out of range (expected one of " + choices() + ")");
        } else {
            ctx.error("expected a name (one of " + choices() + ")");
        }
    }
    static Json save(const E& v) { return name(v); }
};

}  // namespace engine
