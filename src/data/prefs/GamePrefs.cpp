/*
 * Keeps the player's preferences in the platform's store, which holds all the state, so that reads
 * go to it every time. Scoped accessors pass their key through ScopedKey, while properties and
 * JSON objects use theirs as given. PostConstruct has to run after Inject: it checks the stored
 * identifiers and then listens for quit and pause. Between those moments a scoped or object write
 * waits in the store for the next Save.
 */
#include "data/prefs/GamePrefs.h"

#include "core/clock/SignalOnApplicationPause.h"
#include "core/logging/Logging.h"
#include "data/prefs/SecretMask.h"
#include "data/prefs/StoredIdentifier.h"
#include "data/signals/SignalOnApplicationQuit.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

using engine::PlayerPrefs;

void GamePrefs::Inject(ioc::Injector& in) {
    in(jSignalOnApplicationQuit)(jSignalOnApplicationPause);
}

void GamePrefs::PostConstruct() {
    DropOverlongIdentifiers();
    // Either signal may be left null; the object then works without the save that signal would
    // trigger.
    if (jSignalOnApplicationQuit != nullptr) {
        // The listener captures this, so its connection is held in a member and does not outlive
        // the object.
        m_quitConnection = jSignalOnApplicationQuit->AddListener([this] { OnApplicationQuit(); });
    }
    if (jSignalOnApplicationPause != nullptr) {
        m_pauseConnection =
            jSignalOnApplicationPause->AddListener([this](bool paused) { OnApplicationPause(paused); });
    }
}

// An earlier build kept whatever device id a login answered. One longer than a request can carry
// makes the server refuse every request of the account, at every start, so that account cannot be
// used again: the device goes on as one that has no device id, whose next login makes a new account.
// The Play Games player id goes in the login's header the same way: an overlong one is dropped, and
// the next sign-in stores a usable one or none.
void GamePrefs::DropOverlongIdentifiers() {
    DropOverlongIdentifier(kDeviceIdKey, "device id", "the next login makes a new account");
    DropOverlongIdentifier(kPlayGamesPlatformIdKey, "Play Games player id",
                           "the next login goes without one");
}

void GamePrefs::DropOverlongIdentifier(const char* key, std::string_view what, std::string_view after) {
    // Only the length is kept, so the warning below has no identifier to show. A length equal to
    // the limit passes, as does an empty text.
    const std::size_t length = PlayerPrefs::GetString(key).size();
    if (length <= kMaxStoredIdentifierChars) {
        return;
    }
    PlayerPrefs::DeleteKey(key);
    // Saved at once, so the removal does not depend on a later quit or pause.
    Save();
    FD_LOG_WARNING(LoggingChannel::Network,
                   "The stored " + std::string(what) + " is " + std::to_string(length) +
                       " characters long, more than the " + std::to_string(kMaxStoredIdentifierChars) +
                       " a request can carry; it is dropped, and " + std::string(after) + ".");
}

std::string GamePrefs::DeviceId() const {
    return PlayerPrefs::GetString(kDeviceIdKey);
}

// A new id also changes the scope: a value written as "a1.volume" is no longer found once the id
// is "b2", because reads then look for "b2.volume". The old entries are neither moved nor deleted.
void GamePrefs::DeviceId(std::string_view value) {
    PlayerPrefs::SetString(kDeviceIdKey, value);
    Save();
}

std::string GamePrefs::PlayGamesPlatformUserId() const {
    return PlayerPrefs::GetString(kPlayGamesPlatformIdKey);
}

void GamePrefs::PlayGamesPlatformUserId(std::string_view value) {
    PlayerPrefs::SetString(kPlayGamesPlatformIdKey, value);
    Save();
}

std::string GamePrefs::PlayGamesPlatformDisconnected() const {
    return PlayerPrefs::GetString(kPlayGamesPlatformDisconnectedKey);
}

void GamePrefs::PlayGamesPlatformDisconnected(std::string_view value) {
    PlayerPrefs::SetString(kPlayGamesPlatformDisconnectedKey, value);
    Save();
}

int GamePrefs::PlayerLevel() const {
    return PlayerPrefs::GetInt(kPlayerLevelKey);
}

void GamePrefs::PlayerLevel(int value) {
    PlayerPrefs::SetInt(kPlayerLevelKey, value);
    Save();
}

int GamePrefs::TimeOffset() const {
    return PlayerPrefs::GetInt(kTimeOffsetKey);
}

void GamePrefs::TimeOffset(int value) {
    PlayerPrefs::SetInt(kTimeOffsetKey, value);
    Save();
}

bool GamePrefs::ObstacleDisabled() const {
    return PlayerPrefs::GetInt(kObstacleDisabledKey) != 0;
}

void GamePrefs::ObstacleDisabled(bool value) {
    PlayerPrefs::SetInt(kObstacleDisabledKey, value ? 1 : 0);
    Save();
}

// With device id "a1" and key "volume" the result is "a1.volume". The id is read again on each
// call, so the scope follows a login without any cached prefix to refresh.
std::string GamePrefs::ScopedKey(std::string_view key) const {
    std::string scoped = DeviceId();
    scoped += '.';
    scoped += key;
    return scoped;
}

bool GamePrefs::HasKey(std::string_view key) const {
    return PlayerPrefs::HasKey(ScopedKey(key));
}

std::string GamePrefs::GetString(std::string_view key) const {
    return PlayerPrefs::GetString(ScopedKey(key));
}

// Left unsaved, so several writes can share one Save. A property setter saves the whole store and
// so carries earlier scoped writes with it.
void GamePrefs::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(ScopedKey(key), value);
}

int GamePrefs::GetInt(std::string_view key) const {
    return PlayerPrefs::GetInt(ScopedKey(key));
}

void GamePrefs::SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(ScopedKey(key), value);
}

float GamePrefs::GetFloat(std::string_view key) const {
    return PlayerPrefs::GetFloat(ScopedKey(key));
}

void GamePrefs::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(ScopedKey(key), value);
}

// Shares its entry with GetInt: after SetInt of 2 under the same key this returns true, and
// SetBool of true then makes it 1.
bool GamePrefs::GetBool(std::string_view key) const {
    return PlayerPrefs::GetInt(ScopedKey(key)) != 0;
}

void GamePrefs::SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(ScopedKey(key), value ? 1 : 0);
}

void GamePrefs::Save() {
    PlayerPrefs::Save();
}

// The device id goes too, so scoped keys lose their prefix until a new one is set. The next Save,
// from a setter or a pause as well, makes the deletion lasting.
void GamePrefs::DeleteAll() {
    PlayerPrefs::DeleteAll();
}

void GamePrefs::OnApplicationQuit() {
    Save();
}

// A mobile system may end a paused application without a quit, so pending writes are saved here.
void GamePrefs::OnApplicationPause(bool paused) {
    if (paused) {
        Save();
    }
}

// The key is not scoped, so an object stays the same when the device id changes.
std::string GamePrefs::ReadObjectText(std::string_view key) const {
    return PlayerPrefs::GetString(key);
}

void GamePrefs::WriteObjectText(std::string_view key, std::string_view text) {
    PlayerPrefs::SetString(key, text);
    FD_LOG(LoggingChannel::Saves,
           "Saved " + std::string(key) + " with value " + SecretMask::ForLog(key, text) + " to PlayerPrefs");
}

// Also called after OnObjectUnreadable, so a broken text leaves an error and then this line with
// the defaults.
void GamePrefs::OnObjectLoaded(std::string_view key, std::string_view text, std::string_view objectText) {
    FD_LOG(LoggingChannel::Saves, "Loaded " + std::string(key) + " with value " +
                                      SecretMask::ForLog(key, text) + ", parsed to object " +
                                      SecretMask::ForLog(key, objectText));
}

void GamePrefs::OnObjectUnreadable(std::string_view key, std::string_view text, std::string_view reason) {
    FD_LOG_ERROR(LoggingChannel::Saves, "Stored " + std::string(key) + " with value " +
                                            SecretMask::ForLog(key, text) + " is unreadable (" +
                                            std::string(reason) + "); using the defaults");
}

}  // namespace fd
