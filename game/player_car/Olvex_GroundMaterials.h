#pragma once
// The ground frictions: per physic material, the tyre stiffnesses, the slip above which smoke
// shows, the wheel damping, the smoke template and the skid clip. Loaded once by name and
// shared; entry 0 is also the default ground.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"
#include "engine/physics/collider.h"

struct GroundMaterialFrictions {
    std::shared_ptr<engine::PhysicMaterial> groundMaterial;
    float forwardStiffness = 1;
    float sidewaysStiffness = 1;
    float slip = 0.25f;
    float damp = 1;
    engine::Template groundParticles;
    engine::AudioClipPtr groundSound;
};

class Olvex_GroundMaterials {
public:
    static constexpr const char* kAssetName = "OlvexAssets/Olvex_GroundMaterials";

    /// The shared asset, loaded on first use (null when the game has none).
    static std::shared_ptr<Olvex_GroundMaterials> instance();

    std::vector<GroundMaterialFrictions> frictions;
    bool useTerrainSplatMapForGroundFrictions = false;
    std::shared_ptr<engine::PhysicMaterial> terrainPhysicMaterial;
    /// For each splat layer j, the index of the entry of `frictions` to use.
    std::vector<int> terrainSplatMapIndex;
};
