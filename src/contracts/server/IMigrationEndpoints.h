#pragma once

#include <functional>

namespace fd {

struct MigrationReward;
struct PlayerUpdateResponse;

// Moving a player's account to this game server: "/v1/user/migration/...". Main thread only.
class IMigrationEndpoints {
public:
    virtual ~IMigrationEndpoints() = default;

    // GET "/v1/user/migration/reward", read on a worker.
    virtual void GetMigrationRewards(std::function<void(MigrationReward)> callback) = 0;
    // POST "/v1/user/migration/apply", read on a worker.
    virtual void ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)> callback) = 0;
};

}  // namespace fd
