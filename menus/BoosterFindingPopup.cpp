/*
 * Offers the booster types passed in at opening and closes itself when the last one is bought.
 * Init stores the list and SetUpOffers shows the matching items and hooks up their callbacks. Each
 * purchase returns through UpdateAfterPurchase, which narrows the board or schedules the close,
 * while UpdateLayout re-spaces the items as a bought one shrinks. numberBooster counts the offers
 * left and is copied to the items whenever it changes to a positive number.
 */
#include "menus/BoosterFindingPopup.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "menus/BoosterFindingItem.h"
#include "state/AudioManager.h"

#include <algorithm>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::GetParam;
using KivFramework::UI::InitParams;

// Covers one to three offers, as CreatePrefab builds three items. Any other count, including an
// empty list, gives a 1 by 1 board.
engine::Vector2 BoosterFindingPopup::SizeFor(int offers) {
    switch (offers) {
        case 1: return {625.f, 565.f};
        case 2: return {700.f, 565.f};
        case 3: return {850.f, 565.f};
        default: return {1.f, 1.f};
    }
}

void BoosterFindingPopup::Awake() {
    engine::Ref<BoosterFindingPopup> self(this);
    if (engine::Button* close = buttonClose.get())
        close->onClick.AddListener(this, [self] {
            BoosterFindingPopup* popup = self.get();
            if (!popup) return;
            if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::CLICK);
            popup->Pop();
        });
}

void BoosterFindingPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    const auto* list = GetParam<std::vector<int>>(initParams, 0);
    // If the first parameter yields no list, the popup opens without offers.
    listIndexBooster = list ? *list : std::vector<int>();
    // A resize still running from the last opening would overwrite the size SetUpOffers sets.
    if (engine::RectTransform* rect = rectPopup.get()) engine::Tween::KillTarget(rect);
    // Counts list entries, not matching items, so the list must name each type once and only types
    // that have an item.
    numberBooster = static_cast<int>(listIndexBooster.size());
    SetUpOffers();
}

void BoosterFindingPopup::SetUpOffers() {
    if (engine::RectTransform* rect = rectPopup.get()) rect->set_sizeDelta(SizeFor(numberBooster));
    listBoosterItemShow.clear();
    engine::Ref<BoosterFindingPopup> self(this);
    for (size_t i = 0; i < boosterItems.size(); ++i) {
        BoosterFindingItem* item = boosterItems[i].get();
        if (!item) continue;
        const int type = static_cast<int>(item->GetBoosterType());
        const bool offered = std::find(listIndexBooster.begin(), listIndexBooster.end(), type) != listIndexBooster.end();
        // Items that are not offered are switched off explicitly, as an earlier opening may have
        // shown them.
        item->gameObject()->SetActive(offered);
        if (!offered) continue;
        item->InitItem();
        item->SetActionWhenClick([self] {
            if (BoosterFindingPopup* p = self.get()) p->UpdateAfterPurchase();
        });
        item->SetActionUpdatePopup([self] {
            if (BoosterFindingPopup* p = self.get()) p->UpdateLayout();
        });
        item->UpdateNumberBooster(numberBooster);
        // Stores the position in boosterItems, not the booster type.
        listBoosterItemShow.push_back(static_cast<int>(i));
    }
    RunRandomAttention();
}

// Animates one shown offer that has not had its turn. Each purchase that leaves offers calls it
// again, and once all have been picked it does nothing until InitItem clears their flags.
void BoosterFindingPopup::RunRandomAttention() {
    std::vector<BoosterFindingItem*> idle;
    for (int i : listBoosterItemShow)
        if (BoosterFindingItem* item = boosterItems[static_cast<size_t>(i)].get(); item && !item->HasRunAnimationButton())
            idle.push_back(item);
    if (idle.empty()) return;
    // The upper bound is excluded, so the index stays in range; the check above rules out an empty
    // list.
    idle[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(idle.size())))]->RunAnimationButton();
}

void BoosterFindingPopup::UpdateAfterPurchase() {
    --numberBooster;
    if (numberBooster <= 0) {
        // The board is not resized here, as zero offers would shrink it to 1 by 1 during the wait.
        StartCoroutine(CRCloseSoon());
        return;
    }
    // Going from three offers to two, for example, narrows the board from 850 to 700, in the same
    // 0.3 s the bought item takes to disappear.
    engine::DOSizeDelta(rectPopup.get(), SizeFor(numberBooster), 0.3f);
    RunRandomAttention();
    for (const auto& item : boosterItems)
        if (item) item->UpdateNumberBooster(numberBooster);
}

engine::Routine BoosterFindingPopup::CRCloseSoon() {
    // Longer than the 0.3 s hide animation, so the last item is gone before the popup closes.
    co_await engine::WaitForSeconds(0.4f);
    Pop();
}

void BoosterFindingPopup::UpdateLayout() { StartCoroutine(CRLayoutNextFrame()); }

engine::Routine BoosterFindingPopup::CRLayoutNextFrame() {
    // Waiting a frame lets the size tween apply its step first, so the layout works with the new
    // width.
    co_await engine::NextFrame();
    if (engine::HorizontalLayoutGroup* layout = horizontalLayoutGroup.get()) layout->SetLayoutHorizontal();
}

void BoosterFindingPopup::Pop() {
    BaseUIMenu::Pop();
    // Also cancels a pending CRCloseSoon, so closing by button during its wait does not pop a
    // second time.
    StopAllCoroutines();
    if (engine::RectTransform* rect = rectPopup.get()) engine::Tween::KillTarget(rect);
}

void BoosterFindingPopup::OnCloned(const engine::CloneMap& map) {
    rectPopup.Remap(map);
    buttonClose.Remap(map);
    // listBoosterItemShow holds positions, which stay valid in the clone, so only the items
    // themselves are remapped.
    for (auto& item : boosterItems) item.Remap(map);
    horizontalLayoutGroup.Remap(map);
    rectContent.Remap(map);
}

std::unique_ptr<engine::GameObject> BoosterFindingPopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("BoosterFindingPopup");
    // The root fills the parent, so its translucent black image dims everything behind the board.
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<BoosterFindingPopup>();
    popup->_UILayer = eUILayer::Popup;
    root->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.6f);
    engine::GameObject* board = engine::ui::CreateObject("Popup", root.get());
    popup->rectPopup = engine::RectTransform::Of(board);
    board->AddComponent<engine::Image>();
    engine::GameObject* close = engine::ui::CreateObject("ButtonClose", board);
    engine::RectTransform::Of(close)->set_anchoredPosition(engine::Vector2(300.f, 250.f));
    close->AddComponent<engine::Image>();
    popup->buttonClose = close->AddComponent<engine::Button>();
    engine::GameObject* content = engine::ui::CreateObject("Content", board);
    popup->rectContent = engine::RectTransform::Of(content);
    popup->horizontalLayoutGroup = content->AddComponent<engine::HorizontalLayoutGroup>();
    // The order here is the order on screen, and the loop derives the slide directions from it: HP
    // goes left, COIN goes right and POWER stays in place.
    const BoosterType types[] = {BoosterType::HP, BoosterType::POWER, BoosterType::COIN};
    for (size_t i = 0; i < 3; ++i) {
        BoosterFindingItem* item = BoosterFindingItem::Create(content, types[i]);
        item->isLashLeft = i == 0;
        item->isLastRight = i == 2;
        popup->boosterItems.emplace_back(item);
    }
    return root;
}

void BoosterFindingPopup::RegisterPrefab() {
    // Passes the building function, not a finished object. This has to run before the popup is
    // requested by its identifier.
    CanvasManager::RegisterTemplate(kIdentifier, &BoosterFindingPopup::CreatePrefab);
}
