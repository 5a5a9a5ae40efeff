#include <cstddef>
#include <httplib.h>
#include <string>
#include <vector>

#include "localserver/WholeAnswerServer.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace whole_answer_server_tests {

// A connection that records each write it is given; it takes at most `takes` bytes a write (all
// when 0) and fails every write once `failing` is set.
class RecordingConnection final : public httplib::Stream {
public:
    bool is_readable() const override { return true; }
    bool is_writable() const override { return !failing; }
    ssize_t read(char*, size_t) override { return 0; }
    ssize_t write(const char* ptr, size_t size) override {
        if (failing) {
            return -1;
        }
        const std::size_t taken = takes == 0 ? size : std::min(size, takes);
        writes.emplace_back(ptr, taken);
        return static_cast<ssize_t>(taken);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 1;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 2;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string Sent() const {
        std::string all;
        for (const std::string& piece : writes) {
            all += piece;
        }
        return all;
    }

    std::vector<std::string> writes;
    std::size_t takes = 0;
    bool failing = false;
};

TEST(WholeAnswerWriterTest, AnAnswerInPiecesLeavesInOneWriteWhenFlushed) {
    RecordingConnection connection;
    WholeAnswerWriter writer(connection);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n";
    EXPECT_EQ(writer.Write(head.data(), head.size()), static_cast<long>(head.size()));
    EXPECT_EQ(writer.Write("ok", 2), 2);
    EXPECT_TRUE(connection.writes.empty()) << "written before the answer was complete";
    EXPECT_TRUE(writer.Flush());
    ASSERT_EQ(connection.writes.size(), 1u);
    EXPECT_EQ(connection.writes[0], head + "ok");
    EXPECT_TRUE(writer.Flush()) << "nothing held is no failure";
    EXPECT_EQ(connection.writes.size(), 1u);
}

// Every byte arrives once and in order, whatever the sizes of the pieces and of the connection's
// writes.
TEST(WholeAnswerWriterTest, LargePiecesAndShortWritesLoseNothing) {
    struct Row {
        std::vector<std::size_t> pieces;
        std::size_t takes;
        std::size_t writesAtLeast;
    };
    const std::size_t max = WholeAnswerWriter::kMaxHeld;
    const Row rows[] = {
        {{100, max}, 0, 2},         // the held head, then the large body right behind it
        {{max + 1}, 0, 1},          // one piece too large to hold goes out alone
        {{100, 200, 300}, 7, 86},   // a connection that takes 7 bytes a write
        {{50, max, 50}, 1000, 67},  // both at once
    };
    for (const Row& row : rows) {
        RecordingConnection connection;
        connection.takes = row.takes;
        WholeAnswerWriter writer(connection);
        std::string expected;
        char next = 'a';
        for (const std::size_t size : row.pieces) {
            const std::string piece(size, next++);
            expected += piece;
            EXPECT_EQ(writer.Write(piece.data(), piece.size()), static_cast<long>(piece.size()));
        }
        EXPECT_TRUE(writer.Flush());
        EXPECT_EQ(connection.Sent(), expected);
        EXPECT_GE(connection.writes.size(), row.writesAtLeast);
    }
}

// A connection that fails makes the writer fail from then on, never report a lost answer as sent.
TEST(WholeAnswerWriterTest, AFailedConnectionIsReportedAndStaysFailed) {
    RecordingConnection connection;
    WholeAnswerWriter writer(connection);
    EXPECT_EQ(writer.Write("head", 4), 4);
    connection.failing = true;
    EXPECT_FALSE(writer.Flush());
    connection.failing = false;
    EXPECT_EQ(writer.Write("body", 4), -1);
    EXPECT_FALSE(writer.Flush());
    EXPECT_TRUE(connection.writes.empty());

    RecordingConnection large;
    large.failing = true;
    WholeAnswerWriter direct(large);
    const std::string piece(WholeAnswerWriter::kMaxHeld + 1, 'x');
    EXPECT_EQ(direct.Write(piece.data(), piece.size()), -1);
}

}  // namespace whole_answer_server_tests
}  // namespace fd::localserver::test
