#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace marbo {

class InputSystem;

/// A one-line text field. A tap focuses it and selects all of its text, so the first typed character
/// replaces it; while focused it takes the frame's typed text, Backspace removes the last character
/// (or the selected text), and Return or Enter ends the edit, as does a press anywhere else.
/// `characterLimit` (0 for none) counts characters, not bytes: typing beyond it is refused, and text
/// set from code is cut to it. Shows its text through `textComponent` and `placeholder` while empty.
class InputField : public Selectable {
    MARBO_COMPONENT(InputField)
  public:
    int characterLimit = 0;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    /// Invoked with the new text on every change.
    EventT<std::string> onValueChanged;
    /// Invoked with the text when an edit ends.
    EventT<std::string> onEndEdit;

    static void Describe(TypeBuilder<InputField>& t) {
        DescribeSelectable(t);
        t.Field("text", &InputField::m_text)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("onValueChanged", &InputField::onValueChanged)
            .Field("onEndEdit", &InputField::onEndEdit)
            .Method("SetText", &InputField::SetText)
            .Method("ActivateInputField", &InputField::ActivateInputField)
            .Method("DeactivateInputField", &InputField::DeactivateInputField);
    }

    const std::string& text() const { return m_text; }
    /// Sets the text (cut to the limit); notifies `onValueChanged` when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    /// Ends the edit (and notifies `onEndEdit`) when focused.
    void DeactivateInputField();
    /// Typing while focused; the UI calls it after routing the frame's pointer events.
    /// Escape also ends the edit (and takes the key, so it closes nothing else). The arrows pick
    /// letters as on an arcade's name board, so a pad (whose d-pad arrives as the arrows) can type a
    /// name too: up and down turn the last letter through A-Z and 0-9, right adds a letter, left takes
    /// the last one away.
    void ProcessKeyboard(InputSystem& input);
    /// Return or a pad's A on the focused field starts an edit.
    void Submit() override;

    void UpdateVisuals() override;
    void OnDisable() override;
    bool HandlesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

  private:
    std::string Limited(const std::string& text) const;
    void Change(std::string text);

    std::string m_text;
    bool m_focused = false;
    bool m_allSelected = false;
};

}  // namespace marbo
