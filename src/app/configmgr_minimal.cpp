// configmgr_minimal.cpp -- the least of the configuration manager: the display size and a cleared
// configuration record
#include "app/configmgr.h"

namespace {
CConfigMgr* g_pConfig = nullptr;
}

// Minimal: keeps the display size; no backup records yet.
void CConfigMgr::Create(int32_t displayWidth, int32_t displayHeight)
{
    if (g_pConfig == nullptr) {
        g_pConfig = new CConfigMgr;
    }
    g_pConfig->m_iDisplayWidth = displayWidth;
    g_pConfig->m_iDisplayHeight = displayHeight;
}

// Minimal: deletes the manager.
void CConfigMgr::Destroy()
{
    delete g_pConfig;
    g_pConfig = nullptr;
}

// Minimal: the singleton.
CConfigMgr* CConfigMgr::Get() { return g_pConfig; }
// Minimal: no backup records to read yet.
void CConfigMgr::Reload() {}
// Minimal: no bookkeeping yet.
void CConfigMgr::UpdatePlayTime() {}
// Minimal: the cleared record has OFFSET DATE off.
int32_t CConfigMgr::GetOffsetDate() { return g_pConfig != nullptr ? (g_pConfig->m_aConfig[15] != 0 ? 1 : 0) : 0; }
// Minimal: the cleared record.
uint8_t* CConfigMgr::GetConfigData() { return g_pConfig != nullptr ? g_pConfig->m_aConfig : nullptr; }
