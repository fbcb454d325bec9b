#pragma once
// One key and text value of a build setting list.
#include <string>

namespace KivFramework {

struct KeyStringConfig {
    std::string key;
    std::string value;
};

}  // namespace KivFramework
