#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/rendering/MeshUtils.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// The welded collider of a view drawn by 125 unit squares side by side in rows of 25 (500 sprite
// vertices, most corners shared with a neighbour): the budget is 1 ms.
void BM_OptimizedCollisionMesh500Vertices(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& view = engine.CreateGameObject("View");
    std::vector<const ui::SpriteRenderer*> renderers;
    for (int i = 0; i < 125; ++i) {
        engine::GameObject& art = engine.CreateGameObject("Art", &view);
        art.GetTransform().SetLocalPosition({static_cast<float>(i % 25), static_cast<float>(i / 25), 0.0f});
        auto& renderer = art.AddComponent<ui::SpriteRenderer>();
        renderer.SetSprite(
            ui::Sprite{"Tile", ui::Sprite::kPixelsPerUnit, ui::Sprite::kPixelsPerUnit, {0.0f, 0.0f}});
        renderers.push_back(&renderer);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            MeshUtils::GenerateOptimizedCollisionMesh(renderers, view.GetTransform(), 0.1f));
    }
}
BENCHMARK(BM_OptimizedCollisionMesh500Vertices)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
