// versusintro.cpp -- the versus intro manager VSMGR and its presentation CVsIntroScene
// Index: [tables] [module state] [CVsIntroScene] [VSMGR] [free functions]
#include "screens/results/versusintro.h"

#include <cstring>

#include "anim/core/track.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/guidemgr.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/generalbar.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "graphics/core/jbrandom.h"
#include "graphics/objects/hyattr.h"
#include "graphics/objects/hycamera.h"
#include "graphics/objects/hyenv.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/flow/storegenreselect.h"
#include "screens/items/chrmodeltask.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/internal/versusintro_internal.h"
#include "screens/titlematch/titlematch.h"

// ---- [tables]

namespace {

// Asset groups by game type: LEAGUE and REMATCH (and the types the intro has no groups of its own
// for: SHOP2P and the others show the same 2D scene), EVENT; then always the common three.
const char* const kGroupsVersus[] = {"vs2", "vs5", "vs6"};
const char* const kGroupsEvent[] = {"vs4", "vs7", "titleplate_b", "v2_titlematch"};
// With the standard plates' group: the two name plates (kind 8) wait for it.
const char* const kGroupsCommon[] = {"vs3", "vs1", "titleplate_c", "nameplateV2_e"};

// The announcement of each special-match code (layer -2: keep the one before, no text).
constexpr VsAnnounceRow kAnnounce[] = {
    {0, 10, 0, "system_mirk/mirk_100000015.adx", 1378},
    {1, 11, 0, "system_mirk/mirk_100000016.adx", 1379},
    {2, 12, 0, "system_mirk/mirk_100000017.adx", 1380},
    {3, 13, 0, "system_mirk/mirk_100000018.adx", 1381},
    {4, 14, 0, "system_mirk/mirk_100000019.adx", 1382},
    {5, 15, 0, "system_mirk/mirk_100000020.adx", 1383},
    {6, 16, 0, "system_mirk/mirk_100000021.adx", 1384},
    {7, 17, 0, "system_mirk/mirk_100000022.adx", 1385},
    {8, 18, 0, "system_mirk/mirk_100000023.adx", 1386},
    {9, 19, 0, nullptr, 0},
    {10, 20, 1, "system_mirk/mirk_100000024.adx", 1387},
    {11, 21, 2, "system_mirk/mirk_100000027.adx", 1390},
    {12, 22, 3, "system_mirk/mirk_100000025.adx", 1388},
    {13, 23, 4, "system_mirk/mirk_100000026.adx", 1389},
    {14, 25, 0, nullptr, 0},
    {15, -2, 0, nullptr, 0},
    {16, 26, 5, "system_mirk/200000050.adx", 50},
    {17, 27, 6, "system_mirk/200000048.adx", 48},
    {18, 28, 7, "system_mirk/200000049.adx", 49},
    {19, 29, 8, "system_mirk/800000003.adx", 1149},
};
constexpr VsAnnounceRow kAnnounceNone = {-1, -1, 0, nullptr, 0};

// The texts of the announcement panel (kinds 1-8) and the frames before each fades in.
struct TextRow {
    const char* text;
    float delay;
};
constexpr TextRow kTexts[] = {
    {"", 0.0f},
    {"全国王者に挑戦！", 0.0f},
    {"全国トップテンに挑戦！", 0.0f},
    {"全国ランカーに挑戦！", 0.0f},
    {"ジャンルマスターに挑戦！", 0.0f},
    {"チェックポイント突破を阻止しろ！", 80.0f},
    {"勝てば突破＆%dゴールド獲得！", 50.0f},
    {"勝てばチケット獲得！", 50.0f},
    {"勝てば クイズ力ボーナス %d万パワー", 0.0f},
};
constexpr char kTextPower6[] = "勝てば突破＆%d万パワー獲得！";
constexpr char kTextProClass[] = "%s参加者対決！";
const char* const kProClassNames[6] = {"週間Ｃ級プロランキング",   "週間Ｂ級プロランキング",
                                       "週間Ａ級プロランキング",   "週間Ｓ級プロランキング",
                                       "週間ＳＳ級プロランキング", "週間スター級プロランキング"};

// Sounds (row 2 effects, row 3 voices).
constexpr char kSeSlide[] = "se/VS_slide.adx";
constexpr int32_t kSeSlideColumn = 364;
constexpr char kSeFire[] = "se/ex_fire_loop.adx";
constexpr int32_t kSeFireColumn = 406;
constexpr char kSeMatching[] = "se/03_Matching.adx";
constexpr int32_t kSeMatchingColumn = 2;
constexpr char kSeGenre[] = "se/VS_Genre.adx";
constexpr int32_t kSeGenreColumn = 361;
constexpr char kSeFadeout[] = "se/VS_Fadeout.adx";
constexpr int32_t kSeFadeoutColumn = 359;
constexpr int32_t kMusicIntro = 118;
constexpr float kSoundSecond = 30.0f;

// The presentation's frames.
constexpr float kStartTimer = 180.0f;
constexpr float kOpeningEnd = 240.0f;
constexpr float kOpeningEndEvent = 300.0f;
constexpr float kOutroFrames = 120.0f;
constexpr float kConnectingAfter = 180.0f;
constexpr float kOutroFadeAfter = 25.0f;
constexpr float kSecondAnnounceAfter = 30.0f;
constexpr float kGenreDelay = 60.0f;
constexpr float kTextLevelMax = 15.0f;
constexpr int32_t kSkipPriority = 4000;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;

// The scenes' banks and names, their draw layers, and the layers and element values the
// presentation gives them.
constexpr char kMainBank[] = "vs6", kMainScene[] = "VS_2P_2d";
constexpr char kEventBank[] = "vs7", kEventScene[] = "VS_2d_taikai";
constexpr char k3dBank[] = "vs3", k3dScene[] = "VS_2P_3d";
constexpr int32_t kTrackLayers[4] = {61, 0, 49, 49};
constexpr int32_t kLayerBack = 6, kLayerOpenA = 7, kLayerOpenB = 8, kLayerBanner = 2;
constexpr int32_t kValueStart = 10, kValueOutro = 20, kValueMain = 1100, kValueMainOut = 2100;
constexpr int32_t kOutroLayer = 10; // a seat's outro layer: its character layer + 10
constexpr int32_t kConnectingPriority = 3980, kConnectingLayer = 64;
constexpr int32_t kTextLayer = 62;
constexpr uint32_t kTextColour[2] = {0x20A0FFu, 0xFFFFFFu};

// Where the plates' names and the "VS" mark stand.
constexpr float kPlateX[2] = {108.0f, 916.0f};
constexpr float kPlateY = 156.0f;
constexpr int32_t kPlateKind = 8, kPlatePriority = 4980;
constexpr int32_t kBonusColumn = 21; // of the bonus power tables: the pro class match's

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

} // namespace

const VsAnnounceRow& VsIntro_AnnounceRow(int32_t code)
{
    for (const VsAnnounceRow& r : kAnnounce) {
        if (r.code == code) {
            return r;
        }
    }
    return kAnnounceNone;
}

int32_t VsIntro_BonusPower(const CPlayerData* own)
{
    // The own league group's row (checked and logged by the table's reader), the CPU battle's table
    // against the CPU.
    const int32_t group = own != nullptr ? own->m_ICCardData.m_PlayerStatus.GetLeagueGroup() : 0;
    return Game_GetCpuBattle() == 2 ? GameParam_GetBonusPowCpu(group, kBonusColumn)
                                    : GameParam_GetBonusPow(group, kBonusColumn);
}

int32_t VsIntro_FloorReward(int32_t ownRankV3)
{
    const CEventData* e = Game_GetEventData();
    if (e == nullptr) {
        return 0;
    }
    const int32_t* record = e->GetFloorRecord(e->GetPlayerFloor());
    return ownRankV3 < 40 ? record[1] : record[2];
}

const char* VsIntro_TextFormat(int32_t kind, int32_t ownRankV3)
{
    if (kind == 6 && ownRankV3 >= 40) {
        return kTextPower6;
    }
    return kind >= 1 && kind <= 8 ? kTexts[kind].text : " ";
}

int32_t VsMgr_GenreCode(int32_t code, int32_t genreOwn, int32_t genreRival)
{
    if (genreOwn != genreRival) {
        return code;
    }
    if (genreOwn >= 1 && genreOwn <= 8) {
        return genreOwn;
    }
    return genreOwn == 9 ? code : 0;
}

void VsMgr_EventCodes(bool rival, int32_t category, bool atTop, int32_t* code, int32_t* second)
{
    *code = *second = VSMGR_NO_SPECIAL;
    if (rival && category == 1) {
        *code = 17;
        *second = 16;
    } else if (rival) {
        *code = 16;
        *second = atTop ? 18 : VSMGR_NO_SPECIAL;
    } else if (category == 1) {
        *code = 17;
    } else {
        *code = atTop ? 18 : VSMGR_NO_SPECIAL;
    }
}

// ---- [module state]

VsIntroModule g_VsIntro;

void VsIntro_EnsureLightSet(PnTask* task)
{
    while (task != nullptr && task->GetParent() != nullptr) {
        task = task->GetParent();
    }
    LightSet_Create(task);
}

void VsIntro_SetupSeatCamera()
{
    constexpr int32_t kCamera = 11, kLayer = 49;
    HyCamera* c = CameraMgr_GetCamera(kCamera);
    HyEnv* env = DrawLayer_Get(kLayer);
    if (c == nullptr || env == nullptr) {
        return;
    }
    CameraMgr_Attach(env, kCamera);
    c->SetPosition(0.0f, 10.0f, 10.0f);
    c->SetTarget(0.0f, 9.0f, 0.0f);
    c->SetUpVector(0.0f, 1.0f, 0.0f);
    c->SetRoll(0);
    c->SetFovy(11832); // 65 degrees
    c->SetNear(1.0f);
    c->SetFar(10000.0f);
    // The layer's own render state: its fog over the seats' depth range.
    env->UniqueAttr();
    if (HyAttr* a = env->GetAttr()) {
        a->m_uFlags |= 0x40;
        a->m_fogColour = 0xFFFFFFFFu;
        a->m_fogFar = 10000.0f;
        a->m_fogNear = 1.0f;
        a->m_fogValueNear = 0.0f;
        a->m_fogValueFar = 1.0f;
    }
}

// ---- [VsSceneTrack]

void VsSceneTrack::Load(const char* bank, const char* name, int32_t drawLayer)
{
    Release();
    layer = drawLayer;
    model = qscene::BuildModel(bank, name);
    track = qscene::BindTrack(model, DataBankMgr_GetAnimIndex(name));
}

void VsSceneTrack::LoadFrom(const void* vbd, const void* vbr, int32_t drawLayer, const char* what)
{
    Release();
    layer = drawLayer;
    model = qscene::BuildModelFrom(vbd, vbr, nullptr, what);
    track = qscene::BindTrack(model, 0);
}

void VsSceneTrack::Release()
{
    qscene::Delete(track);
    qscene::DeleteModel(model);
}

void VsSceneTrack::Show(int32_t layerId)
{
    if (track != nullptr) {
        track->ResumeLayer(layerId);
        track->SetLayerActive(layerId, 0);
    }
}

void VsSceneTrack::Hide(int32_t layerId)
{
    if (track != nullptr) {
        track->SuspendLayer(layerId);
    }
}

void VsSceneTrack::Stop(int32_t layerId)
{
    if (track != nullptr) {
        track->EndLayer(layerId, 0);
    }
}

void VsSceneTrack::Value(int32_t layerId, int32_t value)
{
    if (track != nullptr) {
        track->SetElementValue(layerId, 1, value);
    }
}

int32_t VsSceneTrack::Update(float dt)
{
    if (track == nullptr) {
        return 0;
    }
    qscene::UpdateByIn(track, layer, dt);
    if (track->IsEnd() == 0) {
        return 0;
    }
    Release();
    return 1;
}

void VsSceneTrack::Draw() { qscene::DrawIn(track, layer); }

void VsSceneTrack::Step()
{
    if (track != nullptr) {
        QuizDrawScope scope(layer);
        track->Step();
    }
}

// ---- [CVsIntroScene]

namespace {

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

void CVsIntroScene::Layout(int32_t gameType, const CPlayerData& own, const CPlayerData& rival)
{
    g_VsIntro.special = g_VsIntro.second = VSMGR_NO_SPECIAL;
    m_iState = VSSCENE_IDLE;
    m_fTimer = 0.0f;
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
    Set(VSSCENE_OPENING);
    m_fTimer = kStartTimer;
}

void CVsIntroScene::Set(int32_t state)
{
    m_iState = state;
    m_fTimer = 0.0f;
}

bool CVsIntroScene::Skipped() const { return VsMgr_IsSkipAllowed() && SkipBar_CheckSkip() != 0; }

int32_t CVsIntroScene::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_fTimer += dt;
    switch (m_iState) {
    case VSSCENE_OPENING: UpdateOpening(); break;
    case VSSCENE_EVENT_PANEL: UpdateEventPanel(); break;
    case VSSCENE_TITLEMATCH:
        TitleMatchPlayoff_Start(VsMgr_IsSkipAllowed());
        m_iState = VSSCENE_TITLEMATCH_RUN;
        break;
    case VSSCENE_TITLEMATCH_RUN: {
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
        break;
    }
    case VSSCENE_ANNOUNCE: UpdateAnnounce(TextHold(m_iTextShown, false), VSSCENE_SECOND_WAIT); break;
    case VSSCENE_SECOND_WAIT:
        if (m_fTimer >= kSecondAnnounceAfter) {
            Announce(g_VsIntro.second, VSSCENE_SECOND);
        }
        break;
    case VSSCENE_SECOND: UpdateAnnounce(TextHold(m_iTextShown, true), -1); break;
    case VSSCENE_OUTRO:
        if (m_fTimer >= kOutroFrames) {
            m_iDone = 1;
            Set(VSSCENE_DONE);
        }
        break;
    case VSSCENE_DONE:
        if (m_fTimer >= kConnectingAfter) {
            Set(VSSCENE_CONNECTING);
            m_Connecting.SetVisible(1);
        }
        break;
    default: break;
    }
    if (m_iShowInfobar && m_pInfobar != nullptr) {
        m_pInfobar->Update();
    }
    if (m_iFadePending && (m_fFadeTimer += dt) >= kOutroFadeAfter) {
        m_iFadePending = 0;
        ScreenFade_Start(2, 1, 8.5f);
    }
    for (VsSceneTrack& t : m_Track) {
        t.Update(dt);
    }
    if (m_iState == VSSCENE_CONNECTING) {
        m_Connecting.UpdateScaled(1.0f);
        m_Connecting.Evaluate(0);
    }
    if (m_pEvent != nullptr) {
        m_pEvent->Update();
    }
    return m_iDone;
}

void CVsIntroScene::UpdateOpening()
{
    if (m_iGameType != GAMETYPE_EVENT) {
        if (m_fTimer >= kOpeningEnd || Skipped()) {
            SkipBar_Close(0);
            Set(VSSCENE_TITLEMATCH);
        }
        return;
    }
    const float end = m_iTitlePlates ? kOpeningEndEvent : kOpeningEnd;
    if (m_fTimer >= end || Skipped()) {
        Set(VSSCENE_EVENT_PANEL);
        m_pEvent = new CEvent_VS(3400.0f);
        m_pEvent->Build();
        g_VsIntro.eventPanel = m_pEvent;
    }
}

void CVsIntroScene::UpdateEventPanel()
{
    if (m_pEvent == nullptr) {
        MainEnd();
        return;
    }
    if (Skipped() && m_pEvent->m_iState == 0) {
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
    if (!second) {
        return kind == 5 || kind == 6 || kind == 8 ? 260.0f : kind == 7 ? 230.0f : 180.0f;
    }
    return kind == 5 ? 260.0f : kind == 6 || kind == 7 ? 230.0f : 180.0f;
}

void CVsIntroScene::UpdateAnnounce(float hold, int32_t next)
{
    const bool second = next < 0;
    if (m_fTimer < hold && !Skipped()) {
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
    if (m_iTextKind != 0) {
        m_iTextKind = -1;
    }
    Outro();
}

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
    if (state == VSSCENE_ANNOUNCE && VsMgr_IsSkipAllowed()) {
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    }
}

void CVsIntroScene::SetText(int32_t kind)
{
    m_iTextKind = m_iTextShown = kind;
    m_sLine[0][0] = m_sLine[1][0] = '\0';
    if (kind == 0) {
        return;
    }
    m_fTextDelay = kind >= 1 && kind <= 8 ? kTexts[kind].delay : 0.0f;
    const CPlayerData* own = Game_GetMyPlayerData();
    const int32_t rank = own != nullptr ? own->m_ICCardData.m_PlayerStatus.RankV3 : 0;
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
    if (m_iState == VSSCENE_IDLE) {
        return;
    }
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
    if (m_iState == VSSCENE_CONNECTING) {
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

// ---- [VSMGR]

VSMGR::VSMGR(PnTask* parent) : PnTask(parent)
{
    GuideMgr_SetErrorEnable(0);
    g_VsIntro.manager = this;
    g_VsIntro.eventPanel = nullptr;
    m_iGameType = Game_GetGameType();
    Game_CopyMyPlayerData(&m_OwnData);
    const int32_t hasRival = Game_CopyRivalPlayerData(&m_RivalData);
    m_iRivalIsCpu = hasRival == 0 || m_RivalData.m_iPlayerType == PLAYERTYPE_CPU ? 1 : 0;
    m_iRivalFakeHuman = hasRival != 0 && m_RivalData.m_iFakeCpu == 1 ? 1 : 0;
    const char* own = Game_GetMyName();
    const char* rival = Game_GetRivalName();
    DebugLog("VSMGR : [%s] VS [%s] type %d", own != nullptr ? own : "", rival != nullptr ? rival : "", m_iGameType);
    for (int32_t seat = 0; seat < 2; ++seat) {
        m_pNamePlate[seat] = new CNamePlateV2;
        m_pNamePlate[seat]->Init(kPlateKind);
        m_pNamePlate[seat]->SetPlayer(seat, 1, 0);
        m_pNamePlate[seat]->SetPriority(kPlatePriority);
        m_pNamePlate[seat]->m_bOpenDetailOnReady = 1; // it appears once its layout is built
    }
    const GeneralBarParam p(2);
    GeneralBar_SendCommand(0, GeneralBar_GetPartState(0) != 0 ? GENERALBAR_CHANGE : GENERALBAR_OPEN, &p);
    VsIntro_EnsureLightSet(this);
    VsIntro_SetupSeatCamera();
}

void VSMGR::DeletePlates()
{
    for (CNamePlateV2*& plate : m_pNamePlate) {
        if (plate != nullptr) {
            plate->Release();
            delete plate;
            plate = nullptr;
        }
    }
}

VSMGR::~VSMGR()
{
    const GeneralBarParam p(0);
    GeneralBar_SendCommand(0, GENERALBAR_CLOSE, &p);
    if (m_iGenreSelectCreated) {
        StoreGenreSelect_Delete();
    }
    if (g_VsIntro.manager == this) {
        g_VsIntro.manager = nullptr;
    }
    ForEachGroup(m_iGameType, [](const char* g) { DataBankMgr_ReqFree(g, 0); });
    ChrMgr_ReleaseScene(2);
    PostFilter_Off();
    Glare_Off();
    GuideMgr_SetErrorEnable(1);
    DeletePlates();
    delete g_VsIntro.eventPanel; // the presentation's panel goes with the manager
    g_VsIntro.eventPanel = nullptr;
    m_Scene.m_pEvent = nullptr;
}

void VSMGR::Phase1Pre()
{
    if (!m_iLoaded) {
        Load();
        return;
    }
    if (m_iNoGenreWait) {
        StartDirect();
    } else {
        StartGenre();
    }
}

void VSMGR::Load()
{
    bool all = true;
    ForEachGroup(m_iGameType, [&](const char* g) { all = all && DataBankMgr_IsLoaded(g) != 0; });
    m_fLoadFrames += FrameTimer_GetFrameDelta();
    if (!all) {
        // A group the data lacks would hold the match in its intro: after the limit it goes on
        // without it.
        if (m_fLoadFrames < VSMGR_LOAD_LIMIT) {
            return;
        }
        DebugLog("VSMGR : asset groups missing after %d frames, the intro goes on", int32_t(VSMGR_LOAD_LIMIT));
    }
    m_iLoaded = 1;
    SetupLayout();
    m_Scene.Layout(m_iGameType, m_OwnData, m_RivalData);
    if (!g_VsIntro.championship) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kMusicIntro);
    }
}

void VSMGR::SetupLayout()
{
    m_iNoGenreWait = (1 << m_iGameType) & 0x2C ? 1 : 0;
    m_iGenreOwn = m_iGenreRival = 0;
    if (!m_iNoGenreWait) {
        const bool lower = Game_GetMyMemberNo() < Game_GetVsRivalNo();
        m_iGenreIndexOwn = lower ? 0 : 1;
        m_iGenreIndexRival = lower ? 1 : 0;
        m_iGenreSelectCreated = 1;
        if (GameMgr_GetQuizKind() != 3) {
            StoreGenreSelect_Create(this);
        }
    }
    g_VsIntro.skipAllowed = m_iRivalIsCpu && !m_iRivalFakeHuman ? 1 : 0;
    if (g_VsIntro.skipAllowed) {
        SkipBar_Reset();
    }
}

void VSMGR::StartDirect()
{
    if (m_iStarted) {
        return;
    }
    if (!m_iSeatsLoaded) {
        m_iSeatsLoaded = m_Scene.LoadSeatScenes(m_OwnData, m_RivalData);
        return;
    }
    ComputeSpecial(false);
    DebugLog("VSMGR : s_iSpecialMatch_2[%d][%d]", g_VsIntro.special, g_VsIntro.second);
    Begin();
}

void VSMGR::StartGenre()
{
    if (m_iStarted) {
        return;
    }
    if (!m_iGenresStored) {
        if (GameMgr_GetQuizKind() == 3) {
            m_iGenreOwn = m_iGenreRival = 9;
        } else {
            m_iGenreOwn = StoreGenreSelect_GetGenre(m_iGenreIndexOwn);
            m_iGenreRival = StoreGenreSelect_GetGenre(m_iGenreIndexRival);
        }
        m_fGenreWait += FrameTimer_GetFrameDelta();
        if (m_iGenreOwn == -1 || m_iGenreRival == -1) {
            // Without a genre screen both choices stay -1: the intro goes on without genres.
            if (m_fGenreWait < VSMGR_LOAD_LIMIT * 6.0f) {
                return;
            }
            DebugLog("VSMGR : no genre choices, the intro goes on");
        } else {
            Game_SetCurVsRivalInfo(m_iGenreOwn, m_iGenreRival);
            GameMgr_RequestBallQueue();
            const CPlayerData* own = Game_GetMyPlayerData();
            if (Game_IsBattleType2() != 0 && own != nullptr && m_iGenreOwn != 9) {
                const PlayerStatus& st = own->m_ICCardData.m_PlayerStatus;
                PlayLog().AddRecordLL(1602, st.RankV3, st.GetLeagueGroup(), m_iGenreOwn, 0);
            }
        }
        m_iGenresStored = 1;
        return;
    }
    if ((m_fDelay += FrameTimer_GetFrameDelta()) < kGenreDelay) {
        return;
    }
    ComputeSpecial(true);
    DebugLog("VSMGR : s_iSpecialMatch_1[%d][%d]", g_VsIntro.special, g_VsIntro.second);
    Begin();
}

void VSMGR::Begin()
{
    m_iStarted = 1;
    m_Scene.Start();
    m_iCuePaused = 0;
}

void VSMGR::ComputeSpecial(bool genrePath)
{
    if (m_iSpecialDone) {
        return;
    }
    m_iSpecialDone = 1;
    if (m_iGameType == GAMETYPE_EVENT) {
        g_VsIntro.special = g_VsIntro.second = VSMGR_NO_SPECIAL;
        if (const CEventData* e = Game_GetEventData()) {
            // The rival on a checkpoint, the own floor's category and whether the own player stands
            // at his best on a best-mark floor.
            const int32_t floor = e->GetPlayerFloor();
            const int32_t category = e->GetFloorCategory(floor);
            const bool atTop =
                category == EVENTFLOOR_BESTMARK && e->m_pPlayer != nullptr && floor >= e->m_pPlayer->FloorMax;
            VsMgr_EventCodes(e->CheckFloorKind(&m_RivalData) != 0, category, atTop, &g_VsIntro.special,
                             &g_VsIntro.second);
        }
        return;
    }
    if (m_iGameType == GAMETYPE_SHOP2P) {
        g_VsIntro.special = g_VsIntro.second = VSMGR_NO_SPECIAL;
        return;
    }
    if (genrePath) {
        g_VsIntro.special = VsMgr_GenreCode(g_VsIntro.special, m_iGenreOwn, m_iGenreRival);
    }
    if (m_iGameType == GAMETYPE_REMATCH && Game_IsSameProRanking(&m_OwnData, &m_RivalData) != 0) {
        g_VsIntro.special = VSMGR_SPECIAL_PRO_CLASS;
        CConfigMgr::CountProRankingMatch();
    }
}

void VSMGR::Update()
{
    if (!m_iLoaded || IsKilled()) {
        return;
    }
    for (CNamePlateV2* plate : m_pNamePlate) {
        if (plate != nullptr) {
            plate->Update();
        }
    }
    if (m_Scene.Update() != 0) {
        m_iFinished = 1;
    }
    if (m_iCuePaused) {
        return;
    }
    ++m_iCueFrame;
    if (g_VsIntro.championship) {
        return;
    }
    if (m_iCueFrame == 1) {
        PlaySe(kSeSlide, kSeSlideColumn);
        g_VsIntro.firePort = SoundMgr_GetPortSe();
        SoundMgr_PlayPort(g_VsIntro.firePort, kSeFire, 2, kSeFireColumn, 512.0f, 0);
    } else if (m_iCueFrame == int32_t(kSoundSecond)) {
        PlaySe(kSeMatching, kSeMatchingColumn);
    }
}

void VSMGR::Draw()
{
    if (!m_iLoaded || IsKilled()) {
        return;
    }
    for (int32_t seat = 0; seat < 2; ++seat) {
        if (m_pNamePlate[seat] != nullptr) {
            m_pNamePlate[seat]->Draw(jbVector{kPlateX[seat], kPlateY, 0.0f});
        }
    }
    m_Scene.Draw();
}

void VSMGR::Draw2()
{
    if (m_iLoaded && !IsKilled()) {
        m_Scene.Draw2();
    }
}

template <class Fn>
void VSMGR::ForEachGroup(int32_t type, Fn fn)
{
    if (type == GAMETYPE_EVENT) {
        for (const char* g : kGroupsEvent) {
            fn(g);
        }
    } else {
        for (const char* g : kGroupsVersus) {
            fn(g);
        }
    }
    for (const char* g : kGroupsCommon) {
        fn(g);
    }
}

void VsMgr_RequestGroups(int32_t type)
{
    VSMGR::ForEachGroup(type, [](const char* g) { DataBankMgr_ReqLoad(g, 0, 0); });
}

// ---- [free functions]

int32_t VsMgr_Create(PnTask* parent)
{
    if (g_VsIntro.manager != nullptr) {
        return 0;
    }
    GuideMgr_SetFixedLayer(1);
    VsMgr_RequestGroups(Game_GetGameType());
    TitleMatchPlayoff_Create(parent);
    ChrMgr_SetPerSeatLayer(0);
    ChrMgr_SetSeatLighting(1, -1);
    g_VsIntro.firePort = -1;
    VSMGR* manager = new VSMGR(parent);
    if (manager->m_iGameType == GAMETYPE_LEAGUE) {
        ChrModelTask_Create(manager); // dies with the manager
    }
    return 1;
}

int32_t VsMgr_Release()
{
    VSMGR* m = g_VsIntro.manager;
    if (m == nullptr) {
        return 0;
    }
    TitleMatchPlayoff_Delete();
    GuideMgr_SetFixedLayer(0);
    if (g_VsIntro.firePort >= 0) {
        SoundMgr_StopPort(g_VsIntro.firePort);
        g_VsIntro.firePort = -1;
    }
    m->DeletePlates();
    m->Kill();
    ChrMgr_SetPerSeatLayer(1);
    return 1;
}

int32_t VsMgr_GetSpecialMatch()
{
    if (VSMGR* m = g_VsIntro.manager) {
        m->ComputeSpecial(!m->m_iNoGenreWait);
    }
    return g_VsIntro.special;
}

int32_t VsMgr_IsEnd() { return g_VsIntro.manager == nullptr || g_VsIntro.manager->m_iFinished ? 1 : 0; }

int32_t VsMgr_SetRivalCpu()
{
    VSMGR* m = g_VsIntro.manager;
    if (m == nullptr || (m->m_iGameType != GAMETYPE_EVENT && m->m_iNoGenreWait != 0)) {
        return 0;
    }
    m->m_iRivalIsCpu = 1;
    m->m_iRivalFakeHuman = 0;
    return 1;
}

int32_t VsMgr_IsLoaded() { return g_VsIntro.manager != nullptr && g_VsIntro.manager->m_iLoaded ? 1 : 0; }
int32_t VsMgr_IsSkipAllowed() { return g_VsIntro.skipAllowed; }
int32_t VsMgr_IsChampionshipActive() { return g_VsIntro.championship; }
int32_t VsMgr_GetSecondSpecialMatch() { return g_VsIntro.second; }
int32_t VsMgr_IsRivalCpu() { return g_VsIntro.manager != nullptr ? g_VsIntro.manager->m_iRivalIsCpu : 0; }
int32_t VsMgr_GetSceneState() { return g_VsIntro.manager != nullptr ? g_VsIntro.manager->m_Scene.m_iState : -1; }
