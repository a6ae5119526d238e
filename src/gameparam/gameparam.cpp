// gameparam.cpp -- the parameter object: defaults, the file reading with its shape and range rules,
// the all-or-nothing reload of the delivered file
#include "gameparam/gameparam.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/debuglog.h"
#include "resource/inifile.h"

GameParam* g_pGameParam = nullptr;
GameParamFileInfo* g_pGameParamFileInfo = nullptr;

namespace {

constexpr char kShippedPath[] = "../../data/conf/gameparam35.ini";
constexpr char kDeliveredPath[] = "/home/disk1//share/conf//gameparam35.ini";

#define GAMEPARAM_ROW(m, file, g, gr, rank, d0, d1, d2)                                                                \
    {file, int32_t(offsetof(GameParam, m) / 4), int32_t(sizeof(GameParam::m) / 4)},
const GameParamSection kSections[GAMEPARAM_SECTION_COUNT] = {GAMEPARAM_SECTIONS(GAMEPARAM_ROW)};
#undef GAMEPARAM_ROW

int32_t* Words(GameParam* p) { return reinterpret_cast<int32_t*>(p); }

// A value split at every single blank: two blanks make an empty field, tabs are no separators;
// an empty or missing value is one empty field.
std::vector<std::string> SplitFields(const char* value)
{
    std::vector<std::string> out;
    std::string v = value != nullptr ? value : "";
    size_t start = 0;
    for (;;) {
        const size_t blank = v.find(' ', start);
        std::string f = v.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        const size_t b = f.find_first_not_of(" \t");
        f = b == std::string::npos ? "" : f.substr(b);
        while (!f.empty() && f.back() == ' ') {
            f.pop_back();
        }
        out.push_back(f);
        if (blank == std::string::npos) {
            return out;
        }
        start = blank + 1;
    }
}

// A field's leading decimal integer with an optional sign; anything else reads 0.
int32_t FieldNumber(const std::string& f) { return int32_t(strtol(f.c_str(), nullptr, 10)); }

struct Fields {
    std::vector<std::string> f;
    int32_t At(size_t i, int32_t def) const { return i < f.size() ? FieldNumber(f[i]) : def; }
};

// Reads the Const block; 0 when any key is missing (the values read so far stay), the first
// missing key in *missing.
int32_t ReadConst(CIniFile& ini, GameParam* p, const char** missing)
{
    int32_t complete = 1;
    auto get = [&](const char* key) {
        const char* v = ini.GetString(nullptr, key, nullptr);
        if (v == nullptr && complete) {
            complete = 0;
            *missing = key;
        }
        return Fields{SplitFields(v)};
    };
    Fields f = get("formatversion");
    p->formatversion = f.At(0, 0);
    f = get("version");
    p->version[0] = f.At(0, 0);
    p->version[1] = f.At(1, 0);
    p->gameversion = get("gameversion").At(0, 0);
    p->openversion = get("openversion").At(0, 0);
    p->baseimagever = get("baseimagever").At(0, 0);
    f = get("maintetime");
    if (uint32_t(f.At(0, 0)) <= 1) {
        p->maintetime[0] = f.At(0, 0);
    }
    if (uint32_t(f.At(1, 0)) < 2400 && uint32_t(f.At(2, 0)) < 2400) {
        p->maintetime[1] = f.At(1, 0);
        p->maintetime[2] = f.At(2, 0);
    }
    f = get("reboot");
    if (uint32_t(f.At(0, 0)) <= 1) {
        p->reboot[0] = f.At(0, 0);
    }
    if (uint32_t(f.At(1, 0)) < 2400) {
        p->reboot[1] = f.At(1, 0);
    }
    f = get("leaguerange");
    const uint32_t low = uint32_t(f.At(0, 0));
    const uint32_t high = uint32_t(f.At(1, 0));
    if (low < 16 && high < 16 && low <= high) {
        p->leagueLow = int32_t(low);
        p->leagueHigh = int32_t(high);
    }
    f = get("ordershuffle");
    for (size_t i = 0; i < 7; i++) {
        p->ordershuffle[i] = f.At(i, 0);
    }
    f = get("ssntime");
    p->ssntime[0] = f.At(0, 0);
    p->ssntime[1] = f.At(1, 0);
    f = get("reftime");
    p->reftime[0] = f.At(0, 0);
    p->reftime[1] = f.At(1, 0);
    p->quiztime = get("quiztime").At(0, 0);
    f = get("ptssnparam");
    p->ptssnparam[0] = f.At(0, 0);
    p->ptssnparam[1] = f.At(1, 5);
    p->ptssnparam[2] = f.At(2, 1);
    p->chrlimit = get("chrlimit").At(0, 0);
    p->samestore = get("samestore").At(0, 0);
    p->tutorialplay = get("tutorialplay").At(0, 0);
    p->tutorialmatching = get("tutorialmatching").At(0, 0);
    p->bravobonus = get("bravobonus").At(0, 0);
    f = get("offsetdate");
    for (size_t i = 0; i < 3; i++) {
        p->offsetdate[i] = f.At(i, 0);
    }
    return complete;
}

// One section's rows; 0 when something marked the read as failed.
int32_t ReadSection(CIniFile& ini, GameParam* p, int32_t i, int32_t choice)
{
    const GameParamSection& s = kSections[i];
    const Fields type{SplitFields(ini.GetString(nullptr, "type", nullptr))};
    const int32_t rows = type.At(1, 0);
    const int32_t cols = type.At(2, 0);
    const int32_t min = type.At(3, 0);
    const int32_t max = type.At(4, -1);
    int32_t* status = g_pGameParamFileInfo->status[i];
    if (choice == 1) {
        status[0] = 1;
        status[1] = rows;
        status[2] = cols;
        status[3] = min;
        status[4] = max;
    } else if (status[0] != 1 || status[1] != rows || status[2] != cols) {
        DebugLog("--- GameParam SectionStatus Failure. ---");
        DebugLog("KeySize         : %d %d", status[1], rows);
        DebugLog("ValueSize       : %d %d", status[2], cols);
        DebugLog("Min             : %d %d", status[3], min);
        DebugLog("Max             : %d %d", status[4], max);
        return 0;
    }
    // A shape larger than the section would spill into the next one: refused. So are more rows
    // than the section has words (of no columns: a row count in the billions would be read row by row).
    if (rows < 0 || cols < 0 || int64_t(rows) * cols > s.capacity || rows > s.capacity) {
        DebugLog("!!!!!!!!!!!!!!!! Error gameparam : Size Over [%s] %d %d", s.name, rows, cols);
        return 0;
    }
    int32_t ok = 1;
    int32_t* words = Words(p) + s.offset;
    for (int32_t r = 0; r < rows; r++) {
        const std::string key = std::to_string(r);
        const Fields row{SplitFields(ini.GetString(nullptr, key.c_str(), nullptr))};
        for (int32_t c = 0; c < cols; c++) {
            int32_t v = 0;
            if (size_t(c) >= row.f.size()) {
                DebugLog("!!!!!!!!!!!!!!!! Error gameparam : DefaultValue used [%s]", s.name);
                ok = 0;
            } else {
                v = FieldNumber(row.f[size_t(c)]);
            }
            if (max >= min && (v < min || v > max)) {
                DebugLog("!!!!!!!!!!!!!!!! Error gameparam : Range Over [%s] %d %d %d", s.name, min, max, v);
                ok = 0;
            }
            words[r * cols + c] = v;
        }
    }
    return ok;
}

} // namespace

const GameParamSection& GameParam_GetSection(int32_t i)
{
    return kSections[i >= 0 && i < GAMEPARAM_SECTION_COUNT ? i : 0];
}

void GameParam_SetDefaults(GameParam* p)
{
    *p = GameParam();
    p->ptssnparam[0] = 3;
    p->ptssnparam[1] = 5;
    p->ptssnparam[2] = 1;
    p->todaysQuizId = 7490;
    p->fixed[0] = 10;
    p->fixed[1] = 5;
    p->fixed[2] = 150;
}

void GameParam_SetPaths(GameParamFileInfo* info)
{
    memset(info->status, 0, sizeof(info->status));
    strcpy(info->shippedPath, kShippedPath);
    strcpy(info->deliveredPath, kDeliveredPath);
}

int32_t GameParam_Read(GameParam* p, int32_t choice)
{
    if (p == nullptr || g_pGameParamFileInfo == nullptr) {
        return 0;
    }
    const char* path = choice == 1 ? g_pGameParamFileInfo->shippedPath : g_pGameParamFileInfo->deliveredPath;
    CIniFile ini;
    ini.Init();
    // Under the file-transfer lock: a delivery is not installed while the file is read.
    if (!ini.LoadShared(path)) {
        DebugLog("GameParam Error : ini.LoadFromFile %s", path);
        ini.Release();
        return 0;
    }
    // A file the read gives up on, or whose sections did not all read, is named with the first
    // reason: a delivered one is refused (the live values stay), a shipped one stays in use.
    const auto report = [&](const char* reason, const char* what) {
        if (choice == 1) {
            DebugLog("GameParam Error : %s read with errors: %s%s", path, reason, what);
        } else {
            DebugLog_Refused("GameParam Error :", path, "%s%s", reason, what);
        }
    };
    const char* missing = nullptr;
    if (!ini.SelectSection("Const")) {
        report("no [Const] section", "");
        ini.Release();
        return 0;
    }
    if (!ReadConst(ini, p, &missing)) {
        report("[Const] has no ", missing);
        ini.Release();
        return 0;
    }
    int32_t ok = 1;
    const char* failed = nullptr;
    for (int32_t i = 0; i < GAMEPARAM_SECTION_COUNT; i++) {
        if (!ini.SelectSection(kSections[i].name)) {
            DebugLog("Error gameparam : ないよ %s", kSections[i].name);
            continue;
        }
        if (!ReadSection(ini, p, i, choice)) {
            ok = 0;
            failed = failed != nullptr ? failed : kSections[i].name;
        }
    }
    if (!ok) {
        report("the first section in error is ", failed);
    }
    p->delivered = choice == 1 ? 0 : 1;
    ini.Release();
    return ok;
}

void GameParam_Init()
{
    if (g_pGameParam != nullptr) {
        return;
    }
    g_pGameParamFileInfo = new GameParamFileInfo;
    GameParam_SetDefaults(&g_pGameParamFileInfo->saved);
    GameParam_SetPaths(g_pGameParamFileInfo);
    g_pGameParam = new GameParam;
    GameParam_SetDefaults(g_pGameParam);
    GameParam_Read(g_pGameParam, 1);
    g_pGameParamFileInfo->saved = *g_pGameParam;
}

void GameParam_Finalize()
{
    delete g_pGameParamFileInfo;
    g_pGameParamFileInfo = nullptr;
    delete g_pGameParam;
    g_pGameParam = nullptr;
}

void GameParam_ReloadShipped()
{
    if (g_pGameParam == nullptr || g_pGameParamFileInfo == nullptr) {
        return;
    }
    GameParam_Read(g_pGameParam, 1);
    g_pGameParamFileInfo->saved = *g_pGameParam;
}

int32_t GameParam_Reload()
{
    if (g_pGameParam == nullptr || g_pGameParamFileInfo == nullptr) {
        return 0;
    }
    auto scratch = std::make_unique<GameParam>(g_pGameParamFileInfo->saved);
    scratch->formatversion = 0;
    if (!GameParam_Read(scratch.get(), 0)) {
        return 0;
    }
    if (scratch->formatversion != g_pGameParam->formatversion) {
        return g_pGameParam->formatversion; // the delivery is left unused, without a message
    }
    *g_pGameParam = *scratch;
    return 1;
}
