/*
 * Opens with a list of rewards, merges it, grants it and shows one cell per entry, then closes on
 * Continue. Init reads the parameters, fills the ranking tile if a record came along, and ends in
 * GrantAndBuildCells, which also totals the cash. Continue uses that total to decide between
 * flying coins and fading straight away; both paths end in CloseAfterFade, which pops the popup
 * and runs the caller's action. The rewards are claimed during Init, so closing grants nothing
 * more.
 */
#include "menus/RewardPopup.h"

#include "data/AssetLookup.h"
#include "data/ConfigDataManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CanvasManager.h"
#include "state/TopBar.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "menus/RewardItem.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <array>
#include <utility>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

// Kinds that are nothing but an amount and can be summed. A fighter must stay out: each such entry
// has its own nameSkin, which a merge would lose.
bool Merges(RewardType kind) {
    switch (kind) {
        case RewardType::ZENIE:
        case RewardType::DIAMOND:
        case RewardType::HPBOOST:
        case RewardType::DMGBOOST:
        case RewardType::CASHBOOST:
        case RewardType::EVENT:
            return true;
        default:
            return false;
    }
}

// The caller's list: shared (merged in place), by pointer (merged in place) or a copy.
std::shared_ptr<RewardPopup::RewardList> ListParam(const InitParams& params) {
    using List = RewardPopup::RewardList;
    // A null shared pointer is not accepted here, because Init dereferences the result without a
    // check. The other exits of this function return a non-null list too.
    if (const auto* shared = KivFramework::UI::GetParam<std::shared_ptr<List>>(params, 0))
        if (*shared) return *shared;
    // The empty deleter leaves ownership with the caller. The vector must therefore outlive this
    // popup's use of it, which lasts past Init: Continue reads the list again through HasGetCash.
    if (const auto* raw = KivFramework::UI::GetParam<List*>(params, 0))
        if (*raw) return std::shared_ptr<List>(*raw, [](List*) {});
    if (const auto* value = KivFramework::UI::GetParam<List>(params, 0)) return std::make_shared<List>(*value);
    // Opening with no parameters at all quietly gives an empty list; a first parameter of an
    // unexpected type gives the same empty list but is logged.
    if (!params.empty()) engine::Debug::LogError("RewardPopup: init parameter 0 is not a reward list; nothing is granted");
    return std::make_shared<List>();
}

// Takes the parameter as a value or as a pointer to const, and copies it either way, so the
// caller's object need not outlive the call. A null pointer or another type gives nullopt.
template <typename T>
std::optional<T> OptionalParam(const InitParams& params, size_t index) {
    if (const T* v = KivFramework::UI::GetParam<T>(params, index)) return *v;
    if (const auto* p = KivFramework::UI::GetParam<const T*>(params, index))
        if (*p) return **p;
    return std::nullopt;
}

// Bounds-checked lookup: a negative index or one past the end gives null instead of undefined
// behaviour. The pointer leads into the list itself, so use it before the list changes.
template <typename V>
const typename V::value_type* At(const V& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// The listener holds a Ref and looks it up on each click, so a click that arrives after the popup
// is gone does nothing.
void RewardPopup::Awake() {
    configFighter = ConfigDataManager::configFighter;
    if (engine::Button* button = ButtonContinue.get()) {
        engine::Ref<RewardPopup> self(this);
        button->onClick.AddListener(this, [self] {
            if (RewardPopup* p = self.get()) p->Continue();
        });
    }
    if (TopBar* bar = topBar.get()) bar->SetParentMenu(this);
}

// For example cash 50, a fighter, cash 30 becomes cash 80, the fighter: the second cash entry is
// stacked on the first and dropped. The result is empty only when the input is.
RewardPopup::RewardList RewardPopup::MergeRewards(const RewardList& input) {
    RewardList merged;
    merged.reserve(input.size());
    for (const RewardDataSkin& entry : input) {
        const RewardType kind = entry.GetRewardType();
        if (Merges(kind)) {
            // At most one entry of a merging kind is ever in the result, so the first match is the
            // only one.
            auto same = std::find_if(merged.begin(), merged.end(),
                                     [kind](const RewardDataSkin& e) { return e.GetRewardType() == kind; });
            if (same != merged.end()) {
                same->StackAmount(entry.GetAmount());
                continue;
            }
        }
        // Duplicated rather than copied plainly, so that a later StackAmount works on this list's
        // own data and not on the record the input entry points to.
        merged.push_back(entry.DuplicateData());
    }
    return merged;
}

// The same instance can be initialised again, so state from an earlier opening is reset here.
// GrantAndBuildCells has to come last: it reads the list, reason, location and useImageCharacter
// set above it and adds to the cash total cleared just before.
void RewardPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    useImageCharacter = false;
    isClosing = false;
    MatchScreenKit::Sound(MenuSoundIndex::WIN_PROGRESS);
    mRewardList = ListParam(initParams);
    reason = KivFramework::UI::GetParamText(initParams, 1);
    location = KivFramework::UI::GetParamText(initParams, 2);
    const auto* action = KivFramework::UI::GetParam<std::function<void()>>(initParams, 3);
    mAction = action ? *action : nullptr;
    hasChangeSkin = KivFramework::UI::GetParamOr(initParams, 4, false);
    RewardList merged = MergeRewards(*mRewardList);
    // Written through the pointer, not by replacing it, so a caller who passed a shared or raw
    // pointer sees the merged list.
    if (!merged.empty()) *mRewardList = std::move(merged);
    dataRewardRanking.reset();
    if (initParams.size() > 5) dataRewardRanking = OptionalParam<RewardRankingRecord>(initParams, 5);
    if (initParams.size() > 6) useImageCharacter = KivFramework::UI::GetParamOr(initParams, 6, false);
    hasGetCash = false;
    numberCashGet = 0;
    // Continue hides the button while the coins fly, so a new opening has to bring it back.
    if (engine::Button* b = ButtonContinue.get()) b->gameObject()->SetActive(true);
    if (dataRewardRanking) FillRankingTile(*dataRewardRanking);
    GrantAndBuildCells();
}

// Puts the same icon and numeral on the parts of each tier, then shows only the tile whose index
// equals the tier. A tier outside the tile list hides them all. Without GlobalInfo the art and
// colour stay as they were, but the numeral and the choice of tile still work.
void RewardPopup::FillRankingTile(const RewardRankingRecord& record) {
    const int tier = static_cast<int>(record.typeRewardLeaderBoard);
    const GlobalInfo* info = GlobalInfo::IsInstanceValid() ? GlobalInfo::I() : nullptr;
    if (info) {
        if (const SpriteHandle* bg = At(info->spriteBGItemRewardLeaderBoard, tier))
            if (engine::Image* image = imageBackgroundTileRewardRanking.get()) image->sprite = AssetLookup::Sprite(*bg);
        if (const SpriteHandle* icon = At(info->spriteIconItemRewardLeaderBoard, tier))
            for (const auto& image : listIconRewardRanking)
                if (engine::Image* i = image.get()) i->sprite = AssetLookup::Sprite(*icon);
    }
    const std::string rank = ConverNumberToRoman(record.rankReward);
    const engine::Color* colour = info ? At(info->listColorTextRankReward, tier) : nullptr;
    for (const auto& text : textRankRewardRanking)
        if (engine::Text* t = text.get()) {
            t->text = rank;
            if (colour) t->color = *colour;
        }
    for (size_t i = 0; i < listTileRewardRankingObject.size(); ++i)
        if (engine::GameObject* tile = listTileRewardRankingObject[i].get()) tile->SetActive(static_cast<int>(i) == tier);
}

// Claims each entry and builds its cell in one pass. Claiming does not depend on the cell, so
// rewards are still granted when the template is missing. Each call claims the list again, so call
// it once per opening.
void RewardPopup::GrantAndBuildCells() {
    MatchScreenKit::Fade(Holder.get(), false);
    for (const auto& cell : cellList)
        if (RewardItem* c = cell.get()) {
            // Hidden first, so the old cell is out of view whether or not Destroy removes it at
            // once.
            c->gameObject()->SetActive(false);
            engine::Destroy(c->gameObject());
        }
    cellList.clear();
    RewardItem* cellTemplate = RewardItemTemplate.get();
    engine::GameObject* group = H_Group ? H_Group->gameObject() : gameObject();
    // Active only during the loop, so the cells are copied from an active object; it is hidden
    // again afterwards because it sits in the same row as they do.
    if (cellTemplate) cellTemplate->gameObject()->SetActive(true);
    GameData* data = GameData::I();
    for (const RewardDataSkin& entry : *mRewardList) {
        // An entry without data becomes kind None with amount 0, so the loop needs no special case
        // for it.
        const RewardData reward = entry.rewardData ? *entry.rewardData : RewardData(RewardType::None, 0);
        RewardItem* cell = nullptr;
        if (cellTemplate) {
            engine::GameObject* made = engine::Instantiate(cellTemplate->gameObject(), group);
            cell = made->GetComponent<RewardItem>();
            cellList.emplace_back(cell);
        }
        SpriteHandle avatar;
        if (reward.type == RewardType::ZENIE) {
            hasGetCash = true;
            numberCashGet += reward.amount;
        }
        const int skinIndex = reward.type == RewardType::CHARACTER ? 0 : -1;
        if (reward.type == RewardType::CHARACTER) {
            avatar = GlobalInfo::GetAvatarSkin(entry.nameSkin);
            // Set before SetData, so the choice between avatar and 3D picture is in place when the
            // cell is filled.
            if (cell) cell->SetUseCharacterImage(useImageCharacter);
        }
        if (data) data->ClaimReward(reward, skinIndex, reason, location);
        if (cell) cell->SetData(reward, avatar);
    }
    if (cellTemplate) cellTemplate->gameObject()->SetActive(false);
    if (engine::HorizontalLayoutGroup* layout = H_Group.get()) layout->SetLayoutHorizontal();
}

// Scans the list as it stands now, whereas the field hasGetCash records what was granted during
// Init. The two can differ if the caller changes a shared list in between.
bool RewardPopup::HasGetCash() const {
    if (!mRewardList) return false;
    for (const RewardDataSkin& e : *mRewardList)
        if (e.GetRewardType() == RewardType::ZENIE) return true;
    return false;
}

// The isClosing flag lets one press through; a second would start another coin flight or fade.
// With cash granted, the fade waits for the coins to finish, otherwise it starts at once.
void RewardPopup::Continue() {
    if (isClosing) return;
    isClosing = true;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    if (!HasGetCash()) MatchScreenKit::Sound(MenuSoundIndex::MONEY_CLICK);
    if (!hasGetCash) {
        CloseAfterFade();
        return;
    }
    if (engine::Button* b = ButtonContinue.get()) b->gameObject()->SetActive(false);
    engine::Ref<RewardPopup> self(this);
    MatchScreenKit::FlyCoins(numberCashGet, rectTransPosionSpawnCash.get(), topBar.get(), [self] {
        if (RewardPopup* p = self.get()) p->CloseAfterFade();
    });
}

// The action is moved into a local before Pop, because the popup may be gone or initialised again
// once it is popped. It runs last, so it finds this popup already closed and may open another.
// mAction is cleared explicitly since a moved-from std::function has no specified content.
void RewardPopup::CloseAfterFade() {
    engine::Ref<RewardPopup> self(this);
    MatchScreenKit::Fade(Holder.get(), true, [self] {
        RewardPopup* p = self.get();
        if (!p) return;
        std::function<void()> action = std::move(p->mAction);
        p->mAction = nullptr;
        p->Pop();
        if (action) action();
    });
}

// Covers 1 to 10, so 4 reads index 3 and gives "IV". Anything else, such as 0 or 11, comes back in
// plain digits.
std::string RewardPopup::ConverNumberToRoman(int number) {
    static constexpr std::array<const char*, 10> kRoman{"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    if (number >= 1 && number <= 10) return kRoman[static_cast<size_t>(number - 1)];
    return std::to_string(number);
}

void RewardPopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    ButtonContinue.Remap(map);
    H_Group.Remap(map);
    RewardItemTemplate.Remap(map);
    rectTransPosionSpawnCash.Remap(map);
    topBar.Remap(map);
    imageBackgroundTileRewardRanking.Remap(map);
    for (auto& r : listIconRewardRanking) r.Remap(map);
    for (auto& r : textRankRewardRanking) r.Remap(map);
    for (auto& r : listTileRewardRankingObject) r.Remap(map);
    for (auto& r : cellList) r.Remap(map);
}

// Builds both variants; without the tile the three ranking lists stay empty and the loops of
// FillRankingTile do nothing.
std::unique_ptr<engine::GameObject> RewardPopup::CreatePrefab(bool withRankingTile) {
    using T = MenuTemplate;
    auto root = T::PopupRoot("RewardPopup");
    auto* popup = root->AddComponent<RewardPopup>();
    popup->_UILayer = eUILayer::Popup;
    popup->Holder = T::Group("Holder", root.get());
    engine::GameObject* holder = popup->Holder->gameObject();
    engine::GameObject* bar = T::Object("TopBar", holder);
    auto* topBar = bar->AddComponent<TopBar>();
    topBar->ImgSoftCurrency = T::Image("ImgSoftCurrency", bar);
    popup->topBar = topBar;
    popup->rectTransPosionSpawnCash = engine::RectTransform::Of(T::Object("PositionSpawnCash", holder));
    engine::GameObject* group = T::Object("H_Group", holder);
    popup->H_Group = group->AddComponent<engine::HorizontalLayoutGroup>();
    popup->RewardItemTemplate = RewardItem::CreateTemplate(group);
    if (withRankingTile) {
        engine::GameObject* tile = T::Object("TileRewardRanking", holder);
        popup->imageBackgroundTileRewardRanking = T::Image("BackgroundTile", tile);
        // One object, icon and text are appended per pass, so position i in each list belongs to
        // tier i, which FillRankingTile relies on.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* tier = T::Object("Tier" + std::to_string(i), tile, false);
            popup->listTileRewardRankingObject.emplace_back(tier);
            popup->listIconRewardRanking.emplace_back(T::Image("Icon", tier));
            popup->textRankRewardRanking.emplace_back(T::Text("TextRank", tier));
        }
    }
    popup->ButtonContinue = T::Button("ButtonContinue", holder);
    T::At(popup->ButtonContinue.get(), {0.f, -330.f});
    return root;
}

// One class serves two identifiers; the lambdas fix the argument that tells the templates apart.
void RewardPopup::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, [] { return CreatePrefab(false); });
    CanvasManager::RegisterTemplate(kRankingIdentifier, [] { return CreatePrefab(true); });
}
