#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/addressables/AssetReference.h"

namespace fd {

// One car kind: its art id and the reference of its view template.
struct CarConfig {
    int ArtId = 0;
    addressables::AssetReference ViewRef;

    // Sets the art id and the template (authoring).
    void Init(int artId, addressables::AssetReference view) {
        ArtId = artId;
        ViewRef = std::move(view);
    }
};

// The car kinds by art id, for the car view pools.
class ICarConfigsStorage {
public:
    ICarConfigsStorage() = default;
    ICarConfigsStorage(const ICarConfigsStorage&) = delete;
    ICarConfigsStorage& operator=(const ICarConfigsStorage&) = delete;
    virtual ~ICarConfigsStorage() = default;

    virtual const std::vector<std::shared_ptr<const CarConfig>>& Configs() const = 0;
    // The first config with that art id; null when none has it.
    virtual std::shared_ptr<const CarConfig> GetCarConfig(int artId) const = 0;
};

}  // namespace fd
