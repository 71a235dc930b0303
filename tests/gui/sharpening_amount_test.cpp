// The sharpening amount's validator on a real spin control: a stored
// amount outside 1 to 95 is shown and kept inside the range, and is what
// an invalid text falls back to.
#include <gtest/gtest.h>

#include "dialogs/SharpeningAmount.h"
#include "support/GuiTestHarness.h"

#include <wx/frame.h>

class SharpeningAmountTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "t");
        m_spin = new wxSpinCtrl(m_frame, wxID_ANY, "75", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, kSharpeningAmountMin, kSharpeningAmountMax, 75);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        PumpEvents();
    }

    wxFrame* m_frame = nullptr;
    wxSpinCtrl* m_spin = nullptr;
};

TEST_F(SharpeningAmountTest, AStoredAmountOutsideTheRangeIsBroughtIntoIt)
{
    const struct
    {
        int stored;
        int shown;
    } cases[] = {
        {0, 1}, {-5, 1}, {96, 95}, {200, 95}, {1, 1}, {95, 95}, {40, 40},
    };
    for (const auto& c : cases)
    {
        int amount = c.stored;
        m_spin->SetValidator(SharpeningAmountValidator(&amount));
        ASSERT_TRUE(m_spin->GetValidator()->TransferToWindow()) << c.stored;
        EXPECT_EQ(m_spin->GetValue(), c.shown) << c.stored;
        EXPECT_EQ(m_spin->GetTextValue(), wxString::Format("%d", c.shown)) << c.stored;

        // Handed back as shown, and so is what a text that is no amount
        // falls back to.
        ASSERT_TRUE(m_spin->GetValidator()->TransferFromWindow()) << c.stored;
        EXPECT_EQ(amount, c.shown) << c.stored;
        amount = c.stored;
        ASSERT_TRUE(m_spin->GetValidator()->TransferToWindow()) << c.stored;
        m_spin->SetValue("no amount");
        ASSERT_TRUE(m_spin->GetValidator()->TransferFromWindow()) << c.stored;
        EXPECT_EQ(amount, c.shown) << c.stored << " with \"" << m_spin->GetTextValue() << "\"";
    }
}
