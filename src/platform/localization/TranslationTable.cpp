/*
 * Collects translated texts from JSON files or direct calls and answers lookups by language code
 * and full key. A folder load hands each file's text to the JSON reader, which checks all of it
 * before storing anything. Sources and their term tables sit in two parallel vectors, so both must
 * grow and be cleared together. Lookups walk the tables in that same order.
 */
#include "platform/localization/TranslationTable.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace fd::localization {

namespace {

void SetError(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
}

}  // namespace

// Finds the source or appends it to both vectors, so that one index fits both. The returned
// reference holds only until another source is added, because push_back may move the elements.
LanguageSource& TranslationTable::SourceNamed(std::string_view name) {
    for (LanguageSource& source : m_sources) {
        if (source.name == name) {
            return source;
        }
    }
    m_sources.push_back(LanguageSource{std::string(name), {}});
    m_terms.emplace_back();
    return m_sources.back();
}

void TranslationTable::AddLanguage(std::string_view sourceName, const LanguageInfo& language,
                                   const std::map<std::string, std::string, std::less<>>& terms) {
    LanguageSource& source = SourceNamed(sourceName);
    // The distance from the start of the vector is the source's index: the third source gives 2
    // and so uses m_terms[2].
    const auto index = static_cast<std::size_t>(&source - m_sources.data());
    const bool known = std::any_of(source.languages.begin(), source.languages.end(),
                                   [&](const LanguageInfo& info) { return info.code == language.code; });
    // A code that is already listed keeps its first display name; only its terms are extended.
    if (!known) {
        source.languages.push_back(language);
    }
    auto& table = m_terms[index][language.code];
    for (const auto& [key, text] : terms) {
        // Within one source a later text replaces the earlier one for the same key, unlike between
        // sources, where the earlier one wins.
        table[key] = text;
    }
    m_initialized = true;
}

bool TranslationTable::LoadLanguageText(std::string_view sourceName, std::string_view jsonText,
                                        std::string_view defaultCode, std::string* error) {
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    const nlohmann::json document = nlohmann::json::parse(jsonText, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        SetError(error, "language file is not a JSON object");
        return false;
    }
    std::string code(defaultCode);
    if (const auto it = document.find("code"); it != document.end()) {
        if (!it->is_string()) {
            SetError(error, "\"code\" is not a text");
            return false;
        }
        code = it->get<std::string>();
    }
    // An explicit empty "code" also ends here, even when a default was passed, because it has
    // already replaced the default.
    if (code.empty()) {
        SetError(error, "language file names no language code");
        return false;
    }
    std::string name = code;
    if (const auto it = document.find("name"); it != document.end()) {
        if (!it->is_string()) {
            SetError(error, "\"name\" is not a text");
            return false;
        }
        name = it->get<std::string>();
    }
    const auto termsIt = document.find("terms");
    if (termsIt == document.end() || !termsIt->is_object()) {
        SetError(error, "\"terms\" is missing or not an object");
        return false;
    }
    // Terms are gathered locally first, so a bad value late in the object returns before the table
    // has changed.
    std::map<std::string, std::string, std::less<>> terms;
    for (const auto& [key, value] : termsIt->items()) {
        if (!value.is_string()) {
            SetError(error, "term \"" + key + "\" is not a text");
            return false;
        }
        terms.emplace(key, value.get<std::string>());
    }
    AddLanguage(sourceName, LanguageInfo{std::move(name), std::move(code)}, terms);
    return true;
}

bool TranslationTable::LoadFolder(const std::filesystem::path& folder, std::string* error) {
    std::error_code failure;
    std::vector<std::filesystem::path> files;
    // With the error code, a failure to open or advance ends the loop instead of throwing, and is
    // reported just after it.
    for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (failure) {
        SetError(error, "cannot read language folder " + folder.string() + ": " + failure.message());
        return false;
    }
    // Directory order is unspecified; sorting fixes the order of the languages and which text wins
    // when two files carry the same code.
    std::sort(files.begin(), files.end());
    // A path with a trailing slash, such as "texts/", has an empty filename, so the name is taken
    // from its parent path: "texts".
    const std::string sourceName =
        folder.filename().empty() ? folder.parent_path().filename().string() : folder.filename().string();
    for (const std::filesystem::path& file : files) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        if (!stream) {
            SetError(error, "cannot read language file " + file.string());
            return false;
        }
        std::string reason;
        // The stem is the default code: "pt-BR.json" passes "pt-BR".
        if (!LoadLanguageText(sourceName, text.str(), file.stem().string(), &reason)) {
            SetError(error, file.filename().string() + ": " + reason);
            return false;
        }
    }
    // A readable folder without JSON files marks the table too, although no language was added.
    m_initialized = true;
    return true;
}

void TranslationTable::Initialize() {
    if (m_initialized) {
        return;
    }
    // Set before the loader runs, so a loader that calls Initialize again returns at once instead
    // of recursing.
    m_initialized = true;
    if (m_startupLoader) {
        m_startupLoader(*this);
    }
}

void TranslationTable::SetStartupLoader(std::function<void(TranslationTable&)> loader) {
    m_startupLoader = std::move(loader);
}

std::optional<std::string> TranslationTable::GetTranslation(std::string_view term,
                                                            const TermLookup& lookup) const {
    std::string code = lookup.overrideLanguage.empty() ? m_currentLanguage : lookup.overrideLanguage;
    // Only an override may be a display name; the current language is compared with the codes as
    // it stands.
    if (!lookup.overrideLanguage.empty()) {
        code = ResolveLanguage(code);
    }
    for (const auto& byCode : m_terms) {
        const auto language = byCode.find(code);
        if (language == byCode.end()) {
            // A source without the language, or without the term in it, passes the search to the
            // next source; no other language is tried.
            continue;
        }
        const auto found = language->second.find(term);
        if (found != language->second.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// Codes of all sources are tried before names, so a text that is both counts as a code. An unknown
// text comes back unchanged and then matches no table.
std::string TranslationTable::ResolveLanguage(const std::string& codeOrName) const {
    for (const LanguageSource& source : m_sources) {
        for (const LanguageInfo& language : source.languages) {
            if (language.code == codeOrName) {
                return codeOrName;
            }
        }
    }
    for (const LanguageSource& source : m_sources) {
        for (const LanguageInfo& language : source.languages) {
            if (language.name == codeOrName) {
                return language.code;
            }
        }
    }
    return codeOrName;
}

void TranslationTable::Clear() {
    m_sources.clear();
    m_terms.clear();
    // The loader goes too, so a later Initialize loads nothing unless a new one is set first.
    m_startupLoader = nullptr;
    m_currentLanguage.clear();
    m_initialized = false;
}

}  // namespace fd::localization
