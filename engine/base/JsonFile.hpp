#pragma once
// Reads JSON text or files: the one way data enters the engine. Every failure of the parser
// (bad syntax, a number too large for a double, nesting too deep) and of the file is an error
// naming the file, and the line and column where the text goes wrong.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Json.hpp"

namespace engine {

// Deeper arrays and objects are refused: copying, comparing and writing JSON recurse.
inline constexpr int kMaxJsonDepth = 1024;

// On failure returns nullopt and sets `error` to "<name>:<line>:<column>: <reason>".
std::optional<Json> parseJson(const std::string& text, const std::string& name, std::string& error);
// The file must be a regular file (see readRegularFile); its errors are "<file>: <reason>".
std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
