/*
 * Runs the dark-mode service against a context of the game's registrations and checks its regions,
 * lit views, attentions and signals. The fixture starts the context once per test; each case then
 * gets its own Run, which injects a fresh service and records what the signals report. Cases call
 * the service directly and compare its answers with those records. Game time moves only through
 * engine.Tick. Much of what is checked concerns the difference between being in dark mode and out
 * of it, and what leaving it forgets.
 */
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/triggers/DarkModeRegionSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameContext.h"
#include "triggers/DarkModeService.h"
#include "triggers/DarkModeViewSignals.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace dark_mode_service_tests {

using Rect = DarkModeRegion;
constexpr BusinessSectorsTypes kTown = BusinessSectorsTypes::Town;

// A dark-mode service injected from a context of the game's registrations, with what its signals
// reported.
class DarkModeServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        // The settings must be in the values before the context starts from them; the fixture then
        // keeps the context's own pointer to hand to views.
        values.cityMapSettings = std::make_shared<CityMapSettings>();
        testing::StartGameContext(context, values);
        settings = context.CityMapSettings;
    }

    // Resolves from the same binder that injects the service, so a signal fetched here is the one
    // the service dispatches.
    template <typename T>
    T& Instance() {
        return context.GetInjectionBinder().Get<T>();
    }

    // A fresh service on the context's signals, and listeners that count them.
    struct Run {
        // The listeners capture this Run's address, so a Run must stay where it was constructed
        // and not be copied or moved.
        explicit Run(DarkModeServiceTest& test) {
            test.context.GetInjectionBinder().InjectInto(service);
            connections.push_back(test.Instance<DarkModeStateChangedSignal>().AddListener(
                [this](bool on) { states.push_back(on); }));
            // The sector is dropped, so recorded entries compare by position and size alone.
            connections.push_back(test.Instance<DarkModeRegionAddedSignal>().AddListener(
                [this](BusinessSectorsTypes, engine::Vector2Int position, engine::Vector2Int size) {
                    regionSignals.push_back({position, size});
                }));
            connections.push_back(test.Instance<DarkModeViewAddedSignal>().AddListener(
                [this](MapObjectView* view) { viewsAdded.push_back(view); }));
            connections.push_back(test.Instance<DarkModeViewRemovedSignal>().AddListener(
                [this](MapObjectView* view) { viewsRemoved.push_back(view); }));
        }
        // Turns a null list into an empty one for easy comparison; a case that must tell null from
        // empty calls service.GetRegions itself.
        std::vector<Rect> Regions(BusinessSectorsTypes sector = kTown) const {
            const std::vector<Rect>* regions = service.GetRegions(sector);
            return regions != nullptr ? *regions : std::vector<Rect>{};
        }

        DarkModeService service;
        std::vector<bool> states;
        std::vector<Rect> regionSignals;
        std::vector<MapObjectView*> viewsAdded;
        std::vector<MapObjectView*> viewsRemoved;
        // Declared last and so destroyed first: the listeners are disconnected before the vectors
        // they write to go away. The context outlives each Run, so a connection left open would
        // call into a dead one.
        std::vector<signals::ScopedConnection> connections;
    };

    MapObjectView& View(engine::Vector2Int cell) {
        MapObjectView& view = engine.CreateGameObject("View").AddComponent<MapObjectView>();
        // The view is given its services by hand. They hold raw pointers, to settings the fixture
        // keeps alive and to a camera model from the context.
        auto services = std::make_shared<MapObjectView::Services>();
        services->jCityMapSettings = settings.get();
        services->jGameCameraModel = &Instance<IGameCameraModel>();
        view.jServices.Set(services);
        view.SetGridPosition(cell);
        return view;
    }

    engine::Engine engine;
    FarrowdaleGameContext context;
    testing::GameContextValues values;
    std::shared_ptr<ICityMapSettings> settings;
};

// Resolving through the interface and casting down shows which class the registrations bind, not
// merely that something is bound.
TEST_F(DarkModeServiceTest, TheGameBindsTheRealServiceAsTheDarkMode) {
    EXPECT_NE(dynamic_cast<DarkModeService*>(&Instance<IDarkModeService>()), nullptr);
}

TEST_F(DarkModeServiceTest, SwitchingRegionsViewsAndAttentions) {
    struct Case {
        const char* name;
        std::function<void(DarkModeServiceTest&, Run&)> check;
    };
    // Each case is a name for the trace and a check that receives the fixture, for views and time,
    // and its own Run.
    const std::vector<Case> cases = {
        {"switching on twice dispatches once",
         [](DarkModeServiceTest&, Run& run) {
             run.service.EnterDarkMode(true);
             run.service.EnterDarkMode(true);
             // The second request for the same state is swallowed, so listeners hear real changes
             // only.
             EXPECT_EQ(run.states, std::vector<bool>{true});
             run.service.EnterDarkMode(false);
             EXPECT_EQ(run.states, (std::vector<bool>{true, false}));
         }},
        {"just changed for 0.01 s of game time",
         [](DarkModeServiceTest& test, Run& run) {
             EXPECT_FALSE(run.service.DidJustChangedDarkMode()) << "never switched";
             run.service.EnterDarkMode(true);
             EXPECT_TRUE(run.service.DidJustChangedDarkMode());
             // 0.005 s is inside the 0.01 s window; the next tick brings the total to 0.015 s,
             // which is past it.
             test.engine.Tick(0.005f);
             EXPECT_TRUE(run.service.DidJustChangedDarkMode());
             test.engine.Tick(0.01f);
             EXPECT_FALSE(run.service.DidJustChangedDarkMode());
             // A repeated request must not restart the window, or the service would report a
             // switch that did not happen.
             run.service.EnterDarkMode(true);
             EXPECT_FALSE(run.service.DidJustChangedDarkMode()) << "asking for the same state is no switch";
         }},
        {"regions signal only in dark mode, a removal of an absent one too",
         [](DarkModeServiceTest&, Run& run) {
             // Out of dark mode the region is stored but not announced, which is why it turns up
             // in the final list and not among the signals.
             run.service.AddRegion(kTown, {1, 1}, {2, 2});
             EXPECT_TRUE(run.regionSignals.empty());
             run.service.EnterDarkMode(true);
             run.service.AddRegion(kTown, {3, 3}, {1, 1});
             // No such region exists, yet the removal is announced on the same signal as an
             // addition, and the stored list stays as it was.
             run.service.RemoveRegion(kTown, {9, 9}, {1, 1});
             EXPECT_EQ(run.regionSignals, (std::vector<Rect>{{{3, 3}, {1, 1}}, {{9, 9}, {1, 1}}}));
             EXPECT_EQ(run.Regions(), (std::vector<Rect>{{{1, 1}, {2, 2}}, {{3, 3}, {1, 1}}}));
         }},
        {"two equal rectangles go at once, others stay",
         [](DarkModeServiceTest&, Run& run) {
             run.service.AddRegion(kTown, {1, 1}, {2, 2});
             run.service.AddRegion(kTown, {1, 1}, {3, 3});
             run.service.AddRegion(kTown, {1, 1}, {2, 2});
             // Position and size must both match. Both 2 by 2 entries go in one call, while the 3
             // by 3 one at the same position stays.
             run.service.RemoveRegion(kTown, {1, 1}, {2, 2});
             EXPECT_EQ(run.Regions(), (std::vector<Rect>{{{1, 1}, {3, 3}}}));
         }},
        {"a cached position removes the old cell, an uncached one the new",
         [](DarkModeServiceTest& test, Run& run) {
             MapObjectView& cached = test.View({2, 2});
             MapObjectView& moved = test.View({4, 4});
             const engine::Vector2Int size = cached.GridDimensions();
             // The two calls differ in the third argument, which makes the service remember the
             // cell. After the moves, removing the first view still drops its region at {2, 2}.
             // The second is looked up at its new cell {7, 7}, where nothing is stored, so its
             // region at {4, 4} remains.
             run.service.AddMapObjectView(cached, true, true, false);
             run.service.AddMapObjectView(moved, true, false, false);
             cached.SetGridPosition({6, 6});
             moved.SetGridPosition({7, 7});
             run.service.RemoveMapObjectView(cached);
             run.service.RemoveMapObjectView(moved);
             EXPECT_EQ(run.Regions(), (std::vector<Rect>{{{4, 4}, size}}));
         }},
        {"regions are null for a sector that never had one and after leaving",
         [](DarkModeServiceTest&, Run& run) {
             EXPECT_EQ(run.service.GetRegions(BusinessSectorsTypes::Farm), nullptr);
             run.service.EnterDarkMode(true);
             run.service.AddRegion(kTown, {1, 1}, {1, 1});
             run.service.AddRegion(BusinessSectorsTypes::Farm, {1, 1}, {1, 1});
             // Leaving clears every sector used here, and GetRegions goes back to null, not to an
             // empty list.
             run.service.EnterDarkMode(false);
             EXPECT_EQ(run.service.GetRegions(kTown), nullptr);
             EXPECT_EQ(run.service.GetRegions(BusinessSectorsTypes::Farm), nullptr);
         }},
        {"views and attentions are lit and reported in dark mode only",
         [](DarkModeServiceTest& test, Run& run) {
             MapObjectView& early = test.View({1, 1});
             MapObjectView& attention = test.View({2, 2});
             // Added before dark mode, the view raises no signal but is remembered, so it counts
             // as lit after entering. Entering does not announce it afterwards either: the added
             // list below holds the attention alone.
             run.service.AddMapObjectView(early, false, false, false);
             EXPECT_TRUE(run.viewsAdded.empty());
             run.service.EnterDarkMode(true);
             run.service.AddAttention(attention);
             EXPECT_TRUE(run.service.ContainsView(early));
             EXPECT_TRUE(run.service.ContainsView(attention)) << "an attention alone counts";
             run.service.RemoveAttention(attention);
             EXPECT_FALSE(run.service.ContainsView(attention));
             EXPECT_EQ(run.viewsAdded, std::vector<MapObjectView*>{&attention});
             EXPECT_EQ(run.viewsRemoved, std::vector<MapObjectView*>{&attention});
             run.service.EnterDarkMode(false);
             EXPECT_FALSE(run.service.ContainsView(early)) << "leaving forgets the views";
         }},
        {"leaving forgets the cached cells of the pooled views",
         [](DarkModeServiceTest& test, Run& run) {
             MapObjectView& pooled = test.View({2, 2});
             run.service.EnterDarkMode(true);
             run.service.AddMapObjectView(pooled, true, true, false);
             run.service.EnterDarkMode(false);
             run.service.EnterDarkMode(true);
             // The first use cached {2, 2}. Had leaving kept that cell, the removal below would
             // aim at {2, 2} and leave the region at {5, 5} behind, so the final list would not be
             // empty.
             pooled.SetGridPosition({5, 5});
             run.service.AddMapObjectView(pooled, true, false, false);
             run.service.RemoveMapObjectView(pooled);
             EXPECT_EQ(run.Regions(), std::vector<Rect>{})
                 << "the view's second use is darkened at its own cell";
         }},
    };
    // The Run ends with each pass, so the next case starts with a new service and empty records,
    // though engine and context carry on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run run(*this);
        c.check(*this, run);
    }
}

}  // namespace dark_mode_service_tests
}  // namespace fd::test
