/*
 * Checks the order in which a factory's slots are queued and the condition read from a single
 * slot. Short strings are turned into slots by the helper, and the mediator's UnlockedSlots result
 * is compared with the expected order. Both functions under test are called directly, with no
 * panel or engine.
 */
#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "city/production/panels/FactoryPanelMediators.h"
#include "city/production/panels/ProduceSlotViews.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace slot_queue_tests {

// A slot by its letter: 'r<seconds>' running, 'f' finished, 'w' waiting for the server's
// confirmation, 'e' empty, 'l' locked.
std::shared_ptr<IProduceSlot> Slot(const std::string& kind) {
    auto slot = std::make_shared<ProduceSlot>();
    slot->IsUnlocked(kind != "l");
    if (kind == "e" || kind == "l") {
        return slot;
    }
    slot->ItemDataIsProducing(
        std::make_shared<ProducingItemData>(ProducingItemData::ProductAmounts{}, 1, 1, 60.0f));
    if (kind[0] == 'r') {
        // The digits after the letter are the seconds left, so "r30" gives 30. An 'r' without a
        // number makes std::stof throw.
        slot->CurrentProducingTime(std::stof(kind.substr(1)));
    } else {
        slot->IsFinishedProduceConfirm(kind == "f");
    }
    return slot;
}

TEST(SlotQueueTest, TheRunningSlotWithTheLeastTimeLeadsThenTheFinishedThenTheRestThenTheEmpty) {
    struct Case {
        std::vector<std::string> slots;  // in the model's order
        std::vector<int> queue;          // indices into `slots`
    };
    // In the second row r20 leads with the least time, the finished slot follows, then r40 and r50
    // by time left, and the empty slot comes last. Equal times keep the model's order, as the two
    // r10 slots show, and a locked slot is left out.
    for (const Case& row : {
             Case{{"e", "r30", "f", "f"}, {1, 2, 3, 0}},
             Case{{"r50", "f", "r20", "e", "r40"}, {2, 1, 4, 0, 3}},
             Case{{"f", "e", "f"}, {0, 2, 1}},
             Case{{"r10", "r10", "l"}, {0, 1}},
             // Waiting for the server counts as running with no time left: it leads.
             Case{{"r5", "w", "e"}, {1, 0, 2}},
         }) {
        std::vector<std::shared_ptr<IProduceSlot>> slots;
        for (const std::string& kind : row.slots) {
            slots.push_back(Slot(kind));
        }
        std::vector<std::shared_ptr<IProduceSlot>> expected;
        for (const int index : row.queue) {
            expected.push_back(slots[static_cast<std::size_t>(index)]);
        }
        // Shared pointers compare by identity, so the queue must hold the very same slots, in the
        // same order and number.
        EXPECT_EQ(FactoryPanelMediator::UnlockedSlots(slots), expected) << row.slots.size();
    }
}

TEST(SlotQueueTest, ASlotViewReadsItsConditionFromTheSlot) {
    struct Case {
        const char* kind;
        SlotCondition condition;
    };
    for (const Case& row : {Case{"e", SlotCondition::Standby}, Case{"r30", SlotCondition::MakingProduct},
                            Case{"f", SlotCondition::Finished}, Case{"w", SlotCondition::WaitingResponse}}) {
        EXPECT_EQ(ConditionOf(Slot(row.kind).get()), row.condition) << row.kind;
    }
    // A view without a slot counts as standing by, the same as one with an empty slot.
    EXPECT_EQ(ConditionOf(nullptr), SlotCondition::Standby);
}

}  // namespace slot_queue_tests
}  // namespace fd::test
