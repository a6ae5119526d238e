// vschampionship.cpp -- the championship intro CVsChampionship: the finals scene and one panel a
// player, before the versus intro that it creates itself when its part has run
#include <algorithm>

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/stepsprite.h"
#include "game/game.h"
#include "render/effects/postfilter.h"
#include "render/layers/drawlayer.h"
#include "render/text/texttexture.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/results/internal/versusintro_internal.h"

namespace {

// The same list drives the load requests in VsChampionship_Create, the wait in Phase1Pre and the
// frees in the destructor, so a group added here is requested, awaited and freed without further
// changes.
const char* const kGroups[] = {"final", "vs1", "vs2", "vs3", "vs5", "vs6", "titleplate_c"};
// Frames between the end of loading and the start of the scene. The first row of kPhases takes it
// off its 570 frames, 570 - 88 = 482, so a change here leaves the scene's end where it was.
constexpr float kCountdown = 88.0f;
constexpr int32_t kMusic = 42;
// The phases (m_Phase): the scene, the own panel, the pause, the rival's panel, then the end.
enum VsChampionshipPhase : int32_t {
    // The order and values matter: Panel gets its side by halving the phase, and Phase1Pre, Draw2
    // and Draw take everything above VSCHAMP_RIVAL_PANEL as over.
    VSCHAMP_SCENE = 0,
    VSCHAMP_OWN_PANEL = 1,
    VSCHAMP_PAUSE = 2,
    VSCHAMP_RIVAL_PANEL = 3,
    VSCHAMP_ENDING = 4,
    VSCHAMP_ENDED = 5,
};
constexpr int32_t kFinalsSlot = 28;
// Five digits at most, one for each of the clips 3 to 7 that BuildPanel fills.
constexpr int32_t kPowerMax = 99999;
constexpr int32_t kLayer = 61, kSceneLayer = 49;
constexpr int32_t kSharedLayer = 5;  // the finals' layer beside a side's character layer
constexpr int32_t kSideValue = 1000; // element 1 of every layer once the rival's side is shown
constexpr char kChart[] = "final/PXC/Wz_VS_ChampionShip";
constexpr char kTexture[] = "final/TEX/Wz_VS_ChampionShip";
// A side's four sprites: base, quiz power, national number, champion number.
const char* const kPanelAnims[4] = {"final/PXA/VS_ChampionShip_Base", "final/PXA/VS_ChampionShip_AnswerNumuber",
                                    "final/PXA/VS_ChampionShip_ZenkokuNumber", "final/PXA/VS_ChampionShip_ChampNumber"};
// The element of a side's base sprite that gives the player's name its position and alpha.
constexpr int32_t kNameElement = 4;
constexpr float kNameDepth[2] = {-1.406f, -1.408f}; // white, then black behind it

} // namespace

// Expects the four sprites in the order of kPanelAnims. A rank below 40 is shown as one ready-made
// frame, a rank from 40 up as the player's power in digits; player is read only in that second
// case and may be null.
void VsChampionship_BuildPanel(CStepSprite* const (&s)[4], int32_t rank, const CPlayerData* player)
{
    CStepSprite& base = *s[0];
    CStepSprite& power = *s[1];
    CStepSprite& national = *s[2];
    CStepSprite& champion = *s[3];
    base.PlayNow(5000, 3, -1, float(VsChampionship_BaseFrame(rank)), 0);
    base.PlayNow(-1, 0, 2, 0.0f, 0);
    if (rank < 40) {
        // Each clip counts its frames from 0, so ranks 10 to 39 are shifted down: rank 7 is frame
        // 7 of clip 14, rank 25 is frame 15 of clip 13.
        power.PlayNow(4980, VsChampionship_PowerClip(rank), -1, float(rank < 10 ? rank : rank - 10), 0);
    } else {
        int32_t v = VsChampionship_ShownPower(player != nullptr ? player->m_ICCardData.m_PlayerStatus.Power : 1);
        // The ones are written even for a power of 0; the loop then adds a digit only while
        // something is left. 1234 puts 4, 3, 2 and 1 in clips 3 to 6 and leaves clip 7 alone, so
        // no leading zeros appear.
        power.PlayNow(4980, 3, -1, float(v % 10), 0);
        for (int32_t clip = 4; clip <= 7 && (v /= 10) != 0; ++clip) {
            power.PlayNow(-1, clip, -1, float(v % 10), 0);
        }
        power.PlayNow(-1, 8, -1, player == nullptr ? 1.0f : 0.0f, 0);
        if (player != nullptr) {
            for (int32_t clip = 9; clip <= 11; ++clip) {
                power.PlayNow(-1, clip, -1, 0.0f, 0);
            }
            power.PlayNow(-1, 12, -1, 1.0f, 0);
        }
    }
    power.PlayNow(-1, 0, 2, 0.0f, 0);
    national.PlayNow(4980, 3, -1, 0.0f, 0);
    for (int32_t clip : {4, 5, 8, 13}) {
        national.PlayNow(-1, clip, -1, 0.0f, 0);
    }
    national.PlayNow(-1, 0, 2, 0.0f, 0);
    champion.PlayNow(4980, 3, -1, 0.0f, 0);
    champion.PlayNow(-1, 0, 2, 0.0f, 0);
}

int32_t VsChampionship_BaseFrame(int32_t rank) { return rank <= 9 ? 0 : rank <= 39 ? 1 : 2; }
int32_t VsChampionship_PowerClip(int32_t rank) { return rank < 10 ? 14 : rank < 40 ? 13 : 3; }
// Clamps while the value still has 64 bits, since narrowing first could wrap a large power:
// 5000000000 gives 99999, and a negative one gives 0.
int32_t VsChampionship_ShownPower(int64_t power) { return int32_t(std::clamp<int64_t>(power, 0, kPowerMax)); }

// Phase1Pre waits for the data, builds the layout, counts down and finally hands over to the
// versus intro; Update runs the phase rows only between the countdown's end and that handover. The
// task does not end itself then: it stays registered in g_VsIntro, so that VsChampionship_IsEnd
// can pass on the manager's answer until VsChampionship_Release kills it.
class CVsChampionship : public CPhaseTask<CVsChampionship> {
public:
    explicit CVsChampionship(PnTask* parent) : CPhaseTask(parent)
    {
        const CPlayerData* own = Game_GetMyPlayerData();
        const CPlayerData* rival = Game_GetRivalPlayerData();
        // The ranks are kept from here on, while Panel fetches the player data anew. A side
        // without data gets rank 0 and so the panel of the lowest ranks, which needs no player.
        m_iRank[0] = own != nullptr ? own->m_ICCardData.m_PlayerStatus.RankV3 : 0;
        m_iRank[1] = rival != nullptr ? rival->m_ICCardData.m_PlayerStatus.RankV3 : 0;
        const GeneralBarParam p(1);
        GeneralBar_SendCommand(3, GENERALBAR_OPEN, &p);
        // VsChampionship_Create drops the pointer that new returns, so this is the only way the
        // other functions find the task.
        g_VsIntro.champion = this;
    }
    ~CVsChampionship() override
    {
        for (CTextTexture& t : m_Name) {
            TextTexture_Release(&t);
        }
        m_Finals.Release();
        const GeneralBarParam p(1);
        GeneralBar_SendCommand(3, GENERALBAR_CLOSE, &p);
        // Remembered past a kill by its parent until deleted: the game manager's destructor still
        // releases it then (the versus intro's championship flag cleared, the music stopped).
        if (g_VsIntro.champion == this) {
            g_VsIntro.champion = nullptr;
        }
        for (const char* g : kGroups) {
            DataBankMgr_ReqFree(g, 0);
        }
    }

    void Phase1Pre() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        if (!m_iLoaded) {
            bool all = true;
            for (const char* g : kGroups) {
                // Once one group is found missing, the rest are not asked about in this pass; the
                // next frame starts again from the first.
                all = all && DataBankMgr_IsLoaded(g) != 0;
            }
            // As the versus intro: a group the data lacks holds it no longer than the limit.
            if (!all && (m_fLoadFrames += dt) < VSMGR_LOAD_LIMIT) {
                return;
            }
            // Set before Layout and not cleared again, so the layout, the music and the countdown
            // start once.
            m_iLoaded = 1;
            Layout();
            SoundMgr_PlayBgm(kMusic);
            m_fCountdown = kCountdown;
        }
        // Leaving the rival's panel is what finishes the part, seen here on the next pass; nothing
        // waits for VSCHAMP_ENDED.
        if (m_Phase.Phase() > VSCHAMP_RIVAL_PANEL) {
            m_iFinished = 1;
        }
        // The frame that ends the loading falls through to here, so its own delta already counts:
        // at one frame a call, 88 becomes 87 at once. Stopping at exactly 0 keeps the request
        // below from being sent twice.
        if (m_fCountdown > 0.0f) {
            m_fCountdown -= dt;
            if (m_fCountdown <= 0.0f) {
                m_fCountdown = 0.0f;
                const int32_t words[5] = {1, 0, 0, 0, 0};
                ScrDspMgr_Request(kFinalsSlot, 1, words);
            }
        }
        // m_iFinished stays set, so the second flag limits the handover to one frame. A manager
        // that already exists is kept rather than doubled.
        if (m_iFinished && !m_iVsMgrCreated) {
            m_iVsMgrCreated = 1;
            if (g_VsIntro.manager == nullptr) {
                VsMgr_Create(this);
            }
            const GeneralBarParam p(0);
            GeneralBar_SendCommand(0, GENERALBAR_CLOSE, &p);
        }
    }

    void Update() override
    {
        if (!m_iLoaded || m_fCountdown > 0.0f || m_iFinished) {
            return;
        }
        // The rows run before the sprites' update, so a panel built in this frame is also updated
        // in it.
        RunRows(kPhases);
        for (CStepSprite& sprite : m_Sprites) {
            sprite.Update();
        }
        m_Finals.Update(FrameTimer_GetFrameDelta());
    }

    void Draw2() override
    {
        // The same window as in Draw: after the countdown and before VSCHAMP_ENDING.
        if (m_iLoaded && m_fCountdown <= 0.0f && !m_iFinished && m_Phase.Phase() < VSCHAMP_ENDING) {
            m_Finals.Step();
        }
    }

    void Draw() override
    {
        if (!m_iLoaded || m_fCountdown > 0.0f || m_iFinished || m_Phase.Phase() > VSCHAMP_RIVAL_PANEL) {
            return;
        }
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(kLayer);
        for (int32_t side = 0; side < 2; ++side) {
            // The name follows the base sprite's element each frame, so it moves and fades with
            // the panel. A side whose panel is not built yet has no name drawn.
            const SpriteElementValues* e = m_Sprites[side * 4].GetElementValues(kNameElement);
            if (!m_iBuilt[side] || e == nullptr) {
                continue;
            }
            // Keeps the element's alpha and drops its colour: 0x80FFFFFF leaves 0x80000000, which
            // gives 0x80FFFFFF for the white pass and 0x80000000 for the black one.
            const uint32_t alpha = e->colour & 0xFF000000u;
            for (int32_t k = 0; k < 2; ++k) {
                m_Name[side].colourA = m_Name[side].colourB = (k == 0 ? 0xFFFFFFu : 0u) | alpha;
                TextTexture_Draw(&m_Name[side], e->x, e->y, kNameDepth[k], 1, 1, 0);
            }
        }
        for (CStepSprite& sprite : m_Sprites) {
            sprite.Draw(nullptr);
        }
        // The former layer goes back before the finals draw, as only the names and panels belong
        // on kLayer.
        DrawLayer_Select(old);
        m_Finals.Draw();
    }

    // Within a side the order is that of kPanelAnims, and the index side * 4 + n is relied on by
    // Layout, Panel and Draw.
    CStepSprite m_Sprites[8]; // the own side's four, then the rival's
    CTextTexture m_Name[2];
    VsSceneTrack m_Finals;
    // The finals' character layer of each side; Layout moves it to 2 or 4 for a player whose Sex
    // is 1.
    int32_t m_iSideLayer[2] = {1, 3};

    int32_t m_iFinished = 0, m_iVsMgrCreated = 0, m_iLoaded = 0;
    float m_fCountdown = 0.0f, m_fLoadFrames = 0.0f;
    // Set by Panel as it builds a side; Draw reads it to decide whether the side's name may
    // appear.
    int32_t m_iBuilt[2] = {};
    int32_t m_iRank[2] = {};

private:
    // Fetches its charts, animations and textures from the bank, so it must not run before the
    // load wait is over.
    void Layout()
    {
        for (int32_t i = 0; i < 8; ++i) {
            CStepSprite& sprite = m_Sprites[i];
            // The remainder picks the animation for both sides: sprite 5 is the rival's second and
            // takes kPanelAnims[1].
            sprite.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(kPanelAnims[i % 4]),
                         DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
            sprite.SetVisible(0);
        }
        const char* names[2] = {Game_GetMyName(), Game_GetRivalName()};
        for (int32_t side = 0; side < 2; ++side) {
            TextTexture_Init(&m_Name[side], 432, 72);
            TextTexture_SetText(&m_Name[side], 1, names[side] != nullptr ? names[side] : "", 72.0f);
        }
        m_Finals.Load("final", "wz_ev_finals", kSceneLayer);
        PostFilter_SetStrength(0.0f);
        VsIntro_EnsureLightSet(this);
        VsIntro_SetupSeatCamera();
        const CPlayerData* own = Game_GetMyPlayerData();
        const CPlayerData* rival = Game_GetRivalPlayerData();
        m_iSideLayer[0] = own != nullptr && own->m_ICCardData.m_ICChrData.Sex == 1 ? 2 : 1;
        m_iSideLayer[1] = rival != nullptr && rival->m_ICCardData.m_ICChrData.Sex == 1 ? 4 : 3;
        // The scene phase has no step of its own, so the own side has to be shown here already.
        ShowSide(m_iSideLayer[0], 0);
    }
    // The finals show a side's character layer and the shared one, every layer at that value.
    void ShowSide(int32_t layer, int32_t value)
    {
        m_Finals.Show(layer);
        m_Finals.Show(kSharedLayer);
        const int32_t words[5] = {9, 0, 0, 0, 0};
        ScrDspMgr_Request(kFinalsSlot, 3, words);
        m_Finals.Value(-1, value);
    }
    // A side's panel, built once; after its frames the own side's goes on to the rival's side, the
    // rival's ends the finals' part.
    void Panel()
    {
        // Serves both panel phases: 1 / 2 is 0 for the own side, 3 / 2 is 1 for the rival's.
        const int32_t side = m_Phase.Phase() / 2;
        if (!m_iBuilt[side]) {
            // The step runs every frame of its phase; without this flag each frame would start the
            // panel's clips anew.
            m_iBuilt[side] = 1;
            CStepSprite* const sprites[4] = {&m_Sprites[side * 4], &m_Sprites[side * 4 + 1], &m_Sprites[side * 4 + 2],
                                             &m_Sprites[side * 4 + 3]};
            VsChampionship_BuildPanel(sprites, m_iRank[side],
                                      side == 0 ? Game_GetMyPlayerData() : Game_GetRivalPlayerData());
        }
        if (!RowOver()) {
            return;
        }
        if (m_Phase.Phase() == VSCHAMP_RIVAL_PANEL) {
            ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
            ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
            const int32_t words[5] = {};
            ScrDspMgr_Request(kFinalsSlot, 2, words);
        } else {
            for (int32_t i = 0; i < 4; ++i) {
                m_Sprites[i].PlayOnceNow(-1, 1, -1, 0.0f, 0);
            }
            // The switch comes at the end of the own panel, so the pause that follows already
            // shows the rival's character before the rival's panel opens.
            ShowSide(m_iSideLayer[1], kSideValue);
        }
        GoOn();
    }
    void Ending() { GoOn(); }

    static const ScreenPhase<CVsChampionship> kPhases[6];
};

// Each row: the phase, its name, its frames, the phase after, its step each frame. The phases wait
// for "the timer at T" (AtFrames(T)); the timer counts from the load, the scene's 570 frames taking
// in the countdown's 88, which pass before the phases run.
const ScreenPhase<CVsChampionship> CVsChampionship::kPhases[6] = {
    {VSCHAMP_SCENE, "scene", AtFrames(570.0f - kCountdown), VSCHAMP_OWN_PANEL, nullptr},
    {VSCHAMP_OWN_PANEL, "own panel", AtFrames(450.0f), VSCHAMP_PAUSE, &CVsChampionship::Panel},
    {VSCHAMP_PAUSE, "pause", AtFrames(220.0f), VSCHAMP_RIVAL_PANEL, nullptr},
    {VSCHAMP_RIVAL_PANEL, "rival panel", AtFrames(450.0f), VSCHAMP_ENDING, &CVsChampionship::Panel},
    {VSCHAMP_ENDING, "ending", 0.0f, VSCHAMP_ENDED, &CVsChampionship::Ending},
    {VSCHAMP_ENDED, "ended", 0.0f, VSCHAMP_ENDED, nullptr},
};

// Returns 1 if it made a championship and 0 if one is already registered, in which case nothing is
// loaded a second time.
int32_t VsChampionship_Create(PnTask* parent)
{
    if (g_VsIntro.champion != nullptr) {
        return 0;
    }
    // Cleared again in VsChampionship_Release, not in the task's destructor, so the flag outlasts
    // a task that ends by another way.
    g_VsIntro.championship = 1;
    for (const char* g : kGroups) {
        DataBankMgr_ReqLoad(g, 0, 0);
    }
    new CVsChampionship(parent);
    return 1;
}

// Returns 0 with nothing done when no championship is registered, so the flag and the music are
// left as they were.
int32_t VsChampionship_Release()
{
    CVsChampionship* c = g_VsIntro.champion;
    if (c == nullptr) {
        return 0;
    }
    g_VsIntro.championship = 0;
    // The versus intro was created from this task, so it is released before the task is killed.
    if (g_VsIntro.manager != nullptr) {
        VsMgr_Release();
    }
    SoundMgr_StopBgm();
    c->Kill();
    // Kill may delete the task only later; clearing the pointer now lets VsChampionship_IsEnd
    // report the end and VsChampionship_Create start anew at once.
    g_VsIntro.champion = nullptr;
    return 1;
}

// No championship counts as ended. Before the handover the answer is 0; after it the versus intro
// decides. Phase1Pre sets m_iFinished and creates the manager in one call, so the manager is not
// asked before it exists.
int32_t VsChampionship_IsEnd()
{
    const CVsChampionship* c = g_VsIntro.champion;
    if (c == nullptr) {
        return 1;
    }
    return c->m_iFinished ? VsMgr_IsEnd() : 0;
}
