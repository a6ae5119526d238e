// xvfb_testing.h -- a private X server for a test program: Xvfb with GLX on a free display number
#pragma once

#include <sys/types.h>

#include <string>

namespace wztest {

struct XvfbServer {
    pid_t pid = -1;
    std::string name; // ":N"
};

// Starts Xvfb with a screen of the given geometry ("1280x1024x24") and waits at most `seconds` for
// it to report the display it took. The server ends when the thread that started it ends (it gets
// SIGTERM then), so a crashed or killed test leaves none behind. On failure returns false and says
// why in *error.
bool StartXvfb(const char* geometry, XvfbServer* out, std::string* error, int seconds = 60);

// Ends the server and waits for it.
void StopXvfb(XvfbServer* server);

} // namespace wztest
