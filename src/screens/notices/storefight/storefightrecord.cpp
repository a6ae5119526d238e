// storefightrecord.cpp -- the pairing record's tables and computations: classes, gap flag, meeting
// kind, histories, ids, lookups bounded to the 12 name bytes, the check of another cabinet's slot
// and the reconciliation with it
#include "screens/notices/storefight/storefightrecord.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/debuglog.h"
#include "player/playerdata.h"

namespace {

// Stateless helpers turn a pairing's counters and 2-bit history into what the store fight screens
// show, and settle whose copy of the pair counts. StoreFight_Classify yields the class that the
// gap flag, title frame, meeting kind and title text are looked up by. The meeting kind also takes
// a display code as StoreFight_HistorySlots produces it. StoreFight_Reconcile ties the rest
// together: it checks the rival's slot, compares totals, then rewrites the pairing from the own
// side. The one shared state is the table of title strings, built on first use and writable by
// callers.
constexpr uint16_t kNoHistory = StoreFight::NO_HISTORY;
constexpr int32_t kCodeLose = 0, kCodeWin = 1, kCodeDraw = 2, kCodeNone = 3;
// Stored code -> display code (0 none, 1 win, 2 draw, 3 lose).
constexpr int32_t kDisplayOfCode[4] = {3, 1, 2, 0};
// Indexed by class, so the order follows StoreFightClass: the first entry, NEMESIS, gives frame 4
// and EASY gives 0.
constexpr int32_t kTitleFrames[STOREFIGHT_CLASSES] = {4, 3, 2, 1, 0, 5, 6};

// The record's name: the 12 bytes as the card keeps them, zero-filled, without a terminator when
// the name fills them.
void CopyName(char (&dst)[STOREFIGHT_NAME_BYTES], const char* src)
{
    memset(dst, 0, sizeof dst);
    // strnlen stops at 12 bytes, so a longer name is cut and an unterminated one is not read past
    // its field.
    memcpy(dst, src, strnlen(src, sizeof dst));
}

struct ClassTitle {
    const char* colour;
    const char* title;
};
const ClassTitle kTitles[STOREFIGHT_CLASSES] = {
    {"fe7d01", "天敵"}, {"fea601", "格上"},     {"7a86a5", "同格"},           {"c07050", "格下"},
    {"00ab00", "カモ"}, {"ff7d00", "ライバル"}, {"ff7d00", "宿命のライバル"},
};
// One buffer per class, shared by all callers: an alpha written into a title stays until the next
// write.
char g_titles[STOREFIGHT_CLASSES][256];
bool g_titlesMade = false;

void MakeTitles()
{
    for (int32_t i = 0; i < STOREFIGHT_CLASSES; ++i) {
        // Every colour must have exactly six digits, because StoreFight_SetTitleAlpha finds the
        // alpha pairs by fixed offsets. Titles start opaque (ff).
        snprintf(g_titles[i], sizeof g_titles[i], "\\lu[%sff]\\ld[%sff]%s\\c0", kTitles[i].colour, kTitles[i].colour,
                 kTitles[i].title);
    }
    g_titlesMade = true;
}

} // namespace

int32_t StoreFight_Classify(int32_t wins, int32_t losses, int32_t draws)
{
    // Draws do not affect the lead: 4-3-7 has lead 1 and is BELOW.
    const int32_t lead = wins - losses;
    if (lead <= -3) {
        return STOREFIGHT_CLASS_NEMESIS;
    }
    if (lead < 0) {
        return STOREFIGHT_CLASS_ABOVE;
    }
    if (lead >= 3) {
        return STOREFIGHT_CLASS_EASY;
    }
    if (lead > 0) {
        return STOREFIGHT_CLASS_BELOW;
    }
    // Reached only with lead 0; here draws count, so 2-2-0 is EVEN but 2-2-1, with five matches,
    // is RIVAL.
    const int32_t total = wins + losses + draws;
    return total < 5 ? STOREFIGHT_CLASS_EVEN : total < 20 ? STOREFIGHT_CLASS_RIVAL : STOREFIGHT_CLASS_FATED;
}

int32_t StoreFight_TitleFrame(int32_t cls) { return cls >= 0 && cls < STOREFIGHT_CLASSES ? kTitleFrames[cls] : 0; }

int32_t StoreFight_GapFlag(int32_t cls)
{
    switch (cls) {
    case STOREFIGHT_CLASS_NEMESIS:
    case STOREFIGHT_CLASS_EASY: return 1;
    case STOREFIGHT_CLASS_ABOVE:
    case STOREFIGHT_CLASS_BELOW: return 0;
    default: return -1;
    }
}

int32_t StoreFight_MeetingKind(int32_t cls, int32_t newestSlot)
{
    // Tested before the class, so a rival pair without a newest result still counts as a first
    // meeting.
    if (newestSlot == 0) {
        return 0;
    }
    if (cls == STOREFIGHT_CLASS_RIVAL || cls == STOREFIGHT_CLASS_FATED) {
        return 4;
    }
    return newestSlot == 3 ? 1 : newestSlot == 1 ? 2 : 3;
}

void StoreFight_HistorySlots(uint16_t history, int32_t out[STOREFIGHT_HISTORY_SLOTS])
{
    for (int32_t i = 0; i < STOREFIGHT_HISTORY_SLOTS; ++i) {
        // Each result takes two bits from the low end: 0xFFE1 holds codes 1, 0, 2, 3, 3 and gives
        // 1, 3, 2, 0, 0.
        out[i] = kDisplayOfCode[(history >> (2 * i)) & 3];
    }
}

uint16_t StoreFight_SwapHistory(uint16_t history)
{
    uint16_t out = 0;
    for (int32_t i = 0; i < 8; ++i) {
        int32_t code = (history >> (2 * i)) & 3;
        // Draw and none codes pass unchanged: 0xFFE1 (win, lose, draw) becomes 0xFFE4 (lose, win,
        // draw).
        code = code == kCodeWin ? kCodeLose : code == kCodeLose ? kCodeWin : code;
        out = uint16_t(out | (code << (2 * i)));
    }
    return out;
}

uint16_t StoreFight_PushHistory(uint16_t history, int32_t code)
{
    // The cast drops the oldest of eight results, and the mask keeps a larger code out of the
    // older ones: 0xFFFD with a loss pushed gives 0xFFF4.
    return uint16_t((uint32_t(history) << 2) | (uint32_t(code) & 3u));
}

int32_t StoreFight_CpuLevelOf(int32_t stored)
{
    if (stored >= 29) {
        return 0;
    }
    return stored >= 19 ? stored - 10 : stored;
}

uint32_t StoreFight_GetId(const CPlayerData* player, int32_t kind)
{
    if (player == nullptr) {
        return 0;
    }
    const uint32_t user = uint32_t(player->m_iUserId);
    // Bit 30 is set only on a non-zero word; otherwise a missing second id would look like a real
    // one, 0x40000000.
    const uint32_t second = player->m_iProfWord0 != 0 ? (uint32_t(player->m_iProfWord0) | 0x40000000u) : 0;
    if (kind == 1) {
        return user;
    }
    if (kind == 2) {
        return second;
    }
    return user != 0 ? user : second;
}

const char* StoreFight_NameOf(const CPlayerData* player)
{
    return player != nullptr ? player->m_ICCardData.m_PlayerStatus.Name : "";
}

bool StoreFight_SameName(const char* a, const char* b) { return strncmp(a, b, STOREFIGHT_NAME_BYTES) == 0; }

int32_t StoreFight_FindSlot(const StoreFight& record, uint32_t id, const char* name)
{
    for (int32_t i = 0; i < STOREFIGHT_SLOTS; ++i) {
        const StoreFightEntry& e = record.Entries[i];
        if (e.Id == id && (name == nullptr || StoreFight_SameName(e.Name, name))) {
            return i;
        }
    }
    return -1;
}

// Widening the first operand makes the whole sum 32-bit.
uint32_t StoreFight_Total(const StoreFightEntry& e) { return uint32_t(e.Win) + e.Lose + e.Draw; }

bool StoreFight_IsSoundEntry(const StoreFightEntry& e)
{
    uint32_t counted[4] = {};
    bool ended = false;
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t code = (e.History >> (2 * i)) & 3;
        if (code == kCodeNone) {
            ended = true;
        } else if (ended) {
            // For example 0xFF3F has three none codes and then a loss.
            return false; // a result older than a "none"
        } else {
            counted[code] += 1;
        }
    }
    // Counters may exceed the history, which keeps only eight results.
    return counted[kCodeWin] <= e.Win && counted[kCodeLose] <= e.Lose && counted[kCodeDraw] <= e.Draw;
}

int32_t StoreFight_Reconcile(StoreFightEntry* pairing, int32_t haveOwnEntry, const StoreFightEntry& rivalSlot,
                             const char* rivalName, uint32_t rivalId, int32_t gameMaster)
{
    // Checked before any write, so a refused slot leaves the pairing as it was.
    if (!StoreFight_IsSoundEntry(rivalSlot)) {
        DebugLog("StoreFight: the rival's record of this pair is refused (%u-%u-%u, history %04x)\n", rivalSlot.Win,
                 rivalSlot.Lose, rivalSlot.Draw, rivalSlot.History);
        return 0;
    }
    if (haveOwnEntry) {
        const uint32_t own = StoreFight_Total(*pairing), theirs = StoreFight_Total(rivalSlot);
        // On equal totals the master keeps its entry and the other side takes it, so with one
        // master both end up with the same record.
        if (own > theirs || (own == theirs && gameMaster)) {
            return 0;
        }
    }
    pairing->Win = rivalSlot.Lose;
    pairing->Lose = rivalSlot.Win;
    pairing->Draw = rivalSlot.Draw;
    pairing->History = StoreFight_SwapHistory(rivalSlot.History);
    CopyName(pairing->Name, rivalName);
    pairing->Id = rivalId;
    return 1;
}

int32_t StoreFight_MatchResult(const int32_t marks[3])
{
    int32_t won = 0, lost = 0;
    for (int32_t i = 0; i < 3; ++i) {
        // Draws and unplayed rounds count for neither side: one win and two unplayed rounds still
        // win the match.
        won += marks[i] == SF_WON;
        lost += marks[i] == SF_LOST;
    }
    return lost < won ? SF_WON : won < lost ? SF_LOST : SF_DRAW;
}

StoreFightEntry StoreFight_FreshEntry(const char* name, uint32_t id)
{
    StoreFightEntry e{};
    CopyName(e.Name, name);
    e.Id = id;
    // The zeroed entry would otherwise read as eight losses, since code 0 means lose.
    e.History = kNoHistory;
    return e;
}

char* StoreFight_ClassTitle(int32_t cls)
{
    if (!g_titlesMade) {
        MakeTitles();
    }
    return cls >= 0 && cls < STOREFIGHT_CLASSES ? g_titles[cls] : nullptr;
}

// The title must be a non-null string from StoreFight_ClassTitle, as the offsets are not checked.
void StoreFight_SetTitleAlpha(char* title, int32_t alpha)
{
    static const char kHex[] = "0123456789abcdef";
    const int32_t a = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    // "\lu[RRGGBBAA]\ld[RRGGBBAA]": the alpha pairs stand at 10 and 23.
    for (const int32_t at : {10, 23}) {
        title[at] = kHex[a >> 4];
        title[at + 1] = kHex[a & 15];
    }
}
