/*
 * Shows one attention bubble for a map object's view and keeps it in step with the model. An
 * update asks the policy for a fresh record, and ShowAttentionView then takes a bubble from the
 * controller, refreshes the present one or frees it. The record, the bubble and its key live
 * together in m_held, and whether the bubble is seen is decided apart from that in SetViewVisible.
 * A model with a negative map id is waited for by a routine, which must be stopped before the
 * component goes. BuildingAttentionComponents, at the end, listens once to the shared signals and
 * passes them to the components.
 */
#include "citylife/attentions/components/BuildingAttentionComponent.h"

#include <string>
#include <typeindex>
#include <vector>

#include "citylife/attentions/BuildingAttentionPolicy.h"
#include "citylife/attentions/policies/RuinsAttentionPolicy.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/ILockedAreaObject.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/tutorial/configurable/AddRuinRequirementActionStep.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "roads/traffic/MapCarView.h"
#include "triggers/DarkModeViewSignals.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

// The kinds that stay on screen whatever the request.
constexpr AttentionsTypes kAlwaysVisible =
    AttentionsTypes::Mergeable | AttentionsTypes::Road | AttentionsTypes::ReadyOrderShip;
// The kinds that stay on screen outside the dark focus mode.
constexpr AttentionsTypes kVisibleOutsideDarkMode = AttentionsTypes::Dialog | AttentionsTypes::Generator |
                                                    AttentionsTypes::Deposit | AttentionsTypes::Requirements |
                                                    AttentionsTypes::DwellingDeposit;

}  // namespace

// The dark mode service and the tutorial are optional, so IsDarkMode and IsAttentionCanBeHidden
// check them for null.
void BuildingAttentionComponent::Services::Inject(ioc::Injector& in) {
    in(jAttentionsController)(jSoundManager)(jBuildingAttentionComponents)(jConstructionController)
        .IfBound(jDarkModeService)
        .IfBound(jGeneralTutorial)(jDarkModeViewAddedSignal)(
            jDarkModeViewRemovedSignal)(jDarkModeStateChangedSignal)(jSignalReloadApplication);
}

// What the component remembers of its attention. It is made on first need, so a view that has had
// nothing to show carries only a null pointer.
struct BuildingAttentionComponent::Held {
    AttentionData data;
    engine::ObjectRef<BuildingStatesAttentionView> view;
    // The key the held bubble was asked for, under which the controller keeps it.
    std::optional<AttentionViewKey> key;
};

// Defined where Held is complete, as m_held must be able to destroy it.
BuildingAttentionComponent::BuildingAttentionComponent() = default;

BuildingAttentionComponent::~BuildingAttentionComponent() = default;

BuildingAttentionComponent::Held& BuildingAttentionComponent::HeldState() {
    if (m_held == nullptr) {
        m_held = std::make_unique<Held>();
    }
    return *m_held;
}

// The shared empty record gives callers a valid reference when nothing is held. A reference into
// m_held ends with DisposeComponent, which resets it.
const AttentionData& BuildingAttentionComponent::CurrentAttentionData() const {
    static const AttentionData kNoRecord;
    return m_held != nullptr ? m_held->data : kNoRecord;
}

void BuildingAttentionComponent::Inject(ioc::Injector& in) {
    in(jServices);
}

// --- Lifecycle ---

void BuildingAttentionComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    // The policy has to be there before the first update: without one CalculateAttention returns a
    // default record.
    InitializePolicy();
    ListenToModel();
    ListenToSignals();
    UpdateAttentionView();
}

void BuildingAttentionComponent::DisposeComponent() {
    // This must precede the resets below: FreeView reads the policy for the tutorial check, and
    // RemoveNow needs the key in m_held to give the bubble back.
    FreeView(true);
    if (IsShown()) {
        // The tutorial may hold a ruin's attention, but the view goes: its bubble goes with it.
        RemoveNow();
    }
    // The routine works on this component and is stopped through Target(), so it ends before the
    // base class disposes.
    StopWaitingForMapId();
    m_modelListeners.DisconnectAll();
    m_rosterPlace.Leave();
    m_hearsDarkModeViews = false;
    m_attentionPolicy.reset();
    m_held.reset();
    MapObjectViewComponent::DisposeComponent();
}

void BuildingAttentionComponent::InitializePolicy() {
    // Dropped first, so that a view without a model or controller does not keep a policy made for
    // an earlier model.
    m_attentionPolicy.reset();
    const std::shared_ptr<IMapObject> model = Model();
    if (model == nullptr || jServices->jAttentionsController == nullptr) {
        return;
    }
    const IMapObject& object = *model;
    // The typeid of a reference gives the object's run-time class, which is the key of the policy
    // table. A class derived from a listed one therefore gets the default policy.
    m_attentionPolicy = jServices->jAttentionsController->GetAttentionPolicy(std::type_index(typeid(object)));
    if (m_attentionPolicy != nullptr) {
        m_attentionPolicy->Initialize(model);
    }
}

void BuildingAttentionComponent::ListenToModel() {
    const std::shared_ptr<IMapObject> model = Model();
    if (model == nullptr) {
        return;
    }
    m_modelListeners += model->EventOnBuildingRoadConnectionChanged().AddListener([this](IMapObject& object) {
        // The event names the object it is about, so only a report with this model's own id causes
        // an update.
        const std::shared_ptr<IMapObject> own = Model();
        if (own != nullptr && object.Id() == own->Id()) {
            UpdateAttentionView();
        }
    });
    // Gift changes exist for buildings only; other map objects are followed by their road
    // connection alone.
    if (const std::shared_ptr<IMapBuilding> building = TargetModel()) {
        m_modelListeners += building->CitizenGiftChanged().AddListener([this] { UpdateAttentionView(); });
    }
}

void BuildingAttentionComponent::ListenToSignals() {
    // Every component makes this call, but only the first one with a signal connects it. The
    // dark-mode view signals name a view, so they need no roster.
    jServices->jBuildingAttentionComponents->Listen(jServices->jDarkModeViewAddedSignal,
                                                    jServices->jDarkModeViewRemovedSignal);
    m_hearsDarkModeViews = true;
    m_rosterPlace = jServices->jBuildingAttentionComponents->Join(
        *this, jServices->jDarkModeStateChangedSignal, jServices->jSignalReloadApplication);
}

void BuildingAttentionComponent::OnDarkModeView(MapObjectView* view) {
    // The flag is cleared in DisposeComponent, so a call that arrives after that does nothing.
    if (m_hearsDarkModeViews && view != nullptr && view == Target()) {
        UpdateAttentionView();
    }
}

// --- Showing ---

void BuildingAttentionComponent::UpdateAttentionView() {
    if (Target() == nullptr) {
        return;
    }
    // Showing comes before waiting. With a map id of -3 nothing is shown yet and the wait starts;
    // with 57 the bubble is shown and no wait is needed. An id of 0 is neither shown nor waited
    // for.
    ShowAttentionView(CalculateAttention());
    WaitForAValidMapIdIfNot();
}

void BuildingAttentionComponent::ShowAttentionView(const AttentionData& data) {
    // Also guards the model used below: ModelIsConstructed is false for a null model, so past this
    // point it can be dereferenced.
    if (!IsAttentionCanBeShown()) {
        FreeView(false);
        return;
    }
    // An empty record is stored only over an existing one, where it has to replace the old kind.
    // Otherwise m_held stays null.
    if (m_held != nullptr || data.AttentionType != AttentionsTypes::None || !data.HasNoData()) {
        HeldState().data = data;
    }
    const std::shared_ptr<IMapObject> model = Model();
    if (data.AttentionType == AttentionsTypes::None || model->IsBlocked()) {
        FreeView(false);
        return;
    }
    // Null means that there is no bubble or that the controller took it back; either way a new one
    // is asked for. A bubble still held is just refreshed.
    BuildingStatesAttentionView* view = StatesAttentionView();
    if (view == nullptr) {
        if (jServices->jAttentionsController == nullptr) {
            return;
        }
        // A locked sector's and a car's map ids lie in the buildings' number space: their kinds
        // keep them apart.
        const AttentionTargetKind kind =
            engine::CachedDynamicCast<const ILockedAreaObject>(model.get()) != nullptr
                ? AttentionTargetKind::LockedArea
            : engine::CachedDynamicCast<const MapCarView>(Target()) != nullptr
                ? AttentionTargetKind::Car
                : AttentionTargetKind::MapObject;
        const AttentionViewKey key(kind, model->MapID().Value());
        view = jServices->jAttentionsController->AddAttentionView(key);
        if (view == nullptr) {
            // No bubble yet (its template is loaded with the game's resources): the next update
            // shows the attention.
            return;
        }
        HeldState().view = view;
        // RemoveNow gives the bubble back by this stored key instead of working it out again from
        // the model, which may be gone or have another id by then.
        HeldState().key = key;
        // Inside the branch for a new bubble, so refreshing a shown one makes no sound.
        if (jServices->jSoundManager != nullptr) {
            jServices->jSoundManager->Play(SfxSoundTypes::NotificationIcon, SoundChannel::SoundFX);
        }
    }
    // Must come before SetViewVisible, which finds the bubble through StatesAttentionView and so
    // needs its current target to be this view.
    view->UpdateState(CurrentAttentionData(), Target());
    SignalOnAttentionViewStateChanged.Dispatch(true);
    SetViewVisible(VisibleInBuildMode(jServices->jConstructionController->IsBuildModeEnabled()));
}

// Gives the visibility to request; SetViewVisible may still overrule it. In build mode only the
// exact kinds Deposit and Requirements go on, and in dark mode the service must also contain the
// view.
bool BuildingAttentionComponent::VisibleInBuildMode(bool buildMode) const {
    const AttentionsTypes type = CurrentAttentionData().AttentionType;
    if (buildMode && type != AttentionsTypes::Deposit && type != AttentionsTypes::Requirements) {
        return false;
    }
    if (IsDarkMode()) {
        return Target() != nullptr && jServices->jDarkModeService->ContainsView(*Target());
    }
    return true;
}

void BuildingAttentionComponent::SetViewVisible(bool isVisible) {
    BuildingStatesAttentionView* view = StatesAttentionView();
    if (view == nullptr) {
        return;
    }
    // The first case that fits decides. A Generator bubble in build mode is requested as false,
    // yet outside dark mode it stays visible through kVisibleOutsideDarkMode; in dark mode the
    // same request hides it, as that list no longer counts.
    const AttentionsTypes type = CurrentAttentionData().AttentionType;
    bool visible = false;
    if (type == AttentionsTypes::None) {
        visible = false;
    } else if (IsForcedHidden(type)) {
        visible = HasFlag(type, AttentionsTypes::Clear);
    } else if (isVisible || HasAnyFlag(type, kAlwaysVisible)) {
        visible = true;
    } else if (HasAnyFlag(type, kVisibleOutsideDarkMode) && !IsDarkMode()) {
        visible = true;
    } else {
        visible = HasFlag(type, AttentionsTypes::CharacterReward) || HasFlag(type, AttentionsTypes::Clear);
    }
    view->SetVisible(visible);
}

namespace {

// The bit of a character type in the held-hidden mask; 0 for a number outside it.
std::uint64_t HiddenTypeBit(MapCharacterData::Type characterType) {
    // Type number 3 gives 1 << 3 = 8. The range test keeps the shift defined, as shifting a 64-bit
    // value by 64 or more, or by a negative number, is not.
    const auto number = static_cast<std::int32_t>(characterType);
    return number >= 0 && number < 64 ? std::uint64_t{1} << static_cast<unsigned>(number) : 0U;
}

}  // namespace

// A number outside the mask has bit 0, so it never counts as held.
bool BuildingAttentionComponent::HoldsHidden(CharacterType characterType) const {
    return (m_forcedHiddenByType & HiddenTypeBit(characterType)) != 0U;
}

// Turns the mask back into types: a mask of 10, binary 1010, gives the types numbered 1 and 3.
std::set<BuildingAttentionComponent::CharacterType> BuildingAttentionComponent::ForcedHiddenByType() const {
    std::set<CharacterType> held;
    for (unsigned number = 0; number < 64; ++number) {
        if (((m_forcedHiddenByType >> number) & 1U) != 0U) {
            held.insert(static_cast<CharacterType>(number));
        }
    }
    return held;
}

bool BuildingAttentionComponent::IsForcedHidden(AttentionsTypes type) const {
    if (m_forcedHiddenByType == 0U) {
        return false;
    }
    const auto holds = [this](CharacterType characterType) { return HoldsHidden(characterType); };
    // Compares the whole value, not single flags, so a record that combines several kinds falls to
    // the default and is not held hidden. The Quest type covers both quest kinds.
    switch (type) {
        case AttentionsTypes::ReadyOrderShip: return holds(CharacterType::Seaport);
        case AttentionsTypes::QuestsAchieved:
        case AttentionsTypes::QuestsAvailable: return holds(CharacterType::Quest);
        case AttentionsTypes::Generator: return holds(CharacterType::Generator);
        default: return false;
    }
}

// Records the wish in the mask and applies it to the present bubble. The mask lies outside m_held,
// so a hold set while no bubble is shown also hides the next one. A number outside the mask is
// logged and holds nothing.
void BuildingAttentionComponent::StayVisible(CharacterType characterType, bool visible) {
    const std::uint64_t bit = HiddenTypeBit(characterType);
    if (bit == 0U) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[Attention] No such character type to hold hidden: " +
                                                std::to_string(static_cast<std::int32_t>(characterType)));
    } else if (visible) {
        m_forcedHiddenByType &= ~bit;
    } else {
        m_forcedHiddenByType |= bit;
    }
    // Comes after the change of the mask, because SetViewVisible reads it through IsForcedHidden.
    SetViewVisible(visible);
}

bool BuildingAttentionComponent::IsGeneratorForcedHidden() const {
    return HoldsHidden(CharacterType::Generator);
}

// --- Freeing ---

void BuildingAttentionComponent::FreeView(bool force) {
    BuildingStatesAttentionView* view = StatesAttentionView();
    // The tutorial's hold comes before force, so even a forced call leaves a held ruin's bubble;
    // DisposeComponent removes that one itself.
    if (view == nullptr || !IsAttentionCanBeHidden()) {
        return;
    }
    // The hiding animation is worth waiting for only when the panel is open in an active hierarchy
    // and the application is not reloading. Once it runs, animationDue is false, so another call
    // during the animation removes the bubble at once.
    const bool animationDue = view->GetGameObject().ActiveInHierarchy() && !m_appIsRestarting &&
                              view->IsRequirementsPanelActive() && !view->IsRequirementsHiding();
    if (force || !animationDue) {
        RemoveNow();
        return;
    }
    // The bubble frees itself through this component when the animation ends.
    view->HideRequirements();
}

// Clears the own reference before it calls the controller, which sends SignalOnHideAttention: a
// listener that comes back here finds no bubble and no key. The stored record stays, and the state
// signal is sent even when there was no key.
void BuildingAttentionComponent::RemoveNow() {
    std::optional<AttentionViewKey> key;
    if (m_held != nullptr) {
        key = m_held->key;
        m_held->view.Reset();
        m_held->key.reset();
    }
    if (jServices->jAttentionsController != nullptr && key.has_value()) {
        jServices->jAttentionsController->RemoveBuildingStatesAttentionView(*key);
    }
    SignalOnAttentionViewStateChanged.Dispatch(false);
}

// --- Queries ---

engine::GameObject* BuildingAttentionComponent::AttentionView() const {
    BuildingStatesAttentionView* view = StatesAttentionView();
    return view != nullptr ? &view->GetGameObject() : nullptr;
}

bool BuildingAttentionComponent::TapShownAttention() {
    BuildingStatesAttentionView* bubble = StatesAttentionView();
    // A bubble that is held but hidden takes no tap; the result tells whether one was passed on.
    if (bubble == nullptr || !bubble->IsVisible()) {
        return false;
    }
    bubble->OnShowFullPopupButtonClick();
    return true;
}

// The reading methods go through this check instead of the raw reference. Without it a component
// could update or hide a pooled bubble that now serves another view.
BuildingStatesAttentionView* BuildingAttentionComponent::StatesAttentionView() const {
    BuildingStatesAttentionView* view = m_held != nullptr ? m_held->view.Get() : nullptr;
    // A bubble the controller took back (and may have handed to another object) is no longer ours.
    if (view == nullptr || Target() == nullptr || view->CurrentTarget() != Target()) {
        return nullptr;
    }
    return view;
}

// Asked from the view on each call and not cached, so the result can be null and callers have to
// check it.
std::shared_ptr<IMapObject> BuildingAttentionComponent::Model() const {
    const MapObjectView* view = Target();
    return view != nullptr ? view->MapObjectModel() : nullptr;
}

bool BuildingAttentionComponent::ModelIsConstructed() const {
    const MapObjectView* view = Target();
    if (view == nullptr || view->IsDestroyed()) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    return model != nullptr && model->IsConstructed();
}

bool BuildingAttentionComponent::MapIdIsValid() const {
    const MapObjectView* view = Target();
    const std::optional<Id_IMapObject> mapId = view != nullptr ? view->MapId() : std::nullopt;
    // The id must be present and above zero, so a missing, zero or negative one keeps the
    // attention from showing.
    return mapId.has_value() && mapId->Value() > 0;
}

bool BuildingAttentionComponent::IsAttentionCanBeShown() const {
    return ModelIsConstructed() && MapIdIsValid();
}

// False only when three things meet: the tutorial is active, its current step is the ruin
// requirement step, and this component's policy is the one for ruins. A null step or policy makes
// the cast null, and the bubble may be hidden.
bool BuildingAttentionComponent::IsAttentionCanBeHidden() const {
    if (jServices->jGeneralTutorial == nullptr || !jServices->jGeneralTutorial->IsGeneralTutorialActive()) {
        return true;
    }
    const std::shared_ptr<ActionStep> step = jServices->jGeneralTutorial->GetCurrentStepAction();
    if (dynamic_cast<const AddRuinRequirementActionStep*>(step.get()) == nullptr) {
        return true;
    }
    return dynamic_cast<const RuinsAttentionPolicy*>(m_attentionPolicy.get()) == nullptr;
}

bool BuildingAttentionComponent::IsDarkMode() const {
    return jServices->jDarkModeService != nullptr && jServices->jDarkModeService->IsDarkMode();
}

AttentionData BuildingAttentionComponent::CalculateAttention() const {
    return m_attentionPolicy != nullptr ? m_attentionPolicy->CalculateAttention() : AttentionData();
}

// --- The wait for the server's map id ---

bool BuildingAttentionComponent::IsWaitingForMapId() const {
    return m_waitMapIdHandler.IsRunning();
}

void BuildingAttentionComponent::WaitForAValidMapIdIfNot() {
    const std::shared_ptr<IMapObject> model = Model();
    // A running wait is left alone, so repeated updates start just one routine.
    if (model == nullptr || model->MapID().Value() >= 0 || IsWaitingForMapId()) {
        return;
    }
    // Not null here: Model returned a model, and it does so only when there is a target.
    MapObjectView* view = Target();
    if (view->GetEngine() == nullptr || !view->GetGameObject().ActiveInHierarchy()) {
        // Nothing runs routines for a view outside a running scene.
        return;
    }
    m_waitMapIdHandler = view->StartRoutine(WaitForAValidMapId());
}

// The wait also ends when the model is gone or its building is removed, so the routine does not go
// on for an id that no longer matters.
bool BuildingAttentionComponent::StillWaitingForMapId() const {
    const std::shared_ptr<IMapObject> model = Model();
    return model != nullptr && model->MapID().Value() < 0 && !model->IsRemovedBuilding();
}

engine::Routine BuildingAttentionComponent::WaitForAValidMapId() {
    co_await engine::WaitWhile([this] { return StillWaitingForMapId(); });
    // Cleared before showing, so IsWaitingForMapId is already false for whatever runs from there.
    m_waitMapIdHandler = engine::RoutineHandle();
    const std::shared_ptr<IMapObject> model = Model();
    // The wait may have ended for any of its three reasons, so the model is checked again. If it
    // is still there and not removed, its id is no longer negative, and ShowAttentionView can be
    // called without starting another wait.
    if (model != nullptr && !model->IsRemovedBuilding()) {
        ShowAttentionView(CalculateAttention());
    }
}

void BuildingAttentionComponent::StopWaitingForMapId() {
    if (IsWaitingForMapId() && Target() != nullptr) {
        Target()->StopRoutine(m_waitMapIdHandler);
    }
    // Reset even when there is no target to stop the routine on, so the component does not count
    // as waiting afterwards.
    m_waitMapIdHandler = engine::RoutineHandle();
}

namespace {

// The attention components of `view` that hear the dark-mode views, as they stand now.
void ToAttentionsOf(MapObjectView* view) {
    if (view == nullptr) {
        return;
    }
    // Gathered before the first call, so that a change to the view's component list during an
    // update does not disturb the loop over Components().
    std::vector<BuildingAttentionComponent*> components;
    for (const ViewComponentEntry& entry : view->Components()) {
        if (auto* component = dynamic_cast<BuildingAttentionComponent*>(entry.component)) {
            components.push_back(component);
        }
    }
    for (BuildingAttentionComponent* component : components) {
        component->OnDarkModeView(view);
    }
}

}  // namespace

// The first component that brings a signal connects it and the later ones only join the roster.
// With 200 components, one dark-mode change reaches one listener, which updates all members. The
// returned place stands for the membership, and the component leaves it when disposed.
ComponentRoster<BuildingAttentionComponent>::Place BuildingAttentionComponents::Join(
    BuildingAttentionComponent& component, DarkModeStateChangedSignal* stateChanged,
    SignalReloadApplication* reload) {
    if (stateChanged != nullptr && !m_stateChanged.IsConnected()) {
        m_stateChanged = stateChanged->AddListener([this](bool /*on*/) {
            m_roster.ForEach([](BuildingAttentionComponent& member) { member.UpdateAttentionView(); });
        });
    }
    if (reload != nullptr && !m_reload.IsConnected()) {
        m_reload = reload->AddListener([this] {
            // The flag makes FreeView skip the hiding animation and remove the bubble at once.
            m_roster.ForEach([](BuildingAttentionComponent& member) { member.m_appIsRestarting = true; });
        });
    }
    return m_roster.Join(component);
}

// Connects each signal once, however many components call it. The listeners need no roster, since
// the signal hands them the view whose components are to be updated.
void BuildingAttentionComponents::Listen(DarkModeViewAddedSignal* added, DarkModeViewRemovedSignal* removed) {
    if (added != nullptr && !m_added.IsConnected()) {
        m_added = added->AddListener([](MapObjectView* view) { ToAttentionsOf(view); });
    }
    if (removed != nullptr && !m_removed.IsConnected()) {
        m_removed = removed->AddListener([](MapObjectView* view) { ToAttentionsOf(view); });
    }
}

}  // namespace fd
