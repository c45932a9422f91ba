/*
 * Stores a material's named colours, floats and keywords, and resolves material names in scene
 * JSON to loaded assets. Two colour names are routed to the public fields, so setting them by name
 * or directly is the same thing; other names go into a map. FieldCodec's Read hands out pointers
 * to assets it does not own.
 */
#include "engine/render/material.h"

#include "engine/core/type_builder.h"

namespace marbo {

MARBO_DEFINE_TYPE(Material)

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kEmission = "_EmissionColor";
}  // namespace

Material::Material() {
    name = "Material";
}
Material::Material(const Material& other) = default;
Material& Material::operator=(const Material& other) = default;

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == kColor)
        color = value;
    else if (property == kEmission)
        emissionColor = value;
    else
        m_colors.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == kColor) return color;
    if (property == kEmission) return emissionColor;
    auto it = m_colors.find(property);
    return it == m_colors.end() ? Color{0, 0, 0, 1} : it->second;
}

// True for the two built-in colours even if never set, and for names stored by SetColor or
// SetFloat; keywords do not count.
bool Material::HasProperty(std::string_view property) const {
    return property == kColor || property == kEmission || m_colors.count(property) ||
           m_floats.count(property);
}

void Material::SetFloat(std::string_view property, float value) {
    m_floats.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = m_floats.find(property);
    return it == m_floats.end() ? 0.f : it->second;
}

void Material::EnableKeyword(std::string_view keyword) {
    m_keywords.insert_or_assign(std::string(keyword), true);
}
void Material::DisableKeyword(std::string_view keyword) {
    m_keywords.insert_or_assign(std::string(keyword), false);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    auto it = m_keywords.find(keyword);
    // A disabled keyword stays in the map as false, so finding it is not enough.
    return it != m_keywords.end() && it->second;
}

// Built on the first call and shared by all callers, so a change made through the pointer shows
// wherever it is used.
const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> m = Create("Default-Material");
    return m;
}

// Returns an empty string on success and an error message otherwise; on an error m keeps its
// former value.
std::string FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& m, const nlohmann::json& v,
                                                        RefResolver& refs) {
    if (v.is_null()) {
        m = nullptr;
        return {};
    }
    if (!v.is_string()) return JsonTypeError("a material name", v);
    std::string err;
    const Asset* a = refs.FindAsset(Material::StaticType().name, v.get<std::string>(), err);
    if (!a) return err;
    // The lookup yields a plain Asset, so its type is checked before the cast below strips const.
    const auto* found = dynamic_cast<const Material*>(a);
    if (!found) return "asset \"" + v.get<std::string>() + "\" is not a Material";
    // Scenes change their materials at run time (level colours), so the shared asset is writable; the
    // content keeps ownership and the pointer does not free it.
    m = std::shared_ptr<Material>(std::shared_ptr<Material>(), const_cast<Material*>(found));
    return {};
}

}  // namespace marbo
