#pragma once

#include <map>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/ioc/View.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
}

class BuoyView;
class ShipView;

// The seaport's berths on the global map: the scene object under which its mediator
// (SeaportShipsMediator) stands each unlocked ship at its berth, or a buoy while the ship is away.
// The ships and buoys are children of its object and go with it. Main thread only.
class SeaportShipsView final : public ioc::View {
public:
    // The templates its mediator places: a ship (ShipView, its art's sprite, a box on the "Ships"
    // layer, its order marker and an animator) and a buoy (BuoyView, BuoyTimer, a skip button).
    static constexpr std::string_view kShipTemplate = "ShipView";
    static constexpr std::string_view kBuoyTemplate = "Buoy";

    // What stands for the ship of that id now; null when nothing does.
    ShipView* ShipViewOf(int shipId) const;
    BuoyView* BuoyOf(int shipId) const;

    // Kept by the mediator: the object standing for each ship shown, by ship id.
    std::map<int, engine::ObjectRef<engine::GameObject>> Ships;
    std::map<int, engine::ObjectRef<engine::GameObject>> Buoys;
};

// Registers the ship and buoy templates (once per process).
void RegisterSeaportTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
