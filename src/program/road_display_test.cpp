// road_display_test.cpp -- the player's road through the running program, end to end: the built
// program started as the run command starts it (store master beside it) on an X server of the
// test's own, driven only through the X test extension (keys for the switches, coin and card, the
// mouse for the touch panel) and read off its window's pixels, screen by screen, in order.
//
// The road is a table of steps: what the step does to the cabinet, then what the window shows
// once it is done, within the step's budget of the program's frames (60 a second). A screen that
// joins the road adds its step where it comes. With WZ_ROAD_SHOTS=<folder> every step's picture
// is saved there (step number and name); the README's picture of the first question is one.
//
// After a road the cabinet's own records are read from its files under the system root, as an
// operator or a later start finds them: the bookkeeping and the coin counters in the base board's
// SRAM, the play log in the share folder, the card in the simulated reader's folder.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/config/configrecords.h"
#include "devices/iccardmgr.h"
#include "game/player/iccarddata.h"
#include "game/player/quizplaydata.h"
#include "game/player/servrecords.h"
#include "host/sysroot.h"
#include "hostsim/master/fakecards.h"
#include "hostsim/sim_icreader.h"
#include "platform/am_sysdata.h"
#include "program/programrun_testing.h"
#include "program/roadquiz_testing.h"
#include "program/windowcells_testing.h"
#include "screens/ingame/leastscreen.h"
#include "testing/cabinetkit.h"
#include "testing/paths_testing.h"
#include "tools/devdata/attractdata.h"
#include "tools/devdata/battletypeparams.h"
#include "tools/devdata/bonuschancedata.h"
#include "tools/devdata/carddata.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/chrselectdata.h"
#include "tools/devdata/costumeselectdata.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/eventstagedata.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/fourstartparams.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/gradeparams.h"
#include "tools/devdata/leagueparams.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/prorankingdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/rankingdata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/roundresultdata.h"
#include "tools/devdata/shoptargetparams.h"
#include "tools/devdata/storefightdata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/titleplatedata.h"
#include "tools/devdata/totalresultdata.h"
#include "tools/devdata/vipcardparams.h"
#include "tools/devdata/widgetsdata.h"

namespace {

using wztest::FindText;
using wztest::Frame;
using wztest::kCreditOverlay;
using wztest::ProgramRun;

bool Text(const Frame& f, const char* text) { return FindText(f, text); }
// Seconds on the monotonic clock (the steps' frame rates only).
double Seconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
std::string ReadFile(const std::string& path) { return wztest::ReadWholeFile(path); }
// A least form's line of text (its number from the top), read in its own strip of the window: fast
// enough for a screen that shows for a few seconds only.
bool Line(const Frame& f, int line, const char* text)
{
    const int y = LEASTSCREEN_Y + LEASTSCREEN_LINE * line;
    return FindText(f, text, nullptr, {LEASTSCREEN_X - 8, y - 8, wztest::kWindowWidth - 1, y + LEASTSCREEN_LINE - 8});
}

class Road;

struct RoadStep {
    const char* name;
    int64_t budget;                           // frames of the program
    void (*act)(Road& road);                  // before the wait; null: nothing
    bool (*seen)(Road& road, const Frame& f); // the step is done
    bool eachFrame = false;                   // every picture judged (the run steps at its barrier)
};

class Road : public ::testing::Test {
public:
    ProgramRun& Run() { return m_run; }
    // The attract mode's warning file under the cabinet's system root, made or removed.
    void Warning(bool on)
    {
        const std::string file = m_run.Root() + "/sysroot/var/tmp/warning";
        if (on) {
            std::string dir = m_run.Root() + "/sysroot/var";
            mkdir(dir.c_str(), 0755);
            mkdir((dir + "/tmp").c_str(), 0755);
            if (FILE* f = std::fopen(file.c_str(), "w")) {
                std::fclose(f);
            }
        } else {
            std::remove(file.c_str());
        }
    }
    // What the program and its store master logged since the step began (the master's lines are
    // what a peer of the cabinet saw).
    std::string LogOfStep() const { return m_run.Log().substr(m_stepLog); }
    // The process id of the cabinet's store master, as the run command wrote it ("" before).
    std::string PidOfMaster() const
    {
        std::string pid = ReadFile(m_run.Root() + "/sysroot/tmp/wzfakemaster.pid");
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
            pid.pop_back();
        }
        return pid;
    }

    // The development data's buzzer questions, and the one the road met (null before).
    const std::vector<wztest::RoadQuestion>& Questions() const { return m_questions; }
    const wztest::RoadQuestion* m_pQuestion = nullptr;
    wztest::TextSpot m_rightAnswer;
    // The scores the store fight's first VS result showed (own, rival).
    int32_t m_versusScores[2] = {-1, -1};
    // The program was started with the road card in the reader.
    bool CardPlayer() const { return m_cardPlayer; }

protected:
    void SetUp() override
    {
        const std::string missing = ProgramRun::MissingData();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        m_questions = wztest::RoadQuestions();
        ASSERT_FALSE(m_questions.empty()) << "no buzzer questions in the development quiz data";
        ASSERT_EQ(m_run.Prepare(), "");
    }

    // Walks the steps in order; false at the first one not done within its budget.
    bool Walk(const std::vector<RoadStep>& steps)
    {
        const char* shots = std::getenv("WZ_ROAD_SHOTS");
        for (size_t n = 1; n <= steps.size(); ++n) {
            const RoadStep& step = steps[n - 1];
            m_stepLog = m_run.Log().size();
            // The budget holds the step's action and the wait for what it brings.
            const int64_t before = m_run.Frames();
            const double started = Seconds();
            if (step.act != nullptr) {
                step.act(*this);
            }
            Frame f;
            const auto seen = [&](const Frame& frame) { return step.seen(*this, frame); };
            const int64_t left = step.budget - (m_run.Frames() - before);
            if (!(step.eachFrame ? m_run.WaitForEachFrame(left, seen, &f) : m_run.WaitFor(left, seen, &f))) {
                if (shots != nullptr && m_run.Read(&f)) {
                    wztest::SavePng(f,
                                    std::string(shots) + "/" + std::to_string(n) + " " + step.name + " (failed).png");
                }
                ADD_FAILURE() << "step " << n << ", " << step.name << ": not seen within " << step.budget << " frames ("
                              << m_run.Frames() - before << " ran)\n"
                              << m_run.Log();
                return false;
            }
            // The frames each step took, in the output and the test's XML report (to set the budgets by).
            const int64_t took = m_run.Frames() - before;
            RecordProperty(std::string("frames of step ") + std::to_string(n), std::to_string(took));
            // With the step's seconds: the program's frame rate on this machine at that screen.
            const double seconds = Seconds() - started;
            std::printf("step %zu, %s: %lld of %lld frames in %.1f s (%.1f a second)\n", n, step.name,
                        static_cast<long long>(took), static_cast<long long>(step.budget), seconds,
                        seconds > 0.0 ? double(took) / seconds : 0.0);
            if (shots != nullptr) {
                wztest::SavePng(f, std::string(shots) + "/" + std::to_string(n) + " " + step.name + ".png");
            }
        }
        return true;
    }

    // A file under the cabinet's system root, whole ("" when there is none).
    std::string File(const std::string& sysPath) const
    {
        std::string bytes;
        if (FILE* in = std::fopen((m_run.Root() + "/sysroot" + sysPath).c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
                bytes.append(buf, n);
            std::fclose(in);
        }
        return bytes;
    }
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
    std::string PlayLogs() const
    {
        const std::string dir = m_run.Root() + "/sysroot/home/disk1/share/book";
        std::vector<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (const dirent* e = readdir(d)) {
                if (std::strncmp(e->d_name, "qlog_", 5) == 0) names.emplace_back(e->d_name);
            }
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names) {
            const bool packed = name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0;
            if (FILE* in = popen(((packed ? "gzip -dc '" : "cat '") + dir + "/" + name + "'").c_str(), "r")) {
                char buf[4096];
                size_t n;
                while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
                    text.append(buf, n);
                pclose(in);
            }
        }
        return text;
    }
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

void Touch(Road& road) { road.Run().Touch(512, 600); }
// A screen takes its player's decision once it has shown a while (half a second in the least forms).
constexpr int64_t kDecideDelay = 45;
void Decide(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    Touch(road);
}
// The card mode's card button: play with the card.
void DecideCard(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    road.Run().Touch(512, 480);
}
// The yes button of a message box with two buttons.
constexpr int kDialogYesX = 422, kDialogYesY = 464;

// Pixels of one cell of the development sheets in the box: the development data draws each cell
// in a colour of its own (a digit d of the bar's credits is cell d, the network icons' root cell 4).
using wztest::CellPixels;
constexpr int32_t kNetworkIconCell = 4;

// The cell (0-15) that covers most of the box, -1 when none covers a quarter of it.
int32_t CellIn(const Frame& f, const wztest::Box& b)
{
    int32_t best = -1, most = 0;
    for (int32_t cell = 0; cell < 16; ++cell) {
        const int n = CellPixels(f, b, cell);
        if (n > most) {
            most = n;
            best = cell;
        }
    }
    const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
    return most * 4 >= area ? best : -1;
}

// The countdown as the general bar draws it: the squares of its digits in the top right corner (the
// development data's digit d in cell d), read from the ones up to the first place without a digit;
// -1 when no digit stands in the ones' place.
int32_t SquareDigits(const Frame& f, const int32_t (&xs)[3], int32_t y, int r);
int32_t BarCountdown(const Frame& f)
{
    return SquareDigits(f, wzdev::kGeneralBarDigitX, wzdev::kGeneralBarDigitY, wzdev::kGeneralBarDigitSize / 4);
}
// Three digits' squares (ones, tens, hundreds centred at xs and y) read by the cell inside r of
// their centres, from the ones up to the first place without a digit; -1 when no digit stands in
// the ones' place.
int32_t SquareDigits(const Frame& f, const int32_t (&xs)[3], int32_t y, int r)
{
    int32_t value = 0, scale = 1;
    for (int32_t place = 0; place < 3; ++place) {
        const int32_t d = CellIn(f, {xs[place] - r, y - r, xs[place] + r, y + r});
        if (d < 0 || d > 9) {
            return place == 0 ? -1 : value;
        }
        value += d * scale;
        scale *= 10;
    }
    return value;
}

// The game mode (3) has taken over: its game root asked the store master to clean up, the general
// bar shows its credits and its network icons over the card mode, whose start shows.
bool CardModeStart(Road& road, const Frame& f)
{
    return f.LitIn(kCreditOverlay) > 0 && CellPixels(f, wztest::kTopLeftOverlays, kNetworkIconCell) > 0 &&
           Text(f, "CARD MODE") && Text(f, "START") &&
           road.LogOfStep().find("wzfakemaster: request 17 ") != std::string::npos;
}

// ---- the avatars on the window (tools/devdata/charadata.h): the development avatar is a box of its
// parts' colours, of which the window shows the skin-coloured hands.
constexpr int kAvatarPixels = 2000;
bool AvatarAt(const Frame& f, const wztest::Box& b)
{
    return wztest::ColourPixels(f, b, wzdev::kCharaSkinColour & 0xFFFFFFu) > kAvatarPixels;
}
// The seats' avatars at the window's left and right edges: in the match, under the quiz camera
// (tools/devdata/quizstagedata.h), at the outer side of each seat's table (left of the own podium's
// board, right of the rival's), clear of the boards and the answer panels the match's steps read;
// on the character select the trunk's scene (tools/devdata/charadata.h) stands seat 0's boy left
// and seat 1's girl right, outside the boy's and the girl's boxes.
constexpr wztest::Box kOuterLeftAvatar = {0, 240, 105, 600}, kOuterRightAvatar = {921, 240, 1023, 600};
bool OuterAvatars(Road&, const Frame& f) { return AvatarAt(f, kOuterLeftAvatar) && AvatarAt(f, kOuterRightAvatar); }

// ---- the character select (the guest's): the boy and the girl where the development data draws
// them, each in its own cell (tools/devdata/chrselectdata.h); their avatars stand in the trunk's
// scene outside them (OuterAvatars).
wztest::Box ChoiceBox(float x)
{
    const int hw = int(wzdev::kChrSelectChoiceW / 2) - 8, hh = int(wzdev::kChrSelectChoiceH / 2) - 8;
    const int y = int(wzdev::kChrSelectChoiceY);
    return {int(x) - hw, y - hh, int(x) + hw, y + hh};
}
bool CharacterSelect(Road&, const Frame& f)
{
    const wztest::Box boy = ChoiceBox(wzdev::kChrSelectBoyX), girl = ChoiceBox(wzdev::kChrSelectGirlX);
    const int area = (boy.x1 - boy.x0 + 1) * (boy.y1 - boy.y0 + 1);
    return CellPixels(f, boy, wzdev::kChrSelectBoyCell) > area / 2 &&
           CellPixels(f, girl, wzdev::kChrSelectGirlCell) > area / 2;
}
// With its count-down: the 30 seconds on the general bar, running.
bool CharacterSelectCounting(Road& road, const Frame& f)
{
    const int32_t bar = BarCountdown(f);
    return CharacterSelect(road, f) && bar >= 20 && bar <= 29;
}
// The girl touched once the screen takes touches (its boxes' first clip played).
void TouchGirl(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    road.Run().Touch(int(wzdev::kChrSelectGirlX), int(wzdev::kChrSelectChoiceY));
}

// The card mode's panel as the development data draws it: the guest button and the card button,
// each in its own colour where its touch area is.
constexpr wztest::Box kGuestButton = {330, 570, 693, 629};
constexpr wztest::Box kCardButton = {330, 450, 693, 509};
bool CardModePanel(Road&, const Frame& f)
{
    return CellPixels(f, kGuestButton, wzdev::kCardGuestCell) > 2000 &&
           CellPixels(f, kCardButton, wzdev::kCardButtonCell) > 2000;
}

// The card mode's count-down as the general bar shows it: 21 seconds shown as 20 (the bar shows its
// digits from its 30th frame on), then running down.
const RoadStep kCardModeCount = {"the card mode's count-down: 20", 120, nullptr,
                                 [](Road&, const Frame& f) { return BarCountdown(f) == 20; }};
const RoadStep kCardModeCountsDown = {"the count-down runs: 18", 600, nullptr,
                                      [](Road&, const Frame& f) { return BarCountdown(f) == 18; }};

// The budgets hold several times what the steps took here, four roads at once beside other builds
// (frames the program put out, the step's action included): the boot screen 21-27 frames after the
// start (the loads block, few frames are drawn), the login and the attract mode's fade-in 137-155,
// two coins 26-29, a touch, the start's fade-out to white and the mode switch 45-96, a card's
// reading 142-330; the match's figures stand at its steps. The program counts its game time on the
// clock, so a slower machine puts out fewer frames for the same step, never more.
const RoadStep kBootScreen = {"the boot screen", 3600, nullptr,
                              [](Road&, const Frame& f) { return wztest::BootScreenOutline(f); }};
// ---- the attract mode: the development data's title sprites fill the window, each in a cell
// colour of its own (tools/devdata/attractdata.h)

// The window with its colours turned over: the board ids and the logo's version print black on
// the nearly white maker logo, the text finder reads bright strokes on a darker ground.
Frame Inverted(const Frame& f)
{
    Frame out = f;
    for (uint32_t& p : out.px) {
        p = ~p & 0x00FFFFFFu;
    }
    return out;
}
constexpr wztest::Box kMiddle = {256, 192, 767, 575};
constexpr int kFilled = 512 * 384 * 3 / 4;
bool Filled(const Frame& f, int32_t cell) { return CellPixels(f, kMiddle, cell) > kFilled; }
// The board ids' lines, size 40 (the printer's cell is 32), centred at y 620 and 660.
bool BoardIds(const Frame& f)
{
    const Frame inv = Inverted(f);
    return FindText(inv, "MAIN BD ID", nullptr, {0, 590, wztest::kWindowWidth - 1, 645}, 1.25f) &&
           FindText(inv, "BASE BD ID", nullptr, {0, 632, wztest::kWindowWidth - 1, 688}, 1.25f);
}
// The title of an attract task: its maker logo with the board ids, or its network-service logo.
bool AttractTitle(const Frame& f)
{
    return (Filled(f, wzdev::kAttractMakerLogoCell) && BoardIds(f)) || Filled(f, wzdev::kAttractServiceLogoCell);
}
// A fresh cabinet's first title begins with the warning (no warning file yet), without the bar's
// credits (its 0).
const RoadStep kWarning = {"the attract mode: the warning", 3600, nullptr, [](Road&, const Frame& f) {
                               return Filled(f, wzdev::kAttractWarningCell) && CellPixels(f, kCreditOverlay, 0) == 0;
                           }};
// 660 frames into the title: the maker logo with the board ids; a start is taken from here on.
const RoadStep kAttract = {"the attract mode: the title's board ids", 3600, nullptr, [](Road&, const Frame& f) {
                               return Filled(f, wzdev::kAttractMakerLogoCell) && BoardIds(f);
                           }};
// The logo page: coins in the attract mode restart it there once the warning file exists; the
// maker mark in its corner, no title.
const RoadStep kLogoPage = {
    "the attract mode: the logo page's maker mark", 3600, nullptr, [](Road&, const Frame& f) {
        const wztest::Box mark = {int(wzdev::kAttractMarkX - 60), int(wzdev::kAttractMarkY - 20),
                                  int(wzdev::kAttractMarkX + 60), int(wzdev::kAttractMarkY + 20)};
        return CellPixels(f, mark, wzdev::kAttractMakerMarkCell) > 3000 && !Filled(f, wzdev::kAttractMakerLogoCell);
    }};
// The restarted attract takes a start once it asked for its card lock, 30 frames after its banks
// are in (the logo page shows from then on).
const RoadStep kCardLockWait = {"the restarted attract's card lock: 45 frames", 120,
                                [](Road& road) { road.Run().RunFrames(45); }, [](Road&, const Frame&) { return true; }};
// The player takes the card out of the reader (the same key puts it in): at the attract a card in
// the reader starts a game.
void TakeCard(Road& road) { road.Run().Tap(XK_i); }
// A play costs two credits; the title made the warning file, so the bar shows them: digit 2 in the
// credits' corner and no other (no leading digit: the game holds at most nine credits, so the count
// never has two), and no count-down.
bool BarCredits2(const Frame& f)
{
    return CellPixels(f, kCreditOverlay, 2) > 0 && CellPixels(f, kCreditOverlay, 0) == 0 &&
           CellPixels(f, kCreditOverlay, 1) == 0 && BarCountdown(f) < 0;
}
const RoadStep kCoins = {"two coins", 240,
                         [](Road& road) {
                             road.Run().Tap(XK_c);
                             road.Run().RunFrames(10);
                             road.Run().Tap(XK_c);
                         },
                         [](Road&, const Frame& f) { return BarCredits2(f); }};

// Without the warning file the bar shows no credits, with it again the two.
const RoadStep kNoWarningBar = {"no warning file: no bar", 240, [](Road& road) { road.Warning(false); },
                                [](Road&, const Frame& f) { return CellPixels(f, kCreditOverlay, 2) == 0; }};
const RoadStep kWarningBar = {"the warning file: the bar with two credits", 240, [](Road& road) { road.Warning(true); },
                              [](Road&, const Frame& f) { return BarCredits2(f); }};

// ---- the quiz: the first question, its answer panels and the right answer's touch

// The question's line stands between the two players' score boxes (235-770, 96-150) and comes in
// ten characters a second: lit pixels 110 pixels in (four characters or more), and none just below
// the line (a fade lights all), mean its first characters are there. Read cheaply, as the buzzer is
// due before the CPU's press (a second into the question).
bool QuestionComing(Road&, const Frame& f)
{
    return f.LitIn({345, 100, 380, 145}) > 20 && f.LitIn({300, 160, 740, 190}) == 0;
}

// The four choices' buttons (the touch rectangles of the panel).
constexpr wztest::Box kPanels = {200, 360, 824, 660};
// The question's text: the printer's size 36 (1.125 of its own, 28 pixels from one full-width
// character to the next), narrowed to 35 columns.
constexpr float kQuestionScale = 1.125f;
constexpr float kQuestionAdvance = 28.0f * kQuestionScale;
constexpr int kQuestionColumns = 35;
constexpr float kNarrowingSlack[] = {1.0f, 0.99f, 1.01f, 0.98f, 1.02f, 0.97f, 1.03f};

// The question's text as far as it was shown: three characters in a row, each where the one before
// it leads, from the second (the first one stands under the own score box's edge) or, when the
// narrowing puts that one under the edge too, from the third. Glyphs narrowed to a half and less
// keep strokes of a pixel, which fall differently for each character: they are found one by one.
bool QuestionText(const Frame& f, const wztest::RoadQuestion& q)
{
    const float narrowing = wztest::SjisNarrowing(q.text, kQuestionColumns);
    const float sx = kQuestionScale * narrowing;
    const int step = int(kQuestionAdvance * narrowing);
    const auto from = [&](size_t first) {
        wztest::Box within = {240, 80, 240 + 4 * step, 150};
        for (size_t n = first; n < first + 3; ++n) {
            const std::string c = wztest::SjisPart(q.text, n, 1);
            wztest::TextSpot at;
            const bool found = std::any_of(std::begin(kNarrowingSlack), std::end(kNarrowingSlack), [&](float slack) {
                return FindText(f, c, &at, within, kQuestionScale, sx * slack);
            });
            if (!found) {
                return false;
            }
            const int next = at.x + (c.size() == 1 ? step / 2 : step);
            const int cell = int(32.0f * sx) + 1;
            within = {next - 3, at.y - 2, next + cell + 3, at.y + int(32.0f * kQuestionScale) + 2};
        }
        return true;
    };
    return from(1) || from(2);
}

// The answer panels: one of the development data's buzzer questions, told by its choices and its
// text, and its right answer where the panel draws it.
bool AnswerPanels(Road& road, const Frame& f)
{
    if (f.LitIn({300, 385, 724, 415}) < 30) {
        return false; // no text on the first choice's button yet
    }
    for (const wztest::RoadQuestion& q : road.Questions()) {
        wztest::TextSpot right;
        if (!FindText(f, q.right, &right, kPanels) ||
            std::none_of(q.wrongs.begin(), q.wrongs.end(),
                         [&](const std::string& w) { return FindText(f, w, nullptr, kPanels); })) {
            continue;
        }
        if (!QuestionText(f, q)) {
            continue;
        }
        road.m_pQuestion = &q;
        road.m_rightAnswer = right;
        return true;
    }
    return false;
}

// A podium's score board as the development podium shows it (tools/devdata/tabledata.h): the
// score sprite's sign and its digits left to right on the yellow board, each a run of pixels of its
// cell (the development data's digit d in cell d, the sign's cell 0, or 1 when negative); a place
// above the number's first digit that was never set shows nothing. Read along the row of the box
// that crosses the most runs: false unless it crosses the sign and one to three digits.
bool PodiumScore(const Frame& f, const wztest::Box& b, int32_t* score)
{
    const auto cellAt = [&](int x, int y) {
        const uint32_t p = f.At(x, y);
        for (int32_t cell = 0; cell <= 9; ++cell) {
            const uint32_t c = wzdev::QuizCellColour(cell);
            bool near = true;
            for (int shift : {0, 8, 16}) {
                const int d = int((p >> shift) & 0xFF) - int((c >> shift) & 0xFF);
                near = near && d >= -8 && d <= 8;
            }
            if (near) {
                return cell;
            }
        }
        return -1;
    };
    std::vector<int32_t> best;
    for (int y = b.y0; y <= b.y1; ++y) {
        std::vector<int32_t> runs;
        int32_t last = -1, length = 0;
        for (int x = b.x0; x <= b.x1 + 1; ++x) {
            const int32_t cell = x <= b.x1 ? cellAt(x, y) : -1;
            if (cell == last) {
                ++length;
                continue;
            }
            if (last >= 0 && length >= 2) {
                runs.push_back(last);
            }
            last = cell;
            length = 1;
        }
        if (runs.size() > best.size()) {
            best = runs;
        }
    }
    if (best.size() < 2 || best.size() > 4 || best[0] > 1) {
        return false;
    }
    int32_t value = 0;
    for (size_t place = 1; place < best.size(); ++place) {
        value = 10 * value + best[place];
    }
    *score = best[0] == 1 ? -value : value;
    return true;
}
// The podiums' boards in a one-against-one match: the own seat's left, the rival's right.
constexpr wztest::Box kOwnPodiumBoard = {110, 410, 340, 530}, kRivalPodiumBoard = {690, 410, 920, 530};

// The right answer's panel touched where its text stands: the own score is the buzzer quiz's 10.
void TouchRightAnswer(Road& road) { road.Run().Touch(road.m_rightAnswer.x + 16, road.m_rightAnswer.y + 16); }

// The screens into a match, by the cells of their development sheets (tools/devdata/flowdata.h):
// the tutorial's window (cell 12) in the middle, the genre select's first genre button (cell 8)
// top left of its board, and the own genre window (cell 6) left of the middle once chosen.
constexpr int32_t kTutorialWindowCell = 12, kGenreButtonCell = 8, kOwnGenreWindowCell = 6;
bool TutorialWindow(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{300, 150, 724, 500}, kTutorialWindowCell) > 20000;
}
// In a two-player tutorial the question window (cell 12 too, 272-752 x 250-410) opens inside the
// tutorial's window: the tutorial's own window is told by its part above the question window, so
// that the first question's window after the intro is not taken for it.
bool TutorialWindowAboveTheQuestion(Road& road, const Frame& f)
{
    return TutorialWindow(road, f) && CellPixels(f, wztest::Box{350, 200, 680, 244}, kTutorialWindowCell) > 8000;
}
bool GenreBoard(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{130, 222, 294, 298}, kGenreButtonCell) > 4000;
}
bool OwnGenreWindow(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{140, 280, 460, 488}, kOwnGenreWindowCell) > 20000;
}

// ---- the store fight's own VS result, by its development boards and glyphs
// (tools/devdata/storefightdata.h): after the first VS the round board (Round1End, cell 15) with
// both round scores on its row; after a later VS the totals' board (PtBase, cell 4, and Round2End,
// cell 6, at the same place) with the first round's scores above the second round's and the
// totals below them.
constexpr wztest::Box kStoreFightBoard = {int(wzdev::kStoreFightBoardX) - 150, int(wzdev::kStoreFightBoardY) - 28,
                                          int(wzdev::kStoreFightBoardX) + 150, int(wzdev::kStoreFightBoardY) + 28};

// A score as the VS result's glyphs show it on a row: squares of their cells, left to right, an
// optional minus sign, one to three digits and the unit mark, read along a row below the glyphs'
// middle (where the dot of their root stands) left (own) or right (rival) of the boards.
bool StoreFightScore(const Frame& f, float y, bool rival, int32_t* score)
{
    const int row = int(y) + int(wzdev::kStoreFightGlyphPixels) / 4;
    const int x0 = rival ? kStoreFightBoard.x1 + 12 : 24,
              x1 = rival ? wztest::kWindowWidth - 24 : kStoreFightBoard.x0 - 12;
    std::vector<int32_t> runs;
    int32_t last = -1, length = 0;
    for (int x = x0; x <= x1 + 1; ++x) {
        int32_t cell = -1;
        if (x <= x1) {
            const uint32_t p = f.At(x, row);
            for (int32_t c = 0; c <= wzdev::kStoreFightUnitCell && cell < 0; ++c) {
                const uint32_t want = wzdev::QuizCellColour(c);
                bool near = true;
                for (int shift : {0, 8, 16}) {
                    const int d = int((p >> shift) & 0xFF) - int((want >> shift) & 0xFF);
                    near = near && d >= -8 && d <= 8;
                }
                cell = near ? c : -1;
            }
        }
        if (cell == last) {
            ++length;
            continue;
        }
        if (last >= 0 && length >= 8) {
            runs.push_back(last);
        }
        last = cell;
        length = 1;
    }
    if (runs.size() < 2 || runs.back() != wzdev::kStoreFightUnitCell) {
        return false;
    }
    runs.pop_back();
    const bool minus = runs.front() == wzdev::kStoreFightMinusCell;
    if (minus) {
        runs.erase(runs.begin());
    }
    if (runs.empty() || runs.size() > 3) {
        return false;
    }
    int32_t value = 0;
    for (const int32_t d : runs) {
        if (d > 9) {
            return false;
        }
        value = 10 * value + d;
    }
    *score = minus ? -value : value;
    return true;
}

// After the first VS: the round board and both scores, the own one holding the right answer's 10
// at least; kept for the totals after the next VS.
bool StoreFightRoundResult(Road& road, const Frame& f)
{
    int32_t own = 0, rival = 0;
    if (CellPixels(f, kStoreFightBoard, wzdev::kStoreFightBoardCell) < 8000 ||
        !StoreFightScore(f, wzdev::kStoreFightScoreY, false, &own) ||
        !StoreFightScore(f, wzdev::kStoreFightScoreY, true, &rival) || own < 10) {
        return false;
    }
    road.m_versusScores[0] = own;
    road.m_versusScores[1] = rival;
    return true;
}

// After the second VS: the totals' board, the first round's scores as the first VS's result showed
// them, and each side's total counted up to its two rounds' sum.
bool StoreFightTotals(Road& road, const Frame& f)
{
    if (CellPixels(f, kStoreFightBoard, wzdev::kStoreFightBoardCell) != 0 ||
        CellPixels(f, kStoreFightBoard, wzdev::kStoreFightTotalsCell) +
                CellPixels(f, kStoreFightBoard, wzdev::kStoreFightRound2Cell) <
            8000) {
        return false;
    }
    for (const bool rival : {false, true}) {
        int32_t first = 0, second = 0, total = 0;
        if (!StoreFightScore(f, wzdev::kStoreFightRound1ScoreY, rival, &first) ||
            !StoreFightScore(f, wzdev::kStoreFightRound2ScoreY, rival, &second) ||
            !StoreFightScore(f, wzdev::kStoreFightTotalScoreY, rival, &total) ||
            first != road.m_versusScores[rival ? 1 : 0] || total != first + second) {
            return false;
        }
    }
    return true;
}

// ---- the store fight's total result, by its development board (tools/devdata/storefightdata.h):
// the menu's total result (cell 11) after the last VS.
constexpr wztest::Box kStoreFightTotal = {int(wzdev::kStoreFightTotalX) - 150, int(wzdev::kStoreFightTotalY) - 40,
                                          int(wzdev::kStoreFightTotalX) + 150, int(wzdev::kStoreFightTotalY) + 40};
bool StoreFightTotalResult(Road&, const Frame& f)
{
    return CellPixels(f, kStoreFightTotal, wzdev::kStoreFightTotalCell) > 12000;
}

// Keys the cabinet has no control for, at the attract mode: nothing changes (no credit, no start).
const RoadStep kUnknownKeys = {"unknown keys: nothing", 600,
                               [](Road& road) {
                                   for (const uint32_t key : {XK_a, XK_1, XK_space, XK_Escape, XK_F5, XK_Left}) {
                                       road.Run().Tap(key);
                                   }
                                   road.Run().RunFrames(60);
                               },
                               [](Road&, const Frame& f) {
                                   return AttractTitle(f) && CellPixels(f, kCreditOverlay, 1) == 0 &&
                                          CellPixels(f, kCreditOverlay, 2) == 0;
                               }};

// The store fight's waiting scene while it seeks a rival: its base along the bottom (the part left of
// its button) and its text plate at the top (tools/devdata/storefightdata.h).
bool StoreFightWaiting(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{192, 612, 659, 707}, wzdev::kStoreFightWaitBaseCell) > 30000 &&
           CellPixels(f, wztest::Box{212, 100, 811, 139}, wzdev::kStoreFightWaitTextCell) > 15000;
}
// The record window low in the middle, from the presentation on (the small items along the bottom
// edge and the record's parts cover its lower rows in places), with its title over it while the
// title fade stands: "ＣＯＭとの対戦成績", white, 48 x 48 (the printer's cell 32), centred 48 pixels
// above the window's root element, on the dark ground above the window.
constexpr wztest::Box kStoreFightRecord = {int(wzdev::kStoreFightRecordX - wzdev::kStoreFightRecordW / 2),
                                           int(wzdev::kStoreFightRecordY - wzdev::kStoreFightRecordH / 2),
                                           int(wzdev::kStoreFightRecordX + wzdev::kStoreFightRecordW / 2) - 1,
                                           int(wzdev::kStoreFightRecordY + wzdev::kStoreFightRecordH / 2) - 1};
constexpr int kStoreFightRecordTitleY = int(wzdev::kStoreFightRecordTitleY) - 48;
bool StoreFightPresentation(Road&, const Frame& f)
{
    return CellPixels(f, kStoreFightRecord, wzdev::kStoreFightRecordCell) > 5000 &&
           FindText(f, "ＣＯＭとの対戦成績", nullptr,
                    {160, kStoreFightRecordTitleY - 40, 863, kStoreFightRecord.y0 - 2}, 48.0f / 32.0f);
}
// The continue prompt against the CPU: its item, raised 36 pixels from its place.
bool StoreFightContinuePrompt(Road&, const Frame& f)
{
    const int x = int(wzdev::kStoreFightContinueCpuX), y = int(wzdev::kStoreFightContinueCpuY) - 36;
    const int w = int(wzdev::kStoreFightContinueCpuW / 2), h = int(wzdev::kStoreFightContinueCpuH / 2);
    return CellPixels(f, wztest::Box{x - w, y - h, x + w - 1, y + h - 1}, wzdev::kStoreFightContinueCpuCell) > 20000;
}

// ---- the mode select

// The store master logs the cabinet in and no match server stands behind it: the network is
// online (status 2) and the game's national entry check passes, so the national modes come in
// enabled (national, doubles, store 4P) with the store's two-player match; the development data's
// event tower is open, but only to a card player (the floors climbed are kept with the card's
// player), so the guest sees the event off. The COM button is not drawn. The count-down of the 30
// seconds stands above them (the screen writes its buttons as lines, top to bottom, until their
// pictures carry the names).
bool ModeSelectButtons(const Road& road, const Frame& f)
{
    return Line(f, 0, "MODE SELECT") && Line(f, 2, "NATIONAL ON") && Line(f, 3, "DOUBLES ON") &&
           Line(f, 4, road.CardPlayer() ? "EVENT ON" : "EVENT OFF") && Line(f, 5, "STORE 2P ON") &&
           Line(f, 6, "STORE 4P ON") && !Line(f, 7, "COM");
}
// The general bar shows the same count-down in its digits. A card player's mode select comes
// after the notice of the day, or, on most days, after the ranking information that follows it:
// without the ranking information (the month's first hours) the budget holds the notice's own
// stand (about 850 frames) too.
const RoadStep kModeSelect = {"the mode select: the store modes and the count-down", 2400, nullptr,
                              [](Road& road, const Frame& f) {
                                  const int32_t bar = BarCountdown(f);
                                  return ModeSelectButtons(road, f) && Line(f, 1, "TIME 2") && bar >= 20 && bar <= 30;
                              }};
// The count-down runs: 25 seconds left, five after it began (300 frames and its reading).
const RoadStep kModeSelectCountDown = {"the mode select: its count-down runs", 900, nullptr, [](Road&, const Frame& f) {
                                           return Line(f, 1, "TIME 25") && BarCountdown(f) == 25;
                                       }};
// The store's two-player match touched (its button in the development data's layout): chosen.
const RoadStep kModeSelectStore2P = {"the mode select: the store two-player match chosen", 300,
                                     [](Road& road) { road.Run().Touch(690, 420); },
                                     [](Road&, const Frame& f) { return Line(f, 5, "STORE 2P ON *"); }};
void TouchModeSelectDecide(Road& road) { road.Run().Touch(900, 510); }

// The game over as the development data draws it: the store continue's window above the middle,
// then the game-over logo across it (tools/devdata/gameoverdata.h).
bool StoreContinueWindow(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{272, 180, 751, 419}, wzdev::kStoreContinueCell) > 60000;
}
bool GameOverLogo(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{192, 304, 831, 463}, wzdev::kGameOverLogoCell) > 60000;
}

// From the mode select to the attract mode again: the match against the CPU, one question
// answered right by touch, the rest left to the CPU. Taken here: the mode select's buttons 108
// frames, its count-down to 25 seconds 137, the choice 7, the decision to the store fight's
// request for a rival 155, the tutorial window 754-806 (the wait's time-out), the genre select's
// board 951-1165 (the versus intro before it), its auto choice 514-549, the first question
// 452-740, its panels 49-153, the score 87-157, the rest of the match 4888-5644, the continue offer
// 94 (1156-1168 with the card's write before it), the game over 6-12, the attract mode 292-298.
const std::vector<RoadStep> kMatch = {
    kModeSelect,
    kModeSelectCountDown,
    kModeSelectStore2P,
    {"decided: the store fight's waiting scene", 900, TouchModeSelectDecide, StoreFightWaiting},
    {"against the CPU: the presentation's record window and its title", 3600, nullptr, StoreFightPresentation},
    {"the tutorial window", 3600, nullptr, TutorialWindowAboveTheQuestion},
    {"the genre select: its board", 3600, Decide, GenreBoard},
    {"the genre select: the own genre after the auto choice", 1200, nullptr, OwnGenreWindow},
    {"the first question comes", 3600, Decide, QuestionComing},
    {"the buzzer: the question and its answer panels", 600, [](Road& road) { road.Run().Tap(XK_Return); },
     AnswerPanels},
    // Both podiums' boards show their seat's score too: the own 10, the CPU's 0.
    {"the right answer: the score, on the podiums too", 900, TouchRightAnswer,
     [](Road&, const Frame& f) {
         int32_t own = 0, rival = 0;
         return PodiumScore(f, kOwnPodiumBoard, &own) && PodiumScore(f, kRivalPodiumBoard, &rival) && own == 10 &&
                rival == 0;
     }},
    // Every VS of the store fight ends on its own VS result (no versus result).
    {"the end of the VS: the store fight's round board and both scores", 12000, nullptr, StoreFightRoundResult},
    // The store fight's round windows (600 frames before each VS) make the rest of the match
    // longer than a plain versus.
    {"the second VS: the first round's scores and the totals of both", 30000, nullptr, StoreFightTotals},
    {"the CPU plays the rest: the store fight's total result", 60000, nullptr, StoreFightTotalResult},
    // A card player's card is written before it (a write the reader missed is tried again after
    // 16 seconds): the budget holds two such tries.
    {"the continue prompt: its item against the CPU", 6000, nullptr, StoreFightContinuePrompt},
    {"the game over: the store continue's window", 3600, nullptr, StoreContinueWindow},
    {"declined (its No): the game-over logo", 900, [](Road& road) { road.Run().Touch(624, 560); }, GameOverLogo},
    {"the attract mode again: the title", 3600, nullptr, [](Road&, const Frame& f) { return AttractTitle(f); }},
};

std::vector<RoadStep> Steps(std::vector<RoadStep> first, const std::vector<RoadStep>& then = {})
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// ---- the notice screen after the card-in (or the guest's character select): the development
// notice's one page, printed black (font size 36, the printer's cell 32) on its white plate where the
// title stands, 26 pixels lower for a single page; 420 frames later the mode select follows
bool NoticePage(Road&, const Frame& f)
{
    const int y = int(wzdev::kNoticeTextY) + 26;
    return CellPixels(f, wztest::Box{160, 200, 863, 479}, wzdev::kNoticePlateCell) > 100000 &&
           FindText(Inverted(f), wzdev::kNoticePage, nullptr, {0, y - 40, wztest::kWindowWidth - 1, y + 40},
                    36.0f / 32.0f);
}
const char kNoticeStep[] = "the notice screen: the notice of the day";

// The guest's road up to the mode select.
const std::vector<RoadStep> kGuestStart = {
    kBootScreen,
    kWarning,
    kAttract,
    kUnknownKeys,
    kCoins,
    kNoWarningBar,
    kWarningBar,
    kLogoPage,
    kCardLockWait,
    {"a touch starts the game: the card mode", 600, Touch, CardModeStart},
    kCardModeCount,
    {"the card mode's panel: the guest and card buttons", 300, nullptr, CardModePanel},
    kCardModeCountsDown,
    // ---- the character select: the guest's boy and girl, the count-down; the girl chosen, the
    // welcome box (six seconds at most), the notice screen
    {"the guest touch: the character select's boy and girl", 600, Decide, CharacterSelect},
    {"the character select's count-down", 600, nullptr, CharacterSelectCounting},
    {"the girl touched: the notice screen's notice of the day", 1200, TouchGirl, NoticePage},
};

// What one credit leaves in the records, however it was played: the two coins in the coin
// counters (chute 1, all coins, credits bought) and once each in the bookkeeping's credits of the
// hour, one game begun and played, and the match's lines in the play log: the play's mark first,
// a line of each question asked, the match's line of the two players, the end.
void ExpectOneCredit(const BookkeepingData& book, const amCreditCounters& coins, const std::string& playLog)
{
    EXPECT_EQ(coins.counter[0], 2u);
    EXPECT_EQ(coins.counter[4], 2u);
    EXPECT_EQ(coins.counter[5], 2u);
    EXPECT_EQ(coins.counter[6], 0u);
    EXPECT_EQ(std::accumulate(std::begin(book.creditByHour), std::end(book.creditByHour), 0), 2);
    EXPECT_EQ(std::accumulate(std::begin(book.coinByHour), std::end(book.coinByHour), 0), 0);
    EXPECT_EQ(book.firstPlays, 1);
    EXPECT_EQ(book.games, 1);
    EXPECT_NE(playLog.find("\n!Q "), std::string::npos) << playLog;
    EXPECT_NE(playLog.find("\n!VS "), std::string::npos) << playLog;
    EXPECT_NE(playLog.find("\nEND"), std::string::npos) << playLog;
}

// Every avatar the road showed (the player's, the CPU's, the preloaded defaults) found each part
// it wears in the development data: no part of any seat fell back to nothing.
void ExpectEveryAvatarDressed(const std::string& log)
{
    std::string lines;
    for (size_t at = log.find("CChrAvatar:"); at != std::string::npos; at = log.find("CChrAvatar:", at + 1)) {
        lines += log.substr(at, log.find('\n', at) - at) + "\n";
    }
    EXPECT_EQ(lines, "");
}

// The match title's camera scene (tools/devdata/storefightdata.h): its box in the window's middle
// from the title's 90th frame, and gone again before the tutorial; inserted after the
// presentation's record window.
bool StoreFightTitleBox(const Frame& f)
{
    constexpr int half = 60; // the box stands about 88 pixels to each side
    return wztest::ColourPixels(f, {512 - half, 384 - half, 512 + half, 384 + half},
                                wzdev::kStoreFightTitleBoxColour & 0xFFFFFFu) >=
           (2 * half + 1) * (2 * half + 1) * 9 / 10;
}
// A box of the title's other scenes under draw layer 49's camera as the program starts it (at
// (0, 1, 10), looking at the origin, 45 degrees high, the window's 4:3): its front face (z = hi)
// projected onto the window, 6 pixels in from each edge, nine tenths of it the box's colour.
bool StageCameraBox(const Frame& f, const float lo[3], const float hi[3], uint32_t colour)
{
    const float len = std::sqrt(101.0f), t = std::tan(22.5f * 3.14159265f / 180.0f);
    const auto place = [&](float x, float y, float z, float out[2]) {
        // Depth along the camera's axis and height along its up vector, both of the point's offset
        // from the eye.
        const float depth = (101.0f - y - 10.0f * z) / len, up = (10.0f * y - z) / len;
        out[0] = 512.0f + 384.0f * x / depth / t;
        out[1] = 384.0f - 384.0f * up / depth / t;
    };
    float a[2], b[2];
    place(lo[0], hi[1], hi[2], a); // the upper left corner
    place(hi[0], lo[1], hi[2], b); // the lower right
    const wztest::Box box = {int(a[0]) + 6, int(a[1]) + 6, int(b[0]) - 6, int(b[1]) - 6};
    return wztest::ColourPixels(f, box, colour & 0xFFFFFFu) >= (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) * 9 / 10;
}
// The match title's 3D parts: the camera scene's box; the stage's own side above it and its
// rival's side below it (their layers at rest: the title's pose 35 before 7; the rival's started
// by the flow's pedestal pose 2 once the rival's character is ready); the fire tracks' boxes on
// either side of the stage (the first's drawn in layer 49, the second's in the shared character
// layer 0, on the window through the seats' avatars' composite); each seat scene's box on its side
// (the own seat's character layer left, the rival's right: whichever of each side's two the
// characters' sexes start, whichever of the pairs the seats load).
bool StoreFightTitleModels(const Frame& f)
{
    bool fires = true;
    for (int i = 0; i < 2; ++i) {
        fires = fires && StageCameraBox(f, wzdev::kStoreFightFireLo[i], wzdev::kStoreFightFireHi[i],
                                        wzdev::kStoreFightFireColour[i]);
    }
    return StoreFightTitleBox(f) && fires &&
           StageCameraBox(f, wzdev::kStoreMatchStageLo, wzdev::kStoreMatchStageHi, wzdev::kStoreMatchStageColour) &&
           StageCameraBox(f, wzdev::kStoreMatchRivalLo, wzdev::kStoreMatchRivalHi, wzdev::kStoreMatchRivalColour) &&
           StageCameraBox(f, wzdev::kStoreFightSeatLo[0], wzdev::kStoreFightSeatHi[0],
                          wzdev::kStoreFightSeatColour[0]) &&
           StageCameraBox(f, wzdev::kStoreFightSeatLo[1], wzdev::kStoreFightSeatHi[1], wzdev::kStoreFightSeatColour[1]);
}
void ReadMatchTitleCamera(std::vector<RoadStep>* steps)
{
    const auto at =
        std::find_if(steps->begin(), steps->end(), [](const RoadStep& s) { return s.seen == StoreFightPresentation; });
    ASSERT_NE(at, steps->end());
    steps->insert(at + 1,
                  {"the match title's 3D parts: the camera's box, the stage's two sides, both fires, both seats", 900,
                   nullptr, [](Road&, const Frame& f) { return StoreFightTitleModels(f); }});
}

// The waiting scene's confirmation of the CPU's proposal declined once. A CPU found when the
// waiting time has run out comes without a confirmation (the road's store has no other cabinet, so
// that is how the wait ends by itself); so the road stops waiting with the scene's "com" button
// once the scene waits (30 frames after it is seen: past its opening's 11), while time is left. The
// CPU found, the confirmation's NO button (the development data's, where its touch rectangle
// stands: tools/devdata/flowdata.h); 30 frames later (the CPU's character ready and the rival's side of the stage
// raised) NO touched: the rival's side lowered (the flow's pose 4: its box moved to its lowered place); the restart 30
// frames later (poses 3 and 0 in one frame: the rival's layer started afresh, so its box leaves the lowered place,
// which the value of pose 0 alone would keep) with the waiting scene back. That wait runs out by itself, the CPU then
// comes with the matched message alone, and the road goes on at the presentation.
bool StoreFightNoButton(Road&, const Frame& f)
{
    const int x = int(wzdev::kStoreFightNoX), y = int(wzdev::kStoreFightNoY);
    const int w = int(wzdev::kStoreFightNoW / 2) - 4, h = int(wzdev::kStoreFightNoH / 2) - 4;
    return CellPixels(f, {x - w, y - h, x + w, y + h}, wzdev::kStoreFightNoCell) > (2 * w + 1) * (2 * h + 1) * 9 / 10;
}
bool RivalSideLowered(const Frame& f)
{
    float lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        lo[i] = wzdev::kStoreMatchRivalLo[i] + wzdev::kStoreMatchRivalLoweredBy[i];
        hi[i] = wzdev::kStoreMatchRivalHi[i] + wzdev::kStoreMatchRivalLoweredBy[i];
    }
    return StageCameraBox(f, lo, hi, wzdev::kStoreMatchRivalColour);
}
void ReadStoreFightDecline(std::vector<RoadStep>* steps)
{
    const auto at =
        std::find_if(steps->begin(), steps->end(), [](const RoadStep& s) { return s.seen == StoreFightWaiting; });
    ASSERT_NE(at, steps->end());
    steps->insert(at + 1, {{"com touched: the CPU's proposal, the confirmation's NO button", 900,
                            [](Road& road) {
                                road.Run().RunFrames(30);
                                road.Run().Touch(820, 640);
                            },
                            StoreFightNoButton},
                           {"NO touched: the rival's side of the stage lowered", 150,
                            [](Road& road) {
                                road.Run().RunFrames(30);
                                road.Run().Touch(int(wzdev::kStoreFightNoX), int(wzdev::kStoreFightNoY));
                            },
                            [](Road&, const Frame& f) { return RivalSideLowered(f); }},
                           {"the restart: the rival's side started afresh, the waiting scene again", 300, nullptr,
                            [](Road& road, const Frame& f) {
                                return !RivalSideLowered(f) &&
                                       wztest::ColourPixels(f, {0, 360, 220, 420},
                                                            wzdev::kStoreMatchRivalColour & 0xFFFFFFu) == 0 &&
                                       StoreFightWaiting(road, f);
                            }}});
}

// The own reach after the first question answered right: 10 of the store fight's target of 20
// (tools/devdata/shoptargetparams.h), one question to go. The score graph's reach mark (cell 6),
// then its effect (cell 8) that stays until the next score, stand under the own score
// (tools/devdata/quizscreendata.h); under the CPU's 0 neither of the rival's (cells 7, 9). The
// boxes are the middle of the sprites at half size, as they enter.
static_assert(wzdev::kDevShopTargetScore - 10 > 0 && wzdev::kDevShopTargetScore - 10 <= 10,
              "one right answer puts the side at reach");
bool OwnReachUnderTheScore(Road&, const Frame& f)
{
    const auto box = [](float x) {
        const int cx = int(x), cy = int(wzdev::kQuizReachY);
        return wztest::Box{cx - 24, cy - 6, cx + 24, cy + 6};
    };
    const wztest::Box own = box(wzdev::kQuizOwnScoreX), rival = box(wzdev::kQuizRivalScoreX);
    const int area = 49 * 13;
    return (CellPixels(f, own, 6) + CellPixels(f, own, 8)) * 4 > area * 3 &&
           (CellPixels(f, rival, 7) + CellPixels(f, rival, 9)) * 4 < area;
}

TEST_F(Road, AGuestPlaysOneCreditAgainstTheCpuFromTheAttractModeBackToIt)
{
    m_run.Start();
    std::vector<RoadStep> steps = Steps(kGuestStart, kMatch);
    // On the character select, before the girl's touch: both avatars of the trunk's scene.
    const auto counting =
        std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) { return s.seen == CharacterSelectCounting; });
    ASSERT_NE(counting, steps.end());
    steps.insert(counting + 1,
                 {"the character select: the boy's avatar left, the girl's right", 900, nullptr,
                  [](Road& road, const Frame& f) { return CharacterSelect(road, f) && OuterAvatars(road, f); }});
    const auto scored = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the right answer: the score, on the podiums too";
    });
    ASSERT_NE(scored, steps.end());
    steps.insert(scored + 1, {"the own reach: its mark under the own score, 10 of the target's 20", 1800, nullptr,
                              OwnReachUnderTheScore});
    ReadMatchTitleCamera(&steps);
    ReadStoreFightDecline(&steps);
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    ExpectOneCredit(Bookkeeping(), CoinCounters(), PlayLogs());
    ExpectEveryAvatarDressed(m_run.Log());
    EXPECT_EQ(Bookkeeping().cardWrite[0] + Bookkeeping().cardWrite[1], 0);
    // The start-up's and the game root's title managers both read the shipped title catalogue.
    EXPECT_EQ(m_run.Log().find("NickName init error from file."), std::string::npos) << m_run.Log();
}

// Nobody plays: the attract mode runs through its pages with the store network up. The title with
// the warning and the board ids, the movie's wait, the logo page with the logo's model, the demo
// plays (their tutorial window; the second demo's buzzer question and its typed answer), the first
// advert page with the development store's picture over the window, then the ranking pages, each
// by its header's mark: the national top 50 (the delivered list), the King of Kings with his
// avatar, the weekly pro ranking's intro and list, the pair ranking's intro and its first page's
// rows (both halves on their shared places), the genre masters, the event's ranking, the store's
// special challenge and top ten, and six lists among them by their rows too (each row's name and
// figures: the national top 50, a weekly pro list, a genre list, the event's, the challenge's and
// the store's); then the second advert page, today's quiz and the next cycle's logo page.
class RoadAttract : public Road {};

// A ranking page's header mark (the development data's, tools/devdata/rankingdata.h): its cell
// fills the middle of its box in the band across the top of the window, and the boxes of the other
// marks drawn in that cell do not hold it (a screen filled with the cell is no mark).
bool MarkLit(const Frame& f, const wzdev::RankingPageMark& m, int32_t cell)
{
    const int x = int(m.x), y = int(wzdev::kRankingMarkY);
    return CellPixels(f, {x - 30, y - 8, x + 30, y + 8}, cell) > 61 * 17 * 3 / 4;
}
bool RankingMark(const Frame& f, const char* anim)
{
    const wzdev::RankingPageMark* mark = nullptr;
    for (const wzdev::RankingPageMark& m : wzdev::kRankingPageMarks) {
        mark = std::string(m.anim) == anim ? &m : mark;
    }
    if (mark == nullptr || !MarkLit(f, *mark, mark->cell)) {
        return false;
    }
    for (const wzdev::RankingPageMark& m : wzdev::kRankingPageMarks) {
        if (&m != mark && m.cell == mark->cell && MarkLit(f, m, mark->cell)) {
            return false;
        }
    }
    return true;
}
// The page's marks: these shown and, of the display manager's, no other.
bool RankingMarks(const Frame& f, std::initializer_list<const char*> shown)
{
    for (const char* anim : shown) {
        if (!RankingMark(f, anim)) {
            return false;
        }
    }
    for (const char* other : {"Pro_title", "Pro_Rank_Week", "Dubles_Title", "Pro_OrderTiTle"}) {
        if (std::find_if(shown.begin(), shown.end(), [&](const char* a) { return std::string(a) == other; }) ==
                shown.end() &&
            RankingMark(f, other)) {
            return false;
        }
    }
    return true;
}
// An advert page: the development store's picture (tools/devdata/attractdata.h) over the window.
bool AdvertPicture(Road&, const Frame& f)
{
    return wztest::ColourPixels(f, kMiddle, wzdev::kAttractAdvertColour & 0xFFFFFFu) > kFilled;
}

// Today's quiz: the question's plate (cell 2) below the question's line and the answer boards
// (cell 4) across the lower half.
bool TodaysQuizBoards(Road&, const Frame& f)
{
    return CellPixels(f, {330, 124, 690, 216}, 2) > 361 * 93 * 3 / 4 &&
           CellPixels(f, {130, 430, 890, 600}, 4) > 761 * 171 / 2;
}

int32_t DigitRow(const Frame& f, const wztest::Box& b, size_t most);
// A row's digit quads centred at x (relative to the row's middle, kRankingRowX) on the line y.
int32_t RowDigits(const Frame& f, float x, float y, size_t most)
{
    const int cx = int(wzdev::kRankingRowX + x), cy = int(y),
              half = int(wzdev::kRankingRowDigitStep) * int(most + 1) / 2;
    return DigitRow(f, {cx - half - 4, cy - 5, cx + half + 4, cy + 5}, most);
}
// A name printed black on a row's plate, centred at x (relative to the row's middle) on the line y.
bool RowName(const Frame& inverted, float x, float y, const std::string& name)
{
    const int cx = int(wzdev::kRankingRowX + x), cy = int(y);
    return FindText(inverted, name, nullptr, {cx - 130, cy - 24, cx + 130, cy + 24});
}
bool RowName(const Frame& inverted, float x, float y, int32_t player)
{
    return RowName(inverted, x, y, "プレイヤー" + std::to_string(player));
}
// A page of the national top 50 (tools/devdata/rankingdata.h): five plates, the slot s showing the
// entry 5p + s of page p, each with the player's name printed black and its figures in digit
// quads. The development list (wzdev::KingRankValues) gives player n (0-49) the name "プレイヤー"
// n + 1, the gold 9,000,000 - 150,000 n, a rate of "(95 - n mod 40).(10 + n mod 90)" (two
// decimals: hundredths as written) and the grade 49 - n, so from n = 10 on the gold is shown (the
// quiz power takes its place from grade 40): the pages of ranks 11-50 are read, rank and all.
bool NationalListRows(Road&, const Frame& f)
{
    const Frame inv = Inverted(f);
    int32_t page = -1;
    for (int32_t p = 2; p < 10 && page < 0; ++p) {
        page = RowName(inv, wzdev::kKingRowNameX, wzdev::KingRowY(0), 5 * p + 1) ? p : -1;
    }
    if (page < 0) {
        return false;
    }
    for (int32_t slot = 0; slot < 5; ++slot) {
        const int32_t n = 5 * page + slot;
        const float y = wzdev::KingRowY(slot);
        if ((slot > 0 && !RowName(inv, wzdev::kKingRowNameX, y, n + 1)) ||
            RowDigits(f, wzdev::kKingRowRankX, y, 2) != n + 1 ||
            RowDigits(f, wzdev::kKingRowRateX, y, 5) != (95 - n % 40) * 100 + 10 + n % 90 ||
            RowDigits(f, wzdev::kKingRowGoldX, y, 10) != 9000000 - 150000 * n) {
            return false;
        }
    }
    return true;
}
// A list of ten rows on the list base's places (tools/devdata/rankingdata.h): row n's name, printed
// black, is the prefix with the number first + n + 1, and each figure's digit quads read its value
// for n.
struct ListRowFigure {
    float x;
    size_t most;
    int32_t (*value)(int32_t n);
};
bool ListRows(const Frame& f, const char* prefix, int32_t first, std::initializer_list<ListRowFigure> figures)
{
    const Frame inv = Inverted(f);
    for (int32_t n = 0; n < 10; ++n) {
        const float y = wzdev::RankingRowY(n);
        if (!RowName(inv, wzdev::kRankingRowNameX, y, prefix + std::to_string(first + n + 1))) {
            return false;
        }
        for (const ListRowFigure& figure : figures) {
            if (RowDigits(f, figure.x, y, figure.most) != figure.value(n)) {
                return false;
            }
        }
    }
    return true;
}

// A weekly pro list (tools/devdata/rankingdata.h): its ten rows in two columns, each tile with the
// player's name printed black, the position (rows 2-10), the rate and the quiz power in digit
// quads. The development pro file fills the first list: "ウィーク1-" n + 1, a rate of "(80 - n).25"
// (hundredths as written), a quiz power of 900 - 40 n. Rows 1-5 enter after rows 6-10 have: all
// ten stand from about frame 400 of the page until their texts go at 590.
bool ProListRows(Road&, const Frame& f)
{
    const Frame inv = Inverted(f);
    auto digits = [&](int32_t r, float x, float y, size_t most) {
        const int cx = int(wzdev::ProTileX(r) + x), cy = int(wzdev::ProTileY(r) + y),
                  half = int(wzdev::kRankingRowDigitStep) * int(most + 1) / 2;
        return DigitRow(f, {cx - half - 4, cy - 5, cx + half + 4, cy + 5}, most);
    };
    for (int32_t r = 0; r < 10; ++r) {
        const int nx = int(wzdev::ProTileX(r) + wzdev::kProNameX), ny = int(wzdev::ProTileY(r) + wzdev::kProNameY);
        if (!FindText(inv, "ウィーク1-" + std::to_string(r + 1), nullptr, {nx - 110, ny - 24, nx + 110, ny + 24},
                      27.0f / 32.0f) ||
            (r > 0 && digits(r, wzdev::kProPositionX, wzdev::kProNameY, 2) != r + 1) ||
            digits(r, wzdev::kProRateX, wzdev::kProFigureY, 5) != (80 - r) * 100 + 25 ||
            digits(r, wzdev::kProPowerX, wzdev::kProFigureY, 5) != 900 - 40 * r) {
            return false;
        }
    }
    return true;
}

// A pair page (tools/devdata/rankingdata.h): rows on five places down the window, each with its
// two members' names printed black and the position and the rate in digit quads. The development
// pair file gives position p the members "ペア" p "A" and "ペア" p "B" and a rate of "(71 - p).5"
// (hundredths as the reader takes one decimal). The first page shows positions 41-50: 46-50 enter
// first, and once they have left, 41-45 enter on the same places; the rows not on the window have
// their texts off it, so each half reads alone. Place k shows position first + k.
bool PairRows(const Frame& f, int32_t first)
{
    const Frame inv = Inverted(f);
    auto digits = [&](int32_t k, float x, size_t most) {
        const int cx = int(wzdev::kPairTileX + x), cy = int(wzdev::PairTileY(k)),
                  half = int(wzdev::kRankingRowDigitStep) * int(most + 1) / 2;
        return DigitRow(f, {cx - half - 4, cy - 5, cx + half + 4, cy + 5}, most);
    };
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t p = first + k;
        if (digits(k, wzdev::kPairPositionX, 2) != p || digits(k, wzdev::kPairRateX, 5) != (71 - p) * 100 + 5) {
            return false;
        }
        // The names are printed at 24 pixels, centred: their half-width characters stand on half
        // pixels, where the finder does not tell a "2" (position 42's names): those two are left
        // to the row's figures.
        if (std::to_string(p).find('2') != std::string::npos) {
            continue;
        }
        const int nx = int(wzdev::kPairTileX + wzdev::kPairNameX), ny = int(wzdev::PairTileY(k));
        for (const auto& [member, dy] :
             {std::pair<const char*, float>{"A", -wzdev::kPairNameY}, {"B", wzdev::kPairNameY}}) {
            const int y = ny + int(dy);
            if (!FindText(inv, "ペア" + std::to_string(p) + member, nullptr, {nx - 100, y - 20, nx + 100, y + 20},
                          24.0f / 32.0f)) {
                return false;
            }
        }
    }
    return true;
}

// A genre master list: the development genre files hold, in genre g's list, players "プレイヤー"
// 10g + 1 to 10g + 10 with 3000, 2900 ... 2100 points and a rate of "75.5": 7505 hundredths, as
// the reader takes a single decimal ("87.5" is 8705). Which genre of the eight the page shows is
// read off the top row's name.
bool GenreListRows(Road&, const Frame& f)
{
    const Frame inv = Inverted(f);
    for (int32_t g = 0; g < 8; ++g) {
        if (RowName(inv, wzdev::kRankingRowNameX, wzdev::RankingRowY(0), 10 * g + 1)) {
            return ListRows(f, "プレイヤー", 10 * g,
                            {{wzdev::kRankingRowPointsX, 5, [](int32_t n) { return 3000 - 100 * n; }},
                             {wzdev::kRankingRowRateX, 5, [](int32_t) { return 7505; }}});
        }
    }
    return false;
}

// The store ranking screen's lists: the special challenge's running ranking (its pages count up to
// ranks 1-10, the page its ten players fill; tools/devdata/rankingdata.cpp: "チャレンジ" n + 1
// with 900 - 50 n total points and a rate of "70.5") and the store's top ten ("ショップ" n + 1, a
// rate of "(90 - n).5", the grade 45 - n: the quiz power 800 - 30 n up to grade 40, the gold
// 5,000,000 - 300,000 n below).
bool ChallengeListRows(Road&, const Frame& f)
{
    return ListRows(f, "チャレンジ", 0,
                    {{wzdev::kRankingRowPointsX, 5, [](int32_t n) { return 900 - 50 * n; }},
                     {wzdev::kRankingRowRateX, 5, [](int32_t) { return 7005; }}});
}
bool StoreTopTenRows(Road&, const Frame& f)
{
    return ListRows(
        f, "ショップ", 0,
        {{wzdev::kRankingRowRateX, 5, [](int32_t n) { return (90 - n) * 100 + 5; }},
         {wzdev::kRankingRowPowerX, 10, [](int32_t n) { return 45 - n >= 40 ? 800 - 30 * n : 5000000 - 300000 * n; }}});
}

// The logo page's model (tools/devdata/attractdata.h): the development logo's box, its colour over
// the window's middle.
bool LogoModel(Road&, const Frame& f)
{
    const int half = int(wzdev::kAttractLogoHalf) * 5 / 2;
    return wztest::ColourPixels(f, {512 - half, 384 - half, 512 + half, 384 + half},
                                wzdev::kAttractLogoColour & 0xFFFFFFu) > (2 * half + 1) * (2 * half + 1) * 3 / 4;
}
// A demo play of the four-player buzzer quiz: its tutorial's sample question, whose first line
// ("「シーズー」「パピヨン」", about 0.7 of the printer's size, a little wider) stands white above
// the tutorial's window (the development window a band below the question's line,
// tools/devdata/flowdata.cpp), and the answer the pressed seat types in, "いぬ", white under the
// answer panel.
Frame WhiteStrokes(const Frame& f);
bool DemoBuzzerQuestion(Road&, const Frame& f)
{
    const Frame white = WhiteStrokes(f);
    const auto found = [&](const char* text, const wztest::Box& b, std::initializer_list<float> widths) {
        for (float s : {0.6875f, 0.71875f, 0.75f}) {
            for (float w : widths) {
                if (FindText(white, text, nullptr, b, s, w)) {
                    return true;
                }
            }
        }
        return false;
    };
    const wztest::Box answer = {430, 270, 600, 320};
    return found("シーズー", {300, 110, 724, 160}, {0.72f, 0.74f, 0.76f}) && found("い", answer, {0.0f}) &&
           found("ぬ", answer, {0.0f});
}

// The King of Kings' avatar (tools/devdata/charadata.h): his scene stands seat 0's avatar left of
// the title's panel.
bool KingAvatar(Road&, const Frame& f)
{
    const int32_t* b = wzdev::kKingAvatarBox;
    return AvatarAt(f, {b[0], b[1], b[2], b[3]});
}

// The event's ranking: its file (tools/devdata/rankingdata.cpp) fills ranks 1-10 with "イベント"
// n + 1, 200 - 10 n floors reached, a rate of "66.5" and the grade 45 - n, so the quiz power
// 700 - 20 n shows up to grade 40 (n 0-5) and no power below; its pages count up to ranks 1-10.
bool EventListRows(Road&, const Frame& f)
{
    return ListRows(f, "イベント", 0,
                    {{wzdev::kRankingRowPointsX, 3, [](int32_t n) { return 200 - 10 * n; }},
                     {wzdev::kRankingRowRateX, 5, [](int32_t) { return 6605; }},
                     {wzdev::kRankingRowPowerX, 6, [](int32_t n) { return n <= 5 ? 700 - 20 * n : -1; }}});
}

TEST_F(RoadAttract, TheAttractModeRunsThroughItsPages)
{
    m_run.Start();
    ASSERT_TRUE(Walk({
        kBootScreen,
        kWarning,
        kAttract,
        {"the title ends, the movie's wait: the logo page", 3600, nullptr, kLogoPage.seen},
        {"the logo page: the logo's model in the window's middle", 600, nullptr, LogoModel},
        {"the demo plays: the tutorial window", 3600, nullptr, TutorialWindow},
        // The second demo plays the four-player buzzer quiz: its question read out, a seat's
        // press and its answer typed in.
        {"the second demo: the buzzer quiz's question and the typed answer", 4000, nullptr, DemoBuzzerQuestion},
        // The third demo plays before it.
        {"the first advert page: the store's picture", 9000, nullptr, AdvertPicture},
        {"the national top 50: its header's mark", 3000, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Zenkoku"}); }},
        {"a page of the national top 50: its rows' names, ranks, rates and gold", 1500, nullptr, NationalListRows},
        {"the King of Kings: his title's mark", 3000, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"King_KingOfKings"}); }},
        {"the King of Kings: his avatar beside his title", 600, nullptr, KingAvatar},
        {"the weekly pro ranking: its intro's mark", 1500, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Pro_title"}); }},
        {"a weekly pro list: its week's and order's marks", 1000, nullptr,
         [](Road&, const Frame& f) {
             return RankingMarks(f, {"Pro_title", "Pro_Rank_Week", "Pro_OrderTiTle"});
         }},
        {"a weekly pro list: its rows' names, positions, rates and quiz power", 700, nullptr, ProListRows},
        {"the pair ranking: its intro's mark", 1000, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Dubles_Title"}); }},
        {"a pair page: its order's mark", 1000, nullptr,
         [](Road&, const Frame& f) {
             return RankingMarks(f, {"Dubles_Title", "Pro_OrderTiTle"});
         }},
        {"the first pair page's lower rows: positions 46-50, their names, positions and rates", 400, nullptr,
         [](Road&, const Frame& f) { return PairRows(f, 46); }},
        {"then its upper rows on the same places: positions 41-45", 600, nullptr,
         [](Road&, const Frame& f) { return PairRows(f, 41); }},
        {"the genre masters: their header's mark", 4500, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Genre"}); }},
        {"a genre master list: its rows' names, points and rates", 1500, nullptr, GenreListRows},
        {"the event's ranking: its header's mark", 4500, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Event"}); }},
        {"the event's ranking: ranks 1-10, their names, floors, rates and quiz power", 2500, nullptr, EventListRows},
        // The development store's special challenge is open every hour: its running ranking
        // (share/ranking/latestgenrerank_sp.txt) comes between the event's and the store's.
        {"the special challenge's ranking: its header's mark", 4500, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Challenge"}); }},
        {"the special challenge's list: its rows' names, total points and rates", 2500, nullptr, ChallengeListRows},
        {"the store's top ten: its header's mark", 3000, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Shop"}); }},
        {"the store's top ten: its rows' names, rates and gold or quiz power", 1500, nullptr, StoreTopTenRows},
        {"the second advert page: the store's picture", 1500, nullptr, AdvertPicture},
        {"today's quiz: its question's plate and answer boards", 1500, nullptr, TodaysQuizBoards},
        // The next cycle begins: its title and the movie's wait, then the logo page.
        {"the next cycle: the logo page", 3600, nullptr, kLogoPage.seen},
    }));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// SIGTERM in the middle of the match: the program ends in order (its exit status, the boot
// marker every orderly end leaves, the store master stopped after it).
class RoadSignal : public Road {};

TEST_F(RoadSignal, SigtermDuringTheMatchEndsTheProgramInOrder)
{
    m_run.Start();
    std::vector<RoadStep> steps = Steps(kGuestStart);
    steps.insert(steps.end(), kMatch.begin(), kMatch.begin() + 5); // up to the store fight's presentation
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    struct stat st;
    EXPECT_EQ(stat((m_run.Root() + "/sysroot/tmp/toviboot/test").c_str(), &st), 0) << "no boot marker\n" << m_run.Log();
    EXPECT_NE(m_run.Log().find("wzfakemaster: stopped"), std::string::npos) << m_run.Log();
}

// ---- a card

// A registered card of the current version: its name, 10 plays made of the 300 it holds.
constexpr char kCardName[] = "ROADCARD";
constexpr uint16_t kCardPlays = 10;
constexpr int kRestAt = 86;     // the image's plays made
constexpr size_t kStatusAt = 4; // the image's player status

// The card inserted at the attract mode starts the game; the card mode reads it and shows its
// player's name and the plays left, and takes the decision to play with it.
const std::vector<RoadStep> kCardStart = {
    kBootScreen,
    kAttract,
    kCoins,
    kLogoPage,
    kCardLockWait,
    {"the card starts the game: the card mode shows its player", 1800, [](Road& road) { road.Run().Tap(XK_i); },
     [](Road&, const Frame& f) {
         return Line(f, 2, kCardName) && Line(f, 4, "PLAYS LEFT 290") && Line(f, 0, "CARD MODE") &&
                Line(f, 3, "TOUCH TO PLAY WITH THE CARD");
     }},
    // The stand-in store gives the card an account when its user id is asked for (it keeps no
    // records of it yet), and the server data load from it. The card's write before it takes
    // 1,100-2,800 frames on a busy machine, and a write the reader missed is tried again after
    // 16 seconds (about 960 frames): the budget holds several such tries (four were seen).
    {kNoticeStep, 9000, DecideCard, NoticePage},
};

void Road::StartWithTheRoadCard(uint8_t rankV3, uint32_t power, uint32_t exp,
                                const std::function<void(std::vector<uint8_t>*)>& edit)
{
    OnCards([rankV3, power, exp, &edit] {
        ASSERT_TRUE(SimIcCard_Make("road", 0x57A10002u, 0x36, 0x01020304u));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[kStatusAt + offsetof(PlayerStatus, RankV3)] = rankV3;
        std::memcpy(&image[kStatusAt + offsetof(PlayerStatus, Power)], &power, sizeof power);
        const uint64_t exp64 = exp;
        std::memcpy(&image[kStatusAt + offsetof(PlayerStatus, Exp)], &exp64, sizeof exp64);
        std::memcpy(&image[kStatusAt + offsetof(PlayerStatus, ExpMax)], &exp, sizeof exp);
        if (edit) {
            edit(&image);
        }
        SimIcCard_SetData("road", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "road"}});
}

class RoadCard : public Road {};

// The names the versus intro was made with, from its log line ("VSMGR : [own] VS [rival]").
bool IntroNames(const std::string& log, std::string* own, std::string* rival)
{
    const std::string key = "VSMGR : [";
    const size_t at = log.find(key);
    if (at == std::string::npos) {
        return false;
    }
    const size_t ownEnd = log.find("] VS [", at);
    const size_t rivalEnd = ownEnd == std::string::npos ? ownEnd : log.find(']', ownEnd + 6);
    if (rivalEnd == std::string::npos) {
        return false;
    }
    *own = log.substr(at + key.size(), ownEnd - at - key.size());
    *rival = log.substr(ownEnd + 6, rivalEnd - ownEnd - 6);
    return true;
}

// Where the versus intro prints its mark (496, 330) and the plates' names (108 and, right-aligned,
// 916, at 356), and the middle of the screen it must show uncovered.
constexpr wztest::Box kIntroMark = {470, 300, 580, 390}, kIntroOwnName = {80, 330, 500, 420},
                      kIntroRivalName = {520, 330, 960, 420}, kIntroMiddle = {272, 250, 752, 410};

// The match against the CPU opens with the versus intro: "VS" between the own player's name and
// the CPU's (as the intro logged them), before the first genre select.
bool VersusIntro(Road& road, const Frame& f)
{
    static std::string own, rival;
    // The intro may have begun while the step before still waited (its line is then logged before
    // this step): the whole run's log.
    if (own.empty() && !IntroNames(road.Run().Log(), &own, &rival)) {
        return false;
    }
    // The intro's mark and names stand uncovered for its opening only (the play-off panel then
    // comes over the mark): read where they stand, fast, and with no cell-12 board (the question
    // window, the tutorial's window) left over the middle.
    return !rival.empty() && CellPixels(f, kIntroMiddle, kTutorialWindowCell) == 0 &&
           FindText(f, "VS", nullptr, kIntroMark) && FindText(f, own, nullptr, kIntroOwnName) &&
           FindText(f, rival, nullptr, kIntroRivalName);
}

// In the versus intro each seat's avatar stands at the outer side of its name (seat 0 left, seat 1
// right), about 80 x 150 pixels.
constexpr wztest::Box kIntroOwnAvatar = {0, 230, 150, 460}, kIntroRivalAvatar = {874, 230, 1023, 460};
// Both seats' avatars (the step follows the intro's opening), then their part of the intro until
// both are gone (its step line gives the frame rate with the avatars on the window).
bool IntroAvatars(Road&, const Frame& f) { return AvatarAt(f, kIntroOwnAvatar) && AvatarAt(f, kIntroRivalAvatar); }
bool IntroAvatarsGone(Road&, const Frame& f)
{
    return !AvatarAt(f, kIntroOwnAvatar) && !AvatarAt(f, kIntroRivalAvatar);
}
const RoadStep kIntroAvatars[] = {
    {"the versus intro: both seats' avatars beside their names", 900, nullptr, IntroAvatars},
    {"the versus intro: the avatars' part until both go", 900, nullptr, IntroAvatarsGone},
};

// While the own player answers its avatar thinks: the answering side's thinking cloud
// (tools/devdata/charadata.h), in the window's middle above the answer board (which covers its lower
// part), and no cloud at the window's edges where the avatars stand.
constexpr wztest::Box kThinkingCloud = {430, 170, 594, 249};
bool AvatarThinks(Road&, const Frame& f)
{
    const uint32_t cloud = wzdev::kCharaThinkColour & 0xFFFFFFu;
    return wztest::ColourPixels(f, kThinkingCloud, cloud) > 2000 &&
           wztest::ColourPixels(f, kOuterLeftAvatar, cloud) == 0 &&
           wztest::ColourPixels(f, kOuterRightAvatar, cloud) == 0;
}

// Its own suite: CTest runs each suite as one test under one time limit.
class RoadIntro : public Road {};

TEST_F(RoadIntro, TheMatchAgainstTheCpuOpensWithTheVersusIntro)
{
    StartWithTheRoadCard();
    std::vector<RoadStep> steps = Steps(kCardStart);
    steps.insert(steps.end(), kMatch.begin(), kMatch.begin() + 6); // up to the tutorial window
    steps.push_back({"against the CPU: the versus intro", 3600, Decide, VersusIntro});
    steps.insert(steps.end(), std::begin(kIntroAvatars), std::end(kIntroAvatars));
    steps.push_back({"then the genre select: its board", 3600, nullptr, GenreBoard});
    // The match: its first question with both avatars beside the tables, then the question's
    // panels and the right answer's score read with them there.
    steps.insert(steps.end(), kMatch.begin() + 7, kMatch.begin() + 9); // the own genre, the question
    steps.push_back({"the match: both seats' avatars beside their tables", 900, nullptr, OuterAvatars});
    steps.push_back(kMatch[9]); // the panels
    steps.push_back({"the own player answers: the thinking cloud", 300, nullptr, AvatarThinks});
    steps.push_back(kMatch[10]); // the score
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    ExpectEveryAvatarDressed(m_run.Log());
}

// ---- the name plates: at the store fight's presentation each side's plate prints its player's
// name (black, 26 pixels high, centred) on its white board (tools/devdata/storefightdata.h): the
// card's name on the own plate at the left, a CPU's name ("CPU" and its number, which the draw
// decides) on the rival's at the right.
bool PlateName(const Frame& f, float x, const char* name)
{
    const int y = int(wzdev::kStoreFightPlateY), w = int(wzdev::kStoreFightPlateW) / 2;
    const wztest::Box board = {int(x) - w + 4, y - 12, int(x) + w - 4, y + 12};
    return CellPixels(f, board, wzdev::kStoreFightPlateCell) > 2000 &&
           FindText(Inverted(f), name, nullptr, {int(x) - w - 16, y - 44, int(x) + w + 16, y + 28}, 26.0f / 32.0f);
}
// Inserted after the presentation's record window.
void ReadPresentationPlates(std::vector<RoadStep>* steps)
{
    const auto at =
        std::find_if(steps->begin(), steps->end(), [](const RoadStep& s) { return s.seen == StoreFightPresentation; });
    ASSERT_NE(at, steps->end());
    steps->insert(at + 1, {"the presentation's name plates: the card's name and the CPU's", 600, nullptr,
                           [](Road&, const Frame& f) {
                               return PlateName(f, wzdev::kStoreFightOwnPlateX, kCardName) &&
                                      PlateName(f, wzdev::kStoreFightRivalPlateX, "CPU");
                           }});
}

TEST_F(RoadCard, ACardPlayerPlaysOneCreditAndTheCardIsWrittenBack)
{
    StartWithTheRoadCard();
    std::vector<RoadStep> steps = Steps(kCardStart, kMatch);
    ReadPresentationPlates(&steps); // the plates' names
    steps.back().act = TakeCard;    // a card left in the reader would start the next game at once
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    ExpectOneCredit(Bookkeeping(), CoinCounters(), PlayLogs());
    // The start's write (the unfinished play's mark), the save at the end; none failed.
    EXPECT_EQ(Bookkeeping().cardWrite[0], 2);
    EXPECT_EQ(Bookkeeping().cardWrite[1], 0);
    // A card without unfinished plays gets no penalty game at the card-in.
    EXPECT_NE(m_run.Log().find("-- ID SETTING CARD IS NOT PENALTY--"), std::string::npos) << m_run.Log();
    EXPECT_EQ(m_run.Log().find("-- ID SETTING CARD IS PENALTY--"), std::string::npos);
    OnCards([] {
        const std::vector<uint8_t> data = SimIcCard_Data("road");
        ASSERT_GE(data.size(), size_t(ICCARD_BLOCK_SIZE));
        EXPECT_EQ(data[kRestAt] | data[kRestAt + 1] << 8, kCardPlays + 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&data[106]), std::strlen(kCardName)), kCardName);
    });
}

// The name entry's base panel (the development sheet's cell 4, tools/devdata/entrydata.h) over the
// middle of the window.
bool NameEntryBase(const Frame& f) { return CellPixels(f, wztest::Box{240, 220, 784, 540}, 4) > 100000; }

// ---- a new card: a factory-fresh card is registered through the store master (its player store
// gives the card an account) and its player goes on to the name entry

TEST_F(RoadCard, AFreshCardIsRegisteredAndLeadsToTheNameEntry)
{
    OnCards([] { ASSERT_TRUE(SimIcCard_Make("fresh", 0x57A10003u, 0x36, 0x01020305u)); });
    m_run.Start({}, {{"WZ_CARD", "fresh"}});
    ASSERT_TRUE(Walk(
        {kBootScreen,
         kAttract,
         kCoins,
         kLogoPage,
         kCardLockWait,
         {"the new card starts the game: the card mode offers it", 1800, [](Road& road) { road.Run().Tap(XK_i); },
          [](Road&, const Frame& f) { return Line(f, 0, "CARD MODE") && Line(f, 3, "TOUCH TO PLAY WITH THE CARD"); }},
         {"decided with the card: registered, the name entry", 1800, DecideCard,
          [](Road& road, const Frame& f) {
              return NameEntryBase(f) && road.LogOfStep().find("wzfakemaster: request 14 ") != std::string::npos;
          }},
         // The name's three minutes in the bar's three digits.
         {"the name entry's count-down", 600, nullptr, [](Road&, const Frame& f) {
              const int32_t bar = BarCountdown(f);
              return bar >= 170 && bar <= 180;
          }}}));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// Without its store master (stopped once the coins are in) the cabinet cannot read a new card's
// property (1_039, answered yes: go on) nor register it: the card mode says the server did not
// answer (2_064), the card cannot be used (2_038), and the player plays as a guest.
TEST_F(RoadCard, WithoutTheStoreMasterAFreshCardPlaysAsAGuest)
{
    OnCards([] { ASSERT_TRUE(SimIcCard_Make("fresh", 0x57A10004u, 0x36, 0x01020306u)); });
    m_run.Start({}, {{"WZ_CARD", "fresh"}});
    const RoadStep stopMaster = {"the store master stops", 600,
                                 [](Road& road) {
                                     const std::string pid = road.PidOfMaster();
                                     ASSERT_FALSE(pid.empty()) << "no store master pid";
                                     ASSERT_EQ(kill(pid_t(std::stol(pid)), SIGTERM), 0);
                                 },
                                 [](Road& road, const Frame& f) {
                                     return BarCredits2(f) &&
                                            road.Run().Log().find("wzfakemaster: stopped") != std::string::npos;
                                 }};
    ASSERT_TRUE(Walk(
        {kBootScreen,
         kAttract,
         kCoins,
         kLogoPage,
         kCardLockWait,
         stopMaster,
         {"the new card starts the game: its property cannot be read", 1800, [](Road& road) { road.Run().Tap(XK_i); },
          [](Road&, const Frame& f) { return Line(f, 0, "CARD MODE") && Line(f, 2, "MESSAGE 1_039"); }},
         {"go on (yes): the card mode offers the card", 900,
          [](Road& road) {
              road.Run().RunFrames(kDecideDelay);
              road.Run().Touch(kDialogYesX, kDialogYesY);
          },
          [](Road&, const Frame& f) { return Line(f, 3, "TOUCH TO PLAY WITH THE CARD"); }},
         {"decided with the card: the server did not answer", 1800, DecideCard,
          [](Road&, const Frame& f) { return Line(f, 2, "MESSAGE 2_064"); }},
         {"the card cannot be used", 2400, nullptr, [](Road&, const Frame& f) { return Line(f, 2, "MESSAGE 2_038"); }},
         {"a guest play: the character select", 2400, nullptr, CharacterSelect}}));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- bad cards: the card mode shows the error the card manager reports and returns the card, the
// cabinet goes back to the attract mode; a card the reader never took leaves a guest play; the
// card file stays as it was

struct BadCard {
    const char* name;
    void (*make)(); // the card "bad" under the system root (or none)
    bool inserted;  // the reader takes it
};

// The card "bad": a registered card's data, then what spoils it.
void MakeBadCard(uint32_t id)
{
    ASSERT_TRUE(SimIcCard_Make("bad", id, 0x36, 0x01020300u + id));
    SimIcCard_SetData("bad", 0, wztest::CardBlock(wztest::CardImage(kCardName, kCardPlays)));
}

const BadCard kBadCards[] = {
    {"Missing", [] {}, false},
    // Cut in the first copy of the image: what the file lacks reads as zeros.
    {"Short",
     [] {
         MakeBadCard(3);
         const std::string path = SysRoot_Path("/var/lib/hostsim/iccard/bad.card");
         struct stat st;
         ASSERT_EQ(stat(path.c_str(), &st), 0);
         ASSERT_EQ(truncate(path.c_str(), st.st_size - off_t(SimIcCard_Data("bad").size()) + 500), 0);
     },
     true},
    // A byte flipped in the image and in its mirror: neither agrees with its check byte.
    {"Damaged",
     [] {
         MakeBadCard(4);
         SimIcCard_Corrupt("bad", 110);
         SimIcCard_Corrupt("bad", 110 + ICCARD_MIRROR);
     },
     true},
};

class RoadBadCard : public Road, public ::testing::WithParamInterface<BadCard> {};

TEST_P(RoadBadCard, ShowsTheCardErrorAndReturnsItOrPlaysAsAGuestWritingNothing)
{
    OnCards(GetParam().make);
    const std::string before = CardFile("bad");
    m_run.Start({}, {{"WZ_CARD", "bad"}});
    std::vector<RoadStep> steps = {kBootScreen, kAttract, kCoins, kLogoPage, kCardLockWait};
    if (GetParam().inserted) {
        // The reason is the card manager's: the data broken, or the lock's read failed (the
        // reader's answer late on a loaded machine).
        steps.push_back({"the card starts the game: the card error", 1800, [](Road& road) { road.Run().Tap(XK_i); },
                         [](Road&, const Frame& f) { return Line(f, 2, "MESSAGE 2_0") && Line(f, 0, "CARD MODE"); }});
        steps.push_back(
            {"the card is returned", 1800, nullptr, [](Road&, const Frame& f) { return Line(f, 2, "MESSAGE 1_004"); }});
        steps.push_back({"the card taken: back to the attract mode", 1800, TakeCard,
                         [](Road&, const Frame& f) { return AttractTitle(f); }});
    } else {
        steps.push_back({"no card taken: a touch starts the game", 900,
                         [](Road& road) {
                             road.Run().Tap(XK_i);
                             road.Run().RunFrames(30);
                             Touch(road);
                         },
                         CardModeStart});
        steps.push_back({"a guest play: the character select", 900, Decide, CharacterSelect});
    }
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    EXPECT_EQ(CardFile("bad"), before) << "the card file was written";
    if (!GetParam().inserted) {
        EXPECT_NE(m_run.Log().find("hostsim: card bad not inserted"), std::string::npos) << m_run.Log();
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, RoadBadCard, ::testing::ValuesIn(kBadCards),
                         [](const ::testing::TestParamInfo<BadCard>& i) { return std::string(i.param.name); });

// ---- the national entry: the card player chooses the national mode and trains while the
// matching waits (the training scene, its timer counting down in the general bar)

// The national button touched (its button in the development data's layout): chosen.
const RoadStep kModeSelectNational = {"the mode select: the national mode chosen", 300,
                                      [](Road& road) { road.Run().Touch(470, 420); },
                                      [](Road&, const Frame& f) { return Line(f, 2, "NATIONAL ON *"); }};

// A row of digit quads (the development cells 0-9) read left to right along the row of the box
// that crosses the most runs of digit cells; -1 without one or with more digits than most.
int32_t DigitRow(const Frame& f, const wztest::Box& b, size_t most)
{
    std::vector<int32_t> best;
    for (int row = b.y0; row <= b.y1; ++row) {
        std::vector<int32_t> runs;
        int32_t last = -1, length = 0;
        for (int x = b.x0; x <= b.x1 + 1; ++x) {
            const int32_t cell = x <= b.x1 ? CellIn(f, {x, row, x, row}) : -1;
            if (cell == last) {
                ++length;
                continue;
            }
            if (last >= 0 && last <= 9 && length >= 3) {
                runs.push_back(last);
            }
            last = cell;
            length = 1;
        }
        if (runs.size() > best.size()) {
            best = runs;
        }
    }
    if (best.empty() || best.size() > most) {
        return -1;
    }
    int32_t value = 0;
    for (const int32_t d : best) {
        value = 10 * value + d;
    }
    return value;
}

// A count of the training HUD (tools/devdata/titlematchdata.h): its two digit quads across its plate.
int32_t TrainingCount(const Frame& f, float y)
{
    return DigitRow(f,
                    {int(wzdev::kTrainingCountX - wzdev::kTrainingCountW), int(y) - int(wzdev::kTrainingCountH),
                     int(wzdev::kTrainingCountX + wzdev::kTrainingCountW), int(y) + int(wzdev::kTrainingCountH)},
                    2);
}

// The training scene: its HUD on the count plates (the card's level, the answers a set needs, all
// of them still needed: no question answered right yet) and its question above.
bool TrainingHudCounts(const Frame& f)
{
    const int32_t level = TrainingCount(f, wzdev::kTrainingLevelY);
    const int32_t needed = TrainingCount(f, wzdev::kTrainingNeededY);
    return CellPixels(f, {60, 250, 180, 390}, wzdev::kTrainingCountCell) > 2000 && level >= 1 && level <= 30 &&
           needed > 0 && TrainingCount(f, wzdev::kTrainingStillY) == needed;
}
bool TrainingHud(const Frame& f) { return TrainingHudCounts(f) && f.LitIn({200, 160, 824, 200}) > 200; }
bool TrainingScene(Road&, const Frame& f) { return TrainingHud(f); }
// The day's first training question: the day question's marker above the counts.
bool TrainingDayMarker(const Frame& f)
{
    const int x = int(wzdev::kTrainingCountX), y = int(wzdev::kTrainingDayMarkerY);
    const int w = int(wzdev::kTrainingDayMarkerW) / 2, h = int(wzdev::kTrainingDayMarkerH) / 2;
    return CellPixels(f, {x - w, y - h, x + w, y + h}, wzdev::kTrainingDayMarkerCell) > 1000;
}

// ---- the training's tabs: the player data tab opens the grade panel (its placement graph of the
// card's last plays), the title tab the title select, the training tab brings the questions back

// The training card: the road card with the places of its last eight four-player games in its
// history (first, third, second, fourth, first, second, third, first; newest first). It brings
// no unfinished plays, so the card-in adds no penalty game before them.
constexpr int32_t kTrainingCardPlaces[8] = {0, 2, 1, 3, 0, 1, 2, 0};
constexpr size_t kHistoryAt = offsetof(CICCardData, m_PlayData) + offsetof(PlayData, History0);
constexpr size_t kLicenceAt = offsetof(CICCardData, m_PlayerStatus) + offsetof(PlayerStatus, Licence);
constexpr size_t kLastRankingAt = offsetof(CICCardData, m_PlayData) + offsetof(PlayData, LastRanking);

// A sprite's box and whether its cell covers a share of it (with the game result's steps below).
wztest::Box SpriteBox(float x, float y, float w, float h, int margin);
bool Covers(const Frame& f, const wztest::Box& b, int32_t cell, int percent);

// ---- what the store knows of the training card before it comes (its cards file,
// hostsim/master/fakecards.h): a national position in the top ten, and the statistics of five
// quiz kinds the grade panel lists (the four-player kind of the development parameters and one
// more, three two-player kinds), between them every grade from C to SS
constexpr uint32_t kTrainerAccessCode = 0x01020308u;
constexpr int32_t kTrainerNationalPosition = 3; // 0 first: the top ten's band
struct FourPlayerRecord {
    int32_t kind;
    int32_t places[4]; // firsts, seconds, thirds, fourths
};
// In the panel's order (16, 17, ...): 26 weighted points (S) at 1.83; 1 point (C) at 3.75.
constexpr FourPlayerRecord kTrainerFourKinds[2] = {{16, {6, 3, 2, 1}}, {17, {0, 0, 1, 3}}};
struct TwoPlayerRecord {
    int32_t kind, wins, losses;
};
// In the panel's order (kinds ascending): 4 up (B), 10 up (A), 20 up (SS).
constexpr TwoPlayerRecord kTrainerTwoKinds[3] = {{0, 7, 3}, {3, 11, 1}, {5, 21, 1}};
// The other titles the card owns (tools/devdata/title35_etc1.ini, 1001-1028, none earned by play):
// the title select's tab 4 lists them three to a row, ten rows with the last one's single title.
constexpr int32_t kTrainerOtherTitles = 28, kTrainerFirstOtherTitle = 1001;
// The first two levels of title board 4's one line (title35.ini, 61-63: the average place of
// four-player kind 17, no play earns them): the title select's tab 2 shows the line at level 2.
constexpr int32_t kTrainerBoard4Titles[2] = {61, 62};

// The delivered costume (costume package 1 of the development delivery, tools/devdata/CMakeLists.txt):
// "ブレザー", for either sex, which the road card owns.
constexpr int32_t kDeliveredCostumeId = 1004;
constexpr char kDeliveredCostume[] = "\x83\x75\x83\x8c\x83\x55\x81\x5b";
void WriteTrainerRecords(const std::string& dir)
{
    std::string text = "ranking " + std::to_string(kTrainerAccessCode) + " 16 0 " +
                       std::to_string(kTrainerNationalPosition) + " # national\n";
    // The costume parts the player owns: the accessory with a preview, the delivered costume.
    text += "items " + std::to_string(kTrainerAccessCode) + " " + std::to_string(wzdev::kCharaPreviewAccessoryId) +
            " " + std::to_string(kDeliveredCostumeId) + "\n";
    text += "titles " + std::to_string(kTrainerAccessCode);
    for (int32_t id : kTrainerBoard4Titles) {
        text += " " + std::to_string(id);
    }
    for (int32_t i = 0; i < kTrainerOtherTitles; ++i) {
        text += " " + std::to_string(kTrainerFirstOtherTitle + i);
    }
    text += "\n";
    uint32_t words[FAKE_CARD_QUIZ_WORDS] = {};
    for (const FourPlayerRecord& r : kTrainerFourKinds) {
        CQuizPlayData four;
        four.Init(r.kind);
        for (int32_t place = 0; place < 4; ++place) {
            four.RankNum[place].Value = r.places[place];
            for (int32_t n = 0; n < r.places[place]; ++n) {
                four.HumanRankHistory.Push(place);
            }
        }
        std::fill(std::begin(words), std::end(words), 0u);
        four.Pack(words);
        text += FakeCards_QuizLine(kTrainerAccessCode, r.kind, words);
    }
    for (const TwoPlayerRecord& r : kTrainerTwoKinds) {
        CQuizPlayData two;
        two.Init(r.kind);
        two.HumanPlayNum.Value = r.wins + r.losses;
        two.HumanWinNum.Value = r.wins;
        two.HumanLoseNum.Value = r.losses;
        for (int32_t n = 0; n < r.wins + r.losses; ++n) {
            two.HumanResultHistory.Push(n < r.losses ? 0 : 1);
        }
        std::fill(std::begin(words), std::end(words), 0u);
        two.Pack(words);
        text += FakeCards_QuizLine(kTrainerAccessCode, r.kind, words);
    }
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text.c_str(), out);
    std::fclose(out);
}

// The grades of the development parameters (tools/devdata/gradeparams.h): 5 SS, 4 S, 3 A, 2 B at
// or above the row's thresholds, else 1 C.
int32_t DevGrade(int32_t row, int32_t value)
{
    for (int32_t c = 0; c < 4; ++c) {
        if (value >= wzdev::kDevGradeCheck[row][c]) {
            return 5 - c;
        }
    }
    return 1;
}

// The digit a row's clip shows (its element's quad, 8 pixels, on the row's middle line); -1 none.
int32_t GradeRowDigit(const Frame& f, float rowX, int32_t row, int32_t clip)
{
    const int x = int(wzdev::GradeRowDigitX(rowX, clip)), y = int(wzdev::GradeRowY(row));
    const int32_t d = CellIn(f, {x - 2, y - 2, x + 2, y + 2});
    return d >= 0 && d <= 9 ? d : -1;
}

// The grade panel's rows as the card's records give them: each four-player kind (its kind's units
// digit: the row's kind clip counts on past 9) with its grade (its places weighted) and average
// place (x.xx) down the left, no third row; each two-player kind with its grade (wins - losses) and
// win rate (xx.xx %) down the right. Clip 7 is the grade: 1 C ... 5 SS.
bool GradeRows(const Frame& f)
{
    const auto rowCells = [&f](float x, int32_t row, int32_t cell) {
        return CellPixels(f, SpriteBox(x, wzdev::GradeRowY(row), wzdev::kGradeRowW, wzdev::kGradeRowH, 8), cell);
    };
    const float x4 = wzdev::kGradeRow4PX, x2 = wzdev::kGradeRow2PX;
    for (int32_t k = 0; k < 2; ++k) {
        const FourPlayerRecord& r = kTrainerFourKinds[k];
        int32_t games = 0, placeSum = 0, points = 0;
        for (int32_t place = 0; place < 4; ++place) {
            games += r.places[place];
            placeSum += (place + 1) * r.places[place];
            points += wzdev::kDevGradeCheck[0][place] * r.places[place];
        }
        const int32_t average = placeSum * 100 / games;
        if (rowCells(x4, k, wzdev::kGradeRow4PCell) < 5000 || GradeRowDigit(f, x4, k, 4) != r.kind % 10 ||
            GradeRowDigit(f, x4, k, 7) != DevGrade(1, points) || GradeRowDigit(f, x4, k, 12) != average / 100 ||
            GradeRowDigit(f, x4, k, 11) != average / 10 % 10 || GradeRowDigit(f, x4, k, 10) != average % 10) {
            return false;
        }
    }
    if (rowCells(x4, 2, wzdev::kGradeRow4PCell) > 500) {
        return false;
    }
    for (int32_t k = 0; k < 3; ++k) {
        const TwoPlayerRecord& r = kTrainerTwoKinds[k];
        const int32_t rate = r.wins * 10000 / (r.wins + r.losses);
        if (rowCells(x2, k, wzdev::kGradeRow2PCell) < 5000 || GradeRowDigit(f, x2, k, 4) != r.kind ||
            GradeRowDigit(f, x2, k, 7) != DevGrade(2, r.wins - r.losses)) {
            return false;
        }
        for (int32_t clip = 10, scale = 1; clip <= 13; ++clip, scale *= 10) {
            if (GradeRowDigit(f, x2, k, clip) != rate / scale % 10) {
                return false;
            }
        }
    }
    return true;
}

// The black strokes of a text printed on a coloured ground, as the text finder reads strokes: dark
// pixels bright, all else black (turning the colours over leaves a mid-bright ground lit).
Frame DarkStrokes(const Frame& f)
{
    Frame out = f;
    for (uint32_t& p : out.px) {
        const bool dark = (p >> 16 & 0xFF) < 112 && (p >> 8 & 0xFF) < 112 && (p & 0xFF) < 112;
        p = dark ? 0x00FFFFFFu : 0u;
    }
    return out;
}

// ---- the ranking costume get after the card-in's notices: the card's first national position in
// the top ten brings the top ten's costume, the window with the band's text
constexpr char kTopTenCostumeText[] = "全国ランキング10位以内の者のみに";
// The item get's window: its plate, its base, and the prize's text starting on its first line.
bool ItemGetWindowText(const Frame& f, const char* text)
{
    const wztest::Box base = SpriteBox(512, 420, 760, 400, 8);
    const int x = int(wzdev::kItemGetTextX) - 280, y = int(wzdev::kItemGetTextY);
    return Covers(f, SpriteBox(512, 200, 700, 80, 8), 4, 70) && CellPixels(f, base, 5) > 100000 &&
           FindText(DarkStrokes(f), text, nullptr, {x - 8, y - 8, base.x1, y + 48});
}
bool TopTenCostumeWindow(const Frame& f) { return ItemGetWindowText(f, kTopTenCostumeText); }

class RoadTraining : public Road {
public:
    // Where the information bar's message was last read (-1 not yet).
    int m_barX = -1;

protected:
    void StartWithTheTrainingCard()
    {
        OnCards([] {
            ASSERT_TRUE(SimIcCard_Make("trainer", 0x57A10006u, 0x36, 0x01020308u));
            std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
            // The history ring (3 bits a game; 7 none), the last game written at position 0 of
            // a card of no plays counted, the ones before it at 99, 98 ...
            uint16_t ring[20];
            std::fill(std::begin(ring), std::end(ring), uint16_t(0x7FFF));
            for (int32_t n = 0; n < 8; ++n) {
                const int32_t at = (100 - n) % 100, shift = at % 5 * 3;
                const uint32_t code = uint32_t(3 - kTrainingCardPlaces[n]);
                ring[at / 5] = uint16_t((ring[at / 5] & ~(7u << shift)) | code << shift);
            }
            std::memcpy(&image[kHistoryAt], ring, sizeof ring);
            // In the first level of a promotion exam (the higher levels are a pro's), two of its
            // matches played.
            image[kLicenceAt] = 1;
            image[kLicenceAt + 1] = 2;
            // No national position before: this credit's is its first.
            std::memset(&image[kLastRankingAt], 0xFF, sizeof(uint32_t));
            SimIcCard_SetData("trainer", 0, wztest::CardBlock(image));
        });
        WriteTrainerRecords(m_run.Root() + "/sysroot/var/lib/hostsim/master");
        m_cardPlayer = true;
        m_run.Start({}, {{"WZ_CARD", "trainer"}});
    }
};

bool MatchCompTitle(Road&, const Frame& f);
// How many of a row of stamps (each the part's cell and size, slot i centred where place(i) says)
// fill their slots from the first (-1: a slot left empty before one filled, or a part of one).
int32_t StampsFromTheFirst(const Frame& f, const wzdev::ContinueMapPart& stamp, int32_t slots,
                           const std::function<std::pair<float, float>(int32_t)>& place)
{
    int32_t n = 0;
    bool gap = false;
    for (int32_t i = 0; i < slots; ++i) {
        const std::pair<float, float> at = place(i);
        const wztest::Box b = SpriteBox(at.first, at.second, stamp.w, stamp.h, 4);
        const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        const int lit = CellPixels(f, b, stamp.cell);
        if (lit * 10 >= area * 8) {
            if (gap) {
                return -1;
            }
            ++n;
        } else if (lit * 10 > area * 2) {
            return -1;
        } else {
            gap = true;
        }
    }
    return n;
}
// The promotion exam's notice before the match (tools/devdata/gameoverdata.h): its plate, and the
// stamps shown along it from the first (-1: a gap before a stamp, or a part of one).
bool LicenceNoticePlate(const Frame& f)
{
    const wzdev::ContinueMapPart& p = wzdev::kLicenceNoticePlate;
    return Covers(f, SpriteBox(p.x, p.y, p.w, p.h, 6), p.cell, 70);
}
int32_t LicenceNoticeStamps(const Frame& f)
{
    const wzdev::ContinueMapPart& plate = wzdev::kLicenceNoticePlate;
    // The notice holds each stamp at a frame (0-2) of its grow-in clip: about half its size.
    wzdev::ContinueMapPart stamp = wzdev::kLicenceNoticeStamp;
    stamp.w /= 2.0f;
    stamp.h /= 2.0f;
    return StampsFromTheFirst(
        f, stamp, 5, [&](int32_t i) { return std::make_pair(plate.x + wzdev::LicenceNoticeStampX(i), plate.y); });
}

// The title select: its base over the whole window but its edges (wider than the grade panel) and
// its tabs across it, four of them buttons: the shown tab's (the equipped title's) is the base's.
bool TitleSelectPanel(const Frame& f)
{
    const wztest::Box base = {int(wzdev::kTitleSelectBaseX - wzdev::kTitleSelectBaseW / 2) + 8,
                              int(wzdev::kTitleSelectBaseY - wzdev::kTitleSelectBaseH / 2) + 8,
                              int(wzdev::kTitleSelectBaseX + wzdev::kTitleSelectBaseW / 2) - 8,
                              int(wzdev::kTitleSelectBaseY + wzdev::kTitleSelectBaseH / 2) - 8};
    if (CellPixels(f, base, wzdev::kTitleSelectBaseCell) < 400000 ||
        CellPixels(f, {base.x0, 100, int(wzdev::kGradePanelX - wzdev::kGradePanelW / 2) - 4, 600},
                   wzdev::kTitleSelectBaseCell) < 10000) {
        return false;
    }
    int32_t buttons = 0;
    for (int32_t t = 0; t < 5; ++t) {
        const int x = int(wzdev::TitleSelectTabX(t)), y = int(wzdev::kTitleSelectTabY);
        const int n = CellPixels(f, {x - 50, y - 20, x + 50, y + 20}, wzdev::kTitleSelectTabCell);
        if (n > 100 && n < 2500) {
            return false; // a tab coming or going
        }
        buttons += n >= 2500 ? 1 : 0;
    }
    return buttons == 4;
}

// The title select's detail view: nothing worn, its text is the hint, black on the base from its
// anchor: the first line's start and end ("画面内の「？？？」をタッチすると", printed at 22/28 of the
// printer's size, which the finder matches at 0.78; over a whole line its advance drifts).
bool TitleSelectHint(const Frame& f)
{
    const int x = int(wzdev::kTitleSelectConditionX) - 15, y = int(wzdev::kTitleSelectConditionY) - 11;
    const wztest::Box line = {x - 8, y - 8, x + 640, y + 40};
    const Frame strokes = DarkStrokes(f);
    return FindText(strokes, "画面内の", nullptr, line, 0.78f) &&
           FindText(strokes, "タッチすると", nullptr, line, 0.78f);
}

// The title select's grid (three columns, eight rows, 236-815 x 300-645): its first cell holds the
// tab's first title family, on the tab shown when nothing is worn (tab 1, the title board 2) the
// first-win family of tools/devdata/title35.ini (401-405). Touched, the detail view shows the
// family's condition: its comment when the card has the title, its text for a title not yet earned
// otherwise, the same words in the development catalogue ("優勝を１回達成"), black where the hint
// stood, and the hint gone.
bool TitleSelectFirstCellDetail(const Frame& f)
{
    const int x = int(wzdev::kTitleSelectConditionX) - 15, y = int(wzdev::kTitleSelectConditionY) - 11;
    const wztest::Box line = {x - 8, y - 8, x + 640, y + 40};
    return TitleSelectPanel(f) && !TitleSelectHint(f) && FindText(DarkStrokes(f), "優勝を", nullptr, line, 0.78f);
}
void TouchTitleSelectFirstCell(Road& road)
{
    for (int32_t tries = 0; tries < 8; ++tries) {
        road.Run().Touch(236 + 193 / 2, 300 + 43 / 2);
        if (road.Run().WaitFor(60, TitleSelectFirstCellDetail)) {
            return;
        }
    }
}

// The title select's tab 4, the card's other titles (kTrainerOtherTitles, three to a row: rows =
// titles / 3 + 1): the grid shows list rows scroll ... scroll + 7, each row's cells from the first
// column as many as the row holds (a cell: its button under its overlay's glow), none after; the
// list's knob on the track at the scroll's share of it (the knob kTitleSelectKnobH high, centred
// where the track's top goes down by (L - L 8 / rows) scroll / (rows - 8)).
constexpr int32_t kTitleSelectKnobH = 80;
// A grid cell's middle: 1 its cell covers it (no base shows), 0 the base's ground, -1 neither (a
// cell coming or going).
int32_t TitleSelectCellShown(const Frame& f, int32_t row, int32_t column)
{
    const int x = int(wzdev::TitleSelectCellX(column)), y = int(wzdev::TitleSelectCellY(row));
    const wztest::Box b = {x - 40, y - 6, x + 40, y + 6};
    const int base = CellPixels(f, b, wzdev::kTitleSelectBaseCell), area = 81 * 13;
    return base < area / 20 ? 1 : base > area * 19 / 20 ? 0 : -1;
}
bool TitleSelectOtherTitles(const Frame& f, int32_t scroll)
{
    constexpr int32_t rows = kTrainerOtherTitles / 3 + 1;
    for (int32_t d = 0; d < 8; ++d) {
        const int32_t held = std::clamp(kTrainerOtherTitles - 3 * (scroll + d), 0, 3);
        for (int32_t c = 0; c < 3; ++c) {
            if (TitleSelectCellShown(f, d, c) != (c < held ? 1 : 0)) {
                return false;
            }
        }
    }
    const float L = wzdev::kTitleSelectTrackEndY - wzdev::kTitleSelectTrackTopY;
    const int x = int(wzdev::kTitleSelectTrackX);
    const int y = int(wzdev::kTitleSelectTrackTopY + (L - L * 8.0f / float(rows)) * float(scroll) / float(rows - 8));
    const int h = kTitleSelectKnobH / 2;
    return CellPixels(f, {x - 10, y - h + 4, x + 10, y + h - 4}, wzdev::kTitleSelectKnobCell) >
               20 * (2 * h - 8) * 9 / 10 &&
           CellPixels(f, {x - 10, y - h - 8, x + 10, y - h - 4}, wzdev::kTitleSelectKnobCell) < 20 &&
           CellPixels(f, {x - 10, y + h + 4, x + 10, y + h + 8}, wzdev::kTitleSelectKnobCell) < 20;
}
// The digit the progress number's clip shows (tools/devdata/gradedata.h); kQuizCellBlank none yet.
int32_t TitleSelectNumberDigit(const Frame& f, int32_t clip)
{
    const int x = int(wzdev::TitleSelectNumberDigitX(clip)), y = int(wzdev::kTitleSelectNumberY);
    return CellIn(f, {x - 2, y - 2, x + 2, y + 2});
}
// The progress number of the first cell touched (title 401, not yet earned: the card's first places,
// none; its family has no unit text, so the points' kind): one digit, 0, in clip 3 (units), no
// digit in the clips after it (a value's leading zeros are not shown).
bool TitleSelectProgressNone(const Frame& f)
{
    if (TitleSelectNumberDigit(f, 3) != 0) {
        return false;
    }
    for (int32_t clip = 4; clip <= 8; ++clip) {
        const int32_t d = TitleSelectNumberDigit(f, clip);
        if (d >= 0 && d <= 9) {
            return false;
        }
    }
    return true;
}
// Tab 2 (title board 4) holds one line, the card's level 2 of it (62): the cursor goes to it, the
// level list shows the line's two level names, the last (the level worn by the line) bright in its
// row's colour (0.9, 0.9, 1.0) at the list's second place, no bright name at the first place (the
// names below the last are darkened) nor after the second.
bool TitleSelectLevelNames(const Frame& f, int32_t count)
{
    for (int32_t i = 0; i < 9; ++i) {
        const int x = int(wzdev::kTitleSelectLevelNameX), y = int(wzdev::TitleSelectLevelNameY(i));
        const int bright = ColourPixels(f, {x - 60, y - 12, x + 60, y + 12}, 0xE6E6FFu);
        if ((i == count - 1) != (bright >= 20)) {
            return false;
        }
    }
    return true;
}
// The line's progress number: the card's average place in kind 17 (its places: one third, three
// fourths: (3 + 3 x 4) / 4 = 3.75, given as 375), no unit text, so the points' kind: 5, 7, 3 in the
// clips 3, 4, 5 and no digit after them.
bool TitleSelectProgress375(const Frame& f)
{
    constexpr int32_t kDigits[3] = {5, 7, 3};
    for (int32_t clip = 3; clip <= 8; ++clip) {
        const int32_t d = TitleSelectNumberDigit(f, clip);
        if (clip <= 5 ? d != kDigits[clip - 3] : d >= 0 && d <= 9) {
            return false;
        }
    }
    return true;
}
bool TitleSelectBoard4Line(const Frame& f) { return TitleSelectPanel(f) && TitleSelectLevelNames(f, 2); }
void TouchTitleSelectTab2(Road& road)
{
    for (int32_t tries = 0; tries < 8; ++tries) {
        road.Run().Touch(int(wzdev::TitleSelectTabX(2)), int(wzdev::kTitleSelectTabY));
        if (road.Run().WaitFor(90, TitleSelectBoard4Line)) {
            return;
        }
    }
}
// Opened on tab 4 the cursor stands on the first title of the first row shown (scroll rows - 8 = 2:
// the list's seventh title, 1007): the detail view shows its comment ("決勝に続けて進出した").
bool TitleSelectDetailOf1007(const Frame& f)
{
    const int x = int(wzdev::kTitleSelectConditionX) - 15, y = int(wzdev::kTitleSelectConditionY) - 11;
    return FindText(DarkStrokes(f), "決勝に続けて", nullptr, {x - 8, y - 8, x + 640, y + 40}, 0.78f);
}
void TouchTitleSelectTab4(Road& road)
{
    for (int32_t tries = 0; tries < 8; ++tries) {
        road.Run().Touch(int(wzdev::TitleSelectTabX(4)), int(wzdev::kTitleSelectTabY));
        if (road.Run().WaitFor(90,
                               [](const Frame& f) { return TitleSelectPanel(f) && TitleSelectOtherTitles(f, 2); })) {
            return;
        }
    }
}
// The slider's up button (its touch area 830-869 x 300-339): one row up per touch; touched again
// only while the list still shows the rows from 2 (a second step would take it to 0).
void TouchTitleSelectSliderUp(Road& road)
{
    for (int32_t tries = 0; tries < 4; ++tries) {
        Frame last;
        if (!road.Run().WaitFor(
                1, [](const Frame&) { return true; }, &last) ||
            !TitleSelectOtherTitles(last, 2)) {
            return;
        }
        road.Run().Touch(850, 320);
        if (road.Run().WaitFor(60, [](const Frame& f) { return TitleSelectOtherTitles(f, 1); })) {
            return;
        }
    }
}

// ---- the information bar of the training: the development store's message
// (tools/devdata/share/info/infobar35.ini) white on the bar's back along the top (y 105, size 26, the
// printer's cell 32), scrolling in from the right edge a pixel a frame

// White strokes as the text finder's lit pixels (white text on a lit ground: the bar's blue back).
Frame WhiteStrokes(const Frame& f)
{
    Frame out = f;
    for (uint32_t& p : out.px) {
        const bool white = (p >> 16 & 0xFF) > 120 && (p >> 8 & 0xFF) > 120 && (p & 0xFF) > 120;
        p = white ? 0x00FFFFFFu : 0u;
    }
    return out;
}
int InfobarMessageX(const Frame& f)
{
    wztest::TextSpot at;
    const bool onBack = CellPixels(f, {40, 88, 1000, 122}, wzdev::kInfobarCell) > 10000;
    return onBack && FindText(WhiteStrokes(f), wzdev::kInfobarMessage, &at, {0, 80, wztest::kWindowWidth - 1, 130},
                              26.0f / 32.0f)
               ? at.x
               : -1;
}
bool InfobarMessageIn(Road& road, const Frame& f)
{
    const int x = InfobarMessageX(f);
    static_cast<RoadTraining&>(road).m_barX = x;
    return x >= 0;
}
// Further left than where it was read before.
bool InfobarMessageMovedOn(Road& road, const Frame& f)
{
    const int x = InfobarMessageX(f);
    return x >= 0 && x < static_cast<RoadTraining&>(road).m_barX - 40;
}

// The questions again: the training scene's HUD and question, no side screen over them.
bool TrainingAgain(const Frame& f)
{
    return TrainingHud(f) && CellPixels(f, {100, 100, 900, 700}, wzdev::kTitleSelectBaseCell) < 20000;
}

// The tabs down the window's right edge (tools/devdata/titlematchdata.h): 0 training, 1 player
// data, 2 costume, 3 title.
void TouchTrainingTab(Road& road, int32_t tab)
{
    road.Run().Touch((wzdev::kTrainingTabX0 + wzdev::kTrainingTabX1) / 2,
                     wzdev::kTrainingTabTop + wzdev::kTrainingTabH * tab + wzdev::kTrainingTabH / 2);
}
// A tab is taken only while a question is asked and not yet judged: touched again until what it
// opens shows (or its tries are spent; the step's wait then tells).
void TouchTabUntil(Road& road, int32_t tab, bool (*seen)(const Frame&))
{
    for (int32_t tries = 0; tries < 8; ++tries) {
        TouchTrainingTab(road, tab);
        if (road.Run().WaitFor(120, seen)) {
            return;
        }
    }
}

// The grade panel: its ground over the panel's place and the placement graph's indicators, each
// column's at the place the card's history gives it (column 0 is a finished game's own, which the
// training's panel leaves out; the last column stays empty: the card has eight games) and at none
// of the column's other places.
bool GradeIndicatorAt(const Frame& f, int32_t column, int32_t place)
{
    const int x = int(wzdev::GradeGraphX(column)), y = int(wzdev::GradeGraphY(place));
    const wztest::Box b = {x - 14, y - 14, x + 14, y + 14};
    return CellPixels(f, b, wzdev::kGradeIndicatorCell) > 150;
}
bool GradePanel(const Frame& f)
{
    const wztest::Box panel = {
        int(wzdev::kGradePanelX - wzdev::kGradePanelW / 2) + 8, int(wzdev::kGradePanelY - wzdev::kGradePanelH / 2) + 8,
        int(wzdev::kGradePanelX + wzdev::kGradePanelW / 2) - 8, int(wzdev::kGradePanelY + wzdev::kGradePanelH / 2) - 8};
    if (CellPixels(f, panel, wzdev::kGradePanelCell) < 250000) {
        return false;
    }
    for (int32_t c = 1; c < 10; ++c) {
        const int32_t place = c <= 8 ? kTrainingCardPlaces[c - 1] : -1;
        for (int32_t r = 0; r < 4; ++r) {
            if (GradeIndicatorAt(f, c, r) != (r == place)) {
                return false;
            }
        }
    }
    return true;
}

// ---- the costume tab (the avatars' block): the costume select over the training, opened on its
// costume list (tools/devdata/costumeselectdata.h): its base, its five part tabs and the five colour
// tabs on their strip, and the grid holding the card's own costumes from its first cell on, none
// after them (possession decides: the road card brings no parts, so the grid may be empty; a first
// one is named on its button, the school uniform of a boy or the sailor suit of a girl,
// tools/devdata/costume35.ini). Then colour A's tab (always offered): its palette's frame.

// "学生服", "セーラー服"
constexpr char kBoysUniform[] = "\x8a\x77\x90\xb6\x95\x9e";
constexpr char kGirlsUniform[] = "\x83\x5a\x81\x5b\x83\x89\x81\x5b\x95\x9e";

wztest::Box CostumeItemBox(int32_t j)
{
    const int x = int(wzdev::CostumeSelectItemX(j)), y = int(wzdev::CostumeSelectItemY(j));
    const int w = int(wzdev::kCostumeSelectItemW) / 2, h = int(wzdev::kCostumeSelectItemH) / 2;
    return {x - w, y - h, x + w - 1, y + h - 1};
}
bool CostumeTabsShown(const Frame& f)
{
    // The base whole (opened), read clear of the tabs and the grid it carries.
    if (CellPixels(f, {20, 160, 180, 680}, wzdev::kCostumeSelectBaseCell) < 70000) {
        return false;
    }
    for (int32_t t = 0; t < 10; ++t) {
        const int x = int(wzdev::CostumeSelectTabX(t)), y = int(wzdev::kCostumeSelectTabY);
        if (CellPixels(f, {x - 40, y - 26, x + 40, y + 26}, wzdev::kCostumeSelectTabCell) < 3000) {
            return false;
        }
    }
    return true;
}
bool CostumeList(const Frame& f)
{
    if (!CostumeTabsShown(f)) {
        return false;
    }
    int32_t items = 0;
    while (items < 9 && CellPixels(f, CostumeItemBox(items), wzdev::kCostumeSelectItemCell) > 12000) {
        ++items;
    }
    for (int32_t j = items; j < 9; ++j) {
        if (CellPixels(f, CostumeItemBox(j), wzdev::kCostumeSelectItemCell) > 500) {
            return false;
        }
    }
    if (items == 0) {
        return true;
    }
    // The names are printed white on the buttons.
    const Frame strokes = WhiteStrokes(f);
    const wztest::Box name = CostumeItemBox(0);
    return FindText(strokes, kBoysUniform, nullptr, name, 0.625f) ||
           FindText(strokes, kGirlsUniform, nullptr, name, 0.625f) ||
           FindText(strokes, kDeliveredCostume, nullptr, name, 0.625f);
}
// The attract's first refresh unpacked the delivered costume package and the card-in's game took
// its catalogue in: the delivered costume, the only costume the card owns, on the list's first
// button (its button there, its name on it) and no second button.
bool DeliveredCostumeListed(const Frame& f)
{
    return CostumeList(f) && CellPixels(f, CostumeItemBox(0), wzdev::kCostumeSelectItemCell) > 12000 &&
           CellPixels(f, CostumeItemBox(1), wzdev::kCostumeSelectItemCell) == 0 &&
           FindText(WhiteStrokes(f), kDeliveredCostume, nullptr, CostumeItemBox(0), 0.625f);
}
// Colour A's palette: the cells' frame over the grid's place, the tabs still there.
bool CostumePalette(const Frame& f)
{
    return CostumeTabsShown(f) && CellPixels(f, {262, 250, 762, 590}, wzdev::kCostumeSelectPaletteCell) > 150000;
}
// The accessory tab (tab 4): the card owns one accessory, the star (its item list from the store,
// WriteTrainerRecords), so the list opens on it and its preview is built at once: seat 0's avatar
// in the accessory's own training scene (hidden by the base, as the training's avatar is) with its
// item, the cube of the item model the accessory's first pose names (tools/devdata/charadata.h),
// about 2,400 pixels of its colour below the base, around x 300.
bool StarItem(const Frame& f)
{
    return wztest::ColourPixels(f, {240, 694, 360, wztest::kWindowHeight - 1},
                                wzdev::kCharaPreviewItemColour & 0xFFFFFFu) > 1500;
}
void CostumeSteps(std::vector<RoadStep>* steps)
{
    steps->push_back({"the costume tab: the costume select, its tabs and the card's costumes", 1500,
                      [](Road& road) { TouchTabUntil(road, 2, CostumeList); },
                      [](Road&, const Frame& f) { return CostumeList(f); }});
    steps->push_back({"the delivered costume in the list", 120, nullptr,
                      [](Road&, const Frame& f) { return DeliveredCostumeListed(f); }});
    steps->push_back(
        {"the costume select's colour A tab: its palette", 600,
         [](Road& road) { road.Run().Touch(int(wzdev::CostumeSelectTabX(7)), int(wzdev::kCostumeSelectTabY)); },
         [](Road&, const Frame& f) { return CostumePalette(f); }});
    steps->push_back(
        {"the accessory tab: the star's preview with its item", 600,
         [](Road& road) { road.Run().Touch(int(wzdev::CostumeSelectTabX(4)), int(wzdev::kCostumeSelectTabY)); },
         [](Road&, const Frame& f) { return StarItem(f); }});
}

// The development special challenge is open for a card player: the national mode asks first
// whether to take part (the challenge's block at the end).
bool SpGenreQuestion(Road& road, const Frame& f);
void DeclineChallenge(Road& road);

// The card player's road into the national match: the mode select, the national mode, the
// special challenge declined, the training.
std::vector<RoadStep> NationalEntry()
{
    std::vector<RoadStep> steps = Steps(kCardStart, {kModeSelect, kModeSelectNational});
    steps.push_back({"decided: the special challenge question", 900, TouchModeSelectDecide, SpGenreQuestion});
    steps.push_back({"not taken: the training scene", 1800, DeclineChallenge, TrainingScene});
    return steps;
}

TEST_F(RoadTraining, ACardPlayerTrainsWhileTheNationalMatchingWaits)
{
    StartWithTheTrainingCard();
    std::vector<RoadStep> steps = NationalEntry();
    // After the notices the ranking costume (the band's window waits eight seconds: skipped).
    const auto notice =
        std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) { return std::string(s.name) == kNoticeStep; });
    ASSERT_NE(notice, steps.end());
    steps.insert(notice + 1, {{"the ranking costume: the top ten's costume get window and its text", 3000, nullptr,
                               [](Road&, const Frame& f) { return TopTenCostumeWindow(f); }},
                              {"skipped: the mode select", 1800, [](Road& road) { road.Run().Touch(932, 688); },
                               [](Road& road, const Frame& f) { return kModeSelect.seen(road, f); }}});
    const auto select = std::find_if(steps.begin(), steps.end(),
                                     [](const RoadStep& s) { return std::string(s.name) == kModeSelect.name; });
    ASSERT_NE(select, steps.end());
    steps.erase(select);
    // The road card has not trained today: its first question is today's, with its marker.
    steps.push_back({"the day's first question: the day question's marker", 900, nullptr,
                     [](Road&, const Frame& f) { return TrainingHud(f) && TrainingDayMarker(f); }});
    steps.push_back({"the information bar: the store's message", 900, nullptr, InfobarMessageIn});
    steps.push_back({"the information bar: its message scrolls to the left", 300, nullptr, InfobarMessageMovedOn});
    // The matching's 25 seconds of the development parameters leave time for the tabs: the player
    // data, the title select, the questions again (each touched until it shows: a tab is refused
    // while a question is judged).
    steps.push_back({"the player data tab: the grade panel and its placement graph", 1500,
                     [](Road& road) { TouchTabUntil(road, 1, GradePanel); },
                     [](Road&, const Frame& f) { return GradePanel(f); }});
    steps.push_back({"the grade panel's rows: each kind, its grade (C to SS), average place or win rate", 300, nullptr,
                     [](Road&, const Frame& f) { return GradePanel(f) && GradeRows(f); }});
    steps.push_back({"the title tab: the title select and its tabs", 1500,
                     [](Road& road) { TouchTabUntil(road, 3, TitleSelectPanel); },
                     [](Road&, const Frame& f) { return TitleSelectPanel(f); }});
    steps.push_back({"the title select's detail view: the hint of a card that wears no title", 300, nullptr,
                     [](Road&, const Frame& f) { return TitleSelectPanel(f) && TitleSelectHint(f); }});
    steps.push_back({"the title select's first cell touched: the detail view shows its family's condition", 600,
                     TouchTitleSelectFirstCell, [](Road&, const Frame& f) { return TitleSelectFirstCellDetail(f); }});
    steps.push_back(
        {"the first cell's progress number: no first places, the one digit 0", 120, nullptr,
         [](Road&, const Frame& f) { return TitleSelectFirstCellDetail(f) && TitleSelectProgressNone(f); }});
    steps.push_back({"the title select's tab 2: the card's level 2 line, the level list's two names", 900,
                     TouchTitleSelectTab2, [](Road&, const Frame& f) { return TitleSelectBoard4Line(f); }});
    steps.push_back({"the line's progress number: the average place of its kind, 375", 120, nullptr,
                     [](Road&, const Frame& f) { return TitleSelectBoard4Line(f) && TitleSelectProgress375(f); }});
    steps.push_back({"the title select's tab 4: the card's other titles, the last rows of the list and its knob", 900,
                     TouchTitleSelectTab4,
                     [](Road&, const Frame& f) { return TitleSelectPanel(f) && TitleSelectOtherTitles(f, 2); }});
    steps.push_back({"the title at tab 4's cursor: the detail view shows its comment", 120, nullptr,
                     [](Road&, const Frame& f) { return TitleSelectOtherTitles(f, 2) && TitleSelectDetailOf1007(f); }});
    steps.push_back({"the slider's up button: the list one row up, the knob with it", 300, TouchTitleSelectSliderUp,
                     [](Road&, const Frame& f) { return TitleSelectPanel(f) && TitleSelectOtherTitles(f, 1); }});
    CostumeSteps(&steps);
    steps.push_back({"the training tab: the questions again", 1500,
                     [](Road& road) { TouchTabUntil(road, 0, TrainingAgain); },
                     [](Road&, const Frame& f) { return TrainingAgain(f); }});
    steps.push_back({"the accessory's item gone with the costume select", 60, nullptr,
                     [](Road&, const Frame& f) { return TrainingAgain(f) && !StarItem(f); }});
    steps.push_back({"the matching formed: the training's timer", 6000, nullptr, [](Road&, const Frame& f) {
                         const int32_t t = BarCountdown(f);
                         return t >= 3 && t <= 5;
                     }});
    steps.push_back({"the training's timer runs down: 1", 600, nullptr,
                     [](Road& road, const Frame& f) { return BarCountdown(f) == 1 && TrainingScene(road, f); }});
    // The card is in a promotion exam: the composition shows its notice with a stamp for each exam
    // match played from the first (the two on the card; every placing has its stamp), then carries
    // on.
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle});
    steps.push_back({"the promotion exam's notice: its plate", 3000, nullptr,
                     [](Road&, const Frame& f) { return LicenceNoticePlate(f); }});
    steps.push_back({"the notice's stamps: one for each exam match, from the first", 240, nullptr,
                     [](Road&, const Frame& f) { return LicenceNoticePlate(f) && LicenceNoticeStamps(f) == 2; }});
    steps.push_back({"the notice goes (its plate and stamps)", 1800, nullptr,
                     [](Road&, const Frame& f) { return !LicenceNoticePlate(f) && LicenceNoticeStamps(f) == 0; }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- today's quiz owed: a member of the mobile site whose team has a question for him (the store's
// mobile answer, its cards file's "mobile" and "teamquiz" lines, hostsim/master/fakecards.h) trains:
// the training opens without its HUD, asks today's question first with today's marker and the
// team question's count, and the HUD and the mission panel come back once it is answered (here its
// time runs out); the marker goes with it.
// The store's cards file (hostsim/master/fakecards.h) in its folder.
void WriteCardsFile(const std::string& dir, const std::string& text)
{
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text.c_str(), out);
    std::fclose(out);
}

constexpr uint32_t kTeammateAccessCode = 0x01020311u;
constexpr int32_t kTeammateQuizCount = 12; // two digits: read apart from the marker above them
constexpr char kTeammateQuestion[] = "TEAM QUESTION";
void WriteTeammateRecords(const std::string& dir)
{
    const std::string code = std::to_string(kTeammateAccessCode);
    const std::string text = "mobile " + code + " 9 44 1 3 QUIZTEAM\nteamquiz " + code + " " +
                             std::to_string(kTeammateQuizCount) + " 0x5150 [teamquiz]|question = " + kTeammateQuestion +
                             "|answer1 = YES|answer2 = NO|correct = 1\n";
    WriteCardsFile(dir, text);
}
bool TrainingTodayMarker(const Frame& f)
{
    const int x = int(wzdev::kTrainingCountX), y = int(wzdev::kTrainingDayMarkerY);
    const int w = int(wzdev::kTrainingDayMarkerW) / 2, h = int(wzdev::kTrainingDayMarkerH) / 2;
    return CellPixels(f, {x - w, y - h, x + w, y + h}, wzdev::kTrainingTodayMarkerCell) > 1000;
}
// The count's digits below the marker (its plate's lower half and under it, clear of the marker).
int32_t TrainingTodayCount(const Frame& f)
{
    const int x = int(wzdev::kTrainingCountX), y = int(wzdev::kTrainingTodayCountY);
    const int w = int(wzdev::kTrainingCountW);
    const int top = int(wzdev::kTrainingDayMarkerY + wzdev::kTrainingDayMarkerH / 2) + 2;
    return DigitRow(f, {x - w, top, x + w, y + int(wzdev::kTrainingCountH)}, 2);
}
// The mission panel, read along its top above the answer buttons' place (kPanels).
bool TrainingMissionPanel(const Frame& f)
{
    const wztest::Box panel = SpriteBox(512, 384, wzdev::kTrainingMissionW, wzdev::kTrainingMissionH, 4);
    return Covers(f, {panel.x0, panel.y0, panel.x1, kPanels.y0 - 4}, wzdev::kTrainingMissionCell, 70);
}
// The team's question on the question's line, as its text reads (at the printer's size; the
// quiz's own 1.125 tried too).
bool TodaysTeamQuestion(const Frame& f)
{
    const wztest::Box line = {200, 150, 824, 215};
    return FindText(f, kTeammateQuestion, nullptr, line) || FindText(f, kTeammateQuestion, nullptr, line, 1.125f);
}
// None of the HUD's counts on their plates, and no mission panel.
bool TrainingHudAway(const Frame& f)
{
    return CellPixels(f, {60, 250, 180, 390}, wzdev::kTrainingCountCell) < 100 && !TrainingMissionPanel(f);
}

TEST_F(RoadTraining, AMobileMemberOwedHisTeamsQuestionAnswersItFirst)
{
    WriteTeammateRecords(m_run.Root() + "/sysroot/var/lib/hostsim/master");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("teammate", 0x57A10011u, 0x36, kTeammateAccessCode));
        SimIcCard_SetData("teammate", 0, wztest::CardBlock(wztest::CardImage(kCardName, kCardPlays)));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "teammate"}});
    std::vector<RoadStep> steps = NationalEntry();
    steps.back() = {"not taken: the training asks today's quiz first, its marker and count, no HUD", 1800,
                    DeclineChallenge, [](Road&, const Frame& f) {
                        return TrainingTodayMarker(f) && TrainingTodayCount(f) == kTeammateQuizCount &&
                               TrainingHudAway(f);
                    }};
    steps.push_back(
        {"today's question: the team's text, the marker still, no HUD", 900, nullptr,
         [](Road&, const Frame& f) { return TodaysTeamQuestion(f) && TrainingTodayMarker(f) && TrainingHudAway(f); }});
    // The answer's ten seconds run out: a wrong answer, which counts nothing in the course.
    steps.push_back({"today's quiz answered: the HUD back with the mission panel", 1500, nullptr,
                     [](Road&, const Frame& f) { return TrainingHudCounts(f) && TrainingMissionPanel(f); }});
    steps.push_back({"today's marker played out, the HUD stays", 600, nullptr,
                     [](Road&, const Frame& f) { return TrainingHud(f) && !TrainingTodayMarker(f); }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- titles: a card whose player has won once gets the catalogue's first-win title (401, "初優勝",
// tools/devdata/title35.ini) at the card-in, before the notice screen: the title get screen's
// message and the title's plate are read off the window, then the notice of the day follows

// The card "titled": the road card's image with one first place in its play record.
constexpr size_t kFirstPlacesAt = offsetof(CICCardData, m_PlayData) + offsetof(PlayData, ResultNum) + 3 * 2;

// The title get screen's message, black on its panel: "新しいタイトルを獲得しました。"
constexpr char kTitleGetMessage[] = "\x90\x56\x82\xb5\x82\xa2\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xf0\x8a\x6c\x93"
                                    "\xbe\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";
// The first-win title's name on its plate: "初優勝"
constexpr char kFirstWinTitle[] = "\x8f\x89\x97\x44\x8f\x9f";

// The message stands on the screen's white board (tools/devdata/nameplatedata.h), the plate with the
// title's name above it.
constexpr wztest::Box kTitleGetBoard = {int(wzdev::kNickNameGetBoardX - wzdev::kNickNameGetBoardW / 2),
                                        int(wzdev::kNickNameGetBoardY - wzdev::kNickNameGetBoardH / 2),
                                        int(wzdev::kNickNameGetBoardX + wzdev::kNickNameGetBoardW / 2),
                                        int(wzdev::kNickNameGetBoardY + wzdev::kNickNameGetBoardH / 2)};
constexpr wztest::Box kTitleGetPlate = {int(wzdev::kNickNameGetPlateX) - 300, int(wzdev::kNickNameGetPlateY) - 80,
                                        int(wzdev::kNickNameGetPlateX) + 300, kTitleGetBoard.y0 - 1};
bool TitleGetMessage(const Frame& f)
{
    return CellPixels(f, kTitleGetBoard, wzdev::kNickNameGetBoardCell) > 60000 &&
           FindText(Inverted(f), kTitleGetMessage, nullptr, kTitleGetBoard);
}
// After a doubles match the middle of the message lies under a box of cell 12 that is not the title
// get screen's (it stands there from the screen's first frame, over the message from the right half
// of its "ト" on): the message's first five characters, "新しいタイ", are read instead.
bool TitleGetMessageStart(const Frame& f)
{
    return CellPixels(f, kTitleGetBoard, wzdev::kNickNameGetBoardCell) > 60000 &&
           FindText(Inverted(f), std::string(kTitleGetMessage, 10), nullptr, kTitleGetBoard);
}
// The plate of the title get screen: its design's dark blue band across the middle of the window
// above the board, and its name in the middle of the band, a text picture white with a black
// outline (its glyphs are the text pictures', not the printer's: the name is seen as white strokes
// centred on the plate).
bool TitleGetPlate(const Frame& f)
{
    int64_t white = 0, band = 0, sumX = 0;
    for (int y = kTitleGetPlate.y0; y <= kTitleGetPlate.y1; ++y) {
        for (int x = kTitleGetPlate.x0; x <= kTitleGetPlate.x1; ++x) {
            const uint32_t p = f.At(x, y);
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            if (r > 160 && g > 160 && b > 160) {
                ++white;
                sumX += x;
            } else if (b > 96 && r < 64 && g < 64) {
                ++band;
            }
        }
    }
    return band > 20000 && white > 600 && std::abs(int(sumX / white) - int(wzdev::kNickNameGetPlateX)) < 40;
}

// The card's other titles, as the stand-in store's title list answers them (1001-1019 of
// tools/devdata/title35_etc1.ini, none earned by play, one each in the count): with the first-win
// title the count reaches the development parameters' first VIP card (tools/devdata/vipcardparams.h).
constexpr uint32_t kTitledAccessCode = 0x01020307u;
// Its card was last placed 20th nationally; the store now places it 3rd (the ranking costume replaced).
constexpr uint32_t kTitledLastPosition = 20, kTitledNationalPosition = 3;
constexpr int32_t kTitledOtherTitles = wzdev::kDevVipCardRows[0][1] - 1, kTitledFirstOtherTitle = 1001;
// Its player is a member of the mobile site in a team: the store's mobile answer (its cards file,
// hostsim/master/fakecards.h) names the team, its emblem 187 (which the plates show as 72) and frame 3.
constexpr char kTitledTeamName[] = "DEVTEAM";
constexpr int32_t kTitledEmblem = 187, kTitledEmblemShown = 72, kTitledEmblemFrame = 3;

void WriteTitledRecords(const std::string& dir)
{
    std::string text = "titles " + std::to_string(kTitledAccessCode);
    for (int32_t i = 0; i < kTitledOtherTitles; ++i) {
        text += " " + std::to_string(kTitledFirstOtherTitle + i);
    }
    text += "\nmobile " + std::to_string(kTitledAccessCode) + " 7 42 " + std::to_string(kTitledEmblem) + " " +
            std::to_string(kTitledEmblemFrame) + " " + kTitledTeamName + "\n";
    // The store's national ranking places the card in the top ten (its card was last in the top fifty).
    text += "ranking " + std::to_string(kTitledAccessCode) + " 16 0 " + std::to_string(kTitledNationalPosition) +
            " # national\n";
    WriteCardsFile(dir, text);
}

// The title get screen's VIP card once the count reaches its title (tools/devdata/nameplatedata.h):
// the gold card with its digits' squares along its middle: the title count (clips 4, 5: ones and
// tens), the VIP days left (clips 7, 8: the days a card gives, the period starting the next day)
// and the bonus percentage (clips 9, 10: ten times the rate in tenths, less 100).
int32_t VipCardDigit(const Frame& f, int32_t clip)
{
    const int x = int(wzdev::VipCardDigitX(clip)), y = int(wzdev::kNickNameGetVipCardY);
    return CellIn(f, {x - 2, y - 2, x + 2, y + 2});
}
int32_t VipCardTwoDigits(const Frame& f, int32_t onesClip)
{
    const int32_t ones = VipCardDigit(f, onesClip), tens = VipCardDigit(f, onesClip + 1);
    return ones < 0 || ones > 9 || tens < 0 || tens > 9 ? -1 : 10 * tens + ones;
}
bool VipCard(const Frame& f)
{
    const float x = wzdev::kNickNameGetVipCardX, y = wzdev::kNickNameGetVipCardY;
    const float w = wzdev::kNickNameGetVipCardW, h = wzdev::kNickNameGetVipCardH;
    // The card above its digits' line.
    const wztest::Box upper = {int(x - w / 2) + 8, int(y - h / 2) + 6, int(x + w / 2) - 8, int(y) - 8};
    return Covers(f, upper, wzdev::kNickNameGetVipCardCell, 80) && VipCardTwoDigits(f, 4) == kTitledOtherTitles + 1 &&
           VipCardTwoDigits(f, 7) == wzdev::kDevVipCardDays &&
           VipCardTwoDigits(f, 9) == 10 * wzdev::kDevVipCardRate - 100;
}

// The mode select's own plate (the standard plate at the base the screen gives it, (122, 596)) with
// the team: the emblem's picture on its frame's at the plate's top left, and on the line below the
// player's name the label "チーム" and the team's name in its brackets, black on the plate's blue
// at the plate's text sizes for them (11 and 14; nameplatedata.h). Strokes this thin darken the
// blue by a sixth or more, and the printer's glyphs of 14 are found a little taller and narrower,
// so a few sizes around it are tried.
constexpr float kModeSelectPlateX = 122.0f, kModeSelectPlateY = 596.0f;
bool OwnPlateTeam(Road&, const Frame& f)
{
    const int ex = int(kModeSelectPlateX + wzdev::kNamePlateEmblemX);
    const int ey = int(kModeSelectPlateY + wzdev::kNamePlateEmblemY);
    const wztest::Box emblem = {ex - 12, ey - 5, ex + 12, ey + 5};
    const wztest::Box frameLeft = {ex - 28, ey - 4, ex - 23, ey + 4};
    if (wztest::ColourPixels(f, emblem, wzdev::NamePlateEmblemColour(kTitledEmblemShown) & 0xFFFFFFu) <
            25 * 11 * 3 / 4 ||
        wztest::ColourPixels(f, frameLeft, wzdev::NamePlateFrameColour(kTitledEmblemFrame) & 0xFFFFFFu) <
            6 * 9 * 3 / 4) {
        return false;
    }
    const int ty = int(kModeSelectPlateY + wzdev::kNamePlateTeamY);
    const wztest::Box line = {int(kModeSelectPlateX) - 118, ty - 12, int(kModeSelectPlateX) + 118, ty + 12};
    const uint32_t cutoff = (wzdev::QuizCellColour(12) & 0xFFu) * 5 / 6;
    Frame strokes = f;
    for (size_t i = 0; i < strokes.px.size(); ++i) {
        const int x = int(i % wztest::kWindowWidth), y = int(i / wztest::kWindowWidth);
        strokes.px[i] = line.Has(x, y) && (f.px[i] & 0xFFu) < cutoff ? 0x00FFFFFFu : 0u;
    }
    const auto found = [&](const std::string& text, float x, float size) {
        const wztest::Box near = {int(kModeSelectPlateX + x) - 60, ty - 12, int(kModeSelectPlateX + x) + 60, ty + 12};
        for (float s : {size, size + 0.5f, size + 1.0f}) {
            for (float narrow : {0.9f, 0.95f, 1.0f}) {
                if (FindText(strokes, text, nullptr, near, s / 32.0f, s * narrow / 32.0f)) {
                    return true;
                }
            }
        }
        return false;
    };
    return found("チーム", wzdev::kNamePlateTeamLabelX, 11.0f) &&
           found(kTitledTeamName, wzdev::kNamePlateTeamNameX, 14.0f);
}

class RoadTitles : public Road {};

// ---- the ranking costume replaced: a card last placed in the top fifty (its card's last
// position) whose national position now is in the top ten: the window shows the top fifty's
// costume (tools/devdata/costume35.ini: "ランカー服") on its left as the one the top ten's replaces,
// on its right (the development catalogue has no top ten's costume: its name is empty)
bool ReplacedCostumeName(const Frame& f)
{
    const int left = int(wzdev::kItemGetPairLeftX), right = int(wzdev::kItemGetPairRightX);
    const int y = int(wzdev::kItemGetNameY);
    const Frame strokes = DarkStrokes(f);
    return Covers(f, SpriteBox(512, 200, 700, 80, 8), 4, 70) &&
           FindText(strokes, "【ランカー服】", nullptr, {left - 200, y - 40, left + 200, y + 40}) &&
           FindText(strokes, "【】", nullptr, {right - 100, y - 40, right + 100, y + 40});
}

TEST_F(RoadTitles, ACardPlayersFirstWinTitleIsPresentedAtTheCardIn)
{
    WriteTitledRecords(m_run.Root() + "/sysroot/var/lib/hostsim/master");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("titled", 0x57A10005u, 0x36, kTitledAccessCode));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[kFirstPlacesAt] = 1;
        std::memcpy(&image[kLastRankingAt], &kTitledLastPosition, sizeof kTitledLastPosition);
        SimIcCard_SetData("titled", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "titled"}});
    std::vector<RoadStep> steps(kCardStart.begin(), kCardStart.end() - 1); // up to the card mode's player
    // The card's reading, its server data and the banks of the screen: 1940 frames here.
    steps.push_back({"decided with the card: the title get screen and its message", 6000, DecideCard,
                     [](Road&, const Frame& f) { return TitleGetMessage(f); }});
    steps.push_back({"the first-win title revealed on its plate", 600, nullptr,
                     [](Road&, const Frame& f) { return TitleGetMessage(f) && TitleGetPlate(f); }});
    // The title's wait of ten seconds; the count has reached a VIP card: the card, then the notice
    // screen, the ranking costume and the mode select.
    steps.push_back({"the twentieth title's VIP card: the count, the days and the bonus", 1800, nullptr,
                     [](Road&, const Frame& f) { return VipCard(f); }});
    steps.push_back({kNoticeStep, 2400, nullptr, NoticePage});
    steps.push_back({"the ranking costume replaced: the top fifty's costume on the window's left, the new one's right",
                     3000, nullptr, [](Road&, const Frame& f) { return ReplacedCostumeName(f); }});
    steps.push_back(kModeSelect);
    steps.push_back({"the mode select's own plate: its team's emblem and name", 600, nullptr, OwnPlateTeam});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the weekly pro ranking: a card whose player finished a closed week brings its result in;
// after the notice of the day the notice screen shows the week's distribution notice (the store's
// sector counts drawn as the graph), the top ten's bonus box, then the mode select

class RoadWeekly : public Road {};

// The distribution notice's graph: each sector's count as a point of the line through the 484 x 89
// box from (389, 445), the largest count at its top, the last sector with players at its right end.
// The weekly result's (after a pro's play) stands in the same box from (393, 575), its first
// place's power at the right end (the development week's borders: a whole sector's, so the last
// sector with players is there too), its points in whole pixels of the box.
struct GraphPoint {
    int x, y;
};
std::vector<GraphPoint> WeeklyGraph(bool result = false)
{
    const std::vector<int32_t> counts = wzdev::DevWeeklySectors();
    const int32_t most = *std::max_element(counts.begin(), counts.end());
    int32_t last = 0;
    for (int32_t i = 0; i < int32_t(counts.size()); ++i) {
        last = counts[size_t(i)] != 0 ? i : last;
    }
    std::vector<GraphPoint> points;
    for (int32_t i = 0; i <= last; ++i) {
        const int32_t c = counts[size_t(i)];
        points.push_back(
            result ? GraphPoint{393 + int(float(i * 484) / float(last)), 575 - c * 89 / most}
                   : GraphPoint{389 + int(float(i) / float(last) * 484.0f), 445 - int(float(c) / float(most) * 89.0f)});
    }
    return points;
}

// The line's colour (0xFFBFBF00 as the vertices carry it) at a point or its neighbours above and
// below, at nine of every ten sectors' points (a sprite's corner may stand over a few).
bool WeeklyGraphDrawn(const Frame& f, bool result = false, const wztest::Box* covered = nullptr)
{
    static const std::vector<GraphPoint> notice = WeeklyGraph(), weekly = WeeklyGraph(true);
    const std::vector<GraphPoint>& points = result ? weekly : notice;
    size_t seen = 0, looked = 0;
    for (size_t i = 0; i < points.size(); i += 5) {
        const GraphPoint& p = points[i];
        if (covered != nullptr && covered->Has(p.x, p.y)) {
            continue;
        }
        ++looked;
        seen += ColourPixels(f, {p.x, p.y - 1, p.x, p.y + 1}, 0xBFBF00) > 0 ? 1 : 0;
    }
    // None of it where no sector is: under the line's lowest point, left of the box.
    const int top = result ? 480 : 350;
    return seen * 10 >= looked * 9 && ColourPixels(f, {300, top, 385, top + 100}, 0xBFBF00) == 0;
}

// The distribution notice's window (layout row 146's item 0) along its left edge, where nothing
// stands on it.
bool WeeklyNoticeWindow(const Frame& f)
{
    const int left = 512 - int(wzdev::kDevWeeklyWindowW) / 2, top = 384 - int(wzdev::kDevWeeklyWindowH) / 2;
    return CellPixels(f, {left + 8, top + 8, left + 58, top + 558}, wzdev::kDevWeeklyWindowCell) > 50 * 550 * 9 / 10;
}

// ---- the ranking information after the notice of the day (a card of rank 15 or more, from the
// month's second day 07:00 on): the provisional store page (the server gives no store position),
// its notice's band above the dark board and its place line, printed light on the board after the
// shop's name: the card's place in the development store's provisional list
// (tools/devdata/share/ranking/zanteirank_s1.txt) is in its top ten, "１位を死守しろ！" when first,
// "１位を目指せ！" from the second to the tenth.
constexpr char kRankingInfoKeepFirst[] = "\x82\x50\x88\xca\x82\xf0\x8e\x80\x8e\xe7\x82\xb5\x82\xeb\x81\x49";
constexpr char kRankingInfoAimFirst[] = "\x82\x50\x88\xca\x82\xf0\x96\xda\x8e\x77\x82\xb9\x81\x49";
bool RankingInfoStorePage(Road&, const Frame& f)
{
    const int w = int(wzdev::kRankingInfoNoticeW) / 2 - 8, h = int(wzdev::kRankingInfoNoticeH) / 2 - 8;
    const wztest::Box band = {512 - w, int(wzdev::kRankingInfoNoticeY) - h, 512 + w,
                              int(wzdev::kRankingInfoNoticeY) + h};
    const bool notice = CellPixels(f, band, wzdev::kRankingInfoProvCell) > 20000;
    const int y = int(wzdev::kRankingInfoMessageY);
    const wztest::Box line = {112, y - 40, 911, y + 40};
    return notice && (FindText(f, kRankingInfoKeepFirst, nullptr, line, 27.0f / 32.0f) ||
                      FindText(f, kRankingInfoAimFirst, nullptr, line, 27.0f / 32.0f));
}
// Whether the ranking information comes today: not on the month's first day nor on its second
// before 07:00, Japan time (the cabinet's clock is the machine's).
bool RankingInfoDay()
{
    const time_t t = time(nullptr) + 9 * 3600;
    struct tm tm = {};
    gmtime_r(&t, &tm);
    return !(tm.tm_mday == 1 || (tm.tm_mday == 2 && tm.tm_hour < 7));
}
const RoadStep kRankingInfoStorePage = {"the ranking information: the provisional store page's place line", 1500,
                                        nullptr, RankingInfoStorePage};

// The notice screen's final result of an event (tools/devdata/noticesdata.h): its base (640 x 400 in
// the middle) and the event's first picture, 480 x 150 on the base's element 33 (its lower part
// stands below the window's edge).
bool EventFinalResult(Road&, const Frame& f)
{
    const int x = int(wzdev::kEventFinalPictureX), y = int(wzdev::kEventFinalPictureY);
    const wztest::Box picture = {x - 220, y - 65, x + 60, wztest::kWindowHeight - 8};
    return Covers(f, SpriteBox(512, 384, 640, 400, 16), 7, 70) &&
           ColourPixels(f, picture, wzdev::kDevEventPictureColour & 0xFFFFFFu) >
               (picture.x1 - picture.x0) * (picture.y1 - picture.y0) * 3 / 4;
}

// The event's result prize after its final result: the item get's window with the prize's text
// (the event's result item text, not the part's own comment) and the part's name under its picture.
bool EventPrizeItemGet(Road&, const Frame& f)
{
    const int x = int(wzdev::kItemGetPictureX), y = int(wzdev::kItemGetNameY);
    return ItemGetWindowText(f, wzdev::kDevEventPrizeText) &&
           FindText(DarkStrokes(f), wzdev::kDevEventPrizeName, nullptr, {x - 120, y - 30, x + 120, y + 30});
}

// ---- the ranking costume lost: a card whose last national position (30) was in the top fifty and
// whose position now (60) is in no band loses the band's costume for the plain one: the costume get
// window with the lost costume's name (tools/devdata/costume35.ini: both sexes' top-fifty costume
// are named the same) under its picture and the mark of a costume lost (the development sheet's
// cell 7) where the new one would stand.
constexpr int32_t kWeeklyLastPosition = 30, kWeeklyNationalPosition = 60;
constexpr char kTopFiftyCostumeName[] = "ランカー服";
bool LostCostumeWindow(Road&, const Frame& f)
{
    const int x = int(wzdev::kItemGetPairLeftX), y = int(wzdev::kItemGetNameY);
    return Covers(f, SpriteBox(512, 200, 700, 80, 8), 4, 70) &&
           CellPixels(f, SpriteBox(512, 420, 760, 400, 8), 5) > 100000 &&
           Covers(f, SpriteBox(wzdev::kItemGetPairRightX, wzdev::kItemGetPictureY, 200, 60, 8), 7, 70) &&
           FindText(DarkStrokes(f), kTopFiftyCostumeName, nullptr, {x - 150, y - 30, x + 150, y + 30});
}

TEST_F(RoadWeekly, ACardBringsInItsClosedWeekAndTheNoticeScreenShowsItsDistribution)
{
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("weekly", 0x57A10005u, 0x36, wzdev::kDevWeeklyCard));
        // A pro of the lowest class (rank 40 with a power of 1 that keeps it there): the top ten's
        // bonus is paid.
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[4 + 8] = 1;    // PlayerStatus.Power
        image[4 + 126] = 40; // PlayerStatus.RankV3
        std::memcpy(&image[kLastRankingAt], &kWeeklyLastPosition, sizeof kWeeklyLastPosition);
        SimIcCard_SetData("weekly", 0, wztest::CardBlock(image));
    });
    const std::string dir = m_run.Root() + "/sysroot/var/lib/hostsim/master";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    if (FILE* out = std::fopen((dir + "/weekly.txt").c_str(), "w")) {
        std::fputs(wzdev::DevWeeklyStore().c_str(), out);
        // and its final result of the store's past event
        std::fputs(wzdev::DevEventResult(wzdev::kDevWeeklyCard).c_str(), out);
        std::fclose(out);
    }
    // The card's national position now.
    FILE* cards = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(cards, nullptr);
    std::fprintf(cards, "ranking %u 16 0 %d # national\n", unsigned(wzdev::kDevWeeklyCard),
                 int(kWeeklyNationalPosition));
    std::fclose(cards);
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "weekly"}});
    // The card's start as the road card's, the notice of the day, the ranking information (a pro's
    // card; not in the month's first hours), then the week.
    ASSERT_TRUE(Walk(Steps(
        RankingInfoDay() ? Steps(kCardStart, {kRankingInfoStorePage}) : kCardStart,
        {
            {"the distribution notice of the closed week: its window, the counts of the store as its graph", 1200,
             nullptr, [](Road&, const Frame& f) { return WeeklyNoticeWindow(f) && WeeklyGraphDrawn(f); }},
            // The week's power and the player's place in it (the ranking's 0-based rank + 1) on their
            // counters' digits.
            {"the power of the week and the final position in its counters", 300, nullptr,
             [](Road&, const Frame& f) {
                 const int x = int(wzdev::kDevWeeklyCounterX);
                 return DigitRow(f,
                                 {x - 100, int(wzdev::kDevWeeklyPowerY) - 6, x + 100, int(wzdev::kDevWeeklyPowerY) + 6},
                                 5) == wzdev::kDevWeeklyPower &&
                        DigitRow(f,
                                 {x - 100, int(wzdev::kDevWeeklyPositionY) - 6, x + 100,
                                  int(wzdev::kDevWeeklyPositionY) + 6},
                                 4) == wzdev::kDevWeeklyRank + 1;
             }},
            // Fifth of the week: the top ten, whose bonus power a pro without a licence gets (message
            // box 93 of the development dialogs, black, over the notice's window), after the bonus
            // messages. Its line's start, left of where the graph's peak comes up under its end.
            {"the bonus of the top ten: message box 93", 1500, nullptr,
             [](Road&, const Frame& f) {
                 return FindText(Inverted(f), "プロランキング", nullptr, {160, 320, 520, 400}) && WeeklyNoticeWindow(f);
             }},
            // Then the card's final result of the past event: the result's base, and the event's
            // first picture (a delivered picture of the event's package) below it.
            {"its Yes: the past event's final result, its base and the event's picture", 1200,
             [](Road& road) {
                 road.Run().RunFrames(kDecideDelay);
                 road.Run().Touch(512, 464);
             },
             EventFinalResult},
            // Rank 42 earns the event's prize (its first rank): the item get gives it (then skipped).
            {"the event's result closes: its prize on the item get, its text and name", 1800, nullptr,
             EventPrizeItemGet},
            {"the item get skipped: the ranking costume lost, its name and the mark of a costume lost", 1800,
             [](Road& road) { road.Run().Touch(932, 688); }, LostCostumeWindow},
            {"the costume get skipped: the mode select", 1800, [](Road& road) { road.Run().Touch(932, 688); },
             kModeSelect.seen},
        })));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}
// ---- the national match on the lone development cabinet: the matching waits ten seconds while the
// card player trains, then fills the party with three CPUs (tools wzdevparams); the match is the
// plain four-player match (the development parameters draw no survival and no round robin), its
// three rounds the four-player buzzer quiz of two questions each. Every screen is read by the cells
// of its development sheets (tools/devdata: fourstartdata.h, roundresultdata.h, ...).

// The box of a sprite of the development sheets (its root's place and size), less a margin.
wztest::Box SpriteBox(float x, float y, float w, float h, int margin = 8)
{
    return {int(x - w / 2.0f) + margin, int(y - h / 2.0f) + margin, int(x + w / 2.0f) - margin,
            int(y + h / 2.0f) - margin};
}
// The sprite's cell covers at least this share (percent) of its box.
bool Covers(const Frame& f, const wztest::Box& b, int32_t cell, int percent)
{
    return int64_t(CellPixels(f, b, cell)) * 100 >= int64_t(b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * percent;
}

// The four-player quiz screen: its yellow question frames across the top of the window (the common
// quiz screen's sheets; the screens before the match show none there).
bool FourQuizBand(const Frame& f)
{
    return CellPixels(f, {0, 0, wztest::kWindowWidth - 1, 199}, 15) > wztest::kWindowWidth * 200 / 8;
}

class RoadNational : public Road {
public:
    // The opponents' target marks seen so far (bit k for the opponent at display position k + 1).
    int m_marksSeen = 0;
    // A special mark of the own seat seen in the composition.
    bool m_ownMarkSeen = false;
    // The composition's seats whose board panel showed their map (bit s, the opponents') and their
    // avatar.
    int m_panelMaps = 0, m_panelAvatars = 0;
    // The course the qualifying result sent the own player on, as the window showed it: 1 the
    // play-off (placed first or second), 0 straight to the game result (third or fourth), -1 not yet.
    int m_playOff = -1;
    // The card player is a pro (rank 40 and up): the game result opens on the pro page.
    bool m_pro = false;
    // A guest plays (no card): its name is the one the intro logged.
    bool m_guest = false;
    // The card player passes a promotion exam with the play: the game result opens on the exam's
    // result.
    bool m_exam = false;
    // The short result's rank as its row showed it: the value clip set (3-7), the last digit of
    // its frame and the rank change; -1 not read.
    int32_t m_shortRankClip = -1, m_shortRankDigit = -1, m_shortRankChange = -1;
};
RoadNational& National(Road& road) { return static_cast<RoadNational&>(road); }

// The match composition opens over the league standing: its title (tools/devdata/fourstartdata.h).
bool MatchCompTitle(Road&, const Frame& f)
{
    return Covers(f,
                  SpriteBox(wzdev::kMatchCompTitleX, wzdev::kMatchCompTitleY, wzdev::kMatchCompTitleW,
                            wzdev::kMatchCompTitleH),
                  wzdev::kMatchCompTitleCell, 80) &&
           !FourQuizBand(f);
}
// The own map of Japan comes with the title, squeezed to three quarters of its width (the continue
// map's parts, tools/devdata/gameoverdata.h), and no prefecture lit on it: the card's map is new and
// the development data's CPUs come from no prefecture (their area column is 0), so nothing is
// stamped and no opponent's block comes in.
constexpr float kCompMapScaleX = 0.75f;
bool MatchCompOwnMap(Road&, const Frame& f)
{
    const wzdev::ContinueMapPart& japan = wzdev::kContinueMapJapan;
    if (!Covers(f, SpriteBox(japan.x * kCompMapScaleX, japan.y, japan.w * kCompMapScaleX, japan.h, 6), japan.cell,
                70)) {
        return false;
    }
    const wzdev::ContinueMapPart& block = wzdev::kContinueMapBlock;
    for (int32_t p = 1; p <= 47; ++p) {
        const wztest::Box b = SpriteBox(wzdev::ContinueMapBoxX(p) * kCompMapScaleX, wzdev::ContinueMapBoxY(p),
                                        block.w * kCompMapScaleX, block.h, 1);
        if (CellPixels(f, b, block.cell) * 10 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1)) {
            return false;
        }
    }
    return true;
}
// Each player is introduced in turn, up to the round menu. The own seat's special marks come up
// above its plate, one a place of the anchor's (tools/devdata/fourstartdata.h): every player here is
// of the no-sub-ranking class (a mark without a picture, the first) and a newcomer to its league
// (its league's mark, the second).
// A target mark would come up at the screen's own place for each opponent, but a new card's map is
// on its first stage, which marks no target: none comes on this road's course.
constexpr float kTargetMarkX[3] = {383.0f, 640.0f, 894.0f}, kTargetMarkY = 322.0f;
constexpr int32_t kMatchCompMarkCell = 12;
constexpr float kMatchCompMarkSide = 48.0f;
// Each seat's panel on the matching scene's board shows the seat's view whole, squeezed into the
// panel (tools/devdata/fourstartdata.h): the seat's avatar in its middle (its skin-coloured hands),
// and while the seat is introduced its map of Japan (the continue map's part, at the view's left).
// The own seat's panel lies under the own map until the last opponent's entry, so its map is not
// told from the own map: the opponents' maps are read.
constexpr int kPanelAvatarPixels = 40, kPanelMapPixels = 200;
void SeatPanels(Road& road, const Frame& f)
{
    RoadNational& n = National(road);
    for (int s = 0; s < 4; ++s) {
        const wztest::Box panel = SpriteBox(wzdev::kMatchCompPlateX[s], wzdev::kMatchCompBoardY,
                                            wzdev::kMatchCompBoardW, wzdev::kMatchCompBoardH, 2);
        if (s > 0 && CellPixels(f, panel, wzdev::kContinueMapJapan.cell) > kPanelMapPixels &&
            !(n.m_panelMaps & 1 << s)) {
            n.m_panelMaps |= 1 << s;
            std::printf("the board's panel of seat %d: its map\n", s);
        }
        if (wztest::ColourPixels(f, panel, wzdev::kCharaSkinColour & 0xFFFFFFu) > kPanelAvatarPixels &&
            !(n.m_panelAvatars & 1 << s)) {
            n.m_panelAvatars |= 1 << s;
            std::printf("the board's panel of seat %d: its avatar\n", s);
        }
    }
}
bool RoundMenu(Road&, const Frame& f);
bool OpponentsIntroduced(Road& road, const Frame& f)
{
    SeatPanels(road, f);
    for (int k = 0; k < 3; ++k) {
        const float side = wzdev::kMatchCompTargetSide;
        if (Covers(f, SpriteBox(kTargetMarkX[k], kTargetMarkY, side, side), wzdev::kMatchCompTargetCell, 70)) {
            National(road).m_marksSeen |= 1 << k;
        }
    }
    // The first two places (the later ones lie under the battle's tutorial window, should one come).
    for (int j = 0; j < 2; ++j) {
        const float x = wzdev::kMatchCompPlateX[0] - 80.0f + 40.0f * float(j);
        if (Covers(f, SpriteBox(x, wzdev::kMatchCompMarkY, kMatchCompMarkSide, kMatchCompMarkSide, 10),
                   kMatchCompMarkCell, 60)) {
            National(road).m_ownMarkSeen = true;
        }
    }
    return National(road).m_marksSeen == 0 && National(road).m_ownMarkSeen && National(road).m_panelMaps == 14 &&
           National(road).m_panelAvatars == 15 && RoundMenu(road, f);
}
// The round menu: its frame, and the three rounds' names one below the other inside it.
bool RoundMenu(Road&, const Frame& f)
{
    if (!Covers(f, SpriteBox(wzdev::kRoundMenuX, wzdev::kRoundMenuY, 600, 360), wzdev::kRoundMenuFrameCell, 40)) {
        return false;
    }
    return std::all_of(std::begin(wzdev::kRoundMenuLineY), std::end(wzdev::kRoundMenuLineY), [&](float y) {
        return Covers(f, SpriteBox(wzdev::kRoundMenuX, y, wzdev::kRoundMenuNameW, wzdev::kRoundMenuNameH),
                      wzdev::kRoundMenuNameCell, 80);
    });
}

// Near-black pixels in the box (text the screens print in black).
int DarkIn(const Frame& f, const wztest::Box& b)
{
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            const uint32_t p = f.At(x, y);
            n += (p & 0xFF) < 48 && ((p >> 8) & 0xFF) < 48 && ((p >> 16) & 0xFF) < 48 ? 1 : 0;
        }
    }
    return n;
}
// Each round's description, printed in black above its name inside the menu's frame (every round
// of the national match is a four-player quiz, each with its description).
bool RoundMenuDescriptions(Road& road, const Frame& f)
{
    return RoundMenu(road, f) &&
           std::all_of(std::begin(wzdev::kRoundMenuLineY), std::end(wzdev::kRoundMenuLineY), [&](float y) {
               const int top = int(y - wzdev::kRoundMenuNameH / 2.0f) - 24;
               return DarkIn(f, {332, top, 692, top + 18}) > 120;
           });
}
// After the menu the advance rates: their header, the own player's panel and the three opponents'
// panels at the header's places (tools/devdata/fourstartdata.h).
bool AdvanceRates(Road&, const Frame& f)
{
    const wztest::Box header =
        SpriteBox(wzdev::kMatchCompRateX, wzdev::kMatchCompRateY, wzdev::kMatchCompRateW, wzdev::kMatchCompRateH);
    // An opponent above the own rate has its attention mark over its panel.
    return Covers(f, header, wzdev::kMatchCompRateCell, 70) &&
           std::all_of(std::begin(wzdev::kMatchCompPanelX), std::end(wzdev::kMatchCompPanelX), [&](float x) {
               return Covers(f, SpriteBox(x, wzdev::kMatchCompPanelY, wzdev::kMatchCompPanelW, wzdev::kMatchCompPanelH),
                             wzdev::kMatchCompPanelCell, 50);
           });
}

// The seats' plates along the bottom (the name plate sheet's cell 12), each with its player's name
// printed in black on it (the card's or a CPU's, whichever the draw gives).
// The glyphs' pixels on a plate's blue board: their blue channel well below the board's.
int NameOnPlate(const Frame& f, const wztest::Box& b)
{
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            n += (f.At(x, y) & 0xFF) < 120 ? 1 : 0;
        }
    }
    return n;
}
bool CompositionPlates(Road&, const Frame& f)
{
    return std::all_of(std::begin(wzdev::kMatchCompPlateX), std::end(wzdev::kMatchCompPlateX), [&](float x) {
        const int cx = int(x), cy = int(wzdev::kMatchCompPlateY);
        return Covers(f, SpriteBox(x, wzdev::kMatchCompPlateY, 240.0f, 60.0f), 12, 40) &&
               NameOnPlate(f, {cx - 110, cy - 16, cx + 110, cy + 16}) > 60;
    });
}

// The own player's name as its plate prints it (the card's, or the guest's the program drew).
std::string g_ownPlateName;
// A guest's name, "ゲスト" and a number from 1 to 100, the longest number first ("ゲスト7" is found at
// the start of "ゲスト74"); empty when none is printed there. Its first two letters tell whether to
// look: the finder's last glyph takes its whole cell, which reaches into the next glyph's, so a name's
// full "ゲスト" is not told where the digit after it starts at its cell's left ("ゲスト84").
std::string GuestNameIn(const Frame& f, const wztest::Box& within, float size)
{
    if (FindText(f, "ゲス", nullptr, within, size)) {
        for (int n = 100; n >= 1; --n) {
            const std::string name = "ゲスト" + std::to_string(n);
            if (FindText(f, name, nullptr, within, size)) {
                return name;
            }
        }
    }
    return {};
}
// The own plate of the name-plate overlay on the quiz screen, bottom left where the mode select put
// it (base (122, 596), the 240 x 60 plate drawn at half size), with the player's name at the plate's
// text size (26) black over the plate's blue (cell 12) and the quiz screen's cell-6 part across its
// right half. The glyphs' cores are black, their edges the ground darkened; both grounds' blue is
// 192 or more, so a pixel of the plate's box whose blue is below the lower ground's by a third or
// more is a stroke (the rest of the window black for the text finder).
bool OwnPlateName(Road& road, const Frame& f)
{
    const wztest::Box plate = {64, 582, 186, 610};
    const uint32_t cutoff = std::min(wzdev::QuizCellColour(12) & 0xFFu, wzdev::QuizCellColour(6) & 0xFFu) * 2 / 3;
    Frame strokes = f;
    for (size_t i = 0; i < strokes.px.size(); ++i) {
        const int x = int(i % wztest::kWindowWidth), y = int(i / wztest::kWindowWidth);
        strokes.px[i] = plate.Has(x, y) && (f.px[i] & 0xFFu) < cutoff ? 0x00FFFFFFu : 0u;
    }
    const wztest::Box within = {40, 560, 260, 630};
    const float size = 26.0f / 32.0f;
    if (road.CardPlayer()) {
        g_ownPlateName = kCardName;
        return FindText(strokes, kCardName, nullptr, within, size);
    }
    g_ownPlateName = GuestNameIn(strokes, within, size);
    return !g_ownPlateName.empty();
}

// The round result stands the seats' plates on its columns (tools/devdata/roundresultdata.h) at
// the point bases' row (y 523), each name white at the plates' size 26 centred on its column: the
// own player's (as its quiz-screen plate printed it) at the place its points gave, a CPU's at each
// other place ("CPU" and its row, or "ゲスト" and a number for a CPU standing in for a guest).
bool RoundResultNames(Road&, const Frame& f)
{
    const float size = 26.0f / 32.0f;
    int own = 0;
    for (const float x : wzdev::kRoundColumnX) {
        const wztest::Box column = {int(x) - 130, 490, int(x) + 130, 556};
        if (!g_ownPlateName.empty() && FindText(f, g_ownPlateName, nullptr, column, size)) {
            ++own;
        } else if (!FindText(f, "CPU", nullptr, column, size) && GuestNameIn(f, column, size).empty()) {
            return false;
        }
    }
    return own >= 1;
}

// A four-player score plate's figure (tools/devdata/nameplatedata.h): on the seat's plate, where its
// position part stands it, the ones' square, then the tens', the hundreds' and the sign's each 12
// pixels further left, each told by the cell all of its middle shows (a digit d in cell d, the
// sign's cell 0, or 1 when negative; a place no digit was ever written in has no cell and shows
// plain white). False unless the ones show a digit, the higher places a digit or (above the
// number's first digit) white, and the sign 0 or 1.
bool SeatPlateScore(const Frame& f, int32_t seat, int32_t* score)
{
    constexpr int32_t kUnwritten = 16;
    const int x = int(wzdev::NamePlateSeatX(seat) + wzdev::kNamePlateOnesX),
              y = int(wzdev::kNamePlateSeatY + wzdev::kNamePlateDigitsY);
    int32_t cells[4];
    for (int place = 0; place < 4; ++place) {
        const int cx = x - int(wzdev::kNamePlateDigitStep) * place;
        const wztest::Box middle = {cx - 2, y - 2, cx + 1, y + 1};
        cells[place] = ColourPixels(f, middle, 0xFFFFFF) == 16 ? kUnwritten : -1;
        for (int32_t cell = 0; cell < 16 && cells[place] < 0; ++cell) {
            cells[place] = CellPixels(f, middle, cell) == 16 ? cell : -1;
        }
    }
    if (cells[0] < 0 || cells[0] > 9 || cells[3] < 0 || cells[3] > 1) {
        return false;
    }
    int32_t value = 0, scale = 1;
    bool above = false; // a blank place met: every place above it blank too
    for (int place = 0; place < 3; ++place, scale *= 10) {
        const int32_t c = cells[place];
        if (c == kUnwritten && place > 0) {
            above = true;
        } else if (c >= 0 && c <= 9 && !above) {
            value += c * scale;
        } else {
            return false;
        }
    }
    *score = cells[3] == 1 ? -value : value;
    return true;
}
// The buzzer quiz of a round before the last opens the seats' score plates once its first question
// is judged (whoever answered): the own seat's plate (seat 0) shows 0, as the own player never
// buzzes, and seats 1 and 3 each a figure (a CPU's score, counting up where it answered right).
// Seat 2's digits stand under the buzzer quiz's own panel (the development layout's, across the
// window's lower right) and are not read.
bool SeatPlateFigures(Road&, const Frame& f)
{
    int32_t own = -1, other = -1;
    return SeatPlateScore(f, 0, &own) && own == 0 && SeatPlateScore(f, 1, &other) && SeatPlateScore(f, 3, &other);
}

// The four-player stage of the quiz (its sheets' blue band across the window, left and right of
// the podiums) with a question's text coming in white on the row of the question (the round's
// stage changes from round to round; the band stays).
int WhiteIn(const Frame& f, const wztest::Box& b)
{
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            const uint32_t p = f.At(x, y);
            n += (p & 0xFF) >= 200 && ((p >> 8) & 0xFF) >= 200 && ((p >> 16) & 0xFF) >= 200 ? 1 : 0;
        }
    }
    return n;
}
bool FourPlayerStage(const Frame& f)
{
    const auto band = [&](const wztest::Box& b) {
        int n = 0;
        for (int y = b.y0; y <= b.y1; y += 2) {
            for (int x = b.x0; x <= b.x1; x += 2) {
                const uint32_t p = f.At(x, y);
                const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), bl = int(p & 0xFF);
                n += std::abs(r - 0x30) <= 8 && std::abs(g - 0x60) <= 8 && std::abs(bl - 0xC0) <= 8 ? 1 : 0;
            }
        }
        return n * 4 * 2 >= (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
    };
    return band({0, 310, 120, 410}) && band({904, 310, 1023, 410});
}
// A round's result over the stage: its title in the middle (tools/devdata/roundresultdata.h).
const wztest::Box kRoundResultTitle = SpriteBox(512, 300, 400, 64);
bool RoundResult(Road&, const Frame& f) { return FourPlayerStage(f) && Covers(f, kRoundResultTitle, 2, 70); }
// The round's placings: a rank badge on each of the four columns of the result's anchor (its
// elements 5-8), whoever took which place.
bool RankBadges(const Frame& f)
{
    for (float x : wzdev::kRoundColumnX) {
        const wztest::Box b = SpriteBox(x, wzdev::kRoundRankY, wzdev::kRoundRankW, wzdev::kRoundRankH, 6);
        if (!Covers(f, b, wzdev::kRoundRankCell, 40)) {
            return false;
        }
    }
    return true;
}
bool RoundPlacings(Road&, const Frame& f) { return FourPlayerStage(f) && RankBadges(f); }
// A round's first place where the own player leads: the winner's board and its caption over the
// stage (tools/devdata/roundresultdata.h; the board grows in from a little smaller), and the own
// name white across the board's middle: as many glyphs as the name has characters (the card's
// name, in letters), each a run of columns holding white on the board's lit ground (the name
// place's own 2-pixel mark left out), together centred on the name's place and as tall as capitals
// of the winner text's size (64: the seats' names at 26 stand half as tall). The text renderer's
// font is not the printer's, so its glyphs are counted rather than matched; a CPU winner's name
// ("CPU" and its row) has fewer.
bool OwnFirstPlaceBanner(Road&, const Frame& f)
{
    const wztest::Box board = SpriteBox(wzdev::kRoundWinnerBaseX, wzdev::kRoundWinnerBaseY, wzdev::kRoundWinnerBaseW,
                                        wzdev::kRoundWinnerBaseH);
    const wztest::Box caption =
        SpriteBox(wzdev::kRoundWinnerX, wzdev::kRoundWinnerY, wzdev::kRoundWinnerW, wzdev::kRoundWinnerH);
    if (!FourPlayerStage(f) || !Covers(f, board, wzdev::kRoundWinnerBaseCell, 50) ||
        !Covers(f, caption, wzdev::kRoundWinnerCell, 70) || g_ownPlateName.empty()) {
        return false;
    }
    const auto white = [&](int x, int y) {
        const uint32_t p = f.At(x, y);
        return (p >> 16 & 0xFF) > 120 && (p >> 8 & 0xFF) > 120 && (p & 0xFF) > 120;
    };
    int glyphs = 0, left = -1, right = -1, top = wztest::kWindowHeight, bottom = -1;
    int runStart = -1;
    for (int x = board.x0; x <= board.x1 + 1; ++x) {
        bool lit = false;
        for (int y = board.y0; x <= board.x1 && y <= board.y1; ++y) {
            if (white(x, y)) {
                lit = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (lit && runStart < 0) {
            runStart = x;
        } else if (!lit && runStart >= 0) {
            if (x - runStart >= 4) {
                ++glyphs;
                left = left < 0 ? runStart : left;
                right = x - 1;
            }
            runStart = -1;
        }
    }
    const int x = int(wzdev::kRoundWinnerNameX);
    return glyphs == int(g_ownPlateName.size()) && std::abs((left + right) / 2 - x) <= 12 && bottom - top + 1 >= 40;
}

// The four-player buzzer quiz's answer panels once the own seat has buzzed: one of the development
// data's buzzer or news questions told by its right answer and a wrong one on the panels' buttons (the
// panel of the one-against-one match, at the stage's lower half), and where the right one stands.
bool FourPlayerAnswerPanels(Road& road, const Frame& f)
{
    constexpr wztest::Box kFourPanels = {100, 300, 924, 767};
    if (!FourPlayerStage(f)) {
        return false;
    }
    static const std::vector<wztest::RoadQuestion> news = wztest::RoadNewsQuestions();
    std::vector<const wztest::RoadQuestion*> all;
    for (const auto* list : {&road.Questions(), &news}) {
        for (const wztest::RoadQuestion& q : *list) {
            all.push_back(&q);
        }
    }
    for (const wztest::RoadQuestion* pq : all) {
        const wztest::RoadQuestion& q = *pq;
        wztest::TextSpot right;
        if (FindText(f, q.right, &right, kFourPanels) &&
            std::any_of(q.wrongs.begin(), q.wrongs.end(),
                        [&](const std::string& w) { return FindText(f, w, nullptr, kFourPanels); })) {
            road.m_pQuestion = &q;
            road.m_rightAnswer = right;
            return true;
        }
    }
    return false;
}
// The first question judged where the own seat answered right: its plate shows the buzzer's
// points (above 0), the CPUs' seats 1 and 3 a figure each.
bool SeatPlateOwnRight(Road&, const Frame& f)
{
    int32_t own = -1, other = -1;
    return SeatPlateScore(f, 0, &own) && own > 0 && SeatPlateScore(f, 1, &other) && SeatPlateScore(f, 3, &other);
}
// The own first place's bonus panel (tools/devdata/roundresultdata.h: its cell under the winner's
// board), shown while the board stands: the own player leads with a score above 0.
bool OwnFirstPlaceBonus(Road& road, const Frame& f)
{
    return OwnFirstPlaceBanner(road, f) && Covers(f, SpriteBox(512, 500, 360, 80), 8, 60);
}

// A question of a round: the stage, the question's text coming in, no round result over it.
bool RoundQuestion(Road&, const Frame& f)
{
    return FourPlayerStage(f) && WhiteIn(f, {200, 95, 824, 135}) > 150 && CellPixels(f, kRoundResultTitle, 2) < 500;
}

// After the last round the qualifying result: its board over the middle, then its judgement banner
// (the own player through to the play-off, top, first or out: cells 11, 12 and 13 of its sheet).
bool QualifyingBoard(Road&, const Frame& f) { return Covers(f, SpriteBox(512, 400, 800, 480, 48), 5, 50); }
bool QualifyingBanner(Road&, const Frame& f)
{
    const wztest::Box b = SpriteBox(512, 150, 400, 64);
    return Covers(f, b, 11, 70) || Covers(f, b, 12, 70) || Covers(f, b, 13, 70);
}
// The plates of the four placings, one a row from the top of the board down, 90 pixels apart (the
// plate's left half: its score panel stands over its right end, a stamp left of it; its name's
// glyphs cover a part).
bool QualifyingPlates(const Frame& f)
{
    for (int32_t p = 0; p < 4; ++p) {
        if (!Covers(f, SpriteBox(502, 245.0f + 90.0f * float(p), 196, 64), 6, 50)) {
            return false;
        }
    }
    return true;
}
// Where no banner's rule holds, the placing's label below the board (cell 9; moved right by up to
// 230 pixels with the placing) says it instead. The placings' plates stand while it shows.
bool QualifyingJudgement(Road& road, const Frame& f)
{
    return (QualifyingBanner(road, f) || CellPixels(f, {392, 644, 970, 676}, 9) > 200 * 32) && QualifyingPlates(f);
}
// The play-off's quiz type choice between the top two: its title and the quiz types' board
// (tools/devdata/resultsdata.h).
bool PlayOffChoice(Road&, const Frame& f)
{
    return Covers(f, SpriteBox(512, 120, 384, 64), wzdev::kQuizSelectTitleCell, 70) &&
           Covers(f, SpriteBox(512, 420, 480, 240), wzdev::kQuizSelectCoverCell, 40);
}
// After the qualifying result the course it took: the play-off's choice, or the game result's
// first page (the experience page, a pro's pro page).
bool FirstResultPage(Road& road, const Frame& f);
bool PageMark(const Frame& f, const wzdev::ResultPageMark& m);
bool PlayOffOrGameResult(Road& road, const Frame& f)
{
    if (PlayOffChoice(road, f)) {
        National(road).m_playOff = 1;
    } else if (FirstResultPage(road, f) || PageMark(f, wzdev::kResultSpMatchMark)) {
        // (A special match's result opens the game result before its pages.)
        National(road).m_playOff = 0;
    }
    return National(road).m_playOff >= 0;
}
// The play-off VS opens with its versus intro: "VS" between the own name and a CPU's.
bool PlayOffIntro(Road& road, const Frame& f)
{
    if (National(road).m_guest) {
        return VersusIntro(road, f);
    }
    return FindText(f, "VS", nullptr, kIntroMark) && FindText(f, kCardName, nullptr, kIntroOwnName) &&
           FindText(f, "CPU", nullptr, kIntroRivalName);
}
// The versus result of the play-off (tools/devdata/matchresultsdata.h): both players' names on
// their podiums and each score plate's bar under its digits, read where it runs out beside its
// podium (the podium's screen is of the bar's colour), with nothing of it just above.
bool PlayOffResult(Road&, const Frame& f)
{
    const int y = int(wzdev::kResultPlateY + wzdev::kResultPlateBelow);
    const auto bar = [&](int x0, int x1) {
        return Covers(f, {x0, y - 3, x1, y + 2}, wzdev::kResultPlateCell, 50) &&
               CellPixels(f, {x0, y - 14, x1, y - 10}, wzdev::kResultPlateCell) == 0;
    };
    const int own = int(wzdev::kResultOwnPlateX), rival = int(wzdev::kResultRivalPlateX);
    const int half = int(wzdev::kResultPlateW / 2.0f);
    return bar(own + half - 46, own + half - 4) && bar(rival - half + 4, rival - half + 46) &&
           WhiteIn(f, {own - 70, 345, own + 70, 375}) > 40 && WhiteIn(f, {rival - 70, 345, rival + 70, 375}) > 40;
}
// Then its banner over the stage (a win, a loss or a draw: a loss's comes 240 frames late) and both
// scores on their plates' line, each digit in its own cell (tools/devdata/matchresultsdata.h): a
// higher score is the banner's winner (equal scores are decided by the placing).
bool PlateScore(const Frame& f, float plateX, int32_t* value)
{
    const int y = int(wzdev::kResultPlateY), r = 5;
    const auto digitAt = [&](float x) { return CellIn(f, {int(x) - r, y - r, int(x) + r, y + r}); };
    for (int32_t c = 0; c < 3; ++c) {
        const float ones = plateX + wzdev::ResultOnesX(c);
        int32_t v = 0, scale = 1, top = 0;
        bool read = true;
        for (int32_t k = 0; k <= c && read; ++k) {
            top = digitAt(ones - wzdev::kResultDigitStep * float(k));
            read = top >= 0 && top <= 9;
            v += top * scale;
            scale *= 10;
        }
        if (!read || (c > 0 && top == 0)) {
            continue;
        }
        const int32_t left = digitAt(ones - wzdev::kResultDigitStep * float(c + 1));
        if (left >= 0 && left <= 9) {
            continue; // a longer number
        }
        *value = left == wzdev::kResultSignCell ? -v : v;
        return true;
    }
    return false;
}
bool PlayOffBannerAndScores(Road&, const Frame& f)
{
    const wztest::Box b = SpriteBox(wzdev::kResultBannerX, wzdev::kResultBannerY, 320, 64);
    const bool won = Covers(f, b, wzdev::kResultWinCell, 70), lost = Covers(f, b, wzdev::kResultLoseCell, 70);
    if (!won && !lost && !Covers(f, b, wzdev::kResultDrawCell, 70)) {
        return false;
    }
    int32_t own = 0, rival = 0;
    if (!PlateScore(f, wzdev::kResultOwnPlateX, &own) || !PlateScore(f, wzdev::kResultRivalPlateX, &rival)) {
        return false;
    }
    return own == rival || (own > rival ? won : lost);
}
// Then its three statistic rows below the scores (tools/devdata/matchresultsdata.h), whatever the
// VS's quiz kind: each row's background on its anchor, the own and the rival value on their plates
// (a narrow plate's ones and tens, a wide one's ones to thousands, each digit in its digit's cell; a
// digit the plate does not draw shows no cell: the narrow tens below 10, the wide thousands below
// 1000, all of a wide 0 that shows its label's mark instead), and the better side's marker, whose
// ends stand out of the row left and right in the better side's cell: none when the values are
// equal, one when a narrow row's values differ (a narrow row's better side is the higher or the
// lower value; a wide row's average of nothing is even).
struct StatPlate {
    bool wide = false;
    int32_t value = -1;
};
bool ReadStatPlate(const Frame& f, float x, float y, StatPlate* plate)
{
    const int yi = int(y);
    const auto digit = [&](float dx) { return CellIn(f, {int(x + dx) - 4, yi - 4, int(x + dx) + 4, yi + 4}); };
    // The plate's right end between its ones digit and its end (a wide plate's ones stand where a
    // narrow one ends; its label's mark right of its end).
    const auto end = [&](float half, int in) {
        return Covers(f, {int(x + half) - in - 2, yi - 4, int(x + half) - in, yi + 4}, wzdev::kResultStatPlateCell, 70);
    };
    plate->wide = end(wzdev::kResultWidePlateW / 2.0f, 4);
    if (!plate->wide && !end(wzdev::kResultNarrowPlateW / 2.0f, 1)) {
        return false;
    }
    const auto isDigit = [](int32_t d) { return d >= 0 && d <= 9; };
    // A wide plate's ones to thousands; a narrow one's ones and tens (the offsets' middle two).
    int32_t d[4] = {-1, -1, -1, -1};
    for (int32_t k = 0; k < (plate->wide ? 4 : 2); ++k) {
        d[k] = digit(wzdev::kResultStatDigitDx[plate->wide ? k : k + 1]);
    }
    if (!plate->wide) {
        if (!isDigit(d[0]) || !(isDigit(d[1]) ? d[1] > 0 : d[1] == -1)) {
            return false;
        }
        plate->value = d[0] + (isDigit(d[1]) ? 10 * d[1] : 0);
        return true;
    }
    const int32_t mark = digit(wzdev::kResultStatZeroDx);
    if (d[0] == -1 && d[1] == -1 && d[2] == -1 && d[3] == -1) {
        plate->value = 0;
        return mark >= 1 && mark <= 3; // the empty form of label mark - 1
    }
    if (!isDigit(d[0]) || !isDigit(d[1]) || !isDigit(d[2]) || !(isDigit(d[3]) ? d[3] > 0 : d[3] == -1)) {
        return false;
    }
    plate->value = d[0] + 10 * d[1] + 100 * d[2] + (isDigit(d[3]) ? 1000 * d[3] : 0);
    return true;
}
bool VersusStatRows(const Frame& f)
{
    for (int32_t r = 0; r < 3; ++r) {
        const float x = wzdev::kResultRowsX, y = wzdev::kResultRowsY + float(r - 1) * wzdev::kResultRowStep;
        // The background, or the better side's marker where it stands in front of it.
        const wztest::Box row = SpriteBox(x, y, wzdev::kResultRowW, wzdev::kResultRowH, 6);
        const int64_t shown = int64_t(CellPixels(f, row, wzdev::kResultRowCell)) +
                              CellPixels(f, row, wzdev::kResultOwnBetterCell) +
                              CellPixels(f, row, wzdev::kResultRivalBetterCell);
        if (shown * 100 < int64_t(row.x1 - row.x0 + 1) * (row.y1 - row.y0 + 1) * 70) {
            return false;
        }
        StatPlate own, rival;
        if (!ReadStatPlate(f, x - 88.0f, y + 16.0f, &own) || !ReadStatPlate(f, x + 88.0f, y + 16.0f, &rival) ||
            own.wide != rival.wide) {
            return false;
        }
        // The marker's ends, left and right of the background, both in the better side's cell.
        const float half = wzdev::kResultRowW / 2.0f, out = half * wzdev::kResultMarkScaleX;
        const int yi = int(y);
        const wztest::Box left = {int(x - out) + 3, yi - 3, int(x - half) - 3, yi + 3};
        const wztest::Box right = {int(x + half) + 3, yi - 3, int(x + out) - 3, yi + 3};
        const auto marked = [&](int32_t cell) { return Covers(f, left, cell, 70) && Covers(f, right, cell, 70); };
        const bool ownBetter = marked(wzdev::kResultOwnBetterCell), rivalBetter = marked(wzdev::kResultRivalBetterCell);
        const bool none = CellPixels(f, left, wzdev::kResultOwnBetterCell) == 0 &&
                          CellPixels(f, left, wzdev::kResultRivalBetterCell) == 0 &&
                          CellPixels(f, right, wzdev::kResultOwnBetterCell) == 0 &&
                          CellPixels(f, right, wzdev::kResultRivalBetterCell) == 0;
        if (own.value == rival.value ? !none : !own.wide && !ownBetter && !rivalBetter) {
            return false;
        }
    }
    return true;
}
// The game result's experience page (the card player is no pro): its base's mark beside the middle
// (tools/devdata/gameoverdata.h).
bool ExperienceMark(const Frame& f)
{
    return Covers(
        f, SpriteBox(wzdev::kResultExpMarkX, wzdev::kResultExpMarkY, wzdev::kResultExpMarkW, wzdev::kResultExpMarkH),
        wzdev::kResultExpMarkCell, 80);
}
// Another page of the game result: its mark at its place.
bool PageMark(const Frame& f, const wzdev::ResultPageMark& m)
{
    return Covers(f, SpriteBox(m.x, m.y, wzdev::kResultExpMarkW, wzdev::kResultExpMarkH), m.cell, 80);
}
bool FirstResultPage(Road& road, const Frame& f)
{
    if (National(road).m_exam) {
        return PageMark(f, wzdev::kResultLicenceTestMark);
    }
    return National(road).m_pro ? PageMark(f, wzdev::kResultProMark) : ExperienceMark(f);
}
// The result league plate the top shows beside its pages from its first frame (outside doubles):
// the plate in its cell at its place in the left column, its league text below it. The text holds
// the league as its frame of clip 0, the clip the development sheets grow from half size: it
// stands at half its size.
bool ResultLeaguePlate(const Frame& f)
{
    const wzdev::ResultPageMark& m = wzdev::kResultLeaguePlateMark;
    return Covers(f, SpriteBox(m.x, m.y, wzdev::kResultLeaguePlateW, wzdev::kResultLeaguePlateH, 4), m.cell, 80) &&
           Covers(f, SpriteBox(m.x, wzdev::kResultLeagueTextY, 12.0f, 6.0f, 1), wzdev::kResultLeagueTextCell, 70);
}
// The bonus chance's lottery (tools/devdata/bonuschancedata.cpp): its title across the top.
bool BonusChanceTitle(const Frame& f) { return Covers(f, SpriteBox(512, 120, 600, 120), 3, 70); }
// The bonus chance's prize popup: its title across the top (every prize type's popup has one).
bool BonusChancePopup(const Frame& f) { return Covers(f, SpriteBox(512, 160, 600, 80), 14, 60); }
// The prize's picture on the popup's window: the gloves' thumbnail (256 x 256, its own colour), the
// prize of every development card's normal chance (tools/devdata/zinger_chance35.ini), nearly whole.
bool BonusChancePrizePicture(const Frame& f)
{
    const int x = int(wzdev::kBonusChancePictureX), y = int(wzdev::kBonusChancePictureY);
    return ColourPixels(f, {x - 128, y - 128, x + 127, y + 127}, wzdev::kBonusChancePrizeColour & 0xFFFFFFu) >
           256 * 256 * 3 / 4;
}
// The item get (tools/devdata/entrydata.cpp): its plate above its base.
bool ItemGetPage(const Frame& f)
{
    return Covers(f, SpriteBox(512, 200, 700, 80), 4, 70) && Covers(f, SpriteBox(512, 420, 760, 400), 5, 70);
}
// The save: the player data's panel over the window (tools/devdata/gradedata.h), the countdown's
// seconds in the general bar.
bool SavePanel(const Frame& f)
{
    return Covers(f, SpriteBox(wzdev::kGradePanelX, wzdev::kGradePanelY, wzdev::kGradePanelW, wzdev::kGradePanelH, 40),
                  wzdev::kGradePanelCell, 70);
}
// The save's grade panel (after the match, the grade screen's mode 1): the kinds of this game come
// first, so its first four-player row is the qualifying's kind, and a two-player row (the
// play-off's kind) stands exactly when the play-off was played. Each shows grade 0 (none): the
// card brings no records, and a game against CPUs only leaves the player's own places and results
// empty. The placement graph's column 0 is this game: its mark (its indicator, or the league's
// label over it when the game moved the league) stands in one of the upper two places (champion
// or runner-up) exactly when the play-off was played.
bool SaveGradeRows(Road& road, const Frame& f)
{
    if (!SavePanel(f)) {
        return false;
    }
    const float x4 = wzdev::kGradeRow4PX, x2 = wzdev::kGradeRow2PX;
    const auto rowCells = [&f](float x, int32_t row, int32_t cell) {
        return CellPixels(f, SpriteBox(x, wzdev::GradeRowY(row), wzdev::kGradeRowW, wzdev::kGradeRowH, 8), cell);
    };
    const int32_t kind = GradeRowDigit(f, x4, 0, 4);
    if (rowCells(x4, 0, wzdev::kGradeRow4PCell) < 5000 || kind < 0 || kind > 9 || GradeRowDigit(f, x4, 0, 7) != 0) {
        return false;
    }
    const bool playOff = National(road).m_playOff == 1;
    const bool twoPlayerRow = rowCells(x2, 0, wzdev::kGradeRow2PCell) >= 5000;
    if (twoPlayerRow != playOff || (playOff && GradeRowDigit(f, x2, 0, 7) != 0)) {
        return false;
    }
    // The upper two places only: a bar of the label's cell stands across the third place's row.
    int32_t upper = 0;
    for (int32_t r = 0; r < 2; ++r) {
        const int x = int(wzdev::GradeGraphX(0)), y = int(wzdev::GradeGraphY(r));
        upper +=
            GradeIndicatorAt(f, 0, r) || CellPixels(f, {x - 14, y - 14, x + 14, y + 14}, wzdev::kGradeLabelCell) > 150
                ? 1
                : 0;
    }
    return upper == (playOff ? 1 : 0);
}
// ---- the continue map (tools/devdata/gameoverdata.h): each part in a cell and at a place of its own

// A part's cell over most of its box (a margin inside its edges).
bool ContinueMapPartShown(const Frame& f, const wzdev::ContinueMapPart& p, int percent = 70, float dx = 0.0f,
                          float dy = 0.0f)
{
    return Covers(f, SpriteBox(p.x + dx, p.y + dy, p.w, p.h, 6), p.cell, percent);
}
// The figure of a part's digit quads (-1 none readable).
int32_t ContinueMapFigure(const Frame& f, const wzdev::ContinueMapPart& p)
{
    return DigitRow(f, SpriteBox(p.x, p.y, p.w, p.h, 2), 2);
}
// The map of Japan with the count it still needs above it, the level plate and the bonus stamp
// card (under its stamps, at least its edges): shown from the screen's opening until it leaves.
bool ContinueMapShown(const Frame& f)
{
    const int32_t remaining = ContinueMapFigure(f, wzdev::kContinueMapRemaining);
    return ContinueMapPartShown(f, wzdev::kContinueMapJapan) && ContinueMapPartShown(f, wzdev::kContinueMapLevel) &&
           ContinueMapPartShown(f, wzdev::kContinueMapCard, 30) && remaining >= 0 && remaining <= 47;
}
bool ContinueMap(const Frame& f) { return ContinueMapShown(f); }
// The stamps on the card: how many fill its slots from the first (-1: a slot left empty before one
// filled, or a part of one).
int32_t ContinueMapStamps(const Frame& f)
{
    const wzdev::ContinueMapPart& card = wzdev::kContinueMapCard;
    return StampsFromTheFirst(f, wzdev::kContinueMapStamp, 16, [&](int32_t s) {
        return std::make_pair(card.x + wzdev::ContinueMapSlotX(s), card.y + wzdev::ContinueMapSlotY(s));
    });
}
// The map's prefecture boxes: how many are lit, each carrying its own prefecture's number (-1: a
// lit box with another number, or a part of one).
int32_t ContinueMapBoxes(const Frame& f)
{
    const wzdev::ContinueMapPart& block = wzdev::kContinueMapBlock;
    int32_t n = 0;
    for (int32_t p = 1; p <= 47; ++p) {
        const wztest::Box b = SpriteBox(wzdev::ContinueMapBoxX(p), wzdev::ContinueMapBoxY(p), block.w, block.h, 1);
        const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        const int lit = CellPixels(f, b, block.cell);
        if (lit * 10 >= area * 4) {
            if (DigitRow(f, b, 2) != p) {
                return -1;
            }
            ++n;
        } else if (lit * 10 > area) {
            return -1;
        }
    }
    return n;
}
// The count a round of the map asks for: its prefectures are the lit boxes and those still needed.
bool ContinueMapRoundTarget(int32_t boxes, int32_t remaining)
{
    for (const int32_t target : {10, 20, 30, 40, 47}) {
        if (remaining > 0 ? boxes + remaining == target : boxes >= target) {
            return true;
        }
    }
    return false;
}
// The defeated opponents' panel: the number of plates on it, from the first (0 no panel). The panel
// is read below its plates between the first two (the defeat scenes stand over its upper part once
// it idles, and over the plates: these are counted while it comes in).
int32_t ContinueMapPlates(const Frame& f)
{
    const wzdev::ContinueMapPart& base = wzdev::kContinueMapDefeated;
    if (!Covers(f, {500, 450, 530, 495}, base.cell, 70)) {
        return 0;
    }
    int32_t n = 0;
    while (n < 3 && ContinueMapPartShown(f, wzdev::kContinueMapPlate, 60,
                                         base.x + wzdev::ContinueMapPlateX(n) - wzdev::kContinueMapPlate.x,
                                         base.y - wzdev::kContinueMapPlate.y)) {
        ++n;
    }
    return n;
}
// The offer's window of the continue map and of the stamp-card continue (bank "continue"), with
// YES and NO where their touch areas are.
bool ContinueOfferWindow(const Frame& f)
{
    const int y = int(wzdev::kDoublesContinueButtonY);
    const auto button = [&](float x, int32_t cell) {
        return CellPixels(f, wztest::Box{int(x) - 70, y - 30, int(x) + 70, y + 30}, cell) > 141 * 61 * 2 / 3;
    };
    return ContinueMapPartShown(f, wzdev::kContinueMapOffer) &&
           button(wzdev::kDoublesContinueYesX, wzdev::kDoublesContinueYesCell) &&
           button(wzdev::kDoublesContinueNoX, wzdev::kDoublesContinueNoCell);
}
// The continue map's offer: its window and its countdown (1-10; -1 not readable).
int32_t ContinueMapOffer(const Frame& f)
{
    if (!ContinueOfferWindow(f)) {
        return -1;
    }
    // The tens digit stays at its last value below ten (only the ones are drawn again).
    const int32_t figure = ContinueMapFigure(f, wzdev::kContinueMapTimer);
    return figure < 0 ? -1 : figure == 10 ? 10 : figure % 10;
}

// What the continue map's steps saw: the stamps on the card at its opening, the countdown when the
// offer came, whether the credit ended without the offer (closing time, a full card: the game over),
// the plates on the defeated panel and whether a defeat scene stood beside each.
struct ContinueMapSeen {
    int32_t stamps = -1, countdown = -1, remaining = -1, plates = 0;
    bool ended = false, scenes = false;
} g_continueMap;

// The defeat scenes of n beaten opponents: each a picture 232 x 174 about (x, 336) in front of the
// panel, the development scene's square of its cell in its middle, 150 pixels each way
// (tools/devdata/gameoverdata.h).
bool ContinueMapScenes(const Frame& f, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const int x = n == 1 ? 512 : n == 2 ? 332 + 360 * i : 258 + 254 * i;
        if (!Covers(f, {x - 30, 306, x + 30, 366}, wzdev::kGekihaCell, 80)) {
            return false;
        }
    }
    return n > 0;
}

// The end of the national match's credit: the continue map presents this play's stamps, offers the
// continue with its countdown; declined, the game over and the attract mode again. Where an
// opponent was placed below the card player, the defeated panel shows a plate per such opponent
// first (the CPUs' answers decide it).
std::vector<RoadStep> ContinueMapSteps()
{
    std::vector<RoadStep> steps;
    steps.push_back({"the continue map: the map of Japan, the count it needs, the level and the stamp card", 1800,
                     [](Road&) { g_continueMap = {}; },
                     [](Road& road, const Frame& f) {
                         if (GameOverLogo(road, f)) {
                             g_continueMap.ended = true;
                             return true;
                         }
                         g_continueMap.stamps = ContinueMapStamps(f);
                         g_continueMap.remaining = ContinueMapFigure(f, wzdev::kContinueMapRemaining);
                         return ContinueMapShown(f) && g_continueMap.stamps >= 0;
                     }});
    // Beside each plate the opponent's defeat scene (the panel's idle clip shows them).
    steps.push_back({"the defeated opponents' plates with their defeat scenes (one beaten or more), or the offer", 6000,
                     nullptr, [](Road&, const Frame& f) {
                         g_continueMap.plates = std::max(g_continueMap.plates, ContinueMapPlates(f));
                         g_continueMap.scenes = g_continueMap.scenes || ContinueMapScenes(f, g_continueMap.plates);
                         return g_continueMap.ended || g_continueMap.scenes || ContinueMapOffer(f) > 0;
                     }});
    // The stamping, the announcements of completed regions (a region's reward is a bonus chance) and
    // the bonus stamps come before it. The prefectures still needed are fewer by those newly stamped
    // (at most one an opponent beaten); stamps are only added to the card. The map's lit boxes, each
    // with its prefecture's number, and the count still needed make the round's target.
    steps.push_back({"the offer: its window, YES, NO, its countdown, the map's boxes and count, the stamp card", 12000,
                     nullptr, [](Road&, const Frame& f) {
                         if (g_continueMap.ended) {
                             return true;
                         }
                         g_continueMap.countdown = ContinueMapOffer(f);
                         const int32_t remaining = ContinueMapFigure(f, wzdev::kContinueMapRemaining);
                         const int32_t fewer = g_continueMap.remaining - remaining;
                         const int32_t boxes = ContinueMapBoxes(f);
                         return g_continueMap.countdown >= 1 && ContinueMapShown(f) && ContinueMapStamps(f) >= 0 &&
                                fewer >= 0 && fewer <= g_continueMap.plates && boxes >= 0 &&
                                ContinueMapRoundTarget(boxes, remaining) &&
                                (g_continueMap.plates == 0 || g_continueMap.scenes);
                     }});
    steps.push_back({"the offer's countdown runs down", 900, nullptr, [](Road&, const Frame& f) {
                         const int32_t now = ContinueMapOffer(f);
                         return g_continueMap.ended || (now >= 1 && now <= g_continueMap.countdown - 2);
                     }});
    steps.push_back({"declined (its NO): the game-over logo", 3600,
                     [](Road& road) {
                         if (!g_continueMap.ended) {
                             road.Run().RunFrames(kDecideDelay);
                             road.Run().Touch(int(wzdev::kDoublesContinueNoX), int(wzdev::kDoublesContinueButtonY));
                         }
                     },
                     GameOverLogo});
    steps.push_back(
        {"the attract mode again: the title", 3600, TakeCard, [](Road&, const Frame& f) { return AttractTitle(f); }});
    return steps;
}

bool NationalMatchOver(Road& road, const Frame& f)
{
    return GameOverLogo(road, f) || StoreContinueWindow(road, f) || ContinueMap(f);
}

// The picture break (tools/devdata/noticesdata.h) a round's title match opens while no title is at
// stake: its frame's band above the picture, and the development store's picture of the day
// (tools/devdata/attractdata.h: one colour) drawn 740 x 180 where the frame's middle stands.
bool PictureBreak(Road&, const Frame& f)
{
    const int x = int(wzdev::kBreakPictureX), y = int(wzdev::kBreakPictureY);
    const int frameTop = y - int(wzdev::kBreakFrameH) / 2, halfW = int(wzdev::kBreakFrameW) / 2;
    const wztest::Box picture = {x - 362, y - 82, x + 362, y + 82};
    const wztest::Box band = {x - halfW + 8, frameTop + 4, x + halfW - 8, y - 90 - 6};
    const auto area = [](const wztest::Box& b) { return (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1); };
    return ColourPixels(f, picture, wzdev::kAttractAdvertColour & 0xFFFFFFu) > area(picture) * 3 / 4 &&
           CellPixels(f, band, wzdev::kBreakFrameCell) > area(band) * 3 / 4;
}

// The national match after its entry: the composition, the three four-player rounds, the
// qualifying result, the play-off and the game result's experience page.
std::vector<RoadStep> NationalMatch()
{
    std::vector<RoadStep> steps;
    // The training runs through the matching's ten seconds and its own five, then the party's data
    // and the composition's banks come in.
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle});
    steps.push_back({"the composition's own map: Japan, no prefecture lit", 600, nullptr, MatchCompOwnMap});
    steps.push_back({"the composition introduces the players: the own special mark, no target mark on a new "
                     "card's first stage",
                     3600, nullptr, OpponentsIntroduced});
    steps.push_back({"the round menu: three rounds", 3600, nullptr, RoundMenu});
    steps.push_back({"the round menu: each round's description above its name", 600, nullptr, RoundMenuDescriptions});
    steps.push_back({"the advance rates: their header and the four players' panels", 1200, nullptr, AdvanceRates});
    steps.push_back({"the composition's plates: each with its player's name", 300, nullptr, CompositionPlates});
    // No title at stake (the development catalogue has no round titles): the first round's title
    // match opens the picture break while it shows the placings (after the round's rule
    // explanation where the player meets its quiz for the first time).
    steps.push_back({"the picture break: the store's picture in its frame", 3600, nullptr, PictureBreak});
    // Each round: a question of the four-player quiz, then the round's result (two questions a
    // round; the CPUs answer them).
    const char* const rounds[][2] = {{"the first round: a question", "the first round: its result"},
                                     {"the second round: a question", "the second round: its result"},
                                     {"the third round: a question", "the third round: its result"}};
    for (const auto& round : rounds) {
        steps.push_back({round[0], 6000, nullptr, RoundQuestion});
        if (&round == &rounds[0]) {
            steps.push_back({"the quiz screen's own plate: the player's name", 300, nullptr, OwnPlateName});
            steps.push_back({"the first question judged: the seats' score plates, the own seat's 0", 3000, nullptr,
                             SeatPlateFigures});
        }
        if (&round != &rounds[2]) {
            steps.push_back({round[1], 6000, nullptr, RoundResult});
            if (&round == &rounds[0]) {
                steps.push_back({"the round result's plates: the own name and the CPUs' at their places", 300, nullptr,
                                 RoundResultNames});
            }
            steps.push_back(
                {"the round result: a rank badge at each of the four places", 1800, nullptr, RoundPlacings});
        }
    }
    // The last round ends on the qualifying result: placed among the top two, the own player goes
    // on to the play-off against the other, else to the game result.
    steps.push_back({"the qualifying result: its board", 6000, nullptr, QualifyingBoard});
    steps.push_back({"the qualifying result: the judgement, the placings' plates", 1800, nullptr, QualifyingJudgement});
    // Placed first or second (the own player does not answer: its place is the CPUs' answers' and
    // the ties'), the play-off; else the game result. The play-off's steps hold at once without it.
    steps.push_back({"the play-off's quiz type choice, or the game result", 6000, nullptr, PlayOffOrGameResult});
    steps.push_back({"the play-off: its versus intro", 6000, nullptr, [](Road& road, const Frame& f) {
                         return National(road).m_playOff == 0 || PlayOffIntro(road, f);
                     }});
    // The play-off VS of the quiz type the choice took (two questions; the CPU answers them): its
    // question stands where that quiz type puts it, which the buzzer quiz's reading does not know,
    // so the VS is read by its result.
    steps.push_back({"the play-off: its versus result", 9000, nullptr, [](Road& road, const Frame& f) {
                         return National(road).m_playOff == 0 || PlayOffResult(road, f);
                     }});
    steps.push_back({"the play-off: its banner and both scores", 1200, nullptr, [](Road& road, const Frame& f) {
                         return National(road).m_playOff == 0 || PlayOffBannerAndScores(road, f);
                     }});
    steps.push_back({"the game result: the experience page (a pro's pro page)", 6000, nullptr, FirstResultPage});
    return steps;
}

// ---- the special challenge and the limited special match of the development data
// (share/event/chevent35_base.ini, chevent30_0001.ini and its banner pack, spmatch35.ini): both open
// every hour of every day. A card player sees the challenge at the mode select: the national mode's
// info panel of the challenge, then the question whether to take part. A guest, for whom the
// challenge is not open (no card), sees the limited special match's info panel instead. The card
// player's panel carries the challenge's description (read below); the banner is read on the
// progress screen.

// A box about a place, a few pixels larger, kept inside the window.
wztest::Box Around(float x, float y, float w, float h)
{
    return {std::max(int(x - w / 2) - 4, 0), std::max(int(y - h / 2) - 4, 0),
            std::min(int(x + w / 2) + 4, wztest::kWindowWidth - 1),
            std::min(int(y + h / 2) + 4, wztest::kWindowHeight - 1)};
}

// The challenge's info panel where the info panels stand (without a challenge the national button
// brings the limited match's, in a cell of its own).
bool ChallengeInfo(Road&, const Frame& f)
{
    const wzdev::EntryBox& b = wzdev::kModeSelectInfo;
    // (The printed description's edges blend toward the limited match's darker red: a few of them.)
    return CellPixels(f, Around(b.x, b.y, b.w, b.h), 13) > int(b.w * b.h) / 2 &&
           CellPixels(f, Around(b.x, b.y, b.w, b.h), wzdev::kGenteiInfoCell) < int(b.w * b.h) / 4;
}

// The challenge's description on its info panel once the panel's text has faded in: white, centred
// on the panel's text place (tools/devdata/entrydata.h), at 0.65 of the printer's cell (the scale
// the screen sets after its size is what the printer keeps).
bool ChallengeDescription(Road& road, const Frame& f)
{
    const int x = int(wzdev::kChallengeTextX), y = int(wzdev::kChallengeTextY);
    return ChallengeInfo(road, f) &&
           FindText(WhiteStrokes(f), wzdev::kChallengeDescription, nullptr, {x - 170, y - 24, x + 170, y + 26}, 0.65f);
}

// The question's base (200 high: its lowest rows are below the trial question's text, 160 high, that
// stands in the same place without a challenge).
bool SpGenreQuestion(Road&, const Frame& f)
{
    const wzdev::EntryBox& b = wzdev::kSpGenreBase;
    const int bottom = int(b.y + b.h / 2);
    return CellPixels(f, {int(b.x - b.w / 2) + 10, bottom - 14, int(b.x + b.w / 2) - 10, bottom - 4}, 15) >
           int(b.w - 20) * 10 * 3 / 4;
}
// The question's no (its left button in the development layout).
void DeclineChallenge(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    road.Run().Touch(400, 500);
}
void TakeChallenge(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    road.Run().Touch(624, 500);
}

// The limited special match's info panel, in its own cell where the info panels stand.
bool LimitedMatchInfo(Road&, const Frame& f)
{
    const wzdev::EntryBox& b = wzdev::kModeSelectInfo;
    return CellPixels(f, Around(b.x, b.y, b.w, b.h), wzdev::kGenteiInfoCell) > int(b.w * b.h) * 3 / 4;
}

// The progress screen's panels where the development data places them (tools/devdata/noticesdata.h):
// the totals panel's upper rows (the rule window of a first sight stands below them), the graph
// panel beside the score boxes (11-15 scores: three rows of five, 72 x 43 apart).
wztest::Box Inside(const wzdev::ProgressBox& b, int margin)
{
    return {int(b.x - b.w / 2) + margin, int(b.y - b.h / 2) + margin, int(b.x + b.w / 2) - margin,
            int(b.y + b.h / 2) - margin};
}
bool ProgressTotals(Road&, const Frame& f)
{
    const wztest::Box top = {int(wzdev::kProgressTotal.x - wzdev::kProgressTotal.w / 2) + 6,
                             int(wzdev::kProgressTotal.y - wzdev::kProgressTotal.h / 2) + 6,
                             int(wzdev::kProgressTotal.x + wzdev::kProgressTotal.w / 2) - 6, 150};
    return CellPixels(f, top, wzdev::kProgressTotalCell) > (top.x1 - top.x0) * (top.y1 - top.y0) * 3 / 4;
}
bool ProgressGraphAndBoxes(Road& road, const Frame& f)
{
    const wztest::Box graph = Inside(wzdev::kProgressGraph, 8);
    if (!ProgressTotals(road, f) ||
        CellPixels(f, graph, wzdev::kProgressGraphCell) < (graph.x1 - graph.x0) * (graph.y1 - graph.y0) / 2) {
        return false;
    }
    // The first and the last box of each row.
    int boxes = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column : {0, 4}) {
            const wzdev::ProgressBox b = {wzdev::kProgressBoxX + float(column) * 72.0f,
                                          wzdev::kProgressBoxY + float(row) * 43.0f, wzdev::kProgressBoxW,
                                          wzdev::kProgressBoxH};
            const wztest::Box in = Inside(b, 6);
            boxes += CellPixels(f, in, wzdev::kProgressBoxCell) > (in.x1 - in.x0) * (in.y1 - in.y0) * 3 / 4 ? 1 : 0;
        }
    }
    // The challenge's banner (its second picture, a plain colour, 396 x 48) in the totals panel's
    // lower half.
    const wztest::Box banner = {70, 170, 450, 210};
    const bool bannerShown = ColourPixels(f, banner, wzdev::kChallengeBannerColours[1] & 0xFFFFFFu) >
                             (banner.x1 - banner.x0) * (banner.y1 - banner.y0) * 3 / 4;
    // The store's distribution as the graph's line (498 wide, 100 high above element 3's row + 48).
    const int x0 = int(wzdev::kProgressGraph.x) - 249, base = int(wzdev::kProgressGraph.y) + 48;
    return boxes == 6 && bannerShown && ColourPixels(f, {x0, base - 104, x0 + 498, base + 4}, 0x54FF00) > 400;
}

// ---- the special challenge's final result at the card-in: the stand-in store's weekly file gives
// the card a result of the development challenge (tools/devdata/noticesdata.h: rank 42 of 1,200),
// which the notice screen's challenge stage shows after the notice of the day: the result's frame
// with the challenge's banner (its first picture, a plain colour, 384 x 120 at the frame's element
// 67); then the mode select.
bool FinalResult(Road&, const Frame& f)
{
    // The frame's left strip, where none of its panels stands.
    const wzdev::ProgressBox& r = wzdev::kResultFrame;
    const wztest::Box strip = {int(r.x - r.w / 2) + 8, int(r.y - r.h / 2) + 16, int(r.x - r.w / 2) + 108,
                               int(r.y + r.h / 2) - 16};
    const bool frame =
        CellPixels(f, strip, wzdev::kResultFrameCell) > (strip.x1 - strip.x0) * (strip.y1 - strip.y0) * 9 / 10;
    const int bx = int(r.x), by = int(r.y + wzdev::kFinalResultBannerY);
    const wztest::Box banner = {bx - 184, by - 52, bx + 184, by + 52};
    return frame && ColourPixels(f, banner, wzdev::kChallengeBannerColours[0] & 0xFFFFFFu) >
                        (banner.x1 - banner.x0) * (banner.y1 - banner.y0) * 3 / 4;
}
// The graph's line (498 x 100 above element 3's row + 48, element 3 at the graph panel's root): the
// store's distribution, over the frame.
bool FinalResultGraph(Road& road, const Frame& f)
{
    const int x0 = int(wzdev::kResultGraph.x) - 249, base = int(wzdev::kResultGraph.y) + 48;
    return FinalResult(road, f) && ColourPixels(f, {x0, base - 104, x0 + 498, base + 4}, 0x54FF00) > 400;
}
// The card-in's notice of the day, then the final result; then the mode select.
const std::vector<RoadStep> kChallengeFinalResult = {
    {"the notice screen's challenge stage: the final result's frame and the challenge's banner", 3000, nullptr,
     FinalResult},
    {"the final result's graph: the store's distribution as its line", 600, nullptr, FinalResultGraph},
    {"the final result closes: the mode select", 3000, nullptr, kModeSelect.seen},
};

// The national entry of a card player who takes the special challenge: the national mode's info
// panel of the challenge, the question whether to take part, taken, the training scene. Steps
// given follow the notice of the day.
std::vector<RoadStep> ChallengeEntry(const std::vector<RoadStep>& afterNotice = {})
{
    std::vector<RoadStep> steps = Steps(Steps(kCardStart, afterNotice), {kModeSelect});
    steps.push_back({"the national mode touched: the challenge info", 300,
                     [](Road& road) { road.Run().Touch(470, 420); }, ChallengeInfo});
    steps.push_back({"the challenge info's description", 300, nullptr, ChallengeDescription});
    steps.push_back({"decided: the special challenge question", 900, TouchModeSelectDecide, SpGenreQuestion});
    steps.push_back({"taken: the training scene", 1800, TakeChallenge, TrainingScene});
    return steps;
}

// The rounds the taken challenge counts: 90 frames into the round menu each round's name plays its
// mark (tools/devdata/fourstartdata.h: the name's box in the mark's cell). The development challenge
// counts the four-player standard quiz, which every round of a challenger's national match draws.
bool RoundMenuChallengeMarks(Road&, const Frame& f)
{
    return Covers(f, SpriteBox(wzdev::kRoundMenuX, wzdev::kRoundMenuY, 600, 360), wzdev::kRoundMenuFrameCell, 40) &&
           std::all_of(std::begin(wzdev::kRoundMenuLineY), std::end(wzdev::kRoundMenuLineY), [&](float y) {
               return Covers(f, SpriteBox(wzdev::kRoundMenuX, y, wzdev::kRoundMenuNameW, wzdev::kRoundMenuNameH),
                             wzdev::kRoundMenuMarkCell, 70);
           });
}

// The short result's rank row (tools/devdata/gameoverdata.h): on the row's ground, the digit each
// of the value clips 3-8 left in its element (-1 where none was set: the element shows plain
// white); false without the row.
bool ShortRankRow(const Frame& f, int32_t (&digits)[6])
{
    const wzdev::ResultPart& r = wzdev::kResultShortRank;
    const wztest::Box row = SpriteBox(r.x, r.y, r.w, r.h, 2);
    // (A small part left on the window from before the short result stands over the row's left end.)
    if (CellPixels(f, row, r.cell) * 10 < (row.x1 - row.x0 + 1) * (row.y1 - row.y0 + 1) * 4) {
        return false;
    }
    for (int32_t e = 1; e <= 6; ++e) {
        const int x = int(wzdev::ShortRankDigitX(e)), y = int(r.y);
        const wztest::Box middle = {x - 2, y - 2, x + 1, y + 1};
        const int32_t cell = CellIn(f, middle);
        if (ColourPixels(f, middle, 0xFFFFFF) == 16) {
            digits[e - 1] = -1;
        } else if (cell >= 0 && cell <= 9) {
            digits[e - 1] = cell;
        } else {
            return false;
        }
    }
    return true;
}
// Beside the short result's window its rank: one rank clip of an amateur (3, 4, 6 or 7; the pro
// clip 5 left blank) with a digit, and the rank change's digit; remembered for the card's check.
bool ShortResultRank(Road& road, const Frame& f)
{
    int32_t digits[6];
    if (!PageMark(f, wzdev::kResultShortMark) || !ShortRankRow(f, digits) || digits[2] >= 0 || digits[5] < 0) {
        return false;
    }
    int32_t clip = -1;
    for (const int32_t e : {1, 2, 4, 5}) {
        if (digits[e - 1] >= 0) {
            if (clip >= 0) {
                return false;
            }
            clip = e + 2;
        }
    }
    if (clip < 0) {
        return false;
    }
    RoadNational& n = National(road);
    n.m_shortRankClip = clip;
    n.m_shortRankDigit = digits[clip - 3];
    n.m_shortRankChange = digits[5];
    std::printf("the short result's rank: clip %d, its frame's digit %d, rank change %d\n", int(clip),
                int(n.m_shortRankDigit), int(n.m_shortRankChange));
    return true;
}
// The short result's countdown: its seconds in the general bar (within lo-hi) beside its window.
bool ShortResultCountdown(const Frame& f, int32_t lo, int32_t hi)
{
    const int32_t t = BarCountdown(f);
    return PageMark(f, wzdev::kResultShortMark) && t >= lo && t <= hi;
}

// The card of the national road: a returning player's (one play made before), in a league of the
// group whose national match is the plain one with three CPUs (neither the round robin's group nor
// the one seating a CPU shown as a player, nor the event's CPU class), past the shortcut's
// first-time explanation (one-time display flag 9): the game result offers the shortcut on every
// course (no licence: a rank-0 card only ranks up by its experience in one play).
constexpr uint8_t kNationalRoadLeague = 10;
constexpr int32_t kShortcutExplainFlag = 9;
static_assert((kNationalRoadLeague - 1) / 3 + 1 != wzdev::kDevRoundRobinLeagueGroup &&
                  (kNationalRoadLeague - 1) / 3 + 1 != wzdev::kDevShownCpuLeagueGroup &&
                  (kNationalRoadLeague + 2) / 3 != wzdev::kDevEventCpuClass,
              "the national road's league plays the plain match against three plain CPUs");
void NationalRoadCard(std::vector<uint8_t>* image)
{
    std::vector<uint8_t>& card = *image;
    card[kStatusAt + offsetof(PlayerStatus, League)] = kNationalRoadLeague;
    uint32_t flags = 0;
    std::memcpy(&flags, &card[kStatusAt + offsetof(PlayerStatus, EtcDispFlag)], sizeof flags);
    flags |= 1u << kShortcutExplainFlag;
    std::memcpy(&card[kStatusAt + offsetof(PlayerStatus, EtcDispFlag)], &flags, sizeof flags);
    constexpr uint32_t kPlays = 1;
    std::memcpy(&card[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], &kPlays, sizeof kPlays);
}
// The short result's rank clip and frame for a rank r below 40.
std::pair<int32_t, int32_t> ShortRankClip(int32_t r)
{
    return r <= 9    ? std::make_pair(3, 10 - r)
           : r <= 19 ? std::make_pair(4, r - 9)
           : r <= 29 ? std::make_pair(6, 30 - r)
                     : std::make_pair(7, r - 29);
}

// The card player takes the special challenge and plays the national match; at the league's
// verdict it takes the game result's shortcut to the short result, which saves the card; then the
// challenge's progress shows.
TEST_F(RoadNational, ACardPlayerPlaysTheNationalMatchAgainstThreeCpus)
{
    // The stand-in store's distribution of the challenge, which the progress screen asks for, and
    // the card's final result of it, which the notice screen shows at the card-in.
    const std::string dir = m_run.Root() + "/sysroot/var/lib/hostsim/master";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    if (FILE* out = std::fopen((dir + "/weekly.txt").c_str(), "w")) {
        std::fputs(wzdev::DevChallengeStore().c_str(), out);
        std::fputs(wzdev::DevChallengeResult(0x01020304u).c_str(), out); // the road card's access code
        std::fclose(out);
    }
    // One experience point below the lottery's first threshold (tools/devdata/
    // zinger_chance_border35.ini: 200), which stays below rank 1's 201.
    StartWithTheRoadCard(0, 0, 199, NationalRoadCard);
    std::vector<RoadStep> steps = ChallengeEntry(kChallengeFinalResult);
    std::vector<RoadStep> match = NationalMatch();
    // The challenge's marks come after the menu's rounds, before their descriptions are read.
    const auto menu = std::find_if(match.begin(), match.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the round menu: three rounds";
    });
    ASSERT_NE(menu, match.end());
    match.insert(menu + 1, {"the round menu: the challenge's mark on each round it counts", 600, nullptr,
                            RoundMenuChallengeMarks});
    steps.insert(steps.end(), match.begin(), match.end());
    steps.push_back({"the game result: the league plate beside its pages", 600, nullptr,
                     [](Road&, const Frame& f) { return ResultLeaguePlate(f); }});
    // The game result's pages in their order, each by its mark (tools/devdata/gameoverdata.h). The
    // road card brings its first game result: the explanations of the answers and the league come
    // with their pages (each once a card; the shortcut's was seen before).
    steps.push_back({"the game result: the answers' explanation over it", 3000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultAnswerExplainMark); }});
    steps.push_back({"the game result: the bankbook of the prize money", 3000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultBankbookMark); }});
    // The experience counts up; the card stands one short of the lottery's first threshold, so the
    // match's first experience point brings the bonus chance before the league's verdict. Once
    // its boxes wait for a touch, box 0 is touched (untouched, the ten-count opens it all the
    // same); the prize, the gloves (a card below the lottery's border draws nothing else), is
    // announced in the popup with its picture on the window.
    steps.push_back({"the experience counted: the bonus chance", 9000, nullptr,
                     [](Road&, const Frame& f) { return BonusChanceTitle(f); }});
    steps.push_back({"the bonus chance's box touched: the prize's popup, its title and the gloves' picture", 2400,
                     [](Road& road) {
                         road.Run().RunFrames(150); // the stage's entrance (105 frames)
                         const wzdev::BonusChanceBox b = wzdev::BonusChanceBoxRect(0, false);
                         road.Run().Touch(int(b.x), int(b.y));
                     },
                     [](Road&, const Frame& f) { return BonusChancePopup(f) && BonusChancePrizePicture(f); }});
    steps.push_back({"the game result: the league's verdict", 9000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultLeagueJudgeMark); }});
    steps.push_back({"the league's explanation over the verdict", 1800, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLeagueJudgeMark) &&
                                PageMark(f, wzdev::kResultLeagueExplainMark);
                     }});
    // The shortcut button stands beside the pages from their start (a returning card without a
    // licence, its league's bonus row above 0) until the verdict ends; touched once the
    // explanation is gone, every page closes and the short result opens (the genre points and the
    // result's own save with its countdown are skipped: the short result saves by itself).
    steps.push_back(
        {"the verdict after its explanation: the shortcut button beside it", 1800, nullptr, [](Road&, const Frame& f) {
             return PageMark(f, wzdev::kResultLeagueJudgeMark) && !PageMark(f, wzdev::kResultLeagueExplainMark) &&
                    PageMark(f, wzdev::kResultShortcutButtonMark);
         }});
    steps.push_back({"the shortcut touched: the short result's window", 3000,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         road.Run().Touch(int(wzdev::kResultShortcutButtonMark.x),
                                          int(wzdev::kResultShortcutButtonMark.y));
                     },
                     [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultShortMark) && !PageMark(f, wzdev::kResultLeagueJudgeMark);
                     }});
    steps.push_back({"the short result's rank: an amateur's rank clip and its frame, the rank change", 600, nullptr,
                     ShortResultRank});
    // It commits and saves the card (the write takes up to some 2,800 frames on a busy machine),
    // then counts its ten seconds down in the bar.
    steps.push_back({"the short result's countdown in the bar", 9000, nullptr,
                     [](Road&, const Frame& f) { return ShortResultCountdown(f, 1, 10); }});
    steps.push_back({"the short result's countdown runs down: 3", 1800, nullptr,
                     [](Road&, const Frame& f) { return ShortResultCountdown(f, 1, 3); }});
    // Once it ends, an item got in this play shows (what the play brought decides it); then the
    // challenge's progress: its totals panel, then (after the rule window a card sees the first
    // time, if it stands over them) the graph panel with the store's distribution as its line, the
    // challenge's banner and the score boxes.
    steps.push_back({"the item got where there was one, or the challenge's progress", 6000, nullptr,
                     [](Road& road, const Frame& f) { return ItemGetPage(f) || ProgressTotals(road, f); }});
    steps.push_back({"the game result: the challenge's progress, its totals", 9000, nullptr, ProgressTotals});
    steps.push_back({"the challenge's progress: its graph, its line, the banner and the score boxes", 3000, nullptr,
                     ProgressGraphAndBoxes});
    steps.push_back({"the game over or the continue", 6000, nullptr, NationalMatchOver});
    // ---- the continue map to the end of the credit (its own steps: ContinueMapSteps)
    const std::vector<RoadStep> end = ContinueMapSteps();
    steps.insert(steps.end(), end.begin(), end.end());
    // ---- (end of the continue map's steps)
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    // The short result showed the rank the play left on the card (its save's), up from rank 0.
    OnCards([this] {
        const std::vector<uint8_t> data = SimIcCard_Data("road");
        ASSERT_GE(data.size(), size_t(ICCARD_BLOCK_SIZE));
        const int32_t rank = data[offsetof(CICCardData, m_PlayerStatus) + offsetof(PlayerStatus, RankV3)];
        std::printf("the card's rank after the play: %d\n", int(rank));
        ASSERT_LT(rank, 40);
        const auto [clip, frame] = ShortRankClip(rank);
        EXPECT_EQ(m_shortRankClip, clip) << "rank " << rank;
        EXPECT_EQ(m_shortRankDigit, frame % 10) << "rank " << rank;
        EXPECT_EQ(m_shortRankChange, rank > 0 ? 1 : 0) << "rank " << rank;
        uint32_t plays = 0;
        std::memcpy(&plays, &data[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], sizeof plays);
        EXPECT_EQ(plays, 2u);
    });
}

class RoadChallenge : public RoadNational {};

TEST_F(RoadChallenge, AGuestIsShownTheLimitedSpecialMatch)
{
    m_run.Start();
    std::vector<RoadStep> steps = Steps(kGuestStart, {kModeSelect});
    steps.push_back({"the national mode touched: the limited special match info", 300,
                     [](Road& road) { road.Run().Touch(470, 420); }, LimitedMatchInfo});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the special match: a card whose bonus stamp card is full (sixteen stamps in the store's
// application record of it, its cards file: hostsim/master/fakecards.h) takes the national mode,
// which spends the stamps on a special match: the development store's limited one
// (share/event/spmatch35.ini: open at every hour from league group 0, its prize the item 150,
// which a new card lacks). After the opponents' entries the match composition announces it: the
// limited match's notice, its panel with the prize's picture and name. The road ends there.
// The card's league group seats a CPU shown as a player among the three CPUs (fourstartparams.h):
// a newcomer to its league, it brings its special mark to its entry in the composition.

constexpr uint32_t kFullStampAccessCode = 0x0102030Cu;

void WriteFullStampCard(const std::string& dir, const std::vector<int32_t>& parts,
                        uint32_t access = kFullStampAccessCode);

class RoadSpecialMatch : public Road {
protected:
    // The full stamp card, its image as the case makes it and the costume parts the store says it
    // owns, taken to the national mode; the steps up to the composition's title.
    std::vector<RoadStep> StartTheStampCard(void (*image)(std::vector<uint8_t>*),
                                            const std::vector<int32_t>& parts = {})
    {
        WriteFullStampCard(m_run.Root() + "/sysroot/var/lib/hostsim/master", parts);
        OnCards([image] {
            ASSERT_TRUE(SimIcCard_Make("stamps", 0x57A1000Au, 0x36, kFullStampAccessCode));
            std::vector<uint8_t> card = wztest::CardImage(kCardName, kCardPlays);
            image(&card);
            SimIcCard_SetData("stamps", 0, wztest::CardBlock(card));
        });
        m_cardPlayer = true;
        m_run.Start({}, {{"WZ_CARD", "stamps"}});
        std::vector<RoadStep> steps = NationalEntry();
        steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle});
        return steps;
    }
};

void WriteFullStampCard(const std::string& dir, const std::vector<int32_t>& parts, uint32_t access)
{
    AppData app;
    app.Clear();
    app.StampNum = 16;
    std::memset(app.StampStat, 0x55, sizeof app.StampStat); // sixteen plain stamps (kind 1)
    uint32_t words[FAKE_CARD_APP_WORDS] = {};
    static_assert(sizeof words == sizeof app);
    std::memcpy(words, &app, sizeof words);
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::string text = FakeCards_AppLine(access, words);
    if (!parts.empty()) {
        text += "items " + std::to_string(access);
        for (int32_t id : parts) {
            text += " " + std::to_string(id);
        }
        text += "\n";
    }
    std::fputs(text.c_str(), out);
    std::fclose(out);
}

// The limited match's notice: its panel (read either side of the prize in its middle), the prize's
// picture (the wallpaper's plain colour, 200 pixels square on its black square of 204) and its name
// below it, black on the panel (the development catalogue's name of the item,
// tools/devdata/item35.ini), 33 pixels a glyph.
constexpr char kDevLimitedPrizeName[] = "DEV PRIZE";
bool LimitedMatchNotice(Road&, const Frame& f)
{
    const float left = wzdev::kSmNoticeX - wzdev::kSmNoticeW / 2, right = wzdev::kSmNoticeX + wzdev::kSmNoticeW / 2;
    const float h = wzdev::kSmNoticeLimitedH;
    const int y = int(wzdev::kSmNoticeNameY);
    const int px = int(wzdev::kSmNoticeX), py = int(wzdev::kSmNoticePrizeY);
    const wztest::Box picture = {px - 90, py - 90, px + 90, py + 90};
    return Covers(f, SpriteBox(left + 80, wzdev::kSmNoticeY, 120, h - 40), wzdev::kSmNoticeLimitedCell, 80) &&
           Covers(f, SpriteBox(right - 80, wzdev::kSmNoticeY, 120, h - 40), wzdev::kSmNoticeLimitedCell, 80) &&
           wztest::ColourPixels(f, picture, wzdev::kSmNoticePrizeColour & 0xFFFFFFu) >
               (picture.x1 - picture.x0 + 1) * (picture.y1 - picture.y0 + 1) * 9 / 10 &&
           FindText(Inverted(f), kDevLimitedPrizeName, nullptr, {int(left), y - 30, int(right), y + 30}, 33.0f / 32.0f);
}

// An opponent's entry in the composition brings its special mark beside its plate (the first of
// its marks, at the anchor's place of that seat: tools/devdata/fourstartdata.h): the CPU shown as a
// player, whichever opponent the draw seats it as.
bool AnOpponentsSpecialMark(Road&, const Frame& f)
{
    for (int32_t s = 1; s < 4; ++s) {
        const float x = wzdev::kMatchCompPlateX[s] - 80.0f;
        if (Covers(f, SpriteBox(x, wzdev::kMatchCompMarkY, kMatchCompMarkSide, kMatchCompMarkSide, 10),
                   kMatchCompMarkCell, 60)) {
            return true;
        }
    }
    return false;
}

TEST_F(RoadSpecialMatch, AFullBonusStampCardMakesTheNationalMatchASpecialMatchThatTheCompositionAnnounces)
{
    static_assert(wzdev::kDevShownCpuLeague >= 1 &&
                      (wzdev::kDevShownCpuLeague - 1) / 3 + 1 == wzdev::kDevShownCpuLeagueGroup,
                  "the card's league is of the group that seats a CPU shown as a player");
    std::vector<RoadStep> steps = StartTheStampCard([](std::vector<uint8_t>* card) {
        (*card)[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevShownCpuLeague;
    });
    steps.push_back(
        {"the opponents' entries: the CPU shown as a player's special mark", 3000, nullptr, AnOpponentsSpecialMark});
    steps.push_back({"after the opponents' entries: the limited special match's notice, its prize's picture and name",
                     3600, nullptr, LimitedMatchNotice});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// A card that already holds the limited match's prize (the wallpaper's bit of its item record)
// spends its stamps on a special match of the development parameters' lottery instead
// (tools/devdata/fourstartparams.h): the plain special match (kind 2) for a card that owns none of
// its character's costume parts, the lottery's match (kind 1) for one that owns any. Either notice
// is the plain banner, no prize panel; kind 1's shows its kind mark (fourstartdata.h), kind 2's
// none.
void HoldTheLimitedPrize(std::vector<uint8_t>* card)
{
    constexpr int32_t kPrizeItem = 150; // share/event/spmatch35.ini's item
    (*card)[kStatusAt + offsetof(PlayerStatus, ItemStatus) + kPrizeItem / 8] |= uint8_t(1u << (kPrizeItem % 8));
}
bool PlainSpecialMatchBanner(const Frame& f, int32_t kind)
{
    const wztest::Box banner =
        SpriteBox(wzdev::kSmNoticeX, wzdev::kSmNoticeY, wzdev::kSmNoticeBannerW, wzdev::kSmNoticeBannerH);
    const wztest::Box panel =
        SpriteBox(wzdev::kSmNoticeX, wzdev::kSmNoticeY, wzdev::kSmNoticeW, wzdev::kSmNoticeLimitedH);
    const wztest::Box mark = SpriteBox(wzdev::kSmNoticeX + wzdev::kSmNoticeKindMarkDX, wzdev::kSmNoticeY,
                                       wzdev::kSmNoticeKindMarkSide, wzdev::kSmNoticeKindMarkSide);
    const int32_t lottery = wzdev::kSmNoticeKindCells[0];
    // (The round menu after it shows the banner's cell too, with its rounds' names across it.)
    return Covers(f, banner, wzdev::kSmNoticeBannerCell, 80) && CellPixels(f, banner, wzdev::kRoundMenuNameCell) == 0 &&
           CellPixels(f, panel, wzdev::kSmNoticeLimitedCell) == 0 &&
           (kind == 1 ? Covers(f, mark, lottery, 90) : CellPixels(f, mark, lottery) == 0);
}
bool PlainSpecialMatchNotice(Road&, const Frame& f) { return PlainSpecialMatchBanner(f, 2); }
bool LotterySpecialMatchNotice(Road&, const Frame& f) { return PlainSpecialMatchBanner(f, 1); }

TEST_F(RoadSpecialMatch, ACardThatHoldsTheLimitedPrizeIsGivenThePlainSpecialMatch)
{
    std::vector<RoadStep> steps = StartTheStampCard(HoldTheLimitedPrize);
    steps.push_back(
        {"after the opponents' entries: the plain special match's notice", 3600, nullptr, PlainSpecialMatchNotice});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

TEST_F(RoadSpecialMatch, ACardThatHoldsThePrizeAndOwnsCostumePartsWinsTheSpecialMatchLottery)
{
    // The second costume of either sex (tools/devdata/costume35.ini): one of the two a character
    // may obtain, whichever the card's sex.
    std::vector<RoadStep> steps = StartTheStampCard(HoldTheLimitedPrize, {1002, 1003});
    steps.push_back({"after the opponents' entries: the lottery's special match notice, its kind mark", 3600, nullptr,
                     LotterySpecialMatchNotice});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- a guest's national match to the end of its credit: without a card the national mode asks
// the trial question (the versus against the country, or a trial against the CPU), taken as the
// versus: the training, the match. After the game result the game over offers a card on the spot
// (declined), the continue map (declined), then the password: asked for, the stand-in store issues
// its first one, shown in full width on the password window's plate, then the attract mode again.

class RoadGuestNational : public RoadNational {
public:
    RoadGuestNational() { m_guest = true; }
};

// The trial question: its text above its two buttons, the versus (left) and the trial (right)
// (tools/devdata/entrydata.cpp).
bool TrialQuestion(Road&, const Frame& f)
{
    return Covers(f, SpriteBox(512, 320, 600, 160), 15, 70) && Covers(f, SpriteBox(400, 500, 200, 80), 5, 70) &&
           Covers(f, SpriteBox(624, 500, 200, 80), 6, 70);
}
// The game over's offers to a player without a card (tools/devdata/gameoverdata.h): the card
// offer's window over the middle; the password offer's window (its upper part: the logo stands
// across its lower) and its button.
bool CardOffer(const Frame& f) { return Covers(f, SpriteBox(512, 300, 480, 240), wzdev::kCardOfferCell, 70); }
bool PasswordOffer(const Frame& f)
{
    return Covers(f, {282, 190, 742, 290}, wzdev::kPasswordOfferCell, 80) &&
           Covers(f, SpriteBox(512, 640, 160, 80), wzdev::kDoublesContinueYesCell, 70);
}
// The password's window: its ground below the plate either side of the message, the plate's left
// end (the password stands from 128 on), the middle of its End button (drawn smaller than its
// touch area once it idles).
bool PasswordWindow(const Frame& f)
{
    return Covers(f, {72, 360, 200, 490}, wzdev::kPasswordWindowCell, 80) &&
           Covers(f, {824, 360, 952, 490}, wzdev::kPasswordWindowCell, 80) &&
           Covers(f, {96, 268, 124, 332}, wzdev::kPasswordPlateCell, 80) &&
           Covers(f, {476, 624, 548, 656}, wzdev::kDoublesContinueNoCell, 70);
}
// The stand-in store's first password (its accounts by password start at 90000), as the window
// prints it: in full width (Shift-JIS: digits 0x824F up, capitals 0x8260 up), 48 pixels a glyph.
constexpr char kFirstPassword[] = "PW00000000090000";
std::string FullWidth(const std::string& ascii)
{
    std::string out;
    for (const char c : ascii) {
        out += '\x82';
        out += char(c >= '0' && c <= '9' ? 0x4F + (c - '0') : 0x60 + (c - 'A'));
    }
    return out;
}
bool PasswordShown(const Frame& f)
{
    const wztest::Box plate = SpriteBox(wzdev::kPasswordPlateX, wzdev::kPasswordPlateY, wzdev::kPasswordPlateW,
                                        wzdev::kPasswordPlateH + 40, 0);
    const std::string text = FullWidth(kFirstPassword);
    return PasswordWindow(f) && (FindText(f, text, nullptr, plate, 48.0f / 32.0f) ||
                                 FindText(Inverted(f), text, nullptr, plate, 48.0f / 32.0f));
}

// The day notice's text on its panel: "本日1" (the count formatted into the notice) and, one
// line, two and a half full-width advances on, "勝で" (the last two glyphs are not told apart
// reliably at this size).
bool ContinueDayNotice(Road&, const Frame& f)
{
    if (g_continueMap.ended) {
        return true;
    }
    const wzdev::ContinueMapPart& p = wzdev::kContinueDayBonus;
    const Frame inv = Inverted(f);
    const wztest::Box panel = SpriteBox(p.x, p.y, p.w, p.h, 0);
    constexpr float kScale = 0.75f, kFull = 28.0f * kScale; // the printer's full-width advance
    wztest::TextSpot count, after;
    return Covers(f, SpriteBox(p.x, p.y, p.w, p.h, 4), p.cell, 50) && FindText(inv, "本日1", &count, panel, kScale) &&
           FindText(inv, "勝で", &after, panel, kScale) && std::abs(after.y - count.y) <= 1 &&
           std::abs(float(after.x - count.x) - 2.5f * kFull) <= 2.0f;
}

TEST_F(RoadGuestNational, AGuestsNationalMatchEndsWithTheCardOfferTheContinueMapAndThePassword)
{
    m_run.Start();
    std::vector<RoadStep> steps = Steps(kGuestStart, {kModeSelect});
    steps.push_back({"the national mode touched: the limited special match info", 300,
                     [](Road& road) { road.Run().Touch(470, 420); }, LimitedMatchInfo});
    steps.push_back({"decided: the trial question", 900, TouchModeSelectDecide, TrialQuestion});
    steps.push_back({"its versus: the training scene", 1800,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         road.Run().Touch(400, 500);
                     },
                     TrainingScene});
    const std::vector<RoadStep> match = NationalMatch();
    steps.insert(steps.end(), match.begin(), match.end());
    // The game result's pages (what the play brought decides which) to the save, with no touch;
    // a guest's play has its genre points too (their explanation first: a guest is always new to
    // them), and the save's grade panel shows this game's kinds as a card player's does.
    steps.push_back({"the genre points: their explanation or their page", 30000, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultGenreExplainMark) ||
                                PageMark(f, wzdev::kResultGenrePointsMark);
                     }});
    steps.push_back({"the save: the player data and the countdown", 30000, nullptr, [](Road&, const Frame& f) {
                         const int32_t t = BarCountdown(f);
                         return SavePanel(f) && t >= 1 && t <= 10;
                     }});
    steps.push_back({"the save's grade panel: this game's kinds first, the play-off's row, this game's place", 480,
                     nullptr, SaveGradeRows});
    steps.push_back(
        {"the game over: the card offer", 3600, nullptr, [](Road&, const Frame& f) { return CardOffer(f); }});
    // Its No: the continue map, declined, and the game-over logo (the continue map's steps but the
    // attract mode's, which comes after the password here).
    std::vector<RoadStep> end = ContinueMapSteps();
    end.pop_back();
    end.front().act = [](Road& road) {
        g_continueMap = {};
        road.Run().RunFrames(kDecideDelay);
        road.Run().Touch(int(wzdev::kDoublesContinueNoX), int(wzdev::kDoublesContinueButtonY));
    };
    end.front().name = "declined (its No): the continue map";
    // With the offer the next day title's notice (a guest's: a card player's waits for the
    // server's records): the development catalogue's one day kind, which the plain national match
    // does not count, stands short of its first level on every course (tools/devdata/
    // title35_1day.ini: "本日%d勝で称号" with that level's count, 1), printed dark at three quarters
    // of the printer's size.
    end.insert(end.begin() + 3,
               {"the offer's day notice: the next day title's text on its panel", 300, nullptr, ContinueDayNotice});
    steps.insert(steps.end(), end.begin(), end.end());
    // The password offer stands five seconds: its button at once.
    steps.push_back({"the password offer: its window and its button", 1800, nullptr,
                     [](Road&, const Frame& f) { return PasswordOffer(f); }});
    steps.push_back({"asked for: the password window and its End button", 1800,
                     [](Road& road) { road.Run().Touch(512, 640); },
                     [](Road&, const Frame& f) { return PasswordWindow(f); }});
    steps.push_back({"the store's first password on its plate", 1800, nullptr,
                     [](Road&, const Frame& f) { return PasswordShown(f); }});
    steps.push_back({"its End: the attract mode again", 3600,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         road.Run().Touch(512, 640);
                     },
                     [](Road&, const Frame& f) { return AttractTitle(f); }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    EXPECT_EQ(Bookkeeping().passwordEntry, 1);
    EXPECT_EQ(Bookkeeping().cardWrite[0] + Bookkeeping().cardWrite[1], 0);
    // The password is the player's alone: shown, never logged.
    EXPECT_EQ(m_run.Log().find(kFirstPassword), std::string::npos) << m_run.Log();
}

// ---- the national match of a pro (a card of rank 40 in league 4, its second play): the stand-in
// store runs a week of the pro ranking (tools/devdata/prorankingdata.h: DevRunningWeekStore), so the
// game result opens on the pro page and, after the explanations, the weekly result comes with the
// store's distribution as its graph; the league's verdict then carries the shortcut button (the
// league's bonus row is above 0, the card has played before), which the road touches: the short
// total result, then the game over or the continue. Where the play gave the player a promotion
// exam instead (no shortcut then), its notice comes before the verdict and the save follows. The
// card's full bonus stamp card makes the match a special match: its result opens the game result.

class RoadPro : public RoadNational {
public:
    RoadPro() { m_pro = true; }
    // The shortcut button was seen beside the pages (it is offered at the pages' start).
    bool m_shortcut = false;
    // The pro page's power as read beside the not-qualified notice (its count is over then).
    int32_t m_power = -1;
    // The program's frame at which the special match's prize choice was first seen, -1 not seen.
    int64_t m_choiceAt = -1;
    // The program's frames at which the play-off's own quiz type choice was first seen open and
    // at which its first type was touched, -1 not yet.
    int64_t m_quizSelectAt = -1, m_quizTypeTouchedAt = -1;
    // The CPU seats (1-3) whose mask was seen in the four-player match's rounds.
    bool m_masksSeen[4] = {};

protected:
    // The stand-in store's running week, the card of this image in the reader and the program
    // started: the steps of the card's start, the ranking information a pro's card brings (not in
    // the month's first hours), the national entry and the match (its first result page the pro
    // page).
    std::vector<RoadStep> StartTheProCard(const std::vector<uint8_t>& image);
};
RoadPro& Pro(Road& road) { return static_cast<RoadPro&>(road); }

// The play-off's quiz type choice of the own first, by touch (tools/devdata/resultsdata.h): the
// title, a quiz type button on each of the base's anchors the candidates take (the program logs
// each candidate "N:selectable"; none on the anchors beyond them), the decide button on its anchor
// and the count-down above them.
int32_t SelectableQuizTypes(const std::string& log)
{
    int32_t n = 0;
    for (size_t at = log.find(":selectable"); at != std::string::npos; at = log.find(":selectable", at + 1)) {
        ++n;
    }
    return n;
}
bool QuizSelectButtonAt(const Frame& f, int32_t i, int32_t cell)
{
    return Covers(f,
                  SpriteBox(wzdev::QuizSelectButtonX(i), wzdev::QuizSelectButtonY(i), wzdev::kQuizSelectButton,
                            wzdev::kQuizSelectButton),
                  cell, 70);
}
bool OwnQuizTypeChoice(Road& road, const Frame& f)
{
    const int32_t n = SelectableQuizTypes(road.Run().Log());
    if (n < 1 || n > 5 || !Covers(f, SpriteBox(512, 120, 384, 64), wzdev::kQuizSelectTitleCell, 70) ||
        !Covers(f, SpriteBox(512, wzdev::kQuizSelectTimerY, 160, 48), wzdev::kQuizSelectTimerCell, 70) ||
        !QuizSelectButtonAt(f, 5, wzdev::kQuizSelectDecideCell)) {
        return false;
    }
    for (int32_t i = 0; i < 5; ++i) {
        const wztest::Box b = SpriteBox(wzdev::QuizSelectButtonX(i), wzdev::QuizSelectButtonY(i),
                                        wzdev::kQuizSelectButton, wzdev::kQuizSelectButton);
        if (i < n ? !QuizSelectButtonAt(f, i, wzdev::kQuizSelectButtonCell)
                  : CellPixels(f, b, wzdev::kQuizSelectButtonCell) > 0) {
            return false;
        }
    }
    if (Pro(road).m_quizSelectAt < 0) {
        Pro(road).m_quizSelectAt = road.Run().Frames();
    }
    return true;
}
void TouchQuizSelectButton(Road& road, int32_t i)
{
    road.Run().Touch(int(wzdev::QuizSelectButtonX(i)), int(wzdev::QuizSelectButtonY(i)));
}

constexpr uint32_t kProCardAccess = 0x0102030Au;

std::vector<RoadStep> RoadPro::StartTheProCard(const std::vector<uint8_t>& image)
{
    const std::string dir = m_run.Root() + "/sysroot/var/lib/hostsim/master";
    EXPECT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    if (FILE* out = std::fopen((dir + "/weekly.txt").c_str(), "w")) {
        std::fputs(wzdev::DevRunningWeekStore().c_str(), out);
        std::fclose(out);
    }
    OnCards([&image] {
        ASSERT_TRUE(SimIcCard_Make("pro", 0x57A10006u, 0x36, kProCardAccess));
        SimIcCard_SetData("pro", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "pro"}});
    std::vector<RoadStep> steps = NationalEntry();
    // (A card before its promotion to the pros brings none.)
    if (RankingInfoDay() && !m_exam) {
        steps.insert(steps.begin() + std::ptrdiff_t(kCardStart.size()), kRankingInfoStorePage);
    }
    const std::vector<RoadStep> match = NationalMatch();
    steps.insert(steps.end(), match.begin(), match.end());
    return steps;
}

// The weekly result's base: white down its right edge (its parts stand clear of it).
bool WeeklyResultBase(const Frame& f)
{
    const int right = 512 + int(wzdev::kDevWeeklyWindowW) / 2, top = 384 - int(wzdev::kDevWeeklyWindowH) / 2;
    return CellPixels(f, {right - 48, top + 8, right - 8, top + 558}, wzdev::kDevWeeklyWindowCell) > 40 * 550 * 9 / 10;
}
// The shortcut button's mark beside the pages, remembered once seen.
bool ShortcutSeen(Road& road, const Frame& f)
{
    Pro(road).m_shortcut = Pro(road).m_shortcut || PageMark(f, wzdev::kResultShortcutButtonMark);
    return Pro(road).m_shortcut;
}
// The short total result: its window's mark and its panel over the middle.
bool ShortTotalResult(const Frame& f)
{
    return PageMark(f, wzdev::kTotalResultShortMark) &&
           Covers(f, SpriteBox(512, 384, 320, 240), wzdev::kEventTotalResultCell, 70);
}

// The weekly result's texts, black on its base: the earned power's line (its end: the power's
// unit and the match's three CPUs; the placing and the figure are the match's) and the
// participant's week of the store's running week ("%d/%d/%d～%d/%d/%d").
constexpr char kWeeklyHeaderEnd[] = "万パワー (ＣＯＭ３人)";
std::string RunningWeekDates()
{
    char text[64];
    const int32_t a = wzdev::kDevRunningStart, b = wzdev::kDevRunningEnd;
    std::snprintf(text, sizeof text, "%d/%d/%d～%d/%d/%d", int(a / 10000), int(a / 100 % 100), int(a % 100),
                  int(b / 10000), int(b / 100 % 100), int(b % 100));
    return text;
}
bool WeeklyResultTexts(const Frame& f)
{
    const Frame inv = Inverted(f);
    const int hy = int(wzdev::kDevWeeklyHeaderY), dy = int(wzdev::kDevWeeklyDatesY);
    return FindText(inv, kWeeklyHeaderEnd, nullptr, {112, hy - 24, 911, hy + 24}, 23.0f / 32.0f) &&
           FindText(inv, RunningWeekDates(), nullptr, {212, dy - 20, 811, dy + 20}, 21.0f / 32.0f);
}
// The red channel alone: a white text on the development panels' blue (lit in its blue channel)
// as bright strokes on a dark ground.
Frame RedChannel(const Frame& f)
{
    Frame out = f;
    for (uint32_t& p : out.px) {
        p &= 0x00FF0000u;
    }
    return out;
}
// The short total result's week line, white at 24 pixels, centred on its element: "週間クイズ力　"
// before the play's weekly power and its provisional place (the course's). Its fixed start is read
// from the katakana on: at this size the printer draws the dense strokes of "週間" thinner than the
// text finder renders them. The line's white strokes stand about the element's place (the ends'
// glyphs leave a few pixels of their cells unlit).
constexpr char kShortWeekLineStart[] = "クイズ力";
bool ShortTotalResultWeekLine(const Frame& f)
{
    const int y = int(wzdev::kTotalResultShortPowerY);
    int left = -1, right = -1;
    for (int yy = y - 12; yy <= y + 12; ++yy) {
        for (int x = 0; x < wztest::kWindowWidth; ++x) {
            const uint32_t p = f.At(x, yy);
            if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (left < 0 || std::abs((left + right) / 2 - 512) > 12) {
        return false;
    }
    // Two characters of 21 pixels' advance after the line's start.
    wztest::TextSpot at;
    return FindText(RedChannel(f), kShortWeekLineStart, &at, {left, y - 20, right, y + 20}, 24.0f / 32.0f) &&
           at.x - left >= 30 && at.x - left <= 50;
}

// The short total result's border line, red (223, 0, 0) at 21 pixels, centred on its place under
// the week line (element 80): "あと" the power still missing (the course's), then
// "万パワーで上位１０％ボーダー入り". Every course is far below the development running week's only
// percentage border (prorankingdata.h), so it is the line of that border. The line runs wider than
// the window's panel: over the panel's blue and the black beside it, whose red channels are dark.
bool LineExtent(const Frame& f, int y, const std::function<bool(uint32_t)>& stroke, int* left, int* right);
constexpr char kShortBorderLineEnd[] = "万パワーで上位１０％ボーダー入り";
bool ShortTotalResultBorderLine(const Frame& f)
{
    const int y = int(wzdev::kTotalResultShortBorderY);
    int left = -1, right = -1;
    const auto red = [](uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80; };
    if (!LineExtent(f, y, red, &left, &right) || std::abs((left + right) / 2 - 512) > 12) {
        return false;
    }
    // The text finder's cells reach a little past the strokes of the line's ends; "あと" and at
    // least one digit (about 18 pixels a character) before the fixed end.
    const wztest::Box line = {left - 24, y - 20, right + 24, y + 20};
    wztest::TextSpot start, end;
    return FindText(RedChannel(f), "あと", &start, line, 21.0f / 32.0f) && std::abs(start.x - left) <= 6 &&
           FindText(RedChannel(f), kShortBorderLineEnd, &end, line, 21.0f / 32.0f) && end.x >= start.x + 50;
}

// The short total result's two page-button pairs, each button in its cell where its window element
// stands.
bool ShortTotalResultPagers(const Frame& f)
{
    for (int32_t k = 0; k < 4; ++k) {
        const wzdev::ShortPagerPlace& p = wzdev::kShortPagerPlaces[k];
        const int32_t cell = k % 2 == 0 ? wzdev::kShortPagerUpCell : wzdev::kShortPagerDownCell;
        const int hw = int(wzdev::kShortPagerW / 2.0f) - 6, hh = int(wzdev::kShortPagerH / 2.0f) - 6;
        if (!Covers(f, {int(p.x) - hw, int(p.y) - hh, int(p.x) + hw, int(p.y) + hh}, cell, 70)) {
            return false;
        }
    }
    return true;
}

// The pro page's provisional nationwide rank: its digit places in a row (tools/devdata/gameoverdata.h).
int32_t ProProvisionalRank(const Frame& f)
{
    const int x = int(wzdev::kResultProRankX), y = int(wzdev::kResultProRankY),
              half = int(wzdev::kResultProRankRow.w / 2.0f);
    return DigitRow(f, {x - half - 4, y - 5, x + half + 4, y + 5}, 5);
}
// The pro page's power: its digits' plates in a row, ones on the right.
int32_t ProPower(const Frame& f)
{
    const int right = int(wzdev::kResultProPowerOnesX + wzdev::kResultProPowerDigit.w / 2.0f),
              left = int(wzdev::kResultProPowerOnesX - 5.0f * wzdev::kResultProPowerStep -
                         wzdev::kResultProPowerDigit.w / 2.0f),
              y = int(wzdev::kResultProPowerY);
    return DigitRow(f, {left - 4, y - 5, right + 4, y + 5}, 6);
}

// The four-player quiz's avatars (tools/devdata/charadata.h): the set scene stands each seat's
// avatar on the dark ground above its plate, clear of the answer choices; the boxes are their
// window places (and their touch boxes'). A seat that answers is drawn into its own seat view
// instead, so the four show together while nobody answers.
wztest::Box FourSeatBox(int32_t seat)
{
    const int32_t* b = wzdev::kCharaFourSeatBox[seat];
    return {b[0], b[1], b[2], b[3]};
}
// A square of 2 x half + 1 pixels about a window place.
wztest::Box AroundPlace(const int32_t (&at)[2], int half)
{
    return {at[0] - half, at[1] - half, at[0] + half, at[1] + half};
}
bool FourSeatAvatars(Road&, const Frame& f)
{
    for (int32_t seat = 0; seat < 4; ++seat) {
        if (wztest::ColourPixels(f, FourSeatBox(seat), wzdev::kCharaSkinColour & 0xFFFFFFu) < 1500) {
            return false;
        }
    }
    return true;
}
// A touch on a CPU's avatar is a gesture on that seat: the character touch asks the seat for its
// touch reply motion, which the set scene shows as a cube beside the avatar (none before).
constexpr int32_t kTouchedSeat = 2;
bool TouchReplyAt(const Frame& f, int32_t seat)
{
    return wztest::ColourPixels(f, AroundPlace(wzdev::kCharaFourReplyAt[seat], 7),
                                wzdev::kCharaTouchReplyColour & 0xFFFFFFu) > 200;
}
// The pro road's CPUs answer every question they take wrong: a CPU's wrong answer puts a penalty on
// it, and with it its mask (effect 69) over its avatar; the development mask model shows a cube over
// the avatars of the CPU seats 1-3 (tools/devdata/charadata.h). A seat that answers draws into its
// own seat view, so a mask played at its judge may be hidden until the seat's answer ends, and
// which seats answer when is the CPUs' draw: the steps from the first judge to the last round's end
// note the masks on every frame they read, and a step after the rounds asks for one.
bool MaskOver(const Frame& f, int32_t seat)
{
    return wztest::ColourPixels(f, AroundPlace(wzdev::kCharaFourMaskAt[seat], 8), wzdev::kCharaMaskColour & 0xFFFFFFu) >
           200;
}
// The noting steps keep their own checks here, one wrapper each.
using SeenCheck = bool (*)(Road&, const Frame&);
constexpr size_t kMaskNotingSteps = 16;
SeenCheck g_maskNotedChecks[kMaskNotingSteps] = {};
template <size_t k>
bool NotingMasks(Road& road, const Frame& f)
{
    for (int32_t seat = 1; seat < 4; ++seat) {
        Pro(road).m_masksSeen[seat] = Pro(road).m_masksSeen[seat] || MaskOver(f, seat);
    }
    return g_maskNotedChecks[k](road, f);
}
template <size_t... k>
constexpr std::array<SeenCheck, sizeof...(k)> MaskNoters(std::index_sequence<k...>)
{
    return {NotingMasks<k>...};
}
constexpr std::array<SeenCheck, kMaskNotingSteps> kMaskNoters =
    MaskNoters(std::make_index_sequence<kMaskNotingSteps>());

TEST_F(RoadPro, AProsNationalMatchEndsOnTheWeeklyResultAndTheShortTotalResult)
{
    // Rank 40 with a power of 1 (as the weekly road's card), the pro road's league (its group the
    // bonus tables' row 5; its CPUs never answer right: tools/devdata/leagueparams.h), one play
    // made before.
    std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
    image[4 + 8] = 1;                          // PlayerStatus.Power
    image[4 + 121] = wzdev::kDevProRoadLeague; // PlayerStatus.League
    image[4 + 126] = 40;                       // PlayerStatus.RankV3
    image[168 + 48] = 1;                       // PlayData.PlayNum
    // A full bonus stamp card (the store's record of it) that holds the limited match's prize and
    // owns costume parts, as the special match road's lottery case: its national match is the
    // lottery's special match, of level 1 (the result 3 to meet), which the card's special-match
    // standing of -1 lowers to 2 (tools/devdata/fourstartparams.h): met by the play-off's result,
    // won (3) or not (2); a player placed third or fourth (results 1 and 0) would fail it.
    HoldTheLimitedPrize(&image);
    image[kStatusAt + offsetof(PlayerStatus, SpMatchStat)] = uint8_t(-1);
    WriteFullStampCard(m_run.Root() + "/sysroot/var/lib/hostsim/master", {1002, 1003}, kProCardAccess);
    std::vector<RoadStep> steps = StartTheProCard(image);
    // The own player takes the first round alone (its right answer, below), ties the CPUs in the
    // second and leads by its round points into the last (tools/devdata/leagueparams.h): first after
    // the qualifying, it plays the play-off, whose result meets the special match's target.
    const auto playOff = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the play-off's quiz type choice, or the game result";
    });
    ASSERT_NE(playOff, steps.end());
    // The own first chooses the play-off's quiz type by touch: its first type, then the decide
    // button. The choice closes (its cover comes 60 frames after the decision) long before its ten
    // seconds (599 frames) could decide by themselves (which would take the same first type, so the
    // course is the same).
    *playOff = {"the own first's choice decided by its touch: the play-off's quiz type choice closes", 900,
                [](Road& road) { TouchQuizSelectButton(road, 5); },
                [](Road& road, const Frame& f) {
                    if (!PlayOffOrGameResult(road, f)) {
                        return false;
                    }
                    EXPECT_EQ(National(road).m_playOff, 1) << "the game result came without the play-off";
                    EXPECT_LT(road.Run().Frames() - Pro(road).m_quizSelectAt, 400)
                        << "the choice closed by its time-out, not by the touches";
                    return true;
                }};
    steps.insert(playOff, {{"the own first place after the qualifying: the play-off's quiz type choice by touch, its "
                            "buttons of the selectable types, the decide button and the count-down",
                            6000, nullptr, OwnQuizTypeChoice},
                           {"the own choice: its first quiz type touched", 300,
                            [](Road& road) {
                                TouchQuizSelectButton(road, 0);
                                Pro(road).m_quizTypeTouchedAt = road.Run().Frames();
                            },
                            [](Road& road, const Frame&) {
                                return road.Run().Frames() >= Pro(road).m_quizTypeTouchedAt + 20;
                            }}});
    // The game result opens on the special match's result, before its pages: its banner (tools/
    // devdata/gameoverdata.h: its mark). The target met, the prize choice follows; left untouched,
    // it decides itself when its 20 seconds (1,200 frames) have run out: a genre's prize (the choice
    // closes) or the lottery (its bonus chance opens).
    const auto proPage = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the game result: the experience page (a pro's pro page)";
    });
    ASSERT_NE(proPage, steps.end());
    steps.insert(proPage, {{"the game result opens on the special match's result: its banner", 6000, nullptr,
                            [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultSpMatchMark); }},
                           {"the target met by the play-off: the prize choice", 1200, nullptr,
                            [](Road& road, const Frame& f) {
                                if (!PageMark(f, wzdev::kResultSpPrizeMark)) {
                                    return false;
                                }
                                Pro(road).m_choiceAt = road.Run().Frames();
                                return true;
                            }},
                           {"untouched, the prize choice decides itself when its 20 seconds have run out", 6000,
                            nullptr, [](Road& road, const Frame& f) {
                                if (PageMark(f, wzdev::kResultSpPrizeMark) && !BonusChanceTitle(f)) {
                                    return false;
                                }
                                // (Its mark comes with the choice's opening clip, a few frames before the count.)
                                // The program's clock runs on its frames' measured times, so on a machine
                                // that makes fewer than 60 pictures a second its 20 seconds take fewer of
                                // them: half of 1,200 holds down to 30 a second.
                                const int64_t open = road.Run().Frames() - Pro(road).m_choiceAt;
                                EXPECT_GE(open, 600) << "decided well before its 20 seconds";
                                EXPECT_LE(open, 1800) << "not decided when its 20 seconds ran out";
                                return true;
                            }}});
    // The own player buzzes in the first round's first question (its button while it is read) and
    // touches its right answer (the CPUs never answer right): its seat's plate shows the points,
    // and the first round's result presents its first place with the own name on the winner's
    // board and, with a score above 0, the first-place bonus panel.
    const auto ownPlate = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the quiz screen's own plate: the player's name";
    });
    ASSERT_NE(ownPlate, steps.end());
    const auto judged = ownPlate + 1;
    ASSERT_EQ(std::string(judged->name), "the first question judged: the seats' score plates, the own seat's 0");
    *judged = {"the first question judged: the own seat's points for its right answer, the CPUs' figures", 3000,
               TouchRightAnswer, SeatPlateOwnRight};
    steps.insert(judged, {"the own buzz in the first question: the answer panels", 900,
                          [](Road& road) { road.Run().Tap(XK_Return); }, FourPlayerAnswerPanels});
    const auto firstResult = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the first round: its result";
    });
    ASSERT_NE(firstResult, steps.end());
    steps.insert(firstResult + 1, {{"the first round's result: the own first place, the own name on the winner's board",
                                    600, nullptr, OwnFirstPlaceBanner},
                                   {"the own first place with a score: the first-place bonus panel under the board",
                                    600, nullptr, OwnFirstPlaceBonus}});
    steps.push_back(
        {"the game result: the answers' explanation over the pro page", 3000, nullptr, [](Road& road, const Frame& f) {
             ShortcutSeen(road, f);
             return PageMark(f, wzdev::kResultAnswerExplainMark);
         }});
    // The pro page opens on the power the card brings (1), counted after the explanation, and the
    // provisional nationwide rank of that power, kept until the count ends: below the last value
    // of the development file (tools/devdata/share/ranking/zanteirank.txt, whose last pair is rank
    // 10000 at 1000), the rank of that pair.
    steps.push_back({"the pro page: the card's power and its provisional nationwide rank", 600, nullptr,
                     [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         return PageMark(f, wzdev::kResultProMark) && ProPower(f) == 1 &&
                                ProProvisionalRank(f) == 10000;
                     }});
    // The total page's panel stays over the middle (the development pages' common place): the
    // graph is read where it does not stand.
    steps.push_back({"the weekly result: its base, the store's distribution as its graph, the power counter", 6000,
                     nullptr, [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         const wztest::Box page = SpriteBox(512, 384, 320, 240, -8);
                         const wztest::Box counter =
                             SpriteBox(wzdev::kDevWeeklyCounterX, wzdev::kDevWeeklyPowerY, 200, 40);
                         return WeeklyResultBase(f) && WeeklyGraphDrawn(f, true, &page) && Covers(f, counter, 2, 60);
                     }});
    steps.push_back({"the weekly result's texts: the earned power's line and the week", 600, nullptr,
                     [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         return WeeklyResultBase(f) && WeeklyResultTexts(f);
                     }});
    // Rank 40 with no exam before or after is offered the second exam on every course (the first
    // pro rank's power border is 0), whose minimum league is above the card's
    // (tools/devdata/leagueparams.h): the not-qualified notice before the league's verdict.
    static_assert(wzdev::kDevLicenceMinLeague[1] > wzdev::kDevProRoadLeague,
                  "the pro road's card is not qualified for the second exam");
    // (It comes some 7,400 frames after the weekly result's texts.)
    steps.push_back({"a promotion exam's not-qualified notice", 12000, nullptr, [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         Pro(road).m_power = PageMark(f, wzdev::kResultProMark) ? ProPower(f) : -1;
                         return PageMark(f, wzdev::kResultNoQualifyMark) &&
                                !PageMark(f, wzdev::kResultLicenceNoticeMark);
                     }});
    steps.push_back(
        {"the league's verdict, or a promotion exam's notice before it", 9000, nullptr, [](Road& road, const Frame& f) {
             ShortcutSeen(road, f);
             return PageMark(f, wzdev::kResultLeagueJudgeMark) || PageMark(f, wzdev::kResultLicenceNoticeMark);
         }});
    // Where the shortcut was offered (no promotion exam came of the play), the road takes it.
    steps.push_back({"the shortcut touched where offered: the short total result's window", 3000,
                     [](Road& road) {
                         if (Pro(road).m_shortcut) {
                             road.Run().RunFrames(kDecideDelay);
                             road.Run().Touch(int(wzdev::kResultShortcutButtonMark.x),
                                              int(wzdev::kResultShortcutButtonMark.y));
                         }
                     },
                     [](Road& road, const Frame& f) { return !Pro(road).m_shortcut || ShortTotalResult(f); }});
    steps.push_back({"the short total result's week line where it came: its start, centred on its place", 600, nullptr,
                     [](Road& road, const Frame& f) {
                         return !Pro(road).m_shortcut || (ShortTotalResult(f) && ShortTotalResultWeekLine(f));
                     }});
    steps.push_back({"the short total result's border line under it: its start and its fixed end, centred", 600,
                     nullptr, [](Road& road, const Frame& f) {
                         return !Pro(road).m_shortcut || (ShortTotalResult(f) && ShortTotalResultBorderLine(f));
                     }});
    // Beside the lines the page buttons of the prizes and of the titles, each pair shown with the
    // rank panel whatever its page count (tools/devdata/totalresultdata.h: where the window's
    // elements put them, the up buttons in one cell, the down buttons in another).
    steps.push_back({"the short total result's page buttons where it came: both pagers' up and down", 600, nullptr,
                     [](Road& road, const Frame& f) {
                         return !Pro(road).m_shortcut || (ShortTotalResult(f) && ShortTotalResultPagers(f));
                     }});
    // (Without the shortcut the genre points and the save's ten seconds come first: about 4,000.)
    steps.push_back({"the game over or the continue", 15000, nullptr,
                     [](Road& road, const Frame& f) { return NationalMatchOver(road, f); }});
    // In the first question, before the own buzz: the four seats' avatars; a touch on the third
    // seat's avatar brings its touch reply beside it.
    const auto ownBuzz = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the own buzz in the first question: the answer panels";
    });
    ASSERT_NE(ownBuzz, steps.end());
    steps.insert(ownBuzz,
                 {{"the first question: the four seats' avatars above their plates", 300, nullptr, FourSeatAvatars},
                  {"a touch on the third seat's avatar: its touch reply beside it", 300,
                   [](Road& road) {
                       Frame before;
                       ASSERT_TRUE(road.Run().Read(&before));
                       ASSERT_FALSE(TouchReplyAt(before, kTouchedSeat)) << "a reply before the touch";
                       const wztest::Box b = FourSeatBox(kTouchedSeat);
                       road.Run().Touch((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
                   },
                   [](Road&, const Frame& f) { return TouchReplyAt(f, kTouchedSeat); }}});
    // From the first judge to the last round's end (the qualifying board) the steps note the CPUs'
    // masks; after them one step asks for at least one.
    const auto firstJudge = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name).rfind("the first question judged", 0) == 0;
    });
    const auto roundsEnd = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the qualifying result: its board";
    });
    ASSERT_TRUE(firstJudge < roundsEnd && roundsEnd != steps.end());
    ASSERT_LT(size_t(roundsEnd - firstJudge), kMaskNotingSteps) << "more steps to note the masks in than wrappers";
    for (auto step = firstJudge; step <= roundsEnd; ++step) {
        g_maskNotedChecks[step - firstJudge] = step->seen;
        step->seen = kMaskNoters[size_t(step - firstJudge)];
    }
    steps.insert(roundsEnd + 1,
                 {"the four-player match's CPU wrong answers: a mask over a CPU seat's avatar", 1, nullptr,
                  [](Road& road, const Frame&) {
                      const bool* seen = Pro(road).m_masksSeen;
                      std::printf("the four-player match's masks seen: seat 1 %d, seat 2 %d, seat 3 %d\n", int(seen[1]),
                                  int(seen[2]), int(seen[3]));
                      return seen[1] || seen[2] || seen[3];
                  }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    // The card written at the start and by the result's save (the short total result's where the
    // shortcut was taken), none failed: the play counted on it (its second).
    EXPECT_EQ(Bookkeeping().cardWrite[0], 2);
    EXPECT_EQ(Bookkeeping().cardWrite[1], 0);
    OnCards([this] {
        const std::vector<uint8_t> data = SimIcCard_Data("pro");
        uint32_t plays = 0;
        ASSERT_GE(data.size(), size_t(ICCARD_BLOCK_SIZE));
        std::memcpy(&plays, &data[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], sizeof plays);
        EXPECT_EQ(plays, 2u);
        // The pro page counted the power to what the play left on the card.
        uint32_t power = 0;
        std::memcpy(&power, &data[offsetof(CICCardData, m_PlayerStatus) + offsetof(PlayerStatus, Power)], sizeof power);
        EXPECT_EQ(int64_t(m_power), int64_t(power));
    });
}

// ---- the league road: a card of the league group whose national match the development
// parameters always draw as the round robin (tools/devdata/battletypeparams.h), its VSes the buzzer
// quiz. After the composition the league screen opens the league with its table; each VS against
// one of the three CPUs opens with the versus intro and ends on the versus result; between the VSes
// the league screen shows the table again and announces the next. The road reads the league's
// start, the three VSes to their results, the table after the first and the second, and the
// league's qualifying result.

class RoadLeague : public RoadNational {
public:
    // Between the last VS's result and the league's result, judged picture by picture: the
    // pictures judged, the program's count of the first and the last of them, and whether one
    // showed the league table.
    int64_t m_judged = 0, m_firstJudged = -1, m_lastJudged = -1;
    bool m_tableAfterTheLast = false;
};
RoadLeague& League(Road& road) { return static_cast<RoadLeague&>(road); }

// The league screen (tools/devdata/resultsdata.cpp, bank "match"): the table over the middle
// (cell 7, 800 x 480; the rows' plates and figures stand on it), the class title at the top
// (cell 6) and the announcement of the next VS below it (cell 8; read by its middle: the
// development sheets' clip 1, the second match's, shrinks it to half its size).
bool LeagueScreen(Road&, const Frame& f)
{
    return Covers(f, SpriteBox(512, 384, 800, 480, 40), 7, 50) && Covers(f, SpriteBox(512, 40, 384, 48), 6, 70) &&
           Covers(f, SpriteBox(512, 100, 192, 32), 8, 70);
}
// The table's entrants: row 0 the card player, rows 1-3 its opponents of the three rounds (CPUs),
// each row's name (24 pixels, centred) where the table puts it, and the column of each row with
// the same name above it (20 pixels).
bool LeagueNameAt(const Frame& strokes, const std::string& name, float x, float y, float size)
{
    const int hw = 90, h = int(size);
    return FindText(strokes, name, nullptr, {int(x) - hw, int(y) - h, int(x) + hw, int(y) + 2 * h}, size / 32.0f);
}
bool LeagueEntrants(const Frame& f)
{
    const Frame strokes = WhiteStrokes(f); // white on the table's colour
    for (int32_t j = 0; j < 4; ++j) {
        const std::string name = j == 0 ? kCardName : "CPU";
        if (!LeagueNameAt(strokes, name, wzdev::kLeagueNameX, wzdev::LeagueRowY(j), 24.0f) ||
            !LeagueNameAt(strokes, name, wzdev::LeagueCellX(j), wzdev::kLeagueHeaderY, 20.0f)) {
            return false;
        }
    }
    return true;
}
// A round's cells of the cross table: in round r the card player (row 0) meets row r + 1 and the
// other two rows meet each other; each VS has a cell in both of its rows, in the column of the
// other. How many of the four show a decided VS's result icon (about 30 x 30, its figure in its
// middle, between the score digits; an undecided round shows the cursors and marks instead).
int32_t LeagueRoundIcons(const Frame& f, int32_t round)
{
    int32_t n = 0;
    for (int32_t j = 0; j < 4; ++j) {
        const int32_t column = j == 0 ? round + 1 : j == round + 1 ? 0 : 6 - (round + 1) - j;
        const int x = int(wzdev::LeagueCellX(column)), y = int(wzdev::LeagueRowY(j));
        n += Covers(f, {x - 12, y - 12, x + 12, y + 12}, wzdev::kLeagueResultIconCell, 40) ? 1 : 0;
    }
    return n;
}
bool LeagueStart(Road& road, const Frame& f)
{
    return LeagueScreen(road, f) && LeagueEntrants(f) && LeagueRoundIcons(f, 0) == 0;
}
// After the first round: its two VSes decided, the second round's not yet.
bool LeagueAfterTheFirstRound(Road& road, const Frame& f)
{
    return LeagueScreen(road, f) && LeagueEntrants(f) && LeagueRoundIcons(f, 0) == 4 && LeagueRoundIcons(f, 1) == 0;
}

// The league table as any of its forms shows it: the table, the class title, the first round's four
// cells decided (the frames' colours are the development cells' only once the screen's fade from
// black has ended).
bool LeagueTableShown(const Frame& f)
{
    return Covers(f, SpriteBox(512, 384, 800, 480, 40), 7, 50) && Covers(f, SpriteBox(512, 40, 384, 48), 6, 70) &&
           LeagueRoundIcons(f, 0) == 4;
}
// After the last VS, every picture judged up to the league's result board: the last round's other
// VS (two CPUs) is decided as the own one ends, so the round is complete as the league's exit
// begins and its waiting form (the table of the three rounds) is never created: no picture shows
// the table.
bool LeagueResultAfterNoWaitingForm(Road& road, const Frame& f)
{
    RoadLeague& league = League(road);
    const int64_t at = road.Run().Frames();
    league.m_firstJudged = league.m_firstJudged < 0 ? at : league.m_firstJudged;
    league.m_lastJudged = at;
    ++league.m_judged;
    league.m_tableAfterTheLast = league.m_tableAfterTheLast || LeagueTableShown(f);
    return QualifyingBoard(road, f);
}
bool EveryPictureWithoutTheTable(Road& road, const Frame&)
{
    const RoadLeague& league = League(road);
    const int64_t pictures = league.m_lastJudged - league.m_firstJudged + 1;
    std::printf("after the last VS: %lld of the program's %lld pictures judged, the league table %s\n",
                static_cast<long long>(league.m_judged), static_cast<long long>(pictures),
                league.m_tableAfterTheLast ? "seen" : "never seen");
    return !league.m_tableAfterTheLast && pictures > 0 && league.m_judged * 100 >= pictures * 95;
}

// After the second round: the first two rounds' VSes decided, the third's not yet.
bool LeagueAfterTheSecondRound(Road& road, const Frame& f)
{
    return LeagueScreen(road, f) && LeagueEntrants(f) && LeagueRoundIcons(f, 0) == 4 && LeagueRoundIcons(f, 1) == 4 &&
           LeagueRoundIcons(f, 2) == 0;
}

// The league's detail list below the table (tools/devdata/titlematchdata.cpp): its three pages'
// frames stand on one another, 800 x 96 at (512, 700), in cells 1-3 (the first, second and third
// round's page), the statistics panel on their middle. Before the first VS the first round's page
// is in front (its frame's looping clip grows it from half size over and over), the second's next
// behind it and the third's last: the frames' two ends, beside the panel and below the rows'
// marks, show the first's or the second's cell and none of the third's.
bool LeagueDetailList(Road&, const Frame& f)
{
    const int x = int(wzdev::kLeagueDetailX), y = int(wzdev::kLeagueDetailY);
    for (const wztest::Box& end :
         {wztest::Box{x - 392, y + 2, x - 330, y + 42}, wztest::Box{x + 330, y + 2, x + 392, y + 42}}) {
        if (int64_t(CellPixels(f, end, 1) + CellPixels(f, end, 2)) * 100 <
                int64_t(end.x1 - end.x0 + 1) * (end.y1 - end.y0 + 1) * 80 ||
            CellPixels(f, end, 3) > 0) {
            return false;
        }
    }
    return true;
}

// The league VS's character models (tools/devdata/charadata.h): each seat's model runs the
// character layer of its character's sex, whose mark stands on the seat's side: the card's
// (character 6, a girl's) at the girl's place and not the boy's, the rival's at exactly one of its
// two (a CPU's sex is the draw's). The versus intro's own seat scenes never run those layers.
wztest::Box ModelMark(int32_t layer)
{
    const int x = int(wzdev::kCharaVsModelMarkX[layer - 1]), y = int(wzdev::kCharaVsModelMarkY);
    const int half = int(wzdev::kCharaVsModelMarkSize / 2.0f) - 6;
    return {x - half, y - half, x + half, y + half};
}
bool LeagueModelMarks(Road&, const Frame& f)
{
    const auto shown = [&](int32_t layer) { return Covers(f, ModelMark(layer), wzdev::kCharaVsModelMarkCell, 90); };
    const auto none = [&](int32_t layer) { return CellPixels(f, ModelMark(layer), wzdev::kCharaVsModelMarkCell) == 0; };
    return shown(2) && none(1) && ((shown(3) && none(4)) || (shown(4) && none(3)));
}

// The first VS's result as the league road saw it: its banner and both scores, kept for the table.
bool LeagueFirstResult(Road& road, const Frame& f)
{
    int32_t own = 0, rival = 0;
    if (!PlayOffBannerAndScores(road, f) || !PlateScore(f, wzdev::kResultOwnPlateX, &own) ||
        !PlateScore(f, wzdev::kResultRivalPlateX, &rival)) {
        return false;
    }
    road.m_versusScores[0] = own;
    road.m_versusScores[1] = rival;
    return true;
}
// The league table's figures (tools/devdata/resultsdata.h): a score digit's or sign's figure is a
// square on its middle in the digit's cell (the signs' kQuizCellPlus, kQuizCellMinus); -1 none.
int32_t LeagueFigure(const Frame& f, float x, float y)
{
    return CellIn(f, {int(x) - 2, int(y) - 2, int(x) + 2, int(y) + 2});
}
// A value as the table draws it at (x, y): its sign's figure at the sign's offset, then its digits'
// at theirs (the highest first). What the figures read is added to *seen (for the road's log).
bool LeagueNumberAt(const Frame& f, float x, float y, int32_t value, float sign, const std::vector<float>& digits,
                    std::string* seen)
{
    const int32_t s = LeagueFigure(f, x + sign, y);
    bool ok = s == (value < 0 ? wzdev::kQuizCellMinus : wzdev::kQuizCellPlus);
    *seen += s == wzdev::kQuizCellMinus ? "-" : s == wzdev::kQuizCellPlus ? "+" : "(" + std::to_string(s) + ")";
    std::string figures;
    int32_t a = value < 0 ? -value : value;
    for (size_t k = digits.size(); k-- > 0; a /= 10) {
        const int32_t d = LeagueFigure(f, x + digits[k], y);
        ok = ok && d == a % 10;
        figures.insert(0, d >= 0 && d <= 9 ? std::to_string(d) : "(" + std::to_string(d) + ")");
    }
    *seen += figures;
    return ok;
}
// A decided cell's score pair (at the cell's place): the row entrant's score left, the opponent's
// right, each drawn with the sign and digits of its class (below 10: sign, units; below 100: sign,
// tens, units) at the table's offsets. Scores of three digits are not read (their units stand under
// the result icon).
bool LeagueCellScores(const Frame& f, int32_t row, int32_t column, int32_t first, int32_t second, std::string* seen)
{
    const float x = wzdev::LeagueCellX(column), y = wzdev::LeagueRowY(row);
    const auto cls = [](int32_t v) { return std::abs(v) < 10 ? 2 : std::abs(v) < 100 ? 1 : 0; };
    if (cls(first) == 0 || cls(second) == 0) {
        return true;
    }
    const bool one = cls(first) == 1 ? LeagueNumberAt(f, x, y, first, -49.0f, {-38.0f, -23.0f}, seen)
                                     : LeagueNumberAt(f, x, y, first, -42.0f, {-31.0f}, seen);
    *seen += ":";
    const bool two = cls(second) == 1 ? LeagueNumberAt(f, x, y, second, 23.0f, {34.0f, 49.0f}, seen)
                                      : LeagueNumberAt(f, x, y, second, 30.0f, {41.0f}, seen);
    return one && two;
}
// After the first round, with the first VS's scores (own, rival) off its result: that VS's pair in
// the card player's cell (row 0, column 1) and, turned round, in the rival's (row 1, column 0); both
// rows' score differences (own - rival and its negation: the sign and digits at -11, 11 / -22, 0, 22
// / -33, -11, 11, 33 from the difference's place); and the four rows' placing badges (beside their
// differences, 40 pixels per row lower): the four placings, the card player's among the first two
// and the rival's among the last two when the card player won, the other way round when it lost (a
// winner of the round has 3 points, a loser none). What the step read is logged whenever it changes.
bool LeagueDifferenceAt(const Frame& f, int32_t row, int32_t diff, std::string* seen)
{
    const int32_t a = std::abs(diff);
    const float x = wzdev::kLeagueDiffX, y = wzdev::LeagueRowY(row);
    return a >= 100  ? LeagueNumberAt(f, x, y, diff, -33.0f, {-11.0f, 11.0f, 33.0f}, seen)
           : a >= 10 ? LeagueNumberAt(f, x, y, diff, -22.0f, {0.0f, 22.0f}, seen)
                     : LeagueNumberAt(f, x, y, diff, -11.0f, {11.0f}, seen);
}
bool LeagueFirstRoundFigures(Road& road, const Frame& f)
{
    const int32_t own = road.m_versusScores[0], rival = road.m_versusScores[1];
    std::string seen = "cells ";
    bool ok = LeagueCellScores(f, 0, 1, own, rival, &seen);
    seen += " / ";
    ok = LeagueCellScores(f, 1, 0, rival, own, &seen) && ok;
    seen += ", differences ";
    ok = LeagueDifferenceAt(f, 0, own - rival, &seen) && ok;
    seen += " / ";
    ok = LeagueDifferenceAt(f, 1, rival - own, &seen) && ok;
    int32_t placing[4] = {-1, -1, -1, -1};
    bool taken[4] = {};
    seen += ", badges";
    for (int32_t j = 0; j < 4; ++j) {
        const int x = int(wzdev::kLeagueDiffX + wzdev::kLeagueBadgeDX),
                  y = int(wzdev::LeagueRowY(j) + 40.0f * float(j));
        const int32_t cell = CellIn(f, {x - 8, y - 8, x + 8, y + 8});
        seen += " " + std::to_string(cell);
        placing[j] = cell - wzdev::kLeagueBadgeFirstCell;
        if (placing[j] < 0 || placing[j] > 3 || taken[placing[j]]) {
            ok = false;
            continue;
        }
        taken[placing[j]] = true;
    }
    ok =
        ok && (own == rival || (own > rival ? placing[0] <= 1 && placing[1] >= 2 : placing[0] >= 2 && placing[1] <= 1));
    static std::string last;
    if (seen != last) {
        last = seen;
        std::printf("the league table after the first round, scores %d:%d: %s\n", own, rival, seen.c_str());
    }
    return ok;
}

// The league road's card after its league's result (tools/devdata/leagueparams.h): rank 39 with
// experience past every amateur rank's threshold, in its league's fifth game after four fourth
// places, and past the game result's first-time explanations (one-time display flags 1 and 9).
// Whatever its placing, the game begins the first promotion exam (its league is the exam's
// minimum) and takes the card down a league (160 + this game's placing >= 5 x the down mark).
void LeagueRoadCard(std::vector<uint8_t>* image)
{
    std::vector<uint8_t>& card = *image;
    card[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevRoundRobinLeague;
    const uint64_t exp = 100000000;
    std::memcpy(&card[kStatusAt + offsetof(PlayerStatus, Exp)], &exp, sizeof exp);
    card[kStatusAt + offsetof(PlayerStatus, RankV3)] = uint8_t(wzdev::kDevLeagueRoadRank);
    card[kStatusAt + offsetof(PlayerStatus, LeaguePlayNum)] = 4;
    uint32_t flags = 0;
    std::memcpy(&flags, &card[kStatusAt + offsetof(PlayerStatus, EtcDispFlag)], sizeof flags);
    flags |= 1u << 1 | 1u << 9;
    std::memcpy(&card[kStatusAt + offsetof(PlayerStatus, EtcDispFlag)], &flags, sizeof flags);
    // Four plays, each a fourth place (code 0; the ring's position of the last game is the play
    // count, 7 none).
    constexpr uint32_t kPlays = 4;
    std::memcpy(&card[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], &kPlays, sizeof kPlays);
    uint16_t ring[20];
    std::fill(std::begin(ring), std::end(ring), uint16_t(0x7FFF));
    for (int32_t at = 1; at <= int32_t(kPlays); ++at) {
        ring[at / 5] = uint16_t(ring[at / 5] & ~(7u << (at % 5 * 3)));
    }
    std::memcpy(&card[kHistoryAt], ring, sizeof ring);
}

TEST_F(RoadLeague, ACardPlayersNationalMatchIsARoundRobinOfOneAgainstOneVses)
{
    static_assert(
        5 * wzdev::kDevRoundRobinLeagueDown <= 4 * 40 + 10 && 5 * wzdev::kDevRoundRobinLeagueUp < 4 * 40 + 10 &&
            wzdev::kDevLicenceMinLeague[0] <= wzdev::kDevRoundRobinLeague &&
            wzdev::kDevLeagueRoadRankLeagues[0] < wzdev::kDevRoundRobinLeague && wzdev::kDevLeagueRoadRank == 39,
        "the league road's card goes down and begins the first exam on every course");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("league", 0x57A10009u, 0x36, 0x0102030Bu));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        LeagueRoadCard(&image);
        SimIcCard_SetData("league", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    ASSERT_TRUE(m_run.StepAtBarrier());
    m_run.Start({}, {{"WZ_CARD", "league"}});
    std::vector<RoadStep> steps = NationalEntry();
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle});
    steps.push_back(
        {"the league's start: the league screen, its table, class and first match", 6000, nullptr, LeagueScreen});
    steps.push_back(
        {"the league's table: the four entrants' rows and columns, no VS decided", 740, nullptr, LeagueStart});
    steps.push_back(
        {"the league's detail list below the table: its pages' frames in their order", 300, nullptr, LeagueDetailList});
    // The first VS (its rule's tutorial comes first): the intro, then the genre select, the two
    // questions (the CPU answers them) and the versus result.
    steps.push_back(
        {"the first VS: its versus intro, VS between the card's name and a CPU's", 6000, nullptr, PlayOffIntro});
    steps.push_back({"the first VS's intro: the character models' marks, the card's girl's and one of the rival's", 300,
                     nullptr, LeagueModelMarks});
    steps.push_back({"the first VS: its versus result, both names and score plates", 9000, nullptr, PlayOffResult});
    steps.push_back({"the first VS's result: its banner and both scores", 1200, nullptr, LeagueFirstResult});
    steps.push_back({"the first VS's result: its three statistic rows, both values and the better side's marker", 300,
                     nullptr, [](Road& road, const Frame& f) { return PlayOffResult(road, f) && VersusStatRows(f); },
                     true});
    // The other VS of the round (between two CPUs) is decided on the cabinet as the own one ends.
    steps.push_back({"after the first VS: the league screen, the first round's two VSes decided in their four "
                     "cells, the second round's not yet",
                     6000, nullptr, LeagueAfterTheFirstRound});
    steps.push_back({"after the first VS: its scores in both its cells, both rows' score differences, the four "
                     "placings' badges",
                     300, nullptr, [](Road& road, const Frame& f) {
                         return LeagueAfterTheFirstRound(road, f) && LeagueFirstRoundFigures(road, f);
                     }});
    steps.push_back({"the second VS: its versus intro", 9000, nullptr, PlayOffIntro});
    // Each VS's intro makes its own models (they went with the first VS's).
    steps.push_back({"the second VS's intro: the character models' marks again", 300, nullptr, LeagueModelMarks});
    steps.push_back({"the second VS: its versus result, both names and score plates", 9000, nullptr, PlayOffResult});
    steps.push_back({"after the second VS: the league screen, the first two rounds decided, the third not yet", 6000,
                     nullptr, LeagueAfterTheSecondRound});
    steps.push_back({"the third VS: its versus intro", 9000, nullptr, PlayOffIntro});
    steps.push_back({"the third VS: its versus result, both names and score plates", 9000, nullptr, PlayOffResult});
    // After the last VS the league's qualifying result: its board, the four placings' plates
    // brought up one by one.
    steps.push_back({"after the third VS, picture by picture: the league's result board, no waiting form before it",
                     6000, nullptr, LeagueResultAfterNoWaitingForm, true});
    steps.push_back({"after the third VS: every picture judged, none with the league table", 1, nullptr,
                     EveryPictureWithoutTheTable});
    steps.push_back({"the league's result: the four placings' plates", 1200, nullptr,
                     [](Road& road, const Frame& f) { return QualifyingBoard(road, f) && QualifyingPlates(f); }});
    // The game result (LeagueRoadCard): the exam's announcement after the experience page, then
    // the league's verdict with its demotion panel.
    steps.push_back({"the game result: the promotion exam's announcement", 9000, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLicenceNoticeMark) &&
                                !PageMark(f, wzdev::kResultNoQualifyMark);
                     }});
    steps.push_back({"the league's verdict: its demotion panel", 3000, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLeagueJudgeMark) &&
                                PageMark(f, wzdev::kResultLeagueDownMark) && !PageMark(f, wzdev::kResultLeagueUpMark);
                     }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the survival battle: a card of the league group whose national match is always the survival
// battle (tools/devdata/battletypeparams.h). Every seat starts with the life of one stake, so at
// the first question every seat is in danger: each avatar's surprise reaction plays its scene, whose
// mark (tools/devdata/charadata.h) stands over the stage; when it is gone, the own player's icon
// (the four-player start's effect 70) shows above seat 0's avatar. The road stops there.
class RoadSurvival : public RoadNational {};

// The window's lower left, where no panel of the quiz screen stands at the first question: the
// stage behind the panels, black but for the reactions' marks.
constexpr wztest::Box kSurvivalStage = {20, 440, 240, 560};
int32_t SurpriseMarkPixels(const Frame& f)
{
    return int32_t(wztest::ColourPixels(f, kSurvivalStage, wzdev::kCharaSurpriseColour & 0xFFFFFFu));
}
bool SurpriseMark(Road&, const Frame& f)
{
    const int32_t area = (kSurvivalStage.x1 - kSurvivalStage.x0 + 1) * (kSurvivalStage.y1 - kSurvivalStage.y0 + 1);
    return SurpriseMarkPixels(f) >= area * 9 / 10;
}
bool SurpriseOver(Road&, const Frame& f) { return SurpriseMarkPixels(f) == 0; }
// The own player's icon (effect 70 from the four-player start, kept until the round's end): its
// plate above seat 0's avatar (the plate's bottom over the top of the avatar's box), nothing of it
// higher up, the avatar below it.
bool OwnIconAboveSeatZero(Road&, const Frame& f)
{
    static_assert(wzdev::kCharaFourIconPlate[3] < wzdev::kCharaFourSeatBox[0][1], "the plate above the avatar");
    const int32_t* p = wzdev::kCharaFourIconPlate;
    const wztest::Box inner = {p[0] + 8, p[1] + 5, p[2] - 8, p[3] - 5};
    const wztest::Box above = {p[0], p[1] - 20, p[2], p[1] - 6};
    const uint32_t plate = wzdev::kCharaIconPlateColour & 0xFFFFFFu;
    const int area = (inner.x1 - inner.x0 + 1) * (inner.y1 - inner.y0 + 1);
    // The name's letters (printed on a continue) may cover part of the plate.
    return wztest::ColourPixels(f, inner, plate) * 10 >= area * 4 && wztest::ColourPixels(f, above, plate) == 0 &&
           wztest::ColourPixels(f, FourSeatBox(0), wzdev::kCharaSkinColour & 0xFFFFFFu) >= 1500;
}

TEST_F(RoadSurvival, ACardPlayersNationalMatchIsTheSurvivalBattleWhoseSeatsReactInDanger)
{
    static_assert(wzdev::kDevSurvivalLeague >= 10 && wzdev::kDevSurvivalLeague <= 12 &&
                      (wzdev::kDevSurvivalLeague - 1) / 3 + 1 == wzdev::kDevSurvivalLeagueGroup &&
                      wzdev::kDevSurvivalStartLife <= wzdev::kDevSurvivalStake,
                  "the card's league is of the survival group, and its first life is one stake");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("survival", 0x57A1000Cu, 0x36, 0x0102030Du));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevSurvivalLeague;
        SimIcCard_SetData("survival", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "survival"}});
    std::vector<RoadStep> steps = NationalEntry();
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle});
    // The survival battle's start (the rule, the lives counted up), then the first question.
    steps.push_back({"the first question: every seat in danger, the avatars' surprise reaction's mark", 9000, nullptr,
                     SurpriseMark});
    // A reaction plays once (the development scenes' 120 frames) and is dropped at its end.
    steps.push_back({"the surprise played: its mark gone", 900, nullptr, SurpriseOver});
    steps.push_back({"the own player's icon: its plate above seat 0's avatar", 300, nullptr, OwnIconAboveSeatZero});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- a round title: a card of the league group whose national match seats a CPU shown as a
// player and opens on the avoid-the-same-answer quiz (tools/devdata/fourstartparams.h), the kind of
// the development catalogue's level-1 round title that asks for no grade. The player data server
// knows one first place of the card in that kind (a grade), so beside the CPU shown as a player the
// card earns the title at the first round's end. Nobody picks a right place there (the development
// CPUs never do, the own player picks none), so the own player shares the first place: the round
// result presents it with the own name on the winner's board and the earned title's plate. The road
// stops there.
class RoadRoundTitle : public RoadNational {};

constexpr uint32_t kRoundTitleAccessCode = 0x0102030Fu;
void WriteRoundTitleRecords(const std::string& dir)
{
    CQuizPlayData four;
    four.Init(wzdev::kDevShownCpuFirstKind);
    four.RankNum[0].Value = 1;
    four.HumanRankHistory.Push(0);
    uint32_t words[FAKE_CARD_QUIZ_WORDS] = {};
    four.Pack(words);
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(FakeCards_QuizLine(kRoundTitleAccessCode, wzdev::kDevShownCpuFirstKind, words).c_str(), out);
    std::fclose(out);
}
// The earned title's plate (tools/devdata/titleplatedata.h, the large kind) at the winner's board's
// element 10 (roundresultdata.h), the title's name written across it.
bool RoundTitlePlate(const Frame& f)
{
    return Covers(f,
                  SpriteBox(wzdev::kRoundTitlePlateX, wzdev::kRoundTitlePlateY, wzdev::kTitlePlateLargeW,
                            wzdev::kTitlePlateLargeH),
                  wzdev::kTitlePlateCell, 50);
}

TEST_F(RoadRoundTitle, ACardPlayerSharingTheFirstRoundsFirstPlaceIsShownTheRoundTitleItEarned)
{
    static_assert(wzdev::kDevShownCpuLeague >= 1 && wzdev::kDevShownCpuLeague <= 3 &&
                      (wzdev::kDevShownCpuLeague - 1) / 3 + 1 == wzdev::kDevShownCpuLeagueGroup,
                  "the card's league is of the group that seats a CPU shown as a player, below league 4");
    static_assert(wzdev::kDevShownCpuFirstKindTitle / 10 == 6 && wzdev::kDevShownCpuFirstKind == 17,
                  "the first round's kind is the one of the title's family");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("roundtitle", 0x57A1000Eu, 0x36, kRoundTitleAccessCode));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevShownCpuLeague;
        // The card has met the kind before: its rule explanation is not shown again.
        constexpr int32_t kind = wzdev::kDevShownCpuFirstKind;
        image[kStatusAt + offsetof(PlayerStatus, TutorialDisp) + kind / 8] |= uint8_t(1u << (kind % 8));
        SimIcCard_SetData("roundtitle", 0, wztest::CardBlock(image));
    });
    WriteRoundTitleRecords(m_run.Root() + "/sysroot/var/lib/hostsim/master");
    m_cardPlayer = true;
    g_ownPlateName = kCardName;
    ASSERT_TRUE(m_run.StepAtBarrier());
    m_run.Start({}, {{"WZ_CARD", "roundtitle"}});
    std::vector<RoadStep> steps = NationalEntry();
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle});
    // The composition, the title match's stake, the first round's two questions. The result's board
    // stands a short while: every picture of it is judged, however slowly the machine shows them.
    steps.push_back({"the first round: its result", 15000, nullptr, RoundResult});
    steps.push_back({"the first round's result: the shared first place, the own name on the winner's board and the "
                     "earned title's plate",
                     900, nullptr,
                     [](Road& road, const Frame& f) { return OwnFirstPlaceBanner(road, f) && RoundTitlePlate(f); },
                     true});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the promotion to the pros: a card of rank 39 in the first level of the promotion exam, whose
// two games before this play were first places (the exam needs two of five at second place or
// better with the development parameters), passes it with the national match whatever its placing.
// The game result opens on the exam's result, then the pro page of the new pro; after the league's
// verdict (its promotion panel) the promotion's notice (one window: the first pro rank) and the
// pros' explanation window. The road ends there (the pages after it are the other national roads').

class RoadProExam : public RoadPro {
public:
    RoadProExam() { m_exam = true; }
};
// The exam result's stamps, one for each exam match (the two before and this one), hanging on its
// page's elements (tools/devdata/gameoverdata.h): how many fill their slots from the first.
int32_t LicenceTestStamps(const Frame& f)
{
    return StampsFromTheFirst(f, wzdev::kLicenceTestStamp, 5, [](int32_t i) {
        return std::make_pair(wzdev::kLicenceTestStampRowX + wzdev::LicenceNoticeStampX(i),
                              wzdev::kLicenceTestStampRowY);
    });
}

TEST_F(RoadProExam, AnExamPassedWithTheNationalMatchMakesAProAndAnnouncesThePromotion)
{
    std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
    // No power and experience past every amateur rank's threshold: rank 39 at the card-in.
    const uint64_t exp = 100000000;
    std::memcpy(&image[kStatusAt + offsetof(PlayerStatus, Exp)], &exp, sizeof exp);
    image[kStatusAt + offsetof(PlayerStatus, RankV3)] = 39;
    image[kStatusAt + offsetof(PlayerStatus, League)] = 4;
    image[kLicenceAt] = 1;     // the first level
    image[kLicenceAt + 1] = 2; // two exam matches played
    // Three plays on the card, the last two first places (code 3; the ring's position of the last
    // game is the play count, 7 none).
    constexpr uint32_t kPlays = 3;
    std::memcpy(&image[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], &kPlays, sizeof kPlays);
    uint16_t ring[20];
    std::fill(std::begin(ring), std::end(ring), uint16_t(0x7FFF));
    for (const int32_t at : {int32_t(kPlays), int32_t(kPlays) - 1}) {
        ring[at / 5] = uint16_t((ring[at / 5] & ~(7u << (at % 5 * 3))) | 3u << (at % 5 * 3));
    }
    std::memcpy(&image[kHistoryAt], ring, sizeof ring);
    std::vector<RoadStep> steps = StartTheProCard(image);
    // The exam's result: the stamps of the matches before at once, this match's 120 frames later.
    steps.push_back({"the exam result's stamps: the two matches before", 300, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLicenceTestMark) && LicenceTestStamps(f) == 2;
                     }});
    steps.push_back({"the exam result's stamps: this match's added", 600, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLicenceTestMark) && LicenceTestStamps(f) == 3;
                     }});
    // Passed: after the page's slide-out the new pro's rank-up plate with the player's name.
    steps.push_back(
        {"passed: the new pro's rank-up plate and the player's name on it", 1800, nullptr, [](Road&, const Frame& f) {
             const wzdev::ContinueMapPart& p = wzdev::kLicenceRankUpPro;
             const wztest::Box plate = SpriteBox(p.x, p.y, p.w, p.h, 4);
             return Covers(f, plate, p.cell, 60) && FindText(Inverted(f), kCardName, nullptr, plate);
         }});
    steps.push_back({"passed: the new pro's pro page", 3000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultProMark); }});
    steps.push_back({"the game result: the league's verdict", 9000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultLeagueJudgeMark); }});
    // The development parameters' promotion marks are far above any five placings: every card
    // below its top league goes up (verdict 1), its panel on the verdict.
    steps.push_back({"the league's verdict: its promotion panel", 1800, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLeagueJudgeMark) && PageMark(f, wzdev::kResultLeagueUpMark) &&
                                !PageMark(f, wzdev::kResultLeagueDownMark);
                     }});
    // The first pro rank's promotion has one window of the notice (two from the second rank on).
    steps.push_back({"the promotion's notice: its first window alone", 6000, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kProRankingNoticeMark) &&
                                !PageMark(f, wzdev::kProRankingNotice2Mark);
                     }});
    // Into the lowest pro rank: the pros' explanation window after the notice's.
    steps.push_back({"the pros' explanation window after it", 1800, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kProRankingExplainMark) &&
                                !PageMark(f, wzdev::kProRankingNoticeMark);
                     }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the doubles road on the lone development cabinet: a card player chooses the doubles; no
// other cabinet of the store looks for a partner, so the player takes the COM button and plays with
// a CPU partner against a pair of CPUs: the pairs' versus intro, the three
// doubles rounds (the first two with their round results), the result pages with the pair
// information (a CPU partner keeps no pair record, so no doubles result), the doubles continue, to
// the end of the credit. No partner is proposed and no pair profile is asked for: a
// CPU partner takes neither. The screens are read by the items the development data gives cells and
// places of their own (tools/devdata/doublesdata.h, gameoverdata.h, roundresultdata.cpp).

class RoadDoubles : public Road {};

// The frame the round result was last seen in.
int64_t g_roundResultSeen = 0;

// The doubles button touched (its button in the development data's layout): chosen.
const RoadStep kModeSelectDoubles = {"the mode select: the doubles chosen", 300,
                                     [](Road& road) { road.Run().Touch(470, 510); },
                                     [](Road&, const Frame& f) { return Line(f, 3, "DOUBLES ON *"); }};

// An item of the doubles screens where the development data puts it: its cell over most of its
// box.
bool DoublesItem(const Frame& f, const wzdev::DoublesItem& item)
{
    const int hw = int(item.w / 2) - 6, hh = int(item.h / 2) - 6;
    const wztest::Box b = {int(item.x) - hw, int(item.y) - hh, int(item.x) + hw, int(item.y) + hh};
    return CellPixels(f, b, item.cell) * 3 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 2;
}

// The doubles round result: its information board (cell 9, 320 x 40 at the top).
bool DoublesRoundResult(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{362, 106, 662, 134}, 9) > 300 * 28 * 2 / 3;
}
// How the round went, as the window showed it: 1 a pair won (the winning pair's caption with its
// class badge), 2 drawn (the draw caption), 0 not yet.
int g_doublesRoundCourse = 0;
// The win caption (tools/devdata/roundresultdata.h); the draw caption where the quiz screen's
// captions stand (the middle, tools/devdata/quizscreendata.cpp: "Quiz_Result_Draw" in cell 5).
const wzdev::DoublesItem kDoublesRoundWin{"Wzv3_Quiz_DoublesResult_Win", wzdev::kRoundDoublesWinCell,
                                          wzdev::kRoundDoublesWinX,      wzdev::kRoundDoublesWinY,
                                          wzdev::kRoundDoublesWinW,      wzdev::kRoundDoublesWinH};
const wzdev::DoublesItem kDoublesRoundDraw{"Quiz_Result_Draw", 5, 512.0f, 384.0f, 128.0f, 48.0f};
bool DoublesRoundWinOrDraw(Road&, const Frame& f)
{
    if (DoublesItem(f, kDoublesRoundWin) && DoublesItem(f, wzdev::kDoublesRoundGrade)) {
        g_doublesRoundCourse = 1;
    } else if (DoublesItem(f, kDoublesRoundDraw)) {
        g_doublesRoundCourse = 2;
    }
    return g_doublesRoundCourse != 0;
}
// The four places at the end: a rank badge at each of the doubles anchors.
bool DoublesRoundPlacings(Road&, const Frame& f) { return RankBadges(f); }

// The matching screen's search view with the COM button; a touch on it ends the search at once: the
// button goes with the view (the search's time-out would keep it for its 34 seconds of network
// watch).
const std::vector<RoadStep> kDoublesMatching = {
    {"decided: the doubles matching's search view, the own podium and the COM button", 1800, TouchModeSelectDecide,
     [](Road&, const Frame& f) {
         return DoublesItem(f, wzdev::kDoublesOwnPodium) && DoublesItem(f, wzdev::kDoublesComButton);
     }},
    {"COM touched: the search ends, its view goes", 600,
     [](Road& road) {
         road.Run().RunFrames(kDecideDelay);
         road.Run().Touch(int(wzdev::kDoublesCom.x), int(wzdev::kDoublesCom.y));
     },
     [](Road&, const Frame& f) { return !DoublesItem(f, wzdev::kDoublesComButton); }},
};

// A number of the versus intro's statistics window (pair k's rate, or level): its digit row read
// inside its own ground (the window's cell around it would read as nines), exactly `digits` of them.
int32_t DoublesVsNumber(const Frame& f, int32_t k, float dy, size_t digits)
{
    const int x = int(512.0f + (k == 0 ? -wzdev::kDoublesVsNumberDX : wzdev::kDoublesVsNumberDX));
    const int y = int(wzdev::kDoublesVsStatistics.y + dy);
    const int half = int(wzdev::kDoublesVsRate.w / 2) - 1;
    const wztest::Box b = {x - half, y - 4, x + half, y + 4};
    return DigitRow(f, b, digits - 1) == -1 ? DigitRow(f, b, digits) : -1;
}
// Neither pair has played a doubles game yet (a new card, a CPU partner, a CPU pair): no rate, whose
// four places the development digits show as "0000" (a rate of 0 would be "000"), and level 1 in
// its five places ("00001": the places above the units first set to 0).
bool DoublesVsNoRatesLevelOne(Road&, const Frame& f)
{
    for (int32_t k = 0; k < 2; ++k) {
        if (DoublesVsNumber(f, k, wzdev::kDoublesVsRateDY, 4) != 0 ||
            DoublesVsNumber(f, k, wzdev::kDoublesVsLevelDY, 5) != 1) {
            return false;
        }
    }
    return DoublesItem(f, wzdev::kDoublesVsStatistics);
}
TEST_F(RoadDoubles, ACardPlayerPlaysADoublesMatchWithACpuPartner)
{
    StartWithTheRoadCard();
    std::vector<RoadStep> steps = Steps(kCardStart, {kModeSelect, kModeSelectDoubles});
    steps.insert(steps.end(), kDoublesMatching.begin(), kDoublesMatching.end());
    // The pair's training with a CPU partner is asked to end as it starts (the party forms on the
    // cabinet at once): whether its HUD shows at all depends on how fast its banks come in, so it is
    // not a step here (the national road reads the training).
    // Both pairs' class badges, then the window of their win rates and levels.
    steps.push_back({"the pairs' versus intro: both pairs' class badges", 9000, nullptr, [](Road&, const Frame& f) {
                         wzdev::DoublesItem b = wzdev::kDoublesVsGrade;
                         const bool a = DoublesItem(f, b);
                         b.x += wzdev::kDoublesVsGradeBX;
                         return a && DoublesItem(f, b);
                     }});
    steps.push_back({"the versus intro: the statistics window", 1800, nullptr,
                     [](Road&, const Frame& f) { return DoublesItem(f, wzdev::kDoublesVsStatistics); }});
    steps.push_back(
        {"the statistics window: no win rate and level 1 for either pair", 300, nullptr, DoublesVsNoRatesLevelOne});
    // Neither pair has played together: the first special-player mark of each (its kind from the
    // pair's games) on its base; the other slots hold marks by titles and looks.
    steps.push_back(
        {"the versus intro: each pair's first special-player mark", 600, nullptr, [](Road&, const Frame& f) {
             wzdev::DoublesItem m = wzdev::kDoublesVsMarkBase;
             for (const int32_t slot : {0, 3}) {
                 m.x = wzdev::DoublesVsMarkX(slot);
                 m.y = wzdev::kDoublesVsMarkY;
                 if (!DoublesItem(f, m)) {
                     return false;
                 }
             }
             return true;
         }});
    steps.push_back({"the versus intro's round menu", 1800, nullptr,
                     [](Road&, const Frame& f) { return DoublesItem(f, wzdev::kDoublesVsRoundMenu); }});
    // A doubles round's title match always hands its wait to the picture break.
    steps.push_back({"the first round's picture break: the store's picture in its frame", 6000, nullptr, PictureBreak});
    // The first two rounds end on their round result, which stays until the next round begins (it is
    // gone from the window for ten seconds: it leaves single frames out as its parts change); the
    // third ends on the match's result.
    for (const char* round : {"the first doubles round: its round result", "the second round: its round result"}) {
        steps.push_back({"a doubles round ends: the winning pair's caption and class badge, or the draw", 20000,
                         [](Road&) { g_doublesRoundCourse = 0; }, DoublesRoundWinOrDraw});
        steps.push_back({round, 1200, nullptr, DoublesRoundResult});
        steps.push_back(
            {"the doubles round result: a rank badge at each of the four places", 1800, nullptr, DoublesRoundPlacings});
        steps.push_back({"the round result closes", 6000, [](Road& road) { g_roundResultSeen = road.Run().Frames(); },
                         [](Road& road, const Frame& f) {
                             if (DoublesRoundResult(road, f)) {
                                 g_roundResultSeen = road.Run().Frames();
                             }
                             return road.Run().Frames() - g_roundResultSeen > 600;
                         }});
    }
    // The third round ends on the doubles qualifying result: after the own pair's announcement its
    // board with a row per player, each with its placing's label at the row's left end
    // (tools/devdata/matchresultsdata.cpp: the rows 90 pixels apart from 135 above the board's middle).
    steps.push_back({"the doubles qualifying result: its board, a placing's label on each row", 20000, nullptr,
                     [](Road&, const Frame& f) {
                         if (!Covers(f, SpriteBox(512, 400, 800, 440, 60), 5, 40)) {
                             return false;
                         }
                         for (int32_t d = 0; d < 4; ++d) {
                             if (!Covers(f, SpriteBox(212, 265.0f + 90.0f * float(d), 64, 40, 6), 8, 60)) {
                                 return false;
                             }
                         }
                         return true;
                     }});
    // A CPU partner keeps no pair record (it marks both records excluded): the partner does not
    // match, so the result top leaves the doubles result out and, on a card that has not seen it
    // (every course: a new card), shows the pair information over its pages, which stands its ten
    // seconds (no touch) and goes.
    steps.push_back({"the result pages: the pair list's panel", 20000, nullptr,
                     [](Road&, const Frame& f) { return DoublesItem(f, wzdev::kDoublesPairList); }});
    steps.push_back({"a CPU partner: the pair information page over the result pages", 6000, nullptr,
                     [](Road&, const Frame& f) { return DoublesItem(f, wzdev::kDoublesPairInfo); }});
    steps.push_back({"the pair information goes after its ten seconds", 1800, nullptr,
                     [](Road&, const Frame& f) { return !DoublesItem(f, wzdev::kDoublesPairInfo); }});
    // Every doubles match earns the development catalogue's doubles title (tools/devdata/
    // title35_etc3_0.ini) at its result: after the result's pages the title get screen presents it.
    steps.push_back({"the doubles title: the title get screen and its message", 20000, nullptr,
                     [](Road&, const Frame& f) { return TitleGetMessageStart(f); }});
    steps.push_back({"the doubles title revealed on its plate", 600, nullptr,
                     [](Road&, const Frame& f) { return TitleGetMessageStart(f) && TitleGetPlate(f); }});
    // The doubles continue: its window with yes and no; no continue, the game over.
    steps.push_back(
        {"the doubles continue: its window, yes and no", 20000, nullptr, [](Road&, const Frame& f) {
             const int y = int(wzdev::kDoublesContinueButtonY);
             const auto button = [&](float x, int32_t cell) {
                 return CellPixels(f, wztest::Box{int(x) - 70, y - 30, int(x) + 70, y + 30}, cell) > 141 * 61 * 2 / 3;
             };
             return CellPixels(f, wztest::Box{282, 190, 741, 409}, wzdev::kDoublesContinueCell) > 460 * 220 / 2 &&
                    button(wzdev::kDoublesContinueYesX, wzdev::kDoublesContinueYesCell) &&
                    button(wzdev::kDoublesContinueNoX, wzdev::kDoublesContinueNoCell);
         }});
    steps.push_back({"declined (its No): the game-over logo", 3600,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         road.Run().Touch(int(wzdev::kDoublesContinueNoX), int(wzdev::kDoublesContinueButtonY));
                     },
                     GameOverLogo});
    steps.push_back(
        {"the attract mode again: the title", 3600, TakeCard, [](Road&, const Frame& f) { return AttractTitle(f); }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the event: a card player chooses the development data's tower (open every day, in every
// shop) and plays it to the end of the credit: the start screen with the event's dates and rules,
// the tower with the tickets the mode select gave (three), their use, the tower's column with the
// own mark while the matching runs, each event match against the CPU (a question and its choices
// on the event's quiz screen), the continue after it with one ticket fewer, until no
// ticket is left: the event's total result, then the game over and the attract mode. The staging's
// parts are read by their development cells (tools/devdata/eventstagedata.h).

wztest::Box CentredBox(float x, float y, float w, float h, float inset = 8.0f)
{
    return {int(x - w / 2 + inset), int(y - h / 2 + inset), int(x + w / 2 - inset), int(y + h / 2 - inset)};
}
int BoxArea(const wztest::Box& b) { return (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1); }
bool Covers(const Frame& f, const wztest::Box& b, int32_t cell)
{
    return CellPixels(f, b, cell) * 10 >= BoxArea(b) * 9;
}

// Whether the base's ticket place (0-3, tools/devdata/eventstagedata.h) shows a ticket of the cell
// given: the held ticket's, or the torn one's at the end of its tear.
bool TicketAt(const Frame& f, int32_t place, int32_t cell)
{
    return Covers(
        f, CentredBox(wzdev::EventTicketX(place), wzdev::kEventTicketY, wzdev::kEventTicketW, wzdev::kEventTicketH),
        cell);
}
// The held tickets as the ticket task lays them out: side by side on the base's places from the
// first; -1 when a held ticket shows after a place without one.
int32_t TicketsShown(const Frame& f)
{
    int32_t shown = 0;
    while (shown < 4 && TicketAt(f, shown, wzdev::kEventTicketCell)) {
        ++shown;
    }
    for (int32_t place = shown + 1; place < 4; ++place) {
        if (TicketAt(f, place, wzdev::kEventTicketCell)) {
            return -1;
        }
    }
    return shown;
}
// The ticket base, read in its lower right below the tickets' places (the windows in the middle
// reach over its lower left).
bool TicketBase(const Frame& f)
{
    const wztest::Box base = CentredBox(wzdev::kEventTicketBaseX, wzdev::kEventTicketBaseY, wzdev::kEventTicketBaseW,
                                        wzdev::kEventTicketBaseH, 24.0f);
    const int below = int(wzdev::kEventTicketY + wzdev::kEventTicketH / 2) + 8;
    return Covers(f, {800, below, base.x1, base.y1}, wzdev::kEventTicketBaseCell);
}
// The ticket task's Yes button low on the explanation window or the confirmation window.
bool TicketYes(const Frame& f)
{
    return Covers(f, CentredBox(512, wzdev::kEventTicketYesY, 160, 56), wzdev::kEventTicketYesCell);
}

// The event start screen: its dates' window over the background, then the rules' window with the
// event's first message line, printed black on it.
bool EventStartDates(Road&, const Frame& f)
{
    return Covers(f, CentredBox(512, wzdev::kEventStartDateY, wzdev::kEventStartWindowW, wzdev::kEventStartDateH),
                  wzdev::kEventStartDateCell) &&
           Covers(f, {0, 110, 1023, 150}, wzdev::kEventStartBgCell);
}
// Dark text on a window of one cell, made bright strokes on a dark ground for the text finder: the
// window's cell goes black, what is darker than it white (the rest black).
Frame DarkTextOn(const Frame& f, int32_t cell)
{
    Frame out = f;
    const uint32_t ground = wzdev::QuizCellColour(cell);
    const auto lum = [](uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); };
    for (uint32_t& p : out.px) {
        p = lum(p) * 2 < lum(ground) ? 0x00FFFFFFu : 0u;
    }
    return out;
}
bool EventStartRules(Road&, const Frame& f)
{
    const wztest::Box rules = CentredBox(512, 384, wzdev::kEventStartWindowW, wzdev::kEventStartRuleH);
    if (CellPixels(f, rules, wzdev::kEventStartRuleCell) <= BoxArea(rules) / 2) {
        return false;
    }
    const Frame text = DarkTextOn(f, wzdev::kEventStartRuleCell);
    // The printer's own size (the screen sets no size of its own, only the scale 1).
    return FindText(text, "勝ち進んで塔を登ろう。", nullptr, rules);
}
// The stage cover under the title bar: the staging's ground (the bar read in its upper left corner:
// the tower and the column's area label stand over the rest).
bool EventStage(const Frame& f)
{
    return Covers(f, {0, 8, 180, 50}, wzdev::kEventTitleBarCell) &&
           CellPixels(f, {0, 100, 1023, 767}, wzdev::kEventStageCoverCell) > 150000;
}
// The first tower view: the whole tower over the stage, its first window with the Yes button.
bool EventTowerFirstWindow(Road&, const Frame& f)
{
    return EventStage(f) && CellPixels(f, CentredBox(512, 384, 640, 700), wzdev::kEventTowerCell) > 150000 &&
           CellPixels(f, CentredBox(512, 384, 560, 320), wzdev::kEventFirstWindowCell) > 100000 &&
           Covers(f, CentredBox(512, wzdev::kEventYesY, 160, 56), wzdev::kEventYesCell);
}
// The ticket's use on a first entry: the explanation window over the tower with its Yes button, the
// stack of the three tickets held beside it (the use tears the last one after the explanation).
bool EventTicketExplanation(Road&, const Frame& f)
{
    return Covers(f, CentredBox(512, 384, 560, 320), wzdev::kEventTicketWindowCell) && TicketYes(f) && TicketBase(f) &&
           TicketsShown(f) == 3;
}
// The tower's column while the matching runs: the column's cover with the own mark on it, the
// tickets held beside it and the one the continue's use tore on the next place.
bool EventColumn(const Frame& f, int32_t tickets)
{
    return EventStage(f) && CellPixels(f, CentredBox(512, 384, 360, 720), wzdev::kEventCoverCell) > 150000 &&
           Covers(f, CentredBox(512, 384, 64, 64), wzdev::kEventMyPosCell) && TicketBase(f) &&
           TicketsShown(f) == tickets && TicketAt(f, tickets, wzdev::kEventTicketTornCell);
}

// A part of the tower's or the frame's sheets: its cell over most of its box (texts, plates and
// the parts standing over it hide the rest).
int EventPartShare(const Frame& f, const wzdev::EventPartPlace& p)
{
    const wztest::Box b = CentredBox(p.x, p.y, p.w, p.h);
    return int(int64_t(CellPixels(f, b, p.cell)) * 100 / BoxArea(b));
}

// What comes and goes between the event road's steps: the road watches for each while it waits for
// the step it comes beside (every frame of the wait is judged), and checks at its end that each
// was seen. A window's best share of its box is kept for the report of one never seen.
struct EventSighting {
    const char* what;
    bool seen;
    int best;
};
enum EventSight {
    kSeeAreaChange,
    kSeeAreaName,
    kSeeCheckpointFloor,
    kSeeBanner,
    kSeeCheckpointWin,
    kSeeNextArea,
    kSeeElevatorNextArea,
    kSeeAreaWin,
    kSeeBonusPopups,
    kSeeOvertaken,
    kSeeFirstAreaBack,
    kSeeSecondAreaBack,
    kSeeVersusPanel,
    kSeeVersusPanelLabel,
    kSeeCpuRivalBox,
    kSeeStagePicture,
    kEventSights
};
EventSighting g_eventSights[kEventSights];
void ResetEventSights()
{
    const char* const what[kEventSights] = {
        "the first entry's area-change window",
        "the area-change window's area name",
        "the first entry's floor window (the first floor a checkpoint)",
        "the matching's banner under the column",
        "the continue's checkpoint window",
        "the next area's window",
        "the elevator's ride to the second area's first floor",
        "the area window over the column",
        "the bonus floors' pop-ups",
        "the count of the players the climb passed",
        "the first area's background behind the ride out of it",
        "the second area's background behind a ride within it",
        "the event versus panel without a choice: the low risk's three icons on its base",
        "the event versus panel's label of the human-match record",
        "the first join answered with a CPU: message box 51 over the column",
        "the event's stage picture above a match's question panel",
    };
    for (int i = 0; i < kEventSights; ++i) {
        g_eventSights[i] = {what[i], false, 0};
    }
}
// Watches one sighting: seen once judge says so; share is the window's share of its box now.
void Watch(EventSight s, const std::function<bool()>& judge, int share = 0)
{
    EventSighting& e = g_eventSights[s];
    e.best = std::max(e.best, share);
    e.seen = e.seen || judge();
}
// The area-change window's area name, black at 48 pixels, centred on the window's middle (its
// element 9): the first area's "一階" (share/event/devtower). Its two characters are read one by
// one (the printer sets them closer at this size than the text finder does), side by side.
bool AreaChangeName(const Frame& f)
{
    const wzdev::EventPartPlace& w = wzdev::kEventAreaChangeWin;
    const Frame text = DarkTextOn(f, w.cell);
    const wztest::Box box = CentredBox(w.x, w.y, w.w, w.h);
    wztest::TextSpot one, floor;
    return FindText(text, "一", &one, box, 1.5f) && FindText(text, "階", &floor, box, 1.5f) && floor.x - one.x >= 30 &&
           floor.x - one.x <= 56 && std::abs(floor.y - one.y) <= 4 &&
           std::abs((one.x + floor.x + 48) / 2 - int(w.x)) <= 16;
}
// The first entry's area overview over the tower (tools/devdata/eventstagedata.cpp's parts): the
// area-change window (the first area has a title, share/event/devtower); the player's floor, the
// first, is a checkpoint: the floor window.
void WatchTheAreaOverview(const Frame& f)
{
    const bool tower = CellPixels(f, CentredBox(512, 384, 640, 700), wzdev::kEventTowerCell) > 100000;
    const int area = EventPartShare(f, wzdev::kEventAreaChangeWin);
    Watch(
        kSeeAreaChange, [&] { return tower && area >= 60; }, area);
    Watch(kSeeAreaName, [&] { return tower && area >= 60 && AreaChangeName(f); });
    // The floor window stands over most of the tower: it is told by its own part alone.
    const int floor = EventPartShare(f, wzdev::kEventFloorWin);
    Watch(
        kSeeCheckpointFloor, [&] { return floor >= 60; }, floor);
}
// The matching's banner low under the column: its ends on both sides of it (as drawn: 304-360 and
// 664-720, the parts' quads standing some 30 pixels inside their boxes' edges).
bool EventMatchingBanner(const Frame& f)
{
    const wzdev::EventPartPlace& b = wzdev::kEventMatchingBanner;
    const int y0 = int(b.y - b.h / 2) + 16, y1 = int(b.y + b.h / 2) - 16;
    return Covers(f, {312, y0, 352, y1}, b.cell, 60) && Covers(f, {672, y0, 712, y1}, b.cell, 60);
}
// An event match against the CPU: the event's quiz screen with its four answer plates (the
// development data's grey cell) across the panel, each with its choice printed on it, once the CPU
// took the buzzer (the road leaves the event matches to the CPU).
// The plates' grey is near that of a veil of some 40 % white over the whole black window, which
// the match's opening passes through for a few frames (the avatars and plates before it, no
// question and no stage yet): the band along the window's top, black while the plates show, tells
// the veil from them.
constexpr int32_t kEventPlateCell = 11;
constexpr int kEventPlateY[4] = {370, 442, 514, 586}, kEventPlateH = 60;
constexpr wztest::Box kEventTopBand = {0, 0, 1023, 40};
bool EventChoices(Road&, const Frame& f)
{
    if (CellPixels(f, kPanels, kEventPlateCell) < 100000 ||
        CellPixels(f, kEventTopBand, kEventPlateCell) * 10 > BoxArea(kEventTopBand)) {
        return false;
    }
    return std::all_of(std::begin(kEventPlateY), std::end(kEventPlateY), [&](int y) {
        return f.LitIn({440, y + 12, 584, y + kEventPlateH - 12}) > 40;
    });
}

// The event's quiz stage (tools/devdata/quizstagedata.h: the stage model's square) wears the running
// event's picture 3, the development tower's plain picture (tools/devdata/noticesdata.h): the quiz
// camera sees its upper part between the tables, below the question's line, above what stands before
// its lower half and clear of the rival's side. The share is the picture's share of that box.
void WatchTheStagePicture(const Frame& f)
{
    const wztest::Box box = {392, 136, 640, 240};
    const int share =
        int(int64_t(wztest::ColourPixels(f, box, wzdev::kDevEventStagePictureColour & 0xFFFFFFu)) * 100 / BoxArea(box));
    Watch(
        kSeeStagePicture, [&] { return share >= 80; }, share);
}

// The event versus panel of the intro before each event match (tools/devdata/resultsdata.h): against
// the CPU no choice, so the low risk's three moves stand as icons on the base's elements side by
// side (with a choice each risk's icons would stand on its button); the human-match record's label
// in white at the details' element, the printer's size times 0.857 (the floor's label is only
// against a human). The share is the icons' least share of their boxes.
void WatchTheVersusPanel(const Frame& f)
{
    int least = 100;
    for (int32_t k = 0; k < 3; ++k) {
        const wztest::Box b = SpriteBox(wzdev::EventVsIconX(k), wzdev::EventVsIconY(), wzdev::kEventVsIconSize,
                                        wzdev::kEventVsIconSize, 6);
        const int64_t area = int64_t(b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        least = std::min(least, int(int64_t(CellPixels(f, b, wzdev::kEventVsIconCell)) * 100 / area));
    }
    const bool icons = least >= 70;
    Watch(
        kSeeVersusPanel, [&] { return icons; }, least);
    Watch(kSeeVersusPanelLabel, [&] {
        const int x = int(wzdev::EventVsRecordLabelX()), y = int(wzdev::EventVsRecordLabelY());
        return icons && FindText(f, "大会対人勝率", nullptr, {x - 200, y - 30, x + 200, y + 50}, 0.857143f);
    });
}

// Each event match ends on the event versus result (tools/devdata/matchresultsdata.cpp,
// "vs_event_result"): its title above the middle and its details plate low in the middle.
bool EventVersusResult(Road&, const Frame& f)
{
    return Covers(f, SpriteBox(512, 300, 320, 48), 4, 70) && Covers(f, SpriteBox(512, 620, 160, 24, 4), 7, 70);
}

// A figure's digits along the row through them, inside its ground (a part w wide centred at x, y:
// the panel behind it may be of a digit's cell), at most `most` of them; -1 while the ground's cell
// does not show at least `least` pixels in its upper left (from its left edge + 8, `top` to
// `bottom` pixels above its middle, `width` wide).
struct FigureGround {
    int32_t cell;
    int width, top, bottom, least;
};
int32_t DigitsOnGround(const Frame& f, float cx, float cy, float w, const FigureGround& g, size_t most)
{
    const int x = int(cx), y = int(cy), half = int(w) / 2;
    if (CellPixels(f, {x - half + 8, y - g.top, x - half + 8 + g.width, y - g.bottom}, g.cell) < g.least) {
        return -1;
    }
    return DigitRow(f, {x - half + 12, y - 6, x + half - 12, y + 6}, most);
}
// The score panel's best floor + 1 beside the column, in its digits; -1 while it shows none. The
// area's digit stands before the floor's (the places between them blank): 0 below floor 20, so the
// digits read as the floor, and 1 from there (as far as the road climbs), so floor 21 reads as 121.
int32_t EventScoreDigits(const Frame& f)
{
    return DigitsOnGround(f, wzdev::kEventScoreFloorX, wzdev::kEventScoreFloorY, wzdev::kEventScoreFloorW,
                          {wzdev::kEventScoreFloorCell, 16, 16, 10, 40}, 4);
}
bool EventScoreShows(const Frame& f, int32_t shown)
{
    const std::string digits = (shown > 20 ? "1" : "") + std::to_string(shown);
    return EventScoreDigits(f) == std::stoi(digits);
}
// The floor shown on the last column: every result against the CPU climbs (the development tower:
// a win 2 floors, a loss or a draw 1), so each continue shows one or two floors more, whatever the
// match's outcome was.
int32_t g_eventFloorShown = 0;
// The tower column's large floor number (the floor reached + 1) in its three digits (the places
// above the number's own show 0); -1 while it shows none.
int32_t EventFloorNumber(const Frame& f)
{
    return DigitsOnGround(f, wzdev::kEventFloorNumberX, wzdev::kEventFloorNumberY, wzdev::kEventFloorNumberW,
                          {wzdev::kEventFloorNumberCell, 32, 30, 12, 200}, 3);
}
// The elevator's floor number (the floor it rides to + 1) in the squares of its digits' layers,
// left of the column (tools/devdata/eventstagedata.h): the ones always, the tens and hundreds only
// from 10 and 100; -1 while no digit shows in the ones' place.
int32_t EventElevatorFloor(const Frame& f)
{
    return SquareDigits(f, wzdev::kEventElevatorDigitX, wzdev::kEventElevatorDigitY,
                        wzdev::kEventElevatorDigitSize / 2 - 4);
}
// The elevator's background of an area (its scene's square, tools/devdata/eventstagedata.h) over
// most of its box. The first two areas share their scene, so the kind-2 ride's switch from the
// first to the second shows the same square.
bool EventElevatorBack(const Frame& f, int32_t area)
{
    const float size = float(wzdev::kEventBackSize);
    return Covers(f, CentredBox(float(wzdev::kEventBackX), float(wzdev::kEventBackY), size, size),
                  wzdev::kEventBackCells[wzdev::kEventAreaBack[area]]);
}
// After a match the continue shows the own avatar's ride in the elevator to the floor the match
// took the player to: one or two floors above the last column's.
int32_t g_eventElevatorFloor = -1;
bool EventElevatorRides(Road&, const Frame& f)
{
    Watch(kSeeSecondAreaBack, [&] { return EventElevatorBack(f, 1); });
    const int32_t floor = EventElevatorFloor(f);
    if (floor - g_eventFloorShown != 1 && floor - g_eventFloorShown != 2) {
        return false;
    }
    g_eventElevatorFloor = floor;
    return true;
}
// Beside the ride the tower opens on the floor the match began on (the last column's) and scrolls
// up floor by floor to where the match left the player, its large floor number with it: the
// elevator's floor at the end of the scroll. The column that follows shows the same floor.
int32_t g_eventFloorScrolled = -1;
bool EventFloorScrolled(Road&, const Frame& f)
{
    Watch(kSeeSecondAreaBack, [&] { return EventElevatorBack(f, 1); });
    const int32_t number = EventFloorNumber(f);
    if (number != g_eventElevatorFloor) {
        return false;
    }
    g_eventFloorScrolled = number;
    return true;
}
bool EventColumnClimbed(const Frame& f, int32_t tickets)
{
    if (!EventColumn(f, tickets)) {
        return false;
    }
    if (!EventScoreShows(f, g_eventFloorScrolled)) {
        return false;
    }
    g_eventFloorShown = g_eventFloorScrolled;
    return true;
}

// The first match began on the checkpoint of the first floor: whatever its outcome, it cleared the
// checkpoint and lifted the player into the second area, to its first floor (20, shown 21). So
// the continue after it shows the checkpoint window, then the next area's window, the elevator
// riding to that floor, the area window over the column while the tower scrolls the 20 floors up,
// the pop-ups of the bonus floors it passes (the second's, the sixth's and the sixteenth's), and
// the large floor number at the end of the scroll.
constexpr int32_t kEventSecondAreaFloor = 21;
// The area window stands over the column's middle (the stage cover of its cell only beside it).
// The large floor number ends the scroll on that floor.
bool EventScrolledToTheNextArea(Road&, const Frame& f)
{
    const int checkpoint = EventPartShare(f, wzdev::kEventCheckPointWin);
    Watch(
        kSeeCheckpointWin, [&] { return checkpoint >= 60; }, checkpoint);
    const int next = EventPartShare(f, wzdev::kEventNextAreaWin);
    Watch(
        kSeeNextArea, [&] { return next >= 60; }, next);
    Watch(kSeeElevatorNextArea, [&] { return EventElevatorFloor(f) == kEventSecondAreaFloor; });
    const int area = EventPartShare(f, wzdev::kEventAreaWin);
    Watch(
        kSeeAreaWin, [&] { return area >= 60; }, area);
    // The pop-ups' cell above the window's foot, but for the general bar's part of that cell at the
    // left (40-200 x 570-620).
    const wzdev::EventPartPlace& p = wzdev::kEventBonusGet;
    const int popups =
        CellPixels(f, {0, 100, wztest::kWindowWidth - 1, 700}, p.cell) - CellPixels(f, {40, 570, 200, 620}, p.cell);
    Watch(
        kSeeBonusPopups, [&] { return popups > int(p.w * p.h / 3); }, popups * 100 / int(p.w * p.h));
    // The players passed, counted as the scroll passes their floors: the stand-in store puts
    // kDevEventFloorPeople on each floor it is asked for (none above them), so the climb of 20
    // floors passes some, never more than that many a floor.
    const int32_t passed = DigitsOnGround(f, wzdev::kEventOvertakenX, wzdev::kEventOvertakenY, wzdev::kEventOvertakenW,
                                          {wzdev::kEventOvertakenCell, 32, 24, 12, 200}, 5);
    Watch(kSeeFirstAreaBack, [&] { return EventElevatorBack(f, 0); });
    Watch(kSeeOvertaken,
          [&] { return passed > 0 && passed <= (kEventSecondAreaFloor - 1) * wzdev::kDevEventFloorPeople; });
    if (EventFloorNumber(f) != kEventSecondAreaFloor) {
        return false;
    }
    g_eventElevatorFloor = g_eventFloorScrolled = kEventSecondAreaFloor;
    return true;
}

// A figure of the event total result in its digits: the squares on its ground along the row
// through them, told by their cells (digit d in cell d, a place no digit was set in blank), the
// ones' square the rightmost and each higher place 12 pixels left of the one before it; read up to
// the first place without a digit, at most places of them (the figure's part may carry other
// values in the squares further left). -1 while the figure shows no digit in the ones' place (the
// part hidden, or still growing in).
int32_t EventTotalFigure(const Frame& f, float y, int32_t places)
{
    struct Square {
        int32_t cell;
        int centre;
    };
    const int half = int(wzdev::kEventTotalFigureW) / 2 + 16, x0 = int(wzdev::kEventTotalResultFigureX) - half,
              x1 = int(wzdev::kEventTotalResultFigureX) + half;
    std::vector<Square> best;
    for (int row = int(y) - 24; row <= int(y) + 24; ++row) {
        std::vector<Square> squares;
        int32_t last = -1;
        int start = x0;
        for (int x = x0; x <= x1 + 1; ++x) {
            const int32_t cell = x <= x1 ? CellIn(f, {x, row, x, row}) : -1;
            if (cell == last) {
                continue;
            }
            // A square of the figure's elements (8 pixels): a digit's or the blank cell between
            // the figure's ground on both sides.
            const int length = x - start;
            if (((last >= 0 && last <= 9) || last == wzdev::kQuizCellBlank) && length >= 5 && length <= 11 &&
                start > x0 && CellIn(f, {start - 1, row, start - 1, row}) == wzdev::kEventTotalFigureCell &&
                cell == wzdev::kEventTotalFigureCell) {
                squares.push_back({last, (start + x - 1) / 2});
            }
            last = cell;
            start = x;
        }
        if (squares.size() > best.size()) {
            best = squares;
        }
    }
    if (best.empty() || best.back().cell == wzdev::kQuizCellBlank) {
        return -1;
    }
    int32_t value = 0, scale = 1;
    for (int32_t place = 0; place < places; ++place) {
        const int at = best.back().centre - 12 * place;
        const auto square =
            std::find_if(best.begin(), best.end(), [&](const Square& s) { return std::abs(s.centre - at) <= 3; });
        if (square == best.end() || square->cell == wzdev::kQuizCellBlank) {
            break;
        }
        value += square->cell * scale;
        scale *= 10;
    }
    return value;
}
// The event total result of a player of the quiz-power scale (the road card's grade 40, which its
// starting power keeps on every course: a pro whose power ran out would go back to 39): the
// pro-ranking panel in the event window's stead (its window where its sprite group's layout puts
// it, top left; no event window beside the figures; the panel opens once the store has answered
// the weekly power distribution, and the figures with it) with its weekly power line and its
// border line below it, no stage under it, and the event's figures: the best floor one or two
// above the last column's (the last match climbed too, whatever its outcome), where the last
// scroll ended, no wins against humans (every match was the CPU's) so a rate of 0, and the
// season's totals absent (the road card's first event: its player data's first flag is set) or
// their floors this event's.
constexpr wztest::Box kProRankingPanel = {8, 40, 230, 240};
// The stroke extent of a line of the panel along its row: the columns of pixels the line's colour
// test takes, false when none.
bool LineExtent(const Frame& f, int y, const std::function<bool(uint32_t)>& stroke, int* left, int* right)
{
    *left = *right = -1;
    for (int yy = y - 10; yy <= y + 10; ++yy) {
        for (int x = 0; x < wztest::kWindowWidth; ++x) {
            if (stroke(f.At(x, yy))) {
                *left = *left < 0 ? x : std::min(*left, x);
                *right = std::max(*right, x);
            }
        }
    }
    return *left >= 0;
}
// The panel's weekly power line, white at 24 pixels, centred on its place (element 30):
// "週間クイズ力　" before the play's weekly power and its provisional place (the course's). The
// fixed start is read by its katakana (at this size the printer's "週", "間" and "力" come out
// thinner than the text finder renders them): two characters of 21 pixels after the line's start.
bool ProRankingPowerLine(const Frame& f)
{
    const int y = int(wzdev::kProRankingPowerY);
    int left = -1, right = -1;
    const auto white = [](uint32_t p) { return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200; };
    if (!LineExtent(f, y, white, &left, &right) || std::abs((left + right) / 2 - int(wzdev::kProRankingLineX)) > 12) {
        return false;
    }
    wztest::TextSpot at;
    return FindText(RedChannel(f), "クイズ", &at, {left, y - 20, right, y + 20}, 24.0f / 32.0f) && at.x - left >= 30 &&
           at.x - left <= 50;
}
// The border line, red at 21 pixels, centred on its place (element 31): "あと" the power still
// missing (the course's) "万パワーで上位" the border's percent "％ボーダー入り". Every course is far
// below the development week's only percentage border (prorankingdata.h), so it is the line of
// that border; its fixed start and end are read.
bool ProRankingBorderLine(const Frame& f)
{
    const int y = int(wzdev::kProRankingBorderY);
    int left = -1, right = -1;
    const auto red = [](uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80; };
    if (!LineExtent(f, y, red, &left, &right) || std::abs((left + right) / 2 - int(wzdev::kProRankingLineX)) > 12) {
        return false;
    }
    // The text finder's cells reach a little past the strokes of the line's ends.
    const wztest::Box line = {left - 24, y - 20, right + 24, y + 20};
    wztest::TextSpot start, end;
    return FindText(RedChannel(f), "あと", &start, line, 21.0f / 32.0f) && std::abs(start.x - left) <= 6 &&
           FindText(RedChannel(f), "ボーダー入り", &end, line, 21.0f / 32.0f) && end.x > start.x + 200;
}
bool EventTotalResult(Road&, const Frame& f)
{
    const int x1 = 512 + int(wzdev::kEventTotalResultW) / 2;
    const int figuresX1 = int(wzdev::kEventTotalResultFigureX + wzdev::kEventTotalFigureW / 2);
    // Right of the figures and of the 320 x 240 part the development banks stand in the middle.
    const wztest::Box beside = {std::max(figuresX1, 512 + 160) + 8, 170, x1 - 8, 640};
    const int window = CellPixels(f, beside, wzdev::kEventTotalResultCell);
    const bool panel = Covers(f, kProRankingPanel, wzdev::kEventTotalResultCell);
    // The stage cover gone (its cell is digit 3's: the figures may show some).
    if (!panel || window != 0 || CellPixels(f, {0, 100, 1023, 767}, wzdev::kEventStageCoverCell) > 5000) {
        return false;
    }
    const int32_t best = EventTotalFigure(f, wzdev::kEventTotalFloorY, 3);
    const int32_t season = EventTotalFigure(f, wzdev::kEventTotalSeasonFloorY, 5);
    return ProRankingPowerLine(f) && ProRankingBorderLine(f) && best == g_eventFloorScrolled &&
           (best - g_eventFloorShown == 1 || best - g_eventFloorShown == 2) &&
           EventTotalFigure(f, wzdev::kEventTotalWinsY, 4) == 0 &&
           EventTotalFigure(f, wzdev::kEventTotalWinRateY, 5) == 0 && (season == -1 || season == best);
}

// The ticket gain over the event versus result: its base seen with the held ticket alone (before the
// gained one comes beside it).
bool g_eventGainHeldAlone = false;

// The event total result's extra part (tools/devdata/gameoverdata.h): the not-qualified notice in
// its cell at its place, the league plate where the notice's element 37 puts it.
bool EventNotQualifiedPlate(const Frame& f)
{
    const auto shows = [&](const wzdev::ResultPart& p) { return Covers(f, CentredBox(p.x, p.y, p.w, p.h), p.cell); };
    return shows(wzdev::kEventNoQualifyPart) && shows(wzdev::kEventLeaguePlatePart);
}

// The event's join answered by the store's matching server with a CPU: message box 51 of the
// development dialogs (which have no window of their own), "対戦相手がＣＯＭに切り替わりました。" black
// at 32 pixels, centred on (512, 356), over the tower's column and the stage around it. A stroke
// is what is less than half as bright as its ground, the brightest pixel near it (the grounds
// there differ, the column's green twice as bright as the stage's red).
bool CpuRivalBox(const Frame& f)
{
    const wztest::Box line = {0, 300, wztest::kWindowWidth - 1, 420};
    // 18 full-width characters at the printer's advance of 28 pixels, their middle the window's.
    wztest::TextSpot at;
    return wztest::FindDarkText(f, "対戦相手がＣＯＭに切り替わりました。", &at, line) &&
           std::abs(at.x + 18 * 28 / 2 - 512) <= 24 && at.y >= 324 && at.y <= 364;
}
// The event road runs with a store's matching server: a wzmatchd on a free 127.0.0.1 port, which
// the cabinet's master sends the party joins to (scripts/cabinet.sh's WZ_MATCHD_PORT). The event's
// join then gets its answer at its last stage, a party of the own cabinet and a CPU, instead of
// waiting out the join's network time-out.
class RoadEvent : public Road {
protected:
    void SetUp() override
    {
        Road::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const std::string log = m_run.Root() + "/wzmatchd.log";
        const std::string daemon = wztest::BuildPath("src/network/server/matchd/wzmatchd");
        m_matchd = fork();
        if (m_matchd == 0) {
            setpgid(0, 0);
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            execl(daemon.c_str(), daemon.c_str(), "-p", "0", "-w", "1", static_cast<char*>(nullptr));
            _exit(127);
        }
        // It prints its port once it listens.
        std::string port;
        for (int i = 0; i < 400 && port.empty(); ++i) {
            const std::string out = ReadFile(log);
            const size_t at = out.find("wzmatchd: port ");
            const size_t end = at == std::string::npos ? at : out.find('\n', at);
            if (end != std::string::npos) {
                port = out.substr(at + 15, end - at - 15);
            } else {
                struct timespec wait = {0, 50 * 1000 * 1000};
                nanosleep(&wait, nullptr);
            }
        }
        ASSERT_FALSE(port.empty()) << "wzmatchd did not start\n" << ReadFile(log);
        setenv("WZ_MATCHD_PORT", port.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("WZ_MATCHD_PORT");
        if (m_matchd > 0) {
            kill(m_matchd, SIGTERM);
            waitpid(m_matchd, nullptr, 0);
        }
        Road::TearDown();
    }

    pid_t m_matchd = -1;
};

// ---- the stamp-card continue at the end of an event's credit (tools/devdata/gameoverdata.h: its
// window, YES and NO are the continue map's), taken with its YES: the credit it needs put in, the
// YES touched, and the continued credit read from its first screen. The offer must come (the road
// card is far from its limit and the road plays in the day): without it the YES course cannot go on.
bool g_stampOffer = false;
int32_t g_stampCoins = 0;
// The coins a continue's credit takes, by the cabinet's stored credit settings (its main board's
// EEPROM): the credits of a continue (play kind 1) at the coins a credit costs, a coin counted as
// its chute's multiplier says. The play before took the credits its own coins bought.
int32_t ContinueCoins(Road& road)
{
    const std::string eeprom = ReadFile(road.Run().Root() + "/sysroot/var/lib/hostsim/eeprom.bin");
    amSysDataCreditConfig record{};
    const size_t at = amSysDataRecordCreditConfig[0].start;
    if (eeprom.size() < at + sizeof record) {
        ADD_FAILURE() << "no credit settings in the EEPROM image";
        return 0;
    }
    std::memcpy(static_cast<void*>(&record), eeprom.data() + at, sizeof record);
    const int32_t coins = int32_t(record.config.cost[1]) * int32_t(record.config.coinsPerCredit);
    const int32_t perCoin = std::max<int32_t>(record.config.coinMultiplier[0], 1);
    return (coins + perCoin - 1) / perCoin;
}
// The offer's credits' line above its window: up while the credit is missing.
bool StampCreditsLine(const Frame& f) { return ContinueMapPartShown(f, wzdev::kContinueMapCredits, 30); }
std::vector<RoadStep> StampContinueYesSteps()
{
    std::vector<RoadStep> steps;
    steps.push_back({"the credit put in (its coins): the credits' line gone, YES and NO still up", 600,
                     [](Road& road) {
                         g_stampCoins = g_stampOffer ? ContinueCoins(road) : 0;
                         for (int32_t i = 0; i < g_stampCoins; ++i) {
                             road.Run().Tap(XK_c);
                             road.Run().RunFrames(10);
                         }
                     },
                     [](Road&, const Frame& f) {
                         return g_stampOffer && g_stampCoins > 0 && ContinueOfferWindow(f) && !StampCreditsLine(f);
                     }});
    steps.push_back({"its YES: the offer's window goes, no game over", 1200,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         road.Run().Touch(int(wzdev::kDoublesContinueYesX), int(wzdev::kDoublesContinueButtonY));
                     },
                     [](Road& road, const Frame& f) { return !ContinueOfferWindow(f) && !GameOverLogo(road, f); }});
    // The stamps land, the card is written with the continue's counters (a write the reader missed
    // is tried again: the budget holds several tries, as the card start's does) and the play goes on.
    steps.push_back(
        {"the continued credit: the mode select, its title and count-down", 12000, nullptr, [](Road&, const Frame& f) {
             const int32_t bar = BarCountdown(f);
             return Line(f, 0, "MODE SELECT") && Line(f, 1, "TIME 2") && bar >= 20 && bar <= 30;
         }});
    return steps;
}
std::vector<RoadStep> StampContinueSteps()
{
    std::vector<RoadStep> steps;
    steps.push_back({"the stamp-card continue: its window, YES and NO (or the game over without an offer)", 9000,
                     [](Road&) { g_stampOffer = false; },
                     [](Road& road, const Frame& f) {
                         g_stampOffer = ContinueOfferWindow(f);
                         return g_stampOffer || GameOverLogo(road, f);
                     }});
    const std::vector<RoadStep> yes = StampContinueYesSteps();
    steps.insert(steps.end(), yes.begin(), yes.end());
    return steps;
}

// A pro's card sees the ranking information's store page after the notice on its days (as the
// pro road's card does): read where it comes; the mode select may follow at once.
const RoadStep kProRankingInfoOrModeSelect = {
    "a pro's card: the ranking information's store page on its days, or the mode select", 1500, nullptr,
    [](Road& road, const Frame& f) { return RankingInfoStorePage(road, f) || kModeSelect.seen(road, f); }};

// Entry index of row 0 of a table of the development cabinet's delivered game parameters (the
// file the run command gives the program); -1 when the file has no such entry.
int32_t DeliveredGameParam(const std::string& section, size_t index)
{
    const std::string text = ReadFile(wztest::BuildPath("share/conf/gameparam35.ini"));
    const size_t at = text.find("[" + section + "]");
    const size_t row = at == std::string::npos ? at : text.find("\n0 =", at);
    if (row == std::string::npos || text.find('[', at + 1) < row) {
        return -1;
    }
    std::istringstream values(text.substr(row + 4, text.find('\n', row + 1) - row - 4));
    int32_t v = -1;
    for (size_t i = 0; i <= index; ++i) {
        if (!(values >> v)) {
            return -1;
        }
    }
    return v;
}

// The stand-in store's weekly file (hostsim/master/fakeweekly.h) under the cabinet's system root.
bool PutStoreWeekly(ProgramRun& run, const std::string& text)
{
    const std::string dir = run.Root() + "/sysroot/var/lib/hostsim/master";
    FILE* out =
        std::system(("mkdir -p '" + dir + "'").c_str()) == 0 ? std::fopen((dir + "/weekly.txt").c_str(), "w") : nullptr;
    const bool written = out != nullptr && std::fputs(text.c_str(), out) >= 0;
    return out != nullptr && std::fclose(out) == 0 && written;
}

TEST_F(RoadEvent, ACardPlayerClimbsTheTowerUntilNoTicketIsLeft)
{
    // A player of grade 40: the event's result counts in quiz power and shows the pro-ranking panel,
    // whose weekly power distribution the store answers: the week that runs is of the B pros.
    ASSERT_TRUE(PutStoreWeekly(m_run, wzdev::DevEventWeekStore() + wzdev::DevEventFloorsStore()));
    // It starts one power short of its grade's cap, as the delivered parameters give it, inside
    // the grade's own range (a card's power is checked against the ranges when it is read: a
    // power above the cap would put it on a higher grade, none at all below 40). Every course adds
    // power (the first match passes bonus floor 2), so the play would start the second exam; the
    // card's league is below that exam's least league (tools/devdata/leagueparams.h): the event's
    // result shows the not-qualified notice with its league plate.
    const int32_t cap = DeliveredGameParam("ProRankUpPower_Tbl", 0);
    ASSERT_GT(cap, 1);
    static_assert(wzdev::kDevLicenceMinLeague[1] > 0, "the event road's card (league 0) is not qualified for exam 2");
    StartWithTheRoadCard(40, uint32_t(cap - 1));
    std::vector<RoadStep> steps = Steps(kCardStart, {kProRankingInfoOrModeSelect, kModeSelect});
    steps.push_back({"the mode select: the event chosen", 300, [](Road& road) { road.Run().Touch(470, 600); },
                     [](Road&, const Frame& f) { return Line(f, 4, "EVENT ON *"); }});
    steps.push_back({"decided: the event start screen's dates", 1800, TouchModeSelectDecide, EventStartDates});
    steps.push_back({"the start screen's rules: the event's message", 1800, nullptr, EventStartRules});
    // The start screen's pages run their time (some 1500 frames here), then the tower opens.
    steps.push_back({"the tower: its first window", 4800, nullptr, EventTowerFirstWindow});
    // Its Yes touched: the first area's window (the area has a title) and the first floor's (a
    // checkpoint) come and go, then the ticket task's explanation, which takes a touch anywhere.
    ResetEventSights();
    steps.push_back({"its Yes: the area overview's windows, the explanation with its Yes over the three tickets", 2400,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         road.Run().Touch(512, int(wzdev::kEventYesY));
                     },
                     [](Road& road, const Frame& f) {
                         WatchTheAreaOverview(f);
                         return EventTicketExplanation(road, f);
                     }});
    // The score panel beside it: the first floor (best floor 0, shown + 1).
    g_eventFloorShown = 0;
    steps.push_back({"confirmed: the tower's column with the own mark while the matching runs, floor 1", 3600, Decide,
                     [](Road&, const Frame& f) {
                         Watch(kSeeBanner, [&] { return EventMatchingBanner(f); });
                         Watch(kSeeCpuRivalBox, [&] { return CpuRivalBox(f); });
                         if (!EventColumn(f, 2) || !EventScoreShows(f, 1)) {
                             return false;
                         }
                         g_eventFloorShown = 1;
                         g_eventFloorScrolled = g_eventElevatorFloor = -1;
                         return true;
                     }});
    // Each match's choices came 4200-5200 frames after the step before it began (the matching, the
    // tutorial's and the versus intro's waits, the first question).
    // Its versus intro before it: the event versus panel (watched while the step waits).
    steps.push_back(
        {"the first event match: a question and its choices", 12000, nullptr, [](Road& road, const Frame& f) {
             WatchTheVersusPanel(f);
             Watch(kSeeCpuRivalBox, [&] { return CpuRivalBox(f); });
             WatchTheStagePicture(f);
             return EventChoices(road, f);
         }});
    steps.push_back({"the first match's end: the event versus result", 12000, nullptr, EventVersusResult});
    // The first match cleared the first floor's checkpoint, whatever its outcome: the continue
    // shows the checkpoint, the move into the second area and the climb to its first floor.
    steps.push_back({"the CPU plays the rest: the checkpoint, the next area, the ride and the scroll to the second "
                     "area's first floor: its large floor number",
                     15000, nullptr, EventScrolledToTheNextArea});
    steps.push_back({"the continue's column: the score panel on the floor scrolled to, one ticket left", 3600, nullptr,
                     [](Road&, const Frame& f) { return EventColumnClimbed(f, 1); }});
    // After the other matches the player rides up: the elevator's floor number one or two floors
    // higher, the tower's large floor number the same at the end of its scroll, then the score panel
    // beside the matching's column the same.
    // The stage picture is watched at every match's question (on a busy machine the picture's
    // texture may come after the first match's question panel).
    const auto choicesWatchingTheStage = [](Road& road, const Frame& f) {
        WatchTheStagePicture(f);
        return EventChoices(road, f);
    };
    steps.push_back({"the second event match: a question and its choices", 12000, nullptr, choicesWatchingTheStage});
    steps.push_back({"the second match's end: the event versus result", 12000, nullptr, EventVersusResult});
    // The second match started on the second area's first floor, a best-floor mark of the
    // development tower, and every match against its CPU is won: the win there gains a ticket. Over
    // the result the ticket base holds the one ticket held on its first place, then the gained
    // ticket comes onto the second, beside it: the two-ticket stack.
    // The column after the continue shows the count: the one held, used, and the gained one.
    steps.push_back({"the win on the best-floor mark: the held ticket, then the gained one beside it", 3000,
                     [](Road&) { g_eventGainHeldAlone = false; },
                     [](Road&, const Frame& f) {
                         if (!TicketBase(f)) {
                             return false;
                         }
                         const int32_t shown = TicketsShown(f);
                         g_eventGainHeldAlone = g_eventGainHeldAlone || shown == 1;
                         return g_eventGainHeldAlone && shown == 2;
                     }});
    steps.push_back(
        {"the CPU plays the rest: the elevator rides again, one or two floors up", 12000, nullptr, EventElevatorRides});
    steps.push_back(
        {"the tower scrolls again: its large floor number the elevator's", 3600, nullptr, EventFloorScrolled});
    steps.push_back({"the continue's column: the score panel on the floor scrolled to, the gained ticket left", 3600,
                     nullptr, [](Road&, const Frame& f) { return EventColumnClimbed(f, 1); }});
    steps.push_back({"the third event match: a question and its choices", 12000, nullptr, choicesWatchingTheStage});
    steps.push_back({"the third match's end: the event versus result", 12000, nullptr, EventVersusResult});
    steps.push_back(
        {"the CPU plays the rest: the elevator rides on, one or two floors up", 12000, nullptr, EventElevatorRides});
    steps.push_back({"the tower scrolls on: its large floor number the elevator's", 3600, nullptr, EventFloorScrolled});
    steps.push_back({"the continue's column: the score panel on the floor scrolled to, no ticket left", 3600, nullptr,
                     [](Road&, const Frame& f) { return EventColumnClimbed(f, 0); }});
    steps.push_back({"the fourth event match (the gained ticket's): a question and its choices", 12000, nullptr,
                     choicesWatchingTheStage});
    steps.push_back({"the fourth match's end: the event versus result", 12000, nullptr, EventVersusResult});
    steps.push_back(
        {"the CPU plays the rest: the last ride, one or two floors up", 12000, nullptr, EventElevatorRides});
    steps.push_back({"the last scroll: the large floor number the elevator's", 3600, nullptr, EventFloorScrolled});
    // No ticket to go on with: the confirmation window with its Yes button over the stage, the empty
    // base beside it.
    steps.push_back({"the CPU plays the rest: no ticket, the confirmation window and its Yes", 12000, nullptr,
                     [](Road&, const Frame& f) {
                         return EventStage(f) && Covers(f, CentredBox(512, 384, 560, 320), wzdev::kEventConfirmCell) &&
                                TicketYes(f) && TicketBase(f) && TicketsShown(f) == 0 &&
                                !TicketAt(f, 0, wzdev::kEventTicketTornCell);
                     }});
    // The pro-ranking panel waits for the weekly power distribution: the store's answer opens it
    // well before its time-out (3600 frames), which would show no border line.
    steps.push_back(
        {"confirmed: the event's total result, the pro-ranking panel with its power and border lines, the best "
         "floor one or two up",
         3000, Decide, EventTotalResult});
    // The play held the card's power at its cap with a rise due: the second exam, whose least league
    // is above the card's. The extra part shows the not-qualified notice in the right column, with
    // the league plate it carries below it (tools/devdata/gameoverdata.h).
    steps.push_back({"the result's extra part: the not-qualified notice with its league plate", 1500, nullptr,
                     [](Road&, const Frame& f) { return EventNotQualifiedPlate(f); }});
    // ---- the event's end of the credit: the stamp-card continue (its own steps: StampContinueSteps)
    const std::vector<RoadStep> stampContinue = StampContinueSteps();
    steps.insert(steps.end(), stampContinue.begin(), stampContinue.end());
    // ---- (end of the stamp-card continue's steps)
    ASSERT_TRUE(Walk(steps));
    // The continued credit ends with the program, in order (its exit status, the boot marker, the
    // store master stopped after it).
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    for (const EventSighting& e : g_eventSights) {
        EXPECT_TRUE(e.seen) << e.what << " never seen (at best " << e.best << "% of its box or its part)";
    }
    struct stat st;
    EXPECT_EQ(stat((m_run.Root() + "/sysroot/tmp/toviboot/test").c_str(), &st), 0) << "no boot marker\n" << m_run.Log();
    EXPECT_NE(m_run.Log().find("wzfakemaster: stopped"), std::string::npos) << m_run.Log();
    // Each of the four event joins was answered (the matching's success), none ran into its
    // network time-out and the network-down sequence.
    size_t answered = 0;
    for (size_t at = m_run.Log().find("Event Matching Success"); at != std::string::npos;
         at = m_run.Log().find("Event Matching Success", at + 1)) {
        ++answered;
    }
    EXPECT_EQ(answered, 4u);
    EXPECT_EQ(m_run.Log().find("NetWork TimeOut"), std::string::npos);
    // The card written at the card start, at the event's result and by the continue, none failed.
    EXPECT_EQ(Bookkeeping().cardWrite[0], 3);
    EXPECT_EQ(Bookkeeping().cardWrite[1], 0);
    // The continue paid: the coins put in at its offer counted, the credit they bought spent.
    const amSysDataCreditBackup credit = Sram<amSysDataCreditBackup>(amSysDataRecordCreditBackup[0].start);
    EXPECT_EQ(credit.counters.counter[4], uint32_t(2 + g_stampCoins));
    EXPECT_EQ(credit.players[0].credits, 0);
}

} // namespace
