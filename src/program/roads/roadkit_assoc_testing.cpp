// roadkit_assoc_testing.cpp -- the association boards' reads and touches (roadkit_assoc_testing.h)
#include "program/roads/roadkit_assoc_testing.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

#include "tools/devdata/quizscreendata.h"

namespace roadkit {

namespace {

// A hint's words: the printer's size 28, 29.25 wide on the two-player board, 28 on the other one,
// on its panel.
constexpr float kHintScale = 28.0f / 32.0f, kHintScalesX[] = {29.25f / 32.0f, 28.0f / 32.0f};
wztest::Box HintPanel(int32_t i)
{
    return SpriteBox(wzdev::kQuizHintX + float(i % 3) * wzdev::kQuizHintStepX,
                     wzdev::kQuizHintY + float(i / 3) * wzdev::kQuizHintStepY, wzdev::kQuizHintW, wzdev::kQuizHintH, 4);
}
// The association questions of the development files (answer format 9), and the one whose hint the
// board shows.
const std::vector<wztest::RoadQuestion>& AssocQuestions()
{
    static const std::vector<wztest::RoadQuestion> questions = wztest::RoadQuestions(9);
    return questions;
}
const wztest::RoadQuestion* g_assoc = nullptr;

// The typing panel's key k: its plate (touched rectangle) and the character printed on it (size 48).
wztest::Box TypingKey(int32_t k)
{
    return SpriteBox(wzdev::QuizTypingKeyX(k), wzdev::kQuizTypingKeyY, wzdev::kQuizTypingKeyW, wzdev::kQuizTypingKeyH,
                     0);
}
constexpr float kKeyCharScale = 48.0f / 32.0f;
// The answer line between the keys and the board, its typed characters white on its blue (read at
// the finder's own size).
const wztest::Box kAnswerLine = {380, 310, 644, 378};
bool KeyPlate(const Frame& f, int32_t k, int32_t cell)
{
    const wztest::Box b = TypingKey(k);
    return CellPixels(f, b, cell) > (b.x1 - b.x0) * (b.y1 - b.y0) / 2;
}
// The voiced and half-voiced kana: each the code of its plain kana and one or two more, its
// strokes and a mark.
const std::string kMarkedKana =
    "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
bool Marked(const std::string& c)
{
    for (size_t at = 0; at + 1 < kMarkedKana.size(); at += 2) {
        if (kMarkedKana.compare(at, 2, c) == 0) {
            return true;
        }
    }
    return false;
}
// Key k shows the character c: c found on it and standing there better than its voiced or
// half-voiced form (which holds its strokes and is found where either stands).
Spot KeyShows(const Frame& f, const std::string& c, int32_t k)
{
    const Spot at = WordsAt(f, c.c_str(), TypingKey(k), kKeyCharScale);
    const float match = at.found ? wztest::TextMatch(f, c, TypingKey(k), kKeyCharScale) : 0.0f;
    for (unsigned step = 1; at.found && c.size() == 2 && step <= 2; ++step) {
        std::string marked = c;
        marked[1] = char(uint8_t(c[1]) + step);
        if (Marked(marked) && wztest::TextMatch(f, marked, TypingKey(k), kKeyCharScale) > match) {
            return Spot{};
        }
    }
    return at;
}
void TouchKeyOf(Road& road, size_t n)
{
    const std::string c = g_assoc != nullptr ? wztest::SjisPart(g_assoc->reading, n, 1) : "";
    TouchWhere(road, "the key of the reading's next character", [&](const Frame& f) {
        for (int32_t k = 0; k < 4; ++k) {
            if (const Spot at = KeyShows(f, c, k); at.found) {
                return at;
            }
        }
        return Spot{};
    });
}
// Character N touched; the keys then ask for the one after it.
template <size_t N>
void TouchKey(Road& road)
{
    TouchKeyOf(road, N);
}
template <size_t N>
bool KeysAskForTheNext(Road&, const Frame& f)
{
    return KeysAskFor(f, N + 1);
}
constexpr RoadStep::Act kTouchKey[] = {TouchKey<0>, TouchKey<1>, TouchKey<2>, TouchKey<3>, TouchKey<4>};
constexpr bool (*kKeysAskForTheNext[])(Road&, const Frame&) = {KeysAskForTheNext<0>, KeysAskForTheNext<1>,
                                                               KeysAskForTheNext<2>, KeysAskForTheNext<3>};

} // namespace

bool AssocHintShown(Road&, const Frame& f)
{
    for (const wztest::RoadQuestion& q : AssocQuestions()) {
        for (const std::string& hint : q.hints) {
            for (int32_t i = 0; i < 9; ++i) {
                for (const float scaleX : kHintScalesX) {
                    if (FindText(f, hint, nullptr, HintPanel(i), kHintScale, scaleX)) {
                        g_assoc = &q;
                        return true;
                    }
                }
            }
        }
    }
    return false;
}
std::string AssocShown(Road&, const Frame&)
{
    return g_assoc != nullptr ? "the hints of " + g_assoc->right + " shown" : "no association question's hint shown";
}
const wztest::RoadQuestion* AssocQuestion() { return g_assoc; }
size_t AssocReadingLength()
{
    size_t n = 0;
    while (g_assoc != nullptr && !wztest::SjisPart(g_assoc->reading, n, 1).empty()) {
        ++n;
    }
    return n;
}
bool KeysAskFor(const Frame& f, size_t n)
{
    if (g_assoc == nullptr) {
        return false;
    }
    const std::string c = wztest::SjisPart(g_assoc->reading, n, 1);
    bool shown = false;
    for (int32_t k = 0; k < 4; ++k) {
        if (!KeyPlate(f, k, wzdev::kQuizTypingKeyCell)) {
            return false;
        }
        shown = shown || KeyShows(f, c, k).found;
    }
    return shown;
}
bool KeysAskForTheFirst(Road&, const Frame& f) { return KeysAskFor(f, 0); }
RoadStep BuzzForTheKeys()
{
    return {"the own buzz: the four keys, one of them the reading's first character",
            600,
            [](Road& road) { road.Run().Tap(XK_Return); },
            KeysAskForTheFirst,
            false,
            AssocShown};
}
bool ReadingTyped(Road&, const Frame& f)
{
    const size_t length = AssocReadingLength();
    // White on the line's blue: its red channel shows the characters alone.
    const Frame red = RedChannel(f);
    int from = kAnswerLine.x0; // each character right of the one before it
    wztest::TextSpot at;
    for (size_t n = 0; n < length; ++n, from = std::max(from, at.x + 12)) {
        if (!FindText(red, wztest::SjisPart(g_assoc->reading, n, 1), &at,
                      {from, kAnswerLine.y0, kAnswerLine.x1, kAnswerLine.y1})) {
            return false;
        }
    }
    return length > 0;
}
std::vector<RoadStep> TypeTheReading(const char* last, int64_t budget, bool (*judged)(Road&, const Frame&),
                                     std::string (*shown)(Road&, const Frame&))
{
    const size_t length = AssocReadingLength();
    if (length < 2 || length > std::size(kTouchKey)) {
        ADD_FAILURE() << "a reading of " << length
                      << " characters: " << (g_assoc != nullptr ? g_assoc->reading : std::string("no question"));
        return {};
    }
    std::vector<RoadStep> typing;
    for (size_t n = 0; n + 1 < length; ++n) {
        typing.push_back({"the key of the next character touched: the keys ask for the one after it", 300, kTouchKey[n],
                          kKeysAskForTheNext[n], false, AssocShown});
    }
    typing.push_back({last, budget, kTouchKey[length - 1], judged, false, shown});
    return typing;
}

} // namespace roadkit
