#pragma once
// A booted game over the packaged content with a plain stage and the battle's screens: the hand-
// over values written as the hub writes them, the battle built step by step, the battle menu.
// The end screens are recording stand-ins; frames are 1/60 s.
#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleHudTemplate.h"
#include "combat/BattleInfo.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "combat/IntroInGameController.h"
#include "combat/MapInfo.h"
#include "combat/MapSceneBuilder.h"
#include "combat/TutorialBattleMenu.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "engine/core/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/Scene.h"
#include "state/GlobalInfo.h"
#include "tests/e2e/BattleBuildFixture.h"
#include "tests/e2e/BootFixture.h"

#include <string>

namespace battle {

using KivFramework::UI::CanvasManager;

// A screen that only records that it opened.
class EndScreenStandIn : public boot::BaseUIMenu {
    ENGINE_COMPONENT(EndScreenStandIn)
    boot::InitParams params;
    void Init(const boot::InitParams& p) override { params = p; }
};

class BattleTest : public boot::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        MapSceneBuilder::Register();
        IntroInGameController::Register();
        BattleHudTemplate::Register();
        BattleMenu::RegisterPrefab();
        TutorialBattleMenu::RegisterPrefab();
        WithHub();
    }

    // Boots with the tutorial done (unless asked) and story progress `progress`, and a stage.
    void BootForBattle(int progress = 1, bool tutorialDone = true) {
        Boot();
        data = GameData::I();
        ASSERT_NE(data, nullptr);
        data->SetStoryModeProgress(progress);
        if (tutorialDone) {
            data->SetDoneTutorialBattle(TutorialBattleStep::ATK);
            data->SetDoneTutorialBattle(TutorialBattleStep::ULTIMATE);
            GlobalInfo::IsInTutorialBattle = false;
        }
        // The first map's scene, as the hub loads it.
        GameManager::Live()->GetConfigMapItem(0);
        GameManager::Live()->LoadScene();
        ASSERT_TRUE(RunUntil([] { return MapInfo::Find() != nullptr; }, 2.f));
        map = MapInfo::Find();
        manager = BattleManager::I();
        manager->EnsureInputRig();
    }

    void HandOver(int p1, int p2, int skin2 = 0, int ai = 0, bool boss = false) {
        GameManager::P1FighterID = {p1};
        GameManager::P2FighterID = {p2};
        GameManager::IndexSkinMerge = 0;
        GameManager::IndexSkinP2 = skin2;
        manager->indexConfigAI = ai;
        manager->isLevelHasBoss = boss;
    }

    // Runs LoadBattle to its end; the frames it ran in (the one it started in included).
    int Load(bool forMerge = true, bool hasLoadMap = true) {
        const uint64_t task = manager->StartCoroutine(manager->LoadBattle(forMerge, hasLoadMap));
        int frames = 1;
        while (engine::RoutineScheduler::IsRunning(task) && frames < 200) {
            Step();
            ++frames;
        }
        return frames;
    }
    void StartCoroutineOn(engine::Routine r) { manager->StartCoroutine(std::move(r)); }
    // Loads one whole battle and unloads it (the stage's colour restore takes 0.8 s): what a
    // battle leaves for good (the camera, the pools' owner) then exists.
    Remains OneBattleGone() {
        Load();
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(1.f);
        return RemainsNow();
    }

    // The menus' order after a load: the intro chosen, the player's HP, the battle menu.
    BattleMenu* OpenMenu() {
        Step();
        manager->InitCutSceneIntro("CutSceneIntroNormal");
        Step();
        if (BaseCharacter* p = manager->PlayerCharacter()) p->UpdateHPStat();
        return dynamic_cast<BattleMenu*>(CanvasManager::Push(BattleMenu::kIdentifier));
    }

    // Loads and opens, then steps until the fight is live.
    BattleMenu* Live(int p1 = 1, int p2 = 2) {
        HandOver(p1, p2);
        Load();
        BattleMenu* menu = OpenMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        EXPECT_TRUE(RunUntil([&] { return manager->inBattle; }, 10.f));
        return menu;
    }

    template <typename T = EndScreenStandIn>
    void StandIns(std::initializer_list<const char*> ids) {
        for (const char* id : ids) boot::RegisterStandIn<T>(id);
    }

    static void ExpectAt(const BaseCharacter* f, engine::Vector3 at) {
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->transform()->position().x, at.x, 1e-3f);
        EXPECT_NEAR(f->transform()->position().y, at.y, 1e-3f);
    }
    BaseCharacter* Player() const { return manager->PlayerCharacter(); }
    BaseCharacter* Enemy() const { return manager->EnemyCharacter(); }

    GameData* data = nullptr;
    MapInfo* map = nullptr;
    BattleManager* manager = nullptr;
};

}  // namespace battle
