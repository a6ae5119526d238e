// road_attract_display_test.cpp -- the attract mode's pages while nobody plays (RoadAttract)
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include <ctime>

#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "tools/devdata/attractdata.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/rankingdata.h"
#include "tools/devdata/widgetsdata.h"

namespace roadkit {
namespace {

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
// across the lower half (tools/devdata/todaysquizdata.cpp). The day's question (share/todays, by
// the date) decides which: three choices' boards (cell 4), or for a question of two pictures the
// two choices' frames (cells 5 and 6) round their pictures.
bool TodaysQuizBoards(Road&, const Frame& f)
{
    const bool three = CellPixels(f, {130, 430, 890, 600}, 4) > 761 * 171 / 2;
    const int left = CellPixels(f, {180, 405, 480, 635}, 5), right = CellPixels(f, {544, 405, 844, 635}, 6);
    const bool two = left > 301 * 231 / 20 && right > 301 * 231 / 20;
    return CellPixels(f, {330, 124, 690, 216}, 2) > 361 * 93 * 3 / 4 && (three || two);
}
// A row's figure of `places` digit plates centred at x (relative to the row's middle, kRankingRowX)
// on the line y.
int32_t RowDigits(const Frame& f, float x, float y, int32_t places)
{
    return PlateDigits(f, wzdev::kRankingRowX + x, y, wzdev::RankingDigits(places));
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
// plates. The development list (wzdev::KingRankValues) gives player n (0-49) the name "プレイヤー"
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
// black, is the prefix with the number first + n + 1, and each figure's digit plates read its value
// for n (on the sprite of `places` plates, or of placesOf(n) where a row's grade picks the sprite).
struct ListRowFigure {
    float x;
    int32_t places;
    int32_t (*value)(int32_t n);
    int32_t (*placesOf)(int32_t n) = nullptr;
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
            const int32_t places = figure.placesOf != nullptr ? figure.placesOf(n) : figure.places;
            if (RowDigits(f, figure.x, y, places) != figure.value(n)) {
                return false;
            }
        }
    }
    return true;
}

// A weekly pro list (tools/devdata/rankingdata.h): its ten rows in two columns, each tile with the
// player's name printed black, the position (rows 2-10), the rate and the quiz power in digit
// plates. The development pro file fills the first list: "ウィーク1-" n + 1, a rate of "(80 - n).25"
// (hundredths as written), a quiz power of 900 - 40 n. Rows 1-5 enter after rows 6-10 have: all
// ten stand from about frame 400 of the page until their texts go at 590.
bool ProListRows(Road&, const Frame& f)
{
    const Frame inv = Inverted(f);
    auto digits = [&](int32_t r, float x, float y, int32_t places) {
        return PlateDigits(f, wzdev::ProTileX(r) + x, wzdev::ProTileY(r) + y, wzdev::RankingDigits(places));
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
// two members' names printed black and the position and the rate in digit plates. The development
// pair file gives position p the members "ペア" p "A" and "ペア" p "B" and a rate of "(71 - p).5"
// (hundredths as the reader takes one decimal). The first page shows positions 41-50: 46-50 enter
// first, and once they have left, 41-45 enter on the same places; the rows not on the window have
// their texts off it, so each half reads alone. Place k shows position first + k.
bool PairRows(const Frame& f, int32_t first)
{
    const Frame inv = Inverted(f);
    auto digits = [&](int32_t k, float x, int32_t places) {
        return PlateDigits(f, wzdev::kPairTileX + x, wzdev::PairTileY(k), wzdev::RankingDigits(places));
    };
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t p = first + k;
        if (digits(k, wzdev::kPairPositionX, 3) != p || digits(k, wzdev::kPairRateX, 5) != (71 - p) * 100 + 5) {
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
        {{wzdev::kShopRowRateX, 5, [](int32_t n) { return (90 - n) * 100 + 5; }},
         {wzdev::kRankingRowPowerX, 10, [](int32_t n) { return 45 - n >= 40 ? 800 - 30 * n : 5000000 - 300000 * n; },
          [](int32_t n) { return 45 - n >= 40 ? 6 : 10; }}});
}

// The logo page's model (tools/devdata/attractdata.h): the development logo's words over the
// window's middle.
bool LogoModel(Road&, const Frame& f)
{
    const int w = wzdev::kAttractLogoW / 2, h = wzdev::kAttractLogoH / 2;
    return FindText(f, wzdev::kAttractLogoWords, nullptr, {512 - w, 384 - h, 512 + w, 384 + h},
                    wzdev::kAttractLogoScale);
}
// The logo's reaction to the cabinet switch (tools/devdata/attractdata.h): the reaction's box right
// of the logo's, which the logo page shows only once a touch or the switch made the logo react.
int LogoReactionPixels(const Frame& f)
{
    return wztest::ColourPixels(f, {640, 240, 1023, 528}, wzdev::kAttractLogoReactColour & 0xFFFFFFu);
}
bool LogoReaction(Road& road, const Frame& f) { return LogoModel(road, f) && LogoReactionPixels(f) > 60 * 60; }
// A demo play of the four-player buzzer quiz: its tutorial's sample question, whose first line
// ("「シーズー」「パピヨン」", about 0.7 of the printer's size, a little wider) stands white above
// the tutorial's window (the development window a band below the question's line,
// tools/devdata/flowdata.cpp), and the answer the pressed seat types in, "いぬ", white under the
// answer panel.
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
        // The title's movie plays on the frame clock, as the game's timers do.
        {"the title ends, the movie's wait: the logo page", 3600, nullptr, kLogoPage.seen},
        {"the logo page: the logo's model in the window's middle, no reaction beside it", 600, nullptr,
         [](Road& road, const Frame& f) { return LogoModel(road, f) && LogoReactionPixels(f) == 0; }},
        // The cabinet switch (its key) makes the logo react, and starts nothing.
        {"the cabinet switch: the logo's reaction beside its model", 300,
         [](Road& road) { road.Run().Tap(XK_BackSpace); }, LogoReaction},
        {"the demo plays: the tutorial window", 3600, nullptr, TutorialWindow, kStays},
        // The second demo plays the four-player buzzer quiz: its question read out, a seat's
        // press and its answer typed in. It came 3,500 to 6,200 frames in: the demos' banks load
        // on the machine's clock while the frames run on (undrawn frames run faster, so it comes
        // no sooner).
        {"the second demo: the buzzer quiz's question and the typed answer", 9000, RunUndrawn<2800>, DemoBuzzerQuestion,
         kStays},
        // The third demo plays before it.
        {"the first advert page: the store's picture", 9000, nullptr, AdvertPicture, kStays},
        {"the national top 50: its header's mark", 3000, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Zenkoku"}); }},
        {"a page of the national top 50: its rows' names, ranks, rates and gold", 1500, nullptr, NationalListRows},
        {"the King of Kings: his title's mark", 3000, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"King_KingOfKings"}); }, kStays},
        {"the King of Kings: his avatar beside his title", 600, nullptr, KingAvatar},
        {"the weekly pro ranking: its intro's mark", 1500, RunUndrawn<400>,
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
        {"the genre masters: their header's mark", 4500, RunUndrawn<1800>,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Genre"}); }, kStays},
        {"a genre master list: its rows' names, points and rates", 1500, nullptr, GenreListRows},
        {"the event's ranking: its header's mark", 4500, RunUndrawn<2400>,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Event"}); }, kStays},
        {"the event's ranking: ranks 1-10, their names, floors, rates and quiz power", 2500, RunUndrawn<900>,
         EventListRows},
        // The development store's special challenge is open every hour: its running ranking
        // (share/ranking/latestgenrerank_sp.txt) comes between the event's and the store's.
        {"the special challenge's ranking: its header's mark", 4500, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Challenge"}); }, kStays},
        {"the special challenge's list: its rows' names, total points and rates", 2500, RunUndrawn<1000>,
         ChallengeListRows},
        {"the store's top ten: its header's mark", 3000, nullptr,
         [](Road&, const Frame& f) { return RankingMarks(f, {"Shop"}); }},
        {"the store's top ten: its rows' names, rates and gold or quiz power", 1500, nullptr, StoreTopTenRows},
        {"the second advert page: the store's picture", 1500, nullptr, AdvertPicture},
        {"today's quiz: its question's plate and answer boards", 1500, nullptr, TodaysQuizBoards},
        // The next cycle begins: its title and the movie's wait, then the logo page.
        {"the next cycle: the logo page", 3600, RunUndrawn<1800>, kLogoPage.seen},
    }));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// Near the closing time: the development store closes at 24:00 every day (the operator's default).
// In lock-step the program's calendar runs with its frames, and the road sets it at a known frame,
// so every time left is reckoned here from the set time and the frames since, not taken from the
// program. The notice's time stands at the right end of its plate: the minutes as "N分", the
// seconds as "N秒" (tools/devdata/widgetsdata.h).
int64_t g_calendarSetAt = 0;    // the program's frames when the road set its calendar
int64_t g_secondsLeftAtSet = 0; // to the closing, at the set
// The next Japan midnight after the machine's now, as seconds since 1970.
int64_t NextJapanMidnight()
{
    const int64_t japan = int64_t(time(nullptr)) + 9 * 3600;
    return japan - japan % 86400 + 86400 - 9 * 3600;
}
void SetCalendarBeforeClosing(Road& road, int64_t secondsLeft)
{
    g_secondsLeftAtSet = secondsLeft;
    g_calendarSetAt = road.Run().Frames();
    road.Run().SetCalendar(NextJapanMidnight() - secondsLeft);
}
// The whole seconds left to the closing in the picture ended at the frames given: the set's go
// starts the frame after the set, at the set time, and each frame is a sixtieth of a second.
int64_t SecondsLeft(int64_t frames)
{
    const int64_t since = std::max<int64_t>(0, frames - g_calendarSetAt - wztest::ProgramRun::kFrameStep);
    return g_secondsLeftAtSet - since / 60;
}
// The notice of words w at (x, y) with one of the times on its plate.
bool CloseNoticeTime(const Frame& f, int x, int y, const char* words, std::initializer_list<std::string> times)
{
    const int w = int(wzdev::kCloseNoticeW) / 2, h = int(wzdev::kCloseNoticeH) / 2;
    if (!FindText(f, words, nullptr, {x - w, y - h, x + w, y + h})) {
        return false;
    }
    const int px = x + w - wzdev::kCloseTimeW / 2 - 4, pw = wzdev::kCloseTimeW / 2, ph = wzdev::kCloseTimeH / 2;
    for (const std::string& t : times) {
        if (FindText(f, t, nullptr, {px - pw, y - ph, px + pw, y + ph})) {
            return true;
        }
    }
    return false;
}

// The attract mode's title variant (less than 30 minutes to the closing, more than 20): the
// minutes left until new plays end (20 minutes before the closing), rounded up (a minute more
// while the notice takes in a whole minute).
constexpr int64_t kPlayEndBeforeClosing = 20 * 60;
bool CloseNoticeMinutes(Road& road, const Frame& f)
{
    const int64_t left = SecondsLeft(road.Run().Frames()) - kPlayEndBeforeClosing;
    const int64_t minutes = (left + 59) / 60;
    return CloseNoticeTime(f, int(wzdev::kCloseTitleX), int(wzdev::kCloseTitleY), wzdev::kCloseNoticeWords[0],
                           {std::to_string(minutes) + "分", std::to_string(minutes + 1) + "分"});
}

TEST_F(RoadAttract, NearTheClosingTimeTheTitleShowsTheMinutesLeft)
{
    m_run.Start();
    ASSERT_TRUE(Walk({
        kBootScreen,
        kWarning,
        kAttract,
        // 29 minutes 50 seconds before the closing: 9 minutes 50 seconds until new plays end.
        {"29:50 before the closing: the notice's words and the minutes left (10)", 1800,
         [](Road& road) { SetCalendarBeforeClosing(road, 29 * 60 + 50); }, CloseNoticeMinutes},
    }));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// A game in its last minute before the closing ends it (from 5 minutes before) counts it down in
// seconds: the game variant of the notice in the middle of the window. New plays end 20 minutes
// before the closing, so a game reaches that minute only after 14 minutes or more; the road sets
// the calendar at the guest's mode select, 5 minutes 55 seconds before the closing: 56 seconds
// left in the game (the forced end comes with less than 300 seconds to the closing), read in the middle of a second
// (the notice takes in a change a picture or two after it).
bool CloseNoticeSeconds(Road& road, const Frame& f)
{
    const int64_t frames = road.Run().Frames();
    std::initializer_list<std::string> seconds = {std::to_string(SecondsLeft(frames) - 299) + "秒",
                                                  std::to_string(SecondsLeft(frames - 6) - 299) + "秒"};
    return CloseNoticeTime(f, 512, 384, wzdev::kCloseNoticeWords[1], seconds);
}
constexpr int64_t kSecondsLeftAtModeSelect = 5 * 60 + 55;

TEST_F(RoadAttract, NearTheClosingTimeAGameCountsItsLastMinuteInSeconds)
{
    m_run.Start();
    ASSERT_TRUE(Walk(Steps(
        kGuestStart,
        {
            kModeSelect,
            {"5:55 before the closing: the game's notice, 56 seconds left", 600,
             [](Road& road) {
                 SetCalendarBeforeClosing(road, kSecondsLeftAtModeSelect);
                 road.Run().RunFrames(30, true);
             },
             CloseNoticeSeconds},
            {"ten seconds on: 46 seconds left", 300,
             [](Road& road) { road.Run().RunFrames(g_calendarSetAt + 3 + 10 * 60 + 30 - road.Run().Frames(), true); },
             [](Road& road, const Frame& f) {
                 return SecondsLeft(road.Run().Frames()) == kSecondsLeftAtModeSelect - 10 &&
                        CloseNoticeSeconds(road, f);
             }},
            {"the last second: 1 second left", 60,
             [](Road& road) { road.Run().RunFrames(g_calendarSetAt + 3 + 55 * 60 + 30 - road.Run().Frames(), true); },
             [](Road& road, const Frame& f) {
                 return SecondsLeft(road.Run().Frames()) == 300 && CloseNoticeSeconds(road, f);
             }},
            // Less than 300 seconds left: the game is held for two seconds and
            // ended; the attract takes no play, its notice at 0.
            {"the game ended: the attract's notice that play has ended", 3600, nullptr,
             [](Road&, const Frame& f) {
                 return CloseNoticeTime(f, int(wzdev::kCloseTitleX), int(wzdev::kCloseTitleY),
                                        wzdev::kCloseNoticeWords[0], {"0分"});
             },
             kStays},
        })));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// A coarse wait meets a screen where a fine one does, within its stride: the frames between its
// pictures run whole, undrawn (the program counts them as the barrier let them go), so the game
// keeps its course; a wait that ran them short of their logic would meet the warning frames later.
TEST_F(RoadAttract, ACoarseWaitMeetsTheScreenWhereAFineOneDoes)
{
    if (ProgramRun::FineOnly()) {
        GTEST_SKIP() << "WZ_ROAD_FINE=1: no wait is coarse";
    }
    const auto boot = [this](const Frame& f) { return kBootScreen.seen(*this, f); };
    const auto warning = [this](const Frame& f) { return kWarning.seen(*this, f); };
    m_run.Start();
    ASSERT_TRUE(m_run.WaitFor(kBootScreen.budget, boot)) << m_run.Log();
    ASSERT_TRUE(m_run.WaitFor(kWarning.budget, warning)) << m_run.Log();
    const int64_t fine = m_run.Frames();
    EXPECT_EQ(m_run.UndrawnPictures(), 0);
    EXPECT_EQ(m_run.Stop(), 0);
    ProgramRun coarse;
    ASSERT_EQ(coarse.Prepare(), "");
    coarse.Start();
    ASSERT_TRUE(coarse.WaitFor(kBootScreen.budget, boot)) << coarse.Log();
    ASSERT_TRUE(coarse.WaitFor(kWarning.budget, warning, nullptr, true)) << coarse.Log();
    // A stride either way: the attract's banks may come in a frame sooner or later on a busy machine.
    constexpr int64_t kStride = ProgramRun::kCoarsePictures * ProgramRun::kFrameStep;
    EXPECT_GE(coarse.Frames(), fine - kStride);
    EXPECT_LT(coarse.Frames(), fine + 2 * kStride);
    const int64_t undrawn = coarse.UndrawnPictures();
    EXPECT_GT(undrawn, 50);
    EXPECT_EQ(coarse.Stop(), 0);
    EXPECT_NE(coarse.Log().find("wzsatl_corv: " + std::to_string(undrawn) + " frames undrawn"), std::string::npos)
        << coarse.Log();
}

} // namespace
} // namespace roadkit
