// quizpages_test.cpp -- QUIZ DATA TEST and its pages over quiz files made by the writers: the
// check two frames a file with its status texts, the hidden lines after the unlock count, the
// version list, the deletion; TODAY'S QUIZ TEST's date lines, its question and the fallback;
// PICTURE CHECK's list and thumbnails
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "displays/ingame/todayquizdata.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "testmode/quizpages.h"
#include "testmode/testmode_testing.h"
#include "tools/devdata/todaysquizdata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {

using quiztest::QuizEnv;

// The same day as m_clock below, so it is the date a page built from the clock starts on.
constexpr int32_t kToday = 20261218;
// The literal is split after \x1e because a hex escape takes every hex digit that follows it:
// "\x1e7" would be one escape instead of the byte 0x1E and then the colour digit 7. The expected
// texts below are split for the same reason, also before the A of "ANOT FOUND", since A is a hex
// digit too.
const std::string kBar = "\x1e"
                         "7| ";

// A runner drawing on the game's grid, over a quiz manager with files 1 and 2 shipped, file 3
// (number 12) delivered and damaged, file 4 (number 13) listed without files.
class QuizPages : public ::testing::Test {
protected:
    // The order matters here: the ini and the quiz files must be on disk before
    // QuizMgr_ReloadData, or the manager would go on with what it had read earlier.
    QuizPages()
    {
        TCL_DRAW_SetCurrent(&m_draw);
        // The count is static and outlives each menu object, so without this reset the entries of
        // one test would unlock the hidden lines in the next.
        TCL_QUIZ_MENU::s_iEntries = 0;
        // The second field is the number in the file name and not the place in the list: Pack_03
        // has number 12, so its data is quiz0012.dat, while the pages show it third. Number 13
        // gets no file at all, which gives the NOT FOUND case.
        m_env.WriteIni(
            "/home/disk1//share/quiz/ini/quizpack35.ini",
            QuizEnv::PackList("Pack_03 = Three,12,3500,20090101,0,0\nPack_04 = Four,13,3500,20090101,0,0\n"));
        QuizPack::QuizSet one = QuizPack::SampleSet(1, 3500, 10);
        // A question id is the file number times 1000000 plus the index, so index[3] of file 1 is
        // question 1000003. The today's-quiz test lists this id for 19 December to force the
        // fallback.
        one.index[3][0] = 3; // question 1000003 is of a kind today's quiz cannot show
        QuizPack::WriteQuizSet(m_env.Shipped(), one);
        QuizPack::WriteQuizSet(m_env.Shipped(), QuizPack::SampleSet(2, 3500, 3));
        QuizPack::WriteQuizSet(m_env.Delivered(), QuizPack::SampleSet(12, 3500, 3));
        // Only the last byte changes and the length stays the same, so the file is found and
        // opened but fails its check. XOR with a value other than zero makes the byte differ
        // whatever it was before.
        std::string b = wztest::ReadFile(m_env.Delivered() + "quiz0012.dat");
        b[b.size() - 1] ^= 0x55;
        wztest::WriteFile(m_env.Delivered() + "quiz0012.dat", b);
        QuizMgr_ReloadData();
        SysRoot_MakeDirs("/home/disk1/share/todays/");
        SysRoot_MakeDirs("/home/disk1/share/picture/");
    }
    // The current draw object is a global pointer to m_draw, so it has to be cleared before the
    // member is destroyed.
    ~QuizPages() override { TCL_DRAW_SetCurrent(nullptr); }

    // Both recorders are emptied before every frame, so after the call they hold the last frame's
    // output only. The input is given to each of the n frames, which is why a single press goes
    // through Press.
    void Frames(int n = 1, uint32_t input = 0)
    {
        for (int i = 0; i < n; ++i) {
            m_texts.Clear();
            m_grid.Clear();
            m_runner.Process(input);
            m_runner.Draw({0, 1});
        }
    }
    // One frame with the switch and one without it. What the recorders hold afterwards is the
    // frame after the press, when a page change has already taken effect.
    void Press(uint32_t bit)
    {
        Frames(1, bit);
        Frames(1);
    }
    // Puts the page on the runner directly, without moving a cursor to its link. The frame that
    // follows already counts as the page's first one, which matters to the tests that count
    // frames.
    void Open(TCL_MENU& page)
    {
        m_runner.PushMenu(&page);
        Frames(1);
    }
    // The font printer's prints that are not the grid's lines.
    std::vector<FontPrintCall> PagePrints()
    {
        // The grid's lines reach the font printer too, so they are taken out by comparing texts. A
        // page's own print would also be dropped if its text equalled that of a grid line in the
        // same frame.
        std::set<std::string> grid;
        for (const TclDrawCall& c : m_grid.Calls()) {
            grid.insert(c.text);
        }
        std::vector<FontPrintCall> out;
        for (const FontPrintCall& c : m_texts.Prints()) {
            if (grid.count(c.text) == 0) {
                out.push_back(c);
            }
        }
        return out;
    }
    std::vector<std::string> Printed()
    {
        std::vector<std::string> out;
        for (const FontPrintCall& c : PagePrints()) {
            out.push_back(c.text);
        }
        return out;
    }
    std::string Row(int32_t row) { return tmtest::Trimmed(tmtest::RowOf(m_grid.Calls(), row)); }

    // Members are built in the order they are declared, so the clock is already fixed when the
    // quiz environment and the runner are constructed, and it is released after them.
    wztest::ScopedManualClock m_clock{wztest::JapanMicro(2026, 12, 18, 12, 0, 0)};
    QuizEnv m_env;
    TCL_GAME_DRAW m_draw;
    TCL_TEST m_runner;
    wztest::TextRecorder m_texts;
    wztest::TclDrawRecorder m_grid;
};

TEST_F(QuizPages, TheCheckTakesTwoFramesAFileAndCanBeLeftOnlyWhenItHasFinished)
{
    TCL_QUIZ_MENU menu;
    TCL_QUIZ_CHECK_MENU& check = menu.m_Check;
    m_runner.PushMenu(&menu);
    Frames(1);
    Open(check);
    // Entered: file 1 is announced and shows CHECKING... for one frame.
    EXPECT_EQ(Printed().at(0), "     One " + kBar +
                                   "\x1e"
                                   "6CHECKING...");
    // The second frame of file 1: the announcement gives way to the result. File 2 has its name
    // but no status until the next frame.
    Frames(1);
    EXPECT_EQ(Printed().at(0), "     One " + kBar +
                                   "\x1e"
                                   "4OK");
    EXPECT_EQ(Printed().at(1), "     Two " + kBar) << "not yet announced";
    // TEST is ignored while m_iDone is 0. The two frames of this press still advance the check,
    // and they are the two that file 2 needs.
    Press(TCL_IN_TEST);
    EXPECT_EQ(m_runner.GetTop(), &check) << "no way out during the check";
    // Files 3 and 4 need four frames; the rest leave room for the special-genre stage and the end
    // of the check.
    Frames(8);
    const std::vector<std::string> lines = Printed();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "     Two " + kBar +
                            "\x1e"
                            "4OK");
    EXPECT_EQ(lines[2], "   Three " + kBar +
                            "\x1e"
                            "2ERROR 1")
        << "damaged";
    EXPECT_EQ(lines[3], "    Four " + kBar +
                            "\x1e"
                            "ANOT FOUND");
    EXPECT_EQ(check.m_iDone, 1);
    EXPECT_EQ(Row(19), "PRESS TEST TO EXIT") << "17 rows below the title, after the guide's blank row";
    const std::vector<FontPrintCall> prints = PagePrints();
    EXPECT_EQ(prints[3].x, 40);
    // Lines are 26 apart from 70 downwards, so the fourth file, index 3, is at 3 * 26 + 70 = 148.
    EXPECT_EQ(prints[3].y, 3 * 26 + 70);
    Press(TCL_IN_TEST);
    EXPECT_EQ(m_runner.GetTop(), &menu);
    // A second visit starts again, without the guide.
    Open(check);
    // Entering must clear the finished flag and the statuses of the earlier visit. Otherwise file
    // 2 would show its old OK at once, and TEST would leave the page before the new check had run.
    EXPECT_EQ(check.m_iDone, 0);
    EXPECT_EQ(Printed().at(1), "     Two " + kBar);
    EXPECT_EQ(Row(19), "");
}

TEST_F(QuizPages, TheHiddenLinesShowAfterTheUnlockCountAndTheStatusLines)
{
    TCL_QUIZ_MENU menu;
    // The same menu object is entered four times. With an unlock count of 3 the links stay hidden
    // on entries 1 to 3 and show on entry 4, so the comparison is "more than" and not "at least".
    for (int32_t n = 1; n <= kQuizDataUnlockCount + 1; ++n) {
        m_runner.PushMenu(&menu);
        Frames(2);
        EXPECT_EQ(menu.m_DetailLink.IsVisible(), n > kQuizDataUnlockCount ? 1 : 0) << "entry " << n;
        EXPECT_EQ(menu.m_TodayLink.IsVisible(), menu.m_DetailLink.IsVisible());
        EXPECT_EQ(menu.m_ClearLink.IsVisible(), menu.m_DetailLink.IsVisible());
        Press(TCL_IN_TEST); // EXIT: the cursor starts there
        // The runner must be empty again, so that the next PushMenu counts as a new entry.
        EXPECT_EQ(m_runner.m_iDepth, 0);
    }
    EXPECT_EQ(std::string(menu.m_SettingVersion.GetText()), "QUIZ SETTING VERSION       3.50");
    EXPECT_EQ(std::string(menu.m_SpGenreCode.GetText()), "SPECIAL GENRE CODE         ----");
    EXPECT_EQ(std::string(menu.m_SpGenreStatus.GetText()), "SPECIAL GENRE STATUS  NOT READY");
    EXPECT_EQ(std::string(QuizMgr_GetSettingVersion()), "3.50");
}

TEST_F(QuizPages, TheVersionListAndTheDeletionThatClosesBothPages)
{
    TCL_QUIZ_MENU menu;
    m_runner.PushMenu(&menu);
    Frames(1);
    Open(menu.m_Version);
    const std::vector<std::string> lines = Printed();
    // Only the first two lines are fixed here; how the damaged and the absent file are listed is
    // left open.
    ASSERT_GE(lines.size(), 2u);
    // The version is padded with zeros to ten digits, so 3500 reads 0000003500.
    EXPECT_EQ(lines[0], "01/     One:0000003500");
    EXPECT_EQ(lines[1], "02/     Two:0000003500");
    Press(TCL_IN_TEST);
    EXPECT_EQ(m_runner.GetTop(), &menu);

    std::vector<std::string> shell;
    // The hook collects the shell lines, so the test can compare the exact commands. It holds a
    // reference to the local vector and must be taken off before that goes out of scope.
    Cmd_SetHook([&shell](const CmdCall& c) {
        if (c.kind == CmdCall::SHELL) {
            shell.push_back(c.line);
        }
        return CmdResult{};
    });
    Open(menu.m_Clear);
    EXPECT_EQ(menu.m_Clear.m_iCursor, 3) << "NO (CANCEL) first";
    m_runner.Process(TCL_IN_SERVICE); // up to YES
    Frames(1);
    Press(TCL_IN_TEST);
    Cmd_SetHook(nullptr);
    const std::string root = SysRoot_Path("/");
    ASSERT_EQ(shell.size(), 3u);
    // The pattern stands outside the quotes because a shell does not expand wildcards inside them.
    // The third command is narrower than the others: in the fdc directory only names starting with
    // quizpack are removed.
    EXPECT_EQ(shell[0], "rm " + Cmd_Quote(SysRoot_Path("/home/disk1//share/quiz/data/")) + "*.*");
    EXPECT_EQ(shell[1], "rm " + Cmd_Quote(SysRoot_Path("/home/disk1//share/quiz/ini/")) + "*.*");
    EXPECT_EQ(shell[2], "rm " + Cmd_Quote(SysRoot_Path("/home/disk1//share/fdc/")) + "quizpack*.*");
    EXPECT_EQ(Row(9), "COMPLETED");
    // Press has already run two frames, so these 58 make 60 and the message must still be up. The
    // six after that go past its end.
    Frames(58);
    EXPECT_EQ(m_runner.GetTop(), &menu.m_Clear.m_Exec) << "61 frames of COMPLETED";
    Frames(6);
    // The YES/NO page lies under the finished one on the stack. Both have to go, or the operator
    // would land on the question again.
    EXPECT_EQ(m_runner.GetTop(), &menu) << "both deletion pages closed";
}

TEST_F(QuizPages, TodaysQuizTakesTheDaysQuestionOrDrawsOne)
{
    // The list gives a date and a question id per line, while the other ini holds whole questions
    // in sections named by date. The three dates cover the three cases: a listed question that can
    // be shown, a listed one that cannot, and a question with its own texts.
    m_env.WriteIni(TODAYQUIZ_LIST_PATH, "20261218,1000002\n20261219,1000003\n");
    m_env.WriteIni(TODAYQUIZ_INI_PATH, "[20261220]\nquestion = Which?\nanswer1 = Left\nanswer2 = Right\n"
                                       "correct = 2\nuser = 1\nusername = Hanako\n");
    TCL_TODAY_MENU page;
    EXPECT_EQ(page.m_Date.Value(), kToday);
    Open(page);
    EXPECT_EQ(page.m_Viewer.m_iQuestionId, 1000002);
    std::vector<std::string> lines = Printed();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "20261218:1000002");
    EXPECT_EQ(lines[1], "Question 3 of quiz file 1") << "index 2: the writer's third question";
    // ○ marks the right answer and × the wrong one.
    EXPECT_EQ(lines[2], "○Answer A");
    EXPECT_EQ(lines[3], "×Answer B");
    // DAY: the next day's id is of a kind the window cannot show: another question is drawn.
    page.m_Day.OnDecide();
    Frames(1);
    // The replacement is not known in advance, so the test asks only that it is not the rejected
    // id and that the manager accepts it.
    EXPECT_NE(page.m_Viewer.m_iQuestionId, 1000003);
    EXPECT_EQ(QuizMgr_IsValidQuizId(page.m_Viewer.m_iQuestionId, 0), 1);
    // The day after has its own question: its texts, choices and sender replace the drawn one's.
    page.m_bWindow = 1;
    page.m_Day.OnDecide();
    Frames(1);
    EXPECT_EQ(page.m_bWindow, 0) << "a date change closes the window";
    EXPECT_EQ(page.m_Viewer.m_bOwnPictures, 1);
    EXPECT_EQ(page.m_Viewer.m_bNameLine, 1);
    lines = Printed();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Which?");
    // correct = 2 counts from 1, so the second choice, Right, gets the ○.
    EXPECT_EQ(lines[2], "×Left");
    EXPECT_EQ(lines[3], "○Right");
}

TEST_F(QuizPages, TheDateLinesWrap)
{
    TCL_PICTURE_MENU page;
    struct Case {
        TCL_PICTURE_ITEM* item;
        int32_t from, to;
    } cases[] = {{&page.m_Year, 2020, 2007}, {&page.m_Year, 2030, 2007}, {&page.m_Year, 1999, 2000},
                 {&page.m_Month, 12, 1},     {&page.m_Month, 5, 6},      {&page.m_Day, 31, 1}};
    // DAY, MONTH and YEAR only step upwards. 2020 is the last year and goes to 2007, and so does a
    // value beyond it such as 2030. A value below the range is not lifted to 2007: 1999 just
    // becomes 2000.
    for (const Case& c : cases) {
        *c.item->m_pValue = c.from;
        c.item->OnDecide();
        EXPECT_EQ(*c.item->m_pValue, c.to) << c.item->m_szLabel << c.from;
        EXPECT_EQ(c.item->IsChanged(), 1);
    }
    // The day wraps after 31 in every month, so 30 February steps to 31 February, which Value()
    // packs as 2012 * 10000 + 2 * 100 + 31.
    page.m_Date = {2012, 2, 30};
    page.m_Day.OnDecide();
    EXPECT_EQ(page.m_Date.Value(), 20120231) << "any day with any month";
}

TEST_F(QuizPages, PictureCheckListsTheDatesPicturesWithTheirThumbnails)
{
    // Builds an archive of the given entries, stored as they are, under the four-digit number that
    // the ini's Pack line refers to.
    auto pack = [this](int32_t n, std::vector<std::vector<uint8_t>> entries) {
        QuizPack::PackWriter w;
        for (const auto& e : entries) {
            w.AddStored(e);
        }
        const std::vector<uint8_t> b = w.Build();
        char name[64];
        snprintf(name, sizeof(name), "/home/disk1//share/picture/picture_%04d.dat", n);
        wztest::WriteFile(m_env.Host(name), std::string(b.begin(), b.end()));
    };
    const std::vector<uint8_t> image = QuizPack::ImageFile(8, 8, 0x3060C0FFu);
    pack(1, {image, image});
    pack(2, {image});
    pack(3, {std::vector<uint8_t>(3000000, 1), image});
    // Pack is the archive number and the entry in it, counted from 0; the first two Time values
    // are the ADsec and GAMEsec of the list. Pictures 2 to 4 each fail to give a thumbnail for a
    // different reason, and picture 5 starts one day after the clock's date.
    m_env.WriteIni("/home/disk1//share/picture//picture35.ini",
                   "[General]\nFormatVersion=100\nPictureCount=5\n"
                   "[Picture001]\nDate=20261201 20261231\nPack=1 1\nTime=5 7 0\n"
                   "[Picture002]\nDate=20261201 20261231\nPack=2 1\nTime=5 0 0\n"
                   "[Picture003]\nDate=20261201 20261231\nPack=3 1\nTime=5 0 0\n"
                   "[Picture004]\nDate=20261201 20261231\nPack=4 0\nTime=5 0 0\n"
                   "[Picture005]\nDate=20261219 20261231\nPack=1 0\nTime=5 0 0\n");
    TCL_PICTURE_MENU page;
    Open(page);
    const std::vector<std::string> lines = Printed();
    ASSERT_EQ(lines.size(), size_t(PICTURE_MAX));
    EXPECT_EQ(lines[0], "0:Ver.1_No.1 ADsec5 GAMEsec7");
    // The list line comes from the ini alone, so a picture is listed even when its archive is
    // absent and its texture stays null.
    EXPECT_EQ(lines[3], "3:Ver.4_No.0 ADsec5 GAMEsec0");
    EXPECT_EQ(lines[4], "4:NONE") << "tomorrow's picture is not in effect";
    EXPECT_EQ(PagePrints()[5].x, 170 + 512);
    EXPECT_EQ(PagePrints()[5].y, 430 + 90);
    EXPECT_NE(page.m_pTextures[0], nullptr);
    EXPECT_EQ(page.m_pTextures[1], nullptr) << "entry 1 of an archive of one";
    EXPECT_EQ(page.m_pTextures[2], nullptr) << "an archive whose first entry is 3,000,000 bytes";
    EXPECT_EQ(page.m_pTextures[3], nullptr) << "no archive";
    page.m_Day.OnDecide();
    Frames(1);
    // Changing the date must rebuild both the list and the textures: on 19 December picture 5
    // comes into effect and fills slot 4.
    EXPECT_EQ(Printed().at(4), "4:Ver.1_No.0 ADsec5 GAMEsec0") << "the next day's list";
    EXPECT_NE(page.m_pTextures[4], nullptr);
    Press(TCL_IN_TEST);
    EXPECT_EQ(page.m_pTextures[0], nullptr) << "released on leaving";
}

} // namespace

namespace {

// The window in the today's-quiz bank of the development data: set up once the bank is loaded,
// drawn only while the window is open.
TEST(TodaysQuizWindow, TheSpritesComeWithTheBankAndShowWhileTheWindowIsOpen)
{
    tmtest::TestModeEnv t(TESTMODE_DAREDAZUV);
    wzbank::Drive drive;
    wzdev::AddTodaysQuizBank(&drive);
    t.env.UseBanks(drive);
    // The task waits in its first update, builds its pages in the second and runs them from the
    // third, so m_pMenu can be used only after these frames.
    t.Frames(3);
    TCL_TODAY_MENU& page = t.Task().m_pMenu->m_Quiz.m_Today;
    tmtest::Open(t, page);
    // The bank loads over several frames. The loop stops as soon as the sprites are set up, and
    // the limit of 30 turns a bank that never arrives into a failed assertion instead of an
    // endless wait.
    for (int i = 0; i < 30 && page.m_Viewer.m_bSpritesReady == 0; ++i) {
        t.Frames(1);
    }
    ASSERT_EQ(page.m_Viewer.m_bSpritesReady, 1);
    const CSprite& plate = page.m_Viewer.m_Sprites[0];
    EXPECT_EQ(plate.GetClip(), 1);
    EXPECT_EQ(plate.GetPriority(), 4996);
    EXPECT_EQ(page.m_Viewer.m_Sprites[1].GetClip(), 2);
    // Only layer 61 is counted, so sprites that other parts of the test mode may draw do not
    // affect the result.
    auto drawnSprites = [&t] {
        size_t n = 0;
        for (const SpriteDrawCall& c : t.env.Sprites().Calls()) {
            n += c.layer == 61 ? 1 : 0;
        }
        return n;
    };
    t.env.Sprites().Clear();
    t.Frames(2);
    EXPECT_EQ(drawnSprites(), 0u) << "the list view";
    page.m_Window.OnDecide();
    t.Frames(1);
    EXPECT_EQ(page.m_bWindow, 1);
    // The frame in which the window opens is dropped, and one full frame with the window open is
    // counted.
    t.env.Sprites().Clear();
    t.Frames(1);
    EXPECT_EQ(drawnSprites(), 4u) << "plate, button base, two answer buttons";
}

} // namespace
