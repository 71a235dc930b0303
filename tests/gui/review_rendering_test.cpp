// The reviewed picture in the main window: fitted rendering, highlight twin,
// grid and focus points on both, histogram view, undecodable files and the
// view toggles.
#include "mainwindow_fixture.h"

#include "image/EosImage.h"
#include "mainwindow/ReviewOverlays.h"
#include "sdk/builder/FileBuilder.h"
#include "support/TempDir.h"

#include <wx/ffile.h>

#include <memory>

namespace {

// Checks pixels and bitmap pointers of the review view against known pictures. Tests open the
// window through OpenQuiet, which stops its timer, list generated JPEG files with AddFile or
// AddImage, and show them by index with DisplayImage. Render asks the window for a separate 600 x
// 400 bitmap under the settings of the moment, so overlay flags set after DisplayImage still
// count. Tick stands in for the stopped timer where the flashing is tested. At turns single pixels
// into comparable colours.
wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A camera JPEG twice the 600 x 400 box the tests render into.
FileBuilder::ExifFields Fields()
{
    FileBuilder::ExifFields fields;
    // 1200 x 800 has the same 3:2 shape as the box, so it scales by exactly one half and fills 600
    // x 400 with no margin. The pixel positions in the overlay tests depend on that.
    fields.width = 1200;
    fields.height = 800;
    return fields;
}

// Adds quiet opening, generated files and off-screen rendering to the main window fixture.
class ReviewTest : public MainWindowTest
{
protected:
    // Used in place of Open where a test counts message boxes or compares the view's bitmap.
    VarlenWin* OpenQuiet()
    {
        Open();
        // Ticks would swap the view under the checks; the tick tests drive it.
        m_window->m_timer.Stop();
        // Drops whatever was recorded while opening, so a count of one later means one box caused
        // by the test.
        m_boxes.Clear();
        return m_window;
    }

    // Lists a file with these bytes as a downloaded image.
    wxString AddFile(const std::vector<uint8_t>& bytes, const std::string& name)
    {
        return ListImage(m_folder, name, bytes);
    }

    // Files take their index in the order they are listed: the first one added is shown with
    // DisplayImage(0), the next with DisplayImage(1).
    wxString AddImage(const std::string& name, FileBuilder::ExifFields fields = Fields())
    {
        return AddFile(FileBuilder::BuildJpeg(fields), name);
    }

    // A 600 x 400 rendering of the current image, with its twin.
    std::unique_ptr<wxBitmap> Render(std::unique_ptr<wxBitmap>* twin = nullptr)
    {
        // The histogram is required by the call but not handed on to the test.
        Histogram histogram;
        wxBitmap* twinBitmap = nullptr;
        // GetPreview gives back a raw pointer that the caller owns, so it goes straight into a
        // unique_ptr. Passing null for the twin asks for the plain bitmap alone.
        std::unique_ptr<wxBitmap> bitmap(
            m_window->GetPreview(m_window, 600, 400, histogram, twin ? &twinBitmap : nullptr, false));
        // The twin belongs to the caller as well. It stays null if GetPreview made none, which is
        // why tests check both pointers before use.
        if (twin)
            twin->reset(twinBitmap);
        return bitmap;
    }

    // Calls the handler directly, so exactly one tick happens per call and the tests can count
    // them.
    void Tick()
    {
        wxTimerEvent tick(m_window->m_timer);
        m_window->OnTimer(tick);
    }

    TempDir m_folder;
};

TEST_F(ReviewTest, TheRenderingFitsTheImageViewAndIsInstalledThere)
{
    OpenQuiet();
    AddImage("IMG_0001.JPG");
    m_window->DisplayImage(0);
    ASSERT_NE(m_window->m_viewBitmap, nullptr);
    // The view and the window hold the same bitmap, not two copies, so comparing pointers tells
    // which picture is on show.
    EXPECT_EQ(m_window->m_imageView->m_bitmap, m_window->m_viewBitmap);
    const wxSize view = m_window->m_imageView->GetClientSize();
    const int width = m_window->m_viewBitmap->GetWidth();
    const int height = m_window->m_viewBitmap->GetHeight();
    EXPECT_LE(width, view.x);
    EXPECT_LE(height, view.y);
    // A fitted picture touches the view in at least one direction; one pixel is allowed for
    // rounding.
    EXPECT_TRUE(width >= view.x - 1 || height >= view.y - 1) << width << "x" << height << " in " << view.x << "x"
                                                             << view.y;
    EXPECT_GT(m_window->m_histogram.Count(), 0u);
    EXPECT_EQ(m_window->m_highlightBitmap, nullptr);  // flashing is off

    // A turned camera file is rendered turned.
    FileBuilder::ExifFields portrait = Fields();
    // EXIF orientation 6 means a quarter turn clockwise for display, so the 1200 x 800 file
    // becomes taller than wide.
    portrait.orientation = 6;
    AddImage("IMG_0002.JPG", portrait);
    m_window->DisplayImage(1);
    ASSERT_NE(m_window->m_viewBitmap, nullptr);
    EXPECT_EQ(m_window->m_rotation, 90);
    EXPECT_GT(m_window->m_viewBitmap->GetHeight(), m_window->m_viewBitmap->GetWidth());
}

TEST_F(ReviewTest, AViewNarrowerThanTenPixelsStillGetsARenderingTenPixelsWide)
{
    OpenQuiet();
    AddImage("IMG_0001.JPG");
    // A window narrower than its settings column leaves the view no width
    // (with the view's own least width, 20 pixels, out of the way).
    const wxSize size = m_window->GetSize();
    // The least width has to be lowered first, or the layout would hold the view at 20 pixels and
    // the case under test would not arise.
    m_window->m_imageView->SetMinSize(wxSize(1, 1));
    m_window->SendSizeEvent();  // the window takes its new least size
    m_window->SetSize(wxSize(200, size.y));
    PumpEvents();
    // Confirms the precondition: at ten pixels or more the minimum would not come into play.
    ASSERT_LT(m_window->m_imageView->GetClientSize().x, 10);
    m_window->DisplayImage(0);
    ASSERT_NE(m_window->m_viewBitmap, nullptr);
    EXPECT_EQ(m_window->m_viewBitmap->GetWidth(), 10);
    // At width 10 the 3:2 picture is between 6 and 7 pixels high, so the minimum applies to the
    // width and the height follows the picture's shape.
    EXPECT_LT(m_window->m_viewBitmap->GetHeight(), 10);  // landscape, fitted to the width
    EXPECT_EQ(m_window->m_imageView->m_bitmap, m_window->m_viewBitmap);
    m_window->m_imageView->SetMinSize(wxSize(20, 20));
    m_window->SendSizeEvent();
    m_window->SetSize(size);
    PumpEvents();
}

// Compares the twin with the plain rendering pixel by pixel, using the same IsHighlight rule on
// the plain colours.
TEST_F(ReviewTest, HighlightTwinIsBlackExactlyWhereTheThresholdSays)
{
    OpenQuiet();
    AddImage("IMG_0001.JPG");
    m_window->DisplayImage(0);
    for (int method : {0, 1})
    {
        // Set before Render, which reads the method and threshold when it builds the twin.
        m_window->m_highlightBlinkMethod = method;
        m_window->m_highlightBlinkThreshold = 180;
        std::unique_ptr<wxBitmap> twin;
        std::unique_ptr<wxBitmap> bitmap = Render(&twin);
        ASSERT_TRUE(bitmap && twin);
        const wxImage plain = bitmap->ConvertToImage();
        const wxImage flashed = twin->ConvertToImage();
        // Both images are read at the same coordinates below, so their sizes must agree first.
        ASSERT_EQ(flashed.GetSize(), plain.GetSize());
        int black = 0, kept = 0;
        for (int y = 0; y < plain.GetHeight(); ++y)
            for (int x = 0; x < plain.GetWidth(); ++x)
            {
                const wxColour p = At(plain, x, y);
                if (IsHighlight(p.Red(), p.Green(), p.Blue(), method, 180))
                {
                    ++black;
                    ASSERT_EQ(At(flashed, x, y), wxColour(0, 0, 0)) << x << "," << y << " method " << method;
                }
                else
                {
                    ++kept;
                    ASSERT_EQ(At(flashed, x, y), p) << x << "," << y << " method " << method;
                }
            }
        // Without these two counts a picture that is all highlight, or has none, would pass while
        // testing one branch.
        EXPECT_GT(black, 0) << "method " << method;
        EXPECT_GT(kept, 0) << "method " << method;
    }
}

TEST_F(ReviewTest, EveryEighthTickSwapsTheTwinInAndOut)
{
    OpenQuiet();
    AddImage("IMG_0001.JPG");
    // Has to be on before DisplayImage: with flashing off no twin is made and the pointer stays
    // null.
    m_window->m_highlightBlink = true;
    m_window->DisplayImage(0);
    ASSERT_NE(m_window->m_highlightBitmap, nullptr);
    MyBitmapStatic* view = m_window->m_imageView;
    ASSERT_EQ(view->m_bitmap, m_window->m_viewBitmap);

    // The count may stand anywhere after earlier ticks: find the swap.
    int ticks = 0;
    // At most eight ticks are needed from any starting count. The limit ends the loop if no swap
    // comes, and the assertion after it then fails.
    while (view->m_bitmap == m_window->m_viewBitmap && ticks < 8)
    {
        Tick();
        ++ticks;
    }
    ASSERT_EQ(view->m_bitmap, m_window->m_highlightBitmap);
    // The swap has just happened, so the count is known from here: seven ticks must leave the twin
    // in place and the eighth must bring the plain picture back.
    for (int i = 0; i < 7; ++i)
    {
        Tick();
        ASSERT_EQ(view->m_bitmap, m_window->m_highlightBitmap) << "tick " << i + 1;
    }
    Tick();
    EXPECT_EQ(view->m_bitmap, m_window->m_viewBitmap);
    for (int i = 0; i < 8; ++i)
        Tick();
    EXPECT_EQ(view->m_bitmap, m_window->m_highlightBitmap);

    // Switched off, the plain picture is back within eight ticks, and the
    // old twin is kept until the next rendering.
    wxCommandEvent toggle(wxEVT_MENU, ID_MENU_FLASHING_HIGHLIGHTS);
    // Comes right after a swap to the twin, so the view has to recover from showing it.
    m_window->OnMenuFlashingHighlightsClick(toggle);
    EXPECT_FALSE(m_window->m_highlightBlink);
    EXPECT_NE(m_window->m_highlightBitmap, nullptr);
    for (int i = 0; i < 8; ++i)
        Tick();
    EXPECT_EQ(view->m_bitmap, m_window->m_viewBitmap);
    // Two more full periods, in case the kept twin were swapped in again later.
    for (int i = 0; i < 16; ++i)
        Tick();
    EXPECT_EQ(view->m_bitmap, m_window->m_viewBitmap);
}

// Draws a 10 by 8 crop with 3 columns and 4 rows, then samples points on the lines and just beside
// them.
TEST_F(ReviewTest, GridLinesLandWhereTheCropRuleSaysOnBothRenderings)
{
    OpenQuiet();
    AddImage("IMG_0001.JPG");
    m_window->DisplayImage(0);
    const wxColour grid(1, 254, 3);
    m_window->m_displayGrid = true;
    m_window->m_gridColour = grid;
    m_window->m_gridDisplayCrop = true;
    // At the full height of 400 a 10:8 crop is 400 * 10 / 8 = 500 wide, leaving (600 - 500) / 2 =
    // 50 on each side.
    m_window->m_gridCropWidth = 10;
    m_window->m_gridCropHeight = 8;
    m_window->m_gridHorizontalDivisions = 3;
    m_window->m_gridVerticalDivisions = 4;
    m_window->m_highlightBlinkThreshold = 50;  // most of the twin black

    std::unique_ptr<wxBitmap> twin;
    std::unique_ptr<wxBitmap> bitmap = Render(&twin);
    ASSERT_TRUE(bitmap && twin);
    // The coordinates below hold for exactly this size.
    ASSERT_EQ(bitmap->GetWidth(), 600);
    ASSERT_EQ(bitmap->GetHeight(), 400);
    // The lines must show in their own colour on the twin too, even where it is black.
    for (const wxImage& image : {bitmap->ConvertToImage(), twin->ConvertToImage()})
    {
        // 500 x 400 crop at left 50: borders at 50 and 550, columns at
        // 50 + 500 i / 3, rows at 400 j / 4; no top or bottom border.
        for (int x : {50, 550, 50 + 500 / 3, 50 + 1000 / 3})
            EXPECT_EQ(At(image, x, 37), grid) << "column at " << x;
        // x = 300 lies between the inner columns at 216 and 383, so a match here comes from a row
        // line.
        for (int y : {100, 200, 300})
            EXPECT_EQ(At(image, 300, y), grid) << "row at " << y;
        // y = 200 is a row line inside the crop, so this shows that rows stop at the crop's edge.
        EXPECT_NE(At(image, 30, 200), grid);  // the margin is not divided
        EXPECT_NE(At(image, 300, 0), grid);
        // One pixel right of the border at 50, so the line is a single pixel wide on that side.
        EXPECT_NE(At(image, 51, 37), grid);
    }

    // Crop sizes of zero: the grid divides the whole picture.
    m_window->m_gridCropWidth = 0;
    // The height setting is still 8; a width of zero is enough to drop the crop. The columns then
    // fall at 600 / 3 = 200 and at 400, and the former border at 50 is gone.
    const wxImage whole = Render()->ConvertToImage();
    EXPECT_EQ(At(whole, 200, 37), grid);
    EXPECT_EQ(At(whole, 400, 37), grid);
    EXPECT_NE(At(whole, 50, 37), grid);
}

TEST_F(ReviewTest, FocusPointsAreDrawnOnTheRenderingAndItsTwin)
{
    OpenQuiet();
    FileBuilder::ExifFields fields = Fields();
    fields.model = "Canon EOS 7D";
    // Sets bit 7 alone, which for this model is the centre point, so a single box is expected in
    // focus.
    FileBuilder::SetInFocusPoints(fields, 1u << 7);
    AddImage("IMG_0001.JPG", fields);
    m_window->DisplayImage(0);
    m_window->m_displayFocusPoints = true;

    std::unique_ptr<wxBitmap> twin;
    std::unique_ptr<wxBitmap> bitmap = Render(&twin);
    ASSERT_TRUE(bitmap && twin);
    // 7D on 600 x 400: the centre point's outer box (288, 185, 25, 30).
    for (const wxImage& image : {bitmap->ConvertToImage(), twin->ConvertToImage()})
    {
        // The box spans x 288 to 312 and y 185 to 214. This pixel is on its top edge, the next one
        // lies a row further in with the brighter red, and (288, 200) is on the left edge.
        EXPECT_EQ(At(image, 300, 185), wxColour(180, 0, 0));
        EXPECT_EQ(At(image, 300, 186), wxColour(255, 0, 0));
        EXPECT_EQ(At(image, 288, 200), wxColour(180, 0, 0));
    }
    m_window->m_displayFocusPoints = false;
    // The same pixel without the overlay shows that the red came from the focus point, not from
    // the picture.
    EXPECT_NE(At(Render()->ConvertToImage(), 300, 185), wxColour(180, 0, 0));
}

// A failed picture gives one message however often it is rendered, until another image is shown.
TEST_F(ReviewTest, AnUndecodableImageIsReportedOnceWhateverReRendersIt)
{
    OpenQuiet();
    std::vector<uint8_t> bytes = FileBuilder::BuildJpeg(Fields());
    // Cutting off the last third leaves the start of the file readable, so decoding begins and
    // then runs out of data.
    bytes.resize(bytes.size() * 2 / 3);
    AddFile(bytes, "IMG_0001.JPG");

    // A re-rendering inside the box's own loop stays silent too.
    int nested = 0;
    m_boxes.SetHandler([&](wxDialog*) {
        // The re-rendering is done for the first box alone; otherwise a box raised by it would
        // start another, without end.
        if (nested++ == 0)
            m_window->SizePreview();
        return -1;
    });
    m_window->DisplayImage(0);
    ASSERT_EQ(m_boxes.Dialogs().size(), 1u);
    EXPECT_EQ(m_boxes.Dialogs()[0].message, "Error reading JPEG:\nPremature end of JPEG file");
    EXPECT_EQ(m_boxes.Dialogs()[0].style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
    // The broken image remains the current one, but nothing is kept of its rendering and the view
    // is empty.
    EXPECT_EQ(m_window->m_currentImage, 0);
    EXPECT_EQ(m_window->m_viewBitmap, nullptr);
    EXPECT_EQ(m_window->m_imageView->m_bitmap, nullptr);

    // Resizes and toggles render again, silently.
    m_window->SizePreview();
    m_window->SetSize(wxSize(760, 600));
    PumpEvents();
    for (int id : {ID_MENU_DISPLAY_GRID, ID_MENU_FOCUS_POINTS, ID_MENU_FLASHING_HIGHLIGHTS})
        Command(id);
    EXPECT_EQ(m_boxes.Dialogs().size(), 1u);

    // Another image, good then bad, is news again.
    AddImage("IMG_0002.JPG");
    AddFile(bytes, "IMG_0003.JPG");
    m_window->DisplayImage(1);
    EXPECT_NE(m_window->m_viewBitmap, nullptr);
    // The bytes are the same as in the first file, so the second message depends on the change of
    // image, not on new contents.
    m_window->DisplayImage(2);
    EXPECT_EQ(m_boxes.Dialogs().size(), 2u);
    EXPECT_EQ(m_window->m_viewBitmap, nullptr);
}

// Reads the histogram bitmap before any picture, after one, and after two channel commands.
TEST_F(ReviewTest, HistogramViewShowsBackgroundGridAndTheChosenCurves)
{
    OpenQuiet();
    ASSERT_NE(m_window->m_histogramView->m_bitmap, nullptr);  // drawn once at creation
    wxImage empty = m_window->m_histogramView->m_bitmap->ConvertToImage();
    ASSERT_EQ(empty.GetSize(), wxSize(256, 128));
    const wxColour background(150, 150, 150), gridLine(165, 165, 165);
    // x = 20 is clear of the outline at 0 and of the first grid line at 51.
    EXPECT_EQ(At(empty, 20, 64), background);
    // Whole-number division puts the four lines at x = 51, 102, 153 and 204.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(At(empty, (256 * k) / 5, 64), gridLine) << "grid line " << k;
    EXPECT_EQ(At(empty, 0, 64), wxColour(0, 0, 0));  // outline

    AddImage("IMG_0001.JPG");
    m_window->DisplayImage(0);
    const wxBitmap* histogramBitmap = m_window->m_histogramView->m_bitmap;
    // Converted to an image now, because the commands below redraw this same bitmap in place.
    const wxImage bars = histogramBitmap->ConvertToImage();
    int barPixels = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            barPixels += At(bars, x, y) == wxColour(90, 90, 90);
    EXPECT_GT(barPixels, 0);

    // Channel commands add their curve without re-rendering the picture.
    const wxBitmap* rendering = m_window->m_viewBitmap;
    // Both commands toggle: red starts off and goes on, intensity starts on and goes off.
    Command(ID_RED_BUTTON);
    Command(ID_INTENSITY_BUTTON);
    EXPECT_TRUE(m_window->m_histogramRed);
    EXPECT_FALSE(m_window->m_histogramIntensity);
    EXPECT_EQ(m_window->m_viewBitmap, rendering);
    EXPECT_EQ(m_window->m_histogramView->m_bitmap, histogramBitmap);  // made once, reused
    const wxImage red = histogramBitmap->ConvertToImage();
    int redPixels = 0;
    barPixels = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
        {
            redPixels += At(red, x, y) == wxColour(255, 0, 0);
            barPixels += At(red, x, y) == wxColour(90, 90, 90);
        }
    EXPECT_GT(redPixels, 0);
    // The grey bars belong to the intensity curve, so none may remain once it is off.
    EXPECT_EQ(barPixels, 0);
}

TEST_F(ReviewTest, ViewTogglesFlipTheirSettingAndRenderAnew)
{
    OpenQuiet();
    AddImage("IMG_0001.JPG");
    m_window->DisplayImage(0);

    struct Toggle
    {
        int id;
        // A pointer to member lets one loop read a different flag of the window for each command.
        bool VarlenWin::*setting;
    };
    for (const Toggle& t : {Toggle{ID_MENU_FOCUS_POINTS, &VarlenWin::m_displayFocusPoints},
                            Toggle{ID_MENU_DISPLAY_GRID, &VarlenWin::m_displayGrid}})
    {
        const bool before = m_window->*t.setting;
        const wxBitmap* rendering = m_window->m_viewBitmap;
        Command(t.id);
        EXPECT_NE(m_window->*t.setting, before) << t.id;
        // A new bitmap pointer shows that the picture was rendered again, not just the flag
        // changed.
        EXPECT_NE(m_window->m_viewBitmap, rendering) << t.id;
    }

    // The two check items take the command's state.
    for (const Toggle& t : {Toggle{ID_MENU_BW, &VarlenWin::m_blackAndWhite},
                            Toggle{ID_MENU_SHARPENING, &VarlenWin::m_sharpen}})
    {
        // True then false: a handler that merely flipped the flag would depend on its starting
        // value, while this one must follow the event.
        for (bool checked : {true, false})
        {
            wxCommandEvent event(wxEVT_MENU, t.id);
            event.SetInt(checked ? 1 : 0);
            m_window->GetEventHandler()->ProcessEvent(event);
            EXPECT_EQ(m_window->*t.setting, checked) << t.id;
        }
    }

    // Grey rendering: every pixel's channels equal.
    wxCommandEvent grey(wxEVT_MENU, ID_MENU_BW);
    // The loop above ended with the setting off, so it is switched on again for the rendering.
    grey.SetInt(1);
    m_window->GetEventHandler()->ProcessEvent(grey);
    const wxImage image = m_window->m_viewBitmap->ConvertToImage();
    // Two samples are taken: red against blue near the corner, red against green in the middle.
    EXPECT_EQ(image.GetRed(10, 10), image.GetBlue(10, 10));
    EXPECT_EQ(image.GetRed(image.GetWidth() / 2, image.GetHeight() / 2),
              image.GetGreen(image.GetWidth() / 2, image.GetHeight() / 2));
}

// Sends update events by hand and reads back what the handlers put in them, once without a camera
// and once with one.
TEST_F(ReviewTest, UpdateHandlersShowTheSettingsAndNeedACameraForTheOverlays)
{
    for (bool connected : {false, true})
    {
        if (connected)
            OpenConnected();
        else
            OpenQuiet();
        // The flags are a mix of on and off, so a handler that reported a fixed check state would
        // fail for some item.
        m_window->m_displayFocusPoints = true;
        m_window->m_highlightBlink = false;
        m_window->m_displayGrid = true;
        m_window->m_sharpen = true;
        m_window->m_blackAndWhite = false;
        struct Expect
        {
            int id;
            bool enabled;
            bool checked;
        };
        const Expect expected[] = {
            {ID_MENU_FOCUS_POINTS, connected, true}, {ID_MENU_FLASHING_HIGHLIGHTS, connected, false},
            {ID_MENU_DISPLAY_GRID, connected, true}, {ID_MENU_SHARPENING, true, true},
            {ID_MENU_BW, true, false},
        };
        for (const Expect& e : expected)
        {
            wxUpdateUIEvent update(e.id);
            update.SetEventObject(m_window);
            m_window->GetEventHandler()->ProcessEvent(update);
            // A handler that does not touch the enabled state leaves GetSetEnabled false, which
            // counts as enabled here.
            EXPECT_EQ(update.GetEnabled() || !update.GetSetEnabled(), e.enabled) << e.id << " connected " << connected;
            EXPECT_EQ(update.GetChecked(), e.checked) << e.id << " connected " << connected;
        }
        // Each round opens its own window, so this one is closed before the next is opened.
        CloseWindow();
    }
}

}  // namespace
