// The bitmap view and the image preview window, in real windows.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <wx/mstream.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

#include "image/ImagePreviewDlg.h"
#include "image/MyBitmapStatic.h"
#include "support/GuiTestHarness.h"
#include "support/RealInput.h"

#include <memory>
#include <vector>

namespace {

// Left half red, right half green, so scaling shows where each half lands.
wxBitmap TwoColourBitmap(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, x < width / 2 ? 255 : 0, x < width / 2 ? 0 : 255, 0);
    return wxBitmap(image);
}

// Paints the view for a client area of `area` into a white canvas.
wxImage PaintIntoImage(MyBitmapStatic& view, const wxSize& area, const wxSize& canvasSize = wxSize())
{
    const wxSize size = canvasSize.IsFullySpecified() && canvasSize.x > 0 ? canvasSize : area;
    wxBitmap canvas(size.x, size.y);
    {
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        view.DrawBitmapInto(dc, area);
    }
    return canvas.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

TEST(BitmapPaintPlan, FitsOrScalesByTheTighterSide)
{
    struct Case { int bw, bh, cw, ch; bool draw; double scale; };
    const Case cases[] = {
        {256, 128, 256, 128, true, 1.0},       // exact fit is 1:1
        {256, 128, 200, 200, true, 0.78125},   // width decides
        {300, 100, 300, 99, true, 0.99},       // height decides
        {300, 100, 400, 400, true, 1.0},       // smaller than the area: not enlarged
        {300, 100, 0, 0, false, 1.0},          // no area yet: nothing, never scale 0
        {300, 100, 300, 0, false, 1.0},
        {300, 100, -5, 40, false, 1.0},
        {0, 100, 50, 50, false, 1.0},          // empty bitmap that does not fit
        {0, 0, 50, 50, false, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bw << "x" << c.bh << " in " << c.cw << "x" << c.ch);
        const BitmapPaintPlan plan = PlanBitmapPaint(c.bw, c.bh, c.cw, c.ch);
        EXPECT_EQ(plan.draw, c.draw);
        if (plan.draw)
        {
            EXPECT_DOUBLE_EQ(plan.scale, c.scale);
        }
    }
}

class BitmapViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(400, 400));
        view = new MyBitmapStatic(frame, 10025, wxPoint(0, 0), wxSize(200, 200), wxBORDER_NONE);
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents();
    }
    wxFrame* frame = nullptr;
    MyBitmapStatic* view = nullptr;
};

TEST_F(BitmapViewTest, StartsWithoutBitmapAndPaintsNothing)
{
    EXPECT_EQ(view->m_bitmap, nullptr);
    EXPECT_EQ(view->GetName(), "panel");
    EXPECT_TRUE(view->IsKindOf(wxCLASSINFO(MyBitmapStatic)));
    wxImage painted = PaintIntoImage(*view, wxSize(50, 50));
    EXPECT_EQ(PixelAt(painted, 25, 25), *wxWHITE);
}

TEST_F(BitmapViewTest, CreatableByName)
{
    wxObject* made = wxCreateDynamicObject("MyBitmapStatic");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<MyBitmapStatic*>(made)->m_bitmap, nullptr);
    delete made;
}

TEST_F(BitmapViewTest, FittingBitmapIsDrawnOneToOne)
{
    wxBitmap bitmap = TwoColourBitmap(256, 128);
    view->m_bitmap = &bitmap;
    wxImage painted = PaintIntoImage(*view, wxSize(256, 128));
    EXPECT_EQ(PixelAt(painted, 127, 64), *wxRED);
    EXPECT_EQ(PixelAt(painted, 128, 64), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(painted, 255, 127), wxColour(0, 255, 0));
    view->m_bitmap = nullptr;
}

TEST_F(BitmapViewTest, LargerBitmapIsScaledFromTheTopLeft)
{
    // 256 x 128 into 200 x 200: scale 0.78125, drawn 200 x 100.
    wxBitmap bitmap = TwoColourBitmap(256, 128);
    view->m_bitmap = &bitmap;
    wxImage painted = PaintIntoImage(*view, wxSize(200, 200));
    EXPECT_EQ(PixelAt(painted, 50, 50), *wxRED);
    EXPECT_EQ(PixelAt(painted, 150, 50), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(painted, 195, 95), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(painted, 100, 105), *wxWHITE);  // below the picture: untouched
    view->m_bitmap = nullptr;
}

TEST_F(BitmapViewTest, ZeroSizeAreaPaintsNothing)
{
    wxBitmap bitmap = TwoColourBitmap(64, 64);
    view->m_bitmap = &bitmap;
    view->SetSize(0, 0);
    frame->Show();
    view->Refresh();
    view->Update();
    PumpEvents();
    // A real paint of the empty window must not assert (gui_main fails on
    // asserts); drawn into a canvas it leaves every pixel alone.
    wxImage painted = PaintIntoImage(*view, wxSize(0, 0), wxSize(8, 8));
    EXPECT_EQ(PixelAt(painted, 0, 0), *wxWHITE);
    view->m_bitmap = nullptr;
}

TEST_F(BitmapViewTest, RealPaintShowsTheScaledPicture)
{
    wxBitmap bitmap = TwoColourBitmap(256, 128);
    view->m_bitmap = &bitmap;
    view->SetBackgroundColour(*wxBLUE);
    frame->Show();
    view->Refresh();
    view->Update();
    wxImage shot;
    auto grab = [&] {
        PumpEvents();
        wxClientDC client(view);
        wxBitmap copy(200, 200);
        wxMemoryDC dc(copy);
        dc.Blit(0, 0, 200, 200, &client, 0, 0);
        dc.SelectObject(wxNullBitmap);
        shot = copy.ConvertToImage();
        return PixelAt(shot, 50, 50) == *wxRED;
    };
    EXPECT_TRUE(WaitUntil(grab, std::chrono::milliseconds(3000)));
    EXPECT_EQ(PixelAt(shot, 150, 50), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(shot, 100, 150), *wxBLUE);
    view->m_bitmap = nullptr;
}

TEST_F(BitmapViewTest, RightButtonEventsPassOn)
{
    // The view handles them in its table but skips them, so the library's
    // default processing and the owner's pop-up menus still get them.
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP})
    {
        wxMouseEvent event(type);
        event.SetEventObject(view);
        EXPECT_FALSE(view->GetEventHandler()->ProcessEvent(event));
        EXPECT_TRUE(event.GetSkipped());
    }
}

namespace {

std::vector<unsigned char> JpegBytes(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, x * 255 / width, y * 255 / height, 128);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_JPEG);
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxMouseEvent MouseAt(wxEventType type, wxWindow* target, int x, int y)
{
    wxMouseEvent event(type);
    event.SetEventObject(target);
    event.SetId(target->GetId());
    event.SetPosition(wxPoint(x, y));
    return event;
}

}  // namespace

class ImagePreviewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(300, 200));
        preview = new CImagePreviewDlg(owner, CImagePreviewDlg::ID_IMAGE_PREVIEW_DIALOG, "Image Preview",
                                       wxDefaultPosition, wxSize(400, 300),
                                       wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    }
    void TearDown() override
    {
        delete preview;
        owner->Destroy();
        PumpEvents();
    }
    void Install(const std::vector<unsigned char>& bytes, int rotation = 0)
    {
        std::vector<unsigned char> copy(bytes);
        preview->Update(copy.empty() ? nullptr : copy.data(), copy.size(), rotation);
    }
    // The library reports at least the client size as the virtual size.
    wxSize VirtualSize() const { return preview->m_scrolledWindow->GetVirtualSize(); }
    wxSize AtLeastClient(const wxSize& size) const
    {
        wxSize atLeast(size);
        atLeast.IncTo(preview->m_scrolledWindow->GetClientSize());
        return atLeast;
    }
    wxPoint ViewStart() const { return preview->m_scrolledWindow->GetViewStart(); }
    void ShowForDragging(int width, int height)
    {
        Install(JpegBytes(width, height));
        preview->Show();
        ASSERT_TRUE(WaitUntil([&] { return preview->IsShownOnScreen(); }));
        PumpEvents();
    }
    void Send(wxEventType type, int x, int y)
    {
        wxMouseEvent event = MouseAt(type, preview->m_bitmapStatic, x, y);
        preview->m_bitmapStatic->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* owner = nullptr;
    CImagePreviewDlg* preview = nullptr;
    ModalRecorder boxes;
};

TEST_F(ImagePreviewTest, IsCreatedHiddenWithAnEmptyScrolledPicture)
{
    EXPECT_FALSE(preview->IsShown());
    EXPECT_EQ(preview->GetTitle(), "Image Preview");
    EXPECT_EQ(preview->GetName(), "dialog");
    EXPECT_TRUE(preview->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    ASSERT_NE(preview->m_scrolledWindow, nullptr);
    ASSERT_NE(preview->m_bitmapStatic, nullptr);
    EXPECT_EQ(preview->m_scrolledWindow->GetId(), CImagePreviewDlg::ID_PREVIEW_SCROLLED_WINDOW);
    EXPECT_EQ(preview->m_scrolledWindow->GetParent(), preview);
    EXPECT_EQ(preview->m_bitmapStatic->GetId(), CImagePreviewDlg::ID_PREVIEW_BITMAP);
    EXPECT_EQ(preview->m_bitmapStatic->GetParent(), preview->m_scrolledWindow);
    EXPECT_EQ(preview->m_bitmapStatic->m_bitmap, nullptr);
    EXPECT_EQ(preview->m_dragStartX, 0);
    EXPECT_EQ(preview->m_dragViewStartY, 0);

    wxObject* made = wxCreateDynamicObject("CImagePreviewDlg");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<CImagePreviewDlg*>(made)->m_bitmapStatic, nullptr);
    delete made;
}

TEST_F(ImagePreviewTest, ShowsThePictureAtFullSizeTurnedByTheRotation)
{
    const std::vector<unsigned char> jpeg = JpegBytes(640, 480);
    Install(jpeg, 90);
    ASSERT_NE(preview->m_bitmapStatic->m_bitmap, nullptr);
    EXPECT_EQ(preview->m_bitmapStatic->m_bitmap->GetSize(), wxSize(480, 640));
    EXPECT_EQ(preview->m_bitmapStatic->GetClientSize(), wxSize(480, 640));
    EXPECT_EQ(VirtualSize(), wxSize(480, 640));

    Install(jpeg, 0);
    EXPECT_EQ(preview->m_bitmapStatic->m_bitmap->GetSize(), wxSize(640, 480));
    EXPECT_EQ(VirtualSize(), wxSize(640, 480));

    // 100000 x 22000 passes 32 bits while the picture is fitted to the box:
    // it must still come out unscaled, not squashed or lost.
    const std::vector<unsigned char> tall = JpegBytes(48, 22000);
    for (int rotation : {0, 90})
    {
        SCOPED_TRACE(rotation);
        Install(tall, rotation);
        const wxSize expected = rotation == 0 ? wxSize(48, 22000) : wxSize(22000, 48);
        ASSERT_NE(preview->m_bitmapStatic->m_bitmap, nullptr);
        EXPECT_EQ(preview->m_bitmapStatic->m_bitmap->GetSize(), expected);
        EXPECT_EQ(VirtualSize(), AtLeastClient(expected));
    }
    EXPECT_TRUE(boxes.Dialogs().empty());
}

TEST_F(ImagePreviewTest, UndecodableInputLeavesTheLastPictureSilently)
{
    const std::vector<unsigned char> jpeg = JpegBytes(320, 240);
    std::vector<unsigned char> truncated(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    std::vector<unsigned char> garbage(jpeg);
    for (size_t i = 2; i < garbage.size(); ++i)
        garbage[i] = static_cast<unsigned char>(i * 37);
    const std::vector<unsigned char> tooShort(jpeg.begin(), jpeg.begin() + 99);
    const struct { const char* what; std::vector<unsigned char> bytes; } cases[] = {
        {"no bytes", {}},
        {"under 100 bytes", tooShort},
        {"truncated JPEG", truncated},
        {"corrupt JPEG", garbage},
    };

    for (const auto& c : cases)  // first time: stays empty
    {
        SCOPED_TRACE(c.what);
        Install(c.bytes);
        EXPECT_EQ(preview->m_bitmapStatic->m_bitmap, nullptr);
    }
    Install(jpeg);
    const wxBitmap* shown = preview->m_bitmapStatic->m_bitmap;
    ASSERT_NE(shown, nullptr);
    for (const auto& c : cases)  // later: keeps the picture it had
    {
        SCOPED_TRACE(c.what);
        Install(c.bytes, 90);
        EXPECT_EQ(preview->m_bitmapStatic->m_bitmap, shown);
        EXPECT_EQ(VirtualSize(), AtLeastClient(wxSize(320, 240)));
    }
    EXPECT_TRUE(boxes.Dialogs().empty());
}

TEST_F(ImagePreviewTest, CloseBoxOnlyHidesTheWindowWithItsPicture)
{
    ShowForDragging(320, 240);
    const wxBitmap* shown = preview->m_bitmapStatic->m_bitmap;
    preview->Close();
    // Checked at once: without a window manager a late map notice of the
    // fresh window may show it again (a GTK quirk, not ours).
    EXPECT_FALSE(preview->IsShown());
    PumpEvents();
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(preview));
    EXPECT_EQ(preview->m_bitmapStatic->m_bitmap, shown);
}

TEST_F(ImagePreviewTest, AnotherPictureKeepsTheScrollPosition)
{
    ShowForDragging(1000, 800);
    preview->m_scrolledWindow->Scroll(100, 50);
    Install(JpegBytes(1000, 800));
    EXPECT_EQ(ViewStart(), wxPoint(100, 50));
}

TEST_F(ImagePreviewTest, DraggingThePictureMovesTheView)
{
    ShowForDragging(1000, 800);
    preview->m_scrolledWindow->Scroll(100, 50);
    ASSERT_EQ(ViewStart(), wxPoint(100, 50));

    // Press at (500, 400) of the picture, then 30 left and 20 up.
    Send(wxEVT_LEFT_DOWN, 500, 400);
    EXPECT_TRUE(preview->m_bitmapStatic->HasCapture());
    Send(wxEVT_MOTION, 485, 390);
    EXPECT_EQ(ViewStart(), wxPoint(115, 60));
    // The picture has moved under the mouse with the view: its own
    // coordinates of the same screen point are now 15 and 10 further on.
    Send(wxEVT_MOTION, 470 + 15, 380 + 10);
    EXPECT_EQ(ViewStart(), wxPoint(130, 70));
    // Dragging past the origin stops there.
    Send(wxEVT_MOTION, 2000, 2000);
    EXPECT_EQ(ViewStart(), wxPoint(0, 0));

    Send(wxEVT_LEFT_UP, 2000, 2000);
    EXPECT_FALSE(preview->m_bitmapStatic->HasCapture());
    Send(wxEVT_MOTION, 100, 100);  // no button: no scrolling
    EXPECT_EQ(ViewStart(), wxPoint(0, 0));
}

TEST_F(ImagePreviewTest, MotionWithoutAPressOnThePictureDoesNotScroll)
{
    ShowForDragging(1000, 800);
    preview->m_scrolledWindow->Scroll(100, 50);
    Send(wxEVT_MOTION, 10, 10);
    EXPECT_EQ(ViewStart(), wxPoint(100, 50));
    Send(wxEVT_LEFT_UP, 10, 10);  // a release without a drag releases nothing
    EXPECT_EQ(ViewStart(), wxPoint(100, 50));
}

TEST_F(ImagePreviewTest, LosingTheCaptureMidDragEndsTheDrag)
{
    ShowForDragging(1000, 800);
    preview->m_scrolledWindow->Scroll(100, 50);
    Send(wxEVT_LEFT_DOWN, 500, 400);
    ASSERT_TRUE(preview->m_bitmapStatic->HasCapture());
    // What a modal box opening during the press does on GTK; an unhandled
    // capture-lost event would assert and fail the test.
    preview->m_bitmapStatic->GTKReleaseMouseAndNotify();
    EXPECT_FALSE(preview->m_bitmapStatic->HasCapture());
    Send(wxEVT_MOTION, 400, 300);
    EXPECT_EQ(ViewStart(), wxPoint(100, 50));
    Send(wxEVT_LEFT_UP, 400, 300);  // must not release a capture it lost
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(ImagePreviewTest, ReleaseLeavesAnotherWindowsCaptureAlone)
{
    ShowForDragging(1000, 800);
    Send(wxEVT_LEFT_DOWN, 500, 400);
    owner->Show();
    ASSERT_TRUE(WaitUntil([&] { return owner->IsShownOnScreen(); }));
    owner->CaptureMouse();  // someone else takes the mouse mid-drag
    Send(wxEVT_LEFT_UP, 500, 400);
    EXPECT_TRUE(owner->HasCapture());
    owner->ReleaseMouse();
    // The library hands the capture back to the picture; its release ends it.
    Send(wxEVT_LEFT_UP, 500, 400);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(ImagePreviewTest, RealMouseDragPansThePicture)
{
    ShowForDragging(1000, 800);
    preview->m_scrolledWindow->Scroll(100, 50);
    PumpEvents();
    wxUIActionSimulator mouse;
    const wxPoint start = preview->m_scrolledWindow->ClientToScreen(wxPoint(100, 80));
    mouse.MouseMove(start);
    PumpEvents();
    mouse.MouseDown();
    ASSERT_TRUE(WaitUntil([&] { return preview->m_bitmapStatic->HasCapture(); }));
    // The picture moves with the view under the mouse; each step must still
    // move the view by exactly the mouse's travel.
    for (int step = 1; step <= 3; ++step)
    {
        mouse.MouseMove(start - wxPoint(10 * step, 5 * step));
        const wxPoint expected(100 + 10 * step, 50 + 5 * step);
        EXPECT_TRUE(WaitUntil([&] { return ViewStart() == expected; }))
            << "step " << step << ": " << ViewStart().x << "," << ViewStart().y;
    }
    mouse.MouseUp();
    EXPECT_TRUE(WaitUntil([&] { return !preview->m_bitmapStatic->HasCapture(); }));
}

// A real Escape through the X server hides the window as its close box
// does: as shown, after a click on the picture, and shown once more.
TEST_F(ImagePreviewTest, RealEscapeHidesTheWindowLikeItsCloseBox)
{
    for (const bool clickFirst : {false, true, false})
    {
        SCOPED_TRACE(clickFirst ? "after a click on the picture" : "as shown");
        ShowForDragging(320, 240);
        ASSERT_TRUE(ActivateWindow(*preview));
        EXPECT_TRUE(WaitUntil([&] { return FocusIsInside(*preview); }));
        if (clickFirst)
        {
            ASSERT_TRUE(ClickWithMouse(*preview->m_bitmapStatic));
            EXPECT_TRUE(WaitUntil([&] { return !preview->m_bitmapStatic->HasCapture(); }));
            EXPECT_TRUE(FocusIsInside(*preview));
        }
        const wxBitmap* shown = preview->m_bitmapStatic->m_bitmap;
        PressKey(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !preview->IsShown(); }));
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(preview));
        EXPECT_EQ(preview->m_bitmapStatic->m_bitmap, shown);
    }
}
