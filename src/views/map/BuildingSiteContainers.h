#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "views/mapobjects/components/IBuildingSitesContainer.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
struct Mesh;
}  // namespace engine
namespace ioc {
class Injector;
}

class IMaterialsHelperFactory;
class MObjectsPull;

// The templates of the construction sites and reward boxes, one per building width, and a pool per
// width. The templates are built from the template registry by name (AssetReferences) when the
// container is made; a name the registry cannot build, or that builds no BuildingSiteView, logs
// "Unable to load prefab <name>" and the others load; a second template of a width already pooled
// is logged and skipped. Instances are cloned when a pool is empty, never in advance, and go back
// to their pool when freed. Logs on Buildings. Main thread only.
template <typename Interface>
class BuildingSiteViewsContainer : public Interface {
public:
    static constexpr int MinViewSize = 1;

    explicit BuildingSiteViewsContainer(std::vector<std::string> assetReferences);
    ~BuildingSiteViewsContainer() override;

    void Inject(ioc::Injector& in);
    // Loads the templates.
    void PostConstruct();

    // Builds the templates of AssetReferences and makes their pools (once); dispatches OnLoaded.
    void AssignPrefabs(const assets::TemplateRegistry& registry);

    const std::vector<BuildingSiteView*>& AnimationViewPrefabs() const override { return m_prefabs; }
    void AnimationViewPrefabs(std::vector<BuildingSiteView*> prefabs) override {
        m_prefabs = std::move(prefabs);
    }
    BuildingSiteView* GetAnimationView(int viewSize) override;
    std::shared_ptr<const engine::Mesh> GetBuildingSiteMesh(int size) override;
    bool IsLoaded() const override { return m_loaded; }
    // The template names to load; set before the container is made.
    const std::vector<std::string>& AssetReferences() const { return m_assetReferences; }

    assets::TemplateRegistry* jTemplates = nullptr;              // not owned
    IMaterialsHelperFactory* jMaterialsHelperFactory = nullptr;  // not owned

private:
    std::vector<std::string> m_assetReferences;
    // The template trees (of no scene); their clones are the scene's.
    std::vector<std::unique_ptr<engine::GameObject>> m_prototypes;
    std::vector<BuildingSiteView*> m_prefabs;
    std::map<int, std::shared_ptr<const engine::Mesh>> m_buildingSiteViewColliders;
    std::map<int, std::unique_ptr<MObjectsPull>> m_animationPulls;
    bool m_loaded = false;
};

// The construction sites (IBuildingSitesContainer), of the templates ConstructionSite_<width>.
class ConstractAnimationsContainer final : public BuildingSiteViewsContainer<IBuildingSitesContainer> {
public:
    ConstractAnimationsContainer();
};

// The reward boxes (IRewardBoxesContainer), of the templates RewardBox_<width>.
class RewardBoxAnimationsContainer final : public BuildingSiteViewsContainer<IRewardBoxesContainer> {
public:
    RewardBoxAnimationsContainer();
};

}  // namespace fd
