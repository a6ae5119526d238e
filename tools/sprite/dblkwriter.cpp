// dblkwriter.cpp -- writing data blocks, cell charts, sprite scenes and the sample scenes
#include "tools/sprite/dblkwriter.h"

#include <bit>
#include <cstdio>

// ---- payload values -------------------------------------------------------------------------

DblkPayload& DblkPayload::U8(uint8_t v)
{
    m_Bytes.push_back(v);
    return *this;
}

// Low byte first; the wider writers below keep the same order.
DblkPayload& DblkPayload::U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }

DblkPayload& DblkPayload::Int(int32_t v)
{
    // Shifting the unsigned form gives the two's complement bytes, so -1 is written as FF FF FF
    // FF.
    const uint32_t u = uint32_t(v);
    return U8(uint8_t(u)).U8(uint8_t(u >> 8)).U8(uint8_t(u >> 16)).U8(uint8_t(u >> 24));
}

// Keeps the bit pattern rather than converting the number: 1.0 is 0x3F800000 and is written as 00
// 00 80 3F.
DblkPayload& DblkPayload::Float(float v) { return Int(std::bit_cast<int32_t>(v)); }
DblkPayload& DblkPayload::Color(uint32_t v) { return Int(int32_t(v)); }

DblkPayload& DblkPayload::Raw(const DblkBytes& bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

DblkPayload& DblkPayload::String(const std::string& s)
{
    // The characters follow a two-byte mark and a 16-bit length, with no ending zero: "ab" becomes
    // 53 3E 02 00 61 62.
    U8('S').U8('>').Count(s.size());
    m_Bytes.insert(m_Bytes.end(), s.begin(), s.end());
    return *this;
}

DblkPayload& DblkPayload::Count(size_t n)
{
    // A count over 65535 clears m_bOk, and nothing here sets it again, so one oversized list marks
    // the whole payload. The low 16 bits are still written, which keeps call chains going.
    if (n > 0xFFFF) {
        m_bOk = false;
    }
    return U16(uint16_t(n));
}

// Puts a 16-byte header before the payload: the mark, the name, headerWord and the payload size,
// which leaves out the header itself. A name shorter than four characters is padded with zeros and
// a longer one is cut.
DblkBytes DblkBlock(const std::string& name, const DblkBytes& payload, int32_t headerWord)
{
    DblkPayload b;
    b.Raw({'D', 'B', 'L', 'K'});
    for (size_t i = 0; i < 4; i++) {
        b.U8(i < name.size() ? uint8_t(name[i]) : 0);
    }
    b.Int(headerWord).Int(int32_t(payload.size())).Raw(payload);
    return b.Bytes();
}

// ---- cell charts ----------------------------------------------------------------------------

DblkBytes DblkChartPayload(const std::vector<DblkTexture>& textures)
{
    DblkPayload p;
    p.Count(textures.size());
    for (const DblkTexture& t : textures) {
        // The cell count comes before the texture's id and name, although the cells themselves
        // follow the name.
        p.Count(t.cells.size()).Int(t.id).String(t.name);
        for (const DblkCell& c : t.cells) {
            p.Int(c.id).Float(c.ua).Float(c.va).Float(c.ub).Float(c.vb);
        }
    }
    return p.Bytes();
}

DblkBytes DblkChart(const std::vector<DblkTexture>& textures) { return DblkBlock("TEXC", DblkChartPayload(textures)); }

// Cells are numbered row by row from 0, with edges as fractions of the texture. In a 4 by 4 grid,
// cell 6 is row 1, column 2 and spans 0.5-0.75 across and 0.25-0.5 down.
DblkTexture DblkGridTexture(int32_t id, const std::string& name, int32_t cols, int32_t rows)
{
    DblkTexture t{id, name, {}};
    for (int32_t r = 0; r < rows; r++) {
        for (int32_t c = 0; c < cols; c++) {
            t.cells.push_back({r * cols + c, float(c) / float(cols), float(r) / float(rows), float(c + 1) / float(cols),
                               float(r + 1) / float(rows)});
        }
    }
    return t;
}

// ---- sprite scenes --------------------------------------------------------------------------

DblkKey DblkFloatKey(int32_t frame, float value, int8_t kind, float slope0, float slope1)
{
    // The value field holds raw 32 bits for each sort of key, so a float goes in as its bit
    // pattern. The key itself does not record which sort it is; that follows from the track it is
    // put in.
    return {kind, std::bit_cast<uint32_t>(value), frame, slope0, slope1};
}

DblkKey DblkIntKey(int32_t frame, int32_t value, int8_t kind) { return {kind, uint32_t(value), frame, 0, 0}; }
DblkKey DblkColorKey(int32_t frame, uint32_t colour, int8_t kind) { return {kind, colour, frame, 0, 0}; }

// Seventeen 4-byte values, 68 bytes a node, with no names or tags between them. The order is the
// format, so both reserved words must be written in their places.
void DblkWriteNode(DblkPayload* p, const DblkNode& n)
{
    p->Int(n.id).Float(n.x).Float(n.y).Float(n.sx).Float(n.sy).Float(n.rotation).Float(n.px).Float(n.py);
    p->Int(n.flags).Int(n.user[0]).Int(n.user[1]).Int(n.user[2]);
    p->Int(n.part).Int(n.reserved[0]).Int(n.child).Int(n.sibling).Int(n.reserved[1]);
}

void DblkWritePart(DblkPayload* p, const DblkPart& part)
{
    p->U8(uint8_t(part.kind)).U8(part.visible).Int(part.width).Int(part.height).Int(part.texture).Int(part.cell);
    p->Int(part.sixth).Int(part.id).Color(part.colour);
    for (uint32_t c : part.corners) {
        p->Color(c);
    }
    // The two names have variable length, so the reference count after them has no fixed offset
    // within the part.
    p->Int(part.drawFlags).String(part.name).String(part.name2).Count(part.cellRefs.size());
    for (const auto& [texture, cell] : part.cellRefs) {
        p->U16(texture).U16(cell);
    }
}

// A track without keys still takes 3 bytes, the loop byte and a zero count. Each key adds 17.
void DblkWriteTrack(DblkPayload* p, const DblkTrack& t)
{
    p->U8(t.loop).Count(t.keys.size());
    for (const DblkKey& k : t.keys) {
        p->U8(uint8_t(k.kind)).Int(int32_t(k.value)).Int(k.frame).Float(k.slope0).Float(k.slope1);
    }
}

// Layouts come first, each with its nodes and then its parts, followed by the clips. Each list has
// its count in front.
DblkBytes DblkScenePayload(const DblkScene& scene)
{
    DblkPayload p;
    p.Count(scene.layouts.size());
    for (const DblkLayout& l : scene.layouts) {
        p.Count(l.nodes.size());
        for (const DblkNode& n : l.nodes) {
            DblkWriteNode(&p, n);
        }
        p.Count(l.parts.size());
        for (const DblkPart& part : l.parts) {
            DblkWritePart(&p, part);
        }
    }
    p.Count(scene.clips.size());
    for (const DblkClip& c : scene.clips) {
        // The frame count sits between the number of animations and the animations themselves.
        p.Count(c.anims.size()).Int(c.frames);
        for (const DblkElementAnim& a : c.anims) {
            p.Int(a.id);
            // Tracks are written without a number, so a track is known only by its place in the
            // array. Empty ones must be written as well, or those after them would shift.
            for (const DblkTrack& t : a.tracks) {
                DblkWriteTrack(&p, t);
            }
        }
    }
    return p.Bytes();
}

DblkBytes DblkSceneBlock(const DblkScene& scene) { return DblkBlock("SCNE", DblkScenePayload(scene)); }

// ---- samples --------------------------------------------------------------------------------

std::vector<DblkTexture> DblkSampleChart()
{
    return {DblkGridTexture(1, "panel", 4, 4), DblkGridTexture(2, "digits", 2, 1)};
}

// Shows both ways nodes are linked: child and sibling are positions in l.nodes, while part holds a
// part's id. The root at position 0 points to node 1, which points to node 2. Clip animations name
// their node by id, such as 10 for the root.
DblkScene DblkSampleScene()
{
    DblkScene s;
    DblkLayout l;
    DblkNode root;
    root.id = 10;
    root.x = 320;
    root.y = 240;
    root.px = 32;
    root.py = 16;
    root.flags = 0x1E; // absolute
    root.part = 100;
    root.child = 1;
    DblkNode a;
    a.id = 11;
    a.x = 10;
    a.part = 101;
    a.sibling = 2;
    // The copy also takes over sibling = 2, which is this node's own position, so it must be reset
    // to -1 below or the node would follow itself.
    DblkNode b = a;
    b.id = 12;
    b.x = -10;
    b.part = 102;
    b.sibling = -1;
    l.nodes = {root, a, b};
    DblkPart quad;
    quad.width = 64;
    quad.height = 32;
    quad.id = 100;
    quad.name = "base";
    DblkPart flip = quad;
    flip.id = 101;
    flip.width = flip.height = 16;
    flip.texture = 1;
    flip.name = "digit";
    // Cells 0 and 1 of texture id 2, the two cells of the "digits" grid in DblkSampleChart.
    flip.cellRefs = {{2, 0}, {2, 1}};
    // Takes over size, texture and cell references from flip, so changes to those made above this
    // line reach both parts.
    DblkPart mark = flip;
    mark.id = 102;
    mark.name = "mark";
    mark.name2 = "blink";
    mark.drawFlags = 0x400;
    l.parts = {quad, flip, mark};
    s.layouts = {l};

    DblkClip move{60, {}};
    DblkElementAnim r;
    r.id = 10;
    r.tracks[kDblkPosX].keys = {DblkFloatKey(0, 320), DblkFloatKey(60, 400)};
    r.tracks[kDblkColor].keys = {DblkColorKey(0, kDblkWhite), DblkColorKey(60, 0x00FFFFFF)};
    move.anims = {r};
    DblkClip flipBook{0, {}};
    DblkElementAnim d;
    d.id = 11;
    // This clip has frame count 0, so the span of the animation comes from its keys alone, which
    // run from frame 0 to 10 and end on the value they began with.
    d.tracks[kDblkCell].loop = 1;
    d.tracks[kDblkCell].keys = {DblkIntKey(0, 0, 2), DblkIntKey(5, 1, 2), DblkIntKey(10, 0, 2)};
    DblkElementAnim m;
    m.id = 12;
    m.tracks[kDblkHide].keys = {DblkIntKey(0, 0, 2), DblkIntKey(10, 1, 2)};
    flipBook.anims = {d, m};
    s.clips = {move, flipBook};
    return s;
}

namespace {

// Adds count sibling quads at a level and, below each, the next level; the index of the first.
int32_t AddLevel(DblkLayout* l, DblkClip* clip, const std::vector<int32_t>& fanout, size_t level)
{
    // Stays -1 when this level's fan-out is 0, which gives the parent a child of -1.
    int32_t first = -1;
    int32_t prev = -1;
    for (int32_t c = 0; c < fanout[level]; c++) {
        // Taken before the push, so it is the new node's position. A node, a part and an animation
        // are added together, so with empty lists at the start all three share this index, and ids
        // 1000 + index and 2000 + index stay unique.
        const int32_t index = int32_t(l->nodes.size());
        DblkNode n;
        n.id = 1000 + index;
        n.part = 2000 + index;
        n.x = float(40 * c);
        n.y = float(20 * level);
        n.px = 8;
        n.py = 8;
        l->nodes.push_back(n);
        DblkPart p;
        p.id = n.part;
        p.width = p.height = 16;
        p.texture = 0;
        p.cell = index % 16;
        // Wraps within the 16 cells of texture id 1, the 4 by 4 "panel" grid: index 15 refers to
        // cells 15 and 0.
        p.cellRefs = {{1, uint16_t(index % 16)}, {1, uint16_t((index + 1) % 16)}};
        l->parts.push_back(p);

        DblkElementAnim a;
        a.id = n.id;
        // The first and last keys hold the same x, so the looped copies in DblkFuzzSeeds end where
        // they begin.
        a.tracks[kDblkPosX].keys = {DblkFloatKey(0, n.x), DblkFloatKey(30, n.x + 12, 3, 0.5f, 0.0f),
                                    DblkFloatKey(60, n.x)};
        a.tracks[kDblkPosY].keys = {DblkFloatKey(0, n.y), DblkFloatKey(60, n.y + 6)};
        a.tracks[kDblkRotation].keys = {DblkFloatKey(0, 0), DblkFloatKey(60, 30)};
        a.tracks[kDblkScaleX].keys = {DblkFloatKey(0, 1), DblkFloatKey(60, 1.25f)};
        a.tracks[kDblkScaleY].keys = {DblkFloatKey(0, 1), DblkFloatKey(60, 0.75f)};
        a.tracks[kDblkColor].keys = {DblkColorKey(0, kDblkWhite), DblkColorKey(60, 0x80FFC0FF)};
        a.tracks[kDblkHide].keys = {DblkIntKey(0, 0, 2)};
        a.tracks[kDblkCell].keys = {DblkIntKey(0, 0, 2), DblkIntKey(30, 1, 2)};
        // Relies on the four corner track numbers being consecutive.
        for (int32_t k = kDblkCorner0; k <= kDblkCorner3; k++) {
            a.tracks[k].keys = {DblkColorKey(0, kDblkWhite)};
        }
        a.tracks[kDblkUser0].keys = {DblkIntKey(0, index, 2)};
        clip->anims.push_back(a);

        if (prev >= 0) {
            // The previous sibling is linked only now, because the subtree below it was added in
            // between. With two roots of one child each, the roots sit at 0 and 2 and the child of
            // the first at 1.
            l->nodes[size_t(prev)].sibling = index;
        } else {
            first = index;
        }
        prev = index;
        if (level + 1 < fanout.size()) {
            // The call appends to l->nodes and may move its storage, so the result is kept in a
            // local and the node is looked up again by index, not through a reference held across
            // the call.
            const int32_t child = AddLevel(l, clip, fanout, level + 1);
            l->nodes[size_t(index)].child = child;
        }
    }
    return first;
}

} // namespace

// Builds roots * (1 + fanout1 * (1 + fanout2)) nodes: (2, 2, 2) gives 14 and (1, 2, 1) gives 5. A
// fanout1 of 0 leaves only the roots, whatever fanout2 is.
DblkScene DblkSampleTree(int32_t roots, int32_t fanout1, int32_t fanout2)
{
    DblkScene s;
    DblkLayout l;
    DblkClip clip{60, {}};
    AddLevel(&l, &clip, {roots, fanout1, fanout2}, 0);
    s.layouts = {l};
    s.clips = {clip};
    return s;
}

// Only the chart has a length in front; the scene is whatever follows it. The length is 16 bits,
// so the chart must stay within 65535 bytes.
DblkBytes DblkFuzzInput(const DblkBytes& chart, const DblkBytes& scene)
{
    DblkPayload p;
    p.Count(chart.size()).Raw(chart).Raw(scene);
    return p.Bytes();
}

std::vector<std::pair<std::string, DblkBytes>> DblkFuzzSeeds()
{
    const DblkBytes chart = DblkChart(DblkSampleChart());
    // Links that loop back: node 1's child is node 0.
    DblkScene cycle = DblkSampleScene();
    cycle.layouts[0].nodes[1].child = 0;
    // A node showing a part whose slot lies past the elements (one node, three parts).
    DblkScene slot = DblkSampleScene();
    slot.layouts[0].nodes.resize(1);
    // The resize dropped nodes 1 and 2, so the root's old child link to position 1 has to go too.
    slot.layouts[0].nodes[0].child = -1;
    slot.layouts[0].nodes[0].part = 102;
    // Looping hermite tracks and a clip of frame count 0.
    DblkScene loops = DblkSampleTree(1, 2, 1);
    for (DblkElementAnim& a : loops.clips[0].anims) {
        a.tracks[kDblkPosX].loop = 1;
        a.tracks[kDblkCell].loop = 1;
    }
    // Done after the loop above, so the copied animations loop as well. The braces build the new
    // clip, with its own copy, before push_back can move the vector's storage.
    loops.clips.push_back({0, loops.clips[0].anims});
    DblkBytes cut = DblkSceneBlock(DblkSampleScene());
    // Halved after the block was built, so the header still gives the full payload size while the
    // data ends early.
    cut.resize(cut.size() / 2);
    return {
        {"sample.bin", DblkFuzzInput(chart, DblkSceneBlock(DblkSampleScene()))},
        {"tree.bin", DblkFuzzInput(chart, DblkSceneBlock(DblkSampleTree(2, 2, 2)))},
        {"cycle.bin", DblkFuzzInput(chart, DblkSceneBlock(cycle))},
        {"slot.bin", DblkFuzzInput(chart, DblkSceneBlock(slot))},
        {"loops.bin", DblkFuzzInput(chart, DblkSceneBlock(loops))},
        {"cut.bin", DblkFuzzInput(chart, cut)},
    };
}

// Binary mode keeps bytes that look like line ends unchanged. Success needs both a full write and
// a clean close, since buffered data may fail only at the close.
bool DblkWriteFile(const std::string& path, const DblkBytes& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    return fclose(f) == 0 && ok;
}
