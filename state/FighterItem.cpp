/*
 * Draws one selectable tile for a fighter or for one of its skins. SetData stores the record and
 * the shared objects and resets the tile; UpdateHeroesUI then relies on them to show ownership,
 * the current skin and unlock progress. UpdateSkinUI instead takes its own record and skin index
 * and can fall back to the singletons. Both set indexSkin before refreshing the portrait and the
 * event frame, which read it. The selection glow runs separately, as tweens on its image.
 */
#include "state/FighterItem.h"

#include "data/AssetLookup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

namespace {

void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

void Show(engine::Component* c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}

// The tween reaches the image through a Ref, so it reads 0 and writes nothing once the image is
// gone. SetTarget is what lets KillTarget find this fade later.
engine::Tween FadeImage(engine::Image* image, float to, float duration) {
    engine::Ref<engine::Image> ref(image);
    return engine::Tween::To([ref] { return ref ? ref->color.a : 0.f; },
                             [ref](float a) {
                                 if (engine::Image* i = ref.get()) i->color.a = a;
                             },
                             to, duration)
        .SetTarget(image);
}

}  // namespace

void FighterItem::OnCloned(const engine::CloneMap& map) {
    FighterButton.Remap(map);
    ImgBg.Remap(map);
    ImgFighter.Remap(map);
    InfoGroup.Remap(map);
    for (auto& i : ImgAdsList) i.Remap(map);
    TextFree.Remap(map);
    ObjTextUnlock.Remap(map);
    TextUnlockNum.Remap(map);
    ImgEventFrame.Remap(map);
    TextEventFrame.Remap(map);
    ImgGlowFrame.Remap(map);
    tick.Remap(map);
}

void FighterItem::Awake() {
    const GlobalInfo* info = GlobalInfo::I();
    engine::Image* frame = ImgEventFrame.get();
    if (!frame) return;
    engine::Sprite* sprite = info ? AssetLookup::Sprite(info->BG_Event_Season) : nullptr;
    frame->sprite = sprite;
    // Without a season sprite the frame turns fully transparent, so no blank image shows.
    SetAlpha(frame, sprite ? 1.f : 0.f);
}

bool FighterItem::IsEventSkin() const {
    // An index of -1 or one past the record's skins counts as no event skin.
    if (!mConfig || indexSkin < 0 || indexSkin >= static_cast<int>(mConfig->skinItems.size())) return false;
    return mConfig->skinItems[static_cast<size_t>(indexSkin)].IsEventSkin;
}

void FighterItem::SetData(const ConfigFighterRecord& record) {
    globalInfo = GlobalInfo::I();
    gameData = GameData::I();
    IsSelected = false;
    mConfig = record;
    if (engine::GameObject* group = InfoGroup.get()) group->SetActive(false);
    if (engine::Text* t = TextEventFrame.get()) t->text = kEventFrameText;
    if (engine::Image* glow = ImgGlowFrame.get()) {
        // Hidden at alpha 0, so the first selection fades in from nothing.
        glow->gameObject()->SetActive(false);
        SetAlpha(glow, 0.f);
    }
    UpdateCheck(false);
}

void FighterItem::ShowAvatar() {
    engine::Image* portrait = ImgFighter.get();
    if (!portrait || !mConfig) return;
    // Cleared first, so a reused tile does not keep the previous portrait when the skin index is
    // out of range.
    portrait->sprite = nullptr;
    if (indexSkin >= 0 && indexSkin < static_cast<int>(mConfig->skinItems.size()))
        portrait->sprite = AssetLookup::Sprite(mConfig->skinItems[static_cast<size_t>(indexSkin)].AvatarSkin);
}

void FighterItem::ShowEventFrame() {
    Show(ImgEventFrame.get(), IsEventSkin());
    Show(TextEventFrame.get(), false);
}

void FighterItem::UpdateHeroesUI() {
    GameData* data = gameData.get();
    const GlobalInfo* info = globalInfo.get();
    if (!data || !mConfig) return;
    const int id = mConfig->id;
    const bool unlocked = data->IsUnlockedFighter(id);
    indexSkin = data->GetCharacterSkin(id);
    // Entry 0 is the unlocked background and entry 1 the locked one, hence the demand for at least
    // two.
    if (engine::Image* bg = ImgBg.get(); bg && info && info->BG_Fighter_Item.size() > 1)
        bg->sprite = AssetLookup::Sprite(info->BG_Fighter_Item[unlocked ? 0 : 1]);
    ShowAvatar();
    if (engine::GameObject* group = InfoGroup.get()) group->SetActive(!unlocked);
    const bool adverts = !unlocked && mConfig->price_type == CurrencyType::ADS;
    for (auto& img : ImgAdsList) Show(img.get(), adverts);
    // A price of 1 or less shows the free label. With a price of 5 and a progress of 2 the counter
    // reads "(2/5)".
    if (mConfig->unlock_price > 1) {
        Show(TextFree.get(), false);
        if (engine::GameObject* o = ObjTextUnlock.get()) o->SetActive(true);
        if (engine::Text* t = TextUnlockNum.get())
            t->text = "(" + std::to_string(data->GetAdsUnlockFighterProgress(id)) + "/" +
                      std::to_string(mConfig->unlock_price) + ")";
    } else {
        Show(TextFree.get(), true);
        if (engine::GameObject* o = ObjTextUnlock.get()) o->SetActive(false);
    }
    ShowEventFrame();
}

// Leaves the info group as it was, which after SetData means hidden.
void FighterItem::UpdateSkinUI(const ConfigFighterRecord& record, int skinIndex) {
    mConfig = record;
    indexSkin = skinIndex;
    const GameData* data = gameData ? gameData.get() : GameData::I();
    const GlobalInfo* info = globalInfo ? globalInfo.get() : GlobalInfo::I();
    const bool unlocked = data && data->IsUnlockSkin(record.id, skinIndex);
    if (engine::Image* bg = ImgBg.get(); bg && info && info->BG_Fighter_Item.size() > 1)
        bg->sprite = AssetLookup::Sprite(info->BG_Fighter_Item[unlocked ? 0 : 1]);
    ShowAvatar();
    ShowEventFrame();
}

void FighterItem::UpdateCheck(bool show) {
    if (engine::GameObject* t = tick.get()) t->SetActive(show);
}

void FighterItem::UpdateAnimGlowSelected(bool status) {
    const GlobalInfo* info = globalInfo ? globalInfo.get() : GlobalInfo::I();
    engine::Image* glow = ImgGlowFrame.get();
    if (!info || !info->valueGlowFrameAvatar || !glow) return;
    // Copied by value, because the callbacks below run after this method has returned.
    const ValueTween preset = *info->valueGlowFrameAvatar;
    glow->gameObject()->SetActive(true);
    // Stops a fade still running, so quick selecting and deselecting do not leave two tweens
    // writing the same alpha.
    engine::Tween::KillTarget(glow);
    engine::Ref<engine::Image> ref(glow);
    FadeImage(glow, status ? 1.f : 0.f, preset.Duration)
        .SetEase(preset.ease)
        .SetSpeedBased(preset.IsSpeedBased)
        .SetRelative(preset.IsRelative)
        .OnComplete([ref, preset, status] {
            engine::Image* g = ref.get();
            // Deselecting ends here, after the single fade out; selecting goes on to a second fade
            // towards FloatEnd.
            if (!g || !status) return;
            engine::Tween::KillTarget(g);
            preset.Apply(FadeImage(g, preset.FloatEnd, preset.Duration)).OnComplete([ref, preset] {
                // A glow that ends practically invisible is switched off: FloatEnd 0 hides the
                // object, 0.5 leaves it showing.
                if (engine::Image* done = ref.get(); done && preset.FloatEnd <= 0.02f) done->gameObject()->SetActive(false);
            });
        });
}
