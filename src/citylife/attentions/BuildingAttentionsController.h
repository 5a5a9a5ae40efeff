#pragma once

#include <cmath>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "citylife/attentions/AttentionPolicyTable.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class TemplateAsset;
}
namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class IGameCameraModel;
class IWorldSpaceCanvas;
class InteractBuildingAttentionsSignal;
class SignalOnConstructControllerChangeState;
class SignalOnHideAttention;
class SwitchBuildingAttentionsSignal;
class UpdateWorldSpaceDepth;
template <typename T>
class IVantorPool;
template <typename T>
class LocalAddressableCache;

// The attentions controller: one pooled bubble per key (the object's kind and map id), the two attention
// layers, the bubbles' interactability and drawing order, and the policy of each model class (from the game's
// policy table). The bubble template is loaded once the game resources are (through the content system, by
// the name the world-space canvas gives); before that no bubble can be handed out.
//
// Without a world-space canvas the bubbles stay where the pool makes them and the layers are not
// switched; without a camera model there is no grayscale to follow. Main thread only.
class BuildingAttentionsController final : public IBuildingAttentionsController {
public:
    BuildingAttentionsController();
    ~BuildingAttentionsController() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    BuildingStatesAttentionView* AddAttentionView(AttentionViewKey key) override;
    BuildingStatesAttentionView* GetAttentionView(AttentionViewKey key) const override;
    void RemoveBuildingStatesAttentionView(AttentionViewKey key) override;
    void RemoveAllStatesAttentionView() override;
    void RemoveAllStatesAttentionViewByTypes(AttentionsTypes types) override;
    void OrderBuildingStatesAttentionViews() override;
    void SetActiveAttentions(bool isActive) override;
    void SetAttentionsInteractable(bool interactable) override;
    std::shared_ptr<BuildingAttentionPolicy> GetAttentionPolicy(std::type_index modelClass) override;

    // Replaces the policy table (and binds its policies); the game's table is set after injection.
    void UsePolicyTable(AttentionPolicyTable table);
    // Loads the bubble template now (the attention group calls it on GameResourcesLoadedSignal);
    // true once the pool can make bubbles.
    bool LoadAttentionTemplate();
    bool IsTemplateLoaded() const { return m_templateLoaded; }
    std::size_t HeldCount() const { return m_activeAttentionViews.size(); }

    // The order key of a target depth: round(depth x 100), halves to even. Bubbles are sorted
    // stably by it, so targets less than 0.005 apart keep their present order.
    static long long DepthOrderKey(float depth) { return std::llrint(static_cast<double>(depth) * 100.0); }

    SwitchBuildingAttentionsSignal* jSwitchBuildingAttentionsSignal = nullptr;
    InteractBuildingAttentionsSignal* jInteractBuildingAttentionsSignal = nullptr;
    SignalOnHideAttention* jSignalOnHideAttention = nullptr;
    IVantorPool<BuildingStatesAttentionView>* jPool = nullptr;
    UpdateWorldSpaceDepth* jUpdateWorldSpaceDepth = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
    IGameCameraModel* jGameCameraModel = nullptr;
    addressables::IAddressables* jAddressables = nullptr;  // when bound

private:
    struct Held {
        AttentionViewKey key;
        engine::ObjectRef<BuildingStatesAttentionView> view;
    };
    bool IsHeld(const Held& entry) const;

    std::unordered_map<AttentionViewKey, engine::ObjectRef<BuildingStatesAttentionView>, AttentionViewKeyHash>
        m_activeAttentionViews;
    // The held bubbles in their last drawing order (new ones last); entries of bubbles no longer
    // held are dropped at the next ordering.
    std::vector<Held> m_order;
    AttentionPolicyTable m_policies;
    ioc::InjectionBinder* m_binder = nullptr;
    std::unique_ptr<LocalAddressableCache<assets::TemplateAsset>> m_cache;
    signals::ConnectionGroup m_connections;
    rx::Disposable m_grayscale;
    bool m_templateLoaded = false;
};

}  // namespace fd
