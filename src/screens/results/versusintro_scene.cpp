// versusintro_scene.cpp -- the versus intro's presentation CVsIntroScene: the layout of the seats and
// plates, the scenes' tracks and their states, the announcements and their texts, the outro and the
// drawing
#include "screens/results/versusintro.h"

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "graphics/hycamera.h"
#include "graphicscore/jbrandom.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/flow/storegenreselect.h"
#include "screens/items/chrmodeltask.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/internal/versusintro_internal.h"
#include "screens/results/internal/versusintro_parts.h"
#include "screens/titlematch/titlematch.h"

using namespace vsintro;

namespace {

constexpr char kTextProClass[] = "%s参加者対決！";
// Indexed by the ranking number. SetText lets only 0 to 5 through, so the bound there has to
// follow the size here.
const char* const kProClassNames[6] = {"週間Ｃ級プロランキング",   "週間Ｂ級プロランキング",
                                       "週間Ａ級プロランキング",   "週間Ｓ級プロランキング",
                                       "週間ＳＳ級プロランキング", "週間スター級プロランキング"};

// The scenes' banks and names, their draw layers, and the layers and element values the
// presentation gives them.
constexpr char kMainBank[] = "vs6", kMainScene[] = "VS_2P_2d";
constexpr char kEventBank[] = "vs7", kEventScene[] = "VS_2d_taikai";
constexpr char k3dBank[] = "vs3", k3dScene[] = "VS_2P_3d";
// Indexed by track: entry 0 for the main scene, 1 for the 3D scene, and from TRACK_SEAT0 on the
// two seats, which share draw layer 49.
constexpr int32_t kTrackLayers[4] = {61, 0, 49, 49};
constexpr int32_t kLayerBack = 6, kLayerOpenA = 7, kLayerOpenB = 8, kLayerBanner = 2;
constexpr int32_t kValueStart = 10, kValueOutro = 20, kValueMain = 1100, kValueMainOut = 2100;
constexpr int32_t kOutroLayer = 10; // a seat's outro layer: its character layer + 10
constexpr int32_t kConnectingPriority = 3980, kConnectingLayer = 64;
constexpr int32_t kTextLayer = 62;
constexpr uint32_t kTextColour[2] = {0x20A0FFu, 0xFFFFFFu};

// A seat's character layer in its scene: 2 (seat 0) or 4 (seat 1) for a girl, else 1 or 3.
int32_t SeatLayer(int32_t seat, const CPlayerData& p)
{
    return seat * 2 + (qscene::IsFemale(&p.m_ICCardData.m_ICChrData) ? 2 : 1);
}

// The players the seats' scenes mark: a champion, a ranker, or one shown as a CPU.
int32_t SeatSpecial(const CPlayerData& p)
{
    return p.IsChampion() != 0 || p.IsRanker() != 0 || p.m_iPlayerType == PLAYERTYPE_CPU ? 1 : 0;
}

} // namespace

CVsIntroScene::CVsIntroScene() = default;

// Leaves the scene idle but drawable: the main and 3D scenes are loaded, set to element value 0
// and updated once, so Draw has a picture while the genres or the seats are awaited. The seat
// tracks come later, from LoadSeatScenes.
void CVsIntroScene::Layout(int32_t gameType, const CPlayerData& own, const CPlayerData& rival)
{
    g_VsIntro.special = g_VsIntro.second = VSMGR_NO_SPECIAL;
    Set(VSSCENE_IDLE);
    m_iDone = 0;
    m_iLastCue = 0;
    m_iGameType = gameType;
    m_iShowInfobar = (gameType == GAMETYPE_LEAGUE || gameType == GAMETYPE_REMATCH) && own.m_iActive != 0 ? 1 : 0;
    if (m_iShowInfobar && m_pInfobar == nullptr) {
        m_pInfobar = std::make_unique<CInfobar>();
    }
    const bool event = gameType == GAMETYPE_EVENT;
    m_Track[TRACK_MAIN].Load(event ? kEventBank : kMainBank, event ? kEventScene : kMainScene, kTrackLayers[0]);
    m_Track[TRACK_3D].Load(k3dBank, k3dScene, kTrackLayers[1]);
    m_iSeatLayer[0] = SeatLayer(0, own);
    m_iSeatLayer[1] = SeatLayer(1, rival);
    m_iNoAccessory = own.m_ICCardData.m_ICChrData.Accessory == 0 ? 1 : 0; // seat 0 wears none
    VsSceneTrack& main = m_Track[TRACK_MAIN];
    main.Show(kLayerOpenA);
    main.Show(kLayerOpenB);
    main.Value(-1, 0);
    m_Track[TRACK_3D].Show(kLayerBack);
    m_Track[TRACK_3D].Value(kLayerBack, 0);
    const float dt = FrameTimer_GetFrameDelta();
    main.Update(dt);
    m_Track[TRACK_3D].Update(dt);
    results::SetupSprite(&m_Connecting, "vs1/PXC/Wz_Connecting", "vs1/PXA/Connecting", "vs1/TEX/Wz_Connecting",
                         kConnectingPriority);
    m_Connecting.SetClip(0);
    // Clip 0 comes first and clip 2 then loops. The sprite stays hidden until ShowConnecting.
    m_Connecting.SetNextClip(2);
    m_Connecting.SetNextClipLoop(1);
    m_Connecting.SetFrame(0.0f);
    m_Connecting.Evaluate(0);
    m_Connecting.SetVisible(0);
}

int32_t CVsIntroScene::LoadSeatScenes(const CPlayerData& own, const CPlayerData& rival)
{
    // Without a character manager (a screen before ended it) the loads answer "not loaded" on
    // every frame and the intro would wait for good: the seats then have no scene, no tracks, as
    // for a failed load.
    if (ChrMgr_Get() == nullptr) {
        DebugLog("VSMGR : no character manager, the intro goes on without the seats' scenes");
        return 1;
    }
    const CPlayerData* players[2] = {&own, &rival};
    bool loaded = true;
    for (int32_t seat = 0; seat < 2; ++seat) {
        const CPlayerData& p = *players[seat];
        // The call stands before "&& loaded" so that both seats are asked for on every try; the
        // other way round, a pending seat 0 would keep seat 1 from being requested.
        loaded = ChrMgr_LoadSeatMotion(2, seat, p.m_ICCardData.m_ICChrData.Accessory, SeatSpecial(p)) != 0 && loaded;
    }
    if (!loaded) {
        return 0;
    }
    for (int32_t seat = 0; seat < 2; ++seat) {
        // A seat without its scene's data gets no track; the start and the outro pass it by.
        m_Track[TRACK_SEAT0 + seat].LoadFrom(ChrMgr_GetSceneCameraSub(seat), ChrMgr_GetSceneCamera(seat),
                                             kTrackLayers[TRACK_SEAT0 + seat], "the seat's scene");
    }
    ChrMgr_ReleaseMotions();
    return 1;
}

void CVsIntroScene::Start()
{
    ChrMgr_SetSeatLighting(2, -1);
    StoreGenreSelect_HideWindows();
    if (m_iShowInfobar && m_pInfobar != nullptr) {
        m_pInfobar->SetCommand(INFOBAR_START);
    }
    ChrModelTask_SetElementValue(kValueStart); // a league VS's characters
    for (int32_t seat = 0; seat < 2; ++seat) {
        VsSceneTrack& t = m_Track[TRACK_SEAT0 + seat];
        if (t.track == nullptr) {
            continue;
        }
        const int32_t l = m_iSeatLayer[seat];
        t.Show(kLayerBack);
        t.Hide(l);
        t.Show(l + kOutroLayer);
        t.Value(kLayerBack, kValueStart);
        // One seat at most takes the second pose.
        const bool second = m_iNoAccessory != 0 && jbRandomInt(100) < 50 && (seat == 0 || m_iPose[0] != 2);
        // 2 is the second pose. It needs seat 0 without an accessory and a draw below 50, so 49
        // takes it and 50 does not; seat 1 is also refused it when seat 0 has it.
        m_iPose[seat] = second ? 2 : 1;
        t.Value(l, m_iPose[seat]);
        t.Value(l + kOutroLayer, kValueStart);
    }
    m_Track[TRACK_3D].Show(kLayerBack);
    m_Track[TRACK_3D].Value(kLayerBack, kValueStart);
    m_Track[TRACK_MAIN].Show(kLayerOpenA);
    m_Track[TRACK_MAIN].Show(kLayerOpenB);
    m_Track[TRACK_MAIN].Value(-1, kValueMain);
    if (VsMgr_IsSkipAllowed()) {
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    }
    // The opening's clock starts at 180 frames, this frame counted as the scene's first.
    EnterCounted(kStates, VSSCENE_OPENING);
    m_Phase.Add(kStartTimer);
}

void CVsIntroScene::Set(int32_t state) { ChangePhase(kStates, state); }

// Each state: its name, the frames it holds (once its frames have passed: counted before its step
// as the scene's clock was, a wait for "the timer at T" is AtFrames(T)), the state after, its step.
const ScreenPhase<CVsIntroScene> CVsIntroScene::kStates[] = {
    {VSSCENE_IDLE, "idle", 0.0f, VSSCENE_IDLE, nullptr},
    {VSSCENE_OPENING, "opening", 0.0f, VSSCENE_OPENING, &CVsIntroScene::UpdateOpening},
    {VSSCENE_EVENT_PANEL, "event panel", 0.0f, VSSCENE_EVENT_PANEL, &CVsIntroScene::UpdateEventPanel},
    {VSSCENE_TITLEMATCH, "title match", 0.0f, VSSCENE_TITLEMATCH_RUN, &CVsIntroScene::StartTitleMatch},
    {VSSCENE_TITLEMATCH_RUN, "title match run", 0.0f, VSSCENE_TITLEMATCH_RUN, &CVsIntroScene::RunTitleMatch},
    {VSSCENE_ANNOUNCE, "announce", 0.0f, VSSCENE_ANNOUNCE, &CVsIntroScene::FirstAnnounce},
    {VSSCENE_SECOND_WAIT, "second wait", AtFrames(kSecondAnnounceAfter), VSSCENE_SECOND_WAIT,
     &CVsIntroScene::SecondWait},
    {VSSCENE_SECOND, "second announce", 0.0f, VSSCENE_SECOND, &CVsIntroScene::SecondAnnounce},
    {VSSCENE_OUTRO, "outro", AtFrames(kOutroFrames), VSSCENE_DONE, nullptr},
    {VSSCENE_DONE, "done", AtFrames(kConnectingAfter), VSSCENE_CONNECTING, nullptr, &CVsIntroScene::Finished},
    {VSSCENE_CONNECTING, "connecting", 0.0f, VSSCENE_CONNECTING, nullptr, &CVsIntroScene::ShowConnecting},
};

// The skip bar is asked only when skipping is allowed, so against any other rival the timed waits
// run their full length.
bool CVsIntroScene::Skipped() const { return VsMgr_IsSkipAllowed() && SkipBar_CheckSkip() != 0; }

int32_t CVsIntroScene::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    // The state's step runs before the tracks are updated, so the layers it shows and the values
    // it sets count in the same frame.
    RunRows(kStates);
    if (m_iShowInfobar && m_pInfobar != nullptr) {
        m_pInfobar->Update();
    }
    // Outro arms this. The flag is cleared as the fade starts, so there is one fade for each
    // outro.
    if (m_iFadePending && (m_fFadeTimer += dt) >= kOutroFadeAfter) {
        m_iFadePending = 0;
        ScreenFade_Start(2, 1, 8.5f);
    }
    for (VsSceneTrack& t : m_Track) {
        t.Update(dt);
    }
    if (m_Phase.Phase() == VSSCENE_CONNECTING) {
        m_Connecting.UpdateScaled(1.0f);
        m_Connecting.Evaluate(0);
    }
    // The panel is updated after the state's step, so a request it raises here is answered by
    // UpdateEventPanel on the next frame.
    if (m_pEvent != nullptr) {
        m_pEvent->Update();
    }
    return m_iDone;
}

void CVsIntroScene::StartTitleMatch()
{
    TitleMatchPlayoff_Start(VsMgr_IsSkipAllowed());
    GoOn();
}

void CVsIntroScene::RunTitleMatch()
{
    // The cue packs two numbers: the high 16 bits are the layer, the low 16 the element value, so
    // 0x0007044C is layer 7 with value 1100. It is applied only when it changes, starting from the
    // 0 set in Layout.
    const int32_t cue = TitleMatchPlayoff_GetCameraCue();
    if (cue != m_iLastCue) {
        m_iLastCue = cue;
        m_iMainLayer = cue >> 16;
        m_Track[TRACK_MAIN].Show(m_iMainLayer);
        m_Track[TRACK_MAIN].Value(m_iMainLayer, cue & 0xFFFF);
    }
    if (TitleMatchPlayoff_IsEnd() != 0) {
        MainEnd();
    }
}

void CVsIntroScene::FirstAnnounce() { UpdateAnnounce(TextHold(m_iTextShown, false), VSSCENE_SECOND_WAIT); }

void CVsIntroScene::SecondWait()
{
    if (RowOver()) {
        Announce(g_VsIntro.second, VSSCENE_SECOND);
    }
}

// The -1 marks this as the last announcement, after which only the outro can follow.
void CVsIntroScene::SecondAnnounce() { UpdateAnnounce(TextHold(m_iTextShown, true), -1); }

// Update hands this flag to the manager, so the intro counts as ended from here. If the manager is
// still kept after the kConnectingAfter wait, the table moves on to the connecting sprite.
void CVsIntroScene::Finished() { m_iDone = 1; }

void CVsIntroScene::ShowConnecting() { m_Connecting.SetVisible(1); }

// The opening ends by its clock or by a skip. An event goes on to its panel and leaves the skip
// bar open, since UpdateEventPanel still reads it; the other types close the bar and go to the
// title match.
void CVsIntroScene::UpdateOpening()
{
    if (m_iGameType != GAMETYPE_EVENT) {
        if (m_Phase.Frames() >= kOpeningEnd || Skipped()) {
            SkipBar_Close(0);
            Set(VSSCENE_TITLEMATCH);
        }
        return;
    }
    const float end = m_iTitlePlates ? kOpeningEndEvent : kOpeningEnd;
    if (m_Phase.Frames() >= end || Skipped()) {
        Set(VSSCENE_EVENT_PANEL);
        m_pEvent = new CEvent_VS(3400.0f);
        m_pEvent->Build();
        // The scene and the module share this pointer; the manager's destructor deletes the panel
        // through the module's.
        g_VsIntro.eventPanel = m_pEvent;
    }
}

void CVsIntroScene::UpdateEventPanel()
{
    if (m_pEvent == nullptr) {
        MainEnd();
        return;
    }
    // A skip is passed on only while the panel is in its open state. The panel's own requests come
    // as flags, each cleared before it is acted on so that it is answered once.
    if (Skipped() && m_pEvent->m_Phase.Phase() == EVENTVS_OPEN) {
        m_pEvent->m_iSkipRequest = 1;
    }
    if (m_pEvent->m_iCloseRequest) {
        m_pEvent->m_iCloseRequest = 0;
        m_pEvent->Close();
    }
    if (m_pEvent->m_iDoneRequest) {
        m_pEvent->m_iDoneRequest = 0;
        MainEnd();
    }
}

// Frames an announcement stays: longer for the texts that need reading.
float CVsIntroScene::TextHold(int32_t kind, bool second)
{
    // Kind 6 stays 260 frames as the first message and 230 as the second, kind 8 stays 260 and
    // 180, kind 7 stays 230 in both, and a message without text 180.
    if (!second) {
        return kind == 5 || kind == 6 || kind == 8 ? 260.0f : kind == 7 ? 230.0f : 180.0f;
    }
    return kind == 5 ? 260.0f : kind == 6 || kind == 7 ? 230.0f : 180.0f;
}

// Waits out the hold, then chooses the way on. A negative next means the second announcement is
// ending, which leads straight to the outro; after the first one, an event with a second code goes
// to the wait for it.
void CVsIntroScene::UpdateAnnounce(float hold, int32_t next)
{
    const bool second = next < 0;
    if (m_Phase.Frames() < hold && !Skipped()) {
        return;
    }
    if (!second) {
        SkipBar_Close(0);
    }
    if (!second && m_iGameType == GAMETYPE_EVENT && g_VsIntro.second != VSMGR_NO_SPECIAL) {
        Set(VSSCENE_SECOND_WAIT);
        m_iTextKind = -1;
        if (m_pEvent != nullptr) {
            m_pEvent->SlideOut();
        }
        return;
    }
    // -1 makes Draw fade the text out and then set the kind to 0. A kind that is already 0 has no
    // text to fade and is left alone.
    if (m_iTextKind != 0) {
        m_iTextKind = -1;
    }
    Outro();
}

// The title match and the event panel both end here. Without a special code the announcement is
// passed over and the outro begins.
void CVsIntroScene::MainEnd()
{
    StoreGenreSelect_HideWindows();
    if (m_pEvent != nullptr) {
        m_pEvent->HideAll();
    }
    if (g_VsIntro.special == VSMGR_NO_SPECIAL) {
        Outro();
        return;
    }
    Announce(g_VsIntro.special, VSSCENE_ANNOUNCE);
}

// Set comes first because it starts the clock that UpdateAnnounce measures the hold with. A row
// with layer -1 or -2 leaves m_iAnnounceLayer as it was, and code 15 also leaves the text kinds,
// so its hold is that of the text before.
void CVsIntroScene::Announce(int32_t code, int32_t state)
{
    Set(state);
    m_fTextLevel = 0.0f;
    if (state == VSSCENE_ANNOUNCE) {
        m_Track[TRACK_MAIN].Stop(kLayerOpenB);
    }
    const VsAnnounceRow& row = VsIntro_AnnounceRow(code);
    if (row.layer >= 0) {
        m_iAnnounceLayer = row.layer;
        m_Track[TRACK_MAIN].Show(row.layer);
        m_Track[TRACK_MAIN].Value(row.layer, kValueMain);
        m_Track[TRACK_MAIN].Stop(kLayerBanner);
        if (!VsMgr_IsChampionshipActive()) {
            PlaySe(kSeGenre, kSeGenreColumn);
        }
    }
    if (row.voice != nullptr) {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), row.voice, 3, row.column, 512.0f, 0);
    }
    if (row.code != 15) {
        SetText(row.textKind);
    }
    // UpdateOpening closed the bar for the types without a panel, so it is opened again for the
    // first message.
    if (state == VSSCENE_ANNOUNCE && VsMgr_IsSkipAllowed()) {
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    }
}

void CVsIntroScene::SetText(int32_t kind)
{
    // Two copies are needed: Draw brings m_iTextKind to 0 as the text fades, while m_iTextShown
    // keeps the kind for TextHold.
    m_iTextKind = m_iTextShown = kind;
    m_sLine[0][0] = m_sLine[1][0] = '\0';
    if (kind == 0) {
        return;
    }
    m_fTextDelay = kind >= 1 && kind <= 8 ? kTexts[kind].delay : 0.0f;
    const CPlayerData* own = Game_GetMyPlayerData();
    const int32_t rank = own != nullptr ? own->m_ICCardData.m_PlayerStatus.RankV3 : 0;
    // Only kinds 8 and 6 have a figure; the others pass 0, which snprintf ignores where the format
    // has no %d.
    const int32_t figure = kind == 8 ? VsIntro_BonusPower(own) : kind == 6 ? VsIntro_FloorReward(rank) : 0;
    snprintf(m_sLine[0], sizeof m_sLine[0], VsIntro_TextFormat(kind, rank), figure);
    if (kind == 8) {
        const int32_t cls = own != nullptr ? own->m_ServData.m_ProRanking.GetRankingNo() : -1;
        if (cls >= 0 && cls <= 5) {
            snprintf(m_sLine[1], sizeof m_sLine[1], kTextProClass, kProClassNames[cls]);
        }
    }
    MakeLines(kind);
}

// The text lines as textures: kind 8 two lines (48 and 36 pixels high), the others one of 56.
void CVsIntroScene::MakeLines(int32_t kind)
{
    // Both lines are released even for a one-line text, because Draw goes over both and would
    // otherwise show the old second line again.
    for (CTextTexture& t : m_Line) {
        TextTexture_Release(&t);
    }
    if (kind == 8) {
        TextTexture_Init(&m_Line[0], 864, 48);
        TextTexture_SetText(&m_Line[0], 1, m_sLine[0], 48.0f);
        TextTexture_Init(&m_Line[1], 1056, 48);
        TextTexture_SetText(&m_Line[1], 1, m_sLine[1], 36.0f);
    } else {
        TextTexture_Init(&m_Line[0], 1008, 56);
        TextTexture_SetText(&m_Line[0], 1, m_sLine[0], 56.0f);
    }
    m_iLinesMade = 1;
}

// In a league the characters belong to the model task, so that gets the outro value; otherwise the
// seat tracks do, where character layer 3 has its outro on layer 13. The general bar and the fade
// are only armed here: Draw sends the one, Update starts the other.
void CVsIntroScene::Outro()
{
    SkipBar_Close(0);
    PlaySe(kSeFadeout, kSeFadeoutColumn); // also under a championship intro
    Set(VSSCENE_OUTRO);
    if (m_iShowInfobar && m_pInfobar != nullptr) {
        m_pInfobar->SetCommand(INFOBAR_STOP);
    }
    VsSceneTrack& main = m_Track[TRACK_MAIN];
    if (m_iGameType != GAMETYPE_LEAGUE) {
        for (int32_t seat = 0; seat < 2; ++seat) {
            VsSceneTrack& t = m_Track[TRACK_SEAT0 + seat];
            const int32_t l = m_iSeatLayer[seat];
            t.Hide(l);
            t.Show(l + kOutroLayer);
            t.Value(-1, 0);
            t.Value(l, m_iPose[seat]);
            t.Value(l + kOutroLayer, kValueOutro);
            t.Value(kLayerBack, kValueOutro);
        }
        m_Track[TRACK_3D].Show(kLayerBack);
        m_Track[TRACK_3D].Value(kLayerBack, kValueOutro);
    } else {
        ChrModelTask_SetElementValue(kValueOutro);
    }
    main.Show(kLayerOpenA);
    main.Value(kLayerOpenA, kValueMainOut);
    // m_iAnnounceLayer is that of the last message with a layer of its own: after codes 17 and 16
    // it is 26, so that layer gets the outro value and 27 is not touched.
    if (g_VsIntro.special != VSMGR_NO_SPECIAL && m_iAnnounceLayer >= 0) {
        main.Show(m_iAnnounceLayer);
        main.Value(m_iAnnounceLayer, kValueMainOut);
    }
    m_iGeneralBarRequest = 1;
    m_iFadePending = 1;
    m_fFadeTimer = 0.0f;
}

void CVsIntroScene::Draw()
{
    if (m_iGeneralBarRequest) {
        m_iGeneralBarRequest = 0;
        const GeneralBarParam p(0);
        GeneralBar_SendCommand(3, GENERALBAR_OPEN, &p);
    }
    for (VsSceneTrack& t : m_Track) {
        t.Draw();
    }
    if (m_Phase.Phase() == VSSCENE_IDLE) {
        return;
    }
    // The kind steers the fade: positive fades in once the delay has run out, negative fades out,
    // 0 draws nothing. The level moves here and not in Update, so Draw has to be called once a
    // frame for the timing to hold.
    if (m_iTextKind != 0) {
        const float dt = FrameTimer_GetFrameDelta();
        if (m_fTextDelay > 0.0f) {
            m_fTextDelay -= dt;
        } else if (m_iTextKind > 0) {
            m_fTextLevel = m_fTextLevel + dt > kTextLevelMax ? kTextLevelMax : m_fTextLevel + dt;
        } else if ((m_fTextLevel -= dt) <= 0.0f) {
            m_fTextLevel = 0.0f;
            m_iTextKind = 0;
        }
        // The level is scaled to 0-255 and put in the top byte: half of kTextLevelMax gives 127,
        // so 0x7F000000.
        const uint32_t alpha = uint32_t(m_fTextLevel / kTextLevelMax * 255.0f) << 24;
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(kTextLayer);
        for (int32_t i = 0; i < 2 && m_iLinesMade; ++i) {
            m_Line[i].colourA = kTextColour[0] | alpha;
            m_Line[i].colourB = kTextColour[1] | alpha;
            m_Line[i].mode = 2;
            TextTexture_Draw(&m_Line[i], 512.0f, i == 0 ? 656.0f : 484.0f, -1.41f, 1, 1, 0);
        }
        DrawLayer_Select(old);
    }
    if (m_Phase.Phase() == VSSCENE_CONNECTING) {
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(kConnectingLayer);
        m_Connecting.Draw(nullptr);
        DrawLayer_Select(old);
    }
    if (m_pEvent != nullptr) {
        m_pEvent->Draw();
    }
    if (m_iShowInfobar && m_pInfobar != nullptr) {
        m_pInfobar->Draw(62);
    }
}

void CVsIntroScene::Draw2()
{
    for (VsSceneTrack& t : m_Track) {
        t.Step();
    }
}

// Runs after the body of the manager's destructor, which has already deleted the event panel, so
// the panel is not freed here. The seats' motions are cleared before ChrMgr_ReleaseMotions, so
// that no seat still holds one when they are released.
CVsIntroScene::~CVsIntroScene()
{
    for (CTextTexture& t : m_Line) {
        TextTexture_Release(&t);
    }
    ScreenFade_Start(4, 0, 8.0f);
    for (int32_t seat = 0; seat < 2; ++seat) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    ChrMgr_SetSeatLighting(0, -1);
    ChrMgr_ReleaseMotions();
    for (VsSceneTrack& t : m_Track) {
        t.Release();
    }
}
