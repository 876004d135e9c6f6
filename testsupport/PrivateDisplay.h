#pragma once

#include <sys/types.h>

// An X server of the test process's own. OpenGL tests show windows and read their pixels
// back from the screen; on a display shared by tests running side by side, another test's
// window can lie over the one being read. Each gl test process therefore starts Xvfb for
// itself and points DISPLAY at it; the server ends with the process.
class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    // Starts the server and sets DISPLAY; false (DISPLAY untouched) when Xvfb cannot be run.
    bool start();

private:
    pid_t m_server = -1;
};
