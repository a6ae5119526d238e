// roadquiz_testing.cpp -- the development quiz data's questions of an answer format, read from their texts
#include "program/roadquiz_testing.h"

#include <fstream>
#include <sstream>

#include "questiontext.h"
#include "testing/paths_testing.h"

namespace wztest {

namespace {

// A text that cannot be converted comes back empty and its error is dropped, so callers store an
// empty entry in its place.
std::string Sjis(const std::string& utf8)
{
    std::string out, error;
    return QuizPack::ToShiftJis(utf8, &out, &error) ? out : std::string();
}

// Holds only for the first byte of a character: the second byte of a full-width one can fall in
// these ranges too, so callers must step from character to character.
bool HalfWidth(uint8_t b) { return b < 0x80 || (b >= 0xA0 && b <= 0xDF); }

} // namespace

std::vector<RoadQuestion> RoadQuestions(int answerFormat)
{
    std::vector<RoadQuestion> out;
    for (const char* file : {"quiz0001.txt", "quiz0002.txt", "quiz0010.txt"}) {
        std::ifstream in(SourcePath(std::string("tools/devdata/quiz/") + file));
        std::string line;
        // Starts false for each file, so lines ahead of its first question are passed over, and
        // out.back() below is reached only once a question has been added.
        bool wanted = false;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string key;
            words >> key;
            // Drops the key and one separator, keeping later spaces: "right A B" gives "A B". This
            // counts on the key starting the line.
            const std::string rest = line.size() > key.size() + 1 ? line.substr(key.size() + 1) : "";
            if (key == "question") {
                int format = 0;
                words >> format;
                wanted = format == answerFormat;
                if (wanted) {
                    out.push_back({});
                }
            } else if (wanted && key == "text") {
                out.back().text = Sjis(rest);
            } else if (wanted && key == "right") {
                out.back().rights.push_back(Sjis(rest));
                out.back().right = out.back().rights.front();
            } else if (wanted && key == "wrong") {
                out.back().wrongs.push_back(Sjis(rest));
            } else if (wanted && key == "hint") {
                out.back().hints.push_back(Sjis(rest));
            } else if (wanted && key == "reading") {
                out.back().reading = Sjis(rest);
            }
        }
    }
    return out;
}

std::vector<RoadQuestion> RoadNewsQuestions()
{
    std::vector<RoadQuestion> out;
    std::ifstream in(SourcePath("tools/devdata/share/quiz/ini/newsquiz35.ini"));
    std::string line, body;
    while (std::getline(in, line)) {
        // The body is kept until the next one replaces it, as the question is built only at the
        // answers line.
        if (line.rfind("Body = ", 0) == 0) {
            body = line.substr(7);
        } else if (line.rfind("Answers = ", 0) == 0) {
            RoadQuestion q;
            q.text = Sjis(body);
            std::istringstream answers(line.substr(10));
            std::string a;
            int rights = 0;
            while (std::getline(answers, a, '|')) {
                // The last tilde splits off the mark, so a choice may hold a tilde itself; one
                // without a mark counts as wrong.
                const size_t tilde = a.rfind('~');
                const std::string text = Sjis(a.substr(0, tilde));
                if (tilde != std::string::npos && a.substr(tilde + 1) == "1") {
                    q.right = text;
                    ++rights;
                } else {
                    q.wrongs.push_back(text);
                }
            }
            // A second right choice would have overwritten q.right, hence the count. The rights
            // list stays empty here.
            if (rights == 1 && !q.wrongs.empty()) {
                out.push_back(q);
            }
        }
    }
    return out;
}

float SjisNarrowing(const std::string& text, int columnLimit)
{
    int columns = 0;
    for (size_t i = 0; i < text.size(); i += HalfWidth(uint8_t(text[i])) ? 1 : 2) {
        columns += HalfWidth(uint8_t(text[i])) ? 1 : 2;
    }
    // With a limit of 20, 25 columns give 0.8.
    return columns > columnLimit ? float(columnLimit) / float(columns) : 1.0f;
}

std::string SjisPart(const std::string& text, size_t from, size_t n)
{
    // i counts bytes and c characters. For full, half, full width with from 1 and n 2, start is 2
    // and i ends at 5: three bytes. When from lies past the end or n is 0, start stays at the size
    // and the result is empty.
    size_t i = 0, c = 0, start = text.size();
    for (; i < text.size() && c < from + n; ++c) {
        if (c == from) {
            start = i;
        }
        i += HalfWidth(uint8_t(text[i])) ? 1 : 2;
    }
    return start < text.size() ? text.substr(start, i - start) : std::string();
}

} // namespace wztest
