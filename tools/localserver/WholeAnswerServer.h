#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Server;
class Stream;
}  // namespace httplib

namespace fd::localserver {

// An HTTP server that sends each answer in one write, its status line, headers and body together,
// as a real server sends a small answer: the client then takes it in one wake-up instead of one
// for the head and one for the body. Bodies larger than `WholeAnswerWriter::kMaxHeld` still go
// out right behind the head. Everything else is the library's own serving (routing, keep-alive
// counts and time-outs, read and write time-outs).
std::unique_ptr<httplib::Server> MakeWholeAnswerServer();

// What the server writes through for one request: holds the pieces of an answer and sends them as
// one when the answer is complete (`Flush`) or before the server reads again (after a
// "100 Continue", say). A piece that would take what is held past `kMaxHeld` goes out at once,
// after what was held. Exposed for its tests.
class WholeAnswerWriter {
public:
    static constexpr std::size_t kMaxHeld = 64u * 1024u;

    explicit WholeAnswerWriter(httplib::Stream& connection) : m_connection(connection) {}

    // As the stream's write: the whole piece is taken (held or sent), or -1.
    long Write(const char* data, std::size_t size);
    // Sends what is held; false when the connection failed (now or at an earlier write).
    bool Flush();

private:
    bool SendAll(const char* data, std::size_t size);

    httplib::Stream& m_connection;
    std::string m_held;
    bool m_failed = false;
};

}  // namespace fd::localserver
