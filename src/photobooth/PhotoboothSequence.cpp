/*
 * Turns the run state of a photobooth sequence into answers that the caller acts on; nothing here
 * draws a screen or fires the shutter itself. A start goes through one of the two checks, then
 * Start sets the count and the first deadline. From there Tick moves the countdown towards the
 * release, while ImageArrived counts the shot off, sets the next deadline and, after the last one,
 * hands over the collected paths. The count is the state: above zero a sequence runs, -1 means
 * idle.
 */
#include "photobooth/PhotoboothSequence.h"

#include "camera/Clock.h"
#include "camera/StringMap.h"

#include <wx/intl.h>

wxString PhotoboothScreenPath(const wxString& dir, PhotoboothScreen screen, int shotNumber)
{
    switch (screen)
    {
    case PhotoboothScreen::Countdown: return dir + wxString::Format("/%d.jpg", shotNumber);
    case PhotoboothScreen::Taking: return dir + "/taking.jpg";
    case PhotoboothScreen::Processing: return dir + "/processing.jpg";
    case PhotoboothScreen::Ready: return dir + "/ready.jpg";
    case PhotoboothScreen::None: break;
    }
    return wxString();
}

wxString PhotoboothRefusalMessage(PhotoboothRefusal refusal, const wxString& imageDir)
{
    switch (refusal)
    {
    case PhotoboothRefusal::NoCamera:
        return _("Please connect to the camera before\nselecting photobooth shooting");
    case PhotoboothRefusal::RawQuality:
        return _("Shooting in raw mode is not supported for photobooth shooting.\n"
                 "Please select a JPEG image size/quality.");
    case PhotoboothRefusal::CardOnly:
        return _("Photobooth shooting needs the pictures on the computer.\n"
                 "Please choose to save images to the computer.");
    case PhotoboothRefusal::NoImageFolder:
        return _("ERROR: Photobooth images directory not found:\n") + imageDir;
    case PhotoboothRefusal::None:
    case PhotoboothRefusal::Silent: break;
    }
    return wxString();
}

wxString MissingScreenImages(const wxString& dir, int numberOfImages,
                             const std::function<bool(const wxString&)>& exists)
{
    // Each entry begins with a newline, so the list can directly follow the "):" in
    // MissingScreenImagesQuestion. An empty result means that no image is missing.
    wxString missing;
    if (!exists(dir + "/ready.jpg"))
        missing += _("\nready.jpg - displayed when the photobooth is ready");
    if (!exists(dir + "/taking.jpg"))
        missing += _("\ntaking.jpg - displayed just before taking each shot");
    if (!exists(dir + "/processing.jpg"))
        missing += _("\nprocessing.jpg - displayed while preparing images for printing");
    for (int n = 1; n <= numberOfImages; ++n)
    {
        const wxString name = wxString::Format("%d.jpg", n);
        if (!exists(dir + "/" + name))
            missing += "\n" + name + wxString::Format(_(" - displayed during countdown before taking photo %d"), n);
    }
    return missing;
}

wxString MissingScreenImagesQuestion(const wxString& dir, const wxString& missing)
{
    return _("WARNING: The following screen images are missing from the\nphotobooth images folder (") + dir +
           "):" + missing + _("\n\nDo you wish to continue anyway?");
}

wxString CountdownText(const wxString& message, int shotNumber, int numberOfImages, int secondsToShot)
{
    MyStringMap tokens;
    tokens["@imageNumber@"] = wxString::Format("%d", shotNumber);
    tokens["@numberOfImages@"] = wxString::Format("%d", numberOfImages);
    tokens["@secsToNextPhoto@"] = wxString::Format("%d", secondsToShot);
    // The substitution works on a copy, as the message is a const reference. For shot 2 of 4 with
    // 3 seconds left, the default message becomes "Taking photo 2 of 4 in 3 secs".
    wxString text = message;
    DoSubstitutions(tokens, text);
    return text;
}

namespace {

bool IsRawLabel(const wxString& label)
{
    // Lower-casing first makes "RAW" and "Raw" match alike. An empty label, meaning no selection,
    // does not count as raw.
    return label.Lower().Contains("raw");
}

}  // namespace

// Binds references to the caller's variables, so those must outlive this object, and a change made
// on either side is seen by the other.
PhotoboothSequence::PhotoboothSequence(int& shotsRemaining, time_t& nextShotTime, int& holdTicks,
                                       std::vector<wxString>& shots)
    : m_shotsRemaining(shotsRemaining), m_nextShotTime(nextShotTime), m_holdTicks(holdTicks), m_shots(shots)
{
}

PhotoboothRefusal PhotoboothSequence::CheckShotStart(const PhotoboothStartInputs& in) const
{
    if (!in.camera || in.shotInProgress || m_shotsRemaining >= 0)
        return PhotoboothRefusal::Silent;
    if (IsRawLabel(in.sizeQualityLabel))
        return PhotoboothRefusal::RawQuality;
    // Card-only pictures never arrive: the sequence would fire for ever.
    if (in.storeImage == 2)
        return PhotoboothRefusal::CardOnly;
    return PhotoboothRefusal::None;
}

PhotoboothRefusal PhotoboothSequence::CheckFullScreenStart(const PhotoboothStartInputs& in) const
{
    if (!in.camera)
        return PhotoboothRefusal::NoCamera;
    if (in.fullScreenUp)
        return PhotoboothRefusal::Silent;
    if (IsRawLabel(in.sizeQualityLabel))
        return PhotoboothRefusal::RawQuality;
    if (in.storeImage == 2)
        return PhotoboothRefusal::CardOnly;
    if (!in.imageFolderExists)
        return PhotoboothRefusal::NoImageFolder;
    return PhotoboothRefusal::None;
}

void PhotoboothSequence::Start(int numberOfImages, int interval)
{
    m_shotsRemaining = numberOfImages;
    m_nextShotTime = Clock::Now() + interval;
    m_holdTicks = 0;
    m_shots.clear();
}

// A hold still counting is left alone: Tick's idle branch lets it run out and then asks for the
// Ready or Processing screen.
void PhotoboothSequence::Cancel()
{
    m_shotsRemaining = -1;
    m_shots.clear();
}

PhotoboothTickStep PhotoboothSequence::Tick(const PhotoboothTickInputs& in)
{
    PhotoboothTickStep step;
    if (m_shotsRemaining > 0)
    {
        if (!in.camera)
        {
            Cancel();
            return step;
        }
        if (m_holdTicks > 0)
        {
            // While the last shot is held on screen the deadline moves along with the clock, so
            // the countdown gets its full interval once the hold ends.
            --m_holdTicks;
            m_nextShotTime = Clock::Now() + in.interval;
            return step;
        }
        // With 4 images, 4 remaining gives shot 1 and 1 remaining gives shot 4.
        step.shotNumber = in.numberOfImages - m_shotsRemaining + 1;
        const time_t now = Clock::Now();
        // With a deadline of 100, time 98 still counts down and reports 2 seconds; 99 brings the
        // Taking screen without a release, and 100 fires.
        if (now < m_nextShotTime - 1)
        {
            step.countdown = true;
            step.secondsToShot = static_cast<int>(m_nextShotTime - now);
            step.screen = PhotoboothScreen::Countdown;
            return step;
        }
        // A second release must not follow while a shot is in flight, so the answer carries just
        // the shot number.
        if (in.shotInProgress)
            return step;
        step.clearText = true;
        step.screen = PhotoboothScreen::Taking;
        step.release = Clock::Now() >= m_nextShotTime;
        return step;
    }

    // No sequence: the hold after the last shot runs out.
    if (m_holdTicks == 0)
        return step;
    if (--m_holdTicks > 0)
        return step;
    m_holdTicks = 0;
    step.screen = in.composing ? PhotoboothScreen::Processing : PhotoboothScreen::Ready;
    return step;
}

PhotoboothArrival PhotoboothSequence::ImageArrived(const PhotoboothArrivalInputs& in)
{
    PhotoboothArrival step;
    if (m_shotsRemaining > 0)
    {
        m_holdTicks = 0;
        const bool hold = in.fullScreen && in.previewTime > 0;
        if (hold)
        {
            // Counted in ticks, ten for each second: a preview time of 3 gives 30 calls of Tick,
            // which is 3 seconds if it is called every tenth of a second.
            m_holdTicks = in.previewTime * 10;
            step.holdOnScreen = true;
        }
        if (in.listed)
            m_shots.push_back(in.path);
        --m_shotsRemaining;
        if (m_shotsRemaining > 0)
        {
            m_nextShotTime = Clock::Now() + in.interval + (hold ? in.previewTime : 0);
        }
        else
        {
            m_shotsRemaining = -1;
            // The swap hands the paths over and leaves the shared list empty for the next
            // sequence.
            step.shots.swap(m_shots);
            step.compose = !step.shots.empty();
            step.readyAgain = !step.compose;
        }
        return step;
    }
    if (!in.fullScreen)
        return step;
    // With one image per page, a picture taken outside a sequence is a whole page by itself, so it
    // goes straight to composing.
    if (in.photoboothMode && in.numberOfImages == 1)
    {
        if (in.listed)
        {
            step.shots.push_back(in.path);
            step.compose = true;
        }
        return step;
    }
    step.display = true;
    return step;
}
