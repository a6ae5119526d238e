// net_data_holder.cpp -- CNetDataHolder: received messages kept as entries until their owner takes them
#include "network/system/net_data_holder.h"

#include <cstring>

#include "network/system/net_logging.h"

CNetDataHolder::CNetDataHolder()
    : m_pEntries(new Entry[ENTRY_MAX]()), m_iCapacity(ENTRY_MAX), m_iCount(0), m_data(), m_iTotal(0)
{
}

CNetDataHolder::~CNetDataHolder() { delete[] m_pEntries; }

int CNetDataHolder::Add(const void* src, int n)
{
    if (n < 0 || n > DATA_SIZE - m_iTotal) {
        NetLogPrint("DATA HOLDER: BUFFER OVER!!");
        return 0;
    }
    if (m_iCount >= m_iCapacity) {
        NetLogPrint("DATA HOLDER: ENTRY OVER!!");
        return 0;
    }
    m_pEntries[m_iCount].offset = m_iTotal;
    m_pEntries[m_iCount].size = n;
    if (n > 0) {
        memcpy(m_data + m_iTotal, src, size_t(n));
    }
    m_iTotal += n;
    m_iCount++;
    return 1;
}

int CNetDataHolder::GetSize(int i) const
{
    if (i < 0 || i >= m_iCount) {
        NetLogPrint("DATA HOLDER: BAD INDEX TO GET SIZE!!");
        return 0;
    }
    return m_pEntries[i].size;
}

uint8_t* CNetDataHolder::GetAddress(int i)
{
    if (i < 0 || i >= m_iCount) {
        NetLogPrint("DATA HOLDER: BAD INDEX TO GET ADDRESS!!");
        return nullptr;
    }
    return m_data + m_pEntries[i].offset;
}

int CNetDataHolder::Delete(int i)
{
    if (i < 0 || i >= m_iCount) {
        NetLogPrint("DATA HOLDER: BAD INDEX TO DELETE!!");
        return 0;
    }
    const Entry gone = m_pEntries[i];
    const int end = gone.offset + gone.size;
    memmove(m_data + gone.offset, m_data + end, size_t(m_iTotal - end));
    m_iTotal -= gone.size;
    for (int j = 0; j < m_iCount; ++j) {
        if (j != i && m_pEntries[j].offset > gone.offset) {
            m_pEntries[j].offset -= gone.size;
        }
    }
    memmove(m_pEntries + i, m_pEntries + i + 1, sizeof(Entry) * size_t(m_iCount - i - 1));
    m_iCount--;
    return 1;
}

void CNetDataHolder::Clear()
{
    m_iCount = 0;
    m_iTotal = 0;
}
