// cpuparamwriter.h -- writes the CPU parameter files: the main file (rows, names, parameter sets,
// fake-CPU identities) and the sub file (score-gap and level adjustments)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QuizPack {

// Each section is a list of lines, followed by an "@" line unless its terminate flag is cleared.
struct CpuParamText {
    std::string header = "CPUPARAM V3.50";
    std::string version = "1";
    std::vector<std::string> rows, names, sets, identities;
    bool terminate[4] = {true, true, true, true};
    std::string Build() const;
};

struct CpuSubParamText {
    std::string header = "CPUSUBPARAM V3.50";
    std::string version = "1";
    std::vector<std::string> gap, level;
    bool terminate[2] = {true, true};
    std::string Build() const;
};

// Comma-separated values: whole numbers as integers, others as decimals.
std::string CsvLine(const std::vector<double>& values);
// A row of 96 values and a parameter set of 159 values, each starting from the given values (the
// set's doubles-quiz parameters 122-125, 129-132, 141-144, 155-156 as a middling opponent, the
// rest 10).
std::vector<double> CpuRow(int32_t set, int32_t rankClass, int32_t fake, double genreFactor);
std::vector<double> CpuSet(int32_t first);

// A sample pair: n rows (sets by row modulo 4, rank classes by row modulo 6, every fifth row shown
// as a human), names with affiliations, four sets, two identities and one adjustment row of each
// kind; the version numbers as given.
CpuParamText SampleCpuParam(int32_t rows, int32_t version);
CpuSubParamText SampleCpuSubParam(int32_t version);

} // namespace QuizPack
