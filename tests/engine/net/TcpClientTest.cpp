/*
 * Reads from scripted loopback peers with TcpClient::ReadToEnd and checks the result kind, the
 * data and the error text. Read starts an operation and pumps until it is done. The abort test
 * starts its operations directly, because it has to stop them while the peer is still stalling.
 */
#include "engine/net/TcpClient.h"

#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackTcpServer.h"
#include "engine/testing/NetPump.h"

using namespace engine;
using namespace engine::testing;

namespace {

class TcpClientTest : public EngineTest {
protected:
    // One time-out serves for both connecting and reading, so a case cannot choose which of the
    // two runs out.
    std::shared_ptr<TcpReadOperation> Read(int port, double timeout = 3.0, size_t cap = 4096,
                                           std::string host = "127.0.0.1") {
        TcpReadRequest req;
        req.host = std::move(host);
        req.port = port;
        req.connectTimeoutSeconds = timeout;
        req.readTimeoutSeconds = timeout;
        req.maxBytes = cap;
        auto op = TcpClient::ReadToEnd(req);
        EXPECT_TRUE(NetPump::Until([&] { return op->isDone(); }));
        return op;
    }
};

}  // namespace

TEST_F(TcpClientTest, ReadsTheReplyToItsEnd) {
    LoopbackTcpServer server(
        [](int) { return TcpScript::Reply("\n60262 23-11-14 22:13:20 00 0 0  50.0 UTC(TEST) *\n"); });
    auto op = Read(server.port());
    EXPECT_EQ(op->result(), TcpResult::Success);
    EXPECT_EQ(op->data(), "\n60262 23-11-14 22:13:20 00 0 0  50.0 UTC(TEST) *\n");
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(TcpClientTest, FailuresEndWithTheirKind) {
    LoopbackTcpServer stalls([](int) { return TcpScript::Stall(); });
    LoopbackTcpServer floods([](int) { return TcpScript::Reply(std::string(5000, 'x')); });
    // A default script closes without sending anything, which counts as a reply of zero bytes and
    // not as a failure.
    LoopbackTcpServer silent([](int) { return TcpScript{}; });
    struct Case {
        int port;
        std::string host;
        TcpResult result;
    };
    // The flood of 5000 bytes passes the cap of 4096. An empty host must fail at the name, before
    // its port plays a part.
    const Case cases[] = {
        {LoopbackTcpServer::UnusedPort(), "127.0.0.1", TcpResult::ConnectFailed},
        {stalls.port(), "127.0.0.1", TcpResult::TimedOut},
        {floods.port(), "127.0.0.1", TcpResult::TooLarge},
        {0, "127.0.0.1", TcpResult::ConnectFailed},
        {13, "", TcpResult::ResolveFailed},
    };
    for (const Case& c : cases) {
        // Only the stalling peer gets the short limit; the others should fail for their own reason
        // well before 3 s.
        auto op = Read(c.port, c.result == TcpResult::TimedOut ? 0.3 : 3.0, 4096, c.host);
        EXPECT_EQ(op->result(), c.result) << c.port << " " << ToString(c.result);
        EXPECT_FALSE(op->ok());
        // Holds for the flood too: bytes received before the failure are not handed out.
        EXPECT_EQ(op->data(), "");
        EXPECT_FALSE(op->error().empty());
    }
    // A peer that closes without a word: an empty, successful read.
    auto op = Read(silent.port());
    EXPECT_EQ(op->result(), TcpResult::Success);
    EXPECT_EQ(op->data(), "");
}

TEST_F(TcpClientTest, AbortAndResetStopTheWorkers) {
    LoopbackTcpServer stalls([](int) { return TcpScript::Stall(); });
    TcpReadRequest req;
    req.host = "127.0.0.1";
    req.port = stalls.port();
    auto aborted = TcpClient::ReadToEnd(req);
    aborted->Abort();
    // The worker may still be winding down after Abort(), so the test pumps. After Engine::Reset()
    // below it does not, since the operation must be done on return.
    ASSERT_TRUE(NetPump::Until([&] { return aborted->isDone(); }, 2.0));
    EXPECT_EQ(aborted->result(), TcpResult::Aborted);

    auto pending = TcpClient::ReadToEnd(req);
    Engine::Reset();  // joins the worker
    EXPECT_TRUE(pending->isDone());
    EXPECT_EQ(pending->result(), TcpResult::Aborted);
    EXPECT_EQ(TcpClient::ActiveCount(), 0u);
}
