// chrscene.cpp -- what scenes attach to the avatars: the seats' scene motion pairs (a ".vbd" data
// set and its ".vbr" resources, the accessory's own or the shared default), the item models of the
// four item sets and the four seats' masks, and the quiz screen's per-seat switches by their names
//
// [names] scene and item file names   [scenes] the seats' pairs   [items] item models and masks
// [switches] the quiz screen's names of the manager's switches
#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrnames.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtoon.h"
#include "displays/chara/costume.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "resource/databank.h"
#include "resource/rescache.h"

namespace {

bool ValidSeat(int32_t seat) { return seat >= 0 && seat < 4; }

// ==== [names] ============================================================================================

struct SceneKind {
    // The stem goes into both the folder-specific and the shared names: "VS_2P" gives
    // "default/VS_2P_default.vbd", "ranker_cpu/VS_2P_ranker_cpu.vbd" or, for a folder "acc_hat",
    // "acc_hat/VS_2P_acc_hat.vbd".
    const char* stem;
    bool ranker;      // has a "ranker_cpu" default
    bool defaultOnly; // ignores the accessory
};
// Indexed by scene kind, so the order of the rows is part of the interface. Kinds 3 and 4 share a
// stem and differ only in whether the accessory counts.
constexpr SceneKind kSceneKinds[CHR_SCENE_KINDS] = {
    {"Training", false, false}, {"matching4p", true, false},  {"VS_2P", true, false},    {"vs_rst", false, false},
    {"vs_rst", false, true},    {"Store_Match", true, false}, {"Ranking", false, false},
};
// Upper bounds on the catalogue tables: an entry at or past them is not looked up, even when the
// table reports a larger count.
constexpr int32_t kAccessoryTableMax = 512;
constexpr int32_t kFileTableMax = 1024;

// A folder name from the catalogue that stays inside the costume roots.
bool SafeFolder(const char* name)
{
    // Refuses ".." anywhere in the name, so "../up" fails and so does "a..b". An empty name fails
    // too, as it would give a path starting with a slash.
    return name != nullptr && name[0] != '\0' && name[0] != '/' && std::strstr(name, "..") == nullptr;
}

// The printed name when it fit the buffer; false (out emptied) when it did not.
template <class... Args>
bool Print(char* out, const char* pattern, Args... args)
{
    // snprintf returns the length it wanted without the terminator, so a result equal to
    // CHR_NAME_SIZE is already cut short. The buffer passed in must hold CHR_NAME_SIZE bytes.
    const int n = std::snprintf(out, CHR_NAME_SIZE, pattern, args...);
    if (n < 0 || n >= CHR_NAME_SIZE) {
        out[0] = '\0';
        return false;
    }
    return true;
}

// Linear search by id, the first match wins. Null means no table or no such id, which callers take
// as "use the default".
const AccessoryEntry* AccessoryOf(int32_t accessoryId)
{
    int32_t count = 0;
    const AccessoryEntry* table = ChrCosMgr_GetAccessoryTable(&count);
    for (int32_t i = 0; table != nullptr && i < count && i < kAccessoryTableMax; i++) {
        if (table[i].id == accessoryId) {
            return &table[i];
        }
    }
    return nullptr;
}

CChrMgr* Mgr() { return ChrMgr_Get(); }

} // namespace

// Types 0 and 1 are an item's model and texture, with id as a table index and ranker as the
// colour. From 2 up, types come in pairs per scene kind, and id is an accessory id: type 6 is kind
// (6 - 2) / 2 = 2 as "vbd", type 7 the same kind as "vbr".
int32_t ChrMgr_GetSceneFileName(char* out, int32_t type, int32_t id, int32_t ranker)
{
    if (out == nullptr) {
        return 0;
    }
    // Emptied first, so a refusal leaves an empty string rather than the caller's old text.
    out[0] = '\0';
    if (type == 0 || type == 1) {
        // Item files by accessory-file index.
        int32_t count = 0;
        const AccessoryFileEntry* files = ChrCosMgr_GetAccessoryFileTable(&count);
        if (files == nullptr || id < 0 || id >= count || id >= kFileTableMax || !SafeFolder(files[id].name)) {
            return 0;
        }
        const char* name = files[id].name;
        // The colour is printed with at least two digits, 7 as "_c07". A name too long for the
        // buffer returns 0 with out empty.
        return type == 0 ? Print(out, "it_%s/it_%s.lno", name, name)
                         : Print(out, "it_%s/it_%s_c%02d.ddmz", name, name, ranker);
    }
    const int32_t kind = (type - 2) / 2;
    // The test on type keeps negative types from indexing in front of the table.
    if (type < 2 || kind >= CHR_SCENE_KINDS) {
        return 0;
    }
    const SceneKind& k = kSceneKinds[kind];
    const char* ext = type % 2 == 0 ? "vbd" : "vbr";
    const bool useRanker = k.ranker && ranker != 0;
    // The shared name is written before the accessory is looked at, so the early returns below
    // leave a usable name in out.
    if (useRanker) {
        Print(out, "ranker_cpu/%s_ranker_cpu.%s", k.stem, ext);
    } else {
        Print(out, "default/%s_default.%s", k.stem, ext);
    }
    if (k.defaultOnly) {
        return 1;
    }
    const AccessoryEntry* a = AccessoryOf(id);
    // Accessories 0 and 2000 leave a ranker with the ranker default; another accessory's own
    // folder still wins over it.
    if (a == nullptr || (useRanker && (a->id == 0 || a->id == 2000))) {
        return 1;
    }
    if (!SafeFolder(a->abefilename)) {
        DebugLog("ChrMgr: accessory %d names no usable scene folder", a->id);
        return 1;
    }
    // Printed into a buffer of its own because Print empties its target when the name does not
    // fit, which would lose the default already in out.
    char own[CHR_NAME_SIZE];
    if (Print(own, "%s/%s_%s.%s", a->abefilename, k.stem, a->abefilename, ext)) {
        std::memcpy(out, own, CHR_NAME_SIZE);
    }
    return 1;
}

// ==== [scenes] ===========================================================================================

namespace {

// The file of the type for the accessory, requested from the cache through the costume roots; the
// default (or ranker default) when the accessory's own file is in neither root or gets no slot.
int32_t RequestSceneFile(CResCache* cache, int32_t type, int32_t accessory, int32_t ranker)
{
    char name[CHR_NAME_SIZE];
    // The second pass uses -1 as an id that should match no accessory, which yields the default
    // name. The fallback covers a file that is not found or gets no slot, not one that fails later
    // while loading.
    for (int32_t id : {accessory, -1}) {
        ChrMgr_GetSceneFileName(name, type, id, ranker);
        const char* drive = name[0] != '\0' ? ChrMgr_ResolveCostumeMount(name) : nullptr;
        const int32_t slot = drive != nullptr ? cache->Request(drive, name, 0) : -1;
        if (slot >= 0 || id == -1) {
            return slot;
        }
    }
    return -1;
}

// For each half, scene[k] is the cache slot and scene[k + 2] the "already requested" flag. Both
// are reset, so the next ChrMgr_LoadSeatMotion requests again.
void ReleaseSeatScene(CChrMgr* m, int32_t seat)
{
    int32_t* scene = m->m_aiScene[seat];
    for (int32_t k : {CHR_SCENE_VBD, CHR_SCENE_VBR}) {
        if (scene[k] >= 0 && m->m_pResources != nullptr) {
            m->m_pResources->data->Release(scene[k]);
        }
        scene[k] = -1;
        scene[k + 2] = 0;
    }
}

// Null until the cache reports the slot loaded. No reference is taken here, so the pointer should
// not be kept past the release of the seat's pair.
const void* LoadedScene(int32_t seat, int32_t which)
{
    CChrMgr* m = Mgr();
    if (m == nullptr || !ValidSeat(seat) || m->m_pResources == nullptr) {
        return nullptr;
    }
    const int32_t slot = m->m_aiScene[seat][which];
    CResCache* cache = m->m_pResources->data;
    return slot >= 0 && cache->GetState(slot) == RESCACHE_LOADED ? cache->GetObject(slot) : nullptr;
}

} // namespace

// Made to be called repeatedly until it returns 1. That means finished, not loaded: the getters
// below tell whether there is data. Invalid arguments give 0, the same as still loading, so a
// waiting caller must pass a valid kind and seat.
int32_t ChrMgr_LoadSeatMotion(int32_t kind, int32_t seat, int32_t accessory, int32_t ranker)
{
    CChrMgr* m = Mgr();
    if (m == nullptr || kind < 0 || kind >= CHR_SCENE_KINDS || !ValidSeat(seat) || m->m_pResources == nullptr) {
        return 0;
    }
    // Stored on each accepted call, even when the pair is kept, because ChrMgr_UsesDefaultScene
    // reads the latest value.
    m->m_aiRanker[seat] = ranker;
    int32_t* scene = m->m_aiScene[seat];
    // A pair of another kind would otherwise be handed out for this one.
    if ((scene[CHR_SCENE_VBD + 2] || scene[CHR_SCENE_VBR + 2]) && m->m_aiSceneKind[seat] != kind) {
        ReleaseSeatScene(m, seat);
    }
    m->m_aiSceneKind[seat] = kind;
    CResCache* cache = m->m_pResources->data;
    for (int32_t which : {CHR_SCENE_VBD, CHR_SCENE_VBR}) {
        // One request per half until release. Another accessory of the same kind therefore keeps
        // the old pair, and a missing file is not searched for again on every call.
        if (!scene[which + 2]) {
            // Kind 2 asks for type 6 (vbd) and type 7 (vbr), matching the numbering in
            // ChrMgr_GetSceneFileName.
            const int32_t type = 2 * kind + (which == CHR_SCENE_VBD ? 2 : 3);
            scene[which] = RequestSceneFile(cache, type, accessory, ranker);
            scene[which + 2] = 1;
        }
    }
    const int32_t vbd = scene[CHR_SCENE_VBD], vbr = scene[CHR_SCENE_VBR];
    // A missing or failed half ends the wait, since it would never become loaded. The slot tests
    // come first so that GetState is not asked about -1.
    if (vbd < 0 || vbr < 0 || cache->GetState(vbd) == RESCACHE_FAILED || cache->GetState(vbr) == RESCACHE_FAILED) {
        return 1;
    }
    return cache->GetState(vbd) == RESCACHE_LOADED && cache->GetState(vbr) == RESCACHE_LOADED ? 1 : 0;
}

// The camera is the "vbr" half and the camera sub the "vbd" half.
const void* ChrMgr_GetSceneCamera(int32_t seat) { return LoadedScene(seat, CHR_SCENE_VBR); }
const void* ChrMgr_GetSceneCameraSub(int32_t seat) { return LoadedScene(seat, CHR_SCENE_VBD); }

void ChrMgr_ReleaseMotions()
{
    if (CChrMgr* m = Mgr()) {
        for (int32_t s = 0; s < 4; s++) {
            ReleaseSeatScene(m, s);
        }
    }
}

int32_t ChrMgr_UsesDefaultScene(int32_t seat)
{
    const CChrAvatar* a = ChrMgr_GetAvatar(seat);
    // Index 0 counts as default just like an accessory that is not found.
    return a != nullptr && ChrCosMgr_GetAccessoryIndex(a->m_Custom.Accessory) <= 0 && Mgr()->m_aiRanker[seat] == 0 ? 1
                                                                                                                   : 0;
}

// ==== [items] ============================================================================================

namespace {

// Models and textures live in separate caches, so a slot number means something only together with
// its own cache.
constexpr int32_t kItemModelCache = 5;
constexpr int32_t kItemTextureCache = 11;

int32_t RequestItemFile(CResCache* cache, int32_t type, int32_t index, int32_t colour, int32_t key)
{
    char name[CHR_NAME_SIZE];
    if (!ChrMgr_GetSceneFileName(name, type, index, colour) || name[0] == '\0') {
        return -1;
    }
    const char* drive = ChrMgr_ResolveCostumeMount(name);
    return drive != nullptr ? cache->Request(drive, name, key) : -1;
}

} // namespace

// Returns 0 only while files are loading; refusals and failures return 1 so that a waiting caller
// goes on. Once loaded, each further call rebuilds the instance, so a pointer from ChrMgr_FindItem
// must be fetched again afterwards.
int32_t ChrMgr_LoadItemModel(int32_t fileId, int32_t colour, int32_t set)
{
    CChrMgr* m = Mgr();
    const int32_t index = ChrCosMgr_GetAccessoryFileIndex(fileId);
    // A set outside the four would write past the item sets.
    if (m == nullptr || m->m_pResources == nullptr || set < 0 || set > 3 || index < 0 || index >= kFileTableMax) {
        return 1;
    }
    ChrModelSlot* slot = nullptr;
    // Looks for the same file before taking a free slot, otherwise repeated calls would fill the
    // set. The colour is not compared: an item already held keeps its first texture.
    for (ChrModelSlot& s : m->m_aItems[set]) {
        if (s.fileIndex == index) {
            slot = &s;
            break;
        }
    }
    CResCache* models = m->m_pResources->caches[kItemModelCache];
    CResCache* textures = m->m_pResources->caches[kItemTextureCache];
    if (slot == nullptr) {
        for (ChrModelSlot& s : m->m_aItems[set]) {
            // A file index of -1 marks a free slot.
            if (s.fileIndex == -1) {
                slot = &s;
                break;
            }
        }
        if (slot == nullptr) {
            return 1;
        }
        // The slot is claimed even if both requests fail, so later calls find it and do not
        // request again.
        slot->fileIndex = index;
        slot->modelSlot = RequestItemFile(models, 0, index, colour, 0);
        slot->textureSlot = RequestItemFile(textures, 1, index, colour, 1);
    }
    if (slot->modelSlot < 0 || slot->textureSlot < 0 || models->GetState(slot->modelSlot) == RESCACHE_FAILED ||
        textures->GetState(slot->textureSlot) == RESCACHE_FAILED) {
        return 1;
    }
    if (models->GetState(slot->modelSlot) != RESCACHE_LOADED ||
        textures->GetState(slot->textureSlot) != RESCACHE_LOADED) {
        return 0;
    }
    // The old instance and motion are released before the pointers are replaced, as this point is
    // reached again on each call after loading.
    if (slot->instance != nullptr) {
        slot->instance->Release();
        slot->instance = nullptr;
    }
    if (slot->motion != nullptr) {
        slot->motion->Release();
        slot->motion = nullptr;
    }
    slot->model = static_cast<HyModel*>(static_cast<HyBase*>(models->GetObject(slot->modelSlot)));
    slot->texture = static_cast<HyTexture*>(static_cast<HyBase*>(textures->GetObject(slot->textureSlot)));
    slot->instance = new HyObject(slot->model, slot->texture);
    return 1;
}

// The arguments are passed on by position: motion is the item file id, option the colour and seat
// the item set.
int32_t ChrMgr_LoadSceneMotion(int32_t motion, int32_t option, int32_t seat)
{
    return ChrMgr_LoadItemModel(motion, option, seat);
}

// Takes the table index, not the file id. Null can also mean that the item is held but has no
// instance yet.
HyObject* ChrMgr_FindItem(int32_t set, int32_t fileIndex)
{
    CChrMgr* m = Mgr();
    if (m == nullptr || set < 0 || set > 3 || fileIndex < 0 || fileIndex >= 4100) {
        return nullptr;
    }
    for (const ChrModelSlot& s : m->m_aItems[set]) {
        if (s.fileIndex == fileIndex) {
            return s.instance;
        }
    }
    return nullptr;
}

// The kind is not the set number: kind 2 empties item set 1, kind 3 releases nothing, and
// ChrMgr_ReleaseMasks uses kind 1.
void ChrMgr_ReleaseScene(int32_t kind)
{
    ChrMgr_Report("ChrMgr_ReleaseScene", kind);
    if (CChrMgr* m = Mgr()) {
        m->ReleaseSceneModels(kind);
    }
}

namespace {

// The mask names of a seat: "zpm" becomes "zpw" for a female record, the last digit the record's
// character type when that is 1-5.
void MaskNames(const CChrAvatar* a, char model[64], char texture[64])
{
    // Copied before the avatar is checked, so a seat without one still gets the standard mask.
    std::snprintf(model, 64, "%s", CHR_MASK_MODEL);
    std::snprintf(texture, 64, "%s", CHR_MASK_TEXTURE);
    if (a == nullptr) {
        return;
    }
    for (char* name : {model, texture}) {
        char* family = std::strstr(name, "zpm");
        if (family != nullptr && a->m_Custom.Sex == 1) {
            family[2] = 'w';
        }
        const uint8_t type = a->m_Custom.CharaType;
        if (type >= 1 && type <= 5) {
            // Overwrites the last character in place, so type 3 makes the name end in "3"; other
            // types keep the digit of the constant.
            name[std::strlen(name) - 1] = char('0' + type);
        }
    }
}

} // namespace

void ChrMgr_LoadMasks(int32_t flag)
{
    CChrMgr* m = Mgr();
    if (m == nullptr || flag != 1) {
        return;
    }
    // The instances below are looked up by name in the same call, so the bank request is flushed
    // first instead of being left for later frames.
    if (!DataBankMgr_IsLoaded(CHR_MASK_BANK)) {
        DataBankMgr_ReqLoad(CHR_MASK_BANK, 0, 0);
        DataBankMgr_Flush();
    }
    for (int32_t s = 0; s < 4; s++) {
        char model[64], texture[64];
        MaskNames(m->m_apAvatar[s], model, texture);
        ChrModelSlot& mask = m->m_aMasks[s];
        // Releases the seat's earlier mask, so calling this again after a change of character
        // replaces it without leaking.
        if (mask.instance != nullptr) {
            mask.instance->Release();
        }
        mask.instance = DataBankMgr_NewInstanceByName(model);
        HyTexture* set = DataBankMgr_GetTex(texture);
        if (mask.instance != nullptr && set != nullptr) {
            mask.instance->SetTextureSet(set);
        }
    }
}

void ChrMgr_LoadMask(int32_t kind)
{
    ChrMgr_Report("ChrMgr_LoadMask", kind);
    ChrMgr_LoadMasks(kind);
}

void ChrMgr_ReleaseMasks()
{
    ChrMgr_Report("ChrMgr_ReleaseMasks", 0);
    if (CChrMgr* m = Mgr()) {
        // The mask instances go before the bank they were made from.
        m->ReleaseSceneModels(1);
    }
    DataBankMgr_ReqFree(CHR_MASK_BANK, 0);
}

// ==== [switches] =========================================================================================

// The quiz screen's lighting presets are the seats' outline presets (seat -1: all seats).
void ChrMgr_SetSeatLighting(int32_t preset, int32_t seat)
{
    ChrMgr_Report("ChrMgr_SetSeatLighting", preset, seat);
    ChrMgr_SetOutlinePreset(preset, seat);
}

void ChrMgr_SetPartsVisible(int32_t seat, int32_t flag)
{
    ChrMgr_Report("ChrMgr_SetPartsVisible", seat, flag);
    if (CChrAvatar* a = ChrMgr_GetAvatar(seat)) {
        a->m_iPartsVisible = flag;
    }
}

void ChrMgr_SetSeatHidden(int32_t seat, int32_t flag)
{
    if (CChrMgr* m = Mgr(); m != nullptr && ValidSeat(seat)) {
        // Kept apart from m_aiVisible: clearing one switch does not change the other.
        m->m_aiHidden2[seat] = flag;
    }
}

// The four-player cut-in shows a seat's board over the avatar: the avatar keeps out of the draw.
void ChrMgr_SetSeatCutIn(int32_t seat, int32_t flag)
{
    if (ValidSeat(seat)) {
        ChrMgr_Report("ChrMgr_SetSeatCutIn", seat, flag);
    }
    ChrMgr_SetSeatHidden(seat, flag);
}

// The cut-in shots take the mouth straight from the table.
void ChrMgr_SetShotMode(int32_t flag)
{
    ChrMgr_Report("ChrMgr_SetShotMode", flag);
    ChrMgr_SetMouthDirect(flag);
}

void ChrMgr_SetSeatVisible(int32_t seat, int32_t on)
{
    if (CChrMgr* m = Mgr(); m != nullptr && ValidSeat(seat)) {
        m->m_aiVisible[seat] = on;
    }
}

int32_t ChrMgr_IsSeatVisible(int32_t seat)
{
    const CChrMgr* m = Mgr();
    return m != nullptr && ValidSeat(seat) ? m->m_aiVisible[seat] : 0;
}

void ChrMgr_SetSeatEffectOn(int32_t seat, int32_t flag)
{
    if (ValidSeat(seat)) {
        ChrMgr_Report("ChrMgr_SetSeatEffectOn", seat, flag);
    }
    ChrMgr_SetSeatVisible(seat, flag);
}

namespace {
// The expressions of the motions 3700-3799 by motion / 10: male, female.
struct MotionExpression {
    int32_t motion, male, female;
};
// Where the two columns differ, male and female have separate expressions: motion 3734 falls in
// the 3730 row and gives 3 for male, 4 for female.
constexpr MotionExpression kMotionExpressions[] = {
    {3700, 0, 0}, {3710, 1, 1}, {3720, 2, 2},  {3730, 3, 4},   {3740, 5, 6},
    {3750, 7, 8}, {3760, 0, 0}, {3770, 9, 10}, {3780, 11, 12}, {3790, 13, 14},
};
// One above the highest expression in the table, so it serves both as "none" and as the upper
// bound in ChrMgr_PlayExpression.
constexpr int32_t kNoExpression = 15;
} // namespace

int32_t ChrMgr_GetMotionExpression(int32_t motion, int32_t male)
{
    for (const MotionExpression& e : kMotionExpressions) {
        // Compares by tens, so the last digit of the motion does not matter; 3800 matches no row
        // and gives kNoExpression.
        if (e.motion / 10 == motion / 10) {
            return male ? e.male : e.female;
        }
    }
    return kNoExpression;
}

// An avatar has two heads: the neutral expression 0 wears the first, every other one the second.
void ChrMgr_PlayExpression(int32_t seat, int32_t expression)
{
    if (ValidSeat(seat) && expression >= 0 && expression < kNoExpression) {
        ChrMgr_Report("ChrMgr_PlayExpression", seat, expression);
        // Only 0 or 1 is passed on, so going from expression 7 to 9 does not swap the heads back.
        // 15 never gets here and leaves the current head on.
        ChrMgr_SetExpression(seat, expression != 0 ? 1 : 0);
    }
}
