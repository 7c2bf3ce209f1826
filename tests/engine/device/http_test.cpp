#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/core/application.h"
#include "engine/device/device.h"
#include "engine/device/http_client.h"
#include "tests/engine/device/loopback_server.h"
#include "tests/support/harness.h"

namespace {

using test::LoopbackServer;

// libcurl's time-outs run on the wall clock while the engine's frames run on the virtual one:
// frames are stepped until the answer arrives, bounded so that a lost answer fails the test.
constexpr int kFrameBound = 20'000'000;

using test::no_content;

engine::HttpRequest request_for(std::string url, int timeout_ms = 10'000,
                                std::size_t max_body = 1 << 20) {
    engine::HttpRequest r;
    r.url = std::move(url);
    r.connect_timeout_ms = timeout_ms;
    r.timeout_ms = timeout_ms;
    r.max_body_bytes = max_body;
    return r;
}

struct Answer {
    std::optional<engine::HttpResponse> response;
    bool on_main_thread = false;
    bool inside_call = false;
    int calls = 0;
};

// Starts a GET and steps frames until it is answered; returns the frames that ran meanwhile.
int get_and_wait(test::Harness& h, engine::HttpRequest request, Answer& answer) {
    const auto main_id = std::this_thread::get_id();
    bool inside = true;
    engine::http_get(std::move(request), [&](const engine::HttpResponse& r) {
        answer.response = r;
        answer.on_main_thread = std::this_thread::get_id() == main_id;
        answer.inside_call = inside;
        answer.calls += 1;
    });
    inside = false;
    int frames = 0;
    while (!answer.response && frames < kFrameBound) {
        h.frames(1);
        ++frames;
    }
    return frames;
}

TEST(Http, AnswersFromALoopbackServer) {
    test::Harness h(no_content());
    LoopbackServer ok(LoopbackServer::Mode::Answer,
                      LoopbackServer::response(200, "OK", "<html>hello</html>"));
    LoopbackServer missing(LoopbackServer::Mode::Answer,
                           LoopbackServer::response(404, "Not Found", "gone"));
    LoopbackServer big(LoopbackServer::Mode::Answer,
                       LoopbackServer::response(200, "OK", std::string(5000, 'x')));
    struct Case {
        std::string url;
        std::size_t max_body;
        int status;
        engine::HttpError error;
        std::string body;
    };
    const Case cases[] = {
        {ok.url("/probe"), 1 << 20, 200, engine::HttpError::None, "<html>hello</html>"},
        {missing.url(), 1 << 20, 404, engine::HttpError::None, "gone"},
        {"http://127.0.0.1:" + std::to_string(LoopbackServer::closed_port()) + "/", 1 << 20, 0,
         engine::HttpError::CouldNotConnect, ""},
        {big.url(), 100, 0, engine::HttpError::TooLarge, ""},
        {"file:///etc/hostname", 1 << 20, 0, engine::HttpError::InvalidUrl, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Answer answer;
        get_and_wait(h, request_for(c.url, 10'000, c.max_body), answer);
        ASSERT_TRUE(answer.response);
        EXPECT_EQ(answer.response->status, c.status);
        EXPECT_EQ(answer.response->error, c.error) << answer.response->error_text;
        EXPECT_EQ(answer.response->body, c.body);
        EXPECT_TRUE(answer.on_main_thread);
        EXPECT_FALSE(answer.inside_call);
        h.frames(3);
        EXPECT_EQ(answer.calls, 1);
    }
}

// Offline nothing is sent, even to a server that would answer; the answer still comes later.
TEST(Http, OfflineRequestsFailWithoutSending) {
    test::Harness h(no_content());
    LoopbackServer ok(LoopbackServer::Mode::Answer, LoopbackServer::response(200, "OK", "hi"));
    for (bool by_option : {false, true}) {
        engine::Device::set_reachability(
            by_option ? std::nullopt : std::optional(engine::Reachability::NotReachable));
        if (by_option) h.engine().settings().options["offline"] = "";
        Answer answer;
        get_and_wait(h, request_for(ok.url()), answer);
        ASSERT_TRUE(answer.response);
        EXPECT_EQ(answer.response->error, engine::HttpError::Offline);
        EXPECT_FALSE(answer.inside_call);
    }
}

// A server that accepts and never answers: the total time-out ends the request while frames
// keep running, and a request with a long time-out to the same server is still waiting.
TEST(Http, SilentServerTimesOutWhileFramesRun) {
    test::Harness h(no_content());
    LoopbackServer silent(LoopbackServer::Mode::Silent);
    Answer slow;
    engine::http_get(request_for(silent.url(), 60'000),
                     [&](const engine::HttpResponse& r) { slow.response = r; });
    Answer quick;
    const int frames = get_and_wait(h, request_for(silent.url(), 250), quick);
    ASSERT_TRUE(quick.response);
    EXPECT_EQ(quick.response->error, engine::HttpError::Timeout) << quick.response->error_text;
    EXPECT_EQ(quick.response->status, 0);
    EXPECT_GT(frames, 10);
    EXPECT_TRUE(quick.on_main_thread);
    EXPECT_FALSE(slow.response);
    // The harness goes with the long request still waiting: it is cancelled, not waited for.
}

}  // namespace

namespace {

// Tests, benchmarks and CI run headless: nothing they start may leave the machine.
TEST(Http, HeadlessRunsReachOnlyThisMachine) {
    struct Case {
        const char* url;
        bool loopback;
    };
    for (const Case& c :
         {Case{"http://127.0.0.1:8080/x", true}, Case{"https://localhost/", true},
          Case{"http://[::1]:99/", true}, Case{"http://user@127.0.0.2/", true},
          Case{"https://www.example.com/", false}, Case{"http://127.0.0.1.example.com/", false},
          Case{"http://localhost.example.com/", false},
          Case{"http://example.com/?h=127.0.0.1", false}, Case{"127.0.0.1", false}})
        EXPECT_EQ(engine::is_loopback_url(c.url), c.loopback) << c.url;

    test::Harness h(no_content());
    ASSERT_TRUE(engine::Application::headless());
    Answer answer;
    get_and_wait(h, request_for("https://www.example.com/"), answer);
    ASSERT_TRUE(answer.response);
    EXPECT_EQ(answer.response->error, engine::HttpError::Offline);
}

}  // namespace
