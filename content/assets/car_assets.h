#pragma once
// The car package's assets: the shared settings, the ground frictions, the physic materials of
// the grounds, the tyre smoke and skid-mark templates, and the sound clips.

#include <memory>

namespace engine {
class Engine;
struct PhysicMaterial;
}  // namespace engine

namespace content {

/// Names of the ground materials, shared by every scene that lays ground.
inline constexpr const char* kAsphalt = "Ground/Asphalt";
inline constexpr const char* kGrass = "Ground/Grass";
inline constexpr const char* kSand = "Ground/Sand";
inline constexpr const char* kMud = "Ground/Mud";
inline constexpr const char* kTerrainGround = "Ground/Terrain";

/// Splat layers of every terrain the game builds, in this order.
enum SplatLayer { kSplatGrass = 0, kSplatSand = 1, kSplatMud = 2, kSplatAsphalt = 3 };

void register_car_assets(engine::Engine& engine);

/// The shared physic material of a ground.
std::shared_ptr<engine::PhysicMaterial> ground(const char* name);

}  // namespace content
