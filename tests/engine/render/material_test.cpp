// Materials: the common property names reach the fields the renderer draws with, and a
// renderer's own copy leaves every other user of the shared material alone.

#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace engine;

TEST(Material, NamedPropertiesMapOntoTheFields) {
    Material m;
    auto tex = Texture::solid({1, 0, 0, 1});
    m.set_color("_Color", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(m.color, Vec4(0.1f, 0.2f, 0.3f, 1));
    // "_TintColor" is a second name for the same field as "_Color", so it overwrites the colour
    // set just before.
    m.set_color("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(m.color, Vec4(0.5f));
    m.set_color("_EmissionColor", {1, 1, 0, 1});
    EXPECT_EQ(m.emission_color, Vec4(1, 1, 0, 1));
    m.set_texture("_MainTex", tex);
    EXPECT_EQ(m.main_texture, tex);
    m.set_texture_offset("_MainTex", {0, 0.25f});
    m.set_texture_scale("_MainTex", {2, 2});
    EXPECT_EQ(m.texture_offset, Vec2(0, 0.25f));
    EXPECT_EQ(m.get_texture_scale("_MainTex"), Vec2(2));
    m.set_float("_Glossiness", 0.7f);
    EXPECT_FLOAT_EQ(m.smoothness, 0.7f);
    // Setting an emission colour does not switch emission on; only the keyword does, and it shares
    // its state with the field.
    EXPECT_FALSE(m.emission_enabled);
    m.enable_keyword("_EMISSION");
    EXPECT_TRUE(m.emission_enabled);
    EXPECT_TRUE(m.is_keyword_enabled("_EMISSION"));
    m.disable_keyword("_EMISSION");
    EXPECT_FALSE(m.emission_enabled);

    // Names without a field are kept as written, and stay apart from the main texture.
    EXPECT_FALSE(m.has_property("_HorizonColor"));
    // Setting a property creates it, which is why has_property() is false before this line and
    // true after it.
    m.set_color("_HorizonColor", {0, 0, 1, 1});
    EXPECT_TRUE(m.has_property("_HorizonColor"));
    EXPECT_EQ(m.get_color("_HorizonColor"), Vec4(0, 0, 1, 1));
    m.set_texture_offset("_DetailTex", {0.5f, 0});
    EXPECT_EQ(m.get_texture_offset("_DetailTex"), Vec2(0.5f, 0));
    // The offset of another texture was stored under its own name and did not overwrite the main
    // texture's field.
    EXPECT_EQ(m.texture_offset, Vec2(0, 0.25f));
    // Reading a name that was never set gives zeros, not an error.
    EXPECT_EQ(m.get_color("_Nothing"), Vec4(0));
}

TEST(Material, OwnMaterialCopiesOnceAndSharedUsersKeepTheOriginal) {
    test::RenderFixture f{Renderer::Output::Null};
    auto body = std::make_shared<Material>();
    auto glass = std::make_shared<Material>(ShaderKind::Transparent);
    MeshRenderer *a = nullptr, *b = nullptr;
    f.h().build([&] {
        // Both renderers hold the same body material, so a change that leaked out of a's copy
        // would show on b.
        a = &create_node("A").add_component<MeshRenderer>(
            std::vector<std::shared_ptr<Material>>{body, glass});
        b = &create_node("B").add_component<MeshRenderer>(body);
    });
    // The first call replaces the material in slot 0 with a copy and returns it. Later calls find
    // that copy in the slot and return it again.
    auto mine = a->own_material(0);
    ASSERT_NE(mine, body);
    mine->color = {1, 0, 0, 1};
    EXPECT_EQ(body->color, Vec4(1)) << "the shared material is untouched";
    EXPECT_EQ(b->material(0), body);
    EXPECT_EQ(a->own_material(0), mine) << "copied only once";
    a->set_material(0, body);
    // Whether to copy depends on what the slot holds now, not on whether a copy was once made:
    // after set_material() the slot is shared again and the next call must copy anew.
    EXPECT_NE(a->own_material(0), body) << "a material put back in is shared again";

    EXPECT_EQ(a->material_for_submesh(1), glass);
    // With several materials, each submesh uses the one at its own index and those beyond the list
    // get none. A list of one is the exception and serves any submesh.
    EXPECT_EQ(a->material_for_submesh(2), nullptr) << "a submesh without a material";
    EXPECT_EQ(b->material_for_submesh(3), body) << "one material draws every submesh";
    // A negative index gives null too, so callers must check the result.
    EXPECT_EQ(a->material(-1), nullptr);
}

}  // namespace
