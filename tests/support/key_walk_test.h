// The shipped game played by key events alone: taps of single keys, and a player's aim at a named
// widget by the arrows. The test looks at the screen only to choose which arrow a player would press.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "tests/support/shipped_game_test.h"

namespace marbo::game::test {

/// The arrow that starts the shortest route of arrows from the focus to `name` among the widgets
/// on screen, as the focus would move; None when there is no such route (or no focus).
inline KeyCode FirstArrowTowards(const std::string& name) {
    FocusNavigator& focus = UiSystem::Current()->focus();
    const std::vector<FocusNavigator::Candidate> all = focus.Candidates();
    const auto indexOf = [&all](const Selectable* s) {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].selectable == s) return static_cast<int>(i);
        return -1;
    };
    const int start = indexOf(focus.focused());
    if (start < 0) return KeyCode::None;
    static constexpr std::pair<KeyCode, Vec2> kArrows[] = {{KeyCode::UpArrow, {0, 1}},
                                                           {KeyCode::DownArrow, {0, -1}},
                                                           {KeyCode::LeftArrow, {-1, 0}},
                                                           {KeyCode::RightArrow, {1, 0}}};
    std::vector<KeyCode> first(all.size(), KeyCode::None);
    std::vector<bool> seen(all.size(), false);
    std::vector<int> queue{start};
    seen[static_cast<size_t>(start)] = true;
    for (size_t q = 0; q < queue.size(); ++q) {
        const int at = queue[q];
        if (all[static_cast<size_t>(at)].selectable->gameObject().name == name)
            return first[static_cast<size_t>(at)];
        std::vector<Rect> others;
        std::vector<int> owner;
        for (size_t i = 0; i < all.size(); ++i)
            if (static_cast<int>(i) != at) {
                others.push_back(all[i].rect);
                owner.push_back(static_cast<int>(i));
            }
        for (const auto& [key, direction] : kArrows) {
            // A slider keeps left and right for its value.
            if (direction.x != 0 && dynamic_cast<Slider*>(all[static_cast<size_t>(at)].selectable)) continue;
            const int n = FocusNavigator::Neighbour(all[static_cast<size_t>(at)].rect, direction, others);
            if (n < 0) continue;
            const auto next = static_cast<size_t>(owner[static_cast<size_t>(n)]);
            if (seen[next]) continue;
            seen[next] = true;
            first[next] = at == start ? key : first[static_cast<size_t>(at)];
            queue.push_back(static_cast<int>(next));
        }
    }
    return KeyCode::None;
}

class KeyWalkTest : public ShippedGameTest {
  protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        source = dynamic_cast<ScriptedInputSource*>(InputSystem::Current()->source());
        ASSERT_NE(source, nullptr);
    }
    void Tap(KeyCode key) {
        source->Add(0, InputEvent::Key(InputEventKind::KeyDown, key));
        Frames(1);
        source->Add(0, InputEvent::Key(InputEventKind::KeyUp, key));
        Frames(1);
    }
    void Type(const std::string& text) {
        source->Add(0, InputEvent::Typed(text));
        Frames(1);
    }
    static std::string Focused() {
        Selectable* s = UiSystem::Current()->focus().focused();
        return s ? s->gameObject().name : "";
    }
    static bool RingShown() { return UiSystem::Current()->focus().ringShown(); }
    static Vec2 Centre(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        return rt ? rt->CurrentScreenRect().center() : Vec2(0, 0);
    }
    /// Presses arrows until `name` has the focus, as a player aiming at it would: along the route the
    /// screen offers, else towards it (a widget scrolled out of view comes in as the view scrolls on).
    bool FocusOn(const std::string& name) {
        if (!RingShown()) Tap(KeyCode::DownArrow);  // shows the focus
        for (int i = 0; i < 24 && Focused() != name; ++i) {
            if (const KeyCode route = FirstArrowTowards(name); route != KeyCode::None) {
                Tap(route);
                continue;
            }
            const Vec2 d = Centre(name) - Centre(Focused());
            const bool across = (i / 4) % 2 == 1;  // stuck along the main axis: try the other one
            const bool horizontal = (std::abs(d.x) > std::abs(d.y)) != across;
            if (horizontal)
                Tap(d.x > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
            else
                Tap(d.y > 0 ? KeyCode::UpArrow : KeyCode::DownArrow);
        }
        return Focused() == name;
    }
    bool Press(const std::string& name) {
        if (!FocusOn(name)) return false;
        Tap(KeyCode::Return);
        Frames(2);
        return true;
    }
    static bool Shown(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    bool FramesUntilScene(const std::string& scene, int limit) {
        for (int i = 0; i < limit && Active() != scene; ++i) Frames(1);
        return Active() == scene;
    }

    ScriptedInputSource* source = nullptr;
};

}  // namespace marbo::game::test
