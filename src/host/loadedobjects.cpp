// loadedobjects.cpp -- the process's shared objects, listed and kept mapped
#include "host/loadedobjects.h"

#include <dlfcn.h>
#include <link.h>

std::set<std::string> Host_LoadedObjects()
{
    std::set<std::string> names;
    dl_iterate_phdr(
        [](struct dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

void Host_KeepLoadedSince(const std::set<std::string>& before)
{
    for (const std::string& name : Host_LoadedObjects()) {
        if (before.count(name) == 0) {
            // The handle stays open on purpose: nothing unloads these before exit.
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}
