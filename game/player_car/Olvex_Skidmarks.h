#pragma once
// The skid marks of a scene: one mesh of quads built from a ring of sections. Each wheel adds a
// section per physics step while it slips; a section joined to the previous one of its trail
// makes a quad between them.

#include <vector>

#include "engine/core/scene.h"
#include "engine/render/mesh.h"

class Olvex_Skidmarks : public engine::Component {
public:
    struct markSection {
        engine::Vec3 pos{0, 0, 0};
        engine::Vec3 normal{0, 0, 0};
        engine::Vec4 tangent{0, 0, 0, 0};
        engine::Vec3 posl{0, 0, 0};
        engine::Vec3 posr{0, 0, 0};
        float intensity = 0;
        int lastIndex = -1;
    };

    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    float minDistance = 0.1f;
    int numMarks = 0;
    std::vector<markSection> skidmarks;
    bool updated = false;

    /// Adds a section; returns its index (to pass as `lastIndex` next time), or -1 for a
    /// negative intensity, which adds nothing.
    int AddSkidMark(const engine::Vec3& pos, const engine::Vec3& normal, float intensity,
                    int lastIndex);
    /// The mesh the marks are drawn with.
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
    /// Rebuilds the mesh from the ring now (done after every frame that added a mark).
    void UpdateSkidmarksMesh();

    void on_wake() override;
    void on_first_frame() override;
    void on_late_frame() override;

private:
    std::shared_ptr<engine::Mesh> mesh_;
};
