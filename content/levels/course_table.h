#pragma once
// A course as data: the road's centre line as straights and arcs, its grounds, the terrain
// around it, the environment it is lit and dressed for, and where the course's objects stand
// (as fractions of the way along the road). The course builder turns one table into a level.

#include <vector>

#include "engine/math/mathf.h"

namespace content {

/// The three looks of the career: city blocks and lamps by night, the open city by day, desert
/// dunes and rocks.
enum class Environment { CityNight, CityDay, Desert };

/// One piece of the centre line: a straight (`turn` 0) of `length` metres, or an arc turning
/// `turn` degrees (positive right, negative left) on a circle of `radius` metres.
struct Segment {
    float length = 0;
    float turn = 0;
    float radius = 0;
};

inline Segment straight(float length) { return {length, 0, 0}; }
inline Segment right(float degrees, float radius) { return {0, degrees, radius}; }
inline Segment left(float degrees, float radius) { return {0, -degrees, radius}; }

struct CourseTable {
    int number = 0;              // career level 1..15, 0 for the tutorial
    const char* rootName = "";   // the level root's object name
    const char* levelName = "";  // the start grid's typed level name
    const char* rule = "";       // the rule shown on the level screen
    Environment environment = Environment::CityDay;
    /// A lap: the centre line comes back to where it starts (its pieces must close).
    bool closed = false;
    std::vector<Segment> road = {};
    float roadWidth = 14;
    const char* roadGround = nullptr;   // ground name of the road's physic material
    const char* vergeGround = nullptr;  // ground of the terrain next to the road
    /// Height of the road above the world's origin.
    float roadHeight = 0;
    /// Height of the hills, dunes or mounds away from the road.
    float relief = 10;
    /// Fences along both sides, tagged "border".
    bool fences = true;
    /// Concrete walls inside the fences on the tight bends, tagged "Wall" (the drift levels).
    bool cornerWalls = false;
    /// Course objects, each at a fraction 0..1 of the road's length.
    std::vector<float> ramps = {};
    std::vector<float> nosPickups = {};
    std::vector<float> checkpoints = {};
    std::vector<float> collectionPoints = {};
    std::vector<float> turnZones = {};
    /// Opponents on the grid behind the player; a boss is one opponent with the player's speed.
    int opponents = 0;
    bool boss = false;
    /// Opponents use the player's car model.
    bool sameCar = false;
    /// Metres within which a waypoint counts as passed.
    int passRadius = 14;
    unsigned seed = 1;
};

}  // namespace content
