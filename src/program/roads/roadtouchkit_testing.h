// roadtouchkit_testing.h -- the road kit's judges of a touch, apart from the running program (so its
// unit tests hold them on a picture given as data): a touch goes only where something was found
// drawn on the window's picture, and a step whose log tells of a touch on a screen without its touch
// group fails. Beside them the store kit's judge of a step's frame budget, held on counts given as
// data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "program/windowtext_testing.h"

namespace roadkit {

// A place found on the window: the middle of what was found there.
struct Spot {
    bool found = false;
    int x = 0, y = 0;
};
// The place find finds on the picture f (null: none was read) touched through touch; when find
// finds nothing the step fails ("nothing to touch: <what> is not drawn on the window") and nothing
// is touched.
void TouchFound(const wztest::Frame* f, const char* what, const std::function<Spot(const wztest::Frame&)>& find,
                const std::function<void(int x, int y)>& touch);
// The line of a step's log that tells of a touch on a screen whose touch group the development data
// does not write (its tester logs "touch area (no group)" when the program runs with WZ_TOUCH_LOG):
// a person's touch there would do nothing. "" when there is none.
std::string UngroupedTouch(const std::string& log);

// A store step's budget of game frames (storekit_testing.h: StoreStep), begun at frame `from` of the
// store's frame count, now at `now`: "" while the frames it ran are within the budget, or while the
// store keeps no count (either -1); else what its failure adds to the step's name and the cabinets
// that had not shown it, " within <budget> frames (<ran> ran)".
std::string OverBudget(int64_t budget, int64_t from, int64_t now);

} // namespace roadkit
