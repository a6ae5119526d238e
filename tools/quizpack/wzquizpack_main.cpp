// wzquizpack -- writes sample quiz sets, quiz-pack lists and gameparam35.ini
//
//   wzquizpack set <dir/> <file number> <data version> <questions>
//   wzquizpack packlist <file>       (the shipped quizpack35.ini naming quiz files 1 and 2)
//   wzquizpack gameparam <file>
//   wzquizpack touchpanel <file>    (a touch-area archive of sample groups)
//   wzquizpack cpuparam <dir/>      (the normal and store pairs of CPU parameter files)
//   wzquizpack typingdict <dir/>    (the typing dictionary and the duplicate table)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cpuparamwriter.h"
#include "gameparamwriter.h"
#include "panelwriter.h"
#include "quizpackwriter.h"

namespace {
const char kPackList[] = "[QuizPack]\r\nFormatVersion = 100\r\nQuizPackVersion = 3.50.00\r\nMatchingVersion = 1\r\n"
                         "PreSearchCount = 30\r\n\r\n[PackInfo]\r\nPack_01 = General,1,3500,20090101,0,3500\r\n"
                         "Pack_02 = Extra,2,3500,20090101,0,3500\r\n\r\n[QuizRate]\r\n"
                         "General = 10 10 10 10 10 10 10 10 10 10 10\r\n";
} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && strcmp(argv[1], "set") == 0) {
        const QuizPack::QuizSet set = QuizPack::SampleSet(atoi(argv[3]), uint32_t(atoi(argv[4])), atoi(argv[5]));
        return QuizPack::WriteQuizSet(argv[2], set) ? 0 : 1;
    }
    if (argc == 3 && strcmp(argv[1], "packlist") == 0) {
        return QuizPack::WriteFile(argv[2], std::string(kPackList)) ? 0 : 1;
    }
    if (argc == 3 && strcmp(argv[1], "gameparam") == 0) {
        return QuizPack::WriteFile(argv[2], QuizPack::GameParamIni().Build()) ? 0 : 1;
    }
    if (argc == 3 && strcmp(argv[1], "touchpanel") == 0) {
        QuizPack::PackWriter w;
        w.AddTouchGroup({"FullScreen", {{"Screen", 0, 0, 0, 0, 1024, 768}}});
        w.AddTouchGroup({"Choice4",
                         {{"A", 0, 0, 112, 480, 512, 560},
                          {"B", 1, 0, 512, 480, 912, 560},
                          {"C", 2, 0, 112, 580, 512, 660},
                          {"D", 3, 0, 512, 580, 912, 660}}});
        for (const QuizPack::TouchGroup& g : QuizPack::PanelTouchGroups()) {
            w.AddTouchGroup(g);
        }
        return w.Write(argv[2]) ? 0 : 1;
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
        return QuizPack::WriteTypingDict(argv[2], QuizPack::DevTypingDict()) ? 0 : 1;
    }
    fprintf(stderr, "usage: wzquizpack set <dir/> <number> <version> <count> | packlist <file> | gameparam <file> | "
                    "touchpanel <file> | cpuparam <dir/> | typingdict <dir/>\n");
    return 2;
}
