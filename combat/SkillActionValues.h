#pragma once
// Readers of the authored text values of skill action parameters. Numbers use a point as the
// decimal separator whatever the device language; nothing here throws. Each reader returns false
// for text that does not fit and leaves its output untouched then, so the caller keeps the default.
#include "data/HitDataIndexName.h"
#include "engine/math/Math.h"

#include <string_view>

class SkillActionValues {
public:
    // A whole number such as "1.5", "-2", "3e-1" or "+4" (spaces around allowed); finite only.
    static bool ReadFloat(std::string_view text, float& out);
    static bool ReadInt(std::string_view text, int& out);
    // Comma-separated numbers: three or more give x, y, z (the rest is ignored), two give x, y,
    // one gives x; missing components are 0. Every part that is read must be a number.
    static bool ReadVector(std::string_view text, engine::Vector3& out);
    // A member name of HitDataIndexName ("ULTI_MOVE_SMALL") or its number.
    static bool ReadHitIndex(std::string_view text, HitDataIndexName& out);

    static std::string_view Trim(std::string_view text);
};
