#pragma once
// The world tournament's bracket ("Menu/TournamentMenu"): the player's fused hero (slot 0) and
// seven generated entrants over three knockout stages. Only the player's own matches are fought,
// each handed to the opponent search with the opponent set; every other pair loses a uniformly
// drawn side and is revealed on the reveal clock after a random wait. Once the player is out, the
// remaining stages settle themselves. The end opens the result popup.
//
// Entered fresh from the merge screen ([fused fighter id, skin index]) and again after every
// tournament battle ([bool: the battle lasted 30 s or more]); between battles the bracket lives
// only in this one cached instance and GameManager's tournament fields. Never saved.
//
// Pairs: positions 2p and 2p + 1 of listIndexUserRemain form pair p; pair 0 holds the player while
// the player is in, pair 1 (the neighbour pair) gives the next opponent. While a stage is settled a
// loser's entry is negated (-1000 for the player's slot 0).
#include "data/AssetHandle.h"
#include "data/RewardDataSkin.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "state/TournamentScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

class LineTournamentItem;
class TournamentCharacterItem;

class TournamentMenu : public TournamentScreen {
    ENGINE_COMPONENT(TournamentMenu)

    static constexpr std::string_view kIdentifier = "Menu/TournamentMenu";
    static constexpr int kSlots = 8;
    static constexpr int kStages = 3;
    // A player's losing entry; any entry below kPlayerLoseFloor stands for slot 0.
    static constexpr int kPlayerLoseEntry = -1000;
    static constexpr int kPlayerLoseFloor = -999;
    // A battle at least this long shortens the reveals of the stage.
    static constexpr float kLongBattleSeconds = 30.f;

    // Set on the template.
    engine::Ref<engine::CanvasGroup> holder;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Text> numberOpponent;
    engine::Ref<engine::GameObject> searchOpponentObject;
    engine::Ref<engine::GameObject> waitingResultEnemyObject;
    engine::Ref<engine::Text> textWaitingResultEnemy;
    engine::Ref<engine::GameObject> rewardObject;
    std::vector<engine::Ref<LineTournamentItem>> listLineTournamentStep1;
    std::vector<engine::Ref<LineTournamentItem>> listLineTournamentStep2;
    std::vector<engine::Ref<LineTournamentItem>> listLineTournamentStep3;
    std::vector<engine::Ref<TournamentCharacterItem>> listCharacterItem;
    engine::Ref<engine::Transform> transformVSObject;
    engine::Ref<engine::CanvasGroup> canvasgroupVsObject;
    std::vector<engine::Ref<engine::Transform>> listTransformPositionVS;
    bool hasRunLineEnemyWhenWinMatch = false;
    bool hasWaitFullResultOfeveryStep = true;

    // State of the running bracket.
    std::vector<int> listIndexCharacter;
    std::vector<int> listIndexSkinCharacter;
    std::vector<int> listIndexUserRemain;
    std::vector<int> listIndexUserLose;
    std::vector<float> listTimeFinishMatch;
    int numberUser = 0;
    int numberStep = 0;
    bool startRunLine = false;
    float timeRun = 0.f;
    bool isPlayerLose = false;
    uint64_t taskShowResultTournamentPopup = 0;
    uint64_t taskRunTextWaitingOpponent = 0;
    bool showResultWhenBackTournamentMenu = false;
    // The result popup has been opened for this tournament (it grants on opening, so never twice).
    bool hasShowResultTournamentPopup = false;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    // The close button and the app's return from the background.
    virtual void BackToMainMenu();
    void LeaveForHub() override { BackToMainMenu(); }
    // An entrant has appeared on its card.
    void UpdateUIOpponent();

    // ---- Queries ----
    // The slot an entry of listIndexUserRemain stands for.
    static int SlotOf(int entry) { return entry < kPlayerLoseFloor ? 0 : (entry < 0 ? -entry : entry); }
    static bool IsLoserEntry(int entry) { return entry < 0; }
    // The line widget of slot `slot` at stage `stage` (entry slot / 2^stage); nullptr outside.
    LineTournamentItem* LineOf(int slot, int stage) const;
    TournamentCharacterItem* CardOf(int slot) const;
    // The champion's rewards: 200 cash, one HP, one damage and one cash booster.
    static std::vector<RewardDataSkin> ChampionRewards();

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The template: the bracket's eight cards, the 8, 4 and 2 lines, the VS marker with one anchor
    // per stage, the banners, the reward display and the close button "ButtonClose".
    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    bool FreshStart(const KivFramework::UI::InitParams& params);
    void ReturnFromBattle(const KivFramework::UI::InitParams& params);
    engine::Routine CRStartArrivalClocks();
    engine::Routine CRAllArrived();
    engine::Routine CRApplyResult();
    engine::Routine CRDelay(float seconds, std::function<void()> action);
    uint64_t After(float seconds, std::function<void()> action);

    // Settling.
    void UpdateUI();
    void UpdateUIWhenPlayerLose();
    // Every pair from `firstPair` loses a uniformly drawn side.
    void DrawLosers(size_t firstPair);
    void SetListTimeFinishMatch();
    void RevealDuePairs();
    void UpdateUIMatch(int pair, bool isNeighbour, bool isLast);
    void UpdateUIMatchAuTo(int pair, bool isNeighbour, bool isLast);
    void StartRunLineEveryStep();
    void StartRunLineEveryStepInAuto();
    void ActionAfterAutoRunLine();
    void RunShowVsObject();
    void HandOver();
    void ShowResultTournamentPopup();
    void RemoveLoserEntries();
    void PlayIdleLoseOfLosers();
    void HideAllOutlines();

    // Line operations for slot s over stages [a, b).
    void RunLines(int slot, int a, int b, float delay, engine::Color color, std::function<void()> action);
    void ShowLines(int slot, int a, int b, engine::Color color, bool recolourStage0);
    void HideLines(int slot, int a, int b);
    void RecolourLines(int slot, int a, int b, engine::Color color);
    void BlinkLines(int slot, int a, int b);
    std::vector<LineTournamentItem*> AllLines() const;
    engine::Color PlayerColor() const;
    engine::Color OpponentColor() const;
};
