#pragma once
// The in-battle menu "Menu/BattleMenu", pushed once the battle manager has built a battle: the
// opening (boss warning, intro cut-scene beside the 3 s ready banner, the tutorial hand-off), the
// match clock with double damage from 30 s of live fighting, the pause button, the penalties for
// pausing and for leaving the app (30 HP per started second below 10 s, a lost battle from 10 s),
// the knock-out and the routing to the end screens by mode, result and story progress. It owns
// the four battle-wide events. Main thread only.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/ValueTween.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Transform;
}  // namespace engine
class BaseCharacter;
class BattleInfo;
class BattleManager;

class BattleMenu : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(BattleMenu)

    static constexpr const char* kIdentifier = "Menu/BattleMenu";
    static constexpr const char* kPausePopup = "Popup/PausePopup";
    static constexpr const char* animationStart = "StartPlayAnim";
    static constexpr const char* animationStart_China = "StartPlayAnim_China";
    // Seconds of live fighting after which damage doubles.
    static constexpr float kDoubleDamageTime = 30.f;
    // Absences from this length on lose the battle.
    static constexpr float kLoseAbsence = 10.f;

    // ---- Battle-wide events ----
    static inline engine::Event<bool> EventUpdateStartBattle;  // hasRunIntro
    static inline engine::Event<> EventUpdateEndBattle;
    static inline engine::Event<> EventUpdateX2Damge;
    static inline engine::Event<bool, engine::Transform*> EventUpdateBlackSceen;
    // Seconds of live fighting in the current battle.
    static inline float MatchTime = 0.f;
    // The end screen the last battle pushed ("" before one), and whether it could open.
    static inline std::string LastEndScreen;
    static inline bool LastEndScreenOpened = false;
    // The player won the last battle that reached its end routing.
    static inline bool LastPlayerWin = false;

    // Every screen the end routing may push.
    static std::vector<std::string> EndScreens();

    engine::Ref<engine::CanvasGroup> Holder;
    // The fade of Holder: V2End.x shown, V2End.y hidden, with its timing, ease and loops.
    std::optional<ValueTween> valueCanvasGroup;
    engine::Ref<engine::Button> ButtonPause;
    engine::Ref<engine::CanvasGroup> imageButtonPause;
    engine::Ref<BattleInfo> AreaP1;
    engine::Ref<BattleInfo> AreaP2;
    engine::Ref<engine::GameObject> StartGroup;
    engine::Ref<engine::GameObject> KO_Anim;
    engine::Ref<engine::GameObject> X2DamgeObj;
    bool hasShowWarningBoss = true;
    engine::Ref<engine::GameObject> warningBossObject;
    bool isCompleteAnim = false;
    bool isLive = true;
    bool isPause = false;
    bool isInFighter = false;
    // The banner state the ready animation last played.
    std::string playedStartState;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void OnStartBattle(bool hasRunIntro);
    void OnEndBattle();
    void Pause();
    void SetPause(bool value) { isPause = value; }
    void UpdateUI(bool isChangePlayerMP, bool isChangeEnemyMP);
    void PlayAnimCanvasGroup(bool status);
    void RunAnimationStartBattle();
    void PushPopupEnd(bool isPlayerWin);
    // Back in the app after `timeApplicationPause` seconds away; from `timeStepApplicationPause`
    // on the interrupt advert comes first.
    virtual void ActionWhenBackGame(float timeApplicationPause, float timeStepApplicationPause);
    // The pause popup closed after `timePause` unscaled seconds.
    void ActionWhenFinishPause(float timePause);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    engine::Routine RunIntrolAndAnimationStartGame(engine::Vector3 playerPos, engine::Vector3 enemyPos);
    engine::Routine CRStartBattle(bool hasRunIntro);
    engine::Routine CRBattleKO();
    engine::Routine CRStoryWin();
    engine::Routine CRTournamentReturn();
    // Closes every popup, lets time run and ends the battle as a loss.
    void ForceLose();
    void SetPauseButton(float alpha, bool interactable);
    void PushEnd(const std::string& identifier, const KivFramework::UI::InitParams& params = {});

    uint64_t startId_ = 0;
    uint64_t endId_ = 0;
};
