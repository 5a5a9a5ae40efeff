#pragma once

namespace fd {

// The building panels the map views open or ask about, each named by its key: opened through
// ShowWindowSignal under the key with the building (std::shared_ptr<IMapBuilding>) as argument,
// asked about through IUIManager::IsViewVisible and hidden through HideWindowSignal under the key.
// Each panel's view implements its key when it lands, and its mediator is mapped under it.

// The base of every building panel: a panel whose view implements it counts as a building panel
// for the panel-opening gate (IPanelOpeningGate).
class IBuildingPanelView {
public:
    IBuildingPanelView() = default;
    IBuildingPanelView& operator=(const IBuildingPanelView&) = delete;
    virtual ~IBuildingPanelView() = default;

protected:
    // A panel's view is cloned from its template.
    IBuildingPanelView(const IBuildingPanelView&) = default;
};

// The upgrade panel of a dwelling house.
class IHouseUpgradePanelView : public IBuildingPanelView {};
// The panel of a dwelling house that follows the last tapped house while open.
class IDwellingPanelView : public IBuildingPanelView {};
// The panel of the decorations; while open it follows the last tapped decoration.
class IDecorationsPanelView : public IBuildingPanelView {};
// The castle's panel.
class ICastlePanelView : public IBuildingPanelView {};
// The upgrade panel of a power plant.
class IUpgradePanelView : public IBuildingPanelView {};
// The panel of an animal building.
class IAnimalsPanelView : public IBuildingPanelView {};
// The factory panel, as a factory's view opens it.
class IFactoryPanelView : public IBuildingPanelView {};
// The booster panel of a generator character.
class IGeneratorBoosterPanelView : public IBuildingPanelView {};
// The food supply building's panel: the calorie bar, cooking and feeding.
class IFoodSupplyPanelView : public IBuildingPanelView {};

// The locked sector panel (not a building panel, but a building panel may open over it).
class ILockedSectorPanelView {
public:
    ILockedSectorPanelView() = default;
    ILockedSectorPanelView& operator=(const ILockedSectorPanelView&) = delete;
    virtual ~ILockedSectorPanelView() = default;

protected:
    // A panel's view is cloned from its template.
    ILockedSectorPanelView(const ILockedSectorPanelView&) = default;
};

}  // namespace fd
