#include "views/map/MapObjectViewTemplates.h"

#include <memory>
#include <string>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/components/FieldSateView.h"
#include "views/mapobjects/kinds/CastleMapObjectView.h"
#include "views/mapobjects/kinds/CollectableViews.h"
#include "views/mapobjects/kinds/DecorationMapObjectView.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"
#include "views/mapobjects/kinds/EventAndRuinViews.h"
#include "views/mapobjects/kinds/GlobalBuildingKindViews.h"
#include "views/mapobjects/kinds/HighwayRoadObjectView.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "views/mapobjects/kinds/NonPlayableView.h"
#include "views/mapobjects/kinds/PlatformMapObjectView.h"
#include "views/mapobjects/kinds/ProductionBuildingViews.h"
#include "views/mapobjects/kinds/RockBuildingView.h"
#include "views/mapobjects/kinds/TradingBuildingViews.h"

namespace fd {
namespace {

// A scene object with a sprite renderer and the view of the kind on it, on the "Buildings" layer
// when the scene names it (the colliders the view makes sit on its object). One template serves
// many arts, so it carries no sprite: each view shows the picture of its model's art when it is
// initialised (MapObjectView::ShowArtSprite).
// `extras` adds what the kind's template carries beside them.
template <typename View>
void RegisterViewTemplate(assets::TemplateRegistry& registry, const char* name,
                          void (*extras)(engine::GameObject&, View&) = nullptr) {
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [extras](engine::GameObject& root) {
        if (const int buildings = input::LayerMask::NameToLayer("Buildings"); buildings >= 0) {
            root.SetLayer(buildings);
        }
        auto& sprite = root.AddComponent<ui::SpriteRenderer>();
        auto& view = root.AddComponent<View>();
        view.SpriteRenderer(&sprite);
        view.Root(&root.GetTransform());
        if (extras != nullptr) {
            extras(root, view);
        }
    });
}

// An inactive child of that name.
engine::GameObject& InactiveChild(engine::GameObject& root, const char* name) {
    engine::GameObject& child = root.CreateChild(name);
    child.SetActive(false);
    return child;
}

template <typename View>
void AddCompleteFx(engine::GameObject& root, View& view) {
    view.OnCompleteFx = &InactiveChild(root, "OnCompleteFx");
}

// The crop products a field's template has sprites for (product 1: wheat).
constexpr int kCropTemplateProducts[] = {1};

// The growth phase of the field `view` shows: a model without a crop reward (debris shown by the
// field's view) is bare; a field without a next level is ripe.
AgriculturalFieldState FieldPhase(const CropBuildingView& view, const IMapObject& model,
                                  const ICropBuilding* crop) {
    if (crop == nullptr || !crop->Reward().has_value()) {
        return AgriculturalFieldState::Empty;
    }
    if (!view.IsNextLevelExist()) {
        return AgriculturalFieldState::Completed;
    }
    return model.Level() == 1 ? AgriculturalFieldState::FirstGrowthPhase
                              : AgriculturalFieldState::SecondGrowthPhase;
}

// Runs after each initialisation of a field's view: the phase object of the model's phase is
// active and shows the crop of its product (the bare field for the empty phase); the others are
// hidden and off.
void ShowFieldPhase(CropBuildingView& view) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (model == nullptr) {
        return;
    }
    const auto* crop = engine::CachedDynamicCast<const ICropBuilding>(model.get());
    const AgriculturalFieldState phase = FieldPhase(view, *model, crop);
    const int product = phase == AgriculturalFieldState::Empty ? 0 : crop->Reward()->ProductId;
    for (FieldSateView* field : view.GetGameObject().GetComponentsInChildren<FieldSateView>(true)) {
        if (field->State() != phase) {
            field->Hide();
            field->GetGameObject().SetActive(false);
            continue;
        }
        field->GetGameObject().SetActive(true);
        if (phase == AgriculturalFieldState::Empty) {
            field->Hide();
        } else {
            field->ShowState(product);
        }
    }
    FD_LOG(LoggingChannel::Ui, "[FieldSateView] Map object " + std::to_string(model->MapID().Value()) +
                                   " shows " + std::string(AgriculturalFieldStateName(phase)) +
                                   " of product " + std::to_string(product));
}

// The field's four phase objects, each with its bare field and one crop sprite per product, and
// the event that picks one at each initialisation.
void AddCropFieldPhases(engine::GameObject& root, CropBuildingView& view) {
    AddCompleteFx(root, view);
    constexpr AgriculturalFieldState phases[] = {
        AgriculturalFieldState::Empty, AgriculturalFieldState::FirstGrowthPhase,
        AgriculturalFieldState::SecondGrowthPhase, AgriculturalFieldState::Completed};
    for (const AgriculturalFieldState phase : phases) {
        const std::string phaseName(AgriculturalFieldStateName(phase));
        engine::GameObject& phaseObject = InactiveChild(root, phaseName.c_str());
        auto& field = phaseObject.AddComponent<FieldSateView>();
        field._state = phase;
        engine::GameObject& bare = phaseObject.CreateChild("Agricultura");
        bare.AddComponent<ui::SpriteRenderer>().SetSprite(
            ui::Sprite{"CropField_" + phaseName, 200.0f, 100.0f, {100.0f, 0.0f}});
        field._agricultura = &bare;
        field._newCropsRenderers.emplace();
        for (const int product : kCropTemplateProducts) {
            const std::string name = "Crop_" + std::to_string(product) + "_" + phaseName;
            engine::GameObject& cropObject = phaseObject.CreateChild(name);
            auto& sprite = cropObject.AddComponent<ui::SpriteRenderer>();
            sprite.SetSprite(ui::Sprite{name, 200.0f, 100.0f, {100.0f, 0.0f}});
            sprite.SortingOrder = 1;
            sprite.SetEnabled(false);
            auto& entry = cropObject.AddComponent<AgroFieldState>();
            entry.Renderer = &sprite;
            entry.ProductId = product;
            field._newCropsRenderers->push_back(&entry);
        }
    }
    view.OnViewInitialized.push_back(&ShowFieldPhase);
}

void AddTapParticles(engine::GameObject& root, EventBuildingMapObjectView& view) {
    view._particlesToPlayOnTap.push_back(&InactiveChild(root, "TapParticles"));
}

void AddPlatformGroups(engine::GameObject& root, PlatformMapObjectView& view) {
    view._center = engine::ObjectRef<engine::GameObject>(&root.CreateChild("Center"));
    for (int index = 0; index < 2; ++index) {
        const std::string name = "Group_" + std::to_string(index);
        auto& sprite = root.CreateChild(name).AddComponent<ui::SpriteRenderer>();
        sprite.SetSprite(ui::Sprite{name, 100.0f, 100.0f, {50.0f, 0.0f}});
        BuildingGroup group;
        group.sprites.emplace_back(&sprite);
        view._groups.push_back(group);
    }
    constexpr int side = kPlatformTemplateSide;
    view._vertices = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    view._materialDefault = std::make_shared<engine::Material>("PlatformSlotDefault", "Sprites/Default");
    view._materialPreview = std::make_shared<engine::Material>("PlatformSlotPreview", "Sprites/Default");
    view._materialRequired = std::make_shared<engine::Material>("PlatformSlotRequired", "Sprites/Default");
}

// The producing buildings' state machine: idle until a production starts ("Work" set), back to
// idle when the last slot is done ("Idle" set); the production animation component sets one and
// resets the other.
std::shared_ptr<const engine::AnimatorController> ProductionWorkStates() {
    static const std::shared_ptr<const engine::AnimatorController> states = [] {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->defaultState = "Idle";
        controller->states = {{"Idle", {}}, {"Work", {}}};
        controller->transitions = {{"", "Work", {{engine::AnimatorConditionMode::If, "Work", 0}}},
                                   {"", "Idle", {{engine::AnimatorConditionMode::If, "Idle", 0}}}};
        return std::shared_ptr<const engine::AnimatorController>(std::move(controller));
    }();
    return states;
}

template <typename View>
void AddWorkAnimator(engine::GameObject& root, View& view) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(ProductionWorkStates());
    view.Animator(&animator);
}

}  // namespace

MapCharacterView& BuildMapCharacterView(engine::GameObject& root) {
    if (const int characters = input::LayerMask::NameToLayer("Character"); characters >= 0) {
        root.SetLayer(characters);
    }
    auto& sprite = root.AddComponent<ui::SpriteRenderer>();
    // A standing figure of one cell's width and two cells' height, its feet at the pivot.
    sprite.SetSprite(ui::Sprite{"MapCharacter", 100.0f, 200.0f, {50.0f, 0.0f}});
    auto& view = root.AddComponent<MapCharacterView>();
    view.SpriteRenderer(&sprite);
    view.Root(&root.GetTransform());
    return view;
}

void RegisterMapObjectViewTemplates(assets::TemplateRegistry& registry) {
    RegisterViewTemplate<MapObjectView>(registry, kPlainMapObjectViewTemplate);
    RegisterViewTemplate<DwellingMapObjectView>(registry, kDwellingMapObjectViewTemplate);
    RegisterViewTemplate<DecorationMapObjectView>(registry, kDecorationMapObjectViewTemplate);
    RegisterViewTemplate<CastleMapObjectView>(registry, kCastleMapObjectViewTemplate);
    RegisterViewTemplate<NonPlayableView>(registry, kNonPlayableViewTemplate);
    RegisterViewTemplate<RockBuildingView>(registry, kRockBuildingViewTemplate);
    RegisterViewTemplate<FactoryMapObjectView>(registry, kFactoryMapObjectViewTemplate,
                                               &AddWorkAnimator<FactoryMapObjectView>);
    RegisterViewTemplate<MineMapObjectView>(registry, kMineMapObjectViewTemplate,
                                            &AddWorkAnimator<MineMapObjectView>);
    RegisterViewTemplate<AnimalBuildingView>(registry, kAnimalBuildingViewTemplate,
                                             &AddWorkAnimator<AnimalBuildingView>);
    RegisterViewTemplate<CropBuildingView>(registry, kCropBuildingViewTemplate, &AddCropFieldPhases);
    RegisterViewTemplate<ServiceBuildingMapObjectView>(registry, kServiceBuildingMapObjectViewTemplate);
    RegisterViewTemplate<HospitalMapObjectView>(registry, kHospitalMapObjectViewTemplate);
    RegisterViewTemplate<PoliceMapObjectView>(registry, kPoliceMapObjectViewTemplate);
    RegisterViewTemplate<SchoolMapObjectView>(registry, kSchoolMapObjectViewTemplate);
    RegisterViewTemplate<EntertaimentMapObjectView>(registry, kEntertaimentMapObjectViewTemplate);
    RegisterViewTemplate<LaboratoryMapObjectView>(registry, kLaboratoryMapObjectViewTemplate);
    RegisterViewTemplate<GeneratorBuildingObjectView>(registry, kGeneratorBuildingObjectViewTemplate);
    RegisterViewTemplate<SeaportMapObjectView>(registry, kSeaportMapObjectViewTemplate);
    RegisterViewTemplate<CityHallMapObjectView>(registry, kCityHallMapObjectViewTemplate);
    RegisterViewTemplate<FoodSupplyMapObjectView>(registry, kFoodSupplyMapObjectViewTemplate);
    RegisterViewTemplate<WarehouseBuildingView>(registry, kWarehouseBuildingViewTemplate);
    RegisterViewTemplate<UnknownBuildingView>(registry, kUnknownBuildingViewTemplate);
    RegisterViewTemplate<EventBuildingMapObjectView>(registry, kEventBuildingMapObjectViewTemplate,
                                                     &AddTapParticles);
    RegisterViewTemplate<RewardedEventBuildingMapObjectView>(registry,
                                                             kRewardedEventBuildingMapObjectViewTemplate);
    RegisterViewTemplate<RuinMapObjectView>(registry, kRuinMapObjectViewTemplate);
    RegisterViewTemplate<DebrisBuildingView>(registry, kDebrisBuildingViewTemplate,
                                             &AddCompleteFx<DebrisBuildingView>);
    RegisterViewTemplate<GemBuildingView>(registry, kGemBuildingViewTemplate,
                                          &AddCompleteFx<GemBuildingView>);
    RegisterViewTemplate<FloraBuildingView>(registry, kFloraBuildingViewTemplate);
    RegisterViewTemplate<RewardMapObjectView>(registry, kRewardMapObjectViewTemplate);
    RegisterViewTemplate<PlatformMapObjectView>(registry, kPlatformMapObjectViewTemplate, &AddPlatformGroups);
    RegisterViewTemplate<TradingShopBuildingView>(registry, kTradingShopBuildingViewTemplate);
    RegisterViewTemplate<TradingMarketBuildingView>(registry, kTradingMarketBuildingViewTemplate);
    RegisterViewTemplate<IntercityRoadView>(registry, kIntercityRoadViewTemplate);
    if (!registry.Has(kRoadMapObjectViewTemplate)) {
        // A road cell is touched on a flat box of a child object on the ground layer (the view
        // sizes it to the cell), which the material modes leave on: a touch on a road is a touch
        // on the ground, and the road modes find the road under it by its cell. The sprite hangs
        // under a holder that carries the tile's rotation, while the view itself lies unturned.
        registry.Register(kRoadMapObjectViewTemplate, [](engine::GameObject& root) {
            engine::GameObject& cell = root.CreateChild(RoadMapObjectView::kCellColliderName);
            if (const int buildings = input::LayerMask::NameToLayer("Buildings"); buildings >= 0) {
                root.SetLayer(buildings);
            }
            if (const int ground = input::LayerMask::NameToLayer("Ground"); ground >= 0) {
                cell.SetLayer(ground);
            }
            cell.AddComponent<input::BoxCollider>();
            auto& sprite =
                root.CreateChild("SpriteHolder").CreateChild("Sprite").AddComponent<ui::SpriteRenderer>();
            auto& view = root.AddComponent<RoadMapObjectView>();
            view.SpriteRenderer(&sprite);
            view.Root(&root.GetTransform());
            view.NormalMaterial = std::make_shared<engine::Material>("RoadNormal", "Sprites/Default");
            view.NewMaterial = std::make_shared<engine::Material>("RoadNew", "Sprites/Default");
            view.DeleteMaterial = std::make_shared<engine::Material>("RoadDelete", "Sprites/Default");
        });
    }
    if (!registry.Has(kHighwayRoadObjectViewTemplate)) {
        // A highway piece is tapped on a box over its cell on the buildings layer; its looks are
        // three style groups of one sprite each.
        registry.Register(kHighwayRoadObjectViewTemplate, [](engine::GameObject& root) {
            if (const int buildings = input::LayerMask::NameToLayer("Buildings"); buildings >= 0) {
                root.SetLayer(buildings);
            }
            root.AddComponent<input::BoxCollider>();
            auto& view = root.AddComponent<HighwayRoadObjectView>();
            view.Root(&root.GetTransform());
            for (int style = 0; style < kHighwayStyleCount; ++style) {
                const std::string name = "Highway_" + std::to_string(style);
                auto& sprite = root.CreateChild(name).AddComponent<ui::SpriteRenderer>();
                sprite.SetSprite(ui::Sprite{name, 100.0f, 100.0f, {50.0f, 0.0f}});
                view._groups.push_back({style, {engine::ObjectRef<ui::SpriteRenderer>(&sprite)}});
            }
            view.SpriteRenderer(view._groups.front().sprites.front().Get());
        });
    }
    if (!registry.Has(kMapCharacterViewTemplate)) {
        registry.Register(kMapCharacterViewTemplate, &BuildMapCharacterView);
    }
}

}  // namespace fd
