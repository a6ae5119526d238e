// rankevent.cpp -- the event ranking's window, file, parse and date tests
#include "screens/ranking/rankevent.h"

#include <cstring>

#include "app/debuglog.h"
#include "game/events/eventparam.h"
#include "host/log/vqlog.h"
#include "network/system/net_time.h"
#include "screens/ranking/internal/rankingtree.h"

// Decides whether the current event's ranking is due right now and, if so, fills one shared table
// from the matching text file. IsDspChack takes the event's dates and id, places the clock in the
// window and picks the interim or result file; RankEvent_Load then reads, parses and date-tests
// it. Everything travels through globals: the date test in RankEvent_Load reads s_iSpStart and
// s_iSpEnd, so these must be set before it is called, as IsDspChack does.
int32_t g_iRankYear = 2010, g_iRankMonth = 7, g_iRankDay = 1;
ranking::RankingRecord g_RankEventTable[RANKEVENT_RECORDS];
int32_t g_iRankEventResult = 0;
int32_t s_iSpStart = 0, s_iSpEnd = 0, s_iEventID = 0;

void RankingDate_Reset()
{
    g_iRankYear = 2010;
    g_iRankMonth = 7;
    g_iRankDay = 1;
}

namespace {

const char kName[] = "GENRE EVENT RANKING";
constexpr double kDay = 86400.0;

// Days from 1970-01-01 of a civil date (any month and day: they carry over).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
    // Years are counted from March, so the leap day falls at the end of a year and January and
    // February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int64_t DateSeconds(int32_t yyyymmdd, int32_t hour)
{
    // The hour may exceed 23: 20261220 with hour 28 becomes 04:00 on 21 December.
    return RankEvent_Seconds(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100, hour, 0, 0);
}

void ResetTable()
{
    RankingDate_Reset();
    for (int32_t i = 0; i < RANKEVENT_RECORDS; ++i) {
        ranking::RankingRecord& r = g_RankEventTable[i];
        r.Reset(i);
        r.m_iLastPos = r.m_iMaxPt = r.m_iRank = r.m_iGetPtRate = 0;
        r.m_iPower = 0;
    }
}

} // namespace

int64_t RankEvent_Seconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    return DaysFromCivil(year, month, day) * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

int32_t IsDspChack()
{
    DebugLog("IsDspChack");
    EventParamMgr_Reload();
    CEventParam* event = EventParamMgr_GetCurrentEvent();
    // Without an event the dates, the id and the table keep what the previous check left.
    if (event == nullptr) {
        DebugLog("RANK EVENT NO EVENT");
        return 0;
    }
    s_iSpStart = int32_t(event->m_Conf.start);
    s_iSpEnd = int32_t(event->m_Conf.end);
    s_iEventID = event->m_Conf.id;
    if (s_iSpStart != 0 && s_iSpEnd != 0) {
        CNetTimeValue t;
        t.SetNow();
        const NetTm tm = t.GetLocalTm();
        // The month and day of NetTm count from 0, hence the + 1 on both.
        const int64_t now = RankEvent_Seconds(tm.year, tm.mon + 1, tm.mday0 + 1, tm.hour, tm.min, tm.sec);
        const double sinceStart = double(DateSeconds(s_iSpStart, 7) - now) / kDay;
        // Both differences are positive while their moment lies ahead. For an end of 20261220,
        // toEnd is 0 at 04:00:00 on the 21st, which still picks the interim file; one second later
        // it is negative and the result file is taken, until 04:00:00 on the 28th.
        const double toEnd = double(DateSeconds(s_iSpEnd, 28) - now) / kDay;
        // The event has been running a whole day since 07:00 of its first day, and its end lies
        // less than seven days back.
        if (sinceStart <= -1.0 && toEnd >= -7.0 && RankEvent_Load(toEnd >= 0.0 ? 0 : 1, s_iEventID) == 1) {
            return 1;
        }
    }
    DebugLog(" RANK EVENT s_iSpEnd[%d] s_iSpStart[%d] s_iEventID[%d]", s_iSpEnd, s_iSpStart, s_iEventID);
    return 0;
}

int32_t RankEvent_Load(int32_t result, int32_t eventId)
{
    ResetTable();
    g_iRankEventResult = result;
    CEventParam* event = EventParamMgr_GetCurrentEvent();
    if (event == nullptr) {
        return 0;
    }
    char file[128];
    StrFormat(file, sizeof(file), result == 1 ? "latestrankresult_e%d.txt" : "latestrank_e%d.txt", event->m_Conf.id);
    int allocFailed = 0;
    char* text = ranking::ReadText("ranking+", file, &allocFailed);
    if (text == nullptr) {
        return 0;
    }
    const int32_t parsed = RankEvent_Parse(text, eventId);
    ranking::ReleaseText(text);
    if (parsed != 1) {
        ResetTable(); // nothing of a rejected file stays behind
        return 0;
    }
    // The file's date and the event's dates are all taken at 06:00, so the differences below are
    // whole days.
    const int64_t fileT = RankEvent_Seconds(g_iRankYear, g_iRankMonth, g_iRankDay, 6, 0, 0);
    const int64_t startT = DateSeconds(s_iSpStart, 6);
    // For an event from the 10th to the 20th, a result file passes when dated the 10th or later,
    // an interim file when dated the 11th to the 27th. A file that fails here returns 0 but leaves
    // its records in the table.
    if (result == 1) {
        return double(startT - fileT) / kDay <= 0.1 ? 1 : 0;
    }
    const int64_t endT = DateSeconds(s_iSpEnd, 6) + 7 * 86400;
    return double(startT - fileT) / kDay <= -1.0 && double(endT - fileT) / kDay >= 0.0 ? 1 : 0;
}

int32_t RankEvent_Parse(const char* text, int32_t eventId)
{
    ranking::RankingTree tree(kName, text, 3);
    if (tree.Root() == nullptr) {
        return 0;
    }
    // Sections are applied in file order, so a failure may come after the date or some records
    // were already written; RankEvent_Load resets them. A section of another name is passed over.
    for (int32_t i = 0; i < 3; ++i) {
        const PnPropNode* section = tree.Section(i);
        if (section == nullptr) {
            return 0;
        }
        if (ranking::IsNamed(section, "DATEDATA")) {
            if (!ranking::ReadRankDate(kName, section)) {
                return 0;
            }
        } else if (ranking::IsNamed(section, "ID")) {
            int32_t id = 0;
            if (!ranking::ReadId(kName, section, &id)) {
                return 0;
            }
            if (id != eventId) {
                VqLogDebug("GENRE EVENT illegal ID [%d][%d]", eventId, id);
                return 0;
            }
        } else if (ranking::IsNamed(section, "RANKDATA_EVENT")) {
            if (!ranking::ReadEventRecords(section, g_RankEventTable, 1)) {
                return 0;
            }
        }
    }
    return 1;
}
