#pragma once
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_driver.h"
#include "tests/support/fresh_state_test.h"

namespace marbo {

/// A headless engine with scripted input, the UI and one canvas on a 1920 × 1080 screen (so one
/// reference unit is one pixel).
class UiTest : public marbo::test::FreshStateTest {
  protected:
    UiTest() {
        InstallInput(engine, std::make_unique<ScriptedInputSource>()).SetScreenSize({1920, 1080});
        ui = &InstallUi(engine);
        canvas = MakeCanvas("Canvas");
    }

    static GameObject* MakeCanvas(const char* name, int sortingOrder = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    /// A rect anchored at its parent's bottom-left corner covering `r` in the parent's units.
    static RectTransform* Place(GameObject* o, GameObject* parent, Rect r) {
        o->transform().SetParent(&parent->transform(), false);
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = r.min();
        rt->sizeDelta = r.size();
        return rt;
    }

    static Image* MakeImage(const char* name, GameObject* parent, Rect r) {
        GameObject* o = GameObject::Create(name);
        Place(o, parent, r);
        return o->AddComponent<Image>();
    }

    /// A button with an image; `clicks` counts its onClick calls.
    static Button* MakeButton(const char* name, GameObject* parent, Rect r, int* clicks = nullptr) {
        Image* image = MakeImage(name, parent, r);
        auto* b = image->gameObject().AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(ui::kDriverFrame);
    }

    Engine engine;
    UiSystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace marbo
