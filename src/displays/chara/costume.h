// costume.h -- the costume catalogue (CChrCosMgr and its ChrCosMgr_ lookups), the character
// record operations against it, part possession with the new marks, and the part-list blocks
//
// One numbering names every part; its range gives the kind:
//   kind 0 costume 1000-1998, 1 accessory 2000-3998, 2 colour 4000-4998 (4000 + colour number),
//   3 head 5000-5998, 4 hand 6000-6998, 5 face part (glasses) 7000-7998, 6 none (everything else).
// Sex codes: 0 male, 1 female; 255 (-1) in an entry or a sex argument means either sex.
//
// Record bytes (CICCardChrData, 28 bytes): 0 sex, 1 character type, 2-5 costume ranker, type,
// version, variation, 6 costume colour, 7 head ranker, 8 head type, 9 the character type again,
// 10 head version, 11 head variation, 12 colour A, 13 head colour, 14-16 face keys, 17 colour B,
// 18-20 hand type, version, variation, 21 hand colour, 22-24 face-part type, version, variation,
// 25 face-part colour, 26-27 accessory id (little-endian; 2000 the plain accessory).
#pragma once

#include <cstddef>
#include <cstdint>

#include "player/iccarddata.h"

class CPlayerData;

// ---- entries of the catalogue (32-bit layout) ----

struct CostumeEntry {
    int32_t id;
    char name[32];
    uint8_t sex, type, version, variation, ranker, default_color, fix_color;
    int32_t newflag_id;
    int32_t selectable;
    int32_t get_titlelevel; // low 8 bits
    int32_t get_genre;      // 9: not counted among the obtainable parts
    int32_t enable_alpha;   // low 8 bits
    int32_t pair_id;        // -1 none
};
static_assert(sizeof(CostumeEntry) == 68);

// An accessory's output: item-model pairs (file id, colour), a word and the flag. The versus
// result reads it as a pose: four motions {id, option (low byte, signed)} and the pose kind.
struct AccessoryOutputPair {
    int32_t file;
    int32_t colour;
};
struct AccessoryOutputEntry {
    int32_t id;
    AccessoryOutputPair items[4]; // the fourth pair is set by no key
    int32_t mom;
    int32_t flag;
};
static_assert(sizeof(AccessoryOutputEntry) == 44);

struct AccessoryEntry {
    int32_t id;
    char name[32];
    uint8_t sex, type, version, variation;
    int32_t newflag_id;
    int32_t selectable;
    char abefilename[64];
    const AccessoryOutputEntry* outputs[4]; // m0-m3, null when unresolved
    const AccessoryOutputEntry* rst0;
    int32_t get_no;
    uint8_t get_col;
    int32_t get_titlelevel;
    int32_t get_mom;
    uint8_t get_genre;
};
static_assert(sizeof(AccessoryEntry) == 152 && offsetof(AccessoryEntry, rst0) == 128,
              "the table as the costume data holds it (32-bit)");

struct AccessoryFileEntry {
    int32_t id;
    char name[64];
};

struct HeadEntry {
    int32_t id;
    char name[32];
    uint8_t sex, type, version, variation, ranker, default_color, fix_color;
    int32_t newflag_id;
    int32_t selectable;
    int32_t head_change;
    int32_t enable_alpha;
    int32_t pair_id;
};

struct HandEntry {
    int32_t id;
    char name[32];
    uint8_t sex, type, version, variation, default_color, fix_color;
    int32_t newflag_id;
    int32_t selectable; // low 8 bits
    int32_t enable_alpha;
    int32_t pair_id;
};

struct GlassEntry {
    int32_t id;
    char name[32];
    uint8_t sex, type, version, variation, default_color, fix_color;
    int32_t newflag_id;
    int32_t selectable;
    int32_t pair_id;
};

enum ChrCosPartKind : int32_t {
    CHRCOS_COSTUME = 0,
    CHRCOS_ACCESSORY = 1,
    CHRCOS_COLOUR = 2,
    CHRCOS_HEAD = 3,
    CHRCOS_HAND = 4,
    CHRCOS_GLASS = 5,
    CHRCOS_NONE = 6,
};

constexpr int32_t CHRCOS_COSTUME_MAX = 256;
constexpr int32_t CHRCOS_ACCESSORY_MAX = 512;
constexpr int32_t CHRCOS_OUTPUT_MAX = 2048;
constexpr int32_t CHRCOS_FILE_MAX = 1024;
constexpr int32_t CHRCOS_HEAD_MAX = 192;
constexpr int32_t CHRCOS_HAND_MAX = 192;
constexpr int32_t CHRCOS_GLASS_MAX = 192;
constexpr int32_t CHRCOS_IMAGE_ROOTS = 1344; // costumes 0-255, accessories 256-767, heads 768-959,
                                             // hands 960-1151, face parts 1152-1343

// The catalogue: one instance, fixed tables filled from costume35.ini.
class CChrCosMgr {
public:
    // 1 when the file passed its guard and was read into the tables; 0 leaves everything as it was.
    int32_t Load(const char* path);

    int32_t m_iVersion = 0;
    int32_t m_iDeliverVersion = 0;
    int32_t m_iCostumeCount = 0;
    CostumeEntry m_Costume[CHRCOS_COSTUME_MAX] = {};
    int32_t m_iAccessoryCount = 0;
    AccessoryEntry m_Accessory[CHRCOS_ACCESSORY_MAX] = {};
    int32_t m_iOutputCount = 0;
    AccessoryOutputEntry m_Output[CHRCOS_OUTPUT_MAX] = {};
    int32_t m_iFileCount = 0;
    AccessoryFileEntry m_File[CHRCOS_FILE_MAX] = {};
    int32_t m_iHeadCount = 0;
    HeadEntry m_Head[CHRCOS_HEAD_MAX] = {};
    int32_t m_iHandCount = 0;
    HandEntry m_Hand[CHRCOS_HAND_MAX] = {};
    int32_t m_iGlassCount = 0;
    GlassEntry m_Glass[CHRCOS_GLASS_MAX] = {};
    const char* m_ImageRoot[CHRCOS_IMAGE_ROOTS] = {};
    int32_t m_iReleaseMode = 0;
};

// The table files and the obtain texts.
constexpr const char* CHRCOS_DELIVERED_INI = "/home/disk1//share/costume/costume35.ini";
constexpr const char* CHRCOS_SHIPPED_INI = "../../data/costume/costume35.ini";
constexpr const char* CHRCOS_OBTAIN_INI = "/home/disk1//share/costume/costume_get_str.ini";

// ---- life cycle and file ----
void ChrCosMgr_Create();
void ChrCosMgr_Destroy();
CChrCosMgr* ChrCosMgr_Get();
// 1 when a different version was found and its file loaded (the picture roots cleared); 0 when the
// version is unchanged or the new file was refused (tables and roots kept).
int32_t ChrCosMgr_Reload();
// "Const" "version" of the delivered, else the shipped file; -1 when neither has it.
int32_t ChrCosMgr_GetFileVersion();
int32_t ChrCosMgr_IsFileVersionAtLeast(int32_t required);
// The delivery version as "%04d" ("0000" before any load).
const char* ChrCosMgr_GetDeliverVerText();
int32_t ChrCosMgr_IsReleaseMode();
int32_t ChrCosMgr_IsMobileMode();
// The entry screens' name of the same: the mobile site serves costumes to this player.
inline int32_t ChrCosMgr_IsMobileAvailable() { return ChrCosMgr_IsMobileMode(); }
const char** ChrCosMgr_GetImageRootTable();

int32_t ChrCosMgr_GetPartKind(int32_t id);

// ---- lookups: -1 / null / 0 without the catalogue; ByIndex takes a valid index ----
int32_t ChrCosMgr_GetCostumeCount();
int32_t ChrCosMgr_GetCostumeIndex(int32_t id);
const CostumeEntry* ChrCosMgr_GetCostumeByIndex(int32_t index);
const CostumeEntry* ChrCosMgr_FindCostume(int32_t id);
const CostumeEntry* ChrCosMgr_GetCostumeTable(int32_t* count);
int32_t ChrCosMgr_IsCostumeForSex(int32_t index, int32_t sex);
int32_t ChrCosMgr_GetCostumePairIndex(int32_t index, int32_t sex);
int32_t ChrCosMgr_IsCostumePair(int32_t a, int32_t b);
int32_t ChrCosMgr_GetCostumeIndexOfChrData(const CICCardChrData* record);
void ChrCosMgr_SetChrDataCostume(int32_t index, CICCardChrData* record);

int32_t ChrCosMgr_GetAccessoryCount();
int32_t ChrCosMgr_GetAccessoryIndex(int32_t id);
const AccessoryEntry* ChrCosMgr_GetAccessoryByIndex(int32_t index);
const AccessoryEntry* ChrCosMgr_FindAccessory(int32_t id);
const AccessoryEntry* ChrCosMgr_GetAccessoryTable(int32_t* count);
int32_t ChrCosMgr_IsAccessoryForSex(int32_t index, int32_t sex);

int32_t ChrCosMgr_GetHeadCount();
int32_t ChrCosMgr_GetHeadIndex(int32_t id);
const HeadEntry* ChrCosMgr_GetHeadByIndex(int32_t index);
const HeadEntry* ChrCosMgr_FindHead(int32_t id);
const HeadEntry* ChrCosMgr_GetHeadTable(int32_t* count);
int32_t ChrCosMgr_IsHeadForSex(int32_t index, int32_t sex);
int32_t ChrCosMgr_GetHeadPairIndex(int32_t index, int32_t sex);
int32_t ChrCosMgr_IsHeadPair(int32_t a, int32_t b);
int32_t ChrCosMgr_GetHeadIndexOfChrData(const CICCardChrData* record);
void ChrCosMgr_SetChrDataHead(int32_t index, CICCardChrData* record);

int32_t ChrCosMgr_GetHandCount();
int32_t ChrCosMgr_GetHandIndex(int32_t id);
const HandEntry* ChrCosMgr_GetHandByIndex(int32_t index);
const HandEntry* ChrCosMgr_FindHand(int32_t id);
const HandEntry* ChrCosMgr_GetHandTable(int32_t* count);
int32_t ChrCosMgr_IsHandForSex(int32_t index, int32_t sex);
int32_t ChrCosMgr_GetHandPairIndex(int32_t index, int32_t sex);
int32_t ChrCosMgr_IsHandPair(int32_t a, int32_t b);
int32_t ChrCosMgr_GetHandIndexOfChrData(const CICCardChrData* record);
void ChrCosMgr_SetChrDataHand(int32_t index, CICCardChrData* record);

int32_t ChrCosMgr_GetGlassCount();
int32_t ChrCosMgr_GetGlassIndex(int32_t id);
const GlassEntry* ChrCosMgr_GetGlassByIndex(int32_t index);
const GlassEntry* ChrCosMgr_FindGlass(int32_t id);
int32_t ChrCosMgr_IsGlassForSex(int32_t index, int32_t sex);
int32_t ChrCosMgr_GetGlassPairIndex(int32_t index, int32_t sex);
int32_t ChrCosMgr_IsGlassPair(int32_t a, int32_t b);
int32_t ChrCosMgr_GetGlassIndexOfChrData(const CICCardChrData* record);
void ChrCosMgr_SetChrDataGlass(int32_t index, CICCardChrData* record);

int32_t ChrCosMgr_GetAccessoryFileCount();
int32_t ChrCosMgr_GetAccessoryFileIndex(int32_t id);
const AccessoryFileEntry* ChrCosMgr_GetAccessoryFileByIndex(int32_t index);
const AccessoryFileEntry* ChrCosMgr_FindAccessoryFile(int32_t id);
const AccessoryFileEntry* ChrCosMgr_GetAccessoryFileTable(int32_t* count);
const AccessoryOutputEntry* ChrCosMgr_FindAccessoryOutput(int32_t id);

// Default record 0-8 into out (nothing for other indexes or a null out).
void ChrCosMgr_GetDefaultChrData(int32_t index, void* out28);

// The collection counts of the own player.
int32_t ChrCosMgr_CountObtainable();
int32_t ChrCosMgr_CountObtainablePossessed();
// The item get screen's text of a part (at most size bytes).
void ChrCosMgr_GetObtainText(int32_t id, char* buffer, int32_t size);
// The item get screen's name: a part's comment is its obtain text (empty for an id the catalogue
// has no text of).
void ChrCosMgr_GetPartComment(int32_t id, char* out, int32_t size);

// ---- record operations ----

// The mobile site's form of a record: costume, costume colour, head, head colour, hand, hand
// colour, colour A, colour B, face part, face-part colour, accessory (colour ids 4000 + n).
struct ChrCosPartIdSet {
    int32_t ids[11];
};

int32_t ChrCosMgr_ApplyCostume(CICCardChrData* record, int32_t costumeId, int32_t keepIdentity);
// list: a 16-bit count, a 16-bit gap, then the 16-bit ids.
void ChrCosMgr_MatchHeadToCostume(CICCardChrData* record, const void* possessed);
void ChrCosMgr_MatchHeadToCostumeOwned(CICCardChrData* record);
int32_t ChrCosMgr_CheckChrDataPossessed(CICCardChrData* record, const void* possessed, int32_t adjustHead);
void ChrCosMgr_SetChrDataFromPartIds(CICCardChrData* record, const ChrCosPartIdSet* set);
int32_t ChrCosMgr_GetChrDataPartIds(const CICCardChrData* record, int32_t* costume, int32_t* head, int32_t* hand);
int32_t ChrCosMgr_IsSameCostumePair(const CICCardChrData* a, const CICCardChrData* b);
int32_t ChrCosMgr_GetHeadIndexOfCostume(int32_t costumeIndex);
int32_t ChrCosMgr_GetHandIndexOfCostume(int32_t costumeIndex);
int32_t ChrCosMgr_GetGlassIndexOfCostume(int32_t costumeIndex);
CICCardChrData* ChrCosMgr_ResetCostume(CICCardChrData* record);
CICCardChrData* ChrCosMgr_ResetHead(CICCardChrData* record);
CICCardChrData* ChrCosMgr_ResetHand(CICCardChrData* record);
CICCardChrData* ChrCosMgr_ResetGlass(CICCardChrData* record);
CICCardChrData* ChrCosMgr_ResetAccessory(CICCardChrData* record);
CICCardChrData* ChrCosMgr_ResetColourB(CICCardChrData* record);
CICCardChrData* ChrCosMgr_FixColours(CICCardChrData* record);
void ChrCosMgr_VaryDefaultColours();
// The card image's costume services (player/iccarddata.h) answered by the catalogue.
const CardChrServices* ChrCosMgr_GetCardServices();

// ---- possession and new marks (the own player's data) ----

class CChrCosMgrInterface {
public:
    static int32_t SetItemPossess(int32_t kind, int32_t id);
    // The costume packages' delivery check (costumedelivery.h).
    static void CheckAndRequest();
};
int32_t ChrCosMgr_SetItemPossess(int32_t kind, int32_t id);
int32_t ChrCosMgr_IsPartPossessed(int32_t ignored, int32_t id);
int32_t ChrCosMgr_IsPartInList(int32_t ignored, int32_t id, const CPlayerData* player);
void ChrCosMgr_PossessCostumeSet(int32_t costumeId);
int32_t ChrCosMgr_GetNewFlagBit(int32_t kind, int32_t id);
int32_t ChrCosMgr_SetNewFlag(int32_t kind, int32_t id, int32_t on);
int32_t ChrCosMgr_IsNewFlag(int32_t kind, int32_t id);
void ChrCosMgr_ClearNewFlagsOfChrData(const CICCardChrData* record);

// ---- part-list blocks: 0 own, 1 partner ----

struct ChrCosPartBlock {
    uint16_t ids[64];
    int32_t count;
    uint16_t current[6]; // by kind; 2 always 0
    int32_t locked;
};
struct CChrCosPartList {
    ChrCosPartBlock blocks[2];
};

CChrCosPartList* ChrCosPartList_GetInstance();
void ChrCosPartList_Create();
void ChrCosPartList_Destroy();
// Unless the block is locked: its ids, current ids and count 0 / the id appended (64 at most).
// By number (0 own, 1 partner) of the list, or any block of that shape.
void ChrCosPartList_Clear(int32_t block);
void ChrCosPartList_Clear(ChrCosPartBlock* block);
void ChrCosPartList_Add(int32_t block, int32_t id);
void ChrCosPartList_Add(ChrCosPartBlock* block, int32_t id);
void ChrCosPartList_SetFromList(int32_t block, const uint16_t source[64]);
int32_t ChrCosPartList_Equals(int32_t block, const uint16_t ids[64]);
int32_t ChrCosPartList_Contains(int32_t block, int32_t id);
void ChrCosPartList_SetCurrentFromSeat(int32_t block, int32_t seat);
void ChrCosPartList_SetLocked(int32_t block, int32_t locked);
