#pragma once
// Platform facts and the OS bridge, settable by tests and the host: the persistent folder,
// advertising id, locale and region, system language, device facts, app identity, reachability,
// local addresses, open URL (recorded; http, https and mailto only), native alert, haptics.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The engine's system-language numbering (values are stored and compared as integers).
enum class SystemLanguage {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14,
    German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21,
    Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28,
    Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35,
    Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41,
    Unknown = 42, Hungarian2 = 43
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct PlatformFacts {
    std::string persistentDataPath = "./fuseclash-data";
    std::string advertisingId;  // "" when the platform has none
    bool advertisingIdFails = false;
    std::string localeCountry = "US";
    bool localeCountryFails = false;
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string regionTwoLetter = "US";
    std::string deviceModel = "fuseclash-headless";
    std::string deviceName = "headless";
    std::string deviceUniqueIdentifier = "00000000-0000-0000-0000-000000000000";
    std::string vendorId;  // the identifier for this vendor's apps; "" when the platform has none
    std::string graphicsDeviceName = "headless-gpu";
    int systemMemorySize = 4096;  // MB
    std::string appVersion = "1.0.0";
    std::string productName = "fuseclash";
    std::string packageId = "com.fuseclash.game";
    std::string hostName = "localhost";
    std::vector<std::string> localIPv4 = {"127.0.0.1"};
    NetworkReachability reachability = NetworkReachability::NotReachable;
    std::string cpuInfoPath = "/proc/cpuinfo";
    // Build-version fields of the OS.
    std::string buildBaseOs, buildCodename = "REL", buildIncremental = "0", buildRelease = "13", buildSdk = "33",
                buildSecurityPatch = "2026-01-01";
    int buildPreviewSdkInt = 0, buildSdkInt = 33;
    // The app icon in use: "" for the default icon, else an alternate icon's name.
    std::string alternateIconName;
};

struct AlertRequest {
    std::string title, message, positive, negative;
    std::function<void(bool)> callback;
};

class Platform {
public:
    static PlatformFacts& Facts();
    static void Reset();

    static const std::string& persistentDataPath() { return Facts().persistentDataPath; }
    static void SetPersistentDataPath(std::string path) { Facts().persistentDataPath = std::move(path); }
    static NetworkReachability internetReachability();
    static void SetReachability(NetworkReachability r) { Facts().reachability = r; }
    // How often the platform was asked for reachability (tests check throttling).
    static int ReachabilityQueries();

    // Throws std::runtime_error when the bridge is set to fail.
    static std::string AdvertisingId();

    // A new random identifier in the form 8-4-4-4-12 of lower-case hex digits (version 4).
    static std::string NewDeviceId();
    // The device id, vendor id and advertising id of the device a data folder stands for: read from
    // "<folder>/device.json", or made once and kept there, so every folder is a device of its own
    // and stays the same one. A file that cannot be read is made again (logged); false when the ids
    // could not be kept (they still hold for this run).
    static bool AdoptDeviceIds(const std::string& folder);
    // This machine's IPv4 addresses, loopback included, as the system lists them.
    static std::vector<std::string> SystemIPv4Addresses();
    static std::string LocaleCountry();

    // http, https and mailto only; others are refused (false) and logged.
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();

    // A native alert is a modal; tests answer it with AnswerAlert.
    static void ShowAlert(AlertRequest request);
    static bool HasAlert();
    static const AlertRequest* CurrentAlert();
    static void AnswerAlert(bool positive);

    // Switches the app icon ("" = the default); recorded in Facts().alternateIconName.
    static void SetAlternateIconName(const std::string& name);

    static void Vibrate();  // a light impact
    static int VibrationCount();
};

}  // namespace engine
