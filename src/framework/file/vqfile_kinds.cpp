// vqfile_kinds.cpp -- which file kind reads the files of an assignment mode
//
// The one place that knows the file kinds: the audio kit's file layer registers its creator for
// modes 1 and 2 here; every other mode reads through the standard file.
#include "framework/adx/vqadxfile.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "framework/file/vqstdfile.h"

namespace {

VqFile* CreateStdFile(const char* deviceText, const char* fileName, int32_t)
{
    return new VqStdFile(deviceText, fileName);
}

// Letters assigned in the audio kit's modes read through its sector file layer.
VqFile* CreateKitFile(const char* deviceText, const char* fileName, int32_t extra)
{
    return new VqAdxFile(deviceText, fileName, extra);
}

const struct {
    int32_t mode;
    VqFile* (*create)(const char* deviceText, const char* fileName, int32_t extra);
} kFileKinds[] = {
    {VQFS_MODE_ADX, CreateKitFile},
    {VQFS_MODE_ROFS, CreateKitFile},
};

} // namespace

VqFile* VqFileCreateForMode(int32_t mode, const char* deviceText, const char* fileName, int32_t extra)
{
    for (const auto& k : kFileKinds) {
        if (k.mode == mode) {
            return k.create(deviceText, fileName, mode == VQFS_MODE_ROFS ? extra : 0);
        }
    }
    return CreateStdFile(deviceText, fileName, extra);
}
