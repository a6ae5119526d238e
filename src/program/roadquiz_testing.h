// roadquiz_testing.h -- the questions of the development quiz data as the road meets them:
// their texts and choices in the game's Shift-JIS, read from the quiz texts the build writes the
// quiz files from (tools/devdata/quiz), for the end-to-end test to know a question and its right
// answer by what the window shows
#pragma once

#include <string>
#include <vector>

namespace wztest {

struct RoadQuestion {
    std::string text;                // Shift-JIS
    std::string right;               // the right choice (of several, the first)
    std::vector<std::string> rights; // every right choice (a select question has several)
    std::vector<std::string> wrongs; // the other choices
    std::vector<std::string> hints;  // the association's hints
    std::string reading;             // the right choice's reading, which the typing panel types
};

// The questions of an answer format of the shipped files and the delivered pack: by default the
// four-choice buzzer questions (format 4); for the closest number (11) right holds the race's record.
std::vector<RoadQuestion> RoadQuestions(int answerFormat = 4);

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
