#pragma once

#include <any>
#include <map>
#include <optional>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/ui/panels/IMarketplacePanelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class BubbleView;
class IBubbleService;
class IIconProvider;
class IMarketplaceItem;
class IMarketplaceService;
class IUIManager;
class SignalBubbleViewAdded;
class SignalOnQuestRewardReceived;
class WorthData;

// The marketplace bubble: the icons of the buildings just acquired (one per distinct icon
// template), laid out in the slots of the layout (a child of "Collections", one slot a child) made
// for their number. Its content ("Items") is shown while it collects. Main thread only.
class MarketPlaceBubbleView final : public engine::CloneableComponent<MarketPlaceBubbleView, UIPanelView>,
                                    public IMarketPlaceBubbleView {
public:
    static constexpr std::string_view kItems = "Items";
    static constexpr std::string_view kCollections = "Items/Collections";

    MarketPlaceBubbleView() = default;
    MarketPlaceBubbleView(const MarketPlaceBubbleView& other)
        : CloneableComponent(other), IMarketPlaceBubbleView(), AutoMovementSpeed(other.AutoMovementSpeed) {}

    void Inject(ioc::Injector& in) override;
    const IIconProvider* jIconProvider = nullptr;  // when bound

    std::optional<std::type_index> PanelKey() const override { return typeid(IMarketPlaceBubbleView); }

    float AutoMovementSpeed = 0.0005f;

    engine::GameObject* Items() const;
    bool Active() const;
    bool IsFrontMost() const;
    void SetActiveAndMoveToFront();
    void SetInactive();

    void AddItem(const WorthData& worth);
    void RemoveItem(const WorthData& worth);
    void ClearAllItems();
    void UpdateBubbles();
    // The layout of exactly `count` slots, else the first of more; null when none.
    engine::GameObject* GetCollectionByCount(std::size_t count) const;
    // The icons spawned, in the order added.
    std::vector<engine::GameObject*> SpawnedItems() const;
    engine::GameObject* LastItemCollection() const { return m_lastItemCollection.Get(); }

private:
    std::vector<engine::GameObject*> Collections() const;
    const engine::GameObject* IconTemplate(const WorthData& worth) const;

    std::vector<std::pair<const engine::GameObject*, engine::ObjectRef<engine::GameObject>>> m_spawnedItems;
    engine::ObjectRef<engine::GameObject> m_lastItemCollection;
};

// Collects the buildings bought in the marketplace (and won from level chests in the quests panel)
// while such a docking panel is open, keeping their gift bubbles hidden; when the docking panel
// closes, the bubble pops and releases them onto the city. Main thread only.
class MarketPlaceBubbleMediator final : public UIMediator<MarketPlaceBubbleView, IMarketPlaceBubbleView> {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    IMarketplaceService* jMarketplaceService = nullptr;
    SignalBubbleViewAdded* jSignalBubbleViewAdded = nullptr;
    SignalOnQuestRewardReceived* jSignalOnQuestRewardReceived = nullptr;
    IBubbleService* jBubbleService = nullptr;  // when bound

    const std::vector<std::pair<int, int>>& ItemsBought() const { return m_itemsBought; }
    std::size_t HiddenBubbles() const { return m_hiddenBubbles.size(); }
    void PopBubble();

protected:
    void Show(const std::any& param) override;

private:
    void OnItemBought(const std::shared_ptr<IMarketplaceItem>& item);
    void OnBubbleViewAdded(BubbleView* bubble);
    void OnWindowOpened(std::type_index type);
    void OnWindowClosed(std::type_index type);
    void StartCollecting(std::type_index dockingPanel);
    bool IsPanelAMarketplaceBubblePositionProvider(std::type_index type) const;
    MarketPlaceBubbleView* Bubble() const;

    std::vector<engine::ObjectRef<BubbleView>> m_hiddenBubbles;
    std::vector<std::pair<int, int>> m_itemsBought;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
