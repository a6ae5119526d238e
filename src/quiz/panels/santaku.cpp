// santaku.cpp -- the fill-in-the-blank panel: its window (and the bomb roulette's look with the
// get-off button), showing and hiding, touches that fill the blanks, judging and the CPU's pick
#include "quiz/panels/santaku.h"

#include "devices/touchpanel.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Runs the fill-in-the-blank panel from loading to judgement. The constructor picks the look from
// the quiz kind, LoadQuestion hands question and seed to m_Anaume, and Command shows or hides the
// parts and switches the input. Update turns touches into word choices; once both blanks are
// filled, or the get-off button is touched, it stores a mask with Select and ends the input with
// Decide. Judge checks that mask before it asks m_Anaume. Update and Draw stop after the base's
// part until a load has set m_bLoaded.
constexpr int32_t kRowMain = 38;
constexpr int32_t kKindBombRoulette = 26;
constexpr int32_t kWindowPriority = 6000;
constexpr int32_t kGetOffPriority = 4980;

// The window and get-off looks: cell chart, animation and texture.
struct Look {
    const char* chart;
    const char* anim;
    const char* tex;
};
const Look kPlainWindow = {"question_yontaku/PXC/Wz_Quiz_4taku", "question_yontaku/PXA/Quiz_4taku_Win_Base_3taku",
                           "question_yontaku/TEX/Wz_Quiz_4taku"};
const Look kRouletteWindow = {"quiz_v2_bombroulette/PXC/Wzv2_Quiz_BakudanRoulette",
                              "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_Base",
                              "quiz_v2_bombroulette/TEX/Wzv2_Quiz_BakudanRoulette"};
const Look kGetOffButton = {"quiz_v2_bombroulette/PXC/Wzv2_Quiz_BakudanRoulette",
                            "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_OriruButton",
                            "quiz_v2_bombroulette/TEX/Wzv2_Quiz_BakudanRoulette"};
// Its centre, ((820 + 920) / 2, (440 + 540) / 2) = (870, 490), is where the constructor places the
// button sprite; move both together or touches miss the picture.
const float kGetOffRect[4] = {820.0f, 440.0f, 920.0f, 540.0f};

void SetUp(CSprite* s, const Look& l, int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(l.chart), DataBankMgr_GetPxa(l.anim), DataBankMgr_GetTex(l.tex), 0, 1.0f, priority);
}

void Appear(CSprite* s)
{
    s->SetVisible(1);
    s->SetLoop(1);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
}

// The clip queued by Appear is dropped first, otherwise clip 2 would follow the leaving clip 1.
void Leave(CSprite* s)
{
    s->SetLoop(0);
    s->ClearNextClip();
    s->SetClip(1);
    s->SetFrame(0.0f);
}

} // namespace

CAnswerPanelSantaku::CAnswerPanelSantaku(PnTask* parent) : CAnswerPanel(parent)
{
    m_MainGroup.Create(kRowMain);
    // The kind is read once, here, so it must be set before the panel is made.
    if (QuizMgr_GetQuizKind() == kKindBombRoulette) {
        m_bBombRoulette = 1;
        SetUp(&m_WindowSprite, kRouletteWindow, kWindowPriority);
        SetUp(&m_GetOffSprite, kGetOffButton, kGetOffPriority);
        QuizFx_Place(&m_GetOffSprite, 870.0f, 490.0f);
        for (int32_t i = 0; i < 4; i++) {
            m_rcGetOff[i] = kGetOffRect[i];
        }
        m_iGetOffClip = 3;
        m_GetOffSprite.SetVisible(0);
    } else {
        SetUp(&m_WindowSprite, kPlainWindow, kWindowPriority);
    }
    m_WindowSprite.SetVisible(0);
}

CAnswerPanelSantaku::~CAnswerPanelSantaku() { m_MainGroup.Release(); }

void CAnswerPanelSantaku::LoadQuestion(int32_t id, uint64_t seed)
{
    QuizMgr_LoadQuestion(id, &m_Question, 0);
    // The high half of the seed is dropped: 0x100000007 reaches the sentence as 7.
    m_Anaume.SetQuestion(&m_Question, int32_t(uint32_t(seed)));
    m_bLoaded = 1;
}

void CAnswerPanelSantaku::ResetSelect()
{
    CAnswerPanel::ResetSelect();
    // -1 stands for no answer, since 0 is what CpuSelect stores; Judge turns it into JUDGE_PASSED.
    m_iSelectMask = -1;
}

int32_t CAnswerPanelSantaku::GetChoiceText(int32_t mask, char* buffer) { return m_Anaume.GetAnswerText(mask, buffer); }

int32_t CAnswerPanelSantaku::Judge()
{
    if (m_bInputActive) {
        return JUDGE_OPEN;
    }
    if (m_iSelectMask == -1) {
        return JUDGE_PASSED;
    }
    return m_Anaume.Judge();
}

void CAnswerPanelSantaku::Select(int32_t mask)
{
    m_iSelectMask = mask;
    PlayTouchSound();
}

int32_t CAnswerPanelSantaku::CpuPick(int32_t seed, int32_t wantCorrect)
{
    // The pick draws from the shared random stream, so the state saved here is put back before
    // returning; otherwise each pick would shift later draws elsewhere.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    const int32_t mask = m_Anaume.CpuPick(wantCorrect);
    jbSetRandomSeed(saved);
    return mask;
}

void CAnswerPanelSantaku::Show()
{
    // ANSCMD_OPEN and ANSCMD_CHOICES_ON both end here; the second must not restart the opening
    // animation.
    if (m_bShown) {
        return;
    }
    m_Anaume.Open();
    Appear(&m_WindowSprite);
    if (m_bBombRoulette) {
        Appear(&m_GetOffSprite);
    }
    m_bShown = 1;
}

void CAnswerPanelSantaku::Hide()
{
    if (!m_bShown) {
        return;
    }
    m_Anaume.Close();
    Leave(&m_WindowSprite);
    if (m_bBombRoulette) {
        Leave(&m_GetOffSprite);
    }
    m_bShown = 0;
}

int32_t CAnswerPanelSantaku::Command(int32_t code, int32_t a, int32_t b)
{
    // Input on and off and the re-arm are the base's.
    CAnswerPanel::Command(code, a, b);
    switch (code) {
    case ANSCMD_OPEN:
    case ANSCMD_CHOICES_ON: Show(); break;
    case ANSCMD_CLOSE:
    case ANSCMD_CHOICES_OFF: Hide(); break;
    case ANSCMD_SHOW_ANSWER: m_Anaume.ShowResult(1); break;
    case ANSCMD_MARK_WRONG: m_Anaume.ShowResult(2); break;
    default: break;
    }
    return -1;
}

void CAnswerPanelSantaku::Update()
{
    CAnswerPanel::Update();
    if (!m_bLoaded) {
        return;
    }
    m_MainGroup.UpdateScaled(1.0f);
    m_MainGroup.Evaluate();
    for (CSprite* s : {&m_WindowSprite, &m_GetOffSprite}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    m_Anaume.Update();
    if (!m_bInputActive) {
        return;
    }
    const int32_t item = m_Anaume.HitTest();
    if (item >= 0) {
        m_Anaume.Select(item, 1);
        // The word that fills the second blank decides.
        if (m_Anaume.IsBothSelected()) {
            // Words 1 and 5 give (1 << 4) | (1 << 0) = 17. The mask is stored before Decide, so a
            // decided panel already holds its answer.
            Select(m_Anaume.GetSelectionMask());
            Decide();
        }
        return;
    }
    if (m_bBombRoulette && TouchPanel_IsTouching() &&
        TouchPanel_IsInRectXY(m_rcGetOff[0], m_rcGetOff[1], m_rcGetOff[2], m_rcGetOff[3])) {
        m_GetOffSprite.SetClip(m_iGetOffClip);
        m_GetOffSprite.SetFrame(0.0f);
        m_GetOffSprite.SetLoop(0);
        // Getting off overwrites a half-filled answer: with -1 stored, Judge does not look at the
        // blanks.
        Select(-1);
        Decide();
    }
}

void CAnswerPanelSantaku::Draw()
{
    CAnswerPanel::Draw();
    if (!m_bLoaded) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_MainGroup.Draw();
    m_WindowSprite.Draw(nullptr);
    if (m_bBombRoulette) {
        m_GetOffSprite.Draw(nullptr);
    }
    m_Anaume.Draw();
}
