/*
 * Supplies the services that map object views ask an injection binder for, so a test has to write
 * only those it cares about. One object holds a double for each service, and binding hands the
 * binder references to them, either for every type or just for the types that have no binding yet.
 * A test that brings its own double binds it first and then calls BindMissing. The services object
 * has to live as long as code resolves from the binder, because the doubles are destroyed with it.
 */
#include "support/MapObjectViewServices.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "player/MUserLevelsBalanceData.h"
#include "support/BuildingKindFakes.h"
#include "support/ConstructionControllerStub.h"
#include "support/EditModeServiceStub.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "support/ViewTemplatesStub.h"
#include "views/mapobjects/ViewComponentBindings.h"
#include "views/mapobjects/components/IBuildingSitesContainer.h"
#include "views/mapobjects/components/PlacementIndicatorComponents.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd::test {

namespace {

// A camera that goes nowhere.
class StillGameCamera final : public IGameCamera {
public:
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::ZoomTo;
    // Declaring any ZoomTo or FocusOnMapObject here hides the interface's other overloads of that
    // name; the using declarations above keep them callable on this class.
    void ZoomTo(Vector2F, CameraSwipeMode, float, std::optional<CameraDuration>, bool, bool) override {}
    void ZoomTo(const std::shared_ptr<IMapObject>&, CameraSwipeMode, float, std::optional<CameraDuration>,
                bool) override {}
    // Returns a default CameraDuration whatever the arguments, so code that times itself by the
    // result gets the same answer for each object.
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>&, std::optional<float>, bool) override {
        return {};
    }
};

// The camera state of the game's start: pitch 35 degrees, zoom 5 to 20.
class StartCameraModel final : public IGameCameraModel {
public:
    engine::Vector3 Position() const override { return {}; }
    float AngleDegrees() const override { return 35.0f; }
    // Lies between the limits of 5 and 20 below, so a view that starts at the default zoom starts
    // in range. The values are constants: ZoomTo on the still camera does not change them.
    float DefaultZoom() const override { return 10.0f; }
    float MinZoom() const override { return 5.0f; }
    float MaxZoom() const override { return 20.0f; }
};

// A canvas with no parents, no pools and no hints.
class BareWorldSpaceCanvas final : public IWorldSpaceCanvas {
public:
    using IWorldSpaceCanvas::ShowHint;
    void ShowHint(Vector3F, std::string_view, TypeHintText) override {}
    engine::GameObject* BuildingAttentionsParent() const override { return nullptr; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return {}; }
    // Null on every call, also after a view was pushed. PushLongTapProgress neither keeps nor
    // deletes its argument, so the view stays with whoever pushed it.
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView*) override {}
};

// Site and box containers without templates: loaded, handing out nothing.
template <typename Interface>
class BareSiteViews final : public Interface {
public:
    // One template serves two interfaces that declare the same members. The returned list stays
    // empty, since the setter below ignores its argument.
    const std::vector<BuildingSiteView*>& AnimationViewPrefabs() const override { return m_none; }
    void AnimationViewPrefabs(std::vector<BuildingSiteView*>) override {}
    BuildingSiteView* GetAnimationView(int) override { return nullptr; }
    std::shared_ptr<const engine::Mesh> GetBuildingSiteMesh(int) override { return nullptr; }
    // True from the start, so code that waits for loading goes straight on and then meets null
    // views and a null mesh.
    bool IsLoaded() const override { return true; }

private:
    std::vector<BuildingSiteView*> m_none;
};

// A shop that lists nothing and forgets the tapped view.
class BareBuildingShop final : public IBuildingShopService {
public:
    bool BuildingShopUpdated() const override { return true; }
    // Null for every id, although the shop reports itself as updated; callers have to check the
    // pointer before reading the list.
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
};

}  // namespace

// Holds the doubles by value and is defined only in this source file, so the header needs none of
// their types. To add a service, declare a member and give it a BindIfMissing line in Bind; a
// member without that line never reaches the binder.
struct MapObjectViewServices::Doubles {
    // The tweener is the one member built from the engine; the others are default constructed.
    explicit Doubles(engine::Engine& engine) : tweener(engine) {}

    // T is named by the caller and is the type that code resolves by; Double is deduced from the
    // member. The cast picks the T part of the double and fails to compile when the double does
    // not implement T. For the signals both types are the same.
    template <typename T, typename Double>
    void BindIfMissing(ioc::InjectionBinder& binder, Double& value) {
        // With m_all set the binder is not even asked, and the double is bound whatever is there.
        // Otherwise an existing binding wins: if a test has bound its own IGameCamera, `camera`
        // stays unused while the remaining services are still filled in.
        if (m_all || !binder.HasBinding<T>()) {
            binder.Bind<T>().ToValue(static_cast<T&>(value));
        }
    }

    void Bind(ioc::InjectionBinder& binder, bool all) {
        // Has to come before the BindIfMissing calls, which read the mode from the field. Each
        // Bind sets it afresh, so a BindAll leaves no trace in a later BindMissing.
        m_all = all;
        // The same rule as BindIfMissing, written out with the parameter instead of the field.
        if (all || !binder.HasBinding<MissingViewComponents>()) {
            binder.Bind<MissingViewComponents>().ToValue(missingComponents);
        }
        // Each line checks only its own type, so the order of these lines does not matter.
        BindIfMissing<IConstructionController>(binder, construction);
        BindIfMissing<IGameCamera>(binder, camera);
        BindIfMissing<IGameCameraModel>(binder, cameraModel);
        BindIfMissing<IGameManager>(binder, gameManager);
        BindIfMissing<ISoundManager>(binder, sound);
        BindIfMissing<IWorldSpaceCanvas>(binder, canvas);
        BindIfMissing<IBuildingSitesContainer>(binder, sites);
        BindIfMissing<IRewardBoxesContainer>(binder, boxes);
        BindIfMissing<SignalAddFlyingObject>(binder, addFlyingObject);
        BindIfMissing<IPlayerProfile>(binder, profile);
        BindIfMissing<IUserLevelsData>(binder, levels);
        BindIfMissing<ICityMapSettings>(binder, mapSettings);
        BindIfMissing<IResourcesManager>(binder, templates);
        BindIfMissing<IGlobalMapObjectViewSettings>(binder, viewSettings);
        BindIfMissing<IUIManager>(binder, ui);
        BindIfMissing<tween::Tweener>(binder, tweener);
        BindIfMissing<UserLevelUpSignal>(binder, levelUp);
        BindIfMissing<SignalReloadApplication>(binder, reload);
        BindIfMissing<PostLoadingActionsCompleteSignal>(binder, postLoading);
        BindIfMissing<SignalOnBuildingRepaired>(binder, repaired);
        BindIfMissing<SignalOnConstructControllerChangeState>(binder, constructionSwitched);
        BindIfMissing<SignalOnBuildingUpgradeAttentionTap>(binder, upgradeTap);
        BindIfMissing<SignalOnMovedMapObjectOnServer>(binder, movedOnServer);
        BindIfMissing<SignalOnMapBuildingsUpgradeStarted>(binder, upgradeStarted);
        BindIfMissing<SignalOnProductsStateChanged>(binder, products);
        BindIfMissing<SignalOnTaxesCollection>(binder, taxes);
        BindIfMissing<SignalOnDwellingHouseAttentionTap>(binder, dwellingTap);
        BindIfMissing<ShowWindowSignal>(binder, showWindow);
        BindIfMissing<HideWindowSignal>(binder, hideWindow);
        BindIfMissing<WindowOpenedSignal>(binder, windowOpened);
        BindIfMissing<SignalOnMapObjectViewTap>(binder, viewTap);
        BindIfMissing<SignalOnGroundTap>(binder, groundTap);
        BindIfMissing<IEditModeService>(binder, editMode);
        BindIfMissing<IBuildingShopService>(binder, shop);
        BindIfMissing<IPopupManager>(binder, popups);
        // This catalogue has no entries, so its lookups find nothing. A test that needs some binds
        // its own StubMapObjectsData before calling BindMissing.
        BindIfMissing<IMapObjectsData>(binder, catalogue);
        BindIfMissing<IPanelOpeningGate>(binder, gate);
        BindIfMissing<ShowRepairSeaportPanelSignal>(binder, repairBubble);
        BindIfMissing<ICityPopulation>(binder, population);
        BindIfMissing<SignalMapObjectViewDrag>(binder, drag);
        BindIfMissing<SignalInitializeDwellingView>(binder, dwellingShown);
        BindIfMissing<TileOfRoadEditedSignal>(binder, tileEdited);
        BindIfMissing<SignalOnClickAdornmentItem>(binder, adornmentTap);
        BindIfMissing<SignalLocationUnlocked>(binder, locationUnlocked);
        BindIfMissing<SignalMoveMapObjectView>(binder, moveView);
        BindIfMissing<SignalOnMapObjectChangeSelect>(binder, tutorialSelect);
    }

    MissingViewComponents missingComponents;
    SignalMoveMapObjectView moveView;
    SignalOnMapObjectChangeSelect tutorialSelect;
    testing::ConstructionControllerStub construction;
    StillGameCamera camera;
    StartCameraModel cameraModel;
    testing::GameManagerStub gameManager;
    RecordingSoundManager sound;
    BareWorldSpaceCanvas canvas;
    // Two separate instances of the template, one for each container interface.
    BareSiteViews<IBuildingSitesContainer> sites;
    BareSiteViews<IRewardBoxesContainer> boxes;
    SignalAddFlyingObject addFlyingObject;
    FakePlayerProfile profile;
    // A class from the program's own headers and not from support/, used here without loading data
    // into it; `viewSettings` and `tweener` are likewise no fakes.
    MUserLevelsBalanceData levels;
    FakeCityMapSettings mapSettings;
    ViewTemplatesStub templates;
    GlobalMapObjectViewSettings viewSettings;
    PanelsUiManager ui;
    tween::Tweener tweener;
    UserLevelUpSignal levelUp;
    SignalReloadApplication reload;
    PostLoadingActionsCompleteSignal postLoading;
    SignalOnBuildingRepaired repaired;
    SignalOnConstructControllerChangeState constructionSwitched;
    SignalOnBuildingUpgradeAttentionTap upgradeTap;
    SignalOnMovedMapObjectOnServer movedOnServer;
    SignalOnMapBuildingsUpgradeStarted upgradeStarted;
    SignalOnProductsStateChanged products;
    SignalOnTaxesCollection taxes;
    SignalOnDwellingHouseAttentionTap dwellingTap;
    ShowWindowSignal showWindow;
    HideWindowSignal hideWindow;
    WindowOpenedSignal windowOpened;
    SignalOnMapObjectViewTap viewTap;
    SignalOnGroundTap groundTap;
    testing::EditModeServiceStub editMode;
    BareBuildingShop shop;
    ShowingPopupManager popups;
    StubMapObjectsData catalogue;
    FakePanelGate gate;
    ShowRepairSeaportPanelSignal repairBubble;
    FakeCityPopulation population;
    SignalMapObjectViewDrag drag;
    SignalInitializeDwellingView dwellingShown;
    TileOfRoadEditedSignal tileEdited;
    SignalOnClickAdornmentItem adornmentTap;
    SignalLocationUnlocked locationUnlocked;

private:
    bool m_all = false;
};

// Creates the doubles but binds nothing; that waits for BindMissing or BindAll. Binding several
// binders from one services object makes them share the same doubles and whatever state those
// gather.
MapObjectViewServices::MapObjectViewServices(engine::Engine& engine)
    : m_doubles(std::make_unique<Doubles>(engine)) {}

// Defined here because unique_ptr needs the complete Doubles to delete it; defaulting the
// destructor in the header would not compile.
MapObjectViewServices::~MapObjectViewServices() = default;

// Call this after the test's own bindings, since it sees only what is bound at that moment.
void MapObjectViewServices::BindMissing(ioc::InjectionBinder& binder) {
    m_doubles->Bind(binder, false);
}

void MapObjectViewServices::BindAll(ioc::InjectionBinder& binder) {
    m_doubles->Bind(binder, true);
}

}  // namespace fd::test
