// newsquiz_fuzz.cpp -- libFuzzer target: any bytes as the news-quiz file newsquiz35.ini, then the
// draws of every kind and each question read back as the quiz screen does. A file that is taken
// holds 1 to 100 questions, and a question read back has texts that end inside their fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/home/disk1//share/quiz/ini/newsquiz35.ini", data, size);
    static PnTaskSystem tasks;
    static PnTask top(&tasks);
    static CQuizMgr* m = new CQuizMgr(&top);
    const int32_t taken = m->LoadNews();
    const int32_t count = QuizMgr_GetNewsQuizCount();
    if (taken && (count < 1 || count > 100)) {
        abort();
    }
    QuizMgr_GetNewsQuizVersion();
    QuizMgr_GetNewsQuizVersionSub();
    for (int32_t kind = -1; kind <= 45; ++kind) {
        int32_t genre = kind & 7;
        QuizMgr_LotNewsQuiz(kind, &genre);
    }
    QuizMgr_ShuffleNewsOrder(int32_t(size));
    for (int32_t id : {99000000, 99000001, 99000000 + count, 99000101, 3000001}) {
        CQuizQuestion q;
        if (m->LoadNewsQuestion(id, &q)) {
            volatile size_t n = strlen(q.GetText());
            for (int32_t c = 0; c < q.GetChoiceCount(); ++c) {
                n = n + strlen(q.GetChoice(c)->GetText());
            }
            (void)n;
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("news.ini", "[NewsQuiz]\nQuizCount = 2\nVersion = 12\nVersionSub = 1\n"
                           "[Quiz001]\nInfo = 1 3 0 20090301 20090331\nBody = What\\nnow?\nAnswers = Yes~1|No~0\n"
                           "[Quiz002]\nInfo = 2 1 0 0 0\nDeleted = 1\nBody = B\nAnswers = A~1|B~0|C~0|D~0\n");
}
