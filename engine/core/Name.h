/*
 * Implements a reference-counted string handle. Constructors put non-empty text into a counted
 * record, copies add a reference, moves take the pointer over, and the last release deletes the
 * record. Comparison, hashing, searching and joining all work on the text, so names in separate
 * records behave alike when their text matches. Joins return a plain std::string, which becomes a
 * record only when a name is built from it.
 */
#pragma once
// An object's name: immutable text shared by every copy. Copying a name (every Instantiate copies
// each object's) only counts up; the shared record comes from the block pool and goes back to it
// when the last copy lets go. Giving a name new text makes a new record, so a copy renamed later
// never changes the object it was copied from.
#include "engine/core/BlockPool.h"

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Name;

// Text a name compares and joins with: literals, std::string, std::string_view.
template <typename T>
concept NameText = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, Name>;

class Name {
public:
    Name() noexcept = default;
    // Empty text gets no record, so a null rep_ is the only form of an empty name; empty() relies
    // on this.
    Name(std::string text) : rep_(text.empty() ? nullptr : new Rep(std::move(text))) {}
    // A null pointer gives an empty name.
    Name(const char* text) : Name(std::string(text ? text : "")) {}
    Name(std::string_view text) : Name(std::string(text)) {}
    // Relaxed order is enough: the source already holds a reference, so the count cannot reach
    // zero meanwhile.
    Name(const Name& o) noexcept : rep_(o.rep_) {
        if (rep_) rep_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    Name(Name&& o) noexcept : rep_(std::exchange(o.rep_, nullptr)) {}
    // The temporary takes its reference before the old one is dropped, so self-assignment with a
    // count of 1 goes to 2 and back to 1 and never frees the record.
    Name& operator=(const Name& o) noexcept {
        Name(o).swap(*this);
        return *this;
    }
    // Moving a name onto itself keeps its text, since the swap hands the record back.
    Name& operator=(Name&& o) noexcept {
        Name(std::move(o)).swap(*this);
        return *this;
    }
    ~Name() { Release(); }

    void swap(Name& o) noexcept { std::swap(rep_, o.rep_); }

    // The reference lasts only while some name holds the record; an empty name gives the static
    // string.
    const std::string& str() const noexcept { return rep_ ? rep_->text : Empty(); }
    std::string_view view() const noexcept { return str(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }

    bool empty() const noexcept { return !rep_; }
    std::size_t size() const noexcept { return str().size(); }
    const char* c_str() const noexcept { return str().c_str(); }

    template <typename... A>
    std::size_t find(A&&... a) const {
        return str().find(std::forward<A>(a)...);
    }
    template <typename... A>
    std::size_t rfind(A&&... a) const {
        return str().rfind(std::forward<A>(a)...);
    }
    template <typename T>
    bool starts_with(const T& t) const {
        return view().starts_with(t);
    }
    template <typename T>
    bool ends_with(const T& t) const {
        return view().ends_with(t);
    }

    // Whether two names share one record (for tests).
    bool SharesTextWith(const Name& o) const noexcept { return rep_ && rep_ == o.rep_; }

    friend bool operator==(const Name& a, const Name& b) noexcept {
        // Copies match by pointer without reading the text; equal text in two records still
        // matches through the views.
        return a.rep_ == b.rep_ || a.view() == b.view();
    }
    // NameText excludes Name itself, so comparing two names picks the overload above.
    template <NameText T>
    friend bool operator==(const Name& a, const T& b) noexcept {
        return a.view() == std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const Name& a, const Name& b) noexcept {
        return a.view() <=> b.view();
    }
    template <NameText T>
    friend std::strong_ordering operator<=>(const Name& a, const T& b) noexcept {
        return a.view() <=> std::string_view(b);
    }

    template <NameText T>
    friend std::string operator+(const Name& a, const T& b) {
        return Join(a.view(), std::string_view(b));
    }
    template <NameText T>
    friend std::string operator+(const T& a, const Name& b) {
        return Join(std::string_view(a), b.view());
    }
    // Appends into the temporary's own buffer, so a chain of joins need not start a new string
    // each time.
    friend std::string operator+(std::string&& a, const Name& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const Name& a, const Name& b) { return Join(a.view(), b.view()); }
    // The view covers the parameter c, which lives until Join has copied it.
    friend std::string operator+(const Name& a, char c) { return Join(a.view(), std::string_view(&c, 1)); }
    friend std::string operator+(char c, const Name& b) { return Join(std::string_view(&c, 1), b.view()); }

    friend std::ostream& operator<<(std::ostream& os, const Name& n);

private:
    struct Rep : PooledObject {
        explicit Rep(std::string t) : text(std::move(t)) {}
        // Starts at 1 for the name that creates the record.
        std::atomic<uint32_t> refs{1};
        const std::string text;
    };

    static const std::string& Empty() noexcept;
    static std::string Join(std::string_view a, std::string_view b);
    void Release() noexcept {
        // fetch_sub returns the count before the decrement, so 1 means this was the last holder.
        // Acquire-release makes other threads' earlier use of the record happen before the delete.
        if (rep_ && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete rep_;
        rep_ = nullptr;
    }

    Rep* rep_ = nullptr;
};

}  // namespace engine

// Hashes the text, not the record pointer, so names that compare equal hash equally, as unordered
// containers require.
template <>
struct std::hash<engine::Name> {
    std::size_t operator()(const engine::Name& n) const noexcept { return std::hash<std::string_view>{}(n.view()); }
};
