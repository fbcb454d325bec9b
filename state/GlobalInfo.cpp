/*
 * Carries out the operations that menus and combat share: scene changes, popup fades, battle
 * results, enemy scaling, skin look-ups, hit sounds and pooled effects. The static functions read
 * the tables through ConfigDataManager and the player through GameData, and leave match settings
 * in GameManager's statics. Combat is reached only through CombatHooks, and each hook is tested
 * before its call, so an unwired one is skipped or gets a default. The instance is needed where
 * something runs over several frames, as the scene change and the tweens do.
 */
#include "state/GlobalInfo.h"

#include "data/ConfigBossEvent.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigUpgradeLevel.h"
#include "data/TableHooks.h"
#include "engine/core/AsciiText.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/VirtualStick.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "foundation/ChangeScenePopup.h"
#include "foundation/PooledObject.h"
#include "foundation/Utility.h"
#include "state/CombatHooks.h"
#include "state/FighterShowcase.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/StateID.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <memory>

namespace {

// Gives null both when the table is not loaded and when the id is unknown, so callers need a
// single check.
const ConfigFighterRecord* FighterById(int id) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(id) : nullptr;
}

bool IsNoSkin(const std::string& skinName) { return skinName.empty() || skinName == "None"; }

// The first fighter, in table order, whose name begins the skin name.
const ConfigFighterRecord* FighterBySkinName(const std::string& skinName) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    if (!table || IsNoSkin(skinName)) return nullptr;
    // compare stops at the end of the skin name, so a skin name shorter than the fighter's simply
    // fails to match. If one fighter's name begins another's, the earlier record wins, which makes
    // table order significant.
    for (const auto& r : table->records)
        if (skinName.compare(0, r.name.size(), r.name) == 0) return &r;
    return nullptr;
}

// Index of the fighter's first skin with exactly this Name; -1 when none.
int SkinIndexByName(const ConfigFighterRecord& fighter, const std::string& skinName) {
    for (size_t i = 0; i < fighter.skinItems.size(); ++i)
        if (fighter.skinItems[i].Name == skinName) return static_cast<int>(i);
    return -1;
}

// The skin found by fighter name prefix and exact skin name.
const SkinItem* SkinByName(const std::string& skinName) {
    // Null covers both an unknown fighter and an unknown skin. The result points into the table's
    // own records, so it must not be kept past a change of them.
    const ConfigFighterRecord* fighter = FighterBySkinName(skinName);
    if (!fighter) return nullptr;
    const int index = SkinIndexByName(*fighter, skinName);
    return index < 0 ? nullptr : &fighter->skinItems[static_cast<size_t>(index)];
}

// A level drawn from [minLevel, maxLevel], both ends included (either order).
int RandomLevel(int minLevel, int maxLevel) {
    // minmax returns references; they refer to the two parameters, which live until the function
    // returns.
    const auto [lo, hi] = std::minmax(minLevel, maxLevel);
    // Range leaves out its upper bound, hence the + 1: levels 5 and 3 become Range(3, 6), which
    // yields 3, 4 or 5.
    return engine::Random::Range(lo, hi + 1);
}

// Logs the missing record under the caller's name and returns null, so a caller only has to skip
// its work.
GameData* Record(const char* operation) {
    GameData* data = GameData::I();
    if (!data) engine::Debug::LogError(std::string("GlobalInfo.") + operation + ": no player record");
    return data;
}

}  // namespace

// ---- Presets ----

std::optional<ValueTween> GlobalInfo::DefaultAnimPopup() {
    ValueTween v;
    v.V2End = {1.f, 0.f};  // alpha shown, alpha hidden
    v.Duration = 0.25f;
    v.ease = engine::Ease::OutQuad;
    return v;
}

std::optional<ValueTween> GlobalInfo::Preset(float duration) {
    ValueTween v;
    v.Duration = duration;
    return v;
}

std::optional<ValueTween> GlobalInfo::HudPreset(float duration, float floatEnd, float delay, engine::Vector2 v2End) {
    ValueTween v;
    v.Duration = duration;
    v.FloatEnd = floatEnd;
    v.Delay = delay;
    v.V2End = v2End;
    v.ease = engine::Ease::OutQuad;
    return v;
}

// ---- Component ----

void GlobalInfo::Awake() {
    if (engine::GameObject* lose = FighterAnimLose.get()) lose->SetActive(false);
}

// Points the scene references at the clone's own objects; without this the copy would go on
// steering the original's controls and showcase.
void GlobalInfo::OnCloned(const engine::CloneMap& map) {
    FighterAnimLose.Remap(map);
    engine::RemapAll(touchButtonRigs, map);
    touchDynamicJoyRigs.Remap(map);
    joystick.Remap(map);
    fighterAnimationMergeController.Remap(map);
    // A fade in flight belongs to the original.
    tweenSlowTimeScale = engine::Tween();
}

// ---- Screens ----

void GlobalInfo::AnimFadePopup(engine::CanvasGroup* canvasGroup, bool isDisablePopup, std::function<void()> action,
                               bool isSlowTimeScale) {
    // With no preset the function leaves before the fade, so `action` is not called either.
    if (!valueAnimPopup) return;
    const ValueTween& preset = *valueAnimPopup;
    if (canvasGroup) {
        // Only a fade-in resets the alpha. A fade-out starts from the current value, so a popup
        // closed halfway through opening does not jump to full first.
        if (!isDisablePopup) canvasGroup->set_alpha(0.f);
        // Input is cut off as soon as a fade-out starts, not when it ends, so a closing popup
        // takes no further presses.
        canvasGroup->interactable = !isDisablePopup;
        // Completions of an earlier fade must not run after this one took over.
        engine::Tween::KillTarget(canvasGroup, false);
        const float end = isDisablePopup ? preset.V2End.y : preset.V2End.x;
        // Unscaled time lets a popup fade even while the game is paused with a time scale of 0.
        preset.Apply(engine::DOFade(canvasGroup, end, preset.Duration))
            .SetUpdate(true)
            .OnComplete([action = std::move(action)] {
                // Calling an empty std::function throws, and `action` is empty by default.
                if (action) action();
            });
        return;
    }
    if (!isSlowTimeScale) return;
    tweenSlowTimeScale.Kill();
    // The tween moves this private float from 1 to 0 and leaves the clock alone until completion,
    // when the time scale is set to the final value in one step. The float is shared because the
    // three callbacks outlive this call.
    auto value = std::make_shared<float>(1.f);
    tweenSlowTimeScale = preset.Apply(engine::Tween::To([value] { return *value; }, [value](float v) { *value = v; },
                                                        0.f, preset.Duration))
                             .SetTarget(this)
                             .SetUpdate(true)
                             .OnComplete([value] { engine::Time::SetTimeScale(*value); });
}

// The time scale is written only when the fade completes, so killing it earlier leaves the scale
// as it is.
void GlobalInfo::KillSlowTimeScale() {
    tweenSlowTimeScale.Kill();
    tweenSlowTimeScale = engine::Tween();
}

// Without an instance there is nothing to run the coroutine on, and the request is dropped.
void GlobalInfo::ChangeScence(const std::string& menu) {
    if (GlobalInfo* info = I()) info->StartCoroutine(info->CRChangeScene(menu));
}

// `menu` is taken by value because the coroutine resumes in later frames, when the caller's string
// may be gone.
engine::Routine GlobalInfo::CRChangeScene(std::string menu) {
    using KivFramework::UI::CanvasManager;
    // Each step is awaited in turn: the overlay must cover the screen before the battle goes, and
    // the battle must be gone before the menus are swapped.
    co_await ChangeScenePopup::Show();
    if (CombatHooks::UnloadBattle) co_await CombatHooks::UnloadBattle();
    CanvasManager::PopAllLayer(KivFramework::UI::eUILayer::Menu);
    CanvasManager::Push(menu, {std::any(ChangeScenePopup::popupChangeScene)});
    // The hub needs no battle, so it waits a short fixed time for its showcase. For other menus an
    // unset IsBattleInited hook ends the wait at once.
    if (menu == UIChooseFighterMenu) {
        ShowFighterAnimationMergeController(true);
        co_await engine::WaitForSeconds(0.05f);
    } else {
        // The battle scene may take many frames to build; the overlay stays up until it has.
        while (CombatHooks::IsBattleInited && !CombatHooks::IsBattleInited()) co_await engine::NextFrame();
    }
    // Started as a coroutine of its own and not awaited, so this routine ends while the overlay is
    // still fading.
    StartCoroutine(ChangeScenePopup::Hide());
}

void GlobalInfo::ShowFighterAnimationMergeController(bool show) {
    if (FighterShowcase* showcase = fighterAnimationMergeController.get())
        showcase->gameObject()->SetActive(show);
}

// ---- Selection and results ----

void GlobalInfo::SaveFightP1(int fighterId) { SaveFightP1(std::vector<int>{fighterId}); }

// Only the first id is set for the match, while the whole list is saved: {4, 9} puts 4 in
// P1FighterID[0] and stores both. An empty list keeps the earlier choice.
void GlobalInfo::SaveFightP1(const std::vector<int>& fighterIds) {
    if (fighterIds.empty()) return;
    // Makes slot 0 exist before it is written; entries already present after it are kept.
    if (GameManager::P1FighterID.empty()) GameManager::P1FighterID.resize(1);
    // Written before the record is looked up, so the choice holds for the next match even when it
    // cannot be saved.
    GameManager::P1FighterID[0] = fighterIds[0];
    if (GameData* data = Record("SaveFightP1")) data->SetLastSelectFighter(fighterIds);
}

void GlobalInfo::AddWinBattle() {
    GameData* data = Record("AddWinBattle");
    if (!data) return;
    // Read once, before any booking, so that the result and the mode's own bookkeeping below use
    // the same mode.
    const GameMode mode = data->CurrentGameMode();
    data->WinBattle(mode);
    data->UseRemoveAdsOffer();
    switch (mode) {
        case GameMode::TOURNAMENT:
            data->SetTournamentCharStatus(true);
            break;
        case GameMode::VERSUS:
            // A versus win resets both boss-event indices to -1 and moves the story on by one
            // level, for example from 4 to 5. AddLoseBattle does neither.
            data->SetIndexCurrentBossEvent(-1);
            data->SetIndexSkinCurrentBossEvent(-1);
            data->SetStoryModeProgress(data->GetStoryModeProgress() + 1);
            break;
        default:
            break;
    }
}

// The caller passes the mode here, whereas AddWinBattle takes it from the player record.
void GlobalInfo::AddLoseBattle(GameMode mode) {
    GameData* data = Record("AddLoseBattle");
    if (!data) return;
    data->LoseBattle(mode);
    data->UseRemoveAdsOffer();
    if (mode == GameMode::TOURNAMENT) data->SetTournamentCharStatus(false);
}

// Works out a health and a damage bonus for the first enemy in P2FighterID, so that fighter must
// be chosen before the call. A boss event takes its level range from the number of event matches,
// a story fight from the story table. The upgrade record then turns levels into percentages.
void GlobalInfo::SetEnemyHpDmgScale(bool isBossEvent, int storyLevelIndex) {
    const ConfigUpgradeLevel* upgrades = ConfigDataManager::configUpgradeLevel;
    const int enemyId = GameManager::P2FighterID.empty() ? -1 : GameManager::P2FighterID[0];
    const ConfigUpgradeLevelRecord* upgrade = upgrades ? upgrades->GetRecord(enemyId) : nullptr;
    // Without an upgrade record or a covering range the enemy plays unscaled.
    float percentHp = 0.f;
    int levelDmg = 0;

    if (isBossEvent) {
        GameData* data = Record("SetEnemyHpDmgScale");
        const int count = data ? data->GetMatchCount(GameMode::EVENT) : 0;
        // Both ends of a range count. With ranges 1-3 and 4-6, a count of 4 picks the second
        // range, and 9 matches neither and falls back to it.
        const ConfigBossEventRecord* range = nullptr;
        if (const ConfigBossEvent* events = ConfigDataManager::configBossEvent)
            for (const auto& r : events->records)
                if (r.NumberFrom <= count && count <= r.NumberTo) {
                    range = &r;
                    break;
                }
        // A count past every range keeps the last range's bonus rather than none.
        if (!range && ConfigDataManager::configBossEvent && !ConfigDataManager::configBossEvent->records.empty())
            range = &ConfigDataManager::configBossEvent->records.back();
        if (!range)
            engine::Debug::LogWarning("GlobalInfo.SetEnemyHpDmgScale: no boss-event range for match " +
                                      std::to_string(count));
        // Health and damage levels are drawn separately, so one enemy may get a high level for one
        // and a low level for the other.
        if (range && upgrade) {
            percentHp = upgrade->GetPercentHP(RandomLevel(range->MinUpgradeLevel, range->MaxUpgradeLevel));
            levelDmg = RandomLevel(range->MinUpgradeLevel, range->MaxUpgradeLevel);
        }
    } else {
        const ConfigEnemy* story = ConfigDataManager::configEnemy;
        if (!story || story->records.empty()) {
            engine::Debug::LogWarning("GlobalInfo.SetEnemyHpDmgScale: no story table");
        } else {
            GameData* data = Record("SetEnemyHpDmgScale");
            const int last = static_cast<int>(story->records.size()) - 1;
            // An explicit story level wins over the saved progress; with neither, the first level
            // is used.
            const int progress = storyLevelIndex >= 0 ? storyLevelIndex : (data ? data->GetStoryModeProgress() : 0);
            // Progress may run past the table, as each versus win raises it: with 10 records, a
            // progress of 14 gives index 9. The clamp also keeps the indexing below in bounds.
            int index = std::clamp(progress, 0, last);
            const ConfigEnemyRecord* level = &story->records[static_cast<size_t>(index)];
            // In a tournament a boss level is replaced by the record before it, or kept at index
            // 0. enemyInfor is rewritten too, so that it names the level actually used for
            // scaling.
            if (GameManager::isPlayTournament && level->TypeLevel == EnemyLevelType::Boss) {
                index = std::max(0, index - 1);
                level = &story->records[static_cast<size_t>(index)];
                GameManager::enemyInfor = *level;
            }
            // HPScale is a factor but percentHp is the part added on top, so a scale of 1.5
            // becomes 0.5. A scale of 0 or less hands over to the upgrade levels.
            if (level->HPScale > 0.f)
                percentHp = level->HPScale - 1.f;
            else if (upgrade)
                percentHp = upgrade->GetPercentHP(RandomLevel(level->MinUpgradeLevel, level->MaxUpgradeLevel));
            // HPScale has no say in damage, which is drawn from the level range in either case.
            levelDmg = RandomLevel(level->MinUpgradeLevel, level->MaxUpgradeLevel);
        }
    }
    if (!upgrade)
        engine::Debug::LogWarning("GlobalInfo.SetEnemyHpDmgScale: no upgrade levels for fighter " +
                                  std::to_string(enemyId));
    // The pair is health first, then damage. A story level with HPScale 1.5 still gives {0.5, 0}
    // when the fighter has no upgrade record.
    GameManager::PercentValue_P2 = {percentHp, upgrade ? upgrade->GetPercentDMG(levelDmg) : 0.f};
}

// ---- Fighter and skin look-ups ----

std::string GlobalInfo::GetNameFighter(int id) {
    const ConfigFighterRecord* r = FighterById(id);
    return r ? r->name : std::string();
}

int GlobalInfo::GetIndexSkin(int fighterId, const std::string& skinName) {
    const ConfigFighterRecord* r = FighterById(fighterId);
    if (!r || IsNoSkin(skinName)) return 0;
    // The -1 of a failed search becomes 0, so a caller cannot tell a miss from the first skin.
    return std::max(0, SkinIndexByName(*r, skinName));
}

std::string GlobalInfo::GetNameSkin(int fighterId, int skinIndex) {
    const ConfigFighterRecord* r = FighterById(fighterId);
    const SkinItem* skin = r ? r->GetDataSkin(skinIndex) : nullptr;
    return skin ? skin->Name : std::string();
}

int GlobalInfo::GetCharIdAndIndexSkin(const std::string& skinName, int& fighterId) {
    // Set before the search so that the output is defined on every return, whatever the caller
    // passed in.
    fighterId = 0;
    const ConfigFighterRecord* r = FighterBySkinName(skinName);
    if (!r) return 0;
    fighterId = r->id;
    // A known fighter with an unknown skin keeps its id and gets index 0.
    return std::max(0, SkinIndexByName(*r, skinName));
}

SpriteHandle GlobalInfo::GetAvatarSkin(const std::string& skinName) {
    const SkinItem* skin = SkinByName(skinName);
    return skin ? skin->AvatarSkin : SpriteHandle();
}

SpriteHandle GlobalInfo::GetAvatarSkin(int fighterId, int skinIndex) {
    const ConfigFighterRecord* r = FighterById(fighterId);
    const SkinItem* skin = r ? r->GetDataSkin(skinIndex) : nullptr;
    return skin ? skin->AvatarSkin : SpriteHandle();
}

std::string GlobalInfo::GetFullNameSkin(const std::string& skinName) {
    const SkinItem* skin = SkinByName(skinName);
    if (!skin) return std::string();
    // A name too short to carry the "_<n>" ending is shown as it is.
    if (skinName.size() < 2) return skinName;
    // The ending is counted as exactly two characters, an underscore and one digit, so
    // "Fighter1_2" loses "_2".
    std::string name = skinName.substr(0, skinName.size() - 2);
    // The default skin keeps the case of its name; the other skins are returned in capitals.
    if (skin->NameSkin == "Default") return name;
    return engine::AsciiText::ToUpper(name + " " + skin->NameSkin);
}

bool GlobalInfo::IsEventSkin(const std::string& skinName) {
    const SkinItem* skin = SkinByName(skinName);
    return skin && skin->IsEventSkin;
}

int GlobalInfo::RandomEnemySkin(int fighterId) {
    const ConfigFighterRecord* r = FighterById(fighterId);
    if (!r) return 0;
    const int count = static_cast<int>(r->skinItems.size());
    const bool hasEventSkin =
        std::any_of(r->skinItems.begin(), r->skinItems.end(), [](const SkinItem& s) { return s.IsEventSkin; });
    // An event skin moves the start of the range from index 2 to 3. Six skins including an event
    // one give 3, 4 or 5.
    const int first = hasEventSkin ? 3 : 2;
    // Too few skins for the range: the last one (0 for a fighter with one skin or none).
    if (count <= first) return std::max(0, count - 1);
    return engine::Random::Range(first, count);
}

// Unlike RandomEnemySkin this draws from all the fighter's skins, the first ones and event skins
// included.
int GlobalInfo::RandomEnemySkinMerge(int fighterId) {
    const ConfigFighterRecord* r = FighterById(fighterId);
    if (!r || r->skinItems.empty()) return 0;
    return engine::Random::Range(0, static_cast<int>(r->skinItems.size()));
}

// ---- Combat ----

void GlobalInfo::PlaySoundRandomHit(BaseCharacter* fighter, const HitData& hitData) {
    // A hit marked ULTI_MOVE_WAIT stays silent.
    if (!fighter || hitData.hitIndex == HitDataIndexName::ULTI_MOVE_WAIT) return;
    // HIT_1 .. HIT_5 are consecutive.
    constexpr int kHit1 = static_cast<int>(SoundIndex::HIT_1);
    const auto random = static_cast<SoundIndex>(engine::Random::Range(kHit1, kHit1 + 5));
    const bool hard = hitData.hitType == HitType::Hard;
    // With the hook unset the opponent counts as being in no skill state, so only the hit's own
    // data picks the sound.
    const StateID opponentState =
        CombatHooks::OpponentState ? CombatHooks::OpponentState(*fighter) : StateID::NullStateID;
    SoundIndex sound;
    // The order of the tests matters: an opponent in its ultimate decides first, whatever the hit
    // index. Next come normal-move hits and softer hits during a normal skill. What is left gets
    // HIT_FINAL when hard, else the random hit sound.
    if (opponentState == StateID::UltimateSkillStateID)
        sound = hard ? SoundIndex::START_HIT_ULTIMATE : SoundIndex::START_HIT_NORMAL_ULTIMATE;
    else if (hitData.hitIndex == HitDataIndexName::NORMAL_MOVE ||
             (opponentState == StateID::NormalSkillStateID && !hard))
        sound = SoundIndex::START_HIT_SKILL;
    else
        sound = hard ? SoundIndex::HIT_FINAL : random;
    PlaySoundHit(fighter, sound);
}

void GlobalInfo::PlaySoundHit(BaseCharacter* fighter, SoundIndex index) {
    if (fighter && CombatHooks::PlaySound) CombatHooks::PlaySound(*fighter, index);
}

void GlobalInfo::SpawnEffect(BaseCharacter* owner, engine::Vector3 position, const EffectValue& effectValue) {
    if (!owner || !CombatHooks::SpawnPooled) return;
    KivFramework::PooledObject* spawned = CombatHooks::SpawnPooled(*owner, effectValue.id);
    if (!spawned) return;
    engine::Transform* t = spawned->transform();
    // A pooled object may still be mirrored from its last use, so the sign of x is set afresh
    // through fabs on both sides while its size is kept.
    engine::Vector3 scale = t->localScale;
    engine::Vector3 at = position + effectValue.offset;
    // An owner attacking to the right keeps the offset; otherwise only its x part is mirrored.
    // With position x 2 and offset x 0.5 the effect lands at 2.5 or at 1.5. An unset hook counts
    // as the left side.
    if (CombatHooks::AttackDirection && CombatHooks::AttackDirection(*owner).x > 0.f) {
        scale.x = std::fabs(scale.x);
    } else {
        scale.x = -std::fabs(scale.x);
        at.x = position.x - effectValue.offset.x;
    }
    t->localScale = scale;
    t->set_position(at);
    // Started last, so the effect begins with its final place and scale.
    if (CombatHooks::StartPooled) CombatHooks::StartPooled(*spawned, *owner);
}

// Needs the instance because the pool id comes from its cashBoosterTemplate. The pickup is only
// placed: starting it is left to the caller, and its scale is not touched.
CashDropPickup* GlobalInfo::SpawnBoosterObject(BaseCharacter* owner, engine::Vector3 position) {
    if (!owner || !CombatHooks::SpawnPooled) return nullptr;
    KivFramework::PooledObject* spawned = CombatHooks::SpawnPooled(*owner, cashBoosterTemplate.id);
    if (!spawned) return nullptr;
    spawned->transform()->set_position(position);
    return CombatHooks::AsCashDropPickup ? CombatHooks::AsCashDropPickup(spawned) : nullptr;
}

// ---- Device ----

SpriteHandle GlobalInfo::GetCountryFlag() {
    const ConfigFlagCountry* table = ConfigDataManager::configFlagCountry;
    if (!table) return SpriteHandle();
    // Both codes are lowered before comparing, so the case used in the table does not matter.
    const std::string code = engine::AsciiText::ToLower(KivFramework::Utility::GetCountryCode());
    // An unknown country never matches a record that lacks a code.
    if (!code.empty())
        for (const auto& country : table->records)
            if (engine::AsciiText::ToLower(country.FlagName) == code) return country.Flag;
    return table->NoCountryFlag;
}

namespace {

// The tables look skins up through their hooks.
[[maybe_unused]] const bool kSkinLookUpWired = [] {
    // The lambda runs once during static initialisation, and the constant exists only to trigger
    // it. It just stores the hook, so no table has to be loaded yet.
    TableHooks::GetCharIdAndIndexSkin = [](const std::string& skinName, int& fighterId) {
        return GlobalInfo::GetCharIdAndIndexSkin(skinName, fighterId);
    };
    return true;
}();

}  // namespace
