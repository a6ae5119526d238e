// matchcomp.cpp -- the match composition screen: its phases, the seat summary it collects, its
// sprites and their draw
//
//   0 banks, layout; 3 map entry (30 + 90); 5 league notice (or 4); 6; 7/8 each position (entry,
//   voice, special marks); 9 special-match notice; 10 battle logo; 11 round menu and advance rates
//   (not survival); 12 close or 13 league close; 14 end
#include "screens/flow/matchcomp.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/ingame/guide.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "render/sprites/draw2d.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/fourstartorder.h"
#include "screens/flow/licensetest.h"
#include "screens/flow/tutorial.h"
#include "screens/flow/v2smnotice.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"

namespace {

// Plays the introduction of the four seats before a match, as a phase task. The constructor
// requests the banks and reads the title marks; once banks and avatars are in, the seats are
// collected, sprites and scenes are built from them, and the later phases show and play these.
// Update runs the current phase, then the tracks and maps; the sprites advance in Draw and the
// tracks step in Draw2. The seat phases repeat for seats 0 to 3 through m_iSeat. The m_bHas flags
// and null checks let phases go on without an absent sprite or track.
constexpr char kBank[] = "fourstart_intro";
constexpr char kPlateBank[] = "nameplateV2_c";
constexpr char kMapBank[] = "mapstamp";
// The maps stand squeezed to three quarters of their width, the own map behind the darkening.
constexpr float kMapScaleX = 0.75f;
// Draw lays its dark rectangle at -90 in the map layer: the own map at -100 is dimmed by it, while
// a seat's map at -50 would stand in front of it even in that layer.
constexpr float kOwnMapDepth = -100.0f, kSeatMapDepth = -50.0f;
constexpr char kSheet[] = "Wzv2_MatchComp";
// A sprite's priority is this base plus its entry in kOffset, so the title is at 4998 - 288 = 4710
// and a target mark at 4750. The exam notice takes its place from the same base.
constexpr int32_t kBase = 4998;
constexpr int32_t kLayerSprites = 61, kLayerMap = 49;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;
// Flag numbers in the player's status that record a tutorial as shown: the constructor tests them
// and OpenTutorialWindow sets them.
constexpr int32_t kTitleBitSurvival = 11, kTitleBitLeague = 12;
// Indices into m_Sprite, m_bHas and kOffset, which have to stay in step. The gap from 16 to 22
// belongs to the tutorial sprites, which BuildTutorialLayout addresses by plain number: 16 to 18
// for survival, 19 to 22 for the league.
enum : int32_t {
    S_TITLE = 0,
    S_PLACE = 1, // 1-4
    S_ANCHOR = 5,
    S_NOTICE = 6,
    S_HEADER = 7,
    S_PANEL = 8,      // 8-11
    S_ATTENTION = 12, // 12-15
    S_TARGET = 23,    // 23-25
};
const int32_t kOffset[CMatchComp::kSprites] = {-288, -290, -290, -290, -290, -40,  -276, -256, -258,
                                               -258, -258, -258, -260, -260, -260, -260, -298, -294,
                                               -296, -306, -300, -302, -304, -248, -248, -248};
// The track slots: 0 the 2D scene, 1 the board, 2-5 the seats' backgrounds, 6-9 their cameras.
enum : int32_t { T_2D = 0, T_BOARD = 1, T_FIRE = 2, T_CAMERA = 6 };
constexpr char kMatchingModel[] = "matching4p";
constexpr char kMapModel[] = "matching4p_v300_map_01";
constexpr int32_t kSeatMotionScene = 1; // the character manager's four-player matching scene
constexpr int32_t kPlateKind = 2, kPlatePriority = 4952;
// Target marks exist for seats 1 to 3, so entry 0 is seat 1's; the own seat has none.
const float kTargetX[3] = {383.0f, 640.0f, 894.0f};
constexpr float kTargetY = 322.0f;
constexpr int32_t kViewFull = 0, kViewCentreStrip = 1; // the avatars' view: the toon renderer's split

// One slot's pass in its layer. The seats' backgrounds (slots 2-5) run in a private copy of the
// layer's render state with alpha writing on, whatever the layer's own state holds, so that the
// seat's picture keeps the background's alpha; the layer's own state is left as it was.
template <class Pass>
void InTrackLayer(int32_t slot, int32_t layer, Pass pass)
{
    const QuizDrawScope scope(layer);
    HyEnv* env = slot >= T_FIRE && slot < T_CAMERA ? HyGetCurrentEnv() : nullptr;
    // A push that fails clears env, so the pop at the end runs just when there was a push to match
    // it. The other slots take the same path with env null and draw in the layer's own state.
    if (env != nullptr && env->PushAttr() != 0) {
        env->UniqueAttr();
        env->GetAttr()->m_alphaWriteOff = 0;
    } else {
        env = nullptr;
    }
    pass();
    if (env != nullptr) {
        env->PopAttr();
    }
}

// d(c) of the prefecture voices "system_mirk/7000000<d>.adx", by code 1-47.
const int32_t kPrefVoice[48] = {0,  72, 51, 54, 66, 57, 52, 86, 93, 76, 82, 96, 87, 95, 63, 70,
                                75, 92, 59, 88, 60, 90, 74, 71, 81, 61, 62, 85, 58, 80, 65, 91,
                                69, 78, 64, 77, 83, 67, 89, 56, 50, 73, 53, 94, 55, 84, 68, 79};

} // namespace

// Builds the voice path and its sound column from the prefecture code: code 1 maps to 72, giving
// "system_mirk/700000072.adx" and column 930. A code outside 1 to 47 returns false and leaves both
// outputs unwritten, so a caller must test the result first.
bool MatchComp_PrefVoice(int32_t code, char* path, int32_t size, int32_t* column)
{
    if (code < 1 || code > 47) {
        return false;
    }
    std::snprintf(path, size_t(size), "system_mirk/7000000%02d.adx", kPrefVoice[code]);
    *column = 858 + kPrefVoice[code];
    return true;
}

// An opponent is flagged when its rate is above zero, strictly above the own seat's and not below
// another seat's. Ties share the flag: rates 4000, 6000, 6000, 5000 flag seats 1 and 2. Seat 0 is
// never flagged.
void MatchComp_TopRateFlags(const MatchCompSeat (&seats)[4], bool (&flags)[4])
{
    for (int32_t j = 0; j < 4; ++j) {
        bool top = j >= 1 && seats[j].rate > 0 && seats[j].rate > seats[0].rate;
        for (int32_t k = 0; k < 4 && top; ++k) {
            top = seats[j].rate >= seats[k].rate;
        }
        flags[j] = top;
    }
}

// Packs one position's marks into the entries shown. A pro mark takes entry 0 and leaves three for
// the five ordinary kinds; without it four are free. Empty kinds are skipped without using an
// entry, so kinds 5, 0, 7 after a pro mark land in entries 1 and 2. Local events and the store's
// game drop the pro mark.
SpecialPlayerInfo MatchComp_SpecialInfo(const MatchCompMarks& marks, bool localEvent, bool shop4p)
{
    SpecialPlayerInfo info;
    int32_t entry = 0;
    if (marks.proKind != 0 && !localEvent && !shop4p) {
        info.proKind = marks.proKind;
        info.proTitleId = marks.proTitle;
        info.proPosition = marks.proPosition;
        info.proLevel = marks.proLevel;
        ++info.markCount;
        if (marks.proTitle != 0) {
            ++info.titleCount;
            info.titleId[0] = marks.proTitle;
        }
        entry = 1;
    }
    for (int32_t i = 0; i < 5 && entry < 4; ++i) {
        const int32_t kind = marks.kind[i];
        // In the store's game kinds 28 and 32 are the ones let through. The title of a 32 is still
        // written to titleId below but does not raise titleCount, which is what the seat's timing
        // goes by.
        if (kind == 0 || (shop4p && kind != 28 && kind != 32)) {
            continue;
        }
        ++info.markCount;
        if (marks.title[i] != 0 && !(shop4p && kind != 28 && kind != 29)) {
            ++info.titleCount;
        }
        info.markKind[entry] = uint16_t(kind);
        info.titleId[entry] = marks.title[i];
        ++entry;
    }
    return info;
}

// Writes decimal digits with the ones first and returns how many. 305 gives 5, 0, 3; 0 gives a
// single 0, since the test for zero comes after the first digit; digits beyond count are dropped
// from the top. The value should not be negative: StampPlace turns the sign before it gets here.
int32_t MatchComp_Digits(int32_t value, int32_t count, int32_t* digits)
{
    int32_t v = value, n = 0;
    while (n < count) {
        digits[n++] = v % 10;
        v /= 10;
        if (v == 0) {
            break;
        }
    }
    return n;
}

// The ones go on clip first, the tens on the next, and so on. Clips above the highest digit are
// left as they were, so a shorter number does not blank the digits of a longer one. The cap of 10
// matches the local array.
void MatchComp_StampDigits(CSprite* s, int32_t value, int32_t first, int32_t count)
{
    int32_t digits[10];
    const int32_t n = MatchComp_Digits(value, std::min(count, 10), digits);
    for (int32_t i = 0; i < n; ++i) {
        FlowSprite_EvaluateAt(s, first + i, float(digits[i]));
    }
}

// A mark appears for an opponent whose prefecture the own sheet still lacks, unless the stage is
// 0. On a stage above 4 the opponent must also have rank 40 or higher.
bool MatchComp_TargetMarkShown(const MapStampCard& sheet, int32_t pref, int32_t rank)
{
    if (sheet.HasStamp(pref) != 0 || sheet.GetStage() == 0) {
        return false;
    }
    return !(sheet.IsStageAbove4() != 0 && rank < 40);
}

// Stricter than TargetMarkShown on the area: the opponent's prefecture must be unstamped and the
// single one left, so that this stamp would complete the area. The rank rule is left to
// UpdateTargetMark.
bool MatchComp_TargetMarkHolds(const MapStampCard& sheet, int32_t pref)
{
    return sheet.IsAreaOneLeft(WzMisc::GetPrefArea(pref), 0) == 1 && sheet.HasStamp(pref) == 0 && sheet.GetStage() != 0;
}

// The tutorial kind is settled here, before a bank is requested: 1 for survival, 2 for a league,
// and no change if the player's flag says it was shown. Survival is tested first, so it wins when
// both conditions hold.
CMatchComp::CMatchComp(PnTask* parent) : CPhaseTask(parent)
{
    const CPlayerData* own = Game_GetMyPlayerData();
    if (own != nullptr) {
        const PlayerStatus& st = own->m_ICCardData.m_PlayerStatus;
        if (Game_IsBattleSurvival() && st.IsEtcDispFlag(kTitleBitSurvival) == 0) {
            m_iTutorialKind = 1;
        } else if (Game_GetGameType() == GAMETYPE_LEAGUE && st.IsEtcDispFlag(kTitleBitLeague) == 0) {
            m_iTutorialKind = 2;
        }
    }
    // These are requests; PrepareWait holds the screen until the banks are in or the wait gives
    // up. The destructor frees the same three.
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad(kPlateBank, 0, 0);
    DataBankMgr_ReqLoad(kMapBank, 0, 0);
    // The special-mark table: the title manager's member classes of the four positions, the
    // titles each lets the own player reach and the weekly pro-ranking marks; the special matches
    // are counted once.
    TitleMemberTable table;
    NickNameMgr_GetMemberClasses(&table, 0);
    for (int32_t s = 0; s < 4; ++s) {
        MatchCompMarks& m = m_Marks[s];
        for (int32_t t = 0; t < TITLE_CLASS_TYPES; ++t) {
            m.kind[t] = uint16_t(table.classes[s][t]);
            m.title[t] = uint16_t(table.reach[s][t]);
        }
        m.proKind = uint16_t(table.weeklyMark[s]);
        m.proPosition = uint16_t(table.weeklyValue[s]);
        m.proLevel = uint16_t(table.weeklyClass[s]);
    }
    NickNameMgr_CountClassMatches(&table);
}

// Takes the screen down from whatever phase it has reached, so pointers are tested or go to
// helpers that take the member itself. Children go first, then what was built from the banks, then
// the banks, and last the render targets and the character manager's settings.
CMatchComp::~CMatchComp()
{
    GuideMgr_FadeOut();
    delete m_pLicense;
    for (CFourStartSpecialPlayer*& p : m_pSpecial) {
        delete p;
        p = nullptr;
    }
    delete m_pNotice;
    delete m_pOrder;
    if (m_pLogo != nullptr) {
        App_Links().BattleNameTitle_Delete(m_pLogo);
    }
    for (CSprite& s : m_Sprite) {
        // Sprites let go of their animations, and tracks and models are deleted, before the banks
        // holding their data are released further down. Tracks go before the models they were
        // bound to.
        s.SetAnimation(nullptr);
    }
    qscene::DeleteTracks(m_pTrack);
    qscene::Delete(m_pMapTrack);
    qscene::DeleteModel(m_pMatching);
    qscene::DeleteModels(m_pSeatModel);
    qscene::DeleteModel(m_pMap);
    for (CNamePlateV2*& plate : m_pPlate) {
        if (plate != nullptr) {
            plate->Release();
            qscene::Delete(plate);
        }
    }
    // CloseEnd has already cleared the seats when the screen ended towards the match; the league's
    // close and an early end rely on this loop.
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_ClearCharacter(seat);
    }
    DataBankMgr_ReqFree(kBank, 0);
    DataBankMgr_ReqFree(kPlateBank, 0);
    DataBankMgr_ReqFree(kMapBank, 0);
    // Non-zero means requested (1) or built (2); in both states the banks were asked for and must
    // be given back, using the same choice of names as RequestTutorialBanks.
    if (m_iTutorialBanks != 0) {
        DataBankMgr_ReqFree("v2_tutorial", 0);
        if (m_iTutorialKind != 0) {
            DataBankMgr_ReqFree(m_iTutorialKind == 1 ? "v2_tutorial_survival" : "v2_tutorial_souatari", 0);
        }
    }
    // The seats' render targets go and layers 7-10 draw to the screen as before.
    if (m_bTargets) {
        DrawLayer_ReleaseSeatTargets(4, m_pSavedScreen);
    }
    // Undoes the centre strip that SetUpSeat chose at the first seat, so the next screen's avatars
    // use the full view again.
    ChrMgr_SetToonSplitMode(kViewFull);
    ChrMgr_ReleaseScene(2);
    ChrMgr_ReleaseMotions();
    ChrMgr_SetPerSeatLayer(0);
}

// Gives the four avatars a manager under this task and a render target per seat at the display's
// size. The previous targets are kept in m_pSavedScreen, and m_bTargets tells the destructor that
// they have to be put back.
void CMatchComp::PrepareSeats()
{
    ChrMgr_Create(this);
    for (int32_t i = 0; i < 4; ++i) {
        ChrMgr_SetCharacter(i, nullptr);
    }
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    DrawLayer_CreateSeatTargets(4, w, h, m_pSavedScreen);
    m_bTargets = true;
    ChrMgr_SetPerSeatLayer(1);
}

// A wait on the character manager that ends after its limit (logged): the screen goes on without.
static bool AvatarWaitOver(float* waited, const char* what)
{
    *waited += FrameTimer_GetFrameDelta();
    // The sum is kept by the caller and not cleared here. m_fAvatarWait serves the three waits in
    // turn, so PrepareWait and LoadSeatMotions zero it before they change the phase; otherwise the
    // next wait would start partly used up.
    if (*waited < CMatchComp::kAvatarWaitLimit) {
        return false;
    }
    DebugLog("[CMatchComp] %s not in after %d frames, going on without them", what,
             int32_t(CMatchComp::kAvatarWaitLimit));
    return true;
}

bool CMatchComp::AvatarsReady()
{
    bool ready = true;
    for (int32_t seat = 0; seat < 4; ++seat) {
        // Stops asking at the first seat that is not ready. The time limit counts in just those
        // frames where a seat is missing, because the wait helper is called after a false result.
        ready = ready && ChrMgr_IsReady(seat) != 0;
    }
    return ready || AvatarWaitOver(&m_fAvatarWait, "the avatars");
}

bool CMatchComp::SeatMotionsLoaded()
{
    bool loaded = true;
    for (int32_t p = 0; p < 4; ++p) {
        // With &= the load is called for the four seats in the same frame even when an earlier one
        // is still pending; && would load them one after another.
        loaded &= ChrMgr_LoadSeatMotion(kSeatMotionScene, p, m_Seat[p].accessory, m_Seat[p].ranker) != 0;
    }
    return loaded || AvatarWaitOver(&m_fAvatarWait, "the seats' motions");
}

bool CMatchComp::SceneMotionsLoaded()
{
    bool loaded = true;
    for (int32_t p = 0; p < 4; ++p) {
        if (m_pMotionSet[p] == nullptr) {
            continue;
        }
        // The files come from the accessory's set for this position, chosen in CollectSeats; a
        // seat without a set has nothing to wait for. As above, &= keeps the later files loading
        // while one is pending.
        for (const AccessoryOutputPair& m : m_pMotionSet[p]->items) {
            loaded &= ChrMgr_LoadSceneMotion(m.file, int8_t(m.colour & 0xFF), p) != 0;
        }
    }
    return loaded || AvatarWaitOver(&m_fAvatarWait, "the scene motions");
}

// Deletes what an earlier call built, tracks before models, and so can be called again. It reads
// the own seat's sex to pick layer 2 or 1 of the map scene, which is why BuildLayout collects the
// seats first.
void CMatchComp::BuildScenes()
{
    qscene::DeleteTracks(m_pTrack);
    qscene::Delete(m_pMapTrack);
    qscene::DeleteModel(m_pMatching);
    qscene::DeleteModel(m_pMap);
    m_pMatching = qscene::BuildModel(kBank, kMatchingModel);
    m_pTrack[T_2D] = qscene::BindTrack(m_pMatching, DataBankMgr_GetAnimIndex("matching4p_2D"));
    m_pTrack[T_BOARD] = qscene::BindTrack(m_pMatching, DataBankMgr_GetAnimIndex("matching4p_ita"));
    m_pMap = qscene::BuildModel(kBank, kMapModel);
    m_pMapTrack = qscene::BindTrack(m_pMap, DataBankMgr_GetAnimIndex(kMapModel));
    Activate(m_pMapTrack, 3, 1);
    Activate(m_pMapTrack, m_Seat[0].sex == 1 ? 2 : 1, 1);
}

// Sets element 1 of a layer to the value that selects its state. A null track is skipped, so
// callers can pass a track whose scene was not there without testing it.
void CMatchComp::Activate(CAnimTrack* track, int32_t layer, int32_t value)
{
    if (track != nullptr) {
        track->SetLayerActive(layer, 0);
        track->SetElementValue(layer, 1, value);
    }
}

// Maps a track slot to its draw layer: backgrounds 2-5 go to layers 1-4 and cameras 6-9 to 7-10.
// Before the board is up, slot 6 uses the map layer 49 instead, and the opening map's track and
// seat 0's map follow because they ask for the same slot.
int32_t CMatchComp::TrackLayer(int32_t slot) const
{
    if (slot == T_2D) {
        return kLayerSprites;
    }
    if (slot == T_BOARD) {
        return kLayerMap;
    }
    if (slot < T_CAMERA) {
        return slot - T_FIRE + 1;
    }
    return slot == T_CAMERA && !m_bBoard ? kLayerMap : 7 + slot - T_CAMERA;
}

void CMatchComp::SetPhase(int32_t phase) { ChangePhase(kPhases, phase); }

// True in the frame in which the step's timer passes n: at a delta of 1, n = 1 answers at time 2
// and not at 1 or 3. A larger delta cannot jump over the mark, since the whole interval of the
// frame is tested.
bool CMatchComp::Crossed(float n) const
{
    const float t = m_Step.Frames();
    return t - FrameTimer_GetFrameDelta() <= n && n < t;
}

// Fills the seat summary and the own player's standing that layout, steps and marks read later.
// The game's kind comes first, because the league margins below depend on it, and the rate flags
// last, because they compare the finished seats.
void CMatchComp::CollectSeats()
{
    m_iGameType = Game_GetGameType();
    m_bShop4P = m_iGameType == GAMETYPE_SHOP4P;
    m_bLocalEvent = LocalEventCtrl_GetActiveEvent() > 0;
    m_bSurvival = Game_IsBattleSurvival() != 0;
    for (int32_t p = 0; p < 4; ++p) {
        const CPlayerData* d = p == 0 ? Game_GetMyPlayerData() : Game_GetPlayerDataByPos(p);
        MatchCompSeat& s = m_Seat[p];
        s = MatchCompSeat{};
        if (d == nullptr) {
            continue; // an empty seat keeps the cleared values
        }
        const PlayerStatus& st = d->m_ICCardData.m_PlayerStatus;
        s.present = true;
        s.prefecture = st.AreaId;
        s.playCount = int32_t(d->m_ICCardData.m_PlayData.PlayNum);
        // The clamp to 0-10000 keeps the rate within the five digit clips, 3 to 7, that a panel
        // has.
        s.rate = std::clamp(d->m_ICCardData.m_PlayData.GetRecentRate(100), 0, 10000);
        s.league = st.League;
        s.rank = st.RankV3;
        s.sex = d->m_ICCardData.m_ICChrData.Sex != 0 ? 1 : 0;
        s.accessory = int32_t(d->m_ICCardData.m_ICChrData.Accessory);
        s.ranker =
            d->IsChampion() > 0 || d->IsTop10() > 0 || d->IsRanker() > 0 || d->GetShownPlayerType() == PLAYERTYPE_CPU
                ? 1
                : 0;
        // The motion set the accessory's entry gives this position (the first entry's when the id
        // is not in the table).
        const int32_t index = std::max(ChrCosMgr_GetAccessoryIndex(s.accessory), 0);
        const AccessoryEntry* entry = ChrCosMgr_GetAccessoryByIndex(index);
        // Stays null when the accessory table gives no entry; SceneMotionsLoaded then passes over
        // the seat.
        m_pMotionSet[p] = entry != nullptr ? entry->outputs[p] : nullptr;
    }
    // The own player's league standing: the chance of a promotion or the danger of a relegation
    // this game decides (the card's margins), and the league it leads to.
    m_iPromotion = m_iRelegation = m_iTargetLeague = -1;
    m_bPlaces = m_bPower = false;
    if (CPlayerData* own = Game_GetMyPlayerData()) {
        const CICCardData& card = own->m_ICCardData;
        const int32_t cpuBattle = Game_GetCpuBattle();
        // In a CPU battle of kind 2, a local event or the store's game both margins stay at -1,
        // which makes LeagueNoticeIn go straight on to the seats.
        if (cpuBattle != 2 && !m_bLocalEvent && !m_bShop4P) {
            m_iPromotion = card.GetPromotionMargin();
            m_iRelegation = card.GetDemotionMargin();
        }
        // A promotion margin wins over a relegation margin, and the target follows that choice; -1
        // stands for no change of league.
        m_iTargetLeague = m_iPromotion >= 0    ? card.m_PlayerStatus.UpperLeagueOf()
                          : m_iRelegation >= 0 ? card.m_PlayerStatus.LowerLeagueOf()
                                               : -1;
        // The place values: what each placing of this game brings (a pro's power row beside it).
        m_bPlaces = card.m_PlayerStatus.Licence < 2;
        // The power row needs an own rank of at least 40 and a game without a CPU battle. Seat 0
        // was filled by the loop above, so this cannot move ahead of it.
        m_bPower = m_Seat[0].rank >= 40 && cpuBattle == 0;
        own->GetPlacingValuesNow(m_aPlace, m_aPlacePower, m_bPower ? Game_GetCpuNum() : 0);
        if (!m_bPower) {
            std::fill(std::begin(m_aPlacePower), std::end(m_aPlacePower), 0);
        }
    }
    MatchComp_TopRateFlags(m_Seat, m_bTopRate);
}

// Puts one placing value on its sprite. The sign has a clip of its own, 4 with power and 6
// without, and the digits are stamped from the absolute value: -25 sets the sign to 1, clip 0 to 5
// and clip 1 to 2. With power 3 digits fit, else 5.
void CMatchComp::StampPlace(int32_t k, int32_t value)
{
    CSprite* s = &m_Sprite[S_PLACE + k];
    if (m_bPlaces) {
        FlowSprite_EvaluateAt(s, m_bPower ? 4 : 6, value < 0 ? 1.0f : 0.0f);
        MatchComp_StampDigits(s, value < 0 ? -value : value, 0, m_bPower ? 3 : 5);
    } else {
        FlowSprite_EvaluateAt(s, 5, 1.0f);
    }
    // Stamping moves the sprite's clip along with the values, so the clip it should rest on is
    // chosen last.
    s->SetClip(m_bPower ? 3 : 7);
}

// Prepares an opponent's mark from the own sheet as it stands now: clip 4 takes the area of the
// opponent's prefecture and clip 5 starts at 0. A mark that does not qualify is played as well and
// hidden afterwards; UpdateTargetMark decides about it again with the seat's marks.
void CMatchComp::SetUpTargetMark(int32_t s)
{
    CSprite* mark = &m_Sprite[S_TARGET + s - 1];
    if (s < 1 || m_bLocalEvent || m_bShop4P || !m_bHas[S_TARGET + s - 1]) {
        return;
    }
    m_Sheet.Init();
    m_Sheet.Load(Game_GetMyPlayerData());
    const int32_t pref = m_Seat[s].prefecture;
    mark->SetVisible(1);
    FlowSprite_EvaluateAt(mark, 4, float(WzMisc::GetPrefArea(pref)));
    FlowSprite_EvaluateAt(mark, 5, 0.0f);
    if (MatchComp_TargetMarkShown(m_Sheet, pref, m_Seat[s].rank)) {
        FlowSprite_PlayOnce(mark, 0, 2);
    } else {
        FlowSprite_PlayOnce(mark, 0);
        mark->SetVisible(0);
    }
}

// Settles the mark once the seat's titles are known. If the stamp would not complete its area the
// mark closes; on a stage above 4 an opponent below rank 40 is hidden; otherwise the mark plays
// clip 3 and goes on to 2. The armed flag tells BattleLogoDone that the mark may be played out.
void CMatchComp::UpdateTargetMark(int32_t s)
{
    if (s < 1 || m_bLocalEvent || m_bShop4P || !m_bHas[S_TARGET + s - 1]) {
        return;
    }
    CSprite* mark = &m_Sprite[S_TARGET + s - 1];
    const int32_t pref = m_Seat[s].prefecture;
    bool& armed = m_bArmed[s - 1];
    if (!MatchComp_TargetMarkHolds(m_Sheet, pref)) {
        // Not this game's last stamp of its area: the mark goes.
        FlowSprite_Close(mark, 1);
        mark->SetLoop(0);
        armed = true;
    } else if (m_Sheet.IsStageAbove4() != 0 && m_Seat[s].rank < 40) {
        mark->SetVisible(0);
    } else {
        if (mark->IsVisible() == 0) {
            // A mark that was hidden has no entry behind it, so it is put far into clip 0 before
            // clip 3 takes over.
            FlowSprite_EvaluateAt(mark, 5, 0.0f);
            FlowSprite_EvaluateAt(mark, 0, 999.0f);
        }
        FlowSprite_PlayOnce(mark, 3, 2);
        armed = true;
    }
    if (mark->IsVisible() != 0 && armed) {
        // The mark tells whether the opponent brings a title too; it goes on where it was.
        const SpecialPlayerInfo& info = m_Info[s];
        const bool title =
            std::any_of(std::begin(info.titleId), std::end(info.titleId), [](uint16_t t) { return t != 0; });
        // Setting clip 5 would leave the mark on that clip, so the clip and frame being played are
        // saved and put back around it.
        const int32_t clip = mark->GetClip();
        const float frame = mark->GetFrame();
        FlowSprite_EvaluateAt(mark, 5, title ? 1.0f : 0.0f);
        mark->SetClip(clip);
        mark->SetFrame(frame);
    }
}

// The map is drawn under a parent matrix that narrows it, and that way of drawing leaves out the
// area bonuses and flying icons. The depth is set for each draw, before it, since own and seat
// maps lie at different depths.
void CMatchComp::DrawMap(CMapStamp* map, float depth)
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbScaleMatrixRows(&m, kMapScaleX, 1.0f, 1.0f);
    map->SetDepth(depth);
    map->DrawWithParent(&m);
}

void CMatchComp::BuildLayout()
{
    CollectSeats();
    // Each sprite goes through here so that its m_bHas flag is set with it; phases and Draw test
    // the flag and skip a part that was not set up.
    const auto setUp = [this](int32_t i, const char* part, int32_t clip) {
        FlowSprite_SetUp(&m_Sprite[i], kBank, kSheet, part, clip, kBase + kOffset[i]);
        m_bHas[i] = true;
    };
    const CPlayerData* own = Game_GetMyPlayerData();
    const bool vip = own != nullptr && own->IsVip() != 0 && !m_bLocalEvent && !m_bShop4P;
    setUp(S_TITLE, "MatchComp_Title", 3);
    const int32_t league = m_Seat[0].league;
    // One clip carries the heading for every kind of game: 17 for the store's game, 16 for a local
    // event, 1 to 15 for the league, and 0 for a league outside that range.
    FlowSprite_EvaluateAt(&m_Sprite[S_TITLE], 3,
                          float(m_bShop4P                     ? 17
                                : m_bLocalEvent               ? 16
                                : league >= 1 && league <= 15 ? league
                                                              : 0));
    FlowSprite_EvaluateAt(&m_Sprite[S_TITLE], 5, vip ? 1.0f : 0.0f);
    m_bVip = vip;
    if (vip) {
        // The VIP's bonus in per cent over the plain value (the rate is in tenths).
        const int32_t v = 10 * GameParam_GetVipCardParam2(1) - 100;
        // Adding 10 and taking the remainder again keeps the frame in 0-9 even if the percentage
        // is negative. A rate of 12 gives 20 per cent, digits 0 and 2; a rate of 25 gives 150 and
        // also sets the hundreds.
        FlowSprite_EvaluateAt(&m_Sprite[S_TITLE], 6, float(((v % 10) + 10) % 10));
        FlowSprite_EvaluateAt(&m_Sprite[S_TITLE], 7, float(((v / 10 % 10) + 10) % 10));
        if (v >= 100) {
            FlowSprite_EvaluateAt(&m_Sprite[S_TITLE], 8, float(v / 100 % 10));
        }
    }
    // The entry clip picks the path Draw follows at its end: 10 turns into the loop 12, while 0
    // turns into the loop 2, or into the bonus clip 9 for a VIP.
    m_Sprite[S_TITLE].SetClip(m_bLocalEvent || m_bShop4P ? 10 : 0);
    const bool power = m_bPower;
    const char* const places[4] = {"MatchComp_Title_Number01", "MatchComp_Title_Number02", "MatchComp_Title_Number03",
                                   "MatchComp_Title_Number04"};
    for (int32_t k = 0; k < 4; ++k) {
        char part[48];
        std::snprintf(part, sizeof part, "%s%s", places[k], power ? "_power" : "");
        setUp(S_PLACE + k, part, 5);
        // Place sprite k + 1 shows entry 3 - k of the row (the first sprite the first place's).
        StampPlace(k, (power ? m_aPlacePower : m_aPlace)[3 - k]);
    }
    setUp(S_ANCHOR, "MatchComp_Null", 0);
    if (m_iPromotion >= 1 || m_iRelegation >= 0) {
        setUp(S_NOTICE, "MatchComp_Syoukaku", 3);
        // The margin picks the notice's text frame. A promotion margin of 1, 2 or more gives 3, 1
        // or 0; a relegation margin of 0, 1 or more gives 5, 4 or 2. A promotion margin of 0 with
        // no relegation makes no sprite, and the notice phase is then passed over.
        const float promotion[4] = {0.0f, 3.0f, 1.0f, 0.0f}, relegation[3] = {5.0f, 4.0f, 2.0f};
        FlowSprite_EvaluateAt(&m_Sprite[S_NOTICE], 3,
                              m_iPromotion >= 1 ? promotion[std::min(m_iPromotion, 3)]
                                                : relegation[std::min(m_iRelegation, 2)]);
        FlowSprite_EvaluateAt(&m_Sprite[S_NOTICE], 4,
                              m_iTargetLeague >= 1 && m_iTargetLeague <= 15 ? float(m_iTargetLeague) : 0.0f);
        m_Sprite[S_NOTICE].SetClip(0);
    }
    setUp(S_HEADER, "MatchComp_Sinsyutu", 0);
    for (int32_t p = 0; p < 4; ++p) {
        CSprite* panel = &m_Sprite[S_PANEL + p];
        setUp(S_PANEL + p, "MatchComp_Sinsyutu_Panel", 0);
        const MatchCompSeat& s = m_Seat[p];
        // A player without games gets no rate digits, just clips 7 and 8 at 0. Otherwise the two
        // highest digits are set when the rate reaches them: 652 sets clips 3 to 5 to 2, 5 and 6
        // and leaves 6 and 7 alone.
        if (s.playCount < 1) {
            FlowSprite_EvaluateAt(panel, 7, 0.0f);
            FlowSprite_EvaluateAt(panel, 8, 0.0f);
        } else {
            const int32_t r = s.rate;
            FlowSprite_EvaluateAt(panel, 3, float(r % 10));
            FlowSprite_EvaluateAt(panel, 4, float(r / 10 % 10));
            FlowSprite_EvaluateAt(panel, 5, float(r / 100 % 10));
            if (r >= 1000) {
                FlowSprite_EvaluateAt(panel, 6, float(r / 1000 % 10));
            }
            if (r >= 10000) {
                FlowSprite_EvaluateAt(panel, 7, float(r / 10000 % 10));
            }
        }
        // The grade asks for at least ten games: a rate of 7000 gives 2 after ten games but 0
        // after nine, and 5500 to 6499 gives 1.
        const float grade = s.playCount >= 10 && s.rate >= 6500   ? 2.0f
                            : s.playCount >= 10 && s.rate >= 5500 ? 1.0f
                                                                  : 0.0f;
        FlowSprite_EvaluateAt(panel, 9, grade);
        FlowSprite_EvaluateAt(panel, 10, m_bTopRate[p] ? 1.0f : 0.0f);
        panel->SetClip(0);
        // The warning sprite is set up for flagged seats and no others, so RatesAttention can go
        // by m_bHas alone.
        if (m_bTopRate[p]) {
            setUp(S_ATTENTION + p, "MatchComp_Sinsyutu_Atention", 0);
        }
    }
    for (int32_t k = 0; k < 3; ++k) {
        setUp(S_TARGET + k, "MatchComp_TargetMark", 0);
    }
    // The values set above stay, but the sprites end here stopped at frame 0 and hidden, each to
    // be shown by the phase it belongs to. The tutorial sprites are not among them; they are built
    // later.
    for (int32_t i = 0; i < kSprites; ++i) {
        if (m_bHas[i]) {
            m_Sprite[i].SetFrame(0.0f);
            m_Sprite[i].SetLoop(0);
            m_Sprite[i].Evaluate(1);
            m_Sprite[i].SetVisible(0);
        }
    }
    BuildScenes();
    m_bBuilt = true;
}

// Starts the tutorial's loading once the main layout is done. The shared bank is requested for any
// kind of game and the page bank just when a tutorial is due. State 1 makes Update watch for them;
// BuildTutorialLayout moves it to 2.
void CMatchComp::RequestTutorialBanks()
{
    DataBankMgr_ReqLoad("v2_tutorial", 0, 0);
    if (m_iTutorialKind != 0) {
        DataBankMgr_ReqLoad(m_iTutorialKind == 1 ? "v2_tutorial_survival" : "v2_tutorial_souatari", 0, 0);
    }
    m_iTutorialBanks = 1;
}

void CMatchComp::BuildTutorialLayout()
{
    const auto setUp = [this](int32_t i, const char* bank, const char* sheet, const char* anim) {
        FlowSprite_SetUp(&m_Sprite[i], bank, sheet, anim, 0, kBase + kOffset[i]);
        m_Sprite[i].SetLoop(0);
        m_bHas[i] = true;
    };
    setUp(16, "v2_tutorial", "Wzv2_Tutorial", "Wzv2_Tutorial_Window_Survival");
    setUp(19, "v2_tutorial", "Wzv2_Tutorial", "Wzv2_Tutorial_Window_Souatari");
    if (m_iTutorialKind == 1) {
        setUp(17, "v2_tutorial_survival", "Wzv3_Tutorial_SurvivalBattle", "Tutorial_Survival_BG");
        setUp(18, "v2_tutorial_survival", "Wzv3_Tutorial_SurvivalBattle", "Tutorial_Survival");
    } else if (m_iTutorialKind == 2) {
        setUp(20, "v2_tutorial_souatari", "Wzv3_Tutorial_Souatari", "Tutorial_Souatari_BG");
        setUp(21, "v2_tutorial_souatari", "Wzv3_Tutorial_Souatari", "Tutorial_Souatari");
        setUp(22, "v2_tutorial_souatari", "Wzv3_Tutorial_Souatari", "Tutorial_Souatari_Text");
    }
    // Draw does its sprite work from this flag, so the tutorial's sprites are drawn even when the
    // main bank was absent and BuildLayout did not run.
    m_bBuilt = true;
    m_iTutorialBanks = 2;
}

void CMatchComp::Update()
{
    // Tested on each update whatever the phase, so the tutorial can arrive in the background.
    // Building sets the state to 2, which keeps this from running twice; a tutorial not built by
    // the time the logo ends is left out.
    if (m_iTutorialBanks == 1 && DataBankMgr_IsLoaded("v2_tutorial") != 0 &&
        (m_iTutorialKind == 0 ||
         DataBankMgr_IsLoaded(m_iTutorialKind == 1 ? "v2_tutorial_survival" : "v2_tutorial_souatari") != 0)) {
        BuildTutorialLayout();
    }
    UpdatePhase();
    // After the phase, so a track bound in this frame is moved in the same frame. While the logo
    // hides the layers the tracks are not updated and go on afterwards from where they stood.
    if (!m_bHideLayers) {
        const float dt = FrameTimer_GetFrameDelta();
        for (int32_t i = 0; i < kTracks; ++i) {
            if (CAnimTrack* track = m_pTrack[i]) {
                InTrackLayer(i, TrackLayer(i), [track, dt] { track->Update(dt); });
            }
        }
        qscene::UpdateIn(m_pMapTrack, TrackLayer(T_CAMERA));
    }
    if (m_pLogo != nullptr) {
        App_Links().BattleNameTitle_Step(m_pLogo);
    }
    if (m_bOwnMap) {
        m_OwnMap.Update();
    }
    for (int32_t p = 0; p < 4; ++p) {
        if (m_bSeatMap[p]) {
            m_SeatMap[p].Update();
        }
    }
}

// ---- the phases
//
// A phase's steps run on the base's steps (RunSteps), each with its frames from its own start;
// the steps run from the frame after the phase was entered. A step's wait of "more than n frames"
// is a row of n; a run of steps that shares one timer from the first's start holds, in each later
// row, the frames between its mark and the one before (AtFrames: the mark reached). Phases that
// are one wait from their first frame say it in their row. A row of 0 frames runs its steps, or
// waits for what its step reads: the banks, the avatars and their motions, a fade, a clip's end or
// a child's (the licence exam, a special player, the notice, the logo, the round menu), or a skip.

const ScreenPhase<CMatchComp> CMatchComp::kPhases[] = {
    {MATCHCOMP_PREPARE, "prepare", 0.0f, MATCHCOMP_SEAT_MOTIONS, &CMatchComp::PrepareSeatsPhase},
    {MATCHCOMP_SEAT_MOTIONS, "seat motions", 0.0f, MATCHCOMP_SCENE_MOTIONS, &CMatchComp::LoadSeatMotions},
    {MATCHCOMP_SCENE_MOTIONS, "scene motions", 0.0f, MATCHCOMP_OWN_MAP, &CMatchComp::LoadSceneMotions},
    {MATCHCOMP_OWN_MAP, "own map", 0.0f, MATCHCOMP_LEAGUE_NOTICE, &CMatchComp::ShowOwnMap},
    // A frame, then the licence exam from the first seat's introduction on.
    {MATCHCOMP_TO_SEATS, "to the seats", 1.0f, MATCHCOMP_LICENSE, nullptr, nullptr, &CMatchComp::ToTheSeats},
    {MATCHCOMP_LEAGUE_NOTICE, "league notice", 0.0f, MATCHCOMP_TO_SEATS, &CMatchComp::LeagueNotice},
    {MATCHCOMP_LICENSE, "licence exam", 0.0f, MATCHCOMP_SEAT_INTRO, &CMatchComp::LicenseNotice},
    {MATCHCOMP_SEAT_INTRO, "seat introduced", 0.0f, MATCHCOMP_SEAT_MARKS, &CMatchComp::IntroduceSeat},
    {MATCHCOMP_SEAT_MARKS, "seat's marks", 0.0f, MATCHCOMP_SP_NOTICE, &CMatchComp::ShowSeatMarks},
    {MATCHCOMP_SP_NOTICE, "special match notice", 0.0f, MATCHCOMP_BATTLE_LOGO, &CMatchComp::SpMatchNotice},
    {MATCHCOMP_BATTLE_LOGO, "battle logo", 0.0f, MATCHCOMP_ROUND_MENU, &CMatchComp::BattleLogo},
    {MATCHCOMP_ROUND_MENU, "round menu", 0.0f, MATCHCOMP_VS_CLOSE, &CMatchComp::RoundMenu},
    {MATCHCOMP_VS_CLOSE, "close to the match", 0.0f, MATCHCOMP_FINISHED, &CMatchComp::CloseToTheMatch},
    // The fade in its first frame, then more than 20 frames from the next.
    {MATCHCOMP_LEAGUE_CLOSE, "close to the league", 21.0f, MATCHCOMP_FINISHED, &CMatchComp::CloseToTheLeague},
    {MATCHCOMP_FINISHED, "finished", 0.0f, MATCHCOMP_FINISHED, nullptr},
};

void CMatchComp::UpdatePhase() { RunRows(kPhases); }

// The last step names itself as its successor, since PrepareWait leaves by changing the phase. The
// other step tables below end the same way.
const ScreenPhase<CMatchComp> CMatchComp::kPrepareSteps[] = {
    {0, "seats", 0.0f, 1, &CMatchComp::PrepareStart},
    {1, "banks and avatars", 0.0f, 1, &CMatchComp::PrepareWait},
};

void CMatchComp::PrepareSeatsPhase() { RunSteps(kPrepareSteps); }

void CMatchComp::PrepareStart()
{
    ScreenFade_Start(3, 0, 8.0f);
    PrepareSeats();
    StepOn();
}

void CMatchComp::PrepareWait()
{
    // The tests run from left to right: the map bank is asked about after the first two, and the
    // avatars after the banks, so the avatars' time limit does not begin while a bank is still
    // loading.
    if (!FlowScreen_WaitForBanks(kBank, kPlateBank, &m_fWaited, 0, "CMatchComp") &&
        !FlowScreen_WaitForBanks(kMapBank, nullptr, &m_fWaited, 0, "CMatchComp") && AvatarsReady()) {
        // The bank wait can end without the bank. The seats are still collected then, because the
        // later phases read them, while sprites and scenes stay absent and are skipped.
        if (DataBankMgr_IsLoaded(kBank) != 0) {
            BuildLayout();
        } else {
            CollectSeats();
        }
        RequestTutorialBanks();
        m_fAvatarWait = 0.0f;
        SetPhase(MATCHCOMP_SEAT_MOTIONS);
    }
}

void CMatchComp::LoadSeatMotions()
{
    if (SeatMotionsLoaded()) {
        // Each position's camera: a model of its two scene files, else no track.
        for (int32_t p = 0; p < 4; ++p) {
            qscene::DeleteModel(m_pSeatModel[p]);
            qscene::Delete(m_pTrack[T_CAMERA + p]);
            const void* vbd = ChrMgr_GetSceneCameraSub(p);
            const void* vbr = ChrMgr_GetSceneCamera(p);
            if (vbd != nullptr && vbr != nullptr) {
                m_pSeatModel[p] = qscene::BuildModelFrom(vbd, vbr, nullptr, "the seat's matching scene");
            }
        }
        // The seat motions are let go after the four camera models have been built from their
        // files and before the scene motions are loaded. The tracks for these models are bound
        // later, in SetUpSeat.
        ChrMgr_ReleaseMotions();
        m_fAvatarWait = 0.0f;
        SetPhase(MATCHCOMP_SCENE_MOTIONS);
    }
}

void CMatchComp::LoadSceneMotions()
{
    if (SceneMotionsLoaded()) {
        SetPhase(MATCHCOMP_OWN_MAP);
    }
}

// The own map: the fade in, the map and its titles, a frame, the opponents' stamps 30 frames
// later, then the own standing (OwnStanding).
const ScreenPhase<CMatchComp> CMatchComp::kOwnMapSteps[] = {
    {0, "fade in", 0.0f, 1, &CMatchComp::OwnMapFade},
    {1, "faded", 0.0f, 2, &CMatchComp::OwnMapFaded},
    {2, "map in", 0.0f, 3, &CMatchComp::OwnMapIn},
    {3, "a frame", kNextFrame, 4, nullptr},
    {4, "stamps", 30.0f, 5, nullptr, nullptr, &CMatchComp::StampOpponents},
    {5, "own standing", &CMatchComp::StandingFrames, 5, &CMatchComp::OwnStanding},
};

void CMatchComp::ShowOwnMap() { RunSteps(kOwnMapSteps); }

void CMatchComp::OwnMapFade()
{
    ScreenFade_Start(1, 0, 8.0f);
    StepOn();
}

void CMatchComp::OwnMapFaded()
{
    if (ScreenFade_IsDone() != 0) {
        StepOn();
    }
}

void CMatchComp::OwnMapIn()
{
    if (m_bHas[S_TITLE]) {
        m_Sprite[S_TITLE].SetVisible(1);
    }
    for (int32_t k = 0; k < 4; ++k) {
        if (m_bHas[S_PLACE + k]) {
            m_Sprite[S_PLACE + k].SetVisible(m_bLocalEvent || m_bShop4P ? 0 : 1);
        }
    }
    // Without the map bank m_bOwnMap stays false, and with it the own map's updating, drawing and
    // closing are left out while the phase keeps its timing.
    if (DataBankMgr_IsLoaded(kMapBank) != 0) {
        m_bOwnMap = true;
        m_OwnMap.LoadLayout();
        m_OwnMap.Open(m_bShop4P ? 0 : 1);
        m_OwnMap.SetBlockFlag(0);
    }
    FlowSound_PlaySe("se/398_map_in.adx", 63);
    if (m_bHas[S_ANCHOR]) {
        m_Sprite[S_ANCHOR].SetVisible(1);
    }
    // Layer 16 of the 2D scene starts at 0 here and is switched to 20 by CloseEffect.
    Activate(m_pTrack[T_2D], 16, 0);
    StepOn();
}

void CMatchComp::StampOpponents()
{
    for (int32_t k = 1; k < 4; ++k) {
        m_OwnMap.StampPref(m_Seat[k].prefecture, k);
    }
    // Loaded here because the next step's length, from StandingFrames, depends on whether this
    // sheet is one stamp short of a goal. SetUpTargetMark loads it again for each opponent.
    m_Sheet.Init();
    m_Sheet.Load(Game_GetMyPlayerData());
}

// A sheet one stamp short of a goal holds the standing 150 frames, any other 90.
float CMatchComp::StandingFrames() const { return m_Sheet.IsReach() != 0 ? 150.0f : 90.0f; }

void CMatchComp::OwnStanding()
{
    if (StepOver()) {
        m_iSeat = 1;
        SetPhase(MATCHCOMP_LEAGUE_NOTICE);
    }
}

// LicenseEnd sets the seat back to 0, so the introductions themselves begin with the own player.
void CMatchComp::ToTheSeats() { m_iSeat = 1; }

// The league notice's steps 1 to 3 share one timer from step 1's start (at 10, 40 and 180
// frames), a frame after the phase's; then the notice's close and 30 frames.
const ScreenPhase<CMatchComp> CMatchComp::kLeagueNoticeSteps[] = {
    {0, "notice", 0.0f, 1, &CMatchComp::LeagueNoticeIn},
    {1, "relegation", AtFrames(10.0f), 2, nullptr, nullptr, &CMatchComp::RelegationSe},
    {2, "slide in", AtFrames(40.0f - 10.0f), 3, nullptr, nullptr, &CMatchComp::NoticeSlideIn},
    {3, "notice shown", AtFrames(180.0f - 40.0f), 4, &CMatchComp::NoticeShown, nullptr, &CMatchComp::NoticeOut},
    {4, "notice out", 0.0f, 5, &CMatchComp::NoticeGone},
    {5, "after the notice", 30.0f, 5, &CMatchComp::AfterTheNotice},
};

CSprite* CMatchComp::Notice() { return m_bHas[S_NOTICE] ? &m_Sprite[S_NOTICE] : nullptr; }

void CMatchComp::LeagueNotice() { RunSteps(kLeagueNoticeSteps); }

// Leaves for the seats at once when there is no margin or no notice sprite. The later steps of
// this phase use Notice() without a test and rely on this one.
void CMatchComp::LeagueNoticeIn()
{
    if ((m_iPromotion < 0 && m_iRelegation < 0) || Notice() == nullptr) {
        SetPhase(MATCHCOMP_TO_SEATS);
        return;
    }
    FlowSprite_PlayOnce(Notice(), 0);
    StepOn();
}

void CMatchComp::RelegationSe()
{
    if (m_iRelegation >= 0) {
        FlowSound_PlaySe("se/395_2_to_final.adx", 60);
    }
}

void CMatchComp::NoticeSlideIn()
{
    FlowSound_PlaySe("se/slide_in.adx", 498);
    if (m_iPromotion >= 1) {
        FlowSound_PlaySe("se/Extra_Challenge.adx", 240);
    }
    SkipBar_Open(2000, kSkipX, kSkipY);
    GuideMgr_FadeIn(1);
}

// A skip touch ends the notice before its frames.
void CMatchComp::NoticeShown()
{
    if (SkipBar_CheckSkip() != 0) {
        StepOn();
    }
}

// Closes the skip bar and the guide and starts the closing clip, which has to be running before
// NoticeGone looks for its end.
void CMatchComp::NoticeOut()
{
    SkipBar_Close(0);
    GuideMgr_FadeOut();
    FlowSprite_PlayOnce(Notice(), 1);
}

void CMatchComp::NoticeGone()
{
    if (Notice()->IsEnd() != 0) {
        StepOn();
    }
}

void CMatchComp::AfterTheNotice()
{
    if (StepOver()) {
        SetPhase(MATCHCOMP_TO_SEATS);
    }
}

const ScreenPhase<CMatchComp> CMatchComp::kLicenseSteps[] = {
    {0, "exam", 0.0f, 1, &CMatchComp::LicenseStart},
    {1, "exam's end", 0.0f, 1, &CMatchComp::LicenseEnd},
};

void CMatchComp::LicenseNotice() { RunSteps(kLicenseSteps); }

// The rank-licence exam notice of a player in an exam (none in the store's game, a local event or
// the CPU battle of kind 2), then the seats.
void CMatchComp::LicenseStart()
{
    delete m_pLicense;
    m_pLicense = nullptr;
    if (Game_GetCpuBattle() != 2 && !m_bLocalEvent && !m_bShop4P) {
        m_pLicense = new CV2LicenseTest(this, kBase - 278);
    }
    StepOn();
}

void CMatchComp::LicenseEnd()
{
    // No notice counts as finished, which is the path of the games that do not create one. The
    // seat is set to 0 here, just before the introductions.
    if (m_pLicense == nullptr || m_pLicense->IsFinished() != 0) {
        delete m_pLicense;
        m_pLicense = nullptr;
        m_iSeat = 0;
        SetPhase(MATCHCOMP_SEAT_INTRO);
    }
}

// A seat's entry: each step's work once more than its frames have passed from its own start.
const ScreenPhase<CMatchComp> CMatchComp::kSeatIntroSteps[] = {
    {0, "set up", 0.0f, 1, &CMatchComp::SetUpSeat},
    {1, "plate", 30.0f, 2, nullptr, nullptr, &CMatchComp::OpenSeatPlate},
    {2, "lit", 50.0f, 3, nullptr, nullptr, &CMatchComp::LightSeat},
    {3, "a frame", 1.0f, 4, nullptr},
    {4, "seat shown", 10.0f, 4, &CMatchComp::SeatShown},
};

void CMatchComp::IntroduceSeat()
{
    // The darkening grows by 4 a frame and is kept between seats. Draw caps it at 192, reached
    // after 48 frames; the higher limit here has no visible effect.
    m_fDark = std::min(m_fDark + 4.0f * FrameTimer_GetFrameDelta(), 255.0f);
    RunSteps(kSeatIntroSteps);
}

void CMatchComp::SeatShown()
{
    if (StepOver()) {
        // The seat's map belongs to its entry: clearing the flag stops both its updating and its
        // drawing before the marks come up.
        m_bSeatMap[m_iSeat] = false;
        SetPhase(MATCHCOMP_SEAT_MARKS);
    }
}

void CMatchComp::SetUpSeat()
{
    const int32_t s = m_iSeat;
    // The seat's plate, the board's layer of the seat, its camera; from the first seat on the
    // avatars stand in the middle strip of the view, their shadows fading.
    if (s == 0) {
        ChrMgr_SetToonSplitMode(kViewCentreStrip);
    }
    // An earlier plate is released before it is deleted, the same order as in the destructor.
    if (m_pPlate[s] != nullptr) {
        m_pPlate[s]->Release();
        delete m_pPlate[s];
    }
    m_pPlate[s] = new CNamePlateV2();
    m_pPlate[s]->Init(kPlateKind);
    m_pPlate[s]->SetPlayer(s, 0, 0);
    m_pPlate[s]->SetPriority(kPlatePriority);
    if (m_pTrack[T_BOARD] != nullptr) {
        // The board has one layer per seat, 51 for the own seat to 54 for the last. With m_bBoard
        // set, TrackLayer moves the first camera slot from the map layer to layer 7.
        Activate(m_pTrack[T_BOARD], s + 51, 10);
        m_bBoard = true;
    }
    qscene::Delete(m_pMapTrack);
    // Lowers the four seats' shadows, not just this seat's, at each introduction.
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_LowerAlpha(seat);
    }
    if (DataBankMgr_IsLoaded(kMapBank) != 0) {
        CMapStamp& map = m_SeatMap[s];
        m_bSeatMap[s] = true;
        map.LoadLayout();
        // The focus is given before the map opens, and ShowFocus follows in OpenSeatPlate, more
        // than 30 frames later.
        map.SetFocusPref(m_Seat[s].prefecture);
        map.Open(0);
        map.SetBlockFlag(0);
    }
    qscene::Delete(m_pTrack[T_CAMERA + s]);
    // The camera comes from the seat's own model, built in LoadSeatMotions. A seat whose scene
    // files were not there has no model, and the code that uses the camera allows for a null
    // track.
    m_pTrack[T_CAMERA + s] = qscene::BindTrack(m_pSeatModel[s], 0);
    StepOn();
}

// The seat's prefecture voice, its target mark, its plate and its map's focus.
void CMatchComp::OpenSeatPlate()
{
    const int32_t s = m_iSeat;
    char path[48];
    int32_t column = 0;
    if (!m_bLocalEvent && !m_bShop4P &&
        MatchComp_PrefVoice(m_Seat[s].prefecture, path, int32_t(sizeof path), &column)) {
        FlowSound_PlayVoice(path, column);
    }
    SetUpTargetMark(s);
    // The own plate opens with its detail straight away; an opponent's opens plain here and gets
    // its detail in LightSeat.
    if (s == 0) {
        m_pPlate[s]->OpenDetail();
    } else {
        m_pPlate[s]->Open();
    }
    FlowSound_PlaySe("se/VS_slide.adx", 364);
    if (m_bSeatMap[s]) {
        m_SeatMap[s].ShowFocus();
    }
}

// The plate's detail, the fire behind the seat and the seat's camera.
void CMatchComp::LightSeat()
{
    const int32_t s = m_iSeat;
    if (s >= 1) {
        m_pPlate[s]->OpenDetail();
    }
    qscene::Delete(m_pTrack[T_FIRE + s]);
    m_pTrack[T_FIRE + s] = qscene::BindTrack(m_pMatching, DataBankMgr_GetAnimIndex("matching4p_BgFire"));
    Activate(m_pTrack[T_FIRE + s], 10, 0);
    Activate(m_pTrack[T_FIRE + s], 10, 10);
    // The seat's camera: its sex's layer, now and then the pose of an avatar without an
    // accessory of its own.
    CAnimTrack* camera = m_pTrack[T_CAMERA + s];
    // The camera scene has a pair of layers per seat, one for each sex: seat 0 uses 1 or 2, seat 2
    // with sex 1 uses 6. Ten higher lies the matching effect layer, 16 in that case, which
    // CloseEffect finds by the same sum.
    const int32_t c = 2 * s + (m_Seat[s].sex == 1 ? 2 : 1);
    const bool pose = ChrMgr_UsesDefaultScene(s) != 0 && jbRandomInt(100) < 30;
    Activate(camera, c, pose ? 2 : 1);
    // For the own seat the effect layer's value is set directly, without the SetLayerActive call
    // that Activate makes for the opponents.
    if (s >= 1) {
        Activate(camera, c + 10, 11);
    } else if (camera != nullptr) {
        camera->SetElementValue(c + 10, 1, 11);
    }
    FlowSound_PlaySe("se/376_matching_rival.adx", 51);
}

// A seat's marks: its special-player child; its titles (108 frames); the child's turn to show them
// or close (a seat without a child: more than 30 frames; with one, once idle: at once with titles,
// else after 90); the child idle again (with titles more than 120 frames); after the last seat 30
// frames more.
const ScreenPhase<CMatchComp> CMatchComp::kSeatMarksSteps[] = {
    {0, "marks", 0.0f, 1, &CMatchComp::SeatMarks},
    {1, "titles", 108.0f, 2, &CMatchComp::SeatTitles},
    {2, "child's turn", &CMatchComp::ChildTurnFrames, 2, &CMatchComp::SeatChildTurn},
    {3, "child done", 120.0f, 3, &CMatchComp::SeatChildDone},
    {4, "last seat", 30.0f, 4, &CMatchComp::LastSeat},
};

void CMatchComp::ShowSeatMarks() { RunSteps(kSeatMarksSteps); }

void CMatchComp::SeatMarks()
{
    const int32_t s = m_iSeat;
    // The special-mark table of the four positions comes from the title manager's marks;
    // positions without marks keep an empty row.
    m_Info[s] = MatchComp_SpecialInfo(m_Marks[s], m_bLocalEvent, m_bShop4P);
    // Comes after m_Info is filled, because the mark shows whether this opponent brings a title.
    // The own seat's title count is cleared next, which sends it down the short path through the
    // title steps.
    UpdateTargetMark(s);
    if (s == 0) {
        m_Info[s].titleCount = 0;
    }
    m_Info[s].prefecture = m_Seat[s].prefecture;
    delete m_pSpecial[s];
    m_pSpecial[s] = nullptr;
    // Without a mark there is no child, and the steps that follow read a null child as a shorter
    // wait for this seat.
    if (m_Info[s].markCount > 0 || m_Info[s].proKind != 0) {
        m_pSpecial[s] = new CFourStartSpecialPlayer(this);
        m_pSpecial[s]->m_iSeat = s;
        m_pSpecial[s]->SetInfo(&m_Info[s]);
    }
    StepOn();
}

bool CMatchComp::SeatHasTitles() const { return m_Info[m_iSeat].titleCount != 0; }

void CMatchComp::SeatTitles()
{
    // A seat without titles moves on in its first frame; with titles the row's 108 frames run out
    // by themselves.
    if (!SeatHasTitles()) {
        StepOn();
    }
}

// A seat without a child waits 30 frames; a child's turn comes once it is idle, with titles at once.
float CMatchComp::ChildTurnFrames() const { return m_pSpecial[m_iSeat] == nullptr ? 30.0f : 90.0f; }

void CMatchComp::SeatChildTurn()
{
    const int32_t s = m_iSeat;
    CFourStartSpecialPlayer* child = m_pSpecial[s];
    // Without a child the row's 30 frames decide. A child must be idle first; with titles that is
    // enough, without them its 90 frames must be over too. The step names itself as its successor,
    // so the change to step 3 has to be made here.
    if ((child == nullptr && StepOver()) || (child != nullptr && child->IsIdle() && (SeatHasTitles() || StepOver()))) {
        if (child != nullptr) {
            child->SetMode(s >= 1 ? 1 : 2);
        }
        ChangeStep(3);
    }
}

void CMatchComp::SeatChildDone()
{
    const int32_t s = m_iSeat;
    CFourStartSpecialPlayer* child = m_pSpecial[s];
    // A seat without a child passes straight through. After seats 0 to 2 the next seat's
    // introduction begins, so the two seat phases alternate; after seat 3 the last step follows.
    if (child == nullptr || (child->IsIdle() && (!SeatHasTitles() || StepOver()))) {
        if (s < 3) {
            m_iSeat = s + 1;
            SetPhase(MATCHCOMP_SEAT_INTRO);
        } else {
            ChangeStep(4);
        }
    }
}

void CMatchComp::LastSeat()
{
    if (!StepOver()) {
        return;
    }
    // The opponents' marks are sent to mode 3 together once the last seat is done. The own seat's
    // child is not touched; it was given its mode 2 in its turn.
    for (int32_t p = 1; p < 4; ++p) {
        if (m_pSpecial[p] != nullptr) {
            m_pSpecial[p]->SetMode(3);
        }
    }
    if (m_bOwnMap) {
        m_OwnMap.Close();
    }
    SetPhase(MATCHCOMP_SP_NOTICE);
}

const ScreenPhase<CMatchComp> CMatchComp::kSpNoticeSteps[] = {
    {0, "notice", 0.0f, 1, &CMatchComp::SpNoticeStart},
    {1, "notice's end", 0.0f, 1, &CMatchComp::SpNoticeEnd},
};

void CMatchComp::SpMatchNotice() { RunSteps(kSpNoticeSteps); }

void CMatchComp::SpNoticeStart()
{
    delete m_pNotice;
    m_pNotice = nullptr;
    if (LimitedSpMatch_IsEnabled() != 0) {
        m_pNotice = new CV2SmNotice(this);
        m_pNotice->SetBlock(LimitedSpMatch_GetCurrent());
    }
    StepOn();
}

void CMatchComp::SpNoticeEnd()
{
    // A null notice means the special match is not on, and the phase ends in the frame after it
    // began or soon after. Otherwise the child is deleted when it reports its end.
    if (m_pNotice == nullptr || m_pNotice->IsEnd()) {
        delete m_pNotice;
        m_pNotice = nullptr;
        SetPhase(MATCHCOMP_BATTLE_LOGO);
    }
}

// The round menu, then the advance rates: steps 2 and 3 share one timer from step 2's start (at 50
// and 120 frames); the rates stay 180 frames or until a skip.
const ScreenPhase<CMatchComp> CMatchComp::kRoundMenuSteps[] = {
    {0, "menu", 0.0f, 1, &CMatchComp::MenuStart},
    {1, "menu's end", 0.0f, 2, &CMatchComp::MenuEnd},
    {2, "to the final", 50.0f, 3, nullptr, nullptr, &CMatchComp::ToTheFinalSe},
    {3, "attention", AtFrames(120.0f - 50.0f), 4, nullptr, nullptr, &CMatchComp::RatesAttention},
    {4, "rates shown", 180.0f, 4, &CMatchComp::RatesShown},
};

void CMatchComp::RoundMenu() { RunSteps(kRoundMenuSteps); }

void CMatchComp::MenuStart()
{
    CSprite* title = m_bHas[S_TITLE] ? &m_Sprite[S_TITLE] : nullptr;
    delete m_pOrder;
    m_pOrder = new CFourStartOrder(this);
    if (title != nullptr) {
        FlowSprite_EvaluateAt(title, 15, m_bShop4P ? 1.0f : 0.0f);
        const CPlayerData* own = Game_GetMyPlayerData();
        // Picks the title's closing clip: 13 for a local event or the store's game, 4 for a VIP,
        // else 14. The local event and store test comes first, so the VIP's clip is not used
        // there.
        FlowSprite_PlayOnce(title, m_bLocalEvent || m_bShop4P ? 13 : own != nullptr && own->IsVip() != 0 ? 4 : 14);
    }
    StepOn();
}

void CMatchComp::MenuEnd()
{
    if (m_pOrder != nullptr && !m_pOrder->IsEnd()) {
        return;
    }
    delete m_pOrder;
    m_pOrder = nullptr;
    // The store's game has no advance rates: it goes from the menu directly to the close, before
    // header and panels are shown.
    if (m_bShop4P) {
        SetPhase(MATCHCOMP_VS_CLOSE);
        return;
    }
    // The header plays clip 0 and is turned to its loop by Draw, while the panels go to their loop
    // at once. Their coming in is seen through the header, whose elements give the panels their
    // place and alpha.
    if (CSprite* header = Header()) {
        FlowSprite_PlayOnce(header, 0);
    }
    for (int32_t p = 0; p < 4; ++p) {
        if (m_bHas[S_PANEL + p]) {
            m_Sprite[S_PANEL + p].SetVisible(1);
            m_Sprite[S_PANEL + p].SetClip(2);
            m_Sprite[S_PANEL + p].SetFrame(0.0f);
            m_Sprite[S_PANEL + p].SetLoop(1);
        }
    }
    FlowSound_PlaySe("se/Window_Hanyou.adx", 368);
    StepOn();
}

CSprite* CMatchComp::Header() { return m_bHas[S_HEADER] ? &m_Sprite[S_HEADER] : nullptr; }

void CMatchComp::ToTheFinalSe() { FlowSound_PlaySe("se/395_2_to_final.adx", 60); }

void CMatchComp::RatesAttention()
{
    bool warn = false;
    for (int32_t p = 0; p < 4; ++p) {
        if (m_bHas[S_ATTENTION + p]) {
            FlowSprite_PlayOnce(&m_Sprite[S_ATTENTION + p], 0);
        }
        // The warning sounds once however many opponents are flagged.
        warn = warn || (p >= 1 && m_bTopRate[p]);
    }
    if (warn) {
        FlowSound_PlaySe("se/411_warning_icon.adx", 69);
    }
    SkipBar_Open(2000, kSkipX, kSkipY);
    GuideMgr_FadeIn(1);
}

void CMatchComp::RatesShown()
{
    // The time and a skip lead to the same close, so the bar and the guide are put away in both
    // cases. A league then takes its own fade; the other games go through the seats' effect.
    if (StepOver() || SkipBar_CheckSkip() != 0) {
        SkipBar_Close(0);
        GuideMgr_FadeOut();
        if (CSprite* header = Header()) {
            FlowSprite_PlayOnce(header, 1);
        }
        SetPhase(m_iGameType == GAMETYPE_LEAGUE ? MATCHCOMP_LEAGUE_CLOSE : MATCHCOMP_VS_CLOSE);
    }
}

// The close: the plates' details, 30 frames, the seats' effect; the fade at 75 frames from the
// effect's step and the end at 90 of the same timer.
const ScreenPhase<CMatchComp> CMatchComp::kCloseSteps[] = {
    {0, "details closed", 0.0f, 1, &CMatchComp::CloseDetails},
    {1, "wait", 30.0f, 2, nullptr},
    {2, "effect", 0.0f, 3, &CMatchComp::CloseEffect},
    {3, "fade", AtFrames(75.0f), 4, nullptr, nullptr, &CMatchComp::CloseFade},
    {4, "faded", AtFrames(90.0f - 75.0f), 4, &CMatchComp::CloseEnd},
};

void CMatchComp::CloseToTheMatch() { RunSteps(kCloseSteps); }

void CMatchComp::CloseDetails()
{
    for (CNamePlateV2* plate : m_pPlate) {
        if (plate != nullptr) {
            plate->CloseDetail();
        }
    }
    StepOn();
}

void CMatchComp::CloseEffect()
{
    for (int32_t p = 0; p < 4; ++p) {
        if (CAnimTrack* camera = m_pTrack[T_CAMERA + p]) {
            // The same layer as c + 10 in LightSeat, now at 20 in place of 11: 2p + 12 for sex 1,
            // else 2p + 11. A seat without a camera is passed over.
            camera->SetElementValue(2 * p + (m_Seat[p].sex == 1 ? 12 : 11), 1, 20);
        }
    }
    Activate(m_pTrack[T_2D], 16, 20);
    FlowSound_PlaySe("se/410_vs_efx.adx", 68);
    StepOn();
}

void CMatchComp::CloseFade() { ScreenFade_Start(3, 1, 8.0f); }

void CMatchComp::CloseEnd()
{
    if (StepOver()) {
        // The avatars are cleared after the fade has had its 15 frames.
        for (int32_t seat = 0; seat < 4; ++seat) {
            ChrMgr_ClearCharacter(seat);
        }
        SetPhase(MATCHCOMP_FINISHED);
    }
}

void CMatchComp::CloseToTheLeague()
{
    // This runs on each frame of the phase, so the guard keeps the fade from being started over;
    // the row's 21 frames end the phase.
    if (FirstStep()) {
        ScreenFade_Start(2, 0, 16.0f);
    }
}

// The tutorial sprites' entry: clip 0, then clip 1 looping.
static void OpenPage(CSprite* s)
{
    if (s != nullptr) {
        FlowSprite_PlayOnce(s, 0, 1);
    }
}

// Counts the tutorial's timer down, turns its pages and returns true once the timer is below 0. A
// skip at the end sets the timer to exactly 0, so the tutorial ends on the following call, when
// another delta has been taken off.
bool CMatchComp::TutorialCountdown(bool survival)
{
    const float dt = FrameTimer_GetFrameDelta();
    m_fMark = m_fTimer;
    m_fTimer -= dt;
    const bool skip = SkipBar_CheckSkip() != 0;
    // True in the one frame in which the timer falls to n or past it, comparing the value before
    // this frame's delta with the value after. A skip that pulls the timer down also counts as
    // passing the marks between.
    const auto passed = [this](float n) { return m_fMark > n && m_fTimer <= n; };
    if (survival) {
        CSprite* pages = m_bHas[18] ? &m_Sprite[18] : nullptr;
        // The skip bar opens 60 frames into each page: the pages start at 2015, 1595, 1175 and
        // 690, which gives 1955, 1535, 1115 and 630.
        for (float n : {1955.0f, 1535.0f, 1115.0f, 630.0f}) {
            if (passed(n)) {
                SkipBar_Open(2000, kSkipX, kSkipY);
            }
        }
        // Page p turns at its mark or on a skip: its clip, its time and its voice.
        struct Turn {
            float at;
            int32_t clip;
            const char* voice;
            int32_t column;
        };
        static const Turn kTurns[3] = {{1595.0f, 3, "system_mirk/700000275.adx", 1133},
                                       {1175.0f, 4, "system_mirk/700000276.adx", 1134},
                                       {690.0f, 5, "system_mirk/700000277.adx", 1135}};
        if (m_iPage >= 1 && m_iPage <= 3) {
            const Turn& t = kTurns[m_iPage - 1];
            // A skip moves the timer forward to the mark where the page would have turned by
            // itself. Skipping page 1 at 1800 sets it to 1595, so the next bar still opens at 1535
            // and the voices stay with their pages.
            if (m_fTimer <= t.at || skip) {
                if (pages != nullptr) {
                    pages->ClearNextClip();
                    FlowSprite_EvaluateAt(pages, 1, 0.0f);
                    FlowSprite_PlayOnce(pages, t.clip, 1);
                }
                m_fTimer = t.at;
                SkipBar_Close(0);
                SoundMgr_StopAllVoice();
                FlowSound_PlayVoice(t.voice, t.column);
                ++m_iPage;
            }
        } else if (skip) {
            // On the last page there is nothing left to turn, so a skip stops the voice and ends
            // the countdown.
            SkipBar_Close(0);
            m_fTimer = 0.0f;
            SoundMgr_StopAllVoice();
        }
    } else {
        if (passed(840.0f)) {
            SkipBar_Open(2000, kSkipX, kSkipY);
        } else if (skip) {
            SkipBar_Close(0);
            m_fTimer = 0.0f;
            SoundMgr_StopAllVoice();
        }
        // A skip at 700 sets the timer to 0 and so passes this mark in the same frame: the text
        // still changes clip, but the test for a timer above 0.01 keeps the second voice from
        // starting.
        if (passed(480.0f) && m_bHas[22]) {
            FlowSprite_PlayOnce(&m_Sprite[22], 1, 2);
            SoundMgr_StopAllVoice();
            if (m_fTimer > 0.01f) {
                FlowSound_PlayVoice("system_mirk/700000281.adx", 1139);
            }
        }
    }
    return m_fTimer < 0.0f;
}

// The battle logo's steps: the special match's title, the logo of the match's kind, the
// tutorial window (with its countdown, or closed after a short wait), then the targets and on.
enum BattleLogoStep : int32_t {
    LOGO_START = 0,
    LOGO_TITLE = 1,
    LOGO_WAIT = 2,
    LOGO_SHOW = 3,
    LOGO_TUTORIAL = 4,
    LOGO_CLOSE = 98,
    LOGO_CLOSING = 99,
    LOGO_DONE = 100,
};

const ScreenPhase<CMatchComp> CMatchComp::kBattleLogoSteps[] = {
    {LOGO_START, "start", 0.0f, LOGO_TITLE, &CMatchComp::BattleLogoStart},
    {LOGO_TITLE, "title", 0.0f, LOGO_WAIT, &CMatchComp::BattleLogoTitle},
    {LOGO_WAIT, "wait", 50.0f, LOGO_SHOW, nullptr, nullptr, &CMatchComp::BattleLogoWait},
    {LOGO_SHOW, "logo", 0.0f, LOGO_TUTORIAL, &CMatchComp::BattleLogoShow},
    {LOGO_TUTORIAL, "tutorial", 0.0f, LOGO_CLOSING, &CMatchComp::BattleLogoTutorial},
    // The window's timer from 10 below 0: more than 10 frames.
    {LOGO_CLOSE, "close", 10.0f, LOGO_CLOSING, nullptr, nullptr, &CMatchComp::BattleLogoClose},
    {LOGO_CLOSING, "closing", 0.0f, LOGO_DONE, &CMatchComp::BattleLogoClosing},
    {LOGO_DONE, "done", 0.0f, LOGO_DONE, &CMatchComp::BattleLogoDone},
};

void CMatchComp::BattleLogo()
{
    // Only a survival battle and a league show the logo; any other game is done at once.
    if (!m_bSurvival && m_iGameType != GAMETYPE_LEAGUE) {
        BattleLogoDone();
        return;
    }
    RunSteps(kBattleLogoSteps);
}

void CMatchComp::BattleLogoStart()
{
    AppLinks& links = App_Links();
    if (m_pLogo != nullptr) {
        links.BattleNameTitle_Delete(m_pLogo);
    }
    m_pLogo = links.BattleNameTitle_Create(2);
    // The tutorial's layout may not have been built yet, so the windows are tested before they are
    // played.
    if (m_bSurvival && Window(true) != nullptr) {
        FlowSprite_PlayOnce(Window(true), 0, 5);
    }
    if (m_iGameType == GAMETYPE_LEAGUE && Window(false) != nullptr) {
        FlowSprite_PlayOnce(Window(false), 0, 4);
    }
    FlowSound_PlayVoice("system_mirk/700000168.adx", 1026);
    StepOn();
}

// Steps 1 and 2 take the round-robin choice (not a league), the later steps the survival one.
void CMatchComp::BattleLogoTitle()
{
    const bool league = m_iGameType == GAMETYPE_LEAGUE;
    // Crossed answers for a single frame, which makes this one sound and, at 135, one closing of
    // the windows, although the step runs on every frame until the title is done.
    if (Crossed(1.0f)) {
        FlowSound_PlaySe("se/558_tokuban_logo.adx", 193);
    }
    if (Crossed(135.0f)) {
        for (bool survival : {true, false}) {
            if (CSprite* w = (survival ? m_bSurvival : league) ? Window(survival) : nullptr) {
                w->ClearNextClip();
                FlowSprite_PlayOnce(w, survival ? 8 : 7);
            }
        }
    }
    if (m_pLogo == nullptr || App_Links().BattleNameTitle_IsDone(m_pLogo) != 0) {
        SoundMgr_PlayBgm(!league ? 31 : 29);
        StepOn();
    }
}

void CMatchComp::BattleLogoWait()
{
    const bool early = m_iGameType != GAMETYPE_LEAGUE;
    AppLinks& links = App_Links();
    if (m_pLogo != nullptr) {
        links.BattleNameTitle_Delete(m_pLogo);
    }
    m_pLogo = links.BattleNameTitle_Create(early ? 0 : 1);
    FlowSound_PlaySe(early ? "se/505_survival_logo.adx" : "se/505_soatari_logo.adx", early ? 150 : 149);
    // The logo takes the screen alone: Update, Draw and Draw2 leave the tracks out from here on,
    // and the seats go to mode 1. BattleLogoShow reverses both when the logo has finished.
    m_bHideLayers = true;
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetSeatMode(seat, 1);
    }
}

void CMatchComp::BattleLogoShow()
{
    AppLinks& links = App_Links();
    if (m_pLogo != nullptr && links.BattleNameTitle_IsDone(m_pLogo) == 0) {
        return;
    }
    if (m_pLogo != nullptr) {
        links.BattleNameTitle_Delete(m_pLogo);
        m_pLogo = nullptr;
    }
    SoundMgr_PlayBgm(116);
    m_bHideLayers = false;
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetSeatMode(seat, 0);
    }
    const bool late = m_bSurvival;
    CSprite* window = Window(late);
    // Without a window there is nothing to show or close, so the steps that use it untested are
    // jumped over.
    if (window == nullptr) {
        ChangeStep(LOGO_DONE);
        return;
    }
    // The tutorial runs when its kind fits this game and its layout is built. A player who has
    // seen it has kind 0 and gets the window's short close instead.
    if (m_iTutorialKind == (late ? 1 : 2) && m_iTutorialBanks == 2) {
        OpenTutorialWindow(window, late);
        ChangeStep(LOGO_TUTORIAL);
    } else {
        ChangeStep(LOGO_CLOSE);
    }
}

void CMatchComp::BattleLogoTutorial()
{
    const bool late = m_bSurvival;
    if (!TutorialCountdown(late)) {
        return;
    }
    FlowSound_PlaySe("se/388_tv_frame_out.adx", 54);
    CSprite* window = Window(late);
    window->ClearNextClip();
    FlowSprite_PlayOnce(window, 3);
    // The window's parts: a list's array lives only as long as its own expression, so the two
    // sets are arrays of their own.
    static constexpr int32_t kSurvivalParts[] = {17, 18}, kLeagueParts[] = {20, 21, 22};
    const int32_t* parts = late ? kSurvivalParts : kLeagueParts;
    const int32_t count = late ? 2 : 3;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t i = parts[k];
        if (m_bHas[i]) {
            m_Sprite[i].ClearNextClip();
            // The text sprite 22 leaves by clip 3, because its clips 1 and 2 are already used for
            // its second text; the other parts leave by clip 2.
            FlowSprite_PlayOnce(&m_Sprite[i], i == 22 ? 3 : 2);
        }
    }
    SkipBar_Close(0);
    StepOn();
}

void CMatchComp::BattleLogoClose()
{
    FlowSprite_PlayOnce(Window(m_bSurvival), 2);
    FlowSound_PlaySe("se/388_tv_frame_out.adx", 54);
}

void CMatchComp::BattleLogoClosing()
{
    if (Window(m_bSurvival) == nullptr || Window(m_bSurvival)->IsEnd() != 0) {
        StepOn();
    }
}

void CMatchComp::BattleLogoDone()
{
    for (int32_t k = 0; k < 3; ++k) {
        CSprite* mark = &m_Sprite[S_TARGET + k];
        // Plays out the target marks that are visible and were settled by UpdateTargetMark, and
        // lets them hide themselves at the end. A game without a logo arrives here directly from
        // BattleLogo, so this happens for it too.
        if (m_bHas[S_TARGET + k] && mark->IsVisible() != 0 && m_bArmed[k]) {
            FlowSprite_PlayOnce(mark, 1);
            mark->SetAutoHide(1);
        }
    }
    // Survival has neither round menu nor advance rates and goes straight to the close.
    SetPhase(m_bSurvival ? MATCHCOMP_VS_CLOSE : MATCHCOMP_ROUND_MENU);
}

void CMatchComp::OpenTutorialWindow(CSprite* window, bool late)
{
    // The flag is set as the tutorial opens, not at its end, so a skipped tutorial counts as shown
    // when the constructor tests the flag for a later match.
    if (CPlayerData* own = Game_GetMyPlayerData()) {
        own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(late ? kTitleBitSurvival : kTitleBitLeague);
    }
    // Timer and mark start equal, at 2015 for survival or 900 for the league, so no mark counts as
    // passed before the first countdown.
    m_fTimer = m_fMark = late ? 2015.0f : 900.0f;
    FlowSprite_PlayOnce(window, 1, late ? 5 : 4, late ? 0 : 1);
    if (late) {
        OpenPage(m_bHas[17] ? &m_Sprite[17] : nullptr);
        OpenPage(m_bHas[18] ? &m_Sprite[18] : nullptr);
        m_iPage = 1;
        FlowSound_PlayVoice("system_mirk/700000273.adx", 1131);
    } else {
        OpenPage(m_bHas[20] ? &m_Sprite[20] : nullptr);
        OpenPage(m_bHas[21] ? &m_Sprite[21] : nullptr);
        if (m_bHas[22]) {
            FlowSprite_EvaluateAt(&m_Sprite[22], 1, 0.0f);
            FlowSprite_PlayOnce(&m_Sprite[22], 0, 2);
        }
        FlowSound_PlayVoice("system_mirk/700000280.adx", 1138);
    }
}

// Draws the screen and also advances its sprites and plates, so this has to run once a frame for
// the clips that phases wait on to reach their ends. The layer found on entry is selected again
// before the logo is drawn.
void CMatchComp::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    if (m_bBuilt) {
        DrawLayer_Select(kLayerSprites);
        CSprite* title = m_bHas[S_TITLE] ? &m_Sprite[S_TITLE] : nullptr;
        CSprite* header = m_bHas[S_HEADER] ? &m_Sprite[S_HEADER] : nullptr;
        for (int32_t i = 0; i < kSprites; ++i) {
            if (!m_bHas[i]) {
                continue;
            }
            CSprite* s = &m_Sprite[i];
            jbMatrix m;
            jbIdentityMatrix(&m);
            float alpha = 1.0f;
            const SpriteElementValues* at = nullptr;
            // The four place sprites hang on elements 41 to 44 of the title and vanish when the
            // element is hidden.
            if (i >= S_PLACE && i < S_PLACE + 4 && title != nullptr) {
                at = title->GetElementValues(41 + i - S_PLACE);
                alpha = at != nullptr && at->hide != 0 ? 0.0f : 1.0f;
            } else if (i >= S_PANEL && i < S_ATTENTION + 4 && header != nullptr) {
                // Panels 8-11 and warnings 12-15 share the header's elements 6 to 9: sprite 13
                // gives (13 - 8) % 4 = 1, the element of panel 9. The top byte of the element's
                // colour becomes the alpha, so 255 is opaque.
                at = header->GetElementValues(6 + (i - S_PANEL) % 4);
                alpha = at != nullptr ? float(at->colour >> 24) / 255.0f : 1.0f;
            } else if (i >= S_TARGET && title != nullptr) {
                jbTranslateMatrixXYZ(&m, &m, kTargetX[i - S_TARGET], kTargetY, 0.0f);
            }
            if (at != nullptr) {
                jbTranslateMatrixXYZ(&m, &m, at->x, at->y, 0.0f);
            }
            s->SetMatrix(&m);
            s->SetAlpha(alpha);
            // The sprite moves here, before it is evaluated and drawn; the end tests below
            // therefore see this frame's state.
            s->UpdateScaled(1.0f);
            s->Evaluate(0);
            s->SetPriority(kBase + kOffset[i]);
            s->Draw(nullptr);
        }
        if (title != nullptr && title->IsEnd() != 0) {
            if (title->GetClip() == 0 && m_bVip) {
                // The VIP's title tells of the VIP bonus, then the places take it in.
                FlowSprite_PlayOnce(title, 9);
                // The bonus clip waits 222 frames before it plays, and the frame memory restarts
                // at 0 so that the mark at 33 is seen again.
                title->SetDelay(222.0f);
                m_fTitleFrame = 0.0f;
            } else if (title->GetClip() == 0) {
                title->SetClip(2);
                title->SetFrame(0.0f);
                title->SetLoop(1);
            } else if (title->GetClip() == 10) {
                title->SetClip(12);
                title->SetFrame(0.0f);
                title->SetLoop(1);
            }
        }
        if (title != nullptr && title->GetClip() == 9) {
            const float frame = title->GetFrame();
            // Comparing the last frame with this one makes the bonus take effect once, as the clip
            // passes 33.
            if (m_fTitleFrame <= 33.0f && frame > 33.0f) {
                FlowSound_PlaySe("se/Genre_Up.adx", 266);
                const int32_t rate = GameParam_GetVipCardParam2(1);
                for (int32_t k = 0; k < 4 && m_bPlaces; ++k) {
                    const int32_t v = (m_bPower ? m_aPlacePower : m_aPlace)[3 - k];
                    if (v > 0 && m_bHas[S_PLACE + k]) {
                        // The rate is in tenths: 15 at a rate of 12 becomes 18, with fractions cut
                        // off. The product is formed in 64 bits, and the stored row is not
                        // changed, so the bonus cannot be added twice. Losses and zeros keep their
                        // plain value.
                        StampPlace(k, int32_t(int64_t(v) * rate / 10));
                    }
                }
            }
            m_fTitleFrame = frame;
        }
        // These sprites come in with clip 0 and go on into the loop 2 here, so the phases that
        // start them need not watch for the end. A closing clip 1 is not touched.
        for (int32_t i : {int32_t(S_NOTICE), int32_t(S_HEADER), 12, 13, 14, 15}) {
            CSprite* s = &m_Sprite[i];
            if (m_bHas[i] && s->GetClip() == 0 && s->IsEnd() != 0) {
                s->SetClip(2);
                s->SetFrame(0.0f);
                s->SetLoop(1);
            }
        }
    }
    // The plates at the anchor's elements 1-4.
    if (m_bHas[S_ANCHOR]) {
        // The anchor was evaluated in the sprite loop above, so the plates get this frame's
        // positions. A plate is updated here as well as drawn.
        for (int32_t p = 0; p < 4; ++p) {
            const SpriteElementValues* at = m_Sprite[S_ANCHOR].GetElementValues(p + 1);
            if (m_pPlate[p] != nullptr && at != nullptr) {
                const float xy[2] = {at->x, at->y};
                m_pPlate[p]->Update();
                m_pPlate[p]->Draw(xy);
            }
        }
    }
    if (!m_bHideLayers) {
        for (int32_t i = 0; i < kTracks; ++i) {
            if (CAnimTrack* track = m_pTrack[i]) {
                InTrackLayer(i, TrackLayer(i), [track] { HyDrawModel(track); });
            }
        }
        qscene::DrawIn(m_pMapTrack, TrackLayer(T_CAMERA));
        for (int32_t p = 0; p < 4; ++p) {
            if (m_bSeatMap[p]) {
                // A seat's map goes into the same layer as its camera, and so into that seat's
                // picture.
                DrawLayer_Select(TrackLayer(T_CAMERA + p));
                DrawMap(&m_SeatMap[p], kSeatMapDepth);
            }
        }
    }
    if (m_bOwnMap) {
        DrawLayer_Select(kLayerMap);
        DrawMap(&m_OwnMap, kOwnMapDepth);
    }
    if (m_fDark > 0.0f) {
        DrawLayer_Select(kLayerMap);
        // The strength is capped at 192 of 255, so the own map remains visible behind the dark.
        const uint32_t a = uint32_t(std::min(m_fDark, 192.0f));
        Draw2D_FillRectZ(0, 0, 1024, 768, (a << 24) | 0x00010101u, -90.0f);
    }
    // The caller's layer is put back before the logo, which is drawn there and not in one of the
    // screen's own layers.
    DrawLayer_Select(old);
    if (m_pLogo != nullptr) {
        App_Links().BattleNameTitle_Draw(m_pLogo);
    }
}

// Steps the tracks in the same layers that Update and Draw use, and rests with them while the logo
// hides the layers.
void CMatchComp::Draw2()
{
    if (m_bHideLayers) {
        return;
    }
    for (int32_t i = 0; i < kTracks; ++i) {
        if (m_pTrack[i] != nullptr) {
            InTrackLayer(i, TrackLayer(i), [this, i] {
                m_pTrack[i]->Step();
                if (i == T_CAMERA && m_pMapTrack != nullptr) {
                    m_pMapTrack->Step();
                }
            });
        }
    }
}
