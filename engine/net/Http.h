#pragma once
// HTTP on libcurl's multi interface. Requests run without blocking; the engine polls them once per
// frame on the main thread (a Phase::Update hook), so a caller sends, then looks at isDone() on
// later frames (a routine or task waits with WaitUntil). TLS verification is always on.
//
//   HttpRequest r = HttpRequest::Get("https://host/json/");
//   r.timeoutSeconds = 10;
//   auto op = Http::Send(std::move(r));
//   co_await WaitUntil([op] { return op->isDone(); });
//
// Every exchange ends in one HttpResult; the codes that callers report are TransportCode():
// 2 for a connection failure (refused, reset, timed out, silent for too long, TLS, a refused
// redirect), 4 when the reply could not be processed (too large, file not writable), 0 otherwise.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpOperationAccess;

enum class HttpResult {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,  // a reply with a status of 400 or more
    DataProcessingError = 4,
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent in this order; SetHeader replaces a header of the same name (any case) in place.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool hasBody = false;  // sends `body` (also when empty: Content-Length 0)
    bool keepBody = true;  // false: the reply body is read and dropped (hasText() is false)
    // Non-empty: the reply body goes to this file, which is removed when the exchange fails
    // (transport failure, an error status, abort).
    std::string downloadPath;
    double timeoutSeconds = 0;         // whole exchange; 0 = none
    double connectTimeoutSeconds = 0;  // 0 = the library's default
    // Ends the exchange as a connection error once nothing has arrived for this long (wall clock,
    // connecting included); 0 = never.
    double idleTimeoutSeconds = 0;
    size_t maxBodyBytes = size_t{64} << 20;
    // Followed by this layer, not by libcurl: at most 8 hops, each judged before any connection to
    // it, under the rule the first URL obeys: after an https URL only https; after plain http to
    // loopback only https or loopback. 303 (and 301 or 302 after a POST) continue as a GET without
    // body; "Authorization" and "Cookie" go only to the first URL's host and port.
    bool followRedirects = true;

    static HttpRequest Get(std::string url);
    void SetHeader(std::string_view name, std::string_view value);
    void SetBody(std::string text) {
        body = std::move(text);
        hasBody = true;
    }
};

class HttpOperation {
public:
    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    // The status of the reply (0 when none arrived).
    long responseCode() const { return status_; }
    // False for requests that drop their reply body (and downloads to a file).
    bool keepsBody() const { return keepBody_ && downloadPath_.empty(); }
    // The reply body when the request keeps it and a reply was read; a transport failure leaves
    // it empty.
    bool hasText() const {
        return keepsBody() && (result_ == HttpResult::Success || result_ == HttpResult::ProtocolError);
    }
    const std::string& text() const { return body_; }
    // The client's error text; empty when it has none. Never contains request headers.
    const std::string& error() const { return error_; }
    bool hasError() const { return !error_.empty(); }
    int TransportCode() const;
    const std::string& url() const { return url_; }
    // Stops the exchange; it ends as a connection error "Request aborted".
    void Abort();

private:
    friend class Http;
    friend struct HttpOperationAccess;
    struct Impl;
    std::string url_;
    std::string body_;
    std::string error_;
    std::string statusLine_;
    std::string downloadPath_;
    bool keepBody_ = true;
    long status_ = 0;
    HttpResult result_ = HttpResult::InProgress;
    std::unique_ptr<Impl> impl_;

public:
    HttpOperation();
    ~HttpOperation();
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;
};

class Http {
public:
    // Starts the exchange at once; it is driven by Poll (the frame hook) from then on. A request
    // that cannot be set up (bad URL, refused scheme) completes at once as a connection error.
    static std::shared_ptr<HttpOperation> Send(HttpRequest request);
    // Drives every exchange under way and completes the finished ones. The frame hook calls it;
    // tests and tools may call it too.
    static void Poll();
    // Waits up to `ms` for socket activity (tests and tools that pump frames without a frame rate).
    static void WaitForActivity(int ms);
    static size_t ActiveCount();
    // The exchanges under way, one line each: method, URL without its query, seconds open.
    static std::vector<std::string> Pending();
    // Aborts every exchange (engine reset).
    static void AbortAll();
};

}  // namespace engine
