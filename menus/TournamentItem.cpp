/*
 * Fills one bracket slot from a fighter's record. Create builds the parts and stores them in the
 * references, Awake gathers the images that can turn grey, and UpdateUI can then be called again
 * for each new record, since it switches parts off as well as on. UpdateChampion runs UpdateUI
 * first and then overrides the outline and the avatar's direction. Colours, materials and
 * backgrounds are looked up in lists held by GlobalInfo.
 */
#include "menus/TournamentItem.h"

#include "data/AssetLookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "menus/MenuUi.h"
#include "state/GlobalInfo.h"

#include <cmath>

using menu_ui::PlayMenuSound;
using menu_ui::SetShown;

namespace {

// A short or empty list yields a default-constructed T instead of an out-of-range read.
template <typename T>
T Pick(const std::vector<T>& list, size_t i) {
    return i < list.size() ? list[i] : T();
}

}  // namespace

void TournamentItem::Awake() {
    globalInfo = GlobalInfo::I();
    imgGrayList = {BG, Avatar, ImgInfoBG, ImgDmg};
}

void TournamentItem::UpdateUI(const TournamentCharInfo& info) {
    tournamentInfo = info;
    const GlobalInfo* global = globalInfo.get();
    const bool decided = info.Status != TournamentCharStatus::UNKNOWN;
    // An undecided slot gets null, so an item that was grey loses that material when it is filled
    // again.
    engine::Material* grey = decided && global ? AssetLookup::Material(global->GreyMaterial) : nullptr;
    for (const auto& image : imgGrayList)
        if (image) image->material = grey;
    if (engine::Image* bg = BG.get(); bg && global) bg->sprite = AssetLookup::Sprite(Pick(global->BG_Item_Tournament, info.IsPlayer ? 0 : 1));
    SetShown(Outline, info.IsPlayer && !decided);
    const bool unknown = info.IsUnknownCharInfo();
    SetShown(AvatarUnknown, unknown);
    SetShown(TextUnknown, unknown);
    if (engine::Image* avatar = Avatar.get()) {
        avatar->gameObject()->SetActive(!unknown);
        if (!unknown) avatar->sprite = AssetLookup::Sprite(GlobalInfo::GetAvatarSkin(info.Id, info.SkinId));
    }
    if (engine::Text* name = TextName.get()) {
        name->gameObject()->SetActive(!unknown);
        name->text = unknown ? std::string() : info.GetNameChar();
        if (info.IsPlayer && global) {
            // In both lists index 0 is the look of an undecided player and index 1 that of a
            // decided one.
            name->color = Pick(global->Color_Text_Tournament_Player, decided ? 1 : 0);
            name->material = AssetLookup::Material(Pick(global->Material_Text_Tournament, decided ? 1 : 0));
        } else {
            // Undoes the player's colour and material in case this item showed the player before.
            name->color = engine::Color::white();
            name->material = nullptr;
        }
    }
    if (engine::Text* dmg = TextDmg.get()) {
        dmg->gameObject()->SetActive(!unknown);
        // nearbyint rounds to the nearest whole number and, in the default mode, takes ties to the
        // even one: 2.5 shows as 2 and 3.5 as 4.
        dmg->text = unknown ? std::string() : std::to_string(static_cast<long long>(std::nearbyint(info.GetDmg())));
    }
    SetShown(Failed, info.Status == TournamentCharStatus::LOSE);
}

void TournamentItem::UpdateChampion(const TournamentCharInfo& info, bool isLeft) {
    UpdateUI(info);
    // Has to follow UpdateUI, which shows the outline for a player whose match is undecided.
    SetShown(Outline, false);
    // A negative x scale mirrors the picture; the left side writes 1 so that a reused item turns
    // back.
    if (engine::Image* avatar = Avatar.get()) avatar->transform()->localScale.x = isLeft ? 1.f : -1.f;
}

void TournamentItem::OnCloned(const engine::CloneMap& map) {
    BG.Remap(map);
    Outline.Remap(map);
    Avatar.Remap(map);
    AvatarUnknown.Remap(map);
    ImgInfoBG.Remap(map);
    TextName.Remap(map);
    ImgDmg.Remap(map);
    TextDmg.Remap(map);
    TextUnknown.Remap(map);
    Failed.Remap(map);
    // The copied entries would still refer to the source's images; Awake fills the list from this
    // item's own references.
    imgGrayList.clear();
}

TournamentItem* TournamentItem::Create(engine::GameObject* parent, std::string name) {
    engine::GameObject* root = engine::ui::CreateObject(std::move(name), parent);
    // Built inactive, so its creation handler runs once the parts are in place.
    root->SetActive(false);
    auto* item = root->AddComponent<TournamentItem>();
    auto image = [](const char* n, engine::GameObject* p) {
        auto* img = engine::ui::CreateObject(n, p)->AddComponent<engine::Image>();
        img->raycastTarget = false;
        return img;
    };
    auto text = [](const char* n, engine::GameObject* p) {
        auto* t = engine::ui::CreateObject(n, p)->AddComponent<engine::Text>();
        t->raycastTarget = false;
        return t;
    };
    item->BG = image("BG", root);
    item->Outline = engine::ui::CreateObject("Outline", root);
    item->Avatar = image("Avatar", root);
    item->AvatarUnknown = engine::ui::CreateObject("AvatarUnknown", root);
    item->ImgInfoBG = image("InfoBG", root);
    item->TextName = text("TextName", root);
    item->ImgDmg = image("ImgDmg", root);
    item->TextDmg = text("TextDmg", root);
    item->TextUnknown = engine::ui::CreateObject("TextUnknown", root);
    item->Failed = engine::ui::CreateObject("Failed", root);
    item->Failed->SetActive(false);
    root->SetActive(true);
    return item;
}
