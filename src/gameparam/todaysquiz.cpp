// todaysquiz.cpp -- today's quiz: the question id of the day from todays35.txt, and the seed of
// the time of day
#include <cstdio>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "gameparam/gameparam.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"

namespace {

constexpr char kListPath[] = "../../share/todays/todays35.txt";
constexpr int32_t kDefaultId = 1000136;
constexpr int32_t kMaxLines = 512;
// "The file could not be opened" in Shift-JIS.
constexpr char kOpenFailed[] = "\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x8a\x4a"
                               "\x82\xaf\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd";

// One pass: 1 and the id when the first line of the key has a usable id; 0 when the line was not
// found, -1 when it was found but not usable.
int32_t Pass(int32_t key, int32_t* id)
{
    FILE* f = fopen(SysRoot_Path(kListPath).c_str(), "r");
    if (f == nullptr) {
        VqLogDebug("%s", kOpenFailed);
        return 0;
    }
    int32_t result = 0;
    int32_t k = 0, v = 0;
    int32_t n = 0, got = 0;
    for (; n < kMaxLines && (got = fscanf(f, "%d,%d", &k, &v)) == 2; n++) {
        DebugLog("share:%d,%d", k, v);
        if (k != key) {
            continue;
        }
        if (GameParam_Links().isValidQuizId(v, 0)) {
            *id = v;
            result = 1;
        } else {
            DebugLog("QUIZ ID is not useable!!");
            result = -1;
        }
        break;
    }
    // The fallback pass ended on something that is no pair (neither at the end of the file nor at
    // the line limit): the list is taken only up to it (said once: the day's pass met it first).
    if (key == 0 && result == 0 && n < kMaxLines && got != EOF) {
        DebugLog_Refused("TodaysQuiz", kListPath, "entry %d is no \"date,id\" pair: the rest is not read", int(n + 1));
    }
    fclose(f);
    return result;
}

} // namespace

int32_t TodaysQuiz_Read(GameParam* p)
{
    int32_t id = kDefaultId;
    VqLogDebug("Reading...");
    if (Pass(WzMisc::GetUintDay(), &id) != 1 && Pass(0, &id) != 1) {
        id = kDefaultId;
    }
    if (p != nullptr) {
        p->todaysQuizWorkId = id;
        p->todaysQuizId = id;
    }
    return id;
}

int32_t TodaysQuiz_GetTimeSeed(const GameParam*, int32_t a)
{
    CNetTimeValue now;
    now.SetNow();
    const NetTm tm = now.GetLocalTm();
    // Unsigned: a large id times the hour and the minute step overflows a signed product.
    return int32_t(uint32_t(a) * uint32_t(tm.hour) * uint32_t(tm.min / 5));
}
