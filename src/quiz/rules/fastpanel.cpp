// fastpanel.cpp -- the panel-reveal visual system: the pattern of a question, the panels and their
// seeded order, the open-rate law, the frame and cover looks, and the reveal drawn per pattern
//
// [SECTION] tables   [SECTION] the question   [SECTION] the reveal   [SECTION] drawing
// [SECTION] the free functions
#include "quiz/rules/fastpanel.h"

#include <cstdlib>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/gameparam.h"
#include "graphics/hytexture.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/revealfx.h"
#include "quiz/rules/spotlight.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/offscreen.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/databank.h"

namespace {

// ---- [SECTION] tables

constexpr int32_t kFrameRow = 36;
// Positions of the sprites inside m_FrameGroup, which the constructor creates from kFrameRow.
enum FrameSprite : int32_t { kFrameBase = 0, kFrameCover = 1, kFramePlate = 2 };
// The element of the base sprite that the plate is attached to, so the plate follows it.
constexpr int32_t kPlateElement = 5;
constexpr int32_t kFrameVariantQuery = 12;

constexpr char kChart[] = "quiz_v2_visual/PXC/Wzv2_Quiz_Visual4P";
constexpr char kPanelAnim[] = "quiz_v2_visual/PXA/Wzv2_Quiz_Visual4P_Panel_B";
constexpr char kTexture[] = "quiz_v2_visual/TEX/Wzv2_Quiz_Visual4P";
constexpr char kSpotTexture[] = "quiz_fastpanel/TEX/visual_spotlight";
constexpr char kTutorialPicture[] = "v2_tutorial/TEX/Quiz_PanelTurn_TutorialSample";
// Ten columns of 52 and ten rows of 26 make a board of 520 by 260.
constexpr int32_t kPanelW = 52, kPanelH = 26;
constexpr int32_t kPanelPriority = 5068;
// SetOpenRate tells by the clip whether a panel has been flipped. Clip 0 or 2 means not yet, so
// flipping must leave a panel on another clip.
constexpr int32_t kClosedClip = 2, kFlipClip = 3;

constexpr int32_t kWordGroup = 0x30000;
constexpr int32_t kCreditGroup = 0x40000;
// A question id divided by this gives the number used to look up the credit, so id 3000123 gives
// 3.
constexpr int32_t kDataSetUnit = 1000000;
constexpr float kFontSize = 260.0f;
constexpr int32_t kFont = 1;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kGrey = 0xFF606060u, kShadow = 0xC0000000u;
// Two slightly different depths, so that a text and its shadow do not share one.
constexpr float kTextZ = -1.5172f, kShadowZ = -1.5174f;
constexpr int32_t kEffectPriority = 5072, kSpotPictureDrawPriority = 5074, kPlatePriority = 5076;
constexpr int32_t kBackdropPriority = 6000;
constexpr int32_t kSpotPriority = 2000, kDarkPriority = 4000;
constexpr int32_t kLayerBack = 59, kLayerFront = QUIZ_DRAW_LAYER;
// Counted down by Update in units of frame delta. Draw holds the picture or text back until it has
// run out.
constexpr float kRevealDelay = 8.0f;
constexpr int32_t kEffectSide = 512;

// Question flag bits of a picture.
constexpr int32_t kFlagMirror = 0x01, kFlagMosaic = 0x04, kFlagZoom = 0x08, kFlagMosaicForced = 0x10,
                  kFlagZoomForced = 0x20;

// Per quiz level 0-2: the strengths of the effects.
constexpr float kPictureMosaic[3] = {30, 45, 60};
constexpr float kPictureZoom[3] = {8, 12, 16};
constexpr float kTextZoom[3] = {4, 6, 8};
constexpr float kTextMosaic[3] = {48, 64, 80};

// PlayRevealSound looks up a row by pattern. Patterns without a row, such as the plain picture
// with panels, are silent.
struct RevealSound {
    int32_t pattern;
    const char* path;
    int32_t column;
};
const RevealSound kRevealSounds[] = {
    {FASTPANEL_MOSAIC, "se/mozaiku.adx", 449},         {FASTPANEL_ZOOM, "se/camera_hanare.adx", 373},
    {FASTPANEL_SPOTLIGHT, "se/spot_ido.adx", 507},     {FASTPANEL_WAVE, "se/spot_ido.adx", 507},
    {FASTPANEL_TEXT_MOSAIC, "se/mozaiku.adx", 449},    {FASTPANEL_TEXT_ZOOM, "se/camera_hanare.adx", 373},
    {FASTPANEL_TEXT_APART, "se/kanji_hanre.adx", 438},
};

// Key cells: string c is column c from row 0 to row 9.
const char* const kPictureKeys[10] = {"0000000000", "0000000000", "0010110100", "0001001000", "0010110100",
                                      "0010110100", "0001001000", "0010110100", "0000000000", "0000000000"};
// The strings are columns, so the tables read sideways: "0101001010" as string 1 marks rows 1, 3,
// 6 and 8 of column 1. Each of the four tables marks 20 of its 100 cells, which is as high as the
// key count can go.
const char* const kLongTextKeys[10] = {"0000000000", "0101001010", "0010000100", "0101001010", "0000000000",
                                       "0000000000", "0101001010", "0010000100", "0101001010", "0000000000"};
const char* const kTwoCharKeys[10] = {"0000000000", "0010110100", "0001001000", "0010110100", "0000000000",
                                      "0000000000", "0010110100", "0001001000", "0010110100", "0000000000"};
const char* const kOneCharKeys[10] = {"0000000000", "0101001010", "0000000000", "0101001010", "0000110000",
                                      "0000110000", "0101001010", "0000000000", "0101001010", "0000000000"};

// The text layouts by the text's byte length (a longer text by the seed's parity).
struct TextLayout {
    int32_t layout;
    // The size of the text texture, before any scaling at drawing time.
    int32_t width, height;
    float scale;
    const char* const* keys;
};
// A character is taken as two bytes, so this serves texts of up to 2 bytes, the empty one
// included, and the next layout serves 3 or 4.
constexpr TextLayout kOneChar = {FASTPANEL_TEXT_ONE, 520, 520, 2.0f, kOneCharKeys};
constexpr TextLayout kTwoChars = {FASTPANEL_TEXT_TWO, 520, 260, 1.0f, kTwoCharKeys};
// Twice as wide as the board. DrawText halves it to 520 by scaling or passes the long-line flag to
// the effect.
constexpr TextLayout kLongLine = {FASTPANEL_TEXT_LONG, 1040, 260, 1.0f, kLongTextKeys};
constexpr int32_t kPieceSide = 260;

// Set by the constructor and cleared by the destructor or FastPanelSystem_Delete. The free
// functions at the end check it before each use.
CFastPanelSystem* g_pPanelSystem = nullptr;

// a mod n in 0..n-1 also for a negative seed.
int32_t Mod(int32_t a, int32_t n) { return int32_t((int64_t(a) % n + n) % n); }

// The caller owns the result. The textures made here go to m_pText or m_pPiece and are given back
// through FreeTextTexture in Release.
CTextTexture* NewText(int32_t w, int32_t h, const char* text)
{
    auto* t = new CTextTexture;
    TextTexture_Init(t, w, h);
    TextTexture_SetText(t, kFont, text, kFontSize);
    t->colourA = t->colourB = kWhite;
    return t;
}

using WzMisc::FreeTextTexture;

// Fills in the fixed board rectangle. What zoom means depends on the effect: a magnification, a
// mosaic cell size or the open rate of the wave.
COffscreenParam AreaParam(HyTexture* picture, float zoom, float anchorX, float anchorY)
{
    COffscreenParam p = {};
    p.picture = picture;
    p.x = CFastPanelSystem::AREA_X;
    p.y = CFastPanelSystem::AREA_Y;
    p.width = CFastPanelSystem::AREA_W;
    p.height = CFastPanelSystem::AREA_H;
    p.zoom = zoom;
    p.anchorX = anchorX;
    p.anchorY = anchorY;
    return p;
}

// In a tutorial the sample comes before the question's own picture. A null result makes Draw show
// the text instead.
HyTexture* SourcePicture(CQuizQuestion* q)
{
    if (Tutorial_IsRunning()) {
        return DataBankMgr_GetTex(kTutorialPicture);
    }
    return q != nullptr ? static_cast<HyTexture*>(q->GetImage()) : nullptr;
}

} // namespace

// ---- [SECTION] the question

CFastPanelSystem::CFastPanelSystem(PnTask* parent) : PnTask(parent)
{
    m_FrameGroup.Create(kFrameRow);
    m_pSpotTex = DataBankMgr_GetTex(kSpotTexture);
    m_pSpotlight = new CSpotlightEffect(this, AREA_W, AREA_H);
    g_pPanelSystem = this;
}

CFastPanelSystem::~CFastPanelSystem()
{
    // The closing of the frame uses the sprites of m_FrameGroup, so it has to come before the
    // group is released below.
    if (m_bFrameShow) {
        ShowFrame(0);
    }
    m_bRateShow = 0;
    if (g_pPanelSystem == this) {
        g_pPanelSystem = nullptr;
    }
    Release();
    m_Credit.Release();
    if (m_pSpotlight != nullptr) {
        // The spotlight is a task created under this one, so it is ended with Kill rather than
        // delete.
        m_pSpotlight->Kill();
        m_pSpotlight = nullptr;
    }
    m_FrameGroup.Release();
}

// Frees what belongs to one question and may be called when nothing is loaded. The credit, the
// spotlight and the frame sprites outlast it.
void CFastPanelSystem::Release()
{
    delete[] m_pPanel;
    m_pPanel = nullptr;
    delete[] m_piOrder;
    m_piOrder = nullptr;
    FreeTextTexture(m_pText);
    for (CTextTexture*& t : m_pPiece) {
        FreeTextTexture(t);
    }
    if (m_pEffect != nullptr) {
        m_pEffect->Release();
        delete m_pEffect;
        m_pEffect = nullptr;
    }
}

// Replaces any earlier target, so only one exists at a time.
void CFastPanelSystem::CreateEffect(int32_t width, int32_t height)
{
    if (m_pEffect != nullptr) {
        m_pEffect->Release();
        delete m_pEffect;
    }
    m_pEffect = new COffscreenTarget;
    m_pEffect->Create(width, height);
}

void CFastPanelSystem::LoadKeyMap(const char* const* columns)
{
    for (int32_t c = 0; c < GRID; c++) {
        for (int32_t r = 0; r < GRID; r++) {
            // Stored column by column, while the panels are numbered row by row. SetOpenRate
            // converts between the two.
            m_iKeyMap[c * GRID + r] = columns[c][r] == '1' ? 1 : 0;
        }
    }
}

// Prepares everything but shows only the frame. The pattern comes first, because it decides
// whether panels are needed. The picture or text appears once ShowRate has been called, and
// SetOpenRate then drives the reveal. The same question, seed and league settings lead to the same
// result.
void CFastPanelSystem::SetQuestion(int32_t questionId, CQuizQuestion* question, int32_t seed)
{
    Release();
    // Only the pointer is kept, and Draw reads the picture and text through it in every frame, so
    // the question must stay alive as long as it is set.
    m_pQuestion = question;
    // Everything a question decides starts over: a tutorial sets its sample after the real one.
    m_bMirror = m_bPanelOn = m_iPieceNum = m_iPanelNum = m_iTextLayout = 0;
    m_iOpenCount = m_iOpenKeyCount = m_bFullOpen = 0;
    m_fOpenRate = 0.0f;
    // Full darkness for the spotlight pattern. Update fades it once the reveal is complete.
    m_fDark = 1.0f;
    memset(m_iKeyMap, 0, sizeof m_iKeyMap);
    memset(m_vPieceOffset, 0, sizeof m_vPieceOffset);
    if (m_pSpotlight != nullptr) {
        // Spots left from the last question would otherwise cut holes into the new darkness.
        for (SpotlightSpot& s : m_pSpotlight->m_Spots) {
            s = SpotlightSpot{};
        }
    }
    const bool tutorial = Tutorial_IsRunning() != 0;
    // A tutorial takes the picture path even without a question, and then with no flags set.
    if (tutorial || (question != nullptr && question->GetImage() != nullptr)) {
        ChoosePicturePattern(question != nullptr ? question->m_iFlags : 0, seed);
    } else {
        const CQuizChoice* word =
            question != nullptr && question->GetChoiceCount() > 0 ? question->GetChoiceInGroup(kWordGroup, 0) : nullptr;
        BuildText(word != nullptr ? word->GetText() : "", seed);
    }
    // Puts the zoom's focus in the middle half of the picture, from 0.25 up to just under 0.75.
    // The lowest nine bits' worth of the seed give X and the next nine give Y, so seed 256 gives
    // 0.5 and 0.25.
    m_fFocusX = 0.25f + float(Mod(seed, 512)) / 512.0f * 0.5f;
    m_fFocusY = 0.25f + float(Mod(seed / 512, 512)) / 512.0f * 0.5f;
    // m_bPanelOn was decided by the pattern just chosen, so this cannot move above it.
    if (m_bPanelOn) {
        BuildPanels(seed);
    }
    m_Credit.Release();
    if (question != nullptr && question->CountChoices(kCreditGroup) >= 1) {
        static char credit[4096];
        // The first credit choice holds a number as text, which selects the credit line. Text that
        // is no number reads as 0.
        const int32_t number = atoi(question->GetChoiceInGroup(kCreditGroup, 0)->GetText());
        if (QuizMgr_GetCreditText(questionId / kDataSetUnit, number, credit) && credit[0] != 0) {
            m_Credit = credit;
        }
    }
    // Does nothing if the frame is already open from the question before.
    ShowFrame(1);
}

// Picks a pattern by weight, with the seed in place of a random draw. With weights 40, 20, 20, 10
// and 10 and both effect flags set, the bounds are 20, 40, 50 and 60 of 100. A value of 45 then
// gives the spotlight and 75 the plain picture.
void CFastPanelSystem::ChoosePicturePattern(int32_t flags, int32_t seed)
{
    const int32_t league = Game_GetGameLeague();
    int32_t w[5];
    for (int32_t c = 0; c < 5; c++) {
        // A league outside 0 to 5 reads the row of league 0.
        w[c] = GameParam_GetGazouSpQueRate1(league < 0 || league > 5 ? 0 : league, c);
    }
    // Mosaic and zoom only take part if the question's flags allow them. Otherwise their weight
    // leaves the total as well.
    int32_t mosaic = (flags & kFlagMosaic) ? w[1] : 0;
    int32_t zoom = (flags & kFlagZoom) ? w[2] : 0;
    // Leaves mosaic as the only weight, so any seed picks it. If zoom is forced too, the next
    // block wins.
    if (flags & kFlagMosaicForced) {
        w[0] = w[3] = w[4] = zoom = 0;
        mosaic = 100;
    }
    if (flags & kFlagZoomForced) {
        w[0] = w[3] = w[4] = mosaic = 0;
        zoom = 100;
    }
    const int32_t total = w[0] + mosaic + zoom + w[3] + w[4];
    m_iPattern = FASTPANEL_PICTURE;
    if (total >= 1 && !Tutorial_IsRunning()) {
        // The plain picture has no bound. It keeps whatever lies above the last one, which is w[0]
        // of the total.
        const int32_t bounds[4] = {mosaic, mosaic + zoom, mosaic + zoom + w[3], mosaic + zoom + w[3] + w[4]};
        const int32_t patterns[4] = {FASTPANEL_MOSAIC, FASTPANEL_ZOOM, FASTPANEL_SPOTLIGHT, FASTPANEL_WAVE};
        const int32_t u = Mod(seed, total);
        for (int32_t i = 0; i < 4; i++) {
            if (u < bounds[i]) {
                m_iPattern = patterns[i];
                break;
            }
        }
    }
    switch (m_iPattern) {
    case FASTPANEL_PICTURE:
        // Only the plain picture is covered by panels. The other patterns hide it through an
        // offscreen target.
        m_bPanelOn = 1;
        LoadKeyMap(kPictureKeys);
        break;
    case FASTPANEL_SPOTLIGHT:
        // The darkness covers the board one to one, so this target has the board's size, while the
        // others work on a square.
        CreateEffect(AREA_W, AREA_H);
        if (m_pSpotlight != nullptr) {
            m_pSpotlight->SetupSpots(Mod(seed, 3));
        }
        break;
    default: CreateEffect(kEffectSide, kEffectSide); break;
    }
    // Half of the seeds mirror a picture that allows it. In DrawPicture only the plain pattern
    // looks at m_bMirror.
    if ((flags & kFlagMirror) && seed % 2 == 0) {
        m_bMirror = 1;
    }
}

// Chooses the layout by length, then may replace the panels by an effect. Up to 2 bytes is one
// character and up to 4 is two. Longer texts become one line for an odd seed and separate pieces
// for an even one.
void CFastPanelSystem::BuildText(const char* text, int32_t seed)
{
    const size_t bytes = strlen(text);
    const TextLayout* layout = bytes <= 2 ? &kOneChar : bytes <= 4 ? &kTwoChars : seed % 2 != 0 ? &kLongLine : nullptr;
    if (layout != nullptr) {
        m_iTextLayout = layout->layout;
        m_pText = NewText(layout->width, layout->height, text);
        m_pText->scaleX = m_pText->scaleY = layout->scale;
        m_bPanelOn = 1;
        LoadKeyMap(layout->keys);
    } else {
        // Only the first four characters; a shorter text leaves the last places empty.
        m_iTextLayout = FASTPANEL_TEXT_APART;
        m_iPieceNum = PIECES;
        for (int32_t i = 0; i < PIECES; i++) {
            // Two bytes of text and a closing zero. A text of 6 bytes fills pieces 0 to 2 and
            // leaves piece 3 empty.
            char piece[3] = {};
            for (size_t b = 0; b < 2 && size_t(2 * i) + b < bytes; b++) {
                piece[b] = text[2 * i + int32_t(b)];
            }
            m_pPiece[i] = NewText(kPieceSide, kPieceSide, piece);
        }
    }
    // The layout serves as the pattern unless an effect is drawn below. m_iTextLayout keeps it
    // either way, as DrawText still needs to know about a long line.
    m_iPattern = m_iTextLayout;
    const int32_t league = Game_GetGameLeague();
    const int32_t plain = GameParam_GetVisualKanjiPatRatio(league, 0);
    const int32_t mosaic = GameParam_GetVisualKanjiPatRatio(league, 1);
    const int32_t zoom = GameParam_GetVisualKanjiPatRatio(league, 2);
    const int32_t total = plain + mosaic + zoom;
    if (total >= 1 && !Tutorial_IsRunning()) {
        const int32_t u = Mod(seed, total);
        // With weights of 50 plain, 30 mosaic and 20 zoom, a value of 10 gives the mosaic, 40 the
        // zoom and 70 keeps the layout.
        if (u < mosaic + zoom) {
            m_iPattern = u < mosaic ? FASTPANEL_TEXT_MOSAIC : FASTPANEL_TEXT_ZOOM;
            // The effect hides the text by itself. Clearing this stops SetQuestion from building
            // panels over it.
            m_bPanelOn = 0;
            CreateEffect(AREA_W, AREA_H);
        }
    }
}

// Needs Release to have run before, since it overwrites both pointers.
void CFastPanelSystem::BuildPanels(int32_t seed)
{
    m_iPanelNum = PANELS;
    m_pPanel = new CSprite[PANELS];
    for (int32_t k = 0; k < PANELS; k++) {
        CSprite* p = &m_pPanel[k];
        RevealFx::Setup(p, kChart, kPanelAnim, kTexture, 0, 1.0f, kPanelPriority);
        p->SetClip(kClosedClip);
        // Panels are numbered row by row: panel 23 is column 3 of row 2, 156 right of and 52 below
        // the board's corner.
        RevealFx::Place(p, float(AREA_X + (k % GRID) * kPanelW), float(AREA_Y + (k / GRID) * kPanelH));
    }
    m_piOrder = new int32_t[PANELS];
    // The opening order hangs on the seed alone, so a seed opens the same panels in the same
    // order.
    WzMisc::RandomIndexTableSeed(m_piOrder, PANELS, uint64_t(int64_t(seed)));
}

// ---- [SECTION] the reveal

void CFastPanelSystem::ShowRate()
{
    m_bRateShow = 1;
    // Each call starts the delay over, so repeated calls would keep the picture hidden.
    m_fRevealDelay = kRevealDelay;
}

// The picture or text goes at once, while the frame plays its closing clip. Panels already built
// are still drawn.
void CFastPanelSystem::CloseFrame()
{
    m_bRateShow = 0;
    m_fRevealDelay = kRevealDelay;
    if (m_bFrameShow) {
        ShowFrame(0);
    }
}

// Opens panels up to the number the rate calls for and returns that number, or 0 for a pattern
// without panels. Panels are never closed again, so a lower rate than before changes only the
// effects.
int32_t CFastPanelSystem::SetOpenRate(float x)
{
    if (x >= 1.0f) {
        // Stays set until the next SetQuestion, even if a lower rate follows.
        m_bFullOpen = 1;
    }
    m_fOpenRate = x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x;
    if (m_pSpotlight != nullptr) {
        // Receives the rate as given, not the clamped one.
        m_pSpotlight->SetRate(x);
    }
    if (!m_bPanelOn || m_pPanel == nullptr) {
        return 0;
    }
    // Linear to 60 of 100 at three quarters, then twice as fast.
    int32_t n = int32_t(float(m_iPanelNum - 20) * m_fOpenRate);
    if (n > m_iPanelNum - 40) {
        // With 100 panels, a rate of 0.5 gives 40 and stays there. A rate of 0.875 gives 70, which
        // becomes 2 * 70 - 100 + 40 = 80, and a rate of 1 turns 80 into the full 100.
        n = 2 * n - m_iPanelNum + 40;
    }
    n = n < 0 ? 0 : n > m_iPanelNum ? m_iPanelNum : n;
    for (int32_t i = 0; i < n; i++) {
        const int32_t k = m_piOrder[i];
        CSprite* p = &m_pPanel[k];
        // The loop starts from the first panel on every call, so this test is what keeps a panel
        // from being flipped, heard and counted twice.
        if (p->GetClip() != 0 && p->GetClip() != kClosedClip) {
            continue; // flipped before
        }
        RevealFx::PlayOut(p, kFlipClip);
        // The panels left over at the full rate turn without a sound.
        if (m_fOpenRate < 1.0f) {
            QuizFx_PlaySe("se/panel_turn.adx", 457);
        }
        m_iOpenCount++;
        // Turns the row-by-row number into the column-by-column place in the key map. Panel 23 is
        // column 3, row 2, which is entry 32.
        if (m_iKeyMap[(k % GRID) * GRID + k / GRID]) {
            m_iOpenKeyCount++;
        }
    }
    return n;
}

int32_t CFastPanelSystem::GetOpenedCount() const
{
    // Patterns that open no panels answer -1 instead of a count. The test relies on their
    // constants lying in one run from FASTPANEL_MOSAIC to FASTPANEL_TEXT_APART.
    return m_iPattern >= FASTPANEL_MOSAIC && m_iPattern <= FASTPANEL_TEXT_APART ? -1 : m_iOpenCount;
}

int32_t CFastPanelSystem::GetOpenedKeyCount() const
{
    return m_iPattern >= FASTPANEL_MOSAIC && m_iPattern <= FASTPANEL_TEXT_APART ? -1 : m_iOpenKeyCount;
}

int32_t CFastPanelSystem::PlayRevealSound() const
{
    for (const RevealSound& r : kRevealSounds) {
        if (r.pattern == m_iPattern) {
            return QuizFx_PlaySe(r.path, r.column);
        }
    }
    return -1;
}

void CFastPanelSystem::SetCover(int32_t flag)
{
    CSprite* cover = m_FrameGroup.GetSprite(kFrameCover);
    // An unchanged flag returns early, so the clip is not started again.
    if (cover == nullptr || flag == m_bCoverShow) {
        return;
    }
    cover->SetFrame(0.0f);
    if (flag) {
        cover->SetVisible(1);
        cover->SetLoop(1);
        cover->SetClip(0);
        // The opening clip 0 runs on into the looping clip.
        cover->SetNextClip(kClosedClip);
    } else {
        // The cover is not made invisible here, because its closing clip still has to be seen. It
        // hides itself when that ends, and the next clip is cleared so that it does not go back to
        // the loop.
        cover->SetAutoHide(1);
        cover->SetClip(1);
        cover->ClearNextClip();
    }
    m_bCoverShow = flag;
}

// Opens or closes the base and its plate. If either sprite is missing the flag stays as it was, so
// a later call can try again.
void CFastPanelSystem::ShowFrame(int32_t flag)
{
    CSprite* base = m_FrameGroup.GetSprite(kFrameBase);
    CSprite* plate = m_FrameGroup.GetSprite(kFramePlate);
    if (flag == m_bFrameShow || base == nullptr || plate == nullptr) {
        return;
    }
    if (flag) {
        base->SetFrame(0.0f);
        base->SetVisible(1);
        base->SetSpeed(4.0f);
        WzMisc::DrawSpriteCell(base, 3, QuizMgr_GetParam(kFrameVariantQuery, 0));
        base->SetClip(0);
        base->SetNextClip(kClosedClip);
        base->SetNextClipLoop(1);
        // The plate is left out in a final round and in battle survival.
        if (!GameMgr2_IsFinalRound() && !Game_IsBattleSurvival()) {
            plate->SetVisible(1);
            WzMisc::DrawSpriteCell(plate, 3, 0);
            WzMisc::DrawSpriteCellF(plate, 4, 1.0f);
            plate->SetClip(0);
            plate->SetNextClip(kClosedClip);
            plate->SetFrame(0.0f);
            plate->SetAutoHide(0);
            // Attached after the base has been set up and evaluated right away, so the plate has
            // its place before the next Update.
            plate->AttachTo(base, kPlateElement);
            plate->Evaluate(0);
        }
    } else {
        base->SetFrame(0.0f);
        // Ends the loop of the open frame. With no next clip and auto-hide on, the base disappears
        // after clip 1.
        base->SetLoop(0);
        base->SetAutoHide(1);
        base->ClearNextClip();
        base->SetClip(1);
        plate->SetVisible(1);
        QuizFx_Close(plate);
    }
    m_bFrameShow = flag;
}

void CFastPanelSystem::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_FrameGroup.Evaluate();
    m_FrameGroup.Update(1.0f);
    // May dip below zero for one frame before it settles at 0, so the readers test for <= 0.
    m_fRevealDelay = m_fRevealDelay > 0.0f ? m_fRevealDelay - dt : 0.0f;
    // Release deletes the panels without resetting their number, so the pointer is checked as
    // well.
    for (int32_t k = 0; m_pPanel != nullptr && k < m_iPanelNum; k++) {
        m_pPanel[k].Evaluate(0);
        m_pPanel[k].UpdateScaled(1.0f);
    }
    if (m_bFullOpen) {
        // Goes from 1 to 0 in about ten units of frame delta.
        m_fDark = m_fDark - 0.1f * dt > 0.0f ? m_fDark - 0.1f * dt : 0.0f;
    }
}

// ---- [SECTION] drawing

void CFastPanelSystem::DrawPicture(HyTexture* picture, float s, int32_t level)
{
    switch (m_iPattern) {
    case FASTPANEL_PICTURE: {
        // Swapping the left and right texture edges turns the picture round without moving the
        // quad.
        const float u0 = m_bMirror ? 1.0f : 0.0f;
        Draw2D_TexturedQuad(float(AREA_X), float(AREA_Y), float(AREA_W), float(AREA_H), u0, 0.0f, 1.0f - u0, 1.0f,
                            kWhite, kTextZ, 1, nullptr, picture);
        break;
    }
    case FASTPANEL_MOSAIC:
        if (m_pEffect != nullptr) {
            const COffscreenParam p =
                AreaParam(picture, RevealFx::MosaicCell(float(kEffectSide), kPictureMosaic[level], s), 0.0f, 0.0f);
            m_pEffect->DrawPictureMagnified(&p, kEffectPriority);
        }
        break;
    case FASTPANEL_ZOOM:
        if (m_pEffect != nullptr) {
            const float q = kPictureZoom[level];
            // Runs from q + 1 down to 1. At level 0 the picture starts 9 times enlarged, is at 5
            // halfway and ends at its own size.
            const COffscreenParam p = AreaParam(picture, q + 1.0f - s * q, m_fFocusX, m_fFocusY);
            m_pEffect->DrawPictureZoom(&p, kEffectPriority);
        }
        break;
    case FASTPANEL_SPOTLIGHT: {
        // The whole picture is drawn first. What hides it is the darkness laid over it, with a
        // hole for each active spot.
        Draw2D_TexturedQuad(float(AREA_X), float(AREA_Y), float(AREA_W), float(AREA_H), 0.0f, 0.0f, 1.0f, 1.0f, kWhite,
                            Draw2D_PriorityDepth(kSpotPictureDrawPriority), 1, nullptr, picture);
        if (m_pEffect == nullptr) {
            break;
        }
        COffscreenHole holes[CSpotlightEffect::SPOTS];
        int32_t n = 0;
        for (int32_t i = 0; m_pSpotlight != nullptr && i < CSpotlightEffect::SPOTS; i++) {
            const SpotlightSpot& spot = m_pSpotlight->m_Spots[i];
            if (spot.active) {
                // Active spots are packed to the front, so n is both the next free place and the
                // number passed on.
                holes[n++] = {spot.x, spot.y, spot.size};
            }
        }
        const COffscreenDarkness dark = {m_pSpotTex, holes, n, m_fDark, AREA_W, AREA_H, kSpotPriority, kDarkPriority};
        const COffscreenParam p = AreaParam(picture, 1.0f, 0.0f, 0.0f);
        // Lasts to the end of this case, which puts the darkness on the front layer above the
        // picture.
        QuizDrawScope front(kLayerFront);
        m_pEffect->DrawDarkness(&p, kEffectPriority, &dark);
        break;
    }
    case FASTPANEL_WAVE:
        if (m_pEffect != nullptr) {
            // The wave takes the plain open rate in the zoom field, not the eased one.
            const COffscreenParam p = AreaParam(picture, m_fOpenRate, 0.0f, 0.0f);
            m_pEffect->DrawPictureWave(&p, kEffectPriority);
        }
        break;
    default: break;
    }
}

void CFastPanelSystem::DrawText(float s, int32_t level)
{
    if (m_iPieceNum > 0) {
        Draw2D_FillRect(AREA_X, AREA_Y, AREA_W, AREA_H, kWhite, kPlatePriority);
        const float r = m_fOpenRate;
        const float apart[PIECES] = {-195.0f, -65.0f, 65.0f, 195.0f};
        for (int32_t i = 0; i < m_iPieceNum; i++) {
            CTextTexture* t = m_pPiece[i];
            // All pieces start on top of each other at x 447. At the full rate they stand at 252,
            // 382, 512 and 642.
            m_vPieceOffset[i][0] = apart[i] * r;
            m_vPieceOffset[i][1] = 0.0f;
            if (t == nullptr) {
                continue;
            }
            // Half of 260 is 130, the same as the distance between the pieces, so when fully apart
            // they sit side by side.
            t->scaleX = 0.5f;
            t->scaleY = 1.0f;
            t->colourA = t->colourB = kBlack;
            TextTexture_Draw(t, 447.0f + m_vPieceOffset[i][0], 136.0f + m_vPieceOffset[i][1], kShadowZ, 0, 0, 0);
        }
        return;
    }
    if (m_pText == nullptr) {
        return;
    }
    Draw2D_FillRect(AREA_X, AREA_Y, AREA_W, AREA_H, kGrey, kPlatePriority);
    QuizDrawScope front(kLayerFront);
    const int32_t longLine = m_iTextLayout == FASTPANEL_TEXT_LONG ? 1 : 0;
    if (m_iPattern == FASTPANEL_TEXT_ZOOM && m_pEffect != nullptr) {
        const float t = kTextZoom[level];
        // Ends at 1 like the picture's zoom. At level 0 it starts at 5, and the anchor is fixed
        // instead of following the seed.
        const COffscreenParam p = AreaParam(nullptr, t + 1.0f - s * t, 0.5f, 0.25f);
        m_pEffect->DrawTextZoom(&p, kEffectPriority, 0, 0, m_pText, longLine);
    } else if (m_iPattern == FASTPANEL_TEXT_MOSAIC && m_pEffect != nullptr) {
        const COffscreenParam p =
            AreaParam(nullptr, RevealFx::MosaicCell(float(kEffectSide), kTextMosaic[level], s), 0.0f, 0.0f);
        m_pEffect->DrawTextMagnified(&p, kEffectPriority, 0, 0, m_pText, longLine);
    } else {
        if (longLine) {
            // Brings the texture of 1040 down to the board's 520. The two effects get the
            // long-line flag instead.
            m_pText->scaleX = 0.5f;
            m_pText->scaleY = 1.0f;
        }
        // The same texture is drawn twice, first as a shadow 4 to the right and below, then in
        // white. The colour must be set before each draw and ends up white again.
        m_pText->colourA = m_pText->colourB = kShadow;
        TextTexture_Draw(m_pText, float(AREA_X + 4), float(AREA_Y + 4), kShadowZ, 0, 0, 0);
        m_pText->colourA = m_pText->colourB = kWhite;
        TextTexture_Draw(m_pText, float(AREA_X), float(AREA_Y), kTextZ, 0, 0, 0);
    }
}

// Draws the frame and panels on the front layer and the picture or text on the back layer under
// them. It also moves the backdrop's fade on, so it should run once per frame.
void CFastPanelSystem::Draw()
{
    QuizDrawScope front(kLayerFront);
    m_FrameGroup.Draw();
    for (int32_t k = 0; m_pPanel != nullptr && k < m_iPanelNum; k++) {
        m_pPanel[k].Draw(nullptr);
    }
    if (m_pQuestion == nullptr && !Tutorial_IsRunning()) {
        return;
    }
    HyTexture* picture = SourcePicture(m_pQuestion);
    const float dt = FrameTimer_GetFrameDelta();
    // The backdrop fades in or out over about four units of frame delta, following the frame flag.
    m_fBackAlpha += (m_bFrameShow ? 0.25f : -0.25f) * dt;
    m_fBackAlpha = m_fBackAlpha < 0.0f ? 0.0f : m_fBackAlpha > 1.0f ? 1.0f : m_fBackAlpha;
    {
        QuizDrawScope back(kLayerBack);
        // Black with the fade in the top byte: 0.5 becomes 127, or 0x7F000000.
        Draw2D_FillRect(AREA_X, AREA_Y, AREA_W, AREA_H, uint32_t(m_fBackAlpha * 255.0f) << 24, kBackdropPriority);
        if (m_bRateShow && m_fRevealDelay <= 0.0f) {
            const float s = RevealFx::Ease(m_fOpenRate);
            const int32_t level = RevealFx::Level();
            if (picture != nullptr) {
                DrawPicture(picture, s, level);
            } else {
                DrawText(s, level);
            }
        }
    }
    // The credit waits for the full open rate, so it does not show while the picture is still a
    // riddle.
    if (m_bRateShow && m_fRevealDelay <= 0.0f && picture != nullptr && m_fOpenRate >= 1.0f && !m_Credit.IsEmpty()) {
        FontPrint_Reset();
        FontPrint_SetScale(0.6f, 0.6f);
        FontPrint_SetPriority(4970);
        FontPrint_SetMaxColumns(56);
        FontPrint_Printf(256, 136, "%s", m_Credit.GetText());
    }
    if (m_bFrameShow && m_pQuestion != nullptr) {
        FontPrint_Reset();
        FontPrint_SetFont(kFont);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetVAlign(1);
        FontPrint_SetScale(0.5f, 0.5f);
        FontPrint_SetPriority(4002);
        // The text goes through "%s", so a percent sign in a question is printed and not read as a
        // format.
        FontPrint_Printf(250, 112, "%s", m_pQuestion->GetText());
    }
}

// ---- [SECTION] the free functions

void FastPanelSystem_Create(PnTask* parent)
{
    if (g_pPanelSystem == nullptr) {
        // The constructor enters the object into g_pPanelSystem, and Kill ends it later, so
        // nothing is lost by dropping the pointer.
        new CFastPanelSystem(parent);
    }
}

void FastPanelSystem_Delete()
{
    if (g_pPanelSystem != nullptr) {
        g_pPanelSystem->Kill();
        // From here on the free functions act as if there were no system, and Create may make a
        // new one.
        g_pPanelSystem = nullptr;
    }
}

void FastPanelSystem_SetQuestion(int32_t questionId, CQuizQuestion* question, int32_t seed)
{
    if (g_pPanelSystem != nullptr) {
        g_pPanelSystem->SetQuestion(questionId, question, seed);
    }
}

void FastPanelSystem_ShowRate()
{
    if (g_pPanelSystem != nullptr) {
        g_pPanelSystem->ShowRate();
    }
}

int32_t FastPanelSystem_SetOpenRate(float rate)
{
    // Gives the number of panels that should be open, which is 0 both without a system and for
    // patterns without panels.
    return g_pPanelSystem != nullptr ? g_pPanelSystem->SetOpenRate(rate) : 0;
}

void FastPanelSystem_CloseFrame()
{
    if (g_pPanelSystem != nullptr) {
        g_pPanelSystem->CloseFrame();
    }
}

namespace {
// The cover's frame goes back to 0 whether or not it changes.
void Cover(int32_t flag)
{
    if (g_pPanelSystem == nullptr) {
        return;
    }
    // SetCover returns before its own rewind when the flag is unchanged, so the rewind for that
    // case has to be done here.
    if (CSprite* cover = g_pPanelSystem->m_FrameGroup.GetSprite(kFrameCover)) {
        cover->SetFrame(0.0f);
    }
    g_pPanelSystem->SetCover(flag);
}
} // namespace

void FastPanelSystem_ShowCover() { Cover(1); }
void FastPanelSystem_HideCover() { Cover(0); }

int32_t FastPanelSystem_GetPattern() { return g_pPanelSystem != nullptr ? g_pPanelSystem->GetPattern() : 0; }
// -1 means either no system or a pattern that opens no panels.
int32_t FastPanelSystem_GetOpenedCount() { return g_pPanelSystem != nullptr ? g_pPanelSystem->GetOpenedCount() : -1; }
int32_t FastPanelSystem_GetOpenedKeyCount()
{
    return g_pPanelSystem != nullptr ? g_pPanelSystem->GetOpenedKeyCount() : -1;
}
int32_t FastPanelSystem_PlayRevealSound() { return g_pPanelSystem != nullptr ? g_pPanelSystem->PlayRevealSound() : -1; }
// Null before Create and after Delete, so callers have to check it.
CFastPanelSystem* FastPanelSystem_Get() { return g_pPanelSystem; }
