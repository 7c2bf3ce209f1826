#pragma once
// The ads on the screen, built of UI nodes on a canvas above every other: a node per banner
// view at its position, and the full-screen card (a dimmed screen that takes every touch, a
// panel with the ad's title, its countdown and progress bar, and the skip or close button).
// The nodes are made when something first needs showing and survive scene loads.
//
// sync() mirrors the networks' state into the nodes; the services call it at the start of
// each frame, after the UI has routed this frame's pointers (a press acts on what the player
// saw) and before the UI draws (what is drawn is this frame's state). Game behaviour does not
// depend on any of it: without a UI the ads run the same, unseen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/services/ad_presenter.h"
#include "engine/services/primary_ads.h"

namespace engine {

class Node;
class World;

class AdOverlay {
public:
    /// The canvas's sort order: above every canvas of the game.
    static constexpr int kSortOrder = 30000;
    /// Names of the nodes, for lookups by path ("Ad Overlay/Card/Panel/Button").
    static constexpr const char* kRootName = "Ad Overlay";

    /// Makes the nodes match the banners and the card on the screen.
    void sync(World& world, const std::vector<std::shared_ptr<BannerView>>& banners,
              AdPresenter& presenter);

    /// The root node, or null before anything was shown.
    Node* root() const;

private:
    struct BannerNode {
        std::weak_ptr<BannerView> view;
        Ref<Node> node;
    };

    Node& ensure_root(World& world);
    Node& make_banner_node(World& world, const std::shared_ptr<BannerView>& view);
    void sync_banners(World& world, const std::vector<std::shared_ptr<BannerView>>& banners);
    Node& ensure_card(World& world);
    void sync_card(World& world, AdPresenter& presenter);

    Ref<Node> root_;
    Ref<Node> card_;
    std::vector<BannerNode> banners_;
    int next_banner_ = 1;
    std::uint64_t card_serial_ = 0;
};

/// The card's countdown line: "Reward in 3", "Close in 2", "Reward earned", "".
std::string card_countdown_text(const FullscreenCard& card);

}  // namespace engine
