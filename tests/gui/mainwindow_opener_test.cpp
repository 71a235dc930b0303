// The browser opener: only web addresses go to it, and tests can replace it.
#include <gtest/gtest.h>

#include "app/OpenInBrowser.h"

#include <vector>

namespace {

// The system's opener comes back even when a test stops early.
class OpenInBrowserTest : public testing::Test
{
protected:
    void TearDown() override { SetBrowserOpener(nullptr); }
};

}  // namespace

TEST_F(OpenInBrowserTest, PassesWebAddressesToTheOpener)
{
    std::vector<wxString> opened;
    SetBrowserOpener([&](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(OpenInBrowser("https://example.com/upgrade.php?id=x&build=Mar52010&product=varlenmac"));
    EXPECT_TRUE(OpenInBrowser("http://example.com/"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.com/upgrade.php?id=x&build=Mar52010&product=varlenmac");
}

TEST_F(OpenInBrowserTest, RefusesAnythingButAWebAddress)
{
    int calls = 0;
    SetBrowserOpener([&](const wxString&) {
        ++calls;
        return true;
    });
    for (const char* text : {"", "/etc/passwd", "file:///tmp/x", "-h", "; rm -rf /", "javascript:alert(1)"})
        EXPECT_FALSE(OpenInBrowser(text)) << text;
    EXPECT_EQ(calls, 0);
}
