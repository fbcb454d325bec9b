#pragma once
// The parameters of one analytics event: text keys to boxed values (text, 32- and 64-bit integers,
// single and double floats, decimals, booleans), walked in the order in which keys were first
// added; setting a key again keeps its place. Maps are passed by reference and the tracking
// manager and the office collector add their own entries to the caller's map.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace KivFramework::Analytics {

// A decimal amount (prices); kept apart from double so it is stored and sent as a decimal.
struct Decimal {
    double value = 0;
    bool operator==(const Decimal&) const = default;
};

class ParamValue {
public:
    using Variant = std::variant<std::string, int32_t, int64_t, float, double, Decimal, bool>;

    ParamValue() : v_(std::string()) {}
    ParamValue(std::string s) : v_(std::move(s)) {}
    ParamValue(const char* s) : v_(std::string(s ? s : "")) {}
    ParamValue(std::string_view s) : v_(std::string(s)) {}
    ParamValue(int32_t i) : v_(i) {}
    ParamValue(long i) : v_(static_cast<int64_t>(i)) {}
    ParamValue(long long i) : v_(static_cast<int64_t>(i)) {}
    ParamValue(float f) : v_(f) {}
    ParamValue(double d) : v_(d) {}
    ParamValue(Decimal d) : v_(d) {}
    ParamValue(bool b) : v_(b) {}

    const Variant& get() const { return v_; }
    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(v_);
    }
    template <typename T>
    const T* As() const {
        return std::get_if<T>(&v_);
    }
    // The ordinary text form, locale-independent: numbers in their shortest round-trip form,
    // booleans "True" / "False".
    std::string Text() const;

    bool operator==(const ParamValue&) const = default;

private:
    Variant v_;
};

class ParameterMap {
public:
    using Entry = std::pair<std::string, ParamValue>;

    ParameterMap() = default;
    ParameterMap(std::initializer_list<Entry> entries) {
        entries_.reserve(entries.size());
        for (const auto& e : entries) Set(e.first, e.second);
    }

    void Set(std::string_view key, ParamValue value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        entries_.emplace_back(std::string(key), std::move(value));
    }
    const ParamValue* Find(std::string_view key) const {
        for (const auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Every entry of `other`, in its order, replacing entries of the same name.
    void CopyFrom(const ParameterMap& other) {
        for (const auto& e : other.entries_) Set(e.first, e.second);
    }
    void Clear() { entries_.clear(); }
    void Reserve(size_t n) { entries_.reserve(n); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const ParameterMap&) const = default;

private:
    std::vector<Entry> entries_;
};

// A map that may be missing (treated as empty wherever it is read) and that a cache may keep.
using ParameterMapPtr = std::shared_ptr<ParameterMap>;

}  // namespace KivFramework::Analytics
