#pragma once
// Reads JSON text or files; parse errors name the file, line and column.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Json.hpp"

namespace engine {

// On failure returns nullopt and sets `error` to "<name>:<line>:<column>: <reason>".
std::optional<Json> parseJson(const std::string& text, const std::string& name, std::string& error);
std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
