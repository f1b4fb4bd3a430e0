// Materials: named values, draw queues, and a renderer's shared material against its own copy.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::Material;

// Checks the values a material keeps under names, the draw queue it takes from its shader, and how
// renderers share or copy materials. The first two tests use a Material alone; the others go
// through MeshRenderer, where sharedMaterial() returns what is stored and material() may first
// replace it with a private copy. How the material was set decides this: one from
// SetSharedMaterial is copied on access, one from SetMaterial is handed out as it is.
TEST(Material, NamedValuesAndTheMainShortcuts) {
    Material m("Standard");
    EXPECT_EQ(m.name, "Standard");
    EXPECT_EQ(m.color(), Color::white);
    EXPECT_EQ(m.mainTexture(), nullptr);
    // A name that was never set reads as zero or clear instead of failing.
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::clear);
    // Asking for the main texture above did not create an entry for it.
    EXPECT_FALSE(m.HasProperty("_MainTex"));

    auto frame = std::make_shared<engine::Texture2D>(1, 1, "Beam1");
    m.SetTexture("_MainTex", frame);
    m.SetColor(Color::red);
    m.SetFloat("_Glossiness", 0.25f);
    EXPECT_EQ(m.mainTexture(), frame);
    // SetColor writes the same entry that the name _Color reads, just as mainTexture() reads
    // _MainTex.
    EXPECT_EQ(m.GetColor("_Color"), Color::red);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    // Setting null removes the entry, so HasProperty turns false again.
    m.SetMainTexture(nullptr);
    EXPECT_FALSE(m.HasProperty("_MainTex"));

    const Material copy(m);
    // A copy takes the values but gets an id of its own.
    EXPECT_NE(copy.id(), m.id());
    EXPECT_EQ(copy.color(), Color::red);
    EXPECT_EQ(copy.GetFloat("_Glossiness"), 0.25f);
}

TEST(Material, TheQueueComesFromTheShaderUnlessSet) {
    struct Case {
        const char* shader;
        int queue;
    };
    const Case cases[] = {
        {"Standard", Material::kGeometryQueue},
        {"Unlit/Color", Material::kGeometryQueue},
        {"Legacy Shaders/Transparent/Diffuse", Material::kTransparentQueue},
        {"Particles/Standard Unlit", Material::kTransparentQueue},
        {"Sprites/Default", Material::kTransparentQueue},
        {"GUI/Text Shader", Material::kTransparentQueue},
    };
    for (const Case& c : cases) {
        const Material m(c.shader);
        EXPECT_EQ(m.renderQueue(), c.queue) << c.shader;
        EXPECT_EQ(m.isTransparent(), c.queue > Material::kTransparentThreshold) << c.shader;
    }
    engine::MemoryLogSink log;
    Material m("Standard", "Glass");
    m.SetRenderQueue(3100);
    EXPECT_TRUE(m.isTransparent());
    m.SetRenderQueue(9000);
    // The refused 9000 leaves the earlier 3100 in force, not the shader's queue.
    EXPECT_EQ(m.renderQueue(), 3100);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Material 'Glass': render queue 9000"));
    // -1 is no queue number but drops the override, so the shader's queue applies again.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), Material::kGeometryQueue);
}

class RendererMaterialTest : public testsupport::EngineTest {
protected:
    engine::MeshRenderer* MakeRenderer(const char* name, std::shared_ptr<Material> material) {
        auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        // Set as shared, so the first material() call on the renderer makes a copy. With null the
        // renderer starts without a material.
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(RendererMaterialTest, OneRendererRecolouredLeavesTheOthersAlone) {
    auto shared = std::make_shared<Material>("Standard", "Zombie");
    auto* first = MakeRenderer("Zombie A", shared);
    auto* second = MakeRenderer("Zombie B", shared);

    // This call makes the copy and stores it in the renderer. The reference does not keep the copy
    // alive, so own should not be used once SetSharedMaterial has replaced it below.
    Material& own = first->material();
    own.SetColor(Color::red);
    EXPECT_EQ(own.name, "Zombie (Instance)");
    EXPECT_EQ(&first->material(), &own);  // the copy is made once
    EXPECT_EQ(first->sharedMaterial().get(), &own);
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(second->sharedMaterial(), shared);
    EXPECT_EQ(second->sharedMaterial()->color(), Color::white);

    // Changing the shared material changes every renderer still using it.
    shared->SetColor(Color::blue);
    EXPECT_EQ(second->sharedMaterial()->color(), Color::blue);
    EXPECT_EQ(first->material().color(), Color::red);

    // A new shared material means a new copy on the next access.
    first->SetSharedMaterial(shared);
    // Has to come before the next material() call, which puts a copy in place of the shared one.
    EXPECT_EQ(first->sharedMaterial(), shared);
    EXPECT_NE(&first->material(), shared.get());
    // The new copy starts from the shared material's present blue; the red of the earlier copy is
    // gone.
    EXPECT_EQ(first->material().color(), Color::blue);
}

TEST_F(RendererMaterialTest, AnAssignedMaterialIsTheRenderersOwnAndNoneMakesADefault) {
    auto given = std::make_shared<Material>("Unlit/Color", "Beam");
    auto* renderer = MakeRenderer("Laser", nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    renderer->SetMaterial(given);
    EXPECT_EQ(&renderer->material(), given.get());

    auto* bare = MakeRenderer("Bare", nullptr);
    Material& made = bare->material();
    EXPECT_EQ(made.shaderName(), "Standard");
    EXPECT_EQ(bare->sharedMaterial().get(), &made);

    // Several slots: an empty one keeps its place; an empty first slot gets a default on access.
    bare->SetSharedMaterials({nullptr, given});
    EXPECT_EQ(bare->sharedMaterials().size(), 2u);
    // Reads the first slot, and must be checked before material() fills it.
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    EXPECT_EQ(bare->material().shaderName(), "Standard");
    // The default went into the first slot only.
    EXPECT_EQ(bare->sharedMaterials()[1], given);
}

}  // namespace
