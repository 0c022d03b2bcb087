#pragma once
// The headless run's status: scene, time, coins, distance and the player's health, e.g.
//   scene="Level 1" time=3.00 coins=120 distance=41.5 health=9.0
// Distance and health come from the game's components through their reflection tables;
// a figure whose component is not there prints as "-".
#include <string>

#include "app/PathResolver.hpp"
#include "game/common/SharedNames.hpp"

namespace quorvath_app {

class StatusLine {
public:
    // Where each figure comes from.
    static constexpr const char* kCoinsKey = Quorvath::store_keys::kMoney;
    static constexpr const char* kDistanceType = "CarDistanceCalculator";
    static constexpr const char* kPlayer = "tag:Player";
    static constexpr const char* kHealthType = "ZelkCar";
    static constexpr const char* kHealthField = "health";

    explicit StatusLine(engine::Runtime& runtime) : rt_(runtime), paths_(runtime) {}

    std::string format() const;
    // Prints the line once each whole second of unscaled game time that has passed.
    void printWhenDue();

private:
    std::string distance() const;
    std::string health() const;

    engine::Runtime& rt_;
    PathResolver paths_;
    double nextPrint_ = 1;
};

}  // namespace quorvath_app
