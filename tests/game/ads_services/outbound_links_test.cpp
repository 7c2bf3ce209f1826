/*
 * Sends the player out of the game through mail, store, web and share links and compares what
 * reached the device with the exact list expected. The device records requests as DeviceAction
 * entries, which the tests read back through actions() or asked(). The record is cleared just
 * before a press, since entries left from earlier steps would be counted with it. Offline cases
 * check two things together: nothing was recorded and the no-internet node became active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/texture.h"
#include "engine/services/services_config.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/ads_services/Ads.h"
#include "game/ads_services/HotDeal.h"
#include "game/ads_services/InHouseAds.h"
#include "game/ads_services/InHouseVidAds.h"
#include "game/ads_services/OutboundLinks.h"
#include "game/ads_services/ShareNetwork.h"
#include "tests/support/harness.h"

namespace {

using engine::Device;
using engine::DeviceAction;
using engine::Reachability;

// Online is carrier data here, so the tests that open a link also show that no local network is
// needed for it.
void set_online(bool on) {
    Device::set_reachability(on ? Reachability::ViaCarrierData : Reachability::NotReachable);
}

// Returned by value, so a list taken here keeps its entries when a later clear_actions empties the
// record.
std::vector<DeviceAction> actions() { return Device::actions(); }

// A store link is recorded as asked for, then as the web address it maps to: the first is
// what the game asked.
std::vector<DeviceAction> asked() {
    auto all = Device::actions();
    // Cuts everything after a leading store link, so a comparison through asked() says nothing
    // about what followed it. A list that starts with another kind, such as open_url, comes back
    // whole.
    if (all.size() > 1 && all[0].kind == "store_link") all.resize(1);
    return all;
}

TEST(OutboundLinks, SupportMailNamesTheTitleWithEscapedSpacesAndAnEmptyBody) {
    test::Harness h;
    EXPECT_EQ(outbound::support_mail_link(),
              "mailto:support@example.com?subject=Varnok%20Trail%20Drift%203D%20Game&body=");
    // A literal plus must become %2B: left as it is, a form decoder would read it as a space. The
    // space itself becomes %20.
    EXPECT_EQ(outbound::MyEscapeURL("a+b c/d"), "a%2Bb%20c%2Fd");
    // The link is put together on the call: the same function gives the new address and subject
    // once this config is installed, with nothing else rebuilt.
    engine::install_services_config(engine::ServicesConfig(
        {{"support_mail", "help@example.org"}, {"support_mail_subject", "Dust Drift"}}));
    EXPECT_EQ(outbound::support_mail_link(), "mailto:help@example.org?subject=Dust%20Drift&body=");
}

TEST(OutboundLinks, PromotedGameOpensItsPageWithTheReferrerOnlyOnline) {
    test::Harness h;
    Ads* ads = nullptr;
    engine::Node* offline = nullptr;
    h.build([&] {
        ads = &engine::create_node("Promo").add_component<Ads>();
        offline = &engine::create_node("No Internet");
        offline->set_active(false);
        ads->internetConnection = offline;
        ads->packageName = "pkg";
        ads->mode = "menu";
        // The link already carries a query, so the referrer is joined with & and not with ?. Its
        // own = and & have to be escaped (%3D, %26), or utm_medium would be read as a separate
        // parameter of the page address.
        ads->link = "https://store.example.com/apps/details?id=other";
    });
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        set_online(online);
        // The offline pass leaves the panel shown. Without hiding it again, the online pass would
        // find it active whatever the press did.
        offline->set_active(false);
        Device::clear_actions();
        ads->Play_Button();
        EXPECT_EQ(offline->active_self(), !online);
        if (online) {
            EXPECT_EQ(actions(),
                      (std::vector<DeviceAction>{
                          {"open_url",
                           "https://store.example.com/apps/details?id=other&referrer=utm_source%"
                           "3Dpkg%26utm_medium%3Dmenu"}}));
        } else {
            EXPECT_TRUE(actions().empty());
        }
    }
    EXPECT_FALSE(ads->CheckAppInstallation("com.example.none"));
}

// Every 3 s of real time one tile, also while the game is paused; a press on tile "2" opens
// its app, a tile named "x" or past the list opens nothing; no tiles draw nothing.
TEST(OutboundLinks, RotatingPromotionAndItsTiles) {
    test::Harness h;
    InHouseAds* ads = nullptr;
    InHouseAds* empty = nullptr;
    std::vector<engine::Node*> tiles;
    h.build([&] {
        ads = &engine::create_node("Promotion").add_component<InHouseAds>();
        // A tile's node name is the index into this list, so tile "2" stands for a.two.
        ads->linkStr = {"a.zero", "a.one", "a.two"};
        for (const char* name : {"0", "1", "2", "x", "7"})
            tiles.push_back(&engine::create_node(name, &ads->node()));
        empty = &engine::create_node("No Tiles").add_component<InHouseAds>();
    });
    // With the scale at 0 scaled time stands still, so the changes counted below can come only
    // from a timer on real time.
    engine::Time::set_time_scale(0);
    int changes = 0;
    engine::Node* shown = nullptr;
    // 600 frames at 60 FPS are 10 s, enough for draws after about 3, 6 and 9 s.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        h.frames(1);
        int on = 0;
        engine::Node* now = nullptr;
        for (engine::Node* t : tiles)
            if (t->active_self()) ++on, now = t;
        // Checked on each frame, so a swap that shows two tiles or none for a single frame fails
        // too.
        EXPECT_EQ(on, 1);
        // The first tile counts as a change because shown starts as null; one real swap among the
        // later draws is then enough for the 2 asked for below.
        if (now != shown) ++changes, shown = now;
    }
    EXPECT_GE(changes, 2) << "a new draw every 3 s, some of them the same tile";
    EXPECT_EQ(empty->node().child_count(), 0);

    struct Case {
        // Position in tiles, not the number in the node's name: 3 is the tile named "x" and 4 the
        // one named "7".
        int tile;
        std::vector<DeviceAction> opened;
    };
    for (const Case& c :
         {Case{2, {{"store_link", "market://details?id=a.two"}}}, Case{3, {}}, Case{4, {}}}) {
        Device::clear_actions();
        // OpenLink takes no argument and finds the pressed tile through the UI's current
        // selection, so the selection has to be set before the call.
        engine::ui::set_selected(tiles[static_cast<std::size_t>(c.tile)]);
        ads->OpenLink();
        EXPECT_EQ(asked(), c.opened) << tiles[static_cast<std::size_t>(c.tile)]->name();
    }
}

TEST(OutboundLinks, VideoPromotionTileOpensTheAppOfItsParentsFirstCharacter) {
    test::Harness h;
    InHouseVidAds* vid = nullptr;
    engine::Node* button = nullptr;
    h.build([&] {
        vid = &engine::create_node("Video Promotion").add_component<InHouseVidAds>();
        vid->linkStr = {"a.zero", "a.one"};
        // The leading 1 picks linkStr[1], a.one. The selected node is the button below it, whose
        // own name holds no number, so the index has to come from the parent.
        engine::Node& tile = engine::create_node("1 Promo", &vid->node());
        button = &engine::create_node("Install", &tile);
    });
    EXPECT_TRUE(vid->node().child(0)->active_self());
    Device::clear_actions();
    engine::ui::set_selected(button);
    vid->OpenLink();
    // The scheme is appmarket here and market for the rotating tiles, though both are recorded as
    // a store_link.
    EXPECT_EQ(asked(), (std::vector<DeviceAction>{{"store_link", "appmarket://details?id=a.one"}}));
}

// Share plays its click unless muted and shares the text, or offline shows the panel.
TEST(OutboundLinks, ShareWithAndWithoutSoundAndOffline) {
    struct Case {
        // Stored as a mute flag: 0 lets the click play, 1 silences it.
        int sound;
        bool online;
        bool click;
        bool shared;
    };
    for (const Case& c :
         {Case{0, true, true, true}, Case{1, true, false, true}, Case{0, false, true, false}}) {
        // Packs both settings into one number: 1 is sound 0 online, 11 is sound 1 online, 0 is
        // sound 0 offline.
        SCOPED_TRACE(c.sound * 10 + c.online);
        test::Harness h;
        engine::Prefs::set_int("Sound", c.sound);
        set_online(c.online);
        ShareNetwork* share = nullptr;
        engine::Node* offline = nullptr;
        h.build([&] {
            share = &engine::create_node("Share").add_component<ShareNetwork>();
            share->Click = engine::clip_synth::click("Click");
            share->link = "Drift with me";
            offline = &engine::create_node("No Internet");
            offline->set_active(false);
            share->InternetAvaliability = offline;
        });
        Device::clear_actions();
        share->shareText();
        // Nothing built above has an audio source, so one found now was made by the press. The
        // offline case expects it as well: the click does not depend on the connection.
        EXPECT_EQ(engine::find_all<engine::AudioSource>().size(), c.click ? 1u : 0u);
        EXPECT_EQ(offline->active_self(), !c.online);
        const std::vector<DeviceAction> shared{{"share", "Drift with me"}};
        EXPECT_EQ(actions(), c.shared ? shared : std::vector<DeviceAction>());
    }
}

TEST(OutboundLinks, SocialTabsAndLinks) {
    test::Harness h;
    HotDeal* deal = nullptr;
    engine::Node* offline = nullptr;
    std::vector<engine::Image*> tabs;
    const auto up = engine::Texture::solid(engine::Vec4(1));
    const auto down = engine::Texture::solid(engine::Vec4(0, 0, 0, 1));
    h.build([&] {
        deal = &engine::create_node("Social").add_component<HotDeal>();
        deal->spriteUp = up;
        deal->spriteDown = down;
        for (int i = 0; i < 3; ++i) {
            tabs.push_back(
                &engine::create_node("Tab", &deal->node()).add_component<engine::Image>());
            deal->spriteList.emplace_back(tabs.back());
        }
        offline = &engine::create_node("No Internet");
        offline->set_active(false);
        deal->internetConnection = offline;
    });
    // The build gives the tabs neither sprite, so finding the up sprite on tabs 0 and 2 shows that
    // the call rewrites the whole list, not just the chosen tab.
    deal->changeSelection(tabs[1]);
    EXPECT_EQ(tabs[0]->sprite, up);
    EXPECT_EQ(tabs[1]->sprite, down);
    EXPECT_EQ(tabs[2]->sprite, up);

    set_online(true);
    Device::clear_actions();
    // Three calls without a frame between them: the requests must be recorded at once and in this
    // order.
    deal->fellowInstagram();
    deal->likeFacebook();
    deal->subscribeYoutube();
    EXPECT_EQ(actions(),
              (std::vector<DeviceAction>{{"open_url", "https://photos.example.com/dustdrift"},
                                         {"open_url", "https://social.example.com/dustdrift"},
                                         {"open_url", "https://video.example.com/@dustdrift"}}));
    set_online(false);
    Device::clear_actions();
    deal->likeFacebook();
    EXPECT_TRUE(actions().empty());
    EXPECT_TRUE(offline->active_self());
}

}  // namespace
