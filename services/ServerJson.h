#pragma once
// Reading backend replies into records: size-capped and total (never throwing); a reply that is not
// a JSON object (or array) of the record's shape reads as nothing, and the first bad member is
// logged as a warning.
#include "services/JsonReader.h"
#include "services/ReplyFields.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KivFramework::Server {

class ServerJson {
public:
    static constexpr size_t kMaxBytes = size_t{4} << 20;
    static constexpr int kMaxDepth = 32;

    template <typename T>
    static std::shared_ptr<T> ReadObject(std::string_view text) {
        if (text.size() > kMaxBytes) return nullptr;
        JsonReader r(text, kMaxDepth);
        if (r.Peek() != JsonReader::Kind::Object) return nullptr;
        auto out = std::make_shared<T>();
        if (!ReplyCodec<T>::Read(*out, r) || !r.AtEnd()) {
            LogBadReply(r);
            return nullptr;
        }
        return out;
    }

    template <typename T>
    static std::shared_ptr<std::vector<T>> ReadArray(std::string_view text) {
        if (text.size() > kMaxBytes) return nullptr;
        JsonReader r(text, kMaxDepth);
        if (r.Peek() != JsonReader::Kind::Array) return nullptr;
        auto out = std::make_shared<std::vector<T>>();
        if (!ReplyCodec<std::vector<T>>::Read(*out, r) || !r.AtEnd()) {
            LogBadReply(r);
            return nullptr;
        }
        return out;
    }

    // A record as JSON text (logs and tests).
    template <typename T>
    static std::string ToJsonText(const T& record) {
        engine::Json j;
        ReplyCodec<T>::Write(record, j);
        return engine::DumpJson(j);
    }

    // Milliseconds since 1970 from a time text, read invariant; std::nullopt when not a number.
    static std::optional<double> ParseMilliseconds(std::string_view text);

private:
    static void LogBadReply(const JsonReader& r);
};

}  // namespace KivFramework::Server
