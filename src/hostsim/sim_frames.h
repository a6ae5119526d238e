// sim_frames.h -- the development build's frame figures: how long the program's frames took, the
// longest of them, and the frames and CPU time while a game ran; the program prints them when it
// ends (a store on one machine reads them beside each cabinet's CPU time and memory)
//
// A frame lasts from its start to the next frame's start (its draw, the buffer swap and the frame
// timer's wait included); it counts as a game's frame when a game ran at its start.
//
//   CHostSimFrameFigures figures;
//   figures.Frame(monotonicUs, processCpuUs, inGame); // at the start of every frame
//   fprintf(stderr, "%s\n", figures.Line().c_str());
#pragma once

#include <cstdint>
#include <string>

class CHostSimFrameFigures {
public:
    // The figures of one kind of frame: all of them, or a game's.
    struct Span {
        uint64_t frames = 0;
        uint64_t wallUs = 0; // the frames' lengths added up
        uint64_t cpuUs = 0;  // the process's CPU time over them (every thread)
        uint64_t longestUs = 0;
        uint64_t longestAt = 0; // the longest frame's number (the program's first frame is 1)
    };

    // A frame starts: the monotonic clock and the process's CPU clock now, in microseconds, and
    // whether a game runs. True when the frame that ended is the longest of a game's frames so far
    // (Game().longestAt, longestUs).
    bool Frame(uint64_t nowUs, uint64_t cpuUs, bool inGame);

    const Span& All() const { return m_all; }
    const Span& Game() const { return m_game; }
    // "frames: N, longest L ms (frame F); in a game: N frames in S s, longest L ms (frame F),
    // CPU C ms a frame" (the game's part "in a game: none" when no game ran).
    std::string Line() const;

private:
    // True when the frame is the span's longest so far.
    static bool Add(Span& span, uint64_t number, uint64_t wallUs, uint64_t cpuUs);

    Span m_all;
    Span m_game;
    uint64_t m_started = 0; // frames started so far
    uint64_t m_lastUs = 0;
    uint64_t m_lastCpuUs = 0;
    bool m_lastInGame = false;
};
