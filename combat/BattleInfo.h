#pragma once
// One side's HUD panel: the fighter's avatar and name, a three-layer HP bar with its percentage,
// the energy bar in segments, the hit counter and (on the player's side) the combo banner, and
// the skill buttons' charge. The fighter drives it through four callbacks the panel installs on
// itself when it is bound; until then the fighter's calls do nothing.
//
// Use from the battle menu:
//   BattleInfo* p1 = BattleHudTemplate::Build(canvas, true);   // or the "UI/HUD/AreaP1" template
//   p1->SetAreaTotalHit(group, text);   // the counter shown beside this side (crossed, see below)
//   p1->SetAreaComboHit(group, image);  // the banner area (only the enemy's panel gets one)
//   p1->UpdateUI(player, true);         // binds the fighter (end of the intro)
// The enemy's panel writes its counter into the player's side and owns the player's banner; the
// player's panel writes into the enemy's side, so each side's counter counts the hits it landed.
// Presets: GlobalInfo's valueHP, valueMP, valueTotalHit, the combo sprites and ranges.
#include "combat/InputButtonRigBase.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/Localize.h"
#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/BaseUIComp.h"

#include <functional>
#include <utility>
#include <vector>

class BaseCharacter;
class GlobalInfo;
class MyProgress;

class BattleInfo : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(BattleInfo)

    // A callback slot: calling an empty one does nothing.
    template <typename... A>
    class Action {
    public:
        Action& operator=(std::function<void(A...)> f) {
            fn_ = std::move(f);
            return *this;
        }
        void operator()(A... args) const {
            if (fn_) fn_(args...);
        }
        explicit operator bool() const { return static_cast<bool>(fn_); }

    private:
        std::function<void(A...)> fn_;
    };

    Action<float, bool> UpdateHP;
    Action<float> UpdateMP;
    Action<BaseCharacter*, int, engine::Vector3> UpdateTotalHit;
    Action<BaseCharacter*, int> UpdateTextTotalHit;
    engine::Ref<engine::Image> AvatarImg;
    engine::Ref<engine::Text> FighterName;
    engine::Ref<MyProgress> CurrentHP;
    engine::Ref<MyProgress> DelayHP;
    engine::Ref<engine::Image> WhiteHP;
    engine::Ref<engine::Text> PercentValueHp;
    std::vector<engine::Ref<MyProgress>> CurrentMP;
    engine::Ref<engine::CanvasGroup> AreaTotalHits;
    engine::Ref<engine::Text> TotalHitText;
    engine::Ref<engine::Localize> localParaTotalHitText;
    engine::Ref<engine::CanvasGroup> AreaComboHit;
    engine::Ref<engine::Image> ImgComboHit;
    engine::Vector3 originComboPos{0.f};
    int lastComboIndex = -1;
    float maxMP = 0.f;
    float costNormalSkill = 0.f;
    float costUltimate = 0.f;
    std::vector<int> mListValueFullEnergy;
    std::vector<engine::Ref<InputButtonRigBase>> inputButtons;
    engine::Ref<GlobalInfo> globalInfo;
    bool showUI = true;

    void UpdateUI(BaseCharacter* character, bool isChangeMP);
    void SetHP(float hp, bool hasEndEvent);
    void SetMP(float mp);
    void SetTotalHit(BaseCharacter* baseCharacter, int valueHit, engine::Vector3 pos);
    void SetTextTotalHit(BaseCharacter* baseCharacter, int valueHit);
    void SetAreaTotalHit(engine::CanvasGroup* area, engine::Text* text);
    void SetAreaComboHit(engine::CanvasGroup* area, engine::Image* image);
    void SetData(std::vector<engine::Ref<InputButtonRigBase>> buttons) { inputButtons = std::move(buttons); }
    void ShowUI(bool show);

    // The text shown for one hit.
    static std::string SingleHitText(int valueHit);
    static constexpr const char* kNumberParameter = "number";

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void CounterText(int valueHit);
    void PopCounter(BaseCharacter* baseCharacter);
    void ShowComboBanner(engine::Vector3 pos);
    const GlobalInfo* Info() const;
};
