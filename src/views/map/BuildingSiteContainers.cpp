/*
 * Builds prototype objects from the template registry, makes one pool per building width from
 * them, and hands out pooled views and collider meshes by width. Injection has to come before
 * PostConstruct, which starts the load; the load fills the prototypes first, then the pools, and
 * then announces itself through OnLoaded. The pools and the mesh lookup work on raw pointers into
 * the prototypes, which the container owns.
 */
#include "views/map/BuildingSiteContainers.h"

#include <optional>
#include <string>
#include <utility>

#include "contracts/views/rendering/IMaterialsHelperFactory.h"
#include "core/logging/Logging.h"
#include "core/pools/MObjectsPull.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/map/BuildingSiteTemplates.h"
#include "views/mapobjects/components/BuildingSiteView.h"
#include "views/rendering/MeshUtils.h"

namespace fd {

template <typename Interface>
BuildingSiteViewsContainer<Interface>::BuildingSiteViewsContainer(std::vector<std::string> assetReferences)
    : m_assetReferences(std::move(assetReferences)) {}

template <typename Interface>
BuildingSiteViewsContainer<Interface>::~BuildingSiteViewsContainer() = default;

template <typename Interface>
void BuildingSiteViewsContainer<Interface>::Inject(ioc::Injector& in) {
    in(jTemplates)(jMaterialsHelperFactory);
}

template <typename Interface>
void BuildingSiteViewsContainer<Interface>::PostConstruct() {
    // Without a registry nothing loads and IsLoaded stays false; AssignPrefabs can still be called
    // later with one.
    if (jTemplates != nullptr) {
        AssignPrefabs(*jTemplates);
    }
}

template <typename Interface>
void BuildingSiteViewsContainer<Interface>::AssignPrefabs(const assets::TemplateRegistry& registry) {
    if (m_loaded) {
        return;
    }
    m_prefabs.clear();
    for (const std::string& name : m_assetReferences) {
        std::unique_ptr<engine::GameObject> prototype = registry.Has(name) ? registry.Build(name) : nullptr;
        BuildingSiteView* site = prototype != nullptr ? prototype->GetComponent<BuildingSiteView>() : nullptr;
        if (site == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Buildings, "Unable to load prefab " + name);
            continue;
        }
        site->MaterialsHelpers = jMaterialsHelperFactory;
        // The raw pointer stays valid after the move below, which transfers ownership and leaves
        // the object where it is.
        m_prefabs.push_back(site);
        m_prototypes.push_back(std::move(prototype));
    }
    for (BuildingSiteView* site : m_prefabs) {
        if (m_animationPulls.contains(site->ViewSize)) {
            // One template per width: the later one is left out, the others still get their pools.
            FD_LOG_ERROR(LoggingChannel::Buildings,
                         "[BuildingSiteViewsContainer] A second template of width " +
                             std::to_string(site->ViewSize) + " is skipped");
            continue;
        }
        auto pull = std::make_unique<MObjectsPull>();
        pull->InstanitePull(site, 0);
        m_animationPulls.emplace(site->ViewSize, std::move(pull));
    }
    // Set before the dispatch, so a listener already sees IsLoaded true and a nested AssignPrefabs
    // returns at once.
    m_loaded = true;
    this->OnLoaded.Dispatch();
}

// Takes the widest pool not wider than asked: with pools for 1, 2 and 4, a request for 3 gets a 2,
// one for 7 gets a 4, and one for 0 gets null.
template <typename Interface>
BuildingSiteView* BuildingSiteViewsContainer<Interface>::GetAnimationView(int viewSize) {
    for (int size = viewSize; size >= MinViewSize; --size) {
        const auto found = m_animationPulls.find(size);
        if (found != m_animationPulls.end()) {
            return dynamic_cast<BuildingSiteView*>(found->second->GetInstance());
        }
    }
    return nullptr;
}

// Unlike GetAnimationView this needs the exact width, so 3 gives null when only 1, 2 and 4 are
// loaded. Only a generated mesh is cached; after a failure the next call tries again.
template <typename Interface>
std::shared_ptr<const engine::Mesh> BuildingSiteViewsContainer<Interface>::GetBuildingSiteMesh(int size) {
    if (const auto cached = m_buildingSiteViewColliders.find(size);
        cached != m_buildingSiteViewColliders.end()) {
        return cached->second;
    }
    for (BuildingSiteView* site : m_prefabs) {
        if (site->ViewSize != size) {
            continue;
        }
        const ui::SpriteRenderer* renderer = site->_spriteRenderer;
        const ui::Sprite* sprite =
            renderer != nullptr && renderer->GetSprite().has_value() ? &*renderer->GetSprite() : nullptr;
        std::optional<engine::Mesh> mesh = MeshUtils::GenerateMeshFromSprite(sprite);
        if (!mesh.has_value()) {
            return nullptr;
        }
        auto shared = std::make_shared<const engine::Mesh>(std::move(*mesh));
        m_buildingSiteViewColliders.emplace(size, shared);
        return shared;
    }
    return nullptr;
}

// The member templates are defined in this source file, so another interface needs its own
// instantiation here to link.
template class BuildingSiteViewsContainer<IBuildingSitesContainer>;
template class BuildingSiteViewsContainer<IRewardBoxesContainer>;

ConstractAnimationsContainer::ConstractAnimationsContainer()
    : BuildingSiteViewsContainer(ConstructionSiteTemplateNames()) {}

RewardBoxAnimationsContainer::RewardBoxAnimationsContainer()
    : BuildingSiteViewsContainer(RewardBoxTemplateNames()) {}

}  // namespace fd
