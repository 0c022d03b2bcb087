#pragma once
// The daily-reward calendar's popup: one day button per day of the calendar, a subtitle and
// a remaining-time label refreshed every 0.3 s, and a close button shown whenever no day can
// be claimed (a due reward is claimed before the popup can be closed).
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "platform/calendar/RewardCalendar.hpp"

namespace Quorvath {

class CalendarDayButton;

class CalendarPopup : public platform::CalendarPopupView {
public:
    static constexpr float kRefreshSeconds = 0.3f;
    static constexpr float kCloseExtraSeconds = 0.1f;

    std::string dayTemplate;                         // template path of one day button
    engine::Ref<engine::SceneObject> buttonHolder;   // parent of the day buttons
    engine::Ref<engine::SceneObject> subtitle;       // Text + LocalizeText
    engine::Ref<engine::SceneObject> remainingTime;  // Text + LocalizeText
    engine::Ref<engine::SceneObject> closeButton;

    static void reflect(engine::TypeBuilder<CalendarPopup>& t);

    void setUp(const std::vector<platform::CalendarDay>& days, int currentDay, bool waitOver) override;
    void frame() override;
    void RefreshTexts();
    // Bound to the close button: the closing animation, then the popup's parent goes.
    void Close();

    const std::vector<engine::Ref<CalendarDayButton>>& buttons() const { return buttons_; }

private:
    std::vector<engine::Ref<CalendarDayButton>> buttons_;
    int currentDay_ = 0;
    float timer_ = 0;
    bool initialised_ = false;
};

}  // namespace Quorvath
