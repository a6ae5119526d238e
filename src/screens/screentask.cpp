// screentask.cpp -- the banks a screen holds until its kill, and the trace of its phases
#include "screens/screentask.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include "host/log/invariant.h"
#include "host/log/vqlog.h"
#include "resource/databank.h"

namespace {
// Reports each phase or step change to one process-wide hook first, then to stderr when the phase
// log is on. Separately keeps a screen's bank names, pairing each load request with one later
// free.
PhaseTraceHook g_traceHook = nullptr;
} // namespace

PhaseTraceHook ScreenPhase_SetTraceHook(PhaseTraceHook hook)
{
    PhaseTraceHook old = g_traceHook;
    g_traceHook = hook;
    return old;
}

void ScreenPhase_Trace(const PhaseTraceCall& call)
{
    if (g_traceHook != nullptr) {
        g_traceHook(call);
    }
    if (!VqPhaseLog()) {
        return;
    }
    // Unless demangling sets status to 0, the raw type name is printed; the buffer is malloc'd,
    // hence the free below.
    int status = -1;
    char* screen = abi::__cxa_demangle(call.screen, nullptr, nullptr, &status);
    const char* what = call.within != nullptr ? "step" : "phase";
    const char* within = call.within != nullptr ? call.within : "";
    const char* colon = call.within != nullptr ? ": " : "";
    if (call.left == kNoPhase) {
        std::fprintf(stderr, "%s %s: frame %d: %s%s\"%s\" (%d)\n", what, status == 0 ? screen : call.screen, call.frame,
                     within, colon, call.enteredName, call.entered);
    } else {
        // A step prints like: frame 3: touch: "open" (0) after 1 frames -> "wait" (1).
        std::fprintf(stderr, "%s %s: frame %d: %s%s\"%s\" (%d) after %g frames -> \"%s\" (%d)\n", what,
                     status == 0 ? screen : call.screen, call.frame, within, colon, call.leftName, call.left,
                     double(call.leftFrames), call.enteredName, call.entered);
    }
    std::free(screen);
}

void CScreenBanks::Hold(const char* name, uint32_t tag, int32_t flag)
{
    WZ_INVARIANT(m_iCount < kMax, "a screen holds more banks than it has room for");
    // A ninth bank is neither requested nor recorded.
    if (m_iCount >= kMax) {
        return;
    }
    DataBankMgr_ReqLoad(name, tag, flag);
    // Only the pointer is kept, so the string must outlive FreeAll.
    m_apNames[m_iCount++] = name;
}

void CScreenBanks::FreeAll()
{
    for (int32_t i = 0; i < m_iCount; ++i) {
        DataBankMgr_ReqFree(m_apNames[i], 0);
    }
    // Kill and the destructor both get here; the zero count makes the second call free nothing.
    m_iCount = 0;
}
