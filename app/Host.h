#pragma once
// Runs the game in-process: settings, platform facts, the engine, the start and game scenes, the
// frames; then reports what the boot did (a transcript, and JSON with --report).
//
// Frames advance a virtual clock: as fast as possible, or paced to 60 fps with --realtime and while
// a network exchange is under way (so waiting for a peer takes its wall-clock time).
#include "app/BattleOptions.h"
#include "app/BootReport.h"
#include "app/HostOptions.h"

#include <functional>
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
    // Exit code of `fuseclash play`: 0 when the boot reached the hub, 1 when it did not, 2 when the
    // report could not be written, 3 when the start-up filter kept the player out, 4 when the run
    // could not start (data folder, content folder or settings unusable; no save is touched).
    int Play();
    const BootReport& Report() const { return report_; }
    // `fuseclash battle` (BattleRun): boots as Play does, then plays one battle.
    static int Battle(const BattleOptions& options, std::ostream& out);

private:
    friend class BattleRun;
    // Registers the game's scenes and screens, loads the start scene and runs frames until the boot
    // has asked for the hub or the start-up filter kept the player out.
    void StartGame();
    // Settings, platform facts and a fresh engine; the reason the run cannot start, or "".
    std::string Configure();
    static std::string SettingsProblem();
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
    // Runs the content check over the resources in use and says what it found.
    void CheckContent();
    void Collect();
    void CollectAds();
    void Transcript();
    bool WriteReport();
    void Say(const std::string& line);

    HostOptions opt_;
    std::ostream& out_;
    BootReport report_;
    std::vector<std::string> contentProblems_;
    // Frames in a row whose tick left game time where it was.
    int frozenFrames_ = 0;
};
