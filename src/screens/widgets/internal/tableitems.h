// tableitems.h -- the five answer-table item types as the tables read them: the equipped item of
// a player, an item's files, the highest index of a type
#pragma once

#include <cstdint>

class CPlayerData;

constexpr int32_t TABLEITEM_TYPES = 5;

// What an item record names: the part's texture set (<texture>.ddm), model (<model>.lno) and
// motion (<motion>.lmo) in its folder.
struct TableItemData {
    int32_t id;
    char model[32];
    char texture[32];
    char motion[32];
};

// The player's equipped item of type 0-4 (body, mark, back, main board, back board).
int32_t TableItem_GetEquipped(const CPlayerData* player, int32_t type);
// Item id of a type as a record (an id outside the type's range gives the record of 0).
void TableItem_Get(int32_t type, int32_t id, TableItemData* out);
int32_t TableItem_GetMaxIndex(int32_t type);
