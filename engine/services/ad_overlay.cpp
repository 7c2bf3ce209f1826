/*
 * Builds and updates the UI nodes that show banners and the full-screen card. sync() first matches
 * banner nodes to the views it is given, then copies the presenter's card into one reusable card
 * tree. Nodes are created lazily under a shared root, and later frames only adjust them. Presses
 * travel the other way, from button listeners to the banner view or, by serial number, to the
 * card.
 */
#include "engine/services/ad_overlay.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

const Vec4 kBannerBack{0.10f, 0.11f, 0.15f, 1};
const Vec4 kBadge{0.98f, 0.78f, 0.18f, 1};
const Vec4 kInk{0.92f, 0.93f, 0.96f, 1};
const Vec4 kDark{0.10f, 0.10f, 0.12f, 1};
const Vec4 kDim{0, 0, 0, 0.85f};
const Vec4 kPanel{0.16f, 0.17f, 0.22f, 1};
const Vec4 kTrack{0.30f, 0.31f, 0.36f, 1};
const Vec4 kQuiet{0.60f, 0.62f, 0.70f, 1};
const Vec4 kBar{0.36f, 0.78f, 0.42f, 1};
const Vec4 kButton{0.95f, 0.95f, 0.97f, 1};

// Returns the existing UiRect or adds one, so it can be called repeatedly on the same node to
// adjust one rectangle.
UiRect& rect_of(Node& n) {
    if (auto* r = n.get_component<UiRect>()) return *r;
    return n.add_component<UiRect>();
}

Image& image(Node& n, const Vec4& color, bool takes_touches = true) {
    auto& i = n.add_component<Image>();
    i.color = color;
    i.raycast_target = takes_touches;
    return i;
}

Text& text(Node& n, int size, TextAnchor alignment, const Vec4& color) {
    auto& t = n.add_component<Text>();
    t.font_size = size;
    t.alignment = alignment;
    t.color = color;
    t.horizontal_overflow = HorizontalOverflow::Overflow;
    return t;
}

Node& child(World& world, Node& parent, const char* name) { return world.create(name, &parent); }

// Vertical anchors run downwards: y is 0 at the top edge and 1 at the bottom, so BottomRight is
// {1, 1}.
Vec2 anchor_of(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 0};
        case AdPosition::Bottom: return {0.5f, 1};
        case AdPosition::TopLeft: return {0, 0};
        case AdPosition::TopRight: return {1, 0};
        case AdPosition::BottomLeft: return {0, 1};
        case AdPosition::BottomRight: return {1, 1};
        case AdPosition::Center: break;
    }
    return {0.5f, 0.5f};
}

void place_banner(UiRect& r, const BannerView& view) {
    const Vec2 a = anchor_of(view.position());
    const AdSize& size = view.size();
    r.place(a, {0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}, a);
    if (!size.full_width) return;
    // Widens the point anchor that place() has just set, so this must come after it. With anchors
    // at 0 and 1 and no extra width, the banner is as wide as its parent; the width of 0 from
    // adaptive_full_width() is not used.
    r.anchor_min.x = 0;
    r.anchor_max.x = 1;
    r.size_delta.x = 0;
}

std::string size_text(const AdSize& s) {
    if (s.full_width) return "Ad";
    return cat("Ad  ", s.width, " x ", s.height);
}

}  // namespace

std::string card_countdown_text(const FullscreenCard& card) {
    // Rounds up so that 2.2 seconds left reads as 3. The small subtraction keeps a floating-point
    // remainder from adding a second: 2.0000005 still shows 2, not 3.
    const int left = static_cast<int>(std::ceil(card.seconds_left() - 1e-6));
    if (card.completed()) return card.kind() == CardKind::Rewarded ? "Reward earned" : "";
    return cat(card.kind() == CardKind::Rewarded ? "Reward in " : "Close in ", left);
}

Node* AdOverlay::root() const { return root_.get(); }

Node& AdOverlay::ensure_root(World& world) {
    if (Node* r = root_.get()) return *r;
    Node& r = world.create(kRootName);
    // The overlay keeps references to these nodes between frames, so the root has to outlive a
    // scene load together with everything under it.
    world.keep_across_loads(r);
    r.add_component<Canvas>().sort_order = kSortOrder;
    root_ = &r;
    return r;
}

Node& AdOverlay::make_banner_node(World& world, const std::shared_ptr<BannerView>& view) {
    Node& n = child(world, ensure_root(world), cat("Banner ", next_banner_++).c_str());
    place_banner(rect_of(n), *view);
    image(n, kBannerBack);
    // The listener holds the view weakly, so the node does not prolong the view's life, and a
    // click after the view is gone does nothing.
    std::weak_ptr<BannerView> weak = view;
    n.add_component<Button>().on_click.add_listener([weak] {
        if (auto v = weak.lock()) v->click();
    });
    Node& badge = child(world, n, "Badge");
    rect_of(badge).place({0, 0.5f}, {6, 0}, {34, 20}, {0, 0.5f});
    // The badge does not take touches, so a press on it still counts for the banner's own button.
    image(badge, kBadge, false);
    Node& badge_text = child(world, badge, "Text");
    rect_of(badge_text).stretch();
    text(badge_text, 13, TextAnchor::MiddleCenter, kDark).text = "AD";
    Node& label = child(world, n, "Label");
    rect_of(label).stretch(4);
    // The badge covers 6 to 40 units from the left edge. Shifting the label by 22 centres its text
    // in roughly the space that remains.
    rect_of(label).anchored_position = {22, 0};
    text(label, 16, TextAnchor::MiddleCenter, kInk).text = size_text(view->size());
    return n;
}

// Works in two passes. The first drops entries that can no longer be used, and the second finds or
// creates an entry for each given view and updates its node. The second pass dereferences nodes
// without a check, so it depends on the first having run.
void AdOverlay::sync_banners(World& world,
                             const std::vector<std::shared_ptr<BannerView>>& banners) {
    std::erase_if(banners_, [&](BannerNode& b) {
        auto view = b.view.lock();
        // An entry stays only while its view is alive and not destroyed and its node still exists.
        // If just the node has vanished, the entry goes too, and the second pass can build a fresh
        // one for the same view.
        if (view && !view->is_destroyed() && b.node) return false;
        if (Node* n = b.node.get()) world.destroy(*n);
        return true;
    });
    for (const auto& view : banners) {
        auto it = std::find_if(banners_.begin(), banners_.end(),
                               [&](const BannerNode& b) { return b.view.lock() == view; });
        if (it == banners_.end()) {
            // A hidden view gets no node until it is first visible. After that the node is kept
            // and merely switched on and off.
            if (!view->is_visible()) continue;
            banners_.push_back({view, &make_banner_node(world, view)});
            it = banners_.end() - 1;
        }
        Node& n = *it->node;
        // Placement is repeated on every sync, so a changed position or size shows without any
        // notification from the view.
        place_banner(rect_of(n), *view);
        if (n.active_self() != view->is_visible()) n.set_active(view->is_visible());
    }
}

// Builds the card tree once and returns the same one afterwards. Texts and fill amount are left
// for sync_card(), which finds the nodes by name, so renaming "Panel", "Title", "Network",
// "Countdown", "Progress", "Fill", "Button" or "Label" here means changing the lookups there.
Node& AdOverlay::ensure_card(World& world) {
    if (Node* c = card_.get()) return *c;
    Node& c = child(world, ensure_root(world), "Card");
    card_ = &c;
    rect_of(c).stretch();
    image(c, kDim);  // takes every touch, so nothing under the card reacts
    Node& panel = child(world, c, "Panel");
    rect_of(panel).stretch(40);
    image(panel, kPanel, false);
    Node& title = child(world, panel, "Title");
    rect_of(title).place({0.5f, 0.4f}, {0, 0}, {900, 80});
    text(title, 48, TextAnchor::MiddleCenter, kInk);
    Node& network = child(world, panel, "Network");
    rect_of(network).place({0.5f, 0.4f}, {0, 70}, {900, 40});
    text(network, 20, TextAnchor::MiddleCenter, kQuiet);
    Node& countdown = child(world, panel, "Countdown");
    rect_of(countdown).place({0, 1}, {24, -40}, {400, 40}, {0, 1});
    text(countdown, 22, TextAnchor::MiddleLeft, kInk);
    Node& track = child(world, panel, "Progress");
    rect_of(track).place({0.5f, 1}, {0, -16}, {0, 10}, {0.5f, 1});
    // Stretches the track across the panel, then takes 32 off its width, leaving 16 on either
    // side: a panel 1200 wide gets a track of 1168.
    rect_of(track).anchor_min.x = 0;
    rect_of(track).anchor_max.x = 1;
    rect_of(track).size_delta.x = -32;
    image(track, kTrack, false);
    Node& fill = child(world, track, "Fill");
    rect_of(fill).stretch();
    auto& bar = image(fill, kBar, false);
    // With the Filled type the bar is drawn from the left up to the fill amount, so progress needs
    // no change to the rectangle.
    bar.type = ImageType::Filled;
    bar.fill_method = FillMethod::Horizontal;
    bar.fill_origin = FillOrigin::Left;
    Node& button = child(world, panel, "Button");
    rect_of(button).place({1, 0}, {-16, 16}, {120, 56}, {1, 0});
    image(button, kButton);
    button.add_component<Button>();
    Node& label = child(world, button, "Label");
    rect_of(label).stretch();
    text(label, 24, TextAnchor::MiddleCenter, kDark);
    return c;
}

void AdOverlay::sync_card(World& world, AdPresenter& presenter) {
    FullscreenCard* card = presenter.card();
    if (!card) {
        // The tree is only hidden when no card is showing, and the next ad reuses it.
        if (Node* c = card_.get(); c && c->active_self()) c->set_active(false);
        return;
    }
    Node& c = ensure_card(world);
    if (!c.active_self()) c.set_active(true);
    Node& panel = *c.find_child("Panel");
    panel.find_child("Title")->get_component<Text>()->text =
        card->kind() == CardKind::Rewarded ? "Rewarded video" : "Advertisement";
    panel.find_child("Network")->get_component<Text>()->text = card->label() + " network";
    panel.find_child("Countdown")->get_component<Text>()->text = card_countdown_text(*card);
    panel.find_child("Progress/Fill")
        ->get_component<Image>()
        ->set_fill_amount(static_cast<float>(card->progress()));
    Node& button = *panel.find_child("Button");
    button.find_child("Label")->get_component<Text>()->text = card->can_close() ? "Close" : "Skip";
    // The texts and progress above are refreshed on every call, but the listener is replaced only
    // when another card appears. A shown card's serial starts at 1 and card_serial_ at 0, so the
    // first card is always bound.
    if (card_serial_ == presenter.serial()) return;
    // The button acts on the card it was shown for, never on one that came after it.
    card_serial_ = presenter.serial();
    auto& on_click = button.get_component<Button>()->on_click;
    on_click.clear_listeners();
    // The presenter is captured by reference and must outlive this listener. The serial is
    // captured by value, so later changes to card_serial_ do not affect it.
    on_click.add_listener([&presenter, serial = card_serial_] {
        FullscreenCard* shown = presenter.card_with(serial);
        // One button serves both actions: closing is tried first, and a skip follows only if the
        // card refuses to close.
        if (shown && !shown->press_close()) shown->press_skip();
    });
}

void AdOverlay::sync(World& world, const std::vector<std::shared_ptr<BannerView>>& banners,
                     AdPresenter& presenter) {
    // Creates nothing until there is a banner or card to show. Once the root exists the sync goes
    // on even with nothing to show, because old banner nodes must still be removed and the card
    // hidden.
    if (!root_ && !presenter.card() && banners.empty()) return;
    sync_banners(world, banners);
    sync_card(world, presenter);
}

}  // namespace engine
