#include <cmath>
#include <memory>
#include <string>

#include "citylife/orbs/OrbEffects.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbTemplates.h"
#include "citylife/orbs/OrbView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace orb_effects_tests {

constexpr float kFrame = 0.05f;

// An orb made from the shipped template of its kind, flying in an engine of its own.
struct FlyingOrb {
    explicit FlyingOrb(const char* templateName) {
        RegisterOrbTemplates(registry);
        parent = &engine.CreateGameObject("Spawner");
        const std::unique_ptr<engine::GameObject> built = registry.Build(templateName);
        orb = engine::Instantiate(*built, parent);
        view = orb->GetComponent<OrbView>();
        engine.Tick(kFrame);
        auto data = std::make_shared<OrbData>();
        data->Speed = 1.0f;
        view->SpawnPoints = {{0, 0, 0}};
        view->DestinyPoints = {{100, 0, 0}};
        view->ShouldRespawn = [](OrbView&) { return false; };
        view->Init(std::move(data));
    }
    void Run(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += kFrame) {
            engine.Tick(kFrame);
        }
    }
    engine::Vector3 GlowAt() const {
        return orb->FindChild("Visualization")->FindChild("Glow")->GetTransform().LocalPosition();
    }

    engine::Engine engine;
    assets::TemplateRegistry registry;
    engine::GameObject* parent = nullptr;
    engine::GameObject* orb = nullptr;
    OrbView* view = nullptr;
};

// While an orb flies its glow swings along a line through the orb, at most 1.5 units off; caught,
// the glow stops. A gold orb also bursts its split where it was caught, which is gone once its
// explosion has shown; the catch's end is called once, when the orb's own explosion ends.
TEST(OrbEffectsTest, ACaughtOrbStopsItsGlowAndAGoldOneBurstsItsSplitOnce) {
    const struct {
        const char* orbTemplate;
        bool splits;
    } kinds[] = {{kGoldOrbTemplate, true}, {kBlueOrbTemplate, false}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.orbTemplate);
        FlyingOrb flying(kind.orbTemplate);
        ASSERT_NE(flying.view, nullptr);
        flying.Run(0.5f);
        const engine::Vector3 first = flying.GlowAt();
        flying.Run(0.3f);
        const engine::Vector3 second = flying.GlowAt();
        EXPECT_NE(first.x, second.x) << "the glow does not swing";
        for (const engine::Vector3& at : {first, second}) {
            EXPECT_LE(std::abs(at.x), 1.5f);
            EXPECT_LE(std::abs(at.y), 1.5f);
            EXPECT_EQ(at.z, 0.0f);
        }
        // One line through the orb: both points share the ratio of y to x.
        EXPECT_NEAR(first.y * second.x, second.y * first.x, 1e-3f);

        int completed = 0;
        int reached = 0;
        flying.view->MoveToRewardPosition(
            {3, 0, 0}, [&reached] { ++reached; }, [&completed] { ++completed; });
        engine::GameObject* split = flying.view->OrbSplitInstance();
        EXPECT_EQ(split != nullptr, kind.splits);
        if (split != nullptr) {
            EXPECT_EQ(split->Parent(), flying.parent);
            EXPECT_TRUE(split->ActiveSelf());
        }
        const engine::Vector3 caught = flying.GlowAt();
        flying.Run(0.2f);
        EXPECT_EQ(flying.GlowAt().x, caught.x) << "still swinging after the catch";
        flying.Run(3.0f);
        EXPECT_EQ(flying.view->OrbSplitInstance(), nullptr) << "the split stayed";
        EXPECT_EQ(reached, 1);
        EXPECT_EQ(completed, 1);
    }
}

}  // namespace orb_effects_tests
}  // namespace fd::test
