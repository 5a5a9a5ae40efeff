#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "citylife/bubbles/BubbleData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
}

class BubbleView;
class IBubbleConfigsStorage;
class IResourcesManager;

// The bubble views, pooled per art id: a pool clones its art id's template (built once) when it
// has no free view. Main thread only.
class BubbleObjectGenerator {
public:
    BubbleObjectGenerator(const assets::TemplateRegistry& templates, const IBubbleConfigsStorage& configs);
    ~BubbleObjectGenerator();
    BubbleObjectGenerator(const BubbleObjectGenerator&) = delete;
    BubbleObjectGenerator& operator=(const BubbleObjectGenerator&) = delete;

    // A view of the art id, active, under `parent`; null, logged, for an art id without a config
    // or template.
    BubbleView* Pop(std::string_view artId, engine::GameObject& parent);
    // Back into its pool, inactive.
    void Push(BubbleView& view);
    std::size_t FreeCount(std::string_view artId) const;

private:
    const engine::GameObject* Prototype(const std::string& name);

    const assets::TemplateRegistry& m_templates;
    const IBubbleConfigsStorage& m_configs;
    std::map<std::string, std::unique_ptr<engine::GameObject>, std::less<>> m_prototypes;
    std::map<std::string, std::vector<engine::ObjectRef<BubbleView>>, std::less<>> m_free;
};

// Makes the bubbles the bubble service asks for and takes them back. Main thread only.
class BubbleSpawnerView final : public engine::CloneableComponent<BubbleSpawnerView, ioc::View> {
public:
    BubbleSpawnerView();
    BubbleSpawnerView(const BubbleSpawnerView& other);
    ~BubbleSpawnerView() override;

    void Inject(ioc::Injector& in) override;

    void Init();
    // Pops a view of the bubble's art id, places it (at `position` when given), gives it the bubble,
    // shows or hides it, plays Born then Idle, and hands it to `spawned` at once; an art id
    // without a config makes nothing (logged) and `spawned` gets null.
    void SpawnBubble(BubbleData data, std::optional<Vector3F> position, bool visible,
                     const std::function<void(BubbleView*)>& spawned);
    void PushBubble(BubbleView* view);
    BubbleObjectGenerator* Generator() const { return m_generator.get(); }

    assets::TemplateRegistry* jTemplates = nullptr;
    IBubbleConfigsStorage* jBubbleConfigsStorage = nullptr;

private:
    std::unique_ptr<BubbleObjectGenerator> m_generator;
};

// The scene object of the city under which the bubble spawner is made from its template once
// the game's resources are loaded. Main thread only.
class BubbleSpawnerPlaceHolderView final : public ioc::View {
public:
    void Inject(ioc::Injector& in) override;
    void LoadBubbleSpawner();
    BubbleSpawnerView* Spawner() const { return m_spawner.Get(); }

    IResourcesManager* jResourcesManager = nullptr;

private:
    engine::ObjectRef<BubbleSpawnerView> m_spawner;
};

}  // namespace fd
