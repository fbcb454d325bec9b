/*
 * Turns a JSON value into text, compact or indented by four spaces.
 */
#include "foundation/JsonHelper.h"

std::string JsonHelper::Dump(const engine::Json& j, bool prettyPrint) {
    if (!prettyPrint) return engine::DumpJson(j);
    // The replace handler writes U+FFFD for invalid UTF-8 where the default would throw.
    return j.dump(4, ' ', false, engine::Json::error_handler_t::replace);
}
