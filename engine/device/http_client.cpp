/*
 * Runs HTTP GET requests on one worker thread with libcurl's multi interface and posts the answers
 * to the main thread queue. get() either posts a refusal or puts a Transfer on incoming_ and wakes
 * the worker; run() then moves it to running_, drives it and hands it to finish(), which posts the
 * callback. mutex_ guards incoming_ and stop_. running_ has no lock: it belongs to the worker
 * until the destructor has joined that thread.
 */
#include "engine/device/http_client.h"

#include <curl/curl.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/device/device.h"
#include "engine/device/device_subsystem.h"

namespace engine {
namespace {

// libcurl's global set-up is not thread-safe; it runs once and is never undone, because
// another client may start at any time in the same process.
void init_curl_once() {
    // C++ runs the initialiser of a local static once even when threads race to it; later callers
    // wait until it is done.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

constexpr int kPollMilliseconds = 1000;
constexpr long kMaxRedirects = 5;

HttpError error_of(CURLcode code, bool too_large) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::InvalidUrl;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::CouldNotResolve;
        case CURLE_COULDNT_CONNECT: return HttpError::CouldNotConnect;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        // libcurl reports this code whenever the write callback takes fewer bytes than offered;
        // the flag tells our own size limit from other causes.
        case CURLE_WRITE_ERROR: return too_large ? HttpError::TooLarge : HttpError::Other;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE: return HttpError::Tls;
        default: return HttpError::Other;
    }
}

bool is_web_url(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

bool is_loopback_url(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    std::string_view host = url.substr(scheme + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    // Decided before the port is cut, because a bracketed IPv6 host contains colons itself.
    if (host.starts_with("[")) return host.starts_with("[::1]");
    host = host.substr(0, host.find(':'));
    if (host == "localhost") return true;
    // The digits-and-dots test keeps out names such as "127.example", which begin like a loopback
    // address but can resolve anywhere.
    return host.starts_with("127.") &&
           host.find_first_not_of("0123456789.") == std::string_view::npos;
}

const char* http_error_name(HttpError error) {
    // There is no default case, so a compiler that checks switches over enums can point out an
    // enumerator added without a name.
    switch (error) {
        case HttpError::None: return "None";
        case HttpError::Offline: return "Offline";
        case HttpError::InvalidUrl: return "InvalidUrl";
        case HttpError::CouldNotResolve: return "CouldNotResolve";
        case HttpError::CouldNotConnect: return "CouldNotConnect";
        case HttpError::Timeout: return "Timeout";
        case HttpError::TooLarge: return "TooLarge";
        case HttpError::Tls: return "Tls";
        case HttpError::Other: break;
    }
    return "Other";
}

// One request from acceptance to answer. libcurl holds pointers to this object and to its error
// buffer, so it must stay at one address: the lists hold it by unique_ptr and move only the
// pointer.
struct HttpClient::Transfer {
    HttpRequest request;
    HttpCallback callback;
    CURL* easy = nullptr;
    std::string body;
    bool too_large = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle must be out of the multi handle by now; finish() and ~HttpClient() both
        // remove it before the Transfer dies. It is null when the Transfer never reached set_up()
        // or curl_easy_init() failed.
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // A body of exactly the limit is accepted: with a limit of 10 and 6 bytes held, a piece of
        // 4 fits and a piece of 5 does not. Returning 0 for a piece with data makes libcurl abort
        // the transfer.
        if (t->body.size() + n > t->request.max_body_bytes) {
            t->too_large = true;
            return 0;
        }
        t->body.append(data, n);
        return n;
    }

    bool set_up() {
        easy = curl_easy_init();
        if (!easy) return false;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Time-outs by signal would hit whatever thread the signal lands on.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(request.connect_timeout_ms));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout_ms));
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects need their own list, as the one above covers only the first address.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "dustdrift/1");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        return true;
    }

    // Only transport failures count as errors: a 404 comes back with HttpError::None, status 404
    // and its body, so callers must look at the status too. On an error the partial body is left
    // out. The body is moved away, so call this once.
    HttpResponse response(CURLcode code) {
        HttpResponse r;
        r.error = error_of(code, too_large);
        if (r.error != HttpError::None) {
            // libcurl does not fill the buffer for every failure; the general text for the code
            // stands in then.
            r.error_text = error[0] ? error : curl_easy_strerror(code);
            return r;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.body = std::move(body);
        return r;
    }
};

HttpClient::HttpClient(MainThreadQueue& queue) : queue_(queue) {
    init_curl_once();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Ends the worker's current wait, so that the join does not have to sit out the poll interval.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    // With the worker joined, this thread may touch running_. Handles leave the multi handle
    // before they are freed, and the multi handle goes last. Requests still unfinished or waiting
    // are dropped without their callbacks being called.
    for (auto& t : running_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    running_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::get(HttpRequest request, HttpCallback callback) {
    const char* refusal = nullptr;
    if (Device::forced_offline()) refusal = "the device is offline";
    // Headless runs are tests, benchmarks and CI: they never reach past this machine.
    else if (Application::headless() && is_web_url(request.url) && !is_loopback_url(request.url))
        refusal = "headless runs reach only this machine";
    if (refusal) {
        // A refusal is answered through the queue like any other result, not by a direct call from
        // here. The captured pointer stays valid because it refers to a string literal.
        queue_.post([cb = std::move(callback), refusal] {
            HttpResponse r;
            r.error = HttpError::Offline;
            r.error_text = refusal;
            if (cb) cb(r);
        });
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->callback = std::move(callback);
    // Counted before the worker can see the transfer, so its decrement cannot come first.
    in_flight_ += 1;
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(t));
    }
    // Only the main thread starts the worker, so no lock is needed around this test.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    // Must follow the push. libcurl remembers a wake-up sent while nobody is polling, so a request
    // that arrives just before the worker's poll is still picked up at once.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        start_transfers();
        int still_running = 0;
        curl_multi_perform(multi, &still_running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
        }
        // Returns on socket activity, a wake-up or after one second at most, whichever comes
        // first.
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void HttpClient::start_transfers() {
    std::vector<std::unique_ptr<Transfer>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole list in one swap keeps the lock short: get() on the main thread does
        // not wait while handles are set up.
        batch.swap(incoming_);
    }
    for (auto& t : batch) {
        if (!t->set_up()) {
            HttpResponse r;
            r.error = HttpError::Other;
            r.error_text = "cannot create a transfer";
            in_flight_ -= 1;
            queue_.post([cb = std::move(t->callback), r] {
                if (cb) cb(r);
            });
            continue;
        }
        curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy);
        running_.push_back(std::move(t));
    }
}

void HttpClient::finish(void* easy, int code) {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        if ((*it)->easy != easy) continue;
        std::unique_ptr<Transfer> t = std::move(*it);
        // Ownership has moved to t, so only an empty slot is erased. The iterator is invalid from
        // here on, which is why the loop is left by return.
        running_.erase(it);
        curl_multi_remove_handle(multi, t->easy);
        HttpResponse r = t->response(static_cast<CURLcode>(code));
        in_flight_ -= 1;
        // Only the callback and the response travel to the queue; the Transfer and its handle are
        // freed here on the worker.
        queue_.post([cb = std::move(t->callback), r = std::move(r)] {
            if (cb) cb(r);
        });
        return;
    }
}

void http_get(HttpRequest request, HttpCallback callback) {
    if (auto* device = DeviceSubsystem::current()) {
        device->http().get(std::move(request), std::move(callback));
        return;
    }
    log::warning("http: no device subsystem installed; the request fails");
    // The failure arrives by the main thread queue too, so callers need no separate path for it.
    post_to_main_thread([cb = std::move(callback)] {
        HttpResponse r;
        r.error = HttpError::Other;
        r.error_text = "no HTTP client installed";
        if (cb) cb(r);
    });
}

}  // namespace engine
