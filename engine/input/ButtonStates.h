#pragma once
// Per-frame button state with a queue of injected changes. Changes queued at any time take effect
// at the next Apply (the frame's input phase), in the order queued; between two Applies the state
// does not change. A press and a release of the same button in one Apply give both the down and
// the up edge with the button not held. Several holders (identified by an id) may hold one button;
// it is held while any does.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {

template <typename Key, typename Less = std::less<>>
class ButtonStates {
public:
    // Takes effect at the Apply after `delay` more Applies (0: the next one).
    void Queue(Key key, uint64_t holder, bool press, int delay = 0) {
        pending_.push_back(Pending{std::move(key), holder, press, delay});
    }

    void Apply() {
        for (auto& [k, s] : states_) s.down = s.up = false;
        // Two buffers swapped each Apply keep their capacity: a steady frame allocates nothing.
        later_.clear();
        for (auto& p : pending_) {
            if (p.delay > 0) {
                --p.delay;
                later_.push_back(std::move(p));
                continue;
            }
            State& s = states_[p.key];
            const bool was = !s.holders.empty();
            if (p.press) {
                if (std::find(s.holders.begin(), s.holders.end(), p.holder) == s.holders.end()) s.holders.push_back(p.holder);
            } else {
                std::erase(s.holders, p.holder);
            }
            const bool now = !s.holders.empty();
            if (now && !was) s.down = true;
            if (!now && was) s.up = true;
        }
        pending_.swap(later_);
        later_.clear();
    }

    // Releases every button at once (edges show from now on) and drops pending changes.
    void ReleaseAllNow() {
        pending_.clear();
        for (auto& [k, s] : states_) {
            if (!s.holders.empty()) s.up = true;
            s.holders.clear();
        }
    }
    // Queues a release of everything `holder` holds.
    void QueueReleaseHolder(uint64_t holder) {
        for (auto& [k, s] : states_)
            if (std::find(s.holders.begin(), s.holders.end(), holder) != s.holders.end()) Queue(k, holder, false);
    }

    template <typename K>
    bool Held(const K& key) const {
        auto it = states_.find(key);
        return it != states_.end() && !it->second.holders.empty();
    }
    template <typename K>
    bool Down(const K& key) const {
        auto it = states_.find(key);
        return it != states_.end() && it->second.down;
    }
    template <typename K>
    bool Up(const K& key) const {
        auto it = states_.find(key);
        return it != states_.end() && it->second.up;
    }
    template <typename K>
    bool HeldBy(const K& key, uint64_t holder) const {
        auto it = states_.find(key);
        return it != states_.end() &&
               std::find(it->second.holders.begin(), it->second.holders.end(), holder) != it->second.holders.end();
    }

    // Any key satisfying `pred` that is held / went down this frame.
    template <typename Pred>
    bool AnyHeld(const Pred& pred) const {
        for (auto& [k, s] : states_)
            if (!s.holders.empty() && pred(k)) return true;
        return false;
    }
    template <typename Pred>
    bool AnyDown(const Pred& pred) const {
        for (auto& [k, s] : states_)
            if (s.down && pred(k)) return true;
        return false;
    }

    void Clear() {
        states_.clear();
        pending_.clear();
    }

private:
    struct State {
        std::vector<uint64_t> holders;
        bool down = false;
        bool up = false;
    };
    struct Pending {
        Key key;
        uint64_t holder;
        bool press;
        int delay;
    };
    std::map<Key, State, Less> states_;
    std::vector<Pending> pending_;
    std::vector<Pending> later_;
};

}  // namespace engine
