// pairmsg_fuzz.cpp -- libFuzzer target: any records as the pair messages and partner commands of
// the doubles panels (code, sender, value), applied to a blank-filling panel and a training panel
// set up from a doubles question: picks stay items 0-5 of the right half, masks 6 bits, judgements
// of the panels' set
#include <cstdint>

#include "framework/task/pntask.h"
#include "fuzz_support.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/panels/pairpanels.h"

// Four bytes choose the seeds and own halves of the two boards, then each six-byte record goes to
// the blank-filling panel as a received message and to the training panel as a partner command.
// The pick rules are checked after every record, so a trap points at the record that broke them.
// Judging and the answer texts come once, after the last record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    // The task system and parent task are kept between inputs; the panels are made anew and
    // deleted at the end, so no picks carry over.
    static PnTaskSystem* tasks = new PnTaskSystem;
    static PnTask* top = new PnTask(tasks);
    WzFuzzInput in(data, size);
    auto* roulette = new CAnswerPanelBombRoulette(top);
    auto* training = new CAnswerPanelPairTraining(top);
    CQuizQuestion& q = roulette->m_Question;
    q.SetText("Q");
    q.SetChoiceCount(2);
    q.GetChoice(0)->SetText("1|3|RA|WA1|WA2|WA3");
    q.GetChoice(1)->SetText("1|9|RB|WB1|WB2");
    roulette->m_Roulette.SetQuestion(&q, int32_t(in.Byte()), in.Byte() & 1);
    training->m_Training.SetQuestion(&q, int32_t(in.Byte()), in.Byte() & 1);
    for (CAnswerPanel* p : {static_cast<CAnswerPanel*>(roulette), static_cast<CAnswerPanel*>(training)}) {
        // Marked loaded by hand, as no task frame runs here.
        p->m_bLoaded = 1;
        p->Command(ANSCMD_OPEN, 0, 0);
        p->Command(ANSCMD_INPUT_ON, 0, 0);
    }
    // One byte each for code and sender plus four for the value; a shorter tail is ignored.
    while (in.RestSize() >= 6) {
        QuizComm m(1, 0);
        m.m_Code = in.Byte();
        m.m_Sender = in.Byte();
        m.m_ValueA = int32_t(uint32_t(in.Word()) | uint32_t(in.Word()) << 16);
        roulette->Receive(m);
        // Only the low two bits choose the command: 1 and 3 pick, 2 points, 0 and 4 auto-pick.
        training->Command(m.m_Code & 1   ? PAIRCMD_PARTNER_PICK
                          : m.m_Code & 2 ? PAIRCMD_PARTNER_POINT
                                         : PAIRCMD_AUTO_PICK,
                          m.m_ValueA, 0);
        const CPairWordBoard& b = roulette->m_Roulette;
        // 63 is six set bits, one for each item.
        if (b.GetSelectMask() < 0 || b.GetSelectMask() > 63 || training->m_Training.GetSelectMask() > 63 ||
            training->m_iPartnerPick < -1 || training->m_iPartnerPick > 5 || training->m_iMyPick < -1 ||
            training->m_iMyPick > 5) {
            __builtin_trap();
        }
        for (int32_t i = 0; i < PAIRBOARD_ITEMS; i++) {
            // The partner picks only in its own half.
            if (b.m_aState[i] && b.IsOwn(i)) {
                __builtin_trap();
            }
        }
        // The same half rule for the training panel, where -1 is no pick and has no half to ask
        // about.
        if (training->m_iPartnerPick >= 0 && training->m_Training.IsOwnItem(training->m_iPartnerPick)) {
            __builtin_trap();
        }
    }
    roulette->Command(ANSCMD_INPUT_OFF, 0, 0);
    const int32_t j = roulette->Judge();
    const int32_t k = training->Judge();
    // The accepted sets differ: 5 is allowed only for the blank-filling panel, 0 only for the
    // training panel.
    if ((j != 1 && j != 2 && j != 4 && j != 5) || (k != 0 && k != 1 && k != 2 && k != 4)) {
        __builtin_trap();
    }
    static char text[PAIRBOARD_TEXT_MAX];
    roulette->GetChoiceText(roulette->m_Roulette.GetSelectMask(), text);
    training->GetChoiceText(training->m_Training.GetSelectMask(), text);
    delete roulette;
    delete training;
    return 0;
}

namespace {
std::string Record(uint8_t code, uint8_t sender, int32_t value)
{
    std::string s = {char(code), char(sender)};
    for (int32_t b = 0; b < 4; b++) {
        // The unsigned cast makes the shift of a negative value well defined: -7 gives F9 FF FF
        // FF.
        s += char(uint32_t(value) >> (8 * b) & 0xFF);
    }
    return s;
}
} // namespace

// The head fills the four setup bytes, so records start at byte 4 and a seed of three is 22 bytes
// long.
WZ_FUZZ_SEEDS
{
    const std::string head = {char(7), char(0), char(9), char(1)};
    WzFuzzSeed("picks.bin", head + Record(0, 1, 4) + Record(1, 1, 2) + Record(2, 1, 0));
    WzFuzzSeed("echo.bin", head + Record(0, 0, 1) + Record(3, 1, 3) + Record(1, 1, -7));
    WzFuzzSeed("wide.bin", head + Record(0, 1, 1000000) + Record(1, 1, 5) + Record(0, 1, 3));
}
