/*
 * Runs the mini-map strip: it builds the old or new row of nodes, marks the player's place and the
 * boss levels, picks the boss avatars and repeats a wave animation. InitMiniMap clones the nodes
 * from a template, and UpdateShowMiniMap rebuilds them when the remote config switches layout.
 * UpdateUINew and UpdateUI then fill the new and old row from the story progress. UpdateIcon reads
 * and also updates the saved boss levels and skins in GameData. Update and RunAnimationWay pass
 * hasSetAnimationWay back and forth to time the wave.
 */
#include "menus/MiniMapManager.h"

#include "combat/BattleManager.h"
#include "data/AssetLookup.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/l10n/Localize.h"
#include "engine/resources/Resources.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "menus/ChooseFighterMenu_Merge.h"
#include "menus/MiniMapItem.h"
#include "menus/MiniMapItemNew.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* g = go.get()) g->SetActive(show);
}

void SetImage(const engine::Ref<engine::Image>& image, const SpriteHandle& sprite) {
    if (engine::Image* i = image.get()) i->sprite = AssetLookup::Sprite(sprite);
}

}  // namespace

// The right part's scale is recorded before anything animates it, because BackDefaultScale writes
// this value back.
void MiniMapManager::Awake() {
    gameRemoteConfig = ChooseFighterMenu_Merge::RemoteConfig();
    gameData = GameData::I();
    if (engine::RectTransform* r = _rectTranformMapRight.get()) scaleDefaultMapRight = r->localScale;
    InitMiniMap();
}

void MiniMapManager::OnCloned(const engine::CloneMap& map) {
    PassedItemTemplate.Remap(map);
    PassedItemTemplateNew.Remap(map);
    for (auto* g : {&H_Group, &textLevelObject, &textBossObject, &miniMapObject, &miniMapNewObject, &IconBossObeject,
                    &IconCharacterObject, &mapLeftOldObject, &mapLeftNewObject, &mapRightOldObject, &mapRightNewObject})
        g->Remap(map);
    _paramTextLevel.Remap(map);
    animatorMiniMap.Remap(map);
    _rectTranformMapRight.Remap(map);
    rectTransform.Remap(map);
    imageIconBossNext.Remap(map);
    imageIconBossPre.Remap(map);
    // The node lists are remapped too, so a clone of a strip that is already built drives its own
    // nodes and not those of the source.
    for (auto& n : mItemList) n.Remap(map);
    for (auto& n : mItemListNew) n.Remap(map);
}

// Destroys the nodes of both layouts and clones a fresh row for the chosen one, so it can be
// called repeatedly. The new nodes look like the template until UpdateUINew or UpdateUI fills
// them.
void MiniMapManager::InitMiniMap() {
    const GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    // Without a remote config the new layout is used; UpdateShowMiniMap must apply the same
    // default, or it would rebuild on each call.
    useFeatureNew = !rc || rc->UseFeatureNew();
    // The templates are switched on while they are copied, so that the copies start active, and
    // are hidden again at the end.
    if (PassedItemTemplate) PassedItemTemplate->gameObject()->SetActive(true);
    if (PassedItemTemplateNew) PassedItemTemplateNew->gameObject()->SetActive(true);
    // The objects go before the lists are cleared, since the lists are what leads to them.
    for (auto& n : mItemList)
        if (n) engine::DestroyImmediate(n->gameObject());
    for (auto& n : mItemListNew)
        if (n) engine::DestroyImmediate(n->gameObject());
    mItemList.clear();
    mItemListNew.clear();
    Show(miniMapObject, !useFeatureNew);
    Show(miniMapNewObject, useFeatureNew);
    if (engine::RectTransform* r = rectTransform.get())
        r->set_sizeDelta(useFeatureNew ? engine::Vector2(453.f, 85.f) : engine::Vector2(383.5f, 90.8f));
    if (useFeatureNew) {
        if (MiniMapItemNew* t = PassedItemTemplateNew.get())
            for (int i = 0; i < kNodesNew; ++i) {
                engine::GameObject* copy = engine::Instantiate(t->gameObject(), miniMapNewObject.get());
                copy->name = "Node" + std::to_string(i);
                mItemListNew.emplace_back(copy->GetComponent<MiniMapItemNew>());
            }
    } else if (MiniMapItem* t = PassedItemTemplate.get()) {
        for (int i = 0; i < kNodesOld; ++i) {
            engine::GameObject* copy = engine::Instantiate(t->gameObject(), miniMapObject.get());
            mItemList.emplace_back(copy->GetComponent<MiniMapItem>());
        }
    }
    Show(mapLeftOldObject, !useFeatureNew);
    Show(mapRightOldObject, !useFeatureNew);
    Show(mapLeftNewObject, useFeatureNew);
    Show(mapRightNewObject, useFeatureNew);
    if (PassedItemTemplate) PassedItemTemplate->gameObject()->SetActive(false);
    if (PassedItemTemplateNew) PassedItemTemplateNew->gameObject()->SetActive(false);
    built = true;
}

// Rebuilds only when nothing is built yet or the config now asks for the other layout; otherwise
// the existing nodes keep their state. The avatars are refreshed for the new layout only.
void MiniMapManager::UpdateShowMiniMap() {
    const GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    const bool wanted = !rc || rc->UseFeatureNew();
    if (!built || wanted != useFeatureNew) InitMiniMap();
    if (useFeatureNew) UpdateIcon();
}

// Takes a story level counted from 1. With a step of 5, levels 5 and 10 are boss levels and 7 is
// not. A step of 0 or less means no boss levels and also keeps the modulo from dividing by zero.
bool MiniMapManager::IsBossLevel(int storyLevel) const {
    const GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    if (!rc) return false;
    if (useRemoteConfigLevelBossStep) {
        const int step = rc->LevelBossStep();
        return step > 0 && storyLevel % step == 0;
    }
    return rc->IsLevelBoss(storyLevel);
}

// Shows the page of n levels that holds the progress p. With five nodes and p = 7, the page starts
// at base 5 and node c = 2 is current, so nodes 0 and 1 are passed and 3 and 4 are next.
void MiniMapManager::UpdateUINew(int storyLevel, const ConfigEnemy* table) {
    const int n = kNodesNew;
    const int p = std::max(0, storyLevel);
    GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    const GameData* data = GameData::I();
    int c = p % n;
    std::vector<int> window;
    if (GameManager::isInsertLevelBoss && rc) {
        // With inserted boss levels, the position comes from the adjusted progress, because the
        // extra fights take up nodes of their own.
        const int r = rc->GetRealLevelProgressWhenInsertLevelBoss(p);
        c = r % n;
        // When the coming level p + 1 is a boss level and the saved inserted-boss index is still
        // below it, the marker steps back one node, for example from 3 to 2. It stops at node 0.
        if (rc->IsLevelBoss(p + 1) && data && data->IndexLevelInsertBossPre() < p + 1) c = std::max(0, c - 1);
        // Needs the final c, so it comes after the step back. An entry below zero in this window
        // marks a boss node.
        window = rc->GetListIndexLevel(p, c, n);
    }
    BattleManager* battle = BattleManager::I();
    // Both flags are cleared first because the loop sets them only at the current node; otherwise
    // the last level's value could remain.
    battle->isLevelBossOnMinimap = false;
    isLevelBoss = false;
    const int base = p - (p % n);
    for (int i = 0; i < n && i < static_cast<int>(mItemListNew.size()); ++i) {
        bool boss = false;
        if (!isMergeGameplay) {
            // A level past the end of the table is a plain node.
            const int at = base + i;
            boss = table && at >= 0 && at < static_cast<int>(table->records.size()) &&
                   table->records[static_cast<size_t>(at)].TypeLevel == EnemyLevelType::Boss;
        } else if (GameManager::isInsertLevelBoss) {
            boss = i < static_cast<int>(window.size()) && window[static_cast<size_t>(i)] < 0;
        } else {
            // Nodes count from 0 and story levels from 1: with base 5, node 4 stands for level 10.
            boss = IsBossLevel(base + i + 1);
        }
        const MiniMapType type = i < c ? MiniMapType::Passed : i == c ? MiniMapType::Current : MiniMapType::Next;
        if (MiniMapItemNew* node = mItemListNew[static_cast<size_t>(i)].get()) node->UpdateUI(type, boss, false);
        if (i == c) {
            isLevelBoss = boss;
            battle->isLevelBossOnMinimap = boss;
        }
    }
    if (engine::Animator* a = animatorMiniMap.get()) a->Play("MiniMap_Normal", true);
    Show(textBossObject, isLevelBoss);
    Show(textLevelObject, !isLevelBoss);
    // The number is needed only while the level text is visible. Without game data it falls back
    // to p + 1, as progress counts from 0.
    if (!isLevelBoss)
        if (engine::Localize* l = _paramTextLevel.get()) l->SetParameterValue("number", std::to_string(data ? data->GetStoryLevel() : p + 1));
}

// Same paging for the old row: with ten nodes and p = 13, c is 3 and the row covers table entries
// 10 to 19. In merge play the table is not consulted and the fifth node is the boss.
void MiniMapManager::UpdateUI(int storyLevel, const ConfigEnemy* table) {
    const int n = kNodesOld;
    const int p = std::max(0, storyLevel);
    const int c = p % n;
    for (int i = 0; i < n && i < static_cast<int>(mItemList.size()); ++i) {
        bool boss = false;
        if (isMergeGameplay) boss = i == 4;
        else {
            const int at = p - c + i;
            boss = table && at < static_cast<int>(table->records.size()) &&
                   table->records[static_cast<size_t>(at)].TypeLevel == EnemyLevelType::Boss;
        }
        const MiniMapType type = i < c ? MiniMapType::Passed : i == c ? MiniMapType::Current : MiniMapType::Next;
        if (MiniMapItem* node = mItemList[static_cast<size_t>(i)].get()) node->UpdateUI(type, boss, false);
    }
    // The old layout shows neither text, so both are hidden in case the new one left them on.
    Show(textLevelObject, false);
    Show(textBossObject, false);
}

// Chooses the avatars of the next and the previous boss. Up to level 10 they come from the icon
// list, after that from the big-boss sequence or from the story table. Where the needed data is
// absent, genericBoss swaps the avatar pair for one general icon.
void MiniMapManager::UpdateIcon() {
    GameData* data = GameData::I();
    if (!data) return;
    Show(IconBossObeject, false);
    Show(IconCharacterObject, true);
    auto genericBoss = [this] {
        Show(IconBossObeject, true);
        Show(IconCharacterObject, false);
    };
    const int L = data->GetStoryLevel();
    const int p = data->GetStoryModeProgress();
    // The first icon entry covering level L (the last entry when none does), and its position.
    auto iconFor = [this](int level) -> size_t {
        // The first match wins, so the list must be in ascending order of level. With entries 5
        // and 10, level 3 gives position 0, level 7 gives 1, and level 12 falls to the last, also
        // 1.
        for (size_t k = 0; k < listLevelIcon.size(); ++k)
            if (listLevelIcon[k].levelShowIcon >= level) return k;
        return listLevelIcon.empty() ? 0 : listLevelIcon.size() - 1;
    };
    if (L <= 10) {
        if (listLevelIcon.empty()) return genericBoss();
        const size_t k = iconFor(L);
        SetImage(imageIconBossNext, listLevelIcon[k].spriteIcon);
        // Before the first listed boss is passed there is no previous one, so the image is left
        // alone. At level 7 the icon for 5 becomes the previous boss.
        if (listLevelIcon.front().levelShowIcon < L && k > 0) SetImage(imageIconBossPre, listLevelIcon[k - 1].spriteIcon);
        return;
    }
    const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss;
    const GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    if (GameManager::isUseBossBig) {
        if (!bosses || bosses->sortShowBoss.empty()) {
            engine::Debug::Log("MiniMapManager: the boss sequence is empty; no boss avatar");
            return genericBoss();
        }
        const int count = static_cast<int>(bosses->sortShowBoss.size());
        // The saved index is clamped because it may lie outside the configured sequence.
        const int k = std::clamp(data->IndexLevelBoss(), 0, count - 1);
        SetImage(imageIconBossNext, GlobalInfo::GetAvatarSkin(bosses->sortShowBoss[static_cast<size_t>(k)], 0));
        if (rc && rc->IsPlayFirstBoss(L)) {
            // The sequence is treated as a ring: before its first boss comes its last.
            SetImage(imageIconBossPre, GlobalInfo::GetAvatarSkin(bosses->sortShowBoss[static_cast<size_t>(k == 0 ? count - 1 : k - 1)], 0));
        } else if (!listLevelIcon.empty()) {
            const size_t at = iconFor(L);
            if (at > 0) SetImage(imageIconBossPre, listLevelIcon[at - 1].spriteIcon);
        }
        return;
    }
    const int s = rc ? rc->LevelBossStep() : 0;
    const ConfigEnemy* story = ConfigDataManager::configEnemy;
    if (s <= 0 || !story) return genericBoss();
    // Integer division rounds the progress down to a multiple of the step. With s = 5 and p = 13,
    // a is 10, so the previous boss sits at 10 and the next at 15.
    const int a = s * (p / s);
    if (data->LevelBossPre() != a) data->SetLevelBossPre(a);
    // Set only when the next boss level moves. It makes the skin be chosen once per stretch and
    // then reused from GameData; otherwise a random skin could differ at each refresh.
    bool changed = false;
    if (data->LevelBossNext() != a + s) {
        data->SetLevelBossNext(a + s);
        changed = true;
    }
    // A key outside the table gives -1, which callers treat as no boss.
    auto bossAt = [story](int key) {
        return key >= 0 && key < static_cast<int>(story->records.size()) ? story->records[static_cast<size_t>(key)].EnemyBoss : -1;
    };
    const int next = bossAt(a + s);
    const int pre = bossAt(a);
    if (next < 0) return genericBoss();
    const ConfigFighter* fighters = ConfigDataManager::configFighter;
    const ConfigFighterRecord* nextRecord = fighters ? fighters->GetRecord(next) : nullptr;
    int skin = data->IndexSkinBossNext();
    if (changed) {
        // A merged fighter gets its last skin, or 0 if it has none; another fighter, or one
        // without a record, gets a random skin.
        skin = nextRecord && nextRecord->isCharacterMerge ? std::max(0, static_cast<int>(nextRecord->skinItems.size()) - 1)
                                                          : GlobalInfo::RandomEnemySkinMerge(next);
        // The old next skin has to move to the previous slot before the following line overwrites
        // it.
        data->SetIndexSkinBossPre(data->IndexSkinBossNext());
        data->SetIndexSkinBossNext(skin);
    }
    SetImage(imageIconBossNext, GlobalInfo::GetAvatarSkin(next, std::max(0, skin)));
    // At the border between the two sources, the previous boss is the last one from the icon list.
    // With the list from Build this holds for a = 10.
    if (!listLevelIcon.empty() && a == listLevelIcon.back().levelShowIcon) {
        SetImage(imageIconBossPre, listLevelIcon.back().spriteIcon);
    } else if (pre >= 0) {
        const ConfigFighterRecord* preRecord = fighters ? fighters->GetRecord(pre) : nullptr;
        const int skins = preRecord ? static_cast<int>(preRecord->skinItems.size()) : 1;
        // The inner max keeps the upper bound at 0 for an empty skin list, since std::clamp
        // requires that it is not below the lower one.
        SetImage(imageIconBossPre, GlobalInfo::GetAvatarSkin(pre, std::clamp(data->IndexSkinBossPre(), 0, std::max(0, skins - 1))));
    }
}

// Arms the wave again on each enable. OnDisable stops the coroutines, so a wave cut short never
// reaches the line that would set this flag.
void MiniMapManager::OnEnable() {
    hasSetAnimationWay = true;
    timeCaculateAnimationWay = 0.f;
}

void MiniMapManager::OnDisable() {
    StopAllCoroutines();
    beginSetAnimationWay = false;
}

// Counts time only while armed and while the new row is visible. When the step time is reached it
// disarms itself, and RunAnimationWay arms it again at its end, so the pause is measured from the
// end of one wave to the start of the next.
void MiniMapManager::Update() {
    if (!hasSetAnimationWay || !miniMapNewObject || !miniMapNewObject->activeInHierarchy()) return;
    timeCaculateAnimationWay += engine::Time::deltaTime();
    if (timeCaculateAnimationWay < timeStepRunAnimationWay) return;
    timeCaculateAnimationWay = 0.f;
    hasSetAnimationWay = false;
    StartCoroutine(RunAnimationWay());
}

// Starts a wave at once, without waiting for the timer in Update.
void MiniMapManager::PlayAnimationWay() { StartCoroutine(RunAnimationWay()); }

// Starts the nodes one after another with a fixed gap, then the strip's own clip. Five nodes make
// six gaps in all before the timer is armed again. An empty slot still takes its gap, which keeps
// the rhythm.
engine::Routine MiniMapManager::RunAnimationWay() {
    for (size_t i = 0; i < mItemListNew.size(); ++i) {
        if (MiniMapItemNew* node = mItemListNew[i].get()) node->PlayAnimationWay();
        co_await engine::WaitForSeconds(timeBetweenRunAnimationWay);
    }
    if (engine::Animator* a = animatorMiniMap.get()) a->Play("MiniMap_Wave", true);
    co_await engine::WaitForSeconds(timeBetweenRunAnimationWay);
    hasSetAnimationWay = true;
}

void MiniMapManager::BackDefaultScale() {
    if (engine::RectTransform* r = _rectTranformMapRight.get()) r->localScale = scaleDefaultMapRight;
    for (auto& n : mItemListNew)
        if (MiniMapItemNew* node = n.get()) node->BackScaleDefault();
}

// Builds the whole strip on the holder, with both layouts and their templates side by side;
// InitMiniMap later decides which one is visible.
MiniMapManager* MiniMapManager::Build(engine::GameObject* holder) {
    using engine::ui::CreateObject;
    auto* m = holder->AddComponent<MiniMapManager>();
    m->rectTransform = engine::RectTransform::Of(holder);
    m->animatorMiniMap = holder->AddComponent<engine::Animator>();
    m->animatorMiniMap->controller = engine::Resources::Load<engine::AnimatorController>("UIAnimations/MiniMap");
    engine::GameObject* oldParent = CreateObject("miniMapObject", holder);
    m->miniMapObject = oldParent;
    m->PassedItemTemplate = MiniMapItem::Create(oldParent);
    engine::GameObject* newParent = CreateObject("miniMapNewObject", holder);
    m->miniMapNewObject = newParent;
    m->H_Group = newParent;
    newParent->AddComponent<engine::HorizontalLayoutGroup>();
    m->PassedItemTemplateNew = MiniMapItemNew::Create(newParent);
    engine::GameObject* level = CreateObject("textLevelObject", holder);
    level->AddComponent<engine::Text>()->raycastTarget = false;
    m->textLevelObject = level;
    m->_paramTextLevel = level->AddComponent<engine::Localize>();
    engine::GameObject* bossText = CreateObject("textBossObject", holder);
    bossText->AddComponent<engine::Text>()->raycastTarget = false;
    m->textBossObject = bossText;
    m->IconBossObeject = CreateObject("IconBossObeject", holder);
    engine::GameObject* pair = CreateObject("IconCharacterObject", holder);
    m->IconCharacterObject = pair;
    auto icon = [pair](const char* name) {
        auto* i = CreateObject(name, pair)->AddComponent<engine::Image>();
        i->raycastTarget = false;
        return i;
    };
    m->imageIconBossNext = icon("imageIconBossNext");
    m->imageIconBossPre = icon("imageIconBossPre");
    m->_rectTranformMapRight = engine::RectTransform::Of(CreateObject("mapRight", holder));
    m->mapLeftOldObject = CreateObject("mapLeftOldObject", holder);
    m->mapLeftNewObject = CreateObject("mapLeftNewObject", holder);
    m->mapRightOldObject = CreateObject("mapRightOldObject", holder);
    m->mapRightNewObject = CreateObject("mapRightNewObject", holder);
    // Kept in ascending order, as UpdateIcon's search needs: the first icon serves levels up to 5,
    // the second levels 6 to 10.
    m->listLevelIcon = {{5, SpriteHandle("MiniMap/IconBoss_5")}, {10, SpriteHandle("MiniMap/IconBoss_10")}};
    return m;
}
