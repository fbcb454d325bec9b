/*
 * Checks what a fighter's card shows: advert progress or a free label while locked, the event
 * frame of a skin, and the glow of a selected card. Card() builds the object tree by hand and
 * Fighter() makes the matching record. Each test passes the record to SetData first, calls an
 * update method and then reads which objects are active and what they say.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "state/FighterItem.h"
#include "tests/foundation/PopupsTestKit.h"

#include <gtest/gtest.h>

using namespace popups;

namespace {

class FighterItemTest : public PopupsTest {
protected:
    FighterItem* Card() {
        engine::GameObject* go = engine::ui::CreateObject("FighterItem");
        // Kept inactive until every reference is set, so that the component does not become active
        // with empty fields.
        go->SetActive(false);
        auto* item = go->AddComponent<FighterItem>();
        auto image = [go](const char* name) { return engine::ui::CreateObject(name, go)->AddComponent<engine::Image>(); };
        auto text = [go](const char* name) { return engine::ui::CreateObject(name, go)->AddComponent<engine::Text>(); };
        item->ImgBg = image("ImgBg");
        item->ImgFighter = image("ImgFighter");
        item->InfoGroup = engine::ui::CreateObject("InfoGroup", go);
        item->ImgAdsList.emplace_back(image("Ads"));
        item->TextFree = text("TextFree");
        item->ObjTextUnlock = engine::ui::CreateObject("ObjTextUnlock", go);
        item->TextUnlockNum = text("TextUnlockNum");
        item->ImgEventFrame = image("ImgEventFrame");
        item->TextEventFrame = text("TextEventFrame");
        item->ImgGlowFrame = image("ImgGlowFrame");
        go->SetActive(true);
        return item;
    }
    // Id 7 is also the one under which the test below stores advert progress. Of the two skins,
    // index 0 is plain and index 1 is an event skin.
    static ConfigFighterRecord Fighter(int price, CurrencyType kind) {
        ConfigFighterRecord r;
        r.id = 7;
        r.unlock_price = price;
        r.price_type = kind;
        r.skinItems.resize(2);
        r.skinItems[1].IsEventSkin = true;
        return r;
    }
};

}  // namespace

TEST_F(FighterItemTest, ALockedCardShowsItsAdvertProgressOrTheFreeLabel) {
    struct Case {
        int price;
        int watched;
        bool freeLabel;
        const char* progress;
    };
    // A price of one advert shows the free label; with a price of 5 and 2 watched the card reads
    // "(2/5)".
    for (const Case& c : {Case{1, 0, true, ""}, Case{5, 2, false, "(2/5)"}}) {
        FighterItem* item = Card();
        // The first case watches nothing, so the second one starts from zero progress.
        for (int i = 0; i < c.watched; ++i) GameData::I()->AddAdsUnlockFighterProgress(7, 0, "test", false);
        item->SetData(Fighter(c.price, CurrencyType::ADS));
        item->UpdateHeroesUI();
        EXPECT_TRUE(item->InfoGroup->activeSelf()) << "locked";
        EXPECT_TRUE(item->ImgAdsList[0]->gameObject()->activeSelf());
        EXPECT_EQ(item->TextFree->gameObject()->activeSelf(), c.freeLabel) << c.price;
        EXPECT_EQ(item->ObjTextUnlock->activeSelf(), !c.freeLabel) << c.price;
        if (!c.freeLabel) {
            EXPECT_EQ(item->TextUnlockNum->text, c.progress);
        }
    }
}

TEST_F(FighterItemTest, TheEventFrameFollowsTheSkinAndAnIndexPastTheSkinsIsNoEventSkin) {
    FighterItem* item = Card();
    const ConfigFighterRecord fighter = Fighter(1, CurrencyType::ZENIE);
    item->SetData(fighter);
    EXPECT_EQ(item->TextEventFrame->text, "Christmas\nSeason");
    // 9 lies past the two skins and must count as no event skin instead of being read.
    for (auto [skin, event] : {std::pair{1, true}, std::pair{0, false}, std::pair{9, false}}) {
        item->UpdateSkinUI(fighter, skin);
        EXPECT_EQ(item->IsEventSkin(), event) << skin;
        EXPECT_EQ(item->ImgEventFrame->gameObject()->activeSelf(), event) << skin;
        // The caption stays hidden even while the frame around it is shown.
        EXPECT_FALSE(item->TextEventFrame->gameObject()->activeSelf());
    }
    // The glow fades in on selection and out again, staying active at opacity 0.
    item->UpdateAnimGlowSelected(true);
    StepSeconds(0.6f);
    EXPECT_TRUE(item->ImgGlowFrame->gameObject()->activeSelf());
    item->UpdateAnimGlowSelected(false);
    StepSeconds(0.6f);
    EXPECT_TRUE(item->ImgGlowFrame->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(item->ImgGlowFrame->color.a, 0.f);
}
