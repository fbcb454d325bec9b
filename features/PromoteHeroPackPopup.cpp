/*
 * Runs one board in two modes, chosen by isShowPack in Init: a pack from the config table, or the
 * fighter in GlobalInfo::indexPreCharacter. Init fills the texts and picks the picture; Watch and
 * OnWatched then count adverts under that mode's own progress in GameData, and the advert that
 * completes the price hands over the rewards and closes. The fighter index is read from GlobalInfo
 * at each step rather than copied, so it has to be set before Init and stay unchanged while the
 * popup is open.
 */
#include "features/PromoteHeroPackPopup.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/PackConfig.h"
#include "engine/core/Debug.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/LiveRewards.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

// A Ref left out here would keep pointing at the template's object instead of the clone's.
void PromoteHeroPackPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, Holder, buttonAds, buttonNothank, buttonClose, tilePopup, contentPopup, localParaNumberAds,
                  rectTranform, mostPopularObject, discountObject, unlockHeroObject, imageHero, nameHeroUnlock,
                  currentPackObject);
    engine::RemapAll(listPackObject, map);
}

void PromoteHeroPackPopup::Awake() {
    // All the pictures start hidden, since Init hides only the one it showed last and then shows
    // one.
    for (auto& pack : listPackObject) LiveUi::Show(pack.get(), false);
    LiveUi::Show(unlockHeroObject.get(), false);
    engine::Ref<PromoteHeroPackPopup> self(this);
    if (buttonAds) buttonAds->onClick.AddListener(this, [self] { if (self) self->Watch(); });
    if (buttonClose) buttonClose->onClick.AddListener(this, [self] { if (self) self->Close(); });
}

// Parameter 0 is the pack index (0 if absent) and parameter 1 chooses pack mode (true if absent).
// hasUseAds is reset here so that Close judges this opening alone.
void PromoteHeroPackPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    hasUseAds = false;
    indexPack = KivFramework::UI::GetParamOr<int>(initParams, 0, 0);
    isShowPack = KivFramework::UI::GetParamOr<bool>(initParams, 1, true);
    const PackConfig* table = ConfigDataManager::configPack;
    // An index outside the table leaves packInfor as it was. That is logged only in pack mode,
    // because hero mode does not show the pack.
    if (table && indexPack >= 0 && static_cast<size_t>(indexPack) < table->records.size())
        packInfor = table->records[static_cast<size_t>(indexPack)];
    else if (isShowPack)
        engine::Debug::LogError("PromoteHeroPackPopup: no pack at " + std::to_string(indexPack));
    if (GameData* data = GameData::I()) data->SetIndexPackCurrent(indexPack);
    // This has to come before currentPackObject is replaced below, or the picture of the previous
    // opening would stay visible under the new one.
    LiveUi::Show(currentPackObject.get(), false);
    if (isShowPack) {
        // Checked apart from the table, as the list of pictures is built from
        // GlobalInfo::numberPack and may differ in length.
        if (indexPack >= 0 && static_cast<size_t>(indexPack) < listPackObject.size())
            currentPackObject = listPackObject[static_cast<size_t>(indexPack)];
        if (contentPopup) contentPopup->SetTerm(packInfor.contentPack);
        if (tilePopup) tilePopup->SetTerm(packInfor.namePack);
        if (rectTranform) rectTranform->set_sizeDelta(packInfor.sizePoup);
        LiveUi::Show(mostPopularObject.get(), packInfor.isShowMostPopular);
        LiveUi::Show(discountObject.get(), packInfor.isShowDiscount);
    } else {
        currentPackObject = unlockHeroObject;
        const int hero = GlobalInfo::indexPreCharacter;
        const ConfigFighterRecord* record = ConfigDataManager::configFighter ? ConfigDataManager::configFighter->GetRecord(hero) : nullptr;
        nameHero = record ? record->name : std::string();
        // Without a fighter record the name is empty and the counter's target is 0.
        maxAdsUnlockChracter = record ? record->unlock_price : 0;
        LiveUi::SetText(nameHeroUnlock.get(), nameHero);
        if (contentPopup) contentPopup->SetTerm("Get This Hero For Free!");
        if (tilePopup) tilePopup->SetTerm("UNLOCK NEW HERO");
        if (rectTranform) rectTranform->set_sizeDelta({860.f, 627.f});
        LiveUi::Show(mostPopularObject.get(), false);
        LiveUi::Show(discountObject.get(), false);
    }
    LiveUi::Show(currentPackObject.get(), true);
    UpdateCounter();
}

void PromoteHeroPackPopup::UpdateCounter() {
    const GameData* data = GameData::I();
    if (!data) return;
    // Each mode has its own progress, keyed by pack index or by fighter, so the two counts do not
    // mix.
    const int watched = isShowPack ? data->GetProgressAdsPack(indexPack) : data->GetAdsUnlockFighterProgress(GlobalInfo::indexPreCharacter);
    const int needed = isShowPack ? packInfor.numberAds : maxAdsUnlockChracter;
    LiveUi::SetParameter(localParaNumberAds.get(), "number", LiveUi::Counter(watched, needed, false));
}

void PromoteHeroPackPopup::Watch() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    // Set at the press, not at the reward, so an advert that was started but never finished also
    // counts for Close.
    hasUseAds = true;
    engine::Ref<PromoteHeroPackPopup> self(this);
    GameAds::ShowRewardAds(this, isShowPack ? "pack " + packInfor.namePack : "Unlock Hero " + nameHero,
                           [self] { if (self) self->OnWatched(); }, nullptr);
}

void PromoteHeroPackPopup::OnWatched() {
    GameData* data = GameData::I();
    if (!data || !gameObject()->activeInHierarchy()) return;
    if (isShowPack) {
        // A pack that is already active is not counted or handed out again.
        if (data->IsActivePack(indexPack)) return;
        // The stored count plus this advert: with numberAds 3 and 2 stored, watched is 3 and the
        // method goes on to the rewards; with 1 stored it is 2 and the popup stays open.
        const int watched = data->GetProgressAdsPack(indexPack) + 1;
        data->SetProgressAdsPack(indexPack, watched);
        UpdateCounter();
        // Reset by each counted pack advert, even when the pack is not complete yet.
        GlobalInfo::numberShowPromotePopup = 0;
        if (watched < packInfor.numberAds) return;
        int skins = 0;
        const LiveRewards::List rewards = LiveRewards::FromPack(packInfor.rewards, false, skins);
        LiveRewards::Hand(rewards, "Pack " + packInfor.namePack, std::string(kIdentifier), nullptr, skins < 2);
        data->ActivePack(packInfor.id);
        // Init stored this pack's index; -1 matches no row of the table.
        data->SetIndexPackCurrent(-1);
        Pop();
        return;
    }
    const int hero = GlobalInfo::indexPreCharacter;
    if (data->IsUnlockedFighter(hero)) return;
    // GameData decides whether the price is reached; maxAdsUnlockChracter only feeds the counter
    // on the button.
    const bool reached = data->AddAdsUnlockFighterProgress(hero, 0, std::string(kIdentifier), false);
    UpdateCounter();
    if (!reached) return;
    GlobalInfo::SaveFightP1(hero);
    LiveRewards::Hand({{RewardType::CHARACTER, hero, GlobalInfo::GetNameSkin(hero, 0)}}, "Unlock Hero " + nameHero,
                      std::string(kIdentifier), nullptr, true);
    Pop();
}

void PromoteHeroPackPopup::Close() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    // Closing without pressing the advert button flips the value: 0 becomes 1, and 1 becomes 0 on
    // the next such close. After a press it is left alone.
    if (!hasUseAds) GlobalInfo::numberShowPromotePopup = GlobalInfo::numberShowPromotePopup <= 0 ? 1 : 0;
    Pop();
}

// Both Close and OnWatched end here. Clearing the fighter index comes last, and in pack mode too,
// so each hero opening needs it set anew.
void PromoteHeroPackPopup::Pop() {
    BaseUIMenu::Pop();
    GlobalInfo::indexPreCharacter = -1;
}

std::unique_ptr<engine::GameObject> PromoteHeroPackPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<PromoteHeroPackPopup>(root, "PromoteHeroPackPopup");
    engine::CanvasGroup* holder = LiveUi::MakeHolder(root.get());
    popup->Holder = holder;
    engine::GameObject* h = holder->gameObject();
    // The starting size equals the one Init uses for hero mode; pack mode replaces it with the
    // pack's own size.
    popup->rectTranform = engine::RectTransform::Of(LiveUi::MakeObject(h, "Board", {}, {860.f, 627.f}));
    // The position in the list is the pack index that Init looks up, so the order matters. With
    // numberPack 4 this makes Pack0 to Pack4, five objects.
    for (int i = 0; i < GlobalInfo::numberPack + 1; ++i)
        popup->listPackObject.emplace_back(LiveUi::MakeObject(h, "Pack" + std::to_string(i), {0.f, 200.f}));
    popup->unlockHeroObject = LiveUi::MakeObject(h, "unlockHeroObject", {0.f, 200.f});
    popup->imageHero = LiveUi::MakeIcon(popup->unlockHeroObject.get(), "imageHero");
    popup->nameHeroUnlock = LiveUi::MakeText(popup->unlockHeroObject.get(), "nameHeroUnlock", {0.f, -80.f});
    popup->tilePopup = LiveUi::MakeLabel(h, "tilePopup", {0.f, 600.f});
    popup->contentPopup = LiveUi::MakeLabel(h, "contentPopup", {0.f, 500.f});
    popup->mostPopularObject = LiveUi::MakeObject(h, "mostPopularObject", {-300.f, 600.f});
    popup->discountObject = LiveUi::MakeObject(h, "discountObject", {300.f, 600.f});
    popup->buttonAds = LiveUi::MakeButton(h, "buttonAds", {0.f, -300.f});
    popup->localParaNumberAds = LiveUi::MakeLabel(popup->buttonAds->gameObject(), "localParaNumberAds");
    popup->buttonNothank = LiveUi::MakeButton(h, "buttonNothank", {0.f, -500.f});
    popup->buttonClose = LiveUi::MakeButton(h, "buttonClose", {400.f, 800.f});
    return root;
}

void PromoteHeroPackPopup::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &PromoteHeroPackPopup::CreatePrefab);
}
