// logodsp.cpp -- the small advertisement logo overlay
#include "screens/flow/logodsp.h"

#include "app/debuglog.h"
#include "app/links.h"
#include "app/modecontrol.h"
#include "displays/ingame/tutorial.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "screens/attract/advertise.h"

namespace {

// Keeps one logo sprite and decides on every update whether it should show, from the mode, the
// attract screen and the game sequence. The task registers itself in g_pLogo, through which the
// free functions reach it; without a task they do nothing. Update sets the sprite up once the
// common bank is loaded and then shows or hides it on a change, while Draw places it with the
// matrix that LogoDspMgr_SetTranslateXYZ moves.
LogoDspMgr* g_pLogo = nullptr;

constexpr int32_t kAttractKind = 1, kGameKind = 2;
constexpr int32_t kAttractScreens[] = {15, 16};
// The game sequences with the logo: START, PASSENTRY, REISSUE, INFORMATION, CHRSELECT, NAMEENTRY,
// PROFILEENTRY, CARDCHRSELECT, SELECT, RESULT, MAKECARD, MCNAMEENTRY, MCPROFILEENTRY,
// MCCHRSELECT, PASSCHRSELECT, PASSPROFILEENTRY, PASSNAMEENTRY.
constexpr int32_t kLogoSequences[] = {0, 3, 4, 5, 6, 7, 9, 18, 19, 45, 47, 48, 49, 50, 51, 52, 53};

// The array is taken by reference, so its length comes from its type and lists of different sizes
// need no count.
template <size_t N>
bool In(const int32_t (&list)[N], int32_t v)
{
    for (int32_t x : list) {
        if (x == v) {
            return true;
        }
    }
    return false;
}

} // namespace

LogoDspMgr::LogoDspMgr(PnTask* parent) : PnTask(parent)
{
    g_pLogo = this;
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    jbTranslateMatrixXYZ(&m_Matrix, &identity, 50.0f, 40.0f, 0.0f);
}

// Clears the pointer only if it still names this task, so a late destruction cannot unregister a
// successor.
LogoDspMgr::~LogoDspMgr()
{
    // Not on the screen base: a resident manager the program makes once; it is asked for until it
    // is destroyed.
    if (g_pLogo == this) {
        g_pLogo = nullptr;
    }
}

void LogoDspMgr::Show(int32_t kind)
{
    m_Sprite.SetVisible(0);
    m_iShownKind = 0;
    // Any other kind, 0 included, leaves the logo hidden.
    if (kind != kAttractKind && kind != kGameKind) {
        return;
    }
    m_Sprite.SetVisible(1);
    m_Sprite.ClearNextClip();
    m_Sprite.SetAutoHide(0);
    m_Sprite.SetLoop(1);
    m_Sprite.SetClip(0);
    m_Sprite.SetFrame(0.0f);
    // Clip 0 plays first and clip 2 follows.
    m_Sprite.SetNextClip(2);
    m_iShownKind = kind;
}

void LogoDspMgr::Update()
{
    if (!DataBankMgr_IsLoaded("common")) {
        return;
    }
    if (!m_iSetUp) {
        m_Sprite.Setup(DataBankMgr_GetPxc("common/PXC/Wzv2_Adv_SmallLogo"),
                       DataBankMgr_GetPxa("common/PXA/Wzv2_Adv_SmallLogo"),
                       DataBankMgr_GetTex("common/TEX/Wzv2_Adv_SmallLogo"), 1, 1.0f, 5000);
        m_Sprite.SetClip(2);
        m_Sprite.SetPriority(2000);
        m_Sprite.SetFrame(0.0f);
        m_Sprite.Evaluate(0);
        m_Sprite.SetVisible(0);
        m_iSetUp = 1;
        return;
    }
    const int32_t mode = ModeControl_GetMode();
    // Modes other than the three below leave the logo as it is.
    int32_t wanted = -1; // -1: no change
    if (mode == MODE_ATTRACT) {
        wanted = In(kAttractScreens, Advertise_GetScreenNo()) ? kAttractKind : 0;
    } else if (mode == MODE_GAME) {
        wanted = In(kLogoSequences, App_Links().Game_GetSequence()) ? kGameKind : 0;
    } else if (mode == MODE_ERROR) {
        wanted = 0;
    }
    // Starts only from hidden. If the wanted kind goes from 1 to 2 with no 0 between, the clip
    // does not restart and m_iShownKind stays 1.
    if (wanted > 0 && m_iShownKind == 0) {
        Show(wanted);
    } else if (wanted == 0 && m_iShownKind != 0) {
        m_Sprite.SetVisible(0);
        m_iShownKind = 0;
    }
    m_Sprite.Evaluate(0);
    m_Sprite.UpdateScaled(1.0f);
}

void LogoDspMgr::Draw()
{
    if (!m_iSetUp) {
        return;
    }
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    // A running tutorial decides the layer first, whatever the mode; only then does the attract
    // mode count.
    DrawLayer_Select(Tutorial_IsRunning() ? 64 : ModeControl_GetMode() == MODE_ATTRACT ? 61 : 62);
    m_Sprite.Draw(&m_Matrix);
    DrawLayer_Select(remembered);
}

void LogoDspMgr_Create(PnTask* parent)
{
    if (g_pLogo == nullptr) {
        new LogoDspMgr(parent);
    }
}

void LogoDspMgr_Delete()
{
    if (g_pLogo != nullptr) {
        g_pLogo->Kill();
        // Cleared at once, so that LogoDspMgr_Create can make a new task without waiting for the
        // old one's destructor.
        g_pLogo = nullptr;
    }
}

void LogoDspMgr_FadeIn(int32_t kind)
{
    if (g_pLogo == nullptr) {
        return;
    }
    DebugLog("LogoDspMgr_FadeIn:%d", kind);
    // A call before the set-up is dropped, not remembered. A later one lasts only while Update
    // agrees: where the logo is not wanted, the next update hides it again.
    if (g_pLogo->m_iSetUp) {
        g_pLogo->Show(kind);
    }
}

void LogoDspMgr_SetTranslateXYZ(float x, float y, float z)
{
    if (g_pLogo == nullptr) {
        return;
    }
    DebugLog("LogoDspMgr_SetTranslateXYZ");
    // Builds on the present matrix, which starts at (50, 40, 0): a move by (10, 0, 0) puts the
    // logo at (60, 40, 0), and nothing here sets it back.
    jbTranslateMatrixXYZ(&g_pLogo->m_Matrix, &g_pLogo->m_Matrix, x, y, z);
}

LogoDspMgr* LogoDspMgr_Get() { return g_pLogo; }
