#pragma once
// The framework's HTTP utility for the backend: for one URL, an optional header map and an optional
// body it builds a request, sends it, tries again a bounded number of times and hands back one
// ResponseData. Every operation is a task on the main thread that looks at its request once per
// frame; HTTP statuses and transport failures are reported in the record, never as a task error.
//
// Tries: 200 and 400 are final answers; 500, and 401 on a call with the token, stop after that
// try; anything else is logged "TODO" and tried again while tries remain (no pause between
// tries). A try that receives nothing for `backend_timeout_seconds` (30 by default) ends as a
// connection failure (code 2), like a refused connection.
//
// The token is where the caller keeps it (a null Token: a call without it). It is read for every
// try, so a login that completes meanwhile counts from the next try on; an empty one sends no
// header.
#include "engine/net/Http.h"
#include "engine/tasks/Task.h"
#include "services/ResponseData.h"
#include "services/StringMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KivFramework::Server {

class WebRequest {
public:
    enum class eMethod : int { Get = 0, Post = 1, Put = 2, Patch = 3, Delete = 4 };
    static constexpr int RETRY_NUM = 3;
    // Replies larger than this are not processed (code 4).
    static constexpr size_t kMaxReplyBytes = size_t{4} << 20;
    // Seconds a try may go without receiving anything ("backend_timeout_seconds").
    static constexpr double kDefaultSilenceSeconds = 30;

    using MapPtr = std::shared_ptr<StringMap>;
    // Builds a new, unsent request each time it is called: every try sends a fresh one.
    using CreateRequestCallback = std::function<engine::HttpRequest()>;
    using Result = engine::Task<ResponsePtr>;
    // The "authorization" header's value, as its owner holds it.
    using Token = const std::optional<std::string>*;

    // Query fields from a map (percent-encoded, order kept), or pre-encoded query text.
    static Result Get(std::string uri, MapPtr header, MapPtr body, Token token, int retry);
    static Result Get(std::string uri, MapPtr header, std::string body, Token token, int retry);
    // A URL-encoded form from a map, or text sent as a form (the whole text URL-encoded).
    static Result Post(std::string uri, MapPtr header, MapPtr body, Token token, int retry);
    static Result Post(std::string uri, MapPtr header, std::string body, Token token, int retry);
    // Raw UTF-8 bodies; a map becomes a JSON object of its pairs in order.
    static Result Put(std::string uri, MapPtr header, MapPtr body, Token token, int retry);
    static Result Put(std::string uri, MapPtr header, std::string body, Token token, int retry);
    static Result Patch(std::string uri, MapPtr header, MapPtr body, Token token, int retry);
    static Result Patch(std::string uri, MapPtr header, std::string body, Token token, int retry);
    static Result Delete(std::string uri, MapPtr header, Token token, int retry);

    static engine::HttpRequest MakeRequestGET(const std::string& uri, const MapPtr& header,
                                              const MapPtr& body);
    static engine::HttpRequest MakeRequestPOST(const std::string& uri, const MapPtr& header,
                                               const MapPtr& body);
    static engine::HttpRequest MakeRequestPOST(const std::string& uri, const MapPtr& header,
                                               const std::string& body);
    static engine::HttpRequest MakeRequestPUT(const std::string& uri, const MapPtr& header,
                                              const std::string& body);
    static engine::HttpRequest MakeRequestPATCH(const std::string& uri, const MapPtr& header,
                                                const std::string& body);
    static engine::HttpRequest MakeRequestDELETE(const std::string& uri, const MapPtr& header);

    // Replaces every null value by "", in place (the caller's map changes). A null map is left alone.
    static void VeriryDictionary(const MapPtr& map);
    static ResponsePtr ParseResponse(const engine::HttpOperation& request);
    static Result HandleRequest(CreateRequestCallback createRequest, Token token, int retry);

    // The JSON text of a map's pairs ("" for a null or empty map).
    static std::string MapToJsonText(const MapPtr& map);
};

}  // namespace KivFramework::Server
