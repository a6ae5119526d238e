// bombpressing4p.cpp -- the four-player bomb-passing quiz: answering or passing, the result codes
// and choices of the other cabinets, the answer plates, judging, the bomb's move and blast, records,
// the seat controller with its seeded CPU decision, and the lesson
//
// [mode] [answering] [judge] [bomb] [result] [tutorial] [seat controller]
#include "quiz/modes4p/bombpressing4p.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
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
#include "quiz/modes/quizparts.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/internal/simul4p.h"
#include "quiz/panels/santaku.h"
#include "quiz/panels/yontakub.h"
#include "quiz/submgr/bombroulette.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"

using simul4p::Request;
using simul4p::SLOT_CHARA;
using simul4p::SLOT_COMMON;

namespace {

// Runs one question of the bomb quiz as a chain of states: InitState acts once on entry,
// UpdateState waits on state time, a panel decision or a bomb query, then requests the next. One
// controller per seat holds that seat's result, choice text and elapsed time; the own result comes
// from the panel, remote ones from messages, CPU ones from a seeded decision. Judging starts once
// the existing controllers are in BOMB_PHASE_KNOWN. The bomb itself belongs to the sub-manager and
// is reached through numbered commands and queries, which speak of table positions, while scores
// and messages use member numbers.
constexpr const char* kCls = "[CQuiz4PBombPressing]";
constexpr int32_t kThreeChoiceFormat = 15;
constexpr int32_t kStatEvent = 18;
constexpr int32_t kPassParam = 116, kCorrectParam = 117;
// Passing has no value here because it scores nothing. The blast penalty is worked out from the
// holder's score instead of being a fixed amount.
constexpr int32_t kRight = 10, kWrong = -5;
constexpr int32_t kBlastEffect = 26;
constexpr float kShown = 999999.0f;
// Result codes of the messages: 1 time over, 2 correct, 3 wrong, 4 pass, 5 the choice.
constexpr int32_t kCodeTimeOver = 1, kCodeRight = 2, kCodeWrong = 3, kCodePass = 4, kCodeChoice = 5;
// Indexed by message code minus 1: code 2 gives entry 1, BOMB_RIGHT. The choice code has a
// placeholder entry, since ApplyReceived handles it separately.
const int32_t kCodeResults[5] = {BOMB_TIMEOVER, BOMB_RIGHT, BOMB_WRONG, BOMB_PASSED, BOMB_NONE};
// Bomb commands and queries of the sub-manager.
constexpr int32_t kMove = 54, kSettle = 55, kFuse = 56, kPlate = 58, kPlateKinds = 59;
// The holder is a table position, not a member number, and a negative answer means there is no
// bomb object. Convert with Game_PosToMemberNo before touching scores or records.
constexpr int32_t kHolder = 22, kArrived = 23, kBlastDone = 24, kBang = 26;
// These go in the argument of kPlate that otherwise carries a position from 0 to 3, so they must
// stay outside that range.
constexpr int32_t kShowPlates = 10, kHidePlates = 9999;

int32_t Query(int32_t q) { return QuizMgr_SubQuery(q, 0, 0); }
int32_t TextArg(const char* text) { return int32_t(reinterpret_cast<intptr_t>(text)); }

// The reaction of a seat at the blast by its distance from the bomb's position b.
int32_t BlastReaction(int32_t p, int32_t b) { return p == b ? 8301 : (p == b + 1 ? 8302 : (p == b - 1 ? 8303 : 8304)); }

} // namespace

// ---- [mode]

CQuiz4PBombPressing::CQuiz4PBombPressing(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    // The format byte of the question's index record picks the panel type. Without a record the
    // four-choice panel is used.
    const uint8_t* record = QuizMgr_GetCurIndexRecord();
    if (record != nullptr && record[8] == kThreeChoiceFormat) {
        m_pPanel = new CAnswerPanelSantaku(this);
        m_bThreeChoice = 1;
    } else {
        m_pPanel = new CAnswerPanelYontakuB(this);
    }
    CreateMembers();
    RequestState(BOMB_QUESTION, 0);
    // Taken now because the holder query gives the new position after the move, while
    // RecordResults still needs the place where the bomb began.
    m_iStartPos = Query(kHolder);
    if (m_iTutorial) {
        Tutorial_SetMessage("対戦相手と爆弾を押しつけあうクイズです。");
        QuizFx_PlayVoice("system_mirk/500000158.adx", 705);
    }
    PlayJudgeEffect(QJUDGE_BONUS_CELL, 10, 0, 0);
}

CQuiz4PBombPressing::~CQuiz4PBombPressing() = default;

// Makes the seats controllers of this mode's own type, which carry the result, the choice text and
// the CPU decision.
void CQuiz4PBombPressing::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuiz4PBombPressingMember>(seat, position, isCpu, isSelf, seed);
}

// One message is taken per update after the base class has run, so a result code and the choice
// that follows it are applied in separate updates.
void CQuiz4PBombPressing::Update()
{
    CQuiz4PBase::Update();
    ReceiveMessage();
}

// Ends waits that depend on the bomb when no bomb object exists; without it BOMB_MOVE and
// BOMB_EXPLODE would wait for an arrival or a blast that cannot come. The flag keeps the log to
// one line although this is asked again while waiting.
bool CQuiz4PBombPressing::NoBomb()
{
    if (Query(kHolder) >= 0) {
        return false;
    }
    if (!m_bNoBombLogged) {
        DebugLog("%sno bomb object: its waits go on", kCls);
        m_bNoBombLogged = 1;
    }
    return true;
}

// Counts seats by result; a seat without a controller counts for nothing.
int32_t CQuiz4PBombPressing::CountResult(int32_t result) const
{
    int32_t n = 0;
    for (int32_t s = 0; s < 4; s++) {
        n += BMember(s) != nullptr && BMember(s)->m_iParam == result ? 1 : 0;
    }
    return n;
}

// Gate from BOMB_WAIT to the judge. A missing controller does not hold it up, but a seat still
// answering does, whatever result it already has.
bool CQuiz4PBombPressing::AllKnown() const
{
    for (int32_t s = 0; s < 4; s++) {
        if (BMember(s) != nullptr && BMember(s)->m_iPhase != BOMB_PHASE_KNOWN) {
            return false;
        }
    }
    return true;
}

void CQuiz4PBombPressing::ReceiveMessage()
{
    if (m_iTutorial) {
        return;
    }
    QuizComm m;
    if (m.Receive()) {
        ApplyReceived(m);
    }
}

// A remote seat is told in two messages: first its result code, then its choice. The result alone
// leaves the phase unchanged; the choice makes the seat known. Sending the choice first would let
// the judge start with a result that has not arrived.
void CQuiz4PBombPressing::ApplyReceived(const QuizComm& m)
{
    const int32_t sender = m.m_Sender;
    // The own result is set locally by the state machine, so an own message coming back is
    // dropped. The range checks also protect the seat lookup and the index into kCodeResults.
    if (sender == Quiz_GetMyMemberId() || sender < 0 || sender > 3 || m.m_Code < kCodeTimeOver ||
        m.m_Code > kCodeChoice) {
        return;
    }
    CQuiz4PBombPressingMember* c = BMember(sender);
    // Seats played by their seeds on every cabinet take no word from a cabinet.
    if (c == nullptr || c->m_iCpu || c->m_iDropped) {
        return;
    }
    if (m.m_Code != kCodeChoice) {
        c->SetParam(kCodeResults[m.m_Code - 1]);
        return;
    }
    char text[ANSWERPANEL_TEXT_MAX] = {};
    // If the panel has no text for the received choice number the seat gets an empty text but
    // still becomes known, so a passing or timed-out seat does not block the wait.
    if (!m_pPanel->GetChoiceText(m.m_ValueA, text)) {
        text[0] = 0;
    }
    c->m_ChoiceText = text;
    c->SetPhase(BOMB_PHASE_KNOWN);
}

// Entry actions of the states. The own seat's result is set in BOMB_CORRECT, BOMB_MISS or
// BOMB_PASS, and moving it to the known phase also stops its m_iElapsed, which the records use
// later.
void CQuiz4PBombPressing::InitState()
{
    CQuiz4PBombPressingMember* own = Own();
    switch (GetState()) {
    case BOMB_QUESTION:
        // The command for three choices goes out before LoadQuestion, so it is in force when the
        // question's choices are set up.
        if (QuizMgr_GetQuizLevel() == 0 || m_iTutorial) {
            m_pPanel->Command(ANSCMD_THREE_CHOICES, 0, 0);
        }
        m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        if (m_iTutorial) {
            // The sample replaces the question just loaded, so it has to come after LoadQuestion.
            LoadSample();
            BombRouletteSubMgr_StartDraw(1);
        }
        m_pPanel->m_fReveal = 0.0f;
        for (int32_t c : {ANSCMD_OPEN, ANSCMD_QUESTION_ON, ANSCMD_CHOICES_ON}) {
            m_pPanel->Command(c, 0, 0);
        }
        break;
    case BOMB_ANSWER: OpenAnswering(); break;
    case BOMB_DECIDED:
        StopTimeLimit();
        if (m_pPanel->Judge() != JUDGE_PASSED && own != nullptr) {
            // The own time is in hundredths of a second: below 1.5 s gives 4500, below 2.5 s gives
            // 4400, anything slower 4600. For example 120 frames are 200 and give 4400.
            const int32_t t = own->m_iElapsed;
            Request(SLOT_CHARA + own->m_iPos, 3, t < 150 ? 4500 : (t < 250 ? 4400 : 4600));
        }
        break;
    case BOMB_CORRECT:
        m_pPanel->m_bRevealRun = 1;
        m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
        PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
        if (own != nullptr) {
            own->SetParam(BOMB_RIGHT);
            own->SetPhase(BOMB_PHASE_KNOWN);
        }
        break;
    case BOMB_MISS:
        m_pPanel->m_bRevealRun = 1;
        m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
        PlayJudgeEffect(m_bTimeUp ? QJUDGE_TIMEUP : QJUDGE_WRONG, 0, 0, 0);
        if (own != nullptr) {
            own->SetParam(m_bTimeUp ? BOMB_TIMEOVER : BOMB_WRONG);
            own->SetPhase(BOMB_PHASE_KNOWN);
        }
        break;
    case BOMB_PASS:
        m_pPanel->m_bRevealRun = 1;
        StopTimeLimit();
        if (own != nullptr) {
            own->SetParam(BOMB_PASSED);
            own->SetPhase(BOMB_PHASE_KNOWN);
        }
        // The pass code goes out on entry to this state, whereas the right and wrong codes are
        // sent when BOMB_DECIDED ends. Either way it precedes the choice sent in BOMB_WAIT.
        QuizComm_SendCode(kCodePass);
        break;
    // The choice is sent last on purpose: it is the message that makes this seat known on the
    // other cabinets.
    case BOMB_WAIT: {
        QuizComm m;
        m.m_Code = uint8_t(kCodeChoice);
        m.m_ValueA = m_pPanel->GetSelect();
        m.Send();
        // The other cabinets' words are waited for as long as any other wait of the quiz.
        StartSeqTimeout(0.0f);
        break;
    }
    case BOMB_JUDGE: ShowPlates(); break;
    case BOMB_MOVE:
        // Fixed here for both the move and the fuse command, so the two work with the same number
        // of steps.
        m_iCorrectCount = CountResult(BOMB_RIGHT);
        m_bPenaltyShown = 0;
        QuizMgr_SubCommand(kMove, 0, m_iCorrectCount);
        break;
    case BOMB_EXPLODE: StartExplosion(); break;
    case BOMB_RESULT: RecordResults(); break;
    default: break;
    }
}

// Moves the quiz on. The normal path is question, start, answer, decided, then correct, miss or
// pass, wait, judge, move, explode, result; a time-out goes from answer straight to miss.
void CQuiz4PBombPressing::UpdateState()
{
    const float t = GetStateTime();
    const int32_t judge = m_pPanel->Judge();
    switch (GetState()) {
    case BOMB_QUESTION:
        // The lesson does not enter BOMB_ANSWER, so the panel is opened for input here, without a
        // time limit and without starting the members' clocks.
        if (m_iTutorial && t > 18.0f) {
            for (int32_t c : {ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, ANSCMD_HIDE_ANSWER}) {
                m_pPanel->Command(c, 0, 0);
            }
            m_pPanel->m_fReveal = kShown;
            RequestState(BOMB_TUTORIAL, 0);
        } else if (!m_iTutorial && t > 20.0f) {
            RequestState(BOMB_START, 0);
        }
        break;
    case BOMB_START: RequestState(BOMB_ANSWER, 0); break;
    case BOMB_ANSWER: UpdateAnswering(); break;
    case BOMB_DECIDED:
        if (t >= 30.0f) {
            if (judge == JUDGE_PASSED) {
                RequestState(BOMB_PASS, 0);
                m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            } else if (judge == JUDGE_CORRECT) {
                RequestState(BOMB_CORRECT, 0);
                QuizComm_SendCode(kCodeRight);
            } else {
                RequestState(BOMB_MISS, 0);
                QuizComm_SendCode(judge == JUDGE_NONE ? kCodeTimeOver : kCodeWrong);
            }
        }
        break;
    case BOMB_CORRECT:
    case BOMB_PASS:
        if (t > 45.0f) {
            RequestState(BOMB_WAIT, 0);
        }
        break;
    case BOMB_MISS:
        // A time-out came without the 30 frames of BOMB_DECIDED and is shown for 90 frames instead
        // of 45.
        if (t > (m_bTimeUp ? 90.0f : 45.0f)) {
            RequestState(BOMB_WAIT, 0);
        }
        break;
    case BOMB_WAIT:
        if (AllKnown()) {
            RequestState(BOMB_JUDGE, 0);
        }
        break;
    case BOMB_JUDGE: UpdateJudge(); break;
    case BOMB_MOVE:
        if (Query(kArrived) > 0 || NoBomb()) {
            RequestState(BOMB_EXPLODE, 0);
        }
        break;
    case BOMB_EXPLODE: UpdateExplosion(); break;
    case BOMB_RESULT:
        // The flag lets Finish run once although the state goes on being updated.
        if (t > 25.0f && m_iSubStepDone == 0) {
            m_iSubStepDone = 1;
            Finish();
        }
        break;
    case BOMB_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

// Leaving the wait ends its timeout and closes the question panel, so the judge begins with the
// plates alone.
void CQuiz4PBombPressing::ExitState()
{
    if (GetState() == BOMB_WAIT) {
        StopSeqTimeout();
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    }
}

// ---- [answering]

void CQuiz4PBombPressing::OpenAnswering()
{
    const float x = m_bThreeChoice || QuizMgr_GetQuizLevel() != 0 ? 1000.0f : 796.0f;
    // Just the first four of the eight values are used and the rest stay zero. The third one
    // follows the panel: 1000 for the three-choice panel or a level other than 0, otherwise 796.
    // ShowPlates clears the exclusion again with eight zeros.
    const float rects[8] = {225.0f, 307.0f, x, 660.0f};
    ChrMgr_SetTouchExclusion(rects);
    CharaTouch_SetMode(1, 0);
    for (int32_t c : {ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, ANSCMD_HIDE_ANSWER}) {
        m_pPanel->Command(c, 0, 0);
    }
    m_pPanel->m_fReveal = kShown;
    // The answer time is in hundredths of a second and the limit in frames: 1000 becomes 600.
    StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, -1);
    // Event 3 reaches OnEvent of the members and puts them into the answering phase. From then on
    // their elapsed time runs and CPU seats can decide.
    SendMemberEvent(3, -1, -1, -1);
    QuizMgr_SetAnswerType(4);
    for (int32_t p = 0; p < 4; p++) {
        Request(SLOT_CHARA + p, 3, Quiz_PickReaction(int32_t(jbRandomInt(3)), 3100, 3110, 3120, 3100, 3110, 3120));
    }
}

void CQuiz4PBombPressing::UpdateAnswering()
{
    if (TouchPanel_IsTrigger() && !m_iTutorial) {
        QuizFx_PlayVoice("system_mirk/mirk_000000064.adx", 1325);
    }
    // The decision is tested before the time limit, so an answer made in the very frame the time
    // runs out still counts.
    if (m_pPanel->m_bDecided) {
        RequestState(BOMB_DECIDED, 0);
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        QuizMgr_SetAnswerType(0);
    } else if (IsTimeUp()) {
        // The flag has to be set before BOMB_MISS is entered, since that state reads it to tell a
        // time-out from a wrong answer. This path skips BOMB_DECIDED and so sends its code and
        // stops the limit itself.
        m_bTimeUp = 1;
        RequestState(BOMB_MISS, 0);
        QuizComm_SendCode(kCodeTimeOver);
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        QuizMgr_SetAnswerType(0);
        StopTimeLimit();
    }
}

// ---- [judge]

void CQuiz4PBombPressing::ShowPlates()
{
    const float none[8] = {};
    ChrMgr_SetTouchExclusion(none);
    CharaTouch_SetMode(0, 0);
    Request(SLOT_COMMON, 3, 4000);
    const int32_t judge = m_pPanel->Judge();
    for (int32_t p = 0; p < 4; p++) {
        m_aPlateText[p] = nullptr;
        Request(SLOT_CHARA + p, 3, 1100);
        char text[ANSWERPANEL_TEXT_MAX + 2] = {};
        const char* choice = "";
        int32_t result = BOMB_NONE;
        char selected[ANSWERPANEL_TEXT_MAX] = {};
        // Position 0 is this cabinet's own seat and is read from the panel; the other positions
        // are looked up through their member number.
        if (p == 0) {
            result = judge == JUDGE_PASSED
                         ? BOMB_PASSED
                         : (m_bTimeUp ? BOMB_TIMEOVER : (judge == JUDGE_CORRECT ? BOMB_RIGHT : BOMB_WRONG));
            if (!m_pPanel->GetSelectedText(selected)) {
                selected[0] = 0;
            }
            choice = selected;
        } else if (const CQuiz4PBombPressingMember* c = BMember(Game_PosToMemberNo(p))) {
            result = c->m_iParam;
            choice = c->m_ChoiceText.GetText();
        }
        if (result == BOMB_PASSED) {
            strcpy(text, "2PASS");
        } else if (result == BOMB_TIMEOVER) {
            strcpy(text, "1TIMEOVER");
        } else {
            // The buffer holds the kind digit, up to ANSWERPANEL_TEXT_MAX - 1 bytes of the choice
            // and the terminator; longer texts are cut.
            snprintf(text, sizeof text, "%c%.*s", result == BOMB_RIGHT ? '0' : '3', ANSWERPANEL_TEXT_MAX - 1, choice);
        }
        m_aPlateText[p] = text;
        QuizMgr_SubCommand(kPlate, TextArg(m_aPlateText[p].GetText()), p);
    }
    QuizMgr_SubCommand(kPlate, 0, kShowPlates);
    // Foretells where the bomb will stop, since the move has not been ordered yet. From position 2
    // with three correct answers it is (2 + 3) % 4 = 1. Position 0, the own seat, gets no timer.
    const int32_t stop = (Query(kHolder) + CountResult(BOMB_RIGHT)) % 4;
    if (stop != 0) {
        CharaTouch_SetSeatTimer(stop, 1, 300.0f);
    }
}

// Scores one member and plays its reaction: a right answer earns 10, a wrong one or a time-out
// loses 5, and a pass falls through both branches without points, effect or statistic.
void CQuiz4PBombPressing::JudgeSeat(int32_t seat)
{
    CQuiz4PBombPressingMember* c = BMember(seat);
    if (c == nullptr) {
        return;
    }
    const bool own = c == Own();
    const bool plainCpu = c->m_iCpu && !c->IsFakeHumanCpu();
    // The two draws give a in 30 % of cases, b in 30 % of the remaining 70, that is 21 %, and c in
    // 49 %. CPUs shown as humans use their own reaction setting instead.
    auto plain = [](int32_t a, int32_t b, int32_t c) {
        if (int32_t(jbRandomInt(100)) < 30) {
            return a;
        }
        return int32_t(jbRandomInt(100)) < 30 ? b : c;
    };
    // Reactions and seat timers go by table position, while the score and the wall effect take the
    // member number.
    const int32_t slot = SLOT_CHARA + c->m_iPos;
    if (c->m_iParam == BOMB_RIGHT) {
        TableDspMgr_SetWallEffect(seat, 1, 1);
        GameMgr2_AddScore(seat, kRight, 0, 1);
        if (own) {
            // The 10 here, and the -5 of the other branch, repeat kRight and kWrong and must
            // change together with them.
            RecordAnswerStat(0, 10, 0);
        }
        RequestReaction(slot, 3,
                        plainCpu ? plain(5300, 5200, 5100)
                                 : Quiz_PickReaction(c->m_iReaction, 5300, 5100, 5200, 5600, 5400, 5500));
        Lamp_SetPattern(14);
    } else if (c->m_iParam == BOMB_WRONG || c->m_iParam == BOMB_TIMEOVER) {
        TableDspMgr_SetWallEffect(seat, 2, 1);
        RequestReaction(slot, 3,
                        plainCpu ? plain(6300, 6200, 6100)
                                 : Quiz_PickReaction(c->m_iReaction, 6300, 6100, 6200, 6600, 6400, 6500));
        GameMgr2_AddScore(seat, kWrong, 0, 1);
        if (own) {
            RecordAnswerStat(1, -5, 0);
        }
        CharaTouch_SetSeatTimer(c->m_iPos, 1, 300.0f);
        Lamp_SetPattern(15);
    }
}

void CQuiz4PBombPressing::UpdateJudge()
{
    const float t = GetStateTime();
    if (m_iSubStep == 0 && t > 45.0f) {
        // The step advances before the seats are judged, so the scores are given once even though
        // this runs on later frames too.
        NextStep();
        for (int32_t seat = 0; seat < 4; seat++) {
            JudgeSeat(seat);
        }
        QuizMgr_SubCommand(kPlateKinds, 0, 0);
        const int32_t ownResult = Own() != nullptr ? Own()->m_iParam : BOMB_NONE;
        // A range test on the enum: what lies between BOMB_RIGHT and BOMB_TIMEOVER counts as
        // answered, so the order of the result values matters.
        const int32_t answered = ownResult >= BOMB_RIGHT && ownResult <= BOMB_TIMEOVER ? 1 : 0;
        const int32_t wrong = CountResult(BOMB_WRONG) + CountResult(BOMB_TIMEOVER);
        // One sound is chosen for the whole table. A player who passed hears the correct sound
        // when somebody was right; a player who was wrong hears the wrong one even then. If
        // everybody passed there is none.
        if (CountResult(BOMB_RIGHT) > 0 && (ownResult == BOMB_PASSED || ownResult == BOMB_RIGHT)) {
            QuizSe_PlaySeat(QUIZSE_CORRECT, answered, 0, 1);
            QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
        } else if (wrong > 0) {
            QuizSe_PlaySeat(QUIZSE_WRONG, answered, 0, 1);
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
        }
    } else if (m_iSubStep == 1 && t > 60.0f) {
        QuizMgr_SubCommand(kPlate, 0, kHidePlates);
        RequestState(BOMB_MOVE, 0);
        NextStep();
    }
}

// ---- [bomb]

void CQuiz4PBombPressing::StartExplosion()
{
    QuizMgr_SubCommand(kFuse, 0, m_iCorrectCount);
    // Asked after the move, so this is the position where the bomb stopped.
    const int32_t b = Query(kHolder);
    CharaTouch_SetSeatTimer(b, 1, 300.0f);
    // The holder and its direct neighbours become touchable, without wrapping round the table: a
    // bomb at 0 enables 0 and 1.
    for (int32_t k = b - 1; k <= b + 1; k++) {
        if (k >= 0 && k < 4) {
            SetTouchEnable(k, 1);
        }
    }
    for (int32_t p = 0; p < 4 && b >= 0 && b < 4; p++) {
        RequestReaction(SLOT_CHARA + p, 3, BlastReaction(p, b));
    }
    m_bPenaltyShown = 0;
}

void CQuiz4PBombPressing::UpdateExplosion()
{
    // The bang query may stay positive over several frames; the flag limits the penalty and its
    // effects to the first.
    if (Query(kBang) > 0 && !m_bPenaltyShown) {
        m_bPenaltyShown = 1;
        ScreenFade_Shake(20);
        const int32_t b = Query(kHolder);
        RequestReaction(SLOT_CHARA + b, 3, 8300);
        const int32_t m = Game_PosToMemberNo(b);
        const int32_t s = GameMgr2_GetScore(m);
        // Half the score is lost, rounded down: 25 loses 12 and keeps 13, and 1 loses nothing.
        // Zero and negative scores are left alone.
        if (s > 0) {
            GameMgr2_AddScore(m, -(s / 2), kBlastEffect, 1);
        }
        CharaTouch_SetSeatTimer(b, 1, 300.0f);
        // Touch is withdrawn from the other seats now; the holder's lasts until the blast is over.
        for (int32_t p = 0; p < 4; p++) {
            if (p != b) {
                SetTouchEnable(p, 0);
            }
        }
        TableDspMgr_SetWallEffect(-1, 4, 2);
        ShowMark(QJUDGE_BONUS_CELL, 0);
        if (b == 0) {
            Lamp_SetPattern(19);
        }
    }
    // Tested apart from the bang, so a table without a bomb leaves this state without a penalty.
    if (Query(kBlastDone) > 0 || NoBomb()) {
        if (!GameMgr2_GetQuizOption()) {
            QuizMgr_SubCommand(kSettle, 1, 0);
        }
        RequestState(BOMB_RESULT, 0);
        const int32_t b = Query(kHolder);
        if (b >= 0) {
            SetTouchEnable(b, 0);
        }
    }
}

// ---- [result]

void CQuiz4PBombPressing::RecordResults()
{
    if (m_iTutorial) {
        return;
    }
    // Round, quiz and position are stored counting from 1.
    const int64_t r = GameMgr2_GetRound() + 1, q = GameMgr2_GetQuizNo() + 1;
    // Positions are turned into member numbers because the loop runs over members. A seat can get
    // several records: one that passed while the bomb went from it and came back gets 1203, 1205
    // and 1206.
    const int32_t stopSeat = Game_PosToMemberNo(Query(kHolder));
    const int32_t startSeat = Game_PosToMemberNo(m_iStartPos);
    for (int32_t i = 0; i < 4; i++) {
        const CQuiz4PBombPressingMember* c = BMember(i);
        const int64_t p = Game_MemberNoToPos(i) + 1;
        const int32_t result = c != nullptr ? c->m_iParam : BOMB_NONE;
        if (result == BOMB_RIGHT) {
            PlayLog().AddRecordLL(1201, r, q, p, 0);
        } else if (result == BOMB_WRONG || result == BOMB_TIMEOVER) {
            PlayLog().AddRecordLL(1202, r, q, p, 0);
        } else if (result == BOMB_PASSED) {
            PlayLog().AddRecordLL(1203, r, q, p, 0);
        }
        if (i == stopSeat) {
            PlayLog().AddRecordLL(1205, r, q, p, 0);
        }
        if (i == startSeat) {
            PlayLog().AddRecordLL(1206, r, q, p, 0);
        }
        // A cabinet reports its own time and the party master also those of the CPU seats, so
        // remote players' times are left to their own cabinets.
        if (c != nullptr && (c == Own() || (c->m_iCpu && Game_IsPartyMaster()))) {
            GameMgr2_SendAnswerTime(i, c->m_iElapsed);
        }
    }
    CPlayerData* me = Game_GetMyPlayerData();
    const CQuiz4PBombPressingMember* own = Own();
    if (me == nullptr || own == nullptr) {
        return;
    }
    const int32_t k = QuizMgr_GetQuizKind();
    // 1 when the bomb stopped at position 0, the own seat; it goes into the own statistics beside
    // the result.
    const int32_t h = Query(kHolder) == 0 ? 1 : 0;
    const int32_t t = own->m_iElapsed;
    struct Row {
        int32_t result, right, event;
        const char* line;
        int32_t time; // 1: the own time, 0: -1
    };
    // At most one row matches the own result; with BOMB_NONE nothing is recorded. A time-out
    // counts as wrong but logs -1 in place of a time, so the line reads "-X -1".
    static const Row kRows[] = {{BOMB_RIGHT, 1, 1, "-O %d", 1},
                                {BOMB_WRONG, 0, 2, "-X %d", 1},
                                {BOMB_TIMEOVER, 0, 2, "-X %d", 0},
                                {BOMB_PASSED, 0, 0, "-P %d", 1}};
    for (const Row& row : kRows) {
        if (row.result == own->m_iParam) {
            me->RecordQuizResult(k, 0, row.right, -1, -1, -1);
            me->RecordQuizResult(k, kStatEvent, row.event, h, -1, -1);
            BookLog_Printf(row.line, row.time ? t : -1);
        }
    }
}

// ---- [tutorial]

void CQuiz4PBombPressing::LoadSample()
{
    CQuizQuestion& q = m_pPanel->m_Question;
    q.SetText("「ムラサキ」「バフン」\nといった種類のある\n寿司ネタで有名な魚介類は何？");
    q.SetChoiceCount(3);
    const char* const texts[3] = {"ウニ", "カニ", "いくら"};
    for (int32_t i = 0; i < 3; i++) {
        q.GetChoice(i)->SetText(texts[i]);
        q.GetChoice(i)->m_uFlags = i == 0 ? CQuizChoice::kCorrect : 0;
    }
}

// Plays the lesson as numbered steps: kSteps says what must be fulfilled before a step runs, the
// switch what it does. It shows two rounds, one with two correct answers and one where the player
// passes and three others are right; neither changes a score.
void CQuiz4PBombPressing::UpdateTutorial()
{
    struct TimedStep {
        int32_t step;
        float wait; // frames; -1: a bomb query
        int32_t query, atLeast;
    };
    static const TimedStep kSteps[] = {
        {0, 0.0f, 0, 0},           {1, 240.0f, 0, 0},          {2, 216.0f, 0, 0},        {3, 60.0f, 0, 0},
        {4, -1.0f, kArrived, 1},   {5, 90.0f, 0, 0},           {6, -1.0f, kArrived, 3},  {7, -1.0f, kBang, 1},
        {8, -1.0f, kBlastDone, 1}, {9, 60.0f, 0, 0},           {10, 240.0f, 0, 0},       {11, -2.0f, 0, 0},
        {12, 240.0f, 0, 0},        {13, 60.0f, 0, 0},          {14, -1.0f, kArrived, 1}, {15, -1.0f, kArrived, 3},
        {16, -1.0f, kBang, 1},     {17, -1.0f, kBlastDone, 1}, {18, 120.0f, 0, 0},
    };
    // A wait of 0 or more is compared with the state time, -1 waits for a bomb query to reach its
    // value or for there to be no bomb, and -2 waits for the balloon to finish. Steps not in the
    // table run at once.
    auto ready = [&](int32_t step) {
        for (const TimedStep& s : kSteps) {
            if (s.step != step) {
                continue;
            }
            if (s.wait >= 0.0f) {
                return GetStateTime() > s.wait;
            }
            if (s.wait < -1.5f) {
                return Tutorial_IsBalloonDone(0) != 0;
            }
            return Query(s.query) >= s.atLeast || NoBomb();
        }
        return true; // 19 and later
    };
    auto wall = [](int32_t p, int32_t type) { TableDspMgr_SetWallEffect(Game_PosToMemberNo(p), type, 1); };
    auto react = [this](int32_t a, int32_t b, int32_t c, int32_t d) {
        const int32_t codes[4] = {a, b, c, d};
        for (int32_t p = 0; p < 4; p++) {
            RequestReaction(SLOT_CHARA + p, 3, codes[p]);
        }
    };
    // A second pass takes place only after step 3; other steps return at the end. Step 19 calls
    // Finish, and the bound keeps the steps from running on past it.
    for (int32_t guard = 0; guard < 2 && m_iSubStep <= 19 && ready(m_iSubStep); guard++) {
        const int32_t step = m_iSubStep;
        switch (step) {
        case 0:
            Tutorial_SetMessage(
                "正解でポイント獲得、不正解で減点です。\n「パス」を選ぶと、ポイントの増減はありません。");
            QuizFx_PlayVoice("system_mirk/500000159.adx", 706);
            Tutorial_SetFrameRect(250.0f, 520.0f, 770.0f, 620.0f);
            break;
        case 2:
        case 12:
            Tutorial_HideAll();
            if (step == 2) {
                Tutorial_SetMessage("正解した人数分、爆弾が右に移動します。");
                QuizFx_PlayVoice("system_mirk/500000161.adx", 708);
            }
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
            Request(SLOT_COMMON, 3, 4000);
            // The walls must agree with the moves ordered in the next step: two right answers here
            // for the move by 2, three in the other round for the move by 3. Position 0 gets no
            // effect there because the player passed.
            if (step == 2) {
                wall(0, 1);
                wall(3, 1);
                wall(1, 2);
                wall(2, 2);
            } else {
                wall(1, 1);
                wall(2, 1);
                wall(3, 1);
            }
            break;
        case 3: QuizMgr_SubCommand(kMove, 0, 2); break;
        case 13: QuizMgr_SubCommand(kMove, 0, 3); break;
        case 4: Tutorial_SetFrameRect(780.0f, 500.0f, 1000.0f, 750.0f); break;
        case 5:
            Tutorial_HideMessage();
            // Sends the bomb on from its first hold: the arrival query was 1 at step 4 and has to
            // reach 3 before step 6 explains the penalty.
            QuizMgr_SubCommand(kMove, 1, 0);
            break;
        case 14: QuizMgr_SubCommand(kMove, 1, 0); break;
        case 6:
            Tutorial_SetMessage("爆弾が止まったプレイヤーのポイントは\nペナルティで減点されます。");
            QuizFx_PlayVoice("system_mirk/500000162.adx", 709);
            QuizMgr_SubCommand(kFuse, 0, 2);
            // The codes are those BlastReaction gives for a bomb at position 1; the second round's
            // fit position 3. The seat of the bang in steps 7 and 16 follows the same positions.
            react(8303, 8301, 8302, 8304);
            break;
        case 15:
            QuizMgr_SubCommand(kFuse, 0, 2);
            react(8304, 8304, 8303, 8301);
            break;
        case 7:
        case 16:
            RequestReaction(SLOT_CHARA + (step == 7 ? 1 : 3), 3, 8300);
            TableDspMgr_SetWallEffect(-1, 4, 2);
            break;
        case 9:
            Tutorial_SetMessage("自分に爆弾が止まらぬように、パスを選んで\n正解人数を調整することも戦略の一つです。");
            QuizFx_PlayVoice("system_mirk/500000163.adx", 710);
            QuizMgr_SubCommand(kSettle, 2, 0);
            // Step 2 closed the panel, so it is opened again from the start for the second round
            // before the answers are shown in full.
            m_pPanel->m_fReveal = 0.0f;
            for (int32_t c :
                 {ANSCMD_OPEN, ANSCMD_QUESTION_ON, ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, ANSCMD_HIDE_ANSWER}) {
                m_pPanel->Command(c, 0, 0);
            }
            m_pPanel->m_fReveal = kShown;
            StartTimeLimit(500.0f, 1, 1, -1);
            break;
        case 10:
            Tutorial_HideMessage();
            Tutorial_ShowBalloon(0, 2, 450.0f, 540.0f);
            break;
        case 11:
            StopTimeLimit();
            m_pPanel->Select(-1);
            break;
        case 19: Finish(); break;
        default: break;
        }
        NextStep();
        // The move's first hold is tested on the frame its command was given.
        if (step != 3) {
            return;
        }
    }
}

// ---- [seat controller]

CQuiz4PBombPressing* CQuiz4PBombPressingMember::Mode() const { return static_cast<CQuiz4PBombPressing*>(m_pMode); }

// The decision comes after the base setup because it uses the seat, the seed and the mode stored
// there.
void CQuiz4PBombPressingMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                                      int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    DecideCpu();
}

// Draws the CPU's time, correctness and pass from the member's seed, so cabinets with the same
// seed and settings agree without a message. This is done for human seats too, ready for Update to
// use if the seat is dropped. The order of the draws is part of the result.
void CQuiz4PBombPressingMember::DecideCpu()
{
    // The generators are shared with the rest of the game, so their seeds are kept here and put
    // back below. An early return in between would leave them on this member's seed.
    const uint64_t savedInt = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    const uint64_t savedFloat = jbSetRandomFloatSeed(uint64_t(int64_t(m_iSeed + 1)));
    CpuParam_SetSeat(m_iSeat);
    if (m_pMode != nullptr && !m_pMode->m_iTutorial) {
        const int32_t bonus = m_pMode->GetItemTimeBonus();
        // In hundredths of a second. With a bonus of 100 a plain CPU decides at 100 / 2 + 200 =
        // 250; one shown as a human at 380 plus a random part.
        m_iCpuDecideTime = IsFakeHumanCpu() ? int32_t(jbRandomInt(180)) + bonus + 280 : bonus / 2 + 200;
        m_bCpuCorrect = WzMisc::RandomPercent(CpuParam_GetInt(kCorrectParam));
        m_bCpuPass = WzMisc::RandomPercent(CpuParam_GetInt(kPassParam));
    }
    jbSetRandomSeed(savedInt);
    jbSetRandomFloatSeed(savedFloat);
}

// Runs the seat's clock and, for CPU and dropped seats, carries out the seeded decision. A seat
// dropped before its choice arrived is still answering and is taken over here; one already known
// keeps its result.
void CQuiz4PBombPressingMember::Update()
{
    CQuiz4PMember::Update();
    if (m_iPhase == BOMB_PHASE_ANSWERING) {
        // Frames become hundredths of a second, rounded down: 90 frames give 150, 100 give 166.
        // Outside the answering phase the value stands still.
        m_iElapsed = int32_t(m_fPhaseTime) * 100 / 60;
    }
    if ((!m_iCpu && !m_iDropped) || m_pMode == nullptr || m_pMode->m_iTutorial || m_iPhase != BOMB_PHASE_ANSWERING) {
        return;
    }
    if (m_iElapsed > m_iCpuDecideTime) {
        // A pass outranks the drawn correctness.
        const int32_t result = m_bCpuPass ? BOMB_PASSED : (m_bCpuCorrect ? BOMB_RIGHT : BOMB_WRONG);
        SetParam(result);
        // The time is set back to the drawn one: with 200 the test first succeeds at 121 frames,
        // which is 201, but 200 is what gets recorded, whatever frame noticed it.
        m_iElapsed = m_iCpuDecideTime;
        SetPhase(BOMB_PHASE_KNOWN);
        CAnswerPanel* panel = m_pMode->m_pPanel;
        char text[ANSWERPANEL_TEXT_MAX] = {};
        // A passing seat also gets the text of a wrong choice, but ShowPlates does not use it for
        // a pass.
        if (panel == nullptr || !panel->GetChoiceText(panel->CpuPick(m_iSeed, result == BOMB_RIGHT ? 1 : 0), text)) {
            text[0] = 0;
        }
        m_ChoiceText = text;
    }
}

void CQuiz4PBombPressingMember::Draw()
{
    CQuiz4PMember::Draw();
    // Selects the quiz layer again after the base class has drawn, so that later drawing goes
    // there.
    DrawLayer_Select(QUIZ_DRAW_LAYER);
}

// Reacts to the event sent by OpenAnswering; other types are ignored.
int32_t CQuiz4PBombPressingMember::OnEvent(int32_t type, int32_t, int32_t, int32_t)
{
    if (type == 3) {
        SetPhase(BOMB_PHASE_ANSWERING);
    }
    return 0;
}
