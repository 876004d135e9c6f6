#include "PrivateDisplay.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

PrivateDisplay::~PrivateDisplay()
{
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
}

bool PrivateDisplay::start()
{
    // A display of the test run's pool, lent to this test alone by CTest for its run
    // (test.sh starts the pool; gl tests ask for one display each).
    const char *lent = getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
    if (lent && std::strncmp(lent, "id:", 3) == 0) {
        const std::string id(lent + 3, std::strcspn(lent + 3, ","));
        if (!id.empty()) {
            setenv("DISPLAY", (":" + id).c_str(), 1);
            // A child half the test starts again (same program, other filter) gets a
            // server of its own, as without the pool, not the parent's screen.
            unsetenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
            m_lent = true;
            return true;
        }
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        // The server must not outlive a test that crashes or is killed by its timeout.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipeEnds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(pipeEnds[1]);
        // -displayfd lets the server take the first free display number itself, which
        // stays right when many tests start servers at the same moment.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    m_server = child;
    std::string number;
    char c;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
        // The server could not start (not installed, or it died): leave DISPLAY as it was.
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
        m_server = -1;
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void PrivateDisplay::resetLentDisplay() const
{
    if (!m_lent)
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen->geometry().width() / 2, screen->geometry().height() / 2);
}
