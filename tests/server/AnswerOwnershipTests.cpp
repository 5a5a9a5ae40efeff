#include <memory>
#include <string>
#include <vector>

#include "ServerTestDoubles.h"
#include "contracts/city/map/TimersData.h"
#include "server/LocalReuqestDataKeeper.h"

namespace fd::test {
namespace answer_ownership_tests {

class AnswerOwnershipTest : public ServerFixture {};

// Longer than any in-place string buffer, so that a copy would show as a new buffer.
std::string LongBody() {
    return "{\"items\":\"" + std::string(4096, 'x') + "\"}";
}

// A handler that takes the answer over gets the transport's own buffer; listeners of the answer
// (the debug queue reads it there) still see the text in the request before the handler runs,
// and a handler that only reads it leaves it in place.
TEST_F(AnswerOwnershipTest, TheBodyMovesFromTheTransportIntoATakingHandler) {
    const char* taken = nullptr;
    std::string heardByListener;
    const auto connection =
        queue.ResponseReceived().AddListener([&heardByListener](const std::shared_ptr<RequestData>& request) {
            heardByListener = request->ServerAnswer;
        });
    queue.SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/a",
                      [&taken](std::string&& answer) {
                          const std::string own = std::move(answer);
                          taken = own.data();
                      },
                      {});
    TransportResponse response = RecordingTransport::Reply(200, LongBody());
    const char* sent = response.body.data();
    transport.Answer(0, std::move(response));
    EXPECT_EQ(taken, sent) << "the body was copied on its way to the handler";
    EXPECT_EQ(heardByListener, LongBody());

    std::shared_ptr<RequestData> read;
    queue.SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/b",
                      [this, &read](const std::string&) { read = queue.RequestInProcess(); }, {});
    transport.AnswerLast(200, LongBody());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ServerAnswer, LongBody()) << "a reading handler leaves the answer in the request";
    EXPECT_TRUE(read->RawAnswer.empty()) << "an answer taken as it came is kept once";
    EXPECT_EQ(read->ReceivedAnswer(), LongBody());
}

// The report of an answer that cannot be read into its model carries the body as it was
// received, though the text itself went on to the conversion; an answer served from the cache
// was not received this run and carries none.
TEST_F(AnswerOwnershipTest, TheReportOfAnUnreadableAnswerCarriesTheBodyAsReceived) {
    const std::string unreadable = R"({"not":"a list", "padding":")" + std::string(2048, 'p') + "\"}";
    // One read at once, one on the worker.
    const std::vector<std::string> bodies = {R"({"not":"a list"})", unreadable};
    for (const std::string& body : bodies) {
        errors.clear();
        communicator.GetTimersData(
            [](std::vector<TimersData>) { FAIL() << "an unreadable answer was delivered"; });
        transport.AnswerLast(200, body);
        DeliverConversions();
        ASSERT_EQ(errors.size(), 1u) << body.size() << " bytes";
        EXPECT_EQ(errors[0]->Response(), body);
    }

    errors.clear();
    auto keeper = std::make_shared<LocalReuqestDataKeeper>();
    localData.AddData(keeper);
    keeper->ApplyAnnouncedEtags({{"v1/game/level", "lv1"}});
    const auto record = keeper->GetLocalRequestData("/v1/game/level");
    ASSERT_NE(record, nullptr);
    record->Hash = record->PreloadedHash;
    record->Store(R"({"levels":"none"})");
    communicator.LoadUserLevels(nullptr, [](std::shared_ptr<IUserLevelsData>) { FAIL(); });
    DeliverConversions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->Response(), "");
}

}  // namespace answer_ownership_tests
}  // namespace fd::test
