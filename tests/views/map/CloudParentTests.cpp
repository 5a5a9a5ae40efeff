/*
 * Runs a cloud parent inside a real injection context and checks the shared material of the clouds
 * it makes. The map views' bindings and a settable dark mode service go into the context first,
 * then the parent's object is activated, and only then are clouds added. A mode change is
 * announced by a signal, so the test flips the service and dispatches together.
 */
#include <memory>

#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/map/CloudParent.h"
#include "views/map/ViewsMapSubsystem.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace cloud_parent_tests {

// Answers the mode from a public flag that the test sets directly; changing the flag announces
// nothing by itself.
class DarkMode final : public IDarkModeService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    bool IsDarkMode() const override { return on; }
    bool on = false;
};

// A cloud parent of the map views' registration: its mediator gives every cloud, made before or
// after, the material of the current mode, and again when the mode changes.
TEST(CloudParentTest, EveryCloudTakesTheMaterialOfTheCurrentMode) {
    engine::Engine engine;
    ioc::Context context;
    ViewsMapSubsystem().bind(context);
    context.GetCommandBinder().BindSignal<DarkModeStateChangedSignal>();
    DarkMode dark;
    context.GetInjectionBinder().Bind<IDarkModeService>().ToValue(dark);

    engine::GameObject cloudTemplate("Cloud");
    cloudTemplate.AddComponent<ui::SpriteRenderer>();
    CloudConfigsStorage storage;
    // The parent's art id is still its default at the first two calls, and the test relies on that
    // default matching "1".
    storage.Add({"1", &cloudTemplate});
    const auto plain = std::make_shared<engine::Material>("Plain", "Sprites/Default");
    const auto dim = std::make_shared<engine::Material>("Dim", "Sprites/Default");

    engine::GameObject& holder = engine.CreateGameObject("Clouds");
    // The object stays inactive until both materials are assigned, so whatever runs on activation
    // finds them in place.
    holder.SetActive(false);
    auto& parent = holder.AddComponent<CloudParent>();
    parent.DefaultMaterial = plain;
    parent.DarkModeMaterial = dim;
    holder.SetActive(true);
    ASSERT_FALSE(parent.Mediators().empty());

    engine::GameObject* first = parent.AddNewCloud({1.0f, 0.0f, 2.0f}, storage);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<ui::SpriteRenderer>()->SharedMaterial(), plain);

    // The flag answers queries and the signal announces the change, so both must carry the same
    // mode.
    dark.on = true;
    context.GetInjectionBinder().Get<DarkModeStateChangedSignal>().Dispatch(true);
    EXPECT_EQ(first->GetComponent<ui::SpriteRenderer>()->SharedMaterial(), dim);
    engine::GameObject* second = parent.AddNewCloud({3.0f, 0.0f, 2.0f}, storage);
    EXPECT_EQ(second->GetComponent<ui::SpriteRenderer>()->SharedMaterial(), dim);
    EXPECT_EQ(parent.Clouds().size(), 2u);

    parent.ArtId = "2";
    EXPECT_EQ(parent.AddNewCloud({0.0f, 0.0f, 0.0f}, storage), nullptr) << "no config of that art id";
}

}  // namespace cloud_parent_tests
}  // namespace fd::test
