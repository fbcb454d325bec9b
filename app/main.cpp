// fuseclash: the host program. `fuseclash play` boots the game headless and reports what it did.
#include "app/Host.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"fuseclash: a single-player fighting game, run headless"};
    app.require_subcommand(1);
    HostOptions opt;
    CLI::App* play = app.add_subcommand("play", "Boot the game and play matches with the automatic player");
    play->add_option("--matches", opt.matches, "Matches to play (0: boot, report and exit)")->check(CLI::NonNegativeNumber);
    play->add_option("--seed", opt.seed, "Seed of the game's random draws");
    play->add_option("--data-dir", opt.dataDir, "Persistent folder (save file, preferences)");
    play->add_option("--resources", opt.resourcesDir, "Packaged content folder")->check(CLI::ExistingDirectory);
    play->add_option("--config", opt.configFile, "Settings file")->check(CLI::ExistingFile);
    play->add_option("--report", opt.reportFile, "Write a JSON report of the boot to this file");
    play->add_flag("--realtime", opt.realtime, "Pace frames to the wall clock at 60 fps");
    play->add_option("--log-level", opt.logLevel, "info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    CLI11_PARSE(app, argc, argv);

    Host host(opt, std::cout);
    return host.Play();
}
