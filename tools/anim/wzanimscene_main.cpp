// wzanimscene_main.cpp -- writes animation data images: a sample scene, resource chunks from
// files, and the seed corpora of the fuzz targets
//   wzanimscene sample OUT.vbd
//   wzanimscene resources OUT.vbr KIND:ID:FILE...     (KIND four letters, e.g. DBLK:3:cells.pxc)
//   wzanimscene corpus DIR                             (DIR/vbda/*.bin and DIR/vbrs/*.bin)
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/anim/animwriter.h"

namespace {

int Usage()
{
    fprintf(stderr, "usage: wzanimscene sample OUT | resources OUT KIND:ID:FILE... | corpus DIR\n");
    return 2;
}

bool ReadAll(const char* path, AnimBytes* out)
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr) {
        return false;
    }
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
        out->insert(out->end(), buf, buf + n);
    }
    fclose(f);
    return true;
}

bool Write(const std::string& path, const AnimBytes& data)
{
    if (!AnimWriteFile(path, data)) {
        fprintf(stderr, "wzanimscene: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int Resources(const char* out, int argc, char** argv)
{
    std::vector<AnimResourceDesc> list;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        const char* colon = strchr(arg, ':');
        const char* second = colon ? strchr(colon + 1, ':') : nullptr;
        if (colon != arg + 4 || second == nullptr) {
            fprintf(stderr, "wzanimscene: bad resource %s\n", arg);
            return 2;
        }
        AnimResourceDesc r;
        memcpy(r.kind, arg, 4);
        r.id = static_cast<uint32_t>(strtoul(colon + 1, nullptr, 10));
        if (!ReadAll(second + 1, &r.data)) {
            fprintf(stderr, "wzanimscene: cannot read %s\n", second + 1);
            return 1;
        }
        list.push_back(r);
    }
    return Write(out, AnimResources_Build(list)) ? 0 : 1;
}

// A scene that keeps the emitters busy: a hierarchical layer with repeated, banded and linked
// emissions, lives, a motion with a base matrix and the family's speed receiver and node light,
// and a flat layer attached to it.
AnimDataDesc Emitters()
{
    AnimModuleDesc light = AnimDesc_Module(373, 0.0f, -1.0f);
    light.params = AnimParamWords({0, 0, 0.5f, 0.5f, 1.0f});
    AnimNodeDesc top = AnimDesc_Node(1, 8,
                                     {AnimDesc_Motion(-1, {AnimDesc_Module(650, 0.0f, -1.0f), light}),
                                      AnimDesc_Motion(2, {AnimDesc_Module(607, 0.0f, 5.0f, 1)})});
    top.motions[1].rec.baseMode = 1;
    top.rec.emitInterval = 3.0f;
    top.rec.emitDuration = 10.0f;
    top.rec.lifeMin = 4.0f;
    top.rec.lifeMax = 8.0f;
    top.rec.countMaxNear = 3.0f;
    top.rec.bandNear = 100.0f;
    top.rec.bandFar = 400.0f;
    AnimNodeDesc child = AnimDesc_Node(2, 0, {AnimDesc_Motion(-1, {AnimDesc_Module(650, 0.0f, -1.0f)})});
    child.rec.flags = 0x200;
    child.rec.linkIndex = 0;
    child.rec.parentMode = 1;
    child.rec.emitInterval = 2.0f;
    AnimLayerDesc tree = AnimDesc_Layer(1, 0x101, {top, child});
    tree.rec.length = 20.0f;
    AnimLayerDesc flat = AnimDesc_Layer(2, 0x001, {AnimDesc_Node(3, 8, {}), AnimDesc_Node(4, 8, {})});
    flat.rec.attachMode = 2;
    flat.rec.attachLayer = 0;
    flat.nodes[1].rec.flags = 0x200;
    flat.nodes[1].rec.linkIndex = 0;
    AnimDataDesc d;
    d.scenes = {AnimDesc_Scene(0.0f, 30.0f, {tree, flat})};
    return d;
}

// Small images that reach every table of both formats; the fuzzers mutate from here.
int Corpus(const std::string& dir)
{
    const std::string vbda = dir + "/vbda", vbrs = dir + "/vbrs";
    for (const std::string& d : {dir, vbda, vbrs}) {
        if (mkdir(d.c_str(), 0755) != 0 && errno != EEXIST) {
            fprintf(stderr, "wzanimscene: cannot make %s\n", d.c_str());
            return 1;
        }
    }
    AnimDataDesc one;
    one.scenes = {AnimDesc_Scene(0.0f, 10.0f, {AnimDesc_Layer(1, 1, {AnimDesc_Node(1, 8, {})})})};
    AnimDataDesc none;
    std::vector<AnimResourceDesc> single(1);
    single[0].data = {1, 2, 3, 4};
    bool ok =
        Write(vbda + "/sample.bin", AnimScene_Build(AnimDesc_Sample())) &&
        Write(vbda + "/one_layer.bin", AnimScene_Build(one)) && Write(vbda + "/no_scenes.bin", AnimScene_Build(none)) &&
        Write(vbda + "/emitters.bin", AnimScene_Build(Emitters())) &&
        Write(vbrs + "/sample.bin", AnimResources_Build(AnimDesc_SampleResources())) &&
        Write(vbrs + "/single.bin", AnimResources_Build(single)) && Write(vbrs + "/empty.bin", AnimResources_Build({}));
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return Usage();
    }
    const std::string cmd = argv[1];
    if (cmd == "sample" && argc == 3) {
        return Write(argv[2], AnimScene_Build(AnimDesc_Sample())) ? 0 : 1;
    }
    if (cmd == "resources" && argc >= 4) {
        return Resources(argv[2], argc - 3, argv + 3);
    }
    if (cmd == "corpus" && argc == 3) {
        return Corpus(argv[2]);
    }
    return Usage();
}
