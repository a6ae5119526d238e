// matchstandin.h -- what the least match managers and quiz-finish cores answer and were told,
// until they exist (tests set and read it)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MatchCall {
    std::string name; // the function called
    int32_t args[6];
    std::string text;
};

struct MatchStandIn {
    int32_t gameMgrInResult = 0; // while the one-against-one manager exists (GameMgr_StandIn)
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
MatchStandIn& Match_StandIn();
