/*
 * Builds the scene for the flying rewards tests and wraps its signals in short calls.
 * BeforeContextStarts supplies the bindings needed while the context starts, and SetUp adds the
 * others, makes the manager and the mediators and connects the listeners. Tests that need real
 * flights call HudUp next. Gain, Spend and Schedule then send signals in, and the listeners
 * collect what comes out in landed, landedAt, windows and unlocked.
 */
#include "ui/hud/FlyingRewardsFixture.h"

#include <memory>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "server/IServerTransport.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

namespace fd::test::flying_rewards_fixture {

ShiftingCamera::ShiftingCamera() = default;
ShiftingCamera::~ShiftingCamera() = default;
CameraGameManager::CameraGameManager() = default;
CameraGameManager::~CameraGameManager() = default;
FlyingRewardsTest::FlyingRewardsTest() = default;
FlyingRewardsTest::~FlyingRewardsTest() = default;

namespace {

class SilentTransport final : public IServerTransport {
public:
    // Drops the request and never calls the completion, so whoever sends one simply gets no
    // answer.
    void Send(TransportRequest /*request*/, Completion /*completion*/) override {}
};

}  // namespace

void FlyingRewardsTest::BeforeContextStarts(testing::GameContextValues& values) {
    // Only stores the callback. The bindings are made later, on the context that is passed in,
    // which is why the lambda does not use the fixture's own member.
    values.rebind = [](FarrowdaleGameContext& started) {
        ioc::InjectionBinder& binder = started.GetInjectionBinder();
        binder.Bind<IServerTransport>().ToValue(std::make_shared<SilentTransport>());
        binder.Bind<IGlobalMapObjectViewSettings>().ToValue(std::make_shared<GlobalMapObjectViewSettings>());
    };
}

void FlyingRewardsTest::SetUp() {
    UiSceneFixture::SetUp();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    RegisterFlyingRewardTemplates(registry);
    binder.Bind<assets::TemplateRegistry>().ToValue(registry);
    // The cast gives the binder a pointer of the interface type it is keyed by. The fixture keeps
    // its own pointer to the recording manager, from which Sounds reads.
    binder.Bind<ISoundManager>().ToValue(std::static_pointer_cast<ISoundManager>(sounds));
    binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(gameManager));
    // The platform's worker pool and dispatcher, run by the scene's frames, and the map settings.
    tasks.BindTo(binder);
    binder.Bind<ICityMapSettings>().ToValue(std::make_shared<FakeCityMapSettings>());
    // The container's other mediators talk to the server.
    ServerFacadeKeys::Bind(binder).ToValue(std::make_shared<test::ServerCommunicatorStub>());
    MakeManager();
    // Comes after the bindings, which the mediators draw on. The container's mediators sit on its
    // own game object, so the one under test is fetched from there.
    container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    mediator = container->GetGameObject().GetComponent<FlyingBalanceItemMediator>();
    ASSERT_NE(mediator, nullptr);
    list = &Instance<FlyingObjectList>();
    Listen();
}

void FlyingRewardsTest::HudUp() {
    // Listen has already connected the window listener, so these panels are recorded in windows
    // too. Tests that count windows from zero therefore do not call HudUp.
    for (const std::type_index& type : Filter().StartupShow) {
        Instance<ShowWindowSignal>().Dispatch(type, std::any{});
    }
    // The destinations are bound to counters of panels already on show, so this signal has to
    // follow the loop.
    Instance<InitFlyingPanelSignal>().Dispatch();
    balance = manager->GetActiveView<BalancePanelView>();
    ASSERT_NE(balance, nullptr);
    ASSERT_TRUE(mediator->DestinationsBound());
}

void FlyingRewardsTest::Listen() {
    // Makes a listener that appends a fixed name. It keeps just the pointer, which is fine for
    // string literals, as they live as long as the program.
    const auto record = [this](const char* name) { return [this, name] { landed.emplace_back(name); }; };
    listeners += Instance<SignalSoftCurrencyUpdate>().AddListener(record("soft"));
    listeners += Instance<SignalHardCurrencyUpdate>().AddListener(record("hard"));
    listeners += Instance<SignalGoldCurrencyUpdate>().AddListener(record("gold"));
    listeners += Instance<SignalBrickCurrencyUpdate>().AddListener(record("brick"));
    listeners += Instance<SignalEnergyCurrencyUpdate>().AddListener(record("energy"));
    listeners += Instance<SignalEnergyCapacityUpdate>().AddListener(record("capacity"));
    listeners += Instance<SignalExperienceUpdate>().AddListener(record("experience"));
    listeners += Instance<SignalPopulationUpdate>().AddListener(record("population"));
    listeners += Instance<SignalWarehouseProductsAmountChanged>().AddListener(record("warehouse"));
    listeners += Instance<SignalInfoQueltGemsCurrencyUpdate>().AddListener(record("gems"));
    listeners += Instance<SignalOnEffectEndedProcessed>().AddListener([this](IFlyingObject* item) {
        // Items ended by hand are of another class and have no transform to read, so the cast
        // leaves them out of landedAt.
        if (auto* flying = dynamic_cast<FlyingObject*>(item)) {
            landedAt.push_back(flying->GetTransform().Position());
        }
    });
    listeners += Instance<ShowWindowSignal>().AddListener(
        [this](std::type_index type, const std::any& argument) { windows.emplace_back(type, argument); });
    listeners += Instance<SignalOnQuestUnlock>().AddListener(
        [this](const std::shared_ptr<IQuest>& quest) { unlocked.push_back(quest->QuestId()); });
}

void FlyingRewardsTest::Gain(FlyDestinationType target, std::string amount, Vector3F from) {
    Instance<AddRewardItemSignal>().Dispatch(
        AddItemSettings(target, from, std::move(amount), false, nullptr));
}

void FlyingRewardsTest::Spend(Vector3F from, std::unordered_map<Id<Product>, int> products) {
    Instance<StartSpentProductsAnimationSignal>().Dispatch(from, std::move(products));
}

void FlyingRewardsTest::Schedule(FlyingObjectAttachmentType type, std::any data) {
    Instance<ScheduleAfterFlyingObjectSignal>().Dispatch(type, std::move(data));
}

bool FlyingRewardsTest::LandAll() {
    // Gives false if something still flies when the frames run out, so callers assert the result.
    return TickUntil([this] { return list->InFlightCount() == 0; });
}

std::vector<FlyingObject*> FlyingRewardsTest::ItemsOut() const {
    std::vector<FlyingObject*> items;
    FlyingBalanceItemPanel* panel = mediator->Panel();
    // Without a panel there is no container to search, and the answer is an empty list.
    if (panel == nullptr) {
        return items;
    }
    for (FlyingObject* item : panel->Container()->GetComponentsInChildren<FlyingObject>(false)) {
        // Items back in their pool can still sit under the container, so being a child is not
        // enough to count as out.
        if (item->IsRetained()) {
            items.push_back(item);
        }
    }
    return items;
}

std::vector<SfxSoundTypes> FlyingRewardsTest::Sounds() const {
    std::vector<SfxSoundTypes> played;
    for (const auto& [sound, channel] : sounds->effects) {
        // Checks the channel of each recorded effect on the way, so a sound on a wrong channel
        // fails the test that asks for the list.
        EXPECT_EQ(channel, SoundChannel::SoundFX);
        played.push_back(sound);
    }
    return played;
}

}  // namespace fd::test::flying_rewards_fixture
