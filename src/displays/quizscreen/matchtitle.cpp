// matchtitle.cpp -- CMatchTitle: the title files read through a cache, the scenes and sprites built
// once they are in, the timeline (voice, close, finish) and the skip
//
// [the name and voice tables] [construction] [building] [the timeline] [drawing]
#include "displays/quizscreen/matchtitle.h"

#include <cstdio>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/events/eventparam.h"
#include "graphics/hyenv.h"
#include "player/eventdata.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/rescache.h"
#include "resource/soundmgr.h"

namespace {

using qscene::Delete;

// Plays a match title from loading to finish. The constructor picks the title and round files and
// requests them through a private cache; Update waits for them, builds the scenes and sprites
// once, then hands each later frame to Play. Play advances one clock that drives the animation,
// the sounds, the closing and the end, and a skip only moves that clock. The bank is not requested
// here, so it must be in when the files are, or the parts that test for it are left out for good.
// Drawing happens only in the playing state.
constexpr char kBank[] = "v2_matchtitle";
constexpr char kDevice[] = "fsys+";
constexpr char kCameraScene[] = "QuizName_camera_Qmark";
constexpr int32_t kLayer = 62;
constexpr int32_t kStageLayer = 59;
// These index both m_pModel and m_pTrack, so a scene and its track share a position.
constexpr int32_t kTitle = 0, kRoundName = 1, kCamera = 2;

// ---- the name and voice tables ----

struct TitleRow {
    int32_t quizType;
    const char* name;
    const char* voice; // null: none
    int32_t column;
};
// Rows are found by quizType, not by position, because the numbers have gaps at 11 to 15 and at 30
// and 31.
constexpr TitleRow kTitles[] = {
    {0, "QuizName_q00_2pHayaoshi", "system_mirk/800000035.adx", 1181},
    {1, "QuizName_q01_2pFinish", "system_mirk/800000036.adx", 1182},
    {2, "QuizName_q02_2pBakuha", "system_mirk/800000037.adx", 1183},
    {3, "QuizName_q03_2pVisual", "system_mirk/800000038.adx", 1184},
    {4, "QuizName_q04_2pDash", "system_mirk/800000039.adx", 1185},
    {5, "QuizName_q05_2pMushikui", "system_mirk/800000040.adx", 1186},
    {6, "QuizName_q06_2pTumikasane", "system_mirk/800000041.adx", 1187},
    {7, "QuizName_q07_2pRensou", "system_mirk/800000042.adx", 1188},
    {8, "QuizName_q08_2pInflation", "system_mirk/600000008.adx", 744},
    {9, "QuizName_q09_2pChikin", "system_mirk/200000073.adx", 73},
    {10, "QuizName_q10_2pTechnical", "system_mirk/800000043.adx", 1189},
    {16, "QuizName_q16_4pHayaoshi", "system_mirk/800000021.adx", 1167},
    {17, "QuizName_q17_4pAamanojaku", "system_mirk/800000022.adx", 1168},
    {18, "QuizName_q18_4pChikin", "system_mirk/800000023.adx", 1169},
    {19, "QuizName_q19_4pTumikasane", "system_mirk/800000024.adx", 1170},
    {20, "QuizName_q20_4pRensou", "system_mirk/800000025.adx", 1171},
    {21, "QuizName_q21_4pVisual", "system_mirk/800000026.adx", 1172},
    {22, "QuizName_q22_4pTechnical", "system_mirk/800000027.adx", 1173},
    {23, "QuizName_q23_4pSurvival", "system_mirk/800000028.adx", 1174},
    {24, "QuizName_q24_4pPressure", "system_mirk/800000029.adx", 1175},
    {25, "QuizName_q25_4pDoubt", "system_mirk/800000030.adx", 1176},
    {26, "QuizName_q26_4pBomb_Pressing", "system_mirk/800000031.adx", 1177},
    {27, "QuizName_q27_Yamawake", "system_mirk/800000032.adx", 1178},
    {28, "QuizName_q28_4PCardDash", "system_mirk/800000033.adx", 1179},
    {29, "QuizName_q29_kanji", "system_mirk/800000034.adx", 1180},
    {32, "QuizName_q32_2vs2Aamanojaku", "system_mirk/800000013.adx", 1159},
    {33, "QuizName_q33_2vs2Tumikasane", "system_mirk/800000008.adx", 1154},
    {34, "QuizName_q34_2vs2Bakuha", "system_mirk/800000011.adx", 1157},
    {35, "QuizName_q35_2vs2Hirameki_ward", "system_mirk/800000012.adx", 1158},
    {36, "QuizName_q36_2vs2Mushikui", "system_mirk/800000009.adx", 1155},
    {37, "QuizName_q37_2vs2Mushikui_kanzi", "system_mirk/800000010.adx", 1156},
    {38, "QuizName_q38_2vs2Pair_Hayaoshi", "system_mirk/800000014.adx", 1160},
    {39, "QuizName_q39_2vs2Pair_Technical", "system_mirk/800000015.adx", 1161},
    {40, "QuizName_q40_2vs2Pair_Rensou", "system_mirk/800000017.adx", 1163},
};
// Any other quiz type shows this title and says nothing.
constexpr char kOtherTitle[] = "QuizName_q33_2vs2Tumikasane";

// Null means the type is not listed. The title name then falls back to kOtherTitle, while the
// voice is left out: type 30 shows the same title as type 33 but is silent.
const TitleRow* TitleOf(int32_t quizType)
{
    for (const TitleRow& row : kTitles) {
        if (row.quizType == quizType) {
            return &row;
        }
    }
    return nullptr;
}

// The first three names follow the round number. The fourth also serves list 3, and the fifth
// replaces the third in list A.
constexpr const char* kRoundNames[5] = {"QuizName_r01_Round1", "QuizName_r02_Round2", "QuizName_r03_GyakutenRound",
                                        "QuizName_r10_Kessyou", "QuizName_r04_KessyouRound"};

// What each kind adds to the title and the camera.
struct KindRow {
    int32_t roundList; // 0 none, 1 list A, 2 list B, 3 the final's name
    int32_t stage;     // the stage picture
    int32_t storeRound;
    int32_t number; // when the floor word is nonzero
    int32_t eventFloor;
};
// The position of a row is its kind, so the order must match the MATCHTITLE_ kind constants. The
// last row, for example, has the final's name, a stage picture and a number.
constexpr KindRow kKinds[MATCHTITLE_KINDS] = {
    {0, 1, 1, 1, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0}, {0, 1, 0, 1, 1}, {0, 1, 0, 0, 0}, {3, 1, 0, 1, 0},
};
// Any kind outside the table is read as the plain one. MatchTitle_RoundName depends on this, since
// it takes the kind unchecked from its caller.
const KindRow& KindOf(int32_t kind) { return kKinds[kind >= 0 && kind < MATCHTITLE_KINDS ? kind : MATCHTITLE_PLAIN]; }

// The timeline in frames: the doubles quiz types hold longer and skip differently.
struct Timeline {
    float voice, close, finish;
};
// Both timelines leave 40 frames between close and finish, so the closing animation gets the same
// time with or without a skip.
constexpr Timeline kDoublesTimeline = {30.0f, 170.0f, 210.0f};
constexpr Timeline kPlainTimeline = {0.0f, 140.0f, 180.0f};
// The range must cover the same types as the 2vs2 rows in kTitles, 32 to 40.
bool IsDoublesType(int32_t quizType) { return quizType >= 32 && quizType <= 40; }

constexpr float kStoreClipFrame = 110.0f;

// The caller owns the returned sprite. The chart, animation and texture are looked up in the banks
// by path, here all under v2_matchtitle.
CSprite* MakeSprite(const char* chart, const char* anim, const char* texture)
{
    auto* s = new CSprite;
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, 5000);
    return s;
}

// Up to three digits of the value in clips first.. first + 2: a digit shows when it is nonzero
// or the value reaches past it; a digit not shown is left as it was.
void ShowDigits(CSprite* s, int32_t first, int32_t value)
{
    int32_t power = 1;
    for (int32_t i = 0; i < 3; i++, power *= 10) {
        // The digits run from the ones upward. For 105 they are 5, 0 and 1, so clips first, first
        // + 1 and first + 2 take frames 5, 0 and 1. Above 999 only the last three digits appear.
        const int32_t d = int32_t(float(value) / float(power)) % 10;
        // The second test keeps inner and trailing zeros but drops leading ones: for 10 the ones
        // digit shows because 10 >= 10, while for 7 the tens digit does not because 7 < 100. A
        // value of 0 shows no digit at all.
        if (d > 0 || (d == 0 && value >= power * 10)) {
            s->SetClip(first + i);
            s->SetFrame(float(d));
            s->Evaluate(0);
        }
    }
}

} // namespace

// Never returns null, so the constructor can put the result straight into a file path.
const char* MatchTitle_TitleName(int32_t quizType)
{
    const TitleRow* row = TitleOf(quizType);
    return row != nullptr ? row->name : kOtherTitle;
}

const char* MatchTitle_RoundName(int32_t kind, int32_t round)
{
    switch (KindOf(kind).roundList) {
    case 1:
    case 2:
        // Only five names: a round the list lacks shows none (the party's word is not trusted).
        if (round < 1 || round > 5) {
            DebugLog("MatchTitle: round %d has no name", round);
            return nullptr;
        }
        // Round 3 is the only place where the lists differ: list A takes kRoundNames[4], list B
        // kRoundNames[2].
        return KindOf(kind).roundList == 1 && round == 3 ? kRoundNames[4] : kRoundNames[round - 1];
    case 3: return kRoundNames[3];
    default: return nullptr;
    }
}

// ---- construction ----

CMatchTitle::CMatchTitle(PnTask* parent, int32_t kind, int32_t round, int32_t quizType, int32_t stage, int32_t number,
                         int32_t floor)
    : PnTask(parent), m_iKind(kind >= 0 && kind < MATCHTITLE_KINDS ? kind : MATCHTITLE_PLAIN), m_iRound(round),
      m_iQuizType(quizType), m_iStage(stage), m_uFloor(uint32_t(floor)), m_iNumber(number)
{
    // The member already holds the corrected kind, so a difference from the argument means the
    // caller's kind was out of range.
    if (kind != m_iKind) {
        DebugLog("MatchTitle: kind %d shows as %d", kind, m_iKind);
    }
    m_pCache = new CResCacheData(4, 1);
    // Each scene is a pair of files, .vbd and .vbr, and both slots must be loaded before a model
    // can be built from them.
    auto request = [&](const char* base, int32_t(&slots)[2]) {
        char path[256];
        snprintf(path, sizeof path, "quizname/%s.vbd", base);
        slots[0] = m_pCache->Request(kDevice, path, 0);
        snprintf(path, sizeof path, "quizname/%s.vbr", base);
        slots[1] = m_pCache->Request(kDevice, path, 0);
    };
    request(MatchTitle_TitleName(m_iQuizType), m_iTitleSlot);
    // Kinds without a round name request nothing here. Update and Build pass over negative slots,
    // so such a title neither waits for a round scene nor builds one.
    if (const char* name = MatchTitle_RoundName(m_iKind, m_iRound)) {
        request(name, m_iRoundSlot);
    }
}

CMatchTitle::~CMatchTitle()
{
    // Tracks go before the models they are bound to, and the cache is released last because the
    // title and round models were built from its objects.
    qscene::DeleteTracks(m_pTrack);
    qscene::DeleteModels(m_pModel);
    for (CSprite** s : {&m_pBgSprite, &m_pRoundSprite, &m_pNumberSprite, &m_pFloorSprite}) {
        Delete(*s);
    }
    // Destroying the title cuts off its voice and effect instead of letting them play out.
    SoundMgr_StopPort(m_iVoicePort);
    SoundMgr_StopPort(m_iSePort);
    if (m_pCache != nullptr) {
        m_pCache->ReleaseAll();
        Delete(m_pCache);
    }
}

// ---- building ----

void CMatchTitle::Build()
{
    const bool bank = DataBankMgr_IsLoaded(kBank) != 0;
    // Build runs once, on the update that ends loading, so a bank that arrives later no longer
    // brings the camera.
    if (bank && m_pModel[kCamera] == nullptr) {
        m_pModel[kCamera] = qscene::BuildModel(kBank, kCameraScene);
        m_pTrack[kCamera] = qscene::BindTrack(m_pModel[kCamera], DataBankMgr_GetAnimIndex(kCameraScene));
    }
    auto build = [&](int32_t which, const int32_t(&slots)[2], const char* what) {
        // The slot test covers a title without a round name, and the model test keeps an existing
        // scene from being built twice.
        if (m_pModel[which] != nullptr || slots[0] < 0 || slots[1] < 0) {
            return;
        }
        m_pModel[which] =
            qscene::BuildModelFrom(m_pCache->GetObject(slots[0]), m_pCache->GetObject(slots[1]), nullptr, what);
        m_pTrack[which] = qscene::BindTrack(m_pModel[which], 0);
    };
    build(kTitle, m_iTitleSlot, "the match title");
    build(kRoundName, m_iRoundSlot, "the round name");
    BuildSprites();
}

void CMatchTitle::BuildSprites()
{
    const KindRow& k = KindOf(m_iKind);
    const bool bank = DataBankMgr_IsLoaded(kBank) != 0;
    if (k.stage) {
        char name[32], chart[64], anim[64], tex[64];
        // Stage 5 gives Wzv2_BG_Stage05 and stage 12 gives Wzv3_BG_Stage12. The unsigned
        // comparison puts a negative stage in the second group.
        snprintf(name, sizeof name, uint32_t(m_iStage) <= 9 ? "Wzv2_BG_Stage%02d" : "Wzv3_BG_Stage%02d", m_iStage);
        snprintf(chart, sizeof chart, "v2_matchtitle/PXC/%s", name);
        snprintf(anim, sizeof anim, "v2_matchtitle/PXA/%s", name);
        snprintf(tex, sizeof tex, "v2_matchtitle/TEX/%s", name);
        Delete(m_pBgSprite);
        m_pBgSprite = MakeSprite(chart, anim, tex);
        m_pBgSprite->SetClip(0);
    }
    constexpr char kChart[] = "v2_matchtitle/PXC/Wzv2_MatchTitle";
    constexpr char kTex[] = "v2_matchtitle/TEX/Wzv2_MatchTitle";
    if (m_iKind == MATCHTITLE_STOREFIGHT) {
        Delete(m_pRoundSprite);
        m_pRoundSprite = MakeSprite(kChart, "v2_matchtitle/PXA/StoreFighting_Round1to3", kTex);
        // Clips count from 0 and rounds from 1, so round 2 plays clip 1; round 0 or below is held
        // at clip 0. The clip starts at frame 110 and then passes into the looping clip 4.
        dsp::Play(m_pRoundSprite, m_iRound - 1 >= 0 ? m_iRound - 1 : 0, kStoreClipFrame, 0);
        m_pRoundSprite->SetNextClip(4);
        m_pRoundSprite->SetNextClipLoop(1);
    }
    if (k.number && m_uFloor != 0 && bank) {
        Delete(m_pNumberSprite);
        m_pNumberSprite = MakeSprite(kChart, "v2_matchtitle/PXA/StoreFighting_Number_PtSensyu", kTex);
        ShowDigits(m_pNumberSprite, 3, m_iNumber);
        // ShowDigits leaves the sprite on the last digit clip it set, so clip 0 has to be selected
        // afterwards for the entry to play. Clip 2 then loops until the close plays clip 1.
        m_pNumberSprite->SetClip(0);
        m_pNumberSprite->SetNextClip(2);
        m_pNumberSprite->SetNextClipLoop(1);
    }
    if (k.eventFloor && m_uFloor != 0 && bank) {
        Delete(m_pFloorSprite);
        m_pFloorSprite = MakeSprite(kChart, "v2_matchtitle/PXA/MatchTitle_EventFloor", kTex);
        // The floor is capped while still unsigned, since a word above the int32_t range would
        // turn negative in the cast.
        const int32_t floor = m_uFloor > 1000000u ? 1000000 : int32_t(m_uFloor);
        ShowDigits(m_pFloorSprite, 3, floor);
        // The area lookup takes a floor counted from 0, so floor 1 asks for 0. The test for a
        // nonzero floor above keeps the argument from going below that.
        dsp::Bake(m_pFloorSprite, 6, float(EventFloor_GetArea(floor - 1)));
        // Clip 0 comes after the digits and the area, so that the sprite is left on its entry clip
        // when playback begins.
        dsp::Bake(m_pFloorSprite, 0, kStoreClipFrame);
        m_pFloorSprite->SetNextClip(2);
        m_pFloorSprite->SetNextClipLoop(1);
    }
}

// ---- the timeline ----

void CMatchTitle::Update()
{
    if (m_iState == MATCHTITLE_LOADING) {
        m_pCache->Update();
        for (const int32_t slot : {m_iTitleSlot[0], m_iTitleSlot[1], m_iRoundSlot[0], m_iRoundSlot[1]}) {
            // One file still loading holds back the whole title, so the title and round name start
            // on the same frame.
            if (slot >= 0 && m_pCache->GetState(slot) != RESCACHE_LOADED) {
                return;
            }
        }
        Build();
        m_iState = MATCHTITLE_PLAYING;
        const struct {
            int32_t track, layer;
        } starts[] = {{kCamera, 10}, {kCamera, 60}, {kCamera, 80}, {kRoundName, 11}, {kTitle, 100}};
        // Element value 0 starts each layer and value 1 closes it in Play. Camera layer 60 is
        // started here but gets no closing value.
        for (const auto& s : starts) {
            if (CAnimTrack* t = m_pTrack[s.track]) {
                t->SetLayerActive(s.layer, 0);
                t->SetElementValue(s.layer, 1, 0);
            }
        }
        // The survival kind also starts the wipe display with its round number; a skip must later
        // tell that display as well.
        if (m_iKind == MATCHTITLE_SURVIVAL) {
            const int32_t words[5] = {m_iRound, 0, 0, 0, 0};
            ScrDspMgr_Request(DSP_SB_START_WIPE, SCRDSP_START, words);
        }
        // The clock does not move on the update that builds; Play first runs on the next one.
        return;
    }
    if (m_iState == MATCHTITLE_PLAYING) {
        Play();
    }
}

void CMatchTitle::Play()
{
    const Timeline& t = IsDoublesType(m_iQuizType) ? kDoublesTimeline : kPlainTimeline;
    // The old and new times bracket the step, so a cue fires once even when a long frame jumps
    // over its exact time.
    const float prev = m_fTime;
    const float dt = FrameTimer_GetFrameDelta();
    m_fTime += dt;
    {
        // Track updates act on the current draw layer, which is shared, so the caller's selection
        // is put back afterwards.
        const int32_t saved = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(kLayer);
        for (CAnimTrack* track : m_pTrack) {
            if (track != nullptr) {
                track->Update(dt);
            }
        }
        DrawLayer_Select(saved);
    }
    for (CSprite* s : {m_pBgSprite, m_pRoundSprite, m_pNumberSprite, m_pFloorSprite}) {
        if (s != nullptr) {
            s->Update(dt);
            s->Evaluate(0);
        }
    }
    // A cue fires on the step that leaves its time behind. With the voice at 30, a step from 29 to
    // 30 does nothing and the step from 30 to 31 plays it. The plain voice time of 0 therefore
    // fires on the first step with a nonzero delta.
    if (prev <= t.voice && t.voice < m_fTime) {
        m_iSePort = SoundMgr_GetPortSe();
        m_iVoicePort = SoundMgr_GetPortVoice();
        SoundMgr_PlayPort(m_iSePort, "se/466_wipe_short.adx", 2, 121, 512.0f, 0);
        // An unlisted quiz type still gets the wipe effect, only without a voice.
        if (const TitleRow* row = TitleOf(m_iQuizType); row != nullptr && row->voice != nullptr) {
            SoundMgr_PlayPort(m_iVoicePort, row->voice, 3, row->column, 512.0f, 0);
        }
    }
    // The old time may equal the close time, which is what a skip relies on: it sets the clock to
    // exactly 170 or 140, and the next step fires this block.
    if (prev <= t.close && t.close < m_fTime) {
        const struct {
            int32_t track, layer;
        } closes[] = {{kCamera, 10}, {kCamera, 80}, {kRoundName, 11}, {kTitle, 100}};
        for (const auto& c : closes) {
            if (CAnimTrack* track = m_pTrack[c.track]) {
                track->SetElementValue(c.layer, 1, 1);
            }
        }
        // The round sprite closes with clip 3, the number and floor sprites with clip 1, because
        // clips 0 to 2 of the round sprite belong to the rounds.
        if (m_pRoundSprite != nullptr) {
            dsp::Play(m_pRoundSprite, 3, 0.0f, 0);
        }
        for (CSprite* s : {m_pNumberSprite, m_pFloorSprite}) {
            if (s != nullptr) {
                dsp::Play(s, 1, 0.0f, 0);
            }
        }
    }
    // Finishing stops both the updates and the drawing, but the objects and sounds stay until the
    // destructor runs.
    if (m_fTime > t.finish) {
        m_iState = MATCHTITLE_FINISHED;
    }
    // The flag is not cleared here, so a skip asked for at frame 10 waits until the clock passes
    // 40, or 60 for doubles. By then the voice cue has fired. After the jump the clock is no
    // longer below the close time, so it cannot jump twice.
    if (m_iSkip) {
        if (IsDoublesType(m_iQuizType)) {
            if (m_fTime > 60.0f && m_fTime < kDoublesTimeline.close) {
                m_fTime = kDoublesTimeline.close;
            }
        } else if (m_fTime > 40.0f && m_fTime < kPlainTimeline.close) {
            m_fTime = kPlainTimeline.close;
            if (m_iKind == MATCHTITLE_SURVIVAL) {
                // The start request carried the round in this word; -1 goes with the change
                // request, sent once because the jump happens once.
                const int32_t words[5] = {-1, 0, 0, 0, 0};
                ScrDspMgr_Request(DSP_SB_START_WIPE, SCRDSP_CHANGE, words);
            }
        }
    }
}

// ---- drawing ----

void CMatchTitle::Draw()
{
    if (m_iState != MATCHTITLE_PLAYING) {
        return;
    }
    const int32_t saved = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    LightSet_Apply(kLayer, 4);
    for (CAnimTrack* track : m_pTrack) {
        if (track != nullptr) {
            HyDrawModel(track);
        }
    }
    if (m_pBgSprite != nullptr) {
        // The stage picture goes to layer 59 instead of 62. Layer 62 must be selected again before
        // the remaining sprites are drawn.
        DrawLayer_Select(kStageLayer);
        m_pBgSprite->Draw(nullptr);
        DrawLayer_Select(kLayer);
    }
    for (CSprite* s : {m_pRoundSprite, m_pNumberSprite, m_pFloorSprite}) {
        if (s != nullptr) {
            s->Draw(nullptr);
        }
    }
    // The picture follows the floor sprite's animation, so an event title without a floor sprite
    // has no picture either.
    if (m_iKind == MATCHTITLE_EVENT && m_pFloorSprite != nullptr) {
        CEventParam* event = EventParamMgr_GetCurrentEvent();
        HyTexture* picture = event != nullptr ? CEventParam::GetEventTexture(event, 1) : nullptr;
        const SpriteElementValues* at = m_pFloorSprite->GetElementValues(5);
        const SpriteElementValues* size = m_pFloorSprite->GetElementValues(1);
        if (picture != nullptr && at != nullptr && size != nullptr) {
            // Element 5 gives the position, element 1 the scale and colour. A scale of 0.5 on both
            // axes draws 198 by 24. With no event, texture or element values, nothing is drawn.
            WzMisc::DrawTexQuad(at->x, at->y, 396.0f * size->scaleX, 48.0f * size->scaleY, picture, 4998, size->colour,
                                0);
        }
    }
    DrawLayer_Select(saved);
}

void CMatchTitle::Draw2()
{
    if (m_iState != MATCHTITLE_PLAYING) {
        return;
    }
    const int32_t saved = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (CAnimTrack* track : m_pTrack) {
        if (track != nullptr) {
            // Tracks are stepped with layer 62 selected, the same layer they are updated and drawn
            // on.
            track->Step();
        }
    }
    DrawLayer_Select(saved);
}
