// spritescene.cpp -- reading sprite scenes (layouts, nodes, parts, clips, element animations) and
// their lookups
#include "anim/sprite/spritescene.h"

#include <utility>

namespace {

// Index of the first element whose m_iId is id; -1 when none.
template <class T>
int32_t FindById(const TBlockArray<T>* list, int32_t id)
{
    // Get returns null past the end, which ends the loop, so an empty list gives -1 at once. When
    // ids repeat, the lowest index wins.
    for (int32_t i = 0; list->Get(i) != nullptr; i++) {
        if (list->Get(i)->m_iId == id) {
            return i;
        }
    }
    return -1;
}

} // namespace

// ---- records --------------------------------------------------------------------------------

bool CSpriteNode::Read(CDataBlock* reader)
{
    // Every value is attempted; the node is good only when all were read.
    bool ok = DataBlock_ReadInt(reader, &m_iId, 1);
    // The read stands left of && so that it runs even when an earlier one failed; with ok first,
    // the short circuit would skip it.
    ok = DataBlock_ReadFloatPair(reader, m_fPos, 1) && ok;
    ok = DataBlock_ReadFloatPair(reader, m_fScale, 1) && ok;
    ok = DataBlock_ReadFloat(reader, &m_fRotation, 1) && ok;
    ok = DataBlock_ReadFloatPair(reader, m_fPivot, 1) && ok;
    ok = DataBlock_ReadInt(reader, &m_iFlags, 1) && ok;
    ok = DataBlock_ReadInt(reader, m_iUser, 3) && ok;
    ok = DataBlock_ReadInt(reader, &m_iPartId, 1) && ok;
    ok = DataBlock_ReadInt(reader, &m_iReserved0, 1) && ok;
    // Child and sibling are indices into the layout's node list, not node ids. A node that is
    // never read keeps the constructed 0 here, not -1.
    ok = DataBlock_ReadInt(reader, &m_iChild, 1) && ok;
    ok = DataBlock_ReadInt(reader, &m_iSibling, 1) && ok;
    ok = DataBlock_ReadInt(reader, &m_iReserved1, 1) && ok;
    return ok;
}

CSpritePart::~CSpritePart()
{
    // The part owns both strings, and either may be null, which delete[] accepts.
    delete[] m_pszName;
    delete[] m_pszName2;
}

bool CSpritePart::Read(CDataBlock* reader)
{
    // Both bytes go through locals because the members differ in type or range: the signed kind
    // 0xFE widens to -2, and any non-zero visible byte, say 5, is stored as 1. After a failed read
    // the locals' zeros may be what is stored.
    int8_t kind = 0;
    uint8_t visible = 0;
    bool ok = DataBlock_ReadBytes(reader, &kind, 1);
    ok = DataBlock_ReadBytes(reader, &visible, 1) && ok;
    m_iKind = kind;
    m_bVisible = visible != 0;
    // The pair is written from m_iWidth onwards, so m_iHeight must stay declared directly after
    // it.
    ok = DataBlock_ReadIntPair(reader, &m_iWidth, 1) && ok; // width, height
    ok = DataBlock_ReadInt(reader, &m_iTexture, 1) && ok;
    ok = DataBlock_ReadInt(reader, &m_iCell, 1) && ok;
    // This item has to be consumed to keep the reader in step with the block, even though its
    // value does not last.
    ok = DataBlock_ReadInt(reader, &m_iDrawFlags, 1) && ok; // replaced by the draw flags below
    ok = DataBlock_ReadInt(reader, &m_iId, 1) && ok;
    ok = DataBlock_ReadColor(reader, &m_uColor, 1) && ok;
    ok = DataBlock_ReadColor(reader, m_uCorner, 4) && ok;
    ok = DataBlock_ReadInt(reader, &m_iDrawFlags, 1) && ok;
    ok = DataBlock_ReadString(reader, &m_pszName) && ok;
    ok = DataBlock_ReadString(reader, &m_pszName2) && ok;
    // The cell references are read before ok is looked at, so they too are attempted after a
    // failure.
    return m_CellRefs.Read(reader) && ok;
}

bool CSpriteNodeList::Read(CDataBlock* reader) { return BlockList_Read(this, reader); }
bool CSpritePartList::Read(CDataBlock* reader) { return BlockList_Read(this, reader); }

bool CSpriteLayout::Read(CDataBlock* reader)
{
    // Nodes come before parts in the block, the reverse of the members' declaration order. Holding
    // the first result in a local lets the parts be read whatever became of the nodes.
    const bool nodes = m_Nodes.Read(reader);
    return m_Parts.Read(reader) && nodes;
}

CKeyTrack* CElementTracks::Track(int32_t i)
{
    // The order must match SpriteTrack, since Read uses the index as the position in the block:
    // index 7, kTrackCell, has to pick m_Cell, and 12 to 14 the user tracks. Swapping two entries
    // would load one track's keys into another.
    CKeyTrack* const tracks[kTrackCount] = {&m_PosX,      &m_PosY,      &m_Rotation, &m_ScaleX,    &m_ScaleY,
                                            &m_Color,     &m_Hide,      &m_Cell,     &m_Corner[0], &m_Corner[1],
                                            &m_Corner[2], &m_Corner[3], &m_User[0],  &m_User[1],   &m_User[2]};
    return (i >= 0 && i < kTrackCount) ? tracks[i] : nullptr;
}

// Casting const away is harmless because the other overload only picks an address and changes
// nothing.
const CKeyTrack* CElementTracks::Track(int32_t i) const { return const_cast<CElementTracks*>(this)->Track(i); }

bool CElementTracks::IsEmpty() const
{
    for (int32_t i = 0; i < kTrackCount; i++) {
        const CKeyTrack* t = Track(i);
        // A loop byte without any keys still counts as content, so a track stored that way
        // survives reading.
        if (t->m_iCount != 0 || t->m_pItems != nullptr || t->m_bLoop != 0) {
            return false;
        }
    }
    return true;
}

// One set serves every animation whose m_pTracks is null, so a write to it would show up in all of
// them.
const CElementTracks CElementAnim::kNoTracks;

CElementAnim::~CElementAnim() { delete m_pTracks; }

CKeyTrack* CElementAnim::Track(int32_t i)
{
    // The range is checked before allocating, so a bad index does not give the animation a set of
    // its own.
    if (i < 0 || i >= kTrackCount) {
        return nullptr;
    }
    // The first request for a changeable track creates the set, even if the caller then changes
    // nothing. From here on Tracks() returns this set, so a reference to the shared empty one
    // taken earlier will not show the change.
    if (m_pTracks == nullptr) {
        m_pTracks = new CElementTracks;
    }
    return m_pTracks->Track(i);
}

bool CElementAnim::Read(CDataBlock* reader)
{
    // All fifteen tracks are read even after a failure. They are read aside and kept only when
    // one of them holds something.
    CElementTracks read;
    bool ok = DataBlock_ReadInt(reader, &m_iId, 1);
    for (int32_t i = 0; i < kTrackCount; i++) {
        // Reading first and testing ok afterwards keeps all tracks attempted, in block order.
        ok = read.Track(i)->Read(reader) && ok;
    }
    // A second Read replaces the earlier tracks. The pointer is cleared before the test below so
    // that an all-empty result falls back to the shared set.
    delete m_pTracks;
    m_pTracks = nullptr;
    if (!read.IsEmpty()) {
        m_pTracks = new CElementTracks;
        for (int32_t i = 0; i < kTrackCount; i++) {
            CKeyTrack* from = read.Track(i);
            CKeyTrack* to = m_pTracks->Track(i);
            // The new tracks are empty, so swapping hands over the keys and leaves empties in the
            // local set. Copying the pointers instead would leave one key array in two sets.
            std::swap(to->m_iCount, from->m_iCount);
            std::swap(to->m_pItems, from->m_pItems);
            std::swap(to->m_bLoop, from->m_bLoop);
        }
    }
    // False does not mean empty: tracks that were read before or after the failure have been kept.
    return ok;
}

bool CSpriteClip::Read(CDataBlock* reader)
{
    uint16_t count = 0;
    // The frame count sits between the element count and the elements, so the clip cannot use
    // BlockList_Read as the other lists do and takes the steps apart.
    const bool counted = DataBlock_ReadU16(reader, &count, 1);
    // Both values are attempted, and if either fails the clip returns before resizing.
    if (!DataBlock_ReadInt(reader, &m_iFrames, 1) || !counted) {
        return false;
    }
    Resize(count);
    return BlockList_ReadEach(this, reader);
}

CSpriteScene::CSpriteScene(const void* memory, size_t size)
{
    CDataBlockReader reader;
    // When the block does not open, the scene stays empty; a caller can tell only from the counts.
    if (DataBlock_Open(&reader, memory, size)) {
        Read(&reader);
    }
}

bool CSpriteScene::Read(CDataBlock* reader) { return SpriteScene_Read(this, reader); }

// ---- scene ----------------------------------------------------------------------------------

bool SpriteScene_Read(CSpriteScene* scene, CDataBlock* reader)
{
    // Both lists are emptied before the name is checked, so a refused block leaves an empty scene
    // and not the previous one.
    scene->m_Layouts.Resize(0);
    scene->m_Clips.Resize(0);
    if (!DataBlock_IsNamed(reader, "SCNE")) {
        return false;
    }
    // Unlike the fields of a record, the clips are skipped once the layouts fail, because their
    // start is known only after all layouts have been read.
    return BlockList_Read(&scene->m_Layouts, reader) && BlockList_Read(&scene->m_Clips, reader);
}

int32_t SpriteScene_GetLayoutCount(const CSpriteScene* scene) { return scene->m_Layouts.m_iCount; }
int32_t SpriteScene_GetClipCount(const CSpriteScene* scene) { return scene->m_Clips.m_iCount; }
CSpriteLayout* SpriteScene_GetLayout(const CSpriteScene* scene, int32_t i) { return scene->m_Layouts.Get(i); }
CSpriteClip* SpriteScene_GetClip(const CSpriteScene* scene, int32_t i) { return scene->m_Clips.Get(i); }

void SpriteScene_Create(CSpriteScene* scene, int32_t n)
{
    // The same n sizes both lists; use the two setters for different counts.
    SpriteScene_SetLayoutCount(scene, n);
    SpriteScene_SetClipCount(scene, n);
}

void SpriteScene_SetLayoutCount(CSpriteScene* scene, int32_t n) { scene->m_Layouts.Resize(n); }
void SpriteScene_SetClipCount(CSpriteScene* scene, int32_t n) { scene->m_Clips.Resize(n); }

// ---- layouts, nodes and parts ---------------------------------------------------------------

CSpriteNodeList* SpriteLayout_GetNodes(CSpriteLayout* layout) { return &layout->m_Nodes; }
CSpritePartList* SpriteLayout_GetParts(CSpriteLayout* layout) { return &layout->m_Parts; }
int32_t SpriteNodeList_GetCount(const CSpriteNodeList* list) { return list->m_iCount; }
CSpriteNode* SpriteNodeList_Get(const CSpriteNodeList* list, int32_t i) { return list->Get(i); }
CSpritePart* SpritePartList_Get(const CSpritePartList* list, int32_t i) { return list->Get(i); }
int32_t SpriteNodeList_FindIndex(const CSpriteNodeList* list, int32_t id) { return FindById(list, id); }
int32_t SpritePartList_FindIndex(const CSpritePartList* list, int32_t id) { return FindById(list, id); }
// Returns the part's own buffer, or null when it has no name; it does not outlive the part.
const char* SpritePart_GetName(const CSpritePart* part) { return part->m_pszName; }
const char* SpritePart_GetSecondName(const CSpritePart* part) { return part->m_pszName2; }
void SpritePart_SetName(CSpritePart* part, const char* text) { DataBlock_SetString(&part->m_pszName, text); }
void SpritePart_SetSecondName(CSpritePart* part, const char* text) { DataBlock_SetString(&part->m_pszName2, text); }

// ---- clips ----------------------------------------------------------------------------------

int32_t SpriteClip_GetLength(const CSpriteClip* clip)
{
    // Only 0 selects the default of 300; any other stored value is returned unchanged.
    return clip->m_iFrames != 0 ? clip->m_iFrames : kSpriteDefaultClipLength;
}

void SpriteClip_SetFrameCount(CSpriteClip* clip, int32_t n) { clip->m_iFrames = n; }
CElementAnim* SpriteClip_GetElementAnim(const CSpriteClip* clip, int32_t i) { return clip->Get(i); }
// An unknown id becomes index -1, for which Get returns null, so no separate check is needed.
CElementAnim* SpriteClip_FindElementAnim(const CSpriteClip* clip, int32_t id) { return clip->Get(FindById(clip, id)); }
int32_t ElementAnim_GetId(const CElementAnim* anim) { return anim->m_iId; }
void ElementAnim_SetId(CElementAnim* anim, int32_t id) { anim->m_iId = id; }
