/*
 * Builds, replaces and removes the two fighters of a battle, and looks after the stage bounds,
 * touch controls, intro and video around them. Loading is a coroutine that spreads its work over
 * frames: table records are resolved, clips and skills loaded, rigs instantiated, and then the
 * fighters are pooled, wired to each other, placed and posed. Clips and skill data are shared
 * between fighters and cleared by a deletion, so loads wait for a running unload and reload them
 * after a swap. Every load, swap or unload raises loadGeneration_, and a loading routine that
 * finds it changed after a wait stops. Failures end in FailLoad, which removes both fighters.
 */
#include "combat/BattleManager.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleMenu.h"
#include "combat/CharacterUltimateSkillState.h"
#include "combat/CutSceneIntroController.h"
#include "combat/FighterAssets.h"
#include "combat/MapInfo.h"
#include "combat/NameHolderControl.h"
#include "combat/NpcControl.h"
#include "combat/PoolManager.h"
#include "combat/BaseSkill.h"
#include "combat/SkillTemplateLoader.h"
#include "data/ConfigAI.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "state/CombatHooks.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <cmath>

using engine::GameObject;
using engine::Ref;

namespace {

// Only the first id of the list counts. An empty list yields -1 in idOut, which then appears in
// the error text; the result is null when the table is not loaded or GetRecord finds nothing.
const ConfigFighterRecord* FighterRecord(const std::vector<int>& ids, int& idOut) {
    idOut = ids.empty() ? -1 : ids[0];
    const ConfigFighter* table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(idOut) : nullptr;
}

// The first part of the record's level data names the fighter's assets, both under
// "CharacterInfo/" and under "CharacterPower/". It is empty when the record has no parts.
std::string AssetName(const ConfigFighterRecord& r) {
    const std::vector<std::string> parts = r.GetLevelData();
    return parts.empty() ? std::string() : parts.front();
}

// An empty name is turned into null here, so that ResolveFighter reports it instead of a bare
// folder path being loaded.
CharacterInfo* LoadInfo(const ConfigFighterRecord& r) {
    const std::string name = AssetName(r);
    return name.empty() ? nullptr : DataAssets::Load<CharacterInfo>("CharacterInfo/" + name);
}

// Adds the clips of the first combo chain and the cached extras, skipping empty names and those
// already listed. The list is shared by both fighters, so a clip they have in common is loaded
// once.
void AppendClips(const CharacterInfo& info, std::vector<std::string>& names) {
    auto add = [&names](const std::string& n) {
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    };
    if (!info.comboAtkAnims.empty())
        for (const AnimationHitData& step : info.comboAtkAnims[0].animationHitDatas) add(step.animeName);
    for (const std::string& n : info.cacheAnims) add(n);
}

}  // namespace

// Ready as soon as the inited flag is set; otherwise both the manager and the camera must exist
// and the camera must have finished its own setup.
bool BattleManager::IsInited() {
    if (inited) return true;
    if (!IsInstanceValid() || !BattleCamera::IsInstanceValid()) return false;
    return BattleCamera::I()->mIsInitDone;
}

void BattleManager::Awake() {
    // The rigs, models and fighter assets a battle loads.
    DataAssets::RegisterLoaders();
    FighterAssets::Register();
    SkillTemplateLoader::Register();
    if (engine::VideoPlayer* player = videoplayer.get())
        player->SetTargetAudioSource(0, audioSourceForVideoPlayer.get());
    // The intro stays hidden until RunAnimationIntro switches it on.
    if (CutSceneIntroController* intro = cutSceneIntroController.get()) intro->gameObject()->SetActive(false);
}

// Points a copied manager at its own child objects instead of the source's. A reference member
// added later needs a line here as well.
void BattleManager::OnCloned(const engine::CloneMap& map) {
    playerCharacter.Remap(map);
    enemyCharacter.Remap(map);
    playerObject.Remap(map);
    enemyObject.Remap(map);
    GameInputController.Remap(map);
    engine::RemapAll(inputButtonRigs, map);
    inputStick.Remap(map);
    currentMap.Remap(map);
    cutSceneIntroController.Remap(map);
    lightMainMenu.Remap(map);
    videoplayer.Remap(map);
    audioSourceForVideoPlayer.Remap(map);
}

// Returns the touch controls, building them on the first call. UnloadBattle only deactivates them,
// so the next battle gets the same rig back while it still exists.
GameObject* BattleManager::EnsureInputRig() {
    if (GameObject* rig = GameInputController.get()) return rig;
    GameObject* rig = GameObject::Create("GameInputController");
    rig->transform()->SetParent(gameObject()->transform(), false);
    // Drops entries left from a rig that has since been destroyed, so the first two entries below
    // belong to the new one.
    inputButtonRigs.clear();
    // Tutorial steps follow this order: attack, then ultimate.
    for (const char* name : {kButtonAttack, kButtonUltimate, kButtonKi, kButtonBlock}) {
        GameObject* b = GameObject::Create(std::string("Button_") + name);
        b->transform()->SetParent(rig->transform(), false);
        auto* button = b->AddComponent<engine::VirtualButton>();
        button->buttonName = name;
        inputButtonRigs.emplace_back(button);
    }
    GameObject* s = GameObject::Create("Joystick");
    s->transform()->SetParent(rig->transform(), false);
    inputStick = s->AddComponent<engine::VirtualStick>();
    // A new rig starts inactive; this method does not switch on an existing one either, so
    // activation is up to the caller.
    rig->SetActive(false);
    GameInputController = rig;
    if (GlobalInfo* info = GlobalInfo::I()) {
        // Takes the first two buttons, attack and ultimate. This depends on the order of the names
        // in the loop above.
        info->touchButtonRigs.assign(inputButtonRigs.begin(), inputButtonRigs.begin() + 2);
        info->joystick = inputStick;
        info->touchDynamicJoyRigs = inputStick;
    }
    return rig;
}

// Searches the scene only while the cached reference is empty. The result is null when no stage is
// present, and callers have to allow for that.
MapInfo* BattleManager::FindMap() {
    if (!currentMap) currentMap = engine::FindObjectOfType<MapInfo>();
    return currentMap.get();
}

void BattleManager::ComputeBounds(const MapInfo& map, float o, float w, float h, engine::Bounds2D& cameraBound,
                                  engine::Bounds2D& mapBound) {
    // The sizes add the absolute left and ground values to right and sky, which matches the real
    // span as long as left and ground are not positive. With left -10, right 10, sky 6, ground -2,
    // o 5 and a screen twice as wide as high, the centre is (0, 2), the map's half size (10, 4)
    // and the camera's (20, 6.5).
    const float l = map.left, r = map.right, s = map.sky, g = map.ground;
    const engine::Vector2 centre{(l + r) * 0.5f, (g + s) * 0.5f};
    // A height of zero falls back to a square screen instead of dividing by it.
    const float aspect = h > 0.f ? w / h : 1.f;
    cameraBound = {centre, engine::Vector2(std::fabs(l) + r + o * 2.f * aspect, o + s + std::fabs(g)) * 0.5f};
    mapBound = {centre, engine::Vector2(std::fabs(l) + r, std::fabs(g) + s) * 0.5f};
}

// Readies the stage for the next battle: its random look, the hidden intro, the zoom and both
// bounds. LoadBattle runs it only when asked to with hasLoadMap; otherwise the bounds keep the
// values of an earlier call. The battle camera must already exist.
void BattleManager::PrepareMap() {
    isInBattle = true;
    MapInfo* map = FindMap();
    if (map) map->SetRandomMap();
    if (CutSceneIntroController* intro = cutSceneIntroController.get()) intro->gameObject()->SetActive(false);
    int enemyId = -1;
    const ConfigFighterRecord* enemy = FighterRecord(GameManager::P2FighterID, enemyId);
    // Set for every battle, so a boss battle's zoom never carries over.
    BattleCamera* camera = BattleCamera::I();
    camera->scaleOrtho = enemy && enemy->isBoss ? 3.f : 1.f;
    // Without a stage the bounds are left untouched; LoadBattle stops with an error in that case.
    if (map)
        ComputeBounds(*map, camera->CameraOrthoDefaultSize, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height()), CameraMapBound, MapBound);
}

// Lets a caller prepare the stage apart from the fighters, and then start LoadBattle without
// hasLoadMap.
engine::Routine BattleManager::LoadMapInfor() {
    PrepareMap();
    co_await engine::NextFrame();
}

BaseCharacter* BattleManager::BuildFighter(const char* rigPath, const ConfigFighterRecord& record,
                                           CharacterInfo* info, int skin, std::string& cause) {
    // On failure the method returns null and describes the reason in cause, which the caller
    // passes to FailLoad. On success the caller has to store the fighter in its slot, since
    // nothing is registered here.
    const GameObject* rig = engine::Resources::Load<GameObject>(rigPath);
    if (!rig) {
        cause = std::string("the fighter rig \"") + rigPath + "\" is missing";
        return nullptr;
    }
    const std::string asset = AssetName(record);
    CharacterPower* power = DataAssets::Load<CharacterPower>("CharacterPower/" + asset);
    if (!power) {
        cause = "fighter " + std::to_string(record.id) + " has no asset \"CharacterPower/" + asset + "\"";
        return nullptr;
    }
    GameObject* go = engine::Instantiate(rig, gameObject());
    auto* fighter = go->GetComponent<BaseCharacter>();
    if (!fighter || !fighter->InitFighter(record, info, power, skin)) {
        // A fighter that could not be set up is removed at once, so no half-built object stays
        // under the manager.
        engine::DestroyImmediate(go);
        cause = "fighter " + std::to_string(record.id) + " (\"" + asset + "\") could not be built";
        return nullptr;
    }
    return fighter;
}

// The common exit for a failed load: it keeps the cause in loadError, removes both fighters,
// whichever of them already exist, and clears the clips. The error log and the return to the hub
// happen only with backToHubOnLoadFailure; otherwise the caller has to read loadError.
void BattleManager::FailLoad(const std::string& cause, const char* task) {
    loadError = cause;
    loaded_ = false;
    if (backToHubOnLoadFailure)
        engine::Debug::LogError(std::string("BattleManager.") + task + ": " + cause + "; back to the hub");
    // Works on pointers to the slots, so that each slot can be emptied along with its fighter.
    for (Ref<BaseCharacter>* f : {&playerCharacter, &enemyCharacter}) {
        if (BaseCharacter* c = f->get()) {
            // The pool is released first because it is given the fighter itself, which no longer
            // exists after the next statement.
            if (PoolManager::IsInstanceValid()) PoolManager::I()->FreeCharacterData(c);
            engine::DestroyImmediate(c->gameObject());
        }
        *f = nullptr;
    }
    characterOverrideAnimation.clear();
    characterOverrideAnimationNames.clear();
    isInBattle = false;
    if (backToHubOnLoadFailure) GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
}

// Fills out with the record, the animation asset and the id, and returns an empty string on
// success. After an error the source may be half filled, for example with a record but no asset.
std::string BattleManager::ResolveFighter(const std::vector<int>& ids, const char* who, FighterSource& out) {
    out.rec = FighterRecord(ids, out.id);
    if (!out.rec) return std::string("unknown ") + who + " fighter id " + std::to_string(out.id);
    out.info = LoadInfo(*out.rec);
    if (!out.info)
        return "fighter " + std::to_string(out.id) + " has no asset \"CharacterInfo/" + AssetName(*out.rec) + "\"";
    return {};
}

// An empty result means the skin exists. With three skins the indexes 0 to 2 pass and 3 is
// refused; a record without skins refuses every index.
std::string BattleManager::CheckSkin(const ConfigFighterRecord& rec, int skin, const char* who) {
    if (skin >= 0 && skin < static_cast<int>(rec.skinItems.size())) return {};
    return std::string("unknown ") + who + " skin " + std::to_string(skin) + " of fighter " + std::to_string(rec.id);
}

void BattleManager::LoadClips(const std::vector<const CharacterInfo*>& infos) {
    std::vector<std::string> names;
    for (const CharacterInfo* info : infos)
        if (info) AppendClips(*info, names);
    // The clip and name lists run in parallel, entry by entry. A clip is added for each name even
    // if its load yields nothing, which keeps the positions aligned.
    characterOverrideAnimation.clear();
    for (const std::string& n : names)
        characterOverrideAnimation.emplace_back(engine::Resources::Load<engine::AnimationClip>("Animations/" + n));
    characterOverrideAnimationNames = names;
}

void BattleManager::LoadSkills(CharacterInfo& playerInfo, const ConfigFighterRecord& playerRec, CharacterInfo* enemyInfo,
                               const ConfigFighterRecord* enemyRec) {
    // Against a boss the player may get a different ultimate. The first entry with a path that
    // names this boss, or has a negative boss id and so fits all of them, wins; a general entry
    // placed before a specific one therefore hides it. An empty string means no special ultimate
    // was found.
    std::string ultimate;
    if (enemyRec && enemyRec->isBoss)
        for (const UltimateMoveWithBossData& e : playerInfo.ultimateMoveWithBossDatas)
            if (!e.ultimateMoveWithBossDataPath.empty() && (e.idCharacterBoss < 0 || e.idCharacterBoss == enemyRec->id)) {
                ultimate = e.ultimateMoveWithBossDataPath;
                break;
            }
    SkillTemplateLoader::LoadFighterSkills(playerInfo, AssetName(playerRec), ultimate,
                                           SkillTemplateLoader::ExtraMovesOf(playerRec));
    // An ultimate that is already present counts as proof that the enemy's skills are loaded,
    // which is why CRDeleteFighter sets ultiMoveData to null when it clears them.
    if (enemyInfo && enemyRec && !enemyInfo->ultiMoveData)
        SkillTemplateLoader::LoadFighterSkills(*enemyInfo, AssetName(*enemyRec), {},
                                               SkillTemplateLoader::ExtraMovesOf(*enemyRec));
}

// Restores clips and skills after a deletion has cleared them. A null argument means that side is
// not being replaced, so its data is taken from the fighter still standing there.
void BattleManager::ReloadSharedAssets(const FighterSource* newPlayer, const FighterSource* newEnemy) {
    auto standing = [](BaseCharacter* f, const FighterSource* replacement, FighterSource& out) {
        // Prefers the replacement; otherwise the source is rebuilt from the standing fighter's id
        // and animation asset. The result is false when the side has neither, and it is then left
        // out of the reload.
        if (replacement) out = *replacement;
        else if (f && f->animInfo && ConfigDataManager::configFighter)
            out = {ConfigDataManager::configFighter->GetRecord(f->CharacterId), f->animInfo.get(), f->CharacterId};
        return out.rec && out.info;
    };
    FighterSource p, e;
    const bool hasPlayer = standing(PlayerCharacter(), newPlayer, p);
    const bool hasEnemy = standing(EnemyCharacter(), newEnemy, e);
    LoadClips({hasPlayer ? p.info : nullptr, hasEnemy ? e.info : nullptr});
    // The enemy is passed along even when just the player changes, because a boss can decide which
    // ultimate the player gets.
    if (hasPlayer) LoadSkills(*p.info, *p.rec, hasEnemy ? e.info : nullptr, hasEnemy ? e.rec : nullptr);
    else if (hasEnemy)
        SkillTemplateLoader::LoadFighterSkills(*e.info, AssetName(*e.rec), {}, SkillTemplateLoader::ExtraMovesOf(*e.rec));
}

engine::Vector3 BattleManager::SpawnPosition(bool p1) {
    MapInfo* map = FindMap();
    engine::Transform* spawn = map ? (p1 ? map->p1SpawnPoint.get() : map->p2SpawnPoint.get()) : nullptr;
    // A stage without the spawn point, or no stage at all, puts the fighters at x -3 and 3 on
    // height 0.
    return spawn ? spawn->position() : engine::Vector3(p1 ? -3.f : 3.f, 0.f, 0.f);
}

void BattleManager::PlaceAt(BaseCharacter* f, bool p1) { f->transform()->set_position(SpawnPosition(p1)); }

// Loads an ultimate that plays as a cutscene while the battle is still loading, so the work does
// not fall into the fight. Other kinds of ultimate are left alone.
void BattleManager::PreLoadCutSceneUltimate(BaseCharacter& f) {
    auto* ulti = dynamic_cast<CharacterUltimateSkillState*>(f.ultimateSkillState.get());
    if (ulti && ulti->IsCutScene()) ulti->PreLoadSkill();
}

// These names only label the log line that FailLoad writes.
const char* BattleManager::TaskOf(LoadKind kind) {
    return kind == LoadKind::Story ? "LoadBattle" : "CRLoadBattleTournament";
}

void BattleManager::PlaceForStory(BaseCharacter& player, BaseCharacter& enemy) {
    for (BaseCharacter* f : {&player, &enemy}) PreLoadCutSceneUltimate(*f);
    engine::Vector3 p1 = SpawnPosition(true);
    engine::Vector3 p2 = SpawnPosition(false);
    // The tutorial sets the fighters just 2 units apart, at -1 and 1, but keeps the height of
    // their spawn points.
    if (GlobalInfo::IsInTutorialBattle) {
        p1 = {-1.f, p1.y, 0.f};
        p2 = {1.f, p2.y, 0.f};
    }
    // Both stand in place before either one starts to fight.
    player.transform()->set_position(p1);
    enemy.transform()->set_position(p2);
    player.StartFight();
    enemy.StartFight();
    // Recorded after the tutorial override, so these are the places really used. The ground height
    // comes from the player's side.
    positionYGround = p1.y;
    positionXPlayerSpawn = p1.x;
    positionXEnemySpawn = p2.x;
}

// Does one of the last loading steps per call, which lets the callers wait a frame between them.
// It returns false only when a fighter has vanished before the wiring; FailLoad has run by then,
// so the caller just has to stop.
bool BattleManager::ClosingLoadStep(int step, LoadKind kind) {
    switch (step) {
        case 0:
            PoolManager::I()->CacheCharacterData(PlayerCharacter());
            return true;
        case 1:
            PoolManager::I()->CacheCharacterData(EnemyCharacter());
            return true;
        case 2: {
            BaseCharacter* player = PlayerCharacter();
            BaseCharacter* enemy = EnemyCharacter();
            if (!player || !enemy) {
                FailLoad("a fighter was destroyed while the battle loaded", TaskOf(kind));
                return false;
            }
            // The opponents are linked in both directions before StartFight runs on either of
            // them.
            player->SetEnemy(enemy);
            enemy->SetEnemy(player);
            if (kind == LoadKind::Story) {
                PlaceForStory(*player, *enemy);
                return true;
            }
            // A tournament has no tutorial spacing and does not record the spawn coordinates,
            // unlike PlaceForStory.
            for (BaseCharacter* f : {player, enemy}) {
                PreLoadCutSceneUltimate(*f);
                PlaceAt(f, f == player);
                f->StartFight();
            }
            return true;
        }
        case 3:
            // Fighters are fetched again and tested in each step, since one can disappear during
            // the frames in between.
            for (BaseCharacter* f : {PlayerCharacter(), EnemyCharacter()})
                if (f && f->animInfo) f->PlayAnimation(f->animInfo->idleAnim, false, false);
            return true;
        case 4:
            for (BaseCharacter* f : {PlayerCharacter(), EnemyCharacter()}) {
                if (!f) continue;
                // A story battle hides the names in the China setting; a tournament instead moves
                // the name boards to where the fighters now stand.
                if (kind == LoadKind::Story) {
                    if (GameManager::IsChina()) f->ShowName(false);
                } else if (f->nameHolderControl) {
                    f->nameHolderControl->UpdatePosition();
                }
            }
            return true;
        default:
            return true;
    }
}

engine::Routine BattleManager::LoadBattle(bool forMerge, bool hasLoadMap) {
    // Loads a story battle from the ids and skins held by GameManager. With forMerge the player's
    // skin comes from IndexSkinMerge instead of the saved choice. The outcome is left in loaded_
    // and loadError; a load that was overtaken by another one ends silently, without an error.
    loadError.clear();
    loaded_ = false;
    // An unload (or a newer load) while this one runs ends it at its next step.
    const int gen = ++loadGeneration_;
    // A deletion still running would clear the shared assets this load fills.
    while (IsDeletingFighters()) co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;
    if (hasLoadMap) {
        PrepareMap();
        co_await engine::NextFrame();
        if (gen != loadGeneration_) co_return;
    }
    // The camera is initialised with this stage at the very end, so a load without one is given up
    // before any fighter is built.
    if (!FindMap()) {
        FailLoad("no stage (MapInfo) is loaded");
        co_return;
    }

    // 1. The player's record and animation asset.
    FighterSource first, second;
    if (std::string cause = ResolveFighter(GameManager::P1FighterID, "player", first); !cause.empty()) {
        FailLoad(cause);
        co_return;
    }
    const ConfigFighterRecord* playerRec = first.rec;
    CharacterInfo* playerInfo = first.info;
    // Drops the ultimate of an earlier battle, which may have been one chosen for a boss.
    // LoadSkills fills it again below.
    playerInfo->ultiMoveData = nullptr;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 2. The enemy's, and the hand-over values the tables must hold.
    if (std::string cause = ResolveFighter(GameManager::P2FighterID, "enemy", second); !cause.empty()) {
        FailLoad(cause);
        co_return;
    }
    const ConfigFighterRecord* enemyRec = second.rec;
    CharacterInfo* enemyInfo = second.info;
    GameData* data = GameData::I();
    const int playerSkin =
        forMerge ? GameManager::IndexSkinMerge : (data ? data->GetCharacterSkin(first.id) : 0);
    // Both skins are checked before anything is instantiated, so a wrong index is reported by name
    // rather than met while a fighter is being built.
    for (auto [rec, skin, who] : {std::tuple{playerRec, playerSkin, "player"},
                                  std::tuple{enemyRec, GameManager::IndexSkinP2, "enemy"}}) {
        if (std::string cause = CheckSkin(*rec, skin, who); !cause.empty()) {
            FailLoad(cause);
            co_return;
        }
    }
    // A profile the table lacks falls back to profile 0 when the computer's fighter is set up.
    if (!ConfigDataManager::configAI) {
        FailLoad("the AI table did not load");
        co_return;
    }
    // Repeated from PrepareMap, which does not run in this routine when hasLoadMap is false.
    BattleCamera::I()->scaleOrtho = enemyRec->isBoss ? 3.f : 1.f;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 3. The clips of both fighters, without repeats.
    LoadClips({playerInfo, enemyInfo});
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 4. Skills. The enemy's are loaded only when its ultimate is not loaded yet (a mirror match
    // shares them).
    LoadSkills(*playerInfo, *playerRec, enemyInfo, enemyRec);
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 5. The player's fighter.
    std::string cause;
    BaseCharacter* player = BuildFighter(FighterAssets::kPlayerRig, *playerRec, playerInfo, playerSkin, cause);
    if (!player) {
        FailLoad(cause);
        co_return;
    }
    // Stored before the next wait, so that an unload or a failure during it can find the fighter
    // and remove it.
    playerCharacter = player;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 6. The enemy's, with its HP and damage bonus drawn first.
    GlobalInfo::SetEnemyHpDmgScale(false, scalingLevelIndex);
    BaseCharacter* enemy = BuildFighter(enemyRec->isBoss ? FighterAssets::kBossRig : FighterAssets::kNpcRig,
                                        *enemyRec, enemyInfo, GameManager::IndexSkinP2, cause);
    if (!enemy) {
        FailLoad(cause);
        co_return;
    }
    enemyCharacter = enemy;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 7-11. Pools, wiring and placement, idle pose, name boards.
    for (int step = 0; step < kClosingLoadSteps; ++step) {
        // On false the cause has already been recorded and the fighters removed.
        if (!ClosingLoadStep(step, LoadKind::Story)) co_return;
        co_await engine::NextFrame();
        if (gen != loadGeneration_) co_return;
    }

    // 12. The camera.
    BattleCamera::I()->Init(FindMap());
    // The battle counts as loaded only if both fighters still exist after the last wait.
    loaded_ = PlayerCharacter() && EnemyCharacter();
}

// Covers the deletion started by UnloadBattle. Those awaited inside a tournament load or a fighter
// swap are not tracked by deleteTask_; there the waiting routine itself keeps the order.
bool BattleManager::IsDeletingFighters() const {
    return deleteTask_ != 0 && engine::RoutineScheduler::IsRunning(deleteTask_);
}

engine::Routine BattleManager::UnloadBattle() {
    // Raised first, so a load that is still running stops at its next check instead of filling the
    // slots again.
    ++loadGeneration_;
    ++unloadBattleCalls;
    isInBattle = false;
    loaded_ = false;
    inBattle = false;
    if (MapInfo* map = currentMap.get()) map->RestoreToMapColor();
    // Puts the fighters into their null state before the deletion, which takes several frames,
    // begins.
    for (BaseCharacter* f : {PlayerCharacter(), EnemyCharacter()})
        if (f && f->nullState) f->ChangeState(f->nullState.get());
    if (GameObject* m = enemyObject.get()) engine::Destroy(m);
    if (GameObject* m = playerObject.get()) engine::Destroy(m);
    if (GameObject* rig = GameInputController.get()) rig->SetActive(false);
    // The coroutine receives its own references, so the slots can be emptied right away. This
    // routine ends after one frame without waiting for the deletion; loads that follow wait
    // through IsDeletingFighters.
    deleteTask_ = StartCoroutine(CRDeleteFighter({playerCharacter, enemyCharacter}));
    playerCharacter = nullptr;
    enemyCharacter = nullptr;
    if (BattleCamera::IsInstanceValid()) BattleCamera::I()->Unload();
    co_await engine::NextFrame();
}

// Removes the fighters one after another and then clears the assets they used. The list is taken
// by value because it must outlive the waits. Clearing also hits a fighter that stays, so a caller
// that keeps or builds one has to reload the shared assets afterwards.
engine::Routine BattleManager::CRDeleteFighter(std::vector<Ref<BaseCharacter>> characters) {
    std::vector<Ref<CharacterInfo>> infos;
    std::vector<Ref<CustomNormalSkillBoss>> extras;
    for (Ref<BaseCharacter>& ref : characters) {
        BaseCharacter* f = ref.get();
        if (!f) continue;
        // Noted now because the fighter is gone by the time its assets are cleared.
        infos.push_back(f->animInfo);
        extras.push_back(f->customNormalSkillBoss);
        f->gameObject()->SetActive(false);
        PoolManager::I()->FreeCharacterData(f);
        co_await engine::NextFrame();
        // The reference is read again after the wait, since something else may have destroyed the
        // fighter in that frame.
        if (BaseCharacter* still = ref.get()) engine::Destroy(still->gameObject());
    }
    for (Ref<CharacterInfo>& ref : infos) {
        CharacterInfo* info = ref.get();
        if (!info) continue;
        // LoadSkills takes a null ultimate as the sign that an enemy's skills must be loaded
        // again.
        info->ultiMoveData = nullptr;
        for (ProjectileData& p : info->normalMoveData.projectiles) p.tempTemplate = nullptr;
    }
    for (Ref<CustomNormalSkillBoss>& ref : extras)
        if (CustomNormalSkillBoss* extra = ref.get())
            for (SpecialAtkData& move : extra->listNormalSkillAdded)
                for (ProjectileData& p : move.projectiles) p.tempTemplate = nullptr;
    co_await engine::NextFrame();
    // Empties the whole clip list, not just the part of the deleted fighters.
    for (auto& clip : characterOverrideAnimation) clip = nullptr;
    characterOverrideAnimation.clear();
    characterOverrideAnimationNames.clear();
    co_await engine::NextFrame();
}

void BattleManager::ActionAfterCutSceneUltimate(bool isPlayerRunUltimate) {
    StartCoroutine(SetStateAllCharacterAfterUltimate(isPlayerRunUltimate));
}

engine::Routine BattleManager::SetStateAllCharacterAfterUltimate(bool isPlayerRunUltimate) {
    // After the ultimate's cutscene its user returns to idle at once. A living victim plays its
    // wake animation after 0.5 seconds and turns idle after 1 second, and then both are released
    // from the pause. With a dead victim the wait is 0.2 seconds, and the end of the battle is
    // announced.
    Ref<BaseCharacter> user = isPlayerRunUltimate ? playerCharacter : enemyCharacter;
    Ref<BaseCharacter> victim = isPlayerRunUltimate ? enemyCharacter : playerCharacter;
    if (BaseCharacter* u = user.get()) u->ChangeState(u->idleState.get());
    BaseCharacter* v = victim.get();
    if (!v) co_return;
    if (!v->isDead()) {
        co_await engine::WaitForSeconds(0.5f);
        // The victim is looked up again after each wait, because the battle may be unloaded in the
        // meantime.
        if (BaseCharacter* w = victim.get(); w && w->animInfo) w->PlayAnimation(w->animInfo->wakeAnim, false, false);
        co_await engine::WaitForSeconds(0.5f);
        if (BaseCharacter* w = victim.get()) w->ChangeState(w->idleState.get());
        // In the tutorial this routine leaves the pause in place when the victim survives.
        if (!GlobalInfo::IsInTutorialBattle)
            for (Ref<BaseCharacter>* f : {&user, &victim})
                if (BaseCharacter* c = f->get()) c->SetIsPause(false);
        co_return;
    }
    co_await engine::WaitForSeconds(0.2f);
    for (Ref<BaseCharacter>* f : {&user, &victim})
        if (BaseCharacter* c = f->get()) c->SetIsPause(false);
    BattleMenu::EventUpdateEndBattle.Invoke();
}

void BattleManager::SetPlayerLose() {
    BaseCharacter* player = PlayerCharacter();
    if (!player) return;
    // A running ultimate is hidden before the player dies, so its cutscene does not stay over the
    // defeat. If the HideUltimateCutScene hook is set, it replaces the default way of hiding.
    if (player->stateID() == StateID::UltimateSkillStateID) {
        if (HideUltimateCutScene)
            HideUltimateCutScene(*player);
        else if (auto* ulti = dynamic_cast<CharacterUltimateSkillState*>(player->ultimateSkillState.get()))
            ulti->HideUltimateSkillCutScene();
    }
    player->OnDead();
    if (BattleMenu::EventUpdateEndBattle.Count() > 0) BattleMenu::EventUpdateEndBattle.Invoke();
}

void BattleManager::DecreaseHpPlayer(int valueDecrease) {
    if (BaseCharacter* player = PlayerCharacter()) player->DecreaseHp(valueDecrease);
}

// Creates the controller on first use and prepares the named cutscene, without showing it. It has
// to run before RunAnimationIntro, which otherwise finds nothing to play if no controller is
// assigned.
void BattleManager::InitCutSceneIntro(const std::string& nameCutScene) {
    if (!cutSceneIntroController) {
        GameObject* go = GameObject::Create("CutSceneIntroController");
        go->transform()->SetParent(gameObject()->transform(), false);
        cutSceneIntroController = go->AddComponent<CutSceneIntroController>();
        go->SetActive(false);
    }
    cutSceneIntroController->InitCutScene(nameCutScene);
}

void BattleManager::RunAnimationIntro(std::function<void()> actionWhenFinish) {
    CutSceneIntroController* intro = cutSceneIntroController.get();
    if (!intro) {
        // No intro prepared: the fight opens at once.
        if (actionWhenFinish) actionWhenFinish();
        return;
    }
    // Switched on first, as Awake and InitCutSceneIntro leave the object inactive. The finishing
    // callback is handed over to the controller.
    intro->gameObject()->SetActive(true);
    intro->RunCutSceneIntro(std::move(actionWhenFinish));
}

void BattleManager::SetOnOffLightMainMenu(bool on) {
    if (GameObject* light = lightMainMenu.get()) light->SetActive(on);
}

// Tests against the camera's bounds, which are wider than the playable map, with the edges
// included and z ignored. With a camera half width of 20 and a map half width of 10 around 0, a
// position at x 15 still counts as inside.
bool BattleManager::IsObjectInMap(engine::Vector3 pos) const {
    const engine::Vector2 lo = CameraMapBound.min(), hi = CameraMapBound.max();
    return lo.x <= pos.x && pos.x <= hi.x && lo.y <= pos.y && pos.y <= hi.y;
}

engine::Routine BattleManager::CRLoadBattleTournament(std::function<void()> callback) {
    // Replaces both fighters on the stage already present: unlike LoadBattle it prepares no map
    // and leaves the zoom and the camera's setup alone. The callback runs only at the very end, so
    // after a failure or when another load takes over it is not called.
    loadError.clear();
    loaded_ = false;
    const int gen = ++loadGeneration_;
    while (IsDeletingFighters()) co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;
    const char* task = TaskOf(LoadKind::Tournament);
    FighterSource p1, p2;
    std::string cause = ResolveFighter(GameManager::P1FighterID, "player", p1);
    if (cause.empty()) cause = ResolveFighter(GameManager::P2FighterID, "enemy", p2);
    GameData* data = GameData::I();
    const int playerSkin = data && p1.rec ? data->GetCharacterSkin(p1.id) : 0;
    // Each check runs only while cause is empty. That guarantees that both records were found
    // before they are dereferenced here and in the next line.
    if (cause.empty()) cause = CheckSkin(*p1.rec, playerSkin, "player");
    if (cause.empty()) cause = CheckSkin(*p2.rec, GameManager::IndexSkinP2, "enemy");
    if (!cause.empty()) {
        FailLoad(cause, task);
        co_return;
    }

    // 1. The player, after the old one is gone (a deletion clears the shared skills and clips).
    if (Ref<BaseCharacter> old = playerCharacter) {
        // The slot is emptied before the wait, so an unload during the deletion does not start a
        // second one for the same fighter.
        playerCharacter = nullptr;
        co_await CRDeleteFighter(std::vector<Ref<BaseCharacter>>(1, old));
        if (gen != loadGeneration_) co_return;
    }
    // The enemy goes too before anything is reloaded, so neither deletion clears the new battle's.
    if (Ref<BaseCharacter> old = enemyCharacter) {
        enemyCharacter = nullptr;
        co_await CRDeleteFighter(std::vector<Ref<BaseCharacter>>(1, old));
        if (gen != loadGeneration_) co_return;
    }
    p1.info->ultiMoveData = nullptr;
    // Both sides are given explicitly, since both slots are empty at this point and there is no
    // standing fighter to read from.
    ReloadSharedAssets(&p1, &p2);
    BaseCharacter* player = BuildFighter(FighterAssets::kPlayerRig, *p1.rec, p1.info, playerSkin, cause);
    if (!player) {
        FailLoad(cause, task);
        co_return;
    }
    // Put in the slot at once, so that FailLoad can remove the player if building the enemy fails.
    playerCharacter = player;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 2. The enemy, always on the ordinary rig; the caller has set its percentages.
    BaseCharacter* enemy = BuildFighter(FighterAssets::kNpcRig, *p2.rec, p2.info, GameManager::IndexSkinP2, cause);
    if (!enemy) {
        FailLoad(cause, task);
        co_return;
    }
    enemyCharacter = enemy;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 3-7. Pools, wiring and placement, idle pose, name boards.
    for (int step = 0; step < kClosingLoadSteps; ++step) {
        if (!ClosingLoadStep(step, LoadKind::Tournament)) co_return;
        co_await engine::NextFrame();
        if (gen != loadGeneration_) co_return;
    }
    loaded_ = PlayerCharacter() && EnemyCharacter();
    if (callback) callback();
}

engine::Routine BattleManager::CRChangePlayer(bool isChangeSkin, std::function<void()> callback) {
    return CRChangeFighter(true, isChangeSkin, std::move(callback));
}

engine::Routine BattleManager::CRChangeEnemy(bool isChangeSkin, std::function<void()> callback) {
    return CRChangeFighter(false, isChangeSkin, std::move(callback));
}

engine::Routine BattleManager::CRChangeFighter(bool isPlayer, bool isChangeSkin, std::function<void()> callback) {
    const std::vector<int>& ids = isPlayer ? GameManager::P1FighterID : GameManager::P2FighterID;
    // A reference to the member itself, so reads after a wait see the current fighter, including a
    // slot emptied by an unload.
    Ref<BaseCharacter>& slot = isPlayer ? playerCharacter : enemyCharacter;
    const int wanted = ids.empty() ? -1 : ids[0];
    // When the wanted fighter already stands there and the skin is not to change, nothing is
    // rebuilt and the callback runs immediately. A skin change has to rebuild, because the id
    // alone would look the same.
    if (!isChangeSkin && slot && slot->CharacterId == wanted) {
        if (callback) callback();
        co_return;
    }
    const std::string taskName = isPlayer ? "CRChangePlayer" : "CRChangeEnemy";
    // Points into taskName, which therefore has to stay a local of the coroutine for as long as
    // task is used.
    const char* task = taskName.c_str();
    const char* who = isPlayer ? "player" : "enemy";
    // Swaps share the counter with the loads, so starting the enemy's while the player's is still
    // running ends the player's without its callback. Callers should wait for one to finish before
    // starting the next.
    const int gen = ++loadGeneration_;
    while (IsDeletingFighters()) co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;
    FighterSource source;
    std::string cause = ResolveFighter(ids, who, source);
    GameData* data = GameData::I();
    const int skin = data && source.rec ? data->GetCharacterSkin(source.id) : 0;
    if (cause.empty()) cause = CheckSkin(*source.rec, skin, who);
    if (!cause.empty()) {
        FailLoad(cause, task);
        co_return;
    }
    if (Ref<BaseCharacter> old = slot) {
        // Off the slot first, so an unload meanwhile does not free it twice.
        slot = nullptr;
        co_await CRDeleteFighter(std::vector<Ref<BaseCharacter>>(1, old));
        if (gen != loadGeneration_) co_return;
    }

    // The deletion cleared the shared skills and clips: both fighters' come back.
    if (isPlayer) source.info->ultiMoveData = nullptr;
    // Passes the new fighter for its own side and null for the other, whose assets are then taken
    // from the fighter standing there.
    ReloadSharedAssets(isPlayer ? &source : nullptr, isPlayer ? nullptr : &source);
    if (!isPlayer) GlobalInfo::SetEnemyHpDmgScale(false, scalingLevelIndex);
    BaseCharacter* fighter =
        BuildFighter(isPlayer ? FighterAssets::kPlayerRig : FighterAssets::kNpcRig, *source.rec, source.info, skin, cause);
    if (!fighter) {
        FailLoad(cause, task);
        co_return;
    }
    slot = fighter;
    // The enemy takes its place right after it is built and the player just before StartFight
    // further down; both are placed before the fight begins.
    if (!isPlayer) PlaceAt(fighter, false);
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    PoolManager::I()->CacheCharacterData(slot.get());
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // The raw pointer from before the waits may be stale, so it is read again from the slot.
    fighter = slot.get();
    if (!fighter) {
        FailLoad("a fighter was destroyed while it was rebuilt", task);
        co_return;
    }
    // The other side may be empty; the new fighter is then started without an opponent being set.
    if (BaseCharacter* other = (isPlayer ? enemyCharacter : playerCharacter).get()) {
        fighter->SetEnemy(other);
        other->SetEnemy(fighter);
    }
    PreLoadCutSceneUltimate(*fighter);
    if (isPlayer) PlaceAt(fighter, true);
    fighter->StartFight();
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    if (BaseCharacter* f = slot.get(); f && f->animInfo) f->PlayAnimation(f->animInfo->idleAnim, false, false);
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;
    if (BaseCharacter* f = slot.get(); f && f->nameHolderControl) f->nameHolderControl->UpdatePosition();
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;
    if (callback) callback();
}

void BattleManager::SetFlagNameEnemy(const SpriteHandle& spriteFlag, const std::string& name) {
    if (BaseCharacter* enemy = EnemyCharacter()) enemy->SetFlagName(spriteFlag, name);
}

void BattleManager::SetVideoVolume() {
    // The sound plays through its audio source, so that source's volume is the track's.
    GameData* data = GameData::I();
    // The track is either at full volume or silent, and it is silent when there is no GameData to
    // ask.
    if (engine::AudioSource* source = audioSourceForVideoPlayer.get())
        source->set_volume(data && data->GetSoundStatus() ? 1.f : 0.f);
}

// Gets a clip ready without starting it; RunVideoPlayer plays it later. PlayVideoPlayerHasPrepare
// is the way to prepare and play in one call.
void BattleManager::PrepareVideoClip(const std::string& clip) {
    engine::VideoPlayer* player = videoplayer.get();
    if (!player) return;
    player->gameObject()->SetActive(true);
    player->url = clip;
    player->Prepare();
    SetVideoVolume();
}

void BattleManager::RunVideoPlayer() {
    if (engine::VideoPlayer* player = videoplayer.get()) player->Play();
}

void BattleManager::PlayVideoPlayerHasPrepare(const std::string& clip) {
    if (clip.empty()) return;
    // Ends the wait for an earlier clip, which would otherwise start playback on its own as soon
    // as the player reports ready.
    if (runVideoClipTask) StopCoroutine(runVideoClipTask);
    SetVideoVolume();
    runVideoClipTask = StartCoroutine(RunVideoClip(clip));
}

// The clip name is taken by value because the caller's string may be gone before the coroutine
// ends.
engine::Routine BattleManager::RunVideoClip(std::string clip) {
    // A separate reference that is tested again around each wait, as the player can be destroyed
    // while the clip is being prepared.
    Ref<engine::VideoPlayer> player = videoplayer;
    if (!player) co_return;
    player->gameObject()->SetActive(true);
    player->url = clip;
    player->Prepare();
    while (player && !player->isPrepared()) co_await engine::NextFrame();
    if (player) player->Play();
    // Marks the task as finished, so later calls do not try to stop it.
    runVideoClipTask = 0;
}

void BattleManager::HideVideoPlayer() {
    // The waiting task is stopped before the player is hidden; otherwise it could still call Play
    // afterwards.
    if (runVideoClipTask) StopCoroutine(runVideoClipTask);
    runVideoClipTask = 0;
    if (engine::VideoPlayer* player = videoplayer.get()) {
        player->gameObject()->SetActive(false);
        player->Stop();
    }
}

namespace {

// The shared values and the player record reach the battle through their hooks.
[[maybe_unused]] const bool kBattleHooksWired = [] {
    // These assignments run while the program's static objects are initialised, before a battle
    // manager needs to exist. The lambdas therefore fetch the instance when they are called, and
    // the constant serves merely to trigger the wiring.
    CombatHooks::CacheBoosterObject = [] {
        PoolManager::I()->CacheBoosterObject(BattleManager::I()->EnemyCharacter());
    };
    CombatHooks::UnloadBattle = [] { return BattleManager::I()->UnloadBattle(); };
    CombatHooks::IsBattleInited = [] { return BattleManager::IsInited(); };
    return true;
}();

}  // namespace
