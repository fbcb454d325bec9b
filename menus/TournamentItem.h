#pragma once
// A slot of the stage tournament's bracket: avatar, name and damage of the fighter, greyed once
// its match is decided, with the failed mark for a loser and placeholders for a slot not yet
// filled.
#include "data/TournamentCharInfo.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

class GlobalInfo;

class TournamentItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(TournamentItem)

    // Set on the template.
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::GameObject> Outline;
    engine::Ref<engine::Image> Avatar;
    engine::Ref<engine::GameObject> AvatarUnknown;
    engine::Ref<engine::Image> ImgInfoBG;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Image> ImgDmg;
    engine::Ref<engine::Text> TextDmg;
    engine::Ref<engine::GameObject> TextUnknown;
    engine::Ref<engine::GameObject> Failed;
    // State.
    TournamentCharInfo tournamentInfo;
    std::vector<engine::Ref<engine::Image>> imgGrayList;
    engine::Ref<GlobalInfo> globalInfo;

    const TournamentCharInfo& TournamentInfo() const { return tournamentInfo; }
    void UpdateUI(const TournamentCharInfo& info);
    // The champion's look: no outline, the avatar mirrored when the champion sat on the right.
    void UpdateChampion(const TournamentCharInfo& info, bool isLeft);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static TournamentItem* Create(engine::GameObject* parent, std::string name);
};
