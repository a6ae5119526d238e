// template.cpp -- the screen to copy: its phases with their frame counts, what it loads, what it
// shows and how it goes
#include "screens/_template/template.h"

#include "app/modecontrol.h"
#include "devices/touchpanel.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

constexpr float kShowFrames = 12.0f;
constexpr float kAnswerFrames = 600.0f;
constexpr float kAnsweredFrames = 30.0f;

constexpr char kBank[] = "template";
constexpr char kChart[] = "template/PXC/answer";
constexpr char kAnim[] = "template/PXA/answer";
constexpr char kTexture[] = "template/TEX/answer";
constexpr char kDecideSound[] = "se/Template_Decide.adx";
constexpr int32_t kSoundRow = 2, kSoundColumn = 22; // its volume-table entry
constexpr int32_t kLayer = 49;
constexpr int32_t kPriority = 5000;

// Each answer: its plate's clip, where the plate stands, the area a touch must begin in, its text.
struct Answer {
    int32_t clip;
    float x, y;
    TouchRect area;
    const char* text;
};
const Answer kAnswers[TEMPLATE_ANSWERS] = {
    {0, 352, 480, {288, 448, 416, 512}, "YES"},
    {1, 672, 480, {608, 448, 736, 512}, "NO"},
};

} // namespace

// Each phase: what it does each frame, the frames it holds, the phase after.
const ScreenPhase<CTemplateTask> CTemplateTask::kPhases[] = {
    {TEMPLATE_PHASE_LOAD, "load", 0.0f, TEMPLATE_PHASE_SHOW, &CTemplateTask::Load},
    {TEMPLATE_PHASE_SHOW, "show", kShowFrames, TEMPLATE_PHASE_ASK, nullptr},
    {TEMPLATE_PHASE_ASK, "ask", kAnswerFrames, TEMPLATE_PHASE_ANSWERED, &CTemplateTask::Ask}, // the time-out: no answer
    {TEMPLATE_PHASE_ANSWERED, "answered", kAnsweredFrames, TEMPLATE_PHASE_LEAVE, nullptr},
    {TEMPLATE_PHASE_LEAVE, "leave", 0.0f, TEMPLATE_PHASE_LEAVE, &CTemplateTask::Leave},
};

CTemplateTask::CTemplateTask(PnTask* parent) : CScreenTask(parent)
{
    HoldBank(kBank);
    for (int32_t i = 0; i < TEMPLATE_ANSWERS; ++i) {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        const jbVector at = {kAnswers[i].x, kAnswers[i].y, 0.0f};
        jbTranslateMatrix(&m_Places[i], &identity, &at);
    }
}

void CTemplateTask::Update()
{
    const bool loading = m_Phase.Phase() == TEMPLATE_PHASE_LOAD; // nothing to move yet
    RunRows(kPhases);
    if (loading || IsKilled()) {
        return;
    }
    for (CSprite& plate : m_Plates) {
        plate.UpdateScaled(1.0f);
        plate.Evaluate(0);
    }
}

void CTemplateTask::Load()
{
    if (DataBankMgr_IsLoaded(kBank)) {
        SetupPlates();
        GoOn();
    }
}

void CTemplateTask::Leave()
{
    ModeControl_ReqMode(MODE_ATTRACT, 0);
    Kill();
}

void CTemplateTask::SetupPlates()
{
    for (int32_t i = 0; i < TEMPLATE_ANSWERS; ++i) {
        m_Plates[i].Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(kAnim), DataBankMgr_GetTex(kTexture), 0, 1.0f,
                          kPriority);
        m_Plates[i].SetClip(kAnswers[i].clip);
    }
}

// A touch that begins on a plate answers; the time-out leaves no answer.
void CTemplateTask::Ask()
{
    TouchRect areas[TEMPLATE_ANSWERS];
    for (int32_t i = 0; i < TEMPLATE_ANSWERS; ++i) {
        areas[i] = kAnswers[i].area;
    }
    const int32_t hit = TouchPanel_HitTestRects(areas, TEMPLATE_ANSWERS);
    if (hit >= 0) {
        m_iAnswer = hit;
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), kDecideSound, kSoundRow, kSoundColumn, 512.0f, 0);
        GoOn();
    }
}

void CTemplateTask::Draw()
{
    if (m_Phase.Phase() == TEMPLATE_PHASE_LOAD) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (int32_t i = 0; i < TEMPLATE_ANSWERS; ++i) {
        m_Plates[i].Draw(&m_Places[i]);
    }
    DrawLayer_Select(old);

    FontPrint_Reset();
    FontPrint_SetScale(1.0f, 0.75f);
    if (m_Phase.Phase() < TEMPLATE_PHASE_ANSWERED) {
        // The seconds left, counted up: 10 until the first frame of the wait has passed.
        const float left = kAnswerFrames - (m_Phase.Phase() == TEMPLATE_PHASE_ASK ? m_Phase.Frames() : 0.0f);
        FontPrint_Printf(288, 360, "IS THIS THE TEMPLATE?  %2d", int32_t((left + 59.0f) / 60.0f));
    } else {
        FontPrint_Printf(288, 360, "%s", m_iAnswer >= 0 ? kAnswers[m_iAnswer].text : "TIME UP");
    }
}

void Template_Create(PnTask* parent) { CTemplateTask::Create(parent); }

CTemplateTask* Template_Get() { return CTemplateTask::Get(); }
