#pragma once
// The player's progress through the daily login calendar, kept as the saved record "dailyreward".
// A new calendar day starts once per UTC calendar day (day-of-year compared, so New Year rolls
// over) and only after the previous day was claimed: days without a launch are neither skipped nor
// punished. It also says which extra reward is due, which of the two calendar popups the player
// sees, how long is left to the next UTC midnight, and keeps the Christmas event's end date.
//
// The day comes from TimeServer (the device's UTC clock); without a TimeServer in the scene the
// device clock is read directly.
//
// The stored record is untrusted: a value that is missing, of the wrong type or out of range takes
// its default at load and the other values are kept; text that is not a JSON object is refused
// (RecordLoadError), so the save system can offer the backup's copy. Reads by index answer false
// outside a list.
// Main thread only.
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/tasks/Routine.h"
#include "foundation/ISaveData.h"
#include "foundation/SingletonComponent.h"
#include "foundation/Utility.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfigDailyReward;

class DailyRewardManager : public KivFramework::SingletonComponent<DailyRewardManager>,
                           public KivFramework::ISaveData {
    ENGINE_COMPONENT(DailyRewardManager)

    static constexpr const char* kSaveName = "dailyreward";
    // Claim lists never need more entries than a calendar has days; longer requests are refused.
    static constexpr int kMaxListLength = 4096;

    // The saved record "dailyreward": keys are the field names, in this order. Files written by
    // every earlier version must keep loading: nothing is renamed, and the lists only grow.
    class SaveGameData {
    public:
        int CurrentDay = -1;  // UTC day of the year (1..366) of the last roll-over that found a new day
        bool CanClaimDailyReward = false;
        int IndexDay = -1;             // today's record, 0-based, in the daily tables
        std::vector<bool> StatusClaim;  // claimed per day record; shared by both popups
        bool CanClaimExtraDailyReward = false;
        int CounterClaimDay = -1;            // position in ListIdExtraDaily of the latest extra reached
        std::vector<bool> StatusClaimExtra;  // 30-day extras claimed, by that position
        bool canClaimExtraDailyRewardNew = false;
        std::vector<bool> statusClaimExtraNew;  // 7-day extras claimed, by position among them
        bool useDailyRewardPopupNew = false;
        bool hasSetUseDailyRewardPopup = false;
        std::string durationSecondHideEventNoel;  // the Christmas end, UTC, in the FormatDateTime form
        bool hasSaveDurationEventNoel = false;

        bool operator==(const SaveGameData&) const = default;
        static const engine::FieldTable<SaveGameData>& Fields();
    };

    // Raised every time CanClaimDailyReward is set, whatever the value.
    static inline engine::Event<> EventUpdateNotifyDailyReward;
    // Set once every saved record has loaded.
    static inline bool IsDataLoaded = false;

    DailyRewardManager();

    // ---- Save contract ----
    engine::Json GetData() override;
    void SetData(const std::string& data) override;
    void OnAllDataLoaded() override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool value) override { mDataChanged = value; }

    // ---- Day and claim state ----
    // The roll-over check: on a new UTC day, and when the previous day was claimed, the next
    // record becomes claimable (with its extra, when it carries one).
    void CheckReset();
    bool CanClaimDailyReward() const { return mData.CanClaimDailyReward; }
    void SetCanClaimDailyReward(bool value);
    int GetIndexDay() const { return mData.IndexDay; }
    int GetCurrentDay() const { return mData.CurrentDay; }
    // Next record, held at the last one of the 30-day table (at 0 when it is empty).
    void AddIndexDay();

    bool GetStatusClaim(int dayIndex) const;
    void SetStatusClaim(int dayIndex);
    bool GetStatusClaimAll() const;
    // The first N flags, N being the 7-day table's record count.
    bool GetStatusClaimAllNew() const;
    void AddStatusClaim(int length);

    bool CanClaimExtraDailyReward() const { return mData.CanClaimExtraDailyReward; }
    void SetCanClaimExtraDailyReward(bool value);
    int GetCounterClaimDay() const { return mData.CounterClaimDay; }
    void AddCounterClaimDay();

    bool GetStatusClaimExtra(int index) const;
    void SetStatusClaimExtra(int index);
    void AddStatusClaimExtra(int length);  // does not mark the record changed
    bool GetStatusClaimExtraNew(int index) const;
    void SetStatusClaimExtraNew(int index);
    void AddStatusClaimExtraNew(int length);  // does not mark the record changed

    bool CanClaimExtraDailyRewardNew() const { return mData.canClaimExtraDailyRewardNew; }
    void SetCanClaimExtraDailyRewardNew(bool value) { mData.canClaimExtraDailyRewardNew = value; }

    bool HasAnyClaim() const;
    bool HasGetAnyExtraNew() const;

    // Ids, in table order, of the 30-day records whose extra reward is not empty.
    const std::vector<int>& ListIdExtraDaily() const { return mListIdExtraDaily; }
    void SetListIdExtraDaily(std::vector<int> ids) { mListIdExtraDaily = std::move(ids); }

    // ---- Popup choice ----
    bool UseDailyRewardPopupNew() const { return mData.useDailyRewardPopupNew; }
    void SetUseDailyRewardPopupNew(bool value);
    bool HasSetUseDailyRewardPopup() const { return mData.hasSetUseDailyRewardPopup; }
    void SetHasSetUseDailyRewardPopup(bool value);

    // ---- Time ----
    // Seconds until the next UTC midnight.
    double NextResetRemainSeconds() const;
    // Stores December 25, 00:00 UTC of the current year as the Christmas end, once for good.
    void SaveTimeEventNoel();
    // Seconds from now to the Christmas end; negative once it has passed (hugely so when none).
    double GetTimeEventNoel() const;
    // Reads the stored Christmas end; the earliest date when there is none or it does not parse.
    void RevertDataTime();
    KivFramework::DateTime DateTimeEventNoel() const { return dateTimeEventNoel; }

    // Waits until the clock is ready, then checks the roll-over every `delay` seconds for good.
    engine::Routine CRCheckReset(float delay);

    const SaveGameData& Data() const { return mData; }

    // ---- Date text ----
    // UTC as "MM/dd/yyyy HH:mm:ss", "12/25/2024 00:00:00" (earlier versions wrote ISO 8601).
    static std::string FormatDateTime(KivFramework::DateTime time);
    // Reads ISO 8601 ("2024-12-25", "2024-12-25T00:00:00", optional fraction and "Z" or a
    // +hh:mm offset, "T" or a space) and the "MM/dd/yyyy HH:mm:ss" form with an optional AM/PM;
    // nullopt for anything else or a date the clock cannot hold.
    static std::optional<KivFramework::DateTime> ParseDateTime(std::string_view text);
    // 1..366.
    static int DayOfYear(KivFramework::DateTime time);

private:
    // Replaces what is broken in a stored record by its default.
    void ReadStored(const engine::Json& stored);
    void RebuildListIdExtraDaily();
    void MigratePopupChoice();
    KivFramework::DateTime Now() const;

    static const ConfigDailyReward* Table30();
    static const ConfigDailyReward* Table7();
    static int Count(const ConfigDailyReward* table);
    static bool GetFlag(const std::vector<bool>& list, int index);
    // False (with a warning) for a negative or absurd index; the list grows to reach the index.
    static bool SetFlag(std::vector<bool>& list, int index, const char* what);
    static void Lengthen(std::vector<bool>& list, int length);

    SaveGameData mData;
    bool mDataChanged = false;
    std::vector<int> mListIdExtraDaily;
    KivFramework::DateTime dateTimeEventNoel = KivFramework::DateTime::min();
    mutable bool mWarnedNoTimeServer = false;
};
