#pragma once
// What `fuseclash list` was asked to print.
#include <string>

struct ListOptions {
    std::string what;          // "fighters", "maps", "levels" or "ai"
    std::string resourcesDir;  // empty: the packaged resources/
};
