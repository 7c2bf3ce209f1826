#pragma once
// An axis-aligned box: centre and half-size.

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    static Bounds from_min_max(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    /// Grows the box to hold `p`.
    void encapsulate(const Vec3& p) {
        // The compares glm::min and glm::max make, written out: theirs go through a function
        // pointer per component, and meshes written a few vertices a frame (skid marks) grow
        // their bounds for each one.
        const Vec3 lo = min(), hi = max();
        Vec3 new_lo, new_hi;
        for (int k = 0; k < 3; ++k) {
            new_lo[k] = p[k] < lo[k] ? p[k] : lo[k];
            new_hi[k] = hi[k] < p[k] ? p[k] : hi[k];
        }
        *this = from_min_max(new_lo, new_hi);
    }
    void encapsulate(const Bounds& b) {
        *this = from_min_max(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    bool contains(const Vec3& p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
    bool intersects(const Bounds& b) const {
        const Vec3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
};

}  // namespace engine
