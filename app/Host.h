#pragma once
// Runs the game in-process: settings, platform facts, the engine, the start and game scenes, the
// frames; then reports what the boot did (a transcript, and JSON with --report).
//
// Frames advance a virtual clock: as fast as possible, or paced to 60 fps with --realtime and while
// a network exchange is under way (so waiting for a peer takes its wall-clock time).
#include "app/BattleOptions.h"
#include "app/BootReport.h"
#include "app/HostOptions.h"
#include "engine/prefs/FolderLock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class Host {
public:
    Host(HostOptions options, std::ostream& out);
    // Puts the simulated services back in their scripted mode, so a run in-process (the tests)
    // leaves the next one as it found it.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    static constexpr int kStartUpFailed = 4;
    static constexpr int kSaveFailed = 5;
    // Held in the data folder for the length of a run.
    static constexpr const char* kLockFile = "fuseclash.lock";
    // Exit code of `fuseclash play`: 0 when the boot reached the hub, 1 when it did not, 2 when the
    // report could not be written, 3 when the start-up filter kept the player out, 4 when the run
    // could not start (data folder in use or unusable, content folder or settings unusable; no
    // save is touched), 5 when the final save could not be written (the previous save stays).
    int Play();
    const BootReport& Report() const { return report_; }
    // `fuseclash battle` (BattleRun): boots as Play does, then plays one battle.
    static int Battle(const BattleOptions& options, std::ostream& out);

private:
    friend class BattleRun;
    friend class MenuAutoPlayer;
    // Registers the game's scenes and screens, loads the start scene and runs frames until the boot
    // has asked for the hub or the start-up filter kept the player out.
    void StartGame();
    // Settings, platform facts and a fresh engine; the reason the run cannot start, or "".
    std::string Configure();
    static std::string SettingsProblem();
    // The file the remote-config stand-in reads, chosen with the settings file.
    static std::filesystem::path RemoteValuesFile(const std::filesystem::path& settingsFile);
    // The exchanges still waiting, as causes.
    void SayPending();
    // One frame; false once the wall-clock limit of a wait is spent.
    void Frame();
    // Frames in a row after which a game clock that has not moved counts as frozen (10 s of frames).
    static constexpr int kFrozenFrames = 600;
    // Game time has not advanced for kFrozenFrames frames.
    bool GameTimeFrozen() const { return frozenFrames_ >= kFrozenFrames; }
    static std::string FrozenCause();
    // Frames until pred() holds or `gameSeconds` of game time (or a wall-clock cap) have passed.
    bool RunUntil(const std::function<bool()>& pred, float gameSeconds);
    bool StartUpSettled() const;
    // Waits a little for the analytics posts still open, then says what is dropped.
    void WaitForAnalyticsPosts();
    static constexpr float kAnalyticsExitWaitSeconds = 2.f;
    // Plays the matches asked for through the menus; false when one failed for another reason than
    // a screen the game does not provide yet.
    bool PlayMatches();
    // Runs the content check over the resources in use and says what it found.
    void CheckContent();
    void Collect();
    void CollectAds();
    void Transcript();
    bool WriteReport();
    // The run's last save: the changed records and the preferences. "" when both were written
    // (or had nothing to write), else the transcript's line saying why not.
    std::string FinalSave();
    // Lets go of the data folder: the end of a run.
    void Release();
    void Say(const std::string& line);

    HostOptions opt_;
    std::ostream& out_;
    BootReport report_;
    std::vector<std::string> contentProblems_;
    std::unique_ptr<engine::FolderLock> lock_;
    // Frames in a row whose tick left game time where it was.
    int frozenFrames_ = 0;
};
