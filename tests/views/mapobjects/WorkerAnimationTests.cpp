#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimerSignals.h"
#include "contracts/city/map/TimersData.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/AnimationWorkerTweetiComponent.h"

#include <gtest/gtest.h>

namespace fd::worker_animation_tests {

constexpr int kMapId = 40;
constexpr int kWorkerTimer = 7;
constexpr float kFrame = 0.1f;

// A timer service that only keeps its events and says whether the building's worker timer runs.
class WorkerTimers final : public ITimerService {
public:
    using ITimerService::GetTimersData;
    std::shared_ptr<ITimer> GetActiveTimer(TimerType /*type*/, int /*mapId*/) override { return nullptr; }
    void ConfirmTimer(TimerType /*type*/, int /*mapId*/) override {}
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType /*type*/, const TargetData& /*target*/) override {
        return nullptr;
    }
    const TimersData* GetTimersData(TimerType /*type*/, int /*typeId*/, int /*level*/) const override {
        return nullptr;
    }
    const TimersData* RunningWorkerTimer(const IMapObject& model) override {
        return running && model.MapID().Value() == kMapId ? &worker : nullptr;
    }
    NewTimerStartedEvent* NewTimerStarted() override { return &started; }
    TimerWithOnlyWorkerEvent* TimerWithOnlyWorkerStarted() override { return &workerOnly; }
    TimerRemovedEvent* TimerRemoved() override { return &removed; }

    bool running = false;
    TimersData worker = [] {
        TimersData data;
        data.Id = kWorkerTimer;
        data.NeedWorker = true;
        data.Duration = 60;
        return data;
    }();
    NewTimerStartedEvent started;
    TimerWithOnlyWorkerEvent workerOnly;
    TimerRemovedEvent removed;
};

// The worker of the test: a scene object with an animator, whatever the footprint.
class TestWorker final : public MapObjectAnimatorTweetiComponent {
protected:
    std::shared_ptr<assets::TemplateAsset> GetFocusPrefab() override {
        auto root = std::make_unique<engine::GameObject>("Worker");
        root->AddComponent<engine::Animator>();
        return std::make_shared<assets::TemplateAsset>("Worker", "Worker", std::move(root));
    }
};

class WorkerAnimationTest : public testing::ViewFixture {
protected:
    static constexpr std::string_view kName = "AnimationWorkerTweetiComponent";

    WorkerAnimationTest() {
        binder.Bind<ITimerService>().ToValue(static_cast<ITimerService&>(timers));
        binder.Bind<SignalOnTimerRemoved>().ToValue(timerRemoved);
        // The game's worker under its name, with the test's template.
        binder.Unbind<IMapObjectViewComponent>(std::string(kName));
        binder.Bind<IMapObjectViewComponent>().To<TestWorker>().ToName(std::string(kName));
    }

    MapObjectView& Place() {
        engine::GameObject& root = engine.CreateGameObject("Building");
        auto& view = root.AddComponent<testing::NamedComponentsView>(std::vector<std::string_view>{kName});
        binder.InjectInto(view);
        view.InitializeView(model);
        return view;
    }
    static TestWorker& Worker(const MapObjectView& view) { return *view.GetViewComponent<TestWorker>(); }
    void Start(int mapId, bool needWorker = true) {
        TimersData data = timers.worker;
        data.NeedWorker = needWorker;
        timers.started.Dispatch(data, nullptr, mapId);
    }
    void Seconds(float seconds) {
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += kFrame) {
            engine.Tick(kFrame);
        }
    }

    struct Building final : test::StubMapBuilding {
        using test::StubMapBuilding::MapID;
        Id_IMapObject MapID() const override { return Id_IMapObject(kMapId); }
    };
    std::shared_ptr<Building> model = std::make_shared<Building>();
    WorkerTimers timers;
    SignalOnTimerRemoved timerRemoved;
};

// A view made while its building's worker timer runs shows the worker at once in its idle loop; one
// made without shows none.
TEST_F(WorkerAnimationTest, AViewMadeWhileItsWorkerTimerRunsShowsTheIdleLoop) {
    MapObjectView& idle = Place();
    EXPECT_EQ(Worker(idle).Instance(), nullptr);
    EXPECT_FALSE(Worker(idle).IsFocusing());

    timers.running = true;
    MapObjectView& view = Place();
    ASSERT_NE(Worker(view).InstanceAnimator(), nullptr);
    EXPECT_TRUE(Worker(view).InstanceAnimator()->GetBool(TestWorker::Idle));
    EXPECT_EQ(Worker(view).TimerId(), kWorkerTimer);
    EXPECT_EQ(Worker(view).Instance()->Parent(), &view.GetGameObject());
}

// A started timer shows the worker only when it needs one and runs for this building; only the
// removal of its own timer id or of the building's map id lets it go.
TEST_F(WorkerAnimationTest, OnlyItsOwnTimersStartAndEndTheWorker) {
    MapObjectView& view = Place();
    Start(kMapId + 1);
    Start(kMapId, false);
    EXPECT_EQ(Worker(view).Instance(), nullptr) << "another building's, or one without a worker";
    Start(kMapId);
    ASSERT_NE(Worker(view).Instance(), nullptr);
    EXPECT_FALSE(Worker(view).InstanceAnimator()->GetBool(TestWorker::Idle)) << "it appears";

    timerRemoved.Dispatch(kWorkerTimer + 1);
    timers.removed.Dispatch(kMapId + 1);
    EXPECT_TRUE(Worker(view).IsFocusing());
    EXPECT_FALSE(Worker(view).InstanceAnimator()->GetBool(TestWorker::Disappear));

    for (const bool byTimerId : {true, false}) {
        SCOPED_TRACE(byTimerId ? "removed by its timer id" : "removed by the building's map id");
        if (!byTimerId) {
            Start(kMapId);  // the first row lets the worker shown above go
        }
        const engine::ObjectRef<engine::GameObject> shown(Worker(view).Instance());
        ASSERT_TRUE(shown);
        if (byTimerId) {
            timerRemoved.Dispatch(kWorkerTimer);
        } else {
            timers.removed.Dispatch(kMapId);
        }
        EXPECT_FALSE(Worker(view).IsFocusing());
        EXPECT_TRUE(Worker(view).InstanceAnimator()->GetBool(TestWorker::Disappear));
        Seconds(2.4f);
        EXPECT_TRUE(shown);
        Seconds(0.2f);
        EXPECT_FALSE(shown);
    }
}

// A new start while the worker goes shows a new one at once; one while it is shown takes it away
// and shows none until its timer ends.
TEST_F(WorkerAnimationTest, ANewStartReplacesAGoingWorkerAndTakesAShownOne) {
    MapObjectView& view = Place();
    Start(kMapId);
    timers.removed.Dispatch(kMapId);
    const engine::ObjectRef<engine::GameObject> going(Worker(view).Instance());
    ASSERT_TRUE(going);
    Start(kMapId);
    engine.Tick(kFrame);
    EXPECT_FALSE(going) << "destroyed at once";
    const engine::ObjectRef<engine::GameObject> shown(Worker(view).Instance());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(Worker(view).InstanceAnimator()->GetBool(TestWorker::Disappear));

    Start(kMapId);
    engine.Tick(kFrame);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Worker(view).Instance(), nullptr);
    EXPECT_TRUE(Worker(view).IsFocusing());
    timers.removed.Dispatch(kMapId);
    EXPECT_FALSE(Worker(view).IsFocusing());
}

// An action that only occupies a worker shows it for a second; a view disposed meanwhile stops
// listening and leaves nothing behind on it.
TEST_F(WorkerAnimationTest, AWorkerOnlyActionShowsItForASecondAndADisposedViewHearsNoMore) {
    MapObjectView& view = Place();
    timers.workerOnly.Dispatch(timers.worker, kMapId);
    ASSERT_NE(Worker(view).Instance(), nullptr);
    Seconds(0.9f);
    EXPECT_TRUE(Worker(view).IsFocusing());
    Seconds(0.2f);
    EXPECT_FALSE(Worker(view).IsFocusing());
    EXPECT_TRUE(Worker(view).InstanceAnimator()->GetBool(TestWorker::Disappear));
    Seconds(2.6f);
    EXPECT_EQ(Worker(view).Instance(), nullptr);

    timers.workerOnly.Dispatch(timers.worker, kMapId);
    const engine::ObjectRef<engine::GameObject> last(Worker(view).Instance());
    ASSERT_TRUE(last);
    view.Dispose();
    EXPECT_FALSE(Worker(view).IsFocusing());
    Start(kMapId);
    EXPECT_FALSE(Worker(view).IsFocusing()) << "no longer listening";
    EXPECT_EQ(Worker(view).Instance(), last.Get()) << "no new worker";
    Seconds(3.0f);
    EXPECT_FALSE(last) << "nothing left behind";
}

}  // namespace fd::worker_animation_tests
