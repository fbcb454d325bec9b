#include "app/BattleRun.h"

#include "app/BattleAutoPlayer.h"
#include "app/Host.h"
#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "combat/MapInfo.h"
#include "data/ConfigAI.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMap.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Files.h"
#include "engine/scene/Scene.h"
#include "foundation/CanvasManager.h"
#include "foundation/KivPlayerFilter.h"
#include "foundation/SaveGameManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <cstdio>

using KivFramework::UI::CanvasManager;

namespace {

engine::Json SideJson(const BattleRun::Side& s) {
    return {{"id", s.id},     {"hp", s.hp},           {"max_hp", s.max_hp},        {"mp", s.mp},
            {"hits", s.hits}, {"specials", s.specials}, {"ultimates", s.ultimates}};
}

GameMode ModeOf(const std::string& name) {
    if (name == "tournament") return GameMode::TOURNAMENT;
    if (name == "survival") return GameMode::SURVIVAL;
    if (name == "training") return GameMode::TRAINING;
    if (name == "event") return GameMode::EVENT;
    return GameMode::VERSUS;
}

// A fighter of the table that the level leaves open: an ordinary one, or a boss for a boss level.
int DrawFighter(const ConfigFighter& table, bool boss) {
    std::vector<int> ids;
    for (const ConfigFighterRecord& r : table.records)
        if (r.isBoss == boss) ids.push_back(r.id);
    return ids.empty() ? -1 : ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

}  // namespace

engine::Json BattleRun::Report::ToJson() const {
    engine::Json j = {{"p1", SideJson(p1)},
                      {"p2", SideJson(p2)},
                      {"winner", winner ? engine::Json(*winner) : engine::Json(nullptr)},
                      {"ko", ko},
                      {"match_time", match_time},
                      {"frames", frames},
                      {"end_screen", end_screen ? engine::Json(*end_screen) : engine::Json(nullptr)},
                      {"errors", errors}};
    return j;
}

int Host::Battle(const BattleOptions& options, std::ostream& out) {
    HostOptions h;
    h.matches = 0;
    h.seed = options.seed;
    h.dataDir = options.dataDir;
    h.resourcesDir = options.resourcesDir;
    h.realtime = options.realtime;
    h.logLevel = options.logLevel;
    Host host(h, out);
    BattleRun run(host, options, out);
    return run.Run();
}

bool BattleRun::HandOver(std::string& cause) {
    GameData* data = GameData::I();
    const ConfigFighter* fighters = ConfigDataManager::configFighter;
    const ConfigEnemy* story = ConfigDataManager::configEnemy;
    if (!data || !fighters || !story || story->records.empty()) {
        cause = "the fighter and story tables did not load";
        return false;
    }
    const int progress = data->GetStoryModeProgress();
    const int levelIndex = opt_.level ? *opt_.level - 1 : progress;
    const ConfigEnemyRecord* level = story->GetRecord(levelIndex);
    if (!level) {
        cause = "unknown story level " + std::to_string(levelIndex + 1) + " (the story has " +
                std::to_string(story->records.size()) + " levels)";
        return false;
    }
    const bool boss = level->TypeLevel == EnemyLevelType::Boss;
    int enemy = boss && level->EnemyBoss > 0 ? level->EnemyBoss : level->EnemyId;
    if (enemy <= 0) enemy = DrawFighter(*fighters, boss);
    GameManager::enemyInfor = *level;
    GameManager::P2FighterID = {opt_.p2.value_or(enemy)};
    GameManager::IndexSkinP2 =
        opt_.skin2.value_or(level->NameSkin.empty() ? 0 : GlobalInfo::GetIndexSkin(enemy, level->NameSkin));
    if (opt_.p2 && !opt_.skin2) GameManager::IndexSkinP2 = 0;
    if (GameManager::P1FighterID.empty()) GameManager::P1FighterID = {1};
    if (opt_.p1) GameManager::P1FighterID = {*opt_.p1};
    const int p1 = GameManager::P1FighterID[0];
    GameManager::IndexSkinMerge = opt_.skin1.value_or(data->GetCharacterSkin(p1));
    BattleManager* battle = BattleManager::I();
    if (const ConfigAI* ai = ConfigDataManager::configAI; opt_.ai && !(ai && ai->GetRecord(*opt_.ai))) {
        cause = "--ai " + std::to_string(*opt_.ai) + ": no such AI profile in DataTable/ConfigAI";
        refused_ = true;
        return false;
    }
    battle->indexConfigAI = opt_.ai.value_or(level->indexConfigAI);
    const ConfigFighterRecord* enemyRec = fighters->GetRecord(GameManager::P2FighterID[0]);
    battle->isLevelHasBoss = opt_.p2 ? enemyRec && enemyRec->isBoss : boss;
    data->SetCurrentGameMode(ModeOf(opt_.mode));
    battle->scalingLevelIndex = levelIndex;
    Say("battle: " + std::to_string(p1) + " (skin " + std::to_string(GameManager::IndexSkinMerge) + ") against " +
        std::to_string(GameManager::P2FighterID[0]) + " (skin " + std::to_string(GameManager::IndexSkinP2) +
        "), story level " + std::to_string(levelIndex + 1) + (battle->isLevelHasBoss ? ", boss" : "") +
        ", AI profile " + std::to_string(battle->indexConfigAI) + ", mode " + opt_.mode);
    return true;
}

bool BattleRun::LoadMap(std::string& cause) {
    GameManager* gm = GameManager::Live();
    const ConfigMap* maps = ConfigDataManager::configMap;
    if (!gm || !maps) {
        cause = "the map table did not load";
        return false;
    }
    if (opt_.map) {
        if (!maps->GetRecord(*opt_.map)) {
            cause = "unknown map " + std::to_string(*opt_.map);
            return false;
        }
        gm->GetConfigMapItem(*opt_.map);
    } else {
        gm->GetRandomConfigMapIem();
    }
    gm->LoadScene();
    const std::string name = gm->GetCurrentConfigMapItem().nameMap;
    host_.RunUntil(
        [&name] {
            const engine::Scene* s = engine::SceneManager::GetSceneByName(name);
            return s && s->isLoaded();
        },
        2.f);
    engine::Scene* scene = engine::SceneManager::GetSceneByName(name);
    if (!scene || !scene->isLoaded()) {
        cause = "the map scene \"" + name + "\" could not be loaded";
        return false;
    }
    // A map scene without its stage gets the plain one.
    if (!engine::FindObjectOfType<MapInfo>()) {
        engine::GameObject* roots = scene->CreateRoot("MapInfo");
        roots->AddComponent<MapInfo>();
    }
    Say("map: " + name);
    return true;
}

bool BattleRun::LoadBattle(std::string& cause) {
    BattleManager* battle = BattleManager::I();
    battle->EnsureInputRig();
    const uint64_t task = battle->StartCoroutine(battle->LoadBattle(true, true));
    host_.RunUntil([task] { return !engine::RoutineScheduler::IsRunning(task); }, 5.f);
    if (!battle->IsLoaded()) {
        cause = battle->loadError.empty() ? "the battle did not finish loading" : battle->loadError;
        return false;
    }
    host_.Frame();
    const int enemyId = GameManager::P2FighterID[0];
    std::string intro = "CutSceneIntroNormal";
    if (const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss)
        if (const CustomBossInfor* b = bosses->GetRecord(enemyId); b && !b->animationCutSceneIntro.empty())
            intro = b->animationCutSceneIntro;
    battle->InitCutSceneIntro(intro);
    host_.Frame();
    if (MapInfo* map = battle->FindMap()) map->BackToNormalFogColorMap();
    if (BaseCharacter* p = battle->PlayerCharacter()) p->UpdateHPStat();
    if (!CanvasManager::Push(BattleMenu::kIdentifier)) {
        cause = std::string("the battle menu \"") + BattleMenu::kIdentifier + "\" could not be opened";
        return false;
    }
    BattleCamera::I()->SetGreyScaleScreen();
    return true;
}

void BattleRun::Observe(BaseCharacter* fighter, Side& side, int& lastHp, int& lastState, BaseCharacter* opponent,
                        Side& opponentSide) {
    if (!fighter) return;
    const int state = static_cast<int>(fighter->stateID());
    if (state != lastState) {
        if (fighter->stateID() == StateID::NormalSkillStateID) ++side.specials;
        if (fighter->stateID() == StateID::UltimateSkillStateID) ++side.ultimates;
        lastState = state;
    }
    // A drop of HP while the opponent fights is a hit it landed; penalties land only on the player
    // when the fight is not live.
    if (fighter->HP() < lastHp && opponent && BattleManager::I()->inBattle) ++opponentSide.hits;
    lastHp = fighter->HP();
}

void BattleRun::Fill(Side& side, const BaseCharacter* f) const {
    if (!f) return;
    side.id = f->CharacterId;
    side.hp = f->HP() > 0 ? f->HP() : 0;
    side.max_hp = f->maxHP();
    side.mp = f->MP();
}

std::string BattleRun::Play() {
    std::string frozen;
    BattleManager* battle = BattleManager::I();
    BattleAutoPlayer player(opt_.seed);
    int hp1 = battle->PlayerCharacter() ? battle->PlayerCharacter()->HP() : 0;
    int hp2 = battle->EnemyCharacter() ? battle->EnemyCharacter()->HP() : 0;
    int st1 = -1, st2 = -1;
    const float start = engine::Time::time();
    while (engine::Time::time() - start < opt_.maxSeconds) {
        BaseCharacter* me = battle->PlayerCharacter();
        BaseCharacter* enemy = battle->EnemyCharacter();
        Fill(report_.p1, me);
        Fill(report_.p2, enemy);
        if (me && enemy) {
            // Penalties and the tutorial's refill are not hits.
            Observe(me, report_.p1, hp1, st1, enemy, report_.p2);
            Observe(enemy, report_.p2, hp2, st2, me, report_.p1);
            if (me->HP() > hp1) hp1 = me->HP();
            if (enemy->HP() > hp2) hp2 = enemy->HP();
        }
        if (!BattleMenu::LastEndScreen.empty() && BattleMenu::LastEndScreen != "Popup/RankingPopup") break;
        player.Frame(*battle, 1.f / 60.f);
        host_.Frame();
        ++report_.frames;
        if (host_.GameTimeFrozen()) {
            frozen = "battle: " + Host::FrozenCause() + ", match time " + Number(BattleMenu::MatchTime) + " s";
            break;
        }
    }
    report_.match_time = BattleMenu::MatchTime;
    if (!BattleMenu::LastEndScreen.empty()) {
        report_.end_screen = BattleMenu::LastEndScreen;
        report_.winner = BattleMenu::LastPlayerWin ? "p1" : "p2";
        // A loss by a penalty leaves the player's HP above 0.
        report_.ko = (BattleMenu::LastPlayerWin ? report_.p2.hp : report_.p1.hp) <= 0;
    }
    Say("battle: " + std::to_string(report_.frames) + " frames, match time " + Number(report_.match_time) + " s; " +
        (report_.winner ? "winner " + *report_.winner + (report_.ko ? " by knock-out" : " (the player lost by a penalty)")
                        : "undecided after " + Number(opt_.maxSeconds) + " s of game time"));
    for (const auto* s : {&report_.p1, &report_.p2})
        Say(std::string("  ") + (s == &report_.p1 ? "p1" : "p2") + ": fighter " + std::to_string(s->id) + ", HP " +
            std::to_string(s->hp) + "/" + std::to_string(s->max_hp) + ", energy " + Number(s->mp) + ", " +
            std::to_string(s->hits) + " hits, " + std::to_string(s->specials) + " specials, " +
            std::to_string(s->ultimates) + " ultimates");
    if (report_.end_screen)
        Say("end screen: " + *report_.end_screen +
            (BattleMenu::LastEndScreenOpened ? "" : " (not built yet: reported missing)"));
    Say("automatic player: " + std::to_string(player.attackPresses) + " attack, " + std::to_string(player.kiPresses) +
        " special, " + std::to_string(player.ultimatePresses) + " ultimate presses, " +
        std::to_string(player.blockHolds) + " blocks");
    if (!frozen.empty()) Say(frozen);
    return frozen;
}

int BattleRun::Finish(int code) {
    if (!opt_.reportFile.empty()) {
        if (!engine::Files::WriteAllBytesAtomic(opt_.reportFile, engine::DumpJson(report_.ToJson()) + "\n")) {
            Say("report: could not write " + opt_.reportFile);
            if (code == 0) code = 2;
        } else {
            Say("report: " + opt_.reportFile);
        }
    }
    CanvasManager::NotBuiltYet.clear();
    engine::Engine::Reset();
    Say(code == 0 ? "done" : "failed");
    return code;
}

int BattleRun::Run() {
    report_ = {};
    engine::LogCapture capture;
    if (const std::string problem = host_.Configure(); !problem.empty()) {
        Say("start-up: " + problem);
        report_.errors.push_back("start-up: " + problem);
        return Finish(1);
    }
    Say("fuseclash battle: seed " + std::to_string(opt_.seed) + ", data folder " + opt_.dataDir);
    BattleMenu::LastEndScreen.clear();
    host_.StartGame();
    const GameManager* gm = GameManager::Live();
    if (KivFramework::KivPlayerFilter::LastDecision() == KivFramework::KivPlayerFilter::Decision::Restricted) {
        report_.errors.push_back("start-up filter: this player is restricted; no battle");
        Say("start-up filter: this player is restricted; no battle");
        return Finish(1);
    }
    if (!gm || !gm->IsBootFinished()) {
        report_.errors = capture.Errors();
        report_.errors.push_back("boot: the hub was not reached");
        Say("boot: the hub was not reached");
        return Finish(1);
    }
    std::string cause;
    if (!HandOver(cause) || !LoadMap(cause) || !LoadBattle(cause)) {
        Say("battle: could not be built: " + cause);
        report_.errors = capture.Errors();
        report_.errors.push_back("battle: " + cause);
        return Finish(refused_ ? kRefusedValue : 1);
    }
    const std::string frozen = Play();
    KivFramework::SaveGameManager::I()->SaveGroups(true, true, true);
    report_.errors = capture.Errors();
    if (!frozen.empty()) {
        report_.errors.push_back(frozen);
        return Finish(1);
    }
    return Finish(0);
}
