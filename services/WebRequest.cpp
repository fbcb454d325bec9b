/*
 * Builds HTTP requests and runs them as tasks with a bounded number of tries. The verb functions
 * wrap their arguments in a lambda that makes a request and pass it to HandleRequest, directly or
 * through their text overload. For each try, HandleRequest calls that lambda, adds the token,
 * waits for a connection and awaits SendOnce, whose finished operation ParseResponse turns into a
 * record. The request makers share Base for the reply limit and timeout, and apply the caller's
 * headers last.
 */
#include "services/WebRequest.h"

#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "engine/net/Url.h"
#include "foundation/Utility.h"

namespace KivFramework::Server {
namespace {

// Null header values become "" in the caller's own map before they are copied to the request.
void SetHeaders(engine::HttpRequest& req, const WebRequest::MapPtr& header) {
    if (!header) return;
    WebRequest::VeriryDictionary(header);
    for (const auto& [name, value] : *header) req.SetHeader(name, value.value_or(""));
}

// Keeps the map's iteration order. A null value becomes an empty one, so its key is still sent; a
// null map gives no pairs.
std::vector<std::pair<std::string, std::string>> Pairs(const WebRequest::MapPtr& map) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!map) return out;
    out.reserve(map->size());
    for (const auto& [k, v] : *map) out.emplace_back(k, v.value_or(""));
    return out;
}

engine::HttpRequest Base(std::string method, std::string url) {
    engine::HttpRequest r;
    r.method = std::move(method);
    r.url = std::move(url);
    r.maxBodyBytes = WebRequest::kMaxReplyBytes;
    // Looked up whenever a request is built, and so again for each try.
    r.idleTimeoutSeconds =
        engine::Settings::GetDouble("backend_timeout_seconds", WebRequest::kDefaultSilenceSeconds);
    return r;
}

}  // namespace

void WebRequest::VeriryDictionary(const MapPtr& map) {
    if (!map) return;
    for (auto& [k, v] : *map)
        if (!v) v = std::string();
}

std::string WebRequest::MapToJsonText(const MapPtr& map) {
    // A null or empty map thus gives an empty body, not "{}".
    if (!map || map->empty()) return "";
    engine::Json j = engine::Json::object();
    // A null value is written as an empty string, not as JSON null: a null "a" becomes {"a":""}.
    for (const auto& [k, v] : *map) j[k] = v.value_or("");
    return engine::DumpJson(j);
}

engine::HttpRequest WebRequest::MakeRequestGET(const std::string& uri, const MapPtr& header,
                                               const MapPtr& body) {
    // Keys and values are percent-encoded, so no field can change the shape of the query.
    const std::string query = engine::Url::EncodePairs(Pairs(body));
    // The "?" is added without looking at uri, so uri must not carry a query of its own when body
    // has pairs. With no pairs, uri is used unchanged.
    engine::HttpRequest r = Base("GET", query.empty() ? uri : uri + "?" + query);
    SetHeaders(r, header);
    return r;
}

engine::HttpRequest WebRequest::MakeRequestPOST(const std::string& uri, const MapPtr& header,
                                                const MapPtr& body) {
    // Unlike the GET maker, this replaces null values in the caller's body map itself.
    VeriryDictionary(body);
    engine::HttpRequest r = Base("POST", uri);
    r.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    r.SetBody(engine::Url::EncodePairs(Pairs(body)));
    SetHeaders(r, header);
    return r;
}

engine::HttpRequest WebRequest::MakeRequestPOST(const std::string& uri, const MapPtr& header,
                                                const std::string& body) {
    engine::HttpRequest r = Base("POST", uri);
    r.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    // The separators are encoded too: "a=1&b=2" is sent as a%3D1%26b%3D2, one piece of text and
    // not two fields. Use the map overload to send fields.
    r.SetBody(engine::Url::PercentEncode(body));
    SetHeaders(r, header);
    return r;
}

// The body is sent as given but labelled as JSON, so the caller must pass valid JSON text.
engine::HttpRequest WebRequest::MakeRequestPUT(const std::string& uri, const MapPtr& header,
                                               const std::string& body) {
    engine::HttpRequest r = Base("PUT", uri);
    r.SetHeader("Accept", "application/json");
    r.SetHeader("Content-Type", "application/json");
    r.SetBody(body);
    SetHeaders(r, header);
    return r;
}

// Sets no content type of its own, unlike PUT; one in the header map is applied.
engine::HttpRequest WebRequest::MakeRequestPATCH(const std::string& uri, const MapPtr& header,
                                                 const std::string& body) {
    engine::HttpRequest r = Base("PATCH", uri);
    r.SetBody(body);
    SetHeaders(r, header);
    return r;
}

engine::HttpRequest WebRequest::MakeRequestDELETE(const std::string& uri, const MapPtr& header) {
    engine::HttpRequest r = Base("DELETE", uri);
    // The reply's body is not kept, and ParseResponse passes on a missing text where the operation
    // keeps no body.
    r.keepBody = false;
    SetHeaders(r, header);
    return r;
}

WebRequest::Result WebRequest::Get(std::string uri, MapPtr header, MapPtr body, Token token, int retry) {
    // Captured by value, because the lambda lives in the task and runs after this call has
    // returned. The maps are shared, not copied: pairs changed between tries show up in the next
    // try.
    return HandleRequest([uri, header, body] { return MakeRequestGET(uri, header, body); }, token, retry);
}

WebRequest::Result WebRequest::Get(std::string uri, MapPtr header, std::string body, Token token, int retry) {
    // The text is taken as an encoded query.
    std::string url = body.empty() ? uri : uri + "?" + body;
    // The query is already part of url; a null body keeps the maker from adding a second one.
    return HandleRequest([url, header] { return MakeRequestGET(url, header, nullptr); }, token, retry);
}

WebRequest::Result WebRequest::Post(std::string uri, MapPtr header, MapPtr body, Token token, int retry) {
    return HandleRequest([uri, header, body] { return MakeRequestPOST(uri, header, body); }, token, retry);
}

WebRequest::Result WebRequest::Post(std::string uri, MapPtr header, std::string body, Token token,
                                    int retry) {
    return HandleRequest([uri, header, body] { return MakeRequestPOST(uri, header, body); }, token, retry);
}

WebRequest::Result WebRequest::Put(std::string uri, MapPtr header, MapPtr body, Token token, int retry) {
    // The map is turned into text once, before the first try, so later changes to it do not reach
    // the retries, unlike with Get and Post.
    return Put(std::move(uri), std::move(header), MapToJsonText(body), token, retry);
}

WebRequest::Result WebRequest::Put(std::string uri, MapPtr header, std::string body, Token token, int retry) {
    return HandleRequest([uri, header, body] { return MakeRequestPUT(uri, header, body); }, token, retry);
}

WebRequest::Result WebRequest::Patch(std::string uri, MapPtr header, MapPtr body, Token token, int retry) {
    return Patch(std::move(uri), std::move(header), MapToJsonText(body), token, retry);
}

WebRequest::Result WebRequest::Patch(std::string uri, MapPtr header, std::string body, Token token,
                                     int retry) {
    return HandleRequest([uri, header, body] { return MakeRequestPATCH(uri, header, body); }, token, retry);
}

WebRequest::Result WebRequest::Delete(std::string uri, MapPtr header, Token token, int retry) {
    return HandleRequest([uri, header] { return MakeRequestDELETE(uri, header); }, token, retry);
}

// A transport failure takes precedence over the HTTP status: a refused connection is recorded as
// false with code 2, while a 404 reply is recorded as true with 404. So true means that a reply
// came, not that the call succeeded.
ResponsePtr WebRequest::ParseResponse(const engine::HttpOperation& request) {
    std::optional<std::string> text;
    if (request.keepsBody()) text = request.text();
    std::optional<std::string> error;
    if (request.hasError()) error = request.error();
    const int transport = request.TransportCode();
    if (transport != 0) return ResponseData::Create(false, transport, std::move(error), std::move(text));
    return ResponseData::Create(true, static_cast<int>(request.responseCode()), std::move(error),
                                std::move(text));
}

namespace {
// One try: send, look at the request once per frame until it is done, read the reply.
engine::Task<ResponsePtr> SendOnce(engine::HttpRequest req) {
    // The waiting lambda holds the operation as well as this frame, which still needs it for
    // parsing afterwards.
    std::shared_ptr<engine::HttpOperation> op = engine::Http::Send(std::move(req));
    // A named awaiter: g++ 12 may destroy a capturing temporary in a co_await twice.
    engine::WaitUntil untilDone([op] { return op->isDone(); });
    co_await untilDone;
    co_return WebRequest::ParseResponse(*op);
}
}  // namespace

// The token is a pointer read during the task, so its owner must keep it alive until the task
// ends. The retry argument counts all tries, not extra ones: with 3, replies of 404, 404 and 200
// take three sends and return the 200, and three 404s return the last. Zero or less still sends
// once.
WebRequest::Result WebRequest::HandleRequest(CreateRequestCallback createRequest, Token token, int retry) {
    // Locals live outside the loop: g++ 12 mishandles loop-scoped locals across a suspension.
    ResponsePtr kept;
    ResponsePtr res;
    engine::Task<ResponsePtr> attempt;
    for (;;) {
        // Built, and given its token, before the wait for a connection. That wait uses up no tries
        // and has no time limit here.
        engine::HttpRequest req = createRequest();
        // Read for every try, so a login that completes meanwhile counts from the next try on.
        if (token && *token) req.SetHeader("authorization", **token);
        while (!Utility::DelayHasInternet()) co_await engine::NextFrame{};
        attempt = SendOnce(std::move(req));
        res = co_await attempt;
        const int code = res->httpCode;
        // Setting retry to 0 makes the count below drop to -1, which ends the loop with this
        // reply. A 401 without a token does not match and is tried again.
        if (code == WebCode::InternalError || (token && code == WebCode::UnAuthorized)) {
            retry = 0;
        } else if (code == WebCode::Success || code == WebCode::BadRequest) {
            // Returned in this same pass, whatever tries remain. A 400 counts as an answer because
            // the same request is not sent again for it.
            kept = res;
        } else {
            engine::Debug::LogError("TODO");
        }
        retry -= 1;
        if (retry < 1) co_return kept ? kept : res;
        if (kept) co_return kept;
    }
}

}  // namespace KivFramework::Server
