// road_card_display_test.cpp -- a card player's roads to the match against the CPU: one credit with
// the road card, written back, and a fresh card, registered or, without the store master, played as
// a guest (RoadCard); the match's versus intro (RoadIntro); bad cards (RoadBadCard); a new card's
// reissue, refused or granted (RoadReissue)
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "devices/iccardmgr.h"
#include "host/sysroot.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_store.h"
#include "program/roadquiz_testing.h"
#include "program/roads/roadkit_assoc_testing.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/cabinetkit.h"
#include "tools/devdata/carddata.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/chikindata.h"
#include "tools/devdata/chrselectdata.h"
#include "tools/devdata/dialogdata.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/rankingdata.h"
#include "tools/devdata/shopcpuparams.h"
#include "tools/devdata/storefightdata.h"
#include "tools/devdata/widgetsdata.h"

namespace roadkit {
namespace {

// The message boxes' lines the roads meet (tools/devdata/dialog35.ini): the card's property could
// not be read (1_039), the server did not answer (2_064), the card plays as a guest (2_038), a card
// error's last line (2_001, 2_004), the card returned (1_004).
constexpr char kPropertyUnread[] = "カードの情報を読み込めませんでした。";
constexpr char kServerSilent[] = "サーバーと通信できませんでした。";
constexpr char kCardAsGuest[] = "このカードは使用できないため、";
constexpr char kCallTheStaff[] = "係員をお呼びください。";
constexpr char kErrorHeading[] = "エラー";                          // an error box's heading (2_044)
constexpr char kCardUnwritten[] = "カードに書き込めませんでした。"; // 2_044's first line
constexpr char kTakeTheCard[] = "カードをお取りください。";

constexpr int kRestAt = 86; // the image's plays made

class RoadCard : public Road {};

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
    steps.insert(steps.end(), kMatch.begin(), MatchStep("the tutorial window") + 1);
    // The tutorial's window is skipped by a touch anywhere on the window.
    steps.push_back({"against the CPU: the versus intro", 3600, Decide, VersusIntro});
    steps.insert(steps.end(), std::begin(kIntroAvatars), std::end(kIntroAvatars));
    steps.push_back({"then the genre select: its board, whose choice it is, its count-down", 3600, nullptr,
                     GenreSelectOpen, kStays});
    // The match: its first question with both avatars beside the tables, then the question's
    // panels and the right answer's score read with them there.
    steps.insert(steps.end(), MatchStep("歴史 touched"), MatchStep("the first question") + 1);
    steps.push_back({"the match: both seats' avatars beside their tables", 900, nullptr, OuterAvatars});
    steps.push_back(*MatchStep("the buzzer"));
    steps.push_back({"the own player answers: the thinking cloud", 300, nullptr, AvatarThinks});
    steps.push_back(*MatchStep("the right answer clicked"));
    // The second question: the buzzer panel asks for a press; pressed, the own answer time is left
    // to run out, and the judge's time-up says so.
    RoadStep second = *MatchStep("the first question comes");
    second.name = "the second question comes";
    steps.insert(steps.end(),
                 {second, *MatchStep("before a press"), *MatchStep("the buzzer"), kAnswerTimeCounts, kBuzzerTimeUp});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    ExpectEveryAvatarDressed(m_run.Log());
}

// ---- the closest-number race: a card at the CPU level whose store fight's second VS the
// development parameters make the race (tools/devdata/shopcpuparams.h). The own board's ten cells
// rise from the bottom (tools/devdata/chikindata.h): each press of the buzzer lights the next one,
// the OK under the board takes the last lit one as the guess.
wztest::Box ChikinOwnCell(int32_t i)
{
    const int x = int(wzdev::kChikinOwnBoardX), y = int(wzdev::ChikinCellY(i));
    const int w = int(wzdev::kChikinCellW) / 2, h = int(wzdev::kChikinCellH) / 2;
    return {x - w, y - h, x + w - 1, y + h - 1};
}
// The own board's cells of a colour, counted from the bottom up to the first of another.
int32_t ChikinOwnCells(const Frame& f, int32_t cell)
{
    int32_t n = 0;
    while (n < 10 && CellPixels(f, ChikinOwnCell(n), cell) > 2000) {
        ++n;
    }
    return n;
}
int32_t ChikinOwnLit(const Frame& f) { return ChikinOwnCells(f, wzdev::kChikinOwnLitCell); }
constexpr wztest::Box kChikinOk = {
    int(wzdev::kChikinOkX - wzdev::kChikinOkW / 2), int(wzdev::kChikinOkY - wzdev::kChikinOkH / 2),
    int(wzdev::kChikinOkX + wzdev::kChikinOkW / 2) - 1, int(wzdev::kChikinOkY + wzdev::kChikinOkH / 2) - 1};
bool ChikinOkShown(const Frame& f) { return FindText(f, wzdev::kChikinOkWords, nullptr, kChikinOk); }
// Frames the race shows its board before the presses count (more than its half second).
constexpr int64_t kChikinIntroFrames = 40;
// The cells the road lights before it takes its guess.
constexpr int32_t kChikinGuessCells = 3;
// The gauge shows n cells lit, the OK still there.
template <int32_t kN>
bool ChikinLit(Road&, const Frame& f)
{
    return ChikinOwnLit(f) == kN && ChikinOkShown(f);
}
std::string ChikinShown(Road&, const Frame& f)
{
    return "own cells lit " + std::to_string(ChikinOwnLit(f)) + ", OK " + (ChikinOkShown(f) ? "shown" : "not shown");
}
// The race asks one of the development data's closest-number questions (tools/devdata/quiz), its
// text on the question's line.
bool ChikinQuestion(const Frame& f)
{
    static const std::vector<wztest::RoadQuestion> questions = wztest::RoadQuestions(11);
    return std::any_of(questions.begin(), questions.end(),
                       [&](const wztest::RoadQuestion& q) { return QuestionText(f, q); });
}

// The road card's store fight against the CPU of a level, to the end of its first VS: the second
// VS's quiz is the kind the development parameters give that level.
class RoadSecondVs : public Road {
protected:
    std::vector<RoadStep> ToTheSecondVs(int32_t cpuLevel)
    {
        StartWithTheRoadCard(0, 0, 0, [cpuLevel](std::vector<uint8_t>* image) {
            (*image)[offsetof(CICCardData, m_StoreFight) + offsetof(StoreFight, CpuLevel)] = uint8_t(cpuLevel);
        });
        std::vector<RoadStep> steps = Steps(kCardStart);
        steps.insert(steps.end(), kMatch.begin(), MatchStep("the end of the VS") + 1);
        return steps;
    }
};

class RoadChikin : public RoadSecondVs {};

TEST_F(RoadChikin, TheSecondVsAgainstTheCpuOfItsLevelIsTheRaceAndItsOkTakesTheCellsTheGaugeLit)
{
    std::vector<RoadStep> steps = ToTheSecondVs(wzdev::kDevChikinCpuLevel);
    // A race new to the player opens with its tutorial, whose gauge shows under its OK too; then
    // come the second VS's genre select (the auto choice at the end of its count-down) and the race.
    steps.push_back({"the second VS's quiz is the race: its tutorial's gauge under its OK", 20000, nullptr,
                     [](Road&, const Frame& f) { return ChikinOkShown(f) && ChikinOwnLit(f) == 0; }, false,
                     ChikinShown});
    steps.push_back({"the tutorial over: the gauge gone", 6000, nullptr,
                     [](Road&, const Frame& f) { return !ChikinOkShown(f); }, kStays, ChikinShown});
    steps.push_back(
        {"the race after the genre select: a closest-number question, the own board unlit under its OK", 6000, nullptr,
         [](Road&, const Frame& f) { return ChikinOkShown(f) && ChikinOwnLit(f) == 0 && ChikinQuestion(f); }, false,
         [](Road& road, const Frame& f) {
             return ChikinShown(road, f) + ", a closest-number question " + (ChikinQuestion(f) ? "shown" : "not shown");
         }});
    // The board shows before the presses count (the race's first half second): then each press of
    // the buzzer lights the next cell (as the race's tutorial says), the gauge read after each.
    steps.push_back({"the buzzer lights the lowest cell", 300,
                     [](Road& road) {
                         road.Run().RunFrames(kChikinIntroFrames, true);
                         road.Run().Tap(XK_Return);
                     },
                     ChikinLit<1>, false, ChikinShown});
    steps.push_back({"the buzzer lights the second", 300, [](Road& road) { road.Run().Tap(XK_Return); }, ChikinLit<2>,
                     false, ChikinShown});
    steps.push_back({"the buzzer lights the third", 300, [](Road& road) { road.Run().Tap(XK_Return); }, ChikinLit<3>,
                     false, ChikinShown});
    // The gauge shows the cells wanted: the OK touched where its words show takes the guess. The
    // own press indicator under the board closes and the three lit cells lock in (the touch on the
    // OK is no buzzer press, though the board's touch switch goes on with it).
    steps.push_back({"the OK touched by its words: the OK gone, the lit cells locked in", 120,
                     [](Road& road) { TouchWords(road, wzdev::kChikinOkWords, kChikinOk); },
                     [](Road&, const Frame& f) {
                         const int32_t locked = ChikinOwnCells(f, wzdev::kChikinLockedCell);
                         return !ChikinOkShown(f) && ChikinOwnLit(f) == 0 && locked == kChikinGuessCells;
                     },
                     false,
                     [](Road&, const Frame& f) {
                         return "own cells locked in " + std::to_string(ChikinOwnCells(f, wzdev::kChikinLockedCell)) +
                                ", lit " + std::to_string(ChikinOwnLit(f)) + ", OK " +
                                (ChikinOkShown(f) ? "shown" : "not shown");
                     }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the association quiz (kind 7): its hints on the nine panels of its board below the question
// window, the buzzer, then the typing panel's keys (roadkit_assoc_testing.h).

// A right answer of the buzzer quiz scores 10 points (10 times the point scale, 1 in the store fight).
constexpr int32_t kAssocPoints = 10;

class RoadAssoc : public RoadSecondVs {};

TEST_F(RoadAssoc, TheSecondVsAgainstTheCpuOfItsLevelIsTheAssociationAndItsKeysTypeTheAnswerItsHintsTell)
{
    std::vector<RoadStep> steps = ToTheSecondVs(wzdev::kDevAssocCpuLevel);
    // A quiz new to the player opens with its tutorial (its own hints), then come the second VS's
    // genre select (the auto choice at the end of its count-down) and the first question's board.
    steps.push_back({"the second VS's quiz is the association: a hint of one of its questions on a panel", 40000,
                     nullptr, AssocHintShown, kStays, AssocShown});
    // The buzzer pressed: the typing panel's keys ask for the reading's first character.
    steps.push_back(BuzzForTheKeys());
    ASSERT_TRUE(Walk(steps));
    ASSERT_NE(AssocQuestion(), nullptr);
    // Each character touched on the key that shows it; the keys then ask for the next one. The
    // last character: the answer is right, the own large figure shows the question's points and
    // the CPU's none.
    const std::vector<RoadStep> typing = TypeTheReading(
        "the last character touched: the own score, none for the CPU", 900,
        [](Road&, const Frame& f) {
            int32_t own = 0, rival = 0;
            return LargeScore(f, false, &own) && LargeScore(f, true, &rival) && own == kAssocPoints && rival == 0;
        },
        [](Road&, const Frame& f) {
            int32_t own = -1, rival = -1;
            LargeScore(f, false, &own);
            LargeScore(f, true, &rival);
            return "own " + std::to_string(own) + ", CPU " + std::to_string(rival);
        });
    ASSERT_FALSE(typing.empty());
    ASSERT_TRUE(Walk(typing));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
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

// The card's rest data from its reserve on (bytes 12-245 and the record's two bytes of padding):
// as another cabinet may have written them, read and written back unread.
constexpr size_t kReserveAt = 732 + 12;
uint8_t ReserveByte(size_t at) { return uint8_t(0x5A ^ (at * 13)); }

TEST_F(RoadCard, ACardPlayerPlaysOneCreditAndTheCardIsWrittenBack)
{
    StartWithTheRoadCard(0, 0, 0, [](std::vector<uint8_t>* image) {
        for (size_t at = kReserveAt; at < image->size(); ++at) {
            (*image)[at] = ReserveByte(at);
        }
    });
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
        ASSERT_GE(data.size(), size_t(IC_CARD_IMAGE_SIZE));
        size_t changed = 0; // the first byte of the reserve not as the card held it, 0 none
        for (size_t at = kReserveAt; at < size_t(IC_CARD_IMAGE_SIZE) && changed == 0; ++at) {
            changed = data[at] != ReserveByte(at) ? at : 0;
        }
        EXPECT_EQ(changed, 0u) << "the card's reserve changed at byte " << changed;
    });
}

// ---- the name entry (tools/devdata/entrydata.h): its keyboard read off the window, its keys found
// by their characters' pictures and touched there

// Around a part's middle.
wztest::Box Around(const wzdev::EntryBox& b, int margin = 6)
{
    return {int(b.x - b.w / 2) - margin, int(b.y - b.h / 2) - margin, int(b.x + b.w / 2) + margin,
            int(b.y + b.h / 2) + margin};
}
// The keys' characters, the name's and the birthday's: the printer's size 36.
constexpr float kKeyScale = 36.0f / 32.0f;
// The keyboard: its first page's tag and its decide button carry their words.
bool NameEntryKeyboard(const Frame& f)
{
    return wztest::FindText(f, wzdev::NameTagWords(0), nullptr, Around(wzdev::NameTagBox(0)), 0.7f) &&
           wztest::FindText(f, wzdev::kNameDecideWords, nullptr, Around(wzdev::NameButtonBox("decide")));
}
// The explanations before it (message boxes 1_008 and 1_009, tools/devdata/dialog35.ini).
bool NameEntryExplained(const Frame& f) { return DialogText(f, "名前を入力してください。"); }
bool NameEntryExplainedMore(const Frame& f) { return DialogText(f, "入力したら「決定」を押してください。"); }
// The page's title over both and over the keyboard: the general bar's title 2, top left.
bool NameEntryTitled(const Frame& f)
{
    const wztest::Box plate = {wzdev::kBarTitleX - wzdev::kBarTitleW / 2, wzdev::kBarTitleY - wzdev::kBarTitleH / 2,
                               wzdev::kBarTitleX + wzdev::kBarTitleW / 2, wzdev::kBarTitleY + wzdev::kBarTitleH / 2};
    return wztest::FindText(f, "名前の入力", nullptr, plate);
}

// What the road touches next: the words it found on the window by its picture (a key's character
// at kKeyScale, a button's words at scale, within the box; dark: black words on a light ground).
struct Found {
    bool found = false;
    std::string text;
    wztest::Box within{};
    float scale = 1.0f;
    bool dark = false;
    int x = 0, y = 0; // the words' middle where they were found
};
Found g_next;
// Finds the text within the box and keeps it to be touched.
bool FindToTouch(const Frame& f, const char* text, const wztest::Box& within, float scale, bool dark = false)
{
    const Spot at = WordsAt(dark ? Inverted(f) : f, text, within, scale);
    if (!at.found) {
        return false;
    }
    g_next = {true, text, within, scale, dark, at.x, at.y};
    return true;
}
// The words found touched where the window shows them now.
void TouchFound(Road& road)
{
    ASSERT_TRUE(g_next.found) << "nothing found to touch";
    const Found next = g_next;
    g_next = {};
    TouchWhere(road, next.text.c_str(), [&](const Frame& f) {
        return WordsAt(next.dark ? Inverted(f) : f, next.text.c_str(), next.within, next.scale);
    });
}
// A message box's yes: its words found on the window's plate (the box's own text prints black, the
// buttons' words white), where to touch it kept.
bool DialogYesFound(const Frame& f)
{
    return FindToTouch(f, wzdev::kDialogYesWords, SpriteBox(512, 384, wzdev::kDialogPlateW, wzdev::kDialogPlateH, 8),
                       1.0f);
}
constexpr wztest::Box kKeyboardKeys = {140, 240, 885, 540};
// The name typed so far in its frames, character k in frame k.
bool NameShows(const Frame& f, const std::vector<const char*>& chars)
{
    for (size_t k = 0; k < chars.size(); ++k) {
        if (!wztest::FindText(f, chars[k], nullptr, Around(wzdev::NameFrameBox(int32_t(k))), kKeyScale)) {
            return false;
        }
    }
    return true;
}

// The birthday 1990-03-07, digit by digit: each touched where its key shows it (the keypad's row),
// then shown in its frame.
const char* const kBirthday[8] = {"１", "９", "９", "０", "０", "３", "０", "７"};
const char* const kBirthdaySteps[8] = {"the birthday's first digit touched: １ in its frame",
                                       "the second: ９",
                                       "the third: ９",
                                       "the fourth: ０",
                                       "the month's first: ０",
                                       "its second: ３",
                                       "the day's first: ０",
                                       "its second: ７"};
int g_typed = 0; // digits touched so far
constexpr wztest::Box kBirthKeys = {200, 345, 825, 415};
bool BirthdayKeyFound(const Frame& f, int k) { return FindToTouch(f, kBirthday[k], kBirthKeys, kKeyScale); }

// The card's character select (tools/devdata/chrselectdata.h): its ten characters' plates, the men's
// above the women's, each with its words (男性１ ...), the chosen one (the preselection, then the
// player's) on the chosen ground; its TV's words; the decide, the confirmation's answers.
int32_t CharacterButton(const Frame& f, int32_t i)
{
    return PlateState(f,
                      SpriteBox(wzdev::ChrSelectButtonX(i), wzdev::ChrSelectButtonY(i), wzdev::kChrSelectButtonW,
                                wzdev::kChrSelectButtonH),
                      i < 5 ? wzdev::kChrSelectMaleGround : wzdev::kChrSelectFemaleGround,
                      wzdev::ChrSelectButtonWords(i).c_str(), 1.0f);
}
bool CardTv(const Frame& f, const char* words)
{
    return FindText(
        f, words, nullptr,
        SpriteBox(wzdev::kChrSelectTvX, wzdev::kChrSelectTvY, wzdev::kChrSelectTvW, wzdev::kChrSelectTvH, 0),
        wzdev::kChrSelectTvScale);
}
int32_t ChrSelectAnswer(const Frame& f, bool yes)
{
    return PlateState(f,
                      SpriteBox(yes ? wzdev::kChrSelectYesX : wzdev::kChrSelectNoX, wzdev::kChrSelectYesNoY,
                                wzdev::kChrSelectYesNoW, wzdev::kChrSelectYesNoH, 4),
                      yes ? wzdev::kChrSelectYesGround : wzdev::kChrSelectNoGround,
                      yes ? wzdev::kChrSelectYesWords : wzdev::kChrSelectNoWords, 1.0f);
}
// Only button `chosen` chosen, the others on (or, confirming, not: dimmed, they leave at half size).
bool CharacterButtons(const Frame& f, int32_t chosen, bool othersOn = true)
{
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t state = CharacterButton(f, i);
        if (i == chosen ? state != kButtonChosen : othersOn ? state != kButtonOn : state == kButtonOn) {
            return false;
        }
    }
    return true;
}
bool CardCharacterSelect(Road&, const Frame& f)
{
    return CharacterButtons(f, 0) && CardTv(f, wzdev::kChrSelectTouchDecideWords);
}
std::string CharacterButtonsShown(Road&, const Frame& f)
{
    std::string s = "buttons";
    for (int32_t i = 0; i < 10; ++i) {
        s += " " + std::to_string(CharacterButton(f, i));
    }
    return s + " (-1 none, 0 off, 1 on, 2 chosen), yes " + std::to_string(ChrSelectAnswer(f, true)) + ", no " +
           std::to_string(ChrSelectAnswer(f, false));
}
// The card's character select taken by clicks (press and release in one frame): the woman of the
// third type, the decide, the confirmation's yes.
constexpr int32_t kChosenCharacter = 7;
std::vector<RoadStep> CardCharacterClicked()
{
    return {
        {"a click on the third woman: her plate chosen, the preselection let go", 600,
         [](Road& road) {
             road.Run().RunFrames(120); // past the screen's input delay
             TouchWords(road, wzdev::ChrSelectButtonWords(kChosenCharacter).c_str(), wztest::kWholeWindow, 1.0f, true);
         },
         [](Road&, const Frame& f) { return CharacterButtons(f, kChosenCharacter); }, false, CharacterButtonsShown},
        {"a click on the decide: the confirmation's question on the TV, its yes and no", 600,
         [](Road& road) {
             road.Run().RunFrames(70); // past the delay after a selection
             TouchWords(road, wzdev::kChrSelectDecideWords, kLowerHalf, 1.0f, true);
         },
         [](Road&, const Frame& f) {
             return CardTv(f, wzdev::kChrSelectConfirmWords) && CharacterButtons(f, kChosenCharacter, false) &&
                    ChrSelectAnswer(f, true) == kButtonOn && ChrSelectAnswer(f, false) == kButtonOn;
         },
         false, CharacterButtonsShown},
        {"a click on yes: taken, the TV says so", 600,
         [](Road& road) {
             road.Run().RunFrames(45); // the answers come in
             TouchWords(road, wzdev::kChrSelectYesWords, kLowerHalf, 1.0f, true);
         },
         [](Road&, const Frame& f) {
             return CardTv(f, wzdev::kChrSelectDecidedWords) && ChrSelectAnswer(f, true) == kButtonChosen;
         },
         false, CharacterButtonsShown},
    };
}

// The name typed by touching the keys of its characters where the keyboard shows them, the decide
// button, the confirmation's yes; then the birthday typed on its keypad the same way and decided,
// its message box answered yes: the card's player goes on to the character select.
std::vector<RoadStep> NameEntryByTheKeys()
{
    std::vector<RoadStep> steps = {
        {"the second explanation: a touch closes it", 1800, nullptr,
         [](Road&, const Frame& f) { return NameEntryExplainedMore(f) && NameEntryTitled(f); }},
        {"the keyboard: its page tags and its decide button", 900,
         [](Road& road) {
             // The second explanation's message box closes on a touch anywhere on the window.
             road.Run().RunFrames(kDecideDelay);
             TouchAnywhere(road);
         },
         [](Road&, const Frame& f) { return NameEntryKeyboard(f) && FindToTouch(f, "か", kKeyboardKeys, kKeyScale); }},
        {"the key of ka touched where the keyboard shows it: the name shows ka", 300, TouchFound,
         [](Road&, const Frame& f) { return NameShows(f, {"か"}) && FindToTouch(f, "い", kKeyboardKeys, kKeyScale); }},
        {"the key of i touched: the name shows ka i", 300, TouchFound,
         [](Road&, const Frame& f) {
             return NameShows(f, {"か", "い"}) &&
                    FindToTouch(f, wzdev::kNameDecideWords, Around(wzdev::NameButtonBox("decide")), 1.0f);
         }},
        {"decided: the confirmation asks for the name (black on its window)", 600, TouchFound,
         [](Road&, const Frame& f) {
             const wzdev::EntryBox& w = wzdev::kNameWindow;
             return FindText(Inverted(f), "【かい】でよろしいですか？", nullptr, Around(w, 0), 42.0f / 32.0f) &&
                    FindToTouch(f, wzdev::kNameYesWords, Around(wzdev::NameButtonBox("yes")), 1.0f);
         }},
        {"yes: the birthday's keypad under its heading", 900, TouchFound,
         [](Road&, const Frame& f) {
             g_typed = 0;
             return FindText(f, wzdev::kBirthHeadingWords, nullptr, {140, 80, 885, 230}) && BirthdayKeyFound(f, 0);
         }},
    };
    for (int k = 0; k < 8; ++k) {
        steps.push_back({kBirthdaySteps[k], 300,
                         [](Road& road) {
                             TouchFound(road);
                             ++g_typed;
                         },
                         [](Road&, const Frame& f) {
                             const wzdev::EntryBox frame = wzdev::BirthFrameBox(g_typed - 1);
                             if (!wztest::FindText(f, kBirthday[g_typed - 1], nullptr, Around(frame), kKeyScale)) {
                                 return false;
                             }
                             return g_typed < 8 ? BirthdayKeyFound(f, g_typed)
                                                : FindToTouch(f, wzdev::kNameDecideWords,
                                                              Around(wzdev::NameButtonBox("decide")), 1.0f);
                         }});
    }
    steps.push_back(
        {"the birthday decided: its message box asks, naming the date", 600, TouchFound, [](Road&, const Frame& f) {
             return DialogText(f, "１９９０年０３月０７日") && DialogText(f, "この誕生日でよろしいですか？") &&
                    DialogYesFound(f);
         }});
    steps.push_back({"yes, touched where the box shows it: the card's character select", 1800,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         TouchFound(road);
                     },
                     CardCharacterSelect, kStays, CharacterButtonsShown});
    return steps;
}

// ---- the password entry (tools/devdata/entrydata.h): a player without a card chooses the password
// at the card mode, puts a new card in, and types on the keypad by the letters the window shows;
// each letter typed shows as a mask in its frame, never the letter

// The card mode's password button (tools/devdata/carddata.h), over the guest button's left.
constexpr wzdev::EntryBox kPasswordButton = {176, 600, 224, 80};
constexpr wztest::Box kPassKeys = {100, 370, 925, 545};
// A key's letter found on the window, on its key's plate.
bool PassKeyFound(const Frame& f, const char* letter)
{
    return FindToTouch(f, letter, kPassKeys, kKeyScale) &&
           CellPixels(f, {g_next.x - 26, g_next.y - 26, g_next.x + 26, g_next.y + 26}, wzdev::kEntryKeyCell) > 1500;
}
// The frames' masks: those of the letters typed, the next frame empty.
bool PassMasks(const Frame& f, int32_t typed)
{
    for (int32_t k = 0; k <= typed; ++k) {
        if (wztest::FindText(f, "＊", nullptr, Around(wzdev::PassFrameBox(k)), kKeyScale) != (k < typed)) {
            return false;
        }
    }
    return true;
}

// The keypad's heading: what to type, at its panel's top.
bool PassHeadingFound(const Frame& f)
{
    const wzdev::EntryBox& b = wzdev::kPassBase;
    const int32_t top = int32_t(b.y - b.h / 2.0f);
    return wztest::FindText(f, wzdev::kPassHeadingWords, nullptr,
                            {int32_t(b.x - b.w / 2.0f), top, int32_t(b.x + b.w / 2.0f), top + 90},
                            wzdev::kPassHeadingScale);
}

std::vector<RoadStep> PasswordEntryByTheKeys()
{
    return {
        kBootScreen,
        kAttract,
        kCoins,
        kLogoPage,
        kCardLockWait,
        // The attract's logo page takes a touch anywhere on it as the start.
        {"a touch starts the game: the card mode offers the password", 900, [](Road& road) { TouchAnywhere(road); },
         [](Road& road, const Frame& f) {
             return CardModeStart(road, f) && FindToTouch(f, wzdev::kCardPasswordWords, Around(kPasswordButton), 1.0f);
         }},
        {"the password touched: the card mode asks for the card first", 900, TouchFound,
         [](Road&, const Frame& f) { return DialogText(f, "パスワードを入力する前に"); }},
        // The keypad's count-down: its sixty seconds in the bar.
        {"the new card put in: the password entry's heading, its keys show their letters", 2400,
         [](Road& road) { road.Run().Tap(XK_i); },
         [](Road&, const Frame& f) {
             const int32_t bar = BarCountdown(f);
             return bar >= 55 && bar <= 60 && PassHeadingFound(f) && PassMasks(f, 0) && PassKeyFound(f, "Ｐ");
         }},
        {"the key of P touched where the keypad shows it: a mask in the first frame", 300, TouchFound,
         [](Road&, const Frame& f) { return PassMasks(f, 1) && PassKeyFound(f, "Ｗ"); }},
        {"the key of W touched: masks in two frames", 300, TouchFound,
         [](Road&, const Frame& f) {
             return PassMasks(f, 2) && FindToTouch(f, wzdev::kCardCancelWords, Around(wzdev::PassCancelBox()), 0.625f);
         }},
        {"cancelled: the card is returned", 1800, TouchFound,
         [](Road&, const Frame& f) { return DialogText(f, kTakeTheCard); }},
        {"the card taken: back to the attract mode", 1800, TakeCard,
         [](Road&, const Frame& f) { return AttractTitle(f); }, kStays}};
}

TEST_F(RoadCard, APlayerWithoutACardTypesAPasswordByTheKeysOnTheWindowAndCancels)
{
    OnCards([] { ASSERT_TRUE(SimIcCard_Make("fresh", 0x57A10010u, 0x36, 0x01020310u)); });
    m_run.Start({}, {{"WZ_CARD", "fresh"}});
    ASSERT_TRUE(Walk(PasswordEntryByTheKeys()));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    EXPECT_NE(m_run.Log().find("[CV2Passentry] m_iIndex1"), std::string::npos) << m_run.Log();
    EXPECT_EQ(m_run.Log().find("[CV2Passentry] m_iIndex2"), std::string::npos) << "two letters typed";
}

// ---- the reissue (RoadReissue): a new card the store holds a reissue for (its cards file, with
// the card's password and a reissue code); the card mode says so and offers 再発行, whose keypad
// of eight frames takes the password by the letters the window shows; the password matches, and
// the store refuses the reissue (the card returned unwritten) or hands over the image it keeps,
// which is written on the card; either way the cabinet goes back to the attract mode

constexpr uint32_t kReissueAccessCode = 0x01020320u;
constexpr char kReissuePassword[] = "ＰＡＳＳＷＯＲＤ";            // the cards file's "PASSWORD" on the keys
constexpr size_t kLetterBytes = (sizeof kReissuePassword - 1) / 8; // a full-width letter's, as compiled

std::string ReissueLetter(size_t k) { return std::string(kReissuePassword + k * kLetterBytes, kLetterBytes); }

// K letters typed: their masks, and the next letter's key found (the decide button after the last).
template <size_t K>
bool LetterTyped(Road&, const Frame& f)
{
    if constexpr (K < 8) {
        return PassMasks(f, int32_t(K)) && PassKeyFound(f, ReissueLetter(K).c_str());
    } else {
        for (int32_t k = 0; k < 7; ++k) {
            if (!wztest::FindText(f, "＊", nullptr, Around(wzdev::PassFrameBox(k)), kKeyScale)) {
                return false;
            }
        }
        return FindToTouch(f, wzdev::kNameDecideWords, Around(wzdev::PassDecideBox()), 1.0f);
    }
}

std::vector<RoadStep> ReissueByTheKeys()
{
    std::vector<RoadStep> steps = {
        kBootScreen,
        kAttract,
        kCoins,
        kLogoPage,
        kCardLockWait,
        {"the new card starts the game: the card mode says the store holds its reissue", 1800,
         [](Road& road) { road.Run().Tap(XK_i); },
         [](Road&, const Frame& f) {
             return DialogText(f, "このカードには再発行の手続きがあります。") && DialogYesFound(f);
         }},
        {"yes, touched where the box shows it: the card mode offers the reissue beside the card", 900,
         [](Road& road) {
             road.Run().RunFrames(kDecideDelay);
             TouchFound(road);
         },
         [](Road&, const Frame& f) {
             return CardButton(f, kCardReissue) == kButtonOn && CardButton(f, kCardPlay) == kButtonOn;
         }},
        // The keypad's count-down: its sixty seconds in the bar.
        {"the reissue touched where the window shows it: the keypad's empty frames and its letters", 2400,
         [](Road& road) {
             road.Run().RunFrames(kDecideDelay);
             TouchWords(road, wzdev::kCardReissueWords);
         },
         [](Road&, const Frame& f) {
             const int32_t bar = BarCountdown(f);
             return bar >= 55 && bar <= 60 && PassHeadingFound(f) && PassMasks(f, 0) &&
                    PassKeyFound(f, ReissueLetter(0).c_str());
         }},
    };
    static std::string names[8];
    bool (*const typed[8])(Road&, const Frame&) = {LetterTyped<1>, LetterTyped<2>, LetterTyped<3>, LetterTyped<4>,
                                                   LetterTyped<5>, LetterTyped<6>, LetterTyped<7>, LetterTyped<8>};
    for (size_t k = 0; k < 8; ++k) {
        names[k] = "the password's letter " + std::to_string(k + 1) + " touched where the keypad shows it: its mask";
        steps.push_back({names[k].c_str(), 300, TouchFound, typed[k]});
    }
    steps.push_back(
        {"decided: the password matches, the card is to be reissued", 600, TouchFound,
         [](Road&, const Frame& f) { return DialogText(f, "パスワードが一致しました。") && DialogYesFound(f); }});
    return steps;
}

// The reissue's end: the store's answer in its message box (its line given), yes touched, the card
// returned, back to the attract mode.
std::vector<RoadStep> ReissueEnds(const char* step, bool (*seen)(Road&, const Frame&))
{
    // The reader's writes of a granted reissue (the new card's pattern, the image, the image again)
    // take about 6 s each.
    return {{step, 3600,
             [](Road& road) {
                 road.Run().RunFrames(kDecideDelay);
                 TouchFound(road);
             },
             seen},
            {"yes: the card is returned", 1800,
             [](Road& road) {
                 road.Run().RunFrames(kDecideDelay);
                 TouchFound(road);
             },
             [](Road&, const Frame& f) { return DialogText(f, kTakeTheCard); }},
            {"the card taken: back to the attract mode", 1800, TakeCard,
             [](Road&, const Frame& f) { return AttractTitle(f); }, kStays}};
}

class RoadReissue : public Road {
protected:
    // The new card, and the store's cards file holding its reissue (with the image it keeps, or none).
    void Prepare(const std::vector<uint8_t>& image)
    {
        OnCards([] { ASSERT_TRUE(SimIcCard_Make("fresh", 0x57A10020u, 0x36, kReissueAccessCode)); });
        const std::string dir = m_run.Root() + "/sysroot/var/lib/hostsim/master";
        ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
        std::string line = "reissue " + std::to_string(kReissueAccessCode) + " PASSWORD 48879";
        if (!image.empty()) {
            line += ' ';
            for (const uint8_t b : image) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", unsigned(b));
                line += hex;
            }
        }
        WriteCardsFile(dir, line + "\n");
        m_before = CardFile("fresh");
        m_run.Start({}, {{"WZ_CARD", "fresh"}});
    }
    void ExpectTheKeysTyped()
    {
        EXPECT_NE(m_run.Log().find("[CV2Reissue] m_iIndex7"), std::string::npos) << m_run.Log();
        EXPECT_NE(m_run.Log().find("wzfakemaster: request 42 "), std::string::npos) << "the reissue not asked for";
        EXPECT_EQ(m_run.Log().find("PASSWORD"), std::string::npos) << "the password logged";
    }
    std::string m_before;
};

TEST_F(RoadReissue, APlayerTypesTheCardPasswordByTheKeysAndTheStoreRefusesTheReissue)
{
    Prepare({});
    ASSERT_TRUE(Walk(
        Steps(ReissueByTheKeys(),
              ReissueEnds("yes: the store refuses the reissue, the card cannot be written", [](Road&, const Frame& f) {
                  return DialogHeadedLines(f, kErrorHeading, kCardUnwritten, kCallTheStaff) && DialogYesFound(f);
              }))));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    ExpectTheKeysTyped();
    EXPECT_EQ(CardFile("fresh"), m_before) << "the refused reissue wrote the card";
}

// Granted, the store's image of the card is written on it: the box names the card's player.
constexpr char kReissuedName[] = "SAITO";
TEST_F(RoadReissue, APlayerTypesTheCardPasswordAndTheStoresImageIsWrittenOnTheCard)
{
    Prepare(wztest::CardImage(kReissuedName, 20));
    ASSERT_TRUE(Walk(
        Steps(ReissueByTheKeys(),
              ReissueEnds("yes: the store's image is written, the box names its player", [](Road&, const Frame& f) {
                  return DialogText(f, "カードを再発行しました。") && DialogText(f, "SAITO さんのカードです。") &&
                         DialogYesFound(f);
              }))));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    ExpectTheKeysTyped();
    const std::string after = CardFile("fresh");
    EXPECT_NE(after, m_before);
    EXPECT_NE(after.find(kReissuedName), std::string::npos) << "the store's image not on the card";
}

// ---- a new card: a factory-fresh card is registered through the store master (its player store
// gives the card an account) and its player goes on to the name entry

std::vector<RoadStep> NewCardToTheNameEntry()
{
    return {kBootScreen,
            kAttract,
            kCoins,
            kLogoPage,
            kCardLockWait,
            {"the new card starts the game: the card mode offers it", 1800, [](Road& road) { road.Run().Tap(XK_i); },
             [](Road&, const Frame& f) { return CardPlate(f, nullptr, -1) && CardButton(f, kCardPlay) == kButtonOn; }},
            {"decided with the card: registered, the name entry explains itself", 1800, DecideCard,
             [](Road& road, const Frame& f) {
                 return NameEntryExplained(f) &&
                        road.LogOfStep().find("wzfakemaster: request 14 ") != std::string::npos;
             }},
            // The name's three minutes in the bar's three digits.
            {"the name entry's count-down", 600, nullptr, [](Road&, const Frame& f) {
                 const int32_t bar = BarCountdown(f);
                 return bar >= 170 && bar <= 180 && NameEntryTitled(f);
             }}};
}

// A fresh card's player enters a name by the keys the window shows, then a birthday, and plays on.
TEST_F(RoadCard, AFreshCardsPlayerEntersANameByTheKeysOnTheWindowAndPlaysOn)
{
    OnCards([] { ASSERT_TRUE(SimIcCard_Make("fresh", 0x57A10005u, 0x36, 0x01020307u)); });
    m_run.Start({}, {{"WZ_CARD", "fresh"}});
    std::vector<RoadStep> steps = Steps(Steps(NewCardToTheNameEntry(), NameEntryByTheKeys()), CardCharacterClicked());
    steps.push_back({kNoticeStep, 3600, nullptr, NoticePage, kStays});
    // A new card brings no records for the national entry: the national modes and the event are
    // off, each saying it is locked; the store's two-player match alone is on.
    steps.push_back({"the mode select: the locked modes say so, the store's two-player match on", 3600, nullptr,
                     [](Road&, const Frame& f) {
                         return ModeButton(f, 0) == kButtonOff && ModeButton(f, 1) == kButtonOff &&
                                ModeButton(f, 2) == kButtonOff && ModeButton(f, 3) == kButtonOn &&
                                ModeButton(f, 4) == kButtonOff && BarCountdown(f) <= 30;
                     }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    EXPECT_NE(m_run.Log().find("Birthday:1990y3m7d"), std::string::npos) << m_run.Log();
}

TEST_F(RoadCard, AFreshCardIsRegisteredAndLeadsToTheNameEntry)
{
    OnCards([] { ASSERT_TRUE(SimIcCard_Make("fresh", 0x57A10003u, 0x36, 0x01020305u)); });
    m_run.Start({}, {{"WZ_CARD", "fresh"}});
    ASSERT_TRUE(Walk(NewCardToTheNameEntry()));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// The run command's own card "dev", made by its first start (scripts/cabinet.sh), is such a card.
TEST_F(RoadCard, TheRunCommandsOwnCardIsRegisteredAndLeadsToTheNameEntry)
{
    m_run.Start();
    ASSERT_TRUE(Walk(NewCardToTheNameEntry()));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    EXPECT_EQ(m_run.Log().find("UserID Assign Error"), std::string::npos) << m_run.Log();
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
          [](Road&, const Frame& f) { return DialogText(f, kPropertyUnread) && DialogYesFound(f); }},
         {"go on (yes, touched where the box shows it): the card mode offers the card", 900,
          [](Road& road) {
              road.Run().RunFrames(kDecideDelay);
              TouchFound(road);
          },
          [](Road&, const Frame& f) { return CardButton(f, kCardPlay) == kButtonOn; }},
         {"decided with the card: the server did not answer", 1800, DecideCard,
          [](Road&, const Frame& f) { return DialogText(f, kServerSilent); }},
         {"the card cannot be used", 2400, nullptr, [](Road&, const Frame& f) { return DialogText(f, kCardAsGuest); },
          kStays},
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
                         [](Road&, const Frame& f) { return DialogText(f, kCallTheStaff); }});
        steps.push_back(
            {"the card is returned", 1800, nullptr, [](Road&, const Frame& f) { return DialogText(f, kTakeTheCard); }});
        steps.push_back({"the card taken: back to the attract mode", 1800, TakeCard,
                         [](Road&, const Frame& f) { return AttractTitle(f); }});
    } else {
        steps.push_back({"no card taken: a touch starts the game", 900,
                         [](Road& road) {
                             road.Run().Tap(XK_i);
                             road.Run().RunFrames(30);
                             TouchAnywhere(road); // the attract's title: a touch anywhere starts
                         },
                         CardModeStart});
        steps.push_back({"a guest play: the character select", 900, DecideGuest, CharacterSelect});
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

// ---- the ranking information's store page (the server's store position) and its genre page: a
// card of the fifth dan or above sees them after the notice of the day. What the store knows of
// the card (its cards file, hostsim/master/fakecards.h): its place in the development store's
// ranking (store 0001: category 16, value 1001), its place in the fourth genre's provisional genre
// ranking (category 17, value 3) and that genre's record of the month; the genre's provisional
// list (tools/devdata/share/ranking/zanteigenrerank_3.txt) has its first place at 500 points.
constexpr uint32_t kRankedAccessCode = 0x01020304u;           // the road card's
constexpr int32_t kRankedStorePosition = 2;                   // 0 first: third
constexpr int32_t kRankedGenre = 3, kRankedGenrePosition = 4; // fifth
constexpr uint32_t kRankedGenrePoints = 320, kRankedGenreAnswers = 40, kRankedGenreRight = 30;
constexpr uint32_t kRankedExp = 123456;
constexpr int32_t kGenreFirstPoints = 500;
// Its last four plays (newest first): first, fourth, second, third: two of four in the top two.
constexpr int32_t kRankedPlaces[4] = {0, 3, 1, 2};

void RankedCardHistory(std::vector<uint8_t>* image)
{
    constexpr uint32_t kPlays = 4;
    std::memcpy(&(*image)[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], &kPlays, sizeof kPlays);
    uint16_t ring[20] = {};
    for (int32_t n = 0; n < 4; ++n) {
        const int32_t at = int32_t(kPlays) - n, shift = at % 5 * 3; // the n-th play before the newest
        ring[at / 5] = uint16_t(ring[at / 5] | uint32_t(3 - kRankedPlaces[n]) << shift);
    }
    std::memcpy(&(*image)[kHistoryAt], ring, sizeof ring);
}

int32_t InfoFigure(const Frame& f, float x, int32_t places)
{
    return PlateDigits(f, x, wzdev::kRankingInfoDigitsY, wzdev::RankingInfoDigits(places));
}
bool InfoNotice(const Frame& f, int32_t cell)
{
    const int w = int(wzdev::kRankingInfoNoticeW) / 2 - 8, h = int(wzdev::kRankingInfoNoticeH) / 2 - 8;
    const int y = int(wzdev::kRankingInfoNoticeY);
    return CellPixels(f, {512 - w, y - h, 512 + w, y + h}, cell) > 20000;
}
// A line centred on the board's middle at y (the genre's name, the message): its words of that height.
bool InfoLine(const Frame& f, float y, const char* words, float height, bool betweenRows = false)
{
    return FindText(f, words, nullptr, {112, int(y) - 40, 911, int(y) + 40}, height / 32.0f, 0.0f, betweenRows);
}
// The store page: its notice, the shop's name as the operator's login gave it (50 pixels high,
// centred on its row: its top falls between two rows, and a name one letter off is not it), the
// place, the Exp (the grade below the pros') and the final rate.
constexpr char kShopNameOneLetterOff[] = "DEVELOPNENT";
bool RankedStorePage(Road&, const Frame& f)
{
    return InfoNotice(f, wzdev::kRankingInfoStoreCell) &&
           InfoLine(f, wzdev::kRankingInfoShopY, kSimShopName, 50.0f, true) &&
           !InfoLine(f, wzdev::kRankingInfoShopY, kShopNameOneLetterOff, 50.0f, true) &&
           InfoFigure(f, wzdev::kRankingInfoRankX, 3) == kRankedStorePosition + 1 &&
           InfoFigure(f, wzdev::kRankingInfoGoldX, 10) == int32_t(kRankedExp) &&
           InfoFigure(f, wzdev::kRankingInfoRateX, 5) == 2 * 10000 / 4;
}
std::string InfoFigures(Road&, const Frame& f)
{
    return "place " + std::to_string(InfoFigure(f, wzdev::kRankingInfoRankX, 3)) + ", left " +
           std::to_string(InfoFigure(f, wzdev::kRankingInfoGoldX, 10)) + ", rate " +
           std::to_string(InfoFigure(f, wzdev::kRankingInfoRateX, 5));
}
// The genre page: its notice (the genre's animation, the bank's eighth: cell 7), the genre's name
// (the genre select's, on its plate), the place, the month's points and correct rate, and the way
// to the first place in points.
bool RankedGenrePage(Road&, const Frame& f)
{
    const std::string message =
        "あと" + std::to_string(kGenreFirstPoints - int32_t(kRankedGenrePoints) + 1) + "ptで暫定１位！";
    return InfoNotice(f, 7) && InfoLine(f, wzdev::kRankingInfoShopY, wzdev::kDevGenreNames[kRankedGenre], 32.0f) &&
           InfoFigure(f, wzdev::kRankingInfoRankX, 3) == kRankedGenrePosition + 1 &&
           InfoFigure(f, wzdev::kRankingInfoGoldX, 5) == int32_t(kRankedGenrePoints) &&
           InfoFigure(f, wzdev::kRankingInfoRateX, 5) == int32_t(kRankedGenreRight * 10000 / kRankedGenreAnswers) &&
           InfoLine(f, wzdev::kRankingInfoMessageY, message.c_str(), 27.0f);
}

TEST_F(RoadCard, ARankedCardSeesItsStorePlaceAndItsBestGenreInTheRankingInformation)
{
    if (!RankingInfoDay()) {
        GTEST_SKIP() << "the month's first hours: the provisional rankings start over, no ranking information";
    }
    const std::string dir = m_run.Root() + "/sysroot/var/lib/hostsim/master";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* cards = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(cards, nullptr);
    std::fprintf(cards, "ranking %u 16 1001 %d # the store's\n", unsigned(kRankedAccessCode), kRankedStorePosition);
    std::fprintf(cards, "ranking %u 17 %d %d # the genre's\n", unsigned(kRankedAccessCode), kRankedGenre,
                 kRankedGenrePosition);
    std::fprintf(cards, "genre %u %d %u %u %u %u 0 0 0 0 0 0 0 0 0 0\n", unsigned(kRankedAccessCode), kRankedGenre,
                 unsigned(kRankedGenrePoints), unsigned(kRankedGenreAnswers), unsigned(kRankedGenreRight),
                 unsigned(kRankedGenreAnswers - kRankedGenreRight));
    std::fclose(cards);
    // The fifth dan's grade 20 (below the pros': the Exp shows).
    StartWithTheRoadCard(20, 0, kRankedExp, RankedCardHistory);
    ASSERT_TRUE(
        Walk(Steps(kCardStart, {
                                   {"the ranking information: the store page's shop name, place, Exp and final rate",
                                    1500, nullptr, RankedStorePage, false, InfoFigures},
                                   {"the genre page: its place, points, correct rate and message", 1500, nullptr,
                                    RankedGenrePage, false, InfoFigures},
                                   kModeSelect,
                               })));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace
} // namespace roadkit
