// standins.h -- what the screens' least forms report and answer: each call of a stand-in whose effect
// the game would see goes to one hook as (function name, three values), so a test reads the calls
// of subsystems that are not built yet in order (the screen kit's recorder listens); a test may
// also give the answers the stand-ins return in place of their neutral ones
#pragma once

#include <cstdint>

struct StandInCall {
    const char* fn;
    int32_t a;
    int32_t b;
    int32_t c;
};
using StandInHook = void (*)(const StandInCall& call);
// Installs the hook (null: none); the previous one.
StandInHook StandIn_SetHook(StandInHook hook);
void StandIn_Report(const char* fn, int32_t a = 0, int32_t b = 0, int32_t c = 0);

// A test's answers: called with the least form's name and values, it gives the value the least form
// returns (true) or leaves the least form's own (false).
using StandInAnswerHook = bool (*)(const StandInCall& call, int32_t* value);
// Installs the answers (null: none); the previous ones.
StandInAnswerHook StandIn_SetAnswers(StandInAnswerHook answers);
// What the least form returns: the test's answer when it gives one, else the neutral value.
int32_t StandIn_Answer(const char* fn, int32_t neutral, int32_t a = 0, int32_t b = 0, int32_t c = 0);
