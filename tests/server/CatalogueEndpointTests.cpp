#include <memory>
#include <string>

#include "ServerTestDoubles.h"
#include "city/mapobjects/MapObjectsData.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "server/LocalReuqestDataKeeper.h"
#include "support/CatalogueEntryFakes.h"
#include "views/map/VantorMapObjectsGenerator.h"

namespace fd::test {
namespace catalogue_endpoint_tests {

constexpr const char* kCatalogue = R"({"buildings": [
    {"building_id": 1, "building_level": 1, "building_logic_type": 1},
    {"building_id": 1, "building_level": 2, "building_logic_type": 1}
]})";

// The catalogue of the context, read by the facade's converter into the bound instance.
class CatalogueEndpointTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        keeper = std::make_shared<LocalReuqestDataKeeper>();
        localData.AddData(keeper);
        keeper->ApplyAnnouncedEtags({{"v1/game/building", "tag-1"}});
        binder.Bind<localization::TranslationTable>().ToValue(
            std::make_shared<localization::TranslationTable>());
        binder.Bind<IMapObjectsGenerator>().To<VantorMapObjectsGenerator>().ToSingleton();
        binder.Bind<IMapObjectsData>().To<MapObjectsData>().ToSingleton();
        binder.Bind<IMapBuilding>().To<FakeCatalogueBuilding>();
        serializer.MakeModelsWith(binder);
        catalogue = binder.GetInstance<IMapObjectsData>();
    }

    // Loads the catalogue through the facade as the start-up does; true once it called back.
    bool Load() {
        bool loaded = false;
        dynamic_cast<IGameBalanceData&>(*catalogue)
            .LoadData(communicator, localData, [&loaded](IGameBalanceData&) { loaded = true; });
        if (transport.calls.size() > answered) {
            ++answered;
            transport.AnswerLast(200, kCatalogue);
        }
        DeliverConversions();
        return loaded;
    }

    ioc::InjectionBinder binder;
    std::shared_ptr<LocalReuqestDataKeeper> keeper;
    std::shared_ptr<IMapObjectsData> catalogue;
    std::size_t answered = 0;
};

// A plain GET of "/v1/game/building" through the ETag cache: the first answer fills the bound
// catalogue and marks it updated; with the ETag unchanged the next load sends nothing, reads the
// kept answer and marks it not updated.
TEST_F(CatalogueEndpointTest, GoesThroughTheBalanceCacheAndSaysWhetherItChanged) {
    ASSERT_TRUE(Load());
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/game/building");
    EXPECT_EQ(transport.Last().body, "");
    EXPECT_TRUE(catalogue->DataWasUpdated());
    EXPECT_EQ(catalogue->MapObjects().size(), 2u);
    const auto record = keeper->GetLocalRequestData("/v1/game/building");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Hash, "tag-1");
    EXPECT_TRUE(failedConversions.empty());

    ASSERT_TRUE(Load());
    EXPECT_EQ(transport.calls.size(), 1u);
    EXPECT_FALSE(catalogue->DataWasUpdated());
    EXPECT_EQ(catalogue->MapObjects().size(), 2u);
    EXPECT_NE(catalogue->GetByBuildingIdAndLevel(1, 2), nullptr);
}

}  // namespace catalogue_endpoint_tests
}  // namespace fd::test
