// varlen-test: sanitize
// The stand-in's live view through the calls the program makes: frames only
// with output to the computer, real JPEGs of the scene at the zoom and
// focus the body has, header values as they stood when the frame was made.
#include <gtest/gtest.h>

#include "image/JpegDecoder.h"
#include "support/Eventually.h"
#include "support/StandInFixture.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What one Fetch brings back. After a failed download only the result is meaningful; zoom 0 and
// position -1, -1 differ from the 1 and 0 of an unmagnified frame, so a value never read stands
// out.
struct Frame
{
    EdsError result = kEdsErr_OK;
    std::vector<uint8_t> bytes;
    uint32_t zoom = 0;
    EdsPoint position = {-1, -1};
    std::vector<uint32_t> histogram;   // 256 x (Y, R, G, B)
};

// Keeps one memory stream and the live view image made on it. Start opens a body and creates both,
// Fetch downloads into them repeatedly, and ReleaseImage gives them back. A second Start needs
// ReleaseImage first, because it overwrites both references.
class SdkLiveView : public StandInTest
{
protected:
    void SetUp() override
    {
        FreshStandIn();
        UseTestClock();
    }
    void TearDown() override
    {
        ReleaseImage();
        StandInTest::TearDown();
    }

    // With output 0 nothing is written, so the body keeps the output it opened with. The
    // assertions here end only Start itself, which is why tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void Start(const std::string& body, uint32_t output = kEdsEvfOutputDevice_PC, bool deterministic = true)
    {
        ASSERT_NO_FATAL_FAILURE(Open(body, deterministic));
        UseTestClock();
        ASSERT_EQ(EdsCreateMemoryStream(1024, &m_stream), kEdsErr_OK);
        ASSERT_EQ(EdsCreateEvfImageRef(m_stream, &m_image), kEdsErr_OK);
        if (output)
        {
            ASSERT_EQ(Write(kEdsPropID_Evf_OutputDevice, output), kEdsErr_OK);
        }
    }
    // Can be called repeatedly, since both references are cleared: some tests call it themselves
    // and TearDown calls it again.
    void ReleaseImage()
    {
        if (m_image)
            EdsRelease(m_image);
        if (m_stream)
            EdsRelease(m_stream);
        m_image = m_stream = nullptr;
    }

    EdsError Write(EdsPropertyID id, uint32_t value)
    {
        return EdsSetPropertyData(m_camera, id, 0, 4, &value);
    }
    EdsError WritePosition(int32_t x, int32_t y)
    {
        EdsPoint point = {x, y};
        return EdsSetPropertyData(m_camera, kEdsPropID_Evf_ZoomPosition, 0, sizeof point, &point);
    }
    EdsError Command(EdsCameraCommand command, EdsInt32 parameter)
    {
        return EdsSendCommand(m_camera, command, parameter);
    }

    // The image was created on m_stream, so downloading into the image fills the stream, from
    // which the JPEG is read. The checks are EXPECT because gtest's ASSERT cannot be used in a
    // function that returns a value.
    Frame Fetch()
    {
        Frame frame;
        frame.result = EdsDownloadEvfImage(m_camera, m_image);
        if (frame.result != kEdsErr_OK)
            return frame;
        void* pointer = nullptr;
        EdsUInt64 length = 0;
        EXPECT_EQ(EdsGetPointer(m_stream, &pointer), kEdsErr_OK);
        EXPECT_EQ(EdsGetLength(m_stream, &length), kEdsErr_OK);
        // Copied, because the next download goes into the same stream while tests still compare
        // earlier frames.
        if (pointer)
            frame.bytes.assign(static_cast<uint8_t*>(pointer), static_cast<uint8_t*>(pointer) + length);
        EXPECT_EQ(EdsGetPropertyData(m_image, kEdsPropID_Evf_Zoom, 0, 4, &frame.zoom), kEdsErr_OK);
        EXPECT_EQ(EdsGetPropertyData(m_image, kEdsPropID_Evf_ZoomPosition, 0, 8, &frame.position), kEdsErr_OK);
        // 256 levels of four 32-bit counts make 1024 entries, the 4096 bytes asked for below.
        frame.histogram.resize(1024);
        EXPECT_EQ(EdsGetPropertyData(m_image, kEdsPropID_Evf_Histogram, 0, 4096, frame.histogram.data()),
                  kEdsErr_OK);
        return frame;
    }

    EdsStreamRef m_stream = nullptr;
    EdsEvfImageRef m_image = nullptr;
};

RgbPicture Decode(const Frame& frame)
{
    return DecodeJpegPicture(frame.bytes.data(), frame.bytes.size(), nullptr, 0, 1024, 680, false, 0, false);
}

std::vector<uint8_t> PixelsOf(const RgbPicture& picture)
{
    return std::vector<uint8_t>(picture.Pixels(), picture.Pixels() + RgbPicture::ByteSize(picture.Width(),
                                                                                            picture.Height()));
}

// Mean absolute difference of neighbouring pixels' green: high when sharp.
double Sharpness(const RgbPicture& picture)
{
    // Leaves out the top 40 and bottom 60 rows and the right 80 columns, and takes every third
    // row. A 1024 x 680 frame gives 194 rows of 943 differences, 182,942 in all.
    double sum = 0;
    int count = 0;
    for (int y = 40; y < picture.Height() - 60; y += 3)
        for (int x = 1; x < picture.Width() - 80; ++x, ++count)
            sum += std::abs(int(picture.Pixel(x, y)[1]) - int(picture.Pixel(x - 1, y)[1]));
    // A picture too small for these margins compares nothing and yields 0 instead of dividing by
    // zero.
    return count ? sum / count : 0;
}

double MeanLevel(const RgbPicture& picture)
{
    // Red, green and blue bytes weigh the same here, so this is not luminance and matches the Y
    // histogram only roughly.
    double sum = 0;
    const size_t bytes = RgbPicture::ByteSize(picture.Width(), picture.Height());
    for (size_t i = 0; i < bytes; ++i)
        sum += picture.Pixels()[i];
    return sum / double(bytes);
}

uint64_t Sum(const std::vector<uint32_t>& histogram, int channel)
{
    // The four channels are interleaved by level: green (channel 2) at level 3 is entry 3 * 4 + 2
    // = 14. The histogram must be filled; that of a failed frame is empty and cannot be indexed.
    uint64_t total = 0;
    for (int level = 0; level < 256; ++level)
        total += histogram[size_t(level) * 4 + size_t(channel)];
    return total;
}

double MeanOf(const std::vector<uint32_t>& histogram, int channel)
{
    double weighted = 0;
    for (int level = 0; level < 256; ++level)
        weighted += double(level) * histogram[size_t(level) * 4 + size_t(channel)];
    return weighted / double(Sum(histogram, channel));
}

}  // namespace

TEST_F(SdkLiveView, FramesComeOnlyWhileTheComputerBitIsSet)
{
    const struct
    {
        uint32_t output;
        EdsError result;
    } cases[] = {
        {0, kEdsErr_ObjectNotReady},
        {kEdsEvfOutputDevice_TFT, kEdsErr_ObjectNotReady},
        {kEdsEvfOutputDevice_PC, kEdsErr_OK},
        {kEdsEvfOutputDevice_PC | kEdsEvfOutputDevice_TFT, kEdsErr_OK},
    };
    // Starts without any output so that the first row is not affected by an earlier write of the
    // computer bit.
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 50D", 0));
    for (const auto& c : cases)
    {
        ASSERT_EQ(Write(kEdsPropID_Evf_OutputDevice, c.output), kEdsErr_OK);
        const Frame frame = Fetch();
        EXPECT_EQ(frame.result, c.result) << c.output;
        if (c.result != kEdsErr_OK)
            continue;
        const RgbPicture picture = Decode(frame);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.Width(), 1024);
        EXPECT_EQ(picture.Height(), 680);
        // The screen bit stays the photographer's, apart from the computer's.
        EXPECT_EQ(sdksim::Status(m_name).evfOutputDevice, c.output);
    }
    // Only the two rows with the computer bit count as served; the refused downloads leave the
    // number alone.
    EXPECT_EQ(sdksim::Status(m_name).framesServed, 2u);
}

TEST_F(SdkLiveView, EachFrameCarriesItsOwnCounterSoAStalledStreamShows)
{
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 5D Mark II"));
    for (uint32_t n = 1; n <= 3; ++n)
    {
        const RgbPicture picture = Decode(Fetch());
        ASSERT_TRUE(picture.IsOk());
        // The number is read back from the decoded pixels, so it has to survive JPEG compression.
        // It is 1 for the first frame.
        EXPECT_EQ(sdksim::ReadFrameCounter(PixelsOf(picture), picture.Width(), picture.Height()), n);
    }
}

TEST_F(SdkLiveView, HeaderValuesAreThoseTheFrameWasMadeWith)
{
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 5D Mark II"));
    Frame first = Fetch();
    ASSERT_EQ(first.result, kEdsErr_OK);
    EXPECT_EQ(first.zoom, 1u);
    // These three writes change the body after the first frame was made; the image must go on
    // reporting the old values until the next download.
    ASSERT_EQ(Write(kEdsPropID_Evf_Zoom, 5), kEdsErr_OK);
    ASSERT_EQ(WritePosition(1000, 600), kEdsErr_OK);
    ASSERT_EQ(Write(kEdsPropID_Evf_DepthOfFieldPreview, 1), kEdsErr_OK);

    // Read again from the same frame: unchanged until the next one is made.
    uint32_t zoom = 0;
    ASSERT_EQ(EdsGetPropertyData(m_image, kEdsPropID_Evf_Zoom, 0, 4, &zoom), kEdsErr_OK);
    EXPECT_EQ(zoom, 1u);
    EdsPoint position = {-1, -1};
    ASSERT_EQ(EdsGetPropertyData(m_image, kEdsPropID_Evf_ZoomPosition, 0, 8, &position), kEdsErr_OK);
    EXPECT_EQ(position.x, 0);

    const Frame next = Fetch();
    ASSERT_EQ(next.result, kEdsErr_OK);
    EXPECT_EQ(next.zoom, 5u);
    EXPECT_EQ(next.position.x, 1000);
    EXPECT_EQ(next.position.y, 600);
    // The histogram counts the frame's own pixels, each once in each
    // channel, and the stopped-down frame is darker.
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(Sum(next.histogram, channel), 1024u * 680u) << channel;
    // The preview has to take at least a fifth off the mean luminance, so a slight difference
    // between two frames is not enough.
    EXPECT_LT(MeanOf(next.histogram, 0), MeanOf(first.histogram, 0) * 0.8);
    // Ties the histogram to the pixels actually sent. The margin of 12 allows for luminance
    // against a plain mean of the three colours, and for JPEG loss.
    EXPECT_NEAR(MeanOf(next.histogram, 0), MeanLevel(Decode(next)), 12.0);
}

TEST_F(SdkLiveView, ZoomPositionsAreClampedInTheBodysZoomSpaceAndLoggedWithBothWords)
{
    // The furthest position kept is the full size less a fifth, rounded down. For 5616 x 3744 the
    // fifth is 1123 x 748, so 9000, 9000 becomes 4493, 2996; negative values become 0.
    const struct
    {
        const char* body;
        int32_t x, y;
        int32_t keptX, keptY;
    } cases[] = {
        {"Canon EOS 5D Mark II", 1000, 700, 1000, 700},
        {"Canon EOS 5D Mark II", -40, -1, 0, 0},
        {"Canon EOS 5D Mark II", 9000, 9000, 5616 - 1123, 3744 - 748},
        {"Canon EOS 450D", 4000, 2800, 4272 - 854, 2848 - 569},
        {"Canon EOS-1D Mark IV", 4896, 3264, 3888 - 777, 2592 - 518},   // zoom space of the smaller table
    };
    for (const auto& c : cases)
    {
        // The image and stream belong to the previous body and must go before Start creates new
        // ones.
        ReleaseImage();
        Disconnect();
        ASSERT_NO_FATAL_FAILURE(Start(c.body));
        sdksim::ClearCalls();
        ASSERT_EQ(WritePosition(c.x, c.y), kEdsErr_OK);
        // The log keeps the words as written, before clamping and as unsigned 32-bit values: -40
        // is logged as 4294967256. Hence the cast through uint32_t before widening.
        EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData",
                                     {kEdsPropID_Evf_ZoomPosition, 0, 8, int64_t(uint32_t(c.x)), int64_t(uint32_t(c.y))}),
                  1u)
            << c.body << " " << c.x;
        const sdksim::BodyStatus status = sdksim::Status(c.body);
        EXPECT_EQ(status.evfZoomPosition.x, c.keptX) << c.body << " " << c.x;
        EXPECT_EQ(status.evfZoomPosition.y, c.keptY) << c.body << " " << c.x;
    }
}

TEST_F(SdkLiveView, TheMagnifiedFrameShowsTheFifthAroundTheZoomPositionWithFinerDetail)
{
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 5D Mark II"));
    // The lens at the scene's focus, so the detail is not blurred away.
    for (int i = 0; i < sdksim::kSceneFocusPosition; ++i)
        ASSERT_EQ(Command(kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Far1), kEdsErr_OK);
    // Taken before the zoom is written, to compare the same lens position at both magnifications.
    const RgbPicture whole = Decode(Fetch());
    ASSERT_EQ(Write(kEdsPropID_Evf_Zoom, 5), kEdsErr_OK);
    // A fifth inside the lattice cell of column 5, row 2, away from its mark.
    const int cellWidth = 5616 / sdksim::kSceneColumns, cellHeight = 3744 / sdksim::kSceneRows;
    ASSERT_EQ(WritePosition(5 * cellWidth + 10, 2 * cellHeight + 10), kEdsErr_OK);
    const Frame magnified = Fetch();
    ASSERT_EQ(magnified.zoom, 5u);
    const RgbPicture zoomed = Decode(magnified);
    ASSERT_TRUE(whole.IsOk() && zoomed.IsOk());
    uint8_t tint[3];
    sdksim::SceneCellColour(5, 2, tint);
    // Near the top-left of the magnified view, the cell's own tint (its
    // shading runs from 0.8 at the top of the cell).
    const unsigned char* sample = zoomed.Pixel(400, 60);
    // The view spans about 1123 x 748 sensor pixels, so pixel 400, 60 lies some 439 across and 66
    // down from the zoom position. The wide margin leaves room for shading and JPEG loss.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(sample[k], tint[k] * 0.8, 40.0) << k;
    // Merely enlarging the whole frame would bring neighbouring pixels closer together and lower
    // this measure, so the gain shows that the detail is really finer.
    EXPECT_GT(Sharpness(zoomed), Sharpness(whole) * 1.5);
}

TEST_F(SdkLiveView, SharpnessFollowsTheLensAndTheDepthOfFieldPreview)
{
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 7D"));
    ASSERT_EQ(Write(kEdsPropID_Evf_Zoom, 5), kEdsErr_OK);
    ASSERT_EQ(WritePosition(2000, 1200), kEdsErr_OK);
    // Steps the lens from wherever the last call left it until the status reports the wanted
    // position, then measures a new frame. Only one of the two loops has steps to make.
    auto sharpnessAt = [&](int lens) {
        while (sdksim::Status(m_name).lensFocusPosition < lens)
            EXPECT_EQ(Command(kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Far1), kEdsErr_OK);
        while (sdksim::Status(m_name).lensFocusPosition > lens)
            EXPECT_EQ(Command(kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Near1), kEdsErr_OK);
        return Sharpness(Decode(Fetch()));
    };
    const int focus = sdksim::kSceneFocusPosition;
    const double sharp = sharpnessAt(focus);
    const double near = sharpnessAt(focus - 10);
    // On the other side of the focus and further off, 25 steps against 10, so it must come out
    // more blurred than the near position.
    const double far = sharpnessAt(focus + 25);
    EXPECT_GT(sharp, near * 1.3);
    EXPECT_GT(near, far);
    ASSERT_EQ(Write(kEdsPropID_Evf_DepthOfFieldPreview, 1), kEdsErr_OK);
    // Darkening shrinks pixel differences as well, so the measure is divided by 0.6 before
    // comparing. If near were 10, the darker frame would need more than 7.2.
    EXPECT_GT(sharpnessAt(focus - 10) / 0.6, near * 1.2);   // deeper sharpness, for all the darker frame
}

TEST_F(SdkLiveView, AutofocusFocusesAtOnceInQuickModeAndOverASecondInLiveMode)
{
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 5D Mark II"));
    const int focus = sdksim::kSceneFocusPosition;

    // Quick mode: the mirror drops, frames are busy for about a second.
    ASSERT_EQ(Write(kEdsPropID_Evf_AFMode, 0), kEdsErr_OK);
    ASSERT_EQ(Command(kEdsCameraCommand_DoEvfAf, 1), kEdsErr_OK);
    EXPECT_EQ(sdksim::Status(m_name).lensFocusPosition, focus);
    EXPECT_EQ(Fetch().result, kEdsErr_DeviceBusy);
    // The clock is moved by hand: still busy at 900 ms and free at 1050 ms, which brackets the
    // second without waiting for it.
    sdksim::AdvanceClock(900);
    EXPECT_EQ(Fetch().result, kEdsErr_DeviceBusy);
    sdksim::AdvanceClock(150);
    EXPECT_EQ(Fetch().result, kEdsErr_OK);
    ASSERT_EQ(Command(kEdsCameraCommand_DoEvfAf, 0), kEdsErr_OK);
    EXPECT_FALSE(sdksim::Status(m_name).evfAfRunning);

    // Live mode: frames go on while the lens moves toward the focus.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Command(kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Near1), kEdsErr_OK);
    ASSERT_EQ(Write(kEdsPropID_Evf_AFMode, 1), kEdsErr_OK);
    ASSERT_EQ(Command(kEdsCameraCommand_DoEvfAf, 1), kEdsErr_OK);
    sdksim::AdvanceClock(500);
    EXPECT_EQ(Fetch().result, kEdsErr_OK);
    // The lens began 20 steps short, so half a second covers 10 of them; by 1100 ms it has arrived
    // and goes no further.
    EXPECT_EQ(sdksim::Status(m_name).lensFocusPosition, focus - 10);
    sdksim::AdvanceClock(600);
    EXPECT_EQ(Fetch().result, kEdsErr_OK);
    EXPECT_EQ(sdksim::Status(m_name).lensFocusPosition, focus);

    // Stopped half-way, the lens stays where it got to.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Command(kEdsCameraCommand_DriveLensEvf, kEdsEvfDriveLens_Far1), kEdsErr_OK);
    // Starts 20 steps beyond the focus. A quarter of a second covers 5 of them, leaving 15, and
    // the full second after the stop must add nothing.
    ASSERT_EQ(Command(kEdsCameraCommand_DoEvfAf, 1), kEdsErr_OK);
    sdksim::AdvanceClock(250);
    ASSERT_EQ(Command(kEdsCameraCommand_DoEvfAf, 0), kEdsErr_OK);
    sdksim::AdvanceClock(1000);
    EXPECT_EQ(Fetch().result, kEdsErr_OK);
    EXPECT_EQ(sdksim::Status(m_name).lensFocusPosition, focus + 15);
}

namespace {

// A download waiting half-way on the event thread.
EdsError DownloadHeld(EdsObjectEvent event, EdsBaseRef item, void*)
{
    if (event == kEdsObjectEvent_DirItemRequestTransfer)
    {
        EdsDirectoryItemInfo info;
        EdsStreamRef stream = nullptr;
        // The stream is created only once the item's information has been read, so it needs
        // releasing only inside this block.
        if (EdsGetDirectoryItemInfo(item, &info) == kEdsErr_OK && EdsCreateMemoryStream(0, &stream) == kEdsErr_OK)
        {
            // Waits here while downloads are held, which keeps the event thread inside this
            // handler until the test lets go.
            EdsDownload(item, info.size, stream);
            EdsDownloadComplete(item);
            EdsRelease(stream);
        }
    }
    // Runs for every event, including those that are not transfers, because the handler has to
    // give back the reference it was passed.
    EdsRelease(item);
    return kEdsErr_OK;
}

}  // namespace

TEST_F(SdkLiveView, NoFrameDuringAShotOrADownload)
{
    // Events delivered as they come: the download runs on the event thread.
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 40D", kEdsEvfOutputDevice_PC, false));
    // Registered before the shot, so that the transfer request finds a handler.
    ASSERT_EQ(EdsSetObjectEventHandler(m_camera, kEdsObjectEvent_All, DownloadHeld, nullptr), kEdsErr_OK);
    uint32_t host = kEdsSaveTo_Host;
    ASSERT_EQ(EdsSetPropertyData(m_camera, kEdsPropID_SaveTo, 0, 4, &host), kEdsErr_OK);

    ASSERT_EQ(Command(kEdsCameraCommand_TakePicture, 0), kEdsErr_OK);
    EXPECT_EQ(Fetch().result, kEdsErr_DeviceBusy);
    // Must come before the clock moves: that is what brings on the transfer, and an unheld
    // download could be over before it is checked.
    sdksim::HoldDownloadsHalfway(true);
    sdksim::AdvanceClock(1000);
    // The download runs on another thread, so its arrival at the half-way point is polled for.
    ASSERT_TRUE(Eventually([] { return sdksim::DownloadsWaiting() == 1; }));
    EXPECT_EQ(Fetch().result, kEdsErr_DeviceBusy);
    sdksim::HoldDownloadsHalfway(false);
    // Letting go does not mean the download has ended; without this wait the last Fetch could
    // still meet a busy body.
    sdksim::WaitUntilEventsDelivered();
    EXPECT_EQ(Fetch().result, kEdsErr_OK);
}

TEST_F(SdkLiveView, FaultsOnDemand)
{
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 550D"));
    const struct
    {
        const char* what;
        sdksim::FrameMaker maker;
        bool decodes;
    } makers[] = {
        {"the body's own", nullptr, true},
        {"truncated", [](const sdksim::EvfFrameInfo&, const std::vector<uint8_t>& jpeg) {
             return std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 3));
         }, false},
        {"not a JPEG", [](const sdksim::EvfFrameInfo&, const std::vector<uint8_t>&) {
             return std::vector<uint8_t>(5000, 0x42);
         }, false},
        {"empty", [](const sdksim::EvfFrameInfo&, const std::vector<uint8_t>&) { return std::vector<uint8_t>(); },
         false},
        {"short", [](const sdksim::EvfFrameInfo&, const std::vector<uint8_t>&) {
             return std::vector<uint8_t>{0xFF, 0xD8, 0xFF};
         }, false},
    };
    for (const auto& m : makers)
    {
        sdksim::SetFrameMaker(m.maker);
        const Frame frame = Fetch();
        // Spoilt bytes do not make the download fail; the damage shows only when the frame is
        // decoded.
        ASSERT_EQ(frame.result, kEdsErr_OK) << m.what;
        bool decoded = false;
        // A bad frame may be reported by a thrown wxString or by a picture that is not IsOk.
        // Either leaves decoded false.
        try
        {
            decoded = Decode(frame).IsOk();
        }
        catch (const wxString&)
        {
        }
        EXPECT_EQ(decoded, m.decodes) << m.what;
    }
    sdksim::SetFrameMaker(nullptr);

    sdksim::FailCall("EdsDownloadEvfImage", kEdsErr_DeviceBusy, 1);
    EXPECT_EQ(Fetch().result, kEdsErr_DeviceBusy);
    EXPECT_EQ(Fetch().result, kEdsErr_OK);
    // Armed after the last Fetch, because Fetch reads the zoom position too and would use up the
    // single failure.
    sdksim::FailRead(kEdsPropID_Evf_ZoomPosition, kEdsErr_PropertyUnavailable, 1);
    EdsPoint position;
    EXPECT_EQ(EdsGetPropertyData(m_image, kEdsPropID_Evf_ZoomPosition, 0, 8, &position),
              kEdsErr_PropertyUnavailable);
}

TEST_F(SdkLiveView, NoReferenceIsLeftAfterRepeatedStarts)
{
    ASSERT_NO_FATAL_FAILURE(Start("Canon EOS 5D Mark II"));
    for (int round = 0; round < 3; ++round)
    {
        // The first round gives back the pair made by Start, and each later one the pair of the
        // round before.
        ReleaseImage();
        ASSERT_EQ(EdsCreateMemoryStream(1024, &m_stream), kEdsErr_OK);
        ASSERT_EQ(EdsCreateEvfImageRef(m_stream, &m_image), kEdsErr_OK);
        EXPECT_EQ(Fetch().result, kEdsErr_OK);
    }
    ReleaseImage();
    Disconnect();
    // Checked only after the image, stream and camera are given back, so anything still alive is a
    // reference that was lost.
    EXPECT_TRUE(sdksim::LiveObjects().empty()) << LiveObjectsText();
    EXPECT_TRUE(sdksim::LeaksAtTerminate().empty());
    ExpectReferencesUsedRightly();
}
