/*
 * Decides with a single random draw whether a police actor becomes a dog or a cop, and pairs that
 * choice with the template path to load. The scene name matters only for the cop.
 */
#include "game/race/PoliceCharacterChoice.hpp"

#include "engine/base/Random.hpp"

namespace Quorvath {

namespace {
constexpr int kDraws = 10;
constexpr int kLastCopDraw = 2;  // 0, 1 and 2 make a cop: three in ten
}  // namespace

PoliceCharacterChoice PoliceCharacterChoice::draw(engine::Random& random, const std::string& sceneName) {
    const int r = random.range(0, kDraws);
    if (r > kLastCopDraw) return {true, kDogTemplatePath};
    return {false, copTemplatePath(sceneName)};
}

std::string PoliceCharacterChoice::copTemplatePath(const std::string& sceneName) {
    // The suffix begins with its own space, so none is added between the parts.
    return std::string(kCharactersFolder) + sceneName + kCopSuffix;
}

std::string PoliceCharacterChoice::copCopyName(const std::string& sceneName) {
    return sceneName + kCopSuffix + "(Clone)";
}

}  // namespace Quorvath
