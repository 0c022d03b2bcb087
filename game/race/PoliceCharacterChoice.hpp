#pragma once
// What a police actor turns into once the driver is on foot: seven draws in ten a police dog
// (with its bark), the others the cop of the current race scene (siren muted).
#include <string>

namespace engine {
class Random;
}  // namespace engine

namespace Quorvath {

class PoliceCharacterChoice {
public:
    static constexpr const char* kDogTemplatePath = "EnemyCharacters/Prefabs/Police Dog";
    static constexpr const char* kCharactersFolder = "EnemyCharacters/Prefabs/";
    static constexpr const char* kCopSuffix = " Police Cop";

    bool dog = false;
    std::string templatePath;

    // Draws r in [0, 10): r above 2 is a dog.
    static PoliceCharacterChoice draw(engine::Random& random, const std::string& sceneName);
    // "EnemyCharacters/Prefabs/<scene name> Police Cop".
    static std::string copTemplatePath(const std::string& sceneName);
    // The name a placed cop carries: "<scene name> Police Cop(Clone)".
    static std::string copCopyName(const std::string& sceneName);
};

}  // namespace Quorvath
