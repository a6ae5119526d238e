// licensetest.cpp -- the rank-licence exam notice
#include "screens/flow/licensetest.h"

#include <algorithm>

#include "app/frametimer.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"

namespace {
// Runs a timed notice that shows the exam's level, its condition and a row of result stamps. The
// constructor copies the player's exam values and requests the bank. Update waits for that bank,
// sets the sprites up once, then runs the state table, whose steps call Show to bring the notice
// in and Close to take it out. The skip bar can cut the notice short, and m_bFinished tells the
// owner when it is over. The stamps hang on the plate's elements and take its fade colour in Draw,
// so they follow the plate.
constexpr char kBank[] = "v2_licensetest";
constexpr char kChart[] = "v2_licensetest/PXC/Wzv2_MatchLicence";
constexpr char kTexture[] = "v2_licensetest/TEX/Wzv2_MatchLicence";
// Element 38 of the plate gives the stamps their colour in Draw. Stamp i is attached to element 46
// + i.
constexpr int32_t kSeRow = 2, kFadeElement = 38, kFirstStampElement = 46;

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, kSeRow, column, 512.0f, 0); }

void SetUp(CSprite* s, const char* anim, int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, priority);
    s->SetPriority(priority);
    s->SetFrame(0.0f);
    s->Evaluate(0);
    // Left hidden after set-up; Show makes the plate and the stamps in use visible.
    s->SetVisible(0);
}
} // namespace

CV2LicenseTest::CV2LicenseTest(PnTask* parent, int32_t priority) : CPhaseTask(parent)
{
    const CPlayerData* own = Game_GetMyPlayerData();
    // Without a player or the game parameters the member defaults stay, and as their level is 1
    // the notice still runs.
    if (own != nullptr && g_pGameParam != nullptr) {
        const PlayerStatus& s = own->m_ICCardData.m_PlayerStatus;
        m_iLevel = std::clamp<int32_t>(s.Licence, 0, 10);
        // Levels count from 1 and the table from 0, so level 3 reads entry 2. The outer clamp
        // keeps the condition within ConditionFrame's ten entries.
        m_iCondition = std::clamp(GameParam_GetLicenceTestContents(std::clamp(m_iLevel - 1, 0, 9)), 0, 9);
        // At most 4, which keeps Show's indices inside the five results and five stamps.
        m_iPlays = std::clamp<int32_t>(s.LicencePlayNum, 0, 4);
        for (int32_t n = 0; n < 5; ++n) {
            m_aResults[n] = own->m_ICCardData.m_PlayData.GetHistory(n);
        }
    }
    m_iPriority = priority;
    if (m_iLevel == 0) {
        // Finished before the bank is requested. The destructor tests the same level before
        // freeing, so m_iLevel must not change to or from 0 after this.
        m_bFinished = 1;
        return;
    }
    DataBankMgr_ReqLoad(kBank, 0, 0);
    SkipBar_Reset();
}

CV2LicenseTest::~CV2LicenseTest()
{
    // Also covers a task destroyed before its close state has run.
    SkipBar_Close(0);
    if (m_iLevel != 0) {
        DataBankMgr_ReqFree(kBank, 0);
    }
}

int32_t CV2LicenseTest::ConditionFrame(int32_t condition)
{
    // The two halves are swapped: conditions 0-4 take frames 5-9, and conditions 5-9 take frames
    // 0-4.
    static const int32_t kFrames[10] = {5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
    return kFrames[std::clamp(condition, 0, 9)];
}

int32_t CV2LicenseTest::StampFrame(int32_t condition, int32_t result)
{
    // Up to condition 4 only result 3 gets frame 1. Above it results 0 and 1 get frame 2 and the
    // rest frame 0, so result 3 gives frame 1 under condition 3 but frame 0 under condition 7.
    if (condition <= 4) {
        return result == 3 ? 1 : 2;
    }
    return result <= 1 ? 2 : 0;
}

void CV2LicenseTest::Show()
{
    if (m_bLayoutReady == 0) {
        return;
    }
    Se("se/slide_in.adx", 498);
    // The slot is kept so that Close can cancel the sound.
    m_iSoundSlot = SoundMgr_QueueSe("se/Extra_Challenge.adx", kSeRow, 240, 0, 12.0f);
    m_Plate.SetVisible(1);
    m_Plate.ClearNextClip();
    m_Plate.SetAutoHide(0);
    m_Plate.SetLoop(1);
    // Clips 3 and 4 each serve as a set of still pictures, one frame per level and per condition.
    // Each is evaluated before the next SetClip replaces it, and the opening clip 0 comes last,
    // followed by clip 2.
    m_Plate.SetClip(3);
    m_Plate.SetFrame(float(m_iLevel - 1));
    m_Plate.Evaluate(0);
    m_Plate.SetClip(4);
    m_Plate.SetFrame(float(ConditionFrame(m_iCondition)));
    m_Plate.Evaluate(0);
    m_Plate.SetClip(0);
    m_Plate.SetFrame(0.0f);
    m_Plate.SetNextClip(2);
    for (int32_t i = 0; i < m_iPlays; ++i) {
        // The history runs from the latest play back, the stamps from the first play on. With
        // three plays, stamp 0 takes result 2 and stamp 2 takes result 0.
        const int32_t r = m_aResults[m_iPlays - 1 - i];
        // The play keeps its place in the row but shows no stamp, so later stamps do not move up.
        if (r >= 4) {
            continue;
        }
        CSprite& st = m_Stamps[i];
        st.SetVisible(1);
        st.SetAutoHide(0);
        st.SetLoop(1);
        st.SetClip(0);
        st.SetFrame(float(StampFrame(m_iCondition, r)));
        st.Evaluate(0);
    }
}

// Each row: its state, its name, the frames it holds, the state after, what it does each frame and
// as its frames end. The notice opens into its stand, or at once into its close on a skip.
const ScreenPhase<CV2LicenseTest> CV2LicenseTest::kStates[] = {
    {LICENSE_START, "start", kNextFrame, LICENSE_OPEN, nullptr},
    {LICENSE_OPEN, "open", kNextFrame, LICENSE_OPEN, &CV2LicenseTest::Open},
    {LICENSE_SHOWN, "shown", 240.0f, LICENSE_CLOSE, &CV2LicenseTest::Shown},
    {LICENSE_CLOSE, "close", kNextFrame, LICENSE_CLOSING, nullptr, nullptr, &CV2LicenseTest::Close},
    {LICENSE_CLOSING, "closing", 60.0f, LICENSE_CLOSING, &CV2LicenseTest::Closing},
};

void CV2LicenseTest::Update()
{
    // A notice that has run its course keeps updating in its closing state; one finished by the
    // constructor never leaves the start state and stops here.
    if (m_bFinished != 0 && m_Phase.Phase() != LICENSE_CLOSING) {
        return;
    }
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        return;
    }
    if (m_bLayoutReady == 0) {
        SetUp(&m_Plate, "v2_licensetest/PXA/Match_LicenceTest", m_iPriority);
        m_Plate.SetClip(2);
        m_Plate.Evaluate(0);
        for (int32_t i = 0; i < 5; ++i) {
            SetUp(&m_Stamps[i], "v2_licensetest/PXA/Match_LicenceTest_Stamp", m_iPriority - 2);
            m_Stamps[i].AttachTo(&m_Plate, kFirstStampElement + i);
        }
        m_bLayoutReady = 1;
        // The state table starts with the next update, so no state step meets sprites that are not
        // set up.
        return;
    }
    RunRows(kStates);
    // The plate shows this frame's picture, then moves on by the frame delta.
    m_Plate.Evaluate(0);
    m_Plate.UpdateScaled(1.0f);
}

void CV2LicenseTest::Open()
{
    if (RowOver()) {
        SkipBar_Open(2000, 932.0f, 688.0f);
        Show();
        // Show has already run here even on a skip, so Close finds a visible plate and a sound
        // slot to cancel.
        ChangePhase(kStates, SkipBar_CheckSkip() != 0 ? LICENSE_CLOSE : LICENSE_SHOWN);
    }
}

void CV2LicenseTest::Shown()
{
    if (SkipBar_CheckSkip() != 0) {
        // Leaves for the close state before the 240 frames are up.
        GoOn();
    }
}

void CV2LicenseTest::Close()
{
    SkipBar_Close(0);
    Se("se/slide_out.adx", 499);
    SoundMgr_CancelQueuedSe(m_iSoundSlot);
    m_Plate.SetLoop(0);
    m_Plate.ClearNextClip();
    m_Plate.SetClip(1);
    m_Plate.SetFrame(0.0f);
    m_Plate.SetAutoHide(1);
    // The stamps vanish at once, while the plate still plays its closing clip 1.
    for (CSprite& st : m_Stamps) {
        st.SetVisible(0);
    }
}

// Finished; the state stays, its frames counted again.
void CV2LicenseTest::Closing()
{
    if (RowOver()) {
        m_bFinished = 1;
        ChangePhase(kStates, LICENSE_CLOSING);
    }
}

void CV2LicenseTest::Draw()
{
    if (m_bLayoutReady == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    if (m_Plate.IsVisible() != 0) {
        m_Plate.Draw(nullptr);
    }
    const SpriteElementState* fade = m_Plate.GetElementState(kFadeElement);
    for (CSprite& st : m_Stamps) {
        if (st.IsVisible() == 0 || fade == nullptr) {
            continue;
        }
        // The colour holds red in the lowest byte and alpha in the highest: 0x80FFFFFF gives red,
        // green and blue 1.0 and alpha 128/255, about 0.5.
        const uint32_t c = fade->colour;
        st.SetRed(float(c & 0xFF) / 255.0f);
        st.SetGreen(float((c >> 8) & 0xFF) / 255.0f);
        st.SetBlue(float((c >> 16) & 0xFF) / 255.0f);
        st.SetAlpha(float((c >> 24) & 0xFF) / 255.0f);
        st.Draw(nullptr);
    }
    DrawLayer_Select(old);
}
