// rankingdspmgr.cpp -- the ranking display manager: its timeline of intro, title and list pages,
// the pro and pair rows and their texts, the entry points
#include "screens/ranking/rankingdspmgr.h"

#include <algorithm>

#include "app/frametimer.h"
#include "displays/widgets/generalbar.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/ranking/rankingsprites.h"

using ranking::PairRankEntry;
using ranking::ProRankEntry;
using ranking::RankDate;
using ranking::RANKING_PAIR_ENTRIES;
using ranking::RANKING_PRO_ENTRIES;
using ranking::RANKING_PRO_TABLES;

namespace {

// Plays the ranking screens as a timed sequence: once the sprite bank is loaded, two groups of
// three pro lists, each followed by a rookie step, then the pair ranking from place 50 up to place
// 1 in pages of ten. Update advances m_fTimer and runs the current stage's step; intro and page
// alternate, and NextStage builds the layout for the following page. Title picks the list or marks
// the page as skipped, the timelines then start and dismiss the rows by timer thresholds.
// m_iProCountdown carries the position in the pro sequence from one layout to the next, and Draw
// adds the row texts over the sprites.
constexpr int32_t kLayer = 61;
constexpr float kNotStarted = -1000.0f;
// Lies beyond every page threshold, the latest being 885, so a page set to this value runs
// straight to its end.
constexpr float kSkipped = 1000.0f;

// Sprites of layout 141 (pro pages).
constexpr int32_t kProTitle = 0, kUpdateText = 1, kUpdateYear = 2, kUpdatePos = 5, kOrderTitle = 6, kRankWeek = 7;
constexpr int32_t kProDates = 8, kTilePosition = 14, kTile = 15, kMvp = 25, kPosition = 26, kRate = 36, kPower = 46;
constexpr int32_t kFace = 56;
// Sprites of layout 142 (rookie step).
constexpr int32_t kRookieTile = 9;
// Sprites of layout 143 (pair pages).
constexpr int32_t kPairTitle = 0, kPairDates = 8, kPairOrderTitle = 11, kPairTilePosition = 12, kPairTile = 13;
constexpr int32_t kPairPosition = 23, kFirstIcon = 33, kSecondIcon = 43, kChange = 53, kClassName = 63, kClass = 73;
constexpr int32_t kLevel = 83, kPairRate = 93;

template <class T>
T Clamped(T v, T lo, T hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

void SendBar(int32_t command, int32_t title)
{
    const GeneralBarParam p(title);
    GeneralBar_SendCommand(1, command, &p);
}

// One text of a row: plain text, centred, font 1, black.
void PrintRowText(float x, float y, float size, int32_t priority, const char* text)
{
    FontPrint_Reset();
    FontPrint_SetLayer(kLayer);
    FontPrint_SetPriority(priority);
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetColor(0, 0, 0, 255);
    FontPrint_SetSizeF(size, size);
    FontPrint_SetMaxColumns(13);
    FontPrint_SetOverflow(0);
    // The text goes through "%s", so a percent sign in a name or shop is printed as it stands.
    FontPrint_PrintfF(x, y, "%s", text);
}

// Element e's place of a sprite (0, 0 without it).
void ElementAt(CSprite* s, int32_t e, float* x, float* y)
{
    *x = *y = 0.0f;
    if (s == nullptr) {
        return;
    }
    if (const SpriteElementValues* v = s->GetElementValues(e)) {
        *x = v->x;
        *y = v->y;
    }
}

} // namespace

// Each stage: its step each frame. The intro is set up in its first step, a frame after it was
// entered, and goes on once 300 frames have passed since: 301 counted from its entry. The finished
// stage raises its flag two frames after it was entered.
const ScreenPhase<RankingDspMgr> RankingDspMgr::kStages[] = {
    {RANKINGDSP_WAITING, "waiting", 0.0f, RANKINGDSP_INTRO, &RankingDspMgr::Wait},
    {RANKINGDSP_INTRO, "intro", 301.0f, RANKINGDSP_PAGE, &RankingDspMgr::Intro},
    {RANKINGDSP_PAGE, "page", 0.0f, RANKINGDSP_INTRO, &RankingDspMgr::Page, &RankingDspMgr::EnterPage},
    {RANKINGDSP_FINISHED, "finished", 1.0f, RANKINGDSP_FINISHED, &RankingDspMgr::Finish},
};

RankingDspMgr::RankingDspMgr(PnTask* parent) : CScreenTask(parent)
{
    // Wait and Draw both ask whether this same bank is loaded before they go on to the sprites.
    HoldBank(RANKING_BANK);
    LoadAll();
}

RankingDspMgr::~RankingDspMgr() { m_Group.Release(); }

void RankingDspMgr::SetSpriteClip(int32_t sprite, int32_t clip, int32_t frame, float speed, int32_t visible)
{
    CSprite* s = m_Group.GetSprite(sprite);
    if (s == nullptr) {
        return;
    }
    s->SetVisible(visible);
    // Hiding leaves the clip, frame and speed as they were.
    if (visible == 0) {
        return;
    }
    s->SetClip(clip);
    // A negative frame stands for the clip's length. SetClip has to come first, since
    // GetClipLength takes no clip and reads the selected one.
    SetSpriteClipFrame(s, clip, frame < 0 ? s->GetClipLength() : frame);
    s->SetSpeed(speed);
}

// Writes a number one decimal place per clip, units on firstClip, tens on the next and so on, and
// leaves the sprite stopped. Places up to minPlaces are filled with zeros: 50 with three places
// sets 0, 5, 0 from the units up.
void RankingDspMgr::ShowNumber(int32_t sprite, int32_t firstClip, int32_t value, int32_t minPlaces)
{
    CSprite* s = m_Group.GetSprite(sprite);
    if (s == nullptr) {
        return;
    }
    int32_t digits = 1;
    // Counted in 64 bits, so negating the lowest 32-bit value does not overflow.
    for (int64_t v = value < 0 ? -int64_t(value) : int64_t(value); v >= 10; v /= 10) {
        ++digits;
    }
    const int32_t places = std::max(std::max(minPlaces, 1), digits);
    s->SetVisible(1);
    float scale = 1.0f;
    for (int32_t i = 0; i < places; ++i, scale *= 10.0f) {
        // For 2026 the second place is 202.6, cut to 202, giving 2. A negative digit, such as the
        // units of -1, selects the clip's length instead of a digit frame.
        const int32_t digit = int32_t(float(value) / scale) % 10;
        s->SetClip(firstClip + i);
        SetSpriteClipFrame(s, firstClip + i, digit < 0 ? s->GetClipLength() : digit);
    }
    s->SetSpeed(0.0f);
}

// Releases a sprite that the row setup left stopped; its clip and frame stay as they are.
void RankingDspMgr::Start(int32_t sprite)
{
    if (CSprite* s = m_Group.GetSprite(sprite)) {
        s->SetSpeed(1.0f);
    }
}

// Besides attaching, this stops the sprite, whatever speed it was given before.
void RankingDspMgr::AttachNumber(int32_t sprite, int32_t parent, int32_t element)
{
    CSprite* s = m_Group.GetSprite(sprite);
    if (s != nullptr) {
        s->AttachTo(m_Group.GetSprite(parent), element);
        s->SetSpeed(0.0f);
    }
}

// Begins the next page from its intro with a fresh layout and the step counters at zero.
// m_iProCountdown is left alone, because it decides which pro list follows.
void RankingDspMgr::NextStage(int32_t pageKind, int32_t layout)
{
    m_iPageKind = pageKind;
    m_Group.Create(layout);
    m_iProBase = 10;
    m_iPairBase = 50;
    m_iStep = 0;
    m_iStepFlag = 0;
    ChangePhase(kStages, RANKINGDSP_INTRO);
}

void RankingDspMgr::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_fTimer += dt;
    RunRows(kStages);
    // While waiting, NextStage has not yet created a layout, so there is nothing to evaluate.
    if (m_Phase.Phase() != RANKINGDSP_WAITING) {
        m_Group.Evaluate();
        m_Group.Update(dt);
    }
}

void RankingDspMgr::Wait()
{
    if (DataBankMgr_IsLoaded(RANKING_BANK)) {
        NextStage(RANKINGDSP_PRO, RANKINGDSP_PRO_LAYOUT);
    }
}

void RankingDspMgr::Page()
{
    if (m_iPageKind == RANKINGDSP_PRO) {
        ProTimeline();
    } else if (m_iPageKind == RANKINGDSP_ROOKIE) {
        RookieStep();
    } else {
        PairTimeline();
    }
}

// The finished flag a frame after the last page.
void RankingDspMgr::Finish()
{
    if (RowOver()) {
        m_iFinished = 1;
    }
}

void RankingDspMgr::EnterPage()
{
    // Must precede Title, which overwrites the timer with kSkipped when the page has nothing to
    // show.
    m_fTimer = kNotStarted;
    Title();
}

void RankingDspMgr::ShowDates(const RankDate& first, const RankDate& second, int32_t parent, int32_t firstElement)
{
    const RankDate* dates[2] = {&first, &second};
    for (int32_t k = 0; k < 2; ++k) {
        const int32_t values[3] = {dates[k]->year, dates[k]->month, dates[k]->day};
        // year on sprite 8 + k, month on 10 + k, day on 12 + k
        for (int32_t part = 0; part < 3; ++part) {
            const int32_t sprite = kProDates + 2 * part + k;
            ShowNumber(sprite, 0, values[part], 1);
            // The second date's day (k = 1, part = 2) is sprite 13, and with firstElement 6 it
            // hangs on element 11.
            AttachNumber(sprite, parent, firstElement + 3 * k + part);
        }
    }
}

void RankingDspMgr::Intro()
{
    if (FirstStep()) {
        bool shown = false;
        // Countdown 6 opens lists 0 to 2 and countdown 3 opens lists 3 to 5. The lists in between
        // get no intro of their own.
        if (m_iPageKind == RANKINGDSP_PRO && (m_iProCountdown == 6 || m_iProCountdown == 3)) {
            const int32_t group = m_iProCountdown == 6 ? 0 : 3;
            // One list with data is enough to show the group's intro.
            shown = m_iProHasData[group] != 0 || m_iProHasData[group + 1] != 0 || m_iProHasData[group + 2] != 0;
            if (shown) {
                SetSpriteClip(kProTitle, m_iProCountdown == 6 ? 1 : 0, 0, 1.0f, 1);
                for (int32_t s : {8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5}) {
                    if (CSprite* sp = m_Group.GetSprite(s)) {
                        sp->SetVisible(1);
                        sp->SetSpeed(0.0f);
                    }
                }
                ShowDates(m_ProDate[0], m_ProDate[1], kProTitle, 6);
                Play(kUpdateText, 0);
                if (CSprite* text = m_Group.GetSprite(kUpdateText)) {
                    text->AttachTo(m_Group.GetSprite(kUpdatePos), 0);
                }
                const int32_t update[3] = {m_ProDate[2].year, m_ProDate[2].month, m_ProDate[2].day};
                for (int32_t part = 0; part < 3; ++part) {
                    // The update date's digits start at clip 3, while the other dates start at
                    // clip 0.
                    ShowNumber(kUpdateYear + part, 3, update[part], 1);
                    AttachNumber(kUpdateYear + part, kUpdatePos, 1 + part);
                }
            }
        } else if (m_iPageKind == RANKINGDSP_PAIR && m_iPairHasData != 0) {
            shown = true;
            SetSpriteClip(kPairTitle, 0, 0, 1.0f, 1);
            const int32_t date[3] = {m_PairDate.year, m_PairDate.month, m_PairDate.day};
            for (int32_t part = 0; part < 3; ++part) {
                ShowNumber(kPairDates + part, 0, date[part], 1);
                AttachNumber(kPairDates + part, kPairTitle, 30 + part);
            }
        }
        // With nothing to announce, the stage is left in its first step instead of after the full
        // wait, and the bar is not opened here. Rookie pages take this way too.
        if (!shown) {
            GoOn();
        }
        return;
    }
    if (RowOver()) {
        if (m_iPageKind == RANKINGDSP_PRO) {
            for (int32_t s = 1; s <= 4; ++s) {
                Play(s, 1);
            }
            SendBar(GENERALBAR_OPEN, RANKINGDSP_PRO_TITLE);
        } else {
            SendBar(GENERALBAR_OPEN, RANKINGDSP_PAIR_TITLE);
        }
    }
}

void RankingDspMgr::Title()
{
    if (m_iPageKind == RANKINGDSP_PRO) {
        // A countdown above 6 matches no list. Setting it to 0 drops all pro lists: ProTimeline
        // goes on to the rookie step, and that one to the pairs.
        if (m_iProCountdown > 6) {
            m_iProCountdown = 0;
            m_fTimer = kSkipped;
            return;
        }
        // Countdown 6 gives list 0, countdown 1 gives list 5.
        const int32_t n = 6 - m_iProCountdown;
        // Counted down before the data check, so an empty list uses up its turn too; otherwise
        // ProTimeline would come back to the same list again and again.
        --m_iProCountdown;
        m_iShownList = n;
        if (n < 0 || n >= RANKING_PRO_TABLES || m_iProHasData[n] == 0) {
            m_fTimer = kSkipped;
            return;
        }
        for (int32_t s = kOrderTitle; s <= 13; ++s) {
            if (CSprite* sp = m_Group.GetSprite(s)) {
                sp->SetVisible(1);
                if (s >= kProDates) {
                    sp->SetSpeed(0.0f);
                }
            }
        }
        for (int32_t s : {kOrderTitle, kRankWeek}) {
            // List 0 sets clip 3 to frame 5 and list 5 sets it to frame 0. Clip 0 is set last so
            // that it is the one left selected.
            SetSpriteClip(s, 3, 5 - n, 1.0f, 1);
            SetSpriteClip(s, 0, 0, 1.0f, 1);
        }
        ShowDates(m_ProDate[0], m_ProDate[1], kRankWeek, 36);
    } else if (m_iPageKind == RANKINGDSP_ROOKIE) {
        m_fTimer = kSkipped; // no rookie data is ever loaded
    } else if (m_iPairHasData == 0) {
        m_fTimer = kSkipped;
    } else {
        SetSpriteClip(kPairOrderTitle, 5, 0, 1.0f, 1);
        SetSpriteClip(kPairOrderTitle, 0, 0, 1.0f, 1);
    }
}

// Lays out the ten rows of the shown list, stopped at their first frame; ProTimeline releases them
// one by one. The first place uses a different tile frame and different element numbers from the
// other nine.
void RankingDspMgr::ProRows()
{
    const ProRankEntry* table = m_Pro[m_iShownList];
    CSprite* position = m_Group.GetSprite(kTilePosition);
    if (position != nullptr) {
        // Update evaluates the group only after the stage's step, so the sprite that holds the row
        // places is evaluated here before ElementAt reads them.
        position->Evaluate(1);
    }
    for (int32_t i = 0; i < RANKING_PRO_ENTRIES; ++i) {
        const ProRankEntry& e = table[i];
        const int32_t tile = kTile + i;
        const bool first = i == 0;
        if (CSprite* t = m_Group.GetSprite(tile)) {
            float x, y;
            ElementAt(position, i, &x, &y);
            jbMatrix at;
            Ranking_Translation(&at, x, y);
            t->SetMatrix(&at);
        }
        SetSpriteClip(tile, 4, first ? 1 : 0, 1.0f, 1);
        SetSpriteClip(tile, 0, 0, 0.0f, 1);
        if (first) {
            ShowNumber(kMvp, 1, m_iProId, 1);
            int32_t places = 1;
            for (int32_t v = m_iProId < 0 ? -m_iProId : m_iProId; v >= 10; v /= 10) {
                ++places;
            }
            // Clip 4 follows the number of digits: an id of 70 has two places and gets frame 1.
            SetSpriteClip(kMvp, 4, places - 1, 0.0f, 1);
            AttachNumber(kMvp, tile, 24);
        } else {
            ShowNumber(kPosition + i, 0, i + 1, 1);
            AttachNumber(kPosition + i, tile, 45);
        }
        // A power of 0 or less marks an empty row: rate 000, no power, face and eyes on frame 0.
        // DrawTexts makes the same test to print dashes, so the two must stay alike.
        if (e.power > 0) {
            // The upper limit keeps the number to five digits, and so to clips 0 to 4.
            ShowNumber(kRate + i, 0, Clamped(e.rate, -1, 99999), 3);
            AttachNumber(kRate + i, tile, first ? 21 : 42);
            ShowNumber(kPower + i, 0, Clamped(e.power, -1, 99999), 1);
            AttachNumber(kPower + i, tile, first ? 23 : 44);
            SetSpriteClip(kFace + i, 0, e.faceFrame, 1.0f, 1);
            SetSpriteClip(kFace + i, 1, e.eyeFrame, 1.0f, 1);
        } else {
            ShowNumber(kRate + i, 0, 0, 3);
            AttachNumber(kRate + i, tile, first ? 21 : 42);
            SetSpriteClip(kPower + i, 0, 0, 0.0f, 0);
            SetSpriteClip(kFace + i, 0, 0, 1.0f, 1);
            SetSpriteClip(kFace + i, 1, 0, 1.0f, 1);
        }
        // Also stops the face, which was set to speed 1 above.
        AttachNumber(kFace + i, tile, first ? 22 : 41);
    }
    m_iProBase = 0;
}

// Drives one pro page by m_fTimer, with m_iStep counting the rows already released and m_iStepFlag
// splitting a step in two. Lower places enter first, the first place last, and then the next
// layout is chosen.
void RankingDspMgr::ProTimeline()
{
    // A negative timer marks the page's first step: the rows are laid out once and the page's time
    // starts from 0.
    if (m_fTimer < 0.0f) {
        ProRows();
        m_iTextsVisible = 1;
        m_fTimer = 0.0f;
        m_iStepFlag = 0;
    }
    // Step 10 with the flag set leads directly to the last branch, where 1000 is past 620, so a
    // skipped page moves on within this same step.
    if (m_fTimer >= kSkipped) {
        m_iStep = 10;
        m_iStepFlag = 1;
    }
    const float t = m_fTimer;
    if (m_iStep <= 4) {
        // Places 10 to 6 start at 5, 10, 15, 20 and 25.
        if (t >= float(5 * m_iStep + 5)) {
            Start(kTile + 9 - m_iStep);
            ++m_iStep;
            m_iStepFlag = 0;
        }
    } else if (m_iStep == 5) {
        // The lower five rows are dismissed at 240, and the fifth place follows only at 270.
        if (m_iStepFlag == 0 && t >= 240.0f) {
            for (int32_t s = kTile + 5; s <= kTile + 9; ++s) {
                Play(s, 2);
            }
            m_iStepFlag = 1;
        } else if (m_iStepFlag == 1 && t >= 270.0f) {
            Start(kTile + 4);
            Play(kMvp, 0);
            m_iStep = 6;
            m_iStepFlag = 0;
        }
    } else if (m_iStep <= 8) {
        // Places 4, 3 and 2 start at 275, 280 and 285; the first place is held back until 375.
        if (t >= float(275 + 5 * (m_iStep - 6))) {
            Start(kTile + 9 - m_iStep);
            Play(kMvp, 0);
            ++m_iStep;
        }
    } else if (m_iStep == 9) {
        if (t >= 375.0f) {
            Start(kTile);
            Play(kMvp, 0);
            m_iStep = 10;
        }
    } else if (m_iStepFlag == 0) {
        if (t >= 590.0f) {
            for (int32_t s = kTile; s <= kTile + 4; ++s) {
                Play(s, 1);
            }
            Play(kOrderTitle, 1);
            Play(kRankWeek, 1);
            // DrawTexts places its texts itself, apart from the sprites, so they are switched off
            // as the rows are dismissed.
            m_iTextsVisible = 0;
            m_iStepFlag = 1;
        }
    } else if (t >= 620.0f) {
        // Title has already counted this list. Values 5, 4, 2 and 1 mean the group has more lists;
        // 3 and 0 mean it is complete and the rookie step follows.
        if (m_iProCountdown % 3 != 0) {
            NextStage(RANKINGDSP_PRO, RANKINGDSP_PRO_LAYOUT);
        } else {
            NextStage(RANKINGDSP_ROOKIE, RANKINGDSP_ROOKIE_LAYOUT);
        }
    }
}

void RankingDspMgr::RookieStep()
{
    // Title sets the timer of a rookie page to kSkipped, so the three branches here run in three
    // successive steps without waiting.
    if (m_iStep < 3) {
        for (int32_t s = kRookieTile; s <= kRookieTile + 2; ++s) {
            Start(s);
        }
        m_iStep = 3;
        m_iStepFlag = 0;
    } else if (m_iStepFlag == 0) {
        if (m_fTimer >= 245.0f) {
            for (int32_t s = kRookieTile; s <= kRookieTile + 2; ++s) {
                Play(s, 1);
            }
            Play(0, 1);
            Play(1, 1);
            m_iStepFlag = 1;
        }
    } else if (m_fTimer >= 275.0f) {
        SendBar(GENERALBAR_CLOSE, RANKINGDSP_PRO_TITLE);
        // A countdown of 3 leads into the second group of pro lists, 0 into the pair ranking.
        if (m_iProCountdown != 0) {
            NextStage(RANKINGDSP_PRO, RANKINGDSP_PRO_LAYOUT);
        } else {
            NextStage(RANKINGDSP_PAIR, RANKINGDSP_PAIR_LAYOUT);
        }
    }
}

// Lays out the ten places that end at m_iPairBase, stopped until PairTimeline starts them, then
// moves the base down for the next page.
void RankingDspMgr::PairRows()
{
    const int32_t base = m_iPairBase;
    CSprite* position = m_Group.GetSprite(kPairTilePosition);
    if (position != nullptr) {
        position->Evaluate(1);
    }
    for (int32_t i = 0; i < 10; ++i) {
        // A base of 50 gives places 41 to 50, and a base of 10 gives places 1 to 10.
        const int32_t p = base - 9 + i;
        if (p < 1 || p > RANKING_PAIR_ENTRIES) {
            continue;
        }
        const PairRankEntry& e = m_Pair[p - 1];
        const int32_t tile = kPairTile + i;
        if (CSprite* t = m_Group.GetSprite(tile)) {
            float x, y;
            // Tiles i and i + 5 share one spot, so the lower five places have to leave before the
            // upper five may enter.
            ElementAt(position, i % 5, &x, &y);
            jbMatrix at;
            Ranking_Translation(&at, x, y);
            t->SetMatrix(&at);
        }
        SetSpriteClip(tile, 3, p - 1, 1.0f, 1);
        SetSpriteClip(tile, 0, 0, 0.0f, 1);
        // Places 1 to 3 use a frame of clip 2 each instead of digits.
        if (p > 3) {
            ShowNumber(kPairPosition + i, 0, p, 1);
        } else {
            SetSpriteClip(kPairPosition + i, 2, p - 1, 0.0f, 1);
        }
        AttachNumber(kPairPosition + i, tile, 20);
        // Grade 0 is a valid grade as long as the rate is above 0; only both missing makes an
        // empty row. DrawTexts repeats this test.
        const bool data = e.grade != 0 || e.rate > 0;
        ShowNumber(kPairRate + i, 0, data ? Clamped(e.rate, -1, 99999) : 0, 3);
        AttachNumber(kPairRate + i, tile, 25);
        const int32_t g = Clamped(e.grade, -1, 10068);
        // Each emblem has a block of eight frames, one per ten grades with the last covering 70
        // and up: grade 35 with emblem 2 gives 3 + 16 = 19.
        SetSpriteClip(kClassName + i, 0, data ? std::min(g / 10, 7) + 8 * e.emblem : 0, 0.0f, 1);
        AttachNumber(kClassName + i, tile, 21);
        if (data && g > 69) {
            SetSpriteClip(kClass + i, 0, 0, 0.0f, 0);
            SetSpriteClip(kLevel + i, 8, 3, 0.0f, 1);
            // Grade 70 is level 1, and the clamp above at 10068 limits the level to 9999.
            const int32_t level = g - 69;
            // The three ranges use separate digit clips: 0 and 1 below 50, 2 and 3 below 100, and
            // from 4 on for three or four digits.
            if (level < 50) {
                ShowNumber(kLevel + i, 0, level, 1);
            } else if (level < 100) {
                ShowNumber(kLevel + i, 2, level, 1);
            } else {
                ShowNumber(kLevel + i, 4, level, 3);
            }
            AttachNumber(kLevel + i, tile, 24);
        } else {
            SetSpriteClip(kLevel + i, 0, 0, 0.0f, 0);
            SetSpriteClip(kClass + i, 1, data ? g / 10 : 0, 0.0f, 1);
            // Grade 25 gives frame 5, 15 gives 15, and from 40 on the last digit is always moved
            // up by ten, so 45 gives 15.
            SetSpriteClip(kClass + i, 0, !data ? 0 : g > 39 ? g % 10 + 10 : g % 20, 0.0f, 1);
            AttachNumber(kClass + i, tile, 22);
        }
        const int32_t icons[2][3] = {{kFirstIcon + i, e.faceFrame1, e.eyeFrame1},
                                     {kSecondIcon + i, e.faceFrame2, e.eyeFrame2}};
        for (int32_t m = 0; m < 2; ++m) {
            SetSpriteClip(icons[m][0], 0, data ? icons[m][1] : 0, 0.0f, 1);
            SetSpriteClip(icons[m][0], 1, data ? icons[m][2] : 0, 0.0f, 1);
            SetSpriteClip(icons[m][0], 2, 0, 0.0f, 1);
            AttachNumber(icons[m][0], tile, 17 + m);
        }
        if (data) {
            // Frame 0 is for a pair without a last position within the 50, 1 for a better place
            // than before, 3 for the same and 2 for a worse one. Place 4 after place 7 gives frame
            // 1.
            const int32_t frame = e.lastPosition == 0 || e.lastPosition > 50 ? 0
                                  : p < e.lastPosition                       ? 1
                                  : p == e.lastPosition                      ? 3
                                                                             : 2;
            SetSpriteClip(kChange + i, 0, frame, 0.0f, 1);
            AttachNumber(kChange + i, tile, 19);
        } else {
            SetSpriteClip(kChange + i, 0, 0, 0.0f, 0);
        }
    }
    // After this the base is the table index of the page's first row, 40 for places 41 to 50.
    // DrawTexts relies on that, and 0 tells PairTimeline that this is the last page.
    m_iPairBase = base - 10;
}

void RankingDspMgr::PairTimeline()
{
    if (m_fTimer < 0.0f) {
        PairRows();
        m_iTextsVisible = 1;
        m_fTimer = 0.0f;
        m_iStep = 0;
        m_iStepFlag = 0;
    }
    // Base 0 makes a skipped ranking count as the last page, so it ends in the finished stage
    // rather than laying out rows. It takes two steps, one to set the flag and one to leave.
    if (m_fTimer >= kSkipped) {
        m_iStep = 10;
        m_iPairBase = 0;
    }
    // Read after PairRows has lowered the base, so it is true for the page with places 1 to 10.
    const bool last = m_iPairBase <= 0;
    const float t = m_fTimer;
    // The thresholds of steps 6-9 and of the end; the last page lets its top rows enter slowly.
    const float upper[4] = {275.0f, last ? 355.0f : 280.0f, last ? 430.0f : 285.0f, last ? 505.0f : 290.0f};
    if (m_iStep <= 4) {
        if (t >= float(5 * m_iStep + 5)) {
            Start(kPairTile + 9 - m_iStep);
            ++m_iStep;
            m_iStepFlag = 0;
        }
    } else if (m_iStep == 5) {
        // The lower five are dismissed 30 frames before the fifth tile starts, because the upper
        // five use the same spots.
        if (m_iStepFlag == 0 && t >= 240.0f) {
            for (int32_t s = kPairTile + 5; s <= kPairTile + 9; ++s) {
                Play(s, 1);
            }
            m_iStepFlag = 1;
        } else if (m_iStepFlag == 1 && t >= 270.0f) {
            Start(kPairTile + 4);
            m_iStep = 6;
            m_iStepFlag = 0;
        }
    } else if (m_iStep <= 9) {
        // Steps 6 to 9 release tiles 3 down to 0. On the last page these are places 4, 3, 2 and 1,
        // at 275, 355, 430 and 505.
        if (t >= upper[m_iStep - 6]) {
            Start(kPairTile + 9 - m_iStep);
            ++m_iStep;
        }
    } else if (m_iStepFlag == 0) {
        if (t >= (last ? 855.0f : 505.0f)) {
            for (int32_t s = kPairTile; s <= kPairTile + 4; ++s) {
                Play(s, 1);
            }
            if (last) {
                Play(kPairOrderTitle, 1);
            }
            m_iStepFlag = 1;
        }
    } else if (t >= (last ? 885.0f : 535.0f)) {
        m_iTextsVisible = 0;
        if (last) {
            ChangePhase(kStages, RANKINGDSP_FINISHED);
        }
        // All pair pages run in the same stage and layout. The negative timer makes the next step
        // call PairRows again for the ten places above.
        m_fTimer = kNotStarted;
        m_iStep = 0;
        m_iStepFlag = 0;
    }
}

void RankingDspMgr::Draw()
{
    if (!DataBankMgr_IsLoaded(RANKING_BANK) || m_Phase.Phase() == RANKINGDSP_WAITING) {
        return;
    }
    // The caller's layer is kept and selected again at the end, since DrawLayer_Select changes the
    // current one for everybody.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Group.Draw();
    if (m_iTextsVisible != 0) {
        DrawTexts();
    }
    DrawLayer_Select(old);
}

// Prints the row texts anew on each draw, adding the row's spot to the tile's own element place,
// so that the texts follow the tile as its elements move.
void RankingDspMgr::DrawTexts()
{
    if (m_iPageKind == RANKINGDSP_PRO) {
        CSprite* position = m_Group.GetSprite(kTilePosition);
        for (int32_t i = 0; i < RANKING_PRO_ENTRIES; ++i) {
            const ProRankEntry& e = m_Pro[m_iShownList][i];
            CSprite* tile = m_Group.GetSprite(kTile + i);
            if (tile == nullptr) {
                continue;
            }
            const bool first = i == 0;
            float bx, by, ax, ay, nx, ny;
            ElementAt(position, i, &bx, &by);
            ElementAt(tile, first ? 20 : 40, &ax, &ay);
            ElementAt(tile, first ? 19 : 43, &nx, &ny);
            const float x = bx + ax, y = by + ay;
            if (e.power > 0) {
                PrintRowText(x, y - 25.0f, 24.0f, 4960, e.place);
                PrintRowText(x, y, 24.0f, 4960, e.shop1);
                PrintRowText(x, y + 25.0f, 24.0f, 4960, e.shop2);
                PrintRowText(bx + nx, by + ny, 27.0f, 4960, e.name);
            } else {
                // The dashes of an empty row take their priority from the tile, not the fixed one
                // used for real texts.
                const int32_t priority = tile->GetPriority() - 4000;
                float px, py;
                ElementAt(tile, first ? 25 : 47, &px, &py);
                PrintRowText(x, y, 36.0f, priority, "―――");
                PrintRowText(bx + nx, by + ny, 36.0f, priority, "――――");
                PrintRowText(bx + px, by + py, 40.0f, priority, "――――――");
            }
        }
    } else if (m_iPageKind == RANKINGDSP_PAIR) {
        CSprite* position = m_Group.GetSprite(kPairTilePosition);
        for (int32_t i = 0; i < 10; ++i) {
            // PairRows has already lowered the base, so this is the index of row i without a
            // further offset.
            const int32_t entry = m_iPairBase + i;
            CSprite* tile = m_Group.GetSprite(kPairTile + i);
            if (tile == nullptr || entry < 0 || entry >= RANKING_PAIR_ENTRIES) {
                continue;
            }
            const PairRankEntry& e = m_Pair[entry];
            float bx, by, ax, ay, x1, y1, x2, y2;
            ElementAt(position, i % 5, &bx, &by);
            ElementAt(tile, 16, &ax, &ay);
            ElementAt(tile, 14, &x1, &y1);
            ElementAt(tile, 15, &x2, &y2);
            const float x = bx + ax, y = by + ay;
            if (e.grade != 0 || e.rate > 0) {
                PrintRowText(x, y - 25.0f, 24.0f, 4960, e.place);
                PrintRowText(x, y, 24.0f, 4960, e.shop1);
                PrintRowText(x, y + 25.0f, 24.0f, 4960, e.shop2);
                PrintRowText(bx + x1, by + y1, 24.0f, 4960, e.name1);
                PrintRowText(bx + x2, by + y2, 24.0f, 4960, e.name2);
            } else {
                const int32_t priority = tile->GetPriority() - 40;
                PrintRowText(x, y, 36.0f, priority, "―――");
                PrintRowText(bx + x1, by + y1, 36.0f, priority, "――――");
                PrintRowText(bx + x2, by + y2, 36.0f, priority, "――――");
            }
        }
    }
}

void RankingDspMgr::CloseBar()
{
    // Rookie pages run under the pro title, so only the pair pages close a different one.
    SendBar(GENERALBAR_CLOSE, m_iPageKind == RANKINGDSP_PAIR ? RANKINGDSP_PAIR_TITLE : RANKINGDSP_PRO_TITLE);
}

// The bar's title closes with the manager (its bank is the base's).
void RankingDspMgr::Kill()
{
    CScreenTask::Kill();
    CloseBar();
}

// ---- entry points ----

RankingDspMgr* RankingDspMgr_Create(PnTask* parent)
{
    RankingDspMgr::Create(parent); // nothing while one lives
    return RankingDspMgr::Get();
}

int32_t RankingDspMgr_IsFinished()
{
    const RankingDspMgr* mgr = RankingDspMgr::Get();
    // No manager counts as finished, so a caller that waits for the end does not wait for a
    // display that is not there.
    return mgr == nullptr ? 1 : mgr->m_iFinished;
}

void RankingDspMgr_Kill() { RankingDspMgr::Delete(); }

RankingDspMgr* RankingDspMgr_Get() { return RankingDspMgr::Get(); }
