#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_text_renderer.h"

namespace marbo {

class Canvas;
class Engine;
class GameObject;
class InputField;
class Transform;

/// The UI engine service. Right after each input step it lays out every active canvas, routes the
/// frame's pointer events to widgets and the typing to the focused text field; for drawing it fills
/// the frame's draw list: canvases by sorting order, each tree depth first (children over their parent,
/// later siblings over earlier ones), then the immediate-mode GUI on top of everything.
/// Works without a window or GL.
class UiSystem {
  public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The current engine's UI, or nullptr when none is installed.
    static UiSystem* Current();

    /// This frame's quads, back to front; built at the first call after the frame's GUI steps (the
    /// renderer reads it in its render step).
    UiDrawList& drawList();
    UiTextRenderer& textRenderer() { return m_text; }
    /// The id of a sprite name in the draw list's sprite table (added on first use).
    int SpriteId(std::string_view sprite);

    /// Syncs every rect transform under the active canvases and refreshes the widgets' looks.
    void UpdateLayout();
    /// The top-most raycast target under a screen pixel, or nullptr.
    GameObject* Raycast(Vec2 screen);
    /// The primary pointer is over a raycast target.
    bool IsPointerOverGameObject();

    /// The UI's part of the input step (installed as an input listener).
    void OnInputStep();

    /// The field that has the keyboard, or nullptr.
    InputField* focusedField() const;
    void SetFocusedField(InputField* field);

    /// The key and pad focus over the widgets.
    FocusNavigator& focus() { return m_focus; }

    /// Widgets call this when a tap made them act (a click, a toggle flip, a field focus).
    void NoteActivated(GameObject& widget);
    uint64_t activationCount() const { return m_activations; }
    /// The handle id of the object that acted last.
    HandleRegistry::Id lastActivated() const { return m_lastActivated; }
    /// The object that took the last press (nullptr when the press hit no widget).
    GameObject* lastPressed() const;

    /// Immediate-mode GUI support: quads drawn over everything this frame, and this frame's taps.
    void AddImmediateQuad(const UiQuad& quad);
    void AddImmediateText(std::string_view text, const Rect& box, int pixelSize, TextAnchor anchor,
                          Color color);
    const std::vector<PointerRouter::Tap>& taps() const { return m_router.taps(); }

  private:
    struct WalkState {
        float alpha = 1.f;
        bool blocksRaycasts = true;
        Rect clip;
        bool clipping = false;
    };
    using Visitor = std::function<void(GameObject&, const WalkState&)>;
    void WalkCanvases(const Visitor& visit);
    void Walk(Transform& t, WalkState state, const Visitor& visit);
    void Build();

    UiTextRenderer m_text;
    UiDrawList m_drawList;
    std::map<std::string, int, std::less<>> m_spriteIds;
    std::vector<UiQuad> m_immediate;
    std::vector<std::pair<int, Canvas*>> m_roots;
    bool m_walking = false;
    int64_t m_builtFrame = -1;
    PointerRouter m_router{*this};
    FocusNavigator m_focus{*this};
    Handle<InputField> m_focused;
    uint64_t m_activations = 0;
    HandleRegistry::Id m_lastActivated;
};

/// Installs the UI service (and the input service with an empty script when it is missing). The draw
/// list is also built in a render step, so headless runs fill it every frame.
UiSystem& InstallUi(Engine& engine);

/// Registers the UI component types for scene files.
void RegisterUiTypes();

}  // namespace marbo
