/*
 * Tests a service that caches the answers of asynchronous placement searches and runs them again
 * when map events may have made them stale. The fixture wires a retriever to a scripted placement
 * service, a settable loading state, a frame engine and the map signals. A test enqueues a search,
 * answers it by hand, dispatches map events, and then checks the issued requests, what the callers
 * received and how often the change signal fired. Searches and map events take effect only in the
 * GameReady state, so tests call Ready before expecting either. Requests are answered in the order
 * they were issued, so the order of the Answer calls decides which search gets which cell.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/ContinuousLocationRetriever.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/engine/Engine.h"
#include "support/CityMapStubs.h"
#include "support/MapObjectStubs.h"
#include "views/map/MapViewSignals.h"

#include <gtest/gtest.h>

namespace fd {
namespace continuous_location_retriever_tests {

using Cell = std::optional<engine::Vector2Int>;
using SearchType = IContinuousLocationRetriever::SearchType;

// A placement search whose asynchronous answers the test gives, one request at a time.
class ScriptedPlacementService final : public test::StubMapObjectPlacementService {
public:
    // One recorded search. An entry stays in the list after it is answered, so tests can still
    // check its kind, start and data by index.
    struct Request {
        SearchType kind;
        engine::Vector2Int start;
        SearchData data;
        CellCallback callback;
    };

    // Records the request instead of answering, so the test decides when the answer arrives. The
    // cancellation token is ignored: a request stays answerable even if its caller has given up.
    void GetFirstConstructablePositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                            tasks::CancellationToken, CellCallback callback) override {
        requests.push_back({SearchType::First, start, searchData, std::move(callback)});
    }
    // Recorded like the other search; the kind alone tells the tests which of the two entry points
    // was called.
    void GetConstructableCameraPositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                             tasks::CancellationToken, CellCallback callback) override {
        requests.push_back({SearchType::Camera, start, searchData, std::move(callback)});
    }

    // Answers the oldest open request.
    void Answer(Cell cell) {
        // A failed assertion leaves this method only; the calling test goes on.
        ASSERT_LT(answered, requests.size()) << "no open search";
        // The callback is moved out and the index advanced before the call, because the callback
        // may issue another request at once. That appends to the vector, which can reallocate it,
        // so no reference into it may be in use by then.
        CellCallback callback = std::move(requests[answered].callback);
        ++answered;
        callback(cell);
    }
    // Answered entries are not erased, so the open ones are the difference: five requests with
    // three answered leave 2.
    std::size_t Open() const { return requests.size() - answered; }

    std::vector<Request> requests;
    // Index of the next request to answer, and so also the number already answered. Reset it
    // whenever the list is cleared: a larger index than the list's size would make the unsigned
    // subtraction in Open wrap around.
    std::size_t answered = 0;
};

// Hands out its own property by reference, so a value set by a test reaches whoever subscribed
// through the interface. It starts in Startup, which is not yet ready.
class LoadingModel final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return state; }
    rx::ReactiveProperty<GameLoadingState> state{GameLoadingState::Startup};
};

// A building of the given type and footprint in a sector.
class Building final : public test::StubMapBuilding {
public:
    // The sector is kept as an int because the id returned by SectorId is built from one.
    Building(int typeId, Vector2F size, BusinessSectorsTypes sector)
        : m_typeId(typeId), m_size(size), m_sector(static_cast<int>(sector)) {}
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;
    // The footprint is in floats while a search holds whole cells, which lets a test pass a size
    // such as 2.5 by 2.9.
    Vector2F Dimensions() const override { return m_size; }
    Id_IMapObjectType ObjectTypeID() const override { return m_typeId; }
    // Built from the type in the same form as in Data, so two buildings of one type have the same
    // id.
    MapObjectId Id() override { return MapObjectId{m_typeId, 1, 0}; }
    fd::Id<IBusinessSector> SectorId() const override { return m_sector; }

private:
    int m_typeId;
    Vector2F m_size;
    int m_sector;
};

// Describes a search for a footprint in a sector. With kNoId both the type and the object id keep
// their defaults, which gives a search bound to no building type.
SearchData Data(int typeId, engine::Vector2Int size,
                BusinessSectorsTypes sector = BusinessSectorsTypes::Town) {
    SearchData data;
    data.BusinessSector = sector;
    data.BuildingDimension = size;
    if (typeId != SearchData::kNoId) {
        data.ObjectTypeId = typeId;
        data.MapObjectId = MapObjectId{typeId, 1, 0};
    }
    return data;
}

// Fills in the sector id alone, the one field these tests set on a sub-sector.
std::shared_ptr<CityLockedSector> SubSector(BusinessSectorsTypes sector) {
    auto locked = std::make_shared<CityLockedSector>();
    locked->BusinessSectorId = static_cast<int>(sector);
    return locked;
}

// The table cases act through a reference to the fixture, so its members are public.
class ContinuousLocationRetrieverTest : public ::testing::Test {
public:
    // Table tests call this again for each case to get a new retriever with an empty cache. The
    // placement double, the loading state and the change counter are not reset here, so a case
    // must reset whichever of them it depends on.
    void SetUp() override {
        retriever = std::make_unique<ContinuousLocationRetriever>();
        retriever->jPlacementService = &placement;
        retriever->jGameLoadingModel = &loading;
        retriever->jFrameHooks = &engine;
        retriever->jSignalOnMapObjectBuildFinished = &buildFinished;
        retriever->jSignalOnMapObjectRemoved = &removed;
        retriever->jSignalOnSubSectorStartedUnlocking = &unlocking;
        retriever->jSignalOnMapObjectMoved = &moved;
        // Connected before Init, so that a change signalled during Init would be counted too.
        m_changed = retriever->OnFreeLocationsChanged().AddListener([this] { ++changed; });
        // Runs last, when the service has all its pointers.
        retriever->Init();
    }

    // Enqueues made after this call the placement service at once; those already waiting need one
    // more engine tick.
    void Ready() { loading.state.SetValue(GameLoadingState::GameReady); }

    // Enqueues and keeps what the callback receives.
    std::shared_ptr<std::vector<Cell>> Enqueue(const SearchData& data, std::optional<bool> removeExisting,
                                               SearchType type = SearchType::Camera,
                                               engine::Vector2Int start = {0, 0}) {
        // The list is shared between the callback and the test, so it stays alive when a caller
        // discards the result and the answer comes later. A list rather than one cell also shows a
        // callback that ran twice or not at all.
        auto answers = std::make_shared<std::vector<Cell>>();
        auto keep = [answers](Cell cell) { answers->push_back(cell); };
        // No value selects the overload without the removal flag, which is a different case from
        // passing false.
        if (removeExisting.has_value()) {
            retriever->EnqueueGetConstructablePositionAsync(start, data, *removeExisting, type, keep);
        } else {
            retriever->EnqueueGetConstructablePositionAsync(start, data, type, keep);
        }
        return answers;
    }

    // The engine, the doubles and the signals are declared before the retriever, which holds plain
    // pointers to them. Members are destroyed in reverse order, so the retriever goes first.
    engine::Engine engine;
    ScriptedPlacementService placement;
    LoadingModel loading;
    SignalOnMapObjectBuildFinished buildFinished;
    SignalOnMapObjectRemoved removed;
    SignalOnSubSectorStartedUnlocking unlocking;
    SignalOnMapObjectMoved moved;
    std::unique_ptr<ContinuousLocationRetriever> retriever;
    // Number of change signals since the counter was last set to zero; tests reset it to leave out
    // what their preparation caused.
    int changed = 0;

private:
    signals::ScopedConnection m_changed;
};

// The first two ticks run in Startup and PostLoadingActions, and neither may start the search.
// Setting GameReady does not start it either; the third tick does.
TEST_F(ContinuousLocationRetrieverTest, EnqueuesWaitFrameByFrameUntilTheGameIsReady) {
    const auto answers = Enqueue(Data(10, {2, 2}), false);
    engine.Tick(0.016f);
    loading.state.SetValue(GameLoadingState::PostLoadingActions);
    engine.Tick(0.016f);
    EXPECT_TRUE(placement.requests.empty());

    Ready();
    // The wait looks again in the next frame.
    EXPECT_TRUE(placement.requests.empty());
    engine.Tick(0.016f);
    ASSERT_EQ(placement.requests.size(), 1u);
    EXPECT_TRUE(answers->empty());
    placement.Answer(engine::Vector2Int{4, 5});
    EXPECT_EQ(*answers, (std::vector<Cell>{engine::Vector2Int{4, 5}}));
}

// The two calls differ in start cell and removal flag, and neither is part of the key. The second
// call joins the open search, so its start {9, 9} never reaches the placement service.
TEST_F(ContinuousLocationRetrieverTest, CallersOfOneKeyShareOneSearchAndItsAnswer) {
    Ready();
    const auto first = Enqueue(Data(10, {2, 2}), false, SearchType::Camera, {1, 1});
    const auto second = Enqueue(Data(10, {2, 2}), true, SearchType::Camera, {9, 9});
    ASSERT_EQ(placement.requests.size(), 1u);
    EXPECT_EQ(placement.requests[0].start, (engine::Vector2Int{1, 1}));
    placement.Answer(engine::Vector2Int{3, 4});
    EXPECT_EQ(*first, (std::vector<Cell>{engine::Vector2Int{3, 4}}));
    EXPECT_EQ(*second, *first);
}

// Each case answers one search, looks at the number of cached tasks and then enqueues the same key
// again. With the flag set, a key is removed only if a position was found; the overload without
// the flag removes it in both cases.
TEST_F(ContinuousLocationRetrieverTest, EachOverloadRemovesTheKeyByItsOwnRule) {
    struct Case {
        const char* name;
        std::optional<bool> removeExisting;  // none: the three-argument overload
        Cell found;
        bool staysCached;
    };
    const std::vector<Case> cases = {
        {"kept when asked to keep, with a position", false, engine::Vector2Int{2, 2}, true},
        {"kept when asked to keep, without a position", false, std::nullopt, true},
        {"removed when asked to, with a position", true, engine::Vector2Int{2, 2}, false},
        {"kept when asked to remove, without a position", true, std::nullopt, true},
        {"always removed by the short form, with a position", std::nullopt, engine::Vector2Int{2, 2}, false},
        {"always removed by the short form, without a position", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This replaces the retriever and with it the cache. The placement double lives on, so its
        // requests and index are cleared by hand.
        SetUp();
        placement.requests.clear();
        placement.answered = 0;
        Ready();
        Enqueue(Data(10, {2, 2}), c.removeExisting);
        placement.Answer(c.found);
        EXPECT_EQ(retriever->Tasks().size(), c.staysCached ? 1u : 0u);

        // The next caller gets the cached answer at once, or starts a new search.
        const auto next = Enqueue(Data(10, {2, 2}), false);
        // The first search is in the count: 1 means the cache answered, 2 means a new search was
        // started.
        EXPECT_EQ(placement.requests.size(), c.staysCached ? 1u : 2u);
        // Without a cached answer the new search is still open, so there is nothing to compare
        // yet.
        if (c.staysCached) {
            EXPECT_EQ(*next, (std::vector<Cell>{c.found}));
        }
    }
}

// The three searches agree in size, sector and kind, so the building type alone keeps them apart.
// A search without a type counts as a key of its own.
TEST_F(ContinuousLocationRetrieverTest, CallersPlacingAnotherBuildingTypeGetTheirOwnSearch) {
    Ready();
    const auto house = Enqueue(Data(10, {2, 2}), false, SearchType::Camera, {1, 1});
    const auto farm = Enqueue(Data(20, {2, 2}), false, SearchType::Camera, {7, 7});
    const auto bare = Enqueue(Data(SearchData::kNoId, {2, 2}), false, SearchType::Camera, {5, 5});
    ASSERT_EQ(placement.requests.size(), 3u);
    // Each search runs with its caller's own data and start.
    EXPECT_EQ(placement.requests[0].data.ObjectTypeId, 10);
    EXPECT_EQ(placement.requests[1].data.ObjectTypeId, 20);
    EXPECT_EQ(placement.requests[1].start, (engine::Vector2Int{7, 7}));
    EXPECT_EQ(placement.requests[2].data.ObjectTypeId, SearchData::kNoId);
    // Answered in the order of the enqueues: house, farm, then the bare search, which finds
    // nothing.
    placement.Answer(engine::Vector2Int{1, 1});
    placement.Answer(engine::Vector2Int{8, 8});
    placement.Answer(std::nullopt);
    EXPECT_EQ(*house, (std::vector<Cell>{engine::Vector2Int{1, 1}}));
    EXPECT_EQ(*farm, (std::vector<Cell>{engine::Vector2Int{8, 8}}));
    EXPECT_EQ(*bare, (std::vector<Cell>{std::nullopt}));

    // A building of yet another type and the same size occupies cells: both searches that found a
    // position run again, each with its own data; the bare one had none and stays.
    buildFinished.Dispatch(std::make_shared<Building>(30, Vector2F(2, 2), BusinessSectorsTypes::Town));
    // Three first searches and two repeated ones. The new building has type 30, so the match goes
    // by size and sector, not by building type.
    ASSERT_EQ(placement.requests.size(), 5u);
    EXPECT_EQ(placement.requests[3].data.ObjectTypeId, 10);
    EXPECT_EQ(placement.requests[4].data.ObjectTypeId, 20);
    EXPECT_EQ(placement.requests[4].start, (engine::Vector2Int{7, 7}));
    EXPECT_EQ(changed, 1);  // the bare key needed nothing
    placement.Answer(engine::Vector2Int{2, 2});
    placement.Answer(engine::Vector2Int{9, 9});
    // One signal came at once for the bare key, and each of the two repeated searches adds one
    // with its answer: 1 + 2 = 3.
    EXPECT_EQ(changed, 3);
    // Tasks keep the order of their enqueues and a repeated search keeps its place, so index 1 is
    // still the farm.
    EXPECT_EQ(retriever->Tasks()[1].second->Result, (engine::Vector2Int{9, 9}));
}

// A build can only take a found position away, and a removal can only help a search that found
// none. The other pairings leave the cached answer valid, as does an event of another size or
// sector.
TEST_F(ContinuousLocationRetrieverTest, MapEventsRerunACachedSearchOnlyWhenItsAnswerCanBeWrong) {
    struct Case {
        const char* name;
        bool removal;  // else a build
        Cell cached;   // none: the search found nothing
        bool cachedAtAll;
        // Sector and size belong to the building in the event; the cached search is for 2 by 2
        // cells in Town in each case.
        BusinessSectorsTypes eventSector;
        // Fractions are cut off, not rounded: 2.5 by 2.9 becomes 2 by 2 and matches, while
        // rounding 2.9 up to 3 would miss the cached key.
        Vector2F eventSize;
        bool rerun;
    };
    const auto town = BusinessSectorsTypes::Town;
    const std::vector<Case> cases = {
        {"a build over a found position", false, engine::Vector2Int{3, 3}, true, town, {2, 2}, true},
        {"a build where nothing was found", false, std::nullopt, true, town, {2, 2}, false},
        {"a removal where nothing was found", true, std::nullopt, true, town, {2, 2}, true},
        {"a removal with a found position", true, engine::Vector2Int{3, 3}, true, town, {2, 2}, false},
        {"a build without a cached search", false, std::nullopt, false, town, {2, 2}, false},
        {"a build of another size", false, engine::Vector2Int{3, 3}, true, town, {3, 3}, false},
        {"a build in another sector",
         false,
         engine::Vector2Int{3, 3},
         true,
         BusinessSectorsTypes::Farm,
         {2, 2},
         false},
        {"a fractional footprint truncates to the cached size",
         false,
         engine::Vector2Int{3, 3},
         true,
         town,
         {2.5f, 2.9f},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        placement.requests.clear();
        placement.answered = 0;
        Ready();
        if (c.cachedAtAll) {
            Enqueue(Data(10, {2, 2}), false);
            placement.Answer(c.cached);
        }
        // The counter runs on from one case to the next, so it is cleared just before the event.
        changed = 0;
        const auto building = std::make_shared<Building>(10, c.eventSize, c.eventSector);
        if (c.removal) {
            removed.Dispatch(building);
        } else {
            buildFinished.Dispatch(building);
        }
        EXPECT_EQ(placement.Open(), c.rerun ? 1u : 0u);
        if (c.rerun) {
            // The views hear of it once the new answer is in.
            EXPECT_EQ(changed, 0);
            placement.Answer(engine::Vector2Int{6, 6});
            EXPECT_EQ(retriever->Tasks()[0].second->Result, (engine::Vector2Int{6, 6}));
        }
        // One signal is expected in each case. With nothing to search again it comes with the
        // event, even if no key matched; otherwise it waits for the new answer.
        EXPECT_EQ(changed, 1);
    }
}

// The cached search found nothing, so a valid removal of this size would start it again. That
// makes the missing request proof that both events were ignored. A building in the Global sector
// counts as having no sector.
TEST_F(ContinuousLocationRetrieverTest, ARemovalWithoutObjectOrSectorIsIgnored) {
    Ready();
    Enqueue(Data(10, {2, 2}), false);
    placement.Answer(std::nullopt);
    removed.Dispatch(nullptr);
    removed.Dispatch(std::make_shared<Building>(10, Vector2F(2, 2), BusinessSectorsTypes::Global));
    EXPECT_EQ(placement.Open(), 0u);
    EXPECT_EQ(changed, 0);
}

// The build arrives while the first search is still open. The refresh must wait for that answer,
// since only then is it known whether a position was found that the build may have taken.
TEST_F(ContinuousLocationRetrieverTest, ARefreshWaitsForTheSearchInProgress) {
    Ready();
    const auto answers = Enqueue(Data(10, {2, 2}), false);
    buildFinished.Dispatch(std::make_shared<Building>(10, Vector2F(2, 2), BusinessSectorsTypes::Town));
    // No second search while the first runs, and no word to the views yet.
    EXPECT_EQ(placement.requests.size(), 1u);
    EXPECT_EQ(changed, 0);
    // This one call delivers the answer to the caller and also makes the waiting refresh issue the
    // second request.
    placement.Answer(engine::Vector2Int{3, 3});
    // The caller got the first answer; the refresh then saw a position that may now be taken.
    EXPECT_EQ(*answers, (std::vector<Cell>{engine::Vector2Int{3, 3}}));
    ASSERT_EQ(placement.requests.size(), 2u);
    placement.Answer(engine::Vector2Int{5, 5});
    EXPECT_EQ(changed, 1);
}

// The searches for types 10 and 20 both hold {4, 4}, yet one move drops only the entry for type
// 10. The entry for type 20, which is of the other search kind, stays.
TEST_F(ContinuousLocationRetrieverTest, MovingOntoAFoundPositionDropsThatSearchOnly) {
    Ready();
    Enqueue(Data(10, {2, 2}), false);
    Enqueue(Data(20, {2, 2}), false, SearchType::First);
    Enqueue(Data(30, {2, 2}), false);
    placement.Answer(engine::Vector2Int{4, 4});
    placement.Answer(engine::Vector2Int{4, 4});
    placement.Answer(engine::Vector2Int{8, 8});
    auto mover = std::make_shared<Building>(40, Vector2F(1, 1), BusinessSectorsTypes::Town);

    // The mover covers 1 by 1 cells and the dropped search 2 by 2, so the sizes need not match;
    // what counts is the cell moved to.
    moved.Dispatch({0, 0}, {4, 4}, mover);
    ASSERT_EQ(retriever->Tasks().size(), 2u);
    EXPECT_EQ(retriever->Tasks()[0].first.ObjectTypeId, 20);
    EXPECT_EQ(retriever->Tasks()[1].first.ObjectTypeId, 30);
    // No cached search holds {1, 1}, so this move drops nothing.
    moved.Dispatch({0, 0}, {1, 1}, mover);
    EXPECT_EQ(retriever->Tasks().size(), 2u);
    // Dropping a key neither tells the views nor starts a search; the next enqueue does that work.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(placement.Open(), 0u);

    // The dropped key searches again.
    Enqueue(Data(10, {2, 2}), false);
    EXPECT_EQ(placement.Open(), 1u);
}

// The answers below leave types 10, 11 and 13 without a position and give type 12 the cell {1, 1}.
// Only keys without a position can gain from new ground, so type 12 is not searched again.
TEST_F(ContinuousLocationRetrieverTest, ASubSectorStartingToUnlockRefreshesItsSectorsKeysWithoutAPosition) {
    Ready();
    const auto farm = BusinessSectorsTypes::Farm;
    Enqueue(Data(10, {2, 2}, farm), false, SearchType::Camera);
    Enqueue(Data(11, {1, 1}, farm), false, SearchType::First);
    Enqueue(Data(12, {3, 3}, farm), false, SearchType::Camera);
    Enqueue(Data(13, {2, 2}, BusinessSectorsTypes::Town), false);
    placement.Answer(std::nullopt);
    placement.Answer(std::nullopt);
    placement.Answer(engine::Vector2Int{1, 1});
    placement.Answer(std::nullopt);
    changed = 0;

    // The sub-sectors are handled in list order: Farm reopens types 10 and 11, then Town reopens
    // type 13. After the four first searches these are requests 4 to 6.
    unlocking.Dispatch({SubSector(farm), SubSector(BusinessSectorsTypes::Town)});
    // Both Farm keys without a position, each with its own kind; the Town key only for the Town
    // sub-sector.
    ASSERT_EQ(placement.Open(), 3u);
    EXPECT_EQ(placement.requests[4].kind, SearchType::Camera);
    EXPECT_EQ(placement.requests[4].data.ObjectTypeId, 10);
    EXPECT_EQ(placement.requests[5].kind, SearchType::First);
    EXPECT_EQ(placement.requests[5].data.ObjectTypeId, 11);
    EXPECT_EQ(placement.requests[6].data.ObjectTypeId, 13);
    EXPECT_EQ(changed, 1);  // the key that had a position
    placement.Answer(std::nullopt);
    // Type 11 now has a position, so in the next round type 10 is the only Farm key left to search
    // again.
    placement.Answer(engine::Vector2Int{2, 2});
    placement.Answer(std::nullopt);
    // The signal for type 12 plus one for each of the three answers.
    EXPECT_EQ(changed, 4);

    // Once per matching sub-sector: two Farm sub-sectors re-run a search that still finds nothing
    // twice, one after the other.
    changed = 0;
    unlocking.Dispatch({SubSector(farm), SubSector(farm)});
    EXPECT_EQ(placement.Open(), 1u);
    placement.Answer(std::nullopt);
    EXPECT_EQ(placement.Open(), 1u);
    placement.Answer(std::nullopt);
    EXPECT_EQ(placement.Open(), 0u);
    // Two sub-sectors times three keys gives 6. Type 10 signals after each of its two answers,
    // while types 11 and 12 need no search.
    EXPECT_EQ(changed, 6);  // each refresh of the three Farm keys tells the views
}

// Listening starts when GameReady is reached and ends on leaving it or on Dispose. After Dispose a
// new ready state is not enough; Init has to run again.
TEST_F(ContinuousLocationRetrieverTest, MapEventsAreHeardOnlyWhileTheGameIsReady) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as their argument.
        void (*setUp)(ContinuousLocationRetrieverTest&);
        bool heard;
    };
    // The loading state carries over from case to case, since SetUp does not reset it. The case
    // before the game is ready must therefore stay first, while the state is still Startup.
    const std::vector<Case> cases = {
        {"before the game is ready", [](ContinuousLocationRetrieverTest&) {}, false},
        {"once ready", [](ContinuousLocationRetrieverTest& t) { t.Ready(); }, true},
        {"after leaving the ready state",
         [](ContinuousLocationRetrieverTest& t) {
             t.Ready();
             t.loading.state.SetValue(GameLoadingState::PostLoadingActions);
         },
         false},
        {"after Dispose",
         [](ContinuousLocationRetrieverTest& t) {
             t.Ready();
             t.retriever->Dispose();
         },
         false},
        {"after Dispose, a later ready state",
         [](ContinuousLocationRetrieverTest& t) {
             t.retriever->Dispose();
             t.Ready();
         },
         false},
        {"initialised again after Dispose",
         [](ContinuousLocationRetrieverTest& t) {
             t.Ready();
             t.retriever->Dispose();
             t.retriever->Init();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setUp(*this);
        changed = 0;
        const auto building = std::make_shared<Building>(10, Vector2F(2, 2), BusinessSectorsTypes::Town);
        buildFinished.Dispatch(building);
        removed.Dispatch(building);
        unlocking.Dispatch({SubSector(BusinessSectorsTypes::Town)});
        // Nothing is cached, so the build and the removal each signal at once, and the unlocking
        // finds no key to refresh: 1 + 1 + 0 = 2.
        EXPECT_EQ(changed, c.heard ? 2 : 0);
        EXPECT_EQ(retriever->ListenersActive(), c.heard);
    }
}

// The placement double still holds the callback after the retriever is destroyed. Calling it must
// reach neither the waiting caller nor the change signal.
TEST_F(ContinuousLocationRetrieverTest, AnAnswerArrivingAfterTheServiceIsGoneIsDropped) {
    Ready();
    const auto answers = Enqueue(Data(10, {2, 2}), false);
    retriever.reset();
    placement.Answer(engine::Vector2Int{1, 1});
    EXPECT_TRUE(answers->empty());
    EXPECT_EQ(changed, 0);
}

}  // namespace continuous_location_retriever_tests
}  // namespace fd
