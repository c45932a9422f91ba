#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/input/input_system.h"
#include "engine/ui/pointer_handler.h"

namespace marbo {

class GameObject;
class UiSystem;

/// Routes the primary pointer's presses, drags and releases to UI widgets (see PointerHandler for the
/// rules). Synthetic pointer events (keyboard hops, scripted swipes) are not routed.
class PointerRouter {
  public:
    /// Pixels the pointer must move before a drag starts.
    static constexpr float kDragThreshold = 10.f;

    /// A press and release of this frame, for immediate-mode buttons.
    struct Tap {
        Vec2 press{0, 0};
        Vec2 release{0, 0};
    };

    explicit PointerRouter(UiSystem& ui) : m_ui(ui) {}

    void Route(const std::vector<PointerEvent>& events);
    /// The object that took the last press (nullptr when it hit nothing that handles presses).
    GameObject* lastPressed() const;
    const std::vector<Tap>& taps() const { return m_taps; }

    /// The nearest object from `from` up through its parents with an enabled handler of `type`.
    static GameObject* FindHandler(GameObject* from, PointerEventType type);
    /// Sends an event to every enabled handler of `type` on the object.
    static void Send(GameObject& target, PointerEventType type, const PointerEventData& data);

  private:
    void Down(Vec2 position);
    void Move(Vec2 position);
    void Up(Vec2 position);
    void BeginDrag(Vec2 position);
    void Cancel();

    struct Press {
        bool active = false;
        Handle<GameObject> press;
        Handle<GameObject> drag;
        Vec2 pressPosition{0, 0};
        Vec2 last{0, 0};
        bool eligibleForClick = false;
        bool dragging = false;
    };

    UiSystem& m_ui;
    Press m_press;
    Handle<GameObject> m_lastPressed;
    std::vector<Tap> m_taps;
};

}  // namespace marbo
