#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/production/CityProductionSubsystem.h"
#include "city/production/GeneratorQueue.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "server/ServerEndpointStubs.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace generator_queue_tests {

constexpr int kStatue = 21;

// A building as the queue handles it: the generators' models and the placed wishes.
class Building : public StubMapBuilding {
public:
    Id_IMapObjectType ObjectTypeID() const override { return typeId; }
    void ObjectTypeID(Id_IMapObjectType value) override { typeId = value.Value(); }
    int Level() const override { return level; }
    void Level(int value) override { level = value; }
    Vector2F MapPosition() const override { return position; }
    void MapPosition(Vector2F value) override { position = value; }
    fd::Id<IBusinessSector> SectorId() const override { return fd::Id<IBusinessSector>(sector); }
    void SectorId(fd::Id<IBusinessSector> value) override { sector = value.Value(); }
    bool InstantiateInvisibleView() const override { return invisible; }
    void InstantiateInvisibleView(bool value) override { invisible = value; }
    bool IsLanding() const override { return landing; }
    void IsLanding(bool value) override { landing = value; }
    using StubMapBuilding::Dimensions;
    Vector2F Dimensions() const override { return dimensions; }
    void AddRewardAfterCreatedBuilding(ExperienceType type) override { rewards.push_back(type); }
    std::shared_ptr<MapCharacterData> CharacterOrderData() const override { return data; }
    std::shared_ptr<IMapObject> Clone() override {
        auto copy = std::make_shared<Building>();
        copy->typeId = typeId;
        copy->level = level;
        return copy;
    }

    int typeId = kStatue;
    int level = 1;
    Vector2F position;
    Vector2F dimensions{1.0f, 1.0f};
    int sector = 0;
    bool invisible = false;
    bool landing = false;
    std::vector<ExperienceType> rewards;
    std::shared_ptr<MapCharacterData> data;
};

// A generator of one character, with its data.
class Generator final : public Building, public IGenerator {
public:
    explicit Generator(int id) : characterId(id) {}
    int CharacterID() const override { return characterId; }
    bool IsActive() const override { return data != nullptr; }
    std::optional<WishesTimerData> UpdateWishes(const std::vector<WishData>& wishes, float,
                                                std::int64_t) override {
        updates.push_back(wishes);
        return std::nullopt;
    }
    int characterId;
    std::vector<std::vector<WishData>> updates;
};

// Puts the objects on the map at once (or, when `deferred`, when the test says), each with a view.
class Placing final : public IBuildingService {
public:
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int) const override { return -1; }
    void FinalizeMapObjectConstruction(IMapBuilding&, SyncCallback) override {}
    void SyncBuilding(IMapBuilding&, SyncCallback) override {}
    int GetBuildingConstructionTime(Id_IMapObject) override { return 0; }
    void ConstructMapObjectLocal(ICityMap&, std::shared_ptr<IMapObject> object,
                                 std::optional<engine::Vector2Int> cell,
                                 ConstructedCallback callback) override {
        object->MapPosition(Vector2F(static_cast<float>(cell->x), static_cast<float>(cell->y)));
        constructed.push_back(object);
        if (deferred) {
            pending.emplace_back(object, std::move(callback));
            return;
        }
        callback(object);
    }
    void SyncBuildings(const SpawnedBuildings& spawned, const std::vector<MapObjectData>& records) override {
        synced.emplace_back(spawned, records.size());
    }
    // Answers the oldest construction still waiting.
    void AnswerNext() {
        auto [object, callback] = std::move(pending.front());
        pending.pop_front();
        callback(object);
    }

    bool deferred = false;
    std::deque<std::pair<std::shared_ptr<IMapObject>, ConstructedCallback>> pending;
    std::vector<std::shared_ptr<IMapObject>> constructed;
    std::vector<std::pair<SpawnedBuildings, std::size_t>> synced;
};

// Hands out the free cells of its list in turn and records the locks.
class Cells final : public StubMapObjectPlacementService {
public:
    std::optional<engine::Vector2Int> GetConstructableCameraPosition(engine::Vector2Int start,
                                                                     const SearchData&,
                                                                     tasks::CancellationToken) override {
        starts.push_back(start);
        if (free.empty()) {
            return std::nullopt;
        }
        const engine::Vector2Int cell = free.front();
        free.pop_front();
        return cell;
    }
    void LockLocation(engine::Vector2Int cell, engine::Vector2Int size, BusinessSectorsTypes) override {
        ++locked[{cell.x, cell.y}];
        lockedSizes.push_back(size);
    }
    void UnlockLocation(engine::Vector2Int cell, engine::Vector2Int, BusinessSectorsTypes) override {
        --locked[{cell.x, cell.y}];
    }
    int LockedCells() const {
        int count = 0;
        for (const auto& [cell, locks] : locked) {
            count += locks;
        }
        return count;
    }
    std::deque<engine::Vector2Int> free;
    std::vector<engine::Vector2Int> starts;
    std::map<std::pair<int, int>, int> locked;
    std::vector<engine::Vector2Int> lockedSizes;
};

// The views of the map objects, made on the test's engine.
class Views final : public fd::testing::GameManagerStub {
public:
    explicit Views(engine::Engine& engine) : m_engine(engine) {}
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& object) const override {
        const auto found = views.find(object.get());
        return found != views.end() ? found->second : nullptr;
    }
    MapObjectView& Show(const std::shared_ptr<IMapObject>& object) {
        MapObjectView& view = m_engine.CreateGameObject("View").AddComponent<MapObjectView>();
        views[object.get()] = &view;
        return view;
    }
    std::map<const IMapObject*, MapObjectView*> views;

private:
    engine::Engine& m_engine;
};

// The server's side of the claims: records them and answers when the test says.
class Claims final : public CityLifeEndpointsStub<> {
public:
    struct Sent {
        int characterId;
        std::vector<ClaimedWishData> wishes;
        std::function<void(CollectBuildingsResponse)> answer;
    };
    void ClaimGenerator(int characterId, const std::vector<ClaimedWishData>& wishes,
                        std::function<void(CollectBuildingsResponse)> onComplete) override {
        sent.push_back({characterId, wishes, std::move(onComplete)});
    }
    void GetSingleCharacterData(int characterId,
                                std::function<void(std::vector<MapCharacterData>)> callback) override {
        dataAsked.emplace_back(characterId, std::move(callback));
    }
    std::vector<Sent> sent;
    std::vector<std::pair<int, std::function<void(std::vector<MapCharacterData>)>>> dataAsked;
};

std::vector<int> Ids(const std::vector<ClaimedWishData>& wishes) {
    std::vector<int> ids;
    for (const ClaimedWishData& wish : wishes) {
        ids.push_back(wish.Id);
    }
    return ids;
}

// The real registration of the production unit, with doubles of the services the queue uses.
class GeneratorQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<ICityLifeEndpoints>().ToValue(claims);
        binder.Bind<IPlayerExperience>().ToValue(experience);
        binder.Bind<IMapObjectPlacementService>().ToValue(cells);
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingService>().ToValue(placing);
        binder.Bind<IGameManager>().ToValue(views);
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        binder.Bind<tween::Tweener>().ToValue(tweener);
        context.GetCommandBinder().BindSignal<SignalOnSeedCollected>();
        context.GetCommandBinder().BindSignal<SignalMapObjectTypeDiscovered>();
        CityProductionSubsystem().bind(context);
        queue = &binder.Get<GeneratorQueue>();
        queue->Init();
        auto statue = std::make_shared<Building>();
        catalogue->entries[{kStatue, 1}] = statue;
        catalogueStatue = statue;
        binder.Get<SignalOnSeedCollected>()
            .AddListener([this](int objects, int character) { collected.emplace_back(objects, character); })
            .Forget();
    }
    void TearDown() override {
        queue->Dispose();
        Logging::ActiveChannels(LoggingChannel::None);
    }

    // A registered generator of `characterId` with a view and these wishes (statues).
    std::shared_ptr<Generator> Register(int characterId, std::vector<int> wishIds, int claimAmount,
                                        bool withView = true) {
        auto generator = std::make_shared<Generator>(characterId);
        generator->data = std::make_shared<MapCharacterData>();
        generator->data->ClaimAmount = claimAmount;
        for (const int id : wishIds) {
            generator->data->Wishes.push_back(WishData{id, 0, {kStatue, 1}});
        }
        if (withView) {
            views->Show(generator);
        }
        queue->AddGenerator(generator.get());
        generators.push_back(generator);
        return generator;
    }
    void FreeCells(int count) {
        for (int i = 0; i < count; ++i) {
            cells->free.push_back({10 + i, 20});
        }
    }
    // A claim of `characterId`; the error it reported, if any.
    bool Claim(int characterId, std::optional<GeneratorError>* error = nullptr,
               engine::Vector3 spawn = {0.0f, 0.0f, 0.0f}, int* answers = nullptr) {
        return queue->Claim(
            &town, characterId,
            [answers](const CollectBuildingsResponse&) {
                if (answers != nullptr) {
                    ++*answers;
                }
            },
            [error](GeneratorError e) {
                if (error != nullptr) {
                    *error = e;
                }
            },
            spawn);
    }
    static CollectBuildingsResponse Answer(int buildings) {
        CollectBuildingsResponse answer;
        answer.MapObjectDatas = std::vector<MapObjectData>(static_cast<std::size_t>(buildings));
        answer.Wishes = std::vector<WishData>{};
        return answer;
    }
    bool Logged(const std::string& text) const {
        const auto messages = log.PlainMessages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    tween::Tweener tweener{engine};
    ioc::Context context;
    std::shared_ptr<Claims> claims = std::make_shared<Claims>();
    std::shared_ptr<FakePlayerExperience> experience = std::make_shared<FakePlayerExperience>();
    std::shared_ptr<Cells> cells = std::make_shared<Cells>();
    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    std::shared_ptr<Placing> placing = std::make_shared<Placing>();
    std::shared_ptr<Views> views = std::make_shared<Views>(engine);
    test::StubCityMap town;
    GeneratorQueue* queue = nullptr;
    std::shared_ptr<Building> catalogueStatue;
    std::vector<std::shared_ptr<Generator>> generators;
    std::vector<std::pair<int, int>> collected;
};

TEST_F(GeneratorQueueTest, TheRegistrationBindsTheQueueAsAGameServiceAfterTheBuildingService) {
    const Subsystem unit = CityProductionSubsystem();
    ASSERT_FALSE(unit.services.empty());
    const GameServiceDeclaration& row = unit.services.back();
    EXPECT_EQ(row.name, "jGeneratorQueue");
    ASSERT_EQ(row.needs.size(), 1u);
    EXPECT_EQ(row.needs[0], "jBuildingService");
    EXPECT_EQ(row.find(context.GetInjectionBinder()), static_cast<IGameService*>(queue));
    EXPECT_EQ(&context.GetInjectionBinder().Get<IGeneratorQueue>(), static_cast<IGeneratorQueue*>(queue));
}

// The wishes of lowest id are claimed, up to the claim amount, each on a cell found from the
// generator view's cell and locked until it is placed; the claim is sent with their cells.
TEST_F(GeneratorQueueTest, AClaimTakesTheLowestWishIdsUpToTheClaimAmount) {
    Register(7, {9, 4, 7, 1, 5}, 3);
    FreeCells(3);
    ASSERT_TRUE(Claim(7));
    ASSERT_EQ(claims->sent.size(), 1u);
    EXPECT_EQ(claims->sent[0].characterId, 7);
    EXPECT_EQ(Ids(claims->sent[0].wishes), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(claims->sent[0].wishes[1].X, 11);
    EXPECT_EQ(claims->sent[0].wishes[1].Y, 20);
    EXPECT_EQ(claims->sent[0].wishes[1].BuildingId, kStatue);
    const engine::Vector2Int viewCell = views->views.begin()->second->GridPosition();
    EXPECT_EQ(cells->starts, (std::vector<engine::Vector2Int>(3, viewCell)))
        << "from the generator view's cell";
    EXPECT_EQ(cells->LockedCells(), 0);
    for (const int id : {1, 4, 5}) {
        EXPECT_TRUE(queue->IsClaiming(id)) << id;
    }
    EXPECT_FALSE(queue->IsClaiming(9));
}

// The catalogue's own building stays as it is: each wish is placed from a copy made with a
// hidden view in the map's sector, on a place of the wished building's footprint.
TEST_F(GeneratorQueueTest, WishesArePlacedFromCopiesOfTheCatalogue) {
    Register(7, {1, 2}, 2);
    FreeCells(2);
    catalogueStatue->dimensions = Vector2F(2.0f, 2.0f);
    ASSERT_TRUE(Claim(7));
    EXPECT_EQ(cells->lockedSizes, (std::vector<engine::Vector2Int>(2, engine::Vector2Int{2, 2})));
    ASSERT_EQ(placing->constructed.size(), 2u);
    for (const auto& placed : placing->constructed) {
        EXPECT_NE(placed, catalogueStatue);
        EXPECT_TRUE(placed->InstantiateInvisibleView());
        EXPECT_EQ(placed->SectorId().Value(), static_cast<int>(BusinessSectorsTypes::Town));
    }
    EXPECT_FALSE(catalogueStatue->InstantiateInvisibleView());
    EXPECT_FLOAT_EQ(catalogueStatue->MapPosition().X, 0.0f);
}

// Why a claim places nothing: no wish left (all in flight), no cell, no view of the character,
// no generator of it; a level-up being counted refuses without an error.
TEST_F(GeneratorQueueTest, AClaimThatPlacesNothingSaysWhy) {
    struct Case {
        const char* name;
        bool view;
        int cells;
        bool inFlight;
        bool calculating;
        std::optional<GeneratorError> error;
    };
    for (const Case& c : {Case{"in flight", true, 4, true, false, GeneratorError::NotAvailableWishers},
                          Case{"no cell", true, 0, false, false, GeneratorError::NotEnoughSpace},
                          Case{"no view", false, 4, false, false, GeneratorError::NotAvailableWishers},
                          Case{"level-up", true, 4, false, true, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        // Each case a character of its own, with wish ids of its own.
        const int character = 70 + static_cast<int>(generators.size());
        Register(character, {character * 10, character * 10 + 1}, 2, c.view);
        cells->free.clear();
        FreeCells(c.cells);
        if (c.inFlight) {
            ASSERT_TRUE(Claim(character));
        }
        experience->calculating = c.calculating;
        std::optional<GeneratorError> error;
        EXPECT_FALSE(Claim(character, &error));
        EXPECT_EQ(error, c.error);
        experience->calculating = false;
    }
    EXPECT_TRUE(Logged("[GeneratorQueue] Couldn't find character for character id 72"));
    std::optional<GeneratorError> error;
    EXPECT_FALSE(Claim(99, &error));
    EXPECT_EQ(error, GeneratorError::NotAvailableWishers);
}

// Cells for some wishes and then none: the ones queued are claimed without an error. A wish
// whose building the catalogue lacks is skipped, its cell freed and not sent.
TEST_F(GeneratorQueueTest, OnlyTheWishesThatCanBePlacedAreSent) {
    auto generator = Register(7, {1, 2, 3}, 3);
    generator->data->Wishes[1].Building.Id = 404;
    FreeCells(2);
    std::optional<GeneratorError> error;
    ASSERT_TRUE(Claim(7, &error));
    EXPECT_FALSE(error.has_value());
    ASSERT_EQ(claims->sent.size(), 1u);
    EXPECT_EQ(Ids(claims->sent[0].wishes), std::vector<int>{1});
    EXPECT_EQ(cells->LockedCells(), 0);
    EXPECT_TRUE(Logged("Could not find a place to generate!"));
    EXPECT_TRUE(Logged("The catalogue has no building 404"));
}

// A spawn point other than zero moves the fly-in start 10 above it; zero leaves it where it was.
TEST_F(GeneratorQueueTest, OnlyANonZeroSpawnPointMovesTheFlyInStart) {
    Register(7, {1, 2, 3, 4, 5, 6}, 1);
    FreeCells(6);
    struct Case {
        engine::Vector3 spawn;
        engine::Vector3 start;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{1, 2, 3}, {1, 12, 3}},
                          Case{{0, 0, 0}, {1, 12, 3}}, Case{{0, 1e-6f, 0}, {1, 12, 3}}}) {
        ASSERT_TRUE(Claim(7, nullptr, c.spawn));
        EXPECT_FLOAT_EQ(queue->SpawnPosition().x, c.start.x);
        EXPECT_FLOAT_EQ(queue->SpawnPosition().y, c.start.y);
        EXPECT_FLOAT_EQ(queue->SpawnPosition().z, c.start.z);
    }
}

// Claims made while a placing run waits for its constructions join that run; it sends one
// request per character, each answered to its own handler, and frees the wishes once every
// request is answered. The answer gives the placed buildings the server's records by cell.
TEST_F(GeneratorQueueTest, ARunSendsOneRequestPerCharacterAndAnswersEach) {
    Register(7, {1}, 1);
    Register(8, {2}, 1);
    FreeCells(2);
    placing->deferred = true;
    int answers7 = 0;
    int answers8 = 0;
    ASSERT_TRUE(Claim(7, nullptr, {}, &answers7));
    ASSERT_TRUE(queue->IsPlacing());
    ASSERT_TRUE(Claim(8, nullptr, {}, &answers8));
    placing->AnswerNext();
    EXPECT_TRUE(claims->sent.empty());
    placing->AnswerNext();
    ASSERT_EQ(claims->sent.size(), 2u);
    EXPECT_EQ(claims->sent[0].characterId, 7);
    EXPECT_EQ(claims->sent[1].characterId, 8);
    EXPECT_EQ(queue->RequestCounter(), 2);

    claims->sent[1].answer(Answer(1));
    EXPECT_EQ(answers8, 1);
    EXPECT_EQ(answers7, 0);
    EXPECT_TRUE(queue->IsClaiming(1)) << "a request is still outstanding";
    ASSERT_EQ(placing->synced.size(), 1u);
    EXPECT_TRUE(placing->synced[0].first.contains(engine::Vector2Int{11, 20}));
    claims->sent[0].answer(Answer(1));
    EXPECT_EQ(answers7, 1);
    EXPECT_FALSE(queue->IsClaiming(1));
    EXPECT_FALSE(queue->IsClaiming(2));
    EXPECT_EQ(collected, (std::vector<std::pair<int, int>>{{1, 8}, {1, 7}}));
}

// The placed buildings fly in from the spawn point over 0.7 s, untouchable and landing; 0.7 s
// after the start they can be touched and give their placing reward.
TEST_F(GeneratorQueueTest, PlacedBuildingsFlyInAndLandOnTheFrameClock) {
    Register(7, {1}, 1);
    FreeCells(1);
    MapObjectView* view = nullptr;
    placing->deferred = true;
    ASSERT_TRUE(Claim(7, nullptr, {5, 0, 0}));
    auto placed = std::dynamic_pointer_cast<Building>(placing->pending.front().first);
    view = &views->Show(placed);
    view->Transform().SetPosition({1, 1, 0});
    view->GetGameObject().SetActive(false);
    placing->AnswerNext();
    EXPECT_TRUE(placed->IsLanding());
    EXPECT_FALSE(view->Interactable);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(view->Transform().Position().y, 10.0f);
    for (int frame = 0; frame < 6; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_TRUE(placed->IsLanding());
    EXPECT_TRUE(placed->rewards.empty());
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_FALSE(placed->IsLanding());
    EXPECT_TRUE(view->Interactable);
    EXPECT_EQ(placed->rewards, std::vector<ExperienceType>{ExperienceType::Placing});
    EXPECT_FLOAT_EQ(view->Transform().Position().x, 1.0f);
    EXPECT_FLOAT_EQ(view->Transform().Position().y, 1.0f);
}

// A generator whose map object is gone without leaving the queue (a reload empties the maps) is
// neither claimed from nor refreshed.
TEST_F(GeneratorQueueTest, AGeneratorThatIsGoneDropsOut) {
    Register(7, {1}, 1);
    Register(8, {2}, 1);
    views->views.clear();
    generators.clear();
    FreeCells(2);
    std::optional<GeneratorError> error;
    EXPECT_FALSE(Claim(7, &error));
    EXPECT_EQ(error, GeneratorError::NotAvailableWishers);
    context.GetInjectionBinder().Get<SignalMapObjectTypeDiscovered>().Dispatch(nullptr);
    engine.Tick(0.1f);
    EXPECT_TRUE(claims->dataAsked.empty());
}

// Discoveries of one frame start one refresh, after that frame: every active generator asks for
// its character's data, and the first entry's wishes become its own; an empty answer is logged.
TEST_F(GeneratorQueueTest, DiscoveriesOfOneFrameRefreshTheWishesOnce) {
    auto active = Register(7, {1}, 1);
    auto other = Register(8, {1}, 1);
    auto idle = Register(9, {}, 1);
    idle->data = nullptr;
    auto& discovered = context.GetInjectionBinder().Get<SignalMapObjectTypeDiscovered>();
    for (int i = 0; i < 3; ++i) {
        discovered.Dispatch(nullptr);
    }
    EXPECT_TRUE(queue->IsRefreshLocked());
    EXPECT_TRUE(claims->dataAsked.empty());
    engine.Tick(0.1f);
    EXPECT_FALSE(queue->IsRefreshLocked());
    ASSERT_EQ(claims->dataAsked.size(), 2u);
    EXPECT_EQ(claims->dataAsked[0].first, 7);
    EXPECT_EQ(claims->dataAsked[1].first, 8);
    MapCharacterData data;
    data.Wishes = {WishData{30, 5, {kStatue, 1}}};
    claims->dataAsked[0].second({data});
    claims->dataAsked[1].second({});
    ASSERT_EQ(active->updates.size(), 1u);
    EXPECT_EQ(active->updates[0][0].Id, 30);
    EXPECT_TRUE(other->updates.empty());
    EXPECT_TRUE(Logged("[GeneratorQueue] UpdateGeneratorWishes for character id 8 data is null"));
    discovered.Dispatch(nullptr);
    engine.Tick(0.1f);
    EXPECT_EQ(claims->dataAsked.size(), 4u);
}

}  // namespace generator_queue_tests
}  // namespace fd::test
