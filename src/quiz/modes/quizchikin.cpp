// quizchikin.cpp -- the closest-number race: the answer placed on the ten cells from the question's
// record and seed, the presses, the exchange of the two counts, the CPU's count, the roulette,
// the judge with its marks and the scoring
//
// [placement] [construction] [press] [exchange] [roulette] [judge and marks] [result] [states]
// The gauge and its value texts are in quizchikin_gauge.cpp.
#include "quiz/modes/quizchikin.h"

#include <cstdlib>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "game/vsstats.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/panels/questionpanel.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"

namespace {

// Both the copy of the record and each field buffer take this size, so no single field can outgrow
// the line it came from.
constexpr int32_t kRecordBytes = 4096;
constexpr int32_t kRandomTries = 10000;
constexpr int32_t kShopGame = 3;
constexpr float kShopRaceLevel = 0.65f;
constexpr float kRouletteLimit = 300.0f;
// Frames a roulette step takes in each phase; phases 0-4 last 8 frames each.
const float kRoulettePeriod[7] = {0.6f, 0.8f, 1.0f, 1.25f, 1.5f, 3.0f, 14.0f};
constexpr float kPhaseFrames = 8.0f;
// The random placement's weights of steps 1-10.
const int32_t kPlaceWeights[10] = {2, 3, 4, 5, 6, 7, 7, 8, 8, 8};
// Steps of exactly these values put the gauge on round decades. A step outside the list, 100000
// included, takes the fixed-start path in Chikin_Place.
const int32_t kPowerSteps[] = {1, 10, 100, 1000, 10000};

struct SeRow {
    const char* path;
    int32_t column;
};
// One sound per cell, indexed by the count before the press, so the first press plays entry 0 and
// the tenth entry 9.
const SeRow kRaceSounds[CHIKIN_CELLS] = {
    {"se/race1.adx", 461},  {"se/race3.adx", 474},  {"se/race5.adx", 476},  {"se/race7.adx", 478},
    {"se/race9.adx", 480},  {"se/race11.adx", 463}, {"se/race13.adx", 465}, {"se/race15.adx", 467},
    {"se/race17.adx", 469}, {"se/race19.adx", 471},
};

// Detail-log events.
enum : int32_t {
    // The events run on from 201 in this order, up to EV_DRAW at 209. A new event goes at the end,
    // since one put in the middle would renumber the logged values after it.
    EV_OWN_UNDER = 201,
    EV_RIVAL_UNDER,
    EV_OWN_EXACT,
    EV_RIVAL_EXACT,
    EV_OWN_OVER,
    EV_RIVAL_OVER,
    EV_OWN_WIN,
    EV_OWN_LOSS,
    EV_DRAW,
};

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

bool IsPowerStep(int32_t step)
{
    for (int32_t s : kPowerSteps) {
        if (s == step) {
            return true;
        }
    }
    return false;
}

} // namespace

// ---- [placement]

void Chikin_ReadRecord(const char* record, ChikinPlacement* out)
{
    *out = ChikinPlacement();
    // The buffer starts zeroed and the copy stops one byte short, so the line stays terminated
    // even for an overlong record, whose tail is cut off. A null record is parsed as an empty
    // line.
    char line[kRecordBytes] = {};
    if (record != nullptr) {
        strncpy(line, record, sizeof(line) - 1);
    }
    // Fields 3-5 missing from the record count as "none".
    int32_t v[7] = {0, 0, 0, -1, -1, -1, 0};
    char field[kRecordBytes];
    int32_t pos = 0;
    // The loop ends once the returned position is negative, and fields not reached keep their
    // defaults from v. Field 0 is read just to step past it. A field that is present but empty
    // reads as 0 through atoi, which differs from the -1 of a missing one.
    for (int32_t i = 0; i < 7 && pos >= 0; i++) {
        field[0] = 0;
        pos = WzMisc::GetCsvField(line, field, ',', pos, sizeof(field), -1);
        v[i] = atoi(field);
    }
    out->answer = Clamp(v[1], 0, CHIKIN_VALUE_MAX);
    // The lower bound of 1 matters: Chikin_Place divides by the step. The upper bounds keep ten
    // steps on top of a start within 32 bits.
    out->step = Clamp(v[2], 1, CHIKIN_VALUE_MAX);
    out->top = Clamp(v[3], -1, CHIKIN_VALUE_MAX);
    out->lowest = Clamp(v[4], -1, CHIKIN_VALUE_MAX);
    out->fixedStart = Clamp(v[5], -1, CHIKIN_VALUE_MAX);
    out->decimals = Clamp(v[6], 0, 3);
}

void Chikin_Place(ChikinPlacement* p)
{
    const int32_t step = p->step;
    // Limits too close together for ten steps cannot both hold, so the gauge is pinned to the
    // lowest start and both limits are dropped. With lowest 45, top 50 and step 1, 50 is below 55
    // and the start becomes 45.
    if (p->top > 0 && p->lowest > 0 && p->top < p->lowest + 10 * step) {
        p->fixedStart = p->lowest;
        p->top = p->lowest = -1;
    }
    int32_t start = p->fixedStart;
    // A power-of-ten step overrides a fixed start, so that the cells run through one decade of
    // that digit. Answer 1987 with step 1 has digit 7: start 1980, cell 7. Answer 1990 has digit 0
    // and takes the tenth cell instead, again from 1980, because cell 0 does not exist.
    if (IsPowerStep(step)) {
        const int32_t d = (p->answer / step) % 10;
        start = d > 0 ? p->answer - d * step : p->answer - 10 * step;
    }
    int32_t steps = 0;
    if (start + step >= 1) {
        // The start is moved onto the answer's grid so that whole steps lead to the answer
        // exactly. With step 5, a requested start of 12 and answer 40, q is 28 / 5 = 5 and the
        // start becomes 15.
        int32_t q = (p->answer - start) / step;
        start = p->answer - q * step;
        // An answer at or below the start would have no cell, so the start slides down one step at
        // a time while it stays above 0. Start 50, answer 40 and step 5 give q = -2, then 45, 40
        // and 35, ending with q = 1. Each turn keeps start + q * step equal to the answer.
        while (q <= 0 && start - step > 0) {
            start -= step;
            q++;
        }
        // An answer below the lowest start lies under the first cell, as one below a step does: a
        // count below 0 would name cells before the gauge.
        steps = q < 0 ? 0 : q;
    } else {
        // No cell below the answer starts at 1 or more: a weighted number of steps, drawn until
        // the limits hold (the last draw stands after the tries).
        for (int32_t t = 0; t < kRandomTries; t++) {
            // The weights add up to 58, the bound of this draw, so a change to the table must
            // change this number too. The first running sum above r picks the cell: r = 5 passes
            // the sums 2 and 5, stops at 9 and gives three steps.
            const int32_t r = int32_t(jbRandomInt(58));
            int32_t sum = 0;
            steps = CHIKIN_CELLS;
            for (int32_t k = 0; k < CHIKIN_CELLS; k++) {
                sum += kPlaceWeights[k];
                if (sum > r) {
                    steps = k + 1;
                    break;
                }
            }
            start = p->answer - steps * step;
            if ((p->lowest < 0 || start >= p->lowest) && (p->top < 0 || p->top >= start + 10 * step) && start >= 0) {
                break;
            }
        }
    }
    // A start below 0 is raised by whole steps, and each one takes a step off the count, so the
    // answer keeps its value while its cell moves down. The count stops at 0.
    while (start < 0 && steps > 0) {
        steps--;
        start += step;
    }
    p->start = start;
    p->steps = steps;
}

// ---- [construction]

CQuizChikin::CQuizChikin(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
    m_Gauge.Build();
    Init();
}

CQuizChikin::~CQuizChikin()
{
    TextTexture_Release(&m_AnswerTex); // also when the mode is deleted without a kill
    TouchArea_Destroy(&m_TouchArea);
}

void CQuizChikin::Init()
{
    // Everything up to the restore below draws from the quiz seed, which is how both cabinets
    // reach the same placement without sending it. The previous state goes back afterwards, so
    // later draws such as the CPU's do not follow the question. A return added in between would
    // have to restore it as well.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    m_pPanel = new CAnswerPanelQuestion(this);
    TouchArea_Init(&m_TouchArea);
    TouchArea_SetGroup(&m_TouchArea, "quiz/chickenrace");
    // Reveal mode clears the question text when the roulette starts and draws the answer's value
    // in its place at the judging. Otherwise the question stays and just the gauge shows the
    // answer.
    m_iRevealMode = (QuizMgr_GetQuizLevel() == 0 || Tutorial_IsRunning()) ? 1 : 0;
    RequestState(CHIKIN_INTRO, 0);
    if (m_iTutorial) {
        m_Text = "日本には、海に面していない\n都道府県がいくつある？";
        // The scripted question skips the record and the placement: cells 1 to 10 with the answer
        // on cell 8. The counts 5, 3 and 9 in UpdateTutorial are chosen against these numbers.
        m_Place.answer = 8;
        m_Place.step = 1;
        m_Place.start = 0;
        m_Place.steps = 8;
    } else {
        m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        CQuizQuestion& q = m_pPanel->m_Question;
        m_Text = q.GetText();
        // A question without choices passes null, which the reader accepts, so the placement still
        // gets a step of at least 1.
        Chikin_ReadRecord(q.GetChoiceCount() > 0 ? q.GetChoice(0)->GetText() : nullptr, &m_Place);
        Chikin_Place(&m_Place);
        m_Prefix = q.GetText2();
        m_Suffix = q.GetText3();
    }
    m_Gauge.m_iStart = m_Place.start;
    m_Gauge.m_iStep = m_Place.step;
    m_Gauge.m_iSteps = m_Place.steps;
    m_Gauge.m_iDecimals = m_Place.decimals;
    // The gauge holds bare pointers into these two strings, so neither may be reassigned while the
    // gauge still draws. The strings are declared before the gauge and so outlive it at
    // destruction.
    m_Gauge.m_pPrefix = m_Prefix.GetText();
    m_Gauge.m_pSuffix = m_Suffix.GetText();
    char answer[256];
    CChikinGauge::FormatValue(m_Place.answer, -1, m_Place.decimals, m_Place.step, 0, nullptr, nullptr, 0, answer,
                              sizeof(answer));
    TextTexture_Init(&m_AnswerTex, 1024, 64);
    TextTexture_SetText(&m_AnswerTex, 1, answer, 64.0f);
    jbSetRandomSeed(saved);
    if (m_iTutorial) {
        Tutorial_SetMessage("正解までの近さを競う、近似値クイズです。");
        QuizFx_PlayVoice("system_mirk/200000096.adx", 97);
    }
}

void CQuizChikin::Kill()
{
    CQuizBase::Kill();
    TextTexture_Release(&m_AnswerTex);
    // A kill during the roulette skips the state's normal exit, so the snare roll has to be
    // stopped here. Setting the port to -1 keeps it from being stopped a second time later.
    if (m_iSnarePort >= 0) {
        SoundMgr_StopPort(m_iSnarePort);
        m_iSnarePort = -1;
    }
    QuizMgr_ReqCharaReaction(31, 0, 0, 0);
    QuizMgr_ReqCharaReaction(1, 0, 0, 0);
}

void CQuizChikin::Update()
{
    CQuizBase::Update();
    m_Gauge.Update();
}

void CQuizChikin::Draw()
{
    CQuizBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Gauge.Draw();
    m_Gauge.DrawValues();
    if (const char* t = m_Text.GetText()) {
        FontPrint_Reset();
        FontPrint_SetPriority(4998);
        FontPrint_SetMaxColumns(35);
        FontPrint_SetSize(36, 36);
        FontPrint_Printf(235, 104, "%s", t);
    }
    if (m_iAnswerShown) {
        // The fade advances in Draw and so moves just while the answer is shown. At a frame delta
        // of 1 it gains 24 a frame and reaches 255 on the eleventh.
        const int32_t fade = m_iAnswerFade + int32_t(24.0f * FrameTimer_GetFrameDelta());
        m_iAnswerFade = fade > 255 ? 255 : fade;
        DrawAnswer();
    }
}

// The revealed answer: orange over white, fading in as it shrinks from double size, with its prefix
// and suffix beside it.
void CQuizChikin::DrawAnswer()
{
    // Half the width a side text takes up: 18 pixels per byte plus a gap of 8, or 0 when the text
    // is null or empty. Two bytes give (36 + 8) / 2 = 22.
    const auto half = [](const PnString& s) {
        const char* t = s.GetText();
        return t != nullptr && t[0] != 0 ? (int32_t(strlen(t)) * 36 / 2 + 8) / 2 : 0;
    };
    // The number shifts by the difference, so that prefix, number and suffix are centred on x =
    // 512 as one group. A two-byte suffix alone moves the number 22 pixels left.
    const int32_t g = half(m_Prefix) - half(m_Suffix);
    const float z = float(255 - m_iAnswerFade) / 255.0f + 1.0f;
    const float textWidth = float(m_AnswerTex.textWidth);
    // Wide numbers are squeezed horizontally to 540 pixels: a width of 720 gives 0.75. The height
    // is left alone.
    const float fit = textWidth > 540.0f ? 540.0f / textWidth : 1.0f;
    const uint32_t alpha = uint32_t(m_iAnswerFade) << 24;
    m_AnswerTex.colourA = alpha | 0xFFC000u; // top
    m_AnswerTex.colourB = alpha | 0xFFFFFFu; // bottom
    m_AnswerTex.mode = 2;
    m_AnswerTex.scaleX = fit * z;
    m_AnswerTex.scaleY = z;
    TextTexture_Draw(&m_AnswerTex, float(512 + g), 236.0f, WzMisc::OrderDepth(4998), 1, 1, 0);
    // The width leaves out the zoom z, so prefix and suffix stand still beside the final size
    // while the number shrinks into place.
    const int32_t width = int32_t(textWidth * fit);
    FontPrint_Reset();
    FontPrint_SetSize(40, 40);
    FontPrint_SetVAlign(2);
    FontPrint_SetEdgeColor(0, 1.0f, 1.0f, 1.0f, 1.0f);
    FontPrint_SetEdgeColor(1, 1.0f, 0.75f, 0.0f, 1.0f);
    if (const char* prefix = m_Prefix.GetText(); prefix != nullptr && prefix[0] != 0) {
        FontPrint_SetHAlign(2);
        FontPrint_Printf(g - width / 2 + 504, 271, "%s", prefix);
    }
    if (const char* suffix = m_Suffix.GetText(); suffix != nullptr && suffix[0] != 0) {
        FontPrint_SetHAlign(0);
        FontPrint_Printf(g + width / 2 + 520, 271, "%s", suffix);
    }
}

// ---- [press]

void CQuizChikin::PlayRaceSound(int32_t n)
{
    const int32_t port = SoundMgr_GetPortSe();
    // When no port is free, the previous press's port is used again, so a fast run of presses
    // still sounds.
    if (port >= 0) {
        m_iRacePort = port;
    }
    if (n >= 0 && n < CHIKIN_CELLS) {
        SoundMgr_PlayPort(m_iRacePort, kRaceSounds[n].path, QUIZ_ROW_SE, kRaceSounds[n].column, 512.0f, 0);
    }
    if (Game_GetGameType() == kShopGame && m_iRacePort >= 0) {
        SoundMgr_SetPortVolume(m_iRacePort, kShopRaceLevel);
    }
}

void CQuizChikin::Press()
{
    Side& own = m_Own;
    // From the first lit cell on, a touch inside the touch areas can confirm but no longer lights
    // a cell. With no cell lit, this branch is skipped and a touch on the button counts as an
    // ordinary press, so nobody can confirm an empty gauge.
    if (TouchArea_HitTest(&m_TouchArea) && own.count >= 1) {
        if (TouchArea_IsHit(&m_TouchArea, "BUTTON_OK") && !m_iOwnDecided) {
            QuizFx_PlaySe("se/20_Kettei.adx", 22);
            RequestState(CHIKIN_DECIDED, 0);
            m_iOwnDecided = 1;
            m_Gauge.Command(13, 0, 0);
        }
    } else if (TouchPanel_IsTrigger() && own.count < CHIKIN_CELLS && !m_iOwnDecided) {
        // The sound and the gauge take the count before it is raised, as the 0-based index of the
        // new cell. Raising it first would skip cell 0 and run past the last one.
        PlayRaceSound(own.count);
        m_Gauge.Command(1, own.count, 0);
        own.count++;
        if (own.count == 1) {
            QuizMgr_ReqCharaReaction(29, 0, 0, 0);
            m_Gauge.Command(12, 0, 0);
        }
        QuizMgr_ReqCharaReaction(32, 0, 0, 0);
        QuizMgr_Event(6, 50, 0, 0);
    }
    // Time running out or the tenth cell decides without a confirmation. The flag guards both ways
    // of deciding, so a confirmation in this same call is not followed by a second request. Time
    // can run out with a count of 0.
    if (!m_iOwnDecided && (IsTimeUp() || own.count == CHIKIN_CELLS)) {
        RequestState(CHIKIN_DECIDED, 0);
        m_iOwnDecided = 1;
        m_Gauge.Command(14, 0, 0);
    }
}

// ---- [exchange]

int32_t CQuizChikin::CpuCount(int32_t ownCount) const
{
    const int32_t a = CpuParam_GetInt(61);
    const int32_t b = CpuParam_GetInt(62);
    const int32_t r = int32_t(jbRandomInt(100));
    const int32_t w = Clamp(CpuParam_GetInt(63), 0, 10);
    const int32_t s = m_Place.steps;
    int32_t count;
    // The first share of draws lands on the answer or up to w cells below it: with s = 6 and w =
    // 2, cells 4 to 6. An answer on cell 1 leaves no room below, so the draw is between 1 and 2.
    if (r < a) {
        count = s == 1 ? int32_t(jbRandomInt(2)) + 1 : s - int32_t(jbRandomInt(uint32_t(w + 1)));
    } else if (r - a < b && ownCount > 0) {
        // The second share plays to lose. Against a player who is over, or who has lit fewer than
        // three cells, it goes past the answer: s = 6 and w = 2 give 7 to 9. Otherwise it stays
        // below the player's count, so 5 gives 0 to 4, raised to at least 1 at the end.
        count = (ownCount > s || ownCount < 3) ? s + 1 + int32_t(jbRandomInt(uint32_t(w + 1)))
                                               : int32_t(jbRandomInt(uint32_t(ownCount)));
    } else {
        // The remaining draws spread evenly around the answer: s = 6 and w = 2 give 4 to 8.
        count = s + w - int32_t(jbRandomInt(uint32_t(2 * w + 1)));
    }
    return Clamp(count, 1, CHIKIN_CELLS);
}

void CQuizChikin::EnterExchange()
{
    QuizComm c(0, 0);
    c.m_Code = 0;
    // The count goes in the low byte and the timeout flag in the next: 7 cells after a timeout are
    // sent as 0x107. UpdateExchange unpacks the same layout, so the two must change together.
    c.m_ValueA = m_Own.count | (m_Own.timedOut << 8);
    c.m_ValueB = 0;
    c.Send();
    // From here on the flag means that the own message has come back, no longer that the player
    // has decided. Without this reset the value left by Press would end the wait too early.
    m_iOwnDecided = 0;
    m_iRivalKnown = 0;
    m_Gauge.Command(15, 0, 0);
    // In this case the rival's count is worked out here instead of received, but the state still
    // waits for the own message to return.
    if (QuizMgr_CheckGameKind()) {
        m_Rival.count = CpuCount(m_Own.count);
        m_Rival.timedOut = 0;
        m_iRivalKnown = 1;
    }
}

void CQuizChikin::UpdateExchange()
{
    QuizComm c(0, 0);
    if (c.Receive() && c.m_Code == 0) {
        // Own messages are received too, and the sender tells them apart. One coming back confirms
        // the send, and one from the other side supplies the rival's guess. The state moves on
        // when both have been seen, in either order.
        if (c.m_Sender != uint8_t(Quiz_GetMyMemberId())) {
            // The other cabinet's count is network data: a count outside the cells is clamped.
            m_Rival.count = Clamp(int32_t(int8_t(c.m_ValueA & 0xFF)), 0, CHIKIN_CELLS);
            m_Rival.timedOut = int32_t(int8_t((c.m_ValueA >> 8) & 0xFF));
            m_iRivalKnown = 1;
        } else {
            m_iOwnDecided = 1;
        }
    }
    if (m_iOwnDecided && m_iRivalKnown) {
        RequestState(CHIKIN_RIVAL_FILL, 0);
    }
}

// ---- [roulette]

void CQuizChikin::EnterRoulette()
{
    if (m_iRevealMode) {
        m_Text = nullptr;
    }
    QuizFx_PlaySe("se/k_tsumiage7.adx", 430);
    // Starting on the last cell makes the first step wrap round to cell 0.
    m_iRoulettePos = 9;
    m_fPhaseClock = m_fStepAccum = 0.0f;
    m_iPhase = 0;
    m_iRouletteStopped = 0;
    // The cell where the slowest phase begins, 0 to 5 cells before the answer as the seed decides.
    // With 8 steps and seed 15 it is (8 - 3 + 9) % 10 = 4, three cells before the answer's index
    // 7. Adding 9 covers both the 0-based index and the wrap below 0.
    m_iSlowPos = (m_Place.steps - m_iSeed % 6 + 9) % 10;
    m_iSnarePort = QuizFx_PlaySe("se/Snare_Roll01_l.adx", 347);
    QuizMgr_ReqCharaReaction(34, 0, 0, 0);
    QuizMgr_ReqCharaReaction(34, 1, 0, 0);
}

void CQuizChikin::UpdateRoulette()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_fPhaseClock += dt;
    m_fStepAccum += dt;
    // Several steps can fall in one frame, since the first periods are shorter than a frame. Both
    // position checks come before each step, so neither the slow cell nor the answer's cell can be
    // jumped over.
    while (!m_iRouletteStopped) {
        if (m_iPhase == 5 && m_iRoulettePos == m_iSlowPos) {
            m_iPhase = 6;
        }
        if (m_iPhase == 6 && m_iRoulettePos + 1 == m_Place.steps) {
            m_iRouletteStopped = 1;
            break;
        }
        if (m_fStepAccum < kRoulettePeriod[m_iPhase]) {
            break;
        }
        m_iRoulettePos = (m_iRoulettePos + 1) % CHIKIN_CELLS;
        m_fStepAccum -= kRoulettePeriod[m_iPhase];
    }
    // Phases 0 to 4 advance by time, 40 frames in all. Phase 5 waits for the slow cell and phase 6
    // for the answer's cell, so the clock no longer drives them.
    while (m_iPhase <= 4 && m_fPhaseClock > kPhaseFrames) {
        m_fPhaseClock -= kPhaseFrames;
        m_iPhase++;
    }
    // With the answer on a cell, the roulette stops after roughly 140 frames at the latest. With
    // steps at 0 no position matches, and the limit of 300 frames is what ends the state.
    if (m_iRouletteStopped || GetStateTime() > kRouletteLimit) {
        RequestState(CHIKIN_JUDGE, 0);
    }
    m_Gauge.Command(18, m_iRoulettePos, 0);
}

// ---- [judge and marks]

void CQuizChikin::Judge()
{
    if (m_iRevealMode) {
        m_iAnswerShown = 1;
    }
    // The light is put on the answer's cell outright, because the roulette may have ended on its
    // limit and the tutorial runs a light of its own.
    m_Gauge.Command(18, m_Place.steps - 1, 0);
    m_Gauge.Command(19, 0, 0);
    QuizFx_PlaySe("se/k_tsumiage8.adx", 431);
    QuizFx_PlaySe("se/seikai_hapyo.adx", 484);
    Side* sides[2] = {&m_Own, &m_Rival};
    for (int32_t s = 0; s < 2; s++) {
        const int32_t cmd = s == 0 ? 1 : 2;
        for (int32_t i = 1; i <= CHIKIN_CELLS; i++) {
            const int32_t v = m_Place.start + i * m_Place.step;
            if (v == m_Place.answer) {
                // The answer's cell is marked on both boards, with 5 for a side that stopped on it
                // and 6 for one that did not. Lit cells above it get 7. With the answer on cell 8
                // and a count of 9, cell 8 gets 6 and cell 9 gets 7.
                m_Gauge.Command(cmd, i - 1, sides[s]->count == i ? 5 : 6);
                if (s == 0) {
                    m_Gauge.Command(9, i - 1, 0);
                }
            } else if (v > m_Place.answer && sides[s]->count >= i) {
                m_Gauge.Command(cmd, i - 1, 7);
            }
        }
    }
    for (int32_t s = 0; s < 2; s++) {
        Side& side = *sides[s];
        // A count of 0 gives the start value itself, which is under the answer whenever the answer
        // has a cell. The results set here drive EnterMark, EnterResult and the length of the mark
        // state.
        side.value = m_Place.start + m_Place.step * side.count;
        side.result = side.value == m_Place.answer ? 1 : side.value > m_Place.answer ? 2 : 0;
        if (s == 0 && side.result == 1) {
            QuizFx_PlaySe("se/chikin_bingo.adx", 379);
        }
    }
    // The closer mark is given here just when both are under, where the higher count is the nearer
    // one and equal counts get none. When one side is over, EnterMark gives it to the other.
    if (m_Own.result == 0 && m_Rival.result == 0) {
        if (m_Own.count > m_Rival.count) {
            QuizFx_PlaySe("se/Hayai.adx", 271);
            m_Gauge.Command(4, 0, 1);
        } else if (m_Rival.count > m_Own.count) {
            QuizFx_PlaySe("se/Osoi.adx", 327);
            m_Gauge.Command(4, 1, 1);
        }
    }
}

void CQuizChikin::SideReaction(int32_t side, int32_t code)
{
    Side& s = side == 0 ? m_Own : m_Rival;
    // A side that reacted to its exact hit or overshoot in EnterMark does not react again at the
    // result.
    if (!s.reacted) {
        QuizMgr_ReqCharaReaction(code, side, s.timedOut, 0);
    }
}

void CQuizChikin::EnterMark()
{
    Side* sides[2] = {&m_Own, &m_Rival};
    // One voice serves both sides. The own side comes first, so its exact hit or overshoot is the
    // one spoken when both have something to announce.
    bool voiced = false;
    for (int32_t s = 0; s < 2; s++) {
        Side& side = *sides[s];
        const Side& other = *sides[1 - s];
        if (side.result == 1) {
            m_Gauge.Command(10, s, 0);
            QuizMgr_ReqCharaReaction(36, s, side.timedOut, 0);
            if (!voiced) {
                QuizFx_PlayVoice("system_mirk/200000070.adx", 70);
                voiced = true;
            }
            if (s == 0) {
                Lamp_SetPattern(16);
            }
            side.reacted = 1;
            VsDetailLog_AddEvent(s == 0 ? EV_OWN_EXACT : EV_RIVAL_EXACT, 0);
        } else if (side.result == 2) {
            // The count is negated here, where the rival's fill passes it positive to the same
            // command.
            m_Gauge.Command(8, s, -side.count);
            m_Gauge.Command(11, s, 0);
            QuizFx_PlaySe("se/chikin_over.adx", 380);
            QuizMgr_ReqCharaReaction(37, s, side.timedOut, 0);
            if (!voiced) {
                QuizFx_PlayVoice("system_mirk/200000071.adx", 71);
                voiced = true;
            }
            if (other.result == 0) {
                m_Gauge.Command(4, 1 - s, 1);
            }
            if (s == 0) {
                Lamp_SetPattern(15);
            }
            side.reacted = 1;
            VsDetailLog_AddEvent(s == 0 ? EV_OWN_OVER : EV_RIVAL_OVER, 0);
        } else {
            // An under guess is logged with the cells it fell short by: answer on cell 8 and 5 lit
            // give 3.
            VsDetailLog_AddEvent(s == 0 ? EV_OWN_UNDER : EV_RIVAL_UNDER, m_Place.steps - side.count);
        }
    }
}

// ---- [result]

void CQuizChikin::EnterResult()
{
    // An overshoot scores as 0. Among the rest the higher count is closer, and an exact hit is the
    // highest possible, so comparing counts is enough. With the answer on cell 8, 9 against 3
    // becomes 0 against 3 and loses. Two overshoots draw, and so does an overshoot against a count
    // of 0.
    const int32_t e = m_Own.result == 2 ? 0 : m_Own.count;
    const int32_t f = m_Rival.result == 2 ? 0 : m_Rival.count;
    if (e == f) {
        // The draw's judge effect plays its sound and voice.
        PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
        VsDetailLog_AddEvent(EV_DRAW, 0);
        GameMgr_SetQuizOutcome(8);
        SideReaction(0, 38);
        SideReaction(1, 38);
    } else if (e > f) {
        PlayJudgeEffect(5, 0, 0, 0);
        QuizFx_PlaySe("se/Win.adx", 366);
        QuizMgr_Event(2, 10, 0, 3);
        Lamp_SetPattern(14);
        SideReaction(0, 35);
        SideReaction(1, 37);
        SetQuizWin(1);
        VsDetailLog_AddEvent(EV_OWN_WIN, 0);
        GameMgr_SetQuizOutcome(1);
    } else {
        PlayJudgeEffect(6, 0, 0, 0);
        QuizFx_PlaySe("se/Lose.adx", 306);
        QuizMgr_Event(3, 10, 0, 3);
        Lamp_SetPattern(15);
        SideReaction(0, 37);
        SideReaction(1, 35);
        SetQuizWin(0);
        VsDetailLog_AddEvent(EV_OWN_LOSS, 0);
        GameMgr_SetQuizOutcome(2);
    }
    // The distances are signed: positive for cells short, 0 for exact, negative for cells over.
    Game_AddMyChikinAnswer(0, m_Place.steps - m_Own.count);
    Game_AddRivalChikinAnswer(0, m_Place.steps - m_Rival.count);
    BookLog_Printf("-R %d,%d,%d", m_Place.steps, m_Own.count, m_Rival.count);
}

// ---- [states]

void CQuizChikin::InitState()
{
    switch (GetState()) {
    case CHIKIN_INTRO:
        if (m_iTutorial) {
            Tutorial_SetMessage("早押しボタンを押すたびに、\n目盛りがアップします。");
            QuizFx_PlayVoice("system_mirk/200000097.adx", 98);
        }
        m_Gauge.Command(0, 0, 0);
        break;
    case CHIKIN_PRESS:
        // The answer time is in hundredths of a second and the timer runs in frames at 60 a
        // second: 1000 becomes 600 frames. The reports in the decided state convert back with the
        // inverse factor.
        StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, 0);
        QuizMgr_SetAnswerType(3);
        QuizMgr_ReqCharaReaction(3, 0, 0, 0);
        Lamp_SetPattern(23);
        break;
    case CHIKIN_DECIDED: {
        QuizMgr_ReqCharaReaction(30, 0, m_Own.timedOut, 0);
        QuizMgr_ReqCharaReaction(33, 0, m_Own.timedOut, 0);
        m_Gauge.Command(6, 0, 0);
        SendAnswerTime(1, int32_t(m_fTimeUsed * 100.0f / 60.0f), 200, 500);
        if (QuizMgr_CheckGameKind()) {
            const float limit = float(GetAnswerTime()) * 60.0f / 100.0f;
            // The opponent played here has no real press time, so one is drawn from the last
            // quarter of the limit.
            const float t = WzMisc::RandomRangeF(0.75f * limit, limit);
            SendAnswerTime(0, int32_t(t * 100.0f / 60.0f), 200, 500);
        }
        break;
    }
    case CHIKIN_EXCHANGE: EnterExchange(); break;
    // This state comes before the roulette, although its enum value comes after it. The order of
    // play is set by the requests in UpdateState, not by the numbers.
    case CHIKIN_RIVAL_FILL:
        m_Gauge.Command(16, 0, 0);
        QuizMgr_ReqCharaReaction(33, 1, m_Rival.timedOut, 0);
        m_Gauge.Command(8, 1, m_Rival.count);
        break;
    case CHIKIN_ROULETTE: EnterRoulette(); break;
    case CHIKIN_JUDGE: Judge(); break;
    case CHIKIN_MARK: EnterMark(); break;
    case CHIKIN_RESULT: EnterResult(); break;
    case CHIKIN_TUTORIAL:
        m_Own.count = 0;
        QuizMgr_ReqCharaReaction(3, 0, 0, 0);
        StartTimeLimit(300.0f, 1, 1, -1);
        break;
    default: break;
    }
}

void CQuizChikin::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case CHIKIN_INTRO:
        if (t > 30.0f) {
            RequestState(m_iTutorial ? CHIKIN_TUTORIAL : CHIKIN_PRESS, 0);
        }
        break;
    case CHIKIN_PRESS: Press(); break;
    case CHIKIN_DECIDED:
        if (t > 60.0f) {
            RequestState(CHIKIN_EXCHANGE, 0);
        }
        break;
    case CHIKIN_EXCHANGE: UpdateExchange(); break;
    case CHIKIN_RIVAL_FILL:
        if (t > 60.0f) {
            RequestState(CHIKIN_ROULETTE, 0);
        }
        break;
    case CHIKIN_ROULETTE: UpdateRoulette(); break;
    case CHIKIN_JUDGE:
        if (t > 10.0f) {
            RequestState(CHIKIN_MARK, 0);
        }
        break;
    case CHIKIN_MARK: {
        const bool neitherOver = m_Own.result == 0 && m_Rival.result == 0;
        const bool noExact = m_Own.result != 1 && m_Rival.result != 1;
        // The more there is to show, the longer the marks stay: 60 frames when both are under, 90
        // when someone is over and nobody exact, 120 with an exact hit.
        if (t > (neitherOver ? 60.0f : noExact ? 90.0f : 120.0f)) {
            RequestState(CHIKIN_RESULT, 0);
        }
        break;
    }
    case CHIKIN_RESULT:
        // The flag keeps Finish to a single call, since this condition stays true on the frames
        // that follow.
        if (t > 120.0f && !m_iSubStepDone) {
            m_iSubStepDone = 1;
            Finish();
        }
        break;
    case CHIKIN_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

void CQuizChikin::ExitState()
{
    switch (GetState()) {
    case CHIKIN_PRESS:
        StopTimeLimit();
        QuizMgr_SetAnswerType(0);
        // The timeout flag has to be settled on leaving the press state, because the decided
        // state's reactions and the exchange message read it.
        m_Own.timedOut = m_fTimeLeft <= 0.0f ? 1 : 0;
        QuizMgr_ReqCharaReaction(31, 0, 0, 0);
        Lamp_Reset();
        break;
    case CHIKIN_RIVAL_FILL:
        m_Gauge.Command(17, 0, 0);
        if (m_iRevealMode) {
            m_Gauge.Command(7, 0, 0);
        }
        break;
    case CHIKIN_ROULETTE:
        if (m_iSnarePort >= 0) {
            SoundMgr_StopPort(m_iSnarePort);
            m_iSnarePort = -1;
        }
        break;
    case CHIKIN_MARK:
        // The exact-hit bonus is independent of the win: two exact hits draw, and both sides still
        // get theirs.
        if (m_Own.result == 1) {
            QuizMgr_Event(2, 5, 0, 4);
        }
        if (m_Rival.result == 1) {
            QuizMgr_Event(3, 5, 0, 4);
        }
        break;
    default: break;
    }
}

// ---- the tutorial script

void CQuizChikin::UpdateTutorial()
{
    const float t = GetStateTime();
    // The scripted press repeats the steps of Press, but without its QuizMgr_Event call and
    // without a decision at the end. A change to the press effects has to be made in both places.
    auto autoPress = [this] {
        PlayRaceSound(m_Own.count);
        m_Gauge.Command(1, m_Own.count, 0);
        m_Own.count++;
        if (m_Own.count == 1) {
            QuizMgr_ReqCharaReaction(29, 0, 0, 0);
            m_Gauge.Command(12, 0, 0);
        }
        QuizMgr_ReqCharaReaction(32, 0, 0, 0);
    };
    switch (m_iSubStep) {
    case 0:
        // The wait grows with the count, so the five presses fall just after frames 60, 84, 108,
        // 132 and 156.
        if (t > 60.0f + 24.0f * float(m_Own.count)) {
            autoPress();
            if (m_Own.count == 5) {
                NextStep();
            }
        }
        break;
    case 1:
        if (t > 45.0f) {
            Tutorial_ShowBalloon(0, 2, 723.0f, 580.0f);
            NextStep();
        }
        break;
    case 2:
        if (Tutorial_IsBalloonDone(0)) {
            StopTimeLimit();
            QuizFx_PlaySe("se/20_Kettei.adx", 22);
            m_Gauge.Command(13, 0, 0);
            m_Gauge.Command(6, 0, 0);
            m_Own.timedOut = 0;
            QuizMgr_ReqCharaReaction(31, 0, 0, 0);
            QuizMgr_ReqCharaReaction(30, 0, 0, 0);
            QuizMgr_ReqCharaReaction(33, 0, 0, 0);
            NextStep();
        }
        break;
    case 3:
        if (t > 45.0f) {
            Tutorial_HideBalloon(0);
            m_Rival.timedOut = 0;
            QuizMgr_ReqCharaReaction(34, 0, 0, 0);
            QuizMgr_ReqCharaReaction(34, 1, 0, 0);
            m_Text = nullptr;
            // The first example has both sides under the answer on cell 8: 5 against 3, which
            // Judge marks as closer for the own side.
            m_Rival.count = 3;
            m_Gauge.Command(7, 0, 0);
            m_Gauge.Command(8, 1, 3);
            QuizFx_PlaySe("se/k_tsumiage7.adx", 430);
            m_iSnarePort = QuizFx_PlaySe("se/Snare_Roll01_l.adx", 347);
            m_Gauge.Command(17, 0, 0);
            NextStep();
        }
        break;
    case 4:
        // A light of its own, one cell every 1.5 frames, stands in for UpdateRoulette here. Judge
        // then puts it on the answer's cell.
        m_Gauge.Command(18, int32_t(t / 1.5f) % CHIKIN_CELLS, 0);
        if (t > 100.0f) {
            if (m_iSnarePort >= 0) {
                SoundMgr_StopPort(m_iSnarePort);
                m_iSnarePort = -1;
            }
            Tutorial_SetMessage("より正解に近いプレイヤーがポイント獲得です。");
            QuizFx_PlayVoice("system_mirk/200000098.adx", 99);
            QuizFx_PlaySe("se/Hayai.adx", 271);
            m_Gauge.Command(17, 0, 0);
            Judge();
            NextStep();
        }
        break;
    case 5:
        if (t > 120.0f) {
            QuizFx_PlaySe("se/Win.adx", 366);
            PlayJudgeEffect(5, 0, 0, 0);
            QuizMgr_ReqCharaReaction(35, 0, 0, 0);
            QuizMgr_ReqCharaReaction(37, 1, 0, 0);
            NextStep();
        }
        break;
    case 6:
        if (t > 90.0f) {
            Tutorial_SetPointer(0);
            NextStep();
        }
        break;
    case 7:
        if (t > 30.0f) {
            QuizMgr_ReqCharaReaction(1, 0, 0, 0);
            // The second example overshoots by one cell. The first five cells were lit by the
            // scripted presses and index 7 was marked by the first judging, so just 5, 6 and 8 are
            // still to be lit.
            m_Own.count = 9;
            for (int32_t cell : {5, 6, 8}) {
                m_Gauge.Command(1, cell, 0);
            }
            m_Gauge.Command(6, 0, 0);
            m_Gauge.Command(7, 0, 0);
            m_Gauge.Command(2, 3, 1);
            NextStep();
        }
        break;
    case 8:
        if (t > 30.0f) {
            Tutorial_SetPointer(1);
            Tutorial_SetMessage("ただし、正解をオーバーすると、\nポイントを獲得できません。");
            QuizFx_PlayVoice("system_mirk/200000100.adx", 101);
            // The closer mark from the first example is taken back before judging again, as Judge
            // sets that mark but does not clear it.
            m_Gauge.Command(4, 0, 0);
            Judge();
            QuizMgr_ReqCharaReaction(34, 0, 0, 0);
            QuizMgr_ReqCharaReaction(34, 1, 0, 0);
            NextStep();
        }
        break;
    case 9:
        if (t > 120.0f) {
            // The script does not enter the mark state, so it repeats that state's overshoot
            // effects here and gives the closer mark to the rival.
            m_Gauge.Command(8, 0, -m_Own.count);
            m_Gauge.Command(11, 0, 0);
            m_Gauge.Command(4, 1, 1);
            QuizFx_PlaySe("se/chikin_over.adx", 380);
            QuizMgr_ReqCharaReaction(37, 0, 0, 0);
            NextStep();
        }
        break;
    case 10:
        if (t > 90.0f) {
            QuizFx_PlaySe("se/Lose.adx", 306);
            PlayJudgeEffect(6, 0, 0, 0);
            QuizMgr_ReqCharaReaction(35, 1, 0, 0);
            NextStep();
        }
        break;
    case 11:
        if (t > 180.0f) {
            Finish();
            NextStep();
        }
        break;
    default: break;
    }
}
