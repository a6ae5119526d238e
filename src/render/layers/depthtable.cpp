// depthtable.cpp -- the depth table and its global instance
#include "render/layers/depthtable.h"

namespace {
CDepthTable* g_depthTable = nullptr;
constexpr float kNoTable = -1.01f;
} // namespace

float CDepthTable::Take(int32_t index)
{
    // Callers keep within the table; an index outside it would write past the entries.
    if (index < 0 || index >= DEPTHTABLE_SIZE) {
        return kNoTable;
    }
    m_entries[index] += 0.0001f;
    return float(index) * 0.01f - 2.01f + m_entries[index];
}

void CDepthTable::Clear()
{
    for (float& e : m_entries) {
        e = 0.0f;
    }
}

void DepthTable_Create()
{
    delete g_depthTable;
    g_depthTable = new CDepthTable();
}

void DepthTable_Clear()
{
    if (g_depthTable != nullptr) {
        g_depthTable->Clear();
    }
}

void DepthTable_Destroy()
{
    delete g_depthTable;
    g_depthTable = nullptr;
}

float DepthTable_Take(int32_t index) { return g_depthTable != nullptr ? g_depthTable->Take(index) : kNoTable; }
