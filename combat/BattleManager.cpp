#include "combat/BattleManager.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleMenu.h"
#include "combat/CharacterUltimateSkillState.h"
#include "combat/CutSceneIntroController.h"
#include "combat/FighterAssets.h"
#include "combat/MapInfo.h"
#include "combat/NpcControl.h"
#include "combat/PoolManager.h"
#include "combat/BaseSkill.h"
#include "combat/SkillTemplateLoader.h"
#include "data/ConfigAI.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <cmath>

using engine::GameObject;
using engine::Ref;

namespace {

const ConfigFighterRecord* FighterRecord(const std::vector<int>& ids, int& idOut) {
    idOut = ids.empty() ? -1 : ids[0];
    const ConfigFighter* table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(idOut) : nullptr;
}

std::string AssetName(const ConfigFighterRecord& r) {
    const std::vector<std::string> parts = r.GetLevelData();
    return parts.empty() ? std::string() : parts.front();
}

CharacterInfo* LoadInfo(const ConfigFighterRecord& r) {
    const std::string name = AssetName(r);
    return name.empty() ? nullptr : DataAssets::Load<CharacterInfo>("CharacterInfo/" + name);
}

void AppendClips(const CharacterInfo& info, std::vector<std::string>& names) {
    auto add = [&names](const std::string& n) {
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    };
    if (!info.comboAtkAnims.empty())
        for (const AnimationHitData& step : info.comboAtkAnims[0].animationHitDatas) add(step.animeName);
    for (const std::string& n : info.cacheAnims) add(n);
}

}  // namespace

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
    if (CutSceneIntroController* intro = cutSceneIntroController.get()) intro->gameObject()->SetActive(false);
}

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
}

GameObject* BattleManager::EnsureInputRig() {
    if (GameObject* rig = GameInputController.get()) return rig;
    GameObject* rig = GameObject::Create("GameInputController");
    rig->transform()->SetParent(gameObject()->transform(), false);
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
    rig->SetActive(false);
    GameInputController = rig;
    if (GlobalInfo* info = GlobalInfo::I()) {
        info->touchButtonRigs.assign(inputButtonRigs.begin(), inputButtonRigs.begin() + 2);
        info->joystick = inputStick;
        info->touchDynamicJoyRigs = inputStick;
    }
    return rig;
}

MapInfo* BattleManager::FindMap() {
    if (!currentMap) currentMap = engine::FindObjectOfType<MapInfo>();
    return currentMap.get();
}

void BattleManager::ComputeBounds(const MapInfo& map, float o, float w, float h, engine::Bounds2D& cameraBound,
                                  engine::Bounds2D& mapBound) {
    const float l = map.left, r = map.right, s = map.sky, g = map.ground;
    const engine::Vector2 centre{(l + r) * 0.5f, (g + s) * 0.5f};
    const float aspect = h > 0.f ? w / h : 1.f;
    cameraBound = {centre, engine::Vector2(std::fabs(l) + r + o * 2.f * aspect, o + s + std::fabs(g)) * 0.5f};
    mapBound = {centre, engine::Vector2(std::fabs(l) + r, std::fabs(g) + s) * 0.5f};
}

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
    if (map)
        ComputeBounds(*map, camera->CameraOrthoDefaultSize, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height()), CameraMapBound, MapBound);
}

engine::Routine BattleManager::LoadMapInfor() {
    PrepareMap();
    co_await engine::NextFrame();
}

BaseCharacter* BattleManager::BuildFighter(const char* rigPath, const ConfigFighterRecord& record,
                                           CharacterInfo* info, int skin, std::string& cause) {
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
        engine::DestroyImmediate(go);
        cause = "fighter " + std::to_string(record.id) + " (\"" + asset + "\") could not be built";
        return nullptr;
    }
    return fighter;
}

void BattleManager::FailLoad(const std::string& cause) {
    loadError = cause;
    loaded_ = false;
    engine::Debug::LogError("BattleManager.LoadBattle: " + cause + "; back to the hub");
    for (Ref<BaseCharacter>* f : {&playerCharacter, &enemyCharacter}) {
        if (BaseCharacter* c = f->get()) {
            if (PoolManager::IsInstanceValid()) PoolManager::I()->FreeCharacterData(c);
            engine::DestroyImmediate(c->gameObject());
        }
        *f = nullptr;
    }
    characterOverrideAnimation.clear();
    characterOverrideAnimationNames.clear();
    isInBattle = false;
    GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
}

engine::Routine BattleManager::LoadBattle(bool forMerge, bool hasLoadMap) {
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
    if (!FindMap()) {
        FailLoad("no stage (MapInfo) is loaded");
        co_return;
    }

    // 1. The player's record and animation asset.
    int playerId = -1;
    const ConfigFighterRecord* playerRec = FighterRecord(GameManager::P1FighterID, playerId);
    if (!playerRec) {
        FailLoad("unknown player fighter id " + std::to_string(playerId));
        co_return;
    }
    CharacterInfo* playerInfo = LoadInfo(*playerRec);
    if (!playerInfo) {
        FailLoad("fighter " + std::to_string(playerId) + " has no asset \"CharacterInfo/" + AssetName(*playerRec) +
                 "\"");
        co_return;
    }
    playerInfo->ultiMoveData = nullptr;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 2. The enemy's, and the hand-over values the tables must hold.
    int enemyId = -1;
    const ConfigFighterRecord* enemyRec = FighterRecord(GameManager::P2FighterID, enemyId);
    if (!enemyRec) {
        FailLoad("unknown enemy fighter id " + std::to_string(enemyId));
        co_return;
    }
    CharacterInfo* enemyInfo = LoadInfo(*enemyRec);
    if (!enemyInfo) {
        FailLoad("fighter " + std::to_string(enemyId) + " has no asset \"CharacterInfo/" + AssetName(*enemyRec) +
                 "\"");
        co_return;
    }
    GameData* data = GameData::I();
    const int playerSkin =
        forMerge ? GameManager::IndexSkinMerge : (data ? data->GetCharacterSkin(playerId) : 0);
    for (auto [rec, skin, who] : {std::tuple{playerRec, playerSkin, "player"},
                                  std::tuple{enemyRec, GameManager::IndexSkinP2, "enemy"}}) {
        if (skin < 0 || skin >= static_cast<int>(rec->skinItems.size())) {
            FailLoad(std::string("unknown ") + who + " skin " + std::to_string(skin) + " of fighter " +
                     std::to_string(rec->id));
            co_return;
        }
    }
    const ConfigAI* ai = ConfigDataManager::configAI;
    if (!ai || !ai->GetRecord(indexConfigAI)) {
        FailLoad("unknown AI profile " + std::to_string(indexConfigAI));
        co_return;
    }
    BattleCamera::I()->scaleOrtho = enemyRec->isBoss ? 3.f : 1.f;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 3. The clips of both fighters, without repeats.
    {
        std::vector<std::string> names;
        AppendClips(*playerInfo, names);
        AppendClips(*enemyInfo, names);
        characterOverrideAnimation.clear();
        for (const std::string& n : names)
            characterOverrideAnimation.emplace_back(engine::Resources::Load<engine::AnimationClip>("Animations/" + n));
        characterOverrideAnimationNames = names;
    }
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 4. Skills: each fighter's projectiles and ultimate (a move whose template does not fit stays
    // off, logged); against a boss the player's first matching boss entry gives the ultimate. The
    // enemy's are loaded only when its ultimate is not loaded yet (a mirror match shares them).
    if (!playerInfo->ultiMoveData) SkillTemplateLoader::LoadFighterSkills(*playerInfo, AssetName(*playerRec));
    if (enemyRec->isBoss)
        for (const UltimateMoveWithBossData& e : playerInfo->ultimateMoveWithBossDatas)
            if (!e.ultimateMoveWithBossDataPath.empty() && (e.idCharacterBoss < 0 || e.idCharacterBoss == enemyId)) {
                BaseSkill* ulti = engine::Resources::Load<BaseSkill>(std::string(SkillTemplateLoader::kUltiRoot) +
                                                                     e.ultimateMoveWithBossDataPath);
                playerInfo->ultiMoveData = ulti ? ulti->gameObject() : nullptr;
                break;
            }
    if (!enemyInfo->ultiMoveData) SkillTemplateLoader::LoadFighterSkills(*enemyInfo, AssetName(*enemyRec));
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 5. The player's fighter.
    std::string cause;
    BaseCharacter* player = BuildFighter(FighterAssets::kPlayerRig, *playerRec, playerInfo, playerSkin, cause);
    if (!player) {
        FailLoad(cause);
        co_return;
    }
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

    // 7, 8. Pools.
    PoolManager::I()->CacheCharacterData(PlayerCharacter());
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;
    PoolManager::I()->CacheCharacterData(EnemyCharacter());
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 9. Wiring and placement.
    player = PlayerCharacter();
    enemy = EnemyCharacter();
    if (!player || !enemy) {
        FailLoad("a fighter was destroyed while the battle loaded");
        co_return;
    }
    player->SetEnemy(enemy);
    enemy->SetEnemy(player);
    for (BaseCharacter* f : {player, enemy})
        if (auto* ulti = dynamic_cast<CharacterUltimateSkillState*>(f->ultimateSkillState.get()); ulti && ulti->IsCutScene())
            ulti->PreLoadSkill();
    MapInfo* map = FindMap();
    engine::Vector3 p1 = map && map->p1SpawnPoint ? map->p1SpawnPoint->position() : engine::Vector3(-3.f, 0.f, 0.f);
    engine::Vector3 p2 = map && map->p2SpawnPoint ? map->p2SpawnPoint->position() : engine::Vector3(3.f, 0.f, 0.f);
    if (GlobalInfo::IsInTutorialBattle) {
        p1 = {-1.f, p1.y, 0.f};
        p2 = {1.f, p2.y, 0.f};
    }
    player->transform()->set_position(p1);
    enemy->transform()->set_position(p2);
    player->StartFight();
    enemy->StartFight();
    positionYGround = p1.y;
    positionXPlayerSpawn = p1.x;
    positionXEnemySpawn = p2.x;
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 10. Idle pose.
    for (BaseCharacter* f : {PlayerCharacter(), EnemyCharacter()})
        if (f && f->animInfo) f->PlayAnimation(f->animInfo->idleAnim, false, false);
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 11. Name boards.
    for (BaseCharacter* f : {PlayerCharacter(), EnemyCharacter()})
        if (f && GameManager::IsChina()) f->ShowName(false);
    co_await engine::NextFrame();
    if (gen != loadGeneration_) co_return;

    // 12. The camera.
    BattleCamera::I()->Init(FindMap());
    loaded_ = PlayerCharacter() && EnemyCharacter();
}

bool BattleManager::IsDeletingFighters() const {
    return deleteTask_ != 0 && engine::RoutineScheduler::IsRunning(deleteTask_);
}

engine::Routine BattleManager::UnloadBattle() {
    ++loadGeneration_;
    ++unloadBattleCalls;
    isInBattle = false;
    loaded_ = false;
    inBattle = false;
    if (MapInfo* map = currentMap.get()) map->RestoreToMapColor();
    for (BaseCharacter* f : {PlayerCharacter(), EnemyCharacter()})
        if (f && f->nullState) f->ChangeState(f->nullState.get());
    if (GameObject* m = enemyObject.get()) engine::Destroy(m);
    if (GameObject* m = playerObject.get()) engine::Destroy(m);
    if (GameObject* rig = GameInputController.get()) rig->SetActive(false);
    deleteTask_ = StartCoroutine(CRDeleteFighter({playerCharacter, enemyCharacter}));
    playerCharacter = nullptr;
    enemyCharacter = nullptr;
    if (BattleCamera::IsInstanceValid()) BattleCamera::I()->Unload();
    co_await engine::NextFrame();
}

engine::Routine BattleManager::CRDeleteFighter(std::vector<Ref<BaseCharacter>> characters) {
    std::vector<Ref<CharacterInfo>> infos;
    for (Ref<BaseCharacter>& ref : characters) {
        BaseCharacter* f = ref.get();
        if (!f) continue;
        infos.push_back(f->animInfo);
        f->gameObject()->SetActive(false);
        PoolManager::I()->FreeCharacterData(f);
        co_await engine::NextFrame();
        if (BaseCharacter* still = ref.get()) engine::Destroy(still->gameObject());
    }
    for (Ref<CharacterInfo>& ref : infos) {
        CharacterInfo* info = ref.get();
        if (!info) continue;
        info->ultiMoveData = nullptr;
        for (ProjectileData& p : info->normalMoveData.projectiles) p.tempTemplate = nullptr;
    }
    co_await engine::NextFrame();
    for (auto& clip : characterOverrideAnimation) clip = nullptr;
    characterOverrideAnimation.clear();
    characterOverrideAnimationNames.clear();
    co_await engine::NextFrame();
}

void BattleManager::ActionAfterCutSceneUltimate(bool isPlayerRunUltimate) {
    StartCoroutine(SetStateAllCharacterAfterUltimate(isPlayerRunUltimate));
}

engine::Routine BattleManager::SetStateAllCharacterAfterUltimate(bool isPlayerRunUltimate) {
    Ref<BaseCharacter> user = isPlayerRunUltimate ? playerCharacter : enemyCharacter;
    Ref<BaseCharacter> victim = isPlayerRunUltimate ? enemyCharacter : playerCharacter;
    if (BaseCharacter* u = user.get()) u->ChangeState(u->idleState.get());
    BaseCharacter* v = victim.get();
    if (!v) co_return;
    if (!v->isDead()) {
        co_await engine::WaitForSeconds(0.5f);
        if (BaseCharacter* w = victim.get(); w && w->animInfo) w->PlayAnimation(w->animInfo->wakeAnim, false, false);
        co_await engine::WaitForSeconds(0.5f);
        if (BaseCharacter* w = victim.get()) w->ChangeState(w->idleState.get());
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
    intro->gameObject()->SetActive(true);
    intro->RunCutSceneIntro(std::move(actionWhenFinish));
}

void BattleManager::SetOnOffLightMainMenu(bool on) {
    if (GameObject* light = lightMainMenu.get()) light->SetActive(on);
}

bool BattleManager::IsObjectInMap(engine::Vector3 pos) const {
    const engine::Vector2 lo = CameraMapBound.min(), hi = CameraMapBound.max();
    return lo.x <= pos.x && pos.x <= hi.x && lo.y <= pos.y && pos.y <= hi.y;
}
