// cpuparamwriter.cpp -- the CPU parameter files' writer
#include "cpuparamwriter.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace QuizPack {

namespace {
void Section(std::string& out, const std::vector<std::string>& lines, bool terminate)
{
    for (const std::string& l : lines) {
        out += l + "\r\n";
    }
    if (terminate) {
        out += "@\r\n";
    }
}
} // namespace

std::string CpuParamText::Build() const
{
    std::string out = header + "\r\n" + version + "\r\n";
    Section(out, rows, terminate[0]);
    Section(out, names, terminate[1]);
    Section(out, sets, terminate[2]);
    Section(out, identities, terminate[3]);
    return out;
}

std::string CpuSubParamText::Build() const
{
    std::string out = header + "\r\n" + version + "\r\n";
    Section(out, gap, terminate[0]);
    Section(out, level, terminate[1]);
    return out;
}

std::string CsvLine(const std::vector<double>& values)
{
    std::string out;
    char buf[64];
    for (size_t i = 0; i < values.size(); i++) {
        const double v = values[i];
        if (v == std::floor(v) && std::fabs(v) < 2e9) {
            snprintf(buf, sizeof(buf), "%lld", static_cast<long long>(v));
        } else {
            snprintf(buf, sizeof(buf), "%.6g", v);
        }
        out += (i > 0 ? "," : "") + std::string(buf);
    }
    return out;
}

std::vector<double> CpuRow(int32_t set, int32_t rankClass, int32_t fake, double genreFactor)
{
    std::vector<double> v(96, 0.0);
    v[6] = rankClass;
    for (int32_t g = 0; g < 8; g++) {
        v[10 + g] = genreFactor;
    }
    v[68] = set;
    v[69] = fake;
    return v;
}

namespace {
// Parameters of a set with their own sample values (the others are 10).
struct NamedParam {
    int32_t index;
    double value;
};
const NamedParam kNamedParams[] = {
    // the doubles hidden-panel quiz, text (133-136) and kanji (137-140): correctness step, lap
    // offset, accuracy, second-chance accuracy
    {133, 20},
    {134, 1},
    {135, 60},
    {136, 70},
    {137, 15},
    {138, 1},
    {139, 50},
    {140, 60},
    // the other doubles quizzes as a middling opponent: the card dash's press rates (on a correct
    // card, on a wrong one), press time and spread in seconds (122-125); the explosion race's pass
    // rate, answer time and spread in seconds and correct rate (141-144); the avoid quiz's correct
    // rate and seconds (155-156)
    {122, 80},
    {123, 10},
    {124, 1.2},
    {125, 1.5},
    {141, 20},
    {142, 2.5},
    {143, 1.5},
    {144, 60},
    {155, 60},
    {156, 5},
    // the doubles stacking quiz: the chance (percent) of a first or second turn with a wrong pick,
    // the largest pick counts of the two turns (the loader bounds them to 0-4)
    {129, 20},
    {130, 30},
    {131, 3},
    {132, 2},
    // the doubles hidden-word quiz: never-press %, press seconds by reveal effect (panels, zoom,
    // mosaic), in later rounds and their spread, correct % as presser (first round, later) and as
    // the presser's partner
    {145, 15},
    {146, 9.0},
    {147, 11.0},
    {148, 12.0},
    {150, 4.0},
    {151, 8.0},
    {152, 60},
    {153, 45},
    {154, 50},
    // the doubles buzzer: the technical plans by pattern group (never-press %, earliest press in s,
    // spread in s, correct %), the correct % outside a challenge, the never-press % in one
    {96, 10},
    {97, 3.0},
    {98, 4.0},
    {99, 60},
    {100, 10},
    {101, 4.0},
    {102, 4.0},
    {103, 50},
    {104, 10},
    {105, 5.0},
    {106, 4.0},
    {107, 40},
    {157, 60},
    {158, 10},
};
} // namespace

std::vector<double> CpuSet(int32_t first)
{
    std::vector<double> p(159, 10.0);
    p[0] = first;
    p[8] = 1;
    for (const NamedParam& n : kNamedParams) {
        p[size_t(n.index)] = n.value;
    }
    return p;
}

CpuParamText SampleCpuParam(int32_t rows, int32_t version)
{
    CpuParamText t;
    t.version = std::to_string(version);
    for (int32_t r = 0; r < rows; r++) {
        t.rows.push_back(CsvLine(CpuRow(r % 4, r % 6, r % 5 == 4 ? 1 : 0, 1.0)));
        t.names.push_back("CPU" + std::to_string(r) + ",STORE" + std::to_string(r));
    }
    for (int32_t s = 0; s < 4; s++) {
        t.sets.push_back(CsvLine(CpuSet(1000 + s)));
    }
    t.identities = {"1,2,GUEST1", "3,4,GUEST2"};
    return t;
}

CpuSubParamText SampleCpuSubParam(int32_t version)
{
    CpuSubParamText t;
    t.version = std::to_string(version);
    std::vector<double> row(160, 0.0);
    t.gap.push_back(CsvLine(row));
    t.level.push_back(CsvLine(row));
    return t;
}

} // namespace QuizPack
