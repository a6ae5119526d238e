// roadtouchkit_testing.cpp -- the road kit's judges of a touch (roadtouchkit_testing.h).
#include "program/roads/roadtouchkit_testing.h"

#include <gtest/gtest.h>

namespace roadkit {

void TouchFound(const wztest::Frame* f, const char* what, const std::function<Spot(const wztest::Frame&)>& find,
                const std::function<void(int x, int y)>& touch)
{
    // A null picture never reaches find: it becomes a default Spot, not found, and fails below.
    const Spot at = f != nullptr ? find(*f) : Spot{};
    if (!at.found) {
        ADD_FAILURE() << "nothing to touch: " << what << " is not drawn on the window";
        // ADD_FAILURE only records the failure, so this return is what keeps touch from running.
        return;
    }
    touch(at.x, at.y);
}

std::string UngroupedTouch(const std::string& log)
{
    const size_t at = log.find("touch area (no group)");
    if (at == std::string::npos) {
        return "";
    }
    const size_t begin = log.rfind('\n', at);
    const size_t from = begin == std::string::npos ? 0 : begin + 1;
    // On a last line without a newline, find gives npos and substr stops at the log's end.
    return log.substr(from, log.find('\n', at) - from);
}

std::string OverBudget(int64_t budget, int64_t from, int64_t now)
{
    // The budget is inclusive: with 100 from frame 50, frame 150 passes and 151 reports 101 ran.
    if (from < 0 || now < 0 || now - from <= budget) {
        return "";
    }
    return " within " + std::to_string(budget) + " frames (" + std::to_string(now - from) + " ran)";
}

} // namespace roadkit
