// framebarrier.h -- the stand-in store master's frame barrier: the cabinet processes of one test
// step their frames in lock-step, whatever the machine's speed
//
// A cabinet ends each frame with a step (code 254 with its index and the number of frames it has
// ended, a send id of its own) and starts the next one once the step is answered. The step goes
// on the connection its other messages take, behind them; the master's thread hands them on in
// their order, so when every cabinet has stepped, every message of the frame has been taken and
// answered. The test then does what it does between two frames (lets held records go, looks at
// what came) and answers the steps: the answers go behind everything sent to a cabinet before,
// so a frame starts with all of it in the cabinet's queues.
//
//   cabinet:  NET_LAYOUT_HEADER "254ELL" (index, frames ended), answered "254EL" (the same count)
//             leaving: the same with -1 frames, answered at once (or the connection closed)
//   test:     CFrameBarrier barrier(master);
//             while (barrier.Await(4, gone, ms) == CFrameBarrier::STEPPED) { ...; barrier.Go(); }
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/master/fakemaster.h"
#include "network/system/net_msg_header.h"

class CFrameBarrier {
public:
    static constexpr int CODE = 254;
    static constexpr const char* STEP_LAYOUT = NET_LAYOUT_HEADER "254ELL";
    static constexpr const char* ANSWER_LAYOUT = NET_LAYOUT_HEADER "254EL";
    enum Result {
        STEPPED, // every cabinet still there has ended the barrier's frame
        ALL_GONE,
        STUCK, // no step came for the time given
    };

    explicit CFrameBarrier(CFakeStoreMaster& master);
    ~CFrameBarrier();
    CFrameBarrier(const CFrameBarrier&) = delete;
    CFrameBarrier& operator=(const CFrameBarrier&) = delete;

    // Waits (really) until each of cabinets 0 to cabinets - 1 has ended the barrier's frame or is
    // gone (it left, its connection closed, or gone(index) holds: its process ended). Stuck after
    // ms without a step of any of them.
    Result Await(int32_t cabinets, const std::function<bool(int32_t index)>& gone, int ms);
    // Answers the cabinets' steps: they start the next frame.
    void Go();
    // The frames every cabinet has ended by the next Await (0 at first).
    int64_t Frame();
    // The steps out of turn (a frame number that was not the barrier's), a line each up to
    // FAULT_LINES of them and then their count, as text; or empty.
    std::string Fault();
    static constexpr int FAULT_LINES = 16;
    // Cabinet indexes a step may give: a store's cabinet numbers.
    static constexpr int32_t CABINETS_MAX = 256;

    // The master's tap for code 254: one step taken (public for the fuzz target).
    void Take(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies);

private:
    struct Cabinet {
        int peer = -1;
        int sendId = 0;
        int64_t stepped = -1; // frames ended, as its last step said
        bool left = false;
    };
    bool Gone(int32_t index, const Cabinet& c, const std::function<bool(int32_t)>& gone);

    CFakeStoreMaster& m_master;
    std::mutex m_lock;
    int m_wake = -1; // an event counter the master's thread counts each step on
    std::map<int32_t, Cabinet> m_cabinets;
    int64_t m_frame = 0;
    uint64_t m_steps = 0; // steps taken in all
    std::string m_fault;
    int m_iFaults = 0;
};
