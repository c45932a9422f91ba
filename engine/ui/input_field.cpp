#include "engine/ui/input_field.h"

#include "engine/input/input_system.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_system.h"

namespace marbo {

MARBO_DEFINE_TYPE(InputField)

std::string InputField::Limited(const std::string& text) const {
    if (characterLimit <= 0) return text;
    const std::vector<Utf8CodePoint> cps = DecodeUtf8(text);
    if (cps.size() <= static_cast<size_t>(characterLimit)) return text;
    return text.substr(0, cps[static_cast<size_t>(characterLimit)].offset);
}

void InputField::Change(std::string text) {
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
    m_focused = false;
    m_allSelected = false;
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocusedField(nullptr);
    onEndEdit.Invoke(m_text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::ProcessKeyboard(const InputSystem& input) {
    if (!m_focused) return;
    std::string next = m_text;
    for (const Utf8CodePoint& cp : DecodeUtf8(input.inputString())) {
        if (cp.codePoint < 0x20 || cp.codePoint == 0x7F) continue;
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
    Change(std::move(next));
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
}

void InputField::UpdateVisuals() {
    Selectable::UpdateVisuals();
    if (Text* t = textComponent.Get()) t->text = m_text;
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
