/*
 * Serves translated text by key and decides which language is active. Awake registers the object
 * with the holder and may start Init, which picks a language code and hands it to ChangeLanguage;
 * that saves the code in the player preferences, switches the translation table and notifies
 * listeners. GetText reads from that table and answers with an empty string until m_isInited is
 * set. A saved code can feed back into a later Init when UseDeviceLanguageOnStart is on.
 */
#include "core/localization/LocalizationMLS.h"

#include <algorithm>
#include <array>
#include <utility>

#include "contracts/data/settings/IBuildSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/CultureInfo.h"
#include "platform/localization/DeviceLanguage.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

namespace {

// Edits the text in place. `find` must not be empty, since an empty pattern matches at every
// position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
    std::size_t at = 0;
    while ((at = text.find(find, at)) != std::string::npos) {
        text.replace(at, find.size(), replacement);
        // Skips the inserted text, so a replacement that contains the pattern is not matched
        // again.
        at += replacement.size();
    }
}

bool Contains(const std::vector<std::string>& codes, std::string_view code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

void LocalizationMLS::Inject(ioc::Injector& injector) {
    ioc::View::Inject(injector);
    injector(jBuildSettings)(jTranslationTable)(jLocalizationHolder);
}

// Sets the flag rather than reading it; listeners hear only about true.
void LocalizationMLS::IsInited(bool inited) {
    m_isInited = inited;
    if (inited) {
        OnInited.Dispatch();
    }
}

std::string LocalizationMLS::GetText(std::string_view key, bool isRichText) const {
    if (!m_isInited || jTranslationTable == nullptr) {
        return {};
    }
    const std::string term = "Localization/" + std::string(key);
    std::optional<std::string> text = jTranslationTable->GetTranslation(term);
    if (text && isRichText) {
        text = ClearRichText(*text);
    }
    // An empty translation counts as missing, just like an absent one.
    if (text && !text->empty()) {
        return std::move(*text);
    }
    // emplace reports true only on the first insertion, so a label that asks repeatedly logs its
    // missing key once until the language changes.
    if (m_missingKeys.emplace(key).second) {
        FD_LOG(LoggingChannel::Core, "Invalid Key: [" + std::string(key) + "] for language: " + m_language +
                                         "\nGameObject: " + Name());
    }
    return std::string(key);
}

void LocalizationMLS::ChangeLanguage(std::string_view language) {
    std::string code(language);
    if (jBuildSettings != nullptr) {
        const std::vector<std::string>& offered = jBuildSettings->AvailableLanguages();
        // An empty list means no restriction. With "fr" and "de" offered, a request for "es" ends
        // as "fr", because English is not in the list either.
        if (!offered.empty() && !Contains(offered, code)) {
            code =
                Contains(offered, kEnglishLanguageCode) ? std::string(kEnglishLanguageCode) : offered.front();
        }
    }
    // The code saved is the one after the fallback, not the one requested.
    SetDefaultLanguage(code);
    m_language = code;
    m_missingKeys.clear();
    m_isRtlLanguage = CheckIsRtlLanguage(code);
    if (jTranslationTable != nullptr) {
        jTranslationTable->SetCurrentLanguage(code);
    }
    // Dispatched last, so listeners that call GetText already read from the switched table.
    OnChangedLanguage.Dispatch();
}

void LocalizationMLS::Init() {
    m_languagesContainer = MLSUtility::GetLanguagesContainer();
    // Texts are served from here on: labels that started early refresh on the language change
    // below and must get their translation, not the empty text of an uninitialised object.
    m_isInited = true;
    const bool forceEnglish = jBuildSettings != nullptr && jBuildSettings->ForceEnglishLanguage();
    if (forceEnglish || UseOnlyEnglish) {
        ChangeLanguage(kEnglishLanguageCode);
    } else if (UseDefaultLanguage) {
        ChangeLanguage(DefaultLanguage);
    } else {
        if (UseDeviceLanguageOnStart) {
            // A saved code wins over the device language. ChangeLanguage writes this key on every
            // call, so the device is consulted only while nothing has been saved.
            if (engine::PlayerPrefs::HasKey(kDefLangPrefs)) {
                DefaultLanguage = engine::PlayerPrefs::GetString(kDefLangPrefs);
            } else {
                DefaultLanguage = GetSystemLanguage();
                if (DefaultLanguage.empty() || DefaultLanguage == localization::DeviceLanguage::kUnknown) {
                    DefaultLanguage = std::string(kEnglishLanguageCode);
                }
            }
        }
        const std::vector<localization::CultureInfo>& cultures = m_languagesContainer.AvailableLanguages;
        // DefaultLanguage must be among the container's cultures; otherwise English is tried, then
        // the first culture. ChangeLanguage may still replace the result with one the build
        // offers.
        if (SearchLang(DefaultLanguage)) {
            ChangeLanguage(DefaultLanguage);
        } else if (cultures.empty()) {
            engine::Log::Error("No language is available!", this);
        } else if (SearchLang(kEnglishLanguageCode)) {
            ChangeLanguage(kEnglishLanguageCode);
        } else {
            ChangeLanguage(cultures.front().name);
        }
    }
    // The flag is already true here; this call is what sends OnInited, after OnChangedLanguage and
    // even when no language was available.
    IsInited(true);
}

std::string LocalizationMLS::GetSystemLanguage() const {
    if (localization::DeviceLanguage::IsUnknown()) {
        engine::Log::Warning("The system language of this application is Unknown", this);
        return std::string(localization::DeviceLanguage::kUnknown);
    }
    const std::string& uiCulture = localization::DeviceLanguage::UiCultureName();
    // The UI culture is taken only if the build offers it and some table source lists the same
    // code; otherwise the search goes by the system language's English name.
    if (jBuildSettings != nullptr && jTranslationTable != nullptr &&
        Contains(jBuildSettings->AvailableLanguages(), uiCulture)) {
        localization::TranslationTable& table = *jTranslationTable;
        if (!table.IsInitialized()) {
            table.Initialize();
        }
        for (const localization::LanguageSource& source : table.Sources()) {
            for (const localization::LanguageInfo& info : source.languages) {
                if (info.code == uiCulture) {
                    return uiCulture;
                }
            }
        }
    }
    const std::string& systemLanguage = localization::DeviceLanguage::SystemLanguage();
    for (const localization::CultureInfo& culture : localization::GetCultures()) {
        if (culture.englishName == systemLanguage) {
            return culture.name;
        }
    }
    engine::Log::Error("A system language of this application is could not be found!", this);
    // This is not a language code. Init looks it up like one, and with no culture of that name it
    // falls through to English or the first culture.
    return "System Language not found!";
}

// Compares exactly, including case, so "EN" does not find "en".
bool LocalizationMLS::SearchLang(std::string_view langName) const {
    const auto& cultures = m_languagesContainer.AvailableLanguages;
    return std::any_of(
        cultures.begin(), cultures.end(),
        [langName](const localization::CultureInfo& culture) { return culture.name == langName; });
}

// Repairs tags broken by stray spaces or capitals: "< b>Hi</ b>" becomes "<b>Hi</b>".
std::string LocalizationMLS::ClearRichText(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kReplacements{{
        {"<Color = # ", "<color=#"},
        {"<color = # ", "<color=#"},
        {"</ color", "</color"},
        {"</ Color", "</color"},
        {"</ del color", "</color"},
        {"</ Del Color", "</color"},
        {"</ Del color", "</color"},
        {"< b", "<b"},
        {"< B", "<b"},
        {"</ b", "</b"},
        {"</ B", "</b"},
        {"< i", "<i"},
        {"< I", "<i"},
        {"</ i", "</i"},
        {"</ I", "</i"},
        {"<br>", "\n"},
        {"<BR>", "\n"},
    }};
    std::string text(value);
    // Entries run in table order on the already edited text, so "< br>" first turns into "<br>"
    // and then into a line break. The "<br>" entries must therefore stay after "< b".
    for (const auto& [find, replacement] : kReplacements) {
        ReplaceAll(text, find, replacement);
    }
    return text;
}

// Both ends of each range are included: U+0627 gives true, U+0041 gives false.
bool LocalizationMLS::IsArabicChar(char32_t glyph) {
    return (glyph >= 0x0600 && glyph <= 0x06FF) || (glyph >= 0x0750 && glyph <= 0x077F) ||
           (glyph >= 0xFB50 && glyph <= 0xFC3F) || (glyph >= 0xFE70 && glyph <= 0xFEFC);
}

bool LocalizationMLS::CheckIsRtlLanguage(std::string_view language) {
    return language == kArabicLanguageCode;
}

void LocalizationMLS::SetDefaultLanguage(std::string_view languageName) {
    engine::PlayerPrefs::SetString(kDefLangPrefs, languageName);
}

void LocalizationMLS::OnRegister() {
    // Registration comes before Init, so the holder already knows this object when the language
    // signals go out.
    if (jLocalizationHolder != nullptr) {
        jLocalizationHolder->Register(*this);
    }
    // The flag check keeps an object that was initialised earlier from choosing its language
    // again.
    if (!m_isInited && InitOnAwake) {
        Init();
    }
}

void LocalizationMLS::OnRemove() {
    if (jLocalizationHolder != nullptr) {
        jLocalizationHolder->Unregister(*this);
    }
}

void LocalizationMLS::Awake() {
    PreRegister();
    ioc::View::Awake();
    // Without a successful registration, neither the holder entry nor the automatic Init happens.
    if (IsRegistered()) {
        OnRegister();
    }
}

void LocalizationMLS::OnDestroy() {
    // Leaves the holder before the base class tears the view down.
    OnRemove();
    ioc::View::OnDestroy();
}

void LocalizationMLS::OnApplicationQuit() {
    SetQuitting(true);
}

}  // namespace fd
