// chikin4p_tutorial.cpp -- the closest-number race's lesson (state 144): the counter rises, three
// seats stop at fixed counts, the own seat stops by itself, the answer and the placing are shown
// once below and once above the answer
#include "app/frametimer.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/chikin4p.h"
#include "quiz/modes4p/internal/modes4p_local.h"

using namespace Modes4P;

namespace {

// kStart, kArrow and kArrow2 are the indices this file passes to m_Sprites.GetSprite.
constexpr int32_t kStart = 3, kLine = 4, kArrow = 8, kArrow2 = 9;
constexpr float kRaceRate = 0.8888889f;
// Fifteen times kRaceRate, so the rest of the climb passes quickly once the own seat has stopped.
constexpr float kRunUpRate = 13.333333f;

// The other seats' stops of the lesson.
const int32_t kScriptedStops[3][2] = {{1, 3}, {2, 5}, {3, 4}};

// One placing display of the lesson: cases 4 and 6 share their code and differ in this data. The
// column goes to QuizFx_PlayVoice together with the voice.
struct RevealStep {
    const char* message;
    const char* voice;
    int32_t column;
    // Set for the first reveal alone, which also moves the tutorial frame.
    bool frame;
};
const RevealStep kReveals[2] = {
    {"正解に近い順の順位によって、\nポイントを獲得できます。", "system_mirk/400000092.adx", 420, true},
    {"ただし、正解をオーバーすると、\nポイントを獲得できません。", "system_mirk/400000089.adx", 417, false},
};

} // namespace

void CQuiz4PChikin::StartTutorial()
{
    if (CSprite* s = m_Sprites.GetSprite(kStart)) {
        s->SetVisible(1);
        s->SetLoop(0);
        s->SetSpeed(1.5f);
    }
    // Called with 1 here and with 0 while the count runs in UpdateTutorial.
    UpdateCounter(1);
    Tutorial_SetMessage("「ＳＴＡＲＴ！」の合図で、カウンターが\n自動的に上昇していきます。");
    QuizFx_PlayVoice("system_mirk/400000086.adx", 414);
    Tutorial_SetFrameRect(277, 594, 748, 706);
    PlayJudgeEffect(QJUDGE_BONUS_CELL, 2, 0, 0);
}

void CQuiz4PChikin::UpdateTutorial()
{
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        if (t > 120.0f) {
            Tutorial_HideMessage();
            // The arrows must be gone before StartRace, since the counter starts to rise in the
            // next step.
            CloseOnce(m_Sprites.GetSprite(kArrow));
            CloseOnce(m_Sprites.GetSprite(kArrow2));
            StartRace();
            NextStep();
        }
        break;
    case 1:
        Rise(kRaceRate, "se/slide_count.adx", 496);
        if (t > 160.0f) {
            Tutorial_SetMessage("正解だと思うところで「早押しボタン」を押すと、\nカウンターがストップします。");
            QuizFx_PlayVoice("system_mirk/400000087.adx", 415);
            // The three stops are handed over in one pass as pairs of member and count, for
            // example member 2 at 5. A member that is not there is skipped.
            for (const auto& stop : kScriptedStops) {
                if (CQuiz4PChikinMember* m = CMember(stop[0])) {
                    m->Stop(stop[1]);
                }
            }
            NextStep();
        }
        UpdateCounter(0);
        break;
    case 2:
        Rise(kRaceRate, "se/slide_count.adx", 496);
        UpdateCounter(0);
        if (t > 120.0f) {
            if (Own() != nullptr) {
                // The own seat takes the count reached at this moment, so Stop has to come before
                // the fast run-up of the next step changes m_iCount.
                Own()->Stop(m_iCount);
            }
            CloseCounter();
            NextStep();
        }
        break;
    case 3:
        // No sound is given for the run-up, which goes on until the count reaches CHIKIN4P_COUNTS.
        Rise(kRunUpRate, nullptr, 0);
        UpdateCounter(0);
        if (m_iCount >= CHIKIN4P_COUNTS) {
            StartRoulette();
            if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
                w->Request(2);
            }
            NextStep();
        }
        break;
    case 4:
    case 6: {
        // The value changes every 2 frames of t and runs through 1 to 10, then starts again: t =
        // 125 gives 62 % 10 + 1 = 3.
        const int32_t v = int32_t(t * 0.5f) % 10 + 1;
        PoseLine(v);
        // After 120 frames the roulette ends as soon as it shows m_Place.steps; with steps at 3
        // that is t = 124. The limit of 400 ends it even if that value never comes up.
        if ((v == m_Place.steps && t > 120.0f) || t > 400.0f) {
            const RevealStep& r = kReveals[m_iSubStep == 4 ? 0 : 1];
            EndRoulette();
            RevealAnswer();
            Tutorial_SetMessage(r.message);
            QuizFx_PlayVoice(r.voice, r.column);
            if (r.frame) {
                Tutorial_SetFrameRect(5, 80, 220, 285);
            }
            NextStep();
        }
        break;
    }
    case 5:
        if (t > 180.0f) {
            Tutorial_HideMessage();
            for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
                CloseMark(22, p);
            }
            if (Own() != nullptr) {
                // The own seat now stands at the top count, which sets up the second reveal about
                // going over the answer.
                Own()->Stop(CHIKIN4P_COUNTS);
            }
            NextStep();
        }
        break;
    case 7:
        if (t > 180.0f) {
            Finish();
        }
        break;
    default: break;
    }
}
