// wormpanelwriter.h -- the hidden-panel quiz's pattern files: "wormptn1.txt" (one row a line:
// character length, then the panel count of text lines 0-3) and "wormptn2.txt" (one set a line:
// panel count, then eight pairs of start column 0-14 and length), comma-separated decimals
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace QuizPack {

struct WormRow {
    int32_t length;
    std::array<int32_t, 4> counts;
};
struct WormSet {
    int32_t count;
    std::array<int32_t, 16> pairs; // start 0, length 0, ... start 7, length 7
};

// The development data: a row or two for every length of 1-90 characters (129 rows) that puts at
// most 8 panels on the full lines (none on a last line the fixed panels cover), and nine sets of
// each count 1-7 (63 sets) inside the 15 columns.
std::vector<WormRow> DevWormRows();
std::vector<WormSet> DevWormSets();
std::string WormRowsText(const std::vector<WormRow>& rows);
std::string WormSetsText(const std::vector<WormSet>& sets);
// "wormptn1.txt" and "wormptn2.txt" into dir (which ends in '/').
bool WriteWormPatterns(const std::string& dir, const std::vector<WormRow>& rows, const std::vector<WormSet>& sets);

} // namespace QuizPack
