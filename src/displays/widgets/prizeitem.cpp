// prizeitem.cpp -- the prize record: a costume part's or a wallpaper's name, category label and
// picture, the picture read from the delivered folder first, then the shipped one
//
// kind  prize            table          label                 folders (delivered / shipped)
//   0   costume          costume        コスチューム          share/costume/ / data/costume/
//   1   accessory        accessory      共有アイテム          costume folders
//   3   head accessory   head           ヘッドアクセサリー    costume folders
//   4   hand accessory   hand           ハンドアクセサリー    costume folders
//   5   face part        glasses        顔パーツ              costume folders
//   6   wallpaper        items, type 4  壁紙                  share/table/image/ / data/table/image/
#include <cstdio>
#include <cstring>

#include "displays/chara/chrnames.h"
#include "displays/chara/costume.h"
#include "displays/widgets/internal/itempicture.h"
#include "displays/widgets/itemmgr.h"
#include "framework/file/vqfile.h"
#include "graphics/hytexture.h"

namespace {

// Turns a kind and an id into a prize's name, label and picture. Set frees the old contents, looks
// the id up in the kind's table and stores the picture's file name. GetName and GetCategoryName
// then answer from that lookup, and LoadImage, called repeatedly, fetches the picture. An id that
// was not found leaves the table index or the item index at -1, which the getters answer with an
// empty string.
struct PrizeKind {
    const char* label;
    const char* delivered;
    const char* shipped;
};
const PrizeKind* KindOf(int32_t kind)
{
    static constexpr PrizeKind kCostume = {"コスチューム", CHR_COSTUME_DELIVERED_DIR, CHR_COSTUME_SHIPPED_DIR};
    // The position in the array is the kind, so the order matters. Kind 2 has no prize: its row
    // fills the gap, and its null folder stops LoadImage.
    static constexpr PrizeKind kKinds[7] = {
        kCostume,
        {"共有アイテム", CHR_COSTUME_DELIVERED_DIR, CHR_COSTUME_SHIPPED_DIR},
        {"", nullptr, nullptr},
        {"ヘッドアクセサリー", CHR_COSTUME_DELIVERED_DIR, CHR_COSTUME_SHIPPED_DIR},
        {"ハンドアクセサリー", CHR_COSTUME_DELIVERED_DIR, CHR_COSTUME_SHIPPED_DIR},
        {"顔パーツ", CHR_COSTUME_DELIVERED_DIR, CHR_COSTUME_SHIPPED_DIR},
        {"壁紙", "/home/disk1//share/table/image/", "../../data/table/image/"},
    };
    return kind >= 0 && kind < 7 ? &kKinds[kind] : nullptr;
}

bool IsPart(int32_t kind) { return kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 5; }

// The position of the id in the kind's costume table, -1 when it is not there.
int32_t TableIndex(int32_t kind, int32_t id)
{
    switch (kind) {
    case 0: return ChrCosMgr_GetCostumeIndex(id);
    case 1: return ChrCosMgr_GetAccessoryIndex(id);
    case 3: return ChrCosMgr_GetHeadIndex(id);
    case 4: return ChrCosMgr_GetHandIndex(id);
    case 5: return ChrCosMgr_GetGlassIndex(id);
    default: return -1;
    }
}

// The index must come from TableIndex for the same kind and not be -1, since the entry is used
// without a null check.
const char* EntryName(int32_t kind, int32_t index)
{
    switch (kind) {
    case 0: return ChrCosMgr_GetCostumeByIndex(index)->name;
    case 1: return ChrCosMgr_GetAccessoryByIndex(index)->name;
    case 3: return ChrCosMgr_GetHeadByIndex(index)->name;
    case 4: return ChrCosMgr_GetHandByIndex(index)->name;
    case 5: return ChrCosMgr_GetGlassByIndex(index)->name;
    default: return "";
    }
}

} // namespace

// Overwrites the file and texture pointers without freeing them, so a record that holds either
// goes through Release first, as in Set.
void CPrizeItem::ResetFields()
{
    m_iTableIndex = m_iKind = m_iId = -1;
    m_iLoadStep = m_iShipped = 0;
    m_pFile = nullptr;
    m_pTexture = nullptr;
    m_szCategory[0] = m_szImage[0] = 0;
}

void CPrizeItem::Clear()
{
    m_Item.Clear();
    ResetFields();
}

void CPrizeItem::Release()
{
    m_Item.Release();
    delete m_pFile;
    m_pFile = nullptr;
    if (m_pTexture != nullptr) {
        m_pTexture->Release();
        m_pTexture = nullptr;
    }
}

// Release comes before ResetFields, which would lose the pointers, and the kind and id are stored
// before MakeImageName reads them. No file is opened here.
void CPrizeItem::Set(int32_t kind, int32_t id)
{
    Release();
    ResetFields();
    m_Item.Clear();
    m_iKind = kind;
    m_iId = id;
    MakeImageName();
    m_iLoadStep = 0;
}

void CPrizeItem::MakeImageName()
{
    m_szImage[0] = 0;
    if (IsPart(m_iKind)) {
        m_iTableIndex = TableIndex(m_iKind, m_iId);
        if (m_iTableIndex >= 0) {
            char name[256];
            const int32_t n = ChrMgr_GetPartTextureName(name, m_iKind, m_iId, 0);
            // The length is tested first, so the buffer is not read when nothing was written to
            // it.
            if (n > 0 && name[0] != 0) {
                std::snprintf(m_szImage, sizeof m_szImage, "%s", name);
            }
        }
    } else if (m_iKind == 6) {
        if (ItemMgr_GetItem(&m_Item, 4, m_iId)) {
            std::snprintf(m_szImage, sizeof m_szImage, "%s", m_Item.image);
        }
    }
}

const char* CPrizeItem::GetName() const
{
    if (IsPart(m_iKind) && m_iTableIndex >= 0) {
        return EntryName(m_iKind, m_iTableIndex);
    }
    if (m_iKind == 6 && m_Item.index != -1) {
        return m_Item.name;
    }
    return "";
}

// For kind 1 the label is copied into the record's own buffer, so that pointer lasts no longer
// than the record and reads empty after ResetFields. The other kinds return constant text.
const char* CPrizeItem::GetCategoryName()
{
    const PrizeKind* k = KindOf(m_iKind);
    const bool exists = m_iKind == 6 ? m_Item.index != -1 : IsPart(m_iKind) && m_iTableIndex >= 0;
    if (k == nullptr || !exists) {
        return "";
    }
    if (m_iKind == 1) {
        std::snprintf(m_szCategory, sizeof m_szCategory, "%s", k->label);
        return m_szCategory;
    }
    return k->label;
}

// One step per call: the first accepts the name, the second starts the read, and later ones wait
// in ItemPicture_Finish, which is handed the folder flag and the step to change. The fourth call
// is the earliest that can return 1. A record without an image name stays at step 0 and keeps
// returning 0.
int32_t CPrizeItem::LoadImage()
{
    const PrizeKind* k = KindOf(m_iKind);
    switch (m_iLoadStep) {
    case 0:
        if (m_szImage[0] != 0 && k != nullptr && k->delivered != nullptr) {
            m_iLoadStep = 1;
        }
        return 0;
    case 1: {
        char file[300];
        // A wallpaper's image name gets its extension here, so "abc" becomes "abc.dds"; a part's
        // texture name is used as it is.
        std::snprintf(file, sizeof file, m_iKind == 6 ? "%s.dds" : "%s", m_szImage);
        ItemPicture_Start(m_pFile, m_iShipped != 0 ? k->shipped : k->delivered, file);
        m_iLoadStep = 2;
        return 0;
    }
    case 2: ItemPicture_Finish(m_pFile, m_pTexture, &m_iShipped, &m_iLoadStep); return 0;
    default: return m_pTexture != nullptr ? 1 : 0;
    }
}
