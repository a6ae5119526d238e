// pairtsumikasane_tutorial.cpp -- the doubles stacking quiz's tutorial answering script: the
// scripted turns of both pairs, the partner's and the opponents' picks, nothing sent or recorded
#include "quiz/modes4p/doubles/pairtsumikasane.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/doubles/internal/pairtsumikasane_parts.h"
#include "quiz/panels/tatou.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"

using namespace pairtsumi;

// Steps through m_iSubStep: -1 says the opening line after 90 frames and builds the panel, 0
// waits, 1 hands over to PAIRTSUMI_TUTORIAL_FIRST. Advancing right after RequestState leaves the
// handled steps, so the request is not issued a second time.
void CQuizPairTsumikasane::UpdateTutorialStart()
{
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case -1:
        if (t > 90.0f) {
            Say("まず、「１番手」のプレイヤーが解答します。", {"system_mirk/800000135.adx", 1256});
            QuizMgr_SubCommand(1, 0, 0);
            MakePanel(true);
            NextStep();
        }
        break;
    case 0:
        if (t > 60.0f) {
            NextStep();
        }
        break;
    case 1:
        ChrMgr_SetTouchExclusion(kAnswerCamera);
        CharaTouch_SetMode(1, 0);
        RequestState(PAIRTSUMI_TUTORIAL_FIRST, 0);
        NextStep();
        break;
    default: break;
    }
}

namespace {
// The own player's scripted picks, shown as a remote selection with its balloon.
struct TutorialPick {
    int32_t step;
    int32_t choice; // -1: none
    float balloonY; // 0: none
};
// Rows run in step order and alternate balloon and pick: a balloon at height 472, choice 5, a
// balloon at 537, choice 7, then the closing balloon at 657. A row with a choice shows no balloon,
// so balloonY counts only where choice is -1.
const TutorialPick kTutorialPicks[] = {{5, -1, 472.0f}, {6, 5, 0.0f}, {7, -1, 537.0f}, {8, 7, 0.0f}, {9, -1, 657.0f}};
} // namespace

void CQuizPairTsumikasane::UpdateTutorialFirst()
{
    const float t = GetStateTime();
    // A copy, because NextStep runs inside the loop below: with the live m_iSubStep, the following
    // row could match in the same update and several picks would appear at once.
    const int32_t step = m_iSubStep;
    if (step <= 1) {
        UpdateOwnAnnounce();
        return;
    }
    m_iTextMode = kTextAnswering;
    switch (step) {
    case 2:
        EndAnnouncement(kJudgeOwnTurn);
        NextStep();
        return;
    case 3:
        if (t > 20.0f) {
            EnterOwnAnswer(kTutorialFrames);
            NextStep();
        }
        return;
    case 4:
        if (t > 90.0f) {
            Say("正解と思うものを、なるべく多く選択します。", {"system_mirk/800000136.adx", 1257});
            NextStep();
        }
        return;
    case 10:
        if (t > 20.0f) {
            // Hands in the picks marked 1 in row 0, choices 5 and 7 from the table. Row 1 holds
            // the opponents, who get choice 5 here, and is left out of the mask.
            m_pPanel->Select(MaskOf(0, 1));
            m_aPick[1][5] = 1;
            StopTimeLimit();
            Tutorial_HideBalloon(0);
            m_pPanel->ResetSelect();
            RequestState(PAIRTSUMI_TUTORIAL_SECOND, 0);
            NextStep();
        }
        return;
    default: break;
    }
    for (const TutorialPick& p : kTutorialPicks) {
        if (p.step != step || !(t > 20.0f)) {
            continue;
        }
        if (p.choice >= 0) {
            m_aPick[0][p.choice] = 1;
            m_pPanel->SetRemoteSelect(MaskOf(0, 1));
        } else {
            Tutorial_ShowBalloon(0, 2, 655.0f, p.balloonY);
        }
        // Step 9 is the last table row, so input is closed before step 10 submits the picks.
        if (step == 9) {
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        }
        NextStep();
    }
}

// Steps -1 to 2 belong to the announcement, 3 to 6 to the answer: the picks, the closing
// explanation and the request for the reveal, with a wait before each of these.
void CQuizPairTsumikasane::UpdateTutorialSecond()
{
    const float t = GetStateTime();
    const int32_t step = m_iSubStep;
    if (step == -1) {
        if (t > 180.0f) {
            Say("つづけて、「２番手」のプレイヤーが解答します。", {"system_mirk/800000137.adx", 1258});
            EnterPartnerAnnounce();
            NextStep();
        }
        return;
    }
    if (step <= 2) {
        UpdatePartnerAnnounce();
        return;
    }
    m_iTextMode = kTextAnswering;
    switch (step) {
    case 3:
        EndAnnouncement(kJudgePartnerTurn);
        NextStep();
        break;
    case 4:
        if (t > 60.0f) {
            // The value is the turn, 1 for the first player and 2 for the second. With the earlier
            // 5 and 7 the own pair ends on five picks, 0, 1, 3, 5 and 7, and the opponents also on
            // five, 0, 1, 5, 6 and 9.
            for (int32_t c : {0, 1, 3}) {
                m_aPick[0][c] = 2;
            }
            for (int32_t c : {0, 1, 6, 9}) {
                m_aPick[1][c] = 2;
            }
            m_pPanel->Select(MaskOf(0, 1) | MaskOf(0, 2));
            NextStep();
        }
        break;
    case 5:
        if (t > 10.0f) {
            Say("合計正解数の多いペアが\nポイントを獲得できます。", {"system_mirk/800000138.adx", 1259});
            NextStep();
        }
        break;
    case 6:
        if (t > 120.0f) {
            RequestState(PAIRTSUMI_TUTORIAL_REVEAL, 0);
            NextStep();
        }
        break;
    default: break;
    }
}
