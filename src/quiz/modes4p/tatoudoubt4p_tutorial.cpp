// tatoudoubt4p_tutorial.cpp -- the four-player bluffing multiple-answer quiz's lesson: its scripted
// selections and doubts, the judged seats and the awards, nothing sent or recorded
#include "quiz/modes4p/tatoudoubt4p.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/simul4p.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/questionpanel.h"
#include "quiz/rules/tatoudoubt.h"
#include "quizdata/quizmgr.h"
#include <iterator>

using namespace simul4p;
using steps4p::NEXT;
using steps4p::ScriptStep;
using steps4p::STAY;

// Plays the lesson as a chain of small steps, each returning where the script goes: NEXT, or the
// number at which another section begins (100, 200, 300, 400). Choices are toggled and decided
// first, then the doubt buttons are shown and one is pressed, and then position 0 is judged twice,
// caught with the data of case 1 and undoubted with that of case 2. The steps pass selections and
// doubts on through m_pDoubtSystem, which must exist before the script starts, and some read
// m_iSubStep to tell which of several uses they serve.
int32_t CQuiz4PTatouDoubt::TutorialBalloon()
{
    struct At2 {
        int32_t step;
        float x, y;
    };
    static const At2 kBalloons[] = {{0, 648.0f, 375.0f}, {2, 380.0f, 468.0f}, {4, 380.0f, 550.0f},
                                    {6, 648.0f, 550.0f}, {9, 878.0f, 519.0f}, {105, 636.0f, 700.0f}};
    for (const At2& b : kBalloons) {
        if (b.step == m_iSubStep) {
            Tutorial_ShowBalloon(0, 2, b.x, b.y);
        }
    }
    return NEXT;
}

// Serves the odd steps 1, 3, 5 and 7, between the balloons of the even ones, and picks places 1,
// 2, 4 and 5 in turn: step 5 reads kToggles[5], which is 4. The step number is the index, so it
// must stay within 0 to 7. The points display is refreshed last to count the new choice.
int32_t CQuiz4PTatouDoubt::TutorialToggle()
{
    static const int32_t kToggles[8] = {0, 1, 0, 2, 0, 4, 0, 5}; // by step 1, 3, 5, 7
    m_pDoubtSystem->SetSelect(kToggles[m_iSubStep]);
    if (m_iSubStep == 1) {
        m_pDoubtSystem->SetTutorialCase1();
    }
    m_pDoubtSystem->UpdatePointsDisplay();
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialBluff()
{
    Tutorial_HideBalloon(0);
    Tutorial_SetMessage("対戦相手にバレないと思えば\n誤答をまぜても構いません。");
    QuizFx_PlayVoice("system_mirk/500000166.adx", 713);
    return NEXT;
}

// The mask is stored as the own member's selection before the answer order is built and the
// selection closed. An empty mask skips all of that, but the script still goes on to 100.
int32_t CQuiz4PTatouDoubt::TutorialDecide()
{
    CTatouDoubtSystem* s = m_pDoubtSystem;
    const int32_t mask = s->GetSelectMask();
    if (mask != 0) {
        s->SetSelectID(Game_GetMyMemberNo(), mask);
        s->BuildAnswerOrder();
        s->EndSelect();
        s->ShowOwnAnswers();
        StopPlates();
        SetWindowZoom(1);
    }
    return 100;
}

int32_t CQuiz4PTatouDoubt::TutorialDoubtOpen()
{
    Tutorial_HideBalloon(0);
    Request(SLOT_COMMON, 3, 0);
    for (int32_t p = 0; p < 4; p++) {
        OpenDoubtSeat(p);
        m_pDoubtSystem->ShowMemberAnswers(p);
    }
    m_pDoubtSystem->ShowDoubtButtons();
    Tutorial_SetFrameRect(269.0f, 311.0f, 1009.0f, 586.0f);
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialSameMessage()
{
    Tutorial_SetMessage("対戦相手の解答は自分とかぶっているものだけ\n中身を見ることができます。");
    QuizFx_PlayVoice("system_mirk/600000098.adx", 834);
    return NEXT;
}

// Kept apart from the message so that the script can time the reveal on its own.
int32_t CQuiz4PTatouDoubt::TutorialSame()
{
    m_pDoubtSystem->ShowSameAnswers();
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialHideMessage()
{
    Tutorial_HideMessage();
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialDoubtMessage()
{
    Tutorial_SetMessage("誤答を選んでいると思う対戦者がいれば\nダウトボタンをタッチします。");
    QuizFx_PlayVoice("system_mirk/500000167.adx", 714);
    Tutorial_SetFrameRect(257.0f, 570.0f, 1009.0f, 740.0f);
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialPress()
{
    m_pDoubtSystem->PressDoubtButton(2);
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialDoubtClose()
{
    Tutorial_HideBalloon(0);
    m_pDoubtSystem->HideDoubtButtons();
    for (int32_t p = 0; p < 4; p++) {
        m_pDoubtSystem->HideMemberAnswers(p);
    }
    Tutorial_HideMessage();
    return 200;
}

// The rule system's card calls take a display position, while CharaAction takes a member, hence
// At(p). RestorePlates undoes the StopPlates of TutorialDecide.
int32_t CQuiz4PTatouDoubt::TutorialJudgeCards()
{
    for (int32_t p = 0; p < 4; p++) {
        m_pDoubtSystem->OpenMemberAnswers(p);
        CharaAction(3, At(p));
    }
    RestorePlates();
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialCaughtMessage()
{
    Tutorial_SetMessage("ダウトされたプレイヤーは、\n誤答を一つでも選んでいるとポイントを獲得できません。");
    QuizFx_PlayVoice("system_mirk/500000168.adx", 715);
    m_pDoubtSystem->ShowMemberAnswers(0);
    Request(SLOT_SEAT, 3, kSeatFocus);
    return NEXT;
}

// Starts at position 1 because position 0 is the one being judged. Both sides of the comparison
// are members, so a seat without a doubt (-1) gets reaction 11 and mark 0.
int32_t CQuiz4PTatouDoubt::TutorialDoubters()
{
    for (int32_t p = 1; p <= 3; p++) {
        const bool doubted = m_pDoubtSystem->GetJudgeDoubtSelectID(At(p)) == At(0);
        CharaAction(doubted ? 10 : 11, At(p));
        m_pDoubtSystem->ShowDoubtMark(p, doubted ? 1 : 0);
    }
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialOpenOwn()
{
    m_pDoubtSystem->JudgeMember(0);
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialOutcome()
{
    m_pDoubtSystem->ShowAnswerResult(0);
    for (int32_t p = 0; p < 4; p++) {
        m_pDoubtSystem->ShowDoubtOutcome(p, m_pDoubtSystem->GetDoubtResult(At(0), At(p)));
    }
    return NEXT;
}

// The result for a pair of judged member and other member is used directly as the award kind. At k
// = 0 the pair is the judged member with itself, which gives its own award.
int32_t CQuiz4PTatouDoubt::TutorialAwards()
{
    for (int32_t k = 0; k < 4; k++) {
        Award(m_pDoubtSystem->GetDoubtResult(At(0), At(k)), k);
    }
    return NEXT;
}

// Ends both judgements. At step 206, after the first, it jumps to 300; TutorialEndClose calls it
// too and ignores the returned value.
int32_t CQuiz4PTatouDoubt::TutorialCloseOwn()
{
    for (int32_t p = 0; p < 4; p++) {
        m_pDoubtSystem->HideDoubtMark(p);
    }
    m_pDoubtSystem->HideAnswerResult(0);
    m_pDoubtSystem->HideMemberAnswers(0);
    return m_iSubStep == 206 ? 300 : NEXT;
}

// The data of case 2 must be set before the cards are shown, and the later award steps read their
// results from it.
int32_t CQuiz4PTatouDoubt::TutorialSecond()
{
    m_pDoubtSystem->SetTutorialCase2();
    m_pDoubtSystem->ShowMemberAnswers(0);
    Tutorial_SetMessage("ダウトがなければ誤答があっても\n選択数に応じたポイントが入ります。");
    QuizFx_PlayVoice("system_mirk/500000169.adx", 716);
    return NEXT;
}

// Pays the three opponents' results and gives position 0 an award of kind 6 for each of them,
// three in all. Its own result is held back for TutorialOwnAward, after the bonus has been
// explained.
int32_t CQuiz4PTatouDoubt::TutorialDoubtAwards()
{
    for (int32_t k = 1; k <= 3; k++) {
        Award(m_pDoubtSystem->GetDoubtResult(At(0), At(k)), k);
        Award(6, 0);
    }
    return 400;
}

int32_t CQuiz4PTatouDoubt::TutorialBonusMessage()
{
    Tutorial_SetMessage("上手くウソをついたプレイヤーには、\nさらにボーナスポイントが入ります。");
    QuizFx_PlayVoice("system_mirk/500000170.adx", 717);
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialOwnAward()
{
    Award(m_pDoubtSystem->GetDoubtResult(At(0), At(0)), 0);
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialEndClose()
{
    TutorialCloseOwn();
    StopPlates();
    return NEXT;
}

int32_t CQuiz4PTatouDoubt::TutorialEnd()
{
    Finish();
    return NEXT;
}
