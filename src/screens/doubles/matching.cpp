// matching.cpp -- the pair matching screen: building, the state table, the search with its time
// limit and count-down, the proposal, the pairing effect, the characters' touches, the drawing,
// and the global operations the game flow calls
#include "screens/doubles/matching.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/standins.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/doubles/internal/matching_internal.h"
#include "screens/flow/flowsprites.h"
#include "screens/items/bonuschance.h"

using namespace dmatch;

// Runs the pair matching screen as a table of states stepped once a frame. Update waits for the
// two banks, builds the sprites and the scene, then steps the table, the time and the plates. Some
// rows end by their frame count, while others wait for a touch or for a call from the game flow,
// such as ShowPartner or SetPartnerAnswer. The touches and those calls meet in a few shared
// members: the state, the time left, the searching flag and the answer. The free functions at the
// end pass the game flow's calls to the one live screen through g_screen, and return a fixed
// result or do nothing when there is none.
const char* const kDoublesRelationWords[6] = {"友達", "カップル", "家族", "同僚", "師弟", "Zg×Zg仲間"};

namespace {

constexpr char kBank[] = "doublesmatching";
constexpr char kSceneBank[] = "storefight12ab";
constexpr char kMatchingSheet[] = "Wzv3_Doubles_Matching";
constexpr char kProfileSheet[] = "Wzv3_Doubles_Profile";
constexpr char kTouchSearch[] = "matching/doubles0";
constexpr char kTouchQuestion[] = "matching/doubles1";
constexpr char kTouchChara[] = "matching/doubles_chara";
constexpr int32_t kPlateKind = 8, kPlatePriority = 4992, kPlateElement = 7;
constexpr int32_t kWindowTextElement = 11;
// The floor of the search limit in seconds, whereas the next two constants are in frames.
constexpr float kMinSearchSeconds = 10.0f;
// In frames, as m_fTimeLeft is: each retry takes one second off the limit.
constexpr float kRetryCost = 60.0f;
constexpr float kAnswerItself = 420.0f;
constexpr int32_t kSearchCaption = 29;

struct SpriteDef {
    const char* anim;
    int32_t priority;
};
// Row i belongs to m_Sprites[i], since Build walks both by the same index. A sprite added to the
// enumeration needs its row at the same place here, and on the right side of DM_PROFILE_WINDOW,
// because that index decides which sheet the name is looked up in.
const SpriteDef kSprites[DM_SPRITES] = {
    {"DoublesMatching_PlayerBase", 4998},    {"DoublesMatching_PartnerBase", 4996},
    {"DoublesMatching_text_01", 4996},       {"DoublesMatching_Button", 4994},
    {"DoublesMatching_Question", 5000},      {"DoublesMatching_Time", 4998},
    {"DoublesMatching_Effect", 4990},        {"DoublesMatching_Window", 4000},
    {"DoublesMatching_Button_Yes", 3998},    {"DoublesMatching_Button_NO", 3998},
    {"DoublesProfile_CheckWindow_01", 3980}, {"DoublesProfile_NameWindow", 3978},
    {"Doubles_name_Button", 3976},           {"DoublesProfile_OkButton", 3974},
    {"DoublesProfile_Button_01", 3972},      {"DoublesProfile_Button_02", 3970},
    {"DoublesProfile_Button_03", 3968},      {"DoublesProfile_Button_04", 3966},
    {"DoublesProfile_Button_05", 3964},      {"DoublesProfile_Button_06", 3962},
    {"DoublesProfile_CheckWindow_02", 3960}, {"DoublesProfile_CheckButton_Yes", 3958},
    {"DoublesProfile_CheckButton_NO", 3956}, {"DoublesProfile_CheckWindow_03", 3954},
};

// The constructor sets it and the destructor clears it, but DoublesMatching_Delete clears it at
// once, so that the getters answer as without a screen from that call on.
CDoublesMatching* g_screen = nullptr;

void GeneralBar(int32_t part, int32_t command, int32_t value)
{
    const GeneralBarParam p{value};
    App_Links().GeneralBar_SendCommand(part, command, &p);
}

void StopAvatars()
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
}

// A missing player or missing character data counts as not female. OwnLayer therefore falls back
// to the male layer, while PartnerLayer tests for both cases itself because it wants the female
// layer then.
bool IsFemale(CPlayerData* p)
{
    const CICCardChrData* c = p != nullptr ? Game_GetCharaData(p) : nullptr;
    return c != nullptr && qscene::IsFemale(c) != 0;
}

} // namespace

namespace dmatch {

void Se(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

void Shown(CSprite& s, int32_t a, int32_t b) { FlowSprite_Open(&s, a, b); }

// The clip queued by an earlier Shown is cleared first, or it would follow this one. With looping
// and hiding off, the sprite stays visible on the clip's last frame, as a pressed button should
// until the question closes.
void Once(CSprite& s, int32_t clip)
{
    s.SetVisible(1);
    s.ClearNextClip();
    s.SetClip(clip);
    s.SetFrame(0.0f);
    s.SetLoop(0);
    s.SetAutoHide(0);
}

// CloseQuestionLater comes here every frame once its row is over. Without the test the closing
// clip would be started anew each time and never reach its end.
void CloseUnless(CSprite& s, int32_t clip)
{
    if (s.GetClip() != clip) {
        FlowSprite_Close(&s, clip);
    }
}

} // namespace dmatch

// Only requests the banks and sets what needs no bank data. Sprites, model and tracks have to wait
// for Build, which Update calls once both banks are loaded.
CDoublesMatching::CDoublesMatching(PnTask* parent) : CPhaseTask(parent)
{
    TouchArea_Init(&m_Touch);
    TouchArea_Init(&m_CharaTouch);
    for (CSprite& s : m_Sprites) {
        s.SetVisible(0);
    }
    g_screen = this;
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad(kSceneBank, 0, 0);
    m_iComAllowed = GameParam_GetW_OutPartnerSearchOnOff(0) != 0 ? 1 : 0;
    // The search limit: the second to the seventh value of the shop's join time-outs, in seconds.
    float seconds = 0.0f;
    // k / 6 and k % 6 turn the running number into row and column: 1 to 5 give (0,1) to (0,5), and
    // 6 gives (1,0). The value at (0,0) is left out of the sum.
    for (int32_t k = 1; k <= 6; ++k) {
        seconds += float(GameParam_GetPartyJoinTimeOutShop(k / 6, k % 6));
    }
    // Seconds become frames here. With a sum of 0 the floor applies: (10 - 0.1) x 60 = 594 frames,
    // so the whole seconds start at 9. A sum of 30 gives 1794 frames.
    m_fTimeLeft = (std::max(seconds, kMinSearchSeconds) - 0.1f) * 60.0f;
    TouchArea_SetGroup(&m_Touch, kTouchSearch);
    TouchArea_SetGroup(&m_CharaTouch, kTouchChara);
    ScreenFade_Start(1, 2, 8.0f);
    GuideMgr_FadeOut();
    if (ChrCosPartList_GetInstance() != nullptr) {
        // The partner's half waits for the partner's profile; the own half carries the own parts
        // a pair present may give the partner.
        ChrCosPartList_SetLocked(1, 0);
        ChrCosPartList_Clear(1);
        if (BonusChance_GetParam() != nullptr) {
            ChrCosPartList_SetLocked(0, 0);
            ItemLottery_FillPartList(BonusChance_GetParam(), ChrCosPartList_GetInstance());
        }
    }
}

// Undoes the constructor's and Build's work in any state, also when the banks never finished
// loading and there is no model, track or plate yet.
CDoublesMatching::~CDoublesMatching()
{
    if (ChrCosPartList_GetInstance() != nullptr) {
        ChrCosPartList_SetLocked(1, 1);
        ChrCosPartList_SetCurrentFromSeat(1, 1);
    }
    GuideMgr_FadeOut();
    GeneralBar(1, GENERALBAR_CHANGE, -1);
    GeneralBar(2, GENERALBAR_CHANGE, -1);
    FreeTextTexture(m_pPairName);
    FreeTextTexture(m_pRelationText);
    StopAvatars();
    // The tracks go before the model they were bound to, the same order as in Build.
    qscene::DeleteTracks(m_pTracks);
    qscene::DeleteModel(m_pModel);
    ReleasePlate(0);
    ReleasePlate(1);
    DataBankMgr_ReqFree(kBank, 0);
    DataBankMgr_ReqFree(kSceneBank, 0);
    TouchArea_Destroy(&m_Touch);
    TouchArea_Destroy(&m_CharaTouch);
    // Not the one of its kind of the screen base: its end is 0 without a screen.
    if (g_screen == this) {
        g_screen = nullptr;
    }
}

CDoublesMatching* DoublesMatching_Get() { return g_screen; }

// Order and relationship in one number, the relationship in the part below 256. Order 2 with
// relationship 3 gives 2 x 256 + 3 = 515. A relationship outside 0 to 5, the range of
// kDoublesRelationWords, is replaced by the value for none.
int32_t CDoublesMatching::Packed() const
{
    return m_iOrder * 256 +
           (m_iRelationship >= 0 && m_iRelationship <= 5 ? m_iRelationship : DOUBLESMATCHING_NO_RELATION);
}

// Runs for the first search and again after each Retry, which resets m_iSetUp. It must therefore
// cope with what the last search left: motions are stopped and the old tracks and model deleted
// before new ones are made.
void CDoublesMatching::Build()
{
    for (int32_t i = 0; i < DM_SPRITES; ++i) {
        FlowSprite_SetUp(&m_Sprites[i], kBank, i < DM_PROFILE_WINDOW ? kMatchingSheet : kProfileSheet, kSprites[i].anim,
                         0, kSprites[i].priority);
    }
    m_Sprites[DM_QUESTION].AttachTo(&m_Sprites[DM_TEXT], 1);
    m_Sprites[DM_TIME].AttachTo(&m_Sprites[DM_TEXT], 1);
    // Clip 1 of the time sprite is used as a scale on which the frame number is the seconds left.
    // Here it is put at 0 until OpenSearch sets the real time.
    FlowSprite_EvaluateAt(&m_Sprites[DM_TIME], 1, 0.0f);
    m_iNamePressed = 0;
    GeneralBar(1, GENERALBAR_OPEN, kSearchCaption);
    StopAvatars();
    qscene::DeleteTracks(m_pTracks);
    qscene::DeleteModel(m_pModel);
    m_pModel = qscene::BuildModel(kSceneBank, "Store_Match");
    for (int32_t i = 0; i < 2; ++i) {
        m_pTracks[i] = qscene::BindTrack(m_pModel, i);
    }
    OwnLayer();
    m_iSetUp = 1;
}

void CDoublesMatching::OwnLayer()
{
    if (m_pTracks[0] == nullptr) {
        return;
    }
    const int32_t layer = IsFemale(Game_GetMyPlayerDataSafe()) ? SCENE_OWN_FEMALE : SCENE_OWN_MALE;
    m_pTracks[0]->SetLayerActive(layer, 1);
    m_pTracks[0]->SetElementValue(layer, 1, ACTION_APPEAR);
    m_pTracks[0]->SetLayerActive(SCENE_ALWAYS, 0);
}

// The partner's layer: 4 (female) also without the partner's record.
void CDoublesMatching::PartnerLayer()
{
    if (m_pTracks[1] == nullptr) {
        return;
    }
    CPlayerData* partner = Game_GetRivalPlayerData();
    const int32_t layer = partner == nullptr || Game_GetCharaData(partner) == nullptr || IsFemale(partner)
                              ? SCENE_PARTNER_FEMALE
                              : SCENE_PARTNER_MALE;
    // Both partner layers are ended first. A partner shown before may have used the other one, and
    // would otherwise stay in the scene beside the new partner.
    m_pTracks[1]->EndLayer(SCENE_PARTNER_MALE, 0);
    m_pTracks[1]->EndLayer(SCENE_PARTNER_FEMALE, 0);
    m_pTracks[1]->SetLayerActive(layer, 1);
    m_pTracks[1]->SetElementValue(layer, 1, ACTION_APPEAR);
}

// The index is both the slot in m_pPlates and the seat given to the plate. Releasing first makes
// repeated calls fine: OpenSearch makes plate 0 again after each retry.
void CDoublesMatching::NewPlate(int32_t i)
{
    ReleasePlate(i);
    m_pPlates[i] = new CNamePlateV2();
    m_pPlates[i]->Init(kPlateKind);
    m_pPlates[i]->SetPlayer(i, 1, 0);
    m_pPlates[i]->SetPriority(kPlatePriority);
    m_pPlates[i]->Open();
}

void CDoublesMatching::ReleasePlate(int32_t i)
{
    if (m_pPlates[i] != nullptr) {
        m_pPlates[i]->Release();
        delete m_pPlates[i];
        m_pPlates[i] = nullptr;
    }
}

// Called as the start row ends, so after a retry it opens the view again with the time that is
// left, not with the full limit.
void CDoublesMatching::OpenSearch()
{
    for (int32_t i : {DM_PLAYER_BASE, DM_PARTNER_BASE, DM_TEXT, DM_QUESTION}) {
        Shown(m_Sprites[i], 0, 1);
    }
    CSprite& com = m_Sprites[DM_COM];
    com.SetVisible(1);
    // This only changes how the button looks. The clips started next are the same in both cases,
    // and SearchTouch tests the two flags itself before it takes a press.
    if (m_iComAllowed == 0 || m_iComChosen != 0) {
        FlowSprite_EvaluateAt(&com, 4, 0.0f);
    }
    Shown(com, 0, 1);
    CSprite& time = m_Sprites[DM_TIME];
    time.SetVisible(1);
    FlowSprite_EvaluateAt(&time, 1, m_fTimeLeft / 60.0f);
    Shown(time, 0, 1);
    NewPlate(0);
    m_iSearching = 1;
}

// Called by the game flow when a partner is found. A non-zero again forgets the COM choice, so
// that the button can be pressed in a later search. Clearing m_iSearching also stops the
// count-down sounds. The question follows by itself, since the state entered here leads straight
// to AskToPair.
void CDoublesMatching::ShowPartner(int32_t again)
{
    if (again != 0) {
        m_iComChosen = 0;
    }
    CPlayerData* partner = Game_GetRivalPlayerData();
    if (partner != nullptr && Game_GetCharaData(partner) != nullptr) {
        ChrMgr_SetCustomData(1, Game_GetCharaData(partner));
    }
    ChrMgr_SetCharacter(1);
    Se("se/Dodai_Up.adx", 231);
    PartnerLayer();
    NewPlate(1);
    m_iPartnerShown = 1;
    m_iSearching = 0;
    Go(DM_STATE_PARTNER_SHOWN);
}

// Shared by the touches and the time-out. m_iAnswer becomes 1 for yes and 2 for no, and 0 stays
// reserved for unanswered. After a no the partner's plate is only closed, so its closing can still
// be seen; Retry or the destructor releases it.
void CDoublesMatching::Answer(int32_t yes)
{
    if (yes != 0) {
        Se("se/20_Kettei.adx", 22);
        Once(m_Sprites[DM_YES], 3);
        m_iAnswer = 1;
        ChangePhase(kStates, DM_STATE_ANSWERED_YES);
        return;
    }
    Se("se/Cancel.adx", 217);
    Once(m_Sprites[DM_NO], 3);
    m_iAnswer = 2;
    const int32_t layer = IsFemale(Game_GetRivalPlayerData()) ? SCENE_PARTNER_FEMALE : SCENE_PARTNER_MALE;
    if (m_pTracks[1] != nullptr) {
        m_pTracks[1]->SetElementValue(layer, 1, ACTION_FAILED);
    }
    if (m_pPlates[1] != nullptr) {
        m_pPlates[1]->Close();
    }
    m_iPartnerShown = 0;
    ChangePhase(kStates, DM_STATE_ANSWERED_NO);
}

// Acts only while the own answer is given and the outcome open. In other states nothing changes
// and the state is just returned. An own no gives no pair whatever the partner said. An own yes
// needs the partner's yes, and with the partner's no the result is 0 instead of the earlier state.
int32_t CDoublesMatching::SetPartnerAnswer(int32_t partnerYes, int32_t keepCharacters)
{
    const int32_t before = m_Phase.Phase();
    if (before == DM_STATE_ANSWERED_NO) {
        ChangePhase(kStates, DM_STATE_PAIR_NOT_FORMED);
    } else if (before == DM_STATE_ANSWERED_YES) {
        if (partnerYes == 0) {
            ChangePhase(kStates, DM_STATE_PAIR_NOT_FORMED);
            return 0;
        }
        GeneralBar(1, GENERALBAR_CHANGE, -1);
        ChangePhase(kStates, DM_STATE_PAIR_FORMED);
        // The pairing movement is played only when the caller does not ask to keep the characters
        // as they are.
        if (keepCharacters == 0) {
            for (CAnimTrack* t : m_pTracks) {
                if (t != nullptr) {
                    t->SetElementValue(-1, 1, ACTION_PAIRED);
                }
            }
        }
    }
    return before;
}

// Starts the next search on the remaining time. Clearing m_iSetUp makes Update build the scene
// again, and DoublesMatching_IsReady returns 0 until that is done. The answer must go back to 0,
// or AnswerItself would take the next question as already answered. The count-down value is kept,
// so seconds already sounded are not repeated.
void CDoublesMatching::Retry()
{
    m_fTimeLeft -= kRetryCost;
    Go(DM_STATE_SEARCH_START);
    ReleasePlate(1);
    m_iPartnerShown = 0;
    m_iSearching = 1;
    m_iSetUp = 0;
    m_iFinished = 0;
    m_iAnswer = 0;
    TouchArea_SetGroup(&m_Touch, kTouchSearch);
}

void CDoublesMatching::CloseQuestion()
{
    for (int32_t i : {DM_WINDOW, DM_YES, DM_NO}) {
        CloseUnless(m_Sprites[i], 1);
    }
    GuideMgr_FadeOut();
}

void CDoublesMatching::TimeUp()
{
    m_fTimeLeft = 0.0f;
    Go(DM_STATE_ENDING);
}

void CDoublesMatching::End() { Go(DM_STATE_ENDING); }

// The question is closed here because the "pair formed" row, unlike the other rows after an
// answer, has no step that closes it.
void CDoublesMatching::PairingEffect()
{
    CloseQuestion();
    Se("se/Docking.adx", 229);
    for (int32_t i : {DM_PLAYER_BASE, DM_PARTNER_BASE, DM_TEXT, DM_COM, DM_QUESTION, DM_TIME}) {
        FlowSprite_Close(&m_Sprites[i], 2);
    }
    // The effect has no opening or loop: playing its clip 0 as a closing clip shows it once and
    // hides it at the end.
    FlowSprite_Close(&m_Sprites[DM_EFFECT], 0);
}

// Each state's frames ("after n": once the state time, counted after the steps and the touches,
// exceeds n), the state after and what the state does as it ends; a row whose state after is its
// own repeats its action each frame once its frames have passed. A state without frames waits for
// the game flow or a touch. The profile's rows are its half's (profile.cpp).
const ScreenPhase<CDoublesMatching> CDoublesMatching::kStates[] = {
    {DM_STATE_SEARCH_START, "start of a search", kNextFrame, DM_STATE_SEARCH_OPENING, nullptr, nullptr,
     &CDoublesMatching::OpenSearch},
    {DM_STATE_SEARCH_OPENING, "search view opening", 10.0f, DM_STATE_SEARCHING, nullptr, nullptr,
     &CDoublesMatching::SearchTouchGroup},
    {DM_STATE_SEARCHING, "searching", 0.0f, DM_STATE_PARTNER_SHOWN, nullptr, nullptr, nullptr,
     &CDoublesMatching::SearchTouch},
    {DM_STATE_PARTNER_SHOWN, "partner shown", 0.0f, DM_STATE_QUESTION, &CDoublesMatching::AskToPair},
    {DM_STATE_QUESTION, "question", kAnswerItself, DM_STATE_QUESTION, &CDoublesMatching::AnswerItself, nullptr, nullptr,
     &CDoublesMatching::QuestionTouch},
    {DM_STATE_ANSWERED_YES, "own answer yes", 20.0f, DM_STATE_ANSWERED_YES, &CDoublesMatching::CloseQuestionLater},
    {DM_STATE_ANSWERED_NO, "own answer no", 20.0f, DM_STATE_ANSWERED_NO, &CDoublesMatching::CloseQuestionLater},
    {DM_STATE_PAIR_FORMED, "pair formed", 20.0f, DM_STATE_EFFECT_SHOWN, nullptr, nullptr,
     &CDoublesMatching::PairingEffect},
    {DM_STATE_PAIR_NOT_FORMED, "pair not formed", 20.0f, DM_STATE_PAIR_NOT_FORMED,
     &CDoublesMatching::CloseQuestionLater},
    {DM_STATE_EFFECT_SHOWN, "pair formed, effect shown", 0.0f, DM_STATE_PROFILE_START, nullptr},
    {DM_STATE_ENDING, "ending", 30.0f, DM_STATE_FADING, nullptr, nullptr, &CDoublesMatching::FadeOut},
    {DM_STATE_PROFILE_START, "profile start", 0.0f, DM_STATE_PROFILE_OPENING, &CDoublesMatching::StartProfileView},
    {DM_STATE_PROFILE_OPENING, "profile view opening", 15.0f, DM_STATE_PROFILE_SELECTION, nullptr, nullptr,
     &CDoublesMatching::ProfileTouchGroup},
    {DM_STATE_PROFILE_SELECTION, "profile selection", 0.0f, DM_STATE_PROFILE_DECIDED, nullptr, nullptr, nullptr,
     &CDoublesMatching::SelectionTouch},
    {DM_STATE_PROFILE_DECIDED, "decided here, waiting", 0.0f, DM_STATE_CONFIRMATION_OPENING, nullptr},
    {DM_STATE_CONFIRMATION_OPENING, "confirmation opening", 15.0f, DM_STATE_CONFIRMATION, nullptr, nullptr,
     &CDoublesMatching::ConfirmationTouchGroup},
    {DM_STATE_CONFIRMATION, "confirmation of the profile", 0.0f, DM_STATE_REGISTERED, &CDoublesMatching::ConfirmItself,
     nullptr, nullptr, &CDoublesMatching::ConfirmationTouch},
    {DM_STATE_REGISTERED, "registered", 15.0f, DM_STATE_FINAL_WINDOW, nullptr},
    {DM_STATE_FINAL_WINDOW, "final window", 180.0f, DM_STATE_FINAL_CLOSING, nullptr, nullptr,
     &CDoublesMatching::CloseFinalWindow},
    {DM_STATE_FINAL_CLOSING, "final window closing", 30.0f, DM_STATE_FADING, nullptr, nullptr,
     &CDoublesMatching::FadeOut},
    {DM_STATE_FADING, "fading out", 60.0f, DM_STATE_FADING, &CDoublesMatching::FadeOutEnd},
};

void CDoublesMatching::SearchTouchGroup() { TouchArea_SetGroup(&m_Touch, kTouchSearch); }

// The question with its yes and no buttons, and its guide.
void CDoublesMatching::AskToPair()
{
    for (int32_t i : {DM_WINDOW, DM_YES, DM_NO}) {
        Shown(m_Sprites[i], 0, 2);
    }
    GuideMgr_FadeIn(6);
    TouchArea_SetGroup(&m_Touch, kTouchQuestion);
    GoOn();
}

// Unanswered for 420 frames: as a yes.
void CDoublesMatching::AnswerItself()
{
    if (RowOver() && m_iAnswer == 0) {
        Answer(1);
    }
}

// After 20 frames the question closes (each frame, until the game flow moves the state on).
void CDoublesMatching::CloseQuestionLater()
{
    if (RowOver()) {
        CloseQuestion();
    }
}

void CDoublesMatching::FadeOut() { ScreenFade_Start(2, 1, 8.0f); }

// The state leads to itself and the flag stays set, so the game flow can pick it up in any later
// frame through DoublesMatching_IsFinished.
void CDoublesMatching::FadeOutEnd()
{
    if (RowOver()) {
        m_iFinished = 1;
    }
}

void CDoublesMatching::StepSprites(float dt)
{
    for (int32_t i = 0; i < DM_SPRITES; ++i) {
        CSprite& s = m_Sprites[i];
        // On clip 1 the frame is set from the time and Update is skipped, which would otherwise
        // let the clip run on its own. With 594 frames left the sprite stands at 9.9. While
        // opening on clip 0 it plays like the others.
        if (i == DM_TIME && s.GetClip() == 1) {
            s.SetFrame(m_fTimeLeft / 60.0f);
            s.Evaluate(0);
            continue;
        }
        s.Update(dt);
        s.Evaluate(0);
    }
    CSprite& button = m_Sprites[DM_NAME_BUTTON];
    CSprite& window = m_Sprites[DM_NAME_WINDOW];
    // The name button returns to its idle loop only when both its own press clip and the window's
    // clip 3 or 4 have ended. Until then m_iNamePressed stays set.
    if (m_iNamePressed != 0 && button.GetClip() == 3 && button.IsEnd() &&
        (window.GetClip() == 3 || window.GetClip() == 4) && window.IsEnd()) {
        button.SetClip(1);
        button.SetFrame(0.0f);
        button.SetLoop(1);
        m_iNamePressed = 0;
    }
}

void CDoublesMatching::StepTime(float dt)
{
    // The search time stands still until the time sprite has finished opening and reached clip 1,
    // so the opening costs the player nothing. It may fall below 0 here, while the profile
    // selection stops it at 0.
    if (m_Phase.Phase() == DM_STATE_SEARCHING && m_Sprites[DM_TIME].GetClip() == 1) {
        m_fTimeLeft -= dt;
    } else if (m_Phase.Phase() == DM_STATE_PROFILE_SELECTION) {
        m_fTimeLeft = std::max(0.0f, m_fTimeLeft - dt);
        GeneralBar(2, GENERALBAR_CHANGE, int32_t(m_fTimeLeft / 60.0f));
    }
    if (m_iSearching != 0) {
        // The time is held at 0 or above for the sounds. A negative value could otherwise give -1
        // seconds, which is below a finished count-down of 0 and would set the sounds off again.
        const int32_t seconds = int32_t(std::max(m_fTimeLeft, 0.0f) / 60.0f);
        // One sound and one step down for each second passed. With m_iCountDown at 5, falling to 4
        // whole seconds plays the first sound; at 4, falling to 3 plays the second. After a larger
        // jump the steps are caught up one a frame.
        if (seconds < m_iCountDown) {
            Se(m_iCountDown > 4 ? "se/count_down1.adx" : "se/count_down2.adx", m_iCountDown > 4 ? 388 : 389);
            m_iCountDown -= 1;
        }
    }
}

// A touch once the time is up ends the search; else the COM button, while it may be pressed.
void CDoublesMatching::SearchTouch()
{
    if (!m_bHit) {
        return;
    }
    if (m_fTimeLeft <= 0.0f) {
        m_iSearching = 0;
    } else if (m_iSearching != 0 && m_iComChosen == 0 && m_iComAllowed != 0 && m_Sprites[DM_COM].GetClip() == 1 &&
               TouchArea_IsHit(&m_Touch, "com") != 0) {
        Se("se/20_Kettei.adx", 22);
        Once(m_Sprites[DM_COM], 3);
        m_iSearching = 0;
        m_iComChosen = 1;
    }
}

void CDoublesMatching::QuestionTouch()
{
    if (m_bHit && TouchArea_IsHit(&m_Touch, "yes") != 0) {
        Answer(1);
    } else if (m_bHit && TouchArea_IsHit(&m_Touch, "no") != 0) {
        Answer(0);
    }
}

void CDoublesMatching::SelectionTouch() { SelectionInput(m_bHit); }

void CDoublesMatching::ConfirmationTouch() { ConfirmationInput(m_bHit); }

void CDoublesMatching::CharacterTouches()
{
    if (TouchArea_HitTest(&m_CharaTouch) == 0) {
        return;
    }
    // Seat 1 can be touched only while a partner is shown.
    for (int32_t seat = 0; seat < (m_iPartnerShown != 0 ? 2 : 1); ++seat) {
        int32_t id = -1;
        if (m_pTracks[seat] == nullptr ||
            TouchArea_GetHitId(&m_CharaTouch, seat == 0 ? "touch" : "touch_2p", &id) == 0 || id < 0) {
            continue;
        }
        Se("motion/Motion_08.adx", 7);
        // A draw below 5 gives the rare movement whatever part was touched. Otherwise ids 0 to 3
        // give actions 7000 to 7003, and a higher id gives -1: the sound has played but the
        // character does not move.
        const int32_t action = int32_t(jbRandomInt(100)) < 5 ? ACTION_TOUCH_RARE : id <= 3 ? ACTION_TOUCH + id : -1;
        if (action >= 0) {
            // Computes the scene's layer number from seat and sex: seat 0 gives 1 or 2, seat 1
            // gives 3 or 4. A female partner is 1 + 2 + 1 = 4, SCENE_PARTNER_FEMALE.
            const int32_t layer = 1 + 2 * seat + (ChrMgr_IsMale(seat) != 0 ? 0 : 1);
            m_pTracks[seat]->SetElementValue(layer, 1, action);
        }
    }
}

void CDoublesMatching::Update()
{
    if (!DataBankMgr_IsLoaded(kBank) || !DataBankMgr_IsLoaded(kSceneBank)) {
        return;
    }
    if (m_iSetUp == 0) {
        Build();
        // The frame that builds does nothing else, so the first row starts counting in the next
        // one.
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    // The state time counts after the steps, the sprites and the touches (the panel's hit or none,
    // which the rows' late touches read).
    RunRows(kStates, [&] {
        StepSprites(dt);
        for (CAnimTrack* t : m_pTracks) {
            qscene::UpdateIn(t, 49);
        }
        m_bHit = TouchArea_HitTest(&m_Touch) != 0;
        CharacterTouches();
    });
    // Runs after the rows, so the time is counted by the state this frame ended in. A search that
    // ended in this frame loses no more time.
    StepTime(dt);
    for (CNamePlateV2* p : m_pPlates) {
        if (p != nullptr) {
            p->Update();
        }
    }
}

void CDoublesMatching::Draw()
{
    if (m_iSetUp == 0) {
        return;
    }
    {
        // The scope lasts to the end of this inner block, so the tracks and texts below are drawn
        // outside it.
        const QuizDrawScope scope(61);
        for (int32_t i : {DM_PLAYER_BASE, DM_PARTNER_BASE, DM_TEXT, DM_COM, DM_EFFECT}) {
            m_Sprites[i].Draw(nullptr);
        }
        jbMatrix up, id;
        jbIdentityMatrix(&id);
        // The question and time sprites are drawn with their own offset of 77 in y, which is why
        // the loop above leaves them out.
        jbTranslateMatrixXYZ(&up, &id, 0.0f, 77.0f, 0.0f);
        m_Sprites[DM_QUESTION].Draw(&up);
        m_Sprites[DM_TIME].Draw(&up);
        for (int32_t i = DM_WINDOW; i < DM_SPRITES; ++i) {
            m_Sprites[i].Draw(nullptr);
        }
        const int32_t bases[2] = {DM_PLAYER_BASE, DM_PARTNER_BASE};
        for (int32_t i = 0; i < 2; ++i) {
            float xy[2];
            // A plate is drawn where element 7 of its base sprite stands. When that element is
            // missing or hidden there is no position, so the plate disappears together with its
            // base.
            if (m_pPlates[i] != nullptr && ElementXY(m_Sprites[bases[i]], kPlateElement, xy)) {
                m_pPlates[i]->Draw(xy);
            }
        }
    }
    for (CAnimTrack* t : m_pTracks) {
        qscene::DrawIn(t, 49);
    }
    DrawTexts();
}

// Draws nothing itself but steps the tracks, inside the same scope number 49 that Update and Draw
// hand to the scene's helpers.
void CDoublesMatching::Draw2()
{
    if (m_iSetUp == 0) {
        return;
    }
    const QuizDrawScope scope(49);
    for (CAnimTrack* t : m_pTracks) {
        if (t != nullptr) {
            t->Step();
        }
    }
}

void CDoublesMatching::DrawTexts()
{
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetMaxColumns(38);
    const CSprite& window = m_Sprites[DM_WINDOW];
    float xy[2];
    if (window.IsVisible() && ElementXY(window, kWindowTextElement, xy)) {
        FontPrint_SetOverflow(0);
        // The text takes the alpha of the window's element 0, so it fades in and out with the
        // window instead of standing there alone.
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, ElementAlpha(window, 0));
        FontPrint_SetPriority(window.GetPriority() - 2);
        // The partner's name came from another cabinet: a full name field has no terminator.
        const CPlayerData* partner = Game_GetRivalSeat() >= 0 ? Game_GetRivalPlayerData() : nullptr;
        FontPrint_SetSize(40, 40);
        // The string NameOf returns lives until the end of this statement, so its c_str() may be
        // used in this call but not be kept for later.
        FontPrint_PrintfF(xy[0], xy[1] - 24.0f, "%s", partner != nullptr ? NameOf(partner).c_str() : "この方");
        FontPrint_SetSize(34, 34);
        FontPrint_PrintfF(xy[0], xy[1] + 20.0f, "%s", "とペアを組みますか？");
    }
    DrawProfileTexts();
}

// ---- global operations

void DoublesMatching_Create(PnTask* parent)
{
    if (g_screen == nullptr) {
        new CDoublesMatching(parent);
    }
}

void DoublesMatching_Delete()
{
    if (g_screen != nullptr) {
        g_screen->Kill();
        g_screen = nullptr;
    }
}

int32_t DoublesMatching_IsReady() { return g_screen != nullptr ? g_screen->m_iSetUp : 0; }
// In frames, not seconds: 594 means 9.9 seconds. It can be negative after a late retry.
float DoublesMatching_GetTime() { return g_screen != nullptr ? g_screen->m_fTimeLeft : 0.0f; }
int32_t DoublesMatching_IsSearching() { return g_screen != nullptr ? g_screen->m_iSearching : 0; }
int32_t DoublesMatching_IsFinished() { return g_screen != nullptr ? g_screen->m_iFinished : 0; }
int32_t DoublesMatching_GetAnswer()
{
    return g_screen != nullptr ? g_screen->m_iAnswer : StandIn_Answer("DoublesMatching_GetAnswer", 1);
}
// Gives 1 without a screen, unlike the four getters above that give 0.
int32_t DoublesMatching_GetCheckAnswer() { return g_screen != nullptr ? g_screen->m_iCheckAnswer : 1; }

void DoublesMatching_ShowPartner(int32_t again)
{
    if (g_screen != nullptr) {
        g_screen->ShowPartner(again);
    }
}

int32_t DoublesMatching_SetPartnerAnswer(int32_t partnerYes, int32_t keepCharacters)
{
    return g_screen != nullptr ? g_screen->SetPartnerAnswer(partnerYes, keepCharacters) : 0;
}

void DoublesMatching_Retry()
{
    if (g_screen != nullptr) {
        g_screen->Retry();
    }
}

void DoublesMatching_CloseQuestion()
{
    if (g_screen != nullptr) {
        g_screen->CloseQuestion();
    }
}

void DoublesMatching_TimeUp()
{
    if (g_screen != nullptr) {
        g_screen->TimeUp();
    }
}

void DoublesMatching_End()
{
    if (g_screen != nullptr) {
        g_screen->End();
    }
}
