/*
 * Builds the end-of-race screens in code and hands back pointers to the parts that later code
 * fills in or shows. build_result_panel makes one canvas and passes it through the helpers, which
 * add their nodes and record the changeable ones in the shared ResultPanel. Their order counts: it
 * settles what covers what, and the rate panel needs the result panel already recorded.
 * link_score_texts is a separate step for when a ScoreCheck exists; it pairs texts with fields by
 * index alone.
 */
#include "content/levels/result_panel.h"

#include "content/hud/ui_kit.h"
#include "engine/ui/text.h"
#include "game/ads_services/RateUS.h"
#include "game/race/ScoreCheck.h"

namespace content {

namespace kit = ui_kit;
using engine::Node;
using engine::Text;
using engine::Vec4;

namespace {

// Lower than the fall panel's 11 in track_hazards.cpp, so that panel comes out on top of this
// canvas.
constexpr int kResultSortOrder = 7;
const Vec4 kGold{1, 0.8f, 0.2f, 1};
const Vec4 kShade{0.03f, 0.04f, 0.07f, 0.86f};
const Vec4 kDim{0.8f, 0.82f, 0.86f, 1};

Text* text_of(Node& n) { return n.get_component<Text>(); }

// Hands the node back so a part can be built, switched off and stored in one expression.
Node& hidden(Node& n) {
    n.set_active(false);
    return n;
}

// Row 0 is the player and row i is roster[i - 1], so an empty roster still gives one row. Rows are
// 46 apart from y 220: five opponents end at 450, while a sixth would land at 496, among the
// points rows that begin at 470.
void rows(ResultPanel& r, Node& panel, const std::vector<std::string>& roster) {
    Node& table = kit::layer(panel, "Rows");
    const std::size_t count = roster.size() + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const float y = 220 + 46.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        kit::label(table, "Place " + n, n, {430, y}, {60, 40}, 26, kDim);
        const std::string name = i == 0 ? "You" : roster[i - 1];
        // Names and times grow together, so one index means the same row in both. The place
        // numbers are fixed and are not kept.
        r.names.push_back(text_of(kit::label(table, "Name " + n, name, {610, y}, {280, 40}, 26)));
        r.times.push_back(
            text_of(kit::label(table, "Time " + n, "--:--", {830, y}, {140, 40}, 26)));
    }
}

// Points and score columns: distance, place, drift and time, then the totals.
void points(ResultPanel& r, Node& panel) {
    Node& table = kit::layer(panel, "Points");
    const char* names[] = {"Distance", "Position", "Drift", "Time"};
    // Gathered apart because r.points wants the four points first and then the four scores, while
    // the loop makes them in pairs.
    std::vector<Text*> pts, score;
    for (int i = 0; i < 4; ++i) {
        const float y = 470 + 36.0f * i;
        kit::label(table, std::string(names[i]) + " Label", names[i], {470, y}, {200, 34}, 22,
                   kDim);
        pts.push_back(text_of(
            kit::label(table, std::string(names[i]) + "_Points", "0", {640, y}, {140, 34}, 22)));
        score.push_back(text_of(
            kit::label(table, std::string(names[i]) + "_Score", "0", {800, y}, {140, 34}, 22)));
    }
    Text* total_points =
        text_of(kit::label(table, "Total_Points", "0", {640, 624}, {140, 40}, 28, kGold));
    Text* total_score =
        text_of(kit::label(table, "Total_Score", "0", {800, 624}, {140, 40}, 28, kGold));
    kit::label(table, "Total Label", "Total", {470, 624}, {200, 40}, 28, kGold);
    // This order is what link_score_texts relies on: four points, four scores, total points, total
    // score. Moving an entry here means moving its field there too.
    r.points = {pts[0],   pts[1],   pts[2],   pts[3],       score[0],
                score[1], score[2], score[3], total_points, total_score};
}

// The banners hang on the canvas, not on the result panel, so they can show while that panel is
// closed. Both take the same spot, so one at most should be on.
void banners(ResultPanel& r, Node& canvas) {
    r.youWin = &hidden(kit::label(canvas, "YouWin", "You Win", {640, 200}, {700, 110}, 84, kGold));
    r.youLose = &hidden(kit::label(canvas, "YouLose", "You Lose", {640, 200}, {700, 110}, 84,
                                   {0.95f, 0.3f, 0.2f, 1}));
}

// The rate panel: five stars; three or fewer thank the player, four or five offer the rating.
void rate_panel(ResultPanel& r, Node& canvas) {
    Node& panel = hidden(kit::backdrop(canvas, "RateUS", kShade));
    auto& rate = panel.add_component<RateUS>();
    kit::label(panel, "Title", "Enjoying the ride?", {640, 220}, {700, 60}, 40, kGold);
    const char* steps[] = {"Star1", "Star2", "Star3", "Star4", "Star5"};
    for (int k = 0; k < 5; ++k) {
        const float x = 440 + 100.0f * k;
        // The glow rings the star from behind.
        Node& glow =
            hidden(kit::image(panel, std::string(steps[k]) + " Glow", {x, 340}, {96, 96}, kGold));
        // Index k holds the glow of star k + 1, so the glows must be added in star order.
        rate.Star_Glow.emplace_back(&glow);
        // The star's node name is also the name of the RateUS method its button calls, so renaming
        // an entry of steps changes the binding as well.
        kit::button(panel, steps[k], "*", {x, 340}, {80, 80}, rate, steps[k]);
    }
    Node& thanks = hidden(kit::layer(panel, "Thanks"));
    kit::label(thanks, "Text", "Thanks for your stars!", {640, 450}, {700, 50}, 30);
    kit::button(thanks, "Close", "Close", {640, 540}, {220, 64}, rate, "Thanks_Close");
    rate.Thanks = &thanks;
    // Shares its spot with the Close button under Thanks; both start hidden, and only one of them
    // should be up at a time.
    rate.RateUsButton =
        &hidden(kit::button(panel, "RateUs", "Rate Us", {640, 540}, {220, 64}, rate, "RateUs"));
    rate.RateUsPannels = &panel;
    // Copies the pointer as it is now, so the result panel must be recorded before this runs.
    rate.LevelCompletePannel = r.panel;
    r.rate = &panel;
}

}  // namespace

ResultPanel build_result_panel(Node& parent, const std::vector<std::string>& roster) {
    ResultPanel r;
    Node& canvas = kit::canvas("Result Canvas", kResultSortOrder);
    canvas.set_parent(&parent);
    r.canvas = &canvas;
    // The banners come first, so the result panel covers them when it opens over the banner
    // that stays up.
    banners(r, canvas);
    // Only the panel node is switched off. The rows, points and win part below it stay on and
    // appear together with it.
    Node& panel = hidden(kit::backdrop(canvas, "LevelComplete", kShade));
    r.panel = &panel;
    r.title =
        text_of(kit::label(panel, "LevelComplete_Text", "", {640, 110}, {800, 80}, 56, kGold));
    r.win = &kit::layer(panel, "Win");
    kit::label(*r.win, "Text", "The line is yours", {640, 165}, {700, 40}, 26, kDim);
    // The win and lose lines overlap, and win starts on, so a lost race has to switch both parts.
    r.loose = &hidden(kit::layer(panel, "Loose"));
    kit::label(*r.loose, "Text", "Better luck next race", {640, 165}, {700, 40}, 26, kDim);
    r.driftPoints = &hidden(kit::label(panel, "DriftPoints", "Not enough drift points", {640, 690},
                                       {700, 40}, 26, {0.95f, 0.3f, 0.2f, 1}));
    rows(r, panel, roster);
    points(r, panel);
    // The result board (place line, Next, Last, skip and doubling) goes on this panel once
    // the level's finish line is wired (wire_finish_gates).
    rate_panel(r, canvas);
    return r;
}

// With any count other than ten the score's links are left as they were, which also covers a panel
// that was never built.
void link_score_texts(ScoreCheck& score, const ResultPanel& panel) {
    if (panel.points.size() != 10) return;
    engine::Ref<Text>* fields[] = {
        &score.Distance_Points, &score.Position_Points, &score.Drift_Points, &score.Time_Points,
        &score.Distance_Score,  &score.Position_Score,  &score.Drift_Score,  &score.Time_Score,
        &score.Total_Points,    &score.Total_Score};
    for (std::size_t i = 0; i < 10; ++i) *fields[i] = panel.points[i];
}

}  // namespace content
