/*
 * Merges reward records by repeated passes over the input: some find the distinct keys in order of
 * appearance, then one per group sums its amounts into a new record. The overload for flat record
 * lists holds the grouping; those for shared pointers and nested lists first copy their input into
 * such a list and hand it over. The output order thus follows the input, at a cost that grows with
 * groups times records.
 */
#include "core/utilities/RewardExtensions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace fd {
namespace {

// Types whose ids and levels stay apart in the merged output; for a type left out here, only the
// first record's id and level survive.
bool MergesPerIdAndLevel(WorthType type) {
    return type == WorthType::Building || type == WorthType::Products || type == WorthType::SeedBooster;
}

// Amounts are summed in 64 bits and clamped, so that a huge total cannot wrap into a negative one.
int ClampedSum(std::int64_t total) {
    if (total > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (total < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(total);
}

// The distinct values of `key` over `records` that pass `filter`, in first-appearance order.
template <typename T, typename Key, typename Filter>
std::vector<T> FirstAppearanceOrder(const std::vector<WorthData>& records, Key key, Filter filter) {
    std::vector<T> order;
    for (const WorthData& record : records) {
        if (!filter(record)) {
            continue;
        }
        const T value = key(record);
        // Searching `order` drops repeats without sorting: keys 5, 2, 5 give 5, 2.
        if (std::find(order.begin(), order.end(), value) == order.end()) {
            order.push_back(value);
        }
    }
    return order;
}

// A new record for the group of `records` that `inGroup` selects: type, id and level of its first
// record, the sum of its amounts.
template <typename Filter>
void AppendMerged(const std::vector<WorthData>& records, Filter inGroup, std::vector<WorthData>& result) {
    const WorthData* first = nullptr;
    std::int64_t total = 0;
    for (const WorthData& record : records) {
        if (inGroup(record)) {
            // Only the first match sets `first`, while each match adds to `total`. For a type
            // merged whole, id 1 with amount 4 and id 2 with amount 6 become id 1 with amount 10.
            first = first != nullptr ? first : &record;
            total += record.Amount;
        }
    }
    if (first != nullptr) {
        result.emplace_back(first->Type, first->Id, ClampedSum(total), first->Level);
    }
}

}  // namespace

void RewardExtensions::CombineRewards(const std::vector<WorthData>& allRewards,
                                      std::vector<WorthData>& result) {
    // With one list as input and output, `emplace_back` could reallocate the storage being read.
    // The list keeps its old records and gains the merged ones behind them.
    if (&allRewards == &result) {
        const std::vector<WorthData> copy = allRewards;  // appending must not disturb the reading
        CombineRewards(copy, result);
        return;
    }
    const auto any = [](const WorthData&) { return true; };
    for (const WorthType type : FirstAppearanceOrder<WorthType>(
             allRewards, [](const WorthData& record) { return record.Type; }, any)) {
        const auto ofType = [type](const WorthData& record) { return record.Type == type; };
        if (!MergesPerIdAndLevel(type)) {
            AppendMerged(allRewards, ofType, result);
            continue;
        }
        // For example, Products with id 7 at levels 1, 2, 1 and amounts 2, 1, 3 give two records:
        // level 1 with amount 5, then level 2 with amount 1.
        for (const int id : FirstAppearanceOrder<int>(
                 allRewards, [](const WorthData& record) { return record.Id; }, ofType)) {
            const auto ofId = [type, id](const WorthData& record) {
                return record.Type == type && record.Id == id;
            };
            for (const int level : FirstAppearanceOrder<int>(
                     allRewards, [](const WorthData& record) { return record.Level; }, ofId)) {
                AppendMerged(
                    allRewards,
                    [type, id, level](const WorthData& record) {
                        return record.Type == type && record.Id == id && record.Level == level;
                    },
                    result);
            }
        }
    }
}

void RewardExtensions::CombineRewards(const std::vector<std::shared_ptr<WorthData>>& allRewards,
                                      std::vector<std::shared_ptr<WorthData>>& result) {
    std::vector<WorthData> records;
    records.reserve(allRewards.size());
    for (const std::shared_ptr<WorthData>& record : allRewards) {
        if (record != nullptr) {
            records.push_back(*record);
        }
    }
    std::vector<WorthData> merged;
    CombineRewards(records, merged);
    for (WorthData& record : merged) {
        result.push_back(std::make_shared<WorthData>(std::move(record)));
    }
}

void RewardExtensions::CombineRewards(const std::vector<std::vector<WorthData>>* rewards,
                                      std::vector<WorthData>& result) {
    if (rewards == nullptr || rewards->empty()) {
        return;
    }
    // Flattened first, so that equal rewards from different inner lists merge too.
    std::vector<WorthData> all;
    for (const std::vector<WorthData>& inner : *rewards) {
        all.insert(all.end(), inner.begin(), inner.end());
    }
    CombineRewards(all, result);
}

}  // namespace fd
