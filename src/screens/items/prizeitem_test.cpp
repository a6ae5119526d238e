// prizeitem_test.cpp -- the prize record: a wallpaper's picture from the delivered folder, else the
// shipped one; names and labels only for prizes that exist; a kind without a picture never loads
#include <gtest/gtest.h>

#include <string>

#include "displays/widgets/itemmgr.h"
#include "displays/widgets/itemmgr_testing.h"
#include "framework/file/vqfileserver.h"
#include "host/sysroot.h"
#include "testing/screenkit.h"
#include "tools/dds/ddswriter.h"

namespace {

class PrizeItem : public testing::Test {
protected:
    PrizeItem()
    {
        if (VqFileServerGet() == nullptr) {
            VqFileServerCreate();
            ownServer = true;
        }
        files.Shipped(itemtest::Version(1) + itemtest::Item(4, 12, "image=wp012\n"));
        files.Create(env.Controller());
        const DdsBytes dds = DdsWriteSolid(4, 4, {0xFF204080u});
        picture.assign(dds.begin(), dds.end());
    }
    ~PrizeItem() override
    {
        if (ownServer) {
            VqFileServerDestroy();
        }
    }
    // Steps of the loader until it reports the picture, at most n calls; the calls it took or -1.
    int Load(CPrizeItem& p, int n)
    {
        for (int i = 1; i <= n; ++i) {
            env.Step();
            VqFileServerUpdate(); // the kit serves files only beside banks
            if (p.LoadImage() != 0) {
                return i;
            }
        }
        return -1;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    itemtest::Files files;
    std::string picture;
    bool ownServer = false;
};

TEST_F(PrizeItem, AWallpaperIsReadFromTheDeliveredFolderElseTheShippedOne)
{
    wztest::WriteFile(SysRoot_Path("/data/table/image/wp012.dds"), picture);
    CPrizeItem p;
    p.Set(6, 12);
    EXPECT_STREQ(p.GetName(), "ITEM 12");
    EXPECT_STREQ(p.GetCategoryName(), "\x95\xC7\x8E\x86") << "壁紙";
    EXPECT_GT(Load(p, 40), 0) << "the shipped folder after the delivered one failed";
    EXPECT_EQ(p.m_iShipped, 1);
    ASSERT_NE(p.GetTexture(), nullptr);

    wztest::WriteFile(SysRoot_Path("/home/disk1/share/table/image/wp012.dds"), picture);
    p.Set(6, 12);
    EXPECT_EQ(p.GetTexture(), nullptr) << "a new Set gives the old picture back first";
    EXPECT_GT(Load(p, 40), 0);
    EXPECT_EQ(p.m_iShipped, 0) << "the delivered copy";
}

TEST_F(PrizeItem, PrizesThatDoNotExistHaveNoNameLabelOrPicture)
{
    const struct {
        int32_t kind, id;
    } kCases[] = {{2, 5}, {6, 13}, {0, 424242}, {9, 1}};
    for (const auto& c : kCases) {
        CPrizeItem p;
        p.Set(c.kind, c.id);
        EXPECT_STREQ(p.GetName(), "") << c.kind;
        EXPECT_STREQ(p.GetCategoryName(), "") << c.kind;
        EXPECT_EQ(Load(p, 10), -1) << c.kind;
        EXPECT_EQ(p.m_iLoadStep, 0) << "never leaves step 0";
    }
    delete_ItemMgr();
    CPrizeItem none;
    none.Set(6, 12);
    EXPECT_STREQ(none.GetName(), "") << "no manager";
}

} // namespace
