// quizcheck.cpp -- the quiz data check task and the immediate pass
#include "quizdata/quizcheck.h"

#include "app/frametimer.h"
#include "app/sysinfo.h"
#include "quizdata/quizmgr.h"
#include "render/text/fontprint.h"

// Checks the quiz slots, the special-genre slot and the previous packs, either spread over frames
// by a task or in one call. Update schedules an item, checks it on its next call and stores a
// status code, which Draw turns into text; QuizDataCheck_Run follows the same order without a
// display. g_pQuizDataCheck holds the one live task: creation refuses a second and the destructor
// clears it. The destructor and the immediate pass both finish with RequestMissingPack.
CQuizDataCheck* g_pQuizDataCheck = nullptr;

namespace {

// Code 6 is set by Update while an item waits; 0, not reached yet, prints nothing. The literals
// are split after the escape because a hex escape would swallow a following digit such as the 4 of
// "4OK".
const char* StatusText(int32_t s)
{
    switch (s) {
    case 1:
        return "\x1e"
               "4OK";
    case 2:
        return "\x1e"
               "2ERROR 1";
    case 3:
        return "\x1e"
               "2ERROR 2";
    case 4:
        return "\x1e"
               "2ERROR 3";
    case 5:
        return "\x1e"
               "ANOT FOUND";
    case 6:
        return "\x1e"
               "6CHECKING...";
    default: return "";
    }
}

// On the LIVE cabinet the first missing quiz pack is asked of the delivery service.
void RequestMissingPack()
{
    if (SysInfo_GetMachineRole() != 1) {
        return;
    }
    const int32_t f = QuizMgr_GetMissingFileNumber(0);
    if (f >= 0) {
        QuizMgr_Links().requestQuizPack(f);
    }
}

bool PackToCheck(const QuizPrevPack* p, int32_t today)
{
    // Today's special genre is left out here because slot 64 covers it.
    return p != nullptr && p->used && p->keep && today != p->packNumber;
}

} // namespace

CQuizDataCheck::CQuizDataCheck(PnTask* parent) : PnTask(parent) {}

CQuizDataCheck::~CQuizDataCheck()
{
    if (g_pQuizDataCheck == this) {
        g_pQuizDataCheck = nullptr;
    }
    RequestMissingPack();
}

void CQuizDataCheck::Update()
{
    // An item is scheduled one frame before its check so the list can show it as checking.
    if (m_iCurrent >= 0) {
        // The index counts from 0 but QuizMgr_CheckSlot counts from 1, so index 63 is slot 64.
        if (!m_iPackPhase) {
            m_aSlotStatus[m_iCurrent] = QuizMgr_CheckSlot(m_iCurrent + 1, 0);
        } else if (PackToCheck(QuizMgr_GetPrevPack(m_iCurrent), QuizMgr_GetSpGenreCode(1))) {
            m_aPackStatus[m_iCurrent] = QuizMgr_CheckPack(m_iCurrent, 0);
        }
        m_iCurrent = -1;
        return;
    }
    if (m_iDone) {
        m_fTimer += FrameTimer_GetFrameDelta();
        // The finished list stays on screen until the timer passes 180.
        if (m_fTimer > 180.0f) {
            QuizMgr_Links().refreshTodaysQuiz();
            Kill();
        }
        return;
    }
    if (!m_iPackPhase) {
        if (m_iNext < QuizMgr_GetLastSlot()) {
            m_iCurrent = m_iNext++;
            m_aSlotStatus[m_iCurrent] = 6;
            return;
        }
        // The flag lets slot 64 be scheduled once; the call after its check falls through to the
        // packs.
        if (!m_iSpecialChecked && QuizMgr_GetSpGenreCode(1) != 0) {
            m_iSpecialChecked = 1;
            m_iNext = m_iCurrent = 63;
            m_aSlotStatus[63] = 6;
            return;
        }
        m_iPackPhase = 1;
        m_iNext = 0;
        m_iCurrent = -1;
    }
    // 16 is the size of m_aPackStatus.
    if (m_iNext < QuizMgr_GetPrevPackCount() && m_iNext < 16) {
        m_iCurrent = m_iNext++;
        // A pack that fails PackToCheck still takes its turn and keeps 6, but Draw applies the
        // same test and skips it.
        m_aPackStatus[m_iCurrent] = 6;
        return;
    }
    m_iDone = 1;
}

void CQuizDataCheck::Draw()
{
    FontPrint_Reset();
    FontPrint_SetScale(1.0f, 0.75f);
    FontPrint_Printf(40, 20, "QUIZ DATA CHECK");
    int32_t c = 0;
    auto at = [&](int32_t line, const char* fmt, auto... args) {
        FontPrint_Printf(line / 24 * 320 + 40, line % 24 * 26 + 70, fmt, args...);
    };
    for (int32_t slot = 1; slot <= QuizMgr_GetLastSlot(); slot++) {
        const char* name = QuizMgr_GetSlotName(slot);
        if (QuizMgr_IsSlotEnabled(slot) && name[0] != 0) {
            at(c++,
               "%8s \x1e"
               "7| %s",
               name, StatusText(m_aSlotStatus[slot - 1]));
        }
    }
    const int32_t today = QuizMgr_GetSpGenreCode(1);
    if (today != 0) {
        at(c, "---------+------------");
        at(c + 1,
           "\x1e"
           "FSPG %04d \x1e"
           "7| %s",
           today, StatusText(m_aSlotStatus[63]));
        c += 2;
    }
    bool first = true;
    for (int32_t j = 0; j < QuizMgr_GetPrevPackCount() && j < 16; j++) {
        const QuizPrevPack* p = QuizMgr_GetPrevPack(j);
        if (!PackToCheck(p, today) || !p->second) {
            continue;
        }
        // The rule is drawn once, above the first listed pack, and only if something stands above
        // it.
        if (first && c > 0) {
            at(c++, "---------+------------");
        }
        first = false;
        at(c++,
           "\x1e"
           "HSPG %04d \x1e"
           "7| %s",
           p->packNumber, StatusText(m_aPackStatus[j]));
    }
}

void QuizDataCheck_Create(PnTask* parent)
{
    if (g_pQuizDataCheck != nullptr) {
        return;
    }
    g_pQuizDataCheck = new CQuizDataCheck(parent);
    QuizMgr_LoadData(g_pQuizMgr);
}

// It kills nothing; callers can poll it until the task's destructor has cleared the pointer.
int32_t QuizDataCheck_Kill() { return g_pQuizDataCheck == nullptr ? 1 : 0; }

int32_t QuizDataCheck_Run()
{
    for (int32_t slot = 1; slot <= QuizMgr_GetLastSlot(); slot++) {
        QuizMgr_CheckSlot(slot, 1);
    }
    const int32_t today = QuizMgr_GetSpGenreCode(1);
    if (today > 0) {
        QuizMgr_CheckSlot(64, 1);
    }
    for (int32_t j = 0; j < QuizMgr_GetPrevPackCount() && j < 16; j++) {
        if (PackToCheck(QuizMgr_GetPrevPack(j), today)) {
            QuizMgr_CheckPack(j, 1);
        }
    }
    RequestMissingPack();
    return 1;
}
