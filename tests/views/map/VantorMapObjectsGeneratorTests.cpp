#include "views/map/MapObjectsGeneratorFixture.h"

#include <gtest/gtest.h>

namespace fd::test::vantor_map_objects_generator_tests {

using namespace map_objects_generator_fixture;

// A model is a fresh clone of the prototype of its type id and level, given its pool, pushed and
// popped on the way out; two requests get two clones, and the prototype never leaves.
TEST_F(GeneratorTest, HandsOutClonesOfThePrototypeOfTypeIdAndLevel) {
    Add(1, 0);
    const Entry wanted = Add(1, 1);
    Add(2, 1);

    const auto first = generator.GetMapObjectModel(Id_IMapObjectType(1), 1);
    const auto second = generator.GetMapObjectModel(Id_IMapObjectType(1), 1);
    ASSERT_NE(AsFake(first), nullptr);
    ASSERT_NE(AsFake(second), nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, wanted);
    EXPECT_EQ(AsFake(first)->prototype, wanted.get());
    EXPECT_EQ(AsFake(second)->prototype, wanted.get());
    EXPECT_NE(first->pullSource(), nullptr);
    EXPECT_EQ(first->pullSource(), second->pullSource());
    EXPECT_EQ(AsFake(first)->pushes, 1);
    EXPECT_EQ(AsFake(first)->pops, 1);
    EXPECT_EQ(wanted->pullSource(), nullptr);
    EXPECT_EQ(wanted->pushes + wanted->pops, 0);
}

// A clone freed by its holder goes back to its pool and is the next one handed out; one dropped
// without being freed is simply gone and the pool makes another.
TEST_F(GeneratorTest, FreedClonesAreReusedAndDroppedOnesAreNot) {
    const Entry prototype = Add(4, 2);
    std::shared_ptr<IMapObject> model = generator.GetMapObjectModel(Id_IMapObjectType(4), 2);
    IMapObject* freed = model.get();
    model->FreeObject();
    model.reset();  // the pool keeps the idle clone alive

    std::shared_ptr<IMapObject> again = generator.GetMapObjectModel(Id_IMapObjectType(4), 2);
    EXPECT_EQ(again.get(), freed);
    EXPECT_EQ(AsFake(again)->pushes, 2);
    EXPECT_EQ(AsFake(again)->pops, 2);

    const std::weak_ptr<IMapObject> dropped = again;
    again.reset();  // dropped without FreeObject: the pool does not hold it
    EXPECT_TRUE(dropped.expired());
    const auto fresh = generator.GetMapObjectModel(Id_IMapObjectType(4), 2);
    ASSERT_NE(AsFake(fresh), nullptr);
    EXPECT_EQ(AsFake(fresh)->pushes, 1);
    EXPECT_EQ(AsFake(fresh)->prototype, prototype.get());
}

// An unknown (type id, level) yields null and one error line, and makes no pool for it.
TEST_F(GeneratorTest, UnknownKeyLogsAndMakesNothing) {
    Add(1, 1);
    EXPECT_EQ(generator.GetMapObjectModel(Id_IMapObjectType(1), 2), nullptr);
    EXPECT_EQ(generator.GetMapObjectModel(Id_IMapObjectType(9), 1), nullptr);
    EXPECT_EQ(Logged("MapObject with id:1 and level:2 was not found!"), 1);
    EXPECT_EQ(Logged("MapObject with id:9 and level:1 was not found!"), 1);
    EXPECT_EQ(generator.ObjectModelsPulls().size(), 1u);
}

// The pool key is the type id and the level: of two prototypes that differ only in art id, both
// are registered, and models come from the first one added.
TEST_F(GeneratorTest, PoolKeyLeavesTheArtIdOut) {
    Entry first = FakeCatalogueBuilding::Make(3, 1);
    first->fields.artId = 1;
    Entry second = FakeCatalogueBuilding::Make(3, 1);
    second->fields.artId = 2;
    generator.AddObjectModel(first);
    generator.AddObjectModel(second);
    EXPECT_EQ(generator.ObjectModelsPrototypes().size(), 2u);
    ASSERT_EQ(generator.ObjectModelsPulls().size(), 2u);
    EXPECT_EQ(AsFake(generator.GetMapObjectModel(Id_IMapObjectType(3), 1))->prototype, first.get());
}

// A second prototype of one key is a configuration error: logged with its key, left out without
// a pool, and the loading goes on; the first prototype keeps serving models.
TEST_F(GeneratorTest, DuplicatePrototypeIsLoggedAndTheFirstStays) {
    const Entry first = Add(5, 1);
    const Entry duplicate = Add(5, 1);
    const Entry after = Add(6, 1);

    EXPECT_EQ(Logged("WRONG CONFIG!"), 1);
    EXPECT_EQ(Logged("Id: 5, Level: 1, ArtId: 0"), 1);
    const auto errors =
        std::count_if(log.Entries().begin(), log.Entries().end(),
                      [](const engine::LogEntry& e) { return e.type == engine::LogType::Error; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(generator.ObjectModelsPrototypes().size(), 2u);
    EXPECT_EQ(generator.ObjectModelsPulls().size(), 2u);
    EXPECT_EQ(AsFake(generator.GetMapObjectModel(Id_IMapObjectType(5), 1))->prototype, first.get());
    EXPECT_EQ(AsFake(generator.GetMapObjectModel(Id_IMapObjectType(6), 1))->prototype, after.get());

    // Removing the left-out one leaves the first in place.
    generator.RemoveObjectModel(duplicate);
    EXPECT_NE(generator.GetMapObjectModel(Id_IMapObjectType(5), 1), nullptr);
    generator.RemoveObjectModel(first);
    EXPECT_EQ(generator.GetMapObjectModel(Id_IMapObjectType(5), 1), nullptr);
    EXPECT_EQ(generator.ObjectModelsPulls().size(), 1u);
}

// Clear forgets every prototype and pool: nothing is handed out until prototypes come again. A
// clone still placed forgets its pool, so freeing it later reaches no destroyed pool.
TEST_F(GeneratorTest, ClearEmptiesPrototypesAndPoolsAndDetachesPlacedClones) {
    Add(1, 1);
    Add(2, 1);
    const auto placed = generator.GetMapObjectModel(Id_IMapObjectType(1), 1);
    auto idle = generator.GetMapObjectModel(Id_IMapObjectType(2), 1);
    const std::weak_ptr<IMapObject> idleClone = idle;
    idle->FreeObject();
    idle.reset();
    ASSERT_FALSE(idleClone.expired());

    generator.Clear();

    EXPECT_TRUE(idleClone.expired());
    EXPECT_TRUE(generator.ObjectModelsPrototypes().empty());
    EXPECT_TRUE(generator.ObjectModelsPulls().empty());
    EXPECT_EQ(generator.GetMapObjectModel(Id_IMapObjectType(1), 1), nullptr);
    EXPECT_EQ(generator.CalculateBuildingVisualStyleLevel(MapObjectId{1, 1, 0}), MapObjectId{});
    EXPECT_EQ(placed->pullSource(), nullptr);
    placed->FreeObject();

    const Entry again = Add(1, 1);
    EXPECT_EQ(AsFake(generator.GetMapObjectModel(Id_IMapObjectType(1), 1))->prototype, again.get());
}

// The highest level among the prototypes of the building's kind and type id; 0 without any.
TEST_F(GeneratorTest, MaxLevelIsAmongPrototypesOfTheSameKindAndTypeId) {
    for (const int level : {1, 2, 4}) {
        Add(7, level);
    }
    Add(7, 9, MapObjectintTypes::CityHall);
    Add(8, 6);
    EXPECT_EQ(generator.GetMaxLevel(*FakeCatalogueBuilding::Make(7, 1)), 4);
    EXPECT_EQ(generator.GetMaxLevel(*FakeCatalogueBuilding::Make(7, 1, MapObjectintTypes::CityHall)), 9);
    EXPECT_EQ(generator.GetMaxLevel(*FakeCatalogueBuilding::Make(70, 1)), 0);
}

struct VisualCase {
    const char* name;
    MapObjectintTypes kind;
    int prototypeArtId;
    std::optional<ArtLevelData> art;
    MapObjectId expected;
    const char* logged;  // a line the lookup writes, or empty
};

class VisualStyleTest : public GeneratorTest, public ::testing::WithParamInterface<VisualCase> {};

// The visual id of a key: the prototype's art id and art level, city halls capped at level 3,
// kind None at level 0; without art the key itself.
TEST_P(VisualStyleTest, VisualIdOfTheKey) {
    const VisualCase& row = GetParam();
    Entry prototype = FakeCatalogueBuilding::Make(1, 1, row.kind);
    prototype->fields.artId = row.prototypeArtId;
    if (row.art) {
        prototype->fields.art = std::make_shared<const ArtLevelData>(*row.art);
    }
    generator.AddObjectModel(prototype);

    EXPECT_EQ(generator.CalculateBuildingVisualStyleLevel(prototype->Id()), row.expected);
    EXPECT_EQ(generator.CalculateBuildingVisualStyleLevel(prototype.get()), row.expected);
    if (std::string(row.logged).empty()) {
        EXPECT_TRUE(log.Entries().empty());
    } else {
        EXPECT_EQ(Logged(row.logged), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VisualStyleTest,
    ::testing::Values(
        VisualCase{"ArtDecides", MapObjectintTypes::Factory, 7, ArtLevelData(7, 2), {1, 2, 7}, ""},
        VisualCase{"ArtIdOfTheKeyDiffers",
                   MapObjectintTypes::Factory,
                   5,
                   ArtLevelData(7, 2),
                   {1, 2, 7},
                   "[CalculateBuildingVisualStyleLevel] Possible wrong art id for Id: 1, Level: 1, ArtId: 5. "
                   "Old ArtId: 5, New ArtId: 7"},
        VisualCase{"NoArtKeepsTheKey",
                   MapObjectintTypes::Factory,
                   3,
                   std::nullopt,
                   {1, 1, 3},
                   "[CalculateBuildingVisualStyleLevel] No Art Object found in Id: 1, Level: 1, ArtId: 3"},
        VisualCase{"CityHallIsCappedAt3", MapObjectintTypes::CityHall, 1, ArtLevelData(1, 5), {1, 3, 1}, ""},
        VisualCase{"CityHallBelowTheCap", MapObjectintTypes::CityHall, 1, ArtLevelData(1, 2), {1, 2, 1}, ""},
        VisualCase{"KindNoneIsLevel0",
                   MapObjectintTypes::None,
                   1,
                   ArtLevelData(1, 4),
                   {1, 0, 1},
                   "Invalid Map Object Type for Id: 1, Level: 1, ArtId: 1"}),
    [](const ::testing::TestParamInfo<VisualCase>& row) { return std::string(row.param.name); });

TEST_F(GeneratorTest, VisualIdOfNothingOrAnUnknownKeyIsZero) {
    Add(1, 1);
    EXPECT_EQ(generator.CalculateBuildingVisualStyleLevel(static_cast<IMapObject*>(nullptr)), MapObjectId{});
    EXPECT_EQ(generator.CalculateBuildingVisualStyleLevel(MapObjectId{1, 2, 0}), MapObjectId{});
    EXPECT_TRUE(log.Entries().empty());
}

class ModelsPullTest : public GeneratorTest {};

// The pool takes back only its own clones, once: the prototype, another pool's clone and a clone
// already idle are left alone.
TEST_F(ModelsPullTest, TakesBackOnlyItsOwnClonesOnce) {
    MapObjectModelsPull pull;
    MapObjectModelsPull other;
    const Entry prototype = FakeCatalogueBuilding::Make(1, 1);
    pull.InstanitePull(prototype);
    other.InstanitePull(FakeCatalogueBuilding::Make(2, 1));
    const auto mine = pull.Pop();
    const auto theirs = other.Pop();

    pull.PushInstance(prototype.get());
    pull.PushInstance(theirs.get());
    pull.PushInstance(nullptr);
    EXPECT_EQ(pull.IdleCount(), 0u);
    EXPECT_EQ(Logged("[MapObjectModelsPull]"), 3);

    pull.PushInstance(mine.get());
    pull.PushInstance(mine.get());
    EXPECT_EQ(pull.IdleCount(), 1u);
    EXPECT_EQ(AsFake(mine)->pushes, 2);
}

// Pre-made clones wait idle; the untyped route lends a clone the pool keeps alive until it comes
// back; a prototype that makes no clone yields nothing, logged.
TEST_F(ModelsPullTest, PreMadeLentAndFailedClones) {
    MapObjectModelsPull pull;
    const Entry prototype = FakeCatalogueBuilding::Make(1, 1);
    pull.InstanitePull(prototype.get(), 2);
    EXPECT_EQ(pull.IdleCount(), 2u);
    EXPECT_EQ(pull.Peek(), static_cast<IPullableObject*>(prototype.get()));

    IPullableObject* lent = pull.GetInstance();
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(pull.IdleCount(), 1u);
    lent->FreeObject();
    EXPECT_EQ(pull.IdleCount(), 2u);

    prototype->fields.refusesToClone = true;
    MapObjectModelsPull refusing;
    refusing.InstanitePull(prototype, 0);
    EXPECT_EQ(refusing.Pop(), nullptr);
    EXPECT_EQ(Logged("made no clone"), 1);

    MapObjectModelsPull unstarted;
    EXPECT_EQ(unstarted.Pop(), nullptr);
}

// The view half's services are taken when first needed: a context with the buildings group and
// the map views' registration alone makes the factory and serves models; a view request there
// logs which service is missing and yields no view.
TEST_F(GeneratorTest, AContextWithoutTheViewServicesServesModels) {
    ioc::Context bare;
    BuildingsBinds(bare);
    ViewsMapSubsystem().bind(bare);
    const auto made = bare.GetInjectionBinder().GetInstance<IMapObjectsGenerator>();
    ASSERT_NE(made, nullptr);
    made->AddObjectModel(FakeCatalogueBuilding::Make(1, 1));
    const auto model = made->GetMapObjectModel(Id_IMapObjectType(1), 1);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(made->GetMapObjectView(model.get()), nullptr);
    EXPECT_EQ(Logged("IResourcesManager"), 1);
}

}  // namespace fd::test::vantor_map_objects_generator_tests
