/*
 * Turns the results of a run into the JSON report, grouping the server, analytics and advert
 * values into nested objects; some fields, such as the missing screens and the save result, are
 * left out.
 */
#include "app/BootReport.h"

#include "features/LivePopupPolicy.h"

engine::Json BootReport::ToJson() const {
    engine::Json server = engine::Json::object();
    server["logged_in"] = logged_in;
    server["server_time_utc"] = server_time_utc ? engine::Json(*server_time_utc) : engine::Json(nullptr);
    server["region_allowed"] = region_allowed;

    engine::Json j = engine::Json::object();
    j["boot_ok"] = boot_ok;
    j["screens_pushed"] = screens_pushed;
    j["records"] = records;
    j["save_file"] = save_file;
    j["errors"] = errors;
    j["matches"] = engine::Json(matches);
    // Default counts fill in when nothing was recorded, so the key holds an object and never null.
    j["live"] = live ? *live : LivePopupPolicy::Counts{}.ToJson();
    j["server"] = std::move(server);
    j["analytics"] = {{"ready", analytics_ready},
                      {"events_sent", analytics_events_sent},
                      {"offline_buffered", analytics_offline_buffered}};
    engine::Json ads = engine::Json::object();
    ads["initialised"] = ads_initialised;
    ads["interstitial_ready"] = ads_interstitial_ready;
    ads["rewarded_ready"] = ads_rewarded_ready;
    j["ads"] = std::move(ads);
    return j;
}
