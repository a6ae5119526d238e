// titlegrants.cpp -- the grant step with its new marks, the manager's award lists, and the award
// work area that lays a player's titles out for the title screens
//
// Index: [grants] [lists] [award work area]
#include <cstring>

#include "game/game.h"
#include "game/vslog.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "screens/items/resulttitles.h"

namespace {
NickNameMgr* Mgr() { return NickNameMgr_Get(); }
bool IdFits(int32_t id) { return id > 0 && id <= 0xFFFF; }
bool Owns(const CPlayerData* p, int32_t id) { return IdFits(id) && p->HasTitle(uint16_t(id)); }
} // namespace

// ---- [grants]

int32_t Title_CardFlag(int32_t id) { return TitleKey_Int(NickNameMgr_FindSection(id), "card") != 0 ? 1 : 0; }

void NickNameMgr_GiveTitle(CPlayerData* player, int32_t id)
{
    CPlayerData* target = player != nullptr ? player : Game_GetMyPlayerData();
    if (target == nullptr || target->m_ICCardData.m_PlayerStatus.SpPlayerId != 0 || Title_LocalEventSelected() ||
        !IdFits(id)) {
        return;
    }
    target->AddTitle(uint16_t(id), Title_CardFlag(id));
    NickNameMgr_MarkNew(target, id);
}

int32_t NickNameMgr_MarkNew(CPlayerData* player, int32_t id)
{
    if (Mgr() == nullptr || player == nullptr) {
        return 0;
    }
    int32_t column = 0, row = 0, board = 0;
    if (NickNameMgr_FindBoardCell(id, &column, &row, nullptr, &board)) {
        player->SetTitleNewMark(board, row, column); // bit column + 3 x row of the board
        return board + 1;
    }
    if (IdFits(id)) {
        player->AddOtherTitle(uint16_t(id)); // the recent list takes ids 1000-9499 and from 10000
    }
    return 0;
}

// ---- [lists]

namespace {
// Into the first free slot of a list of n; n (nothing written) when it is full.
int32_t AddToFirstFree(uint16_t* list, int32_t n, int32_t id)
{
    for (int32_t i = 0; i < n; ++i) {
        if (list[i] == 0) {
            list[i] = uint16_t(id);
            return i;
        }
    }
    return n;
}
} // namespace

int32_t NickNameMgr_AddToList(uint16_t list[32], int32_t id) { return AddToFirstFree(list, 32, id); }

// Into the got-this-play list once.
void Title_AddGot(int32_t id)
{
    for (uint16_t& slot : Mgr()->m_aGot) {
        if (slot == id) {
            return;
        }
        if (slot == 0) {
            slot = uint16_t(id);
            return;
        }
    }
}

// The training title 649: flag 0 when a training play earns it, 1 when the training scene starts.
// Each earning enters the got-this-play list (a play earns it once, as it completes the course).
void NickNameMgr_GetTrainingTitle(int32_t flag)
{
    CPlayerData* own = Game_GetMyPlayerData();
    if (own == nullptr) {
        return;
    }
    if (flag == 0) {
        if (own->m_ICCardData.m_PlayerStatus.SpPlayerId == 0 && !Title_LocalEventSelected()) {
            NickNameMgr_GiveTitle(own, 649);
        }
        if (Mgr() != nullptr) {
            AddToFirstFree(Mgr()->m_aGot, TITLE_GOT_MAX, 649);
        }
    } else if (flag == 1 && !own->HasTitle(649)) {
        own->AddTitle(649, 0);
    }
}

void NickNameMgr_GiveRoundTitles(CPlayerData* player, int32_t flag)
{
    if (Mgr() == nullptr || !Title_AwardAllowed(player)) {
        return;
    }
    for (uint16_t id : Mgr()->m_aPending) {
        if (id == 0) {
            break;
        }
        NickNameMgr_GiveTitle(player, id);
        if (flag == 0) {
            Title_AddGot(id);
        }
    }
}

void NickNameMgr_QueueExtraGrant(int32_t id)
{
    if (Mgr() == nullptr || id == 0) {
        return;
    }
    for (int32_t& slot : Mgr()->m_aQueued) {
        if (slot == 0) {
            slot = id;
            return;
        }
    }
}

// The notices' name of the queue: their awards wait for the next card-in pass.
void NickNameMgr_AddAwardTitle(int32_t titleId) { NickNameMgr_QueueExtraGrant(titleId); }

// The notices' name of the title tables' version check: the highest of the ten etc3 files.
int32_t NickNameMgr_CheckVersion(int32_t version) { return NickNameMgr_IsEtc3VersionAtLeast(version); }

int32_t NickNameMgr_GetRoundTitles(uint16_t out[16], int32_t untagged, int32_t skipTagged)
{
    memset(out, 0, sizeof(uint16_t) * TITLE_PENDING_MAX);
    NickNameMgr* m = Mgr();
    if (m == nullptr) {
        return 0;
    }
    const auto shownCpu = [](int32_t pos) {
        const CPlayerData* p = Game_GetPlayerDataByPos2(pos);
        return p != nullptr && p->GetShownPlayerType() == PLAYERTYPE_CPU;
    };
    if (shownCpu(2) || shownCpu(3)) {
        for (uint16_t& id : m->m_aPending) {
            id = id >= 9581 && id <= 9589 ? id : 0; // the tags stay
        }
    }
    int32_t n = 0;
    const auto take = [&](int32_t tag) {
        for (int32_t i = 0; i < TITLE_PENDING_MAX; ++i) {
            const uint16_t id = m->m_aPending[i];
            if (id != 0 && m->m_aPendingTag[i] == tag) {
                out[n++] = id;
                NickNameMgr_GiveTitle(nullptr, id);
                Title_AddGot(id);
            }
        }
    };
    if (untagged == 1) {
        take(0);
    }
    if (skipTagged == 0) {
        take(1);
    }
    for (int32_t i = 0; i < n; ++i) {
        g_VsLogHolder.AddTitle2P(out[i]);
    }
    return 0;
}

const uint16_t* NickNameMgr_GetPendingList()
{
    static const uint16_t kNone[TITLE_PENDING_MAX] = {};
    return Mgr() != nullptr ? Mgr()->m_aPending : kNone;
}

// The titles of the current VS the versus result shows: the pending grants the own player now
// holds, in list order (the game flow granted them at the end of the VS; after a lost VS the list
// holds the rival's, which the own player does not). Each goes into the got-this-play list, so the
// play's title get presents it; the match log has them from the end of the VS.
const uint16_t* NickNameMgr_GetVsTitleList()
{
    static uint16_t s_list[TITLE_PENDING_MAX];
    memset(s_list, 0, sizeof s_list);
    const CPlayerData* own = Game_GetMyPlayerData();
    if (Mgr() == nullptr || own == nullptr) {
        return s_list;
    }
    int32_t n = 0;
    for (uint16_t id : Mgr()->m_aPending) {
        if (id != 0 && Owns(own, id)) {
            s_list[n++] = id;
            Title_AddGot(id);
        }
    }
    return s_list;
}

// A doubles result's titles: the pair-win ones (tag 0) when the pair won, the own-first ones
// (tag 1) when the own player placed first.
void NickNameMgr_CollectPairTitles(uint16_t list[16], int32_t pairResult, int32_t ownPlacing)
{
    NickNameMgr_GetRoundTitles(list, pairResult == 1 ? 1 : 0, ownPlacing == 0 ? 0 : 1);
}

void NickNameMgr_LogPendingList(int32_t flag)
{
    if (Mgr() == nullptr) {
        return;
    }
    for (int32_t pass = 0; pass < (flag != 0 ? 2 : 1); ++pass) {
        for (uint16_t id : Mgr()->m_aPending) {
            if (id == 0) {
                break;
            }
            pass == 0 ? g_VsLogHolder.AddTitle2P(id) : g_VsLogHolder.AddTitle4P(id);
        }
    }
}

void NickNameMgr_AddLevelTitle(uint16_t list[16], int32_t id)
{
    int32_t column = 0, row = 0, level = 0, board = 0;
    if (Mgr() != nullptr && NickNameMgr_FindBoardCell(id, &column, &row, &level, &board)) {
        for (int32_t i = 0; i < TITLE_PENDING_MAX; ++i) {
            int32_t c = 0, r = 0, l = 0, b = 0;
            if (list[i] != 0 && NickNameMgr_FindBoardCell(list[i], &c, &r, &l, &b) && b == board && r == row &&
                c == column && l <= level) {
                list[i] = 0;
            }
        }
    }
    for (int32_t i = 0; i < TITLE_PENDING_MAX; ++i) {
        if (list[i] == 0) {
            list[i] = uint16_t(id);
            return;
        }
    }
}

void NickNameMgr_ClearBoardMarks(CPlayerData* player, int32_t board)
{
    if (Mgr() == nullptr || player == nullptr || board < 1 || board > TITLE_BOARDS) {
        return;
    }
    for (int32_t row = 0; row < TITLE_BOARD_ROWS; ++row) {
        for (int32_t column = 0; column < TITLE_BOARD_COLUMNS; ++column) {
            player->ClearTitleNewMark(board - 1, row, column);
        }
    }
}

void NickNameMgr_ClearRecentTitles(CPlayerData* player)
{
    if (Mgr() != nullptr && player != nullptr) {
        player->ClearOtherTitles();
    }
}

// ---- [award work area]

int32_t NickNameMgr_IsReach(const CPlayerData* player, int32_t id)
{
    if (Mgr() == nullptr || player == nullptr) {
        return 0;
    }
    if (!((id >= 300 && id <= 660) || (id >= 740 && id <= 999) || (id >= 9500 && id <= 9999))) {
        return 0;
    }
    CIniSection* s = NickNameMgr_FindSection(id);
    if (s == nullptr ||
        (TitleKey_Has(s, "minleague") && player->m_ICCardData.m_PlayerStatus.League < TitleKey_Int(s, "minleague"))) {
        return 0;
    }
    if (id / 10 == 64 || id / 10 == 971) {
        return 0;
    }
    if (id % 10 == 1 && id != 511 && id != 531 && id != 651) {
        return 0;
    }
    return TitleKey_Has(s, "val0") && NickNameMgr_GetTitleValue(id, player) >= TitleKey_Int(s, "val0") - 1 ? 1 : 0;
}

namespace {

void FillCell(const CPlayerData* p, TitleBoardCell* cell, int32_t board, int32_t row, int32_t column)
{
    const uint16_t* levels = Mgr()->m_aBoard[board][row][column];
    for (int32_t k = 0; k < TITLE_LEVELS; ++k) {
        if (levels[k] != 0) {
            cell->shown = levels[k];
            break;
        }
    }
    for (int32_t k = TITLE_LEVELS - 1; k >= 0; --k) {
        if (levels[k] != 0 && p->HasTitle(levels[k])) {
            cell->owned = 1;
            cell->isNew = p->IsTitleNewMark(board, row, column);
            cell->shown = levels[k];
            cell->next = k + 1 < TITLE_LEVELS ? levels[k + 1] : 0;
            cell->reach = cell->next != 0 ? NickNameMgr_IsReach(p, cell->next) : 0;
            return;
        }
    }
    if (board >= 1) {
        cell->reach = NickNameMgr_IsReach(p, levels[0]);
    }
}

// Board 1's owned cells move to the front, in order; its other cells are cleared.
void PackFirstBoard(TitleBoardCell cells[TITLE_BOARD_CELLS])
{
    TitleBoardCell packed[24] = {};
    int32_t n = 0;
    for (int32_t i = 0; i < 24; ++i) {
        if (cells[i].owned != 0) {
            packed[n++] = cells[i];
        }
    }
    memcpy(cells, packed, sizeof packed);
}

} // namespace

void NickNameMgr_BuildAwardArea(const CPlayerData* player, TitleBoardCell cells[TITLE_BOARD_CELLS],
                                TitleResultRecord results[TITLE_RESULT_ROWS][3], int32_t* rowCount)
{
    if (Mgr() == nullptr || player == nullptr) {
        return;
    }
    TitleAwardArea fresh;
    NickNameMgr_InitAwardArea(&fresh);
    memcpy(cells, fresh.cells, sizeof fresh.cells);
    memset(results, 0, sizeof(TitleResultRecord) * TITLE_RESULT_ROWS * 3);
    for (int32_t row = 0; row < TITLE_BOARD_ROWS; ++row) {
        for (int32_t column = 0; column < TITLE_BOARD_COLUMNS; ++column) {
            for (int32_t board = 0; board < TITLE_BOARDS; ++board) {
                FillCell(player, &cells[board * 24 + row * 3 + column], board, row, column);
            }
        }
    }
    PackFirstBoard(cells);

    // The other titles: etc1, etc2, then etc3, three to a row.
    int32_t placed = 0;
    auto place = [&](CIniSection* s) {
        const int32_t id = TitleSection_Id(s);
        if (placed >= TITLE_RESULT_ROWS * 3 || !Owns(player, id)) {
            return;
        }
        TitleResultRecord& r = results[placed / 3][placed % 3];
        r.id = uint16_t(id);
        r.owned = 1;
        r.isNew = player->IsOtherTitleNew(uint16_t(id));
        ++placed;
    };
    for (int32_t i = 0; i < Mgr()->m_iEtc1Count; ++i) {
        place(NickNameMgr_GetEtc1Section(i));
    }
    for (int32_t i = 0; i < Mgr()->m_iEtc2Count; ++i) {
        place(NickNameMgr_GetEtc2Section(i));
    }
    for (int32_t i = 0; i < Mgr()->m_iEtc3Total; ++i) {
        place(Mgr()->GetEtc3Section(i));
    }
    const int32_t rows = placed / 3 + 1;
    *rowCount = rows < TITLE_RESULT_ROWS ? rows : TITLE_RESULT_ROWS;
}

// Rebuilds one of the manager's own areas for the player.
void Title_RebuildArea(const CPlayerData* player, int32_t which)
{
    if (Mgr() != nullptr && player != nullptr) {
        TitleAwardArea& a = Mgr()->m_aArea[which];
        NickNameMgr_BuildAwardArea(player, a.cells, a.results, &a.rowCount);
    }
}

void NickNameMgr_RebuildAwardArea(const CPlayerData* player) { Title_RebuildArea(player, 0); }
