#include <memory>
#include <vector>

#include "platform/engine/RunningList.h"

#include <gtest/gtest.h>

namespace fd::engine::running_list_tests {

struct Item {
    int id = 0;
    RunningList<Item>::Slot slot;
};

std::vector<int> Listed(const RunningList<Item>& list) {
    std::vector<int> ids;
    for (const Item* item : list.Items()) {
        if (item != nullptr) {
            ids.push_back(item->id);
        }
    }
    return ids;
}

// What joined and has not left, in the order it joined, while the gaps that leaving makes are
// closed (the moved entries must still leave as themselves); a copy starts out of the list, and an
// item that goes leaves.
TEST(RunningListTest, HoldsWhatRunsInTheOrderItJoined) {
    RunningList<Item> list;
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back(std::make_unique<Item>(Item{i, {}}));
        items.back()->slot.Join(list, *items.back());
    }
    for (const int leaving : {0, 1, 2, 4, 5, 6}) {
        items[leaving]->slot.Leave();
    }
    EXPECT_EQ(Listed(list), (std::vector<int>{3, 7, 8, 9}));
    EXPECT_EQ(list.Items().size(), 4u) << "the gaps are closed once they are more than half";

    items[0]->slot.Join(list, *items[0]);
    items[0]->slot.Join(list, *items[0]);  // joining again changes nothing
    EXPECT_EQ(Listed(list), (std::vector<int>{3, 7, 8, 9, 0}));
    items[8]->slot.Leave();
    items[8]->slot.Leave();
    EXPECT_EQ(Listed(list), (std::vector<int>{3, 7, 9, 0}));
    items[0]->slot.Leave();  // the last entry goes without leaving a gap
    EXPECT_EQ(list.Items().size(), 4u);

    const Item copy = *items[3];
    EXPECT_FALSE(copy.slot.Listed());
    EXPECT_TRUE(items[3]->slot.Listed());
    items[7].reset();
    EXPECT_EQ(Listed(list), (std::vector<int>{3, 9}));
    items.clear();
    EXPECT_TRUE(list.Items().empty());
}

}  // namespace fd::engine::running_list_tests
