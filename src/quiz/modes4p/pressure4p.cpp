// pressure4p.cpp -- the four-player answer-speed quiz: the question and card message, answering,
// the answers of the other cabinets, ranking by speed, points and the challenge card, records,
// the tutorial, and the seat controller with its CPU plan
//
// [mode] [states] [answering] [results] [messages] [tutorial] [seat controller]
#include "quiz/modes4p/pressure4p.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/panels/yontaku.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"

namespace {

// Used for the mode's message group and for each seat's own group, so one row supplies both. The
// mode reads items 0 and 1 from its group, and the seat controller reads items 2 to 8 from its
// own.
constexpr int32_t kRow = 60;
constexpr int32_t kItemOwner = 0, kItemNonOwner = 1;
// An item with Pos in its name is a carrier: Setup reads the seat's place from it and moves the
// matching item there. kItemRankPos places both kItemRank and kItemFirst.
constexpr int32_t kItemTime = 2, kItemTimePos = 3, kItemRank = 4, kItemFirst = 5, kItemRankPos = 6;
constexpr int32_t kItemButton = 7, kItemButtonPos = 8;

// kSlotChara and kSlotAnswer are bases to which a screen position 0 to 3 is added, giving 70 to 73
// and 93 to 96. kSlotCommon comes right after the first range, so a position of 4 would hit it.
constexpr int32_t kSlotChara = 70, kSlotCommon = 74, kSlotAnswer = 93;
using Modes4P::kActStart, Modes4P::kActStop, Modes4P::kActData, Modes4P::kActPause, Modes4P::kActResume;
constexpr int32_t kKind = 24;
// A card is settled on top of the normal points. A holder who meets the condition gets 5 + 15 =
// 20, one who is correct but too slow gets 5 - 10 = -5, and one who is wrong gets -5 - 10 = -15.
constexpr int32_t kPoints = 5, kCardBonus = 15, kCardLoss = 10;
// The correct and wrong codes carry time, reaction and choice, packed by SendAnswer. The waiting
// code carries no answer.
constexpr int32_t kCodeCorrect = 2, kCodeWrong = 3, kCodeWaiting = 5;

using Modes4P::Request;

// Plays clip 1 from its start and hides the sprite afterwards. The show code queues clip 2 as the
// next clip, so the queue is cleared here to keep the sprite from running on into it. A null
// sprite is accepted.
void Closing(CSprite* s)
{
    if (s != nullptr) {
        s->SetClip(1);
        s->SetFrame(0.0f);
        s->ClearNextClip();
        s->SetAutoHide(1);
    }
}

// The card condition N.
int32_t CardCondition() { return QuizMgr_SubQuery(21, 0, 0); }

// One scripted answer. The time is in 1/100 s, and the rank counts correct answers alone, with -1
// for a wrong one.
struct TutorialAnswer {
    int32_t seat, time, rank, choice, reaction;
};
// Sorted by time, since UpdateTutorial plays the entries in index order. Seat 3 is the wrong one,
// so seat 1 at 218 has rank 2 although three seats were faster. The waits in UpdateTutorial and
// its test for seat 3 must change together with this table.
const TutorialAnswer kTutorialAnswers[4] = {
    {0, 150, 0, 1, 2}, {2, 185, 1, 1, 1}, {3, 207, -1, 0, 0}, {1, 218, 2, 1, 0}};

} // namespace

// ---- [mode]

CQuiz4PPressure::CQuiz4PPressure(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    m_MessageGroup.Create(kRow);
    // The three-choice questions of format 15 take the four-choice panel's three-choice form
    // (command 26 at the intro).
    m_pPanel = new CAnswerPanelYontaku(this);
    CreateMembers();
    RequestState(PRES4P_INTRO, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("解答スピードを競うクイズです。");
        QuizFx_PlayVoice("system_mirk/500000152.adx", 699);
    }
}

CQuiz4PPressure::~CQuiz4PPressure() = default;

void CQuiz4PPressure::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuiz4PPressureMember>(seat, position, isCpu, isSelf, seed);
}

// Takes a screen position, not a seat, so callers that hold a member pass m_iPos. A value above 0
// is treated as holding the challenge card. Other nonzero values matter just to the tie-break in
// CalcSpeedRank.
int32_t CQuiz4PPressure::CardOf(int32_t position) { return QuizMgr_SubQuery(19, position, 0); }

void CQuiz4PPressure::Update()
{
    CQuiz4PBase::Update();
    m_MessageGroup.Evaluate();
    m_MessageGroup.UpdateScaled(1.0f);
    // Runs the reach sound's wait down by the frame delta and stops it at zero. ShowAnswered sets
    // it.
    m_fReachSoundWait =
        m_fReachSoundWait - FrameTimer_GetFrameDelta() > 0.0f ? m_fReachSoundWait - FrameTimer_GetFrameDelta() : 0.0f;
    CheckMessage();
}

void CQuiz4PPressure::Draw()
{
    CQuiz4PBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_MessageGroup.Draw();
}

// Repeats the per-seat part of CloseAnswering, so that characters paused and touch areas enabled
// by ShowAnswered are put back even if the mode ends before the results state.
void CQuiz4PPressure::Kill()
{
    CQuiz4PBase::Kill();
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotChara + p, kActResume);
        Request(kSlotAnswer + p, kActStop);
        SetTouchEnable(p, 0);
    }
}

// Reached through a member's event 5, for the own answer, received answers, CPU answers and the
// tutorial alike. It counts answers in the order they arrive here, which can differ from the order
// by answer time that CalcSpeedRank finds later.
void CQuiz4PPressure::ShowAnswered(int32_t seat)
{
    const CQuiz4PPressureMember* m = PMember(seat);
    const int32_t k = m_iAnsweredCount;
    if (m == nullptr || m->m_iPos < 0 || m->m_iPos > 3 || k < 0 || k > 3) {
        return;
    }
    const int32_t p = m->m_iPos;
    // Answers that come within 10 time units of the last sound share it instead of restarting it.
    if (m_fReachSoundWait <= 0.0f) {
        QuizFx_PlaySe("se/camera_reach.adx", 374);
        m_fReachSoundWait = 10.0f;
    }
    Request(kSlotChara + p, kActPause);
    Request(kSlotAnswer + p, kActStart);
    SetTouchEnable(p, 1);
    // The first answer switches the whole screen over: the common slot is paused and the answer
    // slots of the four positions start together. Later answers change just their own position.
    if (k == 0) {
        Request(kSlotCommon, kActPause);
        for (int32_t q = 0; q < QUIZ4P_SEATS; q++) {
            Request(kSlotAnswer + q, kActStart);
        }
    }
    // The shifted bit tells the order of answering: the first answer sends 0x610000 + 4501, the
    // second 0x620000 + 4501, the third 0x640000 + 4501 and the fourth 0x680000 + 4501. The guard
    // above keeps k within 0 to 3.
    Request(kSlotAnswer + p, kActData, 0x600000 + (0x10000 << k) + 4501);
    m_iAnsweredCount = k + 1;
}

// The rank is the number of other seats that go before this one, so 0 is the fastest. With all set
// every seat counts, otherwise just the correct ones. For times 150, 185 (wrong) and 207, the last
// seat has rank 2 with all and rank 1 without. The seat's own verdict is not tested, so callers
// must ask for the correct rank of correct seats alone.
int32_t CQuiz4PPressure::CalcSpeedRank(int32_t seat, int32_t all) const
{
    const CQuiz4PPressureMember* me = PMember(seat);
    if (me == nullptr) {
        return 0;
    }
    int32_t rank = 0;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PPressureMember* o = PMember(s);
        if (o == nullptr || o == me || (!all && o->m_iParam != PRES4P_CORRECT)) {
            continue;
        }
        bool before = o->m_iAnswerTime < me->m_iAnswerTime;
        // Ties are settled in a fixed order of tests: human or CPU, card, score, seat number. The
        // first test that tells the two seats apart decides.
        if (o->m_iAnswerTime == me->m_iAnswerTime) {
            if ((o->m_iCpu != 0) != (me->m_iCpu != 0)) {
                before = !o->m_iCpu; // a human before a CPU
            } else if (CardOf(me->m_iPos) > 0) {
                before = true; // the card holder after the other
            } else if (CardOf(o->m_iPos) != 0 || CardOf(me->m_iPos) != 0) {
                // This also covers the other seat being the card holder: it is then not counted
                // before this seat, which mirrors the branch above.
                before = false; // any other card value: neither goes first
            } else if (GameMgr2_GetScore(s) != GameMgr2_GetScore(seat)) {
                // The seat with the lower score is placed first. The result therefore depends on
                // when it is asked, as awarding points can change it.
                before = GameMgr2_GetScore(s) < GameMgr2_GetScore(seat);
            } else {
                before = s < seat;
            }
        }
        rank += before ? 1 : 0;
    }
    return rank;
}

// ---- [states]

void CQuiz4PPressure::ShowCardMessage(int32_t tutorialForm)
{
    // The condition is the number of correct ranks that win: UpdateResults accepts ranks below n.
    // The cells start at n = 2, so a condition of 3 shows cell 1.
    const int32_t n = CardCondition();
    // Position 0 chooses between the holder's message and the one for everybody else. The tutorial
    // forces the holder's form without any card being held, and leaves out its sounds.
    if (tutorialForm || CardOf(0) > 0) {
        if (CSprite* s = m_MessageGroup.GetSprite(kItemOwner)) {
            s->SetVisible(1);
            WzMisc::DrawSpriteCell(s, 7, n - 2);
            s->SetClip(0);
            s->SetFrame(0.0f);
            // Clip 2 follows the entrance and the message stays up until UpdateResults closes it,
            // unlike the other form below, which hides itself.
            s->SetNextClip(2);
        }
        if (!tutorialForm) {
            QuizFx_PlaySe("se/Hitting.adx", 276);
            QuizFx_PlaySe("se/Rank_1st.adx", 336);
        }
        return;
    }
    bool anyCard = false;
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        anyCard = anyCard || CardOf(p) > 0;
    }
    if (CSprite* s = m_MessageGroup.GetSprite(kItemNonOwner)) {
        s->SetVisible(1);
        // Cell 0 is for a card held by another seat. With no card in play, the quiz option picks
        // cell 2 and its absence cell 1.
        WzMisc::DrawSpriteCellF(s, 1, anyCard ? 0.0f : GameMgr2_GetQuizOption() ? 2.0f : 1.0f);
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetAutoHide(1);
    }
    QuizFx_PlaySe("se/slide_in.adx", 498);
}

// Seats without a name plate are skipped. The argument is a plain function pointer, so a lambda
// passed here cannot capture anything.
void CQuiz4PPressure::ForPlates(void (*fn)(CNamePlateV2*))
{
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(m, 1)) {
            fn(plate);
        }
    }
}

// A seat without a plate counts as ready, otherwise an absent plate would hold the plates state
// forever.
bool CQuiz4PPressure::PlatesReady() const
{
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        const CNamePlateV2* plate = ScrDspMgr_FindNamePlate(m, 1);
        if (plate != nullptr && !plate->IsReady()) {
            return false;
        }
    }
    return true;
}

void CQuiz4PPressure::InitState()
{
    DebugLog("[CQuiz4PPressure]%d_Init", GetState());
    const bool firstQuiz = GameMgr2_GetQuizNo() == 0 && !m_iTutorial;
    switch (GetState()) {
    case PRES4P_INTRO:
        m_pPanel->Command(ANSCMD_THREE_CHOICES, 0, 0);
        if (m_iTutorial) {
            m_pPanel->LoadSampleQuestion();
            Tutorial_SetMessage("正解するとポイント獲得、間違えると減点です。");
            QuizFx_PlayVoice("system_mirk/500000153.adx", 700);
        } else {
            m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        }
        // Holds the question text back at zero. The answering and tutorial states raise the value
        // with time.
        m_pPanel->m_fReveal = 0.0f;
        ShowCardMessage(0);
        break;
    case PRES4P_PLATES:
        for (int32_t code : {ANSCMD_OPEN, ANSCMD_QUESTION_ON, ANSCMD_CHOICES_ON}) {
            m_pPanel->Command(code, 0, 0);
        }
        if (firstQuiz) {
            // Done on the first question alone. UpdateState waits until the plates are ready after
            // this change, and ExitState then opens them.
            ForPlates([](CNamePlateV2* p) { p->ChangeKind(6); });
        }
        break;
    case PRES4P_ANSWERING: OpenAnswering(); break;
    case PRES4P_OWN_ANSWER: SubmitOwnAnswer(); break;
    case PRES4P_OWN_CORRECT:
    case PRES4P_OWN_WRONG:
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        // On a time-up no answer was submitted, so the judge effect and the wrong mark are raised
        // here.
        if (GetState() == PRES4P_OWN_WRONG && m_bTimeUp) {
            PlayJudgeEffect(QJUDGE_TIMEUP, 0, 0, 0);
            m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
        }
        if (Own() != nullptr) {
            // The parameter is the verdict that ranking and results read later, and phase 4 is
            // what the waiting state looks for. Both must be set for the own seat too, as its own
            // messages are ignored in ApplyReceived.
            Own()->SetParam(GetState() == PRES4P_OWN_CORRECT ? PRES4P_CORRECT : PRES4P_WRONG);
            Own()->SetPhase(4);
        }
        break;
    // Tells the other cabinets that this seat is through. ApplyMessage answers it by moving the
    // seat to phase 4.
    case PRES4P_WAITING: QuizComm_SendCode(kCodeWaiting); break;
    case PRES4P_RESULTS: CloseAnswering(); break;
    case PRES4P_END:
        SendMemberEvent(10, 0, 0, 0);
        if (GameMgr2_GetQuizOption() && !m_iTutorial) {
            ForPlates([](CNamePlateV2* p) { p->Close(); });
        }
        break;
    default: break;
    }
}

void CQuiz4PPressure::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case PRES4P_INTRO: {
        const float waits[3] = {30.0f, 40.0f, 20.0f};
        // The step is tested before it indexes the array. The last pass below raises it to 3,
        // which would otherwise read past the three waits.
        if (m_iSubStep > 2 || t <= waits[m_iSubStep]) {
            break;
        }
        if (m_iSubStep == 0) {
            QuizFx_PlaySe("se/Emblem_In.adx", 236);
        } else if (m_iSubStep == 1) {
            QuizFx_PlaySe("se/slide_out.adx", 499);
        } else {
            RequestState(PRES4P_PLATES, 0);
        }
        NextStep();
        break;
    }
    case PRES4P_PLATES:
        if (m_iTutorial || PlatesReady()) {
            RequestState(PRES4P_ANSWERING, 0);
        }
        break;
    case PRES4P_ANSWERING:
        if (TouchPanel_IsTrigger() && !m_iTutorial) {
            QuizFx_PlayVoice("system_mirk/mirk_000000064.adx", 1325);
        }
        // The reveal grows by one for every 3 time units, for example 10 at t = 30.
        m_pPanel->m_fReveal = t / 3.0f;
        if (m_pPanel->m_bDecided) {
            if (Own() != nullptr) {
                // Converts frames at 60 a second to 1/100 s, so t = 90 gives 150. Times of the
                // other seats use the same unit, as the ranking compares them directly.
                Own()->m_iAnswerTime = int32_t(t * 100.0f / 60.0f);
            }
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            RequestState(PRES4P_OWN_ANSWER, 0);
        } else if (IsTimeUp()) {
            // The time-up path skips PRES4P_OWN_ANSWER, so it must send the answer itself. The
            // time and the choice are set first because SendAnswer packs them from the member. The
            // full limit counts as the time, and choice -1 marks a seat that did not answer.
            m_bTimeUp = 1;
            RequestState(PRES4P_OWN_WRONG, 0);
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            if (Own() != nullptr) {
                Own()->m_iAnswerTime = GetAnswerTime();
                Own()->m_iChoice = -1;
            }
            SendAnswer(kCodeWrong);
        }
        break;
    case PRES4P_OWN_ANSWER:
        // SubmitOwnAnswer sent the verdict of the same Judge call on entering this state, so the
        // own screen and the other cabinets agree.
        RequestState(m_pPanel->Judge() == JUDGE_CORRECT ? PRES4P_OWN_CORRECT : PRES4P_OWN_WRONG, 0);
        break;
    case PRES4P_OWN_CORRECT:
    case PRES4P_OWN_WRONG:
        if (t > (m_bTimeUp && GetState() == PRES4P_OWN_WRONG ? 90.0f : 45.0f)) {
            RequestState(PRES4P_WAITING, 0);
        }
        break;
    case PRES4P_WAITING:
        if (m_iSubStep == 0) {
            bool all = true;
            for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                const CQuiz4PPressureMember* m = PMember(s);
                // Results start once no seat is still answering. An empty seat counts as finished,
                // and CPU or dropped seats reach phase 4 through their plan in the member's
                // Update.
                all = all && (m == nullptr || m->m_iPhase == 4 || m->m_iPhase == 5);
            }
            if (all) {
                NextStep();
            }
        } else if (t > 30.0f) {
            RequestState(PRES4P_RESULTS, 0);
        }
        break;
    case PRES4P_RESULTS: UpdateResults(); break;
    case PRES4P_END:
        if (GameMgr2_GetQuizOption() && !m_iTutorial) {
            // With the quiz option, the plates closed on entry get kind 3 after 15 time units, and
            // the end also waits until they are ready. Without it, or in the tutorial, just the 30
            // units count.
            if (!m_iSubStepDone && t > 15.0f) {
                m_iSubStepDone = 1;
                ForPlates([](CNamePlateV2* p) { p->ChangeKind(3); });
            }
            if (!m_iSubStepDone || !PlatesReady() || t <= 30.0f) {
                break;
            }
        } else if (t <= 30.0f) {
            break;
        }
        // The step is raised along with Finish, so it is called once even if the state is updated
        // again.
        if (m_iSubStep == 0) {
            NextStep();
            Finish();
        }
        break;
    case PRES4P_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

void CQuiz4PPressure::ExitState()
{
    switch (GetState()) {
    case PRES4P_PLATES:
        if (GameMgr2_GetQuizNo() == 0 && !m_iTutorial) {
            ForPlates([](CNamePlateV2* p) { p->Open(); });
        }
        if (m_iTutorial) {
            // UpdateState has just asked for the answering state. This later request sends the
            // tutorial to its scripted state instead.
            RequestState(PRES4P_TUTORIAL, 0);
        }
        break;
    case PRES4P_ANSWERING: {
        // Takes back the answer type, time limit, touch exclusion and touch mode set by
        // OpenAnswering. Doing it on exit covers both ways out, a decided answer and a time-up.
        QuizMgr_SetAnswerType(0);
        StopTimeLimit();
        const float none[8] = {};
        ChrMgr_SetTouchExclusion(none);
        CharaTouch_SetMode(0, 0);
        break;
    }
    case PRES4P_OWN_ANSWER:
        m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
        m_pPanel->Command(ANSCMD_ANSWER_SHOWN3, 0, 0);
        break;
    case PRES4P_WAITING: m_pPanel->Command(ANSCMD_CLOSE, 0, 0); break;
    case PRES4P_RESULTS: RecordResults(); break;
    default: break;
    }
}

// ---- [answering]

void CQuiz4PPressure::OpenAnswering()
{
    // On entry to answering, the card holder's character gets a fixed reaction and the others a
    // random one of three.
    Request(kSlotCommon, kActData, 0);
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuiz4PMember* m = Member(s)) {
            const int32_t code = CardOf(m->m_iPos) > 0
                                     ? 1110
                                     : Quiz_PickReaction(int32_t(jbRandomInt(3)), 3100, 3110, 3120, 3100, 3110, 3120);
            Request(kSlotChara + m->m_iPos, kActData, code);
        }
    }
    for (int32_t code : {ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, ANSCMD_HIDE_ANSWER}) {
        m_pPanel->Command(code, 0, 0);
    }
    // The limit is held in 1/100 s and converted to frames here, the reverse of the answer time:
    // 1000 becomes 600.
    StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, -1);
    // Event 3 moves the members from phase 0 to phase 1, in which CPU and dropped seats begin to
    // count their answer time.
    SendMemberEvent(3, 0, 0, 0);
    QuizMgr_SetAnswerType(4);
    const float exclusion[8] = {218.0f, 322.0f, 817.0f, 568.0f, 0, 0, 0, 0};
    ChrMgr_SetTouchExclusion(exclusion);
    CharaTouch_SetMode(1, 0);
}

void CQuiz4PPressure::SendAnswer(int32_t code)
{
    const CQuiz4PPressureMember* own = Own();
    if (own == nullptr) {
        return;
    }
    QuizComm m;
    m.m_Code = uint8_t(code);
    // The order time, reaction, choice is read back as halves 0, 1 and 2 in ApplyMessage, so both
    // places must change together.
    m.PackHalves(own->m_iAnswerTime, own->m_iReaction, own->m_iChoice);
    m.Send();
}

void CQuiz4PPressure::SubmitOwnAnswer()
{
    CQuiz4PPressureMember* own = Own();
    m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
    if (own == nullptr) {
        return;
    }
    own->OnEvent(5, 0, 0, 0);
    own->m_iChoice = m_pPanel->GetSelect();
    // With 60 or less left the reaction is 0, and this test comes first. Otherwise an answer
    // faster than 1.20 s gives 2, and any other keeps the value the member already had.
    if (m_fTimeLeft <= 60.0f) {
        own->m_iReaction = 0;
    } else if (own->m_iAnswerTime < 120) {
        own->m_iReaction = 2;
    }
    SendAnswer(m_pPanel->Judge() == JUDGE_CORRECT ? kCodeCorrect : kCodeWrong);
}

// Shared by the results state and step 4 of the tutorial. It resumes the characters ShowAnswered
// paused, so it must run before reactions are sent to them.
void CQuiz4PPressure::CloseAnswering()
{
    Request(kSlotCommon, kActData, 4000);
    SendMemberEvent(6, 0, 0, 0);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotChara + p, kActResume);
        Request(kSlotAnswer + p, kActStop);
        SetTouchEnable(p, 0);
    }
}

// ---- [results]

// The correct or wrong reaction, wall effect and card mark of a seat (withPoints: the 5 points).
void CQuiz4PPressure::ShowSeatResult(int32_t seat, int32_t correct, int32_t withPoints)
{
    CQuiz4PPressureMember* m = PMember(seat);
    if (m == nullptr) {
        return;
    }
    // The reaction number picks one of the variants below. The tutorial passes withPoints as 0,
    // which shows the same effects but leaves out the score and the seat timer.
    const int32_t i = m->m_iReaction;
    if (correct) {
        TableDspMgr_SetWallEffect(seat, 1, 0);
        Request(kSlotChara + m->m_iPos, kActData, Quiz_PickReaction(i, 5300, 5100, 5200, 5600, 5400, 5500));
        if (withPoints) {
            GameMgr2_AddScore(seat, kPoints, 0, 1);
        }
        // Uses the correct rank as stored, so the caller must set it before this call. The wrong
        // branch passes -1 instead.
        QuizMgr_SubCommand(51, m->m_iPos, m->m_iCorrectRank);
        m->ShowTimeOver(QUIZ4P_TEXT_HIGHLIGHT);
        return;
    }
    if (withPoints) {
        CharaTouch_SetSeatTimer(m->m_iPos, 1, 300.0f);
    }
    TableDspMgr_SetWallEffect(seat, 2, 0);
    QuizMgr_SubCommand(51, m->m_iPos, -1);
    Request(kSlotChara + m->m_iPos, kActData, Quiz_PickReaction(i, 6300, 6100, 6200, 6600, 6400, 6500));
    if (withPoints) {
        GameMgr2_AddScore(seat, -kPoints, 0, 1);
    }
    m->ShowTimeOver(QUIZ4P_TEXT_DIM);
}

// Runs the results in steps, each waiting on the state time: rank and score the answers, settle
// the cards, clear the seat displays, then leave for the end state.
void CQuiz4PPressure::UpdateResults()
{
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0: NextStep(); return;
    case 1: {
        if (t <= 40.0f) {
            return;
        }
        // Seats sorted by speed rank, with -1 where no seat took the rank. Ranks are taken here,
        // before times are changed below, so the tie-break decides which of two equal seats is
        // moved.
        int32_t listed[QUIZ4P_SEATS] = {-1, -1, -1, -1};
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            if (CQuiz4PPressureMember* m = PMember(s)) {
                m->m_iSpeedRank = CalcSpeedRank(s, 1);
                if (m->m_iSpeedRank >= 0 && m->m_iSpeedRank < QUIZ4P_SEATS) {
                    listed[m->m_iSpeedRank] = s;
                }
            }
        }
        // Equal times apart: the later-ranked seat and every one after it 1/100 s later.
        for (int32_t e = 0; e < QUIZ4P_SEATS; e++) {
            for (int32_t l = e + 1; l < QUIZ4P_SEATS; l++) {
                CQuiz4PPressureMember* E = listed[e] >= 0 ? PMember(listed[e]) : nullptr;
                CQuiz4PPressureMember* L = listed[l] >= 0 ? PMember(listed[l]) : nullptr;
                if (E == nullptr || L == nullptr || L->m_iAnswerTime != E->m_iAnswerTime) {
                    continue;
                }
                // Example: 200, 200, 200, 300 becomes 200, 201, 201, 301 on the first match and
                // 200, 201, 202, 302 on the next. Moving the followers as well keeps the order
                // already found.
                for (int32_t k = l; k < QUIZ4P_SEATS; k++) {
                    if (CQuiz4PPressureMember* m = listed[k] >= 0 ? PMember(listed[k]) : nullptr) {
                        m->m_iAnswerTime++;
                    }
                }
            }
        }
        bool correct = false, wrong = false;
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            CQuiz4PPressureMember* m = PMember(s);
            if (m == nullptr) {
                continue;
            }
            if (m->m_iParam == PRES4P_CORRECT) {
                correct = true;
                // Ranked after the times were set apart, so former ties keep their order. This
                // matters because ShowSeatResult adds points inside this loop, and the tie-break
                // reads scores.
                m->m_iCorrectRank = CalcSpeedRank(s, 0);
                ShowSeatResult(s, 1, 1);
                if (m->m_iSelf) {
                    Lamp_SetPattern(14);
                    RecordAnswerStat(0, kPoints, 0);
                    m_bOwnCorrect = 1;
                    BookLog_Printf("-O %d,%d,%d", m->m_iAnswerTime, m->m_iCorrectRank, m->m_iSpeedRank);
                }
            } else {
                wrong = true;
                ShowSeatResult(s, 0, 1);
                if (m->m_iSelf) {
                    Lamp_SetPattern(15);
                    RecordAnswerStat(1, -kPoints, 0);
                    if (m->m_iChoice < 0) {
                        BookLog_Printf("%s", "-T/O");
                    } else {
                        BookLog_Printf("-X %d,%d,%d", m->m_iAnswerTime, m->m_iCorrectRank, m->m_iSpeedRank);
                    }
                }
            }
        }
        // The own result decides the sound: if the own seat was not correct, the wrong sound plays
        // as soon as any seat was wrong.
        if (correct && m_bOwnCorrect) {
            QuizSe_Play(QUIZSE_CORRECT, QUIZSE_PLAIN, 1);
            QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
        } else if (wrong) {
            QuizSe_Play(QUIZSE_WRONG, QUIZSE_PLAIN, 1);
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
        }
        // Event 8 makes the members show rank and time, so it must follow the loop that stores the
        // correct ranks.
        SendMemberEvent(8, 0, 0, 0);
        Closing(m_MessageGroup.GetSprite(kItemOwner));
        NextStep();
        return;
    }
    case 2: {
        if (t <= 60.0f) {
            return;
        }
        const int32_t n = CardCondition();
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            CQuiz4PPressureMember* m = PMember(s);
            if (m == nullptr || CardOf(m->m_iPos) <= 0) {
                continue;
            }
            // With n = 2, correct ranks 0 and 1 win the bonus, while rank 2 or a wrong answer
            // costs the holder 10 points.
            const bool won = m->m_iParam == PRES4P_CORRECT && m->m_iCorrectRank < n;
            Request(kSlotChara + m->m_iPos, kActData, won ? 7400 : 8400);
            GameMgr2_AddScore(s, won ? kCardBonus : -kCardLoss, -1, 1);
            QuizMgr_SubCommand(52, m->m_iPos, won ? kCardBonus : -kCardLoss);
            m->m_iCardResult = won ? 1 : 2;
            if (m->m_iSelf) {
                // Kept in the mode for RecordResults, which writes it with the own player's
                // detailed result.
                m_iOwnCardResult = m->m_iCardResult;
                if (won) {
                    RecordAnswerStat(0, kCardBonus, 0);
                }
                BookLog_Printf("%s", won ? "-C O" : "-C X");
            }
        }
        NextStep();
        return;
    }
    case 3: {
        bool anyCard = false;
        for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
            anyCard = anyCard || CardOf(p) > 0;
        }
        // The wait is three times as long when a card was settled in the step before.
        if (t <= (anyCard ? 180.0f : 60.0f)) {
            return;
        }
        SendMemberEvent(7, 0, 0, 0);
        // Event 9 closes the rank and time displays that event 8 opened.
        SendMemberEvent(9, 0, 0, 0);
        if (!GameMgr2_GetQuizOption()) {
            QuizMgr_SubCommand(53, 0, 0);
        }
        NextStep();
        return;
    }
    case 4:
        // Leaves after 30 time units at the earliest. While query 20 still returns nonzero it
        // waits on, but no longer than 90.
        if (t > 90.0f || (t > 30.0f && QuizMgr_SubQuery(20, 0, 0) == 0)) {
            RequestState(PRES4P_END, 0);
        }
        return;
    default: return;
    }
}

// Runs on leaving the results state, when ranks, separated times and card results are final. The
// tutorial records nothing.
void CQuiz4PPressure::RecordResults()
{
    CPlayerData* me = Game_GetMyPlayerData();
    const CQuiz4PPressureMember* own = Own();
    if (!m_iTutorial && me != nullptr && own != nullptr) {
        me->RecordQuizResult(kKind, 0, m_bOwnCorrect != 0 ? 1 : 0, -1, -1, -1);
        me->RecordQuizResult(kKind, 16, own->m_iParam == PRES4P_CORRECT ? 1 : 2, own->m_iAnswerTime,
                             own->m_iCorrectRank, m_iOwnCardResult);
    }
    if (m_iTutorial) {
        return;
    }
    // Round, question and position are logged counting from 1, while the ranks stay counted from
    // 0.
    const int64_t r = GameMgr2_GetRound() + 1, q = GameMgr2_GetQuizNo() + 1;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PPressureMember* m = PMember(s);
        if (m == nullptr) {
            continue;
        }
        const int64_t d = m->m_iPos + 1;
        if (m->m_iSpeedRank >= 0 && m->m_iSpeedRank < QUIZ4P_SEATS) {
            // The speed rank selects the record, 1101 for the fastest to 1104 for the slowest.
            PlayLog().AddRecordLL(1101 + m->m_iSpeedRank, r, q, d, m->m_iAnswerTime);
        }
        if (m->m_iParam == PRES4P_CORRECT) {
            PlayLog().AddRecordLL(1105, r, q, d, m->m_iCorrectRank);
        } else {
            // A negative choice separates a time-up (1107) from a wrong answer (1106).
            PlayLog().AddRecordLL(m->m_iChoice < 0 ? 1107 : 1106, r, q, d, 0);
        }
        if (m->m_iCardResult == 1 || m->m_iCardResult == 2) {
            PlayLog().AddRecordLL(m->m_iCardResult == 1 ? 1108 : 1109, r, q, d, 0);
        }
        // Each cabinet reports its own seat, and the party master alone reports the CPU seats, so
        // a CPU time is not sent by every cabinet.
        if (m->m_iSelf || (m->m_iCpu && Game_IsPartyMaster())) {
            GameMgr2_SendAnswerTime(s, m->m_iAnswerTime);
        }
    }
}

// ---- [messages]

void CQuiz4PPressure::ApplyMessage(const QuizComm& msg)
{
    CQuiz4PPressureMember* m = PMember(msg.m_Sender);
    if (m == nullptr) {
        return;
    }
    switch (msg.m_Code) {
    case kCodeCorrect:
    case kCodeWrong:
        m->SetParam(msg.m_Code == kCodeCorrect ? PRES4P_CORRECT : PRES4P_WRONG);
        m->SetPhase(4);
        m->m_iAnswerTime = msg.Half(0);
        // The received value is limited to 0 to 2, the three reactions this mode uses.
        m->m_iReaction = WzMisc::Clamp(msg.Half(1), 0, 2);
        m->m_iChoice = msg.Half(2);
        // A time-up arrives as wrong with choice -1 and gets no answered display, just as the own
        // time-up raises no event 5. The fields are filled before the event.
        if (msg.m_Code == kCodeCorrect || m->m_iChoice >= 0) {
            m->OnEvent(5, 0, 0, 0);
        }
        break;
    case kCodeWaiting:
        // Seats played by this cabinet are left alone. Phase 4 would end their counting in the
        // member's Update before the planned answer was given.
        if (!m->m_iCpu && !m->m_iDropped) {
            m->SetPhase(4);
        }
        break;
    default: break;
    }
}

int32_t CQuiz4PPressure::ApplyReceived(const QuizComm& m)
{
    // Drops this cabinet's own messages, whose result is already applied, and senders outside the
    // seat range, since the sender is used as a seat number.
    if (m.m_Sender == uint8_t(m_iMemberId) || m.m_Sender >= QUIZ4P_SEATS) {
        return 0;
    }
    DebugLog("[CQuiz4PPressure] recv %d from %d", m.m_Code, m.m_Sender);
    ApplyMessage(m);
    return 1;
}

void CQuiz4PPressure::CheckMessage()
{
    if (m_iTutorial) {
        return;
    }
    QuizComm m;
    // Takes at most one message a frame. Answers that arrive together are applied over the
    // following frames, and the waiting state holds until the phases are set.
    if (m.Receive()) {
        ApplyReceived(m);
    }
}

// ---- [tutorial]

void CQuiz4PPressure::UpdateTutorial()
{
    // A script in place of live answering: four answers from the table, the results, then the card
    // explanation. No time limit, CPU plan or message takes part.
    const float t = GetStateTime();
    // Fills the member from the table, including the correct rank that live play would calculate,
    // and raises event 5 for the answered display.
    auto answer = [&](int32_t i) {
        const TutorialAnswer& a = kTutorialAnswers[i];
        if (CQuiz4PPressureMember* m = PMember(a.seat)) {
            m->m_iAnswerTime = a.time;
            m->m_iCorrectRank = a.rank;
            m->m_iChoice = a.choice;
            m->m_iReaction = a.reaction;
            m->OnEvent(5, 0, 0, 0);
        }
    };
    switch (m_iSubStep) {
    case 0:
        m_pPanel->m_fReveal = t / 3.0f;
        if (t > 60.0f && !m_iSubStepDone) {
            m_iSubStepDone = 1;
            Tutorial_ShowBalloon(0, 2, 514.0f, 420.0f);
        }
        // The first answer waits for the balloon, not for a fixed time. It is the own one, so the
        // panel selects a choice along with it.
        if (m_iSubStepDone && Tutorial_IsBalloonDone(0)) {
            answer(0);
            m_pPanel->Select(1);
            NextStep();
        }
        return;
    case 1:
        // The waits up to step 3 are the gaps between table times in frames: 185 - 150 = 35
        // hundredths is 21 frames, 207 - 185 gives 13.2 and 218 - 207 gives 6.6.
        if (t > 21.0f) {
            Tutorial_HideBalloon(0);
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
            answer(1);
            NextStep();
        }
        return;
    case 2:
        if (t > 13.2f) {
            answer(2);
            NextStep();
        }
        return;
    case 3:
        if (t > 6.6f) {
            answer(3);
            NextStep();
        }
        return;
    case 4:
        if (t > 60.0f) {
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
            CloseAnswering();
            NextStep();
        }
        return;
    case 5:
        if (t > 45.0f) {
            Tutorial_SetMessage("最も早く正解すると「チャレンジカード」を獲得できます。");
            QuizFx_PlayVoice("system_mirk/500000154.adx", 701);
            for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                // Seat 3 is the wrong one in the table. The verdict is passed directly because the
                // script does not set the members' parameter.
                ShowSeatResult(s, s != 3, 0);
            }
            QuizSe_Play(QUIZSE_CORRECT, QUIZSE_PLAIN, 1);
            QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
            SendMemberEvent(8, 0, 0, 0);
            NextStep();
        }
        return;
    case 6:
        if (t > 90.0f) {
            SendMemberEvent(9, 0, 0, 0);
            QuizMgr_SubCommand(53, 0, 0);
            NextStep();
        }
        return;
    case 7:
        if (t > 180.0f) {
            SendMemberEvent(10, 0, 0, 0);
            m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
            Request(kSlotCommon, kActData, 4000);
            QuizSe_Play(QUIZSE_QUESTION, QUIZSE_PLAIN, 1);
            NextStep();
        }
        return;
    case 8:
        if (t > 60.0f) {
            Tutorial_SetMessage("カードの条件にしたがって正解すると、\nボーナスポイントを獲得できます。");
            QuizFx_PlayVoice("system_mirk/500000189.adx", 735);
            ShowCardMessage(1);
            NextStep();
        }
        return;
    case 9: {
        CSprite* s = m_MessageGroup.GetSprite(kItemOwner);
        if (s != nullptr && s->GetFrame() > 40.0f && !m_iSubStepDone) {
            m_iSubStepDone = 1;
            QuizFx_PlaySe("se/Emblem_In.adx", 236);
        }
        if (s != nullptr && s->GetFrame() > 60.0f) {
            // Holds the animation at frame 60, so the card message stays in view until the
            // tutorial finishes at 300.
            s->SetFrame(60.0f);
        }
        if (t > 300.0f) {
            NextStep();
            Finish();
        }
        return;
    }
    default: return;
    }
}

// ---- [seat controller]

CQuiz4PPressureMember::CQuiz4PPressureMember()
{
    m_SeatGroup.Create(kRow);
    // Phase 0 lasts until event 3 opens the answering. Event 3 is ignored in any other phase.
    SetPhase(0);
}

// The cast is unchecked. It holds because CreateMember of the pressure mode creates these members.
// The result can be null, which callers test.
CQuiz4PPressure* CQuiz4PPressureMember::Mode() const { return static_cast<CQuiz4PPressure*>(m_pMode); }

void CQuiz4PPressureMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                  int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    struct Carrier {
        int32_t carrier, items[2];
    };
    // The second item is -1 where a carrier places a single sprite, and the loop skips it.
    const Carrier carriers[] = {
        {kItemTimePos, {kItemTime, -1}}, {kItemRankPos, {kItemRank, kItemFirst}}, {kItemButtonPos, {kItemButton, -1}}};
    for (const Carrier& c : carriers) {
        CSprite* carrier = m_SeatGroup.GetSprite(c.carrier);
        if (carrier == nullptr) {
            continue;
        }
        carrier->SetVisible(1);
        // The carrier is evaluated before its element values are read. The element with the number
        // of the screen position gives the seat's coordinates.
        carrier->Evaluate(0);
        const SpriteElementValues* v = carrier->GetElementValues(position);
        for (int32_t item : c.items) {
            if (v != nullptr && item >= 0) {
                QuizFx_Place(m_SeatGroup.GetSprite(item), v->x, v->y);
            }
        }
    }
    // Planned for every seat, human ones too, because a player who drops out is played on from
    // this plan. It comes last because it needs the mode, seat and seed stored by the base Setup.
    DecideCpu();
}

void CQuiz4PPressureMember::Update()
{
    CQuiz4PMember::Update();
    CQuiz4PPressure* mode = Mode();
    // A dropped player is handled like a CPU from then on. If the planned time has already passed,
    // the answer is given in the next update that finds the seat in phase 1.
    const bool played = m_iCpu || m_iDropped;
    if (played && m_iPhase == 1) {
        m_iAnswerTime = int32_t(m_fPhaseTime) * 100 / 60;
    }
    if (played && mode != nullptr && !mode->m_iTutorial && m_iPhase == 1 && m_iAnswerTime > m_iCpuAnswerTime) {
        SetParam(m_bCpuCorrect ? PRES4P_CORRECT : PRES4P_WRONG);
        m_iChoice = mode->m_pPanel != nullptr ? mode->m_pPanel->CpuPick(m_iSeed, m_bCpuCorrect ? 1 : 0) : 0;
        // Frames are coarser than 1/100 s, so the counted time is replaced by the plan. For a plan
        // of 151, frame 91 gives 151 and does not pass, frame 92 gives 153 and does, and 151 is
        // stored.
        m_iAnswerTime = m_iCpuAnswerTime;
        m_iReaction = m_iSeed % 3;
        // Leaving phase 1 stops the counting above and keeps the answer from being given twice.
        SetPhase(4);
        OnEvent(5, 0, 0, 0);
    }
    m_SeatGroup.Evaluate();
    m_SeatGroup.UpdateScaled(1.0f);
}

void CQuiz4PPressureMember::Draw()
{
    CQuiz4PMember::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_SeatGroup.Draw();
}

int32_t CQuiz4PPressureMember::OnEvent(int32_t type, int32_t, int32_t, int32_t)
{
    switch (type) {
    case 3:
        if (m_iPhase == 0) {
            SetPhase(1);
        }
        break;
    case 5:
        Request(kSlotChara + m_iPos, kActData, 1100);
        if (Mode() != nullptr) {
            Mode()->ShowAnswered(m_iSeat);
        }
        break;
    case 8: {
        // A wrong seat keeps a negative correct rank and shows no rank. Rank 0 gets the additional
        // first-place sprite.
        if (m_iCorrectRank >= 0) {
            if (CSprite* s = m_SeatGroup.GetSprite(kItemRank)) {
                s->SetVisible(1);
                s->SetAutoHide(0);
                WzMisc::DrawSpriteCell(s, 3, m_iCorrectRank);
                s->SetClip(0);
                s->SetNextClip(2);
                s->SetFrame(0.0f);
            }
            if (m_iCorrectRank == 0) {
                if (CSprite* s = m_SeatGroup.GetSprite(kItemFirst)) {
                    s->SetVisible(1);
                    s->SetClip(4);
                    s->SetFrame(0.0f);
                    s->SetAutoHide(1);
                }
            }
        }
        // A time-up has choice -1 and shows no time, although the full limit is stored as its
        // time.
        if (m_iAnswerTime > 0 && m_iChoice >= 0) {
            if (CSprite* s = m_SeatGroup.GetSprite(kItemTime)) {
                s->SetVisible(1);
                s->SetAutoHide(0);
                const int32_t t = m_iAnswerTime;
                // Splits the 1/100 s into digits. For 1234, elements 4 and 3 get 1 and 2 for the
                // seconds, and 5 and 6 get 3 and 4 for the hundredths. 100 s or more would lose
                // its leading digit.
                WzMisc::DrawSpriteCell(s, 6, t % 10);
                WzMisc::DrawSpriteCell(s, 5, t / 10 % 10);
                WzMisc::DrawSpriteCell(s, 3, t / 100 % 10);
                WzMisc::DrawSpriteCell(s, 4, t / 1000 % 10);
                s->SetClip(0);
                s->SetNextClip(2);
                s->SetFrame(0.0f);
            }
        }
        break;
    }
    case 9:
    case 10:
        Closing(m_SeatGroup.GetSprite(kItemRank));
        Closing(m_SeatGroup.GetSprite(kItemTime));
        break;
    default: break; // a drop is seen by the base's per-frame check alone
    }
    return 0;
}

void CQuiz4PPressureMember::DecideCpu()
{
    // Both random generators are seeded from the seat's seed, so the same seed and parameters give
    // the same plan. The old states are restored at the end, which keeps later draws elsewhere
    // unaffected. The order of the draws is part of the result.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    const uint64_t savedF = jbSetRandomFloatSeed(uint64_t(int64_t(m_iSeed) + 1));
    CpuParam_SetSeat(m_iSeat);
    CQuiz4PPressure* mode = Mode();
    if (mode != nullptr && !mode->m_iTutorial) {
        // The lower bound of 1 keeps the random range from being zero or negative. Both time
        // parameters are multiplied by 10 to reach 1/100 s.
        const int32_t spread = WzMisc::Clamp(CpuParam_GetInt(111), 1, 999999) * 10;
        m_iCpuAnswerTime = int32_t(jbRandomInt(uint32_t(spread))) + CpuParam_GetInt(110) * 10;
        m_bCpuCorrect = WzMisc::RandomPercent(CpuParam_GetInt(112));
        // Adds seven tenths of the item time bonus in whole numbers, so a bonus of 15 adds 10.
        m_iCpuAnswerTime += mode->GetItemTimeBonus() * 7 / 10;
        const int32_t limit = mode->GetAnswerTime();
        // Keeps the plan at least 25 hundredths before the limit, so the seat answers before time
        // runs out. With a limit of 1000, a plan above 975 is drawn again to lie at 975 or a
        // little below.
        if (limit - 25 < m_iCpuAnswerTime) {
            m_iCpuAnswerTime = limit - int32_t(jbRandomInt(25)) - 25;
        }
    }
    jbSetRandomSeed(saved);
    jbSetRandomFloatSeed(savedF);
}
