// generalbar.cpp -- the general bar task: its part records, the command protocol, the update and
// draw loops over the parts and its sprite groups, the free functions
#include "displays/widgets/generalbar.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "displays/chara/chara.h"
#include "displays/ingame/attractstate.h"
#include "displays/widgets/internal/generalbarparts.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"

namespace {

// Set by the constructor and cleared by GeneralBar_Delete or the destructor; the free functions
// test it first, so they can be called with no bar.
CGeneralBar* g_pBar = nullptr;

constexpr char kBank[] = "v2_generalbar";
constexpr char kCameraScene[] = "v2_generalbar/VBD/camer_Generalbar_GameSpr";
constexpr char kCameraResource[] = "v2_generalbar/VBR/camer_Generalbar_GameSpr";
constexpr int32_t kGroupLayer = 64;
// Added to the layer's priority for the length of one group's draw, then taken off again.
constexpr uint16_t kGroupPriorityRaise = 100;
constexpr int32_t kCreditPart = 10;

// The sprite groups' layout rows (the network icons by machine role) and the part whose pause
// hides a whole group (-1 none).
struct GroupRow {
    // liveRow is used when the machine role is MACHINE_ROLE_LIVE, row otherwise.
    int32_t row, liveRow;
    int32_t pausingPart;
};
// One row per GeneralBarGroup value, in the enum's order. Pausing part 7 hides all the network
// icons and pausing part 10 the credits; pausing part 8 or 9 hides no group.
constexpr GroupRow kGroupRows[GENERALBAR_GROUPS] = {{82, 83, 7}, {102, 102, 10}, {103, 103, -1}, {105, 105, -1}};

const GeneralBarHandlers& Handlers(int32_t part)
{
    // Part must already be in range: what is not 0-3 or 13 goes to the notice table, which is
    // indexed by part - 4 with no check.
    return (part <= 3 || part == 13) ? GeneralBar_SceneHandlers(part) : GeneralBar_NoticeHandlers(part);
}

bool PartInRange(int32_t part, const char* fn)
{
    if (part >= 0 && part < GENERALBAR_PARTS) {
        return true;
    }
    DebugLog("%s: no part %d", fn, part);
    return false;
}

void Call(void (*handler)(CGeneralBar&, GeneralBarPart&), CGeneralBar& bar, int32_t part)
{
    // A null handler is a normal entry and means the part has nothing to do at that stage; part 11
    // has five of them.
    if (handler != nullptr) {
        handler(bar, bar.m_Parts[part]);
    }
}

// The credit text the caller's block points to, copied now: the caller's buffer may be gone by
// the time the part draws (the cabinet is 32-bit, so the value holds the address).
void TakeCreditText(CGeneralBar& bar, const GeneralBarParam& block)
{
    static_assert(sizeof(void*) == sizeof(int32_t), "the credit text's address travels in an int32");
    const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(block.value));
    // Null and an empty string differ: null sets the none flag, an empty string leaves it 0 and
    // only stores no characters.
    bar.m_iCreditGivenNone = text == nullptr ? 1 : 0;
    // Clearing the whole buffer and copying at most 63 characters keeps a zero at the end, also
    // when strncpy cuts a longer text.
    std::memset(bar.m_szCreditGiven, 0, sizeof bar.m_szCreditGiven);
    if (text != nullptr) {
        std::strncpy(bar.m_szCreditGiven, text, sizeof bar.m_szCreditGiven - 1);
    }
}

} // namespace

CGeneralBar::CGeneralBar(PnTask* parent) : PnTask(parent)
{
    g_pBar = this;
    DataBankMgr_ReqLoad(kBank, 0, 0);
    if (!DataBankMgr_IsLoaded(kBank)) {
        // The camera model is taken from the bank in the next step, so a bank that is not loaded
        // yet is flushed first. The request is given back only after the model has been taken.
        DataBankMgr_Flush();
    }
    m_pCamera = ModelObj_FromBank(kCameraScene, kCameraResource, nullptr);
    if (m_pCamera == nullptr) {
        DebugLog("GeneralBar: no camera scene %s", kCameraScene);
    }
    DataBankMgr_ReqFree(kBank, 0);
    const bool live = SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE;
    for (int32_t g = 0; g < GENERALBAR_GROUPS; ++g) {
        m_Groups[g].Create(live ? kGroupRows[g].liveRow : kGroupRows[g].row);
        m_iGroupDraw[g] = 1;
    }
}

CGeneralBar::~CGeneralBar()
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    // The scene parts go before the camera model they are shown with.
    GeneralBar_ReleaseScenes(*this);
    ModelObj_Delete(m_pCamera);
    for (CSpriteGroup& g : m_Groups) {
        g.Release();
    }
    // GeneralBar_Delete clears the pointer before this runs, and a new bar may have registered
    // since; its pointer must stay.
    if (g_pBar == this) {
        g_pBar = nullptr;
    }
}

int32_t CGeneralBar::SendCommand(int32_t part, int32_t command, const GeneralBarParam* block)
{
    // The command works on its own copy, so a null block acts as an all-zero one.
    GeneralBarParam param{};
    if (block != nullptr) {
        param = *block;
    }
    GeneralBarPart& p = m_Parts[part];
    switch (command) {
    case GENERALBAR_NONE: return 1;
    // There is no test for an open part: a second open resets the record and runs the open handler
    // again, without a close in between.
    case GENERALBAR_OPEN:
        p.open = 1;
        p.paused = 0;
        p.lastCommand = 1;
        p.param = param;
        if (part == kCreditPart) {
            TakeCreditText(*this, param);
        }
        // Judged anew at each open. A part that is not ready still counts as open and answers 1,
        // but none of its handlers run until a later open finds it ready.
        m_iPartDrawn[part] = GeneralBar_PartReady(*this, part) ? 1 : 0;
        if (m_iPartDrawn[part] != 0) {
            Call(Handlers(part).open, *this, part);
        }
        return 1;
    case GENERALBAR_CLOSE:
        if (!p.open) {
            return 0;
        }
        p.lastCommand = 3;
        p.param = param;
        // The record already says closed, and holds the closing block, when the close handler
        // runs.
        p.open = 0;
        p.paused = 0;
        if (m_iPartDrawn[part] != 0) {
            Call(Handlers(part).close, *this, part);
        }
        return 1;
    // No handler is called here. The new block waits in the record until the part's update handler
    // looks at it, so a change sent to a paused part takes effect after the resume.
    case GENERALBAR_CHANGE:
        if (!p.open) {
            return 0;
        }
        p.lastCommand = 2;
        p.param = param;
        if (part == kCreditPart) {
            TakeCreditText(*this, param);
        }
        return 1;
    case GENERALBAR_PAUSE:
    case GENERALBAR_RESUME:
        if (p.open) {
            p.paused = command == GENERALBAR_PAUSE ? 1 : 0;
        }
        // Pause and resume answer 0 even when they took effect, and leave lastCommand as it was.
        return 0;
    default: DebugLog("GeneralBar_SendCommand: no command %d (part %d)", command, part); return 0;
    }
}

void CGeneralBar::Place(CSprite* sprite, const GeneralBarPart& part, float x, float y, float z)
{
    if (sprite == nullptr) {
        return;
    }
    jbMatrix identity, m;
    jbIdentityMatrix(&identity);
    jbTranslateMatrixXYZ(&m, &identity, part.param.x + x, part.param.y + y, part.param.z + z);
    sprite->SetMatrix(&m);
}

void CGeneralBar::Update()
{
    // The first update only sets the state; parts are updated and drawn from the second one on.
    if (m_iState != 2) {
        m_iState = 2;
        return;
    }
    for (int32_t part = 0; part < GENERALBAR_PARTS; ++part) {
        if (m_Parts[part].open && !m_Parts[part].paused && m_iPartDrawn[part] != 0) {
            Call(Handlers(part).update, *this, part);
        }
    }
    // The groups come after the handlers, so a clip chosen above is advanced in the same update.
    // Pause is not tested here: a paused part's sprites are hidden in Draw but keep running.
    for (int32_t g = 0; g < GENERALBAR_GROUPS; ++g) {
        if (m_iGroupDraw[g]) {
            m_Groups[g].UpdateScaled(1.0f);
            m_Groups[g].Evaluate();
        }
    }
}

void CGeneralBar::Draw()
{
    if (m_iState != 2) {
        return;
    }
    if (ModeControl_GetMode() == MODE_ATTRACT && !Advertise_IsWarningShown()) {
        return;
    }
    for (int32_t part = 0; part < GENERALBAR_PARTS; ++part) {
        if (m_Parts[part].open && !m_Parts[part].paused && m_iPartDrawn[part] != 0) {
            Call(Handlers(part).draw, *this, part);
        }
    }
    HyEnv* env = DrawLayer_Select(kGroupLayer);
    for (int32_t g = 0; g < GENERALBAR_GROUPS; ++g) {
        const int32_t pausing = kGroupRows[g].pausingPart;
        if (!m_iGroupDraw[g] || (pausing >= 0 && m_Parts[pausing].paused)) {
            continue;
        }
        const uint16_t saved = env != nullptr ? env->GetAttr()->m_priority : 0;
        if (env != nullptr) {
            // Raised from the saved value and restored after each group; otherwise the raise would
            // add up, to 400 at the fourth group.
            env->GetAttr()->m_priority = uint16_t(saved + kGroupPriorityRaise);
        }
        m_Groups[g].Draw();
        if (env != nullptr) {
            env->GetAttr()->m_priority = saved;
        }
    }
}

void CGeneralBar::Draw2()
{
    if (m_iState != 2) {
        return;
    }
    // The steps follow their own order from the table, not the part numbers as the update and draw
    // loops do.
    for (int32_t part : kGeneralBarStepOrder) {
        if (m_Parts[part].open && !m_Parts[part].paused && m_iPartDrawn[part] != 0) {
            Call(Handlers(part).step, *this, part);
        }
    }
}

int32_t GeneralBar_Create()
{
    if (g_pBar != nullptr) {
        return 0;
    }
    // The result is not stored here because the constructor registers the bar itself.
    new CGeneralBar(ModeControl_Get());
    return 1;
}

int32_t GeneralBar_Delete()
{
    if (g_pBar == nullptr) {
        return 0;
    }
    g_pBar->Kill();
    // Cleared at once, so that later calls find no bar and a new one can be created whenever the
    // destructor runs.
    g_pBar = nullptr;
    return 1;
}

int32_t GeneralBar_SendCommand(int32_t part, int32_t command, const GeneralBarParam* block)
{
    if (g_pBar == nullptr || !PartInRange(part, "GeneralBar_SendCommand")) {
        return 0;
    }
    return g_pBar->SendCommand(part, command, block);
}

int32_t GeneralBar_GetPartState(int32_t part)
{
    if (g_pBar == nullptr || !PartInRange(part, "GeneralBar_GetPartState")) {
        return 0;
    }
    const GeneralBarPart& p = g_pBar->m_Parts[part];
    return p.open ? (p.paused ? 2 : 1) : 0;
}

void GeneralBar_CloseScreenParts()
{
    const GeneralBarParam zero{};
    // The bar is tested again before each part, in case a close handler removes it. Parts 7-13
    // stay as they are.
    for (int32_t part = 0; part <= 6 && g_pBar != nullptr; ++part) {
        g_pBar->SendCommand(part, GENERALBAR_CLOSE, &zero);
    }
}

void GeneralBar_SetTitleLayer(int32_t layer)
{
    if (g_pBar != nullptr) {
        g_pBar->m_iTitleLayer = layer;
    }
}

CGeneralBar* GeneralBar_Get() { return g_pBar; }

const GeneralBarPart* GeneralBar_GetPart(int32_t part)
{
    // Points into the bar itself, so it must not be kept beyond the bar's life.
    return (g_pBar != nullptr && part >= 0 && part < GENERALBAR_PARTS) ? &g_pBar->m_Parts[part] : nullptr;
}
