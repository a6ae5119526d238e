// dividealike4p_tutorial.cpp -- the four-player divide-the-points quiz's two-question tutorial: the
// scripted picks, keeps and double-up, the judged cards, punches and shares, nothing sent or recorded
#include "quiz/modes4p/dividealike4p.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/simul4p.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/dividealike.h"
#include "quizdata/quizmgr.h"
#include "resource/soundmgr.h"
#include <iterator>

using namespace simul4p;
using steps4p::NEXT;
using steps4p::ScriptStep;
using steps4p::STAY;

// The first scripted question opens here. The message, voice and question text do not depend on
// the rule system, so they come even when it is null; the same split runs through the other steps
// of this script.
int32_t CQuiz4PDivideAlike::TutorialOpen()
{
    Request(SLOT_COMMON, 3, 3000);
    Tutorial_SetMessage("答えを一つ選ぶか、パスを選択します。");
    QuizFx_PlayVoice("system_mirk/600000090.adx", 826);
    if (m_pDivideSystem != nullptr) {
        for (int32_t m = 0; m < 4; m++) {
            CharaAction(1, m);
        }
        m_pDivideSystem->ShowBase();
        m_pDivideSystem->LayoutButtons();
        m_pDivideSystem->ShowPointsTutorial();
    }
    m_bDrawQuestion = 1;
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialOthers()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->SetTutorialSelects2();
        // Positions 1-3 are the other seats. Position 0, the own one, is left out because
        // TutorialPick makes its pick and its character action later.
        for (int32_t p = 1; p <= 3; p++) {
            CharaAction(4, MemberAt(p));
        }
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialBalloon()
{
    struct At {
        int32_t step;
        float x, y;
    };
    // One function serves four places in the script and finds its spot by the current sub-step: 5
    // gives (875, 550), 204 gives (875, 450). A sub-step without a row shows no balloon, and the
    // script goes on either way.
    static const At kBalloons[] = {
        {2, 500.0f, 450.0f}, {5, 875.0f, 550.0f}, {201, 500.0f, 450.0f}, {204, 875.0f, 450.0f}};
    for (const At& b : kBalloons) {
        if (b.step == m_iSubStep) {
            Tutorial_ShowBalloon(0, 2, b.x, b.y);
        }
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialHideBalloon()
{
    Tutorial_HideBalloon(0);
    return NEXT;
}

// Takes choice 2 for the own seat and opens the double-up question. Both tutorial questions use
// it, the second through TutorialPick2.
int32_t CQuiz4PDivideAlike::TutorialPick()
{
    const int32_t own = Game_GetMyMemberNo();
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->SetSelectID(own, 2);
        m_pDivideSystem->ShowChoiceDecided(2);
        CharaAction(4, own);
        m_pDivideSystem->ShowDoubleUpChoice(1);
    }
    return NEXT;
}

// Answers the double-up question with 0, keep; TutorialDouble is its counterpart with 1.
int32_t CQuiz4PDivideAlike::TutorialKeep()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowDoubleUpDecided(0);
        m_pDivideSystem->SetSelectDoubleUp(Game_GetMyMemberNo(), 0);
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialJudge()
{
    Tutorial_HideBalloon(0);
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowDoubleUpEmblems();
        m_pDivideSystem->HideWait();
        m_pDivideSystem->CloseButtons();
        m_pDivideSystem->Judge();
    }
    // The returned number is the sub-step to continue at: the second question, judged at sub-step
    // 206, goes on at 300, the first at 100. Renumbering the script means changing this test as
    // well.
    return m_iSubStep == 206 ? 300 : 100;
}

int32_t CQuiz4PDivideAlike::TutorialCards()
{
    // Sub-step 100 belongs to the first question and explains the sharing and the sit-out;
    // otherwise the text is the one about the single double-up chance per round.
    if (m_iSubStep == 100) {
        Tutorial_SetMessage("正解した人数でポイントを山分け、\n不正解は１回休みとなります。");
        QuizFx_PlayVoice("system_mirk/600000086.adx", 822);
    } else {
        Tutorial_SetMessage("２倍チャンスは１ラウンド中に一度しか使えません。\n効果的なタイミングで使用しましょう。");
        QuizFx_PlayVoice("system_mirk/600000094.adx", 830);
    }
    // JudgeCards' return value is dropped, so this step moves on at once whatever it answers.
    JudgeCards();
    Request(SLOT_COMMON, 3, 4000);
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialResults()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowResults();
        for (int32_t m = 0; m < 4; m++) {
            CharaAction(5, m);
        }
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialPenalties()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->CloseMemberMarks(1);
        Penalties();
    }
    return NEXT;
}

// Walks the positions because the punch command wants a position, while the results are stored by
// member. The range check keeps an unexpected member number from indexing m_iResult. With no rule
// system the loop does not run, yet the sound still plays.
int32_t CQuiz4PDivideAlike::PunchWrong()
{
    for (int32_t p = 0; p < 4 && m_pDivideSystem != nullptr; p++) {
        const int32_t m = MemberAt(p);
        if (m >= 0 && m < 4 && m_pDivideSystem->m_iResult[m] == 1) {
            QuizMgr_SubCommand(kPunch, 2, p);
        }
    }
    QuizFx_PlaySe("se/486_launch_punch.adx", 133);
    return NEXT;
}

// Goes by member, unlike PunchWrong, since CharaAction takes a member number. Result 1 is the
// wrong answer in both.
int32_t CQuiz4PDivideAlike::HitWrong()
{
    for (int32_t m = 0; m < 4 && m_pDivideSystem != nullptr; m++) {
        if (m_pDivideSystem->m_iResult[m] == 1) {
            CharaAction(3, m);
        }
    }
    QuizFx_PlaySe("se/487_punch_hit.adx", 134);
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialMarks()
{
    QuizMgr_SubCommand(kSitOutMarks, 0, 0);
    return NEXT;
}

// Wipes the first question before the second: results, sit-out flags and answer cards. Without
// clearing the flags, a seat penalised in the first question would still count as sitting out. The
// script continues at 200.
int32_t CQuiz4PDivideAlike::TutorialReset()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->Reset();
        for (int32_t m = 0; m < 4; m++) {
            QuizMgr_SubCommand(kSitOut, m, 0);
        }
        m_pDivideSystem->HideAnswerCards();
    }
    QuizMgr_SubCommand(kSitOutMarks, 1, 0);
    return 200;
}

int32_t CQuiz4PDivideAlike::TutorialSecond()
{
    Request(SLOT_COMMON, 3, 3000);
    TableDspMgr_SetWallEffect(-1, 4, 2);
    Tutorial_SetMessage("２倍チャンスを使用すると、獲得点数が２倍になりますが、\n不正解は得点が半分になります。");
    QuizFx_PlayVoice("system_mirk/600000093.adx", 829);
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowBase();
        m_pDivideSystem->LayoutButtons();
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialPick2()
{
    if (m_pDivideSystem != nullptr) {
        // The scripted picks go in first and TutorialPick writes the own choice afterwards, so the
        // own seat ends on choice 2 whatever the script set for it.
        m_pDivideSystem->SetTutorialSelects1();
    }
    TutorialPick();
    Tutorial_SetFrameRect(810.0f, 390.0f, 992.0f, 541.0f);
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialDouble()
{
    Tutorial_HideMessage();
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowDoubleUpDecided(1);
        m_pDivideSystem->SetSelectDoubleUp(Game_GetMyMemberNo(), 1);
    }
    return NEXT;
}

// A step of its own in the script but the same work; TutorialJudge tells the two apart by the
// sub-step.
int32_t CQuiz4PDivideAlike::TutorialJudge2() { return TutorialJudge(); }

int32_t CQuiz4PDivideAlike::TutorialShare()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowShare();
        m_pDivideSystem->ShowTokutenText();
    }
    // The question text gives way to the share display; TutorialOpen had switched it on.
    m_bDrawQuestion = 0;
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialSplit()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->ShowSplit(1);
    }
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialBalls()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->SplitBalls();
    }
    QuizFx_PlayVoice("system_mirk/600000095.adx", 831);
    return NEXT;
}

int32_t CQuiz4PDivideAlike::TutorialDoubled()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->UpdateDoubleUpEmblems();
    }
    SoundMgr_PlaySeMax("se/349_bonus.adx", QUIZ_ROW_SE, 34, 1);
    return NEXT;
}

// Clears the second question's cards, miss mark and points, refreshes the used-chance marks, and
// takes the sit-out marks away with the same value 1 that TutorialReset uses. The script continues
// at 400.
int32_t CQuiz4PDivideAlike::TutorialClose()
{
    if (m_pDivideSystem != nullptr) {
        m_pDivideSystem->HideAnswerCards();
        m_pDivideSystem->HideMiss();
        m_pDivideSystem->HidePoints();
        m_pDivideSystem->HideTokutenText();
    }
    QuizMgr_SubCommand(kUsedMarks, 0, 0);
    TableDspMgr_SetWallEffect(-1, 4, 2);
    QuizMgr_SubCommand(kSitOutMarks, 1, 0);
    return 400;
}

int32_t CQuiz4PDivideAlike::TutorialEnd()
{
    Finish();
    return NEXT;
}
