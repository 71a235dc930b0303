// Choosing the camera when several are attached.
#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "camera/CameraSelectionDlg.h"
#include "sdk/CameraSdk.h"
#include "gui/dialog_driver.h"
#include "sdk/SimulatedCamera.h"
#include "support/GuiTestHarness.h"
#include "support/RealInput.h"

#include <wx/choice.h>
#include <wx/frame.h>

#include <memory>

namespace {

// Fixture that connects a CCamera to simulated bodies and has ModalRecorder answer the selection
// dialog in place of a user. The simulator's state is global, so it is reset on both sides of a
// test. A test attaches bodies, sets an answer, then calls Connect; the order of attaching is the
// order the dialog lists them in.
class CameraSelection : public testing::Test
{
protected:
    void SetUp() override
    {
        sdksim::Reset();
        EdsInitializeSDK();
        m_frame = new wxFrame(nullptr, wxID_ANY, "owner");
    }
    void TearDown() override
    {
        // The camera goes first, because it was built with m_frame and works through the SDK, and
        // both are taken down below.
        m_camera.reset();
        m_frame->Destroy();
        // Destroy only queues a top-level window for deletion, so events are pumped to let the
        // frame go before the next test.
        PumpEvents();
        EdsTerminateSDK();
        sdksim::Reset();
    }

    // Turns the int that CCamera::Connect throws on failure into false; an exception of another
    // type passes through and fails the test. m_camera is set even when this returns false.
    bool Connect()
    {
        m_camera = std::make_unique<CCamera>(nullptr, m_frame);
        try
        {
            m_camera->Connect();
            return true;
        }
        catch (int)
        {
            return false;
        }
    }

    // Answers the selection dialog by choosing an entry and pressing OK.
    void ChooseEntry(int entry)
    {
        // The handler runs later, inside Connect, so entry is captured by value. The texts and the
        // preselected index are read before SetSelection changes the choice. A dialog of another
        // type gets -1 and records nothing.
        m_recorder.SetHandler([this, entry](wxDialog* dialog) {
            auto* selection = dynamic_cast<CCameraSelectionDlg*>(dialog);
            if (!selection)
                return -1;
            for (unsigned i = 0; i < selection->m_cameraChoice->GetCount(); ++i)
                m_entries.push_back(selection->m_cameraChoice->GetString(i));
            m_firstSelected = selection->m_cameraChoice->GetSelection();
            selection->m_cameraChoice->SetSelection(entry);
            return int(wxID_OK);
        });
    }

    ModalRecorder m_recorder;
    wxFrame* m_frame = nullptr;
    std::unique_ptr<CCamera> m_camera;
    std::vector<wxString> m_entries;
    // Differs from wxNOT_FOUND (-1), so a handler that never ran can be told from a choice with
    // nothing selected.
    int m_firstSelected = -2;
};

}  // namespace

TEST_F(CameraSelection, NoCameraOrOneCameraShowsNoDialog)
{
    EXPECT_FALSE(Connect());
    EXPECT_TRUE(m_recorder.Dialogs().empty());

    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 40D"));
    EXPECT_TRUE(Connect());
    EXPECT_TRUE(m_recorder.Dialogs().empty());
    EXPECT_EQ(m_camera->m_productName, "Canon EOS 40D");
}

TEST_F(CameraSelection, CancelTakesTheFirstCamera)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
    m_recorder.QueueAnswer(wxID_CANCEL);
    ASSERT_TRUE(Connect());
    ASSERT_EQ(m_recorder.Dialogs().size(), 1u);
    EXPECT_EQ(m_recorder.Dialogs()[0].className, "CCameraSelectionDlg");
    EXPECT_EQ(m_recorder.Dialogs()[0].title, "Camera Selection");
    EXPECT_EQ(m_camera->m_productName, "Canon EOS 5D Mark II");
    // The dialog's references to the cameras are all given back.
    m_camera.reset();
    // The camera's own references are gone by now, so an object still listed here would have been
    // left over from the selection.
    EXPECT_TRUE(sdksim::LiveObjects().empty());
}

TEST_F(CameraSelection, OkTakesTheSelectedCamera)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 40D"));
    // Entries count from 0, so 2 is the third body attached, the 40D.
    ChooseEntry(2);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(m_entries, (std::vector<wxString>{"Canon EOS 5D Mark II", "Canon EOS 7D", "Canon EOS 40D"}));
    EXPECT_EQ(m_firstSelected, 0);
    EXPECT_EQ(m_camera->m_productName, "Canon EOS 40D");
    EXPECT_TRUE(m_camera->m_is40D);
}

// A camera whose description cannot be read has no entry; the entries
// after it still name their own cameras.
TEST_F(CameraSelection, UnreadableCameraHasNoEntryAndTheOthersKeepTheirIndex)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 40D"));
    // Only one call fails, so the 7D and 40D are still listed. The 7D is then entry 0 but the
    // second body attached; using the entry number directly as a camera index would connect the 5D
    // Mark II.
    sdksim::FailCall("EdsGetDeviceInfo", kEdsErr_DeviceNotFound, 1);  // the first camera's
    ChooseEntry(0);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(m_entries, (std::vector<wxString>{"Canon EOS 7D", "Canon EOS 40D"}));
    EXPECT_EQ(m_camera->m_productName, "Canon EOS 7D");
    m_camera.reset();
    EXPECT_TRUE(sdksim::LiveObjects().empty());
}

TEST_F(CameraSelection, NoReadableCameraTakesTheFirstWithoutDialog)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
    // Two failures, one for each attached body, leave the dialog nothing to list.
    sdksim::FailCall("EdsGetDeviceInfo", kEdsErr_DeviceNotFound, 2);
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(m_recorder.Dialogs().empty());
    EXPECT_EQ(m_camera->m_productName, "Canon EOS 5D Mark II");
}

TEST_F(CameraSelection, DialogLayout)
{
    // Built directly and never run, with no body attached, so the choice must be empty.
    CCameraSelectionDlg dialog(m_frame);
    EXPECT_EQ(dialog.GetId(), 10217);
    EXPECT_EQ(dialog.GetTitle(), "Camera Selection");
    ASSERT_NE(dialog.m_cameraChoice, nullptr);
    EXPECT_EQ(dialog.m_cameraChoice->GetId(), 10218);
    EXPECT_EQ(dialog.m_cameraChoice->GetCount(), 0u);
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    // This style keeps the dialog's command events from travelling on to its parent window.
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
}

// Real keys typed to the dialog as it opens, the second camera selected:
// Return is OK and takes it, Escape and the close box are Cancel and take
// the first.
TEST_F(CameraSelection, ReturnTakesTheSelectedCameraEscapeAndTheCloseBoxTheFirst)
{
    const struct
    {
        DialogEnd end;
        const char* connected;
    } cases[] = {
        {DialogEnd::ReturnKey, "Canon EOS 7D"},
        {DialogEnd::EscapeKey, "Canon EOS 5D Mark II"},
        {DialogEnd::CloseBox, "Canon EOS 5D Mark II"},
    };
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 5D Mark II"));
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.connected);
        bool connected = false;
        // RunDialog returns only after Connect has, so connected is final below. The steps run
        // inside the dialog's modal loop, and c.end is applied after they pass.
        const DialogRun run = RunDialog(
            m_recorder, [&] { connected = Connect(); },
            [](wxDialog& dialog) {
                auto* selection = dynamic_cast<CCameraSelectionDlg*>(&dialog);
                // A fatal assertion leaves only this lambda; RunDialog reports the failure again
                // and cancels the dialog, so the run still ends.
                ASSERT_NE(selection, nullptr);
                // The second camera is selected in every case, so Escape and the close box
                // connecting the first shows that Cancel ignores the selection.
                selection->m_cameraChoice->SetSelection(1);
                ASSERT_TRUE(ActivateWindow(dialog));
                // A typed key goes to whichever window has the focus, so the focus must be in the
                // dialog before Return or Escape is sent.
                EXPECT_TRUE(WaitUntil([&] { return FocusIsInside(dialog); }));
            },
            c.end);
        EXPECT_TRUE(run.Ok()) << run.failure;
        ASSERT_TRUE(connected);
        EXPECT_EQ(m_camera->m_productName, c.connected);
        // Without this, the next Connect would construct its new camera while the old one still
        // existed.
        m_camera.reset();
    }
}
