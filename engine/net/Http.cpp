/*
 * Runs HTTP exchanges on one shared libcurl multi handle, without starting threads itself. Send
 * prepares an operation and Start gives it an easy handle; Poll then moves the transfers forward
 * and hands finished ones to Finish. Finish either settles the result or, for a redirect, goes
 * through FollowRedirect back into Start with the same operation. libcurl holds raw pointers to
 * the operation, so the layer's active list must keep it alive until it is done. That list and
 * gMulti have no lock, so calls belong on one thread.
 */
#include "engine/net/Http.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/Url.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>

namespace engine {

using Steady = std::chrono::steady_clock;

// The count is tested before a hop is taken: eight redirects are followed, and a ninth redirect
// reply ends the exchange.
constexpr int kMaxRedirects = 8;

// Which hops a redirect may take: the rule the first URL obeys.
enum class HopRule { Any, HttpsOnly, HttpsOrLoopback };

// State that outlives a single easy handle. Each hop gets a new handle and header list, while the
// method, headers, limits and start time carry over from hop to hop.
struct HttpOperation::Impl {
    CURL* easy = nullptr;
    std::string method;
    Steady::time_point started;
    // Equal to `started` until the first header or body data arrives, which is how Pending knows
    // that nothing was received.
    Steady::time_point lastReceived;
    double idleSeconds = 0;
    HopRule hops = HopRule::Any;
    bool hopRefused = false;
    bool followRedirects = false;
    bool tooManyRedirects = false;
    bool sendsBody = false;
    int redirects = 0;       // hops followed so far
    std::string firstUrl;    // the request's own URL, whose host keeps the credentials
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    double timeoutSeconds = 0;
    double connectTimeoutSeconds = 0;
    curl_slist* headers = nullptr;
    std::FILE* file = nullptr;
    std::string requestBody;  // libcurl reads the body from here while the exchange runs
    size_t maxBody = 0;
    size_t received = 0;
    // This flag and fileFailed record why Write returned 0. libcurl reports both cases as the same
    // write error, so Finish needs the flags to tell them apart.
    bool overCap = false;
    bool fileFailed = false;
    // libcurl writes here through a raw pointer, so the buffer has to live as long as the easy
    // handle.
    char errbuf[CURL_ERROR_SIZE] = {};
};

namespace {
// Null outside the layer's lifetime, which is why Release tests it before detaching a handle.
CURLM* gMulti = nullptr;
}

// Gives the libcurl callbacks access to an operation's private state.
struct HttpOperationAccess {
    static size_t Write(HttpOperation& op, const char* data, size_t len);
    static void StatusLine(HttpOperation& op, const char* data, size_t len);
    static void Finish(HttpOperation& op, CURLcode code);
    static bool AllowHop(HttpOperation& op, const std::string& url);
    // After a redirect reply: sends the request on to the next hop when the rule allows it (true),
    // or ends the exchange as a refused redirect.
    static bool FollowRedirect(HttpOperation& op);
    static bool Start(HttpOperation& op, const std::string& url);
    // Finish runs first because it frees the handle and removes a partial download; its general
    // error is then replaced. With a limit of 30 s, a reply that sends something every 20 s goes
    // on, and one silent for 31 s ends.
    static void CheckIdle(HttpOperation& op, std::chrono::steady_clock::time_point now) {
        auto& im = *op.impl_;
        if (im.idleSeconds <= 0 || now - im.lastReceived < std::chrono::duration<double>(im.idleSeconds))
            return;
        Finish(op, CURLE_OPERATION_TIMEDOUT);
        op.result_ = HttpResult::ConnectionError;
        op.error_ = fmt::format("No reply: nothing received for {:g} s", im.idleSeconds);
    }
    // Sets only the result and text. Unlike Finish it touches neither handle nor file, so it is
    // meant for errors during set-up.
    static void Fail(HttpOperation& op, HttpResult r, std::string error) {
        op.result_ = r;
        op.error_ = std::move(error);
    }
    // The order matters: the easy handle leaves the multi handle before its cleanup, and the
    // header list is freed only after the handle that points to it. Pointers are nulled, so a
    // second call does nothing and both Finish and the destructor can call it.
    static void Release(HttpOperation& op) {
        auto& im = *op.impl_;
        if (im.easy) {
            if (gMulti) curl_multi_remove_handle(gMulti, im.easy);
            curl_easy_cleanup(im.easy);
            im.easy = nullptr;
        }
        if (im.headers) {
            curl_slist_free_all(im.headers);
            im.headers = nullptr;
        }
    }
};

namespace {

struct HttpLayer {
    std::vector<std::shared_ptr<HttpOperation>> active;
    HttpLayer() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        gMulti = curl_multi_init();
    }
    ~HttpLayer() {
        // Process exit: release what is still under way without completing anything.
        for (auto& op : active) HttpOperationAccess::Release(*op);
        active.clear();
        // Comes last, since easy handles have to be detached before their multi handle is cleaned
        // up.
        if (gMulti) curl_multi_cleanup(gMulti);
        gMulti = nullptr;
    }
};

// The first call builds the layer, then registers the frame hook and the reset listener once. In
// this order gMulti exists before the hook can poll.
HttpLayer& Layer() {
    static HttpLayer layer;
    static const bool hooked = [] {
        Engine::AddHook(
            Phase::Update, [] { Http::Poll(); }, /*persistent=*/true);
        Engine::AddResetListener([] { Http::AbortAll(); });
        return true;
    }();
    (void)hooked;
    return layer;
}

// Accepts visible ASCII except the colon, which would end the name. Spaces, control characters,
// bytes from 127 up and an empty name are refused.
bool ValidHeaderName(std::string_view n) {
    if (n.empty()) return false;
    for (char c : n) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || c == ':') return false;
    }
    return true;
}

// An empty value, tabs and bytes from 128 up pass. Carriage return and line feed do not, since
// they would end the header line inside the value and begin another.
bool ValidHeaderValue(std::string_view v) {
    for (char c : v) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 && c != '\t') || u == 127) return false;
    }
    return true;
}

// The method goes into the request line as it stands, so a space or line break would alter that
// line. Case is kept, and Start compares exactly: "get" passes here but is sent as a custom
// method.
bool ValidMethod(std::string_view m) {
    if (m.empty() || m.size() > 32) return false;
    for (char c : m)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// `user` is the pointer given as CURLOPT_WRITEDATA. Returning anything but size * n makes libcurl
// stop the transfer.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* op = static_cast<HttpOperation*>(user);
    return HttpOperationAccess::Write(*op, data, size * n);
}

}  // namespace

// The rule comes from the first URL, not from the previous hop: a chain that began on loopback
// http may go to https and back to loopback. Even under Any, a URL that does not parse or has
// another scheme is refused.
bool HttpOperationAccess::AllowHop(HttpOperation& op, const std::string& url) {
    const auto parts = Url::Parse(url);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) return false;
    switch (op.impl_->hops) {
        case HopRule::Any: return true;
        case HopRule::HttpsOnly: return parts->scheme == "https";
        case HopRule::HttpsOrLoopback: return parts->scheme == "https" || Url::IsLoopbackHost(parts->host);
    }
    return false;
}

size_t HttpOperationAccess::Write(HttpOperation& op, const char* data, size_t len) {
    auto& im = *op.impl_;
    im.lastReceived = Steady::now();
    // Subtracting the capped count keeps the room left from wrapping below zero. With a cap of 100
    // and 90 received, 10 more bytes fit and 11 set overCap.
    if (len > im.maxBody - std::min(im.maxBody, im.received)) {
        im.overCap = true;
        return 0;  // libcurl stops with a write error
    }
    // Counted before the choice below, so the cap also holds for a body that is read and dropped.
    im.received += len;
    if (im.file) {
        if (std::fwrite(data, 1, len, im.file) != len) {
            im.fileFailed = true;
            return 0;
        }
    } else if (op.keepBody_) {
        op.body_.append(data, len);
    }
    return len;
}

// Receives every header line and counts each as activity for the idle limit, but keeps only one
// starting with "HTTP/". If several arrive, such as an interim reply before the final one, the
// last stays. It can become the error text, hence the cap of 200 characters.
void HttpOperationAccess::StatusLine(HttpOperation& op, const char* data, size_t len) {
    op.impl_->lastReceived = Steady::now();
    std::string_view line(data, len);
    if (line.size() < 5 || line.substr(0, 5) != "HTTP/") return;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // The server's own text: keep it printable.
    op.statusLine_.clear();
    for (char c : line.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        op.statusLine_ += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
}

namespace {
size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    HttpOperationAccess::StatusLine(*static_cast<HttpOperation*>(user), data, size * n);
    return size * n;
}
}  // namespace

// Ends an exchange for any reason, or passes it on to its next hop and returns early. Needs a live
// easy handle, because the status is read from it before Release frees it.
void HttpOperationAccess::Finish(HttpOperation& op, CURLcode code) {
    auto& im = *op.impl_;
    long status = 0;
    curl_easy_getinfo(im.easy, CURLINFO_RESPONSE_CODE, &status);
    op.status_ = status;
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    // Only a complete transfer is followed. A redirect reply that was cut short or went over the
    // cap falls through to the errors below.
    if (code == CURLE_OK && redirect && im.followRedirects) {
        if (FollowRedirect(op)) return;
        // The transfer itself succeeded, so the code is changed to keep a refused redirect out of
        // the success branch. With neither flag set the reply named no target, and a 302 then ends
        // as Success.
        if (im.hopRefused || im.tooManyRedirects) code = CURLE_TOO_MANY_REDIRECTS;
    }
    if (code == CURLE_OK) {
        if (status >= 400) {
            op.result_ = HttpResult::ProtocolError;
            op.error_ = op.statusLine_.empty() ? "HTTP " + std::to_string(status) : op.statusLine_;
        } else {
            op.result_ = HttpResult::Success;
        }
    } else if (im.hopRefused) {
        op.result_ = HttpResult::ConnectionError;
        op.error_ = im.hops == HopRule::HttpsOnly
                        ? "Redirect refused: it leaves https"
                        : "Redirect refused: it leads to a URL that is neither https nor loopback";
    } else if (im.tooManyRedirects) {
        op.result_ = HttpResult::ConnectionError;
        op.error_ = "Redirect refused: more than " + std::to_string(kMaxRedirects) + " hops";
    } else if (im.overCap) {
        op.result_ = HttpResult::DataProcessingError;
        op.error_ = "Reply larger than " + std::to_string(im.maxBody) + " bytes";
    } else if (im.fileFailed) {
        op.result_ = HttpResult::DataProcessingError;
        op.error_ = "Cannot write the download file";
    } else if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING ||
               code == CURLE_FILESIZE_EXCEEDED) {
        op.result_ = HttpResult::DataProcessingError;
        op.error_ = im.errbuf[0] ? im.errbuf : curl_easy_strerror(code);
    } else {
        op.result_ = HttpResult::ConnectionError;
        op.error_ = im.errbuf[0] ? im.errbuf : curl_easy_strerror(code);
    }
    // A transport failure means no usable reply, whatever part of one came before it.
    if (op.result_ == HttpResult::ConnectionError || op.result_ == HttpResult::DataProcessingError)
        op.body_.clear();
    // Closed before it is removed. A 404 also removes the file, so an error page is never left as
    // the download, whereas the in-memory body of such a reply is kept for text().
    if (im.file) {
        std::fclose(im.file);
        im.file = nullptr;
        if (op.result_ != HttpResult::Success) {
            std::error_code ec;
            std::filesystem::remove(op.downloadPath_, ec);
        }
    }
    Release(op);
}

// Defined here, like the destructor, because Impl is incomplete in the header and unique_ptr needs
// the full type to delete it.
HttpOperation::HttpOperation() : impl_(std::make_unique<Impl>()) {}

// The active list holds a reference during an exchange, so there is usually nothing left to free.
// This covers an operation that failed in set-up or was cut off at process exit.
HttpOperation::~HttpOperation() {
    HttpOperationAccess::Release(*this);
    if (impl_->file) std::fclose(impl_->file);
}

// A status such as 404 gives 0, since the transport did its work. So does an exchange still in
// progress: check isDone() first.
int HttpOperation::TransportCode() const {
    if (result_ == HttpResult::ConnectionError) return 2;
    if (result_ == HttpResult::DataProcessingError) return 4;
    return 0;
}

// Finish frees the handle and closes the file, then its general error is overwritten. The
// operation stays in the active list until the next Poll drops it. On a finished operation this
// changes nothing.
void HttpOperation::Abort() {
    if (isDone()) return;
    HttpOperationAccess::Finish(*this, CURLE_ABORTED_BY_CALLBACK);
    result_ = HttpResult::ConnectionError;
    error_ = "Request aborted";
    if (!downloadPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(downloadPath_, ec);
    }
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

// Only the first match changes, and it keeps its spelling: setting "accept" when "Accept" is
// present updates the value under "Accept".
void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    for (auto& [n, v] : headers)
        if (AsciiText::EqualsIgnoreCase(n, name)) {
            v = std::string(value);
            return;
        }
    headers.emplace_back(std::string(name), std::string(value));
}

// Never returns null. An operation that fails in set-up comes back already done and is not put in
// the active list, so callers need only the one check on isDone().
std::shared_ptr<HttpOperation> Http::Send(HttpRequest req) {
    Layer();
    auto op = std::make_shared<HttpOperation>();
    op->url_ = req.url;
    op->keepBody_ = req.keepBody;
    op->downloadPath_ = req.downloadPath;
    auto& im = *op->impl_;
    im.method = req.method;
    im.started = im.lastReceived = Steady::now();
    im.idleSeconds = req.idleTimeoutSeconds;
    im.maxBody = req.maxBodyBytes;
    im.requestBody = std::move(req.body);
    // A POST counts as having a body even when none was set, so it goes out with an empty one.
    im.sendsBody = req.hasBody || req.method == "POST";
    im.requestHeaders = std::move(req.headers);
    im.timeoutSeconds = req.timeoutSeconds;
    im.connectTimeoutSeconds = req.connectTimeoutSeconds;
    im.firstUrl = req.url;
    if (req.followRedirects) {
        // Redirects are followed here, not by libcurl, so that a hop is judged before any
        // connection to it is made.
        im.followRedirects = true;
        const auto first = Url::Parse(req.url);
        if (first && first->scheme == "https")
            im.hops = HopRule::HttpsOnly;
        else if (first && first->scheme == "http" && Url::IsLoopbackHost(first->host))
            im.hops = HopRule::HttpsOrLoopback;
    }

    if (!ValidMethod(req.method)) {
        HttpOperationAccess::Fail(*op, HttpResult::ConnectionError, "Invalid request method");
        return op;
    }
    if (!req.downloadPath.empty()) {
        // Empties an existing file at once, before any reply. The method check comes first, so an
        // invalid method leaves the file alone.
        im.file = std::fopen(req.downloadPath.c_str(), "wb");
        if (!im.file) {
            HttpOperationAccess::Fail(*op, HttpResult::DataProcessingError, "Cannot write the download file");
            return op;
        }
    }
    if (HttpOperationAccess::Start(*op, req.url)) Layer().active.push_back(op);
    return op;
}

// Sets up one hop, the first for Send and later ones for FollowRedirect, so its input comes from
// Impl and not from the request. True means gMulti now drives the handle; false means the result
// is already set.
bool HttpOperationAccess::Start(HttpOperation& op, const std::string& url) {
    auto& im = *op.impl_;
    im.easy = curl_easy_init();
    if (!im.easy) {
        Fail(op, HttpResult::ConnectionError, "Cannot create a request");
        return false;
    }
    CURL* e = im.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, im.errbuf);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "fuseclash");
    // Poll finds the operation of a finished handle through this pointer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &op);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &op);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &op);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    if (im.timeoutSeconds > 0) {
        // The limit covers every hop together.
        const double left = im.timeoutSeconds - std::chrono::duration<double>(Steady::now() - im.started).count();
        // At least 1 ms, as libcurl reads 0 as no limit. With a limit of 10 s and 4 s spent on
        // earlier hops, this one gets 6000 ms.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, left * 1000.0)));
    }
    if (im.connectTimeoutSeconds > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::max(1.0, im.connectTimeoutSeconds * 1000.0)));

    if (im.method == "GET" && !im.sendsBody) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (im.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        // This changes only the word in the request line. CURLOPT_POST below is what makes libcurl
        // send a body, so a PUT is set up as a POST under another name.
        if (im.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, im.method.c_str());
        if (im.sendsBody) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, im.requestBody.data());
            // The explicit size lets the body contain zero bytes, which would otherwise end it
            // early.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(im.requestBody.size()));
        }
    }

    // Credentials go only to the host and port of the request's own URL.
    const auto first = Url::Parse(im.firstUrl);
    const auto here = Url::Parse(url);
    // If either URL does not parse, the hop counts as foreign and both credential headers are left
    // out.
    const bool sameOrigin = first && here && first->host == here->host && first->port == here->port;
    bool hasContentType = false;
    for (const auto& [name, value] : im.requestHeaders) {
        if (!ValidHeaderName(name) || !ValidHeaderValue(value)) {
            Debug::LogWarning("HttpRequest: a malformed header was dropped");
            continue;
        }
        if (!sameOrigin && (AsciiText::EqualsIgnoreCase(name, "Authorization") || AsciiText::EqualsIgnoreCase(name, "Cookie")))
            continue;
        if (AsciiText::EqualsIgnoreCase(name, "Content-Type")) {
            if (!im.sendsBody) continue;  // a redirect that became a GET carries no body
            hasContentType = true;
        }
        // "Name;" is how libcurl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The list copies the string, so `line` may go out of scope.
        im.headers = curl_slist_append(im.headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip, and no form content type that the caller did not ask for.
    im.headers = curl_slist_append(im.headers, "Expect:");
    if (im.sendsBody && !hasContentType) im.headers = curl_slist_append(im.headers, "Content-Type:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, im.headers);

    // Finish does the cleanup here, including the download file, and its error text is then
    // replaced.
    if (curl_multi_add_handle(gMulti, e) != CURLM_OK) {
        Finish(op, CURLE_FAILED_INIT);
        op.error_ = "Cannot start the request";
        return false;
    }
    return true;
}

bool HttpOperationAccess::FollowRedirect(HttpOperation& op) {
    auto& im = *op.impl_;
    char* location = nullptr;
    // Since libcurl is not following redirects itself, it reports the target here as an absolute
    // URL. The string belongs to the easy handle, so it is copied before Release frees that
    // handle.
    curl_easy_getinfo(im.easy, CURLINFO_REDIRECT_URL, &location);
    if (!location || !*location) return false;  // a redirect status without a place: the reply stands
    const std::string next = location;
    if (im.redirects >= kMaxRedirects) {
        im.tooManyRedirects = true;
        return false;
    }
    if (!AllowHop(op, next)) {
        im.hopRefused = true;
        return false;
    }
    // 303 asks for a GET; 301 and 302 turn a POST into one, as browsers do.
    const long status = op.status_;
    // 307 and 308 repeat the method and body, and so does a PUT answered with 302. A HEAD stays a
    // HEAD after 303.
    if (status == 303 || ((status == 301 || status == 302) && im.method == "POST")) {
        if (im.method != "HEAD") im.method = "GET";
        im.sendsBody = false;
        im.requestBody.clear();
    }
    ++im.redirects;
    // Clears what belonged to the finished hop, so the next reply starts with an empty body and a
    // full size cap. `started` is left alone because the time limit spans the hops.
    Release(op);
    op.body_.clear();
    op.statusLine_.clear();
    op.status_ = 0;
    im.received = 0;
    im.errbuf[0] = '\0';
    // The seek comes first because it writes out buffered bytes, which would otherwise reach the
    // file after it was cut to zero.
    if (im.file && std::fseek(im.file, 0, SEEK_SET) == 0) {
        // The redirect's own body is not part of the download.
        std::error_code ec;
        std::filesystem::resize_file(op.downloadPath_, 0, ec);
    }
    // A failed Start has already settled the operation; returning true then makes Finish leave
    // that result as it is.
    return Start(op, next) || op.isDone();
}

void Http::Poll() {
    HttpLayer& layer = Layer();
    if (layer.active.empty()) return;
    int running = 0;
    curl_multi_perform(gMulti, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(gMulti, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpOperation* op = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&op));
        // Finish detaches the handle, after which `msg` is no longer valid. The result code is
        // passed by value and `msg` is not read again.
        if (op && !op->isDone()) HttpOperationAccess::Finish(*op, msg->data.result);
    }
    // Taken after the transfers ran, so data that arrived during this call counts before the idle
    // limit is judged.
    const Steady::time_point now = Steady::now();
    for (auto& op : layer.active)
        if (!op->isDone()) HttpOperationAccess::CheckIdle(*op, now);
    // Removal waits until both loops are over. A redirected operation is not done, so it stays in
    // the list with its new handle.
    std::erase_if(layer.active, [](const std::shared_ptr<HttpOperation>& op) { return op->isDone(); });
}

void Http::WaitForActivity(int ms) {
    HttpLayer& layer = Layer();
    // With nothing under way `ms` is ignored and the call returns after a short sleep.
    if (layer.active.empty()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return;
    }
    curl_multi_poll(gMulti, nullptr, 0, std::max(0, ms), nullptr);
}

// Includes operations that were aborted since the last Poll, as only Poll removes them.
size_t Http::ActiveCount() {
    return Layer().active.size();
}

std::vector<std::string> Http::Pending() {
    std::vector<std::string> out;
    const Steady::time_point now = Steady::now();
    for (const auto& op : Layer().active) {
        if (op->isDone()) continue;
        const HttpOperation::Impl& im = *op->impl_;
        // The query may carry keys: name the URL without it.
        std::string_view url = op->url();
        url = url.substr(0, url.find_first_of("?#"));
        const auto open = std::chrono::duration_cast<std::chrono::seconds>(now - im.started).count();
        out.push_back(im.method + " " + std::string(url) + ", open for " + std::to_string(open) + " s" +
                      (im.lastReceived == im.started ? ", nothing received" : ""));
    }
    return out;
}

// The list is moved out first, so the layer is already empty when the first operation is aborted.
void Http::AbortAll() {
    HttpLayer& layer = Layer();
    auto ops = std::move(layer.active);
    layer.active.clear();
    for (auto& op : ops) op->Abort();
}

}  // namespace engine
