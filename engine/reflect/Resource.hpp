#pragma once
// Base of data loaded by resource path (clips, sprites, materials...). Each kind
// declares `static constexpr const char* kKind` and
// `static std::shared_ptr<T> fromJson(const Json&, LoadContext&)`.
#include <string>

namespace engine {

class Resource {
public:
    virtual ~Resource() = default;
    // The path it was loaded from ("Sounds/Cash Register"); empty for made-up ones.
    std::string resourcePath;
    std::string name;
};

}  // namespace engine
