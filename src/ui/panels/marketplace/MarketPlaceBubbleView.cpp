/*
 * Gathers icons of acquired items in a bubble and holds back the matching gift bubbles until a
 * docking panel closes. The mediator hears of a purchase or quest reward, opens the content
 * through StartCollecting, adds an icon and records the id and level. OnBubbleViewAdded compares
 * new gift bubbles with those records and hides the matches, so a record has to exist before its
 * bubble arrives. OnWindowClosed leads to PopBubble, which shows the held bubbles and empties both
 * lists. The view owns the icons and picks a layout for their number.
 */
#include "ui/panels/marketplace/MarketPlaceBubbleView.h"

#include <algorithm>

#include "citylife/BubbleView.h"
#include "citylife/IBubbleService.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "quests/QuestSignals.h"
#include "trade/marketplace/IMarketplaceService.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "ui/framework/UIView.h"
#include "ui/panels/marketplace/MarketplacePanelView.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

// ---- the view ----

void MarketPlaceBubbleView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    // The provider is optional; without it IconTemplate returns null and AddItem adds nothing.
    in.IfBound(jIconProvider);
}

engine::GameObject* MarketPlaceBubbleView::Items() const {
    return ui::FindDescendant(GetGameObject(), kItems);
}

// Tests the content object's own flag, not the view's: the panel can be shown while its content is
// inactive, which is the state Show leaves it in.
bool MarketPlaceBubbleView::Active() const {
    engine::GameObject* items = Items();
    return items != nullptr && items->ActiveSelf();
}

// The last sibling counts as the front. A view without a parent has no siblings to be behind and
// counts as front too.
bool MarketPlaceBubbleView::IsFrontMost() const {
    const engine::GameObject* parent = GetGameObject().Parent();
    return parent == nullptr || &parent->GetChild(parent->ChildCount() - 1) == &GetGameObject();
}

void MarketPlaceBubbleView::SetActiveAndMoveToFront() {
    if (engine::GameObject* items = Items()) {
        items->SetActive(true);
    }
    if (engine::GameObject* parent = GetGameObject().Parent()) {
        GetGameObject().SetSiblingIndex(parent->ChildCount() - 1);
    }
}

void MarketPlaceBubbleView::SetInactive() {
    if (engine::GameObject* items = Items()) {
        items->SetActive(false);
    }
}

// The returned template is also the identity of an entry in m_spawnedItems, so AddItem and
// RemoveItem must both get it from here.
const engine::GameObject* MarketPlaceBubbleView::IconTemplate(const WorthData& worth) const {
    if (jIconProvider == nullptr) {
        return nullptr;
    }
    if (worth.Type == WorthType::Building) {
        return jIconProvider->GetBuildingView(worth.Id, worth.Level);
    }
    return jIconProvider->GetPriceView(Price(worth));
}

void MarketPlaceBubbleView::AddItem(const WorthData& worth) {
    const engine::GameObject* original = IconTemplate(worth);
    if (original == nullptr) {
        return;
    }
    // Two purchases that share a template give one icon. An entry whose icon no longer exists
    // doesn't count, so a fresh icon is made for it.
    for (const auto& [made, icon] : m_spawnedItems) {
        if (made == original && icon.Get() != nullptr) {
            return;
        }
    }
    engine::GameObject* parent = Items();
    // This parent is provisional: UpdateBubbles moves the icon into a slot.
    engine::GameObject* icon = engine::Instantiate(*original, parent != nullptr ? parent : &GetGameObject());
    m_spawnedItems.emplace_back(original, engine::ObjectRef<engine::GameObject>(icon));
    UpdateBubbles();
}

void MarketPlaceBubbleView::RemoveItem(const WorthData& worth) {
    const engine::GameObject* original = IconTemplate(worth);
    const auto found = std::find_if(m_spawnedItems.begin(), m_spawnedItems.end(),
                                    [original](const auto& entry) { return entry.first == original; });
    if (original == nullptr || found == m_spawnedItems.end()) {
        return;
    }
    // The icon is hidden before its entry is erased, because UpdateBubbles reaches only icons
    // still in the list.
    if (engine::GameObject* icon = found->second.Get()) {
        icon->SetActive(false);
    }
    m_spawnedItems.erase(found);
    UpdateBubbles();
}

void MarketPlaceBubbleView::ClearAllItems() {
    for (const auto& [original, icon] : m_spawnedItems) {
        if (engine::GameObject* live = icon.Get()) {
            live->SetActive(false);
        }
    }
    m_spawnedItems.clear();
}

// Icons that no longer exist are skipped, so the result can be shorter than m_spawnedItems.
// UpdateBubbles picks the layout from this live count.
std::vector<engine::GameObject*> MarketPlaceBubbleView::SpawnedItems() const {
    std::vector<engine::GameObject*> items;
    for (const auto& [original, icon] : m_spawnedItems) {
        if (engine::GameObject* live = icon.Get()) {
            items.push_back(live);
        }
    }
    return items;
}

std::vector<engine::GameObject*> MarketPlaceBubbleView::Collections() const {
    std::vector<engine::GameObject*> collections;
    engine::GameObject* root = ui::FindDescendant(GetGameObject(), kCollections);
    if (root == nullptr) {
        return collections;
    }
    for (std::size_t index = 0; index < root->ChildCount(); ++index) {
        collections.push_back(&root->GetChild(index));
    }
    // The template lists them by slot count, ascending.
    std::stable_sort(collections.begin(), collections.end(), [](const auto* left, const auto* right) {
        return left->ChildCount() < right->ChildCount();
    });
    return collections;
}

// Relies on the ascending order from Collections() to find the tightest fit. With layouts of 1, 2
// and 4 slots, a count of 2 gives the second, 3 gives the one with 4 slots, and 5 gives null. A
// count of 0 gives the first, since no layout there is empty.
engine::GameObject* MarketPlaceBubbleView::GetCollectionByCount(std::size_t count) const {
    const std::vector<engine::GameObject*> collections = Collections();
    for (engine::GameObject* collection : collections) {
        if (collection->ChildCount() == count) {
            return collection;
        }
    }
    for (engine::GameObject* collection : collections) {
        if (collection->ChildCount() > count) {
            return collection;
        }
    }
    return nullptr;
}

void MarketPlaceBubbleView::UpdateBubbles() {
    const std::vector<engine::GameObject*> icons = SpawnedItems();
    // The limit compares icons with the number of layouts, not with slots: given three layouts, a
    // fourth icon returns here before anything is hidden or moved.
    if (icons.size() > Collections().size()) {
        return;
    }
    // All icons start hidden and are shown again one by one as they get a slot. When no layout has
    // enough slots they stay hidden.
    for (engine::GameObject* icon : icons) {
        icon->SetActive(false);
    }
    engine::GameObject* collection = GetCollectionByCount(icons.size());
    if (collection != nullptr) {
        for (std::size_t index = 0; index < icons.size() && index < collection->ChildCount(); ++index) {
            engine::GameObject* icon = icons[index];
            icon->SetParent(&collection->GetChild(index), false);
            // An icon may come from a slot of another layout or straight from its template, so its
            // placement is reset after the change of parent.
            icon->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            icon->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            if (auto* rect = icon->GetComponent<ui::RectTransform>()) {
                rect->SetSizeDelta({0.0f, 0.0f});
            }
            icon->SetActive(true);
        }
    }
    // Layouts are switched only when the choice changes. Going from 1 to 2 icons, for instance,
    // turns the old layout off and the new one on; a null choice turns the old one off and clears
    // the reference.
    if (collection != m_lastItemCollection.Get()) {
        if (engine::GameObject* last = m_lastItemCollection.Get()) {
            last->SetActive(false);
        }
        if (collection != nullptr) {
            collection->SetActive(true);
        }
        m_lastItemCollection = engine::ObjectRef<engine::GameObject>(collection);
    }
}

// ---- the mediator ----

void MarketPlaceBubbleMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jMarketplaceService)(jSignalBubbleViewAdded)(jSignalOnQuestRewardReceived).IfBound(jBubbleService);
}

// Null while the view isn't visible, so callers check the result each time. Recording purchases
// doesn't depend on it.
MarketPlaceBubbleView* MarketPlaceBubbleMediator::Bubble() const {
    return ViewVisible() ? View() : nullptr;
}

void MarketPlaceBubbleMediator::OnRegister() {
    UIMediator::OnRegister();
    m_listeners += jMarketplaceService->OnMarketplaceItemBought().AddListener(
        [this](const std::shared_ptr<IMarketplaceItem>& item) { OnItemBought(item); });
    m_listeners += jSignalOnQuestRewardReceived->AddListener(
        [this](const std::vector<std::shared_ptr<WorthData>>& rewards) {
            // The content is activated and placed before icons go in. The quests panel is the
            // docking panel here, as the marketplace panel is for purchases.
            StartCollecting(typeid(IQuestsPanelView));
            MarketPlaceBubbleView* bubble = Bubble();
            for (const std::shared_ptr<WorthData>& reward : rewards) {
                if (reward == nullptr) {
                    continue;
                }
                if (bubble != nullptr) {
                    bubble->AddItem(*reward);
                }
                // Recorded even when there is no visible bubble, because OnBubbleViewAdded matches
                // against this list alone.
                m_itemsBought.emplace_back(reward->Id, reward->Level);
            }
        });
    m_listeners +=
        jSignalBubbleViewAdded->AddListener([this](BubbleView* bubble) { OnBubbleViewAdded(bubble); });
    m_listeners += jWindowOpenedSignal->AddListener([this](std::type_index type) { OnWindowOpened(type); });
    m_listeners += jWindowClosedSignal->AddListener([this](std::type_index type) { OnWindowClosed(type); });
}

void MarketPlaceBubbleMediator::OnRemove() {
    // The listeners capture this, so they are cut before the base class tears down.
    m_listeners.DisconnectAll();
    UIMediator::OnRemove();
}

void MarketPlaceBubbleMediator::Show(const std::any& param) {
    UIMediator::Show(param);
    // Content stays hidden until something is collected. While it is inactive, both window
    // handlers return early.
    if (MarketPlaceBubbleView* bubble = Bubble()) {
        bubble->SetInactive();
    }
}

void MarketPlaceBubbleMediator::StartCollecting(std::type_index dockingPanel) {
    MarketPlaceBubbleView* bubble = Bubble();
    if (bubble == nullptr) {
        return;
    }
    // A bubble already open in front keeps its place, so a second purchase in the same panel
    // doesn't move it back to the start position.
    if (!bubble->Active() || !bubble->IsFrontMost()) {
        bubble->SetActiveAndMoveToFront();
        // The content starts beside the docking panel.
        const UIView* panel = jUIManager->GetActiveOrPrefabView(dockingPanel);
        const auto* provider = panel != nullptr
                                   ? panel->GetGameObject().GetComponent<MarketplaceBubblePositionProvider>()
                                   : nullptr;
        // A docking panel without a position provider leaves the content where it was.
        if (engine::GameObject* items = bubble->Items(); items != nullptr && provider != nullptr) {
            items->GetTransform().SetPosition(provider->MarketplaceBubblePosition());
        }
    }
}

void MarketPlaceBubbleMediator::OnItemBought(const std::shared_ptr<IMarketplaceItem>& item) {
    if (item == nullptr) {
        return;
    }
    // Opening comes before AddItem, so the icon is laid out in content that is already active and
    // in front.
    StartCollecting(typeid(IMarketplacePanelView));
    if (MarketPlaceBubbleView* bubble = Bubble()) {
        bubble->AddItem(WorthData(WorthType::Building, item->BuildingId(), 1, item->BuildingLevel()));
    }
    m_itemsBought.emplace_back(item->BuildingId(), item->BuildingLevel());
}

void MarketPlaceBubbleMediator::OnBubbleViewAdded(BubbleView* bubble) {
    if (bubble == nullptr) {
        return;
    }
    // A bubble already held is not added again, so a repeated signal can't list it twice.
    for (const auto& held : m_hiddenBubbles) {
        if (held.Get() == bubble) {
            return;
        }
    }
    // One matching gift is enough, and id and level must both agree. After buying building 12 at
    // level 1, a bubble with gifts (7, 1) and (12, 1) is held back, while one with only (12, 2)
    // stays visible. Matching doesn't use up the record, so further bubbles with the same building
    // are held too.
    const bool bought =
        std::any_of(bubble->GiftBuildings().begin(), bubble->GiftBuildings().end(),
                    [this](const BubbleBuildingData& building) {
                        return std::find(m_itemsBought.begin(), m_itemsBought.end(),
                                         std::make_pair(building.Id, building.Level)) != m_itemsBought.end();
                    });
    if (!bought) {
        return;
    }
    bubble->SetVisible(false);
    m_hiddenBubbles.emplace_back(bubble);
}

bool MarketPlaceBubbleMediator::IsPanelAMarketplaceBubblePositionProvider(std::type_index type) const {
    const UIView* panel = jUIManager->GetActiveOrPrefabView(type);
    return panel != nullptr &&
           panel->GetGameObject().GetComponent<MarketplaceBubblePositionProvider>() != nullptr;
}

// Handles a docking panel that opens while collecting is under way: the bubble comes back to the
// front and its content moves to the anchored origin. The bubble's own window type is excluded, so
// its opening doesn't trigger this.
void MarketPlaceBubbleMediator::OnWindowOpened(std::type_index type) {
    MarketPlaceBubbleView* bubble = Bubble();
    if (bubble == nullptr || type == std::type_index(typeid(IMarketPlaceBubbleView)) || !bubble->Active() ||
        !IsPanelAMarketplaceBubblePositionProvider(type)) {
        return;
    }
    bubble->SetActiveAndMoveToFront();
    // Items() can't be null here, since Active() was true above only if the content object exists.
    if (auto* rect = bubble->Items()->GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void MarketPlaceBubbleMediator::OnWindowClosed(std::type_index type) {
    MarketPlaceBubbleView* bubble = Bubble();
    // A bubble that isn't in front ignores the close and goes on collecting.
    if (bubble == nullptr || type == std::type_index(typeid(IMarketPlaceBubbleView)) || !bubble->Active() ||
        !bubble->IsFrontMost() || !IsPanelAMarketplaceBubblePositionProvider(type)) {
        return;
    }
    PopBubble();
}

void MarketPlaceBubbleMediator::PopBubble() {
    for (const auto& held : m_hiddenBubbles) {
        BubbleView* bubble = held.Get();
        // A held bubble may have been destroyed in the meantime; its reference then yields null
        // and is passed over.
        if (bubble == nullptr) {
            continue;
        }
        // The new position is set before the bubble becomes visible, so it doesn't appear at its
        // old place first. Without the service it is released where it stands.
        if (jBubbleService != nullptr) {
            const Vector3F destination = jBubbleService->GetNextRandomBubblePosition(true);
            bubble->GetGameObject().GetTransform().SetPosition({destination.X, destination.Y, destination.Z});
        }
        bubble->SetVisible(true);
    }
    FD_LOG(LoggingChannel::Ui, "[Marketplace] The bubble pops: " + std::to_string(m_hiddenBubbles.size()) +
                                   " gift bubbles released");
    m_hiddenBubbles.clear();
    // Forgetting the purchases ends the matching: a later gift bubble with the same building and
    // level is shown at once.
    m_itemsBought.clear();
    if (MarketPlaceBubbleView* bubble = Bubble()) {
        bubble->SetInactive();
        bubble->ClearAllItems();
    }
}

}  // namespace fd
