// matchstandin.h -- what the least match managers and quiz-finish cores answer and were told,
// until they exist (tests set and read it)
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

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
MatchStandIn& Match_StandIn();
// Records a call of a least form (up to six arguments and a text).
void Match_Record(const char* name, std::initializer_list<int32_t> args, const char* text = nullptr);
