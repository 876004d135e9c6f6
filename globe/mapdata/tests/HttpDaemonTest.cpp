// The local control port: request lines from a browser on this computer, their answers and
// the signals that steer the globe; connections that never finish their line are closed.
#include "CQGL_Http_Daemon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Turns the event loop until `done` holds or `ms` has passed. The client socket and the daemon
// live in this thread, so their events are delivered only while this loop runs. `done` is asked
// once more at the end, so a condition met in the last round still counts.
bool WaitFor(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class HttpDaemon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDaemon.isListening());
        EXPECT_EQ(mDaemon.serverAddress(), QHostAddress(QHostAddress::LocalHost));
        // Without a context object the lambda runs at once inside the emit, so the vectors fill
        // while Ask() turns the event loop.
        QObject::connect(&mDaemon, &CQGL_Http_Daemon::SignalGotoPosition,
                         [this](CG3D_Position<double> p) { mPositions.push_back(p); });
        QObject::connect(&mDaemon, &CQGL_Http_Daemon::SignalSetRavaveTextur,
                         [this](ELandscape l) { mTextures.push_back(l); });
    }
    // Sends bytes and answers what came back before the port closed the connection.
    QByteArray Ask(const QByteArray &request, bool *closed = nullptr)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, mDaemon.serverPort());
        EXPECT_TRUE(WaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        socket.write(request);
        QByteArray answer;
        // The wait ends when the daemon hangs up, not when an answer arrives. Each pass drains the
        // socket first, so an answer that comes in pieces is joined.
        const bool ended = WaitFor([&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        });
        answer += socket.readAll();
        if (closed)
            *closed = ended;
        return answer;
    }

    CQGL_Http_Daemon mDaemon{0, nullptr};
    std::vector<CG3D_Position<double>> mPositions;
    std::vector<ELandscape> mTextures;
};

const QByteArray kNoContent = "HTTP/1.1 204 No Content\n\n";

TEST_F(HttpDaemon, RequestLinesAndTheirAnswers)
{
    const QByteArray version = "HTTP/1.0 200 Ok\nContent-Type: text/html;\n\n"
                               "Velmora Ravave Browser Interface Version 2.0.2\n";
    struct SCase { QByteArray request; QByteArray answer; };
    // The last request holds a zero byte, so its length of 28 is given explicitly; built from the
    // literal alone it would stop after "ver".
    const std::vector<SCase> cases = {
        {"GET /cmd=version HTTP/1.1\r\nHost: x\r\n\r\n", version},
        {"GET /cmd=version?a=1 HTTP/1.1\r\n", version},
        {"GET /cmd=hello HTTP/1.1\r\n",
         "HTTP/1.0 200 Ok\nContent-Type: text/html;\n\nvar ravave=new Object();ravave['STATUS']='OK'; "
         "ravave['RAVAVEAPP']='Velmora Ravave Online'; ravave['VERSION']='4.0';\n"},
        {"GET /index.html HTTP/1.1\r\n", kNoContent},
        {"GET /load HTTP/1.1\r\n", kNoContent},
        {"GET /goto HTTP/1.1\r\n", kNoContent},
        {"GET\r\n", kNoContent},
        {QByteArray("GET /cmd=ver\0sion HTTP/1.1\r\n", 28), kNoContent},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(Ask(c.request), c.answer) << c.request.toStdString();
    // A /goto without a query is answered like an unknown path and must not move the globe or
    // switch its texture.
    EXPECT_TRUE(mPositions.empty());
    EXPECT_TRUE(mTextures.empty());
}

TEST_F(HttpDaemon, GotoSwitchesToSatelliteAndGoesThere)
{
    // Coordinates that are left out or are no number become 0: "x=1=2" and "y=abc" both give 0,
    // the unknown "w" is skipped and z still arrives as -3.
    struct SCase { QByteArray request; double x, y, z; };
    const std::vector<SCase> cases = {
        {"GET /goto?x=10.5&y=51&z=2000 HTTP/1.1\r\n", 10.5, 51, 2000},
        {"GET /goto?y=51 HTTP/1.1\r\n", 0, 51, 0},
        {"GET /goto?x=1=2&y=abc&w=5&z=-3 HTTP/1.1\r\n", 0, 0, -3},
    };
    for (const SCase &c : cases) {
        mPositions.clear();
        mTextures.clear();
        EXPECT_EQ(Ask(c.request), kNoContent);
        // Stops the test here if no position came, as the next lines index the first one.
        ASSERT_EQ(mPositions.size(), 1u) << c.request.toStdString();
        EXPECT_DOUBLE_EQ(mPositions[0].x, c.x);
        EXPECT_DOUBLE_EQ(mPositions[0].y, c.y);
        EXPECT_DOUBLE_EQ(mPositions[0].z, c.z);
        EXPECT_EQ(mTextures, std::vector<ELandscape>{ELANDSCAPE_SATELLITE});
    }
}

TEST_F(HttpDaemon, UnfinishedLinesAreClosedWithoutAnswer)
{
    bool closed = false;
    // No line end is sent, so the length alone must make the daemon give up.
    EXPECT_EQ(Ask(QByteArray(CQGL_Http_Daemon::kMaxLineBytes + 10, 'a'), &closed), QByteArray());
    EXPECT_TRUE(closed);
    // Shortened so that the daemon's timeout falls well inside the 5 seconds Ask() waits.
    mDaemon.mLineTimeoutMs = 200;
    EXPECT_EQ(Ask("GET /cmd=version", &closed), QByteArray());
    EXPECT_TRUE(closed);
    // The port still answers afterwards, and no socket is left behind.
    EXPECT_EQ(Ask("GET /index.html HTTP/1.1\n"), kNoContent);
    EXPECT_TRUE(WaitFor([this] { return mDaemon.findChildren<QTcpSocket *>().isEmpty(); }));
}

} // namespace
