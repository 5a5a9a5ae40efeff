#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}
class IGamePrefs;
class IPlayerExperience;
class IPlayerProfile;
class IServerCommunicator;
class ITimerManager;
class SignalOnPlayerProfileLoaded;

// Start-up step that loads the player's profile ("/v1/user"), stores the player's id, sets the
// experience model from it, starts the wallet and announces the profile. On the way it counts the
// earlier days on which the game was started on this device. Waits for the answer; a failed request
// goes to the common error handling. Main thread only.
class CommandLoadPlayerProfile final : public AGameCommand {
public:
    static constexpr const char* kPlayerIdKey = "PlayerID";
    static constexpr const char* kDaysKey = "days";

    void Inject(ioc::Injector& in);
    void Execute() override;

    // The number of earlier days with a start on this device, `now` (game clock seconds) read in
    // local time. The first start of a day adds the day ("day of year_year&") to the "days"
    // preference and saves the store; later starts that day find it and change nothing.
    static int GetPlayerRetention(IGamePrefs& prefs, std::int64_t now);
    // "day of year_year" of `now` in local time, the day of the year counted from 1 (37_2024).
    static std::string DayKey(std::int64_t now);

    IServerCommunicator* jServerCommunicator = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;  // the answer is read into this one profile
    IPlayerExperience* jPlayerExperience = nullptr;
    SignalOnPlayerProfileLoaded* jSignalOnPlayerProfileLoaded = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    ITimerManager* jTimerManager = nullptr;

private:
    void OnProfileLoaded(const std::shared_ptr<IPlayerProfile>& profile);
};

}  // namespace fd
