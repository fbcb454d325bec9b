// Boss events, the season event, the battle pass, the tournament bracket and world-tournament dates,
// and the Christmas chain; plus the stored date text and day-of-year helpers.
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "state/GameData.h"
#include "state/GameDataInternal.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

using gamedata_detail::At;
using gamedata_detail::InRange;
using gamedata_detail::SatAdd;
using KivFramework::DateTime;

namespace {

// The end date is not chosen separately: it is the start plus these three days.
constexpr auto kTournamentLength = std::chrono::hours(72);

template <typename T>
bool SetAt(std::vector<T>& list, int index, T value) {
    // Returns false with the list untouched, which lets callers mark the record as changed only
    // after a real write.
    if (!InRange(list, index)) return false;
    list[static_cast<size_t>(index)] = value;
    return true;
}

}  // namespace

// ---- Boss events ----

bool GameData::IsShowBossEventPopup() {
    const int p = mData.StoryModeProgress;
    // True at progress 4, 9, 14 and so on. The p >= 4 test is needed because -1 would also pass
    // the remainder test. The lookup comes last since it adds an entry for a level it does not
    // know.
    return p >= 4 && (p - 4) % 5 == 0 && !GetBossEventProgress(p);
}

bool GameData::IsShowBossEventPopupNew() {
    const int p = mData.StoryModeProgress;
    const GameRemoteConfig* remote = GameRemoteConfigSingleton::I();
    bool due = false;
    if (GameManager::IsInsertLevelBoss()) {
        const int boss = remote ? remote->indexLevelInsertBoss : 0;
        // The popup is due one level ahead: with the boss at level 8 it needs a progress of 7 and
        // a stored previous boss level below 8.
        due = p + 1 == boss && mData.indexLevelInserBossPre < boss;
    } else {
        due = remote && remote->IsLevelBoss(p + 1);
    }
    // Testing due first keeps GetBossEventProgress from adding entries for levels without a boss.
    return due && !GetBossEventProgress(p);
}

// A lookup that writes: an unknown level is stored as false and the record is marked.
// BossEventHasShow answers the same question without changing anything.
bool GameData::GetBossEventProgress(int storyLevel) {
    if (const bool* shown = mData.BossEventProgress.Find(storyLevel)) return *shown;
    mData.BossEventProgress.Add(storyLevel, false);
    MarkChanged();
    return false;
}

bool GameData::BossEventHasShow(int storyLevel) const {
    const bool* shown = mData.BossEventProgress.Find(storyLevel);
    return shown && *shown;
}

void GameData::SetBossEventProgress() {
    // The index operator appends the level if GetBossEventProgress has not added it yet.
    mData.BossEventProgress[mData.StoryModeProgress] = true;
    MarkChanged();
}

void GameData::SetBossEventRewardCount() {
    mData.BossEventRewardCount = SatAdd(mData.BossEventRewardCount, 1);
    MarkChanged();
}

// Each generated setter stores the value as given, with no range check, and marks the record even
// if the value is the same as before.
#define GD_SETTER(Name, member, Type)     \
    void GameData::Set##Name(Type value) { \
        mData.member = value;              \
        MarkChanged();                     \
    }

GD_SETTER(IndexCurrentBossEvent, indexCurrentBossEvent, int)
GD_SETTER(IndexSkinCurrentBossEvent, indexSkinCurrentBossEvent, int)
GD_SETTER(IndexSkinBossPre, indexSkinBossPre, int)
GD_SETTER(IndexSkinBossNext, indexSkinBossNext, int)
GD_SETTER(LevelBossPre, levelBossPre, int)
GD_SETTER(LevelBossNext, levelBossNext, int)
GD_SETTER(IndexLevelInsertBossPre, indexLevelInserBossPre, int)
GD_SETTER(IndexLevelBoss, indexLevelBoss, int)
GD_SETTER(HasSetBossBigStart, hasSetBossBigStart, bool)
GD_SETTER(NumberAdsGetToken, numberAdsGetToken, int)
GD_SETTER(HasUseVipBattlePassNew, hasUseVipBattlePassNew, bool)
GD_SETTER(NumberAdsUnlockVip, numberAdsUnlockVip, int)
GD_SETTER(HasShowTutorialBattlePass, hasShowTutorialBattlePass, bool)
GD_SETTER(HasShowNotifyTournament, hasShowNotifyTournament, bool)
GD_SETTER(NumberPlayTournament, numberPlayTournament, int)
GD_SETTER(HasUnlockTournament, hasUnlockTournament, bool)

#undef GD_SETTER

// ---- Season event ----

bool GameData::GetEventSeasonReward(EventGroupType type, int index) const {
    // Every group other than Candy uses the adverts list, here and in the setter. An index outside
    // the list reads as not claimed.
    return At(type == EventGroupType::Candy ? mData.EventSeasonCandyReward : mData.EventSeasonAdsReward, index, false);
}

void GameData::SetEventSeasonReward(EventGroupType type, int index) {
    if (SetAt(type == EventGroupType::Candy ? mData.EventSeasonCandyReward : mData.EventSeasonAdsReward, index, true))
        MarkChanged();
}

void GameData::SetEventSeasonReward(EventGroupType type, const std::vector<int>& indices) {
    // Each index is handled on its own, so one outside the list is skipped and the others are
    // still stored.
    for (int index : indices) SetEventSeasonReward(type, index);
}

// ---- Battle pass ----

bool GameData::IsClaimRewardFreeBattlePassNew(int indexRewardFree) const {
    return At(mData.battlePassNewFreeHasClaim, indexRewardFree, false);
}

bool GameData::IsClaimRewardVipBattlePassNew(int indexRewardVip) const {
    return At(mData.battlePassNewVipHasClaim, indexRewardVip, false);
}

void GameData::SetClaimRewardFreeBattlePassNew(int indexRewardFree) {
    if (SetAt(mData.battlePassNewFreeHasClaim, indexRewardFree, true)) MarkChanged();
}

void GameData::SetClaimRewardVipBattlePassNew(int indexRewardVip) {
    if (SetAt(mData.battlePassNewVipHasClaim, indexRewardVip, true)) MarkChanged();
}

void GameData::SetListIndexCharacterChangeReward(int indexCharacter) {
    // Keeps the list free of duplicates, so repeated calls do not make the saved record grow.
    if (IsIndexCharacterHasChangeReward(indexCharacter)) return;
    mData.listIndexCharacterChangeReward.push_back(indexCharacter);
    MarkChanged();
}

bool GameData::IsIndexCharacterHasChangeReward(int indexCharacter) const {
    const auto& list = mData.listIndexCharacterChangeReward;
    return std::find(list.begin(), list.end(), indexCharacter) != list.end();
}

// ---- Tournament bracket ----

int GameData::SetTournamentStage() {
    // A stage of -1 stands before the first bracket, so the first call from there gives 0, which
    // selects the first list in GetTournamentCharList.
    mData.TournamentCurStage = SatAdd(mData.TournamentCurStage, 1);
    MarkChanged();
    return mData.TournamentCurStage;
}

int GameData::ResetTournamentStage() {
    mData.TournamentCurStage = 0;
    MarkChanged();
    return 0;
}

// Before the first bracket the answer is always true, whatever the saved flag says.
bool GameData::IsUpdateNextStage() const { return mData.TournamentCurStage == -1 || mData.IsUpdateNextStage; }

void GameData::SetUpdateNextStage(bool value) {
    mData.IsUpdateNextStage = value;
    MarkChanged();
}

// Stages count from 0 while the member names count from 1. The pointer leads into the saved
// record: writes through it take effect directly but do not mark the record as changed, so the
// caller has to see to that.
std::vector<TournamentCharInfo>* GameData::GetTournamentCharList(int numStage) {
    switch (numStage) {
        case 0: return &mData.TournamentCharStage1;
        case 1: return &mData.TournamentCharStage2;
        case 2: return &mData.TournamentCharStage3;
        default: return nullptr;
    }
}

void GameData::SetTournamentCharList(int numStage, const std::vector<TournamentCharInfo>& infoList) {
    // The bracket keeps its own size: surplus entries of infoList are dropped, and slots it does
    // not fill are reset to a default entry, so no fighter of an earlier tournament stays behind.
    if (auto* bracket = GetTournamentCharList(numStage))
        for (size_t i = 0; i < bracket->size(); ++i) (*bracket)[i] = i < infoList.size() ? infoList[i] : TournamentCharInfo();
    MarkChanged();
}

void GameData::SetTournamentCharStatus(bool isPlayerWin) {
    std::vector<TournamentCharInfo>* bracket = GetTournamentCharList(mData.TournamentCurStage);
    if (!bracket) return;
    auto& b = *bracket;
    size_t first = 0;
    // The player's pair takes the real result instead of a random one. This relies on the player
    // standing in slot 0, the slot that IsPlayerLoseTournament reads as well.
    if (b.size() >= 2 && b[0].IsPlayer) {
        b[0].Status = isPlayerWin ? TournamentCharStatus::WIN : TournamentCharStatus::LOSE;
        b[1].Status = isPlayerWin ? TournamentCharStatus::LOSE : TournamentCharStatus::WIN;
        first = 2;
    }
    // Neighbours form a pair: with 8 entries and the player in front, the loop settles 2-3, 4-5
    // and 6-7. The i + 1 test leaves an unpaired last entry alone.
    for (size_t i = first; i + 1 < b.size(); i += 2) {
        // One draw sets both statuses, so each pair ends with exactly one winner.
        const bool rightWins = engine::Random::Range(0, 2) == 1;
        b[i].Status = rightWins ? TournamentCharStatus::LOSE : TournamentCharStatus::WIN;
        b[i + 1].Status = rightWins ? TournamentCharStatus::WIN : TournamentCharStatus::LOSE;
    }
    // Only raises the flag that IsUpdateNextStage reports; the stage number itself moves in
    // SetTournamentStage.
    mData.IsUpdateNextStage = true;
    MarkChanged();
}

bool GameData::IsPlayerLoseTournament() const {
    const int stage = mData.TournamentCurStage;
    // Without this exit, -1 would fall through to the last bracket in the choice below.
    if (stage == -1) return false;
    const auto& b = stage == 0 ? mData.TournamentCharStage1 : stage == 1 ? mData.TournamentCharStage2 : mData.TournamentCharStage3;
    return !b.empty() && b[0].Status == TournamentCharStatus::LOSE;
}

// Returns null, with isLeft false, while the last pair has no winner. The pointer leads into the
// saved list, so it should not be kept across changes to that list.
const TournamentCharInfo* GameData::GetTournamentCharVictory(bool& isLeft) const {
    isLeft = false;
    const auto& lastPair = mData.TournamentCharStage3;
    for (size_t i = 0; i < lastPair.size(); ++i)
        if (lastPair[i].Status == TournamentCharStatus::WIN) {
            isLeft = i == 0;
            return &lastPair[i];
        }
    return nullptr;
}

void GameData::SetTournamentTrophyNum() {
    mData.TournamentTrophyNum = SatAdd(mData.TournamentTrophyNum, 1);
    MarkChanged();
}

void GameData::SetTournamentBoxNum() {
    mData.TournamentBoxNum = SatAdd(mData.TournamentBoxNum, 1);
    MarkChanged();
}

// ---- World-tournament dates ----

void GameData::StoreTournamentDates(DateTime start) {
    // Both dates are written together from one start, which keeps them exactly 72 hours apart.
    mData.dateStartTournament = FormatDateText(start);
    mData.dateEndTournament = FormatDateText(start + kTournamentLength);
    MarkChanged();
}

void GameData::SetDateStartTournament() {
    // Keeps a start that is already stored; ResetDateStartTournament is the one that overwrites
    // it.
    if (mData.dateStartTournament.empty()) StoreTournamentDates(KivFramework::Utility::GetCurrentTime());
}

void GameData::ResetDateStartTournament() { StoreTournamentDates(KivFramework::Utility::GetCurrentTime()); }

DateTime GameData::GetDateStartTournament() {
    const DateTime now = KivFramework::Utility::GetCurrentTime();
    // With no start stored, the current time is returned and nothing is saved. Text that cannot be
    // read is treated differently below: both dates are replaced.
    if (mData.dateStartTournament.empty()) return now;
    DateTime start;
    if (TryParseDateText(mData.dateStartTournament, start)) return start;
    StoreTournamentDates(now);
    return now;
}

DateTime GameData::GetDateEndTournament() {
    DateTime end;
    // Empty text fails to parse too, so asking for the end before any date is stored starts the 72
    // hours now.
    if (TryParseDateText(mData.dateEndTournament, end)) return end;
    const DateTime now = KivFramework::Utility::GetCurrentTime();
    StoreTournamentDates(now);
    return now + kTournamentLength;
}

// ---- Christmas chain ----

int GameData::GetSpendChritmasEndless(int indexEvent) const { return At(mData.listSpendEventChirstmasEndless, indexEvent, -1); }

void GameData::SetSpendChristmasEndless(int indexEvent, int valueSpend) {
    if (!SetAt(mData.listSpendEventChirstmasEndless, indexEvent, valueSpend)) {
        engine::Debug::LogWarningf("SetSpendChristmasEndless: no item {}", indexEvent);
        return;
    }
    MarkChanged();
}

bool GameData::HasGetAllRewardEventChristmas() const {
    const auto& list = mData.listSpendEventChirstmasEndless;
    // Values from -2 to 0 count as still open. {5, -3, 1} gives true, {5, 0} gives false, and an
    // empty list gives true.
    return std::none_of(list.begin(), list.end(), [](int v) { return v >= -2 && v <= 0; });
}

// ---- Date text and days of the year ----

std::string GameData::FormatDateText(DateTime time) {
    using namespace std::chrono;
    // Rounding down instead of towards zero keeps the time of day from going negative for times
    // before 1970.
    const auto secs = floor<seconds>(time);
    const auto day = floor<days>(secs);
    const year_month_day ymd{day};
    const hh_mm_ss hms{secs - day};
    char text[32];
    // Month first, with fixed widths and no locale: 7 March 2024, 9:05 becomes "03/07/2024
    // 09:05:00". TryParseDateText reads this layout, so the two have to change together.
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return text;
}

bool GameData::TryParseDateText(std::string_view text, DateTime& out) {
    size_t pos = 0;
    // Reads minDigits..maxDigits digits.
    auto number = [&](size_t minDigits, size_t maxDigits, int& value) {
        // The digit limit also bounds the value: at most four digits are read, so the int cannot
        // overflow.
        size_t n = 0;
        value = 0;
        while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        return n >= minDigits;
    };
    auto literal = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // Each step moves pos, so the order of the tests is the date format itself. One-digit months,
    // days and hours are accepted, as in "3/7/2024 9:05:00", and the last test refuses trailing
    // text.
    if (!number(1, 2, month) || !literal('/') || !number(1, 2, day) || !literal('/') || !number(4, 4, year) ||
        !literal(' ') || !number(1, 2, hour) || !literal(':') || !number(2, 2, minute) || !literal(':') ||
        !number(2, 2, second) || pos != text.size())
        return false;
    using namespace std::chrono;
    // The device clock holds roughly 1678..2262; stored dates are near today.
    if (year < 1900 || year > 2200 || hour > 23 || minute > 59 || second > 59) return false;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses dates such as 02/30 or month 13 before they are converted. Since out is written only
    // after this, a failed parse leaves the caller's value alone.
    if (!ymd.ok()) return false;
    out = sys_days{ymd} + hours{hour} + minutes{minute} + seconds{second};
    return true;
}

int GameData::DayOfYear(DateTime time) {
    using namespace std::chrono;
    // The days since 1 January plus one, so 1 January is 1 and 1 March 2024 is 31 + 29 + 1 = 61.
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    return static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
}

int GameData::DaysSinceDayOfYear(int dayOfYear, DateTime now) {
    using namespace std::chrono;
    int diff = DayOfYear(now) - dayOfYear;
    // A negative difference means the stored day belongs to last year, so that year's length is
    // added. Day 364 seen from 3 January 2025 gives 3 - 364 + 366 = 5. The stored number carries
    // no year, so the result holds only for gaps shorter than a year.
    if (diff < 0) {
        const year_month_day ymd{floor<days>(now)};
        diff += (ymd.year() - years{1}).is_leap() ? 366 : 365;
    }
    return diff;
}
