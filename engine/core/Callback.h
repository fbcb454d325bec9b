/*
 * Wraps one callable behind a static table of four functions (call, copy, move, destroy) made for
 * its type, so the Callback itself holds just a table pointer and the storage. A null `ops_` means
 * empty, and copying, moving, calling and clearing look at it first. Construction goes through
 * Emplace, which picks the inline buffer or a pool block at compile time; the table entries make
 * the same choice, so no flag records it. Assignment must Reset the old callable before taking a
 * new one, because Emplace and MoveFrom overwrite the storage without destroying what it holds.
 */
#pragma once
// A copyable callable like std::function, for callbacks stored and copied during a frame (tween
// callbacks, sequence items). A callable of up to kInline bytes lives inside the Callback; a
// bigger one goes to the BlockPool. Either way a steady frame that keeps setting, copying and
// dropping callbacks makes no heap allocation.
//
//   engine::Callback<void()> cb = [self, flash] { ... };
//   if (cb) cb();
//
// An empty std::function or a null function pointer makes an empty Callback.
#include "engine/core/BlockPool.h"

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Sig>
class Callback;

template <typename R, typename... A>
class Callback<R(A...)> {
public:
    // In bytes: a lambda capturing six 8-byte pointers (48) stays inline, one capturing seven (56)
    // takes a pool block.
    static constexpr std::size_t kInline = 48;

    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}
    // Callback itself is excluded, or copying a non-const Callback would pick this template and
    // wrap it inside another. Invocability is tested on D& because the stored copy is called as an
    // lvalue.
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, A...>>>
    Callback(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (f == nullptr) return;
        } else if constexpr (IsStdFunction<D>::value) {
            if (!f) return;
        }
        Emplace<D>(std::forward<F>(f));
    }
    Callback(const Callback& o) {
        if (o.ops_) o.ops_->copy(o, *this);
    }
    Callback(Callback&& o) noexcept { MoveFrom(o); }
    // The copy is made into a temporary first: if it throws, the current callable is still in
    // place. The two steps after it are noexcept.
    Callback& operator=(const Callback& o) {
        if (this != &o) {
            Callback tmp(o);
            Reset();
            MoveFrom(tmp);
        }
        return *this;
    }
    Callback& operator=(Callback&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~Callback() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    // Const only for the wrapper: the callable is reached as non-const, so a mutable lambda works
    // and keeps its changes between calls. Calling an empty Callback throws
    // std::bad_function_call.
    R operator()(A... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(*this, std::forward<A>(args)...);
    }

private:
    template <typename T>
    struct IsStdFunction : std::false_type {};
    template <typename S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*call)(const Callback&, A&&...);
        void (*copy)(const Callback&, Callback&);
        void (*move)(Callback&, Callback&) noexcept;  // leaves the source without a callable
        void (*destroy)(Callback&) noexcept;
    };

    // A small type whose move may throw goes to the pool as well: the Callback's own move is
    // noexcept, and there it only hands over a pointer.
    template <typename F>
    static constexpr bool kFits = sizeof(F) <= kInline && alignof(F) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<F>;

    template <typename F>
    F* Get() const {
        if constexpr (kFits<F>) return std::launder(reinterpret_cast<F*>(const_cast<unsigned char*>(buf_)));
        else return static_cast<F*>(heap_);
    }

    // Expects no callable to be held. `ops_` is set last, so a constructor that throws leaves the
    // Callback empty and its destructor has nothing to destroy.
    template <typename F, typename... Args>
    void Emplace(Args&&... args) {
        if constexpr (kFits<F>) {
            ::new (static_cast<void*>(buf_)) F(std::forward<Args>(args)...);
        } else {
            void* p = BlockPool::Allocate(sizeof(F));
            try {
                ::new (p) F(std::forward<Args>(args)...);
            } catch (...) {
                BlockPool::Free(p, sizeof(F));
                throw;
            }
            heap_ = p;
        }
        ops_ = &kOps<F>;
    }

    template <typename F>
    static constexpr Ops kOps{
        [](const Callback& self, A&&... args) -> R {
            if constexpr (std::is_void_v<R>) std::invoke(*self.Get<F>(), std::forward<A>(args)...);
            else return std::invoke(*self.Get<F>(), std::forward<A>(args)...);
        },
        [](const Callback& from, Callback& to) { to.Emplace<F>(*from.Get<F>()); },
        [](Callback& from, Callback& to) noexcept {
            // Inline, the callable is move-constructed in the target and the emptied original
            // destroyed at once. In the pool the block changes owner and the callable stays where
            // it is.
            if constexpr (kFits<F>) {
                ::new (static_cast<void*>(to.buf_)) F(std::move(*from.Get<F>()));
                from.Get<F>()->~F();
            } else {
                to.heap_ = from.heap_;
                from.heap_ = nullptr;
            }
            to.ops_ = from.ops_;
            from.ops_ = nullptr;
        },
        [](Callback& self) noexcept {
            F* f = self.Get<F>();
            f->~F();
            if constexpr (!kFits<F>) BlockPool::Free(f, sizeof(F));
            self.ops_ = nullptr;
        },
    };

    void Reset() noexcept {
        if (ops_) ops_->destroy(*this);
    }
    // The target must be empty; the source ends up empty too.
    void MoveFrom(Callback& o) noexcept {
        if (o.ops_) o.ops_->move(o, *this);
    }

    const Ops* ops_ = nullptr;
    union {
        alignas(std::max_align_t) unsigned char buf_[kInline];
        void* heap_;
    };
};

}  // namespace engine
