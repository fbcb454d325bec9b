// Fighters, skins, advert unlocks, the selection and the hero cards.
#include "tests/state/GameDataFixture.h"

#include "foundation/SaveGameManager.h"

#include <filesystem>

// Checks who owns which fighter and skin, how adverts and payments lead to an unlock, and what is
// selected. Ownership, skin flags and the chosen skin are kept in one progress entry per fighter,
// and the tests read those entries directly where the public answer hides the stored value.
// Unlocking and selecting are separate steps joined by a flag, so several tests unlock without
// selecting and then look at both. Unknown fighters and cards outside the lists must leave the
// record as it was, without new entries or a change mark.
TEST_F(GameDataTest, OnlyTheTwoFreeReasonsMakeAnUnlockFree) {
    struct Case {
        const char* reason;
        bool free;
    };
    // The reason is compared exactly, including case: "Free" is treated as an ordinary unlock
    // while "free" is not.
    for (const Case c : {Case{"free", true}, Case{"Free When Change RemoteConfig", true}, Case{"Free", false},
                         Case{"ads", false}, Case{"iap_pack", false}, Case{"", false}}) {
        SCOPED_TRACE(c.reason);
        Fresh();
        EventCounter unlocked(GameData::EventOnCharacterUnlocked);
        EXPECT_TRUE(data->UnlockFighter(5, 1, c.reason, true));
        EXPECT_TRUE(data->IsUnlockedFighter(5));
        EXPECT_EQ(data->IsCharacterFree(5), c.free);
        // Only the skin named in the unlock is opened; the default skin 0 stays closed even though
        // the fighter is owned.
        EXPECT_EQ(*data->GetListStatusSkin(5), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(data->GetCharacterSkin(5), 1);
        EXPECT_EQ(unlocked.count, 1);
        // Only a free-owned fighter can be locked again; its skins stay.
        EXPECT_EQ(data->LockFighter(5, "test"), c.free);
        EXPECT_EQ(data->IsUnlockedFighter(5), !c.free);
        // False in both branches: a fighter that was free lost that mark when it was locked, and
        // the others never had it.
        EXPECT_FALSE(data->IsCharacterFree(5));
        EXPECT_EQ(*data->GetListStatusSkin(5), (std::vector<bool>{false, true, false}));
    }
}

TEST_F(GameDataTest, UnlockingAnOwnedOrUnknownFighterChangesNothing) {
    Fresh();
    // Gives fighter 1 the skins 0 and 2 with 2 selected, so a wrongly accepted unlock with skin 1
    // would show in both the flags and the selection.
    data->UnlockSkin(1, 2, "test", true);
    data->SetDataChanged(false);
    EventCounter unlocked(GameData::EventOnCharacterUnlocked);
    EXPECT_FALSE(data->UnlockFighter(1, 1, "test", true));
    EXPECT_EQ(*data->GetListStatusSkin(1), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(data->GetCharacterSkin(1), 2);
    EXPECT_FALSE(data->UnlockFighter(99, 0, "free", true));
    EXPECT_FALSE(data->LockFighter(99, "test"));
    EXPECT_EQ(data->GetCharacterProgress(99), nullptr);
    EXPECT_EQ(R().CharacterProgress.size(), 6u);
    EXPECT_EQ(unlocked.count, 0);
    // The flag was cleared before the refused calls, so this covers all of them, including the
    // lookup of fighter 99, which returns null and adds no entry.
    EXPECT_FALSE(data->DataChanged());
}

TEST_F(GameDataTest, SkinsAreReadClampedAndSelectedOnlyWhenOwned) {
    Fresh();
    // A single-skin fighter never reports its skin as unlocked.
    data->UnlockFighter(3, 0, "test", true);
    // The stored flag is true, yet the query below answers false because the fighter has just one
    // skin. Code that needs the plain flag has to read the list.
    EXPECT_TRUE((*data->GetListStatusSkin(3))[0]);
    EXPECT_FALSE(data->IsUnlockSkin(3, 0));
    EXPECT_TRUE(data->IsUnlockSkin(1, 0));
    EXPECT_FALSE(data->IsUnlockSkin(1, 1));
    EXPECT_FALSE(data->IsUnlockSkin(1, -1));
    EXPECT_FALSE(data->IsUnlockSkin(1, 3));
    EXPECT_FALSE(data->IsUnlockSkin(99, 0));

    // A stored index past the skins reads as the last skin and is stored back.
    data->SetCharacterSkinDontSetUnlock(1, 7);
    data->SetDataChanged(false);
    // Fighter 1 has three skins, so the stored 7 reads as 2. The read corrects the entry in memory
    // but does not mark the record as changed.
    EXPECT_EQ(data->GetCharacterSkin(1), 2);
    EXPECT_EQ(R().CharacterProgress[0].CurrentSkin, 2);
    EXPECT_FALSE(data->DataChanged());
    data->SetCharacterSkinDontSetUnlock(1, -4);
    // A negative index reads as the default skin, and so does a fighter that is not in the table.
    EXPECT_EQ(data->GetCharacterSkin(1), 0);
    EXPECT_EQ(data->GetCharacterSkin(99), 0);

    data->SetCharacterSkin(1, 1);  // locked: refused
    EXPECT_EQ(data->GetCharacterSkin(1), 0);
    // With the last argument false the skin is opened but not selected, so the choice made next is
    // now accepted.
    data->UnlockSkin(1, 1, "test", false);
    EXPECT_EQ(data->GetCharacterSkin(1), 0);
    data->SetCharacterSkin(1, 1);
    EXPECT_EQ(data->GetCharacterSkin(1), 1);
    // A skin the fighter does not have is refused with a warning.
    data->UnlockSkin(1, 3, "test", true);
    EXPECT_EQ(data->GetCharacterSkin(1), 1);
    EXPECT_TRUE(Log().Contains("UnlockSkin", engine::LogLevel::Warning));
}

TEST_F(GameDataTest, AnEntrySavedBeforeTheFighterGainedSkinsCatchesUp) {
    // The saved entry has one skin flag while the table now gives the fighter three. Reading index
    // 2 has to answer false rather than run past the list, and unlocking it has to lengthen the
    // list first, giving {true, false, true}.
    LoadMembers(R"("CharacterProgress":[{"_Id":5,"_IsUnlock":true,"_CurrentSkin":0,"_StatusSkin":[true]}])");
    EXPECT_FALSE(data->IsUnlockSkin(5, 2));
    data->UnlockSkin(5, 2, "test", true);
    EXPECT_EQ(*data->GetListStatusSkin(5), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(data->GetCharacterSkin(5), 2);
}

TEST_F(GameDataTest, EventSkinsGoBackToTheDefaultExceptForRandomAdvertFighters) {
    Fresh();
    // Nothing wears an event skin yet, so there is nothing to change and the answer is false.
    EXPECT_FALSE(data->ChangeNoelSkinToDefault());
    data->UnlockSkin(1, 2, "test", true);  // an event skin
    data->UnlockFighter(6, 1, "test", true);  // RANDOM_ADS fighter in its event skin
    EXPECT_TRUE(data->IsCharacterSkinNoel(1));
    EXPECT_TRUE(data->IsCharacterSkinNoel(6));
    EXPECT_FALSE(data->IsCharacterSkinNoel(4));
    EXPECT_FALSE(data->IsCharacterSkinNoel(99));
    // True because fighter 1 was changed. Fighter 6 is left in its event skin although it was
    // recognised as wearing one.
    EXPECT_TRUE(data->ChangeNoelSkinToDefault());
    EXPECT_EQ(data->GetCharacterSkin(1), 0);
    EXPECT_EQ(data->GetCharacterSkin(6), 1);
}

TEST_F(GameDataTest, AdvertsTowardAFighterUnlockItAtItsPriceAndWriteAtOnce) {
    Fresh();
    // Registers the record with the save manager, so the immediate write below has this data to
    // store.
    data->RegisterSaveData();
    const std::string file = KivFramework::SaveGameManager::I()->FilePath(KivFramework::SaveGameManager::MANDATORY_SAVE_NAME);
    std::vector<bool> results;
    for (int i = 0; i < 3; ++i) {
        // The price is three adverts, so the third call is the first to answer true. With the last
        // argument false it only reports that, and the fighter stays locked.
        results.push_back(data->AddAdsUnlockFighterProgress(5, 2, "here", false));
        // The change flag is clear after each advert because the progress has already been
        // written, not because nothing changed.
        EXPECT_FALSE(data->DataChanged()) << "written at once";
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(data->IsUnlockedFighter(5));
    EXPECT_EQ(data->GetAdsUnlockFighterProgress(5), 3);

    // With the claim, the price reached unlocks with reason "ads", without selecting the skin.
    EXPECT_TRUE(data->AddAdsUnlockFighterProgress(5, 2, "here", true));
    EXPECT_TRUE(data->IsUnlockedFighter(5));
    EXPECT_FALSE(data->IsCharacterFree(5));
    EXPECT_TRUE((*data->GetListStatusSkin(5))[2]);
    // Read from the entry itself, where -1 shows that no skin has been chosen. Index 4 is the
    // entry of fighter 5.
    EXPECT_EQ(R().CharacterProgress[4].CurrentSkin, -1);
    // Adverts are counted per fighter, so those for fighter 5 do not help fighter 2.
    EXPECT_EQ(data->GetAdsUnlockFighterProgress(2), 0);
}

TEST_F(GameDataTest, HubShowingsAndTrialFlagsAreKeptForFightersOfTheTable) {
    Fresh();
    data->RegisterSaveData();
    data->AddNumberCharacterShow(4);
    data->AddNumberCharacterShow(4);
    EXPECT_FALSE(data->DataChanged()) << "written at once";
    EXPECT_EQ(data->GetNumberCharacterShow(4), 2);
    // A fighter outside the table is not counted and must not get an entry, as the size check
    // further down confirms.
    data->AddNumberCharacterShow(99);
    EXPECT_EQ(data->GetNumberCharacterShow(99), 0);

    data->SetIsTryHeroNew(5, true);
    EXPECT_TRUE(data->IsTryHeroNew(5));
    data->SetIsTryHeroNew(99, true);
    EXPECT_FALSE(data->IsTryHeroNew(99));
    EXPECT_EQ(R().CharacterProgress.size(), 6u);

    EXPECT_FALSE(data->HasShowTryHeroNewPopup(12));
    data->SetHasShowTryHeroNewPopup(12);
    data->SetHasShowTryHeroNewPopup(12);
    EXPECT_TRUE(data->HasShowTryHeroNewPopup(12));
    // This list keeps repeats, so showing the pop-up twice at level 12 stores two entries. Code
    // that counts entries would count showings, not levels.
    EXPECT_EQ(R().listLevelShowTryHeroNewPopup, (std::vector<int>{12, 12}));

    EXPECT_EQ(data->GetLevelFighter(1, 0), 1);
    EXPECT_EQ(data->GetLevelFighter(1, 1), 1);
    // Fused heroes owned: 4 is free; 5 is not yet.
    EXPECT_EQ(data->GetNumberFighterFusionUnlock(), 1);
    data->UnlockFighter(5, 0, "test", false);
    EXPECT_EQ(data->GetNumberFighterFusionUnlock(), 2);
}

TEST_F(GameDataTest, TheSelectionCopiesOneEntry) {
    Fresh();
    // Just the first fighter of the list is taken over.
    data->SetLastSelectFighter({4, 5, 6});
    EXPECT_EQ(data->LastSelectFighter(), std::vector<int>{4});
    data->SetDataChanged(false);
    // An empty list keeps the previous selection, yet the record is still marked as changed.
    data->SetLastSelectFighter({});
    EXPECT_EQ(data->LastSelectFighter(), std::vector<int>{4});
    EXPECT_TRUE(data->DataChanged());
}

TEST_F(GameDataTest, HeroCardsUnlockWhenTheirPaymentsReachThePrice) {
    Fresh();
    int unlocked = 0;
    // Each call adds to what was paid before: 40 is below the price and does not run the callback,
    // then 40 + 60 = 100 reaches it and runs it once.
    data->SetPriceSpendUnlockHeroForMerge(2, 40, [&] { ++unlocked; });
    EXPECT_FALSE(data->IsUnlockHeroForMerge(2));
    data->SetPriceSpendUnlockHeroForMerge(2, 60, [&] { ++unlocked; });
    EXPECT_TRUE(data->IsUnlockHeroForMerge(2));
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(data->GetPriceSpendUnlockHeroForMerge(2), 100);

    // Pairs: entry A x n + B with n = 6.
    int pairUnlocked = 0;
    data->SetPriceSpendUnlockHeroBForMerge(2, 5, 30, [&] { ++pairUnlocked; });
    // The pairs lie in one flat list of six rows with six places, so pair (2, 5) is at 2 * 6 + 5 =
    // 17.
    EXPECT_EQ(R().listPriceSpendUnlockHeroBForMerge[2 * 6 + 5], 30);
    EXPECT_FALSE(data->IsUnlockHeroB(2, 5));
    data->SetPriceSpendUnlockHeroBForMerge(2, 5, 20, [&] { ++pairUnlocked; });
    EXPECT_TRUE(data->IsUnlockHeroB(2, 5));
    // The order of a pair matters: (5, 2) is at place 32 and has no payments, although (2, 5) is
    // unlocked.
    EXPECT_FALSE(data->IsUnlockHeroB(5, 2));
    EXPECT_EQ(pairUnlocked, 1);

    // Converted twice on purpose: the rows must be rebuilt rather than added to, so there are
    // still six of them.
    data->ConvertListPriceSpendUnlockHeroBForMerge();
    data->ConvertListPriceSpendUnlockHeroBForMerge();
    const auto& view = data->ListPriceSpendUnlockHeroBForMerge();
    ASSERT_EQ(view.size(), 6u);
    // Row 2 of the view holds the 30 + 20 paid for pair (2, 5) at its last place.
    EXPECT_EQ(view[2], (std::vector<int>{0, 0, 0, 0, 0, 50}));

    // Indexes outside the cards read as nothing and change nothing.
    data->SetDataChanged(false);
    // Both indexes of a pair need their own range check. In the flat list, (1, 6) would land at 1
    // * 6 + 6 = 12, which is a valid place but belongs to pair (2, 0).
    for (int bad : {-1, 6, 1000}) {
        EXPECT_FALSE(data->IsUnlockHeroForMerge(bad));
        EXPECT_EQ(data->GetPriceSpendUnlockHeroForMerge(bad), 0);
        EXPECT_EQ(data->GetPriceSpendUnlockHeroBForMerge(bad, 1), 0);
        EXPECT_EQ(data->GetPriceSpendUnlockHeroBForMerge(1, bad), 0);
        EXPECT_FALSE(data->IsUnlockHeroB(bad, 1));
        EXPECT_FALSE(data->CharacterHasShowNewIcon(bad));
        data->SetUnlockHeroForMerge(bad, true);
        data->SetPriceSpendUnlockHeroBForMerge(1, bad, 5);
        data->SetCharacterHasShowNewIcon(bad, true);
    }
    // Covers the reads as well as the refused writes in the loop, since the flag was cleared
    // before it.
    EXPECT_FALSE(data->DataChanged());

    EXPECT_FALSE(data->CharacterHasShowNewIcon(5));
    data->SetCharacterHasShowNewIcon(5, true);
    EXPECT_TRUE(data->CharacterHasShowNewIcon(5));
    data->SetUseUnlockAllCharacter(true);
    EXPECT_TRUE(data->UseUnlockAllCharacter());
}
