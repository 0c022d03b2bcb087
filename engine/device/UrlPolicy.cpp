/*
 * Decides whether an address may be opened and prepares addresses for log lines. The checks run
 * from cheap to detailed: length, forbidden bytes, scheme, then host. The first that fails sets
 * the reason and ends the test; on success the reason is left untouched.
 */
#include "engine/device/UrlPolicy.hpp"

#include <cctype>

namespace engine {

namespace {
// The prefix must be given in lower case, since only the characters of `s` are lowered.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool UrlPolicy::allows(const std::string& url, std::string& reason) {
    if (url.empty()) {
        reason = "the address is empty";
        return false;
    }
    if (url.size() > kMaxLength) {
        reason = "the address is longer than " + std::to_string(kMaxLength) + " characters";
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            reason = "the address holds a space or control character";
            return false;
        }
    }
    size_t hostStart = 0;
    if (startsWithNoCase(url, "https://")) hostStart = 8;
    else if (startsWithNoCase(url, "http://")) hostStart = 7;
    else {
        reason = "only http:// and https:// addresses are opened";
        return false;
    }
    // The host part ends at the first slash, question mark or hash, or at the end of the address.
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (authority.empty() || authority.front() == ':') {
        reason = "the address has no host";
        return false;
    }
    return true;
}

std::string UrlPolicy::printable(const std::string& url) {
    constexpr size_t kShown = 200;
    std::string out;
    for (size_t i = 0; i < url.size() && i < kShown; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        // Unlike allows(), this keeps spaces; each replaced byte becomes one '?', so positions
        // still match the address.
        out += (c < 0x20 || c == 0x7f) ? '?' : url[i];
    }
    if (url.size() > kShown) out += "...";
    return out;
}

}  // namespace engine
