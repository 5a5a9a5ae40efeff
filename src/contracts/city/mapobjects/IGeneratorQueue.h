#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Vector3.h"
#include "vocabulary/MapCharacterData.h"
#include "vocabulary/WishesTimerData.h"

namespace fd {

class ICityMap;
struct CollectBuildingsResponse;

// Why a generator's claim placed nothing.
enum class GeneratorError : std::int32_t {
    None = 0,
    NotEnoughSpace = 1,       // no free cell for the first wish
    NotAvailableWishers = 2,  // no wish left that is not already being claimed
};

// A map object whose character's wishes become buildings: a generator house, a map character of
// the generator kind, a flora building. Each is a map building (the queue reads its character data
// and position there) and registers with the generator queue while it is on the map.
class IGenerator {
public:
    IGenerator() = default;
    IGenerator(const IGenerator&) = delete;
    IGenerator& operator=(const IGenerator&) = delete;
    virtual ~IGenerator() = default;

    // The character whose wishes it generates.
    virtual int CharacterID() const = 0;
    // Whether it has character data.
    virtual bool IsActive() const = 0;
    // Stores the character's new wishes, frequency and cooldown (server seconds) and checks
    // whether they are ripe; the new snapshot, or none when nothing was stored.
    virtual std::optional<WishesTimerData> UpdateWishes(const std::vector<WishData>& wishes, float frequency,
                                                        std::int64_t cooldown) = 0;
};

// Turns the ripe wishes of generator characters into buildings: places them near the generator,
// flies them in from the tapped point and reports them with their cells to the game server, whose
// answer gives the new buildings their map ids and the character its next wishes. Main thread only.
class IGeneratorQueue {
public:
    using AnswerHandler = std::function<void(const CollectBuildingsResponse& answer)>;
    using ErrorHandler = std::function<void(GeneratorError error)>;

    IGeneratorQueue() = default;
    IGeneratorQueue(const IGeneratorQueue&) = delete;
    IGeneratorQueue& operator=(const IGeneratorQueue&) = delete;
    virtual ~IGeneratorQueue() = default;

    // Queues up to the character's claim amount of its wishes that are not being claimed, each on a
    // free cell of `map` near the generator. True when at least one was queued; false, with
    // `onError` called for a claim with no wish or no cell (not while a level-up is being counted
    // or the characters are being reloaded, when nothing is called). A `spawnPosition` other than
    // the zero vector moves the point the buildings fly in from. `onAnswer` gets the server's answer
    // (a later claim of the same character replaces it).
    virtual bool Claim(ICityMap* map, int characterId, AnswerHandler onAnswer, ErrorHandler onError,
                       engine::Vector3 spawnPosition) = 0;
    // Whether the wish is queued, placed or waiting for the server.
    virtual bool IsClaiming(int wishId) const = 0;
    // Registering twice, or removing one not registered, has no effect.
    virtual void AddGenerator(IGenerator* generator) = 0;
    virtual void RemoveGenerator(IGenerator* generator) = 0;
};

}  // namespace fd
