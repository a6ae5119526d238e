// bankwriter.cpp -- the data-bank index and bank writer
#include "tools/databank/bankwriter.h"

#include <cstdio>
#include <cstring>

#include "framework/chunk/vqchunk.h"

namespace wzbank {

namespace {

// Turns a Drive description into the bytes of its index and bank files and puts them on disk.
// Numbers are written low byte first, texts become zero-ended records padded to 4 bytes, and these
// payloads are wrapped as chunks that VqChunkContainer lays out into one container per file. The
// builders take the description by const reference and return byte vectors, so each can be called
// alone; WriteDrive runs them all.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; i++) {
        out.push_back(uint8_t(v >> (8 * i)));
    }
}

std::vector<uint8_t> U32(uint32_t v)
{
    std::vector<uint8_t> out;
    Put32(out, v);
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& data)
{
    FILE* fp = fopen(path.c_str(), "wb");
    if (fp == nullptr) {
        return false;
    }
    const bool ok = fwrite(data.data(), 1, data.size(), fp) == data.size();
    // The close comes first in the expression so that the file is closed after a short write too,
    // and a failure while flushing also counts as a failed write.
    return fclose(fp) == 0 && ok;
}

} // namespace

void Bank::Add(const std::string& path, const std::string& tag, std::vector<uint8_t> payload, uint32_t group)
{
    // A group number past the end also makes the groups before it: with one group present, group 2
    // resizes the list to 3 and group 1 stays empty.
    if (groups.size() <= group) {
        groups.resize(group + 1);
    }
    groups[group].push_back({tag, std::move(payload)});
    // Names go into one flat list whatever the group, while BankFile walks group by group. Chunks
    // therefore have to be added in ascending group order for entry j to name chunk j.
    entryNames.push_back(path);
}

Bank& Drive::AddBank(const std::string& name, uint32_t group)
{
    banks.emplace_back();
    banks.back().name = name;
    banks.back().group = group;
    // The reference points into the banks vector, so a further AddBank can move the storage and
    // leave it dangling; fill one bank before adding the next.
    return banks.back();
}

std::vector<uint8_t> MakeChunk(const std::string& tag, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> out(tag.begin(), tag.end());
    // Pads a short tag with spaces and cuts a long one, which keeps the header at 16 bytes.
    out.resize(4, ' ');
    Put32(out, uint32_t(payload.size()));
    Put32(out, 16);
    Put32(out, 0);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::vector<uint8_t> MakeContainer(const std::vector<std::vector<std::vector<uint8_t>>>& lists)
{
    VqChunkContainer c;
    c.SetAlignment(16);
    // With no lists, size() - 1 would wrap round to a huge number.
    if (!lists.empty()) {
        c.ReserveLists(uint32_t(lists.size() - 1));
    }
    for (size_t l = 0; l < lists.size(); l++) {
        for (const auto& chunk : lists[l]) {
            c.AddChunk(chunk.data(), uint32_t(l));
        }
    }
    // The size is asked for once all chunks are in, and the vector must not be resized after its
    // address is handed over, because that could move the bytes.
    std::vector<uint8_t> out(c.GetTotalSize());
    c.SetOutputBuffer(out.data());
    c.Layout();
    c.Build();
    return out;
}

std::vector<uint8_t> StrideRecords(const std::vector<std::string>& texts)
{
    std::vector<uint8_t> out;
    for (const std::string& t : texts) {
        // Stride word, text and ending zero, rounded up to 4: "logo" takes 4 + 4 + 1 = 9, so 12
        // bytes.
        const uint32_t stride = (4 + uint32_t(t.size()) + 1 + 3) & ~3u;
        const size_t at = out.size();
        Put32(out, stride);
        out.insert(out.end(), t.begin(), t.end());
        out.resize(at + stride, 0);
    }
    return out;
}

std::vector<uint8_t> NamedValues(const std::vector<std::pair<std::string, int32_t>>& values)
{
    std::vector<uint8_t> out = U32(4);
    for (const auto& v : values) {
        const uint32_t stride = (8 + uint32_t(v.first.size()) + 1 + 3) & ~3u;
        const size_t at = out.size();
        Put32(out, stride);
        Put32(out, uint32_t(v.second));
        out.insert(out.end(), v.first.begin(), v.first.end());
        out.resize(at + stride, 0);
    }
    // A zero stride ends the list; it can't be mistaken for a record, whose stride is at least 12
    // even with an empty name.
    Put32(out, 0);
    return out;
}

std::vector<uint8_t> MainIndex(const Drive& drive)
{
    std::vector<std::vector<uint8_t>> chunks;
    chunks.push_back(MakeChunk("WzNB", U32(uint32_t(drive.banks.size()))));
    std::vector<uint8_t> info;
    std::vector<std::string> names;
    // Both lists are filled in one pass, so record i of each describes bank i.
    for (const Bank& b : drive.banks) {
        Put32(info, b.group);
        Put32(info, b.shaderKind);
        Put32(info, 0);
        Put32(info, b.modelFlag);
        names.push_back(b.name);
    }
    chunks.push_back(MakeChunk("WzBI", info));
    chunks.push_back(MakeChunk("WzBS", StrideRecords(names)));
    chunks.push_back(MakeChunk("WzNT", U32(uint32_t(drive.common.size()))));
    if (!drive.common.empty()) {
        std::vector<uint8_t> ct;
        for (int32_t b : drive.common) {
            Put32(ct, uint32_t(b));
        }
        chunks.push_back(MakeChunk("WzCT", ct));
    }
    if (!drive.values.empty()) {
        chunks.push_back(MakeChunk("WzAL", NamedValues(drive.values)));
    }
    return MakeContainer({chunks});
}

std::vector<uint8_t> BankIndex(const Bank& bank)
{
    std::vector<std::vector<uint8_t>> chunks;
    std::vector<uint8_t> sb = U32(uint32_t(bank.entryNames.size()));
    const std::vector<uint8_t> recs = StrideRecords(bank.entryNames);
    sb.insert(sb.end(), recs.begin(), recs.end());
    chunks.push_back(MakeChunk("WzSB", sb));
    if (!bank.values.empty()) {
        chunks.push_back(MakeChunk("WzAL", NamedValues(bank.values)));
    }
    if (!bank.objects.empty()) {
        std::vector<uint8_t> bo;
        // Same rounding as in StrideRecords: for "title" the record is 12 bytes, which puts the
        // object count at offset 12.
        const uint32_t o = (4 + uint32_t(bank.name.size()) + 1 + 3) & ~3u;
        Put32(bo, o);
        bo.insert(bo.end(), bank.name.begin(), bank.name.end());
        bo.resize(o, 0);
        Put32(bo, uint32_t(bank.objects.size()));
        const std::vector<uint8_t> names = StrideRecords(bank.objects);
        bo.insert(bo.end(), names.begin(), names.end());
        chunks.push_back(MakeChunk("WzBO", bo));
    }
    return MakeContainer({chunks});
}

std::vector<uint8_t> BankFile(const Bank& bank)
{
    std::vector<std::vector<std::vector<uint8_t>>> lists;
    for (const auto& g : bank.groups) {
        // An empty group still gets its list, so list numbers stay equal to group numbers.
        lists.emplace_back();
        for (const Chunk& c : g) {
            lists.back().push_back(MakeChunk(c.tag, c.payload));
        }
    }
    return MakeContainer(lists);
}

bool WriteDrive(const std::string& dir, const Drive& drive)
{
    bool ok = WriteFile(dir + "/wzbininfo.bin", MainIndex(drive));
    for (const Bank& b : drive.banks) {
        if (b.writeIndex) {
            // The write stands left of && so that it runs after an earlier failure as well; ok
            // stays false from then on.
            ok = WriteFile(dir + "/wzbininfo_" + b.name + ".bin", BankIndex(b)) && ok;
        }
        if (b.writeBank) {
            ok = WriteFile(dir + "/" + b.name + ".bnk", BankFile(b)) && ok;
        }
    }
    return ok;
}

} // namespace wzbank
