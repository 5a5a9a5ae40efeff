#include "core/utilities/UserDataUtilities.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/engine/PlayerPrefs.h"

namespace fd {

void UserDataUtilities::DeleteLocalData(const std::filesystem::path& persistentDataPath) {
    // The kept keys are texts. A key that holds something else cannot be told apart through the
    // store's interface, so only text values are carried over.
    static constexpr std::string_view kMissing = "\x01missing\x01";
    std::vector<std::pair<std::string_view, std::string>> kept;
    for (const std::string_view key : kKeptKeys) {
        if (!engine::PlayerPrefs::HasKey(key)) {
            continue;
        }
        std::string value = engine::PlayerPrefs::GetString(key, kMissing);
        if (value != kMissing) {
            kept.emplace_back(key, std::move(value));
        }
    }
    engine::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : kept) {
        engine::PlayerPrefs::SetString(key, value);
    }
    engine::PlayerPrefs::Save();

    const std::filesystem::path file = persistentDataPath / kLocalDataFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return;
    }
    if (!std::filesystem::remove(file, error) || error) {
        FD_LOG_ERROR(LoggingChannel::Saves, "UserDataUtilities: cannot delete " + file.string() + ": " +
                                                (error ? error.message() : std::string("unknown error")));
    }
}

}  // namespace fd
