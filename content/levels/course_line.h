#pragma once
// The centre line of a course, traced from its table's straights and arcs, sampled every few
// metres, and a lookup of the nearest point of the line for the terrain and the props.

#include <unordered_map>
#include <vector>

#include "content/levels/course_table.h"

namespace content {

class CourseLine {
public:
    /// Traces `table`'s road from the origin (at the road's height) heading along +z. A lap's
    /// small closing error is spread along the line so that it meets its start.
    explicit CourseLine(const CourseTable& table, float spacing = 2.0f);

    int size() const { return static_cast<int>(points_.size()); }
    bool closed() const { return closed_; }
    float length() const { return distance_.empty() ? 0 : distance_.back(); }
    const engine::Vec3& point(int i) const { return points_[clamp_index(i)]; }
    /// Unit heading of the road at sample `i`.
    const engine::Vec3& tangent(int i) const { return tangents_[clamp_index(i)]; }
    /// Unit vector to the road's right at sample `i`.
    engine::Vec3 side(int i) const;
    /// Signed curvature at sample `i` (1 / radius; positive turns right).
    float curvature(int i) const { return curvature_[clamp_index(i)]; }
    float distance(int i) const { return distance_[clamp_index(i)]; }
    /// The sample at `fraction` 0..1 of the length.
    int index_at(float fraction) const;
    /// The sample `metres` further on (wrapping on a lap, clamped otherwise).
    int advance(int i, float metres) const;
    const std::vector<engine::Vec3>& points() const { return points_; }

    /// Horizontal distance from (x, z) to the nearest sample within `reach`, and that sample;
    /// `reach` + 1 and -1 when none is that near.
    float nearest(float x, float z, float reach, int* index = nullptr) const;

    /// Smallest and largest x and z of the line.
    engine::Vec2 min() const { return min_; }
    engine::Vec2 max() const { return max_; }

private:
    int clamp_index(int i) const;
    void finish();
    static long long cell_key(int cx, int cz) {
        return (static_cast<long long>(cx) << 32) ^ (cz & 0xffffffffLL);
    }

    bool closed_ = false;
    float spacing_ = 2;
    std::vector<engine::Vec3> points_;
    std::vector<engine::Vec3> tangents_;
    std::vector<float> curvature_;
    std::vector<float> distance_;
    engine::Vec2 min_{0}, max_{0};
    static constexpr float kCell = 16;
    std::unordered_map<long long, std::vector<int>> cells_;
};

}  // namespace content
