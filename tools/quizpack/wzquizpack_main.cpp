// wzquizpack -- writes sample quiz sets, quiz-pack lists and gameparam35.ini
//
//   wzquizpack set <dir/> <file number> <data version> <questions>
//   wzquizpack gameparam <file>
//   wzquizpack cpuparam <dir/>      (the normal and store pairs of CPU parameter files)
//   wzquizpack questions <in.txt> <dir/> <file number> <data version>
//                                   (the six files of a quiz file from its question text)
//   wzquizpack ini <in.txt> <out.ini>  (a UTF-8 INI text in the game's Shift-JIS)
//   wzquizpack typingdict <dir/>    (the typing dictionary and the duplicate table)
//   wzquizpack wormpanel <dir/>     (the hidden-panel quiz's two pattern files)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cpuparamwriter.h"
#include "gameparamwriter.h"
#include "panelwriter.h"
#include "pictures.h"
#include "questiontext.h"
#include "quizpackwriter.h"
#include "wormpanelwriter.h"

namespace {
bool ReadText(const char* path, std::string* out)
{
    FILE* fp = fopen(path, "rb");
    if (fp == nullptr) {
        fprintf(stderr, "wzquizpack: cannot read %s\n", path);
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) {
        out->append(buf, n);
    }
    fclose(fp);
    return true;
}

int Questions(const char* in, const std::string& dir, int32_t number, uint32_t version)
{
    std::string text, error;
    if (!ReadText(in, &text)) {
        return 1;
    }
    QuizPack::QuizSet set;
    set.fileNumber = number;
    set.version = version;
    set.base = number * 100000 + 1;
    if (number < 1 || number > 9999 || !QuizPack::ReadQuestionText(text, &set, &error)) {
        fprintf(stderr, "wzquizpack: %s: %s\n", in,
                number < 1 || number > 9999 ? "file numbers are 1-9999" : error.c_str());
        return 1;
    }
    static const uint32_t kBanners[5] = {0x2050C0, 0xC03030, 0x30A050, 0xD0A020, 0x8040B0};
    for (uint32_t rgb : kBanners) {
        set.bannerFiles.push_back(QuizPack::DrawBanner(128, 32, rgb));
    }
    if (!QuizPack::WriteQuizSet(dir, set)) {
        fprintf(stderr, "wzquizpack: cannot write the files of quiz %04d in %s\n", number, dir.c_str());
        return 1;
    }
    return 0;
}

int Ini(const char* in, const char* out)
{
    std::string text, sjis, error;
    if (!ReadText(in, &text)) {
        return 1;
    }
    if (!QuizPack::ToShiftJis(text, &sjis, &error)) {
        fprintf(stderr, "wzquizpack: %s: %s\n", in, error.c_str());
        return 1;
    }
    return QuizPack::WriteFile(out, sjis) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && strcmp(argv[1], "questions") == 0) {
        return Questions(argv[2], argv[3], atoi(argv[4]), uint32_t(atoi(argv[5])));
    }
    if (argc == 4 && strcmp(argv[1], "ini") == 0) {
        return Ini(argv[2], argv[3]);
    }
    if (argc == 6 && strcmp(argv[1], "set") == 0) {
        const QuizPack::QuizSet set = QuizPack::SampleSet(atoi(argv[3]), uint32_t(atoi(argv[4])), atoi(argv[5]));
        return QuizPack::WriteQuizSet(argv[2], set) ? 0 : 1;
    }
    if (argc == 3 && strcmp(argv[1], "gameparam") == 0) {
        return QuizPack::WriteFile(argv[2], QuizPack::GameParamIni().Build()) ? 0 : 1;
    }
    if (argc == 3 && strcmp(argv[1], "cpuparam") == 0) {
        const std::string dir = argv[2];
        const std::string main = QuizPack::SampleCpuParam(24, 1).Build();
        const std::string sub = QuizPack::SampleCpuSubParam(1).Build();
        const bool ok = QuizPack::WriteFile(dir + "cpuparam35.ini", main) &&
                        QuizPack::WriteFile(dir + "cpuparam_sub35.ini", sub) &&
                        QuizPack::WriteFile(dir + "cpuparam_store35.ini", main) &&
                        QuizPack::WriteFile(dir + "cpuparam_sub_store35.ini", sub);
        return ok ? 0 : 1;
    }
    if (argc == 3 && strcmp(argv[1], "typingdict") == 0) {
        return QuizPack::WriteTypingDict(argv[2], QuizPack::DevTypingDict()) &&
                       QuizPack::WriteEasyAnsList(argv[2], QuizPack::DevEasyAnsList())
                   ? 0
                   : 1;
    }
    if (argc == 3 && strcmp(argv[1], "wormpanel") == 0) {
        return QuizPack::WriteWormPatterns(argv[2], QuizPack::DevWormRows(), QuizPack::DevWormSets()) ? 0 : 1;
    }
    fprintf(stderr, "usage: wzquizpack set <dir/> <number> <version> <count> | gameparam <file> | "
                    "cpuparam <dir/> | questions <in.txt> <dir/> <number> <version> | "
                    "ini <in.txt> <out.ini> | typingdict <dir/> | wormpanel <dir/>\n");
    return 2;
}
