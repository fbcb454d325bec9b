#pragma once
// Languages and translated terms. Terms come from "Localization/terms.json" under the resource
// root, loaded on first use:
//
//   {"languages": ["English", "Chinese"],
//    "terms": {"CLAIM REWARD": ["CLAIM REWARD", "领取奖励"], ...}}
//
// Entry i of a term is its text in language i. The current language starts as the device's
// language when the table has it (any Chinese variant picks "Chinese"), else the first language.
// A term missing from the table translates to the term itself; a term without text in the
// current language uses the first language's text. The file is outside input: it is size-capped
// and read without throwing; bad entries are skipped with a warning.
#include "engine/core/Event.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class LocalizationManager {
public:
    static const std::vector<std::string>& GetAllLanguages();
    static const std::string& CurrentLanguage();
    // False (logged) for a language the table does not have. Listeners hear a change.
    static bool SetCurrentLanguage(std::string_view language);

    static std::string GetTranslation(std::string_view term);
    // False when the term is not in the table (out is then the term). `out` keeps its storage.
    static bool TryGetTranslation(std::string_view term, std::string& out);
    static bool HasTerm(std::string_view term);

    // Replaces every "{[NAME]}" of `text` by the value of parameter NAME, in one pass: values are
    // inserted as they are and never searched again. Unknown names stay as written.
    static std::string ApplyParameters(std::string_view text,
                                       const std::vector<std::pair<std::string, std::string>>& params);
    // The same into `out` (its storage reused); `text` must not point into `out`.
    static void ApplyParameters(std::string_view text,
                                const std::vector<std::pair<std::string, std::string>>& params, std::string& out);

    // The terms file under the resource root, or other text/files. Each load replaces the table;
    // false (logged, table emptied) when the content is unusable.
    static bool LoadTerms();
    static bool LoadTermsFromFile(const std::string& path);
    static bool LoadTermsFromText(std::string_view json, std::string_view source = "text");

    // Raised after the current language changed (and after a load), so texts can refresh.
    static Event<>& OnLocalizeEvent();

    static void Reset();

    static constexpr const char* kTermsPath = "Localization/terms.json";
    static constexpr size_t kMaxFileBytes = 8u << 20;
};

}  // namespace engine
