#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/ioc/Shared.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/ComponentRoster.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "views/mapobjects/components/MaterialMode.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}
namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

template <typename T>
class LocalAddressableCache;
class ModeMaterialLoads;
struct ModeMaterialTable;
class DarkModeStateChangedSignal;
class IDarkModeService;
class IGlobalMapObjectViewSettings;
class MapObjectSemiTransparentComponents;
class MapObjectStaticAnimations;
class MapObjectView;
class ModeMaterialSettings;
class SignalOnConstructControllerChangeState;

// The material modes of a map object view ("ObjectSemiTransparentComponent"): features request and
// release modes, each mode counted, and the active mode of highest priority (the view settings'
// MaterialModeOrder) is shown: its material goes on the view's sprites, with a colour fade on frame
// time when the mode's setting asks for one, and the colliders and effect particles follow. The
// view kinds' variants derive from it, and the view's accessor finds them.
//
// Each use of the view loads the materials of the modes that have a setting (the view template's
// own settings, else the global ones; a use that begins before the content system is up loads them
// on the first frame it is) and starts in Default; disposal drops every request, stops a
// running fade and releases the materials, so nothing reaches the view's next model. Main thread
// only.
class MapObjectSemiTransparentComponent : public MapObjectViewComponent {
public:
    // The modes in which the view's colliders stay on.
    static constexpr std::array<MaterialMode, 3> kModesWithEnabledColliders = {
        MaterialMode::Default, MaterialMode::Selected, MaterialMode::Merging};

    MapObjectSemiTransparentComponent();
    ~MapObjectSemiTransparentComponent() override;

    void Inject(ioc::Injector& in);

    // Requests (`on`) or releases one use of `mode` and shows the winner. A mode without a material
    // cannot be requested; releasing a mode that is not active does nothing.
    virtual void SetModeState(MaterialMode mode, bool on);

    // The requested modes with their counts; a mode is listed only while its count is above 0.
    std::map<MaterialMode, int> ActiveMods() const;
    // Whether `mode` is requested.
    bool IsModeActive(MaterialMode mode) const;
    // The mode whose look is shown.
    MaterialMode TransparencyCurrentMode() const { return m_currentMode; }

    // Whether Transparent is requested; setting it requests or releases it.
    bool IsSemiTransparentActive() const { return IsModeActive(MaterialMode::Transparent); }
    void IsSemiTransparentActive(bool on) { SetModeState(MaterialMode::Transparent, on); }

    // Whether the shown mode's setting fades; false without settings or setting.
    bool IsAnimating() const;
    // Whether a colour fade is running.
    bool IsFading() const;

    // Every mode, sorted by GetPriority (stable): the winner first, unlisted modes last.
    std::vector<MaterialMode> MaterialModesByPriority() const;
    // Minus the mode's index in the order; 1 without view settings.
    int GetPriority(MaterialMode mode) const;
    static bool IsModeDefault(MaterialMode mode) { return mode == MaterialMode::Default; }

    // Replaces the material of a mode (one that had none can be requested from now on).
    void SetMaterialOverride(MaterialMode mode, engine::MaterialPtr material);
    // The mode's material; null when it has none.
    engine::MaterialPtr GetMaterial(MaterialMode mode) const;
    // Whether the mode has a material (loaded or given), so that it can be requested.
    bool HasMaterial(MaterialMode mode) const;
    // Follows the build mode after a view was placed or restored while it may have changed.
    void RefreshModeState();
    // A running fade jumps to its end: the target material on, the particles off.
    void CancelAnimation();

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // On every switch of the shown mode: the view, and whether the new mode is Default.
    signals::Signal<MapObjectView*, bool> SignalOnSemiTransparentChanged;
    // Once the materials of a use are loaded.
    signals::Signal<> OnInitialized;

    // The services every component of this class in a context shares.
    struct Services {
        void Inject(ioc::Injector& in);
        MapObjectSemiTransparentComponents* jMapObjectSemiTransparentComponents = nullptr;
        IDarkModeService* jDarkModeService = nullptr;  // when bound
        DarkModeStateChangedSignal* jDarkModeStateChanged = nullptr;
        SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
        IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;  // when bound
        addressables::IAddressables* jAddressables = nullptr;
        ModeMaterialLoads* jModeMaterialLoads = nullptr;
        engine::IFrameHooks* jFrameHooks = nullptr;
    };
    ioc::Shared<Services> jServices;

protected:
    virtual void SetMaterialToAllSprites(const engine::MaterialPtr& material);
    virtual void SetColliderActive(bool on);
    virtual void SetVfxParticlesActive(bool on);
    virtual void OnConstructionControllerStateChangedSignal(bool on);
    virtual void SetMode(MaterialMode mode);
    virtual void UpdateVisualMode();
    // Whether the Construction mode follows the build mode (a kind that ignores it says no).
    virtual bool FollowsConstructionMode() const { return true; }

    MapObjectStaticAnimations* StaticAnimations() const;

    // The count of each mode's requests, by the mode's number.
    std::array<std::uint16_t, kAllMaterialModes.size()> m_activeModes{};
    MaterialMode m_currentMode = MaterialMode::Default;

private:
    // Fades the view's sprites from the colour of their material to `material` over `seconds`.
    void StartColorFade(const engine::MaterialPtr& material, float seconds);
    void OnDarkModeStateChanged(bool on);
    // The materials of the modes that have a setting, through the shared loads.
    void LoadModeMaterials();
    // Once the content system is up for a use that began before it: the materials, then the modes
    // that were switched on meanwhile.
    void OnModeMaterialsLoaded();

    bool m_isConstructionEnabled = false;
    // Dark mode is one switch: a view made while it turns on (by another listener of the same
    // change) must not count it twice and stay dark after it turns off.
    bool m_darkModeOn = false;
    const ModeMaterialSettings* m_settings = nullptr;
    // The colour fade that runs and the wait for the content system, while either does.
    struct Running;
    Running& RunningState();
    void ReleaseRunningIfIdle();
    std::unique_ptr<Running> m_running;
    // The materials of the modes: a table shared with the views that load the same ones (through
    // ModeMaterialLoads), one of its own once a mode's material is given; null for none. The table
    // holds this use's share of the loads (shared by every such component over the same content
    // system), which goes when the component is disposed.
    std::shared_ptr<const ModeMaterialTable> m_materials;
    ComponentRoster<MapObjectSemiTransparentComponent>::Place m_rosterPlace;

    friend class MapObjectSemiTransparentComponents;
};

// The one listener of the build mode's switch and of the dark mode's for all the mode components of
// a context (a city of thousands of views keeps one of each, not one per view): each reaches every
// component that joined, in the order they joined. Connected by the first component. Main thread
// only.
class MapObjectSemiTransparentComponents {
public:
    // `component` is in while the returned place is.
    ComponentRoster<MapObjectSemiTransparentComponent>::Place Join(
        MapObjectSemiTransparentComponent& component, SignalOnConstructControllerChangeState& construction,
        DarkModeStateChangedSignal& darkMode);

private:
    signals::ScopedConnection m_construction;
    signals::ScopedConnection m_darkMode;
    ComponentRoster<MapObjectSemiTransparentComponent> m_roster;
};

}  // namespace fd
