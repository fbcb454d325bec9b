#pragma once
// A package id and its store app id on the other mobile platform.
#include <string>

namespace KivFramework {

struct iOSAppIdData {
    std::string packageId;
    std::string appId;

    iOSAppIdData() = default;
    iOSAppIdData(std::string package, std::string app) : packageId(std::move(package)), appId(std::move(app)) {}
};

}  // namespace KivFramework
