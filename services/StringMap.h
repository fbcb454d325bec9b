#pragma once
// The header and field maps of the backend requests: text keys to text values that may be null,
// walked in the order in which the keys were first added (setting a key again keeps its place).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KivFramework::Server {

class StringMap {
public:
    using Entry = std::pair<std::string, std::optional<std::string>>;

    StringMap() = default;
    StringMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    void Set(std::string_view key, std::optional<std::string> value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        entries_.emplace_back(std::string(key), std::move(value));
    }
    const std::optional<std::string>* Find(std::string_view key) const {
        for (const auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace KivFramework::Server
