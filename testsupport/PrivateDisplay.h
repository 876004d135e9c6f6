#pragma once

#include <sys/types.h>

// An X server of the test process's own. OpenGL tests show windows and read their pixels
// back from the screen; on a display shared by tests running side by side, another test's
// window can lie over the one being read. Each gl test process therefore starts Xvfb for
// itself and points DISPLAY at it; the server ends with the process. Under a test run
// with a pool of displays (test.sh), CTest lends the test one of them for its run instead,
// which saves starting a server per test.
class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    // Takes the display CTest lent the test, or starts a server; sets DISPLAY. False
    // (DISPLAY untouched) when Xvfb cannot be run.
    bool start();

    // Once the application object exists: a lent display was used by the tests before;
    // the pointer goes back where a fresh server has it, so no test sees where the last
    // one left it.
    void resetLentDisplay() const;

private:
    pid_t m_server = -1;
    bool m_lent = false;
};
