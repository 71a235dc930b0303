// The bitmap view and the image preview window, in real windows.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "image/MyBitmapStatic.h"
#include "support/GuiTestHarness.h"

#include <memory>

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
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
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
