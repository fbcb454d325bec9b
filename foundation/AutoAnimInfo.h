#pragma once
// One step of an automatic animation sequence: the animation's name, whether it loops and how long
// it plays.
#include "engine/core/Json.h"

#include <string>

namespace KivFramework {

struct AutoAnimInfo {
    std::string name;
    bool loop = false;
    float duration = 0.f;

    static const engine::FieldTable<AutoAnimInfo>& Fields() {
        static const engine::FieldTable<AutoAnimInfo> t{engine::F("name", &AutoAnimInfo::name),
                                                        engine::F("loop", &AutoAnimInfo::loop),
                                                        engine::F("duration", &AutoAnimInfo::duration)};
        return t;
    }
};

}  // namespace KivFramework
