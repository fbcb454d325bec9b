#pragma once
// What the screens around a match share: the menu sound, the popup fade of the global info, the
// coin flight to a top bar, and the live battle manager and remote values when there are any.
// Each copes with the service being absent (a test stack without the game scene): the sound is
// skipped, a fade or a flight ends at once.
#include "engine/math/Math.h"
#include "foundation/MenuSoundIndex.h"

#include <functional>

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine
class BattleManager;
class GameRemoteConfig;
class TopBar;

class MatchScreenKit {
public:
    static void Sound(MenuSoundIndex index, bool loop = false);
    static void StopSound(MenuSoundIndex index);
    // The shared popup fade in (hide false) or out, then `done`.
    static void Fade(engine::CanvasGroup* group, bool hide, std::function<void()> done = nullptr);
    // Coins worth `amount` from `from` to the bar's cash icon; `done` once they have landed.
    static void FlyCoins(int amount, const engine::Transform* from, TopBar* bar, std::function<void()> done);
    // A card pops in: scale 0, up to `rest` + 0.2 in 0.3 s (out sine), back to `rest` in 0.2 s
    // (in sine), then `done`.
    static void PopIn(engine::Transform* card, engine::Vector3 rest, std::function<void()> done);
    static BattleManager* Battle();
    static const GameRemoteConfig* Remote();
};
