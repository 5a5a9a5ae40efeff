/*
 * Keeps the level table in memory and serves levels by position. A load moves or copies the
 * answer's levels into this instance, prepares their awards and only then calls back. Looked-up
 * levels are pointers into the stored list, so they must not be kept across a load that replaces
 * it.
 */
#include "player/MUserLevelsBalanceData.h"

#include <exception>

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/logging/Logging.h"

namespace fd {

// The argument is a position and is not matched against the level's ID. With three levels, -1
// gives the first and 3 gives the last.
const UserLevel* MUserLevelsBalanceData::GetLevel(int level) const {
    if (m_levels.empty()) {
        return nullptr;
    }
    // Tested before the cast below, which would turn a negative number into a huge index and
    // select the last level.
    if (level < 0) {
        return &m_levels.front();
    }
    if (static_cast<std::size_t>(level) >= m_levels.size()) {
        return &m_levels.back();
    }
    return &m_levels[static_cast<std::size_t>(level)];
}

void MUserLevelsBalanceData::LoadData(IServerCommunicator& serverCommunicator,
                                      ILocalDataManager& /*localDataManager*/, LoadedCallback callback) {
    serverCommunicator.Endpoints<IBalanceEndpoints>().LoadUserLevels(
        nullptr, [this, callback = std::move(callback)](std::shared_ptr<IUserLevelsData> loaded) {
            // A null answer keeps the present levels, and the callback still runs.
            if (loaded != nullptr) {
                if (auto* table = dynamic_cast<MUserLevelsBalanceData*>(loaded.get())) {
                    m_levels = std::move(table->m_levels);
                } else {
                    m_levels = loaded->Levels();
                }
                m_levelToOpenHappiness = loaded->LevelToOpenHappiness();
            }
            InitServerData();
            if (callback) {
                callback(*this);
            }
        });
}

void MUserLevelsBalanceData::InitServerData() {
    for (UserLevel& level : m_levels) {
        std::vector<std::shared_ptr<IAwardAction>> prepared;
        prepared.reserve(level.awards.size());
        for (std::shared_ptr<IAwardAction>& award : level.awards) {
            if (award == nullptr) {
                continue;
            }
            try {
                award->InitServerData();
                // Moved only after preparation succeeds, so the handler below can still read the
                // award's id.
                prepared.push_back(std::move(award));
            } catch (const std::exception& error) {
                FD_LOG_ERROR(LoggingChannel::Debug,
                             "WRONG CONFIG! Award " + std::to_string(award->AwardId()) + " of level " +
                                 std::to_string(level.ID.Value()) + " is left out: " + error.what());
            }
        }
        level.awards = std::move(prepared);
    }
}

}  // namespace fd
