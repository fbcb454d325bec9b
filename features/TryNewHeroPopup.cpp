/*
 * Carries one hero offer from Init to Pop. Init looks up the record, turns its pair of characters
 * into a merge index and a fighter, starts the video and chooses the buttons; Refuse, TryNow and
 * UnlockNow then report the choice under that index. Refuse and UnlockNow close at once, while
 * TryNow closes after the advert's reward. Code that may run later holds a reference to the popup
 * and tests it before use.
 */
#include "features/TryNewHeroPopup.h"

#include "combat/BattleManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigTryHeroNew.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "features/LiveHubHooks.h"
#include "features/LiveUi.h"
#include "features/RorateCharacterInUI.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "state/AudioManager.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <functional>

using KivFramework::UI::CanvasManager;

namespace {
void Click() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}
}  // namespace

void TryNewHeroPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, buttonTryNow, buttonUnlockNow, buttonNoThank, rorateCharacter, popupDescriptionObject);
}

void TryNewHeroPopup::Awake() {
    // The listeners test this reference before each call, so a click does nothing once the popup
    // is gone.
    engine::Ref<TryNewHeroPopup> self(this);
    if (buttonNoThank) buttonNoThank->onClick.AddListener(this, [self] { if (self) self->Refuse(); });
    if (buttonTryNow) buttonTryNow->onClick.AddListener(this, [self] { if (self) self->TryNow(); });
    if (buttonUnlockNow) buttonUnlockNow->onClick.AddListener(this, [self] { if (self) self->UnlockNow(); });
}

void TryNewHeroPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // The closed instance is kept for the next push, so the flag must be cleared here, or a trial
    // taken in one opening would block the reward in the next.
    decided = false;
    // A push without a first parameter, or with one that is not an int, gives -1.
    idConfigtryHeroNew = KivFramework::UI::GetParamOr<int>(initParams, 0, -1);
    const ConfigTryHeroNew* table = ConfigDataManager::configTryHeroNew;
    const TryHeroNewRecord* record = table ? table->GetRecord(idConfigtryHeroNew) : nullptr;
    if (!record) {
        engine::Debug::LogError("TryNewHeroPopup: no trial record " + std::to_string(idConfigtryHeroNew));
        engine::Ref<TryNewHeroPopup> self(this);
        // The close goes through a coroutine with no delay rather than a direct call, because Init
        // runs as part of the push that has just added this popup to its layer.
        StartCoroutine(KivFramework::Utility::CRDelayFunction(0.f, [self] { if (self) self->Pop(); }));
        return;
    }
    datatryHeroNew = *record;
    const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
    // Stays -1 when the merge table is absent.
    indexHeroMerge = merges ? merges->GetIndexCharacterMerge(record->indexCharacterA, record->indexCharacterB) : -1;
    const ConfigFighterRecord* fighter =
        ConfigDataManager::configFighter ? ConfigDataManager::configFighter->GetRecord(indexHeroMerge) : nullptr;
    // Keeps a copy of the fighter, or clears the one from an earlier opening when none is found.
    configHeroMerge = fighter ? std::optional<ConfigFighterRecord>(*fighter) : std::nullopt;
    if (BattleManager::IsInstanceValid()) BattleManager::I()->RunVideoPlayer();
    // isTryHero decides between two layouts: true shows the description and the try button, false
    // shows the unlock button alone. The two buttons are built at the same position, so they must
    // not be visible together.
    LiveUi::Show(popupDescriptionObject.get(), record->isTryHero);
    LiveUi::Show(buttonTryNow.get(), record->isTryHero);
    LiveUi::Show(buttonUnlockNow.get(), !record->isTryHero);
    // Hidden on every opening, since a reused instance may still show the button from last time.
    LiveUi::Show(buttonNoThank.get(), false);
    engine::Ref<TryNewHeroPopup> self(this);
    StartCoroutine(KivFramework::Utility::CRDelayFunction(kDelayRefuse, [self] {
        if (self) LiveUi::Show(self->buttonNoThank.get(), true);
    }));
}

void TryNewHeroPopup::Refuse() {
    Click();
    GameTracking::TrackNewHero(indexHeroMerge, "no");
    Pop();
}

void TryNewHeroPopup::TryNow() {
    Click();
    // The advert's item text carries the fighter's id and falls back to the merge index when no
    // fighter was found.
    const int heroId = configHeroMerge ? configHeroMerge->id : indexHeroMerge;
    engine::Ref<TryNewHeroPopup> self(this);
    GameAds::ShowRewardAds(this, "Try Fighter Has Id " + std::to_string(heroId), [self] {
        // One trial per opening, and none once the popup has closed.
        if (!self || self->decided || !self->gameObject()->activeInHierarchy()) return;
        // Set before the hook and the close, so that a repeated reward callback stops at the test
        // above.
        self->decided = true;
        GameTracking::TrackNewHero(self->indexHeroMerge, "claim");
        LiveHubHooks::ActionWhenTryHeroNew(self->idConfigtryHeroNew);
        self->Pop();
    }, nullptr);
}

void TryNewHeroPopup::UnlockNow() {
    Click();
    GameTracking::TrackNewHero(indexHeroMerge, "unlock");
    const GameManager* gm = GameManager::Live();
    // Without a live GameManager, or with a negative index, the Christmas popup is given 0.
    const int reward = std::max(0, gm ? gm->GetIndexHeroRewardChristmasEndless(indexHeroMerge) : 0);
    // The empty second parameter keeps true at index 2, since parameters are read by position. The
    // new popup is pushed before this one closes.
    CanvasManager::Push(GlobalInfo::UIEventChristmasEndlessPopup, {reward, KivFramework::UI::InitParam(), true});
    Pop();
}

void TryNewHeroPopup::ActionUnlockCharacter() {
    const GameManager* gm = GameManager::Live();
    // A group of -1, which is also used when there is no live GameManager, becomes group 0 in the
    // call below.
    const int group = gm ? gm->GetIndexGroupHeroRewardChristmasEndless(indexHeroMerge) : -1;
    LiveHubHooks::ResetCharacterShowByIndexGroup(group == -1 ? 0 : group);
}

void TryNewHeroPopup::Pop() {
    // Read before the base call, which closes the popup and may deactivate the object. If it was
    // already closed, the method returns early, so a second Pop leaves the character and the video
    // player alone.
    const bool open = gameObject()->activeInHierarchy();
    BaseUIMenu::Pop();
    if (!open) return;
    if (GameManager* gm = GameManager::Live()) gm->HideCharacterUI();
    if (BattleManager::IsInstanceValid()) BattleManager::I()->HideVideoPlayer();
}

std::unique_ptr<engine::GameObject> TryNewHeroPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<TryNewHeroPopup>(root, "TryNewHeroPopup");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    // Objects are parented to the holder h and not to the root itself.
    popup->popupDescriptionObject = LiveUi::MakeObject(h, "popupDescriptionObject", {0.f, 500.f});
    popup->rorateCharacter = LiveUi::MakeObject(h, "rorateCharacter", {0.f, 200.f})->AddComponent<RorateCharacterInUI>();
    popup->buttonTryNow = LiveUi::MakeButton(h, "buttonTryNow", {0.f, -300.f});
    // Takes the same place as buttonTryNow; Init shows one of the two.
    popup->buttonUnlockNow = LiveUi::MakeButton(h, "buttonUnlockNow", {0.f, -300.f});
    popup->buttonNoThank = LiveUi::MakeButton(h, "buttonNoThank", {0.f, -500.f});
    return root;
}

// Hands over the builder function, not a finished object.
void TryNewHeroPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &TryNewHeroPopup::CreatePrefab); }
