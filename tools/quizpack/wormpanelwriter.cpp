// wormpanelwriter.cpp -- the hidden-panel pattern files and their development data
#include "wormpanelwriter.h"

#include "quizpackwriter.h"

namespace QuizPack {

namespace {

constexpr int32_t kLine = 15;
constexpr int32_t kPanels = 8;
constexpr int32_t kLinesWithPanels = 4;
constexpr int32_t kMaxCount = 7;
constexpr int32_t kSetsPerCount = 9;

// Lengths whose last line the system's fixed panels fill, and how many panels those take.
int32_t FixedPanels(int32_t length)
{
    struct Span {
        int32_t lo, hi, panels;
    };
    static const Span kSpans[] = {{18, 19, 1}, {20, 23, 2}, {24, 26, 3}, {27, 29, 4},
                                  {34, 38, 1}, {39, 45, 2}, {50, 55, 1}, {56, 60, 2}};
    for (const Span& s : kSpans) {
        if (length >= s.lo && length <= s.hi) {
            return s.panels;
        }
    }
    return 0;
}

// The counts of one row: the panels left after the fixed ones spread over the lines that hold
// characters, a full line taking up to 7, a short last line one panel per 3 characters (none when
// fixed panels fill it). variant moves one panel from the last full line to the first.
WormRow RowOf(int32_t length, int32_t variant)
{
    WormRow r{length, {0, 0, 0, 0}};
    const int32_t fixed = FixedPanels(length);
    int32_t caps[kLinesWithPanels] = {};
    int32_t eligible = 0;
    for (int32_t l = 0; l < kLinesWithPanels; l++) {
        const int32_t chars = length - l * kLine;
        caps[l] = chars >= kLine ? kMaxCount : chars > 0 && fixed == 0 ? chars / 3 : 0;
        eligible += caps[l] > 0 ? 1 : 0;
    }
    int32_t left = kPanels - fixed;
    for (int32_t l = 0; l < kLinesWithPanels && eligible > 0; l++) {
        if (caps[l] == 0) {
            continue;
        }
        const int32_t share = (left + eligible - 1) / eligible;
        r.counts[size_t(l)] = share < caps[l] ? share : caps[l];
        left -= r.counts[size_t(l)];
        eligible--;
    }
    if (variant) {
        for (int32_t l = kLinesWithPanels - 1; l > 0; l--) {
            if (r.counts[size_t(l)] > 1 && r.counts[0] < kMaxCount) {
                r.counts[size_t(l)]--;
                r.counts[0]++;
                break;
            }
        }
    }
    return r;
}

WormSet SetOf(int32_t count, int32_t variant)
{
    WormSet s{count, {}};
    int32_t lengths[kPanels] = {};
    int32_t sum = 0;
    for (int32_t i = 0; i < count; i++) {
        lengths[i] = count <= 2 ? 3 + (i + variant) % 4 : 2 + (i + variant) % 3;
        sum += lengths[i];
    }
    // Shortened from the longest until the panels fit the line.
    while (sum > kLine) {
        int32_t longest = 0;
        for (int32_t i = 1; i < count; i++) {
            longest = lengths[i] > lengths[longest] ? i : longest;
        }
        lengths[longest]--;
        sum--;
    }
    int32_t slack = kLine - sum;
    int32_t column = variant % (slack + 1);
    slack -= column;
    for (int32_t i = 0; i < count; i++) {
        s.pairs[size_t(2 * i)] = column;
        s.pairs[size_t(2 * i + 1)] = lengths[i];
        column += lengths[i];
        if (slack > 0) {
            column++;
            slack--;
        }
    }
    return s;
}

std::string Csv(const int32_t* v, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; i++) {
        out += (i ? "," : "") + std::to_string(v[i]);
    }
    return out + "\n";
}

} // namespace

std::vector<WormRow> DevWormRows()
{
    std::vector<WormRow> rows;
    for (int32_t length = 1; length <= 6 * kLine; length++) {
        rows.push_back(RowOf(length, 0));
        if (length > kLine && length <= 54) {
            rows.push_back(RowOf(length, 1));
        }
    }
    return rows;
}

std::vector<WormSet> DevWormSets()
{
    std::vector<WormSet> sets;
    for (int32_t count = 1; count <= kMaxCount; count++) {
        for (int32_t v = 0; v < kSetsPerCount; v++) {
            sets.push_back(SetOf(count, v));
        }
    }
    return sets;
}

std::string WormRowsText(const std::vector<WormRow>& rows)
{
    std::string out;
    for (const WormRow& r : rows) {
        const int32_t v[5] = {r.length, r.counts[0], r.counts[1], r.counts[2], r.counts[3]};
        out += Csv(v, 5);
    }
    return out;
}

std::string WormSetsText(const std::vector<WormSet>& sets)
{
    std::string out;
    for (const WormSet& s : sets) {
        int32_t v[17] = {s.count};
        for (size_t i = 0; i < s.pairs.size(); i++) {
            v[i + 1] = s.pairs[i];
        }
        out += Csv(v, 17);
    }
    return out;
}

bool WriteWormPatterns(const std::string& dir, const std::vector<WormRow>& rows, const std::vector<WormSet>& sets)
{
    return WriteFile(dir + "wormptn1.txt", WormRowsText(rows)) && WriteFile(dir + "wormptn2.txt", WormSetsText(sets));
}

} // namespace QuizPack
