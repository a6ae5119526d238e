// booklog.cpp -- the play log: file life, fixed lines, player record block, gzip on close
#include "app/playlog/booklog.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "app/debuglog.h"
#include "app/errors/logname.h"
#include "app/links.h"
#include "app/sysinfo.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"

namespace {

CBookLog* g_pBookLog;
char g_szPath[1100];

// Mode lines of the player record block, by the mode-select screen's mode number.
const char* const kModeLines[] = {
    "MODE:KESTREL", "MODE:DOUBLES", "MODE:EVENT",   "MODE:STORE",
    "MODE:STORE4P", "MODE:CPU",     "MODE:LOCAL2P", "MODE:LOCAL4P",
};

// The system's local time (not the game's adjustable clock), "yymmdd-hhmmss": the calendar before
// the operator's offset, which in lock-step follows the frames as the records the file names do.
void LocalStamp(char* out, size_t size)
{
    struct timeval tv;
    NetGetSystemTimeOfDay(&tv);
    time_t now = tv.tv_sec;
    struct tm tm;
    localtime_r(&now, &tm);
    StrFormat(out, size, "%02d%02d%02d-%02d%02d%02d", tm.tm_year + 1900 - 2000, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
              tm.tm_min, tm.tm_sec);
}

void CloseLog(CBookLog* log)
{
    fputs("END\n", log->m_pFile);
    int32_t written = fclose(log->m_pFile) == 0;
    log->m_pFile = nullptr;
    if (!written || !BookLog_GzipFile(SysRoot_Path(g_szPath))) {
        DebugLog("BookLog compress failed %s", g_szPath);
    }
}

} // namespace

void BookLog_Create()
{
    if (g_pBookLog == nullptr) {
        g_pBookLog = new CBookLog;
    }
}

void BookLog_Delete()
{
    delete g_pBookLog;
    g_pBookLog = nullptr;
}

CBookLog* BookLog_Get() { return g_pBookLog; }

const char* BookLog_GetPath() { return g_szPath; }

void BookLog_Open()
{
    CBookLog* log = g_pBookLog;
    if (log == nullptr) {
        return;
    }
    if (log->m_pFile != nullptr) {
        CloseLog(log);
    }
    log->m_iPart = 1;
    char stamp[32];
    LocalStamp(stamp, sizeof(stamp));
    // The board id comes from the platform: made a plain file-name part.
    std::string board = LogName_Part(SysInfo_GetMainBoardId());
    StrFormat(log->m_szName, sizeof(log->m_szName), "qlog_%s_%s", board.c_str(), stamp);
    StrFormat(g_szPath, sizeof(g_szPath), "/home/disk1//share/book/%s_%02d.txt", log->m_szName, log->m_iPart);
    log->m_pFile = fopen(SysRoot_Path(g_szPath).c_str(), "w");
    DebugLog("%s", g_szPath);
    if (log->m_pFile != nullptr) {
        const char* id = SysInfo_GetMainBoardId();
        fprintf(log->m_pFile, "%s\n%s\n", stamp, id != nullptr ? id : "");
        fflush(log->m_pFile);
    }
}

void BookLog_Close()
{
    if (g_pBookLog == nullptr || g_pBookLog->m_pFile == nullptr) {
        return;
    }
    CloseLog(g_pBookLog);
}

int32_t BookLog_Printf(const char* fmt, ...)
{
    if (g_pBookLog == nullptr) {
        return 0;
    }
    char line[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof(line), fmt, ap);
    va_end(ap);
    if (g_pBookLog->m_pFile != nullptr) {
        fputs(line, g_pBookLog->m_pFile);
        fputs("\n", g_pBookLog->m_pFile);
        // Line by line to the system: a play cut off by a crash keeps every line written.
        fflush(g_pBookLog->m_pFile);
    }
    return 1;
}

void BookLog_WriteVsLine(const char* a, const char* b)
{
    char stamp[32];
    LocalStamp(stamp, sizeof(stamp));
    BookLog_Printf("!VS %s,%s,%s", stamp, a != nullptr ? a : "", b != nullptr ? b : "");
}

void BookLog_WritePlayerRecord(int32_t mode)
{
    auto text = [](const char* s) { return s != nullptr ? s : ""; };
    AppPlayerFacts status;
    App_Links().Game_GetMyPlayerFacts(&status); // all 0 without a player
    BookLog_Printf("VER.:3.50");
    BookLog_Printf("NAME:%s", text(App_Links().Game_GetMyName()));
    BookLog_Printf("PREF:%d (%s)", int(status.area), text(App_Links().Game_GetMyAreaName()));
    BookLog_Printf("SHOP:%s", text(App_Links().Game_GetMyShopName()));
    BookLog_Printf("RANK:%d", 0);
    BookLog_Printf("LEAG:%d", int(status.league));
    BookLog_Printf("BRTH:%04d%02d%02d", int(status.birthYear), int(status.birthMonth), int(status.birthDay));
    if (mode >= 0 && mode < int32_t(sizeof(kModeLines) / sizeof(kModeLines[0]))) {
        BookLog_Printf("%s", kModeLines[mode]);
    } else {
        BookLog_Printf("MODE:NAZO (%d)", App_Links().Game_GetGameType());
    }
}

const char* BookLog_SideMark(int32_t flag) { return flag ? "M" : "R"; }

namespace {

// The texts a close packs, and those written whole through a temporary name (the versus logs),
// by the start of their names.
const char* const kPackedTexts[] = {"qlog_", "vslog2_"};
const char* const kWrittenWhole[] = {"vslog_", "vslog2_"};
constexpr char kBookFolder[] = "/home/disk1//share/book/";

template <size_t N>
bool Named(const std::string& name, const char* const (&starts)[N], const char* ending)
{
    const size_t n = strlen(ending);
    if (name.size() <= n || name.compare(name.size() - n, n, ending) != 0) {
        return false;
    }
    for (const char* start : starts) {
        if (name.compare(0, strlen(start), start) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int32_t BookLog_PackLeftovers()
{
    const std::string folder = SysRoot_Path(kBookFolder);
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) {
        return 0;
    }
    std::vector<std::string> texts, cut;
    while (const struct dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (Named(name, kPackedTexts, ".txt")) {
            texts.push_back(name);
        } else if (Named(name, kWrittenWhole, ".txt.tmp")) {
            cut.push_back(name);
        }
    }
    closedir(d);
    const std::string running = g_szPath[0] != '\0' ? SysRoot_Path(g_szPath) : std::string();
    int32_t packed = 0;
    for (const std::string& name : texts) {
        const std::string path = folder + name;
        struct stat st;
        if (path == running || lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        if (BookLog_GzipFile(path)) {
            DebugLog("BookLog: %s left by the last run, packed", name.c_str());
            ++packed;
        } else {
            DebugLog("BookLog compress failed %s", name.c_str());
        }
    }
    for (const std::string& name : cut) {
        DebugLog("BookLog: %s cut by the last run, removed", name.c_str());
        unlink((folder + name).c_str());
    }
    return packed;
}

int32_t BookLog_GzipFile(const std::string& path)
{
    FILE* in = fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return 0;
    }
    // The copy is packed under a temporary name and takes its own only once whole and on the disk:
    // whatever stops the program, the folder holds no cut .gz (the uploader sends every .gz there).
    const std::string gzPath = path + ".gz";
    const std::string tmp = gzPath + BOOKLOG_PACKING_SUFFIX;
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    gzFile out = fd >= 0 ? gzdopen(dup(fd), "wb") : nullptr;
    int32_t ok = out != nullptr;
    char buf[8192];
    size_t n;
    while (ok && (n = fread(buf, 1, sizeof(buf), in)) > 0) {
        ok = gzwrite(out, buf, unsigned(n)) == int(n);
    }
    ok = ok && !ferror(in);
    fclose(in);
    if (out != nullptr && gzclose(out) != Z_OK) {
        ok = 0;
    }
    ok = ok && fsync(fd) == 0;
    if (fd >= 0 && close(fd) != 0) {
        ok = 0;
    }
    if (!ok || rename(tmp.c_str(), gzPath.c_str()) != 0) {
        if (fd >= 0) {
            unlink(tmp.c_str());
        }
        return 0;
    }
    // The rename is on the disk before the text goes: a power cut leaves one of them whole.
    SysRoot_SyncFolderOf(gzPath);
    unlink(path.c_str());
    return 1;
}
