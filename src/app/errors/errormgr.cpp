// errormgr.cpp -- the error table, the ring of queued errors, its per-frame poll and the error screen
#include "app/errors/errormgr.h"

#include "app/debuglog.h"
#include "app/links.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "host/sysroot.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"

#include <unistd.h>

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Indices the game does not use keep an empty entry, which no code finds.
const ErrorEntry kErrorTable[ERRORMGR_TABLE_SIZE] = {
    {11, kRed, "ERROR 11", kWhite, "JVS I/O board is not connected to main board."},
    {12, kRed, "ERROR 12", kWhite, "JVS I/O board does not fulfill the game spec."},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {1001, kRed, "ERROR 1001", kWhite, "Storage Device May be Broken."},
    {8001, kRed, "ERROR 8001", kWhite, "Invalid Network Address."},
    {8002, kRed, "ERROR 8002", kWhite, "Invalid Network Setting."},
    {8003, kRed, "ERROR 8003", kWhite, "Duplicate IP Address."},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
    {0, kRed, "", kWhite, ""},
};

// The store master's upstream configuration, written by the network-service login.
constexpr const char* kCenterFile = "/var/spool/wzserv_master/center";

CErrorMgr* g_pErrorMgr;

// Splits ARGB into fractions and passes alpha last: 0xFFFF0000 becomes red 1, green 0, blue 0,
// alpha 1.
void SetColour(uint32_t argb)
{
    FontPrint_SetColorF(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                        float(argb & 0xFF) / 255.0f, float((argb >> 24) & 0xFF) / 255.0f);
}

} // namespace

// The trailing parentheses zero the slots. The array is owned by the object and freed in its
// destructor.
CErrorMgr::CErrorMgr() : m_pItems(new int32_t[ERRORMGR_CAPACITY]()) {}

CErrorMgr::~CErrorMgr() { delete[] m_pItems; }

// A second call replaces the manager, discarding queued errors and both flags.
void ErrorMgr_Create()
{
    delete g_pErrorMgr;
    g_pErrorMgr = new CErrorMgr;
}

void ErrorMgr_Destroy()
{
    delete g_pErrorMgr;
    g_pErrorMgr = nullptr;
}

CErrorMgr* ErrorMgr_Get() { return g_pErrorMgr; }

// An unused index within the range yields an entry with empty texts, not null.
const ErrorEntry* ErrorMgr_GetEntry(int32_t index)
{
    return (index >= 0 && index < ERRORMGR_TABLE_SIZE) ? &kErrorTable[index] : nullptr;
}

void ErrorMgr_SetError(int32_t index)
{
    CErrorMgr* mgr = g_pErrorMgr;
    if (mgr == nullptr) {
        return;
    }
    // Comes before the range check, so a refused index starts the fade as well.
    ScreenFade_Start(4, 0, 8.0f);
    if (index < 0 || index >= ERRORMGR_TABLE_SIZE) {
        DebugLog("Unknown Error %d", index);
        return;
    }
    // Set before the ring is tested for space, so the flag is raised even when the index is then
    // dropped.
    mgr->m_iErrorSet = 1;
    int32_t next = mgr->m_iWrite + 1;
    if (next >= mgr->m_iCapacity) {
        next = 0;
    }
    // One slot stays free, because equal positions mean an empty ring; 20 slots therefore hold 19
    // errors. With read at 0 and write at 19, next wraps to 0 and the new index is refused,
    // keeping the older ones.
    if (next == mgr->m_iRead) {
        DebugLog("WriteCheckError  %d,%d,%d,%d", mgr->m_iWrite, mgr->m_iRead, mgr->m_iCapacity, next);
        return;
    }
    mgr->m_pItems[mgr->m_iWrite] = index;
    mgr->m_iWrite = next;
}

int32_t ErrorMgr_IsErrorSet() { return g_pErrorMgr != nullptr ? g_pErrorMgr->m_iErrorSet : 0; }

int32_t ErrorMgr_FindError(int32_t code)
{
    for (int32_t i = 0; i < ERRORMGR_TABLE_SIZE; i++) {
        // The title test skips the unused entries, whose code is 0: looking up 0 gives -1 instead
        // of 2, while 8002 gives 6.
        if (kErrorTable[i].title[0] != '\0' && kErrorTable[i].code == code) {
            return i;
        }
    }
    return -1;
}

void ErrorMgr_Update()
{
    CErrorMgr* mgr = g_pErrorMgr;
    // While an error is showing nothing more is handed over and the hardware check rests too. The
    // flag is cleared when CErrorScreen is destroyed, which also empties the ring, so errors that
    // queued up behind the first are not shown afterwards.
    if (mgr == nullptr || ModeControl_Get() == nullptr || mgr->m_iShowing) {
        return;
    }
    // Runs before the test for an empty ring, so an error queued during the check is handed over
    // in the same frame.
    if (ModeControl_GetMode() != MODE_ERROR) {
        App_Links().JvsIo_CheckHardware();
    }
    if (mgr->m_iRead == mgr->m_iWrite) {
        return;
    }
    int32_t index = mgr->m_pItems[mgr->m_iRead];
    mgr->m_pItems[mgr->m_iRead] = 0;
    // Reading advances from slot 19 back to 0, in step with the wrap in ErrorMgr_SetError, so
    // errors leave in the order they came.
    mgr->m_iRead = (mgr->m_iRead + 1) % mgr->m_iCapacity;
    // The index travels as the sub-mode, where CErrorScreen::Update picks it up.
    ModeControl_ReqMode(MODE_ERROR, index);
    mgr->m_iShowing = 1;
}

void ErrorMgr_CreateErrorTask()
{
    PnTask* controller = ModeControl_Get();
    if (controller == nullptr) {
        return;
    }
    ModeControl_SetModeTask(new CErrorScreen(controller));
}

CErrorScreen::~CErrorScreen()
{
    // The manager may already have been destroyed when the task goes.
    if (g_pErrorMgr != nullptr) {
        // Equal positions make the ring empty without touching its slots. Clearing the showing
        // flag below lets ErrorMgr_Update hand over errors again.
        g_pErrorMgr->m_iRead = g_pErrorMgr->m_iWrite = 0;
        g_pErrorMgr->m_iShowing = 0;
        g_pErrorMgr->m_iErrorSet = 0;
    }
}

void CErrorScreen::Update()
{
    // The work below is done once, on the first update, so a later change of sub-mode does not
    // alter the error shown.
    if (m_iState != 0) {
        return;
    }
    m_iErrorIndex = ModeControl_GetSubMode();
    m_iState = 1;
    // Without its upstream configuration the store master on this cabinet stops serving the store.
    if (SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE) {
        unlink(SysRoot_Path(kCenterFile).c_str());
    }
}

void CErrorScreen::Draw()
{
    const ErrorEntry* entry = ErrorMgr_GetEntry(m_iErrorIndex);
    // Nothing is drawn before the first update has taken the index, nor for a sub-mode outside the
    // table.
    if (m_iState != 1 || entry == nullptr) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    SetColour(entry->titleColour);
    // The title is placed at the centre of the 1024x768 layout and the message 40 units below it.
    // Each has its own colour, set just before it is printed.
    FontPrint_Printf(512, 384, "%s", entry->title);
    SetColour(entry->messageColour);
    FontPrint_Printf(512, 424, "%s", entry->message);
}
