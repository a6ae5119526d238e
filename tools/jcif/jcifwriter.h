// jcifwriter.h -- the writer of model chunk files (layout in src/graphics/hychunk.h)
//
// A chunk's payload is a run of records that may point at one another: the writer stores such a
// pointer as an offset from the file's data base and lists it in the relocation chunk, so the
// reader's one relocation turns it into an address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using JcifBytes = std::vector<uint8_t>;

class JcifPayload {
public:
    // Appends n bytes (zeros when data is null) at the next multiple of align; their offset.
    uint32_t Append(const void* data, uint32_t n, uint32_t align = 4);
    template <class T>
    uint32_t Add(const T& value, uint32_t align = 4)
    {
        return Append(&value, sizeof value, align);
    }
    void PutWord(uint32_t at, uint32_t value);
    // The word at offset at points at offset target of this payload.
    void Point(uint32_t at, uint32_t target);

    JcifBytes bytes;
    std::vector<uint32_t> pointers; // offsets of the words that hold payload offsets
};

struct JcifChunk {
    std::string tag; // four letters
    JcifPayload payload;
    uint32_t root = 0; // offset of the chunk's root record in its payload
};

// A written file and where its parts lie, so tests can change single words.
struct JcifFile {
    JcifBytes bytes;
    uint32_t dataBase = 0;          // offset of the first data chunk
    uint32_t reloc = 0;             // offset of the relocation chunk
    uint32_t end = 0;               // offset of the JEND chunk
    std::vector<uint32_t> chunks;   // offset of each data chunk
    std::vector<uint32_t> payloads; // offset of each chunk's payload (16-byte aligned)
};

// Header chunk, relocation chunk, the data chunks in order (each 16-byte aligned, its payload at
// +16), then JEND.
JcifFile JcifBuild(const std::vector<JcifChunk>& chunks);

// A payload from two copies of one pointer graph, laid out alike at a and at b (size bytes each):
// words that differ by exactly b - a and point into the copy are pointers, equal words are data.
// false when another difference shows the copies are not alike.
bool JcifPayloadFromCopies(JcifPayload* out, const void* a, const void* b, uint32_t size);

// A camera file: a JCCA description of kind 383 (the field of view in 16-bit angle units, aspect
// 4:3, near 1 and the far distance, the eye, the target, up +y) and a JCMC motion of 60 frames
// turning the field of view from its own to fovyEnd.
JcifFile JcifCamera(const float eye[3], const float target[3], int32_t fovy, float fovyEnd, float far);

// Sample files of each kind the readers take (their records are plain and small):
// a camera (JCCA of kind 383 at eye (0, 10, 75) looking at (0, 10, 0), then a JCMC motion),
JcifFile JcifSampleCamera();
// a light (JCLI, then a JCML motion),
JcifFile JcifSampleLight();
// a motion of one channel with two keys (JCMO),
JcifFile JcifSampleMotion();
// a model's chunks: a texture list of two names, an empty object record and a material record.
JcifFile JcifSampleModel();

bool JcifWriteFile(const std::string& path, const JcifBytes& data);
bool JcifReadFile(const std::string& path, JcifBytes* out);
