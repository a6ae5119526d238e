// kingofkings.cpp -- the national top 50 and the King of Kings
//
// [display]  CKingOfKings: construction, the entry set-up, the character load, update and draw
// [row]      CKingOfKingsRow: a plate's set-up, values, enter-show-leave and draw
// [ranking]  CKingOfKingsRanking: the list, its header and the pages
// [single]   CKingOfKingsSingle
// [entry]    the entry points
#include "screens/ranking/kingofkings.h"

#include <cstring>

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/widgets/generalbar.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "screens/ranking/internal/rankingtree.h"
#include "screens/ranking/rankevent.h"
#include "screens/ranking/rankingfile.h"
#include "screens/ranking/rankingsprites.h"

// The King stands in the pose of the ranking's own scene: our choice of the character manager's
// scene motions (the manager answers "loaded" for a motion its table does not list).
const KingSceneMotion kKingSceneMotions[4] = {{60, 0}, {60, 1}, {61, 0}, {61, 1}};

namespace {

const char kLog[] = "RANKING";
constexpr int32_t kModelLayer = 49;
constexpr int32_t kSpriteLayer = 61;
constexpr int32_t kCamera = 11;
constexpr float kEndFadeFrames = 360.0f;
// Counted from the activation, as kEndFadeFrames is, so the fading phase lasts the difference, 390
// - 360 = 30 frames.
constexpr float kDoneFrames = 390.0f;
// How long the plates stay before they are asked to leave. It has to outlast their entrance, since
// a plate that is still entering misses the request. The longest entering wait is 20 frames on a
// normal page and 185 on the page of ranks 1 to 5, which holds for kTopPageFrames.
constexpr float kPageFrames = 160.0f;
constexpr float kTopPageFrames = 400.0f;

void SendBar(int32_t command, int32_t value)
{
    const GeneralBarParam p(value);
    GeneralBar_SendCommand(1, command, &p);
}

// Layer 49 with the identity view, the previous layer and view given back by the destructor.
class ModelLayer {
public:
    ModelLayer() : m_old(DrawLayer_GetCurrentIndex())
    {
        m_pEnv = DrawLayer_Select(kModelLayer);
        if (m_pEnv != nullptr) {
            // The view is saved only when the layer gave an environment. The destructor tests the
            // same pointer, so m_saved is read back only after it was written here.
            m_saved = *m_pEnv->GetMatrix();
            jbMatrix identity;
            jbIdentityMatrix(&identity);
            m_pEnv->LoadMatrix(&identity);
        }
    }
    ~ModelLayer()
    {
        if (m_pEnv != nullptr) {
            m_pEnv->LoadMatrix(&m_saved);
        }
        DrawLayer_Select(m_old);
    }

private:
    int32_t m_old;
    HyEnv* m_pEnv = nullptr;
    jbMatrix m_saved;
};

// Loop off, the next clip 2 looping, hidden: how the King's sprites wait for their turn.
void WaitForTurn(CSprite* s)
{
    SetSpriteClipFrame(s, 0, 0);
    s->SetLoop(0);
    s->SetNextClip(2);
    s->SetNextClipLoop(1);
    s->SetVisible(0);
}

// A costume entry replaced by entry 0 when it is missing or made for the other sex only.
template <class Entry>
const Entry* ForSex(const Entry* e, const Entry* (*find)(int32_t), int32_t sex)
{
    // A sex of 0 or 1 binds an entry to that sex, a larger value fits both: for sex 1, an entry
    // with 0 is replaced and one with 2 stays. The callers still test the result for null, in case
    // entry 0 is not found either.
    if (e == nullptr || (e->sex <= 1 && e->sex != sex)) {
        return find(0);
    }
    return e;
}

void DrawSprite(CSprite* s) { s->Draw(nullptr); }

} // namespace

// ---- [display] ----

CKingOfKings::CKingOfKings(PnTask* parent) : CPhaseTask(parent)
{
    memset(m_szName, ' ', sizeof(m_szName));
    m_szName[sizeof(m_szName) - 1] = '\0';
    ranking::Log(kLog, "King Of Kings Init");
    ChrCosMgr_Reload();
    if (HyCamera* camera = CameraMgr_GetCamera(kCamera)) {
        camera->SetTarget(0.0f, 10.0f, 10.0f);
        camera->SetPosition(0.0f, 9.0f, 0.0f);
        camera->SetUpVector(0.0f, 1.0f, 0.0f);
        camera->SetRoll(0);
        camera->SetFovy(11832);
        camera->SetNear(1.0f);
        camera->SetFar(10000.0f);
    }
    CameraMgr_Attach(DrawLayer_Get(kModelLayer), kCamera);
}

CKingOfKings::~CKingOfKings()
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    SendBar(GENERALBAR_CLOSE, 13);
    // Each track goes before the model it was made from.
    ModelObj_DeleteTrack(m_pTrack);
    ModelObj_Delete(m_pModel);
    ModelObj_DeleteTrack(m_pTrack2);
    ModelObj_Delete(m_pModel2);
    Glare_Off();
    PostFilter_Off();
    ChrMgr_ClearCharacter(0);
    ChrMgr_ReleaseScene(2);
}

// m_iEnding is set by EndFade, which leaves it alone when m_iNoFade is set. Such a display runs
// through the same phases, but reaching the last one does not make it done.
int32_t CKingOfKings::IsDone() const { return m_iEnding && m_Phase.Phase() == KING_DONE ? 1 : 0; }

// Each with its frames from the activation (the first active frame counted, as the end's times
// are): the fade once 360 have passed, the end once 390.
const ScreenPhase<CKingOfKings> CKingOfKings::kPhases[] = {
    {KING_SHOWN, "shown", AtFrames(kEndFadeFrames), KING_FADING, nullptr, nullptr, &CKingOfKings::EndFade},
    {KING_FADING, "fading", AtFrames(kDoneFrames - kEndFadeFrames), KING_DONE, nullptr},
    {KING_DONE, "done", 0.0f, KING_DONE, nullptr},
};

void CKingOfKings::EndFade()
{
    if (!m_iNoFade) {
        m_iEnding = 1;
        ScreenFade_Start(2, 1, 8.0f);
    }
}

// Prepares what the display needs from one record, except the motions and the second model, which
// LoadCharacter fetches over later frames. The sprites are left hidden; the owner shows them with
// ShowSprites and starts the clock with m_iActive. The record is kept by pointer, so it has to
// live as long as the display uses it, and its clothes and head types may be changed here.
void CKingOfKings::SetupEntry(KingRankRecord* record)
{
    m_pRecord = record;
    // The shop without its line breaks, into the blank-filled name line.
    for (int32_t o = 0, j = 0; o < 128 && j < 128; ++o, ++j) {
        // j steps over the line break while o stays, so "AB", a break and "CD" become "ABCD". j
        // can therefore run ahead of o and needs its own limit check.
        if (record->m_szShop[j] == '\n' && ++j >= 128) {
            break;
        }
        m_szName[o] = record->m_szShop[j];
    }
    m_szName[sizeof(m_szName) - 1] = '\0';

    Ranking_SetupSprite(&m_sprTitle, "King_KingOfKings", 5000);
    WaitForTurn(&m_sprTitle);
    const struct {
        CSprite* sprite;
        const char* name;
        int32_t places;
        uint64_t value;
    } numbers[] = {{&m_sprDefence, "King_Defence", 3, uint64_t(record->m_iDayOfKing)},
                   {&m_sprQuizPower, "King_QuizPower", 6, uint64_t(record->m_iKingCnt)},
                   {&m_sprGold, "King_Gold", 10, record->m_ullPower}};
    for (const auto& n : numbers) {
        Ranking_SetupSprite(n.sprite, n.name, 5000);
        Ranking_WriteNumber(n.sprite, 3, n.places, n.value);
        WaitForTurn(n.sprite);
    }
    Ranking_SetupSprite(&m_sprPos, "King_pos", 5000);
    SetSpriteClipFrame(&m_sprPos, 0, 0);
    float* const pos[2] = {m_vPos0, m_vPos1};
    for (int32_t e = 0; e < 2; ++e) {
        if (const SpriteElementValues* v = m_sprPos.GetElementValues(e)) {
            pos[e][0] = v->x;
            pos[e][1] = v->y;
        }
    }

    // The character: seat 0 from the record's chara ID and part ids.
    ChrMgr_ClearCharacter(0);
    // IDs from 6 up give sex 1, and the five faces repeat: ID 7 gives sex 1 and face (7 - 1) % 5 +
    // 1 = 2, ID 5 gives sex 0 and face 5.
    m_iSex = record->m_iCharaId >= 6 ? 1 : 0;
    // The defaults come first: when a costume, head or hand entry is not found, its bytes stay as
    // they are filled in here.
    ChrCosMgr_GetDefaultChrData(m_iSex, m_ChrData);
    const uint8_t face = uint8_t((record->m_iCharaId - 1) % 5 + 1);
    m_ChrData[0] = uint8_t(m_iSex);
    m_ChrData[1] = face;
    static const struct {
        int32_t KingRankRecord::*type;
        int32_t base;
    } kParts[] = {{&KingRankRecord::m_iClotheType, 1110}, {&KingRankRecord::m_iHeadType, 5110}};
    for (const auto& p : kParts) {
        // t refers to the record itself, so the change stays in the record. Clothes 1112 and 1113
        // become 1111, 1115 and 1116 become 1114; heads go the same way from 5110. The lookups
        // below use the changed values, so this loop has to come before them.
        int32_t& t = record->*p.type;
        if (t == p.base + 2 || t == p.base + 3) {
            t = p.base + 1;
        } else if (t == p.base + 5 || t == p.base + 6) {
            t = p.base + 4;
        }
    }
    const CostumeEntry* costume = ForSex(ChrCosMgr_FindCostume(record->m_iClotheType), ChrCosMgr_FindCostume, m_iSex);
    const HeadEntry* head = ForSex(ChrCosMgr_FindHead(record->m_iHeadType), ChrCosMgr_FindHead, m_iSex);
    const HandEntry* hand = ForSex(ChrCosMgr_FindHand(record->m_iHandType), ChrCosMgr_FindHand, m_iSex);
    // Colours are stored 96 above the record's ID, in one byte: 5 becomes 101, and an ID of 160
    // would wrap to 0.
    auto colour = [](int32_t id) { return uint8_t(id + 96); };
    m_ChrData[14] = m_ChrData[15] = m_ChrData[16] = 0;
    m_ChrData[17] = colour(record->m_iEyeColor);
    const int32_t glass = ChrCosMgr_GetGlassIndex(record->m_iGlassType);
    // Glasses that are unknown or not for this sex are left out together with their colour; unlike
    // the costume, they are not replaced by entry 0.
    if (glass >= 0 && ChrCosMgr_IsGlassForSex(glass, m_iSex)) {
        ChrCosMgr_SetChrDataGlass(glass, reinterpret_cast<CICCardChrData*>(m_ChrData));
        m_ChrData[25] = colour(record->m_iGlassColor);
    }
    if (costume != nullptr) {
        m_ChrData[3] = costume->type;
        m_ChrData[4] = costume->version;
        m_ChrData[2] = costume->ranker;
        m_ChrData[5] = costume->variation;
        // An entry with a fixed colour brings its own; the record's choice counts only for the
        // others. Head and hand follow the same rule.
        m_ChrData[6] = costume->fix_color == 1 ? costume->default_color : colour(record->m_iClotheColor);
    }
    if (head != nullptr) {
        m_ChrData[8] = head->type;
        m_ChrData[10] = head->version;
        m_ChrData[7] = head->ranker;
        m_ChrData[11] = head->variation;
        m_ChrData[13] = head->fix_color == 1 ? head->default_color : colour(record->m_iHeadColor);
    }
    m_ChrData[9] = face;
    m_ChrData[12] = colour(record->m_iHairColor);
    if (hand != nullptr) {
        m_ChrData[18] = hand->type;
        m_ChrData[19] = hand->version;
        m_ChrData[20] = hand->variation;
        m_ChrData[21] = hand->fix_color == 1 ? hand->default_color : colour(record->m_iHandColor);
    }
    m_ChrData[26] = uint8_t(record->m_iAccessory & 0xFF);
    m_ChrData[27] = uint8_t(record->m_iAccessory >> 8);

    ChrMgr_ReleaseScene(2);
    const AccessoryEntry* accessory =
        ForSex(ChrCosMgr_FindAccessory(record->m_iAccessory), ChrCosMgr_FindAccessory, m_iSex);
    if (accessory != nullptr && accessory->outputs[0] != nullptr) {
        memcpy(m_AccessoryParam, accessory->outputs[0], sizeof(m_AccessoryParam));
    }

    // The effect model, its track showing the layer of the character's sex.
    ModelObj_DeleteTrack(m_pTrack);
    // The old track and model are removed first, so the method can run again for another record.
    ModelObj_Delete(m_pModel);
    m_pModel = ModelObj_FromBank("v2_ranking/VBD/Ranking_eff", "v2_ranking/VBR/Ranking_eff", nullptr);
    ChrMgr_SetCustomData(0, m_ChrData);
    ChrMgr_SetCharacter(0);
    m_pTrack = ModelObj_NewTrack(m_pModel, 0);
    if (m_pTrack != nullptr) {
        m_pTrack->SetLayerActive(m_iSex + 1, 1);
        m_pTrack->SetElementValue(m_iSex + 1, 1, 1);
    }
}

void CKingOfKings_LoadCharacter(CKingOfKings* display) { display->LoadCharacter(); }

// The owners call this every frame. It asks for the motions until they are there, then builds the
// second model from the scene's camera data. m_iLoaded is set at the end whether or not the model
// came out, so a failure is logged once and not tried again.
void CKingOfKings::LoadCharacter()
{
    if (m_iLoaded || m_pRecord == nullptr) {
        return;
    }
    const int32_t accessory = m_pRecord->m_iAccessory;
    int32_t ready = 1;
    for (const KingSceneMotion& m : kKingSceneMotions) {
        // The call stands on the left of no short cut: all four motions are asked for in each
        // frame, even when the first is not ready yet. The seat motion is asked for only once all
        // four are there.
        ready &= ChrMgr_LoadSceneMotion(m.set, m.variant, 0) != 0 ? 1 : 0;
    }
    ready = ready && ChrMgr_LoadSeatMotion(KING_SEAT_MOTION_KIND, 0, accessory, 0) != 0;
    if (!ready) {
        return; // again next frame
    }
    ModelObj_DeleteTrack(m_pTrack2);
    ModelObj_Delete(m_pModel2);
    const void* sceneData = ChrMgr_GetSceneCameraSub(0);
    const void* resourceData = ChrMgr_GetSceneCamera(0);
    if (sceneData != nullptr && resourceData != nullptr) {
        m_pModel2 = new CModelObj(1);
        if (m_pModel2->Load(sceneData, resourceData, nullptr)) {
            m_pTrack2 = ModelObj_NewTrack(m_pModel2, 0);
        }
    }
    if (m_pTrack2 != nullptr) {
        ranking::Log(kLog, "King Of Kings LoadCharactor OK");
    } else {
        ModelObj_Delete(m_pModel2);
        ranking::Log(kLog, "King Of Kings LoadCharactor Error - Accessory%i", accessory);
    }
    ChrMgr_ReleaseMotions();
    if (m_pTrack2 != nullptr) {
        m_pTrack2->SuspendLayer(10);
        m_pTrack2->SetLayerActive(m_iSex + 1, 1);
        m_pTrack2->SetElementValue(10, 1, 0);
        m_pTrack2->SetElementValue(m_iSex + 1, 1, 1);
    }
    m_iLoaded = 1;
}

void CKingOfKings::ShowSprites()
{
    for (CSprite* s : {&m_sprTitle, &m_sprDefence, &m_sprQuizPower, &m_sprGold}) {
        s->SetVisible(1);
    }
}

// m_iActive is set by the owner, so neither the text fade nor the phase times run before the
// King's turn. m_fFade rises by 0.1 a frame and stops at 1.
void CKingOfKings::Update()
{
    if (!m_iActive) {
        return;
    }
    const float delta = FrameTimer_GetFrameDelta();
    m_fFade = m_fFade + 0.1f < 1.0f ? m_fFade + 0.1f : 1.0f;
    RunRows(kPhases);
    for (CSprite* s : {&m_sprTitle, &m_sprDefence, &m_sprQuizPower, &m_sprGold}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    if (m_iLoaded && m_pTrack != nullptr && m_pTrack2 != nullptr) {
        ModelLayer layer;
        m_pTrack->Update(delta);
        m_pTrack2->Update(delta);
    }
}

void CKingOfKings::Draw()
{
    if (!m_iActive || m_pRecord == nullptr) {
        return;
    }
    if (m_iLoaded) {
        ModelLayer layer;
        for (CAnimTrack* t : {m_pTrack, m_pTrack2}) {
            if (t != nullptr) {
                HyDrawModel(t);
            }
        }
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kSpriteLayer);
    DrawSprite(&m_sprTitle);
    DrawSprite(&m_sprDefence);
    // An m_iRank below 40 shows the gold, from 40 on the quiz power; the list's plates choose by
    // the same limit.
    DrawSprite(m_pRecord->m_iRank < 40 ? &m_sprGold : &m_sprQuizPower);
    const RankingTextStyle name = {45.0f / 28.0f, 2990, 100, 0, m_fFade};
    const RankingTextStyle line = {24.0f / 28.0f, 2990, 100, 0, m_fFade};
    if (m_pRecord->m_szName[0] != '\0') {
        Ranking_PrintText(m_vPos0[0], m_vPos0[1] - 23.0f, name, m_pRecord->m_szName);
    }
    // The place is printed only along with a shop. Both lines are set from the same element, the
    // shop at +6 and the place at -30.
    if (m_pRecord->m_szShop[0] != '\0') {
        // m_szName is the display's own copy of the shop without line breaks; the record's field
        // of the same name is the one printed above.
        Ranking_PrintText(m_vPos1[0], m_vPos1[1] + 6.0f, line, m_szName);
        Ranking_PrintText(m_vPos1[0], m_vPos1[1] - 30.0f, line, m_pRecord->m_szPlace);
    }
    DrawLayer_Select(old);
}

void CKingOfKings::Draw2()
{
    if (!m_iActive || !m_iLoaded || m_pTrack == nullptr || m_pTrack2 == nullptr) {
        return;
    }
    ModelLayer layer;
    m_pTrack->Step();
    m_pTrack2->Step();
}

// ---- [row] ----

namespace {

struct RowPart {
    CSprite CKingOfKingsRow::*sprite;
    const char* name;
    int32_t priority;
    int32_t element; // on the plate, -1 none
};
const RowPart kRowParts[] = {
    {&CKingOfKingsRow::m_sprPos, "Total_Pos", 2996, -1},
    {&CKingOfKingsRow::m_sprPlate, "Total_Plate", 2996, -1},
    {&CKingOfKingsRow::m_sprFace, "Total_Face", 2990, 5},
    {&CKingOfKingsRow::m_sprRanking, "Total_Ranking4to99", 2986, 8},
    {&CKingOfKingsRow::m_sprRank, "Total_Rank", 2970, 7},
    {&CKingOfKingsRow::m_sprArrow, "Total_Arrow", 2984, 6},
    {&CKingOfKingsRow::m_sprRate, "Total_KessyoRitu", 2990, 9},
    {&CKingOfKingsRow::m_sprGold, "Total_Gold", 2992, 3},
    {&CKingOfKingsRow::m_sprQuizPower, "Total_QuizPawer", 2994, 3},
};

// Frame of the rank change: 0 no previous rank (0 or above 50), 1 up, 3 the same, 2 down.
int32_t RankChangeFrame(int32_t previous, int32_t rank)
{
    if (previous <= 0 || previous > 50) {
        return 0;
    }
    // A smaller number is the better rank: from 12 to 8 gives frame 1, from 8 to 12 frame 2.
    return rank < previous ? 1 : rank == previous ? 3 : 2;
}

} // namespace

// Used for the first page and again each time a plate comes back with another record, so what the
// last round left is reset here: clip frames, phase, m_iDone and m_iLeave. Fill comes last because
// it writes to the sprites set up above and gives the plate its entering wait.
void CKingOfKingsRow::Setup(KingRankRecord* record)
{
    m_pRecord = record;
    // Index 45 is the first plate of the first page, which shows ranks 46 to 50. It carries the
    // title, which leaves together with it.
    m_iHasTitle = record->m_iPos == 45 ? 1 : 0;
    if (m_iHasTitle) {
        Ranking_SetupSprite(&m_sprOrderTitle, "Total_OrderTitle", 3010);
    }
    for (const RowPart& p : kRowParts) {
        Ranking_SetupSprite(&(this->*p.sprite), p.name, p.priority);
        if (p.element >= 0) {
            (this->*p.sprite).AttachTo(&m_sprPlate, p.element);
        }
    }
    for (CSprite* s : {&m_sprOrderTitle, &m_sprPos, &m_sprPlate, &m_sprFace, &m_sprRanking, &m_sprRank, &m_sprArrow,
                       &m_sprRate, &m_sprGold, &m_sprQuizPower}) {
        s->SetLoop(0);
        s->SetAutoHide(0);
        s->SetVisible(1);
        s->SetFrame(0.0f);
    }
    if (m_iHasTitle) {
        SetSpriteClipFrame(&m_sprOrderTitle, 0, 0);
        m_sprOrderTitle.SetNextClip(2);
    }
    SetSpriteClipFrame(&m_sprPos, 0, 0);
    SetSpriteClipFrame(&m_sprPlate, 0, 0);
    SetSpriteClipFrame(&m_sprFace, 0, 0);
    SetSpriteClipFrame(&m_sprFace, 1, 0);
    SetSpriteClipFrame(&m_sprRank, 0, 0);
    ChangePhase(kStates, ENTERING);
    m_iDone = 0;
    m_iLeave = 0;
    Fill();
}

int32_t CKingOfKingsRow::Fill()
{
    const KingRankRecord* r = m_pRecord;
    const int32_t rank = r->m_iPos + 1;
    const int32_t slot = r->m_iPos % 5;
    SetSpriteClipFrame(&m_sprFace, 0, ranking::Ranking_FaceFrame(r->m_iCharaId, r->m_iHairColor));
    SetSpriteClipFrame(&m_sprFace, 1, ranking::Ranking_EyeFrame(r->m_iCharaId, r->m_iEyeColor));
    SetSpriteClipFrame(&m_sprRank, 0, r->m_iRank);
    // Negative figures are written as 0, since the cast would turn -1 into a huge number.
    Ranking_WriteNumber(&m_sprRate, 0, 5, uint64_t(r->m_iGetPtRate < 0 ? 0 : r->m_iGetPtRate), 3);
    Ranking_WriteNumber(&m_sprGold, 0, 10, r->m_ullPower);
    Ranking_WriteNumber(&m_sprQuizPower, 0, 6, uint64_t(r->m_iKingCnt < 0 ? 0 : r->m_iKingCnt));
    SetSpriteClipFrame(&m_sprArrow, 0, RankChangeFrame(r->m_iLastPos, rank));
    SetSpriteClipFrame(&m_sprPlate, 5, r->m_iRank < 40 ? 0 : 1);
    // The plate stands on element `slot` of the position sprite.
    m_fAnchorX = m_fAnchorY = 0.0f;
    if (const SpriteElementValues* v = m_sprPos.GetElementValues(slot)) {
        m_fAnchorX = v->x;
        m_fAnchorY = v->y;
    }
    jbMatrix identity, at;
    jbIdentityMatrix(&identity);
    const jbVector to = {m_fAnchorX, m_fAnchorY, 0.0f};
    jbTranslateMatrix(&at, &identity, &to);
    // The matrix moves the plate to its slot. The texts are printed without it, so PlaceTexts adds
    // the same anchor to their coordinates.
    m_sprPlate.SetMatrix(&at);
    if (rank <= 3) {
        SetSpriteClipFrame(&m_sprPlate, 4, rank);
        // The page comes in from the bottom. Ranks 3, 2 and 1 have slots 2, 1 and 0 and wait 65,
        // 125 and 185 frames, well after rank 5 with 0 and rank 4 with 5.
        m_sprPlate.SetDelay(float((3 - slot) * 60 + 5));
    } else {
        SetSpriteClipFrame(&m_sprPlate, 4, 4);
        m_sprPlate.SetDelay(float((4 - slot) * 5));
        // Units first, then the tens when they are not 0: rank 46 gives 6 and 4, rank 10 gives 0
        // and 1, rank 7 only 7.
        SetSpriteClipFrame(&m_sprRanking, 0, rank % 10);
        if (rank / 10 % 10 != 0) {
            SetSpriteClipFrame(&m_sprRanking, 1, rank / 10 % 10);
        }
    }
    SetSpriteClipFrame(&m_sprPlate, 0, 0);
    PlaceTexts();
    return rank;
}

// Run each frame so that the name and the shop follow elements 4 and 10 of the plate as its clip
// moves. Without element values the last place is kept.
void CKingOfKingsRow::PlaceTexts()
{
    if (m_pRecord->m_szName[0] != '\0') {
        if (const SpriteElementValues* v = m_sprPlate.GetElementValues(4)) {
            m_vName[0] = v->x + m_fAnchorX;
            m_vName[1] = v->y + m_fAnchorY;
        }
    }
    if (m_pRecord->m_szShop[0] != '\0') {
        if (const SpriteElementValues* v = m_sprPlate.GetElementValues(10)) {
            m_vShop[0] = v->x + m_fAnchorX;
            m_vShop[1] = v->y + m_fAnchorY;
        }
    }
}

// Each state of a plate: its step each frame; the steps go on themselves.
const ScreenPhase<CKingOfKingsRow> CKingOfKingsRow::kStates[3] = {
    {ENTERING, "entering", 0.0f, SHOWN, &CKingOfKingsRow::Enter},
    {LEAVING, "leaving", 0.0f, LEAVING, &CKingOfKingsRow::Leave},
    {SHOWN, "shown", 0.0f, LEAVING, &CKingOfKingsRow::Hold},
};

// The plate's clip is moved before the state is run, so Enter and Leave test the clip as it stands
// in this frame, and the texts are placed after both. m_iLeave is cleared at the end: a request
// counts for one frame and is lost on a plate that is not yet in SHOWN.
void CKingOfKingsRow::Update()
{
    if (m_pRecord == nullptr) {
        return;
    }
    m_sprPlate.UpdateScaled(1.0f);
    m_sprPlate.Evaluate(0);
    if (m_iHasTitle) {
        m_sprOrderTitle.UpdateScaled(1.0f);
        m_sprOrderTitle.Evaluate(0);
    }
    RunRows(kStates);
    PlaceTexts();
    m_iLeave = 0;
}

void CKingOfKingsRow::Enter()
{
    // The wait has to be over and the entering clip at its end; clip 3 then loops for as long as
    // the plate is held.
    if (m_sprPlate.GetDelay() <= 0.0f && m_sprPlate.IsEnd()) {
        SetSpriteClipFrame(&m_sprPlate, 3, 0);
        m_sprPlate.SetLoop(1);
        GoOn();
    }
}

// The plate holds until its owner asks it to leave.
void CKingOfKingsRow::Hold()
{
    if (m_iLeave) {
        SetSpriteClipFrame(&m_sprPlate, m_pRecord->m_iPos > 4 ? 2 : 1, 0);
        m_sprPlate.SetAutoHide(1);
        if (m_iHasTitle) {
            SetSpriteClipFrame(&m_sprOrderTitle, 1, 0);
            m_sprOrderTitle.SetAutoHide(1);
        }
        GoOn();
    }
}

void CKingOfKingsRow::Leave()
{
    if (m_sprPlate.IsEnd()) {
        // Read by CKingOfKingsRanking::Plates, which then sets the plate up with its next record
        // or goes on to the King.
        m_iDone = 1;
    }
}

void CKingOfKingsRow::Draw()
{
    if (m_pRecord == nullptr) {
        return;
    }
    const int32_t rank = m_pRecord->m_iPos + 1;
    if (m_iHasTitle) {
        DrawSprite(&m_sprOrderTitle);
    }
    for (CSprite* s : {&m_sprPos, &m_sprPlate, &m_sprFace, &m_sprArrow, &m_sprRate}) {
        DrawSprite(s);
    }
    // Ranks 1 to 3 have no digits; Fill gives them a frame of their own on the plate instead.
    if (rank >= 4) {
        DrawSprite(&m_sprRanking);
    }
    // Both figures hang on element 3 of the plate, so only one of them is drawn.
    DrawSprite(m_pRecord->m_iRank < 40 ? &m_sprGold : &m_sprQuizPower);
    DrawSprite(&m_sprRank);
    if (m_pRecord->m_szName[0] != '\0') {
        Ranking_PrintText(m_vName[0], m_vName[1] - 16.0f, {1.0f, 2990, 0, 0, 1.0f}, m_pRecord->m_szName);
    }
    if (m_pRecord->m_szShop[0] != '\0') {
        const RankingTextStyle line = {0.75f, 2990, 15, 1, 1.0f};
        Ranking_PrintText(m_vShop[0], m_vShop[1] - 11.0f, line, m_pRecord->m_szShop);
        Ranking_PrintText(m_vShop[0], m_vShop[1] - 37.0f, line, m_pRecord->m_szPlace);
    }
}

// ---- [ranking] ----

// Each phase: its step each frame; the steps go on themselves (the title as its clip ends, the
// plates as the last group has left).
const ScreenPhase<CKingOfKingsRanking> CKingOfKingsRanking::kPhases[] = {
    {CKingOfKingsRanking::SETUP, "setup", 0.0f, CKingOfKingsRanking::TITLE, &CKingOfKingsRanking::Setup},
    {CKingOfKingsRanking::TITLE, "title", 0.0f, CKingOfKingsRanking::PLATES, &CKingOfKingsRanking::ShowTitle},
    {CKingOfKingsRanking::PLATES, "plates", 0.0f, CKingOfKingsRanking::KING, &CKingOfKingsRanking::ShowPlates},
    {CKingOfKingsRanking::KING, "king", 0.0f, CKingOfKingsRanking::KING, &CKingOfKingsRanking::ShowKingStep},
};

// The order matters: the records are checked after the load and before one is shown, SetupHeader
// reads the shared date and so follows the load too, and the plates start with the last five
// records, 45 to 49. The child exists from the start but does nothing in its Update until ShowKing
// sets m_iActive.
CKingOfKingsRanking::CKingOfKingsRanking(PnTask* parent) : CScreenTask(parent), m_pParent(parent)
{
    m_pChild = new CKingOfKings(this);
    ChrMgr_ReleaseScene(2);
    KingRank_Load();
    for (KingRankRecord& r : g_KingRankTable) {
        r.Check();
    }
    SetupHeader();
    for (int32_t i = 0; i < 5; ++i) {
        m_Rows[i].Setup(&g_KingRankTable[45 + i]);
    }
}

CKingOfKingsRanking::~CKingOfKingsRanking()
{
    SendBar(GENERALBAR_CHANGE, -1);
    m_pChild->Kill();
}

void CKingOfKingsRanking::SetupHeader()
{
    CSprite* header = &m_Header[KING_HEADER];
    Ranking_SetupSprite(header, "Zenkoku", 3004);
    SetSpriteClipFrame(header, 0, 0);
    header->SetLoop(0);
    header->SetAutoHide(1);
    header->SetVisible(1);
    const struct {
        int32_t sprite;
        const char* name;
        int32_t element;
        int32_t value;
        int32_t places;
    } kNumbers[] = {{KING_HEADER_YEAR, "Num_Year", 8, g_iRankYear, 4},
                    {KING_HEADER_MONTH, "Num_Month_Big", 9, g_iRankMonth, 2},
                    {KING_HEADER_DAY, "Num_Month_Big", 10, g_iRankDay, 2}};
    for (const auto& n : kNumbers) {
        CSprite* s = &m_Header[n.sprite];
        Ranking_SetupSprite(s, n.name, 2996);
        s->AttachTo(header, n.element);
        s->SetVisible(1);
        // The year shows its four places; month and day their tens only when not 0.
        Ranking_WriteNumber(s, 0, n.places, uint64_t(n.value < 0 ? 0 : n.value), n.places == 4 ? 4 : 1);
    }
    const int32_t priorities[3] = {2996, 2996, 5000};
    Ranking_SetupStamp(&m_Header[KING_STAMP], priorities, g_iRankYear, g_iRankMonth, g_iRankDay);
    m_Header[int32_t(KING_STAMP) + RANKING_STAMP_TEXT].SetNextClip(2);
    m_Header[int32_t(KING_STAMP) + RANKING_STAMP_TEXT].SetNextClipLoop(1);
    for (int32_t i = 0; i < RANKING_STAMP_PARTS; ++i) {
        m_Header[KING_STAMP + i].SetVisible(1);
    }
}

// Called from Plates when a plate of ranks 1 to 5 has left. m_iActive starts the child's clock,
// and the stamp's parts from RANKING_STAMP_TEXT on play clip 1 once and hide. The change of phase
// also guards against a second start: Plates tests the phase, so other plates that are done in the
// same frame do not come here again.
void CKingOfKingsRanking::ShowKing()
{
    SendBar(GENERALBAR_CLOSE, 0);
    SendBar(GENERALBAR_OPEN, 13);
    m_pChild->ShowSprites();
    m_pChild->m_iActive = 1;
    for (int32_t i = RANKING_STAMP_TEXT; i < RANKING_STAMP_PARTS; ++i) {
        CSprite* s = &m_Header[KING_STAMP + i];
        SetSpriteClipFrame(s, 1, 0);
        s->SetLoop(0);
        s->SetAutoHide(1);
    }
    ChangePhase(kPhases, KING);
}

void CKingOfKingsRanking::Update() { RunRows(kPhases); }

// Takes one frame. The child gets record 0, rank 1, long before it is shown; its motions are asked
// for only in the KING phase.
void CKingOfKingsRanking::Setup()
{
    m_pChild->SetupEntry(&g_KingRankTable[0]);
    GoOn();
}

void CKingOfKingsRanking::ShowTitle()
{
    CSprite* header = &m_Header[KING_HEADER];
    header->UpdateScaled(1.0f);
    header->Evaluate(0);
    if (header->IsEnd()) {
        GoOn();
        SendBar(GENERALBAR_OPEN, 12);
    }
}

// The plates' steps: a page holds 160 frames (ranks 1-5: 400), then its plates leave; as each is
// gone it enters with the rank five above, its page holding again from then, or after ranks 1-5
// the King shows.
const ScreenPhase<CKingOfKingsRanking> CKingOfKingsRanking::kPlateSteps[] = {
    {PAGE, "page", kPageFrames, LEAVING, &CKingOfKingsRanking::Plates},
    {TOP_PAGE, "top page", kTopPageFrames, LEAVING, &CKingOfKingsRanking::Plates},
    {LEAVING, "leaving", 0.0f, PAGE, &CKingOfKingsRanking::Plates},
};

void CKingOfKingsRanking::ShowPlates() { RunSteps(kPlateSteps); }

// The leave starts before the plates' frame, which it is part of.
void CKingOfKingsRanking::Plates()
{
    // The page's time is up. All five plates are asked in the same frame, and the Update calls
    // below serve the request before they clear it.
    if (StepOver()) {
        for (CKingOfKingsRow& r : m_Rows) {
            r.m_iLeave = 1;
        }
        StepOn();
    }
    for (CKingOfKingsRow& row : m_Rows) {
        row.Update();
        if (!row.m_iDone || m_Phase.Phase() != PLATES) {
            continue;
        }
        if (row.m_pRecord != nullptr && row.m_pRecord->m_iPos >= 5) {
            // The plate comes back five ranks higher: the one that showed index 47 next shows 42.
            // Each return starts the hold again, so the page's time counts from the last plate to
            // come back.
            row.Setup(&g_KingRankTable[row.m_pRecord->m_iPos - 5]);
            // Setup has replaced m_pRecord, so this is the new index. Coming from 5 to 9 it is now
            // 0 to 4, which starts the top page with its longer hold.
            ChangeStep(row.m_pRecord->m_iPos < 5 ? TOP_PAGE : PAGE);
        } else {
            ShowKing();
        }
    }
}

void CKingOfKingsRanking::ShowKingStep()
{
    m_pChild->LoadCharacter();
    for (int32_t i = RANKING_STAMP_TEXT; i < RANKING_STAMP_PARTS; ++i) {
        m_Header[KING_STAMP + i].UpdateScaled(1.0f);
        m_Header[KING_STAMP + i].Evaluate(0);
    }
}

void CKingOfKingsRanking::DrawStamp() { Ranking_DrawStamp(&m_Header[KING_STAMP]); }

void CKingOfKingsRanking::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kSpriteLayer);
    const int32_t phase = m_Phase.Phase();
    if (phase == TITLE) {
        for (int32_t i = KING_HEADER; i <= KING_HEADER_DAY; ++i) {
            DrawSprite(&m_Header[i]);
        }
    } else if (phase == PLATES) {
        for (CKingOfKingsRow& row : m_Rows) {
            row.Draw();
        }
    }
    DrawLayer_Select(old);
    // The stamp is drawn after the old layer is selected again, and it stays from the plates
    // through the King's part.
    if (phase == PLATES || phase == KING) {
        DrawStamp();
    }
}

// ---- [single] ----

CKingOfKingsSingle::CKingOfKingsSingle(PnTask* parent, KingRankRecord* record) : CScreenTask(parent), m_pRecord(record)
{
    m_pChild = new CKingOfKings(this);
}

CKingOfKingsSingle::~CKingOfKingsSingle() { m_pChild->Kill(); }

void CKingOfKingsSingle::Update()
{
    // The set-up waits for the first frame: KingOfKingsSingle_Create makes the character manager
    // only after this object, and SetupEntry uses the manager.
    if (!m_iStarted) {
        m_pRecord->Check();
        m_pChild->SetupEntry(m_pRecord);
        m_pChild->m_iNoFade = 1;
        SendBar(GENERALBAR_CLOSE, 0);
        SendBar(GENERALBAR_OPEN, 13);
        m_pChild->ShowSprites();
        m_pChild->m_iActive = 1;
        m_iStarted = 1;
    }
    m_pChild->LoadCharacter();
}

// ---- [entry] ----

void KingOfKingsRanking_Create(PnTask* parent) { CKingOfKingsRanking::Create(parent); }

int32_t KingOfKingsRanking_IsEnd()
{
    const CKingOfKingsRanking* ranking = CKingOfKingsRanking::Get();
    // No screen counts as ended, so a caller that asks and then kills needs no test of its own for
    // a missing screen.
    return ranking == nullptr || ranking->IsDone() ? 1 : 0;
}

void KingOfKingsRanking_Kill() { CKingOfKingsRanking::Delete(); }

CKingOfKingsRanking* KingOfKingsRanking_Get() { return CKingOfKingsRanking::Get(); }

void KingOfKingsSingle_Create(PnTask* parent, KingRankRecord* record)
{
    // The character manager is made only when Create returns a display; otherwise nothing is
    // added.
    if (CKingOfKingsSingle::Create(parent, record) != nullptr) {
        ChrMgr_Create(parent);
    }
}

int32_t KingOfKingsSingle_IsEnd()
{
    const CKingOfKingsSingle* single = CKingOfKingsSingle::Get();
    return single == nullptr || single->IsDone() ? 1 : 0;
}

void KingOfKingsSingle_Kill()
{
    ChrMgr_ClearAll();
    CKingOfKingsSingle::Delete();
}

CKingOfKingsSingle* KingOfKingsSingle_Get() { return CKingOfKingsSingle::Get(); }
