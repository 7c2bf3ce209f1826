/*
 * Holds one fixed colour table per environment and makes the simple materials that meshes are
 * drawn with. palette_of() hands out references to tables that last until the program ends, so the
 * prop builder can keep one while it works. Colours from the table reach the props through mesh
 * vertices, while the material functions are called there with plain white.
 */
#include "content/levels/course_materials.h"

namespace content {

const Palette& palette_of(Environment environment) {
    // Values are matched to Palette's fields purely by position, and nearly all share one type, so
    // reordering the fields would swap colours without a compile error. The same holds for the two
    // tables below.
    static const Palette night{
        {{0.16f, 0.24f, 0.13f, 1},
         {0.45f, 0.40f, 0.30f, 1},
         {0.22f, 0.17f, 0.11f, 1},
         {0.20f, 0.20f, 0.22f, 1}},
        {0.17f, 0.17f, 0.19f, 1},
        {0.30f, 0.22f, 0.14f, 1},
        {0.85f, 0.85f, 0.80f, 1},
        {0.55f, 0.57f, 0.60f, 1},
        {0.70f, 0.16f, 0.12f, 1},
        {{0.22f, 0.23f, 0.27f, 1}, {0.30f, 0.27f, 0.25f, 1}, {0.18f, 0.20f, 0.24f, 1}},
        {1.0f, 0.82f, 0.45f, 1},
        {0.35f, 0.32f, 0.28f, 1},
        {0.12f, 0.25f, 0.12f, 1},
        {0.25f, 0.18f, 0.12f, 1}};
    static const Palette day{
        {{0.33f, 0.52f, 0.23f, 1},
         {0.80f, 0.70f, 0.48f, 1},
         {0.38f, 0.28f, 0.17f, 1},
         {0.30f, 0.30f, 0.32f, 1}},
        {0.27f, 0.27f, 0.29f, 1},
        {0.38f, 0.28f, 0.17f, 1},
        {0.95f, 0.95f, 0.92f, 1},
        {0.80f, 0.80f, 0.82f, 1},
        {0.78f, 0.18f, 0.14f, 1},
        {{0.72f, 0.68f, 0.62f, 1}, {0.55f, 0.60f, 0.66f, 1}, {0.78f, 0.58f, 0.45f, 1}},
        {0.95f, 0.90f, 0.70f, 1},
        {0.50f, 0.47f, 0.42f, 1},
        {0.22f, 0.45f, 0.18f, 1},
        {0.38f, 0.27f, 0.17f, 1}};
    static const Palette desert{
        {{0.55f, 0.52f, 0.30f, 1},
         {0.86f, 0.70f, 0.46f, 1},
         {0.45f, 0.32f, 0.19f, 1},
         {0.42f, 0.38f, 0.34f, 1}},
        {0.44f, 0.40f, 0.36f, 1},
        {0.42f, 0.30f, 0.18f, 1},
        {0.96f, 0.90f, 0.75f, 1},
        {0.55f, 0.38f, 0.22f, 1},
        {0.80f, 0.30f, 0.18f, 1},
        {{0.80f, 0.66f, 0.48f, 1}, {0.72f, 0.58f, 0.42f, 1}, {0.66f, 0.52f, 0.38f, 1}},
        {0.95f, 0.80f, 0.50f, 1},
        {0.58f, 0.40f, 0.27f, 1},
        {0.40f, 0.50f, 0.25f, 1},
        {0.40f, 0.30f, 0.18f, 1}};
    switch (environment) {
        case Environment::CityNight: return night;
        case Environment::CityDay: return day;
        case Environment::Desert: return desert;
    }
    // A value outside the named environments still gets a valid reference.
    return day;
}

// Each call makes a new material, so changing one leaves the others alone.
std::shared_ptr<engine::Material> surface_material(const engine::Vec4& color) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    m->color = color;
    m->smoothness = 0.05f;
    return m;
}

// Unlit shading keeps night windows and lamp heads bright under the dim moon.
std::shared_ptr<engine::Material> glowing_material(const engine::Vec4& color) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
    m->color = color;
    return m;
}

}  // namespace content
