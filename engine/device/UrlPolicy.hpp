#pragma once
// Which web addresses the game may hand to the platform: http and https only, with a
// host, and nothing that could be read as more than one argument or line.
#include <string>

namespace engine {

class UrlPolicy {
public:
    static constexpr size_t kMaxLength = 2048;

    // True when `url` may be opened; otherwise `reason` says why not.
    static bool allows(const std::string& url, std::string& reason);
    // `url` made safe to show in a log line: control characters replaced, length capped.
    static std::string printable(const std::string& url);
};

}  // namespace engine
