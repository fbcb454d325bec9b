// fuseclash: the host program. `fuseclash play` boots the game headless and reports what it did.
#include "app/CommandLine.h"
#include "app/Host.h"

#include <iostream>

int main(int argc, char** argv) {
    int code = 0;
    const std::optional<HostOptions> options = CommandLine::Parse(argc, argv, std::cout, std::cerr, code);
    if (!options) return code;
    Host host(*options, std::cout);
    return host.Play();
}
