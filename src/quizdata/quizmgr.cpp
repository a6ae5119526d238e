// quizmgr.cpp -- CQuizMgr: creation, the quiz-pack list, slot paths and queries, slot and pack
// checks with their repair from the delivered packs, the data loads and the plain services
#include "quizdata/quizmgr.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "gameparam/cpuparam.h"
#include "graphics/hybase.h"
#include "graphics/hytexture.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "quizdata/packfile.h"
#include "quizdata/packformat.h"
#include "quizdata/quizcheck.h"
#include "quizdata/quizindex.h"
#include "resource/bankobjects.h"
#include "resource/inifile.h"

// The manager constructed last. The free functions below go through it and return a default while
// it is null.
CQuizMgr* g_pQuizMgr = nullptr;

namespace {

QuizMgrLinks g_links;
// While set, it answers QuizMgr_SubQuery in place of the sub manager; QuizMgr_SubCommand does not
// look at it.
QuizSubQueryFn g_subQuery;

constexpr char kShippedDir[] = "../../data/quiz/default/";
constexpr char kDeliveredDir[] = "/home/disk1//share/quiz/data/";
// A pack is unpacked here first; only what passes moves on into the data folder.
constexpr char kUnpackDir[] = "/home/disk1//share/quiz/unpack/";
constexpr char kPackPath[] = "/home/disk1//share/fdc/quizpack%04d.bin";
constexpr char kPackListPath[] = "/home/disk1//share/quiz/ini/quizpack35.ini";
constexpr char kShippedPackListPath[] = "../../data/quiz/ini/quizpack35.ini";
// The position in this list is the file kind passed around below: 0 questions, 1 images, 2
// banners, 3 index, 4 special genre settings, 5 credit texts.
const char* const kFileNames[6] = {"quiz%04d.dat", "quiz%04d_img.dat",     "quiz%04d_banner.dat",
                                   "quiz%04d.idx", "quiz%04d_spgenre.ini", "quiz%04d.cpy"};

bool Exists(const char* path) { return access(SysRoot_Path(path).c_str(), R_OK) == 0; }

// Fields of a text split at one separator; an empty text is one empty field.
std::vector<std::string> Split(const char* text, char sep, size_t max)
{
    // Blanks and tabs around each field are cut: "Three, 12" split at the comma gives "Three" and
    // "12". The result has at least one field for a max above 0, so callers may read f[0];
    // whatever follows the max-th field is dropped.
    std::vector<std::string> out;
    std::string t = text != nullptr ? text : "";
    size_t start = 0;
    while (out.size() < max) {
        const size_t at = t.find(sep, start);
        std::string f = t.substr(start, at == std::string::npos ? std::string::npos : at - start);
        const size_t b = f.find_first_not_of(" \t");
        const size_t e = f.find_last_not_of(" \t");
        out.push_back(b == std::string::npos ? "" : f.substr(b, e - b + 1));
        if (at == std::string::npos) {
            break;
        }
        start = at + 1;
    }
    return out;
}

// The default stands for a field that is absent. A field that is there but empty or not a number
// gives 0, from atoi.
int32_t FieldInt(const std::vector<std::string>& f, size_t i, int32_t def)
{
    return i < f.size() ? int32_t(atoi(f[i].c_str())) : def;
}

// Row 0 comes from the key General and row r from Pack_r. In a row, word 0 says that the key was
// there, word 1 repeats the row number and words 2-41 hold the rates: "10 20" under Pack_03 gives
// 1, 3, 10, 20 and then -1 for the 38 absent ones.
void ReadRateTable(CIniFile& ini, const char* section, QuizRateTable* table)
{
    // Clears what an earlier list left, so a row whose key is absent reads as 0 in word 0.
    memset(table, 0, sizeof(*table));
    for (int32_t r = 0; r < 70; r++) {
        char key[16];
        if (r == 0) {
            strcpy(key, "General");
        } else {
            snprintf(key, sizeof(key), "Pack_%02d", r);
        }
        const char* v = ini.GetString(section, key, nullptr);
        if (v == nullptr) {
            continue;
        }
        int32_t* row = table->rows[r];
        row[0] = 1;
        row[1] = r;
        const std::vector<std::string> f = Split(v, ' ', 40);
        for (size_t k = 0; k < 40; k++) {
            row[2 + k] = FieldInt(f, k, -1);
        }
    }
}

} // namespace

// Returns the one shared table by reference so that the program can put its functions in;
// IsSlotUsable and QuizMgr_CheckGameKind call through it.
QuizMgrLinks& QuizMgr_Links() { return g_links; }

// Connects the parts to this manager, takes over the global pointer and hands the CPU parameters
// three query functions. No file is read here; that is left to LoadData.
CQuizMgr::CQuizMgr(PnTask* parent) : PnTask(parent)
{
    m_PackList.manager = this;
    m_PackList.spGenre = &m_SpGenre;
    // Owned by the manager and zeroed by the parentheses; the destructor deletes it.
    m_PackList.deleted = new int32_t[QUIZ_DELETED_MAX]();
    m_PackList.packVersion = "----";
    m_SpGenre.manager = this;
    m_SpGenre.name = "名称未設定";
    m_News.manager = this;
    WzMisc::RandomIndexTable(m_News.order, 100);
    g_pQuizMgr = this;
    // The CPU plans read the quiz being played (the parameters sit beside this library, which links them).
    CpuParamLinks& cpu = CpuParam_Links();
    cpu.quizKind = QuizMgr_GetQuizKind;
    cpu.indexRecord = QuizMgr_GetCurIndexRecord;
    cpu.question = QuizMgr_GetCurQuestionReading;
}

// Releases the cached banners and ends the running tasks while the manager's fields still exist.
CQuizMgr::~CQuizMgr()
{
    for (HyBase*& b : m_pBanner) {
        if (b != nullptr) {
            b->Release();
            b = nullptr;
        }
    }
    EndQuiz();
    delete[] m_PackList.deleted;
    // A manager created later may have taken the global pointer; it is cleared only when it still
    // means this one.
    if (g_pQuizMgr == this) {
        g_pQuizMgr = nullptr;
    }
}

// ---- paths and slots

int32_t CQuizMgr::SlotFileNumber(int32_t slot)
{
    // A number above 64 is no slot but already a file number, which lets GetFilePath name a file
    // that no slot holds.
    if (slot > 64) {
        return slot;
    }
    if (slot == 64) {
        // Slot 64 belongs to the special genre, so its number comes from there and not from the
        // slot table.
        return m_SpGenre.valid ? m_SpGenre.packNumber : -1;
    }
    if (slot >= 1 && m_PackList.slots[slot - 1].defined) {
        return m_PackList.slots[slot - 1].fileNumber;
    }
    return -1;
}

// The result lies in m_szPath and is overwritten by the next call, so open the file or copy the
// text before asking for another path. Slots 1 and 2 lead to the shipped folder, everything else
// to the delivered one: slot 3 holding file 12 gives quiz0012.idx there for kind 3. A slot without
// a file number is formatted with -1.
const char* CQuizMgr::GetFilePath(int32_t slot, int32_t kind)
{
    if (kind < 0 || kind > 5) {
        return "";
    }
    const char* dir = slot == 1 || slot == 2 ? kShippedDir : kDeliveredDir;
    char name[32];
    snprintf(name, sizeof(name), kFileNames[kind], SlotFileNumber(slot));
    snprintf(m_szPath, sizeof(m_szPath), "%s%s", dir, name);
    return m_szPath;
}

// Reads everything that can be refused into local storage first and changes the slots and rates
// only after the last test. After a refusal the previous slots therefore remain, but the matching
// version is 0. Returns 1 when the list was taken.
int32_t CQuizMgr::LoadPackList(int32_t shipped)
{
    CQuizPackList& l = m_PackList;
    l.matchingVersion = 0;
    CIniFile ini;
    ini.Init();
    const char* path = shipped ? kShippedPackListPath : kPackListPath;
    // Under the file-transfer lock: a delivery is not installed while the list is read.
    if (!ini.LoadShared(path)) {
        return 0;
    }
    const char* version = ini.GetString("QuizPack", "QuizPackVersion", "");
    const int32_t matching = ini.GetInt("QuizPack", "MatchingVersion", 0);
    const int32_t preSearch = ini.GetInt("QuizPack", "PreSearchCount", 0);
    const int32_t format = ini.GetInt("QuizPack", "FormatVersion", 0);
    if (format != 100 || version[0] == 0 || matching < 1 || preSearch < 1) {
        DebugLog_Refused("QuizMgr", path,
                         "[QuizPack] FormatVersion %d (not 100), QuizPackVersion \"%s\", MatchingVersion %d, "
                         "PreSearchCount %d (both at least 1)",
                         int(format), version, int(matching), int(preSearch));
        ini.Release();
        return 0;
    }
    const std::string versionText = version;
    // Collected apart from the live table, which a refused list must leave as it is.
    auto slots = std::make_unique<QuizSlotInfo[]>(QUIZ_SLOTS);
    for (int32_t k = 1; k <= QUIZ_SLOTS; k++) {
        char key[16];
        snprintf(key, sizeof(key), "Pack_%02d", k);
        const std::vector<std::string> f = Split(ini.GetString("PackInfo", key, ""), ',', 255);
        const int32_t file = FieldInt(f, 1, 0);
        // An absent key gives one empty field and so file 0, which leaves the slot undefined. The
        // upper limit keeps the number within the four digits of the file names.
        if (file < 1 || file > 9999) {
            continue;
        }
        QuizSlotInfo& s = slots[size_t(k - 1)];
        // A name of more than eight bytes is not copied, not even in part; the slot is defined all
        // the same.
        if (f[0].size() <= 8) {
            strcpy(s.name, f[0].c_str());
        }
        s.defined = 1;
        s.fileNumber = file;
        s.dataVersion = FieldInt(f, 2, 0);
        s.startDate = FieldInt(f, 3, 0);
        s.endDate = FieldInt(f, 4, 0);
        s.expectedVersion = FieldInt(f, 5, 0);
    }
    // Slots 1 and 2 are what IsSlotUsable falls back on, so a list without both is refused.
    if (!slots[0].defined || !slots[1].defined) {
        DebugLog_Refused("QuizMgr", path, "[PackInfo] defines no Pack_%02d", slots[0].defined ? 2 : 1);
        ini.Release();
        return 0;
    }
    ReadRateTable(ini, "QuizRate", &l.quizRate);
    ReadRateTable(ini, "QuizRateEvent", &l.eventRate);
    // Areas are on as an unbroken run from the first: with Enable 1, 0, 1 only area 1 stays on,
    // because the first area that is off or has no section ends the run.
    bool on = true;
    for (int32_t a = 0; a < 5; a++) {
        char section[32];
        snprintf(section, sizeof(section), "QuizRateEvent_Area%d", a + 1);
        if (on) {
            memset(&l.areaRate[a], 0, sizeof(QuizRateTable));
            l.areaEnabled[a] = ini.SelectSection(section) ? ini.GetInt(section, "Enable", 0) : 0;
            on = l.areaEnabled[a] != 0;
            if (on) {
                ReadRateTable(ini, section, &l.areaRate[a]);
            }
        } else {
            l.areaEnabled[a] = 0;
        }
    }
    // Replaces the whole table, including loaded, active and the counts. Each slot has to go
    // through LoadSlot again before its questions count.
    memcpy(l.slots, slots.get(), sizeof(l.slots));
    l.preSearchCount = preSearch;
    l.matchingVersion = matching;
    l.packVersion = versionText.c_str();
    ini.Release();
    return 1;
}

// Takes the slot's number range from the index header. With base 1200001 and 4 records the last
// number is 1200004; an empty index gives a last number one below the first. The slot is left
// unchanged when the header can't be read.
int32_t CQuizMgr::LoadSlotIndex(int32_t index)
{
    CQuizIndexFile idx;
    idx.SetPath(GetFilePath(index + 1, 3));
    if (!idx.ReadHeader()) {
        return 0;
    }
    QuizSlotInfo& s = m_PackList.slots[index];
    s.firstNumber = idx.m_iBase;
    s.count = idx.m_iCount;
    s.lastNumber = idx.m_iBase + idx.m_iCount - 1;
    return 1;
}

// Tests the files in a fixed order: present, checksum, format, version, index header. The first
// failure decides the code, and the slot counts as loaded only after all of them. Takes the index
// from 0, while GetFilePath wants the slot from 1. Use CheckSlot to have a failure repaired.
int32_t CQuizMgr::LoadSlot(int32_t index, int32_t skip)
{
    if (index < 0 || index >= QUIZ_SLOTS) {
        return QUIZCHECK_MISSING;
    }
    QuizSlotInfo& s = m_PackList.slots[index];
    // The special genre's slot is filled from its own settings on every load, because reading a
    // pack list overwrites the table entry.
    if (index == 63) {
        s.defined = m_SpGenre.valid;
        s.fileNumber = m_SpGenre.packNumber;
        s.startDate = m_SpGenre.startDate;
        s.endDate = m_SpGenre.endDate;
        s.expectedVersion = m_SpGenre.targetVersion;
    }
    if (!s.defined) {
        return QUIZCHECK_MISSING;
    }
    // Cleared before any file is opened, so a slot that fails from here on drops out of the counts
    // and the draws.
    s.loaded = 0;
    s.active = 0;
    CPackFile quiz;
    CPackFile image;
    // Both paths share one buffer; this works because the first file is opened before the second
    // path is made.
    if (!quiz.OpenRead(GetFilePath(index + 1, 0)) || !image.OpenRead(GetFilePath(index + 1, 1))) {
        return QUIZCHECK_MISSING;
    }
    // skip leaves out the checksums alone; format, version and index header are still tested.
    if (!skip) {
        CQuizIndexFile idx;
        idx.SetPath(GetFilePath(index + 1, 3));
        if (!quiz.Verify() || !image.Verify() || !idx.Verify()) {
            return QUIZCHECK_CHECKSUM;
        }
    }
    if (quiz.GetFormatWord() != PackFormat::kQuizFormat || image.GetFormatWord() != PackFormat::kQuizFormat) {
        return QUIZCHECK_FORMAT;
    }
    // An expected version of 0 or less accepts any version. Otherwise both files must carry it, so
    // a set mixed from two deliveries fails.
    if (s.expectedVersion > 0 && (quiz.GetVersionWord() != uint32_t(s.expectedVersion) ||
                                  image.GetVersionWord() != uint32_t(s.expectedVersion))) {
        return QUIZCHECK_VERSION;
    }
    if (!LoadSlotIndex(index)) {
        return QUIZCHECK_CHECKSUM;
    }
    s.loaded = 1;
    const int32_t today = WzMisc::GetUintDate();
    // Dates are numbers such as 20090401, so they compare in calendar order. Both end days count
    // as active, and an end date of 0 means no end. A slot outside its dates is still ready: there
    // is nothing to repair about it.
    s.active = today >= s.startDate && !(s.endDate > 0 && s.endDate < today) ? 1 : 0;
    return QUIZCHECK_READY;
}

namespace {
// Works from a file number and names the delivered folder in every case, unlike GetFilePath, which
// starts from a slot.
std::string DeliveredFile(int32_t fileNumber, int32_t kind)
{
    char name[32];
    snprintf(name, sizeof(name), kFileNames[kind], fileNumber);
    return std::string(kDeliveredDir) + name;
}
} // namespace

// A file that is already gone is no error, so the results of remove are ignored.
void CQuizMgr::RemoveFiles(int32_t fileNumber)
{
    for (int32_t kind = 0; kind < 6; kind++) {
        remove(SysRoot_Path(DeliveredFile(fileNumber, kind)).c_str());
    }
}

// Second chance for a set that failed its check: remove the bad files, unpack the pack of the same
// number, and run the check once more. Without a pack the first code is returned; with one, the
// code of the second check. check is LoadSlot or VerifyPack, and arg is the index it takes.
int32_t CQuizMgr::Repair(int32_t fileNumber, int32_t shipped, int32_t firstCode,
                         int32_t (CQuizMgr::*check)(int32_t, int32_t), int32_t arg, int32_t skip)
{
    // The old files go before unpacking, so a file the pack lacks can't survive from the old set
    // and be mixed with the new ones. Shipped files are not removed.
    if (!shipped) {
        RemoveFiles(fileNumber);
    }
    char pack[64];
    snprintf(pack, sizeof(pack), kPackPath, fileNumber);
    if (!Exists(pack)) {
        return firstCode;
    }
    // Only the six files of this number, named one by one, into a folder of their own; of those
    // only a regular file with no other link moves into the data folder. A link, pipe, device or
    // folder under a quiz file's name (or anything a named folder held) is removed with the
    // unpacking folder, never followed, so the loaders meet nothing but plain files.
    SysRoot_RemoveTree(kUnpackDir);
    SysRoot_MakeDirs(kUnpackDir);
    // The renames below need the folder to exist.
    SysRoot_MakeDirs(kDeliveredDir);
    // These five entries come first, so the name of file kind k is argv[5 + k]; the loop after the
    // run relies on that.
    std::vector<std::string> argv = {"tar", "-xf", SysRoot_Path(pack), "-C", SysRoot_Path(kUnpackDir)};
    for (int32_t kind = 0; kind < 6; kind++) {
        char name[32];
        snprintf(name, sizeof(name), kFileNames[kind], fileNumber);
        argv.emplace_back(name);
    }
    // The exit status is not used: tar also reports an error when one of the names is not in the
    // pack, though it unpacks the others. The check below decides.
    Cmd_Run(argv);
    for (size_t kind = 0; kind < 6; kind++) {
        const std::string from = SysRoot_Path(std::string(kUnpackDir) + argv[5 + kind]);
        struct stat st;
        if (lstat(from.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
            // A rename puts the whole file in place in one step, but works only while both folders
            // are on the same file system.
            rename(from.c_str(), SysRoot_Path(DeliveredFile(fileNumber, int32_t(kind))).c_str());
        }
    }
    SysRoot_RemoveTree(kUnpackDir);
    const int32_t code = (this->*check)(arg, skip);
    // From here on the pack itself is known to be bad. It is deleted with its files, so that the
    // next check does not unpack it again and the number can be asked for as missing.
    if (code == QUIZCHECK_READY || shipped) {
        return code;
    }
    RemoveFiles(fileNumber);
    remove(SysRoot_Path(pack).c_str());
    return code;
}

// Loads a slot and, when that fails, tries to repair it from its pack. Returns 1 (ready) or the
// code of the failure. A slot that loads at once costs no unpacking.
int32_t CQuizMgr::CheckSlot(int32_t slot, int32_t skip)
{
    if (slot < 1 || slot > 64) {
        return QUIZCHECK_MISSING;
    }
    // An undefined slot stops here: its file number would be -1, and the repair must not run with
    // that.
    if (slot == 64 ? !m_SpGenre.valid : !m_PackList.slots[slot - 1].defined) {
        return QUIZCHECK_MISSING;
    }
    const int32_t code = LoadSlot(slot - 1, skip);
    if (code == QUIZCHECK_READY) {
        return code;
    }
    return Repair(SlotFileNumber(slot), slot == 1 || slot == 2, code, &CQuizMgr::LoadSlot, slot - 1, skip);
}

// Checks an earlier special genre pack by its file number. Only the question and the banner file
// are needed, so images and index are not looked at. Success is remembered in checked, which takes
// the pack off the list of missing files.
int32_t CQuizMgr::VerifyPack(int32_t index, int32_t skip)
{
    if (index < 0 || index >= 16) {
        return QUIZCHECK_MISSING;
    }
    QuizPrevPack& p = m_SpGenre.prev[index];
    // A pack that need not be kept counts as checked without any file being there.
    if (!p.keep) {
        p.checked = 1;
        return QUIZCHECK_READY;
    }
    CPackFile quiz;
    CPackFile banner;
    if (!quiz.OpenRead(DeliveredFile(p.packNumber, 0).c_str()) ||
        !banner.OpenRead(DeliveredFile(p.packNumber, 2).c_str())) {
        return QUIZCHECK_MISSING;
    }
    if (!skip && (!quiz.Verify() || !banner.Verify())) {
        return QUIZCHECK_CHECKSUM;
    }
    if (quiz.GetFormatWord() != PackFormat::kQuizFormat) {
        return QUIZCHECK_FORMAT;
    }
    if (p.expectedVersion > 0 && quiz.GetVersionWord() != uint32_t(p.expectedVersion)) {
        return QUIZCHECK_VERSION;
    }
    p.checked = 1;
    return QUIZCHECK_READY;
}

int32_t CQuizMgr::CheckPack(int32_t index, int32_t skip)
{
    const int32_t code = VerifyPack(index, skip);
    // The index is tested again because VerifyPack answers a bad one with a code like any other
    // failure, and the table must not be read with it.
    if (code == QUIZCHECK_READY || index < 0 || index >= 16) {
        return code;
    }
    const int32_t pack = m_SpGenre.prev[index].packNumber;
    return Repair(pack, pack == 0 || pack == 1, code, &CQuizMgr::VerifyPack, index, skip);
}

// Tells whether questions may be drawn from a slot index. Starts from the mask of active slots,
// removes what the players concerned can't use, then applies the special rules for the first two
// slots. A slot disabled in disabledSlots is refused before all of that.
int32_t CQuizMgr::IsSlotUsable(int32_t index)
{
    if (index < 0 || index >= QUIZ_SLOTS || (m_PackList.disabledSlots >> index) & 1) {
        return 0;
    }
    uint64_t m = 0;
    for (int32_t i = 0; i < QUIZ_SLOTS; i++) {
        if (m_PackList.slots[i].active) {
            // The 1 has to be 64 bits wide, since the shift goes up to 63.
            m |= uint64_t(1) << i;
        }
    }
    const int32_t type = g_links.gameType();
    const int32_t seq = g_links.gameSequence();
    int32_t ptype = 0;
    uint64_t mask = 0;
    // Here each seat of player type 2 narrows the mask to the slots it has too. Active slots 1101
    // and a seat with 0101 (in binary) leave 0101, so a slot stays only if all such seats have it.
    if (type == 6 || type == 4 || (type == 7 && seq != 37)) {
        for (int32_t seat = 0; seat < 4; seat++) {
            if (g_links.seatPlayer(seat, &ptype, &mask) && ptype == 2) {
                m &= mask;
            }
        }
    } else {
        const int32_t rt = g_links.rivalPlayerType();
        const int32_t rival = g_links.rivalSeat();
        // Otherwise only the rival counts. The mask is read after seatPlayer has reported success,
        // as the last of the conditions.
        if (rt != 0 && rt != 3 && seq == 44 && rival >= 0 && g_links.seatPlayer(rival, &ptype, &mask)) {
            m &= mask;
        }
    }
    if (index == 1) {
        // The second shipped file stands in for slot index 2 only while that one cannot be drawn.
        const bool twoUsable = !((m_PackList.disabledSlots >> 2) & 1) && ((m >> 2) & 1);
        // Exactly the opposite of what index 2 would get, so the two are not drawn from together.
        return twoUsable ? 0 : 1;
    }
    // Index 0 stays usable whatever the date or the players' masks say, which leaves a draw at
    // least one slot unless that one is disabled.
    m |= 3;
    return int32_t((m >> index) & 1);
}

// Ends the quiz task and the one waiting to follow it, each if it exists. The quiz state is reset
// only together with a running task, so a second call leaves it alone.
void CQuizMgr::EndQuizTask()
{
    if (m_pQuizTask != nullptr) {
        m_pQuizTask->Kill();
        m_pQuizTask = nullptr;
        m_iQuizEnded = 1;
        m_fScoreScale = 1.0f;
        // -1 means no quiz; QuizMgr_GetQuizKind and QuizMgr_GetModeValue hand it out as it is.
        m_iQuizKind = -1;
        m_iQuestionId = -1;
        m_pTodaysQuiz = nullptr;
    }
    if (m_pPendingTask != nullptr) {
        m_pPendingTask->Kill();
        m_pPendingTask = nullptr;
    }
}

void CQuizMgr::EndQuiz()
{
    EndQuizTask();
    if (m_pSubMgr != nullptr) {
        m_pSubMgr->Kill();
        m_pSubMgr = nullptr;
    }
}

// The delivered list is tried first and the shipped one is the fallback. Unlike ReloadSteps, this
// does not run QuizDataCheck_Run, and the slots of a freshly read list are not active yet.
void CQuizMgr::LoadData()
{
    LoadSpGenre();
    if (!LoadPackList(0)) {
        LoadPackList(1);
    }
    LoadDeleted();
    LoadNews();
    WzMisc::RandomIndexTable(m_News.order, 100);
    EndQuiz();
}

void CQuizMgr::ReloadSteps(int32_t clearPass)
{
    LoadSpGenre();
    if (!LoadPackList(0)) {
        LoadPackList(1);
    }
    LoadDeleted();
    LoadNews();
    // Has to follow the special genre and the list: both say which files a slot needs, and reading
    // the list clears what earlier checks found.
    QuizDataCheck_Run();
    WzMisc::RandomIndexTable(m_News.order, 100);
    ClearHistory();
    if (clearPass) {
        m_iPassFlag = 0;
    }
    EndQuiz();
}

void CQuizMgr::ClearHistory()
{
    memset(m_aRecent, 0, sizeof(m_aRecent));
    m_iRecentCount = 0;
    for (PnString& k : m_aKanjiKeys) {
        k.Release();
    }
    m_iKanjiCount = 0;
}

void CQuizMgr::Reload() { ReloadSteps(0); }

// Differs from Reload in one point: the pass flag is cleared as well.
void CQuizMgr::ReloadForGame() { ReloadSteps(1); }

// ---- free functions

void QuizMgr_LoadData(CQuizMgr* mgr)
{
    if (mgr != nullptr) {
        mgr->LoadData();
    }
}

void QuizMgr_Reload()
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->Reload();
    }
}

void QuizMgr_ReloadForGame()
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->ReloadForGame();
    }
}

// Returns v unchanged.
int32_t QuizMgr_ResetForPlay(int32_t v)
{
    if (CQuizMgr* m = g_pQuizMgr) {
        // What the game's reload resets, without reading the files again: the attract's reload has
        // read them before the credit, and a frame that checks every slot stalls the card-in.
        m->ClearHistory();
        m->m_iPassFlag = 0;
        m->EndQuiz();
        memset(m->m_aReactions, 0, sizeof(m->m_aReactions));
        m->m_iSeatEffectTimer = 0;
        m->m_iScoreReactionTimer = 0;
    }
    return v;
}

int32_t QuizMgr_CheckSlot(int32_t slot, int32_t skip)
{
    // Without a manager a slot counts as ready, while QuizMgr_CheckPack below reports a pack as
    // missing.
    return g_pQuizMgr != nullptr ? g_pQuizMgr->CheckSlot(slot, skip) : QUIZCHECK_READY;
}

int32_t QuizMgr_CheckPack(int32_t index, int32_t skip)
{
    return g_pQuizMgr != nullptr ? g_pQuizMgr->CheckPack(index, skip) : QUIZCHECK_MISSING;
}

int32_t QuizMgr_IsSlotEnabled(int32_t slot)
{
    if (g_pQuizMgr == nullptr || slot < 1 || slot > 64) {
        return 0;
    }
    // For slots 1-63 this means defined in the list, not loaded or within its dates; slot 64
    // follows the special genre's own flag.
    return slot == 64 ? g_pQuizMgr->m_SpGenre.enabled : g_pQuizMgr->m_PackList.slots[slot - 1].defined;
}

const char* QuizMgr_GetSlotName(int32_t slot)
{
    if (g_pQuizMgr == nullptr || slot < 1 || slot > 64) {
        return "";
    }
    return slot == 64 ? "SP " : g_pQuizMgr->m_PackList.slots[slot - 1].name;
}

// Takes the index from 0. -1 means that no such slot is defined, 0 that it is defined but not
// active (or empty).
int32_t QuizMgr_GetSlotCount(int32_t index)
{
    if (g_pQuizMgr == nullptr || index < 0 || index >= QUIZ_SLOTS) {
        return -1;
    }
    const QuizSlotInfo& s = g_pQuizMgr->m_PackList.slots[index];
    return !s.defined ? -1 : s.active ? s.count : 0;
}

// With flag 1 the special genre alone is counted, with any other value slots 1-63 without it.
int32_t QuizMgr_GetTotalCount(int32_t flag)
{
    if (g_pQuizMgr == nullptr) {
        return 0;
    }
    const QuizSlotInfo* slots = g_pQuizMgr->m_PackList.slots;
    if (flag == 1) {
        return g_pQuizMgr->m_SpGenre.enabled && slots[63].active ? slots[63].count : 0;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < 63; i++) {
        n += slots[i].active ? slots[i].count : 0;
    }
    return n;
}

// Searches downwards from slot 63, leaving out the special genre's slot 64. The result counts from
// 1, so 0 is free to mean none.
int32_t QuizMgr_GetLastSlot()
{
    for (int32_t i = 62; g_pQuizMgr != nullptr && i >= 0; i--) {
        if (g_pQuizMgr->m_PackList.slots[i].defined) {
            return i + 1;
        }
    }
    return 0;
}

// Bit i stands for slot i + 1. This is the plain active state, without the disabled slots and
// player masks that IsSlotUsable adds.
uint64_t QuizMgr_GetActiveSlotMask()
{
    uint64_t m = 0;
    for (int32_t i = 0; g_pQuizMgr != nullptr && i < QUIZ_SLOTS; i++) {
        if (g_pQuizMgr->m_PackList.slots[i].active) {
            m |= uint64_t(1) << i;
        }
    }
    return m;
}

int32_t QuizMgr_GetSlotFileVersion(int32_t slot)
{
    if (g_pQuizMgr == nullptr || slot < 1 || slot > 64) {
        return 0;
    }
    QuizSlotInfo& s = g_pQuizMgr->m_PackList.slots[slot - 1];
    const QuizSpGenre& g = g_pQuizMgr->m_SpGenre;
    // The entry of slot 64 may not have been filled since the list was read, so it is brought up
    // to date as in LoadSlot.
    if (slot == 64 && g.valid) {
        s.defined = 1;
        s.fileNumber = g.packNumber;
        s.startDate = g.startDate;
        s.endDate = g.endDate;
        s.expectedVersion = g.targetVersion;
    }
    CPackFile f;
    // Asks the file itself, so the version is known even for a slot that has not been loaded. No
    // checksum is tested.
    if (!s.defined || !f.OpenRead(g_pQuizMgr->GetFilePath(slot, 0)) || f.GetFormatWord() != PackFormat::kQuizFormat) {
        return 0;
    }
    return int32_t(f.GetVersionWord());
}

uint32_t QuizMgr_GetSlotFileChecksum(int32_t slot)
{
    CPackFile f;
    // There is no upper limit on purpose of the call to GetFilePath: a number above 64 is taken as
    // a file number.
    if (g_pQuizMgr == nullptr || slot < 1 || !f.OpenRead(g_pQuizMgr->GetFilePath(slot, 0))) {
        return 0;
    }
    return f.GetChecksumWord();
}

int32_t QuizMgr_GetMatchingVersion() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_PackList.matchingVersion : 0; }

const char* QuizMgr_GetPackVersionText()
{
    return g_pQuizMgr != nullptr ? g_pQuizMgr->m_PackList.packVersion.GetText() : "";
}

// Walks from slot 1 as long as the next slot is active or has a negative data version, and keeps
// the last data version between 3500 and 3509. Active slots with 3500, 3500 and 3502 followed by
// an inactive one give 2.
int32_t QuizMgr_GetDataRevision()
{
    if (g_pQuizMgr == nullptr || !g_pQuizMgr->m_PackList.slots[0].active) {
        return 0;
    }
    const QuizSlotInfo* s = g_pQuizMgr->m_PackList.slots;
    int32_t remembered = -1;
    for (int32_t i = 0; i < 63; i++) {
        if (s[i].dataVersion >= 3500 && s[i].dataVersion <= 3509) {
            remembered = s[i].dataVersion;
        }
        if (i + 1 >= 63 || !(s[i + 1].dataVersion < 0 || s[i + 1].active)) {
            break;
        }
    }
    if (remembered < 0) {
        return 0;
    }
    const int32_t r = remembered - 3500;
    return r < 0 ? 0 : r > 9 ? 9 : r;
}

// The list is built anew on each call: the special genre, then the slots, then the earlier packs.
// A caller counts n up from 0 until it gets -1; a check in between can shorten the list and shift
// the entries.
int32_t QuizMgr_GetMissingFileNumber(int32_t n)
{
    if (g_pQuizMgr == nullptr || n < 0) {
        return -1;
    }
    const CQuizMgr& m = *g_pQuizMgr;
    std::vector<int32_t> list;
    if (m.m_SpGenre.valid && !m.m_PackList.slots[63].loaded) {
        list.push_back(m.m_SpGenre.packNumber);
    }
    for (int32_t i = 0; i < 63; i++) {
        const QuizSlotInfo& s = m.m_PackList.slots[i];
        // Numbers below 10 are left out, so the shipped files 1 and 2 are not reported.
        if (s.defined && !s.loaded && s.fileNumber >= 10) {
            list.push_back(s.fileNumber);
        }
    }
    const int32_t current = m.m_SpGenre.valid ? m.m_SpGenre.packNumber : 0;
    for (const QuizPrevPack& p : m.m_SpGenre.prev) {
        // The current special genre pack may be among the earlier ones too; it was listed at the
        // top already.
        if (p.used && p.keep && !p.checked && p.packNumber != current) {
            list.push_back(p.packNumber);
        }
    }
    return size_t(n) < list.size() ? list[size_t(n)] : -1;
}

int32_t QuizMgr_Exists() { return g_pQuizMgr != nullptr ? 1 : 0; }

void QuizMgr_Pause()
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->OrTaskFlags(0x0ED00000u);
    }
}

void QuizMgr_Resume()
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->ClearTaskFlags(0x0ED00000u);
    }
}

int32_t QuizMgr_IsPaused()
{
    // Looks at part of the bits that QuizMgr_Pause sets, and all of that part must be set: one of
    // them set for another reason is no pause.
    return g_pQuizMgr != nullptr && (g_pQuizMgr->GetTaskFlags() & 0x0D00000u) == 0x0D00000u ? 1 : 0;
}

void QuizMgr_Kill()
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->Kill();
    }
}

namespace {
// The image archive of a usable slot, opened; 0 when the slot or the image is not there.
int32_t OpenImageArchive(int32_t slot, int32_t image, CPackFile* f)
{
    if (g_pQuizMgr == nullptr || slot < 1 || slot > 64 || image < 0 || !QuizMgr_IsSlotEnabled(slot)) {
        return 0;
    }
    // On success the archive stays open in f for the caller to read the entry.
    return f->OpenRead(g_pQuizMgr->GetFilePath(slot, 1)) && uint32_t(image) < f->GetEntryCount() ? 1 : 0;
}

// A texture from a whole image file in memory; none when the bytes make no usable texture. The
// bytes go right after, so a deferred texture system without kept copies uploads at once.
HyBase* MakeTexture(const void* data, uint32_t size)
{
    auto* t = new HyTexture(data, size);
    if (t->IsUnusable()) {
        delete t;
        return nullptr;
    }
    Bank_SettleTexture(t);
    return t;
}

HyBase* TextureOfEntry(CPackFile* f, uint32_t n)
{
    const uint32_t size = f->GetEntrySize(n);
    if (size == 0) {
        return nullptr;
    }
    // The size comes from the file, so a failed allocation is turned into no texture instead of an
    // exception.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
    if (!bytes || !f->ReadEntry(n, bytes.get(), size)) {
        return nullptr;
    }
    return MakeTexture(bytes.get(), size);
}
} // namespace

// Tests that the entry is there; its bytes are not read, so QuizMgr_GetQuizImage may still return
// null for it.
int32_t QuizMgr_HasQuizImage(int32_t slot, int32_t image)
{
    CPackFile f;
    return OpenImageArchive(slot, image, &f);
}

// Makes a new texture on each call and keeps no pointer to it, unlike the banners below.
HyBase* QuizMgr_GetQuizImage(int32_t slot, int32_t image)
{
    CPackFile f;
    return OpenImageArchive(slot, image, &f) ? TextureOfEntry(&f, uint32_t(image)) : nullptr;
}

// The value is the current question id, or -1 while there is none.
int32_t QuizMgr_GetModeValue() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_iQuestionId : -1; }

int32_t QuizMgr_GetEventValue() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_iEvent1 : 0; }

void QuizMgr_SetText(const char* text)
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->m_Text = text != nullptr && text[0] != 0 ? text : nullptr;
    }
}

void QuizMgr_ClearText() { QuizMgr_SetText(nullptr); }

float QuizMgr_GetScoreScale() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_fScoreScale : 1.0f; }

void QuizMgr_SetScoreScale(float scale)
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->m_fScoreScale = scale;
    }
}

void QuizMgr_SetQuizLevel(int32_t level)
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->m_iQuizLevel = level;
    }
}

void QuizMgr_SetSurvivalCount(int32_t count)
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->m_iSurvivalCount = count;
    }
}

void* QuizMgr_GetTodaysQuizData() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_pTodaysQuiz : nullptr; }

void QuizMgr_SetTodaysQuizData(void* record)
{
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->m_pTodaysQuiz = record;
    }
}

int32_t QuizMgr_IsAnswerMarkOn() { return 0; }

int32_t QuizMgr_GetReservedFlag() { return 0; }

int32_t QuizMgr_HasQuizTask() { return g_pQuizMgr != nullptr && g_pQuizMgr->m_pQuizTask != nullptr ? 1 : 0; }

// The previous quiz task is not killed: it stays in the tree until it ends itself.
int32_t QuizMgr_PromotePendingTask()
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr || m->m_pPendingTask == nullptr) {
        return 0;
    }
    m->m_pQuizTask = m->m_pPendingTask;
    m->m_iEvent1 = 0;
    // Cleared because the task now belongs to m_pQuizTask; with both pointers set, EndQuizTask
    // would kill it twice.
    m->m_pPendingTask = nullptr;
    m->m_iQuizEnded = 0;
    return 1;
}

// The hook comes first and works even without a manager. -1 means that nobody was there to answer.
int32_t QuizMgr_SubQuery(int32_t command, int32_t a, int32_t b)
{
    if (g_subQuery != nullptr) {
        return g_subQuery(command, a, b);
    }
    CQuizMgr* m = g_pQuizMgr;
    return m != nullptr && m->m_pSubMgr != nullptr ? m->m_pSubMgr->Query(command, a, b) : -1;
}

int32_t QuizMgr_CallTask(int32_t type, int32_t a, int32_t b)
{
    CQuizMgr* m = g_pQuizMgr;
    // The cast gives null both for no task and for a task of another class, and either one is
    // answered with -1.
    CQuizTask* task = m != nullptr ? dynamic_cast<CQuizTask*>(m->m_pQuizTask) : nullptr;
    return task != nullptr ? task->OnEvent(type, a, b) : -1;
}

int32_t QuizMgr_SubCommand(int32_t command, int32_t a, int32_t b)
{
    CQuizMgr* m = g_pQuizMgr;
    return m != nullptr && m->m_pSubMgr != nullptr ? m->m_pSubMgr->Command(command, a, b) : -1;
}

void QuizMgr_SetSubQuery(QuizSubQueryFn fn) { g_subQuery = fn; }

// ---- index records, credit texts, banners

int32_t QuizMgr_GetIndexRecord(uint8_t* record, int32_t id)
{
    if (g_pQuizMgr == nullptr || record == nullptr) {
        return 0;
    }
    // An id is slot * 1000000 + position: 3000077 is position 77 of slot 3. An id of -1 gives
    // position -1, which the read refuses.
    const int32_t slot = id / 1000000;
    const int32_t n = id % 1000000;
    // Slot 99 has no index file. Its record is made up here, with the format that suits the kind
    // being played: kind 17 gets 2, and a kind in none of the lists gets 0.
    if (slot == 99) {
        static const struct {
            int32_t format;
            int32_t kinds[10];
        } kFormats[] = {{4, {0, 16, 38, -1}},
                        {2, {1, 4, 6, 17, 19, 23, 28, 32, 43, -1}},
                        {1, {2, 24, 26, 27, -1}},
                        {9, {7, 20, 40, -1}}};
        int32_t format = 0;
        for (const auto& f : kFormats) {
            for (int32_t i = 0; i < 10 && f.kinds[i] >= 0; i++) {
                if (f.kinds[i] == g_pQuizMgr->m_iQuizKind) {
                    format = f.format;
                }
            }
        }
        memset(record, 0, 16);
        record[0] = 1;
        record[4] = 1;
        record[8] = uint8_t(format);
        record[9] = 1;
        record[10] = 1;
        record[11] = 0;
        record[12] = 1;
        record[13] = 0;
        return 1;
    }
    return CQuizIndexCache::ReadRecord(slot, n, record, [](int32_t s) { return g_pQuizMgr->GetFilePath(s, 3); });
}

// Finds the first line "number,text" with the given number and unescapes what follows the comma.
// text must have room for 4096 bytes and is an empty string when 0 is returned.
int32_t QuizMgr_GetCreditText(int32_t slot, int32_t number, char* text)
{
    if (text == nullptr) {
        return 0;
    }
    text[0] = 0;
    if (g_pQuizMgr == nullptr) {
        return 0;
    }
    FILE* fp = SysRoot_OpenRegular(g_pQuizMgr->GetFilePath(slot, 5), "r");
    if (fp == nullptr) {
        return 0;
    }
    std::unique_ptr<char[]> line(new char[4096]);
    int32_t found = 0;
    // A file whose first line does not start with this mark is not searched.
    if (fgets(line.get(), 4096, fp) != nullptr && strncmp(line.get(), "QUIZCOPYRIGHT V1.00", 19) == 0) {
        while (!found && fgets(line.get(), 4096, fp) != nullptr) {
            line[strcspn(line.get(), "\r\n")] = 0;
            char* comma = strchr(line.get(), ',');
            if (comma == nullptr) {
                continue;
            }
            *comma = 0;
            if (atoi(line.get()) == number) {
                WzMisc::UnescapeText(comma + 1, text, 4096);
                found = 1;
            }
        }
    }
    fclose(fp);
    return found;
}

// The manager owns the texture and releases it in QuizMgr_DeleteEffect or its destructor, so a
// caller only borrows it. The cache goes by banner number alone, whatever the slot.
HyBase* QuizMgr_GetBannerImage(int32_t slot, int32_t banner)
{
    if (g_pQuizMgr == nullptr || banner < 0 || banner > 4) {
        return nullptr;
    }
    HyBase*& cached = g_pQuizMgr->m_pBanner[banner];
    if (cached != nullptr) {
        return cached;
    }
    // Copied because the path is used twice and the buffer behind GetFilePath is shared.
    const std::string path = g_pQuizMgr->GetFilePath(slot, 2);
    CPackFile f;
    if (!Exists(path.c_str()) || !f.OpenRead(path.c_str()) || !f.Verify() || uint32_t(banner) >= f.GetEntryCount()) {
        return nullptr;
    }
    // A failed texture is stored as null, so the next call tries again.
    cached = TextureOfEntry(&f, uint32_t(banner));
    return cached;
}

HyBase* QuizMgr_GetSpGenreBanner(int32_t banner)
{
    return g_pQuizMgr != nullptr && g_pQuizMgr->m_SpGenre.enabled ? QuizMgr_GetBannerImage(64, banner) : nullptr;
}

// Releases one cached banner, or all five for a negative number. Each pointer is cleared so that
// the next request loads the banner from its file.
void QuizMgr_DeleteEffect(int32_t banner)
{
    for (int32_t b = 0; g_pQuizMgr != nullptr && b < 5; b++) {
        HyBase*& p = g_pQuizMgr->m_pBanner[b];
        if ((banner < 0 || banner == b) && p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
}
