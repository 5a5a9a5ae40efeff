// The local data file ("AppData.bin"): LocalDataManager reads the fuzz bytes as the file, with the
// entry kinds the game registers (the balance cache, pending purchases). Input byte 0 says whether
// the file is fresh or stale; the rest is the file. Besides the sanitizers, the target checks that
// what was read survives a save and a second read whole: the reader and the writer agree.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/logging/Logging.h"
#include "data/localdata/LocalDataEntryTypes.h"
#include "data/localdata/LocalDataManager.h"
#include "data/localdata/PendingPurchase.h"
#include "data/settings/BuildSettings.h"
#include "server/LocalReuqestDataKeeper.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "fd-fuzz-localdata-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return fs::path(pattern);
    }();
    return folder;
}

std::unique_ptr<fd::LocalDataManager> Make(fd::BuildSettings& settings, std::chrono::hours age) {
    // The kinds the game's binding groups register.
    static fd::LocalDataEntryTypes types;
    static const bool registered = [] {
        types.Register<fd::PendingPurchase>(fd::PendingPurchase::kKind);
        types.Register<fd::LocalReuqestDataKeeper>(fd::LocalReuqestDataKeeper::kKind);
        return true;
    }();
    static_cast<void>(registered);
    auto manager = std::make_unique<fd::LocalDataManager>();
    manager->jBuildSettings = &settings;
    manager->entryTypes = &types;
    const fs::path path = Folder() / "AppData.bin";
    manager->SetNow([path, age] {
        std::error_code error;
        const auto written = fs::last_write_time(path, error);
        return error ? fd::LocalDataManager::Clock::now() : written + age;
    });
    return manager;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::fuzz::QuietEngineLog();
    fd::Logging::ActiveChannels(fd::LoggingChannel::All);
    std::atexit([] {
        std::error_code error;
        fs::remove_all(Folder(), error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const fs::path path = Folder() / "AppData.bin";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    fd::BuildSettings settings;
    settings.LocalDataValidityHours(24);
    const std::chrono::hours age((data[0] & 1) != 0 ? 48 : 1);

    std::size_t kept = 0;
    {
        const auto manager = Make(settings, age);
        manager->Init(Folder().string(), "AppData.bin");
        kept = manager->Entries().size();
        manager->SaveData();
    }
    const auto again = Make(settings, std::chrono::hours(1));
    again->Init(Folder().string(), "AppData.bin");
    fd::fuzz::Require(again->Entries().size() == kept, "entries read from the file did not survive a save");
    std::error_code error;
    fs::remove(path, error);
    return 0;
}
