// yontaku.cpp -- the four-choice panel: layouts by question kind, choice display states, the
// frame and the answer overlay, touches, the CPU's choice and pick, the two pictures' mosaic and
// zoom, and the choice texts
//
// [states] [loading] [commands] [input and CPU] [update and draw]
#include "quiz/panels/yontaku.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "app/modecontrol.h"
#include "app/playlog/booklog.h"
#include "devices/touchpanel.h"
#include "displays/ingame/traininghud.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/modes/quizfx.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/offscreen.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kRowFour = 38;
constexpr int32_t kRowTwo = 39;
constexpr int32_t kRowPictures = 70;
// Main-group sprites: the frame and overlay (and those of the three-choice form), the buttons.
enum { SP_FRAME = 0, SP_OVERLAY = 1, SP_FRAME3 = 2, SP_OVERLAY3 = 3, SP_BUTTON = 4 };
constexpr int32_t kMainSprites = 8;
constexpr float kButtonStep = 72.0f;
const float kTwoChoiceButton[2][2] = {{362, 440}, {662, 440}};

// Question kinds of the index record that choose a layout.
constexpr int32_t kKindTwoPictures = 7;
constexpr int32_t kKindPictures = 8;
constexpr int32_t kKindPictures2 = 13;

constexpr int32_t kGameMode = 3;
constexpr int32_t kSeqTraining = 20;
constexpr int32_t kGameRematch = 2;

// Question flags.
constexpr int32_t kCaptionA = 0x01, kCaptionB = 0x02, kAllowMosaic = 0x04, kAllowZoom = 0x08;
constexpr int32_t kForceMosaic = 0x10, kForceZoom = 0x20, kKeep = 0x40;

constexpr float kGaugeMin = 1.0f, kGaugeMax = 7.5f;
constexpr int32_t kEffectSize = 512;

// The button clip of a state (-1: none); states 2 and 7 fix clip 2 first.
struct StateLook {
    int32_t buttonClip;
    int32_t pictureClip;
    bool pictureLast; // the picture layout's clip at its last frame
    float tint;       // the picture layout's tint
};
const StateLook kLooks[10] = {
    {-1, -1, false, 1.0f}, // 0 unset
    {-1, -1, false, 1.0f}, // 1 hidden
    {0, 0, false, 1.0f},   // 2 appear (clip 2 queued)
    {2, 2, false, 1.0f},   // 3 normal
    {3, 2, false, 0.75f},  // 4 dimmed
    {4, 3, true, 0.75f},   // 5 struck out
    {5, 3, true, 0.75f},   // 6 second struck-out look
    {6, 3, false, 1.0f},   // 7 chosen (clip 7 / nothing queued)
    {7, 3, true, 1.0f},    // 8 held
    {1, 1, false, 1.0f},   // 9 idle
};

// The tutorial question: a Maine Coon, a Persian, a Siamese and a Himalayan are cats.
const char kSampleText[] = "「メインクーン」「ペルシャ」\n「シャム」「ヒマラヤン」といえば、\n何の動物の種類？";
const char* const kSampleChoices[4] = {"犬", "猫", "ウサギ", "ハムスター"};
constexpr int32_t kSampleCorrect = 1;

// Colours of the choice texts by state (top, bottom), as r, g, b, a.
struct Gradient {
    float top[4], bottom[4];
};
const Gradient& GradientOf(int32_t state)
{
    static const Gradient kStruck = {{0.6f, 0.8f, 0.8f, 0.8f}, {0.3f, 0.6f, 0.6f, 0.8f}};
    static const Gradient kHeld = {{1, 1, 0.5f, 1}, {1, 0.2f, 0, 1}};
    static const Gradient kDimmed = {{1, 1, 1, 0.8f}, {0.6f, 0.8f, 0.8f, 0.8f}};
    static const Gradient kPlain = {{1, 1, 1, 1}, {0.75f, 0.9f, 0.9f, 1}};
    return state == YSTATE_STRUCK ? kStruck : state == YSTATE_HELD ? kHeld : state == YSTATE_DIMMED ? kDimmed : kPlain;
}
// Text-texture colours of the two-choice texts by state (top, bottom).
void TextColours(int32_t state, uint32_t* top, uint32_t* bottom)
{
    switch (state) {
    case YSTATE_STRUCK: *top = 0x80404040u, *bottom = 0x805c5c5cu; break;
    case YSTATE_HELD: *top = 0xffff4020u, *bottom = 0xffffc040u; break;
    case YSTATE_DIMMED: *top = 0x80404040u, *bottom = 0x808080a0u; break;
    default: *top = 0xff000000u, *bottom = 0xff8080a0u; break;
    }
}

void ElementPos(CSprite* s, int32_t element, float* x, float* y)
{
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(element) : nullptr;
    *x = v != nullptr ? v->x : 0.0f;
    *y = v != nullptr ? v->y : 0.0f;
}

int32_t LeagueLevel()
{
    if (ModeControl_GetMode() != kGameMode) {
        return 0;
    }
    int32_t level = Game_GetGameLeague();
    if (Game_GetSequence() == kSeqTraining) {
        const CPlayerData* own = Game_GetMyPlayerData();
        level = own != nullptr ? own->m_ICCardData.m_PlayerStatus.GetLeagueGroup() : 0;
    }
    return level < 0 ? 0 : level > 5 ? 5 : level;
}

} // namespace

CAnswerPanelYontaku::CAnswerPanelYontaku(PnTask* parent) : CAnswerPanel(parent)
{
    TouchArea_Init(&m_TouchArea);
    m_MainGroup.Create(kRowFour);
    m_bShowChoices = 0;
    BookLog_Printf("%s", "<Y>");
}

CAnswerPanelYontaku::~CAnswerPanelYontaku()
{
    for (CPictureEffect*& e : m_apEffect) {
        delete e;
        e = nullptr;
    }
    for (CTextTexture*& t : m_apChoiceTex) {
        WzMisc::FreeTextTexture(t);
    }
    for (HyTexture*& image : m_apImage) {
        if (image != nullptr) {
            image->Release();
            image = nullptr;
        }
    }
    TouchArea_Destroy(&m_TouchArea);
}

// ---- [states]

void CAnswerPanelYontaku::SetChoiceState(int32_t i, int32_t state)
{
    if (i < 0 || i > 3 || state < 0 || state > 9 || m_aiState[i] == state) {
        return;
    }
    const int32_t old = m_aiState[i];
    if ((old == YSTATE_IDLE || old == YSTATE_HIDDEN) && state != YSTATE_HIDDEN && state != YSTATE_APPEAR) {
        return;
    }
    const StateLook& look = kLooks[state];
    m_aiState[i] = state == YSTATE_CHOSEN ? YSTATE_HELD : state;
    if (m_iLayoutKind == YLAYOUT_PICTURES) {
        CSprite* const sprites[2] = {m_PictureGroup.GetSprite(i + 6), m_PictureGroup.GetSprite(i + 2)};
        for (CSprite* s : sprites) {
            if (s == nullptr) {
                continue;
            }
            s->SetRed(1.0f), s->SetGreen(1.0f), s->SetBlue(1.0f);
            if (state == YSTATE_HIDDEN) {
                if (s == sprites[0]) {
                    s->SetVisible(0);
                }
                continue;
            }
            s->SetClip(look.pictureClip);
            s->SetFrame(look.pictureLast ? float(s->GetClipLength() > 0 ? s->GetClipLength() - 1 : 0) : 0.0f);
            s->SetRed(look.tint), s->SetGreen(look.tint), s->SetBlue(look.tint);
            if (state == YSTATE_APPEAR) {
                s->SetNextClip(2);
            } else if (state == YSTATE_CHOSEN) {
                s->SetLoop(0);
            } else if (state == YSTATE_IDLE) {
                s->SetAutoHide(1);
            }
        }
        return;
    }
    CSprite* b = m_MainGroup.GetSprite(SP_BUTTON + i);
    if (b == nullptr) {
        return;
    }
    b->SetFrame(0.0f);
    b->SetLoop(1);
    b->SetVisible(1);
    b->ClearNextClip();
    switch (state) {
    case YSTATE_HIDDEN: b->SetVisible(0); break;
    case YSTATE_APPEAR:
        WzMisc::DrawSpriteCell(b, 2, 0);
        b->SetClip(0);
        b->SetNextClip(2);
        break;
    case YSTATE_CHOSEN:
        WzMisc::DrawSpriteCell(b, 2, 0);
        b->SetClip(6);
        b->SetNextClip(7);
        break;
    case YSTATE_IDLE:
        b->SetClip(1);
        b->SetLoop(0);
        break;
    default:
        if (look.buttonClip >= 0) {
            b->SetClip(look.buttonClip);
        }
        break;
    }
}

// ---- [loading]

void CAnswerPanelYontaku::PlaceButtons()
{
    for (int32_t i = 0; i < kMainSprites; i++) {
        QuizFx_Place(m_MainGroup.GetSprite(i), 0.0f, float(m_iBaseY));
    }
    if (m_iLayoutKind == YLAYOUT_TWO_PICTURES) {
        for (int32_t i = 0; i < 2; i++) {
            QuizFx_Place(m_MainGroup.GetSprite(SP_BUTTON + i), kTwoChoiceButton[i][0],
                         kTwoChoiceButton[i][1] + float(m_iBaseY));
        }
        for (int32_t i = 2; i < 4; i++) {
            if (CSprite* s = m_MainGroup.GetSprite(SP_BUTTON + i)) {
                s->SetVisible(0);
                s->SetDrawEnable(0);
            }
        }
        return;
    }
    for (int32_t i = 0; i < 4; i++) {
        QuizFx_Place(m_MainGroup.GetSprite(SP_BUTTON + i), 0.0f, float(m_iBaseY) + kButtonStep * float(i));
    }
}

void CAnswerPanelYontaku::ChooseTwoPictureMode(uint64_t seed)
{
    const int32_t level = LeagueLevel();
    const bool kind24 = QuizMgr_GetQuizKind() == 24;
    int32_t w[3];
    for (int32_t c = 0; c < 3; c++) {
        w[c] = kind24 ? GameParam_GetGazouSpQueRate3(level, c) : GameParam_GetGazouSpQueRate2(level, c);
    }
    const int32_t flags = m_Question.m_iFlags;
    if (!(flags & kAllowMosaic)) {
        w[1] = 0;
    }
    if (!(flags & kAllowZoom)) {
        w[2] = 0;
    }
    if (flags & kForceMosaic) {
        w[0] = 0, w[1] = 100, w[2] = 0;
    }
    if (flags & kForceZoom) {
        w[0] = 0, w[1] = 0, w[2] = 100;
    }
    const int64_t total = int64_t(w[0]) + w[1] + w[2];
    m_iPictureMode = YPICTURE_PLAIN;
    if (total > 0) {
        const uint64_t r = seed % uint64_t(total);
        m_iPictureMode = r < uint64_t(w[1])                    ? YPICTURE_MOSAIC
                         : r < uint64_t(w[1]) + uint64_t(w[2]) ? YPICTURE_ZOOM
                                                               : YPICTURE_PLAIN;
    }
}

void CAnswerPanelYontaku::LoadPictures(int32_t id, int32_t todays)
{
    const int32_t ownSet = id / 1000000;
    for (int32_t i = 0; i < m_Question.GetChoiceCount() && i < 4; i++) {
        const CQuizChoice* c = m_Question.GetChoice(i);
        if (c->m_iImageNo < 0) {
            continue;
        }
        const int32_t set = c->m_iImageSlot < 1 ? ownSet : c->m_iImageSlot;
        m_apImage[i] = static_cast<HyTexture*>(QuizMgr_GetQuizImage(set, c->m_iImageNo));
        char credit[ANSWERPANEL_TEXT_MAX] = {};
        if (c->m_iValue >= 1 && QuizMgr_GetCreditText(todays ? set : ownSet, c->m_iValue, credit)) {
            m_aCredit[i] = credit;
        }
    }
}

void CAnswerPanelYontaku::LoadQuestion(int32_t id, uint64_t seed)
{
    int32_t kind = 0;
    if (id != 0) {
        uint8_t rec[16] = {};
        if (QuizMgr_GetIndexRecord(rec, id)) {
            kind = rec[8];
        }
    } else {
        m_Question.LoadTodaysQuiz(0);
        kind = m_Question.m_iAttr3;
    }
    if (kind == kKindPictures || kind == kKindPictures2) {
        m_PictureGroup.Create(kRowPictures);
        m_iLayoutKind = YLAYOUT_PICTURES;
        TouchArea_SetGroup(&m_TouchArea, "quiz/yontaku_picture");
        for (int32_t i = 0; i < 4; i++) {
            for (int32_t sprite : {i + 2, i + 6}) {
                if (CSprite* s = m_PictureGroup.GetSprite(sprite)) {
                    s->AttachTo(m_PictureGroup.GetSprite(0), i + 26);
                }
            }
        }
    } else if (kind == kKindTwoPictures) {
        m_MainGroup.Create(kRowTwo);
        TouchArea_SetGroup(&m_TouchArea, "quiz/yontaku_2taku");
        m_iChoiceCount = 2;
        m_iLayoutKind = YLAYOUT_TWO_PICTURES;
    } else {
        m_iLayoutKind = YLAYOUT_TEXT;
        TouchArea_SetGroup(&m_TouchArea, "quiz/yontaku");
    }
    PlaceButtons();
    m_bLoaded = 1;
    if (id != 0) {
        LoadQuestionSubset(id, seed, m_iChoiceCount, 1, 1, 0);
    } else if (!(m_Question.m_iFlags & kKeep)) {
        m_Question.ShuffleChoices(uint64_t(jbRandomInt(1000000)));
    }
    if (m_iLayoutKind == YLAYOUT_TWO_PICTURES) {
        ChooseTwoPictureMode(seed);
        for (CPictureEffect*& e : m_apEffect) {
            e = new CPictureEffect(kEffectSize, kEffectSize);
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        m_abEnabled[i] = 1;
        m_aiState[i] = YSTATE_UNSET;
        SetChoiceState(i, YSTATE_IDLE);
    }
    if (m_iLayoutKind != YLAYOUT_TEXT) {
        LoadPictures(id, id == 0);
    }
    if (m_iLayoutKind == YLAYOUT_TWO_PICTURES) {
        for (int32_t i = 0; i < 2 && i < m_Question.GetChoiceCount(); i++) {
            m_apChoiceTex[i] = new CTextTexture;
            TextTexture_Init(m_apChoiceTex[i], 960, 60);
            TextTexture_SetText(m_apChoiceTex[i], 1, m_Question.GetChoice(i)->GetText(), 60.0f);
        }
    }
}

void Yontaku_FillSample(CQuizQuestion& q, int32_t count)
{
    q.SetText(kSampleText);
    q.SetChoiceCount(count);
    for (int32_t i = 0; i < count; i++) {
        CQuizChoice* c = q.GetChoice(i);
        c->SetText(kSampleChoices[i]);
        c->m_uFlags = i == kSampleCorrect ? CQuizChoice::kCorrect : 0u;
    }
}

int32_t Yontaku_ChoiceText(CQuizQuestion& q, int32_t i, char* buffer)
{
    if (i < 0 || i >= q.GetChoiceCount()) {
        return 0;
    }
    if (buffer != nullptr) {
        const char* t = q.GetChoice(i)->GetText();
        strncpy(buffer, t != nullptr ? t : "", ANSWERPANEL_TEXT_MAX - 1);
        buffer[ANSWERPANEL_TEXT_MAX - 1] = 0;
    }
    return 1;
}

void CAnswerPanelYontaku::LoadSampleQuestion()
{
    Yontaku_FillSample(m_Question, m_iChoiceCount);
    m_iLayoutKind = YLAYOUT_TEXT;
    PlaceButtons();
    for (int32_t i = 0; i < 4; i++) {
        m_abEnabled[i] = 1;
        m_aiState[i] = YSTATE_UNSET;
    }
    m_bLoaded = 1;
}

void CAnswerPanelYontaku::ResetSelect()
{
    CAnswerPanel::ResetSelect();
    m_iChoice = -1;
}

int32_t CAnswerPanelYontaku::SetLayoutMode(int32_t flag)
{
    m_bLayoutMode = flag;
    SetBaseY(70);
    return flag;
}

int32_t CAnswerPanelYontaku::SetBaseY(int32_t y)
{
    m_iBaseY = y;
    PlaceButtons();
    if (m_iLayoutKind == YLAYOUT_TWO_PICTURES) {
        for (int32_t i = 0; i < 2; i++) {
            m_abEnabled[i] = 1;
            m_aiState[i] = YSTATE_UNSET;
        }
    }
    m_TouchArea.offsetX = 0;
    m_TouchArea.offsetY = y;
    return y;
}

int32_t CAnswerPanelYontaku::GetChoiceText(int32_t i, char* buffer)
{
    return Yontaku_ChoiceText(m_Question, i, buffer);
}

void* CAnswerPanelYontaku::GetOption(int32_t i) { return i == 0 || i == 1 ? GetChoiceImage(i) : nullptr; }

HyTexture* CAnswerPanelYontaku::GetChoiceImage(int32_t i) { return i >= 0 && i < 4 ? m_apImage[i] : nullptr; }

// ---- [commands]

void CAnswerPanelYontaku::OpenFrame()
{
    if (m_bLayoutMode || m_bFrameOpen) {
        return;
    }
    if (m_iLayoutKind == YLAYOUT_PICTURES) {
        if (CSprite* s = m_PictureGroup.GetSprite(0)) {
            s->SetVisible(1);
            WzMisc::DrawSpriteCell(s, 3, 2);
            WzMisc::DrawSpriteCell(s, 4, 2);
            QuizFx_ShowHold(s, 0);
        }
    } else if (CSprite* s = m_MainGroup.GetSprite(m_iChoiceCount == 3 ? SP_FRAME3 : SP_FRAME)) {
        QuizFx_ShowHold(s, 0);
    }
    m_bFrameOpen = 1;
}

void CAnswerPanelYontaku::CloseFrame(int32_t withOverlay)
{
    if (m_bLayoutMode) {
        return;
    }
    if (m_bFrameOpen) {
        if (m_iLayoutKind == YLAYOUT_PICTURES) {
            if (CSprite* s = m_PictureGroup.GetSprite(0)) {
                s->SetClip(1);
                s->SetAutoHide(1);
            }
        } else if (CSprite* s = m_MainGroup.GetSprite(m_iChoiceCount == 3 ? SP_FRAME3 : SP_FRAME)) {
            s->SetLoop(0);
            s->SetClip(1);
        }
        m_bFrameOpen = 0;
    }
    if (withOverlay && m_bOverlayOn) {
        ShowAnswerOverlay(0, 0);
    }
}

void CAnswerPanelYontaku::ShowAnswerOverlay(int32_t on, int32_t variant)
{
    if (m_bLayoutMode) {
        return;
    }
    CSprite* s = m_MainGroup.GetSprite(m_iChoiceCount == 3 ? SP_OVERLAY3 : SP_OVERLAY);
    if (s == nullptr) {
        return;
    }
    s->SetFrame(0.0f);
    if ((on != 0) == (m_bOverlayOn != 0)) {
        return;
    }
    m_bOverlayOn = on != 0;
    if (on) {
        const int32_t kind = QuizMgr_GetQuizKind();
        int32_t v = 0;
        if (kind == 36 || kind == 37) {
            v = variant != 0 ? 2 : 1;
        } else if (kind >= 38 && kind <= 40) {
            v = variant == 0 ? 1 : 0;
        }
        s->SetVisible(1);
        s->SetLoop(1);
        s->SetClip(0);
        s->SetNextClip(2);
        WzMisc::DrawSpriteCell(s, 3, v);
    } else {
        s->SetAutoHide(1);
        s->SetClip(1);
    }
}

int32_t CAnswerPanelYontaku::Command(int32_t code, int32_t a, int32_t b)
{
    CAnswerPanel::Command(code, a, b);
    switch (code) {
    case ANSCMD_OPEN: OpenFrame(); break;
    case ANSCMD_CLOSE:
        CloseFrame(1);
        Command(ANSCMD_CHOICES_OFF, 0, 0);
        break;
    case ANSCMD_CHOICES_ON:
        OpenFrame();
        for (int32_t i = 0; i < 4; i++) {
            if (m_abEnabled[i]) {
                SetChoiceState(i, YSTATE_APPEAR);
            }
        }
        break;
    case ANSCMD_CHOICES_OFF:
        CloseFrame(0);
        for (int32_t i = 0; i < 4; i++) {
            SetChoiceState(i, YSTATE_IDLE);
        }
        break;
    case ANSCMD_HIDE_ANSWER: ShowAnswerOverlay(0, 0); break;
    case ANSCMD_SHOW_ANSWER:
        if (m_iChoiceCount == 4) {
            ShowAnswerOverlay(1, a);
        }
        for (int32_t i = 0; i < 4; i++) {
            if (m_abEnabled[i]) {
                SetChoiceState(i, YSTATE_DIMMED);
            }
        }
        break;
    case ANSCMD_MARK_WRONG: SetChoiceState(m_iChoice, YSTATE_STRUCK); break;
    case ANSCMD_TIME: {
        const float t = float(a) - 1.0f;
        m_fGaugeTime = t < kGaugeMin ? kGaugeMin : t > kGaugeMax ? kGaugeMax : t;
        break;
    }
    case ANSCMD_THREE_CHOICES:
        m_iChoiceCount = 3;
        if (CSprite* s = m_MainGroup.GetSprite(SP_BUTTON + 3)) {
            s->SetDrawEnable(0);
        }
        break;
    default: break;
    }
    return -1;
}

// ---- [input and CPU]

int32_t CAnswerPanelYontaku::Judge()
{
    if (m_bInputActive) {
        return JUDGE_OPEN;
    }
    if (m_iChoice < 0 || m_iChoice >= m_Question.GetChoiceCount()) {
        return JUDGE_NONE;
    }
    return (m_Question.GetChoice(m_iChoice)->m_uFlags & CQuizChoice::kCorrect) ? JUDGE_CORRECT : JUDGE_WRONG;
}

void CAnswerPanelYontaku::Select(int32_t i)
{
    // Selections come from the network too: a value outside the choices changes nothing.
    if (i < 0 || i > 3) {
        return;
    }
    m_iChoice = i;
    SetChoiceState(i, YSTATE_CHOSEN);
    m_abEnabled[i] = 0;
    PlayTouchSound();
}

namespace {

int32_t FirstCorrectOf(CQuizQuestion& q, int32_t count)
{
    for (int32_t i = 0; i < count && i < q.GetChoiceCount(); i++) {
        if (q.GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) {
            return i;
        }
    }
    return 0;
}

bool IsWrongOf(CQuizQuestion& q, int32_t i)
{
    return i < q.GetChoiceCount() && !(q.GetChoice(i)->m_uFlags & CQuizChoice::kCorrect);
}

// A wrong choice drawn in the generator's current state among those accepted; -1 when none is.
template <class Accept>
int32_t DrawWrong(CQuizQuestion& q, int32_t count, Accept accept)
{
    bool any = false;
    for (int32_t i = 0; i < count; i++) {
        any = any || (IsWrongOf(q, i) && accept(i));
    }
    while (any) {
        const int32_t i = int32_t(jbRandomInt(uint32_t(count)));
        if (IsWrongOf(q, i) && accept(i)) {
            return i;
        }
    }
    return -1;
}

} // namespace

int32_t Yontaku_CpuChoice(CQuizQuestion& q, int32_t count, const int32_t* enabled)
{
    int32_t rate = CpuParam_GetAnswerRate();
    if (rate < 0) {
        rate = Game_GetGameType() == kGameRematch ? 75 : 60;
    }
    const int32_t correct = FirstCorrectOf(q, count);
    if (WzMisc::RandomPercent(rate)) {
        return correct;
    }
    // Draws in the generator's own state; without an enabled wrong choice the correct one.
    const int32_t wrong = DrawWrong(q, count, [&](int32_t i) { return enabled[i] != 0; });
    return wrong >= 0 ? wrong : correct;
}

int32_t Yontaku_SeededPick(CQuizQuestion& q, int32_t count, const int32_t* enabled, int32_t seed, int32_t wantCorrect,
                           int32_t needEnabled)
{
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(seed)));
    int32_t pick = FirstCorrectOf(q, count);
    if (!wantCorrect) {
        const int32_t wrong = DrawWrong(q, count, [&](int32_t i) { return !needEnabled || enabled[i] != 0; });
        pick = wrong >= 0 ? wrong : pick;
    }
    jbSetRandomSeed(saved);
    return pick;
}

void CAnswerPanelYontaku::CpuSelect() { Select(Yontaku_CpuChoice(m_Question, m_iChoiceCount, m_abEnabled)); }

// A player touches only the choices still lit.
void CAnswerPanelYontaku::ScriptedAnswer(const AnswerPanelScriptPick& pick)
{
    Select(Yontaku_SeededPick(m_Question, m_iChoiceCount, m_abEnabled, pick.draw, pick.correct, 1));
    Decide();
}

int32_t CAnswerPanelYontaku::CpuPick(int32_t seed, int32_t wantCorrect)
{
    const int32_t kind = QuizMgr_GetQuizKind();
    return Yontaku_SeededPick(m_Question, m_iChoiceCount, m_abEnabled, seed, wantCorrect, kind == 0 || kind == 16);
}

// ---- [update and draw]

float CAnswerPanelYontaku::GetMosaicBlock() const
{
    const float s = m_bShowAnswer ? 1.0f : std::sin(1.5707964f * m_fGaugeProgress);
    return 512.0f / float(int32_t(512.0f / (91.0f - 90.0f * s)));
}

float CAnswerPanelYontaku::GetZoom() const
{
    const float s = m_bShowAnswer ? 1.0f : std::sin(1.5707964f * m_fGaugeProgress);
    return 3.0f - 2.0f * s;
}

void CAnswerPanelYontaku::Update()
{
    CAnswerPanel::Update();
    if (!m_bLoaded) {
        return;
    }
    const float p = m_fGaugeProgress + FrameTimer_GetFrameDelta() / (60.0f * m_fGaugeTime);
    m_fGaugeProgress = p < 1.0f ? p : 1.0f;
    if (m_iLayoutKind == YLAYOUT_PICTURES) {
        m_PictureGroup.UpdateScaled(1.0f);
        m_PictureGroup.Evaluate();
        if (CSprite* s = m_MainGroup.GetSprite(SP_OVERLAY)) {
            s->UpdateScaled(1.0f);
            s->Evaluate(0);
        }
    } else {
        m_MainGroup.UpdateScaled(1.0f);
        m_MainGroup.Evaluate();
    }
    if (Tutorial_IsRunning() || !TouchArea_HitTest(&m_TouchArea)) {
        return;
    }
    int32_t i = -1;
    if (!TouchArea_GetHitId(&m_TouchArea, "ANSWER", &i)) {
        return;
    }
    if (i < 0 || i >= m_iChoiceCount) {
        TouchPanel_Release(0);
        return;
    }
    if (m_bInputActive && m_abEnabled[i]) {
        Select(i);
        Decide();
        m_abEnabled[i] = 0;
        return;
    }
    const bool sound = m_aiState[i] != YSTATE_IDLE && m_aiState[i] != YSTATE_UNSET && Training_IsEnd() != 0;
    TouchPanel_Release(sound ? 1 : 0);
}

void CAnswerPanelYontaku::Draw()
{
    CAnswerPanel::Draw();
    if (!m_bLoaded) {
        return;
    }
    if (m_iLayoutKind == YLAYOUT_PICTURES) {
        m_PictureGroup.Draw();
        if (CSprite* s = m_MainGroup.GetSprite(SP_OVERLAY)) {
            s->Draw(nullptr);
        }
    } else {
        m_MainGroup.Draw();
    }
    if (m_bShowChoices) {
        DrawChoices();
    }
}

void CAnswerPanelYontaku::DrawChoices()
{
    const bool answer = m_bShowAnswer && !m_bHideCaptions;
    const bool captions = (m_Question.m_iFlags & (kCaptionA | kCaptionB)) != 0;
    for (int32_t i = 0; i < m_iChoiceCount && i < m_Question.GetChoiceCount(); i++) {
        const char* text = m_Question.GetChoice(i)->GetText();
        text = text != nullptr ? text : "";
        const int32_t state = m_aiState[i];
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetOverflow(0);
        FontPrint_SetMaxColumns(36);
        float x, y;
        if (m_iLayoutKind == YLAYOUT_TEXT) {
            ElementPos(m_MainGroup.GetSprite(SP_BUTTON + i), 17, &x, &y);
            const float alpha = state == YSTATE_STRUCK ? 0.5f : state == YSTATE_DIMMED ? 0.75f : 1.0f;
            FontPrint_SetColorF(1.0f, 1.0f, state == YSTATE_HELD ? 0.0f : 1.0f, alpha);
            FontPrint_SetPriority(4954);
            FontPrint_Printf(int32_t(x), int32_t(y + float(m_iBaseY) + kButtonStep * float(i)), "%s", text);
            continue;
        }
        const Gradient& g = GradientOf(state);
        if (m_iLayoutKind == YLAYOUT_PICTURES) {
            CSprite* frame = m_PictureGroup.GetSprite(i + 6);
            if (m_apImage[i] == nullptr || frame == nullptr || !frame->IsVisible()) {
                continue;
            }
            float ex, ey, ax, ay;
            ElementPos(m_PictureGroup.GetSprite(i + 2), 10, &ex, &ey);
            ElementPos(m_PictureGroup.GetSprite(0), i + 26, &ax, &ay);
            x = ex + ax, y = ey + ay;
            const SpriteElementValues* v = m_PictureGroup.GetSprite(i + 2)->GetElementValues(1);
            uint32_t alpha = v != nullptr ? (v->colour >> 24) & 0xFF : 0xFF;
            uint32_t colour = 0xffffff00u;
            if (state == YSTATE_STRUCK) {
                colour = 0xff808000u, alpha /= 2;
            } else if (state == YSTATE_DIMMED) {
                colour = 0xff808000u, alpha = alpha * 3 / 4;
            }
            WzMisc::DrawTexQuad(x, y, 252, 126, m_apImage[i], 4990, colour | alpha, 0);
            if (captions && answer) {
                FontPrint_SetPriority(4988);
                FontPrint_SetScale(0.8f, 0.8f);
                FontPrint_SetMaxColumns(22);
                FontPrint_SetColorF(g.top[0], g.top[1], g.top[2], g.top[3]);
                FontPrint_Printf(int32_t(x), int32_t(y + 48.0f), "%s", text);
            }
            if (answer && !m_aCredit[i].IsEmpty()) {
                FontPrint_SetPriority(4952);
                FontPrint_SetScale(0.5f, 0.5f);
                FontPrint_SetOverflow(1);
                FontPrint_SetMaxColumns(37);
                FontPrint_Printf(int32_t(x - 122.0f), int32_t(y - 58.0f), "%s", m_aCredit[i].GetText());
            }
            continue;
        }
        // Two choices side by side.
        ElementPos(m_MainGroup.GetSprite(SP_BUTTON + i), 15, &x, &y);
        x += kTwoChoiceButton[i][0];
        y += kTwoChoiceButton[i][1] + float(m_iBaseY);
        if (m_apImage[i] != nullptr) {
            const uint32_t tint = state == YSTATE_STRUCK ? 0xff808080u : 0xffffffffu;
            if (m_iPictureMode == YPICTURE_MOSAIC && m_apEffect[i] != nullptr) {
                m_apEffect[i]->DrawMosaic(m_apImage[i], int32_t(x - 128.0f), int32_t(y - 96.0f), 256, 192, 0.5f, 0.5f,
                                          GetMosaicBlock(), 4990);
            } else if (m_iPictureMode == YPICTURE_ZOOM && m_apEffect[i] != nullptr) {
                m_apEffect[i]->DrawZoom(m_apImage[i], int32_t(x - 128.0f), int32_t(y - 96.0f), 256, 192, 0.5f, 0.5f,
                                        GetZoom(), 4990);
            } else {
                WzMisc::DrawTexQuad(x, y, 256, 192, m_apImage[i], 4990, tint, 0);
            }
            const bool always = (m_Question.m_iFlags & kCaptionA) && m_iPictureMode == YPICTURE_PLAIN;
            if (always || (answer && captions)) {
                FontPrint_SetPriority(4954);
                FontPrint_SetScale(1.18f, 1.18f);
                FontPrint_SetMaxColumns(14);
                FontPrint_SetColorF(g.top[0], g.top[1], g.top[2], g.top[3]);
                FontPrint_Printf(int32_t(x), int32_t(y + 76.0f), "%s", text);
            }
            if (answer && !m_aCredit[i].IsEmpty()) {
                FontPrint_SetPriority(4952);
                FontPrint_SetScale(0.5f, 0.5f);
                FontPrint_SetOverflow(1);
                FontPrint_SetMaxColumns(38);
                FontPrint_Printf(int32_t(x - 128.0f + 2.0f), int32_t(y - 96.0f + 2.0f), "%s", m_aCredit[i].GetText());
            }
        } else if (m_apChoiceTex[i] != nullptr) {
            CTextTexture* t = m_apChoiceTex[i];
            TextColours(state, &t->colourA, &t->colourB);
            t->scaleX = t->textWidth > 240 ? 240.0f / float(t->textWidth) : 1.0f;
            TextTexture_Draw(t, x, y, WzMisc::OrderDepth(4954), 1, 1, 0);
        }
    }
}
