// charatouchtask.h -- the character touch of a four-player match: taps and swipes on the avatars
// make them react, touches on other players' avatars are announced to the other cabinets as touch
// messages, and their announcements make the toucher's avatar react here
//
//   CharaTouch_Create(this);      // the four-player match manager, when its match starts
//   ...                           // the switches of displays/widgets/charatouch.h
//   CharaTouch_Delete();          // when the manager goes
//
// Touch message (a QuizComm of channel 1 without sequence, code 0), value A:
//   bits 0-7   target: the member whose avatar was touched, 255 = the sender's own avatar
//   bits 8-15  random 0 or 1 (a touch on another avatar)
//   bits 16-23 the sender's seat flag towards the touched seat (a touch on another avatar)
//   bits 24-31 reaction slot 0-11 (a touch on the own avatar)
// value B is 0.
#pragma once

#include <cstdint>

#include "displays/widgets/touchreaction.h"
#include "framework/task/pntask.h"

class CTouchReactionPlayer;

constexpr int32_t CHARATOUCH_OWN = 255;

class CCharaTouch : public PnTask {
public:
    explicit CCharaTouch(PnTask* parent);
    ~CCharaTouch() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    CTouchReactionPlayer* Player() const { return m_pPlayer; }
    const TouchActSelection& Selection() const { return m_Selection; }

private:
    void OwnTouches();
    void Announcement();
    void Send(int32_t target, int32_t random, int32_t flag, int32_t slot);

    CTouchReactionPlayer* m_pPlayer = nullptr;
    TouchActSelection m_Selection;
};

// 1 created; 0 when the task exists (no second one is made).
int32_t CharaTouch_Create(PnTask* parent);
void CharaTouch_Delete();
CCharaTouch* CharaTouch_Get();

// The steps of the update, each on its own.
// A touch message of another cabinet (its sender's member and its word: target, random, flag and
// slot byte by byte from the lowest): 1 with the fields when it may be taken (not the own member's,
// a member up to 3, a target 0-3 or CHARATOUCH_OWN, one of the twelve slots), else 0.
struct CharaTouchMessage {
    int32_t target, random, flag, slot;
};
int32_t CharaTouch_ReadMessage(int32_t sender, int32_t own, uint32_t word, CharaTouchMessage* out);
int32_t CharaTouch_ActiveSlot(int32_t pos);
int32_t CharaTouch_IsAnnouncementAllowed(int32_t pos);
int32_t CharaTouch_OwnAvatarReaction(int32_t code);
void CharaTouch_CountGivenTouch(int32_t pos);
void CharaTouch_ShowReply(int32_t pos);
void CharaTouch_UpdateTimers();
void CharaTouch_CheckOptOut();
