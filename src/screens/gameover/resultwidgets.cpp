// resultwidgets.cpp -- the result screens' shared widgets: the page scroll buttons, the league
// plates, the digit counters and the gold unlock list
#include "screens/gameover/resultwidgets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/misc/numeric.h"
#include "displays/chara/costume.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/gameover/internal/resultkit.h"

namespace {

// Drives sprites for the result screens and works out which accessories a gold total unlocks.
// Scroll buttons need their clip table filled before setup, then show, touch and hide calls pick
// clips from it by button and state, with the page number deciding enabled or disabled. Both
// league plate forms run through the same three helpers, one taking its names and clip numbers
// from a record, the other from literals. Digit counters turn a number into clip frames. The
// unlock list is built first and granted afterwards, with nothing granted during the build.
enum : int32_t { CLIP_SHOW, CLIP_HIDE, CLIP_ENABLED, CLIP_DISABLED, CLIP_PRESSED };
constexpr int32_t kUp = 0, kDown = 1;

void Setup(CSprite* s, const char* chart, const char* anim, const char* texture)
{
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, 5000);
}

// Leaves the current clip running and sets what follows it, so a one-off clip such as show or
// pressed settles into a looping resting state.
void Queue(CSprite* s, int32_t clip)
{
    s->SetNextClip(clip);
    s->SetNextClipLoop(1);
}

// The button comes up (visible, looping, no auto-hide) with that clip from frame 0.
void Play(CSprite* s, int32_t clip)
{
    s->SetVisible(1);
    s->SetLoop(1);
    // ScrollButton_Hide leaves auto-hide on, so it has to be cleared here before the button is
    // brought up again.
    s->SetAutoHide(0);
    s->SetClip(clip);
    s->SetFrame(0.0f);
}

} // namespace

// ---- page scroll buttons

void ScrollButton_Init(CScrollButtonPair* p)
{
    // With a page count of 0 neither paging test can pass, so no touch changes the page until
    // ScrollButton_Setup supplies a count.
    p->m_iActive = p->m_iPage = p->m_iPageCount = 0;
    std::memset(p->m_aClip, 0, sizeof p->m_aClip);
    TouchArea_Init(&p->m_Touch);
}

void ScrollButton_Release(CScrollButtonPair* p)
{
    p->m_Up.SetAnimation(nullptr);
    p->m_Down.SetAnimation(nullptr);
    TouchArea_Destroy(&p->m_Touch);
}

// Maps each state to the clip of the same number for both buttons. It also zeroes the page count,
// so it belongs before ScrollButton_Setup, which stores the count and already reads the disabled
// clip from this table.
void ScrollButton_SetDefaultClips(CScrollButtonPair* p)
{
    p->m_iActive = p->m_iPage = p->m_iPageCount = 0;
    for (auto& clips : p->m_aClip) {
        for (int32_t i = 0; i < 5; ++i) {
            clips[i] = i;
        }
    }
}

void ScrollButton_Setup(CScrollButtonPair* p, const char* group, const char* chart, const char* texture,
                        const char* upAnim, const char* downAnim, int32_t upElement, int32_t downElement,
                        const CSprite* parent, int32_t pageCount)
{
    p->m_iPageCount = pageCount;
    // A null group keeps whatever group the touch area already has.
    if (group != nullptr) {
        TouchArea_SetGroup(&p->m_Touch, group);
    }
    const struct {
        CSprite* s;
        const char* anim;
        int32_t element;
        int32_t button;
    } buttons[2] = {{&p->m_Up, upAnim, upElement, kUp}, {&p->m_Down, downAnim, downElement, kDown}};
    for (const auto& b : buttons) {
        Setup(b.s, chart, b.anim, texture);
        b.s->AttachTo(parent, b.element);
        b.s->SetClip(p->m_aClip[b.button][CLIP_DISABLED]);
        b.s->SetPriority(4998);
        b.s->SetFrame(0.0f);
        // Poses the sprite on frame 0 of its disabled clip while it stays hidden until
        // ScrollButton_Show.
        b.s->Evaluate(0);
        b.s->SetVisible(0);
    }
}

void ScrollButton_Show(CScrollButtonPair* p)
{
    // Up needs a page before this one and down a page after it. With 3 pages, page 0 gives up
    // disabled and down enabled, and page 2 the opposite; with 0 or 1 pages both are disabled on
    // page 0.
    const bool upOn = p->m_iPage >= 1, downOn = p->m_iPage < p->m_iPageCount - 1;
    Play(&p->m_Up, p->m_aClip[kUp][CLIP_SHOW]);
    Queue(&p->m_Up, p->m_aClip[kUp][upOn ? CLIP_ENABLED : CLIP_DISABLED]);
    Play(&p->m_Down, p->m_aClip[kDown][CLIP_SHOW]);
    Queue(&p->m_Down, p->m_aClip[kDown][downOn ? CLIP_ENABLED : CLIP_DISABLED]);
}

void ScrollButton_Hide(CScrollButtonPair* p)
{
    const int32_t buttons[2] = {kUp, kDown};
    CSprite* sprites[2] = {&p->m_Up, &p->m_Down};
    for (int32_t i = 0; i < 2; ++i) {
        sprites[i]->SetFrame(0.0f);
        // Drops the queued enabled or disabled clip, which would otherwise follow the hide clip.
        sprites[i]->ClearNextClip();
        sprites[i]->SetClip(p->m_aClip[buttons[i]][CLIP_HIDE]);
        sprites[i]->SetAutoHide(1);
    }
}

// Gates touch handling only. Showing and hiding the buttons leave this flag alone, so the caller
// has to switch it along with them.
void ScrollButton_SetActive(CScrollButtonPair* p, int32_t flag) { p->m_iActive = flag; }

// Turns a hit into at most one page step per call. The ids registered under the hit name must
// match kUp and kDown, since they are compared directly; a press at either end of the list makes
// no sound and changes nothing.
void ScrollButton_UpdateTouch(CScrollButtonPair* p)
{
    if (p->m_iActive != 1 || TouchArea_HitTest(&p->m_Touch) == 0) {
        return;
    }
    int32_t id = TOUCHAREA_NO_HIT;
    if (TouchArea_GetHitId(&p->m_Touch, "SCRBTN", &id) == 0) {
        return;
    }
    const auto kettei = [] { SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0); };
    if (id == kUp && p->m_iPage > 0) {
        kettei();
        // The page moves before the clips are queued, so the resting states describe the new page.
        // Going from page 1 to 0 plays the pressed clip on up and then rests it disabled, while
        // down rests enabled if a later page exists.
        --p->m_iPage;
        Play(&p->m_Up, p->m_aClip[kUp][CLIP_PRESSED]);
        Queue(&p->m_Up, p->m_aClip[kUp][p->m_iPage <= 0 ? CLIP_DISABLED : CLIP_ENABLED]);
        Queue(&p->m_Down, p->m_aClip[kDown][p->m_iPage < p->m_iPageCount - 1 ? CLIP_ENABLED : CLIP_DISABLED]);
    } else if (id == kDown && p->m_iPage < p->m_iPageCount - 1) {
        kettei();
        ++p->m_iPage;
        Play(&p->m_Down, p->m_aClip[kDown][CLIP_PRESSED]);
        // With 3 pages, pressing down on page 1 gives page 2; 2 < 2 fails, so down comes to rest
        // disabled.
        Queue(&p->m_Down, p->m_aClip[kDown][p->m_iPage < p->m_iPageCount - 1 ? CLIP_ENABLED : CLIP_DISABLED]);
        // No test is needed here: after a step down from page 0 or later there is a page above.
        // Only the resting clip is queued, so the button that was not pressed shows no press.
        Queue(&p->m_Up, p->m_aClip[kUp][CLIP_ENABLED]);
    }
}

void ScrollButton_UpdateSprites(CScrollButtonPair* p)
{
    for (CSprite* s : {&p->m_Up, &p->m_Down}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
}

void ScrollButton_Draw(CScrollButtonPair* p)
{
    p->m_Up.Draw(nullptr);
    p->m_Down.Draw(nullptr);
}

// ---- league plates

namespace {

// The plate and text of either form: the plate's value clip at the league group, its appear clip
// with the idle clip queued; the text's value clip at the league.
void ShowPlate(CSprite* plate, CSprite* text, int32_t league, int32_t valueClip, int32_t appear, int32_t idle,
               int32_t textClip)
{
    plate->SetVisible(1);
    // Removes a clip left queued by an earlier show before the new appear and idle pair is set up.
    plate->ClearNextClip();
    plate->SetAutoHide(0);
    gameover::ValueClip(plate, valueClip, WzMisc::GetMonthGroup(league));
    plate->SetClip(appear);
    plate->SetFrame(0.0f);
    // The appear clip must not loop, or it would not give way to the idle clip; Queue makes only
    // the following clip loop.
    plate->SetLoop(0);
    Queue(plate, idle);
    text->SetVisible(1);
    text->ClearNextClip();
    text->SetAutoHide(0);
    // The text frame is limited to 0 to 15, so a league of 20 shows frame 15 and -1 shows frame 0.
    // The plate's group above is taken from the unclamped league.
    gameover::ValueClip(text, textClip, std::clamp(league, 0, 15));
    text->SetLoop(0);
}

// The plate plays its hide clip once and relies on auto-hide to disappear, while the text goes at
// once.
void HidePlate(CSprite* plate, CSprite* text, int32_t hide)
{
    plate->ClearNextClip();
    plate->SetLoop(0);
    plate->SetClip(hide);
    plate->SetFrame(0.0f);
    plate->SetAutoHide(1);
    text->SetVisible(0);
}

void SetupPlate(CSprite* plate, CSprite* text, const char* chart, const char* texture, const char* plateAnim,
                const char* textAnim, int32_t attach, int32_t priority)
{
    Setup(plate, chart, plateAnim, texture);
    gameover::ValueClip(plate, 0, 0);
    plate->SetPriority(priority);
    plate->SetVisible(0);
    Setup(text, chart, textAnim, texture);
    // The text hangs on an element of the plate, so the plate is set up first and the text follows
    // its movement.
    text->AttachTo(plate, attach);
    gameover::ValueClip(text, 0, 0);
    // Read back from the plate, so the plate's priority must already be set; a plate at 5000 puts
    // its text at 4998.
    text->SetPriority(plate->GetPriority() - 2);
    text->SetVisible(0);
}

// Tints plate and text alike so that they fade as one piece. Alpha is the first of the four
// values.
void Colour(CSprite* a, CSprite* b, float alpha, float red, float green, float blue)
{
    for (CSprite* s : {a, b}) {
        s->SetAlpha(alpha);
        s->SetRed(red);
        s->SetGreen(green);
        s->SetBlue(blue);
    }
}

} // namespace

// Fills in the resource names and clip numbers that setup, show and hide read later, so it has to
// run before any of them.
void LeaguePlate_Init(CLeaguePlate* p)
{
    std::snprintf(p->m_szChart, sizeof p->m_szChart, "%s", "v2_event_totalresult/PXC/Wzv2_Event_TotalResult");
    std::snprintf(p->m_szTexture, sizeof p->m_szTexture, "%s", "v2_event_totalresult/TEX/Wzv2_Event_TotalResult");
    std::snprintf(p->m_szPlate, sizeof p->m_szPlate, "%s",
                  "v2_event_totalresult/PXA/Event_TotalResult_LeaguePlate_Base");
    std::snprintf(p->m_szText, sizeof p->m_szText, "%s", "v2_event_totalresult/PXA/Event_TotalResult_Sita_Txt_League");
    p->m_iAttach = 4;
    p->m_iValueClip = 3;
    p->m_iAppearClip = 0;
    p->m_iHideClip = 1;
    p->m_iIdleClip = 2;
    p->m_iTextClip = 0;
}

void LeaguePlate_Release(CLeaguePlate* p)
{
    p->m_Plate.SetAnimation(nullptr);
    p->m_Text.SetAnimation(nullptr);
}

void LeaguePlate_Setup(CLeaguePlate* p, int32_t priority)
{
    SetupPlate(&p->m_Plate, &p->m_Text, p->m_szChart, p->m_szTexture, p->m_szPlate, p->m_szText, p->m_iAttach,
               priority);
}

void LeaguePlate_Show(CLeaguePlate* p, int32_t league)
{
    ShowPlate(&p->m_Plate, &p->m_Text, league, p->m_iValueClip, p->m_iAppearClip, p->m_iIdleClip, p->m_iTextClip);
}

void LeaguePlate_Hide(CLeaguePlate* p) { HidePlate(&p->m_Plate, &p->m_Text, p->m_iHideClip); }
// Asks the plate alone, because the text is already hidden while the plate's hide clip is still
// playing.
int32_t LeaguePlate_IsVisible(const CLeaguePlate* p) { return p->m_Plate.IsVisible(); }

void LeaguePlate_Draw(CLeaguePlate* p, const jbMatrix* parent)
{
    p->m_Plate.Draw(parent);
    p->m_Text.Draw(parent);
}

void LeaguePlate_Update(CLeaguePlate* p)
{
    // The pose is evaluated before time advances, the reverse of the scroll buttons' order. Only
    // the plate is stepped; the text keeps the frame its value clip was given.
    p->m_Plate.Evaluate(0);
    p->m_Plate.UpdateScaled(1.0f);
}

void LeaguePlate_SetColor(CLeaguePlate* p, float alpha, float red, float green, float blue)
{
    Colour(&p->m_Plate, &p->m_Text, alpha, red, green, blue);
}

void ResultLeaguePlate_Init(CSprite[2]) {}
void ResultLeaguePlate_Release(CSprite pair[2])
{
    pair[0].SetAnimation(nullptr);
    pair[1].SetAnimation(nullptr);
}

void ResultLeaguePlate_Setup(CSprite pair[2], int32_t priority)
{
    SetupPlate(&pair[0], &pair[1], "v2_gameresult/PXC/Wzv2_TotalResult", "v2_gameresult/TEX/Wzv2_TotalResult",
               "v2_gameresult/PXA/TotalResult_LeaguePlate_Base", "v2_gameresult/PXA/TotalResult_Sita_Txt_League", 4,
               priority);
}

// The literals are the clip numbers LeaguePlate_Init stores: value 3, appear 0, idle 2 and text 0,
// with hide 1 in the next function.
void ResultLeaguePlate_Show(CSprite pair[2], int32_t league) { ShowPlate(&pair[0], &pair[1], league, 3, 0, 2, 0); }
void ResultLeaguePlate_Hide(CSprite pair[2]) { HidePlate(&pair[0], &pair[1], 1); }
int32_t ResultLeaguePlate_IsVisible(const CSprite pair[2]) { return pair[0].IsVisible(); }

void ResultLeaguePlate_Draw(CSprite pair[2], const jbMatrix* parent)
{
    pair[0].Draw(parent);
    pair[1].Draw(parent);
}

void ResultLeaguePlate_Update(CSprite pair[2])
{
    pair[0].Evaluate(0);
    pair[0].UpdateScaled(1.0f);
}

void ResultLeaguePlate_SetColor(CSprite pair[2], float alpha, float red, float green, float blue)
{
    Colour(&pair[0], &pair[1], alpha, red, green, blue);
}

// ---- digit counters

void SpriteDigits_Set(CSprite* s, int32_t first, int32_t digits, uint32_t value)
{
    s->ClearNextClip();
    gameover::DigitPlaces(s, first, 1, digits, value);
}
// The same with a step of -1, for charts whose clips are numbered the other way, so first is still
// the ones place and higher places use lower clip numbers.
void SpriteDigits_SetReverse(CSprite* s, int32_t first, int32_t digits, uint32_t value)
{
    s->ClearNextClip();
    gameover::DigitPlaces(s, first, -1, digits, value);
}
void SpriteDigits_Set64(CSprite* s, int32_t first, int32_t digits, uint64_t value)
{
    s->ClearNextClip();
    gameover::DigitPlaces(s, first, 1, digits, value);
}

void SpriteDigits_SetSigned(CSprite* s, int32_t first, int32_t digits, int32_t value)
{
    // The magnitude in 64 bits: the most negative value has no 32-bit magnitude.
    const int64_t v = value;
    SpriteDigits_Set64(s, first, digits, uint64_t(v < 0 ? -v : v));
    // The clip just past the digits carries the sign, so it must be kept free for it. For -42 with
    // first 0 and 3 digits, clips 0 to 2 take 42 and clip 3 takes frame 1; zero counts as
    // positive.
    gameover::ValueClip(s, first + digits, value < 0 ? 1 : 0);
}

// Sets one frame per clip straight from the array, without splitting into digits. The array must
// hold count values; a count of 0 or less only clears the queued clip.
void SpriteDigits_SetFrames(CSprite* s, int32_t first, int32_t count, const int32_t* values)
{
    s->ClearNextClip();
    for (int32_t i = 0; i < count; ++i) {
        gameover::ValueClip(s, first + i, int32_t(uint32_t(values[i])));
    }
}

// ---- the gold unlock list

void V2GameResultCom_BuildUnlockList(GoldUnlockList* list, uint64_t gold)
{
    int32_t n = 0;
    const AccessoryEntry* table = ChrCosMgr_GetAccessoryTable(&n);
    // A missing table gives an empty list, and a table longer than the list is cut to its
    // capacity.
    n = table != nullptr ? std::clamp(n, 0, GoldUnlockList::kEntries) : 0;
    for (int32_t i = 0; i < n; ++i) {
        GoldUnlockEntry& e = list->entries[i];
        e.partId = table[i].id;
        e.price = GoldUnlockList::kPrice;
        // The precision stops the read at the end of the table's name field, so a name filling it
        // without a terminator is not overrun.
        std::snprintf(e.name, sizeof e.name, "%.*s", int(sizeof table[i].name), table[i].name);
    }
    list->count = 0;
    std::fill(std::begin(list->index), std::end(list->index), 0);
    for (int32_t i = 0; i < n; ++i) {
        const GoldUnlockEntry& e = list->entries[i];
        // Each price is compared with the full gold, not with what earlier entries leave over. As
        // every entry has the same price, gold below it unlocks nothing and gold at or above it
        // unlocks all parts not yet possessed. Testing for a positive price first keeps a negative
        // one from turning huge in the unsigned cast.
        if (e.price > 0 && uint64_t(e.price) <= gold && ChrCosMgr_IsPartPossessed(1, e.partId) == 0) {
            // Stores the position in entries, not the part id; only the first count slots of index
            // are meaningful, as the rest are zero and would look like entry 0.
            list->index[list->count++] = i;
        }
    }
}

// Follows index back to entries and marks each listed part as possessed. Gold is neither checked
// again nor deducted here, so the list should come from a build with the current total.
void V2GameResultCom_GrantUnlocks(const GoldUnlockList* list)
{
    for (int32_t k = 0; k < list->count; ++k) {
        ChrCosMgr_SetItemPossess(1, list->entries[list->index[k]].partId);
    }
}
