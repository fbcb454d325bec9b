/*
 * Keeps the daily reward calendar: the day it stands on, what has been claimed, which popup layout
 * is used and the saved event date. SetData loads a record in a fixed order: defaults, list of
 * extras, stored fields with repairs, popup choice, event date, then the check for a new day.
 * CheckReset moves the calendar on when the day of the year has changed, and CRCheckReset repeats
 * that check while it runs. The date parsers at the top serve ParseDateTime, which accepts ISO and
 * slashed text and returns UTC.
 */
#include "features/DailyRewardManager.h"

#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "foundation/SaveGameManager.h"
#include "foundation/TimeServer.h"
#include "state/GameData.h"
#include "state/StartupHooks.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

using KivFramework::DateTime;
using KivFramework::TimeServer;
using KivFramework::Utility;
using engine::Json;

namespace {

// 1u << 20 is 1,048,576 bytes, the limit SetData gives to ParseJson.
constexpr size_t kMaxRecordBytes = 1u << 20;
// Longer date text is not a date.
constexpr size_t kMaxDateText = 64;

// Null means the key is absent. ReadStored relies on the difference: an absent field quietly keeps
// its default, a malformed one is also reported.
const Json* Member(const Json& object, const std::string& key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Writes `out` only on success, so the caller's default survives a missing or unfit value.
bool ReadInt(const Json* value, long long& out) {
    if (!value) return false;
    long long tmp = 0;
    if (!engine::JsonCodec<long long>::Fits(*value, tmp)) return false;
    out = tmp;
    return true;
}

// Takes whole numbers as well: 0 reads as false, 1 or -5 as true. On failure `out` is untouched.
bool ReadBool(const Json* value, bool& out) {
    if (!value) return false;
    if (value->is_boolean()) {
        out = value->get<bool>();
        return true;
    }
    long long n = 0;
    if (!ReadInt(value, n)) return false;
    out = n != 0;
    return true;
}

// The static flag keeps the listener to one registration however many managers are constructed.
// The listener clears static members, which would otherwise carry their values across an engine
// reset.
void ListenForReset() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    engine::Engine::AddResetListener([] {
        DailyRewardManager::EventUpdateNotifyDailyReward.Clear();
        DailyRewardManager::IsDataLoaded = false;
    });
}

// ---- Date text ----

struct Cursor {
    // A view, so the text has to outlive the cursor. `i` is the next unread character; a failed
    // Eat, EatAnyOf or Word leaves it in place, whereas Digits keeps what it has consumed.
    std::string_view s;
    size_t i = 0;
    bool End() const { return i >= s.size(); }
    bool Eat(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool EatAnyOf(std::string_view set, char* which = nullptr) {
        if (i < s.size() && set.find(s[i]) != std::string_view::npos) {
            if (which) *which = s[i];
            ++i;
            return true;
        }
        return false;
    }
    // minDigits..maxDigits decimal digits.
    bool Digits(int minDigits, int maxDigits, int& out) {
        // Stops at maxDigits and leaves the rest unread: "123" read with 1 and 2 gives 12, and the
        // next Eat then meets the 3.
        int n = 0, v = 0;
        while (n < maxDigits && i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n >= minDigits;
    }
    bool Word(std::string_view w) {
        // The length is tested first so that the loop stays inside the text. Only the text is
        // raised to upper case, so `w` has to be given in capitals.
        if (s.size() - i < w.size()) return false;
        for (size_t k = 0; k < w.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(s[i + k])) != w[k]) return false;
        i += w.size();
        return true;
    }
};

struct Parts {
    // Everything starts at zero, so a date without a clock means midnight UTC.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    long long nanos = 0;
    int offsetMinutes = 0;  // local minus UTC
};

// hh:mm[:ss[.fff]]
bool ParseClock(Cursor& c, Parts& p, int maxHourDigits) {
    if (!c.Digits(1, maxHourDigits, p.hour) || !c.Eat(':') || !c.Digits(2, 2, p.minute)) return false;
    if (c.Eat(':')) {
        if (!c.Digits(2, 2, p.second)) return false;
        if (c.EatAnyOf(".,")) {
            int n = 0;
            // The first fraction digit is worth 100,000,000 nanoseconds, so ".25" adds 200,000,000
            // and 50,000,000. Digits after the ninth are consumed but not counted, which leaves
            // the cursor where the caller expects the offset or the end.
            long long scale = 100'000'000;
            while (!c.End() && std::isdigit(static_cast<unsigned char>(c.s[c.i]))) {
                if (n < 9) p.nanos += (c.s[c.i] - '0') * scale, scale /= 10;
                ++c.i;
                ++n;
            }
            // A point or comma with no digit after it is rejected.
            if (n == 0) return false;
        }
    }
    return true;
}

bool ParseIso(Cursor& c, Parts& p) {
    if (!c.Digits(4, 4, p.year) || !c.Eat('-') || !c.Digits(1, 2, p.month) || !c.Eat('-') || !c.Digits(1, 2, p.day))
        return false;
    if (c.End()) return true;
    if (!c.EatAnyOf("Tt ")) return false;
    if (!ParseClock(c, p, 2)) return false;
    char sign = 0;
    // The branch is empty on purpose: Z means UTC and the offset is already 0. Text with no offset
    // at all is read as UTC too.
    if (c.EatAnyOf("Zz")) {
    } else if (c.EatAnyOf("+-", &sign)) {
        int oh = 0, om = 0;
        if (!c.Digits(2, 2, oh)) return false;
        // The colon and the minutes are optional, so "+05:30", "+0530" and "+05" are all accepted.
        c.Eat(':');
        if (!c.End() && !c.Digits(2, 2, om)) return false;
        if (oh > 14 || om > 59) return false;
        // "+05:30" gives 330 and "-03:30" gives -210; ParseDateTime subtracts this to reach UTC.
        p.offsetMinutes = (oh * 60 + om) * (sign == '-' ? -1 : 1);
    }
    return c.End();
}

// MM/dd/yyyy[ HH:mm[:ss][ AM|PM]]
bool ParseSlashed(Cursor& c, Parts& p) {
    if (!c.Digits(1, 2, p.month) || !c.Eat('/') || !c.Digits(1, 2, p.day) || !c.Eat('/') || !c.Digits(4, 4, p.year))
        return false;
    if (c.End()) return true;
    if (!c.Eat(' ') || !ParseClock(c, p, 2)) return false;
    if (c.End()) return true;
    if (!c.Eat(' ')) return false;
    // A failed Word does not move the cursor, so AM can still be tried at the same place.
    const bool pm = c.Word("PM");
    if (!pm && !c.Word("AM")) return false;
    if (p.hour < 1 || p.hour > 12) return false;
    // The remainder turns 12 into 0 first: 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
    p.hour = p.hour % 12 + (pm ? 12 : 0);
    return c.End();
}

}  // namespace

// ---- Record ----

const engine::FieldTable<DailyRewardManager::SaveGameData>& DailyRewardManager::SaveGameData::Fields() {
    using R = SaveGameData;
    // These names are the keys of the stored record, and ReadStored looks up the same strings by
    // hand. Renaming one side alone would make a saved value be skipped on load.
    static const engine::FieldTable<R> t{
        engine::F("CurrentDay", &R::CurrentDay),
        engine::F("CanClaimDailyReward", &R::CanClaimDailyReward),
        engine::F("IndexDay", &R::IndexDay),
        engine::F("StatusClaim", &R::StatusClaim),
        engine::F("CanClaimExtraDailyReward", &R::CanClaimExtraDailyReward),
        engine::F("CounterClaimDay", &R::CounterClaimDay),
        engine::F("StatusClaimExtra", &R::StatusClaimExtra),
        engine::F("canClaimExtraDailyRewardNew", &R::canClaimExtraDailyRewardNew),
        engine::F("statusClaimExtraNew", &R::statusClaimExtraNew),
        engine::F("useDailyRewardPopupNew", &R::useDailyRewardPopupNew),
        engine::F("hasSetUseDailyRewardPopup", &R::hasSetUseDailyRewardPopup),
        engine::F("durationSecondHideEventNoel", &R::durationSecondHideEventNoel),
        engine::F("hasSaveDurationEventNoel", &R::hasSaveDurationEventNoel),
    };
    return t;
}

DailyRewardManager::DailyRewardManager() { ListenForReset(); }

// ---- Tables ----

const ConfigDailyReward* DailyRewardManager::Table30() { return ConfigDataManager::configDailyReward; }
const ConfigDailyReward* DailyRewardManager::Table7() { return ConfigDataManager::configDailyRewardNew; }
// A missing table counts as an empty one.
int DailyRewardManager::Count(const ConfigDailyReward* table) {
    return table ? static_cast<int>(table->configNormal.size()) : 0;
}

void DailyRewardManager::RebuildListIdExtraDaily() {
    // Cleared first, so loading again does not list an extra twice. The ids are days counted from
    // 1, which CheckReset compares with today's id.
    mListIdExtraDaily.clear();
    if (const ConfigDailyReward* table = Table30())
        for (const auto& record : table->configNormal)
            if (record.RewardExtra.type != RewardType::None) mListIdExtraDaily.push_back(record.id);
}

// ---- Save contract ----

engine::Json DailyRewardManager::GetData() { return engine::ToJson(mData); }

void DailyRewardManager::RegisterSaveData() {
    KivFramework::SaveGameManager::I()->RegisterMandatoryData(kSaveName, this);
}

void DailyRewardManager::SetData(const std::string& data) {
    std::optional<Json> parsed;
    // Empty text means there is no record yet and loads the defaults. Text that is not a JSON
    // object throws before mData is touched, so the former state stays.
    if (!data.empty()) {
        parsed = engine::ParseJson(data, kMaxRecordBytes);
        if (!parsed || !parsed->is_object())
            throw KivFramework::RecordLoadError("dailyreward: the stored record is not a JSON object");
    }
    // Starting from defaults keeps values of an earlier load from showing through where the stored
    // record lacks a key.
    mData = SaveGameData{};
    // Has to come before ReadStored, which uses the list's size as the limit for CounterClaimDay,
    // and before CheckReset, which searches the list.
    RebuildListIdExtraDaily();
    if (parsed) ReadStored(*parsed);
    // Needs the claim lists that ReadStored has just filled; before that there would be no claims
    // to judge by.
    MigratePopupChoice();
    RevertDataTime();
    CheckReset();
    // Set even when no new day was found, because repairs and the popup choice may have changed
    // the record.
    mDataChanged = true;
}

void DailyRewardManager::OnAllDataLoaded() { IsDataLoaded = true; }

void DailyRewardManager::ReadStored(const engine::Json& stored) {
    std::vector<std::string> repaired;
    auto readBool = [&](const char* key, bool& out) {
        const Json* v = Member(stored, key);
        if (!v) return;
        if (!ReadBool(v, out)) repaired.push_back(key);
    };
    // A number outside lo..hi is clamped; anything else that is not a number keeps the default.
    auto readInt = [&](const char* key, int& out, long long lo, long long hi) {
        const Json* v = Member(stored, key);
        if (!v) return;
        long long n = 0;
        if (!ReadInt(v, n)) {
            repaired.push_back(key);
            return;
        }
        const long long c = std::clamp(n, lo, hi);
        if (c != n) repaired.push_back(key);
        out = static_cast<int>(c);
    };
    auto readList = [&](const char* key, std::vector<bool>& out) {
        const Json* v = Member(stored, key);
        if (!v) return;
        if (!v->is_array()) {
            repaired.push_back(key);
            return;
        }
        bool bad = v->size() > static_cast<size_t>(kMaxListLength);
        const size_t n = std::min(v->size(), static_cast<size_t>(kMaxListLength));
        // The list is cut to the limit and starts out all false, so an unreadable entry becomes
        // false without shifting the others.
        out.assign(n, false);
        for (size_t i = 0; i < n; ++i) {
            bool b = false;
            if (ReadBool(&(*v)[i], b)) out[i] = b;
            else bad = true;
        }
        // The key is reported once, however many entries were bad.
        if (bad) repaired.push_back(key);
    };

    // The day of the year; -1 (never checked) for anything else, so the next check rolls over.
    {
        long long day = 0;
        const Json* v = Member(stored, "CurrentDay");
        // 366 is allowed for leap years.
        if (v && ReadInt(v, day) && (day == -1 || (day >= 1 && day <= 366))) mData.CurrentDay = static_cast<int>(day);
        else if (v) repaired.push_back("CurrentDay");
    }
    readBool("CanClaimDailyReward", mData.CanClaimDailyReward);
    // Today's record stays inside the 30-day table (which may have shrunk since).
    const int count30 = Count(Table30());
    // With 30 records the last index is 29, so a stored 40 becomes 29. Without a table the list
    // limit is used instead, so that a missing table does not pull the saved day back.
    const long long lastDay = Table30() ? std::max(0, count30 - 1) : kMaxListLength - 1;
    readInt("IndexDay", mData.IndexDay, -1, lastDay);
    readList("StatusClaim", mData.StatusClaim);
    readBool("CanClaimExtraDailyReward", mData.CanClaimExtraDailyReward);
    // One past the last extra is a real state (the last record repeating).
    const long long lastCounter = Table30() ? static_cast<long long>(mListIdExtraDaily.size()) : kMaxListLength;
    // With four extras the positions are 0 to 3, and 4 is accepted as well. The -1 means that no
    // extra has been reached.
    readInt("CounterClaimDay", mData.CounterClaimDay, -1, lastCounter);
    readList("StatusClaimExtra", mData.StatusClaimExtra);
    readBool("canClaimExtraDailyRewardNew", mData.canClaimExtraDailyRewardNew);
    readList("statusClaimExtraNew", mData.statusClaimExtraNew);
    readBool("useDailyRewardPopupNew", mData.useDailyRewardPopupNew);
    readBool("hasSetUseDailyRewardPopup", mData.hasSetUseDailyRewardPopup);
    if (const Json* v = Member(stored, "durationSecondHideEventNoel")) {
        if (v->is_string()) {
            std::string text = v->get<std::string>();
            const auto time = ParseDateTime(text);
            if (time) {
                // Text of an earlier version (ISO 8601) is written back in today's form when that
                // holds the same time.
                std::string ruled = FormatDateTime(*time);
                // The new form is taken only if it reads back as the same time; otherwise the
                // stored text is kept as it was.
                if (ParseDateTime(ruled) == time) text = std::move(ruled);
            }
            // Empty text is valid and means no date, which RevertDataTime turns into
            // DateTime::min().
            if (text.empty() || time) mData.durationSecondHideEventNoel = std::move(text);
            else repaired.push_back("durationSecondHideEventNoel");
        } else if (!v->is_null()) {
            // Null passes silently and keeps the default; any other kind that is not text is
            // reported.
            repaired.push_back("durationSecondHideEventNoel");
        }
    }
    readBool("hasSaveDurationEventNoel", mData.hasSaveDurationEventNoel);

    if (repaired.empty()) return;
    std::string text = "dailyreward: repaired";
    for (const auto& r : repaired) text += " " + r;
    engine::Debug::LogWarning(text);
}

void DailyRewardManager::MigratePopupChoice() {
    // A player who claimed before the choice existed keeps the popup their claims came from.
    if (HasAnyClaim() && !mData.hasSetUseDailyRewardPopup) {
        mData.hasSetUseDailyRewardPopup = true;
        // Both popups record their days in StatusClaim, so a claim there does not tell them apart.
        // A claimed 7-day extra does: with one the 7-day popup is kept, without one the 30-day
        // popup.
        mData.useDailyRewardPopupNew = HasGetAnyExtraNew();
    }
}

// ---- Day and claim state ----

DateTime DailyRewardManager::Now() const {
    if (TimeServer* ts = TimeServer::I()) return ts->CurrentDateTime();
    // CRCheckReset asks for the time again and again, so the warning is given once per manager.
    if (!mWarnedNoTimeServer) {
        mWarnedNoTimeServer = true;
        engine::Debug::LogWarning("DailyRewardManager: no TimeServer in the scene; reading the device clock");
    }
    return Utility::GetCurrentTime();
}

int DailyRewardManager::DayOfYear(DateTime time) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const year_month_day ymd{day};
    // The first of January is day 1: the difference is 0 and one is added. The first of February
    // gives 31 + 1 = 32.
    return static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
}

void DailyRewardManager::CheckReset() {
    // While a TimeServer exists but has no server time yet, nothing is decided and CurrentDay
    // stays, so a later call can still find the new day.
    if (TimeServer* ts = TimeServer::I(); ts && !ts->IsServerTime()) return;
    const int today = DayOfYear(Now());
    // Tested for inequality, not order, so going from 365 to 1 at new year is a new day too. An
    // absence of several days still counts as one step.
    if (today == mData.CurrentDay) return;
    mData.CurrentDay = today;
    // An unclaimed day is offered again; only a claimed one moves the calendar on.
    if (!mData.CanClaimDailyReward) {
        SetCanClaimDailyReward(true);
        AddIndexDay();
        // IndexDay counts from 0 and the listed ids from 1: index 6 looks for id 7. If that day
        // has an extra and none is still open, the extra is offered and the counter moves to its
        // position.
        const int todayId = mData.IndexDay + 1;
        if (!mData.CanClaimExtraDailyReward &&
            std::find(mListIdExtraDaily.begin(), mListIdExtraDaily.end(), todayId) != mListIdExtraDaily.end()) {
            mData.CanClaimExtraDailyReward = true;
            ++mData.CounterClaimDay;
        }
    }
    mDataChanged = true;
}

void DailyRewardManager::SetCanClaimDailyReward(bool value) {
    mData.CanClaimDailyReward = value;
    // The value is stored first, so a listener that reads it sees the new state.
    EventUpdateNotifyDailyReward.Invoke();
    mDataChanged = true;
}

void DailyRewardManager::AddIndexDay() {
    // With 30 records, -1 becomes 0 and 29 stays 29, so the last day repeats. The sum is made in
    // long long so that it cannot overflow before the clamp.
    const int count = Count(Table30());
    // An empty (or missing) table has no last record to hold at: stay on the first.
    if (count <= 0) mData.IndexDay = 0;
    else mData.IndexDay = static_cast<int>(std::clamp<long long>(static_cast<long long>(mData.IndexDay) + 1, 0, count - 1));
    mDataChanged = true;
}

bool DailyRewardManager::GetFlag(const std::vector<bool>& list, int index) {
    // An index outside the list reads as false, so the lists may be shorter than the calendar.
    return index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)];
}

bool DailyRewardManager::SetFlag(std::vector<bool>& list, int index, const char* what) {
    // The upper limit is the one ReadStored applies, so a flag set here is not cut off on the next
    // load.
    if (index < 0 || index >= kMaxListLength) {
        engine::Debug::LogWarningf("dailyreward: no {} at index {}", what, index);
        return false;
    }
    // Grows on demand: setting index 4 in a list of two makes it five long, with 2 and 3 false.
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, false);
    list[static_cast<size_t>(index)] = true;
    return true;
}

void DailyRewardManager::Lengthen(std::vector<bool>& list, int length) {
    // Never shortens a list, and a length of zero or less changes nothing.
    const int target = std::min(length, kMaxListLength);
    if (target > 0 && list.size() < static_cast<size_t>(target)) list.resize(static_cast<size_t>(target), false);
}

bool DailyRewardManager::GetStatusClaim(int dayIndex) const { return GetFlag(mData.StatusClaim, dayIndex); }

void DailyRewardManager::SetStatusClaim(int dayIndex) {
    if (SetFlag(mData.StatusClaim, dayIndex, "day")) mDataChanged = true;
}

bool DailyRewardManager::GetStatusClaimAll() const {
    const auto& list = mData.StatusClaim;
    // Measures the stored list, not the table, so AddStatusClaim has to have brought it to the
    // calendar's length for "all" to mean every day. An empty list is not complete.
    return !list.empty() && std::all_of(list.begin(), list.end(), [](bool b) { return b; });
}

bool DailyRewardManager::GetStatusClaimAllNew() const {
    const auto& list = mData.StatusClaim;
    const size_t n = static_cast<size_t>(Count(Table7()));
    if (list.empty() || list.size() < n) return false;
    // Only the first n days count. With a 7-day table, entries from index 7 on do not matter.
    return std::all_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n), [](bool b) { return b; });
}

void DailyRewardManager::AddStatusClaim(int length) {
    Lengthen(mData.StatusClaim, length);
    mDataChanged = true;
}

void DailyRewardManager::SetCanClaimExtraDailyReward(bool value) {
    mData.CanClaimExtraDailyReward = value;
    mDataChanged = true;
}

void DailyRewardManager::AddCounterClaimDay() {
    if (mData.CounterClaimDay < kMaxListLength) ++mData.CounterClaimDay;
    mDataChanged = true;
}

bool DailyRewardManager::GetStatusClaimExtra(int index) const { return GetFlag(mData.StatusClaimExtra, index); }

void DailyRewardManager::SetStatusClaimExtra(int index) {
    if (SetFlag(mData.StatusClaimExtra, index, "extra reward")) mDataChanged = true;
}

// Does not set mDataChanged, unlike AddStatusClaim. The added entries are false, which is what
// GetFlag returns for missing ones anyway.
void DailyRewardManager::AddStatusClaimExtra(int length) { Lengthen(mData.StatusClaimExtra, length); }

bool DailyRewardManager::GetStatusClaimExtraNew(int index) const { return GetFlag(mData.statusClaimExtraNew, index); }

void DailyRewardManager::SetStatusClaimExtraNew(int index) {
    if (SetFlag(mData.statusClaimExtraNew, index, "7-day extra reward")) mDataChanged = true;
}

void DailyRewardManager::AddStatusClaimExtraNew(int length) { Lengthen(mData.statusClaimExtraNew, length); }

bool DailyRewardManager::HasAnyClaim() const {
    return std::any_of(mData.StatusClaim.begin(), mData.StatusClaim.end(), [](bool b) { return b; });
}

bool DailyRewardManager::HasGetAnyExtraNew() const {
    return std::any_of(mData.statusClaimExtraNew.begin(), mData.statusClaimExtraNew.end(), [](bool b) { return b; });
}

// ---- Popup choice ----

void DailyRewardManager::SetUseDailyRewardPopupNew(bool value) {
    mData.useDailyRewardPopupNew = value;
    mDataChanged = true;
}

void DailyRewardManager::SetHasSetUseDailyRewardPopup(bool value) {
    mData.hasSetUseDailyRewardPopup = value;
    mDataChanged = true;
}

// ---- Time ----

double DailyRewardManager::NextResetRemainSeconds() const {
    const DateTime now = Utility::GetCurrentTime();
    // The next midnight of this clock: 23:59:00 leaves 60 seconds, and exactly midnight leaves a
    // full 86,400, not 0.
    const DateTime next = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
    return std::chrono::duration<double>(next - now).count();
}

void DailyRewardManager::SaveTimeEventNoel() {
    // The date is fixed once, so later calls, even in another year, keep the first one.
    if (mData.hasSaveDurationEventNoel) return;
    using namespace std::chrono;
    const year_month_day today{floor<days>(Utility::GetCurrentTime())};
    dateTimeEventNoel = DateTime(sys_days{today.year() / December / 25});
    // The text is what gets saved; RevertDataTime rebuilds dateTimeEventNoel from it on the next
    // load.
    mData.durationSecondHideEventNoel = FormatDateTime(dateTimeEventNoel);
    mData.hasSaveDurationEventNoel = true;
    mDataChanged = true;
}

double DailyRewardManager::GetTimeEventNoel() const {
    // In floating point: the earliest date minus now does not fit the clock's integer ticks.
    using Seconds = std::chrono::duration<double>;
    // Negative once the date has passed, and hugely negative when there is no date.
    return Seconds(dateTimeEventNoel.time_since_epoch()).count() -
           Seconds(Utility::GetCurrentTime().time_since_epoch()).count();
}

void DailyRewardManager::RevertDataTime() {
    const auto parsed = ParseDateTime(mData.durationSecondHideEventNoel);
    dateTimeEventNoel = parsed ? *parsed : DateTime::min();
}

engine::Routine DailyRewardManager::CRCheckReset(float delay) {
    // Waits until the TimeServer has server time, since CheckReset would return without doing
    // anything before that. A missing TimeServer ends the wait, because Now then reads the device
    // clock.
    co_await engine::WaitUntil([] {
        TimeServer* ts = TimeServer::I();
        return !ts || ts->IsServerTime();
    });
    // A NaN, infinite or negative delay becomes 0.
    const float wait = std::isfinite(delay) && delay > 0.f ? delay : 0.f;
    // The loop has no exit of its own and runs until the routine is stopped.
    for (;;) {
        CheckReset();
        co_await engine::WaitForSeconds(wait);
    }
}

// ---- Date text ----

std::string DailyRewardManager::FormatDateTime(DateTime time) { return GameData::FormatDateText(time); }

std::optional<DateTime> DailyRewardManager::ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty() || text.size() > kMaxDateText) return std::nullopt;

    Parts p;
    // Each format gets its own cursor, because a failed attempt may already have moved on.
    Cursor iso{text};
    Cursor slashed{text};
    if (!ParseIso(iso, p)) {
        // ParseIso may have written fields before it failed: "12/25/2024" leaves 12 in year. The
        // second attempt has to start from zeros.
        p = Parts{};
        if (!ParseSlashed(slashed, p)) return std::nullopt;
    }
    // Digits limits the number of digits, not their value, so a minute of 99 gets this far.
    if (p.year < 1 || p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
    const year_month_day ymd{year(p.year), month(static_cast<unsigned>(p.month)), day(static_cast<unsigned>(p.day))};
    // Rejects dates that do not exist, such as month 13 or 30 February.
    if (!ymd.ok()) return std::nullopt;

    const long long daysSinceEpoch = sys_days{ymd}.time_since_epoch().count();
    // Local time minus its offset is UTC: 10:00 at +02:00 becomes 08:00.
    const long long secs = daysSinceEpoch * 86400LL + p.hour * 3600LL + p.minute * 60LL + p.second -
                           p.offsetMinutes * 60LL;
    // Both bounds lie a second inside the clock's range, which leaves room for the fraction added
    // below.
    constexpr long long kMax = duration_cast<seconds>(DateTime::duration::max()).count() - 1;
    constexpr long long kMin = duration_cast<seconds>(DateTime::duration::min()).count() + 1;
    if (secs > kMax || secs < kMin) return std::nullopt;
    return DateTime(duration_cast<KivFramework::Ticks>(seconds(secs)) + duration_cast<KivFramework::Ticks>(nanoseconds(p.nanos)));
}

namespace {

// The remote configuration reads the saved layout choice through start-up's hook.
[[maybe_unused]] const bool kLayoutHookWired = [] {
    // Runs while the constant is initialised, so no other code has to call it.
    StartupHooks::DailyRewardLayoutChoice = []() -> std::optional<bool> {
        // Asked first, so that the hook does not reach for a manager when there is none.
        if (!DailyRewardManager::IsInstanceValid()) return std::nullopt;
        const DailyRewardManager* daily = DailyRewardManager::I();
        // No value means that no choice was made, which differs from false, a choice of the 30-day
        // popup.
        if (!daily->HasSetUseDailyRewardPopup()) return std::nullopt;
        return daily->UseDailyRewardPopupNew();
    };
    return true;
}();

}  // namespace
