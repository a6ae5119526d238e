// standin_minimal.cpp -- the call record of the screens' least forms
#include "screens/standin.h"

namespace {
std::vector<ScreenCall>& Calls()
{
    static std::vector<ScreenCall> calls;
    return calls;
}
} // namespace

// Minimal: kept until the screens that answer these calls exist.
void ScreenStandIn_Record(const char* name, int32_t a, int32_t b, int32_t c, int32_t d, float value)
{
    Calls().push_back({name, {a, b, c, d}, value});
}
// Minimal: see ScreenStandIn_Record.
const std::vector<ScreenCall>& ScreenStandIn_Calls() { return Calls(); }
// Minimal: see ScreenStandIn_Record.
std::vector<ScreenCall> ScreenStandIn_CallsOf(const char* name)
{
    std::vector<ScreenCall> out;
    for (const ScreenCall& c : Calls()) {
        if (c.name == name) {
            out.push_back(c);
        }
    }
    return out;
}
// Minimal: see ScreenStandIn_Record.
void ScreenStandIn_Clear() { Calls().clear(); }
