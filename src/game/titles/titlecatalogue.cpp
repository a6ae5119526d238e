// titlecatalogue.cpp -- the title manager's task: the title definition files read at its making
// (the copy of each chosen by version), the lookup of a title's section by id, the title board, the
// version text and the per-play reset; the readers of a section, the limit dates, each title's
// texts and plate
//
// Index: [files] [lookups] [board] [task] [free functions] [section readers] [dates] [texts]
//
// Where a title is defined:      id range            section    files searched, first hit wins
//                                0-999, 9500-9999    NM%05d     title35_new.ini, title35.ini
//                                1000-1999           HK%05d     title35_etc1.ini
//                                2000-9499           HM%05d     title35_etc2.ini, title35_etc3_0..9.ini
//                                10000 and above     none
// A section whose "id" lies in 2080-2099 counts as absent.
#include "game/titles/nicknametask.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "resource/inifile.h"
#include "system/transfer.h"

namespace {

// Reads a set of ini files once, under a transfer lock, and answers lookups by title id from what
// was loaded. Load picks a copy of each file, lists the sections in file order and writes the
// version text; BuildBoard then goes through the main file's list and resolves each id again
// through FindSection. Most of the free functions work through the one global manager pointer and
// give a neutral answer while it is null. Text, plate and date functions all go id to section to
// key, and the key readers accept a null section, so an unknown id needs no test of its own.
NickNameMgr* g_pNickNameMgr = nullptr;
char g_versionText[16] = "000000000000"; // twelve digits; room for a negative version's sign

// ---- [files]

constexpr char kMainPath[] = "../../data/conf/title35.ini";
constexpr char kNewPath[] = "/home/disk1//share/conf//title35_new.ini";
constexpr char kOneDayPath[] = "../../data/conf/title35_1day.ini";
// One set of copies as Load's loadEtc wants it: two places for the same file and the line logged
// for each copy that fails to load.
struct EtcPaths {
    const char* shipped;
    const char* delivered;
    const char* failLog;
};
constexpr EtcPaths kEtc1 = {"../../data/conf/title35_etc1.ini", "/home/disk1//share/conf//title35_etc1.ini",
                            "NickName_etc1 init error from file."};
constexpr EtcPaths kEtc2 = {"../../data/conf/title35_etc2.ini", "/home/disk1//share/conf//title35_etc2.ini",
                            "NickName_etc init error from file."};
// These three are format strings, not paths: Load fills in the file number 0 to TITLE_ETC3_FILES -
// 1 into 96-byte buffers, so a longer path must still fit there.
constexpr char kEtc3Shipped[] = "../../data/conf/title35_etc3_%d.ini";
constexpr char kEtc3Delivered[] = "/home/disk1//share/conf//title35_etc3_%d.ini";
constexpr char kEtc3Event[] = "/home/disk1//share/event//title35_etc3_ev_%d.ini";

// A file without the key counts as version 0, the same value ProbeVersion gives for an absent
// copy, so such a file can tie with one that is not there.
int32_t VersionOf(CIniFile* ini) { return ini->GetInt("Const", "version", 0); }

// Besides the main file most copies are absent on a cabinet: they are read only when present, so that
// an absent one logs the manager's own line and no open error.

// The version of a copy without keeping it: 0 when unreadable or without the key.
int32_t ProbeVersion(const char* path)
{
    // The probe loads the whole file into a local object that goes at return; the copy chosen is
    // read a second time by LoadFirst.
    CIniFile scratch;
    if (!scratch.LoadFileIfPresent(path)) {
        return 0;
    }
    if (!scratch.HasKey("Const", "version")) {
        DebugLog("NickName getver error from file.");
        return 0;
    }
    return VersionOf(&scratch);
}

// Tries the paths in order into one object; null (and the object deleted) when none loads.
CIniFile* LoadFirst(const char* const* paths, int32_t n, const char* failLog, int32_t* count, int32_t* version)
{
    // count and version are written only on success, so when no path loads the caller's fields
    // keep what they held. Each failed path logs failLog once, so one file can log several times.
    for (int32_t i = 0; i < n; ++i) {
        CIniFile* ini = new CIniFile();
        if (ini->LoadFileIfPresent(paths[i])) {
            *count = ini->GetSectionCount();
            *version = VersionOf(ini);
            return ini;
        }
        DebugLog("%s", failLog);
        delete ini;
    }
    return nullptr;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

} // namespace

// Integer division groups ids by tens: 2080 to 2089 give 208 and 2090 to 2099 give 209.
bool TitleId_IsExcluded(int32_t id) { return id != 0 && (id / 10 == 208 || id / 10 == 209); }

// ---- [task]

NickNameMgr::NickNameMgr(PnTask* parent) : PnTask(parent) { Load(); }

// The section indexes hold bare pointers into the files' lists, so they and any section handed out
// must not be used after the files are deleted here. Files that never loaded are null, which
// delete accepts. The global is cleared only when it still points at this object: an old manager
// destroyed after a new one was made leaves the new one's pointer standing.
NickNameMgr::~NickNameMgr()
{
    delete m_pMain;
    delete m_pNew;
    delete m_pEtc1;
    delete m_pEtc2;
    for (CIniFile*& f : m_pEtc3) {
        delete f;
        f = nullptr;
    }
    delete m_pOneDay;
    if (g_pNickNameMgr == this) {
        g_pNickNameMgr = nullptr;
    }
}

void NickNameMgr::Load()
{
    Transfer_Lock(); // a transfer must not replace the files while they are read

    // The main object is kept even when its file fails to load, because FindSection calls it
    // without a null test.
    m_pMain = new CIniFile();
    if (m_pMain->LoadFile(kMainPath)) {
        m_iMainCount = m_pMain->GetSectionCount();
        m_iMainVer = VersionOf(m_pMain);
    } else {
        DebugLog("NickName init error from file.");
    }

    m_pNew = new CIniFile();
    if (m_pNew->LoadFileIfPresent(kNewPath)) {
        m_iNewVer = VersionOf(m_pNew);
    } else {
        DebugLog("NickName_new init error from file.");
        // Unlike the main file, an absent new file becomes null; FindSection and GetDaySection
        // test for that and go straight to their second file.
        delete m_pNew;
        m_pNew = nullptr;
    }

    // etc1 and etc2: the delivered copy first when its version is not lower.
    auto loadEtc = [](const EtcPaths& p, int32_t* count, int32_t* version) {
        // With delivered at 12 and shipped at 12 the delivered copy is tried first; with delivered
        // absent it counts as 0, so shipped at 12 goes first. The other copy stays in the list as
        // a fallback should the first not load.
        const bool deliveredFirst = ProbeVersion(p.delivered) >= ProbeVersion(p.shipped);
        const char* order[2] = {deliveredFirst ? p.delivered : p.shipped, deliveredFirst ? p.shipped : p.delivered};
        CIniFile* ini = LoadFirst(order, 2, p.failLog, count, version);
        return ini != nullptr ? ini : new CIniFile(); // etc1 and etc2 always answer, empty at worst
    };
    m_pEtc1 = loadEtc(kEtc1, &m_iEtc1Count, &m_iEtc1Ver);
    m_pEtc2 = loadEtc(kEtc2, &m_iEtc2Count, &m_iEtc2Ver);

    // etc3 n: the highest of shipped (S), delivered (D) and event (E); ties to D, then E.
    for (int32_t n = 0; n < TITLE_ETC3_FILES; ++n) {
        char s[96], d[96], e[96];
        snprintf(s, sizeof s, kEtc3Shipped, n);
        snprintf(d, sizeof d, kEtc3Delivered, n);
        snprintf(e, sizeof e, kEtc3Event, n);
        const int32_t vs = ProbeVersion(s), vd = ProbeVersion(d), ve = ProbeVersion(e);
        const char* order[3] = {};
        int32_t k = 0;
        // Between shipped and delivered the delivered copy wins a tie, and the event copy wins a
        // tie with the better of the two. S 5, D 5, E 3 gives D, S; S 5, D 5, E 5 gives E, D, S; S
        // 7, D 5, E 7 gives E, S, D. An event copy with a lower version is left out of the list
        // altogether, so it is not even a fallback.
        if (vs > vd) {
            if (vs > ve) {
                order[k++] = s, order[k++] = d;
            } else {
                order[k++] = e, order[k++] = s, order[k++] = d;
            }
        } else if (vd > ve) {
            order[k++] = d, order[k++] = s;
        } else {
            order[k++] = e, order[k++] = d, order[k++] = s;
        }
        m_pEtc3[n] = LoadFirst(order, k, "NickName_etc3 init error from file.", &m_aEtc3Count[n], &m_aEtc3Ver[n]);
    }
    // The sum of all section counts is the upper bound for GetEtc3Section, which treats the files
    // as one long list.
    m_iEtc3Total = 0;
    for (int32_t c : m_aEtc3Count) {
        m_iEtc3Total += c;
    }
    // Copies the linked list into a vector so that the walkers reach section i directly. It stops
    // at the count or at the end of the list, whichever comes first, and a null file gives an
    // empty vector.
    const auto index = [](CIniFile* ini, int32_t count) {
        std::vector<CIniSection*> v;
        for (CIniSection* s = ini != nullptr ? ini->m_pFirst : nullptr; s != nullptr && int32_t(v.size()) < count;
             s = s->m_pNext) {
            v.push_back(s);
        }
        return v;
    };
    m_MainIndex = index(m_pMain, m_iMainCount);
    m_Etc1Index = index(m_pEtc1, m_iEtc1Count);
    m_Etc2Index = index(m_pEtc2, m_iEtc2Count);
    for (int32_t n = 0; n < TITLE_ETC3_FILES; ++n) {
        m_aEtc3Index[n] = index(m_pEtc3[n], m_aEtc3Count[n]);
    }

    // Kept even when the file is absent, since GetDaySection uses it without a null test.
    m_pOneDay = new CIniFile();
    if (m_pOneDay->LoadFileIfPresent(kOneDayPath)) {
        m_iOneDayVer = VersionOf(m_pOneDay);
    } else {
        DebugLog("NickName_1day init error from file.");
    }

    // Nothing between the lock and this line returns early; a return added there would leave the
    // lock held.
    Transfer_Unlock();

    // The remainder keeps each version to four digits: 12, 345 and 10006 give 001203450006. A
    // negative version can take five characters, so three of them need 15 and the terminator,
    // exactly the buffer's 16.
    snprintf(g_versionText, sizeof g_versionText, "%04d%04d%04d", m_iNewVer % 10000, m_iEtc2Ver % 10000,
             m_aEtc3Ver[0] % 10000);
    ResetPlay();
    // Must follow the loading and the indexes, since it goes through m_MainIndex and looks up each
    // id in the loaded files.
    BuildBoard();
    NickNameMgr_InitAwardArea(&m_aArea[0]);
    NickNameMgr_InitAwardArea(&m_aArea[1]);
}

// ---- [lookups]

CIniSection* NickNameMgr::FindSection(int32_t id)
{
    char name[16];
    CIniSection* s = nullptr;
    // Negative ids also take this branch; the buffer holds even the longest of them.
    if (id < 1000 || InRange(id, 9500, 9999)) {
        snprintf(name, sizeof name, "NM%05d", id);
        s = m_pNew != nullptr ? m_pNew->FindSection(name) : nullptr;
        if (s == nullptr) {
            s = m_pMain->FindSection(name);
        }
    } else if (id < 2000) {
        snprintf(name, sizeof name, "HK%05d", id);
        s = m_pEtc1->FindSection(name);
    } else if (id < 9500) {
        snprintf(name, sizeof name, "HM%05d", id);
        s = m_pEtc2->FindSection(name);
        // The etc3 files are searched in number order and only while nothing is found, so etc2
        // hides them and a lower number hides a higher one.
        for (int32_t n = 0; s == nullptr && n < TITLE_ETC3_FILES; ++n) {
            s = m_pEtc3[n] != nullptr ? m_pEtc3[n]->FindSection(name) : nullptr;
        }
    }
    // The test reads the section's own "id" key, not the id asked for. An excluded section gives
    // null without a further search, so it also hides a section of the same name in a later file.
    return s != nullptr && TitleId_IsExcluded(s->GetInt("id", 0)) ? nullptr : s;
}

CIniSection* NickNameMgr::GetDaySection(int32_t n)
{
    if (!InRange(n, 1, 8)) {
        return nullptr;
    }
    char name[8];
    snprintf(name, sizeof name, "day%02d", n);
    // The choice is by whole section: when the new file has the day section, a key missing there
    // is not looked up in the one-day file.
    CIniSection* s = m_pNew != nullptr ? m_pNew->FindSection(name) : nullptr;
    return s != nullptr ? s : m_pOneDay->FindSection(name);
}

namespace {
// A walker's section: present, with "id", not excluded.
CIniSection* Walkable(CIniSection* s)
{
    return s != nullptr && s->FindKey("id") != nullptr && !TitleId_IsExcluded(s->GetInt("id", 0)) ? s : nullptr;
}
// A null can mean a section without "id" or an excluded one as well as an index out of range, so a
// caller going through a file must not take the first null for its end.
CIniSection* SectionAt(const std::vector<CIniSection*>& index, int32_t i)
{
    return i >= 0 && i < int32_t(index.size()) ? Walkable(index[size_t(i)]) : nullptr;
}
} // namespace

CIniSection* NickNameMgr::GetEtc3Section(int32_t i)
{
    if (i < 0 || i >= m_iEtc3Total) {
        return nullptr;
    }
    // Each file's count is taken off until the rest falls inside one. With counts 5, 0 and 3,
    // index 6 becomes 1 after the first file, stays 1 after the empty one and gives section 1 of
    // the third.
    for (int32_t n = 0; n < TITLE_ETC3_FILES; ++n) {
        if (i < m_aEtc3Count[n]) {
            return SectionAt(m_aEtc3Index[n], i);
        }
        i -= m_aEtc3Count[n];
    }
    return nullptr;
}

// Clears only what a play gathers; the files, indexes and board stay, so no file is read again.
void NickNameMgr::ResetPlay()
{
    memset(m_aGot, 0, sizeof m_aGot);
    memset(m_aPending, 0, sizeof m_aPending);
    memset(m_aPendingTag, 0, sizeof m_aPendingTag);
    memset(m_aGetList, 0, sizeof m_aGetList);
    memset(m_aQueued, 0, sizeof m_aQueued);
    m_MemberTable = {};
    memset(m_aMemberSeat, 0, sizeof m_aMemberSeat);
}

// ---- [board]

// Each main-file title with a "boardno" (board 1-4, cell 1-24) stands at [board][row][column][level];
// its own section decides (a new-file section hides the main file's).
void NickNameMgr::BuildBoard()
{
    memset(m_aBoard, 0, sizeof m_aBoard);
    for (int32_t i = 0; i < m_iMainCount; ++i) {
        CIniSection* walk = SectionAt(m_MainIndex, i);
        const int32_t id = walk != nullptr ? walk->GetInt("id", 0) : 0;
        // Ids from 10000 find no section and are skipped here, which keeps the later cast to 16
        // bits exact.
        CIniSection* own = walk != nullptr ? FindSection(id) : nullptr;
        if (own == nullptr || !TitleKey_Has(own, "boardno")) {
            continue;
        }
        int32_t v[2] = {};
        const char* text = own->GetString("boardno", "");
        sscanf(text, "%d %d", &v[0], &v[1]);
        // The cell number runs from 1 across three columns: "2 5" gives board 1, row 1, column 1,
        // all counted from 0.
        const int32_t board = v[0] - 1, row = (v[1] - 1) / 3, column = (v[1] - 1) % 3;
        // The last digit is the level counted from 1, with 0 standing for the ninth: id 123 gives
        // level 2 and id 120 gives level 8.
        const int32_t level = (id % 10 == 0 ? 9 : id % 10) - 1;
        // All ranges must hold before the array is written. Numbers missing from the text stay 0
        // and are refused here, and the test of id catches negative multiples of ten, whose level
        // would pass.
        if (!InRange(board, 0, 3) || !InRange(v[1], 1, 24) || !InRange(level, 0, 8) || id < 0) {
            DebugLog("NickName boardno out of range < %d > %s", id, text);
            continue;
        }
        // Two titles with the same boardno and the same last digit share a cell, and the later one
        // in the main file stays.
        m_aBoard[board][row][column][level] = uint16_t(id);
    }
}

// ---- [free functions]

NickNameMgr* NickNameMgr_Get() { return g_pNickNameMgr; }

int32_t NickNameMgr_Create(PnTask* parent)
{
    if (g_pNickNameMgr != nullptr) {
        return 0;
    }
    g_pNickNameMgr = new NickNameMgr(parent);
    return 1;
}

// The pointer is cleared at once after Kill, so the free functions answer as without a manager
// from here on and a new one may be made.
int32_t NickNameMgr_Delete()
{
    if (g_pNickNameMgr == nullptr) {
        return 0;
    }
    g_pNickNameMgr->Kill();
    g_pNickNameMgr = nullptr;
    return 1;
}

int32_t NickNameMgr_Exists() { return g_pNickNameMgr != nullptr ? 1 : 0; }

CIniSection* NickNameMgr_FindSection(int32_t id)
{
    return g_pNickNameMgr != nullptr ? g_pNickNameMgr->FindSection(id) : nullptr;
}

CIniSection* NickNameMgr_GetMainSection(int32_t i)
{
    NickNameMgr* m = g_pNickNameMgr;
    return m != nullptr ? SectionAt(m->m_MainIndex, i) : nullptr;
}
CIniSection* NickNameMgr_GetEtc1Section(int32_t i)
{
    NickNameMgr* m = g_pNickNameMgr;
    return m != nullptr ? SectionAt(m->m_Etc1Index, i) : nullptr;
}
CIniSection* NickNameMgr_GetEtc2Section(int32_t i)
{
    NickNameMgr* m = g_pNickNameMgr;
    return m != nullptr ? SectionAt(m->m_Etc2Index, i) : nullptr;
}

// The text is static, so it needs no manager and keeps the last one's versions after that manager
// is gone.
const char* NickNameMgr_GetVersionText() { return g_versionText; }

int32_t NickNameMgr_IsEtc3VersionAtLeast(int32_t v)
{
    // Zero or less is met by definition, even without a manager.
    if (v <= 0) {
        return 1;
    }
    if (g_pNickNameMgr == nullptr) {
        return 0;
    }
    // One file out of all the etc3 files is enough: versions 0, 3 and 7 satisfy 7 but not 8.
    int32_t best = 0;
    for (int32_t ver : g_pNickNameMgr->m_aEtc3Ver) {
        best = ver > best ? ver : best;
    }
    return best >= v ? 1 : 0;
}

int32_t NickNameMgr_FindBoardCell(int32_t id, int32_t* column, int32_t* row, int32_t* level, int32_t* board)
{
    auto put = [](int32_t* out, int32_t v) {
        if (out != nullptr) {
            *out = v;
        }
    };
    if (g_pNickNameMgr == nullptr) {
        put(column, 0), put(row, 0), put(level, 0), put(board, 0);
        return 0;
    }
    const auto& b = g_pNickNameMgr->m_aBoard;
    for (int32_t r = 0; r < TITLE_BOARD_ROWS; ++r) {
        for (int32_t c = 0; c < TITLE_BOARD_COLUMNS; ++c) {
            for (int32_t l = 0; l < TITLE_LEVELS; ++l) {
                for (int32_t n = 0; n < TITLE_BOARDS; ++n) {
                    // Empty cells hold 0, so id 0 must be ruled out or it would match the first of
                    // them.
                    if (id != 0 && b[n][r][c][l] == id) {
                        // All four outputs count from 0, while GetBoardTitle takes its board from
                        // 1: to feed a place back, add 1 to the board.
                        put(column, c), put(row, r), put(level, l), put(board, n);
                        return 1;
                    }
                }
            }
        }
    }
    // Without a hit only these three are set to 0; board keeps the caller's value, so test the
    // result before using it.
    put(column, 0), put(row, 0), put(level, 0);
    return 0;
}

int32_t NickNameMgr_GetBoardTitle(int32_t board, int32_t column, int32_t row, int32_t level)
{
    if (g_pNickNameMgr == nullptr || !InRange(board, 1, 4) || !InRange(column, 0, 2) || !InRange(row, 0, 7) ||
        !InRange(level, 0, 8)) {
        return 0;
    }
    return g_pNickNameMgr->m_aBoard[board - 1][row][column][level];
}

void NickNameMgr_InitAwardArea(TitleAwardArea* area)
{
    memset(area, 0, sizeof *area);
    for (int32_t i = 0; i < TITLE_BOARD_CELLS; ++i) {
        // Takes the flat cell number apart: cell 29 is board 1, row 1 (5 / 3) and column 2. The
        // column can use i directly because 24 is a multiple of 3.
        const int32_t board = i / 24, row = i % 24 / 3, column = i % 3;
        // Each cell starts with its first level's title as the next to earn, or 0 when the board
        // has none there.
        area->cells[i].next = g_pNickNameMgr != nullptr ? g_pNickNameMgr->m_aBoard[board][row][column][0] : 0;
    }
}

void NickNameMgr_Reset()
{
    if (g_pNickNameMgr != nullptr) {
        g_pNickNameMgr->ResetPlay();
        NickNameMgr_InitAwardArea(&g_pNickNameMgr->m_aArea[0]);
        NickNameMgr_InitAwardArea(&g_pNickNameMgr->m_aArea[1]);
    }
}

void NickNameMgr_ResetPlay() { NickNameMgr_Reset(); }

// Ignores the limit date, so an expired title is still known; NickNameMgr_IsTitleValid is the one
// that tests both.
int32_t NickNameMgr_IsKnownTitle(int32_t id) { return NickNameMgr_FindSection(id) != nullptr ? 1 : 0; }

const uint16_t* NickNameMgr_GetGotList() { return g_pNickNameMgr != nullptr ? g_pNickNameMgr->m_aGot : nullptr; }

// The pointer leads into the manager itself and must not be kept past its deletion;
// NickNameMgr_Reset rewrites the area in place.
const TitleAwardArea* NickNameMgr_GetAwardArea(int32_t which)
{
    return g_pNickNameMgr != nullptr && InRange(which, 0, 1) ? &g_pNickNameMgr->m_aArea[which] : nullptr;
}

// For tests: the version text as before any manager read its files.
void NickNameMgr_ClearVersionText() { snprintf(g_versionText, sizeof g_versionText, "%s", "000000000000"); }

// ---- [section readers]

bool TitleKey_Has(CIniSection* s, const char* key) { return s != nullptr && s->FindKey(key) != nullptr; }
int32_t TitleKey_Int(CIniSection* s, const char* key) { return s != nullptr ? s->GetInt(key, 0) : 0; }
const char* TitleKey_Text(CIniSection* s, const char* key) { return s != nullptr ? s->GetString(key, "") : ""; }

// A missing section, a missing key and an excluded id all give 0.
int32_t TitleSection_Id(CIniSection* s)
{
    const int32_t id = TitleKey_Int(s, "id");
    return TitleId_IsExcluded(id) ? 0 : id;
}

// Blank-separated decimal integers (Shift-JIS trail bytes are never blanks); the count read.
int32_t Title_ParseInts(const char* text, int32_t* out, int32_t max)
{
    int32_t n = 0;
    const char* p = text != nullptr ? text : "";
    while (*p != 0 && n < max) {
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        if (*p == 0) {
            break;
        }
        // A word counts even when it is no number: atoi stops at the first character that does not
        // fit, then the rest of the word is skipped. "5,6 x 7" gives 5, 0 and 7. Entries of out
        // past the returned count are not touched.
        out[n++] = atoi(p);
        while (*p != 0 && *p != ' ' && *p != '\t') {
            ++p;
        }
    }
    return n;
}

// ---- [dates]

// The game date (the day begins at 07:00) compared field by field.
bool Title_DateBefore(int32_t year, int32_t month, int32_t day)
{
    const int32_t today = WzMisc::GetUintDate();
    // The date number is year x 10000 + month x 100 + day.
    const int32_t cy = today / 10000, cm = today / 100 % 100, cd = today % 100;
    // Strictly before: an equal date gives false, so a title remains valid through its limit day.
    return year < cy || (year == cy && (month < cm || (month == cm && day < cd)));
}

int32_t NickNameMgr_IsDatePassed(int32_t year, int32_t month, int32_t day)
{
    return Title_DateBefore(year, month, day) ? 1 : 0;
}

bool Title_LimitPassed(CIniSection* s)
{
    // A title without the key never expires.
    if (!TitleKey_Has(s, "limitdate")) {
        return false;
    }
    // Fields missing from the text stay 0, which lies before any real month or day, so a limit
    // with only a year has passed as soon as that year begins.
    int32_t v[3] = {};
    Title_ParseInts(TitleKey_Text(s, "limitdate"), v, 3);
    return Title_DateBefore(v[0], v[1], v[2]);
}

int32_t NickNameMgr_IsTitleValid(int32_t id)
{
    CIniSection* s = NickNameMgr_FindSection(id);
    return s != nullptr && !Title_LimitPassed(s) ? 1 : 0;
}

// ---- [texts]

const char* NickNameMgr_GetName(int32_t id) { return TitleKey_Text(NickNameMgr_FindSection(id), "name"); }
const char* NickNameMgr_GetNextStr1(int32_t id) { return TitleKey_Text(NickNameMgr_FindSection(id), "nextstr1"); }
const char* NickNameMgr_GetNextStr2(int32_t id) { return TitleKey_Text(NickNameMgr_FindSection(id), "nextstr2"); }
const char* NickNameMgr_GetExName(int32_t id) { return TitleKey_Text(NickNameMgr_FindSection(id), "exname"); }
int32_t NickNameMgr_GetPlateName(int32_t id) { return TitleKey_Int(NickNameMgr_FindSection(id), "platename"); }

int32_t NickNameMgr_GetPlateNo(int32_t id)
{
    CIniSection* s = NickNameMgr_FindSection(id);
    // A missing key must be told apart here, because TitleKey_Int would give 0 and a real
    // platename 0 is plate 1.
    if (!TitleKey_Has(s, "platename")) {
        return 0;
    }
    const int32_t p = TitleKey_Int(s, "platename");
    // Three ranges fold into one row of plates: 0 to 12 give 1 to 13, 13 to 26 reuse plates 12
    // (odd) and 13 (even), and 27 to 101 go on with 14 to 88. Anything else gives 0.
    if (p >= 0 && p <= 12) {
        return p + 1;
    }
    if (p >= 13 && p <= 26) {
        return p % 2 != 0 ? 12 : 13;
    }
    return p >= 27 && p <= 101 ? p - 13 : 0;
}

const char* NickNameMgr_GetSelPreCom(int32_t id)
{
    // The text is kept once per family of ten, at the title ending in 1: ids 120 to 129 all read
    // 121. Family 64 keeps it at 649 instead.
    const int32_t head = id / 10 == 64 ? 649 : id - id % 10 + 1;
    return TitleKey_Text(NickNameMgr_FindSection(head), "selprecom");
}

namespace {
const char* KeyOrComment(int32_t id, const char* key)
{
    CIniSection* s = NickNameMgr_FindSection(id);
    // The fallback depends on the key being there, not on its text: a key that is present but
    // empty gives the empty text, not the comment.
    return TitleKey_Text(s, TitleKey_Has(s, key) ? key : "comment");
}
} // namespace
const char* NickNameMgr_GetSelCom(int32_t id) { return KeyOrComment(id, "selcom"); }
const char* NickNameMgr_GetGetCom(int32_t id) { return KeyOrComment(id, "getcom"); }

namespace {

// The text with its one "%d" replaced by the value, cut to the buffer; false for a text with no
// "%d", more than one or another conversion.
bool FormatOneNumber(const char* text, int32_t value, char* out, size_t size)
{
    std::string s;
    int32_t numbers = 0;
    for (const char* p = text; *p != 0; ++p) {
        if (*p != '%') {
            s += *p; // a Shift-JIS trail byte is never '%'
            continue;
        }
        ++p;
        if (*p == '%') {
            s += '%';
        } else if (*p == 'd' && numbers++ == 0) {
            s += std::to_string(value);
        } else {
            // A second "%d", a width such as "%5d" and a "%" at the very end all stop here; for
            // the last, returning also keeps the loop from stepping past the terminator.
            return false;
        }
    }
    if (numbers != 1) {
        return false;
    }
    snprintf(out, size, "%s", s.c_str());
    return true;
}

int32_t DayText(int32_t id, const char* key, char* out, size_t size)
{
    // The output is a valid empty text on each failing path, so a caller may show it without
    // testing the result.
    out[0] = 0;
    // Id 35 reads section day03 and its threshold val5. GetDaySection refuses any kind outside 1
    // to 8, so ids below 10 or from 90 give 0.
    CIniSection* s = g_pNickNameMgr != nullptr ? g_pNickNameMgr->GetDaySection(id / 10) : nullptr;
    if (id < 0 || !TitleKey_Has(s, key)) {
        return 0;
    }
    char val[8];
    snprintf(val, sizeof val, "val%d", id % 10);
    const char* text = TitleKey_Text(s, key);
    if (!FormatOneNumber(text, TitleKey_Int(s, val), out, size)) {
        DebugLog("NickName day%02d %s refused: one %%d and nothing else to convert < %s >", id / 10, key, text);
        out[0] = 0;
        return 0;
    }
    return 1;
}

} // namespace

int32_t NickNameMgr_GetDayTitleName(int32_t id, char out[64]) { return DayText(id, "name", out, 64); }
int32_t NickNameMgr_GetDayNoticeText(int32_t id, char out[256]) { return DayText(id, "yokoku", out, 256); }
