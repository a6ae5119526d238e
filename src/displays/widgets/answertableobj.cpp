// answertableobj.cpp -- one seat's answer table: its five part models loaded with their fall-backs,
// placed and drawn for two, four and doubles seats; scores, ranks, round-point stars, pair totals,
// survival lives, wall effects and the monitor pages
//
// [loading] the state machine of the five parts  [numbers] digit sprites, the add sequence
// [lives] the survival counter and the walls      [monitor] the pages  [draw] placement
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/display.h"
#include "app/frametimer.h"
#include "displays/widgets/internal/answertableobj.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/gamemgr2.h"
#include "game/tutorialstate.h"
#include "graphics/hychunk.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "player/profile.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// StepLoad assigns this drive anew for each part, just before it makes that part's file handles,
// because m_aUseShipped is kept per part and two parts of one table may come from different
// folders.
constexpr char kDrive[] = "a+";
constexpr char kDelivered[] = "/home/disk1//share/table/";
constexpr char kShipped[] = "../../data/table";
constexpr const char* kFolders[TABLEPARTS_NUM] = {"./table_a", "./table_b", "./table_c", "./table_d", "./table_e"};
// Both this list and kFolders are indexed by part number, so their order must follow the
// TABLEPARTS_ values. These names go into the log lines of FixIds alone.
constexpr const char* kPartNames[TABLEPARTS_NUM] = {"TABLEPARTS_MAIN", "TABLEPARTS_MARK", "TABLEPARTS_BACK",
                                                    "TABLEPARTS_MAINBOARD", "TABLEPARTS_BACKBOARD"};
// The order is texture set, model, motion. StepLoad relies on it twice: the names it pairs with
// these endings stand in the same order, and after the read it builds the set from file 0, the
// model from file 1 and the motion from file 2.
constexpr const char* kExt[3] = {"ddm", "lno", "lmo"};
constexpr char kDefaultName[] = "ＴＯＶＩ";
constexpr char kDefaultPairName[] = "ＴＯＶＩ ＆ ＴＯＶＩ";
// A back board id that the doubles constructor treats like 0: a player with either gets the board
// of his position, 1000 + m_iPos, and any other id is kept as his own board.
constexpr int32_t kNoBoard = 522;
constexpr int32_t kMonitorSize = 512, kWallSize = 256;
constexpr int32_t kMonitorTexture = 2; // of the body's set: the monitor's screen

constexpr float kAddPauseFrames = 60.0f, kAddStepFrames = 25.0f;
// The round point is shown with two digits, hence the limit of 99 either way. The step limit
// bounds the star index in StartStars and RunStep, so TABLE_STARS must not be smaller than it.
constexpr int32_t kRoundPointLimit = 99, kStepLimit = 5;
// The highest frames DoublesStars poses on the gauges: clip 4 for values from 0 up, clip 5 for
// negative ones. A value that reaches the plus limit also counts as a full gauge, which
// UpdateSprites handles separately.
constexpr int32_t kGaugePlus = 10, kGaugeMinus = 19;
constexpr float kGroupWaitFrames = 600.0f;

// Banks and their pieces.
constexpr char kStarBank[] = "v2_tablestar";
constexpr char kScoreBank[] = "v2_tablescore";
constexpr char kSurvivalBank[] = "v2_tablestar_sb";
constexpr char kDoublesBank[] = "kaitoudai_ds";
constexpr char kSurvivalFx[] = "survival_battle";

// One set of bits shared by the tables of every seat, not one per table. SetLives and PutLifeOut
// add to it, and making a table clears it; otherwise the bits stay until someone clears them
// through the reference AnswerTable_LifeFlags returns.
int32_t g_lifeFlags = 0;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void PlaySe(const char* path, int32_t column, int32_t force = 0)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, force);
}

// Chart, animation and texture of a bank sheet; every sprite of a table borrows them.
void SetUp(CSprite& s, const char* bank, const char* sheet, const char* anim, int32_t clip, int32_t priority,
           int32_t visible, int32_t loop)
{
    // Chart and texture carry the same sheet name and differ by folder, while the animation has a
    // name of its own: the score digits use "v2_tablescore/PXC/Wzv2_Tokuten" with
    // "v2_tablescore/PXA/Wzv2_Tokuten_Num". The bank has to be loaded before this runs, which is
    // why StepLoad asks DataBankMgr_IsLoaded first.
    char chart[128], pxa[128], tex[128];
    snprintf(chart, sizeof chart, "%s/PXC/%s", bank, sheet);
    snprintf(pxa, sizeof pxa, "%s/PXA/%s", bank, anim);
    snprintf(tex, sizeof tex, "%s/TEX/%s", bank, sheet);
    s.Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(pxa), DataBankMgr_GetTex(tex), loop, 1.0f, priority);
    s.SetClip(clip);
    s.SetFrame(0.0f);
    // The first pose is evaluated before the visibility is set, since a hidden sprite evaluates
    // nothing and would miss it.
    s.Evaluate(1);
    s.SetVisible(visible);
}

// Clip c at frame f, evaluated.
void Pose(CSprite& s, int32_t clip, float frame)
{
    // Looks are put together from several poses in a row. The callers count on a clip moving just
    // its own elements, so that the units, the tens and the sign, each posed by another clip,
    // stand side by side once the sprite returns to its idle clip.
    s.SetClip(clip);
    s.SetFrame(frame);
    s.Evaluate(1);
}

// Plays clip once from its start, then the next clip looping (-1 none).
void PlayOnce(CSprite& s, int32_t clip, int32_t next, int32_t autoHide, float frame = 0.0f)
{
    // The queued clip of an earlier call is dropped first, or it would follow this one when next
    // is -1. A caller that wants the next clip to start at a certain frame must call
    // SetNextClipFrame after this function, as StarTotalBy does. Passing frame 999 puts the sprite
    // at the end of the clip straight away.
    s.ClearNextClip();
    s.SetAutoHide(autoHide);
    s.SetClip(clip);
    s.SetFrame(frame);
    s.SetLoop(0);
    if (next >= 0) {
        s.SetNextClip(next);
        s.SetNextClipLoop(1);
    }
    s.Evaluate(1);
}

// A number into the clips of its digit positions (units first): a position above the units only
// when the magnitude reaches it; the idle clip 2 goes on at the frame it had.
void ShowDigits(CSprite& s, const int32_t* clips, int32_t positions, int32_t value)
{
    // With three positions, 305 poses 5, 0 and 3 on clips[0], clips[1] and clips[2]; 42 poses 2
    // and 4 and stops, because 42 is below 100. Zero still shows its units digit. The sign is
    // dropped here, so callers pose it with a clip of its own.
    const float remembered = s.GetFrame();
    const int32_t magnitude = std::abs(value);
    int32_t reach = 1;
    for (int32_t i = 0; i < positions; i++) {
        // A position that is not reached is left as it was, not posed blank, so a longer number
        // shown before must be cleared by the units' clip or by the caller.
        if (i > 0 && magnitude < reach) {
            break;
        }
        Pose(s, clips[i], float((magnitude / reach) % 10));
        reach *= 10;
    }
    s.SetClip(2);
    s.SetFrame(remembered);
}

// Goes back to the idle clip without evaluating it, so what was just posed stays in place until
// the next Evaluate. The caller reads the frame before its first Pose; read later, it would be the
// frame of the pose and the idle animation would jump.
void Back(CSprite& s, float remembered)
{
    s.SetClip(2);
    s.SetFrame(remembered);
}

} // namespace

int32_t& AnswerTable_LifeFlags() { return g_lifeFlags; }

// ======================================================================= construction

void CAnswerTable::Clear(int32_t seat, int32_t kind, int32_t count)
{
    // Runs first in both constructors, as the layer numbers, the player lookup and the doubles ids
    // are worked out from the seat, kind and position set here.
    g_lifeFlags = 0;
    m_iDrawLayer = 49;
    // No page has this number, so the first UpdateMonitor call sees a change of page and builds
    // it, even for page -1.
    m_iPageShown = 99;
    m_iKind = kind;
    m_iLifeCapacity = count;
    // A seat outside 0 to 3 becomes seat 0, so the member can be used as an index and a layer
    // offset without further checks.
    m_iSeat = seat >= 0 && seat <= 3 ? seat : 0;
    m_iPos = Game_MemberNoToPos(m_iSeat);
    jbIdentityMatrix(&m_LastMatrix);
}

// Each seat has its own layer, 11 to 14, except in doubles, where the two members of a pair share
// one: seats 0 and 1 get 11, seats 2 and 3 get 13. The masks in the constructors that make or
// release the targets must stay in step with this.
int32_t CAnswerTable::MonitorLayer() const { return 11 + (m_iKind == TABLEKIND_DOUBLES ? (m_iSeat & 2) : m_iSeat); }

CPlayerData* CAnswerTable::Player() const { return Game_GetSeatPlayerData(m_iSeat); }

CAnswerTable::CAnswerTable(PnTask* manager, int32_t seat, int32_t kind, int32_t count) : PnTask(manager)
{
    Clear(seat, kind, count);
    // In doubles the even seat makes one target of double width for the pair and the odd seat
    // makes none, matching MonitorLayer, which sends both members to the same layer.
    if (kind != TABLEKIND_DOUBLES) {
        DrawLayer_CreateTarget(11 + m_iSeat, kMonitorSize, kMonitorSize, 0);
    } else if ((m_iSeat & 1) == 0) {
        DrawLayer_CreateTarget(11 + (m_iSeat & 2), 2 * kMonitorSize, kMonitorSize, 0);
    }
    DebugLog("[CAnswerTable]m_iCharaID %d", m_iSeat);
    CPlayerData* player = Player();
    snprintf(m_szName, sizeof m_szName, "%s",
             player != nullptr ? player->m_ICCardData.m_PlayerStatus.Name : kDefaultName);
    if (player == nullptr) {
        DebugLog("[CAnswerTable]m_iCharaID Error %d", m_iSeat);
    }
    // A seat without a player still gets a complete table: the default name set above and item 0
    // for every part.
    if (player != nullptr) {
        ItemMgr_GetEquipItem(m_aItem, player);
    } else {
        for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
            ItemMgr_GetItem(&m_aItem[p], p, 0);
        }
    }
    // A record the catalogue does not have (no manager, a broken file) stands for item 0, whose
    // files the loading falls back to anyway.
    for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
        m_aPartId[p] = m_aItem[p].index >= 0 ? m_aItem[p].index : 0;
    }
    // The other kinds keep the records fetched above and do not pass through FixIds here; they
    // reach it through ResetParts, if a part has to fall back. Doubles must call it now because
    // the pair's shared body replaces what the player has equipped.
    if (kind == TABLEKIND_DOUBLES) {
        const int32_t board = m_aPartId[TABLEPARTS_BACKBOARD];
        FixIds(0, board != 0 && board != kNoBoard ? board : 1000 + m_iPos);
        snprintf(m_szPairName, sizeof m_szPairName, "%s", player != nullptr ? player->m_szPairName : kDefaultPairName);
    }
}

CAnswerTable::CAnswerTable(PnTask* manager, int32_t seat, const int32_t ids[TABLEPARTS_NUM], const char* name,
                           int32_t kind, int32_t count, const char* pairName)
    : PnTask(manager)
{
    Clear(seat, kind, count);
    // The tutorial's tables draw no monitor of their own: the seat's target goes.
    if (kind != TABLEKIND_DOUBLES) {
        DrawLayer_ReleaseTarget(11 + m_iSeat);
    } else if ((m_iSeat & 1) == 0) {
        DrawLayer_ReleaseTarget(11 + (m_iSeat & 2));
    }
    // The ids come from the caller and not from a player, so both branches below end in FixIds,
    // which checks their range and fetches the records. Doubles keeps the given mark and takes the
    // other four parts from the position.
    memcpy(m_aPartId, ids, sizeof m_aPartId);
    snprintf(m_szName, sizeof m_szName, "%.63s", name != nullptr ? name : "");
    snprintf(m_szPairName, sizeof m_szPairName, "%.127s", pairName != nullptr ? pairName : "");
    if (kind == TABLEKIND_DOUBLES) {
        FixIds(1, 1000 + m_iPos);
    } else {
        FixIds(-1, 0);
    }
}

// Doubles ids (one pair body, the member's board), the range check, the five log lines and the
// records. markAsGiven: 1 keeps the mark id, 0 clears it, -1 leaves every id as it is.
void CAnswerTable::FixIds(int32_t markAsGiven, int32_t backBoard)
{
    // Positions 0 and 1 form the first pair and 2 and 3 the second, so position 3 gives body 1000
    // + 3 / 2 = 1001. Body, back and main board share that id, while the back board is the
    // member's own.
    if (markAsGiven >= 0) {
        const int32_t body = 1000 + m_iPos / 2;
        m_aPartId[TABLEPARTS_MAIN] = m_aPartId[TABLEPARTS_BACK] = m_aPartId[TABLEPARTS_MAINBOARD] = body;
        if (markAsGiven == 0) {
            m_aPartId[TABLEPARTS_MARK] = 0;
        }
        m_aPartId[TABLEPARTS_BACKBOARD] = backBoard;
    }
    for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
        // The highest index is itself a valid id. This checks the range alone; an id inside it
        // that the catalogue lacks is dealt with in FetchItems.
        if (m_aPartId[p] < 0 || m_aPartId[p] > ItemMgr_GetMaxIndex(p)) {
            m_aPartId[p] = 0;
            DebugLog("[tabledspmgr] %s ID is out of range.", kPartNames[p]);
        }
    }
    for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
        DebugLog("%s = %d", kPartNames[p], m_aPartId[p]);
    }
    // m_aItem has to follow m_aPartId after every change of an id, because StepLoad takes its file
    // names from the records and not from the ids.
    FetchItems();
}

void CAnswerTable::FetchItems()
{
    for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
        // An id the catalogue lacks keeps its number with no files to load (the part falls back).
        if (!ItemMgr_GetItem(&m_aItem[p], p, m_aPartId[p])) {
            m_aItem[p].Release();
            m_aItem[p].Clear();
        }
    }
}

CAnswerTable::~CAnswerTable()
{
    // The parts go before the target: releasing them takes the target's texture unit out of the
    // body set, which would otherwise still point at it when the target is released.
    ReleaseParts();
    if (Tutorial_IsQuizShown()) {
        DrawLayer_ReleaseTarget(11 + (m_iSeat & 2));
    }
}

// The body set's third texture becomes the monitor layer's picture: the set's unit is swapped for
// the target's (the set's own kept to be put back before the set goes), and the set's list is read
// again at its next bind.
void CAnswerTable::TakeMonitorSurface(HyTexSetFile* target)
{
    HyTexture* set = m_pTexSet[TABLEPARTS_MAIN];
    // An earlier swap is undone first. Without this, a second call would store the target's unit
    // as the set's own, and the real one could not be put back.
    ReleaseMonitorSurface();
    // The set must have a texture at index 2, and the target a unit to lend. If not, the set is
    // left with its own textures and m_iMonitorSurface stays 0.
    if (set == nullptr || set->m_ppUnits == nullptr || set->GetCount() <= kMonitorTexture || target == nullptr ||
        target->GetUnit() == nullptr) {
        return;
    }
    m_pOwnMonitorUnit = set->m_ppUnits[kMonitorTexture];
    set->m_ppUnits[kMonitorTexture] = target->GetUnit();
    set->m_iAllLoaded = 0;
    m_iMonitorSurface = 1;
}

void CAnswerTable::ReleaseMonitorSurface()
{
    // Harmless to call when nothing is swapped, which ReleaseParts and TakeMonitorSurface rely on.
    // It needs the body set to be alive still, so it must run before the set's pointer is
    // released.
    HyTexture* set = m_pTexSet[TABLEPARTS_MAIN];
    if (m_iMonitorSurface && set != nullptr && set->m_ppUnits != nullptr) {
        set->m_ppUnits[kMonitorTexture] = m_pOwnMonitorUnit;
        set->m_iAllLoaded = 0;
    }
    m_pOwnMonitorUnit = nullptr;
    m_iMonitorSurface = 0;
}

void CAnswerTable::ReleaseParts()
{
    // The order matters: first the borrowed monitor unit goes back, then the objects go, and last
    // the sets, models and motions they were built from. Every pointer is nulled, so a second call
    // does nothing and StepLoad's null checks see the parts as not yet loaded.
    ReleaseMonitorSurface();
    for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
        if (m_pObject[p] != nullptr) {
            m_pObject[p]->Release();
            m_pObject[p] = nullptr;
        }
        for (VqFileHandle*& h : m_pFile[p]) {
            delete h;
            h = nullptr;
        }
        // One loop serves three pointer types by viewing each member as a HyBase pointer. That
        // holds only while HyBase sits at the very start of HyTexture, HyModel and HyMotion.
        for (HyBase** o : {reinterpret_cast<HyBase**>(&m_pTexSet[p]), reinterpret_cast<HyBase**>(&m_pModel[p]),
                           reinterpret_cast<HyBase**>(&m_pMotion[p])}) {
            if (*o != nullptr) {
                (*o)->Release();
                *o = nullptr;
            }
        }
    }
}

void CAnswerTable::ResetParts()
{
    // Starts the whole load again for all five parts, including those that had loaded well.
    // m_aUseShipped is left as CheckParts set it, and the records are fetched anew because an id
    // may just have become 0.
    m_iLoadState = 0;
    ReleaseParts();
    FixIds(-1, 0);
}

// ======================================================================= [loading]

// A part fails without texture set or model, or when the set's texture count is not the count of
// the model's texture list. Fall-back: delivered -> shipped -> item 0 on shipped -> no model.
int32_t CAnswerTable::CheckParts()
{
    // Returns 1 when some part took a step of its fall-back and the load must run again. A part
    // can change at most twice, first its folder and then its id, so the repeats come to an end; a
    // part that still fails after that changes nothing and stays as it is. A missing motion is no
    // failure.
    int32_t changed = 0;
    for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
        bool failed = m_pTexSet[p] == nullptr || m_pModel[p] == nullptr || m_pModel[p]->GetData() == nullptr;
        if (!failed) {
            const HyModelData* data = m_pModel[p]->GetData();
            // The model's texture list begins with its count as a 32-bit integer. A model without
            // a list counts as 0 textures and so matches only an empty set.
            const int32_t modelCount = data->texNames != nullptr ? *static_cast<const int32_t*>(data->texNames) : 0;
            if (m_pTexSet[p]->GetCount() != modelCount) {
                DebugLog("[CAnswerTable]Texture num Error! tex:%d,model:%d", m_pTexSet[p]->GetCount(), modelCount);
                failed = true;
            }
        }
        if (!failed) {
            continue;
        }
        // One step per round: the same item is first tried from the shipped folder, and its id is
        // given up for item 0 only if that fails too. An id that is 0 already skips the second
        // step.
        if (m_aUseShipped[p] == 0) {
            m_aUseShipped[p] = 1;
            changed = 1;
        } else if (m_aPartId[p] != 0) {
            m_aPartId[p] = 0;
            changed = 1;
        }
    }
    return changed;
}

// A group that never comes would hold the match managers, which wait for the tables: after the
// limit the table goes on without it, said once.
bool CAnswerTable::GroupWaitOver(const char* what)
{
    // Called only while a group is missing, once per frame, so the sum is the time waited. It is
    // set back to 0 on giving up, because states 4 and 5 of StepLoad share it and the second wait
    // must have its full time.
    m_fGroupWait += FrameTimer_GetFrameDelta();
    if (m_fGroupWait <= kGroupWaitFrames) {
        return false;
    }
    DebugLog("[CAnswerTable] seat %d: %s did not load in %d frames; the table goes on without it", m_iSeat, what,
             int(kGroupWaitFrames));
    m_fGroupWait = 0.0f;
    return true;
}

int32_t CAnswerTable::StepLoad()
{
    // One state per call, one call per frame: 1 opens the files and starts the reads, 2 waits for
    // them and builds the resources, 3 makes the objects, 4 the monitor sprites, 5 the digits.
    // State 2 may go back to 0 through ResetParts. The result is 1 from the end of state 5 onward,
    // and Update moves the part motions only then.
    switch (m_iLoadState) {
    case 0: m_iLoadState = 1; return 0;
    case 1: {
        for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
            const std::string folder = SysRoot_Path(m_aUseShipped[p] ? kShipped : kDelivered);
            VqFileServerAssign(kDrive, VQFS_DEVICE_HOST, folder.c_str(), VQFS_MODE_STD);
            const char* names[3] = {m_aItem[p].texture, m_aItem[p].model, m_aItem[p].motion};
            for (int32_t k = 0; k < 3; k++) {
                if (m_pFile[p][k] == nullptr) {
                    char path[128];
                    snprintf(path, sizeof path, "%s/%s.%s", kFolders[p], names[k], kExt[k]);
                    m_pFile[p][k] = new VqFileHandle(kDrive, path, 0);
                }
            }
        }
        for (auto& part : m_pFile) {
            for (VqFileHandle* h : part) {
                if (h != nullptr) {
                    h->ReadAllAsync(nullptr, 0, 0);
                }
            }
        }
        m_iLoadState = 2;
        return 0;
    }
    case 2: {
        bool busy = false;
        for (auto& part : m_pFile) {
            for (VqFileHandle*& h : part) {
                if (h == nullptr) {
                    continue;
                }
                // A file that fails is dropped at once and leaves a null handle, so its resource
                // is not built. For a texture set or model, CheckParts then sees the gap and
                // starts the fall-back; a motion is simply done without.
                if (h->IsError()) {
                    delete h;
                    h = nullptr;
                } else if (h->IsBusy()) {
                    busy = true;
                }
            }
        }
        // Nothing is built until the last read has ended, so that CheckParts judges the five parts
        // together and one reload covers every part that failed.
        if (busy) {
            return 0;
        }
        for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
            VqFileHandle** f = m_pFile[p];
            if (f[0] != nullptr && m_pTexSet[p] == nullptr && f[0]->GetBuffer() != nullptr) {
                m_pTexSet[p] = new HyTexture(f[0]->GetBuffer(), uint32_t(f[0]->GetSize()));
            }
            if (f[1] != nullptr && m_pModel[p] == nullptr && f[1]->GetBuffer() != nullptr) {
                m_pModel[p] = new HyModel(f[1]->GetBuffer(), uint32_t(f[1]->GetSize()), 1);
            }
            if (f[2] != nullptr && m_pMotion[p] == nullptr && f[2]->GetBuffer() != nullptr) {
                m_pMotion[p] = new HyMotion(f[2]->GetBuffer(), uint32_t(f[2]->GetSize()));
            }
        }
        if (m_pTexSet[TABLEPARTS_MAIN] != nullptr && m_pTexSet[TABLEPARTS_MAIN]->GetCount() > kMonitorTexture) {
            if (HyTexSetFile* target = DrawLayer_GetTexture(MonitorLayer()); target != nullptr) {
                TakeMonitorSurface(target);
                DebugLog("[CAnswerTable]ChangeTextureBySurface");
            } else {
                DebugLog("[CAnswerTable]t_pTexSurface == NULL");
            }
        }
        // On a failure ResetParts deletes the handles and puts the body's own monitor unit back,
        // so the next round starts clean. The loop below frees the handles only when the parts are
        // accepted.
        if (CheckParts()) {
            ResetParts();
            return 0;
        }
        for (auto& part : m_pFile) {
            for (VqFileHandle*& h : part) {
                delete h;
                h = nullptr;
            }
        }
        m_iLoadState = 3;
        return 0;
    }
    case 3:
        for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
            // The mark is loaded and checked like the other parts but gets no object, so neither
            // Update nor DrawTable has anything to do for it.
            if (p == TABLEPARTS_MARK || m_pObject[p] != nullptr || m_pModel[p] == nullptr || m_pTexSet[p] == nullptr) {
                continue;
            }
            m_pObject[p] = m_pMotion[p] != nullptr ? new HyObject(m_pModel[p], m_pMotion[p], m_pTexSet[p])
                                                   : new HyObject(m_pModel[p], m_pTexSet[p]);
        }
        m_iLoadState = 4;
        return 0;
    case 4: {
        const bool star = DataBankMgr_IsLoaded(kStarBank) != 0;
        // Only doubles and survival tables wait here. Other kinds pass through at once, and as
        // this state is left for good, a table that passes without the star bank keeps
        // m_iMonitorReady at 0; the monitor and round-point methods then return early.
        const bool waits = (m_iKind == TABLEKIND_DOUBLES && !(star && DataBankMgr_IsLoaded(kDoublesBank))) ||
                           (m_iKind == TABLEKIND_SURVIVAL && !(star && DataBankMgr_IsLoaded(kSurvivalBank)));
        if (waits && !GroupWaitOver("the star, survival or doubles groups")) {
            return 0;
        }
        m_fGroupWait = 0.0f;
        if (star) {
            BuildMonitorSprites();
        }
        m_iLoadState = 5;
        return 0;
    }
    case 5:
        // The manager asked for the digits' group; a table goes on without it after the limit.
        if (!DataBankMgr_IsLoaded(kScoreBank) && !GroupWaitOver("the score group")) {
            return 0;
        }
        if (DataBankMgr_IsLoaded(kScoreBank)) {
            BuildDigitSprites();
        }
        // The table reports ready even if the digits' group never came. In that case
        // m_iDisplaysReady stays 0, which the score, rank and wall methods test before they touch
        // a sprite.
        m_iReady = 1;
        m_iLoadState = 6;
        return 1;
    default: return 1;
    }
}

void CAnswerTable::Update()
{
    if (StepLoad()) {
        for (int32_t p = 0; p < TABLEPARTS_NUM; p++) {
            if (m_pObject[p] == nullptr) {
                continue;
            }
            // The time kept here is what DrawTable gives to the object as its frame. It starts
            // over at the end of the motion; a part without a motion has length 0 and so stays at
            // frame 0.
            m_fMotionTime[p] += FrameTimer_GetFrameDelta();
            const float length = m_pMotion[p] != nullptr ? m_pMotion[p]->GetEndFrame() : 0.0f;
            if (m_fMotionTime[p] >= length) {
                m_fMotionTime[p] = 0.0f;
            }
        }
    }
    // Runs while the parts are still loading, too; the two ready flags inside decide which sprites
    // exist yet.
    UpdateSprites();
}

// ======================================================================= [numbers]

void CAnswerTable::BuildMonitorSprites()
{
    constexpr char kStarSheet[] = "Wzv2_GyakutenRound";
    SetUp(m_StarEffectA, kStarBank, kStarSheet, "Wzv2_GyakutenRound_MonitorEffect", 2, 5000, 1, 1);
    SetUp(m_StarEffectB, kStarBank, kStarSheet, "Wzv2_GyakutenRound_MonitorEffect", 0, 4996, 0, 0);
    SetUp(m_StarTotal, kStarBank, kStarSheet, "Wzv2_GyakutenRound_TotalStar2", 2, 4998, 1, 1);
    SetUp(m_StarNumber, kStarBank, kStarSheet, "Wzv2_GyakutenRound_Num", 2, 4998, 1, 1);
    // The number hangs on an element of the total and moves with it. The bonus and the star rows
    // hang on m_StarPositions in the same way, at elements chosen by the seat's position.
    m_StarNumber.AttachTo(&m_StarTotal, 22);
    SetUp(m_StarPositions, kStarBank, kStarSheet, "Wzv2_GyakutenRound_Pos", 0, 4998, 0, 0);
    SetUp(m_Bonus, kStarBank, kStarSheet, "Wzv2_GyakutenRound_Bouns", 2, 4000, 0, 1);
    m_Bonus.AttachTo(&m_StarPositions, m_iPos);
    // A survival table whose effect bank is not loaded takes the ordinary star sheets instead of
    // waiting for it.
    const bool survivalRows = m_iKind == TABLEKIND_SURVIVAL && DataBankMgr_IsLoaded(kSurvivalFx);
    for (int32_t i = 0; i < TABLE_STARS; i++) {
        if (survivalRows) {
            SetUp(m_PlusStar[i], kSurvivalFx, "Wzv3_SurvivalBattleNew", "Wzv3_SB_PlusLife", 0, 4000 - 2 * i, 0, 1);
            SetUp(m_MinusStar[i], kSurvivalFx, "Wzv3_SurvivalBattleNew", "Wzv3_SB_MinusLife", 0, 3990 + 2 * i, 0, 1);
        } else {
            // Within a row each star has a priority of its own, two apart: the plus stars run down
            // from 4000 and the minus stars up from 3990.
            SetUp(m_PlusStar[i], kStarBank, kStarSheet, "Wzv2_GyakutenRound_PlusStar", 2, 4000 - 2 * i, 0, 1);
            SetUp(m_MinusStar[i], kStarBank, kStarSheet, "Wzv2_GyakutenRound_MinusStar", 2, 3990 + 2 * i, 0, 1);
        }
        m_PlusStar[i].AttachTo(&m_StarPositions, 14 + m_iPos);
        m_MinusStar[i].AttachTo(&m_StarPositions, 14 + m_iPos);
    }
    // Indexed by the MON_ values, so a new page sprite must be entered at the same place in both
    // lists.
    static const char* const kMonitorAnims[MON_COUNT] = {
        "kaitoudai_Monitor_Base",         "kaitoudai_Monitor_P1_Rank", "kaitoudai_Monitor_P1_QuizPower",
        "kaitoudai_Monitor_P1_StoreTeam", "kaitoudai_Monitor_P2_P3",   "kaitoudai_Monitor_P2_Num",
        "kaitoudai_Monitor_P3_Num",       "kaitoudai_Monitor_P4",      "kaitoudai_Monitor_P4_Num_1",
        "kaitoudai_Monitor_P4_Num_2",     "kaitoudai_Monitor_P5",      "kaitoudai_Monitor_P5_Num",
        "kaitoudai_Monitor_P6_P7",        "kaitoudai_Monitor_Touch"};
    for (int32_t i = 0; i < MON_COUNT; i++) {
        SetUp(m_Monitor[i], kStarBank, "Wzv2_Kaitoudai_Monitor", kMonitorAnims[i], 0, 4996 - 2 * i, 0, 1);
    }
    if (m_iKind == TABLEKIND_SURVIVAL) {
        BuildSurvivalSprites();
    }
    if (m_iKind == TABLEKIND_DOUBLES) {
        BuildDoublesSprites();
    }
    // Must be set before the calls below, since SetLives and SetRoundPoint touch no sprite without
    // it. The survival and doubles sprites must also exist by then, as these first calls already
    // drive them.
    m_iMonitorReady = 1;
    if (m_iKind == TABLEKIND_SURVIVAL) {
        SetLives(0, 1);
    } else {
        SetRoundPoint(0);
    }
}

void CAnswerTable::BuildDigitSprites()
{
    constexpr char kSheet[] = "Wzv2_Tokuten";
    SetUp(m_Score, kScoreBank, kSheet, "Wzv2_Tokuten_Num", 2, 3998, 1, 1);
    SetUp(m_Rank, kScoreBank, kSheet, "Wzv2_Tokuten_Ranking", 2, 3998, 1, 1);
    SetUp(m_PairTotal, kScoreBank, kSheet, "Wzv2_Tokuten_Num", 2, 3998, 1, 1);
    static const char* const kWalls[3] = {"Wzv2_Kaitoudai_Maru", "Wzv2_Kaitoudai_Batu", "Wzv2_Kaitoudai_Daturaku"};
    DrawLayer_CreateTarget(15 + m_iSeat, kWallSize, kWallSize, 0);
    for (int32_t i = 0; i < 3; i++) {
        SetUp(m_Wall[i], kScoreBank, "Wzv2_Kaitoudai_Kabe", kWalls[i], 3, 5000, 0, 1);
    }
    // Set before SetScore and SetPairScore, which show nothing without it.
    m_iDisplaysReady = 1;
    SetScore(0);
    SetPairScore(0);
    const float remembered = m_Rank.GetFrame();
    // The same frame SetRank(1) would pose, as SetRank adds one to the place it gets.
    Pose(m_Rank, 3, 2.0f);
    Back(m_Rank, remembered);
    DebugLog("Init %d,%d,%s", m_iSeat, 0, m_szName);
}

// A three-digit figure with its sign in clip 6; false when the table shows none (no digit sprites,
// or a survival table, which hides its score instead).
bool CAnswerTable::ShowFigure(CSprite& s, int32_t v)
{
    if (!m_iDisplaysReady) {
        return false;
    }
    // This hides the score sprite whichever figure was asked for, and the false result also keeps
    // SetPairScore from playing its effect.
    if (m_iKind == TABLEKIND_SURVIVAL) {
        m_Score.SetVisible(0);
        return false;
    }
    static const int32_t kClips[3] = {3, 4, 5};
    ShowDigits(s, kClips, 3, v);
    // The sign is posed after the digits: -25 gives 5 and 2 on clips 3 and 4, leaves the hundreds
    // out, and puts clip 6 at frame 1.
    const float remembered = s.GetFrame();
    Pose(s, 6, v < 0 ? 1.0f : 0.0f);
    Back(s, remembered);
    return true;
}

void CAnswerTable::SetScore(int32_t v) { ShowFigure(m_Score, v); }

void CAnswerTable::SetRank(int32_t r)
{
    if (!m_iDisplaysReady) {
        return;
    }
    const float remembered = m_Rank.GetFrame();
    // Places count from 0, so the first place is frame 1 of the clip.
    Pose(m_Rank, 3, float(r + 1));
    Back(m_Rank, remembered);
}

void CAnswerTable::SetPairScore(int32_t v)
{
    if (!ShowFigure(m_PairTotal, v)) {
        return;
    }
    // Compared with the figure shown before, so m_iPairShown may only be updated below. A falling
    // total plays clip 4 and a rising one clip 3; the same total again plays nothing.
    if (v != m_iPairShown && m_iKind == TABLEKIND_DOUBLES && m_iMonitorReady) {
        PlayOnce(m_DsEffect, v < m_iPairShown ? 4 : 3, 2, 0);
    }
    m_iPairShown = v;
}

void CAnswerTable::ShowStarNumber(int32_t v)
{
    const float remembered = m_StarNumber.GetFrame();
    Pose(m_StarNumber, 7, v < 0 ? 1.0f : 0.0f);
    static const int32_t kClips[2] = {5, 6};
    ShowDigits(m_StarNumber, kClips, 2, v);
    // ShowDigits takes the sign pose's frame, 0 or 1, for the idle frame. The true one, read
    // before that pose, is put back here.
    Back(m_StarNumber, remembered);
}

// Unless the total already plays the clip: the clip from its start, then the idle look chosen by
// the value (up to 10, up to 20, above) from the frame it had.
void CAnswerTable::StarTotalBy(int32_t v, int32_t clip)
{
    if (m_StarTotal.GetClip() == clip) {
        return;
    }
    const float remembered = m_StarTotal.GetFrame();
    // For instance 10 leads to idle clip 2, 11 and 20 to clip 3, and 21 to clip 4; negative values
    // fall under the first. The remembered frame is set afterwards because PlayOnce clears the
    // queue.
    PlayOnce(m_StarTotal, clip, v < 11 ? 2 : v <= 20 ? 3 : 4, 0);
    m_StarTotal.SetNextClipFrame(remembered);
}

void CAnswerTable::DoublesStars(int32_t v)
{
    m_DsTotalStars.SetVisible(1);
    // The call that first finds the flag unset hides the total stars again; that is the opening
    // SetRoundPoint(0) of BuildMonitorSprites. They show from the next value on.
    if (m_iDsTotalFlag != 1) {
        m_iDsTotalFlag = 1;
        m_DsTotalStars.SetVisible(0);
    }
    if (m_DsTotalStars.GetClip() != 5) {
        const float remembered = m_DsTotalStars.GetFrame();
        PlayOnce(m_DsTotalStars, 5, v < 11 ? 2 : v <= 20 ? 3 : 4, 0);
        m_DsTotalStars.SetNextClipFrame(remembered);
    }
    for (int32_t g = 0; g < 2; g++) {
        CSprite& s = m_DsGauge[g];
        m_aDsGaugeFlag[g] = 0;
        s.ClearNextClip();
        s.SetAutoHide(0);
        s.SetSpeed(1.0f);
        // Both gauges show the same value. 7 poses clip 4 at frame 7 and returns to the idle loop;
        // -25 poses clip 5 at frame 19, its limit; 12 poses clip 4 at frame 10 and goes on to the
        // full look below.
        if (v < 0) {
            Pose(s, 5, float(std::min(-v, kGaugeMinus)));
            s.SetClip(2);
            s.SetFrame(0.0f);
            s.SetLoop(1);
        } else {
            Pose(s, 4, float(std::min(v, kGaugePlus)));
            if (v < kGaugePlus) {
                s.SetClip(2);
                s.SetFrame(0.0f);
                s.SetLoop(1);
            } else {
                // A full gauge stands at the end of clip 0 and is flagged. UpdateSprites looks for
                // that flag when the pair's bit is set in GameMgr2_GetPairFlags, and clears it so
                // that it acts once.
                PlayOnce(s, 0, -1, 0, 999.0f);
                m_aDsGaugeFlag[g] = 1;
            }
        }
    }
}

void CAnswerTable::SetRoundPoint(int32_t v)
{
    v = Clamp(v, -kRoundPointLimit, kRoundPointLimit);
    // A value that arrives before the monitor sprites exist is not kept; the monitor starts from 0
    // when they are built.
    if (!m_iMonitorReady) {
        return;
    }
    m_iRoundPointShown = v;
    if (m_iKind == TABLEKIND_DOUBLES) {
        // The old value is moved aside before the new one is stored, as the effects below compare
        // the two: a drop plays the minus clips, and an equal or higher value the plus clips.
        m_iDsStarPrev = m_iDsStarValue;
        m_iDsStarValue = v;
        m_DsStarNum.SetVisible(1);
        const float remembered = m_DsStarNum.GetFrame();
        Pose(m_DsStarNum, 7, v < 0 ? 1.0f : 0.0f);
        Pose(m_DsStarNum, 8, 1.0f);
        static const int32_t kClips[2] = {5, 6};
        ShowDigits(m_DsStarNum, kClips, 2, v);
        Back(m_DsStarNum, remembered);
        m_DsEffect.SetVisible(1);
        PlayOnce(m_DsEffect, v < m_iDsStarPrev ? 4 : 3, 2, 0);
        m_DsEffect2.SetVisible(1);
        PlayOnce(m_DsEffect2, v < m_iDsStarPrev ? 1 : 0, -1, 0);
        DoublesStars(v);
        return;
    }
    ShowStarNumber(v);
    PlayOnce(m_StarEffectA, 3, 2, 0);
    m_StarEffectB.SetVisible(1);
    PlayOnce(m_StarEffectB, 0, -1, 1);
    StarTotalBy(v, 5);
}

void CAnswerTable::StartAddSequence(int32_t total, int32_t added, int32_t bonus)
{
    // The count starts from the points held before the gain: total 12 with 3 added starts at 9 and
    // shows 10, 11 and 12, one per step. This only sets up the sequence; StepAddSequence, called
    // from UpdateSprites, carries it out.
    m_iAddStart = Clamp(total - added, -kRoundPointLimit, kRoundPointLimit);
    m_iAddSteps = Clamp(added, -kStepLimit, kStepLimit);
    m_iAddBonus = bonus;
    m_fAddTimer = 0.0f;
    m_iAddState = 1;
}

void CAnswerTable::StartStars()
{
    m_iAddIndex = 0;
    CSprite* row = m_iAddSteps >= 0 ? m_PlusStar : m_MinusStar;
    // One star per point to be added or taken, each entering 10 frames after the one before it.
    // With no steps the row stays hidden and only a bonus may appear.
    for (int32_t i = 0; i < std::abs(m_iAddSteps); i++) {
        row[i].SetVisible(1);
        row[i].ClearNextClip();
        row[i].SetAutoHide(0);
        row[i].SetLoop(1);
        row[i].SetClip(0);
        row[i].SetNextClip(2);
        row[i].SetFrame(0.0f);
        row[i].SetDelay(10.0f * float(i));
    }
    if (m_iAddBonus == 1 || m_iAddBonus == 2) {
        // Several tables can show a bonus in the same round, so the sound is left to the table of
        // the player's own seat.
        if (m_iSeat == Game_GetMyMemberNo()) {
            PlaySe("se/349_bonus.adx", 34);
        }
        m_Bonus.SetVisible(1);
        m_Bonus.ClearNextClip();
        m_Bonus.SetAutoHide(0);
        m_Bonus.SetLoop(1);
        Pose(m_Bonus, 3, m_iAddBonus == 1 ? 0.0f : 1.0f);
        m_Bonus.SetClip(0);
        m_Bonus.SetNextClip(2);
        m_Bonus.SetFrame(0.0f);
    }
}

void CAnswerTable::RunStep(int32_t i)
{
    const bool minus = m_iAddSteps < 0;
    // Step numbers start at 0, so the first step already shows a change: a start of 9 shows 10
    // when adding and 8 when subtracting.
    m_iAddShown = minus ? m_iAddStart - i - 1 : m_iAddStart + i + 1;
    if (m_iKind == TABLEKIND_DOUBLES) {
        // SetRoundPoint picks the plus or minus effect itself, by comparing with the value of the
        // step before.
        SetRoundPoint(m_iAddShown);
    } else {
        ShowStarNumber(m_iAddShown);
        PlayOnce(m_StarEffectA, minus ? 4 : 3, 2, 0);
        m_StarEffectB.SetVisible(1);
        PlayOnce(m_StarEffectB, minus ? 1 : 0, -1, 1);
        StarTotalBy(m_iAddShown, minus ? 6 : 5);
    }
    if (minus) {
        PlaySe("se/336_star_subtract.adx", 26);
    } else {
        PlaySe("se/335_star_add.adx", 25);
    }
    CSprite& star = minus ? m_MinusStar[i] : m_PlusStar[i];
    // The star that stands for this step plays its leaving clip and then hides itself, so the row
    // empties as the number moves.
    PlayOnce(star, 1, -1, 1);
}

void CAnswerTable::StepAddSequence()
{
    if (m_iAddState == 0) {
        return;
    }
    // The timer counts this frame first: a step of the next frame runs one frame after the change.
    m_fAddTimer += FrameTimer_GetFrameDelta();
    // Kept to notice a change of state below, where the timer is set back so that each state
    // counts from 0. A state that waits for "next" lasts at least one frame, and while the frame
    // delta is 0 the sequence stands still.
    const int32_t state = m_iAddState;
    const bool next = m_fAddTimer > 0.0f;
    switch (state) {
    case 1:
        if (next) {
            StartStars();
            m_iAddState = 2;
        }
        break;
    case 2:
        if (m_fAddTimer > kAddPauseFrames) {
            m_iAddState = 3;
        }
        break;
    case 3:
        if (next) {
            PlayOnce(m_Bonus, 1, -1, 1);
            m_iAddState = 4;
        }
        break;
    case 4:
        if (next) {
            // The step loop is 4, 5, 6, 7 and back to 4: test, show one step, wait 25 frames, next
            // index. Three steps go round three times, then state 8 ends the sequence; with no
            // steps it goes from 4 straight to 8.
            m_iAddState = std::abs(m_iAddSteps) > m_iAddIndex ? 5 : 8;
        }
        break;
    case 5:
        if (next) {
            RunStep(m_iAddIndex);
            m_iAddState = 6;
        }
        break;
    case 6:
        if (m_fAddTimer > kAddStepFrames) {
            m_iAddState = 7;
        }
        break;
    case 7:
        if (next) {
            m_iAddIndex++;
            m_iAddState = 4;
        }
        break;
    default:
        if (next) {
            m_iAddState = 0;
        }
        break;
    }
    if (m_iAddState != state) {
        m_fAddTimer = 0.0f;
    }
}

void CAnswerTable::UpdateSprites()
{
    const float dt = FrameTimer_GetFrameDelta();
    if (m_iMonitorReady) {
        for (CSprite* s : {&m_StarEffectA, &m_StarEffectB, &m_StarTotal, &m_StarNumber, &m_StarPositions, &m_Bonus}) {
            s->Update(dt);
            s->Evaluate(0);
        }
        for (int32_t i = 0; i < TABLE_STARS; i++) {
            m_PlusStar[i].Update(dt);
            m_PlusStar[i].Evaluate(0);
            m_MinusStar[i].Update(dt);
            m_MinusStar[i].Evaluate(0);
        }
        for (CSprite& s : m_Monitor) {
            s.Update(dt);
            s.Evaluate(0);
        }
        if (m_iKind == TABLEKIND_SURVIVAL) {
            UpdateLifeSprites();
        }
        if (m_iKind == TABLEKIND_DOUBLES) {
            const int32_t flags = GameMgr2_GetPairFlags();
            for (int32_t g = 0; g < 2; g++) {
                // The full gauge is posed at clip 4, frame 11, one past the highest frame
                // DoublesStars uses there, once the pair's flag is set and the quiz option is 0.
                if ((flags & (1 << g)) && m_DsGauge[g].IsVisible() && m_aDsGaugeFlag[g] == 1 &&
                    GameMgr2_GetQuizOption() == 0) {
                    Pose(m_DsGauge[g], 4, 11.0f);
                    Back(m_DsGauge[g], 0.0f);
                    m_aDsGaugeFlag[g] = 0;
                }
            }
            for (CSprite* s : {&m_DsEffect, &m_DsEffect2, &m_DsTotalStars, &m_DsWinRate, &m_DsStarNum, &m_DsGauge[0],
                               &m_DsGauge[1]}) {
                s->Update(dt);
                s->Evaluate(0);
            }
        }
        StepAddSequence();
    }
    if (m_iDisplaysReady) {
        for (CSprite* s : {&m_Score, &m_Rank, &m_Wall[0], &m_Wall[1], &m_Wall[2], &m_PairTotal}) {
            s->Update(dt);
            s->Evaluate(0);
        }
        // The seat's place in the round being played (ties share the better place): the match's
        // final placing exists only from the round's end, so it cannot rank the podiums meanwhile.
        if (!m_iRankSleep && GameMgr2_Exists()) {
            SetRank(GameMgr2_GetRoundPlace(m_iSeat));
        }
    }
}

// ======================================================================= [lives]

void CAnswerTable::BuildSurvivalSprites()
{
    constexpr char kSheet[] = "Wzv3_SurvivalBattle_MonitorNew";
    int32_t& cap = m_iLifeCapacity;
    // Rounded in place to a count the position sheets exist for: 6 and 8 stay, 12 or more becomes
    // 12, and anything else, such as 0, 7 or 11, becomes 10. The loops over the icons and the clip
    // choice in PlayLifeFull rely on this.
    cap = cap == 6 || cap == 8 ? cap : cap >= 12 ? 12 : 10;
    char positions[64];
    snprintf(positions, sizeof positions, "Wzv3_SB_TvMonitorLifeIcon_%dPOS_ALL", int(cap));
    SetUp(m_LifeMonitor, kSurvivalBank, kSheet, "Wzv3_SB_TvMonitor_ALL", 0, 4998, 0, 1);
    SetUp(m_LifePositions, kSurvivalBank, kSheet, positions, 0, 4998, 1, 1);
    for (int32_t i = 0; i < cap; i++) {
        SetUp(m_LifeIcon[i], kSurvivalBank, kSheet, "Wzv3_SB_TvLifeIcon_ALL", 0, 4994, 0, 1);
        m_aIconState[i] = 4;
        SetUp(m_Explosion[i], kSurvivalBank, kSheet, "Wzv3_SB_TvLifeIconExplosion_ALL", 0, 4996, 0, 0);
    }
    SetUp(m_LifeFull, kSurvivalBank, kSheet, "Wzv3_SB_TvLifeIconFull_ALL", 0, 4990, 0, 1);
}

void CAnswerTable::SetLives(int32_t count, int32_t immediate)
{
    m_iLivesBefore = m_iLives;
    m_iLives = Clamp(std::min(m_iLifeCapacity, count), -kRoundPointLimit, kRoundPointLimit);
    if (m_iLifeHold != 0) {
        // A hold is stored as lives + 1000, so that it is not 0 even with no lives left. Held at 5
        // lives (1005), a change to 6 lifts the hold, while a change to 4 keeps it as 1004; an
        // immediate change lifts it in either case.
        m_iLifeHold = (immediate || m_iLives > m_iLifeHold - 1000) ? 0 : m_iLives + 1000;
    }
    if (!m_iMonitorReady || m_iKind != TABLEKIND_SURVIVAL) {
        return;
    }
    m_LifeMonitor.SetVisible(1);
    if (immediate) {
        m_LifeMonitor.ClearNextClip();
        m_LifeMonitor.SetAutoHide(0);
        Pose(m_LifeMonitor, 2, 0.0f);
        m_LifeMonitor.SetLoop(1);
    } else {
        PlayOnce(m_LifeMonitor, m_iLives < m_iLivesBefore ? 4 : 3, 2, 0);
    }
    // The sign for full lives enters once, stands in its idle loop while the lives stay full, and
    // plays its leaving clip when they first drop below the capacity.
    if (m_iLives >= m_iLifeCapacity) {
        if (m_LifeFull.IsVisible()) {
            Pose(m_LifeFull, 2, 0.0f);
            m_LifeFull.SetLoop(1);
        } else {
            m_LifeFull.SetVisible(1);
            PlayOnce(m_LifeFull, 0, 2, 0);
        }
    } else if (m_LifeFull.IsVisible()) {
        PlayOnce(m_LifeFull, 1, -1, 1);
    }
    for (int32_t i = 0; i < m_iLifeCapacity; i++) {
        CSprite& icon = m_LifeIcon[i];
        if (i < m_iLives) {
            icon.SetVisible(1);
            icon.ClearNextClip();
            icon.SetAutoHide(0);
            // The end of clip 5 and the start of clip 3 undo what a loss or a hold left on the
            // icon, before it settles at frame 120 of its idle clip.
            Pose(icon, 5, 999.0f);
            Pose(icon, 3, 0.0f);
            Pose(icon, 2, 120.0f);
            if (!immediate) {
                if (m_iLives > m_iLivesBefore) {
                    g_lifeFlags |= TABLE_LIFE_GIVEN;
                }
                // On a loss the icons that remain play clip 6. On a gain only the new ones play
                // their entry: from 3 to 5 lives, icons 3 and 4 do, and 0 to 2 stand still.
                if (m_iLives < m_iLivesBefore) {
                    Pose(icon, 6, 0.0f);
                } else if (i >= m_iLivesBefore) {
                    Pose(icon, 5, 0.0f);
                }
            }
            icon.SetLoop(0);
            icon.SetNextClip(2);
            icon.SetNextClipFrame(120.0f);
            icon.SetNextClipLoop(0);
            m_aIconState[i] = 4;
            continue;
        }
        PutLifeOut(i, immediate);
    }
}

// An icon that goes out now explodes (unless immediate: it stands at the end of its going out);
// one already out keeps its explosion at the end.
void CAnswerTable::PutLifeOut(int32_t i, int32_t immediate)
{
    CSprite& icon = m_LifeIcon[i];
    // Clip 1 is the mark of an icon that is out already. Without this test, each later SetLives
    // call would make the lost icons go out and explode again.
    const bool goesOut = icon.GetClip() != 1;
    if (goesOut) {
        icon.SetVisible(1);
        icon.ClearNextClip();
        Pose(icon, 5, 999.0f);
        Pose(icon, 3, 0.0f);
        Pose(icon, 1, immediate ? 999.0f : 0.0f);
        icon.SetLoop(0);
        m_aIconState[i] = 0;
    }
    CSprite& boom = m_Explosion[i];
    if (goesOut && !immediate && !m_aExplosionStarted[i]) {
        boom.SetVisible(1);
        PlayOnce(boom, 0, -1, 0);
        // The explosion starts 10 frames late and has priority 4992 while it plays, on the other
        // side of the icons' 4994 from its resting 4996; UpdateLifeSprites moves it back when it
        // ends.
        boom.SetDelay(10.0f);
        boom.SetPriority(4992);
        m_aExplosionStarted[i] = 1;
        g_lifeFlags |= TABLE_LIFE_TAKEN;
    } else if (!m_aExplosionStarted[i]) {
        Pose(boom, 0, 999.0f);
        boom.SetPriority(4996);
    }
}

void CAnswerTable::HoldLives()
{
    if (!m_iMonitorReady || m_iKind != TABLEKIND_SURVIVAL) {
        return;
    }
    // While this is not 0, PlayLifeLoss does nothing. SetLives decides when it ends.
    m_iLifeHold = m_iLives + 1000;
    for (int32_t i = 0; i < m_iLifeCapacity; i++) {
        CSprite& icon = m_LifeIcon[i];
        if (icon.GetClip() == 1) {
            continue;
        }
        icon.ClearNextClip();
        icon.SetAutoHide(0);
        Pose(icon, 5, 999.0f);
        Pose(icon, 3, 0.0f);
        icon.SetLoop(1);
    }
}

void CAnswerTable::PlayLifeLoss(int32_t n)
{
    if (!m_iMonitorReady || m_iKind != TABLEKIND_SURVIVAL || m_iLifeHold != 0) {
        return;
    }
    // Marks the last n of the present lives without taking them: 5 lives and n = 2 animate icons 3
    // and 4. If n is larger than the lives, it starts at icon 0.
    for (int32_t j = std::max(0, m_iLives - n); j < m_iLives && j < m_iLifeCapacity; j++) {
        m_LifeIcon[j].ClearNextClip();
        m_LifeIcon[j].SetAutoHide(0);
        Pose(m_LifeIcon[j], 6, 0.0f);
        m_LifeIcon[j].SetLoop(1);
    }
}

void CAnswerTable::PlayLifeFull()
{
    if (!m_iMonitorReady || m_iKind != TABLEKIND_SURVIVAL || !m_LifeFull.IsVisible() || m_LifeFull.GetClip() == 1) {
        return;
    }
    const int32_t cap = m_iLifeCapacity;
    // Each capacity has its own clip: 6 gives 3, 8 gives 4, 10 gives 5 and 12 gives 6.
    PlayOnce(m_LifeFull, cap == 6 ? 3 : cap == 8 ? 4 : cap == 12 ? 6 : 5, 2, 0);
}

void CAnswerTable::UpdateLifeSprites()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_LifeMonitor.Update(dt);
    m_LifeFull.Update(dt);
    for (int32_t i = 0; i < m_iLifeCapacity; i++) {
        m_LifeIcon[i].Update(dt);
        // A settled icon is pinned to frame 120 of its idle clip. This has to come between Update,
        // which would move it on, and Evaluate, which uses the frame.
        if (m_LifeIcon[i].GetClip() == 2 && m_aIconState[i] == 4) {
            m_LifeIcon[i].SetFrame(120.0f);
        }
        m_LifeIcon[i].Evaluate(0);
        m_Explosion[i].Update(dt);
        // Clearing the flag when the explosion ends lets the same icon explode again, if that life
        // is won back and lost once more.
        if (m_aExplosionStarted[i] && m_Explosion[i].IsEnd()) {
            m_Explosion[i].SetPriority(4996);
            m_aExplosionStarted[i] = 0;
        }
    }
}

void CAnswerTable::SetWallEffect(int32_t type, int32_t kind)
{
    if (!m_iDisplaysReady || type < 1 || type > 4) {
        return;
    }
    for (int32_t w = 0; w < 3; w++) {
        // Types 1 to 3 pick one wall each; type 4 picks the first two together.
        const bool chosen = type == 4 ? w < 2 : w == type - 1;
        if (!chosen) {
            continue;
        }
        CSprite& s = m_Wall[w];
        switch (kind) {
        case 0: // a flash
            s.SetVisible(1);
            PlayOnce(s, 3, -1, 1);
            break;
        case 1: // the wall stays
            s.SetVisible(1);
            PlayOnce(s, 0, 2, 0);
            break;
        case 2: // the wall goes
            PlayOnce(s, 1, -1, 1);
            break;
        case 3: s.SetVisible(0); break;
        default: break;
        }
    }
}

// ======================================================================= [monitor]

void CAnswerTable::BuildDoublesSprites()
{
    // BuildMonitorSprites must call this before its first SetRoundPoint, which for a doubles table
    // drives the effects, the star number and the gauges set up here.
    constexpr char kSheet[] = "Wzv3_Doubles_Kaitoudai";
    SetUp(m_DsEffect, kDoublesBank, kSheet, "Wzv3_Doubles_Kaitoudai_MonitorEffect", 0, 4998, 1, 0);
    SetUp(m_DsStarNum, kDoublesBank, kSheet, "Wzv3_Doubles_Kaitoudai_StarNum", 5, 4996, 0, 0);
    Pose(m_DsStarNum, 7, 0.0f);
    Pose(m_DsStarNum, 8, 0.0f);
    PlayOnce(m_DsStarNum, 0, 2, 0);
    SetUp(m_DsTotalStars, kDoublesBank, kSheet, "Wzv3_Doubles_Kaitoudai_TotalStar", 7, 4994, 0, 0);
    PlayOnce(m_DsTotalStars, 0, 2, 0);
    SetUp(m_DsEffect2, kDoublesBank, kSheet, "Wzv3_Doubles_Kaitoudai_MonitorEffect2", 0, 4992, 0, 0);
    SetUp(m_DsWinRate, kDoublesBank, kSheet, "Wzv3_Doubles_Kaitoudai_Syouritu", 0, 4990, 0, 0);
    SetUp(m_DsGauge[0], kDoublesBank, kSheet, "Wzv3_Doubles_Kaitoudai_KesyouGaugeL_10", 0, 4988, 1, 0);
    SetUp(m_DsGauge[1], kDoublesBank, kSheet, "Wzv3_Doubles_Kaitoudai_KesyouGaugeR_10", 0, 4988, 1, 0);
}

namespace {

// The class frame of the base on page 1 and the best-marker rules of the value pages.
int32_t ClassFrame(const CPlayerData* p)
{
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    // The order of the tests decides: a CPU player comes first, unless it is flagged as a fake one
    // and goes on like a person, then the special id, and only then the rank.
    if (p->GetPlayerType() == PLAYERTYPE_CPU && p->m_iFakeCpu != 1) {
        return 3;
    }
    if (s.SpPlayerId != 0) {
        return 4;
    }
    const int32_t r = s.RankV3;
    // Ranks 0 to 9 give frame 0, 10 to 19 frame 1, 20 to 29 frame 13, 30 to 39 frame 14, and from
    // 40 on frame 2.
    return r < 10 ? 0 : r < 20 ? 1 : r < 30 ? 13 : r < 40 ? 14 : 2;
}

} // namespace

// A number in the clips from first upward (positions from always on, the higher ones when the
// value reaches them); no value (negative): frame 10 in the first positions.
static void NumberOrBlank(CSprite& s, int32_t first, int32_t positions, int32_t value, int32_t always)
{
    if (value < 0) {
        // Frame 10 follows the digits 0 to 9 and is the blank. With 3 positions three are blanked,
        // with 5 positions the first four.
        for (int32_t i = 0; i < std::max(always, 4) && i < positions; i++) {
            Pose(s, first + i, 10.0f);
        }
        return;
    }
    int32_t reach = 1;
    for (int32_t i = 0; i < positions; i++) {
        // With always = 3, the value 7 shows as 007, and a fourth digit appears from 1000 on. With
        // always = 1 there are no leading zeros.
        if (i >= always && value < reach) {
            break;
        }
        Pose(s, first + i, float((value / reach) % 10));
        reach *= 10;
    }
}

// On the scale of page 2, where 10000 is the whole, so the marks begin at 55 and 65 of 100 plays.
// The -1 of a seat without a value gives mark 0.
int32_t AnswerTable_RateMark(int32_t rate) { return rate >= 6500 ? 2 : rate >= 5500 ? 1 : 0; }

int32_t AnswerTable_CpuTitleCount(int32_t league, int32_t cpuId)
{
    static const int32_t kBase[4] = {0, 1, 3, 7}, kMod[4] = {1, 3, 6, 9};
    // Worked out from the id alone, so the same CPU shows the same count in a league each time:
    // league 2 and id 17 give 3 + 17 % 6 = 8. The leagues range over 0, 1 to 3, 3 to 8 and 7 to
    // 15.
    const int32_t l = league < 0 ? 0 : league > 3 ? 3 : league;
    const int32_t id = cpuId < 0 ? -cpuId : cpuId;
    return kBase[l] + id % kMod[l];
}

namespace {

bool FourPlayerGame()
{
    const int32_t type = Game_GetGameType();
    return type == GAMETYPE_FOUR || type == GAMETYPE_DOUBLES || type == GAMETYPE_SHOP4P;
}

// The kinds whose page-5 statistic counts lowest as best (times and rates of misses).
bool LowestIsBest(int32_t kind) { return kind == 16 || (kind >= 20 && kind <= 23) || kind == 26 || kind == 28; }

// A player's per-kind summary: a player of another cabinet brings his in his profile; the own
// record and a CPU's are summed up from their statistics when none is made yet.
const uint8_t* KindSummary(CPlayerData* p)
{
    // The pointer leads into the player's own record. Null means there is nothing to show, and
    // AnswerTable_PageValue then gives 0 on page 4 and no value on page 5.
    if (p->m_iSummaryValid != 1) {
        if (p->GetPlayerType() == PLAYERTYPE_HUMAN) {
            return nullptr;
        }
        p->BuildSummary();
    }
    return p->m_Summary;
}

} // namespace

int32_t AnswerTable_CurrentKind() { return FourPlayerGame() ? GameMgr2_GetQuizKind() : GameMgr_GetQuizKind(); }

int32_t AnswerTable_KindStatMark(int32_t kind)
{
    return kind == 19 ? 2 : kind == 17 || kind == 18 || (kind >= 23 && kind <= 27) ? 1 : 0;
}

const char* AnswerTable_KindCaption(int32_t kind)
{
    static const char* const kCaptions[13] = {
        "平均早押しタイム", "かぶりなし正解率", "ビンゴ率",       "平均選択数", "平均早押しタイム",
        "平均早押しタイム", "平均早押しタイム", "誤答率",         "1st正解率",  "ウソつき率",
        "爆破ペナルティ率", "ひとり占め率",     "平均奪取タイム",
    };
    // The list covers the kinds 16 to 28 in order, so it and this range must change together.
    // DrawKindCaptionTexts leaves out a null caption.
    return kind >= 16 && kind <= 28 ? kCaptions[kind - 16] : nullptr;
}

int32_t AnswerTable_PageHighestIsBest(int32_t page, int32_t kind)
{
    return page == 3 || page == 4 || (page == 5 && LowestIsBest(kind)) ? 0 : 1;
}

int32_t AnswerTable_PageValue(int32_t page, CPlayerData* p, int32_t kind, int32_t* out)
{
    // A result of 0 means no value and leaves *out untouched, so the caller has to set it
    // beforehand, as ShowPage does with zeros.
    if (p == nullptr) {
        return 0;
    }
    const PlayData& d = p->m_ICCardData.m_PlayData;
    switch (page) {
    case 2: // the share of the last 100 plays in the top two places
        if (d.PlayNum == 0) {
            return 0;
        }
        *out = std::min(d.GetRecentRate(100), 10000);
        return 1;
    case 3: // the mean of 4 - place code over the last five plays, x 100
        *out = d.AverageRecentPlacing100(5);
        return 1;
    case 4: { // the average place x 100 in the current kind (none: 0, shown blank)
        // Outside the four-player games, or for a kind without a summary, the value is 0 and the
        // result still 1. ShowPage turns that 0 into "no value" for this page, so it cannot win as
        // the lowest place.
        const uint8_t* sum = FourPlayerGame() && kind >= 16 && kind <= 29 ? KindSummary(p) : nullptr;
        const int32_t v = sum != nullptr ? Summary_GetKindAverage(sum, kind) : 0;
        *out = std::clamp(v, 0, 400);
        return 1;
    }
    case 5: { // the current kind's statistic; none outside the four-player kinds or unplayed
        const uint8_t* sum = FourPlayerGame() && kind >= 16 && kind <= 28 ? KindSummary(p) : nullptr;
        const int32_t v = sum != nullptr ? Summary_GetKindRate(sum, kind) : -1;
        if (v < 0) {
            return 0;
        }
        *out = v;
        return 1;
    }
    case 6:
        if (p->GetPlayerType() == PLAYERTYPE_CPU) {
            if (p->m_iFakeCpu != 1) {
                return 0;
            }
            *out = std::min(AnswerTable_CpuTitleCount(GameMgr2_GetLevel(), p->m_sCpuId), 999);
            return 1;
        }
        // A player of another cabinet brought his count in his profile; the own is the title
        // manager's, kept with the record.
        if (p->GetPlayerType() != PLAYERTYPE_HUMAN) {
            // The count is stored in the record and not only returned, so both sorts of player are
            // read from the same field below. The limit of 999 fits the three digits of page 6.
            p->m_iTitleCount = PlayerSvc().getTitleCount(p);
        }
        *out = std::min(std::max(p->m_iTitleCount, 0), 999);
        return 1;
    default: return 0;
    }
}

int32_t AnswerTable_IsBest(const int32_t values[4], const int32_t has[4], int32_t seat, int32_t highest)
{
    if (seat < 0 || seat > 3 || !has[seat]) {
        return 0;
    }
    // Ties share the mark, but if the seats that have a value are all equal, or only one has one,
    // nobody is best. With highest set, 3, 5, 5, 1 marks seats 1 and 2, while 4, 4, 4, 4 marks
    // none.
    bool differs = false;
    for (int32_t s = 0; s < 4; s++) {
        if (!has[s]) {
            continue;
        }
        if (highest ? values[s] > values[seat] : values[s] < values[seat]) {
            return 0;
        }
        differs = differs || values[s] != values[seat];
    }
    return differs ? 1 : 0;
}

// A page sprite made visible before its clips are posed: a hidden sprite evaluates nothing, so the
// figures posed on it before its entry would be lost (its plates showing no digit).
static CSprite& Revealed(CSprite& s)
{
    s.SetVisible(1);
    return s;
}

// Shows a page sprite: visible, clip 3 (or the clip given) at the frame, then its entry with the
// idle loop queued.
static void ShowPageSprite(CSprite& s, int32_t clip, float frame)
{
    s.SetVisible(1);
    s.ClearNextClip();
    s.SetAutoHide(0);
    // The figures posed by the caller beforehand stay on their elements while the entry clip
    // plays; the clip passed here adds one last pose.
    Pose(s, clip, frame);
    PlayOnce(s, 0, 2, 0);
}

void CAnswerTable::ShowPage(int32_t page)
{
    CPlayerData* player = Player();
    m_iBaseFrame = -1;
    switch (page) {
    case 1:
        if (player != nullptr) {
            const PlayerStatus& s = player->m_ICCardData.m_PlayerStatus;
            m_iBaseFrame = ClassFrame(player);
            ShowPageSprite(m_Monitor[MON_BASE], 3, float(m_iBaseFrame));
            const int32_t r = s.RankV3;
            CSprite& rank = Revealed(m_Monitor[MON_RANK]);
            Pose(rank, 8, 0.0f);
            // Ranks 0 to 9 use clip 3 and 10 to 19 clip 4, both from frame 1; 20 to 39 use clip 8
            // from frame 0, and 40 upward clip 5 from frame 0. Clip 8 is set to 0 beforehand, so a
            // rank of another range does not keep its old frame.
            if (r < 10) {
                Pose(rank, 3, float(r + 1));
            } else if (r < 20) {
                Pose(rank, 4, float(r - 9));
            } else if (r < 40) {
                Pose(rank, 8, float(r - 20));
            } else {
                Pose(rank, 5, float(r - 40));
            }
            Pose(rank, 7, s.Licence != 0 ? 2.0f : s.LeagueMaster != 0 ? 1.0f : 0.0f);
            ShowPageSprite(rank, 2, 0.0f);
            if (r >= 40) {
                // The digits first: the ones' clip may clear the places above it, the mark after them.
                CSprite& power = Revealed(m_Monitor[MON_POWER]);
                static const int32_t kClips[6] = {3, 4, 5, 6, 7, 8};
                ShowDigits(power, kClips, 6, int32_t(s.Power));
                Pose(power, 9, s.Power == 0 ? 1.0f : 0.0f);
                ShowPageSprite(power, 2, 0.0f);
            }
            ShowPageSprite(m_Monitor[MON_STORETEAM], 2, 0.0f);
            // Both alternations start from 0 whenever the page is entered, so the first swap in
            // UpdateMonitor goes to 1.
            m_iRankToggle = m_iStoreToggle = 0;
        }
        break;
    case 7:
    case 8:
        if (player != nullptr) {
            const PlayerStatus& s = player->m_ICCardData.m_PlayerStatus;
            m_iBaseFrame = page == 7 ? 11 : 12;
            ShowPageSprite(m_Monitor[MON_BASE], 3, float(m_iBaseFrame));
            const int32_t genre = page == 7 ? s.StrongGenre : s.WeakGenre;
            CSprite& g = Revealed(m_Monitor[MON_GENRE]);
            Pose(g, 4, page == 7 ? 0.0f : 1.0f);
            ShowPageSprite(g, 3, float(genre <= 7 ? genre : 9));
        }
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
        const int32_t kind = AnswerTable_CurrentKind();
        int32_t values[4] = {}, has[4] = {};
        // All four seats are read, not just this one, because the base's look depends on whether
        // this seat holds the best value.
        for (int32_t s = 0; s < 4; s++) {
            has[s] = AnswerTable_PageValue(page, Game_GetSeatPlayerData(s), kind, &values[s]);
            if (page == 4 && values[s] == 0) {
                has[s] = 0; // the lowest non-zero place is the best
            }
        }
        const int32_t mine = has[m_iSeat] ? values[m_iSeat] : -1;
        const int32_t best = AnswerTable_IsBest(values, has, m_iSeat, AnswerTable_PageHighestIsBest(page, kind));
        // Pages come in pairs of frames, plain and best: 5 and 6 for pages 2 and 3, 7 and 8 for
        // pages 4 and 5, 9 and 10 for page 6. Pages 7 and 8 use 11 and 12 above.
        m_iBaseFrame = (page == 6 ? 9 : page >= 4 ? 7 : 5) + best;
        ShowPageSprite(m_Monitor[MON_BASE], 3, float(m_iBaseFrame));
        if (page == 4 || page == 5) {
            ShowPageSprite(m_Monitor[MON_KINDCAPTION], 3, 0.0f);
            if (page == 4) {
                CSprite& n = Revealed(m_Monitor[MON_KINDRANK]);
                NumberOrBlank(n, 3, 3, mine > 0 ? mine : -1, 3);
                ShowPageSprite(n, 2, 0.0f);
            } else if (FourPlayerGame()) {
                CSprite& n = Revealed(m_Monitor[MON_KINDSTAT]);
                NumberOrBlank(n, 3, 5, mine, 3);
                Pose(n, 8, float(AnswerTable_KindStatMark(kind)));
                ShowPageSprite(n, 2, 0.0f);
            } else {
                m_Monitor[MON_KINDSTAT].SetVisible(0);
            }
            break;
        }
        if (page == 6) {
            CSprite& n = Revealed(m_Monitor[MON_TITLENUM]);
            // Tens and hundreds are put at frame 0 first, since NumberOrBlank leaves a position
            // alone when a value such as 7 does not reach it.
            Pose(n, 5, 0.0f);
            Pose(n, 4, 0.0f);
            Pose(n, 6, mine < 100 ? 0.0f : mine < 150 ? 1.0f : 2.0f);
            NumberOrBlank(n, 3, 3, mine, 1);
            m_Monitor[MON_TITLECAPTION].SetVisible(1);
            ShowPageSprite(m_Monitor[MON_TITLECAPTION], 0, 0.0f);
            ShowPageSprite(n, 2, 0.0f);
            break;
        }
        ShowPageSprite(m_Monitor[MON_RATECAPTION], 3, page == 2 ? 0.0f : 1.0f);
        if (page == 2) {
            CSprite& n = Revealed(m_Monitor[MON_RATENUM]);
            NumberOrBlank(n, 3, 5, mine, 3);
            Pose(n, 8, float(AnswerTable_RateMark(mine)));
            ShowPageSprite(n, 2, 0.0f);
        } else {
            CSprite& n = Revealed(m_Monitor[MON_POINTSNUM]);
            NumberOrBlank(n, 3, 3, mine > 0 ? mine : -1, 3);
            ShowPageSprite(n, 2, 0.0f);
        }
        break;
    }
    default: break;
    }
}

void CAnswerTable::UpdateMonitor(int32_t page)
{
    if (!m_iMonitorReady) {
        return;
    }
    if (page == m_iPageShown) {
        m_fPageTimer += FrameTimer_GetFrameDelta();
        CPlayerData* player = Player();
        // Page 1 alternates its rank and its store or team every 180 frames: the first only from
        // rank 40 up, the second only for a player with a team. m_iRedraw is raised just when
        // something changed.
        if (page == 1 && m_iKind != TABLEKIND_DOUBLES && m_fPageTimer > 180.0f && player != nullptr) {
            m_fPageTimer = 0.0f;
            if (player->m_ICCardData.m_PlayerStatus.RankV3 > 39) {
                m_iRankToggle ^= 1;
                Pose(m_Monitor[MON_RANK], 6, float(m_iRankToggle));
                Back(m_Monitor[MON_RANK], 0.0f);
                m_iRedraw = 1;
            }
            if (player->m_ICCardData.m_PlayerStatus.Customize.TeamId != 0) {
                m_iStoreToggle ^= 1;
                Pose(m_Monitor[MON_STORETEAM], 3, float(m_iStoreToggle));
                Back(m_Monitor[MON_STORETEAM], 0.0f);
                m_iRedraw = 1;
            }
        }
        return;
    }
    m_iRedraw = 1;
    m_iPageShown = page;
    m_fPageTimer = 0.0f;
    // The old page must leave before the new one is built: ShowPage then cancels the leaving clip
    // and the auto-hide of sprites both pages use, such as the base. In the other order it would
    // hide what was just shown.
    for (int32_t i = 0; i < MON_COUNT; i++) {
        CSprite& s = m_Monitor[i];
        if (!s.IsVisible()) {
            continue;
        }
        if (i == MON_RANK || i == MON_STORETEAM || i == MON_KINDCAPTION) {
            s.SetVisible(0);
        } else {
            PlayOnce(s, 1, -1, 1);
        }
    }
    if (m_iKind == TABLEKIND_DOUBLES) {
        m_DsWinRate.SetVisible(page == 2 || page == 3);
        return;
    }
    // Page -1 is the touch prompt, which appears on the table at position 0 alone; the other
    // tables are left without a page.
    if (page == -1) {
        if (m_iPos == 0) {
            ShowPageSprite(m_Monitor[MON_TOUCH], 0, 0.0f);
        }
        return;
    }
    ShowPage(page);
}

// ======================================================================= [draw]

namespace {

struct Placement {
    float x, y, z;
    int32_t angle;
};
// Entry 0 is for the player's own seat whatever its number, entry 1 for the opponent. The tables
// below go by position instead: kFour and kPairBoard by 0 to 3, kPairBody by position / 2.
constexpr Placement kTwo[2] = {{-24.1582f, 0.0f, -1.1582f, 8192}, {24.1582f, 0.0f, -1.1582f, -8192}};
constexpr Placement kFour[4] = {{-23.6973f, 0.0f, 0.2895f, 1693},
                                {-7.93f, 0.0f, -1.4234f, 564},
                                {7.93f, 0.0f, -1.4234f, -564},
                                {23.6973f, 0.0f, 0.2895f, -1693}};
constexpr Placement kPairBody[2] = {{-15.9889f, 0.0f, -0.6413f, 1137}, {15.9889f, 0.0f, -0.6413f, -1137}};
constexpr Placement kPairBoard[4] = {{-21.9227f, 0.0f, 0.0101f, 1568},
                                     {-10.0457f, 0.0f, -1.2975f, 718},
                                     {10.0457f, 0.0f, -1.2975f, -718},
                                     {21.9227f, 0.0f, 0.0075f, -1568}};

void Place(jbMatrix* out, const Placement& p)
{
    jbMatrix identity, moved;
    jbIdentityMatrix(&identity);
    // Moved first and turned second, so the table turns about its own spot and not about the
    // middle of the stage.
    jbTranslateMatrixXYZ(&moved, &identity, p.x, p.y, p.z);
    jbRotateMatrixY(out, &moved, p.angle);
}

} // namespace

void CAnswerTable::DrawTable(int32_t mode)
{
    // The layers selected on the way, here and in DrawMonitorPage, replace the current one, so the
    // caller's is put back at the end.
    const int32_t before = DrawLayer_GetCurrentIndex();
    HyEnv* env = DrawLayer_Get(m_iDrawLayer);
    jbMatrix body, board;
    const int32_t p = m_iPos & 3;
    // A cut-in shows the table in the middle, narrowed to three quarters of its width. In doubles
    // the even position moves 4.3 one way and the odd one 4.3 the other, so both members fit.
    if (m_iCutIn && mode >= 1) {
        jbMatrix identity, moved;
        jbIdentityMatrix(&identity);
        jbTranslateMatrixXYZ(&moved, &identity, mode == 3 ? ((p & 1) == 0 ? 4.3f : -4.3f) : 0.0f, 0.0f, 0.0f);
        jbScaleMatrix(&body, &moved, 0.75f, 1.0f, 1.0f);
        board = body;
    } else if (mode == 0) {
        Place(&body, kTwo[m_iSeat == Game_GetMyMemberNo() ? 0 : 1]);
        board = body;
    } else if (mode == 3) {
        Place(&body, kPairBody[p / 2]);
        Place(&board, kPairBoard[p]);
    } else {
        Place(&body, kFour[p]);
        board = body;
    }
    // Where the member's own board stands, which in doubles differs from the pair's body.
    m_LastMatrix = board;
    m_iDrawnLayer = m_iDrawLayer;
    m_iDraws++;
    if (env != nullptr) {
        DrawLayer_Select(m_iDrawLayer);
        // An odd doubles member leaves the shared body to its partner, unless it draws in a
        // layer of its own or into a cut-in.
        const bool bodyParts = mode != 3 || (p & 1) == 0 || (m_iDrawLayer >= 7 && m_iDrawLayer <= 10) || m_iCutIn;
        for (int32_t part : {TABLEPARTS_MAIN, TABLEPARTS_BACK, TABLEPARTS_MAINBOARD, TABLEPARTS_BACKBOARD}) {
            HyObject* o = m_pObject[part];
            // The back board is the one part each doubles member draws for itself.
            if (o == nullptr || (part != TABLEPARTS_BACKBOARD && !bodyParts)) {
                continue;
            }
            o->SetFrame(m_fMotionTime[part]);
            env->LoadMatrix(part == TABLEPARTS_BACKBOARD ? &board : &body);
            o->Draw();
        }
    }
    // The monitor's picture and the score overlay go into the monitor layer.
    if (!m_iOverlayHidden && m_iDisplaysReady && DrawLayer_Get(MonitorLayer()) != nullptr) {
        DrawLayer_Select(MonitorLayer());
        jbMatrix identity, at;
        jbIdentityMatrix(&identity);
        // The monitor layer draws in the display's coordinates; its target holds their bottom
        // 512 rows, so the score stands 438 above the display's bottom.
        int32_t width = 0, height = 0;
        Display_GetScreenSize(&width, &height);
        // On a display 768 rows high this gives y = 330. The negative y scale below turns the
        // figure over, as the monitor's pages are.
        jbTranslateMatrixXYZ(&at, &identity, 256.0f, float(height) - 438.0f, 0.0f);
        jbMatrix scaled;
        jbScaleMatrix(&scaled, &at, 2.0f, -2.0f, 1.0f);
        // In the final round the place takes the score's spot, so the two are not drawn together.
        CSprite& shown = GameMgr2_IsFinalRound() ? m_Rank : m_Score;
        if (shown.IsVisible()) {
            shown.Draw(&scaled);
        }
    }
    DrawMonitorPage();
    DrawLayer_Select(before);
}

void CAnswerTable::DrawMonitorPage()
{
    // A doubles table's monitor shows the pair's figures instead of the pages.
    if (m_iOverlayHidden || !m_iMonitorReady || m_iKind == TABLEKIND_DOUBLES ||
        DrawLayer_Get(MonitorLayer()) == nullptr) {
        return;
    }
    DrawLayer_Select(MonitorLayer());
    // The quiz power stands where the rank sprite's element 17 puts it while that element shows,
    // else where its own animation does.
    const CSprite& rank = m_Monitor[MON_RANK];
    const SpriteElementValues* powerAt = rank.GetElementValues(kRankPowerElement);
    jbMatrix powerPlace;
    jbIdentityMatrix(&powerPlace);
    if (powerAt != nullptr && powerAt->hide == 0) {
        m_Monitor[MON_POWER].GetAttachMatrix(&rank, kRankPowerElement, &powerPlace);
    }
    // The pages stand about (256, 640) of the display, upside down as the score: the body's screen
    // shows that part of the picture turned over. The touch prompt stands 8 pixels lower.
    for (int32_t i = 0; i < MON_COUNT; i++) {
        CSprite& s = m_Monitor[i];
        if (!s.IsVisible()) {
            continue;
        }
        jbMatrix identity, at, placed;
        jbIdentityMatrix(&identity);
        jbTranslateMatrixXYZ(&at, &identity, 256.0f, i == MON_TOUCH ? 648.0f : 640.0f, 0.0f);
        jbScaleMatrix(&placed, &at, 1.0f, -1.0f, 1.0f);
        if (i == MON_POWER) {
            // The power sprite is first placed on the rank's element and then taken through the
            // page's placement, so it is turned over with the page. When the element is hidden
            // powerPlace is the identity, and this changes nothing.
            jbMultiplyMatrixAB(&placed, &powerPlace, &placed);
        }
        s.Draw(&placed);
    }
    DrawKindCaptionTexts();
}

void CAnswerTable::DrawKindCaptionTexts()
{
    // The kind caption's words: the current quiz kind's name, and on page 4 the average place's
    // heading or on page 5 the kind's statistic, each at its element of the upside-down page.
    const CSprite& caption = m_Monitor[MON_KINDCAPTION];
    if (!caption.IsVisible()) {
        return;
    }
    const int32_t kind = AnswerTable_CurrentKind();
    // Each entry pairs an element of the caption sprite with its words. A null text is skipped, so
    // of the last two at most one is printed, depending on the page.
    const struct {
        int32_t element;
        const char* text;
    } words[] = {
        {3, QuizMgr_GetQuizKindName(kind)},
        {4, m_iPageShown == 4 ? "平均順位" : nullptr},
        {5, m_iPageShown == 5 ? AnswerTable_KindCaption(kind) : nullptr},
    };
    jbMatrix identity, at, placed;
    jbIdentityMatrix(&identity);
    // The same placement DrawMonitorPage gives the caption sprite; if one is changed without the
    // other, the words no longer sit on their plate.
    jbTranslateMatrixXYZ(&at, &identity, 256.0f, 640.0f, 0.0f);
    jbScaleMatrix(&placed, &at, 1.0f, -1.0f, 1.0f);
    FontPrint_Reset();
    FontPrint_SetLayer(MonitorLayer());
    FontPrint_SetMatrix(&placed);
    FontPrint_SetFont(1);
    FontPrint_SetSize(49, 49);
    FontPrint_SetColor(255, 255, 255, 255);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    for (const auto& w : words) {
        // The position is read from the caption's current pose, so the words move along while the
        // plate is animated.
        const SpriteElementValues* v = caption.GetElementValues(w.element);
        if (w.text != nullptr && v != nullptr) {
            FontPrint_Printf(int32_t(v->x), int32_t(v->y), "%s", w.text);
        }
    }
    // The layer, matrix and font set above would otherwise stay in force for whatever is printed
    // next.
    FontPrint_Reset();
}
