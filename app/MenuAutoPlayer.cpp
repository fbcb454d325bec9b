/*
 * Plays one match through the menus by pressing buttons: it clears popups until the hub is on top,
 * picks two hero cards that can be fused, presses merge, and then hands the fight to a BattleRun.
 * If the merge screen opens, the real route through boosters and opponent search is followed;
 * otherwise the values that screen would hand over are set directly. The chosen pair stays in
 * heroA_ and heroB_ between these steps, so cards must be chosen before the merge is handled. A
 * failed step leaves its reason in `why`, and its outcome separates a failure from a screen that
 * has no template.
 */
#include "app/MenuAutoPlayer.h"

#include "app/BattleRun.h"
#include "app/Host.h"
#include "combat/BattleMenu.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigMergeHeroes.h"
#include "engine/core/Json.h"
#include "engine/ui/Button.h"
#include "foundation/CanvasManager.h"
#include "foundation/UiDriver.h"
#include "menus/ChooseFighterMenu_Merge.h"
#include "menus/ChooseHeroItem.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::UiDriver;

namespace {

// A person looks at a popup for a while before giving up on finding its close button.
constexpr float kPopupPatience = 30.f;
// Added to kPopupPatience for one shared limit: 20 + 30 = 50 seconds for the whole chain of
// popups, not for each popup.
constexpr float kHubPatience = 20.f;
constexpr float kCardPatience = 10.f;

// Position 3 gives "listFighterChoose[3].buttonItem". Callers pass a card's indexItem, so that
// value has to match the card's place in the list.
std::string CardPath(int position) { return "listFighterChoose[" + std::to_string(position) + "].buttonItem"; }

// Null when the hub is not open. Code that runs across frames asks again each time instead of
// keeping the pointer, because the hub can close in between.
ChooseFighterMenu_Merge* OpenHub() {
    return dynamic_cast<ChooseFighterMenu_Merge*>(UiDriver::OpenScreen(GlobalInfo::UIChooseFighterMenu));
}

}  // namespace

// An unset winner or end screen is written as null, so the keys are present for an undecided match
// too.
engine::Json MenuAutoPlayer::Match::ToJson() const {
    return {{"p1", p1},
            {"p2", p2},
            {"fused_from", fused_from},
            {"mode", mode},
            {"level", level},
            {"winner", winner ? engine::Json(*winner) : engine::Json(nullptr)},
            {"ko", ko},
            {"match_time", match_time},
            {"end_screen", end_screen ? engine::Json(*end_screen) : engine::Json(nullptr)}};
}

// Buttons are tried in the order given, and the first one that accepts a press ends the frame's
// work. Identifiers and button names are compared as exact text, which is why both "ButtonClose"
// and "buttonClose" are listed.
const std::vector<MenuAutoPlayer::ChainPolicy>& MenuAutoPlayer::Policy() {
    static const std::vector<ChainPolicy> policy = {
        {"Popup/RatePopup", {"ButtonClose"}},
        {"Popup/DailyRewardPopup", {"ButtonClaim", "ButtonClose", "buttonClose"}},
        {"Popup/DailyRewardPopupNew", {"ButtonClaim", "ButtonClose", "buttonClose"}},
        {"Popup/EventSeasonPopup_New", {"buttonBack"}},
        {"Popup/TutorialBattlePassPopup", {"buttonPopup"}},
        {"Popup/BossEventPopup", {"ButtonSkip"}},
        {"Popup/UltimateFusionPackPopup", {"buttonClose"}},
        {"Popup/TryNewHeroPopup", {"buttonNoThank"}},
        {"Popup/WorldTournamentPopup", {"buttonNoThanks"}},
        {"Popup/RankingPopup", {"buttonOK"}},
    };
    return policy;
}

// A text is said once per player object, however many matches run into it. Texts that differ in a
// screen name count as separate notices.
void MenuAutoPlayer::Notice(const std::string& text) {
    if (std::find(notices_.begin(), notices_.end(), text) != notices_.end()) return;
    notices_.push_back(text);
    Say("notice: " + text);
}

bool MenuAutoPlayer::ReachHub(std::string& why) {
    const bool reached = UiDriver::RunUntil(
        [this] {
            ChooseFighterMenu_Merge* hub = OpenHub();
            BaseUIMenu* top = UiDriver::TopScreen();
            // Being on top is not enough: while the hub's chain still runs, another popup may
            // follow, so the wait goes on.
            if (hub && top == hub && !hub->isChainRunning) return true;
            if (!top || top == hub) return false;
            // The live popups are claimed, joined or dismissed by their own policy.
            if (live_.Step(top)) return false;
            // A popup of the entry chain: its close button once a person could press it.
            for (const ChainPolicy& p : Policy()) {
                if (p.identifier != top->UIIdentifier) continue;
                for (const std::string& b : p.buttons)
                    if (UiDriver::CanPress(top, b) && UiDriver::Press(top, b)) return false;
            }
            // A press does not count as arrival. The next check looks at the top screen afresh,
            // since closing one popup may uncover or open another.
            return false;
        },
        kHubPatience + kPopupPatience);
    if (reached) return true;
    BaseUIMenu* top = UiDriver::TopScreen();
    why = top ? "the screen \"" + top->UIIdentifier + "\" did not let the hub through" : "the hub did not open";
    return false;
}

// Tries each pressable card as the first and each partner it then offers as the second, until the
// merge button shows. On success both cards stay selected; after a failed try they are pressed
// again to release them.
bool MenuAutoPlayer::ChooseTwoCards(ChooseFighterMenu_Merge& hub, std::string& why) {
    // Lists the cards that can be pressed now, leaving out the one at `except`; -1 leaves none
    // out, as no card sits at that position.
    auto pressable = [&hub](int except) {
        std::vector<int> out;
        for (const auto& c : hub.listFighterChoose) {
            const ChooseHeroItem* card = c.get();
            if (!card || card->indexItem == except || !card->IsUsable()) continue;
            if (UiDriver::CanPress(&hub, CardPath(card->indexItem))) out.push_back(card->indexItem);
        }
        return out;
    };
    std::vector<int> firsts;
    if (!UiDriver::RunUntil([&] { return !(firsts = pressable(-1)).empty(); }, kCardPatience)) {
        why = "no hero card of the hub could be pressed";
        return false;
    }
    // The order comes from rng_, so the choice follows the seed. The standard does not fix how
    // std::shuffle uses the generator, so another standard library may pick other cards from the
    // same seed.
    std::shuffle(firsts.begin(), firsts.end(), rng_);
    for (int a : firsts) {
        // A card the hub already holds as its first is not pressed, because a second press would
        // take it back.
        if (hub.indexItemA != a && !UiDriver::Press(&hub, CardPath(a))) continue;
        std::vector<int> seconds;
        // The partners are greyed out or priced at once; a tutorial points at one card at a time.
        UiDriver::RunUntil([&] { return !(seconds = pressable(a)).empty(); }, kCardPatience);
        // If the wait ran out, this list is empty, the loop below is skipped and the first card is
        // released.
        std::shuffle(seconds.begin(), seconds.end(), rng_);
        for (int b : seconds) {
            if (!UiDriver::Press(&hub, CardPath(b))) continue;
            if (UiDriver::RunUntil([&hub] { return hub.buttonMerge && hub.buttonMerge->gameObject()->activeInHierarchy(); },
                                   0.5f)) {
                // `a` and `b` are card positions, not heroes. The hero ids are read from the hub,
                // in its own order, for the fusion lookup and the messages.
                heroA_ = hub.indexHeroA;
                heroB_ = hub.indexHeroB;
                return true;
            }
            UiDriver::Press(&hub, CardPath(b));  // no fusion shows: take it back
        }
        // Released before the next round; otherwise the next first card would be taken as this
        // one's partner.
        UiDriver::Press(&hub, CardPath(a));
    }
    why = "no two cards of the hub make a pair that can be merged";
    return false;
}

bool MenuAutoPlayer::PressMerge(std::string& why) {
    ChooseFighterMenu_Merge* hub = OpenHub();
    if (!hub) {
        why = "the hub closed before merge";
        return false;
    }
    // The button takes taps once its intro is over.
    UiDriver::Advance(ChooseFighterMenu_Merge::kMergeButtonIntro);
    bool pressed = false;
    // Runs on after the press until the hub closes or 5 seconds pass. The result is judged by
    // `pressed` alone, which also prevents a second press.
    UiDriver::RunUntil(
        [&] {
            ChooseFighterMenu_Merge* h = OpenHub();
            if (!h) return true;
            if (!pressed && UiDriver::CanPress(h, "buttonMerge")) pressed = UiDriver::Press(h, "buttonMerge");
            return false;
        },
        5.f);
    if (!pressed) {
        why = "the merge button could not be pressed";
        return false;
    }
    return true;
}

MenuAutoPlayer::Outcome MenuAutoPlayer::StandInForMerge(Match& match, std::string& why) {
    const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
    // Without the config the pair is -1 and the record stays null, so the return below also guards
    // the later uses of `merges`.
    const int pair = merges ? merges->GetIndexConfigCharacterAfterMerge(heroA_, heroB_) : -1;
    const MergeHeroesRecord* record = pair >= 0 ? merges->GetRecord(pair) : nullptr;
    if (!record) {
        why = "the pair " + std::to_string(heroA_) + "+" + std::to_string(heroB_) + " has no fusion record";
        return Outcome::Failed;
    }
    Notice(std::string("the merge screen \"") + GlobalInfo::UIMergeMenu +
           "\" is not built yet: the battle is reached through the hand-over values it would set");
    GameData* data = GameData::I();
    const int fused = record->indexHeroMerge;
    // Grows the list only when it is empty, so entries after the first keep their values.
    if (GameManager::P1FighterID.empty()) GameManager::P1FighterID.resize(1);
    GameManager::P1FighterID[0] = fused;
    const int skin = merges->GetSkinMergeCharacter(data ? data->GetCharacterSkin(heroA_) : 0,
                                                  data ? data->GetCharacterSkin(heroB_) : 0, heroA_, fused);
    // A negative skin index becomes 0.
    GameManager::IndexSkinMerge = std::max(0, skin);
    GameManager::indexConfigMergeCharacter = pair;
    GameManager::timeRunAnimationAfterMerge = record->timeRunAnimationMerge;
    match.p1 = fused;
    if (data) data->SetCurrentGameMode(GameMode::VERSUS);
    // The merge screen's route: no boosters at progress 0, the battle at once in the tutorial,
    // else the opponent search.
    const bool tutorial = GlobalInfo::IsInTutorialBattle;
    const int progress = data ? data->GetStoryModeProgress() : 0;
    // The tutorial is tested first. Outside it, progress 0 leads to the search and progress 3 to
    // the boosters; missing game data counts as progress 0.
    const char* next = tutorial ? BattleMenu::kIdentifier
                                : progress == 0 ? GlobalInfo::UIFindingMenu : GlobalInfo::UIBoosterPopupNew;
    if (!CanvasManager::HasTemplate(next)) {
        match.end_screen = next;
        Notice(std::string("the screen \"") + next + "\" is not built yet: the match ends before its battle");
        why = std::string("the screen \"") + next + "\" is not built yet";
        return Outcome::MissingScreen;
    }
    BattleOptions options;
    // Drawn from the same generator as the card shuffles, so a change in how many draws they make
    // also changes the battle's seed.
    options.seed = rng_();
    BattleRun run(host_, options, out_);
    std::string cause;
    // The map is loaded first, and the battle is not attempted if that fails, so `cause` belongs
    // to the step that failed.
    if (!run.LoadMap(cause) || !run.LoadBattle(cause)) {
        why = "the battle could not be built: " + cause;
        return Outcome::Failed;
    }
    run.Play();
    const BattleRun::Report& r = run.Result();
    match.winner = r.winner;
    match.ko = r.ko;
    match.match_time = r.match_time;
    match.end_screen = r.end_screen;
    return Outcome::Played;
}

MenuAutoPlayer::Outcome MenuAutoPlayer::FollowMergeRoute(Match& match, std::string& why) {
    // The cinematic and the background load end at the boosters, the search or the battle.
    auto topIs = [](std::string_view id) {
        const BaseUIMenu* top = UiDriver::TopScreen();
        return top && top->UIIdentifier == id;
    };
    auto routed = [&] {
        return topIs(GlobalInfo::UIBoosterPopupNew) || topIs(GlobalInfo::UIFindingMenu) || topIs(BattleMenu::kIdentifier);
    };
    if (!UiDriver::RunUntil(routed, 30.f)) {
        const BaseUIMenu* top = UiDriver::TopScreen();
        why = "the merge screen led nowhere (top screen " + (top ? top->UIIdentifier : std::string("none")) + ")";
        return Outcome::Failed;
    }
    if (topIs(GlobalInfo::UIBoosterPopupNew)) {
        // No booster taken: the back key continues to the search.
        UiDriver::RunUntil([&] { return !topIs(GlobalInfo::UIBoosterPopupNew) || UiDriver::PressBack(); }, 5.f);
        // An accepted back press does not mean the popup has gone, hence this second wait. Neither
        // result is checked: if the popup stays, the wait for the battle below reports it.
        UiDriver::RunUntil([&] { return !topIs(GlobalInfo::UIBoosterPopupNew); }, 5.f);
    }
    if (!UiDriver::RunUntil([&] { return topIs(BattleMenu::kIdentifier); }, 30.f)) {
        const BaseUIMenu* top = UiDriver::TopScreen();
        why = "the battle did not open (top screen " + (top ? top->UIIdentifier : std::string("none")) + ")";
        return Outcome::Failed;
    }
    match.p1 = GameManager::P1FighterID.empty() ? -1 : GameManager::P1FighterID[0];
    BattleOptions options;
    options.seed = rng_();
    // The menus have already opened the battle here, so it is played without the loading calls
    // StandInForMerge makes.
    BattleRun run(host_, options, out_);
    run.Play();
    const BattleRun::Report& r = run.Result();
    match.winner = r.winner;
    match.ko = r.ko;
    match.match_time = r.match_time;
    match.end_screen = r.end_screen;
    return Outcome::Played;
}

MenuAutoPlayer::Outcome MenuAutoPlayer::PlayMatch(Match& match, std::string& why) {
    // These are static and outlast a match; left uncleared, the previous end screen could be taken
    // for this one's.
    BattleMenu::LastEndScreen.clear();
    BattleMenu::LastEndScreenOpened = false;
    if (!ReachHub(why)) return Outcome::Failed;
    ChooseFighterMenu_Merge* hub = OpenHub();
    const GameData* data = GameData::I();
    match.level = data ? data->GetStoryLevel() : 0;
    match.p2 = GameManager::P2FighterID.empty() ? -1 : GameManager::P2FighterID[0];
    if (!ChooseTwoCards(*hub, why)) return Outcome::Failed;
    match.fused_from = {heroA_, heroB_};
    Say("hub: heroes " + std::to_string(heroA_) + " and " + std::to_string(heroB_) + " chosen against fighter " +
        std::to_string(match.p2) + ", story level " + std::to_string(match.level));
    if (!PressMerge(why)) return Outcome::Failed;
    // The merge screen opens 0.085 s after the press, in place of the hub.
    UiDriver::RunUntil([] { return !OpenHub(); }, 2.f);
    const Outcome routed =
        UiDriver::OpenScreen(GlobalInfo::UIMergeMenu) ? FollowMergeRoute(match, why) : StandInForMerge(match, why);
    // Failures and missing screens pass through unchanged, with `why` already filled in.
    if (routed != Outcome::Played) return routed;
    Say("fused hero " + std::to_string(match.p1) + " (" + std::to_string(heroA_) + " + " + std::to_string(heroB_) +
        "): " + (match.winner ? "winner " + *match.winner : std::string("undecided")));
    // Must come before the next check, which reads the end screen's name. A missing winner is not
    // a failure; a missing end screen is.
    if (!match.end_screen) {
        why = "the battle did not end";
        return Outcome::Failed;
    }
    if (!BattleMenu::LastEndScreenOpened) {
        Notice("the end screen \"" + *match.end_screen + "\" is not built yet: the match ends there");
        why = "the end screen \"" + *match.end_screen + "\" is not built yet";
        return Outcome::MissingScreen;
    }
    return Outcome::Played;
}
