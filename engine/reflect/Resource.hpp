#pragma once
// Base of data loaded by resource path (clips, sprites, materials...). Each kind declares
// `static constexpr const char* kKind` (the "kind" its files name) and its fields in
// `static void reflect(TypeBuilder<Kind>&)`, and registers with ENGINE_REGISTER_RESOURCE.
#include <string>

#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class Resource {
public:
    virtual ~Resource() = default;
    // The path it was loaded from ("Sounds/Cash Register"); empty for made-up ones.
    std::string resourcePath;
    std::string name;  // from the data, else the file's name

    // "name"; kinds that let data name them take it over with `t.inherit<Resource>()`.
    static void reflect(TypeBuilder<Resource>& t);
};

}  // namespace engine
