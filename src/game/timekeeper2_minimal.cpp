// timekeeper2_minimal.cpp -- the least of the four-player answer-order keeper: presses recorded
// once per member and question, the party master placing them in order, the announced order read
// back by the quiz modes
#include <cstring>

#include "app/debuglog.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/matchstandin.h"
#include "game/partysession.h"
#include "game/quizfinish.h"

namespace {

// Keeps the order in which up to four members answer. A press made here is sent and recorded, one
// from another cabinet arrives through the reflect handler, and both then try placement, which
// acts on the party master alone. The master fixes free slots, applies the resulting four words to
// itself and announces them; the other cabinets apply the same words on receipt. Queries read the
// applied order, not the raw presses, and apart from the recording of received calls nothing
// happens while sync2 is off.
constexpr int32_t kNone = 0xFFFF;
constexpr uint32_t kEmptySlot = 0xFFFFFFFFu;

GameMgrStandIn::Keeper2& Keeper() { return GameMgr_StandIn().keeper2; }
bool Live() { return GameMgr_StandIn().sync2; }
bool IsMember(int32_t n) { return n >= 0 && n < 4; }

// The first press of a member stands; repeats, including an own press that comes back, change
// nothing. Callers check n beforehand, since it indexes the arrays directly.
void RecordPress(int32_t n, int32_t time, int32_t style)
{
    GameMgrStandIn::Keeper2& k = Keeper();
    if (k.pressed[n]) {
        return;
    }
    k.pressed[n] = 1;
    // Only 16 bits fit beside the member number in an order word.
    k.time[n] = time & 0xFFFF;
    k.style[n] = style;
}

// Each word holds the member in its upper half and the time in its lower: 0x0002012C is member 2
// at 300. Members must be 0-3 or kNone, because they index placed.
void ApplyOrder(const uint32_t words[4])
{
    GameMgrStandIn::Keeper2& k = Keeper();
    for (int32_t slot = 0; slot < 4; slot++) {
        const int32_t member = int32_t(words[slot] >> 16);
        k.slotTime[slot] = int32_t(words[slot] & 0xFFFF);
        k.slotMember[slot] = member == kNone ? -1 : member;
        // The slot fields follow the latest order, but a fixed slot keeps its first member. On the
        // master these are already filled by the placement, so this only takes effect on the other
        // cabinets.
        if (member != kNone && k.fixedMember[slot] < 0) {
            k.fixedMember[slot] = member;
            k.fixedTime[slot] = k.slotTime[slot];
            k.placed[member] = 1;
        }
    }
}

// Minimal: no press window yet: the party master places every recorded press at once and
// announces the order; a press that comes later takes the next free slot.
void PlacePresses()
{
    if (!Game_IsPartyMaster()) {
        return;
    }
    GameMgrStandIn::Keeper2& k = Keeper();
    // Without a new placement nothing is announced, so repeated presses cause no further traffic.
    if (TimeKeeper2_Place(k.pressed, k.time, k.placed, k.fixedMember, k.fixedTime) == 0) {
        return;
    }
    uint32_t words[4];
    for (int32_t slot = 0; slot < 4; slot++) {
        words[slot] = k.fixedMember[slot] < 0
                          ? kEmptySlot
                          : uint32_t(k.fixedMember[slot]) << 16 | uint32_t(k.fixedTime[slot] & 0xFFFF);
    }
    ApplyOrder(words);
    PartySession_SendReflectData(REFLECT_ANSWERORDER, int32_t(words[0]), int32_t(words[1]), int32_t(words[2]),
                                 int32_t(words[3]), 0, 0);
}

void Press(int32_t n, int32_t time, int32_t style)
{
    GameMgrStandIn::Keeper2& k = Keeper();
    // The range check has to come first, as n indexes sent.
    if (!IsMember(n) || k.sent[n]) {
        return;
    }
    PartySession_SendReflectData(REFLECT_PLAYER_HTIME, n, time, style, 0, 0, 0);
    RecordPress(n, time, style);
    k.sent[n] = 1;
    PlacePresses();
}

// The slot that names the member: its order time and index, 1; else 0xFFFF and -1, 0.
int32_t OrderOf(int32_t member, int32_t* time, int32_t* order)
{
    const GameMgrStandIn::Keeper2& k = Keeper();
    for (int32_t slot = 0; slot < 4; slot++) {
        // Empty slots hold -1, so without the member check a query for member -1 would match one.
        if (IsMember(member) && k.slotMember[slot] == member) {
            if (time != nullptr) {
                *time = k.slotTime[slot];
            }
            if (order != nullptr) {
                *order = slot;
            }
            return 1;
        }
    }
    if (time != nullptr) {
        *time = kNone;
    }
    if (order != nullptr) {
        *order = -1;
    }
    return 0;
}

} // namespace

// Minimal: see gamemgr.h.
int32_t TimeKeeper2_Place(const int32_t pressed[4], const int32_t time[4], int32_t placed[4], int32_t slotMember[4],
                          int32_t slotTime[4])
{
    // Fills the free slots from the front, each with the earliest press not yet placed, and
    // returns how many it filled. Filled slots are never reordered.
    int32_t placements = 0;
    for (int32_t slot = 0; slot < 4; slot++) {
        if (slotMember[slot] >= 0) {
            continue;
        }
        int32_t best = -1;
        for (int32_t n = 0; n < 4; n++) {
            // The strict comparison gives equal times to the lower member number. A time of 0xFFFF
            // is never placed, though the press still counts as recorded.
            if (pressed[n] && !placed[n] && time[n] < kNone && (best < 0 || time[n] < time[best])) {
                best = n;
            }
        }
        if (best < 0) {
            break;
        }
        int32_t t = time[best];
        // Order times must rise strictly from slot to slot. Two presses at 300 become 300 and 301,
        // and a press at 250 that arrives after slot 0 was fixed at 300 also gets 301. The slot
        // before is filled by now, because the loop stops at the first one it cannot fill.
        if (slot > 0 && slotTime[slot - 1] >= t) {
            DebugLog("[CTimeKeeper2::CheckOrderSpecificId] fastest=%d >= fasttime=%d", best, t);
            t = slotTime[slot - 1] + 1;
        }
        slotMember[slot] = best;
        slotTime[slot] = t;
        placed[best] = 1;
        placements++;
    }
    return placements;
}

// Minimal: commands 0-2 and 7 (see gamemgr.h); the rest waits for the real core.
int32_t QuizFinishSync2_Command(int32_t command, int32_t a, int32_t b, int32_t c)
{
    if (!Live()) {
        return 0;
    }
    switch (command) {
    // Replacing the whole keeper drops presses, sent marks and order together, so that members can
    // press again.
    case 0: Keeper() = GameMgrStandIn::Keeper2(); return 1;
    // Returns 1 even when the press was ignored as a repeat.
    case 1: Press(Game_GetMyMemberNo(), a, b); return 1;
    case 2: Press(a, b, c); return 1;
    case 7: return PartySession_SendReflectData(REFLECT_ETC_SEQUENCE, a, b, c, 0, 0, 0);
    default: return 0;
    }
}

// Minimal: query 9 takes the oldest ETC_SEQUENCE record.
int32_t QuizFinishSync2_Query(int32_t query, int32_t* out)
{
    return Live() && query == 9 && out != nullptr ? PartySession_GetDispData(out) : 0;
}

// Minimal: query 2.
int32_t QuizFinishSync2_Query(int32_t query, int32_t* time, int32_t* order)
{
    if (!Live() || query != 2) {
        return 0;
    }
    return OrderOf(Game_GetMyMemberNo(), time, order);
}

// Minimal: queries 3 and 5.
int32_t QuizFinishSync2_Query(int32_t query, int32_t member, int32_t* a, int32_t* b)
{
    if (!Live()) {
        return 0;
    }
    if (query == 3) {
        return OrderOf(member, a, b);
    }
    // Unlike query 3, a failed query 5 leaves the outputs untouched, and b is not written in
    // either case.
    if (query == 5 && IsMember(member) && Keeper().pressed[member]) {
        if (a != nullptr) {
            *a = Keeper().style[member];
        }
        return 1;
    }
    return 0;
}

// Minimal: every call recorded; the keeper takes PLAYER_HTIME and ANSWERORDER.
void QuizFinishSync2_RecvReflect(int32_t kind, const int32_t values[6])
{
    if (values == nullptr) {
        return;
    }
    // Recorded ahead of the sync2 check, so calls that are then ignored show up as well.
    Match_Record("QuizFinishSync2_RecvReflect", {kind, values[0], values[1], values[2], values[3], values[4]});
    if (!Live()) {
        return;
    }
    if (kind == REFLECT_PLAYER_HTIME) {
        if (!IsMember(values[0])) {
            DebugLog("[CTimeKeeper2] PLAYER_HTIME of member %d dropped", values[0]);
            return;
        }
        RecordPress(values[0], values[1], values[2]);
        PlacePresses();
        return;
    }
    if (kind != REFLECT_ANSWERORDER) {
        return;
    }
    uint32_t words[4];
    for (int32_t slot = 0; slot < 4; slot++) {
        words[slot] = uint32_t(values[slot]);
        const uint32_t member = words[slot] >> 16;
        // All four words are checked before any is applied, so one bad member drops the record
        // without leaving half an order behind.
        if (words[slot] != kEmptySlot && member > 3) {
            DebugLog("[CTimeKeeper2] ANSWERORDER slot %d of member %d dropped", slot, int32_t(member));
            return;
        }
    }
    ApplyOrder(words);
}
