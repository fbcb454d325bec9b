#pragma once
// Runs the game in-process: settings, platform facts, the engine, the game scene, the frames.
#include "app/HostOptions.h"

#include <ostream>
#include <string>

class Host {
public:
    Host(HostOptions options, std::ostream& out);
    // Exit code of `fuseclash play`.
    int Play();

private:
    void Configure();
    void RunFrames(float seconds);
    void Say(const std::string& line);

    HostOptions opt_;
    std::ostream& out_;
};
