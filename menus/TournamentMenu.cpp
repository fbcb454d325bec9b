/*
 * Runs an eight-slot knockout bracket in which slot 0 is the player and the other seven are drawn
 * at random. Init either starts a fresh bracket or, after a battle, settles the player's pair,
 * draws the other results at once and lets Update reveal them as their timers run out. Finish
 * callbacks on the line animations carry the flow on, to the VS intro and the next opponent, or to
 * the next stage when the player is out. The bracket lives in members that must outlast each
 * battle, as the return path reads them without rebuilding them.
 */
#include "menus/TournamentMenu.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "data/TableRandom.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "menus/LineTournamentItem.h"
#include "menus/MenuUi.h"
#include "menus/ResultTournamentPopup.h"
#include "menus/TournamentCharacterItem.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <string>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::GetParam;
using KivFramework::UI::InitParams;

using menu_ui::PlayMenuSound;
using menu_ui::SetShown;

namespace {

// Gives null for an index below zero or past the end, so callers can pass computed positions and
// test the pointer alone.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

// All in seconds. Reveal delays are compared with timeRun, and the short range applies when the
// return from battle passed true as its first parameter; arrival delays go to the cards during the
// opening search.
constexpr float kShortRevealMin = 5.f, kShortRevealMax = 10.f;
constexpr float kRevealMin = 15.f, kRevealMax = 20.f;
constexpr float kEarlyArrivalMin = 2.f, kEarlyArrivalMax = 5.f;
constexpr float kLateArrivalMin = 10.f, kLateArrivalMax = 15.f;

}  // namespace

// ---- Creation ----

void TournamentMenu::Awake() {
    // The handlers go through a Ref and test it on each call instead of keeping a bare pointer to
    // the screen.
    engine::Ref<TournamentMenu> self(this);
    if (engine::Button* close = buttonClose.get())
        close->onClick.AddListener(this, [self] {
            if (TournamentMenu* menu = self.get()) menu->BackToMainMenu();
        });
    // Bound to this screen: the subscription goes with it.
    GlobalInfo::actionUpdateOpponentTournament.Add(this, [self] {
        if (TournamentMenu* menu = self.get()) menu->UpdateUIOpponent();
    });
}

LineTournamentItem* TournamentMenu::LineOf(int slot, int stage) const {
    if (slot < 0 || stage < 0 || stage >= kStages) return nullptr;
    const auto& list = stage == 0 ? listLineTournamentStep1 : stage == 1 ? listLineTournamentStep2 : listLineTournamentStep3;
    return At(list, slot >> stage);
}

TournamentCharacterItem* TournamentMenu::CardOf(int slot) const { return At(listCharacterItem, slot); }

std::vector<LineTournamentItem*> TournamentMenu::AllLines() const {
    std::vector<LineTournamentItem*> out;
    for (const auto* list : {&listLineTournamentStep1, &listLineTournamentStep2, &listLineTournamentStep3})
        for (const auto& line : *list)
            if (line) out.push_back(line.get());
    return out;
}

engine::Color TournamentMenu::PlayerColor() const {
    GlobalInfo* info = GlobalInfo::I();
    return info ? info->colorLinePlayer : engine::Color::white();
}

engine::Color TournamentMenu::OpponentColor() const {
    GlobalInfo* info = GlobalInfo::I();
    return info ? info->colorLineOpponent : engine::Color::white();
}

// Built anew on each call and passed to the result popup as its first parameter; nothing is
// granted here.
std::vector<RewardDataSkin> TournamentMenu::ChampionRewards() {
    std::vector<RewardDataSkin> list;
    for (auto [type, amount] : {std::pair{RewardType::ZENIE, 200}, std::pair{RewardType::HPBOOST, 1},
                                std::pair{RewardType::DMGBOOST, 1}, std::pair{RewardType::CASHBOOST, 1}})
        list.emplace_back(type, amount, std::string());
    return list;
}

// ---- Opening ----

void TournamentMenu::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Cleared before either branch, so timers left from the previous stage cannot fire while
    // CRApplyResult is still waiting. timeRun restarts at zero because the reveal delays are
    // measured from it.
    startRunLine = false;
    timeRun = 0.f;
    if (engine::Transform* vs = transformVSObject.get()) vs->gameObject()->SetActive(false);
    SetShown(waitingResultEnemyObject, false);
    // The waiting text loops without end, so a stage that left it running needs it stopped here.
    StopCoroutine(taskRunTextWaitingOpponent);
    taskRunTextWaitingOpponent = 0;
    SetShown(rewardObject, true);
    if (GameData* data = GameData::I()) data->ResetCurrentBooster();
    // This flag separates a new tournament from a return after a battle. The parameters differ
    // too: position 0 holds the fighter id as an int in the first case and a bool in the second.
    if (!GameManager::isInitTournament) {
        if (!FreshStart(initParams)) return;
    } else {
        ReturnFromBattle(initParams);
    }
    // Copied after the branch because FreshStart sets the step to 0 and ReturnFromBattle raises
    // it. A refused start returns before this line.
    if (GameManager* gm = GameManager::Live()) gm->numberStepTournament = numberStep;
}

bool TournamentMenu::FreshStart(const InitParams& params) {
    const int fighterId = GetParam<int>(params, 0) ? *GetParam<int>(params, 0) : 0;
    const int skinIndex = GetParam<int>(params, 1) ? *GetParam<int>(params, 1) : 0;
    const ConfigFighter* table = ConfigDataManager::configFighter;
    // One outer line per slot, less the player's: 8 lines ask for 7 entrants.
    const int entrantsWanted = static_cast<int>(listLineTournamentStep1.size()) - 1;
    std::vector<int> entrants;
    if (table) entrants = table->GetRandomFighterList(entrantsWanted);
    // Passing this check also proves that table is not null, since without it entrants stays
    // empty; the loop over the entrants relies on that. The card count is checked because the
    // set-up below uses CardOf for each of the slots without testing the result.
    if (entrantsWanted != kSlots - 1 || static_cast<int>(listCharacterItem.size()) != kSlots ||
        static_cast<int>(entrants.size()) < entrantsWanted) {
        // A bracket with empty slots cannot be played: nothing is started and the hub comes back.
        engine::Debug::LogError("TournamentMenu: " + std::to_string(entrants.size()) +
                                " selectable entrants, 7 are needed; the tournament is not started");
        GameManager::isPlayTournament = false;
        GameManager::isInitTournament = false;
        Pop();
        GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
        return false;
    }

    isPlayerLose = false;
    showResultWhenBackTournamentMenu = false;
    hasShowResultTournamentPopup = false;
    listIndexUserLose.clear();
    listTimeFinishMatch.clear();
    GameManager::isInitTournament = true;
    numberStep = 0;
    if (GameManager* gm = GameManager::Live()) gm->numberStepPlayerLoseInTournament = -1;

    // The position in these two lists is the slot number, with the player at 0 and the entrants at
    // 1 to 7. They keep that order for the whole tournament; eliminations are recorded in
    // listIndexUserRemain and listIndexUserLose instead.
    listIndexCharacter = {fighterId};
    listIndexSkinCharacter = {skinIndex};
    for (int id : entrants) {
        listIndexCharacter.push_back(id);
        const ConfigFighterRecord* record = table->GetRecord(id);
        listIndexSkinCharacter.push_back(record ? record->GetRandomIndexSkinNotNoel() : 0);
    }

    listIndexUserRemain.clear();
    for (int s = 0; s < kSlots; ++s) listIndexUserRemain.push_back(s);
    // Picks how many opponents arrive quickly; they are the first ones in the shuffled order. If
    // early is 2 and the order starts 6, 3, those two slots get a delay of 2 to 5 seconds and the
    // other five get 10 to 15.
    const int early = engine::Random::Range(1, 3);
    std::vector<int> order;
    for (int s = 1; s < kSlots; ++s) order.push_back(s);
    TableRandom::Shuffle(order);
    for (int s = 0; s < kSlots; ++s) {
        TournamentCharacterItem* card = CardOf(s);
        card->SetData(listIndexCharacter[static_cast<size_t>(s)], listIndexSkinCharacter[static_cast<size_t>(s)]);
        if (s == 0) {
            card->InitItem(GlobalInfo::GetCountryFlag(), GlobalInfo::NamePlayerTournament, true);
            continue;
        }
        std::string name;
        SpriteHandle flag;
        if (const ConfigFlagCountry* countries = ConfigDataManager::configFlagCountry)
            flag = countries->GetRandomFlagName(name);
        card->InitItem(flag, name, false);
        card->RunAniamtionSearch();
        const bool isEarly = std::find(order.begin(), order.begin() + early, s) != order.begin() + early;
        card->SetTimeShow(isEarly ? engine::Random::Range(kEarlyArrivalMin, kEarlyArrivalMax)
                                  : engine::Random::Range(kLateArrivalMin, kLateArrivalMax));
    }
    int sibling = 0;
    // AllLines lists stage 0, then 1, then 2, so this restores the sibling order that HideLines
    // disturbs when it moves lines to the front.
    for (LineTournamentItem* line : AllLines()) {
        line->InitLine();
        line->transform()->SetSiblingIndex(sibling++);
    }
    // Must be zero before the call below, which counts the player and shows 1/8. Seven more calls
    // through actionUpdateOpponentTournament complete the field.
    numberUser = 0;
    UpdateUIOpponent();  // the player has arrived
    SetShown(searchOpponentObject, true);
    if (GameData* data = GameData::I()) data->SetNumberPlayTournament(data->NumberPlayTournament() + 1);
    StartCoroutine(CRStartArrivalClocks());
    return true;
}

// Runs a frame after FreshStart, by which time the cards have their data and the opponents their
// delays.
engine::Routine TournamentMenu::CRStartArrivalClocks() {
    co_await engine::NextFrame();
    for (const auto& card : listCharacterItem)
        if (card) card->StartFindOpponent();
}

void TournamentMenu::UpdateUIOpponent() {
    ++numberUser;
    if (engine::Text* counter = numberOpponent.get()) counter->text = std::to_string(numberUser) + "/8";
    // Tested for equality, so the first match is set off once, by the eighth arrival.
    if (numberUser == kSlots) StartCoroutine(CRAllArrived());
}

engine::Routine TournamentMenu::CRAllArrived() {
    co_await engine::WaitForSeconds(0.3f);
    SetShown(searchOpponentObject, false);
    co_await engine::WaitForSeconds(0.3f);
    engine::Ref<TournamentMenu> self(this);
    if (LineTournamentItem* mine = LineOf(0, 0)) {
        // The action is set before the line runs and on the player's line only, so the pair's two
        // lines start a single intro. Both use the player's colour because they belong to the
        // player's match.
        mine->SetActionWhenFinishRunLine([self] {
            if (TournamentMenu* menu = self.get()) menu->RunShowVsObject();
        });
        mine->RunLine(PlayerColor());
    }
    if (LineTournamentItem* theirs = LineOf(1, 0)) theirs->RunLine(PlayerColor());
}

void TournamentMenu::ReturnFromBattle(const InitParams& params) {
    if (const bool* longBattle = GetParam<bool>(params, 0)) showResultWhenBackTournamentMenu = *longBattle;
    // From here on numberStep is the stage about to be played, and the battle just fought belongs
    // to numberStep - 1. The settling code below counts on this: a value equal to kStages means
    // the final is over.
    ++numberStep;
    StartCoroutine(CRApplyResult());
}

engine::Routine TournamentMenu::CRApplyResult() {
    co_await engine::WaitForSeconds(0.3f);
    const GameManager* gm = GameManager::Live();
    // FreshStart stores -1 for no loss yet, so a negative value takes the winner's path.
    if (!gm || gm->numberStepPlayerLoseInTournament < 0) {
        UpdateUI();
    } else {
        isPlayerLose = true;
        UpdateUIWhenPlayerLose();
    }
}

engine::Routine TournamentMenu::CRDelay(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

// The wait is one of this menu's coroutines, so StopAllCoroutines in BackToMainMenu also cancels
// an action that is still pending.
uint64_t TournamentMenu::After(float seconds, std::function<void()> action) {
    return StartCoroutine(CRDelay(seconds, std::move(action)));
}

// ---- Settling a stage ----

void TournamentMenu::HideAllOutlines() {
    for (const auto& card : listCharacterItem)
        if (card) card->HideOutLine();
}

void TournamentMenu::PlayIdleLoseOfLosers() {
    for (int slot : listIndexUserLose)
        if (TournamentCharacterItem* card = CardOf(slot)) card->RunAniamtionIdleLose();
}

// Decides the undisputed pairs in advance; the timers only choose when each result is shown. Pair
// p holds positions 2p and 2p + 1, so pair 2 draws its loser from positions 4 and 5, which relies
// on Range(0, 2) giving 0 or 1. Callers pass 1 while pair 0 was settled by a battle, and 0 once
// the player is out.
void TournamentMenu::DrawLosers(size_t firstPair) {
    for (size_t p = firstPair; 2 * p + 1 < listIndexUserRemain.size(); ++p) {
        const size_t loser = 2 * p + static_cast<size_t>(engine::Random::Range(0, 2));
        int& entry = listIndexUserRemain[loser];
        listIndexUserLose.push_back(SlotOf(entry));
        // A negative entry marks a loser and still holds its slot. Slot 0 has no negative form, so
        // it needs the separate kPlayerLoseEntry.
        entry = entry == 0 ? kPlayerLoseEntry : -entry;
    }
}

// Gives each pair in listIndexUserRemain one delay at the same index, with -1 for a pair that has
// nothing left to reveal. It has to run after numberStep and the remaining list are up to date.
void TournamentMenu::SetListTimeFinishMatch() {
    listTimeFinishMatch.clear();
    const GameManager* gm = GameManager::Live();
    const int lostAt = gm ? gm->numberStepPlayerLoseInTournament : -1;
    for (size_t p = 0; 2 * p + 1 < listIndexUserRemain.size(); ++p) {
        // Pair 0 needs no timer if the player has just fought in it. With a loss recorded at 0,
        // numberStep 1 gives 0 >= 0 and no timer; one stage later 0 >= 1 fails, so pair 0 is
        // revealed by time like the others.
        const bool fought = p == 0 && (!isPlayerLose || lostAt >= numberStep - 1);
        if (fought) {
            listTimeFinishMatch.push_back(-1.f);
            continue;
        }
        listTimeFinishMatch.push_back(showResultWhenBackTournamentMenu
                                          ? engine::Random::Range(kShortRevealMin, kShortRevealMax)
                                          : engine::Random::Range(kRevealMin, kRevealMax));
    }
}

void TournamentMenu::UpdateUI() {
    const int n = numberStep;
    if (listIndexUserRemain.size() < 2) return;
    if (n < kStages) {
        HideAllOutlines();
        // Comes before this stage's losers are added, so only earlier losers take the idle pose.
        // The beaten opponent gets its full losing animation below, and the drawn losers give
        // nothing away before their reveal.
        PlayIdleLoseOfLosers();
        const int beaten = listIndexUserRemain[1];
        listIndexUserLose.push_back(beaten);
        listIndexUserRemain[1] = -beaten;
        if (TournamentCharacterItem* card = CardOf(beaten)) card->RunAnimatorLose();
        DrawLosers(1);
        SetListTimeFinishMatch();
        ShowLines(0, n - 1, n, PlayerColor(), false);
        HideLines(beaten, 0, n);
        // In this mode the player's line moves on at once and the waiting text appears when it
        // arrives. Otherwise the player's next line stays still until the whole stage has been
        // revealed and StartRunLineEveryStep runs.
        if (!hasWaitFullResultOfeveryStep) {
            engine::Ref<TournamentMenu> self(this);
            RunLines(0, n, n + 1, 0.3f, PlayerColor(), [self] {
                TournamentMenu* menu = self.get();
                if (!menu) return;
                SetShown(menu->waitingResultEnemyObject, true);
                // The Ref is passed as an argument because a coroutine keeps its parameters in its
                // own frame, while captures would die with this temporary lambda at the first
                // suspension. The text cycles through 0 to 3 dots, one step every half second.
                menu->taskRunTextWaitingOpponent = menu->StartCoroutine([](engine::Ref<TournamentMenu> m) -> engine::Routine {
                    for (int dots = 0;; dots = (dots + 1) % 4) {
                        if (TournamentMenu* menu = m.get())
                            if (engine::Text* text = menu->textWaitingResultEnemy.get())
                                text->text = "Waiting your opponent" + std::string(static_cast<size_t>(dots), '.');
                        co_await engine::WaitForSeconds(0.5f);
                    }
                }(self));
            });
            // Positions 2 and 3 are the other semi-final. Both fighters' paths through stages 0
            // and 1 are drawn; SlotOf is needed because DrawLosers has already made one of the two
            // entries negative.
            if (n == 2 && listIndexUserRemain.size() >= 4)
                for (size_t pos : {size_t{2}, size_t{3}}) ShowLines(SlotOf(listIndexUserRemain[pos]), 0, 2, OpponentColor(), false);
        }
        startRunLine = true;
        return;
    }
    // The final is won.
    const int finalist = SlotOf(listIndexUserRemain[1]);
    listIndexUserLose.push_back(finalist);
    // Here the finalist is added first, so it goes straight to the idle losing pose: no later
    // reveal will animate it.
    PlayIdleLoseOfLosers();
    if (TournamentCharacterItem* card = CardOf(0)) card->RunAnimatorWin();
    HideLines(finalist, 0, kStages);
    taskShowResultTournamentPopup = After(1.f, [self = engine::Ref<TournamentMenu>(this)] {
        if (TournamentMenu* menu = self.get()) menu->ShowResultTournamentPopup();
    });
}

void TournamentMenu::UpdateUIWhenPlayerLose() {
    const int n = numberStep;
    if (listIndexUserRemain.size() < 2) return;
    if (n < kStages) {
        HideAllOutlines();
        PlayIdleLoseOfLosers();
        if (TournamentCharacterItem* card = CardOf(0)) card->RunAnimatorLose();
        listIndexUserLose.push_back(0);
        // Position 0 keeps its place until ActionAfterAutoRunLine compacts the list; removing it
        // now would shift every later pair away from its timer.
        listIndexUserRemain[0] = kPlayerLoseEntry;
        DrawLosers(1);
        SetListTimeFinishMatch();
        const int winner = SlotOf(listIndexUserRemain[1]);
        // The victor's earlier line was drawn in the player's colour as the player's opponent. At
        // n = 2 the last argument therefore recolours its stage 0 line along with showing the
        // stage 1 line.
        ShowLines(winner, n - 1, n, OpponentColor(), n == 2);
        HideLines(0, 0, n);
        startRunLine = true;
        return;
    }
    // The final is lost.
    listIndexUserLose.push_back(0);
    PlayIdleLoseOfLosers();
    if (TournamentCharacterItem* card = CardOf(SlotOf(listIndexUserRemain[1]))) card->RunAnimatorWin();
    HideLines(0, 0, kStages);
    taskShowResultTournamentPopup = After(1.f, [self = engine::Ref<TournamentMenu>(this)] {
        if (TournamentMenu* menu = self.get()) menu->ShowResultTournamentPopup();
    });
}

void TournamentMenu::Update() {
    if (!startRunLine) return;
    timeRun += engine::Time::deltaTime();
    RevealDuePairs();
}

// Shows the pairs whose delay has passed, in pair order. The loop tests startRunLine again on each
// turn because a reveal can clear it, as the final does.
void TournamentMenu::RevealDuePairs() {
    for (size_t p = 0; p < listTimeFinishMatch.size() && startRunLine; ++p) {
        const float t = listTimeFinishMatch[p];
        if (t < 0.f || t > timeRun) continue;
        // Marked as done before isLast is worked out, so the pair does not count itself as
        // pending. If two pairs fall due in the same frame, only the later one is the last.
        listTimeFinishMatch[p] = -1.f;
        const bool isLast =
            std::none_of(listTimeFinishMatch.begin(), listTimeFinishMatch.end(), [](float v) { return v >= 0.f; });
        if (isPlayerLose)
            UpdateUIMatchAuTo(static_cast<int>(p), p == 1, isLast);
        else
            UpdateUIMatch(static_cast<int>(p), p == 1, isLast);
    }
}

// Reveals one pair while the player is still in. Pair 1 is special because its winner meets the
// player next, which is why it gets the player's colour and can start the intro.
void TournamentMenu::UpdateUIMatch(int pair, bool isNeighbour, bool isLast) {
    const int n = numberStep;
    const engine::Color color = isNeighbour ? PlayerColor() : OpponentColor();
    engine::Ref<TournamentMenu> self(this);
    auto nextStage = [self] {
        if (TournamentMenu* menu = self.get()) menu->StartRunLineEveryStep();
    };
    auto intro = [self] {
        if (TournamentMenu* menu = self.get()) menu->RunShowVsObject();
    };
    for (size_t pos : {static_cast<size_t>(2 * pair), static_cast<size_t>(2 * pair + 1)}) {
        if (pos >= listIndexUserRemain.size()) continue;
        const int entry = listIndexUserRemain[pos];
        const int slot = SlotOf(entry);
        if (IsLoserEntry(entry)) {
            if (TournamentCharacterItem* card = CardOf(slot)) card->RunAnimatorLose();
            if (hasRunLineEnemyWhenWinMatch) continue;
            // Lines of the beaten slots go to the front of the sibling order at this stage without
            // being hidden; at n = 2 HideLines does both.
            if (n == 1) {
                for (int lost : listIndexUserLose)
                    if (LineTournamentItem* line = LineOf(lost, 0)) line->transform()->SetAsFirstSibling();
            } else if (n == 2) {
                HideLines(slot, 0, 2);
            }
            continue;
        }
        if (!hasWaitFullResultOfeveryStep) {
            // The next opponent is known once pair 1 is revealed, so the intro starts when its
            // line arrives, without waiting for other pairs. Their results are already drawn, and
            // RunShowVsObject stops their timers.
            if (n == 1) {
                if (isNeighbour) SetShown(waitingResultEnemyObject, false);
                RunLines(slot, 0, 2, 0.5f, color, isNeighbour ? std::function<void()>(intro) : nullptr);
            } else if (n == 2) {
                SetShown(waitingResultEnemyObject, false);
                // Only pair 1 can get here, since four fighters remain and pair 0 was a battle.
                // Its path through stages 0 and 1 was drawn in UpdateUI, which leaves the stage 2
                // line to run.
                RunLines(slot, 2, 3, 0.f, OpponentColor(), intro);
            }
            continue;
        }
        if (n == 1) {
            // Winners advance one line as they are revealed, and only the last reveal carries the
            // follow-up, so the next stage's lines start together and once.
            RunLines(slot, 0, 1, 0.5f, color, isLast ? std::function<void()>(nextStage) : nullptr);
        } else if (n == 2) {
            if (hasRunLineEnemyWhenWinMatch) {
                RunLines(slot, 1, 2, 0.5f, color, isLast ? std::function<void()>(nextStage) : nullptr);
            } else {
                RecolourLines(slot, 0, 2, PlayerColor());
                After(0.8f, nextStage);
            }
        }
    }
}

void TournamentMenu::StartRunLineEveryStep() {
    const int n = numberStep;
    engine::Ref<TournamentMenu> self(this);
    auto intro = [self] {
        if (TournamentMenu* menu = self.get()) menu->RunShowVsObject();
    };
    if (n == 1) {
        if (LineTournamentItem* line = At(listLineTournamentStep2, 1)) line->SetActionWhenFinishRunLine(intro);
        for (int i = 0; i < 4; ++i) {
            if (hasRunLineEnemyWhenWinMatch && i >= 2) break;
            if (LineTournamentItem* line = At(listLineTournamentStep2, i)) line->RunLine(i < 2 ? PlayerColor() : OpponentColor());
        }
    } else if (n == 2) {
        if (LineTournamentItem* line = At(listLineTournamentStep3, 1)) line->SetActionWhenFinishRunLine(intro);
        for (int i = 0; i < 2; ++i)
            if (LineTournamentItem* line = At(listLineTournamentStep3, i)) line->RunLine(PlayerColor());
    }
}

// The reveal once the player is out: no pair is special, all lines use the opponent colour and the
// last reveal leads to the next drawn stage instead of an intro. With hasWaitFullResultOfeveryStep
// the winners stop one line short and StartRunLineEveryStepInAuto finishes the advance; without it
// they run straight to the next stage.
void TournamentMenu::UpdateUIMatchAuTo(int pair, bool /*isNeighbour*/, bool isLast) {
    const int n = numberStep;
    const engine::Color color = OpponentColor();
    engine::Ref<TournamentMenu> self(this);
    auto nextLines = [self] {
        if (TournamentMenu* menu = self.get()) menu->StartRunLineEveryStepInAuto();
    };
    auto nextStage = [self] {
        if (TournamentMenu* menu = self.get()) menu->ActionAfterAutoRunLine();
    };
    const size_t a = static_cast<size_t>(2 * pair), b = a + 1;
    if (b >= listIndexUserRemain.size()) return;
    if (n >= kStages) {
        // The final: settled at once.
        for (size_t pos : {a, b}) {
            const int entry = listIndexUserRemain[pos];
            TournamentCharacterItem* card = CardOf(SlotOf(entry));
            if (IsLoserEntry(entry)) {
                if (card) card->RunAnimatorLose();
                HideLines(SlotOf(entry), 0, kStages);
            } else if (card) {
                card->RunAnimatorWin();
            }
        }
        // Nothing is left to reveal, so Update goes idle and the popup follows half a second
        // later.
        startRunLine = false;
        taskShowResultTournamentPopup = After(0.5f, [self] {
            if (TournamentMenu* menu = self.get()) menu->ShowResultTournamentPopup();
        });
        return;
    }
    for (size_t pos : {a, b}) {
        const int entry = listIndexUserRemain[pos];
        const int slot = SlotOf(entry);
        if (IsLoserEntry(entry)) {
            if (TournamentCharacterItem* card = CardOf(slot)) card->RunAnimatorLose();
            if (hasRunLineEnemyWhenWinMatch) continue;
            if (n == 1) {
                for (int lost : listIndexUserLose)
                    if (LineTournamentItem* line = LineOf(lost, 0)) line->transform()->SetAsFirstSibling();
            } else {
                HideLines(slot, 0, 2);
            }
            continue;
        }
        const std::function<void()> none;
        if (n == 1) {
            if (hasWaitFullResultOfeveryStep)
                RunLines(slot, 0, 1, 0.5f, color, isLast ? std::function<void()>(nextLines) : none);
            else
                RunLines(slot, 0, 2, 0.5f, color, isLast ? std::function<void()>(nextStage) : none);
        } else {
            if (!hasWaitFullResultOfeveryStep) {
                RunLines(slot, 2, 3, 0.5f, color, isLast ? std::function<void()>(nextStage) : none);
            } else if (hasRunLineEnemyWhenWinMatch) {
                RunLines(slot, 1, 2, 0.5f, color, isLast ? std::function<void()>(nextLines) : none);
            } else {
                // These paths are already on the board, so they only change colour, and a fixed
                // wait replaces the finish callback that a running line would give.
                RecolourLines(slot, 0, 2, color);
                if (isLast) After(0.8f, nextLines);
            }
        }
    }
}

void TournamentMenu::StartRunLineEveryStepInAuto() {
    const int n = numberStep;
    engine::Ref<TournamentMenu> self(this);
    auto nextStage = [self] {
        if (TournamentMenu* menu = self.get()) menu->ActionAfterAutoRunLine();
    };
    // The step 3 list is only a fallback choice here; the check below returns before it is used
    // for a step other than 1 or 2.
    const auto& list = n == 1 ? listLineTournamentStep2 : listLineTournamentStep3;
    if (n != 1 && n != 2) return;
    // One line carries the continuation, so the stage advances once however many lines run beside
    // it.
    if (LineTournamentItem* line = At(list, 1)) line->SetActionWhenFinishRunLine(nextStage);
    const int count = n == 1 ? (hasRunLineEnemyWhenWinMatch ? 2 : 4) : 2;
    for (int i = 0; i < count; ++i)
        if (LineTournamentItem* line = At(list, i)) line->RunLine(OpponentColor());
}

// Moves the bracket on without the player. The order matters: the step is raised before the timers
// are set, because they compare it with the stage of the loss, and losers are removed before the
// draw, so that winners form new pairs. Pair 0 is drawn as well, hence DrawLosers(0).
void TournamentMenu::ActionAfterAutoRunLine() {
    timeRun = 0.f;
    ++numberStep;
    RemoveLoserEntries();
    if (numberStep > kStages) return;
    DrawLosers(0);
    SetListTimeFinishMatch();
    startRunLine = true;
}

// Closing the gaps makes the next stage's pairs: 0, -1, 2, -3, -4, 5, 6, -7 becomes 0, 2, 5, 6, so
// slot 0 meets slot 2 and slot 5 meets slot 6. Going from the back keeps the indices still to be
// visited valid after an erase.
void TournamentMenu::RemoveLoserEntries() {
    for (size_t i = listIndexUserRemain.size(); i-- > 0;)
        if (IsLoserEntry(listIndexUserRemain[i])) listIndexUserRemain.erase(listIndexUserRemain.begin() + static_cast<long>(i));
}

// ---- Stage intro and hand-over ----

void TournamentMenu::RunShowVsObject() {
    // Positions 0 and 1 must be the two fighters of the next battle, which holds only after the
    // losers are gone. Clearing startRunLine then keeps the old timers, indexed by the former
    // pairs, from acting on the shortened list.
    RemoveLoserEntries();
    startRunLine = false;
    engine::Transform* vs = transformVSObject.get();
    engine::Transform* anchor = At(listTransformPositionVS, numberStep);
    if (!vs || !anchor || listIndexUserRemain.size() < 2) return;
    if (engine::CanvasGroup* group = canvasgroupVsObject.get()) {
        group->set_alpha(0.f);
        engine::DOFade(group, 1.f, 0.3f);
    }
    vs->gameObject()->SetActive(true);
    vs->localScale = engine::Vector3(1.f);
    PlayMenuSound(MenuSoundIndex::SHOW_VS_TOURNAMENT);
    vs->set_position(anchor->position());
    for (size_t pos : {size_t{0}, size_t{1}})
        if (TournamentCharacterItem* card = CardOf(listIndexUserRemain[pos])) card->ShowOutline();
    engine::Ref<TournamentMenu> self(this);
    // The anchor supplies both the place and the final size, so its scale is part of the layout.
    // When the tween ends, both fighters' cards and lines blink for a second before HandOver.
    engine::DOScale(vs, anchor->localScale, 0.3f).OnComplete([self] {
        TournamentMenu* menu = self.get();
        if (!menu || menu->listIndexUserRemain.size() < 2) return;
        for (size_t pos : {size_t{0}, size_t{1}}) {
            const int slot = menu->listIndexUserRemain[pos];
            if (TournamentCharacterItem* card = menu->CardOf(slot)) card->BlinkingOutLine();
            // The range includes the line leading into the coming match: at step 1 stages 0 and 1
            // blink.
            menu->BlinkLines(slot, 0, std::min(menu->numberStep + 1, kStages));
        }
        menu->After(1.f, [self] {
            if (TournamentMenu* m = self.get()) m->HandOver();
        });
    });
}

// Passes the opponent on in two ways: fighter and skin through GameManager, flag and name as
// parameters of the next screen. Position 1 is the opponent because RunShowVsObject has just
// compacted the list.
void TournamentMenu::HandOver() {
    if (listIndexUserRemain.size() < 2) return;
    const int opponent = listIndexUserRemain[1];
    GameManager::P2FighterID = {listIndexCharacter[static_cast<size_t>(opponent)]};
    GameManager::IndexSkinP2 = listIndexSkinCharacter[static_cast<size_t>(opponent)];
    SpriteHandle flag;
    std::string name;
    // The flag and name are copied out of the card before Pop closes this screen.
    if (TournamentCharacterItem* card = CardOf(opponent)) {
        flag = card->GetSpriteFlag();
        name = card->GetNameCharacter();
    }
    Pop();
    if (GlobalInfo* info = GlobalInfo::I()) info->ShowFighterAnimationMergeController(true);
    CanvasManager::Push(GlobalInfo::UIFindingMenu, {flag, name});
}

// ---- The end ----

void TournamentMenu::ShowResultTournamentPopup() {
    // Guards against a second popup, since both the delayed task and BackToMainMenu can ask for
    // it.
    if (hasShowResultTournamentPopup) return;
    hasShowResultTournamentPopup = true;
    if (isPlayerLose) {
        CanvasManager::Push(GlobalInfo::UIResultTournamentPopup);
        return;
    }
    SpriteHandle avatar;
    if (TournamentCharacterItem* card = CardOf(0)) avatar = card->GetIconCharacter();
    auto* popup = dynamic_cast<ResultTournamentPopup*>(
        CanvasManager::Push(GlobalInfo::UIResultTournamentPopup, {ChampionRewards(), avatar}));
    // The cast gives null if Push returned nothing or another type, and the hook is then skipped.
    // The hook lets the popup switch off this menu's own reward display.
    if (popup) {
        engine::Ref<TournamentMenu> self(this);
        popup->SetActionHideRewardObject([self] {
            if (TournamentMenu* menu = self.get()) SetShown(menu->rewardObject, false);
        });
    }
}

void TournamentMenu::BackToMainMenu() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    // With both flags down, the next Init starts a new bracket instead of treating the visit as a
    // return from battle.
    GameManager::isPlayTournament = false;
    GameManager::isInitTournament = false;
    // The board moves on through line callbacks, the reveal clock and delayed coroutines, so each
    // of them is dealt with before leaving.
    for (LineTournamentItem* line : AllLines()) line->RemovemySquence();
    startRunLine = false;
    StopAllCoroutines();
    taskShowResultTournamentPopup = 0;
    taskRunTextWaitingOpponent = 0;
    // Once the result popup has opened, leaving goes through it: it alone grants and returns.
    if (hasShowResultTournamentPopup) return;
    // StopAllCoroutines may have cancelled the delayed popup, so a beaten player gets it directly,
    // even if the remaining stages were still being revealed.
    if (isPlayerLose) {
        ShowResultTournamentPopup();
        return;
    }
    auto leave = [] {
        GameAds::ShowAdsInterNotFollowRule([] { GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu); },
                                           std::string(kIdentifier));
    };
    GlobalInfo* info = GlobalInfo::I();
    // Without GlobalInfo or its popup animation setting there is no fade to wait for, so the exit
    // runs at once; otherwise it is handed to the fade.
    if (!info || !info->valueAnimPopup) {
        leave();
        return;
    }
    info->AnimFadePopup(holder.get(), false, leave);
}

// ---- Line operations ----

void TournamentMenu::RunLines(int slot, int a, int b, float delay, engine::Color color, std::function<void()> action) {
    if (a >= b) {
        if (action) action();
        return;
    }
    // Reaching stage 1 also recolours the stage 0 line, so the path has one colour even if that
    // line was drawn earlier in another.
    if (a == 1)
        if (LineTournamentItem* first = LineOf(slot, 0)) first->ChangeColorLine(color);
    LineTournamentItem* line = LineOf(slot, a);
    if (!line) return;
    // The action travels down the chain and is attached to the last line only; later lines start
    // with no delay.
    if (a + 1 >= b) {
        line->SetActionWhenFinishRunLine(std::move(action));
    } else {
        engine::Ref<TournamentMenu> self(this);
        line->SetActionWhenFinishRunLine([self, slot, a, b, color, action] {
            if (TournamentMenu* menu = self.get()) menu->RunLines(slot, a + 1, b, 0.f, color, action);
        });
    }
    if (delay > 0.f)
        line->RunLineDelay(delay, color);
    else
        line->RunLine(color);
}

// Draws the stages from a up to but not including b. A negative start is raised to 0. The recolour
// applies only when the range starts at stage 1, because then the stage 0 line lies outside it.
void TournamentMenu::ShowLines(int slot, int a, int b, engine::Color color, bool recolourStage0) {
    for (int r = std::max(a, 0); r < b; ++r)
        if (LineTournamentItem* line = LineOf(slot, r)) line->ShowLine(color);
    if (recolourStage0 && a == 1)
        if (LineTournamentItem* first = LineOf(slot, 0)) first->ChangeColorLine(color);
}

void TournamentMenu::HideLines(int slot, int a, int b) {
    for (int r = std::max(a, 0); r < b; ++r)
        if (LineTournamentItem* line = LineOf(slot, r)) {
            line->HideLine();
            // Moved to the front of the sibling order so that the lines still in play come after
            // it.
            line->transform()->SetAsFirstSibling();
        }
}

void TournamentMenu::RecolourLines(int slot, int a, int b, engine::Color color) {
    for (int r = std::max(a, 0); r < b; ++r)
        if (LineTournamentItem* line = LineOf(slot, r)) line->ChangeColorLine(color);
}

void TournamentMenu::BlinkLines(int slot, int a, int b) {
    for (int r = std::max(a, 0); r < b; ++r)
        if (LineTournamentItem* line = LineOf(slot, r)) line->BlinkingLine();
}

// ---- Template ----

void TournamentMenu::OnCloned(const engine::CloneMap& map) {
    holder.Remap(map);
    buttonClose.Remap(map);
    numberOpponent.Remap(map);
    searchOpponentObject.Remap(map);
    waitingResultEnemyObject.Remap(map);
    textWaitingResultEnemy.Remap(map);
    rewardObject.Remap(map);
    for (auto* list : {&listLineTournamentStep1, &listLineTournamentStep2, &listLineTournamentStep3})
        for (auto& line : *list) line.Remap(map);
    for (auto& card : listCharacterItem) card.Remap(map);
    transformVSObject.Remap(map);
    canvasgroupVsObject.Remap(map);
    for (auto& anchor : listTransformPositionVS) anchor.Remap(map);
}

// Builds the screen detached from any parent and fills the references as it goes. The list orders
// are part of the contract: LineOf, CardOf and the VS intro find lines, cards and anchors by
// index.
std::unique_ptr<engine::GameObject> TournamentMenu::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("TournamentMenu");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* menu = root->AddComponent<TournamentMenu>();
    menu->_UILayer = eUILayer::Menu;

    engine::GameObject* holderObject = engine::ui::CreateObject("Holder", root.get());
    engine::RectTransform::Of(holderObject)->StretchToParent();
    menu->holder = holderObject->AddComponent<engine::CanvasGroup>();
    holderObject->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.05f, 0.15f, 1.f);

    auto text = [](const char* name, engine::GameObject* parent) {
        engine::GameObject* go = engine::ui::CreateObject(name, parent);
        auto* t = go->AddComponent<engine::Text>();
        t->raycastTarget = false;
        return t;
    };
    engine::GameObject* close = engine::ui::CreateObject("ButtonClose", holderObject);
    engine::RectTransform::Of(close)->set_anchoredPosition(engine::Vector2(-900.f, 480.f));
    close->AddComponent<engine::Image>();
    menu->buttonClose = close->AddComponent<engine::Button>();

    engine::GameObject* search = engine::ui::CreateObject("SearchOpponent", holderObject);
    menu->searchOpponentObject = search;
    menu->numberOpponent = text("NumberOpponent", search);
    engine::GameObject* waiting = engine::ui::CreateObject("WaitingResultEnemy", holderObject);
    menu->waitingResultEnemyObject = waiting;
    menu->textWaitingResultEnemy = text("Text", waiting);
    waiting->SetActive(false);
    menu->rewardObject = engine::ui::CreateObject("Reward", holderObject);

    // Lines: stage 0 at the cards, stage 1 and 2 nearer the middle; straight then horizontal parts.
    engine::GameObject* lines = engine::ui::CreateObject("Lines", holderObject);
    // FreshStart derives the number of entrants from this list and refuses to start unless it
    // comes to kSlots - 1, so the counts of lines and cards must change together. Each later stage
    // has half as many lines, matching the shift in LineOf.
    for (int i = 0; i < 8; ++i)
        menu->listLineTournamentStep1.emplace_back(LineTournamentItem::Create(lines, "Line1_" + std::to_string(i), 60.f, 80.f));
    for (int i = 0; i < 4; ++i)
        menu->listLineTournamentStep2.emplace_back(LineTournamentItem::Create(lines, "Line2_" + std::to_string(i), 120.f, 80.f));
    for (int i = 0; i < 2; ++i)
        menu->listLineTournamentStep3.emplace_back(LineTournamentItem::Create(lines, "Line3_" + std::to_string(i), 240.f, 80.f));

    engine::GameObject* cards = engine::ui::CreateObject("Cards", holderObject);
    for (int i = 0; i < kSlots; ++i) {
        TournamentCharacterItem* card = TournamentCharacterItem::Create(cards, "Card" + std::to_string(i));
        // Slots 0 to 3 fill the left column and 4 to 7 the right, from the top down. Slot 5 lands
        // at x 760 and y 330 - 220 = 110.
        const float x = i < 4 ? -760.f : 760.f;
        engine::RectTransform::Of(card)->set_anchoredPosition(engine::Vector2(x, 330.f - 220.f * static_cast<float>(i % 4)));
        menu->listCharacterItem.emplace_back(card);
    }

    engine::GameObject* vs = engine::ui::CreateObject("VS", holderObject);
    menu->transformVSObject = vs->transform();
    menu->canvasgroupVsObject = vs->AddComponent<engine::CanvasGroup>();
    vs->AddComponent<engine::Image>()->raycastTarget = false;
    vs->SetActive(false);
    // One anchor per stage, at x -500, -250 and 0, with a larger VS mark at each later stage.
    // RunShowVsObject picks the anchor by numberStep.
    const float anchorScales[kStages] = {1.f, 1.2f, 1.5f};
    for (int s = 0; s < kStages; ++s) {
        engine::GameObject* anchor = engine::ui::CreateObject("VSPosition" + std::to_string(s), holderObject);
        engine::RectTransform::Of(anchor)->set_anchoredPosition(engine::Vector2(-500.f + 250.f * static_cast<float>(s), 0.f));
        anchor->transform()->localScale = engine::Vector3(anchorScales[s]);
        menu->listTransformPositionVS.emplace_back(anchor->transform());
    }
    return root;
}

// Passes the builder function itself, not a finished object.
void TournamentMenu::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &TournamentMenu::CreatePrefab); }
