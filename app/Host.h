#pragma once
// Runs the game in-process: settings, platform facts, the engine, the start and game scenes, the
// frames; then reports what the boot did (a transcript, and JSON with --report).
//
// Frames advance a virtual clock: as fast as possible (while a network exchange is under way the
// clock stands still, so a reply takes no game time), or paced to 60 fps with --realtime.
#include "app/BootReport.h"
#include "app/HostOptions.h"

#include <functional>
#include <ostream>
#include <string>

class Host {
public:
    Host(HostOptions options, std::ostream& out);
    // Exit code of `fuseclash play`: 0 when the boot reached the hub, 1 when it did not, 2 when the
    // report could not be written, 3 when the start-up filter kept the player out.
    int Play();
    const BootReport& Report() const { return report_; }

private:
    void Configure();
    // One frame; false once the wall-clock limit of a wait is spent.
    void Frame();
    // Frames until pred() holds or `gameSeconds` of game time (or a wall-clock cap) have passed.
    bool RunUntil(const std::function<bool()>& pred, float gameSeconds);
    bool StartUpSettled() const;
    void Collect();
    void CollectAds();
    void Transcript();
    bool WriteReport();
    void Say(const std::string& line);

    HostOptions opt_;
    std::ostream& out_;
    BootReport report_;
};
