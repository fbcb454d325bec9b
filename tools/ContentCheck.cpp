/*
 * Loads the packaged data tables and collects a text line for each broken rule it finds: missing
 * references, wrong positions, gaps in ranges, lists that are too short. Run drives a single
 * Checker, which keeps the catalogues, the loaded tables and the problem list as shared state. The
 * order of the checks matters, because later ones read what earlier ones stored, such as the
 * fighter table, the upgrade table and the set of hub heroes. A failed check does not stop the
 * run; a table that did not load stays null and tests that depend on it are skipped.
 */
#include "tools/ContentCheck.h"

#include "combat/FighterAssets.h"
#include "combat/FighterModel.h"
#include "combat/SkillTemplateLoader.h"

#include "data/BoosterConfig.h"
#include "data/CashOfferConfig.h"
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "data/ConfigAI.h"
#include "data/ConfigAnimationMerge.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigBossEvent.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigGroupCharacterMain.h"
#include "data/ConfigMap.h"
#include "data/IntroSceneData.h"
#include "data/MapSceneData.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigPackMerge.h"
#include "data/ConfigRankingFake.h"
#include "data/ConfigRewardBonusLevelBoss.h"
#include "data/ConfigRewardRanking.h"
#include "data/ConfigSetGroupFollowLevel.h"
#include "data/ConfigTournament.h"
#include "data/ConfigTryHeroNew.h"
#include "data/ConfigUpgradeLevel.h"
#include "data/CustomNormalSkillBoss.h"
#include "data/DailyPackConfig.h"
#include "data/DataAssets.h"
#include "data/HandleCatalog.h"
#include "data/PackConfig.h"
#include "services/FrameworkGlobalConfig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string S(int v) { return std::to_string(v); }

// The generated players of the local leaderboard, each named from the country table.
constexpr int kGeneratedPlayers = 999;
// Days on one page of the 7-day calendar.
constexpr size_t kDaysPerPage = 7;
// At("records", 3) gives "records[3]", so a problem line points at the entry by its zero-based
// position.
std::string At(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

// The table pointers start null and are filled by the Check methods, so a method must test the
// ones it uses. The small helpers (Named, Fighter, Reward and the like) report and carry on
// instead of stopping the run, which lets one pass list many problems.
class Checker {
public:
    std::vector<std::string> problems;

    void Fail(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }

    // Reports a failed load and returns null, so callers only have to skip their work. It fits
    // where a missing table is itself a problem; code that loads the same asset a second time
    // calls DataAssets::Load directly and so avoids a double report.
    template <typename T>
    const T* Need(const std::string& path) {
        const T* t = DataAssets::Load<T>(path);
        if (!t) Fail(path, "does not load" + Refusal(path));
        return t;
    }
    // The field an asset was refused for, as a suffix of its problem line.
    static std::string Refusal(const std::string& path) {
        // An empty field name adds nothing, so the problem line then says only that the asset does
        // not load.
        const std::string field = DataAssets::RefusedField(path);
        return field.empty() ? std::string() : " (bad value in field '" + field + "')";
    }

    // --- catalogues -------------------------------------------------------------------------
    const HandleCatalog* sprites = nullptr;
    // A catalogue that failed to load stays null, which turns its name checks off; the failure
    // itself has then been reported by Need in Run.
    const HandleCatalog* materials = nullptr;
    const HandleCatalog* clips = nullptr;
    const HandleCatalog* audio = nullptr;
    const HandleCatalog* videos = nullptr;
    const HandleCatalog* prefabs = nullptr;
    std::map<std::string, size_t> terms;  // key -> number of languages it has

    // An empty name counts as not set and passes. Fields that must be filled therefore need their
    // own test for emptiness, as CheckFighterAssets has for idleAnim.
    void Named(const HandleCatalog* cat, const char* kind, const std::string& name, const std::string& where) {
        if (name.empty() || !cat) return;
        if (!cat->Has(name)) Fail(where, std::string(kind) + " '" + name + "' is not in Catalog/" + CatalogName(kind));
    }
    // The kind is also the word printed in the message. Anything not listed falls through to
    // Prefabs, so a new kind of catalogue needs its own line here.
    static std::string CatalogName(const std::string& kind) {
        if (kind == "sprite") return "Sprites";
        if (kind == "material") return "Materials";
        if (kind == "clip") return "AnimationClips";
        if (kind == "audio clip") return "AudioClips";
        if (kind == "video clip") return "VideoClips";
        return "Prefabs";
    }
    void Sprite(const SpriteHandle& h, const std::string& where) { Named(sprites, "sprite", h.name, where); }
    void Clip(const std::string& name, const std::string& where) { Named(clips, "clip", name, where); }
    void Prefab(const std::string& path, const std::string& where) { Named(prefabs, "prefab", path, where); }
    // Looks the key up in the map filled by LoadTerms. An entry with one text is reported, an
    // entry with two passes, and an empty key is skipped. If LoadTerms failed, the map is empty
    // and each non-empty key that comes here is reported too.
    void Term(const std::string& key, const std::string& where) {
        if (key.empty()) return;
        auto it = terms.find(key);
        if (it == terms.end()) Fail(where, "term '" + key + "' is not in Localization/terms.json");
        else if (it->second < 2) Fail(where, "term '" + key + "' lacks its Chinese text");
    }

    void LoadTerms() {
        std::ifstream in(engine::Resources::Root() / "Localization/terms.json", std::ios::binary);
        std::ostringstream ss;
        // A file that cannot be opened leaves the text empty, which is not valid JSON, so a
        // missing and a malformed file end in the same problem line.
        if (in) ss << in.rdbuf();
        auto j = engine::ParseJson(ss.str());
        if (!j || !j->is_object() || !j->contains("terms") || !(*j)["terms"].is_object()) {
            Fail("Localization/terms", "is missing or not {\"languages\":[...],\"terms\":{...}}");
            return;
        }
        // Only the number of texts is kept, not the texts. A value that is not an array counts as
        // 0, so Term reports it like an entry with too few texts.
        for (auto it = (*j)["terms"].begin(); it != (*j)["terms"].end(); ++it)
            terms[it.key()] = it.value().is_array() ? it.value().size() : 0;
    }

    // --- fighters -----------------------------------------------------------------------------
    const ConfigFighter* fighters = nullptr;
    // Filled by CheckFighters together with fighters, which is why that check has to run before
    // the others that look up fighters or bosses.
    const ConfigCustomBoss* bosses = nullptr;

    // Null means either that the id is unknown, which is reported here, or that the table never
    // loaded, which Need has reported already. Callers test the result before reading the record
    // and need not report again.
    const ConfigFighterRecord* Fighter(int id, const std::string& where) {
        const ConfigFighterRecord* r = fighters ? fighters->GetRecord(id) : nullptr;
        if (fighters && !r) Fail(where, "fighter " + S(id) + " is not in DataTable/ConfigFighter");
        return r;
    }
    // Goes through Fighter first, so an unknown fighter gives one line about the fighter and none
    // about the skin.
    void SkinIndex(int fighter, int skin, const std::string& where) {
        const ConfigFighterRecord* r = Fighter(fighter, where);
        if (r && !r->GetDataSkin(skin)) Fail(where, "fighter " + S(fighter) + " has no skin " + S(skin));
    }
    // A skin named by its Name must resolve back to its fighter by the game's name-prefix rule.
    void SkinName(const std::string& name, const std::string& where, int expectFighter = 0) {
        if (name.empty() || !fighters) return;
        int id = 0;
        // The look-up yields a fighter id and a skin index, and the skin found there must carry
        // the very name that was asked for. Without that comparison a wrong match would pass as
        // long as it hit some skin. An expectFighter of 0 accepts a skin of any fighter.
        int index = GlobalInfo::GetCharIdAndIndexSkin(name, id);
        const ConfigFighterRecord* r = fighters->GetRecord(id);
        const SkinItem* s = r ? r->GetDataSkin(index) : nullptr;
        if (!s || s->Name != name) Fail(where, "skin '" + name + "' names no skin of any fighter");
        else if (expectFighter > 0 && id != expectFighter)
            Fail(where, "skin '" + name + "' belongs to fighter " + S(id) + ", not " + S(expectFighter));
    }
    // For CHARACTER the amount is a fighter id and must exist; for the other kinds it is a
    // quantity that may be 0 but not negative. A reward of kind None is not looked at.
    void Reward(const RewardData& r, const std::string& where) {
        if (r.type == RewardType::CHARACTER) Fighter(r.amount, where + "._Amount");
        else if (r.type != RewardType::None && r.amount < 0) Fail(where, "negative amount " + S(r.amount));
    }
    // Lets tables that keep kind and amount in separate fields share the rule above.
    void RewardKind(RewardType type, int amount, const std::string& where) { Reward(RewardData(type, amount), where); }
    // Pack rewards name their kind as text. An unknown kind ends the check, since the kind decides
    // how the other fields are read. For "Skin" the fighter is in indexCharacterIfSkin and the
    // skin index in amountReward, so an amountReward of 2 asks for that fighter's skin at index 2.
    void PackReward(const RewardInfor& r, const std::string& where) {
        if (!RewardInfor::IsKnownType(r.typeReward)) {
            Fail(where + ".typeReward", "unknown reward kind '" + r.typeReward + "'");
            return;
        }
        if (r.typeReward == "Character") Fighter(r.indexCharacterIfSkin, where + ".indexCharacterIfSkin");
        if (r.typeReward == "Skin") SkinIndex(r.indexCharacterIfSkin, r.amountReward, where);
    }

    // Checks the fighter table by itself and against the assets that each record names. It stores
    // fighters and bosses for the later checks, so it comes first in Run.
    void CheckFighters() {
        fighters = Need<ConfigFighter>("DataTable/ConfigFighter");
        bosses = Need<ConfigCustomBoss>("DataTable/ConfigCustomBoss");
        if (!fighters) return;
        const std::string T = "DataTable/ConfigFighter";
        if (fighters->records.empty()) Fail(T + ".records", "has no records");
        std::set<int> ids;
        // These two variables enforce one order: ids up to 25 first and ascending, larger ids
        // after them in any order. The ids 1, 6, 25, 62, 40 pass; in 1, 62, 7 the 7 is reported,
        // and in 6, 1 the 1 is.
        bool pastOrdinary = false;
        int lastOrdinary = 0;
        for (size_t i = 0; i < fighters->records.size(); ++i) {
            const auto& f = fighters->records[i];
            const std::string w = T + " " + At("records", i) + " (fighter " + S(f.id) + ")";
            if (!ids.insert(f.id).second) Fail(w, "id " + S(f.id) + " is used twice");
            // An ordinary id equal to the one before passes this chain, since the set above has
            // already reported the duplicate.
            if (f.id > 25) pastOrdinary = true;
            else if (pastOrdinary) Fail(w, "ids up to 25 must come before every larger id");
            else if (f.id < lastOrdinary) Fail(w, "ids up to 25 must be in ascending order");
            else lastOrdinary = f.id;
            if (f.skinItems.empty()) Fail(w, "has no skin");
            if (f.skinItems.size() > 9) Fail(w, "has more than 9 skins");
            // all_of is true for an empty list, so a fighter without skins gets this line besides
            // the one above. The size test on skin 0 below is needed for the same empty case.
            if (std::all_of(f.skinItems.begin(), f.skinItems.end(), [](const SkinItem& s) { return s.IsEventSkin; }))
                Fail(w, "has no skin that is not an event skin");
            if (f.skinItems.size() > 0 && f.skinItems[0].IsEventSkin) Fail(w, "skin 0 (the default) is an event skin");
            for (size_t k = 0; k < f.skinItems.size(); ++k) {
                const auto& s = f.skinItems[k];
                const std::string sw = w + "." + At("skinItems", k);
                // Names count from 1 while indexes count from 0: skinItems[0] of a fighter named
                // Hero must be Hero_1 and skinItems[2] must be Hero_3. With at most 9 skins the
                // number stays a single digit.
                if (s.Name != f.name + "_" + std::to_string(k + 1))
                    Fail(sw + ".Name", "'" + s.Name + "' should be '" + f.name + "_" + std::to_string(k + 1) + "'");
                // Beyond the spelling, the name must lead back to this very fighter through the
                // game's look-up. That fails when the look-up settles on a different fighter for
                // the same name.
                SkinName(s.Name, sw + ".Name", f.id);
                Sprite(s.AvatarSkin, sw + ".AvatarSkin");
                Sprite(s.AvatarSkinFlip, sw + ".AvatarSkinFlip");
                for (size_t m = 0; m < s.MaterialPart.size(); ++m)
                    Named(materials, "material", s.MaterialPart[m].MaterialResourcePath,
                          sw + "." + At("MaterialPart", m) + ".MaterialResourcePath");
            }
            Named(materials, "material", f.materialWeapon.name, w + ".materialWeapon");
            // The files are looked up by the first item of level_data, while the comma test below
            // forbids a second one. Bosses use the whole string for their extra skill file, which
            // is the same name as long as that rule holds.
            const std::string asset = f.GetLevelData().front();
            if (f.level_data.find(',') != std::string::npos) Fail(w + ".level_data", "must hold exactly one asset name");
            if (!DataAssets::Load<CharacterInfo>("CharacterInfo/" + asset))
                Fail(w + ".level_data", "CharacterInfo/" + asset + " does not load");
            if (!DataAssets::Load<CharacterPower>("CharacterPower/" + asset))
                Fail(w + ".level_data", "CharacterPower/" + asset + " does not load" + Refusal("CharacterPower/" + asset));
            // Bosses need two things more: a record in the boss table, tested only when that table
            // loaded, and a skill file of their own.
            if (f.isBoss) {
                if (bosses && !bosses->GetRecord(f.id)) Fail(w, "is a boss without a ConfigCustomBoss record");
                if (!DataAssets::Load<CustomNormalSkillBoss>("ConfigCustomNormalSkillBoss/" + f.level_data))
                    Fail(w + ".level_data", "ConfigCustomNormalSkillBoss/" + f.level_data + " does not load");
            }
            if (f.price_type == CurrencyType::ZENIE && f.unlock_price == 0 && (f.isCharacterMerge || f.isBoss))
                Fail(w, "fused heroes and bosses must not be free (free fighters are unlocked on a first run)");
        }
        // Fighters the game names by id.
        for (int id : {1, 6, 7, 17, 18, 19, 20, 21, 22, 23, 24, 25, 62, 63}) Fighter(id, T + " (required)");
        // The ids 1, 6, 7 and 22 from the list above only have to exist; the ones here must be
        // fused heroes as well. A missing record is skipped because the line above has reported
        // it.
        for (int id : {17, 18, 19, 20, 21, 23, 24, 25, 62, 63})
            if (const auto* r = fighters->GetRecord(id); r && !r->isCharacterMerge)
                Fail(T + " (fighter " + S(id) + ")", "must be a fused hero");
        // The names with the suffixes 2 to 6 are the skins at index 1 to 5, so six skins cover
        // them. Each name is resolved through SkinName and has to end at fighter 7.
        if (const auto* glover = fighters->GetRecord(7)) {
            if (glover->skinItems.size() < 6) Fail(T + " (fighter 7)", "needs at least 6 skins");
            for (int k = 2; k <= 6; ++k) SkinName(glover->name + "_" + S(k), T + " (fighter 7 reward skins)", 7);
        }
        if (fighters->GetListFighterId().empty()) Fail(T, "offers no random opponent");
    }

    // Follows each animation asset from the fighter table into its clips, prefabs, sounds, hit
    // descriptions and damage rows. The boss skill files come in a second loop that goes by
    // fighter, since the first one skips repeated assets. CheckFighters must have stored the
    // fighter table, or nothing is checked.
    void CheckFighterAssets() {
        if (!fighters) return;
        std::set<std::string> seen;
        for (const auto& f : fighters->records) {
            const std::string asset = f.GetLevelData().front();
            // Fighters may share an asset; checking it once keeps the same problems from being
            // listed again for each of them.
            if (!seen.insert(asset).second) continue;
            const auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/" + asset);
            const auto* power = DataAssets::Load<CharacterPower>("CharacterPower/" + asset);
            // CheckFighters has already reported whichever of the two files did not load, so the
            // asset is left out quietly.
            if (!info || !power) continue;
            const std::string I = "CharacterInfo/" + asset;
            // The fixed prefix makes this path non-empty even when animatorController is empty, so
            // an asset without a controller is looked up in the catalogue and not passed over as
            // an unset name.
            Prefab("Prefabs/Characters/Vexo/" + info->animatorController, I + ".animatorController");
            for (const auto* n : {&info->idleAnim, &info->moveForwardAnim, &info->moveBackwardAnim, &info->jumpStartAnim,
                                  &info->jumpOnAirAnim, &info->jumpGrounding, &info->blockAnim, &info->blockHitAnim,
                                  &info->wakeAnim, &info->enemyWakeUpWhenGetHitHard, &info->DeadAnim, &info->stunAnim})
                Clip(*n, I);
            // Clip lets empty names pass, so the other states in the list above may be left out as
            // far as this check goes. The idle clip may not, hence the separate test.
            if (info->idleAnim.empty()) Fail(I + ".idleAnim", "is empty");
            for (const auto* list : {&info->hittedNormalAnim, &info->hittedHardAnim, &info->hittedCustomAnim, &info->cacheAnims})
                for (const auto& n : *list) Clip(n, I);
            // Collects the hit indexes that the asset needs. After all moves are read, each one
            // must have both a description in HitDataList and a row in CharacterPower.
            std::set<int> usedHits;
            if (info->comboAtkAnims.empty()) Fail(I + ".comboAtkAnims", "has no combo chain");
            for (size_t c = 0; c < info->comboAtkAnims.size(); ++c)
                for (size_t s = 0; s < info->comboAtkAnims[c].animationHitDatas.size(); ++s) {
                    const auto& step = info->comboAtkAnims[c].animationHitDatas[s];
                    const std::string w = I + "." + At("comboAtkAnims", c) + "." + At("animationHitDatas", s);
                    Clip(step.animeName, w + ".animeName");
                    Prefab(step.inforGetHit.effectGetHit.name, w + ".inforGetHit.effectGetHit");
                    Prefab(step.inforGetHit.effectExtra.name, w + ".inforGetHit.effectExtra");
                    for (size_t e = 0; e < step.hitEvent.size(); ++e) {
                        const auto& he = step.hitEvent[e];
                        // An index used by several steps is kept once, so a missing description
                        // gives one line per asset and not one per step.
                        usedHits.insert(static_cast<int>(he.hitIndex));
                        for (size_t p = 0; p < he.comboFire.projectiles.size(); ++p)
                            Projectile(he.comboFire.projectiles[p], w + "." + At("hitEvent", e) + ".comboFire." + At("projectiles", p));
                        for (size_t x = 0; x < he.comboFire.fx.size(); ++x)
                            Prefab(he.comboFire.fx[x].template_.name, w + "." + At("hitEvent", e) + ".comboFire." + At("fx", x));
                    }
                }
            for (const auto& n : info->normalMoveData.animeName) Clip(n, I + ".normalMoveData.animeName");
            for (size_t p = 0; p < info->normalMoveData.projectiles.size(); ++p)
                Projectile(info->normalMoveData.projectiles[p], I + ".normalMoveData." + At("projectiles", p));
            // The normal move needs hit data only when it fires something; without projectiles
            // NORMAL_MOVE is not added to the required indexes.
            if (!info->normalMoveData.projectiles.empty()) usedHits.insert(static_cast<int>(HitDataIndexName::NORMAL_MOVE));
            // The field holds only the part after SkillUlti/, so it has to be tested for emptiness
            // before the prefix is put in front of it.
            if (info->ultiMoveDataPath.empty()) Fail(I + ".ultiMoveDataPath", "is empty");
            else Prefab("SkillUlti/" + info->ultiMoveDataPath, I + ".ultiMoveDataPath");
            for (size_t u = 0; u < info->ultimateMoveWithBossDatas.size(); ++u) {
                const auto& ub = info->ultimateMoveWithBossDatas[u];
                const std::string w = I + "." + At("ultimateMoveWithBossDatas", u);
                if (!ub.ultimateMoveWithBossDataPath.empty())
                    Prefab("SkillUlti/" + ub.ultimateMoveWithBossDataPath, w + ".ultimateMoveWithBossDataPath");
                // A negative idCharacterBoss is skipped as naming no fighter; from 0 up it must be
                // a boss in the fighter table.
                if (ub.idCharacterBoss >= 0) {
                    const auto* b = Fighter(ub.idCharacterBoss, w + ".idCharacterBoss");
                    if (b && !b->isBoss) Fail(w + ".idCharacterBoss", "fighter " + S(ub.idCharacterBoss) + " is not a boss");
                }
            }
            // These two indexes are required of every asset, whether or not a move above uses
            // them.
            for (int k : {50, 100}) usedHits.insert(k);
            Prefab(info->effectDameHit.template_.name, I + ".effectDameHit");
            Prefab(info->effectHitGround.name, I + ".effectHitGround");
            Prefab(info->blockEffect.template_.name, I + ".blockEffect");
            std::set<int> described;
            for (size_t h = 0; h < info->HitDataList.size(); ++h) {
                described.insert(static_cast<int>(info->HitDataList[h].hitIndex));
                Prefab(info->HitDataList[h].hitEffect.name, I + "." + At("HitDataList", h) + ".hitEffect");
            }
            // Two independent look-ups: if a step uses index 3 and neither file knows it, two
            // lines result, one for each file.
            for (int k : usedHits) {
                if (!described.count(k)) Fail(I + ".HitDataList", "has no hit description for index " + S(k));
                if (!power->GetRecord(k)) Fail("CharacterPower/" + asset, "has no damage row for hit index " + S(k));
            }
            for (size_t s = 0; s < info->SoundDataList.size(); ++s)
                Named(audio, "audio clip", info->SoundDataList[s].clip.name, I + "." + At("SoundDataList", s) + ".clip");
            for (size_t c = 0; c < info->cacheData.size(); ++c)
                Prefab(info->cacheData[c].template_.name, I + "." + At("cacheData", c) + ".template");
            if (power->MaxHP <= 0 || power->MaxMP <= 0) Fail("CharacterPower/" + asset, "needs MaxHP and MaxMP above 0");
            // The clips the battle loads from their own files, and the model's.
            std::vector<std::string> files(info->cacheAnims.begin(), info->cacheAnims.end());
            // The first combo chain joins cacheAnims in the list of files to open. The clips of
            // later chains are checked only by name, in the loop over the combos above.
            if (!info->comboAtkAnims.empty())
                for (const auto& step : info->comboAtkAnims.front().animationHitDatas) files.push_back(step.animeName);
            for (const auto& n : files) {
                if (n.empty()) continue;
                // A name in the clip catalogue does not prove that the file loads, so the clip is
                // opened here and its length is checked as well.
                const auto* clip = engine::AnimationClip::Load("Animations/" + n);
                if (!clip) Fail(I, "clip file Animations/" + n + " does not load");
                else ClipLength(*clip, "Animations/" + n + ".length");
            }
            const std::string model = std::string(FighterModel::kRoot) + info->animatorController;
            // Each step passes null on: no controller name, no model, no Animator, or an Animator
            // without a controller all lead to the loop being skipped. Nothing is reported for
            // that here; CheckShowcases has the line for a fighter without a model.
            const auto* go = info->animatorController.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(model);
            const auto* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
            if (const engine::AnimatorController* ctl = animator ? animator->controller.get() : nullptr)
                for (const auto& clip : ctl->clips) ClipLength(clip, model + " clip '" + clip.name + "'.length");
        }
        for (const auto& f : fighters->records) {
            if (!f.isBoss) continue;
            const auto* extra = DataAssets::Load<CustomNormalSkillBoss>("ConfigCustomNormalSkillBoss/" + f.level_data);
            // CheckFighters has already reported a boss whose skill file does not load.
            if (!extra) continue;
            const std::string w = "ConfigCustomNormalSkillBoss/" + f.level_data;
            if (extra->listNormalSkillAdded.empty()) Fail(w, "adds no skill");
            for (size_t k = 0; k < extra->listNormalSkillAdded.size(); ++k) {
                const auto& move = extra->listNormalSkillAdded[k];
                for (const auto& n : move.animeName) Clip(n, w + "." + At("listNormalSkillAdded", k) + ".animeName");
                for (size_t p = 0; p < move.projectiles.size(); ++p)
                    Projectile(move.projectiles[p], w + "." + At("listNormalSkillAdded", k) + "." + At("projectiles", p));
            }
        }
    }

    // The longest clip a move may play: one longer never hands the fighter back within a battle.
    static constexpr float kMaxClipSeconds = 60.f;
    // The negated comparison makes a NaN length fail too, since NaN > 0 is false. The upper limit
    // is inclusive: 60 passes, 60.5 and 0 do not.
    void ClipLength(const engine::AnimationClip& clip, const std::string& where) {
        if (!(clip.length > 0.f) || clip.length > kMaxClipSeconds)
            Fail(where, "a clip must last more than 0 and at most " + S(static_cast<int>(kMaxClipSeconds)) + " s, not " +
                            std::to_string(clip.length));
    }

    // A set template wins, and templatePath is then not looked at. The path holds only the part
    // after SkillNormal/, so it is tested for emptiness before the prefix is added; a projectile
    // with neither is reported.
    void Projectile(const ProjectileData& p, const std::string& where) {
        if (p.template_.IsSet()) Prefab(p.template_.name, where + ".template");
        else if (p.templatePath.empty()) Fail(where, "names neither a template nor a templatePath");
        else Prefab("SkillNormal/" + p.templatePath, where + ".templatePath");
    }

    // --- story and opponents -------------------------------------------------------------------
    const ConfigAI* ai = nullptr;
    // Kept as a member for UpgradeRange, which the boss event table and the story tables share.
    const ConfigUpgradeLevel* upgrades = nullptr;

    // Has to run before CheckStory, which reads ai and upgrades and leaves those tests out while
    // they are null.
    void CheckOpponents() {
        ai = Need<ConfigAI>("DataTable/ConfigAI");
        upgrades = Need<ConfigUpgradeLevel>("DataTable/ConfigUpgradeLevel");
        if (ai) {
            // With ids equal to positions, the count below is enough to prove that a profile
            // exists: 14 records mean the ids 0 to 13.
            for (size_t i = 0; i < ai->records.size(); ++i)
                if (ai->records[i].id != static_cast<int>(i))
                    Fail("DataTable/ConfigAI " + At("records", i) + ".id", "must equal its position " + S(static_cast<int>(i)));
            if (ai->records.size() < 14) Fail("DataTable/ConfigAI", "needs at least 14 profiles (bosses use profile 13)");
        }
        // The link is checked in both directions: here each fighter needs an upgrade record, and
        // in the next loop each record must name a known fighter.
        if (fighters && upgrades)
            for (const auto& f : fighters->records)
                if (!upgrades->GetRecord(f.id))
                    Fail("DataTable/ConfigUpgradeLevel", "has no record for fighter " + S(f.id));
        if (upgrades)
            for (size_t i = 0; i < upgrades->records.size(); ++i) {
                const auto& u = upgrades->records[i];
                const std::string w = "DataTable/ConfigUpgradeLevel " + At("records", i);
                Fighter(u.id, w + ".id");
                for (size_t k = 0; k < u.RewardHP.size(); ++k) Reward(u.RewardHP[k], w + "." + At("RewardHP", k));
                for (size_t k = 0; k < u.RewardDMG.size(); ++k) Reward(u.RewardDMG[k], w + "." + At("RewardDMG", k));
            }
        if (const auto* be = Need<ConfigBossEvent>("DataTable/ConfigBossEvent")) {
            // The first match count not covered so far. Records for 0..4 and 5..9 move it from 0
            // to 5 to 10; a record that starts anywhere else leaves a gap or overlaps. It is a
            // long long because NumberTo may be INT_MAX, and adding 1 to that would overflow an
            // int.
            long long next = 0;
            for (size_t i = 0; i < be->records.size(); ++i) {
                const auto& r = be->records[i];
                const std::string w = "DataTable/ConfigBossEvent " + At("records", i);
                if (r.NumberFrom != next) Fail(w + ".NumberFrom", "should be " + std::to_string(next) + " to cover every match count");
                if (r.NumberTo < r.NumberFrom) Fail(w + ".NumberTo", "is below NumberFrom");
                UpgradeRange(r.MinUpgradeLevel, r.MaxUpgradeLevel, w);
                next = static_cast<long long>(r.NumberTo) + 1;
            }
            // Only a last record that ends at INT_MAX brings next past it, so the table has to be
            // open-ended. An empty table leaves next at 0 and fails as well.
            if (next <= INT_MAX) Fail("DataTable/ConfigBossEvent", "match counts from " + std::to_string(next) + " are not covered");
        }
    }

    // A range is valid when 0 <= lo <= hi. The upper level may equal the number of upgrade values:
    // with 10 values level 10 passes and level 11 does not. Both the HP and the DMG list have to
    // be long enough, for each fighter in the upgrade table.
    void UpgradeRange(int lo, int hi, const std::string& where) {
        if (lo < 0 || hi < lo) Fail(where, "upgrade range " + S(lo) + ".." + S(hi) + " is not a range");
        if (upgrades)
            for (const auto& u : upgrades->records)
                if (hi > static_cast<int>(u.UpgradeValueHP.size()) || hi > static_cast<int>(u.UpgradeValueDMG.size())) {
                    Fail(where, "upgrade level " + S(hi) + " is past the upgrade values of fighter " + S(u.id));
                    // One line per range is enough; without the break a level that is too high
                    // would be listed again for each fighter with too few values.
                    break;
                }
    }

    // Checks one story table. Its levels refer to fighters, AI profiles and upgrade levels, so
    // CheckFighters and CheckOpponents must have run before. needBossLevel demands at least one
    // level of type Boss.
    void CheckStory(const std::string& path, bool needBossLevel) {
        const auto* story = Need<ConfigEnemy>(path);
        if (!story) return;
        if (story->records.size() < 60) Fail(path, "has fewer than 60 levels");
        bool anyBoss = false;
        for (size_t i = 0; i < story->records.size(); ++i) {
            const auto& r = story->records[i];
            const std::string w = path + " " + At("records", i);
            if (r.Level != static_cast<int>(i)) Fail(w + ".Level", "must equal its position " + S(static_cast<int>(i)));
            // An id of 0 or less stands for no enemy and is not looked up; the same goes for
            // EnemyBoss below.
            if (r.EnemyId > 0) Fighter(r.EnemyId, w + ".EnemyId");
            if (r.EnemyBoss > 0) {
                const auto* b = Fighter(r.EnemyBoss, w + ".EnemyBoss");
                if (b && !b->isBoss) Fail(w + ".EnemyBoss", "fighter " + S(r.EnemyBoss) + " is not a boss");
            }
            // A boss level may name its opponent in either field and fails only when both are
            // unset. The flag feeds the test after the loop that the story has a boss level at
            // all.
            if (r.TypeLevel == EnemyLevelType::Boss) {
                anyBoss = true;
                if (r.EnemyBoss <= 0 && r.EnemyId <= 0) Fail(w, "a boss level names no boss");
            }
            if (ai && !ai->GetRecord(r.indexConfigAI)) Fail(w + ".indexConfigAI", "AI profile " + S(r.indexConfigAI) + " is not in DataTable/ConfigAI");
            UpgradeRange(r.MinUpgradeLevel, r.MaxUpgradeLevel, w);
            Reward(r.RewardLevel, w + ".RewardLevel");
            if (!r.NameSkin.empty()) {
                if (!r.IsMilestone()) Fail(w + ".NameSkin", "only milestone levels earn a skin");
                // The skin has to belong to the enemy of the same level; a level without an enemy
                // passes 0, which accepts a skin of any fighter.
                SkinName(r.NameSkin, w + ".NameSkin", r.EnemyId > 0 ? r.EnemyId : 0);
            }
        }
        if (needBossLevel && !anyBoss) Fail(path, "has no boss level");
        for (size_t i = 0; i < story->NameSkinHeroReward.size(); ++i)
            SkinName(story->NameSkinHeroReward[i], path + " " + At("NameSkinHeroReward", i));
    }

    // Links the boss table back to the fighter table; CheckFighters covers the other direction,
    // from boss fighters to their records.
    void CheckBosses() {
        if (!bosses) return;
        const std::string T = "DataTable/ConfigCustomBoss";
        for (size_t i = 0; i < bosses->records.size(); ++i) {
            const auto& b = bosses->records[i];
            const std::string w = T + " " + At("records", i);
            const auto* f = Fighter(b.id, w + ".id");
            if (f && !f->isBoss) Fail(w + ".id", "fighter " + S(b.id) + " is not a boss");
            Clip(b.animationGetHit, w + ".animationGetHit");
            Clip(b.animationIdleInUI, w + ".animationIdleInUI");
            // An empty name passes, as the boss then names no intro of its own. The default intro
            // is checked once, at the end of this method.
            if (!b.animationCutSceneIntro.empty()) Intro(b.animationCutSceneIntro, w + ".animationCutSceneIntro");
        }
        // Counts the fighters flagged as bosses, not the rows of the boss table, so adding a boss
        // record alone does not raise it.
        int count = 0;
        if (fighters)
            for (const auto& f : fighters->records) count += f.isBoss ? 1 : 0;
        if (count < 6) Fail(T, "needs at least 6 bosses, the fighter table has " + S(count));
        for (size_t i = 0; i < bosses->sortShowBoss.size(); ++i) {
            const int id = bosses->sortShowBoss[i];
            const std::string w = T + " " + At("sortShowBoss", i);
            Fighter(id, w);
            if (!bosses->GetRecord(id)) Fail(w, "boss " + S(id) + " has no ConfigCustomBoss record");
        }
        // The index must point into sortShowBoss: with 6 entries 0 to 5 are valid, and an empty
        // list fails whatever the index is.
        if (bosses->indexSortBossStart < 0 || bosses->indexSortBossStart >= static_cast<int>(bosses->sortShowBoss.size()))
            Fail(T + ".indexSortBossStart", "is outside sortShowBoss");
        Intro(IntroSceneData::kNormal, T + " (the default intro)");
    }

    // --- maps, countries ------------------------------------------------------------------------
    const ConfigFlagCountry* countries = nullptr;

    // An intro is a template of the catalogue built from its intro file.
    void Intro(const std::string& name, const std::string& where) {
        // The name must be in the prefab catalogue and its file must load; each failure has its
        // own line. The load does not log, because the problem line already carries the refused
        // field.
        const std::string path = std::string(IntroSceneData::kRoot) + name;
        Prefab(path, where);
        if (!DataAssets::Load<IntroSceneData>(path, /*log=*/false))
            Fail(where, "intro '" + name + "' has no usable intro file '" + path + "'" + Refusal(path));
    }

    // A map's scene is built from its layout; the layout's props and effects need no catalogue.
    void StageLayout(const std::string& nameMap, const std::string& where) {
        const std::string path = std::string(MapSceneData::kRoot) + nameMap;
        if (!DataAssets::Load<MapSceneData>(path, /*log=*/false))
            Fail(where, "map '" + nameMap + "' has no usable stage layout '" + path + "'" + Refusal(path));
    }

    // Maps need ids equal to their positions and a usable layout. The country table comes after
    // them and before the ranking entries that index into it; if it does not load, those entries
    // are not checked.
    void CheckMapsAndCountries() {
        if (const auto* maps = Need<ConfigMap>("DataTable/ConfigMap")) {
            if (maps->records.size() < 3) Fail("DataTable/ConfigMap", "needs at least 3 maps");
            for (size_t i = 0; i < maps->records.size(); ++i) {
                if (maps->records[i].id != static_cast<int>(i))
                    Fail("DataTable/ConfigMap " + At("records", i) + ".id", "must equal its position");
                if (maps->records[i].nameMap.empty()) Fail("DataTable/ConfigMap " + At("records", i) + ".nameMap", "is empty");
                else StageLayout(maps->records[i].nameMap, "DataTable/ConfigMap " + At("records", i) + ".nameMap");
            }
        }
        countries = Need<ConfigFlagCountry>("DataTable/ConfigFlagCountry");
        if (!countries) return;
        // The total has to reach kGeneratedPlayers: 998 names fail, 999 pass.
        if (countries->TotalNames() < kGeneratedPlayers)
            Fail("DataTable/ConfigFlagCountry", "holds " + S(countries->TotalNames()) +
                                                    " player names; the local leaderboard needs " +
                                                    S(kGeneratedPlayers));
        Sprite(countries->NoCountryFlag, "DataTable/ConfigFlagCountry.NoCountryFlag");
        for (size_t i = 0; i < countries->records.size(); ++i) {
            const auto& c = countries->records[i];
            const std::string w = "DataTable/ConfigFlagCountry " + At("records", i);
            if (c.NameList.empty()) Fail(w + ".NameList", "is empty");
            // numberNameList is the upper limit for the list of each country; a shorter list is
            // accepted, an empty one is not.
            if (static_cast<int>(c.NameList.size()) > countries->numberNameList) Fail(w + ".NameList", "is longer than numberNameList");
            if (c.FlagName.size() != 2) Fail(w + ".FlagName", "'" + c.FlagName + "' is not a two-letter code");
            Sprite(c.Flag, w + ".Flag");
        }
        if (const auto* fake = Need<ConfigRankingFake>("DataTable/ConfigRankingFake"))
            for (size_t i = 0; i < fake->records.size(); ++i) {
                const auto& r = fake->records[i];
                const std::string w = "DataTable/ConfigRankingFake " + At("records", i);
                // The country index is proven in range first, because the else branch uses it to
                // reach that country's names. In a country with 20 names indexName may be 0 to 19.
                if (r.indexFlag < 0 || r.indexFlag >= static_cast<int>(countries->records.size()))
                    Fail(w + ".indexFlag", "country " + S(r.indexFlag) + " is not in DataTable/ConfigFlagCountry");
                else if (r.indexName < 0 || r.indexName >= static_cast<int>(countries->records[static_cast<size_t>(r.indexFlag)].NameList.size()))
                    Fail(w + ".indexName", "name " + S(r.indexName) + " is not in that country's names");
            }
    }

    // --- hub cards, groups and fusions -----------------------------------------------------------
    const ConfigCharacterForMerge* cards = nullptr;
    // Stored by CheckMerges and read again by CheckShowcases, which looks for the completion clips
    // in the models.
    const ConfigMergeHeroes* merges = nullptr;
    // The heroes on the hub cards, filled by CheckCardsAndGroups. CardHero tests against it, and
    // CheckMerges wants a fusion for each pair in it. Being a set, it drops repeats and gives the
    // ids in ascending order.
    std::set<int> cardHeroes;

    // Silent when the card table did not load, since the set is empty then and each hero asked for
    // would be reported.
    void CardHero(int hero, const std::string& where) {
        if (cards && !cardHeroes.count(hero)) Fail(where, "hero " + S(hero) + " is on no hub card");
    }

    // The hub shows a card's hero as a live model: the showcase loads it by the model name of the
    // fighter's animation asset.
    void CardModel(const ConfigFighterRecord& f, const std::string& where) {
        // The name comes from CharacterInfo alone, while ModelName further down prefers the one in
        // the fighter record. An asset that does not load and one with an empty controller name
        // end in the same line.
        const auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/" + f.GetLevelData().front());
        const std::string model = info ? info->animatorController : std::string();
        if (model.empty()) {
            Fail(where, "hero " + S(f.id) + " has no showcase model (its animation asset names none)");
            return;
        }
        const std::string path = "Prefabs/Characters/Vexo/" + model;
        // Only the catalogue is asked here; whether the model really loads is left to
        // CheckShowcases.
        if (prefabs && !prefabs->Has(path)) Fail(where, "hero " + S(f.id) + " has no showcase model \"" + path + "\"");
    }

    // The cards come first, because the groups and the level rules are then tested for heroes that
    // are on no card. Fighter and skin look-ups need the table from CheckFighters.
    void CheckCardsAndGroups() {
        cards = Need<ConfigCharacterForMerge>("DataTable/ConfigCharacterForMerge");
        if (cards) {
            const std::string T = "DataTable/ConfigCharacterForMerge";
            const size_t n = cards->records.size();
            if (n < 5) Fail(T, "needs at least 5 cards");
            for (size_t i = 0; i < n; ++i) {
                const auto& c = cards->records[i];
                const std::string w = T + " " + At("records", i);
                if (c.id != static_cast<int>(i)) Fail(w + ".id", "must equal its position " + S(static_cast<int>(i)));
                const auto* f = Fighter(c.indexHero, w + ".indexHero");
                if (f && !f->hasMerge) Fail(w + ".indexHero", "fighter " + S(c.indexHero) + " is not a merge input");
                if (f) CardModel(*f, w);
                // Entered even when the fighter is unknown or not a merge input, so that the
                // groups that use this hero do not report it a second time.
                cardHeroes.insert(c.indexHero);
                // The list has one entry per card, so adding a card means extending the list on
                // all of them: with a sixth card, each of the six lists needs 6 entries.
                if (c.listUnlockHeroB.size() != n)
                    Fail(w + ".listUnlockHeroB", "has " + S(static_cast<int>(c.listUnlockHeroB.size())) + " entries, one per card (" +
                                                     S(static_cast<int>(n)) + ") is needed");
                for (const auto* list : {&c.listIndexSkin, &c.listindexSkinOld})
                    for (int s : *list) SkinIndex(c.indexHero, s, w + ".listIndexSkin");
                Clip(c.animationAtMainMenu, w + ".animationAtMainMenu");
                Clip(c.animationIdleAtMainMenu, w + ".animationIdleAtMainMenu");
                Named(audio, "audio clip", c.soundInMainMenu.name, w + ".soundInMainMenu");
            }
        }
        if (const auto* groups = Need<ConfigGroupCharacterMain>("DataTable/ConfigGroupCharacterMain")) {
            const std::string T = "DataTable/ConfigGroupCharacterMain";
            if (groups->records.size() < 9) Fail(T, "needs at least 9 card groups");
            for (size_t i = 0; i < groups->records.size(); ++i) {
                const auto& g = groups->records[i];
                const std::string w = T + " " + At("records", i);
                if (g.id != static_cast<int>(i)) Fail(w + ".id", "must equal its position " + S(static_cast<int>(i)));
                if (g.listIndexCharacter.size() != 5) Fail(w + ".listIndexCharacter", "must hold exactly five heroes");
                for (size_t k = 0; k < g.listIndexCharacter.size(); ++k) CardHero(g.listIndexCharacter[k], w + "." + At("listIndexCharacter", k));
            }
            // Both rule tables go through the same checks; one that does not load is reported and
            // does not keep the other from being checked.
            for (const char* path : {"DataTable/ConfigSetGroupFollowLevel", "DataTable/ConfigSetGroupFollowLevelNew_Android"}) {
                const auto* rules = Need<ConfigSetGroupFollowLevel>(path);
                if (!rules) continue;
                // Levels from 1 up to, but not including, levelStartRandom need a rule of their
                // own: with a value of 20 these are levels 1 to 19. A value of 1 or less asks for
                // none.
                for (int level = 1; level < rules->levelStartRandom; ++level)
                    if (!rules->GetRecord(level)) Fail(path, "has no rule for story level " + S(level));
                for (size_t i = 0; i < rules->records.size(); ++i) {
                    const auto& r = rules->records[i];
                    const std::string w = std::string(path) + " " + At("records", i);
                    if (r.numberGroup < 0 || r.numberGroup >= static_cast<int>(groups->records.size()))
                        Fail(w + ".numberGroup", "card group " + S(r.numberGroup) + " is not in " + T);
                    // Both members of each pair are tested, in the locked list and in the list of
                    // pairs not to choose.
                    for (const auto* list : {&r.listCharacterLockWhenCustom, &r.listCharacterNotChooseWhenCustom})
                        for (const auto& p : *list) {
                            CardHero(p.indexCharacterA, w);
                            CardHero(p.indexCharacterB, w);
                        }
                }
            }
        }
    }

    // Runs after CheckCardsAndGroups, whose hero set it needs for the fusion test. If the merge
    // table does not load it returns at once, and the two tables at its end are not checked
    // either.
    void CheckMerges() {
        merges = Need<ConfigMergeHeroes>("DataTable/ConfigMergeHeroes");
        if (!merges) return;
        const std::string T = "DataTable/ConfigMergeHeroes";
        // Pairs are stored with the smaller id first, because the order of the two heroes does not
        // matter: 5+3 and 3+5 are both kept as (3, 5), so the second of them is reported.
        std::set<std::pair<int, int>> pairs;
        std::set<int> ids;
        for (size_t i = 0; i < merges->records.size(); ++i) {
            const auto& m = merges->records[i];
            const std::string w = T + " " + At("records", i);
            if (!ids.insert(m.id).second) Fail(w + ".id", "id " + S(m.id) + " is used twice");
            if (m.indexHeroA == m.indexHeroB) Fail(w, "pairs hero " + S(m.indexHeroA) + " with itself");
            if (!pairs.insert({std::min(m.indexHeroA, m.indexHeroB), std::max(m.indexHeroA, m.indexHeroB)}).second)
                Fail(w, "the pair " + S(m.indexHeroA) + "+" + S(m.indexHeroB) + " has a second record");
            const auto* a = Fighter(m.indexHeroA, w + ".indexHeroA");
            const auto* b = Fighter(m.indexHeroB, w + ".indexHeroB");
            const auto* fused = Fighter(m.indexHeroMerge, w + ".indexHeroMerge");
            if (fused && !fused->isCharacterMerge) Fail(w + ".indexHeroMerge", "fighter " + S(m.indexHeroMerge) + " is not a fused hero");
            Clip(m.animationMergeComplete, w + ".animationMergeComplete");
            for (size_t k = 0; k < m.listSkinMerge.size(); ++k) {
                const auto& s = m.listSkinMerge[k];
                const std::string sw = w + "." + At("listSkinMerge", k);
                // The three indexes belong to three different fighters. A fighter that was not
                // found has been reported above, so its skins are skipped.
                if (a && !a->GetDataSkin(s.indexSkinCharacterA)) Fail(sw, "hero A has no skin " + S(s.indexSkinCharacterA));
                if (b && !b->GetDataSkin(s.indexSkinCharcaterB)) Fail(sw, "hero B has no skin " + S(s.indexSkinCharcaterB));
                if (fused && !fused->GetDataSkin(s.indexSkinCharacterMerge)) Fail(sw, "the fused hero has no skin " + S(s.indexSkinCharacterMerge));
            }
        }
        // Any two hub heroes can be fused.
        std::vector<int> heroes(cardHeroes.begin(), cardHeroes.end());
        // The heroes come out of the set in ascending order, so {heroes[i], heroes[k]} already has
        // the smaller id first and matches the stored form. Five heroes need 10 fusions and six
        // need 15: a new hero needs one with each of the others.
        for (size_t i = 0; i < heroes.size(); ++i)
            for (size_t k = i + 1; k < heroes.size(); ++k)
                if (!pairs.count({heroes[i], heroes[k]}))
                    Fail(T, "the hub heroes " + S(heroes[i]) + " and " + S(heroes[k]) + " have no fusion");
        if (const auto* anim = Need<ConfigAnimationMerge>("DataTable/ConfigAnimationMerge"))
            for (size_t i = 0; i < anim->records.size(); ++i)
                Clip(anim->records[i].nameAnimation, "DataTable/ConfigAnimationMerge " + At("records", i) + ".nameAnimation");
        if (const auto* tries = Need<ConfigTryHeroNew>("DataTable/ConfigTryHeroNew"))
            for (size_t i = 0; i < tries->records.size(); ++i) {
                const auto& t = tries->records[i];
                const std::string w = "DataTable/ConfigTryHeroNew " + At("records", i);
                // The pair is put in the same order as the stored ones before the look-up; without
                // that, 5+3 would not be found under (3, 5).
                if (!pairs.count({std::min(t.indexCharacterA, t.indexCharacterB), std::max(t.indexCharacterA, t.indexCharacterB)}))
                    Fail(w, "the pair " + S(t.indexCharacterA) + "+" + S(t.indexCharacterB) + " is not in " + T);
                Clip(t.animationIdle, w + ".animationIdle");
                Named(videos, "video clip", t.videoShowHero.name, w + ".videoShowHero");
            }
    }

    // --- showcases and the fusion cinematic ------------------------------------------------------
    // The menus show every fighter as its model "Prefabs/Characters/Vexo/" + AnimatorController and
    // play the hub's, the cinematic's and the fusion's states on it.
    std::map<int, const FighterModel*> showcaseModels;

    // The record's AnimatorController, which the game takes from the fighter's CharacterInfo.
    static std::string ModelName(const ConfigFighterRecord& f) {
        // A name in the record itself wins; CharacterInfo is read only when that is empty. The
        // result may still be empty, which ShowcaseModel takes as no model.
        if (!f.AnimatorController.empty()) return f.AnimatorController;
        const auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/" + f.GetLevelData().front(), false);
        return info ? info->animatorController : std::string();
    }
    // Looks each fighter's model up once and keeps the answer by fighter id, null included, so a
    // model that does not load is not tried again for each clip that is checked.
    const FighterModel* ShowcaseModel(const ConfigFighterRecord& f) {
        auto it = showcaseModels.find(f.id);
        if (it != showcaseModels.end()) return it->second;
        const std::string name = ModelName(f);
        const FighterModel* model =
            name.empty() ? nullptr : DataAssets::Load<FighterModel>(std::string(FighterModel::kRoot) + name, false);
        showcaseModels[f.id] = model;
        return model;
    }
    static bool HasClip(const FighterModel& model, const std::string& name) {
        return std::any_of(model.clips.begin(), model.clips.end(), [&name](const auto& c) { return c.name == name; });
    }
    // The fighter's model plays `clip`; nothing to check for an empty name or a fighter without a
    // model (reported once by CheckShowcases).
    void ModelClip(int fighter, const std::string& clip, const std::string& where) {
        const ConfigFighterRecord* f = fighters && !clip.empty() ? fighters->GetRecord(fighter) : nullptr;
        const FighterModel* model = f ? ShowcaseModel(*f) : nullptr;
        // The clip catalogue says only that a clip of this name exists; this asks whether the
        // fighter's own model has it.
        if (model && !HasClip(*model, clip))
            Fail(where, "clip '" + clip + "' is not in the model of fighter " + S(fighter) + " ('" + ModelName(*f) + "')");
    }

    // Checks menu and cinematic states against the clips in the models themselves instead of the
    // catalogue. It reads cards, merges and bosses from the earlier checks, so it comes after
    // them, and skips those that are null.
    void CheckShowcases() {
        if (!fighters) return;
        // Kept ahead of the first ShowcaseModel call: that cache also remembers failures, so a
        // model looked up too early would stay null for the whole run.
        FighterAssets::Register();
        for (size_t i = 0; i < fighters->records.size(); ++i) {
            const auto& f = fighters->records[i];
            const std::string name = ModelName(f);
            // A fighter without a model gets its line here, with the path that was tried or a note
            // that there was no name to try. ModelClip then stays quiet about it, however many
            // clips ask for the model.
            if (!ShowcaseModel(f))
                Fail("DataTable/ConfigFighter " + At("records", i),
                     "fighter " + S(f.id) + " has no showcase model" +
                         (name.empty() ? std::string(" (no AnimatorController)") : " '" + std::string(FighterModel::kRoot) + name + "'"));
        }
        // Loaded directly and without logging, because CheckMerges asks for the same table through
        // Need. A null here just leaves the cinematic clips out.
        const auto* anim = DataAssets::Load<ConfigAnimationMerge>("DataTable/ConfigAnimationMerge", false);
        if (cards)
            for (size_t i = 0; i < cards->records.size(); ++i) {
                const auto& c = cards->records[i];
                const std::string w = "DataTable/ConfigCharacterForMerge " + At("records", i);
                ModelClip(c.indexHero, c.animationAtMainMenu, w + ".animationAtMainMenu");
                ModelClip(c.indexHero, c.animationIdleAtMainMenu, w + ".animationIdleAtMainMenu");
                // These two states are not read from a table, so they are checked by their fixed
                // names on the hero of each card.
                for (const char* scared : {"Main_Scared_L", "Main_Scared_R"}) ModelClip(c.indexHero, scared, w);
                // Both heroes of a fusion play the cinematic on copies of their hub models.
                if (anim)
                    for (size_t k = 0; k < anim->records.size(); ++k)
                        ModelClip(c.indexHero, anim->records[k].nameAnimation,
                                  "DataTable/ConfigAnimationMerge " + At("records", k) + ".nameAnimation");
            }
        // A table that did not load is skipped; one that loads but holds no records is a problem
        // of its own.
        if (anim && anim->records.empty()) Fail("DataTable/ConfigAnimationMerge", "has no fusion cinematic");
        if (merges)
            for (size_t i = 0; i < merges->records.size(); ++i) {
                // The completion clip is searched in the model of the fused hero, not in those of
                // the two heroes that went into the fusion.
                const auto& m = merges->records[i];
                ModelClip(m.indexHeroMerge, m.animationMergeComplete,
                          "DataTable/ConfigMergeHeroes " + At("records", i) + ".animationMergeComplete");
            }
        if (bosses)
            for (size_t i = 0; i < bosses->records.size(); ++i)
                ModelClip(bosses->records[i].id, bosses->records[i].animationIdleInUI,
                          "DataTable/ConfigCustomBoss " + At("records", i) + ".animationIdleInUI");
    }

    // --- live features, offers ------------------------------------------------------------------
    void CheckRewardsAndOffers() {
        // Walks the reward, season, tournament and pack tables. Each block loads the table it
        // checks and stands alone, so their order among each other does not matter. The fighter
        // and skin tests inside them still need the table stored by CheckFighters, and Term needs
        // LoadTerms.
        for (const char* path : {"DataTable/ConfigDailyReward", "DataTable/ConfigDailyRewardNew"}) {
            const auto* daily = Need<ConfigDailyReward>(path);
            if (!daily) continue;
            // Both lists share the loop body; the address of the list tells which field name goes
            // into the problem lines.
            for (const auto* list : {&daily->configNormal, &daily->configNoel}) {
                const std::string field = list == &daily->configNormal ? "configNormal" : "configNoel";
                if (list->size() < 7) Fail(std::string(path) + "." + field, "needs a record per day of its cycle");
                for (size_t i = 0; i < list->size(); ++i) {
                    const auto& d = (*list)[i];
                    const std::string w = std::string(path) + " " + At(field, i);
                    // Day ids count from 1, unlike the tables whose id equals the position: entry
                    // 0 must have id 1 and entry 29 must have id 30.
                    if (d.id != static_cast<int>(i) + 1)
                        Fail(w + ".id", "must be its day number, " + S(static_cast<int>(i) + 1));
                    Reward(d.RewardOne, w + ".RewardOne");
                    Reward(d.RewardTwo, w + ".RewardTwo");
                    Reward(d.RewardThree, w + ".RewardThree");
                    Reward(d.RewardExtra, w + ".RewardExtra");
                    for (const auto* n : {&d.NameSkinOne, &d.NameSkinTwo, &d.NameSkinThree, &d.NameSkinExtra}) SkinName(*n, w);
                }
            }
            // The two tables share a class but not a length, so the path decides which rule
            // applies. The rules from here on look at the normal list alone.
            if (std::string(path) == "DataTable/ConfigDailyReward" && daily->configNormal.size() < 30)
                Fail(std::string(path) + ".configNormal", "needs 30 days");
            if (std::string(path) == "DataTable/ConfigDailyRewardNew") {
                // The 7-day calendar pages through the 30-day one by week, so it must hold the whole
                // week of the 30-day calendar's last day, and its progress bar needs two extras.
                const auto* month = DataAssets::Load<ConfigDailyReward>("DataTable/ConfigDailyReward", false);
                // The zero-based index of the last day in the 30-day calendar; 29 is the fallback
                // when that table does not load or is empty.
                const size_t lastDay =
                    month && !month->configNormal.empty() ? month->configNormal.size() - 1 : 29;
                // Rounds up to whole pages of 7 days. Index 29 lies on page 29 / 7 = 4, so (4 + 1)
                // * 7 = 35 days are needed. A calendar of 28 days has the last index 27, on page
                // 3, and needs 28.
                const size_t needed = (lastDay / kDaysPerPage + 1) * kDaysPerPage;
                if (daily->configNormal.size() < needed)
                    Fail(std::string(path) + ".configNormal", "needs " + std::to_string(needed) +
                                                                  " days to show the week of day " +
                                                                  std::to_string(lastDay + 1));
                const auto extras = std::count_if(
                    daily->configNormal.begin(), daily->configNormal.end(),
                    [](const ConfigDailyRewardRecord& d) { return d.RewardExtra.type != RewardType::None; });
                if (extras < 2)
                    Fail(std::string(path) + ".configNormal", "needs at least 2 days with an extra reward");
            }
        }
        if (const auto* season = Need<ConfigEventSeason>("DataTable/ConfigBattlePass")) {
            if (season->records.empty()) Fail("DataTable/ConfigBattlePass", "has no step");
            int last = 0;
            for (size_t i = 0; i < season->records.size(); ++i) {
                const auto& r = season->records[i];
                const std::string w = "DataTable/ConfigBattlePass " + At("records", i);
                // The steps may repeat a quantity but not drop: 0, 10, 10, 25 passes, while in 0,
                // 10, 5 the 5 is reported. Because last starts at 0, a negative first step is
                // refused too.
                if (r.QuantityCandy < last) Fail(w + ".QuantityCandy", "must not be below the step before");
                last = r.QuantityCandy;
                Reward(r.RewardCandy, w + ".RewardCandy");
                Reward(r.RewardAds, w + ".RewardAds");
                SkinName(r.NameSkinCandy, w + ".NameSkinCandy");
                SkinName(r.NameSkinAds, w + ".NameSkinAds");
            }
        }
        if (const auto* pass = Need<ConfigBattlePassNew>("DataTable/ConfigBattlePassNew")) {
            const std::string T = "DataTable/ConfigBattlePassNew";
            for (size_t i = 0; i < pass->records.size(); ++i) {
                const auto& n = pass->records[i];
                const std::string w = T + " " + At("records", i);
                if (n.id != static_cast<int>(i)) Fail(w + ".id", "must equal its position");
                if (n.numberToken <= 0) Fail(w + ".numberToken", "must be above 0");
                RewardKind(n.rewardTypeFree, n.amountRewardFree, w + ".amountRewardFree");
                RewardKind(n.rewardTypeVip, n.amountRewardVip, w + ".amountRewardVip");
                // A negative index is skipped as no picture; from 0 up it must be found through
                // GetDataCharacter. The free and the VIP side of a step are tested alike.
                for (int img : {n.indexImageCharacterFree, n.indexImageCharacterVip})
                    if (img >= 0 && !pass->GetDataCharacter(img)) Fail(w, "picture " + S(img) + " is not in imageCharacterBattlePassNews");
            }
            for (size_t i = 0; i < pass->imageCharacterBattlePassNews.size(); ++i) {
                const auto& e = pass->imageCharacterBattlePassNews[i];
                Sprite(e.spriteCharacterReward, T + " " + At("imageCharacterBattlePassNews", i) + ".spriteCharacterReward");
                SkinName(e.nameSkin, T + " " + At("imageCharacterBattlePassNews", i) + ".nameSkin");
            }
        }
        if (const auto* xmas = Need<ConfigEventChristmasEndless>("DataTable/ConfigEventChristmasEndless")) {
            const std::string T = "DataTable/ConfigEventChristmasEndless";
            for (size_t i = 0; i < xmas->records.size(); ++i) {
                const auto& r = xmas->records[i];
                const std::string w = T + " " + At("records", i);
                RewardKind(r.rewardType, r.amountReward, w + ".amountReward");
                Sprite(r.spriteBackground, w + ".spriteBackground");
                Sprite(r.spriteCharacter, w + ".spriteCharacter");
            }
            // The Christmas heroes are the chain's rewards at their fixed positions.
            for (auto [hero, index] : {std::pair{62, 2}, std::pair{63, 5}}) {
                // The bound is tested before the entry is read, so a chain that is too short gives
                // null and is reported as not giving the hero. Positions are zero-based: index 2
                // is the third reward.
                const auto* r = index < static_cast<int>(xmas->records.size()) ? &xmas->records[static_cast<size_t>(index)] : nullptr;
                if (!r || r->rewardType != RewardType::CHARACTER || r->amountReward != hero)
                    Fail(T + " " + At("records", static_cast<size_t>(index)), "must give fighter " + S(hero));
            }
        }
        if (const auto* tour = Need<ConfigTournament>("DataTable/ConfigTournament")) {
            const std::string T = "DataTable/ConfigTournament";
            float sum = 0.f;
            for (size_t i = 0; i < tour->records.size(); ++i) {
                const auto& r = tour->records[i];
                Fighter(r.Id, T + " " + At("records", i) + ".Id");
                Term(r.Name, T + " " + At("records", i) + ".Name");
                sum += r.RateStage1;
            }
            // Adding floats leaves small rounding errors, so the limit has a margin of 0.0001. A
            // sum below 1 is accepted.
            if (sum > 1.0001f) Fail(T, "the RateStage1 chances add up to more than 1");
            // The same walk as over the match counts in CheckOpponents: the boxes must start at 0,
            // follow one another without a gap and end at INT_MAX. The type is long long so that
            // the last To + 1 does not overflow.
            long long next = 0;
            for (size_t i = 0; i < tour->TournamentBoxList.size(); ++i) {
                const auto& b = tour->TournamentBoxList[i];
                if (b.From != next) Fail(T + " " + At("TournamentBoxList", i) + ".From", "should be " + std::to_string(next));
                if (b.TrophyAmount <= 0) Fail(T + " " + At("TournamentBoxList", i) + ".TrophyAmount", "must be above 0");
                next = static_cast<long long>(b.To) + 1;
            }
            if (next <= INT_MAX) Fail(T + ".TournamentBoxList", "box numbers from " + std::to_string(next) + " are not covered");
        }
        if (const auto* ranking = Need<ConfigRewardRanking>("DataTable/ConfigRewardRanking")) {
            // Starting at -1 allows 0 as the first threshold. Equal thresholds are refused as
            // well: 0, 10, 10 fails at the third entry.
            int last = -1;
            for (size_t i = 0; i < ranking->records.size(); ++i) {
                const auto& r = ranking->records[i];
                const std::string w = "DataTable/ConfigRewardRanking " + At("records", i);
                if (r.id != static_cast<int>(i)) Fail(w + ".id", "must equal its position");
                if (r.rankGetReward <= last) Fail(w + ".rankGetReward", "thresholds must ascend");
                last = r.rankGetReward;
                RewardKind(r.typeReward, r.amountReward, w + ".amountReward");
            }
        }
        if (const auto* bonus = Need<ConfigRewardBonusLevelBoss>("DataTable/ConfigRewardBonusLevelBoss"))
            for (size_t i = 0; i < bonus->listRewardInfor.size(); ++i) {
                const auto& b = bonus->listRewardInfor[i];
                const std::string w = "DataTable/ConfigRewardBonusLevelBoss " + At("listRewardInfor", i);
                // An empty reward list has no valid index, so it is reported here and once more
                // below for having no weight.
                if (b.indexRewardBestPrize < 0 || b.indexRewardBestPrize >= static_cast<int>(b.listRewardBonusData.size()))
                    Fail(w + ".indexRewardBestPrize", "is outside listRewardBonusData");
                // The weights need not reach a fixed total. It is enough that their sum is above
                // 0, so single entries may have a weight of 0.
                float weight = 0.f;
                for (size_t k = 0; k < b.listRewardBonusData.size(); ++k) {
                    RewardKind(b.listRewardBonusData[k].rewardType, b.listRewardBonusData[k].amountReward, w + "." + At("listRewardBonusData", k));
                    weight += b.listRewardBonusData[k].percentGet;
                }
                if (weight <= 0.f) Fail(w, "its draw has no weight");
            }

        if (const auto* promote = Need<PackConfig>("DataTable/PromotePackConfig")) {
            if (promote->records.size() < 5) Fail("DataTable/PromotePackConfig", "needs at least 5 packs");
            for (size_t i = 0; i < promote->records.size(); ++i) {
                const auto& p = promote->records[i];
                const std::string w = "DataTable/PromotePackConfig " + At("records", i);
                // Names and texts of packs are term keys, not display text, so each one used must
                // have its entry with both texts; an empty key is let through by Term.
                Term(p.namePack, w + ".namePack");
                Term(p.contentPack, w + ".contentPack");
                for (size_t k = 0; k < p.rewards.size(); ++k) PackReward(p.rewards[k], w + "." + At("rewards", k));
                if (p.rewards.empty()) Fail(w + ".rewards", "is empty");
            }
        }
        if (const auto* daily = Need<DailyPackConfig>("DataTable/DailyPackConfig")) {
            if (daily->records.size() < 4) Fail("DataTable/DailyPackConfig", "needs 4 packs");
            for (size_t i = 0; i < daily->records.size(); ++i) {
                const auto& p = daily->records[i];
                const std::string w = "DataTable/DailyPackConfig " + At("records", i);
                Term(p.namePack, w + ".namePack");
                Term(p.textDiscount, w + ".textDiscount");
                for (size_t k = 0; k < p.rewards.size(); ++k) PackReward(p.rewards[k], w + "." + At("rewards", k));
            }
        }
        if (const auto* cash = Need<CashOfferConfig>("DataTable/CashOfferConfig")) {
            if (cash->records.size() < 3) Fail("DataTable/CashOfferConfig", "needs 3 offers");
            for (size_t i = 0; i < cash->records.size(); ++i)
                Term(cash->records[i].namePack, "DataTable/CashOfferConfig " + At("records", i) + ".namePack");
        }
        if (const auto* packs = Need<ConfigPackMerge>("DataTable/ConfigPackMerge"))
            for (size_t i = 0; i < packs->records.size(); ++i) {
                const auto& p = packs->records[i];
                const std::string w = "DataTable/ConfigPackMerge " + At("records", i);
                Term(p.namePack, w + ".namePack");
                Sprite(p.spritePack, w + ".spritePack");
                for (size_t k = 0; k < p.rewards.size(); ++k) PackReward(p.rewards[k], w + "." + At("rewards", k));
            }
        if (auto* boosters = const_cast<BoosterConfig*>(Need<BoosterConfig>("DataTable/BoosterConfig"))) {
            // The types 0 to 6 each need an entry, seven in all. The entries may stand in any
            // order, so the whole list is searched for each type.
            for (int type = 0; type <= 6; ++type) {
                bool found = false;
                for (const auto& b : boosters->boosterInfos) found = found || static_cast<int>(b.boosterType) == type;
                if (!found) Fail("DataTable/BoosterConfig.boosterInfos", "has no icon for booster type " + S(type));
            }
            for (size_t i = 0; i < boosters->boosterInfos.size(); ++i) {
                const auto& b = boosters->boosterInfos[i];
                Sprite(b.sptiteIconBooster_English, "DataTable/BoosterConfig " + At("boosterInfos", i) + ".sptiteIconBooster_English");
                Sprite(b.spriteIconBooster_China, "DataTable/BoosterConfig " + At("boosterInfos", i) + ".spriteIconBooster_China");
            }
        }
        // These keys are written out here instead of being read from a table, so a further fixed
        // key is covered only once it is added to this list.
        for (const char* key : {"WATCH VIDEO", "CLAIM REWARD", "NO, THANKS", "LOST IT", "Day", "Today", "HP BOOSTER",
                                "DMG BOOSTER", "X2 CASH", "InforBoxToken", "InfoBoxAds", "TOKEN", "ADS",
                                "NotificationPurchaseVipAndClimbTier", "NotificationClimbTier", "TitleResetTournament",
                                "ContentResetTournament", "TitleQuitTournament", "ContentQuitTournament", "TitleNoAds",
                                "FREE", "Free Pass", "YOU"})
            Term(key, "Localization/terms (fixed key)");
    }
};

}  // namespace

// Returns the problems, grouped in the order in which the checks ran; an empty list means that
// none was found. The global fighter table is swapped during the run, so code that reads the
// working table must not run at the same time.
std::vector<std::string> ContentCheck::Run() {
    Checker c;
    // Catalogues and terms are loaded before the checks, because Named and Term compare against
    // them; with a null catalogue Named would pass each name without a word.
    c.sprites = c.Need<HandleCatalog>("Catalog/Sprites");
    c.materials = c.Need<HandleCatalog>("Catalog/Materials");
    c.clips = c.Need<HandleCatalog>("Catalog/AnimationClips");
    c.audio = c.Need<HandleCatalog>("Catalog/AudioClips");
    c.videos = c.Need<HandleCatalog>("Catalog/VideoClips");
    c.prefabs = c.Need<HandleCatalog>("Catalog/Prefabs");
    c.LoadTerms();

    // The name look-ups read the working fighter table; point them at the packaged one meanwhile.
    ConfigFighter* previous = ConfigDataManager::configFighter;
    // Set before CheckFighters, whose SkinName calls already depend on the global table. If the
    // load fails the pointer is null, but then Checker::fighters is null too and SkinName returns
    // before any look-up.
    ConfigDataManager::configFighter = const_cast<ConfigFighter*>(DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter"));
    c.CheckFighters();
    c.CheckFighterAssets();
    // The template loader returns finished problem lines, which are appended as they are, without
    // the prefix that Fail adds.
    for (auto& line : SkillTemplateLoader::CheckAllFighters()) c.problems.push_back(std::move(line));
    c.CheckOpponents();
    // The three story tables are held to the same rules, and each has to contain a boss level of
    // its own.
    for (const char* path : {"DataTable/ConfigEnemy", "DataTable/ConfigEnemyChina", "DataTable/ConfigEnemyNew"})
        c.CheckStory(path, true);
    c.CheckBosses();
    c.CheckMapsAndCountries();
    // The order of these three follows the data: the merge check needs the hero set built from the
    // cards, and the showcase check reads both the card and the merge table.
    c.CheckCardsAndGroups();
    c.CheckMerges();
    c.CheckShowcases();
    c.CheckRewardsAndOffers();
    // Puts the working table back once the last check that resolves skin names is done. A return
    // added between the swap and this line would leave the program on the packaged table.
    ConfigDataManager::configFighter = previous;

    // The advert and purchase configuration: a bad field there silently switches both off.
    for (auto& line : KivFramework::FrameworkGlobalConfig::Check()) c.problems.push_back(std::move(line));

    // Every start-up table loads with its class (the typed checks above cover each; this catches
    // a table added to the list without a check).
    for (const auto& path : ConfigDataManager::StartupTables())
        if (!engine::Resources::Load<engine::Object>(path)) c.Fail(path, "does not load");
    return c.problems;
}
