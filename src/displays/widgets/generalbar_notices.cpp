// generalbar_notices.cpp -- the general bar's parts drawn from its sprite groups and as text: the
// continue notice (4), the update-info notice (5), the maintenance ticker (6), the network icons
// (7-9), the credit display (10), the credit state (11) and the closing-time notice (12)
#include <cmath>
#include <cstring>
#include <string>

#include "anim/sprite/spritescene.h"
#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/sysinfo.h"
#include "displays/widgets/internal/generalbarparts.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"

namespace {

// The notice sprites' own states.
enum NoticeState : int32_t {
    // Kept in each sprite's m_iDspState. The update handlers read it when a clip ends to choose
    // what plays next.
    NOTICE_INTRO = 1,
    NOTICE_REPEAT1 = 2,
    NOTICE_REPEAT2 = 3,
    NOTICE_SECONDS = 5,
    NOTICE_OUT = 6,
    NOTICE_LOOP = 7,
    NOTICE_REPEAT3 = 8,
};
// Handlers overwrite the part's value with this after using it, so a change that sends any other
// value is noticed, even the same value as before. A change that sends -2 itself goes unnoticed.
constexpr int32_t kApplied = -2; // a sprite part's value once the part took it

// Positions and sizes come in two sets: for a screen 640 wide in the live role and 1024 wide
// otherwise.
bool Live() { return SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE; }

// The number comes from the record's address, so part must be an element of bar.m_Parts and never
// a copy.
int32_t PartOf(const CGeneralBar& bar, const GeneralBarPart& part) { return int32_t(&part - bar.m_Parts); }

void Play(CSprite* s, int32_t clip, int32_t loop)
{
    // The sprite must not be null here; callers test it first.
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(loop);
}

// The still look of a clip at a frame, then the clip that plays.
void Look(CSprite* s, int32_t clip, float frame)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    // Evaluated at once because callers switch to another clip right afterwards; without this the
    // chosen frame would never be applied.
    s->Evaluate(0);
}

void Hide(CSprite* s)
{
    if (s != nullptr) {
        s->SetVisible(0);
    }
}

// Element n's place in the sprite's current clip: (0, 0) when it has none.
void Locator(const CSprite* s, int32_t n, float* x, float* y)
{
    // A null sprite or a missing element gives the offset (0, 0), so callers can add the result
    // without a test.
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(n) : nullptr;
    *x = v != nullptr ? v->x : 0.0f;
    *y = v != nullptr ? v->y : 0.0f;
}

// ---- parts 4 and 5: notices that play in, loop and play out on any change ----

struct Notice {
    int32_t group, item;
};
constexpr Notice kContinue = {GENERALBAR_GROUP_CLOSING, 3};
constexpr Notice kUpdateInfo = {GENERALBAR_GROUP_UPDATEINFO, 0};
const Notice& NoticeOf(int32_t part) { return part == 4 ? kContinue : kUpdateInfo; }

void ContinueOpen(CGeneralBar& bar, GeneralBarPart& part)
{
    if (CSprite* s = bar.Sprite(kContinue.group, kContinue.item)) {
        s->SetVisible(1);
        Play(s, 0, 0);
        bar.Place(s, part, 512.0f, 384.0f, 0.0f);
        s->m_iDspState = NOTICE_INTRO;
    }
    // Marked as used even when the sprite is missing. Otherwise the first update would take the
    // opening value for a change and play the notice out.
    part.param.value = kApplied;
}

void UpdateInfoOpen(CGeneralBar& bar, GeneralBarPart& part)
{
    if (CSprite* s = bar.Sprite(kUpdateInfo.group, kUpdateInfo.item)) {
        s->SetVisible(1);
        // Value 1 takes its look from clip 3, any other value from clip 4. Clip 0 is then set as
        // the intro, to play once.
        Look(s, part.param.value == 1 ? 3 : 4, 0.0f);
        Look(s, 0, 0.0f);
        s->SetLoop(0);
        bar.Place(s, part, 0.0f, 0.0f, 0.0f);
        s->m_iDspState = NOTICE_INTRO;
    }
    part.param.value = kApplied;
}

// The clips run in the order 0 (intro, once), 2 (loop), 1 (out, once). Any change, whatever its
// value, starts the out clip, and the part closes itself when that clip has ended.
void NoticeUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    const int32_t n = PartOf(bar, part);
    CSprite* s = bar.Sprite(NoticeOf(n).group, NoticeOf(n).item);
    if (s == nullptr) {
        return;
    }
    if (part.param.value != kApplied) {
        // A further change during the out clip must not start it again, or repeated changes would
        // keep the notice from closing.
        if (s->m_iDspState != NOTICE_OUT) {
            Play(s, 1, 0);
            s->m_iDspState = NOTICE_OUT;
        }
        part.param.value = kApplied;
    }
    if (s->IsEnd()) {
        if (s->m_iDspState == NOTICE_INTRO) {
            Play(s, 2, 1);
            s->m_iDspState = NOTICE_LOOP;
        } else if (s->m_iDspState == NOTICE_OUT) {
            GeneralBar_CloseSelf(bar, n);
        }
    }
}

void NoticeClose(CGeneralBar& bar, GeneralBarPart& part)
{
    const Notice& notice = NoticeOf(PartOf(bar, part));
    Hide(bar.Sprite(notice.group, notice.item));
}

// ---- part 6: the maintenance ticker ----

constexpr const char* kTickerMessages[3] = {
    "現在、サーバーメンテナンス中のため、『２人店内対戦』のみプレイ可能です。%s%s%s：%s%sより復帰の予定です。    ",
    "再起動準備のためプレイできません。少々お待ち下さい。    ",
    "メインキャビネットの再起動準備中のため、現在のプレイは全てＣＯＭ戦となります。また、サーバーメンテナンス"
    "時間のため「２人店内対戦」以外のモードはプレイできません。",
};
// Where message 0 takes the end of the maintenance window, as the message box formats it.
constexpr char kTickerEndMark[] = "%s%s%s：%s%s";
// In glyph widths per unit of frame delta: twelve units move the text by one glyph, which is 2
// pixels a unit at glyph size 24 and about 2.7 at 32.
constexpr float kTickerSpeed = 1.0f / 12.0f;

void TickerOpen(CGeneralBar& bar, GeneralBarPart&) { bar.m_fTickerScroll = 0.0f; }

void TickerUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    // A negative value asks the ticker to close. It has to be caught before the remainder, which
    // would be negative too and index outside the messages.
    if (part.param.value < 0) {
        GeneralBar_CloseSelf(bar, 6);
        return;
    }
    // Any value from 0 up picks a message: 4 shows message 1.
    const int32_t message = part.param.value % 3;
    bar.m_fTickerScroll += FrameTimer_GetFrameDelta() * kTickerSpeed;
    // The stored message's length, placeholders and all.
    const float limit = float(std::strlen(kTickerMessages[message])) / 2.0f + (Live() ? 26.666666f : 32.0f);
    // The limit is the message's length, with two bytes taken as one glyph, plus the screen width
    // in glyphs (640 / 24 = 26.67 or 1024 / 32 = 32). The text thus crosses the whole screen and
    // leaves at the left before it starts again.
    if (bar.m_fTickerScroll > limit) {
        bar.m_fTickerScroll = 0.0f;
    }
}

void TickerDraw(CGeneralBar& bar, GeneralBarPart& part)
{
    // Tested here as well, since a change can arrive after the last update and before this draw.
    if (part.param.value < 0) {
        return;
    }
    const int32_t message = part.param.value % 3;
    const bool live = Live();
    HyEnv* env = DrawLayer_Select(64);
    if (env != nullptr) {
        env->GetAttr()->m_blendMode = 3;
    }
    // The band leaves an even margin round the text: 332 to 364 for glyphs at 336 to 360, and 538
    // to 582 for glyphs at 544 to 576.
    if (live) {
        Draw2D_FillRect(0, 332, 640, 32, 0xC0000000u, 2002);
    } else {
        Draw2D_FillRect(0, 538, 1024, 44, 0xC0000000u, 2002);
    }
    FontPrint_Reset();
    FontPrint_SetPriority(2000);
    const int32_t glyph = live ? 24 : 32;
    FontPrint_SetSize(glyph, glyph);
    FontPrint_SetLayer(64);
    const int32_t width = live ? 640 : 1024;
    // Scroll 0 starts the text just beyond the right edge. At scroll 10 it stands at 640 - 240 =
    // 400 in the live role and at 1024 - 320 = 704 otherwise.
    const int32_t x = int32_t(float(width) - bar.m_fTickerScroll * float(glyph));
    const int32_t y = live ? 336 : 544;
    std::string text = kTickerMessages[message];
    if (message == 0) {
        // The end of the maintenance window: ＡＭ/ＰＭ, the "１" of hours 10 and 11, hour, minutes.
        const std::string end = SysDialog_FormatAmPm();
        // Message 0 and the mark must be edited together: the splice relies on finding the mark's
        // exact bytes in the message.
        const size_t at = text.find(kTickerEndMark);
        text = text.substr(0, at) + end + text.substr(at + std::strlen(kTickerEndMark));
    }
    // The text goes in as an argument, not as the format, so a percent sign in it is printed and
    // not read as a placeholder.
    FontPrint_Printf(x, y, "%s", text.c_str());
}

// ---- parts 7-9: the network icons ----

struct Icon {
    // The sprite's item in the network group, its first clip, the number of values it tells apart,
    // and the element of the position item that marks its place.
    int32_t item, clipBase, modulus, locator;
};
// Values 0 and up reach clips 2-5 for part 7, 6-7 for part 8 and 8-9 for part 9. The clip counts
// in kNeeds must cover these.
constexpr Icon kIcons[3] = {{0, 2, 4, 2}, {1, 6, 2, 0}, {2, 8, 2, 1}};
constexpr int32_t kIconPositionItem = 3;

// Serves open and change alike. Only an open places the icon and makes it visible; a change just
// swaps the looping clip, so a new vector in the changed block does not move the icon.
void IconShow(CGeneralBar& bar, GeneralBarPart& part, bool place)
{
    const Icon& icon = kIcons[PartOf(bar, part) - 7];
    CSprite* s = bar.Sprite(GENERALBAR_GROUP_NETWORK, icon.item);
    if (s != nullptr) {
        if (place) {
            float lx, ly;
            Locator(bar.Sprite(GENERALBAR_GROUP_NETWORK, kIconPositionItem), icon.locator, &lx, &ly);
            const bool live = Live();
            // The live offsets are the others scaled by 640 / 1024: -20.48 * 0.625 = -12.8.
            bar.Place(s, part, (live ? -12.8f : -20.48f) + lx, (live ? -9.6f : -15.36f) + ly, 0.0f);
            s->SetVisible(1);
        }
        // The remainder keeps the value's sign: -1 on part 7 shows clip 1.
        Play(s, icon.clipBase + part.param.value % icon.modulus, 1);
        s->m_iDspState = NOTICE_LOOP;
    }
    part.param.value = kApplied;
}

void IconOpen(CGeneralBar& bar, GeneralBarPart& part) { IconShow(bar, part, true); }

void IconUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    if (part.param.value != kApplied) {
        IconShow(bar, part, false);
    }
}

void IconClose(CGeneralBar& bar, GeneralBarPart& part)
{
    Hide(bar.Sprite(GENERALBAR_GROUP_NETWORK, kIcons[PartOf(bar, part) - 7].item));
}

// ---- part 10: the credit display ----

constexpr int32_t kCreditGlyphs = 4; // items 1-4
constexpr float kGlyphShift = 21.0f;

// The credit display's base offset by machine role.
void CreditBase(float* x, float* y)
{
    const bool live = Live();
    *x = live ? 12.8f : 20.48f;
    *y = live ? -7.2f : -11.52f;
}

// Item i shows the glyph (a digit or the slash) at locator k of the label, shifted left.
void Glyph(CGeneralBar& bar, const GeneralBarPart& part, int32_t item, char c, int32_t locator, float shift)
{
    CSprite* s = bar.Sprite(GENERALBAR_GROUP_CREDITS, item);
    CSprite* label = bar.Sprite(GENERALBAR_GROUP_CREDITS, 0);
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->SetLoop(1);
    // Clip 3 holds the glyphs by frame: '7' gives frame 7 and the slash frame 10. Clip 2 is then
    // set as the one that plays.
    Look(s, 3, c == '/' ? 10.0f : float(c - '0'));
    s->SetFrame(0.0f);
    s->SetClip(2);
    float bx, by, kx, ky, ox, oy;
    CreditBase(&bx, &by);
    Locator(label, locator, &kx, &ky);
    Locator(label, 0, &ox, &oy);
    bar.Place(s, part, bx + kx + ox - shift, by + ky + oy, 0.0f);
    s->m_iDspState = NOTICE_LOOP;
}

void CreditOpen(CGeneralBar& bar, GeneralBarPart& part)
{
    // This also runs when the text changes while the part is open, so every glyph is hidden first;
    // a shorter text would otherwise leave old glyphs standing.
    for (int32_t i = 0; i <= kCreditGlyphs; ++i) {
        Hide(bar.Sprite(GENERALBAR_GROUP_CREDITS, i));
    }
    std::memset(bar.m_szCreditShown, 0, sizeof bar.m_szCreditShown);
    // Recorded before the early returns below, so that the next update finds shown and given equal
    // and does not build the display again.
    bar.m_iCreditShownNone = bar.m_iCreditGivenNone;
    if (CSprite* label = bar.Sprite(GENERALBAR_GROUP_CREDITS, 0)) {
        label->SetVisible(1);
        label->SetLoop(1);
        // The label's look is clip 4 when no text was given (free play) and clip 3 when there is a
        // credit text.
        Look(label, bar.m_iCreditGivenNone ? 4 : 3, 0.0f);
        label->SetClip(2);
        float bx, by;
        CreditBase(&bx, &by);
        bar.Place(label, part, bx, by, 0.0f);
        label->m_iDspState = NOTICE_LOOP;
    }
    if (bar.m_iCreditGivenNone) {
        return;
    }
    std::memcpy(bar.m_szCreditShown, bar.m_szCreditGiven, sizeof bar.m_szCreditShown); // both end in a zero
    const char* t = bar.m_szCreditShown;
    const size_t n = std::strlen(t);
    // An empty text leaves the label alone on the screen.
    if (n == 0) {
        return;
    }
    // With a single character t[1] is the terminating zero, so the test simply fails. "1/2" takes
    // items 1 to 3.
    if (t[1] == '/') { // no complete credit: coins / coins per credit
        Glyph(bar, part, 1, t[0], 4, kGlyphShift);
        Glyph(bar, part, 2, '/', 5, kGlyphShift);
        if (n > 2) {
            Glyph(bar, part, 3, t[2], 6, kGlyphShift);
        }
        return;
    }
    // "3 1/2" is three credits with one coin of two: items 1 to 4 show 3, 1, the slash and 2. The
    // blank gets no item.
    Glyph(bar, part, 1, t[0], 3, 0.0f);
    if (n > 1 && t[1] != ' ') {
        // A count of two digits shows both; the coin count behind it has no glyphs left.
        Glyph(bar, part, 2, t[1], 4, 0.0f);
        return;
    }
    if (n > 2 && t[1] == ' ') {
        Glyph(bar, part, 2, t[2], 4, 0.0f);
    }
    if (n > 3 && t[3] == '/') {
        Glyph(bar, part, 3, '/', 5, 0.0f);
    }
    if (n > 4) {
        Glyph(bar, part, 4, t[4], 6, 0.0f);
    }
}

void CreditUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    // The none flags are compared first, and the texts only when both sides have one. The display
    // is rebuilt only on a difference, since a rebuild starts its sprites anew.
    const bool changed = bar.m_iCreditGivenNone
                             ? !bar.m_iCreditShownNone
                             : (bar.m_iCreditShownNone || std::strncmp(bar.m_szCreditGiven, bar.m_szCreditShown,
                                                                       GENERALBAR_CREDIT_TEXT - 1) != 0);
    if (changed) {
        CreditOpen(bar, part);
    }
    CSprite* label = bar.Sprite(GENERALBAR_GROUP_CREDITS, 0);
    float bx, by, ox, oy;
    CreditBase(&bx, &by);
    Locator(label, 0, &ox, &oy);
    for (int32_t i = 1; i <= kCreditGlyphs; ++i) {
        float kx, ky;
        Locator(label, 2 + i, &kx, &ky);
        bar.Place(bar.Sprite(GENERALBAR_GROUP_CREDITS, i), part, bx + kx + ox, by + ky + oy, 0.0f);
    }
}

void CreditClose(CGeneralBar& bar, GeneralBarPart&)
{
    for (int32_t i = 0; i <= kCreditGlyphs; ++i) {
        Hide(bar.Sprite(GENERALBAR_GROUP_CREDITS, i));
    }
}

// ---- part 12: the closing-time notice ----

constexpr int32_t kGameVariant = 10000, kSmallVariant = 20000;
// Items of the closing group. Item 3 is left out because it is the continue notice of part 4,
// which the closing notice must not hide or move.
constexpr int32_t kTitleItem = 0, kGameItem = 1, kSmallItem = 2, kAnchorItem = 4;

// The value carries both the variant and the seconds left: 125 is the title with 125 seconds,
// 10300 the game variant with 300, 20045 the small one with 45. Negative values also give 0, so
// callers that treat them differently test for them first.
int32_t VariantOf(int32_t v) { return v < kGameVariant ? 0 : v < kSmallVariant ? 1 : 2; }

CSprite* Closing(CGeneralBar& bar, int32_t item) { return bar.Sprite(GENERALBAR_GROUP_CLOSING, item); }

void HideClosing(CGeneralBar& bar)
{
    for (int32_t item : {kTitleItem, kGameItem, kSmallItem, kAnchorItem}) {
        Hide(Closing(bar, item));
    }
}

// Item visible, the look of clip c at frame f, then the intro (clip 0 once) at its position.
void PlaceClosing(CGeneralBar& bar, const GeneralBarPart& part, CSprite* s, int32_t variant)
{
    if (variant == 0) {
        bar.Place(s, part, 512.0f, 576.0f, 0.0f);
    } else if (variant == 1) {
        bar.Place(s, part, 512.0f, 384.0f, 0.0f);
    } else {
        bar.Place(s, part, 0.0f, 0.0f, 0.0f);
        // The small variant hangs on the anchor item, which is why its own offsets are zero.
        s->AttachTo(Closing(bar, kAnchorItem), 0);
    }
}

void ShowClosing(CGeneralBar& bar, const GeneralBarPart& part, int32_t item, int32_t clip, float frame)
{
    CSprite* s = Closing(bar, item);
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    // The look sets the number to show; the intro clip then plays from its start.
    Look(s, clip, frame);
    Play(s, 0, 0);
    PlaceClosing(bar, part, s, item == kTitleItem ? 0 : item == kGameItem ? 1 : 2);
    s->m_iDspState = NOTICE_INTRO;
}

// The game or small variant with s seconds left; minutes the frame of the minutes clip.
void SetUpTimed(CGeneralBar& bar, const GeneralBarPart& part, int32_t variant, int32_t s, int32_t minutes)
{
    CSprite* sp = Closing(bar, variant == 1 ? kGameItem : kSmallItem);
    if (sp != nullptr) {
        sp->SetVisible(1);
        // Under a minute clip 4 shows the seconds, one frame each; from 60 up clip 3 shows the
        // minutes.
        if (s < 60) {
            sp->SetClip(4);
            sp->SetFrame(float(s));
            sp->m_iDspState = variant == 1 ? NOTICE_SECONDS : NOTICE_INTRO;
        } else {
            sp->SetClip(3);
            sp->SetFrame(float(minutes));
            sp->m_iDspState = NOTICE_INTRO;
            const int32_t m = (s + 5) / 60;
            // Visible only from a whole minute down to five seconds below it, and only for minutes
            // 0-5, 10 and 15. With 297 left, 302 gives minute 5 and remainder 2: shown. With 310
            // left the remainder is 15, and with 420 the minute is 7: both hidden.
            if ((s + 5) % 60 > 5 || (m > 5 && m != 10 && m != 15)) {
                sp->SetVisible(0);
            }
        }
        sp->Evaluate(0);
        Play(sp, 0, 0);
        PlaceClosing(bar, part, sp, variant);
    }
    if (CSprite* anchor = Closing(bar, kAnchorItem)) {
        anchor->SetVisible(1);
    }
}

void ClosingOpen(CGeneralBar& bar, GeneralBarPart& part)
{
    HideClosing(bar);
    const int32_t v = part.param.value;
    const int32_t variant = VariantOf(v);
    if (variant == 0) {
        // Rounded up to whole minutes: 60 seconds show 1, 61 show 2.
        ShowClosing(bar, part, kTitleItem, 3, float((v + 59) / 60));
        if (CSprite* anchor = Closing(bar, kAnchorItem)) {
            anchor->SetVisible(1);
        }
    } else {
        const int32_t s = v - (variant == 1 ? kGameVariant : kSmallVariant);
        SetUpTimed(bar, part, variant, s, variant == 1 ? (s + 5) / 60 : s / 60);
    }
    // Remembered as shown, so the first update does not take the opening value for a change.
    bar.m_iClosingShown = v;
}

// Clip ends: the intro, three plays of clip 2 and the out of the timed variants; the title loops.
struct ClosingStep {
    int32_t from, clip, loop, to;
};
constexpr ClosingStep kTimedSteps[] = {
    {NOTICE_INTRO, 2, 0, NOTICE_REPEAT1},   {NOTICE_REPEAT1, 2, 0, NOTICE_REPEAT2},
    {NOTICE_REPEAT2, 2, 0, NOTICE_REPEAT3}, {NOTICE_REPEAT3, 1, 0, NOTICE_OUT},
    {NOTICE_SECONDS, 2, 1, NOTICE_LOOP},
};
// The title has no way out of its loop here; it leaves only when ClosingUpdate gets a negative
// value.
constexpr ClosingStep kTitleSteps[] = {{NOTICE_INTRO, 2, 1, NOTICE_LOOP}};

// False when the part closed.
bool ClosingClipEnds(CGeneralBar& bar, int32_t item, const ClosingStep* steps, size_t count)
{
    CSprite* s = Closing(bar, item);
    if (s == nullptr || !s->IsEnd()) {
        return true;
    }
    // An out clip closes the part only after a negative value was sent. A timed variant that has
    // played out by itself leaves the part open.
    if (s->m_iDspState == NOTICE_OUT && bar.m_iClosingShown < 0) {
        GeneralBar_CloseSelf(bar, 12);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (steps[i].from == s->m_iDspState) {
            Play(s, steps[i].clip, steps[i].loop);
            s->m_iDspState = steps[i].to;
            // One step per clip end; without the break the new state could match a later row at
            // once and skip a clip.
            break;
        }
    }
    return true;
}

void ClosingChange(CGeneralBar& bar, const GeneralBarPart& part, int32_t v, int32_t o)
{
    const int32_t variant = VariantOf(v);
    if (variant == 0) {
        // Reached when another variant was shown, or when ClosingUpdate pretends so to bring back
        // a hidden title.
        if (o >= kGameVariant) {
            HideClosing(bar);
            ShowClosing(bar, part, kTitleItem, 3, float(v / 60 + 1));
        }
        // On a whole minute the exact number replaces the rounded one: 150 shows 3 through the
        // branch above, while 120 ends up with 2.
        if (v % 60 == 0) {
            ShowClosing(bar, part, kTitleItem, 3, float(v / 60));
        }
        return;
    }
    const int32_t s = v - (variant == 1 ? kGameVariant : kSmallVariant);
    if (VariantOf(o) != variant) {
        HideClosing(bar);
        SetUpTimed(bar, part, variant, s, (s + 5) / 60);
    }
    const int32_t item = variant == 1 ? kGameItem : kSmallItem;
    CSprite* sp = Closing(bar, item);
    if (sp == nullptr) {
        return;
    }
    if (s < 60) {
        // The seconds change while a clip is running. Its clip and frame are kept, clip 4 is
        // evaluated for the new number, and the running clip goes on where it was.
        const int32_t clip = sp->GetClip();
        const float frame = sp->GetFrame();
        sp->SetVisible(1);
        Look(sp, 4, float(s));
        // Turns a minute notice into the seconds countdown: when its clip ends, clip 2 loops and
        // the notice no longer plays out after three repeats.
        if (sp->m_iDspState != NOTICE_LOOP) {
            sp->m_iDspState = NOTICE_SECONDS;
        }
        sp->SetClip(clip);
        sp->SetFrame(frame);
    }
    if (s % 60 == 0) {
        const int32_t m = s / 60;
        // The whole minutes 0-5, 10 and 15 play the notice again from its intro; at 420 seconds,
        // minute 7, the sprite is hidden instead.
        if (m < 6 || m == 10 || m == 15) {
            ShowClosing(bar, part, item, 3, float(m));
        } else {
            sp->SetVisible(0);
        }
    }
}

void ClosingUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    const int32_t v = part.param.value;
    // A reference: each assignment to o below changes the bar's m_iClosingShown.
    int32_t& o = bar.m_iClosingShown;
    if (v < 0) {
        for (int32_t item : {kTitleItem, kGameItem, kSmallItem}) {
            CSprite* s = Closing(bar, item);
            // Tested so that the out clip starts once, not again on each update while the value
            // stays negative.
            if (s != nullptr && s->m_iDspState != NOTICE_OUT) {
                Play(s, 1, 0);
                s->m_iDspState = NOTICE_OUT;
            }
        }
        o = v;
    } else {
        const CSprite* title = Closing(bar, kTitleItem);
        if (v < kGameVariant && v == o && title != nullptr && !title->IsVisible()) {
            // The unchanged value would count as no change. Pretending the game variant was shown
            // makes v differ from o and sends ClosingChange through its full title set-up.
            o = kGameVariant; // the title went: set it up again
        }
        if (o >= 0 && v != o) {
            ClosingChange(bar, part, v, o);
        }
        o = v;
    }
    // False means the part has just closed itself, so nothing more may be done with it in this
    // update.
    if (!ClosingClipEnds(bar, kTitleItem, kTitleSteps, 1)) {
        return;
    }
    for (int32_t item : {kGameItem, kSmallItem}) {
        if (!ClosingClipEnds(bar, item, kTimedSteps, sizeof kTimedSteps / sizeof kTimedSteps[0])) {
            return;
        }
    }
    // With the title and both timed sprites hidden the notice has nothing to show and closes. The
    // anchor does not count, as it only carries the small variant.
    bool shown = false;
    for (int32_t item : {kTitleItem, kGameItem, kSmallItem}) {
        const CSprite* s = Closing(bar, item);
        shown = shown || (s != nullptr && s->IsVisible());
    }
    if (!shown) {
        GeneralBar_CloseSelf(bar, 12);
    }
}

void ClosingClose(CGeneralBar& bar, GeneralBarPart&) { HideClosing(bar); }

// Indexed by part - 4, so the rows must stay in part order. The columns are open, close, update,
// draw and step.
const GeneralBarHandlers kNotices[] = {
    {ContinueOpen, NoticeClose, NoticeUpdate, nullptr, nullptr},   // 4
    {UpdateInfoOpen, NoticeClose, NoticeUpdate, nullptr, nullptr}, // 5
    {TickerOpen, nullptr, TickerUpdate, TickerDraw, nullptr},      // 6
    {IconOpen, IconClose, IconUpdate, nullptr, nullptr},           // 7
    {IconOpen, IconClose, IconUpdate, nullptr, nullptr},           // 8
    {IconOpen, IconClose, IconUpdate, nullptr, nullptr},           // 9
    {CreditOpen, CreditClose, CreditUpdate, nullptr, nullptr},     // 10
    {nullptr, nullptr, nullptr, nullptr, nullptr},                 // 11: the state is only recorded
    {ClosingOpen, ClosingClose, ClosingUpdate, nullptr, nullptr},  // 12
};

// What a sprite part's open needs of its group: the item, the clips it plays (0 to clips - 1) and
// the elements whose places it reads (0 to elements - 1).
struct SpriteNeed {
    int32_t part, group, item, clips, elements;
};
// A part can have several rows and needs all of them. Counts are the highest index used plus one:
// part 9 plays clip 9 and needs 10, and the credit label is read up to element 6 and needs 7. A
// handler that uses a higher clip needs its row raised too.
constexpr SpriteNeed kNeeds[] = {
    {4, GENERALBAR_GROUP_CLOSING, 3, 3, 0},  {5, GENERALBAR_GROUP_UPDATEINFO, 0, 5, 0},
    {7, GENERALBAR_GROUP_NETWORK, 0, 6, 0},  {7, GENERALBAR_GROUP_NETWORK, 3, 1, 3},
    {8, GENERALBAR_GROUP_NETWORK, 1, 8, 0},  {8, GENERALBAR_GROUP_NETWORK, 3, 1, 3},
    {9, GENERALBAR_GROUP_NETWORK, 2, 10, 0}, {9, GENERALBAR_GROUP_NETWORK, 3, 1, 3},
    {10, GENERALBAR_GROUP_CREDITS, 0, 5, 7}, {10, GENERALBAR_GROUP_CREDITS, 1, 4, 0},
    {10, GENERALBAR_GROUP_CREDITS, 2, 4, 0}, {10, GENERALBAR_GROUP_CREDITS, 3, 4, 0},
    {10, GENERALBAR_GROUP_CREDITS, 4, 4, 0}, {12, GENERALBAR_GROUP_CLOSING, 0, 5, 0},
    {12, GENERALBAR_GROUP_CLOSING, 1, 5, 0}, {12, GENERALBAR_GROUP_CLOSING, 2, 5, 0},
    {12, GENERALBAR_GROUP_CLOSING, 4, 1, 0},
};

} // namespace

// Only for parts 4-12; the caller keeps the other numbers away.
const GeneralBarHandlers& GeneralBar_NoticeHandlers(int32_t part) { return kNotices[part - 4]; }

bool GeneralBar_PartReady(CGeneralBar& bar, int32_t part)
{
    for (const SpriteNeed& n : kNeeds) {
        // A part without rows, such as the ticker (6) or the credit state (11), is ready at once.
        if (n.part != part) {
            continue;
        }
        const CSprite* s = bar.Sprite(n.group, n.item);
        const CSpriteScene* anim = s != nullptr ? s->GetAnimation() : nullptr;
        const int32_t clips = anim != nullptr ? SpriteScene_GetClipCount(anim) : 0;
        const int32_t elements = s != nullptr ? s->GetElementCount() : 0;
        // A missing sprite or animation counts as zero clips and so fails each row. The first
        // failing row is logged and ends the check.
        if (clips < n.clips || elements < n.elements) {
            DebugLog("GeneralBar: part %d draws nothing: sprite %d of group %d has %d clips of %d, %d elements of %d",
                     part, n.item, n.group, clips, n.clips, elements, n.elements);
            return false;
        }
    }
    return true;
}
