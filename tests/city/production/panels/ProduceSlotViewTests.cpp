/*
 * Checks how a slot view turns the state of a production slot into visible parts, clickable
 * buttons, a size and a skip price. The fixture builds two views under one panel, gives each its
 * settings and price source, and runs one engine tick before a test starts. The tests hand a view
 * a slot through SetSlot, then change that slot and dispatch its tick signal by hand, so no real
 * time passes. The last test sends a used view through Restore and gives it a second slot.
 */
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "city/production/panels/ProductionPanelTemplates.h"
#include "core/clock/ISkipTimerHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace produce_slot_view_tests {

// A premium coin per started minute left; nothing at 0 s.
class MinutePrices final : public ISkipTimerHelper {
public:
    std::shared_ptr<WorthData> GetWorthDataForTime(int seconds) const override {
        // Integer division after adding 59 rounds up to whole minutes: 90 s gives 149 / 60 = 2, 59
        // s gives 118 / 60 = 1, and 0 s gives 59 / 60 = 0.
        return std::make_shared<WorthData>(WorthType::Hard, 0, (seconds + 59) / 60);
    }
    std::shared_ptr<WorthData> GetWorthDataForTime(float seconds) const override {
        // The cast drops the fraction before the price is rounded up, so 0.4 s becomes 0 s and
        // costs nothing instead of starting a minute.
        return GetWorthDataForTime(static_cast<int>(seconds));
    }
};

// A test panel holding two slot views of the mine panel's template, sized small 100 and big 160.
class ProduceSlotViewTest : public ::testing::Test {
protected:
    ProduceSlotViewTest() {
        settings.SlotSizeSmall(100.0f);
        settings.SlotSizeBig(160.0f);
        engine::GameObject& panel = engine.CreateGameObject("TestPanel");
        panel.AddComponent<ui::Canvas>().SetPixelSize({1080.0f, 1920.0f});
        panel.AddComponent<ui::RectTransform>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& root = panel.CreateChild("Slot" + std::to_string(i));
            BuildProduceSlotView(root);
            ProduceSlotView& view = *root.GetComponent<ProduceSlotView>();
            // Both views point at the same settings and price objects of the fixture. They are set
            // before the tick below, so the views have them from their first tick on.
            view.jGlobalMapObjectViewSettings = &settings;
            view.jSkipTimerHelper = &prices;
            views.push_back(&view);
        }
        engine.Tick(0.0f);
    }

    // A slot by its letter: 'e' empty, 'r' running 90 s, 'f' finished, 'w' waiting for the
    // server's confirmation.
    static std::shared_ptr<ProduceSlot> Slot(char kind, int serverId = 7) {
        // An empty slot returns early with no id and no item data. The other kinds all carry a 90
        // s recipe and differ only in the time left or in the confirm flag. Pass serverId 0 for a
        // slot the server has not confirmed yet.
        auto slot = std::make_shared<ProduceSlot>();
        slot->IsUnlocked(true);
        if (kind == 'e') {
            return slot;
        }
        slot->Id(serverId);
        slot->ItemDataIsProducing(
            std::make_shared<ProducingItemData>(ProducingItemData::ProductAmounts{}, 4, 1, 90.0f));
        if (kind == 'r') {
            slot->CurrentProducingTime(90.0f);
        } else {
            // Neither 'f' nor 'w' is given any time left; the flag alone tells them apart, true
            // for finished and false for still waiting.
            slot->IsFinishedProduceConfirm(kind == 'f');
        }
        return slot;
    }
    static bool Clickable(const ui::Button* button) { return button != nullptr && button->IsInteractable(); }

    engine::Engine engine;
    GlobalMapObjectViewSettings settings;
    MinutePrices prices;
    std::vector<ProduceSlotView*> views;
};

TEST_F(ProduceSlotViewTest, EachConditionShowsItsPartsAndSize) {
    struct Case {
        const char* name;
        char slot;
        bool head;
        SlotCondition condition;
        // Same order as the part checks in the loop below, with collectClickable as the odd one
        // out: it is about the button's state, not about a part being shown.
        bool icon, idle, production, produced, skip, time, collect, collectClickable;
        float size;
    };
    for (const Case& row : {
             Case{"standby", 'e', true, SlotCondition::Standby, false, true, false, false, false, false,
                  false, false, 100.0f},
             Case{"running head", 'r', true, SlotCondition::MakingProduct, true, false, true, false, true,
                  true, false, true, 160.0f},
             Case{"running behind", 'r', false, SlotCondition::MakingProduct, true, false, true, false, false,
                  false, false, true, 100.0f},
             Case{"finished", 'f', false, SlotCondition::Finished, true, false, false, true, false, false,
                  true, true, 160.0f},
             Case{"waiting", 'w', true, SlotCondition::WaitingResponse, true, false, false, true, false,
                  false, false, true, 160.0f},
         }) {
        // Every row reuses the same view without a Restore, so a part left over from the row
        // before fails the check. The finished row, for example, must hide the production part
        // that the running row showed.
        ProduceSlotView& view = *views[0];
        // The queue place is set before the slot, so that SetSlot already sees it. The two running
        // rows differ only here: the head gets the skip button, the time and size 160, the one
        // behind gets none of these and size 100.
        view.IsFirstInSlotQueue(row.head);
        view.SetSlot(Slot(row.slot), true);
        EXPECT_EQ(view.CurrentSlotCondition(), row.condition) << row.name;
        EXPECT_EQ(view.PartShown(ProduceSlotView::kProductIcon), row.icon) << row.name;
        EXPECT_EQ(view.PartShown(ProduceSlotView::kIdle), row.idle) << row.name;
        EXPECT_EQ(view.PartShown(ProduceSlotView::kProduction), row.production) << row.name;
        EXPECT_EQ(view.PartShown(ProduceSlotView::kProduced), row.produced) << row.name;
        EXPECT_EQ(view.PartShown(ProduceSlotView::kSkipButton), row.skip) << row.name;
        EXPECT_EQ(view.PartShown(ProduceSlotView::kTimeElement), row.time) << row.name;
        EXPECT_EQ(view.PartShown(ProduceSlotView::kCollectButton), row.collect) << row.name;
        // Clickable reads only the button's interactable flag. That is why the running and waiting
        // rows expect true although their collect button is not shown.
        EXPECT_EQ(Clickable(view.CollectButton()), row.collectClickable) << row.name;
        EXPECT_FLOAT_EQ(view.SlotSize(), row.size) << row.name;
    }
}

// The head slot prices its seconds left on every tick of its slot, and its skip stays unclickable
// until the server has confirmed the start.
TEST_F(ProduceSlotViewTest, TheHeadSlotPricesItsSecondsLeftOnEveryTickOnceConfirmed) {
    ProduceSlotView& view = *views[0];
    // Server id 0 marks a start that is not confirmed. The price is shown all the same: 90 s left
    // cost 2.
    const std::shared_ptr<ProduceSlot> slot = Slot('r', 0);
    view.SetSlot(slot, false);
    EXPECT_EQ(view.SkipCostText(), "2");
    EXPECT_FALSE(Clickable(view.SkipButton())) << "no server id yet";
    int skips = 0;
    view.SignalOnSkip().AddListener([&skips](IProduceSlotView*) { ++skips; }).Forget();

    // The id and the time are both changed before the dispatch, so one tick must bring the new
    // price and the clickable button together. 59.5 s count as one started minute, price 1.
    slot->Id(31);
    slot->CurrentProducingTime(59.5f);
    slot->OnTimerTick().Dispatch();
    EXPECT_EQ(view.SkipCostText(), "1");
    EXPECT_EQ(view.ShownSkipPrice(), 1);
    EXPECT_TRUE(Clickable(view.SkipButton()));
    view.SkipButton()->OnClick().Dispatch();
    EXPECT_EQ(skips, 1);

    // 0.4 s are cut to 0 s, the price is 0, and the view writes its free label in place of a
    // number.
    slot->CurrentProducingTime(0.4f);
    slot->OnTimerTick().Dispatch();
    EXPECT_EQ(view.SkipCostText(), std::string(ProduceSlotView::kFreeLabel)) << "under a second is free";
}

// A view back from the pool keeps nothing of its old slot: its look, its slot, its tick listening
// and the listeners of its signals and callbacks are gone.
TEST_F(ProduceSlotViewTest, AViewRestoredForReuseKeepsNothingOfItsOldSlot) {
    ProduceSlotView& view = *views[1];
    const std::shared_ptr<ProduceSlot> old = Slot('r');
    view.SetSlot(old, true);
    int oldSkips = 0;
    int oldDrops = 0;
    view.SignalOnSkip().AddListener([&oldSkips](IProduceSlotView*) { ++oldSkips; }).Forget();
    view.DragObjectPutted = [&oldDrops](IProduceSlotView*) { ++oldDrops; };

    view.Restore();
    EXPECT_EQ(view.ProduceSlot(), nullptr);
    EXPECT_EQ(view.CurrentSlotCondition(), SlotCondition::Standby);
    EXPECT_TRUE(view.PartShown(ProduceSlotView::kIdle));
    EXPECT_FALSE(view.PartShown(ProduceSlotView::kProductIcon));
    // Read after Restore, because Restore may change the text itself. If the view still listened,
    // the tick below would offer it the price for 10 s, which is 1.
    const std::string shownCost = view.SkipCostText();
    old->CurrentProducingTime(10.0f);
    old->OnTimerTick().Dispatch();
    EXPECT_EQ(view.SkipCostText(), shownCost) << "the old slot's ticks reach it no more";

    view.IsFirstInSlotQueue(true);
    view.SetSlot(Slot('f'), true);
    // The click handler is called directly, so the check does not depend on the skip button being
    // shown or clickable for a finished slot. A listener that survived Restore would raise
    // oldSkips here.
    view.SkipButtonClick();
    EXPECT_EQ(oldSkips, 0);
    // The callback is tested for being empty and is not called.
    EXPECT_FALSE(static_cast<bool>(view.DragObjectPutted));
    EXPECT_EQ(oldDrops, 0);
    EXPECT_TRUE(view.PartShown(ProduceSlotView::kCollectButton));
}

}  // namespace produce_slot_view_tests
}  // namespace fd::test
