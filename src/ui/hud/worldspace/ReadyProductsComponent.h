#pragma once

#include <map>
#include <memory>

#include "core/pools/IVantorPool.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "ui/hud/worldspace/ReadyProductView.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

class ApplyFilterToReadyProducts;
class IConstructionController;
class IEditModeService;
class IGameCameraModel;
class IIconProvider;
class IMapObject;
class IPlayerProfile;
class IProduceSlot;
class IProducingItemData;
class IProductionBuilding;
class ISoundManager;
class IWorldSpaceCanvas;
class SignalOnConstructControllerChangeState;

// One floating icon per finished product over a production building ("ReadyProductsComponent"),
// counting the slots of that product ("x2"); a tap ships the slot with the least time left into the
// warehouse, or shows "BUILDING_HINT_WAREHOUSE_FULL" over the building when it cannot take the
// amount. The icons hide in build mode, in edit mode and while the building's production panel is
// open. The icons are clones of the world-space canvas's template, taken from the one ready
// products pool of the game (IVantorPool<ReadyProductView>, given the template at its first use)
// and given back to it, hidden, when the component is disposed; the pool is the context's, which
// alone disposes it. A model that is no production building leaves it inert. Main thread only.
class ReadyProductsComponent final : public MapObjectViewComponent {
public:
    static constexpr const char* Key = "ReadyProductsComponent";
    static constexpr const char* kWarehouseFullKey = "BUILDING_HINT_WAREHOUSE_FULL";
    static constexpr const char* GrayscaleMode = "_GrayscaleMode";
    static constexpr int kProductItemPositionCount = 17;
    // How far a drawn offset goes, per axis, past the table.
    static constexpr float kRandomOffset = 1.2f;

    ReadyProductsComponent();
    ~ReadyProductsComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // Product id -> its icon.
    const std::map<int, ReadyProductView*>& ReadyViews() const { return m_readyViews; }
    void ShowFinishedSlotProduction(const std::shared_ptr<IProduceSlot>& slot,
                                    const std::shared_ptr<IProducingItemData>& item);
    void SwitchVisibleState();
    bool ReadyProductsVisibilityCheck() const;
    // The offset of the icon at `index` (the number shown before it): the table's row below 17,
    // else drawn within kRandomOffset.
    static Vector3F CalculateProductItemPosition(int index);
    void StartCollectProduct(const std::shared_ptr<IProduceSlot>& slot, MapObjectView* targetView);

    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;                                             // not owned
    IPlayerProfile* jPlayerProfile = nullptr;                                                   // not owned
    ApplyFilterToReadyProducts* jApplyFilterToReadyProducts = nullptr;                          // not owned
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;  // not owned
    IConstructionController* jConstructionController = nullptr;                                 // not owned
    IGameCameraModel* jGameCameraModel = nullptr;                                               // not owned
    IEditModeService* jEditModeService = nullptr;                                               // not owned
    ISoundManager* jSoundManager = nullptr;                                                     // not owned
    localization::TranslationTable* jTranslationTable = nullptr;                                // not owned
    IIconProvider* jIconProvider = nullptr;  // not owned; when bound: the products' icons
    IVantorPool<ReadyProductView>* jReadyProductsPool = nullptr;  // not owned

private:
    void OnSlotShipped(const std::shared_ptr<IProduceSlot>& slot,
                       const std::shared_ptr<IProducingItemData>& item);
    void OnProduceSlotClick(const std::shared_ptr<IProduceSlot>& slot, MapObjectView* targetView);
    void OnBecameEmpty(int productId);

    // The pool, while the component serves a production building.
    IVantorPool<ReadyProductView>* m_readyProductsPool = nullptr;
    std::map<int, ReadyProductView*> m_readyViews;
    // The connections to each icon's two events, by product id.
    std::map<int, signals::ConnectionGroup> m_iconEvents;
    IProductionBuilding* m_productionBuilding = nullptr;  // the view's model, while it has one
    std::shared_ptr<IMapObject> m_model;                  // keeps it while listened to
    bool m_isProducePanelAllowToShow = true;
    rx::Disposable m_grayscaleEffectDisposable;
    signals::ConnectionGroup m_events;
};

}  // namespace fd
