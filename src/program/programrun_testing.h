// programrun_testing.h -- the built game program as a real process, started as the run command
// starts it (scripts/cabinet.sh: system root, store master, program) on an X server of the test's
// own, driven only through the X server and read off its window (display tests only)
//
//   wztest::ProgramRun run;
//   ASSERT_TRUE(run.Start());                                        // SetUp: GTEST_SKIP when it cannot
//   ASSERT_TRUE(run.WaitFor(600, [](const Frame& f) { return FindText(f, "ATTRACT"); }));
//   run.Tap(XK_c);                                                   // a key through the X test extension
//   run.Press(512, 384); ...; run.Lift();                            // the mouse on a window pixel
//   EXPECT_EQ(run.Stop(), 0);                                        // SIGTERM: the orderly end
//
// Time is counted in the program's own frames: every picture it puts on the window is one (the X
// server's record of its image requests; MIT-SHM, core or GLX). A wait has a budget of frames; a
// program that stops putting pictures out for kStallSeconds counts as hung.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/storeframes.h"
#include "program/windowtext_testing.h"
#include "testing/xvfb_testing.h"

struct _XDisplay;

namespace wztest {

// A file's bytes whole ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);

class ProgramRun {
public:
    static constexpr int kStallSeconds = 120;

    ProgramRun();
    // Kills whatever is still running (program, store master) and removes the temporary root.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Why the program has nothing to run on here (no glyph banks in the build's data: no Japanese
    // outline font), or "": a reason to skip.
    static std::string MissingData();
    // The temporary root, the X server and its record of the program's frames; "" or what failed.
    std::string Prepare();
    // Starts scripts/cabinet.sh with the arguments for the program and variables for the script
    // (WZ_CARD, WZ_DATA_DIR ...), its output into program.log. Prepare first.
    void Start(const std::vector<std::string>& args = {},
               const std::vector<std::pair<std::string, std::string>>& env = {});
    // The temporary folder: sysroot/ is the program's system root, program.log its output.
    const std::string& Root() const { return m_root; }
    std::string Log() const;

    // Frames the program has put on its window since Start.
    int64_t Frames();
    // The window's picture now (false while there is no window).
    bool Read(Frame* out);
    // Reads pictures until done holds (true), or the program ends, the budget of frames passes or
    // the program stalls (false). The picture that satisfied it in *last.
    bool WaitFor(int64_t budgetFrames, const std::function<bool(const Frame&)>& done, Frame* last = nullptr);
    // Lets the program run this many frames (false when it ended or stalled first).
    bool RunFrames(int64_t frames);

    // Before Start: the program ends each frame at the run's own frame barrier (the store's,
    // hostsim/storeframes.h, on 127.0.0.1), which lets it go on at once except in WaitForEachFrame;
    // false when the barrier cannot listen.
    bool StepAtBarrier();
    // As WaitFor, but every picture the program puts out is judged, each while the program waits at
    // the barrier for its next frame: a state of a few frames is never missed (WaitFor judges the
    // newest picture only). Without the barrier, WaitFor.
    bool WaitForEachFrame(int64_t budgetFrames, const std::function<bool(const Frame&)>& done, Frame* last = nullptr);

    // Input through the X test extension, on the program's window.
    void Key(uint32_t keysym, bool down);
    void Tap(uint32_t keysym); // down, then up
    void Press(int x, int y);  // the left button down at the window pixel
    void Lift();               // and up again
    void Touch(int x, int y);  // down for a few frames, then up
    void Click(int x, int y);  // down and up within one frame of the program

    // SIGTERM to the cabinet, then its exit status within the time (the program's: 128 + n when
    // a signal ended it), or -1 when it did not end.
    int Stop(int seconds = 60);
    bool Running();

private:
    unsigned long ProgramWindow();
    bool Judge(const Frame& f, const std::function<bool(const Frame&)>& done);
    void Sync();
    void CountFrames();

    XvfbServer m_server;
    struct _XDisplay* m_display = nullptr;
    struct _XDisplay* m_record = nullptr; // the record extension's data connection
    unsigned long m_context = 0;
    int m_shmMajor = -1, m_glxMajor = -1;
    int64_t m_frames = 0;
    std::string m_root;
    pid_t m_pid = -1;
    int m_status = 0;
    std::unique_ptr<CStoreFrameBarrier> m_barrier;
};

} // namespace wztest
