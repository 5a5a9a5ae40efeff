#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "contracts/city/map/IDepositService.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class IBlockService;
class IBuildingAttentionComponent;
class IGameManager;
class IMapBuilding;
class MapBuildingDroppedSignal;
class SignalOnClaimReward;
class SignalOnDwellingUpgrade;
class SignalOnMapObjectBlockedStateChange;
class SignalOnMapObjectLockedAreaIdChange;
class SignalOnMapObjectRemoved;
class SignalOnMapObjectViewRemoved;

// The registries of the map objects that take part in deliveries (see IDepositService), kept up
// to date from the map's signals between Init and Dispose, and the attention icons of providers
// and consumers that follow them.
//
// Init registers the objects of every sector map of the game manager's current city and the global
// map's buildings; a global building that is not available yet is registered the first time it
// becomes available. The objects' views come from the game manager: for an object without a view
// or attention component nothing is shown and the object counts as not standing on a blocked cell.
// Requirement attentions asked for the next frame wait for it on the frame hooks. Dispose removes
// the handlers and drops the waits still open; the lists stay. Main thread only.
class DepositService final : public IDepositService, public IGameService {
public:
    DepositService() = default;
    ~DepositService() override;

    void Inject(ioc::Injector& in);

    const List<IDepositProvider>& DepositProviders() const override { return m_depositProviders; }
    const List<IMapObjectProvider>& MapObjectProviders() const override { return m_mapObjectProviders; }
    const List<IDepositConsumer>& DepositConsumers() const override { return m_depositConsumers; }
    const List<IRequirementsProvider>& MapObjectConsumers() const override { return m_mapObjectConsumers; }

    bool HasAnyUnfulfilledConsumers() const override;
    bool HasAnyUnfulfilledMapObjectConsumers(
        const std::shared_ptr<IMapObject>& providerMapObject) const override;

    void AddMapObject(const std::shared_ptr<IMapObject>& mapObject) override;
    void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) override;
    void HoldRefreshes() override { ++m_holds; }
    // Never throws: an attention that fails to update is logged and the others still are.
    void ReleaseRefreshes() override;

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // Shows the requirement attention of the consumers that require a map object provider (on the
    // next frame when asked), or that of a map object consumer that has providers available.
    void ShowAllRequirementsAttentions(const std::shared_ptr<IMapObject>& mapObject, bool nextFrame);

    // Injected.
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    SignalOnMapObjectViewRemoved* jOnSignalOnMapObjectViewRemoved = nullptr;
    MapBuildingDroppedSignal* jMapBuildingDroppedSignal = nullptr;
    SignalOnDwellingUpgrade* jSignalOnDwellingUpgrade = nullptr;
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;
    SignalOnMapObjectLockedAreaIdChange* jSignalOnMapObjectLockedAreaIdChange = nullptr;
    SignalOnClaimReward* jSignalOnClaimRewardDispatcher = nullptr;
    IGameManager* jGameManager = nullptr;
    IBlockService* jBlockService = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;

private:
    void RegisterMapObjects();
    void RegisterGlobalBuilding(const std::shared_ptr<IMapObject>& building);

    void OnRemoved(const std::shared_ptr<IMapObject>& mapObject);
    void OnRegistrationChanged(const std::shared_ptr<IMapObject>& mapObject);

    void RefreshProvidersAttentions();
    void RefreshConsumersAttentions();
    void RefreshAllAttentions();
    // The consumers that require one of the providers show their requirement attention, once each.
    void ShowConsumersRequirementsAttentions(const std::vector<std::shared_ptr<IMapObject>>& providers);
    void ShowRequirementsAttention(const std::shared_ptr<IMapObject>& mapObject);
    IBuildingAttentionComponent* AttentionOf(const std::shared_ptr<IMapObject>& mapObject) const;
    bool StandsOnBlockedCell(const std::shared_ptr<IMapObject>& mapObject) const;

    List<IDepositProvider> m_depositProviders;
    List<IMapObjectProvider> m_mapObjectProviders;
    List<IDepositConsumer> m_depositConsumers;
    List<IRequirementsProvider> m_mapObjectConsumers;
    // The lists each listed object is in, one bit a list (see DepositService.cpp).
    std::unordered_map<const IMapObject*, std::uint8_t> m_listed;

    signals::ConnectionGroup m_handlers;
    // The global buildings waiting to become available.
    rx::CompositeDisposable m_availabilityWaits;
    // Requirement attentions waiting for the next frame, and the providers they are for.
    rx::CompositeDisposable m_nextFrame;
    std::vector<std::shared_ptr<IMapObject>> m_nextFrameProviders;
    // HoldRefreshes calls not released yet, and the refreshes asked for meanwhile.
    int m_holds = 0;
    bool m_providersHeld = false;
    bool m_consumersHeld = false;
};

}  // namespace fd
