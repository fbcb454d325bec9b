/*
 * Lists the fields of an authored parameter and turns a PARAM into its authored key.
 */
#include "combat/SSData.h"

#include <array>

const engine::FieldTable<SSData>& SSData::Fields() {
    static const engine::FieldTable<SSData> t{engine::F("Param", &SSData::Param), engine::F("value", &SSData::value)};
    return t;
}

std::string_view ParamName(PARAM p) {
    static constexpr std::array<std::string_view, 16> kNames = {
        "position", "offset",   "time_delay", "time_out",  "name_anim", "name_event", "name_callback", "obj_id",
        "move_obj", "move_mode", "move_time", "move_ease", "hit_index", "hit_anim",   "hit_stun",      "out_camera_flip"};
    const auto i = static_cast<size_t>(p);
    // Names stand in enum order, so the value is the index; 16 or a negative (huge as size_t)
    // gives an empty view.
    return i < kNames.size() ? kNames[i] : std::string_view();
}
