// The hit pipeline: the victim's decision (guard, guard break, armour, miss), the reaction, the
// damage chain, energy per landed combo hit, the cash-drop roll and one hit per fighter per query.
#include "combat/AtkReloadParam.h"
#include "combat/CharacterAtkComboState.h"
#include "combat/BattleInfo.h"
#include "combat/CashDropPickup.h"
#include "combat/CharacterBlockState.h"
#include "combat/HitboxArea.h"
#include "combat/PoolManager.h"
#include "data/ConfigEnemyRecord.h"
#include "engine/core/Find.h"
#include "tests/combat/FighterHitFixture.h"

namespace {

using Idx = HitDataIndexName;

// Each case multiplies the attacker's row by its factors and rounds once, at the end. Ten with the
// power booster and a 0.1 bonus is 10 * 1.3 * 1.1 = 14.3, so 14. Doubling gives 28.6 and so 29,
// where rounding before the doubling would give 28. The tutorial takes a quarter: 14.3 becomes
// 3.575, so 4. The two exact halves, 50 / 4 = 12.5 and 54 / 4 = 13.5, tell rounding to even from
// rounding up, since 12.5 must give 12.
TEST_F(FighterHitTest, DamageTakesBoostersHandicapsDoubleDamageAndTheTutorialThenRoundsHalvesToEven) {
    const struct {
        const char* what;
        int dame;
        bool playerIsVictim;
        BoosterType booster;  // HP: none of the damage boosters
        float playerBonus, enemyBonus;
        GameMode mode;
        float dmgScale;
        bool doubleDamage, tutorial;
        int expected;
    } cases[] = {
        {"power booster then the player's bonus: 14.3", 10, false, BoosterType::POWER, 0.1f, 0.f, GameMode::VERSUS, 1.f, false, false, 14},
        {"and double damage: 28.6", 10, false, BoosterType::POWER, 0.1f, 0.f, GameMode::VERSUS, 1.f, true, false, 29},
        {"and the tutorial: 3.575", 10, false, BoosterType::POWER, 0.1f, 0.f, GameMode::VERSUS, 1.f, false, true, 4},
        {"12.5 goes down to even", 50, false, BoosterType::HP, 0.f, 0.f, GameMode::VERSUS, 1.f, false, true, 12},
        {"13.5 goes up to even", 54, false, BoosterType::HP, 0.f, 0.f, GameMode::VERSUS, 1.f, false, true, 14},
        {"defence on the player, the enemy's bonus: 13.5", 10, true, BoosterType::DEFENSE, 0.f, 0.5f, GameMode::TRAINING, 1.f, false, false, 14},
        {"a player victim in versus takes the enemy's scale", 10, true, BoosterType::HP, 0.f, 0.f, GameMode::VERSUS, 1.5f, false, false, 15},
        {"no scale outside versus", 10, true, BoosterType::HP, 0.f, 0.f, GameMode::TRAINING, 1.5f, false, false, 10},
        {"the power booster never helps the computer", 10, true, BoosterType::POWER, 0.f, 0.f, GameMode::TRAINING, 1.f, false, false, 10},
        {"the defence booster never shields the computer", 10, false, BoosterType::DEFENSE, 0.f, 0.f, GameMode::VERSUS, 1.f, false, false, 10},
    };
    // One pair serves the whole table, so everything a case changes, from boosters and bonuses to
    // HP, has to be set again at the top of the loop.
    Pair();
    auto* hud = npc->gameObject()->AddComponent<BattleInfo>();
    npc->battleInfo = hud;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boosters stay on in the player record until they are reset, so without this the power
        // booster of the first cases would also raise the later ones.
        data->ResetCurrentBooster();
        if (c.booster != BoosterType::HP) Booster(c.booster);
        data->SetCurrentGameMode(c.mode);
        GameManager::PercentValue_P1.y = c.playerBonus;
        GameManager::PercentValue_P2.y = c.enemyBonus;
        ConfigEnemyRecord enemy;
        enemy.DMGScale = c.dmgScale;
        // The record is set for each case, but its scale counts only for a player victim in
        // versus: 10 * 1.5 = 15 there, and plain 10 in training with the same 1.5.
        GameManager::enemyInfor = enemy;
        GlobalInfo::IsMultipDame = c.doubleDamage;
        GlobalInfo::IsInTutorialBattle = c.tutorial;
        BaseCharacter* victim = c.playerIsVictim ? player : npc;
        BaseCharacter* attacker = c.playerIsVictim ? npc : player;
        // Damage is read from the table of the fighter who strikes, not the one who is hit, so the
        // row is set on the attacker although the calls below are made on the victim.
        SetRow(attacker, Idx::ATK_COMBO_1, c.dame);
        // Starting from full HP makes the loss below exactly this case's damage and keeps the
        // shared victim from wearing down over the table.
        victim->SetHP(victim->maxHP());
        const int hits = victim->TotalHits;
        // Computing the damage must not apply it: the HP check after OnGetDame allows for one loss
        // of the expected amount, not two.
        EXPECT_EQ(victim->ComputeDamage(Idx::ATK_COMBO_1), c.expected);
        victim->OnGetDame(Idx::ATK_COMBO_1, At(victim));
        EXPECT_EQ(victim->HP(), victim->maxHP() - c.expected);
        EXPECT_EQ(victim->TotalHits, hits + 1);
    }
    // The HUD counts the hits it is told about.
    EXPECT_EQ(hud->totalHitUpdates, 6);
    // The HUD hangs on the computer's fighter alone, so only the cases with the computer as victim
    // reach it: the first five and the last make 6. The four with a player victim add nothing.
    EXPECT_EQ(npc->counterHits, 6);
}

// Damage dealt during a cut-scene takes a path of its own: HP falls, the hit counts and the HUD
// gets the new ratio, but the flag that ends the battle stays off even when the blow kills.
TEST_F(FighterHitTest, CutSceneDamageTellsTheHudWithoutEndingTheBattle) {
    Pair();
    auto* hud = npc->gameObject()->AddComponent<BattleInfo>();
    npc->battleInfo = hud;
    // Half of the full HP leaves the victim alive after the first blow, so the ratio can be
    // compared with a real remainder. Both sides are cast to float because an integer division
    // would give 0.
    SetRow(player, Idx::ULTI_MOVE_BIG, npc->maxHP() / 2);
    npc->SetGetDameOnCutScene(Idx::ULTI_MOVE_BIG);
    EXPECT_FLOAT_EQ(hud->hpRatio, static_cast<float>(npc->HP()) / static_cast<float>(npc->maxHP()));
    EXPECT_FALSE(hud->hpEndFlag);
    EXPECT_EQ(hud->textTotalHitUpdates, 1);

    // Twice the full HP kills whatever the first blow left. The ratio must then be exactly 0, so
    // the HP may not run below zero into a negative bar.
    SetRow(player, Idx::ULTI_MOVE_BIG, npc->maxHP() * 2);
    npc->SetGetDameOnCutScene(Idx::ULTI_MOVE_BIG);
    EXPECT_TRUE(npc->isDead());
    EXPECT_FLOAT_EQ(hud->hpRatio, 0.f);
    EXPECT_FALSE(hud->hpEndFlag) << "the cut-scene ends the battle itself";
    EXPECT_EQ(npc->TotalHits, 2);

    // In training the victim is refilled instead.
    data->SetCurrentGameMode(GameMode::TRAINING);
    player->SetGetDameOnCutScene(Idx::ULTI_MOVE_BIG);  // the computer's row: whatever it deals
    EXPECT_FALSE(player->isDead());
}

// The guard counts the hits it absorbs. Up to ten cost no HP and leave the fighter blocking; the
// next one finds the count full, switches to the hit state, clears the count and deals its damage.
TEST_F(FighterHitTest, TheGuardHoldsTenHitsWithReactionInfoAndTheEleventhBreaksIt) {
    Pair();
    SetRow(player, Idx::ATK_COMBO_1, 20);
    // Both hits use the same damage row and force and differ only in type, so a different outcome
    // comes from the type alone.
    const HitData normal = MakeHit(Idx::ATK_COMBO_1, HitType::Normal);
    const HitData broken = MakeHit(Idx::ATK_COMBO_1, HitType::Broken);
    Block(npc);
    const int full = npc->HP();
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        // The result is true for a blocked hit as well, though no HP is lost. It says that the hit
        // was taken up, not that it hurt, so callers cannot read it as damage dealt.
        EXPECT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true));
        EXPECT_EQ(npc->stateID(), StateID::BlockStateID);
        EXPECT_EQ(npc->GetNumberBlockHit(), i);
        EXPECT_EQ(npc->HP(), full);
        // The block reaction: the block-hit clip and a push backwards.
        EXPECT_EQ(npc->Animator->currentAnimName(), npc->animInfo->blockHitAnim);
        // The push belongs to the guard: 8 with friction 80, not the 3 with friction 40 that
        // MakeHit puts into the hit. The record is optional, so its presence is asserted before it
        // is read.
        const auto& push = npc->physicHandler->m_ForceInfo;
        ASSERT_TRUE(push.has_value());
        EXPECT_EQ(push->force, engine::Vector2(8.f, 0.f));
        EXPECT_FLOAT_EQ(push->friction, 80.f);
        EXPECT_FLOAT_EQ(push->beginTime, 0.1f);
    }
    // The hit that breaks the guard is not absorbed: its 20 comes off in full, and the ten before
    // it are not charged afterwards.
    EXPECT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true));
    EXPECT_EQ(npc->stateID(), StateID::HittedStateID);
    EXPECT_EQ(npc->GetNumberBlockHit(), 0);
    EXPECT_EQ(npc->HP(), full - 20);

    // Hits without reaction info are blocked but never counted; a broken hit skips the guard and
    // its hit state starts the count again.
    Block(npc);
    // Five counted hits and then one without reaction info leave the count at 5. A count of 6
    // would mean that the uncounted kind wears the guard down too.
    for (int i = 0; i < 5; ++i) npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true);
    npc->OnGetHit(At(npc), {1.f, 0.f}, normal, nullptr, &noSlow, true);
    EXPECT_EQ(npc->GetNumberBlockHit(), 5);
    EXPECT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, broken, &reaction, &noSlow, true));
    EXPECT_EQ(npc->stateID(), StateID::HittedStateID);
    EXPECT_EQ(npc->GetNumberBlockHit(), 0);
    Block(npc);
    // Ten more hits fit only because the broken hit cleared the count. Had the earlier 5 been
    // kept, the sixth of these would have broken the guard.
    for (int i = 0; i < 10; ++i) npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true);
    EXPECT_EQ(npc->stateID(), StateID::BlockStateID);

    // An unblockable hit goes through the guard at once.
    EXPECT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, false));
    EXPECT_EQ(npc->stateID(), StateID::HittedStateID);
}

// Both ways of taking a hit look for the damage row before they touch the victim. Without a row
// they return false and leave state, HP, hit count and force record as they were, so a caller
// never sees half a hit.
TEST_F(FighterHitTest, AHitWithoutADamageRowChangesNothing) {
    Pair();
    // DropRow first goes through SetRow, which gives the attacker its own copy of the power table.
    // The erase then hits that copy, and the table shared with other fighters keeps its row.
    DropRow(player, Idx::ATK_COMBO_2);
    const HitData hard = MakeHit(Idx::ATK_COMBO_2, HitType::Hard);
    const int hp = npc->HP();
    EXPECT_FALSE(npc->OnGetHit(At(npc), {1.f, 0.f}, hard, &reaction, &noSlow, true));
    EXPECT_FALSE(npc->OnGetCustomHit(At(npc), {1.f, 0.f}, hard, "Beaten_01", false, -1.f, SoundIndex::None, true));
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    EXPECT_EQ(npc->HP(), hp);
    EXPECT_EQ(npc->TotalHits, 0);
    EXPECT_FALSE(npc->physicHandler->m_ForceInfo.has_value());
}

TEST_F(FighterHitTest, TheReactionStunsThenWakesAfterHardHitsAndRestartsOnAFurtherHit) {
    Pair();
    // The two rows get different stun times, so the value found in the hit state shows which row
    // it was taken from.
    SetRow(player, Idx::ATK_COMBO_1, 5, 0.3f);
    SetRow(player, Idx::ATK_COMBO_2, 5, 0.5f);
    const HitData normal = MakeHit(Idx::ATK_COMBO_1, HitType::Normal);
    const HitData hard = MakeHit(Idx::ATK_COMBO_2, HitType::Hard);
    CharacterHittedState* hs = npc->HittedState();
    ASSERT_NE(hs, nullptr);

    // A normal hit: the reaction clip from the reaction info and its knock-back.
    ASSERT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true));
    EXPECT_EQ(npc->Animator->currentAnimName(), reaction.animationGetHit);
    EXPECT_FLOAT_EQ(hs->_stunTime, 0.3f);
    EXPECT_EQ(npc->physicHandler->m_ForceInfo->force, reaction.forceAttackEnemyInfo.force);
    // The second hit lands 0.2 s into a stun of 0.3 s. After ten more frames 0.4 s have passed
    // since the first hit, so the fighter is still stunned only if the second hit set the clock
    // back to zero.
    Frames(10);  // 0.2 s in: a second hit restarts the stun
    ASSERT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true));
    EXPECT_EQ(npc->stateID(), StateID::HittedStateID);
    EXPECT_FLOAT_EQ(hs->_runStateTime, 0.f);
    Frames(10);
    EXPECT_EQ(npc->stateID(), StateID::HittedStateID) << "still stunned 0.2 s after the second hit";
    ASSERT_TRUE(RunUntil([&] { return npc->stateID() == StateID::IdleStateID; }, 3.f));

    // A hard hit without reaction info: the attacker's hard reaction, then its wake-up clip.
    ASSERT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, hard, nullptr, &noSlow, true));
    // Without reaction info the clip comes from the attacker's list of hard reactions, not the
    // victim's own. Any entry may be chosen, so the test looks for the playing clip in the list.
    const auto& hardClips = player->animInfo->hittedHardAnim;
    ASSERT_FALSE(hardClips.empty());
    EXPECT_NE(std::find(hardClips.begin(), hardClips.end(), npc->Animator->currentAnimName()), hardClips.end());
    EXPECT_TRUE(hs->waitForWake);
    EXPECT_EQ(npc->currentHitType, HitType::Hard);
    // After a hard hit the end of the stun is not the end of the state. The fighter stays in the
    // hit state while the attacker's wake-up clip plays, and goes idle only after it.
    ASSERT_TRUE(RunUntil([&] { return npc->Animator->currentAnimName() == player->animInfo->enemyWakeUpWhenGetHitHard; }, 3.f));
    EXPECT_EQ(npc->stateID(), StateID::HittedStateID);
    ASSERT_TRUE(RunUntil([&] { return npc->stateID() == StateID::IdleStateID; }, 3.f));
}

// Armour protects a boss's action, not its HP: an ordinary hit during a move, skill or ultimate
// takes the full 7 but leaves the state alone. A custom hit ignores the armour, and a fighter who
// is no boss has none.
TEST_F(FighterHitTest, ABossKeepsItsMoveSkillOrUltimateUnderHitsButACustomHitStopsIt) {
    const StateID armoured[] = {StateID::MoveStateID, StateID::NormalSkillStateID, StateID::UltimateSkillStateID};
    Pair(1, 26);
    ASSERT_TRUE(npc->IsBoss());
    SetRow(player, Idx::ATK_COMBO_1, 7);
    const HitData normal = MakeHit(Idx::ATK_COMBO_1, HitType::Normal);
    for (StateID id : armoured) {
        SCOPED_TRACE(static_cast<int>(id));
        // A stand-in state object: only the state's id decides.
        struct Armoured : BasicState {
            using BasicState::BasicState;
        } state(id, npc);
        // The state is put in by hand because it is a local of this pass and not one the fighter
        // owns. The fighter has to leave it before the pass ends, or currentState would point at a
        // dead object; the custom hit below sees to that.
        npc->currentState = &state;
        npc->stateIDCurrent = id;
        // HP is read anew in each pass, since the fighter carries the losses of the earlier ones.
        const int hp = npc->HP();
        EXPECT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true));
        EXPECT_EQ(npc->stateID(), id);
        EXPECT_EQ(npc->HP(), hp - 7);
        EXPECT_TRUE(npc->OnGetCustomHit(At(npc), {1.f, 0.f}, normal, "", false, -1.f, SoundIndex::None, true));
        EXPECT_EQ(npc->stateID(), StateID::HittedStateID);
        npc->ChangeState(npc->idleState.get());
    }
    // Anyone else is interrupted.
    player->ChangeState(player->moveState.get());
    // The roles turn round here: the computer strikes, so the row goes into its table and the
    // direction points left.
    SetRow(npc, Idx::ATK_COMBO_1, 7);
    EXPECT_TRUE(player->OnGetHit(At(player), {-1.f, 0.f}, normal, &reaction, &noSlow, true));
    EXPECT_EQ(player->stateID(), StateID::HittedStateID);
}

// Energy depends on the attacker's state and the opponent's guard together. A landed combo hit
// adds 5, taking 20 to 25. In the tutorial the gain is a third of the ultimate's cost in whole
// numbers, 50 / 3 = 16, so 20 becomes 36.
TEST_F(FighterHitTest, EnergyComesFromLandedUnblockedHitsOfTheComboState) {
    Pair();
    SetRow(player, Idx::ATK_COMBO_1, 1);
    const HitData normal = MakeHit(Idx::ATK_COMBO_1, HitType::Normal);
    BasicState* step = player->atkComboState.at(0).at(0).get();
    const struct {
        const char* what;
        bool inCombo, opponentBlocks, tutorial;
        float gain;
    } cases[] = {
        {"a combo hit", true, false, false, 5.f},
        {"a blocked combo hit", true, true, false, 0.f},
        {"a hit from outside a combo", false, false, false, 0.f},
        {"a tutorial combo hit: a third of the ultimate, whole", true, false, true,
         static_cast<float>(50 / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalInfo::IsInTutorialBattle = c.tutorial;
        // This writes into the player's own copy of the power table, which the SetRow call above
        // has made, so the changed cost does not reach the shared table.
        player->powerInfo->UltimateMoveCost = 50;
        player->ChangeState(c.inCombo ? step : player->idleState.get());
        // The opponent's state is set for each case because the hit before it leaves the opponent
        // stunned or guarding, which would decide the next gain.
        if (c.opponentBlocks)
            Block(npc);
        else
            npc->ChangeState(npc->idleState.get());
        player->SetMP(20.f);
        // The hit starts from the attacker here, not from OnGetHit on the victim, because the
        // energy and the combo flags checked below belong to the attacker.
        player->hitOpponent(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true);
        EXPECT_FLOAT_EQ(player->MP(), 20.f + c.gain);
        if (c.inCombo) {
            // A blocked hit earns no energy, yet it sets _isHitOP and leaves _isHitBlock false
            // like a clean one. Neither flag can therefore be used to tell whether the guard took
            // the hit.
            auto* combo = dynamic_cast<CharacterAtkComboState*>(step);
            ASSERT_NE(combo, nullptr);
            EXPECT_TRUE(combo->_isHitOP);
            EXPECT_FALSE(combo->_isHitBlock) << "a blocked hit counts as landed";
        }
    }
}

TEST_F(FighterHitTest, AQueryThatTouchesSeveralHurtBoxesHitsTheirFighterOnce) {
    Pair();
    npc->transform()->set_position({-0.8f, 0.f, 0.f});
    // The victim was moved by hand, so the attacker's facing is brought up to date before an
    // attack is measured from it.
    player->UpdateFacingEnemy();
    // A second hurt box on the computer's body, overlapping the first.
    engine::GameObject* extra = engine::GameObject::Create("ARM", npc->bodyTrans->gameObject());
    // The extra box needs the body's layer to pass the character mask. On another layer the query
    // would not report it, and there would be no second contact to merge.
    extra->layer = npc->bodyCollider->layer();
    auto* arm = extra->AddComponent<engine::BoxCollider2D>();
    arm->size = {1.f, 1.f};
    arm->offset = {0.f, 1.f};
    extra->AddComponent<HitboxArea>();

    std::vector<engine::OverlapHit2D> contacts;
    // The query box spans x from -1.8 to 0.2 and y from 0 to 2, enough to take in both hurt boxes.
    // The count is asserted first, since with a single contact the merging would not be tested at
    // all.
    engine::Physics2D::OverlapBoxAll({-0.8f, 1.f}, {2.f, 2.f}, 0.f, npc->characterMask, contacts);
    ASSERT_GE(contacts.size(), 2u);
    std::vector<HitboxArea::FighterHit> fighters;
    EXPECT_EQ(HitboxArea::CollectFighters(contacts, fighters), 1);
    EXPECT_EQ(fighters.front().fighter, npc);

    SetRow(player, Idx::ATK_COMBO_1, 3);
    HitEvent window;
    window.combatType = CombatType::Combat;
    window.hitIndex = Idx::ATK_COMBO_1;
    window.hitCollider.localPos = {0.6f, 1.f, 0.f};
    window.hitCollider.size = {1.5f, 1.5f};
    ASSERT_NE(player->GetHitInfoData(Idx::ATK_COMBO_1), nullptr);
    EXPECT_TRUE(player->CheckAtkComboHit(window, &reaction, &noSlow, true));
    // One fighter behind two contacts must lose 3 HP and count one hit. A hit for each contact
    // would show as 6 HP and a count of 2.
    EXPECT_EQ(npc->TotalHits, 1);
    EXPECT_EQ(npc->HP(), npc->maxHP() - 3);

    // Out of reach: nothing.
    npc->transform()->set_position({5.f, 0.f, 0.f});
    EXPECT_FALSE(player->CheckAtkComboHit(window, &reaction, &noSlow, true));
    EXPECT_EQ(npc->TotalHits, 1);
}

// The hit is given to the victim, but it is the attacker who moves: with reaction info it steps
// forward 0.1 after a delay of 0.3 s, half as far against a boss, and not at all when the victim
// has no room behind it.
TEST_F(FighterHitTest, AHitWithReactionInfoStepsTheAttackerForwardAfterItsDelay) {
    const struct {
        const char* what;
        int victim;
        float victimX;
        float step;
    } cases[] = {
        {"a tenth of a unit toward the victim", 2, 2.f, 0.1f},
        {"half of it against a boss", 26, 2.f, 0.05f},
        {"none while the victim's back is at a wall", 2, 9.5f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair(1, c.victim);
        npc->transform()->set_position({c.victimX, 0.f, 0.f});
        // One frame passes after the move so that the fighters' physics has run at the new place
        // before the hit looks at the wall.
        Frames(1);
        // A row of zero damage is still a row: the hit counts as taken and brings its step, unlike
        // a hit whose row is missing.
        SetRow(player, Idx::ATK_COMBO_1, 0);
        const HitData normal = MakeHit(Idx::ATK_COMBO_1, HitType::Normal);
        const float x0 = player->transform()->position().x;
        ASSERT_TRUE(npc->OnGetHit(At(npc), {1.f, 0.f}, normal, &reaction, &noSlow, true));
        // Fourteen frames are 0.28 s, just short of the delay, and the twenty after them reach
        // 0.68 s, so the step is seen both pending and done.
        Frames(14);  // 0.28 s
        EXPECT_FLOAT_EQ(player->transform()->position().x, x0) << "it waits 0.3 s";
        Frames(20);
        EXPECT_NEAR(player->transform()->position().x, x0 + c.step, 1e-4f);
        engine::DestroyImmediate(player->gameObject());
        engine::DestroyImmediate(npc->gameObject());
    }
}

TEST_F(FighterHitTest, CashDropsFromAboutSixtyOneInAHundredAndOneHitsOnTheComputerWhileTheBoosterIsOn) {
    Pair();
    GlobalInfo::I()->cashBoosterTemplate.id = 50;
    GlobalInfo::I()->cashBoosterTemplate.template_ = PrefabHandle("Effects/CashDrop");
    GlobalInfo::I()->cashBoosterTemplate.num = 4;
    // With zero damage the same fighter can take a thousand hits without dying, so the number of
    // drops depends on the roll alone.
    SetRow(player, Idx::ATK_COMBO_1, 0);
    SetRow(npc, Idx::ATK_COMBO_1, 0);
    const HitData normal = MakeHit(Idx::ATK_COMBO_1, HitType::Normal);
    auto countDrops = [&](BaseCharacter* victim, int hits) {
        int drops = 0;
        for (int i = 0; i < hits; ++i) {
            // A drop is noticed by comparing the pickups before and after the hit. A hit adds one
            // at most, and the pickups are cleared straight away so that the next comparison
            // starts clean.
            const size_t before = engine::FindObjectsOfType<CashDropPickup>().size();
            victim->OnGetHit(At(victim), {1.f, 0.f}, normal, &reaction, &noSlow, true);
            drops += engine::FindObjectsOfType<CashDropPickup>().size() > before ? 1 : 0;
            for (CashDropPickup* p : engine::FindObjectsOfType<CashDropPickup>()) engine::DestroyImmediate(p->gameObject());
        }
        return drops;
    };
    PoolManager::I()->CacheCharacterData(npc);
    Booster(BoosterType::CASH_DROP);
    Frames(1);  // the booster readies the computer's pickups at the end of the frame
    const int drops = countDrops(npc, 1000);
    // At 61 in 100 a thousand hits give about 610 drops with a spread of about 15, so the limits
    // of 550 and 660 leave more than three spreads on either side.
    EXPECT_GT(drops, 550);
    EXPECT_LT(drops, 660);
    // The booster is still on for these hits, so it is the victim alone that rules the drop out.
    EXPECT_EQ(countDrops(player, 50), 0) << "the player's fighter drops nothing";
    data->ResetCurrentBooster();
    EXPECT_EQ(countDrops(npc, 50), 0) << "nothing without the booster";
}

TEST_F(FighterHitTest, APickupStillInFlightWhenTheBattleEndsAddsNothing) {
    Pair();
    GlobalInfo::I()->cashBoosterTemplate.id = 50;
    GlobalInfo::I()->cashBoosterTemplate.template_ = PrefabHandle("Effects/CashDrop");
    GlobalInfo::I()->cashBoosterTemplate.num = 2;
    PoolManager::I()->CacheCharacterData(npc);
    Booster(BoosterType::CASH_DROP);
    Frames(1);  // the booster readies the computer's pickups at the end of the frame
    const int before = data->GetSoftCurrency();
    // The pickup is spawned directly, which skips the roll and makes sure there is one.
    CashDropPickup* coin = npc->SpawnBoosterObject(npc);
    ASSERT_NE(coin, nullptr);
    engine::Ref<CashDropPickup> alive(coin);
    Frames(60);  // 1.2 s: still waiting to fly
    // Freeing the computer's data ends the pickup during its wait. The 300 frames that follow are
    // 6 s, long enough for a pickup that lived on to arrive and pay.
    PoolManager::I()->FreeCharacterData(npc);
    Frames(300);
    EXPECT_EQ(data->GetSoftCurrency(), before);
}

}  // namespace
