// netsend.cpp -- plain messages on the store-master link, outside the request queue (the play
// logs, the card id after a new card)
#include <cstdarg>

#include "system/masterlink.h"
#include "system/netmgr.h"

int32_t NetMgr_Send(int* sendId, const char* layout, ...)
{
    CNetMasterLink* link = NetMgr_GetLink();
    if (link == nullptr) {
        return -1;
    }
    va_list ap;
    va_start(ap, layout);
    const int r = link->SendV(sendId, layout, ap);
    va_end(ap);
    return r == 1 ? 1 : 0; // the link's -1 (not ONLINE) is a refusal here
}

// Minimal: the status follows the link state as it is read; nothing to recompute yet.
void NetMgr_UpdateStatus() {}
