// The about box: its title, its page from the main window, and links that
// open outside it, web addresses only.
#include "gui/dialog_driver.h"
#include "gui/mainwindow_fixture.h"

#include "app/OpenInBrowser.h"
#include "dialogs/AboutVarlen.h"
#include "mainwindow/WebAddresses.h"

#include <wx/html/htmlwin.h>

namespace {

class AboutBoxTest : public BrowserRecordingTest
{
protected:
    // A click on a link of the page with this target.
    static void ClickLink(AboutVarlen& about, const wxString& href)
    {
        // The event carries the page window's id and object, as a real click would. Being a
        // command event, it can travel from that window up to a handler in the dialog.
        // ProcessEvent runs it at once, so the caller can check the outcome on the next line.
        wxHtmlLinkInfo link(href);
        wxHtmlLinkEvent click(AboutVarlen::ID_ABOUT_HTML_WINDOW, link);
        click.SetEventObject(about.m_htmlWindow);
        about.m_htmlWindow->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(AboutBoxTest, TheCommandShowsTheProductPageUnderItsOwnTitle)
{
    Open();
    const DialogRun run = RunMenuDialog(
        m_boxes, *m_window, wxID_ABOUT,
        [](wxDialog& dialog) {
            // A failed ASSERT leaves just this lambda, which is enough to protect the uses of the
            // pointer below; the checks after the run still take place.
            auto* about = dynamic_cast<AboutVarlen*>(&dialog);
            ASSERT_NE(about, nullptr);
            const wxString text = about->m_htmlWindow->ToText();
            EXPECT_TRUE(text.Contains("Varlen for Mac OS X")) << text;
            EXPECT_TRUE(text.Contains("Version: 1.1.3")) << text;
            EXPECT_TRUE(text.Contains(kMakerWebSite)) << text;
            // The one button is a Cancel button labelled Close, with no OK beside it. That is why
            // the run ends through Cancel and expects wxID_CANCEL.
            EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "Close");
            EXPECT_EQ(dialog.FindWindow(wxID_OK), nullptr);
        },
        DialogEnd::Cancel);
    EXPECT_TRUE(run.Ok()) << run.failure;
    EXPECT_EQ(run.className, "AboutVarlen");
    EXPECT_EQ(run.title, "About Varlen for Mac");
    EXPECT_EQ(run.returnCode, wxID_CANCEL);
}

TEST_F(AboutBoxTest, EscapeAndTheCloseBoxEndItToo)
{
    Open();
    for (DialogEnd end : {DialogEnd::Escape, DialogEnd::CloseBox})
    {
        // No check runs inside the box here; what counts is that both ways out give the same
        // return code as the button.
        const DialogRun run = RunMenuDialog(m_boxes, *m_window, wxID_ABOUT, nullptr, end);
        EXPECT_TRUE(run.Ok()) << int(end) << ": " << run.failure;
        EXPECT_EQ(run.returnCode, wxID_CANCEL);
    }
}

TEST_F(AboutBoxTest, TheTitleIsItsOwnWhateverTheCaption)
{
    Open();
    AboutVarlen about(m_window, ID_ABOUT_DIALOG, "Some other caption");
    EXPECT_EQ(about.GetTitle(), "About Varlen for Mac");
}

TEST_F(AboutBoxTest, LinksOpenOutsideTheBoxOnlyForWebAddresses)
{
    const struct
    {
        const char* href;
        bool opens;
    } cases[] = {
        {kMakerWebSite, true},
        {"http://example.org/page", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"upgrade.php", false},
        {"--help", false},
        {"", false},
    };
    Open();
    AboutVarlen about(m_window, ID_ABOUT_DIALOG);
    about.m_htmlWindow->SetPage(AboutPage());
    // Taken once before any click, as the text each case is compared with.
    const wxString page = about.m_htmlWindow->ToText();
    for (const auto& c : cases)
    {
        // Emptied for each case, so an address opened by an earlier link cannot pass for this
        // one's.
        m_opened.clear();
        ClickLink(about, c.href);
        if (c.opens)
        {
            ASSERT_EQ(m_opened.size(), 1u) << c.href;
            EXPECT_EQ(m_opened[0], c.href);
        }
        else
        {
            EXPECT_TRUE(m_opened.empty()) << c.href;
        }
        // Checked for opened and refused links alike: neither may replace the page inside the box.
        EXPECT_EQ(about.m_htmlWindow->ToText(), page) << c.href;
    }
}

TEST(AboutPageTest, ThePageLinksTheMakersSiteOnce)
{
    const wxString page = AboutPage();
    // The version stands here and in the menu test above, so a new version number has to change
    // both.
    EXPECT_TRUE(page.StartsWith("<html><body><p><b>Varlen for Mac OS X</b><br>Version: 1.1.3</p>")) << page;
    EXPECT_TRUE(page.EndsWith("</body></html>")) << page;
    const wxString link = wxString("<a href=\"") + kMakerWebSite + "\">";
    EXPECT_NE(page.Find(link), wxNOT_FOUND) << page;
    // Replace changes the string and returns how many matches it replaced, so it works on a copy
    // and the page stays whole for the failure text. One match, together with the link found
    // above, means the maker's link is the only one.
    wxString links = page;
    EXPECT_EQ(links.Replace("<a ", ""), 1u) << page;
}

}  // namespace
