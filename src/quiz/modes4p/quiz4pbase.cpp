// quiz4pbase.cpp -- the four-player mode base (controllers by the seat table, drops, the
// answering mode, look-ups) and the seat controller (phase timer, the "TIME OVER" plate, drop
// detection, the lightning strikes of lost points)
//
// [mode base] [seat controller]
#include "quiz/modes4p/quiz4pbase.h"

#include "app/frametimer.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "player/playerdata.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Display slots: a position's character, and its cut-in while one runs.
constexpr int32_t kSlotChara = 70;
// Both slot numbers are bases to which the display position 0-3 is added, so position 2 has its
// character in slot 72 and its cut-in in slot 95.
constexpr int32_t kSlotCutIn = 93;
constexpr int32_t kActionUpdate = 3;

// Player types of the seat table.
constexpr int32_t kTypeOwn = 1;
// A remote human has a type of its own without a constant here; CreateMembers knows it by being
// neither own nor CPU.
constexpr int32_t kTypeCpu = 3;

const float kPlateX[QUIZ4P_SEATS] = {128.0f, 382.0f, 636.0f, 890.0f};
constexpr int32_t kPlatePriority = 4000;
// The open clip leads into the shown clip by itself, and the close clip leads nowhere. Draw prints
// the text only in the shown clip.
constexpr int32_t kPlateOpenClip = 0;
constexpr int32_t kPlateCloseClip = 1;
constexpr int32_t kPlateShownClip = 2;
constexpr int32_t kPlateTextPriority = 1980;
constexpr int32_t kPlateTextColumns = 16;

// A lost point's strike: the reaction, frames apart, frames per display position.
constexpr int32_t kStrikeReaction = 8400;
constexpr int32_t kStrikeGap = 36;
constexpr int32_t kStrikePerPosition = 8;
constexpr int32_t kEffectPlainChange = 18;
constexpr float kTouchReactionFrames = 300.0f;

struct TextColour {
    int32_t state, r, g, b, a;
};
// A state without a row, none or close, keeps the colour that FontPrint_Reset has set.
const TextColour kTextColours[] = {
    {QUIZ4P_TEXT_HIGHLIGHT, 255, 255, 0, 255},
    {QUIZ4P_TEXT_DIM, 255, 255, 255, 100},
    {QUIZ4P_TEXT_TIMEOVER, 255, 80, 80, 255},
};

} // namespace

// A position outside 0-3 gives 0 instead of reading past the table.
float Quiz4P_PlateX(int32_t position) { return position >= 0 && position < QUIZ4P_SEATS ? kPlateX[position] : 0.0f; }

int32_t Quiz_PickReaction(int32_t index, int32_t a0, int32_t a1, int32_t a2, int32_t b0, int32_t b1, int32_t b2)
{
    const int32_t a = index == 0 ? a0 : index == 2 ? a2 : a1;
    const int32_t b = index == 0 ? b0 : index == 2 ? b2 : b1;
    // The coin is tossed on this cabinet alone, so two cabinets may show different reactions for
    // the same seat. Nothing they must agree on may depend on the result.
    return WzMisc::MtRandomPercent(50) ? a : b;
}

// ---- [mode base]

CQuiz4PBase::CQuiz4PBase(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuizBase(parent, questionId, seed, tutorial)
{
}

CQuiz4PBase::~CQuiz4PBase()
{
    // The eight zeros are two empty rectangles, so no part of the screen stays excluded from touch
    // after the mode.
    const float none[8] = {};
    ChrMgr_SetTouchExclusion(none);
    // Takes the circle and cross walls off every table (-1). A drop-out wall stays up, since the
    // seat is still gone after this quiz.
    TableDspMgr_SetWallEffect(-1, 4, 3);
    CharaTouch_ClearSeats();
    // The base owns the controllers. They go after the derived mode's destructor has run, so a
    // controller's destructor must not use members of the derived mode through m_pMode.
    for (CQuiz4PMember*& m : m_apMember) {
        delete m;
        m = nullptr;
    }
    // This is a second pointer to one of the controllers just deleted, so it is cleared and not
    // deleted.
    m_pOwnMember = nullptr;
}

void CQuiz4PBase::Update()
{
    // The base runs first, so a judge sound that a seat requests in its Update below waits for the
    // next frame.
    CQuizBase::Update();
    for (CQuiz4PMember* m : m_apMember) {
        if (m != nullptr) {
            m->Update();
        }
    }
}

void CQuiz4PBase::Draw()
{
    CQuizBase::Draw();
    for (CQuiz4PMember* m : m_apMember) {
        if (m != nullptr) {
            m->Draw();
        }
    }
}

// The base's StartAnswer is replaced and not called, which is why m_iAnswering is set here.
// EndAnswer does go through the base.
void CQuiz4PBase::StartAnswer(int32_t side, int32_t withSwitch)
{
    // No camera cut between two players here: the four avatars share one layer while answering.
    m_iAnswering = 1;
    if (withSwitch) {
        ScreenFade_StartSwitch(side == 0 ? 1 : 0, 0);
    }
    ChrMgr_SetPerSeatLayer(0);
    DrawLayer_ClearFlag();
}

void CQuiz4PBase::EndAnswer(int32_t restoreScreen) { CQuizBase::EndAnswer(restoreScreen); }

int32_t CQuiz4PBase::OnEvent(int32_t type, int32_t a, int32_t b)
{
    CQuizBase::OnEvent(type, a, b);
    switch (type) {
    case 3:
        // Member gives null for a seat outside 0-3, so an event for seat 7 or -1 marks nothing and
        // writes no log line.
        if (CQuiz4PMember* m = Member(a)) {
            m->OnEvent(QUIZ4P_EVENT_DROPPED, -1, -1, -1);
            BookLog_Printf("@OFF %d", a);
        }
        break;
    case 5:
        BookLog_Printf("%s", "@OFF ALL");
        // Only the flag is set here; the single seats are not marked as dropped.
        m_iAllOff = 1;
        break;
    default: break;
    }
    return -1;
}

// Must be called from the constructor of the mode itself. During the constructor of this base the
// virtual CreateMember would still be the base's, and the seats would get plain controllers.
void CQuiz4PBase::CreateMembers()
{
    const int32_t tutorial = Tutorial_IsRunning();
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        int32_t position = seat, isCpu = 0, isSelf = seat == 0 ? 1 : 0;
        if (!tutorial) {
            const int32_t type = Game_GetSeatPlayerType(seat);
            isCpu = type == kTypeCpu ? 1 : 0;
            isSelf = type == kTypeOwn ? 1 : 0;
            // The seat table maps position to seat, so the loop searches it backwards. With own
            // member 2, positions 0-3 are members 2, 3, 0, 1, and seat 0 therefore gets position
            // 2. The 0 stands when no position names the seat.
            position = 0;
            for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
                if (Game_PosToMemberNo(p) == seat) {
                    position = p;
                    break;
                }
            }
        }
        // The seat number is the same on every cabinet and the position is not, so the seed is
        // built from the seat: quiz seed 500 gives seats 0-3 the seeds 500-503 everywhere.
        CreateMember(seat, position, isCpu, isSelf, m_iSeed + seat);
        if (isSelf) {
            m_pOwnMember = m_apMember[seat];
        }
    }
    // Runs after all seats are created because Setup puts m_iPairTurn back to 0, and because the
    // turn is asked for by position.
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        if (CQuiz4PMember* m = FindMember(p)) {
            m->m_iPairTurn = Game_GetPairTurn(p);
        }
    }
}

void CQuiz4PBase::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuiz4PMember>(seat, position, isCpu, isSelf, seed);
}

CQuiz4PMember* CQuiz4PBase::FindMember(int32_t position) const
{
    for (CQuiz4PMember* m : m_apMember) {
        if (m != nullptr && m->m_iPos == position) {
            return m;
        }
    }
    return nullptr;
}

int32_t CQuiz4PBase::TakeRemotePress(CQuiz4PMember* m, int32_t pressedPhase)
{
    int32_t style = 0;
    // While no press is known nothing is changed, so a mode can ask again on every frame.
    if (m == nullptr || !QuizFinishSync2_Query(5, m->m_iSeat, &style)) {
        return 0;
    }
    m->SetPhase(pressedPhase);
    // The style comes from another cabinet and is later used as a reaction index, so it is forced
    // into 0-2: 5 becomes 2 and -1 becomes 0.
    m->m_iReaction = WzMisc::Clamp(style, 0, 2); // a press style of the wire
    QuizSe_PlayFor(QUIZSE_BUTTON2, m->m_iPos, QUIZSE_PLAIN, 1);
    if (m->m_iReaction == 2) { // confident
        QuizFx_PlaySe("se/49_Switch.adx", 145);
    } else {
        QuizFx_PlaySe("se/Don.adx", 233);
    }
    // The events come last, so that a controller's OnEvent already finds the new phase and
    // reaction.
    m->OnEvent(4, 0, 0, 0);
    m->OnEvent(5, 0, 0, 0);
    return 1;
}

int32_t CQuiz4PBase::SendMemberEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    for (CQuiz4PMember* m : m_apMember) {
        if (m != nullptr) {
            m->OnEvent(type, a, b, c);
        }
    }
    return 0;
}

int32_t CQuiz4PBase::GetCharaSlot(int32_t position) const
{
    // Only state 1 counts as running. A paused cut-in has state 2, and the character's own slot is
    // used.
    return ScrDspMgr_GetSlotState(kSlotCutIn + position) == 1 ? kSlotCutIn + position : kSlotChara + position;
}

void CQuiz4PBase::SetTouchEnable(int32_t position, int32_t on)
{
    if (position < 0 || position >= QUIZ4P_SEATS) {
        return;
    }
    m_aiTouchEnable[position] = on;
    CharaTouch_SetSeatEnable(position, on);
}

// ---- [seat controller]

CQuiz4PMember::CQuiz4PMember() { ChrMgr_SetMemberMode(1); }

// The switch is on or off and does not count, so the first controller deleted turns it off for all
// four. They are meant to live and die together with their mode.
CQuiz4PMember::~CQuiz4PMember() { ChrMgr_SetMemberMode(0); }

void CQuiz4PMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                          int32_t seed)
{
    m_pMode = mode;
    m_iSeat = seat;
    m_iPos = position;
    m_iCpu = isCpu;
    m_iSelf = isSelf;
    m_iSeed = seed;
    // Only a start value; CreateMembers fills in the turn once all seats exist.
    m_iPairTurn = 0;
    m_iPartnerPos = position == 1 ? 1 : 0;
    if (Game_IsBattleSurvival()) {
        const CPlayerData* p = Game_GetSeatPlayerData(seat);
        // A seat without player data does not count as absent; only a record that is present and
        // inactive does. Outside survival both flags keep their 0.
        m_iAbsent = p != nullptr && p->m_iActive == 0 ? 1 : 0;
        m_iEliminated = GameMgr2SV_IsSeatOut(seat);
    }
}

void CQuiz4PMember::Update()
{
    const float d = FrameTimer_GetFrameDelta();
    m_fPhaseTime += d;
    if (m_iTextShown) {
        m_Plate.Evaluate(0);
        m_Plate.UpdateScaled(1.0f);
    }
    // A remote member who left is a CPU in the seat table from then on.
    if (!m_iCpu && !m_iSelf && !m_iDropped && Game_GetSeatPlayerType(m_iSeat) == kTypeCpu) {
        m_iDropped = 1;
    }
    if (m_iStrikes <= 0) {
        return;
    }
    // With a frame delta of 1, three points lost at position 2 with delay 10 start at 2 x 8 + 10 =
    // 26, so the strikes fall on frames 26, 62 and 98.
    m_iStrikeWait = int32_t(float(m_iStrikeWait) - d);
    if (m_iStrikeWait > 0) {
        return;
    }
    if (m_pMode != nullptr) {
        // Kind 0 is the thunder. It goes through the mode, as the controller plays no sound for a
        // strike itself.
        m_pMode->RequestJudgeSound(0);
    }
    const int32_t record[5] = {kStrikeReaction, 0, 0, 0, 0};
    ScrDspMgr_Request(kSlotChara + m_iPos, kActionUpdate, record);
    if (--m_iStrikes > 0) {
        m_iStrikeWait = kStrikeGap;
    }
}

void CQuiz4PMember::Draw()
{
    if (!m_iTextShown || m_Plate.GetClip() != kPlateShownClip) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Plate.Draw(nullptr);
    FontPrint_Reset();
    FontPrint_SetLayer(QUIZ_DRAW_LAYER);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(kPlateTextPriority);
    FontPrint_SetMaxColumns(kPlateTextColumns);
    for (const TextColour& c : kTextColours) {
        if (c.state == m_iTextState) {
            FontPrint_SetColor(c.r, c.g, c.b, c.a);
        }
    }
    FontPrint_Printf(int32_t(Quiz4P_PlateX(m_iPos)), int32_t(QUIZ4P_PLATE_Y), "%s", m_Text.GetText());
}

int32_t CQuiz4PMember::OnEvent(int32_t type, int32_t, int32_t, int32_t)
{
    // A controller that overrides OnEvent has to pass this type on for the seat to be marked at
    // once. Otherwise the mark waits until Update sees the CPU type in the seat table.
    if (type == QUIZ4P_EVENT_DROPPED) {
        m_iDropped = 1;
    }
    return 0;
}

void CQuiz4PMember::SetupPlate()
{
    m_Plate.Setup(DataBankMgr_GetPxc("quiz_v2_hayaoshi/PXC/Wzv2_Quiz_Hayaoshi4P"),
                  DataBankMgr_GetPxa("quiz_v2_hayaoshi/PXA/Wzv2_Quiz_Hayaoshi4P_AnswerBase"),
                  DataBankMgr_GetTex("quiz_v2_hayaoshi/TEX/Wzv2_Quiz_Hayaoshi4P"), 0, 1.0f, kPlatePriority);
    m_Plate.SetVisible(1);
    m_Plate.SetClip(kPlateOpenClip);
    m_Plate.SetNextClip(kPlateShownClip);
    QuizFx_Place(&m_Plate, Quiz4P_PlateX(m_iPos), QUIZ4P_PLATE_Y);
}

void CQuiz4PMember::ShowTimeOver(int32_t state)
{
    // A time-over plate is never dimmed.
    if (state == QUIZ4P_TEXT_DIM && m_iTextState == QUIZ4P_TEXT_TIMEOVER) {
        return;
    }
    m_iTextState = state;
    // The check of m_iTextShown keeps a repeated call from opening the plate again; it then only
    // sets the text state.
    if (state == QUIZ4P_TEXT_TIMEOVER && !m_iTextShown) {
        SetupPlate();
        m_Text = "TIME OVER";
        m_iTextShown = 1;
    } else if (state == QUIZ4P_TEXT_CLOSE && m_iTextShown) {
        m_Plate.SetClip(kPlateCloseClip);
        // SetupPlate left the shown clip as the next one, so without this the closing plate would
        // go back to it. m_iTextShown stays 1, which lets Update play the close clip.
        m_Plate.ClearNextClip();
        m_Plate.SetLoop(0);
        m_Plate.SetFrame(0.0f);
    }
}

void CQuiz4PMember::LosePoints(int32_t points, float delay)
{
    if (m_iAbsent) {
        return;
    }
    // The score changes here, in one step; the strikes counted down in Update are only its
    // display. With 0 points an entry of 0 is still added, but no strike follows.
    GameMgr2_AddScore(m_iSeat, -points, kEffectPlainChange, 1);
    CharaTouch_SetSeatTimer(m_iPos, 1, kTouchReactionFrames);
    m_iStrikes = points;
    // The 8 frames per position spread seats that lose points together: with delay 0, positions 1,
    // 2 and 3 begin at 8, 16 and 24.
    m_iStrikeWait = int32_t(float(m_iPos * kStrikePerPosition) + delay);
}

int32_t CQuiz4PMember::IsFakeHumanCpu() const
{
    if (!m_iCpu) {
        return 0;
    }
    // Without player data the seat counts as an ordinary CPU.
    const CPlayerData* p = Game_GetSeatPlayerData(m_iSeat);
    return p != nullptr && p->m_iFakeCpu == 1 ? 1 : 0;
}
