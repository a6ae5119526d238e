// databank.h -- the data-bank manager: named banks of resources requested, loaded and released
#pragma once

#include <cstdint>

// Minimal: a manager that loads a bank at once on request and keeps a request count per name.
void DataBankMgr_Create();
void DataBankMgr_Destroy();
// Queues the load of the named bank (slot and flag are 0 for the ordinary banks).
void DataBankMgr_ReqLoad(const char* name, int32_t slot, int32_t flag);
// Drops one request of the bank and releases it when none is left.
void DataBankMgr_ReqFree(const char* name, int32_t mode);
// 1 when the bank is loaded; a name never requested counts as loaded.
int32_t DataBankMgr_IsLoaded(const char* name);

class CCellChart;
class CSpriteScene;
class HyTexture;

// Minimal: loaded objects by path "group/PXC/name", "group/PXA/name" (the cell animation, a
// sprite scene), "group/TEX/name"; null
// until the banks hold real objects.
CCellChart* DataBankMgr_GetPxc(const char* path);
CSpriteScene* DataBankMgr_GetPxa(const char* path);
HyTexture* DataBankMgr_GetTex(const char* path);

// Minimal: the request queue exists in name only; loads complete at once.
void DataBankQueue_Create();
void DataBankQueue_Destroy();
// Releases every loaded bank of a group (3: the screens' banks).
void DataBankMgr_ReqFreeGroup(int32_t group);
// Drops pending loads and releases every bank; Flush processes the queue now.
void DataBankMgr_ReqFreeAll();
void DataBankMgr_Flush();
// Per-frame step of the request queue.
void DataBankMgr_Process();
