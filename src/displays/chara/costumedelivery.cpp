// costumedelivery.cpp -- the costume packages' delivery check
//
// costume_delivery35.ini:   [Const] force_dl=0|1
//                           [Base] / [Current] costumever=<n>  start=<yyyymmdd> <hhmm>  release=<yyyymmdd> <hhmm>
// Package n: COSTUME_PACKAGE (the unpacking place) and COSTUME_DELIVERED_PACKAGE (as downloaded or
// transferred). A package is copied, its members checked (none may climb out of the costume
// folder) and unpacked there; a failed or refused package is not tried again in this run.
#include "displays/chara/costumedelivery.h"

#include <cstdio>
#include <set>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/misc/fileholder.h"
#include "app/sysinfo.h"
#include "displays/chara/costume.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "resource/inifile.h"
#include "resource/packagecheck.h"
#include "system/downloadctl.h"
#include "system/transfer.h"

namespace {

constexpr char kLog[] = "[CChrCosMgrInterface::CheckAndRequest]";
constexpr char kRule[] = "---------------------------------";
// A fifth digit would also change the length of the file names, so larger numbers make a section
// invalid.
constexpr int32_t kMaxPackage = 9999; // the "%04d" of the package names

// Kept in memory only and shared by both sections and all checks, so a failed package gets another
// try after a restart.
std::set<int32_t> g_failed;

bool ValidDate(int32_t d)
{
    const int32_t month = d / 100 % 100, day = d % 100;
    // 0 is accepted as a field left out and later counts as long past. 20261301 gives month 13 and
    // is refused. The day is checked against 31 for every month; dates are only compared as
    // numbers, so 20270231 simply falls between February and March.
    return d == 0 || (d >= 19000101 && d <= 99991231 && month >= 1 && month <= 12 && day >= 1 && day <= 31);
}
// The remainder check refuses minutes of 60 and more, such as 1075, which the upper bound alone
// would let through.
bool ValidTime(int32_t t) { return t >= 0 && t <= 2359 && t % 100 < 60; }

// "<date> <time>", either field missing = 0; false when a given field is no whole number.
bool SplitDateTime(const char* text, int32_t* date, int32_t* time)
{
    *date = 0;
    *time = 0;
    if (text == nullptr) {
        return true;
    }
    long d = 0, t = 0;
    char extra = 0;
    // The count tells the cases apart. An empty text gives no field and no character either, so
    // both values stay 0 and it is accepted; "abc" gives no number but a character and is refused.
    // "2027x101" stops at the x and yields the date 2027, which ValidDate then turns down.
    const int n = std::sscanf(text, "%ld %ld %c", &d, &t, &extra);
    if (n == 3 || (n <= 0 && std::sscanf(text, " %c", &extra) == 1)) {
        return false; // a third field, or something that is no number
    }
    if (n >= 1) {
        // Checked while still a long, so that the narrowing to 32 bits cannot turn a huge number
        // into a plausible date.
        if (d < 0 || d > 99991231) {
            return false;
        }
        *date = int32_t(d);
    }
    if (n >= 2) {
        if (t < 0 || t > 9999) {
            return false;
        }
        *time = int32_t(t);
    }
    return true;
}

// Copies (unless the costume folder holds it already), checks and unpacks package n.
void Unpack(int32_t n, const char* package, const char* delivered, bool inFolder)
{
    // Tested before anything is copied, so a package that failed costs one log line per check.
    if (g_failed.count(n) != 0) {
        DebugLog("%spackage %d failed before: not unpacked again", kLog, n);
        return;
    }
    char line[300];
    const char* failed = nullptr;
    int status = 0;
    // Both cp and tar -C need the folder to exist.
    SysRoot_MakeDirs(COSTUME_FOLDER);
    if (!inFolder) {
        std::snprintf(line, sizeof line, "cp %s %s", delivered, package);
        DebugLog("%s%s", kLog, line);
        // The arguments go to the command one by one with the real paths; the text in line is for
        // the log only and shows the paths without the root.
        status = Cmd_Run({"cp", SysRoot_Path(delivered), SysRoot_Path(package)});
        failed = status != 0 ? "cp" : nullptr;
    }
    // This has to come before tar, because once the archive is unpacked a member with ".." in its
    // name has already been written elsewhere. After a failed copy the check is skipped.
    if (failed == nullptr && !Package_MembersStayInside(SysRoot_Path(package).c_str())) {
        failed = "member check";
        // Takes the refused archive out of the costume folder, where a later run would look first.
        // When it was copied from the delivery folder, the original stays there.
        std::remove(SysRoot_Path(package).c_str());
    }
    if (failed == nullptr) {
        std::snprintf(line, sizeof line, "tar -xvf %s -C %s", package, COSTUME_FOLDER);
        DebugLog("%s%s", kLog, line);
        status = Cmd_Run({"tar", "-xvf", SysRoot_Path(package), "-C", SysRoot_Path(COSTUME_FOLDER)});
        failed = status != 0 ? "tar" : nullptr;
    }
    if (failed != nullptr) {
        // All three kinds of failure end here. For a failed member check the logged status is 0,
        // as no command failed.
        g_failed.insert(n);
        DebugLog("%s%s failed (%d): package %d not unpacked", kLog, failed, status, n);
    }
}

void FetchOrUnpack(int32_t n, int32_t loaded, int32_t today, int32_t now, const CostumeDeliverySection& s)
{
    char package[128], delivered[128];
    std::snprintf(package, sizeof package, COSTUME_PACKAGE, n);
    std::snprintf(delivered, sizeof delivered, COSTUME_DELIVERED_PACKAGE, n);
    DebugLog("%sfile1:%s", kLog, package);
    // The costume folder is looked at first, and a package found there is unpacked without regard
    // to the release time. As long as loaded stays below n, a later check comes this way again and
    // unpacks it once more.
    if (WzMisc::FileExists(SysRoot_Path(package).c_str())) {
        if (loaded >= n) {
            DebugLog("%shave %d", kLog, n);
            return;
        }
        DebugLog("%snow untar %d %d", kLog, loaded, n);
        Unpack(n, package, delivered, true);
        return;
    }
    DebugLog("%sfile2:%s", kLog, delivered);
    if (!WzMisc::FileExists(SysRoot_Path(delivered).c_str())) {
        // A package is asked for as soon as its start has come, even before its release, so that
        // it can be on the disk in time. Other machine roles, a pending transfer and package 0
        // send no request and fall through to the log line below.
        if (SysInfo_GetMachineRole() == 1 && Transfer_GetPending() == 0 && n != 0) {
            char url[1024];
            DeliverUrl_Costume(n, url, int32_t(sizeof url));
            DebugLog("%s%s", kLog, url);
            // A result other than 0 ends the call as a request made; 0 falls through to the error
            // line.
            if (Deliver_RequestUrl(url) != 0) {
                DebugLog("%snothing %d request", kLog, n);
                return;
            }
        }
        DebugLog("%snothing %d request error", kLog, n);
        return;
    }
    if (CostumeDelivery_HasCome(s.releaseDate, s.releaseTime, today, now)) {
        Unpack(n, package, delivered, false);
    } else {
        DebugLog("%scostume_delivery35.ini release Time is out of range.", kLog);
    }
}

} // namespace

CostumeDeliverySection CostumeDelivery_ReadSection(CIniFile* ini, const char* section)
{
    // All fields start at 0, so a missing section has present 0. A section that exists with bad
    // values has present 1 and valid 0, and the caller logs the two differently.
    CostumeDeliverySection s = {};
    if (ini == nullptr || ini->FindSection(section) == nullptr) {
        return s;
    }
    s.present = 1;
    s.version = ini->GetInt(section, "costumever", 0);
    // Both fields are split before their results are combined, so the release is filled in for the
    // log even when the start is bad.
    const bool start = SplitDateTime(ini->GetString(section, "start", ""), &s.startDate, &s.startTime);
    const bool release = SplitDateTime(ini->GetString(section, "release", ""), &s.releaseDate, &s.releaseTime);
    s.valid = start && release && ValidDate(s.startDate) && ValidTime(s.startTime) && ValidDate(s.releaseDate) &&
                      ValidTime(s.releaseTime) && s.version >= 0 && s.version <= kMaxPackage
                  ? 1
                  : 0;
    return s;
}

int32_t CostumeDelivery_HasCome(int32_t date, int32_t time, int32_t today, int32_t now)
{
    // The time counts only on the day itself: 20261231 2359 has come at 20270101 0. A missing
    // date, 0, is earlier than any day.
    return date < today || (date == today && time <= now) ? 1 : 0;
}

void ChrCosMgr_CheckAndRequest()
{
    // The version of the loaded tables is what the announced packages are compared with, so
    // without a catalogue there is nothing to decide.
    const CChrCosMgr* mgr = ChrCosMgr_Get();
    if (mgr == nullptr) {
        return;
    }
    DebugLog("%s", kRule);
    DebugLog("[CChrCosMgrInterface::CheckAndRequest]");
    if (!WzMisc::FileExists(SysRoot_Path(COSTUME_DELIVERY_INI).c_str())) {
        DebugLog("%scostume_delivery35.iniが開けませんでした", kLog);
        return;
    }
    CIniFile ini;
    if (ini.LoadShared(COSTUME_DELIVERY_INI) == 0) {
        DebugLog("%s", kRule);
        return;
    }
    const int32_t force = ini.GetInt("Const", "force_dl", 0);
    const int32_t today = WzMisc::GetUintDay();
    // Drops the seconds, because the control file gives its times as hhmm.
    const int32_t now = WzMisc::GetUintTime() / 100;
    int32_t missing = 0;
    for (const char* name : {"Base", "Current"}) {
        DebugLog("%s%s", kLog, name);
        const CostumeDeliverySection s = CostumeDelivery_ReadSection(&ini, name);
        if (!s.present) {
            DebugLog("%scostume_delivery35.ini Not exist.", kLog);
            // One missing section is normal and the other is still tried; only a file with neither
            // is reported as refused.
            if (++missing == 2) {
                DebugLog_Refused(kLog, COSTUME_DELIVERY_INI, "no [Base] or [Current] section");
            }
            continue;
        }
        DebugLog("%sversion %d %d", kLog, mgr->m_iDeliverVersion, s.version);
        // Without force_dl a section that is not newer is passed over and the next one gets its
        // turn. With it even a held version goes on, which leads to the "have" line.
        if (s.version <= mgr->m_iDeliverVersion && force == 0) {
            continue;
        }
        DebugLog("%sstart:%d %d", kLog, s.startDate, s.startTime);
        DebugLog("%srelease:%d %d", kLog, s.releaseDate, s.releaseTime);
        if (!s.valid) {
            DebugLog("%scostume_delivery35.ini %s has a bad version, date or time: nothing requested", kLog, name);
        } else if (CostumeDelivery_HasCome(s.startDate, s.startTime, today, now)) {
            FetchOrUnpack(s.version, mgr->m_iDeliverVersion, today, now, s);
        } else {
            DebugLog("%scostume_delivery35.ini start Time is out of range.", kLog);
        }
        // The first newer section ends the check, even when it was invalid or has not started.
        // With 3 loaded, Base 5 and Current 6, package 6 is not considered until the loaded
        // version has reached 5.
        if (force == 0) {
            break;
        }
    }
    DebugLog("%s", kRule);
}

void CChrCosMgrInterface::CheckAndRequest() { ChrCosMgr_CheckAndRequest(); }

void CostumeDelivery_Reset() { g_failed.clear(); }
