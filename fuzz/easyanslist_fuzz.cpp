// easyanslist_fuzz.cpp -- libFuzzer target: any bytes as the easy typing panel's answer list, then
// the slots of an answer of the input's tail: at most 50 rows, terminated characters, every key of
// a slot drawn among the rows read, the answer's character on its correct key
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "host/sysroot.h"
#include "panelwriter.h"
#include "quiz/panels/easytyping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/fz/easy.txt", data, size);
    EasyAnsList_Reset();
    EasyAnsList_LoadFile(SysRoot_Path("/fz/easy.txt").c_str());
    const EasyAnswerList* l = EasyAnsList_Get();
    if (l->rows < 0 || l->rows > EASYLIST_ROWS) {
        __builtin_trap();
    }
    for (int32_t r = 0; r < l->rows; r++) {
        for (int32_t c = 0; c < EASYLIST_COLUMNS; c++) {
            if (l->chars[r][c][2] != 0) {
                __builtin_trap();
            }
        }
    }
    static PnTaskSystem* tasks = new PnTaskSystem;
    static PnTask* top = new PnTask(tasks);
    auto* panel = new CAnswerPanelEasyTyping(top);
    // The answer: the input's last up to 20 bytes, zero bytes dropped.
    std::string answer;
    for (size_t i = size > 20 ? size - 20 : 0; i < size; i++) {
        if (data[i] != 0) {
            answer += char(data[i]);
        }
    }
    panel->m_Question.SetChoiceCount(1);
    panel->m_Question.GetChoice(0)->SetText(answer.c_str());
    panel->m_Question.GetChoice(0)->m_uFlags = 0x10001;
    panel->LoadSampleQuestion();
    for (int32_t j = 0; j < panel->m_iSlots; j++) {
        const CEasyTypingSlot& s = panel->m_Slots[j];
        if (s.fixed) {
            continue;
        }
        if ((s.keyCount != 3 && s.keyCount != 5) || s.correct < 0 || s.correct >= EASYLIST_COLUMNS ||
            memcmp(panel->KeyChar(j, s.correct), answer.data() + 2 * j, 2) != 0) {
            __builtin_trap();
        }
        for (int32_t k = 0; k < EASY_KEYS; k++) {
            if (s.keyRow[k] < 0 || s.keyRow[k] >= l->rows) {
                __builtin_trap();
            }
        }
    }
    panel->Select(panel->GetSelect());
    panel->CpuSelect();
    panel->Judge();
    delete panel;
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("dev.txt", QuizPack::EasyAnsListText(QuizPack::DevEasyAnsList()) + "かぎ");
    WzFuzzSeed("short.txt", QuizPack::EasyAnsListText({{1, "あいうえお"}, {1, "かき"}}) + "い");
    std::vector<QuizPack::EasyAnsRow> many(60, {2, "さしすせそ"});
    WzFuzzSeed("many.txt", QuizPack::EasyAnsListText(many) + "そ");
}
