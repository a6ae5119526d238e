// dblkwriter.h -- writer of the sprite-layout data blocks: "DBLK" blocks of little-endian values,
// "TEXC" cell charts and "SCNE" sprite scenes (layouts: src/anim/sprite/datablock.h, cellchart.h,
// keytrack.h, spritescene.h). Independent of the reader, so the reader's tests check it against
// bytes written from the format, not from itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using DblkBytes = std::vector<uint8_t>;

// Payload values one after another, little-endian, unaligned. A counted array longer than a
// u16 can say marks the payload bad (Bytes() of a bad payload is empty).
class DblkPayload {
public:
    DblkPayload& U8(uint8_t v);
    DblkPayload& U16(uint16_t v);
    DblkPayload& Int(int32_t v);
    DblkPayload& Float(float v);
    DblkPayload& Color(uint32_t v); // 0xAABBGGRR: bytes red, green, blue, alpha
    DblkPayload& Raw(const DblkBytes& bytes);
    DblkPayload& String(const std::string& s); // "S>", u16 length, the bytes
    DblkPayload& Count(size_t n);              // the u16 count of an array
    bool Ok() const { return m_bOk; }
    DblkBytes Bytes() const { return m_bOk ? m_Bytes : DblkBytes(); }

private:
    DblkBytes m_Bytes;
    bool m_bOk = true;
};

// The 16-byte header ("DBLK", name zero-padded to four bytes, header word, payload size) and the
// payload.
DblkBytes DblkBlock(const std::string& name, const DblkBytes& payload, int32_t headerWord = 0);

// ---- cell charts ----

struct DblkCell {
    int32_t id;
    float ua, va, ub, vb;
};
struct DblkTexture {
    int32_t id = 0;
    std::string name;
    std::vector<DblkCell> cells;
};
DblkBytes DblkChartPayload(const std::vector<DblkTexture>& textures);
DblkBytes DblkChart(const std::vector<DblkTexture>& textures); // the "TEXC" block
// One texture cut into cols x rows cells, ids 0, 1, ... row by row.
DblkTexture DblkGridTexture(int32_t id, const std::string& name, int32_t cols, int32_t rows);

// ---- sprite scenes ----

constexpr uint32_t kDblkWhite = 0xFFFFFFFFu;

struct DblkNode {
    int32_t id = 0;
    float x = 0, y = 0, sx = 1, sy = 1, rotation = 0, px = 0, py = 0;
    int32_t flags = 0x1F; // relative, inherits rotation, scale, colour and visibility
    int32_t user[3] = {0, 0, 0};
    int32_t part = 0; // part id
    int32_t child = -1, sibling = -1;
    int32_t reserved[2] = {0, 0};
};
struct DblkPart {
    int8_t kind = 2;
    uint8_t visible = 1;
    int32_t width = 0, height = 0, texture = 0, cell = 0;
    int32_t sixth = 0; // the value the draw flags replace
    int32_t id = 0;
    uint32_t colour = kDblkWhite;
    uint32_t corners[4] = {kDblkWhite, kDblkWhite, kDblkWhite, kDblkWhite};
    int32_t drawFlags = 0;
    std::string name, name2;
    std::vector<std::pair<uint16_t, uint16_t>> cellRefs; // (texture id, cell id)
};
struct DblkLayout {
    std::vector<DblkNode> nodes;
    std::vector<DblkPart> parts;
};
struct DblkKey {
    int8_t kind = 1;    // 1 linear, 2 step, 3 hermite
    uint32_t value = 0; // the bits of a float, an int or a colour
    int32_t frame = 0;
    float slope0 = 0, slope1 = 0;
};
DblkKey DblkFloatKey(int32_t frame, float value, int8_t kind = 1, float slope0 = 0, float slope1 = 0);
DblkKey DblkIntKey(int32_t frame, int32_t value, int8_t kind = 1);
DblkKey DblkColorKey(int32_t frame, uint32_t colour, int8_t kind = 1);
struct DblkTrack {
    uint8_t loop = 0;
    std::vector<DblkKey> keys;
};
// Track order of an element animation.
enum DblkTrackIndex {
    kDblkPosX,
    kDblkPosY,
    kDblkRotation,
    kDblkScaleX,
    kDblkScaleY,
    kDblkColor,
    kDblkHide,
    kDblkCell,
    kDblkCorner0,
    kDblkCorner1,
    kDblkCorner2,
    kDblkCorner3,
    kDblkUser0,
    kDblkUser1,
    kDblkUser2,
    kDblkTrackCount
};
struct DblkElementAnim {
    int32_t id = 0;
    DblkTrack tracks[kDblkTrackCount];
};
struct DblkClip {
    int32_t frames = 0; // 0: the default 300
    std::vector<DblkElementAnim> anims;
};
struct DblkScene {
    std::vector<DblkLayout> layouts;
    std::vector<DblkClip> clips;
};
// Single records, for tests that damage or splice payloads.
void DblkWriteNode(DblkPayload* p, const DblkNode& n);
void DblkWritePart(DblkPayload* p, const DblkPart& part);
void DblkWriteTrack(DblkPayload* p, const DblkTrack& t);
DblkBytes DblkScenePayload(const DblkScene& scene);
DblkBytes DblkSceneBlock(const DblkScene& scene); // the "SCNE" block

// ---- samples ----

// A chart of two textures (ids 1 and 2, 4 x 4 and 2 x 1 grids).
std::vector<DblkTexture> DblkSampleChart();
// A scene of one layout: a root quad with two children, two clips (a move and a fade, and a
// cell flip-book with a hide key).
DblkScene DblkSampleScene();
// A tree of roots x fanout1 x fanout2 quads (three levels, each node animated in every track of
// one clip of 60 frames), as screens build panels of buttons of digits.
DblkScene DblkSampleTree(int32_t roots, int32_t fanout1, int32_t fanout2);

// The data-block fuzz target's input: u16 chart length, the chart block, the scene block.
DblkBytes DblkFuzzInput(const DblkBytes& chart, const DblkBytes& scene);
// Its seed corpus: name and bytes of each seed.
std::vector<std::pair<std::string, DblkBytes>> DblkFuzzSeeds();

bool DblkWriteFile(const std::string& path, const DblkBytes& data);
