#pragma once
// One group of variants of a pack (sale variants share the first four parts of the default's
// product id): the variant offered now and the default.
#include "services/PackageInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KivFramework::IAP {

class ActivePackageInfo {
public:
    void SetPackageList(const std::string& defaultId, const std::vector<std::shared_ptr<PackageInfo>>& packages);
    // Makes the variant with that product id current when the group has it.
    void SetActivePackage(const std::string& id);

    const std::shared_ptr<PackageInfo>& CurrentActivePackage() const { return mCurrentActivePackage; }
    const std::string& DefaultPackageIdentifier() const { return mDefaultPackageIdentifier; }
    const std::map<std::string, std::shared_ptr<PackageInfo>>& PackageList() const { return mPackageList; }

private:
    std::shared_ptr<PackageInfo> mCurrentActivePackage;
    std::string mDefaultPackageIdentifier;
    std::map<std::string, std::shared_ptr<PackageInfo>> mPackageList;
};

}  // namespace KivFramework::IAP
