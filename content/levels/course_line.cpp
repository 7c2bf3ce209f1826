/*
 * Walks the table's segments with a running position and yaw, then derives everything else from
 * the resulting samples. The constructor fills points_ and settles a lap's closing error before
 * finish() builds tangents, distances, curvature, bounds and a grid of sample indices. The queries
 * afterwards only read these arrays, and pass indices through clamp_index(), which wraps on a lap
 * and clamps on an open course.
 */
#include "content/levels/course_line.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace content {

using engine::Vec3;

namespace {

// Yaw 0 points along +z and 90 along +x, so a positive turn bends right.
Vec3 heading(float yaw_degrees) {
    const float r = yaw_degrees * engine::math::kDeg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

}  // namespace

CourseLine::CourseLine(const CourseTable& table, float spacing)
    : closed_(table.closed), spacing_(spacing) {
    Vec3 p{0, table.roadHeight, 0};
    float yaw = 0;
    points_.push_back(p);
    for (const Segment& s : table.road) {
        if (s.turn == 0) {
            // A whole number of steps makes the segment end exactly at its length: 25 m at spacing
            // 2 gives 13 steps of about 1.92 m. At least one step keeps a very short segment from
            // vanishing.
            const int n = std::max(1, static_cast<int>(std::round(s.length / spacing)));
            for (int i = 0; i < n; ++i) points_.push_back(p += heading(yaw) * (s.length / n));
            continue;
        }
        // Arcs are stepped by chords of equal turn, so the line stays on the circle.
        const float arc = std::abs(s.turn) * engine::math::kDeg2Rad * s.radius;
        const int n = std::max(1, static_cast<int>(std::round(arc / spacing)));
        const float step = s.turn / static_cast<float>(n);
        // For 90 degrees at radius 20 the arc is 31.4 m, giving 16 steps of 5.625 degrees and
        // chords of about 1.96 m.
        const float chord = 2 * s.radius * std::sin(std::abs(step) * 0.5f * engine::math::kDeg2Rad);
        for (int i = 0; i < n; ++i) {
            // A chord points halfway between the headings at its two ends, hence the half step
            // before yaw takes the full one.
            p += heading(yaw + step * 0.5f) * chord;
            yaw += step;
            points_.push_back(p);
        }
    }
    if (closed_ && points_.size() > 2) {
        // The last sample is the first again: drop it and spread the gap over the lap.
        const Vec3 gap = points_.front() - points_.back();
        if (engine::math::magnitude(gap) > 5)
            engine::log::warning("course " + std::to_string(table.number) + " closes with a gap");
        const auto n = static_cast<float>(points_.size() - 1);
        // The shift grows from nothing at the first sample to the whole gap at the last, which
        // lands on the first and can then be dropped.
        for (std::size_t i = 0; i < points_.size(); ++i)
            points_[i] += gap * (static_cast<float>(i) / n);
        points_.pop_back();
    }
    finish();
}

// Needs the final points_. Tangents are completed in their own loop because curvature reads them
// three samples ahead.
void CourseLine::finish() {
    const int n = size();
    tangents_.resize(points_.size());
    curvature_.assign(points_.size(), 0);
    distance_.assign(points_.size(), 0);
    for (int i = 0; i < n; ++i) {
        // An open course has no neighbour beyond its ends, so the end sample itself stands in and
        // the difference is one-sided.
        const int a = closed_ ? (i + n - 1) % n : std::max(0, i - 1);
        const int b = closed_ ? (i + 1) % n : std::min(n - 1, i + 1);
        tangents_[static_cast<std::size_t>(i)] = engine::math::normalize(
            points_[static_cast<std::size_t>(b)] - points_[static_cast<std::size_t>(a)]);
        if (i > 0)
            distance_[static_cast<std::size_t>(i)] =
                distance_[static_cast<std::size_t>(i - 1)] +
                engine::math::distance(points_[static_cast<std::size_t>(i)],
                                       points_[static_cast<std::size_t>(i - 1)]);
    }
    // A lap's length includes the way back from the last sample to the first.
    if (closed_ && n > 1)
        distance_.push_back(distance_.back() +
                            engine::math::distance(points_.back(), points_.front()));
    // Curvature from the change of heading over +-3 samples, smoothing the chord steps.
    for (int i = 0; i < n; ++i) {
        const Vec3& t0 = tangent(closed_ ? (i + n - 3) % n : i - 3);
        const Vec3& t1 = tangent(closed_ ? (i + 3) % n : i + 3);
        const float cross = t0.z * t1.x - t0.x * t1.z;  // positive when turning right
        const float span = spacing_ * 6;
        // On a right-hand bend of radius 60 at spacing 2, the heading turns 0.2 rad over 12 m,
        // giving 1/60. The clamp keeps rounding error from making asin return NaN.
        curvature_[static_cast<std::size_t>(i)] = std::asin(std::clamp(cross, -1.0f, 1.0f)) / span;
    }
    min_ = {points_[0].x, points_[0].z};
    max_ = min_;
    for (int i = 0; i < n; ++i) {
        const Vec3& q = points_[static_cast<std::size_t>(i)];
        min_ = {std::min(min_.x, q.x), std::min(min_.y, q.z)};
        max_ = {std::max(max_.x, q.x), std::max(max_.y, q.z)};
        // Floor keeps cells equally wide across zero: x = -3 falls in cell -1, where truncation
        // would put it in cell 0.
        cells_[cell_key(static_cast<int>(std::floor(q.x / kCell)),
                        static_cast<int>(std::floor(q.z / kCell)))]
            .push_back(i);
    }
}

int CourseLine::clamp_index(int i) const {
    const int n = size();
    // The remainder of a negative number is negative in C++, so n is added: -1 of 100 becomes 99.
    if (closed_) return ((i % n) + n) % n;
    return std::clamp(i, 0, n - 1);
}

Vec3 CourseLine::side(int i) const {
    const Vec3& t = tangent(i);
    return {t.z, 0, -t.x};
}

int CourseLine::index_at(float fraction) const {
    const float want = std::clamp(fraction, 0.0f, 1.0f) * length();
    // The search leaves out a lap's extra closing distance. Fraction 1 on a lap therefore yields
    // size(), which wraps to sample 0.
    const auto it = std::lower_bound(distance_.begin(), distance_.begin() + size(), want);
    return clamp_index(static_cast<int>(it - distance_.begin()));
}

int CourseLine::advance(int i, float metres) const {
    return clamp_index(i + static_cast<int>(std::round(metres / spacing_)));
}

float CourseLine::nearest(float x, float z, float reach, int* index) const {
    // Enough cells each way to cover the reach: 20 m needs two, a 5 by 5 block.
    const int r = static_cast<int>(std::ceil(reach / kCell));
    const int cx = static_cast<int>(std::floor(x / kCell));
    const int cz = static_cast<int>(std::floor(z / kCell));
    // Squared distances are compared until the end; a sample exactly at the reach does not count.
    float best = reach * reach;
    int found = -1;
    for (int dz = -r; dz <= r; ++dz) {
        for (int dx = -r; dx <= r; ++dx) {
            const auto it = cells_.find(cell_key(cx + dx, cz + dz));
            if (it == cells_.end()) continue;
            for (int i : it->second) {
                const Vec3& q = points_[static_cast<std::size_t>(i)];
                const float d = (q.x - x) * (q.x - x) + (q.z - z) * (q.z - z);
                if (d < best) {
                    best = d;
                    found = i;
                }
            }
        }
    }
    if (index) *index = found;
    return found < 0 ? reach + 1 : std::sqrt(best);
}

}  // namespace content
