#pragma once
// The pack catalogue asset (held by the framework's configuration).
#include "services/PackageInfo.h"

#include <vector>

namespace KivFramework::IAP {

struct IAPPackages {
    std::vector<PackageInfo> Data;
    const std::vector<PackageInfo>& CurrentData() const { return Data; }

    static const engine::FieldTable<IAPPackages>& Fields() {
        static const engine::FieldTable<IAPPackages> t{engine::F("Data", &IAPPackages::Data)};
        return t;
    }
};

}  // namespace KivFramework::IAP
