// roadkit_assoc_testing.h -- the association boards' reads and touches, for the roads that meet an
// association quiz (the two-player one, the four-player one and the doubles one): a hint of a
// development association question on one of the nine panels of the board below the question
// window (the two boards stand on one grid, tools/devdata/quizscreendata.h), then, the buzzer
// pressed, the typing panel's four keys above the board, each a grey plate with a character on
// it: the answer's reading typed a character a touch on the key that shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "program/roadquiz_testing.h"
#include "program/roads/roadkit_testing.h"

namespace roadkit {

// A hint of one of the development data's association questions on a panel of the board; the
// question it belongs to is kept (AssocQuestion) for the keys.
bool AssocHintShown(Road&, const Frame& f);
// Which question's hints the board showed, for a failure's message.
std::string AssocShown(Road&, const Frame&);
// The question whose hint the board showed (null before).
const wztest::RoadQuestion* AssocQuestion();
// The characters of its reading.
size_t AssocReadingLength();
// The typing panel asks for the reading's character n: its four keys grey plates (none touched,
// dark blue, any more), one of them showing the character.
bool KeysAskFor(const Frame& f, size_t n);
// The buzzer pressed: the keys ask for the reading's first character.
bool KeysAskForTheFirst(Road&, const Frame& f);
// The step that presses the buzzer (Enter) and sees the keys ask for the reading's first character.
RoadStep BuzzForTheKeys();
// The typing panel's answer line (between the keys and the board) shows the reading whole, each
// character where it was typed.
bool ReadingTyped(Road&, const Frame& f);
// The reading typed: each character but the last touched on the key that shows it, the keys then
// asking for the one after it; the last one touched in a step of that name and budget whose end
// is judged (what the window says of the answer). Empty (the road's failure noted) for a reading
// of fewer than two characters or more than the steps can type.
std::vector<RoadStep> TypeTheReading(const char* last, int64_t budget, bool (*judged)(Road&, const Frame&),
                                     std::string (*shown)(Road&, const Frame&));

} // namespace roadkit
