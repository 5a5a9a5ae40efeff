/*
 * Runs a HUD bar for laying and removing roads as a small state machine over two flags, drawing
 * and removing, of which at most one is on. Signals and button clicks enter through OnRegister and
 * reach Open, BuildToggle, RemoveToggle or Close. These update the flags, announce the mode
 * through jRoadConstructSetActiveSignal and drive the construction controller. The chosen item id
 * feeds the price preview and the free-copy counter, so it has to be set before Open and is
 * cleared on closing. The counter's fade and the confirm panel's callback run beside this through
 * their own connections.
 */
#include "ui/hud/panels/TerrainRoadPanelView.h"

#include <string>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "roads/IRoadConstructor.h"
#include "roads/constructor/RoadConstructorContext.h"
#include "roads/constructor/RoadConstructorParts.h"
#include "ui/framework/BaseSpecialEffect.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "ui/hud/panels/HudSignals.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {
namespace {

// Only the alpha differs: the image of the mode that is on is drawn at half opacity, the other at
// full.
constexpr engine::Color kTerrainRoadToggledColor{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kTerrainRoadUntoggledColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kTerrainRoadTown = static_cast<int>(BusinessSectorsTypes::Town);

}  // namespace

// Copies the base only. The injected pointers, mode flags, item id and connections take their
// default member values, so a clone starts closed and listens to nothing until it is injected and
// registered itself.
TerrainRoadPanelView::TerrainRoadPanelView(const TerrainRoadPanelView& other)
    : engine::CloneableComponent<TerrainRoadPanelView, AViewMediator>(other) {}

TerrainRoadPanelView::~TerrainRoadPanelView() = default;

// The names in the main chain are used without null checks nearly everywhere, so they have to be
// bound. Those passed to IfBound may stay null, and each use of them has a fallback.
void TerrainRoadPanelView::Inject(ioc::Injector& in) {
    AViewMediator::Inject(in);
    in(
        jSignalPlayerOpenedPanel)(jSignalOnCancelConstruct)(jSignalOnConfirmConstructSucceed)(jSignalOnCancelConstractWithoutExit)(jSignalOnRoadControlsSetVisible)(jRoadConstructSetActiveSignal)(jOnHudBottomPanelWithoutPanelVisibleSignal)(jOnHudButtonsIsClickableSignal)(jSetBalanceCounterSignal)(jResetBalanceCounterSignal)(jSetBalancePanelElementActiveSignal)(jUiPanelOpenedSignal)(jSignalOnShowTilesMenu)(jSignalOnClickAdornmentItem)(jSignalOnRemoveTilesMode)(jOnShownBuildConfirmPanelSignal)(jBackgroundMoveSignal)(jSignalFreeItemsCountUpdateView)(jConstructionController)(jBuildingShopService)(jUIManager);
    in.IfBound(jRoadConstructor).IfBound(jRoadRemnoverContext).IfBound(jHintTutorial).IfBound(jHardTutorial);
    in.IfBound(jResourcesManager).IfBound(jTweener);
}

// Looks the part up by name on every call and keeps no pointer, so callers have to expect nullptr
// when the scene lacks it.
engine::GameObject* TerrainRoadPanelView::FindPart(std::string_view name) const {
    return GetGameObject().FindInChildren(name);
}

ui::Button* TerrainRoadPanelView::FindButton(std::string_view name) const {
    engine::GameObject* part = FindPart(name);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

void TerrainRoadPanelView::SetPartActive(std::string_view name, bool active) const {
    if (engine::GameObject* part = FindPart(name)) {
        part->SetActive(active);
    }
}

ui::Button* TerrainRoadPanelView::CloseConstructRoadPanelButton() const {
    return FindButton(kCloseConstructRoadPanelButton);
}
ui::Button* TerrainRoadPanelView::ReturnToTerrainPanelButton() const {
    return FindButton(kReturnToTerrainPanelButton);
}
ui::Button* TerrainRoadPanelView::ToggleButton() const {
    return FindButton(kToggleButton);
}
ui::Button* TerrainRoadPanelView::ConstuctRoadButton() const {
    return FindButton(kConstuctRoadButton);
}
ui::Button* TerrainRoadPanelView::DestoryRoadButton() const {
    return FindButton(kDestoryRoadButton);
}
engine::GameObject* TerrainRoadPanelView::RoadContainer() const {
    return FindPart(kRoadContainer);
}

// A group that is still fading out already counts as hidden: m_counterHide holds listeners exactly
// while a reversed effect is pending. The stored number may be stale then, hence the 0.
int TerrainRoadPanelView::ShownFreeCount() const {
    engine::GameObject* group = FindPart(kCounterGroup);
    return group != nullptr && group->ActiveSelf() && m_counterHide.Size() == 0 ? m_shownFreeCount : 0;
}

BaseSpecialEffect* TerrainRoadPanelView::StorageCounterEffect() const {
    engine::GameObject* group = FindPart(kCounterGroup);
    return group != nullptr ? group->GetComponent<BaseSpecialEffect>() : nullptr;
}

TextCounterEffect* TerrainRoadPanelView::CounterLabel() const {
    engine::GameObject* counter = FindPart(kCounter);
    return counter != nullptr ? counter->GetComponent<TextCounterEffect>() : nullptr;
}

// True while the remover is at work on roads. Close, SwitchMode and ReturnToTerrainPanel do
// nothing during that time; without a bound context they are never held back.
bool TerrainRoadPanelView::IsRemovingRoads() const {
    return jRoadRemnoverContext != nullptr && jRoadRemnoverContext->Remover().IsRemovingRoads();
}

// With no tutorial bound the answer is true, so closing is not blocked.
bool TerrainRoadPanelView::HardTutorialCompleted() const {
    return jHardTutorial == nullptr || jHardTutorial->IsTutorialCompleted();
}

// The signal goes out only on a real change and before the field is stored, so a listener that
// reads the getter still sees the old value. The remaining steps run on every call, and switching
// off also clears both toggle images.
void TerrainRoadPanelView::IsRoadContainerEnabled(bool value) {
    if (value != m_isRoadContainerEnabled) {
        jSignalOnRoadControlsSetVisible->Dispatch(value);
    }
    m_isRoadContainerEnabled = value;
    SetPartActive(kHiddingButtonForRoad, value);
    if (!value) {
        SetToggled(kAddRoadImage, false);
        SetToggled(kRemoveRoadImage, false);
    }
}

void TerrainRoadPanelView::SetToggled(std::string_view name, bool toggled) const {
    engine::GameObject* part = FindPart(name);
    auto* image = part != nullptr ? part->GetComponent<ui::Image>() : nullptr;
    if (image != nullptr) {
        image->SetColor(toggled ? kTerrainRoadToggledColor : kTerrainRoadUntoggledColor);
    }
}

// Everything connected here goes into m_listeners, which OnRemove empties in one go, because the
// lambdas capture this. The listeners that live only while the bar is open or a mode runs are kept
// in m_freeCount and m_modeEnd instead.
void TerrainRoadPanelView::OnRegister() {
    m_listeners += jSignalPlayerOpenedPanel->AddListener([this]() { CloseBuildMode(); });
    m_listeners += jSignalOnCancelConstruct->AddListener([this]() { Close(); });
    m_listeners += jSignalOnConfirmConstructSucceed->AddListener([this]() { Close(); });
    m_listeners += jSignalOnCancelConstractWithoutExit->AddListener([this]() { CancelWithoutModeChange(); });
    m_listeners +=
        jSignalOnClickAdornmentItem->AddListener([this](MapObjectId item) { OpenInBuildMode(item); });
    m_listeners += jSignalOnRemoveTilesMode->AddListener([this]() { OpenInRemovalMode(); });
    m_listeners += jUiPanelOpenedSignal->AddListener([this](UIPanelView* /*panel*/) { ForceHide(); });
    m_listeners +=
        jOnShownBuildConfirmPanelSignal->AddListener([this](bool shown) { FollowConfirmPanel(shown); });
    // A button missing from the scene is skipped, leaving the others wired.
    const auto wire = [this](std::string_view name, void (TerrainRoadPanelView::*handler)()) {
        if (ui::Button* button = FindButton(name)) {
            m_listeners += button->OnClick().AddListener([this, handler]() { (this->*handler)(); });
        }
    };
    wire(kToggleButton, &TerrainRoadPanelView::SwitchMode);
    wire(kOverlayHideButton, &TerrainRoadPanelView::Close);
    wire(kCloseConstructRoadPanelButton, &TerrainRoadPanelView::Close);
    wire(kReturnToTerrainPanelButton, &TerrainRoadPanelView::ReturnToTerrainPanel);
}

// The confirm panel's callback captures this view and is not part of any connection group, so it
// has to be cleared by hand before the reference is dropped.
void TerrainRoadPanelView::OnRemove() {
    if (BuildConfirmPanelView* panel = m_confirmConstructPanel.Get()) {
        panel->OnEnabled = nullptr;
    }
    m_confirmConstructPanel.Reset();
    m_listeners.DisconnectAll();
    m_freeCount = signals::ScopedConnection();
    m_modeEnd = signals::ScopedConnection();
}

// CloseConstruct uses injected signals unchecked, so it runs only for a registered mediator, and
// only if there is a bar or a mode to end.
void TerrainRoadPanelView::OnDisable() {
    AViewMediator::OnDisable();
    if (IsMediatorRegistered() && (m_isRoadContainerEnabled || ModeOn())) {
        CloseConstruct();
    }
}

// The item is stored first because Open reads it for the price preview and the counter, and
// BuildToggle passes it to the construction controller.
void TerrainRoadPanelView::OpenInBuildMode(const MapObjectId& item) {
    m_buildingObjectId = item;
    Open();
    BuildToggle();
}

// No item is set here. After a CloseConstruct the id is 0, so Open resets the balance counter and
// hides the free-copy group instead of filling them.
void TerrainRoadPanelView::OpenInRemovalMode() {
    Open();
    RemoveToggle();
}

// Shows the bar without choosing a mode; the caller toggles one right after. The background state
// and the hidden bottom panel set here are given back by Close or ForceHide, with an empty state
// and true.
void TerrainRoadPanelView::Open() {
    BalancePreview(true);
    // Passing the current id makes the type check in UpdateFreeCounter succeed, so the counter is
    // filled at once and not only at the next update signal.
    UpdateFreeCounter(true, m_buildingObjectId.Id);
    m_freeCount = jSignalFreeItemsCountUpdateView->AddListener(
        [this](bool isDecrease, int roadTypeId) { UpdateFreeCounter(isDecrease, roadTypeId); });
    jBackgroundMoveSignal->Dispatch(BackgroundMoveState{});
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, false);
    IsRoadContainerEnabled(true);
    SetPartActive(kOverlayHideButton, true);
    SetPartActive(kRoadContainer, true);
}

// Clears the mode flags when the mode is switched off by a signal, then drops itself. A true is
// ignored and keeps it waiting. CancelWithoutModeChange relies on this reset.
void TerrainRoadPanelView::ListenOnceForModeEnd() {
    m_modeEnd = jRoadConstructSetActiveSignal->AddListener([this](bool active) {
        if (active) {
            return;
        }
        m_roadCreationEnabled = false;
        m_roadRemoveEnabled = false;
        m_roadBuildModeEnabled = false;
        m_modeEnd = signals::ScopedConnection();
    });
}

// Without a resources manager, an item id or a sprite the picture stays as it was.
void TerrainRoadPanelView::ShowItemPicture() {
    if (jResourcesManager == nullptr || m_buildingObjectId.Id == 0) {
        return;
    }
    engine::GameObject* part = FindPart(kConstructItemImage);
    auto* image = part != nullptr ? part->GetComponent<ui::Image>() : nullptr;
    if (image == nullptr) {
        return;
    }
    if (const SpritePtr sprite = jResourcesManager->GetBuildingSprite(m_buildingObjectId)) {
        image->SetSprite(*sprite);
    }
}

// Flips drawing on or off. Coming from removal, the removal flag is cleared first and drawing goes
// from false to true, so listeners get a single true with no false in between. Called while
// drawing, it sends false and cancels the object being placed.
void TerrainRoadPanelView::BuildToggle() {
    SetPartActive(kOverlayHideButton, false);
    if (m_roadRemoveEnabled) {
        m_roadRemoveEnabled = false;
        m_roadBuildModeEnabled = false;
    }
    m_roadCreationEnabled = !m_roadCreationEnabled;
    // The previous one-shot listener is dropped before the dispatch and a new one is attached
    // after it, so the new listener hears only later changes and not this toggle's own signal.
    m_modeEnd = signals::ScopedConnection();
    jRoadConstructSetActiveSignal->Dispatch(m_roadCreationEnabled);
    ListenOnceForModeEnd();
    if (m_roadCreationEnabled) {
        jConstructionController->CreateMapObject(Id_IMapObjectType(m_buildingObjectId.Id), kTerrainRoadTown,
                                                 engine::Vector3::Zero(), BuildingSubCategories::Common);
        ShowItemPicture();
        SetToggled(kAddRoadImage, true);
        SetToggled(kRemoveRoadImage, false);
    } else {
        SetPartActive(kOverlayHideButton, true);
        jConstructionController->CancelChangeObject();
        SetToggled(kAddRoadImage, false);
    }
    // The placeholder shows exactly when no drawing is going on, the reverse of the mode.
    SetPartActive(kHiddingButtonForRoad, !m_roadCreationEnabled);
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, false);
}

// The counterpart of BuildToggle for removal. It keeps m_buildingObjectId, so SwitchMode can
// return to drawing the same item afterwards.
void TerrainRoadPanelView::RemoveToggle() {
    SetPartActive(kOverlayHideButton, false);
    if (m_roadCreationEnabled) {
        m_roadCreationEnabled = false;
    } else if (engine::GameObject* part = FindPart(kConstructItemImage)) {
        // The picture becomes the delete icon (the scene's; none in the built template).
        part->SetActive(true);
    }
    m_roadRemoveEnabled = !m_roadRemoveEnabled;
    m_roadBuildModeEnabled = m_roadRemoveEnabled;
    SetPartActive(kHiddingButtonForRoad, !m_roadRemoveEnabled);
    m_modeEnd = signals::ScopedConnection();
    jRoadConstructSetActiveSignal->Dispatch(m_roadRemoveEnabled);
    ListenOnceForModeEnd();
    if (m_roadRemoveEnabled) {
        jConstructionController->StartDeleteMapObject(Id_IMapObjectType(m_buildingObjectId.Id),
                                                      kTerrainRoadTown, engine::Vector3::Zero());
        SetToggled(kRemoveRoadImage, true);
        SetToggled(kAddRoadImage, false);
    } else {
        SetPartActive(kOverlayHideButton, true);
        SetToggled(kRemoveRoadImage, false);
    }
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, false);
}

// From removal the way back depends on the item: with an id such as 7 drawing of item 7 resumes,
// while with id 0 there is nothing to draw and the terrain panel opens instead. With neither mode
// on, nothing happens.
void TerrainRoadPanelView::SwitchMode() {
    if (IsRemovingRoads()) {
        return;
    }
    if (m_roadRemoveEnabled) {
        if (m_buildingObjectId.Id != 0) {
            BuildToggle();
        } else {
            ReturnToTerrainPanel();
        }
    } else if (m_roadCreationEnabled) {
        RemoveToggle();
    }
}

// The full closing: it gives the background, the HUD buttons and the bottom panel back, cancels
// the pending object and then clears the bar's own state through CloseConstruct.
void TerrainRoadPanelView::Close() {
    if (IsRemovingRoads()) {
        return;
    }
    jBackgroundMoveSignal->Dispatch(std::nullopt);
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, true);
    jConstructionController->CancelChangeObject();
    CloseConstruct();
}

// Ends the bar's own state. The counter group is switched off directly, without its fade. Clearing
// the id makes a later update signal unable to match an item.
void TerrainRoadPanelView::CloseConstruct() {
    BalancePreview(false);
    m_freeCount = signals::ScopedConnection();
    m_buildingObjectId = MapObjectId{};
    IsRoadContainerEnabled(false);
    SetPartActive(kRoadContainer, false);
    SetPartActive(kOverlayHideButton, false);
    SetPartActive(kCounterGroup, false);
    // The flag is cleared before the dispatch so that listeners asking this view already see the
    // mode as off. One branch is enough since the two flags are never on together.
    if (m_roadRemoveEnabled) {
        m_roadRemoveEnabled = false;
        m_roadBuildModeEnabled = false;
        jRoadConstructSetActiveSignal->Dispatch(false);
    } else if (m_roadCreationEnabled) {
        m_roadCreationEnabled = false;
        jRoadConstructSetActiveSignal->Dispatch(false);
    }
}

void TerrainRoadPanelView::ReturnToTerrainPanel() {
    // Close has the same guard, but it returns silently; without this check the tiles menu would
    // open over a bar that stayed.
    if (IsRemovingRoads()) {
        return;
    }
    Close();
    jSignalOnShowTilesMenu->Dispatch();
}

void TerrainRoadPanelView::CloseBuildMode() {
    if (m_isRoadContainerEnabled && HardTutorialCompleted()) {
        Close();
    }
}

// Hides an idle bar when another panel opens. A running mode, an active hint tutorial or an
// unfinished hard tutorial keeps it. As no mode is on here, no mode signal is sent, and the item
// id is kept.
void TerrainRoadPanelView::ForceHide() {
    engine::GameObject* bar = RoadContainer();
    if (bar == nullptr || !bar->ActiveInHierarchy() || !HardTutorialCompleted() ||
        (jHintTutorial != nullptr && jHintTutorial->IsHintTutorialActive()) || ModeOn()) {
        return;
    }
    BalancePreview(false);
    m_freeCount = signals::ScopedConnection();
    jBackgroundMoveSignal->Dispatch(std::nullopt);
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Roads, true);
    jConstructionController->CancelChangeObject();
    IsRoadContainerEnabled(false);
    SetPartActive(kRoadContainer, false);
    SetPartActive(kOverlayHideButton, false);
    SetPartActive(kCounterGroup, false);
}

// Restarts the current mode. While drawing, the false dispatched here makes the one-shot listener
// clear the flag, and BuildToggle then flips it from false to true and creates the object again.
void TerrainRoadPanelView::CancelWithoutModeChange() {
    UpdateFreeCounter(true, m_buildingObjectId.Id);
    BalancePreview(true);
    // Read before the dispatch, because the listener resets m_roadRemoveEnabled and the choice
    // below would be lost.
    const bool removal = m_roadRemoveEnabled;
    jRoadConstructSetActiveSignal->Dispatch(false);
    if (removal) {
        RemoveToggle();
    } else {
        BuildToggle();
    }
}

// Without an item, switching on does the same as switching off: it resets the counter. An unknown
// item or a price in another currency leaves the balance panel untouched.
void TerrainRoadPanelView::BalancePreview(bool on) {
    if (!on || m_buildingObjectId.Id == 0) {
        jResetBalanceCounterSignal->Dispatch(true, false);
        jSetBalancePanelElementActiveSignal->Dispatch(BalancePanelElement::ResourcesCurrency, false);
        return;
    }
    const BuildingItemData* item = jBuildingShopService->GetAdornmentDataListById(m_buildingObjectId.Id);
    if (item == nullptr || item->Instance == nullptr) {
        return;
    }
    const Price& price = item->Instance->Price;
    if (price.PriceType != PriceType::Brick && price.PriceType != PriceType::Resources) {
        return;
    }
    CounterInfo info;
    info.Price = price.Clone();
    info.ElementType = BalancePanelElement::ResourcesCurrency;
    info.Value = 0;
    info.Comparative = true;
    jSetBalanceCounterSignal->Dispatch(info);
}

// Updates for another item type are ignored, except that an empty selection hides the group
// whatever the type.
void TerrainRoadPanelView::UpdateFreeCounter(bool isDecrease, int roadTypeId) {
    m_removeRoadCount = 0;
    if (m_buildingObjectId.Id == 0) {
        SetPartActive(kCounterGroup, false);
        return;
    }
    if (roadTypeId != m_buildingObjectId.Id) {
        return;
    }
    const BuildingItemData* item = jBuildingShopService->GetAdornmentDataListById(m_buildingObjectId.Id);
    if (item == nullptr || item->Instance == nullptr || item->Instance->Price.PriceType == PriceType::None) {
        return;
    }
    int count = 0;
    // When drawing, the planned roads use up free copies: 10 free and 3 roads give 7. Otherwise
    // the pieces of this type waiting in the dictionary are added: 10 free and 4 pieces give 14.
    if (isDecrease) {
        count =
            item->FreeBuildingsCount - (jRoadConstructor != nullptr ? jRoadConstructor->GetRoadsCount() : 0);
    } else {
        if (jRoadConstructor != nullptr) {
            for (const auto& [cell, piece] : jRoadConstructor->MapObjectsDictionaryToMount()) {
                if (piece != nullptr && piece->ObjectTypeID().Value() == m_buildingObjectId.Id) {
                    ++m_removeRoadCount;
                }
            }
        }
        count = item->FreeBuildingsCount + m_removeRoadCount;
    }
    ShowCounter(count);
}

// A count of zero or less hides the group, so 2 free copies with 3 roads planned show nothing
// rather than -1. If the group is already shown and not fading out, only the number changes.
void TerrainRoadPanelView::ShowCounter(int count) {
    engine::GameObject* group = FindPart(kCounterGroup);
    if (group == nullptr) {
        return;
    }
    BaseSpecialEffect* effect = StorageCounterEffect();
    if (count <= 0) {
        if (group->ActiveSelf()) {
            HideCounter();
        }
        return;
    }
    if (!group->ActiveSelf() || m_counterHide.Size() != 0) {
        // A hide still running is dropped: the group stays and plays in again.
        m_counterHide.DisconnectAll();
        if (effect != nullptr) {
            effect->Cancel();
        }
        group->SetActive(true);
        // The effect plays where it can be seen; in a hidden bar the group is simply shown.
        if (effect != nullptr && group->ActiveInHierarchy()) {
            effect->ProvideTweener(jTweener);
            effect->Play();
        } else if (auto* fade = group->GetComponent<ui::CanvasGroup>()) {
            fade->SetAlpha(1.0f);
        }
    }
    m_shownFreeCount = count;
    if (TextCounterEffect* counter = CounterLabel()) {
        counter->text(count);
    } else if (engine::GameObject* label = FindPart(kCounter)) {
        if (auto* text = label->GetComponent<ui::Label>()) {
            text->SetText(std::to_string(count));
        }
    }
}

// Stops the fade in either direction; the end state depends on which one was running.
void TerrainRoadPanelView::CancelCounterEffect() {
    // Has to be read before Cancel, since the cancel listener empties m_counterHide.
    const bool hiding = m_counterHide.Size() != 0;
    if (BaseSpecialEffect* effect = StorageCounterEffect()) {
        effect->Cancel();
    }
    // A play-in cut short leaves the group fully seen (a hide cut short has hidden it).
    engine::GameObject* group = FindPart(kCounterGroup);
    auto* fade = group != nullptr ? group->GetComponent<ui::CanvasGroup>() : nullptr;
    if (!hiding && fade != nullptr && group->ActiveSelf()) {
        fade->SetAlpha(1.0f);
    }
}

// With no effect, or in a hidden bar where the fade would not be seen, the group is switched off
// at once.
void TerrainRoadPanelView::HideCounter() {
    BaseSpecialEffect* effect = StorageCounterEffect();
    engine::GameObject* group = FindPart(kCounterGroup);
    if (effect == nullptr || group == nullptr || !group->ActiveInHierarchy()) {
        m_counterHide.DisconnectAll();
        SetPartActive(kCounterGroup, false);
        return;
    }
    if (m_counterHide.Size() != 0) {
        return;  // already on its way out
    }
    const auto hide = [this](ISpecialEffect* /*effect*/) {
        m_counterHide.DisconnectAll();
        SetPartActive(kCounterGroup, false);
    };
    // Either ending hides the group, and the first to arrive disconnects both, so a later play-in
    // cannot hide it by its own stop.
    m_counterHide += effect->EffectStopped().AddListener(hide);
    m_counterHide += effect->EffectCanceled().AddListener(hide);
    effect->ProvideTweener(jTweener);
    effect->PlayReverse();
}

// While no mode is on, a shown panel is ignored, but a hide still gets through if a panel is being
// followed, so its callback is released.
void TerrainRoadPanelView::FollowConfirmPanel(bool shown) {
    if (!ModeOn() && (shown || m_confirmConstructPanel.Get() == nullptr)) {
        return;
    }
    if (BuildConfirmPanelView* previous = m_confirmConstructPanel.Get()) {
        previous->OnEnabled = nullptr;
    }
    m_confirmConstructPanel.Reset();
    if (!shown) {
        return;
    }
    auto* panel =
        jUIManager != nullptr
            ? dynamic_cast<BuildConfirmPanelView*>(jUIManager->GetActiveView(typeid(IBuildConfirmPanelView)))
            : nullptr;
    if (panel == nullptr) {
        return;
    }
    m_confirmConstructPanel = engine::ObjectRef<BuildConfirmPanelView>(panel);
    // The bar stands exactly while the confirm panel's buttons do not.
    panel->OnEnabled = [this](bool active) {
        SetPartActive(kRoadContainer, !active);
        if (active) {
            CancelCounterEffect();
        }
    };
    // The callback reports only later changes, so the bar is matched once to the panel's present
    // state.
    if (m_isRoadContainerEnabled) {
        SetPartActive(kRoadContainer, !panel->GetGameObject().ActiveSelf());
    }
}

}  // namespace fd
