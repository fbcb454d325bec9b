#pragma once
// One typed parameter of an analytics event: text, a 64-bit integer or a double. Other types are
// the caller's to convert (booleans, for instance, are sent as text by the game).
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace engine::sdk {

struct EventParameter {
    using Value = std::variant<std::string, int64_t, double>;

    EventParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    EventParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
    template <std::integral I>
        requires(!std::is_same_v<I, bool>)
    EventParameter(std::string n, I v) : name(std::move(n)), value(Clamp(v)) {}
    EventParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    EventParameter(std::string n, float v) : name(std::move(n)), value(static_cast<double>(v)) {}
    EventParameter(std::string, bool) = delete;  // say "True"/"False" or 0/1 explicitly

    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsInt() const { return std::holds_alternative<int64_t>(value); }
    bool IsDouble() const { return std::holds_alternative<double>(value); }
    // The value when it has that type, else the type's default.
    std::string AsString() const { return IsString() ? std::get<std::string>(value) : std::string(); }
    int64_t AsInt() const { return IsInt() ? std::get<int64_t>(value) : 0; }
    double AsDouble() const { return IsDouble() ? std::get<double>(value) : 0.0; }

    bool operator==(const EventParameter&) const = default;

    std::string name;
    Value value;

private:
    template <std::integral I>
    static int64_t Clamp(I v) {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t))
            if (v > static_cast<I>(INT64_MAX)) return INT64_MAX;
        return static_cast<int64_t>(v);
    }
};

}  // namespace engine::sdk
