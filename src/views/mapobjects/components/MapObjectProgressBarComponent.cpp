/*
 * Keeps at most one pooled construction bar over a map object, following the model's build and
 * timer events. Start events and the check at initialisation lead to AddProgressBar, which takes a
 * bar from the canvas, binds it to the view and only then listens for taps and opened windows.
 * Finish events hand the bar back, and disposal frees it directly. The bar and its input
 * connections live together in m_shown, so dropping that one pointer ends both; code that still
 * needs the bar must read it first.
 */
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"

#include <memory>

#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IConstructionProgressBar.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// Objects that never show a construction bar.
bool HasNoProgressBar(const IMapObject& model) {
    const MapObjectintTypes type = model.MapObjectType();
    return type == MapObjectintTypes::Road || type == MapObjectintTypes::Walls ||
           type == MapObjectintTypes::Tiles;
}

}  // namespace

struct MapObjectProgressBarComponent::Shown {
    // The canvas's pool holds it; it goes with the canvas.
    engine::ObjectRef<IConstructionProgressBar> bar;
    signals::ConnectionGroup input;
};

MapObjectProgressBarComponent::MapObjectProgressBarComponent() = default;

// A bar still held at the end goes with the canvas's scene objects.
MapObjectProgressBarComponent::~MapObjectProgressBarComponent() = default;

void MapObjectProgressBarComponent::Services::Inject(ioc::Injector& in) {
    in(jWorldSpaceCanvas)(jSignalOnMapObjectViewTap)(jSignalOnGroundTap)(jWindowOpenedSignal);
}

void MapObjectProgressBarComponent::Inject(ioc::Injector& in) {
    in(jServices);
}

IConstructionProgressBar* MapObjectProgressBarComponent::ConstructionProgressBar() const {
    return m_shown != nullptr ? m_shown->bar.Get() : nullptr;
}

void MapObjectProgressBarComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    if (model == nullptr || HasNoProgressBar(*model)) {
        return;
    }
    // Build and timer events share the same two handlers, so a finish of either kind takes the bar
    // away.
    m_modelEvents += model->EventOnMapObjectBuildStarted().AddListener(
        [this](IMapObject& changed) { OnMapObjectBuildingStarted(changed); });
    m_modelEvents += model->EventOnMapObjectTimerStarted().AddListener(
        [this](IMapObject& changed) { OnMapObjectBuildingStarted(changed); });
    m_modelEvents += model->EventOnMapObjectBuildFinished().AddListener(
        [this](IMapObject& changed) { OnMapObjectBuildingFinished(changed); });
    m_modelEvents += model->EventOnMapObjectTimerFinished().AddListener(
        [this](IMapObject& changed) { OnMapObjectBuildingFinished(changed); });
    m_modelEvents += model->EventOnMapObjectBuildMoved().AddListener(
        [this](IMapObject& changed) { OnMapObjectBuildingMoved(changed); });
    // An object that loads in mid-work has had its start event already, so the state is checked
    // here. An unconstructed object with 30 left to build gets a bar; a constructed one with a
    // finished timer gets one only while upgrading.
    const bool building = !model->IsConstructed() && model->CurrentConstructTime() > 0;
    const bool timing = !model->IsTimerFinished() && model->CurrentTimerTime() > 0;
    if (building || model->IsUpgradingNow() || timing) {
        AddProgressBar();
    }
}

// With both times at 0 there is nothing to count down, so no bar is taken and one already shown
// stays.
void MapObjectProgressBarComponent::OnMapObjectBuildingStarted(IMapObject& model) {
    if (model.CurrentConstructTime() > 0 || model.CurrentTimerTime() > 0) {
        AddProgressBar();
    }
}

void MapObjectProgressBarComponent::OnMapObjectBuildingFinished(IMapObject& /*model*/) {
    RemoveProgressBar();
}

void MapObjectProgressBarComponent::OnMapObjectBuildingMoved(IMapObject& /*model*/) {
    jServices->jWorldSpaceCanvas->OrderProgressBars();
}

void MapObjectProgressBarComponent::AddProgressBar() {
    // Start events can follow one another without a finish between them; handing back the old bar
    // first keeps a second one from being held.
    RemoveProgressBar();
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    IConstructionProgressBar* bar = jServices->jWorldSpaceCanvas->GetConstractionProgressBar();
    if (bar == nullptr) {
        return;
    }
    if (m_shown == nullptr) {
        m_shown = std::make_unique<Shown>();
    }
    m_shown->bar = engine::ObjectRef<IConstructionProgressBar>(
        engine::CachedDynamicCast<const engine::Object>(bar), bar);
    // The view must be set before OrderProgressBars below, because the canvas drops bars that
    // follow nothing when it orders them.
    bar->StartTiming(*view);
    bar->Show();
    bar->TurnSpeedUpButton(false);
    jServices->jWorldSpaceCanvas->OrderProgressBars();
    if (m_shown == nullptr) {
        return;  // removed by what the showing set off
    }
    // Listening starts only after the null check, since a removal during Show or the ordering
    // leaves m_shown empty and these lines would dereference it.
    m_shown->input += jServices->jSignalOnMapObjectViewTap->AddListener(
        [this](MapObjectView* tapped) { OnTapMapObjectView(tapped); });
    m_shown->input += jServices->jSignalOnGroundTap->AddListener([this] { OnTapGroud(); });
    m_shown->input +=
        jServices->jWindowOpenedSignal->AddListener([this](std::type_index type) { OnViewOpen(type); });
}

void MapObjectProgressBarComponent::RemoveProgressBar() {
    IConstructionProgressBar* bar = ConstructionProgressBar();
    if (bar == nullptr) {
        m_shown.reset();
        return;
    }
    // The bar pointer was read above because this call empties m_shown, after which
    // ConstructionProgressBar() returns null.
    StopListeningToInput();
    jServices->jWorldSpaceCanvas->RemoveConstractionProgressBar(bar);
}

void MapObjectProgressBarComponent::SetActiveSkipButton(bool isActive) {
    IConstructionProgressBar* bar = ConstructionProgressBar();
    if (bar == nullptr) {
        return;
    }
    // Switching on leaves the decision to the bar. Switching off acts only on an active button, so
    // repeated calls do not turn the attentions off again.
    if (isActive) {
        bar->TrySetActiveSkipButton();
    } else if (bar->IsSpeedUpButtonActive()) {
        bar->TurnSpeedUpButton(false);
        if (IBuildingAttentionsController* attentions = bar->AttentionsController()) {
            attentions->SetActiveAttentions(false);
        }
    }
}

void MapObjectProgressBarComponent::OnTapMapObjectView(MapObjectView* tapped) {
    if (tapped == nullptr) {
        return;
    }
    const std::shared_ptr<IMapObject> model = tapped->MapObjectModel();
    // A tapped object whose timer has not finished leaves the button as it is, whether it is this
    // object or another.
    if (model == nullptr || !model->IsTimerFinished()) {
        return;
    }
    // Every component with a bar hears each tap: with bars on A and B, a tap on A asks A's bar for
    // its button and hides B's.
    SetActiveSkipButton(tapped == Target());
}

void MapObjectProgressBarComponent::OnTapGroud() {
    // The order matters: hiding an active button also turns the attentions off, and the lines
    // below turn them on again, so a ground tap ends with them on.
    SetActiveSkipButton(false);
    if (IConstructionProgressBar* bar = ConstructionProgressBar()) {
        if (IBuildingAttentionsController* attentions = bar->AttentionsController()) {
            attentions->SetActiveAttentions(true);
        }
    }
}

void MapObjectProgressBarComponent::OnViewOpen(std::type_index /*windowType*/) {
    SetActiveSkipButton(false);
}

void MapObjectProgressBarComponent::StopListeningToInput() {
    // The listeners may be calling: they are let go of after the block.
    std::unique_ptr<Shown> shown = std::move(m_shown);
}

void MapObjectProgressBarComponent::DisposeComponent() {
    // Model events go first so that no start event can take a new bar during disposal. The base
    // disposal comes last, once the bar is back.
    m_modelEvents.DisconnectAll();
    IConstructionProgressBar* bar = ConstructionProgressBar();
    StopListeningToInput();
    if (bar != nullptr) {
        // Straight back to its pool: the canvas drops bars that follow nothing at its next ordering.
        bar->FreeObject();
    }
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
