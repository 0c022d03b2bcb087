#pragma once
// The resources under assets/resources/ of one kind that name a file ("audio" clips' sounds,
// "sprite" pictures), for tests that check every such file.
#include <filesystem>
#include <fstream>
#include <vector>

#include "AssetFiles.hpp"
#include "engine/base/Json.hpp"

namespace testing_support {

struct FileResource {
    std::filesystem::path json;  // the resource's data file
    engine::Json data;
    std::filesystem::path file;  // the file it names, under the assets folder
};

inline std::vector<FileResource> resourcesNamingFiles(const std::string& kind) {
    std::vector<FileResource> out;
    for (const auto& path : assetJsonFiles(assetsDir() / "resources")) {
        std::ifstream in(path);
        engine::Json j = engine::Json::parse(in, nullptr, false);
        if (!j.is_object() || j.value("kind", "") != kind || !j.contains("file")) continue;
        const std::string file = j.at("file").get<std::string>();
        out.push_back({path, std::move(j), assetsDir() / file});
    }
    return out;
}

}  // namespace testing_support
