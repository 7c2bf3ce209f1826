/*
 * Holds the plan of the tutorial and the career levels as one table of rows, and turns a row into
 * a course in the scene. A level number passes through `level_table` to its row; `build_level`
 * hands that row to the course builder and the driver wiring, then adds the components that need
 * the finished nodes. The returned layout carries the built nodes on to the code that sets up the
 * level's start. The table is built once and shared read-only, while the command-line choice of
 * level travels separately, through the saved preferences.
 */
#include "content/levels/levels.h"

#include <cstdlib>

#include "content/assets/car_assets.h"
#include "content/levels/course_drivers.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/ApplyForce.h"
#include "game/player_car/MyTurnZone.h"
#include "game/player_car/PointCollection.h"
#include "game/player_car/PointCollission.h"
#include "game/race/VarnokPosition.h"

namespace content {

namespace {

using E = Environment;

// A lap of two sides X and Y, each turning as much left as right: X, bend, Y, bend, X, bend,
// Y, bend closes on itself whatever X and Y hold.
std::vector<Segment> lap(const std::vector<Segment>& x, const std::vector<Segment>& y,
                         float radius) {
    // The four right bends make the full 360 degrees, so a side must add none of its own: level
    // 4's X turns left 35, right 70, left 35, which nets 0. The second X then runs opposite to the
    // first, and the second Y to the first Y, so their offsets cancel. Change one angle inside a
    // side without balancing it and the ends of the road no longer meet. Each side counts twice in
    // the length of the lap.
    std::vector<Segment> out;
    for (int k = 0; k < 2; ++k) {
        out.insert(out.end(), x.begin(), x.end());
        out.push_back(right(90, radius));
        out.insert(out.end(), y.begin(), y.end());
        out.push_back(right(90, radius));
    }
    return out;
}

// Roads are between 2.0 and 2.9 km (the mud road 1.7 km): 60 to 120 s for a good driver.
// From level 8 on the roads are wider (and level 11's and 15's bends opened out): the
// opponents there race the player to the line, and a car on the keys turns less at speed than
// they do.
std::vector<CourseTable> make_tables() {
    // One slot more than the career has levels, so that a level's number is also its index and
    // slot 0 is left for the tutorial. The rows use designated initialisers, which must keep the
    // order in which `CourseTable` declares its fields; a field left out takes its default, as
    // `roadWidth` does on level 1. A new level needs its own row here, or its slot stays a default
    // one with an empty road.
    std::vector<CourseTable> t(kCareerLevels + 1);
    t[0] = {.number = 0,
            .rootName = "Tutorial Level",
            .rule = "Learn the controls.",
            .environment = E::CityDay,
            .road = {straight(650)},
            .roadWidth = 16,
            .roadGround = kAsphalt,
            .vergeGround = kGrass,
            .relief = 6,
            .nosPickups = {0.5f},
            .seed = 100};
    t[1] = {.number = 1,
            .rootName = "Challenge 1",
            .levelName = "Challenge 1",
            .rule = "Reach The Finish Line On Time.",
            .environment = E::CityNight,
            .road = {straight(350), right(90, 110), straight(250), left(90, 130), straight(300),
                     left(60, 150), right(60, 150), straight(250), right(90, 120), straight(200),
                     left(90, 140), straight(300)},
            .roadGround = kAsphalt,
            .vergeGround = kGrass,
            // The chase camera rides at 2160 m on this level: the road lies just below it,
            // on flat land.
            .roadHeight = 2156,
            .relief = 0,
            .nosPickups = {0.3f, 0.62f, 0.85f},
            .opponents = 2,
            .seed = 1};
    t[2] = {.number = 2,
            .rootName = "Level 2",
            .rule = "Race with 2 opponents & last player will be eliminated by time 20s.",
            .environment = E::CityDay,
            .road = {straight(300), left(70, 120), straight(200), right(120, 100), straight(250),
                     left(50, 180), straight(200), right(60, 140), straight(300), left(90, 110),
                     straight(250)},
            .roadGround = kAsphalt,
            .vergeGround = kGrass,
            .relief = 12,
            .ramps = {0.5f},
            .nosPickups = {0.2f, 0.7f},
            .opponents = 2,
            .seed = 2};
    // The checkpoints are fractions of the whole road. The segments add up to about 2500 m (an arc
    // is its angle in radians times its radius), so a sixth is about 416 m, and 25 s for it asks
    // for an average near 17 m/s. Lengthening a segment stretches each leg and makes the trial
    // harder.
    t[3] = {.number = 3,
            .rootName = "Challenge 5 Desert",
            .levelName = "Challenge 5 Desert",
            .rule = "Cross check point within 25s.",
            .environment = E::Desert,
            .road = {straight(250), right(45, 200), straight(200), left(90, 150), straight(250),
                     right(70, 120), left(70, 120), straight(300), right(80, 160), straight(250),
                     left(40, 200), straight(200)},
            .roadGround = kAsphalt,
            .vergeGround = kSand,
            .relief = 16,
            .nosPickups = {0.25f, 0.55f},
            // Five checkpoints about 400 m apart: well inside 25 s each.
            .checkpoints = {1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f},
            .seed = 3};
    // Length worked out: X is 440 m of straights plus 140 degrees of arc at radius 110, about 709
    // m; Y is 200 m; a corner at radius 70 is about 110 m. Two of each side and four corners give
    // roughly 2260 m.
    t[4] = {
        .number = 4,
        .rootName = "Level 4",
        .levelName = "Challenge 10",
        .rule = "Complete a Lap & can hit with road fance only 3 time.",
        .environment = E::CityNight,
        .closed = true,
        .road = lap({straight(260), left(35, 110), right(70, 110), left(35, 110), straight(180)},
                    {straight(200)}, 70),
        .roadWidth = 12,
        .roadGround = kAsphalt,
        .vergeGround = kGrass,
        .relief = 4,
        .nosPickups = {0.4f},
        .seed = 4};
    t[5] = {.number = 5,
            .rootName = "Level 5",
            .rule = "Defeat the Boss Car with Same Speed and Power.",
            .environment = E::CityDay,
            .road = {straight(320), right(60, 150), straight(250), left(100, 110), straight(200),
                     right(40, 200), straight(260), left(60, 130), right(60, 130), straight(250),
                     right(45, 160), straight(200)},
            .roadGround = kAsphalt,
            .vergeGround = kGrass,
            .relief = 10,
            .nosPickups = {0.3f, 0.75f},
            .collectionPoints = {0.15f, 0.35f, 0.55f, 0.75f, 0.9f},
            .opponents = 1,
            .boss = true,
            .seed = 5};
    // Both sides net no turn: X goes right 40, left 80, right 40, and Y goes left 30, right 30.
    // Retune a bend together with its counterweight, or the lap stays open.
    t[6] = {
        .number = 6,
        .rootName = "Level 6",
        .rule = "Complete a Lap & make 100 drift point with 3 opponents. ",
        .environment = E::Desert,
        .closed = true,
        // Long sweeping bends for drifting, on a wide road.
        .road = lap({straight(200), right(40, 140), left(80, 140), right(40, 140), straight(150)},
                    {straight(150), left(30, 120), right(30, 120)}, 80),
        .roadWidth = 18,
        .roadGround = kAsphalt,
        .vergeGround = kSand,
        .relief = 14,
        .cornerWalls = true,
        .nosPickups = {0.3f, 0.7f},
        .opponents = 3,
        .seed = 6};
    // The ramp at 0.12 of about 2360 m lies near 283 m, just before the end of the opening 300 m
    // straight. Fractions follow the total length, so shortening that straight would push the ramp
    // into the first bend.
    t[7] = {.number = 7,
            .rootName = "Level 7",
            .rule = "Race with 4 opponents.",
            .environment = E::CityNight,
            .road = {straight(300), left(90, 120), straight(200), right(90, 120), straight(250),
                     right(70, 110), straight(200), left(120, 100), straight(250), right(50, 160),
                     straight(300)},
            .roadGround = kAsphalt,
            .vergeGround = kGrass,
            .relief = 5,
            .ramps = {0.12f},
            .nosPickups = {0.35f, 0.8f},
            .opponents = 4,
            .seed = 7};
    // The turn zones are tied to the shape of this road. Its length is about 2130 m and the S-bend
    // starts near 1110 m: 0.52 falls at about 1107 m, at the mouth of the left bend, and 0.62 at
    // about 1320 m, inside the right one. Work both fractions out again after changing a segment.
    t[8] = {.number = 8,
            .rootName = "Level 8",
            .rule = "Race with 4 opponents & last player will be eliminated by time 20s.",
            .environment = E::CityDay,
            .road = {straight(280), right(80, 130), straight(220), left(60, 170), straight(250),
                     left(70, 120), right(110, 110), straight(220), left(45, 180), straight(300)},
            .roadWidth = 18,
            .roadGround = kAsphalt,
            .vergeGround = kGrass,
            .relief = 14,
            .nosPickups = {0.25f, 0.6f},
            // Into the S-bend and through it: a knock-out leaves no time to spin at its fence.
            .turnZones = {0.52f, 0.62f},
            .opponents = 4,
            .seed = 8};
    t[9] = {.number = 9,
            .rootName = "Level 9",
            .rule = "Race with Boss Opponent .",
            .environment = E::CityNight,
            .road = {straight(300), right(90, 120), straight(250), right(60, 150), left(100, 120),
                     straight(250), right(40, 220), straight(200), left(80, 130), straight(300)},
            .roadWidth = 18,
            .roadGround = kAsphalt,
            .vergeGround = kGrass,
            .relief = 5,
            .nosPickups = {0.3f, 0.7f},
            .collectionPoints = {0.2f, 0.45f, 0.7f, 0.9f},
            .opponents = 1,
            .boss = true,
            .seed = 9};
    t[10] = {.number = 10,
             .rootName = "Level 10",
             .rule = "Race with 2 opponents in Mud Road.",
             .environment = E::Desert,
             .road = {straight(250), left(50, 140), straight(180), right(90, 120), straight(200),
                      left(60, 150), straight(220), right(40, 200), straight(200)},
             .roadWidth = 18,
             .roadGround = kMud,
             .vergeGround = kSand,
             .relief = 12,
             .nosPickups = {0.5f},
             .opponents = 2,
             .seed = 10};
    t[11] = {.number = 11,
             .rootName = "Level 11",
             .rule = "Race with 4 opponents & last player will be eliminated by time 20s.",
             .environment = E::Desert,
             .road = {straight(320), left(40, 264), straight(250), right(90, 156), straight(220),
                      left(70, 168), right(70, 168), straight(250), left(80, 180), straight(300)},
             .roadWidth = 22,
             .roadGround = kAsphalt,
             .vergeGround = kSand,
             .relief = 18,
             .ramps = {0.08f, 0.62f},
             .nosPickups = {0.3f, 0.75f},
             .opponents = 4,
             .seed = 11};
    t[12] = {.number = 12,
             .rootName = "Level 12",
             .rule = "Race with 3 opponents.",
             .environment = E::CityDay,
             .road = {straight(300), left(80, 120), straight(220), right(60, 160), straight(200),
                      right(90, 110), left(90, 110), straight(250), right(50, 170), straight(260)},
             .roadWidth = 22,
             .roadGround = kAsphalt,
             .vergeGround = kGrass,
             .relief = 10,
             .ramps = {0.9f},
             .nosPickups = {0.2f, 0.55f},
             .turnZones = {0.6f},
             .opponents = 3,
             .seed = 12};
    t[13] = {.number = 13,
             .rootName = "Level 13",
             .rule = "Race with 1 opponent and same speed.",
             .environment = E::Desert,
             .road = {straight(300), right(50, 200), straight(250), left(100, 130), straight(220),
                      right(60, 160), straight(250), left(40, 200), straight(220), right(70, 140),
                      straight(200)},
             .roadGround = kAsphalt,
             .vergeGround = kSand,
             .relief = 20,
             .nosPickups = {0.4f, 0.8f},
             .collectionPoints = {0.25f, 0.5f, 0.75f},
             .opponents = 1,
             .seed = 13};
    t[14] = {
        .number = 14,
        .rootName = "Level 14",
        .rule = "Complete a Lap & make 500 drift point with 3 opponents.",
        .environment = E::CityNight,
        .closed = true,
        .road = lap({straight(220), right(30, 120), left(60, 120), right(30, 120), straight(160)},
                    {straight(170), left(25, 110), right(25, 110)}, 75),
        .roadWidth = 18,
        .roadGround = kAsphalt,
        .vergeGround = kGrass,
        .relief = 4,
        .cornerWalls = true,
        .nosPickups = {0.35f, 0.8f},
        .opponents = 3,
        .seed = 14};
    // No bend here is tighter than radius 192, against 70 for the corners of level 4. Wide arcs
    // are also long ones, which brings this road to about 2840 m, near the top of the range given
    // above; opening them further lengthens the race as well.
    t[15] = {.number = 15,
             .rootName = "Level 15",
             .rule = "Race with 1 opponent with same car and same speed.",
             .environment = E::Desert,
             .road = {straight(320), left(60, 288), straight(260), right(90, 224), straight(220),
                      right(50, 272), left(110, 192), straight(260), right(40, 320), straight(300)},
             .roadWidth = 18,
             .roadGround = kAsphalt,
             .vergeGround = kSand,
             .relief = 22,
             .nosPickups = {0.3f, 0.65f},
             .opponents = 1,
             .sameCar = true,
             .seed = 15};
    return t;
}

}  // namespace

// Any number outside 1 to `kCareerLevels` gets the tutorial row, so -1 or a number past the last
// level still yields a valid row instead of reading outside the vector. The rows are made on the
// first call and not changed afterwards, so the returned reference stays good until the program
// ends.
const CourseTable& level_table(int number) {
    static const std::vector<CourseTable> tables = make_tables();
    if (number < 1 || number > kCareerLevels) number = kTutorialLevel;
    return tables[static_cast<std::size_t>(number)];
}

// Takes effect once per run: after the option has been written, later calls return early and leave
// alone whatever level has been saved since. The flag is set only when the option is present.
void apply_level_option() {
    static bool applied = false;
    auto option = engine::Application::option("level");
    if (applied || !option) return;
    applied = true;
    // `atoi` gives 0 for text that is not a number, so "7" stores 7 and "abc" stores 0. The value
    // is stored unchecked; `level_table` does the range check when it is given a number.
    engine::Prefs::set_int(keys::StartRace, std::atoi(option->c_str()));
}

namespace {

// The track components on the builder's triggers: the push after each ramp, the drag of the
// turn zones and the collection chain. They act on the player's car, built before the levels.
void wire_track_triggers(engine::Node& root) {
    // Looked up once and handed to the ramp and turn zone components, so the tagged car has to
    // exist by now. The groups below are found by name and skipped when absent; these names must
    // match those of the built course.
    engine::Node* player = engine::find_by_tag(tags::Player);
    if (engine::Node* ramps = root.find_child("Ramps")) {
        for (int i = 0; i < ramps->child_count(); ++i)
            if (engine::Node* zone = ramps->child(i)->find_child("Force Zone"))
                zone->add_component<ApplyForce>().player = player;
    }
    if (engine::Node* turns = root.find_child("Turn Zones")) {
        for (int i = 0; i < turns->child_count(); ++i)
            turns->child(i)->add_component<MyTurnZone>().myPlayer = player;
    }
    if (engine::Node* chain = root.find_child("Collection Points")) {
        auto& points = chain->add_component<PointCollection>();
        for (int i = 0; i < chain->child_count(); ++i) {
            engine::Node* point = chain->child(i);
            // A point's index is its place among the children and also its place in `Points`: the
            // first child gets 0 and becomes `Points[0]`. The two must stay equal, so any other
            // node put under this parent would take a number in the chain.
            point->add_component<PointCollission>().index_ = i;
            points.Points.emplace_back(point);
        }
    }
}

}  // namespace

// Call it once per root, since the trigger components are added without checking for earlier ones.
// The course comes first because the later steps work on its layout and nodes.
CourseLayout build_level(int number, engine::Node& root, int playerCar) {
    const CourseTable& table = level_table(number);
    CourseLayout layout = build_course(table, root, playerCar);
    wire_course_drivers(table, layout);
    auto* grid = root.get_component<VarnokPosition>();
    // Setting up the level's start also looks for this component before adding one, so whichever
    // runs first creates it and both fill in the same object: the level name here, the grid pose
    // there.
    if (!grid) grid = &root.add_component<VarnokPosition>();
    // Only rows 1, 3 and 4 set a `levelName`; the other levels pass on the field's default.
    grid->levelName = table.levelName;
    wire_track_triggers(root);
    return layout;
}

}  // namespace content
