// pairhayaoshi.cpp -- the doubles buzzer quiz: set-up, states 236-252 (question, presses, the
// answer and its watchers, the win-through challenge, judging and the end), the messages of the
// other cabinets and the rank clash between cabinets
//
// [set-up] [states] [question] [answer] [judge] [end] [messages]
#include "quiz/modes4p/doubles/pairhayaoshi.h"

#include <cstring>
#include <initializer_list>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/pressorder.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/fasttech.h"
#include "quiz/rules/rensou.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

constexpr int32_t kKindTechnical = 39;
constexpr int32_t kRowAnnounce = 55, kRowSwitch = 59, kRowTurn = 19;
constexpr int32_t kItemFrame = 0, kItemFast = 6, kItemSlow = 7, kItemRights = 10;

constexpr int32_t kSlotChara = 70, kSlotSet = 74;
constexpr int32_t kActData = 3;

// Durations here are in frames at 60 to the second, the rate the press-time and answer-time
// conversions below also use, so 90 is a second and a half. They are compared with GetStateTime or
// with the time left.
constexpr float kLoadFrames = 10.0f;
constexpr float kFirstFrames = 90.0f, kFirstLimit = 300.0f, kRivalFirstFrames = 60.0f;
constexpr float kHurryLeft = 120.0f, kProgressEvery = 60.0f;
constexpr float kWatchJudge = 30.0f, kWatchEnd = 120.0f;
constexpr float kSentFrames = 30.0f, kJudgedFrames = 120.0f;
constexpr float kJudgeFrom = 40.0f, kJudgeRoundFx = 80.0f, kJudgeBanners = 60.0f;
constexpr float kChallengeReveal = 240.0f, kChallengeEnd = 180.0f, kChallengePenaltyEnd = 120.0f;
constexpr float kEndFrames = 10.0f;
constexpr float kSitOutLag = 60.0f;
constexpr float kReadingOther = 900.0f;
constexpr float kCharTimer = 300.0f;

constexpr int32_t kCmdChallengeAnswer = 31, kCmdPlainAnswer = 32;
// Values requested on kSlotSet as the quiz moves on: the own pair answers, a rival answers, the
// judging starts, or the quiz closes with no first press announced.
constexpr int32_t kCodeOwnSide = 8000, kCodeRival = 8001, kCodeJudge = 4000, kCodeNobody = 3000;

// Seat judgements (the controller's parameter word) and phases, as the four-player ones.
constexpr int32_t J_NONE = HAYA4P_RESULT_NONE, J_NO_PRESS = HAYA4P_RESULT_NO_PRESS, J_CORRECT = HAYA4P_RESULT_CORRECT,
                  J_WRONG = HAYA4P_RESULT_WRONG, J_TIMEOVER = HAYA4P_RESULT_TIMEOVER, J_OUT = HAYA4P_RESULT_LATE,
                  J_NO_RIGHT = HAYA4P_RESULT_BEYOND;
constexpr int32_t PH_READING = HAYA4P_PHASE_READING, PH_PRESSED = HAYA4P_PHASE_PRESSED,
                  PH_ANSWERING = HAYA4P_PHASE_ANSWERING, PH_DONE = HAYA4P_PHASE_DONE, PH_CLOSED = HAYA4P_PHASE_CLOSED;

using Modes4P::Request;

// Clip 0, then clip 2, kept after its end.
void PlayIn(CSprite* s)
{
    // The sprite stays on screen after its clip has ended, so whoever shows one this way must also
    // close it with PlayOut. CloseBanners does so for the announcement.
    QuizFx_ShowHold(s);
    if (s != nullptr) {
        s->SetAutoHide(0);
    }
}
void PlayOut(CSprite* s) { QuizFx_Close(s); }

// A time up costs the same as a wrong answer when the stars are given out. Only the effect, the
// reaction and the seat timer tell the two apart.
bool Wrong(int32_t j) { return j == J_WRONG || j == J_TIMEOVER; }
// UpdateClose waits for this on every seat before judging, so a code path that takes a seat out of
// play must leave it in one of these two phases.
bool Finished(int32_t phase) { return phase == PH_DONE || phase == PH_CLOSED; }

} // namespace

// Turns a pair number counted from member 0 into this cabinet's view, where 0 is the own pair and
// 1 the rivals. For member 3, pair 0 becomes 0 ^ 1 = 1 and pair 1 becomes 0, while members 0 and 1
// keep the number as it is.
int32_t PairHayaoshi_OwnViewPair(int32_t pairFromMember0, int32_t own)
{
    // Members 2 and 3 see the pairs the other way round.
    return (pairFromMember0 & 1) ^ (own >= 2 ? 1 : 0);
}

// ---- [set-up]

CQuizPairHayaoshi::CQuizPairHayaoshi(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PHayaoshi(parent, questionId, seed, tutorial, kKindTechnical)
{
    // Bit 0 stands for the own pair and bit 1 for the rivals, and both count only while a
    // challenge is on at all. Flags of 2 in a challenge give own 0 and rival 1, and flags of 3
    // mean both pairs are challenging.
    m_iPairFlags = GameMgr2_GetPairFlags();
    m_bChallenge = GameMgr2_HasPairFlag() != 0 ? 1 : 0;
    m_bOwnChallenging = m_bChallenge && (m_iPairFlags & 1) ? 1 : 0;
    m_bRivalChallenging = m_bChallenge && (m_iPairFlags & 2) ? 1 : 0;
    m_bChallengeClose = m_bChallenge;
    // The other cabinets' messages: no reaction when a seat gets the right, a second press's
    // reaction is kind 6, a time up finishes the seat and code 10 closes it.
    m_Rules = {-1, 6, 1, 10};
    CreateMembers();
    QuizMgr_LoadQuestion(m_iQuestionId, &m_Question, 1);
    QuizMgr_SubCommand(33, 0, 0);
    // One right to answer means that only order 0 may answer. OwnOrderKnown and UpdateQuestion
    // both compare against this count, so they follow if it changes, but FirstRanked and
    // EnterAnswer assume a single answerer.
    m_iRightCount = 1;
    m_iRightsShown = 1;
    m_CoverSprite.Setup(DataBankMgr_GetPxc("quiz_commonV2/PXC/Wzv2_Quiz_Common"),
                        DataBankMgr_GetPxa("quiz_commonV2/PXA/Wzv2_Quiz_Common_Window_Cover"),
                        DataBankMgr_GetTex("quiz_commonV2/TEX/Wzv2_Quiz_Common"), 1, 1.0f, 4968);
    m_CoverSprite.SetVisible(0);
    WzMisc::DrawSpriteCell(&m_CoverSprite, 3, m_bChallenge ? 0 : 1);
    m_PenaltyText.Setup(DataBankMgr_GetPxc("quiz_pair_hayaoshi/PXC/Wzv3_Doubles_PenaltyText"),
                        DataBankMgr_GetPxa("quiz_pair_hayaoshi/PXA/Wzv3_Doubles_PenaltyText"),
                        DataBankMgr_GetTex("quiz_pair_hayaoshi/TEX/Wzv3_Doubles_PenaltyText"), 1, 1.0f, 3000);
    m_PenaltyText.SetVisible(0);
    if (!m_iTutorial) {
        CreatePanel(GameMgr2_GetLevel());
    }
    // The kind is asked for after the question has been loaded. The variant set here later picks
    // which cover RemoveCover takes away and whether the log gets its -TKIND line.
    if (QuizMgr_GetQuizKind() == kKindTechnical) {
        m_iVariant = HAYA4P_TECHNICAL;
    }
    m_HayaoshiGroup.Create(kRowAnnounce);
    m_ConfidentGroup.Create(kRowSwitch);
    m_TurnGroup.Create(kRowTurn);
    if (m_iTutorial) {
        SetUpPairTutorial();
        RequestState(PAIRHAYA_TUTORIAL, 0);
    } else {
        RequestState(PAIRHAYA_LOAD, 0);
    }
}

CQuizPairHayaoshi::~CQuizPairHayaoshi() { m_TurnGroup.Release(); }

void CQuizPairHayaoshi::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    // PMember and PAt hand the seats out as CQuizPairHayaoshiMember, so a seat has to be created
    // as that type and not as the four-player one.
    CreateMemberOf<CQuizPairHayaoshiMember>(seat, position, isCpu, isSelf, seed);
}

// Finds the seat whose press was ranked first, in member order. The result is null while no press
// has been ranked, which callers must handle. SettleRanks takes the rank away from surplus first
// places, so the search normally has one candidate.
CQuizPairHayaoshiMember* CQuizPairHayaoshi::FirstRanked() const
{
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        if (PMember(m) != nullptr && PMember(m)->m_iAnswerOrder == 0) {
            return PMember(m);
        }
    }
    return nullptr;
}

// Display position 0 is the own seat, 1 the partner, 2 and 3 the rivals. That is why pos ^ 1
// elsewhere gives a seat's partner and pos ^ 2 a seat of the other pair.
bool CQuizPairHayaoshi::PartnerFirst() const
{
    const CQuizPairHayaoshiMember* p = PAt(1);
    return p != nullptr && p->m_iAnswerOrder == 0;
}

// ---- [states]

void CQuizPairHayaoshi::InitState()
{
    DebugLog("[CQuizPairHayaoshi]%d_Init", GetState());
    CQuizPairHayaoshiMember* own = PMember(m_pOwnMember != nullptr ? m_pOwnMember->m_iSeat : -1);
    switch (GetState()) {
    case PAIRHAYA_LOAD: LoadPanelQuestion(); break;
    case PAIRHAYA_PREPARE:
        PrepareReveal();
        SendMemberEvent(PAIRHAYA_EV_DIM, 1, 0, 0);
        if (own != nullptr && own->m_iSitsOut) {
            ShowQuestionCover(1);
        }
        break;
    case PAIRHAYA_QUESTION: EnterQuestion(); break;
    case PAIRHAYA_PRESSED:
        QuizSe_Play(QUIZSE_BUTTON, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/Don.adx", 233);
        // Frames become hundredths of a second: a press 90 frames in gives 90 / 60 * 100 = 150.
        // The lower bound of 1 matters, because SendPressTime drops a time of 0 and a press on the
        // very first frame would otherwise never be sent.
        m_iPressTime = WzMisc::Clamp(int32_t(m_fQuestionClock / 60.0f * 100.0f), 1, HAYA4P_NO_TIME);
        m_fPressWait = 0.0f;
        if (own != nullptr) {
            own->m_iPressTime = m_iPressTime;
            own->SetPhase(PH_PRESSED);
            own->OnEvent(PAIRHAYA_EV_BUZZ, 0, 0, 0);
        }
        break;
    case PAIRHAYA_OWN_FIRST: EnterFirst(1); break;
    case PAIRHAYA_RIVAL_FIRST: EnterFirst(0); break;
    case PAIRHAYA_ANSWER: EnterAnswer(0); break;
    case PAIRHAYA_WATCH: EnterAnswer(1); break;
    case PAIRHAYA_CHALLENGE_WIN: EnterChallengeWin(); break;
    case PAIRHAYA_SENT: {
        if (m_bChallenge && own != nullptr) {
            own->m_iReaction = HAYA4P_STYLE_CONFIDENT;
        }
        char text[ANSWERPANEL_TEXT_MAX] = {};
        // The text is kept on the member for the answer log. The last byte is forced to zero
        // before the copy, so the string ends inside the buffer whatever the panel wrote.
        if (m_pPanel != nullptr && m_pPanel->GetSelectedText(text) && own != nullptr) {
            text[ANSWERPANEL_TEXT_MAX - 1] = 0;
            own->m_AnswerText = text;
            own->m_bTextSet = 1;
        }
        // The flag outlives this step: UpdateState reads it 30 frames later to choose between the
        // correct and the wrong state. A right answer from a challenging own pair leaves for the
        // win-through state instead and skips both.
        m_bOwnCorrect = m_pPanel != nullptr && m_pPanel->Judge() == JUDGE_CORRECT ? 1 : 0;
        if (m_bOwnChallenging && ChallengeWon(m_bOwnCorrect ? J_CORRECT : J_WRONG)) {
            RequestState(PAIRHAYA_CHALLENGE_WIN, 0);
        } else {
            RequestSeatReaction(own != nullptr ? own->m_iSeat : -1, 9);
            EndAnswer(1);
        }
        break;
    }
    case PAIRHAYA_CORRECT: EnterOwnCorrect(); break;
    case PAIRHAYA_WRONG: EnterWrong(); break;
    case PAIRHAYA_CLOSE: EnterClose(); break;
    case PAIRHAYA_JUDGE: EnterJudge(); break;
    case PAIRHAYA_END: EndQuiz(); break;
    case PAIRHAYA_TUTORIAL: StartPairTutorial(); break;
    default: break;
    }
}

void CQuizPairHayaoshi::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case PAIRHAYA_LOAD:
        if (t > kLoadFrames) {
            RequestState(PAIRHAYA_PREPARE, 0);
        }
        break;
    case PAIRHAYA_PREPARE: RequestState(PAIRHAYA_QUESTION, 0); break;
    case PAIRHAYA_QUESTION: UpdateQuestion(); break;
    case PAIRHAYA_PRESSED: UpdatePressed(); break;
    case PAIRHAYA_OWN_FIRST:
        if (t > kFirstLimit) {
            // The early-press decision never came: raised, and the answer goes on.
            NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
            RequestState(PartnerFirst() ? PAIRHAYA_WATCH : PAIRHAYA_ANSWER, 0);
        } else if (t > kFirstFrames && (!m_bMayDive || m_bDiveDone)) {
            RequestState(PartnerFirst() ? PAIRHAYA_WATCH : PAIRHAYA_ANSWER, 0);
        }
        break;
    case PAIRHAYA_RIVAL_FIRST:
        if (t > kRivalFirstFrames) {
            RequestState(PAIRHAYA_WATCH, 0);
        }
        break;
    case PAIRHAYA_ANSWER: UpdateAnswer(); break;
    case PAIRHAYA_WATCH: UpdateWatch(); break;
    case PAIRHAYA_CHALLENGE_WIN: UpdateChallengeWin(); break;
    case PAIRHAYA_SENT:
        if (t > kSentFrames) {
            RequestState(m_bOwnCorrect ? PAIRHAYA_CORRECT : PAIRHAYA_WRONG, 0);
        }
        break;
    case PAIRHAYA_CORRECT:
    case PAIRHAYA_WRONG:
        if (t > kJudgedFrames) {
            RequestState(PAIRHAYA_CLOSE, 0);
        }
        break;
    case PAIRHAYA_CLOSE: UpdateClose(); break;
    case PAIRHAYA_JUDGE: UpdateJudge(); break;
    case PAIRHAYA_END:
        if (t > kEndFrames) {
            Finish();
        }
        break;
    case PAIRHAYA_TUTORIAL: UpdatePairTutorial(); break;
    default: break;
    }
}

void CQuizPairHayaoshi::ExitState()
{
    switch (GetState()) {
    case PAIRHAYA_LOAD: LeaveLoad(); break;
    case PAIRHAYA_PREPARE: LeavePrepare(); break;
    case PAIRHAYA_QUESTION: LeaveReading(); break;
    case PAIRHAYA_OWN_FIRST:
    case PAIRHAYA_RIVAL_FIRST: CloseBanners(); break;
    // Undoes what EnterAnswer set for the answering seat. Doing it on leaving covers both ways
    // out, a decided answer and a time up.
    case PAIRHAYA_ANSWER: {
        const float none[8] = {};
        ChrMgr_SetTouchExclusion(none);
        QuizMgr_SetAnswerType(0);
        break;
    }
    // Goes over the same judged seats as JudgeSeats and repeats its wall effect number, 1 for
    // right and 2 for wrong, with 2 as the last argument where JudgeSeats passed 1. The choice
    // rests on m_iParam, so the judgements must not change while the state lasts.
    case PAIRHAYA_JUDGE:
        for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
            if (const CQuizPairHayaoshiMember* c = PMember(m)) {
                if (c->m_iParam == J_CORRECT) {
                    TableDspMgr_SetWallEffect(m, 1, 2);
                } else if (Wrong(c->m_iParam)) {
                    TableDspMgr_SetWallEffect(m, 2, 2);
                }
            }
        }
        break;
    default: break;
    }
}

// ---- per frame

void CQuizPairHayaoshi::Phase1Pre()
{
    CQuizBase::Phase1Pre();
    // EnterQuestion raises this flag when no challenge is on. It is cleared before the loop, so
    // the reactions are requested once for each question, at the first Phase1Pre after it was
    // raised. Seats that sit out get none.
    if (!m_bReactionsPending) {
        return;
    }
    m_bReactionsPending = 0;
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        QuizMgr_SetCharaReactionByScore(0);
        const CQuizPairHayaoshiMember* m = PAt(p);
        if (m != nullptr && !m->m_iSitsOut) {
            RequestReaction(kSlotChara + p, 4, 0);
            RequestReaction(97 + p, 1, 0);
            RequestReaction(97 + p, 3, 0x600000 + 3800);
        }
    }
}

// The turn row and the penalty text belong to this class, so they are advanced here after the
// shared quiz has done its own update.
void CQuizPairHayaoshi::Update()
{
    CQuiz4PHayaoshi::Update();
    m_TurnGroup.Evaluate();
    m_TurnGroup.UpdateScaled(1.0f);
    m_PenaltyText.Evaluate(0);
    m_PenaltyText.UpdateScaled(1.0f);
}

void CQuizPairHayaoshi::Draw()
{
    CQuiz4PHayaoshi::Draw();
    m_TurnGroup.Draw();
    m_PenaltyText.Draw(nullptr);
}

// Two cabinets both granted the first place: the first by display position keeps it.
void CQuizPairHayaoshi::SettleRanks()
{
    if (m_iAllOff) {
        return;
    }
    // The ranks are gathered by display position, so bit p of the returned mask means position p
    // and not member p. An empty position keeps the rank a fresh PressOrderSeat has.
    PressOrderSeat seats[QUIZ4P_SEATS];
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        if (const CQuizPairHayaoshiMember* m = PAt(p)) {
            seats[p].rank = m->m_iAnswerOrder;
        }
    }
    const uint32_t extra = PressOrder_ExtraFirsts(seats, QUIZ4P_SEATS);
    if (extra == 0) {
        return;
    }
    DebugLog("[CQuizPairHayaoshi] two first presses (%x)", extra);
    NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        if (CQuizPairHayaoshiMember* m = PAt(p); m != nullptr && (extra & (1u << p))) {
            // The surplus seat is taken out completely. Without a rank FirstRanked passes it over,
            // a press time of -1 is not sent, the closed phase keeps UpdateClose from waiting for
            // it, and J_NO_RIGHT earns neither stars nor a penalty in JudgeSeats.
            m->m_iAnswerOrder = -1;
            m->m_iPressTime = -1;
            m->SetPhase(PH_CLOSED);
            m->SetParam(J_NO_RIGHT);
            m->OnEvent(PAIRHAYA_EV_CLEAR, 0, 0, 0);
        }
    }
}

int32_t CQuizPairHayaoshi::OnEvent(int32_t type, int32_t a, int32_t b)
{
    if (type == 6) {
        ScreenFade_StartSwitch(0, 0);
        // m_iAnswerer holds a member number, which has to be turned into a display position before
        // PAt can use it. With no answerer yet, the event falls back to position 0, the own seat.
        const CQuizPairHayaoshiMember* m = PAt(m_iAnswerer >= 0 ? Game_MemberNoToPos(m_iAnswerer) : 0);
        if (CQuizPairHayaoshiMember* ans = PMember(m_iAnswerer)) {
            ans->m_iReaction = HAYA4P_STYLE_CONFIDENT;
        }
        Request(93, kActData, 4200);
        if (m != nullptr) {
            // Reaction 10 is for an answer still being worked on. Once the seat has a judgement,
            // only the partner's reaction is requested.
            if (m->m_iParam == J_NONE) {
                RequestSeatReaction(m->m_iSeat, 10);
            }
            if (const CQuizPairHayaoshiMember* partner = PAt(m->m_iPos ^ 1)) {
                RequestSeatReaction(partner->m_iSeat, 26);
            }
        }
        return 0;
    }
    if (type == 2) {
        // The senders count the pair from member 0; this cabinet's flags are its own view.
        const int32_t own = m_iTutorial ? 0 : Game_GetMyMemberNo();
        const int32_t pair = PairHayaoshi_OwnViewPair(a, own);
        // The question is closed and uncovered only when the pair named in the event is not
        // challenging. On member 2's cabinet an event for pair 0 concerns the rivals, so
        // m_bRivalChallenging decides. Either way the event goes on to the shared handler below.
        if ((pair == 0 && !m_bOwnChallenging) || (pair == 1 && !m_bRivalChallenging)) {
            CloseReveal();
            RemoveCover();
        }
    }
    return CQuiz4PHayaoshi::OnEvent(type, a, b);
}

// ---- [question]

void CQuizPairHayaoshi::EnterQuestion()
{
    // Press times are measured from this zero point, so it is reset before the reading starts.
    m_fQuestionClock = 0.0f;
    StartReading();
    const CQuizPairHayaoshiMember* own = PMember(m_pOwnMember != nullptr ? m_pOwnMember->m_iSeat : -1);
    // A seat that sits out cannot press: the answer type is cleared and the lamps go off here, and
    // UpdateQuestion ignores its touches.
    if (own != nullptr && own->m_iSitsOut) {
        QuizMgr_SetAnswerType(0);
        GuideMgr_SetErrorEnable(1);
        Lamp_Reset();
    }
    // Outside a challenge the characters of the playing seats can be touched during the question,
    // and their reactions are left for the next Phase1Pre.
    if (!m_bChallenge) {
        QuizMgr_SetCharaReactionByScore(-1);
        m_bReactionsPending = 1;
        for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
            QuizMgr_SetCharaReactionByScore(0);
            if (PAt(p) != nullptr && !PAt(p)->m_iSitsOut) {
                SetTouchEnable(p, 1);
            }
        }
    }
}

void CQuizPairHayaoshi::UpdateQuestion()
{
    const float d = FrameTimer_GetFrameDelta();
    CQuizPairHayaoshiMember* own = PMember(m_pOwnMember != nullptr ? m_pOwnMember->m_iSeat : -1);
    const bool sitsOut = own != nullptr && own->m_iSitsOut;
    // A seat that sits out sees the question a second behind.
    const float lag = sitsOut ? kSitOutLag : 0.0f;
    const float clock = m_fReadTime;
    // StepReveal reads m_fReadTime, so the clock is moved back for that one call and restored
    // right after; otherwise the lag would add up every frame. With 200 frames read and 700 left,
    // a playing seat reveals at 200 and 900 - 700 = 200, and a seat that sits out at 140 and 900 -
    // 760 = 140.
    m_fReadTime = clock - lag;
    StepReveal(kReadingOther - (m_fTimeLeft + lag), 1);
    m_fReadTime = clock;
    if (m_bBuzzTimer) {
        m_fBuzzTimer -= d;
        if (m_fBuzzTimer <= 0.0f) {
            ResetSeatDisplays(1, 0);
        }
    }
    // A press by any seat stops the time limit and freezes the reading until its order is settled.
    bool pressed = false;
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        pressed = pressed || (PMember(m) != nullptr && PMember(m)->m_iPhase == PH_PRESSED);
    }
    if (pressed) {
        StopTimeLimit();
    }
    // Unlike the reading clock, this one keeps running while a press is being settled. A second
    // seat pressing in that gap therefore gets its true later time and not the time of the first
    // press.
    m_fQuestionClock += d;
    if (!pressed) {
        m_fReadTime += d;
    }
    // The rest decides for the own seat alone. The tutorial takes no presses here, and a state
    // already left must not be given a second outcome.
    if (m_iTutorial || GetState() != PAIRHAYA_QUESTION || own == nullptr) {
        return;
    }
    // The order of these tests settles ties within a frame. A time up beats a touch, so a press on
    // the last frame counts as no press. A touch beats a right already gone, so it still goes to
    // the press state, and its rank decides there.
    if (IsTimeUp()) {
        QuizComm_SendCode(4);
        RevealAll();
        own->SetPhase(PH_DONE);
        own->SetParam(J_NO_PRESS);
        QuizFx_PlaySe("se/timeout.adx", 510);
        RequestState(PAIRHAYA_CLOSE, 0);
    } else if (TouchPanel_IsTrigger() && own->OnEvent(PAIRHAYA_EV_LOCKED, 0, 0, 0) == 0 && !sitsOut) {
        RequestState(PAIRHAYA_PRESSED, 0);
    } else if (GetMaxAnswerOrder() >= m_iRightCount - 1 && own->m_iPhase == PH_READING) {
        QuizComm_SendCode(3);
        RequestSeatReaction(own->m_iSeat, 4);
        own->ShowSeatPart(3, 0, 1, -1);
        own->SetPhase(PH_DONE);
        own->SetParam(J_OUT);
        RequestState(PartnerFirst() ? PAIRHAYA_OWN_FIRST : PAIRHAYA_RIVAL_FIRST, 0);
    }
}

// Takes the rank given to this seat's press. With one right, order 0 passes and goes on to answer;
// order 1 or later is finished as J_NO_RIGHT, pressed but beaten, which the log and the messages
// keep apart from J_OUT. A beaten seat still announces its own pair when the partner was the
// faster one.
void CQuizPairHayaoshi::OwnOrderKnown(int32_t order)
{
    CQuiz4PHayaoshiMember* own = Own();
    if (order < m_iRightCount) {
        RequestState(PAIRHAYA_OWN_FIRST, 0);
        return;
    }
    QuizComm_SendCode(2);
    own->SetPhase(PH_DONE);
    own->SetParam(J_NO_RIGHT);
    RequestSeatReaction(own->m_iSeat, 6);
    RequestState(PartnerFirst() ? PAIRHAYA_OWN_FIRST : PAIRHAYA_RIVAL_FIRST, 0);
}

void CQuizPairHayaoshi::EnterFirst(int32_t ownPair)
{
    const CQuizPairHayaoshiMember* first = FirstRanked();
    if (ownPair) {
        // Code 1 reports the own seat's first place, so it is not sent when the partner was first
        // and the own pair's banner is shown for that reason.
        if (Own() != nullptr && Own()->m_iAnswerOrder == 0 && !m_iTutorial) {
            QuizComm_SendCode(1);
        }
        QuizFx_PlaySe("se/Hayai.adx", 271);
    } else {
        // When the rivals have the right, this pair has nothing left to gain from the partly shown
        // question, so it is revealed in full.
        if (first == nullptr || first->m_iPos >= 2) {
            RevealAll();
        }
        QuizFx_PlaySe("se/Osoi.adx", 327);
    }
    CSprite* frame = m_HayaoshiGroup.GetSprite(kItemFrame);
    CSprite* banner = m_HayaoshiGroup.GetSprite(ownPair ? kItemFast : kItemSlow);
    PlayIn(frame);
    PlayIn(banner);
    // The banner hangs on the frame and moves with it, so the frame is started first.
    if (banner != nullptr) {
        banner->AttachTo(frame, 2);
        WzMisc::DrawSpriteCell(banner, 2, 999);
    }
    CharaTouch_SetMode(1, 0);
    // Tells EnterClose and UpdateClose that a first press has been announced. Without it the close
    // would request the nobody code and could announce the same press again.
    m_bAnnounced = 1;
}

// Closes whichever banner is up, so the caller need not know whether the fast or the slow one was
// shown. Hidden sprites are skipped, because playing the closing clip would bring them into view.
void CQuizPairHayaoshi::CloseBanners()
{
    for (int32_t i : {kItemFast, kItemSlow, kItemFrame}) {
        if (CSprite* b = m_HayaoshiGroup.GetSprite(i); b != nullptr && b->IsVisible()) {
            PlayOut(b);
        }
    }
}

// ---- [answer]

void CQuizPairHayaoshi::EnterAnswer(int32_t watch)
{
    // The own seat answers when watch is 0; otherwise the first-ranked seat is followed. If nobody
    // holds the first rank, the own seat stands in. The choice is stored in m_iAnswerer, which
    // UpdateWatch and OnEvent use from then on.
    const CQuizPairHayaoshiMember* first = FirstRanked();
    const CQuizPairHayaoshiMember* answerer = watch ? first : PMember(Own() != nullptr ? Own()->m_iSeat : -1);
    if (answerer == nullptr) {
        answerer = PMember(Own() != nullptr ? Own()->m_iSeat : 0);
    }
    m_iAnswerer = answerer != nullptr ? answerer->m_iSeat : -1;
    const int32_t pos = answerer != nullptr ? answerer->m_iPos : 0;
    const bool challenging = PairChallenging(pos);
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_OPEN, 0, 0);
        m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
        // The panel opens for both roles, but a watcher only sees the answer, with 1 marking a
        // rival's, while the answering seat gets the input.
        if (watch) {
            m_pPanel->Command(ANSCMD_SHOW_ANSWER, pos >= 2 ? 1 : 0, 0);
        } else {
            m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
            m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
        }
        m_pPanel->Command(challenging ? kCmdChallengeAnswer : kCmdPlainAnswer, 0, 0);
    }
    ResetSeatDisplays(0, 0);
    SendMemberEvent(PAIRHAYA_EV_FADE, 0, 0, 0);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        ChrMgr_SetExpression(p, first != nullptr && first->m_iPos == p ? 1 : 0);
    }
    // These flags let a reaction be requested once per answer, so they are cleared for each new
    // answerer.
    m_bBuzzCutIn = 0;
    m_bHurry = 0;
    m_bWatchOnce = 0;
    // The answer time is given in hundredths of a second and the limit runs in frames, so 1000
    // becomes 1000 * 60 / 100 = 600 frames.
    StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, -1);
    Request(kSlotSet, kActData, watch && pos >= 2 ? kCodeRival : kCodeOwnSide);
    if (answerer != nullptr) {
        RequestSeatReaction(answerer->m_iSeat, 7);
    }
    SendMemberEvent(PAIRHAYA_EV_DIM, 0, 0, 0);
    // Only the seat that answers changes phase and touch handling. The answer type and the touch
    // exclusion set here are put back by ExitState.
    if (!watch && Own() != nullptr) {
        Own()->SetPhase(PH_ANSWERING);
        if (CSprite* s = m_HayaoshiGroup.GetSprite(kItemRights)) {
            PlayOut(s);
        }
        QuizMgr_SetAnswerType(4);
        const float exclusion[8] = {225.0f, 328.0f, 796.0f, 637.0f, 0, 0, 0, 0};
        ChrMgr_SetTouchExclusion(exclusion);
        CharaTouch_SetMode(1, 0);
    }
}

void CQuizPairHayaoshi::UpdateAnswer()
{
    // The reaction comes once, in the last two seconds. If the screen switch is running at that
    // moment, the flag stays clear and the test is tried again on the next frame.
    if (!m_bHurry && m_fTimeLeft < kHurryLeft && !ScreenFade_IsSwitching()) {
        m_bHurry = 1;
        RequestSeatReaction(Own() != nullptr ? Own()->m_iSeat : -1, 4);
    }
    if (m_pPanel == nullptr || Own() == nullptr) {
        return;
    }
    // A decided answer is looked at before the time limit, so one made on the last frame still
    // counts. The final text goes out before the code with the judgement.
    if (m_pPanel->m_bDecided) {
        StopTimeLimit();
        SendAnswerText(1);
        const bool right = m_pPanel->Judge() == JUDGE_CORRECT;
        Own()->SetParam(right ? J_CORRECT : J_WRONG);
        QuizComm_SendCode(right ? 5 : 7);
        RequestState(PAIRHAYA_SENT, 0);
        return;
    }
    if (IsTimeUp()) {
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        StopTimeLimit();
        // The seat is marked wrong for the moment. m_bAnswerTimeUp makes EnterWrong turn this into
        // J_TIMEOVER, and the sent state is skipped because there is no answer to hand in.
        Own()->SetParam(J_WRONG);
        QuizComm_SendCode(8);
        m_bAnswerTimeUp = 1;
        RequestState(PAIRHAYA_WRONG, 0);
        return;
    }
    // Sends the unfinished answer to the watchers at most once every 60 frames. If the timer has
    // run out while the panel has nothing complete, it stays below zero and the text goes out on
    // the first frame that is ready.
    m_fSendTimer -= FrameTimer_GetFrameDelta();
    if (m_fSendTimer < 0.0f && m_pPanel->IsInputDone()) {
        m_fSendTimer = kProgressEvery;
        SendAnswerText(0);
    }
}

// A challenging pair's answer wins the match at once when it is right. The panels' command 28
// says only that a typed answer is complete (the four-choice panel has none, and a watcher's
// panel types nothing), so the judgement decides: a wrong answer is judged as any other.
bool CQuizPairHayaoshi::ChallengeWon(int32_t judgement) const { return judgement == J_CORRECT; }

// Follows another seat's answer through its m_iParam and m_iAnswerValue: first the choice is
// mirrored until a judgement arrives, then the judgement is shown once, then the result stays up
// before closing. An answerer that no longer exists goes straight to the close.
void CQuizPairHayaoshi::UpdateWatch()
{
    CQuizPairHayaoshiMember* a = PMember(m_iAnswerer);
    if (a == nullptr) {
        RequestState(PAIRHAYA_CLOSE, 0);
        return;
    }
    const int32_t j = a->m_iParam;
    const float t = GetStateTime();
    CQuizPairHayaoshiMember* partner = PAt(a->m_iPos ^ 1);
    switch (m_iSubStep) {
    case 0:
        if (m_pPanel == nullptr) {
            NextStep();
        } else if (j == J_NONE) {
            // Runs every frame while the answer is open, so the panel shows the answerer's latest
            // choice. Once the judgement is in, the final value is selected for good, except after
            // a time up, where nothing was decided.
            m_pPanel->SetRemoteSelect(a->m_iAnswerValue);
        } else {
            if (j == J_CORRECT || j == J_WRONG) {
                m_pPanel->Select(a->m_iAnswerValue);
            }
            StopTimeLimit();
            NextStep();
        }
        return;
    case 1:
        // Tested before any reaction or effect, because a winning challenge answer is staged by
        // its own state and must not be revealed here first.
        if (PairChallenging(a->m_iPos) && ChallengeWon(j)) {
            RequestState(PAIRHAYA_CHALLENGE_WIN, 0);
            return;
        }
        if (!m_bWatchOnce) {
            m_bWatchOnce = 1;
            if (j == J_CORRECT || j == J_WRONG) {
                RequestSeatReaction(a->m_iSeat, 9);
            }
        }
        // A decided answer is held back for 30 frames, while a time up is shown at once.
        if (t <= kWatchJudge && j != J_TIMEOVER) {
            return;
        }
        RevealAll();
        if (j == J_CORRECT) {
            if (m_pPanel != nullptr) {
                m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
            }
            RequestSeatReaction(a->m_iSeat, 14);
            if (partner != nullptr) {
                RequestSeatReaction(partner->m_iSeat, 12);
            }
            PlayJudgeEffect(QJUDGE_CORRECT, a->m_iPos, 0, 0);
            // Only the partner's result is noted. It is kept for the play record as 1 for right
            // and 2 for wrong, and a rival's answer leaves it alone.
            if (a->m_iPos == 1) {
                m_iPartnerResult = 1;
            }
        } else {
            ChallengeBgm(a->m_iPos);
            if (m_pPanel != nullptr) {
                m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
            }
            RequestSeatReaction(a->m_iSeat, j == J_TIMEOVER ? 18 : 19);
            if (partner != nullptr) {
                RequestSeatReaction(partner->m_iSeat, 17);
            }
            PlayJudgeEffect(j == J_TIMEOVER ? QJUDGE_TIMEUP : QJUDGE_WRONG, a->m_iPos, 0, 0);
            ShowPenaltyText(a->m_iPos);
            if (j == J_WRONG) {
                CharaTouch_SetSeatTimer(a->m_iPos, 1, kCharTimer);
            }
            if (a->m_iPos == 1) {
                m_iPartnerResult = 2;
            }
            EndAnswer(1);
        }
        NextStep();
        return;
    default:
        if (t > kWatchEnd) {
            RequestState(PAIRHAYA_CLOSE, 0);
        }
        return;
    }
}

void CQuizPairHayaoshi::EnterOwnCorrect()
{
    // Shows the result but gives no stars. Those come later from JudgeSeats, which reads the
    // J_CORRECT that UpdateAnswer stored.
    m_bOwnCorrect = 1;
    RevealAll();
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
    }
    if (Own() != nullptr) {
        RequestSeatReaction(Own()->m_iSeat, 14);
    }
    if (PAt(1) != nullptr) {
        RequestSeatReaction(PAt(1)->m_iSeat, 12);
    }
    PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
    Lamp_SetPattern(14);
    m_iOwnResult = 1;
}

void CQuizPairHayaoshi::EnterWrong()
{
    CQuiz4PHayaoshiMember* own = Own();
    RevealAll();
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    }
    ShowPenaltyText(0);
    // Reached from the sent state after a wrong answer, or directly from UpdateAnswer after a time
    // up. The flag tells the two apart and fixes the final judgement, the effect and the reaction.
    const bool timeUp = m_bAnswerTimeUp != 0;
    PlayJudgeEffect(timeUp ? QJUDGE_TIMEUP : QJUDGE_WRONG, 0, 0, 0);
    if (own != nullptr) {
        own->SetParam(timeUp ? J_TIMEOVER : J_WRONG);
        RequestSeatReaction(own->m_iSeat, timeUp ? 18 : 19);
    }
    if (!m_iTutorial) {
        QuizComm_SendCode(timeUp ? 8 : 7);
    }
    if (PAt(1) != nullptr) {
        RequestSeatReaction(PAt(1)->m_iSeat, 17);
    }
    EndAnswer(1);
    Lamp_SetPattern(15);
    ChallengeBgm(0);
    m_iOwnResult = 2;
}

void CQuizPairHayaoshi::ChallengeBgm(int32_t position)
{
    // Changes the music when a challenging pair has missed. If the other pair is not challenging,
    // the first form is played; if both are, the second, unless sound 13 is already playing. A
    // miss by a pair that is not challenging leaves the music alone.
    const bool answering = PairChallenging(position);
    const bool other = PairChallenging(position ^ 2);
    if (answering && !other) {
        GameMgr2_PlayQuizBgm(1, 0);
    } else if (answering && other && !SoundMgr_IsPlaying(13)) {
        GameMgr2_PlayQuizBgm(1, 1);
    }
}

void CQuizPairHayaoshi::ShowPenaltyText(int32_t position)
{
    // In a challenge the text appears only for the challenging pair and uses cell 0. Otherwise the
    // star amount itself is the cell number, so an amount of 2 shows cell 2, and a negative amount
    // shows nothing.
    int32_t n = 0;
    if (m_bChallenge) {
        if (!PairChallenging(position)) {
            return;
        }
    } else {
        n = GameParam_GetW_KessyoStarScaled();
        if (n < 0) {
            return;
        }
    }
    // The sprite may have played before, so clip, frame and following clip are all set back. It
    // then runs once and hides itself.
    m_PenaltyText.SetVisible(1);
    m_PenaltyText.SetAutoHide(1);
    m_PenaltyText.SetLoop(0);
    WzMisc::DrawSpriteCell(&m_PenaltyText, 1, n);
    m_PenaltyText.SetClip(0);
    m_PenaltyText.SetFrame(0.0f);
    m_PenaltyText.ClearNextClip();
}

// ---- the win-through challenge

void CQuizPairHayaoshi::EnterChallengeWin()
{
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        CQuizPairHayaoshiMember* c = PMember(m);
        // Picks out the seats that have been judged by the range from J_CORRECT to J_TIMEOVER, so
        // the numeric order of the HAYA4P_RESULT values matters here.
        if (c == nullptr || c->m_iParam < J_CORRECT || c->m_iParam > J_TIMEOVER) {
            continue;
        }
        c->m_iReaction = HAYA4P_STYLE_CONFIDENT;
        RequestSeatReaction(m, 0);
        if (const CQuizPairHayaoshiMember* partner = PAt(c->m_iPos ^ 1)) {
            RequestSeatReaction(partner->m_iSeat, 26);
        }
        // The code depends on the display position: 10008 for the own seat, 10011 for the rival at
        // position 3.
        Request(kSlotSet, kActData, 10008 + c->m_iPos);
        if (c->m_iPos >= 2) {
            SendMemberEvent(PAIRHAYA_EV_JUDGED, 0, 0, 0);
            SendMemberEvent(PAIRHAYA_EV_CLOSE_TIME, 0, 0, 0);
            SendMemberEvent(PAIRHAYA_EV_CLOSED, 0, 0, 0);
        }
    }
    ScreenFade_StartSwitch(0, 0);
    SendMemberEvent(PAIRHAYA_EV_DIM, 0, 0, 0);
    if (!m_iTutorial) {
        // This path never enters the close state, which normally sends code 10, so the seat is
        // closed for the other cabinets from here.
        QuizComm_SendCode(10);
    }
}

// Does in one place what the close and judge states do for an ordinary answer, because this path
// goes straight to the end. After 240 frames it reveals the question and gives out stars, effects,
// results and press times, then it waits before ending.
void CQuizPairHayaoshi::UpdateChallengeWin()
{
    const float t = GetStateTime();
    bool penalty = false;
    switch (m_iSubStep) {
    case 0:
        if (t <= kChallengeReveal) {
            return;
        }
        RevealAll();
        SendMemberEvent(PAIRHAYA_EV_JUDGED, 0, 0, 0);
        for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
            CQuizPairHayaoshiMember* c = PMember(m);
            if (c == nullptr) {
                continue;
            }
            if (c->m_iParam == J_CORRECT) {
                PlayJudgeEffect(QJUDGE_CORRECT, c->m_iPos, 0, 0);
                GameMgr2_AddScore(m, GameParam_GetW_KessyoStarScaled(), 18, 0);
                TableDspMgr_SetWallEffect(m, 1, 1);
                NoteResult(c->m_iPos, 1);
            } else if (Wrong(c->m_iParam)) {
                ChallengeBgm(c->m_iPos);
                RequestSeatReaction(m, 15);
                if (const CQuizPairHayaoshiMember* partner = PAt(c->m_iPos ^ 1)) {
                    RequestSeatReaction(partner->m_iSeat, 17);
                }
                CharaTouch_SetSeatTimer(c->m_iPos, 1, kCharTimer);
                CharaTouch_SetSeatTimer(c->m_iPos ^ 1, 1, kCharTimer);
                EndAnswer(1);
                Request(kSlotSet, kActData, 0);
                if (m_pPanel != nullptr) {
                    m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
                }
                PlayJudgeEffect(c->m_iParam == J_TIMEOVER ? QJUDGE_TIMEUP : QJUDGE_WRONG, c->m_iPos, 0, 0);
                ShowPenaltyText(c->m_iPos);
                GameMgr2_AddScore(m, GameParam_GetW_KessyoStarPair(), 18, 0);
                NoteResult(c->m_iPos, 2);
                penalty = true;
            }
            SendPressTime(c);
        }
        NextStep();
        // Set after NextStep so that it has the last word on the step: 1 waits 180 frames after a
        // win, 2 takes the default branch with its shorter wait of 120.
        m_iSubStep = penalty ? 2 : 1;
        return;
    case 1:
        if (t > kChallengeEnd) {
            RequestState(PAIRHAYA_END, 0);
        }
        return;
    default:
        if (t > kChallengePenaltyEnd) {
            // The ordinary path sends this command in EnterJudge, which is not passed here.
            QuizMgr_SubCommand(34, 0, 0);
            RequestState(PAIRHAYA_END, 0);
        }
        return;
    }
}

// Keeps the results that EndQuiz records, 1 for right and 2 for wrong. Positions 2 and 3 are the
// rivals and leave no trace.
void CQuizPairHayaoshi::NoteResult(int32_t position, int32_t result)
{
    if (position == 0) {
        m_iOwnResult = result;
    } else if (position == 1) {
        m_iPartnerResult = result;
    }
}

// ---- [judge]

void CQuizPairHayaoshi::EnterClose()
{
    SendMemberEvent(PAIRHAYA_EV_TEXT_ON, 0, 0, 0);
    if (Own() != nullptr) {
        // UpdateClose waits for every seat, so the own one has to be finished here whichever way
        // the close was reached.
        Own()->SetPhase(PH_DONE);
    }
    m_bResultShown = 1;
    m_bBuzzCutIn = 0;
    ResetSeatDisplays(0, 0);
    if (!m_iTutorial) {
        QuizComm_SendCode(10);
    }
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    }
    if (!m_bAnnounced) {
        Request(kSlotSet, kActData, kCodeNobody);
        SendMemberEvent(PAIRHAYA_EV_FADE, 1, 0, 0);
    }
    StopRevealSound();
    SendMemberEvent(PAIRHAYA_EV_DIM, 0, 0, 0);
}

void CQuizPairHayaoshi::UpdateClose()
{
    // A first press can become known after this cabinet has closed, for example when its own time
    // ran out while another seat's press was still on its way. The quiz then goes back to announce
    // and watch it. Setting m_bAnnounced keeps this from happening a second time.
    if (!m_bAnnounced) {
        const CQuizPairHayaoshiMember* first = FirstRanked();
        if (first != nullptr && first->m_iPos == 1) {
            RequestState(PAIRHAYA_OWN_FIRST, 0);
        } else if (first != nullptr && first->m_iPos >= 2) {
            RequestState(PAIRHAYA_RIVAL_FIRST, 0);
        }
        m_bAnnounced = first != nullptr && first->m_iPos > 0 ? 1 : m_bAnnounced;
    }
    // Judging waits until each seat is done or closed; empty seats count as finished. One that
    // stays in the reading or answering phase holds the quiz here.
    bool done = true;
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        done = done && (PMember(m) == nullptr || Finished(PMember(m)->m_iPhase));
    }
    if (done) {
        RequestState(PAIRHAYA_JUDGE, 0);
    }
}

void CQuizPairHayaoshi::EnterJudge()
{
    // Clears the screen for the judging. The stars are not given here but by JudgeSeats, once
    // UpdateJudge has waited 40 frames.
    Request(kSlotSet, kActData, kCodeJudge);
    SendMemberEvent(PAIRHAYA_EV_JUDGED, 0, 0, 0);
    SendMemberEvent(PAIRHAYA_EV_CLOSE_TIME, 0, 0, 0);
    SendMemberEvent(PAIRHAYA_EV_CLOSED, 0, 0, 0);
    CharaTouch_SetMode(0, 0);
    ResetSeatDisplays(0, 0);
    if (CSprite* s = m_HayaoshiGroup.GetSprite(kItemRights)) {
        PlayOut(s);
    }
    QuizMgr_SubCommand(34, 0, 0);
    SendMemberEvent(PAIRHAYA_EV_FADE, 1, 0, 0);
}

// Makes sure each press time is sent by one cabinet: a player's by the player's own, a CPU seat's
// by the party master. Seats without a press, or with the -1 left by SettleRanks, are skipped.
void CQuizPairHayaoshi::SendPressTime(const CQuizPairHayaoshiMember* m)
{
    if (m != nullptr && m->m_iPressTime > 0 && (m->m_iSelf || (m->m_iCpu && Game_IsPartyMaster()))) {
        GameMgr2_SendAnswerTime(m->m_iSeat, m->m_iPressTime);
    }
}

void CQuizPairHayaoshi::JudgeSeats()
{
    const int32_t correct = GameParam_GetW_KessyoStarScaled();
    const int32_t penalty = GameParam_GetW_KessyoStarPair();
    // The first right and the first wrong seat in member order are remembered, so that one sound
    // is chosen after the loop instead of one for each seat.
    int32_t soundSeat = -1, soundWrongSeat = -1;
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        CQuizPairHayaoshiMember* c = PMember(m);
        if (c == nullptr) {
            continue;
        }
        CQuizPairHayaoshiMember* partner = PAt(c->m_iPos ^ 1);
        if (c->m_iParam == J_CORRECT) {
            GameMgr2_AddScore(m, correct, 18, 0);
            TableDspMgr_SetWallEffect(m, 1, 1);
            RequestSeatReaction(m, c->m_iAnswerOrder != 0 ? 12 : 11);
            if (partner != nullptr) {
                RequestSeatReaction(partner->m_iSeat, 12);
            }
            if (c->m_iSelf) {
                RecordAnswerStat(0, 10, 0);
                Lamp_SetPattern(14);
            }
            SendPressTime(c);
            soundSeat = soundSeat < 0 ? m : soundSeat;
        } else if (Wrong(c->m_iParam)) {
            // Without a challenge a miss pays the others instead of costing the seat. If member 1
            // is wrong and nobody sits out, members 0, 2 and 3 each get the amount of a right
            // answer, member 1's partner included.
            if (!m_bChallenge) {
                // The stars go to every other seat that plays.
                for (int32_t o = 0; o < QUIZ4P_SEATS; o++) {
                    const CQuizPairHayaoshiMember* x = PMember(o);
                    if (x != nullptr && !x->m_iSitsOut && !Wrong(x->m_iParam)) {
                        GameMgr2_AddScore(o, correct, 18, 0);
                    }
                }
            } else if (PairChallenging(c->m_iPos)) {
                GameMgr2_AddScore(m, penalty, 18, 0);
            } else if (!GameMgr2_GetQuizOption()) {
                NamePlate_ShowPointEffect(m, 0, 24); // the plate's miss effect, CNamePlate::PlayEffect (0, 24)
                QuizMgr_SubCommand(35, c->m_iPos, 0);
            }
            if (partner != nullptr) {
                RequestSeatReaction(partner->m_iSeat, 17);
            }
            RequestSeatReaction(m, 18);
            CharaTouch_SetSeatTimer(c->m_iPos, 1, kCharTimer);
            CharaTouch_SetSeatTimer(c->m_iPos ^ 1, 1, kCharTimer);
            TableDspMgr_SetWallEffect(m, 2, 1);
            SendPressTime(c);
            if (c->m_iSelf) {
                RecordAnswerStat(1, -10, 0);
                Lamp_SetPattern(15);
            }
            soundWrongSeat = soundWrongSeat < 0 ? m : soundWrongSeat;
        }
    }
    const CQuizPairHayaoshiMember* own = PMember(Own() != nullptr ? Own()->m_iSeat : -1);
    // One result sound is played, and the own result comes first, right or wrong. Then follow
    // another seat's right answer and another seat's wrong one. If no seat was judged either way,
    // the draw effect is shown.
    if (own != nullptr && own->m_iParam == J_CORRECT) {
        QuizSe_Play(QUIZSE_CORRECT, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/09_Yorokobi.adx", 0);
    } else if (own != nullptr && Wrong(own->m_iParam)) {
        QuizSe_Play(QUIZSE_WRONG, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/11_Zannen.adx", 0);
    } else if (soundSeat >= 0) {
        QuizSe_PlayFor(QUIZSE_CORRECT, PMember(soundSeat)->m_iPos, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/09_Yorokobi.adx", 0);
    } else if (soundWrongSeat >= 0) {
        QuizSe_PlayFor(QUIZSE_WRONG, PMember(soundWrongSeat)->m_iPos, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/11_Zannen.adx", 0);
    } else {
        PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
    }
}

void CQuizPairHayaoshi::UpdateJudge()
{
    // The step counter makes JudgeSeats run exactly once, which matters because each call adds
    // stars. After that the state waits for the round effect as well as for its 80 frames, so a
    // long effect is not cut off.
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        if (t > kJudgeFrom) {
            JudgeSeats();
            NextStep();
        }
        return;
    case 1:
        if (GameMgr2_IsRoundEffectDone() && t > kJudgeRoundFx) {
            NextStep();
        }
        return;
    default:
        if (t > kJudgeBanners) {
            for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
                // Command 37 goes only to the positions for which query 15 reports something above
                // zero.
                if (QuizMgr_SubQuery(15, p, 0) > 0) {
                    QuizMgr_SubCommand(37, p, -1);
                }
            }
            RequestState(PAIRHAYA_END, 0);
        }
        return;
    }
}

// ---- [end]

void CQuizPairHayaoshi::RemoveCover()
{
    // Each question variant keeps its cover in a different place, so the variant decides who has
    // to hide it. The sprite of this class is used for the variants not named here.
    switch (m_iVariant) {
    case HAYA4P_RENSOU:
        if (m_pRensou != nullptr) {
            m_pRensou->HideCover();
        }
        break;
    case HAYA4P_VISUAL: FastPanelSystem_HideCover(); break;
    case HAYA4P_TECHNICAL: FastTechSystem_HideCover(); break;
    default: PlayOut(&m_CoverSprite); break;
    }
}

void CQuizPairHayaoshi::EndQuiz()
{
    SendMemberEvent(11, 0, 0, 0);
    RemoveCover();
    CloseReveal();
    // A tutorial leaves neither a play record nor a log. For a real quiz, the second record holds
    // the own result, the partner's result and the pair flags, with a result of 1 for right and 2
    // for wrong.
    if (!m_iTutorial) {
        if (CPlayerData* pd = Game_GetMyPlayerData()) {
            const int32_t kind = QuizMgr_GetQuizKind();
            pd->RecordQuizResult(kind, 0, -1, -1, -1, -1);
            pd->RecordQuizResult(kind, 30, m_iOwnResult, m_iPartnerResult, m_iPairFlags, -1);
        }
        WriteBookLog();
    }
}

void CQuizPairHayaoshi::WriteBookLog()
{
    if (m_iVariant == HAYA4P_TECHNICAL) {
        BookLog_Printf("-TKIND %d", QuizMgr_SubQuery(13, 0, 0));
    }
    BookLog_Printf("-K %d", m_iPairFlags);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        const CQuizPairHayaoshiMember* m = PAt(p);
        if (m == nullptr) {
            continue;
        }
        // The CPU test comes first, so a CPU seat is logged as C even if it is also marked as
        // dropped.
        const char* letter = m->m_iCpu ? "C" : m->m_iDropped ? "O" : "H";
        const int32_t rep = Game_GetPairTurn(p) ? 1 : 0;
        if (m->m_iSitsOut) {
            // A seat that sits out has no judgement, rank or time, so N stands in for them. A CPU
            // at position 3, member 1, without the pair turn gives "-R C,0,3,1,N".
            BookLog_Printf("-R %s,%d,%d,%d,N", letter, rep, p, m->m_iSeat);
        } else {
            BookLog_Printf("-R %s,%d,%d,%d,%d,%d,%d,%s", letter, rep, p, m->m_iSeat, m->m_iParam, m->m_iAnswerOrder,
                           m->m_iPressTime, m->m_AnswerText.GetText());
        }
    }
    const CQuiz4PHayaoshiMember* own = Own();
    if (own == nullptr) {
        return;
    }
    // Adds one line for the own outcome, such as "-O 150,0" for a right answer pressed first after
    // one and a half seconds. J_NO_RIGHT has no line of its own and can be told only from the -R
    // line.
    switch (own->m_iParam) {
    case J_NO_PRESS: BookLog_Printf("-T"); break;
    case J_CORRECT: BookLog_Printf("-O %d,%d", own->m_iPressTime, own->m_iAnswerOrder); break;
    case J_WRONG:
    case J_TIMEOVER: BookLog_Printf("-X %d,%d", own->m_iPressTime, own->m_iAnswerOrder); break;
    case J_OUT: BookLog_Printf("-N"); break;
    default: break;
    }
}

// ---- [messages]

// A four-choice value is a choice 0-3; a typed one holds a key 0-4 in each 3-bit position.
bool CQuizPairHayaoshi::ValidAnswerValue(int32_t v) const
{
    // Must come before the loop: shifting a negative number right usually keeps its sign, so the
    // value would never reach zero.
    if (v < 0) {
        return false;
    }
    if (m_bFourChoice) {
        return v < 4;
    }
    // Reads three bits at a time from the low end. The value 10 splits into 2 and 1 and passes,
    // while 13 splits into 5 and 1 and fails on the 5. Zero skips the loop and is valid.
    for (; v != 0; v >>= 3) {
        if ((v & 7) > 4) {
            return false;
        }
    }
    return true;
}
