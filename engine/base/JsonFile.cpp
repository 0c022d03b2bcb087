/*
 * Parses JSON into a value or into an error with the source's name, and with line and column where
 * the position is known. The library's parser sends its events to BoundedReader, which passes them
 * to the library's value builder while counting depth. On failure, parseJson() picks the reason
 * from the reader's state and located() formats it. readJsonFile() adds only the reading of the
 * file.
 */
#include "engine/base/JsonFile.hpp"

#include <fmt/format.h>

#include "engine/base/Json.hpp"
#include "engine/base/RegularFile.hpp"

namespace engine {

namespace {

using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the value as the library's own reader does, but keeps where and why parsing stopped
// (the library's exception for a number that overflows a double carries no position) and
// stops at kMaxJsonDepth.
class BoundedReader {
public:
    // The builder writes into root, which must outlive the reader. The false turns off the
    // builder's own throwing on errors.
    explicit BoundedReader(Json& root) : dom_(root, false) {}

    // In these handlers the result steers the parser: true goes on, false stops it.
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool key(Json::string_t& v) { return dom_.key(v); }
    // The depth is tested first, so a level too many never reaches the builder.
    bool start_object(std::size_t n) { return deeper() && dom_.start_object(n); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& /*token*/, const nlohmann::detail::exception& e) {
        position_ = position;
        reason_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t position() const { return position_; }
    const std::string& reason() const { return reason_; }

private:
    bool deeper() {
        // Exactly kMaxJsonDepth levels are allowed. Stopping here raises no parse_error(), hence
        // the separate flag.
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }

    DomBuilder dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::size_t position_ = 0;
    std::string reason_;
};

// Where the first array or object beyond kMaxJsonDepth opens (the text up to there parsed).
std::size_t tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Brackets inside
            // strings must not count as levels.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // One past the bracket, to match the position convention that located() expects.
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// `at` counts characters read, so it points just past the offending one.
std::string located(const std::string& text, const std::string& name, std::size_t at, std::string reason) {
    at = at > 0 ? std::min(at - 1, text.size()) : 0;
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // The library's messages open with "[json.exception.<kind>.<id>] ".
    if (!reason.empty() && reason.front() == '[')
        if (auto p = reason.find("] "); p != std::string::npos) reason.erase(0, p + 2);
    return fmt::format("{}:{}:{}: {}", name, line, column, reason);
}

}  // namespace

std::optional<Json> parseJson(const std::string& text, const std::string& name, std::string& error) {
    Json root;
    BoundedReader reader(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &reader);
    } catch (const Json::exception& e) {
        // An exception that gets this far brings no position, so only the name is given.
        error = fmt::format("{}: {}", name, e.what());
        return std::nullopt;
    }
    if (ok) return root;
    // Tested first, because position and reason are still unset when the depth limit stopped the
    // parse.
    if (reader.tooDeep())
        error = located(text, name, tooDeepAt(text), fmt::format("nested deeper than {} levels", kMaxJsonDepth));
    else error = located(text, name, reader.position(), reader.reason());
    return std::nullopt;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    auto text = readRegularFile(file, error);
    if (!text) return std::nullopt;
    return parseJson(*text, file.string(), error);
}

}  // namespace engine
