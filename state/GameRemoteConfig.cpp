/*
 * Turns remotely fetched texts into one typed, saved record and derives from it the settings other
 * modules use. A key table ties each remote key to a record member. After a fetch,
 * UpdateGameParams compares each value with the record, stores the differences and triggers the
 * follow-up work of the changed keys; when a save is restored, SetData replaces the record and
 * derives nearly everything again. The parsers fall back to defaults or empty answers on bad text.
 * Other modules are reached through RemoteConfigHooks, which may be unset at any time.
 */
#include "state/GameRemoteConfig.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/RemoteConfigValue.h"
#include "foundation/InforTerm.h"
#include "foundation/RemoteValueText.h"
#include "foundation/SaveGameManager.h"
#include "state/RemoteConfigHooks.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <variant>

using RemoteSaveData = GameRemoteConfig::RemoteSaveData;

namespace {

// The saved record is registered under this name; changing it would cut existing players off from
// their stored values.
constexpr const char* kRecordName = "remoteconfig";
// The remote JSON shapes are two levels deep; anything much deeper is not one of them.
constexpr int kMaxJsonNesting = 8;

// ---- Hooks with their neutral answers ----
template <typename Fn, typename... A>
void Call(const Fn& fn, A&&... args) {
    // An unset hook is skipped, so the service also works before GameManager::Awake has installed
    // the hooks and after a reset has cleared them.
    if (fn) fn(std::forward<A>(args)...);
}

bool IsChina() { return RemoteConfigHooks::IsChina && RemoteConfigHooks::IsChina(); }

// ---- The 32 keys ----
using Member = std::variant<bool RemoteSaveData::*, int RemoteSaveData::*, std::string RemoteSaveData::*>;

// The member pointer held by the variant also fixes the value's type: visiting it picks the
// matching parser at compile time, so a key needs no separate type tag.
struct KeyDef {
    const char* key;
    Member member;
    bool inAppDefault;  // registered with the SDK as an in-app default
};

// A new key needs an entry here, a place in one of the two groups below and a line in
// RemoteSaveData::Fields(). Without the entry ApplyFetchedValues skips it silently; without the
// group it is not applied; without the field it is not saved. The list is built on first use and
// not changed afterwards, so the pointers FindKey returns stay valid.
const std::vector<KeyDef>& KeyDefs() {
    using G = GameRemoteConfig;
    using R = RemoteSaveData;
    static const std::vector<KeyDef> defs{
        {G::CONFIG_TEXT_LOST_IT, &R::IsTextLostIt, true},
        {G::CONFIG_TOURNAMENT, &R::IsTournament, true},
        {G::CONFIG_REMOVE_ADS, &R::IsRemoveAds, true},
        {G::CONFIG_VIBRATION, &R::IsVibration, true},
        {G::CONFIG_UPGRADE_PLUS, &R::UpgradePlus, true},
        {G::CONFIG_ADS_INTER_STEP, &R::AdsInterStep, true},
        {G::CONFIG_BATTLE_PASS, &R::isBattlePass, true},
        {G::CONFIG_BACKGROUND_COLOR, &R::indexColorBackground, true},
        {G::CONFIG_LEVEL_BOSS_STEP, &R::levelBossStep, true},
        {G::CONFIG_NEW_LEVEL_CONFIG, &R::useLevelConfigNew, true},
        {G::CONFIG_FEATURE_114, &R::useFeatureNew, true},
        {G::CONFIG_ADS_INTER_START, &R::adsInterStart, true},
        {G::CONFIG_UNLOCK_HERO, &R::unlockHero, true},
        {G::CONFIG_UNLOCK_HERO_PRICE, &R::unlockHeroPrice, true},
        {G::CONFIG_HERO_GROUP, &R::heroGroup, true},
        {G::CONFIG_NEW_DAILY_REWARD, &R::newDailyReward, true},
        {G::CONFIG_SEGMENT_ADS_RV, &R::segmentAdsRV, true},
        {G::CONFIG_SEGMENT_ADS_IS, &R::segmentAdsIs, true},
        {G::CONFIG_ADS_INTER_ORDER, &R::adsInterOrder, true},
        {G::CONFIG_HERO_TRIAL, &R::heroTrial, true},
        {G::CONFIG_FEATURE_115, &R::feature115, true},
        {G::CONFIG_EVENT_NOEL, &R::eventNoel, true},
        {G::CONFIG_FEATURE_116, &R::feature116, true},
        {G::CONFIG_CONVERT_OFFER, &R::convertOffer, false},
        {G::CONFIG_INTERRUPT_START, &R::adsInterrup, true},
        {G::CONFIG_SNOW_FLAKE, &R::snowFlake, true},
        {G::CONFIG_SHOW_ADS_PRE_BATTLE, &R::isShowAdsPreBattle, true},
        {G::CONFIG_FEATURE_118, &R::feature118, true},
        {G::CONFIG_GROUP_MAIN, &R::groupMain, true},
        {G::CONFIG_LEVEL_BOSS, &R::levelBoss, true},
        {G::CONFIG_TOURNAMENT_TIME_OPEN, &R::dataTournamentDayOpen, true},
        {G::CONFIG_BATTLE_PASS_VIP_PRICE, &R::battlePassVipPrice, false},
    };
    return defs;
}

const KeyDef* FindKey(std::string_view key) {
    for (const KeyDef& d : KeyDefs())
        if (key == d.key) return &d;
    return nullptr;
}

// One default-constructed record supplies the fallbacks everywhere: the SDK defaults, fetched
// values that are missing or unreadable, and oversized saved texts.
const RemoteSaveData& DefaultRecord() {
    static const RemoteSaveData d;
    return d;
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative number.
int NarrowToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The first group is applied and saved before the second; the order within each is fixed.
const std::vector<const char*>& FirstGroup() {
    using G = GameRemoteConfig;
    // CONFIG_FEATURE_115 is the one key in this group with follow-up work in OnValueChanged; the
    // others are just stored.
    static const std::vector<const char*> keys{
        G::CONFIG_TEXT_LOST_IT,      G::CONFIG_TOURNAMENT,      G::CONFIG_BATTLE_PASS,     G::CONFIG_REMOVE_ADS,
        G::CONFIG_VIBRATION,         G::CONFIG_UPGRADE_PLUS,    G::CONFIG_ADS_INTER_STEP,  G::CONFIG_BACKGROUND_COLOR,
        G::CONFIG_LEVEL_BOSS_STEP,   G::CONFIG_NEW_LEVEL_CONFIG, G::CONFIG_FEATURE_114,    G::CONFIG_ADS_INTER_START,
        G::CONFIG_UNLOCK_HERO,       G::CONFIG_FEATURE_115,
    };
    return keys;
}

const std::vector<const char*>& SecondGroup() {
    using G = GameRemoteConfig;
    // CONFIG_FEATURE_118 must stay ahead of CONFIG_GROUP_MAIN: the hook run for a changed main
    // group reads both, and would otherwise see the old feature 118 value.
    static const std::vector<const char*> keys{
        G::CONFIG_EVENT_NOEL,       G::CONFIG_FEATURE_116,        G::CONFIG_UNLOCK_HERO_PRICE,
        G::CONFIG_HERO_GROUP,       G::CONFIG_NEW_DAILY_REWARD,   G::CONFIG_SEGMENT_ADS_RV,
        G::CONFIG_SEGMENT_ADS_IS,   G::CONFIG_ADS_INTER_ORDER,    G::CONFIG_HERO_TRIAL,
        G::CONFIG_CONVERT_OFFER,    G::CONFIG_INTERRUPT_START,    G::CONFIG_SNOW_FLAKE,
        G::CONFIG_SHOW_ADS_PRE_BATTLE, G::CONFIG_FEATURE_118,     G::CONFIG_GROUP_MAIN,
        G::CONFIG_LEVEL_BOSS,       G::CONFIG_TOURNAMENT_TIME_OPEN, G::CONFIG_BATTLE_PASS_VIP_PRICE,
    };
    return keys;
}

void SaveAll() { KivFramework::SaveGameManager::I()->Save(true, true, true); }

// Parses one of the remote JSON shapes; false (logged) when the text is not that shape or lacks one
// of the required members.
template <typename T>
bool ReadRemoteJson(std::string_view text, std::string_view key, T& out, std::initializer_list<const char*> required = {}) {
    // Size and nesting are checked before parsing, so a huge or deeply nested text does not reach
    // the parser.
    if (!RemoteValueText::WithinCap(text, key)) return false;
    std::optional<engine::Json> j;
    if (RemoteValueText::NestingWithin(text, kMaxJsonNesting)) j = engine::ParseJson(text, RemoteValueText::kMaxTextBytes);
    engine::ReadErrors errs;
    // Reads into a fresh value, so the caller's object stays untouched unless everything succeeds.
    // A single member of the wrong type rejects the whole text, which is stricter than SetData,
    // where the other members survive.
    T value{};
    const bool complete = j && j->is_object() &&
                          std::all_of(required.begin(), required.end(), [&](const char* m) { return j->contains(m); });
    if (!complete || !engine::FromJson(*j, value, &errs)) {
        engine::Debug::LogWarning(std::string(key) + " Wrong: " + RemoteValueText::Clip(text) + "; the default is used");
        return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace

// ---- Record shapes ----

const engine::FieldTable<RemoteSaveData>& RemoteSaveData::Fields() {
    using R = RemoteSaveData;
    using engine::F;
    // The texts are the member names in the player's save, mixed capitals included. Renaming one
    // makes the stored value unreadable and the member falls back to its default.
    static const engine::FieldTable<R> t{
        F("IsTextLostIt", &R::IsTextLostIt),
        F("IsTournament", &R::IsTournament),
        F("IsRemoveAds", &R::IsRemoveAds),
        F("IsVibration", &R::IsVibration),
        F("UpgradePlus", &R::UpgradePlus),
        F("AdsInterStep", &R::AdsInterStep),
        F("isBattlePass", &R::isBattlePass),
        F("indexColorBackground", &R::indexColorBackground),
        F("levelBossStep", &R::levelBossStep),
        F("useLevelConfigNew", &R::useLevelConfigNew),
        F("useFeatureNew", &R::useFeatureNew),
        F("adsInterStart", &R::adsInterStart),
        F("unlockHero", &R::unlockHero),
        F("unlockHeroPrice", &R::unlockHeroPrice),
        F("heroGroup", &R::heroGroup),
        F("newDailyReward", &R::newDailyReward),
        F("segmentAdsRV", &R::segmentAdsRV),
        F("segmentAdsIs", &R::segmentAdsIs),
        F("adsInterOrder", &R::adsInterOrder),
        F("heroTrial", &R::heroTrial),
        F("feature115", &R::feature115),
        F("eventNoel", &R::eventNoel),
        F("feature116", &R::feature116),
        F("convertOffer", &R::convertOffer),
        F("adsInterrup", &R::adsInterrup),
        F("snowFlake", &R::snowFlake),
        F("isShowAdsPreBattle", &R::isShowAdsPreBattle),
        F("feature118", &R::feature118),
        F("groupMain", &R::groupMain),
        F("levelBoss", &R::levelBoss),
        F("dataTournamentDayOpen", &R::dataTournamentDayOpen),
        F("battlePassVipPrice", &R::battlePassVipPrice),
    };
    return t;
}

const engine::FieldTable<GameRemoteConfig::LevelBossConfig>& GameRemoteConfig::LevelBossConfig::Fields() {
    // ParseLevelBoss requires these two names to be present, so they have to match the list it
    // passes.
    static const engine::FieldTable<LevelBossConfig> t{engine::F("start", &LevelBossConfig::start),
                                                       engine::F("step", &LevelBossConfig::step)};
    return t;
}

// ---- Service ----

void GameRemoteConfig::SetupDefaultConfig(Defaults& defaults) {
    // Fills the map from the default record before handing it to the base class. Ints are widened
    // to 64 bits, and the keys marked false in the table are left out, so their fallback comes
    // from ApplyFetchedValues alone.
    const RemoteSaveData& d = DefaultRecord();
    for (const KeyDef& def : KeyDefs()) {
        if (!def.inAppDefault) continue;
        std::visit(
            [&](auto member) {
                using V = std::decay_t<decltype(d.*member)>;
                if constexpr (std::is_same_v<V, int>) defaults[def.key] = static_cast<int64_t>(d.*member);
                else defaults[def.key] = d.*member;
            },
            def.member);
    }
    FirebaseRemoteConfig::SetupDefaultConfig(defaults);
}

// True once loading is over, despite the name. After a failed load it is true at once; after a
// successful one it waits until UpdateGameParams has applied the values.
bool GameRemoteConfig::HasLoading() const { return !mIsLoading && mInited && (!mLoadSuccess || hasUpdateParam); }

// Starts each key from its default, lets a readable fetched text replace it and compares the
// result with the record. A key with no fetched value therefore returns to its default, not to the
// saved value. Fetching "4" over a stored 4 does nothing, while "abc" for a number logs a warning
// and uses the default.
void GameRemoteConfig::ApplyFetchedValues(const std::vector<const char*>& keys) {
    const RemoteSaveData& d = DefaultRecord();
    for (const char* key : keys) {
        const KeyDef* def = FindKey(key);
        if (!def) continue;
        const auto fetched = GetValue(key);
        bool changed = false;
        std::visit(
            [&](auto member) {
                using V = std::decay_t<decltype(d.*member)>;
                V value = d.*member;
                if (fetched) {
                    const std::string& text = fetched->GetStringValue();
                    // Text of another type falls back to the default, and says so.
                    auto wrongType = [&](const char* kind, const std::string& fallback) {
                        engine::Debug::LogWarning(std::string(key) + ": the remote value '" + RemoteValueText::Clip(text) +
                                                  "' is not " + kind + "; the default " + fallback + " is used");
                    };
                    if constexpr (std::is_same_v<V, bool>) {
                        if (auto b = engine::sdk::RemoteConfigValue::ParseBool(text)) value = *b;
                        else wrongType("true or false", value ? "true" : "false");
                    } else if constexpr (std::is_same_v<V, int>) {
                        if (auto n = engine::sdk::RemoteConfigValue::ParseLong(text)) value = NarrowToInt(*n);
                        else wrongType("a whole number", std::to_string(value));
                    } else if (RemoteValueText::WithinCap(text, key)) {
                        value = text;
                    }
                }
                if constexpr (std::is_same_v<V, int>) {
                    // A price below 1 would make what it prices free.
                    if (std::string_view(key) == CONFIG_BATTLE_PASS_VIP_PRICE && value < 1) {
                        engine::Debug::LogWarning(std::string(key) + ": the price " + std::to_string(value) +
                                                  " is below 1; refused, the default " + std::to_string(d.*member) +
                                                  " is kept");
                        value = d.*member;
                    }
                }
                if constexpr (std::is_same_v<V, std::string>) {
                    if (std::string_view(key) == CONFIG_TOURNAMENT_TIME_OPEN)
                        engine::Debug::Log(std::string(key) + ": " + RemoteValueText::Clip(value));
                }
                // Leaves only the visitor, not the loop: the unchanged key skips its follow-up
                // work and the next key is handled.
                if (mSaveData.*member == value) return;
                if constexpr (std::is_same_v<V, int>) {
                    // A cheaper VIP pass is owned at once by a player who has already watched enough.
                    if (std::string_view(key) == CONFIG_BATTLE_PASS_VIP_PRICE) {
                        // With 6 adverts watched, a price going from 10 to 5 unlocks the pass,
                        // while one going from 10 to 8 does not. An unset hook counts as 0
                        // watched.
                        const int watched = RemoteConfigHooks::GetNumberAdsUnlockVip ? RemoteConfigHooks::GetNumberAdsUnlockVip() : 0;
                        if (watched >= value) Call(RemoteConfigHooks::SetUseVipBattlePassNew);
                    }
                }
                mSaveData.*member = value;
                changed = true;
            },
            def->member);
        // Called after the new value is stored, because the hooks and derivations read it back
        // from the record.
        if (changed) OnValueChanged(key);
    }
}

// Runs the follow-up work of one changed key. Hero prices and hero groups only raise a flag here,
// whereas the other listed keys act at once. Keys without a branch need nothing, since their
// getters read the record directly.
void GameRemoteConfig::OnValueChanged(std::string_view key) {
    // Written as 0 for on and -1 for off; GameManager::Boot likewise treats a preference of 0 or
    // more as on.
    if (key == CONFIG_FEATURE_115) engine::PlayerPrefs::SetInt(CONFIG_FEATURE_115, mSaveData.feature115 ? 0 : -1);
    else if (key == CONFIG_EVENT_NOEL) GetEventNoel();
    else if (key == CONFIG_UNLOCK_HERO_PRICE) hasUpdatePriceUnlockFighter = true;
    else if (key == CONFIG_HERO_GROUP) hasUpdateGroupHeroMain = true;
    else if (key == CONFIG_SEGMENT_ADS_RV) Call(RemoteConfigHooks::GetDataSegmentAdsRV);
    else if (key == CONFIG_SEGMENT_ADS_IS) Call(RemoteConfigHooks::GetDataSegmentAdsIs);
    else if (key == CONFIG_ADS_INTER_ORDER) Call(RemoteConfigHooks::GetDataShowAdsInter);
    else if (key == CONFIG_HERO_TRIAL) GetHeroTrial();
    else if (key == CONFIG_INTERRUPT_START) Call(RemoteConfigHooks::GetDataShowAdsInterrup);
    else if (key == CONFIG_SNOW_FLAKE) GetSnowFlake();
    else if (key == CONFIG_GROUP_MAIN) Call(RemoteConfigHooks::SetConfigGroupFollowLevelAndGroupMain);
    else if (key == CONFIG_LEVEL_BOSS) GetLevelBossRemoteConfig();
    else if (key == CONFIG_TOURNAMENT_TIME_OPEN) GetDataDayOpenTournament();
}

// The base class goes first, then the two groups, each followed by a save of all records. The
// record is marked as changed after the second save, so a later one writes it.
void GameRemoteConfig::UpdateGameParams() {
    FirebaseRemoteConfig::UpdateGameParams();
    ApplyFetchedValues(FirstGroup());
    SaveAll();
    ApplyFetchedValues(SecondGroup());
    SaveAll();
    // This record itself is written by the next save.
    Changed();
    // Set last, because HasLoading reports a successful load as finished only from here on, when
    // both groups are in place.
    hasUpdateParam = true;
}

// ---- Saved record ----

engine::Json GameRemoteConfig::GetData() { return engine::ToJson(mSaveData); }

// Builds the new record aside and swaps it in at the end. Empty text gives a record of defaults,
// which still goes through the derivations. A member of the wrong type keeps its default while the
// rest is read.
void GameRemoteConfig::SetData(const std::string& data) {
    RemoteSaveData record;
    if (!data.empty()) {
        std::optional<engine::Json> j;
        if (RemoteValueText::NestingWithin(data, kMaxJsonNesting)) j = engine::ParseJson(data);
        // Thrown before mSaveData is touched, so after a failure the previous record and
        // everything derived from it remain.
        if (!j || !j->is_object()) throw std::runtime_error("remoteconfig: the saved text is not a JSON object");
        engine::ReadErrors errs;
        if (!engine::FromJson(*j, record, &errs))
            engine::Debug::LogWarning("remoteconfig: " + std::to_string(errs.paths.size()) +
                                      " member(s) of the wrong type keep their defaults, first " + errs.First());
        // Oversized texts are not handed on to the parsers and the table loader.
        const RemoteSaveData& d = DefaultRecord();
        for (const KeyDef& def : KeyDefs()) {
            // Only string members can be oversized; get_if returns null for the bool and int keys,
            // which are passed over.
            if (auto* m = std::get_if<std::string RemoteSaveData::*>(&def.member)) {
                std::string RemoteSaveData::*member = *m;
                if (!RemoteValueText::WithinCap(record.*member, def.key)) record.*member = d.*member;
            }
        }
    }
    mSaveData = std::move(record);
    // Must follow the assignment above, as the derivations read mSaveData and not the local
    // record.
    DeriveAllFromSaved();
}

// Repeats the follow-up work for the whole record, changed or not, because a restored save may
// differ from it anywhere. The tournament windows are not built here: they depend on the server
// clock and are requested through GameServer's hook or by a changed key. The boss level needs the
// story progress, so the player record should be loaded by then.
void GameRemoteConfig::DeriveAllFromSaved() {
    Call(RemoteConfigHooks::GetDataSegmentAdsRV);
    Call(RemoteConfigHooks::GetDataSegmentAdsIs);
    Call(RemoteConfigHooks::GetDataShowAdsInter);
    Call(RemoteConfigHooks::SetHeroGroupFromRemote, false);
    Call(RemoteConfigHooks::SetPriceUnlockHeroFromRemote_, true, false);
    Call(RemoteConfigHooks::SetConfigGroupFollowLevelAndGroupMain);
    Call(RemoteConfigHooks::GetDataShowAdsInterrup);
    GetHeroTrial();
    GetEventNoel();
    GetSnowFlake();
    GetLevelBossRemoteConfig();
}

// Registers this object by pointer, so it has to stay alive as long as records are saved or
// loaded.
void GameRemoteConfig::RegisterSaveData() { KivFramework::SaveGameManager::I()->RegisterMandatoryData(kRecordName, this); }

// ---- Getters and setters ----

const std::string& GameRemoteConfig::GetTextConfig() const {
    return mSaveData.IsTextLostIt ? InforTerm::termLostIt : InforTerm::termNoThank;
}

// The stored value is left as it is and corrected on reading: 0 or -1 answers 2, 3 answers 3, and
// with IsChina true the answer is 2 whatever is stored.
int GameRemoteConfig::AdsInterStep() const {
    if (IsChina()) return 2;
    return mSaveData.AdsInterStep <= 0 ? 2 : mSaveData.AdsInterStep;
}

// In this getter and the three below, IsChina replaces the stored value, so the matching setters
// still save but have no visible effect while it is true.
bool GameRemoteConfig::UseLevelConfigNew() const { return IsChina() || mSaveData.useLevelConfigNew; }
int GameRemoteConfig::AdsInterStart() const { return IsChina() ? 1 : mSaveData.adsInterStart; }
bool GameRemoteConfig::UnlockHero() const { return IsChina() || mSaveData.unlockHero; }
bool GameRemoteConfig::Feature115() const { return IsChina() || mSaveData.feature115; }

// A choice supplied by the hook wins. Without one, both flags must be on: feature116 true with
// newDailyReward false answers false.
bool GameRemoteConfig::NewDailyReward() const {
    if (RemoteConfigHooks::GetDailyRewardLayoutChoice)
        if (auto choice = RemoteConfigHooks::GetDailyRewardLayoutChoice()) return *choice;
    return mSaveData.feature116 && mSaveData.newDailyReward;
}

// The first entry for the fighter counts if it is listed twice; -1 means it is not listed, which
// differs from a listed amount of 0.
int GameRemoteConfig::GetAmountShowTrial(int indexFighterMerge) const {
    for (const HeroTrialData& d : listHeroTrialData)
        if (d.indexFighterMerge == indexFighterMerge) return d.amountShowTrial;
    return -1;
}

// Both offer amounts are parsed from the saved text at each call, so there is nothing to refresh
// when it changes. "a;3;5" gives 3 here and 5 for boosters; field 0 is not used by either.
int GameRemoteConfig::GetNumberReviveChangeToCash() const { return ParseConvertOfferField(mSaveData.convertOffer, 1); }
int GameRemoteConfig::GetNumberBoosterChangeToCash() const { return ParseConvertOfferField(mSaveData.convertOffer, 2); }

void GameRemoteConfig::ShowEvent() {
    mSaveData.IsTournament = true;
    Changed();
}

// Generates setters that share their getter's name, store the value and mark the record for
// saving. They do not call OnValueChanged, so after setting the hero trial text, for example, the
// parsed list stays old until GetHeroTrial runs.
#define REMOTE_SETTER(Name, Type, field) \
    void GameRemoteConfig::Name(Type v) { \
        mSaveData.field = v;              \
        Changed();                        \
    }
REMOTE_SETTER(IsTextLostIt, bool, IsTextLostIt)
REMOTE_SETTER(IsTournament, bool, IsTournament)
REMOTE_SETTER(IsBattlePass, bool, isBattlePass)
REMOTE_SETTER(IsRemoveAds, bool, IsRemoveAds)
REMOTE_SETTER(IsVibration, bool, IsVibration)
REMOTE_SETTER(UpgradePlus, int, UpgradePlus)
REMOTE_SETTER(AdsInterStep, int, AdsInterStep)
REMOTE_SETTER(IndexColorBackground, int, indexColorBackground)
REMOTE_SETTER(LevelBossStep, int, levelBossStep)
REMOTE_SETTER(UseLevelConfigNew, bool, useLevelConfigNew)
REMOTE_SETTER(UseFeatureNew, bool, useFeatureNew)
REMOTE_SETTER(AdsInterStart, int, adsInterStart)
REMOTE_SETTER(UnlockHero, bool, unlockHero)
REMOTE_SETTER(UnlockHeroPrice, const std::string&, unlockHeroPrice)
REMOTE_SETTER(HeroGroup, const std::string&, heroGroup)
REMOTE_SETTER(NewDailyReward, bool, newDailyReward)
REMOTE_SETTER(SegmentAdsRV, const std::string&, segmentAdsRV)
REMOTE_SETTER(SegmentAdsIs, const std::string&, segmentAdsIs)
REMOTE_SETTER(AdsInterOrder, const std::string&, adsInterOrder)
REMOTE_SETTER(HeroTrial, const std::string&, heroTrial)
REMOTE_SETTER(Feature115, bool, feature115)
REMOTE_SETTER(Feature116, bool, feature116)
REMOTE_SETTER(ConvertOffer, const std::string&, convertOffer)
REMOTE_SETTER(IsShowAdsInterPreBattle, bool, isShowAdsPreBattle)
REMOTE_SETTER(Feature118, bool, feature118)
REMOTE_SETTER(GroupMain, const std::string&, groupMain)
REMOTE_SETTER(BattlePassVipPrice, int, battlePassVipPrice)
#undef REMOTE_SETTER

// ---- Derived settings ----

int GameRemoteConfig::GetEventNoel() {
    // With IsChina true the built-in text is used and the fetched one ignored.
    const std::string_view text = IsChina() ? std::string_view(EVENT_NOEL_CHINA) : std::string_view(mSaveData.eventNoel);
    const auto level = ParseEventNoel(text);
    // Text that is "off" or unreadable returns -1 without calling the hook, so the level set
    // earlier stays. Empty text takes the other path: it parses to -1, and that value is passed
    // on.
    if (!level) return -1;
    Call(RemoteConfigHooks::SetLevelShowEventNoel, *level);
    return *level;
}

// The two flags are independent. One that could not be read is not passed on and keeps its current
// state.
void GameRemoteConfig::GetSnowFlake() {
    const SnowFlags flags = ParseSnowFlake(mSaveData.snowFlake);
    if (flags.inMain) Call(RemoteConfigHooks::SetHasSnowInMain, *flags.inMain);
    if (flags.inUINotMain) Call(RemoteConfigHooks::SetHasSnowInUINotMain, *flags.inUINotMain);
}

void GameRemoteConfig::GetHeroTrial() { listHeroTrialData = ParseHeroTrial(mSaveData.heroTrial); }

// Reads the level from the second field. Empty text gives -1, "on;12" gives 12, "off;12" gives no
// value without a warning, and "on" alone gives no value with one. Any first word other than "off"
// is accepted.
std::optional<int> GameRemoteConfig::ParseEventNoel(std::string_view text) {
    if (text.empty()) return -1;
    if (!RemoteValueText::WithinCap(text, CONFIG_EVENT_NOEL)) return std::nullopt;
    const auto fields = RemoteValueText::Split(text);
    if (fields[0] == "off") return std::nullopt;
    const auto level = fields.size() > 1 ? RemoteValueText::ParseInt(fields[1]) : std::nullopt;
    if (!level) {
        engine::Debug::LogWarning(std::string(CONFIG_EVENT_NOEL) + " Wrong: " + RemoteValueText::Clip(text));
        return std::nullopt;
    }
    return level;
}

// Only the second and fourth fields carry states: "a;on;b;off" gives true for the main screen and
// false for the rest. "a;on" still sets the first flag but logs the text as wrong. A word other
// than "on" or "off" leaves its flag empty without a warning.
GameRemoteConfig::SnowFlags GameRemoteConfig::ParseSnowFlake(std::string_view text) {
    SnowFlags flags;
    if (!RemoteValueText::WithinCap(text, CONFIG_SNOW_FLAKE)) return flags;
    const auto fields = RemoteValueText::Split(text);
    auto state = [](std::string_view word) -> std::optional<bool> {
        if (word == "on") return true;
        if (word == "off") return false;
        return std::nullopt;
    };
    if (fields.size() > 1) flags.inMain = state(fields[1]);
    if (fields.size() > 3) flags.inUINotMain = state(fields[3]);
    else engine::Debug::LogWarning(std::string(CONFIG_SNOW_FLAKE) + " Wrong: " + RemoteValueText::Clip(text));
    return flags;
}

// Reads pairs of fighter index and amount: "3;2;7;1" gives (3, 2) and (7, 1). Reading stops at the
// first bad or incomplete pair and keeps the earlier ones, so "3;2;7" yields (3, 2) and logs
// position 2.
std::vector<HeroTrialData> GameRemoteConfig::ParseHeroTrial(std::string_view text) {
    std::vector<HeroTrialData> out;
    if (text.empty() || !RemoteValueText::WithinCap(text, CONFIG_HERO_TRIAL)) return out;
    const auto fields = RemoteValueText::Split(text);
    for (size_t i = 0; i < fields.size(); i += 2) {
        const auto card = RemoteValueText::ParseInt(fields[i]);
        const auto amount = i + 1 < fields.size() ? RemoteValueText::ParseInt(fields[i + 1]) : std::nullopt;
        if (!card || !amount) {
            engine::Debug::LogError(std::string(CONFIG_HERO_TRIAL) + ": Value Wrong: " + std::to_string(i));
            break;
        }
        out.push_back({*card, *amount});
    }
    return out;
}

// Answers 0 for an oversized text, a missing field or one that is not a number, so callers cannot
// tell these from a real 0.
int GameRemoteConfig::ParseConvertOfferField(std::string_view text, size_t index) {
    if (!RemoteValueText::WithinCap(text, CONFIG_CONVERT_OFFER)) return 0;
    const auto fields = RemoteValueText::Split(text);
    if (index >= fields.size()) return 0;
    return RemoteValueText::ParseInt(fields[index]).value_or(0);
}

// ---- Level-boss table ----

LevelBossSchedule::Ranges GameRemoteConfig::ParseLevelBoss(std::string_view text) {
    // By default start 15 belongs to step 10 and start 50 to step 20. Empty text uses these lists
    // silently; a text that cannot be read or lacks one of the lists uses them with a warning.
    static const LevelBossConfig kDefault{{15, 50}, {10, 20}};
    LevelBossConfig config = kDefault;
    // Both lists are needed to pair starts with steps.
    if (!text.empty() && !ReadRemoteJson(text, CONFIG_LEVEL_BOSS, config, {"start", "step"})) config = kDefault;
    return LevelBossSchedule::FromLists(config.start, config.step);
}

// The ranges are always rebuilt, but the next boss level is computed only while boss levels are
// being inserted.
void GameRemoteConfig::GetLevelBossRemoteConfig() {
    levelBossConfigs = ParseLevelBoss(mSaveData.levelBoss);
    if (RemoteConfigHooks::IsInsertLevelBoss && RemoteConfigHooks::IsInsertLevelBoss()) SetIndexLevelInsertLevelBoss();
}

// Depends on the story progress at the time of the call, so it has to run again when the progress
// moves. Without the hook progress counts as 0.
void GameRemoteConfig::SetIndexLevelInsertLevelBoss() {
    const int progress = RemoteConfigHooks::GetStoryModeProgress ? RemoteConfigHooks::GetStoryModeProgress() : 0;
    indexLevelInsertBoss = LevelBossSchedule::NextBossLevel(levelBossConfigs, progress);
}

// ---- Tournament windows ----

DataTournamentDateOpen GameRemoteConfig::ParseTournamentDayOpen(std::string_view text) {
    // Unlike the boss table, no member is required here. A text that leaves one out is accepted
    // with that member at its type's own default, and GetDataDayOpenTournament deals with empty
    // lists.
    static const DataTournamentDateOpen kDefault{{15}, {"T7", "CN"}};
    DataTournamentDateOpen data = kDefault;
    if (!text.empty() && !ReadRemoteJson(text, CONFIG_TOURNAMENT_TIME_OPEN, data)) data = kDefault;
    return data;
}

void GameRemoteConfig::GetDataDayOpenTournament() {
    const DataTournamentDateOpen data = ParseTournamentDayOpen(mSaveData.dataTournamentDayOpen);
    // Only the first level counts, and a negative one becomes 0: {15, 30} gives 15, {-3} gives 0
    // and an empty list gives 0. This is updated even when the clock is still unknown.
    levelBeginShowTournament = data.level.empty() ? 0 : std::max(0, data.level.front());
    const std::vector<std::string> codes = data.day.empty() ? std::vector<std::string>{"T7", "CN"} : data.day;

    // The device clock is used only when no hook is installed. An installed hook that has no time
    // yet ends the method below, and the windows already built remain until a later call.
    std::optional<engine::Clock::TimePoint> now =
        RemoteConfigHooks::ServerTimeUtc ? RemoteConfigHooks::ServerTimeUtc() : engine::Clock::UtcNow();
    if (!now) return;  // the server clock is not known yet
    listDayOpenTournament = TournamentSchedule::Build(codes, KivFramework::ToDateTime(*now));
}
