#pragma once
// The game's list wrapper: a list written and read as an object with the single field "Items".
#include "engine/core/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonHelper {
public:
    // The list in "Items"; nullopt when the text is not such an object.
    template <typename T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        auto j = engine::ParseJson(json);
        if (!j || !j->is_object()) return std::nullopt;
        auto it = j->find("Items");
        if (it == j->end() || !it->is_array()) return std::nullopt;
        std::vector<T> out;
        engine::ReadErrors errs;
        engine::JsonCodec<std::vector<T>>::Read(out, *it, "Items", errs);
        return out;
    }

    template <typename T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        engine::Json items;
        engine::JsonCodec<std::vector<T>>::Write(array, items);
        engine::Json wrapper = engine::Json::object();
        wrapper["Items"] = std::move(items);
        return Dump(wrapper, prettyPrint);
    }

private:
    static std::string Dump(const engine::Json& j, bool prettyPrint);
};
