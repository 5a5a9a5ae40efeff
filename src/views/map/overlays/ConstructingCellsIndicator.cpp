/*
 * Tints, sizes and places one quad under the building being placed. SetBuildingView has to come
 * before Show, because an update without a live view hides the indicator again. Show activates the
 * object, applies tint and placement at once and repeats both after a short wait. Inject registers
 * the component in the context's binder, and OnDestroy takes that binding back if the context
 * still lives and the binding still names this instance. As built here, the holder follows the
 * building's world position while its quad child carries the footprint's centre and scale.
 */
#include "views/map/overlays/ConstructingCellsIndicator.h"

#include <exception>

#include "contracts/data/settings/ICityMapSettings.h"
#include "core/logging/Logging.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

constexpr float kIndicatorUpdateAgain = 0.01f;

}  // namespace

// A copy takes over only the tints and the cell offset. The quad pointers, the view, the pending
// routine and the binder stay at their defaults, so a clone has to be wired and injected on its
// own.
ConstructingCellsIndicatorComponent::ConstructingCellsIndicatorComponent(
    const ConstructingCellsIndicatorComponent& other)
    : CloneableComponent(other),
      _areaFreeColor(other._areaFreeColor),
      _areNotFreeColor(other._areNotFreeColor),
      _areaDefaultColor(other._areaDefaultColor),
      _cellsOffset(other._cellsOffset) {}

ConstructingCellsIndicatorComponent::~ConstructingCellsIndicatorComponent() = default;

void ConstructingCellsIndicatorComponent::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jCityMapSettings);
    // Injecting again with the same binder keeps the flag, so the disposal callback is registered
    // once. Another binder gets a fresh flag, so the end of the earlier context cannot mark the
    // new one as gone.
    if (m_binder != &in.Binder()) {
        m_binder = &in.Binder();
        m_binderAlive = std::make_shared<bool>(true);
        // The callback holds the shared flag and not this, so it may run after the component is
        // destroyed.
        m_binder->WhenDisposed([alive = m_binderAlive] { *alive = false; });
    }
    m_binder->Bind<IMapObjectConstructingIndicatorComponent>().ToValue(
        static_cast<IMapObjectConstructingIndicatorComponent&>(*this));
}

MapObjectView* ConstructingCellsIndicatorComponent::BuildingView() const {
    return m_view.Get();
}

void ConstructingCellsIndicatorComponent::Start() {
    GetGameObject().SetActive(false);
}

// The conditions are tested left to right: the binder may already be gone, so the flag is read
// before any call on it. The identity test leaves alone a binding that another indicator has since
// put in place.
void ConstructingCellsIndicatorComponent::OnDestroy() {
    // The context may have ended first (a reload ends the context with the scene).
    if (m_binder != nullptr && *m_binderAlive &&
        m_binder->HasBinding<IMapObjectConstructingIndicatorComponent>() &&
        &m_binder->Get<IMapObjectConstructingIndicatorComponent>() == this) {
        m_binder->Unbind<IMapObjectConstructingIndicatorComponent>();
    }
    m_binder = nullptr;
    ioc::View::OnDestroy();
}

void ConstructingCellsIndicatorComponent::SetBuildingView(MapObjectView* view) {
    m_view = view;
}

void ConstructingCellsIndicatorComponent::Show(AreaIndicatorType type) {
    GetGameObject().SetActive(true);
    UpdateComponent(type);
    if (GetGameObject().ActiveInHierarchy()) {
        // Stopping the pending repeat first leaves one routine however often Show is called.
        // Without a view UpdateComponent has already hidden the object, and no repeat is started.
        StopRoutine(m_again);
        m_again = StartRoutine(UpdateAgainSoon());
    }
}

engine::Routine ConstructingCellsIndicatorComponent::UpdateAgainSoon() {
    co_await engine::WaitForSeconds(kIndicatorUpdateAgain);
    // The type of the latest update is used, not the one Show was given, so a tint changed during
    // the wait is kept.
    UpdateComponent(_isAreaFree);
}

void ConstructingCellsIndicatorComponent::Hide() {
    StopRoutine(m_again);
    GetGameObject().SetActive(false);
    m_view = nullptr;
}

void ConstructingCellsIndicatorComponent::UpdateComponent(AreaIndicatorType type) {
    if (m_view.Get() == nullptr) {
        Hide();
        return;
    }
    _isAreaFree = type;
    if (_quadRenderer != nullptr && _quadRenderer->SharedMaterial() != nullptr) {
        const engine::Color color = type == AreaIndicatorType::Free      ? _areaFreeColor
                                    : type == AreaIndicatorType::NonFree ? _areNotFreeColor
                                                                         : _areaDefaultColor;
        _quadRenderer->GetMaterial()->SetColor("_Color", color);
    }
    PlaceAndScale();
}

void ConstructingCellsIndicatorComponent::PlaceAndScale() {
    const MapObjectView* view = m_view.Get();
    if (view == nullptr) {
        Hide();
        return;
    }
    try {
        const float scale = jCityMapSettings->GridCellScale();
        const engine::Vector2Int dims = view->GridDimensions();
        const float sizeX = static_cast<float>(dims.x) * scale;
        const float sizeY = static_cast<float>(dims.y) * scale;
        const float offsetX = static_cast<float>(_cellsOffset.x) * scale;
        const float offsetY = static_cast<float>(_cellsOffset.y) * scale;
        const Vector3F o = jCityMapSettings->BuildingViewOffset();
        if (_quadRenderer != nullptr) {
            engine::Transform& quad = _quadRenderer->GetTransform();
            // Half the size moves the quad's corner onto the holder, and the view offset is taken
            // off once per cell. With scale 1, a 2 x 3 footprint and an offset of 0.5 in X and Z
            // the result is (1 - 1, 0, 1.5 - 1.5), the holder's own position.
            quad.SetLocalPosition({sizeX * 0.5f - o.X * static_cast<float>(dims.x), 0.0f,
                                   sizeY * 0.5f - o.Z * static_cast<float>(dims.y)});
            // The quad is turned 90 degrees about X, so its local Y runs along the ground and
            // takes the footprint's depth.
            quad.SetLocalScale({sizeX, sizeY, 1.0f});
        }
        if (_quadTransform != nullptr) {
            const engine::Vector3 p = view->GetTransform().Position();
            _quadTransform->SetPosition(MapObjectGeometry::PlaceObjectInDepth(
                {p.x + offsetX, p.y + offsetY, p.z}, kDepthShift, 0.0f));
        }
    } catch (const std::exception&) {
        FD_LOG_WARNING(LoggingChannel::Debug, "need to find and fix this problem in merge logic");
    }
}

ConstructingCellsIndicatorComponent& BuildConstructingCellsIndicator(engine::Engine& engine,
                                                                     engine::GameObject& parent) {
    engine::GameObject& holder = engine.CreateGameObject("ConstructingCellsIndicator", &parent);
    engine::GameObject& quad = holder.CreateChild("Quad");
    quad.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& renderer = quad.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(
        std::make_shared<engine::Material>("ConstructingCellsIndicator", "Unlit/Color"));
    // The component sits on the holder because Show and Hide switch its own game object, and the
    // quad goes with it as a child.
    auto& indicator = holder.AddComponent<ConstructingCellsIndicatorComponent>();
    indicator._quadTransform = &holder.GetTransform();
    indicator._quadRenderer = &renderer;
    return indicator;
}

}  // namespace fd
