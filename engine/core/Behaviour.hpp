#pragma once
// A component that reaches the runtime hosting its object: the base of every component that
// needs the clock, the services, the store or the scene manager. An object knows its host from
// its creation, so a component never asks which runtime is current.
#include "engine/object/Component.hpp"

namespace engine {

class Runtime;

class Behaviour : public Component {
public:
    // The runtime its object was made under.
    Runtime& runtime() const;
};

}  // namespace engine
