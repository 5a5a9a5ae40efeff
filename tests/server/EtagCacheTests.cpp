#include <nlohmann/json.hpp>

#include "ServerTestDoubles.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonWriteContext.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/RequestEncoding.h"

namespace fd::test {
namespace etag_cache_tests {

const std::vector<std::string> kKeys = {"v1/game/building", "v1/game/product"};

// Drives the start-up's balance step: ETag exchange, then one cached request per key.
class EtagCacheTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        keeper = std::make_shared<LocalReuqestDataKeeper>();
        localData.AddData(keeper);
    }

    // The exchange with the server announcing `announced`.
    void Exchange(const std::map<std::string, std::string>& announced) {
        communicator.LoadGameBalanceHashes(keeper->ClientEtags(kKeys),
                                           [this](const auto& etags) { keeper->ApplyAnnouncedEtags(etags); });
        nlohmann::json answer;
        answer["etags"] = announced;
        transport.AnswerLast(200, answer.dump());
    }
    void LoadBalance() {
        for (const std::string& key : kKeys) {
            queue.SendRequestHash(
                RequestMethod::GET, RequestParameters{}, "/" + key,
                [this](const std::string& text) { answers.push_back(text); },
                [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
        }
    }

    std::shared_ptr<LocalReuqestDataKeeper> keeper;
};

TEST_F(EtagCacheTest, FirstStartFetchesEverythingWithoutIfNoneMatchAndStoresIt) {
    Exchange({{"v1/game/building", "\"e1\""}, {"v1/game/product", "e2"}});
    const nlohmann::json emptyEtags = {{"v1/game/building", ""}, {"v1/game/product", ""}};
    EXPECT_EQ(transport.calls[0].request.url,
              "https://game.example/v1/game/cache?etags=" + RequestEncoding::FormEscape(emptyEtags.dump(2)));
    LoadBalance();
    ASSERT_EQ(transport.calls.size(), 2u)
        << "the second balance request went out before the first was answered";
    EXPECT_EQ(transport.HeaderOf(1, "If-None-Match"), "<absent>");
    transport.AnswerLast(200, "[buildings]");
    EXPECT_EQ(transport.HeaderOf(2, "If-None-Match"), "<absent>");
    transport.AnswerLast(200, "[products]");
    EXPECT_EQ(answers, (std::vector<std::string>{"[buildings]", "[products]"}));
    const auto record = keeper->GetLocalRequestData("/v1/game/building");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Hash, "e1") << "the ETag must be stored without its quotes";
    EXPECT_TRUE(record->IsCurrent());
}

TEST_F(EtagCacheTest, SecondStartWithUnchangedEtagsSendsOnlyTheExchange) {
    Exchange({{"v1/game/building", "e1"}, {"v1/game/product", "e2"}});
    LoadBalance();
    transport.AnswerLast(200, "[buildings]");
    transport.AnswerLast(200, "[products]");
    answers.clear();
    const std::size_t before = transport.calls.size();

    Exchange({{"v1/game/building", "e1"}, {"v1/game/product", "e2"}});
    LoadBalance();
    EXPECT_EQ(transport.calls.size(), before + 1) << "a current record went to the network";
    EXPECT_EQ(answers, (std::vector<std::string>{"[buildings]", "[products]"}));
    EXPECT_FALSE(queue.IsRequestInProcess());
}

TEST_F(EtagCacheTest, ChangedEtagIsAskedWithIfNoneMatchAndA304ServesTheCache) {
    Exchange({{"v1/game/building", "e1"}});
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building", {}, {});
    transport.AnswerLast(200, "[old]");
    Exchange({{"v1/game/building", "e9"}});
    EXPECT_TRUE(communicator.HashWillChange("/v1/game/building"));
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building",
                          [this](const std::string& text) { answers.push_back(text); }, {});
    EXPECT_EQ(transport.HeaderOf(transport.calls.size() - 1, "If-None-Match"), "e1");
    transport.AnswerLast(304, "");
    EXPECT_EQ(answers, (std::vector<std::string>{"[old]"}));
    EXPECT_EQ(keeper->GetLocalRequestData("/v1/game/building")->Hash, "e9");
    EXPECT_FALSE(communicator.HashWillChange("/v1/game/building"));
}

TEST_F(EtagCacheTest, EditedCachedAnswerIsFetchedAgainWithoutIfNoneMatch) {
    Exchange({{"v1/game/building", "e1"}});
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building", {}, {});
    transport.AnswerLast(200, "[good]");
    keeper->GetLocalRequestData("/v1/game/building")->Answer = "[edited]";
    const std::size_t before = transport.calls.size();

    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building",
                          [this](const std::string& text) { answers.push_back(text); }, {});
    ASSERT_EQ(transport.calls.size(), before + 1) << "a damaged record was served from the cache";
    EXPECT_EQ(transport.HeaderOf(before, "If-None-Match"), "<absent>");
    transport.AnswerLast(304, "");
    EXPECT_TRUE(answers.empty()) << "a 304 handed over a damaged cache";
    ASSERT_EQ(errors.size(), 0u);  // no error callback was given for this request
    EXPECT_TRUE(queue.IsRequestInProcess());
}

TEST_F(EtagCacheTest, HashQueueGoesFirstAfterASuccessAndA700IsOnlyAnError) {
    QueueGet("/v1/a");
    QueueGet("/v1/b");
    queue.SendRequestHash(
        RequestMethod::GET, {}, "/v1/game/product", {},
        [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
    transport.AnswerLast(200, "A");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/game/product");
    transport.AnswerLast(700, "{\"action\":\"maintenance\"}");
    EXPECT_TRUE(popups.shown.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 700);
}

TEST_F(EtagCacheTest, ResendOfAHashRequestUsesTheOrdinaryRoutine) {
    Exchange({{"v1/game/building", "e1"}});
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building", {}, {});
    transport.AnswerLast(200, "[v1]");
    Exchange({{"v1/game/building", "e2"}});
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building",
                          [this](const std::string& text) { answers.push_back(text); }, {});
    transport.AnswerLast(500, "");
    queue.ResendLastRequest();
    EXPECT_EQ(transport.HeaderOf(transport.calls.size() - 1, "If-None-Match"), "<absent>");
    transport.AnswerLast(200, "[v2]");
    EXPECT_EQ(answers, (std::vector<std::string>{"[v2]"}));
    EXPECT_EQ(keeper->GetLocalRequestData("/v1/game/building")->Answer, "[v1]") << "a resend must not cache";
}

TEST_F(EtagCacheTest, EmptyPathIsRefused) {
    queue.SendRequestHash(RequestMethod::GET, {}, "", {}, {});
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_FALSE(queue.IsRequestInProcess());
}

TEST(LocalReuqestDataKeeperTest, RoundTripsThroughJson) {
    LocalReuqestDataKeeper keeper;
    keeper.ApplyAnnouncedEtags({{"v1/game/area", "\"x\""}});
    keeper.Items[0]->Hash = "x";
    keeper.Items[0]->Store("[area]");
    nlohmann::json json;
    JsonWriteContext writing;
    keeper.WriteJson(json, writing);
    LocalReuqestDataKeeper read;
    ConversionContext plain;
    read.ReadJson(json, plain);
    ASSERT_EQ(read.Items.size(), 1u);
    EXPECT_EQ(read.Items[0]->Url, "/v1/game/area");
    EXPECT_TRUE(read.Items[0]->IsCurrent());
}

}  // namespace etag_cache_tests
}  // namespace fd::test
