#pragma once
// A fighter card widget: portrait, lock state, advert-unlock progress "(n/price)", event frame
// and selection glow. No screen of the game drives it; it stays as a developer aid.
#include "data/ConfigFighterRecord.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

#include <optional>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GameData;
class GlobalInfo;

class FighterItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(FighterItem)

    static constexpr const char* kEventFrameText = "Christmas\nSeason";

    engine::Ref<engine::Button> FighterButton;
    engine::Ref<engine::Image> ImgBg;
    engine::Ref<engine::Image> ImgFighter;
    engine::Ref<engine::GameObject> InfoGroup;
    std::vector<engine::Ref<engine::Image>> ImgAdsList;
    engine::Ref<engine::Text> TextFree;
    engine::Ref<engine::GameObject> ObjTextUnlock;
    engine::Ref<engine::Text> TextUnlockNum;
    engine::Ref<engine::Image> ImgEventFrame;
    engine::Ref<engine::Text> TextEventFrame;
    engine::Ref<engine::Image> ImgGlowFrame;
    engine::Ref<engine::GameObject> tick;
    // A copy of the fighter's record.
    std::optional<ConfigFighterRecord> mConfig;
    int indexSkin = 0;
    bool IsSelected = false;
    engine::Ref<GlobalInfo> globalInfo;
    engine::Ref<GameData> gameData;

    const ConfigFighterRecord* GetConfig() const { return mConfig ? &*mConfig : nullptr; }
    int IndexSkin() const { return indexSkin; }
    // False for a skin index past the fighter's skins.
    bool IsEventSkin() const;

    void SetData(const ConfigFighterRecord& record);
    void UpdateHeroesUI();
    void UpdateSkinUI(const ConfigFighterRecord& record, int skinIndex);
    void UpdateCheck(bool show);
    void UpdateAnimGlowSelected(bool status);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowAvatar();
    void ShowEventFrame();
};
