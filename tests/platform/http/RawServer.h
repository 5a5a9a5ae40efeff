#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

// A one-shot loopback listener that keeps the exact bytes of the one request it receives (header
// lines in sending order, the body as sent) and answers with a fixed reply. The socket listens
// from construction; the destructor joins the thread (closing the socket first when no request
// ever came).
class RawServer {
public:
    explicit RawServer(
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok")
        : m_reply(std::move(reply)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_socket, 1);
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;
    ~RawServer() {
        if (m_thread.joinable()) {
            ::shutdown(m_socket, SHUT_RDWR);  // wakes a pending accept
            m_thread.join();
        }
        ::close(m_socket);
    }

    // Whether a client has connected so far (safe to ask while the server still waits).
    bool Contacted() const { return m_contacted.load(); }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // The request bytes; call once the client has its completion (the serving thread has then
    // answered and ends, so this joins it).
    const std::string& Received() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_received;
    }
    std::string Head() { return Received().substr(0, Received().find("\r\n\r\n") + 2); }
    std::string Body() {
        const std::size_t end = Received().find("\r\n\r\n");
        return end == std::string::npos ? std::string() : Received().substr(end + 4);
    }

private:
    void Serve() {
        const int connection = ::accept(m_socket, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        m_contacted.store(true);
        char buffer[4096];
        std::size_t expected = std::string::npos;
        while (expected == std::string::npos || m_received.size() < expected) {
            const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                break;
            }
            m_received.append(buffer, static_cast<std::size_t>(count));
            const std::size_t end = m_received.find("\r\n\r\n");
            if (end != std::string::npos && expected == std::string::npos) {
                std::size_t bodyLength = 0;
                const std::string head = m_received.substr(0, end);
                for (const char* key : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
                    const std::size_t at = head.find(key);
                    if (at != std::string::npos) {
                        bodyLength = std::stoul(head.substr(at + std::string(key).size()));
                    }
                }
                expected = end + 4 + bodyLength;
            }
        }
        ::send(connection, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        ::shutdown(connection, SHUT_WR);
        ::close(connection);
    }

    std::string m_reply;
    int m_socket = -1;
    int m_port = 0;
    std::string m_received;
    std::atomic<bool> m_contacted{false};
    std::thread m_thread;
};
