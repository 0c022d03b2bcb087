#pragma once
// One call a button makes when clicked, written in scene data:
//   {"target": "Canvas/Controller", "component": "ZelkGameController", "method": "Pause",
//    "argument": "bool", "value": true}
// "argument" is none, bool, int, float or string ("none" when left out; when only a
// value is given its JSON type decides). The component "SceneObject" stands for the
// target object itself, whose one method is "SetActive" (bool).
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/base/Value.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/render/NamedEnumCodec.hpp"

namespace engine {

class SceneObject;

enum class BindingArgument { None, Bool, Int, Float, String };
inline constexpr std::array<const char*, 5> kBindingArgumentNames{"none", "bool", "int", "float", "string"};
template <>
struct FieldCodec<BindingArgument> : NamedEnumCodec<BindingArgument, kBindingArgumentNames> {};

struct ButtonBinding {
    static constexpr const char* kObjectItself = "SceneObject";

    Ref<SceneObject> target;
    std::string component;  // type name of a component on the target
    std::string method;
    BindingArgument argument = BindingArgument::None;
    Value value;  // of the argument's kind

    // Makes the call. False, with an error line naming `owner` (who calls: `Button "Canvas/Pause"`)
    // and the method, when the target, its component or the method is missing.
    bool invoke(const std::string& owner) const;
};

template <>
struct FieldCodec<ButtonBinding> {
    static void load(ButtonBinding& v, const Json& j, LoadContext& ctx);
    static Json save(const ButtonBinding& v);
    static void copy(const ButtonBinding& from, ButtonBinding& to, const CloneMap& map);
};

}  // namespace engine
