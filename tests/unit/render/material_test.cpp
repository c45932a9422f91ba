/*
 * Checks who sees a change to a material. Renderers given the same shared material read one object
 * until one of them asks for its own through material(), which copies the current values and cuts
 * the link. The tests tell sharing from copying by comparing addresses as well as colours. The
 * last test sets the material through the reflected field, the way scene data does, with a
 * resolver that knows a single asset.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace marbo {
namespace {

MeshRenderer* MakeRenderer(const std::string& name, std::shared_ptr<Material> shared) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(shared));
    return r;
}

TEST(MaterialTest, SharedChangesReachEveryUserUntilOneTakesItsOwnCopy) {
    Engine engine;
    auto glow = Material::Create("Glow", Color::FromBytes(50, 50, 80));
    MeshRenderer* a = MakeRenderer("A", glow);
    MeshRenderer* b = MakeRenderer("B", glow);

    // This writes to the shared object itself, so the other renderer sees it at once and no copy
    // is made.
    a->sharedMaterial()->SetColor("_EmissionColor", {255, 0, 164, 1});
    EXPECT_EQ(b->activeMaterial().GetColor("_EmissionColor"), (Color{255, 0, 164, 1}));

    Material* own = a->material();
    ASSERT_NE(own, glow.get());
    EXPECT_EQ(a->material(), own) << "the own copy is made once";
    EXPECT_EQ(own->name, "Glow (Instance)");
    EXPECT_EQ(own->emissionColor, (Color{255, 0, 164, 1})) << "the copy starts from the shared values";

    // One change is made on each side of the split, to different properties, so a leak in either
    // direction would show up below.
    own->SetColor("_EmissionColor", {0, 50, 240, 1});
    glow->SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(glow->emissionColor, (Color{255, 0, 164, 1}));
    EXPECT_EQ(b->activeMaterial().emissionColor, (Color{255, 0, 164, 1}));
    EXPECT_EQ(a->activeMaterial().color, Color::FromBytes(50, 50, 80))
        << "a copy no longer follows the shared one";

    // Assigning a shared material drops the renderer's own copy, and the renderer follows the
    // shared one again.
    a->SetSharedMaterial(glow);
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(&a->activeMaterial(), glow.get());
}

TEST(MaterialTest, ACopiedRendererSharesTheOriginalsOwnMaterialUntilItMakesOne) {
    Engine engine;
    MeshRenderer* original = MakeRenderer("Tile", nullptr);
    // With no shared material given, the own one is made from the default, whose emission must
    // still be black at the end.
    original->material()->SetColor("_EmissionColor", {0, 245, 240, 1});
    GameObject* copyObject = GameObject::Instantiate(original->gameObject());
    auto* copy = copyObject->GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    // Instantiating doesn't copy the material: both renderers point to one object until the copy
    // calls material() itself.
    EXPECT_EQ(&copy->activeMaterial(), original->material());

    copy->material()->SetColor("_EmissionColor", {1, 2, 3, 1});
    EXPECT_EQ(original->material()->emissionColor, (Color{0, 245, 240, 1}));
    // Renderers without a material draw with the default one, which their own copies never change.
    EXPECT_EQ(Material::Default()->emissionColor, (Color{0, 0, 0, 1}));
}

TEST(MaterialTest, ColourPropertiesKeepTheirValuesUnclamped) {
    Material m;
    m.SetColor("_EmissionColor", {255, 150, 0, 1});
    m.SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});
    m.SetFloat("_Glossiness", 0.25f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{255, 150, 0, 1}));
    EXPECT_EQ(m.GetColor("_TintColor"), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // An unknown colour reads as opaque black, and asking for it must not add it, as the
    // HasProperty check below shows.
    EXPECT_EQ(m.GetColor("_Never"), (Color{0, 0, 0, 1}));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_TintColor"));
    EXPECT_FALSE(m.HasProperty("_Never"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    // The tint's alpha is already 0.5 here, so transparency follows the main colour's alpha and
    // not just any colour property.
    EXPECT_FALSE(m.isTransparent());
    m.color.a = 0.5f;
    EXPECT_TRUE(m.isTransparent());
}

// Finds its one asset only when both type and name match, and otherwise returns null with the
// reason in the error text. It keeps a plain pointer, so the asset must outlive it.
class OneAssetResolver : public RefResolver {
  public:
    explicit OneAssetResolver(const Asset* asset) : m_asset(asset) {}
    GameObject* FindObject(std::string_view, std::string& error) override {
        error = "no objects here";
        return nullptr;
    }
    const Asset* FindAsset(std::string_view type, std::string_view name, std::string& error) override {
        if (type == m_asset->Type().name && name == m_asset->name) return m_asset;
        error = "no " + std::string(type) + " named \"" + std::string(name) + "\"";
        return nullptr;
    }

  private:
    const Asset* m_asset;
};

TEST(MaterialTest, SceneFilesNameTheSharedMaterialAndChangesReachTheAsset) {
    Engine engine;
    Material asset;
    asset.name = "mainMat";
    OneAssetResolver refs(&asset);
    const FieldBase* field = MeshRenderer::StaticType().FindField("material");
    ASSERT_NE(field, nullptr);
    auto* r = GameObject::Create("Tile")->AddComponent<MeshRenderer>();

    // Read returns an error text, and an empty one means success.
    EXPECT_EQ(field->Read(r, "mainMat", refs), "");
    // The asset lives on the stack, so the renderer's shared pointer must refer to it without ever
    // deleting it.
    ASSERT_EQ(r->sharedMaterial().get(), &asset);
    r->sharedMaterial()->SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(asset.color, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(field->Write(r), "mainMat");

    // An unknown name and a value of the wrong type both give an error, while null is valid and
    // clears the material.
    EXPECT_NE(field->Read(r, "missing", refs), "");
    EXPECT_NE(field->Read(r, 12, refs), "");
    EXPECT_EQ(field->Read(r, nullptr, refs), "");
    EXPECT_EQ(r->sharedMaterial(), nullptr);
}

}  // namespace
}  // namespace marbo
