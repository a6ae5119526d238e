// jcif_testing.h -- chunk files of the graphics core's test models for the graphics objects' tests:
// a model's deep copy as its JCOB record (made twice, at two addresses, so the writer can tell its
// pointers), motions with their channels and keys, and camera descriptions
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/hyobjects.h"
#include "graphicscore/jbcamera.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmotion.h"
#include "tools/jcif/jcifwriter.h"

namespace hytest {

// A JCOB chunk of the model: its deep copy with every pointer into the copy relocatable; the flags
// word is the model's own (the copy's mark left out). An empty payload when the copies differ.
inline JcifChunk ObjectChunk(const jbModel* model)
{
    const int32_t size = jbModelCopySize(model);
    std::vector<uint64_t> a(size_t(size) / 8 + 2), b(size_t(size) / 8 + 2);
    jbCopyModel(a.data(), model);
    jbCopyModel(b.data(), model);
    reinterpret_cast<jbModel*>(a.data())->flags = model->flags;
    reinterpret_cast<jbModel*>(b.data())->flags = model->flags;
    JcifChunk c;
    c.tag = "JCOB";
    if (!JcifPayloadFromCopies(&c.payload, a.data(), b.data(), uint32_t(size))) {
        c.payload = JcifPayload{};
    }
    return c;
}

// A motion chunk of the motion: the record, its channels and each channel's keys (keyBytes each).
inline JcifChunk MotionChunk(const jbMotion* motion, uint32_t keyBytes, const char* tag = "JCMO")
{
    JcifChunk c;
    c.tag = tag;
    const uint32_t record = c.payload.Add(*motion);
    const uint32_t channels = c.payload.Append(motion->channels, uint32_t(motion->channelCount) * 40);
    if (motion->channelCount > 0) {
        c.payload.Point(record + 16, channels);
    }
    for (int32_t i = 0; i < motion->channelCount; ++i) {
        const jbMotionChannel& ch = motion->channels[i];
        const uint32_t keys = c.payload.Append(ch.keys, uint32_t(ch.keyCount) * keyBytes);
        c.payload.Point(channels + 40 * uint32_t(i) + 36, keys);
    }
    return c;
}

// A JCCA chunk: the kind and its description data.
inline JcifChunk CameraChunk(uint32_t kind, const void* data)
{
    JcifChunk c;
    c.tag = "JCCA";
    const uint32_t desc = c.payload.Add(kind);
    c.payload.Append(nullptr, 4);
    const uint32_t at = c.payload.Append(data, uint32_t(jbCameraDescSize(kind)));
    c.payload.Point(desc + 4, at);
    return c;
}

// A chunk of the given tag whose root record is the bytes.
inline JcifChunk RawChunk(const char* tag, const void* bytes, uint32_t n)
{
    JcifChunk c;
    c.tag = tag;
    c.payload.Append(bytes, n);
    return c;
}

// A model object loaded from a chunk file of the model (an object manager must exist).
inline std::unique_ptr<HyModel> LoadModel(const jbModel* model, int32_t createBuffers = 0)
{
    const JcifBytes file = JcifBuild({ObjectChunk(model)}).bytes;
    return std::make_unique<HyModel>(file.data(), uint32_t(file.size()), createBuffers);
}

} // namespace hytest
