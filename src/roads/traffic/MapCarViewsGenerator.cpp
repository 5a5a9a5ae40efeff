#include "roads/traffic/MapCarViewsGenerator.h"

#include "core/logging/Logging.h"
#include "platform/assets/PlaceholderSprite.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"
#include "roads/traffic/CarStateMachine.h"
#include "roads/traffic/MapCarView.h"
#include "roads/traffic/MapCharacterController.h"
#include "roads/traffic/MapCharacterNavigator.h"
#include "roads/traffic/MapCharacterTrigger.h"
#include "roads/traffic/RotationMapCharacterController.h"
#include "views/rendering/ICarConfigsStorage.h"

namespace fd {

namespace {

// What every car carries: the view, its state machine, a navigator, the shadow and the picture
// object with its sprite and the trigger collider that finds overlapping cars.
engine::GameObject& BuildCarBase(engine::GameObject& root) {
    // The camera looks at the middle of the car body.
    MapCarView& view = root.AddComponent<MapCarView>();
    view.FocusCameraPosition = {0.0f, 0.25f, 0.0f};
    root.AddComponent<engine::Animator>().SetController(CarAnimatorController());
    MapCharacterNavigator& navigator = root.AddComponent<MapCharacterNavigator>();
    // Above half of one frame's step at 30 frames per second (2 units a second), so a waypoint is
    // always reached and never stepped past for good.
    navigator._stoppingDistance = 0.1f;
    navigator._roadOffset = 0.2f;

    // The art ships no car pictures yet: a car body and its shadow as placeholder shapes.
    engine::GameObject& shadow = root.CreateChild(MapCarView::kShadowName);
    ui::SpriteRenderer& shadowSprite = shadow.AddComponent<ui::SpriteRenderer>();
    shadowSprite.SetSprite(
        assets::MakePlaceholderSprite("CarShadow", {{-26, -10}, {26, -10}, {26, 10}, {-26, 10}}));
    shadowSprite.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    engine::GameObject& picture = root.CreateChild(MapCarView::kOffsetTrsName);
    ui::SpriteRenderer& sprite = picture.AddComponent<ui::SpriteRenderer>();
    sprite.SetSprite(assets::MakePlaceholderSprite("Car", {{-24, -12}, {24, -12}, {24, 12}, {-24, 12}}));
    // The view's main sprite: its material modes (dark mode) go on the car's picture.
    view.SpriteRenderer(&sprite);
    input::BoxCollider& collider = picture.AddComponent<input::BoxCollider>();
    collider.size = {0.3f, 0.3f, 0.3f};
    collider.isTrigger = true;
    picture.AddComponent<MapCharacterTrigger>();
    const int carsLayer = input::LayerMask::NameToLayer("Cars");
    if (carsLayer >= 0) {
        root.SetLayer(carsLayer);
        picture.SetLayer(carsLayer);
    }
    return picture;
}

}  // namespace

void BuildCarTemplate(engine::GameObject& root) {
    BuildCarBase(root);
    MapCharacterController& controller = root.AddComponent<MapCharacterController>();
    controller._movementSpeed = 2.0f;
    controller._directionSmoothness = 8.0f;
}

void BuildCar3DTemplate(engine::GameObject& root) {
    engine::GameObject& picture = BuildCarBase(root);
    // The art ships no car models yet: a body with a renderer, off until the impostor renderer
    // takes it. The car's sprite stays off.
    engine::GameObject& model = picture.CreateChild(MapCarView::kModel3DName);
    model.SetActive(false);
    model.SetLayer(picture.Layer());
    engine::GameObject& body = model.CreateChild("Body");
    body.SetLayer(picture.Layer());
    body.AddComponent<engine::Renderer>();
    RotationMapCharacterController& controller = root.AddComponent<RotationMapCharacterController>();
    controller._rotation = &model;
    controller._movementSpeed = 2.0f;
    controller._directionSmoothness = 8.0f;
}

void RegisterCarTemplates(assets::TemplateRegistry& registry) {
    if (!registry.Has(kCarTemplateName)) {
        registry.Register(kCarTemplateName, &BuildCarTemplate);
    }
    if (!registry.Has(kCar3DTemplateName)) {
        registry.Register(kCar3DTemplateName, &BuildCar3DTemplate);
    }
}

MapCarViewsGenerator::MapCarViewsGenerator(const ICarConfigsStorage* configs,
                                           const assets::TemplateRegistry* templates)
    : m_configs(configs), m_templates(templates) {}

MapCarViewsGenerator::~MapCarViewsGenerator() = default;

const engine::GameObject* MapCarViewsGenerator::Prototype(const std::string& name) {
    const auto found = m_prototypes.find(name);
    if (found != m_prototypes.end()) {
        return found->second.get();
    }
    std::unique_ptr<engine::GameObject> built =
        m_templates != nullptr && m_templates->Has(name) ? m_templates->Build(name) : nullptr;
    if (built != nullptr && built->GetComponent<MapCarView>() == nullptr) {
        built = nullptr;
    }
    if (built == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "Unable to load prefab " + name);
    }
    return m_prototypes.emplace(name, std::move(built)).first->second.get();
}

MapCarView* MapCarViewsGenerator::Pop(int artId, engine::GameObject& parent) {
    const std::shared_ptr<const CarConfig> config =
        m_configs != nullptr ? m_configs->GetCarConfig(artId) : nullptr;
    if (config == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[RoadsSystem] No car config for art id " + std::to_string(artId));
        return nullptr;
    }
    std::vector<engine::GameObject*>& pool = m_pools[artId];
    if (!pool.empty()) {
        engine::GameObject* object = pool.back();
        pool.pop_back();
        return object->GetComponent<MapCarView>();
    }
    const engine::GameObject* prototype = Prototype(config->ViewRef.RuntimeKey());
    if (prototype == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*prototype, &parent);
    if (object == nullptr) {
        return nullptr;
    }
    object->SetName("Car_" + std::to_string(artId));
    object->SetActive(false);
    return object->GetComponent<MapCarView>();
}

void MapCarViewsGenerator::Push(MapCarView& view) {
    view.GetGameObject().SetActive(false);
    m_pools[view.CarModel().ArtId].push_back(&view.GetGameObject());
}

void MapCarViewsGenerator::Clear() {
    m_pools.clear();
}

}  // namespace fd
