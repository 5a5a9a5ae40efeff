// The builders of TutorialViewBase: one per kind of tutorial action a step is written with.

#include <typeinfo>
#include <utility>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/MinePanel.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQueries.h"
#include "trade/DraggableUpgradeItem.h"
#include "trade/ProductCountCard.h"
#include "trade/seaport/ShipViews.h"
#include "tutorial/guide/actions/AttentionActions.h"
#include "tutorial/guide/actions/BuildingActions.h"
#include "tutorial/guide/actions/CutsceneActions.h"
#include "tutorial/guide/actions/DialogActions.h"
#include "tutorial/guide/actions/GeneralTutorialKinds.h"
#include "tutorial/guide/actions/GoodsActions.h"
#include "tutorial/guide/actions/MergeActions.h"
#include "tutorial/guide/actions/PressActions.h"
#include "tutorial/guide/actions/ProductionActions.h"
#include "tutorial/guide/actions/RoadAction.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "tutorial/guide/steps/TutorialViewBase.h"
#include "ui/panels/buildings/GeneratorBoosterPanelView.h"
#include "ui/panels/repair/LockedSectorPanelView.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {
namespace {

// Seconds that frame the upgrade step: the first wait runs before the upgrade panel is looked up,
// and the last one is queued behind the slot actions.
constexpr float kUpgradeFirstWait = 0.2f;
constexpr float kUpgradeLastWait = 3.0f;

// Lets the builders below take a null view: the result is then a null target for Init instead of a
// dereference.
engine::GameObject* SceneObjectOfView(MapObjectView* view) {
    return view != nullptr ? &view->GetGameObject() : nullptr;
}

// Used by the dialog, bubble and cutscene builders, which have no scene object to point at.
fd::VeilParams InvisibleVeil() {
    fd::VeilParams veil;
    veil.PointerMode = PointerMode::Invisible;
    return veil;
}

// The target may be null, as when a panel has no drag receiver; the veil then keeps the Drag mode
// with no object to drag to.
fd::VeilParams DragVeilTo(engine::GameObject* target) {
    fd::VeilParams veil;
    veil.PointerMode = PointerMode::Drag;
    veil.DragTargetObject = target;
    return veil;
}

// Queues the action under its base type and hands back the concrete type. Both pointers share one
// object, so whatever a caller sets on the returned pointer also applies to the queued action.
template <typename Action>
std::shared_ptr<Action> Appended(std::vector<std::shared_ptr<TutorialAction>>& list,
                                 std::shared_ptr<Action> action) {
    // This has to copy, not move, because the same pointer is returned on the next line.
    list.push_back(action);
    return action;
}

// The map-object rows: the view highlighted with blocking on, every other building not
// interactable, the view itself interactable.
void PresetMapObject(TutorialAction& action, MapObjectView* view, std::optional<fd::VeilParams> veil,
                     bool blockUI) {
    action.Init(SceneObjectOfView(view), true, std::move(veil));
    action.IsBuildingsNotInteractable = true;
    action.InteractableBuilding = view;
    action.MapObjectView = view;
    // The blockUI argument of the public builders ends up here unchanged; it does not alter the
    // blocking flag given to Init, which is fixed to true.
    action.IsLookerCollidersActive = blockUI;
}

}  // namespace

// The binder is asked on each call and the result is dereferenced unchecked, so IUIManager must be
// bound before any builder that looks up a panel runs.
IUIManager& TutorialViewBase::UIManager() const {
    return *jInjectionBinder->GetInstance<IUIManager>();
}

// --- Dialogs ---

std::shared_ptr<TutorialActionMessage> TutorialViewBase::AddOnlyDialogAction(
    const std::string& localizationId, CharacterType characterType, CharacterType secondCharacterType,
    BubblePosition position, CharacterExpression characterExpression, bool useDarkness) {
    // Packs the loose arguments and passes them to the DialogData overload, so both forms build
    // the same action. HideOnTap is fixed to true here; a caller that needs another value has to
    // use the other overload.
    fd::DialogData data;
    data.DialogText = localizationId;
    data.CharacterTypeToShow = characterType;
    data.SecondCharacterTypeToShow = secondCharacterType;
    data.BubblePosition = position;
    data.CharacterExpression = characterExpression;
    data.UseDarkness = useDarkness;
    data.HideOnTap = true;
    return AddOnlyDialogAction(data);
}

std::shared_ptr<TutorialActionMessage> TutorialViewBase::AddOnlyDialogAction(const fd::DialogData& data) {
    auto action = CreateAction<TutorialActionMessage>();
    // The cast selects the Init overload that takes an object. Init also accepts a callable that
    // finds the target, and a bare nullptr could fit either one. The same cast appears wherever an
    // action highlights nothing.
    action->Init(static_cast<engine::GameObject*>(nullptr), false, InvisibleVeil());
    action->SetDialog(data);
    return Appended(ActionsToDoList, std::move(action));
}

// Differs from AddOnlyDialogAction in the action type alone: no target, no blocking, invisible
// pointer, and the dialog passed through as given.
std::shared_ptr<TutorialActionBubble> TutorialViewBase::AddOnlyBubbleAction(const fd::DialogData& data) {
    auto action = CreateAction<TutorialActionBubble>();
    action->Init(static_cast<engine::GameObject*>(nullptr), false, InvisibleVeil());
    action->SetDialog(data);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionSimpleCutscene> TutorialViewBase::AddSimpleCustsceneAction(
    SimpleCutsceneId id, const std::string& /*localizationId*/, CharacterType /*characterType*/,
    BubblePosition /*position*/, CharacterExpression /*characterExpression*/, bool /*useDarkness*/) {
    auto action = CreateAction<TutorialActionSimpleCutscene>();
    action->Init(static_cast<engine::GameObject*>(nullptr), false, InvisibleVeil());
    action->SimpleCutsceneId = id;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionCutscene> TutorialViewBase::AddCutsceneAction(int cutsceneId) {
    auto action = CreateAction<TutorialActionCutscene>();
    // Neither cutscene builder blocks or highlights anything; the id set next is the one thing
    // that tells two such actions apart.
    action->Init(static_cast<engine::GameObject*>(nullptr), false, InvisibleVeil());
    action->SetCutsceneId(cutsceneId);
    return Appended(ActionsToDoList, std::move(action));
}

// --- Pressing interface elements ---

std::shared_ptr<HighlightPressButtonTutorialAction> TutorialViewBase::AddPressButtonAction(
    ui::Button* button, bool needDisableBuildingsColliders, std::optional<fd::VeilParams> veilParams) {
    // A null button means no action is queued and null is returned, so callers must test the
    // result before they set anything on it. The ship, product card and toggle builders behave
    // differently: they queue the action even without a target.
    if (button == nullptr) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "Null button passed to HighlightPressButtonTutorialAction");
        return nullptr;
    }
    auto action = CreateAction<HighlightPressButtonTutorialAction>();
    action->Init(&button->GetGameObject(), true, std::move(veilParams));
    action->IsBuildingsNotInteractable = needDisableBuildingsColliders;
    // The step may start long after it is built, and the button may be gone by then. The listener
    // therefore goes through an ObjectRef and does nothing when it yields null.
    engine::ObjectRef<ui::Button> pressed = button;
    // The button is enabled just before the step starts, so one that was disabled until then can
    // take the press the step waits for. Nothing is kept here to detach the listener; it belongs
    // to the action's own signal.
    action->OnPreActivate
        .AddListener([pressed] {
            if (ui::Button* live = pressed.Get()) {
                live->SetEnabled(true);
            }
        })
        .Forget();
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<HighlightPressShipTutorialAction> TutorialViewBase::AddTapShipAction(
    ShipView* view, bool needDisableBuildingsColliders, std::optional<fd::VeilParams> veilParams) {
    auto action = CreateAction<HighlightPressShipTutorialAction>();
    // A null view is accepted: the action is still queued, with a null highlight target and a null
    // View.
    action->Init(view != nullptr ? &view->GetGameObject() : nullptr, true, std::move(veilParams));
    action->IsBuildingsNotInteractable = needDisableBuildingsColliders;
    action->View = view;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<HighlightPressItemProductTutorialAction> TutorialViewBase::AddPressItemProductAction(
    ProductCountCard* itemProduct, bool needDisableBuildingsColliders,
    std::optional<fd::VeilParams> veilParams) {
    auto action = CreateAction<HighlightPressItemProductTutorialAction>();
    action->Init(itemProduct != nullptr ? &itemProduct->GetGameObject() : nullptr, true,
                 std::move(veilParams));
    action->IsBuildingsNotInteractable = needDisableBuildingsColliders;
    // Same pattern as the button builder: the card is resolved again when the step starts, and
    // enabled only if it still exists.
    engine::ObjectRef<ProductCountCard> card = itemProduct;
    action->OnPreActivate
        .AddListener([card] {
            if (ProductCountCard* live = card.Get()) {
                live->SetEnabled(true);
            }
        })
        .Forget();
    return Appended(ActionsToDoList, std::move(action));
}

// Follows AddPressButtonAction for a toggle, except that a null toggle still yields a queued
// action without a highlight target and logs nothing.
std::shared_ptr<HighlightToggleTutorialAction> TutorialViewBase::AddPressToggleAction(
    ui::Toggle* toggle, bool needDisableBuildingsColliders, std::optional<fd::VeilParams> veilParams) {
    auto action = CreateAction<HighlightToggleTutorialAction>();
    action->Init(toggle != nullptr ? &toggle->GetGameObject() : nullptr, true, std::move(veilParams));
    action->IsBuildingsNotInteractable = needDisableBuildingsColliders;
    engine::ObjectRef<ui::Toggle> pressed = toggle;
    action->OnPreActivate
        .AddListener([pressed] {
            if (ui::Toggle* live = pressed.Get()) {
                live->SetEnabled(true);
            }
        })
        .Forget();
    return Appended(ActionsToDoList, std::move(action));
}

// --- Map objects ---

std::shared_ptr<TutorialActionClickOnMapObject> TutorialViewBase::AddClickOnMapObject(
    MapObjectView* mapObjectView, std::optional<fd::VeilParams> veilParams, bool blockUI) {
    // Shares PresetMapObject with the panel-opening and collecting builders, so a change in that
    // helper alters all of them.
    auto action = CreateAction<TutorialActionClickOnMapObject>();
    PresetMapObject(*action, mapObjectView, std::move(veilParams), blockUI);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionShowPanel> TutorialViewBase::AddOpenMapObjectPanelAction(
    MapObjectView* mapObjectView, std::type_index panelToOpen, std::optional<fd::VeilParams> veilParams,
    bool blockUI) {
    auto action = CreateAction<TutorialActionShowPanel>();
    PresetMapObject(*action, mapObjectView, std::move(veilParams), blockUI);
    // The panel is named by std::type_index, so the caller must pass the same type the panel is
    // identified by elsewhere; the lookups in these builders use interface types such as
    // typeid(IMinePanelView).
    action->TargetPanelType = panelToOpen;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<HoldMapObjectTutorialAction> TutorialViewBase::AddHoldOnMapObject(
    MapObjectView* mapObjectView, std::optional<fd::VeilParams> veilParams) {
    auto action = CreateAction<HoldMapObjectTutorialAction>();
    // Does not go through PresetMapObject: the flags for other buildings and for the looker
    // colliders stay as CreateAction left them, and no InteractableBuilding is set.
    action->Init(SceneObjectOfView(mapObjectView), true, std::move(veilParams));
    action->MapObjectView = mapObjectView;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<MergeMapObjectsTutorialAction> TutorialViewBase::AddMergeMapObjects(
    MapObjectView* mapObjectView1, MapObjectView* mapObjectView2, bool didStartWithDummyObject,
    bool freePlay) {
    auto action = CreateAction<MergeMapObjectsTutorialAction>();
    // The highlight goes on the first view, the one to be moved; the second is recorded as the
    // merge partner. No veil is passed, so Init's default applies.
    action->Init(SceneObjectOfView(mapObjectView1), true);
    action->MapObjectView = mapObjectView1;
    action->MapObjectViewToMerge = mapObjectView2;
    action->DidStartWithDummyObject = didStartWithDummyObject;
    action->FreePlay = freePlay;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<MergeFromMinishopTutorialAction> TutorialViewBase::AddMergeMapObjectFromMinishop(
    MapObjectView* mapObjectView) {
    auto action = CreateAction<MergeFromMinishopTutorialAction>();
    // The action itself finds where the drag begins, so it has to exist before its own Init can be
    // called. The highlight then sits on that origin, while the map object passed in becomes the
    // target of the drag veil.
    engine::GameObject* origin = action->FindDragOrigin(mapObjectView);
    action->Init(origin, true, DragVeilTo(SceneObjectOfView(mapObjectView)));
    action->MapObjectView = mapObjectView;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<DragAndDropMapObjectViewTutorialAction> TutorialViewBase::DragAndDropMapObjectView(
    MapObjectView* mapObjectView1, MapObjectView* targetObjectView) {
    auto action = CreateAction<DragAndDropMapObjectViewTutorialAction>();
    // Same layout as the merge: the first view is highlighted and the second is stored as the
    // destination, without a drag veil.
    action->Init(SceneObjectOfView(mapObjectView1), true);
    action->MapObjectView = mapObjectView1;
    action->TargetObjectView = targetObjectView;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionBuildingAttention> TutorialViewBase::AddPressBuildingAttentionAction(
    MapObjectView* targetBuilding, bool onlyButton, std::optional<std::type_index> panelToOpen,
    AttentionsType attentionsType, std::optional<fd::VeilParams> veilParams) {
    auto action = CreateAction<TutorialActionBuildingAttention>();
    action->Init(SceneObjectOfView(targetBuilding), true, std::move(veilParams));
    action->TargetBuilding = targetBuilding;
    action->OnlyButton = onlyButton;
    action->TargetPanelType = panelToOpen;
    action->AttentionsType = attentionsType;
    // With onlyButton set, no building is exempt from the lock on the next line, so a tap on the
    // building itself does not count and the attention button is what remains. With onlyButton
    // false, the target building stays interactable and the others do not.
    action->InteractableBuilding = onlyButton ? nullptr : targetBuilding;
    action->IsBuildingsNotInteractable = true;
    action->IsLookerCollidersActive = true;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionRequirementAttention> TutorialViewBase::AddRequirementBuildingAttentionAction(
    MapObjectView* targetBuilding, std::optional<std::type_index> panelToOpen,
    std::optional<fd::VeilParams> veilParams) {
    // Unlike AddPressBuildingAttentionAction there is no button-only mode: the target building is
    // exempt from the lock in every case.
    auto action = CreateAction<TutorialActionRequirementAttention>();
    action->Init(SceneObjectOfView(targetBuilding), true, std::move(veilParams));
    action->TargetBuilding = targetBuilding;
    action->TargetPanelType = panelToOpen;
    action->InteractableBuilding = targetBuilding;
    action->IsBuildingsNotInteractable = true;
    action->IsLookerCollidersActive = true;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionWaitForUpgradeHighwayWorldButton>
TutorialViewBase::AddTutorialActionWaitForUpgradeHighwayWorldButton(
    MapObjectView* targetBuilding, std::optional<std::type_index> panelToOpen,
    std::optional<fd::VeilParams> veilParams) {
    // Sets the target and the panel but leaves the interactability flags as CreateAction made
    // them, unlike the two attention builders above.
    auto action = CreateAction<TutorialActionWaitForUpgradeHighwayWorldButton>();
    action->Init(SceneObjectOfView(targetBuilding), true, std::move(veilParams));
    action->TargetBuilding = targetBuilding;
    action->TargetPanelType = panelToOpen;
    return Appended(ActionsToDoList, std::move(action));
}

// --- Placing and constructing ---

std::shared_ptr<HighlightBuildingInShopTutorialAction> TutorialViewBase::GetChooseBuildingInPanelAction(
    BusinessSectorsTypes sectorType, BuildingsCategories buildingCategory,
    BuildingSubCategories /*subCategory*/, int buildingId, Vector2F /*mapPosition*/) {
    // The Get builders return the action without adding it to ActionsToDoList, so the caller has
    // to queue it. This one does not call Init either, leaving the highlight target unset.
    auto action = CreateAction<HighlightBuildingInShopTutorialAction>();
    action->SetBuildingShopData(BuildingShopData(sectorType, buildingCategory));
    action->SetBuildingTypeId(Id<IMapObjectType>(buildingId));
    return action;
}

std::shared_ptr<TutorialActionShowPanel> TutorialViewBase::AddPressBuildingsShopAction(
    ui::Button* button, std::function<void(bool)> buttonAnimation, const std::string& localizationId,
    CharacterType characterType, BubblePosition position, CharacterExpression characterExpression) {
    auto action = CreateAction<TutorialActionShowPanel>();
    // The action targets the button but waits for a panel: its type is set to the shop panel on
    // the next line, and the listeners below prepare the button for the press.
    action->Init(button != nullptr ? &button->GetGameObject() : nullptr, true);
    action->TargetPanelType = typeid(BuildingsShopPanelView);
    action->IsBuildingsNotInteractable = true;
    engine::ObjectRef<ui::Button> pressed = button;
    // Captured as a raw pointer and used when the step starts, so the model must be bound now and
    // must still be alive at that moment.
    IBuildConfirmPanelModel* confirm = jInjectionBinder->GetInstance<IBuildConfirmPanelModel>().get();
    action->OnPreActivate
        .AddListener([pressed, buttonAnimation, confirm] {
            // The animation callback is optional; calling an empty std::function throws, so both
            // listeners test it first.
            if (buttonAnimation) {
                buttonAnimation(true);
            }
            // Enabling the component is not enough if its game object is inactive, so both are
            // switched on before the player is asked to press it.
            if (ui::Button* live = pressed.Get()) {
                live->SetEnabled(true);
                live->GetGameObject().SetActive(true);
            }
            // The cancel button of the build confirm panel is turned off as the step begins. The
            // completion listener below does not touch this value.
            confirm->CancelButtonEnabled().SetValueAndForceNotify(false);
        })
        .Forget();
    // Undoes the start in reverse order: the button is disabled first, then the animation is
    // stopped. The game object is left active.
    action->OnComplete
        .AddListener([pressed, buttonAnimation] {
            if (ui::Button* live = pressed.Get()) {
                live->SetEnabled(false);
            }
            if (buttonAnimation) {
                buttonAnimation(false);
            }
        })
        .Forget();
    // An empty id means a silent step: no dialog is attached. With text, the dialog is shown
    // without darkness and closes on a tap.
    if (!localizationId.empty()) {
        fd::DialogData dialog;
        dialog.DialogText = localizationId;
        dialog.CharacterTypeToShow = characterType;
        dialog.BubblePosition = position;
        dialog.CharacterExpression = characterExpression;
        dialog.UseDarkness = false;
        dialog.HideOnTap = true;
        action->SetDialog(dialog);
    }
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionShowPanel> TutorialViewBase::AddShowBuildingPanelAction(
    std::type_index panelType, BusinessSectorsTypes sectorId, std::function<engine::GameObject*()> findFunc,
    Vector2F offsetMax, Vector2F offsetMin, PointerMode pointerMode, bool isForAttention) {
    auto action = CreateAction<TutorialActionShowPanel>();
    // Looks the building up now, since the camera, the interactable building and the offsets below
    // depend on its view. For an attention step, or with an empty function, the lookup is skipped
    // and view stays null; the action can still find its highlight later through the function
    // given to Init.
    engine::GameObject* found = !isForAttention && findFunc ? findFunc() : nullptr;
    MapObjectView* view = found != nullptr ? found->GetComponent<MapObjectView>() : nullptr;
    fd::VeilParams veil;
    veil.OffsetMax = {offsetMax.X, offsetMax.Y};
    veil.OffsetMin = {offsetMin.X, offsetMin.Y};
    // Alpha 0 makes the tint fully transparent, so the veil does not darken the screen.
    veil.TintColor = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    veil.PointerMode = pointerMode;
    // A dynamic_cast of a null view gives null, so no separate test is needed. For a global
    // building without graphics the caller's offsets are replaced: offsets of {20, 20} would
    // become {100, 100} on both sides. Tint and pointer mode are kept.
    if (const auto* global = dynamic_cast<const AGlobalCityBuildingView*>(view);
        global != nullptr && !global->HasGraphics) {
        veil.OffsetMax = {100.0f, 100.0f};
        veil.OffsetMin = {100.0f, 100.0f};
    }
    action->TargetPanelType = panelType;
    // findFunc is moved away here, so the early lookup above must stay before this line. Init
    // receives the function rather than the object already found.
    action->Init(std::move(findFunc), true, veil);
    action->IsBuildingsNotInteractable = true;
    action->SectorID = sectorId;
    action->MapObjectView = view;
    action->InteractableBuilding = view;
    // The camera is aimed only when the view exists and already has a model; otherwise the action
    // is queued without a camera setting.
    if (view != nullptr && view->MapObjectModel() != nullptr) {
        action->SetCamera(view->MapObjectModel(), true);
    }
    return Appended(ActionsToDoList, std::move(action));
}

// Builds the placing action but does not queue it; PlaceBuildBuildingActions does that after
// adding its dialog. The drag goes from the currently selected building to the build place marker.
std::shared_ptr<PlaceAndConstructBuildingTutorialAction> TutorialViewBase::GetPlaceBuildingAction(
    BusinessSectorsTypes sectorType, int buildingId, Vector2F mapPosition, Vector2F dimensions,
    std::optional<DragAreaLimits> dragLimits) {
    auto action = CreateAction<PlaceAndConstructBuildingTutorialAction>();
    fd::VeilParams veil = DragVeilTo(jTutorialMapObjects->BuildPlaceTarget());
    // Applied after DragVeilTo, which sets just the pointer mode and the target; this offset is
    // specific to placing a building.
    veil.OffsetMax = {0.0f, -100.0f};
    action->DragLimits = std::move(dragLimits);
    IGameManager* game = jGameManager;
    // The target is given as a function because the building to drag is whatever is selected when
    // the action asks, and that need not be so while the step is being built. With no selection it
    // yields null.
    action->Init(
        [game]() -> engine::GameObject* {
            MapObjectView* selected = game->CurrentSelectedObjectView();
            return selected != nullptr ? &selected->GetGameObject() : nullptr;
        },
        true, veil);
    action->Set(sectorType, buildingId, mapPosition);
    action->SetInputState(InputActionType::Drag);
    // A position that means "no cell" leaves the step without a marker, so neither listener is
    // attached. Otherwise the two work as a pair: the marker is shown when the step starts and
    // hidden when it completes.
    if (!IsNoCell(mapPosition)) {
        // Copied into a local so the listeners capture the marker object itself and do not depend
        // on this view.
        TutorialMapObjects* markers = jTutorialMapObjects;
        action->OnPreActivate
            .AddListener([markers, sectorType, mapPosition, dimensions] {
                markers->ShowBuildPlace(sectorType, {mapPosition.X, mapPosition.Y},
                                        {dimensions.X, dimensions.Y});
            })
            .Forget();
        action->OnComplete.AddListener([markers] { markers->Hide(); }).Forget();
    }
    return action;
}

std::shared_ptr<PlaceAndConstructBuildingTutorialAction> TutorialViewBase::PlaceBuildBuildingActions(
    BusinessSectorsTypes sectorType, int buildingId, BuildingsCategories /*category*/,
    BuildingSubCategories /*subCategory*/, Vector2F mapPosition, std::optional<DragAreaLimits> dragLimits,
    const std::string& characterDialogId, CharacterType characterType) {
    // Size of the place marker, 1 by 1 unless the map object data says otherwise. The fallback
    // holds both when no IMapObjectsData is bound and when it has no entry for the building at
    // level 0, so an entry of 3 by 2 gives a 3 by 2 marker and an unknown id gives 1 by 1.
    Vector2F dimensions{1.0f, 1.0f};
    // The binding is tested before GetInstance, which makes the data optional for this builder,
    // unlike the services the others fetch directly.
    if (jInjectionBinder->HasBinding<IMapObjectsData>()) {
        if (const auto entry =
                jInjectionBinder->GetInstance<IMapObjectsData>()->GetByBuildingIdAndLevel(buildingId, 0)) {
            dimensions = entry->Dimensions();
        }
    }
    auto action =
        GetPlaceBuildingAction(sectorType, buildingId, mapPosition, dimensions, std::move(dragLimits));
    if (!characterDialogId.empty()) {
        fd::DialogData dialog;
        dialog.DialogText = characterDialogId;
        dialog.CharacterTypeToShow = characterType;
        dialog.UseDarkness = false;
        dialog.HideOnTap = true;
        action->SetDialog(dialog);
        // Turned off only when there is a dialog; without one the flag keeps the value
        // CreateAction gave it.
        action->IsLookerCollidersActive = false;
    }
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionStartBuildBuilding> TutorialViewBase::GetStartBuildingConstructionAction(
    BusinessSectorsTypes sectorType, int buildingId) {
    auto action = CreateAction<TutorialActionStartBuildBuilding>();
    // Init is called here, with no target and no blocking, but the action is still not queued: the
    // caller must add it to ActionsToDoList.
    action->Init(static_cast<engine::GameObject*>(nullptr), false);
    action->MapObjectTypesNeedToBuild.emplace_back(buildingId);
    action->SectorID = sectorType;
    return action;
}

std::shared_ptr<WaitFinishConstructionTutorialAction> TutorialViewBase::AddWaitForConstructionFinishedAction(
    BusinessSectorsTypes sectorType, int buildingTypeId, Vector2F position) {
    auto action = CreateAction<WaitFinishConstructionTutorialAction>();
    // Nothing is highlighted, yet blocking is on for as long as the construction is awaited.
    action->Init(static_cast<engine::GameObject*>(nullptr), true);
    action->InitConstructionData(static_cast<int>(sectorType), buildingTypeId, position);
    return Appended(ActionsToDoList, std::move(action));
}

// --- Production, upgrade and roads ---

std::shared_ptr<StartIndustryProductionTutorialAction> TutorialViewBase::AddStartProductionAction(
    int productId, int targetSlot, MapObjectintTypes mapObjectType, BusinessSectorsTypes businessSectorType) {
    // Building, panel and card are all resolved while the step is being built, so the production
    // panel must already be available at that point. If one of them is missing, an error is
    // logged, nothing is queued and null is returned.
    const std::shared_ptr<IProductionBuilding> building =
        FindMapObject<IProductionBuilding>(businessSectorType, mapObjectType);
    if (building == nullptr) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "[Tutorial] No production building of kind " +
                              std::to_string(static_cast<int>(mapObjectType)) +
                              " in the sector: the start of production is not added");
        return nullptr;
    }
    // The mine has its own panel and every other kind falls back to the factory panel. A missing
    // view and a view of another type both end as null and are reported by the card check below.
    ProductionPanelView* panel = nullptr;
    if (mapObjectType == MapObjectintTypes::Mine) {
        panel = dynamic_cast<ProductionPanelView*>(UIManager().GetView(typeid(IMinePanelView)));
    } else {
        panel = dynamic_cast<ProductionPanelView*>(UIManager().GetView(typeid(IFactoryPanelView)));
    }
    DraggableProductItem* card = nullptr;
    if (panel != nullptr) {
        for (DraggableProductItem* item : panel->DraggableProductItems()) {
            // The conditional produces a temporary shared pointer, and binding it to a const
            // reference keeps it alive for the rest of the loop body. A null entry in the panel's
            // list thus becomes a null recipe and is skipped.
            const std::shared_ptr<IProducingItemData>& recipe =
                item != nullptr ? item->ProducingItemData() : std::shared_ptr<IProducingItemData>();
            // The first card whose recipe yields the product wins; later cards for the same
            // product are not considered.
            if (recipe != nullptr && recipe->OutcomingProducts() == productId) {
                card = item;
                break;
            }
        }
    }
    if (card == nullptr) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "[Tutorial] The production panel has no card for product " +
                              std::to_string(productId) + ": the start of production is not added");
        return nullptr;
    }
    // The panel cannot be null here, because a card was found in it. The whole panel serves as the
    // drop target.
    const fd::VeilParams veil = DragVeilTo(&panel->GetGameObject());
    // The highlight goes to the card's parent, not to the card that gets dragged. It is kept as an
    // ObjectRef because it is needed only when the step starts.
    engine::ObjectRef<engine::GameObject> cardFrame = card->GetGameObject().Parent();
    auto action = CreateAction<StartIndustryProductionTutorialAction>();
    // Blocking and the veil are set now, but the target stays null: the first listener supplies
    // the card frame through SetHighlight when the step starts.
    action->Init(static_cast<engine::GameObject*>(nullptr), true, veil);
    action->SetMembers(Id<Product>(productId), targetSlot, building);
    // The listeners live in the action's own signals, so capturing the shared pointer would make
    // the action own itself and it would never be freed. The raw pointer is valid while those
    // signals exist.
    StartIndustryProductionTutorialAction* raw = action.get();
    // Read once, while the step is built. If the stock changes before the step starts, the
    // listeners still act on this value.
    const bool shortOfProducts = !card->IsProductsEnoughtForProduction;
    // The step points at the first shortage popup only; the action still points at premium ones.
    action->PointsAtShortagePopups = !shortOfProducts;
    SignalOnShownPanel* shownPanel = jInjectionBinder->GetInstance<SignalOnShownPanel>().get();
    // The connection is made in one listener and dropped in another, so it sits behind a shared
    // pointer that both capture.
    auto popupWatch = std::make_shared<signals::ScopedConnection>();
    action->OnPreActivate
        .AddListener([raw, cardFrame, veil, building, targetSlot, shortOfProducts, shownPanel, popupWatch] {
            raw->SetHighlight(cardFrame.Get(), true, veil, {});
            const auto& slots = building->CurrentProduceSlots();
            // The sign is tested before the cast, since -1 would otherwise turn into a huge index.
            // With two slots, a targetSlot of 2 fails the size test, counts as not producing and
            // lets the step go on; 0 and 1 are looked at for real.
            const bool producing = targetSlot >= 0 && static_cast<std::size_t>(targetSlot) < slots.size() &&
                                   slots[static_cast<std::size_t>(targetSlot)] != nullptr &&
                                   !slots[static_cast<std::size_t>(targetSlot)]->IsEmpty();
            if (producing) {
                // The slot is already busy, so there is nothing left for the player to start. The
                // step completes at once and returns before the popup watch is connected.
                raw->DoCompleteAction(false);
                return;
            }
            // Watches for the shortage popup only if the card lacked products at build time.
            // Otherwise the action's own PointsAtShortagePopups is on, so the two do not both move
            // the pointer.
            if (shortOfProducts && shownPanel != nullptr) {
                *popupWatch = shownPanel->AddListener([raw, pointed = false](UIPanelView* shownView) mutable {
                    // Runs for whatever panel is shown; the cast filters out all but the shortage
                    // popup. The pointed flag lives inside the closure, which is why the lambda is
                    // mutable, and it limits the redirect to one popup.
                    auto* shortage = dynamic_cast<NotEnoughResourcesPopupView*>(shownView);
                    if (raw->IsCompleted || shortage == nullptr || pointed) {
                        return;
                    }
                    // Set before the search, so a popup without a buy button also uses up the
                    // single redirect.
                    pointed = true;
                    engine::GameObject* buy = ui::FindDescendant(shortage->GetGameObject(),
                                                                 NotEnoughResourcesPopupView::kBuyButton);
                    if (buy != nullptr) {
                        raw->SwitchHighlight(buy, true, fd::VeilParams());
                    }
                });
            }
        })
        .Forget();
    // Assigning an empty connection drops the subscription as soon as the step completes. The
    // signal belongs to a shared service that can outlive the action, and without this its
    // listener would go on holding the raw action pointer.
    action->OnComplete.AddListener([popupWatch] { *popupWatch = signals::ScopedConnection(); }).Forget();
    return Appended(ActionsToDoList, std::move(action));
}

// Queues and returns just the first wait; the rest is added when that wait completes. With two
// cards to fill the sequence is 0.2 s, fill, fill, 3 s. Anything a step queues right after this
// call stands ahead of the fills, because they are appended later.
std::shared_ptr<TutorialActionWaitForSecond> TutorialViewBase::AddUpgradeBuildingActions() {
    std::shared_ptr<TutorialActionWaitForSecond> wait = AddWaitForSecondsAction(kUpgradeFirstWait, false);
    wait->OnComplete
        .AddListener([this] {
            // Looked up after the wait rather than at build time, which gives the panel time to
            // appear. A missing panel is logged and skips just the fill actions.
            auto* panel = dynamic_cast<UpgradeWithProductsPanelView*>(
                UIManager().GetView(typeid(IUpgradeWithProductsPanelView)));
            if (panel == nullptr) {
                Logging::LogError(LoggingChannel::Tutorial,
                                  "[Tutorial] No upgrade panel: its slots are not added to the step");
            } else {
                engine::GameObject* receiver = panel->GetDragReceiver() != nullptr
                                                   ? &panel->GetDragReceiver()->GetGameObject()
                                                   : nullptr;
                // One veil serves all the cards, since they are dragged to the same receiver. A
                // missing receiver gives a drag veil without a target.
                const fd::VeilParams veil = DragVeilTo(receiver);
                for (DraggableUpgradeItem* item : panel->UpgradeItems()) {
                    // Empty and loaded slots need nothing from the player. From cards that are
                    // loaded, unfilled and empty, one fill action results.
                    if (item == nullptr || item->CardStatus() == DraggableUpgradeItemStatus::Empty ||
                        item->CardStatus() == DraggableUpgradeItemStatus::Loaded) {
                        continue;
                    }
                    auto fill = CreateAction<TutorialActionFillUpgradeProduct>();
                    // As in production, the highlight is on the card's parent, not on the
                    // draggable card itself.
                    fill->Init(item->GetGameObject().Parent(), true, veil);
                    fill->IsBuildingsNotInteractable = false;
                    ActionsToDoList.push_back(std::move(fill));
                }
            }
            // Outside the panel check on purpose of order: the closing wait comes after all fills,
            // and it is added even when no panel was found.
            AddWaitForSecondsAction(kUpgradeLastWait, false);
        })
        .Forget();
    return wait;
}

std::shared_ptr<TutorialActionBuildRoad> TutorialViewBase::AddBuildRoadAction(
    std::vector<Vector2F> roadPositions, BusinessSectorsTypes sectorId, TutorialPointerType button) {
    auto action = CreateAction<TutorialActionBuildRoad>();
    fd::VeilParams veil;
    // A road may be built by tapping or by dragging, so the veil needs both a start object to
    // highlight and an end object to drag to. Both markers are fetched now, while the step is
    // built.
    veil.PointerMode = PointerMode::TapOrDrag;
    veil.PointerType = TutorialPointerType::All;
    veil.DragTargetObject = jTutorialMapObjects->RoadEndTarget();
    action->Init(jTutorialMapObjects->RoadStartTarget(), true, veil);
    // The flags are combined so that both gestures are accepted, matching the TapOrDrag pointer
    // above.
    action->SetInputState(InputActionType::Tap | InputActionType::Drag);
    action->IsLookerCollidersActive = false;
    action->IsBuildingsNotInteractable = true;
    action->RequiredPositions = std::move(roadPositions);
    action->SectorID = sectorId;
    // Separate from the veil's PointerType, which is fixed to All: the caller's button is stored
    // in the action and does not change the veil.
    action->PointerButton = button;
    return Appended(ActionsToDoList, std::move(action));
}

// --- Waiting ---

std::shared_ptr<TutorialActionWaitForSecond> TutorialViewBase::AddWaitForSecondsAction(float seconds,
                                                                                       bool freePlay) {
    auto action = CreateAction<TutorialActionWaitForSecond>();
    // Blocking is on in both modes; freePlay decides about the buildings below and is also
    // recorded in the action.
    action->Init(static_cast<engine::GameObject*>(nullptr), true);
    action->Seconds = seconds;
    // The two flags are opposites: the upgrade waits pass false, so buildings are locked while
    // they run, whereas true leaves the buildings usable.
    action->IsBuildingsNotInteractable = !freePlay;
    action->FreePlay = freePlay;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionMoveCamera> TutorialViewBase::AddMoveCameraActionsAction() {
    auto action = CreateAction<TutorialActionMoveCamera>();
    // Blocks input and locks the buildings; this builder sets no destination for the camera.
    action->Init(static_cast<engine::GameObject*>(nullptr), true);
    action->IsBuildingsNotInteractable = true;
    return Appended(ActionsToDoList, std::move(action));
}

// Uses the same action type as AddOpenMapObjectPanelAction but points at nothing, so it merely
// waits for the panel, however it gets opened. blockOtherElements becomes Init's blocking flag, as
// in the wait builders that follow.
std::shared_ptr<TutorialActionShowPanel> TutorialViewBase::AddWaitForPanelShowAction(
    std::type_index panelType, bool blockOtherElements) {
    auto action = CreateAction<TutorialActionShowPanel>();
    action->Init(static_cast<engine::GameObject*>(nullptr), blockOtherElements);
    action->TargetPanelType = panelType;
    return Appended(ActionsToDoList, std::move(action));
}

// The counterpart for closing: same arguments and setup, but a different action type.
std::shared_ptr<TutorialActionWaitForPanelClose> TutorialViewBase::AddWaitForPanelCloseAction(
    std::type_index panelType, bool blockOtherElements) {
    auto action = CreateAction<TutorialActionWaitForPanelClose>();
    action->Init(static_cast<engine::GameObject*>(nullptr), blockOtherElements);
    action->TargetPanelType = panelType;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionWaitForPopupShow> TutorialViewBase::AddWaitForPopupShowAction(
    const std::string& popupType, bool blockOtherElements, const std::string& secondType) {
    auto action = CreateAction<TutorialActionWaitForPopupShow>();
    action->Init(static_cast<engine::GameObject*>(nullptr), blockOtherElements);
    // Popups are identified by string, whereas panels are identified by std::type_index, so a
    // misspelt name is not caught by the compiler.
    action->TargetPopupType = popupType;
    action->SecondPopupType = secondType;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionWaitForPopupClose> TutorialViewBase::AddWaitForPopupCloseAction(
    const std::string& popupType, bool blockOtherElements) {
    auto action = CreateAction<TutorialActionWaitForPopupClose>();
    action->Init(static_cast<engine::GameObject*>(nullptr), blockOtherElements);
    action->TargetPopupType = popupType;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionWaitForFoodSupplyGifts> TutorialViewBase::AddWaitForFoodSupplyGifts(
    bool blockOtherElements) {
    auto action = CreateAction<TutorialActionWaitForFoodSupplyGifts>();
    // Takes no condition: what is awaited is decided by the action type, and the caller chooses
    // just whether the rest is blocked. The loaded variant below works the same way.
    action->Init(static_cast<engine::GameObject*>(nullptr), blockOtherElements);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionWaitForFoodSupplyLoaded> TutorialViewBase::AddWaitForFoodSupplyLoadedAction(
    bool blockOtherElements) {
    auto action = CreateAction<TutorialActionWaitForFoodSupplyLoaded>();
    action->Init(static_cast<engine::GameObject*>(nullptr), blockOtherElements);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionWaitForLevelUp> TutorialViewBase::AddWaitForLevelUpAction(int minLevel) {
    auto action = CreateAction<TutorialActionWaitForLevelUp>();
    // Blocking is fixed to true here, while the panel, popup and food supply waits leave that
    // choice to the caller.
    action->Init(static_cast<engine::GameObject*>(nullptr), true);
    action->MinExpectedLevel = minLevel;
    return Appended(ActionsToDoList, std::move(action));
}

// Describes the awaited object by sector, kind, building id and instance index, so it need not
// have a view yet. The overload below is for a caller that already holds the view.
std::shared_ptr<TutorialActionWaitMapObject> TutorialViewBase::AddWaitForMapObject(
    BusinessSectorsTypes sector, MapObjectintTypes mapObjectType, int buildingId, int instanceIndex) {
    auto action = CreateAction<TutorialActionWaitMapObject>();
    action->SectorID = sector;
    // Sets the action up through Initialize instead of Init, so this builder chooses no highlight,
    // veil or blocking. Sector and kind are passed as plain ints.
    action->Initialize(static_cast<int>(sector), static_cast<int>(mapObjectType), buildingId, instanceIndex);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionWaitMapObject> TutorialViewBase::AddWaitForMapObject(
    MapObjectView* mapObjectView) {
    auto action = CreateAction<TutorialActionWaitMapObject>();
    action->Initialize(mapObjectView);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionWaitCharactersDataLoaded> TutorialViewBase::AddWaitCharactersDataLoaded() {
    // No setup at all: the action is queued exactly as CreateAction returns it.
    return Appended(ActionsToDoList, CreateAction<TutorialActionWaitCharactersDataLoaded>());
}

void TutorialViewBase::AddHudQuestButtonAction(int /*questId*/, BusinessSectorsTypes /*sector*/) {}

// --- The general tutorial's kinds ---

std::shared_ptr<TutorialActionWaitShowPanel> TutorialViewBase::WaitShowPanel(
    ui::Button* button, MapObjectView* mapObjectView, std::type_index panelToOpen,
    std::optional<fd::VeilParams> veilParams) {
    auto action = CreateAction<TutorialActionWaitShowPanel>();
    // The button is what gets highlighted; the map object is kept as TargetBuilding and receives
    // no highlight from this builder. With a null button the action is still queued, without a
    // target.
    action->Init(button != nullptr ? &button->GetGameObject() : nullptr, true, std::move(veilParams));
    action->TargetPanelType = panelToOpen;
    action->TargetBuilding = mapObjectView;
    action->Button = button;
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<ClickToCollectTutorialAction> TutorialViewBase::AddClickToCollectTutorialAction(
    MapObjectView* mapObjectView, std::optional<fd::VeilParams> veilParams, bool blockUI) {
    auto action = CreateAction<ClickToCollectTutorialAction>();
    // The same preparation as AddClickOnMapObject; the action type is what makes the tap count as
    // collecting.
    PresetMapObject(*action, mapObjectView, std::move(veilParams), blockUI);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<ClickToCollectTutorialAction> TutorialViewBase::AddClickPickButtonToCollectTutorialAction(
    MapObjectView* mapObjectView, ui::Button* button, std::optional<fd::VeilParams> veilParams,
    bool blockUI) {
    auto action = CreateAction<ClickToCollectTutorialAction>();
    // The veil is copied here because the next call uses it again; moving it at this point could
    // leave the button's highlight without its settings.
    PresetMapObject(*action, mapObjectView, veilParams, blockUI);
    // Must follow PresetMapObject, whose Init aims at the building: this call moves the highlight
    // to the button. The building stays the one interactable map object.
    action->SetHighlight(button != nullptr ? &button->GetGameObject() : nullptr, true, std::move(veilParams),
                         {});
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionDelayToBuildBuildingWithoutHint>
TutorialViewBase::AddWaitForConstructionFinishedOrDelayAction(float delay, int buildingTypeId,
                                                              std::function<void()> callback) {
    auto action = CreateAction<TutorialActionDelayToBuildBuildingWithoutHint>();
    action->Init(static_cast<engine::GameObject*>(nullptr), true);
    // The callback is handed over together with the delay and the building type; nothing is
    // invoked while the step is being built.
    action->InitConstructionData(delay, buildingTypeId, std::move(callback));
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<StartFarmProductionTutorialAction> TutorialViewBase::StartFarmProductionTutorialActions(
    int productId) {
    // Every field on the Farm is passed to the action, not one chosen field. With none, an error
    // is logged, nothing is queued and null is returned, so callers have to test the result.
    std::vector<std::shared_ptr<ICropBuilding>> fields =
        FindAllMapObjects<ICropBuilding>(BusinessSectorsTypes::Farm, MapObjectintTypes::AgriculturalField);
    if (fields.empty()) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "[Tutorial] The Farm holds no field: the farm production is not added");
        return nullptr;
    }
    auto action = CreateAction<StartFarmProductionTutorialAction>();
    // No Init is called: the action gets its fields through SetBuildingModel, and a tap is the
    // accepted input.
    action->SetInputState(InputActionType::Tap);
    action->SetBuildingModel(std::move(fields), productId);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<fd::TutorialActionStartHarvestCrops> TutorialViewBase::TutorialActionStartHarvestCrops() {
    std::vector<std::shared_ptr<ICropBuilding>> fields =
        FindAllMapObjects<ICropBuilding>(BusinessSectorsTypes::Farm, MapObjectintTypes::AgriculturalField);
    if (fields.empty()) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "[Tutorial] The Farm holds no field: the harvest is not added");
        return nullptr;
    }
    // The method has the same name as the action type and hides it inside the class, so the type
    // must be written with fd:: here and in the return type.
    auto action = CreateAction<fd::TutorialActionStartHarvestCrops>();
    action->SetInputState(InputActionType::Tap);
    action->SetBuildingModel(std::move(fields));
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionActivateBooster> TutorialViewBase::ActivateBooster(int id) {
    IUIManager& ui = UIManager();
    // The booster panel has to be on screen already, so an earlier action must open it. Otherwise
    // the error is logged and null is returned. The check comes first because GetView below gives
    // a reference, which leaves no null to test.
    if (!ui.IsViewVisible(typeid(IGeneratorBoosterPanelView))) {
        Logging::LogError(
            LoggingChannel::Tutorial,
            "WRONG CONFIG! No activate booster, dont forget to config click on locked area step before "
            "this ");
        return nullptr;
    }
    auto& panel = ui.GetView<GeneratorBoosterPanelView>(typeid(IGeneratorBoosterPanelView));
    auto action = CreateAction<TutorialActionActivateBooster>();
    // The panel is the drop target of its cards.
    action->Init(&panel.GetGameObject(), true, DragVeilTo(&panel.GetGameObject()));
    // The panel itself is blocked around and highlighted, but the buildings are left interactable,
    // as in the unlock and upgrade fills.
    action->IsBuildingsNotInteractable = false;
    action->Panel = &panel;
    // Takes the first card with the requested booster id. If none matches, the action is still
    // queued and ProductItem keeps its initial value.
    for (DraggableBoosterItem* item : panel.Drag()) {
        if (item != nullptr && item->BoosterId() == id) {
            action->ProductItem = item;
            break;
        }
    }
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<TutorialActionFillUpgradeProduct> TutorialViewBase::AddUnlockSectorActions() {
    IUIManager& ui = UIManager();
    // Same precondition as ActivateBooster: the locked sector panel must be visible before this
    // builder runs, or nothing is queued and null is returned.
    if (!ui.IsViewVisible(typeid(ILockedSectorPanelView))) {
        Logging::LogError(
            LoggingChannel::Tutorial,
            "WRONG CONFIG! No upgradePanel, dont forget to config click on locked area step before this ");
        return nullptr;
    }
    auto& panel = ui.GetView<LockedSectorPanelView>(typeid(ILockedSectorPanelView));
    ui::Image* receiver = panel.DragReceiverImage();
    LockedSectorView* sector = panel.TargetSector();
    auto action = CreateAction<TutorialActionFillUpgradeProduct>();
    // The highlight is on the sector in the scene, while the drag target is the receiver image in
    // the panel. Either may be missing and is then passed as null.
    action->Init(sector != nullptr ? &sector->GetGameObject() : nullptr, true,
                 DragVeilTo(receiver != nullptr ? &receiver->GetGameObject() : nullptr));
    action->IsBuildingsNotInteractable = false;
    // One action carries all the cards, whereas AddUpgradeBuildingActions queues an action per
    // card. Cards are not filtered by status here; just null entries are left out.
    for (DraggableUpgradeItem* item : panel.UpgradeItems()) {
        if (item != nullptr) {
            action->UpgradeItems.emplace_back(&item->GetGameObject());
        }
    }
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<WaitTimerFinishAction> TutorialViewBase::AddWaitTimerFinishStep(
    std::shared_ptr<ITimer> timer) {
    // Only the timer is set, without Init, so highlight and blocking stay as CreateAction left
    // them.
    auto action = CreateAction<WaitTimerFinishAction>();
    action->Timer = std::move(timer);
    return Appended(ActionsToDoList, std::move(action));
}

std::shared_ptr<RestoreIAPRequestAction> TutorialViewBase::AddRestoreIAPRequestAction() {
    return Appended(ActionsToDoList, CreateAction<RestoreIAPRequestAction>());
}

}  // namespace fd
