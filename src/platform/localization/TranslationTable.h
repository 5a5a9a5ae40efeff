#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fd::localization {

// One language of a source: its display name and its code ("English", "en").
struct LanguageInfo {
    std::string name;
    std::string code;
};

// A set of languages loaded together (one folder of language files).
struct LanguageSource {
    std::string name;
    std::vector<LanguageInfo> languages;
};

// How one term is looked up. The right-to-left fields are kept for the renderer, which shapes
// right-to-left text; the headless table stores texts in logical order and returns them as stored.
struct TermLookup {
    bool fixForRightToLeft = true;
    int maxLineLengthForRightToLeft = 0;
    bool ignoreRightToLeftNumbers = true;
    bool applyParameters = false;
    // Empty: the current language. A language code, or the name of a language ("Arabic").
    std::string overrideLanguage;
};

// The translation table: per language code, translated texts under full keys made of a
// category, a slash and a term ("UICommon/SKIP_BUTTON_TEXT", "Building/OBJECT_BUILDING_5").
//
// Files: a source is a folder holding one UTF-8 JSON file per language, named after the code
// ("en.json", "pt-BR.json"):
//
//     { "code": "en", "name": "English",
//       "terms": { "UICommon/SKIP_BUTTON_TEXT": "Skip", "Localization/FREE_LABEL": "Free" } }
//
// "code" defaults to the file's stem and "name" to the code. "terms" must be an object of texts;
// a file that is not valid JSON of that shape is rejected whole, with the reason in `error`,
// and nothing of it is kept. Files of other extensions are ignored. Sources are searched in the
// order they were added; a term found in an earlier source wins.
//
// The game's table belongs to the process (its platform services) and is reached through
// injection; a test makes its own. Main thread only.
class TranslationTable final {
public:
    // Loads every "*.json" of `folder` (sorted by file name) as one source named after the
    // folder. False, with `error` set, when the folder cannot be read or any file is rejected;
    // the files read before the bad one stay loaded.
    bool LoadFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    // Adds one language from the text of a language file to the source `sourceName` (created on
    // first use). `defaultCode` stands in for a missing "code".
    bool LoadLanguageText(std::string_view sourceName, std::string_view jsonText,
                          std::string_view defaultCode = {}, std::string* error = nullptr);
    // Adds (or extends) one language directly.
    void AddLanguage(std::string_view sourceName, const LanguageInfo& language,
                     const std::map<std::string, std::string, std::less<>>& terms);

    // Initialise: Initialize() runs the start-up loader once (set with SetStartupLoader; the
    // default loads nothing) and marks the table initialised. Loading anything also marks it.
    bool IsInitialized() const { return m_initialized; }
    void Initialize();
    void SetStartupLoader(std::function<void(TranslationTable&)> loader);

    // The language sources with their languages, in the order they were added.
    const std::vector<LanguageSource>& Sources() const { return m_sources; }

    void SetCurrentLanguage(std::string_view code) { m_currentLanguage = std::string(code); }
    const std::string& CurrentLanguage() const { return m_currentLanguage; }

    // The translation of `term` (a full key) in the current or the override language;
    // nullopt when the term is missing there.
    std::optional<std::string> GetTranslation(std::string_view term, const TermLookup& lookup = {}) const;

    // Forgets every source, the current language, the start-up loader and the initialised flag.
    void Clear();

private:
    LanguageSource& SourceNamed(std::string_view name);
    // The code itself when some source has it, else the code of the first language so named.
    std::string ResolveLanguage(const std::string& codeOrName) const;

    std::vector<LanguageSource> m_sources;
    // Per source (same index), per code, per full key.
    std::vector<std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>> m_terms;
    std::function<void(TranslationTable&)> m_startupLoader;
    std::string m_currentLanguage;
    bool m_initialized = false;
};

}  // namespace fd::localization
