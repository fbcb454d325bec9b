/*
 * Holds one shared table of languages and terms, filled on first use, that the static methods read
 * and replace. A load from a file checks the path and size, then passes the text on to be parsed
 * into local containers, which move into the shared state once the last check has passed. A
 * rejected load empties the table instead. Both outcomes choose a current language and then raise
 * the change event, so listeners see the finished state. Lookups turn the current language into an
 * index and read that position of a term's texts.
 */
#include "engine/l10n/LocalizationManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

// The two limits act differently: a 65th language rejects the whole load, while terms past the
// second limit are dropped with a warning and the rest is kept.
constexpr size_t kMaxLanguages = 64;
constexpr size_t kMaxTerms = 200000;

struct State {
    // Also set by a failed load, so a missing file is tried once and not again at each lookup.
    bool loaded = false;
    std::vector<std::string> languages;
    // The transparent comparison lets find and count take a string_view without building a
    // std::string.
    std::map<std::string, std::vector<std::string>, std::less<>> terms;
    std::string current;
    Event<> changed;
};
State& S() {
    static State s;
    return s;
}

// The static initializer runs once, so repeated calls register a single reset listener. Every path
// that loads the table or hands out the event comes through here first.
void EnsureHooked() {
    static const bool once = [] {
        Engine::AddResetListener([] { LocalizationManager::Reset(); });
        return true;
    }();
    (void)once;
}

void EnsureLoaded() {
    EnsureHooked();
    if (!S().loaded) LocalizationManager::LoadTerms();
}

// The device's language by the engine's names (SystemLanguage order).
std::string SystemLanguageName(SystemLanguage l) {
    static constexpr const char* kNames[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
        "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
        "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish",
        "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
        "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown", "Hungarian"};
    const int i = static_cast<int>(l);
    // A value outside the table gives "Unknown", which PickLanguage treats like any other name: if
    // the list lacks it, the first language is used.
    if (i < 0 || i >= static_cast<int>(std::size(kNames))) return "Unknown";
    return kNames[i];
}

bool Has(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Keeps the current language across a reload if the new list still has it; otherwise chooses from
// the device language. Raises no event, that is left to the callers.
void PickLanguage() {
    State& s = S();
    if (s.languages.empty()) {
        s.current.clear();
        return;
    }
    if (Has(s.languages, s.current)) return;
    const SystemLanguage sys = Platform::Facts().systemLanguage;
    std::string want = SystemLanguageName(sys);
    // An exact variant wins over the general name. With {"English", "Chinese"} and a
    // ChineseSimplified device, the first lookup fails and "Chinese" is taken; a list that has
    // "ChineseSimplified" keeps it.
    if (!Has(s.languages, want) &&
        (sys == SystemLanguage::ChineseSimplified || sys == SystemLanguage::ChineseTraditional))
        want = "Chinese";
    s.current = Has(s.languages, want) ? want : s.languages.front();
}

// Position of the current language, which is also the position of its text in each term. -1 when
// the list is empty.
int LanguageIndex() {
    const State& s = S();
    for (size_t i = 0; i < s.languages.size(); ++i)
        if (s.languages[i] == s.current) return static_cast<int>(i);
    return -1;
}

// Common exit of the loaders; returns false so that they can return its result directly. Listeners
// are told as well, since their terms now translate to themselves.
bool Fail(std::string_view source, std::string_view why) {
    Debug::LogErrorf("Localization: {} {}; no terms loaded", source, why);
    State& s = S();
    s.languages.clear();
    s.terms.clear();
    s.loaded = true;
    // With the list empty this clears the current language, so the next good load chooses by
    // device again.
    PickLanguage();
    s.changed.Invoke();
    return false;
}

}  // namespace

const std::vector<std::string>& LocalizationManager::GetAllLanguages() {
    EnsureLoaded();
    return S().languages;
}

const std::string& LocalizationManager::CurrentLanguage() {
    EnsureLoaded();
    return S().current;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view language) {
    EnsureLoaded();
    State& s = S();
    if (!Has(s.languages, language)) {
        Debug::LogWarningf("Localization: unknown language '{}'", language);
        return false;
    }
    // Choosing the language already in use succeeds without waking the listeners.
    if (s.current == language) return true;
    s.current = std::string(language);
    s.changed.Invoke();
    return true;
}

// The result tells whether the term exists, not whether it has text in the current language. With
// English and Chinese listed and Chinese current, a term holding just ["OK"] has no index 1, so
// out becomes "OK" and the result is true.
bool LocalizationManager::TryGetTranslation(std::string_view term, std::string& out) {
    EnsureLoaded();
    const State& s = S();
    auto it = s.terms.find(term);
    if (it == s.terms.end()) {
        out.assign(term);
        return false;
    }
    const int i = LanguageIndex();
    const auto& texts = it->second;
    if (i >= 0 && static_cast<size_t>(i) < texts.size() && !texts[static_cast<size_t>(i)].empty())
        out = texts[static_cast<size_t>(i)];
    else if (!texts.empty() && !texts.front().empty())
        out = texts.front();
    else
        out.assign(term);
    return true;
}

std::string LocalizationManager::GetTranslation(std::string_view term) {
    std::string out;
    TryGetTranslation(term, out);
    return out;
}

bool LocalizationManager::HasTerm(std::string_view term) {
    EnsureLoaded();
    return S().terms.count(term) != 0;
}

std::string LocalizationManager::ApplyParameters(std::string_view text,
                                                 const std::vector<std::pair<std::string, std::string>>& params) {
    std::string out;
    ApplyParameters(text, params, out);
    return out;
}

void LocalizationManager::ApplyParameters(std::string_view text,
                                          const std::vector<std::pair<std::string, std::string>>& params,
                                          std::string& out) {
    out.clear();
    if (params.empty()) {
        out.append(text);
        return;
    }
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find("{[", i);
        if (open == std::string_view::npos) break;
        const size_t close = text.find("]}", open + 2);
        if (close == std::string_view::npos) break;
        const std::string_view key = text.substr(open + 2, close - open - 2);
        const std::string* value = nullptr;
        // The search runs to the end, so the last of several parameters with the same name wins.
        for (auto& [k, v] : params)
            if (k == key) value = &v;
        out.append(text.substr(i, open - i));
        if (value) {
            // In "Hi {[A]}!" the marker opens at 3 and closes at 6, so copying goes on at 8 with
            // "!".
            out.append(*value);
            i = close + 2;
        } else {
            // Stepping over the opening marker alone matters for "{[X {[A]}": the first key read
            // is "X {[A", which is unknown, and the search from 2 then finds A.
            out.append("{[");
            i = open + 2;  // an unknown name stays; what follows may still hold a known one
        }
    }
    // Copies the tail, including an opening marker that is never closed. At the very end of the
    // text this appends nothing.
    out.append(text.substr(i));
}

bool LocalizationManager::LoadTerms() {
    return LoadTermsFromFile((Resources::Root() / kTermsPath).string());
}

bool LocalizationManager::LoadTermsFromFile(const std::string& path) {
    EnsureHooked();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(path, "is missing");
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never pulled into memory.
    if (ec || size > kMaxFileBytes) return Fail(path, "is too large or unreadable");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in.good() && !in.eof()) return Fail(path, "could not be read");
    return LoadTermsFromText(ss.str(), path);
}

// The file loader ends here too; source serves to name the input in log messages.
bool LocalizationManager::LoadTermsFromText(std::string_view json, std::string_view source) {
    EnsureHooked();
    if (json.size() > kMaxFileBytes) return Fail(source, "is too large");
    auto j = ParseJson(json, kMaxFileBytes);
    if (!j || !j->is_object()) return Fail(source, "is not a JSON object");
    auto langs = j->find("languages");
    if (langs == j->end() || !langs->is_array() || langs->empty()) return Fail(source, "has no \"languages\" list");

    std::vector<std::string> languages;
    for (const auto& l : *langs) {
        if (!l.is_string() || l.get_ref<const std::string&>().empty()) return Fail(source, "has a language that is not a name");
        if (languages.size() >= kMaxLanguages) return Fail(source, "has too many languages");
        languages.push_back(l.get<std::string>());
    }

    std::map<std::string, std::vector<std::string>, std::less<>> terms;
    int skipped = 0;
    // A table without "terms" is accepted: it offers its languages, and each term translates to
    // itself.
    if (auto t = j->find("terms"); t != j->end()) {
        if (!t->is_object()) return Fail(source, "has \"terms\" that are not an object");
        for (auto it = t->begin(); it != t->end(); ++it) {
            if (terms.size() >= kMaxTerms) {
                Debug::LogWarningf("Localization: {} has more than {} terms; the rest are ignored", source, kMaxTerms);
                break;
            }
            if (!it->is_array()) {
                ++skipped;
                continue;
            }
            std::vector<std::string> texts;
            for (const auto& v : *it) {
                // Texts beyond the number of languages have no index to be read by and are
                // dropped.
                if (texts.size() >= languages.size()) break;
                // An entry that is not a string becomes empty rather than being left out, so later
                // texts keep their language: ["A", 5, "C"] is stored as "A", "", "C".
                texts.push_back(v.is_string() ? v.get<std::string>() : std::string());
            }
            terms[it.key()] = std::move(texts);
        }
    }
    if (skipped) Debug::LogWarningf("Localization: {} skipped {} terms that are not lists of texts", source, skipped);

    State& s = S();
    s.languages = std::move(languages);
    s.terms = std::move(terms);
    // Must come before the event: a listener asking for a translation passes through EnsureLoaded,
    // which would otherwise start another load.
    s.loaded = true;
    PickLanguage();
    s.changed.Invoke();
    return true;
}

// Does not load the table, so subscribing alone reads no file.
Event<>& LocalizationManager::OnLocalizeEvent() {
    EnsureHooked();
    return S().changed;
}

// Drops the listeners along with the data and raises no event; the next lookup loads the terms
// file again.
void LocalizationManager::Reset() {
    State& s = S();
    s.loaded = false;
    s.languages.clear();
    s.terms.clear();
    s.current.clear();
    s.changed.Clear();
}

}  // namespace engine
