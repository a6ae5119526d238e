// hwinit.cpp -- the hardware-initialise screen: five phases timed in frames, three text lines
//
// Phase 0  title alone, 12 frames
// Phase 1  waits for the card reader to leave its initialising state, at most 1200 frames
// Phase 2  both results shown, 60 frames
// Phase 3  300 more frames when a device failed, none otherwise
// Phase 4  the task kills itself; the sweep deletes it
#include "app/hwinit/hwinit.h"

#include "app/links.h"
#include "app/sysinfo.h"
#include "render/text/fontprint.h"

namespace {

constexpr float kTitleFrames = 12.0f;
constexpr float kReaderWaitFrames = 1200.0f;
constexpr float kResultFrames = 60.0f;
constexpr float kFailureFrames = 300.0f;

CHwInitTask* g_screen = nullptr;

enum Status { STATUS_UNKNOWN, STATUS_OK, STATUS_ERROR };
// Colour escapes of the text printer: 4 green, 2 red.
const char* const kStatusText[] = {"",
                                   "\x1e"
                                   "4OK",
                                   "\x1e"
                                   "2ERROR"};

const char* StatusText(bool known, int32_t failed)
{
    return kStatusText[!known ? STATUS_UNKNOWN : failed ? STATUS_ERROR : STATUS_OK];
}

} // namespace

CHwInitTask::CHwInitTask(PnTask* parent) : PnTask(parent)
{
    m_iTouchStatus = App_Links().TouchPanel_GetInitStatus();
    m_iCardError = App_Links().IcCardMgr_GetInitState() != ICCARD_INIT_READY ? 1 : 0;
    g_screen = this;
}

CHwInitTask::~CHwInitTask()
{
    if (g_screen == this) {
        g_screen = nullptr;
    }
}

void CHwInitTask::Update()
{
    switch (m_Phase.Phase()) {
    case 0: m_Phase.HoldFor(kTitleFrames); break;
    case 1:
        if (m_Phase.Elapsed(kReaderWaitFrames) || App_Links().IcCardMgr_GetInitState() != ICCARD_INIT_BUSY) {
            // The result is the state at the end of the wait: a reader that was still
            // initialising at creation and then came up is working; one still initialising at
            // the time limit counts as failed.
            m_iCardError = App_Links().IcCardMgr_GetInitState() != ICCARD_INIT_READY ? 1 : 0;
            m_Phase.Next();
        }
        break;
    case 2: m_Phase.HoldFor(kResultFrames); break;
    case 3:
        if (m_iCardError == 0 && m_iTouchStatus == 0) {
            m_Phase.Next();
        } else {
            m_Phase.HoldFor(kFailureFrames);
        }
        break;
    default: Kill(); break;
    }
}

void CHwInitTask::Draw()
{
    FontPrint_Reset();
    FontPrint_SetScale(1.0f, 0.75f);
    FontPrint_Printf(40, 20, "HARDWARE DEVICE INITIALIZE");
    FontPrint_Printf(40, 70, "TOUCH PANEL : %s", StatusText(m_Phase.Phase() > 0, m_iTouchStatus));
    FontPrint_Printf(40, 96, "CARD R/W    : %s", StatusText(m_Phase.Phase() >= 2, m_iCardError));
}

void HwInit_Create(PnTask* parent)
{
    if (g_screen != nullptr || SysInfo_GetMachineRole() == 1) {
        return;
    }
    new CHwInitTask(parent);
}

int32_t HwInit_IsDone() { return g_screen == nullptr ? 1 : 0; }

void HwInit_Kill()
{
    if (g_screen != nullptr) {
        g_screen->Kill();
    }
}

CHwInitTask* HwInit_Get() { return g_screen; }
