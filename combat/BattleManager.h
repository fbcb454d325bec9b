#pragma once
// The owner of one battle. It builds the battle step by step (one step per frame) from the match
// hand-over values of GameManager (fighter ids, skins) and its own (AI profile, boss level): the
// stage bounds, both fighters with their assets, clips, skills and pools, their spawn places and
// idle pose, the name boards and the camera; it tears the battle down again, hands control back
// after a cut-scene ultimate and ends the battle as a loss of the player on a penalty.
//
// A hand-over value the tables lack (fighter, skin, AI profile; the values may come from remote
// settings) or an asset that is missing stops the load: one logged error naming it, whatever was
// built is torn down and the game changes scene to the hub. Main thread only.
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/VirtualStick.h"
#include "engine/media/VideoPlayer.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Material.h"
#include "data/AssetHandle.h"
#include "foundation/SingletonComponent.h"

#include <functional>
#include <string>
#include <vector>

class BaseCharacter;
class BattleCamera;
class ConfigFighterRecord;
namespace engine {
class AudioSource;
}
class CharacterInfo;
class CutSceneIntroController;
class MapInfo;

class BattleManager : public KivFramework::SingletonComponent<BattleManager> {
    ENGINE_COMPONENT(BattleManager)

    // Names of the touch rig's controls, as the player's input reads them.
    static constexpr const char* kButtonAttack = "ATK";
    static constexpr const char* kButtonKi = "KI";
    static constexpr const char* kButtonUltimate = "ULTIMATE";
    static constexpr const char* kButtonBlock = "BLOCK";

    // The touch-control rig; the player's commands are read only while it is active. Made by
    // EnsureInputRig when the scene has none.
    engine::Ref<engine::GameObject> GameInputController;
    // The skill and ultimate buttons (attack, ultimate, skill, block), and the movement stick.
    std::vector<engine::Ref<engine::VirtualButton>> inputButtonRigs;
    engine::Ref<engine::VirtualStick> inputStick;
    // The fighters of the current battle; none outside a battle.
    engine::Ref<BaseCharacter> playerCharacter;
    engine::Ref<BaseCharacter> enemyCharacter;
    BaseCharacter* PlayerCharacter() const { return playerCharacter.get(); }
    BaseCharacter* EnemyCharacter() const { return enemyCharacter.get(); }
    // The fight is live and not paused.
    bool inBattle = false;
    engine::Ref<MapInfo> currentMap;
    // The area the camera may show, and the playable area of the stage.
    engine::Bounds2D CameraMapBound{{0.f, 0.f}, {100.f, 50.f}};
    engine::Bounds2D MapBound{{0.f, 0.f}, {100.f, 0.f}};
    bool showNameBoard = true;
    engine::Ref<CutSceneIntroController> cutSceneIntroController;
    engine::Ref<engine::GameObject> lightMainMenu;
    // The hub's video player and the source its sound (track 0) plays through.
    engine::Ref<engine::VideoPlayer> videoplayer;
    engine::Ref<engine::AudioSource> audioSourceForVideoPlayer;
    // The running RunVideoClip task (0: none).
    uint64_t runVideoClipTask = 0;
    // The AI profile of the enemy (ConfigAI key) and the level flags, written by the hub.
    int indexConfigAI = 0;
    bool isLevelHasBoss = false;
    bool isLevelBossOnMinimap = false;
    // The story level (index) whose scaling the enemy takes; -1: the player's progress.
    int scalingLevelIndex = -1;
    // The fighters' models, handed over by the fighters as they are built.
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::GameObject> enemyObject;
    // The stage material of this battle (props placed on the stage take it).
    engine::Ref<engine::Material> materialMap;
    float positionYGround = 0.f;
    float positionXPlayerSpawn = 0.f;
    float positionXEnemySpawn = 0.f;
    // From the stage preparation until UnloadBattle.
    bool isInBattle = false;
    // Clips loaded for this battle that replace the models' clips of the same name (an entry may
    // be empty: a clip that is missing).
    std::vector<engine::Ref<engine::AnimationClip>> characterOverrideAnimation;
    // The names those clips were loaded under, in load order.
    std::vector<std::string> characterOverrideAnimationNames;

    // UnloadBattle runs so far.
    int unloadBattleCalls = 0;
    // The cause of the last load that stopped ("" when it built); the load logged it.
    std::string loadError;
    // A load that stops logs its cause and goes back to the hub; a caller that reports the cause
    // itself and has no hub to go back to (the battle command) clears this.
    bool backToHubOnLoadFailure = true;

    // ---- Accessors ----
    bool IsLevelHasBoss() const { return isLevelHasBoss; }
    void SetLevelHasBoss(bool value) { isLevelHasBoss = value; }
    bool IsLevelBossOnMinimap() const { return isLevelBossOnMinimap; }
    int GetIndexConfigAI() const { return indexConfigAI; }
    void SetIndexConfigAI(int value) { indexConfigAI = value; }
    void SetPlayerObject(engine::GameObject* model) { playerObject = model; }
    void SetEnemyObject(engine::GameObject* model) { enemyObject = model; }
    engine::GameObject* GetPlayerObject() const { return playerObject.get(); }
    engine::GameObject* GetEnemyObject() const { return enemyObject.get(); }
    float GetPositionYGround() const { return positionYGround; }
    float GetPositionXPlayerSpawn() const { return positionXPlayerSpawn; }
    float GetPositionXEnemyspawn() const { return positionXEnemySpawn; }
    bool IsInBattle() const { return isInBattle; }

    // The manager and the camera exist and the camera has finished its set-up.
    static bool IsInited();
    // Stands for the camera's state where no camera is built (scene-change tests).
    static inline bool inited = false;

    // ---- Step-wise tasks ----
    // Prepares only the stage and the bounds.
    engine::Routine LoadMapInfor();
    // Builds a whole battle. forMerge: the player's skin is GameManager::IndexSkinMerge, else the
    // saved one; hasLoadMap: the stage is prepared first.
    engine::Routine LoadBattle(bool forMerge, bool hasLoadMap);
    // Tears the battle down; the fighters' deletion goes on over the next frames.
    engine::Routine UnloadBattle();
    // Rebuilds both fighters for a stage-tournament fight (the player on its saved skin, the enemy
    // on the ordinary rig), then calls back.
    engine::Routine CRLoadBattleTournament(std::function<void()> callback);
    // Replace one fighter in place when its skin changes or the hand-over id differs from it, then
    // call back (at once when nothing changes).
    engine::Routine CRChangePlayer(bool isChangeSkin, std::function<void()> callback);
    engine::Routine CRChangeEnemy(bool isChangeSkin, std::function<void()> callback);
    engine::Routine CRDeleteFighter(std::vector<engine::Ref<BaseCharacter>> characters);
    // Both fighters get control back after a cut-scene ultimate.
    engine::Routine SetStateAllCharacterAfterUltimate(bool isPlayerRunUltimate);
    // True while a fighter deletion is still running.
    bool IsDeletingFighters() const;
    // True once the last LoadBattle has built both fighters and the camera.
    bool IsLoaded() const { return loaded_; }

    // ---- Plain operations ----
    void ActionAfterCutSceneUltimate(bool isPlayerRunUltimate);
    void SetPlayerLose();
    void DecreaseHpPlayer(int valueDecrease);
    void InitCutSceneIntro(const std::string& nameCutScene);
    void RunAnimationIntro(std::function<void()> actionWhenFinish);
    void SetOnOffLightMainMenu(bool on);
    void SetFlagNameEnemy(const SpriteHandle& spriteFlag, const std::string& name);
    // Video: a clip is a local file path.
    void PrepareVideoClip(const std::string& clip);
    void RunVideoPlayer();
    void PlayVideoPlayerHasPrepare(const std::string& clip);
    void HideVideoPlayer();
    engine::Routine RunVideoClip(std::string clip);
    // Inclusive on every edge of CameraMapBound; z is ignored.
    bool IsObjectInMap(engine::Vector3 pos) const;
    // The stage in the loaded scenes, looked up again once the one kept is gone.
    MapInfo* FindMap();
    // The touch rig with its stick and buttons, made under this manager when there is none.
    engine::GameObject* EnsureInputRig();
    // The bounds from the stage's limits and the camera's default size over a screen of W x H.
    static void ComputeBounds(const MapInfo& map, float orthoSize, float screenW, float screenH,
                              engine::Bounds2D& cameraBound, engine::Bounds2D& mapBound);

    // Hides the cut-scene of the player's running ultimate on a forced loss; the cut-scene skills
    // may install their own, else the ultimate state's hide runs.
    static inline std::function<void(BaseCharacter&)> HideUltimateCutScene;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // A fighter the hand-over values name, with its assets.
    struct FighterSource {
        const ConfigFighterRecord* rec = nullptr;
        CharacterInfo* info = nullptr;
        int id = -1;
    };
    void PrepareMap();
    // Logs the cause, tears down what was built and goes back to the hub.
    void FailLoad(const std::string& cause, const char* task = "LoadBattle");
    // The fighter element 0 of `ids` names; "" or the cause it cannot be built.
    static std::string ResolveFighter(const std::vector<int>& ids, const char* who, FighterSource& out);
    static std::string CheckSkin(const ConfigFighterRecord& rec, int skin, const char* who);
    // The de-duplicated clip list of the given assets, in order.
    void LoadClips(const std::vector<const CharacterInfo*>& infos);
    // The fighters' projectiles and ultimates; against a boss the player's first matching boss entry
    // names the ultimate. A move that does not fit stays off, logged.
    void LoadSkills(CharacterInfo& playerInfo, const ConfigFighterRecord& playerRec, CharacterInfo* enemyInfo,
                    const ConfigFighterRecord* enemyRec);
    // The clips and skills of the fighters that stand (or are about to), after a single deletion
    // cleared the shared ones.
    void ReloadSharedAssets(const FighterSource* newPlayer, const FighterSource* newEnemy);
    // The stage's spawn point of each side (-3 / 3 on the ground without one).
    engine::Vector3 SpawnPosition(bool p1);
    void PlaceAt(BaseCharacter* f, bool p1);
    // A fighter whose ultimate is a cut-scene gets its skill from the pool ahead of the fight.
    static void PreLoadCutSceneUltimate(BaseCharacter& f);
    // The two loads that build a whole battle; they end with the same steps.
    enum class LoadKind { Story, Tournament };
    static const char* TaskOf(LoadKind kind);
    // The steps both loads end with, one a frame: each fighter's pools, wiring and placement, the
    // idle pose, the name boards. The story load places by the tutorial and keeps the spawn
    // values, and hides the names by region; the tournament's places on the spawn points fighter
    // by fighter and moves the boards to their fighters. False when the load stopped (logged).
    static constexpr int kClosingLoadSteps = 5;
    bool ClosingLoadStep(int step, LoadKind kind);
    void PlaceForStory(BaseCharacter& player, BaseCharacter& enemy);
    void SetVideoVolume();
    engine::Routine CRChangeFighter(bool player, bool isChangeSkin, std::function<void()> callback);
    BaseCharacter* BuildFighter(const char* rigPath, const ConfigFighterRecord& record, CharacterInfo* info,
                                int skin, std::string& cause);
    uint64_t deleteTask_ = 0;
    int loadGeneration_ = 0;
    bool loaded_ = false;
};
