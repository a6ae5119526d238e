// dspcaptions.cpp -- the result and prompt captions (types 41-49, 55, 56, 62, 63): one sprite of a
// group each, entering (clip 0), shown (clip 2) and closing (clip 1) by the caption convention,
// with their sounds; the manager advances and draws the groups
#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "resource/soundmgr.h"

using namespace dsp;

namespace {

// The sprite groups the captions are taken from, as passed to Item.
enum { kGroupResult = 2, kGroupTouch = 3, kGroupFight = 4 };

// How a caption's update runs.
enum CaptionRule {
    kRuleConvention, // close on the close value, then the clip-end test
    kRuleTouch,      // + the touch sound at frame 45
    kRuleFight,      // at its clip end it hides and stops
    kRulePointUp,    // enter, show and close by its clips, no close command
    kRuleReversal,   // waits for the points display to count up
    kRuleDecided,    // holds its last frame for 61 updates, with its sounds
    kRuleClipEnd,    // stops at the end of its clip
    kRulePlate,      // the first visible of three plates
};
// Which values close a caption.
enum CloseValue { kCloseNone, kCloseMinusOne, kCloseNonZero, kCloseNegative };

// A path of null means no sound, which is what an empty {} in the tables gives; Play and Speak
// then do nothing.
struct Sound {
    const char* path;
    int32_t column;
};

// One row drives the three handlers: CaptionStart takes the sprite, offset and sounds from it,
// CaptionUpdate the rule and close value, and CaptionStop the sprites to hide.
struct Caption {
    int32_t type;
    int32_t group, item; // the plates: the first of three
    CaptionRule rule;
    // Read only by the convention at the end of CaptionUpdate, which the convention, touch and
    // plate rules reach. The other rules return before it.
    CloseValue close;
    float dx, dy; // the local offset after the position
    Sound se, voice;
};
// The plates' rows name the first of three neighbouring items: 18 to 20 on the left, 21 to 23 on
// the right.
const Caption kCaptions[] = {
    {DSP_QUIZ_TOUCH, kGroupTouch, 0, kRuleTouch, kCloseMinusOne, 0, 0, {"se/Joho_Open.adx", 285}, {}},
    {DSP_QUIZ_FIGHT, kGroupFight, 0, kRuleFight, kCloseNone, 0, 0, {"se/Fight.adx", 248}, {}},
    {DSP_POINTUP_TEXT, kGroupResult, 24, kRulePointUp, kCloseNone, 0, 0, {"se/PointChanse.adx", 330}, {}},
    {DSP_RESULT_GYAKUTEN,
     kGroupResult,
     0,
     kRuleReversal,
     kCloseNone,
     0,
     0,
     {"se/Gyakuten.adx", 270},
     {"system_mirk/mirk_000000078.adx", 1334}},
    {DSP_RESULT_DOUTEN,
     kGroupResult,
     1,
     kRuleReversal,
     kCloseNone,
     0,
     0,
     {"se/Dodon.adx", 232},
     {"system_mirk/mirk_000000077.adx", 1333}},
    {DSP_RESULT_SYOUSYAKETTEI,
     kGroupResult,
     15,
     kRuleDecided,
     kCloseNone,
     0,
     0,
     {},
     {"system_mirk/mirk_000000092.adx", 1345}},
    {DSP_RESULT_PTSENSYU, kGroupResult, 14, kRuleConvention, kCloseNonZero, 0, -24, {"se/Hitting.adx", 276}, {}},
    {DSP_RESULT_IPPONSYOUBU, kGroupResult, 13, kRuleConvention, kCloseNonZero, 0, -24, {"se/Hitting.adx", 276}, {}},
    {DSP_RESULT_TIMEUP, kGroupResult, 2, kRuleClipEnd, kCloseNone, 0, 0, {}, {"system_mirk/mirk_000000052.adx", 1317}},
    {DSP_RESULT_YOUWIN, kGroupResult, 16, kRuleClipEnd, kCloseNone, 512, 0, {}, {}},
    {DSP_RESULT_YOULOSE, kGroupResult, 17, kRuleClipEnd, kCloseNone, 512, 0, {}, {}},
    {DSP_RESULT_WINNER_L, kGroupResult, 18, kRulePlate, kCloseNegative, 0, -16, {}, {}},
    {DSP_RESULT_WINNER_R, kGroupResult, 21, kRulePlate, kCloseNegative, 516, -16, {}, {}},
};

// The N-point caption's voices; any other N (40 too) has the 40-point voice.
struct NPointVoice {
    int32_t points;
    Sound voice;
};
// The voice is chosen by the exact number. 15 points, for example, are shown as 15 but spoken with
// the fallback voice.
const NPointVoice kNPointVoices[] = {
    {10, {"system_mirk/mirk_000000091.adx", 1344}}, {20, {"system_mirk/mirk_000000090.adx", 1343}},
    {30, {"system_mirk/mirk_000000089.adx", 1342}}, {50, {"system_mirk/mirk_000000087.adx", 1340}},
    {60, {"system_mirk/mirk_000000086.adx", 1339}}, {70, {"system_mirk/mirk_000000085.adx", 1338}},
    {80, {"system_mirk/mirk_000000084.adx", 1337}}, {90, {"system_mirk/mirk_000000083.adx", 1336}},
};
constexpr Sound kFortyPoints = {"system_mirk/mirk_000000088.adx", 1341};
constexpr Sound kTouchSound = {"se/19_Sentaku_Touch.adx", 21};
constexpr Sound kDecidedFade = {"se/Shousha_Fade.adx", 344}, kDecidedFlash = {"se/Shousha_Flash.adx", 345};
constexpr Sound kHitting = {"se/Hitting.adx", 276};
constexpr float kTouchSoundFrame = 45.0f, kFlashFrame = 40.0f;
// Frames of the decided caption's entrance at which a hit sounds, compared through Crossed so that
// a long frame does not miss them.
constexpr float kHitFrames[] = {12.0f, 17.0f, 22.0f, 32.0f};
constexpr int32_t kDecidedHold = 60;
constexpr int32_t kMusicDecided = 71, kMusicTimeUp = 80;
constexpr float kDrawPlateX = 270.0f;

void Play(const Sound& s)
{
    if (s.path != nullptr) {
        PlaySe(s.path, s.column);
    }
}
void Speak(const Sound& s)
{
    if (s.path != nullptr) {
        PlayVoice(s.path, s.column);
    }
}

// The reference is to a row of the static table, so callers may keep it.
const Caption& CaptionOf(int32_t type)
{
    for (const Caption& c : kCaptions) {
        if (c.type == type) {
            return c;
        }
    }
    return kCaptions[0]; // the table names every type these handlers are rows of
}

// True in the one update in which the frame reaches or passes the mark. With a mark of 12, going
// from 0 to 25 counts, and so does 11 to 12; from 12 to 13 no longer does, because prev must still
// be below the mark.
bool Crossed(float prev, float now, float mark) { return now >= mark && prev < mark; }

// The caption's sprite now: the plates' first visible one (or null), else the one sprite.
CSprite* Shown(ScrDspMgr* m, const Caption& c)
{
    if (c.rule != kRulePlate) {
        return m->Item(c.group, c.item);
    }
    // CaptionStart leaves one of the three visible, so the first visible one is the plate that was
    // started. When none is, the null makes CaptionUpdate stop the slot.
    for (int32_t i = 0; i < 3; i++) {
        if (m->Item(c.group, c.item + i)->IsVisible()) {
            return m->Item(c.group, c.item + i);
        }
    }
    return nullptr;
}

bool IsClose(CloseValue rule, int32_t v)
{
    switch (rule) {
    case kCloseMinusOne: return v == -1;
    case kCloseNonZero: return v != 0;
    case kCloseNegative: return v < 0;
    default: return false;
    }
}

} // namespace

// Works in a fixed order: word 0 is decoded into the sprite's digits, offset or plate, then the
// sprite enters at its place, then the sounds start. value is a reference to word 0, so what is
// written to it here is what CaptionUpdate later reads as its close command or hold count.
void ScrDspMgr::CaptionStart(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s);
    const Caption& c = CaptionOf(type);
    int32_t& value = s->m_aArg[0];
    CSprite* sprite = Item(c.group, c.item);
    float dx = c.dx, dy = c.dy;
    switch (type) {
    case DSP_POINTUP_TEXT: WzMisc::DrawSpriteCellF(sprite, 3, value >= 100 ? 1.0f : 0.0f); break;
    case DSP_RESULT_PTSENSYU: {
        // The low eight bits are the points and bit 8 picks the variant: 0x100 + 30 shows 30 with
        // the variant cell set. 150 lies outside 10 to 99 and becomes 40, with a message; 0
        // becomes 40 silently.
        int32_t n = value & 0xFF;
        if (value == 0 || n < 10 || n > 99) {
            if (value != 0) {
                DebugLog("ScrDspMgr: %d points shown as 40", n);
            }
            n = 40;
        }
        WzMisc::DrawSpriteCellF(sprite, 3, float(n % 10));
        WzMisc::DrawSpriteCellF(sprite, 4, float((n / 10) % 10));
        WzMisc::DrawSpriteCellF(sprite, 5, value & 0x100 ? 1.0f : 0.0f);
        Sound voice = kFortyPoints;
        // Keeps the fallback voice unless a row matches n exactly.
        for (const NPointVoice& v : kNPointVoices) {
            voice = v.points == n ? v.voice : voice;
        }
        Speak(voice);
        // Must be cleared: this caption closes on any value but 0, so the number left in the word
        // would close it on its first update.
        value = 0;
        break;
    }
    case DSP_RESULT_IPPONSYOUBU: {
        int32_t n = value & 0xFF;
        // 1 to 99 are shown as they are; 0 and 100 or more become 10.
        if (value == 0 || n == 0 || n >= 100) {
            n = 10;
        }
        WzMisc::DrawNumber(sprite, 3, n, 2);
        WzMisc::DrawSpriteCellF(sprite, 5, float((value >> 8) & 1));
        value = 0;
        break;
    }
    case DSP_RESULT_YOUWIN:
    case DSP_RESULT_YOULOSE:
        // For these two captions word 0 carries the vertical offset, so it is read before the next
        // line overwrites it.
        dy = F(value);
        value = -2;
        break;
    case DSP_RESULT_WINNER_L:
    case DSP_RESULT_WINNER_R:
        // All three are hidden first. If the slot is started again with another value, Shown would
        // otherwise find the earlier plate: after a start with 0, item 18 would hide a later
        // choice of 19.
        for (int32_t i = 0; i < 3; i++) {
            Item(c.group, c.item + i)->SetVisible(0);
        }
        // 1 and 2 pick the second and third plate, any other value the first.
        sprite = Item(c.group, c.item + (value == 1 || value == 2 ? value : 0));
        if (type == DSP_RESULT_WINNER_L && value == 2) {
            dx = kDrawPlateX;
            dy = 0.0f;
        }
        break;
    default: break;
    }
    // Built after the switch, since the cases above may have changed dx and dy.
    const jbMatrix at = Placed(F(s->m_aArg[1]), F(s->m_aArg[2]), F(s->m_aArg[3]), dx, dy);
    Enter(sprite, &at);
    switch (type) {
    // The touch sound's mark is measured from this start, not from where an earlier run ended.
    case DSP_QUIZ_TOUCH: m_fTouchPrevFrame = 0.0f; break;
    case DSP_QUIZ_FIGHT:
        Play(c.se);
        RequestWord(DSP_RESULT_PTSENSYU, SCRDSP_CHANGE, -1); // the N-point caption closes
        // Returns instead of breaking, because the shared Play below would sound the call a second
        // time.
        return;
    case DSP_RESULT_GYAKUTEN:
    case DSP_RESULT_DOUTEN:
        // Over the points display it waits, hidden and silent, for the count.
        if (m_aSlot[DSP_RESULT_GRAPH].m_iActive) {
            // Hidden after Enter, which has set the sprite up; the return skips both sounds.
            // CaptionUpdate shows the sprite and plays them once the count is done.
            sprite->SetVisible(0);
            return;
        }
        break;
    case DSP_RESULT_SYOUSYAKETTEI:
        SoundMgr_PlayBgm(kMusicDecided);
        for (int32_t i = 11; i <= 12; i++) { // the reach effects
            CSprite* effect = Item(kGroupResult, i);
            if (effect->IsVisible()) {
                Close(effect);
                // An effect still visible closes at the caption's place.
                effect->SetMatrix(&at);
            }
        }
        m_fDecidedPrevFrame = 0.0f;
        // Word 0 now serves as the countdown for the hold at the end of the entrance.
        value = kDecidedHold;
        break;
    case DSP_RESULT_TIMEUP: SoundMgr_PlayBgm(kMusicTimeUp); break;
    default: break;
    }
    Play(c.se);
    Speak(c.voice);
}

void ScrDspMgr::CaptionStop(ScrDspSlot* s)
{
    const Caption& c = CaptionOf(SlotOf(s));
    // Any of the three plates may be the visible one, so all are hidden.
    for (int32_t i = 0; i < (c.rule == kRulePlate ? 3 : 1); i++) {
        Item(c.group, c.item + i)->SetVisible(0);
    }
}

// Each rule with its own course returns from the switch; the rest fall through to the convention
// below. A caption ends by a stop request for its own slot, and its progress is kept in the
// sprite's state, in word 0 and in the manager's previous-frame fields.
void ScrDspMgr::CaptionUpdate(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s);
    const Caption& c = CaptionOf(type);
    int32_t& value = s->m_aArg[0];
    CSprite* sprite = Shown(this, c);
    auto stop = [&] { RequestWord(type, SCRDSP_STOP, 0); };
    if (sprite == nullptr) {
        stop();
        return;
    }
    // A reference, so that a Close or a change made further up in the same update is seen by the
    // tests after it.
    int32_t& state = sprite->m_iDspState;
    // States that count as closing for the close command and the clip-end test.
    const bool nPoint = type == DSP_RESULT_PTSENSYU || type == DSP_RESULT_IPPONSYOUBU;
    // The two number captions also count as closing in the emphasis state, so a close command does
    // not restart them and their clip's end stops them.
    auto closing = [&] { return state == DSPST_CLOSE || (nPoint && state == DSPST_EMPHASIS); };
    switch (c.rule) {
    case kRuleFight:
        if (sprite->IsVisible() && Ended(sprite)) {
            sprite->SetVisible(0);
            stop();
        }
        return;
    case kRulePointUp:
        // Moves one state on at each clip end: entered, shown, closing, stopped.
        if (Ended(sprite)) {
            if (state == DSPST_ENTER) {
                sprite->SetClip(2);
                sprite->SetFrame(0.0f);
                state = DSPST_SHOWN;
            } else if (state == DSPST_SHOWN) {
                Close(sprite);
            } else if (state == DSPST_CLOSE) {
                stop();
            }
        }
        return;
    case kRuleReversal:
        if (m_aSlot[DSP_RESULT_GRAPH].m_iActive) {
            if (!m_iScoreCountDone) {
                return;
            }
            // The closing state only serves as a mark here; no other clip is set. It makes the
            // showing and the sounds happen once, although this branch is reached in every update
            // after the count.
            if (state == DSPST_ENTER) {
                state = DSPST_CLOSE;
                // With this flag set the caption is still shown, but silently.
                if (!m_iReachVoiceDone) {
                    Play(c.se);
                    Speak(c.voice);
                }
                sprite->SetVisible(1);
            }
        }
        if (Ended(sprite)) {
            stop();
        }
        return;
    case kRuleDecided: {
        const float frame = sprite->GetFrame();
        if (state == DSPST_ENTER) {
            // The count goes down only in updates that find the clip at its end, because && skips
            // the decrement before that. From 60, sixty such updates bring it to 0 and the 61st to
            // -1, which closes the caption.
            if (Ended(sprite) && --value < 0) {
                Close(sprite);
                Play(kDecidedFade);
            }
            // Tested again because the Close above may just have changed the state; the marks
            // belong to the entrance only.
            if (state == DSPST_ENTER) {
                if (Crossed(m_fDecidedPrevFrame, frame, kFlashFrame)) {
                    Play(kDecidedFlash);
                }
                bool hit = false;
                for (float mark : kHitFrames) {
                    hit = hit || Crossed(m_fDecidedPrevFrame, frame, mark);
                }
                if (hit) {
                    Play(kHitting); // once per update, also over several marks
                }
            }
        } else if (Ended(sprite)) {
            stop();
            return;
        }
        // Stored after the marks were tested. Stored earlier, it would equal the current frame and
        // no mark would be crossed.
        m_fDecidedPrevFrame = sprite->GetFrame();
        return;
    }
    case kRuleClipEnd:
        if (Ended(sprite)) {
            stop();
        }
        return;
    default: break;
    }
    // The caption convention: the close command, then the clip-end test.
    if (IsClose(c.close, value) && !closing()) {
        // The word keeps its close value, so without the closing test the closing clip would begin
        // again in every update and not reach its end.
        Close(sprite);
    }
    // A close command in the word silences the touch sound even if the mark is reached in this
    // update.
    if (c.rule == kRuleTouch && state == DSPST_ENTER && !IsClose(c.close, value)) {
        if (Crossed(m_fTouchPrevFrame, sprite->GetFrame(), kTouchSoundFrame)) {
            Play(kTouchSound);
        }
        m_fTouchPrevFrame = sprite->GetFrame();
    }
    if (Ended(sprite)) {
        // Only an entrance or a closing clip does something at its end. A shown caption stays
        // until its close value arrives.
        if (state == DSPST_ENTER) {
            dsp::Play(sprite, 2, 0.0f, 1);
            state = DSPST_SHOWN;
        } else if (closing()) {
            stop();
        }
    }
}
