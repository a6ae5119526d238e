// quizinflation2.cpp -- the ordering quiz: stages (reveal, banner, selection, judging), the result
// and its points, and the tutorial's scripted stages
#include "quiz/modes/quizinflation2.h"

#include "app/debuglog.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "game/vsstats.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/inflation2.h"
#include "quizdata/quizmgr.h"

namespace {

constexpr int32_t kCodeAnswer = 3;
constexpr int32_t kLastStage = 3;
constexpr int32_t kWinPoints = 10;
constexpr float kRevealStep = 15.0f;
constexpr float kTutorialRevealStep = 6.0f;
constexpr float kJudgeTimeout = 900.0f;

const char* const kStateNames[] = {"INIT", "READY", "SELECT", "JUDGE", "RESULT", "FINISH", "CHAPTER1"};

// The versus-detail event and debug line of a stage by (own right, rival right).
struct StageRow {
    int32_t own, rival, code;
    const char* name;
};
const StageRow kStageRows[] = {
    {1, 1, 191, "VSACT_JUNFURE_RIGHT_VS_RIGHT"},
    {1, 2, 192, "VSACT_JUNFURE_RIGHT_VS_WRONG"},
    {2, 1, 193, "VSACT_JUNFURE_WRONG_VS_RIGHT"},
    {2, 2, 194, "VSACT_JUNFURE_WRONG_VS_WRONG"},
};

// The result by (own, rival): the event, outcome, quiz result, who wins 10 and whose bonus shows.
struct ResultRow {
    int32_t own, rival, code;
    const char* name;
    int32_t outcome, result, winner; // winner: 0 own, 1 rival, -1 none
};
const ResultRow kResultRows[] = {
    {1, 2, 187, "VSACT_JUNFURE_SELF_WIN", 6, 1, 0},
    {2, 1, 188, "VSACT_JUNFURE_PEER_WIN", 5, 2, 1},
    {2, 2, 189, "VSACT_JUNFURE_DRAW", 7, 3, -1},
    {1, 1, 189, "VSACT_JUNFURE_DRAW", 7, 3, -1},
};

void Reaction(int32_t kind, int32_t x, int32_t y) { QuizMgr_ReqCharaReaction(kind, x, y, 0); }

void Report(int32_t code, const char* name)
{
    VsDetailLog_AddEvent(code, 0);
    DebugLog("[CQuizInflation2]%s", name);
}

const char* Mark(int32_t side)
{
    if (Inflation2System_GetSelect(side) == INFLATION2_TIMEOUT) {
        return "T";
    }
    return Inflation2System_GetResult(side) == 1 ? "O" : "X";
}

// The tutorial's script: each step waits until the state clock passes its frames (0: the next
// frame with a positive clock), then acts.
enum TutorialAct : int32_t {
    TA_NONE,
    TA_NEXT_STAGE,
    TA_REVEAL_EACH, // one item every 6 frames until all show
    TA_SHOW_CARDS,
    TA_MESSAGE_1,
    TA_MESSAGE_2,
    TA_MESSAGE_3,
    TA_BANNER_ON,
    TA_BANNER_OFF,
    TA_START_SELECT,
    TA_ANSWERS_00,
    TA_ANSWERS_22,
    TA_ANSWERS_23,
    TA_REVEAL,
    TA_JUDGE,
    TA_MESSAGE_2_JUDGE,
    TA_CLEAR,
    TA_REACT_21,
    TA_REACT_21_5,
    TA_FINISH,
};
struct TutorialStep {
    float wait;
    int32_t act;
};
const TutorialStep kTutorial[] = {
    {0, TA_NEXT_STAGE},
    {30, TA_NONE},
    {0, TA_REVEAL_EACH},
    {30, TA_NONE},
    {0, TA_MESSAGE_1},
    {0, TA_BANNER_ON},
    {60, TA_NONE},
    {0, TA_BANNER_OFF},
    {30, TA_NONE},
    {30, TA_START_SELECT},
    {180, TA_ANSWERS_00},
    {15, TA_REVEAL},
    {90, TA_MESSAGE_2_JUDGE},
    {60, TA_CLEAR},
    {60, TA_REACT_21},
    // the second stage
    {0, TA_NEXT_STAGE},
    {30, TA_NONE},
    {0, TA_SHOW_CARDS},
    {12, TA_NONE},
    {0, TA_BANNER_ON},
    {60, TA_NONE},
    {0, TA_BANNER_OFF},
    {12, TA_NONE},
    {12, TA_START_SELECT},
    {30, TA_ANSWERS_22},
    {15, TA_REVEAL},
    {30, TA_JUDGE},
    {60, TA_CLEAR},
    {0, TA_REACT_21},
    // the third stage
    {0, TA_NEXT_STAGE},
    {30, TA_NONE},
    {0, TA_SHOW_CARDS},
    {12, TA_NONE},
    {0, TA_MESSAGE_3},
    {60, TA_NONE},
    {0, TA_BANNER_OFF},
    {12, TA_NONE},
    {12, TA_START_SELECT},
    {30, TA_ANSWERS_23},
    {15, TA_REVEAL},
    {30, TA_JUDGE},
    {0, TA_REACT_21_5},
    {90, TA_FINISH},
};

} // namespace

CQuizInflation2::CQuizInflation2(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
    m_pPanel = new CAnswerPanelQuestion(this);
    RequestState(INF2_INIT, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("問題の条件に従って、\n順番通りに並べるクイズです。");
        QuizFx_PlayVoice("system_mirk/300000194.adx", 319);
    }
}

void CQuizInflation2::InitState()
{
    const int32_t s = GetState();
    if (s >= INF2_INIT && s <= INF2_CHAPTER1) {
        if (s == INF2_INIT) {
            DebugLog("%s", kStateNames[0]);
        } else {
            DebugLog("[CQuizInflation2]%s", kStateNames[s - INF2_INIT]);
        }
    }
    switch (s) {
    case INF2_INIT:
        m_pPanel->LoadQuestion(GetQuestionId(), uint64_t(int64_t(m_iSeed)));
        m_pPanel->m_fReveal = 0.0f;
        Inflation2System_Create(this);
        Inflation2System_SetQuestion(&m_pPanel->m_Question, m_iSeed, m_iTutorial);
        break;
    case INF2_READY:
        Inflation2System_NextStage();
        m_iRevealIndex = 0;
        break;
    case INF2_SELECT:
        m_bCpuSet = 0;
        StartSeqTimeout(AnswerFrames());
        StartTimeLimit(AnswerFrames(), 0, 1, 0);
        if (!m_iTutorial) {
            GuideMgr_FadeIn(4);
        }
        Inflation2System_ShowButtons();
        Reaction(19, 0, 0);
        break;
    case INF2_JUDGE:
        if (Inflation2System_GetSelect(1) == INFLATION2_TIMEOUT) {
            Reaction(7, 1, 0);
        } else {
            Reaction(4, 1, 1);
        }
        StartSeqTimeout(kJudgeTimeout);
        Inflation2System_HideWait();
        break;
    case INF2_RESULT: Result(); break;
    case INF2_FINISH:
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        Inflation2System_HideAll();
        Inflation2System_Delete();
        break;
    case INF2_CHAPTER1:
        Reaction(3, 0, 0);
        Inflation2System_ShowBase();
        Tutorial_ResetSlide();
        m_iRevealIndex = 0;
        break;
    default: break;
    }
}

void CQuizInflation2::Ready()
{
    const float t = GetStateTime();
    const int32_t first = Inflation2System_GetStage() == 0;
    switch (m_iSubStep) {
    case 0:
        if (t > (first ? 36.0f : 6.0f)) {
            NextStep();
        }
        break;
    case 1:
        if (!first) {
            Inflation2System_ShowCards();
            NextStep();
            break;
        }
        // The first stage shows its items one after another, in their order.
        while (m_iRevealIndex < Inflation2System_GetCardNum() && t > float(m_iRevealIndex) * kRevealStep) {
            Inflation2System_ShowCardAtRank(m_iRevealIndex++); // with its sound
        }
        if (m_iRevealIndex >= Inflation2System_GetCardNum()) {
            NextStep();
        }
        break;
    case 2:
        if (t > 45.0f) {
            NextStep();
        }
        break;
    case 3:
        Inflation2System_ShowQuestion();
        NextStep();
        break;
    case 4:
        if (t > 90.0f) {
            NextStep();
        }
        break;
    case 5:
        Inflation2System_HideQuestion();
        NextStep();
        break;
    default:
        if (t > 30.0f) {
            RequestState(INF2_SELECT, 0);
        }
        break;
    }
}

void CQuizInflation2::Select()
{
    if (m_iSubStep == 0) {
        const int32_t own = Inflation2System_GetSelect(0);
        if (own != -1) {
            Reaction(20, 0, 0);
            if (own == INFLATION2_TIMEOUT) {
                Reaction(7, 0, 0);
            } else {
                Reaction(4, 0, 1);
            }
            SendOwnDecision(kCodeAnswer, own);
        } else if (IsTimeUp()) {
            // The answer goes out on the next frame, as any other.
            Inflation2System_SelfTimeUp();
        }
        if (QuizMgr_CheckGameKind() && !m_bCpuSet) {
            Inflation2System_DecideCpu();
            m_bCpuSet = 1;
            DebugLog("[CQuizInflation2]CPU Set!");
        }
    } else if (Inflation2System_GetSelect(0) != -1 && Inflation2System_GetSelect(1) != -1 && GetStateTime() > 15.0f) {
        RequestState(INF2_JUDGE, 0);
    }
    QuizComm m;
    if (m.Receive() && m.m_Code == kCodeAnswer && m.m_Sender != uint8_t(Quiz_GetMyMemberId())) {
        Inflation2System_SetSelect(1, m.m_ValueA);
        DebugLog("Set!");
    }
}

void CQuizInflation2::JudgeStage()
{
    Inflation2System_Judge();
    const int32_t own = Inflation2System_GetResult(0), rival = Inflation2System_GetResult(1);
    if (Inflation2System_GetStage() >= kLastStage) {
        m_bLastStage = m_bQuizEnds = 1;
    } else {
        m_bQuizEnds = own == 1 && rival == 1 ? 0 : 1;
    }
    if (own == 1) {
        Lamp_SetPattern(14);
        Reaction(5, 0, 0);
        Game_AddMyInflationAnswer(1, 0, m_bLastStage);
    } else {
        Lamp_SetPattern(15);
        Reaction(6, 0, 0);
        Game_AddMyInflationAnswer(0, 1, 0);
    }
    if (rival == 1) {
        Reaction(5, 1, 0);
        Game_AddRivalInflationAnswer(1, 0, m_bLastStage);
    } else {
        Reaction(6, 1, 0);
        Game_AddRivalInflationAnswer(0, 1, 0);
    }
    for (const StageRow& r : kStageRows) {
        if (r.own == own && r.rival == rival) {
            Report(r.code, r.name);
        }
    }
}

void CQuizInflation2::Judge()
{
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        Inflation2System_RevealAnswers();
        NextStep();
        break;
    case 1:
        if (t > 60.0f) {
            JudgeStage();
            NextStep();
        }
        break;
    case 2:
        if (m_bQuizEnds) {
            RequestState(INF2_RESULT, 0);
        } else if (t > 60.0f) {
            Inflation2System_ClearStage();
            NextStep();
        }
        break;
    default:
        if (t > 60.0f) {
            RequestState(INF2_READY, 0);
        }
        break;
    }
}

void CQuizInflation2::Result()
{
    const int32_t own = Inflation2System_GetResult(0), rival = Inflation2System_GetResult(1);
    for (const ResultRow& r : kResultRows) {
        if (r.own != own || r.rival != rival) {
            continue;
        }
        Report(r.code, r.name);
        GameMgr_SetQuizOutcome(r.outcome);
        if (r.winner >= 0) {
            QuizMgr_Event(r.winner == 0 ? 2 : 3, kWinPoints, 0, 3);
            if (m_bLastStage) {
                Inflation2System_ShowPerfectBonus(r.winner);
            }
        } else {
            if (own == 1) {
                Inflation2System_ShowPerfectBonus(0);
                Inflation2System_ShowPerfectBonus(1);
            }
            PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
        }
        SetQuizResult(r.result);
    }
    if (own == 1 && rival == 1) {
        BookLog_Printf("%s", "-O");
    } else {
        BookLog_Printf("-R %d,%s,%s", Inflation2System_GetStage() + 1, Mark(0), Mark(1));
    }
}

void CQuizInflation2::Tutorial()
{
    if (Tutorial_GetSkipRequest()) {
        Tutorial_HideAll();
        Tutorial_ClearSkipRequest();
        Finish();
        RequestState(INF2_FINISH, 0);
        return;
    }
    constexpr int32_t kSteps = int32_t(sizeof kTutorial / sizeof kTutorial[0]);
    if (m_iSubStep >= kSteps) {
        return;
    }
    const TutorialStep& step = kTutorial[m_iSubStep];
    const float t = GetStateTime();
    if (!(t > step.wait)) {
        return;
    }
    const float answer = AnswerFrames();
    switch (step.act) {
    case TA_NEXT_STAGE:
        Inflation2System_NextStage();
        m_iRevealIndex = 0;
        break;
    case TA_REVEAL_EACH:
        while (m_iRevealIndex < Inflation2System_GetCardNum() && t > float(m_iRevealIndex) * kTutorialRevealStep) {
            Inflation2System_ShowCardAtRank(m_iRevealIndex++);
        }
        if (m_iRevealIndex < Inflation2System_GetCardNum()) {
            return;
        }
        break;
    case TA_SHOW_CARDS: Inflation2System_ShowCards(); break;
    case TA_MESSAGE_1:
        Tutorial_SetMessage("選択肢が基準の並びの中で\nどの位置に入るかを一つ選びます。");
        QuizFx_PlayVoice("system_mirk/300000195.adx", 320);
        break;
    case TA_MESSAGE_3:
        Tutorial_SetMessage("どちらかが間違えると問題終了となり、\n勝った方にポイントが入ります");
        QuizFx_PlayVoice("system_mirk/300000197.adx", 322);
        Inflation2System_ShowQuestion();
        break;
    case TA_BANNER_ON: Inflation2System_ShowQuestion(); break;
    case TA_BANNER_OFF: Inflation2System_HideQuestion(); break;
    case TA_START_SELECT:
        StartTimeLimit(answer, 1, 1, 0);
        Inflation2System_ShowButtons();
        Reaction(19, 0, 0);
        break;
    case TA_ANSWERS_00:
    case TA_ANSWERS_22:
    case TA_ANSWERS_23: {
        const int32_t own = step.act == TA_ANSWERS_00 ? 0 : 2;
        const int32_t rival = step.act == TA_ANSWERS_00 ? 0 : step.act == TA_ANSWERS_22 ? 2 : 3;
        StopTimeLimit();
        Inflation2System_SetSelect(0, own);
        Inflation2System_SetSelect(1, rival);
        break;
    }
    case TA_REVEAL:
        Reaction(20, 0, 0);
        Reaction(4, 0, 1);
        Reaction(4, 1, 1);
        Inflation2System_HideWait();
        Inflation2System_RevealAnswers();
        break;
    case TA_MESSAGE_2_JUDGE:
        Tutorial_SetMessage("両者とも正解の場合、\n難易度がＵＰして、\nそのまま問題が続きます。");
        QuizFx_PlayVoice("system_mirk/300000196.adx", 321);
        Inflation2System_Judge();
        break;
    case TA_JUDGE: Inflation2System_Judge(); break;
    case TA_CLEAR: Inflation2System_ClearStage(); break;
    case TA_REACT_21: Reaction(21, 0, 0); break;
    case TA_REACT_21_5:
        Reaction(21, 0, 0);
        Reaction(5, 0, 0);
        break;
    case TA_FINISH: Finish(); break;
    default: break;
    }
    NextStep();
}

void CQuizInflation2::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case INF2_INIT:
        if (m_iTutorial) {
            RequestState(INF2_CHAPTER1, 0);
        } else if (t > 60.0f) {
            Inflation2System_ShowBase();
            RequestState(INF2_READY, 0);
        }
        break;
    case INF2_READY: Ready(); break;
    case INF2_SELECT: Select(); break;
    case INF2_JUDGE: Judge(); break;
    case INF2_RESULT:
        if (m_iSubStep == 0 && t > 60.0f) {
            Inflation2System_FadeOutPerfectBonus();
            NextStep();
        } else if (m_iSubStep == 1 && t > 60.0f) {
            RequestState(INF2_FINISH, 0);
        }
        break;
    case INF2_FINISH:
        if (t > 0.0f && !m_bFinished) {
            m_bFinished = 1;
            Finish();
        }
        break;
    case INF2_CHAPTER1: Tutorial(); break;
    default: break;
    }
}

void CQuizInflation2::ExitState()
{
    switch (GetState()) {
    case INF2_SELECT:
        StopSeqTimeout();
        if (!m_iTutorial) {
            GuideMgr_FadeOut();
        }
        break;
    case INF2_JUDGE:
        StopSeqTimeout();
        if (!m_bQuizEnds) {
            Reaction(21, 0, 0);
            Reaction(0, 0, 0);
        }
        break;
    case INF2_RESULT: Reaction(21, 0, 0); break;
    default: break;
    }
}
