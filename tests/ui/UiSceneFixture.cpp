/*
 * Builds the scene that UI tests run in and drives it for them. SetUp makes the canvas, its
 * parents and an inactive manager, then starts the game context with them. `manager` stays null
 * until MakeManager is called, so a test calls that first. TickUntil moves the engine's frames on,
 * and PressAt sends clicks through the event system.
 */
#include "ui/UiSceneFixture.h"

#include <string>
#include <utility>

namespace fd::testing {

void RecordingBackground::SetBackground(const BackgroundMoveState& state) {
    // Each call adds one entry to both vectors, so an index names the same change in each.
    looks.push_back(state);
    resets.push_back(false);
}

void RecordingBackground::ResetBackground() {
    looks.push_back(BackgroundMoveState{});
    resets.push_back(true);
}

// Defined here, not in the class, so that the scene's members are made and destroyed in this one
// file and not again in every test file that derives a fixture from it.
UiSceneFixture::UiSceneFixture() = default;
UiSceneFixture::~UiSceneFixture() = default;

void UiSceneFixture::SetUp() {
    // Saved before the mask is opened; in the other order TearDown would restore All.
    m_savedChannels = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);

    canvasObject = &engine.CreateGameObject("Canvas");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    canvasObject->AddComponent<ui::RectTransform>();
    activeParent = &Child(*canvasObject, "Active");
    fullscreenParent = &Child(*canvasObject, "Fullscreen");
    cachedParent = &Child(*canvasObject, "Cached");
    cachedParent->GetComponent<ui::RectTransform>()->SetAnchoredPosition({-100000.0f, -100000.0f});
    engine::GameObject& managerObject = Child(*canvasObject, "UIManager");
    // Inactive before the component is added, so the manager cannot wake without its parents,
    // background and templates.
    managerObject.SetActive(false);
    m_manager = &managerObject.AddComponent<UIManager>();
    m_manager->SetParents({activeParent, fullscreenParent, cachedParent});
    m_manager->SetBackground(&background);
    m_manager->SetTemplates(&templates);

    GameContextValues values;
    values.uiManager = m_manager;
    values.engine = &engine;
    values.platform = Platform();
    // An override can still replace any value here, as they are moved into the context next.
    BeforeContextStarts(values);
    StartGameContext(context, std::move(values));
    // The tweener stands in for the platform's (it outlives the scene here).
    context.GetInjectionBinder().Bind<tween::Tweener>().ToValue(tweener);
}

void UiSceneFixture::TearDown() {
    Logging::ActiveChannels(m_savedChannels);
}

UIManager& UiSceneFixture::MakeManager() {
    manager = m_manager;
    manager->GetGameObject().SetActive(true);
    return *manager;
}

UIFilter& UiSceneFixture::Filter() {
    return *context.GetInjectionBinder().GetInstance<UIFilter>();
}

bool UiSceneFixture::TickUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) {
            return true;
        }
        engine.Tick(0.1f);
    }
    // Counts a condition met by the last frame: with a limit of 3, `done` is tested before each
    // tick and once after the third.
    return done();
}

void UiSceneFixture::PressAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* target = ui::FindDescendant(root, path);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(target, nullptr) << "no " << path << " under " << root.Name();
    const auto* rect = target->GetComponent<ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    events.Click(rect->ScreenRect().Center());
}

engine::GameObject& UiSceneFixture::Child(engine::GameObject& parent, std::string name) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return child;
}

}  // namespace fd::testing
