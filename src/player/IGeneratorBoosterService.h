#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fd {

struct BoosterData;

// The player's boosters of wish-generating characters as the server reports them, their purchase
// and use, and the one active booster with its boost period. Main thread only.
class IGeneratorBoosterService {
public:
    IGeneratorBoosterService() = default;
    IGeneratorBoosterService(const IGeneratorBoosterService&) = delete;
    IGeneratorBoosterService& operator=(const IGeneratorBoosterService&) = delete;
    virtual ~IGeneratorBoosterService() = default;

    // The loaded list itself; empty before the first answer.
    virtual std::vector<std::shared_ptr<BoosterData>>& GetAllBoosters() = 0;
    // The first booster of that id, or null.
    virtual std::shared_ptr<BoosterData> GetBoosterData(int id) = 0;
    // Uses a booster on a character; `callback` gets the server time at which the boost ends.
    virtual void ApplyBooster(int characterId, int boosterId, std::function<void(std::int64_t)> callback) = 0;
    virtual void BuyBooster(int boosterId) = 0;
    virtual bool BoosterIsActive() const = 0;
    // A booster for that character exists and is unlocked at the player's level.
    virtual bool BoosterAttentionIconCanBeShown(int characterId) const = 0;
};

}  // namespace fd
