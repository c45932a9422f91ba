/*
 * Each update writes the real time since startup, rounded to whole seconds, into a text that Start
 * looks up once; without that text, updates do nothing.
 */
#include "game/modes/timer_infinit_lvl.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/text/shown_number.h"
#include "engine/time/time.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(TimerInfinitLvl)

std::string TimerInfinitLvl::Format(long long seconds) {
    if (seconds < 0) seconds = 0;
    char buffer[32];
    // 3725 seconds gives 1, 62 % 60 = 2 and 5, so "01:02:05".
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

void TimerInfinitLvl::Start() {
    if (GameObject* object = GameObject::Find("TimerText")) m_text = Handle<Text>(object->GetComponent<Text>());
}

void TimerInfinitLvl::Update() {
    if (Text* text = m_text.Get())
        text->text = ShownDigits(Format(std::llround(Time::realtimeSinceStartup())));
}

}  // namespace marbo::game
