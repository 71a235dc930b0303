// varlen-test: sanitize
// Pictures from the simulated camera to the disk: the name, the stamped
// orientation and comment, RAW+JPEG pairs, previews, write failures, card
// events, failed downloads, and every reference given back once.
#include "ShotFixture.h"

#include "camera/StringMap.h"
#include "image/Exif.h"
#include "sdk/builder/FileBuilder.h"

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <iterator>
#include <set>

namespace {

// Takes pictures with a camera object connected to the simulated SDK and compares what it posts
// with what lies on the disk. A test puts its settings in place, connects, then either shoots or
// offers a file by name and delivers the events; the sink collects the posted pictures and
// commands in order. Each posted picture carries its path, its bytes and an error text, and the
// tests check these against the files in the test folder. Tests that loop over cases call SetUp
// and TearDown themselves, on top of the calls the framework makes, so each case starts its
// numbering again at 0001.
bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

size_t FilesIn(const std::string& folder)
{
    wxArrayString names;
    // Without wxDIR_DIRS the search stays out of subfolders, so only files directly in the folder
    // count. Hidden files are included, so a leftover with a leading dot would show up too. The
    // size of the array is used because GetAllFiles itself returns -1 on failure, where this gives
    // 0.
    wxDir::GetAllFiles(wxString::FromUTF8(folder), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return names.size();
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CameraDownload : public ShotFixture
{
};

}  // namespace

TEST_F(CameraDownload, AShotIsSavedUnderItsNameWithTheUsersOrientationAndComment)
{
    SetDownloadOrientation(2);  // portrait, 90 degrees clockwise
    NamingSettings settings = m_settings;
    // The token stands for the short model name and the number follows the prefix, so a 5D Mark II
    // gives "5D_" and then "5D_0001.JPG".
    settings.filenamePrefix = "%T6_";
    settings.comment = wxString::FromUTF8("Studio \xC3\xA9, take 3");
    UseSettings(settings);
    Connect("Canon EOS 5D Mark II");

    Shoot();

    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), 1u);
    const std::string path = InFolder("5D_0001.JPG");
    EXPECT_EQ(images[0].exif.m_path, wxString::FromUTF8(path));
    EXPECT_TRUE(images[0].error.empty());
    std::vector<uint8_t> onDisk = ReadFile(path);
    ASSERT_FALSE(onDisk.empty());
    // The picture is posted as it was written: the stamped orientation and comment are in both
    // copies, not just in the file.
    EXPECT_EQ(onDisk, images[0].bytes);
    Exif written(onDisk.data(), onDisk.size());
    EXPECT_EQ(written.m_rotation, 90);
    EXPECT_EQ(written.m_comment, wxString::FromUTF8("Studio \xC3\xA9, take 3"));
    EXPECT_EQ(written.m_model, "Canon EOS 5D Mark II");
    EXPECT_FALSE(m_camera->IsDownloading());
    // This keeps the name the camera gave, not the name the picture was saved under.
    EXPECT_EQ(m_camera->m_lastCameraFilename, "IMG_0001.JPG");
    // Progress from 0 to 100 came before the picture.
    auto commands = m_sink.Commands(true);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), PostedCommand(WM_RELEASE_PROGRESS, 0));
    EXPECT_EQ(commands.back(), PostedCommand(WM_RELEASE_PROGRESS, 100));
    ExpectOnlyTheCameraHeld();
}

// The camera wrote 90 degrees; each setting of the main window stamps its own.
TEST_F(CameraDownload, EachOrientationSettingStampsItsRotation)
{
    const struct
    {
        int setting;
        int rotation;
    } cases[] = {{0, 0}, {1, 270}, {2, 90}, {3, 180}, {4, 90}};
    FileBuilder::ExifFields fields;
    // Orientation 6 in Exif means a turn of 90 degrees clockwise. Settings 0, 1 and 3 expect
    // something else, so they pass only if the value in the file was really rewritten.
    fields.orientation = 6;
    Connect("Canon EOS 40D");
    for (const auto& c : cases)
    {
        SetDownloadOrientation(c.setting);
        // The same camera name is offered five times. The files are therefore found through the
        // path posted with each picture, not through a number worked out here.
        OfferFile("Canon EOS 40D", "IMG_0001.JPG", FileBuilder::BuildJpeg(fields));
        sdksim::DeliverEvents();
    }
    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), std::size(cases));
    // Pictures are matched to settings by position, which relies on their being posted in the
    // order the files were offered. The size check above keeps the index within both lists.
    for (size_t i = 0; i < images.size(); ++i)
    {
        std::vector<uint8_t> onDisk = ReadFile(std::string(images[i].exif.m_path.utf8_str()));
        Exif written(onDisk.data(), onDisk.size());
        EXPECT_EQ(written.m_rotation, cases[i].rotation) << "setting " << cases[i].setting;
    }
}

TEST_F(CameraDownload, RawAndJpegShareOneNumberInEitherOrder)
{
    struct Case
    {
        bool jpegFirst;
        std::vector<std::string> cameraNames;
    };
    for (const Case& c : {Case{false, {"IMG_0001.CR2", "IMG_0001.JPG"}}, Case{true, {"IMG_0001.JPG", "IMG_0001.CR2"}}})
    {
        SetUp();
        ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 7D"));
        // With this quality each shot yields two files, a RAW and a JPEG, so the two shots below
        // must post four pictures.
        ASSERT_TRUE(sdksim::SetValue("Canon EOS 7D", kEdsPropID_ImageQuality, 0x00640013));
        sdksim::SetJpegBeforeRaw("Canon EOS 7D", c.jpegFirst);
        Connect("Canon EOS 7D");
        Shoot();
        Shoot();

        std::vector<ShotSink::Image> images = m_sink.Images();
        ASSERT_EQ(images.size(), 4u);
        // Whichever file comes first takes the next number and its partner reuses it. With the
        // JPEG first the four names run 0001.JPG, 0001.CR2, 0002.JPG, 0002.CR2.
        const char* const second = c.jpegFirst ? "0001.CR2" : "0001.JPG";
        const char* const first = c.jpegFirst ? "0001.JPG" : "0001.CR2";
        EXPECT_EQ(images[0].exif.m_path, wxString::FromUTF8(InFolder(first))) << c.jpegFirst;
        EXPECT_EQ(images[1].exif.m_path, wxString::FromUTF8(InFolder(second))) << c.jpegFirst;
        EXPECT_TRUE(images[2].exif.m_path.EndsWith(c.jpegFirst ? "0002.JPG" : "0002.CR2")) << images[2].exif.m_path;
        EXPECT_TRUE(images[3].exif.m_path.EndsWith(c.jpegFirst ? "0002.CR2" : "0002.JPG")) << images[3].exif.m_path;
        for (const ShotSink::Image& image : images)
            EXPECT_EQ(ReadFile(std::string(image.exif.m_path.utf8_str())), image.bytes);
        EXPECT_EQ(FilesIn(Folder()), 4u);
        ExpectOnlyTheCameraHeld();
        TearDown();
    }
}

// The transfer of a preview overtakes the command's return: the picture is
// still known as a preview and kept off the disk.
TEST_F(CameraDownload, APreviewIsShownButNeverWritten)
{
    // Connecting with 14 saves to both card and computer, so the single switch to the computer
    // alone that is counted further down belongs to the preview.
    Connect("Canon EOS 5D Mark II", 14);
    // The early transfer is switched on for this one call only, so the real shot later in the test
    // runs in the usual order.
    sdksim::SetTransferBeforeShotReturns(true);
    m_camera->TriggerReleaseThread(true);
    sdksim::SetTransferBeforeShotReturns(false);
    Settle();

    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FALSE(images[0].bytes.empty());
    // An empty path together with an empty error tells a picture that was deliberately not saved
    // from one whose saving failed.
    EXPECT_TRUE(images[0].exif.m_path.empty());
    EXPECT_TRUE(images[0].error.empty());
    EXPECT_EQ(FilesIn(Folder()), 0u);
    // It went to the computer only.
    EXPECT_EQ(sdksim::CountCalls("EdsSetPropertyData", {kEdsPropID_SaveTo, 0, 4, kEdsSaveTo_Host}), 1u);

    // The next real shot is saved.
    m_camera->m_previewRelease = false;
    m_camera->SetSaveTo(2);
    Shoot();
    images = m_sink.Images();
    ASSERT_EQ(images.size(), 2u);
    // The first real shot still gets 0001: the preview has used up no number.
    EXPECT_EQ(images[1].exif.m_path, wxString::FromUTF8(InFolder("0001.JPG")));
}

TEST_F(CameraDownload, AFolderThatCannotBeMadeSendsThePictureToTheUnsavedFolder)
{
    // A file where the folder should be refuses the picture also to root.
    const std::string blocker = InFolder("a-file");
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_TRUE(f); std::fclose(f); }
    NamingSettings settings = m_settings;
    // The folder would have to be made below a regular file, which the system refuses with
    // ENOTDIR. That is the reason expected with each picture.
    settings.directory = wxString::FromUTF8(blocker + "/pictures");
    UseSettings(settings);
    Connect("Canon EOS 40D");
    // Two shots show that the number moves on from 0001 to 0002 even though neither picture
    // reached the chosen folder.
    Shoot();
    Shoot();

    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), 2u);
    for (size_t i = 0; i < images.size(); ++i)
    {
        SCOPED_TRACE(i);
        const std::string name = i == 0 ? "0001.JPG" : "0002.JPG";
        const std::string unsaved = InFolder("home/Varlen-unsaved/" + name);
        // The path says where the picture really is, while the error text names the file that
        // could not be written. Both are needed, since the picture is not lost although the error
        // is reported.
        EXPECT_EQ(images[i].exif.m_path, wxString::FromUTF8(unsaved));
        EXPECT_EQ(ReadFile(unsaved), images[i].bytes);
        EXPECT_EQ(images[i].error, "Error writing file: " + settings.directory + "/" + name);
        EXPECT_EQ(images[i].errorReason, wxString::FromUTF8(std::strerror(ENOTDIR)));
    }
    ExpectOnlyTheCameraHeld();
}

// A disk too small for the picture: no truncated file stays, the picture
// is still handed over and the error told. A small tmpfs where it can be
// mounted; elsewhere a file-size limit, which binds root too but also
// every other folder.
TEST_F(CameraDownload, AFullDiskLeavesNoPartialFile)
{
    const std::string disk = InFolder("small-disk");
    ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
    // Mounting usually needs privileges. A refusal is no failure of the test, it only selects the
    // file-size limit below.
    const bool mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=200k") == 0;
    std::vector<uint8_t> large = FileBuilder::BuildJpeg(FileBuilder::ExifFields());
    // The padding makes the picture more than 400 KiB, too large for the 200 KiB disk as well as
    // for the 100 KiB limit.
    large.resize(large.size() + 400 * 1024, 0);
    sdksim::SetPictureMaker([&](const sdksim::ShotFile&) { return large; });
    NamingSettings settings = m_settings;
    settings.directory = wxString::FromUTF8(disk);
    UseSettings(settings);
    Connect("Canon EOS 20D");

    struct rlimit unlimited = {};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    // Exceeding the file-size limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with EFBIG instead and the camera code can handle it.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (!mounted)
    {
        struct rlimit small = unlimited;
        // Only the soft limit is lowered. The hard limit stays where it was, so the old value can
        // be restored afterwards without privileges.
        small.rlim_cur = 100 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    Shoot();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    // Limit and signal handler apply to the whole process, so both are put back right after the
    // shot, before any check can leave the test early.
    std::signal(SIGXFSZ, oldHandler);

    std::vector<ShotSink::Image> images = m_sink.Images();
    // The files must be counted before the disk is unmounted, because the contents of a tmpfs
    // vanish with it.
    size_t left = FilesIn(disk);
    if (mounted)
        ::umount(disk.c_str());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].bytes, large);
    EXPECT_EQ(images[0].error, "Error writing file: " + wxString::FromUTF8(disk + "/0001.JPG"));
    // The reason depends on which obstacle was in place: a full tmpfs reports ENOSPC, the size
    // limit EFBIG.
    EXPECT_EQ(images[0].errorReason, wxString::FromUTF8(std::strerror(mounted ? ENOSPC : EFBIG)));
    EXPECT_EQ(left, 0u);
    if (mounted)
    {
        // The fallback folder lies outside the small disk, so there is room for the whole picture
        // there.
        EXPECT_EQ(images[0].exif.m_path, wxString::FromUTF8(InFolder("home/Varlen-unsaved/0001.JPG")));
        EXPECT_EQ(ReadFile(InFolder("home/Varlen-unsaved/0001.JPG")), large);
    }
    else
    {
        EXPECT_EQ(FilesIn(InFolder("home")), 0u) << "no truncated picture in the fallback either";
    }
}

TEST_F(CameraDownload, AnExistingFileIsNeverReplaced)
{
    const std::string path = InFolder("taken.JPG");
    { std::FILE* f = std::fopen(path.c_str(), "w"); ASSERT_TRUE(f); std::fputs("mine", f); std::fclose(f); }
    const unsigned char bytes[] = {1, 2, 3};
    // The function returns 0 on success and otherwise an errno value. For a name already taken
    // that is EEXIST, and the old contents must still be there afterwards.
    EXPECT_EQ(WriteNewFile(wxString::FromUTF8(path), bytes, sizeof bytes), EEXIST);
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(WriteNewFile(wxString::FromUTF8(InFolder("new.JPG")), bytes, sizeof bytes), 0);
    EXPECT_EQ(ReadFile(InFolder("new.JPG")), (std::vector<uint8_t>{1, 2, 3}));
    // An empty path must fail, but which error it gives is left open.
    EXPECT_NE(WriteNewFile(wxString(), bytes, sizeof bytes), 0);
}

// A file name from the camera is made safe before it becomes a path.
TEST_F(CameraDownload, TheCamerasFileNameCannotLeaveTheFolder)
{
    NamingSettings settings = m_settings;
    // This token puts the camera's own file name into the saved name, which is how the dots and
    // slashes offered below get as far as the path.
    settings.filenamePrefix = "{cameraFilename}";
    UseSettings(settings);
    Connect("Canon EOS 40D");
    OfferFile("Canon EOS 40D", "../../x.JPG", FileBuilder::BuildJpeg(FileBuilder::ExifFields()));
    sdksim::DeliverEvents();

    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), 1u);
    // The checks below need a path to look at; an empty one would mean the picture was not saved
    // at all.
    ASSERT_FALSE(images[0].exif.m_path.empty()) << images[0].error;
    EXPECT_TRUE(images[0].exif.m_path.StartsWith(wxString::FromUTF8(Folder()) + "/"));
    // The prefix check alone would also accept the folder followed by "/../../x.JPG". Cutting off
    // just the folder keeps the slash after it, so a step upwards right at the start is found too.
    EXPECT_FALSE(images[0].exif.m_path.Mid(Folder().size()).Contains("/../"));
    // Exactly one file directly in the folder shows that the picture landed there and not in a
    // subfolder made from the slashes in its name.
    EXPECT_EQ(FilesIn(Folder()), 1u);
}

TEST_F(CameraDownload, KindOfEachFileFollowsTheNameBefore)
{
    struct Case
    {
        std::vector<std::string> names;
        std::vector<std::string> saved;
    };
    // A file shares the number before it when the camera's name is the same and only the kind
    // differs. Two JPEGs named 0001 and 0002 are separate shots and get two numbers. In the last
    // case the extension "cr2" still counts as RAW and is saved in capitals.
    const Case cases[] = {
        {{"IMG_0001.CR2", "IMG_0001.JPG"}, {"0001.CR2", "0001.JPG"}},
        {{"IMG_0001.JPG", "IMG_0002.JPG"}, {"0001.JPG", "0002.JPG"}},
        {{"IMG_0001.JPG", "IMG_0001.cr2"}, {"0001.JPG", "0001.CR2"}},
    };
    for (const Case& c : cases)
    {
        SetUp();
        Connect("Canon EOS 40D");
        // The contents are a JPEG even under a CR2 name, so the kind can only have come from the
        // name.
        for (const std::string& name : c.names)
            OfferFile("Canon EOS 40D", name, FileBuilder::BuildJpeg(FileBuilder::ExifFields()));
        sdksim::DeliverEvents();
        std::vector<ShotSink::Image> images = m_sink.Images();
        ASSERT_EQ(images.size(), c.saved.size());
        for (size_t i = 0; i < c.saved.size(); ++i)
            EXPECT_EQ(images[i].exif.m_path, wxString::FromUTF8(InFolder(c.saved[i]))) << c.names[i];
        TearDown();
    }
}

// The paired JPEG sets the progress back to 0, so a waiting bracketing
// series waits for it too.
TEST_F(CameraDownload, PairedJpegRestartsTheProgress)
{
    Connect("Canon EOS 40D");
    OfferFile("Canon EOS 40D", "IMG_0001.CR2", FileBuilder::BuildCr2(FileBuilder::ExifFields()));
    sdksim::DeliverEvents();
    EXPECT_EQ(m_camera->GetProgress(), 100);
    // From here a download stops halfway until it is let go, which makes the state in between
    // observable without depending on timing.
    sdksim::HoldDownloadsHalfway(true);
    OfferFile("Canon EOS 40D", "IMG_0001.JPG", FileBuilder::BuildJpeg(FileBuilder::ExifFields()));
    // Delivery runs on a thread of its own because it blocks in the held download; on this thread
    // the line that lets it go would never be reached.
    std::thread deliver([] { sdksim::DeliverEvents(); });
    ASSERT_TRUE(m_sink.WaitUntil([] { return sdksim::DownloadsWaiting() == 1; }));
    EXPECT_TRUE(m_camera->IsDownloading());
    // The hold must end before the join, otherwise both threads would wait for each other.
    sdksim::HoldDownloadsHalfway(false);
    deliver.join();
    EXPECT_FALSE(m_camera->IsDownloading());
    // 0 at the start of the second download: the reports went 0..100, 0..100.
    std::vector<int> progress;
    for (const auto& command : m_sink.Commands(true))
        if (command.first == WM_RELEASE_PROGRESS)
            progress.push_back(command.second);
    ASSERT_GE(progress.size(), 4u);
    // One 0 for the RAW file and one for the JPEG. A single 0 would mean that the second download
    // had carried on from 100.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 0), 2);
}

TEST_F(CameraDownload, AFailedDownloadStillEndsTheShotAndCompletesTheItem)
{
    // These are steps of one download in the SDK, from asking about the item to reading the
    // finished buffer. Whichever fails, the outcome must be the same.
    const char* const failing[] = {"EdsGetDirectoryItemInfo", "EdsCreateMemoryStreamFromPointer",
                                   "EdsSetProgressCallback", "EdsDownload", "EdsGetPointer"};
    for (const char* call : failing)
    {
        SetUp();
        Connect("Canon EOS 5D Mark II");
        // The last argument limits the fault to one call.
        sdksim::FailCall(call, kEdsErr_InternalError, 1);
        Shoot();
        std::vector<ShotSink::Image> images = m_sink.Images();
        // Even a failed download posts one picture, without bytes or path but with an error, so
        // whoever waits for the shot learns that it is over.
        ASSERT_EQ(images.size(), 1u) << call;
        EXPECT_TRUE(images[0].nullBytes) << call;
        EXPECT_EQ(images[0].length, 0u) << call;
        EXPECT_EQ(images[0].error, "Error downloading image") << call;
        EXPECT_TRUE(images[0].exif.m_path.empty()) << call;
        // The camera is told that the item is finished although its data never arrived, and told
        // only once.
        EXPECT_EQ(sdksim::CountCalls("EdsDownloadComplete"), 1u) << call;
        EXPECT_FALSE(m_camera->IsDownloading()) << call;
        EXPECT_EQ(FilesIn(Folder()), 0u) << call;
        ExpectOnlyTheCameraHeld();
        TearDown();
    }
}

TEST_F(CameraDownload, TheBodyVanishingMidDownloadEndsTheShot)
{
    Connect("Canon EOS 5D Mark II");
    sdksim::HoldDownloadsHalfway(true);
    // The shot is triggered step by step here instead of through Shoot, so that the delivery can
    // run on a second thread while this one shuts the body down.
    m_camera->TriggerReleaseThread(false);
    sdksim::AdvanceClock(1000);
    std::thread deliver([] { sdksim::DeliverEvents(); });
    ASSERT_TRUE(m_sink.WaitUntil([] { return sdksim::DownloadsWaiting() == 1; }));
    // The body goes while the download is known to be halfway. Only then is the download let go,
    // so it always meets a camera that has vanished.
    sdksim::ShutDown("Canon EOS 5D Mark II", 0);
    sdksim::HoldDownloadsHalfway(false);
    deliver.join();
    // A second delivery on this thread takes care of events that were still queued when the other
    // one ended.
    sdksim::DeliverEvents();
    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].error, "Error downloading image");
    EXPECT_EQ(FilesIn(Folder()), 0u);
    EXPECT_EQ(sdksim::DoubleReleases(), 0);
}

TEST_F(CameraDownload, CardEventsAndCaptureErrorsAsEachBodyReportsThem)
{
    struct Case
    {
        const char* body;
        std::vector<PostedCommand> posted;
    };
    // The 40D line is the ordinary job status, 1 and then 0. The other two bodies post 0 twice
    // because the shot puts two files on the card.
    const Case cases[] = {
        // Item-created events: a job status 0 for each file on these bodies only.
        {"Canon EOS 7D", {{WM_JOB_STATUS, 0}, {WM_JOB_STATUS, 0}}},
        {"Canon EOS-1D Mark III", {{WM_JOB_STATUS, 0}, {WM_JOB_STATUS, 0}}},
        {"Canon EOS 40D", {{WM_JOB_STATUS, 1}, {WM_JOB_STATUS, 0}}},
    };
    for (const Case& c : cases)
    {
        SetUp();
        ASSERT_TRUE(sdksim::AttachCamera(c.body));
        ASSERT_TRUE(sdksim::SetValue(c.body, kEdsPropID_ImageQuality, 0x00640013));
        Connect(c.body, 13);  // the card only
        Shoot();
        EXPECT_EQ(m_sink.Commands(), c.posted) << c.body;
        // With the card as the only target neither a picture nor a download call may occur,
        // whatever the body reports about its files.
        EXPECT_EQ(m_sink.ImageCount(), 0u) << c.body;
        EXPECT_EQ(sdksim::CountCalls("EdsDownload"), 0u) << c.body;

        // The job statuses of the shot are dropped, so the list below holds nothing but the
        // capture errors.
        m_sink.Clear();
        sdksim::CaptureError(c.body, kEdsErr_DeviceBusy);
        sdksim::CaptureError(c.body, 0x87);
        sdksim::DeliverEvents();
        // Two errors were raised but one is expected: device busy is passed over, while 0x87
        // reaches the window with its number unchanged.
        EXPECT_EQ(m_sink.Commands(), (std::vector<PostedCommand>{{WM_HW_ERROR, 0x87}})) << c.body;
        ExpectOnlyTheCameraHeld();
        TearDown();
    }
}

TEST_F(CameraDownload, SavedToBothThePictureIsDownloadedAndTheCardReported)
{
    // An older body asked for the card is told to save to both.
    for (const char* body : {"Canon EOS 7D", "Canon EOS 20D"})
    {
        // Of the four combinations only the newer body with 13 keeps the picture away from the
        // computer. The 20D behaves alike for 14 and 13.
        for (int saveTo : {14, 13})
        {
            SetUp();
            ASSERT_TRUE(sdksim::AttachCamera(body));
            ASSERT_TRUE(sdksim::SetValue(body, kEdsPropID_ImageQuality, 0x00640013));
            Connect(body, saveTo);
            Shoot();
            const bool newer = std::string(body) == "Canon EOS 7D";
            if (newer && saveTo == 13)
            {
                // Card only on a newer body: nothing comes to the computer.
                EXPECT_EQ(m_sink.ImageCount(), 0u);
                // The case leaves the loop early and has to tidy up itself, or the next SetUp
                // would follow without a TearDown.
                TearDown();
                continue;
            }
            EXPECT_EQ(m_sink.ImageCount(), 2u) << body << saveTo;
            // Both files of the pair reach the card, so the newer body reports 0 twice; the older
            // one reports 1 and then 0 as its job status.
            std::vector<PostedCommand> card = {{WM_JOB_STATUS, 0}, {WM_JOB_STATUS, 0}};
            if (!newer)
                card = {{WM_JOB_STATUS, 1}, {WM_JOB_STATUS, 0}};
            EXPECT_EQ(m_sink.Commands(), card) << body << saveTo;
            EXPECT_TRUE(Exists(InFolder("0001.JPG"))) << body << saveTo;
            EXPECT_TRUE(Exists(InFolder("0001.CR2"))) << body << saveTo;
            ExpectOnlyTheCameraHeld();
            TearDown();
        }
    }
}

// Items that arrive while the camera is being destroyed are still given back.
TEST_F(CameraDownload, EveryReferenceIsGivenBackOnceAfterManyEvents)
{
    ASSERT_TRUE(sdksim::AttachCamera("Canon EOS 50D"));
    ASSERT_TRUE(sdksim::SetValue("Canon EOS 50D", kEdsPropID_ImageQuality, 0x00640013));
    Connect("Canon EOS 50D", 14);
    for (int shot = 0; shot < 3; ++shot)
        Shoot();
    // Three shots of two files each make six pictures.
    EXPECT_EQ(m_sink.ImageCount(), 6u);
    ExpectOnlyTheCameraHeld();
    m_camera->TriggerReleaseThread(false);
    // The shot has been taken but its events are not delivered yet when the camera object is
    // destroyed on the next line. Delivering them afterwards must neither leave a reference behind
    // nor release one twice.
    sdksim::AdvanceClock(1000);
    m_camera.reset();
    sdksim::DeliverEvents();
    // Unlike the check after the three shots, this one allows no reference at all, since the
    // camera's own must be gone as well.
    EXPECT_TRUE(sdksim::LiveObjects().empty()) << LiveObjectsText();
    EXPECT_EQ(sdksim::DoubleReleases(), 0);
}

// Folder and file names outside ASCII reach the disk as their UTF-8 bytes.
TEST_F(CameraDownload, FolderAndNameOutsideAsciiAreWrittenAsTyped)
{
    NamingSettings settings = m_settings;
    // The folder does not exist yet, so making it has to cope with the accented letters just as
    // writing the file does.
    settings.directory = wxString::FromUTF8(Folder() + "/Fotos \xC3\xA9t\xC3\xA9");
    settings.filenamePrefix = wxString::FromUTF8("Caf\xC3\xA9_");
    UseSettings(settings);
    Connect("Canon EOS 40D");
    Shoot();
    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0].error.empty()) << images[0].error;
    // The expected path is spelled in raw bytes and opened as such, so a name converted to another
    // encoding on the way would not be found.
    const std::string path = Folder() + "/Fotos \xC3\xA9t\xC3\xA9/Caf\xC3\xA9_0001.JPG";
    EXPECT_EQ(images[0].exif.m_path, wxString::FromUTF8(path));
    EXPECT_EQ(ReadFile(path), images[0].bytes);
}

// The naming tokens another window asks the camera for: the comment belongs
// to the owning main window, so a camera without one gives none.
TEST_F(CameraDownload, TagsOfACameraWithoutOwnerCarryNoComment)
{
    NamingSettings settings = m_settings;
    settings.comment = "Studio";
    UseSettings(settings);
    Connect("Canon EOS 5D Mark II");
    Shoot();
    std::vector<ShotSink::Image> images = m_sink.Images();
    ASSERT_EQ(images.size(), 1u);
    Exif stamped(images[0].bytes.data(), images[0].bytes.size());
    EXPECT_EQ(stamped.m_comment, "Studio");  // the download itself still stamps it

    MyStringMap tags;
    m_camera->GetTags(images[0].exif, tags);
    // Asking for the key as well as its value tells a comment that is present but empty from a
    // token the camera does not know.
    EXPECT_TRUE(tags.Has("{comment}"));
    EXPECT_EQ(tags.Get("{comment}"), "");
    // Tokens that depend on the camera alone are still filled in without an owner.
    EXPECT_EQ(tags.Get("%T6"), "5D");
}
