/*
 * Collects content problems as lines of the form "who: what" and carries on after most of them, so
 * one run reports as much as possible. Run checks the three rigs first, then passes over the
 * fighter table twice. The first pass gathers the reaction clips that any fighter can force on a
 * victim; the second checks each fighter's own assets and holds its model to its own clips plus
 * that whole set. The skill template checks add their lines at the end. An empty result means that
 * no check found anything.
 */
#include "combat/FighterContentCheck.h"

#include "combat/BaseEffect.h"
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "combat/FighterAssets.h"
#include "combat/FighterModel.h"
#include "combat/SkillTemplateLoader.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "data/HandleCatalog.h"
#include "data/SkinnedMeshRenderer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "foundation/PooledObject.h"

#include <set>

namespace {

// Every clip name the animation asset makes this fighter play.
std::set<std::string> ClipsOf(const CharacterInfo& info) {
    // Empty names among these single fields mean "not used" and are skipped. The names from combo
    // steps and lists below are added unfiltered, so a blank one is looked up like any other clip.
    std::set<std::string> names;
    for (const std::string* n : {&info.idleAnim, &info.moveForwardAnim, &info.moveBackwardAnim, &info.jumpStartAnim,
                                 &info.jumpOnAirAnim, &info.jumpGrounding, &info.blockAnim, &info.blockHitAnim,
                                 &info.wakeAnim, &info.DeadAnim, &info.stunAnim})
        if (!n->empty()) names.insert(*n);
    for (const auto& chain : info.comboAtkAnims)
        for (const auto& step : chain.animationHitDatas) names.insert(step.animeName);
    for (const auto& n : info.normalMoveData.animeName) names.insert(n);
    for (const auto& n : info.cacheAnims) names.insert(n);
    return names;
}

// What any attacker can make a victim play.
std::set<std::string> ReactionsOf(const CharacterInfo& info) {
    // These names come from the attacker's asset but are played by the victim, which is why they
    // are kept apart from ClipsOf. Besides the general lists, each combo step can name its own
    // reaction.
    std::set<std::string> names(info.hittedNormalAnim.begin(), info.hittedNormalAnim.end());
    names.insert(info.hittedHardAnim.begin(), info.hittedHardAnim.end());
    names.insert(info.hittedCustomAnim.begin(), info.hittedCustomAnim.end());
    if (!info.enemyWakeUpWhenGetHitHard.empty()) names.insert(info.enemyWakeUpWhenGetHitHard);
    for (const auto& chain : info.comboAtkAnims)
        for (const auto& step : chain.animationHitDatas) names.insert(step.inforGetHit.animationGetHit);
    return names;
}

}  // namespace

std::vector<std::string> FighterContentCheck::Run() {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& who, const std::string& what) { problems.push_back(who + ": " + what); };

    for (const char* rigPath : {FighterAssets::kPlayerRig, FighterAssets::kNpcRig, FighterAssets::kBossRig}) {
        const engine::GameObject* rig = engine::Resources::Load<engine::GameObject>(rigPath);
        if (!rig) {
            problem(rigPath, "the rig is missing");
            continue;
        }
        // "BODY" must be a direct child of the root, while the two names below may sit deeper, as
        // they do under "BODY" in the rig.
        if (!rig->FindChild("BODY")) problem(rigPath, "no child \"BODY\"");
        for (const char* deep : {"AnimatorHolder", "ATK_COLLIDER"})
            if (!rig->FindDeep(deep)) problem(rigPath, std::string("no descendant \"") + deep + "\"");
    }

    const auto* table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    if (!table) {
        problem("DataTable/ConfigFighter", "missing");
        // Nothing further can be checked without the table, so the skill template checks are left
        // out as well and only the rig problems come back with this one.
        return problems;
    }
    // May be null; every sound that is set is then reported as not in the catalogue.
    const auto* sounds = engine::Resources::Load<HandleCatalog>("Catalog/AudioClips");

    // Reactions are played on the victim's model, whoever the attacker: every model needs them all.
    std::set<std::string> reactions;
    // This pass must finish before any model is checked: a reaction named only by the last fighter
    // is also needed on the first one's model. Fighters without an asset name or animation asset
    // are passed over silently here, because the second pass reports them.
    for (const auto& rec : table->records) {
        const auto names = rec.GetLevelData();
        if (names.empty()) continue;
        if (const auto* info = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + names.front())) {
            const auto r = ReactionsOf(*info);
            reactions.insert(r.begin(), r.end());
        }
    }

    for (const auto& rec : table->records) {
        const std::string who = "fighter " + std::to_string(rec.id) + " (" + rec.name + ")";
        const auto names = rec.GetLevelData();
        if (names.empty()) {
            problem(who, "no asset name in level_data");
            continue;
        }
        const auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/" + names.front(), false);
        if (!info) problem(who, "no \"CharacterInfo/" + names.front() + "\"");
        // Checked before leaving the loop for a missing animation asset, so a fighter lacking both
        // gets both lines in one run.
        if (!DataAssets::Load<CharacterPower>("CharacterPower/" + names.front(), false))
            problem(who, "no \"CharacterPower/" + names.front() + "\"");
        if (!info) continue;

        const std::string modelPath = std::string(FighterModel::kRoot) + info->animatorController;
        // With no controller name the path would be just the model root, so the load is skipped
        // and the fighter is reported as having no model.
        const engine::GameObject* model =
            info->animatorController.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(modelPath);
        if (!model) {
            problem(who, "no model \"" + modelPath + "\"");
            continue;
        }
        const auto* animator = model->GetComponent<engine::Animator>();
        // A model without an animator or controller leaves this null, and each wanted clip is then
        // reported missing.
        const engine::AnimatorController* clips = animator ? animator->controller.get() : nullptr;
        std::set<std::string> wanted = ClipsOf(*info);
        wanted.insert(reactions.begin(), reactions.end());
        for (const auto& clip : wanted) {
            // The set holds each name once, so a clip used by several steps gives one line per
            // fighter, not one per use.
            const engine::AnimationClip* c = clips ? clips->Find(clip) : nullptr;
            if (!c) problem(who, "the model has no clip \"" + clip + "\"");
            else if (c->length <= 0.f) problem(who, "the clip \"" + clip + "\" has no length");
        }
        if (!model->FindDeep(info->nameHips)) problem(who, "the model has no hips bone \"" + info->nameHips + "\"");
        if (!model->FindDeep("Head")) problem(who, "the model has no \"Head\"");
        for (const auto& skin : rec.skinItems) {
            for (const auto& part : skin.MaterialPart) {
                const engine::GameObject* child = model->FindDeep(part.NameMaterial);
                // The mesh may be on the named object or on one below it, and inactive objects
                // count too.
                if (!child || child->GetComponentsInChildren<SkinnedMeshRenderer>(true).empty())
                    problem(who, "skin " + skin.Name + " needs a mesh \"" + part.NameMaterial + "\"");
            }
            // An empty event part means the skin has none, which is allowed.
            if (!skin.EventPart.empty() && !model->FindDeep(skin.EventPart))
                problem(who, "skin " + skin.Name + " needs the event part \"" + skin.EventPart + "\"");
        }
        // Entries with no clip set are skipped; only a named sound has to exist.
        for (const auto& s : info->SoundDataList)
            if (s.clip.IsSet() && !(sounds && sounds->Has(s.clip.name)))
                problem(who, "the sound \"" + s.clip.name + "\" is not in the audio catalogue");
        for (const auto& pooled : info->cacheData)
            if (!engine::Resources::Load<KivFramework::PooledObject>(pooled.template_.name))
                problem(who, "no pooled template \"" + pooled.template_.name + "\"");
        // Every melee window lands a hit the fighter describes and has a damage row for.
        const auto* power = DataAssets::Load<CharacterPower>("CharacterPower/" + names.front(), false);
        // The power asset may be null here; its absence is already reported, so only the damage
        // row check is dropped and the hit descriptions are still checked.
        for (const auto& chain : info->comboAtkAnims) {
            if (chain.animationHitDatas.empty()) problem(who, "a combo chain without steps");
            for (const auto& step : chain.animationHitDatas)
                for (const auto& ev : step.hitEvent) {
                    // Other kinds of event are not melee windows, so their index, times and box
                    // are not looked at.
                    if (ev.combatType != CombatType::Combat) continue;
                    const std::string index = std::to_string(static_cast<int>(ev.hitIndex));
                    if (!info->GetHitInfoData(ev.hitIndex))
                        problem(who, "the step \"" + step.animeName + "\" hits with index " + index +
                                         ", which has no hit description");
                    if (power && !power->GetRecord(static_cast<int>(ev.hitIndex)))
                        problem(who, "the step \"" + step.animeName + "\" hits with index " + index +
                                         ", which has no damage row");
                    // A window from 0.3 to 0.2 is reported, but one from 0.3 to 0.3 passes; the
                    // box needs a positive width and height.
                    if (ev.hitEndTime < ev.hitBeginTime || ev.hitCollider.size.x <= 0.f || ev.hitCollider.size.y <= 0.f)
                        problem(who, "the step \"" + step.animeName + "\" has an empty hit window");
                }
        }
        // The clips a battle loads over the model's.
        std::set<std::string> loaded(info->cacheAnims.begin(), info->cacheAnims.end());
        // Only the first combo chain is added, so steps found solely in later chains need a clip
        // in the model but no file under "Animations/".
        if (!info->comboAtkAnims.empty())
            for (const auto& step : info->comboAtkAnims.front().animationHitDatas) loaded.insert(step.animeName);
        for (const auto& clip : loaded)
            if (!engine::AnimationClip::Load("Animations/" + clip)) problem(who, "no clip \"Animations/" + clip + "\"");
        // An effect that is not set is fine; one that is set must load as a BaseEffect, not merely
        // exist.
        for (const EffectData* fx : {&info->effectDameHit, &info->blockEffect})
            if (fx->template_.IsSet() && !engine::Resources::Load<BaseEffect>(fx->template_.name))
                problem(who, "no effect \"" + fx->template_.name + "\"");
    }
    // Runs once after the loop because it covers all fighters itself.
    for (auto& p : SkillTemplateLoader::CheckAllFighters()) problems.push_back(std::move(p));
    return problems;
}
