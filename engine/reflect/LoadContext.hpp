#pragma once
// Context of one data file being read: where errors point, and reference fix-ups
// that run once the whole tree exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/JsonFwd.hpp"

namespace engine {

class SceneObject;
class Resources;

class LoadContext {
public:
    LoadContext(std::string file, Resources* resources) : file_(std::move(file)), resources_(resources) {}

    const std::string& file() const { return file_; }
    Resources* resources() const { return resources_; }

    // Where the reader is: the object path and the field within it.
    void setObjectPath(std::string p) { objectPath_ = std::move(p); }
    const std::string& objectPath() const { return objectPath_; }
    void setField(std::string f) { field_ = std::move(f); }
    const std::string& field() const { return field_; }

    // Logs "<file>: <object path>: <field>: <message>" at error level.
    void error(const std::string& message);
    int errorCount() const { return errors_; }

    // Runs after every object of the file exists; errors then still name the place
    // the reference was written.
    void defer(std::function<void(LoadContext&)> fixup);
    void runDeferred();

    // Roots a reference path starts from: "Root/Child/Leaf".
    void setRoots(std::vector<SceneObject*> roots) { roots_ = std::move(roots); }
    SceneObject* resolve(const std::string& path) const;

private:
    std::string file_;
    Resources* resources_;
    std::string objectPath_;
    std::string field_;
    int errors_ = 0;
    std::vector<std::function<void(LoadContext&)>> deferred_;
    std::vector<SceneObject*> roots_;
};

}  // namespace engine
