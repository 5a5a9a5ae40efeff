#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "contracts/city/production/ICityGiftsService.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class ICityServicesEndpoints;
class ICityStatusEffectService;
class IGameManager;

// Hangs the gifts the server lists on their buildings (each building's AvailableGifts) and claims
// them. A load skips a gift equal to one hanging already, one whose id was claimed since Init, and
// one whose building already carries a gift of its id; gifts the server no longer lists stay until
// they are claimed. A gift that names a building on no map is skipped (logged). A claim takes the
// gift off at once and keeps its id, so a failed claim does not bring it back before Dispose. The
// gifts are loaded again whenever the status effects change. Answers after Dispose are dropped.
// Main thread only.
class CityGiftsService final : public ICityGiftsService, public IGameService {
public:
    CityGiftsService();
    ~CityGiftsService() override;

    void Inject(ioc::Injector& in);

    signals::Signal<>& GiftsUpdates() override { return m_giftsUpdates; }
    bool HasAvailableGifts(int mapId) const override;
    bool IsAnyGiftsAvailable() const override { return !m_availableGifts.empty(); }
    std::vector<std::shared_ptr<CitizenGift>> GetGifts(int mapId) const override;
    void ClaimGift(int mapId, int giftId, std::function<void()> onSuccess) override;
    std::shared_ptr<IMapBuilding> GetBuildWithGift() const override;
    void LoadAvailableGifts(std::function<void()> onComplete) override;

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // Every gift hanging on a building, in the order they were hung.
    const std::vector<std::shared_ptr<CitizenGift>>& AvailableGifts() const { return m_availableGifts; }

    // Injected.
    ICityServicesEndpoints* jServerCommunicator = nullptr;
    ICityStatusEffectService* jCityStatusEffectService = nullptr;
    IGameManager* jGameManager = nullptr;

private:
    void OnGifts(const std::vector<std::shared_ptr<CitizenGift>>& gifts);
    void AddGiftToBuilding(const std::shared_ptr<CitizenGift>& gift);
    bool HasGift(int mapId, int giftId) const;
    void RemoveGiftFromBuilding(int mapId, int giftId);
    // The building of `mapId` among those carrying gifts; null when it is not one, or it is gone.
    std::shared_ptr<IMapBuilding> BuildingWithGifts(int mapId) const;

    // The buildings carrying gifts, in the order they got their first.
    std::vector<std::pair<int, std::weak_ptr<IMapBuilding>>> m_buildingsWithGifts;
    std::vector<std::shared_ptr<CitizenGift>> m_availableGifts;
    std::vector<int> m_collectedGifts;
    signals::Signal<> m_giftsUpdates;
    int m_statusEffectsListener = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
