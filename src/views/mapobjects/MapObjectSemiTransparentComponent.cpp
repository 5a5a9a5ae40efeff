#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/logging/Logging.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ModeMaterialLoads.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/components/ModeMaterialSettings.h"

namespace fd {

namespace {

constexpr const char* kColor = "_Color";

}  // namespace

struct MapObjectSemiTransparentComponent::Running {
    rx::Disposable fade;
    // Polls, once a frame, for the content system of a use that began before it was up.
    rx::Disposable contentWait;
};

MapObjectSemiTransparentComponent::MapObjectSemiTransparentComponent() = default;

MapObjectSemiTransparentComponent::~MapObjectSemiTransparentComponent() {
    // The view may be going too: the component lets go of it first, so a running fade ends
    // without putting anything on.
    MapObjectViewComponent::DisposeComponent();
    CancelAnimation();
}

void MapObjectSemiTransparentComponent::Services::Inject(ioc::Injector& in) {
    in(jMapObjectSemiTransparentComponents)(jDarkModeStateChanged)(jSignalOnConstructControllerChangeState)(jAddressables)(jModeMaterialLoads)(jFrameHooks)
        .IfBound(jDarkModeService)
        .IfBound(jGlobalMapObjectViewSettings);
}

void MapObjectSemiTransparentComponent::Inject(ioc::Injector& in) {
    in(jServices);
}

// --- Priority ---

int MapObjectSemiTransparentComponent::GetPriority(MaterialMode mode) const {
    if (jServices->jGlobalMapObjectViewSettings == nullptr) {
        return 1;
    }
    return -jServices->jGlobalMapObjectViewSettings->GetMaterialModeOrder().GetIndexOf(mode);
}

std::vector<MaterialMode> MapObjectSemiTransparentComponent::MaterialModesByPriority() const {
    // Each mode's priority read once, not at every comparison of the sort (every view of a city
    // sorts the modes when it loads its materials).
    std::array<int, kAllMaterialModes.size()> priorities{};
    for (std::size_t index = 0; index < kAllMaterialModes.size(); ++index) {
        priorities[index] = GetPriority(kAllMaterialModes[index]);
    }
    std::array<std::size_t, kAllMaterialModes.size()> order{};
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index] = index;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&priorities](std::size_t a, std::size_t b) { return priorities[a] < priorities[b]; });
    std::vector<MaterialMode> modes;
    modes.reserve(order.size());
    for (const std::size_t index : order) {
        modes.push_back(kAllMaterialModes[index]);
    }
    return modes;
}

bool MapObjectSemiTransparentComponent::IsAnimating() const {
    const MaterialModeSetting* setting =
        m_settings != nullptr ? m_settings->GetSetting(m_currentMode) : nullptr;
    return setting != nullptr && setting->NeedAnimating;
}

// --- Requests ---

std::map<MaterialMode, int> MapObjectSemiTransparentComponent::ActiveMods() const {
    std::map<MaterialMode, int> active;
    for (const MaterialMode mode : kAllMaterialModes) {
        if (const int count = m_activeModes[static_cast<std::size_t>(mode)]; count > 0) {
            active.emplace(mode, count);
        }
    }
    return active;
}

bool MapObjectSemiTransparentComponent::IsModeActive(MaterialMode mode) const {
    const auto index = static_cast<std::size_t>(mode);
    return index < m_activeModes.size() && m_activeModes[index] > 0;
}

void MapObjectSemiTransparentComponent::SetModeState(MaterialMode mode, bool on) {
    if (!HasMaterial(mode)) {
        return;
    }
    std::uint16_t& count = m_activeModes[static_cast<std::size_t>(mode)];
    if (on) {
        if (count == std::numeric_limits<std::uint16_t>::max()) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "[MaterialModes] Too many requests of one mode; this one is dropped.");
            return;
        }
        ++count;
    } else {
        if (count == 0) {
            return;
        }
        --count;
    }
    UpdateVisualMode();
}

void MapObjectSemiTransparentComponent::UpdateVisualMode() {
    // The requested mode of the lowest priority number wins; of equal ones the first in mode order.
    bool found = false;
    MaterialMode winner = MaterialMode::Default;
    int winnerPriority = 0;
    for (const MaterialMode mode : kAllMaterialModes) {
        if (m_activeModes[static_cast<std::size_t>(mode)] == 0) {
            continue;
        }
        const int priority = GetPriority(mode);
        if (!found || priority < winnerPriority) {
            found = true;
            winner = mode;
            winnerPriority = priority;
        }
    }
    if (found) {
        SetMode(winner);
    }
}

void MapObjectSemiTransparentComponent::SetMode(MaterialMode mode) {
    MapObjectView* view = Target();
    if (view == nullptr || mode == m_currentMode) {
        return;
    }
    const engine::MaterialPtr material = GetMaterial(mode);
    // Leaving a mode and entering it fade alike: the larger of the two modes decides.
    const MaterialModeSetting* setting =
        m_settings != nullptr ? m_settings->GetSetting(std::max(m_currentMode, mode)) : nullptr;
    CancelAnimation();
    SetColliderActive(std::find(kModesWithEnabledColliders.begin(), kModesWithEnabledColliders.end(), mode) !=
                      kModesWithEnabledColliders.end());
    SetVfxParticlesActive(IsModeDefault(mode));
    if (setting != nullptr && setting->NeedAnimating) {
        StartColorFade(material, setting->TimeAnimation);
    } else {
        SetMaterialToAllSprites(material);
    }
    // The shown mode is the new one before anybody hears of it, so a listener that requests a
    // mode in turn starts from the truth.
    m_currentMode = mode;
    SignalOnSemiTransparentChanged.Dispatch(view, IsModeDefault(mode));
}

// --- Colour fade ---

MapObjectSemiTransparentComponent::Running& MapObjectSemiTransparentComponent::RunningState() {
    if (m_running == nullptr) {
        m_running = std::make_unique<Running>();
    }
    return *m_running;
}

void MapObjectSemiTransparentComponent::ReleaseRunningIfIdle() {
    if (m_running != nullptr && m_running->fade.IsDisposed() && m_running->contentWait.IsDisposed()) {
        m_running.reset();
    }
}

bool MapObjectSemiTransparentComponent::IsFading() const {
    return m_running != nullptr && !m_running->fade.IsDisposed();
}

void MapObjectSemiTransparentComponent::CancelAnimation() {
    if (m_running == nullptr) {
        return;
    }
    // Taken out first: the end state may switch again, and the handle is clear either way.
    rx::Disposable running = std::move(m_running->fade);
    m_running->fade = {};
    running.Dispose();
    ReleaseRunningIfIdle();
}

void MapObjectSemiTransparentComponent::StartColorFade(const engine::MaterialPtr& material, float seconds) {
    CancelAnimation();
    const MapObjectView* view = Target();
    const engine::MaterialPtr current = view != nullptr ? view->Material() : nullptr;
    if (material == nullptr || current == nullptr || !current->HasProperty(kColor) || seconds <= 0.0f) {
        // Nothing to fade from (or no time to fade in): the new mode's material goes on at once,
        // as at the end of a fade.
        SetMaterialToAllSprites(material);
        SetVfxParticlesActive(false);
        return;
    }
    struct Fade {
        engine::MaterialPtr target;
        engine::MaterialPtr copy;
        engine::Color from;
        engine::Color to;
        float seconds = 0.0f;
        float elapsed = 0.0f;
        rx::Disposable ticks;
        bool ended = false;
    };
    auto fade = std::make_shared<Fade>();
    fade->target = material;
    fade->from = current->GetColor(kColor);
    fade->to = material->GetColor(kColor);
    fade->seconds = seconds;
    fade->copy = engine::MakeTemporaryCopy(*material);
    fade->copy->SetColor(kColor, fade->from);
    SetMaterialToAllSprites(fade->copy);
    SetVfxParticlesActive(false);
    // Ends the fade once: the target material on, the particles off, the copy released.
    const auto end = [this](Fade& state) {
        if (state.ended) {
            return;
        }
        state.ended = true;
        state.ticks.Dispose();
        if (Target() != nullptr) {
            SetMaterialToAllSprites(state.target);
            SetVfxParticlesActive(false);
        }
        state.copy.reset();
    };
    RunningState().fade = rx::Disposable::Create([fade, end] { end(*fade); });
    const std::weak_ptr<Fade> weak = fade;
    fade->ticks = rx::FrameScheduler(*jServices->jFrameHooks).EveryUpdate([this, weak, end](double delta) {
        const std::shared_ptr<Fade> state = weak.lock();
        if (state == nullptr || state->ended) {
            return;
        }
        state->elapsed += static_cast<float>(delta);
        if (state->elapsed < state->seconds) {
            state->copy->SetColor(
                kColor, engine::Color::Lerp(state->from, state->to, state->elapsed / state->seconds));
            return;
        }
        // Completed: the handle is cleared before the end state goes on.
        if (m_running != nullptr) {
            m_running->fade = {};
        }
        end(*state);
        ReleaseRunningIfIdle();
    });
}

// --- Hooks ---

MapObjectStaticAnimations* MapObjectSemiTransparentComponent::StaticAnimations() const {
    const MapObjectView* view = Target();
    return view != nullptr ? view->GetCachedComponent<MapObjectStaticAnimations>() : nullptr;
}

void MapObjectSemiTransparentComponent::SetMaterialToAllSprites(const engine::MaterialPtr& material) {
    if (MapObjectStaticAnimations* animations = StaticAnimations()) {
        animations->SetMaterialToAllSprites(material);
    }
}

void MapObjectSemiTransparentComponent::SetColliderActive(bool on) {
    if (MapObjectView* view = Target()) {
        view->SetColliderActive(on);
    }
}

void MapObjectSemiTransparentComponent::SetVfxParticlesActive(bool on) {
    if (MapObjectStaticAnimations* animations = StaticAnimations()) {
        animations->SwitchVfxParticles(on);
    }
}

// --- Materials ---

void MapObjectSemiTransparentComponent::SetMaterialOverride(MaterialMode mode, engine::MaterialPtr material) {
    const auto index = static_cast<std::size_t>(mode);
    if (index >= kAllMaterialModes.size()) {
        return;  // not a mode of the enumeration
    }
    // A table of its own: the shared one stays as the other views know it.
    auto own = m_materials != nullptr ? std::make_shared<ModeMaterialTable>(*m_materials)
                                      : std::make_shared<ModeMaterialTable>();
    own->materials[index] = std::move(material);
    own->present.set(index);
    m_materials = std::move(own);
}

bool MapObjectSemiTransparentComponent::HasMaterial(MaterialMode mode) const {
    const auto index = static_cast<std::size_t>(mode);
    return m_materials != nullptr && index < m_materials->present.size() && m_materials->present.test(index);
}

engine::MaterialPtr MapObjectSemiTransparentComponent::GetMaterial(MaterialMode mode) const {
    return HasMaterial(mode) ? m_materials->materials[static_cast<std::size_t>(mode)] : nullptr;
}

// --- Build and dark modes ---

void MapObjectSemiTransparentComponent::OnConstructionControllerStateChangedSignal(bool on) {
    if (on == m_isConstructionEnabled || !FollowsConstructionMode()) {
        return;
    }
    m_isConstructionEnabled = on;
    SetModeState(MaterialMode::Construction, on);
}

void MapObjectSemiTransparentComponent::OnDarkModeStateChanged(bool on) {
    if (on == m_darkModeOn) {
        return;
    }
    m_darkModeOn = on;
    SetModeState(MaterialMode::Dark, on);
}

void MapObjectSemiTransparentComponent::RefreshModeState() {
    if (!FollowsConstructionMode()) {
        return;
    }
    const MapObjectView* view = Target();
    const IConstructionController* controller =
        view != nullptr ? view->jServices->jConstructionController : nullptr;
    m_isConstructionEnabled = controller != nullptr && controller->IsBuildModeEnabled();
    if (m_isConstructionEnabled && m_currentMode == MaterialMode::Default) {
        SetModeState(MaterialMode::Construction, true);
    } else if (!m_isConstructionEnabled && m_currentMode == MaterialMode::Construction) {
        SetModeState(MaterialMode::Construction, false);
    }
}

// --- Use ---

void MapObjectSemiTransparentComponent::InitializeComponent(MapObjectView& target) {
    m_currentMode = MaterialMode::Default;
    m_rosterPlace = jServices->jMapObjectSemiTransparentComponents->Join(
        *this, *jServices->jSignalOnConstructControllerChangeState, *jServices->jDarkModeStateChanged);
    MapObjectViewComponent::InitializeComponent(target);
    m_settings = target._modeMaterialSettings != nullptr ? target._modeMaterialSettings.get()
                 : jServices->jGlobalMapObjectViewSettings != nullptr
                     ? &jServices->jGlobalMapObjectViewSettings->GetModeMaterialSettings()
                     : nullptr;
    const bool contentReady = m_settings == nullptr || jServices->jAddressables->IsInitialized();
    if (contentReady) {
        LoadModeMaterials();
        OnInitialized.Dispatch();
    } else {
        // A view made while the scene is built, before the content system is up: its materials
        // load on the first frame the content system is, and the modes asked for meanwhile show
        // then.
        RunningState().contentWait =
            rx::FrameScheduler(*jServices->jFrameHooks).EveryUpdate([this](double /*delta*/) {
                if (jServices->jAddressables->IsInitialized()) {
                    m_running->contentWait.Dispose();
                    OnModeMaterialsLoaded();
                }
            });
    }
    SetModeState(MaterialMode::Default, true);
    m_darkModeOn = jServices->jDarkModeService != nullptr && jServices->jDarkModeService->IsDarkMode();
    SetModeState(MaterialMode::Dark, m_darkModeOn);
}

void MapObjectSemiTransparentComponent::LoadModeMaterials() {
    if (m_settings == nullptr) {
        return;
    }
    ModeMaterialLoads& loads = *jServices->jModeMaterialLoads;
    const addressables::IAddressables& system = *jServices->jAddressables;
    const bool ownMaterials = m_materials != nullptr;
    if (!ownMaterials) {
        // The views of one template load the same materials: the table of the last one that did.
        if (std::shared_ptr<const ModeMaterialTable> loaded = loads.Loaded(*m_settings, system)) {
            m_materials = std::move(loaded);
            return;
        }
    }
    ModeMaterialTable table = ownMaterials ? *m_materials : ModeMaterialTable{};
    if (table.loads == nullptr) {
        // Shared with the context's other views.
        table.loads = loads.Share(*jServices->jAddressables);
    }
    bool allLoaded = true;
    for (const MaterialMode mode : MaterialModesByPriority()) {
        const MaterialModeSetting* setting = m_settings->GetSetting(mode);
        if (setting == nullptr) {
            continue;
        }
        // A failed load is logged by the cache; the mode then cannot be requested.
        if (const auto asset = table.loads->LoadAsset(&setting->ReferenceMaterial)) {
            const auto index = static_cast<std::size_t>(mode);
            table.materials[index] = asset->Material();
            table.present.set(index);
        } else {
            allLoaded = false;
        }
    }
    m_materials = loads.Intern(table);
    if (!ownMaterials && allLoaded) {
        loads.Remember(*m_settings, system, m_materials);
    }
}

void MapObjectSemiTransparentComponent::OnModeMaterialsLoaded() {
    LoadModeMaterials();
    OnInitialized.Dispatch();
    // The switches that came while no material could be shown.
    if (m_darkModeOn && !IsModeActive(MaterialMode::Dark)) {
        SetModeState(MaterialMode::Dark, true);
    }
    if (m_isConstructionEnabled && !IsModeActive(MaterialMode::Construction)) {
        SetModeState(MaterialMode::Construction, true);
    }
}

void MapObjectSemiTransparentComponent::DisposeComponent() {
    // A running fade would go on over the view's next model: it ends here, while its target
    // material is still held.
    CancelAnimation();
    if (m_running != nullptr) {
        m_running->contentWait.Dispose();
    }
    m_running.reset();
    m_materials.reset();
    m_activeModes.fill(0);
    m_darkModeOn = false;
    m_rosterPlace.Leave();
    SignalOnSemiTransparentChanged.RemoveAllListeners();
    MapObjectViewComponent::DisposeComponent();
}

ComponentRoster<MapObjectSemiTransparentComponent>::Place MapObjectSemiTransparentComponents::Join(
    MapObjectSemiTransparentComponent& component, SignalOnConstructControllerChangeState& construction,
    DarkModeStateChangedSignal& darkMode) {
    if (!m_construction.IsConnected()) {
        m_construction = construction.AddListener([this](bool on) {
            m_roster.ForEach([on](MapObjectSemiTransparentComponent& member) {
                member.OnConstructionControllerStateChangedSignal(on);
            });
        });
    }
    if (!m_darkMode.IsConnected()) {
        m_darkMode = darkMode.AddListener([this](bool on) {
            m_roster.ForEach(
                [on](MapObjectSemiTransparentComponent& member) { member.OnDarkModeStateChanged(on); });
        });
    }
    return m_roster.Join(component);
}

}  // namespace fd
