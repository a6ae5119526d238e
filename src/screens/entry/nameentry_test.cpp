// nameentry_test.cpp -- the name entry and its birthday page frame by frame: the keys a keyboard
// file enables, typing, deleting and changing the last kana, the prohibited name and the time
// limit's default name, the next sequence of each entry kind, the birthday digits by the current
// year and what the birthday page stores
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/config/configmgr.h"
#include "app/dialog/sysdialog.h"
#include "app/modecontrol.h"
#include "game/cgame.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "screens/card/cardmode.h"
#include "screens/entry/entryscreens.h"
#include "screens/entry/nameentry.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/entrydata.h"

namespace {

// A short keyboard file: page 0 "あいうえお" then "か" at key 5 and unused keys, its change table
// 0 (the voiced forms) "　" for "あ" and "が" for "か"; a kanji group of 50 characters; the digits.
std::string KeyboardFile()
{
    std::string kanji;
    for (int i = 0; i < 50; ++i) {
        kanji += "亜";
    }
    return "[moji]\nkey_0=あいうえおか\nsub_0=　　　　　が\nkey_2=漢\nkanji_00=" + kanji +
           "\nnumber=０１２３４５６７８９\n";
}

class NameEntry : public testing::Test {
protected:
    NameEntry()
    {
        wzbank::Drive d;
        wzdev::AddEntryBanks(&d);
        env.UseBanks(d);
        env.UseDevices();
        env.UseTouchAreas(wzdev::EntryTouchGroups());
    }
    void Start(int32_t kind, int32_t sequence = GAMESEQ_NAMEENTRY, bool file = true)
    {
        if (file) {
            wztest::WriteFile(env.Root().Host("/nameentry.ini"), KeyboardFile());
        }
        wztest::GameState state;
        state.sequence = sequence;
        state.ownName = "BEFORE";
        env.UseGame(state);
        if (CardMode_Get() != nullptr) {
            CardMode_Get()->Kill();
        }
        ASSERT_EQ(NameEntryKeyboard_Load(&m_file, "/nameentry.ini"), file ? 1 : 0);
        NameEntry_Create(g_pGame, kind);
        S().m_Keys = m_file; // the file the test wrote, where the program reads its own
        S().RefreshKeys(0);
    }
    CV2Nameentry& S() { return *NameEntry_Get(); }
    void StepTo(int32_t state, int n = 2000)
    {
        for (int i = 0; i < n && S().m_Phase.Phase() != state; ++i) {
            env.Step();
        }
        ASSERT_EQ(S().m_Phase.Phase(), state);
    }
    // Through the two explanations to the keyboard.
    void ToKeyboard()
    {
        for (int i = 0; i < 3000 && S().m_Phase.Phase() != 9; ++i) {
            env.Step();
            if (S().m_Phase.Phase() == 6 && S().m_Phase.Frames() > 30.0f) {
                env.Touch(512, 100);
                env.Step();
                env.Release();
            }
        }
        ASSERT_EQ(S().m_Phase.Phase(), 9);
    }
    void TouchAt(const wzdev::EntryBox& b)
    {
        env.Touch(b.x, b.y);
        env.Step(3);
        env.Release();
        env.Step();
    }
    // The dialogs' definitions delivered (after its version), the dialog manager loading them; true when
    // the test made the manager (it deletes it).
    bool UseDialogs(const std::string& definitions)
    {
        wztest::WriteFile(env.Root().Host(SYSDIALOG_DELIVERED_INI), "[Const]\nversion = 1\n" + definitions);
        const bool made = SysDiaMgr_Get() == nullptr;
        if (made) {
            EXPECT_EQ(SysDiaMgr_Create(), 1);
        } else {
            SysDiaMgr_LoadIni(SysDiaMgr_Get());
        }
        return made;
    }
    bool Opened(int32_t kind, int32_t number)
    {
        const auto& calls = env.Dialogs().Calls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const SysDialogCall& c) { return c.kind == kind && c.number == number; });
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    NameEntryKeyboard m_file{};
};

TEST_F(NameEntry, AMissingFileDisablesEveryKeyButKeyTenOfPageFour)
{
    Start(0, GAMESEQ_NAMEENTRY, false);
    for (int32_t page = 0; page < 5; ++page) {
        S().SelectPage(page);
        for (int32_t k = 0; k < NAMEENTRY_KEYS; ++k) {
            EXPECT_EQ(S().m_KeyOn[k], page == 4 && k == 10 ? 1 : 0) << page << " " << k;
        }
    }
}

TEST_F(NameEntry, TypingDeletingAndTheChangeKeyOnTheKanaPage)
{
    Start(0);
    ToKeyboard();
    EXPECT_EQ(S().m_KeyOn[5], 1);
    EXPECT_EQ(S().m_KeyOn[6], 0) << "past the page's end";
    TouchAt(wzdev::NameKeyBox(5)); // か
    EXPECT_EQ(S().m_ChangeOn[0], 1) << "か has a voiced form";
    TouchAt(wzdev::NameChangeBox(0));
    EXPECT_STREQ(S().m_cName, "が");
    TouchAt(wzdev::NameKeyBox(0)); // あ: no variant
    EXPECT_EQ(S().m_ChangeOn[0], 0);
    for (int k = 1; k <= 4; ++k) {
        TouchAt(wzdev::NameKeyBox(k));
    }
    EXPECT_STREQ(S().m_cName, "があいうえお");
    EXPECT_EQ(S().m_iCursor, 5);
    TouchAt(wzdev::NameKeyBox(5));
    EXPECT_STREQ(S().m_cName, "があいうえか") << "a seventh replaces the sixth";
    TouchAt(wzdev::NameButtonBox("delete"));
    EXPECT_STREQ(S().m_cName, "があいうえ");
    EXPECT_EQ(S().m_iCursor, 5) << "the cursor stays on the last frame";
    EXPECT_EQ(S().m_ChangeOn[0], 0) << "after a delete the change key waits for a kana";
    TouchAt(wzdev::NameButtonBox("delete"));
    EXPECT_STREQ(S().m_cName, "があいう");
    EXPECT_EQ(S().m_iCursor, 4);
}

TEST_F(NameEntry, AKanjiGroupOfFiftyScrollsByOneRow)
{
    Start(0);
    ToKeyboard();
    TouchAt(wzdev::NameTagBox(2));
    EXPECT_EQ(S().m_iPage, 2);
    TouchAt(wzdev::NameKeyBox(0));
    EXPECT_EQ(S().m_iRows, 5);
    EXPECT_EQ(S().m_iTouchMode, NE_TOUCH_KANJI);
    TouchAt(wzdev::NameButtonBox("scroll_d"));
    EXPECT_EQ(S().m_iRow, 1);
    TouchAt(wzdev::NameButtonBox("scroll_d"));
    EXPECT_EQ(S().m_iRow, 1) << "the last position";
    EXPECT_EQ(S().m_CellOn[40], 0) << "past the group's end";
    TouchAt(wzdev::NameCellBox(0));
    EXPECT_STREQ(S().m_cName, "亜");
    EXPECT_EQ(S().m_iTouchMode, NE_TOUCH_KANJI) << "the list stays open";
}

// A scroll button scrolls the list in the touch's first frame, so a tap that ends at once scrolls
// too.
TEST_F(NameEntry, AScrollButtonScrollsInTheTouchsFirstFrame)
{
    Start(0);
    ToKeyboard();
    TouchAt(wzdev::NameTagBox(2));
    TouchAt(wzdev::NameKeyBox(0));
    ASSERT_EQ(S().m_iRows, 5);
    const auto touch = [&](const char* button) {
        const wzdev::EntryBox b = wzdev::NameButtonBox(button);
        env.Touch(b.x, b.y);
        env.Step();
    };
    touch("scroll_d");
    env.Release();
    env.Step();
    EXPECT_EQ(S().m_iRow, 1) << "a tap";
    touch("scroll_u");
    EXPECT_EQ(S().m_iRow, 0) << "the touch's first frame";
    env.Release();
    env.Step();
}

// A name of full-width spaces is prohibited: decide clears it (2_8); at the time limit it
// becomes the default name with 2_9, an empty one with 2_10; the name is stored.
TEST_F(NameEntry, AProhibitedNameIsClearedTheTimeLimitGivesTheDefaultName)
{
    Start(1, GAMESEQ_NGNAMEENTRY);
    ToKeyboard();
    S().AddChar("　");
    S().AddChar("　");
    TouchAt(wzdev::NameButtonBox("decide"));
    StepTo(9, 600);
    EXPECT_TRUE(Opened(2, 8));
    EXPECT_STREQ(S().m_cName, "");
    EXPECT_EQ(S().m_iCursor, 0);
    S().AddChar("　");
    S().m_fTimeLeft = 2.0f;
    StepTo(24, 20);
    EXPECT_TRUE(Opened(2, 9));
    EXPECT_STREQ(Game_GetMyName(), NAMEENTRY_DEFAULT_NAME);
    StepTo(35, 5);
    env.Step(22);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_CARDSAVE);
}

TEST_F(NameEntry, AnEmptyNameAtTheTimeLimitGetsItsOwnMessage)
{
    Start(1, GAMESEQ_NGNAMEENTRY);
    ToKeyboard();
    S().m_fTimeLeft = 2.0f;
    StepTo(24, 20);
    EXPECT_TRUE(Opened(2, 10));
    EXPECT_STREQ(Game_GetMyName(), NAMEENTRY_DEFAULT_NAME);
}

TEST_F(NameEntry, AnAcceptedNameIsConfirmedAndStored)
{
    wztest::PhaseRecorder phases;
    Start(1, GAMESEQ_NGNAMEENTRY);
    ToKeyboard();
    TouchAt(wzdev::NameKeyBox(1));
    TouchAt(wzdev::NameKeyBox(2));
    TouchAt(wzdev::NameButtonBox("decide"));
    StepTo(16, 5);
    TouchAt(wzdev::NameButtonBox("no"));
    StepTo(9, 40);
    EXPECT_STREQ(S().m_cName, "いう") << "no: back with the name";
    TouchAt(wzdev::NameButtonBox("decide"));
    StepTo(16, 5);
    TouchAt(wzdev::NameButtonBox("yes"));
    StepTo(24, 40);
    EXPECT_STREQ(Game_GetMyName(), "いう");
    // State by state: an "after 0" one frame, the answers' waits after 18 (19 frames); a state entered
    // before its first frame or by a touch (after the frame's time was advanced) a frame more; the
    // dialogs, the input and the confirmation as long as they took.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CV2Nameentry");
    ASSERT_EQ(course.size(), 20u);
    const auto took = [&](size_t i) { return course[i].second; };
    const wztest::PhaseCourse want = {
        {"start", 1 + 1},       {"name open", 1},        {"explain open", 1},      {"explain", took(3)},
        {"explain2 wait", 1},   {"explain2 open", 1},    {"explain2", took(6)},    {"explain done", 1},
        {"keyboard open", 1},   {"name", took(9)},       {"confirm open", 1 + 1},  {"confirm", took(11)},
        {"confirm no", 19 + 1}, {"confirm no close", 1}, {"name", took(14)},       {"confirm open", 1 + 1},
        {"confirm", took(16)},  {"confirm yes", 19 + 1}, {"confirm yes close", 1}, {"name done", took(19)},
    };
    EXPECT_EQ(course, want);
}

// The second explanation left alone: more than 1014 frames, then its dialog is closed at once and
// the keyboard follows a frame later.
TEST_F(NameEntry, TheSecondExplanationLeftAloneClosesAfterItsFrames)
{
    // Both explanations as boxes the player closes (the definitions delivered); the first is answered.
    const bool made = UseDialogs("[1_008]\nmessage = first\n[1_009]\nmessage = second\n");
    wztest::PhaseRecorder phases;
    Start(1, GAMESEQ_NGNAMEENTRY);
    env.AnswerDialog(1, 8, 0);
    StepTo(6, 3000);
    ASSERT_NE(S().m_pDialog, nullptr) << "the second explanation is up";
    StepTo(8, 2000);
    EXPECT_EQ(S().m_pDialog, nullptr) << "closed";
    env.Step();
    const wztest::PhaseCourse want = {{"explain2", 1014 + 1}, {"explain done", 1}, {"keyboard open", 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2Nameentry", "explain2"), want);
    if (made) {
        SysDiaMgr_Delete();
    }
}

// The notes window left alone: open from the keys, shown more than 300 frames, then its close after
// 18 and its end after 10, back to the name input; the opening touched a frame more, as above.
TEST_F(NameEntry, TheNotesWindowLeftAloneHoldsItsFramesAndGoesBackToTheName)
{
    Start(1, GAMESEQ_NGNAMEENTRY);
    ToKeyboard();
    wztest::PhaseRecorder phases;
    TouchAt(wzdev::NameButtonBox("notes"));
    StepTo(9, 400);
    env.Step();
    const wztest::PhaseCourse want = {
        {"notes open", 1 + 1}, {"notes", 300 + 1}, {"notes close", 18 + 1}, {"notes closed", 10 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2Nameentry", "notes open"), want);
}

// ---- what the screen draws: every part where the touch areas take it (tools/devdata/entrydata.h),
// the characters on the keys and frames they belong to

// The prints of one frame.
std::vector<FontPrintCall> PrintsOfAFrame(wztest::ScreenEnv& env)
{
    env.Texts().Clear();
    env.Step();
    return env.Texts().Prints();
}
bool PrintedAt(const std::vector<FontPrintCall>& prints, const char* text, const wzdev::EntryBox& b)
{
    return wztest::PrintedAt(prints, text, int32_t(b.x), int32_t(b.y));
}
// Where a part was drawn in the last frame (its middle), or (-1, -1) when it was not.
std::pair<int32_t, int32_t> DrawnAt(wztest::ScreenEnv& env, const CSprite& s)
{
    return wztest::DrawnAt(env.Sprites(), s);
}
std::pair<int32_t, int32_t> Middle(const wzdev::EntryBox& b) { return {int32_t(b.x), int32_t(b.y)}; }

TEST_F(NameEntry, TheKeysTheirCharactersAndTheButtonsStandWhereTheyAreTouched)
{
    Start(0);
    ToKeyboard();
    env.Sprites().Clear();
    std::vector<FontPrintCall> prints = PrintsOfAFrame(env);
    const char* const page0[] = {"あ", "い", "う", "え", "お", "か"};
    for (int32_t k = 0; k < 6; ++k) {
        EXPECT_TRUE(PrintedAt(prints, page0[k], wzdev::NameKeyBox(k))) << k;
    }
    const auto white = [](const FontPrintCall& p) { return p.r == 1.0f && p.g == 1.0f && p.b == 1.0f; };
    EXPECT_TRUE(std::all_of(prints.begin(), prints.end(), white)) << "the keys' characters white on their plates";
    using Sprite = CV2Nameentry::Sprite;
    for (int32_t k : {0, 5, 44, 45, 47, 52, 57}) {
        EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::KEY0 + k]), Middle(wzdev::NameKeyBox(k))) << k;
    }
    // On the kana pages the change keys stand over columns 9-11 of rows 3 and 4, whose keys are not drawn.
    for (int32_t k : {48, 49, 53, 54, 58, 59}) {
        EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::KEY0 + k]).first, -1) << k;
    }
    for (int32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::CHANGE0 + c]), Middle(wzdev::NameChangeBox(c))) << c;
    }
    for (int32_t t = 0; t < 5; ++t) {
        EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::TAG0 + t]), Middle(wzdev::NameTagBox(t))) << t;
    }
    EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::DECIDE]), Middle(wzdev::NameButtonBox("decide")));
    EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::DEL]), Middle(wzdev::NameButtonBox("delete")));
    EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::NOTES]), Middle(wzdev::NameButtonBox("notes")));
    // The letters' page: all its keys, no change keys.
    TouchAt(wzdev::NameTagBox(3));
    env.Sprites().Clear();
    env.Step();
    EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::KEY0 + 59]), Middle(wzdev::NameKeyBox(59)));
    EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::CHANGE0]).first, -1);
}

// The name typed stands in its frames, white; the confirmation asks for it in black over its window
// (drawn in front of it), its yes and no where they are touched.
TEST_F(NameEntry, TheTypedNameStandsInItsFramesAndTheConfirmationAsksForIt)
{
    Start(1, GAMESEQ_NGNAMEENTRY);
    ToKeyboard();
    TouchAt(wzdev::NameKeyBox(1));
    TouchAt(wzdev::NameKeyBox(2));
    std::vector<FontPrintCall> prints = PrintsOfAFrame(env);
    EXPECT_TRUE(PrintedAt(prints, "い", wzdev::NameFrameBox(0)));
    EXPECT_TRUE(PrintedAt(prints, "う", wzdev::NameFrameBox(1)));
    using Sprite = CV2Nameentry::Sprite;
    env.Sprites().Clear();
    env.Step();
    EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::FRAME0 + 2]), Middle(wzdev::NameFrameBox(2)));
    TouchAt(wzdev::NameButtonBox("decide"));
    StepTo(16, 5);
    env.Step(30);
    env.Sprites().Clear();
    prints = PrintsOfAFrame(env);
    const auto question = std::find_if(prints.begin(), prints.end(),
                                       [](const FontPrintCall& p) { return p.text == "【いう】でよろしいですか？"; });
    ASSERT_NE(question, prints.end());
    EXPECT_EQ(question->x, int32_t(wzdev::kNameWindow.x));
    EXPECT_EQ(question->y, int32_t(wzdev::kNameQuestionY));
    EXPECT_EQ(question->r + question->g + question->b, 0.0f) << "black";
    EXPECT_LT(question->priority, S().m_Sprites[Sprite::CONFWIN].GetPriority()) << "in front of the window";
    EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::CONFYES]), Middle(wzdev::NameButtonBox("yes")));
    EXPECT_EQ(DrawnAt(env, S().m_Sprites[Sprite::CONFNO]), Middle(wzdev::NameButtonBox("no")));
}

// The kanji list's characters on its cells, the keyboard's hidden under it.
TEST_F(NameEntry, TheKanjiListsCharactersStandOnItsCells)
{
    Start(0);
    ToKeyboard();
    TouchAt(wzdev::NameTagBox(2));
    TouchAt(wzdev::NameKeyBox(0));
    std::vector<FontPrintCall> prints = PrintsOfAFrame(env);
    for (int32_t i : {0, 9, 49}) {
        EXPECT_TRUE(PrintedAt(prints, "亜", wzdev::NameCellBox(i))) << i;
    }
    EXPECT_FALSE(PrintedAt(prints, "漢", wzdev::NameKeyBox(0))) << "the keys' characters under the list";
}

TEST_F(NameEntry, TheBirthdayDigitsStandOnTheirKeysAndThoseTypedInTheirFrames)
{
    Start(2, GAMESEQ_PROFILEENTRY);
    StepTo(27, 20);
    TouchAt(wzdev::BirthKeyBox(1));
    TouchAt(wzdev::BirthKeyBox(9));
    env.Step(20); // the keys come in
    const std::vector<FontPrintCall> prints = PrintsOfAFrame(env);
    const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (int32_t d = 0; d < 10; ++d) {
        EXPECT_TRUE(PrintedAt(prints, digits[d], wzdev::BirthKeyBox(d))) << d;
    }
    EXPECT_TRUE(PrintedAt(prints, "１", wzdev::BirthFrameBox(0)));
    EXPECT_TRUE(PrintedAt(prints, "９", wzdev::BirthFrameBox(1)));
}

// The notes opened from the birthday's keypad say what the birthday asks, not only the name's rule.
TEST_F(NameEntry, TheNotesFromTheBirthdayKeypadSpeakOfTheBirthday)
{
    Start(2, GAMESEQ_PROFILEENTRY);
    StepTo(27, 20);
    env.Step(20); // the keypad comes in
    TouchAt(wzdev::NameButtonBox("notes"));
    StepTo(12, 100);
    env.Step();
    const CSprite& notes = S().m_Sprites[CV2Nameentry::NOTESWIN];
    EXPECT_TRUE(notes.IsVisible());
    const std::string words = wztest::WordsOf(&notes, "v2_nameentry", "Wzv2_NameEntry");
    EXPECT_NE(words.find("誕生日は西暦・月・日"), std::string::npos) << words;
    EXPECT_NE(words.find("名前は全角６文字まで"), std::string::npos) << words;
}

struct KindCase {
    int32_t kind, sequence, next, afterSave;
};
const KindCase kKinds[] = {
    {0, GAMESEQ_NAMEENTRY, GAMESEQ_CARDCHRSELECT, -1},
    {0, GAMESEQ_MCNAMEENTRY, GAMESEQ_MCCHRSELECT, -1},
    {0, GAMESEQ_PASSNAMEENTRY, GAMESEQ_PASSCHRSELECT, -1},
    {1, GAMESEQ_NGNAMEENTRY, GAMESEQ_CARDSAVE, GAMESEQ_EXITGAME},
    {2, GAMESEQ_PROFILEENTRY, GAMESEQ_CARDCHRSELECT, -1},
    {3, GAMESEQ_VER1CONV_NAME, GAMESEQ_VER1CONV_CHAR, -1},
    {4, GAMESEQ_VER2CONV_BIRTH, GAMESEQ_VER2CONV_CHAR, -1},
};

class NameEntryKinds : public NameEntry, public testing::WithParamInterface<KindCase> {};

TEST_P(NameEntryKinds, TheLastStateAsksTheKindsNextSequence)
{
    const KindCase& c = GetParam();
    Start(c.kind, c.sequence);
    for (int i = 0; i < 200 && !S().m_bLoaded; ++i) {
        env.Step();
    }
    env.Step(3);
    EXPECT_EQ(S().m_Phase.Phase(), c.kind == 2 || c.kind == 4 ? 26 : 2) << "birthday-only kinds go to it at once";
    S().m_Phase.Go(35);
    env.Step(20);
    EXPECT_EQ(g_pGame->m_NextSequence, 0) << "20 frames first";
    env.Step(2);
    EXPECT_EQ(g_pGame->m_NextSequence, c.next);
    if (c.afterSave >= 0) {
        EXPECT_EQ(g_pGame->m_AfterSaveSequence, c.afterSave);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NameEntryKinds, testing::ValuesIn(kKinds));

// ---- the birthday

uint32_t Digits(std::initializer_list<int> ds)
{
    uint32_t m = 0;
    for (int d : ds) {
        m |= 1u << d;
    }
    return m;
}

struct DigitCase {
    const char* typed;
    int32_t year;
    uint32_t digits;
};
const DigitCase kDigitCases[] = {
    {"", 2010, Digits({1, 2})},
    {"1", 2010, Digits({9})},
    {"2", 2010, Digits({0})},
    {"20", 2010, Digits({0})},    // 2010: the 2010s cannot be typed
    {"200", 2010, 0x3FF},         // 2000-2009 can
    {"20", 2011, Digits({0, 1})}, // 2011: of the 2010s
    {"201", 2011, Digits({0})},   // only 2010
    {"199", 2011, 0x3FF},
    {"1990", 2011, Digits({0, 1})},
    {"19900", 2011, Digits({1, 2, 3, 4, 5, 6, 7, 8, 9})},
    {"19901", 2011, Digits({0, 1, 2})},
    {"199002", 2011, Digits({0, 1, 2})},
    {"199012", 2011, Digits({0, 1, 2, 3})},
    {"1900022", 2011, Digits({0, 1, 2, 3, 4, 5, 6, 7, 8})}, // 29 February 1900: no
    {"2000022", 2011, 0x3FF},                               // 29 February 2000: yes
    {"1990043", 2011, Digits({0})},
    {"1990013", 2011, Digits({0, 1})},
    {"1990010", 2011, Digits({1, 2, 3, 4, 5, 6, 7, 8, 9})},
    {"1990021", 2011, 0x3FF},
    {"1990003", 2011, 0},
};

TEST(BirthdayDigits, EnabledByTheDigitsBeforeAndTheCurrentYear)
{
    for (const DigitCase& c : kDigitCases) {
        EXPECT_EQ(NameEntry_BirthdayDigits(c.typed, int32_t(std::strlen(c.typed)), c.year), c.digits)
            << "\"" << c.typed << "\" in " << c.year;
    }
    // With all eight digits the eighth is replaced under the same rule.
    EXPECT_EQ(NameEntry_BirthdayDigits("19000228", 7, 2011), Digits({0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// The age classes of the book's card plays, a class once for each play counted.
std::vector<int> CardPlaysByAge(const BookkeepingData& book)
{
    std::vector<int> classes;
    for (int c = 0; c < int(std::size(book.cardPlayByAge)); ++c) {
        classes.insert(classes.end(), book.cardPlayByAge[c], c);
    }
    return classes;
}

TEST_F(NameEntry, TheBirthdayTimeOutStoresZeros)
{
    Start(2, GAMESEQ_NAMEENTRY);
    StepTo(27, 20);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::fill(std::begin(book->cardPlayByAge), std::end(book->cardPlayByAge), 0);
    CPlayerData* me = Game_GetMyPlayerData();
    me->m_ICCardData.m_PlayerStatus.Birth_Year = 1999;
    TouchAt(wzdev::BirthKeyBox(1));
    EXPECT_STREQ(S().m_cBirth, "1");
    S().m_fTimeLeft = 2.0f;
    StepTo(35, 40);
    EXPECT_TRUE(Opened(2, 65));
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.Birth_Year, 0);
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.Birth_Month, 0);
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.Birth_Day, 0);
    // The operator's book counts the card's play in the class of an unknown age.
    EXPECT_EQ(CardPlaysByAge(*book), (std::vector<int>{CONFIG_AGE_UNKNOWN}));
}

// Decide with eight digits asks 1_006: its second answer returns to the keypad with the digits
// (as the screen is written), its first stores them.
TEST_F(NameEntry, TheBirthdayIsConfirmedThenStored)
{
    // The question as a box of two buttons (the definition file delivered).
    const bool made = UseDialogs("[1_006]\nselect = 1\nmessage = birthday?\n");
    Start(2, GAMESEQ_NAMEENTRY);
    StepTo(27, 20);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    std::fill(std::begin(book->cardPlayByAge), std::end(book->cardPlayByAge), 0);
    for (int d : {1, 9, 9, 0, 0, 3, 0, 7}) {
        TouchAt(wzdev::BirthKeyBox(d));
    }
    EXPECT_STREQ(S().m_cBirth, "19900307");
    EXPECT_EQ(S().m_bBirthComplete, 1);
    env.AnswerDialog(1, 6, 1);
    TouchAt(wzdev::NameButtonBox("decide"));
    StepTo(27, 40);
    EXPECT_STREQ(S().m_cBirth, "19900307") << "kept";
    // The question names the date typed.
    const auto& calls = env.Dialogs().Calls();
    const auto asked =
        std::find_if(calls.begin(), calls.end(), [](const SysDialogCall& c) { return c.kind == 1 && c.number == 6; });
    ASSERT_NE(asked, calls.end());
    EXPECT_EQ(asked->text, "１９９０年０３月０７日");
    env.AnswerDialog(1, 6, 0);
    TouchAt(wzdev::NameButtonBox("decide"));
    StepTo(35, 40);
    const PlayerStatus& st = Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus;
    EXPECT_EQ(st.Birth_Year, 1990);
    EXPECT_EQ(st.Birth_Month, 3);
    EXPECT_EQ(st.Birth_Day, 7);
    // The operator's book counts the card's play once, in the class of 1990's births:
    // (1990 - 1968) / 2 + 1.
    EXPECT_EQ(CardPlaysByAge(*book), (std::vector<int>{12}));
    if (made) {
        SysDiaMgr_Delete();
    }
}

} // namespace
