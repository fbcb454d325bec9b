#pragma once
// Plain-record JSON in the engine's manner: a record declares its fields once, in declaration order,
// and that one table drives writing (compact, field order kept), reading (missing members keep their
// defaults, unknown members are ignored, integers stay exact) and filling from text (sheet tools).
//
//   struct Coin { int id = 0; std::string name; static const engine::FieldTable<Coin>& Fields(); };
//   const engine::FieldTable<Coin>& Coin::Fields() {
//       static const engine::FieldTable<Coin> t{engine::F("id", &Coin::id), engine::F("name", &Coin::name)};
//       return t;
//   }
#include "engine/core/JsonFwd.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Parses text without throwing; std::nullopt when it is not JSON, larger than maxBytes, or nested
// deeper than maxDepth arrays/objects (deep input would exhaust the stack of recursive readers).
std::optional<Json> ParseJson(std::string_view text, size_t maxBytes = 64u << 20, size_t maxDepth = 256);
// Compact text (no white space), UTF-8; invalid UTF-8 in strings is replaced, never thrown.
std::string DumpJson(const Json& j);
// The shortest decimal text that reads back as the same float, as a JSON number.
Json FloatToJson(float v);

// Errors met while reading a record: the path of each bad member ("skins[2].name").
struct ReadErrors {
    std::vector<std::string> paths;
    bool empty() const { return paths.empty(); }
    std::string First() const { return paths.empty() ? std::string() : paths.front(); }
};

template <typename T, typename = void>
struct JsonCodec;  // Write / Read / FromText per value type.

template <typename T, typename = void>
struct HasFields : std::false_type {};
template <typename T>
struct HasFields<T, std::void_t<decltype(T::Fields())>> : std::true_type {};

// What a field does with its member, per member type: compiled once for each type and shared by
// every record holding one (a per-field closure would be compiled once per record and member).
struct FieldOps {
    void (*write)(const void* member, Json& out);
    // Reads the member from `value`; on a bad value keeps the member as it was and adds to errs.
    void (*read)(void* member, const Json& value, const std::string& path, ReadErrors& errs);
    // Sets the member from sheet text; false when the text does not fit the type.
    bool (*fromText)(void* member, std::string_view text);
};

template <typename M>
struct MemberOps {
    static void Write(const void* m, Json& out) { JsonCodec<M>::Write(*static_cast<const M*>(m), out); }
    static void Read(void* m, const Json& v, const std::string& path, ReadErrors& errs) {
        JsonCodec<M>::Read(*static_cast<M*>(m), v, path, errs);
    }
    static bool FromText(void* m, std::string_view text) { return JsonCodec<M>::FromText(*static_cast<M*>(m), text); }
    static constexpr FieldOps kOps{&Write, &Read, &FromText};
};

// One default-constructed T per record type, to measure member offsets on a real object.
template <typename T>
const T& LayoutProbe() {
    static const T probe{};
    return probe;
}

// The byte offset of `member` (of T or of a base B of T) inside a T.
template <typename T, typename M, typename B>
size_t MemberOffset(M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the member must belong to the record or a base of it");
    const T& probe = LayoutProbe<T>();
    const M& m = static_cast<const B&>(probe).*member;
    return static_cast<size_t>(reinterpret_cast<const char*>(&m) - reinterpret_cast<const char*>(&probe));
}

template <typename T>
struct FieldInfo {
    std::string name;
    size_t offset = 0;
    const FieldOps* ops = nullptr;

    void write(const T& obj, Json& out) const { ops->write(Member(obj), out); }
    void read(T& obj, const Json& v, const std::string& path, ReadErrors& errs) const {
        ops->read(Member(obj), v, path, errs);
    }
    bool fromText(T& obj, std::string_view text) const { return ops->fromText(Member(obj), text); }

    const void* Member(const T& obj) const { return reinterpret_cast<const char*>(&obj) + offset; }
    void* Member(T& obj) const { return reinterpret_cast<char*>(&obj) + offset; }
};

template <typename T, typename M>
FieldInfo<T> F(std::string name, M T::*member) {
    return FieldInfo<T>{std::move(name), MemberOffset<T>(member), &MemberOps<M>::kOps};
}

template <typename T>
class FieldTable {
public:
    FieldTable(std::initializer_list<FieldInfo<T>> fields) : fields_(fields) {}
    const std::vector<FieldInfo<T>>& Fields() const { return fields_; }
    const FieldInfo<T>* Find(std::string_view name) const {
        for (auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    std::vector<FieldInfo<T>> fields_;
};

template <typename T>
Json ToJson(const T& value) {
    Json out;
    JsonCodec<T>::Write(value, out);
    return out;
}

template <typename T>
std::string ToJsonText(const T& value) {
    return DumpJson(ToJson(value));
}

// Reads every declared member present in `j` into `value`; returns false when any was bad.
template <typename T>
bool FromJson(const Json& j, T& value, ReadErrors* errs = nullptr, const std::string& path = "") {
    ReadErrors local;
    ReadErrors& e = errs ? *errs : local;
    size_t before = e.paths.size();
    JsonCodec<T>::Read(value, j, path, e);
    return e.paths.size() == before;
}

// Parses `text` and reads it into `value`; text that is not JSON counts as one error at "".
template <typename T>
bool FromJsonText(std::string_view text, T& value, ReadErrors* errs = nullptr) {
    auto j = ParseJson(text);
    if (!j) {
        if (errs) errs->paths.push_back("<not json>");
        return false;
    }
    return FromJson(*j, value, errs);
}

namespace detail {
inline std::string Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}
inline std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, long long& out);
std::string_view Trim(std::string_view text);
}  // namespace detail

// Records with a field table.
template <typename T>
struct JsonCodec<T, std::enable_if_t<HasFields<T>::value>> {
    static void Write(const T& v, Json& out) {
        out = Json::object();
        const auto& fields = T::Fields().Fields();
        // Field names are unique, so members are appended in declaration order without a lookup.
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(fields.size());
        for (const auto& f : fields) {
            members.emplace_back(f.name, Json());
            f.write(v, members.back().second);
        }
    }
    static void Read(T& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (!j.is_object()) {
            errs.paths.push_back(path.empty() ? "<root>" : path);
            return;
        }
        for (const auto& f : T::Fields().Fields()) {
            auto it = j.find(f.name);
            if (it == j.end()) continue;
            f.read(v, *it, detail::Join(path, f.name), errs);
        }
    }
    static bool FromText(T& v, std::string_view text) {
        auto j = ParseJson(text);
        if (!j) return false;
        ReadErrors e;
        T tmp = v;
        Read(tmp, *j, "", e);
        if (!e.empty()) return false;
        v = std::move(tmp);
        return true;
    }
};

template <>
struct JsonCodec<bool> {
    static void Write(bool v, Json& out) { out = v; }
    static void Read(bool& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer() || j.is_number_unsigned()) v = j.get<long long>() != 0;
        else errs.paths.push_back(path);
    }
    static bool FromText(bool& v, std::string_view text) {
        auto t = detail::Trim(text);
        if (t == "true" || t == "True" || t == "TRUE" || t == "1") v = true;
        else if (t == "false" || t == "False" || t == "FALSE" || t == "0" || t.empty()) v = false;
        else return false;
        return true;
    }
};

template <typename I>
struct JsonCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Write(I v, Json& out) { out = v; }
    static bool Fits(const Json& j, I& out) {
        if (j.is_number_unsigned()) {
            auto u = j.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(u);
            return true;
        }
        if (j.is_number_integer()) {
            auto s = j.get<long long>();
            if constexpr (std::is_unsigned_v<I>) {
                if (s < 0) return false;
                if (static_cast<unsigned long long>(s) > std::numeric_limits<I>::max()) return false;
            } else {
                if (s < static_cast<long long>(std::numeric_limits<I>::min()) ||
                    s > static_cast<long long>(std::numeric_limits<I>::max()))
                    return false;
            }
            out = static_cast<I>(s);
            return true;
        }
        if (j.is_number_float()) {
            // Whole numbers written as floats by other tools still read. The bounds are powers of
            // two, exact in double: [-2^digits, 2^digits) for signed, [0, 2^digits) for unsigned.
            double d = j.get<double>();
            if (!std::isfinite(d) || std::floor(d) != d) return false;
            const double upper = std::ldexp(1.0, std::numeric_limits<I>::digits);
            const double lower = std::is_signed_v<I> ? -upper : 0.0;
            if (d < lower || d >= upper) return false;
            out = static_cast<I>(d);
            return true;
        }
        return false;
    }
    static void Read(I& v, const Json& j, const std::string& path, ReadErrors& errs) {
        I tmp{};
        if (Fits(j, tmp)) v = tmp;
        else errs.paths.push_back(path);
    }
    static bool FromText(I& v, std::string_view text) {
        long long n = 0;
        auto t = detail::Trim(text);
        if (t.empty()) {
            v = 0;
            return true;
        }
        if (!detail::ParseInt(t, n)) return false;
        Json j = n;
        return Fits(j, v);
    }
};

template <typename Fl>
struct JsonCodec<Fl, std::enable_if_t<std::is_floating_point_v<Fl>>> {
    static void Write(Fl v, Json& out) {
        if (!std::isfinite(v)) out = 0;
        else if constexpr (std::is_same_v<Fl, float>) out = FloatToJson(v);
        else out = static_cast<double>(v);
    }
    static void Read(Fl& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (j.is_number()) {
            double d = j.get<double>();
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<Fl>::max()) {
                v = static_cast<Fl>(d);
                return;
            }
        }
        errs.paths.push_back(path);
    }
    static bool FromText(Fl& v, std::string_view text) {
        auto t = detail::Trim(text);
        if (t.empty()) {
            v = 0;
            return true;
        }
        double d = 0;
        if (!detail::ParseDouble(t, d) || !std::isfinite(d)) return false;
        v = static_cast<Fl>(d);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(const std::string& v, Json& out) { out = v; }
    static void Read(std::string& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else errs.paths.push_back(path);
    }
    static bool FromText(std::string& v, std::string_view text) {
        v = std::string(text);
        return true;
    }
};

template <typename E>
struct JsonCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Write(E v, Json& out) { out = static_cast<long long>(v); }
    static void Read(E& v, const Json& j, const std::string& path, ReadErrors& errs) {
        U raw{};
        if (JsonCodec<U>::Fits(j, raw) && EnumTraits<E>::IsValid(static_cast<long long>(raw)))
            v = static_cast<E>(raw);
        else errs.paths.push_back(path);
    }
    static bool FromText(E& v, std::string_view text) {
        U raw{};
        if (!JsonCodec<U>::FromText(raw, text) || !EnumTraits<E>::IsValid(static_cast<long long>(raw)))
            return false;
        v = static_cast<E>(raw);
        return true;
    }
};

template <typename X>
struct JsonCodec<std::vector<X>> {
    static void Write(const std::vector<X>& v, Json& out) {
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(v.size());
        for (const auto& x : v) {
            items.emplace_back();
            JsonCodec<X>::Write(x, items.back());
        }
    }
    static void Read(std::vector<X>& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_array()) {
            errs.paths.push_back(path);
            return;
        }
        std::vector<X> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            X x{};
            JsonCodec<X>::Read(x, j[i], detail::Index(path, i), errs);
            out.push_back(std::move(x));
        }
        v = std::move(out);
    }
    // Sheet cells hold lists as JSON arrays ("[1,2]") or as ";"-separated items.
    static bool FromText(std::vector<X>& v, std::string_view text) {
        auto t = detail::Trim(text);
        if (t.empty()) {
            v.clear();
            return true;
        }
        if (t.front() == '[') {
            auto j = ParseJson(t);
            if (!j) return false;
            ReadErrors e;
            std::vector<X> tmp;
            Read(tmp, *j, "", e);
            if (!e.empty()) return false;
            v = std::move(tmp);
            return true;
        }
        std::vector<X> out;
        size_t start = 0;
        while (start <= t.size()) {
            size_t end = t.find(';', start);
            if (end == std::string_view::npos) end = t.size();
            X x{};
            if (!JsonCodec<X>::FromText(x, t.substr(start, end - start))) return false;
            out.push_back(std::move(x));
            start = end + 1;
        }
        v = std::move(out);
        return true;
    }
};

// Vectors in the engine's record form: {"x":..,"y":..[,"z":..[,"w":..]]}.
template <int N>
struct JsonCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr const char* kNames[4] = {"x", "y", "z", "w"};
    static void Write(const V& v, Json& out) {
        out = Json::object();
        for (int i = 0; i < N; ++i) out[kNames[i]] = FloatToJson(v[i]);
    }
    static void Read(V& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (!j.is_object()) {
            errs.paths.push_back(path);
            return;
        }
        for (int i = 0; i < N; ++i) {
            auto it = j.find(kNames[i]);
            if (it == j.end()) continue;
            JsonCodec<float>::Read(v[i], *it, detail::Join(path, kNames[i]), errs);
        }
    }
    static bool FromText(V& v, std::string_view text) {
        auto t = detail::Trim(text);
        if (!t.empty() && t.front() == '{') {
            auto j = ParseJson(t);
            if (!j) return false;
            ReadErrors e;
            V tmp = v;
            Read(tmp, *j, "", e);
            if (!e.empty()) return false;
            v = tmp;
            return true;
        }
        V tmp(0.0f);
        size_t start = 0;
        for (int i = 0; i < N; ++i) {
            size_t end = t.find(';', start);
            if (end == std::string_view::npos) end = t.size();
            if (start > t.size()) return false;
            if (!JsonCodec<float>::FromText(tmp[i], t.substr(start, end - start))) return false;
            start = end + 1;
        }
        v = tmp;
        return true;
    }
};

// A whole JSON value kept as it is (free-form parts of assets).
template <>
struct JsonCodec<Json> {
    static void Write(const Json& v, Json& out) { out = v; }
    static void Read(Json& v, const Json& j, const std::string&, ReadErrors&) { v = j; }
    static bool FromText(Json& v, std::string_view text) {
        auto j = ParseJson(text);
        if (!j) return false;
        v = std::move(*j);
        return true;
    }
};

// Maps with text keys, written as JSON objects.
template <typename X>
struct JsonCodec<std::map<std::string, X>> {
    static void Write(const std::map<std::string, X>& v, Json& out) {
        out = Json::object();
        for (const auto& [k, x] : v) {
            Json e;
            JsonCodec<X>::Write(x, e);
            out[k] = std::move(e);
        }
    }
    static void Read(std::map<std::string, X>& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (!j.is_object()) {
            errs.paths.push_back(path);
            return;
        }
        std::map<std::string, X> out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            X x{};
            JsonCodec<X>::Read(x, it.value(), detail::Join(path, it.key()), errs);
            out[it.key()] = std::move(x);
        }
        v = std::move(out);
    }
    static bool FromText(std::map<std::string, X>& v, std::string_view text) {
        auto j = ParseJson(text);
        if (!j) return false;
        ReadErrors e;
        std::map<std::string, X> tmp;
        Read(tmp, *j, "", e);
        if (!e.empty()) return false;
        v = std::move(tmp);
        return true;
    }
};

}  // namespace engine
