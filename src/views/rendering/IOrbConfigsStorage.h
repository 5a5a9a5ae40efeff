#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/addressables/AssetReference.h"
#include "platform/engine/Vector2.h"

namespace fd {

// How the orb spawner picks the point each orb starts from.
enum class SpawnType {
    // Each orb from the point closest to the camera when it spawns.
    FromClosestPointPerOrb = 0,
    // All orbs of a batch from the point closest to where the camera was when the batch began.
    FromClosestPointPerBatch = 1,
    // As FromClosestPointPerBatch, measured from a point to the left of the camera.
    FromClosestPointPerBatchFromLeft = 2,
};

// A group of spawn points, spread along its normal.
struct OrbPointGroup {
    engine::Vector2 normal;
    std::vector<engine::Vector2> positions;
};

// One orb kind: its art id and the reference of its view template.
struct OrbConfig {
    std::string ArtId;
    addressables::AssetReference OrbRef;
};

// The orb settings: the orb kinds and how orbs are spawned.
class IOrbConfigsStorage {
public:
    IOrbConfigsStorage() = default;
    IOrbConfigsStorage(const IOrbConfigsStorage&) = delete;
    IOrbConfigsStorage& operator=(const IOrbConfigsStorage&) = delete;
    virtual ~IOrbConfigsStorage() = default;

    // The speed given to spawned orbs.
    virtual float Speed() const = 0;
    // An orb's start and end points move along their group's normal by a random amount in
    // [-Spread, +Spread].
    virtual float Spread() const = 0;
    // The bounds of the random wait between spawns, seconds.
    virtual float TimeStart() const = 0;
    virtual float TimeEnd() const = 0;
    virtual fd::SpawnType SpawnType() const = 0;
    virtual const std::vector<std::shared_ptr<const OrbPointGroup>>& Groups() const = 0;
    virtual const std::vector<std::shared_ptr<const OrbConfig>>& Configs() const = 0;
    // The spawner's rotation about the view axis, degrees.
    virtual float Rotation() const = 0;
    // The first config whose art id is exactly `artId` (case-sensitive); null when none is.
    virtual std::shared_ptr<const OrbConfig> GetOrbConfig(std::string_view artId) const = 0;
};

}  // namespace fd
