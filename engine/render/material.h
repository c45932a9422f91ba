#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace marbo {

/// How a material shades: lit by the scene's lights, or its colour as it is.
enum class MaterialShader { Standard, Unlit };
/// How a material's pixels combine with what is behind them.
enum class MaterialBlend { Opaque, Transparent, Additive };

}  // namespace marbo

MARBO_ENUM(marbo::MaterialShader, "Standard", "Unlit");
MARBO_ENUM(marbo::MaterialBlend, "Opaque", "Transparent", "Additive");

namespace marbo {

/// Surface settings shared by every renderer that uses them: a main colour ("_Color"), an emission
/// colour ("_EmissionColor", channels may be far above 1: the renderer tone-maps them into a glow), a
/// texture by sprite name, the shading and the blending. Materials are data assets (content files) or
/// made in code; renderers hold them through shared pointers, and `RendererComponent::material()` makes
/// an object's own copy.
class Material : public Asset {
    MARBO_ASSET(Material)
  public:
    Material();
    Material(const Material& other);
    Material& operator=(const Material& other);

    /// A new material with the given main colour.
    static std::shared_ptr<Material> Create(std::string name = "Material", Color color = {1, 1, 1, 1});

    Color color{1, 1, 1, 1};
    /// Black means no glow. Not divided by anything: 255 is an intensity of 255.
    Color emissionColor{0, 0, 0, 1};
    MaterialShader shader = MaterialShader::Standard;
    MaterialBlend blend = MaterialBlend::Opaque;
    /// Sprite name of the texture ("" for none); see SpriteLibrary.
    std::string mainTexture;

    /// Sets a colour property; "_Color" and "_EmissionColor" drive the picture, other names are stored.
    void SetColor(std::string_view property, Color value);
    /// A colour property; black with alpha 1 for a property never set.
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    /// Shader keywords are accepted and remembered (emission is always on here).
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// Draws with blending (transparent or additive, or a main colour alpha below 1).
    bool isTransparent() const { return blend != MaterialBlend::Opaque || color.a < 1.f; }

    /// The material used by renderers that have none (white, lit, opaque); never changed by the engine.
    static const std::shared_ptr<Material>& Default();

    static void Describe(TypeBuilder<Material>& t) {
        t.Field("color", &Material::color)
            .Field("emissionColor", &Material::emissionColor)
            .Field("shader", &Material::shader)
            .Field("blend", &Material::blend)
            .Field("mainTexture", &Material::mainTexture);
    }

  private:
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, bool, std::less<>> m_keywords;
};

/// Material fields of components: a material asset by name in scene files, null for none. The asset
/// stays owned by the content; the pointer only shares it.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static std::string Read(std::shared_ptr<Material>& m, const nlohmann::json& v, RefResolver& refs);
    static void Remap(std::shared_ptr<Material>&, const IdRemap&) {}
    static nlohmann::json Write(const std::shared_ptr<Material>& m) {
        return m ? nlohmann::json(m->name) : nlohmann::json();
    }
};

}  // namespace marbo
