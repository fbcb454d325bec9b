#pragma once
// Internal state of one tween, shared by the manager and the handle. Game code uses Tween.h.
#include "engine/core/BlockPool.h"
#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// What a tweener drives: captures its start on startup and applies an eased progress.
class TweenValue : public PooledObject {
public:
    virtual ~TweenValue() = default;
    // Takes the start value (after the delay). `relative`: the end is an offset from the start.
    virtual void Startup(bool relative) = 0;
    // `eased` is the curve's output for this loop; `increments` is how many whole changes an
    // incremental loop has already added.
    virtual void Apply(float eased, int increments) = 0;
    // Length of the change, for speed-based tweens (0: no meaningful length).
    virtual float Distance() const { return 0.f; }
    // Makes the given end the start and the current value the end, and applies the start now.
    // False when the kind does not support it.
    virtual bool From(bool relative) {
        (void)relative;
        return false;
    }
};

struct TweenCore : PooledObject {
    enum class Kind : uint8_t { Tweener, Sequence };

    uint32_t slot = 0;
    uint64_t serial = 0;
    Kind kind = Kind::Tweener;

    // Timing. `duration` is one loop; for a speed-based tween it holds the speed until startup.
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;  // since the start of the tween, delay included
    int loops = 1;         // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float easeParam = kEaseDefaultParam;
    float easePeriod = 0.f;

    bool speedBased = false;
    bool relative = false;
    bool independent = false;  // unscaled time
    bool autoKill = true;
    bool playing = true;
    bool startupDone = false;
    bool startFired = false;
    bool completeFired = false;
    bool rendered = false;
    bool killed = false;
    bool nested = false;
    bool locked = false;  // a sequence that has started, or was nested, takes no more items
    bool hasTarget = false;

    int completedLoops = 0;
    bool seqEntered = false;  // sequences: loopIndex and seqPos describe the played part
    int loopIndex = 0;        // sequences: the loop last rendered
    double seqPos = 0;  // sequences: the timeline position last rendered

    Ref<Object> target;
    TweenCore* parent = nullptr;
    std::unique_ptr<TweenValue> value;

    struct Item {
        double start = 0;
        double length = 0;
        TweenCore* child = nullptr;  // or a callback
        Callback<void()> callback;
    };
    std::vector<Item, PoolAllocator<Item>> items;
    double lastItemStart = 0;

    Callback<void()> onStart, onUpdate, onComplete, onStepComplete, onKill;

    bool TargetDead() const { return hasTarget && !target.get(); }
};

}  // namespace engine
