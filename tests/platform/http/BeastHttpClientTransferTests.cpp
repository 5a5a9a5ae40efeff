#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <future>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/http/BeastHttpClient.h"
#include "platform/rx/MainThreadDispatcher.h"

#include <gtest/gtest.h>

namespace fd::http::test {
namespace beast_http_client_transfer_tests {

// Spins (yielding) until `condition` holds; false when it never did within a generous step bound,
// so that a fault fails the test instead of hanging it.
template <typename Condition>
bool EventuallyTrue(Condition condition) {
    for (long step = 0; step < 200'000'000; ++step) {
        if (condition()) {
            return true;
        }
        std::this_thread::yield();
    }
    return condition();
}

// A keep-alive server on an ephemeral port. "/port" (GET or POST) answers with the client's port, so a test
// sees which connection carried a request; "/x-headers" lists the request's headers named "x-...";
// "/wait/<n>" (n below kGates) answers "<n>" once the
// test opens gate n, and counts the requests waiting at their gates.
class TransferServer {
public:
    static constexpr int kGates = 4;

    TransferServer() {
        m_server.set_keep_alive_max_count(100);
        const auto port = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("REMOTE_PORT"), "text/plain");
        };
        m_server.Get("/port", port);
        m_server.Post("/port", port);
        m_server.Get("/x-headers", [](const httplib::Request& request, httplib::Response& response) {
            std::string lines;  // by name (the server's own order)
            for (const auto& [name, value] : request.headers) {
                if (name.starts_with("x-")) {
                    lines += name + ": " + value + "\n";
                }
            }
            response.set_content(lines, "text/plain");
        });
        m_server.Get(R"(/wait/(\d))", [this](const httplib::Request& request, httplib::Response& response) {
            const int gate = std::stoi(request.matches[1].str());
            ++m_waiting;
            m_gates[gate].wait();
            --m_waiting;
            response.set_content(std::to_string(gate), "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        if (!EventuallyTrue([this] { return m_server.is_running(); })) {
            ADD_FAILURE() << "the server did not start";
        }
    }
    ~TransferServer() {
        for (int gate = 0; gate < kGates; ++gate) {
            Open(gate);
        }
        m_server.stop();
        m_thread.join();
    }

    void Open(int gate) {
        const std::lock_guard lock(m_mutex);
        if (!m_opened[gate]) {
            m_opened[gate] = true;
            m_release[gate].set_value();
        }
    }
    int Waiting() const { return m_waiting.load(); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    std::mutex m_mutex;
    std::promise<void> m_release[kGates];
    std::shared_future<void> m_gates[kGates] = {
        m_release[0].get_future().share(), m_release[1].get_future().share(),
        m_release[2].get_future().share(), m_release[3].get_future().share()};
    bool m_opened[kGates] = {};
    std::atomic<int> m_waiting{0};
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// A loopback server that answers a GET with "ok" and keeps the connection, and reads any other
// request whole (or, `OnSecondRequest`, the second request of each connection, GET or not), counts
// it and hangs up without a byte of answer: the connection dies under the request after the server
// has taken it. Each connection is served on a thread of its own.
class HangingUpServer {
public:
    enum class HangsUp { OnChanges, OnSecondRequest };

    explicit HangingUpServer(HangsUp when = HangsUp::OnChanges) : m_when(when) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_socket, 16);
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }
    HangingUpServer(const HangingUpServer&) = delete;
    HangingUpServer& operator=(const HangingUpServer&) = delete;
    ~HangingUpServer() {
        ::shutdown(m_socket, SHUT_RDWR);  // wakes the accept
        m_acceptor.join();
        {
            const std::lock_guard lock(m_mutex);
            for (const int connection : m_connections) {
                ::shutdown(connection, SHUT_RDWR);  // wakes a read of a kept connection
            }
        }
        for (std::thread& thread : m_threads) {
            thread.join();
        }
        for (const int connection : m_connections) {
            ::close(connection);
        }
        ::close(m_socket);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The requests it hung up on so far.
    int HungUp() const { return m_hungUp.load(); }
    // Every request taken so far.
    int Taken() const { return m_taken.load(); }

private:
    void Accept() {
        for (;;) {
            const int connection = ::accept(m_socket, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            const std::lock_guard lock(m_mutex);
            m_connections.push_back(connection);
            m_threads.emplace_back([this, connection] { Serve(connection); });
        }
    }

    void Serve(int connection) {
        std::string received;
        char buffer[4096];
        for (int onConnection = 1;; ++onConnection) {
            std::size_t headersEnd = received.find("\r\n\r\n");
            while (headersEnd == std::string::npos) {
                const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
                if (count <= 0) {
                    return;
                }
                received.append(buffer, static_cast<std::size_t>(count));
                headersEnd = received.find("\r\n\r\n");
            }
            std::size_t bodyLength = 0;
            const std::size_t length = received.find("Content-Length: ");
            if (length != std::string::npos && length < headersEnd) {
                bodyLength = std::stoul(received.substr(length + 16));
            }
            while (received.size() < headersEnd + 4 + bodyLength) {
                const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
                if (count <= 0) {
                    return;
                }
                received.append(buffer, static_cast<std::size_t>(count));
            }
            const bool get = received.starts_with("GET ");
            received.erase(0, headersEnd + 4 + bodyLength);
            ++m_taken;
            if (m_when == HangsUp::OnChanges ? !get : onConnection == 2) {
                ++m_hungUp;
                ::shutdown(connection, SHUT_RDWR);
                return;
            }
            static constexpr std::string_view kAnswer =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Type: text/plain\r\n\r\nok";
            ::send(connection, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
        }
    }

    HangsUp m_when;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<int> m_hungUp{0};
    std::atomic<int> m_taken{0};
    std::mutex m_mutex;
    std::vector<int> m_connections;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

class BeastHttpClientTransferTest : public ::testing::Test {
protected:
    // Drains the dispatcher (which moves the transfers) until `condition` holds; false when it never
    // did within a generous bound, so that a fault fails the test instead of hanging it.
    template <typename Condition>
    bool DrainUntil(Condition condition) {
        return EventuallyTrue([&] {
            dispatcher.Drain();
            return condition();
        });
    }

    // Sends a GET whose response is appended to `responses` when it is delivered.
    void Fetch(BeastHttpClient& client, const std::string& url, HttpRequest request = {}) {
        request.url = url;
        client.Send(request, [this](HttpResponse&& response) { responses.push_back(std::move(response)); });
    }

    TransferServer server;
    rx::MainThreadDispatcher dispatcher;
    std::vector<HttpResponse> responses;
};

TEST_F(BeastHttpClientTransferTest, RequestsInFlightTogetherCompleteOnceEachInTheOrderTheirAnswersCame) {
    BeastHttpClient client(dispatcher);
    for (int gate = 0; gate < 3; ++gate) {
        Fetch(client, server.Url("/wait/" + std::to_string(gate)));
    }
    ASSERT_TRUE(DrainUntil([this] { return server.Waiting() == 3; }))
        << "the transfers did not run at the same time: " << server.Waiting() << " waiting";

    // Answers come as 2, 0, 1; each completion runs in a drain before the next answer is let out.
    std::size_t delivered = 0;
    for (const int gate : {2, 0, 1}) {
        server.Open(gate);
        ++delivered;
        ASSERT_TRUE(DrainUntil([&] { return responses.size() == delivered; })) << "gate " << gate;
    }

    ASSERT_EQ(responses.size(), 3u);
    const char* expected[] = {"2", "0", "1"};
    for (std::size_t i = 0; i < responses.size(); ++i) {
        EXPECT_EQ(responses[i].statusCode, 200) << responses[i].ErrorText();
        EXPECT_EQ(responses[i].BodyText(), expected[i]) << "completion " << i;
    }
    client.WaitIdle();
    dispatcher.Drain();
    EXPECT_EQ(responses.size(), 3u) << "a request completed twice";
}

// Nothing but the dispatcher's drains moves a transfer: a completion runs in a drain on the thread
// that drains (never inside Send, never on another thread), and one that sends the next request
// gets its answer in later drains, over the connection the first one left open.
TEST_F(BeastHttpClientTransferTest, TransfersMoveInTheDrainsOfTheThreadThatSends) {
    BeastHttpClient client(dispatcher);
    std::vector<std::thread::id> deliveredOn;
    HttpRequest first;
    first.url = server.Url("/port");
    client.Send(first, [&](HttpResponse&& response) {
        deliveredOn.push_back(std::this_thread::get_id());
        responses.push_back(std::move(response));
        HttpRequest next;
        next.url = server.Url("/port");
        client.Send(next, [&](HttpResponse&& answer) {
            deliveredOn.push_back(std::this_thread::get_id());
            responses.push_back(std::move(answer));
        });
        EXPECT_EQ(responses.size(), 1u) << "the next request completed inside Send";
    });
    EXPECT_TRUE(responses.empty()) << "a completion ran inside Send";

    ASSERT_TRUE(DrainUntil([this] { return responses.size() == 2; }));
    for (const HttpResponse& response : responses) {
        EXPECT_EQ(response.statusCode, 200) << response.ErrorText();
    }
    EXPECT_EQ(responses[1].BodyText(), responses[0].BodyText()) << "the kept connection was not reused";
    ASSERT_EQ(deliveredOn.size(), 2u);
    EXPECT_EQ(deliveredOn[0], std::this_thread::get_id());
    EXPECT_EQ(deliveredOn[1], std::this_thread::get_id());
}

// Completions of transfers that ended together: one that throws does not cost the others theirs,
// and one that destroys the client leaves every other request its one completion.
TEST_F(BeastHttpClientTransferTest, ACompletionThatThrowsOrDestroysTheClientCostsNoOtherItsCompletion) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "the first completion destroys the client" : "the first completion throws");
        responses.clear();
        auto client = std::make_unique<BeastHttpClient>(dispatcher);
        int firstRan = 0;
        HttpRequest request;
        request.url = server.Url("/port");
        client->Send(request, [&](HttpResponse&&) {
            ++firstRan;
            if (destroy) {
                client.reset();
            } else {
                throw std::runtime_error("handler fault");
            }
        });
        Fetch(*client, server.Url("/port"));
        Fetch(*client, server.Url("/port"));
        client->WaitIdle();  // all three ended before any completion runs

        for (int drain = 0; drain < 4; ++drain) {
            dispatcher.Drain();
        }
        EXPECT_EQ(firstRan, 1);
        ASSERT_EQ(responses.size(), 2u) << "a request lost its completion or had two";
        for (const HttpResponse& response : responses) {
            EXPECT_EQ(response.statusCode, 200) << response.ErrorText();
        }
        EXPECT_EQ(dispatcher.PendingCount(), 0u) << "work is still posted after every request ended";
    }
}

// Requests one after the other take the same kept connection, whose request buffer the next
// request writes over: each request carries its own headers, none of the one before.
TEST_F(BeastHttpClientTransferTest, EachRequestOnAKeptConnectionCarriesItsOwnHeadersOnly) {
    struct Row {
        std::vector<HttpHeader> headers;
        const char* received;
    };
    const Row rows[] = {
        {{{"x-a", "1"}, {"x-b", "2"}, {"x-c", "3"}}, "x-a: 1\nx-b: 2\nx-c: 3\n"},
        {{{"x-a", "1"}, {"x-b", "changed"}}, "x-a: 1\nx-b: changed\n"},
        {{}, ""},
        {{{"x-c", "3"}, {"x-a", "1"}}, "x-a: 1\nx-c: 3\n"},
        {{{"x-c", "3"}, {"x-a", "1"}, {"x-d", "4"}, {"x-e", "5"}}, "x-a: 1\nx-c: 3\nx-d: 4\nx-e: 5\n"},
    };
    BeastHttpClient client(dispatcher);
    for (const Row& row : rows) {
        HttpRequest request;
        request.headers = row.headers;
        Fetch(client, server.Url("/x-headers"), request);
        client.WaitIdle();
        dispatcher.Drain();
    }
    ASSERT_EQ(responses.size(), std::size(rows));
    for (std::size_t i = 0; i < responses.size(); ++i) {
        EXPECT_EQ(responses[i].statusCode, 200) << responses[i].ErrorText();
        EXPECT_EQ(responses[i].BodyText(), rows[i].received) << "request " << i;
    }
}

TEST_F(BeastHttpClientTransferTest, RequestsToTheSameHostReuseTheConnection) {
    BeastHttpClient client(dispatcher);
    for (int i = 0; i < 3; ++i) {
        Fetch(client, server.Url("/port"));
        client.WaitIdle();
        dispatcher.Drain();
    }
    ASSERT_EQ(responses.size(), 3u);
    for (const HttpResponse& response : responses) {
        ASSERT_EQ(response.statusCode, 200) << response.ErrorText();
        EXPECT_FALSE(response.BodyText().empty());
        EXPECT_EQ(response.BodyText(), responses[0].BodyText())
            << "a new connection (client port) was opened";
    }

    // Another client has connections of its own.
    BeastHttpClient other(dispatcher);
    Fetch(other, server.Url("/port"));
    other.WaitIdle();
    dispatcher.Drain();
    ASSERT_EQ(responses.size(), 4u);
    EXPECT_NE(responses[3].BodyText(), responses[0].BodyText());
}

// A request that changes something takes a connection of its own; the GET after it goes back to
// the kept ones.
TEST_F(BeastHttpClientTransferTest, AGetAfterARequestOnANewConnectionReusesAKeptOne) {
    BeastHttpClient client(dispatcher);
    HttpRequest post;
    post.method = HttpMethod::Post;
    post.body = "a=1";
    Fetch(client, server.Url("/port"));
    client.WaitIdle();
    Fetch(client, server.Url("/port"), post);
    client.WaitIdle();
    Fetch(client, server.Url("/port"));
    client.WaitIdle();
    dispatcher.Drain();
    ASSERT_EQ(responses.size(), 3u);
    EXPECT_NE(responses[1].BodyText(), responses[0].BodyText()) << "the POST went over a kept connection";
    EXPECT_TRUE(responses[2].BodyText() == responses[0].BodyText() ||
                responses[2].BodyText() == responses[1].BodyText())
        << "the GET after the POST opened a new connection";
}

// Each request over a kept connection has its own time-out: a short one before does not cut the
// next request short, nor does a long one before keep the next waiting.
TEST_F(BeastHttpClientTransferTest, EachRequestOnAKeptConnectionHasItsOwnTimeOut) {
    BeastHttpClient client(dispatcher);
    HttpRequest impatient;
    impatient.timeout = std::chrono::milliseconds(100);
    Fetch(client, server.Url("/port"), impatient);
    client.WaitIdle();
    Fetch(client, server.Url("/wait/0"));
    EXPECT_FALSE(client.WaitIdleFor(std::chrono::milliseconds(400))) << "the request before set its time-out";
    server.Open(0);
    client.WaitIdle();
    Fetch(client, server.Url("/wait/1"), impatient);
    client.WaitIdle();
    dispatcher.Drain();
    ASSERT_EQ(responses.size(), 3u);
    EXPECT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();
    EXPECT_EQ(responses[1].statusCode, 200) << responses[1].ErrorText();
    EXPECT_EQ(responses[1].BodyText(), "0");
    EXPECT_EQ(responses[2].statusCode, 0);
    EXPECT_NE(responses[2].error.find("imed out"), std::string::npos) << responses[2].error;
}

// A GET whose kept connection dies before any answer is sent once more on a new connection, each
// time it happens: a long session over a server that drops kept connections gets every GET
// through, and each is taken by the server at most twice.
TEST_F(BeastHttpClientTransferTest, AGetIsSentAgainWheneverItsKeptConnectionDies) {
    HangingUpServer hangingUp(HangingUpServer::HangsUp::OnSecondRequest);
    BeastHttpClient client(dispatcher);
    constexpr int kRequests = 12;
    for (int i = 0; i < kRequests; ++i) {
        Fetch(client, hangingUp.Url("/v1/user/0"));
        client.WaitIdle();
        dispatcher.Drain();
    }
    ASSERT_EQ(responses.size(), static_cast<std::size_t>(kRequests));
    for (int i = 0; i < kRequests; ++i) {
        EXPECT_EQ(responses[i].statusCode, 200) << "request " << i << ": " << responses[i].ErrorText();
    }
    EXPECT_EQ(hangingUp.HungUp(), kRequests - 1) << "a kept connection did not die under a request";
    EXPECT_EQ(hangingUp.Taken(), 2 * kRequests - 1);
}

TEST_F(BeastHttpClientTransferTest, ATimeOutEndsOnlyItsOwnRequest) {
    BeastHttpClient client(dispatcher);
    HttpRequest impatient;
    impatient.timeout = std::chrono::milliseconds(100);
    Fetch(client, server.Url("/wait/0"), impatient);
    Fetch(client, server.Url("/wait/1"));
    ASSERT_TRUE(DrainUntil([this] { return responses.size() == 1; }))
        << "the time-out did not end the first request";
    server.Open(1);
    client.WaitIdle();
    dispatcher.Drain();

    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].statusCode, 0);
    EXPECT_TRUE(responses[0].body.empty());
    EXPECT_NE(responses[0].error.find("imed out"), std::string::npos) << responses[0].error;
    EXPECT_EQ(responses[1].statusCode, 200) << responses[1].ErrorText();
    EXPECT_EQ(responses[1].BodyText(), "1");
}

TEST_F(BeastHttpClientTransferTest, DestructionAbortsWhatRunsAndPostsNothingAfterwards) {
    {
        BeastHttpClient client(dispatcher);
        for (int gate = 0; gate < 3; ++gate) {
            Fetch(client, server.Url("/wait/" + std::to_string(gate)));
        }
        ASSERT_TRUE(DrainUntil([this] { return server.Waiting() == 3; }));
        Fetch(client, server.Url("/port"));  // may not have started when the client goes
    }
    EXPECT_TRUE(responses.empty()) << "a completion ran inside the destructor";

    // The held answers come out now; nothing reaches the dispatcher any more.
    for (int gate = 0; gate < 3; ++gate) {
        server.Open(gate);
    }
    EXPECT_TRUE(EventuallyTrue([this] { return server.Waiting() == 0; }));
    dispatcher.Drain();
    ASSERT_EQ(responses.size(), 4u);
    int aborted = 0;
    for (const HttpResponse& response : responses) {
        if (response.error == "aborted") {
            EXPECT_EQ(response.statusCode, 0);
            ++aborted;
        } else {
            EXPECT_EQ(response.statusCode, 200)
                << "only the quick one may have finished: " << response.ErrorText();
        }
    }
    EXPECT_GE(aborted, 3);
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST_F(BeastHttpClientTransferTest, AClientThatSentNothingOrEverythingIsIdle) {
    BeastHttpClient client(dispatcher);
    client.WaitIdle();  // nothing sent yet
    Fetch(client, "ftp://127.0.0.1/x");
    client.WaitIdle();
    dispatcher.Drain();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_NE(responses[0].error.find("only http"), std::string::npos);
}

// A bounded wait gives up while an answer is kept back and leaves the request running; once the
// answer is let out, the wait ends with the transfer done and its completion posted.
TEST_F(BeastHttpClientTransferTest, ABoundedWaitGivesUpOnAKeptAnswerAndEndsOnceItCame) {
    BeastHttpClient client(dispatcher);
    EXPECT_TRUE(client.WaitIdleFor(std::chrono::milliseconds(0))) << "nothing sent yet";
    Fetch(client, server.Url("/wait/0"));
    ASSERT_TRUE(DrainUntil([this] { return server.Waiting() == 1; }));
    EXPECT_FALSE(client.WaitIdleFor(std::chrono::milliseconds(50)));
    dispatcher.Drain();
    EXPECT_TRUE(responses.empty()) << "the kept answer was delivered";

    server.Open(0);
    EXPECT_TRUE(client.WaitIdleFor(std::chrono::seconds(30)));
    dispatcher.Drain();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();
}

// A request that changes something is sent once, also when a kept connection dies under it after
// the server took it: the caller hears the failure, and nothing is bought twice.
TEST_F(BeastHttpClientTransferTest, ARequestThatChangesSomethingIsNeverSentAgainWhenItsConnectionDies) {
    for (const HttpMethod method : {HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
        SCOPED_TRACE(std::string(MethodName(method)));
        HangingUpServer hangingUp;
        BeastHttpClient client(dispatcher);
        responses.clear();
        Fetch(client, hangingUp.Url("/warm"));  // leaves a kept connection behind
        client.WaitIdle();
        dispatcher.Drain();
        ASSERT_EQ(responses.size(), 1u);
        ASSERT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();

        HttpRequest change;
        change.method = method;
        change.body = "building_id=2";
        change.contentType = "application/x-www-form-urlencoded";
        Fetch(client, hangingUp.Url("/v1/purchase/offer/buy/7"), change);
        client.WaitIdle();
        dispatcher.Drain();

        ASSERT_EQ(responses.size(), 2u) << "one completion per request";
        EXPECT_EQ(hangingUp.HungUp(), 1) << "the server received the request more than once";
        EXPECT_EQ(responses[1].statusCode, 0);
        EXPECT_FALSE(responses[1].error.empty()) << "a request without an answer reported success";
    }
}

}  // namespace beast_http_client_transfer_tests
}  // namespace fd::http::test
