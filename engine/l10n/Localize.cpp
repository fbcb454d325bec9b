#include "engine/l10n/Localize.h"

#include "engine/l10n/LocalizationManager.h"
#include "engine/ui/Text.h"

namespace engine {

void Localize::SetTerm(std::string_view term) {
    term_ = std::string(term);
    OnLocalize();
}

void Localize::SetParameterValue(std::string_view n, std::string_view value, bool localize) {
    bool found = false;
    for (auto& [k, v] : params_)
        if (k == n) {
            v.assign(value);
            found = true;
        }
    if (!found) params_.emplace_back(std::string(n), std::string(value));
    if (localize) OnLocalize();
}

const std::string* Localize::GetParameterValue(std::string_view n) const {
    for (auto& [k, v] : params_)
        if (k == n) return &v;
    return nullptr;
}

void Localize::OnLocalize() {
    if (term_.empty()) return;
    // Both buffers keep their storage, so a counter refreshed every hit allocates nothing.
    LocalizationManager::TryGetTranslation(term_, template_);
    LocalizationManager::ApplyParameters(template_, params_, translation_);
    if (auto* t = GetComponent<Text>()) t->text = translation_;
}

void Localize::OnEnable() {
    // Room for the few parameters a text has, taken while its screen is built rather than at the
    // first value set during play.
    constexpr size_t kParamsReserved = 2;
    if (params_.capacity() < kParamsReserved) params_.reserve(kParamsReserved);
    LocalizationManager::OnLocalizeEvent().Add(this, [this] { OnLocalize(); });
    OnLocalize();
}

void Localize::OnDisable() { LocalizationManager::OnLocalizeEvent().RemoveAll(this); }

}  // namespace engine
