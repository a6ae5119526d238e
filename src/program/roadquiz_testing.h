// roadquiz_testing.h -- the buzzer questions of the development quiz data as the road meets them:
// their texts and choices in the game's Shift-JIS, read from the quiz texts the build writes the
// quiz files from (tools/devdata/quiz), for the end-to-end test to know a question and its right
// answer by what the window shows
#pragma once

#include <string>
#include <vector>

namespace wztest {

struct RoadQuestion {
    std::string text;                // Shift-JIS
    std::string right;               // the right choice
    std::vector<std::string> wrongs; // the other choices
};

// The four-choice buzzer questions (answer format 4) of the shipped files and the delivered pack.
std::vector<RoadQuestion> RoadQuestions();

// The news quiz's questions of the development file with one right choice among several
// (tools/devdata/share/quiz/ini/newsquiz35.ini: "Answers = text~1|text~0|...").
std::vector<RoadQuestion> RoadNewsQuestions();

// How much the printer narrows a line of the text to fit its column limit (a full-width character
// takes two columns): 1 when it fits.
float SjisNarrowing(const std::string& text, int columnLimit);

// The first n characters of a Shift-JIS text from character `from` (two bytes for a full-width
// character, one for a half-width one).
std::string SjisPart(const std::string& text, size_t from, size_t n);

} // namespace wztest
