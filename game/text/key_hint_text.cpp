/*
 * Compares the widget's text with its own last output in each LateUpdate, and fills the marks
 * again only when the text, the device or the binding generation has changed.
 */
#include "game/text/key_hint_text.h"

#include "engine/core/game_object.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/text/binding_names.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(KeyHintText)

void KeyHintText::LateUpdate() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text) return;
    const bool newTemplate = text->text != m_written;
    const InputDevice device = Input::lastDevice();
    if (!newTemplate && device == m_device && Bindings::Generation() == m_generation) return;
    // The written text no longer holds the marks, so the template is kept to name another device's
    // keys later.
    if (newTemplate) m_template = text->text;
    m_device = device;
    m_generation = Bindings::Generation();
    m_written = FillBindingNames(m_template, device);
    text->text = m_written;
}

}  // namespace marbo::game
