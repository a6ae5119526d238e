// tableitems_minimal.cpp -- the least of the item manager's answer-table items: the equipped ids
// from the player's customisation block, the files named after type and id
#include <cstdio>

#include "game/player/playerdata.h"
#include "screens/widgets/internal/tableitems.h"

namespace {
// The item files of type t and id n are "<letter of t><n, four digits>": a0000 ... e1003.
constexpr char kLetters[TABLEITEM_TYPES + 1] = "abcde";
// The pair bodies and boards of the doubles tables are ids 1000-1003.
constexpr int32_t kMaxIndex = 1003;
} // namespace

// Minimal: body = TableCore, mark = TableMark, back = TableFrame, main board = BoardFrame, back
// board = BoardWallPaper of the card's customisation block, until the item manager is built.
int32_t TableItem_GetEquipped(const CPlayerData* player, int32_t type)
{
    if (player == nullptr) {
        return 0;
    }
    const SCUSTOMIZEDATA& c = player->m_ICCardData.m_PlayerStatus.Customize;
    const int32_t ids[TABLEITEM_TYPES] = {c.TableCore, c.TableMark, c.TableFrame, c.BoardFrame, c.BoardWallPaper};
    return type >= 0 && type < TABLEITEM_TYPES ? ids[type] : 0;
}

// Minimal: see TableItem_GetEquipped.
void TableItem_Get(int32_t type, int32_t id, TableItemData* out)
{
    if (type < 0 || type >= TABLEITEM_TYPES || id < 0 || id > kMaxIndex) {
        id = 0;
    }
    out->id = id;
    const char letter = type >= 0 && type < TABLEITEM_TYPES ? kLetters[type] : 'a';
    snprintf(out->model, sizeof out->model, "%c%04d", letter, int(id));
    snprintf(out->texture, sizeof out->texture, "%c%04d", letter, int(id));
    snprintf(out->motion, sizeof out->motion, "%c%04d", letter, int(id));
}

// Minimal: see TableItem_GetEquipped.
int32_t TableItem_GetMaxIndex(int32_t) { return kMaxIndex; }
