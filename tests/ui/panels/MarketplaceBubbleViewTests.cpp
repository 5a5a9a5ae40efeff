/*
 * Checks how the marketplace bubble arranges its icons as items come and go. The fixture registers
 * the panel templates, builds the bubble's template, instantiates it in the engine and hands it an
 * icon provider. The tests then add and remove buildings and compare the spawned icons with the
 * slots of the layout in use.
 */
#include <map>
#include <memory>
#include <string>

#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IMarketplacePanelViews.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "ui/panels/marketplace/MarketPlaceBubbleView.h"
#include "ui/panels/marketplace/MarketplaceUIBindings.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace marketplace_bubble_view_tests {

// One icon template per building id.
class BuildingIconsById final : public IIconProvider {
public:
    bool HasRewardsContainer() const override { return true; }
    const engine::GameObject* GetRewardView(const IAwardAction& /*award*/) const override { return nullptr; }
    // The icon is made at the first request and kept, so the same id gives the same pointer again
    // at any level. The bubble's rule of one icon per template can only be tested with such stable
    // pointers.
    const engine::GameObject* GetBuildingView(int buildingId, int /*level*/) const override {
        auto& icon = m_icons[buildingId];
        if (icon == nullptr) {
            icon = std::make_unique<engine::GameObject>("Icon" + std::to_string(buildingId));
            icon->AddComponent<ui::RectTransform>();
        }
        return icon.get();
    }

private:
    // Mutable because the const lookup above fills it on demand. It owns the templates, so the
    // pointers handed out hold as long as the provider.
    mutable std::map<int, std::unique_ptr<engine::GameObject>> m_icons;
};

// The bubble made from the game's template (layouts for one, two and three icons).
class MarketplaceBubbleViewTest : public ::testing::Test {
protected:
    MarketplaceBubbleViewTest() {
        // Registration has to come before Build, which looks the template up by the short name of
        // the view's interface.
        RegisterMarketplacePanels(registry, mediation);
        prefab = registry.Build(ioc::ShortTypeName(typeid(IMarketPlaceBubbleView)));
        bubble = engine.Instantiate(*prefab)->GetComponent<MarketPlaceBubbleView>();
        // Set by hand, and before any item is added, since the icons come from this provider.
        bubble->jIconProvider = &icons;
        bubble->SetActiveAndMoveToFront();
    }

    static WorthData Building(int id) { return WorthData(WorthType::Building, id, 1, 1); }
    // Gives 0 as long as the bubble has not taken a layout.
    std::size_t LayoutSlots() const {
        return bubble->LastItemCollection() != nullptr ? bubble->LastItemCollection()->ChildCount() : 0;
    }

    engine::Engine engine;
    assets::TemplateRegistry registry;
    ioc::InjectionBinder binder;
    // Built over the binder, so it must be declared after it.
    ioc::MediationBinder mediation{binder};
    std::unique_ptr<engine::GameObject> prefab;
    BuildingIconsById icons;
    MarketPlaceBubbleView* bubble = nullptr;
};

// One icon per distinct template, each in the slot of its order in the layout of that many icons; a
// fourth icon finds no layout and the bubble keeps the one it shows.
TEST_F(MarketplaceBubbleViewTest, IconsTakeTheLayoutOfTheirNumberAndAFourthChangesNothing) {
    bubble->AddItem(Building(21));
    // The same id again gives the same template, so no second icon appears.
    bubble->AddItem(Building(21));
    EXPECT_EQ(bubble->SpawnedItems().size(), 1u) << "one icon per template";
    EXPECT_EQ(LayoutSlots(), 1u);
    bubble->AddItem(Building(7));
    bubble->AddItem(Building(8));
    ASSERT_EQ(bubble->SpawnedItems().size(), 3u);
    EXPECT_EQ(LayoutSlots(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        engine::GameObject* icon = bubble->SpawnedItems()[index];
        EXPECT_TRUE(icon->ActiveSelf());
        EXPECT_EQ(icon->Parent(), &bubble->LastItemCollection()->GetChild(index));
    }
    engine::GameObject* shown = bubble->LastItemCollection();
    // The fourth icon is spawned all the same: the list grows to 4 while the layout remains the
    // one with three slots.
    bubble->AddItem(Building(9));
    EXPECT_EQ(bubble->SpawnedItems().size(), 4u);
    EXPECT_EQ(bubble->LastItemCollection(), shown) << "no layout for four";

    // Two removals bring four icons down to two, which have a layout of their own again.
    bubble->RemoveItem(Building(9));
    bubble->RemoveItem(Building(8));
    EXPECT_EQ(LayoutSlots(), 2u);
    EXPECT_FALSE(shown->ActiveSelf()) << "the old layout is switched off";
    bubble->ClearAllItems();
    EXPECT_TRUE(bubble->SpawnedItems().empty());
}

// 2 matches a layout exactly; 0 matches none and takes the first larger one, with 1 slot; 4 is
// beyond the largest, so the result is null.
TEST_F(MarketplaceBubbleViewTest, ALayoutOfTheCountElseTheFirstWithMoreSlots) {
    EXPECT_EQ(bubble->GetCollectionByCount(2)->ChildCount(), 2u);
    EXPECT_EQ(bubble->GetCollectionByCount(0)->ChildCount(), 1u);
    EXPECT_EQ(bubble->GetCollectionByCount(4), nullptr);
}

}  // namespace marketplace_bubble_view_tests
}  // namespace fd::test
