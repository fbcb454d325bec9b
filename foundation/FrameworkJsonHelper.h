#pragma once
// The JSON record reader takes an object at the top, not a bare array, so an array text is wrapped
// as { "array": <text>} and the member read back. (The game has its own JsonHelper at global scope.)
#include "engine/core/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KivFramework {

class JsonHelper {
public:
    // "{ \"array\": " + json + "}"
    static std::string WrapArray(std::string_view json);

    // The elements of a JSON array text; nullopt when the text is not a JSON array. An element
    // member of the wrong type keeps its default (listed in `errs` when given), as the reader does.
    template <typename T>
    static std::optional<std::vector<T>> getJsonArray(std::string_view json,
                                                      engine::ReadErrors* errs = nullptr) {
        auto j = engine::ParseJson(WrapArray(json));
        if (!j || !j->is_object()) return std::nullopt;
        auto it = j->find("array");
        if (it == j->end() || !it->is_array()) return std::nullopt;
        std::vector<T> out;
        engine::ReadErrors local;
        engine::JsonCodec<std::vector<T>>::Read(out, *it, "array", errs ? *errs : local);
        return out;
    }
};

}  // namespace KivFramework
