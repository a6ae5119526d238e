// pairbakuha.cpp -- the doubles explosion race: the seats' answers and time stamps, the flame move
// table, the pair state machines, the blast and its penalty, the party master's final scores
//
// [move] [mode] [messages] [race] [pairs] [blast]
#include "quiz/modes4p/doubles/pairbakuha.h"

#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/panels/pairpanels.h"
#include "quizdata/quizmgr.h"

namespace {

constexpr int32_t kSlotSet = 74;
// The cap on messages that ReceiveMessages applies in one frame, so a burst cannot hold up the
// race update.
constexpr int32_t kMaxMessages = 17;
constexpr int32_t kStatRace = 25;
constexpr int32_t kStatBlast = 26;
// Frames to wait for the master's scores in the end state; without them, the question then closes
// on this cabinet's own scores.
constexpr float kEndWait = 420.0f;
constexpr float kNoPointsWait = 132.0f;

// Message codes.
enum : int32_t { MSG_DECIDED, MSG_TOUCHED, MSG_TIMEOUT, MSG_MARK = 4, MSG_STAMP, MSG_BLAST, MSG_SCORES };

// Field commands.
enum : int32_t { FIELD_TARGET = 5, FIELD_MOVE = 6, FIELD_SETTLE = 8, FIELD_BLAST = 9, FIELD_PENALTY = 15 };

void SetCode(int32_t slot, int32_t code)
{
    // The code goes in the first of the five request words and the other four stay zero.
    const int32_t words[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, 3, words);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
int32_t Max0(int32_t v) { return v > 0 ? v : 0; }
int32_t Min0(int32_t v) { return v < 0 ? v : 0; }
// A score from a 16-bit half of a message value (scores may be negative).
int32_t Half16(int32_t v, int32_t half) { return int32_t(int16_t(uint16_t(uint32_t(v) >> (16 * half) & 0xFFFFu))); }

} // namespace

// ---- [move]

int32_t CQuizPairBakuha::MoveOf(int32_t oa, int32_t ob, int32_t ta, int32_t tb, int32_t unit, int32_t settled)
{
    // Works in the units of the times: a positive result pushes the flame toward the rival pair
    // (b), a negative one toward the own pair (a). The outcomes are those of GetPairOutcome. d is
    // positive when the own pair was faster: ta 300 and tb 450 give 150. With unit 100, a wrong
    // pair is worth 100 and a half-wrong one 50.
    const int32_t u = unit, h = unit / 2, d = tb - ta;
    const bool a1 = oa == 1, a2 = oa == 2, a4 = oa == 4;
    const bool b1 = ob == 1, b2 = ob == 2, b4 = ob == 4;
    // The pick of the mixed cells: rival faster, own faster, equal.
    auto by = [&](int32_t rivalFirst, int32_t ownFirst, int32_t equal) {
        return tb < ta ? rivalFirst : ta < tb ? ownFirst : equal;
    };
    if (a1) {
        // With the own pair right, a wrong rival adds its penalty to any lead, but a slower own
        // time takes nothing off: unit 100, ta 500, tb 450 and both rivals wrong give 100 + 0.
        // Only when both pairs are right can d turn negative. A pending or timed-out rival leaves
        // just the lead.
        return b1 ? d : b2 ? u + Max0(d) : b4 ? h + Max0(d) : Max0(d);
    }
    if (a4) {
        if (b1) {
            return Min0(d) - h;
        }
        if (b2) {
            // When neither pair is fully right, the faster pair's penalty alone counts until
            // m_bSettled, and the net of both afterwards. With unit 100 and the rival pair first
            // and wrong, the move is 100 and then settles at 100 - 50 = 50.
            return settled ? u - h : by(u, -h, u - h);
        }
        if (b4) {
            return settled ? 0 : by(h, -h, 0);
        }
        // Against a pending or timed-out rival the own penalty counts only if the own pair's time
        // is the earlier one; otherwise the flame stays put.
        return ta < tb ? -h : 0;
    }
    if (a2) {
        if (b1) {
            return Min0(d) - u;
        }
        if (b2) {
            return settled ? 0 : by(u, -u, 0);
        }
        if (b4) {
            return settled ? h - u : by(h, -u, h - u);
        }
        return ta < tb ? -u : 0;
    }
    if (b1) {
        // From here the own pair is pending or timed out. A faster rival pair that was right
        // pushes by its lead, and one that was wrong is penalised in the own pair's favour.
        return Min0(d);
    }
    if (b2) {
        return tb < ta ? u : Min0(d);
    }
    if (b4) {
        return tb < ta ? h : Min0(d);
    }
    return 0;
}

// 0 while either seat is pending, 3 if either timed out, 1 both right, 2 both wrong, 4 one of
// each. The pending test comes first, so one time-out does not close a pair whose other seat can
// still answer.
int32_t CQuizPairBakuha::GetPairOutcome(int32_t pair) const
{
    const int32_t a = m_Seat[pair * 2].m_iSeatResult, b = m_Seat[pair * 2 + 1].m_iSeatResult;
    if (a == 0 || b == 0) {
        return 0;
    }
    if (a == 3 || b == 3) {
        return 3;
    }
    return a == 1 && b == 1 ? 1 : a == 2 && b == 2 ? 2 : 4;
}

// Once a seat has a result, the pair's time is the later of the two, as a pair is only as fast as
// its slower member; before that it is the earlier one. Times 320 and 410 give 410 with one answer
// in and 320 with none. The clamp also brings the limit + 1 that a blast message stores back to
// the limit.
int32_t CQuizPairBakuha::GetPairTime(int32_t pair) const
{
    const BakuhaSeat& a = m_Seat[pair * 2];
    const BakuhaSeat& b = m_Seat[pair * 2 + 1];
    const bool any = a.m_iSeatResult != 0 || b.m_iSeatResult != 0;
    const int32_t t = any ? (a.m_iSeatTime > b.m_iSeatTime ? a.m_iSeatTime : b.m_iSeatTime)
                          : (a.m_iSeatTime < b.m_iSeatTime ? a.m_iSeatTime : b.m_iSeatTime);
    return Clamp(t, 0, m_iTimeLimit);
}

int32_t CQuizPairBakuha::MoveFor(int32_t ta, int32_t tb) const
{
    // Pair 0 is always the own pair, so the sign of a move is relative to this cabinet, and the
    // rival's cabinets see it the other way round.
    return MoveOf(GetPairOutcome(0), GetPairOutcome(1), ta, tb, QuizMgr_SubCommand(24, 0, 0), m_bSettled);
}

// Uses the stored times as they are; GetFireTarget instead projects pending pairs to the present.
int32_t CQuizPairBakuha::GetFireMove() const { return MoveFor(GetPairTime(0), GetPairTime(1)); }

int32_t CQuizPairBakuha::GetFireTarget(int32_t now) const
{
    int32_t t[2];
    const BakuhaPhase* phases[2] = {&m_OwnPair, &m_RivalPair};
    for (int32_t p = 0; p < 2; p++) {
        t[p] = GetPairTime(p);
        // A pending pair cannot have answered before now, so its time runs on with the clock even
        // when its last stamp is older.
        if (GetPairOutcome(p) == 0 && t[p] < now) {
            t[p] = now;
        }
        // While a pair's answers are being shown, the frames spent in that phase are taken off its
        // time, converted to 1/100 s: 30 frames take off 50.
        if (phases[p]->m_iPhase == 1) {
            t[p] -= int32_t(phases[p]->m_fPhaseClock * 100.0f / 60.0f);
        }
        t[p] = Clamp(t[p], 0, m_iTimeLimit);
    }
    return MoveFor(t[0], t[1]);
}

// False while some other seat is pending with a last stamp older than the given time, since an
// answer from before that time may still arrive. Seat 0 is skipped because its state is known
// locally, and a seat that reported a blast is no longer waited for.
bool CQuizPairBakuha::IsKnownUntil(int32_t time) const
{
    for (int32_t p = 1; p < 4; p++) {
        const BakuhaSeat& s = m_Seat[p];
        if (s.m_iSeatResult == 0 && !s.m_bSeatBlastSeen && s.m_iSeatTime < time) {
            return false;
        }
    }
    return true;
}

bool CQuizPairBakuha::AllResults() const
{
    for (const BakuhaSeat& s : m_Seat) {
        if (s.m_iSeatResult == 0) {
            return false;
        }
    }
    return true;
}

// ---- [mode]

CQuizPairBakuha::CQuizPairBakuha(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    QuizMgr_SubCommand(27, 0, 0);
    CreateMembers();
    RequestState(PAIRBAKUHA_START, 0);
    auto* panel = new CAnswerPanelPairTraining(this);
    m_pPanel = panel;
    if (m_iTutorial) {
        panel->LoadSampleQuestion();
        Tutorial_SetMessage("２人の解答する早さを\n相手ペアと競うクイズです。");
        QuizFx_PlayVoice("system_mirk/800000151.adx", 1272);
    } else {
        // The seed is sign-extended to 64 bits, so a negative seed gives the same value wherever
        // it is widened this way.
        panel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        m_iTimeLimit = GetAnswerTime();
    }
    // Held for the mode's whole life; the destructor sets it back.
    CharaTouch_SetMode(1, 0);
}

CQuizPairBakuha::~CQuizPairBakuha() { CharaTouch_SetMode(0, 0); }

void CQuizPairBakuha::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuizPairBakuhaMember>(seat, position, isCpu, isSelf, seed);
}

CQuizPairBakuhaMember* CQuizPairBakuha::At(int32_t position) const
{
    return static_cast<CQuizPairBakuhaMember*>(FindMember(position));
}

CAnswerPanelPairTraining* CQuizPairBakuha::Panel() const { return static_cast<CAnswerPanelPairTraining*>(m_pPanel); }

bool CQuizPairBakuha::IsCpuLike(int32_t position) const
{
    const CQuiz4PMember* m = FindMember(position);
    // In a tutorial every seat is played by the script, the own one included. A member that
    // dropped is answered for like a CPU from then on.
    return m_iTutorial || (m != nullptr && (m->m_iCpu || m->m_iDropped));
}

void CQuizPairBakuha::Update()
{
    CQuiz4PBase::Update();
    // The blast clock runs in every state, while the pair clocks advance only where
    // UpdatePairState is called, in the race and blast states.
    m_Blast.Advance(FrameTimer_GetFrameDelta());
}

void CQuizPairBakuha::InitState()
{
    switch (GetState()) {
    case PAIRBAKUHA_START:
        m_pPanel->Command(ANSCMD_OPEN, 0, 0);
        m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
        m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
        // The limit is kept in 1/100 s and the timer takes frames: 1000 becomes 600.
        StartTimeLimit(m_iTutorial ? 600.0f : float(m_iTimeLimit * 60 / 100), 1, 1, -1);
        for (int32_t p = 0; p < 4; p++) {
            if (CQuizPairBakuhaMember* m = At(p)) {
                // Position ^ 1 is the partner's (0 with 1, 2 with 3), so each controller learns
                // whether its partner is played automatically.
                m->OnEvent(3, IsCpuLike(p ^ 1) ? 1 : 0, 0, 0);
            }
        }
        break;
    case PAIRBAKUHA_RACE:
        // The tutorial enters this state a second time through Replay, so phases left over from
        // the first pass are cleared here.
        if (m_OwnPair.m_iPhase != 0) {
            m_OwnPair.Set(0);
        }
        if (m_RivalPair.m_iPhase != 0) {
            m_RivalPair.Set(0);
        }
        m_iLastStamp = 0;
        SetCode(kSlotSet, 9000);
        SendMemberEvent(11, 0, 0, 0);
        if (m_iTutorial && m_iTutorialPass == 0) {
            Tutorial_SetMessage("２人とも正解すると、\n炎が相手ペアに向かって移動します");
            QuizFx_PlayVoice("system_mirk/800000152.adx", 1273);
            Tutorial_SetFrameRect(180.0f, 570.0f, 844.0f, 740.0f);
        }
        if (!m_iTutorial) {
            GuideMgr_FadeIn(4);
        }
        break;
    case PAIRBAKUHA_BLAST:
        StopTimeLimit();
        // The first tutorial pass keeps the panel open because Replay rearms it for the second.
        if (!(m_iTutorial && m_iTutorialPass == 0)) {
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        }
        if (!m_iTutorial) {
            for (int32_t p = 0; p < 4; p++) {
                CQuizPairBakuhaMember* m = At(p);
                // Each cabinet reports its own player, and the party master alone reports the CPU
                // seats, so no CPU time is sent twice.
                if (m != nullptr && (m->m_iSelf || (m->m_iCpu && Game_IsPartyMaster()))) {
                    GameMgr2_SendAnswerTime(m->m_iSeat, m_Seat[p].m_iSeatTime);
                }
            }
        }
        break;
    default: break;
    }
}

void CQuizPairBakuha::ExitState()
{
    if (GetState() != PAIRBAKUHA_RACE) {
        return;
    }
    // One last target and move go to the field on the way out, with the move taken from the
    // current results without waiting for the other seats' stamps.
    QuizMgr_SubCommand(FIELD_TARGET, GetFireTarget(Elapsed()), 0);
    m_iFireMove = GetFireMove();
    QuizMgr_SubCommand(FIELD_MOVE, m_iFireMove, 0);
    if (!m_iTutorial) {
        GuideMgr_FadeOut();
    }
}

void CQuizPairBakuha::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case PAIRBAKUHA_START: RequestState(PAIRBAKUHA_RACE, 0); break;
    case PAIRBAKUHA_RACE: UpdateRace(); break;
    case PAIRBAKUHA_BLAST:
        UpdatePairState(0);
        UpdatePairState(1);
        UpdateBlast();
        break;
    case PAIRBAKUHA_NOPOINTS:
        if (t > kNoPointsWait) {
            RequestState(PAIRBAKUHA_END, 0);
        }
        break;
    case PAIRBAKUHA_END:
        // The master has its flag set by RecordResults and goes straight through; the others wait
        // for the scores message or the timeout. The sub-step makes the finish run once although
        // the state may keep updating.
        if (m_bScoresReceived || t > kEndWait || m_iTutorial) {
            if (m_iSubStep == 0) {
                AdoptFinalScores();
                Finish();
                NextStep();
            }
            break;
        }
        // Only a scores message still matters here; anything else received is dropped, one message
        // a frame.
        if (QuizComm m(0, 0); m.Receive() && m.m_Code == MSG_SCORES) {
            ApplyMessage(m);
        }
        break;
    default: break;
    }
}

// ---- [messages]

void CQuizPairBakuha::Send(int32_t code, int32_t a, int32_t b)
{
    if (m_iTutorial) {
        return;
    }
    QuizComm_SendValues(code, a, b);
    // Any message sent clears the pending stamp request, whatever its code.
    m_bStampRequest = 0;
    // m_iLastStamp is the time the other seats must reach in IsKnownUntil. The scores message
    // carries packed scores in b, not a time, so it must not move it.
    if (code != MSG_BLAST && code != MSG_SCORES) {
        m_iLastStamp = Clamp(b, 0, m_iTimeLimit);
    }
}

// Keeps the latest time asked for: with 400 pending, a request for 350 leaves 400. UpdateRace
// answers once the clock gets there.
void CQuizPairBakuha::NoteStamp(int32_t time)
{
    m_iStampRequestTime = m_bStampRequest && m_iStampRequestTime > time ? m_iStampRequestTime : time;
    m_bStampRequest = 1;
}

void CQuizPairBakuha::StoreFinalScores(const QuizComm& m)
{
    // The first set received is kept; a repeat changes nothing, also after it has been adopted.
    if (m_bScoresReceived) {
        return;
    }
    for (int32_t p = 0; p < 4; p++) {
        const int32_t member = Game_PosToMemberNo(p) & 3;
        // Scores are packed by member, not by position: members 0 and 1 in value A, 2 and 3 in
        // value B, the even member in the low half. A half of 0xFFFB reads back as -5.
        m_Seat[p].m_iSeatFinalScore = Half16(member < 2 ? m.m_ValueA : m.m_ValueB, member & 1);
    }
    m_bScoresReceived = 2; // stored from the master: adopted when the question ends
}

// The master's scores replace this cabinet's, also when they came before the end.
void CQuizPairBakuha::AdoptFinalScores()
{
    // 0 is nothing received, 2 stored and waiting, 1 done. The master is at 1 from the start of
    // its end state, so its own scores are never adjusted.
    if (m_bScoresReceived != 2) {
        return;
    }
    m_bScoresReceived = 1;
    for (int32_t p = 0; p < 4; p++) {
        const int32_t member = Game_PosToMemberNo(p);
        // Only the difference is booked: a stored 40 against a local 45 adds -5.
        const int32_t diff = m_Seat[p].m_iSeatFinalScore - GameMgr2_GetScore(member);
        if (diff != 0) {
            GameMgr2_AddScore(member, diff, 0, 1);
        }
    }
}

// Members are turned into positions before anything is stored, as m_Seat is indexed by position as
// seen from this cabinet. Messages from outside the four seats, or bearing the own seat's number,
// are dropped.
void CQuizPairBakuha::ApplyMessage(const QuizComm& m)
{
    const int32_t sender = m.m_Sender;
    if (sender > 3 || (m_pOwnMember != nullptr && sender == m_pOwnMember->m_iSeat)) {
        return;
    }
    const CQuiz4PMember* c = Member(sender);
    const int32_t d = c != nullptr ? c->m_iPos : -1;
    if (d < 0 || d > 3) {
        return;
    }
    BakuhaSeat& s = m_Seat[d];
    const int32_t n = PAIRBOARD_ITEMS; // the answer board's items, both halves
    switch (m.m_Code) {
    case MSG_DECIDED:
        // Only the partner's picks and touches appear on this cabinet's panel; the rival pair's
        // picks reach just the results.
        if (d == 1 && m.m_ValueA >= 0 && m.m_ValueA < n) {
            m_pPanel->Command(PAIRCMD_PARTNER_PICK, m.m_ValueA, 0);
        }
        if (CQuizPairBakuhaMember* mm = At(d)) {
            mm->OnEvent(10, -1, 0, 0);
        }
        // The answer is judged locally from the item number. One outside the board counts as wrong
        // and is never used as an index.
        s.m_iSeatResult = m.m_ValueA >= 0 && m.m_ValueA < n && Panel()->IsChoiceCorrect(m.m_ValueA) ? 1 : 2;
        s.m_iSeatTime = m.m_ValueB;
        NoteStamp(m.m_ValueB);
        break;
    case MSG_TOUCHED:
        if (d == 1 && m.m_ValueA >= 0 && m.m_ValueA < n) {
            m_pPanel->Command(PAIRCMD_PARTNER_POINT, m.m_ValueA, 0);
        }
        break;
    case MSG_TIMEOUT:
        s.m_iSeatResult = 3;
        s.m_iSeatTime = m_iTimeLimit;
        break;
    case MSG_MARK:
        // Another cabinet's mark asks for proof that this seat had not answered by then; once the
        // own result exists, its decision message has already told them.
        if (m_Seat[0].m_iSeatResult == 0) {
            NoteStamp(m.m_ValueB);
        }
        break;
    case MSG_STAMP:
        // A stamp moves the time of a seat that has no answer; a right or wrong answer keeps the
        // time it was given at.
        if (s.m_iSeatResult == 0 || s.m_iSeatResult == 3) {
            s.m_iSeatTime = m.m_ValueB;
        }
        break;
    case MSG_BLAST:
        if (s.m_iSeatResult == 0) {
            s.m_bSeatBlastSeen = 1;
            // One past the limit is later than any stamp, so IsKnownUntil no longer waits for this
            // seat.
            s.m_iSeatTime = m_iTimeLimit + 1;
        }
        break;
    case MSG_SCORES:
        if (!Game_IsPartyMaster()) {
            StoreFinalScores(m);
        }
        break;
    default: break;
    }
}

void CQuizPairBakuha::ReceiveMessages()
{
    for (int32_t i = 0; i < kMaxMessages; i++) {
        QuizComm m(0, 0);
        if (!m.Receive()) {
            return;
        }
        ApplyMessage(m);
    }
}

// ---- [race]

void CQuizPairBakuha::UpdateCpuAnswers(int32_t elapsed)
{
    // Worked out before the loop, so a CPU can time out only after every human seat has a result.
    bool humansDone = true;
    for (int32_t p = 0; p < 4; p++) {
        humansDone = humansDone && (IsCpuLike(p) || m_Seat[p].m_iSeatResult != 0);
    }
    for (int32_t p = 0; p < 4; p++) {
        CQuizPairBakuhaMember* m = At(p);
        BakuhaSeat& s = m_Seat[p];
        if (m == nullptr || !IsCpuLike(p) || s.m_iSeatResult != 0) {
            continue;
        }
        s.m_iSeatTime = elapsed;
        const int32_t b = m->OnEvent(4, 0, 0, 0);
        const int32_t correct = m->OnEvent(5, 0, 0, 0);
        // An answer time at or beyond the limit means the CPU never answers; it stays pending
        // until its time-out.
        if (b >= m_iTimeLimit) {
            if (IsTimeUp() && humansDone) {
                s.m_iSeatResult = 3;
                s.m_iSeatTime = m_iTimeLimit;
            }
            continue;
        }
        // The answer is released on the first frame after its time but recorded with the planned
        // time: a time of 430 seen at 431 is stored as 430, so the result does not depend on frame
        // timing.
        if (!(b < elapsed)) {
            continue;
        }
        m->OnEvent(10, -1, 0, 0);
        s.m_iSeatResult = correct ? 1 : 2;
        s.m_iSeatTime = b;
        if (m_iTutorial && p == 0) {
            m_pPanel->Command(PAIRCMD_AUTO_PICK, correct, 0);
        }
        if (p == 1) {
            // The partner's pick is chosen to match its drawn correctness, so what the panel shows
            // agrees with the result above.
            const int32_t pick = m_pPanel->CpuPick(m->m_iSeed, correct);
            m_pPanel->Command(PAIRCMD_PARTNER_PICK, pick, 0);
        }
        Send(MSG_STAMP, 0, elapsed);
    }
}

void CQuizPairBakuha::UpdateOwnAnswer(int32_t elapsed)
{
    BakuhaSeat& s = m_Seat[0];
    CAnswerPanelPairTraining* panel = Panel();
    if (s.m_iSeatResult == 0) {
        s.m_iSeatTime = elapsed;
        // The pick is tested before the time-out, so a decision found on the frame the time runs
        // out still counts.
        if (panel->m_bDecided && panel->m_iMyPick >= 0) {
            if (CQuizPairBakuhaMember* m = At(0)) {
                m->OnEvent(10, -1, 0, 0);
            }
            s.m_iSeatResult = panel->IsChoiceCorrect(panel->m_iMyPick) ? 1 : 2;
            Send(MSG_DECIDED, panel->m_iMyPick, elapsed);
            GuideMgr_FadeOut();
        } else if (IsTimeUp()) {
            s.m_iSeatResult = 3;
            s.m_iSeatTime = m_iTimeLimit;
            Send(MSG_TIMEOUT, 0, elapsed);
            panel->Command(ANSCMD_ANSWER_SHOWN3, 0, 0);
            GuideMgr_FadeOut();
        }
    }
    if (panel->m_iPointed != -1) {
        const int32_t touched = panel->m_iPointed;
        // Cleared as it is read, so one touch is sent once.
        panel->m_iPointed = -1;
        Send(MSG_TOUCHED, touched, elapsed);
    }
}

// Takes the field's reply to a move: 3 is no event, 1 and 2 concern the rival seats, 4 and 5 the
// own seats, 6 blows up the rival pair and any other reply the own pair. Every event but 3 lifts
// the settled flag, so MoveOf goes back to its unsettled cells.
void CQuizPairBakuha::ApplyCrossing(int32_t reply)
{
    if (reply == 3) {
        return;
    }
    m_bSettled = 0;
    if (reply == 1 || reply == 2 || reply == 4 || reply == 5) {
        const int32_t first = reply <= 2 ? 2 : 0;
        for (int32_t p = first; p < first + 2; p++) {
            if (CQuizPairBakuhaMember* m = At(p)) {
                m->OnEvent(9, 0, 0, 0);
            }
        }
        QuizFx_PlaySe("se/Flag.adx", 251);
        return;
    }
    const int32_t rival = reply == 6 ? 1 : 0;
    // Tells the others to stop waiting for this seat; with an answer already sent there is nothing
    // left to wait for.
    if (m_Seat[0].m_iSeatResult == 0) {
        Send(MSG_BLAST, rival, Elapsed());
    }
    QuizMgr_SubCommand(FIELD_BLAST, rival, 0);
    BakuhaPhase& blown = rival ? m_RivalPair : m_OwnPair;
    if (blown.m_iPhase != 5) {
        blown.Set(5);
    }
    // 1 means the own pair was blown up, 2 the rival; UpdateBlast and RecordResults read it this
    // way.
    m_Blast.Set(rival ? 2 : 1);
    RequestState(PAIRBAKUHA_BLAST, 0);
    StopTimeLimit();
    SetCode(kSlotSet, 9000);
    if (rival && m_iTutorial) {
        Tutorial_SetMessage("端まで押し切り爆弾を爆破させると、\n相手ペアのポイントが半減します。");
        Tutorial_HideMessage();
        QuizFx_PlayVoice("system_mirk/800000154.adx", 1275);
    }
}

void CQuizPairBakuha::UpdateRace()
{
    const int32_t elapsed = Elapsed();
    // Results are gathered first (CPU seats, own seat, messages), so the pair phases and the move
    // below work from this frame's answers.
    UpdateCpuAnswers(elapsed);
    if (!m_iTutorial) {
        UpdateOwnAnswer(elapsed);
        ReceiveMessages();
        // The reply is held until the clock reaches the requested time. A stamp of 400 for a
        // request of 420 would leave the asking cabinet's IsKnownUntil false.
        if (m_bStampRequest && m_Seat[0].m_iSeatResult == 0 && !m_Seat[0].m_bSeatBlastSeen &&
            elapsed >= m_iStampRequestTime) {
            Send(MSG_STAMP, elapsed, elapsed);
        }
    }
    if (AllResults()) {
        StopTimeLimit();
    }
    UpdatePairState(0);
    UpdatePairState(1);
    if (m_iTutorial && m_iTutorialPass == 0) {
        if (m_RivalPair.m_iPhase == 1 && m_RivalPair.Entry()) {
            Tutorial_SetMessage("相手ペアが正解すると、炎が停止します。");
            QuizFx_PlayVoice("system_mirk/800000153.adx", 1274);
        }
        if (m_OwnPair.m_iPhase == 0 && m_OwnPair.Passed(48.0f)) {
            Tutorial_ShowBalloon(0, 2, 350.0f, 480.0f);
        }
        if (m_OwnPair.m_iPhase == 0 && m_OwnPair.Passed(84.0f)) {
            Tutorial_HideBalloon(0);
        }
    }
    // The target and the move are frozen while either pair's answers are being shown.
    if (m_OwnPair.m_iPhase != 1 && m_RivalPair.m_iPhase != 1) {
        const int32_t reply = QuizMgr_SubCommand(FIELD_TARGET, GetFireTarget(elapsed), 0);
        // Sent only when the reply turns from zero to non-zero, not on each frame it stays so.
        if (reply != 0 && m_iLastTargetReply == 0 && !m_iTutorial) {
            Send(MSG_MARK, 0, elapsed);
        }
        m_iLastTargetReply = reply;
        // The move is taken over only when no other seat can still have an answer from before the
        // own last stamp; until then the previous move stands.
        if (IsKnownUntil(m_iLastStamp)) {
            m_iFireMove = GetFireMove();
            // Settling needs all four results and the field's consent. It is set after the move
            // was computed, so the settled cells of MoveOf first apply on a later update.
            if (AllResults() && QuizMgr_SubCommand(22, 0, 0) == 1 && !m_bSettled) {
                m_bSettled = 1;
            }
        }
    }
    ApplyCrossing(QuizMgr_SubCommand(FIELD_MOVE, m_iFireMove, 0));
    if (GetState() != PAIRBAKUHA_RACE || m_iNextState == PAIRBAKUHA_BLAST) {
        return;
    }
    // A last resort against a seat that never reports: with a limit of 1000 this is 2500 + 200 =
    // 2700 frames, against the 600 of the timer. The network error is raised once, and pending
    // seats become time-outs so that the race can end.
    if (IsTimeUp() && !m_bHangRaised && GetStateTime() > float(m_iTimeLimit) * 2.5f + 200.0f) {
        m_bHangRaised = 1;
        NetCheckMgr_NetworkDownRequest(16, 0);
        for (BakuhaSeat& s : m_Seat) {
            if (s.m_iSeatResult == 0) {
                s.m_iSeatResult = 3;
                s.m_iSeatTime = m_iTimeLimit;
            }
        }
    }
    // The blast state is entered without a blast too; m_Blast is then in phase 0 and UpdateBlast
    // goes on to the end.
    if (m_OwnPair.m_iPhase == 6 && m_RivalPair.m_iPhase == 6) {
        RequestState(PAIRBAKUHA_BLAST, 0);
    }
}

// ---- [pairs]

void CQuizPairBakuha::UpdatePairState(int32_t pair)
{
    BakuhaPhase& x = pair == 0 ? m_OwnPair : m_RivalPair;
    const int32_t other = pair ^ 1;
    const int32_t outcome = GetPairOutcome(pair);
    const int32_t m = GetFireMove();
    int32_t blow = QuizMgr_SubCommand(26, m, pair);
    // A blast reported by any seat holds back both pairs, except a fully right pair whose rival is
    // the one the field says will blow.
    for (const BakuhaSeat& s : m_Seat) {
        blow |= s.m_bSeatBlastSeen;
    }
    if (outcome == 1 && QuizMgr_SubCommand(26, m, other) == 1) {
        blow = 0;
    }
    const int32_t first = pair * 2;
    switch (x.m_iPhase) {
    case 0:
        if (m_Seat[first].m_iSeatResult != 0 && m_Seat[first + 1].m_iSeatResult != 0 && blow == 0) {
            x.Set(1);
        }
        break;
    case 1:
        if (x.Entry()) {
            const int32_t otherOutcome = GetPairOutcome(other);
            // This pair is right while the other is still answering, so the pending pair's seats
            // are alerted.
            if (otherOutcome == 0 && outcome == 1) {
                SetCode(kSlotSet, pair == 0 ? 8001 : 8000);
                for (int32_t p = other * 2; p < other * 2 + 2; p++) {
                    if (CQuizPairBakuhaMember* mm = At(p)) {
                        mm->OnEvent(12, 0, 0, 0);
                    }
                }
            } else if (otherOutcome == 1) {
                SetCode(kSlotSet, 0);
            }
            if (pair == 0) {
                m_pPanel->Command(ANSCMD_ANSWER_SHOWN3, 0, 0);
                m_pPanel->Command(PAIRCMD_CLEAR, 0, 0);
            }
            for (int32_t p = first; p < first + 2; p++) {
                const int32_t r = m_Seat[p].m_iSeatResult;
                QuizMgr_SubCommand(r == 1 ? 16 : r == 2 ? 17 : 18, p, 0);
            }
        }
        if (x.Passed(42.0f)) {
            if (outcome == 1) {
                QuizMgr_SubCommand(19, pair, 0);
            } else if (outcome == 2 || outcome == 4) {
                // The last value is the number of wrong seats: 2 when both were wrong, 1 for a
                // mixed pair.
                QuizMgr_SubCommand(20, pair, outcome == 2 ? 2 : 1);
            } else {
                QuizMgr_SubCommand(21, pair, 0);
            }
        }
        if (x.m_fPhaseClock > 60.0f) {
            x.Set(2);
        }
        break;
    case 2:
        if (!IsKnownUntil(m_iLastStamp)) {
            break;
        }
        // The judgement is dropped for a coming blast: the current move is handed over and the
        // pair goes back to waiting, where blow keeps it until the field reports the blast.
        if (blow != 0) {
            m_iFireMove = m;
            x.Set(0);
            break;
        }
        for (int32_t p = first; p < first + 2; p++) {
            if (CQuizPairBakuhaMember* mm = At(p)) {
                const int32_t r = m_Seat[p].m_iSeatResult;
                mm->OnEvent(r == 1 ? 14 : r == 2 ? 13 : 15, outcome == 1 ? 1 : 0, 0, 0);
            }
        }
        x.Set(outcome == 1 ? 3 : 4);
        break;
    case 3:
        if (x.m_fPhaseClock > 60.0f) {
            x.Set(6);
        }
        break;
    case 4:
        if (x.Entry() && (outcome == 2 || outcome == 4)) {
            SetCode(kSlotSet, 0);
        }
        if (x.m_fPhaseClock > 60.0f) {
            x.Set(6);
        }
        break;
    case 5:
        if (x.m_fPhaseClock > 240.0f) {
            x.Set(6);
        }
        break;
    default: break;
    }
    x.Advance(FrameTimer_GetFrameDelta());
}

// ---- [blast]

void CQuizPairBakuha::UpdateBlast()
{
    if (m_Blast.m_iPhase == 0) {
        if (m_iTutorial && m_iTutorialPass == 0) {
            if (GetStateTime() > 36.0f) {
                Replay();
            }
            return;
        }
        RecordResults();
        RequestState(PAIRBAKUHA_END, 0);
        return;
    }
    const int32_t first = m_Blast.m_iPhase == 1 ? 0 : 2;
    auto sum = [&] {
        if (m_iTutorial) {
            return 10;
        }
        int32_t s = 0;
        for (int32_t p = first; p < first + 2; p++) {
            s += GameMgr2_GetScore(Game_PosToMemberNo(p));
        }
        return s;
    };
    if (m_Blast.Passed(12.0f)) {
        // Exactly one seat of the surviving pair gets the flag: r = 30 gives 0 to the first and 1
        // to the second.
        const int32_t r = int32_t(jbRandomInt(100));
        const int32_t total = sum();
        for (int32_t p = first; p < first + 2; p++) {
            if (CQuizPairBakuhaMember* m = At(p)) {
                m->OnEvent(6, 0, 0, 0);
            }
            CharaTouch_SetSeatEnable(p, 1);
        }
        const int32_t o = first ^ 2;
        if (CQuizPairBakuhaMember* m = At(o)) {
            m->OnEvent(7, r >= 50, total > 0, 0);
        }
        if (CQuizPairBakuhaMember* m = At(o + 1)) {
            m->OnEvent(7, r<50, total> 0, 0);
        }
    }
    if (m_Blast.Passed(180.0f)) {
        const int32_t total = sum();
        for (int32_t p = first; p < first + 2; p++) {
            CharaTouch_SetSeatEnable(p, 0);
        }
        // A negative sum counts as nothing to lose too: -5 and 3 give -2 and take the no-points
        // path, which records here and skips the penalty.
        if (total < 1) {
            RecordResults();
            RequestState(PAIRBAKUHA_NOPOINTS, 0);
            return;
        }
        for (int32_t p = first; p < first + 2; p++) {
            if (CQuizPairBakuhaMember* m = At(p)) {
                m->OnEvent(8, total, 0, 0);
            }
        }
        QuizMgr_SubCommand(FIELD_PENALTY, m_Blast.m_iPhase == 2 ? 1 : 0, 0);
    }
    // The no-points path has already recorded its results, so a pending request for it must not be
    // replaced or recorded again.
    if (m_Blast.m_fPhaseClock > 450.0f && GetState() == PAIRBAKUHA_BLAST && m_iNextState != PAIRBAKUHA_NOPOINTS) {
        RecordResults();
        RequestState(PAIRBAKUHA_END, 0);
    }
}

// Starts the second tutorial pass with the own pair already right and the rivals pending, so the
// flame can run to the end. The own pair's phase is cleared on entering the race.
void CQuizPairBakuha::Replay()
{
    m_pPanel->Command(ANSCMD_REARM, 0, 0);
    StartTimeLimit(6.0f, 1, 1, -1);
    for (BakuhaSeat& s : m_Seat) {
        s = BakuhaSeat();
    }
    m_Seat[0].m_iSeatResult = m_Seat[1].m_iSeatResult = 1;
    QuizMgr_SubCommand(FIELD_MOVE, m_iFireMove, 0);
    QuizMgr_SubCommand(FIELD_SETTLE, 0, 0);
    m_iFireMove = 0;
    m_RivalPair.Set(0);
    m_Blast.Set(0);
    m_iLastTargetReply = 1;
    m_bStampRequest = 0;
    m_iStampRequestTime = 0;
    m_bSettled = 0;
    RequestState(PAIRBAKUHA_RACE, 0);
    m_iTutorialPass = 1;
}

void CQuizPairBakuha::RecordResults()
{
    CPlayerData* data = Game_GetMyPlayerData();
    if (!m_iTutorial && data != nullptr) {
        const int32_t kind = QuizMgr_GetQuizKind();
        const BakuhaSeat& own = m_Seat[0];
        const BakuhaSeat& partner = m_Seat[1];
        const bool answered = own.m_iSeatResult == 1 || own.m_iSeatResult == 2;
        int32_t pairResult = 0;
        // The pair result exists only if both members answered in time, and a single wrong answer
        // makes it 2; the pair's time is then the slower of the two.
        if (own.m_iSeatResult != 0 && partner.m_iSeatResult != 0 && own.m_iSeatResult != 3 &&
            partner.m_iSeatResult != 3) {
            pairResult = own.m_iSeatResult == 2 || partner.m_iSeatResult == 2 ? 2 : 1;
        }
        const int32_t pairTime =
            pairResult != 0
                ? Clamp(own.m_iSeatTime > partner.m_iSeatTime ? own.m_iSeatTime : partner.m_iSeatTime, 0, m_iTimeLimit)
                : 0;
        data->RecordQuizResult(kind, kStatRace, answered ? own.m_iSeatResult : 0, pairResult,
                               answered ? own.m_iSeatTime : 0, pairTime);
        // Seen from the own pair: 2 is blown up, 1 the rival blown up, 0 no blast.
        data->RecordQuizResult(kind, kStatBlast, m_Blast.m_iPhase == 1 ? 2 : m_Blast.m_iPhase == 2 ? 1 : 0, -1, -1, -1);
        data->RecordQuizResult(kind, 0, -1, -1, -1, -1);
        if (m_Blast.m_iPhase == 1) {
            BookLog_Printf("-BM");
        } else if (m_Blast.m_iPhase == 2) {
            BookLog_Printf("-BR");
        } else {
            BookLog_Printf("-B %d", QuizMgr_SubCommand(25, 0, 0));
        }
        for (int32_t member = 0; member < 4; member++) {
            const CQuiz4PMember* m = Member(member);
            // The dash marks a seat that a blast cut off before it had any result.
            const bool none = m == nullptr || m_Seat[m->m_iPos & 3].m_iSeatResult == 0;
            BookLog_Printf("-R %d,%c", member, none && m_Blast.m_iPhase != 0 ? '-' : 'T');
        }
    }
    // Outside the player-data test, so the scores go out even when the master has no data to
    // record.
    if (!m_iTutorial && Game_IsPartyMaster()) {
        auto pack = [](int32_t lo, int32_t hi) {
            // Each score is cut to 16 bits before merging; otherwise the sign bits of a negative
            // low score would overwrite the high half.
            return int32_t(uint32_t(uint16_t(lo)) | uint32_t(uint16_t(hi)) << 16);
        };
        Send(MSG_SCORES, pack(GameMgr2_GetScore(0), GameMgr2_GetScore(1)),
             pack(GameMgr2_GetScore(2), GameMgr2_GetScore(3)));
        m_bScoresReceived = 1;
    }
}
