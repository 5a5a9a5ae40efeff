/*
 * Loads the player's profile, copies its level and experience into the experience model and the
 * prefs, and announces it by signal before releasing the command. It also keeps a list in the
 * prefs of the days on which a profile was loaded.
 */
#include "app/startup/CommandLoadPlayerProfile.h"

#include <ctime>
#include <string_view>
#include <vector>

#include "app/startup/SignalOnPlayerProfileLoaded.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/clock/ITimerManager.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void CommandLoadPlayerProfile::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jPlayerProfile)(jPlayerExperience)(jSignalOnPlayerProfileLoaded)(jGamePrefs)(jTimerManager);
}

void CommandLoadPlayerProfile::Execute() {
    AGameCommand::Execute();
    Retain();
    jServerCommunicator->Endpoints<IProfileEndpoints>().LoadUserProfile(
        nullptr,
        WhileRunning([this](const std::shared_ptr<IPlayerProfile>& profile) { OnProfileLoaded(profile); }));
}

void CommandLoadPlayerProfile::OnProfileLoaded(const std::shared_ptr<IPlayerProfile>& profile) {
    if (profile == nullptr) {
        // The converter reports an unreadable answer as a failed request; nothing to apply here.
        return;
    }
    // The analytics facade has no login report yet; the count still keeps the days up to date.
    static_cast<void>(GetPlayerRetention(*jGamePrefs, jTimerManager->CurrentTime()));
    jGamePrefs->SetInt(kPlayerIdKey, static_cast<int>(profile->Id().Value()));
    jPlayerExperience->CurrentExperience(profile->CurrentExp());
    jPlayerExperience->CurrentLevel(profile->CurrentLevel());
    jGamePrefs->PlayerLevel(profile->CurrentLevel());
    jPlayerExperience->Init();
    profile->Init();
    // Comes after both Init calls, so listeners get an initialised profile, and before Release, so
    // they run ahead of the next command.
    jSignalOnPlayerProfileLoaded->Dispatch(profile);
    Release();
}

// Builds a key from the day of the year and the year in local time. tm_yday counts from 0 and
// tm_year from 1900, so 1 February 2024 gives 31 + 1 and 124 + 1900: "32_2024".
std::string CommandLoadPlayerProfile::DayKey(std::int64_t now) {
    const auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::to_string(local.tm_yday + 1) + "_" + std::to_string(local.tm_year + 1900);
}

// Returns how many other days are recorded, adding today if it is new. With "32_2024&33_2024&"
// stored, 33_2024 returns 1 and writes nothing, while 35_2024 is appended and returns 2. A first
// run returns 0.
int CommandLoadPlayerProfile::GetPlayerRetention(IGamePrefs& prefs, std::int64_t now) {
    const std::string today = DayKey(now);
    const std::string days = prefs.HasKey(kDaysKey) ? prefs.GetString(kDaysKey) : std::string();
    std::vector<std::string_view> pieces;
    // The pieces are views into days, which must therefore stay unchanged while they are in use.
    std::string_view rest = days;
    while (true) {
        const auto split = rest.find('&');
        pieces.push_back(rest.substr(0, split));
        if (split == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(split + 1);
    }
    // The text ends with "&" (or is empty): one empty piece is no day.
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        if (piece->empty()) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            pieces.erase(piece);
            break;
        }
    }
    for (const std::string_view piece : pieces) {
        if (piece == today) {
            return static_cast<int>(pieces.size()) - 1;
        }
    }
    prefs.SetString(kDaysKey, days + today + "&");
    prefs.Save();
    return static_cast<int>(pieces.size());
}

}  // namespace fd
