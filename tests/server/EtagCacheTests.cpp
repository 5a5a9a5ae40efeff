/*
 * Checks the ETag cache around the request queue, from the exchange that announces the server's
 * ETags to the cached requests that follow. The keeper holds one record per path with the stored
 * ETag and answer, and a request is served from it, confirmed by a 304 or fetched whole depending
 * on whether that record is current. The tests play the server by hand: a call is sent, the test
 * answers the newest one, and then the record, the callbacks and the number of calls are compared.
 * An exchange comes before the requests it affects, and answers read on a worker arrive only after
 * DeliverConversions.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ServerTestDoubles.h"
#include "contracts/player/IUserLevelsData.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonWriteContext.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/RequestEncoding.h"

namespace fd::test {
namespace etag_cache_tests {

// Keys are written without a leading slash, as the exchange names them. Requests and records use
// the path with the slash, so "v1/game/building" is looked up as "/v1/game/building".
const std::vector<std::string> kKeys = {"v1/game/building", "v1/game/product"};

// Drives the start-up's balance step: ETag exchange, then one cached request per key.
class EtagCacheTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // The keeper is shared with the local data, so the requests under test and the assertions
        // see the same records. A test can therefore change a record directly and watch the next
        // request react.
        keeper = std::make_shared<LocalReuqestDataKeeper>();
        localData.AddData(keeper);
    }

    // The exchange with the server announcing `announced`.
    void Exchange(const std::map<std::string, std::string>& announced) {
        // The query lists the ETags of kKeys whatever `announced` holds. Tests that announce
        // "v1/game/level" rely on ApplyAnnouncedEtags making a record for a key the client did not
        // list.
        communicator.LoadGameBalanceHashes(keeper->ClientEtags(kKeys),
                                           [this](const auto& etags) { keeper->ApplyAnnouncedEtags(etags); });
        nlohmann::json answer;
        answer["etags"] = announced;
        // AnswerLast answers the newest call, so the exchange has to be the newest one sent at
        // this point. A test that leaves a failed request in the queue clears it before the next
        // exchange.
        transport.AnswerLast(200, answer.dump());
    }
    void LoadBalance() {
        for (const std::string& key : kKeys) {
            // The requests are queued together but go out one at a time, so a test has to answer
            // the first before it can see the second. The success callback returns nothing here;
            // handlers that judge the answer return an AnswerResult instead.
            queue.SendRequestHash(
                RequestMethod::GET, RequestParameters{}, "/" + key,
                [this](const std::string& text) { answers.push_back(text); },
                [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
        }
    }

    std::shared_ptr<LocalReuqestDataKeeper> keeper;
};

TEST_F(EtagCacheTest, FirstStartFetchesEverythingWithoutIfNoneMatchAndStoresIt) {
    // One ETag is announced in quotes and one without, as both forms have to end up as the same
    // kind of stored value.
    Exchange({{"v1/game/building", "\"e1\""}, {"v1/game/product", "e2"}});
    const nlohmann::json emptyEtags = {{"v1/game/building", ""}, {"v1/game/product", ""}};
    // The expected text is the JSON indented by two spaces and then escaped, so the indentation is
    // part of the URL. With no records yet, each key is sent with an empty ETag rather than left
    // out.
    EXPECT_EQ(transport.calls[0].request.url,
              "https://game.example/v1/game/cache?etags=" + RequestEncoding::FormEscape(emptyEtags.dump(2)));
    LoadBalance();
    // Call 0 is the exchange and call 1 the building request. The product request becomes call 2
    // once call 1 has been answered.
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
    // Answering the buildings sends the product request, which makes that the newest call for the
    // following answer.
    transport.AnswerLast(200, "[buildings]");
    transport.AnswerLast(200, "[products]");
    answers.clear();
    // Three calls have been made by now: one exchange and two fetches. The second start may add
    // just its own exchange, making four.
    const std::size_t before = transport.calls.size();

    Exchange({{"v1/game/building", "e1"}, {"v1/game/product", "e2"}});
    LoadBalance();
    EXPECT_EQ(transport.calls.size(), before + 1) << "a current record went to the network";
    // Nobody answered these requests through the transport, so both texts can only have come from
    // the records.
    EXPECT_EQ(answers, (std::vector<std::string>{"[buildings]", "[products]"}));
    EXPECT_FALSE(queue.IsRequestInProcess());
}

TEST_F(EtagCacheTest, ChangedEtagIsAskedWithIfNoneMatchAndA304ServesTheCache) {
    Exchange({{"v1/game/building", "e1"}});
    // No callbacks are given, and the answer is stored all the same. Storing does not depend on
    // somebody listening.
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building", {}, {});
    transport.AnswerLast(200, "[old]");
    // The server now announces e9 while the record still holds the answer that belongs to e1. That
    // difference is what HashWillChange reports and what sends the next request to the network.
    Exchange({{"v1/game/building", "e9"}});
    EXPECT_TRUE(communicator.HashWillChange("/v1/game/building"));
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building",
                          [this](const std::string& text) { answers.push_back(text); }, {});
    // The header carries the stored e1, not the announced e9, because it has to describe the body
    // the client holds. Sending e9 would let a server confirm a body the client never received.
    EXPECT_EQ(transport.HeaderOf(transport.calls.size() - 1, "If-None-Match"), "e1");
    transport.AnswerLast(304, "");
    // A 304 has no body, so the callback receives the stored text. The record then takes over e9,
    // and the same path is current again without a new download.
    EXPECT_EQ(answers, (std::vector<std::string>{"[old]"}));
    EXPECT_EQ(keeper->GetLocalRequestData("/v1/game/building")->Hash, "e9");
    EXPECT_FALSE(communicator.HashWillChange("/v1/game/building"));
}

TEST_F(EtagCacheTest, EditedCachedAnswerIsFetchedAgainWithoutIfNoneMatch) {
    Exchange({{"v1/game/building", "e1"}});
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building", {}, {});
    transport.AnswerLast(200, "[good]");
    // The answer is changed without going through Store, while the ETag still equals the announced
    // e1. Comparing ETags alone would call this record current, so the content has to be checked
    // as well.
    keeper->GetLocalRequestData("/v1/game/building")->Answer = "[edited]";
    const std::size_t before = transport.calls.size();

    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building",
                          [this](const std::string& text) { answers.push_back(text); }, {});
    ASSERT_EQ(transport.calls.size(), before + 1) << "a damaged record was served from the cache";
    // With a damaged body there is nothing a 304 could confirm, so the request must ask for the
    // whole answer.
    EXPECT_EQ(transport.HeaderOf(before, "If-None-Match"), "<absent>");
    // The server answers 304 although no ETag was sent. There is no usable text to hand over, so
    // this has to count as a failure and not as a success with the edited answer.
    transport.AnswerLast(304, "");
    EXPECT_TRUE(answers.empty()) << "a 304 handed over a damaged cache";
    ASSERT_EQ(errors.size(), 0u);  // no error callback was given for this request
    // A failed request stays in process, holding the queue until it is sent again or the queue is
    // cleared.
    EXPECT_TRUE(queue.IsRequestInProcess());
}

TEST_F(EtagCacheTest, HashQueueGoesFirstAfterASuccessAndA700IsOnlyAnError) {
    // The first GET goes out at once and the second waits behind it. The hash request is added
    // last, yet it is the one sent after "A" arrives, ahead of "/v1/b".
    QueueGet("/v1/a");
    QueueGet("/v1/b");
    queue.SendRequestHash(
        RequestMethod::GET, {}, "/v1/game/product", {},
        [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
    transport.AnswerLast(200, "A");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/game/product");
    transport.AnswerLast(700, "{\"action\":\"maintenance\"}");
    // The body names an action, but on this route the 700 reaches the error callback with its code
    // and shows no popup.
    EXPECT_TRUE(popups.shown.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 700);
}

TEST_F(EtagCacheTest, ResendOfAHashRequestUsesTheOrdinaryRoutine) {
    Exchange({{"v1/game/building", "e1"}});
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building", {}, {});
    transport.AnswerLast(200, "[v1]");
    // Announcing e2 makes the stored e1 answer outdated, so the next request really goes to the
    // network and can fail there.
    Exchange({{"v1/game/building", "e2"}});
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building",
                          [this](const std::string& text) { answers.push_back(text); }, {});
    transport.AnswerLast(500, "");
    queue.ResendLastRequest();
    // The record still has e1, so a request sent as a hash request would carry it. Its absence
    // shows that the resend took the ordinary route.
    EXPECT_EQ(transport.HeaderOf(transport.calls.size() - 1, "If-None-Match"), "<absent>");
    transport.AnswerLast(200, "[v2]");
    EXPECT_EQ(answers, (std::vector<std::string>{"[v2]"}));
    EXPECT_EQ(keeper->GetLocalRequestData("/v1/game/building")->Answer, "[v1]") << "a resend must not cache";
}

TEST_F(EtagCacheTest, EmptyPathIsRefused) {
    queue.SendRequestHash(RequestMethod::GET, {}, "", {}, {});
    // The refusal happens before anything is queued, so an empty path neither reaches the
    // transport nor blocks later requests.
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_FALSE(queue.IsRequestInProcess());
}

// A handler's refusal of a fresh answer, by its result or by throwing: the answer is not kept,
// so the next start asks for it again.
TEST_F(EtagCacheTest, AFreshAnswerItsHandlerRefusesIsNotKept) {
    // Both ways of refusing have to end alike. The throwing lambda spells out its return type
    // because, without a return statement, it would be deduced as void.
    const std::vector<std::pair<const char*, RequestCompleteDelegate>> handlers = {
        {"refused", [](const std::string&) { return AnswerResult::Failed("not a catalogue"); }},
        {"thrown", [](const std::string&) -> AnswerResult { throw std::runtime_error("not a catalogue"); }}};
    for (const auto& [name, handler] : handlers) {
        SCOPED_TRACE(name);
        // The rows share one fixture, so errors of the previous row are dropped before this row
        // counts its own.
        errors.clear();
        Exchange({{"v1/game/building", "e1"}});
        queue.SendRequestHash(
            RequestMethod::GET, {}, "/v1/game/building", handler,
            [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
        transport.AnswerLast(200, "[unreadable]");
        ASSERT_EQ(errors.size(), 1u);
        const auto record = keeper->GetLocalRequestData("/v1/game/building");
        EXPECT_EQ(record->Hash, "");
        EXPECT_EQ(record->Answer, "");
        EXPECT_FALSE(record->IsCurrent());
        // The refused request still holds the queue. Without clearing it, the following exchange
        // would not be the newest call that AnswerLast answers.
        queue.StopAndClearRequestQueue();

        const std::size_t before = transport.calls.size();
        Exchange({{"v1/game/building", "e1"}});
        queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building", {}, {});
        // Two calls are expected: the exchange at index `before` and the fetch at `before + 1`. A
        // kept answer would have stopped at one.
        ASSERT_EQ(transport.calls.size(), before + 2) << "the refused answer was served from the cache";
        EXPECT_EQ(transport.HeaderOf(before + 1, "If-None-Match"), "<absent>");
        transport.AnswerLast(200, "[good]");
        // `record` was taken before the second fetch and is seen to change, so the keeper updates
        // its record in place instead of replacing it.
        EXPECT_TRUE(record->IsCurrent());
        EXPECT_EQ(record->Answer, "[good]");
        // Empties the shared record so that the next row starts without a kept answer. Otherwise
        // it would still be current for e1 and the next handler would get "[good]" without a
        // request.
        record->Hash.clear();
        record->Store({});
    }
}

// An answer read on a worker (the level table) is kept once the reading has ended well, and not
// at all when it cannot be read.
TEST_F(EtagCacheTest, AnAnswerReadOnAWorkerIsKeptOnlyOnceItHasBeenRead) {
    const std::string good = R"({"config":3,"levels":[{"id":1,"experience":50}]})";
    struct Row {
        const char* answer;
        bool kept;
    };
    // One readable table and two that fail in different places: the wrong type at the top, and an
    // object where the list of levels belongs.
    for (const Row& row : {Row{good.c_str(), true}, Row{"[]", false}, Row{R"({"levels":{}})", false}}) {
        SCOPED_TRACE(row.answer);
        errors.clear();
        Exchange({{"v1/game/level", "e1"}});
        int delivered = 0;
        communicator.LoadUserLevels(nullptr, [&delivered](std::shared_ptr<IUserLevelsData>) { ++delivered; });
        transport.AnswerLast(200, row.answer);
        const auto record = keeper->GetLocalRequestData("/v1/game/level");
        // The 200 has arrived but the reading has not been delivered yet. Storing now would keep
        // an answer that may turn out to be unreadable.
        EXPECT_FALSE(record->IsCurrent()) << "kept before it was read";
        DeliverConversions();
        EXPECT_EQ(record->IsCurrent(), row.kept);
        // The right side is a C string, but comparing it with the std::string Answer compares the
        // characters, not the pointers.
        EXPECT_EQ(record->Answer, row.kept ? row.answer : "");
        EXPECT_EQ(delivered, row.kept ? 1 : 0);
        EXPECT_EQ(errors.size(), row.kept ? 0u : 1u);
        // Resets the record for the next row, which announces the same e1 and would otherwise be
        // served the good table.
        record->Hash.clear();
        record->Store({});
    }
    // Errors are cleared at the start of each row, so this looks at the last, unreadable one. The
    // assertion also keeps back() from being called on an empty list.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back()->ErrorMessage().find("The answer could not be read"), std::string::npos)
        << errors.back()->ErrorMessage();
}

// A kept answer that its reader cannot read, whether served from the cache or confirmed by a 304,
// and whether read at once or on a worker.
struct KeptBrokenAnswer {
    const char* name;
    bool confirmedBy304;
    bool readOnAWorker;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failures
// instead of the bytes of the struct.
void PrintTo(const KeptBrokenAnswer& row, std::ostream* out) {
    *out << row.name;
}

class KeptBrokenAnswerTest : public EtagCacheTest, public ::testing::WithParamInterface<KeptBrokenAnswer> {};

TEST_P(KeptBrokenAnswerTest, IsDroppedWithItsEtagWrittenOutAndFetchedWholeNextTime) {
    const KeptBrokenAnswer& row = GetParam();
    // Sets up a record that looks current: its ETag equals the announced e1 and its content went
    // through Store. Only the reader can tell that "[]" is not a level table.
    Exchange({{"v1/game/level", "e1"}});
    const auto record = keeper->GetLocalRequestData("/v1/game/level");
    record->Hash = "e1";
    record->Store("[]");  // as an earlier build kept it
    if (row.confirmedBy304) {
        // Announcing e2 makes the record outdated while it keeps e1, so the request asks the
        // server and a 304 can confirm the broken text.
        Exchange({{"v1/game/level", "e2"}});
    }
    // Both counts are taken after the preparing exchanges, so what is added later comes from the
    // request under test alone.
    const std::size_t sent = transport.calls.size();
    const int saves = localData.saves;
    if (row.readOnAWorker) {
        communicator.LoadUserLevels(nullptr, [](std::shared_ptr<IUserLevelsData>) {
            ADD_FAILURE() << "an unreadable level table was delivered";
        });
    } else {
        queue.SendRequestHash(
            RequestMethod::GET, {}, "/v1/game/level",
            [](const std::string& answer) {
                return answer == "[]" ? AnswerResult::Failed("expected a JSON object, got array")
                                      : AnswerResult::Ok();
            },
            [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
    }
    if (row.confirmedBy304) {
        ASSERT_EQ(transport.calls.size(), sent + 1);
        EXPECT_EQ(transport.HeaderOf(sent, "If-None-Match"), "e1");
        transport.AnswerLast(304, "");
    } else {
        EXPECT_EQ(transport.calls.size(), sent) << "a current record went to the network";
    }
    if (row.readOnAWorker) {
        DeliverConversions();
    }

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(record->Hash, "");
    EXPECT_EQ(record->Answer, "");
    EXPECT_FALSE(record->IsCurrent());
    // Exactly one more save is expected. If the drop stayed in memory, the broken answer would be
    // back after a restart.
    EXPECT_EQ(localData.saves, saves + 1) << "the drop was not written out";
    queue.StopAndClearRequestQueue();

    const std::size_t before = transport.calls.size();
    // There is no new exchange, so the announced ETag still stands. The fetch therefore happens
    // because the record was emptied, and without If-None-Match because no body is left to
    // confirm.
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/level", {}, {});
    ASSERT_EQ(transport.calls.size(), before + 1);
    EXPECT_EQ(transport.HeaderOf(before, "If-None-Match"), "<absent>");
}

// The four rows are the four combinations of the two flags. Their names become part of the test
// names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, KeptBrokenAnswerTest,
                         ::testing::Values(KeptBrokenAnswer{"ServedFromTheCache", false, false},
                                           KeptBrokenAnswer{"ServedFromTheCacheReadOnAWorker", false, true},
                                           KeptBrokenAnswer{"ConfirmedBy304", true, false},
                                           KeptBrokenAnswer{"ConfirmedBy304ReadOnAWorker", true, true}),
                         [](const ::testing::TestParamInfo<KeptBrokenAnswer>& row) {
                             return std::string(row.param.name);
                         });

TEST(LocalReuqestDataKeeperTest, RoundTripsThroughJson) {
    LocalReuqestDataKeeper keeper;
    // Applying an ETag for an unknown path creates its record, which is why Items[0] exists below.
    // The quotes are removed, so the plain "x" matches.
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
    // Being current depends on the announced ETag, the stored one and the content, so this one
    // check shows that the written JSON carries enough to judge a record after a restart.
    EXPECT_TRUE(read.Items[0]->IsCurrent());
}

}  // namespace etag_cache_tests
}  // namespace fd::test
