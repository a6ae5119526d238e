// flowscreen.cpp -- the second screen to copy: its phases with their frame counts, the touch group
// it hit-tests, the skip bar and the guide around its notice and choice, and the done flag
#include "screens/_template/flowscreen.h"

#include "displays/ingame/guide.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"

namespace {

constexpr float kNoticeFrames = 300.0f;
constexpr float kChooseFrames = 600.0f;
constexpr float kDecidedFrames = 30.0f;

// Its plates are the screen template's (tools/devdata/templatedata.h).
constexpr char kBank[] = "template";
constexpr char kChart[] = "template/PXC/answer";
constexpr char kAnim[] = "template/PXA/answer";
constexpr char kTexture[] = "template/TEX/answer";
// The touch layout (tools/devdata/touchareadata.h): "button" 0 and 1 over the plates.
constexpr char kTouchGroup[] = "template/flowscreen";
constexpr char kButton[] = "button";
constexpr char kDecideSound[] = "se/Template_Decide.adx";
constexpr int32_t kSoundRow = 2, kSoundColumn = 22;
// The skip bar's place and priority, and the guide of a choice by touch.
constexpr int32_t kSkipPriority = 2000;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;
constexpr int32_t kGuide = 4;
constexpr int32_t kLayer = 49;
constexpr int32_t kPriority = 5000;

const float kPlateX[FLOWSCREEN_CHOICES] = {352.0f, 672.0f};
constexpr float kPlateY = 480.0f;

} // namespace

// Each phase: the frames it holds, the phase after, what it does each frame (the skip and the touch
// go on early), and what it does as it is left (however it is left).
const ScreenPhase<CFlowScreen> CFlowScreen::kPhases[] = {
    {FLOWSCREEN_PHASE_LOAD, "load", 0.0f, FLOWSCREEN_PHASE_NOTICE, &CFlowScreen::Load},
    {FLOWSCREEN_PHASE_NOTICE, "notice", kNoticeFrames, FLOWSCREEN_PHASE_CHOOSE, &CFlowScreen::Notice, nullptr,
     &CFlowScreen::CloseNotice},
    {FLOWSCREEN_PHASE_CHOOSE, "choose", kChooseFrames, FLOWSCREEN_PHASE_DECIDED, &CFlowScreen::Choose, nullptr,
     &CFlowScreen::CloseChoice},
    {FLOWSCREEN_PHASE_DECIDED, "decided", kDecidedFrames, FLOWSCREEN_PHASE_DONE, nullptr},
    {FLOWSCREEN_PHASE_DONE, "done", 0.0f, FLOWSCREEN_PHASE_DONE, &CFlowScreen::Done},
};

CFlowScreen::CFlowScreen(PnTask* parent) : CScreenTask(parent)
{
    HoldBank(kBank);
    // Deleted during the notice, the bar goes with it.
    CloseSkipBarAtKill();
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, kTouchGroup);
    for (int32_t i = 0; i < FLOWSCREEN_CHOICES; ++i) {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        const jbVector at = {kPlateX[i], kPlateY, 0.0f};
        jbTranslateMatrix(&m_Places[i], &identity, &at);
    }
}

CFlowScreen::~CFlowScreen() { TouchArea_Destroy(&m_Touch); }

void CFlowScreen::Update()
{
    // Nothing to move while it loads, nor once done (the flow deletes it).
    const int32_t phase = m_Phase.Phase();
    RunRows(kPhases);
    if (phase == FLOWSCREEN_PHASE_LOAD || phase == FLOWSCREEN_PHASE_DONE) {
        return;
    }
    for (CSprite& plate : m_Plates) {
        plate.UpdateScaled(1.0f);
        plate.Evaluate(0);
    }
}

void CFlowScreen::Load()
{
    if (DataBankMgr_IsLoaded(kBank)) {
        SetupPlates();
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        GoOn();
    }
}

void CFlowScreen::Notice()
{
    if (SkipBar_CheckSkip() != 0) {
        GoOn();
    }
}

void CFlowScreen::CloseNotice()
{
    SkipBar_Close(0);
    GuideMgr_FadeIn(kGuide);
}

void CFlowScreen::Done() { m_iDone = 1; }

void CFlowScreen::SetupPlates()
{
    for (int32_t i = 0; i < FLOWSCREEN_CHOICES; ++i) {
        m_Plates[i].Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(kAnim), DataBankMgr_GetTex(kTexture), 0, 1.0f,
                          kPriority);
        m_Plates[i].SetClip(i);
    }
}

// A touch that begins on a plate chooses it (a rectangle of another name, or none, does nothing);
// the time-out leaves no choice.
void CFlowScreen::Choose()
{
    int32_t id = FLOWSCREEN_NO_CHOICE;
    if (TouchArea_HitTest(&m_Touch) && TouchArea_GetHitId(&m_Touch, kButton, &id) && id >= 0 &&
        id < FLOWSCREEN_CHOICES) {
        m_iChoice = id;
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), kDecideSound, kSoundRow, kSoundColumn, 512.0f, 0);
        GoOn();
    }
}

void CFlowScreen::CloseChoice() { GuideMgr_FadeOut(); }

void CFlowScreen::Draw()
{
    const int32_t phase = m_Phase.Phase();
    if (phase == FLOWSCREEN_PHASE_LOAD) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetScale(1.0f, 0.75f);
    if (phase == FLOWSCREEN_PHASE_NOTICE) {
        FontPrint_Printf(288, 360, "A NOTICE YOU MAY SKIP");
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (int32_t i = 0; i < FLOWSCREEN_CHOICES; ++i) {
        // Once decided only the chosen plate stays.
        if (phase == FLOWSCREEN_PHASE_CHOOSE || i == m_iChoice) {
            m_Plates[i].Draw(&m_Places[i]);
        }
    }
    DrawLayer_Select(old);
    FontPrint_Printf(288, 360, phase == FLOWSCREEN_PHASE_CHOOSE ? "CHOOSE ONE" : "CHOSEN");
}

int32_t FlowScreen_Create(PnTask* parent) { return CFlowScreen::Create(parent) != nullptr ? 1 : 0; }

int32_t FlowScreen_IsDone() { return CFlowScreen::IsDone() ? 1 : 0; }

int32_t FlowScreen_GetChoice()
{
    const CFlowScreen* screen = CFlowScreen::Get();
    return screen != nullptr ? screen->m_iChoice : FLOWSCREEN_NO_CHOICE;
}

void FlowScreen_Delete() { CFlowScreen::Delete(); }

CFlowScreen* FlowScreen_Get() { return CFlowScreen::Get(); }
