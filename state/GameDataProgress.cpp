// Story progress, per-mode counters, the battle tutorial, the player's name, mode, difficulty,
// switches and the rating rule.
#include "engine/os/Platform.h"
#include "state/AnalyticsHooks.h"
#include "state/GameData.h"
#include "state/GameDataInternal.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>

using gamedata_detail::At;
using gamedata_detail::InRange;
using gamedata_detail::SatAdd;

namespace {

// The enum's value is the index into the per-mode lists, which a load sizes to kModeCount, so
// reordering the modes would shift stored counts.
int ModeSlot(GameMode mode) { return static_cast<int>(mode); }

// One more in the mode's counter; false for a mode outside the counters.
bool AddOne(std::vector<int>& counters, GameMode mode) {
    if (!InRange(counters, ModeSlot(mode))) return false;
    int& c = counters[static_cast<size_t>(ModeSlot(mode))];
    c = SatAdd(c, 1);
    return true;
}

}  // namespace

void GameData::SetStoryModeProgress(int newProgress) {
    // Progress cannot go back: at level 7, passing 4 leaves 7.
    mData.StoryModeProgress = std::max(mData.StoryModeProgress, newProgress);
    MarkChanged();
}

int GameData::GetMatchCount(GameMode mode) const { return At(mData.MatchRecord, ModeSlot(mode), 0); }

// Counts go to MatchRecord alone; the older MatchCount and MatchEventCount just seed it when a
// load has to rebuild it.
void GameData::AddMatchCount(GameMode mode) {
    if (AddOne(mData.MatchRecord, mode)) MarkChanged();
}

int GameData::GetWinCount(GameMode mode) const { return At(mData.WinRecord, ModeSlot(mode), 0); }

void GameData::WinBattle(GameMode mode) {
    if (AddOne(mData.WinRecord, mode)) MarkChanged();
    // The hook is told of the win even if the mode has no counter.
    if (AnalyticsHooks::TrackEnd) AnalyticsHooks::TrackEnd("win");
    if (GlobalInfo::IsTrackingTutorialBattle) {
        if (AnalyticsHooks::TrackTutorialStep) AnalyticsHooks::TrackTutorialStep(AnalyticsHooks::kTutorialStepEnd);
        // Clearing the flag makes the tutorial's end step go out once, and later wins skip it.
        GlobalInfo::IsTrackingTutorialBattle = false;
    }
}

int GameData::GetLoseCount(GameMode mode) const { return At(mData.LostRecord, ModeSlot(mode), 0); }

void GameData::LoseBattle(GameMode mode) {
    if (AddOne(mData.LostRecord, mode)) MarkChanged();
}

void GameData::SetNumberWin(int value) {
    // Kept apart from WinRecord: WinBattle does not touch this number.
    mData.numberWin = value;
    MarkChanged();
}

bool GameData::IsDoneTutorialBattle(TutorialBattleStep step) const {
    // A step outside the list reads as not done, matching SetDoneTutorialBattle, which ignores
    // such a step.
    return At(mData.IsDoneTutorialBattle, static_cast<int>(step), false);
}

void GameData::SetDoneTutorialBattle(TutorialBattleStep step) {
    const int slot = static_cast<int>(step);
    if (!InRange(mData.IsDoneTutorialBattle, slot)) return;
    mData.IsDoneTutorialBattle[static_cast<size_t>(slot)] = true;
    MarkChanged();
}

bool GameData::IsDoneAllTutorialBattle() const {
    const auto& flags = mData.IsDoneTutorialBattle;
    return std::all_of(flags.begin(), flags.end(), [](bool done) { return done; });
}

void GameData::SetHasShowTutorialMainMenuMerge(bool value) {
    mData.hasShowTutorialMainMenuMerge = value;
    MarkChanged();
}

void GameData::SetPlayerName(const std::string& value) {
    // An empty name lasts until the next load, which replaces it with a generated PLAYER name.
    mData.PlayerName = value;
    MarkChanged();
}

void GameData::SetCurrentGameMode(GameMode mode) {
    mData.CurrentGameMode = mode;
    MarkChanged();
}

GameDifficult GameData::GetDifficulty(GameMode mode) const {
    // EASY is also what a load pads new modes with, so an unknown mode and an untouched one look
    // alike.
    return At(mData.ModeDifficult, ModeSlot(mode), GameDifficult::EASY);
}

void GameData::SetDifficulty(GameMode mode, GameDifficult newDifficult) {
    if (!InRange(mData.ModeDifficult, ModeSlot(mode))) return;
    GameDifficult& d = mData.ModeDifficult[static_cast<size_t>(ModeSlot(mode))];
    // Choosing the same difficulty again returns early and does not mark the record changed.
    if (d == newDifficult) return;
    d = newDifficult;
    MarkChanged();
}

void GameData::SetSoundStatus(bool value) {
    mData.SoundVolumeStatus = value;
    MarkChanged();
}

void GameData::SetMusicStatus(bool value) {
    mData.MusicVolumeStatus = value;
    MarkChanged();
}

void GameData::SetVibrationStatus(bool status) {
    mData.VibrationStatus = status;
    MarkChanged();
}

void GameData::DoVibration(bool conditionPlus) const {
    if (!conditionPlus || !mData.VibrationStatus) return;
    // When RemoteVibrationSwitch is set it decides in place of the remote config. The caller's
    // condition and the player's own switch have already passed by now, so the remote side can
    // veto but not force a vibration.
    const bool remoteOn = RemoteVibrationSwitch ? RemoteVibrationSwitch() : GameRemoteConfigSingleton::I()->IsVibration();
    if (!remoteOn) return;
    engine::Platform::Vibrate();
}

bool GameData::IsShowRatePopup() const {
    // The popup is due at exactly levels 3 and 14, each with its own flag. At level 4 the answer
    // is false even if the first prompt was missed.
    if (mData.StoryModeProgress == 3) return !mData.IsShowRate;
    if (mData.StoryModeProgress == 14) return !mData.IsShowRateAgain;
    return false;
}

void GameData::SetShowRate(bool isUserRate) {
    if (isUserRate) {
        // A player who rated is not asked again, so both flags close at once.
        mData.IsShowRate = true;
        mData.IsShowRateAgain = true;
    } else if (mData.StoryModeProgress == 14) {
        mData.IsShowRateAgain = true;
    } else if (mData.StoryModeProgress == 3) {
        // Declining at level 3 closes that prompt alone, and level 14 still asks. Call this before
        // the progress changes: at level 4 a decline would set neither flag.
        mData.IsShowRate = true;
    }
    MarkChanged();
}

void GameData::SetHasShowFreeBooster(bool value) {
    mData.hasShowFreeBooster = value;
    MarkChanged();
}

void GameData::SetHasShowSegmentAdsIs(bool value) {
    mData.hasShowSegmentAdsIs = value;
    MarkChanged();
}

void GameData::SetNumberStartShowAdsInter(int value) {
    // Overwrites the stored number, so a caller that counts must pass the new total.
    mData.numberStartShowAdsInter = value;
    MarkChanged();
}
