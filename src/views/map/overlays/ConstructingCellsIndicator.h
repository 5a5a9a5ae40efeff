#pragma once

#include <memory>

#include "contracts/views/map/IMapObjectConstructingIndicator.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2Int.h"
#include "platform/ioc/View.h"

namespace fd {

namespace engine {
class Engine;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine
namespace ioc {
class InjectionBinder;
}

class ICityMapSettings;

// The scene's one coloured quad under the cells of a building being placed: tinted free, not free
// or neutral, sized to the building's footprint and placed in depth just below it. When injected it
// binds itself in its context as IMapObjectConstructingIndicatorComponent (what the placement
// components reach) and takes the binding away when it goes. Without a building it hides. Main
// thread only.
class ConstructingCellsIndicatorComponent final
    : public engine::CloneableComponent<ConstructingCellsIndicatorComponent, ioc::View>,
      public IMapObjectConstructingIndicatorComponent {
public:
    static constexpr float kDepthShift = -5.0f;

    ConstructingCellsIndicatorComponent() = default;
    ConstructingCellsIndicatorComponent(const ConstructingCellsIndicatorComponent& other);
    ~ConstructingCellsIndicatorComponent() override;

    void Inject(ioc::Injector& in) override;

    MapObjectView* BuildingView() const override;
    void SetBuildingView(MapObjectView* view) override;
    void Show(AreaIndicatorType type) override;
    void Hide() override;
    void UpdateComponent(AreaIndicatorType type) override;

    AreaIndicatorType IsAreaFree() const { return _isAreaFree; }

    // Scene values.
    engine::Transform* _quadTransform = nullptr;
    engine::MeshRenderer* _quadRenderer = nullptr;
    engine::Color _areaFreeColor{0.3f, 0.9f, 0.3f, 0.6f};
    engine::Color _areNotFreeColor{0.9f, 0.25f, 0.25f, 0.6f};
    engine::Color _areaDefaultColor{1.0f, 1.0f, 1.0f, 0.4f};
    engine::Vector2Int _cellsOffset{0, 0};

    ICityMapSettings* jCityMapSettings = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceAndScale();
    engine::Routine UpdateAgainSoon();

    AreaIndicatorType _isAreaFree = AreaIndicatorType::Default;
    engine::ObjectRef<MapObjectView> m_view;
    engine::RoutineHandle m_again;
    ioc::InjectionBinder* m_binder = nullptr;  // not owned: where it bound itself
    std::shared_ptr<bool> m_binderAlive = std::make_shared<bool>(false);
};

// Makes the scene's indicator ("ConstructingCellsIndicator", under `parent`) with its quad, hidden
// until a building is placed.
ConstructingCellsIndicatorComponent& BuildConstructingCellsIndicator(engine::Engine& engine,
                                                                     engine::GameObject& parent);

}  // namespace fd
