/*
 * Queues each widget's quad and text on the current UiSystem at every call and keeps nothing
 * between calls; with no current system nothing is drawn and a button reports false.
 */
#include "engine/ui/gui.h"

#include "engine/ui/ui_system.h"

namespace marbo {
namespace {

void Panel(UiSystem& ui, const Rect& r, Color color) {
    UiQuad q;
    q.min = r.min();
    q.max = r.max();
    q.color = color;
    ui.AddImmediateQuad(q);
}

}  // namespace

bool GUI::Button(const Rect& rect, std::string_view label) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return false;
    Panel(*ui, rect, {0.2f, 0.2f, 0.24f, 0.9f});
    ui->AddImmediateText(label, rect, kFontPixels, TextAnchor::MiddleCenter, {1, 1, 1, 1});
    // Registers on every call, before the taps are looked at, since a button's index is its place
    // in the frame's order and GuiPressed compares against it.
    if (ui->focus().GuiPressed(ui->focus().AddGuiButton(rect))) return true;
    // A press that slides off the rect, or onto it from outside, does not count.
    for (const PointerRouter::Tap& t : ui->taps())
        if (rect.Contains(t.press) && rect.Contains(t.release)) return true;
    return false;
}

void GUI::Label(const Rect& rect, std::string_view text) {
    if (UiSystem* ui = UiSystem::Current())
        ui->AddImmediateText(text, rect, kFontPixels, TextAnchor::UpperLeft, {1, 1, 1, 1});
}

void GUI::Box(const Rect& rect, std::string_view text) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return;
    Panel(*ui, rect, {0.1f, 0.1f, 0.12f, 0.8f});
    ui->AddImmediateText(text, rect, kFontPixels, TextAnchor::UpperCenter, {1, 1, 1, 1});
}

}  // namespace marbo
