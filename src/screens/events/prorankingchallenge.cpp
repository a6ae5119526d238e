// prorankingchallenge.cpp -- the pro-ranking challenge panel of the event total result
#include "screens/events/prorankingchallenge.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "game/events/eventdata.h"
#include "game/events/eventparam.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/titlematch/prorank.h"
#include "screens/titlematch/weeklyranking.h"

namespace {

// Runs a result panel through phases: it fetches border figures, waits, opens a window, pages
// through the non-zero bonuses and closes. The constructor copies the player's figures, and
// Prepare then waits for the sprite bank and the sector answer before marking the panel ready. The
// free functions at the end drive the one instance: Open and ShowBonuses are refused until it is
// ready, and IsEnd reports when it has finished. ShowNextPage records which bonus sits in which
// slot, and Draw uses that record to print labels beside the digit sprites.
constexpr char kBank[] = "proranking_challenge";
constexpr int32_t kLayer = 61;
// Four digits at most, because a bonus line has clips 0-3 for digits and clip 4 for its sign. A
// bonus of 12345 is held at 9999; a fifth digit would land on the sign clip.
constexpr int32_t kBonusLimit = 9999;
constexpr float kPageFrames = 60.0f, kOpenFrames = 60.0f, kCloseFrames = 20.0f;
// Window elements.
constexpr int32_t kLabelElement = 22, kFirstLineElement = 23, kSecondLineElement = 25, kPowerElement = 30,
                  kBorderElement = 31, kChanceElement = 32, kPictureElement = 33, kAreaElement = 34;

int32_t Limit(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Gives the element's values only while it is not hidden, so one null test in Draw covers a
// missing sprite, a missing element and a hidden one.
const SpriteElementValues* Shown(CSprite* s, int32_t element)
{
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(element) : nullptr;
    return v != nullptr && v->hide == 0 ? v : nullptr;
}

} // namespace

// Indexed by bonus kind, in the same order as m_aBonus: the index ShowNextPage stores in a slot is
// used here unchanged.
const char* const kEventBonusNames[4] = {"チェックポイント突破", "ボーナスフロア通過", "通せんぼボーナス",
                                         "先取ポイント到達ボーナス"};

// Only kind 3 carries a count after its name. Kinds outside 0-3 give an empty string, and snprintf
// cuts a label that is too long for the buffer.
void EventBonus_Label(int32_t kind, int32_t firstPoints, char* out, int32_t size, int32_t wideDigits)
{
    if (kind == 3) {
        char count[24];
        if (wideDigits != 0) {
            WeeklyRanking_FormatNumber(count, firstPoints);
        } else {
            snprintf(count, sizeof count, "%d", int(firstPoints));
        }
        snprintf(out, size_t(size), "%s×%s", kEventBonusNames[3], count);
    } else {
        snprintf(out, size_t(size), "%s", kind >= 0 && kind < 3 ? kEventBonusNames[kind] : "");
    }
}

CProRankingChallenge::CProRankingChallenge(PnTask* parent, int32_t chances) : CScreenTask(parent), m_iChances(chances)
{
    WeeklySectorStatus_Reset(&m_Req);
    // The bank has to be asked for here, since Prepare only checks whether it is loaded.
    HoldBank(kBank);
    SetValues();
}

CProRankingChallenge::~CProRankingChallenge() { m_Sprites.Release(); }

// Called once, from the constructor. The line count it makes decides how many pages ShowNextPage
// fills, and the power it stores picks the sector that Prepare asks for.
void CProRankingChallenge::SetValues()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        // Sample figures.
        const int32_t bonus[4] = {1, 234, 5678, 90};
        for (int32_t i = 0; i < 4; ++i) {
            m_aBonus[i] = bonus[i];
        }
        m_iLineCount = 4;
        const uint16_t titles[8] = {721, 722, 723, 724, 725, 726, 731, 732};
        for (int32_t i = 0; i < 8; ++i) {
            m_aTitles[i] = titles[i];
        }
        m_iNewTitles = 8;
        m_iPower = 0;
        return;
    }
    m_iNoTotals = p->m_iEventFirstFlag;
    for (int32_t i = 0; i < 4; ++i) {
        m_aBonus[i] = Limit(p->m_aEventPow[i], -kBonusLimit, kBonusLimit);
        // Counts after limiting and skips zeros, just as ShowNextPage does; the two must agree or
        // paging would stop early or run on. Bonuses 0, 50, 0, -20 count as two lines.
        m_iLineCount += m_aBonus[i] != 0 ? 1 : 0;
    }
    m_iFirstPoint = p->m_iEventBonusCount;
    m_iVipGrant = ProResult_TakeTitles(p, m_aTitles, &m_iNewTitles);
    const ProRankingData& pro = p->m_ServData.m_ProRanking;
    m_iPower = int32_t(pro.Point);
    ProBorder_Targets(pro.GetRankingNo(), m_aTargets);
}

// Marks the border figures as unknown. It leaves m_iEvaluated alone, so a caller that has finished
// with the answer sets that itself.
void CProRankingChallenge::Invalidate()
{
    m_iValid = 0;
    m_iBorderPower = m_iPowerToBorder = m_iBorderPercent = m_iRank = -1;
}

// One step of waiting for the answer, called by Prepare until m_iEvaluated is set. While the
// result is 0 it only polls, so an answer that arrives is read on the next step.
void CProRankingChallenge::EstimateBorder()
{
    if (m_Req.m_iResult == 0) {
        WeeklySectorStatus_Poll(&m_Req);
        return;
    }
    if (m_Req.m_iResult != 1) {
        return; // only the time-out ends the wait
    }
    WeeklySectorBorder borders[WEEKLY_BORDERS] = {};
    int32_t base = 0;
    if (WeeklySectorStatus_GetCounts(&m_Req, m_aCounts) == 0 || WeeklySectorStatus_GetBorders(&m_Req, borders) == 0) {
        // A refused answer: only the power line shows.
        Invalidate();
        m_iEvaluated = 1;
        return;
    }
    WeeklySectorStatus_GetRankBase(&m_Req, &base);
    const ProBorder b = ProBorder_Estimate(m_aCounts, borders, base, m_iPower, m_aTargets);
    // A border found among no players still counts as not valid: its figures are stored below, but
    // Draw leaves them out.
    m_iValid = b.players != 0 && b.found != 0 ? 1 : 0;
    if (b.found == 0) {
        Invalidate();
    } else {
        m_iBorderPower = b.borderPower;
        m_iPowerToBorder = b.powerToBorder;
        m_iBorderPercent = b.borderPercent;
    }
    // Must follow Invalidate, which would otherwise reset the rank to -1.
    m_iRank = b.rank; // estimated either way; without a border it is not shown
    m_iEvaluated = 1;
}

// Fills the two line slots with the next non-zero bonuses, resuming at m_iNextBonus. With bonuses
// 1, 234, 5678, 90, page 1 takes indices 0 and 1 and stops at index 2 because two lines are shown;
// page 2 takes 2 and 3.
void CProRankingChallenge::ShowNextPage()
{
    for (int32_t s = 0; s < 2; ++s) {
        if (CSprite* line = m_Sprites.GetSprite(3 + s)) {
            line->SetVisible(0);
        }
        // An empty slot is -1, which keeps Draw from printing a label for it.
        m_aSlot[s] = -1;
    }
    ++m_iPage;
    for (int32_t i = m_iNextBonus; i <= 3 && m_iLinesShown != m_iLineCount; ++i) {
        // The page is full. This bonus has not been shown yet, so it is stored as the start of the
        // next page.
        if (m_iLinesShown == 2 * m_iPage) {
            m_iNextBonus = i;
            return;
        }
        m_iNextBonus = i + 1;
        if (m_aBonus[i] == 0) {
            continue;
        }
        const int32_t slot = m_iLinesShown % 2;
        CSprite* line = m_Sprites.GetSprite(3 + slot);
        if (line != nullptr) {
            line->SetVisible(1);
            int32_t v = m_aBonus[i] < 0 ? -m_aBonus[i] : m_aBonus[i];
            int32_t clip = 0;
            // Units go on clip 0, then one clip for each higher place: 234 sets frames 4, 3 and 2
            // on clips 0, 1 and 2. Each clip is evaluated before the next is selected, so every
            // digit keeps its pose.
            do {
                line->SetClip(clip++);
                line->SetFrame(float(v % 10));
                line->Evaluate(0);
                v /= 10;
            } while (v > 0);
            // The sign: frame 0 for a gain, frame 1 for a loss. The digits above use the absolute
            // value.
            line->SetClip(4);
            line->SetFrame(m_aBonus[i] > 0 ? 0.0f : 1.0f);
            line->Evaluate(0);
            line->SetSpeed(0.0f);
            line->AttachTo(m_Sprites.GetSprite(0), slot == 0 ? kFirstLineElement : kSecondLineElement);
        }
        m_aSlot[slot] = i;
        ++m_iLinesShown;
    }
}

// The game's result moves it on from the ready phase (Open, ShowBonuses, Close): a phase it enters
// counts its frames from the first step in it (its first work), so a wait of n frames ends at n.
const ScreenPhase<CProRankingChallenge> CProRankingChallenge::kPhases[6] = {
    {PRC_PREPARE, "prepare", 0.0f, PRC_READY, &CProRankingChallenge::Prepare},
    {PRC_OPEN, "open", AtFrames(kOpenFrames), PRC_OPEN, &CProRankingChallenge::OpenWindow},
    {PRC_READY, "ready", 0.0f, PRC_READY, nullptr}, // it waits for the result
    {PRC_BONUSES, "bonuses", 0.0f, PRC_BONUSES, &CProRankingChallenge::ShowBonusPages},
    {PRC_CLOSE, "close", AtFrames(kCloseFrames), PRC_END, &CProRankingChallenge::CloseWindow},
    {PRC_END, "end", 0.0f, PRC_END, &CProRankingChallenge::End},
};

// Runs each step until it calls GoOn. The step that finds the bank loaded builds the sprites and
// sends the request; later steps wait for the answer or the time-out.
void CProRankingChallenge::Prepare()
{
    if (m_iDraw == 0) {
        if (DataBankMgr_IsLoaded(kBank) == 0) {
            return;
        }
        m_Sprites.Create(PRORANKING_CHALLENGE_LAYOUT);
        // Sectors run from 0 to 399. Power of zero or less goes to sector 0, and power beyond the
        // last sector is held at 399.
        const int32_t sector = m_iPower <= 0 ? 0 : Limit(m_iPower / ProRanking_GetSectorWidth(), 0, 399);
        WeeklySectorStatus_Prepare(&m_Req, ProRanking_GetRankingId(0), 0, 399, sector);
        m_iDraw = 1;
        // The time-out counts from the request, so time spent loading the bank does not use it up.
        m_fRequestedAt = m_Phase.Frames();
        return;
    }
    if (m_iEvaluated == 0) {
        EstimateBorder();
    }
    // Tested after EstimateBorder, so an answer read in the last step still counts. On a time-out
    // the panel goes on without border figures.
    if (m_iEvaluated == 0 && m_Phase.Frames() - m_fRequestedAt >= PRORANKING_CHALLENGE_TIMEOUT) {
        Invalidate();
    } else if (m_iEvaluated == 0) {
        return;
    }
    m_iReady = 1;
    GoOn();
}

void CProRankingChallenge::OpenWindow()
{
    CSprite* window = m_Sprites.GetSprite(0);
    if (FirstStep()) {
        if (window != nullptr) {
            window->SetVisible(1);
            window->SetClip(4);
            window->SetFrame(m_iNoTotals != 0 ? 1.0f : 0.0f);
            window->Evaluate(0);
            // Clips 4 and 3 are only posed at a fixed frame; clip 0 is selected last because it is
            // the one that then plays.
            window->SetClip(3);
            window->SetFrame(1.0f);
            window->Evaluate(0);
            window->SetClip(0);
            window->SetFrame(0.0f);
            window->SetSpeed(1.0f);
        }
        // The first page is filled as the window opens, so ShowBonusPages only has to add later
        // ones.
        ShowNextPage();
    } else if (RowOver() && window != nullptr && window->GetClip() == 0) {
        // Once the opening has run its frames, clip 2 loops. The test for clip 0 keeps later steps
        // from restarting that loop.
        window->SetClip(2);
        window->SetFrame(0.0f);
        window->SetLoop(1);
    }
}

void CProRankingChallenge::ShowBonusPages()
{
    // Frames count from entering this phase. With page 1 already up, page 2 comes at frame 60;
    // once all lines are shown the last page stays.
    if (m_iLinesShown < m_iLineCount && m_Phase.Frames() >= float(m_iPage) * kPageFrames) {
        ShowNextPage();
    }
}

void CProRankingChallenge::CloseWindow()
{
    CSprite* window = m_Sprites.GetSprite(0);
    if (FirstStep()) {
        if (window != nullptr) {
            window->SetVisible(1);
            window->SetClip(1);
            window->SetFrame(0.0f);
            window->SetLoop(0);
        }
    } else if (RowOver() && window != nullptr) {
        // Holds the window on the last frame of its closing clip.
        window->SetFrame(float(window->GetClipLength())); // the row goes on to the end
    }
}

void CProRankingChallenge::End()
{
    // The end is reported from the second step in this phase, not on the step that enters it.
    if (!FirstStep()) {
        m_iEnd = 1;
    }
}

void CProRankingChallenge::Update()
{
    // The phases run first, so a clip or page they set is evaluated in the same frame.
    RunRows(kPhases);
    if (m_iDraw != 0) {
        m_Sprites.Evaluate();
        m_Sprites.UpdateScaled(1.0f);
    }
}

void CProRankingChallenge::Draw()
{
    if (m_iDraw == 0) {
        return;
    }
    // The layer in use is put back at the end, so later drawing is not left on this panel's layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Sprites.Draw();
    CSprite* window = m_Sprites.GetSprite(0);
    const bool open = window != nullptr && window->IsVisible() != 0;
    const int32_t priority = window != nullptr ? window->GetPriority() : 5000;
    CEventData* event = Game_GetEventData();
    if (open && event != nullptr && event->m_pEvent != nullptr) {
        if (HyTexture* picture = CEventParam::GetEventTexture(event->m_pEvent, 0)) {
            if (const SpriteElementValues* at = Shown(window, kPictureElement)) {
                WzMisc::DrawTexQuad(at->x, at->y, 224.0f, 70.0f, picture, priority - 2, 0xFFFFFFFFu, 0);
            }
        }
    }
    char line[256];
    if (const SpriteElementValues* at = window != nullptr ? window->GetElementValues(kPowerElement) : nullptr) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColor(255, 255, 255, 255);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(priority - 6);
        FontPrint_SetSizeF(24.0f, 24.0f);
        // Without a valid border the rank is passed as -1, even if EstimateBorder stored one.
        ProBorder_PowerLine(m_iPower, m_iValid != 0 ? m_iRank : -1, line, sizeof line);
        FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", line);
        const SpriteElementValues* border = window->GetElementValues(kBorderElement);
        // The border line appears only while power is still missing; at 0, or at the -1 of
        // Invalidate, it is left out.
        if (m_iValid != 0 && m_iPowerToBorder > 0 && border != nullptr) {
            FontPrint_SetColor(223, 0, 0, 255);
            FontPrint_SetSizeF(21.0f, 21.0f);
            ProBorder_BorderLine(m_iPowerToBorder, m_iBorderPercent, line, sizeof line);
            FontPrint_Printf(int32_t(border->x), int32_t(border->y), "%s", line);
        }
    }
    if (open) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(20, 20);
        FontPrint_SetPriority(4994);
        if (const SpriteElementValues* at = window->GetElementValues(kLabelElement)) {
            for (int32_t s = 0; s < 2; ++s) {
                if (m_aSlot[s] >= 0) {
                    EventBonus_Label(m_aSlot[s], m_iFirstPoint, line, sizeof line, 1);
                    // Both labels hang from one element, the second 24 lower, while the digit
                    // sprites are attached to an element each.
                    FontPrint_Printf(int32_t(at->x), int32_t(at->y) + 24 * s, "%s", line);
                }
            }
        }
        if (const SpriteElementValues* at = Shown(window, kAreaElement)) {
            if (event != nullptr && event->m_pPlayer != nullptr) {
                FontPrint_SetHAlign(0);
                FontPrint_SetVAlign(0);
                FontPrint_Printf(int32_t(at->x), int32_t(at->y) - 10, "%s",
                                 event->GetAreaText(event->m_pPlayer->FloorMax));
            }
        }
        if (const SpriteElementValues* at = Shown(window, kChanceElement)) {
            if (m_iChances > 0) {
                FontPrint_SetSize(32, 32);
                FontPrint_SetMaxColumns(47);
                FontPrint_SetOverflow(0);
                FontPrint_SetHAlign(0);
                FontPrint_SetVAlign(1);
                char count[24];
                WeeklyRanking_FormatNumber(count, m_iChances);
                FontPrint_Printf(int32_t(at->x), int32_t(at->y), "ジンガーチャンス×%s回の権利を獲得！", count);
            }
        }
    }
    DrawLayer_Select(old);
}

// If a panel is already up it is returned as it is, and the new chances value is ignored.
CProRankingChallenge* ProRankingChallenge_Create(PnTask* parent, int32_t chances)
{
    if (CProRankingChallenge::Get() == nullptr) {
        CProRankingChallenge::Create(parent, chances);
    }
    return CProRankingChallenge::Get();
}

CProRankingChallenge* ProRankingChallenge_Get() { return CProRankingChallenge::Get(); }

// Returns 0 until Prepare has finished, so the caller has to ask again until it gets 1.
int32_t ProRankingChallenge_Open()
{
    CProRankingChallenge* c = CProRankingChallenge::Get();
    if (c == nullptr || c->m_iReady == 0) {
        return 0;
    }
    c->Enter(PRC_OPEN);
    return 1;
}

int32_t ProRankingChallenge_ShowBonuses()
{
    CProRankingChallenge* c = CProRankingChallenge::Get();
    if (c == nullptr || c->m_iReady == 0) {
        return 0;
    }
    c->Enter(PRC_BONUSES);
    return 1;
}

void ProRankingChallenge_Close()
{
    if (CProRankingChallenge* c = CProRankingChallenge::Get()) {
        c->Enter(PRC_CLOSE);
    }
}

// Answers 1 when there is no panel, so a caller waiting for the end does not wait forever.
int32_t ProRankingChallenge_IsEnd()
{
    return CProRankingChallenge::Get() != nullptr ? CProRankingChallenge::Get()->m_iEnd : 1;
}

void ProRankingChallenge_Kill()
{
    if (CProRankingChallenge* c = CProRankingChallenge::Get()) {
        c->Kill();
    }
}
