#pragma once
// Builds object trees from data:
//   {"name": "Car", "tag": "Player", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "ZelkCar", "enabled": true, "speed": 12}],
//    "children": [ ... ]}
// or a placed copy of a template with overrides:
//   {"template": "Cars/Prefabs/Police", "name": "Police 1", "position": [...],
//    "components": [{"type": "ZelkCar", "speed": 8}]}
// Unknown keys, types and fields are errors naming the file, object path and field.
#include <memory>
#include <string>

#include "engine/base/JsonFwd.hpp"

namespace engine {

class SceneObject;
class Component;
class LoadContext;

class ObjectReader {
public:
    // Children deeper than this are an error: the code that walks a tree recurses.
    static constexpr int kMaxDepth = 256;

    explicit ObjectReader(LoadContext& ctx) : ctx_(ctx) {}

    // nullptr when the object can't be built at all (errors are logged).
    std::unique_ptr<SceneObject> read(const Json& data, const std::string& parentPath = "") {
        return readObject(data, parentPath, 0);
    }
    // Applies {"type": T, field: value...} to `c`.
    void readFields(Component& c, const Json& data, const std::string& objectPath);

private:
    // `depth` counts the ancestors read before this object.
    std::unique_ptr<SceneObject> readObject(const Json& data, const std::string& parentPath, int depth);
    void readChildren(SceneObject& o, const Json& list, const std::string& path, int depth);
    void readComponents(SceneObject& o, const Json& list, const std::string& path, bool mergeByType);
    void readTransform(SceneObject& o, const Json& data);

    LoadContext& ctx_;
};

}  // namespace engine
