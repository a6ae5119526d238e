// storefighthandicap.cpp -- page 4 of the store-fight menu: the handicap negotiation between the
// two cabinets over party-session sequence records (roles by class, the request with three
// wordings, the answer, the acknowledgements), the handicap states and their queries, and the
// handicap info windows
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/text.h"
#include "displays/ingame/guide.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/partysession.h"
#include "player/playerdata.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"
#include "screens/notices/storefight/storefightmenu.h"
#include "screens/screentask.h"

namespace {

// Sequence codes of the negotiation.
constexpr int32_t kCodeHello = 0x18702F5;
// The five codes are consecutive, and the code minus kCodeChoice is the slot in m_aReceived: 0
// choice, 1 answer, 2 to 4 the acknowledgements of choice, answer and retry. Reordering them or
// leaving a gap moves the slots that the waiting steps name by number.
constexpr int32_t kCodeChoice = 0x1870400, kCodeAnswer = 0x1870401, kCodeAckChoice = 0x1870402,
                  kCodeAckAnswer = 0x1870403, kCodeAckRetry = 0x1870404;
// The page time at which the page ends. Code that wants to leave early writes this value or a
// larger one into m_fPageTime, and the next update finishes the page.
constexpr int32_t kFinishTime = 7200;
// Failed hellos that are tolerated: the count is raised before it is compared, so the 21st failure
// cancels the negotiation.
constexpr int32_t kHelloRetries = 20;
// Frames an acknowledgement of the rival is waited for before the negotiation gives up.
constexpr float kAckWaitFrames = 600.0f;
constexpr float kHelloResendFrames = 30.0f;
constexpr int32_t kTimerSlot = 61;

// The states the requester's buttons ask for: "null", "1", "2", "3"; by gap flag 1 / otherwise.
struct ButtonState {
    // The name of the button's area in the touch data, compared by TouchArea_IsHit.
    const char* name;
    int32_t item;
    // The handicap state the button stands for, 0 to 6. The gap states are the even ones: button
    // "2" asks for state 4 when the gap flag is 1 and for state 3 otherwise.
    int32_t gap, even;
};
// The order of the rows matters: index 0 is the button of no handicap, which has its own clip
// numbers, and the index is also the element of the position sprite where the button is placed.
const ButtonState kButtons[4] = {
    {"null", SFI_HANDI_NONE, 0, 0},
    {"1", SFI_HANDI_BUTTON, 2, 1},
    {"2", SFI_HANDI_BUTTON + 1, 4, 3},
    {"3", SFI_HANDI_BUTTON + 2, 6, 5},
};

// The dialog texts, three wordings each (index + request attempt); "\" breaks the line.
const char* const kTexts[27] = {
    "お願いしない",
    "諦める",
    "あんなやつには、もう頼まない",
    "お願いしないことにしました。",
    "諦めました。",
    "あんな分からず屋は、\\クイズで一泡吹かせてやりましょう。",
    "ハンデはいらないそうです。",
    "ハンデは諦めたみたいです。",
    "「あんなやつには、もう頼まない。」\\と言っていました。",
    "快く受け入れる",
    "しぶしぶ受け入れる",
    "しょうがないなぁ",
    "丁重にお断りする",
    "冷たく断る",
    "しつこい",
    "快く受け入れてくれました。",
    "しぶしぶ受け入れてくれました。",
    "「しょうがないなぁ」と言いながらも\\受け入れてくれました。",
    "断られました。\\もう一度、お願いしてください。",
    "冷たく断られました。\\もう一度、お願いしてください。",
    "「しつこい」と言われました。\\もう一度、お願いしてください。",
    "というお願いを受け入れました。",
    "というお願いを受け入れました。",
    "というお願いを受け入れました。",
    "というお願いを断りました。\\もう一度、考え直すようです。",
    "というお願いを断りました。\\もう一度、考え直すようです。",
    "というお願いを断りました。\\もう一度、考え直すようです。",
};

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

void Timer(int32_t action, float value, float x = 104.0f, float y = 624.0f)
{
    // Only a start carries the position; a change or a stop sends the value alone, with the other
    // words zero.
    if (action == SCRDSP_START) {
        const int32_t w[5] = {int32_t(value), int32_t(x), int32_t(y), 0, 1};
        ScrDspMgr_Request(kTimerSlot, action, w);
    } else {
        const int32_t w[5] = {int32_t(value), 0, 0, 0, 0};
        ScrDspMgr_Request(kTimerSlot, action, w);
    }
}

} // namespace

// The texts lie in groups of three, so an index is the group's first entry plus the attempt 0 to
// 2. An index outside the table gives an empty string, not a null pointer.
const char* StoreFight_HandicapText(int32_t index) { return index >= 0 && index < 27 ? kTexts[index] : ""; }

void StoreFightMenu_CountDownSound(float before, float after)
{
    // The step onto zero needs its own test: going from 0.01 to 0.0 leaves the floor at 0, so the
    // comparison of whole seconds alone would stay silent.
    const bool crossed = after <= 0.0f && before > 0.0f;
    const int32_t a = int32_t(std::floor(after)), b = int32_t(std::floor(before));
    // Sounds once when the whole second changes to 2, 1 or 0: from 3.01 to 2.99 the floor goes
    // from 3 to 2 and it plays, from 12.4 to 9.4 it does not. A jump over several seconds gives
    // one sound.
    if (crossed || (a != b && a >= 0 && a <= 2)) {
        Se("se/count_down2.adx", 389);
    }
}

// Turns a state into the value for one kind. Kind 1 knows states 3 to 6 and gives 10 or 20; other
// kinds know states 1 and 2 and give 1. States 1, 3 and 4 count only while vs is 0 or less, states
// 2, 5 and 6 for any vs. State 4 with kind 1 gives 20 at vs 0 and 0 at vs 1. The -1 of an
// undecided negotiation gives 0.
int32_t CStoreFightMenu::HandicapOf(int32_t state, int32_t kind, int32_t vs) const
{
    if (kind == 1) {
        switch (state) {
        case 3: return vs <= 0 ? 10 : 0;
        case 4: return vs <= 0 ? 20 : 0;
        case 5: return 10;
        case 6: return 20;
        default: return 0;
        }
    }
    return state == 2 || (state == 1 && vs <= 0) ? 1 : 0;
}

// A negative side closes both sides and the warning, 2 closes the warning alone, and 0 or 1 closes
// that side's two windows, which lie two items apart in the group.
void CStoreFightMenu::CloseInfo(int32_t side)
{
    if (side < 0) {
        for (int32_t i = 0; i < 4; ++i) {
            Close(Item(SF_GROUP_HANDI, i));
        }
        Close(Main(SFI_HANDI_WARNING));
        return;
    }
    if (side == 2) {
        Close(Main(SFI_HANDI_WARNING));
        return;
    }
    Close(Item(SF_GROUP_HANDI, side));
    Close(Item(SF_GROUP_HANDI, side + 2));
}

void CStoreFightMenu::ShowInfoWindow(int32_t side, int32_t type, int32_t straightWin, int32_t variant)
{
    CSprite* w = Item(SF_GROUP_HANDI, side);
    // The window shows the state field as it stands. During the negotiation one side's field holds
    // a yes or no instead of a handicap, so callers must pick the side that made the request.
    const int32_t state = side == 0 ? m_iOwnHandicap : m_iRivalHandicap;
    if (w != nullptr) {
        Open(w);
        if (state >= 1 && state <= 6) {
            EvaluateClip(w, 2, float(variant));
            EvaluateClip(w, 3, float(state));
            w->SetClip(0);
            // Outside 1 to 6 there is no picture for the state, so the window just opened is
            // hidden again; this covers both 0 and the undecided -1.
            w->SetFrame(0.0f);
        } else {
            Hide(w);
        }
        float x = 0.0f, y = 0.0f;
        // Item 4 of the group is the anchor: its element 0 gives the position, and the type only
        // shifts the window up or down from there.
        ElementXY(Item(SF_GROUP_HANDI, 4), 0, &x, &y);
        const float dy = type == 1 ? -144.0f : type == 2 ? -234.0f : 12.0f;
        PlaceAt(w, x - 48.0f, y + dy);
        w->SetPriority(type == 1 ? 5012 : 2960);
    }
    if (straightWin != 0) {
        CSprite* s = Item(SF_GROUP_HANDI, 2 + side);
        Open(s);
        // The two positions mirror each other around x 512.
        PlaceAt(s, side == 0 ? 156.0f : 868.0f, 492.0f);
    }
}

void CStoreFightMenu::ShowHandicapButtons()
{
    CSprite* board = Main(SFI_HANDI_BG);
    // A board that is still closing counts as gone and is opened anew; one that stands open is
    // left alone so that its opening does not play again.
    if (!Visible(board) || State(board) == SFS_CLOSING) {
        Open(board);
    }
    CSprite* pos = Main(SFI_HANDI_BUTTON_POS);
    for (int32_t b = 0; b < 4; ++b) {
        CSprite* s = Main(kButtons[b].item);
        if (s == nullptr) {
            continue;
        }
        // On a second request or at the answer the buttons may still be on screen. They go
        // straight back to the idle loop, which also clears the selected state of the last touch.
        if (Visible(s)) {
            s->SetClip(b == 0 ? 2 : 3);
            s->SetLoop(1);
            State(s) = SFS_IDLE;
        } else {
            Open(s);
            if (b > 0) {
                // The frame equals the button's state minus one: button "3" with the gap flag
                // gives 2 * 2 + 1 = 5, and its state is 6. The request window of the asked side
                // uses the same numbering.
                EvaluateClip(s, 2, float(2 * (b - 1) + (m_iGapFlag == 1 ? 1 : 0)));
                s->SetClip(0);
                s->SetFrame(0.0f);
            }
        }
        float x = 0.0f, y = 0.0f;
        if (ElementXY(pos, b, &x, &y)) {
            PlaceAt(s, x, y);
        }
    }
}

void CStoreFightMenu::HideHandicapButtons()
{
    for (int32_t i : {int32_t(SFI_HANDI_BG), int32_t(SFI_HANDI_CLASS), int32_t(SFI_HANDI_BUTTON), SFI_HANDI_BUTTON + 1,
                      SFI_HANDI_BUTTON + 2}) {
        Close(Main(i));
    }
    // A selected button of no handicap is left out of the closing, so the clip started by its
    // selection is not replaced.
    if (State(Main(SFI_HANDI_NONE)) != SFS_SELECTED) {
        Close(Main(SFI_HANDI_NONE));
    }
}

// Ends the negotiation with no handicap on either side. It only moves the page time to its end;
// the page is finished by the next UpdateHandicap, so a caller must return or expect its own step
// to go on running.
void CStoreFightMenu::CancelHandicap()
{
    m_fPageTime = float(kFinishTime);
    m_iOwnHandicap = m_iRivalHandicap = 0;
    LoadComRecord();
}

// Checks one record of value, sender and code, and returns 0 for refused, 1 for a hello and 2 for
// a value stored in its slot. The range checks come before the store because the code is turned
// into an array index and the value later picks texts, buttons and clip frames.
int32_t StoreFight_TakeRecord(const int32_t in[3], int32_t rival, int32_t received[STOREFIGHT_RECEIVED])
{
    if (in[1] != rival) {
        return 0;
    }
    if (in[2] == kCodeHello) {
        return 1;
    }
    if (in[2] < kCodeChoice || in[2] > kCodeAckRetry) {
        return 0;
    }
    // The choice and the answer carry a handicap state: the rival's is taken only as one of ours.
    const bool handicap = in[2] == kCodeChoice || in[2] == kCodeAnswer;
    // The answer is 0 or 1 and so passes the same range as a state. The acknowledgements are not
    // checked, since only their arrival is used.
    if (handicap && (in[0] < 0 || in[0] > 6)) {
        DebugLog("StoreFight: record %x with handicap %d refused\n", unsigned(in[2]), int(in[0]));
        return 0;
    }
    received[in[2] - kCodeChoice] = in[0];
    return 2;
}

void CStoreFightMenu::TakeSequence()
{
    int32_t in[3] = {};
    // Progress 6 means agreed, and from then on no more records are taken. Otherwise one record is
    // taken per call.
    if (Progress() == 6 || PartySession_GetTMSequence(in) == 0) {
        return;
    }
    // A hello lifts the progress from 0 only, so one that arrives late cannot set a running
    // negotiation back.
    if (StoreFight_TakeRecord(in, Game_GetVsRivalNo(), m_aReceived) == 1 && Progress() == 0) {
        SetProgress(1);
    }
}

int32_t CStoreFightMenu::Send(int32_t code, int32_t value)
{
    // The first three words are in the order that StoreFight_TakeRecord reads on the other
    // cabinet: value, sender, code.
    SequenceRecord r{{value, Game_GetMyMemberNo(), code, 0, 0}};
    return PartySession_SendTMSequence(&r) != 0 ? 1 : 0;
}

void CStoreFightMenu::EnterHandicap()
{
    LoadComRecord();
    ChangePhase(kHandicapSteps, SF_HANDI_HELLO);
    m_iSendRetries = m_iRequestAttempt = m_iHandicapFlags = 0;
    for (int32_t& v : m_aReceived) {
        // Empty slots need a marker of their own, because 0 is a real message: no handicap as a
        // choice, or yes as an answer.
        v = SF_NOT_RECEIVED;
    }
    m_iOwnHandicap = m_iRivalHandicap = -1;
    // Classes 0 and 1 make the request, 3 and 4 are asked. With class 2 or a CPU level set there
    // is nothing to negotiate and the page ends at its first update.
    const bool uneven = m_iClass == 0 || m_iClass == 1 || m_iClass == 3 || m_iClass == 4;
    if (m_iCpuLevel == -1 && uneven) {
        if (m_iClass >= 3) {
            m_iHandicapFlags |= SF_HANDI_ASKED;
            // A negative countdown is switched off: no ticking, no sound, no timer display. The
            // asked side gets its seconds only when it has to answer.
            m_fCountdown = -999.0f;
        } else {
            m_fCountdown = 20.0f;
        }
        Open(Main(SFI_HANDI_TITLE));
        return;
    }
    m_fPageTime = float(kFinishTime + 1);
    m_iOwnHandicap = m_iRivalHandicap = 0;
}

void CStoreFightMenu::ExitHandicap()
{
    GuideMgr_FadeOut();
    CloseInfo(0);
    CloseInfo(1);
    // The side that did not request holds only its yes or no in its state field. It is cleared
    // here too, since the page can end without passing through AgreeHandicap, and the match would
    // read a leftover 1 as a handicap.
    if (Asked()) {
        m_iOwnHandicap = 0;
    } else {
        m_iRivalHandicap = 0;
    }
    // Relies on the item numbers from the board to the button positions being one unbroken run.
    for (int32_t i = SFI_HANDI_BG; i <= SFI_HANDI_BUTTON_POS; ++i) {
        Hide(Main(i));
    }
    Timer(SCRDSP_STOP, 0.0f);
}

void CStoreFightMenu::UpdateHandicap()
{
    // Tested before anything else, so an end time set by a step or by CancelHandicap in one frame
    // finishes the page in the next without running another step.
    if (m_fPageTime >= float(kFinishTime)) {
        FinishPage(4, 1);
        return;
    }
    // Records are read before the steps run, so a step sees a message in the same frame in which
    // it was taken.
    TakeSequence();
    // A rival that has become a CPU will send no more messages, so the negotiation is dropped at
    // once instead of waiting for the acknowledgement limit.
    if (RivalIsCpu() && m_iCpuLevel == -1) {
        CancelHandicap();
        return;
    }
    RunRows(kHandicapSteps);
    // Sprite upkeep.
    for (int32_t i : {SFI_HANDI_TITLE, SFI_HANDI_SHADE}) {
        CSprite* s = Main(i);
        if (Visible(s) && s->IsEnd() && State(s) == SFS_OPENING) {
            s->SetClip(2);
            s->SetLoop(1);
            State(s) = SFS_IDLE;
        }
    }
    for (int32_t b = 0; b < 4; ++b) {
        CSprite* s = Main(kButtons[b].item);
        // Idle is included because the clip has to be started again as a loop if it ended;
        // selected and closing buttons keep the clip they play.
        if (Visible(s) && s->IsEnd() && (State(s) == SFS_OPENING || State(s) == SFS_IDLE)) {
            s->SetClip(b == 0 ? 2 : 3);
            s->SetLoop(1);
            State(s) = SFS_IDLE;
        }
    }
    // The countdown of the timed choice.
    const bool runs =
        Asked() ? m_fCountdown >= 0.0f : (m_Phase.Phase() >= 10 && m_Phase.Phase() <= 109 && m_fCountdown >= 0.0f);
    if (runs) {
        const float old = m_fCountdown;
        // The frame delta is in sixtieths of a second. The steps have already run this frame, so a
        // countdown that reaches 0 here takes effect at the next update.
        m_fCountdown = std::max(0.0f, m_fCountdown - FrameTimer_GetFrameDelta() / 60.0f);
        CountDownSound(old, m_fCountdown);
        if (!(Asked() && m_fCountdown <= -999.0f)) {
            Timer(SCRDSP_CHANGE, m_fCountdown);
        }
    }
}

void CStoreFightMenu::CountDownSound(float before, float after) { StoreFightMenu_CountDownSound(before, after); }

// ---- the negotiation's steps
//
// A row's step that waits stays (0 frames, or the row's frames its own step reads); a delay between
// two steps is a row of the frames it spans. The rows of 0 frames are the listed steps: those that
// do their work and go on in the same frame, the sends and branches that pick the next step, and the
// waits for the rival's message or the own touch (the rival's progress, the choice, the answer; the
// countdown that ends a touch's wait is the shown seconds, the title's end the page's clock).

using M = CStoreFightMenu;
// Both cabinets walk the same table and Asked() picks each one's part in a step. A row without a
// step only lets its frames pass. The next phase in a row is where GoOn leads; sends, branches and
// acknowledgement waits leave through ChangePhase instead. A failed acknowledgement of choice or
// answer goes back to the "sent" row, waits 6 frames there and is sent again.
const ScreenPhase<CStoreFightMenu> CStoreFightMenu::kHandicapSteps[45] = {
    {SF_HANDI_HELLO, "hello", kHelloResendFrames, SF_HANDI_HELLO, &M::HandicapHello},
    {SF_HANDI_TITLE, "title", 0.0f, SF_HANDI_RIVAL, &M::HandicapTitle},
    {SF_HANDI_RIVAL, "the rival's progress", 0.0f, SF_HANDI_CHOICE_OPEN, &M::HandicapWaitRival},
    // The requester's choice.
    {SF_HANDI_CHOICE_OPEN, "choice open", 0.0f, SF_HANDI_CHOICE, &M::OpenHandicapChoice},
    {SF_HANDI_CHOICE, "choice", 0.0f, SF_HANDI_CHOICE_SEND, &M::HandicapChoice},
    {SF_HANDI_CHOICE_RESEND, "choice resend", AtFrames(15), SF_HANDI_CHOICE_SEND, nullptr},
    {SF_HANDI_CHOICE_SEND, "choice send", 0.0f, SF_HANDI_CHOICE_SENT, &M::SendHandicapChoice},
    {SF_HANDI_CHOICE_SENT, "choice sent", AtFrames(6), SF_HANDI_CHOICE_ACK, nullptr},
    {SF_HANDI_CHOICE_ACK, "choice acknowledged", 0.0f, SF_HANDI_CHOICE_ACK_WAIT, &M::AckHandicapChoice},
    {SF_HANDI_CHOICE_ACK_WAIT, "choice acknowledgement", AtFrames(kAckWaitFrames), SF_HANDI_CHOICE_ACK_WAIT,
     &M::WaitHandicapChoiceAck},
    {SF_HANDI_CHOICE_CLOSE, "choice close", 0.0f, SF_HANDI_CHOICE_CLOSED, &M::CloseHandicapChoice},
    {SF_HANDI_CHOICE_CLOSED, "choice closed", AtFrames(21), SF_HANDI_CHOICE_BRANCH, nullptr},
    {SF_HANDI_CHOICE_BRANCH, "choice branch", 0.0f, SF_HANDI_ANSWER_OPEN, &M::HandicapChoiceBranch},
    // The asked side's answer.
    {SF_HANDI_ANSWER_OPEN, "answer open", 0.0f, SF_HANDI_ANSWER, &M::OpenHandicapAnswer},
    {SF_HANDI_ANSWER, "answer", 0.0f, SF_HANDI_ANSWER_SEND, &M::HandicapAnswer},
    {SF_HANDI_ANSWER_RESEND, "answer resend", AtFrames(15), SF_HANDI_ANSWER_SEND, nullptr},
    {SF_HANDI_ANSWER_SEND, "answer send", 0.0f, SF_HANDI_ANSWER_SENT, &M::SendHandicapAnswer},
    {SF_HANDI_ANSWER_SENT, "answer sent", AtFrames(6), SF_HANDI_ANSWER_ACK, nullptr},
    {SF_HANDI_ANSWER_ACK, "answer acknowledged", 0.0f, SF_HANDI_ANSWER_ACK_WAIT, &M::AckHandicapAnswer},
    {SF_HANDI_ANSWER_ACK_WAIT, "answer acknowledgement", AtFrames(kAckWaitFrames), SF_HANDI_ANSWER_ACK_WAIT,
     &M::WaitHandicapAnswerAck},
    {SF_HANDI_ANSWER_CLOSE, "answer close", 0.0f, SF_HANDI_ANSWER_CLOSED, &M::CloseHandicapAnswer},
    {SF_HANDI_ANSWER_CLOSED, "answer closed", AtFrames(21), SF_HANDI_ANSWER_BRANCH, nullptr},
    {SF_HANDI_ANSWER_BRANCH, "answer branch", 0.0f, SF_HANDI_ACCEPTED, &M::HandicapAnswerBranch},
    // Declined: the request again (with the next wording).
    {SF_HANDI_DECLINED, "declined", 0.0f, SF_HANDI_DECLINED_SHOWN, &M::ShowHandicapDeclined},
    {SF_HANDI_DECLINED_SHOWN, "declined shown", AtFrames(119), SF_HANDI_DECLINED_CLOSE, nullptr},
    {SF_HANDI_DECLINED_CLOSE, "declined close", 0.0f, SF_HANDI_DECLINED_CLOSED, &M::CloseHandicapDeclined},
    {SF_HANDI_DECLINED_CLOSED, "declined closed", AtFrames(24), SF_HANDI_DECLINED_END, nullptr},
    {SF_HANDI_DECLINED_END, "declined end", kNextFrame, SF_HANDI_RETRY_ACK, nullptr},
    {SF_HANDI_RETRY_RESEND, "retry resend", AtFrames(15), SF_HANDI_RETRY_ACK, nullptr},
    {SF_HANDI_RETRY_ACK, "retry acknowledged", 0.0f, SF_HANDI_RETRY_ACK_WAIT, &M::AckHandicapRetry},
    {SF_HANDI_RETRY_ACK_WAIT, "retry acknowledgement", AtFrames(kAckWaitFrames), SF_HANDI_RETRY_ACK_WAIT,
     &M::WaitHandicapRetryAck},
    {SF_HANDI_RETRY, "retry", 0.0f, SF_HANDI_CHOICE_OPEN, &M::RetryHandicap},
    // Accepted, or no handicap asked for.
    {SF_HANDI_ACCEPTED, "accepted", 0.0f, SF_HANDI_ACCEPTED_SHOWN, &M::ShowHandicapAccepted},
    {SF_HANDI_ACCEPTED_SHOWN, "accepted shown", AtFrames(119), SF_HANDI_ACCEPTED_CLOSE, nullptr},
    {SF_HANDI_ACCEPTED_CLOSE, "accepted close", 0.0f, SF_HANDI_ACCEPTED_CLOSED, &M::CloseHandicapAccepted},
    {SF_HANDI_ACCEPTED_CLOSED, "accepted closed", AtFrames(24), SF_HANDI_ACCEPTED_END, nullptr},
    {SF_HANDI_ACCEPTED_END, "accepted end", kNextFrame, SF_HANDI_AGREED, nullptr},
    {SF_HANDI_NONE, "none", 0.0f, SF_HANDI_NONE_SHOWN, &M::ShowNoHandicap},
    {SF_HANDI_NONE_SHOWN, "none shown", AtFrames(119), SF_HANDI_NONE_CLOSE, nullptr},
    {SF_HANDI_NONE_CLOSE, "none close", 0.0f, SF_HANDI_NONE_CLOSED, &M::CloseNoHandicap},
    {SF_HANDI_NONE_CLOSED, "none closed", AtFrames(24), SF_HANDI_NONE_END, nullptr},
    {SF_HANDI_NONE_END, "none end", kNextFrame, SF_HANDI_AGREED, nullptr},
    // The agreed handicap, then the page's end.
    {SF_HANDI_AGREED, "agreed", 0.0f, SF_HANDI_FINISH, &M::AgreeHandicap},
    {SF_HANDI_FINISH, "finish", 0.0f, SF_HANDI_DONE, &M::FinishHandicap},
    {SF_HANDI_DONE, "done", 0.0f, SF_HANDI_DONE, nullptr},
};

void CStoreFightMenu::SendOrRetry(int32_t code, int32_t value, int32_t sent, int32_t failed)
{
    ChangePhase(kHandicapSteps, Send(code, value) != 0 ? sent : failed);
}

// An acknowledgement that does not come within its row's frames: the negotiation ends without a handicap.
void CStoreFightMenu::WaitForAck(int32_t slot, int32_t next)
{
    // An acknowledgement may come before this step is reached; it stays in its slot, and the wait
    // then ends at once. Whoever passes the wait must clear the slot later, or the next round
    // would take the old one for its own.
    if (m_aReceived[slot] != SF_NOT_RECEIVED) {
        ChangePhase(kHandicapSteps, next);
        return;
    }
    if (RowOver()) {
        DebugLog("StoreFight: no acknowledgement %x from the rival in %d frames, no handicap\n", kCodeChoice + slot,
                 int32_t(kAckWaitFrames));
        CancelHandicap();
    }
}

// The hello to the rival, with the title's frames: at once, and after a failed send again once
// more than 30 frames have passed (the step entered anew).
void CStoreFightMenu::HandicapHello()
{
    if (!NextFrame() || RowOver()) {
        if (Send(kCodeHello, 0) != 0) {
            ChangePhase(kHandicapSteps, SF_HANDI_TITLE);
        } else if (++m_iSendRetries > kHelloRetries) {
            DebugLog("StoreFight: the handicap handshake failed %d times\n", m_iSendRetries);
            CancelHandicap();
            return;
        } else {
            // Entering the phase again restarts the row's clock, so the next try comes only after
            // the resend frames.
            ChangePhase(kHandicapSteps, SF_HANDI_HELLO);
        }
    }
    // The title's timed events depend on the page time and not on the phase, so they must also be
    // served while hellos are still being sent.
    HandicapTitle();
}

void CStoreFightMenu::HandicapTitle()
{
    if (PageEvent(1.0f)) {
        Se("se/Nick_Fade.adx", 316);
    }
    if (PageEvent(270.0f)) {
        Close(Main(SFI_HANDI_TITLE));
    }
    // The phase test keeps the hello step, which calls this function too, from going on before a
    // hello has been sent. If the hello gets through after frame 300, the title ends in the same
    // frame.
    if (m_fPageTime >= 300.0f && m_Phase.Phase() == SF_HANDI_TITLE) {
        GoOn();
    }
}

void CStoreFightMenu::HandicapWaitRival()
{
    if (Progress() != 0) {
        // The requester's 20 seconds are shown from here, once both sides are present. The asked
        // side has no countdown yet.
        if (!Asked()) {
            Timer(SCRDSP_START, m_fCountdown);
            SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/200000076.adx", 3, 76, 512.0f, 0);
        }
        GoOn();
    }
}

// ---- the requester's choice

void CStoreFightMenu::OpenHandicapChoice()
{
    const bool asked = Asked();
    // The steps set the progress to 1 again for each new request, so it falls back from 5 after a
    // decline.
    SetProgress(1);
    if (asked) {
        CSprite* w = Main(SFI_HANDI_WINDOW);
        Open(w);
        EvaluateClip(w, 2, 0.0f);
        if (w != nullptr) {
            w->SetClip(0);
        }
        Open(Main(SFI_HANDI_SHADE));
    } else {
        Hide(Main(SFI_HANDI_ASCII_POS));
        GuideMgr_FadeIn(5);
    }
    Se("se/window_hyouji.adx", 515);
    ShowHandicapButtons();
    CSprite* board = Main(SFI_HANDI_CLASS);
    // The class plate stays up through a declined request, so it is set up and placed only if it
    // is not already visible.
    if (!Visible(board)) {
        Open(board);
        EvaluateClip(board, 2, float(asked ? m_iClass : StoreFight_TitleFrame(m_iClass)));
        if (board != nullptr) {
            board->SetClip(0);
        }
        float x = 0.0f, y = 0.0f;
        ElementXY(Main(SFI_HANDI_BG), 0, &x, &y);
        PlaceAt(board, x - 10.0f, y - 125.0f);
    }
    GoOn();
}

// The requester touches a button (none once the countdown is out); the asked side waits for it.
void CStoreFightMenu::HandicapChoice()
{
    if (!Asked()) {
        int32_t hit = -1;
        // With no time left the request counts as none. After a decline the clock is not refilled,
        // so a requester who returns here with 0 seconds drops out of the loop at once.
        if (m_fCountdown <= 0.0f) {
            hit = 0;
        } else if (TouchArea_HitTest(&m_Touch[SF_TOUCH_HANDI]) != 0) {
            for (int32_t b = 0; b < 4 && hit < 0; ++b) {
                if (TouchArea_IsHit(&m_Touch[SF_TOUCH_HANDI], kButtons[b].name) != 0) {
                    hit = b;
                }
            }
        }
        if (hit >= 0) {
            // Button "2" with the gap flag gives state 4, which is worth 20 in HandicapOf for kind
            // 1; without the flag it gives state 3, worth 10.
            m_iOwnHandicap = m_iGapFlag == 1 ? kButtons[hit].gap : kButtons[hit].even;
            CSprite* s = Main(kButtons[hit].item);
            if (s != nullptr) {
                s->SetClip(hit == 0 ? 4 : 5);
                s->SetFrame(0.0f);
                State(s) = SFS_SELECTED;
            }
            Open(Main(SFI_HANDI_ASCII_POS));
            Se("se/20_Kettei.adx", 22);
            GoOn();
        }
    } else if (m_aReceived[0] != SF_NOT_RECEIVED) {
        m_iRivalHandicap = m_aReceived[0];
        const int32_t r = m_iRivalHandicap;
        // The way back from state to button, two states for each: 4 gives button 2 and 6 gives
        // button 3, whatever the gap flag was. The asked side thus sees the same button chosen.
        const int32_t b = r >= 1 && r <= 2 ? 1 : r >= 3 && r <= 4 ? 2 : r >= 5 && r <= 6 ? 3 : 0;
        if (CSprite* s = Main(kButtons[b].item)) {
            s->SetClip(b == 0 ? 4 : 5);
            s->SetFrame(0.0f);
            State(s) = SFS_SELECTED;
        }
        // The asked side skips the sending of a choice and joins the requester at the
        // acknowledgement.
        ChangePhase(kHandicapSteps, SF_HANDI_CHOICE_ACK);
    }
}

// A send that fails is tried again after 15 frames.
void CStoreFightMenu::SendHandicapChoice()
{
    SendOrRetry(kCodeChoice, m_iOwnHandicap, SF_HANDI_CHOICE_SENT, SF_HANDI_CHOICE_RESEND);
}

void CStoreFightMenu::AckHandicapChoice()
{
    // From here both sides do the same: each sends an acknowledgement and waits for the other's.
    // Neither goes on to the answer until it knows that the other has reached this point.
    SetProgress(3);
    SendOrRetry(kCodeAckChoice, 1, SF_HANDI_CHOICE_ACK_WAIT, SF_HANDI_CHOICE_SENT);
}

void CStoreFightMenu::WaitHandicapChoiceAck() { WaitForAck(2, SF_HANDI_CHOICE_CLOSE); }

void CStoreFightMenu::CloseHandicapChoice()
{
    if (Asked()) {
        Close(Main(SFI_HANDI_WINDOW));
        GuideMgr_FadeOut();
    }
    // Only the slots of this round are cleared. Slot 1 is left alone, because a faster rival may
    // already have put its answer there.
    m_aReceived[0] = m_aReceived[2] = SF_NOT_RECEIVED;
    GoOn();
}

// No handicap chosen: the window of none; else the request to the asked side.
void CStoreFightMenu::HandicapChoiceBranch()
{
    // Both sides test the same number, the requester as its own choice and the asked side as the
    // one received, so they always take the same branch.
    ChangePhase(kHandicapSteps,
                (Asked() ? m_iRivalHandicap : m_iOwnHandicap) == 0 ? SF_HANDI_NONE : SF_HANDI_ANSWER_OPEN);
}

// ---- the asked side's answer

void CStoreFightMenu::OpenHandicapAnswer()
{
    SetProgress(2);
    if (Asked()) {
        Open(Main(SFI_HANDI_WINDOW));
        Open(Main(SFI_HANDI_YES));
        Open(Main(SFI_HANDI_NO));
        CSprite* info = Main(SFI_HANDI_INFO);
        Open(info);
        // The choice branch has kept state 0 away from here, so the frame is 0 to 5.
        EvaluateClip(info, 2, float(m_iRivalHandicap - 1));
        if (info != nullptr) {
            info->SetClip(0);
        }
        float x = 0.0f, y = 0.0f;
        ElementXY(Main(SFI_HANDI_WINDOW), 0, &x, &y);
        PlaceAt(info, x, y);
        Hide(Main(SFI_HANDI_ASCII_POS));
        GuideMgr_FadeIn(5);
        // Each request gives the asked side a fresh eight seconds, unlike the requester's clock,
        // which runs on across the attempts.
        m_fCountdown = 8.0f;
        Timer(SCRDSP_START, 8.0f);
        DebugLog("StoreFight: handicap %d asked for, attempt %d\n", int(m_iRivalHandicap), int(m_iRequestAttempt));
    } else {
        Open(Main(SFI_HANDI_WINDOW));
        Open(Main(SFI_HANDI_SHADE));
    }
    Se("se/Score.adx", 342);
    ShowHandicapButtons();
    GoOn();
}

// The asked side touches yes or no (no once the countdown is out); the requester waits for it.
void CStoreFightMenu::HandicapAnswer()
{
    if (Asked()) {
        int32_t answer = -1;
        if (m_fCountdown <= 0.0f) {
            answer = 1;
        } else if (TouchArea_HitTest(&m_Touch[SF_TOUCH_HANDI2]) != 0) {
            answer = TouchArea_IsHit(&m_Touch[SF_TOUCH_HANDI2], "1") != 0   ? 0
                     : TouchArea_IsHit(&m_Touch[SF_TOUCH_HANDI2], "2") != 0 ? 1
                                                                            : -1;
        }
        if (answer >= 0) {
            // For the time of the negotiation this field holds the answer, 0 for yes and 1 for no,
            // and not a handicap. The requester keeps the same number in m_iRivalHandicap.
            // AgreeHandicap clears both.
            m_iOwnHandicap = answer;
            if (CSprite* s = Main(answer == 0 ? SFI_HANDI_YES : SFI_HANDI_NO)) {
                s->SetClip(3);
                s->SetFrame(0.0f);
                State(s) = SFS_SELECTED;
            }
            Open(Main(SFI_HANDI_ASCII_POS));
            Timer(SCRDSP_STOP, 0.0f);
            // Switches the countdown off before UpdateHandicap reaches it in this frame; otherwise
            // it would go on ticking and send changes to the timer just stopped.
            m_fCountdown = -999.0f;
            Se("se/20_Kettei.adx", 22);
            GoOn();
        }
    } else if (m_aReceived[1] != SF_NOT_RECEIVED) {
        m_iRivalHandicap = m_aReceived[1];
        ChangePhase(kHandicapSteps, SF_HANDI_ANSWER_ACK);
    }
}

void CStoreFightMenu::SendHandicapAnswer()
{
    SendOrRetry(kCodeAnswer, m_iOwnHandicap, SF_HANDI_ANSWER_SENT, SF_HANDI_ANSWER_RESEND);
}

void CStoreFightMenu::AckHandicapAnswer()
{
    SetProgress(4);
    SendOrRetry(kCodeAckAnswer, 1, SF_HANDI_ANSWER_ACK_WAIT, SF_HANDI_ANSWER_SENT);
}

void CStoreFightMenu::WaitHandicapAnswerAck() { WaitForAck(3, SF_HANDI_ANSWER_CLOSE); }

void CStoreFightMenu::CloseHandicapAnswer()
{
    if (Asked()) {
        Close(Main(SFI_HANDI_WINDOW));
        for (int32_t i : {SFI_HANDI_YES, SFI_HANDI_NO}) {
            // The touched button keeps its selected clip, and only the other one is closed.
            if (State(Main(i)) != SFS_SELECTED) {
                Close(Main(i));
            }
        }
        Close(Main(SFI_HANDI_INFO));
    } else {
        Close(Main(SFI_HANDI_WINDOW));
        Close(Main(SFI_HANDI_SHADE));
    }
    GuideMgr_FadeOut();
    // Slot 4 is not cleared, since the rival may already have acknowledged the retry.
    // RetryHandicap clears it after use.
    m_aReceived[1] = m_aReceived[3] = SF_NOT_RECEIVED;
    GoOn();
}

void CStoreFightMenu::HandicapAnswerBranch()
{
    const bool accepted = (Asked() ? m_iOwnHandicap : m_iRivalHandicap) == 0;
    ChangePhase(kHandicapSteps, accepted ? SF_HANDI_ACCEPTED : SF_HANDI_DECLINED);
    DebugLog("StoreFight: the handicap request %s\n", accepted ? "accepted" : "declined");
}

// ---- declined: the request again

void CStoreFightMenu::ShowHandicapDeclined()
{
    Open(Main(SFI_HANDI_WINDOW));
    if (Asked()) {
        Open(Main(SFI_HANDI_INFO));
    }
    Se("se/18_Keishiki.adx", 20);
    GoOn();
}

// The requester's countdown loses three seconds.
void CStoreFightMenu::CloseHandicapDeclined()
{
    Close(Main(SFI_HANDI_WINDOW));
    if (Asked()) {
        Close(Main(SFI_HANDI_INFO));
    } else {
        const float old = m_fCountdown;
        // This is what bounds the requests: with 20 seconds at the start, seven declines use up
        // the clock even if every choice is made at once, and the next choice is then taken as
        // none. With 2.5 seconds left a single decline brings it to 0.
        m_fCountdown = std::max(0.0f, m_fCountdown - 3.0f);
        CountDownSound(old, m_fCountdown);
        Timer(SCRDSP_CHANGE, m_fCountdown);
    }
    GoOn();
}

void CStoreFightMenu::AckHandicapRetry()
{
    // Both sides meet once more before the states are reset, so a new choice cannot be made while
    // the rival is still showing the decline.
    SetProgress(5);
    SendOrRetry(kCodeAckRetry, 1, SF_HANDI_RETRY_ACK_WAIT, SF_HANDI_RETRY_RESEND);
}

void CStoreFightMenu::WaitHandicapRetryAck() { WaitForAck(4, SF_HANDI_RETRY); }

void CStoreFightMenu::RetryHandicap()
{
    // A new choice of the rival may already lie in slot 0 and has to survive this reset.
    m_aReceived[4] = SF_NOT_RECEIVED;
    m_iOwnHandicap = m_iRivalHandicap = -1;
    // There are three wordings, so the attempt stays at 2 from the third request on; a higher
    // value would run into the next group of texts.
    m_iRequestAttempt = std::min(m_iRequestAttempt + 1, 2);
    GoOn();
}

// ---- accepted, or none asked for

void CStoreFightMenu::ShowHandicapAccepted()
{
    Open(Main(SFI_HANDI_WINDOW));
    // Each side shows the window of the requester's handicap: the asked side as the rival's, side
    // 1, and the requester as its own, side 0.
    if (Asked()) {
        Open(Main(SFI_HANDI_INFO));
        ShowInfoWindow(1, 1, 0, 1);
    } else {
        ShowInfoWindow(0, 1, 0, 0);
    }
    Se("se/Nick_Flash.adx", 317);
    HideHandicapButtons();
    Close(Main(SFI_HANDI_SHADE));
    GoOn();
}

void CStoreFightMenu::CloseHandicapAccepted()
{
    Close(Main(SFI_HANDI_WINDOW));
    if (Asked()) {
        Close(Main(SFI_HANDI_INFO));
    }
    GoOn();
}

void CStoreFightMenu::ShowNoHandicap()
{
    Open(Main(SFI_HANDI_WINDOW));
    HideHandicapButtons();
    Close(Main(SFI_HANDI_SHADE));
    GoOn();
}

void CStoreFightMenu::CloseNoHandicap()
{
    Close(Main(SFI_HANDI_WINDOW));
    if (Asked()) {
        Close(Main(SFI_HANDI_SHADE));
    }
    GoOn();
}

// ---- the agreed handicap

void CStoreFightMenu::AgreeHandicap()
{
    // Progress 6 makes TakeSequence ignore whatever the rival still sends, so the agreed states
    // cannot change any more.
    SetProgress(6);
    CloseInfo(0);
    CloseInfo(1);
    // The field that held the answer becomes 0 on each side, and only the requester's handicap
    // remains. On the way without a request no answer was given, and this turns the -1 into 0.
    if (Asked()) {
        CConfigMgr::CountStoreFightResult(m_iClass != 4 ? 1 : 0, m_iRivalHandicap);
        m_iOwnHandicap = 0;
    } else {
        CConfigMgr::CountStoreFightChoice(m_iClass != 0 ? 1 : 0, m_iOwnHandicap);
        m_iRivalHandicap = 0;
    }
    // What the match's queries answer from now on.
    DebugLog("StoreFight: handicap agreed, own %d rival %d\n", int(m_iOwnHandicap), int(m_iRivalHandicap));
    GoOn();
}

void CStoreFightMenu::FinishHandicap()
{
    // Jumps to 30 before the end time, so the page runs on for that short while before
    // UpdateHandicap finishes it.
    m_fPageTime = 7170.0f;
    GoOn();
}

void CStoreFightMenu::DrawHandicap()
{
    if (m_pOwn == nullptr || m_pRival == nullptr) {
        return;
    }
    const bool asked = Asked();
    const char* askedName = StoreFight_NameOf(asked ? m_pOwn : m_pRival);
    const char* rivalName = StoreFight_NameOf(m_pRival);
    // The extra byte stays zero, which ends the string even when strncpy fills all the name bytes
    // and writes no terminator.
    char name[STOREFIGHT_NAME_BYTES + 1] = {};
    char rival[STOREFIGHT_NAME_BYTES + 1] = {};
    strncpy(name, askedName, STOREFIGHT_NAME_BYTES);
    strncpy(rival, rivalName, STOREFIGHT_NAME_BYTES);
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetSize(36, 36);
    FontPrint_SetColor(0, 0, 0, 255);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    float x = 0.0f, y = 0.0f;
    CSprite* board = Main(SFI_HANDI_BG);
    if (Visible(board) && ElementXY(board, 0, &x, &y)) {
        FontPrint_SetPriority(board->GetPriority() - 2);
        FontPrint_SetHAlign(0);
        FontPrint_Printf(x - 200.0f, y - 189.0f, "%sは", name);
        FontPrint_SetHAlign(1);
        FontPrint_Printf(x + 104.0f, y - 107.0f, "です。");
        FontPrint_Printf(x, y - 61.0f, "ハンデをお願いしますか？");
        FontPrint_Printf(x, y - 61.0f, "ハンデをお願いしますか？");
    }
    CSprite* window = Main(SFI_HANDI_WINDOW);
    if (!Visible(window) || !ElementXY(window, 0, &x, &y)) {
        return;
    }
    const int32_t step = m_Phase.Phase(), a = m_iRequestAttempt;
    FontPrint_SetPriority(window->GetPriority() - 2);
    // The own class's title in the window's current alpha.
    char title[256] = {};
    if (char* raw = StoreFight_ClassTitle(m_iClass)) {
        const SpriteElementValues* v = window->GetElementValues(0);
        // The window's alpha is the top byte of its colour, so the title fades together with the
        // window. It is written into the raw title and must be there before the text is unescaped
        // into the buffer.
        StoreFight_SetTitleAlpha(raw, v != nullptr ? int32_t((v->colour >> 24) & 0xFF) : 255);
        WzMisc::UnescapeText(raw, title, int32_t(sizeof title));
    }
    if (step >= 10 && step <= 109 && asked) {
        FontPrint_Printf(x, y - 50.0f, "%sの%sが", title, rival);
        FontPrint_Printf(x, y + 50.0f, "お願いを選択中です。");
    } else if (step >= 110 && step <= 209) {
        // The asked side reads from whom the request comes and has its lines further apart, which
        // leaves room for the request picture between them. The requester only reads that it is
        // waiting.
        FontPrint_Printf(x, y - (asked ? 66.7f : 50.0f), asked ? "%sの%sから" : "%sの%sに", title, rival);
        FontPrint_Printf(x, y + (asked ? 66.7f : 50.0f), asked ? "とお願いされました。" : "お願い中です。");
    } else if (step >= 210 && step <= 709) {
        const bool accepted = step >= 510;
        // Base plus attempt: the asked side declining the second request has a = 1 and shows 24 +
        // 1 = 25; a requester accepted at the third shows 15 + 2 = 17. Phases 210 to 509 are the
        // decline, 510 to 709 the acceptance.
        const int32_t message = asked ? (accepted ? 21 : 24) + a : (accepted ? 15 : 18) + a;
        if (!asked) {
            FontPrint_Printf(x, y - 66.7f, accepted ? "%sの%sが" : "%sの%sに", title, rival);
        }
        FontPrint_Printf(x, y + 50.0f, "%s", kTexts[message]);
    } else if (step >= 710 && step <= 899) {
        FontPrint_Printf(x, y, "%s", kTexts[(asked ? 6 : 3) + a]);
    }
}

// ---- the free functions

int32_t StoreFightMenu_GetHandicap(int32_t kind, int32_t vs)
{
    // Without a menu there is no handicap, so callers need no check of their own.
    CStoreFightMenu* m = StoreFightMenu_Get();
    return m != nullptr ? m->HandicapOf(m->m_iOwnHandicap, kind, vs) : 0;
}

int32_t StoreFightMenu_GetRivalHandicap(int32_t kind, int32_t vs)
{
    CStoreFightMenu* m = StoreFightMenu_Get();
    return m != nullptr ? m->HandicapOf(m->m_iRivalHandicap, kind, vs) : 0;
}

int32_t StoreFightMenu_IsHandicapActive(int32_t kind, int32_t vs)
{
    // True if either side has a handicap that counts for this kind and vs; an agreed state alone
    // is not enough, as state 1 stops counting once vs is above 0.
    return StoreFightMenu_GetHandicap(kind, vs) != 0 || StoreFightMenu_GetRivalHandicap(kind, vs) != 0 ? 1 : 0;
}

int32_t StoreFightMenu_GetHandicapTurn()
{
    const CStoreFightMenu* m = StoreFightMenu_Get();
    if (m == nullptr || m->m_iPage != 4 || m->m_fPageTime >= float(kFinishTime)) {
        return STOREFIGHT_TURN_NONE;
    }
    // At 0 seconds the step decides by itself, so it is no longer reported as the player's turn.
    // The asked side in this phase gets the waiting turn.
    if (m->m_Phase.Phase() == SF_HANDI_CHOICE && !m->Asked() && m->m_fCountdown > 0.0f) {
        return STOREFIGHT_TURN_CHOICE;
    }
    if (m->m_Phase.Phase() == SF_HANDI_ANSWER && m->Asked() && m->m_fCountdown > 0.0f) {
        return STOREFIGHT_TURN_ANSWER;
    }
    return STOREFIGHT_TURN_WAIT;
}

void StoreFightMenu_CancelHandicap()
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->CancelHandicap();
    }
}

void StoreFightMenu_ShowHandicapInfo(int32_t kind)
{
    CStoreFightMenu* m = StoreFightMenu_Get();
    if (m == nullptr) {
        return;
    }
    // The windows of an earlier call are hidden first, so a side whose handicap does not count for
    // this kind does not keep its old window.
    StoreFightMenu_HideHandicapWindows();
    const int32_t vs = GameMgr_GetVsNo();
    bool opened = false;
    if (m->HandicapOf(m->m_iOwnHandicap, kind, vs) != 0) {
        m->ShowInfoWindow(0, 2, 0, 0);
        opened = true;
    }
    if (m->HandicapOf(m->m_iRivalHandicap, kind, vs) != 0) {
        m->ShowInfoWindow(1, 2, 0, 1);
        opened = true;
    }
    // The sound is requested once, however many windows were opened, and not at all if there were
    // none.
    if (opened) {
        m->m_iHandicapSoundPending = 1;
    }
}

void StoreFightMenu_HideHandicapInfo()
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->CloseInfo(0);
        m->CloseInfo(1);
    }
}

void StoreFightMenu_HideHandicapWindows()
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        // Unlike CloseInfo this hides all five items of the group, the anchor included, at once
        // and without a closing state.
        for (int32_t i = 0; i < 5; ++i) {
            m->Hide(m->Item(SF_GROUP_HANDI, i));
        }
        m->Hide(m->Main(SFI_HANDI_WARNING));
    }
}
