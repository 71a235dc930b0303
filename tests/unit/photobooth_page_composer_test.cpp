// varlen-test: sanitize tsan
// A composed photobooth page: pixels at computed places (artwork, shots,
// rotation, crop, caption), empty cells, no page, and the JPEG copy's
// checked save and names.
#include <gtest/gtest.h>

#include "photobooth/PageCompositions.h"
#include "photobooth/PageComposer.h"
#include "support/PhotoboothImages.h"
#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/filefn.h>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace photobooth_images;

namespace {

// Composes whole pages from small generated JPEGs in a temporary folder and probes single pixels
// where artwork, shots and caption should lie. The fixture fills one PageJob; each test changes
// what it needs, then calls ComposePage for the image alone or ComposeAndSave for an outcome and
// perhaps a file. Shots carry a different colour in each quadrant, so a few probes around a centre
// reveal position, turn and crop together. The last test covers PageCompositions, which hands out
// file names and counts the pages still in progress.
const wxColour kWhite(255, 255, 255);
const wxColour kGrey(128, 128, 128);

class PageComposerTest : public testing::Test
{
protected:
    // A 1000 x 1400 page, 100 mm wide (10 pixels a millimetre), 2 x 2 cells
    // without border, four quadrant shots of 400 x 300.
    void SetUp() override
    {
        // 1000 pixels over 100 mm give the 10 pixels a millimetre used throughout, and two columns
        // and two rows make cells of 500 x 700.
        m_job.page = PageSize{1000, 1400, 100, 140};
        m_job.rows = 2;
        m_job.cols = 2;
        m_job.borderInMM = 0;
        m_job.numberOfImages = 4;
        m_job.imageDir = Path("art");
        // The artwork folder exists but stays empty, so a page has no background or strips unless
        // a test writes them.
        ASSERT_EQ(::mkdir(m_dir.File("art").c_str(), 0755), 0);
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = "shot" + std::to_string(i) + ".jpg";
            ASSERT_TRUE(WriteQuadrantShot(m_dir.File(name), 400, 300));
            m_job.shots.push_back(Path(name));
        }
        // The prints folder is not created here, so a test can tell from its presence whether a
        // save was tried.
        m_job.path = Path("prints/page.jpg");
    }

    wxString Path(const std::string& name) const { return wxString::FromUTF8(m_dir.File(name)); }

    // The shot's quadrant colours seen around a point of its copy.
    void ExpectQuadrants(const wxImage& page, wxPoint centre, int d, const wxColour (&q)[4], const char* what)
    {
        EXPECT_TRUE(Near(PixelAt(page, centre.x - d, centre.y - d), q[0])) << what << " top-left";
        EXPECT_TRUE(Near(PixelAt(page, centre.x + d, centre.y - d), q[1])) << what << " top-right";
        EXPECT_TRUE(Near(PixelAt(page, centre.x - d, centre.y + d), q[2])) << what << " bottom-left";
        EXPECT_TRUE(Near(PixelAt(page, centre.x + d, centre.y + d), q[3])) << what << " bottom-right";
    }

    // Every path in m_job points into this folder, so it has to last as long as the test.
    TempDir m_dir;
    PageJob m_job;
};

const wxColour kQuadrants[4] = {kRed, kGreen, kBlue, kYellow};

TEST_F(PageComposerTest, ShotsInGridOrderOnWhite)
{
    const wxImage page = ComposePage(m_job);
    ASSERT_TRUE(page.IsOk());
    EXPECT_EQ(page.GetSize(), wxSize(1000, 1400));
    // Each 400 x 300 shot centred in its 500 x 700 cell.
    const wxPoint centres[] = {{250, 350}, {750, 350}, {250, 1050}, {750, 1050}};
    for (const wxPoint& c : centres)
        ExpectQuadrants(page, c, 50, kQuadrants, "shot");
    EXPECT_TRUE(Near(PixelAt(page, 10, 10), kWhite, 2)) << "paper white where nothing lies";
    // The shot covers rows 350 - 150 = 200 to 500, so row 150 is still paper.
    EXPECT_TRUE(Near(PixelAt(page, 250, 150), kWhite, 2)) << "above the first shot";
}

TEST_F(PageComposerTest, ArtworkAroundTheShots)
{
    // Each piece of artwork is found by its file name in imageDir, and each has a colour that
    // differs from what lies next to it at the probed points.
    ASSERT_TRUE(WriteFlat(m_dir.File("art/background.jpg"), 64, 64, kGrey));
    ASSERT_TRUE(WriteFlat(m_dir.File("art/header.jpg"), 1200, 100, kBlue));
    ASSERT_TRUE(WriteFlat(m_dir.File("art/footer.jpg"), 600, 100, kGreen));
    ASSERT_TRUE(WriteFlat(m_dir.File("art/left.jpg"), 50, 200, kRed));
    ASSERT_TRUE(WriteFlat(m_dir.File("art/right.jpg"), 50, 200, kYellow));
    ASSERT_TRUE(WriteFlat(m_dir.File("art/middle.jpg"), 20, 300, kRed));
    const wxImage page = ComposePage(m_job);
    ASSERT_TRUE(page.IsOk());
    EXPECT_TRUE(Near(PixelAt(page, 995, 50), kBlue)) << "header wider than the page fills its width";
    // The footer is 600 wide and centred, so it covers columns 200 to 800 and column 150 shows
    // what is behind it.
    EXPECT_TRUE(Near(PixelAt(page, 500, 1350), kGreen)) << "footer centred";
    EXPECT_TRUE(Near(PixelAt(page, 150, 1350), kGrey)) << "background beside the footer";
    EXPECT_TRUE(Near(PixelAt(page, 25, 700), kRed)) << "left strip centred between header and footer";
    EXPECT_TRUE(Near(PixelAt(page, 975, 700), kYellow)) << "right strip";
    EXPECT_TRUE(Near(PixelAt(page, 25, 300), kGrey)) << "background above the left strip";
    // Grid 880 wide from x 50 with a 20 px strip: cells of 440, strip at 490.
    EXPECT_TRUE(Near(PixelAt(page, 500, 700), kRed)) << "middle strip between the columns";
    // The row's true centre need not be exactly 400: the probes at 350 and 450 only have to fall
    // on either side of it. The columns are exact, 50 + 220 = 270 and 510 + 220 = 730.
    ExpectQuadrants(page, wxPoint(270, 400), 50, kQuadrants, "first shot");
    ExpectQuadrants(page, wxPoint(730, 400), 50, kQuadrants, "second shot");
}

TEST_F(PageComposerTest, RotatedShotsTurnClockwise)
{
    m_job.rotateToFitPaper = true;  // 500 x 700 cells stand upright
    const wxImage page = ComposePage(m_job);
    ASSERT_TRUE(page.IsOk());
    // Clockwise, the bottom-left colour moves to the top left, top-left to top right, bottom-right
    // to bottom left and top-right to bottom right.
    const wxColour turned[4] = {kBlue, kRed, kYellow, kGreen};
    ExpectQuadrants(page, wxPoint(250, 350), 50, turned, "turned shot");
}

TEST_F(PageComposerTest, CropKeepsTheShotsCentre)
{
    // A wide shot cropped into 400 x 600 boxes (10 mm border): the centre of
    // the shot lies at the centre of the cell, with no unfilled strip.
    ASSERT_TRUE(WriteQuadrantShot(m_dir.File("wide.jpg"), 1000, 500));
    m_job.shots = {Path("wide.jpg")};
    m_job.numberOfImages = 1;
    m_job.rows = 1;
    m_job.cols = 2;
    // 10 mm are 100 pixels, shared between both sides, so the box covers columns 50 to 450 of the
    // first cell. The probes at 55 and 445 lie just inside it, the one at 40 just outside.
    m_job.borderInMM = 10;
    m_job.cropToFit = true;
    const wxImage page = ComposePage(m_job);
    ASSERT_TRUE(page.IsOk());
    // Cell 500 x 1400, box 400 x 1300; the 1000 x 500 shot is not enlarged,
    // so 400 x 500 of it is kept, centred at (250, 700).
    ExpectQuadrants(page, wxPoint(250, 700), 20, kQuadrants, "cropped shot");
    EXPECT_TRUE(Near(PixelAt(page, 55, 600), kRed)) << "the crop fills the box's width";
    EXPECT_TRUE(Near(PixelAt(page, 445, 700 + 200), kYellow));
    EXPECT_TRUE(Near(PixelAt(page, 40, 700), kWhite, 2)) << "the border stays free";
}

TEST_F(PageComposerTest, FewerPicturesLeaveTheLastCellsEmpty)
{
    // numberOfImages stays at 4, so the grid still has four cells and only the list of shots runs
    // out.
    m_job.shots.resize(2);
    wxImage page = ComposePage(m_job);
    ASSERT_TRUE(page.IsOk());
    ExpectQuadrants(page, wxPoint(750, 350), 50, kQuadrants, "second shot");
    EXPECT_TRUE(Near(PixelAt(page, 250, 1050), kWhite, 2));
    EXPECT_TRUE(Near(PixelAt(page, 750, 1050), kWhite, 2));

    // A picture that cannot be decoded leaves its cell empty, the rest stay.
    ASSERT_TRUE(WriteTruncated(m_dir.File("broken.jpg"), 400, 300));
    // The third picture must stay in the third cell, at (250, 1050), and not move up into a cell
    // left empty by a failed one.
    m_job.shots = {Path("broken.jpg"), Path("missing.jpg"), Path("shot2.jpg")};
    page = ComposePage(m_job);
    ASSERT_TRUE(page.IsOk());
    // This point would be in the shot's red quadrant, so a half-decoded picture would show here.
    EXPECT_TRUE(Near(PixelAt(page, 200, 300), kWhite, 2)) << "truncated shot";
    EXPECT_TRUE(Near(PixelAt(page, 700, 300), kWhite, 2)) << "missing shot";
    ExpectQuadrants(page, wxPoint(250, 1050), 50, kQuadrants, "third shot");
}

TEST_F(PageComposerTest, NoPage)
{
    // Each row takes away one thing a page needs and leaves the others valid.
    const struct { const char* name; PageSize page; int n; size_t shots; } cases[] = {
        {"zero paper", PageSize{0, 0, 0, 0}, 4, 4},
        {"no pictures", PageSize{1000, 1400, 100, 140}, 4, 0},
        {"no cells asked for", PageSize{1000, 1400, 100, 140}, 0, 4},
    };
    for (const auto& c : cases)
    {
        PageJob job = m_job;
        job.page = c.page;
        job.numberOfImages = c.n;
        job.shots.resize(c.shots);
        // A copy is asked for on purpose: without a page, saving must not even begin.
        job.saveJpegCopyOfPrints = 1;
        EXPECT_FALSE(ComposePage(job).IsOk()) << c.name;
        EXPECT_EQ(ComposeAndSave(job), PageOutcome::NoPage) << c.name;
        EXPECT_EQ(PageOutcomeStatus(PageOutcome::NoPage), "Error composing photobooth page");
    }
    // No case may have created the folder, so the missing page is noticed before anything touches
    // the disk.
    EXPECT_FALSE(wxDirExists(Path("prints")));
}

TEST_F(PageComposerTest, CaptionMaskIsTintedOntoThePage)
{
    wxImage mask(40, 20);
    // White in the mask stands for the full caption colour.
    mask.SetRGB(wxRect(0, 0, 40, 20), 255, 255, 255);
    mask.SetRGB(wxRect(20, 0, 20, 20), 128, 128, 128);
    m_job.captionMask = mask;
    // Columns 980 to 1019 are asked for but the page ends at 999, so only the left half of the
    // mask can land.
    m_job.captionOrigin = wxPoint(980, 10);  // partly beyond the page's edge
    m_job.captionColour = wxColour(0, 0, 0);
    const wxImage page = ComposePage(m_job);
    ASSERT_TRUE(page.IsOk());
    EXPECT_TRUE(Near(PixelAt(page, 985, 15), wxColour(0, 0, 0), 2));
    // One column left of the origin, the paper must be untouched.
    EXPECT_TRUE(Near(PixelAt(page, 979, 15), kWhite, 2));
}

TEST_F(PageComposerTest, JpegCopyOnlyWhenAsked)
{
    for (int copy : {0, 1, 2})
    {
        PageJob job = m_job;
        job.saveJpegCopyOfPrints = copy;
        // Each value gets its own folder, so a file from an earlier round cannot pass for this
        // one, and saving has to create the folder itself.
        job.path = Path("prints" + std::to_string(copy) + "/page.jpg");
        const PageOutcome outcome = ComposeAndSave(job);
        // Any value but 0 saves in this test: 1 and 2 give the same outcome and a file of the full
        // page size.
        EXPECT_EQ(outcome, copy == 0 ? PageOutcome::Composed : PageOutcome::Saved) << copy;
        EXPECT_EQ(wxFileExists(job.path), copy != 0) << copy;
        if (copy != 0)
        {
            wxImage saved(job.path, wxBITMAP_TYPE_JPEG);
            EXPECT_EQ(saved.GetSize(), wxSize(1000, 1400)) << copy;
        }
    }
}

TEST_F(PageComposerTest, AFolderThatCannotBeMadeLeavesNothing)
{
    // A file stands where the prints folder should be (root ignores modes).
    ASSERT_TRUE(WriteBytes(m_dir.File("prints"), {1, 2, 3}));
    m_job.saveJpegCopyOfPrints = 1;
    EXPECT_EQ(ComposeAndSave(m_job), PageOutcome::SaveFailed);
    EXPECT_EQ(PageOutcomeStatus(PageOutcome::SaveFailed), "Error saving photobooth page");
    // The file standing in the way must keep its bytes; a failed save may not replace it.
    EXPECT_EQ(ReadFile(m_dir.File("prints")), (std::vector<unsigned char>{1, 2, 3}));
}

TEST_F(PageComposerTest, AFullDiskLeavesNoPartialFile)
{
    const std::string disk = m_dir.File("small-disk");
    ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
    // Mounting needs privileges the test run may lack, in which case the test is skipped, not
    // failed.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs mount here";
    // Most of the disk taken: the page's first blocks fit, the rest not.
    const bool filled = WriteBytes(disk + "/filler", std::vector<uint8_t>(56 * 1024, 7));
    m_job.saveJpegCopyOfPrints = 2;
    m_job.path = wxString::FromUTF8(disk + "/page.jpg");
    const PageOutcome outcome = ComposeAndSave(m_job);
    // Whether a file was left must be read before the unmount, which takes the disk's contents
    // away.
    const bool left = wxFileExists(m_job.path);
    ::umount(disk.c_str());
    ASSERT_TRUE(filled);
    EXPECT_EQ(outcome, PageOutcome::SaveFailed);
    EXPECT_FALSE(left);
}

TEST(PageCompositionNames, SameSecondNeverReplaces)
{
    TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.Path()) + "/";
    PageCompositions compositions;
    // Begin reserves a name at once: no file exists yet, but the second call already has to avoid
    // the first name.
    const wxString first = compositions.Begin(folder, "20240115_093015");
    const wxString second = compositions.Begin(folder, "20240115_093015");
    EXPECT_EQ(first, folder + "20240115_093015.jpg");
    EXPECT_EQ(second, folder + "20240115_093015_2.jpg");
    EXPECT_EQ(compositions.Running(), 2);

    // The first page was saved; its name stays taken after it ends.
    ASSERT_TRUE(WriteBytes((first).utf8_string(), {1}));
    // Starts as true, so finding false afterwards proves that End called the function, with one
    // page still running.
    bool wasLast = true;
    compositions.End(first, [&](bool last) { wasLast = last; });
    EXPECT_FALSE(wasLast);
    // Both earlier names are taken for different reasons: the first exists as a file, the second
    // belongs to a page still running.
    EXPECT_EQ(compositions.Begin(folder, "20240115_093015"), folder + "20240115_093015_3.jpg");
    // End also accepts a null callback; this leaves one page running.
    compositions.End(second, nullptr);
    // The callback gets true only now, when the count drops to 0.
    compositions.End(folder + "20240115_093015_3.jpg", [&](bool last) { wasLast = last; });
    EXPECT_TRUE(wasLast);
    EXPECT_EQ(compositions.Running(), 0);
    compositions.WaitForAll();  // returns at once with none running
}

}  // namespace
