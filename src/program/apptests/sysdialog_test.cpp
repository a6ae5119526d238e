// sysdialog_test.cpp -- message boxes: definition file by version, look-up, formatting, time-outs
#include "app/dialog/sysdialog.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/dialog/dialogwindow.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "program/apptests/services_testing.h"
#include "testing/paths_testing.h"

namespace {

// Takes message boxes from their definition file to the answer: which file is loaded, how a
// message is found and filled in, where the box draws its text, and how it ends. Ini builds the
// file text, leaving out the version key when the version is negative, and the fixture writes it
// as the shipped or the delivered file. A test must write its files before SysDiaMgr_Create, which
// chooses between them, and then opens a box, updates it frame by frame and closes it.
// SysDialog_Update returns 0 while the box is still running.
std::string Ini(int version, const std::string& sections)
{
    std::string head = version >= 0 ? "[Const]\nversion = " + std::to_string(version) + "\ntouchskipmin = 20\n"
                                    : "[Const]\ntouchskipmin = 20\n";
    return head + sections;
}

// A section is named by kind and number, as a look-up asks for them. The doubled backslash puts a
// backslash and an n into the file, which the box turns into a line break. With sp = 1 the
// message's first line becomes the heading.
const char* const kShippedMessages = "[1_011]\nid = 11\ntype = 1\nselect = 1\ntime = 5\ntimsel = 1\n"
                                     "message = shipped\n"
                                     "[1_012]\ntype = 2\nselect = 0\nsp = 1\nbright = 1\n"
                                     "message = %s san\\n%d seconds\n"
                                     "[2_003]\nselect = 2\ntime = 0\nmessage = 100%% %x %s %d %s %n\n"
                                     "[2_004]\nselect = 2\nsp = 1\nmessage = Error\\nline one\\nline two\n";

class SysDialogTest : public ::testing::Test {
protected:
    // cwd is built from Prepare, which uses env, so env must stay declared before cwd.
    SysDialogTest() : cwd(Prepare()) { SysRoot_MakeDirs("/home/disk1/share/conf"); }
    // The manager is deleted and a frame stepped while env still exists, since members are
    // destroyed after this body.
    ~SysDialogTest() override
    {
        SysDiaMgr_Delete();
        env.Step();
        g_pGameParam = nullptr;
    }
    // Makes the folders before ScopedCwd enters run/bin. That folder lies two levels below the
    // root, beside data/conf.
    std::string Prepare()
    {
        std::string run = env.Root().Path() + "/run/bin";
        SysRoot_MakeDirs("/run/bin");
        SysRoot_MakeDirs("/data/conf");
        return run;
    }
    void WriteShipped(const std::string& text)
    {
        wztest::WriteFile(env.Root().Path() + "/data/conf/dialog35.ini", text);
    }
    void WriteDelivered(const std::string& text)
    {
        wztest::WriteFile(env.Root().Host("/home/disk1/share/conf/dialog35.ini"), text);
    }
    // Keeps the result of SysDialog_Open in the member open and hands the box back by value. The
    // caller closes the copy it receives.
    CSysDialog Open(int kind, int number, const char* text = "T", int value = 5)
    {
        CSysDialog d;
        open = SysDialog_Open(&d, kind, number, 2000, text, value);
        return d;
    }
    svctest::ServiceEnv env;
    wztest::ScopedCwd cwd;
    int32_t open = 0;
};

TEST_F(SysDialogTest, TheDefinitionFileIsChosenByVersion)
{
    // Equal versions go to the delivered file, and a file without a version key loses to 0 or 1 in
    // the other. A file that is alone is taken.
    const struct {
        int shipped, delivered; // -1: no version key, -2: no file
        const char* expect;     // message text of 1_011, or null when it is not found
    } cases[] = {
        {3, 3, "delivered"},  {5, 3, "shipped"},    {3, 5, "delivered"}, {2, -2, "shipped"},
        {-2, 1, "delivered"}, {-1, 0, "delivered"}, {1, -1, "shipped"},  {-2, -2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shipped) + "/" + std::to_string(c.delivered));
        // Both files go first, or a row with -2 would still find the one written by the row
        // before.
        unlink((env.Root().Path() + "/data/conf/dialog35.ini").c_str());
        unlink(env.Root().Host("/home/disk1/share/conf/dialog35.ini").c_str());
        if (c.shipped != -2) {
            WriteShipped(Ini(c.shipped, "[1_011]\nselect = 0\nmessage = shipped\n"));
        }
        if (c.delivered != -2) {
            WriteDelivered(Ini(c.delivered, "[1_011]\nselect = 0\nmessage = delivered\n"));
        }
        // The capture starts before the manager is created, because the version error is written
        // while the files are read.
        svctest::StderrCapture log;
        ASSERT_EQ(SysDiaMgr_Create(), 1);
        EXPECT_EQ(SysDiaMgr_Create(), 0);
        const SysDiaDefinition* def = SysDiaMgr_FindMessage(SysDiaMgr_Get(), 1, 11);
        if (c.expect == nullptr) {
            EXPECT_EQ(def, nullptr);
            // A box without a definition does not open: its first update already reports the end
            // and its answer is 0, so an owner waiting on it is not held up.
            CSysDialog d = Open(1, 11);
            EXPECT_EQ(open, 0);
            EXPECT_EQ(SysDialog_Update(&d), 1);
            EXPECT_EQ(SysDialog_GetAnswer(&d), 0);
        } else {
            ASSERT_NE(def, nullptr);
            EXPECT_STREQ(def->message, c.expect);
            EXPECT_EQ(SysDiaMgr_Get()->m_iTouchSkipMin, 20);
        }
        // The error stands for a missing version key; a missing file alone, as in the row 2/-2,
        // does not log it.
        EXPECT_EQ(log.Contains("SysDiaMgr getver error from file."), c.shipped == -1 || c.delivered == -1);
        EXPECT_EQ(SysDiaMgr_Delete(), 1);
        EXPECT_EQ(SysDiaMgr_Delete(), 0);
        env.Step();
    }
}

TEST_F(SysDialogTest, AHigherDeliveredVersionWinsEvenWithoutAMessage)
{
    WriteShipped(Ini(3, kShippedMessages));
    WriteDelivered(Ini(4, "[1_099]\nmessage = other\n"));
    SysDiaMgr_Create();
    // 1_011 exists in the shipped file, but the two files are not merged: version 4 replaces
    // version 3 as a whole.
    CSysDialog d = Open(1, 11);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(d.state, 1);
    EXPECT_EQ(SysDiaMgr_FindMessage(SysDiaMgr_Get(), 3, 99), nullptr) << "kinds are 1 and 2";
}

TEST_F(SysDialogTest, AHeadingTakesTheTextAndTheWindowTheNumber)
{
    WriteShipped(Ini(3, kShippedMessages));
    SysDiaMgr_Create();
    CSysDialog d = Open(1, 12, "Taro", 5);
    EXPECT_EQ(open, 1);
    EXPECT_STREQ(d.heading, "Taro san");
    ASSERT_NE(d.window, nullptr);
    // The heading's line stays in the window's text as an empty first line, so the remaining text
    // keeps its place below it.
    EXPECT_STREQ(d.window->m_pText, "\n5 seconds");
    EXPECT_EQ(d.window->m_iFrameClipFlag, 1);
    EXPECT_FLOAT_EQ(d.window->m_fDepth, -1.01f - 0.2f);

    // The box darkens the screen behind it and prints the heading above the window.
    env.Texts().Clear();
    // The prints were cleared just before, so what is read back comes from this one update and
    // draw. The heading is printed last.
    SysDialog_Update(&d);
    SysDialog_Draw(&d);
    const SpriteDrawCall& tone = env.Sprites().Calls().back();
    EXPECT_EQ(tone.sprite, &d.window->m_ToneDownSprite);
    EXPECT_EQ(tone.layer, 64);
    EXPECT_FLOAT_EQ(tone.depth, d.window->m_fDepth - 0.0001f);
    EXPECT_EQ(d.window->m_iToneDownState, 1);
    EXPECT_EQ(env.Texts().Prints().back().text, "Taro san");
    // "\n5 seconds": two lines of 34 pixels (cell 32, margin 2) centred on 384, line 1's middle at
    // 384 - 34 + 1 + 34 + 16 = 401; the heading 48 above it.
    EXPECT_EQ(env.Texts().Prints().back().y, 401 - 48);
    EXPECT_EQ(env.Texts().Prints().back().width, 48);
    SysDialog_Close(&d);
    EXPECT_EQ(d.window, nullptr);
}

TEST_F(SysDialogTest, AnErrorBoxsHeadingStands48AboveItsFirstLine)
{
    WriteShipped(Ini(3, kShippedMessages));
    SysDiaMgr_Create();
    CSysDialog d = Open(2, 4);
    ASSERT_NE(d.window, nullptr);
    EXPECT_STREQ(static_cast<CMessageWindow*>(d.window)->m_szMessage, "\nline one\nline two");
    env.Texts().Clear();
    SysDialog_Update(&d);
    SysDialog_Draw(&d);
    const std::vector<FontPrintCall> prints = env.Texts().Prints();
    ASSERT_GE(prints.size(), 2u);
    // The message centred on 384 - 28 = 356: three lines of 34 pixels, its top 356 - 51 + 1 = 306,
    // line 1 ("line one") from 340 to 372, its middle 356; the heading's middle 48 above it, so
    // its 48-pixel letters (284 to 332) stay clear of the line.
    EXPECT_EQ(prints[prints.size() - 2].text, "\nline one\nline two");
    EXPECT_EQ(prints[prints.size() - 2].y, 356);
    EXPECT_EQ(prints.back().text, "Error");
    EXPECT_EQ(prints.back().y, 356 - 48);
    EXPECT_EQ(prints.back().height, 48);
    SysDialog_Close(&d);
}

TEST_F(SysDialogTest, TheMessageIsDataOnlyItsTextAndNumberConversionsAreFilled)
{
    WriteShipped(Ini(3, kShippedMessages));
    SysDiaMgr_Create();
    CSysDialog d = Open(2, 3, "T", 5);
    EXPECT_EQ(open, 0) << "kind 2 answers whether the error sound started: no sound manager runs here";
    // The box was opened with 2000, yet this kind ends up at 1500.
    EXPECT_EQ(d.priority, 1500);
    ASSERT_NE(d.window, nullptr);
    // The first "%s" takes the text and "%d" the number; the second "%s" finds no argument left
    // and stays as written, as do "%x" and "%n".
    EXPECT_STREQ(static_cast<CMessageWindow*>(d.window)->m_szMessage, "100% %x T 5 %s %n");
    ASSERT_EQ(env.Sounds().Calls().size(), 1u);
    EXPECT_EQ(env.Sounds().Calls()[0].path, "se/Error.adx");
    EXPECT_EQ(env.Sounds().Calls()[0].column, 239);
    SysDialog_Close(&d);

    // An entry with a text pointer counts as text, one with null as a number. The first "%d" meets
    // a text and stays, "%s" takes it, the next "%d" takes 7 and the last "%s" has nothing left.
    // The "%d%n" inside the text is copied without being read as a format.
    const SysDiaArg both[] = {{"%d%n", 0}, {nullptr, 7}};
    char out[16];
    SysDialog_FormatMessage(out, sizeof(out), "%d %s %d %s", both, 2);
    EXPECT_STREQ(out, "%d %d%n 7 %s") << "a conversion of the wrong kind waits for its own argument";
    // A size of 6 leaves room for five characters and the terminating zero.
    SysDialog_FormatMessage(out, 6, "abcdefgh", both, 2);
    EXPECT_STREQ(out, "abcde");

    // Two texts: the second takes the second "%s", a "%d" none.
    CSysDialog texts;
    SysDialog_OpenTexts(&texts, 2, 3, 2000, "A", "B");
    ASSERT_NE(texts.window, nullptr);
    EXPECT_STREQ(static_cast<CMessageWindow*>(texts.window)->m_szMessage, "100% %x A %d B %n");
    SysDialog_Close(&texts);
}

TEST_F(SysDialogTest, TimeOutPressesTheTimeoutButtonAndAStuckWindowEndsAtSixHundred)
{
    WriteShipped(Ini(3, kShippedMessages));
    SysDiaMgr_Create();
    CSysDialog d = Open(1, 11);
    int frames = 0;
    // Counts the updates that still return 0; the limit of 1000 keeps a box that never ends from
    // hanging the test.
    while (SysDialog_Update(&d) == 0 && frames < 1000) {
        SysDialog_Draw(&d);
        frames++;
    }
    EXPECT_EQ(d.state, 2);
    // The answer is the button that timsel = 1 names in the definition.
    EXPECT_EQ(SysDialog_GetAnswer(&d), 1);
    // time = 5 is 300 frames at 60 a second; the closing animation accounts for the rest.
    EXPECT_GT(frames, 300);
    EXPECT_LT(frames, 400);
    EXPECT_EQ(env.Sounds().Calls().back().path, "se/Cancel.adx");
    SysDialog_Close(&d);

    // Animations that never end: the box gives up 300 frames after its time.
    CSprite_SetStandInClipLength(100000);
    // The long clip length lasts beyond this test until the next ServiceEnv sets it back to ten.
    CSysDialog stuck = Open(1, 11);
    frames = 0;
    while (SysDialog_Update(&stuck) == 0 && frames < 1000) {
        frames++;
    }
    // 300 frames of time and 300 of waiting return 0, and the update after them ends the box.
    // State 1 shows that no button was pressed, unlike the 2 above.
    EXPECT_EQ(frames, 600);
    EXPECT_EQ(stuck.state, 1);
    EXPECT_NE(stuck.window, nullptr) << "the window is not touched";
    SysDialog_Close(&stuck);
}

TEST_F(SysDialogTest, WithoutATimeTheBoxWaitsForItsOwner)
{
    WriteShipped(Ini(3, kShippedMessages));
    SysDiaMgr_Create();
    CSysDialog d = Open(2, 3);
    // time = 0 means no time-out, so the box is still open after far more frames than the 600 at
    // which a timed one gives up.
    for (int i = 0; i < 2000; i++) {
        ASSERT_EQ(SysDialog_Update(&d), 0);
    }
    EXPECT_EQ(SysDialog_GetAnswer(&d), -1);
    SysDialog_Expire(&d); // Yes only: its button is pressed
    int frames = 0;
    // Pressing the button does not end the box at once; it gets up to 100 frames to close.
    while (SysDialog_Update(&d) == 0 && frames++ < 100) {
    }
    EXPECT_EQ(SysDialog_GetAnswer(&d), 0);
    SysDialog_Close(&d);
}

// The shipped file of the build's data folder: every box a screen opens has its message there.
TEST_F(SysDialogTest, TheShippedFileHoldsEveryMessageTheScreensOpen)
{
    const std::string shipped = wztest::BuildPath("data/conf/dialog35.ini");
    if (access(shipped.c_str(), R_OK) != 0) {
        GTEST_SKIP() << "the build's data folder is not written";
    }
    // The link stands where WriteShipped would put its text, so the manager loads the real file by
    // the same route.
    ASSERT_EQ(symlink(shipped.c_str(), (env.Root().Path() + "/data/conf/dialog35.ini").c_str()), 0);
    ASSERT_EQ(SysDiaMgr_Create(), 1);
    // Pairs of kind and number. A screen that opens a new box needs its pair here, or a missing
    // message goes unnoticed by this test.
    const int opened[][2] = {{1, 1},  {1, 2},  {1, 3},  {1, 4},  {1, 5},  {1, 6},  {1, 8},  {1, 9},  {1, 11}, {1, 15},
                             {1, 17}, {1, 25}, {1, 27}, {1, 28}, {1, 31}, {1, 32}, {1, 33}, {1, 34}, {1, 35}, {1, 36},
                             {1, 37}, {1, 38}, {1, 39}, {1, 40}, {1, 41}, {1, 42}, {1, 43}, {1, 50}, {1, 51}, {1, 55},
                             {1, 56}, {1, 57}, {1, 58}, {1, 64}, {1, 70}, {1, 71}, {1, 72}, {1, 73}, {1, 74}, {1, 75},
                             {1, 76}, {1, 77}, {1, 85}, {2, 1},  {2, 3},  {2, 4},  {2, 5},  {2, 6},  {2, 7},  {2, 8},
                             {2, 9},  {2, 10}, {2, 15}, {2, 16}, {2, 24}, {2, 27}, {2, 33}, {2, 35}, {2, 36}, {2, 38},
                             {2, 39}, {2, 41}, {2, 42}, {2, 44}, {2, 47}, {2, 49}, {2, 50}, {2, 52}, {2, 53}, {2, 54},
                             {2, 57}, {2, 58}, {2, 59}, {2, 60}, {2, 61}, {2, 64}, {2, 65}, {2, 66}, {2, 67}, {2, 68}};
    for (const auto& m : opened) {
        SCOPED_TRACE(std::to_string(m[0]) + "_" + std::to_string(m[1]));
        const SysDiaDefinition* def = SysDiaMgr_FindMessage(SysDiaMgr_Get(), m[0], m[1]);
        ASSERT_NE(def, nullptr);
        EXPECT_GT(std::string(def->message).size(), 4u);
        EXPECT_LE(def->select, 3);
    }
}

TEST(SysDialogAmPm, MaintenanceEndAsAFullWidthTwelveHourTime)
{
    g_pGameParam = nullptr;
    // Without parameters the text falls back to seven in the morning.
    EXPECT_STREQ(SysDialog_FormatAmPm(), "ＡＭ７：００");
    GameParam param;
    g_pGameParam = &param;
    // The hour is taken modulo 12 and not padded: 1930 gives 7 in the afternoon and 1200 gives 0,
    // not 12. The minutes keep two digits.
    const struct {
        int32_t end;
        const char* text;
    } cases[] = {{700, "ＡＭ７：００"},
                 {1930, "ＰＭ７：３０"},
                 {1145, "ＡＭ１１：４５"},
                 {1200, "ＰＭ０：００"},
                 {2359, "ＰＭ１１：５９"}};
    for (const auto& c : cases) {
        param.maintetime[2] = c.end;
        EXPECT_STREQ(SysDialog_FormatAmPm(), c.text) << c.end;
    }
    // param is a local, so the global pointer must not outlive it.
    g_pGameParam = nullptr;
}

} // namespace
