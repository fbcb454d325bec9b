// fuseclash: the host program. `fuseclash play` boots the game headless and reports what it did;
// `fuseclash battle` plays one battle and reports it.
#include "app/CommandLine.h"
#include "app/Host.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    int code = 0;
    if (argc >= 2 && std::string(argv[1]) == CommandLine::kBattleCommand) {
        const std::optional<BattleOptions> battle = CommandLine::ParseBattle(argc, argv, std::cout, std::cerr, code);
        if (!battle) return code;
        return Host::Battle(*battle, std::cout);
    }
    const std::optional<HostOptions> options = CommandLine::Parse(argc, argv, std::cout, std::cerr, code);
    if (!options) return code;
    Host host(*options, std::cout);
    return host.Play();
}
