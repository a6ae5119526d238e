// pairhayaoshi_tutorial.cpp -- the doubles buzzer quiz's tutorial (state 253): a sample question of
// the tutorial's quiz type, a representatives' duel with two scripted presses and an automatically
// typed correct answer, then the win-through challenge with three presses; nothing is sent,
// recorded or asked of the answer-order keeper
#include <initializer_list>

#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/rules/fasttech.h"
#include "quiz/rules/rensou.h"
#include "render/sprites/screenfade.h"

namespace {

// The answer is a typed entry with bit 0 added, the mark of the right one. Hints have a group of
// their own.
constexpr uint32_t kAnswer = 0x10001;
constexpr uint32_t kTyped = 0x10000;
constexpr uint32_t kHint = 0x30000;

const HayaoshiSampleChoice kDogHints[] = {
    {"いぬ", kAnswer},     {"英語では\nＤｏｇ", kHint},
    {"チワワ", kHint},     {"柴", kHint},
    {"秋田", kHint},       {"歩けば棒に当たる", kHint},
    {"番", kHint},         {"ペット", kHint},
    {"嗅覚が鋭い", kHint}, {"警察", kHint},
    {"ほ乳類", kHint},
};
// The three wrong entries are typed ones too, so the question has a single group, and one answer
// in it.
const HayaoshiSampleChoice kRabbit[] = {{"うさぎ", kAnswer}, {"いぬ", kTyped}, {"ねこ", kTyped}, {"きつね", kTyped}};
const char* const kRabbitText = "ネザーランドドワーフ、ドワーフホト、\nホーランドドロップなどの種類がある、\n耳が大きく"
                                "長いことで\nおなじみの動物は何？";

// A row is picked by the tutorial's quiz type. Type 38 is not listed and uses the row with -1. The
// counts 11 and 4 are written by hand and have to match the lengths of the arrays they follow.
const HayaoshiSample kSamples[] = {
    {40, HAYA4P_RENSOU, "次のことばから\n連想されるものを答えなさい。", kDogHints, 11,
     "９つのヒントから答えを連想する\n早押しクイズです。", "system_mirk/400000095.adx", 423},
    {39, HAYA4P_TECHNICAL, kRabbitText, kRabbit, 4, "直感、推理、想像など、\n色々な力が試される早押しクイズです。",
     "system_mirk/400000103.adx", 431},
    {-1, HAYA4P_PLAIN, kRabbitText, kRabbit, 4, "ペア対抗でおこなう、早押し形式のクイズです。",
     "system_mirk/800000121.adx", 1242},
};

// The scripted presses: member, press time, rank.
struct ScriptedPress {
    // Times are in hundredths of a second and are shown as they stand, not measured. The first
    // press comes after 260 frames, about 4.33 s, and still shows 4.60.
    int32_t member, time, rank;
};
const ScriptedPress kDuel[2] = {{0, 460, 0}, {2, 482, 1}};
// The ranks have to follow the times, because nothing sorts them: 402, 433 and 450 are ranked 0, 1
// and 2.
const ScriptedPress kChallenge[3] = {{0, 402, 0}, {3, 433, 1}, {2, 450, 2}};

using Modes4P::Request;

} // namespace

void CQuizPairHayaoshi::SetUpPairTutorial()
{
    // This comes first because the variant and the panel used below depend on the sample chosen.
    UseSample(kSamples, int32_t(sizeof kSamples / sizeof kSamples[0]));
    if (m_iVariant == HAYA4P_TECHNICAL) {
        FastTechSystem_SetQuestion(&m_pPanel->m_Question, 0, -1);
    }
    ShowRightsCounter();
}

// Time and rank are written straight into the seat and the buzz event is raised by hand. That
// replaces the answer-order keeper, which is why the tutorial can run without sending anything.
void CQuizPairHayaoshi::ScriptPress(int32_t member, int32_t time, int32_t rank)
{
    if (CQuizPairHayaoshiMember* m = PMember(member)) {
        m->m_iPressTime = time;
        m->m_iAnswerOrder = rank;
        m->OnEvent(PAIRHAYA_EV_BUZZ, 0, 0, 0);
    }
    ShowBuzzIn(member);
}

void CQuizPairHayaoshi::StartPairTutorial()
{
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        if (CQuizPairHayaoshiMember* c = PMember(m)) {
            // The odd members, 1 and 3, sit out, which leaves one player for each pair.
            // RestartForChallenge lets them back in.
            c->m_iSitsOut = m & 1; // the representatives 0 and 2 play
        }
    }
    PrepareReveal();
    SendMemberEvent(PAIRHAYA_EV_DIM, 1, 0, 0);
    LeavePrepare();
    Say("選ばれた代表者同士の、１対１の対決となります。", "system_mirk/800000122.adx", 1243);
    EnterQuestion();
    ShowRightsCounter();
}

// Called to move the script on. Each table row holds a step number, a wait in frames, the action
// that follows the wait, an optional condition to wait for and an optional action for the frames
// in between. The first press, for instance, comes once the 260 frames of step 0 are over, with
// readOn showing the question meanwhile.
void CQuizPairHayaoshi::UpdatePairTutorial()
{
    using Self = CQuizPairHayaoshi;
    using namespace steps4p;
    // These helpers are static, so the step actions below can use them without capturing anything.
    static constexpr auto press = [](Self* q, const ScriptedPress& p, bool first) {
        q->TutorialPress(p.member, p.time, p.rank, first);
    };
    static constexpr auto outOf = [](Self* q, int32_t member) { q->TutorialOutOf(member); };
    static constexpr auto ownAnswer = [](Self* q) {
        q->TutorialOwnAnswer();
        return NEXT;
    };
    static constexpr auto autoDone = [](Self* q) {
        // A missing panel counts as finished, otherwise the script would wait for its typing
        // without end.
        return When(q->m_pPanel == nullptr || q->m_pPanel->IsAutoInputDone() != 0);
    };
    static constexpr auto readOn = [](Self* q) { q->UpdateQuestion(); };
    static constexpr auto finish = [](Self* q) {
        // 99 lies outside the table, so no step matches it after the end.
        q->m_iSubStep = 99;
        q->Finish();
        return NEXT;
    };
    static const LessonStep<Self> kSteps[] = {
        // The representatives' duel.
        {0, 260.0f,
         [](Self* q) {
             Say("答えが分かったら早押しボタンを押します。", "system_mirk/800000171.adx", 1292);
             q->StopTimeLimit();
             press(q, kDuel[0], true);
             return NEXT;
         },
         nullptr, readOn},
        {1, 30.0f,
         [](Self* q) {
             q->StopRevealSound();
             press(q, kDuel[1], false);
             return NEXT;
         }},
        {2, 60.0f,
         [](Self* q) {
             // The first place is settled after both presses are in, and then member 2 is shown as
             // too late.
             q->EnterFirst(1);
             outOf(q, 2);
             return NEXT;
         }},
        {3, 90.0f,
         [](Self* q) {
             // The answer has to be open before the automatic typing starts. The next step waits
             // until that typing is done.
             ownAnswer(q);
             if (q->m_pPanel != nullptr) {
                 q->m_pPanel->StartAutoInput(1, 0, 0, 0);
             }
             return NEXT;
         }},
        {4, 0.0f,
         [](Self* q) {
             q->StopTimeLimit();
             // Without an own seat, reaction style 1 is used.
             const int32_t style = q->Own() != nullptr ? q->Own()->m_iReaction : 1;
             Request(70, 3, 0x200000 + Quiz_PickReaction(style, 4300, 4100, 4200, 4300, 4100, 4200));
             return NEXT;
         },
         autoDone},
        {5, 30.0f,
         [](Self* q) {
             Tutorial_HideBalloon(0);
             q->EnterOwnCorrect();
             return NEXT;
         }},
        {6, -1.0f, nullptr},
        {7, 180.0f,
         [](Self* q) {
             // Just the two players of the duel get their seat parts back; 1 and 3 sat it out.
             for (int32_t member : {0, 2}) {
                 if (CQuizPairHayaoshiMember* m = q->PMember(member)) {
                     m->ShowSeatPart(0, 1);
                     m->ShowSeatPart(1, 1);
                     m->ShowSeatPart(3, 1);
                 }
             }
             Tutorial_SetPointer(0);
             return NEXT;
         }},
        {8, 30.0f,
         [](Self* q) {
             // The technical or association display of the duel is taken down here and built again
             // in the next step by RestartForChallenge. The association pointer is cleared so that
             // the killed object is not used in between.
             if (q->m_iVariant == HAYA4P_TECHNICAL) {
                 FastTechSystem_Delete();
             } else if (q->m_iVariant == HAYA4P_RENSOU && q->m_pRensou != nullptr) {
                 q->m_iHintsOpened = 0;
                 q->m_pRensou->Kill();
                 q->m_pRensou = nullptr;
             }
             const int32_t rest[4] = {1400, 1300, 1300, 1400};
             for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
                 // One request for each seat position, on channels 70 to 73.
                 Request(70 + p, 3, rest[p]);
             }
             return NEXT;
         }},
        // The win-through challenge.
        {9, 60.0f,
         [](Self* q) {
             q->RestartForChallenge();
             return NEXT;
         }},
        {10, 90.0f, nullptr, nullptr, readOn},
        {11, 120.0f,
         [](Self* q) {
             Tutorial_SetFrameRect(4, 90, 219, 281);
             Say("早押し先着１名のみに解答権が与えられます。", "system_mirk/800000124.adx", 1245);
             // This comes 90 + 120 = 210 frames after the restart.
             press(q, kChallenge[0], true);
             return NEXT;
         },
         nullptr, readOn},
        {12, 30.0f,
         [](Self* q) {
             press(q, kChallenge[1], false);
             return NEXT;
         }},
        {13, 20.0f,
         [](Self* q) {
             press(q, kChallenge[2], false);
             return NEXT;
         }},
        {14, 60.0f,
         [](Self* q) {
             Tutorial_HideMessage();
             // Members 3 and 2 are turned away after all three presses, as one right is given out
             // and rank 0 has taken it.
             q->EnterFirst(1);
             outOf(q, 3);
             outOf(q, 2);
             return NEXT;
         }},
        {15, 90.0f, ownAnswer},
        {16, 60.0f,
         [](Self*) {
             Say("「勝ち抜けチャレンジ」に成功したペアの勝利となります。", "system_mirk/800000126.adx", 1247);
             return NEXT;
         }},
        {17, 60.0f,
         [](Self* q) {
             // Here the typing starts 120 frames after the answer opens, which leaves time for the
             // message between them. In the duel both happen in the same step.
             if (q->m_pPanel != nullptr) {
                 q->m_pPanel->StartAutoInput(1, 0, 0, 0);
             }
             return NEXT;
         }},
        {18, 0.0f,
         [](Self* q) {
             q->StopTimeLimit();
             Request(70, 3, 0x200000 + 4200);
             return NEXT;
         },
         autoDone},
        {19, 60.0f, finish},
    };
    RunScript(this, kSteps);
}

// A scripted press of the tutorial: the first with the buzzer's sound, the later ones as the quiz's
// own presses (the time limit stopped, the screen shaken).
void CQuizPairHayaoshi::TutorialPress(int32_t member, int32_t time, int32_t rank, bool first)
{
    if (first) {
        QuizFx_PlaySe("se/Don.adx", 233);
        QuizSe_Play(QUIZSE_BUTTON2, QUIZSE_PLAIN, 1);
    } else {
        StopTimeLimit();
        ScreenFade_Shake(20);
        QuizFx_PlaySe("se/49_Switch.adx", 145);
        QuizSe_Play(QUIZSE_BUTTON, QUIZSE_PLAIN, 1);
    }
    // Done last in both cases, after the sound and, for a later press, after the time limit has
    // been stopped.
    ScriptPress(member, time, rank);
}

// The own member's answer in the tutorial: the banners closed, the answer opened.
void CQuizPairHayaoshi::TutorialOwnAnswer()
{
    CloseBanners();
    EnterAnswer(0);
}

// A member too late for the rights in the tutorial.
void CQuizPairHayaoshi::TutorialOutOf(int32_t member)
{
    if (CQuizPairHayaoshiMember* m = PMember(member)) {
        m->ShowSeatPart(3, 0, 1, -1);
        RequestSeatReaction(member, 6);
        // The result is set directly, so this member is out of the question without any judging.
        m->SetParam(HAYA4P_RESULT_LATE);
    }
}

// Step 9: every seat plays again and the same question restarts as the challenge.
void CQuizPairHayaoshi::RestartForChallenge()
{
    // The same panel is used again: it is closed and then rearmed, rather than replaced, so the
    // question it holds stays the same.
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        m_pPanel->Command(ANSCMD_REARM, 0, 0);
    }
    for (int32_t m = 0; m < QUIZ4P_SEATS; m++) {
        if (CQuizPairHayaoshiMember* c = PMember(m)) {
            c->m_iSitsOut = 0;
            // -1 stands for no rank and no press. Without this reset the duel's times and ranks
            // would still count in the challenge.
            c->m_iAnswerOrder = -1;
            c->m_iPressTime = -1;
            c->SetParam(HAYA4P_RESULT_NONE);
            c->SetPhase(HAYA4P_PHASE_IDLE);
        }
    }
    m_fReadTime = 0.0f;
    // The number of rights and the number shown are set together so that the counter starts the
    // challenge at 1.
    m_iRightCount = 1;
    m_iRightsShown = 1;
    m_bBuzzCutIn = 1;
    // May be null when there is no panel, and is handed on to the variant's system as it is.
    CQuizQuestion* q = m_pPanel != nullptr ? &m_pPanel->m_Question : nullptr;
    if (m_iVariant == HAYA4P_TECHNICAL) {
        // Step 8 removed this system, so it is created anew before it is given the question, this
        // time with the mode's own seed instead of the 0 used at set-up.
        FastTechSystem_Create(this);
        FastTechSystem_SetQuestion(q, m_iSeed, -1);
    } else if (m_iVariant == HAYA4P_RENSOU) {
        m_pRensou = new CRensouSystem(this);
        m_pRensou->SetQuestion(q, m_iSeed, m_iTutorial);
        m_pRensou->ShowPanels();
    }
    Say("「勝ち抜けチャレンジ」は、全員参加となります。", "system_mirk/800000123.adx", 1244);
    SendMemberEvent(PAIRHAYA_EV_FADE, 1, 0, 0);
    ShowRightsCounter();
    Tutorial_SetPointer(1);
    ResetSeatDisplays(0, 0);
    // Entered after the seats, counters and variant display are ready, since the question starts
    // running from here.
    EnterQuestion();
    if (m_pPanel != nullptr) {
        // Set after EnterQuestion so that the text begins hidden with nothing revealed, whatever
        // state the duel left the panel in.
        m_pPanel->m_bShowQuestion = 0;
        m_pPanel->m_fReveal = 0.0f;
    }
}
