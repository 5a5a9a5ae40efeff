/*
 * Keeps the player's toggles in one cached record and pushes them to the sound manager and the
 * notification service. PostConstruct, run after injection, settles the memory check and loads the
 * record; the toggle getters read it through Record(), which loads it when missing. Each setter
 * changes the record, saves it and then applies the switch it controls, if it has one. The two
 * JSON functions at the top convert the record to and from its stored text.
 */
#include "data/settings/GameSettings.h"

#include <nlohmann/json.hpp>

#include "core/sound/ISoundManager.h"
#include "data/prefs/IGamePrefs.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Application.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"

namespace fd {

// False means nothing was stored (empty text or the literal null); an Error means the text was
// there but unusable. In both cases `into` keeps its old value, because members are read into a
// fresh record that is copied over only at the end.
Result<bool> ReadJsonText(std::string_view text, ToggleSettings& into) {
    if (text.empty()) {
        return false;
    }
    try {
        const nlohmann::json json = serialization::ParseJson(text);
        if (json.is_null()) {
            return false;
        }
        if (!json.is_object()) {
            return Error{std::string("expected a JSON object, got ") + json.type_name()};
        }
        ToggleSettings record;
        ReadMember(json, "IsMusicEnabled", record.IsMusicEnabled);
        ReadMember(json, "IsEffectsEnabled", record.IsEffectsEnabled);
        ReadMember(json, "IsPushNotificationsEnabled", record.IsPushNotificationsEnabled);
        ReadMember(json, "IsHighQualityGraphic", record.IsHighQualityGraphic);
        ReadMember(json, "GraphicWasChanged", record.GraphicWasChanged);
        into = record;
        return true;
    } catch (const nlohmann::json::parse_error& error) {
        // Caught ahead of std::exception, its base, so that the message carries only the byte
        // position.
        return Error{"not valid JSON at byte " + std::to_string(error.byte)};
    } catch (const std::exception& error) {
        return Error{error.what()};
    }
}

std::string WriteJsonText(const ToggleSettings& value) {
    nlohmann::json json;
    json["IsMusicEnabled"] = value.IsMusicEnabled;
    json["IsEffectsEnabled"] = value.IsEffectsEnabled;
    json["IsPushNotificationsEnabled"] = value.IsPushNotificationsEnabled;
    json["IsHighQualityGraphic"] = value.IsHighQualityGraphic;
    json["GraphicWasChanged"] = value.GraphicWasChanged;
    return json.dump();
}

namespace {

bool EnoughForHighQuality(std::optional<int> megabytes) {
    // At the limit of 3500 the test is 3500 > 3499, so 3500 passes and 3499 fails. Unknown memory
    // counts as 0 and fails.
    return megabytes.value_or(0) > GameSettings::kRecommendedHighQualityRam - 1;
}

}  // namespace

GameSettings::GameSettings(std::optional<int> systemMemoryMegabytes)
    : m_systemMemoryMegabytes(systemMemoryMegabytes),
      m_highQualityAvailable(EnoughForHighQuality(systemMemoryMegabytes)) {}

void GameSettings::Inject(ioc::Injector& in) {
    in(jGamePrefs)(jSoundManager)(jApplication)(jNotificationService);
}

void GameSettings::PostConstruct() {
    // A figure given to the constructor is kept. Otherwise the flag is still false from the
    // constructor and has to be worked out again once the application has been asked.
    if (!m_systemMemoryMegabytes) {
        m_systemMemoryMegabytes = jApplication->AvailableMemoryMiB();
        m_highQualityAvailable = EnoughForHighQuality(m_systemMemoryMegabytes);
    }
    Load();
}

void GameSettings::Load() {
    if (jGamePrefs == nullptr) {
        m_record = ToggleSettings{};
    } else {
        m_record = jGamePrefs->GetObject<ToggleSettings>(kGameSettingsKey);
    }
    // The record must be set first, since the Apply methods dereference it without a check.
    ApplyMusic();
    ApplyEffects();
    ApplyNotifications();
}

// The reference is to the cached record itself, so setters write through it. It also guarantees
// the record that SaveRecord and the Apply methods need, which is why each setter calls it first.
ToggleSettings& GameSettings::Record() {
    if (!m_record) {
        Load();
    }
    return *m_record;
}

void GameSettings::SaveRecord() {
    if (jGamePrefs != nullptr) {
        jGamePrefs->SetObject(kGameSettingsKey, *m_record);
        jGamePrefs->Save();
    }
}

void GameSettings::ApplyMusic() {
    if (jSoundManager != nullptr) {
        jSoundManager->SetChannelActive(m_record->IsMusicEnabled, SoundChannel::Music);
    }
}

void GameSettings::ApplyEffects() {
    if (jSoundManager != nullptr) {
        jSoundManager->SetChannelActive(m_record->IsEffectsEnabled, SoundChannel::SoundFX);
    }
}

void GameSettings::ApplyNotifications() {
    if (jNotificationService == nullptr) {
        return;
    }
    if (m_record->IsPushNotificationsEnabled) {
        jNotificationService->ResumeNotifications();
    } else {
        jNotificationService->PauseNotifications();
    }
}

bool GameSettings::IsMusicEnabled() {
    return Record().IsMusicEnabled;
}

void GameSettings::IsMusicEnabled(bool value) {
    Record().IsMusicEnabled = value;
    SaveRecord();
    ApplyMusic();
}

bool GameSettings::IsEffectsEnabled() {
    return Record().IsEffectsEnabled;
}

void GameSettings::IsEffectsEnabled(bool value) {
    Record().IsEffectsEnabled = value;
    SaveRecord();
    ApplyEffects();
}

bool GameSettings::IsPushNotificationsEnabled() {
    return Record().IsPushNotificationsEnabled;
}

void GameSettings::IsPushNotificationsEnabled(bool value) {
    Record().IsPushNotificationsEnabled = value;
    SaveRecord();
    ApplyNotifications();
}

bool GameSettings::IsHighQualityGraphic() {
    return Record().IsHighQualityGraphic;
}

void GameSettings::IsHighQualityGraphic(bool value) {
    // Compared before the assignment, or a change could not be seen. Going from false to true
    // raises GraphicWasChanged and saves, then saves the new value; setting true again leaves the
    // flag as it is, and switching back does not clear it.
    if (Record().IsHighQualityGraphic != value) {
        GraphicWasChanged(true);
    }
    Record().IsHighQualityGraphic = value;
    SaveRecord();
}

bool GameSettings::GraphicWasChanged() {
    return Record().GraphicWasChanged;
}

void GameSettings::GraphicWasChanged(bool value) {
    Record().GraphicWasChanged = value;
    SaveRecord();
}

bool GameSettings::IsEnabled(SettingsToggleType type) {
    switch (type) {
        case SettingsToggleType::Music: return IsMusicEnabled();
        case SettingsToggleType::Effects: return IsEffectsEnabled();
        case SettingsToggleType::Notifications: return IsPushNotificationsEnabled();
        case SettingsToggleType::GraphicQuality: return IsHighQualityGraphic();
    }
    return false;
}

void GameSettings::SetEnabled(SettingsToggleType type, bool value) {
    switch (type) {
        case SettingsToggleType::Music: IsMusicEnabled(value); return;
        case SettingsToggleType::Effects: IsEffectsEnabled(value); return;
        case SettingsToggleType::Notifications: IsPushNotificationsEnabled(value); return;
        case SettingsToggleType::GraphicQuality: IsHighQualityGraphic(value); return;
    }
}

}  // namespace fd
