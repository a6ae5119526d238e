// fasttech.cpp -- the technical-buzzer reveal system: the question's text and its scan, the six
// reveals stepped by the progress and drawn, the CPU member's mood and buzz time
//
// [SECTION] the question   [SECTION] the reveal   [SECTION] drawing   [SECTION] the CPU
// [SECTION] the free functions
#include "quiz/rules/fasttech.h"

#include <cmath>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "app/playlog/booklog.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/gamemgr.h"
#include "game/vsdetaillog.h"
#include "gameparam/cpuparam.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbrandom.h"
#include "host/log/vqlog.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/fastwormeaten.h"
#include "quiz/rules/internal/revealfx.h"
#include "quiz/rules/spotlight.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/offscreen.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

constexpr int32_t kRow = 33;
// Indices into m_Group. Start shows the two bases for patterns 2 to 5 and hides kPatternText; Draw
// draws kCover a second time round by itself, on the front layer.
enum GroupSprite : int32_t { kBase0 = 0, kBase1 = 1, kCover = 2, kPatternText = 3 };
constexpr int32_t kSubQueryPattern = 13;
constexpr int32_t kFrameVariantQuery = 12;
constexpr int32_t kDetailEventPattern = 238;
constexpr int32_t kRevealSlot = 13;
constexpr int32_t kFieldW = 564, kFieldH = 204;
constexpr int32_t kDarkW = 560, kDarkH = 190;
constexpr int32_t kSpotX = 232, kSpotY = 120;
constexpr int32_t kTickerX = 230, kTickerY = 122;
constexpr char kSpotTexture[] = "quiz_fasttech/TEX/visual_spotlight";
constexpr char kRimTexture[] = "quiz_fasttech/TEX/visual_spotlight_w";
constexpr uint32_t kRimColour = 0x608080FFu;
constexpr int32_t kFont = 1;
constexpr int32_t kLayerBack = 59, kLayerFront = QUIZ_DRAW_LAYER;
constexpr int32_t kGenreBallLayer = 59, kGenreBallLayerDefault = 61;
constexpr float kStepSeconds = 15.0f;
// Stop opens this many steps whichever panel set is in use, so it must not fall below the larger
// set's 16.
constexpr int32_t kAllSteps = 16;
constexpr float kKanjiLead = 36.0f; // cells of the kanji pass beyond the kanji themselves
constexpr float kTickerUnits = 65000.0f;
constexpr float kSpreadUnits = 500.0f;
// Larger than any reveal position or distance in use: the text buffer holds under 512 two-byte
// characters, and the spread's grid points lie a few hundred pixels from the centre.
constexpr float kEverything = 9999.0f;
constexpr float kSpreadSoundFrames = 40.0f;
constexpr float kSpreadX = 512.0f, kSpreadY = 224.0f;
constexpr int32_t kGridTop = 219;

// Frame-timer settings while the ticker runs and afterwards.
constexpr int32_t kTickerTiming[2] = {10, 10};
constexpr int32_t kPlainTiming[2] = {5, 20};

// CPU moods and their parameters.
enum CpuMood : int32_t { kMoodNormal = 0, kMoodNever = 1, kMoodLate = 2, kMoodEarly = 3 };
// Numbers handed to CpuParam_GetInt and CpuParam_GetFloat. SetupCpu multiplies the two in seconds
// by 60, since buzz times are compared in frames.
constexpr int32_t kCpuNeverChance = 64, kCpuRate = 65, kCpuEarlyChance = 66, kCpuLateChance = 67;
constexpr int32_t kCpuPanelPercent = 68, kCpuSpotSeconds = 69, kCpuKanjiPercent = 70, kCpuPassBase = 71,
                  kCpuPassStep = 72, kCpuSpreadSeconds = 73;

// Set by the constructor, cleared by FastTechSystem_Delete or the destructor. A killed system may
// still be destroyed after its successor has registered here, so the destructor has to compare
// before it clears.
CFastTechSystem* g_pTech = nullptr;

int32_t* GenreBallLayerWord()
{
    // The genre-ball display's first word is the layer it draws on.
    return reinterpret_cast<int32_t*>(ScrDspMgr_GetGenreBallDsp());
}

bool IsPanels(int32_t pattern) { return pattern == FASTTECH_FEW_PANELS || pattern == FASTTECH_PANELS; }

void PlayInto(int32_t* port, const char* path, int32_t column)
{
    // The old sound has to stop first, because the new port number overwrites the only record of
    // it.
    SoundMgr_StopPort(*port);
    *port = QuizFx_PlaySe(path, column);
}

} // namespace

// ---- [SECTION] the question

CFastTechSystem::CFastTechSystem(PnTask* parent) : PnTask(parent)
{
    m_pSpotTex = DataBankMgr_GetTex(kSpotTexture);
    m_pSpotRimTex = DataBankMgr_GetTex(kRimTexture);
    m_Group.Create(kRow);
    if (int32_t* layer = GenreBallLayerWord()) {
        *layer = kGenreBallLayer;
    }
    g_pTech = this;
}

// Undoes what the system changed outside itself. It may run with g_pTech still pointing here,
// already null after FastTechSystem_Delete, or pointing to a newer system, and the shared panels
// and genre-ball layer are touched only when they are not the newer system's.
CFastTechSystem::~CFastTechSystem()
{
    const bool current = g_pTech == this;
    if (current) {
        g_pTech = nullptr;
    }
    if (m_iPattern == FASTTECH_TICKER) {
        RestoreFrameTimer();
    }
    // Only its own panels: a system made after this one was killed has its own.
    if (CFastWormEatenSystem* worm = FastWormEatenSystem_Get(); worm != nullptr && worm->GetParent() == this) {
        Delete_FastWormEatenSystem();
    }
    if (m_pEffect != nullptr) {
        m_pEffect->Release();
        delete m_pEffect;
        m_pEffect = nullptr;
    }
    // The spotlight is a child task made with this system as parent, so it is ended through Kill,
    // whereas the offscreen target is plainly owned and deleted.
    if (m_pSpotlight != nullptr) {
        m_pSpotlight->Kill();
        m_pSpotlight = nullptr;
    }
    for (CTextTexture*& t : m_pLine) {
        WzMisc::FreeTextTexture(t);
    }
    SoundMgr_StopPort(m_iSePort);
    SoundMgr_StopPort(m_iSePortPrev);
    // Skipped when another system is registered: its constructor has already put the genre ball on
    // layer 59 and still needs it there.
    if (int32_t* layer = GenreBallLayerWord(); layer != nullptr && (current || g_pTech == nullptr)) {
        *layer = kGenreBallLayerDefault;
    }
    for (PnString& line : m_Line) {
        line.Release();
    }
    m_Group.Release();
    m_Text.Release();
}

// Walks the text byte by byte and needs m_Text and m_iCharNum set beforehand. Ten bytes of
// two-byte characters give m_iCharNum 5 and slots starting at 0, 2, 4, 6 and 8, the fifth marked
// last. A control byte takes up a slot of its own.
template <typename Fn>
void CFastTechSystem::ForEachSlot(Fn fn) const
{
    const char* t = m_Text.GetText();
    const int32_t length = m_Text.GetLength();
    int32_t p = 0;
    for (int32_t k = 0; k < m_iCharNum && p < length; k++) {
        // The cast matters: where char is signed, lead bytes from 0x80 up are negative and would
        // pass as control bytes.
        Slot s = {k, p, uint8_t(t[p]) < 0x20 ? 1 : 2, 0};
        if (s.bytes == 2 && p + 1 >= length) {
            break; // a lead byte at the very end is no character
        }
        p += s.bytes;
        // Either limit can end the walk, the slot count or the bytes, so both are tested.
        // DrawKanjiFirst relies on this mark.
        s.last = k == m_iCharNum - 1 || p >= length ? 1 : 0;
        fn(s);
        if (s.bytes == 1 && p < length && t[p] == 0) {
            break;
        }
    }
}

// Logs each weighted character, which suits the single scan in SetQuestion. DrawKanjiFirst asks
// FastWormEatenSystem_CharWeight directly and so keeps the log out of the per-frame path. The text
// must hold two readable bytes.
int32_t CFastTechSystem::GetCharWeight(const char* text)
{
    const int32_t w = FastWormEatenSystem_CharWeight(text);
    if (w > 0) {
        const char one[3] = {text[0], text[1], 0};
        VqLogDebug("%s:%d", one, w);
    }
    return w;
}

// Prepares everything but shows no text: m_bWait holds the reveal back until Start. The order
// inside matters, since the scan needs m_Text and m_iCharNum, and SetupCpu needs m_iPattern.
void CFastTechSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t pattern)
{
    if (pattern < 0) {
        pattern = QuizMgr_SubQuery(kSubQueryPattern, 0, 0);
    }
    m_iPattern = pattern;
    BookLog_Printf("-K %d", pattern);
    VsDetailLog_AddEvent(kDetailEventPattern, pattern);
    // Being static, the buffers stay off the stack but two calls must not overlap. Converting
    // through them also means SetText is never handed the question's own text.
    static char wide[TEXT_BYTES], plain[TEXT_BYTES];
    // A null question becomes an empty text: no slots, a total score of 0, and Draw then leaves
    // the open percentage alone.
    WzMisc::ToFullWidth(question != nullptr ? question->GetText() : "", wide, TEXT_BYTES, 0);
    WzMisc::RemoveNewlines(wide, plain, TEXT_BYTES);
    if (question != nullptr) {
        question->SetText(plain); // every later reader sees the converted text
    }
    m_Text = plain;
    m_iStep = 0;
    m_fFraction = 0.0f;
    m_fTotalScore = 0.0f;
    m_bSecondPass = m_iKanjiNum = m_iRevealPos = 0;
    m_pQuestion = question;
    m_iSeed = seed;
    // Bytes halved, as the conversion to full width makes characters two bytes long.
    m_iCharNum = m_Text.GetLength() / 2;
    // Adds up the kanji count, which times the two passes of the kanji-first reveal, and the total
    // weight, against which the visible part is measured. Three kanji, four hiragana and one
    // katakana weigh 3*3 + 4*1 + 2 = 15.
    ForEachSlot([&](const Slot& s) {
        if (s.bytes == 2) {
            const char* c = m_Text.GetText() + s.start;
            const char one[3] = {c[0], c[1], 0};
            m_iKanjiNum += WzMisc::HasKanji(one) ? 1 : 0;
            m_fTotalScore += float(GetCharWeight(c));
        }
    });
    m_bWait = 1;
    if (IsPanels(m_iPattern)) {
        // A text of 42 characters still gets the small set and one of 43 the full set.
        // FASTTECH_PANELS gets the full set at any length.
        m_bFewPanels = m_iPattern == FASTTECH_FEW_PANELS && m_iCharNum <= 42 ? 1 : 0;
    } else if (m_iPattern == FASTTECH_TICKER) {
        CreateEffect();
        m_iLineWidth = 0;
        for (int32_t n = LINES - 1; n >= 0; n--) {
            const int32_t start = n * LINE_BYTES;
            const int32_t len = m_Text.GetLength() - start;
            m_Line[n] = len > 0 ? PnString(m_Text.GetText() + start, len < LINE_BYTES ? len : LINE_BYTES) : PnString();
            // Textures are made once per line and only refilled when another question is set.
            if (m_pLine[n] == nullptr) {
                m_pLine[n] = new CTextTexture;
                TextTexture_Init(m_pLine[n], 2048, 128);
            }
            TextTexture_SetText(m_pLine[n], kFont, m_Line[n].GetText(), 96.0f);
            // The sum is the length of the whole strip in pixels. SetProgress uses it to tell when
            // a pass has gone by.
            m_iLineWidth += m_pLine[n]->textWidth;
        }
    }
    SetupCpu();
}

// Creates the target on first use only, so SetQuestion for the ticker and Start for the spotlights
// can both call it freely.
void CFastTechSystem::CreateEffect()
{
    if (m_pEffect == nullptr) {
        m_pEffect = new COffscreenTarget;
        m_pEffect->Create(kFieldW, kFieldH);
    }
}

// ---- [SECTION] the reveal

void CFastTechSystem::Start()
{
    // From here on Draw shows the text. SetQuestion must have run, and for the panel patterns its
    // question must still exist, because the saved pointer is passed on below.
    m_bWait = 0;
    const int32_t words[5] = {-1, 0, 0, 0, 0};
    ScrDspMgr_Request(kRevealSlot, 3, words);
    if (IsPanels(m_iPattern)) {
        New_FastWormEatenSystem(this);
        FastWormEatenSystem_SetQuestion(m_pQuestion, m_iSeed, m_bFewPanels ? 0 : 1);
    } else if (m_iPattern == FASTTECH_SPOTLIGHT) {
        if (m_pSpotlight == nullptr) {
            m_pSpotlight = new CSpotlightEffect(this, kFieldW, kFieldH);
        }
        CreateEffect();
        // The non-negative remainder: a negative seed's -1 would set up no spot, and the text
        // would stay under the darkness until the answer.
        m_pSpotlight->SetupSpots(int32_t((int64_t(m_iSeed) % 2 + 2) % 2));
    } else if (m_iPattern == FASTTECH_TICKER) {
        // This changes the program's frame timing, not just this object's. RestoreFrameTimer puts
        // the plain setting back, at the latest from the destructor.
        FrameTimer_ReqSetting(kTickerTiming[0], kTickerTiming[1]);
    }
    // Patterns 2 to 5 share these base sprites; the panel patterns bring their own display.
    if (m_iPattern >= FASTTECH_SPOTLIGHT && m_iPattern <= FASTTECH_SPREAD) {
        if (CSprite* base = m_Group.GetSprite(kBase0)) {
            base->SetVisible(1);
            base->SetLoop(0);
            WzMisc::DrawSpriteCell(base, 3, QuizMgr_GetParam(kFrameVariantQuery, 0));
        }
        if (CSprite* frame = m_Group.GetSprite(kBase1)) {
            frame->SetVisible(1);
            frame->SetClip(5);
            // Clip 5 must be evaluated while it is the set clip, so this comes before the switch
            // to clip 0.
            frame->Evaluate(0);
            frame->SetClip(0);
            frame->SetLoop(0);
        }
    }
    if (CSprite* text = m_Group.GetSprite(kPatternText)) {
        text->SetVisible(0);
    }
}

// Takes the elapsed time e in frames and the rate r, e / 900 in normal use. It only updates the
// reveal's state; Update turns that into sound and Draw into a picture.
void CFastTechSystem::SetProgress(float e, float r)
{
    m_fRate = r;
    switch (m_iPattern) {
    case FASTTECH_FEW_PANELS:
    case FASTTECH_PANELS:
        // One step a call at most: 16 panels every 56.25 frames, 8 every 112.5.
        if (e > float(m_iStep) * (kStepSeconds / float(FastWormEatenSystem_GetPanelCount())) * 60.0f) {
            QuizFx_PlaySe("se/16panel_mekuri.adx", 18);
            FastWormEatenSystem_OpenStep();
            // The comparison uses the step count before this increment, so with 16 panels the
            // first opens as soon as e is above 0 and the fourth above 3 * 56.25 = 168.75. After a
            // long gap the missed steps follow one per call.
            m_iStep++;
        }
        break;
    case FASTTECH_SPOTLIGHT:
        if (m_pSpotlight != nullptr) {
            m_pSpotlight->SetRate(r);
        }
        break;
    case FASTTECH_KANJI_FIRST: {
        // With 10 kanji the lead is 46. At r = 0.2, v is 40 and the first pass is at position 40,
        // long past the last kanji; at r = 0.5, v is 100 and the second pass has brought in (100 -
        // 46) / 3 = 18 characters. Over 900 frames that is one character every 4.5 frames, then
        // one every 13.5.
        const float v = 200.0f * r;
        const float lead = float(m_iKanjiNum) + kKanjiLead;
        const float d = v < lead ? v : (v - lead) / 3.0f;
        m_bSecondPass = v < lead ? 0 : 1;
        m_iRevealPos = int32_t(d);
        m_fFraction = d - float(int32_t(d));
        break;
    }
    case FASTTECH_TICKER: {
        m_bSlide = 1;
        // The distance travelled, folded back at the end of each pass. With a strip of 3000, r =
        // 0.1 gives 6500, above 3600, so it becomes (6500 - 3000) * 0.75 - 600 = 2025 in pass 1. A
        // pass that has just begun stands at -150, which DrawTicker places at x = 730, beyond the
        // right edge of the 564-wide target.
        float v = kTickerUnits * r;
        int32_t n = 0;
        // Each pass runs the lines through once more, slower.
        while (v > 600.0f + float(m_iLineWidth)) {
            v = (v - float(m_iLineWidth)) * 0.75f - 600.0f;
            n++;
        }
        m_fSlidePos = v;
        m_iPass = n;
        // True for one call per pass. m_iPassPrev starts at -1, so pass 0 counts as new and gets
        // its sound too. IsCpuBuzzTime rolls its chance on this flag and should therefore run once
        // after each SetProgress.
        m_bNewPass = n > m_iPassPrev ? 1 : 0;
        if (m_bNewPass) {
            QuizFx_PlaySe("se/slide_in.adx", 498);
            m_iPassPrev = n;
        }
        break;
    }
    case FASTTECH_SPREAD:
        // Here the fraction is a distance: how many pixels each character has flown from the
        // centre.
        m_fFraction = kSpreadUnits * r;
        // Update takes this flag back each time, so the spread's sound ends by itself once
        // SetProgress is no longer called.
        m_bProgress = 1;
        break;
    default: break;
    }
}

void CFastTechSystem::Stop()
{
    // Also makes DrawSpotlights leave out the darkness. Below, each pattern is moved to its end
    // state, so the normal drawing shows the whole text.
    m_bStop = 1;
    switch (m_iPattern) {
    case FASTTECH_SPOTLIGHT:
        if (m_pSpotlight != nullptr) {
            m_pSpotlight->SetRate(1.0f);
        }
        break;
    case FASTTECH_KANJI_FIRST:
        m_bSecondPass = 1;
        m_fFraction = 0.0f;
        m_iRevealPos = int32_t(kEverything);
        break;
    case FASTTECH_TICKER:
        // Switches DrawTicker from the moving strip to the text in its grid.
        m_bSlide = 0;
        m_fSlidePos = kEverything;
        break;
    case FASTTECH_SPREAD: m_fFraction = kEverything; break;
    case FASTTECH_FEW_PANELS:
    case FASTTECH_PANELS:
        for (int32_t i = 0; i < kAllSteps; i++) {
            FastWormEatenSystem_OpenStep();
        }
        break;
    default: break;
    }
}

void CFastTechSystem::RestoreFrameTimer()
{
    if (m_iPattern == FASTTECH_TICKER) {
        FrameTimer_ReqSetting(kPlainTiming[0], kPlainTiming[1]);
    }
}

// The port is handed to the caller and not kept here, so the destructor does not stop this sound.
int32_t CFastTechSystem::PlaySpotSound()
{
    return m_iPattern == FASTTECH_SPOTLIGHT ? QuizFx_PlaySe("se/spot_ido.adx", 507) : -1;
}

void CFastTechSystem::ShowCover()
{
    CSprite* cover = m_Group.GetSprite(kCover);
    if (cover == nullptr) {
        return;
    }
    cover->SetClip(0);
    cover->SetNextClip(2);
    cover->SetVisible(1);
    cover->SetFrame(0.0f);
    const int32_t kind = QuizMgr_GetQuizKind();
    // Cell 1 needs both a kind from 32 to 40 and no pair flags: kind 40 with flags 0 gives 1, kind
    // 41 gives 0.
    WzMisc::DrawSpriteCell(cover, 7, kind >= 32 && kind <= 40 && GameMgr2_GetPairFlags() == 0 ? 1 : 0);
}

void CFastTechSystem::HideCover()
{
    if (CSprite* cover = m_Group.GetSprite(kCover)) {
        cover->SetClip(1);
        // ShowCover queued clip 2 as the next clip; left in place, it would still be due after the
        // closing clip.
        cover->ClearNextClip();
        cover->SetPriority(2000);
        cover->SetAutoHide(1);
    }
}

void CFastTechSystem::Update()
{
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
    if (m_bStop) {
        m_fDark = 0.0f;
    }
    if (m_iPattern == FASTTECH_SPREAD) {
        if (m_bProgress) {
            m_bProgress = 0;
            // The timer starts at 0, so the first progress plays at once. Adding 40 below, instead
            // of setting it, carries any overshoot into the next interval. Each copy is stopped
            // two starts later, after about 80 frames.
            m_fSeTimer -= FrameTimer_GetFrameDelta();
            if (m_fSeTimer <= 0.0f) {
                // Two copies overlap: the one before last stops as the next starts.
                m_fSeTimer += kSpreadSoundFrames;
                SoundMgr_StopPort(m_iSePortPrev);
                m_iSePortPrev = m_iSePort;
                m_iSePort = QuizFx_PlaySe("se/moji_kakusan.adx", 444);
            }
        } else {
            SoundMgr_StopPort(m_iSePort);
            SoundMgr_StopPort(m_iSePortPrev);
            m_iSePort = m_iSePortPrev = -1;
        }
    }
    // DrawKanjiFirst raises the flag when the number of slid-in characters changes, so the sound
    // comes with the Update after that Draw.
    if (m_iPattern == FASTTECH_KANJI_FIRST && m_bNewChar) {
        PlayInto(&m_iSePort, "se/kanbun_slide.adx", 437);
        m_bNewChar = 0;
    }
    // The panel system keeps its own scores, which replace the total from SetQuestion; Draw makes
    // the percentage from them.
    if (IsPanels(m_iPattern)) {
        m_fOpenScore = float(FastWormEatenSystem_GetOpenScore());
        m_fTotalScore = float(FastWormEatenSystem_GetTotalScore());
    }
}

// ---- [SECTION] drawing

void CFastTechSystem::GridPoint(int32_t k, int32_t top, float* x, float* y) const
{
    // Number of rows before the last, used to centre the block on top. The -1 keeps a full row of
    // 30 bytes at 0. With 90 bytes it is 2, so the rows lie at 219 - 44 = 175, 219 and 263.
    const int32_t rows = (m_Text.GetLength() - 1) / LINE_BYTES;
    *x = float(260 + (k % ROW_CELLS) * 36);
    *y = float(top - int32_t(float(rows * 44) / 2.0f) + (k / ROW_CELLS) * 44);
}

void CFastTechSystem::DrawFullText(int32_t layer)
{
    FontPrint_SetLayer(layer);
    FontPrint_SetFont(kFont);
    FontPrint_SetSize(42, 42);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    ForEachSlot([&](const Slot& s) {
        float x, y;
        GridPoint(s.k, kGridTop, &x, &y);
        const char one[3] = {m_Text.GetText()[s.start], s.bytes == 2 ? m_Text.GetText()[s.start + 1] : '\0', 0};
        FontPrint_Printf(int32_t(x), int32_t(y), "%s", one);
    });
}

// The text goes down first, then a rim for each active spot, then the darkness with a hole at each
// spot. Once stopped, or with the effect missing, the plain text is all there is.
void CFastTechSystem::DrawSpotlights()
{
    if (m_bStop || m_pSpotlight == nullptr || m_pEffect == nullptr) {
        DrawFullText(kLayerFront);
        return;
    }
    DrawFullText(kLayerFront);
    QuizDrawScope front(kLayerFront);
    COffscreenHole holes[CSpotlightEffect::SPOTS];
    int32_t n = 0;
    for (const SpotlightSpot& spot : m_pSpotlight->m_Spots) {
        if (spot.active) {
            // Hole positions are relative to the darkness, while the rim is drawn straight to the
            // screen and so adds the darkness's own position.
            holes[n++] = {spot.x, spot.y, spot.size};
            WzMisc::DrawTexQuad(float(kSpotX) + spot.x, float(kSpotY) + spot.y, spot.size, spot.size, m_pSpotRimTex,
                                4970, kRimColour, 0);
        }
    }
    const COffscreenDarkness dark = {m_pSpotTex, holes, n, m_fDark, kDarkW, kDarkH, 2000, 4000};
    COffscreenParam p = {};
    p.x = kSpotX;
    p.y = kSpotY;
    p.width = kDarkW;
    p.height = kDarkH;
    m_pEffect->DrawDarkness(&p, 4972, &dark);
}

// Walks the text once, placing visible characters side by side. The first pass shows only the
// kanji and the last slot, closed up; in the second these are all present and the others come in
// one at a time, in text order, pushing everything after them to the right.
void CFastTechSystem::DrawKanjiFirst()
{
    const char* text = m_Text.GetText();
    float open = 0.0f;
    int32_t cell = 0, keys = 0, others = 0, shown = 0;
    float offset = 0.0f;
    FontPrint_SetFont(kFont);
    FontPrint_SetSize(40, 40);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    auto print = [&](const Slot& s, float reveal) {
        const char one[3] = {text[s.start], s.bytes == 2 ? text[s.start + 1] : '\0', 0};
        const float weight = s.bytes == 2 ? float(FastWormEatenSystem_CharWeight(one)) : 0.0f;
        // Position in cells, fraction included. The offset stays 0 in the first pass, so
        // characters slide only in the second.
        const float q = float(cell) + offset;
        const int32_t column = int32_t(q) % ROW_CELLS;
        int32_t x = 274 + column * 34;
        const int32_t y = 138 + (int32_t(q) / ROW_CELLS) * 44;
        if (!m_bSecondPass) {
            FontPrint_SetAlpha(1.0f);
            FontPrint_PrintfWidth(x, y, reveal, "%s", one);
            open += weight * reveal;
            return;
        }
        // For q = 16.5, 56100 % 3400 = 1700, hence 17 pixels, half of the 34-pixel cell.
        const int32_t slide = (int32_t(q * 3400.0f) % 3400) / 100; // the cell's fraction in pixels
        x += slide;
        if (column == ROW_CELLS - 1) {
            // Sliding over the line break: out of the row's end and into the next row's start.
            const float in = float(slide) / 34.0f;
            FontPrint_SetAlpha((1.0f - in) * reveal);
            FontPrint_PrintfWidth(x, y, reveal, "%s", one);
            FontPrint_SetAlpha(in * reveal);
            // Starting from 240, one cell left of the row's start, this copy reaches 274 exactly
            // when the slide is complete. At q = 14.5 both copies have half strength, one at x =
            // 767 and this one at 257, a row lower.
            FontPrint_PrintfWidth(240 + slide, y + 44, reveal, "%s", one);
            FontPrint_SetAlpha(1.0f);
            open += weight;
            return;
        }
        FontPrint_SetAlpha(1.0f);
        FontPrint_PrintfWidth(x, y, reveal, "%s", one);
        open += weight * reveal;
    };
    ForEachSlot([&](const Slot& s) {
        const char one[3] = {text[s.start], s.bytes == 2 ? text[s.start + 1] : '\0', 0};
        // The last slot counts as a key even when it is no kanji, so the end of the text is
        // visible along with them.
        const bool key = s.last || (s.bytes == 2 && WzMisc::HasKanji(one));
        if (!m_bSecondPass) {
            // Keys are counted only when the first test fails, so others do not disturb the
            // number. With m_iRevealPos 2, keys 1 and 2 are whole, key 3 is open by m_fFraction,
            // and the rest are hidden.
            if (!key || ++keys > m_iRevealPos + 1) {
                return;
            }
            print(s, keys == m_iRevealPos + 1 ? m_fFraction : 1.0f);
            cell++;
            return;
        }
        if (key) {
            print(s, 1.0f);
            cell++;
            return;
        }
        ++others;
        if (others <= m_iRevealPos) {
            print(s, 1.0f);
            cell++;
            shown++;
        } else if (others == m_iRevealPos + 1) {
            print(s, m_fFraction); // the appearing one takes no room: the rest slide right
            offset = m_fFraction;
            shown++;
        }
    });
    m_fOpenScore = open;
    // Only characters of the second pass are counted, so the first pass makes no slide sound.
    if (shown != m_iShownNum) {
        m_bNewChar = 1;
        m_iShownNum = shown;
    }
}

void CFastTechSystem::DrawTicker()
{
    if (m_pEffect == nullptr) {
        return;
    }
    if (m_bSlide) {
        // The strip is rendered into the offscreen target. Environment and frame buffer must both
        // be put back afterwards, or later drawing would go there as well.
        HyEnv* previous = HyGetCurrentEnv();
        void* previousFb = HyGetCurrentFrameBuffer();
        HySetCurrentEnv(m_pEffect->env);
        // At position 0 the strip begins at 580, just outside the 564-wide target, and moves left
        // from there. Each line follows at the previous one's text width, so the four read as one.
        float x = 580.0f - m_fSlidePos;
        for (CTextTexture* line : m_pLine) {
            if (line != nullptr) {
                TextTexture_Draw(line, x, 50.0f, -1.41f, 0, 0, 0);
                x += float(line->textWidth);
            }
        }
        HySetCurrentEnv(previous, previousFb);
    } else {
        DrawFullText(kLayerBack);
    }
    QuizDrawScope front(kLayerFront);
    COffscreenParam p = {};
    p.x = kTickerX;
    p.y = kTickerY;
    p.width = kFieldW;
    p.height = kFieldH;
    m_pEffect->Draw(&p, 4972);
}

void CFastTechSystem::DrawSpread()
{
    FontPrint_SetFont(kFont);
    FontPrint_SetSize(42, 42);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    ForEachSlot([&](const Slot& s) {
        float tx, ty;
        GridPoint(s.k, int32_t(kSpreadY), &tx, &ty);
        const float d = std::sqrt((tx - kSpreadX) * (tx - kSpreadX) + (ty - kSpreadY) * (ty - kSpreadY));
        // All characters fly at the same speed and stop at their own place, the inner ones first.
        // A target at x = 260 in a single row is 252 pixels out; with 126 pixels flown t is 0.5
        // and x is 386. The eighth character of such a row belongs in the centre itself, where d
        // is 0 and must not divide.
        float t = d > 0.0f ? m_fFraction / d : 0.0f;
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const char one[3] = {m_Text.GetText()[s.start], s.bytes == 2 ? m_Text.GetText()[s.start + 1] : '\0', 0};
        FontPrint_Printf(int32_t(kSpreadX * (1.0f - t) + tx * t), int32_t(kSpreadY * (1.0f - t) + ty * t), "%s", one);
    });
}

void CFastTechSystem::Draw()
{
    {
        QuizDrawScope back(kLayerBack);
        m_Group.Draw();
    }
    {
        QuizDrawScope front(kLayerFront);
        if (CSprite* cover = m_Group.GetSprite(kCover)) {
            cover->Draw(nullptr);
        }
    }
    FontPrint_Reset();
    // Computed before this frame's text is drawn, so for the kanji-first reveal it uses the open
    // score of the previous Draw. An empty text has a total of 0 and is skipped.
    if (m_fTotalScore > 0.0f) {
        m_fOpenPercent = m_fOpenScore / m_fTotalScore * 100.0f;
    }
    // Sprites and cover are already drawn while waiting; only the text is held back.
    if (m_bWait) {
        return;
    }
    switch (m_iPattern) {
    case FASTTECH_SPOTLIGHT: DrawSpotlights(); break;
    case FASTTECH_KANJI_FIRST: DrawKanjiFirst(); break;
    case FASTTECH_TICKER: DrawTicker(); break;
    case FASTTECH_SPREAD: DrawSpread(); break;
    default: break; // the hidden panels draw themselves
    }
    FontPrint_Reset();
}

// ---- [SECTION] the CPU

void CFastTechSystem::SetupCpu()
{
    // Chooses when the CPU member buzzes. The factor f divides the delay and the percentage and
    // multiplies the answer rate, so a higher f means earlier and more often right. Without a
    // record, entry 0 is used.
    const uint8_t* record = QuizMgr_GetCurIndexRecord();
    const float f = CpuParam_GetValue(record != nullptr ? record[9] : 0);
    m_iCpuMood = WzMisc::RandomPercent(CpuParam_GetInt(kCpuNeverChance)) ? kMoodNever : kMoodNormal;
    const int32_t u = int32_t(jbRandomInt(100));
    if (m_iCpuMood != kMoodNever) {
        const int32_t early = CpuParam_GetInt(kCpuEarlyChance);
        // One roll is split into bands. With chances of 20 early and 30 late, 15 is early, 45 is
        // late (45 - 20 = 25) and 50 is normal.
        m_iCpuMood = u < early ? kMoodEarly : u - early < CpuParam_GetInt(kCpuLateChance) ? kMoodLate : kMoodNormal;
    }
    switch (m_iPattern) {
    case FASTTECH_FEW_PANELS:
    case FASTTECH_PANELS:
        m_fCpuPercent = CpuParam_GetFloat(kCpuPanelPercent);
        m_fCpuDelay = WzMisc::RandomRangeF(0.5f, 2.0f);
        break;
    case FASTTECH_SPOTLIGHT: m_fCpuDelay = CpuParam_GetFloat(kCpuSpotSeconds) * 60.0f; break;
    case FASTTECH_KANJI_FIRST:
        m_fCpuPercent = CpuParam_GetFloat(kCpuKanjiPercent);
        m_fCpuDelay = WzMisc::RandomRangeF(0.5f, 2.0f);
        break;
    case FASTTECH_TICKER:
        m_iCpuPassBase = CpuParam_GetInt(kCpuPassBase);
        m_iCpuPassStep = CpuParam_GetInt(kCpuPassStep);
        break;
    case FASTTECH_SPREAD: m_fCpuDelay = CpuParam_GetFloat(kCpuSpreadSeconds) * 60.0f; break;
    default: break;
    }
    switch (m_iCpuMood) {
    case kMoodNever:
        // Far beyond the 900 frames and 100 percent a question can reach, and still so after
        // division by an f of 2 or 3.
        m_fCpuDelay = 6000.0f;
        m_fCpuPercent = 1000.0f;
        break;
    case kMoodLate:
        // Two seconds in frames; the early mood takes off the same amount.
        m_fCpuDelay += 120.0f;
        m_fCpuPercent += 10.0f;
        break;
    case kMoodEarly:
        m_fCpuDelay -= 120.0f;
        m_fCpuPercent -= 10.0f;
        break;
    default: break;
    }
    if (f > 0.0f) {
        m_fCpuDelay /= f;
        m_fCpuPercent /= f;
    }
    // Up to a second either way, added after the division so that f does not scale it.
    m_fCpuDelay += WzMisc::RandomRangeF(-1.0f, 1.0f) * 60.0f;
    const int32_t rate = int32_t(float(CpuParam_GetInt(kCpuRate)) * f);
    // Held to 0 to 95: a parameter of 80 with f = 1.5 gives 120 and is cut to 95, so some wrong
    // answers remain possible.
    CpuParam_SetAnswerRate(rate < 0 ? 0 : rate > 95 ? 95 : rate);
    // Keeps the buzz from coming absurdly early, after mood, f and jitter have all been applied. A
    // percentage below 20 is drawn anew from about 15 to 25, a delay below 90 frames from about 84
    // to 96. A new draw, unlike a fixed floor, keeps the time varied.
    if (IsPanels(m_iPattern) || m_iPattern == FASTTECH_KANJI_FIRST) {
        if (m_fCpuPercent < 20.0f) {
            m_fCpuPercent = jbRandomFloat(10.0f) + 15.0f;
        }
    } else if (m_iPattern >= FASTTECH_SPOTLIGHT && m_iPattern <= FASTTECH_SPREAD) {
        if (m_fCpuDelay < 90.0f) {
            m_fCpuDelay = (jbRandomFloat(0.2f) + 1.4f) * 60.0f;
        }
    }
}

// Meant to be called once per frame, as it also runs the countdown. The elapsed frames x matter
// only for the spotlights and the spread, which go on returning 1 once their time has passed; the
// panels and kanji-first wait for enough visible text, the ticker for a lucky pass.
int32_t CFastTechSystem::IsCpuBuzzTime(float x)
{
    if (Tutorial_IsRunning() || m_iPattern < 0 || m_iPattern > FASTTECH_SPREAD) {
        return 0;
    }
    switch (m_iPattern) {
    case FASTTECH_SPOTLIGHT:
    case FASTTECH_SPREAD: return x > m_fCpuDelay ? 1 : 0;
    case FASTTECH_TICKER: {
        // Grows with each pass. With base 20 and step 15, pass 3 has a chance of 2 * 15 + 20 = 50
        // percent. Passes 0 and 1 never roll.
        int32_t chance = (m_iPassPrev - 1) * m_iCpuPassStep + m_iCpuPassBase;
        chance = chance < 0 ? 0 : chance > 90 ? 90 : chance;
        if (m_bNewPass && m_iPass > 1 && WzMisc::RandomPercent(chance)) {
            m_bCpuCount = 1;
            m_fCpuCount = 60.0f;
        }
        break;
    }
    default:
        if (!m_bCpuCount) {
            // Crossing the threshold only starts the countdown; it is reduced from the next call
            // on. A delay of zero or less therefore buzzes on that next call.
            if (m_fOpenPercent > m_fCpuPercent) {
                m_bCpuCount = 1;
                m_fCpuCount = m_fCpuDelay;
            }
            return 0;
        }
        break;
    }
    if (!m_bCpuCount) {
        return 0;
    }
    m_fCpuCount -= FrameTimer_GetFrameDelta();
    return m_fCpuCount <= 0.0f ? 1 : 0;
}

// ---- [SECTION] the free functions

void FastTechSystem_Create(PnTask* parent)
{
    if (g_pTech == nullptr) {
        // The pointer is not stored here because the constructor registers itself in g_pTech.
        new CFastTechSystem(parent);
    }
}

void FastTechSystem_Delete()
{
    if (g_pTech != nullptr) {
        g_pTech->Kill();
        // Cleared at once, so that FastTechSystem_Create can make a new system even if the killed
        // one has not been destroyed yet.
        g_pTech = nullptr;
    }
}

int32_t FastTechSystem_QueryPattern() { return QuizMgr_SubQuery(kSubQueryPattern, 0, 0); }

// Like the other calls here, does nothing when no system exists, so callers need not check first.
void FastTechSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t pattern)
{
    if (g_pTech != nullptr) {
        g_pTech->SetQuestion(question, seed, pattern);
    }
}

void FastTechSystem_Start()
{
    if (g_pTech != nullptr) {
        g_pTech->Start();
    }
}

void FastTechSystem_SetProgress(float elapsed, float rate)
{
    if (g_pTech != nullptr) {
        g_pTech->SetProgress(elapsed, rate);
    }
}

void FastTechSystem_Stop()
{
    if (g_pTech != nullptr) {
        g_pTech->Stop();
    }
}

void FastTechSystem_RestoreFrameTimer()
{
    if (g_pTech != nullptr) {
        g_pTech->RestoreFrameTimer();
    }
}

int32_t FastTechSystem_IsCpuBuzzTime(float elapsed) { return g_pTech != nullptr ? g_pTech->IsCpuBuzzTime(elapsed) : 0; }

int32_t FastTechSystem_PlaySpotSound() { return g_pTech != nullptr ? g_pTech->PlaySpotSound() : -1; }

void FastTechSystem_ShowCover()
{
    if (g_pTech != nullptr) {
        g_pTech->ShowCover();
    }
}

void FastTechSystem_HideCover()
{
    if (g_pTech != nullptr) {
        g_pTech->HideCover();
    }
}

CFastTechSystem* FastTechSystem_Get() { return g_pTech; }
