#pragma once
// One day of the daily-reward calendar's popup: its number, picture and reward label, and a
// background that tells claimed, claimable, waiting or locked. Only the claimable day takes
// a click: it claims the day through the calendar and stops its pulse.
#include <memory>
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Sprite;
}

namespace Quorvath {

class ScaleTweenManager;

class CalendarDayButton : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> dayNumberText;  // Text
    engine::Ref<engine::SceneObject> rewardPicture;  // Image
    engine::Ref<engine::SceneObject> rewardLabel;    // Text, with a LocalizeText for named rewards
    engine::Ref<engine::SceneObject> background;     // Image
    std::shared_ptr<engine::Sprite> claimedBackground;
    std::shared_ptr<engine::Sprite> availableBackground;
    std::shared_ptr<engine::Sprite> currentDayBackground;
    std::shared_ptr<engine::Sprite> lockedBackground;
    engine::Ref<ScaleTweenManager> pulse;  // switched on while the day is claimable

    int dayNumber = 0;  // from 1
    int rewardValue = 0;
    std::string rewardName;

    static void reflect(engine::TypeBuilder<CalendarDayButton>& t);

    void SetUp(int day, const std::string& picture, int value, int currentDay, bool waitOver, const std::string& name);
    void Refresh(int currentDay, bool waitOver);
    // Bound to the button.
    void Clicked();

    bool claimable() const;

private:
    void setBackground(const std::shared_ptr<engine::Sprite>& sprite);
    void localizeLabel(const std::string& entry);
};

}  // namespace Quorvath
