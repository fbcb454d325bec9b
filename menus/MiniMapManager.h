#pragma once
// The story strip of the hub: five nodes (passed, current, next) of the current group of five
// story levels with the boss nodes marked, the level number or a boss label, and the avatars of
// the previous and the next boss. Its one output is BattleManager::isLevelBossOnMinimap. Every
// 15 s the nodes play a short animation one after the other and the strip a wave.
//
// Reads past the end of the tables are safe: a missing enemy record is a plain node, a missing
// boss shows the generic boss icon, the icon list falls back to its last entry, and an empty boss
// sequence shows no avatar (logged).
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIComp.h"
#include "menus/LevelIconMinimap.h"

#include <vector>

namespace engine {
class Animator;
class HorizontalLayoutGroup;
class Image;
class Localize;
class RectTransform;
}  // namespace engine

class ConfigEnemy;
class GameData;
class GameRemoteConfig;
class MiniMapItem;
class MiniMapItemNew;

class MiniMapManager : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(MiniMapManager)

    static constexpr int kNodesNew = 5;
    static constexpr int kNodesOld = 10;

    // ---- Set on the template ----
    engine::Ref<MiniMapItem> PassedItemTemplate;
    engine::Ref<MiniMapItemNew> PassedItemTemplateNew;
    engine::Ref<engine::GameObject> H_Group;
    engine::Ref<engine::Localize> _paramTextLevel;
    engine::Ref<engine::GameObject> textLevelObject;
    engine::Ref<engine::GameObject> textBossObject;
    engine::Ref<engine::Animator> animatorMiniMap;
    engine::Ref<engine::RectTransform> _rectTranformMapRight;
    engine::Ref<engine::GameObject> miniMapObject;
    engine::Ref<engine::GameObject> miniMapNewObject;
    engine::Ref<engine::RectTransform> rectTransform;
    std::vector<LevelIconMinimap> listLevelIcon;
    engine::Ref<engine::GameObject> IconBossObeject;
    engine::Ref<engine::GameObject> IconCharacterObject;
    engine::Ref<engine::Image> imageIconBossNext;
    engine::Ref<engine::Image> imageIconBossPre;
    engine::Ref<engine::GameObject> mapLeftOldObject;
    engine::Ref<engine::GameObject> mapLeftNewObject;
    engine::Ref<engine::GameObject> mapRightOldObject;
    engine::Ref<engine::GameObject> mapRightNewObject;
    bool isMergeGameplay = true;
    bool useRemoteConfigLevelBossStep = true;

    // ---- State ----
    std::vector<engine::Ref<MiniMapItem>> mItemList;
    std::vector<engine::Ref<MiniMapItemNew>> mItemListNew;
    engine::Ref<GameRemoteConfig> gameRemoteConfig;
    engine::Ref<GameData> gameData;
    float timeStepRunAnimationWay = 15.f;
    float timeCaculateAnimationWay = 0.f;
    bool hasSetAnimationWay = false;
    float timeBetweenRunAnimationWay = 0.1f;
    engine::Vector3 scaleDefaultMapRight{1.f};
    bool beginSetAnimationWay = false;
    bool useFeatureNew = true;
    bool isLevelBoss = false;
    bool built = false;

    void UpdateShowMiniMap();
    void UpdateUINew(int storyLevel, const ConfigEnemy* table);
    void UpdateUI(int storyLevel, const ConfigEnemy* table);
    void UpdateIcon();
    void BeginSetAnimationWay() { beginSetAnimationWay = true; }
    void PlayAnimationWay();
    void BackDefaultScale();
    void InitMiniMap();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Adds the strip to `holder` with its node templates, texts, icons and animator.
    static MiniMapManager* Build(engine::GameObject* holder);

private:
    engine::Routine RunAnimationWay();
    bool IsBossLevel(int storyLevel) const;
};
