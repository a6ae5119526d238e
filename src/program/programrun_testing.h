// programrun_testing.h -- the built game program as a real process, started as the run command
// starts it (scripts/cabinet.sh: system root, store master, program) on an X server of the test's
// own, driven only through the X server and read off its window (display tests only)
//
//   wztest::ProgramRun run;
//   ASSERT_EQ(run.Prepare(), "");                                    // SetUp: the X server, the barrier
//   run.Start();
//   ASSERT_TRUE(run.WaitFor(600, [](const Frame& f) { return FindText(f, "ATTRACT"); }));
//   run.Tap(XK_c);                                                   // a key through the X test extension
//   run.Touch(512, 384);                                             // the mouse on a window pixel
//   EXPECT_EQ(run.Stop(), 0);                                        // SIGTERM: the orderly end
//
// The program runs in lock-step on its frame clock: a fixed step of kFrameStep game frames a
// picture, unpaced (WZ_FRAME_STEP, app/frametimer.h), its network timers and its calendar on the
// frame clock (network/system/net_time.h), and every picture ends at the run's own frame barrier
// (hostsim/storeframes.h), which the run holds: the program draws its next picture only when the
// run lets it. Time is counted in the program's game frames (kFrameStep a picture), which is what
// every budget here is in; the window is read while the program waits at the barrier, so each
// read is of the picture of the frame the program has just ended (it syncs with the X server
// before it ends a frame), and every picture a wait goes through is judged. No limit of the
// program can fire because the machine is slow; a program that ends no frame for kStallSeconds
// counts as hung.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/storeframes.h"
#include "program/windowimage_testing.h"
#include "program/windowtext_testing.h"
#include "testing/xvfb_testing.h"

struct _XDisplay;

namespace wztest {

// A file's bytes whole ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);

class ProgramRun {
public:
    static constexpr int kStallSeconds = 300;
    // Game frames a picture: the store's step (scripts/store.sh --frame-step 3).
    static constexpr int kFrameStep = 3;
    // Mesa's rasteriser threads of a program a test starts: many programs run at once, each gets
    // a few of the machine's cores.
    static constexpr int kRasterThreads = 2;

    ProgramRun();
    // Kills whatever is still running (program, store master) and removes the temporary root.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Why the program has nothing to run on here (no glyph banks in the build's data: no Japanese
    // outline font), or "": a reason to skip.
    static std::string MissingData();
    // The temporary root, the X server and the frame barrier; "" or what failed.
    std::string Prepare();
    // Starts scripts/cabinet.sh with the arguments for the program and variables for the script
    // (WZ_CARD, WZ_DATA_DIR ...), its output into program.log, the program held at the barrier
    // from its first frame on. Prepare first.
    void Start(const std::vector<std::string>& args = {},
               const std::vector<std::pair<std::string, std::string>>& env = {});
    // The temporary folder: sysroot/ is the program's system root, program.log its output.
    const std::string& Root() const { return m_root; }
    // The file of the game frames the barrier has let the program step (host/framecount.h), for a
    // daemon the test starts beside it to count its limits on (wzmatchd -f).
    std::string FrameCountPath() const { return m_root + "/frames.count"; }
    std::string Log() const;

    // Game frames the program has ended since Start (kFrameStep a picture).
    int64_t Frames() const { return m_pictures * kFrameStep; }
    // Pictures the program ran undrawn (coarse waits, RunFrames undrawn), every Start counted.
    int64_t UndrawnPictures() const { return m_allPictures - m_drawnPictures; }
    int64_t DrawnPictures() const { return m_drawnPictures; }
    // CPU seconds (user and system) the run has cost so far (to weigh a road's steps by): the test
    // process, the X server and the cabinet's processes (the script, the program, its store
    // master), each, and their sum.
    struct Cpu {
        double test = 0.0, server = 0.0, cabinet = 0.0;
        double All() const { return test + server + cabinet; }
    };
    Cpu CpuSeconds() const;
    // The window's picture now (false while there is no window).
    bool Read(Frame* out);
    // Judges the picture of the frame ended last, then each next one, until done holds (true), or
    // the program ends, the budget of game frames passes or the program stalls (false). The
    // picture that satisfied it in *last. The program waits while a picture is judged. Coarse
    // (a wait for a screen that stays), only every kCoarsePictures-th picture is drawn and judged:
    // the program runs every frame between whole, drawing nothing.
    bool WaitFor(int64_t budgetFrames, const std::function<bool(const Frame&)>& done, Frame* last = nullptr,
                 bool coarse = false);
    // A coarse wait's pictures a judged one: 12 game frames, a fifth of a second of game time.
    // With WZ_ROAD_FINE=1 every wait judges each picture (to see whether a coarse wait missed a
    // screen, and what the coarse waits save).
    static constexpr int kCoarsePictures = 4;
    static bool FineOnly();
    // Lets the program run this many game frames (at least one picture), reading nothing (false
    // when it ended or stalled first); undrawn: only the last picture is drawn.
    bool RunFrames(int64_t frames, bool undrawn = false);
    // The program's calendar (its time of day, which runs with its frames in lock-step) from the
    // frame the next go starts: seconds since 1970 (Japan's day nine hours ahead), the operator's
    // clock offset added to them as ever.
    void SetCalendar(int64_t seconds);
    // The cabinet's records (the bookkeeping, the play time, the card backup) reach its backup memory
    // at the program's first tick two seconds of the time of day after their last write, and
    // nothing is written at its end: a count of the road's last two seconds is in the files only
    // where such a tick came between it and the stop. Held that long at the barrier, one more
    // picture (undrawn) writes them: before a road reads what its last screens counted (false
    // when the program ended or stalled first).
    bool SettleRecords();
    static constexpr int kRecordWriteMs = 2000;
    // Lets the program run until it has ended (true) or the budget of game frames has passed.
    bool RunToEnd(int64_t budgetFrames);
    // Input through the X test extension, on the program's window. The program takes an event at
    // its next picture's start, its switches and touch panel a picture later.
    void Key(uint32_t keysym, bool down);
    void Tap(uint32_t keysym); // down over kHoldPictures pictures, then up
    void Press(int x, int y);  // the left button down at the window pixel
    void Lift();               // and up again
    void Touch(int x, int y);  // down over kHoldPictures pictures, then up
    void Click(int x, int y);  // down and up within one frame of the program

    // The frame barrier lets the program go freely, then SIGTERM to the cabinet, then its exit
    // status within the time (the program's: 128 + n when a signal ended it), or -1 when it did
    // not end.
    int Stop(int seconds = 60);
    bool Running();

private:
    // A press and a key are held over two pictures: the press is on the panel's line before the
    // program's next frame, which reads it at its end, so the frames after see the finger down
    // (a screen that takes its touch a frame after it came in sees it too); the lift comes after.
    static constexpr int kHoldPictures = 2;
    unsigned long ProgramWindow();
    // Until the program waits at the barrier with its frame ended (true), or it ended or stalled.
    bool AtBarrier();
    // Lets the program run this many pictures and waits for the last one's end; not drawnEach: only
    // the last one is drawn.
    bool Go(int64_t pictures, bool drawnEach = true);
    void Sync();
    void PictureSinceRelease();

    XvfbServer m_server;
    struct _XDisplay* m_display = nullptr;
    std::unique_ptr<WindowImage> m_image; // made at the first read
    int64_t m_pictures = 0;               // frames ended at the barrier since Start
    int64_t m_allPictures = 0;
    int64_t m_drawnPictures = 0; // of them drawn
    int64_t m_releasedAt = -1;   // m_pictures at the last release of a key or the finger
    // Where the run's time went: the program's frames, the window's reads, the judgements.
    double m_programSeconds = 0.0, m_readSeconds = 0.0, m_judgeSeconds = 0.0;
    int64_t m_going = 0; // pictures let go whose end has not come yet
    int64_t m_goingDrawn = 0;
    bool m_atBarrier = false;
    std::string m_root;
    pid_t m_pid = -1;
    int m_status = 0;
    CFrameCountFile m_frameCount;
    std::unique_ptr<CStoreFrameBarrier> m_barrier;
};

} // namespace wztest
