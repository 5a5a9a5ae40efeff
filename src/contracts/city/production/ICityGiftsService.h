#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd {

class CitizenGift;
class IMapBuilding;

// The gifts the citizens leave at buildings: which buildings carry some, and their claim through
// the server. The service grants nothing itself: a claimer grants the reward once the claim is
// confirmed. Main thread only.
class ICityGiftsService {
public:
    ICityGiftsService() = default;
    ICityGiftsService(const ICityGiftsService&) = delete;
    ICityGiftsService& operator=(const ICityGiftsService&) = delete;
    virtual ~ICityGiftsService() = default;

    // Raised after a load and after a confirmed claim. Answered by the service of the running game;
    // the default serves the doubles that do not raise it.
    virtual signals::Signal<>& GiftsUpdates() { return m_giftsUpdates; }
    // Whether citizen gifts wait at the building of that map id.
    virtual bool HasAvailableGifts(int mapId) const = 0;
    // Whether a gift waits at any building.
    virtual bool IsAnyGiftsAvailable() const { return false; }
    // The gifts at the building of that map id; empty when it carries none.
    virtual std::vector<std::shared_ptr<CitizenGift>> GetGifts(int /*mapId*/) const { return {}; }
    // Claims the gift `giftId` at the building `mapId`: taken off at once and sent; `onSuccess`
    // (may be empty) runs when the server confirms. A gift the building does not carry, or one
    // claimed before, is logged and nothing is sent.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void ClaimGift(int /*mapId*/, int /*giftId*/, std::function<void()> /*onSuccess*/) {}
    // The building that got gifts last among those that carry some; null when none does.
    virtual std::shared_ptr<IMapBuilding> GetBuildWithGift() const { return nullptr; }
    // Asks the server for the gifts and hangs the new ones. `onComplete` (may be empty) runs at
    // once, before the request is sent.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void LoadAvailableGifts(std::function<void()> /*onComplete*/) {}

private:
    signals::Signal<> m_giftsUpdates;
};

}  // namespace fd
