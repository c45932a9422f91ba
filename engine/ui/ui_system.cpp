/*
 * Runs the UI's share of each input step and turns the canvas trees into quads on request.
 * OnInputStep routes pointer events first, then gives the keyboard to the active focused field or
 * else to the focus navigator. Layout, hit testing and drawing share one depth-first walk, so the
 * target drawn last is the one a pointer hits. Immediate quads must be added after their frame's
 * input step, since that step clears them, and each addition makes the next drawList call build
 * again.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_painter.h"

namespace marbo {

UiSystem::UiSystem() {
    m_drawList.atlas = &m_text.atlas();
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().Service<UiSystem>() : nullptr;
}

int UiSystem::SpriteId(std::string_view sprite) {
    auto it = m_spriteIds.find(sprite);
    if (it != m_spriteIds.end()) return it->second;
    // The id is the name's index in the sprite table, so entries must not be removed or reordered
    // while ids are in use.
    const int id = static_cast<int>(m_drawList.sprites.size());
    m_drawList.sprites.emplace_back(sprite);
    m_spriteIds.emplace(std::string(sprite), id);
    return id;
}

void UiSystem::WalkCanvases(const Visitor& visit) {
    if (!Engine::HasCurrent()) return;
    // The list is a member so walks every frame reuse its storage; a walk started from inside a walk's
    // visitor gets a list of its own.
    std::vector<std::pair<int, Canvas*>> nested;
    std::vector<std::pair<int, Canvas*>>& roots = m_walking ? nested : m_roots;
    roots.clear();
    Engine::Current().world().ForEachObject([&roots](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
                roots.push_back({static_cast<int>(roots.size()), canvas});
                // One entry per object, or an object with two root canvases would have its tree
                // walked twice.
                break;
            }
    });
    // By sorting order, equal orders as found (a stable sort without std::stable_sort's buffer).
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        return a.second->sortingOrder != b.second->sortingOrder
                   ? a.second->sortingOrder < b.second->sortingOrder
                   : a.first < b.first;
    });
    // Only the outermost walk clears the flag. If a nested walk did, the next nested one would
    // refill the list that the outer loop is still iterating.
    const bool outer = !m_walking;
    m_walking = true;
    for (const auto& [place, c] : roots) Walk(c->transform(), {}, visit);
    if (outer) m_walking = false;
}

// The state is passed by value, so a group or mask affects its own subtree and not later siblings.
void UiSystem::Walk(Transform& t, WalkState state, const Visitor& visit) {
    GameObject& o = t.gameObject();
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. This runs before the visit, so a
            // group also fades graphics on its own object.
            state.alpha *= g->alpha;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
    // Visiting before the mask is applied means a mask cuts its descendants but not the graphics
    // on its own object.
    visit(o, state);
    if (const RectMask2D* m = o.GetComponent<RectMask2D>(); m && m->enabled())
        if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
            const Rect r = rt->CurrentScreenRect();
            state.clip = state.clipping ? state.clip.Intersect(r) : r;
            state.clipping = true;
        }
    // By index: a visitor that adds or removes children moves the walk along without invalidating it.
    for (std::size_t i = 0; i < t.children().size(); ++i) Walk(*t.children()[i], state, visit);
}

void UiSystem::UpdateLayout() {
    WalkCanvases([](GameObject& o, const WalkState&) {
        // The walk is top down, so parents are synced before their children. A slider's
        // UpdateVisuals moves anchors, and fill or handle rects below it pick them up later in the
        // same pass.
        if (RectTransform* rt = o.GetComponent<RectTransform>()) rt->SyncTransform();
        for (const auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
                s->UpdateVisuals();
    });
}

GameObject* UiSystem::Raycast(Vec2 screen) {
    UpdateLayout();
    GameObject* hit = nullptr;
    WalkCanvases([&](GameObject& o, const WalkState& s) {
        if (!s.blocksRaycasts || (s.clipping && !s.clip.Contains(screen))) return;
        for (const auto& c : o.components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g) continue;
            const RectTransform* rt = g->rectTransform();
            if (g->isActiveAndEnabled() && g->raycastTarget && rt &&
                rt->CurrentScreenRect().Contains(screen)) {
                // The walk follows drawing order and later hits overwrite earlier ones, so the
                // top-most target remains. The return ends only this object's visit, not the walk.
                hit = &o;
                return;
            }
        }
    });
    return hit;
}

bool UiSystem::IsPointerOverGameObject() {
    const InputSystem* input = InputSystem::Current();
    // Each call with input present lays out and walks the canvases again, so callers asking often
    // should keep the answer.
    return input && Raycast(input->mousePosition()) != nullptr;
}

void UiSystem::OnInputStep() {
    m_immediate.clear();
    // Forces a rebuild even when the list was already built under the current frame number.
    m_builtFrame = -1;
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    const std::vector<PointerEvent> events = input->pointerEvents();
    // Layout is only needed to hit-test pointer events (drawing lays out again); most frames have none.
    if (!events.empty() || m_focused.Get()) UpdateLayout();
    m_router.Route(events);
    // The focus is read again here because routing a tap may have changed it.
    if (InputField* f = m_focused.Get(); f && f->isActiveAndEnabled()) {
        f->ProcessKeyboard(*input);
    } else {
        m_focus.Step(*input);
    }
    // Typed letters must not make keyboard hops while a field has the keyboard.
    input->SetKeyboardSwipesSuppressed(m_focused.Get() != nullptr);
}

InputField* UiSystem::focusedField() const {
    return m_focused.Get();
}

GameObject* UiSystem::lastPressed() const {
    return m_router.lastPressed();
}

void UiSystem::SetFocusedField(InputField* field) {
    InputField* current = m_focused.Get();
    if (current == field) return;
    // The old field's end of edit calls back here with nullptr; it must find nothing left to do.
    m_focused = {};
    if (current) current->DeactivateInputField();
    // Set after the old field has finished, so the requested field wins over whatever the
    // deactivation did to the focus.
    m_focused = Handle<InputField>(field);
}

void UiSystem::NoteActivated(GameObject& widget) {
    // The count shows that a widget acted again even when the id stays the same; the test driver's
    // Press compares both.
    ++m_activations;
    m_lastActivated = widget.HandleId();
}

void UiSystem::Build() {
    UpdateLayout();
    m_drawList.Clear();
    m_drawList.atlas = &m_text.atlas();
    UiPainter painter(*this, m_drawList.quads);
    WalkCanvases([&](GameObject& o, const WalkState& s) {
        // One painter serves the whole walk, so its fade and clip are replaced for each object.
        painter.alpha = s.alpha;
        painter.clip = s.clip;
        painter.clipping = s.clipping;
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->Paint(painter);
    });
    m_drawList.quads.insert(m_drawList.quads.end(), m_immediate.begin(), m_immediate.end());
    m_builtFrame = Time::frameCount();
}

UiDrawList& UiSystem::drawList() {
    if (m_builtFrame != Time::frameCount()) Build();
    return m_drawList;
}

void UiSystem::AddImmediateQuad(const UiQuad& quad) {
    m_immediate.push_back(quad);
    m_builtFrame = -1;
}

void UiSystem::AddImmediateText(std::string_view text, const Rect& box, int pixelSize, TextAnchor anchor,
                                Color color) {
    const TextLayoutResult layout = m_text.Layout({text, "latin", pixelSize, box.size(), anchor, true, 1.f});
    // A fresh painter has full alpha and no clip, so canvas groups and masks do not touch
    // immediate text. Its quads join m_immediate in call order with those of AddImmediateQuad.
    UiPainter painter(*this, m_immediate);
    UiTextRenderer::Emit(layout, box.min(), color, painter);
    m_builtFrame = -1;
}

UiSystem& InstallUi(Engine& engine) {
    // A repeated install returns the first service and adds no second listener, which would run
    // OnInputStep twice per step.
    if (UiSystem* existing = engine.Service<UiSystem>()) return *existing;
    InputSystem* input = engine.Service<InputSystem>();
    if (!input) input = &InstallInput(engine);
    UiSystem& ui = engine.AddService(std::make_unique<UiSystem>());
    UiSystem* raw = &ui;
    // The callbacks hold a plain pointer and do not own the UI service, so it must still exist
    // whenever the input service calls them.
    input->AddStepListener([raw] { raw->OnInputStep(); });
    // Arrow keys belong to the focus while some widget on screen can take it.
    input->navigationClaimsArrows = [raw] { return !raw->focusedField() && raw->focus().HasCandidates(); };
    // The draw list is built on demand by whoever draws it, so headless runs never lay out quads.
    return ui;
}

void RegisterUiTypes() {
    TypeRegistry::RegisterComponent<Canvas>();
    TypeRegistry::RegisterComponent<RectTransform>();
    TypeRegistry::RegisterComponent<CanvasGroup>();
    TypeRegistry::RegisterComponent<RectMask2D>();
    TypeRegistry::RegisterComponent<Image>();
    TypeRegistry::RegisterComponent<Text>();
    TypeRegistry::RegisterComponent<Button>();
    TypeRegistry::RegisterComponent<Toggle>();
    TypeRegistry::RegisterComponent<Slider>();
    TypeRegistry::RegisterComponent<InputField>();
    TypeRegistry::RegisterComponent<ScrollRect>();
    TypeRegistry::RegisterComponent<EventTrigger>();
}

}  // namespace marbo
