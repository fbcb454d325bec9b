#pragma once
// One parameter of a scripted skill action: which parameter, and its value as authored text.
#include "engine/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

// Parameter names; the member name is the key an action's parameters are looked up by.
enum class PARAM : int {
    position = 0,
    offset = 1,
    time_delay = 2,
    time_out = 3,
    name_anim = 4,
    name_event = 5,
    name_callback = 6,
    obj_id = 7,
    move_obj = 8,
    move_mode = 9,
    move_time = 10,
    move_ease = 11,
    hit_index = 12,
    hit_anim = 13,
    hit_stun = 14,
    out_camera_flip = 15,  // a value of move_mode, never a key
};

template <>
struct engine::EnumTraits<PARAM> {
    static bool IsValid(long long v) { return v >= 0 && v <= 15; }
};

struct SSData {
    PARAM Param = PARAM::position;
    std::string value;

    static const engine::FieldTable<SSData>& Fields();
};

// The member name of a parameter ("time_delay").
std::string_view ParamName(PARAM p);
