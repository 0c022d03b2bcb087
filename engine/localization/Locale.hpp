#pragma once
// A language the game can show, with its identifier code ("fr", "zh-Hans").
#include <string>
#include <vector>

namespace engine {

struct Locale {
    std::string name;
    std::string code;

    // The game's languages, in the order the settings menu steps through them:
    // English, Arabic, Chinese (Simplified), French, Portuguese, Russian, Spanish.
    static const std::vector<Locale>& defaults();
};

}  // namespace engine
