/*
 * Fits a race's result panel with its points texts, score objects, notices and buttons, and sums
 * up afterwards what was paid. add_result_board settles the points column first, because the score
 * object, the score doubling and the drift board are all pointed at the same texts. Drift levels
 * also get a trigger at the finish line with a score object of its own. The drift manager may be
 * supplied with the scene or later through link_result_board_drift, and paid_result_points reads
 * the score objects of the whole scene, not just those of one panel.
 */
#include "content/levels/result_board.h"

#include <optional>
#include <utility>

#include "content/hud/race_hud.h"
#include "content/hud/ui_kit.h"
#include "content/levels/course_builder.h"
#include "engine/device/device.h"
#include "engine/physics/box_collider.h"
#include "engine/services/services_config.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads_services/AdsCall.h"
#include "game/player_car/DriftManager.h"
#include "game/race/DoubleScore.h"
#include "game/race/DriftLevelScoreCheck.h"
#include "game/race/NextCode.h"
#include "game/race/ScoreCheck.h"
#include "game/race/ScoreValue_Updater.h"

namespace content {

namespace kit = ui_kit;
using engine::Node;
using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kShade{0.02f, 0.03f, 0.05f, 0.78f};
const Vec4 kFrame{0.08f, 0.1f, 0.14f, 0.96f};
const Vec4 kGold{0.95f, 0.75f, 0.3f, 1};
const Vec4 kDim{0.75f, 0.78f, 0.85f, 1};
/// The reward id the race pays 100 coins for.
constexpr const char* kVideoCoinsReward = "100+";

// The board's points column: one row per part, with the points and the (drift levels')
// doubled score side by side.
struct PointsColumn {
    // These only point at texts owned by nodes of the panel, so a column is of use no longer than
    // those nodes live.
    engine::Text *place, *distance, *drift, *time, *total;
    engine::Text *placeScore, *distanceScore, *driftScore, *timeScore, *totalScore;
};

// The text starts empty and stays so until a score object linked to it writes there.
engine::Text& cell(Node& parent, const std::string& name, Vec2 at) {
    return *kit::label(parent, name, "", at, {120, 34}, 24).get_component<engine::Text>();
}

// A text of the panel named `name`, at any depth.
engine::Text* panel_text(const Node& n, const std::string& name) {
    // Each child is tried before its own descendants, and the first match in child order wins if a
    // name occurs twice. A node with the right name but no Text does not end the search, which
    // goes on below it. The name of `n` itself is not tested.
    for (int i = 0; i < n.child_count(); ++i) {
        const Node* c = n.child(i);
        if (c->name() == name)
            if (auto* t = c->get_component<engine::Text>()) return t;
        if (engine::Text* t = panel_text(*c, name)) return t;
    }
    return nullptr;
}

// The panel's own points texts when it has all ten, so the board writes where the gates do.
std::optional<PointsColumn> panel_points(const Node& panel) {
    PointsColumn c{};
    // The place and distance score names are crossed here, and link_points crosses them back:
    // placeScore holds the "Distance_Score" text and is later given to the field Distance_Score.
    // Changing one side alone would swap the two scores on such a panel.
    const std::pair<engine::Text**, const char*> texts[] = {
        {&c.place, "Position_Points"},        {&c.distance, "Distance_Points"},
        {&c.drift, "Drift_Points"},           {&c.time, "Time_Points"},
        {&c.total, "Total_Points"},           {&c.placeScore, "Distance_Score"},
        {&c.distanceScore, "Position_Score"}, {&c.driftScore, "Drift_Score"},
        {&c.timeScore, "Time_Score"},         {&c.totalScore, "Total_Score"}};
    // One missing text rejects the whole set, so a panel with nine of the ten gets a complete new
    // column and never a mixture of both.
    for (const auto& [text, name] : texts)
        if (!(*text = panel_text(panel, name))) return std::nullopt;
    return c;
}

// A points column of the board's own, beside the panel's rows, for a panel without one.
PointsColumn points_column(Node& panel) {
    if (std::optional<PointsColumn> own = panel_points(panel)) return *own;
    Node& column = kit::layer(panel, "Board Points");
    const float x = 1010, points = 1120, score = 1210;
    kit::label(column, "Points Head", "POINTS", {points, 250}, {120, 30}, 20, kDim);
    kit::label(column, "Score Head", "SCORE", {score, 250}, {120, 30}, 20, kDim);
    PointsColumn c{};
    struct Row {
        const char* name;
        engine::Text** points;
        engine::Text** score;
    };
    // The rows hold the addresses of the fields in `c`, so the loop both creates the texts and
    // fills in the column. The rows stand at y 290, 330, 370, 410 and 450.
    const Row rows[] = {{"Place", &c.place, &c.placeScore},
                        {"Distance", &c.distance, &c.distanceScore},
                        {"Drift", &c.drift, &c.driftScore},
                        {"Time", &c.time, &c.timeScore},
                        {"Total", &c.total, &c.totalScore}};
    float y = 290;
    for (const Row& r : rows) {
        kit::label(column, std::string(r.name) + " Row", r.name, {x, y}, {140, 34}, 24, kDim);
        *r.points = &cell(column, std::string(r.name) + " Points", {points, y});
        *r.score = &cell(column, std::string(r.name) + " Score", {score, y});
        y += 40;
    }
    return c;
}

// The result points' texts, as the score object names them: the place and distance points
// are shown crossed over in the score column, as the score object writes them.
void link_points(ScoreCheck& s, const PointsColumn& c) {
    s.Position_Points = c.place;
    s.Distance_Points = c.distance;
    s.Drift_Points = c.drift;
    s.Time_Points = c.time;
    s.Total_Points = c.total;
    // In the board's own column this puts whatever is written to Distance_Score on the "Place"
    // row, and Position_Score on the "Distance" row.
    s.Distance_Score = c.placeScore;
    s.Position_Score = c.distanceScore;
    s.Drift_Score = c.driftScore;
    s.Time_Score = c.timeScore;
    s.Total_Score = c.totalScore;
}

// The same crossing as for ScoreCheck. Both score objects may be linked to one column, in which
// case the later writer's text is what shows.
void link_points(DriftLevelScoreCheck& d, const PointsColumn& c) {
    d.Position_Points = c.place;
    d.Distance_Points = c.distance;
    d.Drift_Points = c.drift;
    d.Time_Points = c.time;
    d.Total_Points = c.total;
    d.Distance_Score = c.placeScore;
    d.Position_Score = c.distanceScore;
    d.Drift_Score = c.driftScore;
    d.Time_Score = c.timeScore;
    d.Total_Score = c.totalScore;
}

// Built hidden; its OK button is bound to the ClosePanel on the same node.
Node& no_internet_panel(Node& panel) {
    Node& p = kit::backdrop(panel, "Board No Internet", kShade);
    auto& close = p.add_component<ClosePanel>();
    kit::image(p, "Frame", {640, 400}, {560, 260}, kFrame);
    kit::label(p, "Message", "No internet connection.", {640, 360}, {520, 60}, 30);
    kit::button(p, "OK", "OK", {640, 450}, {200, 64}, close, "Close");
    p.set_active(false);
    return p;
}

// The message is placed within the notice, not the screen: (260, 28) is the middle of its 520 by
// 56 frame. Two notices are made at the same spot, so the name is what tells them apart.
Node& video_notice(Node& panel, const std::string& name) {
    Node& n = kit::image(panel, name, {640, 620}, {520, 56}, kFrame);
    kit::label(n, "Message", "No video available right now.", {260, 28}, {500, 50}, 26);
    n.set_active(false);
    return n;
}

// Hidden at first; the address opened comes from the services configuration.
Node& promotion(Node& panel) {
    Node& n = kit::layer(panel, "Local Ads");
    auto& open = n.add_component<OpenPromotion>();
    open.url = engine::services_config().string("promotion.link");
    kit::button(n, "Promotion", "MORE GAMES", {1150, 60}, {200, 56}, open, "Open");
    n.set_active(false);
    return n;
}

// Manager and text are set together so that they cannot belong to different managers; a null
// `drift` clears both.
void link_drift(DriftLevelScoreCheck& board, DriftManager* drift) {
    board.myDriftScoreFinal = drift;
    board.TotalDriftScoreTextFinal = drift ? drift->totalDriftScoreText : nullptr;
}

// The drift board's trigger lies where the finish gate's does but belongs to no gate of the
// chain, so it pays a player who finishes behind an opponent too.
DriftLevelScoreCheck& drift_board(const ResultBoardScene& scene, const PointsColumn& column) {
    Node& trigger = engine::create_node("Drift Board", scene.finishLine);
    // Used when there is no finish line, no "Finish Gate" under it or no box on the gate: 6 high
    // with its centre at 3, so it reaches from 0 to 6.
    engine::Vec3 size{20, 6, 4}, center{0, 3, 0};
    if (Node* gate = scene.finishLine ? scene.finishLine->find_child("Finish Gate") : nullptr)
        if (auto* box = gate->get_component<engine::BoxCollider>()) {
            size = box->size();
            center = box->center();
        }
    auto& box = trigger.add_component<engine::BoxCollider>(size, center);
    box.set_trigger(true);
    auto& board = trigger.add_component<DriftLevelScoreCheck>();
    // The longer drift course pays by the richer table.
    board.Check2 = scene.level != 14;
    // Exactly one of the two checks is set: level 14 gets Check1, level 6 gets Check2.
    board.Check1 = scene.level == 14;
    link_drift(board, scene.drift);
    link_points(board, column);
    return board;
}

}  // namespace

bool has_drift_board(int level) { return level == 6 || level == 14; }

// Lets the manager be linked after the board was built; passing null unlinks the boards under
// `root`.
void link_result_board_drift(Node& root, DriftManager* drift) {
    for (auto* board : root.get_components_in_children<DriftLevelScoreCheck>(true))
        link_drift(*board, drift);
}

// Returns a JSON null when nothing has been paid, which a caller can tell from a payment. A
// ScoreCheck counts as paid once its Total is not 0, while a drift board is asked through Paid().
// If several have paid, their points are added: totals of 300 and 200 give 500.
nlohmann::json paid_result_points() {
    int place = 0, distance = 0, drift = 0, time = 0, total = 0;
    bool paid = false;
    for (const ScoreCheck* s : engine::find_all<ScoreCheck>(true)) {
        if (s->Total == 0) continue;
        paid = true;
        place += s->check_PositionPoints;
        distance += s->check_Distance_Points;
        drift += s->check_Drift_Points;
        time += s->check_Time_Points;
        total += s->Total;
    }
    for (const DriftLevelScoreCheck* d : engine::find_all<DriftLevelScoreCheck>(true)) {
        if (!d->Paid()) continue;
        paid = true;
        place += d->check_PositionPoints;
        distance += d->check_Distance_Points;
        drift += d->check_Drift_Points;
        time += d->check_Time_Points;
        total += d->Total;
    }
    if (!paid) return nullptr;
    return {{"place", place},
            {"distance", distance},
            {"drift", drift},
            {"time", time},
            {"total", total}};
}

// Without a configured address the button does nothing.
void OpenPromotion::Open() {
    if (!url.empty()) engine::Device::open_url(url);
}

// The nodes made here belong to the panel, apart from the drift trigger, which goes under the
// finish line. The result only points at them.
ResultBoard add_result_board(Node& panel, const ResultBoardScene& scene) {
    ResultBoard out;
    const std::string gameId = engine::services_config().string("secondary_ads.game_id");
    const PointsColumn column = points_column(panel);

    // The score object has a node of its own, so that NextCode can be handed that node rather than
    // the whole panel.
    Node& scoreObj = engine::create_node("Board Score", &panel);
    out.score = &scoreObj.add_component<ScoreCheck>();
    link_points(*out.score, column);
    panel.add_component<ScoreValue_Updater>();

    Node& place = kit::label(panel, "Place Line", "", {1070, 180}, {360, 60}, 40, kGold);
    out.internetPanel = &no_internet_panel(panel);
    out.videoNotice = &video_notice(panel, "No Video");
    Node& doubleNotice = video_notice(panel, "No Video Double");
    out.promotion = &promotion(panel);

    NextCode& next = panel.add_component<NextCode>();
    next.secondaryID = gameId;
    next.scoreObj = &scoreObj;
    next.randText = place.get_component<engine::Text>();
    next.InternetAvaliability = out.internetPanel;
    next.AdNotAvailable = out.videoNotice;
    next.localAds = out.promotion;
    out.next = &next;

    kit::button(panel, "Last", "LEVEL 1", {170, 745}, {200, 64}, next, "N_Last");
    kit::button(panel, "Skip", "SKIP LEVEL", {400, 745}, {220, 64}, next, "ShowAd");
    // A video for 100 coins, paid by the race's own reward handler.
    auto& ads = engine::create_node("Board Ads", &panel).add_component<AdsCall>();
    Node& coins =
        kit::button(panel, "Video Coins", "+100 COINS", {630, 745}, {220, 64}, ads, "ShowRewarded");
    // The button was made with a plain call to ShowRewarded. That binding is cleared before the
    // one carrying the reward id is added, or a single click would make both calls.
    auto& click = coins.get_component<engine::Button>()->on_click;
    click.bindings().clear();
    click.add_binding(&ads, "ShowRewarded", std::string(kVideoCoinsReward));
    // The doubling lives beside its button, which it hides once the score is doubled.
    auto& doubling = engine::create_node("Score Doubling", &panel).add_component<DoubleScore>();
    Node& doubleButton = kit::button(panel, "Double Score", "DOUBLE SCORE", {870, 745}, {260, 64},
                                     doubling, "ScoreDouble");
    kit::button(panel, "Next", "NEXT", {1110, 745}, {200, 64}, next, "N_Start");
    doubling.secondaryID = gameId;
    // The doubling is given the same total text as the score objects, so it has to be linked after
    // the column exists.
    doubling.Total_Score = column.totalScore;
    doubling.Double_Score = &doubleButton;
    doubling.AdnotAvailable = &doubleNotice;
    out.doubling = &doubling;

    // On other levels driftBoard keeps its default value.
    if (has_drift_board(scene.level)) out.driftBoard = &drift_board(scene, column);
    return out;
}

}  // namespace content
