// itemmgr.cpp -- the item manager: the catalogue read from item35.ini (shipped, then the delivered
// copy when its version is not lower), its lookups and versions, the entry record's picture loader
// and the item packages' delivery pass
//
// item35.ini:  [Const] version
//              [Type%01d-%04d] (type 0-4, index 0000-1023) name comment get get_type get_subtype
//              get_num get_num2 custom priority model texture motion image deadline
// A missing section is an absent entry (index -1); other section names are not read.
//
// Index: [entry record] [catalogue] [free functions] [delivery]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/misc/text.h"
#include "app/sysinfo.h"
#include "displays/widgets/inifields.h"
#include "displays/widgets/internal/itempicture.h"
#include "displays/widgets/itemmgr.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "graphics/hytexture.h"
#include "host/log/vqlog.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "resource/databank.h"
#include "resource/inifile.h"
#include "system/downloadctl.h"
#include "system/transfer.h"

namespace {

// An entry's integer fields (its texts are read beside them).
constexpr IniIntField<CItemData> kItemFields[] = {
    {"get", &CItemData::get},           {"get_type", &CItemData::get_type}, {"get_subtype", &CItemData::get_subtype},
    {"get_num", &CItemData::get_num},   {"get_num2", &CItemData::get_num2}, {"custom", &CItemData::custom},
    {"priority", &CItemData::priority}, {"deadline", &CItemData::deadline},
};

// Relative, so it is found from the working folder: with the program in run/bin, "../../data" lies
// beside "run".
constexpr const char* kShippedIni = "../../data/table/item35.ini";
// The doubled slashes change nothing, as POSIX reads a run of slashes as one.
constexpr const char* kDeliveredIni = "/home/disk1//share/table//item35.ini";
constexpr const char* kShippedFolder = "../../data/table";
// Keeps its trailing slash: ItemPicture_Start hands an absolute folder on as it stands, while a
// relative one such as kShippedFolder is resolved and gets its slash there.
constexpr const char* kDeliveredFolder = "/home/disk1//share/table/";
constexpr const char* kDeliveryList = "/home/disk1//share/table//item_delivery35.ini";
constexpr const char* kLine = "-----------------------";

// Set by the CItemMgr constructor, cleared by delete_ItemMgr or by the destructor, whichever comes
// first.
CItemMgr* g_pItemMgr = nullptr;

// Cuts a text that is too long but always ends it: a 70-byte name going into name[64] keeps its
// first 63 bytes. A null text becomes an empty one.
void CopyText(char* out, size_t size, const char* text) { std::snprintf(out, size, "%s", text != nullptr ? text : ""); }

void Banner(const char* what)
{
    DebugLog("%s", kLine);
    DebugLog("%s", what);
    DebugLog("%s", kLine);
}

// Tries a real open, so a file that exists but may not be read counts as missing too.
bool Readable(const std::string& path)
{
    FILE* fp = std::fopen(SysRoot_Path(path).c_str(), "rb");
    if (fp == nullptr) {
        return false;
    }
    std::fclose(fp);
    return true;
}

} // namespace

// ---- [entry record]

void CItemData::Clear()
{
    type = 0;
    // -1 and not 0 marks an absent entry, since 0 is a valid index.
    index = -1;
    name[0] = comment[0] = model[0] = texture[0] = motion[0] = image[0] = 0;
    get = get_type = get_subtype = get_num = get_num2 = custom = priority = deadline = 0;
    m_pTexture = nullptr;
    m_iShipped = 0;
    m_iLoadStep = 0;
    m_pFile = nullptr;
}

// The nulled pointers let this run twice, as it does when a caller releases a record before its
// destructor. m_iLoadStep and m_iShipped are kept, so a record whose loading was done does not
// load again until Clear.
void CItemData::Release()
{
    if (m_pTexture != nullptr) {
        m_pTexture->Release();
        m_pTexture = nullptr;
    }
    delete m_pFile;
    m_pFile = nullptr;
}

void CItemData::CopyFrom(const CItemData& o)
{
    // memcpy must not be given overlapping buffers, which a self-assignment would do.
    if (&o == this) {
        return;
    }
    type = o.type;
    index = o.index;
    std::memcpy(name, o.name, sizeof name);
    std::memcpy(comment, o.comment, sizeof comment);
    get = o.get;
    get_type = o.get_type;
    get_subtype = o.get_subtype;
    get_num = o.get_num;
    get_num2 = o.get_num2;
    custom = o.custom;
    priority = o.priority;
    std::memcpy(model, o.model, sizeof model);
    std::memcpy(texture, o.texture, sizeof texture);
    std::memcpy(motion, o.motion, sizeof motion);
    std::memcpy(image, o.image, sizeof image);
    deadline = o.deadline;
}

// A state machine called until it returns 1. Step 1 starts the read, step 2 waits for it, and
// ItemPicture_Finish moves the step on: to 3 with a texture or after the shipped folder was tried,
// else back to 1 with m_iShipped set. With no picture in either folder the steps run 0, 1, 2, 1,
// 2, 3 and the sixth call returns 1, so done does not mean that m_pTexture exists.
int32_t CItemData::LoadImage()
{
    switch (m_iLoadStep) {
    case 0: m_iLoadStep = 1; return 0;
    case 1: {
        m_iLoadStep = 2;
        // An absent entry opens no file. Step 2 then finds no handle and counts it as a failed
        // read, so the loader still reaches its end.
        if (index == -1) {
            return 0;
        }
        char file[128];
        std::snprintf(file, sizeof file, "image/%s.dds", image);
        ItemPicture_Start(m_pFile, m_iShipped != 0 ? kShippedFolder : kDeliveredFolder, file);
        return 0;
    }
    case 2: ItemPicture_Finish(m_pFile, m_pTexture, &m_iShipped, &m_iLoadStep); return 0;
    default: return 1;
    }
}

// ---- [catalogue]

CItemMgr::CItemMgr(PnTask* parent) : PnTask(parent)
{
    // Registered here and not in new_ItemMgr, which drops the pointer that new returns.
    g_pItemMgr = this;
    DataBankMgr_ReqLoad("v2_tablescore", 0, 0);
    // Must come before the loads: version 0 lets the shipped table in whatever its version, and
    // SetComSetTable has to fill m_ComSet after it was zeroed.
    Clear();
    const int32_t shipped = LoadIniFile(kShippedIni);
    // Read second, so that it lies over the shipped entries. With shipped version 7, a delivered 7
    // or 8 replaces them and a delivered 6 is turned down.
    const int32_t delivered = LoadIniFile(kDeliveredIni);
    DebugLog("%s", delivered != 0 ? "[CItemMgr]ITEMINI_FILE"
                   : shipped != 0 ? "[CItemMgr]ITEMINI_DEFAULT_FILE"
                                  : "[CItemMgr]ITEMINI ERROR");
    SetComSetTable();
}

CItemMgr::~CItemMgr()
{
    DataBankMgr_ReqFree("v2_tablescore", 0);
    // A newer manager may already be registered when this one is destroyed; the comparison leaves
    // that one in place.
    if (g_pItemMgr == this) {
        g_pItemMgr = nullptr;
    }
}

void CItemMgr::Clear()
{
    m_uVersion = 0;
    std::memset(m_aMaxIndex, 0, sizeof m_aMaxIndex);
    m_iListCount = 0;
    std::memset(m_ComSet, 0, sizeof m_ComSet);
}

// Fixed rows, the same whichever table was read. The constructor ignores the returned 35.
int32_t CItemMgr::SetComSetTable()
{
    static constexpr int32_t kComSet[10][5] = {
        {1, 0, 1, 1, 256}, {2, 0, 8, 8, 263},   {4, 0, 35, 35, 260}, {8, 0, 9, 40, 264}, {0, 0, 1, 5, 262},
        {6, 0, 6, 6, 261}, {3, 0, 34, 34, 263}, {5, 0, 15, 15, 270}, {8, 0, 7, 38, 262}, {10, 0, 18, 18, 273}};
    std::memcpy(m_ComSet, kComSet, sizeof m_ComSet);
    return 35;
}

namespace {
// Where a type's entry of the index is, or would go: the entries are kept by index.
template <typename Slots>
auto SlotAt(Slots& items, int32_t at)
{
    // Gives the first slot whose index is not below the one asked for, so callers must check both
    // for the end and for an equal index. With slots 0, 3 and 7, asking for 3 finds it; asking for
    // 5 gives slot 7, the place to insert 5 before.
    return std::lower_bound(items.begin(), items.end(), at, [](const auto& a, int32_t i) { return a.at < i; });
}
} // namespace

int32_t CItemMgr::LoadIniFile(const char* path)
{
    if (!Readable(path)) {
        VqLogDebug("%sが開けませんでした", path);
        return 0;
    }
    CIniFile ini;
    if (ini.LoadShared(path) == 0) {
        DebugLog("[CItemMgr]init error from file.");
        return 0;
    }
    const uint32_t version = uint32_t(ini.GetInt("Const", "version", 0));
    // Tested before any entry is touched, so a lower version leaves the catalogue as it was. An
    // equal version is read.
    if (version < m_uVersion) {
        return 0;
    }
    m_uVersion = version;
    for (int32_t t = 0; t < ITEMMGR_TYPES; ++t) {
        for (int32_t i = 0; i < ITEMMGR_ENTRIES; ++i) {
            char section[32];
            std::snprintf(section, sizeof section, "Type%01d-%04d", t, i);
            CIniSection* s = ini.FindSection(section);
            std::vector<Slot>& items = m_Items[t];
            auto slot = SlotAt(items, i);
            const bool held = slot != items.end() && slot->at == i;
            if (s == nullptr) {
                // The table now read is the whole truth: an entry only the earlier table had is
                // marked absent. Its texts and numbers stay in the slot, so index has to be tested
                // before they are used.
                if (held) {
                    slot->item.type = 0;
                    slot->item.index = -1;
                }
                continue;
            }
            if (!held) {
                slot = items.insert(slot, Slot{i, CItemData()}); // no picture of its own yet
            }
            CItemData& e = slot->item;
            e.type = t;
            e.index = i;
            // The indices rise, so the last one present stays: entries 0, 3 and 12 give 12. It is
            // an upper bound, not a count, and it keeps its earlier value for a type this table
            // has no entry of.
            m_aMaxIndex[t] = i;
            CopyText(e.name, sizeof e.name, s->GetString("name", ""));
            WzMisc::UnescapeText(s->GetString("comment", ""), e.comment, int32_t(sizeof e.comment));
            IniFields_Read(s, kItemFields, &e);
            CopyText(e.model, sizeof e.model, s->GetString("model", ""));
            CopyText(e.texture, sizeof e.texture, s->GetString("texture", ""));
            CopyText(e.motion, sizeof e.motion, s->GetString("motion", ""));
            CopyText(e.image, sizeof e.image, s->GetString("image", ""));
        }
    }
    return 1;
}

// The reference points into the type's vector, and a later LoadIniFile may insert there and move
// the slots. Use GetItem for a copy that is to be kept.
const CItemData& CItemMgr::Item(int32_t type, int32_t index) const
{
    static const CItemData kAbsent;
    if (type < 0 || type >= ITEMMGR_TYPES) {
        return kAbsent;
    }
    const std::vector<Slot>& items = m_Items[type];
    const auto slot = SlotAt(items, index);
    return slot != items.end() && slot->at == index ? slot->item : kAbsent;
}

bool CItemMgr::GetItem(CItemData* out, int32_t type, int32_t index) const
{
    // The range test alone is not enough: a type without entries has maximum 0, so index 0 passes
    // it and is refused as absent. On false, out is left untouched.
    if (type < 0 || type >= ITEMMGR_TYPES || index < 0 || index > m_aMaxIndex[type] || index >= ITEMMGR_ENTRIES ||
        Item(type, index).index == -1) {
        return false;
    }
    out->CopyFrom(Item(type, index));
    return true;
}

// 0 can mean that entry 0 is the last one, that the type has none, or that the type is out of
// range.
int32_t CItemMgr::GetMaxIndex(int32_t type) const { return type >= 0 && type < ITEMMGR_TYPES ? m_aMaxIndex[type] : 0; }

// ---- [free functions]

CItemMgr* ItemMgr_Get() { return g_pItemMgr; }

void new_ItemMgr(PnTask* parent)
{
    if (g_pItemMgr == nullptr) {
        new CItemMgr(parent);
        DebugLog("new_ItemMgr");
    }
}

void delete_ItemMgr()
{
    if (g_pItemMgr != nullptr) {
        g_pItemMgr->Kill();
        // Cleared at once, so lookups find no manager from here on and new_ItemMgr can make
        // another.
        g_pItemMgr = nullptr;
        DebugLog("delete_ItemMgr");
    }
}

bool ItemMgr_GetItem(CItemData* out, int32_t type, int32_t index)
{
    if (g_pItemMgr == nullptr) {
        return false;
    }
    Banner("ItemMgr_GetItem");
    return g_pItemMgr->GetItem(out, type, index);
}

int32_t ItemMgr_GetMaxIndex(int32_t type) { return g_pItemMgr != nullptr ? g_pItemMgr->GetMaxIndex(type) : 0; }

// Asks the delivered ini and not the manager, so it works without one. With version=120 delivered,
// 120 passes and 121 fails; 0 asks for nothing and passes without a file.
bool ItemMgr_CheckTableVersion(int32_t version)
{
    if (version == 0) {
        return true;
    }
    CIniFile ini;
    if (!Readable(kDeliveredIni) || ini.LoadShared(kDeliveredIni) == 0) {
        return false;
    }
    return ini.GetInt("Const", "version", 0) >= version;
}

int32_t ItemMgr_GetTableVersion(int32_t flag)
{
    // Any flag but 1 falls back to the shipped copy when the delivered one cannot be opened.
    const char* path = flag == 1 || !Readable(kDeliveredIni) ? kShippedIni : kDeliveredIni;
    if (!Readable(path)) {
        return -1;
    }
    CIniFile ini;
    if (ini.LoadShared(path) == 0) {
        return -2;
    }
    return ini.GetInt("Const", "version", 0);
}

// ---- [delivery]

int32_t ItemMgr_RequestPackage(int32_t n)
{
    // Only the LIVE cabinet fetches, and never beside a transfer under way.
    if (SysInfo_GetMachineRole() != 1 || Transfer_GetPending() != 0 || n == 0) {
        return 0;
    }
    char url[1000];
    DeliverUrl_Item(n, url, int32_t(sizeof url));
    DebugLog("[ItemMgr_RequestPackage]%s", url);
    // An empty address counts as no request, which the caller logs as an error.
    return url[0] != 0 ? Deliver_RequestUrl(url) : 0;
}

namespace {

// A package whose members would land outside the table folder is not unpacked.
bool PackageStaysInTable(const std::string& tar)
{
    // Lists the member names only; nothing is unpacked here.
    FILE* fp = Cmd_Popen("tar tf " + Cmd_Quote(SysRoot_Path(tar)), "r");
    if (fp == nullptr) {
        return false;
    }
    bool ok = true;
    char line[1024];
    int members = 0;
    while (std::fgets(line, sizeof line, fp) != nullptr) {
        ++members;
        std::string m(line);
        while (!m.empty() && (m.back() == '\n' || m.back() == '\r')) {
            m.pop_back();
        }
        // With a slash on both sides one search finds ".." at the start, middle or end: "a/.."
        // becomes "/a/../" and is refused, while "..a" becomes "/..a/" and passes.
        const std::string padded = "/" + m + "/";
        if (m.empty() || m[0] == '/' || padded.find("/../") != std::string::npos) {
            DebugLog("[ItemMgr_CheckAndRequest]refused member %s", m.c_str());
            ok = false;
        }
    }
    // Cmd_Pclose stands first so that the pipe is closed even after a refusal. A listing that
    // failed or had no members is refused as well.
    return Cmd_Pclose(fp) == 0 && ok && members > 0;
}

} // namespace

// Walks the list in order. With packages 1, 2 and 3 listed, 1 in the table folder, 2 in fdc and 3
// nowhere, it skips 1, installs 2 and requests 3. The manager is not reloaded: a table unpacked
// here counts from the next LoadIniFile.
void ItemMgr_CheckAndRequest()
{
    DebugLog("---------------------------------");
    DebugLog("[ItemMgr_CheckAndRequest]");
    FILE* fp = std::fopen(SysRoot_Path(kDeliveryList).c_str(), "r");
    if (fp == nullptr) {
        DebugLog("[ItemMgr_CheckAndRequest]item_delivery.iniが開けませんでした");
        DebugLog("---------------------------------");
        return;
    }
    int n = 0;
    while (true) {
        // Zero, a negative number, other text or the end of the file closes the list: "3 7 0 9"
        // gives 3 and 7.
        if (std::fscanf(fp, "%d", &n) != 1 || n <= 0) {
            DebugLog("[ItemMgr_CheckAndRequest]Read item_delivery.ini END");
            break;
        }
        char t[128], f[128];
        std::snprintf(t, sizeof t, "/home/disk1//share/table/item_%04d.tar", n);
        DebugLog("%s", t);
        // The tar in the table folder is the mark of an installed package.
        if (Readable(t)) {
            DebugLog("[ItemMgr_CheckAndRequest]have %d", n);
            continue;
        }
        std::snprintf(f, sizeof f, "/home/disk1//share/fdc/item_%04d.tar", n);
        if (Readable(f)) {
            DebugLog("cp %s %s", f, t);
            const int copied = Cmd_Run({"cp", SysRoot_Path(f), SysRoot_Path(t)});
            if (copied != 0) {
                DebugLog("[ItemMgr_CheckAndRequest]copy of %d failed (%d)", n, copied);
                break;
            }
            if (!PackageStaysInTable(t)) {
                DebugLog("[ItemMgr_CheckAndRequest]package %d refused", n);
                // Removed because its presence would make the next pass take the package as
                // installed.
                std::remove(SysRoot_Path(t).c_str());
                break;
            }
            DebugLog("tar xvf %s -C /home/disk1//share/table/", t);
            const int unpacked = Cmd_Run({"tar", "xvf", SysRoot_Path(t), "-C", SysRoot_Path(kDeliveredFolder)});
            if (unpacked != 0) {
                DebugLog("[ItemMgr_CheckAndRequest]unpack of %d failed (%d)", n, unpacked);
                std::remove(SysRoot_Path(t).c_str());
                break;
            }
            continue;
        }
        if (ItemMgr_RequestPackage(n) != 0) {
            DebugLog("[ItemMgr_CheckAndRequest]nothing %d request", n);
        } else {
            DebugLog("[ItemMgr_CheckAndRequest]nothing %d request error", n);
        }
        // One request a pass; the packages listed after it wait for a later pass.
        break;
    }
    std::fclose(fp);
    DebugLog("---------------------------------");
}
