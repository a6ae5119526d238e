// storekit_testing.h -- the store kit: what the store's tests (store_*_display_test.cpp beside it)
// share. A store on one machine, end to end: scripts/store.sh as a developer starts it (its own
// Xvfb, wzmatchd, the store master with its road, scripted cabinets side by side), read off its
// logs and its X screen, and ended as a Ctrl-C ends it (display tests only).
//
// The waits follow what the store puts out (log lines, each cabinet's windows); a wait fails
// when nothing new comes for ProgramRun::kStallSeconds, and a step's wait too once the store's
// cabinets have run the step's budget of game frames without it (the scripted cabinets play on
// past a match, their logs never stall), so a slow or loaded machine is slower, never wrong.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "program/roads/roadtouchkit_testing.h"
#include "program/windowimage_testing.h"
#include "program/windowtext_testing.h"
#include "testing/testing.h"

// Xlib's connection (its headers stay out of this header: their macros would reach every store test).
struct _XDisplay;

namespace storekit {

// A file, whole ("" when there is none).
std::string ReadFile(const std::string& path);
// How often what stands in text.
size_t Count(const std::string& text, const std::string& what);

class Store {
public:
    explicit Store(const std::string& dir);
    // Still running: ended as a Ctrl-C ends it (its helpers run in sessions of their own).
    ~Store();

    // Before StartScripted: the store's frames are held at a frame barrier of the test's own
    // (store.sh --frame-barrier-port), which also keeps the store's frame count for wzmatchd. The
    // cabinets step every frame together (none ahead of another) and draw only the pictures the
    // test reads: while no step reads the windows, one picture in kRestPictures; a step that does
    // reads every picture drawn while the cabinets wait for their next go (Draw). In software
    // most of a frame's cost is its picture.
    void HoldFrames(int cabinets) { m_holdCabinets = cabinets; }
    bool Held() const { return m_frames != nullptr; }
    // StartScripted's part: the held barrier at `step` game frames a go; its port (0: none, the
    // script's own barrier then).
    int StartHeldBarrier(int step);
    // The held store's pictures drawn: one in `every` (1 each one). The plan holds until changed;
    // a step that reads the windows sets its own (1, or kCoarsePictures for a screen that stays).
    static constexpr int kCoarsePictures = 4; // 12 frames, a fifth of a second of game time
    static constexpr int kRestPictures = 50;  // a plan's change waits at most this many pictures
    // A screen that comes again and again until it is seen (the attract's title) or stands for
    // seconds (the mode select): 36 frames.
    static constexpr int kLongStayPictures = 12;
    void Draw(int every);
    void Rest() { Draw(kRestPictures); }
    // What the store's run has cost since the last figure: its processes' CPU (the script, the
    // cabinets, the daemons and the X server: user and system), the test's own, and the held
    // pictures drawn of all; printed with the name of the span.
    void Figure(const std::string& what);
    // Held: the pictures the cabinets have been let run so far (0 unheld).
    int64_t Pictures() const;
    // The game frames the store's cabinets have stepped together so far, as its frame barrier
    // counts them in the store's frames file (held or stepped by the script's barrier); -1 while
    // there is no count (before the barrier's first go, or cabinets that run free).
    int64_t GameFrames() const;
    // Each look at the windows until done holds, as WaitFor: held, every look is at a picture the
    // cabinets have just drawn, while they wait (done is not called between two pictures).
    bool WatchWindows(int cabinets, const std::function<bool()>& done);

    // scripts/store.sh with its arguments, on an X server of its own, its output in store.out.
    void Start(const std::vector<std::string>& args);
    std::string Out() const { return ReadFile(m_dir + "/store.out"); }
    std::string Master() const { return ReadFile(m_dir + "/wzfakemaster.log"); }
    std::string Cabinet(int k) const { return ReadFile(m_dir + "/cabinet" + std::to_string(k) + "/program.log"); }
    std::string All(int cabinets) const
    {
        std::string all = Out() + Master();
        for (int k = 1; k <= cabinets; ++k) {
            all += Cabinet(k);
        }
        return all;
    }

    // Waits until done holds; false when nothing the store writes changes for the stall time, or,
    // as a step's wait, once the store's cabinets have run `budget` game frames since the wait
    // began without it (a line that never comes fails by frames: the scripted cabinets play on, their
    // logs never stall). The frames it took are printed with its budget, as a step's.
    bool WaitFor(int cabinets, int64_t budget, const std::function<bool()>& done);
    // The Ctrl-C of the terminal (to the script alone: its helpers run in sessions of their
    // own), then the script's exit status; -1 when it did not end.
    int Interrupt();
    // The store's X display, as the script named it ("" before).
    std::string Display() const;

private:
    struct Frames; // the held barrier and the thread that gives its goes
    // Held: waits at most ms for the cabinets to wait at a drawn picture (true), then Next lets
    // them go on.
    bool AtPicture(int ms);
    void Next();
    // Until done holds; false when nothing the store writes changes for the stall time.
    bool UntilStall(int cabinets, const std::function<bool()>& done);
    double StoreSeconds() const;

    std::string m_dir;
    pid_t m_pid = -1;
    int m_holdCabinets = 0;
    bool m_watching = false; // in WatchWindows of a held store
    std::unique_ptr<Frames> m_frames;
    double m_figuredStore = 0.0, m_figuredTest = 0.0;
    int64_t m_figuredAll = 0, m_figuredDrawn = 0;
};

// ---- a whole match: every cabinet's window read in its strip of the store's screen

// Cabinet k's window (1 = left): its 1024 x 768 strip of the store's screen.
class StoreScreen {
public:
    explicit StoreScreen(const std::string& display);
    ~StoreScreen();
    bool Open() const { return m_d != nullptr; }
    bool Read(int k, wztest::Frame* f);
    // A tap of cabinet k's window at its pixel (x, y): the mouse's left button pressed and let go
    // there, as a player at the window clicks (a held store's cabinets read it at their next frame).
    void Touch(int k, int x, int y);
    // Cabinet k touched where find finds something drawn on its window's picture f, as the roads
    // touch (roadkit::TouchFound: nothing found, nothing touched and the step fails).
    void TouchFound(int k, const wztest::Frame& f, const char* what,
                    const std::function<roadkit::Spot(const wztest::Frame&)>& find);

private:
    _XDisplay* m_d;                               // the X connection (Xlib's Display)
    std::unique_ptr<wztest::WindowImage> m_image; // made at the first read
};

// A step of the store's road: what each window shows once its cabinet has come there.
struct StoreStep {
    const char* name;
    // Game frames of the store (Store::GameFrames) from the step's start until every window named
    // has shown it; beyond them the step fails, naming the cabinets not there (as a road's step).
    int64_t budget;
    std::function<bool(int k, const wztest::Frame&)> seen; // on cabinet k's window
    // A screen that stays a while (a fifth of a second and more): a held store draws one picture
    // in Store::kCoarsePictures while the step waits for it.
    bool stays = false;
    // Held: cabinet k's window is looked at for the step only once due(k) holds (none: at once),
    // what its log tells before the screen comes; while no cabinet's step is due, the pictures
    // run as between steps (Store::Rest).
    std::function<bool(int k)> due = nullptr;
    // Held: the pictures a drawn one while due, where the screen stays longer still (0: by stays).
    int every = 0;
    int Plan() const { return every > 0 ? every : stays ? Store::kCoarsePictures : 1; }
    // Whether cabinet k's window is looked at for the step now.
    bool DueOn(const Store& store, int k) const { return !store.Held() || !due || due(k); }
};

// Reads the windows of the cabinets named (1 = left) again and again until each of them has shown
// the step (a window that showed it is not read again: the others may come later); the store
// stalls when none of its first `cabinets` writes anything new. False when the store stalled
// first or the step's budget ran out (said in *missing after the cabinets that had not come there).
// The frames the step took are printed with its budget (to set the budgets by).
bool WaitWindows(Store& store, StoreScreen& screen, int cabinets, const std::vector<int>& which, const StoreStep& step,
                 std::string* missing, const std::string& shots = "");
bool WaitWindows(Store& store, StoreScreen& screen, int cabinets, const StoreStep& step, std::string* missing,
                 const std::string& shots = "");

// The attract mode's title: its maker logo or its network-service logo fills the middle.
bool AttractShown(const wztest::Frame& f);

// The attract mode's runs a cabinet's log has begun: the server load's step 2 ("Mode  2"), which
// the game over's server load logs as well.
int AttractRuns(const std::string& log);
// The plays a cabinet's log has ended (a game over, or a continue taken: each sends its play log).
int PlayEnds(const std::string& log);
// The qualifying results a cabinet's log has begun (the four-player and the doubles match's board
// after their last round: the match manager's result mode).
int QualifyingResults(const std::string& log);

// A cabinet's match has ended: its window shows the mode select's heading when its player took
// the continue the result offered, or the attract mode's title (the game over) once its log has
// begun the attract mode more often than the runs given (those before the match): the attract's
// logo colours alone are no proof, a four-player screen's middle panel has the same blue.
// The heading is looked for on the select's first line only (a whole window's search each round
// of the windows would slow the rounds).
bool MatchOver(Store& store, int k, const wztest::Frame& f, int attractRunsBefore);
// The end is looked for once the log has ended the play more often than the ends given (those
// before the match): the game's end or the continue's, where the play log leaves for the store
// master. The log's attract runs alone are no proof: the game over's server load counts as one,
// and the game over's own screens come before the play ends.
bool MatchOverDue(const std::string& log, int playEndsBefore);
StoreStep MatchOverStep(const char* name, int64_t budget, Store& store, const std::vector<int>& attractRunsBefore);

// A cabinet's play log of the match: the share folder's first "qlog" file (a game that goes on
// after it starts the next), gzip-packed once the game ended, as it is delivered.
std::string PlayLog(const std::string& dir, int k);

// The match as a play log holds it, told alike on every cabinet: its players by member number
// ("!PL member,position,name,kind"), its score lines by member ("!SC4 kinds,scores": the kinds
// mark the cabinet's own player "M") and its final ranks in order ("!RANK position,name,score,
// time"). Positions and kinds are each cabinet's own view; they are left out.
struct LoggedMatch {
    std::vector<std::string> names;   // by member number
    std::vector<std::string> scores;  // each score line's scores
    std::vector<std::string> letters; // each score line's kinds, by member number
    std::vector<std::string> ranks;   // name, score, time, first place first
};
LoggedMatch ReadMatch(const std::string& log);

// Why a gated store match does not run here ("" when it does): its length (what), paced and drawn
// whole (not held), is beyond the test command's share of two cores unless WZ_STORE_MATCH is set, or
// the development data is missing.
std::string GatedStoreSkip(const std::string& what);

// The store's cabinets, every one with a scripted player (seed 7), and their windows; more: the
// script's further options. The cabinets run in lock-step (--frame-step 3: three frames a frame,
// paced to a twentieth of a second, no cabinet more than a frame ahead of another), so that the
// game's timers count frames, however slowly a loaded machine runs them: three frames a step keep
// the game near its own speed where the cabinets' frames take up to 50 ms. WZ_STORE_FRAME_STEP=N
// steps N frames (1-4), 0 lets the cabinets run free. A store that holds its frames
// (Store::HoldFrames) steps at the test's own barrier instead, unpaced, one frame apart at most.
std::unique_ptr<StoreScreen> StartScripted(Store& store, int cabinets, const std::vector<std::string>& more = {});

// The national match's four-player quiz on a window.
extern const StoreStep kNationalQuiz;

// Every window of the store shows each step in turn; shots into WZ_STORE_SHOTS when set.
void SeeSteps(Store& store, StoreScreen& screen, int cabinets, const std::vector<StoreStep>& steps);

// Every window of the store shows the match's quiz (the national one unless given), then each of
// the steps after (the doubles result, say), then the match's end (MatchOverStep, its step named
// end, its budget endBudget).
void PlayToTheEnd(Store& store, StoreScreen& screen, int cabinets, const char* end, int64_t endBudget,
                  const StoreStep& quiz = kNationalQuiz, const std::vector<StoreStep>& after = {});

// The cell whose colour fills most (four fifths) of the 10 x 10 square at (x, y); -1 none.
int32_t CellAt(const wztest::Frame& f, float x, float y);

// The network-down reasons a cabinet's log names ("Network Down Request!! : <reason>"), in order.
std::vector<std::string> DownReasons(const std::string& log);

// A store of two scripted cabinets with cards of their own (store.sh --scripted-cards) that
// choose the mode together, in a folder of its own, and its windows (null when the store stalled
// before they came); held, its frames held (Store::HoldFrames).
struct CardPairStore {
    static constexpr int kCabinets = 2;
    explicit CardPairStore(const char* mode, const std::vector<std::string>& more = {}, bool held = false)
        : store(dir.Path())
    {
        std::vector<std::string> args = {"--scripted-mode", mode, "--scripted-cards"};
        args.insert(args.end(), more.begin(), more.end());
        if (held) {
            store.HoldFrames(kCabinets);
        }
        screen = StartScripted(store, kCabinets, args);
    }
    wztest::TempDir dir;
    Store store;
    std::unique_ptr<StoreScreen> screen;
};

} // namespace storekit
