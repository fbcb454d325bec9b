#pragma once
// Shows the translation of a term on the Text of its object, with parameters "{[NAME]}" filled
// in, and follows language changes while enabled. Without a Text the translation is only kept.
#include "engine/core/GameObject.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Localize : public Behaviour {
    ENGINE_COMPONENT(Localize)

    const std::string& Term() const { return term_; }
    void SetTerm(std::string_view term);
    // Sets a parameter and shows the text again.
    void SetParameterValue(std::string_view name, std::string_view value, bool localize = true);
    const std::string* GetParameterValue(std::string_view name) const;
    // The text last produced.
    const std::string& Translation() const { return translation_; }
    // Translates and shows now.
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string term_;
    std::vector<std::pair<std::string, std::string>> params_;
    std::string translation_;
    std::string template_;  // the term's text before parameters; kept so a refresh reuses it
};

}  // namespace engine
