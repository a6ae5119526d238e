// simul4p.h -- what the four-player quizzes whose players answer at once share: the value
// messages (code, member, value) with their checks, the CPU seats this cabinet plays, the speed
// classes of arriving answers and their reactions, the CPUs' answer times and decision delays;
// only src/quiz/modes4p includes this
#pragma once

#include <cstdint>

#include "quiz/modes4p/internal/modes4p_local.h"

class CPlayerData;
class CQuizBase;
class CQuiz4PBase;
class QuizComm;

namespace simul4p {

// The message codes of a member's value and of its second value (double-up, doubt, ready).
constexpr int32_t CODE_VALUE = 3;
constexpr int32_t CODE_VALUE2 = 4;

// Display slots: the character of a position, the mode's common display, the seat's second display.
constexpr int32_t SLOT_CHARA = 70;
constexpr int32_t SLOT_COMMON = 74;
constexpr int32_t SLOT_SEAT = 97;
// The second display's codes carry 96 in their upper half.
constexpr int32_t SEAT_CODE = 6291456;

// A display request with the code in the first word.
using Modes4P::Request;
// The four seats' second displays stopped, their characters resumed (and the common display
// cleared when asked), character touching off: as a quiz leaves the seats.
void ReleaseSeats(bool common);

// The answer time of the quiz kind in frames (1/100 s x 60 / 100).
float AnswerFrames(CQuizBase* mode);

// The quiz's question (its id and seed) read into the mode's panel, nothing of it revealed yet.
void LoadPanelQuestion(CQuizBase* mode);

// The debug line of a state's entry, "<cls><name>_Init", for the n states from first on.
void LogEntry(const char* cls, const char* const* names, int32_t first, int32_t n, int32_t state);
// The plain states the quizzes share: the ready pause (a frame, then 60 more, then next), the
// result's two frames (then next), and the finish (the quiz manager told once, a frame in).
void UpdateReady(CQuizBase* mode, int32_t next);
void UpdateResult(CQuizBase* mode, int32_t next);
void UpdateFinish(CQuizBase* mode);

void HurryOne(CQuizBase* mode, int32_t position);
// The hurry reaction (3, 3500) on the character of every position whose member (memberAt) is
// still undecided, once a member (shown[member] set).
template <class MemberAt, class Undecided>
void Hurry(CQuizBase* mode, int32_t shown[4], MemberAt memberAt, Undecided undecided)
{
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = memberAt(p);
        if (m >= 0 && m < 4 && undecided(m) && !shown[m]) {
            HurryOne(mode, p);
            shown[m] = 1;
        }
    }
}
// Once the own answer is decided: the time limit stopped, the answer time (1/100 s) sent for the
// own member, the guide faded out.
void OwnAnswered(CQuizBase* mode, int32_t centis);
// The select state of a quiz whose members answer at once, past the state clock's first frame:
// step 0 the own answer (the time-up told while it is open; once chosen, the character's reaction,
// the choice sent, chosen(), the answer time from the limit and the time left sent), step 1 the
// others' after 15 frames (waiting() while any is undecided, allIn() once none is), step 2 the
// judge state once the clock is above judgeWait. Without a rule system every step passes.
template <class M, class S, class Chosen, class AllIn, class Waiting>
void SelectSteps(M* mode, S* system, int32_t own, float limit, float left, Chosen chosen, AllIn allIn, Waiting waiting,
                 int32_t judgeState, float judgeWait)
{
    const float t = mode->GetStateTime();
    switch (mode->m_iSubStep) {
    case 0:
        if (!(t > 0.0f)) {
            break;
        }
        if (system == nullptr) {
            mode->NextStep();
        } else if (system->GetSelectID(own) == -1) {
            if (mode->IsTimeUp()) {
                system->TimeUp(); // sent on the next frame
            }
        } else {
            mode->CharaAction(1, own);
            mode->SendMessage(own, system->GetSelectID(own));
            chosen();
            OwnAnswered(mode, int32_t((limit - left) * 100.0f / 60.0f));
            mode->NextStep();
        }
        break;
    case 1:
        if (!(t > 15.0f)) {
            break;
        }
        if (system == nullptr) {
            mode->NextStep();
        } else if (system->CountUndecided() == 0) {
            allIn();
            mode->NextStep();
        } else {
            waiting();
        }
        break;
    case 2:
        if (t > judgeWait) {
            mode->RequestState(judgeState, 0);
            mode->NextStep();
        }
        break;
    default: break;
    }
}
// A pass timer advanced by the frame; true (and the timer back at 0) once it passes every frames.
bool PassDue(float& timer, float every);

// A child task of the mode killed and forgotten.
template <class T>
void KillChild(T*& task)
{
    if (task != nullptr) {
        task->Kill();
        task = nullptr;
    }
}

// A mode's own child tasks killed and forgotten while the base still stands, then the base's.
template <class M, class... T>
void KillWith(M* mode, T*&... tasks)
{
    (KillChild(tasks), ...);
    mode->CQuiz4PBase::Kill();
}

// A message of the quiz with the member in value A and its value in value B (nothing is sent while
// a tutorial runs).
void Send(const char* cls, const char* what, int32_t code, int32_t member, int32_t value);
// A received message's code, member and value: 0 for a member outside 0-3 (dropped here, logged,
// before any caller indexes with it).
int32_t Decode(const QuizComm& m, int32_t* code, int32_t* member, int32_t* value);
// A received message of the code from another member (this cabinet's own coming back is passed
// over): its member and value, "<cls>CheckMessage m,v" logged for every one of the code.
bool DecodeOther(const char* cls, const QuizComm& m, int32_t code, int32_t* member, int32_t* value);

// The game mode (the mode controller's 3): seats and positions differ only there.
bool InGame();
// A member's display position and a position's member (Game_*2 in the game mode, else equal).
int32_t PosOf(int32_t member);
int32_t MemberAt(int32_t position);

// The speed class of an answer by the answer time left (frames): 1 above 300, 0 above 120, else 2;
// and a reaction of a class: base (class 0), base + 100 (1), base + 200 (2).
int32_t SpeedClass(float framesLeft);
inline int32_t ByClass(int32_t base, int32_t speedClass) { return base + 100 * speedClass; }

// A CPU's answer time in 1/100 s: frames x 100 / divisor, truncated (each mode's divisor rule).
int32_t CpuCentis(float frames, int32_t divisor);
// The decision delay of a seat from a limit L (frames): a seat shown as a CPU L/3 + rand(L/2),
// any other L/6 + rand(L/4), each part truncated (rand(0) = 0).
float CpuDelay(float limit, bool shownCpu);

// One CPU seat this cabinet plays: the seat, the member its player data names, the CPU shown as
// a human, and whether its player data exists.
struct CpuSeat {
    int32_t seat;
    int32_t member;
    bool fakeHuman;
    const CPlayerData* data;
};
// The CPU seats of this cabinet into out[4]: in the game mode on the party master every seat whose
// player data is a CPU ("<cls>PT_CPU %d" logged), on another cabinet none; outside the game mode
// members 1-3. The count.
int32_t CpuSeats(const char* cls, CpuSeat out[4]);
// f(member, at) for every CPU seat of this cabinet (CpuSeats) whose decision time at, times[seat]
// in whole frames, the counting-down timer has passed.
template <class F>
void ForDueCpus(const char* cls, float timer, const float times[4], F f)
{
    CpuSeat seats[4];
    const int32_t n = CpuSeats(cls, seats);
    for (int32_t i = 0; i < n; i++) {
        const float at = float(int32_t(times[seats[i].seat]));
        if (timer < at) {
            f(seats[i].member, at);
        }
    }
}

} // namespace simul4p
