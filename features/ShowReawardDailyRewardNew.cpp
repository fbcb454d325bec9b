/*
 * Shows one daily reward at a time in a view made of five areas that share the same parent.
 * MakeTemplate builds the object tree and fills the references, InitUI then hides every area and
 * opens the one that fits the reward's type, and ShowEffect switches the glow and the effect
 * object on their own. OnCloned carries the references over to a cloned view, so the tree has to
 * be built before any of the other methods has something to act on.
 */
#include "features/ShowReawardDailyRewardNew.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/LiveUi.h"

void ShowReawardDailyRewardNew::OnCloned(const engine::CloneMap& map) {
    // Each object reference of the class is listed here, so that a clone works on its own children
    // and not on those of its source. imageCash is included because it points at one of the four
    // cash icons. A reference field added later belongs in this list too.
    LiveUi::Remap(map, glowObject, vfxObject, areaCashObject, iconCashSmallObject, iconCashMediumObject,
                  iconCashLargeObject, iconCashBigObject, amountCash, areaHpBoostObject, amountHpBoost,
                  imageIconHPBooster, imageBackgroundHPBooster, areaDmgBoostObject, amountDmgBoost,
                  imageIconDamgeBooster, imageBackgroundDamgeBooster, areaCashBoostObject, amountCashBoost,
                  imageIconCashBooster, imageBackgroundCashBooster, areaCharacterObject, imageCharacter,
                  imageBackgroundCharacter, imageCash);
}

void ShowReawardDailyRewardNew::InitUI(const RewardData& reward, const std::string& skin) {
    rewardData = reward;
    nameSkin = skin;
    // All areas go off first, so a view that is filled again does not keep the area of its former
    // reward next to the new one.
    for (auto* area : {areaCashObject.get(), areaHpBoostObject.get(), areaDmgBoostObject.get(),
                       areaCashBoostObject.get(), areaCharacterObject.get()})
        LiveUi::Show(area, false);
    const std::string amount = std::to_string(reward.amount);
    switch (reward.type) {
    case RewardType::ZENIE: {
        LiveUi::Show(areaCashObject.get(), true);
        // The order runs from small to big and must match the values 0 to 3 of pick below.
        engine::GameObject* icons[] = {iconCashSmallObject.get(), iconCashMediumObject.get(),
                                       iconCashLargeObject.get(), iconCashBigObject.get()};
        // The upper bounds are inclusive: 50 picks the small icon, 51 and 100 the medium one, 150
        // the large one and 151 the big one. An amount of 0 also gets the small icon.
        const int pick = reward.amount <= 50 ? 0 : reward.amount <= 100 ? 1 : reward.amount <= 150 ? 2 : 3;
        // Switching all four, not just the chosen one, clears the icon left on by an earlier
        // amount.
        for (int i = 0; i < 4; ++i) LiveUi::Show(icons[i], i == pick);
        imageCash = icons[pick];
        LiveUi::SetText(amountCash.get(), amount);
        break;
    }
    case RewardType::HPBOOST:
        LiveUi::Show(areaHpBoostObject.get(), true);
        LiveUi::SetText(amountHpBoost.get(), amount);
        break;
    case RewardType::DMGBOOST:
        LiveUi::Show(areaDmgBoostObject.get(), true);
        LiveUi::SetText(amountDmgBoost.get(), amount);
        break;
    case RewardType::CASHBOOST:
        LiveUi::Show(areaCashBoostObject.get(), true);
        LiveUi::SetText(amountCashBoost.get(), amount);
        break;
    case RewardType::CHARACTER:
        LiveUi::Show(areaCharacterObject.get(), true);
        break;
    // A type without a case, such as the initial RewardType::None, leaves all five areas hidden.
    default:
        break;
    }
}

void ShowReawardDailyRewardNew::SetShowUI(bool normal) { isNormal = normal; }

void ShowReawardDailyRewardNew::ShowEffect(bool on) {
    LiveUi::Show(glowObject.get(), on);
    LiveUi::Show(vfxObject.get(), on);
}

ShowReawardDailyRewardNew* ShowReawardDailyRewardNew::MakeTemplate(engine::GameObject* parent, const char* name, float y) {
    engine::GameObject* go = LiveUi::MakeObject(parent, name, {0.f, y});
    auto* view = go->AddComponent<ShowReawardDailyRewardNew>();
    view->glowObject = LiveUi::MakeObject(go, "glowObject");
    view->vfxObject = LiveUi::MakeObject(go, "vfxObject");
    view->areaCashObject = LiveUi::MakeObject(go, "areaCashObject");
    // The icons are kept as game objects rather than as images, because InitUI switches whole
    // objects on and off.
    view->iconCashSmallObject = LiveUi::MakeIcon(view->areaCashObject.get(), "iconCashSmallObject")->gameObject();
    view->iconCashMediumObject = LiveUi::MakeIcon(view->areaCashObject.get(), "iconCashMediumObject")->gameObject();
    view->iconCashLargeObject = LiveUi::MakeIcon(view->areaCashObject.get(), "iconCashLargeObject")->gameObject();
    view->iconCashBigObject = LiveUi::MakeIcon(view->areaCashObject.get(), "iconCashBigObject")->gameObject();
    view->amountCash = LiveUi::MakeText(view->areaCashObject.get(), "amountCash");
    // The references are passed by reference, so each call fills the view's own fields. The child
    // names are built from n: "HpBoost" gives areaHpBoostObject, amountHpBoost and
    // imageIconHpBoost, which is not spelled like the field imageIconHPBooster.
    auto booster = [go](const std::string& n, engine::Ref<engine::GameObject>& area, engine::Ref<engine::Text>& amount,
                        engine::Ref<engine::Image>& icon, engine::Ref<engine::Image>& bg) {
        // The area has to exist before the three lines below, which use it as the parent of their
        // widgets; hiding the area then hides them as well.
        area = LiveUi::MakeObject(go, "area" + n + "Object");
        amount = LiveUi::MakeText(area.get(), "amount" + n);
        icon = LiveUi::MakeIcon(area.get(), "imageIcon" + n);
        bg = LiveUi::MakeIcon(area.get(), "imageBackground" + n);
    };
    booster("HpBoost", view->areaHpBoostObject, view->amountHpBoost, view->imageIconHPBooster, view->imageBackgroundHPBooster);
    booster("DmgBoost", view->areaDmgBoostObject, view->amountDmgBoost, view->imageIconDamgeBooster,
            view->imageBackgroundDamgeBooster);
    booster("CashBoost", view->areaCashBoostObject, view->amountCashBoost, view->imageIconCashBooster,
            view->imageBackgroundCashBooster);
    view->areaCharacterObject = LiveUi::MakeObject(go, "areaCharacterObject");
    view->imageCharacter = LiveUi::MakeIcon(view->areaCharacterObject.get(), "imageCharacter");
    view->imageBackgroundCharacter = LiveUi::MakeIcon(view->areaCharacterObject.get(), "imageBackgroundCharacter");
    return view;
}
