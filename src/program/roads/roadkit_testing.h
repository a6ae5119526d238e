// roadkit_testing.h -- the road kit: what the roads (road_*_display_test.cpp beside it) share. A road
// is the built program started as the run command starts it (store master beside it) on an X
// server of the test's own, driven only through the X test extension (keys for the switches, coin
// and card, the mouse for the touch panel) and read off its window's pixels, screen by screen, in
// order (display tests only).
//
// The road is a table of steps: what the step does to the cabinet, then what the window shows
// once it is done, within the step's budget of the program's game frames (60 a second of its
// game time; the program runs in lock-step, three of them a picture, programrun_testing.h). Where
// a screen counts its frames rather than its time, a picture is one of them. A screen that
// joins the road adds its step where it comes. With WZ_ROAD_SHOTS=<folder> every step's picture
// is saved there (step number and name); the README's picture of the first question is one.
//
// After a road the cabinet's own records are read from its files under the system root, as an
// operator or a later start finds them: the bookkeeping and the coin counters in the base board's
// SRAM, the play log in the share folder, the card in the simulated reader's folder.
//
// Here: the fixture Road (its walk of the steps, the record reads, the road card), the steps more
// than one road walks (boot, attract, coins, the guest's and the card's start, the mode select,
// the match against the CPU, the national entry) and the window reads of more than one road. The
// national match's steps and reads are in roadkit_national_testing.h.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/config/configrecords.h"
#include "host/sysroot.h"
#include "platform/am_sysdata.h"
#include "player/iccarddata.h"
#include "program/programrun_testing.h"
#include "program/roadquiz_testing.h"
#include "program/roads/roadtouchkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/tabledata.h"

namespace roadkit {

using wztest::FindText;
using wztest::Frame;
using wztest::ProgramRun;

// A file, whole ("" when there is none).
std::string ReadFile(const std::string& path);
// Entry index of row 0 of a table of the development cabinet's delivered game parameters (the
// file the run command gives the program); -1 when the file has no such entry.
int32_t DeliveredGameParam(const std::string& section, size_t index);

class Road;

struct RoadStep {
    const char* name;
    int64_t budget; // game frames of the program (ProgramRun)
    using Act = void (*)(Road& road);
    Act act;                                  // before the wait; null: nothing
    bool (*seen)(Road& road, const Frame& f); // the step is done
    // The step waits for a screen that then stays (a long wait, a result, a page that waits for
    // the player): its pictures are judged coarsely, one in ProgramRun::kCoarsePictures, the
    // frames between run undrawn. A step that reads a short-lived picture, or acts on a screen
    // right after a coarse one, stays fine.
    bool stays = false;
    // What the step's last picture showed of what it reads, for the failure's message (null: none).
    std::string (*shown)(Road& road, const Frame& f) = nullptr;
};
// A step's stays, named where the steps are written.
constexpr bool kStays = true;

// A step's action: the first frames of its wait run undrawn. For a step whose screen comes no
// sooner than that after the step before it ends (its frames on every road that walks it, from
// the steps' lines) and then stays: the pictures before it would only be judged not yet its screen.
template <int64_t kFrames>
void RunUndrawn(Road& road);

class Road : public ::testing::Test {
public:
    ProgramRun& Run() { return m_run; }
    // The attract mode's warning file under the cabinet's system root, made or removed.
    void Warning(bool on);
    // What the program and its store master logged since the step began (the master's lines are
    // what a peer of the cabinet saw).
    std::string LogOfStep() const { return m_run.Log().substr(m_stepLog); }
    // The process id of the cabinet's store master, as the run command wrote it ("" before).
    std::string PidOfMaster() const;

    // The development data's buzzer questions, and the one the road met (null before).
    const std::vector<wztest::RoadQuestion>& Questions() const { return m_questions; }
    const wztest::RoadQuestion* m_pQuestion = nullptr;
    wztest::TextSpot m_rightAnswer;
    // The scores the store fight's first VS result showed (own, rival), and its second VS's as the
    // totals after it showed them.
    int32_t m_versusScores[2] = {-1, -1};
    int32_t m_secondVsScores[2] = {-1, -1};
    bool m_secondVsRead = false;
    // The store fight's VSes: a third follows the second unless the first two were both won or
    // both lost (-1 before the second VS's scores were read).
    int32_t StoreFightVses() const;
    // The program was started with the road card in the reader.
    bool CardPlayer() const { return m_cardPlayer; }
    // The card owns a title the development event bars (tools/devdata/share/event/devtower): the mode
    // select offers it no event.
    bool m_eventBarred = false;
    // The first second of the card mode's count-down the general bar showed (-1 before): watched
    // from the start's click on, since the card mode's panel may come after it.
    int32_t m_cardModeFirstCount = -1;
    // A sighting: called with every picture the steps judge from when a road sets it (what comes
    // and goes between the steps' screens, read where it comes); null none.
    void (*m_watch)(Road& road, const Frame& f) = nullptr;
    // The guest road's sighting: the four-choice panel's overlay in the CPU's answer turn.
    bool m_rivalCoverSeen = false;
    // Where the genre select showed the name of the genre the road touches (read off the window).
    wztest::TextSpot m_genreSpot;
    // The cabinet's stored credit settings (the credit-configuration record of its main board's
    // EEPROM); a failure when there are none.
    amCreditConfig CreditConfig() const;

protected:
    void SetUp() override;

    // Walks the steps in order; false at the first one not done within its budget.
    bool Walk(const std::vector<RoadStep>& steps);

    // A file under the cabinet's system root, whole ("" when there is none).
    std::string File(const std::string& sysPath) const;
    // A record image in the base board's SRAM, by its primary copy's place.
    template <class Record>
    Record Sram(size_t at) const
    {
        Record r{};
        const std::string sram = File("/var/lib/hostsim/sram.bin");
        EXPECT_GE(sram.size(), at + sizeof r) << "no SRAM file";
        if (sram.size() >= at + sizeof r) {
            std::memcpy(static_cast<void*>(&r), sram.data() + at, sizeof r);
        }
        return r;
    }
    // The current business day's bookkeeping (its primary copy at 0xD000) and the coin counters.
    BookkeepingData Bookkeeping() const { return Sram<BookkeepingData>(0xD000); }
    amCreditCounters CoinCounters() const
    {
        return Sram<amSysDataCreditBackup>(amSysDataRecordCreditBackup[0].start).counters;
    }
    // The play logs of the share folder, unpacked, one after another in the order of their names.
    std::string PlayLogs() const;
    // After the road (the program stopped): the program started again in its test mode on the same
    // system root, BOOKKEEPING opened and TEST pressed through the seven income report pages to the
    // two pages of the extra counters; each line given is read off its page (its label padded to
    // 25 columns, two spaces, the count). The test mode is left again and the program stopped.
    void ExpectExtraCounters(const std::vector<std::string>& plays, const std::vector<std::string>& screens);
    // The simulated reader's cards of the cabinet (made or read while the program is not running).
    template <class Fn>
    void OnCards(Fn fn)
    {
        const std::string old = SysRoot_Set((m_run.Root() + "/sysroot").c_str());
        fn();
        SysRoot_Set(old.c_str());
    }
    // The registered card "road" of ROADCARD in the simulated reader (its player of that grade),
    // and the program started with it.
    // A road may set more of the card's values (edit, on the image before it is written).
    void StartWithTheRoadCard(uint8_t rankV3 = 0, uint32_t power = 0, uint32_t exp = 0,
                              const std::function<void(std::vector<uint8_t>*)>& edit = {});
    std::string CardFile(const char* name) const
    {
        return File(std::string("/var/lib/hostsim/iccard/") + name + ".card");
    }

    ProgramRun m_run;
    size_t m_stepLog = 0;
    bool m_cardPlayer = false;
    std::vector<wztest::RoadQuestion> m_questions;
};

template <int64_t kFrames>
void RunUndrawn(Road& road)
{
    road.Run().RunFrames(kFrames, true);
}

// A line of the extra counter pages: the label padded to 25 columns, two spaces, the count.
std::string ExtraCounterLine(const char* label, int count);

// ---- touching what is drawn: a road touches only where it found something on the window, as a
// player finds it by looking; a touch of something the window does not show fails the step.

// A place found on the window (Spot): roadtouchkit_testing.h.
// The words (Shift-JIS, one line, at the printer's size times scale) inside within: their middle.
Spot WordsAt(const Frame& f, const char* words, const wztest::Box& within = wztest::kWholeWindow, float scale = 1.0f);
// The largest patch of the colour (0x00RRGGBB, within 8 a channel, its pixels side by side) inside
// within, when it has at least minPixels: its middle. CellAt: a cell's colour of the development
// sheets.
Spot ColourAt(const Frame& f, uint32_t colour, const wztest::Box& within, int minPixels = 400);
Spot CellAt(const Frame& f, int32_t cell, const wztest::Box& within, int minPixels = 400);
// Every such patch of at least minPixels, their middles from the left (across) or from the top.
std::vector<Spot> ColourPatches(const Frame& f, uint32_t colour, const wztest::Box& within, int minPixels, bool across);
// The window's picture now read, and the place find finds in it touched (a click: pressed and
// released within one frame of the program); when find finds nothing the step fails and nothing is
// touched. what: what is touched, for the failure's message.
void TouchWhere(Road& road, const char* what, const std::function<Spot(const Frame&)>& find, bool click = false);
// The words found on the window now, touched (clicked); the largest patch of a cell's colour.
void TouchWords(Road& road, const char* words, const wztest::Box& within = wztest::kWholeWindow, float scale = 1.0f,
                bool click = false);
void TouchCell(Road& road, int32_t cell, const wztest::Box& within, bool click = false);
// The n-th of the patches of a cell's colour in a row (a strip of tabs: from the left, or down from
// the top), as many as there are drawn counted.
void TouchNthCell(Road& road, int32_t cell, const wztest::Box& within, size_t n, bool across);
// The first of a cell's patches as a player reads a grid of them: of the topmost row (the middles
// within 8 rows of the highest one's) the leftmost.
Spot FirstPatch(const Frame& f, int32_t cell, const wztest::Box& within);
void TouchFirstCell(Road& road, int32_t cell, const wztest::Box& within);
// A screen that takes a touch anywhere on it (an explanation's window, a page waiting for any
// touch): its middle's lower part, where no button of another screen stands. The one touch of a
// road at a fixed place: its callers name, beside the call, what the window shows then and that
// the screen takes any touch (click: pressed and released within one frame).
void TouchAnywhere(Road& road, bool click = false);
// A message box's yes, its words on the box's plate.
void TouchDialogYes(Road& road);
// A passage the skip bar may cut short, once it has shown a while: the skip bar's hint (the first
// operation guide's words along the window's bottom) touched. The bar takes the touch switch the
// I/O board reports with the panel's touch (its A bit). The step fails when the hint is not drawn.
void TouchSkip(Road& road);
// Where a player looks for what to touch: the window's lower half (a question's answers, a
// continue's Yes and No); the band of a question's two answers under its text; the mode select's
// buttons left of its decide circle, and the circle's side.
constexpr wztest::Box kLowerHalf = {0, 384, wztest::kWindowWidth - 1, wztest::kWindowHeight - 1};
// The result's column of page marks along the right edge, below its explanations' marks and above
// the experience page's (where the shortcut's button stands).
constexpr wztest::Box kShortcutColumn = {896, 240, wztest::kWindowWidth - 1, 383};
constexpr wztest::Box kAnswerBand = {0, 420, wztest::kWindowWidth - 1, 580};
constexpr wztest::Box kModeButtons = {0, 96, 849, wztest::kWindowHeight - 1};
constexpr wztest::Box kModeDecideSide = {768, 96, wztest::kWindowWidth - 1, wztest::kWindowHeight - 1};
// A screen takes its player's decision once it has shown a while (half a second in the least forms).
constexpr int64_t kDecideDelay = 45;
// A touch anywhere (TouchAnywhere) on a screen that takes one, once it has shown a while.
void Decide(Road& road);
// The card mode's buttons: play as a guest; play with the card.
void DecideGuest(Road& road);
void DecideCard(Road& road);

// Pixels of one cell of the development sheets in the box: the development data draws each cell
// in a colour of its own (a digit d of the bar's credits is cell d, the network icons' root cell 4).
using wztest::CellPixels;

// The cell (0-15) that covers most of the box, -1 when none covers a quarter of it.
int32_t CellIn(const Frame& f, const wztest::Box& b);

// Three digits' squares (ones, tens, hundreds centred at xs and y) read by the cell inside r of
// their centres, from the ones up to the first place without a digit; -1 when no digit stands in
// the ones' place.
int32_t SquareDigits(const Frame& f, const int32_t (&xs)[3], int32_t y, int r);
// The countdown as the general bar draws it: its digits' words on their squares in the top right
// corner (tools/devdata/widgetsdata.h), read from the ones up to the first place without a digit;
// -1 when no digit stands in the ones' place.
int32_t BarCountdown(const Frame& f);
// A one-against-one quiz's large score figure (the own left, the rival's right) as the development
// data draws it (tools/devdata/quizscreendata.h): its sign and digits in words on their plates,
// places the number lacks clear; false unless the sign and one to three digits read, the digits
// from the first one shown to the ones.
bool LargeScore(const Frame& f, bool rival, int32_t* score);

// The game mode (3) has taken over: its game root asked the store master to clean up, the general
// bar shows its credits and its network icons over the card mode, whose start shows.
bool CardModeStart(Road& road, const Frame& f);

// ---- the avatars on the window (tools/devdata/charadata.h): the development avatar is a box of its
// parts' colours, of which the window shows the skin-coloured hands.
bool AvatarAt(const Frame& f, const wztest::Box& b);
// The seats' avatars at the window's left and right edges: in the match, under the quiz camera
// (tools/devdata/quizstagedata.h), at the outer side of each seat's table (left of the own podium's
// board, right of the rival's), clear of the boards and the answer panels the match's steps read;
// on the character select the trunk's scene (tools/devdata/charadata.h) stands seat 0's boy left
// and seat 1's girl right, outside the boy's and the girl's boxes.
constexpr wztest::Box kOuterLeftAvatar = {wzdev::kCharaTrunkTouchLeft[0], wzdev::kCharaTrunkTouchTop,
                                          wzdev::kCharaTrunkTouchRight[0], wzdev::kCharaTrunkTouchBottom},
                      kOuterRightAvatar = {wzdev::kCharaTrunkTouchLeft[1], wzdev::kCharaTrunkTouchTop,
                                           wzdev::kCharaTrunkTouchRight[1], wzdev::kCharaTrunkTouchBottom};
bool OuterAvatars(Road&, const Frame& f);

// ---- the character select (the guest's): the boy and the girl where the development data draws
// them, each in its own cell (tools/devdata/chrselectdata.h); their avatars stand in the trunk's
// scene outside them (OuterAvatars).
bool CharacterSelect(Road&, const Frame& f);
// Either plate as a button's state (the girl's or the boy's; ButtonState) by its ground and words,
// and the guest's TV asking for a touch (tools/devdata/chrselectdata.h: the widgets' TV at its place).
int32_t GuestChoice(const Frame& f, bool girl);
bool GuestTv(const Frame& f);
// The girl chosen (her plate on the chosen ground), the boy not (his on the off ground).
bool GirlChosen(Road&, const Frame& f);
// With its count-down: the 30 seconds on the general bar, running.
bool CharacterSelectCounting(Road& road, const Frame& f);

// The budgets hold several times what the steps took here, four roads at once beside other builds
// (frames the program put out, the step's action included): the boot screen 21-27 frames after the
// start (the loads block, few frames are drawn), the login and the attract mode's fade-in 137-155,
// two coins 26-29, a touch, the start's fade-out to white and the mode switch 45-96, a card's
// reading 142-330; the match's figures stand at its steps. The program counts its game time on the
// clock, so a slower machine puts out fewer frames for the same step, never more.
extern const RoadStep kBootScreen;

// ---- the attract mode: the development data's title sprites fill the window, each in a cell
// colour of its own (tools/devdata/attractdata.h)

// The window with its colours turned over: the board ids and the logo's version print black on
// the nearly white maker logo, the text finder reads bright strokes on a darker ground.
Frame Inverted(const Frame& f);
constexpr wztest::Box kMiddle = {256, 192, 767, 575};
constexpr int kFilled = 512 * 384 * 3 / 4;
// The title of an attract task: its maker logo with the board ids, or its network-service logo.
bool AttractTitle(const Frame& f);
// A fresh cabinet's first title begins with the warning (no warning file yet), without the bar's
// credits (its 0).
extern const RoadStep kWarning;
// 660 frames into the title: the maker logo with the board ids; a start is taken from here on.
extern const RoadStep kAttract;
// The logo page: coins in the attract mode restart it there once the warning file exists; the
// maker mark in its corner, no title.
extern const RoadStep kLogoPage;
// The restarted attract takes a start once it asked for its card lock, 30 frames after its banks
// are in (the logo page shows from then on).
extern const RoadStep kCardLockWait;
// The player takes the card out of the reader (the same key puts it in): at the attract a card in
// the reader starts a game.
void TakeCard(Road& road);
// Digit d on one of the credit display's glyphs, in its words (tools/devdata/widgetsdata.h).
bool CreditGlyph(const Frame& f, int32_t d);
// A play costs two credits; the title made the warning file, so the bar shows them: digit 2 in the
// credits' corner and no other (no leading digit: the game holds at most nine credits, so the count
// never has two), and no count-down.
bool BarCredits2(const Frame& f);
extern const RoadStep kCoins;

// ---- the quiz: the first question, its answer panels and the right answer's touch

// The four choices' buttons (the touch rectangles of the panel).
constexpr wztest::Box kPanels = {200, 360, 824, 660};

// The right answer's panel clicked (press and release in one frame, as a mouse does) where its text
// stands: the own score is the buzzer quiz's 10.
void ClickRightAnswer(Road& road);

// The screens into a match (tools/devdata/flowdata.h): the tutorial's window (cell 12) in the
// middle; the genre select's board, every genre's name on its button.
bool TutorialWindow(Road&, const Frame& f);
bool GenreBoard(Road&, const Frame& f);
// The one-against-one genre select open for the own choice: the board, its top text saying whose
// choice it is, its count-down running (more than 0 seconds left), and the name of the genre the
// match's next step touches found on the window (Road::m_genreSpot).
bool GenreSelectOpen(Road& road, const Frame& f);
// Its own choice open, whichever VS (a later one's board covers the genres taken before): the top
// text saying whose choice it is, the count-down running.
bool GenreChoiceOpen(const Frame& f);
// Its game-number bar's words of the clip (wzdev::GenreGameNumberWords: which VS it is).
bool GenreGameNumber(const Frame& f, int32_t clip);
// The own choice taken: the own genre window, the genre's name on its title.
bool OwnGenreChosen(const Frame& f, int32_t genre);
// The one-against-one genre select's count-down: its seconds in words on its plate
// (tools/devdata/flowdata.h), -1 none read.
int32_t GenreCountDown(const Frame& f);

// The store fight's waiting scene while it seeks a rival (tools/devdata/storefightdata.h, flowdata.h):
// its base along the bottom (the part left of its button), its seeking text at the top, the label of
// the time left on the base with the seconds (more than 0) right of it, and its COM button with its
// words, not yet pressed.
bool StoreFightWaiting(Road&, const Frame& f);
// The seconds left on a two-digit count-down's plates about (x, y) (tools/devdata/quizscreendata.h:
// kQuizTimerPlates, or the plates given), each place the digit that reads on its plate; with
// clearTens a clear tens place reads as none (a count-down that shows its tens only from ten on).
// -1 when a place reads none.
int32_t TimerPlatesSeconds(const Frame& f, float x, float y, bool clearTens = false,
                           const wzdev::DigitPlates& p = wzdev::kQuizTimerPlates);
// The waiting scene's seconds left as its time display shows them, "N秒" (-1 none read).
int32_t StoreFightSeconds(const Frame& f);
// The record window's figures (the wins, the losses, the draws) as they read, -1 a figure not shown.
struct StoreFightRecord {
    int32_t wins, losses, draws;
};
StoreFightRecord StoreFightRecordFigures(const Frame& f);
// The result plates of the common quiz screen (tools/devdata/quizscreendata.h: the winner's, the
// loser's and a draw's words, each on its ground) where a result screen moves them from their own
// place: the own side's plate by (ownDx, dy), the opponent's by (rivalDx, dy), a draw's (the own
// side's alone) by (drawDx, drawDy).
struct ResultPlateMoves {
    float ownDx, rivalDx, dy, drawDx, drawDy;
};
// What they say (the numbers the result screens give the outcome): the own plate the loser's and
// the opponent's the winner's, the other way round, the draw's alone; kPlatesNone while none of
// these shows whole.
enum PlatesSay : int32_t { kPlatesNone = -1, kPlatesLost = 0, kPlatesWon = 1, kPlatesDrawn = 2 };
int32_t ResultPlatesSay(const Frame& f, const ResultPlateMoves& moves);
// The presentation: the record window low in the middle with its title, "ＣＯＭとの対戦成績", over it.
bool StoreFightPresentation(Road&, const Frame& f);

// ---- the mode select

// A button plate of the development data (tools/devdata/captions.h) as the window shows it: not
// drawn (or its words not there), off, on, chosen, by its ground and its words.
enum ButtonState : int32_t { kButtonNone = -1, kButtonOff = 0, kButtonOn = 1, kButtonChosen = 2 };
// A plate's state by its ground (on, kCaptionOff, kCaptionChosen) over half of the box (its words
// cover the rest of it), with its words on it at the scale.
int32_t PlateState(const Frame& f, const wztest::Box& box, uint32_t on, const char* words, float scale);
// The card mode's guest, card, cancel and reissue buttons (tools/devdata/carddata.h).
enum CardModeButton : int32_t { kCardGuest = 0, kCardPlay = 1, kCardCancel = 2, kCardReissue = 3 };
int32_t CardButton(const Frame& f, CardModeButton button);
// The price of a play in the words of the guest or card button's price plate.
bool CardButtonPrice(const Frame& f, CardModeButton button, int32_t price);
// Both buttons show the price of a play in the cabinet's credit settings (10 in free play).
bool CardPricesShown(const Road& road, const Frame& f);
// The card mode's name plate on its monitor: the card's name black at its place (null: any), the
// plays left in the words of its three figures (negative: any).
bool CardPlate(const Frame& f, const char* name, int32_t rest);
// A message box's line of text on its window's plate (tools/devdata/dialogdata.h).
bool DialogText(const Frame& f, const char* text);
// An error box's heading (its 48-pixel letters) with the message's first two lines below it: the
// heading's middle 48 pixels above line 1's, line 2 one line (34 pixels) below line 1.
bool DialogHeadedLines(const Frame& f, const char* heading, const char* first, const char* second);
// The mode select's mode button (0-7) and its decide circle (tools/devdata/entrydata.h); a mode
// button is off only where it says it is locked.
int32_t ModeButton(const Frame& f, int32_t mode);
// The player data's grade panel (tools/devdata/gradedata.h): its ground covers at least that many
// pixels inside its edges, and its heading along its top says what it shows.
bool GradePanelShown(const Frame& f, int minGround);
int32_t DecideCircle(const Frame& f);
// The mode chosen: its button on the chosen ground, the decide circle on its own.
bool ModeChosen(const Frame& f, int32_t mode);

// The general bar shows the same count-down in its digits. A card player's mode select comes
// after the notice of the day, or, on most days, after the ranking information that follows it:
// without the ranking information (the month's first hours) the budget holds the notice's own
// stand (about 850 frames) too.
extern const RoadStep kModeSelect;
// The mode select's decide button clicked (press and release in one frame).
void ClickModeSelectDecide(Road& road);
// The national button touched: the national mode chosen.
extern const RoadStep kModeSelectNational;

// The game over as the development data draws it: the store continue's window above the middle
// with its Yes and No, each with its words, then the game-over logo across it
// (tools/devdata/gameoverdata.h).
bool StoreContinueWindow(Road&, const Frame& f);
bool GameOverLogo(Road&, const Frame& f);

// From the mode select to the attract mode again: the match against the CPU, one question
// answered right by touch, the rest left to the CPU. Taken here: the mode select's buttons 108
// frames, its count-down to 25 seconds 137, the choice 7, the mode's movie on the TV 18, the
// decision to the store fight's request for a rival 155, the tutorial window 754-806 (the wait's
// time-out), the genre select's board 951-1165 (the versus intro before it), its auto choice
// 514-549, the first question 452-740, its panels 49-153, the score 87-157, the rest of the match
// 4888-5644, the continue offer 94 (1156-1168 with the card's write before it), the game over
// 6-12, the attract mode 292-298.
extern const std::vector<RoadStep> kMatch;
// A question left unanswered (no choice touched): its answer time runs out and the judge's time-up
// words show on the window (at 0.875 of the printer's size).
extern const RoadStep kAnswerTimeUp;
// The buzzer quiz before anyone has pressed: the buzzer panel below the middle says to press
// (tools/devdata/quizstagedata.h).
bool BuzzerPanelAsks(Road&, const Frame& f);
// The buzzer quiz's own answer turn left to its time (no choice touched): the judge's time-up
// words over the window's middle, where the four-choice panel stands (tools/devdata/quizscreendata.h),
// at the printer's size (it comes in smaller, then stands while the judgement lasts).
extern const RoadStep kBuzzerTimeUp;
// The answer time's number over the question window's top right corner (tools/devdata/quizscreendata.h:
// kQuizTimeNumberPlates at the window's anchor): the time left in hundredths of a second, each of
// its four places the digit that reads on its plate (the whole seconds' ones with its point); -1
// when a place reads none.
int32_t QuizTimeNumber(const Frame& f);
// While an answer time runs: its number, read as it falls over at least half a second (from its
// first fall on), fell by 100 a second of frames, 3 hundredths of slack on either side, from at most
// the longest answer time (50 s).
extern const RoadStep kAnswerTimeCounts;
// A question's text on its line between the two players' score boxes (the printer's size 36,
// narrowed to 35 columns), as far as it was shown: its first three characters, each where the one
// before it leads.
bool QuestionText(const Frame& f, const wztest::RoadQuestion& q);
// The first count characters of a line, each where the one before it leads (advance: a full-width
// character's, a half-width one's half), the first inside within, at the scale (scaleX: its
// width's, a line the printer narrowed), a little shorter, taller, narrower or wider tried too: a
// line's characters the text finder does not find together (a narrowed line's, a line's part).
bool LineCharacters(const Frame& f, const std::string& text, size_t count, wztest::Box within, float scale,
                    float scaleX, float advance);
// The place in kMatch of the step whose name begins with the given words (a road's slice of the
// match goes by its steps' names, so a step added to the match moves no road's slice).
std::vector<RoadStep>::const_iterator MatchStep(const std::string& name);

std::vector<RoadStep> Steps(std::vector<RoadStep> first, const std::vector<RoadStep>& then = {});

// ---- the notice screen after the card-in (or the guest's character select): the development
// notice's one page, printed black (font size 36, the printer's cell 32) on its white plate where the
// title stands, 26 pixels lower for a single page; 420 frames later the mode select follows
bool NoticePage(Road&, const Frame& f);
const char kNoticeStep[] = "the notice screen: the notice of the day";

// The guest's road up to the mode select.
extern const std::vector<RoadStep> kGuestStart;

// What one credit leaves in the records, however it was played: the two coins in the coin
// counters (chute 1, all coins, credits bought) and once each in the bookkeeping's credits of the
// hour, one game begun and played, and the match's lines in the play log: the play's mark first,
// a line of each question asked, the match's line of the two players, the end.
void ExpectOneCredit(const BookkeepingData& book, const amCreditCounters& coins, const std::string& playLog);

// Every avatar the road showed (the player's, the CPU's, the preloaded defaults) found each part
// it wears in the development data: no part of any seat fell back to nothing.
void ExpectEveryAvatarDressed(const std::string& log);

// A row of digit quads (the development cells 0-9) read left to right along the row of the box
// that crosses the most runs of digit cells; -1 without one or with more digits than most.
int32_t DigitRow(const Frame& f, const wztest::Box& b, size_t most);
// The number a row of digit plates shows about the window place (x, y) (the development data's
// wzdev::DigitPlates, tools/devdata/quizscreendata.h): each place the digit whose words stand best
// on its plate, a place without its dark ground clear; -1 without a digit or with a clear place
// inside the number.
int32_t PlateDigits(const Frame& f, float x, float y, const wzdev::DigitPlates& p);
// The digit on one plate of such a row (place 0 the ones); -1 a clear place.
int32_t PlateDigit(const Frame& f, float x, float y, const wzdev::DigitPlates& p, int32_t place);
// The experience rows of the game result's total pages (the experience page, the pro page;
// tools/devdata/gameoverdata.h): the total, the gain still to count, the distance to the next bonus
// chance; -1 a row that shows no number.
struct ResultExperience {
    int32_t total, gain, next;
};
ResultExperience ResultExperienceRows(const Frame& f);
// White strokes as the text finder's lit pixels (white text on a lit ground: the bar's blue back).
Frame WhiteStrokes(const Frame& f);

// ---- a card

// A registered card of the current version: its name, 10 plays made of the 300 it holds.
constexpr char kCardName[] = "ROADCARD";
constexpr uint16_t kCardPlays = 10;
constexpr size_t kStatusAt = 4; // the image's player status

// The card inserted at the attract mode starts the game; the card mode reads it and shows its
// player's name and the plays left, and takes the decision to play with it.
extern const std::vector<RoadStep> kCardStart;

// The versus intro's name plates (the standard plates on the plates' blue, cell 12, at (108, 156)
// and (916, 156), inside the window: tools/devdata/nameplatedata.h), and the middle of the screen it
// must show uncovered.
constexpr wztest::Box IntroPlate(int side)
{
    return {int(wzdev::kVsIntroPlateX[side] - wzdev::kNamePlateStandardW / 2.0f), 130,
            int(wzdev::kVsIntroPlateX[side] + wzdev::kNamePlateStandardW / 2.0f) - 1, 182};
}
constexpr wztest::Box kIntroOwnPlate = IntroPlate(0), kIntroRivalPlate = IntroPlate(1),
                      kIntroMiddle = {272, 250, 752, 410};
// A side's plate whole on the window: its ground at both of its ends.
bool IntroPlateWhole(const Frame& f, int side);

// The match against the CPU opens with the versus intro: the own player's name on the left plate,
// the CPU's on the right (as the intro logged them), before the first genre select.
// Both plates lie whole in the window, with the VS mark between them (tools/devdata/resultsdata.h).
bool VersusIntro(Road& road, const Frame& f);
// The strokes of a name printed black on a plate of the plates' blue inside the box: the pixels
// whose blue lies a third or more below the ground's (lowerBlue) lit, the rest of the window black.
Frame BluePlateStrokes(const Frame& f, const wztest::Box& plate, uint32_t lowerBlue);
// The name (26 pixels a glyph) on a plate of the plates' blue inside the box.
bool BluePlateName(const Frame& f, const wztest::Box& plate, const std::string& name);

// ---- the national entry: the card player chooses the national mode and trains while the
// matching waits (the training scene, its timer counting down in the general bar)

// The training scene: its HUD on the count plates (the card's level, the answers a set needs, all
// of them still needed: no question answered right yet) and its question above.
bool TrainingHudCounts(const Frame& f);
bool TrainingHud(const Frame& f);
bool TrainingScene(Road&, const Frame& f);
// Places in the card's image: its play history, its licence, its last ranking.
constexpr size_t kHistoryAt = offsetof(CICCardData, m_PlayData) + offsetof(PlayData, History0);
constexpr size_t kLicenceAt = offsetof(CICCardData, m_PlayerStatus) + offsetof(PlayerStatus, Licence);
constexpr size_t kLastRankingAt = offsetof(CICCardData, m_PlayData) + offsetof(PlayData, LastRanking);

// The box of a sprite of the development sheets (its root's place and size), less a margin.
wztest::Box SpriteBox(float x, float y, float w, float h, int margin = 8);
// The sprite's cell covers at least this share (percent) of its box; without a share, nine tenths
// of it.
bool Covers(const Frame& f, const wztest::Box& b, int32_t cell, int percent);
bool Covers(const Frame& f, const wztest::Box& b, int32_t cell);

// The digit a row's clip shows (its element's quad, 8 pixels, on the row's middle line); -1 none.
int32_t GradeRowDigit(const Frame& f, float rowX, int32_t row, int32_t clip);

// The black strokes of a text printed on a coloured ground, as the text finder reads strokes: dark
// pixels bright, all else black (turning the colours over leaves a mid-bright ground lit).
Frame DarkStrokes(const Frame& f);
// The item get's window: its plate, its base, and the prize's text starting on its first line.
bool ItemGetWindowText(const Frame& f, const char* text);

// The match composition opens over the league standing: its title (tools/devdata/fourstartdata.h).
bool MatchCompTitle(Road&, const Frame& f);
// How many of a row of stamps (each the part's cell and size, slot i centred where place(i) says)
// fill their slots from the first (-1: a slot left empty before one filled, or a part of one).
int32_t StampsFromTheFirst(const Frame& f, const wzdev::ContinueMapPart& stamp, int32_t slots,
                           const std::function<std::pair<float, float>(int32_t)>& place);

// The grade panel: its ground over the panel's place and the placement graph's indicators, each
// column's at the place the card's history gives it (column 0 is a finished game's own, which the
// training's panel leaves out; the last column stays empty: the card has eight games) and at none
// of the column's other places.
bool GradeIndicatorAt(const Frame& f, int32_t column, int32_t place);

// The development special challenge is open for a card player: the national mode asks first
// whether to take part (the challenge's block at the end). The question's base (200 high: its
// lowest rows are below the trial question's text, 160 high, that stands in the same place without
// a challenge).
bool SpGenreQuestion(Road& road, const Frame& f);
// Its no and its yes, touched where the window shows them.
void DeclineChallenge(Road& road);
void TakeChallenge(Road& road);

// The card player's road into the national match: the mode select, the national mode, the
// special challenge declined, the training.
std::vector<RoadStep> NationalEntry();

// The store's cards file (hostsim/master/fakecards.h) in its folder.
void WriteCardsFile(const std::string& dir, const std::string& text);

// The title get screen's message, black on its panel: "新しいタイトルを獲得しました。"
constexpr char kTitleGetMessage[] = "\x90\x56\x82\xb5\x82\xa2\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xf0\x8a\x6c\x93"
                                    "\xbe\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";

// The message stands on the screen's white board (tools/devdata/nameplatedata.h), the plate with the
// title's name above it.
constexpr wztest::Box kTitleGetBoard = {int(wzdev::kNickNameGetBoardX - wzdev::kNickNameGetBoardW / 2),
                                        int(wzdev::kNickNameGetBoardY - wzdev::kNickNameGetBoardH / 2),
                                        int(wzdev::kNickNameGetBoardX + wzdev::kNickNameGetBoardW / 2),
                                        int(wzdev::kNickNameGetBoardY + wzdev::kNickNameGetBoardH / 2)};
// The plate of the title get screen: its design's dark blue band across the middle of the window
// above the board, and its name in the middle of the band, a text picture white with a black
// outline (its glyphs are the text pictures', not the printer's: the name is seen as white strokes
// centred on the plate).
bool TitleGetPlate(const Frame& f);
// The title get screen's VIP card (tools/devdata/nameplatedata.h): the gold card above its
// digits' line; along its middle the cell of clip's digit square, and the two digits of clips
// onesClip and onesClip + 1 (ones, tens) (-1 when one is not a digit).
bool VipCardShown(const Frame& f);
int32_t VipCardDigit(const Frame& f, int32_t clip);
int32_t VipCardTwoDigits(const Frame& f, int32_t onesClip);
// The VIP card of a title get that reaches the count (the development parameters' card,
// tools/devdata/vipcardparams.h): no VIP mode (clip 3), the count (clips 4, 5), the days a card
// gives left (clips 7, 8: the period starts the next day) and the bonus percentage (clips 9, 10:
// ten times the rate in tenths, less 100).
bool TitleCountVipCard(const Frame& f, int32_t count);
// The store's title list of a card (its cards file's line): count titles of the catalogue from
// 1001 (tools/devdata/title35_etc1.ini: none earned by play, each one in the count).
constexpr int32_t kFirstOtherTitle = 1001;
std::string OwnedTitlesLine(uint32_t access, int32_t count);

// The distribution notice's graph, or the weekly result's after a pro's play (result): the line's
// colour (0xFFBFBF00 as the vertices carry it) at a point or its neighbours above and below, at
// nine of every ten sectors' points (a sprite's corner may stand over a few, those in covered).
bool WeeklyGraphDrawn(const Frame& f, bool result = false, const wztest::Box* covered = nullptr);

// ---- the ranking information after the notice of the day (a card of rank 15 or more, from the
// month's second day 07:00 on): the provisional store page (the server gives no store position),
// its notice's band above the dark board and its place line, printed light on the board after the
// shop's name: the card's place in the development store's provisional list
// (tools/devdata/share/ranking/zanteirank_s1.txt) is in its top ten, "１位を死守しろ！" when first,
// "１位を目指せ！" from the second to the tenth.
bool RankingInfoStorePage(Road&, const Frame& f);
// Whether the ranking information comes today: not on the month's first day nor on its second
// before 07:00, Japan time (the cabinet's clock is the machine's).
bool RankingInfoDay();
extern const RoadStep kRankingInfoStorePage;
// The place the ranking information's store page shows on its plates (its figures' rows along the
// board's bottom, tools/devdata/rankingdata.h: the first and second places their digit on the
// ones' plate), -1 without one.
int32_t RankingInfoPlace(const Frame& f);
// A step on the store page, after kRankingInfoStorePage: the place on its plates is kPlace.
template <int32_t kPlace>
RoadStep RankingInfoPlaceStep()
{
    return {"the ranking information: the store page's place on its plates",
            120,
            nullptr,
            [](Road&, const Frame& f) { return RankingInfoPlace(f) == kPlace; },
            false,
            [](Road&, const Frame& f) { return "place " + std::to_string(RankingInfoPlace(f)); }};
}

// The round's placings: a rank badge on each of the four columns of the result's anchor (its
// elements 5-8), each with its rank's words ("1位" to "4位", tools/devdata/roundresultdata.h), one
// of them first.
bool RankBadges(const Frame& f);
// A podium's score board inside the box as the development podium shows it (the score sprite's
// board, tools/devdata/tabledata.h): its digits (and a negative score's minus) white on their
// plates, places the number lacks clear; false unless one to three digits read, from the first
// one shown to the ones.
bool PodiumScore(const Frame& f, const wztest::Box& b, int32_t* score);
// A podium monitor's title page inside the box: its count's sprite (tools/devdata/tabledata.h),
// whose root the window shows whole.
bool MonitorTitlePage(const Frame& f, const wztest::Box& b);
// The figure a podium monitor's page shows inside the box, the title page's count or the points
// page's points (tools/devdata/tabledata.h: both in the count's form): its ones, tens and hundreds
// each white on its plate, the places the figure lacks clear; false unless one to three digits
// read, from the first one shown to the ones.
bool MonitorPageFigure(const Frame& f, const wztest::Box& b, int32_t* figure);
// The monitor's page whose figure's sprite has this root cell (tools/devdata/tabledata.cpp: the rate
// page's 6) inside the box: a patch of the cell's colour (its root, 256 x 64 of the page, stands
// about 11 rows high on the window, too low to be measured as a board).
bool MonitorPageRoot(const Frame& f, const wztest::Box& b, int32_t cell);
// What each place of a monitor page's figure shows inside the box (tools/devdata/tabledata.h's
// TableMonitorFigure, place 0 the ones): the index of the word that stands best on its plate, -1 a
// clear place; empty while the figure's root is not shown whole.
std::vector<int32_t> MonitorFigurePlaces(const Frame& f, const wztest::Box& b, const wzdev::TableMonitorFigure& figure,
                                         const std::vector<std::string>& words);
// The digits "0" to "9", the words of most figures' places; the classes "0" to "49", the rank
// page's.
const std::vector<std::string>& DigitWords();
const std::vector<std::string>& ClassWords();

// ---- the continue map (tools/devdata/gameoverdata.h): each part in a cell and at a place of its own

// A part's cell over most of its box (a margin inside its edges).
bool ContinueMapPartShown(const Frame& f, const wzdev::ContinueMapPart& p, int percent = 70, float dx = 0.0f,
                          float dy = 0.0f);
// The offer's window of the continue map and of the stamp-card continue (bank "continue"), with
// YES and NO where their touch areas are.
bool ContinueOfferWindow(const Frame& f);
// The continue offers' credits' line above their window (tools/devdata/gameoverdata.h): its words
// and, when needed is given, that number on its number's plate.
bool ContinueCreditsLine(const Frame& f, const char* needed = nullptr);

// The picture break (tools/devdata/noticesdata.h) a round's title match opens while no title is at
// stake: its frame's band above the picture, and the development store's picture of the day
// (tools/devdata/attractdata.h: one colour) drawn 740 x 180 where the frame's middle stands.
bool PictureBreak(Road&, const Frame& f);

// The red channel alone: a white text on the development panels' blue (lit in its blue channel)
// as bright strokes on a dark ground.
Frame RedChannel(const Frame& f);

// The stroke extent of a line of the panel along its row: the columns of pixels the line's colour
// test takes, false when none.
bool LineExtent(const Frame& f, int y, const std::function<bool(uint32_t)>& stroke, int* left, int* right);
// A box's pixels.
int BoxArea(const wztest::Box& b);

} // namespace roadkit
