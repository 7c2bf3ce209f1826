#pragma once
// The skid marks of a scene: one mesh of quads built from a ring of sections. Each wheel adds a
// section per physics step while it slips; a section joined to the previous one of its trail
// makes a quad between them. Each slot of the ring owns four vertices of the mesh, so a new
// section rewrites its own quad (and empties the one that joined the section it replaces)
// instead of rebuilding the mesh.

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
        /// The section that joined this one to its trail, or -1.
        int nextIndex = -1;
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
    /// The mesh the marks are drawn with: four vertices per slot of the ring; a slot whose
    /// section is not joined to a live one holds an empty (zero-area, clear) quad.
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
    /// Writes the quads changed since the last call into the mesh (done after every frame that
    /// added a mark).
    void UpdateSkidmarksMesh();

    void on_wake() override;
    void on_first_frame() override;
    void on_late_frame() override;

private:
    void BuildRingMesh();
    /// Writes slot `n % ring`'s quad: joined to its last section, or empty.
    void WriteQuad(int n);
    std::shared_ptr<engine::Mesh> mesh_;
    /// Sections whose quads changed since the mesh was last written.
    std::vector<int> changed_;
};
