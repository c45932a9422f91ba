/*
 * Drives widgets by name through scripted input and real engine frames, so actions take the same
 * route as pointer and keyboard events. Each named action finds its widget, works out a pixel,
 * notes what lies there, taps it with RunTap and then checks the UI's state to see whether the
 * widget responded. Calls advance the engine: a tap takes two frames, and Type adds one more, or
 * three when submitting.
 */
#include "engine/ui/ui_test_driver.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace marbo::ui {
namespace {

DriverResult Fail(std::string error) {
    return {false, std::move(error)};
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string Pixel(Vec2 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

/// The first active and enabled widget of type T on an object named `name`.
template <class T>
T* FindWidget(std::string_view name) {
    if (!Engine::HasCurrent()) return nullptr;
    // Inactive or disabled widgets of the same name are passed over, so a hidden duplicate does
    // not block the search.
    for (T* w : GameObject::FindObjectsOfType<T>())
        if (w->gameObject().name == name && w->isActiveAndEnabled()) return w;
    return nullptr;
}

ScriptedInputSource* Source(std::string& error) {
    InputSystem* input = InputSystem::Current();
    // A missing input service and a source of another kind both end in null and give the same
    // error.
    auto* source = input ? dynamic_cast<ScriptedInputSource*>(input->source()) : nullptr;
    if (!source) error = "the input source is not a script (install input with a ScriptedInputSource)";
    return source;
}

/// Queues a tap for the next two frames and runs them.
bool RunTap(Vec2 at, float dt, std::string& error) {
    ScriptedInputSource* source = Source(error);
    if (!source) return false;
    // At frame 10 the press is queued for 11 and the release for 12, matching the two Frame calls
    // below.
    const int64_t next = Time::frameCount() + 1;
    source->Add(next, InputEvent::Pointer(InputEventKind::PointerDown, at));
    source->Add(next + 1, InputEvent::Pointer(InputEventKind::PointerUp, at));
    Engine::Current().Frame(dt);
    Engine::Current().Frame(dt);
    return true;
}

std::string WhatIsAt(Vec2 at) {
    UiSystem* ui = UiSystem::Current();
    // Raycast returns the object carrying the graphic, which may be a child of the widget, so this
    // name serves only for messages.
    GameObject* hit = ui ? ui->Raycast(at) : nullptr;
    return hit ? Quote(hit->name) : std::string("nothing");
}

}  // namespace

DriverResult Tap(Vec2 screen, float dt) {
    std::string error;
    if (!RunTap(screen, dt, error)) return Fail(error);
    return {true, {}};
}

DriverResult Press(std::string_view name, float dt) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return Fail("no UI is installed");
    Selectable* widget = FindWidget<Selectable>(name);
    RectTransform* rt = widget ? widget->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rt) return Fail("no active button named " + Quote(name));
    const Vec2 at = rt->screenRect().center();
    // Everything needed afterwards is read before the tap, because the widget's handlers may
    // destroy it or change what lies at this pixel.
    const std::string reached = WhatIsAt(at);
    const HandleRegistry::Id id = widget->gameObject().HandleId();
    const bool interactable = widget->IsInteractable();
    const uint64_t before = ui->activationCount();
    std::string error;
    if (!RunTap(at, dt, error)) return Fail(error);
    const HandleRegistry::Id last = ui->lastActivated();
    // The count must have grown, or an earlier activation of the same widget would pass. The
    // generation is compared too, since an index alone may not identify one object.
    if (ui->activationCount() > before && last.index == id.index && last.generation == id.generation)
        return {true, {}};
    if (!interactable) return Fail(Quote(name) + " is not interactable");
    return Fail(Quote(name) + " was not pressed: the tap at " + Pixel(at) + " reached " + reached);
}

DriverResult SetSlider(std::string_view name, float value, float dt) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return Fail("no UI is installed");
    Slider* slider = FindWidget<Slider>(name);
    if (!slider) return Fail("no active slider named " + Quote(name));
    const Rect area = slider->InteractionRect();
    const float span = slider->maxValue - slider->minValue;
    // This reverses the slider's own pointer mapping: value 2.5 on a 0 to 10 range gives 0.25,
    // which is x 150 in an area starting at 100 and 200 wide.
    const float t = span == 0 ? 0.f : Clamp01((value - slider->minValue) / span);
    const Vec2 at(area.xMin() + area.width * t, area.center().y);
    const HandleRegistry::Id id = slider->gameObject().HandleId();
    const std::string reached = WhatIsAt(at);
    std::string error;
    if (!RunTap(at, dt, error)) return Fail(error);
    // The slider's pointer code does not itself note an activation, so success is judged by which
    // object took the press.
    GameObject* pressed = ui->lastPressed();
    if (!pressed || pressed->HandleId().index != id.index || pressed->HandleId().generation != id.generation)
        return Fail("slider " + Quote(name) + " was not pressed: the tap at " + Pixel(at) + " reached " +
                    reached);
    return {true, {}};
}

DriverResult Type(std::string_view name, std::string_view text, bool submit, float dt) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return Fail("no UI is installed");
    InputField* field = FindWidget<InputField>(name);
    RectTransform* rt = field ? field->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rt) return Fail("no active text field named " + Quote(name));
    const Vec2 at = rt->screenRect().center();
    const std::string reached = WhatIsAt(at);
    // A handle can be tested after the tap's frames, when the raw pointer might no longer be
    // valid.
    Handle<InputField> handle(field);
    std::string error;
    if (!RunTap(at, dt, error)) return Fail(error);
    if (!handle || !handle->isFocused())
        return Fail("text field " + Quote(name) + " did not take the keyboard: the tap at " + Pixel(at) +
                    " reached " + reached);
    ScriptedInputSource* source = Source(error);
    // Counted afresh because RunTap has moved the frame number on.
    const int64_t next = Time::frameCount() + 1;
    source->Add(next, InputEvent::Typed(std::string(text)));
    if (submit) {
        source->Add(next + 1, InputEvent::Key(InputEventKind::KeyDown, KeyCode::Return));
        source->Add(next + 2, InputEvent::Key(InputEventKind::KeyUp, KeyCode::Return));
    }
    // One frame delivers the text; submitting needs two more, for Return going down and coming up.
    for (int i = 0; i < (submit ? 3 : 1); ++i) Engine::Current().Frame(dt);
    return {true, {}};
}

}  // namespace marbo::ui
