#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/input/input_action.h"

namespace marbo::game {

/// Names the keys or pad buttons in a hint: the text of the UI text on its object (as LocalizedText puts
/// it there) may hold `{Action}` marks, such as "{Tap}" or "{RightForward}", and `{Back}`; each shows the
/// names of the device the player pressed last, and changes when the player switches device, rebinds or
/// switches language.
class KeyHintText : public marbo::Component {
    MARBO_COMPONENT(KeyHintText)
  public:
    void LateUpdate() override;

    static void Describe(marbo::TypeBuilder<KeyHintText>&) {}

  private:
    /// The text with its marks, as last found on the widget.
    std::string m_template;
    /// What this component last wrote; a different text on the widget is a new template.
    std::string m_written;
    marbo::InputDevice m_device = marbo::InputDevice::Keyboard;
    int m_generation = -1;
};

}  // namespace marbo::game
