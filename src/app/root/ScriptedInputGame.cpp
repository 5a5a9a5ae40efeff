#include "app/root/ScriptedInputGame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/FarrowdaleGameRoot.h"
#include "citylife/BubbleView.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Rect.h"
#include "trade/seaport/SeaportShipsView.h"
#include "trade/seaport/ShipViews.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// How far around the point of the view's position a touch point is looked for, and the step.
constexpr int kSearchRadius = 160;
constexpr int kSearchStep = 8;
// An orb is small and its collider sits on its centre: the search stays near it.
constexpr int kOrbSearchRadius = 48;

ioc::InjectionBinder* RunningBinder(const engine::Engine& engine) {
    const FarrowdaleGameRoot* root = engine.FindObjectOfType<FarrowdaleGameRoot>();
    FarrowdaleGameContext* context = root != nullptr ? root->GameContext() : nullptr;
    return context != nullptr ? &context->GetInjectionBinder() : nullptr;
}

template <typename T>
T* Bound(ioc::InjectionBinder* binder) {
    return binder != nullptr && binder->HasBinding<T>() ? &binder->Get<T>() : nullptr;
}

const MapObjectView* FindView(const IGameManager& manager, int mapId) {
    const auto matches = [mapId](const MapObjectView* view) {
        if (view == nullptr) {
            return false;
        }
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        return model != nullptr && model->MapID().Value() == mapId;
    };
    for (const auto& [sector, map] : manager.CityMapViews()) {
        if (map == nullptr) {
            continue;
        }
        for (const MapObjectView* view : map->Objects()) {
            if (matches(view)) {
                return view;
            }
        }
    }
    if (const GlobalCityMapView* global = manager.GlobalCityMapView()) {
        for (const engine::ObjectRef<MapObjectView>& view : global->Objects()) {
            if (matches(view.Get())) {
                return view.Get();
            }
        }
    }
    // No map object has the id: the map character of that id, when the scene holds one.
    return manager.FindMapObjectOnMapByObjectTypeAndId(IGameManager::ObjectType::Character, mapId);
}

// The object a touch of the ship `shipId` at its berth reaches, or null.
const engine::GameObject* FindShip(const engine::Engine& engine, int shipId) {
    const SeaportShipsView* berths = engine.FindObjectOfType<SeaportShipsView>();
    const ShipView* ship = berths != nullptr ? berths->ShipViewOf(shipId) : nullptr;
    return ship != nullptr ? &ship->GetGameObject() : nullptr;
}

// How far inside the screen's edges (a share of its shorter side) an orb's centre must show before
// a script touches it: an orb flies, and one at the edge may be gone by the time the touch lands.
constexpr float kOrbScreenMargin = 0.1f;

// Whether the point of the world shows on the camera's screen, that far inside its edges.
bool WellInsideTheScreen(const input::Camera& camera, const engine::Vector3& world) {
    const engine::Vector3 shown = camera.WorldToScreenPoint(world);
    const float width = static_cast<float>(camera.pixelWidth);
    const float height = static_cast<float>(camera.pixelHeight);
    const float margin = kOrbScreenMargin * std::min(width, height);
    return std::isfinite(shown.x) && std::isfinite(shown.y) && shown.z > 0.0f && shown.x >= margin &&
           shown.y >= margin && shown.x <= width - margin && shown.y <= height - margin;
}

// The interactable orb that entered first (the lowest local id) among those that show well inside
// the camera's screen, or null.
const engine::GameObject* FindFirstOrb(const engine::Engine& engine, const input::Camera& camera) {
    const OrbView* first = nullptr;
    for (const OrbView* orb : engine.FindObjectsOfType<OrbView>()) {
        if (orb->IsInteractable && orb->Data() != nullptr && orb->GetGameObject().ActiveInHierarchy() &&
            (first == nullptr || orb->Data()->LocalID < first->Data()->LocalID) &&
            WellInsideTheScreen(camera, orb->GetTransform().Position())) {
            first = orb;
        }
    }
    return first != nullptr ? &first->GetGameObject() : nullptr;
}

// The active bubble of that id, or null.
const engine::GameObject* FindBubble(const engine::Engine& engine, int bubbleId) {
    for (const BubbleView* bubble : engine.FindObjectsOfType<BubbleView>()) {
        if (bubble->Data().BubbleID == bubbleId && bubble->IsVisible()) {
            return &bubble->GetGameObject();
        }
    }
    return nullptr;
}

// The object of a ship, orb or bubble target, or null.
const engine::GameObject* FindOther(const engine::Engine& engine, const input::Camera& camera, int id,
                                    ScriptedTarget target) {
    switch (target) {
        case ScriptedTarget::Ship: return FindShip(engine, id);
        case ScriptedTarget::Orb: return FindFirstOrb(engine, camera);
        case ScriptedTarget::Bubble: return FindBubble(engine, id);
        case ScriptedTarget::MapObject: break;
    }
    return nullptr;
}

bool Touches(const input::Camera& camera, const std::vector<ui::Rect>& uiAreas,
             const engine::GameObject& target, engine::Vector2 point) {
    if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(camera.pixelWidth) ||
        point.y >= static_cast<float>(camera.pixelHeight) ||
        std::ranges::any_of(uiAreas, [point](const ui::Rect& area) { return area.Contains(point); })) {
        return false;
    }
    input::RaycastHit hit;
    if (!input::Physics::Raycast(camera.ScreenPointToRay({point.x, point.y, 0.0f}), hit, 1000.0f,
                                 input::LayerMask::kEverything)) {
        return false;
    }
    const engine::GameObject& object = hit.collider->GetGameObject();
    return &object == &target || object.IsChildOf(target);
}

}  // namespace

bool ScriptedGameReady(const engine::Engine& engine) {
    const IGameLoadingModel* loading = Bound<IGameLoadingModel>(RunningBinder(engine));
    return loading != nullptr && loading->LoadingState().Value() == GameLoadingState::GameReady;
}

bool ScriptedPopupShown(const engine::Engine& engine, std::string_view popupKind) {
    const IPopupManager* popups = Bound<IPopupManager>(RunningBinder(engine));
    return popups != nullptr && popups->IsPopupActive(popupKind);
}

std::optional<engine::Vector2> ScriptedMapObjectPoint(const engine::Engine& engine,
                                                      const ui::EventSystem& events, int mapId,
                                                      ScriptedTarget kind) {
    const IGameManager* manager = Bound<IGameManager>(RunningBinder(engine));
    const input::Camera* camera = input::Camera::Main();
    if (manager == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const bool other = kind != ScriptedTarget::MapObject;
    const MapObjectView* view = other ? nullptr : FindView(*manager, mapId);
    const engine::GameObject* target = other             ? FindOther(engine, *camera, mapId, kind)
                                       : view != nullptr ? &view->GetGameObject()
                                                         : nullptr;
    if (target == nullptr || !target->ActiveInHierarchy()) {
        return std::nullopt;
    }
    // The UI is walked once for the whole search, which tries many points in every frame the entry
    // waits (a loading screen over the city among them).
    const std::vector<ui::Rect> uiAreas = events.RaycastAreas();
    const engine::Vector3 shown = camera->WorldToScreenPoint(
        view != nullptr ? view->GetCenteredWorldPosition() : target->GetTransform().Position());
    const engine::Vector2 centre{std::round(shown.x), std::round(shown.y)};
    // Square rings around the centre, nearest first.
    const int radius = kind == ScriptedTarget::Orb ? kOrbSearchRadius : kSearchRadius;
    for (int ring = 0; ring <= radius; ring += kSearchStep) {
        for (int dy = -ring; dy <= ring; dy += kSearchStep) {
            for (int dx = -ring; dx <= ring; dx += kSearchStep) {
                if (std::abs(dx) != ring && std::abs(dy) != ring) {
                    continue;
                }
                const engine::Vector2 point{centre.x + static_cast<float>(dx),
                                            centre.y + static_cast<float>(dy)};
                if (Touches(*camera, uiAreas, *target, point)) {
                    return point;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<engine::Vector2> ScriptedMapObjectCentre(const engine::Engine& engine, int mapId,
                                                       ScriptedTarget kind) {
    const IGameManager* manager = Bound<IGameManager>(RunningBinder(engine));
    const input::Camera* camera = input::Camera::Main();
    if (manager == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const bool other = kind != ScriptedTarget::MapObject;
    const MapObjectView* view = other ? nullptr : FindView(*manager, mapId);
    const engine::GameObject* target = other             ? FindOther(engine, *camera, mapId, kind)
                                       : view != nullptr ? &view->GetGameObject()
                                                         : nullptr;
    if (target == nullptr || !target->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const engine::Vector3 shown = camera->WorldToScreenPoint(target->GetTransform().Position());
    return engine::Vector2{shown.x, shown.y};
}

std::optional<engine::Vector2> ScriptedMapObjectFootprintMiddle(const engine::Engine& engine, int mapId) {
    const IGameManager* manager = Bound<IGameManager>(RunningBinder(engine));
    const input::Camera* camera = input::Camera::Main();
    const MapObjectView* view = manager != nullptr ? FindView(*manager, mapId) : nullptr;
    if (camera == nullptr || view == nullptr || !view->GetGameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const engine::Vector3 shown = camera->WorldToScreenPoint(view->GetCenteredWorldPosition());
    return engine::Vector2{shown.x, shown.y};
}

}  // namespace fd
