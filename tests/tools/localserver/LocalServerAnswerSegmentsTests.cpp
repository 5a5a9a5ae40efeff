// Reads the kernel's count of data segments a socket received, so this file includes the kernel's
// TCP header and none of the C library's (they define the same records): it is built apart.
#include <arpa/inet.h>
#include <cstdint>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "localserver/LocalServer.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace local_server_answer_segments_tests {

// The data segments `socket` has received so far.
std::uint32_t DataSegmentsIn(int socket) {
    tcp_info info{};
    socklen_t length = sizeof(info);
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) {
        return 0;
    }
    return info.tcpi_data_segs_in;
}

// Reads one answer whole (head and a body of its "Content-Length"); empty when the connection
// closed first.
std::string ReadAnswer(int socket) {
    std::string answer;
    char buffer[4096];
    std::size_t expected = std::string::npos;
    while (expected == std::string::npos || answer.size() < expected) {
        const ssize_t count = ::recv(socket, buffer, sizeof(buffer), 0);
        if (count <= 0) {
            return {};
        }
        answer.append(buffer, static_cast<std::size_t>(count));
        const std::size_t end = answer.find("\r\n\r\n");
        if (end != std::string::npos && expected == std::string::npos) {
            const std::size_t at = answer.find("Content-Length: ");
            expected = end + 4 + (at < end ? std::stoul(answer.substr(at + 16)) : 0);
        }
    }
    return answer;
}

// A small answer leaves the server in one write, so it reaches the client as one segment (a
// client is woken once for it), on every request of a kept connection and on a connection of one
// request alike.
TEST(LocalServerAnswerSegmentsTest, ASmallAnswerArrivesAsOneSegment) {
    for (const bool keepAlive : {true, false}) {
        SCOPED_TRACE(keepAlive ? "kept connection" : "one request a connection");
        LocalServer::Options options;
        options.keepAlive = keepAlive;
        LocalServer server(options);
        ASSERT_TRUE(server.Start()) << server.LastError();
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        const std::string request = "GET /v1/ping/1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        for (int i = 0; i < (keepAlive ? 3 : 1); ++i) {
            SCOPED_TRACE(i);
            const std::uint32_t before = DataSegmentsIn(socket);
            ASSERT_EQ(::send(socket, request.data(), request.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(request.size()));
            const std::string answer = ReadAnswer(socket);
            ASSERT_TRUE(answer.starts_with("HTTP/1.1 ")) << answer;
            EXPECT_EQ(DataSegmentsIn(socket) - before, 1u) << answer;
        }
        ::close(socket);
    }
}

}  // namespace local_server_answer_segments_tests
}  // namespace fd::localserver::test
