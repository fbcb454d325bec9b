#pragma once
// The opponent search ("Menu/FindingMenu"), the last screen before a fight. Three layouts:
//   - versus: a simulated matchmaking scroll of portraits for 2, 3 or 4 s (after a 0.5 s start)
//     that stops on the real opponent, then a random flag and name for it; the battle menu opens
//     2 s later;
//   - boss (a boss level or a chosen boss-event fighter): no scroll, the opponent in 3D and its
//     name, then the same 2 s;
//   - tournament (opened by the bracket with [flag, name]): both players' booster rows under a
//     10 s countdown, then the battle is loaded and the battle menu opens.
// The portraits are a recycling list of 100 cells 229 high that scrolls a virtual position and
// builds each cell's view by index: decoys before the opponent's cell, the opponent from it on.
#include "data/AssetHandle.h"
#include "data/SkinItem.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/ValueTween.h"
#include "state/GameMode.h"
#include "state/TournamentScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RecyclingList;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class BoosterFindingController;
class CircularMovement;
class FindingEnemyItem;
class TopBar;

class FindingMenu : public TournamentScreen {
    ENGINE_COMPONENT(FindingMenu)

    static constexpr std::string_view kIdentifier = "Menu/FindingMenu";
    static constexpr int kCellCount = 100;
    static constexpr float kCellSize = 229.f;
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kTournamentCountdown = 10.f;
    static constexpr float kCountdownStartDelay = 1.5f;

    // Set on the template.
    engine::Ref<engine::GameObject> tileObject;
    engine::Ref<engine::GameObject> vsObject;
    engine::Ref<engine::Text> nameCharacter;
    engine::Ref<engine::Text> nameEnemy;
    engine::Ref<engine::Text> nameBoss;
    engine::Ref<engine::Image> imageFlagEnemy;
    std::vector<engine::Ref<engine::Image>> listAvatarEnemy;
    engine::Ref<engine::RectTransform> rectTransformListAvatarEnemy;
    float heightListAvatar = 0.f;
    int numberAdd = 0;
    int numberCellShow = 0;
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::GameObject> NoNameObject;
    engine::Ref<engine::GameObject> nameEnnemyObject;
    engine::Ref<CircularMovement> moveCirle;
    engine::Vector3 postionGlassDefault{0.f};
    engine::Ref<engine::GameObject> groupFindObject;
    engine::Ref<engine::GameObject> imageEnemyBossObject;
    engine::Ref<engine::RectTransform> rectImageBoss;
    engine::Ref<engine::RectTransform> rectImagePlayer;
    engine::Ref<FindingEnemyItem> findingEnemyItemTemplate;
    engine::Ref<engine::RecyclingList> recyclingList;
    engine::Ref<engine::Animator> animatorFindingEnemy;
    engine::Ref<engine::GameObject> normalObject;
    engine::Ref<engine::GameObject> tournamentObject;
    engine::Ref<engine::Image> iconFlagPlayerTournament;
    engine::Ref<engine::Text> namePlayerTournament;
    engine::Ref<engine::Image> iconFlagEnemyTournament;
    engine::Ref<engine::Text> nameEnemyTournament;
    engine::Ref<BoosterFindingController> boosterGroupPlayerController;
    engine::Ref<BoosterFindingController> boosterGroupEnemyController;
    engine::Ref<engine::Text> textCountTime;
    engine::Ref<engine::Animator> animatorTournament;
    engine::Ref<TopBar> topBar;
    std::optional<ValueTween> valueCavansGroup;
    std::optional<ValueTween> valueMoving;
    std::vector<SpriteHandle> listEnemyforRandom;
    int lenghtListSpriteEnemy = 0;
    float timeFindingEnemy = 2.f;
    int numberAvatarShow = 0;
    std::optional<SkinItem> skinItemEnemy;
    float timeBeforeFindEnemy = 1.07f;
    float timeDelayStartFight = 2.f;
    float timeRun = 0.f;
    int preTime = -1;
    uint64_t taskLoadLevel = 0;

    // The flag and name of this opening (tournament: as received; versus: as drawn).
    SpriteHandle flagEnemy;
    std::string nameEnemyText;
    // When the battle menu was asked for (seconds of game time since opening); -1 before.
    float battleMenuAt = -1.f;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    // Abandons the search (and a tournament run) for the hub.
    virtual void BackMainMenu();
    void LeaveForHub() override { BackMainMenu(); }
    void PushBattleMenu(std::optional<GameMode> mode);

    // Recycling list data source.
    int GetNumberOfCells() const { return kCellCount; }
    float GetCellViewSize(int /*dataIndex*/) const { return kCellSize; }
    void FillCellView(engine::GameObject* view, int dataIndex);

    // Kept without a caller: the older search that moved a list of images.
    void FindEnemy();
    void SetNumberAvatarShowAndShowAvatar();
    void SetAvatarEnemy();
    void SetAvatarEnemyBossEvent();
    void SetTimeFindindEnemy();
    void SetNumberAvatar();
    void ChangeMenuFight(std::function<void()> action);

    // The search duration for a draw t in {2, 3, 4} and the index + 1 of the opponent's cell.
    static int CellOfOpponent(int seconds) { return 10 * seconds + 20; }

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void Reset();
    void VersusSearch();
    void BossLayout();
    void TournamentLayout();
    void StartVs();
    engine::Routine CRVersusSearch();
    engine::Routine CRSearchSound(float seconds);
    engine::Routine CRVsDelay();
    engine::Routine CRTournamentAnimation();
    engine::Routine CRBoosterCountdown();
    engine::Routine CRTournamentBattle();
    void OnSearchFound();
    engine::Sprite* OpponentAvatar() const;
    float openedAt_ = 0.f;
};
