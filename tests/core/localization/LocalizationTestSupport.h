#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/logging/Logging.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/Context.h"
#include "platform/localization/DeviceLanguage.h"
#include "platform/localization/TranslationTable.h"

namespace fd::test {

using Terms = std::map<std::string, std::string, std::less<>>;

// Fresh state for every test: preferences, the device's language and the log mask; an engine, a
// translation table of the fixture's own and a context that binds it with the build settings.
// MakeLocalization() creates the scene object, set up by `configure` before it wakes.
class LocalizationFixture {
public:
    LocalizationFixture() {
        engine::PlayerPrefs::DeleteAll();
        localization::DeviceLanguage::Reset();
        Logging::ActiveChannels(LoggingChannel::All);
        m_context.GetInjectionBinder().Bind<IBuildSettings>().ToValue(m_buildSettings);
        m_context.GetInjectionBinder().Bind<localization::TranslationTable>().ToValue(m_table);
        m_context.GetInjectionBinder().Bind<LocalizationHolder>().ToValue(m_holder);
        m_buildSettings.AvailableLanguages({"en", "ar", "pt", "es", "uk", "es-US", "pt-BR"});
    }
    ~LocalizationFixture() { engine::PlayerPrefs::DeleteAll(); }
    LocalizationFixture(const LocalizationFixture&) = delete;
    LocalizationFixture& operator=(const LocalizationFixture&) = delete;

    void AddLanguage(const std::string& code, const Terms& terms, const std::string& source = "game") {
        m_table.AddLanguage(source, {code, code}, terms);
    }

    // A registered LocalizationMLS; `configure` runs before Awake (so before InitOnAwake acts).
    template <typename Configure>
    LocalizationMLS& MakeLocalization(Configure configure) {
        engine::GameObject& object = m_engine.CreateGameObject("Localization");
        object.SetActive(false);
        LocalizationMLS& mls = object.AddComponent<LocalizationMLS>();
        configure(mls);
        object.SetActive(true);
        return mls;
    }
    LocalizationMLS& MakeInitialized(const std::string& language = "en") {
        LocalizationMLS& mls = MakeLocalization([](LocalizationMLS&) {});
        mls.Init();
        mls.ChangeLanguage(language);
        return mls;
    }

    // Outlives the engine: the language object leaves it when the engine destroys it.
    LocalizationHolder m_holder;
    engine::Engine m_engine;
    BuildSettings m_buildSettings;
    localization::TranslationTable m_table;
    ioc::Context m_context;
};

}  // namespace fd::test
