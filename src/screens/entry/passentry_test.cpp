// passentry_test.cpp -- the password entry and the reissue frame by frame: the keypad's letters,
// the replies' messages and the three submissions, the time limit that runs only in the input,
// the card's return to the attract mode; the reissue's exact comparison and its one retry; where
// the keys, their letters, the frames' masks and the buttons are drawn
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/config/configmgr.h"
#include "app/modecontrol.h"
#include "devices/iccardmgr.h"
#include "game/cgame.h"
#include "game/game.h"
#include "player/iccarddata.h"
#include "player/playerdata.h"
#include "screens/card/cardmode.h"
#include "screens/entry/passentry.h"
#include "system/netmgr.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/entrydata.h"

namespace {

class PassKeys : public testing::Test {
protected:
    PassKeys()
    {
        wzbank::Drive d;
        wzdev::AddEntryBanks(&d);
        env.UseBanks(d);
        env.UseDevices();
        env.UseTouchAreas(wzdev::EntryTouchGroups());
    }
    void Start(bool reissue)
    {
        wztest::GameState state;
        state.sequence = reissue ? GAMESEQ_REISSUE : GAMESEQ_PASSENTRY;
        env.UseGame(state);
        if (CardMode_Get() != nullptr) {
            CardMode_Get()->Kill();
        }
        if (reissue) {
            Reissue_Create(g_pGame);
        } else {
            PassEntry_Create(g_pGame);
        }
        StepTo(3, 60);
    }
    CPassKeypad& S() { return *PassKeypad_Get(); }
    void StepTo(int32_t state, int n = 400)
    {
        for (int i = 0; i < n && S().m_Phase.Phase() != state; ++i) {
            env.Step();
        }
        ASSERT_EQ(S().m_Phase.Phase(), state);
    }
    void TouchAt(const wzdev::EntryBox& b)
    {
        env.Touch(b.x, b.y);
        env.Step(3); // held: it types once
        env.Release();
        env.Step();
    }
    void Type(const char* letters)
    {
        for (const char* c = letters; *c != '\0'; ++c) {
            TouchAt(wzdev::PassKeyBox(*c - 'A'));
        }
    }
    bool Opened(int32_t kind, int32_t number)
    {
        const auto& calls = env.Dialogs().Calls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const SysDialogCall& c) { return c.kind == kind && c.number == number; });
    }
    // The message box answered, then the frames until the screen went on.
    void Answer(int32_t kind, int32_t number)
    {
        ASSERT_TRUE(Opened(kind, number)) << kind << "_" << number;
        env.AnswerDialog(kind, number, 0);
        env.Step(3);
    }
    // Online through the kit's store master, which knows the password.
    wztest::StoreMaster& Online(const char* password)
    {
        wztest::StoreMaster& store = env.UseStoreMaster();
        store.players.AddPassword(password, 400);
        for (int i = 0; i < 600 && NetMgr_GetServerType() != 2; ++i) {
            env.Step();
        }
        return store;
    }
    // The letters typed over whatever stands, then decide: the frames until a message box opened.
    void Submit(const char* letters)
    {
        while (S().m_iIndex > 0 || S().m_cPass[0] != '\0') {
            TouchAt(wzdev::PassDeleteBox());
        }
        Type(letters);
        env.Dialogs().Clear();
        TouchAt(wzdev::PassDecideBox());
        for (int i = 0; i < 3000 && env.Dialogs().Calls().empty(); ++i) {
            env.Step();
        }
    }
    // The reissue of the old card's account (card 77, its image with update number 14) onto a new,
    // factory-fresh card, its password right and its question (1_036) answered, the store refusing
    // the command given (0: none): the store master, and the book's card write counters cleared.
    wztest::StoreMaster& ReissueAnswered(int refusedCode = 0)
    {
        wztest::StoreMaster& store = Online("UNUSED");
        store.players.AddCard(77, 400); // the old card's account
        const std::vector<uint8_t> old = wztest::CardImage("REISSUED", 10, 14);
        store.players.Put(400, CFakePlayerStore::BASIC, 0, std::string(old.begin(), old.end()));
        if (refusedCode != 0) {
            store.players.SetReplyCode(refusedCode, 0);
        }
        env.InsertCard({}, 0x300); // the new card, factory-fresh, locked as the card mode left it
        env.Step(5);
        IcCardMgr_RequestLock();
        for (int i = 0; i < 600 && IcCardMgr_GetModuleState() < 6; ++i) {
            env.Step();
        }
        EXPECT_GE(IcCardMgr_GetModuleState(), 6);
        IcCardMgr_SetReissueCode(77);
        BookkeepingData* book = CConfigMgr::Get()->m_pBook;
        book->cardWrite[0] = book->cardWrite[1] = 0;
        Start(true);
        std::strcpy(g_szReissueCode, "ABCDEFGH");
        Submit("ABCDEFGH");
        g_szReissueCode[0] = '\0';
        EXPECT_TRUE(Opened(1, 36));
        Answer(1, 36);
        return store;
    }
    int Played(const char* path)
    {
        const auto& calls = env.Sounds().Calls();
        return int(std::count_if(calls.begin(), calls.end(), [&](const SoundPlayCall& c) { return c.path == path; }));
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_F(PassKeys, SixLettersASeventhReplacesTheSixthDeleteAndDecideOnlyWhenTheyMatter)
{
    Start(false);
    env.Sounds().Clear();
    TouchAt(wzdev::PassDeleteBox());
    EXPECT_EQ(Played("motion/Motion_27.adx"), 0) << "nothing to delete: no sound";
    Type("ABCDE");
    TouchAt(wzdev::PassDecideBox());
    EXPECT_EQ(S().m_Phase.Phase(), 3) << "five letters: decide does nothing";
    Type("FG");
    EXPECT_STREQ(S().m_cPass, "ABCDEG");
    EXPECT_EQ(S().m_iIndex, 5);
    EXPECT_EQ(S().m_bComplete, 1);
    TouchAt(wzdev::PassDeleteBox());
    EXPECT_STREQ(S().m_cPass, "ABCDE");
    EXPECT_EQ(S().m_iIndex, 5) << "the cursor stays on the sixth frame";
    EXPECT_EQ(S().m_bComplete, 0);
    EXPECT_EQ(Played("motion/Motion_27.adx"), 1);
    TouchAt(wzdev::PassDeleteBox());
    EXPECT_STREQ(S().m_cPass, "ABCD");
    EXPECT_EQ(S().m_iIndex, 4);
    TouchAt({955, 640, 0, 0}); // cancel
    StepTo(12, 5);
    EXPECT_TRUE(Opened(1, 4));
    EXPECT_EQ(Played("system_mirk/mirk_100000012.adx"), 1);
}

// ---- what the keypad draws: every part where its touch area takes it (tools/devdata/entrydata.h),
// the keys' letters on them, a mask in each frame typed and the cursor's frame

std::pair<int32_t, int32_t> Middle(const wzdev::EntryBox& b) { return {int32_t(b.x), int32_t(b.y)}; }

struct KeypadCase {
    const char* name;
    bool reissue;
    int32_t frames;
};
class KeypadDrawn : public PassKeys, public testing::WithParamInterface<KeypadCase> {};

TEST_P(KeypadDrawn, TheKeysTheirLettersTheFramesAndTheButtonsStandWhereTheyAreTouched)
{
    Start(GetParam().reissue);
    Type("QW");
    env.Step(30); // the parts' entry is over
    env.Sprites().Clear();
    env.Texts().Clear();
    env.Step();
    const std::vector<FontPrintCall> prints = env.Texts().Prints();
    using Sprite = CPassKeypad::Sprite;
    const char* const letters[PASSKEYS] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ",
                                           "Ｊ", "Ｋ", "Ｌ", "Ｍ", "Ｎ", "Ｏ", "Ｐ", "Ｑ", "Ｒ",
                                           "Ｓ", "Ｔ", "Ｕ", "Ｖ", "Ｗ", "Ｘ", "Ｙ", "Ｚ"};
    for (int32_t k = 0; k < PASSKEYS; ++k) {
        const wzdev::EntryBox key = wzdev::PassKeyBox(k);
        EXPECT_EQ(wztest::DrawnAt(env.Sprites(), S().m_Sprites[Sprite::KEY0 + k]), Middle(key)) << k;
        EXPECT_TRUE(wztest::PrintedAt(prints, letters[k], int32_t(key.x), int32_t(key.y))) << k;
    }
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), S().m_Sprites[Sprite::DEL]), Middle(wzdev::PassDeleteBox()));
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), S().m_Sprites[Sprite::DECIDE]), Middle(wzdev::PassDecideBox()));
    EXPECT_EQ(wztest::DrawnAt(env.Sprites(), S().m_Sprites[Sprite::CANCEL]), Middle(wzdev::PassCancelBox()));
    EXPECT_EQ(wztest::WordsOf(&S().m_Sprites[Sprite::BASE], "v2_nameentry", "Wzv2_NameEntry"), wzdev::kPassHeadingWords)
        << "the panel says what to type";
    // The letter frames, a mask (never the letter) in each of the two typed, the cursor on the third.
    for (int32_t i = 0; i < 8; ++i) {
        const CSprite& frame = S().m_Sprites[Sprite::FRAME0 + i];
        const wzdev::EntryBox box = wzdev::PassFrameBox(i);
        if (i >= GetParam().frames) {
            EXPECT_EQ(wztest::DrawnAt(env.Sprites(), frame).first, -1) << i;
            continue;
        }
        EXPECT_EQ(wztest::DrawnAt(env.Sprites(), frame), Middle(box)) << i;
        EXPECT_EQ(wztest::PrintedAt(prints, "＊", int32_t(box.x), int32_t(box.y)), i < 2) << i;
        EXPECT_EQ(frame.GetClip(), i == 2 ? 3 : 2) << i;
    }
    EXPECT_FALSE(wztest::PrintedAt(prints, "Ｑ", int32_t(wzdev::PassFrameBox(0).x), int32_t(wzdev::PassFrameBox(0).y)));
}

const KeypadCase kKeypads[] = {{"PasswordEntry", false, 6}, {"Reissue", true, 8}};
INSTANTIATE_TEST_SUITE_P(Keypads, KeypadDrawn, testing::ValuesIn(kKeypads),
                         [](const testing::TestParamInfo<KeypadCase>& i) { return std::string(i.param.name); });

// The store's answers: the binding refused (-3: 2_039), an unknown password (-2: 2_033), each
// time back to the input with the letters kept and the time left unchanged; the third failure
// shows 2_042 and the card goes back.
TEST_F(PassKeys, TwoFailuresReturnToTheInputTheThirdEndsTheEntry)
{
    wztest::StoreMaster& store = env.UseStoreMaster();
    store.players.AddPassword("SECRET", 400);
    store.players.SetReplyCode(13, 0);
    for (int i = 0; i < 600 && NetMgr_GetServerType() != 2; ++i) {
        env.Step();
    }
    Start(false);
    CPlayerData* me = Game_GetMyPlayerData();
    me->m_iCardKind = 1;
    me->m_iAccessCode = 0xAB;
    const struct {
        const char* letters;
        int32_t number;
    } kTries[] = {{"SECRET", 39}, {"WRONGS", 33}};
    for (const auto& t : kTries) {
        SCOPED_TRACE(t.letters);
        while (S().m_iIndex > 0 || S().m_cPass[0] != '\0') {
            TouchAt(wzdev::PassDeleteBox());
        }
        Type(t.letters);
        env.Dialogs().Clear();
        const wzdev::EntryBox decide = wzdev::PassDecideBox();
        env.Touch(decide.x, decide.y);
        for (int i = 0; i < 10 && S().m_Phase.Phase() == 3; ++i) {
            env.Step();
        }
        env.Release();
        const float left = S().m_fLimit;
        int frames = 0;
        for (; frames < 600 && S().m_Phase.Phase() != 8; ++frames) {
            env.Step(); // the server's round trips
        }
        EXPECT_TRUE(Opened(2, t.number));
        env.AnswerDialog(2, t.number, 0);
        for (; frames < 600 && S().m_Phase.Phase() != 3; ++frames) {
            env.Step();
        }
        ASSERT_EQ(S().m_Phase.Phase(), 3);
        EXPECT_GT(frames, 3);
        EXPECT_EQ(S().m_fLimit, left) << "the limit runs only in the input";
        EXPECT_STREQ(S().m_cPass, t.letters) << "kept";
        EXPECT_EQ(S().m_bInput, 1);
    }
    env.Dialogs().Clear();
    TouchAt(wzdev::PassDecideBox());
    StepTo(9, 600);
    Answer(2, 42);
    StepTo(12, 10);
    Answer(1, 4);
    int32_t mode = -1;
    EXPECT_EQ(wztest::PendingRequest(&mode, nullptr), 1);
    EXPECT_EQ(mode, MODE_ATTRACT);
    EXPECT_EQ(g_pGame->m_NextSequence, 0) << "no name entry";
}

// The opening a frame apart (the labels from the frame the layout stood), then the input until its
// limit has run out: past its frames, the time-out's box.
TEST_F(PassKeys, TheTimeLimitEndsTheInputWithItsMessage)
{
    wztest::PhaseRecorder phases;
    Start(false);
    env.Step(3590);
    EXPECT_EQ(S().m_Phase.Phase(), 3);
    StepTo(9, 20);
    const wztest::PhaseCourse opening = {
        {"labels", 2}, {"bar", 1}, {"parts", 1}, {"input", int32_t(PASSKEY_LIMIT_FRAMES) + 1}};
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CPassKeypad");
    ASSERT_GE(course.size(), opening.size());
    course.resize(opening.size());
    EXPECT_EQ(course, opening);
    Answer(2, 5);
    StepTo(12, 10);
    EXPECT_TRUE(Opened(1, 4));
}

// The screens' own phases by their rows' names: a phase a touch enters (once the frame is counted)
// goes on in the frame after its first, one entered by a step in its first; the reissue's check
// runs one frame after decide, the refusal waits for its box, the cancel closes a frame later.
TEST_F(PassKeys, TheOwnPhasesHoldTheirFramesByTheirRowsNames)
{
    {
        wztest::PhaseRecorder phases;
        Start(false);
        TouchAt(wzdev::PassCancelBox());
        StepTo(12, 10);
        EXPECT_EQ(wztest::PhaseTrace(phases, "CPassKeypad", "cancel"), (wztest::PhaseCourse{{"cancel", 2}}));
        EXPECT_TRUE(Opened(1, 4));
        S().Kill();
        env.Step();
    }
    wztest::PhaseRecorder phases;
    Start(true);
    Type("ABCDEFGH");
    env.Dialogs().Clear();
    TouchAt(wzdev::PassDecideBox());
    StepTo(18, 600);
    EXPECT_TRUE(Opened(2, 50)) << "offline";
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CPassKeypad", "check");
    ASSERT_EQ(course.size(), 3u);
    EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"check", 2}));
    EXPECT_EQ(course[1].first, "refused");
    EXPECT_GE(course[1].second, 1); // until its box has gone
    EXPECT_EQ(course[2], (std::pair<std::string, int32_t>{"cancel", 1}));
    EXPECT_TRUE(Opened(1, 4));
}

// The reissue: eight letters, compared exactly with the card's kept code; offline no comparison.
TEST_F(PassKeys, TheReissueTakesEightLettersAndIsRefusedOffline)
{
    Start(true);
    EXPECT_EQ(S().m_iLetters, 8);
    Type("ABCDEFG");
    TouchAt(wzdev::PassDecideBox());
    EXPECT_EQ(S().m_Phase.Phase(), 3) << "seven letters: decide does nothing";
    Type("HI");
    EXPECT_STREQ(S().m_cPass, "ABCDEFGI");
    TouchAt(wzdev::PassDecideBox());
    StepTo(18, 600);
    EXPECT_TRUE(Opened(2, 50));
    EXPECT_FALSE(Opened(1, 36)) << "not compared";
    Answer(1, 4);
    int32_t mode = -1;
    EXPECT_EQ(wztest::PendingRequest(&mode, nullptr), 1);
    EXPECT_EQ(mode, MODE_ATTRACT);
}

// Offline the transfer is refused before the store is asked (-6: 2_050) and the input comes
// back; a known password moves the data onto the card (1_027) and the name entry of the
// password sequence follows. The letters typed never reach the log.
TEST_F(PassKeys, OfflineRefusedAKnownPasswordLeadsToTheNameEntryTheLettersNeverLogged)
{
    wztest::StderrCapture log; // the game's diagnostic lines
    env.Requests().SetOnline(0);
    Start(false);
    Submit("QWERTY");
    EXPECT_TRUE(Opened(2, 50));
    Answer(2, 50);
    StepTo(3, 10);
    EXPECT_EQ(S().m_iRetry, 1);

    env.Dialogs().Clear();
    env.Requests().SetOnline(1);
    CICCardData image; // the account's card image on the server
    image.m_PlayerStatus.RankV3 = 23;
    Online("SECRET").players.Put(400, CFakePlayerStore::BASIC, 0,
                                 std::string(reinterpret_cast<const char*>(&image), IC_CARD_IMAGE_SIZE));
    CPlayerData* me = Game_GetMyPlayerData();
    me->m_iCardKind = 1;
    me->m_iAccessCode = 0xAB;
    Submit("SECRET");
    ASSERT_TRUE(Opened(1, 27));
    EXPECT_EQ(me->m_ICCardData.m_PlayerStatus.RankV3, 23) << "the server's image is the card's";
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->passwordEntry = 0;
    Answer(1, 27);
    StepTo(10, 10);
    EXPECT_EQ(book->passwordEntry, 0) << "the operator's book counts the entry once 20 frames have passed";
    env.Step(30);
    EXPECT_EQ(book->passwordEntry, 1);
    env.Step(30);
    EXPECT_EQ(book->passwordEntry, 1) << "once, while the request stands";
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_PASSNAMEENTRY);
    EXPECT_TRUE(log.Contains("[CV2Passentry] m_iIndex5")) << "the cursor is logged";
    EXPECT_FALSE(log.Contains("SECR")); // nor any part of them as they are typed
    EXPECT_FALSE(log.Contains("QWER"));
}

// The reissue online: the kept code is compared letter for letter; the first wrong entry clears
// all eight letters and allows one more (2_033), a second wrong one ends the entry (2_042).
struct ReissueTry {
    const char* name;
    const char* second;
    int32_t kind, number;
};
class ReissueTries : public PassKeys, public testing::WithParamInterface<ReissueTry> {};

TEST_P(ReissueTries, TheKeptCodeComparedExactlyWithOneRetry)
{
    Online("UNUSED");
    Start(true);
    std::strcpy(g_szReissueCode, "ABCDEFGH");
    Submit("ABCDEFGB"); // one letter off
    ASSERT_TRUE(Opened(2, 33));
    EXPECT_EQ(S().m_iIndex, 0);
    EXPECT_STREQ(S().m_cPass, "") << "the entry is cleared";
    Answer(2, 33);
    StepTo(3, 10);
    Submit(GetParam().second);
    EXPECT_TRUE(Opened(GetParam().kind, GetParam().number));
    g_szReissueCode[0] = '\0';
}

const ReissueTry kReissueTries[] = {
    {"RightTheSecondTime", "ABCDEFGH", 1, 36},
    {"ReversedTheSecondTime", "HGFEDCBA", 2, 42},
};
INSTANTIATE_TEST_SUITE_P(Reissue, ReissueTries, testing::ValuesIn(kReissueTries),
                         [](const testing::TestParamInfo<ReissueTry>& i) { return std::string(i.param.name); });

// A reissue taken onto a new card: once the server's image is written and read back, message 1_038
// names the card's next update number in full-width digits and the player's name; its close returns
// to the attract.
TEST_F(PassKeys, TheReissuedCardsMessageNamesItsNextUpdateNumberAndItsPlayer)
{
    ReissueAnswered();
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    for (int i = 0; i < 3000 && !Opened(1, 38) && !Opened(2, 44); ++i) {
        env.Step();
    }
    ASSERT_TRUE(Opened(1, 38));
    EXPECT_EQ(book->cardWrite[0], 2) << "the book counts the commit and the card's write, each done";
    EXPECT_EQ(book->cardWrite[1], 0);
    ASSERT_FALSE(env.CardWrites().empty());
    const CICCardData& written = *reinterpret_cast<const CICCardData*>(env.CardWrites().back().image.data());
    EXPECT_EQ(written.m_PlayerStatus.UpDateNum, 15) << "the server's 14, counted once by the write";
    for (const SysDialogCall& c : env.Dialogs().Calls()) {
        if (c.kind == 1 && c.number == 38) {
            EXPECT_EQ(c.text, "１６");
            EXPECT_EQ(c.text2, "REISSUED");
        }
    }
    // Its close ends the card mode as any other end does: the return's message, then the attract.
    EXPECT_FALSE(Opened(1, 4));
    Answer(1, 38);
    for (int i = 0; i < 60 && !Opened(1, 4); ++i) {
        env.Step();
    }
    Answer(1, 4);
    int32_t mode = -1;
    EXPECT_EQ(wztest::PendingRequest(&mode, nullptr), 1);
    EXPECT_EQ(mode, MODE_ATTRACT);
}

// A reissue that fails tells the player (2_044), and the book counts the failure in card counter 1:
// the commit the store refuses (nothing done), or the card pulled once the commit is done (counter
// 0) as it is written, after its retries.
struct ReissueFailure {
    const char* name;
    bool refuse;
    uint16_t done, failed;
};
class ReissueFailures : public PassKeys, public testing::WithParamInterface<ReissueFailure> {};

TEST_P(ReissueFailures, AreToldAndCountedInTheBook)
{
    const ReissueFailure& c = GetParam();
    ReissueAnswered(c.refuse ? 42 : 0); // BEGIN_CARD_REISSUE
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    for (int i = 0; i < 40000 && !Opened(1, 38) && !Opened(2, 44); ++i) {
        if (!c.refuse && book->cardWrite[0] == 1) {
            env.RemoveCard();
        }
        env.Step();
    }
    EXPECT_TRUE(Opened(2, 44));
    EXPECT_FALSE(Opened(1, 38));
    EXPECT_EQ(book->cardWrite[0], c.done);
    EXPECT_EQ(book->cardWrite[1], c.failed);
}

const ReissueFailure kReissueFailures[] = {{"CommitRefused", true, 0, 1}, {"CardPulled", false, 1, 1}};
INSTANTIATE_TEST_SUITE_P(Reissue, ReissueFailures, testing::ValuesIn(kReissueFailures),
                         [](const testing::TestParamInfo<ReissueFailure>& i) { return std::string(i.param.name); });

} // namespace
