// touchreaction.h -- the touch-reaction table: numbered touch actions (motion, effect scene,
// voices) read from touchact35.ini, the installation of a delivered package, and the per-seat
// selection of twelve actions (six of the player's own, six pair reactions)
//
//   TouchReaction_Create();                         // start-up: delivered file, else shipped
//   TouchReaction_GetMgr()->CheckDownload();        // the attract mode: install a new package
//   TouchReaction_GetMgr()->Reload(0);              // a game begins: a new version takes effect
#pragma once

#include <cstdint>

constexpr int32_t TOUCHACT_MAX = 256;
constexpr int32_t TOUCHACT_SLOTS = 12;
constexpr int32_t TOUCHACT_OWN_SLOTS = 6;
constexpr const char* TOUCHACT_DELIVERED_INI = "../../share/touchact/touchact35.ini";
constexpr const char* TOUCHACT_SHIPPED_INI = "../../data/touchact/touchact35.ini";
constexpr const char* TOUCHACT_DELIVERY_INI = "../../share/touchact/touchact_delivery35.ini";
constexpr const char* TOUCHACT_PACKAGE = "/home/disk1//share/fdc/touchreact_%04d.tar";
constexpr const char* TOUCHACT_INSTALLED = "/home/disk1//share/touchact/touchreact_%04d.tar";
constexpr const char* TOUCHACT_FOLDER = "/home/disk1//share/touchact/";

struct TouchActSound {
    int32_t sound;  // voice number; negative ends the list
    int32_t timing; // frame at which it is spoken
};

struct TouchActRecord {
    int32_t id;
    char sceneData[64];     // "<vbe>.vbd" or empty
    char sceneResource[64]; // "<vbe>.vbr" or empty
    int32_t actType;        // the own slot 0-5 it may fill
    char motion[64];        // "<motion>.lnm"
    uint8_t sex;            // 0 male, 1 female
    TouchActSound sounds[4];
    int32_t defaultWait;
    int32_t romFlag; // non-zero: shipped files ("touchact+"), else delivered ("deli_tact+")
};

class CTouchReactionCustomDataMgr {
public:
    CTouchReactionCustomDataMgr();

    // 1 when the file was parsed into the table; 0 (the table kept) when it cannot be read or
    // has no non-zero [EndCheck] flag.
    int32_t Load(const char* path);
    // The delivered file when it loads, else the shipped one; 1 when one did.
    int32_t LoadDeliveredOrShipped();
    // 1 when the table was loaded again: forced, or the files' version differs from the loaded.
    int32_t Reload(int32_t force);
    // The path whose [Const] version was read (delivered first), null when neither holds one.
    const char* GetVersion(int32_t* out) const;
    int32_t GetDeliveredVersion() const;
    // Copies and unpacks a newly delivered package into the touchact folder.
    void CheckDownload();
    void UnTarFile(const char* package, const char* installed);

    // The first record with the id, or null.
    const TouchActRecord* Find(int32_t id) const;

    int32_t m_iVersion = 0;
    TouchActRecord m_Entries[TOUCHACT_MAX];
    int32_t m_iCount = 0;

private:
    int32_t m_iFailLogged = 0;
};

// 1 created, 0 when it exists.
int32_t TouchReaction_Create();
void TouchReaction_Delete();
CTouchReactionCustomDataMgr* TouchReaction_GetMgr();

// Four seats of twelve action ids, then one male flag per seat.
struct TouchActSelection {
    int32_t ids[4][TOUCHACT_SLOTS];
    int32_t male[4];
};
static_assert(sizeof(TouchActSelection) == 52 * 4, "48 ids and four flags");

void TouchActSelection_Clear(TouchActSelection* sel);
void TouchActSelection_Build(TouchActSelection* sel);
void TouchActSelection_ValidateSeat(TouchActSelection* sel, int32_t seat, int32_t male);
void TouchActSelection_FillPairs(TouchActSelection* sel);
int32_t TouchActSelection_IsValid(const CTouchReactionCustomDataMgr* mgr, int32_t id, int32_t male, int32_t slot);
// Bit 0: the seat is odd; bit 1: the partner's character is female.
int32_t TouchActSelection_PairOffset(const TouchActSelection* sel, int32_t seat);
int32_t TouchActSelection_DefaultId(int32_t male, int32_t slot);
