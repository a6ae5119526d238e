// databank.cpp -- the data-bank manager: named banks of resources requested, loaded and released
#include "resource/databank.h"

#include <map>
#include <memory>
#include <string>

namespace {

// Minimal: the request count of every bank name seen; no bank index and no files yet.
struct DataBankMgr {
    std::map<std::string, int32_t> requests;
};

std::unique_ptr<DataBankMgr> g_mgr;

} // namespace

// Minimal: a fresh manager with nothing requested.
void DataBankMgr_Create() { g_mgr = std::make_unique<DataBankMgr>(); }

// Minimal: forgets every bank.
void DataBankMgr_Destroy() { g_mgr.reset(); }

// Minimal: the bank counts as loaded at once.
void DataBankMgr_ReqLoad(const char* name, int32_t /*slot*/, int32_t /*flag*/)
{
    if (g_mgr != nullptr && name != nullptr) {
        g_mgr->requests[name]++;
    }
}

// Minimal: one request less; the bank is released when the count reaches 0.
void DataBankMgr_ReqFree(const char* name, int32_t /*mode*/)
{
    if (g_mgr == nullptr || name == nullptr) {
        return;
    }
    auto it = g_mgr->requests.find(name);
    if (it != g_mgr->requests.end() && it->second > 0) {
        it->second--;
    }
}

// Minimal: loaded while requested; unknown names count as loaded.
int32_t DataBankMgr_IsLoaded(const char* name)
{
    if (g_mgr == nullptr || name == nullptr) {
        return 1;
    }
    auto it = g_mgr->requests.find(name);
    return (it == g_mgr->requests.end() || it->second > 0) ? 1 : 0;
}

// Minimal: no bank holds objects yet.
CCellChart* DataBankMgr_GetPxc(const char* /*path*/) { return nullptr; }
// Minimal: no bank holds objects yet.
CSpriteScene* DataBankMgr_GetPxa(const char* /*path*/) { return nullptr; }
// Minimal: no bank holds objects yet.
HyTexture* DataBankMgr_GetTex(const char* /*path*/) { return nullptr; }

void DataBankQueue_Create() {}
// Minimal: see DataBankQueue_Create.
void DataBankQueue_Destroy() {}

// Minimal: banks carry no group yet, so no bank belongs to one.
void DataBankMgr_ReqFreeGroup(int32_t) {}

// Minimal: every bank released at once.
void DataBankMgr_ReqFreeAll()
{
    if (g_mgr != nullptr) {
        g_mgr->requests.clear();
    }
}

// Minimal: nothing is ever pending.
void DataBankMgr_Flush() {}
// Minimal: see DataBankMgr_Flush.
void DataBankMgr_Process() {}
