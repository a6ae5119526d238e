// touchreaction.cpp -- the touch-reaction table, its file, the package installation and the
// per-seat selection of reactions
//
// touchact35.ini:  [Const] version=N
//                  [TouchAct-0000] id, vbe, act_type, motion, sex, sound1-4, sound_timing1-4,
//                                  default_wait, rom_flag   (one section per action, in file order,
//                                  all named "TouchAct-..."; at most 256)
//                  [EndCheck] flag=1   (a file without it is broken)
#include "displays/widgets/touchreaction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/debuglog.h"
#include "app/misc/fileholder.h"
#include "host/log/vqlog.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "resource/inifile.h"
#include "resource/packagecheck.h"

namespace {

CTouchReactionCustomDataMgr* g_pMgr = nullptr;

// Default action ids by slot: male row, female row.
constexpr int32_t kDefaultIds[2][TOUCHACT_SLOTS] = {
    {1, 5, 3, 11, 9, 7, 13, 17, 45, 21, 29, 37},
    {2, 6, 4, 12, 10, 8, 15, 19, 47, 25, 33, 41},
};

// False when a key lies outside what the player can use: a negative id, wait or timing, an act
// type outside the own slots 0-5, a sex outside one byte.
bool ReadRecord(CIniSection* s, TouchActRecord* r)
{
    *r = TouchActRecord{};
    r->id = s->GetInt("id", 0);
    const char* vbe = s->GetString("vbe", "");
    if (vbe != nullptr && vbe[0] != 0) {
        snprintf(r->sceneData, sizeof r->sceneData, "%s.vbd", vbe);
        snprintf(r->sceneResource, sizeof r->sceneResource, "%s.vbr", vbe);
    }
    r->actType = s->GetInt("act_type", 0);
    const char* motion = s->GetString("motion", "");
    snprintf(r->motion, sizeof r->motion, "%s.lnm", motion != nullptr ? motion : "");
    const int32_t sex = s->GetInt("sex", 0);
    r->sex = uint8_t(sex);
    bool ok = r->id >= 0 && r->actType >= 0 && r->actType < TOUCHACT_OWN_SLOTS && sex >= 0 && sex <= 255;
    for (int32_t i = 0; i < 4; i++) {
        char key[24];
        snprintf(key, sizeof key, "sound%d", i + 1);
        r->sounds[i].sound = s->GetInt(key, -1);
        snprintf(key, sizeof key, "sound_timing%d", i + 1);
        r->sounds[i].timing = s->GetInt(key, 0);
        ok = ok && r->sounds[i].timing >= 0;
    }
    r->defaultWait = s->GetInt("default_wait", 1100);
    r->romFlag = s->GetInt("rom_flag", 0);
    return ok && r->defaultWait >= 0;
}

int32_t ReadConstVersion(const char* path, int32_t* out)
{
    char text[32];
    if (!WzMisc::FileExists(path) || CIniFile::ReadValue(path, "Const", "version", text, sizeof text) == 0) {
        return 0;
    }
    *out = atoi(text);
    return 1;
}

} // namespace

CTouchReactionCustomDataMgr::CTouchReactionCustomDataMgr() { memset(m_Entries, 0, sizeof m_Entries); }

int32_t CTouchReactionCustomDataMgr::Load(const char* path)
{
    CIniFile ini;
    if (ini.LoadShared(path) == 0) {
        return 0;
    }
    if (ini.GetInt("EndCheck", "flag", 0) == 0) {
        VqLogDebug("%s file is broken.\n", path);
        return 0;
    }
    // Read into a table of its own first: a file with more than 256 actions or a key out of range
    // is refused whole and the loaded table stays.
    std::unique_ptr<TouchActRecord[]> read(new TouchActRecord[TOUCHACT_MAX]);
    int32_t count = 0;
    for (CIniSection* s = ini.FindSection("TouchAct-0000"); s != nullptr; s = s->m_pNext) {
        if (s->m_pName == nullptr || strncmp(s->m_pName, "TouchAct-", 9) != 0) {
            break;
        }
        if (count == TOUCHACT_MAX) {
            VqLogDebug("%s holds more than %d touch actions; not loaded\n", path, TOUCHACT_MAX);
            return 0;
        }
        if (!ReadRecord(s, &read[count])) {
            VqLogDebug("%s [%s] has a key out of range; not loaded\n", path, s->m_pName);
            return 0;
        }
        count++;
    }
    m_iVersion = ini.GetInt("Const", "version", 0);
    memcpy(m_Entries, read.get(), sizeof(TouchActRecord) * size_t(count));
    memset(m_Entries + count, 0, sizeof(TouchActRecord) * size_t(TOUCHACT_MAX - count));
    m_iCount = count;
    return 1;
}

// A cabinet without a delivery has no delivered file: the shipped one is read without a word.
int32_t CTouchReactionCustomDataMgr::LoadDeliveredOrShipped()
{
    if (WzMisc::FileExists(TOUCHACT_DELIVERED_INI) && Load(TOUCHACT_DELIVERED_INI)) {
        return 1;
    }
    return Load(TOUCHACT_SHIPPED_INI);
}

const char* CTouchReactionCustomDataMgr::GetVersion(int32_t* out) const
{
    for (const char* path : {TOUCHACT_DELIVERED_INI, TOUCHACT_SHIPPED_INI}) {
        if (ReadConstVersion(path, out)) {
            return path;
        }
    }
    return nullptr;
}

int32_t CTouchReactionCustomDataMgr::GetDeliveredVersion() const
{
    char text[32];
    if (!WzMisc::FileExists(TOUCHACT_DELIVERY_INI) ||
        CIniFile::ReadValue(TOUCHACT_DELIVERY_INI, "Const", "Version", text, sizeof text) == 0) {
        return 0;
    }
    return atoi(text);
}

int32_t CTouchReactionCustomDataMgr::Reload(int32_t force)
{
    int32_t version = 0;
    if (GetVersion(&version) == nullptr || (force == 0 && version == m_iVersion)) {
        return 0;
    }
    LoadDeliveredOrShipped();
    return 1;
}

void CTouchReactionCustomDataMgr::CheckDownload()
{
    const int32_t v = GetDeliveredVersion();
    DebugLog("[CTouchReactionCustomDataMgr::CheckDownload]%d : %d", v, m_iVersion);
    if (v == m_iVersion) {
        return;
    }
    char package[128], installed[128];
    snprintf(package, sizeof package, TOUCHACT_PACKAGE, v);
    snprintf(installed, sizeof installed, TOUCHACT_INSTALLED, v);
    DebugLog("[CTouchReactionCustomDataMgr::IsFile]%s", package);
    if (!WzMisc::FileExists(SysRoot_Path(package).c_str())) {
        return;
    }
    UnTarFile(package, installed);
}

// The package is copied, then unpacked only when every member stays inside the touchact folder.
// A failing step is logged once per manager; the loaded table is never touched here.
void CTouchReactionCustomDataMgr::UnTarFile(const char* package, const char* installed)
{
    char line[300];
    snprintf(line, sizeof line, "cp %s %s", package, installed);
    SysRoot_MakeDirs(TOUCHACT_FOLDER);
    int status = Cmd_Run({"cp", SysRoot_Path(package), SysRoot_Path(installed)});
    DebugLog("[CTouchReactionCustomDataMgr::UnTarFile]%s", line);
    const char* failed = nullptr;
    if (status != 0) {
        failed = "cp";
    } else if (!Package_MembersStayInside(SysRoot_Path(installed).c_str())) {
        failed = "member check";
    } else {
        snprintf(line, sizeof line, "tar -xvf %s -C %s", installed, TOUCHACT_FOLDER);
        status = Cmd_Run({"tar", "-xvf", SysRoot_Path(installed), "-C", SysRoot_Path(TOUCHACT_FOLDER)});
        DebugLog("[CTouchReactionCustomDataMgr::UnTarFile]%s", line);
        if (status != 0) {
            failed = "tar";
        }
    }
    if (failed != nullptr && m_iFailLogged == 0) {
        m_iFailLogged = 1;
        DebugLog("[CTouchReactionCustomDataMgr::UnTarFile]%s failed (%d): %s not installed", failed, status, package);
    }
}

const TouchActRecord* CTouchReactionCustomDataMgr::Find(int32_t id) const
{
    for (int32_t i = 0; i < m_iCount; i++) {
        if (m_Entries[i].id == id) {
            return &m_Entries[i];
        }
    }
    return nullptr;
}

int32_t TouchReaction_Create()
{
    if (g_pMgr != nullptr) {
        return 0;
    }
    g_pMgr = new CTouchReactionCustomDataMgr();
    g_pMgr->LoadDeliveredOrShipped();
    return 1;
}

void TouchReaction_Delete()
{
    delete g_pMgr;
    g_pMgr = nullptr;
}

CTouchReactionCustomDataMgr* TouchReaction_GetMgr() { return g_pMgr; }

// ---- the selection ----

void TouchActSelection_Clear(TouchActSelection* sel) { memset(sel, 0, sizeof *sel); }

int32_t TouchActSelection_DefaultId(int32_t male, int32_t slot)
{
    if (slot < 0 || slot >= TOUCHACT_SLOTS) {
        return 0;
    }
    return kDefaultIds[male != 0 ? 0 : 1][slot];
}

int32_t TouchActSelection_IsValid(const CTouchReactionCustomDataMgr* mgr, int32_t id, int32_t male, int32_t slot)
{
    if (id == 0 || mgr == nullptr) {
        return 0;
    }
    const TouchActRecord* r = mgr->Find(id);
    return r != nullptr && r->actType == slot && r->sex == (male != 0 ? 0 : 1) ? 1 : 0;
}

void TouchActSelection_ValidateSeat(TouchActSelection* sel, int32_t seat, int32_t male)
{
    if (seat < 0 || seat > 3) {
        return;
    }
    for (int32_t s = 0; s < TOUCHACT_OWN_SLOTS; s++) {
        if (!TouchActSelection_IsValid(g_pMgr, sel->ids[seat][s], male, s)) {
            sel->ids[seat][s] = TouchActSelection_DefaultId(male, s);
        }
    }
}

int32_t TouchActSelection_PairOffset(const TouchActSelection* sel, int32_t seat)
{
    const int32_t partner = seat ^ 1;
    return (seat & 1) | (sel->male[partner] == 0 ? 2 : 0);
}

void TouchActSelection_FillPairs(TouchActSelection* sel)
{
    for (int32_t seat = 0; seat < 4; seat++) {
        const int32_t offset = TouchActSelection_PairOffset(sel, seat);
        for (int32_t s = TOUCHACT_OWN_SLOTS; s < TOUCHACT_SLOTS; s++) {
            // slots 6-8 by side only; 9-11 also by the partner's sex
            sel->ids[seat][s] = TouchActSelection_DefaultId(sel->male[seat], s) + (s < 9 ? offset & 1 : offset);
        }
    }
}

void TouchActSelection_Build(TouchActSelection* sel)
{
    for (int32_t seat = 0; seat < 4; seat++) {
        TouchActSelection_ValidateSeat(sel, seat, sel->male[seat]);
    }
    TouchActSelection_FillPairs(sel);
}
