// spritescene.h -- sprite scenes ("SCNE" blocks, PXA assets): layouts of nodes and parts, and clips of
// element animations
//
// "SCNE" payload:  u16 layout count, layouts, u16 clip count, clips
//   layout:  u16 node count, nodes, u16 part count, parts
//   node (68 bytes):  int id, float pair position, float pair scale, float rotation (degrees),
//             float pair pivot, int flags, 3 x int user values, int part id, int reserved,
//             int first child, int next sibling (node indices of the layout, -1 none), int reserved
//   part:    byte kind (signed; 2 = textured quad), byte visible, int pair width and height,
//             int texture index, int cell index, int (overwritten by the draw flags), int id,
//             colour, 4 x corner colour, int draw flags, string name, string second name,
//             cell reference list (keytrack.h)
//   clip:    u16 element animation count, int frame count (0: 300 frames), element animations
//   element animation:  int element id, then the 15 tracks of SpriteTrack in that order
// Node flags: 0x01 position relative to the parent, 0x02 inherits rotation, 0x04 inherits
// scale, 0x08 colour multiplied by the parent's, 0x10 hidden with the parent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "anim/sprite/datablock.h"
#include "anim/sprite/keytrack.h"

constexpr int32_t kSpriteNodeRelative = 0x01;
constexpr int32_t kSpriteNodeInheritRotation = 0x02;
constexpr int32_t kSpriteNodeInheritScale = 0x04;
constexpr int32_t kSpriteNodeInheritColor = 0x08;
constexpr int32_t kSpriteNodeInheritVisible = 0x10;
constexpr int32_t kSpritePartQuad = 2;
constexpr int32_t kSpriteDefaultClipLength = 300;

class CSpriteNode : public CBlockRecord {
public:
    bool Read(CDataBlock* reader) override;

    int32_t m_iId = 0;
    float m_fPos[2] = {};
    float m_fScale[2] = {};
    float m_fRotation = 0.0f;
    float m_fPivot[2] = {};
    int32_t m_iFlags = 0;
    int32_t m_iUser[3] = {};
    int32_t m_iPartId = 0;
    int32_t m_iReserved0 = 0;
    int32_t m_iChild = 0;   // first child, -1 none
    int32_t m_iSibling = 0; // next sibling, -1 none
    int32_t m_iReserved1 = 0;
};

class CSpritePart : public CBlockRecord {
public:
    ~CSpritePart() override;
    bool Read(CDataBlock* reader) override;

    int32_t m_iKind = 0;
    uint8_t m_bVisible = 0;
    int32_t m_iWidth = 0, m_iHeight = 0;
    int32_t m_iTexture = 0; // texture index in the cell chart
    int32_t m_iCell = 0;    // cell index in that texture
    int32_t m_iDrawFlags = 0;
    uint32_t m_uColor = 0;
    uint32_t m_uCorner[4] = {};
    int32_t m_iId = 0;
    char* m_pszName = nullptr;
    char* m_pszName2 = nullptr;
    CCellRefList m_CellRefs;
};

class CSpriteNodeList : public TBlockArray<CSpriteNode> {
public:
    bool Read(CDataBlock* reader) override;
};

class CSpritePartList : public TBlockArray<CSpritePart> {
public:
    bool Read(CDataBlock* reader) override;
};

class CSpriteLayout : public CBlockRecord {
public:
    bool Read(CDataBlock* reader) override;

    CSpritePartList m_Parts;
    CSpriteNodeList m_Nodes;
};

// The fifteen tracks of an element animation, in block order.
enum SpriteTrack : int32_t {
    kTrackPosX,
    kTrackPosY,
    kTrackRotation,
    kTrackScaleX,
    kTrackScaleY,
    kTrackColor,
    kTrackHide,
    kTrackCell,
    kTrackCorner0,
    kTrackCorner1,
    kTrackCorner2,
    kTrackCorner3,
    kTrackUser0,
    kTrackUser1,
    kTrackUser2,
    kTrackCount
};

// The fifteen tracks of an element animation, in block order.
class CElementTracks {
public:
    // Track i of SpriteTrack; null out of range.
    CKeyTrack* Track(int32_t i);
    const CKeyTrack* Track(int32_t i) const;
    // No track has a key, a key count or a loop byte.
    bool IsEmpty() const;

    CFloatTrack m_PosX, m_PosY, m_Rotation, m_ScaleX, m_ScaleY;
    CColorTrack m_Color;
    CIntTrack m_Hide, m_Cell;
    CColorTrack m_Corner[4];
    CIntTrack m_User[3];
};

// An element animation keeps its tracks only when one of them holds something: most elements of a
// clip only take part in it, and their fifteen empty tracks read as one shared empty set.
class CElementAnim : public CBlockRecord {
public:
    ~CElementAnim() override;
    bool Read(CDataBlock* reader) override;
    // The tracks, the shared empty set when none holds anything.
    const CElementTracks& Tracks() const { return m_pTracks != nullptr ? *m_pTracks : kNoTracks; }
    // Track i of SpriteTrack to change (the animation's own set from now on); null out of range.
    CKeyTrack* Track(int32_t i);
    const CKeyTrack* Track(int32_t i) const { return Tracks().Track(i); }

    static const CElementTracks kNoTracks;
    CElementTracks* m_pTracks = nullptr; // null: every track empty
    int32_t m_iId = 0;
};

class CSpriteClip : public TBlockArray<CElementAnim> {
public:
    bool Read(CDataBlock* reader) override;

    int32_t m_iFrames = 0; // 0: the default length
};

class CSpriteScene : public CBlockRecord {
public:
    CSpriteScene() = default;
    // Reads the block of which size bytes were loaded; the result is not reported.
    CSpriteScene(const void* memory, size_t size);
    bool Read(CDataBlock* reader) override;

    TBlockArray<CSpriteLayout> m_Layouts;
    TBlockArray<CSpriteClip> m_Clips;
};

bool SpriteScene_Read(CSpriteScene* scene, CDataBlock* reader);
int32_t SpriteScene_GetLayoutCount(const CSpriteScene* scene);
int32_t SpriteScene_GetClipCount(const CSpriteScene* scene);
// Null out of range.
CSpriteLayout* SpriteScene_GetLayout(const CSpriteScene* scene, int32_t i);
CSpriteClip* SpriteScene_GetClip(const CSpriteScene* scene, int32_t i);
void SpriteScene_Create(CSpriteScene* scene, int32_t n);
void SpriteScene_SetLayoutCount(CSpriteScene* scene, int32_t n);
void SpriteScene_SetClipCount(CSpriteScene* scene, int32_t n);
CSpriteNodeList* SpriteLayout_GetNodes(CSpriteLayout* layout);
CSpritePartList* SpriteLayout_GetParts(CSpriteLayout* layout);
int32_t SpriteNodeList_GetCount(const CSpriteNodeList* list);
CSpriteNode* SpriteNodeList_Get(const CSpriteNodeList* list, int32_t i);
CSpritePart* SpritePartList_Get(const CSpritePartList* list, int32_t i);
int32_t SpriteNodeList_FindIndex(const CSpriteNodeList* list, int32_t id);
int32_t SpritePartList_FindIndex(const CSpritePartList* list, int32_t id);
const char* SpritePart_GetName(const CSpritePart* part);
const char* SpritePart_GetSecondName(const CSpritePart* part);
void SpritePart_SetName(CSpritePart* part, const char* text);
void SpritePart_SetSecondName(CSpritePart* part, const char* text);
// The frame count, or 300 for a clip stored with 0.
int32_t SpriteClip_GetLength(const CSpriteClip* clip);
void SpriteClip_SetFrameCount(CSpriteClip* clip, int32_t n);
CElementAnim* SpriteClip_GetElementAnim(const CSpriteClip* clip, int32_t i);
CElementAnim* SpriteClip_FindElementAnim(const CSpriteClip* clip, int32_t id);
int32_t ElementAnim_GetId(const CElementAnim* anim);
void ElementAnim_SetId(CElementAnim* anim, int32_t id);
