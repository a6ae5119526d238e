// simul4p.cpp -- the value messages, CPU seats, speed classes and CPU timing of the four-player
// quizzes whose players answer at once
#include "quiz/modes4p/internal/simul4p.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "displays/ingame/guide.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizbase.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/panels/answerpanel.h"

namespace simul4p {

namespace {
// Gives the four-player modes whose players answer at once a common set of steps: waiting states,
// value messages, speed classes and the list of CPU seats. A value goes out through Send and is
// read back through Decode, which checks the member; checking the value itself is left to the
// caller. The functions keep no state of their own and work on the mode, timer or message passed
// in. Outside the game mode member and position are the same number and members 1 to 3 are played
// here; inside it the CPU seats belong to the party master.
constexpr int32_t kGameMode = 3;
constexpr float kFast = 300.0f, kMiddle = 120.0f;

int32_t Draw(int32_t n) { return n > 0 ? int32_t(jbRandomInt(uint32_t(n))) : 0; }
} // namespace

void ReleaseSeats(bool common)
{
    for (int32_t p = 0; p < 4; p++) {
        Request(SLOT_SEAT + p, 2);
        Request(SLOT_CHARA + p, 5);
    }
    if (common) {
        Request(SLOT_COMMON, 3, 0);
    }
    CharaTouch_ClearSeats();
}

void LoadPanelQuestion(CQuizBase* mode)
{
    mode->m_pPanel->LoadQuestion(mode->m_iQuestionId, uint64_t(int64_t(mode->m_iSeed)));
    mode->m_pPanel->m_fReveal = 0.0f;
}

void LogEntry(const char* cls, const char* const* names, int32_t first, int32_t n, int32_t state)
{
    if (state >= first && state < first + n) {
        DebugLog("%s%s_Init", cls, names[state - first]);
    }
}

void UpdateReady(CQuizBase* mode, int32_t next)
{
    if (mode->m_iSubStep == 0 && mode->GetStateTime() > 0.0f) {
        mode->NextStep();
    } else if (mode->m_iSubStep == 1 && mode->GetStateTime() > 60.0f) {
        mode->RequestState(next, 0);
    }
}

void UpdateResult(CQuizBase* mode, int32_t next)
{
    if (mode->GetStateTime() > 0.0f) {
        if (mode->m_iSubStep == 0) {
            mode->NextStep();
        } else {
            mode->RequestState(next, 0);
        }
    }
}

// The substep flag lets Finish run once, although the state may go on being updated.
void UpdateFinish(CQuizBase* mode)
{
    if (mode->GetStateTime() > 0.0f && mode->m_iSubStepDone == 0) {
        mode->m_iSubStepDone = 1;
        mode->Finish();
    }
}

void HurryOne(CQuizBase* mode, int32_t position) { mode->RequestReaction(SLOT_CHARA + position, 3, 3500); }

void OwnAnswered(CQuizBase* mode, int32_t centis)
{
    mode->StopTimeLimit();
    GameMgr2_SendAnswerTime(Game_GetMyMemberNo(), centis);
    GuideMgr_FadeOut();
}

// True once the summed frame time exceeds the limit. The surplus is dropped: a timer at 31 with a
// limit of 30 restarts from 0, not from 1.
bool PassDue(float& timer, float every)
{
    timer += FrameTimer_GetFrameDelta();
    if (timer <= every) {
        return false;
    }
    timer = 0.0f;
    return true;
}

float AnswerFrames(CQuizBase* mode) { return float(mode->GetAnswerTime()) * 60.0f / 100.0f; }

void Send(const char* cls, const char* what, int32_t code, int32_t member, int32_t value)
{
    DebugLog("%s%s %d,%d", cls, what, member, value);
    QuizComm m;
    m.m_Code = uint8_t(code);
    m.m_ValueA = member;
    m.m_ValueB = value;
    m.Send();
}

int32_t Decode(const QuizComm& m, int32_t* code, int32_t* member, int32_t* value)
{
    if (m.m_ValueA < 0 || m.m_ValueA > 3) {
        DebugLog("[QuizComm]member out of range: code %d member %d", m.m_Code, m.m_ValueA);
        return 0;
    }
    *code = m.m_Code;
    *member = m.m_ValueA;
    *value = m.m_ValueB;
    return 1;
}

// member and value may have been written even when this returns false, so they count only on true.
bool DecodeOther(const char* cls, const QuizComm& m, int32_t code, int32_t* member, int32_t* value)
{
    int32_t c = 0;
    if (!Decode(m, &c, member, value) || c != code) {
        return false;
    }
    DebugLog("%sCheckMessage %d,%d", cls, *member, *value);
    return *member != Game_GetMyMemberNo();
}

bool InGame() { return ModeControl_GetMode() == kGameMode; }

int32_t PosOf(int32_t member) { return InGame() ? Game_MemberNoToPos2(member) : member; }
int32_t MemberAt(int32_t position) { return InGame() ? Game_PosToMemberNo2(position) : position; }

int32_t SpeedClass(float framesLeft) { return framesLeft > kFast ? 1 : (framesLeft > kMiddle ? 0 : 2); }

int32_t CpuCentis(float frames, int32_t divisor) { return divisor > 0 ? int32_t(frames * 100.0f / float(divisor)) : 0; }

// tatoudoubt4p.cpp subtracts the result from the limit to get the answer time, so it is the time
// left at the answer and a larger value means an earlier one. With a limit of 660 a shown CPU gets
// 220 plus a draw over 330, any other seat 110 plus a draw over 165.
float CpuDelay(float limit, bool shownCpu)
{
    const int32_t l = int32_t(limit);
    return shownCpu ? float(l / 3 + Draw(l / 2)) : float(l / 6 + Draw(l / 4));
}

int32_t CpuSeats(const char* cls, CpuSeat out[4])
{
    int32_t n = 0;
    if (!InGame()) {
        for (int32_t m = 1; m < 4; m++) {
            out[n++] = {m, m, false, Game_GetSeatPlayerData(m)};
        }
        return n;
    }
    // Other cabinets get an empty list, so a CPU seat's value is sent once for the party and not
    // once per cabinet.
    if (!Game_IsPartyMaster()) {
        return 0;
    }
    for (int32_t seat = 0; seat < 4; seat++) {
        const CPlayerData* p = Game_GetSeatPlayerData(seat);
        if (p == nullptr || p->GetPlayerType() != PLAYERTYPE_CPU) {
            continue;
        }
        DebugLog("%sPT_CPU %d", cls, seat);
        // A member number outside 0 to 3 falls back to the seat number, which keeps it in the
        // range Decode accepts.
        const int32_t member = p->m_iMemberNo >= 0 && p->m_iMemberNo < 4 ? p->m_iMemberNo : seat;
        out[n++] = {seat, member, p->m_iFakeCpu == 1, p};
    }
    return n;
}

} // namespace simul4p
