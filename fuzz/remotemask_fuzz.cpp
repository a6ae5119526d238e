// remotemask_fuzz.cpp -- libFuzzer target: the multiple-answer panel of any layout and level taking
// selection masks from another cabinet (Select, SetRemoteSelect), erasures and commands in any
// order; a mask never selects an erased choice or one past the choices, and the selections left
// never fall below 0
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "fuzz_support.h"
#include "quiz/panels/tatou.h"
#include "quizdata/quizmgr.h"

namespace {

const int32_t kKinds[3] = {4, 32, 33}; // standard, single pick, doubles count
// Commands safe to send with any value.
const int32_t kCommands[] = {0, 1, 4, 5, 6, 7, 8, 9, 12, 13, 14, 16, 17, 19, 20, 21, 22, 23, 24, 35};

void Check(bool ok)
{
    if (!ok) {
        __builtin_trap();
    }
}

void CheckPanel(CAnswerPanelTatou& p)
{
    Check(p.m_iSelectRest >= 0 && p.m_iSelectNum >= 0);
    const int32_t s = p.GetSelect();
    if (p.m_iLayout == TLAYOUT_SINGLE_PICK) {
        Check(s >= -1 && s < p.m_iChoiceNum);
    } else {
        Check((s & ~((1 << p.m_iChoiceNum) - 1)) == 0);
    }
    const int32_t j = p.Judge();
    Check(j >= JUDGE_CORRECT && j <= JUDGE_COMPLETE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    static CQuizMgr* manager = new CQuizMgr(nullptr);
    WzFuzzInput in(data, size);
    manager->m_iQuizKind = kKinds[in.Byte() % 3];
    manager->m_iQuizLevel = in.Pick(0, 2);
    CAnswerPanelTatou panel(nullptr);
    panel.LoadSampleQuestion();
    while (in.RestSize() > 0) {
        const int32_t op = in.Byte() % 5;
        const int32_t value = int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16);
        int32_t erased[TATOU_CHOICES];
        for (int32_t i = 0; i < TATOU_CHOICES; i++) {
            erased[i] = !panel.m_bEnable[i] && !panel.m_bSelect[i];
        }
        switch (op) {
        case 0: panel.Select(value); break;
        case 1: panel.SetRemoteSelect(value); break;
        case 2: panel.DisableChoices(value); break;
        case 3: panel.ResetSelect(); break;
        default:
            panel.Command(kCommands[uint32_t(value) % (sizeof(kCommands) / sizeof(kCommands[0]))], value >> 8, 0);
            break;
        }
        // An erased choice stays off the board whatever a mask says.
        for (int32_t i = 0; i < TATOU_CHOICES; i++) {
            Check(!erased[i] || !panel.m_bSelect[i]);
        }
        CheckPanel(panel);
    }
    return 0;
}

namespace {
std::string Ops(uint8_t kind, uint8_t level, std::initializer_list<std::pair<uint8_t, uint32_t>> ops)
{
    std::string s{char(kind), char(level)};
    for (const auto& [op, v] : ops) {
        s += char(op);
        for (int32_t b = 0; b < 4; b++) {
            s += char((v >> (8 * b)) & 0xFF);
        }
    }
    return s;
}
} // namespace

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("erased.bin", Ops(0, 1, {{2, 0x01}, {0, 0x03}, {1, 0x05}}));
    WzFuzzSeed("overlimit.bin", Ops(0, 2, {{4, 6}, {0, 0x3FF}, {1, 0xFFFFFFFF}}));
    WzFuzzSeed("single.bin", Ops(1, 1, {{0, 3}, {2, 0x08}, {0, 3}, {0, 0xFFFFFFF0}}));
    WzFuzzSeed("count.bin", Ops(2, 0, {{1, 0x0F}, {3, 0}, {1, 0xFF}, {4, 19}}));
}
