// picture.cpp -- the delivered pictures: picture35.ini's sections for today and a screen kind, and
// the upkeep of the picture files (verified, restored from the delivery folder or listed as needed)
#include "screens/notices/picture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/sysinfo.h"
#include "game/game.h"
#include "graphics/hytexture.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "quizdata/packfile.h"
#include "resource/bankobjects.h"
#include "resource/inifile.h"
#include "system/downloadctl.h"

namespace {

constexpr char kList[] = "/home/disk1//share/picture//picture35.ini";
constexpr char kNeedList[] = "/home/disk1//share/picture//needlist.ini";
constexpr int32_t kFormatVersion = 100;
// An archive whose first entry is this large or larger is not taken for a picture archive.
constexpr uint32_t kMaxPictureBytes = 3000000;

std::string PicturePath(int32_t n)
{
    char p[64];
    std::snprintf(p, sizeof p, "/home/disk1//share/picture/picture_%04d.dat", n);
    return p;
}
std::string DeliveredPath(int32_t n)
{
    char p[64];
    std::snprintf(p, sizeof p, "/home/disk1//share/fdc/picture_%04d.dat", n);
    return p;
}

// One section of picture35.ini.
struct Section {
    int32_t first, last, fileNo, imageIndex, seconds[3], mask;
    bool storeMatches;
};

// The list loaded with its format checked; logged when missing or refused.
bool LoadList(CIniFile& ini)
{
    if (ini.LoadSharedIfPresent(kList) == 0) {
        DebugLog("Picture: %s is missing", kList);
        return false;
    }
    const int32_t format = ini.GetInt("General", "FormatVersion", 0);
    if (format != kFormatVersion) {
        DebugLog("Picture: %s refused, FormatVersion %d", kList, format);
        return false;
    }
    return true;
}

// An absent or empty list matches every value.
bool ListHolds(CIniFile& ini, const char* section, const char* key, int32_t value)
{
    CIniList list;
    const int32_t n = list.Split(ini.GetString(section, key, ""), ' ');
    if (n <= 0 || list.GetText(0, "")[0] == 0) {
        return true;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (list.GetInt(i, 0) == value) {
            return true;
        }
    }
    return false;
}

Section ReadSection(CIniFile& ini, int32_t k)
{
    char name[16];
    std::snprintf(name, sizeof name, "Picture%03d", k);
    auto fields = [&](const char* key, int32_t* out, int32_t n) {
        CIniList list;
        list.Split(ini.GetString(name, key, ""), ' ');
        for (int32_t i = 0; i < n; ++i) {
            out[i] = list.GetInt(i, 0);
        }
    };
    Section s{};
    int32_t date[2], pack[2], mask[3];
    fields("Date", date, 2);
    fields("Pack", pack, 2);
    fields("Time", s.seconds, 3);
    fields("Mask", mask, 3);
    s.first = date[0];
    s.last = date[1];
    s.fileNo = pack[0];
    s.imageIndex = pack[1];
    s.mask = mask[0] + 2 * mask[1] + 4 * mask[2];
    const int32_t group = int32_t(reinterpret_cast<intptr_t>(SysInfo_GetGroupId()));
    const char* region = SysInfo_GetRegion0();
    const int32_t pref = WzMisc::ParsePref(region != nullptr ? region : "");
    s.storeMatches = ListHolds(ini, name, "ShopMask", group) && ListHolds(ini, name, "PerfMask", pref);
    return s;
}

// The information break's audience: bit 1 players without card or mobile membership, bit 2 card
// holders who are not mobile members, bit 4 mobile members. A mobile member without a card needs
// bits 1 and 4 both.
bool AudienceTakes(int32_t mask)
{
    if (mask <= 0) {
        return true;
    }
    const CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        return (mask & 1) != 0;
    }
    const bool mobile = p->m_iMobileUser != 0;
    const bool card = p->m_iCardKind != 0;
    const bool skipped =
        (mobile && (mask & 4) == 0) || (!mobile && card && (mask & 2) == 0) || (!card && (mask & 1) == 0);
    return !skipped;
}

bool KindTakes(const Section& s, int32_t kind)
{
    switch (kind) {
    case 0: return true;
    case 1: return s.seconds[0] != 0;
    case 2: return s.seconds[1] != 0;
    case 3: return s.seconds[2] != 0 && AudienceTakes(s.mask);
    default: return false;
    }
}

bool Exists(const std::string& sysPath)
{
    std::error_code ec;
    return std::filesystem::exists(SysRoot_Path(sysPath.c_str()), ec);
}

bool ChecksumHolds(const std::string& sysPath)
{
    CPackFile f;
    if (f.OpenRead(sysPath.c_str()) == 0) {
        return false;
    }
    const bool ok = f.Verify() != 0;
    f.Close();
    return ok;
}

void Remove(const std::string& sysPath)
{
    std::error_code ec;
    std::filesystem::remove(SysRoot_Path(sysPath.c_str()), ec);
}

// The picture file of n as it should be: true when it holds, else false (and any broken copy gone).
bool KeepOrRestore(int32_t n)
{
    const std::string picture = PicturePath(n);
    if (Exists(picture)) {
        if (ChecksumHolds(picture)) {
            return true;
        }
        Remove(picture);
    }
    const std::string delivered = DeliveredPath(n);
    if (Exists(delivered) && ChecksumHolds(delivered)) {
        std::error_code ec;
        std::filesystem::copy_file(SysRoot_Path(delivered.c_str()), SysRoot_Path(picture.c_str()),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return true;
    }
    if (Exists(delivered)) {
        Remove(delivered);
    }
    return false;
}

int32_t FirstNeeded(int32_t* n)
{
    FILE* fp = std::fopen(SysRoot_Path(kNeedList).c_str(), "r");
    if (fp == nullptr) {
        return 0;
    }
    const int32_t read = std::fscanf(fp, "%d", n);
    std::fclose(fp);
    return read == 1 ? 1 : 0;
}

} // namespace

void PictureEntry_Clear(PictureEntry* entry)
{
    entry->fileNo = entry->imageIndex = 0;
    entry->advertSeconds = entry->noticeSeconds = entry->breakSeconds = 0;
}

void Picture_GetList(PictureEntry* table, int32_t date, int32_t kind)
{
    CIniFile ini;
    if (!LoadList(ini)) {
        return;
    }
    const int32_t count = ini.GetInt("General", "PictureCount", 0);
    int32_t written = 0;
    for (int32_t k = 1; k <= count && written < PICTURE_MAX; ++k) {
        const Section s = ReadSection(ini, k);
        if (s.first <= date && date <= s.last && s.storeMatches && KindTakes(s, kind)) {
            table[written++] = PictureEntry{s.fileNo, s.imageIndex, s.seconds[0], s.seconds[1], s.seconds[2], s.mask};
        }
    }
}

void Picture_UpdateNeedList()
{
    std::vector<int32_t> needed;
    CIniFile ini;
    if (LoadList(ini)) {
        const int32_t today = WzMisc::GetUintDay();
        const int32_t count = ini.GetInt("General", "PictureCount", 0);
        for (int32_t k = 1; k <= count && int32_t(needed.size()) < PICTURE_MAX; ++k) {
            const Section s = ReadSection(ini, k);
            // Coming days' pictures are prepared too: only the last day counts.
            if (today <= s.last && s.storeMatches && !KeepOrRestore(s.fileNo)) {
                needed.push_back(s.fileNo);
            }
        }
    }
    std::string text;
    for (int32_t n : needed) {
        char line[16];
        std::snprintf(line, sizeof line, "%d\r\n", int(n));
        text += line;
    }
    // As the other records: written aside and renamed over the list, so a reader or a power cut
    // never meets half a list.
    if (SysRoot_WriteFileAtomic(kNeedList, text.data(), text.size()) != 0) {
        DebugLog("Picture: %s cannot be written", kNeedList);
    }
}

int32_t Picture_HasNeedList()
{
    int32_t n = 0;
    return FirstNeeded(&n);
}

int32_t Picture_RequestNeeded()
{
    int32_t n = 0;
    FirstNeeded(&n);
    VqLogDebug("---------------------------------");
    if (n == 0) {
        return 0;
    }
    char url[1024];
    DeliverUrl_Info(n, url, int32_t(sizeof url));
    return Deliver_RequestUrl(url);
}

int32_t Picture_OpenFile(CPackFile* pack, int32_t fileNo)
{
    const std::string path = PicturePath(fileNo);
    DebugLog("%s", path.c_str());
    if (pack->OpenRead(path.c_str()) == 0) {
        if (Exists(path)) {
            DebugLog_Refused("Picture", path.c_str(), "not a regular file");
        }
        return 0;
    }
    return 1;
}

static HyTexture* ReadImage(CPackFile* pack, const std::string& path, int32_t entry)
{
    // A damaged archive is set aside whole (the upkeep fetches it again); one that holds is
    // size-checked by its first entry, the picture by its own.
    if (pack->Verify() == 0) {
        DebugLog_Refused("Picture", path.c_str(), "its checksum does not hold");
        return nullptr;
    }
    const uint32_t count = pack->GetEntryCount();
    const uint32_t first = count > 0 ? pack->GetEntrySize(0) : 0;
    if (first == 0 || first >= kMaxPictureBytes) {
        DebugLog_Refused("Picture", path.c_str(), "entry 0 is %u bytes, not 1 to %u", first, kMaxPictureBytes - 1);
        return nullptr;
    }
    if (entry < 0 || count <= uint32_t(entry)) {
        DebugLog_Refused("Picture", path.c_str(), "no entry %d (%u entries)", int(entry), count);
        return nullptr;
    }
    const uint32_t size = pack->GetEntrySize(uint32_t(entry));
    if (size == 0 || size >= kMaxPictureBytes) {
        DebugLog_Refused("Picture", path.c_str(), "entry %d is %u bytes, not 1 to %u", int(entry), size,
                         kMaxPictureBytes - 1);
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
    if (!bytes || pack->ReadEntry(uint32_t(entry), bytes.get(), size) == 0) {
        DebugLog_Refused("Picture", path.c_str(), "entry %d cannot be read", int(entry));
        return nullptr;
    }
    HyTexture* texture = new HyTexture(bytes.get(), size);
    Bank_SettleTexture(texture); // before the bytes go
    return texture;
}

HyTexture* Picture_ReadImage(CPackFile* pack, int32_t fileNo, int32_t entry)
{
    HyTexture* texture = ReadImage(pack, PicturePath(fileNo), entry);
    pack->Close();
    return texture;
}

HyTexture* Picture_LoadImage(int32_t fileNo, int32_t entry)
{
    CPackFile pack;
    return Picture_OpenFile(&pack, fileNo) != 0 ? Picture_ReadImage(&pack, fileNo, entry) : nullptr;
}
