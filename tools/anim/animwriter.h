// animwriter.h -- writers of the animation tool's data images: scene data ("VBDA") and resource
// chunks ("VBRS"), each with its "POF0" relocation list made by the runtime's list builder
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "anim/scene/animdata.h"

using AnimBytes = std::vector<uint8_t>;

// Starts the animation runtime on a block of its own for the life of the object, unless it is
// running already (the writers' relocation lists are runtime objects; tests use it too).
class AnimRuntimeScope {
public:
    explicit AnimRuntimeScope(uint32_t bytes);
    ~AnimRuntimeScope();
    AnimRuntimeScope(const AnimRuntimeScope&) = delete;
    AnimRuntimeScope& operator=(const AnimRuntimeScope&) = delete;

private:
    void* m_block = nullptr;
};

// An image under construction: records placed at word-aligned offsets, offset words remembered,
// and at the end the "POF0" chunk appended with every remembered word listed.
class AnimImageWriter {
public:
    // Zeroed, word-aligned space at the end; its offset.
    uint32_t Alloc(uint32_t bytes);
    // Copies bytes to the end; their offset.
    uint32_t Append(const void* data, uint32_t bytes);
    void Put32(uint32_t at, uint32_t value);
    // The word at `at` holds the offset of `target` and is listed for relocation.
    void PutOffset(uint32_t at, uint32_t target);
    // Adds the chunk and stores its offset in the word at pof0Field; the finished image.
    AnimBytes Finish(uint32_t pof0Field);
    uint32_t Size() const { return static_cast<uint32_t>(m_bytes.size()); }
    AnimBytes& Bytes() { return m_bytes; }

private:
    AnimBytes m_bytes;
    std::vector<uint32_t> m_offsetWords;
};

// An image in process memory that forgets its fix-up when it goes, so that a later image at the
// same address starts clean (tests, tools).
struct AnimImage {
    explicit AnimImage(AnimBytes b) : bytes(std::move(b)) {}
    ~AnimImage();
    AnimImage(const AnimImage&) = default;
    AnimImage& operator=(const AnimImage&) = default;
    void* Data() { return bytes.data(); }
    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }
    uint32_t Word(uint32_t at) const;
    void SetWord(uint32_t at, uint32_t v);
    AnimBytes bytes;
};

// A scene file is described as records with their tables beside them: the writer copies each
// record, fills its counts and table words from the vectors and lists every offset word. The
// pointer fields of the records given here are not read.
// A parameter word that points at more data: a key list (entry count, then a table of entry
// pointers) or, with list false, one entry; an entry is a word and a pointer to a key's fields.
struct AnimParamRefDesc {
    uint32_t word = 0; // which word of the parameter block points there
    bool list = true;
    std::vector<AnimBytes> keys; // the fields of each key (one for a single entry)
};
struct AnimModuleDesc {
    AnimModuleRecord rec{};
    AnimBytes params;                   // the type's parameter block; none: the word stays 0
    std::vector<AnimParamRefDesc> refs; // words of the block that point at lists and entries
};

// Parameter words written from ints and floats in order: AnimParamWords({1.0f, 3, -1}).
struct AnimWord {
    uint32_t bits;
    AnimWord(int32_t v) : bits(static_cast<uint32_t>(v)) {}
    AnimWord(float v);
    AnimWord(double v) : AnimWord(static_cast<float>(v)) {}
};
AnimBytes AnimParamWords(std::initializer_list<AnimWord> words);
struct AnimMotionDesc {
    AnimMotionRecord rec{};
    std::vector<AnimModuleDesc> modules;
};
struct AnimNodeDesc {
    AnimNodeRecord rec{};
    std::vector<int32_t> resources[4]; // resource numbers of the four lists
    std::vector<AnimMotionDesc> motions;
};
struct AnimLayerDesc {
    AnimLayerRecord rec{};
    std::vector<AnimFollowRecord> follows;
    std::vector<AnimNodeDesc> nodes;
};
struct AnimSceneDesc {
    bool present = true; // false: the slot's offset is 0
    uint32_t word = 0;   // the scene table's second word
    AnimSceneRecord rec{};
    std::vector<AnimEventRecord> events;
    std::vector<AnimLayerDesc> layers;
};
struct AnimDataDesc {
    uint32_t version = ANIMDATA_VERSION;
    std::vector<AnimSceneDesc> scenes;
    uint32_t padding = 0; // unread bytes before the relocation list (large test images)
};

// Ready-made parts with the runtime's usual values (no culling, endless lengths and lives).
AnimModuleDesc AnimDesc_Module(uint32_t typeId, float start, float end, uint32_t flags = 0);
AnimMotionDesc AnimDesc_Motion(int32_t id, std::vector<AnimModuleDesc> modules);
AnimNodeDesc AnimDesc_Node(int32_t id, uint32_t objectKind, std::vector<AnimMotionDesc> motions);
AnimLayerDesc AnimDesc_Layer(int32_t id, uint32_t flags, std::vector<AnimNodeDesc> nodes);
AnimSceneDesc AnimDesc_Scene(float startDelay, float length, std::vector<AnimLayerDesc> layers);

AnimBytes AnimScene_Build(const AnimDataDesc& desc);

// Resource chunk "VBRS":
//   off size field
//     0   4   "VBRS"
//     4   8   not read
//    12   2   flags; 0x100 = fixed up
//    14   2   not read
//    16   4   version 2005080902
//    20   4   resource count
//    24   4   offset of the "POF0" chunk
//    28   4   offset of the resource table: per resource the offset of its record and its id
// Resource record: kind (four letters), the size of its data, the offset of its data from the record, u16 flags
// (0x40: referenced by number only), u16, then the data.
struct AnimResourceDesc {
    char kind[4] = {'D', 'B', 'L', 'K'};
    uint32_t id = 0;
    uint16_t flags = 0;
    bool present = true; // false: the table entry's record offset is 0
    AnimBytes data;
};
AnimBytes AnimResources_Build(const std::vector<AnimResourceDesc>& resources, uint32_t version = ANIMDATA_VERSION);

// The samples the tools and tests share: three scene slots (two layers with quads, a model node,
// modules, events, a follow-up; an empty slot; a scene starting at 30), and three resources
// ('DBLK' 100, a number-only 7, 'TEX ' 200).
AnimDataDesc AnimDesc_Sample();
std::vector<AnimResourceDesc> AnimDesc_SampleResources();

// Reads every record and table word a player follows in a fixed-up block; a sum of what it read.
uint32_t AnimScene_WalkAll(const void* block);

// Files of the tools.
bool AnimWriteFile(const std::string& path, const AnimBytes& data);
