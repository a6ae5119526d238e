// answerpanel.cpp -- the answer-panel base: the question text and its reveal, the author line,
// the base commands, the decide and touch sounds, and the question subset of the choice panels
#include "quiz/panels/answerpanel.h"

#include <vector>

#include "app/frametimer.h"
#include "displays/quizscreen/quizwindow.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kTextPriority = 4998;
constexpr int32_t kTextColumns = 35;
constexpr int32_t kGlyph = 36;
constexpr int32_t kTextX = 235;
constexpr int32_t kTextY = 96;
constexpr int32_t kAuthorY = 104;
constexpr int32_t kLowY = 160; // the alternative layout
// Equal to kGlyph, so an author line pushes the question down by one glyph height: in the normal
// layout the author stands at y 104 and the question moves from 96 to 132.
constexpr int32_t kAuthorDrop = 36;
// The second text waits this many character units after the first one is complete.
constexpr float kSecondTextPause = 8.0f;
// Quiz-manager event the mode restarts its time limit on.
constexpr int32_t kEventTextDone = 6;
// The question flag that keeps a question unchanged.
constexpr int32_t kKeepQuestion = 0x40;

AnswerPanelScript g_script = nullptr;

} // namespace

void AnswerPanel_SetScript(AnswerPanelScript script) { g_script = script; }

CAnswerPanel::CAnswerPanel(PnTask* parent) : PnTask(parent) {}

CAnswerPanel::~CAnswerPanel() { m_Question.Clear(); }

void CAnswerPanel::Update()
{
    if (m_bRevealRun) {
        m_fReveal += FrameTimer_GetFrameDelta();
    }
    AnswerPanelScriptPick pick;
    // The base ScriptedAnswer ends in Decide, which closes the input, so the hook is not asked
    // again until ANSCMD_INPUT_ON; ANSCMD_REARM alone clears the decision but leaves the input
    // closed.
    if (g_script != nullptr && m_bInputActive && !m_bDecided && g_script(this, &pick)) {
        ScriptedAnswer(pick);
    }
}

void CAnswerPanel::ScriptedAnswer(const AnswerPanelScriptPick&)
{
    CpuSelect();
    Decide();
}

void CAnswerPanel::Draw()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    DrawQuestion();
}

void CAnswerPanel::DrawQuestion()
{
    if (!m_bShowQuestion) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetPriority(kTextPriority);
    FontPrint_SetMaxColumns(kTextColumns);
    FontPrint_SetSize(kGlyph, kGlyph);
    FontPrint_SetOverflow(0);
    const char* text = m_Question.GetText() != nullptr ? m_Question.GetText() : "";
    // Reveal position where the second text takes over: a first text 20 units long gives 28, so it
    // stands complete for 8 units before it is replaced.
    const float threshold = FontPrint_GetRevealLength("%s", text) + kSecondTextPause;
    int32_t dy = 0;
    if (m_Question.m_iSubTextFlag) {
        const char* author = m_Question.GetSubText() != nullptr ? m_Question.GetSubText() : "";
        FontPrint_SetColorF(1.0f, 1.0f, 0.0f, 1.0f);
        FontPrint_Printf(kTextX, m_bLayoutMode ? kLowY : kAuthorY,
                         m_Question.m_iSubValue != 0 ? "%s さんからあなただけへの問題" : "%s さんからの問題", author);
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
        dy = kAuthorDrop;
    }
    int32_t dx = 0;
    // Shifts and scales the question with the quiz window. At scale 1 nothing moves and the font
    // scale is 1.125; at 0.5 dx is 142 (142.5 cut), an author drop of 36 becomes 26 and the font
    // scale is 0.5625. The author line is already printed and keeps its place.
    if (const CQuizWindow* window = ScrDspMgr_GetQuizWindow()) {
        const float s = window->GetScale();
        dx = int32_t((1.0f - s) * 285.0f);
        dy = int32_t(float(dy) - (1.0f - s) * 20.0f);
        FontPrint_SetScale(s * 1.125f, s * 1.125f);
    }
    const int32_t x = kTextX + dx;
    const int32_t y = (m_bLayoutMode ? kLowY : kTextY) + dy;
    const char* second = m_Question.GetText1();
    if (second != nullptr && second[0] != 0 && m_fReveal > threshold) {
        // The flag holds the event to one, though this code is reached on every later draw. Only a
        // question with a second text sends it, and a hidden question delays it until it is drawn.
        if (!m_bTextDoneSent) {
            m_bTextDoneSent = 1;
            QuizMgr_Event(kEventTextDone, -1, 0, 0);
        }
        FontPrint_PrintfWidth(x, y, m_fReveal - threshold, "%s", second);
    } else {
        FontPrint_PrintfWidth(x, y, m_fReveal, "%s", text);
    }
}

void CAnswerPanel::LoadQuestion(int32_t id, uint64_t seed)
{
    QuizMgr_LoadQuestion(id, &m_Question, 1);
    m_Question.ShuffleChoices(seed);
}

// Closes the input as well as marking the decision: a panel may refuse to judge while
// m_bInputActive is set, as the easy typing panel does.
void CAnswerPanel::Decide()
{
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
    m_bInputActive = 0;
    m_bDecided = 1;
}

void CAnswerPanel::PlayTouchSound() { QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21); }

// Returns -1 for every code, known or not, so a subclass can call it first for the flags and then
// return a result of its own.
int32_t CAnswerPanel::Command(int32_t code, int32_t, int32_t)
{
    switch (code) {
    case ANSCMD_QUESTION_ON: m_bShowQuestion = 1; break;
    case ANSCMD_QUESTION_OFF: m_bShowQuestion = 0; break;
    case ANSCMD_CHOICES_ON: m_bShowChoices = 1; break;
    case ANSCMD_CHOICES_OFF: m_bShowChoices = 0; break;
    case ANSCMD_INPUT_ON:
        m_bInputActive = 1;
        m_bDecided = 0;
        m_bShowAnswer = 0;
        m_bHideCaptions = 0;
        break;
    case ANSCMD_INPUT_OFF: m_bInputActive = 0; break;
    case ANSCMD_CAPTIONS_OFF: m_bHideCaptions = 1; break;
    case ANSCMD_CAPTIONS_ON: m_bHideCaptions = 0; break;
    case ANSCMD_REARM:
        m_bDecided = 0;
        ResetSelect();
        break;
    case ANSCMD_ANSWER_SHOWN:
    case ANSCMD_MARK_WRONG:
    case ANSCMD_ANSWER_SHOWN3: m_bShowAnswer = 1; break;
    case ANSCMD_HIDE: OrTaskFlags(PNTASK_SKIP_P3); break;
    default: break;
    }
    return -1;
}

void CAnswerPanel::LoadQuestionSubset(int32_t id, uint64_t seed, int32_t n, int32_t maxCorrect, int32_t shuffleAfter,
                                      int32_t group)
{
    // Tests the question already held, before anything is loaded. The flags copied at the end of
    // this function are what a later call sees here.
    if (m_Question.m_iFlags & kKeepQuestion) {
        return;
    }
    CQuizQuestion q;
    QuizMgr_LoadQuestion(id, &q, 1);
    // A negative limit takes no correct choice, as 0 does.
    if (maxCorrect < 0) {
        maxCorrect = 0;
    }
    int32_t correct = 0;
    for (int32_t i = 0; i < q.GetChoiceCount(); i++) {
        const CQuizChoice* c = q.GetChoice(i);
        correct += c->IsInGroup(group) && (c->m_uFlags & CQuizChoice::kCorrect) ? 1 : 0;
    }
    // With n 4 and maxCorrect 1, a question with two correct choices gets k 1 and thus up to three
    // others. Missing others are not made up with further correct ones, so fewer than n may be
    // taken.
    const int32_t k = correct < maxCorrect ? correct : maxCorrect;
    if (q.GetChoiceCount() > 2) {
        q.ShuffleChoices(seed);
    }
    // The preferred choices first, then the others.
    std::vector<const CQuizChoice*> taken;
    int32_t takenCorrect = 0;
    int32_t takenOther = 0;
    // The counters run on through both passes, so flagged choices use up the two quotas first and
    // the rest only fill what remains.
    for (int32_t pass = 0; pass < 2; pass++) {
        const uint32_t want = pass == 0 ? CQuizChoice::kFirst : 0u;
        for (int32_t i = 0; i < q.GetChoiceCount() && int32_t(taken.size()) < n; i++) {
            const CQuizChoice* c = q.GetChoice(i);
            if (!c->IsInGroup(group) || (c->m_uFlags & CQuizChoice::kFirst) != want) {
                continue;
            }
            if (c->m_uFlags & CQuizChoice::kCorrect) {
                if (takenCorrect < k) {
                    takenCorrect++;
                    taken.push_back(c);
                }
            } else if (takenOther < n - k) {
                takenOther++;
                taken.push_back(c);
            }
        }
    }
    // Only what was taken: a question short of choices leaves no empty slot behind.
    m_Question.SetChoiceCount(int32_t(taken.size()));
    for (size_t i = 0; i < taken.size(); i++) {
        CQuizChoice* dst = m_Question.GetChoice(int32_t(i));
        // These pointers lead into q's choices, so q must stay alive and unshuffled until the copy
        // is done.
        const CQuizChoice* src = taken[i];
        dst->m_Text = src->m_Text;
        dst->m_uFlags = src->m_uFlags;
        dst->m_iImageNo = src->m_iImageNo;
        dst->m_iImageSlot = src->m_iImageSlot;
        dst->m_iValue = src->m_iValue;
        dst->m_iIndex = src->m_iIndex;
    }
    // The two passes leave the flagged choices in front; this mixes them in, with the same seed so
    // that the order can be reproduced.
    if (shuffleAfter) {
        m_Question.ShuffleChoices(seed);
    }
    m_Question.SetText(q.GetText());
    m_Question.SetText1(q.GetText1());
    m_Question.m_iAttr2 = q.m_iAttr2;
    m_Question.m_iFlags = q.m_iFlags;
}
