// am_backup_test.cpp -- CRC-32/JAMCRC, address checks, stamping, mirrored reads with repair
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <zlib.h>

#include "hostsim/hostsim_testing.h"
#include "platform/am_backup.h"

namespace {

// A medium in memory whose hooks can be made to fail, to drive the record layer directly.
struct MemoryMedium {
    static std::vector<uint8_t> bytes;
    static int readError;
    static int writeError; // applies to writes at writeErrorAddress
    static uint32_t writeErrorAddress;
    static int writes;

    static int Read(uint32_t address, void* buffer, uint32_t size)
    {
        if (readError) {
            return readError;
        }
        memcpy(buffer, bytes.data() + address, size);
        return 0;
    }
    static int Write(const void* buffer, uint32_t address, uint32_t size)
    {
        if (writeError && address == writeErrorAddress) {
            return writeError;
        }
        ++writes;
        memcpy(bytes.data() + address, buffer, size);
        return 0;
    }
    static void Reset()
    {
        bytes.assign(0x400, 0);
        readError = writeError = 0;
        writeErrorAddress = 0;
        writes = 0;
    }
};
std::vector<uint8_t> MemoryMedium::bytes;
int MemoryMedium::readError;
int MemoryMedium::writeError;
uint32_t MemoryMedium::writeErrorAddress;
int MemoryMedium::writes;

const amBackupDevice kMemory = {0x400, 1, MemoryMedium::Read, MemoryMedium::Write, nullptr};
// A mirrored record with CRC and id, as the configuration manager keeps its records.
const amBackupRecord kPair[2] = {{&kMemory, 0x000, 32, 1, 1, {'K', 'X', 'T', 'Q'}},
                                 {&kMemory, 0x100, 32, 1, 1, {'K', 'X', 'T', 'Q'}}};

class BackupRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        MemoryMedium::Reset();
        amBackupInit();
    }
    void TearDown() override { amBackupExit(); }

    // Writes a valid record with the payload byte `fill` at a descriptor's place.
    void Store(const amBackupRecord* r, uint8_t fill)
    {
        std::vector<uint8_t> image(32, fill);
        ASSERT_EQ(amBackupRecordWrite(image.data(), r), 0);
    }
    std::vector<uint8_t> At(uint32_t address) const
    {
        return std::vector<uint8_t>(MemoryMedium::bytes.begin() + address, MemoryMedium::bytes.begin() + address + 32);
    }
};

TEST(Crc32, JamcrcCheckValueAndComplementOfZlib)
{
    uint32_t table[256];
    amCrc32MakeTable(table);
    EXPECT_EQ(amCrc32Update(table, 9, "123456789", 0xFFFFFFFFu), 0x340BC6D9u);
    std::vector<uint8_t> data(1000);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = uint8_t(i * 7 + 3);
    }
    for (int32_t length : {0, 1, 63, 1000}) {
        uint32_t zlibCrc = uint32_t(crc32(0, data.data(), uInt(length)));
        EXPECT_EQ(amCrc32Update(table, length, data.data(), 0xFFFFFFFFu), ~zlibCrc) << length;
    }
    EXPECT_EQ(amCrc32Update(table, -5, data.data(), 0x1234u), 0x1234u);
}

TEST_F(BackupRecords, AddressChecksPerDevice)
{
    struct Case {
        const amBackupDevice* device;
        uint32_t address, size;
        int expected;
    };
    uint8_t buffer[0x400];
    const Case cases[] = {
        {&kMemory, 0x3F0, 0x10, 0},                          // ends exactly at the end
        {&kMemory, 0x3F0, 0x11, AM_BACKUP_ERR_ADDRESS},      // one byte more
        {&kMemory, 0xFFFFFFF0, 0x20, AM_BACKUP_ERR_ADDRESS}, // wraps around
        {&kMemory, 0, 0x401, AM_BACKUP_ERR_ADDRESS},
        {&amBackupSramDevice, 2, 4, AM_BACKUP_ERR_ADDRESS}, // SRAM: multiples of 4 only
        {&amBackupSramDevice, 4, 6, AM_BACKUP_ERR_ADDRESS},
        {nullptr, 0, 4, AM_BACKUP_ERR_NULL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amBackupRead(c.device, c.address, buffer, c.size), c.expected) << c.address << "+" << c.size;
    }
    EXPECT_EQ(amBackupRead(&kMemory, 0, nullptr, 4), AM_BACKUP_ERR_NULL);
    EXPECT_EQ(amBackupCopy(&amBackupSramDevice, 0, 0x100, 0x10), AM_BACKUP_ERR_NO_HOOK);
    EXPECT_EQ(amBackupCopy(&kMemory, 0, 0x3F8, 0x10), AM_BACKUP_ERR_ADDRESS);
}

TEST_F(BackupRecords, StampedRecordValidatesAndEmptyPayloadHasTheEmptyCrc)
{
    const amBackupRecord tiny = {&kMemory, 0, 4, 1, 0, {}};
    uint8_t image4[4] = {1, 2, 3, 4};
    ASSERT_EQ(amBackupRecordStamp(&tiny, image4), 0);
    uint32_t crc;
    memcpy(&crc, image4, 4);
    EXPECT_EQ(crc, 0xFFFFFFFFu);

    std::vector<uint8_t> image(32, 0x5A);
    ASSERT_EQ(amBackupRecordStamp(&kPair[0], image.data()), 0);
    EXPECT_EQ(memcmp(image.data() + 4, "KXTQ\0\0\0\0", 8), 0);
    EXPECT_EQ(amBackupRecordCheckValid(&kPair[0], image.data()), 0);
    image[20] ^= 1;
    EXPECT_EQ(amBackupRecordCheckValid(&kPair[0], image.data()), AM_BACKUP_ERR_CRC);
}

TEST_F(BackupRecords, HostileImagesAreRefusedWithinTheirBounds)
{
    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>&);
        int expected;
    };
    const Case cases[] = {
        {"bad crc", [](std::vector<uint8_t>& i) { i[0] ^= 0xFF; }, AM_BACKUP_ERR_CRC},
        {"wrong id", [](std::vector<uint8_t>& i) { i[4] = 'Z'; }, AM_BACKUP_ERR_ID},
        // an id area of 8 letters without NUL: compared within its 8 bytes, nothing read beyond
        {"id without nul", [](std::vector<uint8_t>& i) { memcpy(&i[4], "KXTQKXTQ", 8); }, AM_BACKUP_ERR_ID},
        {"bad crc and wrong id",
         [](std::vector<uint8_t>& i) {
             i[0] ^= 1;
             i[5] = '?';
         },
         AM_BACKUP_ERR_ID},
        {"good", [](std::vector<uint8_t>&) {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image(32, 0x11);
        amBackupRecordStamp(&kPair[0], image.data());
        c.spoil(image);
        EXPECT_EQ(amBackupRecordCheckValid(&kPair[0], image.data()), c.expected) << c.what;
    }
    // A descriptor too small for its own CRC word and id is refused, not read past.
    const amBackupRecord tooSmall = {&kMemory, 0, 8, 1, 1, {'K'}};
    uint8_t small[8] = {};
    EXPECT_EQ(amBackupRecordCheckValid(&tooSmall, small), AM_BACKUP_ERR_NULL);
    EXPECT_EQ(amBackupRecordStamp(&tooSmall, small), AM_BACKUP_ERR_NULL);
}

TEST_F(BackupRecords, MirroredReadRepairsThePrimary)
{
    Store(&kPair[1], 0x22);
    MemoryMedium::bytes[0] = 0xEE; // primary: bad CRC
    std::vector<uint8_t> image(32);
    EXPECT_EQ(amBackupRecordReadDup(kPair, image.data()), 0);
    EXPECT_EQ(image[20], 0x22);
    EXPECT_EQ(At(0x000), At(0x100));

    // Both copies bad: the mirror's error, and the image still holds what was read.
    MemoryMedium::bytes[0x000] ^= 1;
    MemoryMedium::bytes[0x100] ^= 1;
    EXPECT_EQ(amBackupRecordReadDup(kPair, image.data()), AM_BACKUP_ERR_CRC);

    // A device error of the primary is returned at once.
    MemoryMedium::readError = -4;
    EXPECT_EQ(amBackupRecordReadDup(kPair, image.data()), -4);
}

TEST_F(BackupRecords, IdErrorOfThePrimaryStopsTheExVariantOnly)
{
    Store(&kPair[1], 0x33);
    const amBackupRecord other = {&kMemory, 0x000, 32, 1, 1, {'A', 'B', 'C', 'D'}};
    Store(&other, 0x44); // a valid record of another game at the primary's place
    std::vector<uint8_t> image(32);
    EXPECT_EQ(amBackupRecordReadDupEx(kPair, image.data()), AM_BACKUP_ERR_ID);
    EXPECT_EQ(memcmp(&MemoryMedium::bytes[4], "ABCD", 4), 0); // untouched
    EXPECT_EQ(amBackupRecordReadDup(kPair, image.data()), 0);
    EXPECT_EQ(image[20], 0x33);
    EXPECT_EQ(At(0x000), At(0x100));
}

TEST_F(BackupRecords, MirrorFirstWrites)
{
    std::vector<uint8_t> image(32, 0x55);
    // The mirror's range is refused (-13): the primary is still written and decides the result.
    MemoryMedium::writeError = AM_BACKUP_ERR_ADDRESS;
    MemoryMedium::writeErrorAddress = 0x100;
    EXPECT_EQ(amBackupRecordWriteDup(image.data(), kPair), 0);
    EXPECT_EQ(amBackupRecordCheckValid(&kPair[0], image.data()), 0); // the image left stamped
    EXPECT_EQ(At(0x000), image);

    // A device error on the mirror leaves the primary alone.
    MemoryMedium::Reset();
    MemoryMedium::writeError = -5;
    MemoryMedium::writeErrorAddress = 0x100;
    EXPECT_EQ(amBackupRecordWriteDup(image.data(), kPair), -5);
    EXPECT_EQ(MemoryMedium::writes, 0);
}

TEST(BackupDevices, RecordsOnTheSimulatedEepromAndSram)
{
    wztest::SimCabinet cabinet;
    ASSERT_EQ(amLibInit(nullptr), 0);
    ASSERT_EQ(amEepromInit(), 0);
    amBackupInit();
    const amBackupRecord eeprom[2] = {{&amBackupEepromDevice, 0x600, 24, 1, 1, {'K', 'X', 'T', 'Q'}},
                                      {&amBackupEepromDevice, 0x800, 24, 1, 1, {'K', 'X', 'T', 'Q'}}};
    const amBackupRecord sram[2] = {{&amBackupSramDevice, 0x1000, 24, 1, 0, {}},
                                    {&amBackupSramDevice, 0x1080, 24, 1, 0, {}}};
    for (const amBackupRecord* pair : {eeprom, sram}) {
        alignas(4) uint8_t image[24] = {};
        image[23] = 0x77;
        ASSERT_EQ(amBackupRecordWriteDup(image, pair), 0);
        alignas(4) uint8_t back[24] = {};
        ASSERT_EQ(amBackupRecordReadDup(pair, back), 0);
        EXPECT_EQ(back[23], 0x77);
    }
    EXPECT_EQ(amBackupRecordCopy(&eeprom[0], &eeprom[1]), 0);

    // A failing SRAM turns into -12, on reads and writes alike.
    HostSim_SetSramFail(true);
    alignas(4) uint8_t image[24] = {};
    EXPECT_EQ(amBackupRecordRead(&sram[0], image), AM_BACKUP_ERR_SRAM);
    EXPECT_EQ(amBackupRecordWrite(image, &sram[0]), AM_BACKUP_ERR_SRAM);
}

} // namespace
