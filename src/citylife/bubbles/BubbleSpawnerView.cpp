/*
 * Bubble views are handed out from free lists and taken back, so a view is cloned only when its
 * art id's list has no live one left. A spawn request pops a view, positions it, fills it with the
 * bubble's data and only then reports it to the caller; a push returns it under the art id its
 * data holds. The generator behind this is created on the first spawn if Init has not run, and
 * injection must come before either. The spawner itself is instantiated under a placeholder
 * object.
 */
#include "citylife/bubbles/BubbleSpawnerView.h"

#include <algorithm>
#include <utility>

#include "citylife/BubbleView.h"
#include "citylife/bubbles/BubbleConfigsStorage.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "core/logging/Logging.h"
#include "platform/assets/Asset.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

BubbleObjectGenerator::BubbleObjectGenerator(const assets::TemplateRegistry& templates,
                                             const IBubbleConfigsStorage& configs)
    : m_templates(templates), m_configs(configs) {}

BubbleObjectGenerator::~BubbleObjectGenerator() = default;

// The result is cached by template name even when it is null, so a missing template is logged once
// and later calls return null quietly. Two art ids whose configs name the same BubbleRef share one
// prototype but keep separate free lists.
const engine::GameObject* BubbleObjectGenerator::Prototype(const std::string& name) {
    if (const auto found = m_prototypes.find(name); found != m_prototypes.end()) {
        return found->second.get();
    }
    std::unique_ptr<engine::GameObject> built = m_templates.Has(name) ? m_templates.Build(name) : nullptr;
    // A template without a BubbleView component counts as missing, since its clones could not be
    // used as bubbles.
    if (built != nullptr && built->GetComponent<BubbleView>() == nullptr) {
        built = nullptr;
    }
    if (built == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[BubbleSpawner] No bubble template " + name);
    }
    return m_prototypes.emplace(name, std::move(built)).first->second.get();
}

BubbleView* BubbleObjectGenerator::Pop(std::string_view artId, engine::GameObject& parent) {
    auto& free = m_free[std::string(artId)];
    // Free entries are object references, so a view destroyed while pooled reads as null and is
    // dropped here. The search goes on until a live one turns up or the list is empty.
    while (!free.empty()) {
        BubbleView* view = free.back().Get();
        free.pop_back();
        if (view != nullptr) {
            view->Retain();
            return view;
        }
    }
    const BubbleConfig* config = m_configs.GetBubbleConfig(artId);
    if (config == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "[BubbleSpawner] No bubble config for the art id '" +
                                                std::string(artId) + "': the bubble is left out.");
        return nullptr;
    }
    const engine::GameObject* prototype = Prototype(config->BubbleRef);
    engine::GameObject* object = prototype != nullptr ? engine::Instantiate(*prototype, &parent) : nullptr;
    BubbleView* view = object != nullptr ? object->GetComponent<BubbleView>() : nullptr;
    // A new clone is retained just like a reused one, so each Pop is matched by the Release in
    // Push.
    if (view != nullptr) {
        view->Retain();
    }
    return view;
}

void BubbleObjectGenerator::Push(BubbleView& view) {
    // The list is chosen by the view's current data, so the art id must still be the one it was
    // popped with.
    auto& free = m_free[view.Data().ArtID];
    // A second push of a pooled view does nothing; otherwise one view would be released twice and
    // later serve two bubbles.
    if (std::none_of(free.begin(), free.end(), [&view](const auto& ref) { return ref.Get() == &view; })) {
        view.Release();
        free.emplace_back(&view);
    }
}

// Counts entries, including views destroyed since they were pushed, and creates no list for an
// unknown art id.
std::size_t BubbleObjectGenerator::FreeCount(std::string_view artId) const {
    const auto found = m_free.find(artId);
    return found != m_free.end() ? found->second.size() : 0;
}

BubbleSpawnerView::BubbleSpawnerView() = default;
// The generator and injected pointers are not copied: a clone needs its own Inject and builds its
// own pools.
BubbleSpawnerView::BubbleSpawnerView(const BubbleSpawnerView& other) : CloneableComponent(other) {}
BubbleSpawnerView::~BubbleSpawnerView() = default;

void BubbleSpawnerView::Inject(ioc::Injector& in) {
    View::Inject(in);
    in(jTemplates)(jBubbleConfigsStorage);
}

void BubbleSpawnerView::Init() {
    // Calling this again replaces the generator, and its free lists and prototypes go with it.
    m_generator = std::make_unique<BubbleObjectGenerator>(*jTemplates, *jBubbleConfigsStorage);
}

void BubbleSpawnerView::SpawnBubble(BubbleData data, std::optional<Vector3F> position, bool visible,
                                    const std::function<void(BubbleView*)>& spawned) {
    if (m_generator == nullptr) {
        Init();
    }
    // The art id is read here, before the data is moved into the view below.
    BubbleView* view = m_generator->Pop(data.ArtID, GetGameObject());
    if (view == nullptr) {
        if (spawned) {
            spawned(nullptr);
        }
        return;
    }
    engine::Transform& transform = view->GetTransform();
    if (position) {
        transform.SetPosition({position->X, position->Y, position->Z});
    }
    view->Init(std::move(data));
    view->SetVisible(visible);
    // The Born animation may end after the view is gone, so the callback holds a reference it can
    // test, not a raw pointer.
    const engine::ObjectRef<BubbleView> ref(view);
    view->PlayOnceAnimationState(BubbleView::AnimationStateType::Born, [ref] {
        if (BubbleView* born = ref.Get()) {
            born->PlayAnimationState(BubbleView::AnimationStateType::Idle);
        }
    });
    if (spawned) {
        spawned(view);
    }
}

void BubbleSpawnerView::PushBubble(BubbleView* view) {
    if (view != nullptr && m_generator != nullptr) {
        m_generator->Push(*view);
    }
}

void BubbleSpawnerPlaceHolderView::Inject(ioc::Injector& in) {
    View::Inject(in);
    in(jResourcesManager);
}

void BubbleSpawnerPlaceHolderView::LoadBubbleSpawner() {
    // Repeated calls keep the living spawner; after a failure the reference is still unset, so the
    // next call tries again.
    if (m_spawner) {
        return;
    }
    const auto spawnerTemplate = jResourcesManager->GetBubbleSpawnerView();
    engine::GameObject* made =
        spawnerTemplate != nullptr ? spawnerTemplate->Instantiate(&GetGameObject()) : nullptr;
    BubbleSpawnerView* spawner = made != nullptr ? made->GetComponent<BubbleSpawnerView>() : nullptr;
    if (spawner == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[BubbleSpawner] The bubble spawner could not be made.");
        return;
    }
    engine::Transform& transform = made->GetTransform();
    // Whatever local transform the template carries is overwritten, so the spawner coincides with
    // the placeholder.
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale({1, 1, 1});
    m_spawner = engine::ObjectRef<BubbleSpawnerView>(spawner);
}

}  // namespace fd
