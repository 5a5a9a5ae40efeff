#pragma once

#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
}
namespace ioc {
class Injector;
}

class IConstructionController;
class IEditModeService;
class IGameManager;
class ISeaportService;
class ITimer;
class SeaportShipsView;
class ShipData;
class ShipView;
struct ShipObjectInitData;

// Stands the seaport's unlocked ships at the global map's berths: each ship at the berth whose
// index is its position, as a ShipView whose marker shows ready exactly when its order can be sent
// now, or, while it is away, as a buoy whose label follows the cooldown and whose skip button offers
// to end it. It lays them out again when it registers, when the ship list changes and when a ship's
// cooldown starts or ends, and refreshes the markers after each readiness pass. A tap on a ship (or
// its marker) opens the orders panel, but in build and edit mode. A ship whose position names no
// berth is logged once and not shown. What it placed goes when it is removed. Main thread only.
class SeaportShipsMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    // Lays every ship out again.
    void PlaceShips();
    // The markers of the ships at their berths.
    void UpdateIcons();
    void OnShipClicked(ShipView* ship);
    void OnSkipClicked(int shipId);

    ISeaportService* jSeaportService = nullptr;
    IGameManager* jGameManager = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IEditModeService* jEditModeService = nullptr;
    assets::TemplateRegistry* jTemplates = nullptr;

private:
    SeaportShipsView* ShipsView() const;
    const ShipObjectInitData* BerthOf(const ShipData& ship);
    void ShowShip(SeaportShipsView& view, const ShipData& ship, const engine::GameObject& berth);
    void ShowBuoy(SeaportShipsView& view, const ShipData& ship, const std::shared_ptr<ITimer>& timer,
                  const engine::GameObject& berth);
    engine::GameObject* Make(std::string_view name, const engine::GameObject& berth);
    void Clear();

    std::unique_ptr<engine::GameObject> m_shipTemplate;
    std::unique_ptr<engine::GameObject> m_buoyTemplate;
    signals::ConnectionGroup m_connections;
    // The ships whose missing berth was logged.
    std::set<int> m_reportedWithoutBerth;
    // The timer each buoy follows, by ship id.
    std::map<int, std::weak_ptr<ITimer>> m_buoyTimers;
    // The connection of each placed ship's or buoy's own event, by ship id.
    std::map<int, signals::ScopedConnection> m_placedEvents;
};

}  // namespace fd
