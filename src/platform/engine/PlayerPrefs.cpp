/*
 * Keeps the preferences in one in-memory map and hands that map to the installed persistence on
 * request. The map, the persistence pointer and the held-save state are function-local statics
 * that the static methods share. Save writes at once outside a frame; inside a FrameSaves scope it
 * only marks the save as pending, and the outermost scope's destructor writes it through
 * WriteHeld. InstallPersistence flushes a pending save the same way before it swaps the pointer.
 */
#include "platform/engine/PlayerPrefs.h"

#include <utility>

namespace fd::engine {
namespace {

PlayerPrefsMap& Store() {
    static PlayerPrefsMap store;
    return store;
}

// Returns a reference to the pointer, so InstallPersistence can assign through the call.
IPlayerPrefsPersistence*& Persistence() {
    static IPlayerPrefsPersistence* persistence = nullptr;
    return persistence;
}

// The saves held while frames run: how deep the frame scopes are, and whether a save was asked
// for in them.
struct HeldSaves {
    int frameDepth = 0;
    bool pending = false;
};

HeldSaves& Held() {
    static HeldSaves held;
    return held;
}

// Writes a held save to the installed persistence, if one was asked for.
bool WriteHeld() {
    HeldSaves& held = Held();
    if (!held.pending) {
        return true;
    }
    // Cleared before the write, so a write that fails or throws is not tried again until Save is
    // called anew.
    held.pending = false;
    IPlayerPrefsPersistence* persistence = Persistence();
    return persistence == nullptr || persistence->Write(Store());
}

template <typename T>
const T* Find(std::string_view key) {
    auto& store = Store();
    const auto it = store.find(key);
    if (it == store.end()) {
        return nullptr;
    }
    // Gives null when the key holds another type, so GetInt on a key set by SetFloat returns the
    // default.
    return std::get_if<T>(&it->second);
}

}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().find(key) != Store().end();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().insert_or_assign(std::string(key), value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().insert_or_assign(std::string(key), value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().insert_or_assign(std::string(key), std::string(value));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& store = Store();
    const auto it = store.find(key);
    if (it != store.end()) {
        store.erase(it);
    }
}

void PlayerPrefs::DeleteAll() {
    Store().clear();
}

bool PlayerPrefs::Save() {
    IPlayerPrefsPersistence* persistence = Persistence();
    // Checked before the frame depth, so without a persistence no save becomes pending.
    if (persistence == nullptr) {
        return true;
    }
    if (Held().frameDepth > 0) {
        Held().pending = true;
        return true;
    }
    return persistence->Write(Store());
}

PlayerPrefs::FrameSaves::FrameSaves() {
    ++Held().frameDepth;
}

PlayerPrefs::FrameSaves::~FrameSaves() {
    if (--Held().frameDepth > 0) {
        return;
    }
    // Destructors are noexcept by default, so an exception that got out would terminate the
    // program.
    try {
        WriteHeld();
    } catch (...) {
        // The values stay in memory; the next save writes them.
    }
}

void PlayerPrefs::InstallPersistence(IPlayerPrefsPersistence* persistence) {
    // Installing the same persistence again keeps a pending save for the frame's end.
    if (persistence != Persistence()) {
        try {
            WriteHeld();
        } catch (...) {
            // Called from destructors; the values stay in memory.
        }
    }
    Persistence() = persistence;
}

IPlayerPrefsPersistence* PlayerPrefs::InstalledPersistence() {
    return Persistence();
}

PlayerPrefsMap PlayerPrefs::Snapshot() {
    return Store();
}

void PlayerPrefs::Replace(PlayerPrefsMap values) {
    Store() = std::move(values);
}

}  // namespace fd::engine
