/*
 * Edits one line of text held as UTF-8. Activation registers the field with the UiSystem as the
 * focused one, ProcessKeyboard then applies each frame's keys, and deactivation unregisters it and
 * sends onEndEdit. Edits from keys and SetText meet in Change, which stores the text, refreshes
 * the visuals and notifies, in that order. Lengths are counted in code points, and cuts are made
 * at code point offsets so no character is split.
 */
#include "engine/ui/input_field.h"

#include <cctype>
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_system.h"

namespace marbo {

MARBO_DEFINE_TYPE(InputField)

std::string InputField::Limited(const std::string& text) const {
    if (characterLimit <= 0) return text;
    const std::vector<Utf8CodePoint> cps = DecodeUtf8(text);
    if (cps.size() <= static_cast<size_t>(characterLimit)) return text;
    // The first refused character's offset is the byte length to keep: with limit 2, "aéb" has
    // offsets 0, 1 and 3, so 3 bytes stay.
    return text.substr(0, cps[static_cast<size_t>(characterLimit)].offset);
}

void InputField::Change(std::string text) {
    // Equal text stops here, so a frame without edits sends no event.
    if (text == m_text) return;
    m_text = std::move(text);
    UpdateVisuals();
    onValueChanged.Invoke(m_text);
}

void InputField::SetText(std::string text) {
    Change(Limited(text));
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_text = Limited(text);
    UpdateVisuals();
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    m_allSelected = !m_text.empty();
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the calls below, so a listener that deactivates the field again returns at
    // the guard and onEndEdit is sent once per edit.
    m_focused = false;
    m_allSelected = false;
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocusedField(nullptr);
    onEndEdit.Invoke(m_text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Submit() {
    ActivateInputField();
}

namespace {

constexpr std::string_view kPickedLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The last letter of `text` turned `by` places through the picked letters (a letter outside them starts
// at A), or an A when the text is empty.
void TurnLastLetter(std::string& text, int by) {
    const std::vector<Utf8CodePoint> cps = DecodeUtf8(text);
    size_t at = 0;
    if (!cps.empty()) {
        const uint32_t last = cps.back().codePoint;
        // Only ASCII goes to toupper, which is undefined for values outside unsigned char; other
        // characters count as not found.
        const char upper = last < 0x80 ? static_cast<char>(std::toupper(static_cast<int>(last))) : '\0';
        const size_t found = upper ? kPickedLetters.find(upper) : std::string_view::npos;
        const int n = static_cast<int>(kPickedLetters.size());
        // Adding `n` before the second remainder keeps a step down from going negative: A (0)
        // turned by -1 gives 35, the 9, and 9 turned by 1 gives A.
        at = found == std::string_view::npos
                 ? 0
                 : static_cast<size_t>(((static_cast<int>(found) + by) % n + n) % n);
        text.resize(cps.back().offset);
    }
    text += kPickedLetters[at];
}

}  // namespace

void InputField::ProcessKeyboard(InputSystem& input) {
    if (!m_focused) return;
    // All of the frame's keys work on this copy, so listeners hear of one change at most.
    std::string next = m_text;
    for (const Utf8CodePoint& cp : DecodeUtf8(input.inputString())) {
        // Control characters are dropped; Backspace, Return and Escape are read as keys below.
        if (cp.codePoint < 0x20 || cp.codePoint == 0x7F) continue;
        // Clearing comes before the limit test, so typing over a selected full text is accepted.
        if (m_allSelected) {
            next.clear();
            m_allSelected = false;
        }
        if (characterLimit > 0 && DecodeUtf8(next).size() >= static_cast<size_t>(characterLimit)) continue;
        next += EncodeUtf8(cp.codePoint);
    }
    if (input.GetKeyDown(KeyCode::Backspace)) {
        if (m_allSelected) {
            next.clear();
        } else if (!next.empty()) {
            const std::vector<Utf8CodePoint> cps = DecodeUtf8(next);
            next.resize(cps.back().offset);
        }
        m_allSelected = false;
    }
    const bool up = input.GetKeyDown(KeyCode::UpArrow), down = input.GetKeyDown(KeyCode::DownArrow);
    if (up || down || input.GetKeyDown(KeyCode::RightArrow)) {
        // Measured before the selection is cleared, hence the extra `m_allSelected` test: right on
        // a selected full text still starts again at A.
        const bool full =
            characterLimit > 0 && DecodeUtf8(next).size() >= static_cast<size_t>(characterLimit);
        if (m_allSelected) next.clear();
        if (up || down)
            TurnLastLetter(next, up ? 1 : -1);
        else if (!full || m_allSelected)
            next += kPickedLetters[0];
        m_allSelected = false;
    } else if (input.GetKeyDown(KeyCode::LeftArrow)) {
        if (m_allSelected) {
            next.clear();
        } else if (!next.empty()) {
            next.resize(DecodeUtf8(next).back().offset);
        }
        m_allSelected = false;
    }
    // Must precede the deactivation below, so onEndEdit carries this frame's edits.
    Change(std::move(next));
    if (input.GetKeyDown(KeyCode::Escape)) {
        input.ConsumeKey(KeyCode::Escape);
        DeactivateInputField();
    }
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
}

void InputField::UpdateVisuals() {
    Selectable::UpdateVisuals();
    if (Text* t = textComponent.Get()) t->text = m_text;
    // Hidden through the renderer alpha, which leaves the placeholder's own colour untouched.
    if (Graphic* p = placeholder.Get()) p->SetRendererAlpha(m_text.empty() ? 1.f : 0.f);
}

bool InputField::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointer(type);
}

void InputField::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    if (type != PointerEventType::Click) {
        Selectable::OnPointerEvent(type, data);
        return;
    }
    if (!IsInteractable()) return;
    NoteActivated();
    ActivateInputField();
}

}  // namespace marbo
