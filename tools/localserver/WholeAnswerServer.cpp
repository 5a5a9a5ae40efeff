#include "localserver/WholeAnswerServer.h"

#include <cerrno>
#include <chrono>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fd::localserver {

long WholeAnswerWriter::Write(const char* data, std::size_t size) {
    if (m_failed) {
        return -1;
    }
    if (m_held.size() + size <= kMaxHeld) {
        m_held.append(data, size);
        return static_cast<long>(size);
    }
    if (!Flush() || !SendAll(data, size)) {
        return -1;
    }
    return static_cast<long>(size);
}

bool WholeAnswerWriter::Flush() {
    if (m_failed) {
        return false;
    }
    if (m_held.empty()) {
        return true;
    }
    const bool sent = SendAll(m_held.data(), m_held.size());
    m_held.clear();
    return sent;
}

// The connection's write may take part of a piece (its write time-out ran out in the middle).
bool WholeAnswerWriter::SendAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = m_connection.write(data, size);
        if (sent <= 0) {
            m_failed = true;
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

namespace {

// The connection's stream with its writes going through a WholeAnswerWriter; reads, addresses and
// the socket are the connection's.
class WholeAnswerStream final : public httplib::Stream {
public:
    explicit WholeAnswerStream(httplib::Stream& connection)
        : m_connection(connection), m_writer(connection) {}

    bool is_readable() const override { return m_connection.is_readable(); }
    bool is_writable() const override { return m_connection.is_writable(); }
    ssize_t read(char* ptr, size_t size) override {
        // What was written so far may be what the peer waits for before it sends more.
        if (!m_writer.Flush()) {
            return -1;
        }
        return m_connection.read(ptr, size);
    }
    ssize_t write(const char* ptr, size_t size) override { return m_writer.Write(ptr, size); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        m_connection.get_remote_ip_and_port(ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        m_connection.get_local_ip_and_port(ip, port);
    }
    socket_t socket() const override { return m_connection.socket(); }

    bool Flush() { return m_writer.Flush(); }

private:
    httplib::Stream& m_connection;
    WholeAnswerWriter m_writer;
};

// Serves one connection as the library does (requests while the keep-alive count lasts, each
// waited for up to the keep-alive time-out, the last one answered with "Connection: close"), each
// request through a WholeAnswerStream.
class WholeAnswerServer final : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override {
        bool served = false;
        for (std::size_t left = keep_alive_max_count_; left > 0 && WaitForRequest(sock); --left) {
            bool closed = false;
            served = httplib::detail::process_client_socket(
                sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_, write_timeout_usec_,
                [&](httplib::Stream& connection) {
                    WholeAnswerStream stream(connection);
                    const bool processed = process_request(stream, left == 1, closed, nullptr);
                    return stream.Flush() && processed;
                });
            if (!served || closed) {
                break;
            }
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return served;
    }

    // Whether a request (or the peer's close) came within the keep-alive time-out; false as soon
    // as the server stops.
    bool WaitForRequest(socket_t sock) const {
        constexpr int kSliceMs = 10;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (svr_sock_ != INVALID_SOCKET) {
            pollfd watched{sock, POLLIN, 0};
            const int ready = ::poll(&watched, 1, kSliceMs);
            if (ready > 0) {
                return true;
            }
            if (ready < 0 && errno != EINTR) {
                return false;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<httplib::Server> MakeWholeAnswerServer() {
    return std::make_unique<WholeAnswerServer>();
}

}  // namespace fd::localserver
