// itempicture.cpp -- the picture read shared by the item and prize records
#include "displays/widgets/internal/itempicture.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "graphics/hytexture.h"
#include "host/sysroot.h"

namespace {

// The host folder: system paths under the root, relative ones from the working folder.
std::string HostFolder(const char* folder)
{
    if (folder[0] == '/') {
        return SysRoot_Path(folder);
    }
    // The server does not walk "..": the folder goes to it resolved.
    char resolved[PATH_MAX];
    return realpath(folder, resolved) != nullptr ? std::string(resolved) + "/" : std::string(folder);
}

} // namespace

void ItemPicture_Start(VqFileHandle*& file, const char* folder, const char* name)
{
    VqFileServerAssign("a+", VQFS_DEVICE_HOST, HostFolder(folder).c_str(), VQFS_MODE_STD);
    if (file == nullptr) {
        file = new VqFileHandle("a+", name, 0);
    }
    if (file->GetFile() != nullptr) {
        file->ReadAllAsync(nullptr, 0, 0);
    }
}

void ItemPicture_Finish(VqFileHandle*& file, HyTexture*& texture, int32_t* shipped, int32_t* step)
{
    const bool failed = file == nullptr || file->GetFile() == nullptr || file->IsError() != 0;
    if (!failed && file->IsBusy() != 0) {
        return;
    }
    if (!failed && texture == nullptr && file->GetBuffer() != nullptr && file->GetSize() > 0) {
        texture = new HyTexture(file->GetBuffer(), uint32_t(file->GetSize()));
    }
    delete file;
    file = nullptr;
    if (texture != nullptr || *shipped != 0) {
        *step = 3;
    } else {
        *shipped = 1;
        *step = 1;
    }
}
