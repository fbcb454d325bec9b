/*
 * Turns the values a fighter pushes during a battle into animated bars, numbers and banners on one
 * side's panel. UpdateUI has to come first: it copies the skill costs and energy capacity, draws
 * the current state at once and installs the callbacks through which later HP, energy and hit
 * changes arrive. Those changes run as tweens timed by the GlobalInfo presets, and a bar without
 * its preset jumps straight to the value. Before a bar, counter or banner starts a new animation,
 * the old one on the same target is killed, so rapid hits restart the effect instead of stacking.
 */
#include "combat/BattleInfo.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleMenu.h"
#include "combat/InputNormalSkill.h"
#include "combat/NpcControl.h"
#include "data/AssetLookup.h"
#include "data/CharacterPower.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"
#include "state/MyProgress.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

using engine::math::RoundToInt;

// Stops the bar's own fill tween as well as tweens targeted at the bar. Without this, an older
// animation could overwrite the value that the caller sets next.
void KillBar(MyProgress* bar) {
    if (!bar) return;
    bar->KillDOFillAmount();
    engine::Tween::KillTarget(bar);
}

// Pops `area` up to V2End.x and back to V2End.y over the preset's duration.
void Pop(engine::Transform* area, const ValueTween& p) {
    // Up and back take half the preset each: a Duration of 0.4 gives two steps of 0.2.
    const float half = p.Duration * 0.5f;
    // The sequence is tagged with the transform, which lets PopCounter and ShowComboBanner stop a
    // running pop through KillTarget on that transform.
    engine::Tween s = engine::Tween::Sequence().SetTarget(area);
    s.Append(engine::DOScale(area, p.V2End.x, half).SetEase(p.ease).SetSpeedBased(p.IsSpeedBased).SetRelative(p.IsRelative))
        .Append(engine::DOScale(area, p.V2End.y, half).SetEase(p.ease).SetSpeedBased(p.IsSpeedBased).SetRelative(p.IsRelative))
        .SetLoops(p.Loops(), p.loopType);
}

// The banner's sprites, made with its panel so the first combo of a battle costs no asset work.
void WarmComboSprites(const GlobalInfo* info) {
    if (!info) return;
    // Both language lists are looked up, because ShowComboBanner chooses between them only when
    // the banner appears.
    for (const SpriteHandle& h : info->Sprite_Text_Combo) AssetLookup::Sprite(h);
    for (const SpriteHandle& h : info->Sprite_TextChina_Combo) AssetLookup::Sprite(h);
}

}  // namespace

void BattleInfo::Awake() {
    // The counters, banners and bars of a battle keep a few dozen tweens going: their room is taken
    // now, not at a hit.
    constexpr int kBattleTweens = 96;
    engine::Tween::Reserve(kBattleTweens);
    // The shared values may not exist yet at this point; Info() looks for them again on later
    // calls.
    if (GlobalInfo::IsInstanceValid()) globalInfo = GlobalInfo::I();
    if (engine::Image* white = WhiteHP.get()) white->color.a = 0.f;
    if (engine::CanvasGroup* area = AreaTotalHits.get()) area->set_alpha(0.f);
    if (engine::CanvasGroup* combo = AreaComboHit.get()) combo->set_alpha(0.f);
    if (engine::Image* img = ImgComboHit.get()) {
        // ShowComboBanner moves the image, so its resting place is remembered here and used as the
        // anchor for later positions.
        originComboPos = img->transform()->position();
        WarmComboSprites(Info());
    }
}

// Redirects the references of a copied panel from the source's child objects to the matching ones
// in the copy. A new reference member needs a line here too, or the copy would keep drawing on the
// original.
void BattleInfo::OnCloned(const engine::CloneMap& map) {
    AvatarImg.Remap(map);
    FighterName.Remap(map);
    CurrentHP.Remap(map);
    DelayHP.Remap(map);
    WhiteHP.Remap(map);
    PercentValueHp.Remap(map);
    engine::RemapAll(CurrentMP, map);
    AreaTotalHits.Remap(map);
    TotalHitText.Remap(map);
    localParaTotalHitText.Remap(map);
    AreaComboHit.Remap(map);
    ImgComboHit.Remap(map);
    engine::RemapAll(inputButtons, map);
    // A copy is bound to nobody.
    UpdateHP = nullptr;
    // The lambdas from UpdateUI capture the panel that created them, so one carried into a copy
    // would go on driving the source panel.
    UpdateMP = nullptr;
    UpdateTotalHit = nullptr;
    UpdateTextTotalHit = nullptr;
}

// Prefers the cached reference and falls back to the singleton, so a panel that woke before
// GlobalInfo existed still gets its presets. Returns null when there is neither, which callers
// have to check.
const GlobalInfo* BattleInfo::Info() const {
    if (const GlobalInfo* g = globalInfo.get()) return g;
    return GlobalInfo::IsInstanceValid() ? GlobalInfo::I() : nullptr;
}

// Redirects the counter to another area, which stays invisible until PopCounter raises its alpha.
// The Localize component is taken from the text's own object; a null text clears it.
void BattleInfo::SetAreaTotalHit(engine::CanvasGroup* area, engine::Text* text) {
    AreaTotalHits = area;
    TotalHitText = text;
    localParaTotalHitText = text ? text->GetComponent<engine::Localize>() : nullptr;
    if (area) area->set_alpha(0.f);
}

// The image must already stand at its resting place, because its position is read here as the new
// anchor for the banner.
void BattleInfo::SetAreaComboHit(engine::CanvasGroup* area, engine::Image* image) {
    AreaComboHit = area;
    ImgComboHit = image;
    if (area) area->set_alpha(0.f);
    if (image) {
        originComboPos = image->transform()->position();
        WarmComboSprites(Info());
    }
}

void BattleInfo::ShowUI(bool show) {
    showUI = show;
    if (engine::Text* name = FighterName.get()) engine::DOFade(name, 1.f, 0.05f);
}

// ---- Binding ----

void BattleInfo::UpdateUI(BaseCharacter* character, bool isChangeMP) {
    // A null fighter leaves the panel as it was, including an earlier binding.
    if (!character) return;
    if (const CharacterPower* power = character->powerInfo.get()) {
        costNormalSkill = static_cast<float>(power->NormalMoveCost);
        costUltimate = static_cast<float>(power->UltimateMoveCost);
    }
    maxMP = character->maxMP();
    const int r = RoundToInt(maxMP);
    // Holds the total energy at which each segment is full: a maxMP of 100 gives 100, 200 and 300.
    // SetMP searches this list for the segment being filled.
    mListValueFullEnergy = {r, 2 * r, 3 * r};

    if (character->fighterInfo) {
        const ConfigFighterRecord& rec = *character->fighterInfo;
        if (engine::Text* name = FighterName.get()) name->text = rec.name;
        const int skin = character->CharacterSkinId;
        if (skin >= 0 && skin < static_cast<int>(rec.skinItems.size()))
            if (engine::Image* avatar = AvatarImg.get()) {
                const SkinItem& item = rec.skinItems[static_cast<size_t>(skin)];
                // The flipped avatar is used just for an NpcControl fighter whose skin provides
                // one; otherwise the normal picture is shown.
                const bool flip = dynamic_cast<NpcControl*>(character) && item.AvatarSkinFlip.IsSet();
                avatar->sprite = AssetLookup::Sprite(flip ? item.AvatarSkinFlip : item.AvatarSkin);
            }
    }

    // The cast to float comes before the division, so 250 of 1000 HP gives 0.25 and not 0. A
    // maximum of zero shows an empty bar instead of dividing by it.
    const float a = character->maxHP() > 0
                        ? std::clamp(static_cast<float>(character->HP()) / static_cast<float>(character->maxHP()), 0.f, 1.f)
                        : 0.f;
    if (MyProgress* bar = CurrentHP.get()) bar->set_fillAmount(a);
    if (engine::Image* white = WhiteHP.get()) white->set_fillAmount(a);
    if (MyProgress* bar = DelayHP.get()) {
        // A trailing animation from before the binding would otherwise pull the bar away from the
        // value set next.
        KillBar(bar);
        bar->set_fillAmount(a);
    }
    if (engine::Text* pct = PercentValueHp.get()) pct->text = std::to_string(RoundToInt(a * 100.f)) + "%";

    // Cuts the fighter's real energy to a sixth, not just the display: 300 becomes about 50. A
    // second call with isChangeMP set cuts it again. Bosses keep theirs.
    if (isChangeMP && !character->IsBoss()) {
        character->SetMP(character->MP() * 0.16666667f);
        SetMP(character->MP());
    }
    if (engine::Image* avatar = AvatarImg.get()) {
        const GlobalInfo* info = Info();
        // Clearing the material matters as much as setting it, since the panel may have shown a
        // dead fighter before.
        avatar->material = character->isDead() && info ? AssetLookup::Material(info->GreyMaterial) : nullptr;
    }

    character->battleInfo = this;
    // The callbacks hold an engine reference and test it on each call, so a fighter can keep
    // calling after its panel is gone.
    engine::Ref<BattleInfo> self = this;
    UpdateHP = [self](float hp, bool end) {
        if (BattleInfo* p = self.get()) p->SetHP(hp, end);
    };
    UpdateMP = [self](float mp) {
        if (BattleInfo* p = self.get()) p->SetMP(mp);
    };
    UpdateTotalHit = [self](BaseCharacter* c, int n, engine::Vector3 pos) {
        if (BattleInfo* p = self.get()) p->SetTotalHit(c, n, pos);
    };
    UpdateTextTotalHit = [self](BaseCharacter* c, int n) {
        if (BattleInfo* p = self.get()) p->SetTextTotalHit(c, n);
    };
}

// ---- HP ----

void BattleInfo::SetHP(float hp, bool hasEndEvent) {
    const GlobalInfo* info = Info();
    // Here hp is a fraction from 0 to 1. A null preset selects the branches that set the bars
    // directly.
    const ValueTween* p = info && info->valueHP ? &*info->valueHP : nullptr;
    MyProgress* front = CurrentHP.get();
    MyProgress* delayed = DelayHP.get();
    engine::Image* white = WhiteHP.get();

    if (front) {
        KillBar(front);
        if (p) {
            engine::Ref<MyProgress> frontRef = front;
            engine::Ref<engine::Image> whiteRef = white;
            // The preset's FloatEnd serves as the fade time of the white layer.
            const float flash = p->FloatEnd;
            const engine::Ease ease = p->ease;
            p->Apply(front->DOFillAmount(hp, p->Duration))
                .SetDelay(0.f)
                .OnStart([whiteRef, flash, ease] {
                    // The white layer jumps to full opacity and fades out, while OnUpdate keeps
                    // its fill equal to the front bar's. A flash left from the previous hit is
                    // stopped first.
                    engine::Image* w = whiteRef.get();
                    if (!w) return;
                    engine::Tween::KillTarget(w);
                    w->color.a = 1.f;
                    engine::DOFade(w, 0.f, flash).SetEase(ease);
                })
                .OnUpdate([frontRef, whiteRef] {
                    if (frontRef && whiteRef) whiteRef->set_fillAmount(frontRef->fillAmount());
                });
        } else {
            front->set_fillAmount(std::clamp(hp, 0.f, 1.f));
            if (white) white->set_fillAmount(front->fillAmount());
        }
    }
    if (delayed) {
        // This layer keeps the delay that the preset applies, while the front bar resets its own
        // to zero. With a delay in the preset it therefore trails behind and shows the HP just
        // lost.
        KillBar(delayed);
        if (p) p->Apply(delayed->DOFillAmount(hp, p->Duration));
        else delayed->set_fillAmount(std::clamp(hp, 0.f, 1.f));
    }
    // At full health the trailing layer is snapped into place, which also cancels the tween
    // started a few lines above.
    if (hp >= 1.f) {
        if (delayed) {
            KillBar(delayed);
            delayed->set_fillAmount(hp);
        }
    } else if (hp <= 0.f && hasEndEvent) {
        BattleMenu::EventUpdateEndBattle.Invoke();
    }
    // An hp of 0.003 rounds to 0 and is raised to 1 below, so "0%" is kept for a fighter with
    // nothing left.
    int n = RoundToInt(hp * 100.f);
    // Any HP left shows at least 1.
    if (n <= 0 && hp > 0.f) n = 1;
    if (engine::Text* pct = PercentValueHp.get()) pct->text = std::to_string(n) + "%";
}

// ---- Energy ----

void BattleInfo::SetMP(float mp) {
    const GlobalInfo* info = Info();
    const ValueTween* h = info && info->valueHP ? &*info->valueHP : nullptr;
    const ValueTween* m = info && info->valueMP ? &*info->valueMP : nullptr;
    const int b = RoundToInt(maxMP);
    const int c = RoundToInt(mp);
    const int bars = static_cast<int>(CurrentMP.size());

    // Starts from the last segment for the case where no threshold lies above the energy. With
    // segments of 100 and an energy of 250, the third threshold is the first above it, so i is 2
    // and d is 100 + 250 - 300 = 50. At 300 none is above, d stays 300 and the clamp makes the
    // last segment full.
    int i = bars - 1;
    int d = c;
    for (size_t k = 0; k < mListValueFullEnergy.size(); ++k)
        if (mListValueFullEnergy[k] > c) {
            i = static_cast<int>(k);
            d = b + c - mListValueFullEnergy[k];
            break;
        }
    const float g = b > 0 ? std::clamp(static_cast<float>(d) / static_cast<float>(b), 0.f, 1.f) : 0.f;

    for (int k = 0; k < bars; ++k) {
        MyProgress* bar = CurrentMP[static_cast<size_t>(k)].get();
        if (!bar) continue;
        KillBar(bar);
        // Segments below the active one are full and those above it empty, so 250 shows as 1, 1
        // and 0.5.
        const float target = k == i ? g : (k < i ? 1.f : 0.f);
        if (!m) {
            bar->set_fillAmount(target);
            continue;
        }
        // Just the active segment moves over the HP preset's duration; the others get a zero
        // duration and switch without sliding.
        const float duration = k == i && h ? h->Duration : 0.f;
        engine::Tween t = bar->DOFillAmount(target, duration).SetEase(m->ease).SetDelay(m->Delay).SetRelative(m->IsRelative).SetLoops(
            m->Loops(), m->loopType);
        if (k == i && h) t.SetSpeedBased(h->IsSpeedBased);
    }

    const bool atBar = i >= 0 && i < bars;
    // The charge counts the energy inside the active segment, not the total. With d at 50 and an
    // ultimate cost of 100 the buttons receive 0.5.
    const float v = atBar && costUltimate > 0.f ? std::clamp(static_cast<float>(d) / costUltimate, 0.f, 1.f) : 0.f;
    for (const auto& ref : inputButtons) {
        InputButtonRigBase* button = ref.get();
        if (!button) continue;
        const bool normal = dynamic_cast<InputNormalSkill*>(button) != nullptr;
        // Expressed as a share of the ultimate's cost, to be on the same scale as v: a cost of 50
        // against 100 gives 0.5.
        const float cost = normal ? (costUltimate > 0.f ? costNormalSkill / costUltimate : 0.f) : 1.f;
        button->UpdateUI(v, cost, i == 0);
    }
}

// ---- Hit counter and combo banner ----

namespace {

// Writes the single-hit text into `out`, reusing its storage.
void WriteSingleHitText(std::string& out, int valueHit) {
    // A 32-bit int needs at most 11 characters with its sign, so the conversion fits and its error
    // code is not checked.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, valueHit).ptr;
    out.assign("<color=red>");
    out.append(digits, end);
    out.append("</color> <size=75>hit</size>");
}

}  // namespace

std::string BattleInfo::SingleHitText(int valueHit) {
    std::string out;
    WriteSingleHitText(out, valueHit);
    return out;
}

void BattleInfo::CounterText(int valueHit) {
    // A count above 1, or any count in the China setting, goes into the localized text as a
    // parameter. Without a Localize component that case changes nothing.
    if (GameManager::IsChina() || valueHit > 1) {
        if (engine::Localize* loc = localParaTotalHitText.get()) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, valueHit).ptr;
            // The length is passed explicitly because to_chars writes no terminating zero.
            loc->SetParameterValue(kNumberParameter, std::string_view(digits, static_cast<size_t>(end - digits)));
        }
    } else if (engine::Text* text = TotalHitText.get()) {
        WriteSingleHitText(text->text, valueHit);
    }
}

void BattleInfo::PopCounter(BaseCharacter* baseCharacter) {
    engine::CanvasGroup* area = AreaTotalHits.get();
    const GlobalInfo* info = Info();
    if (!area) return;
    area->set_alpha(1.f);
    // The fade and the pop run on different targets, so both are killed. A hit landing before the
    // old fade ends thus replaces it, and the count keeps growing until a fade completes.
    engine::Tween::KillTarget(area);
    engine::Tween::KillTarget(area->transform());
    // Without the preset the counter simply stays visible and the count is not reset from here.
    if (!info || !info->valueTotalHit) return;
    const ValueTween& p = *info->valueTotalHit;
    Pop(area->transform(), p);
    engine::Ref<BaseCharacter> hit = baseCharacter;
    engine::DOFade(area, 0.f, p.Duration)
        .SetDelay(p.Delay)
        .SetEase(p.ease)
        .SetSpeedBased(p.IsSpeedBased)
        .SetRelative(p.IsRelative)
        .OnComplete([hit] {
            // The next hit starts a new count.
            if (BaseCharacter* c = hit.get()) c->SetCounterHits(0);
        });
}

void BattleInfo::ShowComboBanner(engine::Vector3 pos) {
    engine::CanvasGroup* area = AreaComboHit.get();
    engine::Image* img = ImgComboHit.get();
    const GlobalInfo* info = Info();
    if (!area || !img || !info) return;
    const int count = static_cast<int>(info->Sprite_Text_Combo.size());
    if (count == 0) return;
    int index = engine::Random::Range(0, count);
    // Avoids showing the same picture twice in a row by stepping to the next one: with 5 sprites,
    // drawing 4 after 4 gives 0. A single sprite does repeat.
    if (index == lastComboIndex) index = (index + 1) % count;
    lastComboIndex = index;
    const auto& list = GameManager::IsChina() ? info->Sprite_TextChina_Combo : info->Sprite_Text_Combo;
    // The index was drawn from the size of Sprite_Text_Combo, so a shorter Chinese list may lack
    // it; that banner is then skipped.
    if (index >= static_cast<int>(list.size())) return;
    img->sprite = AssetLookup::Sprite(list[static_cast<size_t>(index)]);
    img->SetNativeSize();

    const engine::Camera* cam = engine::Camera::main();
    const engine::Vector3 s = cam ? cam->WorldToScreenPoint(pos) : pos;
    engine::Transform* t = img->transform();
    engine::Vector3 world = t->position();
    // Places the banner halfway between the hit's screen position and its resting place, plus a
    // random shift: 400 and 1000 give 700 before the shift.
    world.x = (s.x + originComboPos.x) * 0.5f + engine::Random::Range(info->textComboValueX.x, info->textComboValueX.y);
    world.z = 0.f;
    t->set_position(world);
    if (engine::RectTransform* rect = engine::RectTransform::Of(img)) {
        // Read after the world position was set, so the new x is kept and just the height is
        // replaced.
        const engine::Vector2 a = rect->anchoredPosition();
        rect->set_anchoredPosition({a.x, engine::Random::Range(info->textComboValueY.x, info->textComboValueY.y)});
    }
    t->set_localEulerAngles({0.f, 0.f, engine::Random::Range(info->textComboAngle.x, info->textComboAngle.y)});

    engine::Tween::KillTarget(area);
    engine::Tween::KillTarget(area->transform());
    area->set_alpha(1.f);
    if (!info->valueTotalHit) return;
    const ValueTween& p = *info->valueTotalHit;
    Pop(area->transform(), p);
    // Waits half the counter's delay, so the banner starts to fade earlier than the counter.
    engine::DOFade(area, 0.f, p.Duration).SetDelay(p.Delay * 0.5f).SetEase(p.ease);
}

void BattleInfo::SetTotalHit(BaseCharacter* baseCharacter, int valueHit, engine::Vector3 pos) {
    CounterText(valueHit);
    PopCounter(baseCharacter);
    // The banner appears at 5, 10, 15 and so on; the lower bound excludes 0, which is also
    // divisible by 5.
    if (valueHit >= 1 && valueHit % 5 == 0) ShowComboBanner(pos);
}

// Refreshes the counter without a hit position, and therefore never raises the banner.
void BattleInfo::SetTextTotalHit(BaseCharacter* baseCharacter, int valueHit) {
    CounterText(valueHit);
    PopCounter(baseCharacter);
}
