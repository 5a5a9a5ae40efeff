/*
 * Turns the attention flags of a map object into one visible bubble and turns a tap on it into a
 * signal or window. UpdateState stores the data and SetAttentionIcon rebuilds the picture from a
 * clean state: it reduces the flags to one kind, shows that kind's parts and applies the timer
 * bar, deposit bar or requirements list. Update advances a separate seed counter, started by a
 * signal. Taps go through RouteTap, which reads the kind chosen last. Bubbles are pooled, so
 * Release has to drop the target, the running work and the controls made on demand.
 */
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeindex>

#include "city/map/TimerUtils.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/generators/GeneratorHouseMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectRequirement.h"
#include "contracts/city/merge/IRequirementsProvider.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "contracts/trade/seaport/SeaportSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/BoosterSignals.h"
#include "player/IPlayerResources.h"
#include "player/RewardSignals.h"
#include "trade/seaport/ShipViews.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/framework/widgets/RequirementPanels.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {
namespace {

// Map object kinds the tap routing tells apart that have no name in the kinds' list yet.
constexpr auto kPowerPlant = static_cast<MapObjectintTypes>(12);
constexpr auto kCharacter = static_cast<MapObjectintTypes>(36);
constexpr auto kLockedArea = static_cast<MapObjectintTypes>(18);

bool Has(AttentionsTypes shown, AttentionsTypes flag) {
    return HasAnyFlag(shown, flag);
}

}  // namespace

// Copies only the bases. Connections, target and injected pointers of the source are not carried
// over, so a clone has to be injected itself before it can serve an object.
BuildingStatesAttentionView::BuildingStatesAttentionView(const BuildingStatesAttentionView& other)
    : CloneableComponent(other), IPoolable(other) {}

void BuildingStatesAttentionView::Inject(ioc::Injector& injector) {
    View::Inject(injector);
    // The entries chained directly are used later without a null test. Those passed to IfBound may
    // be absent from a context, and the methods below test each of them before use; keep that
    // split when adding a dependency.
    injector(jShowWindowSignal)(jSignalOnBuildingAttentionTap)(jSignalOnTaxesAttentionTap)(jSignalOnFoodSupplyAttentionTap)(jSignalOnDwellingHouseCoinAttentionTap)(jSignalOnBuildingUpgradeAttentionTap)(jSignalOnCharacterAttentionTap)(jSignalOnCharacterQuestAttentionTap)(jSignalOnCharacterReadySeaportAttentionTap)(jSignalOnDwellingHouseAttentionTap)(jSignalOnDialogBuildingAttentionTap)(jSignalRefreshWishNumber)(jSignalOnConstructControllerChangeState)(jUIManager)(jTweener)
        .IfBound(jSeaportService)
        .IfBound(jSignalOnSeedWishesTimerChange)
        .IfBound(jSignalOnBoosterStateChange)
        .IfBound(jSignalGeneratorUpdateCost)
        .IfBound(jSignalAttentionButtonClearActive)
        .IfBound(jMapCharacterConnectSignal)
        .IfBound(jOnShipNotificationClickedSignal)
        .IfBound(jTimerManager)
        .IfBound(jTimerService)
        .IfBound(jGameLoadingModel)
        .IfBound(jSkipTimerHelper)
        .IfBound(jMapObjectsData)
        .IfBound(jTranslationTable)
        .IfBound(jGameManager)
        .IfBound(jSignalOnMapObjectRemoved)
        .IfBound(jIconProvider)
        .IfBound(jGeneratorQueue)
        .IfBound(jPlayerResources);
    // A view registered with the context is injected but gets no post-construct call: finish here.
    PostConstruct();
}

void BuildingStatesAttentionView::PostConstruct() {
    // Inject calls this itself, so a later call has to do nothing. Without the guard the handlers
    // added to m_listeners would be there twice and run twice for each signal.
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_constructModeConnection = jSignalOnConstructControllerChangeState->AddListener(
        [this](bool isOn) { OnConstructModeChanged(isOn); });
    if (jSignalOnSeedWishesTimerChange != nullptr) {
        m_listeners += jSignalOnSeedWishesTimerChange->AddListener(
            [this](const WishesTimerData& data) { LaunchLoadingSeedTimer(data); });
    }
    if (jSignalOnBoosterStateChange != nullptr) {
        m_listeners += jSignalOnBoosterStateChange->AddListener(
            [this](float frequency) { UpdateBoosterFrequency(frequency); });
    }
    if (jSignalGeneratorUpdateCost != nullptr) {
        m_listeners += jSignalGeneratorUpdateCost->AddListener([this](int cost) { UpdateCostKarma(cost); });
    }
    if (jMapCharacterConnectSignal != nullptr) {
        m_listeners += jMapCharacterConnectSignal->AddListener([this] { UpdateView(); });
    }
}

// Entry point for new attention data. An ignored kind anywhere in the flags drops the whole
// update, and the bubble keeps the picture it had.
void BuildingStatesAttentionView::UpdateState(const AttentionData& data, MapObjectView* target) {
    if (HasAnyFlag(data.AttentionType, kIgnoredKinds)) {
        return;
    }
    // Equal data is a refresh: the parts that depend on outside state are renewed, but the icon,
    // the bars and the requirements list are not rebuilt. m_hasData is needed because default data
    // would otherwise compare equal to a first update that carries default values.
    if (m_hasData && data == m_attentionData) {
        UpdateChildImages(target);
        return;
    }
    m_attentionData = data;
    m_hasData = true;
    m_currentTarget = target;
    ++m_appliedUpdates;
    SetAttentionIcon(data.AttentionType, target);
}

// Rebuilds the bubble from scratch for the given flags. It does not compare with the stored data,
// which is why UpdateView and the requirement rows call it directly when the data is unchanged but
// the picture has to be renewed.
void BuildingStatesAttentionView::SetAttentionIcon(AttentionsTypes types, MapObjectView* target) {
    // Reset: every icon off, the button catches taps again, the requirements list is hidden unless
    // it is shown below.
    ResetParts();
    // Runs before m_currentAttentionType changes, so its test of the Requirements kind looks at
    // the kind shown until now and not at the new one.
    HideInPlaceControls();
    m_buttonRaycast = true;
    if (m_interactableOffByState) {
        // Only the state that switched the button off gives it back.
        m_interactableOffByState = false;
        m_buttonInteractable = true;
    }
    // The switch below compares whole values, so a set of several flags has to be reduced to one
    // kind first. RouteTap and the refresh methods read the same reduced value.
    m_currentAttentionType = GetOnlyHighest(types);
    const AttentionsTypes shown = m_currentAttentionType;
    // Any other kind ends a fade under way without its completion step, which would free this view
    // while it already shows something else.
    if (shown != AttentionsTypes::Requirements) {
        StopHideRequirements();
        m_requirementsPanelActive = false;
    }
    MapObjectLooker* looker = Looker();
    // Targets that are characters lock the looker's rotation. Within this class the lock is taken
    // off in Release, so it stays for as long as the bubble serves the object.
    if (looker != nullptr && dynamic_cast<const IMapCharacterView*>(target) != nullptr) {
        looker->LockRotation(true);
    }
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    // Shows a part and records it as the one AttentionIcon returns. Cases that call SetPartShown
    // directly leave the recorded name at the default set by ResetParts.
    const auto icon = [this](const char* part) {
        SetPartShown(part, true);
        m_attentionIcon = part;
    };
    using K = AttentionsTypes;
    switch (shown) {
        case K::Mergeable:
            icon(kMergeableImage);
            m_buttonRaycast = false;
            break;
        case K::Road: icon(kRoadImage); break;
        case K::OrderDesk:
        case K::CityOrderDesk: icon(kOrderDeskImage); break;
        case K::NotEnoughProducts: break;
        case K::Coin: icon(kCoinImage); break;
        case K::CinemaAd: icon(kAdImage); break;
        case K::ReadyForUpgrade:
            SetPartShown(kMergeableImage, true);
            // A repairable building is repaired through its own bubble, not this one.
            m_buttonRaycast = dynamic_cast<const IRepairableBuilding*>(model.get()) == nullptr;
            break;
        case K::ReadyOrderShip: ShowShipAttention(true); break;
        case K::QuestsAchieved:
        case K::QuestsAvailable: break;
        case K::CharacterReward:
            if (looker != nullptr) {
                // Only the height is replaced; x and z keep the offset the looker already had.
                // Release clears the whole offset.
                engine::Vector3 offset = looker->TargetCustomOffset();
                offset.y = 0.77f;
                looker->TargetCustomOffset(offset);
            }
            break;
        case K::Generator:
            icon(kKarmaItem);
            if (engine::GameObject* cost = Part(kCostKarma)) {
                if (auto* label = cost->GetComponent<ui::Label>()) {
                    // A target that is no generator house gets an empty text, so a cost left by an
                    // earlier target does not stay on the label.
                    const auto* house = dynamic_cast<const GeneratorHouseMapObject*>(model.get());
                    label->SetText(house != nullptr ? std::to_string(house->EnergyCost()) : std::string());
                }
            }
            if (model != nullptr) {
                jSignalRefreshWishNumber->Dispatch(model->MapID().Value());
            }
            break;
        case K::Booster:
            icon(kBoosterCoffee);
            for (const char* part : {kBackground, kBackgroundProgressBar, kSeedTextPanel, kFillSeedImage}) {
                SetPartShown(part, true);
            }
            if (model != nullptr) {
                jSignalRefreshWishNumber->Dispatch(model->MapID().Value());
            }
            break;
        case K::Dialog:
            SetPartShown(kAttentionBack, false);
            m_buttonRaycast = false;
            break;
        case K::Deposit:
        case K::Timer:
        case K::Clear:
        case K::Requirements:
        case K::Take:
        case K::HasConsumer:
        case K::DwellingDeposit:
            // Requirements keeps the button catching taps for now. ApplyRequirementsState switches
            // that off once it knows there is something to list, so a bubble with an empty list
            // can still be tapped.
            if (shown != K::Requirements) {
                m_buttonRaycast = false;
            }
            // Both calls can be made for every kind in this group, because each method returns at
            // once for kinds that are not its own.
            ApplyTimerBarState(shown, target);
            ApplyDepositState(shown, target);
            if (shown == K::Requirements) {
                ApplyRequirementsState(target);
            }
            break;
        default:
            // A kind the bubble shows nothing for: the looker keeps no new target.
            if (m_constructMode) {
                OnConstructModeChanged(true);
            }
            return;
    }
    UpdateChildImages(target);
    if (looker != nullptr) {
        // A locked area gets a fixed tilt of 30 and 45 degrees. Every other target is given a zero
        // rotation explicitly, since the looker would otherwise keep the tilt of the object shown
        // before.
        const bool lockedArea = model != nullptr && model->MapObjectType() == kLockedArea;
        looker->TargetCustomRotation(lockedArea ? engine::Vector3{30.0f, 45.0f, 0.0f} : engine::Vector3{});
        looker->SetTarget(target);
    }
    if (m_constructMode) {
        OnConstructModeChanged(true);
    }
}

// Renews what can change while the attention data stays equal. It runs at the end of a rebuild and
// alone on a refresh, so each step here must be harmless when repeated.
void BuildingStatesAttentionView::UpdateChildImages(MapObjectView* target) {
    const AttentionsTypes shown = m_currentAttentionType;
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    // During a fade the alpha belongs to the tween. Setting it to 1 here would make the list jump
    // back to full strength at each refresh.
    if (shown == AttentionsTypes::Requirements && !m_requirementsHiding) {
        m_requirementsPanelActive = true;
        m_requirementsAlpha = 1.0f;
    }
    if (shown == AttentionsTypes::ReadyOrderShip) {
        ShowShipAttention(true);
    }
    if (shown == AttentionsTypes::Clear && jSignalAttentionButtonClearActive != nullptr) {
        // The clear button is up (shown or refreshed): a merge lesson waiting on it goes on.
        jSignalAttentionButtonClearActive->Dispatch();
    }
    if (shown == AttentionsTypes::CharacterReward) {
        // The character's order is not part of its data yet: the bubble shows the not-ready look
        // until it is.
        const bool ready = false;
        SetPartShown(kCharacterReward, true);
        SetPartShown(kReadyForServe, ready);
        SetPartShown(kNotReadyForServe, !ready);
        m_attentionIcon = ready ? kReadyForServe : kNotReadyForServe;
    }
    PlaceDialogArt();
}

// While construct mode is on the button lets taps through. Leaving the mode restores the raycast
// except for HasConsumer with a target, Mergeable and Dialog, which had switched it off for
// themselves. The mode is stored so that SetAttentionIcon can apply it again after its reset.
void BuildingStatesAttentionView::OnConstructModeChanged(bool isOn) {
    m_constructMode = isOn;
    const bool keepsRaycastOff =
        m_currentTarget != nullptr && m_currentAttentionType == AttentionsTypes::HasConsumer;
    if (isOn) {
        m_buttonRaycast = false;
    } else if (!keepsRaycastOff && m_currentAttentionType != AttentionsTypes::Mergeable &&
               m_currentAttentionType != AttentionsTypes::Dialog) {
        m_buttonRaycast = true;
    }
}

// A locked bubble ignores requests to show or hide, so it keeps the state it had when Lock was
// called. Retain, Release and other direct SetActive calls do not pass through this test.
void BuildingStatesAttentionView::SetVisible(bool isVisible) {
    if (!m_locked) {
        GetGameObject().SetActive(isVisible);
    }
}

bool BuildingStatesAttentionView::IsVisible() const {
    return GetGameObject().ActiveSelf();
}

void BuildingStatesAttentionView::Lock(bool locked) {
    m_locked = locked;
}

void BuildingStatesAttentionView::SetButtonInteractability(bool interactable) {
    m_buttonInteractable = interactable;
}

// Starts fading the requirements out. The work that follows the fade is in FinishHideRequirements,
// reached either from the tween's end or from the removal of the target; StopHideRequirements is
// the way out that skips it.
void BuildingStatesAttentionView::HideRequirements() {
    // A second call during the fade must not start another tween or restart the first.
    if (m_requirementsHiding) {
        return;
    }
    m_requirementsHiding = true;
    const std::shared_ptr<IMapObject> hiding =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    if (jSignalOnMapObjectRemoved != nullptr && hiding != nullptr) {
        // The object gone mid-fade: the bubble is freed now rather than at the fade's end.
        m_hidingRemoved = jSignalOnMapObjectRemoved->AddListener(
            [this, watched = std::weak_ptr<IMapObject>(hiding)](const std::shared_ptr<IMapObject>& removed) {
                // The signal reports every removed object, so others are filtered out. The weak
                // pointer keeps the listener from prolonging the target's life; if the target has
                // already gone, lock gives null and no removed object matches.
                if (removed == nullptr || removed != watched.lock()) {
                    return;
                }
                // The tween is stopped before finishing here, so that its own completion does not
                // finish the same hide again.
                if (m_hideRequirements.IsActive()) {
                    m_hideRequirements.Kill();
                }
                FinishHideRequirements();
            });
    }
    m_hideRequirements =
        jTweener
            ->To([this] { return m_requirementsAlpha; },
                 [this](const float& alpha) { m_requirementsAlpha = alpha; }, 0.0f, kHideRequirementsDuration)
            .SetLink(*this)
            .OnComplete([this] { FinishHideRequirements(); });
}

// Ends the hide: clears the fade state first, then asks the target's component to free this bubble
// and to choose what to show next. Without a target or a component only the state is cleared.
void BuildingStatesAttentionView::FinishHideRequirements() {
    m_hidingRemoved = signals::ScopedConnection();
    m_hideRequirements = tween::Tween();
    m_requirementsHiding = false;
    m_requirementsPanelActive = false;
    // Freeing may hand this bubble back to the pool, which forgets the target: keep it here.
    MapObjectView* target = m_currentTarget;
    IBuildingAttentionComponent* component = target != nullptr ? target->AttentionComponent() : nullptr;
    if (component == nullptr) {
        return;
    }
    // The component pointer was read beforehand, so the update below does not depend on members
    // that freeing may have reset.
    component->FreeView(false);
    component->UpdateAttentionView();
}

// Cancels a fade without freeing the view and puts the alpha back to 1, ready for the next list.
// It may be called when no fade runs, and is called that way on each change to another kind, on
// release and on destruction.
void BuildingStatesAttentionView::StopHideRequirements() {
    m_hidingRemoved = signals::ScopedConnection();
    if (m_hideRequirements.IsActive()) {
        m_hideRequirements.Kill();
    }
    m_hideRequirements = tween::Tween();
    m_requirementsHiding = false;
    m_requirementsAlpha = 1.0f;
}

MapObjectLooker* BuildingStatesAttentionView::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

// Looks the part up by path on each call and keeps no pointer, so parts may be added or destroyed
// at run time. The result is null when the path does not exist, and callers are expected to test
// it.
engine::GameObject* BuildingStatesAttentionView::Part(const char* path) const {
    return ui::FindDescendant(const_cast<engine::GameObject&>(GetGameObject()), path);
}

bool BuildingStatesAttentionView::IsPartShown(const char* path) const {
    const engine::GameObject* part = Part(path);
    return part != nullptr && part->ActiveSelf();
}

// A missing part is ignored, so a bubble built with fewer parts still works. The price is that a
// misspelt name has no visible error.
void BuildingStatesAttentionView::SetPartShown(const char* path, bool shown) const {
    if (engine::GameObject* part = Part(path)) {
        part->SetActive(shown);
    }
}

engine::GameObject* BuildingStatesAttentionView::AttentionIcon() const {
    return Part(m_attentionIcon);
}

// Switches off every part a kind can turn on by itself and leaves the plain background. A new icon
// part has to be added to this list, or it would stay on when the bubble changes to another kind.
void BuildingStatesAttentionView::ResetParts() {
    for (const char* part :
         {kAdImage, kCoinImage, kRoadImage, kMergeableImage, kCharacterReward, kBoosterCoffee, kFillSeedImage,
          kOrderDeskImage, kBackground, kBackgroundProgressBar, kSeedTextPanel, kKarmaItem, kQuestAchieved,
          kQuestNotAchieved}) {
        SetPartShown(part, false);
    }
    SetPartShown(kAttentionBack, true);
    ShowShipAttention(false);
    // Gives AttentionIcon a name to look up for kinds that choose no icon of their own. The road
    // part itself stays off.
    m_attentionIcon = kRoadImage;
}

void BuildingStatesAttentionView::ShowShipAttention(bool visible) {
    // Old connections are dropped before new ones are made. UpdateChildImages calls this again at
    // each refresh, and without the reset one click on the ship would be dispatched several times.
    m_shipListeners = signals::ConnectionGroup();
    engine::GameObject* marker = Part(kShipMarker);
    auto* ship = marker != nullptr ? marker->GetComponent<ShipOrderAttentionView>() : nullptr;
    if (visible && ship != nullptr) {
        m_shipListeners += ship->OnShipClicked.AddListener([this](ShipOrderAttentionView* /*clicked*/) {
            if (jOnShipNotificationClickedSignal != nullptr) {
                jOnShipNotificationClickedSignal->Dispatch();
            }
        });
        // The listener keeps a plain pointer to the marker's component. It is valid as long as the
        // connection is dropped with the marker, which hiding, disabling and destroying the bubble
        // all do.
        if (jSeaportService != nullptr) {
            m_shipListeners += jSeaportService->AnyOrderReadyToCompleteChanged().AddListener(
                [ship](const std::shared_ptr<ShipOrder>& order) { ship->SetIcon(order != nullptr); });
        }
        // The signal above reports changes, so the present state has to be read once here. Without
        // the service the icon shows that no order is ready.
        ship->SetIcon(jSeaportService != nullptr && jSeaportService->AnyOrderReadyToComplete() != nullptr);
    }
    if (marker != nullptr) {
        marker->SetActive(visible);
    }
}

// Moves the current dialog art, if there is any. It depends on which quest icons are shown, so it
// has to run after the parts have been set; both callers do so after their own changes.
void BuildingStatesAttentionView::PlaceDialogArt() {
    engine::GameObject* art = m_dialogSwitcher != nullptr ? m_dialogSwitcher->CurrentDialogArt() : nullptr;
    auto* rect = art != nullptr ? art->GetComponent<ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // Over a quest icon the art stands above it, otherwise below.
    const bool quest = IsPartShown(kQuestAchieved) || IsPartShown(kQuestNotAchieved);
    rect->SetAnchoredPosition(quest ? engine::Vector2{0.0f, 120.0f} : engine::Vector2{0.0f, -120.0f});
}

void BuildingStatesAttentionView::SetDialogText(int art, const std::string& text) {
    if (m_dialogSwitcher != nullptr) {
        m_dialogSwitcher->Init(art, text);
    }
    PlaceDialogArt();
}

// Draws the stored data again without the equality test in UpdateState. Before the first data, and
// after Release, there is nothing to draw.
void BuildingStatesAttentionView::UpdateView() {
    if (!m_hasData) {
        return;
    }
    SetAttentionIcon(m_attentionData.AttentionType, m_currentTarget);
}

// --- Timer bar and deposit states ----------------------------------------------------------------

std::string BuildingStatesAttentionView::Term(const char* key) const {
    // Without a translation table the key itself is returned, so a label is readable as a key
    // rather than empty.
    return jTranslationTable != nullptr ? LocalizationUtils::Localize(*jTranslationTable, key)
                                        : std::string(key);
}

// Gives the full duration configured for the target's timer kind and level, not what is left of a
// running timer. Zero stands for every case without one: no target, no service, no timer kind or
// no timer data.
std::int64_t BuildingStatesAttentionView::GetTimeLeft() const {
    const std::shared_ptr<IMapObject> model =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    if (model == nullptr || jTimerService == nullptr) {
        return 0;
    }
    int typeId = 0;
    int mapId = 0;
    int level = 0;
    const TimerType kind = TimerUtils::GetTimerTypeFromModel(*model, typeId, mapId, level);
    if (kind == TimerType::Non) {
        return 0;
    }
    const TimersData* data = jTimerService->GetTimersData(kind, typeId, level);
    return data != nullptr ? data->Duration : 0;
}

// The return value says whether the target has a timer kind at all. It can be true while the timer
// is still null, when none is running or no service is bound, so a caller has to test both.
bool BuildingStatesAttentionView::GetTimer(std::shared_ptr<ITimer>& timer) const {
    timer = nullptr;
    const std::shared_ptr<IMapObject> model =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    if (model == nullptr) {
        return false;
    }
    int typeId = 0;
    int mapId = 0;
    int level = 0;
    const TimerType kind = TimerUtils::GetTimerTypeFromModel(*model, typeId, mapId, level);
    if (kind == TimerType::Non) {
        return false;
    }
    if (jTimerService != nullptr) {
        timer = jTimerService->GetActiveTimer(kind, mapId);
    }
    return true;
}

ProgressBarWithSecondaryValue* BuildingStatesAttentionView::DepositBar() const {
    engine::GameObject* part = Part(kDepositBar);
    return part != nullptr ? part->GetComponent<ProgressBarWithSecondaryValue>() : nullptr;
}

// Hides the timer bar, the deposit bar and the requirements list. It uses the Find methods,
// because the creating ones would build a control merely to hide it.
void BuildingStatesAttentionView::HideInPlaceControls() {
    if (ConstructionTimeBar* bar = FindTimeBar()) {
        bar->HideAll();
        bar->SetProgressVisible(false);
    }
    SetPartShown(kDepositBar, false);
    // A Requirements list that is fading out keeps its rows; in every other case the rows are
    // cleared and the list is switched off.
    if (m_currentAttentionType != AttentionsTypes::Requirements || !m_requirementsHiding) {
        if (RequirementsPanel* list = FindRequirementsList()) {
            list->ClearItems();
            list->GetGameObject().SetActive(false);
        }
    }
}

namespace {

// The clear button's title by the target's kind.
const char* ClearTitleKey(const IMapObject* model) {
    if (model == nullptr) {
        return "Localization/BUTTON_CLEAR_LABEL";
    }
    const MapObjectintTypes kind = model->MapObjectType();
    // Ruins are tested before the other kinds, by interface or by type, so an object that matches
    // several tests gets the ruin's title. An object that matches none ends at the clear label
    // below.
    if (dynamic_cast<const IRuinMapObject*>(model) != nullptr || kind == MapObjectintTypes::RuinMapObject) {
        return "Localization/BUTTON_CLEAR_LABEL";
    }
    if (dynamic_cast<const ICastleBuilding*>(model) != nullptr || kind == MapObjectintTypes::Seaport) {
        return "Localization/BUTTON_REPAIR_LABEL";
    }
    if (kind == MapObjectintTypes::DwellingHouse) {
        return "Localization/BUTTON_UPGRADE_LABEL";
    }
    if (kind == MapObjectintTypes::Decoration) {
        return "Localization/BUTTON_MERGE_LABEL";
    }
    return "Localization/BUTTON_CLEAR_LABEL";
}

// The take button's title by the target's kind.
const char* TakeTitleKey(const std::shared_ptr<IMapObject>& model, IMapObjectsData* catalogue) {
    if (model == nullptr) {
        return "Localization/BUTTON_TAKE_LABEL";
    }
    const MapObjectintTypes kind = model->MapObjectType();
    if (dynamic_cast<const IRuinMapObject*>(model.get()) != nullptr ||
        kind == MapObjectintTypes::RuinMapObject) {
        // For a ruin the title depends on the catalogue: with a further level the object is taken,
        // at its last level it is claimed. Without a catalogue the claim title is used.
        return catalogue != nullptr && catalogue->HasNextLevel(*model) ? "Localization/BUTTON_TAKE_LABEL"
                                                                       : "Localization/BUTTON_CLAIM_LABEL";
    }
    if (dynamic_cast<const ICastleBuilding*>(model.get()) != nullptr || kind == MapObjectintTypes::Seaport) {
        return "Localization/BUTTON_CLAIM_LABEL";
    }
    if (kind == MapObjectintTypes::DwellingHouse) {
        return "Localization/BUTTON_REVEAL_LABEL";
    }
    return "Localization/BUTTON_TAKE_LABEL";
}

}  // namespace

// Fills the timer bar for Timer, Clear and Take, and handles HasConsumer, which uses no bar. For
// each kind it sets all three buttons explicitly, because the bar is reused and would otherwise
// keep buttons of the previous kind.
void BuildingStatesAttentionView::ApplyTimerBarState(AttentionsTypes shown, MapObjectView* target) {
    using K = AttentionsTypes;
    if (shown == K::HasConsumer) {
        SetPartShown(kMergeableImage, true);
        // Remembers whether this state is the one that switched the button off. If it was off
        // already the flag is false, and the next SetAttentionIcon then leaves it off instead of
        // turning it on against the caller's wish.
        m_interactableOffByState = m_buttonInteractable;
        m_buttonInteractable = false;
        m_buttonRaycast = false;
        return;
    }
    if (shown != K::Clear && shown != K::Timer && shown != K::Take) {
        return;
    }
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    if (shown == K::Timer) {
        std::shared_ptr<ITimer> timer;
        if (!GetTimer(timer) || timer == nullptr) {
            // No timer kind, or none running: nothing to show.
            return;
        }
        // The bar is fetched only after a running timer was found, so a bubble without one does
        // not create a bar for nothing.
        ConstructionTimeBar& bar = TimeBar();
        bar.SetTarget(target);
        bar.SetProgressVisible(true);
        bar.SetTimer(timer);
        bar.SetButtonClearVisibility(false, {});
        bar.SetButtonTakeVisibility(false, {});
        bar.SetButtonSkipVisibility(true);
        const bool ready = jGameLoadingModel != nullptr &&
                           jGameLoadingModel->LoadingState().Value() == GameLoadingState::GameReady;
        if (!ready) {
            // While the game still loads the skip is free and the progress is not shown.
            bar.HideButtonSkipPrice();
            bar.SetProgressVisible(false);
            return;
        }
        // The remaining time is rounded up before it is priced: with 59.2 left the helper is asked
        // for 60, and a last fraction counts as 1 and not as 0.
        const std::shared_ptr<WorthData> price =
            jSkipTimerHelper != nullptr
                ? jSkipTimerHelper->GetWorthDataForTime(static_cast<int>(std::ceil(timer->TimeLeft())))
                : nullptr;
        // A missing price and an amount of zero look the same to the player: the skip button stays
        // and the price is hidden.
        if (price != nullptr && price->Amount > 0) {
            bar.SetButtonSkipPrice(*price);
        } else {
            bar.HideButtonSkipPrice();
        }
        return;
    }
    ConstructionTimeBar& bar = TimeBar();
    bar.SetTarget(target);
    if (shown == K::Clear) {
        // The wait has not begun yet, so the bar is a preview: full ratio and the whole duration
        // as the time left. With a duration of 0 there is nothing to wait for, and both the
        // progress and the skip button are hidden.
        const std::int64_t duration = GetTimeLeft();
        bar.SetProgressVisible(duration > 0);
        bar.SetDefaultProgressColor();
        bar.SetTimeRatio(1.0f);
        bar.SetTimeLeft(static_cast<int>(duration));
        bar.SetButtonSkipVisibility(duration > 0);
        bar.SetButtonClearVisibility(true, Term(ClearTitleKey(model.get())));
        bar.SetButtonTakeVisibility(false, {});
        const auto* consumer = dynamic_cast<const IBaseConsumer*>(model.get());
        // Objects that are no consumer, consumers without a price and a price of type None all end
        // the same way, with the price removed from the button. This also clears a price left by
        // an earlier state.
        const std::optional<Price> price = consumer != nullptr ? consumer->StartTimerPrice() : std::nullopt;
        if (!price.has_value() || price->PriceType == PriceType::None) {
            bar.RemoveButtonClearPrice();
        } else {
            bar.SetButtonClearPrice(WorthData(*price));
        }
        return;
    }
    // Take.
    bar.SetProgressVisible(false);
    bar.SetButtonSkipVisibility(false);
    bar.SetButtonClearVisibility(false, {});
    bar.SetButtonTakeVisibility(true, Term(TakeTitleKey(model, jMapObjectsData)));
}

// Shows how much of a deposit has been paid. For the dwelling kind the level stars are drawn as
// well, using the same ratio as the main fill.
void BuildingStatesAttentionView::ApplyDepositState(AttentionsTypes shown, MapObjectView* target) {
    if (shown != AttentionsTypes::Deposit && shown != AttentionsTypes::DwellingDeposit) {
        return;
    }
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    // The model may be null here: dynamic_cast of a null pointer gives null, so the one test below
    // covers both a missing target and a target of another type.
    const auto* consumer = dynamic_cast<const IDepositConsumer*>(model.get());
    ProgressBarWithSecondaryValue* bar = DepositBar();
    if (consumer == nullptr || bar == nullptr) {
        // A deposit target that is no consumer shows nothing.
        return;
    }
    SetPartShown(kDepositBar, true);
    const float total = consumer->TotalDeposit();
    const float remaining = consumer->RemainingDeposit();
    // A consumer that takes nothing is full rather than a ratio of nothing.
    const float done = total > 0.0f ? std::clamp(1.0f - remaining / total, 0.0f, 1.0f) : 1.0f;
    bar->SetMainRatio(done);
    bar->SetValues(static_cast<int>(total) - static_cast<int>(remaining), static_cast<int>(total));
    bar->SetWorkersVisible(consumer->IsNeedWorkers());
    if (shown == AttentionsTypes::DwellingDeposit) {
        if (const auto* dwelling = dynamic_cast<const IDwellingHouseMapObject*>(model.get())) {
            bar->ShowLevelStars(dwelling->Level(), done);
        }
    }
    // The preview of a dragged provider is not shown in place yet.
    bar->SetSecondaryVisible(false);
}

// --- Requirements ---------------------------------------------------------------------------------

RequirementsPanel* BuildingStatesAttentionView::FindRequirementsList() const {
    engine::GameObject* child = GetGameObject().FindChild(kRequirementsName);
    return child != nullptr ? child->GetComponent<RequirementsPanel>() : nullptr;
}

// Returns the list, building it if this bubble has none. Release destroys it, so the reference
// must not be kept beyond the current use.
RequirementsPanel& BuildingStatesAttentionView::RequirementsList() {
    if (RequirementsPanel* made = FindRequirementsList()) {
        return *made;
    }
    // Made on first use, as the time bar is: few bubbles ever list requirements.
    engine::GameObject& child = GetGameObject().CreateChild(kRequirementsName);
    // The object is off while it is put together; ApplyRequirementsState switches it on when there
    // are rows to show.
    child.SetActive(false);
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({420.0f, 150.0f});
    rect.SetAnchoredPosition({0.0f, 140.0f});
    auto& panel = child.AddComponent<RequirementsPanel>();
    engine::GameObject& row = child.CreateChild("RowTemplate");
    row.AddComponent<ui::RectTransform>().SetSizeDelta({130.0f, 140.0f});
    BuildRequirementRow(row);
    // The row is a template for the panel and not an entry of its own, so it stays switched off.
    row.SetActive(false);
    panel.Preview = &row;
    return panel;
}

namespace {

// Tally for one building id and level: open and done requirements by status, how many provider
// groups match, and how many of those can really be used.
struct RequirementCounts {
    int open = 0;
    int total = 0;
    int done = 0;
    int offered = 0;
    int usable = 0;
};

RequirementCounts CountRequirements(const MapObjectRequirements& all,
                                    const IRequirementsProvider::ProviderGroups& providers, int id,
                                    int level) {
    RequirementCounts counts;
    for (const std::shared_ptr<IMapObjectRequirement>& requirement : all) {
        // Both id and level have to match, since the same building at another level is a separate
        // requirement with its own row.
        if (requirement == nullptr || requirement->BuildingId() != id ||
            requirement->BuildingLevel() != level) {
            continue;
        }
        ++counts.total;
        // Status 0 counts as open and 1 as done. Any other status adds to the total alone, so open
        // and done together may be less than the total.
        counts.open += requirement->Status() == 0 ? 1 : 0;
        counts.done += requirement->Status() == 1 ? 1 : 0;
    }
    for (const auto& group : providers) {
        // A group is identified by its first object and counts once; empty groups and groups with
        // a null first object are passed over.
        const IMapObject* first = group.empty() ? nullptr : group.front().get();
        if (first != nullptr && first->ObjectTypeID().Value() == id && first->Level() == level) {
            ++counts.offered;
        }
    }
    // Offers beyond the open requirements are of no use: with 2 open and 5 offered, 2 are usable.
    // This also makes usable 0 as soon as nothing is open.
    counts.usable = std::min(counts.offered, counts.open);
    return counts;
}

// Finds the first group for an id and level by the same test CountRequirements uses, so a row that
// shows an add button and the click on it agree. The result points into the caller's list and is
// valid only as long as that list is.
const std::vector<std::shared_ptr<IMapObject>>* GroupFor(
    const IRequirementsProvider::ProviderGroups& providers, int id, int level) {
    for (const auto& group : providers) {
        const IMapObject* first = group.empty() ? nullptr : group.front().get();
        if (first != nullptr && first->ObjectTypeID().Value() == id && first->Level() == level) {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace

// Builds the requirements list for the target. It is the one place that makes the rows, so after a
// delivery the whole list is made again through SetAttentionIcon rather than patched.
void BuildingStatesAttentionView::ApplyRequirementsState(MapObjectView* target) {
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    const auto* consumer = dynamic_cast<const IRequirementsProvider*>(model.get());
    if (consumer == nullptr) {
        return;
    }
    const MapObjectRequirements& all = consumer->Requirements();
    const auto* fulfillable = dynamic_cast<const IFulfillable*>(model.get());
    const bool fulfilled = fulfillable != nullptr && fulfillable->IsFulfilled();
    // A fulfilled object is not asked for providers, so its rows offer no add button.
    const IRequirementsProvider::ProviderGroups providers =
        fulfilled ? IRequirementsProvider::ProviderGroups() : consumer->AvailableProviders();
    // Returning here leaves the list hidden and the button's raycast on, as SetAttentionIcon set
    // them.
    if (all.empty() && providers.empty()) {
        return;
    }
    m_buttonRaycast = false;
    // One row per building and level, in list order: its first open requirement, else its first.
    std::vector<std::shared_ptr<IMapObjectRequirement>> rows;
    for (const std::shared_ptr<IMapObjectRequirement>& requirement : all) {
        if (requirement == nullptr) {
            continue;
        }
        // Finds the row already made for the same building and level. If requirements for one
        // building come with status 1 and then 0, the first makes the row and the second replaces
        // it, so the row's click handler receives the one that can still be filled. A later
        // requirement does not replace a row that is open already.
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
            return row->BuildingId() == requirement->BuildingId() &&
                   row->BuildingLevel() == requirement->BuildingLevel();
        });
        if (same == rows.end()) {
            rows.push_back(requirement);
        } else if ((*same)->Status() != 0 && requirement->Status() == 0) {
            *same = requirement;
        }
    }
    RequirementsPanel& list = RequirementsList();
    list.GetGameObject().SetActive(true);
    list.SetModel(model);
    const std::string addLabel = Term(kAddTerm);
    // The callback refers to local variables of this method, so it is valid only while SetItems is
    // running. The click handlers set inside it run later and therefore capture nothing but this;
    // they get their requirement from the row's Model.
    list.SetItems(static_cast<int>(rows.size()), [&](RequirementMapObjectView& row, int index) {
        const std::shared_ptr<IMapObjectRequirement>& requirement = rows[static_cast<std::size_t>(index)];
        const int id = requirement->BuildingId();
        const int level = requirement->BuildingLevel();
        row.Model = requirement;
        const std::shared_ptr<IMapObject> entry =
            jMapObjectsData != nullptr && jMapObjectsData->IsPresentBuildingIdAndLevel(id, level)
                ? jMapObjectsData->GetByBuildingIdAndLevel(id, level)
                : nullptr;
        const ui::Sprite* sprite = entry != nullptr && jIconProvider != nullptr
                                       ? jIconProvider->GetBuildingSprite(entry->Id())
                                       : nullptr;
        if (entry == nullptr) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           "Can not find data for building with id: " + std::to_string(id) +
                               " and level: " + std::to_string(level) + "!");
        }
        if (row.Image != nullptr) {
            // An empty sprite is set on purpose when no entry or icon is found, so that a reused
            // row does not keep the picture of another building.
            row.Image->SetSprite(sprite != nullptr ? std::optional<ui::Sprite>(*sprite) : std::nullopt);
        }
        row.SetIsRequired(requirement->Status() == 0);
        const RequirementCounts counts = CountRequirements(all, providers, id, level);
        // Usable providers count as if they had been delivered. With 3 in total, 1 done, 2 open
        // and 1 provider at hand the row shows 2 of 3.
        row.SetCount(counts.done + counts.usable, counts.total);
        row.SetIconClickHandler([this](const std::shared_ptr<void>& item) { OnIconClicked(item); });
        row.HideMainButton();
        // Three cases: nothing open shows no button, an open requirement with a provider gets the
        // working button, and one without a provider gets the inactive button. The marks below
        // follow the same numbers.
        if (counts.open == 0) {
            row.HideFakeInactiveButton();
        } else if (counts.usable > 0) {
            row.ShowMainButton(
                addLabel, [this](const std::shared_ptr<void>& item) { OnAddRequirementValueClicked(item); });
        } else {
            row.ShowFakeInactiveButton(addLabel);
        }
        row.ActiveNotification(counts.open > 0 && counts.usable == 0);
        row.ActiveCheckMark(counts.open == 0);
        row.UpdateIconMaterial(counts.usable > 0 || counts.open == 0);
    });
}

// Delivers one provider for the clicked row. The target, the status and the providers are read
// again, because the row was built earlier and a provider seen then may be gone by the time of the
// click.
void BuildingStatesAttentionView::OnAddRequirementValueClicked(const std::shared_ptr<void>& item) {
    const std::shared_ptr<IMapObject> model =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    auto* consumer = dynamic_cast<IRequirementsProvider*>(model.get());
    // The rows' models are the requirements this bubble put there.
    const auto requirement = std::static_pointer_cast<IMapObjectRequirement>(item);
    if (consumer == nullptr || requirement == nullptr || requirement->Status() != 0) {
        return;
    }
    const IRequirementsProvider::ProviderGroups providers = consumer->AvailableProviders();
    const auto* group = GroupFor(providers, requirement->BuildingId(), requirement->BuildingLevel());
    if (group == nullptr || group->empty()) {
        return;
    }
    // The first object of the group is delivered, so one click fills one requirement. The shared
    // pointer keeps the object alive through the removal from its map below.
    const std::shared_ptr<IMapObject> delivered = group->front();
    consumer->AddRequiredMapObject(delivered);
    // The delivered object leaves its map unless the target is a platform object or the object has
    // sector id 0. Without this step it would be used up by the requirement and still stand on the
    // map.
    if (dynamic_cast<const IPlatformMapObject*>(model.get()) == nullptr && jGameManager != nullptr &&
        delivered->SectorId().Value() != 0) {
        if (ICityMap* map = jGameManager->GetMap(delivered->SectorId())) {
            map->RemoveMapObject(delivered);
        }
    }
    // When the last requirement is met the kind of attention may change, so the decision goes to
    // the component. Until then the bubble keeps its kind and only its rows are made again.
    const auto* fulfillable = dynamic_cast<const IFulfillable*>(model.get());
    if (fulfillable != nullptr && fulfillable->IsFulfilled()) {
        if (IBuildingAttentionComponent* component = m_currentTarget->AttentionComponent()) {
            component->UpdateAttentionView();
        }
        return;
    }
    // Called directly because the stored data has not changed: UpdateState would treat it as a
    // refresh and leave the old rows and counts.
    SetAttentionIcon(m_attentionData.AttentionType, m_currentTarget);
}

// Opens the information window for the building a row asks for. Presence in the catalogue is
// checked before the entry is fetched; a missing requirement, catalogue or entry is logged and no
// window opens.
void BuildingStatesAttentionView::OnIconClicked(const std::shared_ptr<void>& item) {
    const auto requirement = std::static_pointer_cast<IMapObjectRequirement>(item);
    std::shared_ptr<IMapObject> prototype =
        requirement != nullptr && jMapObjectsData != nullptr &&
                jMapObjectsData->IsPresentBuildingIdAndLevel(requirement->BuildingId(),
                                                             requirement->BuildingLevel())
            ? jMapObjectsData->GetByBuildingIdAndLevel(requirement->BuildingId(),
                                                       requirement->BuildingLevel())
            : nullptr;
    if (prototype == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Can ot get a map object for " + (requirement != nullptr
                                                           ? std::to_string(requirement->BuildingId()) + ":" +
                                                                 std::to_string(requirement->BuildingLevel())
                                                           : std::string("nothing")));
        return;
    }
    // The catalogue's entry is shared by everything that reads it: the panel gets a copy.
    std::shared_ptr<IMapObject> building = prototype->Clone();
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can ot get a map object for " + prototype->Id().ToString());
        return;
    }
    const std::shared_ptr<IMapObject> model =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    if (model != nullptr) {
        // A catalogue entry belongs to no place on the map, so the copy takes the sector of the
        // object that asks for it.
        building->SectorId(model->SectorId());
    }
    // The click on the icon also counts as a tap on the bubble, and that signal goes out before
    // the window is requested.
    OnShowFullPopupButtonClick();
    // std::any keeps the exact type, here a shared pointer to IMapObject. A receiver has to ask
    // for that same type; a cast to a pointer of a derived type would fail.
    jShowWindowSignal->Dispatch(std::type_index(typeid(IInfoMergeableItemView)), std::any(building));
}

// --- Seed counter --------------------------------------------------------------------------------

std::int64_t BuildingStatesAttentionView::Now() const {
    if (jTimerManager != nullptr) {
        return jTimerManager->CurrentTime();
    }
    return m_wishesTimerData.Clock ? m_wishesTimerData.Clock() : 0;
}

void BuildingStatesAttentionView::LaunchLoadingSeedTimer(const WishesTimerData& data) {
    const std::shared_ptr<IMapObject> model =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    // Every bubble that listens gets the signal, so data for another object is ignored here. A
    // bubble without a target takes none.
    if (model == nullptr || data.MapID != model->MapID()) {
        return;
    }
    m_wishesTimerData = data;
    if (engine::GameObject* fill = Part(kFillSeedImage)) {
        if (auto* image = fill->GetComponent<ui::Image>()) {
            image->SetFillAmount(0.0f);
        }
    }
    // A new timer replaces the fill under way.
    m_fill = SeedFill();
    m_fill.running = true;
    // With no wish left to wait for, the count is shown at once and the fill ends in the same
    // call.
    if (!NextSeedWait()) {
        StopSeedFill();
    }
}

// Counts the wishes up to the next one still to wait for and starts that wait; false when the list
// is done (the count shown, the fill at its end).
bool BuildingStatesAttentionView::NextSeedWait() {
    const std::int64_t now = Now();
    const std::vector<WishData>& wishes = m_wishesTimerData.Wishes;
    // The cursor stays in m_fill between calls, so each wish is examined once. With the time at
    // 100 and wishes done at 90, 130 and 200, the first call counts one, shows 1 and waits for
    // 130. At 131 StepSeedFill adds the second, and the next call shows 2 and waits for 200.
    while (m_fill.next < wishes.size()) {
        const WishData& wish = wishes[m_fill.next++];
        if (jGeneratorQueue != nullptr && jGeneratorQueue->IsClaiming(wish.Id)) {
            continue;  // being claimed: not counted
        }
        const std::int64_t left = wish.DoneAt - now;
        if (left <= 0) {
            ++m_fill.ready;
            continue;
        }
        UpdateSeedsNumber(m_fill.ready);
        m_fill.doneAt = wish.DoneAt;
        // The larger value keeps the fill from starting below zero. With a frequency of 60 and a
        // booster of 0.5 the span is 30: with 20 left the fill starts at a third, with 45 left the
        // span becomes 45 and it starts at zero.
        m_fill.totalTime = std::max(static_cast<double>(m_wishesTimerData.Frequency) * m_boosterFrequency,
                                    static_cast<double>(left));
        return true;
    }
    return false;
}

// Advances the fill from the clock and not by adding up frame times, so a pause or a long frame
// does not make it drift.
void BuildingStatesAttentionView::StepSeedFill() {
    const std::int64_t now = Now();
    // At exactly doneAt the remainder is 0 and the fill is complete; the wish is counted at the
    // first step after that moment.
    if (now <= m_fill.doneAt) {
        const double left = static_cast<double>(m_fill.doneAt - now);
        const double part = m_fill.totalTime > 0.0 ? 1.0 - left / m_fill.totalTime : 1.0;
        if (engine::GameObject* fill = Part(kFillSeedImage)) {
            if (auto* image = fill->GetComponent<ui::Image>()) {
                image->SetFillAmount(static_cast<float>(MaxFill * part));
            }
        }
        return;
    }
    // Counts the wish that was waited for. Further wishes that came due in the meantime are
    // counted inside NextSeedWait, so a long pause is made up in one step.
    ++m_fill.ready;
    if (!NextSeedWait()) {
        StopSeedFill();
    }
}

// Ends the counter and publishes the final count with a full fill. The count is copied first
// because the reset clears it. If nothing was running it changes nothing on screen or in the
// model.
void BuildingStatesAttentionView::StopSeedFill() {
    const bool ended = m_fill.running;
    const int ready = m_fill.ready;
    m_fill = SeedFill();
    if (!ended) {
        return;
    }
    UpdateSeedsNumber(ready);
    if (engine::GameObject* fill = Part(kFillSeedImage)) {
        if (auto* image = fill->GetComponent<ui::Image>()) {
            image->SetFillAmount(MaxFill);
        }
    }
}

// Publishes the count, which is more than a label change: it reaches the building, the player's
// pending seeds and the generator house's saved value. Every part is optional and skipped when
// missing.
void BuildingStatesAttentionView::UpdateSeedsNumber(int ready) {
    const std::shared_ptr<IMapObject> model =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    auto* building = dynamic_cast<IMapBuilding*>(model.get());
    // The building is told only when at least one is ready; the other receivers also get a count
    // of 0, which resets what they showed or stored.
    if (building != nullptr && ready > 0) {
        building->CollectReady(true);
    }
    if (jPlayerResources != nullptr) {
        jPlayerResources->PendingSeeds(ready);
    }
    if (engine::GameObject* text = Part(kSeedText)) {
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(ready));
        }
    }
    if (auto* house = dynamic_cast<GeneratorHouseMapObject*>(model.get())) {
        house->SaveGeneratedValue(ready);
    }
}

float BuildingStatesAttentionView::SeedFillAmount() const {
    const engine::GameObject* fill = Part(kFillSeedImage);
    const auto* image = fill != nullptr ? fill->GetComponent<ui::Image>() : nullptr;
    return image != nullptr ? image->FillAmount() : 0.0f;
}

std::string BuildingStatesAttentionView::SeedText() const {
    const engine::GameObject* text = Part(kSeedText);
    const auto* label = text != nullptr ? text->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

// A frequency of zero or less means no booster, and the factor goes back to 1 so that the span in
// NextSeedWait is not multiplied by zero. A wait already under way keeps its span; the new factor
// counts from the next wish. The tint changes at once.
void BuildingStatesAttentionView::UpdateBoosterFrequency(float frequency) {
    const bool boosted = frequency > 0.0f;
    m_boosterFrequency = boosted ? frequency : 1.0f;
    if (engine::GameObject* fill = Part(kFillSeedImage)) {
        if (auto* image = fill->GetComponent<ui::Image>()) {
            image->SetColor(boosted ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f}
                                    : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
}

void BuildingStatesAttentionView::UpdateCostKarma(int cost) {
    if (engine::GameObject* text = Part(kCostKarma)) {
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(cost));
        }
    }
}

void BuildingStatesAttentionView::Update() {
    if (m_fill.running) {
        StepSeedFill();
    }
}

void BuildingStatesAttentionView::RegisterWithContext() {
    (void)RegisterWithOwnContext();
}

// The child's name is the only record of the bar. No pointer is stored, so nothing has to be
// cleared when Release destroys it.
ConstructionTimeBar* BuildingStatesAttentionView::FindTimeBar() const {
    engine::GameObject* child = GetGameObject().FindChild(kTimeBarName);
    return child != nullptr ? child->GetComponent<ConstructionTimeBar>() : nullptr;
}

// Returns the bar, building it on first use. As Release destroys it, fetch it again each time
// rather than keep the reference.
ConstructionTimeBar& BuildingStatesAttentionView::TimeBar() {
    if (ConstructionTimeBar* made = FindTimeBar()) {
        return *made;
    }
    // Built while its object is off, so that the bar wakes (wires its buttons and registers with
    // the context) with all its parts in place.
    engine::GameObject& child = GetGameObject().CreateChild(kTimeBarName);
    child.SetActive(false);
    ConstructionTimeBar& bar = BuildConstructionTimeBar(child);
    // Above the bubble's icon, clear of the object under it, which stays in reach of a finger.
    if (auto* rect = child.GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 110.0f});
    }
    child.SetActive(true);
    return bar;
}

// Handles a tap on the bubble, and a click on a requirement icon as well. A missing, unverified or
// blocked object gets no reaction at all, not even the general tap signal.
void BuildingStatesAttentionView::OnShowFullPopupButtonClick() {
    const std::shared_ptr<IMapObject> model =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    if (model == nullptr || !model->IsVerificated() || model->IsBlocked()) {
        return;
    }
    RouteTap(model);
}

bool BuildingStatesAttentionView::IsBoosterPanelVisible() const {
    return jUIManager->IsViewVisible(typeid(IGeneratorBoosterPanelView));
}

// Picks the reaction to a tap. The branches are tried in order and each one returns, so the first
// that matches decides; what none of them handles goes on to RouteOtherKinds.
void BuildingStatesAttentionView::RouteTap(const std::shared_ptr<IMapObject>& model) {
    const AttentionsTypes shown = m_currentAttentionType;
    const MapObjectintTypes kind = model->MapObjectType();
    if (Has(shown, AttentionsTypes::Electricity)) {
        jSignalOnBuildingAttentionTap->Dispatch(this);
        return;
    }
    // The panel is asked about only for the two kinds that depend on it. When it is already open,
    // their taps skip the two branches below and end in the general tap signal.
    const bool boosterPanelVisible =
        (Has(shown, AttentionsTypes::Booster) || Has(shown, AttentionsTypes::Generator)) &&
        IsBoosterPanelVisible();
    if (Has(shown, AttentionsTypes::Booster) && !boosterPanelVisible) {
        if (auto* character = dynamic_cast<MapBuilding*>(model.get())) {
            character->OpenBoosterMenu();
        }
        return;
    }
    if (Has(shown, AttentionsTypes::Generator) && !boosterPanelVisible) {
        if (auto* character = dynamic_cast<MapBuilding*>(model.get())) {
            const engine::Vector3 position = GetGameObject().GetTransform().Position();
            character->CollectAtBuildings(position);
        }
        // The view is tested here and not the model, since the character signal carries the view.
        // Targets that are no character have their collection done above and send no signal.
        if (auto* characterView = dynamic_cast<IMapCharacterView*>(m_currentTarget)) {
            jSignalOnCharacterAttentionTap->Dispatch(characterView);
        }
        return;
    }
    if (Has(shown, AttentionsTypes::Coin)) {
        // Coins are collected through a different signal for each kind of building. A coin on any
        // other kind uses up the tap without a signal.
        if (kind == MapObjectintTypes::DwellingHouse) {
            jSignalOnDwellingHouseCoinAttentionTap->Dispatch(
                std::dynamic_pointer_cast<IDwellingHouseMapObject>(model));
        } else if (kind == MapObjectintTypes::CityHall) {
            jSignalOnTaxesAttentionTap->Dispatch();
        } else if (kind == MapObjectintTypes::FoodSupply) {
            jSignalOnFoodSupplyAttentionTap->Dispatch();
        }
        return;
    }
    const bool upgrade = Has(shown, AttentionsTypes::ReadyForUpgrade);
    if (upgrade || Has(shown, AttentionsTypes::NotEnoughProducts)) {
        const std::shared_ptr<IMapBuilding> building = std::dynamic_pointer_cast<IMapBuilding>(model);
        if (kind == kPowerPlant) {
            // A power plant that can be upgraded and is not locked opens the upgrade window
            // directly. Otherwise a ready plant sends the general tap signal, while a tap for
            // missing products does nothing.
            if (building != nullptr && building->CanBeUpgraded() && !building->IsLocked()) {
                jShowWindowSignal->Dispatch(typeid(IUpgradePanelView), std::any(building));
            } else if (upgrade) {
                jSignalOnBuildingAttentionTap->Dispatch(this);
            }
        } else {
            jSignalOnBuildingUpgradeAttentionTap->Dispatch(building);
        }
        return;
    }
    RouteOtherKinds(model);
}

// Handles the remaining kinds. These tests do not return, so a specific signal is followed by the
// general tap signal at the end, and listeners of both hear the same tap.
void BuildingStatesAttentionView::RouteOtherKinds(const std::shared_ptr<IMapObject>& model) {
    const AttentionsTypes shown = m_currentAttentionType;
    const MapObjectintTypes kind = model->MapObjectType();
    auto* characterView = dynamic_cast<IMapCharacterView*>(m_currentTarget);
    if (Has(shown, AttentionsTypes::QuestsAchieved) && kind == kCharacter) {
        jSignalOnCharacterAttentionTap->Dispatch(characterView);
    }
    if (Has(shown, AttentionsTypes::ReadyOrderShip) && kind == kCharacter && jSeaportService != nullptr) {
        // The order is read at the moment of the tap. If it is no longer ready, the special signal
        // is left out and only the general one is sent.
        if (std::shared_ptr<ShipOrder> order = jSeaportService->AnyOrderReadyToComplete()) {
            jSignalOnCharacterReadySeaportAttentionTap->Dispatch(characterView, order);
        }
    }
    if (Has(shown, AttentionsTypes::QuestsAvailable) && kind == kCharacter) {
        jSignalOnCharacterQuestAttentionTap->Dispatch(
            characterView, m_attentionData.GetData<std::shared_ptr<IQuest>>("quest"));
    }
    if (Has(shown, AttentionsTypes::CharacterReward)) {
        if (kind == MapObjectintTypes::DwellingHouse) {
            jSignalOnDwellingHouseAttentionTap->Dispatch(std::dynamic_pointer_cast<IMapBuilding>(model));
        } else if (kind == kCharacter) {
            jSignalOnCharacterAttentionTap->Dispatch(characterView);
        }
    }
    if (Has(shown, AttentionsTypes::Dialog)) {
        jSignalOnDialogBuildingAttentionTap->Dispatch(model);
    }
    jSignalOnBuildingAttentionTap->Dispatch(this);
}

void BuildingStatesAttentionView::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

// Returns the bubble to an empty state for the next object. Whatever a new member remembers about
// the target has to be cleared here, because the same instance is used again without being built
// anew.
void BuildingStatesAttentionView::Release() {
    m_retained = false;
    StopHideRequirements();
    // A pooled bubble writes no seed count any more.
    m_fill = SeedFill();
    m_wishesTimerData = WishesTimerData();
    ShowShipAttention(false);
    if (MapObjectLooker* looker = Looker()) {
        // The looker's target, rotation, offset and lock are all set for a particular object, so
        // all four are undone; a lock or tilt left here would show on the next object.
        looker->SetTarget(nullptr);
        looker->TargetCustomRotation({});
        looker->TargetCustomOffset({});
        looker->LockRotation(false);
    }
    m_currentTarget = nullptr;
    m_attentionData = AttentionData();
    // Makes the next UpdateState build the bubble even if its data happens to equal the data
    // cleared here.
    m_hasData = false;
    m_currentAttentionType = AttentionsTypes::None;
    m_requirementsPanelActive = false;
    if (m_interactableOffByState) {
        m_interactableOffByState = false;
        m_buttonInteractable = true;
    }
    // The in-place controls made for the object served go with it: a pooled bubble holds only its
    // template's parts, however many objects it served.
    for (const char* made : {kTimeBarName, kRequirementsName}) {
        if (engine::GameObject* child = GetGameObject().FindChild(made)) {
            // Detached before it is destroyed, so a search by name no longer finds the old
            // control, even if the bubble is used again before the destruction takes effect.
            child->SetParent(nullptr, false);
            engine::Destroy(child);
        }
    }
    GetGameObject().SetActive(false);
}

void BuildingStatesAttentionView::Restore() {}

namespace {

// Adds a coloured image of the given size under the parent. It takes no raycasts, so a tap is not
// caught by the decoration, and it starts hidden unless asked otherwise.
engine::GameObject& AddBubblePart(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                  bool shown = false) {
    engine::GameObject& part = parent.CreateChild(name);
    part.AddComponent<ui::RectTransform>().SetSizeDelta(size);
    auto& image = part.AddComponent<ui::Image>();
    image.SetRaycastTarget(false);
    image.SetColor(ui_colors::kPanel);
    part.SetActive(shown);
    return part;
}

void AddBubbleLabel(engine::GameObject& parent, const char* name) {
    engine::GameObject& label = parent.CreateChild(name);
    label.AddComponent<ui::RectTransform>().SetSizeDelta({80.0f, 36.0f});
    label.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
}

}  // namespace

// Builds the whole bubble under the given root. The view finds parts by name later and ignores
// missing ones, so names used here have to agree with the view's constants; a part renamed on one
// side only would silently stop showing.
void BuildBuildingStatesAttentionView(engine::GameObject& root) {
    using View = BuildingStatesAttentionView;
    root.AddComponent<ui::RectTransform>().SetSizeDelta({120.0f, 120.0f});
    AddBubblePart(root, View::kAttentionBack, {120.0f, 120.0f}, true);
    for (const char* icon : {View::kRoadImage, View::kAdImage, View::kCoinImage, View::kMergeableImage,
                             View::kBoosterCoffee, View::kOrderDeskImage, View::kBackground,
                             View::kBackgroundProgressBar, View::kQuestAchieved, View::kQuestNotAchieved}) {
        AddBubblePart(root, icon, {80.0f, 80.0f});
    }
    // A radial fill toward the next wish.
    ui::Image& fill = *AddBubblePart(root, View::kFillSeedImage, {80.0f, 80.0f}).GetComponent<ui::Image>();
    fill.SetType(ui::ImageType::Filled);
    fill.SetFillMethod(ui::FillMethod::Radial360);
    engine::GameObject& reward = AddBubblePart(root, View::kCharacterReward, {80.0f, 80.0f});
    AddBubblePart(reward, "ReadyForServe", {80.0f, 80.0f});
    AddBubblePart(reward, "NotReadyForServe", {80.0f, 80.0f});
    AddBubbleLabel(AddBubblePart(root, View::kSeedTextPanel, {80.0f, 36.0f}), "SeedText");
    AddBubbleLabel(AddBubblePart(root, View::kKarmaItem, {80.0f, 80.0f}), "CostKarma");
    engine::GameObject& ship = root.CreateChild(View::kShipMarker);
    ship.AddComponent<ui::RectTransform>().SetSizeDelta({80.0f, 80.0f});
    auto& marker = ship.AddComponent<ShipOrderAttentionView>();
    // The marker is handed its two icons directly, as its click and SetIcon handling are used by
    // ShowShipAttention without further lookup.
    marker._readyIcon = &AddBubblePart(ship, "Ready", {80.0f, 80.0f});
    marker._notReadyIcon = &AddBubblePart(ship, "NotReady", {80.0f, 80.0f});
    ship.SetActive(false);
    // The deposit bar: the part paid, the preview of a dragged provider over it, the workers mark
    // and the paid/total label.
    engine::GameObject& deposit = root.CreateChild(View::kDepositBar);
    deposit.AddComponent<ui::RectTransform>().SetSizeDelta({160.0f, 30.0f});
    auto& depositBar = deposit.AddComponent<ProgressBarWithSecondaryValue>();
    // Makes one horizontal fill of the deposit bar, starting empty. The bar is switched off as a
    // whole, so these parts can be left on.
    const auto fillPart = [&deposit](const char* name) -> ui::Image& {
        auto& image = *AddBubblePart(deposit, name, {150.0f, 22.0f}, true).GetComponent<ui::Image>();
        image.SetType(ui::ImageType::Filled);
        image.SetFillMethod(ui::FillMethod::Horizontal);
        image.SetFillAmount(0.0f);
        return image;
    };
    depositBar._imageSecondary = &fillPart("Secondary");
    depositBar._imageMain = &fillPart("Main");
    depositBar._imageWorkers =
        AddBubblePart(deposit, "Workers", {24.0f, 24.0f}, true).GetComponent<ui::Image>();
    for (const char* name : {"Value", "Total"}) {
        AddBubbleLabel(deposit, name);
    }
    // No null test is needed: both labels were created just above under the same names.
    depositBar._textValue = ui::FindDescendant(deposit, "Value")->GetComponent<ui::Label>();
    depositBar._textTotal = ui::FindDescendant(deposit, "Total")->GetComponent<ui::Label>();
    deposit.SetActive(false);
    // SetAttentionIcon and Release reach this component through Looker. Without it the bubble
    // would still show its parts but would be tied to no target.
    root.AddComponent<MapObjectLooker>();
    root.AddComponent<View>();
}

void RegisterBuildingStatesAttentionViewTemplate(assets::TemplateRegistry& registry) {
    // Makes repeated calls harmless: a template already present under this name is kept and not
    // registered again.
    if (registry.Has(kBuildingStatesAttentionViewTemplate)) {
        return;
    }
    registry.Register(kBuildingStatesAttentionViewTemplate,
                      [](engine::GameObject& root) { BuildBuildingStatesAttentionView(root); });
}

// A disabled bubble drops its ship connections and abandons a fade. The fade is stopped and not
// finished, because finishing would ask the component to free the view from within its own
// switching off.
void BuildingStatesAttentionView::OnDisable() {
    View::OnDisable();
    ShowShipAttention(false);
    if (m_requirementsHiding) {
        StopHideRequirements();
    }
}

// The listeners and the tween's functions refer to this object, so they are all dropped before the
// base class finishes the destruction. The seed counter is cleared without publishing a count.
void BuildingStatesAttentionView::OnDestroy() {
    StopHideRequirements();
    m_fill = SeedFill();
    m_listeners = signals::ConnectionGroup();
    m_shipListeners = signals::ConnectionGroup();
    m_constructModeConnection = signals::ScopedConnection();
    View::OnDestroy();
}

}  // namespace fd
