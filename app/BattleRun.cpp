/*
 * Runs a single battle from command-line options to an exit code. Run boots the host, then
 * HandOver writes the match choices into the game's shared state, LoadMap and LoadBattle build the
 * fight from them, and Play steps it frame by frame. Each step needs the one before it, and a
 * failing one passes back a cause that ends the run. Report_ gathers the results along the way,
 * while Observe turns differences between frames into hit counts and event lines. Finish writes
 * the files, releases the host and settles the exit code.
 */
#include "app/BattleRun.h"

#include "app/BattleAutoPlayer.h"
#include "app/ChoiceList.h"
#include "app/Host.h"
#include "app/Wording.h"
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

#include <algorithm>
#include <cstdio>

using KivFramework::UI::CanvasManager;

namespace {

engine::Json SideJson(const BattleRun::Side& s) {
    return {{"id", s.id},     {"hp", s.hp},           {"max_hp", s.max_hp},        {"mp", s.mp},
            {"hits", s.hits}, {"specials", s.specials}, {"ultimates", s.ultimates}};
}

engine::Json FighterJson(const BattleRun::Fighter& f) {
    return {{"id", f.id}, {"name", f.name}, {"skin", f.skin}};
}

engine::Json InputsJson(const BattleRun::Inputs& in) {
    return {{"seed", in.seed}, {"level", in.level},       {"mode", in.mode},
            {"map", in.map},   {"map_name", in.map_name}, {"ai", in.ai},
            {"boss", in.boss}, {"p1", FighterJson(in.p1)}, {"p2", FighterJson(in.p2)}};
}

// A name that matches none of the four, including a misspelt one, gives versus.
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
    // An empty list gives -1 here, so no index is drawn from an empty range.
    return ids.empty() ? -1 : ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// A missing table or record gives an empty name, so callers can use the result without a check.
std::string FighterName(int id) {
    const ConfigFighter* t = ConfigDataManager::configFighter;
    const ConfigFighterRecord* r = t ? t->GetRecord(id) : nullptr;
    return r ? r->name : std::string();
}

// Game seconds between two progress lines of --realtime.
constexpr float kProgressEvery = 5.f;

}  // namespace

engine::Json BattleRun::Report::ToJson() const {
    // Winner and end screen are written as null when unset, so a reader of the JSON finds the same
    // keys after every run.
    engine::Json j = {{"inputs", InputsJson(inputs)},
                      {"tutorial", tutorial},
                      {"p1", SideJson(p1)},
                      {"p2", SideJson(p2)},
                      {"winner", winner ? engine::Json(*winner) : engine::Json(nullptr)},
                      {"ko", ko},
                      {"end", end},
                      {"match_time", match_time},
                      {"game_time", game_time},
                      {"frames", frames},
                      {"end_screen", end_screen ? engine::Json(*end_screen) : engine::Json(nullptr)},
                      {"errors", errors}};
    return j;
}

BattleRun::BattleRun(Host& host, const BattleOptions& options, std::ostream& out)
    : host_(host), opt_(options), out_(out) {}

// The host gets only the options it shares with this command; BattleRun reads the rest from the
// options itself. The host is declared first because the run keeps a reference to it and must be
// destroyed before it.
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
    // The option counts from 1 and the table from 0: level 3 reads index 2 and is reported as 3
    // again. The saved progress is already an index and is used as it stands.
    const int levelIndex = opt_.level ? *opt_.level - 1 : progress;
    report_.inputs.level = levelIndex + 1;
    const ConfigEnemyRecord* level = story->GetRecord(levelIndex);
    if (!level) {
        cause = "unknown story level " + std::to_string(levelIndex + 1) + " (the story has " +
                std::to_string(story->records.size()) + " levels)";
        return false;
    }
    // Fighters given by name; an unknown name is refused like an unknown id.
    for (auto [name, id] : {std::pair{&opt_.p1Name, &opt_.p1}, std::pair{&opt_.p2Name, &opt_.p2}}) {
        // The pairs hold pointers into opt_, so the id found for a name replaces any id given as a
        // number, and the code below needs to look at the ids alone.
        if (name->empty()) continue;
        *id = ChoiceList::FighterId(*fighters, *name);
        if (!*id) {
            cause = "unknown fighter name \"" + *name + "\" (\"fuseclash list fighters\" prints them)";
            return false;
        }
    }
    const bool boss = level->TypeLevel == EnemyLevelType::Boss;
    // A boss level prefers its boss entry and falls back to the ordinary enemy id. If the result
    // is still 0 or less, the level leaves the enemy open and one is drawn.
    int enemy = boss && level->EnemyBoss > 0 ? level->EnemyBoss : level->EnemyId;
    if (enemy <= 0) enemy = DrawFighter(*fighters, boss);
    GameManager::enemyInfor = *level;
    GameManager::P2FighterID = {opt_.p2.value_or(enemy)};
    GameManager::IndexSkinP2 =
        opt_.skin2.value_or(level->NameSkin.empty() ? 0 : GlobalInfo::GetIndexSkin(enemy, level->NameSkin));
    // The level's skin belongs to the level's own enemy, so a fighter chosen in its place starts
    // with skin 0 unless a skin was given too.
    if (opt_.p2 && !opt_.skin2) GameManager::IndexSkinP2 = 0;
    // Fighter 1 stands in only when no fighter is set yet; an explicit choice on the next line
    // overrides both. The id is read back after these two lines because the skin lookup depends on
    // the final fighter.
    if (GameManager::P1FighterID.empty()) GameManager::P1FighterID = {1};
    if (opt_.p1) GameManager::P1FighterID = {*opt_.p1};
    const int p1 = GameManager::P1FighterID[0];
    GameManager::IndexSkinMerge = opt_.skin1.value_or(data->GetCharacterSkin(p1));
    BattleManager* battle = BattleManager::I();
    // An AI profile that the table lacks, or a table that is absent, sets refused_, which makes
    // Run return kRefusedValue instead of the general failure code 1.
    if (const ConfigAI* ai = ConfigDataManager::configAI; opt_.ai && !(ai && ai->GetRecord(*opt_.ai))) {
        cause = "--ai " + std::to_string(*opt_.ai) + ": no such AI profile in DataTable/ConfigAI";
        refused_ = true;
        return false;
    }
    battle->indexConfigAI = opt_.ai.value_or(level->indexConfigAI);
    const ConfigFighterRecord* enemyRec = fighters->GetRecord(GameManager::P2FighterID[0]);
    // With a chosen enemy its own record decides whether this is a boss fight; otherwise the
    // level's type does. An enemy without a record counts as no boss.
    battle->isLevelHasBoss = opt_.p2 ? enemyRec && enemyRec->isBoss : boss;
    data->SetCurrentGameMode(ModeOf(opt_.mode));
    battle->scalingLevelIndex = levelIndex;
    // The loader reports a failure through us: there is no hub to go back to.
    battle->backToHubOnLoadFailure = false;
    // The report takes the values after all defaults and overrides are settled, so it shows what
    // the battle really uses even where no option was given.
    Inputs& in = report_.inputs;
    in.ai = battle->indexConfigAI;
    in.boss = battle->isLevelHasBoss;
    in.p1 = {p1, FighterName(p1), GameManager::IndexSkinMerge};
    in.p2 = {GameManager::P2FighterID[0], FighterName(GameManager::P2FighterID[0]), GameManager::IndexSkinP2};
    // A fresh player's first battle is the tutorial: the automatic player follows it, and the
    // fight differs from a later one with the same seed.
    report_.tutorial = GlobalInfo::IsInTutorialBattle;
    if (report_.tutorial) Say("battle: the tutorial (the first battle of a new player)");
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
    // A map name is turned into an id first and replaces an id given as a number, so the check and
    // selection below have one path.
    if (!opt_.mapName.empty()) {
        opt_.map = ChoiceList::MapId(*maps, opt_.mapName);
        if (!opt_.map) {
            cause = "unknown map name \"" + opt_.mapName + "\" (\"fuseclash list maps\" prints them)";
            return false;
        }
    }
    if (opt_.map) {
        // The id is checked before it is selected, so an unknown one ends with a message and never
        // reaches the game manager.
        if (!maps->GetRecord(*opt_.map)) {
            cause = "unknown map " + std::to_string(*opt_.map);
            return false;
        }
        gm->GetConfigMapItem(*opt_.map);
    } else {
        gm->GetRandomConfigMapIem();
    }
    // The map must be selected before this call, in either branch above, because the name awaited
    // below is that of the current map item.
    gm->LoadScene();
    const std::string name = gm->GetCurrentConfigMapItem().nameMap;
    report_.inputs.map = gm->GetCurrentConfigMapItem().id;
    report_.inputs.map_name = name;
    host_.RunUntil(
        [&name] {
            const engine::Scene* s = engine::SceneManager::GetSceneByName(name);
            return s && s->isLoaded();
        },
        2.f);
    // The scene is looked up again after the wait, so a wait that ran out and a scene that never
    // appeared end in the same error.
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
    // The input rig is asked for before the load starts; the automatic player later finds its
    // stick and buttons on the battle manager.
    battle->EnsureInputRig();
    const uint64_t task = battle->StartCoroutine(battle->LoadBattle(true, true));
    host_.RunUntil([task] { return !engine::RoutineScheduler::IsRunning(task); }, 5.f);
    // The end of the wait alone does not prove success: the routine may have stopped early or
    // still be running. The load's own error text is preferred, and the general one is used when
    // it is empty.
    if (!battle->IsLoaded()) {
        cause = battle->loadError.empty() ? "the battle did not finish loading" : battle->loadError;
        return false;
    }
    host_.Frame();
    const int enemyId = GameManager::P2FighterID[0];
    // The normal intro is the default. A custom boss replaces it only when its record names an
    // animation; an empty name keeps the default.
    std::string intro = "CutSceneIntroNormal";
    if (const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss)
        if (const CustomBossInfor* b = bosses->GetRecord(enemyId); b && !b->animationCutSceneIntro.empty())
            intro = b->animationCutSceneIntro;
    battle->InitCutSceneIntro(intro);
    host_.Frame();
    if (MapInfo* map = battle->FindMap()) map->BackToNormalFogColorMap();
    if (BaseCharacter* p = battle->PlayerCharacter()) p->UpdateHPStat();
    // The menu is opened last, once the fighters are loaded and the intro is set up. Without it
    // the run fails here, since Play reads the match clock and the end screen from it.
    if (!CanvasManager::Push(BattleMenu::kIdentifier)) {
        cause = std::string("the battle menu \"") + BattleMenu::kIdentifier + "\" could not be opened";
        return false;
    }
    BattleCamera::I()->SetGreyScaleScreen();
    return true;
}

// Adds one JSON line to the list in memory; WriteFiles saves it at the end. The line carries the
// HP and energy of both fighters as they are now, after the change being reported. HP below 0 is
// shown as 0, and a missing fighter as null.
void BattleRun::Event(const char* side, const char* kind, int damage) {
    const BattleManager* battle = BattleManager::I();
    const BaseCharacter* p1 = battle->PlayerCharacter();
    const BaseCharacter* p2 = battle->EnemyCharacter();
    auto after = [](const BaseCharacter* f) -> engine::Json {
        if (!f) return nullptr;
        return {{"hp", f->HP() > 0 ? f->HP() : 0}, {"energy", f->MP()}};
    };
    const engine::Json line = {{"frame", report_.frames},
                               {"match_time", BattleMenu::MatchTime},
                               {"side", side},
                               {"kind", kind},
                               {"damage", damage},
                               {"p1", after(p1)},
                               {"p2", after(p2)}};
    events_.push_back(engine::DumpJson(line));
}

// Compares the fighter with its state at the previous call and then stores the new state, so each
// change is reported once. It must therefore run once per frame for each fighter. Moves and blocks
// are credited to the fighter itself, but lost HP is credited to the opponent.
void BattleRun::Observe(BaseCharacter& fighter, Seen& seen, Side& side, const char* name, Side& opponentSide,
                        const char* opponentName) {
    const StateID state = fighter.stateID();
    const int blocks = fighter.GetNumberBlockHit();
    const int hp = fighter.HP();
    // Only the entry into a state counts: a special that lasts 40 frames adds one to the tally,
    // not 40.
    if (static_cast<int>(state) != seen.state) {
        if (state == StateID::NormalSkillStateID) {
            ++side.specials;
            Event(name, "special");
        }
        if (state == StateID::UltimateSkillStateID) {
            ++side.ultimates;
            Event(name, "ultimate");
        }
    }
    // Every hit taken in the block state counts up until the guard breaks.
    for (int b = seen.blocks; b < blocks; ++b) Event(name, "blocked");
    // A drop of HP while the fight is live is a hit the opponent landed; penalties land only on
    // the player when the fight is not live.
    if (hp < seen.hp && BattleManager::I()->inBattle) {
        // All HP lost since the last frame makes one hit, so two blows landing within the same
        // frame are counted together.
        ++opponentSide.hits;
        // A broken guard shows as a step from the block state at the last frame to the hit state
        // now.
        const bool guardBroken = seen.state == static_cast<int>(StateID::BlockStateID) && state == StateID::HittedStateID;
        // Damage stops at the HP that was left: a fall from 120 to -5 is reported as 120, not 125.
        Event(opponentName, guardBroken ? "guard break" : "hit", seen.hp - std::max(hp, 0));
        // The old HP must be above 0, so the knock-out is reported only on the frame that crosses
        // the line.
        if (hp <= 0 && seen.hp > 0) Event(opponentName, "knock-out");
    }
    // The tutorial's refill is not an event.
    seen = {hp, static_cast<int>(state), blocks};
}

void BattleRun::Fill(Side& side, const BaseCharacter* f) const {
    // A fighter that is gone leaves the last known figures in place, so the summary still has
    // values to show. The hit and move counts are not touched here; they belong to Observe.
    if (!f) return;
    side.id = f->CharacterId;
    side.hp = f->HP() > 0 ? f->HP() : 0;
    side.max_hp = f->maxHP();
    side.mp = f->MP();
}

// Prints figures already stored in report_, so Play calls it after Fill and after updating the
// game time.
void BattleRun::Progress() {
    Say("  at " + Number(report_.game_time) + " s (match time " + Number(BattleMenu::MatchTime) + " s): p1 HP " +
        std::to_string(report_.p1.hp) + "/" + std::to_string(report_.p1.max_hp) + ", energy " + Number(report_.p1.mp) +
        "; p2 HP " + std::to_string(report_.p2.hp) + "/" + std::to_string(report_.p2.max_hp) + ", energy " +
        Number(report_.p2.mp));
}

std::string BattleRun::Play() {
    std::string frozen;
    BattleManager* battle = BattleManager::I();
    BattleAutoPlayer player(opt_.seed);
    // Both records start from the fighters as they stand now. With the default values, the block
    // count and state at the start could be taken for fresh events.
    Seen seen1, seen2;
    for (auto [f, seen] : {std::pair{battle->PlayerCharacter(), &seen1}, std::pair{battle->EnemyCharacter(), &seen2}})
        if (f) *seen = {f->HP(), static_cast<int>(f->stateID()), f->GetNumberBlockHit()};
    const float start = engine::Time::time();
    float nextProgress = kProgressEvery;
    // The limit is measured in game time from this call, so the time spent on booting and loading
    // does not count.
    while (engine::Time::time() - start < opt_.maxSeconds) {
        BaseCharacter* me = battle->PlayerCharacter();
        BaseCharacter* enemy = battle->EnemyCharacter();
        // Fill and Observe come before the end-screen check, so the blow that ended the fight is
        // still in the figures and events.
        Fill(report_.p1, me);
        Fill(report_.p2, enemy);
        if (me && enemy) {
            Observe(*me, seen1, report_.p1, "p1", report_.p2, "p2");
            Observe(*enemy, seen2, report_.p2, "p2", report_.p1, "p1");
        }
        report_.game_time = engine::Time::time() - start;
        if (opt_.realtime && report_.game_time >= nextProgress) {
            Progress();
            // The mark moves by a fixed step instead of restarting from the current time, so a
            // late frame does not shift later lines: they stay due at 5, 10 and 15 s.
            nextProgress += kProgressEvery;
        }
        // The ranking popup does not stop the loop; any other recorded end screen does.
        if (!BattleMenu::LastEndScreen.empty() && BattleMenu::LastEndScreen != "Popup/RankingPopup") break;
        // The player acts before the host's frame, so its presses are in place when the game
        // advances. It is given a fixed 1/60 s, which keeps its decisions independent of real
        // time.
        player.Frame(*battle, 1.f / 60.f);
        host_.Frame();
        ++report_.frames;
        // A stopped game clock would keep the loop from ever reaching its time limit, so it is
        // tested after each frame.
        if (host_.GameTimeFrozen()) {
            frozen = "battle: " + Host::FrozenCause() + ", match time " + Number(BattleMenu::MatchTime) + " s";
            break;
        }
    }
    report_.game_time = engine::Time::time() - start;
    report_.match_time = BattleMenu::MatchTime;
    // This holds when no end screen was recorded; the block below replaces it. After a freeze, Run
    // later changes it to an error.
    report_.end = "time_limit";
    if (!BattleMenu::LastEndScreen.empty()) {
        report_.end_screen = BattleMenu::LastEndScreen;
        report_.winner = BattleMenu::LastPlayerWin ? "p1" : "p2";
        // A loss by a penalty leaves the player's HP above 0.
        report_.ko = (BattleMenu::LastPlayerWin ? report_.p2.hp : report_.p1.hp) <= 0;
        // The screen alone does not tell how the fight ended, so the loser's HP decides: 0 means a
        // knock-out, anything left means a penalty.
        report_.end = report_.ko ? "ko" : "penalty";
    }
    Summary(player.attackPresses, player.kiPresses, player.ultimatePresses, player.blockHolds);
    if (!frozen.empty()) Say(frozen);
    return frozen;
}

void BattleRun::Summary(int attacks, int specials, int ultimates, int blocks) {
    Say("battle: " + Counted(report_.frames, "frame", "frames") + ", match time " + Number(report_.match_time) +
        " s, game time " + Number(report_.game_time) + " s; " +
        (report_.winner ? "winner " + *report_.winner + (report_.ko ? " by knock-out" : " (the player lost by a penalty)")
                        : "undecided after " + Number(opt_.maxSeconds) + " s of game time"));
    for (const auto* s : {&report_.p1, &report_.p2})
        Say(std::string("  ") + (s == &report_.p1 ? "p1" : "p2") + ": fighter " + std::to_string(s->id) + ", HP " +
            std::to_string(s->hp) + "/" + std::to_string(s->max_hp) + ", energy " + Number(s->mp) + ", " +
            Counted(s->hits, "hit", "hits") + ", " + Counted(s->specials, "special", "specials") + ", " +
            Counted(s->ultimates, "ultimate", "ultimates"));
    if (report_.end_screen)
        Say("end screen: " + *report_.end_screen +
            (BattleMenu::LastEndScreenOpened ? "" : " (not built yet: reported missing)"));
    Say("automatic player: " + std::to_string(attacks) + " attack, " + std::to_string(specials) + " special, " +
        std::to_string(ultimates) + " ultimate " + (ultimates == 1 ? "press" : "presses") + ", " +
        Counted(blocks, "block", "blocks"));
}

// An empty path means that the file was not asked for. A failure to write the report does not stop
// the events file from being tried; the result is false if either one failed.
bool BattleRun::WriteFiles() {
    bool ok = true;
    if (!opt_.reportFile.empty()) {
        if (engine::Files::WriteAllBytesAtomic(opt_.reportFile, engine::DumpJson(report_.ToJson()) + "\n")) {
            Say("report: " + opt_.reportFile);
        } else {
            Say("report: could not write " + opt_.reportFile);
            ok = false;
        }
    }
    if (!opt_.eventsFile.empty()) {
        // A fight without events still writes its file, which is then empty.
        std::string text;
        for (const std::string& line : events_) text += line + "\n";
        if (engine::Files::WriteAllBytesAtomic(opt_.eventsFile, text)) {
            Say("events: " + Counted(static_cast<int>(events_.size()), "event", "events") + " in " + opt_.eventsFile);
        } else {
            Say("events: could not write " + opt_.eventsFile);
            ok = false;
        }
    }
    return ok;
}

int BattleRun::Finish(int code) {
    // The files are written whatever the code is, since WriteFiles is tested first. A failed write
    // turns only success into 2; an earlier failure such as 1 keeps its own code.
    if (!WriteFiles() && code == 0) code = 2;
    host_.Release();
    Say(code == 0 ? "done" : "failed");
    return code;
}

int BattleRun::Run() {
    report_ = {};
    events_.clear();
    report_.inputs.seed = opt_.seed;
    report_.inputs.mode = opt_.mode;
    // The capture starts before the host is configured, so errors logged during start-up and boot
    // can still be read when a later step fails.
    engine::LogCapture capture;
    if (const std::string problem = host_.Configure(); !problem.empty()) {
        Say("start-up: " + problem);
        report_.errors.push_back("start-up: " + problem);
        return Finish(Host::kStartUpFailed);
    }
    Say("fuseclash battle: seed " + std::to_string(opt_.seed) + ", data folder " + opt_.dataDir);
    // This value is shared by the whole program, and Play stops as soon as it is set. A screen
    // left from an earlier fight would end the new one on its first pass.
    BattleMenu::LastEndScreen.clear();
    host_.StartGame();
    const GameManager* gm = GameManager::Live();
    if (KivFramework::KivPlayerFilter::LastDecision() == KivFramework::KivPlayerFilter::Decision::Restricted) {
        report_.errors.push_back("start-up filter: this player is restricted; no battle");
        Say("start-up filter: this player is restricted; no battle");
        return Finish(1);
    }
    if (!gm || !gm->IsBootFinished()) {
        // The captured errors replace the list, so they are copied first and the run's own message
        // is added after them.
        report_.errors = capture.Errors();
        report_.errors.push_back("boot: the hub was not reached");
        Say("boot: the hub was not reached");
        return Finish(1);
    }
    std::string cause;
    // The steps run from left to right and stop at the first failure, so cause holds that step's
    // message. HandOver must come first because the battle load reads the fighters it chose.
    if (!HandOver(cause) || !LoadMap(cause) || !LoadBattle(cause)) {
        Say("battle: could not be built: " + cause);
        report_.errors = capture.Errors();
        report_.errors.push_back("battle: could not be built: " + cause);
        return Finish(refused_ ? kRefusedValue : 1);
    }
    const std::string frozen = Play();
    // The save runs before the errors are collected, so anything it logs is in the report. It is
    // also made after a freeze, but the freeze then decides the exit code and a save failure is
    // only printed.
    const std::string saveFailure = host_.FinalSave();
    if (!saveFailure.empty()) Say(saveFailure);
    report_.errors = capture.Errors();
    if (!frozen.empty()) {
        report_.errors.push_back(frozen);
        report_.end = "error";
        return Finish(1);
    }
    return Finish(saveFailure.empty() ? 0 : Host::kSaveFailed);
}
