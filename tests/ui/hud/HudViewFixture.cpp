/*
 * Builds the HUD scene and gives the tests their ways to act on it and read it. SetUp binds the
 * doubles, makes the panel manager, registers the views and then adds the mediator container, and
 * each of these steps relies on the ones before it. After that, listeners copy the signals the HUD
 * sends into plain vectors and counters. ShowHud has to be called before Part, ActiveElements or
 * Press, because they go through the hud pointer it sets.
 */
#include "ui/hud/HudViewFixture.h"

namespace fd::test::hud_view_fixture {

FakeTutorial::FakeTutorial() = default;
FakeTutorial::~FakeTutorial() = default;
FakeEditMode::FakeEditMode() = default;
FakeEditMode::~FakeEditMode() = default;
FakeShop::FakeShop() = default;
FakeShop::~FakeShop() = default;
RecordingAnalytics::RecordingAnalytics() = default;
RecordingAnalytics::~RecordingAnalytics() = default;
HudViewTest::HudViewTest() = default;
HudViewTest::~HudViewTest() = default;

void HudViewTest::SetUp() {
    UiSceneFixture::SetUp();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IGeneralTutorial>().ToValue(std::static_pointer_cast<IGeneralTutorial>(tutorial));
    binder.Bind<IEditModeService>().ToValue(std::static_pointer_cast<IEditModeService>(editMode));
    binder.Bind<IBuildingShopService>().ToValue(std::static_pointer_cast<IBuildingShopService>(shop));
    binder.Bind<IQueltAnalytics>().ToValue(std::static_pointer_cast<IQueltAnalytics>(analytics));
    // Comes after the common doubles and before the manager and the HUD, so what a derived fixture
    // binds is in place when they are injected.
    BeforeHud();
    MakeManager();
    RegisterHudView(registry, context.GetMediationBinder());
    RegisterCoverPanel<SettingsStandIn>(registry, context.GetMediationBinder());
    RegisterCoverPanel<SecondPanel>(registry, context.GetMediationBinder());
    Instance<HudPanelTypes>().Settings = typeid(SettingsStandIn);
    container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    // The container puts the mediators on its own object, which is where the HUD's is looked up.
    mediator = container->GetGameObject().GetComponent<HudViewMediator>();
    ASSERT_NE(mediator, nullptr);

    listeners += Instance<ShowWindowSignal>().AddListener(
        [this](std::type_index type, const std::any& argument) { windows.emplace_back(type, argument); });
    listeners += Instance<RoadConstructSetActiveSignal>().AddListener(
        [this](bool active) { roadSwitches.push_back(active); });
    listeners += Instance<PlayerOpenedPanelSignal>().AddListener([this] { ++panelsOpened; });
    listeners += Instance<SwitchHudPanelButtonVisibleStateSignal>().AddListener(
        [this](HudType type, bool visible) { switches.emplace_back(type, visible); });
    listeners += Instance<SignalHudIsInitialized>().AddListener([this] { ++hudInitialized; });
}

HudView& HudViewTest::ShowHud() {
    Instance<ShowWindowSignal>().Dispatch(typeid(HudView), std::any());
    auto* view = dynamic_cast<HudView*>(manager->GetActiveView(typeid(HudView)));
    EXPECT_NE(view, nullptr);
    hud = view;
    // Drops the request that opened the HUD itself, so a test sees only later ones. The other
    // records are kept.
    windows.clear();
    return *view;
}

engine::GameObject& HudViewTest::Part(std::string_view name) const {
    engine::GameObject* part = nullptr;
    for (const HudView::HudObject& object : hud->HidingElements()) {
        if (object.HudElement.Get() != nullptr && object.HudElement->Name() == name) {
            part = object.HudElement.Get();
        }
    }
    // A name that is not in the hiding list yields the new-item marker, which is reached through
    // its own accessor.
    if (part == nullptr) {
        part = hud->NewItemMarker();
    }
    EXPECT_NE(part, nullptr) << name;
    return *part;
}

std::vector<std::string> HudViewTest::ActiveElements() const {
    std::vector<std::string> names;
    for (const HudView::HudObject& object : hud->HidingElements()) {
        if (object.HudElement->ActiveSelf()) {
            names.push_back(object.HudElement->Name());
        }
    }
    return names;
}

void HudViewTest::Press(std::string_view name) {
    engine::GameObject& button = Part(name);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(events.Click(button)) << name << " is not hit";
}

}  // namespace fd::test::hud_view_fixture
