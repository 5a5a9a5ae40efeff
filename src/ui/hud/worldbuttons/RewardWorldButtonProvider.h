#pragma once

#include <functional>

#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/citylife/attentions/IAttention.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace engine {
class GameObject;
}

class IAwardAction;

// What a reward button is shown with: the attention component of the map object view whose
// rewards it claims (the model behind it and the view it stands over).
struct RewardWorldButtonProvider {
    IAttentionComponent<IRewardAttention>* AttentionComponent = nullptr;
};

// What plays the effects of a claim: the reward button over the map object. Main thread only.
class IRewardWorldButtonView {
public:
    IRewardWorldButtonView() = default;
    IRewardWorldButtonView(const IRewardWorldButtonView&) = delete;
    IRewardWorldButtonView& operator=(const IRewardWorldButtonView&) = delete;
    virtual ~IRewardWorldButtonView() = default;

    // Before a reward building is made at `cell`; `done` runs once, on the main thread.
    virtual void SpawnBuildingFX(int sectorId, engine::Vector2Int cell, std::function<void()> done) = 0;
    // Flies the granted award to its HUD counter; the icon template it flew, or null when there is
    // none for the award (then nothing flies).
    virtual const engine::GameObject* SpawnAwardFX(const IAwardAction& award) = 0;
    // Shows the icon of the first reward still to claim.
    virtual void SpawnNextRewardIcon() = 0;
    // The world point claimed buildings fly in from.
    virtual Vector3F FlightStart() const = 0;
    // False while the view's object is switched off (its flight start then does not count).
    virtual bool IsActiveForFlight() const = 0;
};

}  // namespace fd
