#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::engine {
class GameObject;
}

namespace fd {

class ICarConfigsStorage;
class MapCarView;

// The name of the sprite car template the process registers, and its builder: a car view with an
// animator running the car states, a navigator and a movement controller; the children "Shadow"
// (a sprite) and "OffsetTrs" (the car's sprite with a box collider on the "Cars" layer, which the
// look-ahead of other cars hits).
inline constexpr const char* kCarTemplateName = "MapCarView";
void BuildCarTemplate(engine::GameObject& root);
// A car drawn by a 3D model through the impostor renderer, turned by its controller.
inline constexpr const char* kCar3DTemplateName = "MapCarView3D";
void BuildCar3DTemplate(engine::GameObject& root);
// Registers the car templates unless their names are taken.
void RegisterCarTemplates(assets::TemplateRegistry& registry);

// One pool of car objects per art id. A pool's objects are clones of the template its art id's car
// config names, made under `parent` as they are needed. Main thread only.
class MapCarViewsGenerator final {
public:
    MapCarViewsGenerator(const ICarConfigsStorage* configs, const assets::TemplateRegistry* templates);
    ~MapCarViewsGenerator();
    MapCarViewsGenerator(const MapCarViewsGenerator&) = delete;
    MapCarViewsGenerator& operator=(const MapCarViewsGenerator&) = delete;

    // A car of `artId` (its object inactive); null, logged, when the art id has no car config or its
    // template does not load.
    MapCarView* Pop(int artId, engine::GameObject& parent);
    // Back to the pool of its model's art id (its object switched off).
    void Push(MapCarView& view);
    // Forgets every pooled object (they went with their parent).
    void Clear();

private:
    const engine::GameObject* Prototype(const std::string& name);

    const ICarConfigsStorage* m_configs;
    const assets::TemplateRegistry* m_templates;
    std::map<int, std::vector<engine::GameObject*>> m_pools;
    std::map<std::string, std::unique_ptr<engine::GameObject>> m_prototypes;
};

}  // namespace fd
