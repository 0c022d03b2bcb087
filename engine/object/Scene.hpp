#pragma once
// One loaded scene: its name and its root objects. A scene that is not live (the
// template store) never activates what it holds.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}
    ~Scene();

    const std::string& name() const { return name_; }
    bool live() const { return live_; }

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject& addRoot(std::unique_ptr<SceneObject> o);
    std::unique_ptr<SceneObject> detachRoot(SceneObject& o);
    // "Root/A/B": the first root of that name holding the rest of the path.
    SceneObject* find(const std::string& path) const;

private:
    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
