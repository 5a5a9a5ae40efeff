/*
 * Feeds JSON text to the serializer and checks the marketplace objects that the registered
 * converters build from it. One test follows a catalogue with good, empty and unreadable nodes,
 * including the log line for the node left out; the other covers a null catalogue and the list of
 * use counts.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/engine/Log.h"
#include "trade/marketplace/MarketplaceModels.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

// The catalogue as the server sends it, read through the game's serializer with the marketplace's
// converters.
class MarketplaceModelsTest : public ::testing::Test {
protected:
    MarketplaceModelsTest() { RegisterMarketplaceConverters(serializer.Converters()); }

    // A failed read marks the test as failed and returns null, so callers assert on the pointer
    // before using it. A JSON null would also come back as null here, which is why the test for it
    // calls Deserialize itself.
    std::shared_ptr<IMarketplaceData> Read(const std::string& text) {
        Result<std::shared_ptr<IMarketplaceData>> read =
            serializer.Deserialize<std::shared_ptr<IMarketplaceData>>(text);
        EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Error().message);
        return read.Ok() ? std::move(read).Value() : nullptr;
    }

    JsonStringSerializer serializer;
};

TEST_F(MarketplaceModelsTest, ANodeIsACategoryExactlyWhenItCarriesItemsAndABadOfferIsLeftOutAlone) {
    // The channels are shared state outside the fixture: all are switched on so that the message
    // about the bad offer is not filtered out, and the old set is restored before the first
    // ASSERT, which could leave the test early.
    const LoggingChannel channels = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);
    engine::ScopedLogCapture capture;
    const auto data = Read(R"({"refresh_time": 1700003600, "refresh_price": [{"type": 21, "amount": 5}],
        "categories": [{"id": 1, "name": "A", "items": [
            {"id": 5, "building_id": 21, "building_level": 1, "amount": 2, "limit": 3,
             "price": [{"type": 20, "amount": 40}],
             "conditions": [{"condition_id": 9, "condition_type": 68, "params": []}]},
            {"id": 6, "name": "Empty", "items": []},
            {"id": 7, "building_id": "not a number"},
            {"id": 8}]}]})");
    Logging::ActiveChannels(channels);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->RefreshTime(), 1700003600);
    // The JSON key "refresh_price" is what fills SkipPrice.
    ASSERT_EQ(data->SkipPrice().size(), 1u);
    EXPECT_EQ(data->SkipPrice()[0].Amount, 5);
    ASSERT_EQ(data->Categories().size(), 1u);
    const auto& children = data->Categories()[0]->Children();
    // Four nodes go in and offer 7 drops out, so 5, 6 and 8 stand at indices 0, 1 and 2. The size
    // is asserted because the checks below index into the list.
    ASSERT_EQ(children.size(), 3u) << "the unreadable offer 7 alone is left out";

    // Offers and categories share one list, so the cast shows which kind the converter chose for a
    // node.
    const auto offer = std::dynamic_pointer_cast<IMarketplaceItem>(children[0]);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->BuildingId(), 21);
    EXPECT_EQ(offer->BuildingAmount(), 2);
    EXPECT_EQ(offer->Limit(), 3);
    ASSERT_EQ(offer->Price().size(), 1u);
    EXPECT_EQ(offer->Price()[0].Amount, 40);
    ASSERT_EQ(offer->Conditions().size(), 1u);
    EXPECT_EQ(offer->Conditions()[0].ConditionId, 9);
    EXPECT_FALSE(offer->IsLocked()) << "only the service locks an offer";

    const auto empty = std::dynamic_pointer_cast<IMarketplaceCategory>(children[1]);
    ASSERT_NE(empty, nullptr) << "an empty \"items\" makes a category";
    EXPECT_TRUE(empty->Children().empty());
    EXPECT_NE(std::dynamic_pointer_cast<IMarketplaceItem>(children[2]), nullptr) << "no \"items\": an offer";

    // The message has to name both the item and its category; searching for a part of the line
    // leaves the rest of its wording free.
    bool named = false;
    for (const std::string& line : capture.Messages()) {
        named = named || line.find("[Marketplace] Item 7 of category 1") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

TEST_F(MarketplaceModelsTest, ANullCatalogueAndTheUseCountsAreRead) {
    const auto none = serializer.Deserialize<std::shared_ptr<IMarketplaceData>>("null");
    ASSERT_TRUE(none.Ok());
    EXPECT_EQ(none.Value(), nullptr);

    // An entry with a count of 0 is kept in the list, not skipped.
    const auto uses = serializer.Deserialize<std::vector<std::shared_ptr<IMarketplaceUserData>>>(
        R"([{"market_item_id": 1, "count": 2}, {"market_item_id": 4, "count": 0}])");
    ASSERT_TRUE(uses.Ok());
    ASSERT_EQ(uses.Value().size(), 2u);
    EXPECT_EQ(uses.Value()[0]->MarketplaceItemId(), 1);
    EXPECT_EQ(uses.Value()[0]->UsedCount(), 2);
    EXPECT_EQ(uses.Value()[1]->MarketplaceItemId(), 4);
}

}  // namespace
}  // namespace fd::test
