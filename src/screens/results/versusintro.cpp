// versusintro.cpp -- the versus intro manager VSMGR, its module state and the scenes' tracks; its
// presentation CVsIntroScene is in versusintro_scene.cpp
// Index: [tables] [module state] [VsSceneTrack] [VSMGR] [free functions]
#include "screens/results/versusintro.h"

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
#include "graphics/hyattr.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/skipbar.h"
#include "screens/flow/storegenreselect.h"
#include "screens/items/chrmodeltask.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/internal/versusintro_internal.h"
#include "screens/results/internal/versusintro_parts.h"
#include "screens/titlematch/titlematch.h"

using namespace vsintro;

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
// The answer for a code without a row. Its layer -1, null voice and text kind 0 make
// CVsIntroScene::Announce show no layer, play no voice and clear the text.
constexpr VsAnnounceRow kAnnounceNone = {-1, -1, 0, nullptr, 0};

// 万 counts ten thousands, so a figure of 5 reads as 50,000 power. VsIntro_TextFormat picks this
// text for kind 6 from RankV3 40 up, the same bound at which VsIntro_FloorReward changes to
// record[2].
constexpr char kTextPower6[] = "勝てば突破＆%d万パワー獲得！";

// Where the plates' names and the "VS" mark stand.
constexpr float kPlateX[2] = {108.0f, 916.0f};
constexpr float kPlateY = 156.0f;
constexpr int32_t kPlateKind = 8, kPlatePriority = 4980;
constexpr int32_t kBonusColumn = 21; // of the bonus power tables: the pro class match's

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

// Outside an event there is no floor to read and the answer is 0. Otherwise rank 39 reads
// record[1] and rank 40 record[2].
int32_t VsIntro_FloorReward(int32_t ownRankV3)
{
    const CEventData* e = Game_GetEventData();
    if (e == nullptr) {
        return 0;
    }
    const int32_t* record = e->GetFloorRecord(e->GetPlayerFloor());
    return ownRankV3 < 40 ? record[1] : record[2];
}

// The result is used as a printf format with one integer, so a text in kTexts may hold at most one
// %d. A kind outside 1 to 8 gives a single space and never reaches the table.
const char* VsIntro_TextFormat(int32_t kind, int32_t ownRankV3)
{
    if (kind == 6 && ownRankV3 >= 40) {
        return kTextPower6;
    }
    return kind >= 1 && kind <= 8 ? kTexts[kind].text : " ";
}

// Settles the code on the genre path. Layout has set the code to -1 by then, so genres 4 and 4
// give 4, while 9 and 9 or 4 and 7 leave it at -1.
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
    // This case is tested before the rival alone, or code 17 would be lost: rival and category 1
    // give 17 then 16. The same rival with the own player at his best gives 16 then 18.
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
    static const float kPosition[3] = {0.0f, 10.0f, 10.0f}, kTarget[3] = {0.0f, 9.0f, 0.0f};
    SceneCamera_Setup(11, 49, kPosition, kTarget);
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

// The track goes before the model it is bound to. The methods that test for a track look at this
// pointer, so it has to be null afterwards for them to do nothing on a released scene.
void VsSceneTrack::Release()
{
    qscene::Delete(track);
    qscene::DeleteModel(model);
}

// Like Hide, Stop and Value this does nothing without a track, so callers need not know whether
// the scene was loaded or has already ended.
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

// Answers 1 once, on the frame the animation ends, and frees the scene then; later calls find no
// track and answer 0. A Show or Value on a scene that has run out therefore has no effect.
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

// Each pointer is nulled after the delete, so VsMgr_Release can drop the plates at once and the
// destructor can call this again. Update and Draw test for null for the same reason.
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

// m_Scene is a member, so its own destructor runs after this body. The event panel is known both
// to the scene and to the module: it is deleted once through the module's pointer, then both are
// nulled. The module's manager pointer is cleared only if it still names this object.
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

// Drives the intro up to its start: first the load, then either the direct start or the wait for
// the genres. The call that completes the load starts nothing, and once m_iStarted is set both
// starts return at once.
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
    // Layout resets both special codes to -1, so the start has to settle them after it.
    m_Scene.Layout(m_iGameType, m_OwnData, m_RivalData);
    if (!g_VsIntro.championship) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kMusicIntro);
    }
}

void VSMGR::SetupLayout()
{
    // 0x2C has bits 2, 3 and 5 set, so game types with those values start without the genre wait:
    // type 3 gives 8 & 0x2C = 8 and so 1, type 4 gives 16 & 0x2C = 0 and so 0.
    m_iNoGenreWait = (1 << m_iGameType) & 0x2C ? 1 : 0;
    m_iGenreOwn = m_iGenreRival = 0;
    if (!m_iNoGenreWait) {
        // The lower member number owns genre slot 0. Own 3 against rival 1 gives own slot 1 and
        // rival slot 0; the other side, comparing 1 with 3, comes to the same slots.
        const bool lower = Game_GetMyMemberNo() < Game_GetVsRivalNo();
        m_iGenreIndexOwn = lower ? 0 : 1;
        m_iGenreIndexRival = lower ? 1 : 0;
        m_iGenreSelectCreated = 1;
        if (GameMgr_GetQuizKind() != 3) {
            StoreGenreSelect_Create(this);
        }
    }
    // Skipping is allowed only against a rival known to be a CPU; one marked as a fake human gets
    // the same unskippable intro as a real person.
    g_VsIntro.skipAllowed = m_iRivalIsCpu && !m_iRivalFakeHuman ? 1 : 0;
    if (g_VsIntro.skipAllowed) {
        SkipBar_Reset();
    }
}

// The start for the types without genres. The seats' scenes are loaded first, over as many calls
// as they need; the call that gets them returns, and the next one settles the codes and begins.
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

// The start for the types with genres, in steps over successive calls: poll both choices, store
// them, then let kGenreDelay pass before the codes are settled. The seats' scenes are not loaded
// on this path, so CVsIntroScene::Start finds no seat tracks and passes them by.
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
        // -1 on either side means that choice is still open. The wait is 600 * 6 = 3600 frames;
        // when it runs out, the rival info and the ball queue request below are left out.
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

// Clearing m_iCuePaused starts the sound clock in Update, so the cues are counted from the scene's
// start and not from the loading.
void VSMGR::Begin()
{
    m_iStarted = 1;
    m_Scene.Start();
    m_iCuePaused = 0;
}

// Settles the codes once. The guard matters because VsMgr_GetSpecialMatch calls this as well as
// the start, and a second run would count the pro ranking match again.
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
            // With FloorMax 12, a best-mark floor 12 qualifies and floor 11 does not; without
            // player data nothing does.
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
    // In a rematch a shared pro ranking outranks the genres, so this test comes last and
    // overwrites the code they gave.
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
    // Counts calls, not frame deltas, so the equality tests below cannot be jumped over. It also
    // counts under a championship intro, where these sounds stay silent.
    ++m_iCueFrame;
    if (g_VsIntro.championship) {
        return;
    }
    if (m_iCueFrame == 1) {
        PlaySe(kSeSlide, kSeSlideColumn);
        // The port is kept so that VsMgr_Release can stop the fire sound.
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

// Requesting, polling and freeing share this one walk, so they cannot drift apart when a group is
// added to a list.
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
    // With an intro already up nothing is changed. Below, the groups are requested here because
    // the manager's load step only polls for them.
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

// Puts back the guide layer and the per-seat layer that VsMgr_Create changed. A firePort of -1
// means no fire sound was started. The plates go at once; the rest is freed by the destructor, and
// the IsKilled tests in Update and Draw keep a killed manager idle until then.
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

// Settles the codes itself if the intro is left before it began. Without a manager the last code
// is returned, as the module state outlives it.
int32_t VsMgr_GetSpecialMatch()
{
    if (VSMGR* m = g_VsIntro.manager) {
        m->ComputeSpecial(!m->m_iNoGenreWait);
    }
    return g_VsIntro.special;
}

// No manager counts as ended, so a caller waiting for the end is not held up when there is no
// intro.
int32_t VsMgr_IsEnd() { return g_VsIntro.manager == nullptr || g_VsIntro.manager->m_iFinished ? 1 : 0; }

// Works for an event or a type with the genre wait; the others answer 0 and keep their rival as it
// is. skipAllowed was settled in SetupLayout and does not change here.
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
int32_t VsMgr_GetSceneState() { return g_VsIntro.manager != nullptr ? g_VsIntro.manager->m_Scene.m_Phase.Phase() : -1; }
