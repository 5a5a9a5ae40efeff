/*
 * Makes the global map's scenery when the resources-loaded signal fires and swaps its materials
 * when the dark mode changes. Inject builds the material cache, Start connects the two signals,
 * and LoadGlobalMap creates the scenery together with the MaterialsHelper that remembers its own
 * materials. OnDarkModeStateChanged needs that helper, so it does nothing but log until the
 * scenery exists. OnDestroy cuts the signals first and then drops the helper and the cache.
 */
#include "views/rendering/GlobalMapPlaceholder.h"

#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/logging/Logging.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/components/ModeMaterialSettings.h"
#include "views/rendering/MaterialsHelper.h"

namespace fd {

namespace {
// The bright end of both fades: dimming starts at this colour, and the way back finishes at it.
constexpr engine::Color kWhite{1, 1, 1, 1};
}  // namespace

GlobalMapPlaceholder::GlobalMapPlaceholder() = default;
GlobalMapPlaceholder::~GlobalMapPlaceholder() = default;

void GlobalMapPlaceholder::Inject(ioc::Injector& in) {
    View::Inject(in);
    in(jResourcesManager)(jGameResourcesLoadedSignal)(jGlobalMapObjectViewSettings)(jDarkModeStateChanged)(jAddressables)(jFrameHooks);
    // Built here because the cache needs the addressables reference, which the line above has just
    // injected; jAddressables must be bound.
    m_addressableCache = std::make_unique<LocalAddressableCache<assets::MaterialAsset>>(*jAddressables);
}

void GlobalMapPlaceholder::Start() {
    // Either signal missing leaves both unconnected, so the placeholder stays empty unless
    // LoadGlobalMap is called directly.
    if (jGameResourcesLoadedSignal == nullptr || jDarkModeStateChanged == nullptr) {
        return;
    }
    // The listeners capture this object; m_connections keeps them so that OnDestroy can cut them
    // before it goes.
    m_connections += jGameResourcesLoadedSignal->AddListener([this] { LoadGlobalMap(); });
    m_connections += jDarkModeStateChanged->AddListener([this](bool on) { OnDarkModeStateChanged(on); });
}

void GlobalMapPlaceholder::OnDestroy() {
    View::OnDestroy();
    m_connections.DisconnectAll();
    // Destroying the helper ends a running fade, which may still put on a material that came from
    // the cache, so the helper goes before the cache is disposed.
    m_materials.reset();
    if (m_addressableCache != nullptr) {
        m_addressableCache->Dispose();
    }
}

void GlobalMapPlaceholder::LoadGlobalMap() {
    const auto scenery = jResourcesManager->GetGlobalMap();
    // A missing map and a failed instantiation both end up as null and share the error below.
    engine::GameObject* made = scenery != nullptr ? scenery->Instantiate(&GetGameObject()) : nullptr;
    if (made == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[GlobalMapPlaceholder] The global map could not be made.");
        return;
    }
    engine::Transform& transform = made->GetTransform();
    // Set after parenting, so the scenery sits exactly on the placeholder whatever transform its
    // template carries.
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale({1, 1, 1});
    m_scenery = made;
    // The helper records the materials that the renderers wear at this moment, so it must be made
    // before anything dims them.
    m_materials = std::make_unique<MaterialsHelper>(transform, *jFrameHooks);
}

void GlobalMapPlaceholder::OnDarkModeStateChanged(bool isDarkModeOn) {
    const MaterialModeSetting* setting =
        jGlobalMapObjectViewSettings->GetModeMaterialSettings().GetSetting(MaterialMode::Dark);
    if (m_materials == nullptr || setting == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       std::string("[GlobalMapPlaceholder] The dark mode is ignored: ") +
                           (m_materials == nullptr ? "the global map is not loaded yet."
                                                   : "there is no Dark mode material."));
        return;
    }
    // Loaded for switching off too, because the fade back starts from this material's colour.
    const std::shared_ptr<assets::MaterialAsset> asset =
        m_addressableCache->LoadAsset(&setting->ReferenceMaterial);
    if (asset == nullptr) {
        return;  // the cache logged why
    }
    const engine::MaterialPtr& material = asset->Material();
    if (isDarkModeOn) {
        if (setting->NeedAnimating) {
            // Fades from white to the material's own colour, while the branch below swaps at once.
            m_materials->SetMaterial(material, setting->TimeAnimation, kWhite);
        } else {
            m_materials->SetMaterial(material);
        }
    } else if (setting->NeedAnimating) {
        m_materials->ResetMaterial(material, setting->TimeAnimation, kWhite);
    } else {
        m_materials->ResetMaterial();
    }
}

}  // namespace fd
