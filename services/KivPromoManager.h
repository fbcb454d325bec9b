#pragma once
// MINIMAL SEAM: the member of the cross-promotion manager that the remote-configuration service
// calls. The promotion manager replaces this header with the same signature; until then there is
// no instance (IsInstanceValid() false). Tests install a recorder through sInstance.
#include <string>

namespace KivFramework::Promo {

class KivPromoManager {
public:
    virtual ~KivPromoManager() = default;

    static KivPromoManager* I() { return sInstance; }
    static bool IsInstanceValid() { return sInstance != nullptr; }

    // The promotion list as JSON text; true when taken.
    virtual bool OnReceivePromoData(const std::string& json) {
        (void)json;
        return true;
    }

    static inline KivPromoManager* sInstance = nullptr;
};

}  // namespace KivFramework::Promo
