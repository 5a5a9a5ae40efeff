#include <string>

#include "platform/engine/Bounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Frustum.h"
#include "platform/input/RenderTexture.h"

#include <gtest/gtest.h>

namespace fd::input {
namespace frustum_tests {

// A camera at (0, 0, -10) looking along +z over 10 units up and down and 5 left and right
// (1000 x 2000 pixels), drawing from 0.3 to 100 units in front.
class FrustumTest : public ::testing::Test {
protected:
    FrustumTest() {
        engine::GameObject& object = engine.CreateGameObject("Camera");
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 10.0f;
        camera->pixelWidth = 1000;
        camera->pixelHeight = 2000;
        camera->farClipPlane = 100.0f;
    }

    engine::Engine engine;
    Camera* camera = nullptr;
};

// A box is in view while any of it lies inside every plane; one that only touches a side counts.
TEST_F(FrustumTest, ABoxIsInViewWhileAnyOfItLiesInsideEveryPlane) {
    struct Row {
        const char* name;
        engine::Bounds box;
        bool inView;
    };
    const Row rows[] = {
        {"centre", {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, true},
        {"past the right side", {{6.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, false},
        {"over the right side", {{5.4f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, true},
        {"touching the left side", {{-5.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, true},
        {"above the top", {{0.0f, 11.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, false},
        {"below the bottom", {{0.0f, -11.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, false},
        {"behind the camera", {{0.0f, 0.0f, -12.0f}, {1.0f, 1.0f, 1.0f}}, false},
        {"closer than the near plane", {{0.0f, 0.0f, -9.9f}, {0.1f, 0.1f, 0.1f}}, false},
        {"past the far plane", {{0.0f, 0.0f, 95.0f}, {1.0f, 1.0f, 1.0f}}, false},
        {"wider than the view", {{0.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 1.0f}}, true},
    };
    const FrustumPlanes planes = CalculateFrustumPlanes(*camera);
    for (const Row& row : rows) {
        EXPECT_EQ(TestPlanesAABB(planes, row.box), row.inView) << row.name;
    }

    // Turned a quarter about y, the camera looks along +x from where it stands.
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const FrustumPlanes turned = CalculateFrustumPlanes(*camera);
    EXPECT_FALSE(TestPlanesAABB(turned, {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}));
    EXPECT_TRUE(TestPlanesAABB(turned, {{20.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 1.0f}}));
}

// A render is recorded with its frame and target, even from a disabled camera; a quad's bounds
// follow its transform.
TEST_F(FrustumTest, RendersAreRecordedAndAQuadsBoundsFollowItsTransform) {
    RenderTexture target(64, 64, 24);
    camera->SetEnabled(false);
    camera->targetTexture = &target;
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    camera->Render();
    EXPECT_EQ(camera->Renders(), 1);
    EXPECT_EQ(camera->LastRenderFrame(), 2);
    EXPECT_EQ(camera->LastRenderTarget(), &target);

    engine::GameObject& quad = engine.CreateGameObject("Quad");
    auto& renderer = quad.AddComponent<engine::QuadRenderer>();
    quad.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    quad.GetTransform().SetLocalScale({4.0f, 2.0f, 0.0f});
    const engine::Bounds bounds = renderer.WorldBounds();
    EXPECT_FLOAT_EQ(bounds.center.x, 3.0f);
    EXPECT_FLOAT_EQ(bounds.center.y, 1.0f);
    EXPECT_FLOAT_EQ(bounds.size.x, 4.0f);
    EXPECT_FLOAT_EQ(bounds.size.y, 2.0f);
    EXPECT_FLOAT_EQ(bounds.size.z, 0.0f);
}

}  // namespace frustum_tests
}  // namespace fd::input
