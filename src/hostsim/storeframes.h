// storeframes.h -- a store's cabinet processes on one machine in lock-step: each ends its frame at
// the store's frame barrier and starts the next one once every cabinet has ended its own (or, let
// run a frame ahead, the one before)
//
// The barrier (the store's stand-in master runs it, scripts/store.sh --frame-step) listens on
// 127.0.0.1; each cabinet connects once and then, at every frame's end, sends one byte ('E') and
// waits for the go ('G'). The barrier gives its k-th go to all of them when every cabinet
// connected has ended its k-th frame (one that came later counting from the go it came at).
// Before the first go it waits for the cabinets it was told of (at most the join time: one that
// never comes is not waited for); a cabinet that connects later (started again) steps from the
// next go on; one whose connection closes (its process ended) is no longer waited
// for. A cabinet whose go does not come within its wait leaves the barrier (closes) and runs its
// frames on alone, so that a barrier gone or a cabinet stopped by hand never freezes the others
// for good.
//
// Held (Hold), the barrier gives no go of its own: a watcher (a display test reading the window
// of each frame) waits until every cabinet has ended its frame (AwaitEnded), looks, and lets them
// go one frame or several (Go); Release gives the goes back to the barrier. A watcher that looks
// only at the last of several frames may let the ones before it go undrawn ('U' instead of 'G'):
// the cabinet runs them whole but draws no picture, which is most of a frame's cost in software.
// A watcher may also set the cabinets' calendar (SetCalendar): 'C' and the time of day's
// microseconds since 1970 (8 bytes, little-endian) come before the next go, and the frame that go
// starts counts from that time (network/system/net_time.h, the calendar on the frame clock).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "host/framecount.h"

class CStoreFrameBarrier {
public:
    // cabinets: how many to wait for before the first go; joinMs: at most this long after Start.
    CStoreFrameBarrier(int32_t cabinets, int32_t joinMs);
    ~CStoreFrameBarrier();
    CStoreFrameBarrier(const CStoreFrameBarrier&) = delete;
    CStoreFrameBarrier& operator=(const CStoreFrameBarrier&) = delete;

    // Before Start: the game frames stepped (goes x step) are kept in the file at each go, for
    // another process's clock (host/framecount.h: the store's match daemon).
    void CountFrames(CFrameCountFile* frames, int32_t step)
    {
        m_frames = frames;
        m_step = step;
    }
    // Listens on 127.0.0.1:port (0: a free one) and starts its thread; false when it cannot.
    bool Start(int port = 0);
    int Port() const { return m_port; }
    // Goes given so far (the frames every cabinet has ended in step).
    int64_t Goes() const { return m_goes.load(); }
    // Cabinets connected now.
    int32_t Cabinets() const { return m_cabinets.load(); }

    // From the frames' next end on, a go only by Go.
    void Hold();
    // Held: true once every cabinet connected has ended its frame and waits for its go; false when
    // that does not come within ms (no cabinet, or one that does not end its frame).
    bool AwaitEnded(int32_t ms);
    // Held: the go for the frame ended (AwaitEnded), and for the frames - 1 after it as each ends;
    // AwaitEnded then holds once the last of them has ended. Not drawnEach: all of them but the last
    // go undrawn.
    void Go(int32_t frames = 1, bool drawnEach = true);
    // The goes the barrier's own again (a frame ended and waiting goes at once).
    void Release();
    // The cabinets' calendar from the next go on: microseconds since 1970, the machine's time of day
    // as the operator's offset is added to it.
    void SetCalendar(int64_t micro);

private:
    void Run();
    void Kick();

    int32_t m_expected;
    int32_t m_joinMs;
    CFrameCountFile* m_frames = nullptr;
    int32_t m_step = 1;
    int m_listen = -1;
    int m_wake[2] = {-1, -1}; // a pipe that ends the thread
    int m_port = 0;
    std::atomic<int64_t> m_goes{0};
    std::atomic<int32_t> m_cabinets{0};
    std::mutex m_holdLock;
    std::condition_variable m_holdChanged;
    bool m_held = false;
    bool m_waiting = false; // held: every cabinet ended its frame, no go yet
    int32_t m_permits = 0;  // held: goes the watcher gave, not yet sent
    int32_t m_undrawn = 0;  // of them, the first ones that go undrawn
    std::string m_calendar; // the calendar message to send before the next go, or empty
    std::thread m_thread;
};

// A cabinet's side.
class CStoreFrameStep {
public:
    CStoreFrameStep() = default;
    ~CStoreFrameStep();
    CStoreFrameStep(const CStoreFrameStep&) = delete;
    CStoreFrameStep& operator=(const CStoreFrameStep&) = delete;

    // Connects to the barrier on 127.0.0.1:port; false when it cannot. ahead: how many frames
    // the cabinet may run past the store's slowest one (0: every frame starts with its own go).
    bool Connect(int port, int32_t ahead = 0);
    // Ends this frame: true once the go came (with ahead 1, the go of the frame before: the
    // cabinet starts frame f+1 once every cabinet has ended frame f-1, so that no two are ever
    // more than a frame apart; the first go is always waited for); false when it did not within
    // ms (or the barrier is gone): the cabinet is then out of the barrier, and every later Step
    // returns false at once.
    bool Step(int32_t ms);
    bool InStep() const { return m_fd >= 0; }
    // Whether the frame the last go started draws its picture (with ahead 0 the last go is the
    // frame's own; out of step, every frame draws).
    bool Drawn() const { return m_fd < 0 || m_drawn; }
    // The calendar a go since the last call set (microseconds since 1970): true once for each set.
    bool TakeCalendar(int64_t* micro);
    void Leave();

private:
    int m_fd = -1;
    int32_t m_ahead = 0;
    int64_t m_ended = 0; // frames ended since the connection
    int64_t m_goes = 0;  // goes come since the connection
    bool m_drawn = true; // the last go's kind
    // A calendar message being read: its bytes so far (0: none), its value, and one read whole.
    int32_t m_calendarBytes = 0;
    uint64_t m_calendarRead = 0;
    bool m_calendarSet = false;
    int64_t m_calendar = 0;
};
