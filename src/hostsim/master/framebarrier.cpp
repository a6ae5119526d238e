// framebarrier.cpp -- the stand-in store master's frame barrier: steps taken, awaited, answered
#include "hostsim/master/framebarrier.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "network/system/net_pack.h"

namespace {

int64_t NowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

CFrameBarrier::CFrameBarrier(CFakeStoreMaster& master) : m_master(master), m_wake(eventfd(0, EFD_NONBLOCK))
{
    m_master.SetTap(CODE, [this](const CFakeStoreMaster::Request& r, std::vector<CFakeStoreMaster::Reply>& replies) {
        Take(r, replies);
        return true;
    });
}

CFrameBarrier::~CFrameBarrier()
{
    m_master.SetTap(CODE, nullptr);
    close(m_wake);
}

void CFrameBarrier::Take(const CFakeStoreMaster::Request& request, std::vector<CFakeStoreMaster::Reply>& replies)
{
    int32_t index = -1, frames = 0;
    if (UnPack(request.message.data(), int(request.message.size()), STEP_LAYOUT, &index, &frames) != 1 || index < 0 ||
        index >= CABINETS_MAX) {
        return;
    }
    std::lock_guard<std::mutex> g(m_lock);
    Cabinet& c = m_cabinets[index];
    if (frames < 0) {
        c.left = true; // answered at once: the cabinet goes on to its end
        replies.push_back(CFakeStoreMaster::Reply{CODE, CFakeStoreMaster::Pack("L", -1)});
    } else {
        // A cabinet out of step would say so every frame: the first lines tell it, the rest count.
        if ((frames != m_frame || c.stepped == m_frame) && m_iFaults++ < FAULT_LINES) {
            m_fault += "cabinet " + std::to_string(index) + " stepped frame " + std::to_string(frames) +
                       " at the barrier's " + std::to_string(m_frame) + "\n";
        }
        c.peer = request.peer;
        c.sendId = request.sendId;
        c.stepped = frames;
    }
    ++m_steps;
    const uint64_t one = 1;
    if (write(m_wake, &one, sizeof(one)) < 0) {
        // the counter is full of steps not yet looked at: the waiter wakes anyway
    }
}

bool CFrameBarrier::Gone(int32_t index, const Cabinet& c, const std::function<bool(int32_t)>& gone)
{
    return c.left || (gone && gone(index)) || (c.peer >= 0 && !m_master.HasPeer(c.peer));
}

CFrameBarrier::Result CFrameBarrier::Await(int32_t cabinets, const std::function<bool(int32_t index)>& gone, int ms)
{
    int64_t quiet = NowMs();
    uint64_t heard = ~uint64_t(0);
    for (;;) {
        // Looked at without the lock: the master's thread holds its own while it hands a step on.
        std::map<int32_t, Cabinet> seen;
        uint64_t steps = 0;
        int64_t frame = 0;
        {
            std::lock_guard<std::mutex> g(m_lock);
            seen = m_cabinets;
            steps = m_steps;
            frame = m_frame;
        }
        if (steps != heard) {
            heard = steps;
            quiet = NowMs();
        } else if (NowMs() - quiet > ms) {
            return STUCK;
        }
        int32_t waiting = 0, live = 0;
        for (int32_t k = 0; k < cabinets; ++k) {
            const Cabinet& c = seen[k];
            if (Gone(k, c, gone)) {
                continue;
            }
            ++live;
            waiting += c.stepped == frame ? 0 : 1;
        }
        if (waiting == 0) {
            return live > 0 ? STEPPED : ALL_GONE;
        }
        // The next step, or a while: a cabinet's process or connection can end without one.
        struct pollfd p = {m_wake, POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            uint64_t n = 0;
            if (read(m_wake, &n, sizeof(n)) < 0) {
                // taken by nobody else: only this thread reads it
            }
        }
    }
}

void CFrameBarrier::Go()
{
    std::vector<std::pair<int, int>> answers; // peer, send id
    int64_t frame = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        frame = m_frame;
        for (const auto& [index, c] : m_cabinets) {
            if (!c.left && c.stepped == m_frame) {
                answers.emplace_back(c.peer, c.sendId);
            }
        }
        ++m_frame;
    }
    const std::string body = CFakeStoreMaster::Pack("L", int32_t(frame));
    for (const auto& [peer, sendId] : answers) {
        m_master.SendToPeer(peer, sendId, CFakeStoreMaster::Reply{CODE, body});
    }
}

int64_t CFrameBarrier::Frame()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_frame;
}

std::string CFrameBarrier::Fault()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_iFaults > FAULT_LINES ? m_fault + std::to_string(m_iFaults) + " steps out of turn in all\n" : m_fault;
}
