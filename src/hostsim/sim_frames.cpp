// sim_frames.cpp -- the frame figures of the development build
#include "hostsim/sim_frames.h"

#include <cstdio>

// Measures each frame when the next one starts, so the frame still running is in no figure. Frame
// turns two clock readings into a length and a CPU time and adds them to the span of all frames
// and, if a game ran at the frame's start, to the game's; Line prints both spans. A frame as long
// as the longest leaves the earlier one standing.
bool CHostSimFrameFigures::Add(Span& span, uint64_t number, uint64_t wallUs, uint64_t cpuUs)
{
    ++span.frames;
    span.wallUs += wallUs;
    span.cpuUs += cpuUs;
    if (wallUs <= span.longestUs) {
        return false;
    }
    span.longestUs = wallUs;
    span.longestAt = number;
    return true;
}

bool CHostSimFrameFigures::Frame(uint64_t nowUs, uint64_t cpuUs, bool inGame)
{
    bool longest = false;
    // The frame before this one ends now; a clock read out of order counts as no time.
    if (m_started > 0) {
        const uint64_t wall = nowUs > m_lastUs ? nowUs - m_lastUs : 0;
        const uint64_t cpu = cpuUs > m_lastCpuUs ? cpuUs - m_lastCpuUs : 0;
        // m_started still numbers the frame that ends here, as it is counted up only below: the
        // second call adds frame 1.
        Add(m_all, m_started, wall, cpu);
        if (m_lastInGame) {
            longest = Add(m_game, m_started, wall, cpu);
        }
    }
    ++m_started;
    m_lastUs = nowUs;
    m_lastCpuUs = cpuUs;
    m_lastInGame = inGame;
    return longest;
}

std::string CHostSimFrameFigures::Line() const
{
    char text[256];
    int n = snprintf(text, sizeof text, "frames: %llu, longest %.1f ms (frame %llu); in a game: ",
                     static_cast<unsigned long long>(m_all.frames), double(m_all.longestUs) / 1000.0,
                     static_cast<unsigned long long>(m_all.longestAt));
    // snprintf gives the length it wanted, so a cut text would put text + n past the buffer.
    if (n < 0 || size_t(n) >= sizeof text) {
        return std::string();
    }
    // Besides the wording, this keeps the CPU average from dividing by zero.
    if (m_game.frames == 0) {
        snprintf(text + n, sizeof text - size_t(n), "none");
    } else {
        snprintf(text + n, sizeof text - size_t(n),
                 "%llu frames in %.1f s, longest %.1f ms (frame %llu), CPU %.1f ms a frame",
                 static_cast<unsigned long long>(m_game.frames), double(m_game.wallUs) / 1e6,
                 double(m_game.longestUs) / 1000.0, static_cast<unsigned long long>(m_game.longestAt),
                 double(m_game.cpuUs) / 1000.0 / double(m_game.frames));
    }
    return text;
}
