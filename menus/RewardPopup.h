#pragma once
// The reward list every feature hands rewards through ("Popup/RewardPopup", and with a ranking
// tier tile "Popup/RewardRankingPopup"). It merges like rewards, grants every one the moment it
// opens, shows a cell per reward and, on Continue, flies the cash to its top bar, fades out,
// closes and calls the caller back. The back key does nothing.
//
// Parameters by position: [rewards, reason, location, close action or none, bool (kept, unused),
// optional ranking record or none, optional bool (fighters as the 3D picture)]. The rewards are a
// RewardList given as std::shared_ptr<RewardList> or RewardList* (merged in place, so the caller
// reads the merged list back) or as a RewardList value (a copy). The merged entries are copies:
// a record the caller shares with a table is never changed, so opening the same table reward
// twice shows and grants the same amounts.
#include "data/RewardDataSkin.h"
#include "data/RewardRankingRecord.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ConfigFighter;
class RewardItem;
class TopBar;

class RewardPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(RewardPopup)

    using RewardList = std::vector<RewardDataSkin>;
    static constexpr std::string_view kIdentifier = "Popup/RewardPopup";
    static constexpr std::string_view kRankingIdentifier = "Popup/RewardRankingPopup";

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> ButtonContinue;
    engine::Ref<engine::HorizontalLayoutGroup> H_Group;
    engine::Ref<RewardItem> RewardItemTemplate;
    engine::Ref<engine::RectTransform> rectTransPosionSpawnCash;
    engine::Ref<TopBar> topBar;
    engine::Ref<engine::Image> imageBackgroundTileRewardRanking;
    std::vector<engine::Ref<engine::Image>> listIconRewardRanking;
    std::vector<engine::Ref<engine::Text>> textRankRewardRanking;
    std::vector<engine::Ref<engine::GameObject>> listTileRewardRankingObject;

    // Per opening.
    std::shared_ptr<RewardList> mRewardList;
    std::string reason;
    std::string location;
    std::function<void()> mAction;
    bool hasChangeSkin = false;
    std::optional<RewardRankingRecord> dataRewardRanking;
    bool useImageCharacter = false;
    std::vector<engine::Ref<RewardItem>> cellList;
    bool hasGetCash = false;
    int numberCashGet = 0;
    bool isClosing = false;  // the close sequence has begun; Continue acts once

    // Cached at creation.
    const ConfigFighter* configFighter = nullptr;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Continue();
    bool HasGetCash() const;
    static std::string ConverNumberToRoman(int number);
    // Like kinds of cash, diamonds, boosters and tokens summed into their first entry, in
    // first-seen order; every entry a copy.
    static RewardList MergeRewards(const RewardList& input);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Both templates: the plain list, and the list with the ranking tile.
    static std::unique_ptr<engine::GameObject> CreatePrefab(bool withRankingTile);
    static void RegisterPrefab();

private:
    void FillRankingTile(const RewardRankingRecord& record);
    void GrantAndBuildCells();
    void CloseAfterFade();
};
