#include "engine/net/Http.h"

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

// Which hops a redirect may take: the rule the first URL obeys.
enum class HopRule { Any, HttpsOnly, HttpsOrLoopback };

struct HttpOperation::Impl {
    CURL* easy = nullptr;
    std::string method;
    Steady::time_point started;
    Steady::time_point lastReceived;
    double idleSeconds = 0;
    HopRule hops = HopRule::Any;
    bool hopRefused = false;
    curl_slist* headers = nullptr;
    std::FILE* file = nullptr;
    std::string requestBody;  // libcurl reads the body from here while the exchange runs
    size_t maxBody = 0;
    size_t received = 0;
    bool overCap = false;
    bool fileFailed = false;
    char errbuf[CURL_ERROR_SIZE] = {};
};

namespace {
CURLM* gMulti = nullptr;
}

// Gives the libcurl callbacks access to an operation's private state.
struct HttpOperationAccess {
    static size_t Write(HttpOperation& op, const char* data, size_t len);
    static void StatusLine(HttpOperation& op, const char* data, size_t len);
    static void Finish(HttpOperation& op, CURLcode code);
    static bool AllowHop(HttpOperation& op);
    static void CheckIdle(HttpOperation& op, std::chrono::steady_clock::time_point now) {
        auto& im = *op.impl_;
        if (im.idleSeconds <= 0 || now - im.lastReceived < std::chrono::duration<double>(im.idleSeconds))
            return;
        Finish(op, CURLE_OPERATION_TIMEDOUT);
        op.result_ = HttpResult::ConnectionError;
        op.error_ = fmt::format("No reply: nothing received for {:g} s", im.idleSeconds);
    }
    static void Fail(HttpOperation& op, HttpResult r, std::string error) {
        op.result_ = r;
        op.error_ = std::move(error);
    }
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
        if (gMulti) curl_multi_cleanup(gMulti);
        gMulti = nullptr;
    }
};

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

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ValidHeaderName(std::string_view n) {
    if (n.empty()) return false;
    for (char c : n) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || c == ':') return false;
    }
    return true;
}

bool ValidHeaderValue(std::string_view v) {
    for (char c : v) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 && c != '\t') || u == 127) return false;
    }
    return true;
}

bool ValidMethod(std::string_view m) {
    if (m.empty() || m.size() > 32) return false;
    for (char c : m)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// Called before each request goes out, the first and every redirect hop: a hop that breaks the rule
// of the first URL is refused before anything is sent to it.
int OnPrerequest(void* user, char*, char*, int, int) {
    auto* op = static_cast<HttpOperation*>(user);
    return HttpOperationAccess::AllowHop(*op) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* op = static_cast<HttpOperation*>(user);
    return HttpOperationAccess::Write(*op, data, size * n);
}

}  // namespace

bool HttpOperationAccess::AllowHop(HttpOperation& op) {
    auto& im = *op.impl_;
    if (im.hops == HopRule::Any) return true;
    char* current = nullptr;
    curl_easy_getinfo(im.easy, CURLINFO_EFFECTIVE_URL, &current);
    const auto parts = current ? Url::Parse(current) : std::nullopt;
    bool ok = parts && parts->scheme == "https";
    if (!ok && im.hops == HopRule::HttpsOrLoopback)
        ok = parts && parts->scheme == "http" && Url::IsLoopbackHost(parts->host);
    if (!ok) im.hopRefused = true;
    return ok;
}

size_t HttpOperationAccess::Write(HttpOperation& op, const char* data, size_t len) {
    auto& im = *op.impl_;
    im.lastReceived = Steady::now();
    if (len > im.maxBody - std::min(im.maxBody, im.received)) {
        im.overCap = true;
        return 0;  // libcurl stops with a write error
    }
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

void HttpOperationAccess::Finish(HttpOperation& op, CURLcode code) {
    auto& im = *op.impl_;
    long status = 0;
    curl_easy_getinfo(im.easy, CURLINFO_RESPONSE_CODE, &status);
    op.status_ = status;
    if (code == CURLE_OK) {
        if (status >= 400) {
            op.result_ = HttpResult::ProtocolError;
            op.error_ = op.statusLine_.empty() ? "HTTP " + std::to_string(status) : op.statusLine_;
        } else {
            op.result_ = HttpResult::Success;
        }
    } else if (im.hopRefused) {
        op.result_ = HttpResult::ConnectionError;
        op.error_ = "Redirect refused: it leads to a URL that is neither https nor loopback";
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

HttpOperation::HttpOperation() : impl_(std::make_unique<Impl>()) {}

HttpOperation::~HttpOperation() {
    HttpOperationAccess::Release(*this);
    if (impl_->file) std::fclose(impl_->file);
}

int HttpOperation::TransportCode() const {
    if (result_ == HttpResult::ConnectionError) return 2;
    if (result_ == HttpResult::DataProcessingError) return 4;
    return 0;
}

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

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    for (auto& [n, v] : headers)
        if (SameName(n, name)) {
            v = std::string(value);
            return;
        }
    headers.emplace_back(std::string(name), std::string(value));
}

std::shared_ptr<HttpOperation> Http::Send(HttpRequest req) {
    HttpLayer& layer = Layer();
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

    if (!ValidMethod(req.method)) {
        HttpOperationAccess::Fail(*op, HttpResult::ConnectionError, "Invalid request method");
        return op;
    }
    im.easy = curl_easy_init();
    if (!im.easy) {
        HttpOperationAccess::Fail(*op, HttpResult::ConnectionError, "Cannot create a request");
        return op;
    }
    if (!req.downloadPath.empty()) {
        im.file = std::fopen(req.downloadPath.c_str(), "wb");
        if (!im.file) {
            curl_easy_cleanup(im.easy);
            im.easy = nullptr;
            HttpOperationAccess::Fail(*op, HttpResult::DataProcessingError, "Cannot write the download file");
            return op;
        }
    }
    CURL* e = im.easy;
    curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, im.errbuf);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "fuseclash");
    curl_easy_setopt(e, CURLOPT_PRIVATE, op.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, op.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, op.get());
    if (req.followRedirects) {
        const auto first = Url::Parse(req.url);
        const bool secure = first && first->scheme == "https";
        if (secure)
            im.hops = HopRule::HttpsOnly;
        else if (first && first->scheme == "http" && Url::IsLoopbackHost(first->host))
            im.hops = HopRule::HttpsOrLoopback;
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, OnPrerequest);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, op.get());
    }
    if (req.timeoutSeconds > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max(1.0, req.timeoutSeconds * 1000.0)));
    if (req.connectTimeoutSeconds > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::max(1.0, req.connectTimeoutSeconds * 1000.0)));

    const bool sendsBody = req.hasBody || req.method == "POST";
    if (req.method == "GET" && !sendsBody) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (req.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        if (req.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, req.method.c_str());
        if (sendsBody) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, im.requestBody.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(im.requestBody.size()));
        }
    }

    bool hasContentType = false;
    for (const auto& [name, value] : req.headers) {
        if (!ValidHeaderName(name) || !ValidHeaderValue(value)) {
            Debug::LogWarning("HttpRequest: a malformed header was dropped");
            continue;
        }
        if (SameName(name, "Content-Type")) hasContentType = true;
        // "Name;" is how libcurl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        im.headers = curl_slist_append(im.headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip, and no form content type that the caller did not ask for.
    im.headers = curl_slist_append(im.headers, "Expect:");
    if (sendsBody && !hasContentType) im.headers = curl_slist_append(im.headers, "Content-Type:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, im.headers);

    if (curl_multi_add_handle(gMulti, e) != CURLM_OK) {
        HttpOperationAccess::Finish(*op, CURLE_FAILED_INIT);
        op->error_ = "Cannot start the request";
        return op;
    }
    layer.active.push_back(op);
    return op;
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
        if (op && !op->isDone()) HttpOperationAccess::Finish(*op, msg->data.result);
    }
    const Steady::time_point now = Steady::now();
    for (auto& op : layer.active)
        if (!op->isDone()) HttpOperationAccess::CheckIdle(*op, now);
    std::erase_if(layer.active, [](const std::shared_ptr<HttpOperation>& op) { return op->isDone(); });
}

void Http::WaitForActivity(int ms) {
    HttpLayer& layer = Layer();
    if (layer.active.empty()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return;
    }
    curl_multi_poll(gMulti, nullptr, 0, std::max(0, ms), nullptr);
}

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

void Http::AbortAll() {
    HttpLayer& layer = Layer();
    auto ops = std::move(layer.active);
    layer.active.clear();
    for (auto& op : ops) op->Abort();
}

}  // namespace engine
