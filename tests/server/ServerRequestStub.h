#pragma once

// A request queue that sends nothing and records what is set on it and how often it is told to
// resend, clear or go on, for tests of code that drives the queue: a test derives from it and
// overrides what it needs. No test framework here, so tests and benchmarks share it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/server/IServerRequest.h"

namespace fd::test {

class ServerRequestStub : public IServerRequest {
public:
    const std::string& CurrentServerName() const override { return name; }
    void CurrentServerName(std::string value) override { name = std::move(value); }
    const std::string& ServerUrl() const override { return url; }
    void ServerUrl(std::string value) override { url = std::move(value); }
    int Ping() const override { return ping; }
    void Ping(int value) override { ping = value; }
    const std::string& LastRequestId() const override { return lastRequestId; }
    ResponseSentSignal& ResponseSent() override { return sent; }
    ResponseReceivedSignal& ResponseReceived() override { return received; }
    void SendRequest(RequestMethod, std::optional<RequestParameters>, std::string, RequestCompleteDelegate,
                     RequestErrorCallback, std::optional<RequestHeaders>) override {}
    void SendRequest(RequestMethod, std::string, LazyRequestParameters, RequestCompleteDelegate,
                     RequestErrorCallback, std::optional<RequestHeaders>,
                     std::function<std::string()>) override {}
    void SendRequestCustomServer(RequestMethod, std::string, std::string, RequestCompleteDelegate,
                                 RequestErrorCallback, bool) override {}
    void SendRequestHash(RequestMethod, std::optional<RequestParameters>, std::string,
                         RequestCompleteDelegate, RequestErrorCallback) override {}
    void ResendLastRequest() override { ++resends; }
    void ResendFailedRequest(const std::shared_ptr<RequestData>& request) override {
        ++resends;
        resent.push_back(request);
    }
    void ResendRequest(std::shared_ptr<RequestData>) override {}
    void ClaimRequestOutOfQueueSend(RequestCompleteDelegate, int) override {}
    void StopAndClearRequestQueue() override { ++clearedQueues; }
    void ClearRequestInProcess() override { ++cleared; }
    void ContinueSendingRequests() override { ++continued; }
    void Restart() override {}
    bool IsRequestInProcess() const override { return false; }
    std::shared_ptr<RequestData> RequestInProcess() const override { return nullptr; }

    std::string name;
    std::string url;
    int ping = 0;
    int cleared = 0;
    int continued = 0;
    int resends = 0;
    std::vector<std::shared_ptr<RequestData>> resent;  // by ResendFailedRequest, in order
    int clearedQueues = 0;
    std::string lastRequestId;
    ResponseSentSignal sent;
    ResponseReceivedSignal received;
};

}  // namespace fd::test
