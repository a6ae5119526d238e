// depthtable.h -- depth values handed out per index: each of 100 indexes has a band 0.01 wide that
// grows by 0.0001 per take, so later draws of one index lie slightly further away
#pragma once

#include <cstdint>

constexpr int32_t DEPTHTABLE_SIZE = 100;

class CDepthTable {
public:
    CDepthTable() { Clear(); }
    // index × 0.01 − 2.01 plus the index's count of takes so far (this one included) × 0.0001;
    // -1.01 for an index outside 0-99 (nothing counted).
    float Take(int32_t index);
    void Clear();
    float Entry(int32_t index) const { return m_entries[index]; }

private:
    float m_entries[DEPTHTABLE_SIZE];
};

// The global table: made, cleared and deleted by the game-flow object.
void DepthTable_Create();
void DepthTable_Clear();
void DepthTable_Destroy();
// The global table's take; -1.01 and nothing changed without a table.
float DepthTable_Take(int32_t index);
