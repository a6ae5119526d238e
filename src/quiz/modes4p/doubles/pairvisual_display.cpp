// pairvisual_display.cpp -- what the hidden-word quiz shows besides its rules: seat reactions,
// buzz-order displays and their reset, the remaining-rights counter, confidence marks, the penalty
// cover, the result line, drawing and kill, and the scripted tutorial of state 270
//
// [tables] [reactions] [buzz order] [counters and marks] [result line] [draw and kill] [tutorial]
#include <iterator>
#include <string>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/doubles/internal/pairvisual_local.h"
#include "quiz/modes4p/doubles/pairvisual.h"
#include "quiz/modes4p/hayaoshi4p.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/typingd.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"

namespace {

// ---- [tables]

using namespace pairvisual;
using steps4p::NEXT;
using steps4p::STAY;

// Shifted left by the number of presses already shown, so the first press adds 0x10000 to the
// reaction code, the second 0x20000 and the fourth 0x80000.
constexpr int32_t kOrderBit = 0x10000;
// Frames the buzz-order show is given; each further press in the buzz phase sets the count back to
// this value.
constexpr float kShowResetFrames = 90.0f;
constexpr int32_t kMarkFrames = 120;
constexpr int32_t kItemRights = 10, kItemResultBase = 15, kItemMarkAnchor = 4;
constexpr float kResultY = 579.0f, kResultOwnX = 256.0f, kResultOtherX = 768.0f;
const int32_t kBuzzCodes[3] = {2300, 2200, 2100}; // by the press variant

// The events are the four-player buzzer quiz's reaction kinds, but the answer right's reaction
// (event 8) is the doubles' own.
constexpr int32_t kRightEvent = 8;
constexpr int32_t kThunderEvent = 20;
// The one event SetSeatReaction still lets through while a buzz-order show is up.
constexpr int32_t kOrderShownEvent = 5;

// Two-byte font escapes of the result line.
const char kColourA[] = "\x1e\x3e";
const char kColourB[] = "\x1e\x3d";
const char kTimeOverColour[] = "\x1e\x32";
const char kNoteColour[] = "\x1e\x37";

} // namespace

// ---- [reactions]

void CQuizPairVisual::SetSeatReaction(int32_t member, int32_t event)
{
    // A member number outside the seats, an empty seat and an absent player are all ignored, so
    // callers may pass any number.
    const CQuizPairVisualMember* m = member >= 0 && member < QUIZ4P_SEATS ? VMember(member) : nullptr;
    if (m == nullptr || m->m_iAbsent) {
        return;
    }
    int32_t code = 0;
    // An eliminated seat takes its code from a separate lookup that sees the raw event, so the
    // event mapping and the thunder sound below do not apply to it.
    if (Game_IsBattleSurvival() && m->m_iEliminated) {
        code = Hayaoshi_EliminatedReaction(event);
    } else {
        // Event 8 is swapped for the doubles' own reaction; an event outside the table, negative
        // ones included, becomes HAYA_REACT_NONE instead of being passed on as it is.
        const int32_t reaction = event == kRightEvent                    ? HAYA_REACT_PAIR_RIGHT
                                 : event >= 0 && event < HAYA_REACT_NONE ? event
                                                                         : HAYA_REACT_NONE;
        code = Hayaoshi_ReactionCode(reaction, m->m_iReaction, m->m_iPos);
        // The sound is requested before the test for an empty code, so it plays even when the seat
        // has no picture for this event.
        if (event == kThunderEvent) {
            RequestJudgeSound(0);
        }
    }
    if (code == 0) {
        return;
    }
    // During the buzz-order show the order-shown event goes to the seat's cut-in slot and all
    // others are dropped, not queued. ResetDisplays makes up for this by working out each seat's
    // reaction afresh from its result.
    if (m_bShowResetPending) {
        if (event == kOrderShownEvent) {
            Request(kSlotCutIn + m->m_iPos, kActData, code + kCutIn);
        }
        return;
    }
    Request(kSlotChara + m->m_iPos, kActData, code);
}

// ---- [buzz order]

void CQuizPairVisual::ShowBuzzOrder(int32_t member)
{
    // The bit comes from how many presses were shown, not from the seat's m_iBuzzOrder, so callers
    // must show presses in their order. A fifth press since the last reset is ignored.
    const int32_t n = m_iBuzzShowCount;
    const CQuizPairVisualMember* m = member >= 0 && member < QUIZ4P_SEATS ? VMember(member) : nullptr;
    if (m == nullptr || n < 0 || n > 3) {
        return;
    }
    const int32_t p = m->m_iPos;
    const int32_t bit = kOrderBit << n;
    // Once the own press has been shown, or ResetDisplays has run, m_bOwnBuzzShown is set and the
    // codes that follow carry kShownBefore.
    const int32_t shown = m_bOwnBuzzShown ? kShownBefore : 0;
    // Clamped because it indexes kBuzzCodes: variant 0 gives 2300, 1 gives 2200 and 2 gives 2100.
    // With variant 2 as the second press the code is 2100 + 0x20000, plus the cut-in offset.
    const int32_t variant = WzMisc::Clamp(m->m_iReaction, 0, 2);
    // Outside the buzz phase the press is a plain reaction on the seat's own slot. Nothing is
    // paused and no reset becomes due, so ResetDisplays is not needed afterwards.
    if (!m_bBuzzPhase) {
        Request(kSlotChara + p, kActData, bit + 2200 + shown);
    } else {
        m_fShowResetTime = kShowResetFrames;
        m_bShowResetPending = 1;
        SetTouchEnable(p, 1);
        // The common slot and this seat's character slot are paused while the cut-in plays.
        // ResetDisplays is what resumes them, so a show that is started must end there.
        Request(kSlotCommon, kActPause);
        Request(kSlotChara + p, kActPause);
        Request(kSlotCutIn + p, kActStart);
        Request(kSlotCutIn + p, kActData, kCutIn + bit + kBuzzCodes[variant] + shown);
        // Press variant 2 also opens a mark, hung on the anchor's part for this position.
        // UpdateMarks starts its second clip when the delay set here has run out.
        if (variant == 2) {
            CSprite* mark = m_MarkLayout.GetSprite(p);
            OpenClip(mark);
            if (CSprite* anchor = m_MarkLayout.GetSprite(kItemMarkAnchor)) {
                anchor->SetVisible(1);
                if (mark != nullptr) {
                    mark->AttachTo(anchor, p);
                }
            }
            m_iMarkDelay[p] = kMarkFrames;
        }
    }
    // Counted after use, so the first press has n = 0. The own flag is also set last, so the own
    // press does not mark itself as already shown.
    m_iBuzzShowCount++;
    if (p == 0) {
        m_bOwnBuzzShown = 1;
    }
}

// Ends a buzz-order show: cut-ins stop, paused slots resume, and each seat gets the reaction that
// fits its result unless keepReactions is set. noSurvivalEffects makes a survival game behave like
// a normal one here, with no losing reactions or effects.
void CQuizPairVisual::ResetDisplays(int32_t keepReactions, int32_t noSurvivalEffects)
{
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotCutIn + p, kActStop);
    }
    // All slots are resumed, whichever seats pressed, because the code keeps no record of which
    // ones were paused.
    for (int32_t slot : {kSlotChara, kSlotCommon, kSlotChara + 1, kSlotChara + 2, kSlotChara + 3}) {
        Request(slot, kActResume);
    }
    m_bOwnBuzzShown = 1;
    // Must be cleared before the loop below; SetSeatReaction would otherwise swallow each reaction
    // it sets.
    m_bShowResetPending = 0;
    m_iBuzzShowCount = 0;
    const bool survival = Game_IsBattleSurvival() != 0;
    const bool lose = survival && !noSurvivalEffects;
    for (int32_t i = 0; i < QUIZ4P_SEATS; i++) {
        SetTouchEnable(i, 0);
        CQuizPairVisualMember* m = VMember(i);
        if (m == nullptr) {
            continue;
        }
        const int32_t r = m->m_iParam;
        if (!keepReactions) {
            int32_t e = 0;
            // The first match wins, so elimination outranks a running lock-out, and a lock-out
            // outranks the seat's result. A seat that matches nothing gets event 0.
            if (survival && m->m_iEliminated) {
                e = 22;
            } else if (m->m_fLockout > 0.0f) {
                e = lose ? 21 : 4;
            } else if (m->m_iSelf && r == PVIS_RESULT_WRONG) {
                e = 4;
            } else if (r == PVIS_RESULT_LATE || r == PVIS_RESULT_NO_RIGHT) {
                e = lose ? 21 : 4;
            } else if (m->m_iPhase == PVIS_PHASE_ANSWERING) {
                e = 6;
            } else if (r == PVIS_RESULT_NO_PRESS) {
                e = lose ? 21 : 4;
            }
            SetSeatReaction(i, e);
        }
        // Seats that pressed in vain get the survival effect here. A seat that did not press gets
        // the reaction but no effect; for simulated seats Simulate starts it when the clock runs
        // out.
        if (lose && (r == PVIS_RESULT_LATE || r == PVIS_RESULT_NO_RIGHT)) {
            QuizEffectMgr_Start(m->m_iPos, 5, GameMgr2_GetQuizPoint());
        }
    }
}

// ---- [counters and marks]

void CQuizPairVisual::ShowRights(int32_t v)
{
    // v is either a command or a number: -1 opens the counter with the current rights and the
    // configured total, -2 closes it, and any other value is drawn as the rights left.
    CSprite* s = m_BuzzLayout.GetSprite(kItemRights);
    if (s == nullptr) {
        return;
    }
    if (v == -1) { // opened
        OpenClip(s);
        WzMisc::DrawSpriteCell(s, 4, m_iAnswerRights);
        WzMisc::DrawSpriteCell(s, 5, QuizMgr_GetParam(12, 0));
    } else if (v == -2) { // closed
        CloseClip(s);
    } else {
        WzMisc::DrawSpriteCell(s, 4, v);
        // Clip 3 is restarted from its first frame and followed by clip 2, so each new value is
        // animated even if the last change is still playing.
        s->SetFrame(0.0f);
        s->SetClip(3);
        s->SetNextClip(2);
    }
}

void CQuizPairVisual::ShowPenaltyCover(int32_t on)
{
    // Showing the cover again while it is visible restarts its animation, which does not loop.
    m_PenaltyCover.SetVisible(on ? 1 : 0);
    if (on) {
        m_PenaltyCover.SetLoop(0);
        m_PenaltyCover.SetFrame(0.0f);
    }
}

void CQuizPairVisual::UpdateMarks()
{
    // The fraction of a frame is dropped: a delta of 1.9 takes one frame off the delays, and a
    // delta below 1 takes nothing.
    const int32_t whole = int32_t(FrameTimer_GetFrameDelta());
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        // Zero means no mark is waiting. Because the delay is at or below zero after the clip
        // starts, the clip starts once for each press that set it.
        if (m_iMarkDelay[p] <= 0) {
            continue;
        }
        m_iMarkDelay[p] -= whole;
        if (m_iMarkDelay[p] <= 0) {
            if (CSprite* s = m_MarkLayout.GetSprite(p)) {
                s->SetVisible(1);
                s->SetFrame(0.0f);
                s->SetClip(1);
                s->ClearNextClip();
                s->SetAutoHide(1);
            }
        }
    }
}

// ---- [result line]

void CQuizPairVisual::ComposeResultLine(int32_t show, int32_t ownPair)
{
    // The text is rebuilt on each call with show set, so callers can repeat the call to refresh it
    // as a simulated seat types. Hiding leaves the old text in place and just closes the base.
    if (show) {
        // Positions 0 and 1 are the own pair, 2 and 3 the rivals.
        CQuizPairVisualMember* a = At(ownPair ? 0 : 2);
        CQuizPairVisualMember* b = At(ownPair ? 1 : 3);
        // The halves are put in reading order whichever seat holds which. This relies on partners
        // having opposite sides: if a is not side 1, b is taken as the first half without a check.
        // Either pointer may be null.
        CQuizPairVisualMember* f = a != nullptr && a->m_iSide == 1 ? a : b; // the first half
        CQuizPairVisualMember* s = f == a ? b : a;
        // The colours by the side of the pair's first place.
        const bool firstIsSide1 = a != nullptr && a->m_iSide == 1;
        // The effect is that a colour belongs to a seat, not to a half: a is always in colour A
        // and b in colour B. If a answers the second half, the line reads b's text in B, then a's
        // text in A.
        const char* fColour = firstIsSide1 ? kColourA : kColourB;
        const char* sColour = firstIsSide1 ? kColourB : kColourA;
        std::string line;
        if (m_Text2.GetText() != nullptr && m_Text2.GetText()[0] != 0) {
            line += m_Text2.GetText();
            line += " ";
        }
        auto answer = [](CQuizPairVisualMember* m) {
            const char* t = m != nullptr ? m->GetShownAnswer() : nullptr;
            return std::string(t != nullptr ? t : "");
        };
        // A time-out replaces just that member's half; the partner's answer is still shown.
        if (f != nullptr && f->m_iParam == PVIS_RESULT_TIMEOVER) {
            line += std::string(kTimeOverColour) + "(TIME OVER) ";
        } else {
            line += fColour + answer(f) + " ";
        }
        const char* note = m_NoteText.GetText();
        // A note of a single space counts as empty, so it adds no colour code or gap.
        if (note != nullptr && note[0] != 0 && std::string(note) != " ") {
            line += std::string(kNoteColour) + note + " ";
        }
        if (s != nullptr && s->m_iParam == PVIS_RESULT_TIMEOVER) {
            line += std::string(kTimeOverColour) + "(TIME OVER)";
        } else {
            line += sColour + answer(s);
        }
        if (m_Text3.GetText() != nullptr && m_Text3.GetText()[0] != 0) {
            line += std::string(kNoteColour) + " " + m_Text3.GetText();
        }
        m_ResultLine = line.c_str();
    }
    // The base sprite is touched only when visibility changes; otherwise each refresh would
    // restart its opening clip.
    if ((show != 0) == (m_bResultLineShown != 0)) {
        return;
    }
    CSprite* base = m_BuzzLayout.GetSprite(kItemResultBase);
    if (show) {
        OpenClip(base);
        // Placed once, on opening, by ownPair. Draw places the text by m_bOwnPairAnswers, so the
        // two must agree while the line is up.
        QuizFx_Place(base, ownPair ? kResultOwnX : kResultOtherX, kResultY);
    } else {
        CloseClip(base);
    }
    m_bResultLineShown = show ? 1 : 0;
}

// ---- [draw and kill]

void CQuizPairVisual::Draw()
{
    CQuiz4PBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_BuzzLayout.Draw();
    m_MarkLayout.Draw();
    m_PenaltyCover.Draw(nullptr);
    m_Board.Draw();
    if (m_bResultLineShown && m_ResultLine.GetText() != nullptr) {
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(4000);
        // The line goes through "%s" because it holds answer text; a percent sign in it must not
        // be read as a format.
        FontPrint_Printf(int32_t(m_bOwnPairAnswers ? kResultOwnX : kResultOtherX), int32_t(kResultY), "%s",
                         m_ResultLine.GetText());
    }
}

void CQuizPairVisual::Kill()
{
    // Run while the seats still hold their lock-outs and results. The second argument keeps the
    // reset from starting survival effects, which the loop below would have to stop again.
    ResetDisplays(0, 1);
    Request(kSlotChara, kActResume);
    if (Game_IsBattleSurvival()) {
        for (int32_t i = 0; i < QUIZ4P_SEATS; i++) {
            QuizEffectMgr_Stop(i, 5);
        }
    }
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        CQuizPairVisualMember* m = VMember(s);
        if (m == nullptr) {
            continue;
        }
        // Zeroed directly instead of through ClearLockout, so the displays are closed below even
        // for a seat whose lock-out had already run out.
        m->m_fLockout = 0.0f;
        if (m->m_iSelf) {
            ShowPenaltyCover(0);
            m->ShowDisplay(7, 1);
        } else {
            m->ShowDisplay(6, 1);
        }
        ChrEffect_Play(m->m_iPos, -2);
    }
    CQuiz4PBase::Kill();
}

// ---- [tutorial]

namespace {

// Stands in for a real press: time is in hundredths of a second (425 is 4.25 s) and the order is
// given, not asked for. The press event also starts a wait, after which the seat's Update replaces
// the order with ComputeOrder's result.
void TutorialPress(CQuizPairVisual* mode, int32_t member, int32_t time, int32_t order)
{
    if (CQuizPairVisualMember* m = mode->VMember(member)) {
        m->m_iPressTime = time;
        m->m_iBuzzOrder = order;
        m->OnEvent(PVIS_EV_PRESS_SHOWN, 0, 0, 0);
    }
    mode->ShowBuzzOrder(member);
}

void PartnerText(CQuizPairVisual* mode, const char* text)
{
    if (mode->OwnPanel() != nullptr) {
        mode->OwnPanel()->SetPartnerText(text);
    }
}

// Plays one won question: the partner (seat 1) presses at 4.25 s, a rival (seat 3) at 4.63 s and
// too late, then both halves are typed and judged right. The script calls the entry and exit work
// of the real states directly, so changes to that work show up here too.
const steps4p::LessonStep<CQuizPairVisual> kTutorial[] = {
    {0, 260.0f,
     [](CQuizPairVisual* m) {
         Tutorial_SetMessage("答えが分かったら早押しボタンを押します。");
         QuizFx_PlayVoice("system_mirk/800000171.adx", 1292);
         QuizFx_PlaySe("se/Don.adx", 233);
         QuizSe_Play(QUIZSE_BUTTON2, QUIZSE_PLAIN, 1);
         TutorialPress(m, 1, 425, 0);
         Tutorial_HideMessage();
         return NEXT;
     },
     nullptr, [](CQuizPairVisual* m) { m->TutorialBuzzFrame(); }},
    {1, 30.0f,
     [](CQuizPairVisual* m) {
         m->StopTimeLimit();
         ScreenFade_Shake(20);
         QuizFx_PlaySe("se/49_Switch.adx", 145);
         QuizSe_Play(QUIZSE_BUTTON, QUIZSE_PLAIN, 1);
         TutorialPress(m, 3, 463, 1);
         return NEXT;
     }},
    {2, 60.0f,
     [](CQuizPairVisual* m) {
         m->TutorialEnter(VISUAL_OWN_RIGHT);
         m->SetSeatReaction(3, 5);
         if (m->VMember(3) != nullptr) {
             m->VMember(3)->SetParam(PVIS_RESULT_LATE);
         }
         return NEXT;
     }},
    {3, 90.0f,
     [](CQuizPairVisual* m) {
         Tutorial_SetMessage("最も早くボタンを押したプレイヤーのペアが解答権を得ます。");
         QuizFx_PlayVoice("system_mirk/800000167.adx", 1288);
         // The exit work of the right has to run before the entry work of the input, as in a real
         // change of state.
         m->TutorialExit(VISUAL_OWN_RIGHT);
         m->TutorialEnter(VISUAL_INPUT);
         return NEXT;
     }},
    {4, 130.0f,
     [](CQuizPairVisual* m) {
         // Each step passes the partner's whole text so far, one character longer than the last,
         // so the word appears to be typed.
         PartnerText(m, "や");
         return NEXT;
     }},
    {5, 150.0f,
     [](CQuizPairVisual* m) {
         Tutorial_SetFrameRect(227.0f, 389.0f, 798.0f, 770.0f);
         Tutorial_SetMessage("解答権を得たペアは、２人とも解答しなくてはいけません。");
         QuizFx_PlayVoice("system_mirk/800000148.adx", 1269);
         if (m->m_pPanel != nullptr) {
             m->m_pPanel->StartAutoInput(1, 0, 0, 0);
         }
         PartnerText(m, "やき");
         return NEXT;
     }},
    {6, 120.0f,
     [](CQuizPairVisual* m) {
         PartnerText(m, "やきに");
         return NEXT;
     }},
    {7, 60.0f,
     [](CQuizPairVisual* m) {
         PartnerText(m, "やきにく");
         m->SetSeatReaction(1, 8);
         return NEXT;
     }},
    {8, 80.0f,
     [](CQuizPairVisual* m) {
         Tutorial_HideMessage();
         Tutorial_SetMessage("パートナー側と自分側は、\n必ず関係があるワードになっています。");
         QuizFx_PlayVoice("system_mirk/800000149.adx", 1270);
         m->StopTimeLimit();
         // The own reaction style picks the cut-in; without an own controller the middle style 1
         // is used.
         const int32_t v = m->Own() != nullptr ? m->Own()->m_iReaction : 1;
         Request(kSlotCutIn, kActData, Quiz_PickReaction(v, 4300, 4100, 4200, 4300, 4100, 4200) + kAnswering);
         m->SetSeatReaction(0, 8);
         return NEXT;
     }},
    {9, 45.0f,
     [](CQuizPairVisual* m) {
         if (m->m_pPanel != nullptr) {
             m->m_pPanel->Command(TYPCMD_DOUBLES_MARKS, 1, 1);
         }
         return NEXT;
     }},
    {10, 60.0f,
     [](CQuizPairVisual* m) {
         Tutorial_HideBalloon(0);
         m->TutorialEnter(VISUAL_CORRECT);
         return NEXT;
     }},
    {11, 160.0f,
     [](CQuizPairVisual*) {
         Tutorial_SetMessage("正解するとポイント獲得、間違えると減点です。");
         QuizFx_PlayVoice("system_mirk/800000173.adx", 1294);
         return NEXT;
     }},
    {12, 240.0f,
     [](CQuizPairVisual* m) {
         // The last step ends the quiz and returns STAY, since there is no step after it.
         m->Finish();
         return STAY;
     }},
};

} // namespace

void CQuizPairVisual::UpdateTutorial() { steps4p::RunScript(this, kTutorial); }
