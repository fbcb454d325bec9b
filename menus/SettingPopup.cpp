/*
 * Runs the settings popup: a name field, the SettingGroup switches and a close button.
 * CreatePrefab builds the tree, Awake attaches the listeners and removes the cheat area, and Init
 * fades the popup in with the saved name filled in. A finished edit goes to GameData and on to the
 * fighter's name board. Closing goes through Close, which fades out first when popup animation is
 * on. The switches look after themselves, so nothing here updates them.
 */
#include "menus/SettingPopup.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/NameHolderControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "menus/SettingGroup.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

// Each reference set by CreatePrefab on this component needs a line here; one left out would not
// be redirected to the clone's own object.
void SettingPopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    CloseButton.Remap(map);
    InputName.Remap(map);
    AreaCheat.Remap(map);
    UnlockAllFighterButton.Remap(map);
    Add1000AllMoneyButton.Remap(map);
    UnlockAllSkinButton.Remap(map);
    TrainingModeButton.Remap(map);
    TrainingModeText.Remap(map);
    ChangeConfigButton.Remap(map);
    HeroConfigButton.Remap(map);
    EnemyConfigButton.Remap(map);
}

// The managers are held as Refs and looked up at each use, so the methods below can test for one
// that is absent. The listeners capture a Ref to the popup for the same reason.
void SettingPopup::Awake() {
    gameData = GameData::I();
    globalInfo = GlobalInfo::I();
    audioManager = AudioManager::I();
    engine::Ref<SettingPopup> self(this);
    if (engine::Button* close = CloseButton.get())
        close->onClick.AddListener(this, [self] {
            if (SettingPopup* p = self.get()) p->Close();
        });
    if (engine::InputField* input = InputName.get()) {
        // Length and characters are limited in the field itself; OnEndEditName checks only for an
        // empty name.
        input->characterLimit = kNameLimit;
        input->characterValidation = engine::InputField::CharacterValidation::Alphanumeric;
        input->onEndEdit.AddListener(this, [self](const std::string& text) {
            if (SettingPopup* p = self.get()) p->OnEndEditName(text);
        });
    }
    if (engine::GameObject* area = AreaCheat.get()) {
        // The template's cheat area goes away as soon as an instance wakes. Its buttons get no
        // listeners here, and references to them should not be expected to hold afterwards.
        area->SetActive(false);
        engine::Destroy(area);
    }
}

void SettingPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateUI();
    // Decided on each opening, and hides just the name field; the switches and the close button
    // stay.
    if (engine::InputField* input = InputName.get()) input->gameObject()->SetActive(!GameManager::IsChina());
}

// Starts the fade-in and loads the saved name. The text is set without notifying, so filling the
// field is not taken for an edit by the player.
void SettingPopup::UpdateUI() {
    if (GlobalInfo* info = globalInfo.get()) info->AnimFadePopup(Holder.get(), false, nullptr, false);
    if (engine::InputField* input = InputName.get())
        if (const GameData* data = gameData.get()) input->SetTextWithoutNotify(data->GetPlayerName());
}

void SettingPopup::OnEndEditName(const std::string& text) {
    GameData* data = gameData.get();
    if (!data) return;
    // An empty name is never saved: the field goes back to the stored one and the name board is
    // left alone.
    if (text.empty()) {
        if (engine::InputField* input = InputName.get()) input->SetTextWithoutNotify(data->GetPlayerName());
        return;
    }
    data->SetPlayerName(text);
    // The name board shows it at once when the player's fighter stands in the scene.
    BattleManager* battle = BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr;
    // Each link may be missing, for instance when no battle is running, so null is passed down the
    // chain and the board is updated only if the whole chain is there. The name is already saved
    // by then.
    BaseCharacter* player = battle ? battle->PlayerCharacter() : nullptr;
    if (NameHolderControl* board = player ? player->nameHolderControl.get() : nullptr) board->SetTextPlayer(text);
}

// Without GlobalInfo, or with popup animation turned off, the popup is popped at once. Otherwise
// Pop waits for the fade's callback, which checks through the Ref that the popup still exists.
void SettingPopup::Close() {
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(MenuSoundIndex::BACK);
    GlobalInfo* info = globalInfo.get();
    if (!info || !info->valueAnimPopup) {
        Pop();
        return;
    }
    engine::Ref<SettingPopup> self(this);
    info->AnimFadePopup(Holder.get(), true, [self] {
        if (SettingPopup* p = self.get()) p->Pop();
    });
}

// Presses the close button instead of calling Close, so whatever listens to the button runs as for
// a real click. Without a button it does nothing.
void SettingPopup::HandleSafeChoice() {
    if (engine::Button* close = CloseButton.get()) close->Invoke();
}

// Builds the tree detached and returns ownership of the root. The raw pointers kept in the
// component refer to objects inside that tree.
std::unique_ptr<engine::GameObject> SettingPopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("SettingPopup");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<SettingPopup>();
    popup->_UILayer = eUILayer::Popup;
    popup->_canDestroy = true;

    engine::GameObject* holder = engine::ui::CreateObject("Holder", root.get());
    engine::RectTransform::Of(holder)->StretchToParent();
    popup->Holder = holder->AddComponent<engine::CanvasGroup>();
    // A black layer at 75 percent opacity over the full parent. It sits on the same object as the
    // CanvasGroup, so it fades together with the board.
    holder->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.75f);
    engine::GameObject* board = engine::ui::CreateObject("Board", holder);
    engine::RectTransform::Of(board)->set_sizeDelta(engine::Vector2(860.f, 900.f));
    board->AddComponent<engine::Image>();

    engine::GameObject* name = engine::ui::CreateObject("InputName", board);
    engine::RectTransform::Of(name)->set_anchoredPosition(engine::Vector2(0.f, 300.f));
    engine::RectTransform::Of(name)->set_sizeDelta(engine::Vector2(600.f, 110.f));
    name->AddComponent<engine::Image>();
    auto* input = name->AddComponent<engine::InputField>();
    engine::GameObject* label = engine::ui::CreateObject("Text", name);
    auto* text = label->AddComponent<engine::Text>();
    text->raycastTarget = false;
    // The input field needs to know which text shows its content; that text takes no raycasts, so
    // a press reaches the field's own Image.
    input->textComponent = text;
    popup->InputName = input;

    engine::GameObject* switches = engine::ui::CreateObject("SettingGroup", board);
    auto* group = switches->AddComponent<SettingGroup>();
    group->MusicButton = SettingGroup::CreateSwitch("MusicButton", switches);
    group->SoundButton = SettingGroup::CreateSwitch("SoundButton", switches);
    group->HapticButton = SettingGroup::CreateSwitch("HapticButton", switches);
    // Rows are 140 apart and 110 high, which leaves a gap of 30. The values go with the buttons in
    // the order of the loop below, so a fourth switch needs a fourth value here, or the index runs
    // past the array.
    const float ys[] = {120.f, -20.f, -160.f};
    int i = 0;
    for (engine::Button* b : {group->MusicButton.get(), group->SoundButton.get(), group->HapticButton.get()}) {
        engine::RectTransform::Of(b->gameObject())->set_anchoredPosition(engine::Vector2(0.f, ys[i++]));
        engine::RectTransform::Of(b->gameObject())->set_sizeDelta(engine::Vector2(300.f, 110.f));
    }

    engine::GameObject* close = engine::ui::CreateObject("CloseButton", board);
    engine::RectTransform::Of(close)->set_anchoredPosition(engine::Vector2(0.f, -360.f));
    engine::RectTransform::Of(close)->set_sizeDelta(engine::Vector2(320.f, 120.f));
    close->AddComponent<engine::Image>();
    popup->CloseButton = close->AddComponent<engine::Button>();

    // Placed under the root and not under Holder, so Holder's fade does not cover it. Awake
    // removes it from each instance that wakes.
    engine::GameObject* area = engine::ui::CreateObject("AreaCheat", root.get());
    popup->AreaCheat = area;
    // Gives each of these buttons an Image of its own, but no position or size.
    auto cheat = [area](const char* n) {
        engine::GameObject* go = engine::ui::CreateObject(n, area);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    };
    popup->UnlockAllFighterButton = cheat("UnlockAllFighterButton");
    popup->Add1000AllMoneyButton = cheat("Add1000AllMoneyButton");
    popup->UnlockAllSkinButton = cheat("UnlockAllSkinButton");
    popup->TrainingModeButton = cheat("TrainingModeButton");
    popup->TrainingModeText = engine::ui::CreateObject("TrainingModeText", area)->AddComponent<engine::Text>();
    popup->ChangeConfigButton = cheat("ChangeConfigButton");
    popup->HeroConfigButton = cheat("HeroConfigButton");
    popup->EnemyConfigButton = cheat("EnemyConfigButton");
    return root;
}

// Has to run before the popup is requested by its identifier. CreatePrefab takes no arguments, so
// it is registered directly.
void SettingPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &SettingPopup::CreatePrefab); }
