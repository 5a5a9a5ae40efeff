/*
 * Wires the scene's fakes into the injection binder and puts decorations on the map. The
 * constructor binds the services and signals and registers a template for levels 1 to 3. Place
 * then builds a model and a view with a sprite and passes both to Show, which initialises the view
 * and enters the model in the map, the grid and the manager. Frames moves the engine on in fixed
 * steps, and the merge fake reads its clock from the same engine.
 */
#include "views/mapobjects/BuildingAnimationsFixture.h"

namespace fd::building_animations_fixture {

// Defaulted here and not in the class bodies, so these are ordinary non-inline functions defined
// once in this source file.
AnimatedModel::AnimatedModel() = default;
AnimatedModel::~AnimatedModel() = default;
DecorationCatalogue::DecorationCatalogue() = default;
DecorationCatalogue::~DecorationCatalogue() = default;
KeyGenerator::KeyGenerator() = default;
KeyGenerator::~KeyGenerator() = default;
CellGrid::CellGrid() = default;
CellGrid::~CellGrid() = default;
TownMap::TownMap() = default;
TownMap::~TownMap() = default;
TownManager::TownManager() = default;
TownManager::~TownManager() = default;
ScriptedPlacement::ScriptedPlacement() = default;
ScriptedPlacement::~ScriptedPlacement() = default;
BuildingAnimationsTest::~BuildingAnimationsTest() = default;

BuildingAnimationsTest::BuildingAnimationsTest() {
    binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
    binder.Bind<IVfxManager>().ToValue(static_cast<IVfxManager&>(vfx));
    binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
    binder.Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(generator));
    binder.Bind<IResourcesManager>().ToValue(static_cast<IResourcesManager&>(templates));
    binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(manager));
    binder.Bind<IMapObjectPlacementService>().ToValue(static_cast<IMapObjectPlacementService&>(placement));
    binder.Bind<IMergeService>().ToValue(static_cast<IMergeService&>(merge));
    binder.Bind<SignalMapObjectViewDrag>().ToValue(drag);
    binder.Bind<SignalOnReleaseTouch>().ToValue(release);
    binder.Bind<SignalMoveMapObjectView>().ToValue(moveView);
    binder.Bind<SignalMergeBuilding>().ToValue(mergeBuilding);
    binder.Bind<SignalMergeEnded>().ToValue(mergeEnded);
    binder.Bind<SignalOnMergePerform>().ToValue(mergePerform);
    binder.Bind<SignalOnMergeCancel>().ToValue(mergeCancel);
    binder.Bind<SignalMergeCompleted>().ToValue(mergeCompleted);
    binder.Bind<SignalEnableGrid>().ToValue(enableGrid);
    binder.Bind<SignalOnRestartToOriginalPosition>().ToValue(restart);
    binder.Bind<SignalAddLockedBuildingLocation>().ToValue(addLocked);
    binder.Bind<SignalRemoveLockedBuildingLocation>().ToValue(removeLocked);
    binder.Bind<SignalLocationUnlocked>().ToValue(locationUnlocked);
    // The manager's map pointer starts null and FindSectorListByTypeId dereferences it, so it is
    // set before a test can ask for anything.
    manager.map = &map;
    // Catalogue and templates cover the same levels. Level 2, for example, is listed under (20,
    // 2), and its template, keyed by type 20, art 7 and level 2, rests its sprite at kRestY[2] =
    // 0.8.
    for (int level = 1; level <= 3; ++level) {
        auto prototype = std::make_shared<AnimatedModel>();
        prototype->level = level;
        catalogue.entries[{kDecorationType, level}] = prototype;
        templates.AddTemplate(MapObjectId::Make(kDecorationType, kDecorationArt, level),
                              "Decoration " + std::to_string(level), [level](engine::GameObject& root) {
                                  // The builder holds its own copy of the level, so it does not
                                  // depend on the loop variable still existing when it runs.
                                  engine::GameObject& child = root.CreateChild("Sprite");
                                  child.GetTransform().SetLocalPosition({0.0f, kRestY[level], 0.0f});
                                  auto& sprite = child.AddComponent<ui::SpriteRenderer>();
                                  ui::Sprite picture;
                                  picture.name = "decoration-" + std::to_string(level);
                                  sprite.SetSprite(picture);
                                  // The root must already carry a MapObjectView when the builder
                                  // runs, as the result of the lookup is used unchecked.
                                  root.GetComponent<MapObjectView>()->SpriteRenderer(&sprite);
                              });
    }
    // Counts every dispatch and ignores the model, which is null when it comes from AnimatedModel.
    m_heard = mergeCompleted.AddListener([this](const std::shared_ptr<MapBuilding>&) { ++mergesCompleted; });
}

// The ids are taken before the model joins the list: the first one gets instance 1 and map id 100,
// the second 2 and 101.
MapObjectView& BuildingAnimationsTest::Place(Vector2Int cell, int level, Vector2F size) {
    auto model = std::make_shared<AnimatedModel>();
    model->level = level;
    model->dimensions = size;
    model->instance = static_cast<int>(models.size()) + 1;
    model->mapId = static_cast<int>(models.size()) + 100;
    models.push_back(model);
    NamedComponentsView& view =
        MakeView<NamedComponentsView>("Decoration view " + std::to_string(models.size()),
                                      std::vector<std::string_view>(std::begin(kNames), std::end(kNames)));
    engine::GameObject& child = view.GetGameObject().CreateChild("Sprite");
    // The sprite is in place before Show initialises the view.
    view.SpriteRenderer(&child.AddComponent<ui::SpriteRenderer>());
    Show(view, model, cell);
    return view;
}

// The view is initialised and positioned before the map, grid and manager know the model. Only the
// given cell is entered in the grid, whatever the dimensions. Showing a known model in another
// view replaces its manager entry but adds it to the map's objects again.
void BuildingAnimationsTest::Show(MapObjectView& view, const std::shared_ptr<AnimatedModel>& model,
                                  Vector2Int cell) {
    view.InitializeView(model);
    view.SetGridPosition(cell);
    view.OnPositionSet();
    map.objects.push_back(model);
    map.grid.SetMapObject(cell, model);
    manager.views[model.get()] = &view;
}

void BuildingAnimationsTest::Frames(float seconds) {
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.5 s gives 10
    // ticks, 0.12 s gives 2, and less than half a frame gives none.
    const int count = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < count; ++i) {
        engine.Tick(kFrame);
    }
}

}  // namespace fd::building_animations_fixture
