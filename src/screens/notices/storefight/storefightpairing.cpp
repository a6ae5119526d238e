// storefightpairing.cpp -- the menu's pairing data: the pairing entry built from both cards and
// reconciled with the rival's copy, the COM record against the store's CPU, the round results, the
// versus log's values and the write-back into the own card
#include <cstring>

#include "game/game.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "player/playerdata.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"
#include "screens/notices/storefight/storefightmenu.h"

namespace {

StoreFight& RecordOf(CPlayerData* p) { return p->m_ICCardData.m_StoreFight; }

// Own-side and rival-side history values of the versus log, by display code.
constexpr int32_t kOwnLogCode[4] = {0, 1, 3, 2};
// Codes 1 and 3 trade their logged values between the two tables: a slot holding 1 is logged as 1
// for the own side and 2 for the rival. Codes 0 and 2 give the same value on both sides.
constexpr int32_t kRivalLogCode[4] = {0, 2, 3, 1};

} // namespace

// With no rival set this is false, so callers then take the human branch.
bool CStoreFightMenu::RivalIsCpu() const { return m_pRival != nullptr && m_pRival->GetPlayerType() == PLAYERTYPE_CPU; }

// m_aHistory is derived from m_Pairing.History and goes stale whenever that changes, so run this
// after each change to it.
void CStoreFightMenu::RecomputeHistory() { StoreFight_HistorySlots(m_Pairing.History, m_aHistory); }

void CStoreFightMenu::SetPlayers(CPlayerData* own, CPlayerData* rival)
{
    m_pOwn = own;
    m_pRival = rival;
    const char* rivalName = StoreFight_NameOf(rival);
    const uint32_t rivalId = StoreFight_GetId(rival);
    // A rival once kept by his second id word gets his user id.
    if (own != nullptr && rival != nullptr && rival->m_iUserId != 0) {
        // RecordOf returns a reference, so the new id lands directly in the own card data. This
        // has to happen before the slot lookup below, which searches by id. The rewrite needs a
        // nonzero second id and a matching name, so an empty id or another player's entry is left
        // alone.
        StoreFight& mine = RecordOf(own);
        const int32_t i = StoreFight_FindSlot(mine, StoreFight_GetId(rival, 2), nullptr);
        if (i >= 0 && StoreFight_GetId(rival, 2) != 0 && StoreFight_SameName(mine.Entries[i].Name, rivalName)) {
            mine.Entries[i].Id = uint32_t(rival->m_iUserId);
        }
    }
    m_iEntryIndex = -1;
    if (own != nullptr && rival != nullptr) {
        if (rivalId != 0) {
            m_iEntryIndex = StoreFight_FindSlot(RecordOf(own), rivalId, rivalName);
        } else if (Game_IsICCardUser() == 0 && !RivalIsCpu()) {
            // Without a rival id the name alone decides, and the first slot with that name wins.
            for (int32_t i = 0; i < STOREFIGHT_SLOTS && m_iEntryIndex < 0; ++i) {
                if (StoreFight_SameName(RecordOf(own).Entries[i].Name, rivalName)) {
                    m_iEntryIndex = i;
                }
            }
        }
    }
    // m_Pairing is a working copy. Changing it leaves the card entry untouched; the write-back
    // goes through ApplyResult.
    m_Pairing = m_iEntryIndex >= 0 ? RecordOf(own).Entries[m_iEntryIndex] : StoreFight_FreshEntry(rivalName, rivalId);
    // The rival's card may know this pair better.
    if (own != nullptr && rival != nullptr) {
        const char* ownName = StoreFight_NameOf(own);
        int32_t slot = StoreFight_FindSlot(RecordOf(rival), uint32_t(own->m_iUserId), ownName);
        // A slot found while the own user id is 0 is discarded, since it was searched with an
        // empty id. The second id is tried instead, and if that is 0 too, no reconciling takes
        // place.
        if (slot < 0 || own->m_iUserId == 0) {
            const uint32_t second = StoreFight_GetId(own, 2);
            slot = second != 0 ? StoreFight_FindSlot(RecordOf(rival), second, ownName) : -1;
        }
        if (slot >= 0) {
            StoreFight_Reconcile(&m_Pairing, m_iEntryIndex >= 0 ? 1 : 0, RecordOf(rival).Entries[slot], rivalName,
                                 rivalId, Game_IsGameMaster());
        }
    }
    m_iComFlag = 0;
    if (RivalIsCpu()) {
        // Without an own player the rival's record merely gives the reference something to bind
        // to: the level is then 0 and no figures are copied.
        const StoreFight& mine = RecordOf(own != nullptr ? own : rival);
        const int32_t level = own != nullptr ? StoreFight_CpuLevelOf(mine.CpuLevel) : 0;
        // While a store event runs, the level is 0 and the pairing keeps its own figures instead
        // of taking the CPU totals.
        if (LocalEventCtrl_GetStoreEventNo() <= 0) {
            m_iCpuLevel = level;
            if (own != nullptr) {
                m_Pairing.Win = mine.VsCpuWin;
                m_Pairing.Lose = mine.VsCpuLose;
                m_Pairing.Draw = mine.VsCpuDraw;
                m_Pairing.History = mine.VsCpuHistory;
            }
        } else {
            m_iCpuLevel = 0;
        }
    } else {
        // -1 marks a rival who is not the CPU; LoadComRecord and SendVsInfo both test for it.
        m_iCpuLevel = -1;
    }
    // Order matters from here: the pairing must be final, the gap flag needs the class, and the
    // meeting kind needs both the class and the first history slot.
    RecomputeHistory();
    m_iClass = StoreFight_Classify(m_Pairing.Win, m_Pairing.Lose, m_Pairing.Draw);
    m_iGapFlag = StoreFight_GapFlag(m_iClass);
    m_iMeetingKind = StoreFight_MeetingKind(m_iClass, m_aHistory[0]);
    m_ResultEntry = m_Pairing;
}

void CStoreFightMenu::LoadComRecord()
{
    // Goes on when the rival is a CPU but the level is still the -1 of a human pairing. Setting
    // the level to 0 below makes a repeated call return here.
    if (m_pRival == nullptr || !RivalIsCpu() || m_iCpuLevel != -1) {
        return;
    }
    m_iComFlag = 1;
    m_iCpuLevel = 0;
    m_iOwnHandicap = m_iRivalHandicap = 0;
    if (m_pOwn != nullptr) {
        const StoreFight& mine = RecordOf(m_pOwn);
        m_Pairing.Win = mine.VsCpuWin;
        m_Pairing.Lose = mine.VsCpuLose;
        m_Pairing.Draw = mine.VsCpuDraw;
        m_Pairing.History = mine.VsCpuHistory;
    }
    // The CPU record has no slot among the entries, and ApplyResult does not look for one when the
    // rival is a CPU.
    m_iEntryIndex = -1;
    m_ResultEntry = m_Pairing;
    RecomputeHistory();
}

void CStoreFightMenu::PrepareResultEntry()
{
    // The copy is taken before counting, so m_ResultEntry keeps the figures from before the match
    // while m_Pairing moves on. With 3 wins and a won match, m_ResultEntry.Win stays 3 and
    // m_Pairing.Win becomes 4. Each call counts the result again, so call it once per match, after
    // SetRoundResults has set m_iMatchResult.
    m_ResultEntry = m_Pairing;
    uint16_t* counters[3] = {&m_Pairing.Win, &m_Pairing.Lose, &m_Pairing.Draw};
    // The packed history stores a win as 1, a loss as 0 and a draw as 2, unlike the SF_ order that
    // indexes this table.
    constexpr int32_t kStored[3] = {1, 0, 2};
    if (m_iMatchResult >= SF_WON && m_iMatchResult <= SF_DRAW) {
        // The 16-bit counters stop at 65535 instead of wrapping to 0; the history is still pushed.
        if (*counters[m_iMatchResult] != 0xFFFF) {
            *counters[m_iMatchResult] += 1;
        }
        m_Pairing.History = StoreFight_PushHistory(m_Pairing.History, kStored[m_iMatchResult]);
    }
    RecomputeHistory();
}

void CStoreFightMenu::ApplyResult()
{
    if (m_pOwn == nullptr) {
        return;
    }
    // An own player with neither user id nor m_iProfWord0 gets a slot picked here. A rival without
    // an id goes to slot 7; others take the first of slots 0 to 6 that is empty or already has
    // their id. If none fits, the index stays -1.
    if (m_iEntryIndex == -1 && m_pRival != nullptr && m_pOwn->m_iUserId == 0 && m_pOwn->m_iProfWord0 == 0 &&
        !RivalIsCpu()) {
        const uint32_t rivalId = StoreFight_GetId(m_pRival);
        if (rivalId == 0) {
            m_iEntryIndex = 7;
        } else {
            for (int32_t i = 0; i < 7 && m_iEntryIndex < 0; ++i) {
                const uint32_t id = RecordOf(m_pOwn).Entries[i].Id;
                if (id == 0 || id == rivalId) {
                    m_iEntryIndex = i;
                }
            }
        }
    }
    constexpr int32_t kKind[4] = {1, 0, 2, 3};
    const int32_t kind = m_iMatchResult >= 0 && m_iMatchResult <= 3 ? kKind[m_iMatchResult] : 3;
    // Hands over the entry from before the match together with the result kind, not the already
    // counted m_Pairing.
    RecordOf(m_pOwn).AddResult(kind, &m_ResultEntry, m_iEntryIndex, RivalIsCpu() ? 1 : 0, m_iComFlag);
}

void CStoreFightMenu::SetRoundResults(int32_t r1, int32_t r2, int32_t r3)
{
    const int32_t results[3] = {r1, r2, r3};
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t r = results[i];
        // Callers pass 1 for won and 0 for lost, the reverse of the SF_ order; other values are
        // kept. Results 1, 0, 2 become SF_WON, SF_LOST, 2.
        m_aRoundMarks[i] = r == 1 ? SF_WON : r == 0 ? SF_LOST : r;
        const int32_t* record = GameMgr_GetStoreFightResult(i);
        // For a result of 3, or without a record, the round's previous scores stay in place.
        if (record != nullptr && r != 3) {
            m_aRoundScores[i][0] = record[0];
            m_aRoundScores[i][1] = record[1];
        }
    }
    m_iMatchResult = StoreFight_MatchResult(m_aRoundMarks);
}

int32_t CStoreFightMenu::GetRoundStat(int32_t kind) const
{
    auto count = [this](int32_t mark) {
        int32_t n = 0;
        for (const int32_t m : m_aRoundMarks) {
            n += m == mark;
        }
        return n;
    };
    switch (kind) {
    // Kinds 4 to 6 repeat the counts of 1 to 3 with won and lost exchanged: 4 gives the lost
    // rounds, 5 the won ones.
    case 1:
    case 5: return count(SF_WON);
    case 2:
    case 4: return count(SF_LOST);
    case 3:
    case 6: return count(SF_DRAW);
    case 7: return m_aRoundScores[0][0] + m_aRoundScores[1][0] + m_aRoundScores[2][0];
    case 8: return m_aRoundScores[0][1] + m_aRoundScores[1][1] + m_aRoundScores[2][1];
    default: {
        // Any other kind returns the match result, turned back into the callers' coding of 1 for
        // won and 0 for lost.
        constexpr int32_t kCaller[4] = {1, 0, 2, 3};
        return m_iMatchResult >= 0 && m_iMatchResult <= 3 ? kCaller[m_iMatchResult] : m_iMatchResult;
    }
    }
}

void CStoreFightMenu::SendVsInfo()
{
    const bool human = !RivalIsCpu() && m_iCpuLevel < 0;
    const int32_t ownClass = human ? StoreFight_Classify(m_Pairing.Win, m_Pairing.Lose, m_Pairing.Draw) : 2;
    // The rival's class comes from the same figures with wins and losses swapped: 5-2-1 for the
    // own side is judged as 2-5-1.
    const int32_t rivalClass = human ? StoreFight_Classify(m_Pairing.Lose, m_Pairing.Win, m_Pairing.Draw) : 2;
    int32_t v[VSDETAIL_STOREFIGHT_VALUES] = {};
    v[0] = ownClass;
    v[1] = m_Pairing.Win;
    v[2] = m_Pairing.Lose;
    v[3] = m_iOwnHandicap < 0 ? 0 : m_iOwnHandicap;
    v[9] = rivalClass;
    v[10] = m_Pairing.Lose;
    v[11] = m_Pairing.Win;
    v[12] = m_iRivalHandicap < 0 ? 0 : m_iRivalHandicap;
    // The own values start at v[0] and the rival's at v[9], each with its history from the fifth
    // place on. More than five history slots would overwrite v[9].
    for (int32_t i = 0; i < STOREFIGHT_HISTORY_SLOTS; ++i) {
        v[4 + i] = kOwnLogCode[m_aHistory[i] & 3];
        v[13 + i] = kRivalLogCode[m_aHistory[i] & 3];
    }
    VsDetailLog().SetStoreFight(v);
}

// ---- the free functions

void StoreFightMenu_SetPlayers(CPlayerData* own, CPlayerData* rival)
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->SetPlayers(own, rival);
    }
}

void StoreFightMenu_ApplyResult()
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->ApplyResult();
    }
}

int32_t StoreFightMenu_GetCpuLevel()
{
    // Without a menu the answer is -1, the same as for a human rival.
    return StoreFightMenu_Get() != nullptr ? StoreFightMenu_Get()->m_iCpuLevel : -1;
}

int32_t StoreFightMenu_GetMeetingKind()
{
    return StoreFightMenu_Get() != nullptr ? StoreFightMenu_Get()->m_iMeetingKind : 0;
}

void StoreFightMenu_SetRoundResults(int32_t r1, int32_t r2, int32_t r3)
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->SetRoundResults(r1, r2, r3);
    }
}

int32_t StoreFightMenu_GetRoundStat(int32_t kind)
{
    return StoreFightMenu_Get() != nullptr ? StoreFightMenu_Get()->GetRoundStat(kind) : 0;
}

// The versus log's store-fight figures are the menu's round statistics.
int32_t StoreFight_GetFigure(int32_t n) { return StoreFightMenu_GetRoundStat(n); }

void StoreFightMenu_SendVsInfo()
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->SendVsInfo();
    }
}
