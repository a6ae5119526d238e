// vseventresult.cpp -- the versus result of an event VS: both banners, both scores, the statistic
// rows, the bonus mark of a rival on a special floor, the event camera presentation (slot 20) and
// the event opening's slide on a kind-3 floor
//
//   result phase 360 frames (a skip shortens it); then the floor phase: the opening's 216 frames
//   when it slides, the fade to white after 90 frames, the end 60 frames after it
#include <utility>

#include "app/misc/draw.h"
#include "app/playlog/booklog.h"
#include "devices/cabinet.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/guide.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "player/playerdata.h"
#include "quiz/modes/quizsound.h"
#include "quizdata/quizmgr.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/events/eventopening.h"
#include "screens/flow/flowscreens.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/vsresult.h"
#include "screens/results/vsresult_internal.h"

namespace {

constexpr char kBank[] = "vs_event_result";
constexpr int32_t kLayer = 61;
constexpr int32_t kRowParts = 8, kRowBanners = 15;
// E_ROW_BG and E_MARKER are the first of three sprites, one a statistic row: 2 to 4 and 5 to 7. A
// fourth row would run into E_MARKER and E_OWN.
enum : int32_t { E_HEADER = 0, E_ROWS = 1, E_ROW_BG = 2, E_MARKER = 5, E_OWN = 8, E_RIVAL = 9, E_BONUS = 10 };
enum : int32_t { B_WINNER = 7, B_LOSER = 8, B_DRAW = 10 };
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;

// Set by the constructor and cleared by the destructor; its being set is what "the result is
// running" means to the functions below.
CVsEventResult* g_pEvent = nullptr;

using results::Place;
using results::Tint;
constexpr auto Request = results::RequestDisplay;

void Open(CSprite* s)
{
    s->SetVisible(1);
    s->SetClip(0);
    s->SetNextClip(2);
}

// A score's digits, ones first, at least the ones; the sign in clip 3, the winner colours in clip 4.
void ScoreDigits(CSprite* s, int32_t score, int32_t higher)
{
    int32_t v = score < 0 ? -score : score;
    for (int32_t clip = 0; clip < 3; ++clip) {
        WzMisc::DrawSpriteCell(s, clip, v % 10);
        v /= 10;
        if (v == 0) {
            break;
        }
    }
    WzMisc::DrawSpriteCell(s, 3, score < 0 ? 1 : 0);
    WzMisc::DrawSpriteCell(s, 4, higher ? 0 : 1);
    // The cells are chosen by hand, so the sprite's own animation is held still.
    s->SetSpeed(0.0f);
}

} // namespace

CVsEventResult* VsEventResult_Get() { return g_pEvent; }

// Does nothing while a result is running. The constructor registers the new object, so its pointer
// need not be kept here.
void VsEventResult_Create(PnTask* parent)
{
    if (g_pEvent == nullptr) {
        new CVsEventResult(parent);
    }
}

// Also 1 before any result has been created, so a caller has to create one before waiting for its
// end.
int32_t VsEventResult_IsEnd() { return g_pEvent == nullptr ? 1 : 0; }

// Both scores are taken once here, so the log line, the digits and the verdict agree even if the
// game's scores change later. The bank is only requested; Update waits for it and then calls
// Build.
CVsEventResult::CVsEventResult(PnTask* parent) : CPhaseTask(parent)
{
    GuideMgr_SetErrorEnable(0);
    m_iOwnScore = GameMgr_GetMyScore();
    m_iRivalScore = GameMgr_GetRivalScore();
    BookLog_Printf("!RESULT %d,%d", m_iOwnScore, m_iRivalScore);
    DataBankMgr_ReqLoad(kBank, 0, 0);
    g_pEvent = this;
}

// Puts back what the constructor and Build changed for the presentation: the guide's errors, the
// seat layers and lighting, the filters and the skip bar.
CVsEventResult::~CVsEventResult()
{
    results::CountPlayEnd();
    // Only a win stores a port here, for its long cheer, which could otherwise sound on after the
    // screen has gone.
    if (m_iCheerPort >= 0) {
        SoundMgr_StopPort(m_iCheerPort);
    }
    EventOpening_Kill();
    Request(DSP_CAMERA_TAIKAI_VS_RST, SCRDSP_STOP, 0);
    ChrMgr_SetPerSeatLayer(1);
    ChrMgr_SetCharacter(0, nullptr);
    ChrMgr_SetCharacter(1, nullptr);
    ChrMgr_SetSeatLighting(0, -1);
    PostFilter_Off();
    Glare_Off();
    DrawLayer_ClearFlag();
    Lamp_Stop();
    SkipBar_Close(0);
    GuideMgr_SetErrorEnable(1);
    SkipBar_Close(1);
    // The sprite groups go before the bank that was loaded for this screen.
    m_Parts.Release();
    m_OwnBanners.Release();
    m_RivalBanners.Release();
    DataBankMgr_ReqFree(kBank, 0);
    // Not on the screen base: its end is reported only once it is destroyed, not at its kill.
    if (g_pEvent == this) {
        g_pEvent = nullptr;
    }
}

// Runs once, when the bank is loaded. The verdict has to be settled before the floor check and the
// camera request, which both use m_iResult; m_iSetUp comes last and opens Update, UpdatePost and
// Draw.
void CVsEventResult::Build()
{
    m_Parts.Create(kRowParts);
    m_OwnBanners.Create(kRowBanners);
    m_RivalBanners.Create(kRowBanners);
    for (int32_t i : {E_HEADER, E_ROWS}) {
        if (CSprite* s = m_Parts.GetSprite(i)) {
            Open(s);
        }
    }
    CSprite* header = m_Parts.GetSprite(E_HEADER);
    // Each row holds the score's sprite, the place on the header it is attached to, and the score.
    const int32_t sides[2][3] = {{E_OWN, 12, m_iOwnScore}, {E_RIVAL, 11, m_iRivalScore}};
    for (const auto& side : sides) {
        if (CSprite* s = m_Parts.GetSprite(side[0])) {
            s->SetVisible(1);
            s->AttachTo(header, side[1]);
            // Comes out as the opposite side's score: the rival's for the E_OWN row, the own one
            // for the E_RIVAL row. As the comparison below is strict, 45 against 30 marks only the
            // 45, and a draw marks neither.
            const int32_t other = side[2] == m_iOwnScore && side[0] == E_OWN ? m_iRivalScore : m_iOwnScore;
            ScoreDigits(s, side[2], side[2] > other);
        }
    }
    for (int32_t r = 0; r < 3; ++r) {
        if (CSprite* bg = m_Parts.GetSprite(E_ROW_BG + r)) {
            bg->SetVisible(1);
            bg->SetClip(3);
        }
        if (CSprite* marker = m_Parts.GetSprite(E_MARKER + r)) {
            marker->SetVisible(1);
        }
    }
    // The plates: the versus result's values, forms and labels, unclamped, each playing its entry.
    const CPlayerData* players[2] = {Game_GetMyPlayerData(), Game_GetRivalPlayerData()};
    for (int32_t row = 0; row < 3; ++row) {
        // One call gives both sides' values, the label and the form, so the two plates of a row
        // have the same width.
        const results::StatRow r =
            results::StatRowOf(GameMgr_GetQuizKind(), row, players[0], players[1], Game_GetVsQuizKind(Game_GetVsNo()));
        for (int32_t side = 0; side < 2; ++side) {
            // Plates 0 to 2 are the own side's rows and 3 to 5 the rival's; Update and Draw count
            // on this order.
            CSprite& plate = m_Plates[side * 3 + row];
            plate.Setup(DataBankMgr_GetPxc("vs_event_result/pxc/Wz_Event_Result"),
                        DataBankMgr_GetPxa(r.wide ? "vs_event_result/pxa/Result_PlateNumber_00_00"
                                                  : "vs_event_result/pxa/Result_PlateNumber_00"),
                        DataBankMgr_GetTex("vs_event_result/tex/Wz_Event_Result"), 0, 1.0f, 3980);
            const int64_t value = side == 0 ? r.own : r.rival;
            // Has to follow the same r.wide as the animation chosen in Setup, since each writer
            // fills its own form of plate.
            if (r.wide) {
                results::WriteWidePlate(&plate, value, r.label, false);
            } else {
                results::WriteNarrowPlate(&plate, value, r.label, false);
                plate.SetLoop(0);
            }
            plate.SetPriority(2980);
            plate.SetClip(0);
            plate.SetNextClip(2);
            plate.SetFrame(0.0f);
        }
    }
    // Has to come before the verdict below, or it would cut off the voice and the cheer started
    // there.
    SoundMgr_StopAllSe();
    SoundMgr_StopAllVoice();
    const int32_t kind = GameMgr_GetQuizKind();
    // Turned round on purpose: 1 when QuizMgr_CheckGameKind gives 0. It goes only into the floor
    // counts of a win or a loss; a draw has none.
    const int32_t notCounted = QuizMgr_CheckGameKind() == 0 ? 1 : 0;
    const auto banner = [](CSpriteGroup& g, int32_t i, float x) {
        if (CSprite* s = g.GetSprite(i)) {
            s->SetVisible(1);
            Place(s, x, 60.0f);
        }
    };
    if (m_iOwnScore > m_iRivalScore) {
        // The verdict is 1 for a win, 0 for a loss and 2 for a draw. The camera requests use the
        // number itself, so the values cannot be swapped freely.
        m_iResult = 1;
        QuizBgm_Play(1);
        results::PlayVoice("system_mirk/mirk_000000041.adx", 1313);
        m_iCheerPort = results::PlaySe("se/Kansei_Long.adx", 288);
        banner(m_OwnBanners, B_WINNER, 0.0f);
        banner(m_RivalBanners, B_LOSER, 512.0f);
        results::CountEventVsKind(kind, 0);
        results::CountEventVsFloor(notCounted, 0);
    } else if (m_iOwnScore < m_iRivalScore) {
        m_iResult = 0;
        SoundMgr_PlayBgm(24);
        results::PlayVoice("system_mirk/mirk_000000042.adx", 1314);
        results::PlaySe("se/11_Zannen.adx", 12);
        banner(m_OwnBanners, B_LOSER, 0.0f);
        banner(m_RivalBanners, B_WINNER, 512.0f);
        results::CountEventVsKind(kind, 0);
        results::CountEventVsFloor(notCounted, 1);
    } else {
        m_iResult = 2;
        SoundMgr_PlayBgm(94);
        results::PlayVoice("system_mirk/mirk_000000062.adx", 1323);
        // A draw needs one banner for both sides, so the rival's group shows none.
        banner(m_OwnBanners, B_DRAW, 270.0f);
        results::CountEventVsKind(kind, 1);
    }
    // Only a win looks at the event's floors. After a loss or a draw, Build sets neither the
    // opening's slide nor the bonus mark and its voice.
    if (m_iResult == 1) {
        if (CEventData* e = Game_GetEventData()) {
            m_iFloorKind3 = e->GetFloorKindAtBest() == EVENTFLOOR_BESTMARK ? 1 : 0;
            if (CPlayerData* rival = Game_GetRivalPlayerData(); rival != nullptr && e->CheckFloorKind(rival) != 0) {
                if (CSprite* s = m_Parts.GetSprite(E_BONUS)) {
                    Open(s);
                }
                // Left as a flag for Update, which plays the voice right after Build in the same
                // call and clears it, so it is heard once.
                m_iBonusVoice = 1;
            }
        }
    }
    for (const auto& [seat, effect] : {std::pair{0, -1}, {1, -1}, {0, -2}, {1, -2}}) {
        ChrEffect_Play(seat, effect);
    }
    Request(22, SCRDSP_STOP, 0);
    Request(21, SCRDSP_STOP, 0);
    ChrMgr_SetPerSeatLayer(0);
    ChrMgr_SetSeatLighting(1, -1);
    DrawLayer_ClearFlag();
    PostFilter_SetStrength(0.0f);
    for (int32_t slot = 30; slot <= 34; ++slot) {
        Request(slot, SCRDSP_CHANGE, 9);
    }
    Request(18, SCRDSP_STOP, 0);
    // Starts the event camera with the verdict; FloorGoesOn later moves the same slot on to its
    // second part.
    Request(DSP_CAMERA_TAIKAI_VS_RST, SCRDSP_START, m_iResult);
    SkipBar_Open(2000, kSkipX, kSkipY);
    m_iSetUp = 1;
}

void CVsEventResult::Update()
{
    if (!m_iSetUp) {
        // There is no time limit here: until the bank is loaded, nothing is built, drawn or
        // counted.
        if (DataBankMgr_IsLoaded(kBank) == 0) {
            return;
        }
        Build();
    }
    if (m_iBonusVoice) {
        results::PlayVoice("system_mirk/200000058.adx", 58);
        m_iBonusVoice = 0;
    }
    if (CSprite* rows = m_Parts.GetSprite(E_ROWS)) {
        // Brings the row elements up to date before their values are read, so that backgrounds,
        // markers and plates are placed by the present state of the animation.
        rows->Evaluate(0);
        for (int32_t r = 0; r < 3; ++r) {
            // Elements 9 to 11 carry the three rows. Without one, the row falls back to position
            // 0, 0 and opaque white.
            const SpriteElementValues* e = rows->GetElementValues(9 + r);
            const float x = e != nullptr ? e->x : 0.0f, y = e != nullptr ? e->y : 0.0f;
            const uint32_t colour = e != nullptr ? e->colour : 0xFFFFFFFFu;
            // Compared anew each frame. A 3 hides the row's background and marker; 0 and 1 show
            // both, with marker clip 4 or 5; another value, such as 2, shows the background alone.
            const int32_t better = CVsResult::CompareStat(r);
            if (CSprite* bg = m_Parts.GetSprite(E_ROW_BG + r)) {
                bg->SetVisible(better != 3 ? 1 : 0);
                Place(bg, x, y);
                Tint(bg, colour);
            }
            if (CSprite* marker = m_Parts.GetSprite(E_MARKER + r)) {
                marker->SetVisible(better == 0 || better == 1 ? 1 : 0);
                marker->SetClip(better == 1 ? 5 : 4);
                Place(marker, x, y);
                Tint(marker, colour);
            }
            // The two plates stand 88 to either side of the row's centre and 16 below it: a row at
            // 512, 300 puts them at 424, 316 and 600, 316.
            Place(&m_Plates[r], x - 88.0f, y + 16.0f);
            Place(&m_Plates[3 + r], x + 88.0f, y + 16.0f);
        }
    }
    RunRows(kPhases);
}

// The result and floor rows name themselves as the phase after, because their steps choose the
// next one with ChangePhase. Opening and fade have no step and pass on by their frames; the end
// kills the task as it starts.
const ScreenPhase<CVsEventResult> CVsEventResult::kPhases[5] = {
    {EV_RESULT, "result", kResultFrames, EV_RESULT, &CVsEventResult::Result},
    {EV_OPENING, "opening", kOpeningFrames, EV_FLOOR, nullptr},
    {EV_FLOOR, "floor", &CVsEventResult::FloorFrames, EV_FLOOR, &CVsEventResult::Floor, &CVsEventResult::FloorGoesOn},
    {EV_FADE, "fade", kFadeFrames, EV_END, nullptr},
    {EV_END, "end", 0.0f, EV_END, nullptr, &CVsEventResult::Kill},
};

// The result's end, by its frames or a skip: the event opening slides first on a floor of kind 3.
void CVsEventResult::Result()
{
    if (!RowOver() && SkipBar_CheckSkip() == 0) {
        return;
    }
    if (m_iFloorKind3) {
        // The slide starts together with the opening phase, whose frames are there to cover it;
        // Floor still asks whether it is really done.
        EventOpening_StartGain();
        results::PlayVoice("system_mirk/200000057.adx", 57);
    }
    ChangePhase(kPhases, m_iFloorKind3 ? EV_OPENING : EV_FLOOR);
    SkipBar_Close(0);
    SkipBar_Open(2000, kSkipX, kSkipY);
}

// The floor's presentation goes on as the floor phase starts.
void CVsEventResult::FloorGoesOn()
{
    // The second part of the camera has its own values, 100 above the verdict: 101 for a win, 100
    // for a loss, 102 for a draw.
    Request(DSP_CAMERA_TAIKAI_VS_RST, SCRDSP_CHANGE, 100 + m_iResult);
    if (m_iResult != 2) {
        // The floor's drop, on a voice port as the event camera's cue.
        const int32_t port = SoundMgr_GetPortVoice();
        SoundMgr_PlayPort(port, "se/yukaochi.adx", 2, 517, 512.0f, 0);
    }
}

// The fade once the floor's frames have passed and the opening (if it slid) is done.
void CVsEventResult::Floor()
{
    // Without a slide, the opening's answer must not hold up the fade, hence the second half of
    // the condition. The step repeats until both parts hold, and ChangePhase then leaves the
    // phase, so the fade starts once.
    if (RowOver() && (EventOpening_IsGainDone() != 0 || !m_iFloorKind3)) {
        ScreenFade_Start(SCREENFADE_OUT, 1, 8.53333f);
        SkipBar_Close(0);
        ChangePhase(kPhases, EV_FADE);
    }
}

// 90 frames from the result's end: after the opening's 216 they have passed (the next frame).
float CVsEventResult::FloorFrames() const { return m_iFloorKind3 ? kNextFrame : kFloorFrames; }

void CVsEventResult::UpdatePost()
{
    if (!m_iSetUp) {
        return;
    }
    for (CSpriteGroup* g : {&m_Parts, &m_OwnBanners, &m_RivalBanners}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
    for (CSprite& p : m_Plates) {
        p.Evaluate(0);
        p.UpdateScaled(1.0f);
    }
}

// Each side's plates are drawn after its banners, and the captions come last. The layer selected
// before is put back at the end, so later drawing is not left on kLayer.
void CVsEventResult::Draw()
{
    if (!m_iSetUp) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Parts.Draw();
    m_OwnBanners.Draw();
    for (int32_t i = 0; i < 3; ++i) {
        m_Plates[i].Draw(nullptr);
    }
    m_RivalBanners.Draw();
    for (int32_t i = 3; i < 6; ++i) {
        m_Plates[i].Draw(nullptr);
    }
    if (CSprite* rows = m_Parts.GetSprite(E_ROWS)) {
        for (int32_t r = 0; r < 3; ++r) {
            // The same elements as in Update, so a caption keeps to its row, 23 above the centre:
            // a row at y 300 has its caption at 277 and its plates at 316.
            const SpriteElementValues* e = rows->GetElementValues(9 + r);
            FontPrint_Reset();
            FontPrint_SetPriority(2980);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetFont(1);
            FontPrint_SetScale(0.8f, 0.8f);
            // The top eight bits are the alpha, so the caption fades with its row: 0x80FFFFFF
            // gives 128. The text itself stays white whatever the element's colour.
            FontPrint_SetColor(255, 255, 255, e != nullptr ? int32_t(e->colour >> 24) : 255);
            FontPrint_PrintfF(e != nullptr ? e->x : 0.0f, (e != nullptr ? e->y : 0.0f) - 23.0f, "%s",
                              VsResult_GetStatCaption(r));
        }
    }
    DrawLayer_Select(old);
}
