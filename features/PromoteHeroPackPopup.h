/*
 * Keeps the widgets beside the state of one opening. isShowPack tells which part of that state
 * counts: indexPack and packInfor for a pack, nameHero and maxAdsUnlockChracter for a hero.
 */
#pragma once
// "Popup/PromoteHeroPackPopup" (no flow opens it): a promoted pack for its rewarded adverts, or the
// hero of the lost match (GlobalInfo::indexPreCharacter) for its advert price.
#include "data/PackRecord.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Localize;
class RectTransform;
class Text;
}  // namespace engine

class PromoteHeroPackPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(PromoteHeroPackPopup)

    static constexpr std::string_view kIdentifier = "Popup/PromoteHeroPackPopup";

    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> buttonAds, buttonNothank, buttonClose;
    // Indexed by pack index, so entries must keep the order of the config table.
    std::vector<engine::Ref<engine::GameObject>> listPackObject;
    engine::Ref<engine::Localize> tilePopup, contentPopup, localParaNumberAds;
    engine::Ref<engine::RectTransform> rectTranform;
    engine::Ref<engine::GameObject> mostPopularObject, discountObject, unlockHeroObject;
    engine::Ref<engine::Image> imageHero;
    engine::Ref<engine::Text> nameHeroUnlock;
    int indexPack = 0;
    // The picture now shown, an entry of listPackObject or unlockHeroObject; the next Init needs
    // it to hide the old one.
    engine::Ref<engine::GameObject> currentPackObject;
    PackRecord packInfor;
    bool isShowPack = true;
    std::string nameHero;
    int maxAdsUnlockChracter = 0;
    // True once the advert button was pressed in this opening.
    bool hasUseAds = false;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    // Overridden to clear GlobalInfo::indexPreCharacter as well.
    void Pop() override;
    void Watch();
    void Close();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void OnWatched();
    void UpdateCounter();
};
