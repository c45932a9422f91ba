/*
 * Feeds JSON values to widget fields through the type registry, the way scene data reaches them,
 * and checks the results and the error texts. ReadField looks the field up by name on the
 * component's runtime type and lets it parse the value, with ByName turning object names into live
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace marbo {
namespace {

/// Resolves object references by name among the live objects.
class ByName : public RefResolver {
  public:
    GameObject* FindObject(std::string_view path, std::string& error) override {
        GameObject* o = GameObject::Find(path);
        if (!o) error = "no object " + std::string(path);
        return o;
    }
    const Asset* FindAsset(std::string_view, std::string_view, std::string& error) override {
        error = "no assets here";
        return nullptr;
    }
};

// An empty string means success; anything else is the error text, including the one for an unknown
// field name.
std::string ReadField(Component& c, const char* field, const nlohmann::json& value) {
    ByName refs;
    const FieldBase* f = c.Type().FindField(field);
    if (!f) return std::string("no field ") + field;
    return f->Read(&c, value, refs);
}

using SceneFieldsTest = UiTest;

TEST_F(SceneFieldsTest, WidgetsReadTheirFieldsFromSceneData) {
    RegisterUiTypes();
    for (const char* type : {"Canvas", "RectTransform", "CanvasGroup", "RectMask2D", "Image", "Text",
                             "Button", "Toggle", "Slider", "InputField", "ScrollRect", "EventTrigger"})
        EXPECT_TRUE(TypeRegistry::FindComponent(type)) << type;

    Button* b = MakeButton("Quality3", canvas, {0, 0, 100, 100});
    EXPECT_EQ(ReadField(*b, "colors", {{"normalColor", "#f5005cff"}}), "");
    EXPECT_EQ(b->colors.normalColor, Color::FromBytes(245, 0, 92));
    // Keys left out of the JSON keep their defaults, so scene data may name just the colours it
    // changes.
    EXPECT_EQ(b->colors.pressedColor, ColorBlock{}.pressedColor);
    EXPECT_EQ(ReadField(*b, "colors", {{"hoverColor", "#ffffff"}}),
              "unknown colour block key \"hoverColor\"");
    EXPECT_EQ(ReadField(*b, "targetGraphic", "Quality3"), "");
    // The JSON names an object, and the field picks the Graphic on it.
    EXPECT_EQ(b->targetGraphic.Get(), b->gameObject().GetComponent<Graphic>());

    auto* text = b->gameObject().AddComponent<Text>();
    EXPECT_EQ(ReadField(*text, "alignment", "MiddleRight"), "");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(ReadField(*text, "color", {1, 0, 0, 0.5}), "");
    EXPECT_EQ(text->color, (Color{1, 0, 0, 0.5f}));

    auto* slider = b->gameObject().AddComponent<Slider>();
    EXPECT_EQ(ReadField(*slider, "minValue", -80), "");
    EXPECT_EQ(ReadField(*slider, "maxValue", 0), "");
    // Read after both limits, so -20 meets the range -80 to 0 and not the slider's initial one.
    EXPECT_EQ(ReadField(*slider, "value", -20), "");
    EXPECT_EQ(slider->value(), -20);
    const MethodInfo* set = slider->Type().FindMethod("SetValue");
    ASSERT_TRUE(set);
    // A call by name is clamped like a direct one: -100 ends up as -80.
    set->invoke(*slider, MethodArg(-100.f));
    EXPECT_EQ(slider->value(), -80);
}

}  // namespace
}  // namespace marbo
