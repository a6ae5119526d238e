// matchcalls_testing.h -- the calls the four-player manager's and quiz-finish core's receivers
// took, as the observer seam of gamemgr2.h hands them on, collected for the tests (tests only)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/gamemgr2.h"

struct MatchCall {
    std::string name; // the function called
    int32_t args[6];
    std::string text;
};

struct MatchStandIn {
    std::vector<MatchCall> calls;

    // The calls of one function, in order.
    std::vector<MatchCall> CallsOf(const char* name) const
    {
        std::vector<MatchCall> out;
        for (const MatchCall& c : calls) {
            if (c.name == name) {
                out.push_back(c);
            }
        }
        return out;
    }
};

inline MatchStandIn& Match_StandIn()
{
    static MatchStandIn calls;
    return calls;
}

inline void Match_Observe(const char* name, const int32_t* args, int32_t count, const char* text)
{
    MatchCall c{name, {}, text != nullptr ? text : ""};
    for (int32_t i = 0; i < count && i < 6; ++i) {
        c.args[i] = args[i];
    }
    Match_StandIn().calls.push_back(c);
}

// Collects while it lives (and clears what was collected before).
class MatchCallRecorder {
public:
    MatchCallRecorder()
    {
        Match_StandIn() = MatchStandIn();
        GameMgr2_SetObserver(Match_Observe);
    }
    ~MatchCallRecorder()
    {
        GameMgr2_SetObserver(nullptr);
        Match_StandIn() = MatchStandIn();
    }
    MatchCallRecorder(const MatchCallRecorder&) = delete;
    MatchCallRecorder& operator=(const MatchCallRecorder&) = delete;
};
