#pragma once

#include <any>
#include <memory>
#include <typeinfo>

#include "platform/signals/Signal.h"
#include "views/mapobjects/ComponentRoster.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class IBuildingShopService;
class IMapBuilding;
class ShowWindowSignal;
class SignalOnBuildingUpgradeAttentionTap;
class SignalOnConstructControllerChangeState;
class SignalOnDwellingHouseAttentionTap;
class SignalOnMapBuildingsUpgradeStarted;
class SignalOnMovedMapObjectOnServer;
class SignalOnProductsStateChanged;
class SignalOnTaxesCollection;
struct MapCharacterData;
class MapBuildingViews;

// The base of every building's view on a city map (dwellings, decorations, production and service
// buildings, collectables, reward boxes, platforms, ruins, event and global-map buildings, locked
// sectors). On top of the map object view it keeps the model as a building, applies the template's
// custom scale, decides what a tap on the building does (the construction sound while it is being
// built, the repair panel while it is locked or needs a higher player level, else the kind's own
// tap handler when the kind answers taps) and refreshes the building's attention marker whenever
// something that can change it happens: the construct mode hides the marker and its end shows it
// again, refreshed.
//
// Abstract: every concrete kind clones as itself. Main thread only.
class AMapBuildingView : public MapObjectView {
public:
    AMapBuildingView() = default;
    // A clone copies the template's serialized fields only (see MapObjectView).
    AMapBuildingView(const AMapBuildingView& other);
    ~AMapBuildingView() override;

    std::unique_ptr<engine::Component> Clone() const override = 0;

    void Inject(ioc::Injector& in) override;

    // The model as a building: set by InitializeView (null when the model is not one, as the
    // placeholder model of scenery is not), cleared by DisposeView.
    std::shared_ptr<IMapBuilding> MapBuildingModel() const {
        return m_showsBuilding ? MapObjectView::MapBuildingModel() : nullptr;
    }
    // The kind of map object the view shows; None for a kind that does not say.
    virtual MapObjectintTypes MapObjectIntType() const { return MapObjectintTypes::None; }

    // The base's use, then: the model as a building, its build-started event heard, the custom
    // scale, and a model that asks for an invisible view gets an inactive one (once: the model's
    // flag is cleared).
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // The base's disposal; the build-started event is no longer heard and the building goes.
    void DisposeView() override;

    // The building takes a map character's order data, then the attention is refreshed. A view
    // whose model is not a building logs the error and changes nothing.
    void SetData(std::shared_ptr<MapCharacterData> data);

    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalOnBuildingUpgradeAttentionTap* jSignalOnBuildingUpgradeAttentionTap = nullptr;
    SignalOnMovedMapObjectOnServer* jSignalOnMovedMapObjectOnServer = nullptr;
    SignalOnMapBuildingsUpgradeStarted* jSignalOnMapBuildingsUpgradeStarted = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    SignalOnTaxesCollection* jSignalOnTaxesCollection = nullptr;
    SignalOnDwellingHouseAttentionTap* jSignalOnDwellingHouseAttentionTap = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    // Not used by the base: for the kinds.
    IBuildingShopService* jBuildingShopService = nullptr;
    MapBuildingViews* jMapBuildingViews = nullptr;

protected:
    // Subscribes to the building's signals (after the base's listeners); RemoveListeners drops
    // them.
    void AddListeners() override;
    void RemoveListeners() override;
    // A tap the view accepted. Nothing on a view that is not interactable or whose model is
    // blocked (a model without a status is never blocked); otherwise the base's punch, then: the construction
    // sound while the model is not constructed; the locked-building tap while the building is locked or the
    // player's level is below its unlock level; the kind's OnBuildingTap when the building is functional or
    // is a crop field, a dwelling, a decoration or a reward object.
    void OnObjectTapInternal() override;

    // Refreshes the attention marker, when the view has an attention component and a building.
    virtual void ShowAttentionIfNeeded();
    // The kind's own tap handler; nothing in the base.
    virtual void OnBuildingTap() {}
    // The repair panel when the building is repaired for free, else the upgrade-for-products
    // panel, each with the building.
    virtual void OnUpgradeAttentionTap();
    // The character panel with the building's order data, when the order belongs to this view's
    // map id.
    virtual void OnBuildingOrderAttentionTap();
    // A tap on the attention marker counts as a tap on the building.
    virtual void OnBuildingAttentionTap(int attentionType);

    void ShowIndicators() { ShowAttentionIfNeeded(); }
    // Opens the repair panel with the building.
    void OnLockedBuildingTap();
    // Dispatches ShowWindowSignal with the panel's key and the argument.
    void ShowWindow(const std::type_info& panel, const std::any& argument) const;

private:
    // Construct mode on hides the attention marker; off shows a hidden one and refreshes it.
    void OnConstractControllerChangeStateSignal(bool state);
    void ShowBuildingOrderAttentionTap(const std::shared_ptr<IMapBuilding>& building);
    void OnMapBuildingUpgradeAttentionTap(const std::shared_ptr<IMapBuilding>& building);
    // Whether `building` is the one this view shows (by map id).
    bool ShowsBuilding(const std::shared_ptr<IMapBuilding>& building) const;

    // Between InitializeView and DisposeView: the view's model is read as its building (the base
    // keeps the model; it stays readable there while a disappear clip plays).
    bool m_showsBuilding = false;
    // In the context's roster of building views while the view listens.
    ComponentRoster<AMapBuildingView>::Place m_buildingListeners;
    signals::ScopedConnection m_buildStarted;

    friend class MapBuildingViews;
};

// The one listener of each context signal that every building view hears (the build mode's
// switch, the end of the post-loading actions, the attention taps, moves confirmed by the server,
// upgrades, repairs, level-ups, product and tax changes) for all the building views of a context:
// a city of thousands of views keeps one listener of each, not one per view. Each signal reaches
// every view that joined, in the order they joined. Connected by the first view, with the signals
// it was given. Main thread only.
class MapBuildingViews {
public:
    // `view` is in while the returned place is.
    ComponentRoster<AMapBuildingView>::Place Join(AMapBuildingView& view);

private:
    signals::ConnectionGroup m_listeners;
    ComponentRoster<AMapBuildingView> m_roster;
};

}  // namespace fd
