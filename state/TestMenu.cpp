/*
 * Builds a row of fighter buttons from the configuration table and turns the presses into the ids
 * the battle reads from GameManager. Awake clones the template once per record, and each clone
 * reports its record's id to OnFighterSelect, which stores it as the player's fighter. OnFight
 * then sets the opponent entry and moves on to the versus intro.
 */
#include "state/TestMenu.h"

#include "data/AssetLookup.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/CanvasManager.h"
#include "state/GameManager.h"

void TestMenu::OnCloned(const engine::CloneMap& map) {
    CharHolder.Remap(map);
    FighterTemplate.Remap(map);
    FightButton.Remap(map);
    for (auto& b : mAllFighterButtons) b.Remap(map);
}

void TestMenu::Awake() {
    engine::Ref<TestMenu> self(this);
    const ConfigFighter* fighters = ConfigDataManager::configFighter;
    engine::Button* tmpl = FighterTemplate.get();
    if (fighters && tmpl) {
        for (const ConfigFighterRecord& rec : fighters->records) {
            engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), CharHolder.get(), false);
            if (engine::Image* img = copy->GetComponent<engine::Image>(); img && !rec.skinItems.empty())
                img->sprite = AssetLookup::Sprite(rec.skinItems[0].AvatarSkin);
            auto* button = copy->GetComponent<engine::Button>();
            // Copied into the listener by value, so the press depends on neither the loop variable
            // nor the table record.
            const int id = rec.id;
            if (button)
                button->onClick.AddListener(this, [self, id] {
                    if (TestMenu* m = self.get()) m->OnFighterSelect(id);
                });
            // Added even when the clone has no button, so that entry i always belongs to record i;
            // OnFighterSelect relies on matching positions.
            mAllFighterButtons.emplace_back(button);
        }
    }
    if (tmpl) tmpl->gameObject()->SetActive(false);
    if (engine::Button* fight = FightButton.get())
        fight->onClick.AddListener(this, [self] {
            if (TestMenu* m = self.get()) m->OnFight();
        });
    OnFighterSelect(0);
}

void TestMenu::OnFighterSelect(int id) {
    if (id < 0) return;
    const ConfigFighter* fighters = ConfigDataManager::configFighter;
    int position = -1;
    if (fighters)
        for (size_t i = 0; i < fighters->records.size(); ++i)
            if (fighters->records[i].id == id) position = static_cast<int>(i);
    if (position < 0) {
        engine::Debug::LogWarning("TestMenu: fighter " + std::to_string(id) + " is not in the fighter table");
        return;
    }
    // The chosen fighter's button is disabled and the others are enabled again, which marks the
    // current choice and stops it from being pressed twice.
    for (size_t i = 0; i < mAllFighterButtons.size(); ++i)
        if (engine::Button* b = mAllFighterButtons[i].get()) b->interactable = static_cast<int>(i) != position;
    if (GameManager::P1FighterID.empty()) GameManager::P1FighterID.resize(1);
    GameManager::P1FighterID[0] = id;
}

void TestMenu::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (!GameManager::P1FighterID.empty()) OnFighterSelect(GameManager::P1FighterID[0]);
}

void TestMenu::OnFight() {
    if (GameManager::P2FighterID.empty()) GameManager::P2FighterID.resize(1);
    // A negative id stands for no chosen opponent; the list is given one entry first so that index
    // 0 exists.
    GameManager::P2FighterID[0] = -1;
    KivFramework::UI::CanvasManager::Push(kPreBattle);
    Pop();
}
