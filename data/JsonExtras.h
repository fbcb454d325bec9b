/*
 * Converts colours, named asset handles and shared records to and from JSON, by specialising
 * JsonCodec for each. Write produces the JSON. Read fills a value from parsed JSON and reports a
 * mismatch by adding a path to the caller's ReadErrors, so one pass can gather several errors.
 * FromText fills a value from bare text and reports through its return value. Both colour readers
 * send hex text through ParseHexColor, and the shared-record codec hands the contents to the codec
 * of the type it points to.
 */
#pragma once
// JSON forms of the value types tables hold beyond the engine's own: colours and named asset handles.
#include "data/AssetHandle.h"
#include "engine/core/Json.h"
#include "engine/math/Math.h"

#include <cstdio>
#include <memory>

namespace engine {

// Named handles are stored as their name; null or "" is no asset.
template <typename Tag>
struct JsonCodec<NamedHandle<Tag>> {
    static void Write(const NamedHandle<Tag>& v, Json& out) { out = v.name; }
    static void Read(NamedHandle<Tag>& v, const Json& j, const std::string& path, ReadErrors& errs) {
        // Any other JSON type records the path and leaves the old name in place.
        if (j.is_string()) v.name = j.get<std::string>();
        else if (j.is_null()) v.name.clear();
        else errs.paths.push_back(path);
    }
    // Cannot fail: blank text trims to an empty name, which stands for no asset.
    static bool FromText(NamedHandle<Tag>& v, std::string_view text) {
        v.name = std::string(detail::Trim(text));
        return true;
    }
};

namespace detail {
// "#RRGGBB" or "#RRGGBBAA" (the "#" optional); false for anything else.
inline bool ParseHexColor(std::string_view t, Color& out) {
    if (!t.empty() && t.front() == '#') t.remove_prefix(1);
    if (t.size() != 6 && t.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" fills v with 255, 128,
    // 0, 255, which becomes about 1, 0.5, 0, 1.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < t.size() / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = t[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    // out is written only here, once every digit has passed. FromText relies on this when it
    // passes its own target directly.
    out = Color(v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f);
    return true;
}
}  // namespace detail

// Colours as {"r":..,"g":..,"b":..,"a":..} (missing channels keep their value); "#RRGGBB[AA]" text
// is read too.
template <>
struct JsonCodec<Color> {
    static void Write(const Color& v, Json& out) {
        out = Json::object();
        out["r"] = FloatToJson(v.r);
        out["g"] = FloatToJson(v.g);
        out["b"] = FloatToJson(v.b);
        out["a"] = FloatToJson(v.a);
    }
    static void Read(Color& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (j.is_string()) {
            Color c;
            if (detail::ParseHexColor(j.get_ref<const std::string&>(), c)) v = c;
            else errs.paths.push_back(path);
            return;
        }
        if (!j.is_object()) {
            errs.paths.push_back(path);
            return;
        }
        static constexpr const char* kNames[4] = {"r", "g", "b", "a"};
        float* parts[4] = {&v.r, &v.g, &v.b, &v.a};
        // A bad channel adds its own path, and the loop still reads the others.
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(kNames[i]);
            if (it != j.end()) JsonCodec<float>::Read(*parts[i], *it, detail::Join(path, kNames[i]), errs);
        }
    }
    static bool FromText(Color& v, std::string_view text) {
        auto t = detail::Trim(text);
        // Blank text counts as success and keeps the current colour.
        if (t.empty()) return true;
        if (t.front() == '{') {
            auto j = ParseJson(t);
            if (!j) return false;
            ReadErrors e;
            // Read into a copy, so that a bad channel cannot leave v half changed. The copy starts
            // from v because missing channels keep their value.
            Color tmp = v;
            Read(tmp, *j, "", e);
            if (!e.empty()) return false;
            v = tmp;
            return true;
        }
        return detail::ParseHexColor(t, v);
    }
};

}  // namespace engine

namespace engine {

// A shared record (a reference several holders see): null when empty.
template <typename X>
struct JsonCodec<std::shared_ptr<X>> {
    static void Write(const std::shared_ptr<X>& v, Json& out) {
        if (!v) out = nullptr;
        else JsonCodec<X>::Write(*v, out);
    }
    static void Read(std::shared_ptr<X>& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        // A new record is filled instead of the old one, so other holders of the old pointer see
        // no change.
        auto x = std::make_shared<X>();
        // errs may already hold errors from earlier values, so success means that the count did
        // not grow. On failure v keeps its old record.
        size_t before = errs.paths.size();
        JsonCodec<X>::Read(*x, j, path, errs);
        if (errs.paths.size() == before) v = std::move(x);
    }
    static bool FromText(std::shared_ptr<X>& v, std::string_view text) {
        auto x = std::make_shared<X>();
        if (!JsonCodec<X>::FromText(*x, text)) return false;
        v = std::move(x);
        return true;
    }
};

}  // namespace engine
