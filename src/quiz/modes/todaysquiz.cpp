// todaysquiz.cpp -- today's quiz: the day's selection, and the screen that shows it (set-up once
// its banks are in, the states from slide-in to slide-out, the countdown, the touch, drawing)
//
// [selection] [construction] [set-up] [states] [countdown] [touch] [draw]
#include "quiz/modes/todaysquiz.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "devices/lamp.h"
#include "displays/ingame/todayquizdata.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/generalbar.h"
#include "gameparam/gameparam.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/panels/yontaku.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/offscreen.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Length of the countdown in updates, not in frame time: StepCountdown takes off exactly 1 per
// update. The gauge ratio, the mosaic block and the zoom all divide by it, so changing it rescales
// all three together.
constexpr float kCountdownFrames = 600.0f;
constexpr int32_t kFirstBeep = 180;
constexpr int32_t kBeepStep = 60;
constexpr int32_t kKindToday = 41;
constexpr int32_t kFormatTwoPictures = 7;
constexpr int32_t kFormatText = 1;
constexpr int32_t kEffectSize = 512;
constexpr int32_t kTodaysImageSet = 64;
// Bits of the question's m_iFlags that Setup tests for a two-picture question. Captions use bit 0
// of the same field, tested there as a literal.
constexpr int32_t kFlagMosaic = 0x10, kFlagZoom = 0x20, kFlagKeep = 0x40;

// The selection lives outside the screen object, so it can be set before a screen exists and read
// after it has gone. Setup reads both values once and may replace g_id with a drawn question.
int32_t g_id;
int32_t g_seed;
// Set by the constructor and cleared by TodaysQuiz_Destroy or the destructor. The query functions
// below test it first, so they can be called with no screen up.
CTodaysQuiz* g_pToday;
// The gauge record the timer display reads: {ratio, 0, 1.0}.
float g_gauge[3] = {1.0f, 0.0f, 1.0f};

// Indexes into kSprites and m_Sprites. The gaps are deliberate: 2 to 4 are the three text buttons
// and 5 to 6 the two picture buttons, which Button() reaches by adding to SP_BUTTON1 or
// SP_PICTURE1.
enum { SP_PLATE, SP_BASE, SP_BUTTON1, SP_PICTURE1 = 5, SP_NAME = 7, SP_FRAME = 8 };
struct SpriteRow {
    const char* chart;
    const char* anim;
    int32_t clip, priority;
};
const char kChart[] = "todaysquiz/PXC/Wzv2_TodaysQuiz";
const char kTex[] = "todaysquiz/TEX/Wzv2_TodaysQuiz";
const char kNameChart[] = "todaysquiz/PXC/Wzv2_ZgZgNET_TodaysQuiz";
const char kNameTex[] = "todaysquiz/TEX/Wzv2_ZgZgNET_TodaysQuiz";
// The row order must match the enum above, because Setup pairs row i with m_Sprites[i]. Texts and
// pictures take their draw priority from these values minus a small offset, so moving a sprite's
// priority moves what is drawn on it as well.
const SpriteRow kSprites[9] = {
    {kChart, "todaysquiz/PXA/TodaysQuiz_plate", 0, 4990},
    {kChart, "todaysquiz/PXA/TodaysQuiz_Button_Base", 2, 5000},
    {kChart, "todaysquiz/PXA/TodaysQuiz_Button_01", 2, 4998},
    {kChart, "todaysquiz/PXA/TodaysQuiz_Button_02", 2, 4998},
    {kChart, "todaysquiz/PXA/TodaysQuiz_Button_03", 2, 4998},
    {kChart, "todaysquiz/PXA/TodaysQuiz_Button2_01", 2, 4998},
    {kChart, "todaysquiz/PXA/TodaysQuiz_Button2_02", 2, 4998},
    {kNameChart, "todaysquiz/PXA/Wz_ZgZgNET_TodaysQuiz_waku", 0, 5000},
    {kNameChart, "todaysquiz/PXA/Wz_ZgZgNET_TodaysQuiz_waku1", 0, 4980},
};

// The slide-in's announcer: the file without an author (row, column) and with one (column).
struct VoiceRow {
    const char* plain;
    int32_t row, column;
    const char* author;
    int32_t authorColumn;
};
// State 0 picks a row with jbRandomInt(10), so that argument must follow the table's size.
const VoiceRow kVoices[10] = {
    {"voice_m1/4100113300.adx", 4, 221, "voice_m1/4100113301.adx", 222},
    {"voice_m2/4100213300.adx", 5, 225, "voice_m2/4100213301.adx", 226},
    {"voice_m3/4100313300.adx", 6, 227, "voice_m3/4100313301.adx", 228},
    {"voice_m4/4100413300.adx", 7, 224, "voice_m4/4100413301.adx", 225},
    {"voice_m5/4100513300.adx", 8, 231, "voice_m5/4100513301.adx", 232},
    {"voice_w1/4110113300.adx", 9, 233, "voice_w1/4110113301.adx", 234},
    {"voice_w2/4110213300.adx", 10, 231, "voice_w2/4110213301.adx", 232},
    {"voice_w3/4110313300.adx", 11, 234, "voice_w3/4110313301.adx", 235},
    {"voice_w4/4110413300.adx", 12, 235, "voice_w4/4110413301.adx", 236},
    {"voice_w5/4110513300.adx", 13, 232, "voice_w5/4110513301.adx", 233},
};

// Display requests are arrays of int32_t, so a float travels as its bit pattern: 1.0f becomes
// 0x3F800000. A plain cast would send the integer 1 instead.
int32_t FloatBits(float f)
{
    int32_t i;
    memcpy(&i, &f, sizeof i);
    return i;
}

void Request(int32_t slot, int32_t action, const int32_t* data = nullptr)
{
    // A request without data still hands over five zeros, the same length as the records
    // StepCountdown builds, and never a null pointer.
    static const int32_t kEmpty[5] = {};
    ScrDspMgr_Request(slot, action, data != nullptr ? data : kEmpty);
}

// Rewound, visible, looping, nothing queued, not hiding: clip 0 followed by clip 2.
void Appear(CSprite* s)
{
    s->ClearNextClip();
    s->SetFrame(0.0f);
    s->SetVisible(1);
    s->SetLoop(1);
    s->SetAutoHide(0);
    s->SetClip(0);
    s->SetNextClip(2);
}

// Nothing queued, rewound, looping, clip 1, hidden when it ends.
void Leave(CSprite* s)
{
    s->ClearNextClip();
    s->SetFrame(0.0f);
    s->SetLoop(1);
    s->SetClip(1);
    s->SetAutoHide(1);
}

// Unlike Appear, this leaves any queued clip alone and queues none itself. It serves the plate,
// which changes clip from state to state.
void ShowOn(CSprite* s, int32_t clip)
{
    s->SetFrame(0.0f);
    s->SetVisible(1);
    s->SetLoop(1);
    s->SetAutoHide(0);
    s->SetClip(clip);
}

// Takes the port by reference and leaves -1 in it, so stopping the same sound twice does nothing
// the second time. The touch, the end of the countdown and the destructor can all reach the same
// port and rely on this.
void StopPort(int32_t& port)
{
    if (port >= 0) {
        SoundMgr_StopPort(port);
    }
    port = -1;
}

constexpr int32_t kTextFont = 1;
constexpr float kLineWidth = TODAYQUIZ_LINE_WIDTH, kPictureW = TODAYQUIZ_PICTURE_W, kPictureH = TODAYQUIZ_PICTURE_H;

// A text rendered into a texture of its own (font 1).
CTextTexture* MakeText(int32_t w, int32_t h, const char* text, float size)
{
    return WzMisc::NewTextTexture(w, h, kTextFont, text, size);
}
using WzMisc::FreeTextTexture;

// At most `limit` wide: the scale min(1, limit / its text's width).
void FitTo(CTextTexture* t, float limit)
{
    // A text 2560 wide with a limit of 1280 gets 0.5, on both axes, so it also becomes lower. An
    // empty text has width 0 and keeps scale 1, which avoids the division by zero.
    const float s = t->textWidth > 0 && float(t->textWidth) > limit ? limit / float(t->textWidth) : 1.0f;
    t->scaleX = t->scaleY = s;
}

// The bytes of the Shift-JIS character at c: a lead byte and its trail are one.
size_t CharBytes(const char* c)
{
    const uint8_t b = uint8_t(c[0]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    // A lead byte right before the terminator counts as one byte, so a walk over a truncated text
    // stops at its end instead of stepping over it. Bytes 0xA1 to 0xDF, the half-width katakana,
    // are single.
    return lead && c[1] != 0 ? 2 : 1;
}

// Counts characters, not bytes: one ASCII letter followed by one kanji is three bytes and gives 2.
int32_t CharCount(const char* text)
{
    int32_t n = 0;
    for (size_t o = 0; text[o] != 0; o += CharBytes(text + o)) {
        ++n;
    }
    return n;
}

// An element's place on the screen; false when the sprite has none.
bool ElementAt(CSprite& s, int32_t element, float* x, float* y)
{
    // On failure x and y are left as the caller set them.
    const SpriteElementValues* v = s.GetElementValues(element);
    if (v == nullptr) {
        return false;
    }
    *x = v->x;
    *y = v->y;
    return true;
}

} // namespace

// ---- [selection]

void TodaysQuiz_SetDate(int32_t)
{
    // The id must be read first, because the seed is derived with it. The date argument is not
    // used.
    g_id = TodaysQuiz_Read(g_pGameParam);
    g_seed = TodaysQuiz_GetTimeSeed(g_pGameParam, g_id);
}

// Go by the values here, not the names: this returns the question id that Setup loads, and
// TodaysQuiz_GetQuizId returns the seed.
int32_t TodaysQuiz_GetLine() { return g_id; }
int32_t TodaysQuiz_GetQuizId() { return g_seed; }
void TodaysQuiz_SetQuestionId(int32_t id) { g_id = id; }
void TodaysQuiz_SetSeed(int32_t seed) { g_seed = seed; }

void TodaysQuiz_Create(PnTask* parent)
{
    if (g_pToday == nullptr) {
        // The result is not stored because the constructor puts itself into g_pToday. A second
        // call while a screen exists does nothing.
        new CTodaysQuiz(parent);
    }
}

void TodaysQuiz_Destroy()
{
    if (g_pToday != nullptr) {
        g_pToday->Kill();
        // Cleared here so that the queries report no screen from this point on and
        // TodaysQuiz_Create can make a new one, whenever the task itself is destroyed.
        g_pToday = nullptr;
    }
}

// Stays 0 when the time runs out; only a touch on a button sets it. It tells that a button was
// touched, not which one.
int32_t TodaysQuiz_IsAnswered() { return g_pToday != nullptr ? g_pToday->m_bAnswered : 0; }
int32_t TodaysQuiz_IsEnd() { return g_pToday != nullptr ? g_pToday->m_bEnd : 0; }
// Having no screen counts as closing, whereas the two queries above answer 0 in that case. With a
// screen it holds only while the fade-out runs, since StepFade returns the fade state to 0 at its
// end.
int32_t TodaysQuiz_IsClosing() { return g_pToday == nullptr || g_pToday->m_uFadeState == 4 ? 1 : 0; }
CTodaysQuiz* TodaysQuiz_Get() { return g_pToday; }

float TodaysQuiz_MosaicBlock(float timeLeft)
{
    // The block size shrinks with the time left: 600 gives 60, 512/60 is cut to 8 and the result
    // is 64. At 300 it is 30, then 17, and about 30.1. From 10 downwards it is 1. Cutting to a
    // whole number makes the blocks divide the 512 texture evenly.
    const float cells = timeLeft / kCountdownFrames * 60.0f;
    return 512.0f / float(int32_t(512.0f / (cells > 1.0f ? cells : 1.0f)));
}

// ---- [construction]

CTodaysQuiz::CTodaysQuiz(PnTask* parent) : PnTask(parent), m_Data(static_cast<const char*>(nullptr))
{
    // Registered before anything else, as TodaysQuiz_Create relies on it.
    g_pToday = this;
    ScrDspMgr_Clear();
    // Both requests are only started here. Update waits until the two banks are in before it runs
    // Setup, and the destructor frees both.
    DataBankMgr_ReqLoad("todaysquiz", 0, 0);
    DataBankMgr_ReqLoad("question_yontaku", 0, 0);
    for (int32_t i = 0; i < 2; i++) {
        m_fFocusU[i] = jbRandomFloat(1.0f);
        m_fFocusV[i] = jbRandomFloat(1.0f);
    }
    TouchArea_Init(&m_TouchArea);
    TouchArea_SetGroup(&m_TouchArea, "today/today2");
    jbSetRandomFloatSeed(uint64_t(WzMisc::GetUintTime() / 100));
}

CTodaysQuiz::~CTodaysQuiz()
{
    ScrDspMgr_Clear();
    // After a touch the flag may still be set although the port is already stopped; StopPort has
    // left -1 there, so this is harmless.
    if (m_bCountdown) {
        StopPort(m_iCountdownPort);
    }
    StopPort(m_iEffectPort);
    for (CPictureEffect*& e : m_pEffect) {
        delete e;
        e = nullptr;
    }
    for (HyTexture*& t : m_pImage) {
        if (t != nullptr) {
            t->Release();
            t = nullptr;
        }
    }
    for (CTextTexture** set : {m_pCaption, m_pCaptionShade, m_pChoiceTex, m_pAuthorTex}) {
        for (int32_t i = 0; i < 3; i++) {
            FreeTextTexture(set[i]);
        }
    }
    for (CTextTexture*& t : m_pLineTex) {
        FreeTextTexture(t);
    }
    TouchArea_Destroy(&m_TouchArea);
    DataBankMgr_ReqFree("todaysquiz", 0);
    DataBankMgr_ReqFree("question_yontaku", 0);
    QuizMgr_DeleteEffect(-1);
    // The manager keeps no pointer to this screen's data.
    if (QuizMgr_GetTodaysQuizData() == &m_Data) {
        QuizMgr_SetTodaysQuizData(nullptr);
    }
    // A newer screen may have registered itself after TodaysQuiz_Destroy cleared the pointer, so
    // only this object's own entry is removed.
    if (g_pToday == this) {
        g_pToday = nullptr;
    }
}

// Maps a button number to the sprite set in use: number 1 is sprite 3 with three choices and
// sprite 6 with two. It depends on m_bTwoChoice, so it gives the right sprite only after Setup has
// settled the layout.
CSprite* CTodaysQuiz::Button(int32_t i) { return &m_Sprites[(m_bTwoChoice ? SP_PICTURE1 : SP_BUTTON1) + i]; }

// ---- [set-up]

void CTodaysQuiz::Setup()
{
    if (GeneralBar_GetPartState(0) == 0) {
        const GeneralBarParam none{};
        GeneralBar_SendCommand(0, 1, &none);
    }
    for (int32_t i = 0; i < 9; i++) {
        const SpriteRow& r = kSprites[i];
        CSprite& s = m_Sprites[i];
        // The comparison of r.chart with kChart is one of addresses, not text. It works because
        // the table stores the array itself, so a row must name kChart or kNameChart and not
        // repeat the string.
        s.Setup(DataBankMgr_GetPxc(r.chart), DataBankMgr_GetPxa(r.anim),
                DataBankMgr_GetTex(r.chart == kChart ? kTex : kNameTex), 1, 1.0f, r.priority);
        s.SetClip(r.clip);
        s.SetPriority(r.priority);
        s.SetFrame(0.0f);
        s.Evaluate(0);
        // Everything starts hidden. StepState shows the sprites as their turn comes, and the
        // button set that this layout does not use is never shown.
        s.SetVisible(0);
    }
    // Set near the top because the three-choice path returns early; whichever way Setup ends,
    // Update will not run it again.
    m_bReady = 1;
    // A stored id that cannot be shown is replaced by a drawn question.
    uint8_t rec[16] = {};
    // The tests run left to right, so rec[8] is looked at only after the record has been read.
    if (!QuizMgr_IsValidQuizId(g_id, 0) || !QuizMgr_GetIndexRecord(rec, g_id) ||
        (rec[8] != kFormatTwoPictures && rec[8] != kFormatText)) {
        g_id = QuizMgr_LotQuiz(kKindToday, 7, 9, 0, -1, -1);
        // The record is read again for the new id, because rec[8] decides the layout below when no
        // data of the day can be loaded.
        QuizMgr_GetIndexRecord(rec, g_id);
    }
    m_pPanel = new CAnswerPanelYontaku(this);
    m_pPanel->Command(ANSCMD_THREE_CHOICES, 0, 0);
    // The cast through uint32_t stops sign extension: a seed of -1 is passed as 0xFFFFFFFF, not as
    // 64 set bits.
    m_pPanel->LoadQuestion(g_id, uint64_t(uint32_t(g_seed)));
    // Points into the panel, so it is valid only as long as the panel exists. The panel supplies
    // the question, while its own question and choices are switched off and this screen draws
    // them.
    m_pQuestion = &m_pPanel->m_Question;
    m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
    m_pPanel->Command(ANSCMD_CHOICES_OFF, 0, 0);
    // m_Data is registered with the manager before the load and read only when the load succeeds.
    // The destructor takes the registration back, since m_Data dies with this object.
    QuizMgr_SetTodaysQuizData(&m_Data);
    if (m_pQuestion->LoadTodaysQuiz(0)) {
        m_bTwoChoice = m_Data.type == 0 ? 1 : 0;
        m_bSpecialPlate = m_Data.special == 1 ? 1 : 0;
        if (m_bSpecialPlate) {
            m_pSpecialTex = static_cast<HyTexture*>(QuizMgr_GetQuizImage(kTodaysImageSet, 0));
        }
        if (m_Data.user != 0) {
            m_bAuthor = 1;
            snprintf(m_szAuthor, sizeof m_szAuthor, "%s", m_Data.username);
            char line[128];
            snprintf(line, sizeof line, "%sさんからの問題", m_szAuthor);
            // Three textures for two places: the first two are the large name and the words after
            // it on the name sprite, the third is the complete line at the top of the plate.
            m_pAuthorTex[0] = MakeText(2048, 64, m_szAuthor, 64.0f);
            m_pAuthorTex[1] = MakeText(1280, 40, "さんからの問題", 40.0f);
            m_pAuthorTex[2] = MakeText(1280, 40, line, 40.0f);
        }
        m_bTodaysData = 1;
    } else {
        m_bTwoChoice = rec[8] == kFormatTwoPictures ? 1 : 0;
    }
    // The touch group must match the layout chosen above, because Phase1Pre uses the hit number
    // directly as a button number.
    TouchArea_SetGroup(&m_TouchArea, m_bTwoChoice ? "today/today2" : "today/today");
    // The question's first four lines.
    const char* t = m_pQuestion->GetText();
    // Lines after the fourth are dropped. "A\nB" fills two buffers and leaves the others as they
    // were; memcpy writes no terminator, so the buffers have to be zeroed beforehand. A newline
    // byte cannot be the trail byte of a Shift-JIS character, so the cut never splits one.
    for (int32_t line = 0; line < 4 && t != nullptr; line++) {
        const char* end = strchr(t, '\n');
        const size_t n = end != nullptr ? size_t(end - t) : strlen(t);
        memcpy(m_szLines[line], t, n < 1023 ? n : 1023);
        t = end != nullptr ? end + 1 : nullptr;
    }
    for (int32_t line = 0; line < 4; line++) {
        m_pLineTex[line] = MakeText(1280, 40, m_szLines[line], 40.0f);
    }
    const int32_t count = m_pQuestion->GetChoiceCount();
    if (!m_bTwoChoice) {
        for (int32_t i = 0; i < 3; i++) {
            int32_t o = i;
            if (m_bTodaysData) {
                // Three different choices in a drawn order.
                auto placed = [&](int32_t c) { return c == m_iPicked[0] || c == m_iPicked[1]; };
                // Ends because at most two of the three numbers are taken when the last one is
                // drawn. m_iPicked must start outside 0 to 2, or the first draws would refuse
                // numbers that nobody has taken.
                do {
                    o = int32_t(jbRandomInt(3));
                } while (placed(o));
            }
            // A slot without a choice is marked -1 and gets no texture; DrawTexts skips the null
            // pointer.
            m_iPicked[i] = o < count ? o : -1;
            if (m_iPicked[i] >= 0) {
                m_pChoiceTex[i] = MakeText(1280, 40, m_pQuestion->GetChoice(o)->GetText(), 40.0f);
            }
        }
        return;
    }
    // Mosaic wins when both bits are set. The result, 0, 1 or 2, also selects the effect's sound
    // in state 3 and the drawing path in DrawPictures.
    m_iEffect = m_pQuestion->m_iFlags & kFlagMosaic ? 1 : m_pQuestion->m_iFlags & kFlagZoom ? 2 : 0;
    m_bCaptions = m_pQuestion->m_iFlags & 1;
    for (int32_t i = 0; i < 2; i++) {
        int32_t o = i;
        if (m_bTodaysData && !(m_pQuestion->m_iFlags & kFlagKeep)) {
            do {
                // The second button is drawn again until it differs from the first: if the first
                // got 1, the second can only end as 0. With kFlagKeep, or without the day's data,
                // the order stays 0, 1.
                o = int32_t(jbRandomInt(2));
            } while (i == 1 && o == m_iPicked[0]);
        }
        m_iPicked[i] = o;
        if (o >= count) {
            continue;
        }
        const CQuizChoice* c = m_pQuestion->GetChoice(o);
        // Without the day's data the image set is the millions part of the question id: 12000345
        // gives set 12. An id below 1000000 gives 0, which the next test rejects, so that choice
        // falls back to its text.
        const int32_t set = m_bTodaysData ? c->m_iImageSlot : g_id / 1000000;
        if (set >= 1 && c->m_iImageNo >= 0) {
            m_pImage[i] = static_cast<HyTexture*>(QuizMgr_GetQuizImage(set, c->m_iImageNo));
            char credit[1024] = {};
            if (QuizMgr_GetCreditText(set, c->m_iValue, credit)) {
                // The credit line keeps what fits.
                const size_t n = strnlen(credit, sizeof m_szCredit[i] - 1);
                memcpy(m_szCredit[i], credit, n);
                m_szCredit[i][n] = '\0';
            }
        }
        // A button gets either its text or its picture, never both. Captions are made only for
        // pictures that exist.
        if (m_pImage[i] == nullptr) {
            m_pChoiceTex[i] = MakeText(1024, 64, c->GetText(), 48.0f);
        } else if (m_bCaptions) {
            m_pCaption[i] = MakeText(1280, 40, c->GetText(), 40.0f);
            m_pCaptionShade[i] = MakeText(1280, 40, c->GetText(), 40.0f);
        }
    }
    if (m_iEffect != 0) {
        for (CPictureEffect*& e : m_pEffect) {
            e = new CPictureEffect(kEffectSize, kEffectSize);
        }
    }
}

// ---- [states]

void CTodaysQuiz::EnterState(int32_t state)
{
    m_iState = state;
    // Update adds the frame time after StepState, so a state entered there sees a time above 0 on
    // the next update. That is why the states that act once test t > 0. A state entered from
    // StepCountdown, which runs after the addition, waits one update longer.
    m_fStateTime = 0.0f;
}

void CTodaysQuiz::StepState()
{
    const float t = m_fStateTime;
    switch (m_iState) {
    case 0:
        if (t > 0.0f) {
            QuizFx_PlaySe("se/slide_in.adx", 498);
            const VoiceRow& v = kVoices[jbRandomInt(10)];
            SoundMgr_PlayPort(SoundMgr_GetPortVoice(), m_bAuthor ? v.author : v.plain, v.row,
                              m_bAuthor ? v.authorColumn : v.column, 512.0f, 0);
            ShowOn(&m_Sprites[SP_PLATE], 0);
            if (m_bAuthor) {
                Appear(&m_Sprites[SP_NAME]);
            }
            EnterState(1);
        }
        break;
    case 1:
        if (t > 120.0f) {
            EnterState(2);
        }
        break;
    case 2:
        if (t > 0.0f) {
            // Done without asking for an author: Leave does not make a sprite visible, so a name
            // that was never shown stays hidden.
            Leave(&m_Sprites[SP_NAME]);
            QuizFx_PlaySe("se/panel_turn.adx", 457);
            ShowOn(&m_Sprites[SP_PLATE], m_bSpecialPlate ? 2 : 1);
            Appear(&m_Sprites[SP_BASE]);
            for (int32_t i = 0; i < Buttons(); i++) {
                Appear(Button(i));
            }
            Appear(&m_Sprites[SP_FRAME]);
            EnterState(3);
        }
        break;
    case 3:
        // Gives the buttons 30 frames to appear before the texts fade in and the clock starts.
        // Touches count only from state 4, entered at the end of this block.
        if (t > 30.0f) {
            m_uFadeState = 1;
            // Slot 67 is the gauge and slot 68 the digits; StepCountdown feeds both with action 3.
            Request(67, 2);
            Request(68, 2);
            Request(67, 1);
            Request(68, 1);
            m_bCountdown = 1;
            m_iCountdownPort = QuizFx_PlaySe("se/12_Countdown_Long.adx", 13);
            if (m_iEffect == 1) {
                m_iEffectPort = QuizFx_PlaySe("se/mozaiku.adx", 449);
            } else if (m_iEffect == 2) {
                m_iEffectPort = QuizFx_PlaySe("se/camera_hanare.adx", 373);
            }
            EnterState(4);
        }
        break;
    case 4:
        // Only a fallback. A touch or the end of the countdown normally leaves this state much
        // earlier.
        if (t > 6000.0f) {
            EnterState(5);
        }
        break;
    case 5:
        if (t > 0.0f) {
            // Needed after a touch, which stops the sound but leaves the countdown running until
            // this state acts. m_fTimeLeft then keeps its value, so mosaic and zoom stay as they
            // were while the result is shown.
            m_bCountdown = 0;
            m_uFadeState = 3;
            QuizFx_PlaySe("se/VS_Hyouji.adx", 362);
            ShowOn(&m_Sprites[SP_PLATE], 3);
            Request(67, 2);
            Request(68, 2);
            EnterState(6);
        }
        break;
    case 6:
        if (t > 180.0f) {
            EnterState(7);
        }
        break;
    case 7:
        if (t > 0.0f) {
            QuizFx_PlaySe("se/slide_out.adx", 499);
            for (int32_t s : {int32_t(SP_PLATE), int32_t(SP_BASE)}) {
                m_Sprites[s].ClearNextClip();
                m_Sprites[s].SetLoop(0);
                m_Sprites[s].SetClip(s == SP_PLATE ? 4 : 1);
                m_Sprites[s].SetAutoHide(1);
            }
            for (int32_t i = 0; i < Buttons(); i++) {
                Leave(Button(i));
            }
            m_Sprites[SP_FRAME].SetClip(1);
            m_uFadeState = 4;
            EnterState(8);
        }
        break;
    case 8:
        if (t > 60.0f) {
            // Stays set, and state 9 has no case, so the screen then idles until it is destroyed.
            m_bEnd = 1;
            EnterState(9);
        }
        break;
    default: break;
    }
}

void CTodaysQuiz::StepFade()
{
    switch (m_uFadeState) {
    case 0: m_fFade = 0.0f; break;
    case 1:
        // Reaches full in about 20 updates. The steps are per update and do not follow the frame's
        // length.
        m_fFade += 0.05f;
        if (m_fFade > 1.0f) {
            m_fFade = 1.0f;
            m_uFadeState = 2;
        }
        break;
    case 2: m_fFade = 1.0f; break;
    // Falls to one half and stays there during the result. If a quick touch arrives before the
    // fade-in has passed one half, the value jumps up to 0.5 at once.
    case 3: m_fFade = m_fFade - 0.05f > 0.5f ? m_fFade - 0.05f : 0.5f; break;
    case 4:
        m_fFade -= 0.1f;
        if (m_fFade < 0.1f) {
            m_fFade = 0.0f;
            m_uFadeState = 0;
        }
        break;
    default: break;
    }
}

// ---- [countdown]

void CTodaysQuiz::StepCountdown()
{
    if (!m_bCountdown) {
        return;
    }
    // Tested before the subtraction, so the update that reaches 0 still sends 0 to gauge and
    // digits, and the end follows one update later.
    if (m_fTimeLeft <= 0.0f) {
        StopPort(m_iCountdownPort);
        StopPort(m_iEffectPort);
        Lamp_SetEvent(3, 0.5f);
        m_bCountdown = 0;
        EnterState(5);
        return;
    }
    // One a frame, whatever the frame's length.
    m_fTimeLeft -= 1.0f;
    g_gauge[0] = m_fTimeLeft / kCountdownFrames;
    static_assert(sizeof(float*) == sizeof(int32_t), "the display record carries the gauge's address");
    // The record holds the address of g_gauge, not a copy of its values, so the array has to be
    // static; a local one would be gone when the display reads it. Passing the address in an
    // int32_t is what the assertion above ties to 32-bit pointers.
    const int32_t gauge[5] = {int32_t(reinterpret_cast<intptr_t>(g_gauge)), FloatBits(244.0f), FloatBits(300.0f),
                              FloatBits(0.0f), 0};
    Request(67, 3, gauge);
    // Sixty updates count as 100 units: 600 left gives 1000 and 150 gives 250.
    const int32_t digits[5] = {int32_t(m_fTimeLeft / 60.0f * 100.0f), FloatBits(244.0f), FloatBits(300.0f),
                               FloatBits(0.0f), 0};
    Request(68, 3, digits);
    // With a threshold of 180 the beeps come at 179, 119 and 59. The threshold is then 0, which
    // the time does not go below, so there is no beep at the very end.
    if (m_fTimeLeft < float(m_iNextBeep)) {
        QuizFx_PlaySe("se/LastCount.adx", 295);
        m_iNextBeep -= kBeepStep;
    }
}

void CTodaysQuiz::Update()
{
    if (!DataBankMgr_IsLoaded("todaysquiz") || !DataBankMgr_IsLoaded("question_yontaku")) {
        return;
    }
    // Setup needs charts and textures from the banks, so it waits for both. It takes an update of
    // its own, and the state time starts moving on the next one.
    if (!m_bReady) {
        Setup();
        return;
    }
    // The states come before the sprites so that a clip set in this update is already evaluated
    // when Draw asks for element positions.
    StepState();
    for (CSprite& s : m_Sprites) {
        s.Update(FrameTimer_GetFrameDelta());
        s.Evaluate(0);
    }
    StepFade();
    m_fStateTime += FrameTimer_GetFrameDelta();
    StepCountdown();
}

// ---- [touch]

void CTodaysQuiz::Phase1Pre()
{
    // The hit test runs in every state once the screen is ready, but only state 4 acts on it.
    // Because a touch enters state 5, a second one cannot count.
    if (!DataBankMgr_IsLoaded("todaysquiz") || !DataBankMgr_IsLoaded("question_yontaku") || !m_bReady ||
        !TouchArea_HitTest(&m_TouchArea) || m_iState != 4) {
        return;
    }
    int32_t i = -1;
    // The number comes from the touch data, so it is checked against the current layout before
    // Button() uses it as an index.
    if (!TouchArea_GetHitId(&m_TouchArea, "button", &i) || i < 0 || i >= Buttons()) {
        return;
    }
    CSprite* b = Button(i);
    b->SetFrame(0.0f);
    b->SetLoop(1);
    b->SetClip(3);
    b->SetNextClip(4);
    QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
    StopPort(m_iCountdownPort);
    if (m_iEffect == 1 || m_iEffect == 2) {
        StopPort(m_iEffectPort);
    }
    m_bAnswered = 1;
    EnterState(5);
}

// ---- [draw]

void CTodaysQuiz::Draw()
{
    if (!m_bReady) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    for (int32_t s : {int32_t(SP_PLATE), int32_t(SP_BASE), 2, 3, 4, 5, 6, int32_t(SP_NAME), int32_t(SP_FRAME)}) {
        m_Sprites[s].Draw(nullptr);
    }
    DrawTexts();
    DrawPictures();
}

// The author's line, the question's lines and the three buttons' choices, all fading with the
// author line's fade.
void CTodaysQuiz::DrawTexts()
{
    // A fade of 0.5 gives 127, or 0x7F000000 in the top byte. The colours passed to show carry
    // only their lower 24 bits.
    const uint32_t alpha = uint32_t(255.0f * m_fFade) << 24;
    const auto show = [&](CTextTexture* t, uint32_t rgb, float x, float y, int32_t priority, int32_t h, int32_t v) {
        // Missing textures are ignored here, so callers need not test for them.
        if (t != nullptr) {
            t->colourA = t->colourB = alpha | (rgb & 0xFFFFFFu);
            TextTexture_Draw(t, x, y, WzMisc::OrderDepth(priority), h, v, 0);
        }
    };
    CSprite& plate = m_Sprites[SP_PLATE];
    const int32_t platePriority = plate.GetPriority() - 2;
    if (m_bAuthor) {
        if (plate.IsVisible() && m_pAuthorTex[0] != nullptr && m_pAuthorTex[2] != nullptr) {
            const float w = float(m_pAuthorTex[0]->textWidth);
            m_pAuthorTex[2]->scaleX = m_pAuthorTex[2]->scaleY = w > kLineWidth ? kLineWidth / w : 1.0f;
            show(m_pAuthorTex[2], 0xFF97F5u, 512.0f, 80.0f, platePriority, 1, 1);
        }
        CSprite& frame = m_Sprites[SP_NAME];
        float x = 0.0f, y = 0.0f;
        if (frame.IsVisible() && ElementAt(frame, 18, &x, &y)) {
            if (m_pAuthorTex[0] != nullptr) {
                FitTo(m_pAuthorTex[0], 384.0f);
            }
            show(m_pAuthorTex[0], 0x000000u, x, y - 32.0f, frame.GetPriority() - 2, 0, 0);
            // The words after the name are placed by an estimate of 64 pixels a character: four
            // characters give 256, six or more give 384, the limit the name itself is fitted to.
            // Half-width characters count as full ones, which leaves a wider gap.
            const float w = 64.0f * float(CharCount(m_szAuthor));
            show(m_pAuthorTex[1], 0x000000u, x + (w < 384.0f ? w : 384.0f), y - 8.0f, frame.GetPriority() - 2, 0, 0);
        }
    }
    // The author's line takes the first row, so the question starts one step lower and its fourth
    // line is not drawn.
    const int32_t lines = m_bAuthor ? 3 : 4;
    const float top = TODAYQUIZ_LINE_TOP + (m_bAuthor ? TODAYQUIZ_LINE_STEP : 0.0f);
    for (int32_t line = 0; line < lines; line++) {
        if (m_pLineTex[line] != nullptr) {
            FitTo(m_pLineTex[line], kLineWidth);
        }
        show(m_pLineTex[line], 0xFFFFFFu, TODAYQUIZ_LINE_X, top + TODAYQUIZ_LINE_STEP * float(line), platePriority, 0,
             0);
    }
    if (m_bTwoChoice) {
        return;
    }
    for (int32_t i = 0; i < 3; i++) {
        float x = 0.0f, y = 0.0f;
        if (ElementAt(*Button(i), 10, &x, &y)) {
            show(m_pChoiceTex[i], 0xFFFFFFu, x, y, Button(i)->GetPriority() - 2, 1, 1);
        }
    }
}

// The two picture buttons' pictures (plain, mosaic or zoom) with their captions and, once
// revealed, their credit lines; a choice without its picture shows its text. The special plate's
// picture on the plate.
void CTodaysQuiz::DrawPictures()
{
    CSprite& plate = m_Sprites[SP_PLATE];
    // Clip 2 is set only in state 2 for a special plate, and state 5 replaces it with clip 3, so
    // this picture disappears when the result is shown.
    if (m_pSpecialTex != nullptr && plate.IsVisible() && plate.GetClip() == 2) {
        if (const SpriteElementValues* v = plate.GetElementValues(16)) {
            WzMisc::DrawTexQuad(v->x, v->y, 264.0f * v->scaleX, 32.0f * v->scaleY, m_pSpecialTex,
                                plate.GetPriority() - 2, -1, 0);
        }
    }
    // The first picture button stands for both, since they appear and leave together.
    if (!m_bTwoChoice || !m_Sprites[SP_PICTURE1].IsVisible()) {
        return;
    }
    const int32_t base = m_Sprites[SP_BASE].GetPriority();
    const uint32_t alpha = uint32_t(255.0f * m_fFade) << 24;
    for (int32_t i = 0; i < 2; i++) {
        float x = 0.0f, y = 0.0f;
        if (!ElementAt(m_Sprites[SP_PICTURE1 + i], 9, &x, &y)) {
            continue;
        }
        if (m_pImage[i] == nullptr) {
            if (CTextTexture* t = m_pChoiceTex[i]) {
                t->colourA = t->colourB = alpha;
                TextTexture_Draw(t, x, y, WzMisc::OrderDepth(base - 6), 1, 1, 0);
            }
            continue;
        }
        // The element gives the picture's centre, which DrawTexQuad takes as it is. The effects
        // and the credit line want the top left corner, so half the size comes off.
        const int32_t px = int32_t(x - kPictureW / 2.0f), py = int32_t(y - kPictureH / 2.0f);
        if (m_iEffect == 1 && m_pEffect[i] != nullptr) {
            m_pEffect[i]->DrawMosaic(m_pImage[i], px, py, 281, 211, 0.5f, 0.5f, TodaysQuiz_MosaicBlock(m_fTimeLeft),
                                     base - 6);
        } else if (m_iEffect == 2 && m_pEffect[i] != nullptr) {
            // Zoom runs from 4 at 600 left through 2 at 300 to 1 at 150, then stays at 1, the
            // whole picture, for the rest of the time.
            const float zoom = m_fTimeLeft / kCountdownFrames * 4.0f;
            m_pEffect[i]->DrawZoom(m_pImage[i], px, py, 281, 211, m_fFocusU[i], m_fFocusV[i], zoom > 1.0f ? zoom : 1.0f,
                                   base - 6);
        } else {
            WzMisc::DrawTexQuad(x, y, kPictureW, kPictureH, m_pImage[i], base - 6, -1, 0);
        }
        if (m_bCaptions && m_pCaption[i] != nullptr && m_pCaptionShade[i] != nullptr) {
            CTextTexture* c = m_pCaption[i];
            CTextTexture* shade = m_pCaptionShade[i];
            FitTo(c, kPictureW);
            FitTo(shade, kPictureW);
            c->mode = 2; // top and bottom colours
            c->colourA = 0xFFFFFFFFu;
            c->colourB = 0xFF99CCCCu;
            // With no colour bits set the shade is black. It lies 3 pixels right of and below the
            // caption and two priority steps behind it.
            shade->colourA = shade->colourB = alpha;
            TextTexture_Draw(shade, x + 3.0f, y + 85.0f, WzMisc::OrderDepth(base - 8), 1, 1, 0);
            TextTexture_Draw(c, x, y + 82.0f, WzMisc::OrderDepth(base - 10), 1, 1, 0);
        }
        if (m_iState == 6 && m_szCredit[i][0] != 0) {
            // The credit line as plain text, cut after 33 characters.
            char line[256];
            const char* src = m_szCredit[i];
            size_t o = 0;
            // Counting by character keeps a two-byte one whole. The size test leaves room for one
            // more such character and the terminator, though 33 characters need at most 66 bytes.
            for (int32_t n = 0; n < 33 && src[o] != 0 && o + 2 < sizeof line; n++) {
                o += CharBytes(src + o);
            }
            memcpy(line, src, o);
            line[o] = 0;
            FontPrint_Reset();
            FontPrint_SetHAlign(0);
            FontPrint_SetVAlign(0);
            FontPrint_SetSize(20, 20);
            FontPrint_SetPriority(base - 12);
            // Printed through "%s" so that a percent sign in the credit appears as itself.
            FontPrint_Printf(px, int32_t(y - 96.0f), "%s", line);
        }
    }
}
