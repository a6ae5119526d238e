// settingpages_test.cpp -- CLOSE SETTING, GAME ASSIGNMENTS, LOCAL EVENT and DOWNLOAD STATUS on the
// running test mode: what they show, what reaches backup memory and when
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "app/config/configmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/notices/localevent.h"
#include "testing/testing.h"
#include "testmode/testmode_testing.h"

namespace {

using tmtest::Open;
using tmtest::StoredSettings;
using tmtest::TestModeEnv;
using tmtest::Trimmed;

// Stores the settings as the operator left them last time.
void Store(void (*edit)(ConfigData&))
{
    // The parameter is a plain function pointer, so only lambdas without captures can be passed.
    edit(*CConfigMgr::GetConfigData());
    CConfigMgr::MarkDirty();
    CConfigMgr::UpdatePlayTime();
}

// A byte no page edits, changed in memory behind the page's back once it was opened: a page that
// saves its whole copy puts it back (CopiedBack); one that writes the record in place stores it
// (Written).
struct SaveWitness {
    // Build the witness after the page is opened, so that the page's copy still holds the old
    // byte. The member is initialised before the body runs, which is why it can read the byte
    // first and overwrite it afterwards.
    SaveWitness() : before(Byte()) { Byte() = 0xA5; }
    static uint8_t& Byte() { return CConfigMgr::GetConfigData()->unassigned54[0]; }
    // Both the live record and the stored one must hold the old value again, which happens only if
    // the page saved its whole copy.
    bool CopiedBack() const { return Byte() == before && StoredSettings().unassigned54[0] == before; }
    bool Written() const { return StoredSettings().unassigned54[0] == 0xA5; }
    uint8_t before;
};

void Close(TestModeEnv& t)
{
    // The close is only requested here; the frames that follow let the page leave before a test
    // reads the stored settings.
    t.Runner().RequestClose();
    t.Frames(2);
}

// Moves the page's cursor onto the item and decides it (one TEST press).
void Decide(TestModeEnv& t, TCL_MENU& page, TCL_ITEM& item, int times = 1)
{
    for (int i = 0; i < page.m_iCount; ++i) {
        if (page.m_pItems[i] == &item) {
            // The cursor is set directly instead of being stepped with the SERVICE switch. An item
            // that is not on the page leaves the cursor where it was, and the presses then go to
            // another line.
            page.m_iCursor = i;
        }
    }
    for (int i = 0; i < times; ++i) {
        t.Press(wztest::SWITCH_TEST);
    }
}

// ---- the closing-time byte ----

TEST(TclUserData, ClosingTimeByte)
{
    const Tcl_UserData d;
    struct Case {
        int32_t hour, minute;
        uint8_t code;
    };
    // The code is four times the hours since 19 plus the full quarters. So 23:59 gives 16 + 3 =
    // 19, the same as 23:45, and 31:00 gives 48.
    for (const Case& c :
         {Case{24, 0, 20}, Case{19, 0, 0}, Case{31, 45, 51}, Case{23, 45, 19}, Case{23, 59, 19}, Case{31, 0, 48}}) {
        EXPECT_EQ(d.EncodeCloseTime(c.hour, c.minute), c.code) << c.hour << ":" << c.minute;
    }
    struct Decoded {
        uint8_t code;
        int32_t hour, minute;
    };
    // Byte 255 is far past the page's range but still decodes by the same rule: 63 hours and 3
    // quarters make 82:45.
    for (const Decoded& c : {Decoded{19, 23, 45}, Decoded{20, 24, 0}, Decoded{255, 82, 45}, Decoded{0, 19, 0}}) {
        EXPECT_EQ(d.DecodeCloseHour(c.code), c.hour);
        EXPECT_EQ(d.DecodeCloseMinute(c.code), c.minute);
    }
}

TEST(TclUserData, SaveAfterLoadWritesTheRecordUnchangedAndAtOnce)
{
    TestModeEnv t(TESTMODE_LIVE);
    Tcl_UserData d;
    ASSERT_EQ(d.Load(), 1);
    // Byte 13 is the difficulty, set in the copy while the next line gives the live record another
    // value, so the stored result shows which of the two was written.
    d.m_Data[13] = 4;
    CConfigMgr::GetConfigData()->difficulty = 1; // changed by no page
    EXPECT_EQ(d.Save(), 1);
    // No frame runs between Save and this check.
    EXPECT_EQ(StoredSettings().difficulty, 4) << "written within the call";
    d.ResetCloseTimes();
    EXPECT_EQ(d.m_Data[20], 0);
    EXPECT_EQ(d.m_Data[28], 19);
    EXPECT_EQ(d.m_Data[13], 4) << "the other bytes stay";
}

// ---- CLOSE SETTING ----

TEST(TclCloseSetting, WeekWithNoClosingOnSundayAndItsHourDecided)
{
    TestModeEnv t(TESTMODE_LIVE);
    Store([](ConfigData& d) {
        d.closeMode = 1;
        d.closeWeekday[0] = 48; // Sunday 31:00, no closing
        d.closeWeekday[1] = 22; // Monday 24:30
    });
    t.Frames(3);
    TCL_CLOSE_SETTING_MENU& page = t.Task().m_pMainMenu->m_CloseSetting;
    Open(t, page);
    // The page's Process picks the lines for the schedule type, so the rows are read after a
    // further frame.
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(3)), "SCHEDULE TYPE        WEEK");
    EXPECT_EQ(Trimmed(t.RowText(4)), "(SUN) HOURS         ALLTIME");
    EXPECT_EQ(Trimmed(t.RowText(5)), "") << "a blank row in place of the minutes";
    EXPECT_EQ(Trimmed(t.RowText(6)), "(MON) HOURS         24");
    EXPECT_EQ(Trimmed(t.RowText(7)), "(MON) MINUTES       30");
    // The search text ends in twelve spaces, while the weekday labels have only six before their
    // value, so it can match nothing but the every-day line.
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "MINUTES            "), nullptr) << "no every-day time in WEEK";
    // Index 1 is Sunday, as index 0 is the every-day time. One press takes hour 31 past the top
    // and back to 19, which also brings the minute line back with its 00.
    Decide(t, page, *page.m_pHours[1]);
    EXPECT_EQ(Trimmed(t.RowText(4)), "->(SUN) HOURS         19");
    EXPECT_EQ(Trimmed(t.RowText(5)), "(SUN) MINUTES       00");
    Close(t);
    // 19:00 is the zero point of the code.
    EXPECT_EQ(StoredSettings().closeWeekday[0], 0) << "19:00";
    EXPECT_EQ(StoredSettings().closeWeekday[1], 22);
    EXPECT_EQ(StoredSettings().closeMode, 1);
}

TEST(TclCloseSetting, SavesOnlyOnAChange)
{
    TestModeEnv t(TESTMODE_LIVE);
    t.Frames(3);
    TCL_CLOSE_SETTING_MENU& page = t.Task().m_pMainMenu->m_CloseSetting;
    {
        Open(t, page);
        // The witness comes after Open, once the page has loaded its copy.
        SaveWitness w;
        Decide(t, page, page.m_TypeLine, 2); // DAY, WEEK, DAY
        Close(t);
        EXPECT_FALSE(w.CopiedBack()) << "the type came back and no time was decided";
    }
    {
        Open(t, page);
        SaveWitness w;
        // Four steps of 15 minutes return to the start, so the value is the same but the line is
        // marked as decided.
        Decide(t, page, *page.m_pMinutes[0], 4); // 00, 15, 30, 45, 00
        Close(t);
        EXPECT_TRUE(w.CopiedBack()) << "a decided line counts as a change";
        EXPECT_EQ(StoredSettings().closeEveryDay, 20) << "24:00 as it was";
    }
    {
        Open(t, page);
        Decide(t, page, page.m_TypeLine);
        Close(t);
        EXPECT_EQ(StoredSettings().closeMode, 1);
        // The type alone makes the page save, and packing the undecided 24:00 again gives (24 -
        // 19) * 4 = 20.
        EXPECT_EQ(StoredSettings().closeWeekday[3], 20) << "the times re-encoded unchanged";
    }
}

// A stored schedule type outside its options shows its last option while the every-day lines are
// shown, and goes back as it was until the line is decided (then DAY).
TEST(TclCloseSetting, AStoredTypeAbove1ShowsWeekWithTheEveryDayLines)
{
    TestModeEnv t(TESTMODE_LIVE);
    Store([](ConfigData& d) { d.closeMode = 5; });
    t.Frames(3);
    // The capture has to begin before Open, because the page logs the odd value while it is being
    // entered.
    wztest::StderrCapture err;
    TCL_CLOSE_SETTING_MENU& page = t.Task().m_pMainMenu->m_CloseSetting;
    Open(t, page);
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(3)), "SCHEDULE TYPE        WEEK");
    // The text shows the last option for 5, but the page tests for exactly 1 and so takes the
    // every-day branch.
    EXPECT_EQ(page.m_pHours[0]->IsVisible(), 1) << "the every-day time";
    EXPECT_EQ(page.m_pHours[1]->IsVisible(), 0);
    EXPECT_NE(err.Text().find("SCHEDULE TYPE 5"), std::string::npos);
    Close(t);
    EXPECT_EQ(StoredSettings().closeMode, 5) << "not decided: as stored";
    Open(t, page);
    // One press on a value past the options goes to the first one, not to the next number.
    Decide(t, page, page.m_TypeLine);
    Close(t);
    EXPECT_EQ(StoredSettings().closeMode, 0) << "DAY";
}

// A stored hour above 31 (byte 255: 82:45) shows ALLTIME with its minute line (only 31 hides it)
// and goes back unchanged.
TEST(TclCloseSetting, AStoredHourAbove31KeepsItsMinuteLineAndItsByte)
{
    TestModeEnv t(TESTMODE_LIVE);
    Store([](ConfigData& d) {
        d.closeMode = 1;
        d.closeWeekday[2] = 255; // Tuesday, hour 82
        d.closeWeekday[3] = 51;  // Wednesday 31:45, no closing
    });
    t.Frames(3);
    TCL_CLOSE_SETTING_MENU& page = t.Task().m_pMainMenu->m_CloseSetting;
    Open(t, page);
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(3)), "SCHEDULE TYPE        WEEK");
    // Tuesday is 2 in the stored weekdays but 3 on the page, where index 0 is the every-day time.
    EXPECT_EQ(page.m_Times[3].m_iHour, 82);
    EXPECT_EQ(page.m_pHours[3]->IsVisible(), 1);
    EXPECT_NE(tmtest::FindText(t.Drawn(), "(TUE) HOURS         ALLTIME"), nullptr);
    EXPECT_EQ(page.m_pMinutes[3]->IsVisible(), 1) << "only an hour of 31 hides the minutes";
    EXPECT_EQ(page.m_pMinutes[4]->IsVisible(), 0) << "Wednesday's 31";
    Close(t);
    // 63 hours of four quarters plus three quarters give 255 again.
    EXPECT_EQ(StoredSettings().closeWeekday[2], 255) << "the byte unchanged";
    // Decided, the hour past 31 wraps to 19.
    Open(t, page);
    Decide(t, page, *page.m_pHours[3]);
    EXPECT_EQ(page.m_Times[3].m_iHour, 19);
    Close(t);
    // The minutes were not decided and keep their 45: no hours past 19 and three quarters make 3.
    EXPECT_EQ(StoredSettings().closeWeekday[2], 3) << "19:45";
}

// Deciding an hour line counts 19, 20, ... 30, 31 (ALLTIME, the minute line hidden), then 19.
TEST(TclCloseSetting, TheHourCyclesFrom19To31AndBackTo19)
{
    TestModeEnv t(TESTMODE_LIVE);
    Store([](ConfigData& d) {
        d.closeMode = 0;
        d.closeEveryDay = 0; // 19:00
    });
    t.Frames(3);
    TCL_CLOSE_SETTING_MENU& page = t.Task().m_pMainMenu->m_CloseSetting;
    Open(t, page);
    t.Frames(1);
    std::vector<int32_t> hours;
    // Thirteen presses are one full round of the hours from 19 to 31, so the last one has to bring
    // 19 back.
    for (int i = 0; i < 13; ++i) {
        Decide(t, page, *page.m_pHours[0]);
        hours.push_back(page.m_Times[0].m_iHour);
        // The minute line must follow the hour within the same press, with no further frame run
        // here.
        EXPECT_EQ(page.m_pMinutes[0]->IsVisible(), hours.back() != 31 ? 1 : 0) << hours.back();
    }
    EXPECT_EQ(hours, (std::vector<int32_t>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 19}));
    Close(t);
}

// ---- GAME ASSIGNMENTS ----

TEST(TclGameAsg, APlayerTerminalShowsOnlyAdvertiseSoundAndAlwaysWrites)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    // 7 is outside what the getter accepts. The page shows no line for the difficulty, so the
    // check on it below proves that hidden settings are written too.
    Store([](ConfigData& d) { d.difficulty = 7; });
    t.Frames(3);
    TCL_GAMEASG_MENU& page = t.Task().m_pMenu->m_GameAsg;
    Open(t, page);
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(4)), "GAME VERSION              3.500");
    EXPECT_NE(tmtest::FindText(t.Drawn(), std::string("ADVERTISE SOUND       ") + "         ON"), nullptr);
    // These are parts of the labels, enough to find each line if it were drawn.
    for (const char* hidden : {"STORE MATCH", "DOUBLES", "4PLOCAL", "AUTO PLAY", "DEBUG", "OFFSET", "PICTURE"}) {
        EXPECT_EQ(tmtest::FindText(t.Drawn(), hidden), nullptr) << hidden;
    }
    SaveWitness w;
    Close(t);
    // The page writes into the live record and stores that, so the changed byte arrives in storage
    // instead of being put back.
    EXPECT_TRUE(w.Written()) << "written on every exit";
    EXPECT_EQ(StoredSettings().difficulty, 2) << "an invalid difficulty becomes the getter's fallback";
    Open(t, page);
    // Toggle 1 is ADVERTISE SOUND, which was ON, so one press stores 0.
    Decide(t, page, *page.m_pToggles[1]);
    Close(t);
    EXPECT_EQ(StoredSettings().advertiseSound, 0);
}

TEST(TclGameAsg, TheLiveCabinetShowsItsStoreLines)
{
    TestModeEnv t(TESTMODE_LIVE);
    Store([](ConfigData& d) { d.doublesContinueBonus = 0; });
    t.Frames(3);
    TCL_GAMEASG_MENU& page = t.Task().m_pMainMenu->m_GameAsg;
    Open(t, page);
    t.Frames(1);
    EXPECT_NE(tmtest::FindText(t.Drawn(), std::string("STORE MATCH HANDICAP  ") + "         ON"), nullptr);
    EXPECT_NE(tmtest::FindText(t.Drawn(), std::string("DOUBLES CONTINUE BONUS") + "        OFF"), nullptr);
    EXPECT_NE(tmtest::FindText(t.Drawn(), std::string("4PLOCAL CONTINUE BONUS") + "         ON"), nullptr);
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "AUTO PLAY"), nullptr);
    // The index is the place in the settings table, where 7 is DOUBLES CONTINUE BONUS, and not the
    // row on the page.
    Decide(t, page, *page.m_pToggles[7]);
    Close(t);
    const ConfigData s = StoredSettings();
    EXPECT_EQ(s.doublesContinueBonus, 1);
    // The two other store settings are written on the same exit and must come out as they went in.
    EXPECT_EQ(s.storeMatchHandicap, 1);
    EXPECT_EQ(s.fourPLocalContinueBonus, 1);
}

TEST(TclGameAsg, HiddenLinesOnceUnlockedAndABadByteKept)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    Store([](ConfigData& d) { d.storeMatchingOnly = 5; });
    t.Frames(3);
    // The entries are counted directly, without opening the page each time.
    for (int i = 0; i < TESTMENU_HIDDEN_ENTRIES; ++i) {
        TestMenu_CountHiddenEntry();
    }
    TCL_GAMEASG_MENU& page = t.Task().m_pMenu->m_GameAsg;
    wztest::StderrCapture err;
    Open(t, page); // the eleventh entry
    EXPECT_EQ(page.m_Values[3], 5) << "read as stored";
    Close(t); // written back so; the root page sees the count
    EXPECT_EQ(StoredSettings().storeMatchingOnly, 5);
    Open(t, page);
    t.Frames(1);
    EXPECT_EQ(TestMenu_IsHiddenSettingsUnlocked(), 1);
    // The stored 5 is shown as the last option, which is ON for this line.
    EXPECT_NE(tmtest::FindText(t.Drawn(), std::string("STORE MATCHING ONLY   ") + "         ON"), nullptr);
    EXPECT_NE(tmtest::FindText(t.Drawn(), "PICTURE CHECK"), nullptr);
    EXPECT_NE(err.Text().find("STORE MATCHING ONLY    5"), std::string::npos);
    for (int setting : {2, 3, 4, 5}) { // OFFSET DATE, STORE MATCHING ONLY, AUTO PLAY, DEBUG PRINT
        Decide(t, page, *page.m_pToggles[setting]);
    }
    Close(t);
    const ConfigData stored = StoredSettings();
    EXPECT_EQ(stored.offsetDate, 1);
    // The press took 5 back to the first option, while the three other settings went from 0 to 1.
    EXPECT_EQ(stored.storeMatchingOnly, 0);
    EXPECT_EQ(stored.autoPlay, 1);
    EXPECT_EQ(stored.debugPrint, 1);
}

// ---- LOCAL EVENT ----

TEST(TclLocalEvent, TheLiveCabinetsNumbersAndTheirBytes)
{
    TestModeEnv t(TESTMODE_LIVE);
    t.Frames(3);
    TCL_LOCALEVENT_MENU& page = t.Task().m_pMainMenu->m_LocalEvent;
    Open(t, page);
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(3)), "SETTING NUMBER : ----");
    EXPECT_EQ(Trimmed(t.RowText(5)), std::string("4P EVENT NUMBER           ") + "  OFF");
    {
        SaveWitness w;
        Close(t);
        // Unlike GAME ASSIGNMENTS, this page stores nothing when both numbers are unchanged.
        EXPECT_FALSE(w.Written()) << "nothing changed";
    }
    Open(t, page);
    // The count must be set after Open, because entering the page sets it from the real list. It
    // is one more than the number of events, as OFF is a step too.
    page.m_Line4P.SetCount(4); // as an event file with three four-player events
    Decide(t, page, page.m_Line4P, 2);
    // The 4P number fills the first two digits and the 2P number the last two.
    EXPECT_EQ(Trimmed(t.RowText(3)), "SETTING NUMBER : 0200");
    EXPECT_EQ(Trimmed(t.RowText(5)), std::string("->4P EVENT NUMBER           ") + " NO.2");
    // Two more presses step from 2 to 3 and then past the last number back to 0.
    Decide(t, page, page.m_Line4P, 2);
    EXPECT_EQ(page.m_u4P, 0) << "NO.3, then OFF";
    Decide(t, page, page.m_Line4P);
    page.m_Line2P.SetCount(3);
    Decide(t, page, page.m_Line2P, 2);
    EXPECT_EQ(Trimmed(t.RowText(3)), "SETTING NUMBER : 0102");
    Close(t);
    EXPECT_EQ(StoredSettings().localEvent4P, 1);
    EXPECT_EQ(StoredSettings().localEvent2P, 2);
    EXPECT_EQ(LocalEventCtrl_GetStoreEventNo(), 2);
    EXPECT_EQ(LocalEventCtrl_GetEventNo(), 1) << "the service takes the number at once";
}

TEST(TclLocalEvent, APlayerTerminalsSwitch)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    Store([](ConfigData& d) { d.localEvent4P = 3; });
    t.Frames(3);
    TCL_LOCALEVENT_DAREDAZUV_MENU& page = t.Task().m_pMenu->m_LocalEvent;
    Open(t, page);
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(4)), std::string("EVENT               ") + "        OFF")
        << "beyond its options: the last";
    // From the stored 3 the press goes to the first option, which is ON and stored as 0.
    Decide(t, page, page.m_Event);
    EXPECT_EQ(Trimmed(t.RowText(4)), std::string("->EVENT               ") + "         ON");
    Close(t);
    EXPECT_EQ(StoredSettings().localEvent4P, 0);
    Open(t, page);
    Decide(t, page, page.m_Event);
    Close(t);
    // On this page 1 means off.
    EXPECT_EQ(StoredSettings().localEvent4P, 1);
}

// ---- DOWNLOAD STATUS ----

struct FixedSource : TCL_GAME_VERSION {
    // The base constructor makes the object the current source, so building it is enough for the
    // page to find it. The return value of 1 marks the record as valid.
    int32_t GetDownloadStatus(DownloadStatusRecord* out) override
    {
        *out = record;
        return 1;
    }
    DownloadStatusRecord record = {};
};

TEST(TclDownloadStatus, WordsAsVersionsReleaseTimeAndPercentage)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    TCL_DOWNLOAD_STATUS_MENU& page = t.Task().m_pMenu->m_Download;
    Open(t, page);
    // This has to be checked before the fixed source below exists.
    EXPECT_EQ(TCL_GAME_VERSION_GetCurrent(), nullptr) << "no source on a player terminal";
    const TclDrawCall* id = tmtest::FindText(t.Drawn(), "DOWNLOAD ID");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->text, "DOWNLOAD ID                          N/A");
    // Without a source every line is disabled, which is drawn in grey.
    EXPECT_EQ(id->colour, TCL_GREY);

    // The release time in Japan time, the cabinet's local time, on a machine of any time zone.
    const tmtest::ScopedTimeZone utc("UTC0");
    // Midnight UTC is nine in the morning in Japan, so a page that used the machine's zone, set to
    // UTC here, would show 00:00:00.
    const time_t release = 1767225600; // 2026-01-01 00:00:00 UTC
    const char* const releaseText = "2026/01/01 09:00:00";

    struct Case {
        const char* name;
        int32_t status, id, total, done, dvd;
        const char* idText;
        uint32_t versionColour;
        const char* dvdText;
        uint32_t percentColour;
        const char* percentText;
    };
    const Case cases[] = {
        {"status 0", 0, 0, 10, 5, 3500, "N/A", TCL_GREY, "N/A", TCL_GREY, "N/A"},
        {"status 7", 7, 0, 10, 5, 3500, "N/A", TCL_GREY, "N/A", TCL_GREY, "N/A"},
        {"downloading", 2, 0, 10, 5, 3500, "0000", TCL_WHITE, "3.500", TCL_GREY, "50%"},
        {"download 3", 3, 3, 3, 1, 3500, "0003", TCL_GREY, "N/A", TCL_WHITE, "33%"},
        {"no id", 3, -1, 4, 4, 3500, "N/A", TCL_WHITE, "N/A", TCL_WHITE, "100%"},
        {"done above total", 3, 0, 4, 5, -1, "0000", TCL_WHITE, "N/A", TCL_WHITE, "N/A"},
    };
    // From here on the page reads this source; each case only changes its record.
    FixedSource source;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source.record = {};
        // The status sits in the second byte of its word.
        source.record.word[DLS_STATUS] = c.status << 8;
        source.record.word[DLS_ID] = c.id;
        source.record.word[DLS_TOTAL] = c.total;
        source.record.word[DLS_DONE] = c.done;
        source.record.word[DLS_DVD_VERSION] = c.dvd;
        source.record.word[DLS_RELEASE_TIME] = int32_t(release);
        // One frame is enough, since the page asks the source again and rewrites all its values on
        // each step.
        t.Frames(1);
        // Returns what follows the label on the drawn line, without the padding. A line that was
        // not drawn gives a question mark, so it fails the comparison instead of crashing the
        // test.
        const auto value = [&](const char* label) {
            const TclDrawCall* call = tmtest::FindText(t.Drawn(), label);
            return call != nullptr ? Trimmed(call->text.substr(strlen(label))) : std::string("?");
        };
        EXPECT_EQ(value("DOWNLOAD ID"), c.idText);
        EXPECT_EQ(value("DVD VERSION"), c.dvdText);
        EXPECT_EQ(tmtest::FindText(t.Drawn(), "DVD VERSION")->colour, c.versionColour);
        EXPECT_EQ(value("DOWNLOAD PERCENTAGE"), c.percentText);
        EXPECT_EQ(tmtest::FindText(t.Drawn(), "DOWNLOAD PERCENTAGE")->colour, c.percentColour);
        // For 0 and 7 the page stops before it fills in anything, although the record carries a
        // release time in every case.
        const bool shown = c.status != 0 && c.status != 7;
        EXPECT_EQ(value("RELEASE TIME"), shown ? std::string(releaseText) : std::string("N/A"));
    }
}

TEST(TclDownloadStatus, TheLiveSourceReadsAFinishedDownloadAsComplete)
{
    struct Case {
        int32_t status, net, deliver, total, done, word7;
        int32_t expectTotal, expectDone, authenticated;
    };
    // Status 5, and status 6 with the network version equal to the delivered one, read as 1 of 1,
    // which the page shows as 100%. The other cases keep 4 of 10. The authenticated word is 1
    // wherever word 7 is not 0.
    const Case cases[] = {
        {5, 3400, 3500, 10, 4, 0, 1, 1, 0}, // done
        {6, 3500, 3500, 10, 4, 1, 1, 1, 1}, // switched, the network version reached
        {6, 3400, 3500, 10, 4, 2, 10, 4, 1},
        {2, 3500, 3500, 10, 4, 0, 10, 4, 0},
    };
    for (const Case& c : cases) {
        TCL_GAME_VERSION_SOURCE source;
        // The fields are filled by hand in place of a real update, and Settle then works on them.
        source.m_iValid = 1;
        source.m_Record.word[DLS_STATUS] = c.status << 8;
        source.m_Record.word[DLS_NET_VERSION] = c.net;
        source.m_Record.word[DLS_DELIVER_VERSION] = c.deliver;
        source.m_Record.word[DLS_TOTAL] = c.total;
        source.m_Record.word[DLS_DONE] = c.done;
        source.m_Record.word[7] = c.word7;
        source.Settle();
        DownloadStatusRecord r = {};
        ASSERT_EQ(source.GetDownloadStatus(&r), 1);
        EXPECT_EQ(r.word[DLS_TOTAL], c.expectTotal) << "status " << c.status;
        EXPECT_EQ(r.word[DLS_DONE], c.expectDone);
        EXPECT_EQ(r.word[DLS_AUTHENTICATED], c.authenticated);
        // The update finds nothing to read and withdraws the record set by hand, so the source
        // reports no valid status afterwards.
        source.Update(); // no delivery control: no status
        EXPECT_EQ(source.GetDownloadStatus(&r), 0);
    }
}

} // namespace
