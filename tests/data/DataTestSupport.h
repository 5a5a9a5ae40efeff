#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "core/logging/Logging.h"
#include "platform/engine/PlayerPrefs.h"

namespace fd::testing_support {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        m_path = std::filesystem::temp_directory_path() /
                 ("fd-data-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Process-wide state the data tests touch: the preference store and the log mask.
inline void ResetProcessState() {
    engine::PlayerPrefs::InstallPersistence(nullptr);
    engine::PlayerPrefs::DeleteAll();
    Logging::ActiveChannels(LoggingChannel::All);
}

}  // namespace fd::testing_support
