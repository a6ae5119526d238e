// gameparamwriter.h -- writes a whole gameparam35.ini: the Const block and all 314 table sections
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace QuizPack {

struct GameParamIni {
    // Const key -> value text; every key has a default.
    std::map<std::string, std::string> consts;
    // Section -> a whole replacement body (the lines after the header).
    std::map<std::string, std::string> bodies;
    std::set<std::string> omitSections;
    std::set<std::string> omitConsts;
    int32_t minimum = -999999999;
    int32_t maximum = 1999999999;

    GameParamIni();
    std::string Build() const;
};

// A section body: its "type" line and these rows, as the shipped file writes them.
std::string GameParamRows(const std::vector<std::vector<int32_t>>& rows, int32_t minimum = -999999999,
                          int32_t maximum = 1999999999);

// The value the writer puts at flat position k of section i.
int32_t GameParamValue(int32_t section, int32_t k);
// The rows the writer puts into the named section when it is given no body of its own; none for
// an unknown name.
std::vector<std::vector<int32_t>> GameParamFillerRows(const std::string& section);

} // namespace QuizPack
