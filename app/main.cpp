// fuseclash: the host program. `fuseclash play` boots the game headless and reports what it did;
// `fuseclash battle` plays one battle and reports it; `fuseclash list` prints what a battle can be
// given.
#include "app/ChoiceList.h"
#include "app/CommandLine.h"
#include "app/Host.h"

#include <iostream>

int main(int argc, char** argv) {
    int code = 0;
    const std::optional<CommandLine::Command> cmd = CommandLine::Parse(argc, argv, std::cout, std::cerr, code);
    if (!cmd) return code;
    switch (cmd->kind) {
        case CommandLine::Kind::Battle:
            return Host::Battle(cmd->battle, std::cout);
        case CommandLine::Kind::List:
            return ChoiceList::Print(cmd->list, std::cout, std::cerr);
        case CommandLine::Kind::Play:
            break;
    }
    Host host(cmd->play, std::cout);
    return host.Play();
}
