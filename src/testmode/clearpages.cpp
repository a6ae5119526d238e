// clearpages.cpp -- the INCOME REPORT pages, BACKUP DATA CLEAR and HDD DATA CLEAR
//
// [SECTION] context  [SECTION] income report  [SECTION] backup data clear  [SECTION] hdd data clear
#include "testmode/clearpages.h"

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sys/wait.h>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "framework/platform/vqplatform.h"
#include "host/log/vqlog.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "platform/am_credit.h"
#include "testmode/testmode.h"

// ---- [SECTION] context ----

namespace {

// The context constructed last; TestMenu_GetContext gives null before the first and after this one
// is destroyed.
TCL_TEST_CONTEXT* g_pContext = nullptr;

} // namespace

TCL_TEST_CONTEXT::TCL_TEST_CONTEXT(VqPlatformState* state) : m_pState(state) { g_pContext = this; }

TCL_TEST_CONTEXT::~TCL_TEST_CONTEXT()
{
    // A newer context may have taken the place already; destroying an older one must not clear it.
    if (g_pContext == this) {
        g_pContext = nullptr;
    }
}

amSysDataCreditBackup* TCL_TEST_CONTEXT::GetCreditBackup() const
{
    return m_pState != nullptr ? &m_pState->creditBackup : nullptr;
}

TCL_TEST_CONTEXT* TestMenu_GetContext() { return g_pContext; }

// ---- [SECTION] income report ----

// Where a report line's value comes from: the coin and credit counters, the play-time summary
// and the current day's extension counters.
struct IncomeSources {
    // Indexed by COIN1 to TOTAL_CREDITS; summary is indexed by the SUM_ names.
    uint32_t counters[8];
    int32_t summary[26];
    BookkeepingExtData ext;
};

// The kind decides which arguments FormatValue passes to the line's format: one int for COUNT,
// four for DAYS, two for MINUTES, one double for RATE. A format whose conversions do not match its
// kind is undefined behaviour in snprintf.
enum IncomeKind { INCOME_COUNT, INCOME_DAYS, INCOME_MINUTES, INCOME_RATE, INCOME_NONE };

struct IncomeLine {
    const char* label;
    const char* format;
    IncomeKind kind;
    // May be null for INCOME_NONE only, because FormatValue returns before the call for that kind.
    uint32_t (*value)(const IncomeSources&);
};

namespace {

// The counters of the credit library and the words of CConfigMgr::GetPlayTimeSummary.
enum { COIN1, COIN2, COIN3, COIN4, TOTAL_COINS, COIN_CREDITS, SERVICE_CREDITS, TOTAL_CREDITS };
// Positions in the summary array, so the order is fixed: the names run on from 6 without a gap and
// SUM_LOCAL4P_BONUS is 25, the last of the 26 words. A name put in between would shift all that
// follow.
enum {
    SUM_GAMES = 6,
    SUM_FIRST,
    SUM_CONTINUE,
    SUM_BONUS_CONTINUE,
    SUM_CARD,
    SUM_TOTAL_TIME,
    SUM_PLAY_TIME,
    SUM_AVERAGE,
    SUM_NET_SINGLE,
    SUM_NET_SINGLE_AVERAGE,
    SUM_LOCAL2P,
    SUM_LOCAL2P_AVERAGE,
    SUM_COMPETITION,
    SUM_COMPETITION_AVERAGE,
    SUM_NET_DOUBLES,
    SUM_NET_DOUBLES_AVERAGE,
    SUM_NET_DOUBLES_BONUS,
    SUM_LOCAL4P,
    SUM_LOCAL4P_AVERAGE,
    SUM_LOCAL4P_BONUS,
};

// The index is a template argument so that each counter gets a function of its own that fits the
// plain function pointer in IncomeLine.
template <int N>
uint32_t Counter(const IncomeSources& s)
{
    return s.counters[N];
}
template <int N>
uint32_t Summary(const IncomeSources& s)
{
    return uint32_t(s.summary[N]);
}
// Games without a card: 10 games with 4 card plays give 6. Should the card plays be the larger
// number, the unsigned value wraps, and FormatValue's cast to int prints it as a negative count.
uint32_t GuestPlays(const IncomeSources& s) { return uint32_t(s.summary[SUM_GAMES] - s.summary[SUM_CARD]); }
// FormatValue calls value before it looks at the kind, so the rate line needs a function here even
// though its result is not used.
uint32_t OperationRate(const IncomeSources&) { return 0; } // computed from both times

// The sum of a run of the extension record's 16-bit counters.
template <size_t Offset, size_t Count = 1>
uint32_t Ext(const IncomeSources& s)
{
    // The sum is 32 bits wide, so a group may add up to more than 65535 although a single counter
    // cannot.
    uint32_t sum = 0;
    for (size_t i = 0; i < Count; ++i) {
        uint16_t v;
        // Offset is in bytes and each counter takes two: comPlay with a count of 14 reads the 28
        // bytes from the field's start. memcpy reads them without an alignment or aliasing
        // problem.
        memcpy(&v, reinterpret_cast<const uint8_t*>(&s.ext) + Offset + 2 * i, 2);
        sum += v;
    }
    return sum;
}
// The ## drops the comma when no count is given, which leaves Count at 1. The field may be an
// array element: penalty[1] starts two bytes after penalty[0] if the elements are 16 bits wide, as
// Ext reads them.
#define WZ_EXT(field, ...) Ext<offsetof(BookkeepingExtData, field), ##__VA_ARGS__>

// clang-format off
const IncomeLine kPage1[] = {
    {"COIN1",               "               %6d", INCOME_COUNT, Counter<COIN1>},
    {"COIN2",               "               %6d", INCOME_COUNT, Counter<COIN2>},
    {"TOTAL COINS",         "         %6d",       INCOME_COUNT, Counter<TOTAL_COINS>},
    {" ",                   "",                   INCOME_NONE,  nullptr},
    {"COIN CREDITS",        "        %6d",        INCOME_COUNT, Counter<COIN_CREDITS>},
    {"SERVICE CREDITS",     "     %6d",           INCOME_COUNT, Counter<SERVICE_CREDITS>},
    {"TOTAL CREDITS",       "       %6d",         INCOME_COUNT, Counter<TOTAL_CREDITS>},
    {"NUMBER OF GAMES",     "     %6d",           INCOME_COUNT, Summary<SUM_GAMES>},
    {"FIRST PLAY",          "          %6d",      INCOME_COUNT, Summary<SUM_FIRST>},
    {"CONTINUE PLAY",       "       %6d",         INCOME_COUNT, Summary<SUM_CONTINUE>},
    {"BONUS CONTINUE PLAY", " %6d",               INCOME_COUNT, Summary<SUM_BONUS_CONTINUE>},
    {"CARD PLAY",           "           %6d",     INCOME_COUNT, Summary<SUM_CARD>},
    {"GUEST PLAY",          "          %6d",      INCOME_COUNT, GuestPlays},
};
// The percent sign in the rate's format is the full-width character, so snprintf does not take it
// for the start of a conversion and it needs no doubling.
const IncomeLine kPage2[] = {
    {"TOTAL TIME               ",     "  %04dD %02dH %02dM %02dS", INCOME_DAYS,    Summary<SUM_TOTAL_TIME>},
    {"TOTAL PLAY TIME          ",     "  %04dD %02dH %02dM %02dS", INCOME_DAYS,    Summary<SUM_PLAY_TIME>},
    {"AVERAGE PLAY TIME        ",     "  %02dM %02dS",             INCOME_MINUTES, Summary<SUM_AVERAGE>},
    {"THE RATE OF OPERATION    ",     "  %2.1f％",                 INCOME_RATE,    OperationRate},
};
// The two lines shared by the play mode pages; the arguments are SUM_ names, which become template
// arguments of Summary.
#define WZ_MODE_PAGE(games, average)                                                          \
    {"NUMBER OF GAMES          ", "  %d",         INCOME_COUNT,   Summary<games>},            \
    {"AVERAGE PLAY TIME        ", "  %02dM %02dS", INCOME_MINUTES, Summary<average>}
#define WZ_BONUS_LINE(bonus) {"BONUS CONTINUE PLAY      ", "  %d", INCOME_COUNT, Summary<bonus>}
const IncomeLine kPage3[] = {WZ_MODE_PAGE(SUM_NET_SINGLE, SUM_NET_SINGLE_AVERAGE)};
const IncomeLine kPage4[] = {WZ_MODE_PAGE(SUM_NET_DOUBLES, SUM_NET_DOUBLES_AVERAGE), WZ_BONUS_LINE(SUM_NET_DOUBLES_BONUS)};
const IncomeLine kPage5[] = {WZ_MODE_PAGE(SUM_LOCAL2P, SUM_LOCAL2P_AVERAGE)};
const IncomeLine kPage6[] = {WZ_MODE_PAGE(SUM_LOCAL4P, SUM_LOCAL4P_AVERAGE), WZ_BONUS_LINE(SUM_LOCAL4P_BONUS)};
const IncomeLine kPage7[] = {WZ_MODE_PAGE(SUM_COMPETITION, SUM_COMPETITION_AVERAGE)};
// The counters the day record has no field for, totals of each group (the daily file holds them
// in full); labels padded to 25 characters as on pages 2 to 7.
const IncomeLine kExtra1[] = {
    {"COM PLAY                 ", "  %d", INCOME_COUNT, WZ_EXT(comPlay, 14)},
    {"TEAM PLAY                ", "  %d", INCOME_COUNT, WZ_EXT(teamPlay)},
    {"TEAM EVENT PLAY          ", "  %d", INCOME_COUNT, WZ_EXT(teamEventPlay)},
    {"SPECIAL QUIZ CREDIT      ", "  %d", INCOME_COUNT, WZ_EXT(specialQuizCredit[1])},
    {"FAKE CPU PLAY            ", "  %d", INCOME_COUNT, WZ_EXT(fakeCpuPlay, 6)},
    {"CPU MATCH RESULT         ", "  %d", INCOME_COUNT, WZ_EXT(cpuMatchResult, 24)},
    {"GUEST CONTINUE           ", "  %d", INCOME_COUNT, WZ_EXT(guestContinue)},
    {"FREE CONTINUE            ", "  %d", INCOME_COUNT, WZ_EXT(freeContinue, 4)},
    {"PLAY OFF CARD USER       ", "  %d", INCOME_COUNT, WZ_EXT(playOffCardUser)},
    {"VS DRAW                  ", "  %d", INCOME_COUNT, WZ_EXT(vsDraw)},
    {"PRO RANKING MATCH        ", "  %d", INCOME_COUNT, WZ_EXT(proRankingMatch, 6)},
    {"PENALTY GAME             ", "  %d", INCOME_COUNT, WZ_EXT(penalty[0])},
    {"PENALTY FORGIVEN         ", "  %d", INCOME_COUNT, WZ_EXT(penalty[1])},
};
const IncomeLine kExtra2[] = {
    {"TOUCH OPT OUT            ", "  %d", INCOME_COUNT, WZ_EXT(touchOptOut)},
    {"SP GENRE CHOSEN          ", "  %d", INCOME_COUNT, WZ_EXT(spGenre[0])},
    {"SP GENRE DECLINED        ", "  %d", INCOME_COUNT, WZ_EXT(spGenre[1])},
    {"EVENT VS BY FLOOR        ", "  %d", INCOME_COUNT, WZ_EXT(eventVsFloor, 20)},
    {"PAIR RANK GAP            ", "  %d", INCOME_COUNT, WZ_EXT(pairRankGap)},
    {"BONUS CHANCE             ", "  %d", INCOME_COUNT, WZ_EXT(bonusChance, 2)},
    {"PAIR CHANCE              ", "  %d", INCOME_COUNT, WZ_EXT(pairChance)},
    {"PAIR PRESENT             ", "  %d", INCOME_COUNT, WZ_EXT(pairPresent)},
    {"PAIR LOOK BONUS          ", "  %d", INCOME_COUNT, WZ_EXT(pairLookBonus)},
    {"PAIR RANK DOWN           ", "  %d", INCOME_COUNT, WZ_EXT(pairRankDown)},
};
#undef WZ_MODE_PAGE
#undef WZ_BONUS_LINE
#undef WZ_EXT
// clang-format on

constexpr const char* kNextPage = "PRESS TEST BUTTON TO NEXT PAGE";
constexpr const char* kLastPage = "PRESS TEST BUTTON TO EXIT";

IncomeSources ReadSources()
{
    // Starts as zeros, so without a context, a platform state or an extension record the lines
    // show 0 instead of stray memory.
    IncomeSources s = {};
    TCL_TEST_CONTEXT* context = TestMenu_GetContext();
    const amSysDataCreditBackup* backup = context != nullptr ? context->GetCreditBackup() : nullptr;
    if (backup != nullptr) {
        for (int i = 0; i < 8; ++i) {
            s.counters[i] = backup->counters.counter[i];
        }
    }
    CConfigMgr::GetPlayTimeSummary(s.summary);
    if (const BookkeepingExtData* ext = CConfigMgr::GetBookkeepingExt()) {
        s.ext = *ext;
    }
    return s;
}

void FormatValue(char* out, const IncomeLine& line, const IncomeSources& s)
{
    // An INCOME_NONE line leaves with this empty text, which makes it a blank row.
    out[0] = '\0';
    if (line.kind == INCOME_NONE) {
        return;
    }
    const uint32_t v = line.value(s);
    uint32_t days, hours, minutes, seconds;
    switch (line.kind) {
    // Counters are unsigned but printed as int: a value above 2147483647 shows as negative.
    case INCOME_COUNT: snprintf(out, TCL_TEXT_SIZE, line.format, int(v)); break;
    case INCOME_DAYS:
        CConfigMgr::SplitDays(v, &days, &hours, &minutes, &seconds);
        snprintf(out, TCL_TEXT_SIZE, line.format, int(days), int(hours), int(minutes), int(seconds));
        break;
    case INCOME_MINUTES:
        CConfigMgr::SplitMinutes(v, &minutes, &seconds);
        snprintf(out, TCL_TEXT_SIZE, line.format, int(minutes), int(seconds));
        break;
    case INCOME_RATE: {
        const float total = float(uint32_t(s.summary[SUM_TOTAL_TIME]));
        const float play = float(uint32_t(s.summary[SUM_PLAY_TIME]));
        // Play time as a share of the total: 1800 of 7200 gives 25.0. A total of 0, as after a
        // clear, gives 0.0 instead of a division by zero.
        const float rate = total != 0.0f ? play / total * 100.0f : 0.0f;
        snprintf(out, TCL_TEXT_SIZE, line.format, double(rate));
        break;
    }
    case INCOME_NONE: break;
    }
}

} // namespace

// The lines table is kept by pointer and has to outlive the menu; the kPage and kExtra tables are
// static. The count must match the table and fit the menu's item and value arrays, since nothing
// here checks it.
TCL_INCOME_MENU::TCL_INCOME_MENU(const char* title, const char* header, const IncomeLine* lines, int count,
                                 int32_t columnOffset, const char* guide)
    : m_pLines(lines), m_iLines(count), m_iColumnOffset(columnOffset), m_Title(title), m_Guide(guide, 1)
{
    snprintf(m_szHeader, sizeof(m_szHeader), "%s", header);
    AddItem(&m_Title);
    for (int i = 0; i < m_iLines; ++i) {
        // Each item is given its value buffer once. OnEnter later rewrites only the buffers and
        // never tells the items, so the two have to stay paired by index.
        m_pItems2[i] = std::make_unique<TCL_STRING_ITEM>(lines[i].label, m_szValues[i]);
        AddItem(m_pItems2[i].get());
    }
    AddItem(&m_Guide);
}

void TCL_INCOME_MENU::OnEnter()
{
    // The sources are read once for each entry, so all lines of a page come from the same reading
    // and stay still while it is shown.
    const IncomeSources s = ReadSources();
    for (int i = 0; i < m_iLines; ++i) {
        FormatValue(m_szValues[i], m_pLines[i], s);
    }
}

namespace {

TCL_POS DrawHeader(TCL_TITLE_ITEM& title, const char* header, TCL_POS pos)
{
    // Returns the position after the title and not after the header, which is why the callers
    // start their lines two rows further down. Without a current draw the layout is still worked
    // out and only the header is left out.
    const TCL_POS q = title.Draw(pos);
    if (TCL_DRAW* draw = TCL_DRAW_GetCurrent()) {
        draw->DrawText(q, header, TCL_WHITE, TCL_ALIGN_MIDDLE, 0);
    }
    return q;
}

} // namespace

TCL_POS TCL_INCOME_MENU::Draw(TCL_POS pos)
{
    const TCL_POS q = DrawHeader(m_Title, m_szHeader, pos);
    TCL_POS line{q.x + m_iColumnOffset, q.y + 2};
    for (int i = 0; i < m_iLines; ++i) {
        line = m_pItems2[i]->Draw(line);
    }
    // The guide has a fixed row here, whatever the number of lines. A page too long for that
    // overrides Draw, as the first page and the extra pages do.
    return m_Guide.Draw(TCL_POS{pos.x, 10});
}

TCL_INCOME1_MENU::TCL_INCOME1_MENU() : TCL_INCOME_MENU("INCOME REPORT 1/7", "<TOTAL CREDITS>", kPage1, 13, 0, kNextPage)
{
    for (int i = 0; i < m_iLines; ++i) {
        // The blank separator keeps its default alignment; the lines with values are centred.
        if (kPage1[i].kind != INCOME_NONE) {
            m_pItems2[i]->SetAlign(TCL_ALIGN_MIDDLE);
        }
    }
}

TCL_POS TCL_INCOME1_MENU::Draw(TCL_POS pos)
{
    const TCL_POS q = DrawHeader(m_Title, m_szHeader, pos);
    TCL_POS line{q.x, q.y + 2};
    for (int i = 0; i < m_iLines; ++i) {
        // Index 7 is NUMBER OF GAMES. A line added to or taken from kPage1 above it has to move
        // this number too.
        if (i == 7) {
            ++line.y; // the play counts after an empty row
        }
        line = m_pItems2[i]->Draw(line);
    }
    return m_Guide.Draw(TCL_POS{line.x, 19});
}

TCL_INCOME2_MENU::TCL_INCOME2_MENU() : TCL_INCOME_MENU("INCOME REPORT 2/7", "<TOTAL TIME>", kPage2, 4, 14, kNextPage) {}
TCL_INCOME3_MENU::TCL_INCOME3_MENU() : TCL_INCOME_MENU("INCOME REPORT 3/7", "<NET SINGLE>", kPage3, 2, 20, kNextPage) {}
TCL_INCOME4_MENU::TCL_INCOME4_MENU() : TCL_INCOME_MENU("INCOME REPORT 4/7", "<NET DOUBLES>", kPage4, 3, 20, kNextPage)
{
}
TCL_INCOME5_MENU::TCL_INCOME5_MENU() : TCL_INCOME_MENU("INCOME REPORT 5/7", "<2P LOCAL>", kPage5, 2, 20, kNextPage) {}
TCL_INCOME6_MENU::TCL_INCOME6_MENU() : TCL_INCOME_MENU("INCOME REPORT 6/7", "<4P LOCAL>", kPage6, 3, 20, kNextPage) {}
// Two more pages follow the seventh, so it leads on to them.
TCL_INCOME7_MENU::TCL_INCOME7_MENU() : TCL_INCOME_MENU("INCOME REPORT 7/7", "<COMPETITION>", kPage7, 2, 20, kNextPage)
{
}
TCL_EXTRA1_MENU::TCL_EXTRA1_MENU()
    : TCL_INCOME_MENU("EXTRA COUNTERS 1/2", "<PLAYS>", kExtra1, int(std::size(kExtra1)), 20, kNextPage)
{
}
TCL_EXTRA2_MENU::TCL_EXTRA2_MENU()
    : TCL_INCOME_MENU("EXTRA COUNTERS 2/2", "<SCREENS>", kExtra2, int(std::size(kExtra2)), 20, kLastPage)
{
}

// The extra pages have more lines than pages 2 to 7: their guide goes below the last line.
TCL_POS TCL_EXTRA1_MENU::Draw(TCL_POS pos) { return DrawLong(pos); }
TCL_POS TCL_EXTRA2_MENU::Draw(TCL_POS pos) { return DrawLong(pos); }

TCL_POS TCL_INCOME_MENU::DrawLong(TCL_POS pos)
{
    const TCL_POS q = DrawHeader(m_Title, m_szHeader, pos);
    TCL_POS line{q.x + m_iColumnOffset, q.y + 2};
    for (int i = 0; i < m_iLines; ++i) {
        line = m_pItems2[i]->Draw(line);
    }
    // line.y is where the last item left off, so the guide moves down by itself when a table
    // grows.
    return m_Guide.Draw(TCL_POS{pos.x, line.y});
}

TCL_BOOKKEEPING_MENU::TCL_BOOKKEEPING_MENU()
{
    // The order of this list is the order the pages are added in. The guides depend on it: only
    // the last page, m_Extra2, says EXIT, the others announce a next page.
    for (TCL_MENU* page :
         {static_cast<TCL_MENU*>(&m_Page1), static_cast<TCL_MENU*>(&m_Page2), static_cast<TCL_MENU*>(&m_Page3),
          static_cast<TCL_MENU*>(&m_Page4), static_cast<TCL_MENU*>(&m_Page5), static_cast<TCL_MENU*>(&m_Page6),
          static_cast<TCL_MENU*>(&m_Page7), static_cast<TCL_MENU*>(&m_Extra1), static_cast<TCL_MENU*>(&m_Extra2)}) {
        AddMenu(page);
    }
}

// ---- [SECTION] backup data clear ----

TCL_BACKUPCLEAR_MENU::TCL_BACKUPCLEAR_MENU()
{
    m_Yes.SetAlign(TCL_ALIGN_CENTRE);
    m_No.SetAlign(TCL_ALIGN_CENTRE);
    AddItem(&m_Title);
    AddItem(&m_Yes);
    AddItem(&m_No);
    AddItem(&m_Guide);
}

void TCL_BACKUPCLEAR_MENU::OnEnter()
{
    m_iCleared = 0;
    m_iFrames = 0;
    // A YES left over from an earlier visit would make Process start a clear at once.
    m_Yes.m_iLatched = 0;
    SetCursor(-1);
}

int32_t TCL_BACKUPCLEAR_MENU::Clear()
{
    int32_t ok = amCreditClear() == 0 ? 1 : 0;
    TCL_TEST_CONTEXT* context = TestMenu_GetContext();
    amSysDataCreditBackup* backup = context != nullptr ? context->GetCreditBackup() : nullptr;
    // Neither result is used: with a backup at hand both the players and the counters are copied
    // below, whatever these calls report.
    amCreditTakeChanged(AM_CREDIT_CHANGED_PLAYERS);
    amCreditTakeChanged(AM_CREDIT_CHANGED_COUNTERS);
    if (backup == nullptr) {
        ok = 0;
    } else {
        // The copy is read back from the credit library after its clear, then written out. Each &=
        // keeps a failure: once ok is 0 it stays 0, while the remaining steps still run.
        ok &= amCreditGetPlayerCredits(backup->players) == 0 ? 1 : 0;
        ok &= amCreditGetCounters(&backup->counters) == 0 ? 1 : 0;
        ok &= amBackupRecordWriteDup(backup, amSysDataRecordCreditBackup) == 0 ? 1 : 0;
    }
    VqLogDebug("Backup Cleared");
    // Play times are cleared even when the credits could not be, and this step has no part in the
    // result.
    CConfigMgr::ClearPlayTime();
    if (ok == 0) {
        DebugLog("BACKUP DATA CLEAR: the credits and counters could not be cleared and stored");
    }
    return ok;
}

void TCL_BACKUPCLEAR_MENU::Process(uint32_t flags)
{
    if (m_iCleared != 0) {
        // For the first WAIT_FRAMES frames the result stays up and the TEST switch is not read, so
        // the press that chose YES does not close it at once.
        if (m_iFrames + 1 <= WAIT_FRAMES) {
            ++m_iFrames;
        } else {
            m_iFrames = 15;
            const int32_t test = (TestMode_GetSwitches() & TESTMODE_SW_TEST) != 0 ? 1 : 0;
            // Only a change from released to pressed since the last sample leaves the page; a
            // switch held down does not fire again on the next frame.
            if (test != 0 && m_iPrevTest == 0) {
                VqLogDebug("Exit Menu");
                m_iCleared = 0;
                SetCursor(-1);
                // Leaving takes the same way as choosing NO. The latch is dropped as well, or the
                // next frame would start another clear.
                m_No.OnDecide();
                m_Yes.m_iLatched = 0;
            }
            m_iPrevTest = test;
        }
    } else if (m_Yes.m_iLatched != 0) {
        m_iFrames = 0;
        // From here on the first branch is taken, so one YES runs Clear once, and Draw shows the
        // result instead of the choices.
        m_iCleared = 1;
        m_iSucceeded = Clear();
    }
    TCL_MENU::Process(flags);
}

TCL_POS TCL_BACKUPCLEAR_MENU::Draw(TCL_POS pos)
{
    pos = m_Title.Draw(pos);
    if (m_iCleared != 0) {
        if (TCL_DRAW* draw = TCL_DRAW_GetCurrent()) {
            // Only a clear whose every step succeeded is reported as done.
            draw->DrawText(TCL_POS{pos.x, 8}, m_iSucceeded != 0 ? "COMPLETED" : "FAILED", TCL_WHITE, TCL_ALIGN_MIDDLE,
                           0);
            draw->DrawText(TCL_POS{pos.x, 16}, "PRESS TEST BUTTON TO EXIT", TCL_WHITE, TCL_ALIGN_MIDDLE, 0);
        }
        return pos;
    }
    ++pos.y;
    pos = m_Yes.Draw(pos);
    pos = m_No.Draw(pos);
    pos.y += 2;
    return m_Guide.Draw(pos);
}

// ---- [SECTION] hdd data clear ----

namespace {

// The one script run, shared by all: OnDecide fills it, HddClear_Poll ends it, and the menu's
// Process and Draw read it. It belongs to no menu object.
HddClearRun g_run;
constexpr const char* kHddClearScript = "/home/disk1//etc/arcade/hdd_clear.sh";
constexpr const char* kSelectGuide = "SELECT WITH SERVICE AND PRESS TEST";

// -1 stands for no status known and is ruled out before the wait macros look at it. A script that
// exits with 0 passes; another exit code or an end by signal does not.
bool Succeeded(int32_t status) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

} // namespace

HddClearRun& HddClear_Run() { return g_run; }

void HddClear_Poll()
{
    if (g_run.running == 0) {
        return;
    }
    int status = -1;
    const int r = Cmd_Poll(g_run.pid, &status);
    if (r == 0) {
        return;
    }
    // A failed poll ends the run too, otherwise the menu would wait for good. Unless Cmd_Poll
    // wrote a status, it is still -1 and the page shows FAILED.
    if (r < 0) {
        DebugLog("-------------- %d, %d", r, int(g_run.pid));
    }
    g_run.status = status;
    g_run.pid = -1;
    g_run.running = 0;
}

TCL_HDDCLEAR_ITEM::~TCL_HDDCLEAR_ITEM()
{
    // The pid is above 0 from a successful spawn until the poll that sees the end, so this stops a
    // script still at work. The test also matters for kill itself: 0 would signal the program's
    // own process group and -1 every process it may reach.
    if (g_run.pid > 0) {
        kill(pid_t(g_run.pid), SIGTERM);
        int status = -1;
        Cmd_Poll(g_run.pid, &status);
        g_run = HddClearRun{};
    }
}

void TCL_HDDCLEAR_ITEM::OnDecide()
{
    // Process disables the lines while a script runs, so this keeps a second one from starting
    // beside it.
    if (IsDisabled() != 0) {
        return;
    }
    // The script is an argument of sh, so its file needs no execute permission.
    std::vector<std::string> argv = {"/bin/sh", SysRoot_Path(kHddClearScript)};
    if (m_iAll != 0) {
        argv.emplace_back("all");
    }
    const int pid = Cmd_Spawn(argv);
    // A failed spawn leaves g_run as it was, so the menu simply stays on its choices.
    if (pid <= 0) {
        return;
    }
    g_run.pid = pid;
    // Forgets the result of an earlier run, which Draw would otherwise be able to show for this
    // one.
    g_run.status = -1;
    g_run.running = 1;
}

TCL_HDDCLEAR_MENU::TCL_HDDCLEAR_MENU(const char* title) : m_Title(title)
{
    // Alignment is set once here, but the items are added in OnEnter, because whether m_All
    // belongs to the list can differ from visit to visit.
    for (TCL_ITEM* item : {static_cast<TCL_ITEM*>(&m_Title), static_cast<TCL_ITEM*>(&m_All),
                           static_cast<TCL_ITEM*>(&m_Clear), static_cast<TCL_ITEM*>(&m_Cancel)}) {
        item->SetAlign(TCL_ALIGN_MIDDLE);
    }
}

namespace {

int32_t HiddenUnlocked()
{
    return TestMenu_IsHiddenSettingsUnlocked() != 0 || TestMenu_IsMainHiddenSettingsUnlocked() != 0;
}

} // namespace

void TCL_HDDCLEAR_MENU::OnEnter()
{
    // Both entries are counted before HiddenUnlocked is asked, so an unlock brought about by this
    // visit already shows m_All.
    TestMenu_CountHiddenEntry();
    TestMenu_CountMainHiddenEntry();
    AddItem(&m_Title);
    if (HiddenUnlocked()) {
        AddItem(&m_All);
    }
    AddItem(&m_Clear);
    AddItem(&m_Cancel);
    AddItem(&m_Guide);
    SetCursor(-1);
    m_iState = 0;
    m_iFrames = 0;
}

void TCL_HDDCLEAR_MENU::OnExit()
{
    // OnEnter builds the list anew on each visit; without emptying it the lines would be there
    // twice the next time.
    while (RemoveLastItem() > 0) {
    }
}

void TCL_HDDCLEAR_MENU::Process(uint32_t flags)
{
    // The first four frames (0 to 3) go to the base menu alone: no poll, no change of state and no
    // new guide text.
    if (m_iFrames < 4) {
        TCL_MENU::Process(flags);
        ++m_iFrames;
        return;
    }
    HddClear_Poll();
    // m_iState is 0 while choosing, 1 once a script has been seen running and 2 when its result is
    // up. Only OnEnter sets it back to 0.
    const int32_t running = g_run.running;
    for (TCL_ITEM* line :
         {static_cast<TCL_ITEM*>(&m_All), static_cast<TCL_ITEM*>(&m_Clear), static_cast<TCL_ITEM*>(&m_Cancel)}) {
        line->SetDisabled(running);
    }
    if (running != 0) {
        m_iState = 1;
        m_Guide.SetText(kSelectGuide);
    } else if (m_iState == 0) {
        m_Guide.SetText(kSelectGuide);
    } else {
        m_Guide.SetText("PRESS TEST BUTTON TO EXIT");
        // The frame that first sees the end only moves on to state 2, so a TEST press in that same
        // frame does not close a result not yet drawn.
        if (m_iState == 1) {
            m_iState = 2;
        } else if (flags & TCL_IN_TEST) {
            m_Cancel.OnDecide();
            SetCursor(-1);
            // The press has been used up by m_Cancel; left in the flags, the base menu below would
            // get to handle it a second time.
            flags &= ~TCL_IN_TEST;
        }
    }
    ++m_iFrames;
    TCL_MENU::Process(flags);
}

TCL_POS TCL_HDDCLEAR_MENU::Draw(TCL_POS pos)
{
    pos = m_Title.Draw(pos);
    TCL_DRAW* draw = TCL_DRAW_GetCurrent();
    if (m_iState == 0) {
        pos.y += 4;
        // Must agree with the test in OnEnter, so that m_All is drawn only when it is in the list
        // and can be chosen.
        if (HiddenUnlocked()) {
            pos = m_All.Draw(pos);
        }
        pos = m_Clear.Draw(pos);
        pos = m_Cancel.Draw(pos);
    } else if (draw != nullptr) {
        if (g_run.running != 0) {
            // Blinks in a cycle of 128 frames: bits 5 and 6 are both clear for frames 0 to 31, so
            // the text is hidden there and shown from 32 to 127, then hidden again from 128.
            if (m_iFrames & 0x60) {
                draw->DrawText(TCL_POS{pos.x, 6}, "PLEASE WAIT..", TCL_WHITE, TCL_ALIGN_MIDDLE, 0);
            }
        } else {
            // Only a script that ended well is reported as done.
            draw->DrawText(TCL_POS{pos.x, 6}, Succeeded(g_run.status) ? "COMPLETED" : "FAILED", TCL_WHITE,
                           TCL_ALIGN_MIDDLE, 0);
        }
    }
    // The guide keeps row 12 in all three states, so it does not jump when the choices give way to
    // the result.
    return m_Guide.Draw(TCL_POS{pos.x, 12});
}
