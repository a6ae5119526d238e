// playerexchange.cpp -- the player's side of the exchange with the player-data server: item and
// title lists, the server-state reset, request bodies, the mobile property
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/sysinfo.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"

namespace {
// ApplyMobileProperty puts these over the answer's values when SpPlayerId is not 0.
constexpr int32_t kSpecialTableFrame = 31, kSpecialBoardFrame = 195, kSpecialTableCore = 262, kSpecialWallPaper = 690;

// The card's difference counts as a card may carry them: never beyond the lists.
int32_t DiffItems(const ICDiffItem& d) { return d.DiffItemNum < 14 ? d.DiffItemNum : 14; }
// A negative count passes through, and Append's loop then copies nothing.
int32_t DiffTitles(const ICDiffItem& d) { return d.DiffTitleNum < 15 ? d.DiffTitleNum : 15; }

// Adds behind what the body already holds, so callers set Length to 0 before the first call.
// Length counts bytes, two per id, while cap counts ids. Ids past cap are dropped: with 10 in the
// body, 95 offered and cap 100, the last five are lost.
void Append(CPlayerData::IdBody* body, int32_t cap, const uint16_t* ids, int32_t count)
{
    int32_t n = body->Length / 2;
    for (int32_t i = 0; i < count && n < cap; ++i) {
        body->Ids[n++] = ids[i];
    }
    body->Length = n * 2;
}
} // namespace

// An owned title changes nothing and answers its position, counted from 1; id 0 answers 0. With
// checkCard set the card's difference gets the first try, and the title goes through the game list
// only if the card refuses it.
int32_t CPlayerData::AddTitle(uint16_t id, int32_t checkCard)
{
    if (id == 0) {
        return 0;
    }
    if (const int32_t at = m_TitleLists.FindTitle(id)) {
        return at;
    }
    if (checkCard == 0 || m_ICCardData.m_ICDiffItem.AddTitle(id) == 0) {
        return m_TitleLists.AddGameTitle(id);
    }
    return m_TitleLists.PutOwnedTitle(id);
}

int32_t CPlayerData::AddOwnedTitle(uint16_t id)
{
    return m_ICCardData.m_ICDiffItem.AddTitle(id) ? m_TitleLists.PutOwnedTitle(id) : 0;
}

// The two lists fill independently: with 200 game items the id still enters the owned list. The
// answer is 1 for an id that neither membership test finds.
int32_t CPlayerData::ObtainItem(uint16_t id)
{
    TitleLists& l = m_TitleLists;
    if (l.HasItem(id) || l.HasNewItem(id)) {
        return 0;
    }
    if (l.GameItemNum >= 0 && l.GameItemNum < 200) {
        l.GameItems[l.GameItemNum++] = id;
    }
    if (l.ItemPossessNum >= 0 && l.ItemPossessNum < TitleLists::OWNED_MAX) {
        l.Items[l.ItemPossessNum++] = id;
    }
    return 1;
}

int32_t CPlayerData::ObtainItemIfCardAccepts(uint16_t id)
{
    TitleLists& l = m_TitleLists;
    // The order matters: AddItem writes to the card's difference, so it is asked only for an item
    // not owned yet.
    if (l.HasItem(id) || m_ICCardData.m_ICDiffItem.AddItem(id) == 0) {
        return 0;
    }
    if (l.ItemPossessNum >= 0 && l.ItemPossessNum < TitleLists::OWNED_MAX) {
        l.Items[l.ItemPossessNum++] = id;
    }
    return 1;
}

// Records an id as received and flags matching owned entries as new. It does not make the item
// owned, and the list takes no more than 199 ids.
int32_t CPlayerData::ReceiveItem(uint16_t id)
{
    TitleLists& l = m_TitleLists;
    if (l.RecvItemNum < 0 || l.RecvItemNum >= 199) {
        return 0;
    }
    l.RecvItems[l.RecvItemNum++] = id;
    for (int32_t i = 0; i < l.ItemPossessNum && i < TitleLists::OWNED_MAX; ++i) {
        if (l.Items[i] == id) {
            l.ItemNew[i] = 1;
        }
    }
    return 1;
}

void CPlayerData::ClearObtainedItems()
{
    m_TitleLists.GameItemNum = 0;
    m_ICCardData.m_ICDiffItem.ClearItems();
}

void CPlayerData::ClearObtainedTitles()
{
    m_TitleLists.GameTitleNum = 0;
    m_ICCardData.m_ICDiffItem.ClearTitles();
}

// With all set, the body is the received list; otherwise it is the card's difference followed by
// this game's items, at most 14 + 200 = 214 ids and so below the cap of 250.
void CPlayerData::FillItemBody(IdBody* body, int32_t all) const
{
    const TitleLists& l = m_TitleLists;
    body->Length = 0;
    if (all) {
        Append(body, 250, l.RecvItems, l.RecvItemNum < 200 ? l.RecvItemNum : 200);
        return;
    }
    const ICDiffItem& d = m_ICCardData.m_ICDiffItem;
    Append(body, 250, d.DiffItem, DiffItems(d));
    Append(body, 250, l.GameItems, l.GameItemNum < 200 ? l.GameItemNum : 200);
}

// The card's titles go first, so when the sum passes 100 it is the later game titles that are cut.
void CPlayerData::FillTitleBody(IdBody* body) const
{
    const ICDiffItem& d = m_ICCardData.m_ICDiffItem;
    body->Length = 0;
    Append(body, 100, d.DiffTitle, DiffTitles(d));
    Append(body, 100, m_TitleLists.GameTitles, m_TitleLists.GameTitleNum < 200 ? m_TitleLists.GameTitleNum : 200);
}

// Works on states only, not on the data they describe. The loop relies on the genre to quiz
// constants being consecutive: an index placed between them is cleared too, while one outside,
// such as SERV_EVENT, keeps its state.
void CPlayerData::ResetStoreState()
{
    DebugLog("Server Stat : SetStore None");
    int32_t* s = m_ServData.m_State;
    for (int32_t i = SERV_GENRE0; i < SERV_QUIZ0 + SERV_QUIZ_KINDS; ++i) {
        s[i] = 0;
    }
    s[SERV_PLAYDATA] = 0;
    s[SERV_APPDATA] = 0;
}

void CPlayerData::SetStoreNone()
{
    m_ServData.Clear();
    m_SpChallengeList.Clear();
    m_WeeklyList.Clear();
    m_TitleLists.Clear();
    m_iNationalRank = m_iSubRank = m_iThirdRank = -1;
    for (int g = 0; g < 8; ++g) {
        m_aGenreRank[g] = -1;
        m_aGenreRank2[g] = -1;
    }
    ResetStoreState();
}

// Rebuilds the customisation from the server's answer. Team data is taken only with both a mobile
// id and a team id; titles, touch motions and voices are copied either way. The backup follows the
// field changes, because RestoreCustomBlock brings back what was saved here.
void CPlayerData::ApplyMobileProperty(const MobileAnswer& a)
{
    SCUSTOMIZEDATA& c = m_ICCardData.m_PlayerStatus.Customize;
    const uint16_t tableMark = c.TableMark;
    m_iMobileId = 0;
    m_iMobileUser = 0;
    memset(&c, 0, sizeof(c));
    c.TableMark = tableMark;

    DebugLog("--------- MobileProperty -----------");
    DebugLog("Accesscode  : ********");
    DebugLog("MobileId    : %x", a.MobileId);
    DebugLog("TeamId      : %x", a.TeamId);
    DebugLog("TeamQueNum  : %d", a.TeamQueNum);
    DebugLog("TeamQueId   : %x", a.TeamQueId);
    DebugLog("TeamEmblem  : %d", a.TeamEmblem);
    DebugLog("EmbelmFrame : %d", a.EmblemFrame);
    DebugLog("TeamName    : %.32s", a.TeamName);
    DebugLog("TeamQueNum  : %d", a.TeamQueNum);
    DebugLog("TeamQueId   : %d", a.TeamQueId);
    DebugLog("TeamQueSize : %d", a.TeamQueSize);
    // Held to 0..6000 before use, since it bounds both the logged text and the copy into
    // TeamQuestion: 7000 becomes 6000.
    const int32_t size = a.TeamQueSize < 0 ? 0 : a.TeamQueSize > 6000 ? 6000 : a.TeamQueSize;
    DebugLog("TeamQuestion: %.*s", a.TeamQuestion != nullptr ? int(size) : 0, a.TeamQuestion ? a.TeamQuestion : "");
    DebugLog("------------------------------------");

    if (a.MobileId != 0) {
        m_iMobileUser = 1;
        m_iMobileId = a.MobileId;
        c.UseMobile = 1; // the second flag byte after the team name
        m_iAnswerBoxChanged = 0;
        c.TableCore = uint16_t(a.TableCore);
        c.TableFrame = uint16_t(a.TableFrame);
        c.BoardWallPaper = uint16_t(a.BoardWallPaper);
        c.BoardFrame = uint16_t(a.BoardFrame);
        if (a.TeamId != 0) {
            c.TeamId = uint32_t(a.TeamId);
            c.TeamEmblem = uint16_t(a.TeamEmblem);
            c.EmblemFrame = uint8_t(a.EmblemFrame);
            // Cleared first because the memcpy below brings no terminator with it.
            memset(c.TeamName, 0, sizeof(c.TeamName));
            memcpy(c.TeamName, a.TeamName, strnlen(a.TeamName, 31));
            TeamQuestionData& q = m_TeamQuestion;
            q.Status[0] = q.Status[1] = 0;
            q.TeamQueNum = a.TeamQueNum;
            q.TeamQueId = a.TeamQueId;
            q.TeamQueSize = size;
            if (a.TeamQuestion != nullptr) {
                memcpy(q.TeamQuestion, a.TeamQuestion, size_t(size));
            }
        }
    }
    // The block is kept in two parts: all but its last four bytes in m_CustomBackup, those four in
    // m_iEmblemBackup. SaveMobileBackup and RestoreCustomBlock split it likewise, so a new layout
    // of SCUSTOMIZEDATA concerns all three.
    auto backup = [&] {
        memcpy(m_CustomBackup, &c, sizeof(c) - sizeof(uint32_t));
        memcpy(&m_iEmblemBackup, reinterpret_cast<const uint8_t*>(&c) + sizeof(c) - sizeof(uint32_t), sizeof(uint32_t));
    };
    backup();
    ServCustomData& custom = m_ServData.m_Custom;
    for (int i = 0; i < 3; ++i) {
        custom.Title[i] = a.Title[i];
    }
    for (int i = 0; i < 6; ++i) {
        custom.TouchMot[i] = a.TouchMot[i];
        custom.Voice[i] = a.Voice[i];
    }
    if (m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
        c.TableFrame = kSpecialTableFrame;
        c.BoardFrame = kSpecialBoardFrame;
        c.TableCore = kSpecialTableCore;
        c.BoardWallPaper = kSpecialWallPaper;
        // Taken again, or a restore would bring back the answer's values instead of the special
        // ones.
        backup();
    }
}

// --- backups, title marks, ready states -----------------------------------------------------------

namespace {
int32_t AnyTitle(int32_t) { return 1; }
int32_t NoChallenge(uint32_t*, uint32_t*) { return 0; }
// In force until a table is set: each title counts as known and there is no challenge, so
// PurgeUnlistedTitles drops nothing and SyncSpChallenge returns at once.
constexpr PlayerTitleServices kTitleDefaults = {AnyTitle, NoChallenge};
const PlayerTitleServices* g_titles = &kTitleDefaults;

// A template so that one lookup serves the const reader and the two writers; the pointer's
// constness follows that of a. A group outside 0..3 gives null, which the callers test.
template <class A>
auto GroupBits(A& a, int32_t group) -> decltype(&a.TitleNewBits0[0])
{
    decltype(&a.TitleNewBits0[0])
        const groups[4] = {a.TitleNewBits0, a.TitleNewBits1, a.TitleNewBits2, a.TitleNewBits3};
    return group >= 0 && group < 4 ? groups[group] : nullptr;
}
// Three bits per genre: genre 3, level 1 is bit 10, found in byte 1 as bit 2. A level above 2 runs
// into the next genre: 3, 3 is the same bit as 4, 0.
int32_t MarkBit(int32_t genre, int32_t level) { return genre * 3 + level; }
bool IsOtherTitle(uint16_t id) { return (id >= 1000 && id <= 9499) || id >= 10000; }
} // namespace

// Keeps the pointer, not a copy, so the table has to live until another one is set. Null brings
// back the defaults.
void PlayerData_SetTitleServices(const PlayerTitleServices* services)
{
    g_titles = services != nullptr ? services : &kTitleDefaults;
}
const PlayerTitleServices& PlayerData_TitleServices() { return *g_titles; }

// Changes go into a copy; the live block gets them only through RestoreCustomBlock. Without a
// mobile id the copy is zeroed except for TableMark. Unlike in ApplyMobileProperty, the team
// fields are taken even with team id 0.
void CPlayerData::SaveMobileBackup(const MobileAnswer& a)
{
    SCUSTOMIZEDATA backup = m_ICCardData.m_PlayerStatus.Customize;
    if (a.MobileId != 0) {
        m_iMobileUser = 1;
        m_iMobileId = a.MobileId;
        backup.TableCore = uint16_t(a.TableCore);
        backup.TableFrame = uint16_t(a.TableFrame);
        backup.BoardWallPaper = uint16_t(a.BoardWallPaper);
        backup.BoardFrame = uint16_t(a.BoardFrame);
        backup.TeamEmblem = uint16_t(a.TeamEmblem);
        backup.EmblemFrame = uint8_t(a.EmblemFrame);
        backup.UseMobile = 1;
        backup.TeamId = uint32_t(a.TeamId);
        memset(backup.TeamName, 0, sizeof(backup.TeamName));
        memcpy(backup.TeamName, a.TeamName, strnlen(a.TeamName, 31));
    } else {
        m_iMobileUser = 0;
        m_iMobileId = 0;
        const uint16_t mark = backup.TableMark;
        memset(&backup, 0, sizeof(backup));
        backup.TableMark = mark;
    }
    memcpy(m_CustomBackup, &backup, sizeof(m_CustomBackup));
    memcpy(&m_iEmblemBackup, reinterpret_cast<const uint8_t*>(&backup) + sizeof(m_CustomBackup),
           sizeof(m_iEmblemBackup));
}

// TableMark stays as it is now, not as it was at the backup: saved with 9 and since changed to 10,
// it remains 10.
void CPlayerData::RestoreCustomBlock()
{
    SCUSTOMIZEDATA& c = m_ICCardData.m_PlayerStatus.Customize;
    const uint16_t mark = c.TableMark;
    memcpy(&c, m_CustomBackup, sizeof(m_CustomBackup));
    memcpy(reinterpret_cast<uint8_t*>(&c) + sizeof(m_CustomBackup), &m_iEmblemBackup, sizeof(m_iEmblemBackup));
    c.TableMark = mark;
}

void CPlayerData::PurgeUnlistedTitles()
{
    TitleLists& l = m_TitleLists;
    const int32_t n = l.TitlePossessNum < 0                       ? 0
                      : l.TitlePossessNum > TitleLists::OWNED_MAX ? TitleLists::OWNED_MAX
                                                                  : l.TitlePossessNum;
    // Compacts in place, moving each new flag along with its title. kept does not run ahead of i,
    // so no entry is overwritten before it is read. 21, 41, 6001 with 41 unknown becomes 21, 6001.
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (g_titles->isKnownTitle(l.Titles[i])) {
            l.TitleNew[kept] = l.TitleNew[i];
            l.Titles[kept++] = l.Titles[i];
        }
    }
    l.TitlePossessNum = kept;
}

void CPlayerData::SetTitleNewMark(int32_t group, int32_t genre, int32_t level)
{
    uint8_t* bits = GroupBits(m_ServData.m_AppData, group);
    const int32_t b = MarkBit(genre, level);
    if (bits != nullptr && b >= 0 && b < 32) {
        bits[b / 8] = uint8_t(bits[b / 8] | (1 << (b % 8)));
    }
}

void CPlayerData::ClearTitleNewMark(int32_t group, int32_t genre, int32_t level)
{
    uint8_t* bits = GroupBits(m_ServData.m_AppData, group);
    const int32_t b = MarkBit(genre, level);
    if (bits != nullptr && b >= 0 && b < 32) {
        bits[b / 8] = uint8_t(bits[b / 8] & ~(1 << (b % 8)));
    }
}

int32_t CPlayerData::IsTitleNewMark(int32_t group, int32_t genre, int32_t level) const
{
    const uint8_t* bits = GroupBits(m_ServData.m_AppData, group);
    const int32_t b = MarkBit(genre, level);
    return bits != nullptr && b >= 0 && b < 32 && (bits[b / 8] & (1 << (b % 8))) ? 1 : 0;
}

// Eight ids, oldest first, with 0 for a free slot. Adding 1000 to 1008 to an empty list fills it
// with the first eight, then drops 1000 and puts 1008 last. An id already listed keeps its place.
void CPlayerData::AddOtherTitle(uint16_t id)
{
    uint16_t* list = m_ServData.m_AppData.TitleNewList;
    if (!IsOtherTitle(id) || IsOtherTitleNew(id)) {
        return;
    }
    for (int i = 0; i < 8; ++i) {
        if (list[i] == 0) {
            list[i] = id;
            return;
        }
    }
    memmove(&list[0], &list[1], sizeof(list[0]) * 7); // full: the oldest leaves
    list[7] = id;
}

int32_t CPlayerData::IsOtherTitleNew(uint16_t id) const
{
    for (uint16_t v : m_ServData.m_AppData.TitleNewList) {
        if (v == id && id != 0) {
            return 1;
        }
    }
    return 0;
}

void CPlayerData::ClearOtherTitles()
{
    memset(m_ServData.m_AppData.TitleNewList, 0, sizeof(m_ServData.m_AppData.TitleNewList));
}

// NONE becomes HELD and other states stay, so a pending change is not lost. The answer is the
// state before the call. The index is not range-tested, here or in the two methods below.
int32_t CPlayerData::MarkPresent(int32_t index)
{
    int32_t& s = m_ServData.m_State[index];
    const int32_t old = s;
    s = s == SERVSTATE_NONE ? SERVSTATE_HELD : s;
    return old;
}

// Only HELD becomes CHANGED; a record in NONE or LOAD is not marked.
int32_t CPlayerData::MarkChanged(int32_t index)
{
    int32_t& s = m_ServData.m_State[index];
    const int32_t old = s;
    s = s == SERVSTATE_HELD ? SERVSTATE_CHANGED : s;
    return old;
}

void CPlayerData::DropLoad(int32_t index)
{
    int32_t& s = m_ServData.m_State[index];
    s = s == SERVSTATE_LOAD ? SERVSTATE_NONE : s;
}

// An empty record takes the current challenge and is marked changed whatever its state. A record
// with the same id is marked only when held; one with a different id is left as it is.
void CPlayerData::SyncSpChallenge()
{
    uint32_t id = 0;
    uint32_t type = 0;
    if (!g_titles->currentSpChallenge(&id, &type)) {
        return;
    }
    SpChallengeQuizPlayData& r = m_ServData.m_SpChallenge;
    int32_t& state = m_ServData.m_State[SERV_SPCHALLENGE];
    if (r.Id == 0) {
        r.Clear();
        r.Id = id;
        r.Type = type;
        state = SERVSTATE_CHANGED;
    } else if (r.Id == id && state == SERVSTATE_HELD) {
        state = SERVSTATE_CHANGED;
    }
}

// --- request bodies and the mobile customisation -------------------------------------------------

namespace {
// The shop's prefecture number from the cabinet settings.
int32_t ShopPref() { return WzMisc::ParsePref(SysInfo_GetRegion0()); }
// Win rate in hundredths of a percent, rounded down: 1 win and 2 losses give 10000 / 3 = 3333. Sum
// and product are 64-bit because they can pass 32 bits.
int32_t PairWinRate(const ServDoublesData& d)
{
    const uint64_t games = uint64_t(d.Win) + d.Lose;
    return games != 0 ? int32_t(uint64_t(d.Win) * 10000 / games) : 0;
}
} // namespace

void CPlayerData::FillUserRankEntry(UserRankEntryBody* out) const
{
    const PlayerStatus& s = m_ICCardData.m_PlayerStatus;
    const CICCardChrData& chr = m_ICCardData.m_ICChrData;
    PlayerCopyText(out->Name, sizeof(out->Name), s.Name);
    PlayerCopyText(out->ShopName, sizeof(out->ShopName), m_szShopName);
    out->PlaceId = m_iPlaceId;
    out->Region = ShopPref();
    out->PrefRegion = WzMisc::GetPrefRegion(out->Region);
    // Joins two fields into one number: Sex 1 and CharaType 3 give 8.
    out->CharaNo = chr.Sex * 5 + chr.CharaType;
    // The 64-bit value goes out as two words, the low one first.
    out->Exp[0] = uint32_t(s.Exp);
    out->Exp[1] = uint32_t(s.Exp >> 32);
    out->Power = s.Power;
    out->League = s.League;
    out->Rank = s.RankV3;
    out->RecentRate = m_ICCardData.m_PlayData.GetRecentRate(100);
    out->Zero = 0;
}

void CPlayerData::FillRankEntry(PairRankEntryBody* out, const CPlayerData* partner) const
{
    const ServDoublesData& d = m_ServData.m_DoublesData;
    out->UserId = m_ICCardData.m_PlayerStatus.UserId;
    out->PartnerUserId = partner != nullptr ? partner->m_ICCardData.m_PlayerStatus.UserId : 0;
    out->PairId = m_iPairId;
    PlayerCopyText(out->ShopName, sizeof(out->ShopName), m_szShopName);
    out->PlaceId = m_iPlaceId;
    out->Region = ShopPref();
    out->PairRank = int32_t(d.PairRank);
    out->PairRankLv = int32_t(d.PairRankLv);
    out->WinRate = PairWinRate(d);
}

// Length tells how much of the body counts: 44 bytes for the eleven values, 48 with the title
// group. The group is the title id without its last digit, 123 to 12; at Length 44 it is not
// written.
void CPlayerData::FillCustomBody(CustomDataBody* out) const
{
    m_ICCardData.m_ICChrData.ToCustomData(out->Values);
    out->Length = 44;
    const uint16_t title = m_ICCardData.Title_NowTitle;
    if (title != 0 && g_titles->isKnownTitle(title)) {
        out->TitleGroup = title / 10;
        out->Length = 48;
    }
}

void CPlayerData::SetMobileCustomData(const MobileCustomAnswer& answer)
{
    if (!answer.Success) {
        DebugLog("[CICCardChrData] SetCustomData Mobile User Update Faild!!");
        return; // a failed answer's values are no customisation to store
    }
    DebugLog(m_iMobileUser ? "[CICCardChrData] SetCustomData Mobile User Update Succsess!!"
                           : "[CICCardChrData] SetCustomData not Mobile User");
    m_ICCardData.m_ICChrData.SetCustomData(answer.Values, &m_TitleLists, m_iMobileUser ? 0 : 1);
    // Walks the group downwards and lets later hits overwrite, so the lowest id both known and
    // owned remains: group 12 tries 129 to 120, and with 125 and 121 owned, 121 is equipped. 64
    // bits keep g * 10 from overflowing. Without a hit the title stays.
    const int64_t g = answer.TitleGroup;
    for (int64_t id = g * 10 + 9; g > 0 && id >= g * 10; --id) {
        if (id <= 0xFFFF && g_titles->isKnownTitle(int32_t(id)) && HasTitle(uint16_t(id))) {
            m_ICCardData.Title_NowTitle = uint16_t(id);
        }
    }
}
