#include "engine/base/JsonFile.hpp"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine {

std::optional<Json> parseJson(const std::string& text, const std::string& name, std::string& error) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // e.byte is 1-based and points just past the offending character.
        size_t at = e.byte > 0 ? std::min<size_t>(e.byte - 1, text.size()) : 0;
        int line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string reason = e.what();
        if (auto p = reason.find("parse error"); p != std::string::npos) reason = reason.substr(p);
        error = fmt::format("{}:{}:{}: {}", name, line, column, reason);
        return std::nullopt;
    }
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseJson(ss.str(), file.string(), error);
}

}  // namespace engine
