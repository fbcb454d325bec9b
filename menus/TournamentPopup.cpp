/*
 * Runs the saved tournament bracket screen: eight fighters in the first stage, four in the second,
 * two in the third. The bracket itself lives in GameData. Opening the popup applies a pending
 * advance, draws the slots, lines and box progress from that data, fades in, and pays the champion
 * prize if the final has just been won. The fight button copies the first pair of the current
 * stage into GameManager's battle fields and hands over to the battle manager, while reset rolls a
 * new first stage. Callbacks that can outlive the popup hold a Ref to it and do nothing once it is
 * gone.
 */
#include "menus/TournamentPopup.h"

#include "combat/BattleManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigTournament.h"
#include "data/ConfigUpgradeLevel.h"
#include "data/RewardDataSkin.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "menus/MenuUi.h"
#include "menus/TournamentItem.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"
#include "state/MyProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

using menu_ui::PlayMenuSound;
using menu_ui::SetShown;

namespace {

// Switches the button's whole object on or off, so its image goes with it. An unset reference is
// ignored.
void SetButtonShown(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(show);
}

// The player's HP and damage bonuses from the upgrade table at the fighter's levels.
engine::Vector2 PlayerBonuses(int fighterId) {
    // A missing manager, table or fighter record yields zero bonuses rather than an error, so the
    // player then enters the bracket unboosted.
    GameData* data = GameData::I();
    const ConfigUpgradeLevel* table = ConfigDataManager::configUpgradeLevel;
    if (!data || !table) return {0.f, 0.f};
    const ConfigUpgradeLevelRecord* record = table->GetRecord(fighterId);
    if (!record) return {0.f, 0.f};
    // Upgrade index 0 feeds the HP percentage and index 1 the damage percentage. BuildStage stores
    // them in that order as x and y.
    return {record->GetPercentHP(data->GetLevelFighter(fighterId, 0)),
            record->GetPercentDMG(data->GetLevelFighter(fighterId, 1))};
}

// These tags accompany the two reward pushes, one for the champion's cash and one for the box
// cash.
constexpr const char* kReasonCash = "tournament_cash";
constexpr const char* kReasonBox = "tournament_box";

}  // namespace

// Wires the three buttons through one helper. Each listener goes through a Ref, so a click
// delivered after the popup is destroyed finds null and does nothing.
void TournamentPopup::Awake() {
    engine::Ref<TournamentPopup> self(this);
    auto bind = [this, self](const engine::Ref<engine::Button>& button, void (TournamentPopup::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener(this, [self, action] {
                if (TournamentPopup* p = self.get()) (p->*action)();
            });
    };
    bind(ButtonBack, &TournamentPopup::OnClickBack);
    bind(ButtonFight, &TournamentPopup::OnClickFight);
    bind(ButtonReset, &TournamentPopup::OnClickReset);
}

// ---- The saved bracket ----

bool TournamentPopup::HasPlayerLost(GameData& data) {
    // All stages are scanned because a beaten player is not carried into later lists: the LOSE
    // mark stays in the stage where they fell. A player beaten in the second stage has WIN in list
    // 0 and LOSE in list 1.
    for (int s = 0; s < GlobalInfo::MaxTournamentStage; ++s)
        if (const auto* list = data.GetTournamentCharList(s))
            for (const TournamentCharInfo& slot : *list)
                if (slot.IsPlayer && slot.Status == TournamentCharStatus::LOSE) return true;
    return false;
}

// Picks a record with probability proportional to its RateStage1. With rates 50, 0, 30 and 20 the
// total is 100; r01 = 0.6 gives r = 60, the running sum goes 50, then 80, and the third record is
// returned. Returns -1 when no record has a positive rate.
int TournamentPopup::DrawFirstOpponent(const ConfigTournament& table, float r01) {
    float total = 0.f;
    // Negative rates count as zero here and are skipped in the loop below, so the total and the
    // running sum cover the same records.
    for (const auto& record : table.records) total += std::max(record.RateStage1, 0.f);
    if (total <= 0.f) return -1;
    // r in [0, total): the running sum always reaches it.
    const float r = std::min(std::max(r01, 0.f), 1.f) * total;
    float sum = 0.f;
    const ConfigTournamentRecord* last = nullptr;
    for (const auto& record : table.records) {
        if (record.RateStage1 <= 0.f) continue;
        last = &record;
        sum += record.RateStage1;
        if (r < sum) return record.Id;
    }
    // Reached when r equals the total, as with r01 = 1, or when rounding leaves r at the final
    // sum. The last record with a positive rate is then the answer.
    return last ? last->Id : -1;
}

// Stage 0 is drawn afresh; stages 1 and 2 are made from the winners of the stage before, so those
// statuses must be settled first. Any other stage number changes nothing.
void TournamentPopup::BuildStage(int stage) {
    GameData* data = GameData::I();
    if (!data) return;
    if (stage == 0) {
        const int player = GameManager::P1FighterID.empty() ? 0 : GameManager::P1FighterID[0];
        const engine::Vector2 bonus = PlayerBonuses(player);
        std::vector<TournamentCharInfo> slots;
        // The player takes index 0. Winners are gathered pair by pair, so a player who keeps
        // winning stays at index 0 in every stage, which OnClickFight depends on.
        slots.emplace_back(true, player, data->GetCharacterSkin(player), bonus.x, bonus.y);
        // Opponents in the first stage get the player's own bonuses, so neither side has a
        // percentage advantage there. Tier increments come in from stage 1.
        auto opponent = [&](int id) {
            slots.emplace_back(false, id, GlobalInfo::RandomEnemySkin(id), bonus.x, bonus.y);
        };
        const int first =
            ConfigDataManager::configTournament ? DrawFirstOpponent(*ConfigDataManager::configTournament, engine::Random::value()) : -1;
        // The player's first opponent must sit at index 1. If the draw fails, a default slot is
        // inserted to hold that place, so the random fighters that follow keep their pairs.
        if (first >= 0) opponent(first);
        else slots.emplace_back(false);
        // Two places are already filled by the player and the first opponent, hence the minus 2.
        if (const ConfigFighter* fighters = ConfigDataManager::configFighter)
            for (int id : fighters->GetRandomFighterList(GlobalInfo::MaxCharTournamentStage1 - 2)) opponent(id);
        data->SetTournamentCharList(0, slots);
        // The later lists are emptied so that an earlier bracket's fighters are not drawn and an
        // old LOSE mark is not found by HasPlayerLost.
        data->SetTournamentCharList(1, {});
        data->SetTournamentCharList(2, {});
        return;
    }
    if (stage != 1 && stage != 2) return;
    const std::vector<TournamentCharInfo>* before = data->GetTournamentCharList(stage - 1);
    const std::vector<TournamentCharInfo>* first = data->GetTournamentCharList(0);
    if (!before || !first) return;
    // Slot 0 of the first stage holds the player's bonuses from when the bracket was rolled.
    // Opponents are scaled from this base at every stage, so increments do not pile up on values
    // already raised.
    const float baseHp = !first->empty() ? (*first)[0].PercentHp : 0.f;
    const float baseDmg = !first->empty() ? (*first)[0].PercentDmg : 0.f;
    std::vector<TournamentCharInfo> winners;
    // Each adjacent pair yields one entry, so 8 slots give 4 and 4 give 2. An unpaired last slot
    // is dropped.
    for (size_t i = 0; i + 1 < before->size(); i += 2) {
        // The second of the pair goes through whenever the first is not marked WIN, including when
        // neither side has been decided.
        TournamentCharInfo w = (*before)[i].Status == TournamentCharStatus::WIN ? (*before)[i] : (*before)[i + 1];
        // The copy still carries its WIN from the previous stage. Without this reset the new stage
        // would be drawn as already decided.
        w.Status = TournamentCharStatus::UNKNOWN;
        // The player keeps the bonuses stored at the start; only opponents are rescaled for the
        // stage.
        if (!w.IsPlayer) {
            const ConfigTournamentRecord* tier =
                ConfigDataManager::configTournament ? ConfigDataManager::configTournament->GetRecord(w.Id) : nullptr;
            // A fighter without a tier record gets no increments.
            w.PercentHp = tier ? tier->GetPercentHP(stage, baseHp) : baseHp;
            w.PercentDmg = tier ? tier->GetPercentDMG(stage, baseDmg) : baseDmg;
        }
        winners.push_back(w);
    }
    data->SetTournamentCharList(stage, winners);
}

// ---- Opening ----

void TournamentPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // The hub menu is looked up once and kept, because its alpha is changed when the popup has
    // opened and again when it closes.
    if (!parentMenu) parentMenu = CanvasManager::GetMenu(GlobalInfo::UIChooseFighterMenu, false);
    SetShown(ObjBlockRaycast, false);
    GameData* data = GameData::I();
    if (!data) return;
    curStage = data->GetTournamentStage();
    hasJustAdvanced = false;
    // Read before the stage moves on, and used below both to choose how to advance and to rule out
    // the prize.
    const bool lost = HasPlayerLost(*data);
    if (data->IsUpdateNextStage()) {
        if (lost) {
            // With the player out there is nothing left to fight, so the remaining stages are
            // played through at once. Each new list starts as UNKNOWN and the next pass picks
            // winners by Status, so statuses must be set between builds. The loop ends only when
            // SetTournamentStage returns more than 2; BuildStage then leaves the lists alone.
            while (curStage <= 2) {
                curStage = data->SetTournamentStage();
                BuildStage(curStage);
                data->SetTournamentCharStatus(false);
            }
        } else {
            curStage = data->SetTournamentStage();
            BuildStage(curStage);
        }
        // Marks an advance made during this opening. Together with clearing the saved flag, it
        // keeps a later opening of a finished bracket from advancing or paying out again.
        hasJustAdvanced = true;
        data->SetUpdateNextStage(false);
    }
    DrawBracket();
    DrawBoxProgress();
    DrawContent(lost);
    // The prize needs a fresh advance past the last stage and no loss. A beaten player also ends
    // with curStage above 2, so the stage alone would not tell them apart.
    const bool grantPrize = hasJustAdvanced && curStage > 2 && !lost;
    if (GlobalInfo* info = GlobalInfo::I(); info && info->valueAnimPopup) {
        engine::Ref<TournamentPopup> self(this);
        info->AnimFadePopup(Holder.get(), false, [self, grantPrize] {
            if (TournamentPopup* p = self.get()) p->StartCoroutine(p->CRAfterFadeIn(grantPrize));
        });
    } else {
        StartCoroutine(CRAfterFadeIn(grantPrize));
    }
}

engine::Routine TournamentPopup::CRAfterFadeIn(bool grantPrize) {
    // The hub is hidden only once the popup has faded in, so it stays visible behind the popup
    // during the fade. Every way of closing has to restore its alpha.
    SetHubAlpha(0.f);
    if (grantPrize) GrantChampionPrize();
    co_return;
}

void TournamentPopup::SetHubAlpha(float alpha) {
    // Changes only the hub's transparency, not its active state. Without a parent menu or a
    // CanvasGroup on it, nothing happens.
    if (BaseUIMenu* hub = parentMenu.get())
        if (auto* group = hub->GetComponent<engine::CanvasGroup>()) group->set_alpha(alpha);
}

void TournamentPopup::DrawBracket() {
    GameData* data = GameData::I();
    if (!data) return;
    const GlobalInfo* info = GlobalInfo::I();
    // Both arrays hold three entries and are indexed by stage, so MaxTournamentStage must not
    // exceed 3 unless they grow with it.
    const std::vector<engine::Ref<TournamentItem>>* items[] = {&ItemStage1List, &ItemStage2List, &ItemStage3List};
    const std::vector<TournamentLines>* lines[] = {&LineStage1List, &LineStage2List, &LineStage3List};
    for (int s = 0; s < GlobalInfo::MaxTournamentStage; ++s) {
        const std::vector<TournamentCharInfo>* slots = data->GetTournamentCharList(s);
        for (size_t i = 0; i < items[s]->size(); ++i) {
            // Stages not reached yet have empty lists, so their widgets receive a default slot,
            // which also wipes what an earlier bracket left on them.
            const TournamentCharInfo slot = slots && i < slots->size() ? (*slots)[i] : TournamentCharInfo();
            if (TournamentItem* item = (*items[s])[i].get()) item->UpdateUI(slot);
            if (i >= lines[s]->size()) continue;
            // Winning slots use colour 1 and an enlarged line; all others use colour 0 at normal
            // scale. White stands in when the palette is too short. Scale is written in both
            // cases, so a redraw after a reset undoes the enlargement.
            const bool won = slot.Status == TournamentCharStatus::WIN;
            const engine::Color color =
                info && info->Color_Line_Tournament.size() > (won ? 1u : 0u) ? info->Color_Line_Tournament[won ? 1 : 0] : engine::Color::white();
            for (const auto& image : {(*lines[s])[i].LineParent, (*lines[s])[i].LineChild})
                if (engine::Image* img = image.get()) {
                    img->color = color;
                    img->transform()->localScale = won ? GlobalInfo::ScaleLineTournament : engine::Vector3(1.f);
                }
        }
    }
}

void TournamentPopup::DrawBoxProgress() {
    const ConfigTournament* table = ConfigDataManager::configTournament;
    GameData* data = GameData::I();
    if (!table || !data) return;
    // x is the progress and y the amount required: 3 of 5 fills the bar to 0.6 and prints "3/5".
    // The bar is clamped but the text is not, and a requirement of zero leaves the bar empty.
    const engine::Vector2 p = table->GetTournamentBoxProgress(data->GetTournamentTrophyNum(), data->GetTournamentBoxNum());
    if (MyProgress* bar = Progress.get()) bar->set_fillAmount(p.y > 0.f ? std::clamp(p.x / p.y, 0.f, 1.f) : 0.f);
    if (engine::Text* text = TextProgress.get())
        text->text = std::to_string(static_cast<int>(p.x)) + "/" + std::to_string(static_cast<int>(p.y));
}

void TournamentPopup::DrawContent(bool playerLost) {
    // A final won during this opening still counts as the fight view, so the cash display stays up
    // while the prize is being handed out. A bracket finished earlier, or lost, shows the champion
    // instead.
    const bool fight = curStage < GlobalInfo::MaxTournamentStage || (hasJustAdvanced && !playerLost);
    SetShown(RewardCash, fight);
    if (engine::Text* text = TextRewardCash.get()) text->text = std::to_string(GlobalInfo::RewardCashTournament);
    SetButtonShown(ButtonFight, fight);
    TournamentItem* champion = ItemVictory.get();
    if (!champion) return;
    champion->gameObject()->SetActive(!fight);
    victoryCharInfo.reset();
    if (fight) return;
    if (GameData* data = GameData::I()) {
        bool isLeft = false;
        if (const TournamentCharInfo* winner = data->GetTournamentCharVictory(isLeft)) {
            // Stored as a copy, since the pointer leads into GameData's bracket, which a reset
            // rewrites.
            victoryCharInfo = *winner;
            champion->UpdateChampion(*winner, isLeft);
        }
    }
}

// ---- Prizes ----

void TournamentPopup::GrantChampionPrize() {
    // The trophy is counted before the reward popup opens. Init has already drawn the box progress
    // without it, which leaves the bar at its old value for OnChampionPrizeClosed to animate from.
    if (GameData* data = GameData::I()) data->SetTournamentTrophyNum();
    engine::Ref<TournamentPopup> self(this);
    std::vector<RewardDataSkin> prize{RewardDataSkin(RewardType::ZENIE, GlobalInfo::RewardCashTournament, "")};
    CanvasManager::Push(GlobalInfo::UIRewardPopup, {prize, std::string(kReasonCash), std::string(kIdentifier),
                                                    std::function<void()>([self] {
                                                        if (TournamentPopup* p = self.get()) p->OnChampionPrizeClosed();
                                                    }),
                                                    true});
}

void TournamentPopup::OnChampionPrizeClosed() {
    SetShown(RewardCash, false);
    SetButtonShown(ButtonFight, false);
    DrawContent(false);
    if (TournamentItem* champion = ItemVictory.get()) champion->gameObject()->SetActive(true);
    PlayMenuSound(MenuSoundIndex::UPGRADE);
    const ConfigTournament* table = ConfigDataManager::configTournament;
    GameData* data = GameData::I();
    MyProgress* bar = Progress.get();
    if (!table || !data || !bar) return;
    const engine::Vector2 p = table->GetTournamentBoxProgress(data->GetTournamentTrophyNum(), data->GetTournamentBoxNum());
    const float fill = p.y > 0.f ? std::clamp(p.x / p.y, 0.f, 1.f) : 0.f;
    // Input is blocked while the bar fills for one second, so the player cannot leave or start
    // something else before the box outcome is settled.
    SetShown(ObjBlockRaycast, true);
    engine::Ref<TournamentPopup> self(this);
    bar->DOFillAmount(fill, 1.f).OnComplete([self, fill] {
        TournamentPopup* popup = self.get();
        if (!popup) return;
        SetShown(popup->ObjBlockRaycast, false);
        // The tween moves only the bar, so the text is brought up to date here. A full bar
        // continues to the box reward instead.
        if (fill < 1.f) {
            popup->DrawBoxProgress();
            return;
        }
        const int cash = engine::Random::Range(static_cast<int>(GlobalInfo::RewardCashTournamentBox.x),
                                               static_cast<int>(GlobalInfo::RewardCashTournamentBox.y));
        // The box is counted before its reward is shown, so the redraw on closing reads the
        // progress towards the next box.
        if (GameData* d = GameData::I()) d->SetTournamentBoxNum();
        std::vector<RewardDataSkin> box{RewardDataSkin(RewardType::ZENIE, cash, "")};
        CanvasManager::Push(GlobalInfo::UIRewardPopup, {box, std::string(kReasonBox), std::string(kIdentifier),
                                                        std::function<void()>([self] {
                                                            if (TournamentPopup* p = self.get()) p->DrawBoxProgress();
                                                        }),
                                                        true});
    });
}

// ---- Buttons ----

void TournamentPopup::OnClickBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    // Undoes the hiding done in CRAfterFadeIn; without it the player would return to an invisible
    // hub.
    SetHubAlpha(1.f);
    Pop();
}

void TournamentPopup::OnClickFight() {
    // After a final won during this opening the button can be visible with curStage at 3, where
    // there is no pair to fight, so such a click ends here.
    if (curStage < 0 || curStage > 2) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameData* data = GameData::I();
    const std::vector<TournamentCharInfo>* slots = data ? data->GetTournamentCharList(curStage) : nullptr;
    if (!slots || slots->size() < 2) return;
    SetShown(ObjBlockRaycast, true);
    // The player's match is always the first pair, because BuildStage places the player at index 0
    // and winners keep their pair order.
    const TournamentCharInfo& me = (*slots)[0];
    const TournamentCharInfo& them = (*slots)[1];
    GameManager::P1FighterID = {me.Id};
    GameManager::P2FighterID = {them.Id};
    // The skin saved in the bracket is made the player's current one, so the battle shows the
    // fighter as entered even if another skin was chosen since.
    data->SetCharacterSkin(me.Id, me.SkinId);
    GameManager::IndexSkinP2 = them.SkinId;
    GameManager::PercentValue_P1 = {me.PercentHp, me.PercentDmg};
    GameManager::PercentValue_P2 = {them.PercentHp, them.PercentDmg};
    BattleManager* battle = BattleManager::I();
    engine::Ref<TournamentPopup> self(this);
    // Runs when the battle has loaded, or at once if there is no battle manager. The hub's alpha
    // is restored first, and the input blocker stays up until the fade ends and the popup is
    // popped.
    auto done = [self] {
        TournamentPopup* popup = self.get();
        if (!popup) return;
        popup->SetHubAlpha(1.f);
        auto close = [self] {
            if (TournamentPopup* p = self.get()) {
                SetShown(p->ObjBlockRaycast, false);
                p->Pop();
            }
        };
        GlobalInfo* info = GlobalInfo::I();
        if (info && info->valueAnimPopup)
            info->AnimFadePopup(popup->Holder.get(), true, close);
        else
            close();
    };
    if (!battle) {
        engine::Debug::LogError("TournamentPopup: no battle manager to load the fight");
        done();
        return;
    }
    // The coroutine runs on the battle manager rather than on this popup, because its callback
    // pops the popup.
    battle->StartCoroutine(battle->CRLoadBattleTournament(done));
}

void TournamentPopup::OnClickReset() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    engine::Ref<TournamentPopup> self(this);
    // Order matters: the saved advance flag is cleared so the next opening does not move the new
    // bracket on, and hasJustAdvanced is cleared before DrawContent, which reads it. Trophy and
    // box counts are not touched here.
    auto reset = [self] {
        TournamentPopup* popup = self.get();
        GameData* data = GameData::I();
        if (!popup || !data) return;
        popup->curStage = data->ResetTournamentStage();
        data->SetUpdateNextStage(false);
        BuildStage(0);
        popup->hasJustAdvanced = false;
        popup->DrawBracket();
        popup->DrawContent(false);
        popup->victoryCharInfo.reset();
    };
    // A finished bracket has no progress to lose, so it resets at once. One still running asks for
    // confirmation first and passes the same reset as the callback.
    if (curStage > 2) {
        reset();
        return;
    }
    CanvasManager::Push(GlobalInfo::UITournamentConfirmPopup, {true, std::function<void()>(reset)});
}

// ---- Template ----

void TournamentPopup::OnCloned(const engine::CloneMap& map) {
    // Each reference still points at the template's objects after cloning and is redirected to the
    // clone's own. A new widget field must be added here too, or the clone would keep driving the
    // template.
    Holder.Remap(map);
    TopBar.Remap(map);
    ButtonBack.Remap(map);
    ObjBlockRaycast.Remap(map);
    for (auto* list : {&ItemStage1List, &ItemStage2List, &ItemStage3List})
        for (auto& item : *list) item.Remap(map);
    for (auto* list : {&LineStage1List, &LineStage2List, &LineStage3List})
        for (auto& line : *list) {
            line.LineParent.Remap(map);
            line.LineChild.Remap(map);
        }
    Progress.Remap(map);
    TextProgress.Remap(map);
    RewardCash.Remap(map);
    TextRewardCash.Remap(map);
    ItemVictory.Remap(map);
    ButtonFight.Remap(map);
    ButtonReset.Remap(map);
    iconCup.Remap(map);
    iconBox.Remap(map);
    background.Remap(map);
}

std::unique_ptr<engine::GameObject> TournamentPopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("TournamentPopup");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<TournamentPopup>();
    popup->_UILayer = eUILayer::Popup;
    engine::GameObject* holder = engine::ui::CreateObject("Holder", root.get());
    engine::RectTransform::Of(holder)->StretchToParent();
    popup->Holder = holder->AddComponent<engine::CanvasGroup>();
    popup->background = holder->AddComponent<engine::Image>();
    popup->TopBar = engine::ui::CreateObject("TopBar", holder);
    auto button = [](const char* name, engine::GameObject* parent, engine::Vector2 at) {
        engine::GameObject* go = engine::ui::CreateObject(name, parent);
        engine::RectTransform::Of(go)->set_sizeDelta(engine::Vector2(260.f, 110.f));
        engine::RectTransform::Of(go)->set_anchoredPosition(at);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    };
    popup->ButtonBack = button("ButtonBack", popup->TopBar.get(), engine::Vector2(-880.f, 480.f));
    engine::GameObject* bracket = engine::ui::CreateObject("Bracket", holder);
    // Slots per stage, each half of the one before, matching the list sizes BuildStage produces.
    const int counts[] = {8, 4, 2};
    std::vector<engine::Ref<TournamentItem>>* items[] = {&popup->ItemStage1List, &popup->ItemStage2List,
                                                         &popup->ItemStage3List};
    std::vector<TournamentLines>* lines[] = {&popup->LineStage1List, &popup->LineStage2List, &popup->LineStage3List};
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < counts[s]; ++i) {
            // Names count stages from 1 and slots from 0: the fourth slot of the second stage is
            // "Item2_3".
            const std::string suffix = std::to_string(s + 1) + "_" + std::to_string(i);
            items[s]->emplace_back(TournamentItem::Create(bracket, "Item" + suffix));
            TournamentLines line;
            line.LineParent = engine::ui::CreateObject("Line" + suffix, bracket)->AddComponent<engine::Image>();
            line.LineParent->raycastTarget = false;
            // Lines of the last stage get no child image. LineChild stays null there, and
            // DrawBracket skips it.
            if (s < 2) {
                line.LineChild = engine::ui::CreateObject("LineChild", line.LineParent->gameObject())->AddComponent<engine::Image>();
                line.LineChild->raycastTarget = false;
            }
            lines[s]->push_back(line);
        }
    engine::GameObject* box = engine::ui::CreateObject("Box", holder);
    popup->iconBox = engine::ui::CreateObject("IconBox", box);
    engine::GameObject* track = engine::ui::CreateObject("ProgressTrack", box);
    engine::RectTransform::Of(track)->set_sizeDelta(engine::Vector2(400.f, 30.f));
    engine::GameObject* fill = engine::ui::CreateObject("Progress", track);
    engine::RectTransform::Of(fill)->StretchToParent();
    popup->Progress = fill->AddComponent<MyProgress>();
    popup->TextProgress = engine::ui::CreateObject("TextProgress", box)->AddComponent<engine::Text>();
    engine::GameObject* prize = engine::ui::CreateObject("RewardCash", holder);
    popup->RewardCash = prize;
    popup->TextRewardCash = engine::ui::CreateObject("TextRewardCash", prize)->AddComponent<engine::Text>();
    popup->iconCup = engine::ui::CreateObject("IconCup", holder);
    popup->ItemVictory = TournamentItem::Create(holder, "ItemVictory");
    popup->ItemVictory->gameObject()->SetActive(false);
    popup->ButtonFight = button("ButtonFight", holder, engine::Vector2(0.f, -420.f));
    popup->ButtonReset = button("ButtonReset", holder, engine::Vector2(500.f, -420.f));
    // Created last and directly under the root, so it lies over everything in Holder and is not
    // affected by Holder's fade. Its image is fully transparent and serves only to catch input
    // while active.
    popup->ObjBlockRaycast = engine::ui::CreateObject("BlockRaycast", root.get());
    engine::RectTransform::Of(popup->ObjBlockRaycast.get())->StretchToParent();
    popup->ObjBlockRaycast->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.f);
    popup->ObjBlockRaycast->SetActive(false);
    return root;
}

// Hands over the builder function rather than a finished object.
void TournamentPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &TournamentPopup::CreatePrefab); }
