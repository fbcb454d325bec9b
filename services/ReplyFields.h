#pragma once
// The field tables of the backend reply records: each record lists its members once, by their
// exact JSON names, and that list drives reading a reply straight from the text (JsonReader) and
// writing a record back as JSON (logs, tests). Reading follows the reply conventions: an absent
// member keeps its initial value, unknown members are skipped, a member of the wrong type spoils
// the record (the reader fails), null reads as empty for text, lists and nested records and as
// absent for numbers.
//
//   struct Score : BaseParseData {
//       int score = 0;
//       static const ReplyFields<Score>& Fields() {
//           static const ReplyFields<Score> t{KIV_BASE_REPLY_FIELDS(Score), RF("score", &Score::score)};
//           return t;
//       }
//   };
#include "engine/core/Json.h"
#include "services/JsonReader.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KivFramework::Server {

template <typename T>
struct ReplyField {
    std::string_view name;
    std::function<bool(T&, JsonReader&)> read;
    std::function<void(const T&, engine::Json&)> write;
};

template <typename T>
class ReplyFields {
public:
    ReplyFields(std::initializer_list<ReplyField<T>> fields) : fields_(fields) {}
    const ReplyField<T>* Find(std::string_view name) const {
        for (const auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    const std::vector<ReplyField<T>>& Fields() const { return fields_; }

private:
    std::vector<ReplyField<T>> fields_;
};

template <typename T, typename = void>
struct IsReplyRecord : std::false_type {};
template <typename T>
struct IsReplyRecord<T, std::void_t<decltype(T::Fields().Find(std::string_view()))>> : std::true_type {};

template <typename M, typename = void>
struct ReplyCodec;

template <>
struct ReplyCodec<int> {
    static bool Read(int& v, JsonReader& r) {
        if (r.Peek() == JsonReader::Kind::Null) return r.ReadNull();  // absent: the value stays
        return r.ReadInt32(v);
    }
    static void Write(int v, engine::Json& out) { out = v; }
};

template <>
struct ReplyCodec<bool> {
    static bool Read(bool& v, JsonReader& r) {
        if (r.Peek() == JsonReader::Kind::Number) {
            int n = 0;
            if (!r.ReadInt32(n)) return false;
            v = n != 0;
            return true;
        }
        return r.ReadBool(v);
    }
    static void Write(bool v, engine::Json& out) { out = v; }
};

template <>
struct ReplyCodec<std::string> {
    static bool Read(std::string& v, JsonReader& r) {
        if (r.Peek() == JsonReader::Kind::Null) {
            v.clear();
            return r.ReadNull();
        }
        return r.ReadString(v);
    }
    static void Write(const std::string& v, engine::Json& out) { out = v; }
};

template <typename X>
struct ReplyCodec<std::vector<X>> {
    static bool Read(std::vector<X>& v, JsonReader& r) {
        if (r.Peek() == JsonReader::Kind::Null) {
            v.clear();
            return r.ReadNull();
        }
        if (!r.BeginArray()) return false;
        std::vector<X> out;
        bool first = true;
        while (r.NextElement(first)) {
            X x{};
            if (!ReplyCodec<X>::Read(x, r)) {
                r.BlameIndex(out.size());
                return r.Fail();
            }
            out.push_back(std::move(x));
        }
        if (r.failed()) return false;
        v = std::move(out);
        return true;
    }
    static void Write(const std::vector<X>& v, engine::Json& out) {
        out = engine::Json::array();
        for (const auto& x : v) {
            engine::Json e;
            ReplyCodec<X>::Write(x, e);
            out.push_back(std::move(e));
        }
    }
};

// Records: a JSON object read member by member.
template <typename X>
struct ReplyCodec<X, std::enable_if_t<IsReplyRecord<X>::value>> {
    static bool Read(X& v, JsonReader& r) {
        if (!r.BeginObject()) return false;
        const auto& table = X::Fields();
        bool first = true;
        std::string_view key;
        while (r.NextMember(first, key)) {
            const ReplyField<X>* f = table.Find(key);
            if (!f) {
                if (!r.Skip()) return false;
                continue;
            }
            if (!f->read(v, r)) {
                r.Blame(f->name);
                return r.Fail();
            }
        }
        return !r.failed();
    }
    static void Write(const X& v, engine::Json& out) {
        out = engine::Json::object();
        for (const auto& f : X::Fields().Fields()) {
            engine::Json member;
            f.write(v, member);
            out[std::string(f.name)] = std::move(member);
        }
    }
};

// A nested record that may be absent or null.
template <typename X>
struct ReplyCodec<std::shared_ptr<X>, std::enable_if_t<IsReplyRecord<X>::value>> {
    static bool Read(std::shared_ptr<X>& v, JsonReader& r) {
        if (r.Peek() == JsonReader::Kind::Null) {
            v.reset();
            return r.ReadNull();
        }
        auto x = std::make_shared<X>();
        if (!ReplyCodec<X>::Read(*x, r)) return false;
        v = std::move(x);
        return true;
    }
    static void Write(const std::shared_ptr<X>& v, engine::Json& out) {
        if (v)
            ReplyCodec<X>::Write(*v, out);
        else
            out = nullptr;
    }
};

template <typename T, typename M>
ReplyField<T> RF(std::string_view name, M T::*member) {
    ReplyField<T> f;
    f.name = name;
    f.read = [member](T& obj, JsonReader& r) { return ReplyCodec<M>::Read(obj.*member, r); };
    f.write = [member](const T& obj, engine::Json& out) { ReplyCodec<M>::Write(obj.*member, out); };
    return f;
}

// A text member that the server may also send as a number (kept as its text) or null (empty).
template <typename T>
ReplyField<T> RFLenientText(std::string_view name, std::string T::*member) {
    ReplyField<T> f = RF<T, std::string>(name, member);
    f.read = [member](T& obj, JsonReader& r) {
        if (r.Peek() == JsonReader::Kind::Number) return r.ReadNumberText(obj.*member);
        return ReplyCodec<std::string>::Read(obj.*member, r);
    };
    return f;
}

// The two members every reply record shares.
#define KIV_BASE_REPLY_FIELDS(T)                                    \
    ::KivFramework::Server::RF<T, std::string>("error", &T::error), \
        ::KivFramework::Server::RF<T, int>("error_id", &T::error_id)

}  // namespace KivFramework::Server
