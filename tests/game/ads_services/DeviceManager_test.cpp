#include <gtest/gtest.h>

#include <optional>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/ads_services/Splash.h"
#include "tests/engine/device/loopback_server.h"
#include "tests/game/ads_services/ads_fixture.h"

namespace {

using test::LoopbackServer;
using test::Part;
using ZelvoPkg::MyGlobalValues;

// libcurl answers on the wall clock while frames run on the virtual one: frames of 10 us are
// stepped until the answer is in, bounded so that a lost answer fails the test.
constexpr int kFrameBound = 2'000'000;
constexpr double kShortFrame = 0.00001;

double now() { return engine::Time::unscaled_time(); }

// Steps short frames until the probe answered; false when it did not within the bound.
bool wait_for_probe(test::Harness& h, const ZelvoPkg::DeviceManager& d) {
    for (int i = 0; i < kFrameBound && !d.IsProbeDone(); ++i) h.frames(1, kShortFrame);
    return d.IsProbeDone();
}

void online() { engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork); }

// The flag after the manager's wake-up, just before the 3 s step and just after it, for probe
// answers that come in well before 3 s.
TEST(DeviceManager, ProbeTimeline) {
    LoopbackServer ok(LoopbackServer::Mode::Answer, LoopbackServer::response(200, "OK", "<html>"));
    LoopbackServer error(LoopbackServer::Mode::Answer,
                         LoopbackServer::response(500, "Internal Server Error", "oops"));
    LoopbackServer empty(LoopbackServer::Mode::Answer,
                         LoopbackServer::response(204, "No Content", ""));
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(LoopbackServer::closed_port()) + "/";
    struct Case {
        std::string url;
        bool blocked_after_3s;
    };
    const Case cases[] = {
        {ok.url(), false}, {error.url(), true}, {refused, true}, {empty.url(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        MyGlobalValues::isAdsBlock = false;
        test::Harness h;
        online();
        test::AdsPackage p = test::build_ads_package(
            h, {Part::Manager, Part::Primary, Part::Secondary, Part::Device}, c.url);
        const double woke = now();
        EXPECT_FALSE(MyGlobalValues::isAdsBlock) << "the manager's wake-up saw the phone online";
        ASSERT_TRUE(wait_for_probe(h, *p.device));
        ASSERT_LT(now() - woke, 2.9) << "the loopback answer came late";
        EXPECT_TRUE(p.manager->primaryAds) << "the manager's first frame saw no block";
        h.seconds(2.9 - (now() - woke));
        EXPECT_FALSE(MyGlobalValues::isAdsBlock) << "no decision before 3 s";
        h.seconds(0.2);
        EXPECT_EQ(MyGlobalValues::isAdsBlock, c.blocked_after_3s);
        EXPECT_EQ(p.device->isInternetAvailable, !c.blocked_after_3s);
    }
}

// A server that answers only after 8 s: frames run on meanwhile (the probe never holds one),
// and the decision comes on the frame at which the answer arrives.
TEST(DeviceManager, ALateAnswerStallsNoFrameAndDecidesWhenItArrives) {
    LoopbackServer slow(LoopbackServer::Mode::Held,
                        LoopbackServer::response(500, "Internal Server Error", ""));
    test::Harness h;
    online();
    test::AdsPackage p = test::build_ads_package(h, {Part::Manager, Part::Device}, slow.url());
    const std::int64_t first = engine::Time::frame_count();
    h.seconds(8);
    EXPECT_GE(engine::Time::frame_count() - first, 479);
    EXPECT_FALSE(p.device->IsProbeDone());
    EXPECT_FALSE(MyGlobalValues::isAdsBlock) << "no decision without the answer";
    slow.release();
    int frames = 0;
    while (!p.device->IsProbeDone() && frames < kFrameBound) {
        h.frames(1, kShortFrame);
        ++frames;
    }
    ASSERT_TRUE(p.device->IsProbeDone());
    EXPECT_TRUE(MyGlobalValues::isAdsBlock) << "decided on the answer's own frame";
}

// Run-long blocks only tighten: neither the manager's wake-up nor the 3 s step clears a block
// that "RemoveAds" or a listed device set, whichever of the two components wakes first.
TEST(DeviceManager, RunLongBlocksStandThroughWakeUpAndProbe) {
    LoopbackServer ok(LoopbackServer::Mode::Answer, LoopbackServer::response(200, "OK", "<html>"));
    for (bool device_first : {false, true}) {
        SCOPED_TRACE(device_first ? "device manager wakes first" : "manager wakes first");
        test::Harness h;
        online();
        engine::Device::set_device_name("qa-phone-7");
        h.build([&] {
            engine::Node& n = engine::create_node("ZelvoPkg");
            auto add_device = [&] {
                auto& d = n.add_component<ZelvoPkg::DeviceManager>();
                d.deviceList = {"QA-PHONE-7", "qa-phone-7"};
                d.probeAddress = ok.url();
            };
            if (device_first) add_device();
            n.add_component<ZelvoPkg::MyPkgManager>();
            if (!device_first) add_device();
        });
        EXPECT_TRUE(MyGlobalValues::isAdsBlock);
        h.seconds(4);
        EXPECT_TRUE(MyGlobalValues::isAdsBlock);
    }
}

TEST(DeviceManager, RemoveAdsBlocksAndSkipsTheProbe) {
    LoopbackServer ok(LoopbackServer::Mode::Answer, LoopbackServer::response(200, "OK", "<html>"));
    test::Harness h;
    online();
    engine::Prefs::set_int("RemoveAds", 1);
    ZelvoPkg::DeviceManager* device = nullptr;
    h.build([&] { engine::create_node("Splash").add_component<ZelvoPkg::Splash>(); });
    EXPECT_TRUE(MyGlobalValues::isAdsBlock) << "the splash blocks at wake-up";
    h.build([&] {
        engine::Node& n = engine::create_node("ZelvoPkg");
        n.add_component<ZelvoPkg::MyPkgManager>();
        device = &n.add_component<ZelvoPkg::DeviceManager>();
        device->probeAddress = ok.url();
    });
    EXPECT_TRUE(MyGlobalValues::isAdsBlock) << "the manager's wake-up keeps the block";
    h.seconds(5);
    EXPECT_TRUE(MyGlobalValues::isAdsBlock);
    EXPECT_FALSE(device->IsProbeDone()) << "no probe was sent";
}

// Offline at wake-up: the manager blocks, and the probe (which fails at once) keeps it so.
TEST(DeviceManager, OfflineStaysBlocked) {
    LoopbackServer ok(LoopbackServer::Mode::Answer, LoopbackServer::response(200, "OK", "<html>"));
    test::Harness h;
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    test::AdsPackage p = test::build_ads_package(h, {Part::Manager, Part::Device}, ok.url());
    EXPECT_TRUE(MyGlobalValues::isAdsBlock);
    ASSERT_TRUE(wait_for_probe(h, *p.device));
    h.seconds(3.5);
    EXPECT_TRUE(MyGlobalValues::isAdsBlock);
    EXPECT_FALSE(p.device->isInternetAvailable);
}

// Any status from 200 to 298 gives the body's first 10 characters padded with NULs to 10;
// 299, an error status and a transport error give the empty text.
TEST(DeviceManager, GetHtmlFromUriReadsTenCharactersOfA2xxAnswer) {
    test::Harness h;
    online();
    LoopbackServer s200(LoopbackServer::Mode::Answer,
                        LoopbackServer::response(200, "OK", "<!doctype html><html>"));
    LoopbackServer s200short(LoopbackServer::Mode::Answer,
                             LoopbackServer::response(200, "OK", "hi"));
    LoopbackServer s298(LoopbackServer::Mode::Answer, LoopbackServer::response(298, "Odd", "x"));
    LoopbackServer s299(LoopbackServer::Mode::Answer, LoopbackServer::response(299, "Odd", "x"));
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(LoopbackServer::closed_port()) + "/";
    struct Case {
        std::string url;
        std::string html;
    };
    const Case cases[] = {
        {s200.url(), "<!doctype "},
        {s200short.url(), std::string("hi") + std::string(8, '\0')},
        {s298.url(), std::string("x") + std::string(9, '\0')},
        {s299.url(), ""},
        {refused, ""},
    };
    ZelvoPkg::DeviceManager* d = nullptr;
    h.build([&] { d = &engine::create_node("Probe").add_component<ZelvoPkg::DeviceManager>(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<std::string> html;
        d->GetHtmlFromUri(c.url, [&](std::string text) { html = std::move(text); });
        for (int i = 0; i < kFrameBound && !html; ++i) h.frames(1, kShortFrame);
        ASSERT_TRUE(html);
        EXPECT_EQ(*html, c.html);
    }
}

}  // namespace
