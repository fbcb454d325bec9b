/*
 * Rebuilds a group of pack variants as a map keyed by Android product id, then points the current
 * variant at the entry asked for.
 */
#include "services/ActivePackageInfo.h"

namespace KivFramework::IAP {

void ActivePackageInfo::SetPackageList(const std::string& defaultId,
                                       const std::vector<std::shared_ptr<PackageInfo>>& packages) {
    mDefaultPackageIdentifier = defaultId;
    mPackageList.clear();
    for (const auto& p : packages) mPackageList[p->PackageIdentifier.android] = p;
    SetActivePackage(defaultId);
}

void ActivePackageInfo::SetActivePackage(const std::string& id) {
    // An id the map lacks changes nothing.
    auto it = mPackageList.find(id);
    if (it != mPackageList.end()) mCurrentActivePackage = it->second;
}

}  // namespace KivFramework::IAP
