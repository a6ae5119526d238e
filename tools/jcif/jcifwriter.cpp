// jcifwriter.cpp -- model chunk files: the layout, pointers as relocated offsets, payloads from two
// copies of a pointer graph, and the sample files
#include "tools/jcif/jcifwriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Header chunk "JCIF" (32 bytes): +8 data chunk count, +12 data base, +16 zero, +20 relocation chunk.
constexpr uint32_t kHeaderBytes = 32;
// Relocation chunk: +8 entry count, +12 mark (0), +16 entries.
constexpr uint32_t kRelocEntries = 16;
constexpr uint32_t kPayloadAt = 16; // a data chunk's payload after its tag, size and root word

// Rounds up to a multiple of align, which must not be zero: Round(17, 16) is 32 and Round(32, 16)
// stays 32.
uint32_t Round(uint32_t n, uint32_t align) { return (n + align - 1) / align * align; }

// Stores the low byte first whatever the host's byte order. The four bytes must exist already, as
// nothing here grows b.
void Put32(JcifBytes& b, uint32_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + i] = uint8_t(v >> (8 * i));
    }
}

uint32_t Get32(const JcifBytes& b, uint32_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast comes before the shift so that a byte of 0x80 or more moved up by 24 bits stays
        // unsigned.
        v |= uint32_t(b[at + i]) << (8 * i);
    }
    return v;
}

// Reads exactly four characters, so a tag must have at least that many; no terminator is stored.
void PutTag(JcifBytes& b, uint32_t at, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        b[at + i] = uint8_t(tag[i]);
    }
}

void PutFloat(JcifPayload& p, uint32_t at, float f)
{
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    p.PutWord(at, w);
}

uint32_t AddFloats(JcifPayload& p, std::initializer_list<float> values)
{
    // Null data reserves zeroed room first, and the loop then fills it. The offset returned is
    // that of the first value.
    const uint32_t at = p.Append(nullptr, uint32_t(values.size() * 4));
    uint32_t k = at;
    for (float f : values) {
        PutFloat(p, k, f);
        k += 4;
    }
    return at;
}

// Words that will become pointers are passed as 0 here and set later through Point.
uint32_t AddWords(JcifPayload& p, std::initializer_list<uint32_t> values)
{
    const uint32_t at = p.Append(nullptr, uint32_t(values.size() * 4));
    uint32_t k = at;
    for (uint32_t w : values) {
        p.PutWord(k, w);
        k += 4;
    }
    return at;
}

// Lets a float stand in an AddWords list among integers: 1.0f becomes 0x3F800000.
uint32_t FloatBits(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

// A motion record (flags, start, end, channel count, channels) with one channel over two
// time/value keys: channel = target, kind, index, active and loop ranges, key count, 0, keys.
uint32_t AddMotion(JcifPayload& p, uint32_t flags, uint32_t target, float end, float v0, float v1)
{
    // In an empty payload the motion lies at 0 (20 bytes), the channel at 20 (40 bytes) and the
    // keys at 60 (16 bytes). Being first, the motion matches the default root of 0.
    const uint32_t motion = AddWords(p, {flags, FloatBits(0.0f), FloatBits(end), 1, 0});
    const uint32_t channel =
        AddWords(p, {target, 2, 0, FloatBits(-1e9f), FloatBits(1e9f), FloatBits(-1e9f), FloatBits(1e9f), 2, 0, 0});
    const uint32_t keys = AddFloats(p, {0.0f, v0, end, v1});
    // The last word of each record is its pointer: word 16 gets 20, and word 56 gets 60.
    p.Point(motion + 16, channel);
    p.Point(channel + 36, keys);
    return motion;
}

JcifChunk Chunk(const char* tag, JcifPayload payload, uint32_t root = 0)
{
    JcifChunk c;
    c.tag = tag;
    c.payload = std::move(payload);
    c.root = root;
    return c;
}

} // namespace

uint32_t JcifPayload::Append(const void* data, uint32_t n, uint32_t align)
{
    // With 5 bytes present and align 4, the new run starts at 8 and the gap is zeroed. An align of
    // 0 counts as 1. An n of 0 still pads and returns the offset where the next run will start.
    const uint32_t at = Round(uint32_t(bytes.size()), align ? align : 1);
    bytes.resize(at + n, 0);
    if (data && n) {
        std::memcpy(bytes.data() + at, data, n);
    }
    return at;
}

void JcifPayload::PutWord(uint32_t at, uint32_t value)
{
    // Grows the payload with zeros when the word lies past its end, so words may be written in any
    // order.
    if (bytes.size() < at + 4) {
        bytes.resize(at + 4, 0);
    }
    Put32(bytes, at, value);
}

// The target is kept relative to this payload until JcifBuild rebases it. Call it once per word: a
// second entry for the same offset would make JcifBuild add the base twice.
void JcifPayload::Point(uint32_t at, uint32_t target)
{
    PutWord(at, target);
    pointers.push_back(at);
}

// Fixes all offsets in a first pass, then writes. For one chunk with 76 payload bytes and two
// pointers, reloc is 32, dataBase is 56 rounded up to 64, the payload starts at 80, end is 160 and
// the file has 176 bytes.
JcifFile JcifBuild(const std::vector<JcifChunk>& chunks)
{
    JcifFile f;
    uint32_t relocCount = 0;
    for (const JcifChunk& c : chunks) {
        relocCount += uint32_t(c.payload.pointers.size());
    }
    f.reloc = kHeaderBytes;
    f.dataBase = Round(f.reloc + kRelocEntries + 4 * relocCount, 16);
    uint32_t pos = f.dataBase;
    for (const JcifChunk& c : chunks) {
        f.chunks.push_back(pos);
        f.payloads.push_back(pos + kPayloadAt);
        pos += kPayloadAt + Round(uint32_t(c.payload.bytes.size()), 16);
    }
    f.end = pos;
    // The zero fill supplies all the padding; the 16 extra bytes hold the JEND chunk.
    f.bytes.assign(f.end + 16, 0);

    PutTag(f.bytes, 0, "JCIF");
    Put32(f.bytes, 4, kHeaderBytes - 8);
    Put32(f.bytes, 8, uint32_t(chunks.size()));
    Put32(f.bytes, 12, f.dataBase);
    Put32(f.bytes, 20, f.reloc);
    PutTag(f.bytes, f.reloc, "JRLC");
    Put32(f.bytes, f.reloc + 4, f.dataBase - f.reloc - 8);
    Put32(f.bytes, f.reloc + 8, relocCount);

    uint32_t entry = f.reloc + kRelocEntries;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const JcifChunk& c = chunks[i];
        const uint32_t at = f.chunks[i], payload = f.payloads[i], fromBase = payload - f.dataBase;
        PutTag(f.bytes, at, c.tag.c_str());
        const uint32_t next = i + 1 < chunks.size() ? f.chunks[i + 1] : f.end;
        // The size leaves out the tag and size words but takes in the padding, so at + 8 + size is
        // the next chunk.
        Put32(f.bytes, at + 4, next - at - 8);
        // The root is also counted from the data base, but it gets no relocation entry.
        Put32(f.bytes, at + 8, fromBase + c.root);
        std::copy(c.payload.bytes.begin(), c.payload.bytes.end(), f.bytes.begin() + payload);
        for (uint32_t p : c.payload.pointers) {
            // Must follow the copy, since it reads the payload offset back from the file. In a
            // first chunk fromBase is 16, so a pointer to 20 becomes 36.
            Put32(f.bytes, payload + p, fromBase + Get32(f.bytes, payload + p));
            Put32(f.bytes, entry, fromBase + p);
            entry += 4;
        }
    }
    PutTag(f.bytes, f.end, "JEND");
    Put32(f.bytes, f.end + 4, 8);
    return f;
}

bool JcifPayloadFromCopies(JcifPayload* out, const void* a, const void* b, uint32_t size)
{
    const auto* pa = static_cast<const uint8_t*>(a);
    const auto* pb = static_cast<const uint8_t*>(b);
    // Works on the low 32 bits of the addresses, matching the 32-bit words compared below.
    // Unsigned wraparound keeps delta usable when b lies below a.
    const uint32_t baseA = uint32_t(reinterpret_cast<uintptr_t>(a));
    const uint32_t delta = uint32_t(reinterpret_cast<uintptr_t>(b)) - baseA;
    *out = JcifPayload{};
    out->Append(a, size, 1);
    for (uint32_t at = 0; at + 4 <= size; at += 4) {
        uint32_t wa, wb;
        std::memcpy(&wa, pa + at, 4);
        std::memcpy(&wb, pb + at, 4);
        // Equal words stay plain data, and that includes null pointers, which are 0 in both
        // copies.
        if (wa == wb) {
            continue;
        }
        // With a at 0x1000 and b at 0x5000, the words 0x1010 and 0x5010 differ by delta and give
        // offset 0x10. An address below a wraps to a large number and fails; one just past the end
        // passes. After false, out holds a partly built payload.
        if (wb - wa != delta || wa - baseA > size) {
            return false;
        }
        out->Point(at, wa - baseA);
    }
    // The last one to three bytes cannot hold a pointer, so they must be equal.
    return size % 4 == 0 || std::memcmp(pa + size / 4 * 4, pb + size / 4 * 4, size % 4) == 0;
}

JcifFile JcifCamera(const float eye[3], const float target[3], int32_t fovy, float fovyEnd, float far)
{
    // Description: kind 383 and the camera record (word, field of view, aspect, near, far, eye,
    // target, up vector).
    JcifPayload camera;
    const uint32_t desc = AddWords(camera, {383, 0});
    // Adds nothing and returns 8, where the record will start. The two runs after it are whole
    // words, so they join without a gap.
    const uint32_t record = camera.Append(nullptr, 0);
    AddWords(camera, {0, uint32_t(fovy)});
    AddFloats(camera, {4.0f / 3.0f, 1.0f, far, eye[0], eye[1], eye[2], target[0], target[1], target[2], 0, 1, 0});
    camera.Point(desc + 4, record);
    JcifPayload motion;
    AddMotion(motion, 0x2 | 0x20000, 0x10000000, 60.0f, float(fovy), fovyEnd);
    return JcifBuild({Chunk("JCCA", camera), Chunk("JCMC", motion)});
}

JcifFile JcifSampleCamera()
{
    // In 16-bit angle units 8192 is 45 degrees, and the motion opens it to 16384, which is 90.
    const float eye[3] = {0, 10, 75}, target[3] = {0, 10, 0};
    return JcifCamera(eye, target, 8192, 16384.0f, 1000.0f);
}

JcifFile JcifSampleLight()
{
    // A light entry (kind, description) over a description of 25 words: a white point light.
    JcifPayload light;
    const uint32_t entry = AddWords(light, {2, 0});
    // Reserves the 25 words as zeros, so only the three floats and the pointer to them need
    // setting.
    const uint32_t desc = light.Append(nullptr, 100);
    PutFloat(light, desc + 4, 1.0f);
    PutFloat(light, desc + 8, 1.0f);
    PutFloat(light, desc + 12, 1.0f);
    light.Point(entry + 4, desc);
    JcifPayload motion;
    AddMotion(motion, 0x4 | 0x20000, 0x2000000, 30.0f, 1.0f, 0.5f);
    return JcifBuild({Chunk("JCLI", light), Chunk("JCML", motion)});
}

JcifFile JcifSampleMotion()
{
    JcifPayload motion;
    AddMotion(motion, 0x1 | 0x20000, 0x100, 10.0f, 0.5f, 1.5f);
    return JcifBuild({Chunk("JCMO", motion)});
}

JcifFile JcifSampleModel()
{
    // Texture list: count, then one 16-byte name entry per texture.
    JcifPayload names;
    // The count must equal the number of names in the loop. The entries then start at 4 and 20.
    AddWords(names, {2});
    for (const char* name : {"base.dds", "decal.dds"}) {
        char entry[16] = {}; // the name, zero-padded: never read past the literal
        std::strncpy(entry, name, sizeof entry - 1);
        names.Append(entry, sizeof entry);
    }
    JcifPayload object; // an object record (88 bytes) with empty tables
    object.Append(nullptr, 88);
    JcifPayload material;
    AddWords(material, {1, 0, 0, 0});
    return JcifBuild({Chunk("JCTL", names), Chunk("JCOB", object), Chunk("JCMT", material)});
}

bool JcifWriteFile(const std::string& path, const JcifBytes& data)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) {
        return false;
    }
    const bool ok = std::fwrite(data.data(), 1, data.size(), fp) == data.size();
    // fclose runs first, so the file is closed even after a short write, and an error while
    // flushing also gives false.
    return std::fclose(fp) == 0 && ok;
}

// When the file cannot be opened, out is left as it was; after a read error it holds the bytes
// read so far. An empty file gives true and no bytes.
bool JcifReadFile(const std::string& path, JcifBytes* out)
{
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) {
        return false;
    }
    out->clear();
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
        out->insert(out->end(), buf, buf + n);
    }
    const bool ok = !std::ferror(fp);
    std::fclose(fp);
    return ok;
}
