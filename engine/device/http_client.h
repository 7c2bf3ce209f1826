#pragma once
// HTTP GET on a worker thread. Every request gets exactly one answer, posted to the main-thread
// queue, so the callback runs at the start of a later frame and never inside get(). The frame
// loop goes on while a request waits; the connect and total time-outs bound how long.
//
// One worker serves every request of a client (libcurl's multi interface). Destroying the
// client cancels what is still running at once; those requests get no answer.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue;

struct HttpRequest {
    /// An http or https address; other schemes are refused (InvalidUrl).
    std::string url;
    int connect_timeout_ms = 5000;
    /// The whole request, connection included.
    int timeout_ms = 10000;
    /// A larger body ends the request with TooLarge.
    std::size_t max_body_bytes = 1 << 20;
    bool follow_redirects = true;
};

enum class HttpError {
    None,
    /// --offline, or the device forced to no network: nothing was sent.
    Offline,
    InvalidUrl,
    CouldNotResolve,
    CouldNotConnect,
    Timeout,
    TooLarge,
    Tls,
    Other,
};

/// True for an address on this machine: localhost, 127.x.x.x or [::1].
bool is_loopback_url(std::string_view url);

/// "None", "InvalidUrl", ...
const char* http_error_name(HttpError error);

struct HttpResponse {
    /// The status code of the answer (404 is an answer); 0 when none came.
    int status = 0;
    std::string body;
    HttpError error = HttpError::None;
    /// The transport's own words for the error.
    std::string error_text;

    /// A response came back, whatever its status.
    bool answered() const { return error == HttpError::None; }
    /// A response with a 2xx status.
    bool succeeded() const { return answered() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    /// Answers are posted to `queue`, which must outlive the client.
    explicit HttpClient(MainThreadQueue& queue);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET; `callback` runs on the main thread with the answer.
    void get(HttpRequest request, HttpCallback callback);
    /// Requests started and not yet answered.
    std::size_t in_flight() const { return in_flight_.load(); }

private:
    struct Transfer;
    void run();
    void start_transfers();
    void finish(void* easy, int code);

    MainThreadQueue& queue_;
    void* multi_ = nullptr;
    std::thread worker_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    bool stop_ = false;
    // Only the worker touches the running transfers.
    std::vector<std::unique_ptr<Transfer>> running_;
    std::atomic<std::size_t> in_flight_{0};
};

/// A GET through the running engine's client (the device subsystem). Without one the callback
/// gets an Other error, still on a later frame.
void http_get(HttpRequest request, HttpCallback callback);

}  // namespace engine
