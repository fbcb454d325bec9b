/*
 * Builds both fighters' battle panels from their templates under one canvas and checks what they
 * show as health, energy and hit counts change. The panels are crossed as soon as both exist, so
 * the hits that p2 counts appear on the player's side. Some tests hand ratios straight to a panel;
 * the others call Bind first, after which the fighter's own setters drive it. Bars, flashes and
 * counters move over time, so the tests step the engine by the delays and durations of the shared
 * presets.
 */
#include "combat/BattleHudTemplate.h"
#include "combat/BattleInfo.h"
#include "combat/BattleMenu.h"
#include "combat/InputNormalSkill.h"
#include "combat/InputUltimate.h"
#include "data/CharacterPower.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprite.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"
#include "state/MyProgress.h"
#include "tests/combat/FighterFixture.h"

#include <string>

namespace {

// Holds a new canvas, both panels and a count of end-of-battle events for each test. No fighters
// exist until Bind is called.
class BattleInfoTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        BattleHudTemplate::Register();
        info = GlobalInfo::I();
        canvas = engine::GameObject::Create("Canvas");
        p1 = engine::Instantiate(engine::Resources::Load<BattleInfo>(BattleHudTemplate::kAreaP1), canvas);
        p2 = engine::Instantiate(engine::Resources::Load<BattleInfo>(BattleHudTemplate::kAreaP2), canvas);
        ASSERT_NE(p1, nullptr);
        ASSERT_NE(p2, nullptr);
        // Needs both panels, so it follows the two checks. It moves parts of one panel under the
        // other, and the counter tests rely on that.
        BattleHudTemplate::Cross(p1, p2);
        endEvents = 0;
        BattleMenu::EventUpdateEndBattle.Add(canvas, [this] { ++endEvents; });
    }

    void Bind() {
        // Creates the fighters, so it has to come before the panels are given them.
        Pair();
        p1->UpdateUI(player, true);
        p2->UpdateUI(npc, true);
    }

    static std::string Percent(BattleInfo* p) { return p->PercentValueHp->text; }
    // Button 0 is the normal skill and button 1 the ultimate. The cast gives null if the template
    // holds another type there.
    InputUltimate* Ultimate() const { return dynamic_cast<InputUltimate*>(p1->inputButtons[1].get()); }

    GlobalInfo* info = nullptr;
    engine::GameObject* canvas = nullptr;
    BattleInfo* p1 = nullptr;
    BattleInfo* p2 = nullptr;
    int endEvents = 0;
};

TEST_F(BattleInfoTest, BindingShowsTheFighterCutsOrdinaryEnergyToASixthAndInstallsTheCallbacks) {
    Bind();
    EXPECT_EQ(p1->FighterName->text, player->fighterInfo->name);
    EXPECT_EQ(Percent(p1), "100%");
    // Rounded once and then multiplied, so the three thresholds are exact multiples of the same
    // whole number.
    const float r = std::nearbyint(player->maxMP());
    EXPECT_EQ(p1->mListValueFullEnergy, (std::vector<int>{int(r), int(2 * r), int(3 * r)}));
    EXPECT_NEAR(player->MP(), player->maxMP() * 0.16666667f, 1e-3f);
    ASSERT_NE(p1->AvatarImg->sprite.get(), nullptr);
    EXPECT_EQ(p1->AvatarImg->sprite->name, player->fighterInfo->skinItems[0].AvatarSkin.name);
    // The computer's side shows its mirrored avatar.
    const SkinItem& npcSkin = npc->fighterInfo->skinItems[static_cast<size_t>(npc->CharacterSkinId)];
    ASSERT_NE(p2->AvatarImg->sprite.get(), nullptr);
    // A skin without a mirrored picture falls back to its ordinary one.
    EXPECT_EQ(p2->AvatarImg->sprite->name, npcSkin.AvatarSkinFlip.IsSet() ? npcSkin.AvatarSkinFlip.name : npcSkin.AvatarSkin.name);

    // From now on the fighter's setters reach the panel.
    player->SetHP(player->maxHP() / 2);
    EXPECT_EQ(Percent(p1), "50%");
    EXPECT_EQ(player->battleInfo.get(), p1);
}

TEST_F(BattleInfoTest, PercentRoundsHalvesToEvenAndAnyHpLeftShowsAtLeastOne) {
    struct Case {
        float ratio;
        const char* text;
    };
    // 0.125 is 12.5 and goes to the even 12, while 0.135 is 13.5 and goes to the even 14. 0.004
    // would round to 0 but is raised to 1, and only a true 0 shows "0%".
    for (const Case& c : {Case{0.004f, "1%"}, Case{0.125f, "12%"}, Case{0.135f, "14%"}, Case{0.f, "0%"},
                          Case{0.5f, "50%"}, Case{1.f, "100%"}}) {
        p1->SetHP(c.ratio, false);
        EXPECT_EQ(Percent(p1), c.text) << c.ratio;
    }
}

// The event needs both zero health and the flag: zero without the flag and 0.2 with it raise
// nothing. The panel does not remember having raised it, so two calls at zero give two events.
TEST_F(BattleInfoTest, EndEventComesAtZeroOnlyWithTheEndFlagOncePerCall) {
    p1->SetHP(0.f, false);  // cut-scene damage
    EXPECT_EQ(endEvents, 0);
    p1->SetHP(0.2f, true);
    EXPECT_EQ(endEvents, 0);
    p1->SetHP(0.f, true);
    p1->SetHP(0.f, true);
    EXPECT_EQ(endEvents, 2);
}

TEST_F(BattleInfoTest, DelayedLayerFollowsAfterItsPauseAndHealingToFullSnapsIt) {
    const ValueTween& p = *info->valueHP;
    // The preset has to wait longer than the front layer takes, or there would be no moment at
    // which the front bar has arrived and the delayed one has not started.
    ASSERT_GT(p.Delay, p.Duration);
    p1->SetHP(0.4f, true);
    StepSeconds(0.1f);
    EXPECT_GT(p1->WhiteHP->color.a, 0.f) << "the flash is fading";
    EXPECT_LT(p1->WhiteHP->color.a, 1.f);
    StepSeconds(p.Duration);
    EXPECT_FLOAT_EQ(p1->CurrentHP->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(p1->WhiteHP->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(p1->DelayHP->fillAmount(), 1.f) << "still waiting";
    StepSeconds(p.Delay + p.Duration);
    EXPECT_FLOAT_EQ(p1->DelayHP->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(p1->WhiteHP->color.a, 0.f);
    // The front layer slides by its frame's width.
    EXPECT_NEAR(engine::RectTransform::Of(p1->CurrentHP.get())->anchoredPosition().x, -0.6f * p1->CurrentHP->_parentWidth, 1e-3f);

    // Checked without stepping, so the delayed layer has to jump to full inside the call and not
    // follow after its pause.
    p1->SetHP(1.f, true);
    EXPECT_FLOAT_EQ(p1->DelayHP->fillAmount(), 1.f);
}

TEST_F(BattleInfoTest, EnergySegmentsAndTheUltimateButtonFillAndPulseOnlyAtTheMaximum) {
    Bind();
    const float max = player->maxMP();
    const float cost = static_cast<float>(player->powerInfo->UltimateMoveCost);
    // The button fills against the ultimate's cost and the bar against the maximum. The cases need
    // the cost to be the smaller, so that the button is full before the bar is.
    ASSERT_GT(max, cost);
    struct Case {
        float mp;
        float bar0, bar1;
        float button;
        bool pulsing;
    };
    // The pulse goes with a full button, not a full bar: at one below the maximum the bar is short
    // of 1 but the button is full and pulses. The last case drops back to half the cost, to show
    // that the pulse stops.
    for (const Case& c : {Case{0.f, 0.f, 0.f, 0.f, false}, Case{cost * 0.5f, cost * 0.5f / max, 0.f, 0.5f, false},
                          Case{max - 1.f, (max - 1.f) / max, 0.f, 1.f, true}, Case{max, 1.f, 0.f, 1.f, true},
                          Case{cost * 0.5f, cost * 0.5f / max, 0.f, 0.5f, false}}) {
        player->SetMP(c.mp);
        // Long enough for the fills to reach their new values before they are compared.
        StepSeconds(1.f);
        EXPECT_NEAR(p1->CurrentMP[0]->fillAmount(), c.bar0, 1e-3f) << c.mp;
        EXPECT_NEAR(p1->CurrentMP[1]->fillAmount(), c.bar1, 1e-3f) << c.mp;
        EXPECT_NEAR(Ultimate()->IconBGFull->fillAmount(), c.button, 1e-3f) << c.mp;
        EXPECT_EQ(Ultimate()->isScaling, c.pulsing) << c.mp;
    }
    // A panel that was never bound to a fighter divides by nothing.
    p2->maxMP = 0.f;
    p2->costUltimate = 0.f;
    p2->SetMP(10.f);
}

TEST_F(BattleInfoTest, CounterTextPopsFadesAndRestartsTheCountOfTheHitFighter) {
    Bind();
    // Crossing has placed this area under p1, so p2 writes the count of hits on its own fighter on
    // the other side of the screen.
    engine::CanvasGroup* playerSideArea = p2->AreaTotalHits.get();
    ASSERT_EQ(playerSideArea->gameObject()->parent(), p1->gameObject()) << "crossed";
    npc->SetCounterHits(1);
    p2->UpdateTotalHit(npc, 1, npc->transform()->position());
    EXPECT_EQ(p2->TotalHitText->text, "<color=red>1</color> <size=75>hit</size>");
    EXPECT_FLOAT_EQ(playerSideArea->alpha(), 1.f);
    npc->SetCounterHits(2);
    p2->UpdateTotalHit(npc, 2, npc->transform()->position());
    ASSERT_NE(p2->localParaTotalHitText->GetParameterValue(BattleInfo::kNumberParameter), nullptr);
    EXPECT_EQ(*p2->localParaTotalHitText->GetParameterValue(BattleInfo::kNumberParameter), "2");
    EXPECT_NE(p2->TotalHitText->text.find('2'), std::string::npos);
    const ValueTween& p = *info->valueTotalHit;
    // Half the delay is too early for the fade, so the count still stands at 2. Once delay and
    // fade have both passed, the text is gone and the fighter's own counter is back at 0, so the
    // next hit starts a new count.
    StepSeconds(p.Delay * 0.5f);
    EXPECT_EQ(npc->CounterHits(), 2);
    StepSeconds(p.Delay + p.Duration);
    EXPECT_FLOAT_EQ(playerSideArea->alpha(), 0.f);
    EXPECT_EQ(npc->CounterHits(), 0);

    GameManager::isChineseLanguage = true;
    p2->UpdateTextTotalHit(npc, 1);
    EXPECT_EQ(*p2->localParaTotalHitText->GetParameterValue(BattleInfo::kNumberParameter), "1");
    // The language flag is static, so it is put back for the tests that follow.
    GameManager::isChineseLanguage = false;
}

TEST_F(BattleInfoTest, BannersOnEveryFifthHitOnThePlayersSideNeverTheSameTwiceInARow) {
    Bind();
    engine::CanvasGroup* banner = p2->AreaComboHit.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(p1->AreaComboHit.get(), nullptr) << "the enemy's hits show no banner";
    // A fixed seed makes the choice of banners and angles the same on each run.
    engine::Random::InitState(3);
    std::string last;
    int shown = 0;
    for (int hit = 1; hit <= 60; ++hit) {
        // Cleared before each hit, so an alpha of 1 can only come from this call. Hits 5, 10 and
        // so on up to 60 make the 12 banners counted below.
        banner->set_alpha(0.f);
        p2->UpdateTotalHit(npc, hit, npc->transform()->position());
        const bool want = hit % 5 == 0;
        EXPECT_EQ(banner->alpha() == 1.f, want) << hit;
        if (!want) continue;
        ++shown;
        ASSERT_NE(p2->ImgComboHit->sprite.get(), nullptr);
        const std::string name = p2->ImgComboHit->sprite->name;
        EXPECT_NE(name, last) << hit;
        last = name;
        const float angle = p2->ImgComboHit->transform()->localEulerAngles().z;
        // A tilt to the negative side is read as an angle near 360, for example 350 for -10, and
        // has to be signed before it is compared with the preset's limits.
        const float signedAngle = angle > 180.f ? angle - 360.f : angle;
        EXPECT_GE(signedAngle, info->textComboAngle.x - 1e-3f);
        EXPECT_LE(signedAngle, info->textComboAngle.y + 1e-3f);
    }
    EXPECT_EQ(shown, 12);
    p1->UpdateTotalHit(player, 5, player->transform()->position());  // no banner area: nothing breaks

    // No banner sprites at all: the banner is skipped.
    info->Sprite_Text_Combo.clear();
    // Cleared again because the banner of hit 60 is still showing.
    banner->set_alpha(0.f);
    p2->UpdateTotalHit(npc, 5, npc->transform()->position());
    EXPECT_FLOAT_EQ(banner->alpha(), 0.f);
}

TEST_F(BattleInfoTest, SkillButtonsShowAsMuchAsTheControlsUnderThem) {
    auto* normal = dynamic_cast<InputNormalSkill*>(p1->inputButtons[0].get());
    InputUltimate* ultimate = Ultimate();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(ultimate, nullptr);
    // Switched off and on so that the button goes through being shown again, which sets its alpha
    // to 0.
    ultimate->gameObject()->SetActive(false);
    ultimate->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(ultimate->CanvasGroup->alpha(), 0.f) << "hidden when shown";
    // The two controls get different values, so a button that copied from the wrong one would be
    // noticed. The copy happens during the frame, not when the colour is set.
    normal->KIButtonSprite->color.a = 0.4f;
    ultimate->ULTIMATEButtonSprite->color.a = 0.7f;
    Step();
    EXPECT_FLOAT_EQ(normal->CanvasGroup->alpha(), 0.4f);
    EXPECT_FLOAT_EQ(ultimate->CanvasGroup->alpha(), 0.7f);
    // Without the control's sprite a button keeps its own alpha.
    ultimate->ULTIMATEButtonSprite.reset();
    // Differs from the 0.7 copied before, so a button still following the old sprite would not end
    // at 0.2.
    ultimate->CanvasGroup->set_alpha(0.2f);
    Step();
    EXPECT_FLOAT_EQ(ultimate->CanvasGroup->alpha(), 0.2f);
}

}  // namespace
