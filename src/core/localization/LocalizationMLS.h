#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/localization/MLSUtility.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

class IBuildSettings;
class LocalizationHolder;

// The one scene object that decides the current language: it chooses the start language,
// stores the player's choice under "mls_def_lang", tells whether the language is written right
// to left, returns the translation of a plain key (category "Localization/" of the translation
// table) and announces every change through OnChangedLanguage so that labels refresh.
//
// Lifecycle: not initialised until Init() runs; with InitOnAwake set that happens as soon as the
// object is registered with the IoC context (its Awake, through OnRegister). Before that,
// GetText returns empty texts. Main thread only.
class LocalizationMLS : public ioc::View {
public:
    static constexpr std::string_view kDefLangPrefs = "mls_def_lang";
    static constexpr std::string_view kEnglishLanguageCode = "en";
    static constexpr std::string_view kArabicLanguageCode = "ar";

    // Set when the application quits: labels being destroyed stop talking to this object.
    bool IsQuitting() const { return m_isQuitting; }
    void SetQuitting(bool quitting) { m_isQuitting = quitting; }

    // Raised after every language change, and when initialisation completes.
    signals::Signal<> OnChangedLanguage;
    signals::Signal<> OnInited;

    // Scene settings.
    bool InitOnAwake = false;
    bool UseOnlyEnglish = false;
    bool UseDefaultLanguage = false;
    bool UseDeviceLanguageOnStart = false;
    std::string DefaultLanguage = "en";

    // Injected; not owned. Without build settings no language is forced and no list restricts
    // the choice. The translation table is the process's, where texts are looked up and the
    // current language is switched.
    IBuildSettings* jBuildSettings = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    // The context's holder of its language object: this object registers itself there when it
    // registers with the context, and leaves it when destroyed.
    LocalizationHolder* jLocalizationHolder = nullptr;
    void Inject(ioc::Injector& injector) override;

    const std::string& Language() const { return m_language; }
    const std::string& LanguagenativeName() const { return m_nativeName; }
    const std::string& LanguageEnglishName() const { return m_englishName; }
    bool IsRtlLanguage() const { return m_isRtlLanguage; }
    const MLSLanguagesContainer& LanguagesContainer() const { return m_languagesContainer; }

    bool IsInited() const { return m_isInited; }
    // Stores the flag; setting true raises OnInited.
    void IsInited(bool inited);

    // The translation of "Localization/" + key. Empty before initialisation. A missing or empty
    // translation gives the key itself, so a label shows what it lacks rather than nothing; it is
    // logged on the Core channel once for each key in each language. With `isRichText` the
    // translation's mistyped tags are normalised (ClearRichText).
    std::string GetText(std::string_view key, bool isRichText = false) const;
    // Applies `language` when the build offers it, else "en" when offered, else the build's first
    // code; stores the code, updates IsRtlLanguage, switches the translation table and raises
    // OnChangedLanguage. A build that lists no language at all restricts nothing.
    void ChangeLanguage(std::string_view language);
    // Chooses the start language (forced English, the default language, or the stored or device
    // language accepted by the supported cultures) and marks the object initialised. Texts are
    // already served during the language change it makes, so listeners of that change see
    // translations; OnInited follows once the choice is made.
    void Init();
    // The device's language code; "Unknown" when the device does not say, and
    // "System Language not found!" when no culture matches it.
    std::string GetSystemLanguage() const;
    // True when a supported culture has exactly this name.
    bool SearchLang(std::string_view langName) const;

    // Normalises rich-text tags that translators typed with blanks or capitals.
    static std::string ClearRichText(std::string_view value);
    static bool IsArabicChar(char32_t glyph);
    static bool CheckIsRtlLanguage(std::string_view language);
    // Writes the code to the preference store under "mls_def_lang".
    static void SetDefaultLanguage(std::string_view languageName);

    // Registration with the IoC context.
    void PreRegister() {}
    void OnRegister();
    void OnRemove();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    MLSLanguagesContainer m_languagesContainer;
    std::string m_language = "en";
    std::string m_nativeName = "English";
    std::string m_englishName = "English";
    bool m_isInited = false;
    bool m_isQuitting = false;
    bool m_isRtlLanguage = false;
    // The keys found missing in the current language, each logged once.
    mutable std::set<std::string, std::less<>> m_missingKeys;
};

}  // namespace fd
