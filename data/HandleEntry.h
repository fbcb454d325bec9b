#pragma once
// One named asset of a catalogue: sprites carry a size, clips a length in seconds.
#include "engine/core/JsonFwd.h"

#include <string>

class HandleEntry {
public:
    std::string name;
    int width = 0;
    int height = 0;
    float length = 0.f;

    static const engine::FieldTable<HandleEntry>& Fields();
};
