// standin.h -- what the screens' least forms were asked to do, in order, for the tests of their
// callers (the quiz modes): one record per call with up to four integer arguments and a float
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScreenCall {
    std::string name;
    int32_t args[4];
    float value;
};

void ScreenStandIn_Record(const char* name, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0,
                          float value = 0.0f);
const std::vector<ScreenCall>& ScreenStandIn_Calls();
// The calls of one name, in order.
std::vector<ScreenCall> ScreenStandIn_CallsOf(const char* name);
void ScreenStandIn_Clear();
