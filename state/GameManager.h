#pragma once
// Start-up and scene flow, and the process-wide match settings.
//
// When the game scene first runs, the manager boots the game: frame pacing, the UI stack with the
// loading screen, every data table, the saved records in their fixed order and the save file, the
// battle-pass token maxima, one frame and one second of game time for data to arrive, the saved
// sound switches, the first fighters, the tutorial flag, the pre-built popups, the hub, and from
// then on a save every 5 s of game time (stalled while the time scale is 0). While the game runs it
// decides what a return from the background does, picks and loads the battle map's scene, and
// carries the static fields through which the hub, the merge screen and the tournament hand one
// match to combat.
//
// Going to the background also writes the changed records, so an app the system kills there loses
// nothing. One instance lives in the game scene; main thread only.
#include "data/ConfigEnemyRecord.h"
#include "data/ConfigMapItem.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "foundation/SingletonComponent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CanvasGroup;
}
namespace KivFramework::UI {
class BaseUIMenu;
}
class AudioManager;
class ConfigFighterRecord;
class MenuFighterView;

class GameManager : public KivFramework::SingletonComponent<GameManager> {
    ENGINE_COMPONENT(GameManager)

    // ---- Match settings and shared flags (class-wide; one game per process) ----

    // The player's fighter id of the next match, element 0 only (empty until the boot sets it).
    static inline std::vector<int> P1FighterID;
    // The enemy's fighter id of the next match, element 0 only; -1 lets the hub choose.
    static inline std::vector<int> P2FighterID;
    static inline int IndexSkinP2 = 0;
    // Bonus fractions: x adds to HP (HP = configured HP x (1 + x)), y adds to damage.
    static inline engine::Vector2 PercentValue_P1{0.f, 0.f};
    static inline engine::Vector2 PercentValue_P2{0.f, 0.f};
    static inline int IndexSkinMerge = 0;
    // The merge-table row of the chosen fusion, and the length of the animation after it.
    static inline int indexConfigMergeCharacter = 0;
    static inline float timeRunAnimationAfterMerge = 0.f;
    // The fusion cinematic's record (its position in the cinematic table).
    static inline int indexAnimationMerge = 0;
    // The story enemy record of this match (a copy, so a replaced table cannot leave it dangling);
    // none until one is chosen.
    static inline std::optional<ConfigEnemyRecord> enemyInfor;
    // Token maxima of the season event and of the battle pass, set at start-up.
    static inline int numberTokenMaxBattlePass = 0;
    static inline int numberTokenMaxBattlePassNew = 0;
    // Booster items show their fusion wording.
    static inline bool useMerge = true;
    // The Christmas presentation is on; only start-up itself changes it.
    static inline bool isNoelEvent = false;
    static inline bool finishEventNoel = false;
    // Story level from which the Christmas button shows; -1 never.
    static inline int levelShowEventNoel = -1;
    static inline bool hasSnowInMain = false;
    static inline bool hasSnowInUINotMain = false;
    // A world-tournament run is in progress / its bracket has been built.
    static inline bool isPlayTournament = false;
    static inline bool isInitTournament = false;
    // Hub card groups removed from the offer while the Christmas presentation is off, and the
    // groups of the Christmas event.
    static inline std::vector<int> listIndexGroupNewFeature{5, 6, 7};
    static inline std::vector<int> listIndexGroupNoel{5, 6};

    // Stands for the localisation's language in tests: set, IsChina answers true whatever the
    // current language.
    static inline bool isChineseLanguage = false;
    // True when the current language is "Chinese".
    static bool IsChina();

    // Scene settings of the boss-level layout (one manager per process, so kept class-wide).
    static inline bool isInsertLevelBoss = false;
    static inline bool isSetLevelBossbyRemoteConfig = false;
    static inline bool isUseBossBig = false;
    static bool IsInsertLevelBoss() { return isInsertLevelBoss; }
    static bool IsSetLevelBossbyRemoteConfig() { return isSetLevelBossbyRemoteConfig; }
    static bool IsUseBossBig() { return isUseBossBig; }

    // Every class-wide field back to its default (a fresh engine).
    static void ResetStatics();

    // ---- Scene settings of the instance ----

    engine::Ref<MenuFighterView> showCharacterUI;
    engine::Ref<engine::CanvasGroup> canvasGroupTouchRig;
    engine::Ref<engine::GameObject> canvasSnowObject;
    // Tournament bracket step reached, and the step the player lost at (-1: still in).
    int numberStepTournament = 0;
    int numberStepPlayerLoseInTournament = -1;

    // ---- Lifecycle ----

    void Awake() override;
    // The boot.
    void Start() override;
    void OnApplicationPause(bool pause) override;

    // ---- Start-up ----

    // Keys of the Christmas heroes: (hero id, reward index, card group) triples.
    static constexpr int kNoelTripleSize = 3;
    // The Christmas presentation ends for good on this UTC date.
    static constexpr int kNoelEndYear = 2023, kNoelEndMonth = 1, kNoelEndDay = 31;
    static constexpr float kAutoSaveSeconds = 5.f;
    static constexpr int kTargetFrameRate = 60;
    static constexpr const char* kPrefFeature115 = "Feature115";
    static constexpr const char* kPrefDayFirst = "DayFisrt";

    // The manager of the running game; none before one was created. Never creates one.
    static GameManager* Live();
    // The screens the boot opens, in order: the loading screen, the pre-built popups, the hub.
    static std::vector<std::string> BootScreens();

    // Set once start-up has registered and loaded the saved records; app pauses are ignored before.
    bool IsStart() const { return isStart; }
    // Set once start-up has asked the UI stack for the hub (whether or not the hub could open).
    bool IsBootFinished() const { return isBootFinished; }
    // The loading screen the UI stack opened first; none when it has no template.
    KivFramework::UI::BaseUIMenu* LoadingScreen() const;

    // ---- Interrupt advert ("interrupt_start") ----

    // Re-reads "interrupt_start" of the remote configuration's saved copy.
    void GetDataShowAdsInterrup();
    // The same from a given text (";"-separated: show level, stop level, seconds away).
    void GetDataShowAdsInterrup(std::string_view text);
    int LevelShowAdsInterrup() const { return levelShowAdsInterrup; }
    int LevelStopShowAdsInterrup() const { return levelStopShowAdsInterrup; }
    float TimePauseApplicationShowAdsInterrup() const { return timePauseApplicationShowAdsInterrup; }

    // ---- Battle map ----

    // Map 0 while in the tutorial battle or below story progress 10, else map 0 or 1 at random.
    void GetRandomConfigMapIem();
    // Chooses the map with that key; an unknown key keeps the current choice (logged).
    void GetConfigMapItem(int indexMap);
    const ConfigMapItem& GetCurrentConfigMapItem() const { return configMapItem; }
    // Starts SetScene on this component.
    void LoadScene();
    // Sets the camera and light from the chosen map and loads its scene additively when needed.
    engine::Routine SetScene();

    // ---- Presentation ----

    // With a camera name the UI canvas renders through that camera; empty: a screen overlay.
    static void SetCanvasCamera(const std::string& cameraName);
    void ShowCharacterUI(const ConfigFighterRecord& config, int indexSkin, const std::string& animationIdle);
    void HideCharacterUI();
    engine::Transform* GettransformCharacterUI() const;
    void ShowSnowUI(bool showSnow);
    void ShowControlButton(bool show);

    // ---- Christmas heroes ----

    // The reward index / card group of the first triple of the hero; -1 when none has it.
    int GetIndexHeroRewardChristmasEndless(int indexHero) const;
    int GetIndexGroupHeroRewardChristmasEndless(int indexHero) const;

    // ---- Day change ----

    // False on the first call (today's UTC date is stored under "DayFisrt"); later, whether
    // today's day of the year is greater than the stored date's. False when the stored text does
    // not read as a date (it is left as it is).
    bool IsDayFirst();

private:
    void Boot();
    void OnTablesLoaded();
    void RegisterSaveRecords();
    void WireNeighbours();
    engine::Routine CRWaitData();
    engine::Routine CRCachePopups();
    engine::Routine CRAutoSave();
    void ApplyFirstFighters();
    void HandleResume(float timeAway);

    bool isStart = false;
    bool isBootFinished = false;
    // Real time since app start when the app last went to the background.
    float timePauseAppliaction = 0.f;
    int levelShowAdsInterrup = 0;
    int levelStopShowAdsInterrup = -1;
    float timePauseApplicationShowAdsInterrup = 30.f;
    // Seconds of game time start-up waits for data.
    float timeOutGetConfig = 1.f;
    ConfigMapItem configMapItem;
    std::vector<int> listDataNoel{62, 2, 5, 63, 5, 6};
    engine::Ref<KivFramework::UI::BaseUIMenu> loadingScreen;
    engine::Ref<AudioManager> audioManager;
};
