#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "city/map/ICitySectorService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "core/input/InputState.h"
#include "data/tutorial/DialogData.h"
#include "data/tutorial/PointerMode.h"
#include "data/tutorial/TutorialData.h"
#include "data/tutorial/VeilParams.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace engine {
class Engine;
}
namespace ui {
class Button;
class Toggle;
}  // namespace ui

enum class AttentionsType : std::int32_t;
enum class SimpleCutsceneId : std::int32_t;
class DragAndDropMapObjectViewTutorialAction;
class HighlightBuildingInShopTutorialAction;
class HighlightPressButtonTutorialAction;
class HighlightPressItemProductTutorialAction;
class HighlightPressShipTutorialAction;
class HighlightToggleTutorialAction;
class HoldMapObjectTutorialAction;
class IUIManager;
class MapObjectView;
class MergeFromMinishopTutorialAction;
class PlaceAndConstructBuildingTutorialAction;
class MergeMapObjectsTutorialAction;
class ProductCountCard;
class ShipView;
class StartIndustryProductionTutorialAction;
class TutorialActionBubble;
class TutorialActionBuildRoad;
class TutorialActionBuildingAttention;
class ClickToCollectTutorialAction;
class ITimer;
class RestoreIAPRequestAction;
class StartFarmProductionTutorialAction;
class TutorialActionActivateBooster;
class TutorialActionDelayToBuildBuildingWithoutHint;
class TutorialActionFillUpgradeProduct;
class TutorialActionStartHarvestCrops;
class TutorialActionWaitShowPanel;
class WaitTimerFinishAction;
class TutorialActionClickOnMapObject;
class TutorialActionCutscene;
class TutorialActionSimpleCutscene;
class TutorialActionMessage;
class TutorialActionMoveCamera;
class TutorialActionRequirementAttention;
class TutorialActionShowPanel;
class TutorialActionStartBuildBuilding;
class TutorialActionWaitCharactersDataLoaded;
class TutorialActionWaitForFoodSupplyGifts;
class TutorialActionWaitForFoodSupplyLoaded;
class TutorialActionWaitForLevelUp;
class TutorialActionWaitForPanelClose;
class TutorialActionWaitForPopupClose;
class TutorialActionWaitForPopupShow;
class TutorialActionWaitForSecond;
class TutorialActionWaitForUpgradeHighwayWorldButton;
class TutorialActionWaitMapObject;
class WaitFinishConstructionTutorialAction;
class ShowWindowSignal;
class SignalShowBubble;
class TutorialAction;
class TutorialActionCompleteSignal;
class TutorialMapObjects;
class TutorialStepCompleteSignal;

// The base of every tutorial step: a plain object the container makes anew per request, holding
// its to-do list of tutorial actions and running them strictly one after another.
//
// Its owner gives it its configuration, calls BaseInit (which queues the wait for the loading
// screen), lets it append its actions and calls ProcessNextTutorialAction. Each action shows its
// bubble or dialog and activates; at its completion (TutorialActionCompleteSignal with it) the
// step deactivates it and starts the next within the same call. When every action is done the
// step dispatches TutorialStepCompleteSignal with itself. Completions of actions that are not the
// step's current one change nothing. Main thread only.
class TutorialViewBase {
public:
    TutorialViewBase();
    TutorialViewBase(const TutorialViewBase&) = delete;
    TutorialViewBase& operator=(const TutorialViewBase&) = delete;
    virtual ~TutorialViewBase();

    virtual void Inject(ioc::Injector& in);
    // After injection: starts listening to action completions.
    void PostConstruct();
    // Stops listening (the destructor does too).
    void Deconstruct();

    // The configured action data; a missing or empty list, or one whose first entry has type 0,
    // is replaced by the step's local data.
    const std::vector<TutorialActionData>& ActionData() const { return m_actionData; }
    void ActionData(std::vector<TutorialActionData> data);

    // Takes the input state of the scene's checker and, unless `waitForClouds` is false (the
    // storyline step), queues the wait for the loading screen.
    void BaseInit(bool waitForClouds = true);
    void ProcessNextTutorialAction();
    bool IsAllActionsCompleted() const;
    // Stops the current action (the owner leaves the step).
    virtual void Deactivate();
    // Hides the tutorial's map markers.
    void HideAllElements();

    // A new action of that kind from the container (its dependencies injected); not appended.
    template <typename T>
    std::shared_ptr<T> CreateAction() {
        return jInjectionBinder->GetInstance<T>();
    }
    // The same, appended to the to-do list as it is.
    template <typename T>
    std::shared_ptr<T> CreateActionAndAdd() {
        std::shared_ptr<T> action = CreateAction<T>();
        ActionsToDoList.push_back(action);
        return action;
    }
    // The first action of the list of that kind, completed or not; null when there is none.
    template <typename T>
    std::shared_ptr<T> GetActiveAction() const {
        for (const std::shared_ptr<TutorialAction>& action : ActionsToDoList) {
            if (auto typed = std::dynamic_pointer_cast<T>(action)) {
                return typed;
            }
        }
        return nullptr;
    }

    // --- Lookups ---

    template <typename T>
    std::shared_ptr<T> FindMapObject(BusinessSectorsTypes sectorType, MapObjectintTypes mapObjectType) const {
        const ICityMap* map = jGameManager->GetMap(sectorType);
        return map != nullptr ? std::dynamic_pointer_cast<T>(map->FindMapObject(mapObjectType)) : nullptr;
    }
    // Every object of the kind on the sector's map; empty when the map has none (or no map is
    // loaded).
    template <typename T>
    std::vector<std::shared_ptr<T>> FindAllMapObjects(BusinessSectorsTypes sectorType,
                                                      MapObjectintTypes mapObjectType) const {
        std::vector<std::shared_ptr<T>> found;
        const ICityMap* map = jGameManager->GetMap(sectorType);
        const IGameManager::MapObjects* all =
            map != nullptr ? map->FindAllMapObjects(mapObjectType) : nullptr;
        if (all != nullptr) {
            for (const std::shared_ptr<IMapObject>& object : *all) {
                if (auto typed = std::dynamic_pointer_cast<T>(object)) {
                    found.push_back(std::move(typed));
                }
            }
        }
        return found;
    }
    // The first view of the kind on the sector's city map view; null for a sector without one.
    MapObjectView* FindMapObjectView(BusinessSectorsTypes sectorType, MapObjectintTypes mapObjectType) const;
    MapObjectView* FindMapObjectViewInSector(BusinessSectorsTypes sectorId,
                                             MapObjectintTypes typeObjectToFind, int mapObjectId,
                                             int level = -9999) const;
    // The first object of the kind that matches (a negative level matches any object; with a level,
    // a negative position coordinate any position, else the whole cell must match); its view, or,
    // when objects of the kind exist but none matches, the selected object view.
    MapObjectView* FindMapObjectViewOnMapByType(BusinessSectorsTypes sectorId,
                                                MapObjectintTypes typeObjectToFind, int level = -9999,
                                                int xPos = -1, int yPos = -1) const;
    // Every match's view in map order; nullopt when the sector holds no object of the kind; the
    // selected object view alone when none matches.
    std::optional<std::vector<MapObjectView*>> FindMapObjectsViewOnMapByType(
        BusinessSectorsTypes sectorId, MapObjectintTypes typeObjectToFind, int level = -9999, int xPos = -1,
        int yPos = -1) const;
    // Whether an object of that building type and level stands in the sector; at `position` when
    // one is given (within 1e-5), anywhere when it is not. (0, 0) is a cell like any other.
    bool HasBuildingOnMap(BusinessSectorsTypes sectorType, int objectTypeId, int level,
                          std::optional<Vector2F> position = std::nullopt) const;

    // --- Builders ---
    // Each creates its action through the container, presets its highlight, veil, blocking and
    // dialog, appends it to the to-do list (the Get* builders only create it) and returns it for
    // the caller to go on configuring. A builder that cannot make its action (a missing button or
    // panel, no card for the product, a Farm without fields) logs it, appends nothing and returns
    // null; the step goes on without it. Defined in TutorialViewBuilders.cpp.

    std::shared_ptr<TutorialActionMessage> AddOnlyDialogAction(
        const std::string& localizationId, CharacterType characterType,
        CharacterType secondCharacterType = CharacterType::None,
        BubblePosition position = BubblePosition::Standard,
        CharacterExpression characterExpression = CharacterExpression::Hide, bool useDarkness = true);
    std::shared_ptr<TutorialActionMessage> AddOnlyDialogAction(const fd::DialogData& data);
    std::shared_ptr<TutorialActionBubble> AddOnlyBubbleAction(const fd::DialogData& data);
    // The arguments after `id` are not used: a simple cut-scene shows no dialog.
    std::shared_ptr<TutorialActionSimpleCutscene> AddSimpleCustsceneAction(
        SimpleCutsceneId id, const std::string& localizationId = {},
        CharacterType characterType = CharacterType::None, BubblePosition position = BubblePosition::Standard,
        CharacterExpression characterExpression = CharacterExpression::Hide, bool useDarkness = true);
    // `cutsceneId` is the index of the cut-scene in the collection.
    std::shared_ptr<TutorialActionCutscene> AddCutsceneAction(int cutsceneId);

    std::shared_ptr<HighlightPressButtonTutorialAction> AddPressButtonAction(
        ui::Button* button, bool needDisableBuildingsColliders = true,
        std::optional<fd::VeilParams> veilParams = std::nullopt);
    std::shared_ptr<HighlightPressShipTutorialAction> AddTapShipAction(
        ShipView* view, bool needDisableBuildingsColliders = true,
        std::optional<fd::VeilParams> veilParams = std::nullopt);
    std::shared_ptr<HighlightPressItemProductTutorialAction> AddPressItemProductAction(
        ProductCountCard* itemProduct, bool needDisableBuildingsColliders = true,
        std::optional<fd::VeilParams> veilParams = std::nullopt);
    std::shared_ptr<HighlightToggleTutorialAction> AddPressToggleAction(
        ui::Toggle* toggle, bool needDisableBuildingsColliders = true,
        std::optional<fd::VeilParams> veilParams = std::nullopt);

    std::shared_ptr<TutorialActionClickOnMapObject> AddClickOnMapObject(
        MapObjectView* mapObjectView, std::optional<fd::VeilParams> veilParams = std::nullopt,
        bool blockUI = true);
    std::shared_ptr<TutorialActionShowPanel> AddOpenMapObjectPanelAction(
        MapObjectView* mapObjectView, std::type_index panelToOpen,
        std::optional<fd::VeilParams> veilParams = std::nullopt, bool blockUI = true);
    std::shared_ptr<HoldMapObjectTutorialAction> AddHoldOnMapObject(
        MapObjectView* mapObjectView, std::optional<fd::VeilParams> veilParams = std::nullopt);
    std::shared_ptr<MergeMapObjectsTutorialAction> AddMergeMapObjects(MapObjectView* mapObjectView1,
                                                                      MapObjectView* mapObjectView2,
                                                                      bool didStartWithDummyObject,
                                                                      bool freePlay = false);
    // Highlights the drag origin the action finds for the view (its mini shop's card).
    std::shared_ptr<MergeFromMinishopTutorialAction> AddMergeMapObjectFromMinishop(
        MapObjectView* mapObjectView);
    std::shared_ptr<DragAndDropMapObjectViewTutorialAction> DragAndDropMapObjectView(
        MapObjectView* mapObjectView1, MapObjectView* targetObjectView);
    std::shared_ptr<TutorialActionBuildingAttention> AddPressBuildingAttentionAction(
        MapObjectView* targetBuilding, bool onlyButton, std::optional<std::type_index> panelToOpen,
        AttentionsType attentionsType = AttentionsType{0} /* AttentionDefault */,
        std::optional<fd::VeilParams> veilParams = std::nullopt);
    std::shared_ptr<TutorialActionRequirementAttention> AddRequirementBuildingAttentionAction(
        MapObjectView* targetBuilding, std::optional<std::type_index> panelToOpen,
        std::optional<fd::VeilParams> veilParams = std::nullopt);
    std::shared_ptr<TutorialActionWaitForUpgradeHighwayWorldButton>
    AddTutorialActionWaitForUpgradeHighwayWorldButton(
        MapObjectView* targetBuilding, std::optional<std::type_index> panelToOpen,
        std::optional<fd::VeilParams> veilParams = std::nullopt);

    // `buttonAnimation` (may be empty) is told when the button's hint starts and ends.
    std::shared_ptr<TutorialActionShowPanel> AddPressBuildingsShopAction(
        ui::Button* button, std::function<void(bool)> buttonAnimation, const std::string& localizationId = {},
        CharacterType characterType = CharacterType::None, BubblePosition position = BubblePosition::Standard,
        CharacterExpression characterExpression = CharacterExpression::Hide);
    // Finds the object once (unless `isForAttention`); the action keeps finding its highlight.
    std::shared_ptr<TutorialActionShowPanel> AddShowBuildingPanelAction(
        std::type_index panelType, BusinessSectorsTypes sectorId,
        std::function<engine::GameObject*()> findFunc, Vector2F offsetMax, Vector2F offsetMin,
        PointerMode pointerMode = PointerMode::Tap, bool isForAttention = false);
    // Not appended; a zero `mapPosition` is any cell (no build place shown).
    std::shared_ptr<PlaceAndConstructBuildingTutorialAction> GetPlaceBuildingAction(
        BusinessSectorsTypes sectorType, int buildingId, Vector2F mapPosition, Vector2F dimensions,
        std::optional<DragAreaLimits> dragLimits);
    // `category` and `subCategory` are not used.
    std::shared_ptr<PlaceAndConstructBuildingTutorialAction> PlaceBuildBuildingActions(
        BusinessSectorsTypes sectorType, int buildingId, BuildingsCategories category,
        BuildingSubCategories subCategory, Vector2F mapPosition = {},
        std::optional<DragAreaLimits> dragLimits = std::nullopt, const std::string& characterDialogId = {},
        CharacterType characterType = CharacterType::None);
    // Not appended; `subCategory` and `mapPosition` are not used.
    std::shared_ptr<HighlightBuildingInShopTutorialAction> GetChooseBuildingInPanelAction(
        BusinessSectorsTypes sectorType, BuildingsCategories buildingCategory,
        BuildingSubCategories subCategory, int buildingId, Vector2F mapPosition);
    std::shared_ptr<TutorialActionStartBuildBuilding> GetStartBuildingConstructionAction(
        BusinessSectorsTypes sectorType, int buildingId);
    std::shared_ptr<WaitFinishConstructionTutorialAction> AddWaitForConstructionFinishedAction(
        BusinessSectorsTypes sectorType, int buildingTypeId, Vector2F position = {});

    // Asks for a drag of product `productId` into slot `targetSlot` of the sector's production
    // building of `mapObjectType` (a Mine's panel, else a factory's).
    std::shared_ptr<StartIndustryProductionTutorialAction> AddStartProductionAction(
        int productId, int targetSlot, MapObjectintTypes mapObjectType,
        BusinessSectorsTypes businessSectorType);
    // A 0.2 s wait whose completion appends one fill action per waiting slot of the upgrade panel,
    // then a 3 s wait.
    std::shared_ptr<TutorialActionWaitForSecond> AddUpgradeBuildingActions();
    std::shared_ptr<TutorialActionBuildRoad> AddBuildRoadAction(
        std::vector<Vector2F> roadPositions, BusinessSectorsTypes sectorId,
        TutorialPointerType button = TutorialPointerType::Arrow);

    std::shared_ptr<TutorialActionWaitForSecond> AddWaitForSecondsAction(float seconds,
                                                                         bool freePlay = false);
    std::shared_ptr<TutorialActionMoveCamera> AddMoveCameraActionsAction();
    std::shared_ptr<TutorialActionShowPanel> AddWaitForPanelShowAction(std::type_index panelType,
                                                                       bool blockOtherElements = true);
    std::shared_ptr<TutorialActionWaitForPanelClose> AddWaitForPanelCloseAction(
        std::type_index panelType, bool blockOtherElements = true);
    std::shared_ptr<TutorialActionWaitForPopupShow> AddWaitForPopupShowAction(
        const std::string& popupType, bool blockOtherElements = true, const std::string& secondType = {});
    std::shared_ptr<TutorialActionWaitForPopupClose> AddWaitForPopupCloseAction(
        const std::string& popupType, bool blockOtherElements = true);
    std::shared_ptr<TutorialActionWaitForFoodSupplyGifts> AddWaitForFoodSupplyGifts(
        bool blockOtherElements = true);
    std::shared_ptr<TutorialActionWaitForFoodSupplyLoaded> AddWaitForFoodSupplyLoadedAction(
        bool blockOtherElements = true);
    std::shared_ptr<TutorialActionWaitForLevelUp> AddWaitForLevelUpAction(int minLevel);
    std::shared_ptr<TutorialActionWaitMapObject> AddWaitForMapObject(BusinessSectorsTypes sector,
                                                                     MapObjectintTypes mapObjectType,
                                                                     int buildingId, int instanceIndex);
    std::shared_ptr<TutorialActionWaitMapObject> AddWaitForMapObject(MapObjectView* mapObjectView);
    std::shared_ptr<TutorialActionWaitCharactersDataLoaded> AddWaitCharactersDataLoaded();
    // Appends nothing.
    void AddHudQuestButtonAction(int questId, BusinessSectorsTypes sector);

    // The builders of the general tutorial's kinds.
    std::shared_ptr<TutorialActionWaitShowPanel> WaitShowPanel(
        ui::Button* button, MapObjectView* mapObjectView, std::type_index panelToOpen,
        std::optional<fd::VeilParams> veilParams = std::nullopt);
    std::shared_ptr<ClickToCollectTutorialAction> AddClickToCollectTutorialAction(
        MapObjectView* mapObjectView, std::optional<fd::VeilParams> veilParams = std::nullopt,
        bool blockUI = true);
    std::shared_ptr<ClickToCollectTutorialAction> AddClickPickButtonToCollectTutorialAction(
        MapObjectView* mapObjectView, ui::Button* button,
        std::optional<fd::VeilParams> veilParams = std::nullopt, bool blockUI = true);
    std::shared_ptr<TutorialActionDelayToBuildBuildingWithoutHint>
    AddWaitForConstructionFinishedOrDelayAction(float delay, int buildingTypeId,
                                                std::function<void()> callback);
    // Both need the Farm sector's fields: without any the action is not appended, logged.
    std::shared_ptr<StartFarmProductionTutorialAction> StartFarmProductionTutorialActions(int productId);
    std::shared_ptr<fd::TutorialActionStartHarvestCrops> TutorialActionStartHarvestCrops();
    // Needs the booster panel open (an earlier step action has the player open it).
    std::shared_ptr<TutorialActionActivateBooster> ActivateBooster(int id);
    // Needs the locked sector panel open (an earlier step action has the player tap the area).
    std::shared_ptr<TutorialActionFillUpgradeProduct> AddUnlockSectorActions();
    std::shared_ptr<WaitTimerFinishAction> AddWaitTimerFinishStep(std::shared_ptr<ITimer> timer);
    std::shared_ptr<RestoreIAPRequestAction> AddRestoreIAPRequestAction();

    std::vector<std::shared_ptr<TutorialAction>> ActionsToDoList;
    std::optional<fd::ActionData> TutorialData;
    int ActionId = 0;
    std::optional<std::type_index> CurrentViewType;
    std::optional<fd::InputState> InputState;

    TutorialAction* CurrentAction() const { return m_currentAction.get(); }

    ioc::InjectionBinder* jInjectionBinder = nullptr;
    IGameManager* jGameManager = nullptr;
    TutorialMapObjects* jTutorialMapObjects = nullptr;
    TutorialActionCompleteSignal* jTutorialActionCompleteSignal = nullptr;
    TutorialStepCompleteSignal* jTutorialStepCompleteSignal = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalShowBubble* jSignalShowBubble = nullptr;
    engine::Engine* jEngine = nullptr;

protected:
    virtual void OnPostConstruct();
    virtual void OnDeconstruct();
    // The step's own action data, used when the configured data is missing or unusable.
    virtual std::vector<TutorialActionData> GetLocalActionData() { return {}; }

    // The context's UI manager, which the panel builders ask for their panels.
    IUIManager& UIManager() const;
    std::shared_ptr<TutorialAction> GetNextAction() const;
    void ActivateCurrentAction();
    void OnTutorialActionComplete(TutorialAction* completedAction);

private:
    std::vector<TutorialActionData> m_actionData;
    std::shared_ptr<TutorialAction> m_currentAction;
    signals::ScopedConnection m_completions;
};

// The frame of the short tutorials a feature launches (no kind is built yet): on its launch it
// initialises, appends its actions and runs them.
class SoftTutorialView : public TutorialViewBase {
public:
    void Inject(ioc::Injector& in) override;
    virtual fd::SoftTutorialType SoftTutorialType() const = 0;
    virtual void OnPreloaderCloudHideEnded() {}
    virtual void OnSoftTutorialCompleted(fd::SoftTutorialType /*type*/) {}
    virtual void AddTutorialActions() = 0;
    void OnLaunchSoftTutorial();

    SignalLaunchSoftTutorial* jSignalLaunchSoftTutorial = nullptr;
};

}  // namespace fd
