// quizfinish.cpp -- the answer-erasing turn quiz: who starts, the turns (the own one, the rival's
// from its messages or the CPU's), judging, the remaining-correct board, scoring and the tutorial
//
// [board] [turns] [states] [tutorial]
#include "quiz/modes/quizfinish.h"

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/playlog/booklog.h"
#include "devices/cabinet.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "game/vsstats.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/panels/tatou.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"

namespace {

// kCodeDecision and kCodeNothing are the message codes that end a turn: the first leads to
// judging, the second to the time over. The Frames constants are compared with the state clock or
// the turn's used time.
constexpr int32_t kRow = 28;
constexpr int32_t kCodeDecision = 1;
constexpr int32_t kCodeNothing = 2;
constexpr int32_t kQuizKind = 1;
constexpr int32_t kStatRecord = 7;
constexpr float kReadyFrames = 45.0f;
constexpr float kJudgeFrames = 30.0f;
constexpr float kJudgedFrames = 90.0f;
constexpr float kLastEraseFrames = 120.0f;
constexpr float kEndFrames = 10.0f;
constexpr float kPlainCpuFrames = 90.0f;
constexpr float kCpuStepFrames = 45.0f;
constexpr float kFlipStep = 30.0f;
// SP_FLIP is the first of three flip sprites, 3 to 5, reached as SP_FLIP + k, so SP_SHINE has to
// start at 6.
enum { SP_BANNER, SP_BOARD, SP_NUMBER, SP_FLIP, SP_SHINE = 6, SP_ZERO = 7 };

void Reaction(int32_t kind, int32_t side, int32_t value) { QuizMgr_ReqCharaReaction(kind, side, value, 0); }

// Once from frame 0, hiding at the clip's end.
void PlayOnce(CSprite* s, int32_t clip)
{
    // Sprites may be missing from the group; callers pass GetSprite's result straight in and rely
    // on this check.
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    // A queued clip, such as the one OpenBoard gives the board, would otherwise follow this one.
    s->ClearNextClip();
    s->SetFrame(0.0f);
    s->SetLoop(0);
    // A negative clip keeps the sprite's present clip and just replays it.
    if (clip >= 0) {
        s->SetClip(clip);
    }
    s->SetAutoHide(1);
}

// Frames at 60 a second to hundredths of a second, cut to a whole number: 90 frames give 150.
int32_t Centi(float frames) { return int32_t(frames * 100.0f / 60.0f); }

} // namespace

CQuizFinish::CQuizFinish(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
    // The panel has to exist before any state starts, since nearly every state sends it commands.
    m_pPanel = new CAnswerPanelTatou(this);
    m_Group.Create(kRow);
    RequestState(FINISH_START, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("正解を消し合う、ターン制のクイズです。");
        QuizFx_PlayVoice("system_mirk/mirk_100000201.adx", 1417);
    }
}

void CQuizFinish::Update()
{
    CQuizBase::Update();
    const float d = FrameTimer_GetFrameDelta();
    // A timer at 0 is idle. One that is running plays the page sound on the frame it reaches 0 and
    // is then held there, so each flip set up by UpdateBoard sounds once.
    for (float& t : m_fPageTimer) {
        if (t > 0.0f) {
            t -= d;
            if (t <= 0.0f) {
                t = 0.0f;
                QuizFx_PlaySe("se/Page.adx", 328);
            }
        }
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

void CQuizFinish::Draw()
{
    CQuizBase::Draw();
    // The base draws first, so the layer is selected again here before the board's group is drawn.
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Group.Draw();
}

// In the tutorial the answer is 0 without reading the parameter, so the own side starts there.
int32_t CQuizFinish::RivalStarts() const { return !m_iTutorial && QuizMgr_GetParam(0, kQuizKind) != 0 ? 1 : 0; }

// ---- [board]

void CQuizFinish::UpdateBoard()
{
    // Shows how many correct choices are still open. The number sprite's clips 3 to 12 stand for 0
    // to 9, and clip 13 covers a count outside that range.
    const int32_t n = m_pPanel->Command(TATOUCMD_CORRECT_OPEN, 0, 0);
    const bool shown = n >= 0 && n <= 9;
    if (CSprite* number = m_Group.GetSprite(SP_NUMBER)) {
        number->SetClip(shown ? n + 3 : 13);
    }
    // The first call comes from OpenBoard and just sets the number; flips make sense once an
    // earlier count has been shown.
    if (!m_bBoardFilled) {
        m_bBoardFilled = 1;
    } else if (!shown) {
        PlayOnce(m_Group.GetSprite(SP_FLIP), 4);
    } else {
        // One flip step for each value the count passes, three at most, 30 frames apart.
        for (int32_t k = 0, v = m_iShownCount; k < 3 && v > n; k++, v--) {
            if (CSprite* s = m_Group.GetSprite(SP_FLIP + k)) {
                s->SetVisible(1);
                WzMisc::DrawSpriteCell(s, v + 5, 0);
                PlayOnce(s, 3);
                s->SetDelay(kFlipStep * float(k));
            }
            // The sound is due 30 frames after its own flip starts, hence k + 1 here against k in
            // the delay.
            m_fPageTimer[k + 1] = kFlipStep * float(k + 1);
        }
    }
    // Kept as the starting value of the next flip run, so it may change only after the loop above
    // has used it.
    m_iShownCount = n;
}

// Runs on leaving FINISH_START, when the question is loaded and the panel can give its count. The
// board plays its opening clip once and goes on to clip 2.
void CQuizFinish::OpenBoard()
{
    if (CSprite* board = m_Group.GetSprite(SP_BOARD)) {
        board->SetVisible(1);
        board->SetLoop(0);
        board->SetClip(0);
        board->SetNextClip(2);
    }
    UpdateBoard();
    if (CSprite* number = m_Group.GetSprite(SP_NUMBER)) {
        number->SetVisible(1);
        number->SetFrame(0.0f);
        number->Evaluate(0);
        // UpdateBoard has just put the count's clip on the sprite. It is moved to the queue here
        // and clip 0 plays in front of it, so this line must come before SetClip(0), which would
        // lose the count.
        number->SetNextClip(number->GetClip());
        number->SetClip(0);
        number->SetLoop(0);
    }
}

void CQuizFinish::FinishEffect()
{
    PlayOnce(m_Group.GetSprite(SP_BOARD), 1);
    PlayOnce(m_Group.GetSprite(SP_NUMBER), 1);
    PlayOnce(m_Group.GetSprite(SP_SHINE), -1);
    // The extra sprite for zero appears only when no correct choice is left.
    if (m_pPanel->Command(TATOUCMD_CORRECT_OPEN, 0, 0) == 0) {
        PlayOnce(m_Group.GetSprite(SP_ZERO), -1);
    }
    PlayOnce(m_Group.GetSprite(SP_BANNER), -1);
}

// ---- [turns]

void CQuizFinish::OwnTurn()
{
    if (TouchPanel_IsTrigger() && !m_iTutorial) {
        QuizFx_PlayVoice("system_mirk/mirk_000000064.adx", 1325);
    }
    // The decision goes out once per turn; the flag is cleared on entering FINISH_MYSELECT.
    // Sending does not change the state: the turn stays here until the message below is received,
    // and its code picks the next state.
    if (!m_bAnswerSent) {
        SendAnswer();
        // Once the answer is out the time limit must stop, or the branch for time running out
        // could apply to a turn already decided. The sequence timeout then covers the wait for the
        // message.
        if (m_pPanel->m_bDecided) {
            QuizComm_SendAnswer(m_pPanel);
            m_bAnswerSent = 1;
            StopTimeLimit();
            StartSeqTimeout(0.0f);
        } else if (IsTimeUp()) {
            // A partial selection is decided and judged; nothing at all is a time-over.
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            // The decide command gives -1 when nothing is selected. In that case a ready message
            // goes out in place of an answer.
            if (m_pPanel->Command(TATOUCMD_DECIDE, 0, 0) == -1) {
                QuizComm_SendReady();
            } else {
                QuizComm_SendAnswer(m_pPanel);
            }
            m_bAnswerSent = 1;
            StopTimeLimit();
            StartSeqTimeout(0.0f);
        }
    }
    QuizComm m;
    if (m.Receive()) {
        if (m.m_Code == kCodeDecision) {
            RequestState(FINISH_JUDGE, 0);
        } else if (m.m_Code == kCodeNothing) {
            RequestState(FINISH_TIMEOVER, 0);
        }
    }
}

// Three sorts of rival share this state: a plain CPU that picks in one go, a CPU that picks step
// by step with pauses like a person, and a player whose choices come in as messages.
void CQuizFinish::RivalTurn()
{
    if (QuizMgr_CheckGameKind()) {
        // The CPU's turn is made here; no message goes out for it.
        if (!QuizMgr_IsRivalFakeHuman()) {
            // The plain CPU waits until 90 frames of the turn are used, then selects and goes to
            // judging at once.
            if (m_fTimeUsed >= kPlainCpuFrames) {
                m_pPanel->CpuSelect();
                RequestState(FINISH_JUDGE, 0);
            }
            return;
        }
        const float d = FrameTimer_GetFrameDelta();
        // The delay set on entering the state runs out first, and only then does the clock between
        // picks start.
        if (m_fCpuDelay > 0.0f) {
            m_fCpuDelay -= d;
        } else {
            m_fCpuClock += d;
            // Picks are more than 45 frames apart. After that a random draw on each update decides
            // whether to pick now, which makes the gaps uneven; no draw is made while the clock is
            // still short.
            if (m_fCpuClock > kCpuStepFrames && jbRandomInt(2) == 0) {
                m_fCpuClock = 0.0f;
                // The allowed number goes up by one before each selection, so the choices appear
                // one after another.
                m_pPanel->AddCount(1);
                m_pPanel->CpuSelect();
            }
        }
        if (m_pPanel->m_bDecided) {
            RequestState(FINISH_JUDGE, 0);
        } else if (IsTimeUp()) {
            // As in the own turn, a partial selection is judged and an empty one is a time over,
            // but the state is requested directly because no message is involved.
            if (m_pPanel->Command(TATOUCMD_DECIDE, 0, 0) == -1) {
                RequestState(FINISH_TIMEOVER, 0);
            } else {
                QuizFx_PlaySe("se/20_Kettei.adx", 22);
                RequestState(FINISH_JUDGE, 0);
            }
        }
        return;
    }
    ReceiveAnswer();
    QuizComm m;
    if (m.Receive()) {
        if (m.m_Code == kCodeDecision) {
            // The received selection has to be on the panel before FINISH_JUDGE starts, since that
            // state reads the number of selections as it is entered.
            m.ApplySelect(m_pPanel);
            RequestState(FINISH_JUDGE, 0);
        } else if (m.m_Code == kCodeNothing) {
            RequestState(FINISH_TIMEOVER, 0);
        }
    }
}

// ---- [states]

void CQuizFinish::InitState()
{
    // Read once on entry. own and side still tell who answered last until a select state sets
    // m_bOwnAnswering anew, which is what the judging states rely on.
    const float a = AnswerFrames();
    const int32_t own = m_bOwnAnswering;
    const int32_t side = Side();
    switch (GetState()) {
    case FINISH_START:
        if (!m_iTutorial) {
            // The seed is widened with its sign, so -1 becomes a value with all 64 bits set.
            m_pPanel->LoadQuestion(GetQuestionId(), uint64_t(int64_t(m_iSeed)));
        } else {
            m_pPanel->LoadSampleQuestion();
            Tutorial_SetMessage("１ターンに３つまで選択できます。");
            QuizFx_PlayVoice("system_mirk/mirk_100000202.adx", 1418);
        }
        m_pPanel->Command(ANSCMD_OPEN, 0, 0);
        m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
        // When the rival has the first turn, the panel is put into its answer display before the
        // opening ends.
        if (RivalStarts()) {
            m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
        }
        m_pPanel->m_fReveal = 999999.0f;
        break;
    case FINISH_MYREADY:
        Reaction(3, 0, 0);
        m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
        // A serial of 1 means no turn has been judged yet. The first turn goes without the
        // change-of-turn effect, and ExitState tests the same condition so that effects 10 and 11,
        // or 12 and 13, come in pairs.
        if (GetAnswerSerial() != 1) {
            PlayJudgeEffect(10, 0, 0, 0);
        }
        QuizMgr_SetText("回答は３つまで選ぶことができます");
        Lamp_SetSelectColor(3);
        break;
    case FINISH_MYSELECT:
        // The side changes here and not in the ready state. From now on the time limit, judging
        // and scoring take the turn as the own one.
        m_bOwnAnswering = 1;
        m_bAnswerSent = 0;
        m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
        StartTimeLimit(a, 1, 1, 0);
        ClearAnswer();
        QuizMgr_SetAnswerType(4);
        break;
    case FINISH_YOURREADY:
        Reaction(3, 1, 0);
        m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
        if (GetAnswerSerial() != 1) {
            PlayJudgeEffect(12, 0, 0, 0);
        }
        QuizMgr_SetText("相手の番です");
        Lamp_SetSelectColor(7);
        break;
    case FINISH_YOURSELECT:
        m_bOwnAnswering = 0;
        StartTimeLimit(a, 1, 1, 1);
        StartSeqTimeout(a);
        m_fCpuClock = 0.0f;
        // Between 15 and 134 frames for a seed of 0 or more: a seed of 250 gives 10 + 15 = 25. It
        // depends on the seed alone, so it is the same for each rival turn of a quiz.
        m_fCpuDelay = float(m_iSeed % 120 + 15);
        break;
    case FINISH_JUDGE:
        // Counted on entry because the reaction, the log and the scoring use it. Three selections
        // are the most a turn allows and make it a full turn.
        m_iTurnSelections = m_pPanel->Command(TATOUCMD_SELECT_NUM, 0, 0);
        m_bFullTurn = m_iTurnSelections == 3 ? 1 : 0;
        if (m_bFullTurn) {
            Reaction(22, side, 1);
        } else {
            Reaction(4, side, 0);
        }
        SendAnswerTime(own, Centi(m_fTimeUsed), Centi(a * 0.8f), Centi(a));
        // From here on the quiz is past its first turn, so the ready states wait their 45 frames
        // and play their effects.
        NextAnswerSerial();
        break;
    case FINISH_CORRECT: JudgeCorrect(); break;
    case FINISH_INCORRECT: JudgeWrong(); break;
    case FINISH_TIMEOVER: JudgeTimeOver(); break;
    case FINISH_LASTERASE: LastErased(); break;
    case FINISH_END: EndQuiz(); break;
    case FINISH_TUTORIAL:
        Reaction(3, 0, 0);
        m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
        m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
        StartTimeLimit(a, 1, 1, -1);
        break;
    case FINISH_TUTORIAL_CHAPTER1:
        Tutorial_SetFrameRect(268, 658, 548, 722);
        // Drops a skip request made during the opening, which would otherwise end the chapter on
        // its first update.
        Tutorial_ClearSkipRequest();
        break;
    default: break;
    }
}

// The turn judged correct: its values to the side that answered, the board counted down.
void CQuizFinish::JudgeCorrect()
{
    // The turn's counts were stored by UpdateState when it called Judge; this method only hands
    // them out. No points are given yet: the event carries k selections and 0 points, and the quiz
    // goes on or moves to FINISH_LASTERASE.
    const int32_t own = m_bOwnAnswering;
    const int32_t side = Side();
    const int32_t c = m_iTurnCorrect, w = m_iTurnWrong, k = m_iTurnSelections;
    m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
    Reaction(5, side, m_bFullTurn);
    if (own) {
        QuizMgr_Event(2, 0, k, 0);
        Lamp_SetPattern(14);
        Game_AddMyFinishValues(c, w);
        // Only the own side's totals are gathered, because EndQuiz records them for the own
        // player.
        m_iOwnSelections += c + w;
        m_iOwnCorrect += c;
    } else {
        QuizMgr_Event(3, 0, k, 0);
        Game_AddRivalFinishValues(c, w);
    }
    PlayJudgeEffect(QJUDGE_CORRECT, side, 0, 0);
    // The panel has already been judged, so its open count is the reduced one and the flips run
    // down to it.
    UpdateBoard();
    BookLog_Printf("-O%s%d", BookLog_SideMark(own), k);
}

// The turn judged wrong: the other side wins the quiz.
void CQuizFinish::JudgeWrong()
{
    const int32_t own = m_bOwnAnswering;
    const int32_t side = Side();
    const int32_t c = m_iTurnCorrect, w = m_iTurnWrong;
    m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    Reaction(6, side, m_bFullTurn);
    PlayJudgeEffect(QJUDGE_WRONG, side, 0, 0);
    // The result is reversed against the turn: a wrong rival turn gives the own side 10 points and
    // the win, a wrong own turn gives them to the rival.
    if (!own) {
        QuizMgr_Event(2, 10, 0, 3);
        m_bWon = 1;
        Game_CountRivalFinishB();
        Game_AddRivalFinishValues(c, w);
        VsDetailLog_AddEvent(45, c + w);
        GameMgr_SetQuizOutcome(6);
        RecordAnswerStat(0, 10, 0);
    } else {
        QuizMgr_Event(3, 10, 0, 3);
        Lamp_SetPattern(15);
        Game_CountMyFinishB();
        Game_AddMyFinishValues(c, w);
        VsDetailLog_AddEvent(42, c + w);
        GameMgr_SetQuizOutcome(5);
        RecordAnswerStat(1, 10, 0);
        // A lost turn still counts in the totals, with its wrong choices as selections and its
        // right ones as correct.
        m_iOwnSelections += c + w;
        m_iOwnCorrect += c;
    }
    BookLog_Printf("-X%s%d", BookLog_SideMark(own), m_iTurnSelections);
}

// The time ran out in a turn: the other side wins the quiz.
void CQuizFinish::JudgeTimeOver()
{
    const int32_t own = m_bOwnAnswering;
    const int32_t side = Side();
    const float a = AnswerFrames();
    m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    Reaction(7, side, m_bFullTurn);
    PlayJudgeEffect(QJUDGE_TIMEUP, side, 0, 0);
    // The whole time allowed is reported as the answer time. Nothing is added to the selection
    // totals, as this turn was never judged.
    SendAnswerTime(own, Centi(a), 200, 500);
    if (!own) {
        QuizMgr_Event(2, 10, 0, 3);
        m_bWon = 1;
        VsDetailLog_AddEvent(48, 0);
        GameMgr_SetQuizOutcome(6);
        RecordAnswerStat(0, 10, 0);
    } else {
        QuizMgr_Event(3, 10, 0, 3);
        Lamp_SetPattern(15);
        VsDetailLog_AddEvent(47, 0);
        GameMgr_SetQuizOutcome(5);
    }
    BookLog_Printf("-T%s", BookLog_SideMark(own));
}

// The last correct choice erased: the side that erased it wins the quiz.
void CQuizFinish::LastErased()
{
    // The turn's values were already added in FINISH_CORRECT and the quiz outcome was set before
    // this state was requested, so just the 10 points, the win and the closing effects remain.
    const int32_t own = m_bOwnAnswering;
    const int32_t side = Side();
    if (own) {
        QuizFx_PlaySe("se/Win.adx", 366);
    } else {
        QuizFx_PlaySe("se/Lose.adx", 306);
    }
    Reaction(23, side, m_bFullTurn);
    FinishEffect();
    if (own) {
        Lamp_SetPattern(16);
        QuizMgr_Event(2, 10, 0, 3);
        m_bWon = 1;
        Game_CountMyFinishA();
        RecordAnswerStat(0, 10, 0);
    } else {
        QuizMgr_Event(3, 10, 0, 3);
        Game_CountRivalFinishA();
    }
    BookLog_Printf("-F%s", BookLog_SideMark(own));
}

// The quiz closed: its outcome set and recorded.
void CQuizFinish::EndQuiz()
{
    m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    PlayOnce(m_Group.GetSprite(SP_BOARD), 1);
    PlayOnce(m_Group.GetSprite(SP_NUMBER), 1);
    SetQuizWin(m_bWon);
    CPlayerData* player = Game_GetMyPlayerData();
    if (player != nullptr && !m_iTutorial) {
        // 2 is a lost quiz, including one where the rival erased the last choice. 1 is a win by
        // erasing the last one, and 0 a win through the rival's wrong answer or time over.
        const int32_t outcome = !m_bWon ? 2 : m_bAllErased ? 1 : 0;
        // Two records are written: the plain result under 0 and the detailed one, with selections
        // and hits, under kStatRecord. The tutorial writes neither.
        player->RecordQuizResult(kQuizKind, 0, m_bWon, 0, -1, -1);
        player->RecordQuizResult(kQuizKind, kStatRecord, outcome, m_iOwnSelections, m_iOwnCorrect, -1);
    }
}

void CQuizFinish::UpdateState()
{
    const float t = GetStateTime();
    const int32_t first = GetAnswerSerial() == 1;
    switch (GetState()) {
    case FINISH_START:
        if (t > 20.0f) {
            RequestState(m_iTutorial ? FINISH_TUTORIAL : RivalStarts() ? FINISH_YOURREADY : FINISH_MYREADY, 0);
        }
        break;
    case FINISH_MYREADY:
        // The first turn starts without the pause, since no change of turn has to be shown.
        if (first || t >= kReadyFrames) {
            RequestState(FINISH_MYSELECT, 0);
        }
        break;
    case FINISH_YOURREADY:
        if (first || t >= kReadyFrames) {
            RequestState(FINISH_YOURSELECT, 0);
        }
        break;
    case FINISH_MYSELECT: OwnTurn(); break;
    case FINISH_YOURSELECT: RivalTurn(); break;
    case FINISH_JUDGE:
        if (t > kJudgeFrames) {
            // Judge has to run before the hit and miss numbers are read. The request for the next
            // state follows in the same pass, so a turn is judged once.
            const int32_t j = m_pPanel->Judge();
            m_iTurnCorrect = m_pPanel->Command(TATOUCMD_HIT_NUM, 0, 0);
            m_iTurnWrong = m_pPanel->Command(TATOUCMD_MISS_NUM, 0, 0);
            if (j == JUDGE_COMPLETE) {
                m_bAllErased = 1;
            }
            // A complete board also goes through FINISH_CORRECT, so the last turn gets the same
            // marks and tallies as the others before m_bAllErased leads to the final erase.
            RequestState(j == JUDGE_CORRECT || j == JUDGE_COMPLETE ? FINISH_CORRECT : FINISH_INCORRECT, 0);
        }
        break;
    case FINISH_CORRECT:
        if (t > kJudgedFrames) {
            const int32_t own = m_bOwnAnswering;
            const int32_t n = m_iTurnCorrect + m_iTurnWrong;
            if (!m_bAllErased) {
                VsDetailLog_AddEvent(own ? 41 : 44, n);
                // Makes the panel ready for the next selection before the turn passes to the other
                // side.
                m_pPanel->Command(ANSCMD_REARM, 0, 0);
                RequestState(own ? FINISH_YOURREADY : FINISH_MYREADY, 0);
            } else {
                VsDetailLog_AddEvent(own ? 43 : 46, n);
                GameMgr_SetQuizOutcome(own ? 1 : 2);
                RequestState(FINISH_LASTERASE, 0);
            }
        }
        break;
    case FINISH_INCORRECT:
    case FINISH_TIMEOVER:
        if (t > kJudgedFrames) {
            RequestState(FINISH_END, 0);
        }
        break;
    case FINISH_LASTERASE:
        if (t > kLastEraseFrames) {
            RequestState(FINISH_END, 0);
        }
        break;
    case FINISH_END:
        // The step is 0 on the first pass only; NextStep moves it on, so Finish is called once
        // although the state goes on being updated.
        if (t > kEndFrames && m_iSubStep == 0) {
            Finish();
            NextStep();
        }
        break;
    case FINISH_TUTORIAL:
        Tutorial_HideAll();
        RequestState(FINISH_TUTORIAL_CHAPTER1, 0);
        break;
    case FINISH_TUTORIAL_CHAPTER1: Chapter1(); break;
    case FINISH_TUTORIAL_CHAPTER2: Chapter2(); break;
    default: break;
    }
}

void CQuizFinish::ExitState()
{
    const int32_t first = GetAnswerSerial() == 1;
    switch (GetState()) {
    case FINISH_START: OpenBoard(); break;
    case FINISH_MYREADY:
        if (!first) {
            PlayJudgeEffect(11, 0, 0, 0);
        }
        break;
    case FINISH_YOURREADY:
        if (!first) {
            PlayJudgeEffect(13, 0, 0, 0);
        }
        break;
    case FINISH_MYSELECT:
        // Takes back what the state set up: input, time limit and answer type, and also the
        // sequence timeout started in OwnTurn. The text and the lamp come from FINISH_MYREADY and
        // last until here.
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        StopTimeLimit();
        StopSeqTimeout();
        QuizMgr_ClearText();
        Lamp_Stop();
        QuizMgr_SetAnswerType(0);
        break;
    case FINISH_YOURSELECT:
        StopTimeLimit();
        StopSeqTimeout();
        QuizMgr_ClearText();
        Lamp_Stop();
        break;
    case FINISH_LASTERASE: Lamp_Stop(); break;
    default: break;
    }
}

// ---- [tutorial]

bool CQuizFinish::Balloon(float after, float x, float y)
{
    // The balloon is shown once, when the step's wait is over, and m_iSubStepDone remembers it.
    // The result stays false until the balloon has appeared and the player has finished with it.
    if (!m_iSubStepDone && GetStateTime() > after) {
        Tutorial_ShowBalloon(0, 2, x, y);
        m_iSubStepDone = 1;
    }
    return m_iSubStepDone && Tutorial_IsBalloonDone(0);
}

void CQuizFinish::Chapter1()
{
    // A skip leaves this chapter only; the second one still runs and needs its own skip, so the
    // request is cleared before moving on.
    if (Tutorial_GetSkipRequest()) {
        Tutorial_HideAll();
        HideEffects();
        Tutorial_ClearSkipRequest();
        Tutorial_SetPointer(0);
        RequestState(FINISH_TUTORIAL_CHAPTER2, 0);
        return;
    }
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        if (Balloon(60.0f, 654, 528)) {
            // The masks grow by one choice a step: 0x20, then 0x22, then 0x2a. After three
            // balloons bits 1, 3 and 5 are selected, a full turn. The first two are set as a
            // remote selection, and Select enters the final mask.
            m_pPanel->SetRemoteSelect(0x20);
            NextStep();
        }
        break;
    case 1:
        if (Balloon(15.0f, 654, 378)) {
            m_pPanel->SetRemoteSelect(0x22);
            NextStep();
        }
        break;
    case 2:
        if (Balloon(15.0f, 654, 446)) {
            m_pPanel->Select(0x2a);
            StopTimeLimit();
            Reaction(22, 0, 1);
            NextStep();
        }
        break;
    case 3:
        if (t > 30.0f) {
            Tutorial_HideBalloon(0);
            Tutorial_HideMessage();
            m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
            Reaction(5, 0, 1);
            PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
            // Judge first, then UpdateBoard, as in a real turn, or the board would still show the
            // old count.
            m_pPanel->Judge();
            UpdateBoard();
            NextStep();
        }
        break;
    case 4:
        if (t > 90.0f) {
            Reaction(3, 1, 0);
            PlayJudgeEffect(12, 0, 0, 0);
            // The panel is rearmed and switched to the rival's display to show the change of turn.
            // No rival choice is made; the chapter ends after the time limit has run for a while.
            m_pPanel->Command(ANSCMD_REARM, 0, 0);
            m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
            NextStep();
        }
        break;
    case 5:
        if (t > 30.0f) {
            PlayJudgeEffect(13, 0, 0, 0);
            StartTimeLimit(AnswerFrames(), 1, 1, -1);
            NextStep();
        }
        break;
    case 6:
        if (t > 60.0f) {
            Tutorial_SetPointer(0);
            RequestState(FINISH_TUTORIAL_CHAPTER2, 0);
        }
        break;
    default: break;
    }
}

void CQuizFinish::Chapter2()
{
    if (Tutorial_GetSkipRequest()) {
        Tutorial_HideAll();
        Tutorial_ClearSkipRequest();
        Finish();
        // No step has the number 99, so the script stays idle after the skip and cannot reach the
        // Finish of step 5.
        m_iSubStep = 99;
        return;
    }
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        if (t > 30.0f) {
            Tutorial_SetPointer(1);
            Reaction(3, 0, 0);
            m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
            m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
            // 0x6b covers bits 0, 1, 3, 5 and 6. That includes the three choices used in the first
            // chapter and leaves bit 7, the one picked in the next steps, open.
            m_pPanel->DisableChoices(0x6b);
            m_pPanel->Judge();
            if (CSprite* number = m_Group.GetSprite(SP_NUMBER)) {
                // Clip 4 is the count 1, following UpdateBoard's n + 3. It is set directly, so no
                // flip plays for the jump.
                number->SetClip(4);
            }
            StartTimeLimit(AnswerFrames(), 1, 1, -1);
            Tutorial_SetMessage("最後の正解を消したプレイヤーが\nポイント獲得です。");
            QuizFx_PlayVoice("system_mirk/mirk_100000203.adx", 1419);
            NextStep();
        }
        break;
    case 1:
        if (Balloon(60.0f, 653, 611)) {
            m_pPanel->SetRemoteSelect(0x80);
            NextStep();
        }
        break;
    case 2:
        if (Balloon(30.0f, 655, 676)) {
            m_pPanel->Select(0x80);
            StopTimeLimit();
            Reaction(4, 0, 0);
            NextStep();
        }
        break;
    case 3:
        if (t > 30.0f) {
            Tutorial_HideBalloon(0);
            m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
            Reaction(5, 0, 0);
            PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
            m_pPanel->Judge();
            // Matches the 1 put on the board by hand in step 0. With the count now at 0,
            // UpdateBoard plays a single flip, from 1 to 0.
            m_iShownCount = 1;
            Tutorial_SetFrameRect(402, 278, 622, 366);
            UpdateBoard();
            NextStep();
        }
        break;
    case 4:
        if (t > 90.0f) {
            QuizFx_PlaySe("se/Win.adx", 366);
            Reaction(23, 0, m_bFullTurn);
            Tutorial_HideMessage();
            // The closing effects are played straight from the script; the quiz does not pass
            // through FINISH_LASTERASE or FINISH_END, so no points or records come from the
            // tutorial.
            FinishEffect();
            m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
            NextStep();
        }
        break;
    case 5:
        if (t > 150.0f) {
            // The final picture stays for 150 frames, and the step moves on so that the quiz is
            // finished once.
            Finish();
            NextStep();
        }
        break;
    default: break;
    }
}
