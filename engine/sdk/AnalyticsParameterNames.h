/*
 * Holds compile-time strings to pass as an event parameter's name, so call sites share one
 * spelling. The struct has only static members and needs no instance; changing a value changes the
 * key that appears in logged events.
 */
#pragma once
// The analytics SDK's standard parameter names.

namespace engine::sdk {

struct AnalyticsParameterNames {
    static constexpr const char* Level = "level";
    static constexpr const char* Character = "character";
    static constexpr const char* Score = "score";
    static constexpr const char* Value = "value";
    static constexpr const char* Currency = "currency";
    static constexpr const char* VirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ItemName = "item_name";
    static constexpr const char* ItemId = "item_id";
    static constexpr const char* ContentType = "content_type";
    static constexpr const char* Success = "success";
};

}  // namespace engine::sdk
