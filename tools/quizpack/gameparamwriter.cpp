// gameparamwriter.cpp -- the parameter-file writer, over the same section list the reader uses
#include "gameparamwriter.h"

#include "gameparam/gameparam_sections.h"

namespace QuizPack {

namespace {
struct Shape {
    const char* name;
    int32_t rank, d0, d1, d2;
};
// Keeps the name, rank and dimensions of each list entry. An entry's position in kShapes is the
// section number that the filler values are computed from.
#define GAMEPARAM_SHAPE(m, file, g, gr, rank, d0, d1, d2) {file, rank, d0, d1, d2},
const Shape kShapes[] = {GAMEPARAM_SECTIONS(GAMEPARAM_SHAPE)};
#undef GAMEPARAM_SHAPE

const char* const kConstOrder[] = {"formatversion", "version",          "gameversion", "openversion",  "baseimagever",
                                   "maintetime",    "reboot",           "leaguerange", "ordershuffle", "ssntime",
                                   "reftime",       "quiztime",         "ptssnparam",  "chrlimit",     "samestore",
                                   "tutorialplay",  "tutorialmatching", "bravobonus",  "offsetdate"};
} // namespace

// Repeatable filler from 0 to 999 for non-negative arguments: section 2, k 3 gives 62 + 21 = 83.
int32_t GameParamValue(int32_t section, int32_t k) { return (section * 31 + k * 7) % 1000; }

namespace {
std::vector<std::vector<int32_t>> FillerRows(int32_t section)
{
    const Shape& sh = kShapes[section];
    // The last dimension in use becomes the columns and the others multiply into rows. Rank 3 with
    // 2, 3, 4 gives 6 rows of 4, and k runs on across rows, so row 1, column 2 has k = 6.
    const int32_t cols = sh.rank == 1 ? sh.d0 : sh.rank == 2 ? sh.d1 : sh.d2;
    const int32_t rows = sh.rank == 1 ? 1 : sh.rank == 2 ? sh.d0 : sh.d0 * sh.d1;
    std::vector<std::vector<int32_t>> values(static_cast<size_t>(rows),
                                             std::vector<int32_t>(static_cast<size_t>(cols)));
    for (int32_t r = 0; r < rows; r++) {
        for (int32_t c = 0; c < cols; c++) {
            values[size_t(r)][size_t(c)] = GameParamValue(section, r * cols + c);
        }
    }
    return values;
}
} // namespace

std::vector<std::vector<int32_t>> GameParamFillerRows(const std::string& section)
{
    int32_t i = 0;
    for (const Shape& sh : kShapes) {
        if (section == sh.name) {
            return FillerRows(i);
        }
        ++i;
    }
    // An unknown section name gives no rows.
    return {};
}

std::string GameParamRows(const std::vector<std::vector<int32_t>>& rows, int32_t minimum, int32_t maximum)
{
    // The column count comes from the first row alone, so all rows should have its length. One row
    // 5, 6 with limits 0 and 999 gives "type = 0 1 2 0 999", then "0 = 5 6".
    const size_t cols = rows.empty() ? 0 : rows[0].size();
    std::string s = "type = 0 " + std::to_string(rows.size()) + " " + std::to_string(cols) + " " +
                    std::to_string(minimum) + " " + std::to_string(maximum) + "\r\n";
    for (size_t r = 0; r < rows.size(); r++) {
        s += std::to_string(r) + " =";
        for (int32_t v : rows[r]) {
            s += " " + std::to_string(v);
        }
        s += "\r\n";
    }
    return s;
}

// Gives a default for every key in kConstOrder. Build looks each one up with at(), so a key added
// there needs a value here unless it is omitted.
GameParamIni::GameParamIni()
{
    consts = {{"formatversion", "1"},  {"version", "3 500"},      {"gameversion", "350"},
              {"openversion", "1"},    {"baseimagever", "1"},     {"maintetime", "0 300 500"},
              {"reboot", "1 600"},     {"leaguerange", "0 15"},   {"ordershuffle", "0 0 0 0 0 0 0"},
              {"ssntime", "30 60"},    {"reftime", "10 20"},      {"quiztime", "60"},
              {"ptssnparam", "3 5 1"}, {"chrlimit", "0"},         {"samestore", "0"},
              {"tutorialplay", "1"},   {"tutorialmatching", "0"}, {"bravobonus", "1"},
              {"offsetdate", "0 0 0"}};
}

std::string GameParamIni::Build() const
{
    std::string s = "; gameparam35.ini\r\n[Const]\r\n";
    for (const char* key : kConstOrder) {
        if (omitConsts.count(key) == 0) {
            s += std::string(key) + " = " + consts.at(key) + "\r\n";
        }
    }
    int32_t i = 0;
    for (const Shape& sh : kShapes) {
        // The number advances before the omission test, so leaving a section out does not change
        // the filler values of later ones.
        const int32_t section = i++;
        if (omitSections.count(sh.name) != 0) {
            continue;
        }
        s += std::string("\r\n[") + sh.name + "]\r\n";
        auto body = bodies.find(sh.name);
        // A supplied body replaces the whole section text, including the type line, so minimum and
        // maximum do not apply to it.
        if (body != bodies.end()) {
            s += body->second;
            continue;
        }
        s += GameParamRows(FillerRows(section), minimum, maximum);
    }
    return s;
}

} // namespace QuizPack
