#pragma once
// The saved dictionaries of the player record: entries in insertion order with a key index, stored
// as an object of two parallel arrays {"_keys":[...],"_values":[...]}.
//
// Reading is total: the arrays pair up by position to the shorter one; a pair whose key or value has
// the wrong type is skipped, and a key that occurs again keeps its first value (each is reported as a
// bad member, the rest still loads).
#include "engine/core/Json.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

template <typename K, typename V>
class SerializableDictionary {
public:
    using Item = std::pair<K, V>;

    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    // The value of `key`, appended with a default value when missing.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return items_[it->second].second;
        index_.emplace(key, items_.size());
        items_.emplace_back(key, V{});
        return items_.back().second;
    }
    // Appends; false (nothing changed) when the key is already present.
    bool Add(const K& key, const V& value) {
        if (ContainsKey(key)) return false;
        index_.emplace(key, items_.size());
        items_.emplace_back(key, value);
        return true;
    }
    void Clear() {
        items_.clear();
        index_.clear();
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::vector<Item>& Items() const { return items_; }

    bool operator==(const SerializableDictionary& o) const { return items_ == o.items_; }

private:
    std::vector<Item> items_;
    std::map<K, size_t> index_;
};

namespace engine {

template <typename K, typename V>
struct JsonCodec<SerializableDictionary<K, V>> {
    using D = SerializableDictionary<K, V>;
    static void Write(const D& d, Json& out) {
        Json keys = Json::array();
        Json values = Json::array();
        for (const auto& [k, v] : d.Items()) {
            keys.emplace_back();
            JsonCodec<K>::Write(k, keys.back());
            values.emplace_back();
            JsonCodec<V>::Write(v, values.back());
        }
        out = Json::object();
        out["_keys"] = std::move(keys);
        out["_values"] = std::move(values);
    }
    static void Read(D& d, const Json& j, const std::string& path, ReadErrors& errs) {
        if (j.is_null()) {
            d.Clear();
            return;
        }
        if (!j.is_object()) {
            errs.paths.push_back(path);
            return;
        }
        D out;
        auto ki = j.find("_keys");
        auto vi = j.find("_values");
        const bool hasKeys = ki != j.end() && ki->is_array();
        const bool hasValues = vi != j.end() && vi->is_array();
        if ((ki != j.end() && !hasKeys) || (vi != j.end() && !hasValues)) errs.paths.push_back(path);
        if (hasKeys && hasValues) {
            const size_t n = std::min(ki->size(), vi->size());
            if (ki->size() != vi->size()) errs.paths.push_back(path);
            for (size_t i = 0; i < n; ++i) {
                // Paths are only spelled out for a pair that is refused.
                ReadErrors local;
                K k{};
                V v{};
                JsonCodec<K>::Read(k, (*ki)[i], path, local);
                JsonCodec<V>::Read(v, (*vi)[i], path, local);
                if (local.empty() && out.Add(k, v)) continue;
                errs.paths.push_back(detail::Index(detail::Join(path, "_keys"), i));
            }
        }
        d = std::move(out);
    }
    static bool FromText(D& d, std::string_view text) {
        auto j = ParseJson(text);
        if (!j) return false;
        ReadErrors e;
        D tmp;
        Read(tmp, *j, "", e);
        if (!e.empty()) return false;
        d = std::move(tmp);
        return true;
    }
};

}  // namespace engine
