// calendar.cpp -- game dates and times in Japan time, weekdays, and the 47 prefectures
#include "app/misc/calendar.h"

#include <cstring>

#include "app/debuglog.h"
#include "network/system/net_time.h"

namespace WzMisc {

namespace {

// The date and time functions read the clock through JapanNow and pack its fields into decimal
// integers; the date is taken seven hours back, the time is not. The weekday is pure arithmetic on
// such a packed date and reads no clock. The prefecture functions share one constant table and
// answer 0 or an empty string for input they can't place.
constexpr int32_t kGameDayStart = 7 * 3600;

struct Pref {
    const char* name;
    int8_t area, side, region;
};

// A prefecture's number is its position here plus one, so moving a row changes the numbers that
// FindPref returns and the getters accept.
const Pref kPrefs[kPrefCount] = {
    {"愛知県", 4, 2, 6},  {"青森県", 1, 1, 2},   {"秋田県", 1, 1, 2},    {"石川県", 3, 2, 6},   {"茨城県", 2, 1, 3},
    {"岩手県", 1, 1, 2},  {"愛媛県", 7, 2, 9},   {"大分県", 8, 2, 10},   {"大阪府", 5, 2, 7},   {"岡山県", 6, 2, 8},
    {"沖縄県", 8, 2, 10}, {"香川県", 7, 2, 9},   {"鹿児島県", 8, 2, 10}, {"神奈川県", 2, 1, 5}, {"岐阜県", 4, 2, 6},
    {"京都府", 5, 2, 7},  {"熊本県", 8, 2, 10},  {"群馬県", 2, 1, 3},    {"高知県", 7, 2, 9},   {"埼玉県", 2, 1, 5},
    {"佐賀県", 8, 2, 10}, {"滋賀県", 5, 2, 7},   {"静岡県", 4, 1, 6},    {"島根県", 6, 2, 8},   {"千葉県", 2, 1, 5},
    {"東京都", 2, 1, 4},  {"徳島県", 7, 2, 9},   {"栃木県", 2, 1, 3},    {"鳥取県", 6, 2, 8},   {"富山県", 3, 2, 6},
    {"長崎県", 8, 2, 10}, {"長野県", 3, 1, 6},   {"奈良県", 5, 2, 7},    {"新潟県", 3, 1, 6},   {"兵庫県", 5, 2, 7},
    {"広島県", 6, 2, 8},  {"福井県", 3, 2, 6},   {"福岡県", 8, 2, 10},   {"福島県", 1, 1, 2},   {"北海道", 1, 1, 1},
    {"三重県", 4, 2, 7},  {"宮城県", 1, 1, 2},   {"宮崎県", 8, 2, 10},   {"山形県", 1, 1, 2},   {"山口県", 6, 2, 8},
    {"山梨県", 3, 1, 6},  {"和歌山県", 5, 2, 7},
};

// A column of prefecture no, or 0 outside 1..47.
int32_t Column(int32_t no, int8_t Pref::*field) { return (no >= 1 && no <= kPrefCount) ? kPrefs[no - 1].*field : 0; }

// The shift is subtracted from the seconds before they are split into fields, so month and year
// borrow correctly: 1 March 2024 00:30 less seven hours is 29 February 17:30.
NetTm JapanNow(int32_t shiftSeconds)
{
    CNetTimeValue now;
    now.SetNow();
    now.Set(now.m_iSec - shiftSeconds, now.m_iUsec);
    return now.GetLocalTm();
}

} // namespace

int32_t GetUintDate()
{
    const NetTm tm = JapanNow(kGameDayStart);
    return tm.year * 10000 + (tm.mon + 1) * 100 + (tm.mday0 + 1);
}

int32_t GetUintDay() { return GetUintDate(); }

int32_t GetUintTime()
{
    const NetTm tm = JapanNow(0);
    const int32_t value = tm.hour * 10000 + tm.min * 100 + tm.sec;
    DebugLog("[WzMisc]GetUintTime:%d", value);
    return value;
}

int32_t GetDayOfWeek(int32_t yyyymmdd)
{
    int32_t y = yyyymmdd / 10000;
    int32_t m = (yyyymmdd / 100) % 100;
    const int32_t d = yyyymmdd % 100;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the year's end. For 20240101, y is 2023 and m is 13: 1 + 2023 + 505 - 20 + 5 + 35 = 2549,
    // and 2549 % 7 is 1, a Monday.
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    return (d + y + y / 4 - y / 100 + y / 400 + (13 * m + 8) / 5) % 7;
}

const char* GetPrefName(int32_t no) { return (no >= 1 && no <= kPrefCount) ? kPrefs[no - 1].name : ""; }

int32_t FindPref(const char* name)
{
    if (name == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < kPrefCount; i++) {
        if (strcmp(kPrefs[i].name, name) == 0) {
            return i + 1;
        }
    }
    return 0;
}

int32_t ParsePref(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) {
        text++;
    }
    int32_t value = 0;
    // Reading stops at the first character that is no digit, so "7x" gives 7 and "-5" gives 0.
    for (; *text >= '0' && *text <= '9'; text++) {
        value = value * 10 + (*text - '0');
        if (value > kPrefCount) {
            return 0; // also keeps long digit runs from overflowing
        }
    }
    return (value >= 1 && value <= kPrefCount) ? value : 0;
}

int32_t GetPrefArea(int32_t no) { return Column(no, &Pref::area); }
int32_t GetPrefSide(int32_t no) { return Column(no, &Pref::side); }
int32_t GetPrefRegion(int32_t no) { return Column(no, &Pref::region); }

} // namespace WzMisc
