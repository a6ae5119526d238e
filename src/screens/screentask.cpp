// screentask.cpp -- the banks a screen holds until its kill
#include "screens/screentask.h"

#include "host/log/invariant.h"
#include "resource/databank.h"

void CScreenBanks::Hold(const char* name, uint32_t tag, int32_t flag)
{
    WZ_INVARIANT(m_iCount < kMax, "a screen holds more banks than it has room for");
    if (m_iCount >= kMax) {
        return;
    }
    DataBankMgr_ReqLoad(name, tag, flag);
    m_apNames[m_iCount++] = name;
}

void CScreenBanks::FreeAll()
{
    for (int32_t i = 0; i < m_iCount; ++i) {
        DataBankMgr_ReqFree(m_apNames[i], 0);
    }
    m_iCount = 0;
}
