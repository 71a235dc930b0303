#pragma once
// The photobooth sequence's decisions apart from any window: when the
// countdown shows, when the shutter fires, what each arriving picture does,
// when the hold after a shot ends and which launcher checks refuse. It
// works on the main window's own run state (held by reference) and reads
// time from Clock; the window gathers the inputs and acts on the answers.

#include <wx/string.h>

#include <ctime>
#include <functional>
#include <vector>

enum class PhotoboothScreen
{
    None,
    Countdown,   // "/%d.jpg" with the coming shot's number
    Taking,
    Processing,
    Ready
};

// The screen image's path in the photobooth images folder.
wxString PhotoboothScreenPath(const wxString& imageDir, PhotoboothScreen screen, int shotNumber = 0);

// What one tick asks of the window.
struct PhotoboothTickStep
{
    PhotoboothScreen screen = PhotoboothScreen::None;
    bool countdown = false;   // status text and countdown text
    bool clearText = false;   // before the taking screen
    bool release = false;     // fire the shutter now
    int shotNumber = 0;       // 1..N, the coming shot
    int secondsToShot = 0;
};

struct PhotoboothTickInputs
{
    bool camera = false;
    bool shotInProgress = false;
    bool composing = false;
    int numberOfImages = 1;  // N
    int interval = 1;        // I, seconds
};

// What an arriving picture asks of the window.
struct PhotoboothArrival
{
    bool holdOnScreen = false;  // clear the screen image and show the shot
    bool compose = false;       // compose a page from `shots`
    bool display = false;       // show the picture (review, or outside a sequence)
    bool readyAgain = false;    // the last shot left nothing to compose
    std::vector<wxString> shots;
};

struct PhotoboothArrivalInputs
{
    bool listed = false;       // the picture joined the image list
    wxString path;             // its file
    bool fullScreen = false;   // the full-screen window is up
    bool photoboothMode = false;
    int numberOfImages = 1;    // N
    int interval = 1;          // I
    int previewTime = 0;       // P, seconds
};

enum class PhotoboothRefusal
{
    None,
    Silent,          // no camera, a shot in flight, a sequence running
    NoCamera,        // the full-screen launcher's message
    RawQuality,
    CardOnly,
    NoImageFolder
};

struct PhotoboothStartInputs
{
    bool camera = false;
    bool shotInProgress = false;
    bool fullScreenUp = false;      // the full-screen launcher only
    wxString sizeQualityLabel;      // empty: no selection
    int storeImage = 1;             // 2: the camera's card only
    bool imageFolderExists = true;  // the full-screen launcher only
};

// The message of a refusal; empty for the silent ones.
wxString PhotoboothRefusalMessage(PhotoboothRefusal refusal, const wxString& imageDir);

// The missing screen images' lines of the launcher's question, in order;
// `exists` answers for a full path.
wxString MissingScreenImages(const wxString& imageDir, int numberOfImages,
                             const std::function<bool(const wxString&)>& exists);
wxString MissingScreenImagesQuestion(const wxString& imageDir, const wxString& missing);

// The countdown text with its three tokens filled.
wxString CountdownText(const wxString& message, int shotNumber, int numberOfImages, int secondsToShot);

class PhotoboothSequence
{
public:
    PhotoboothSequence(int& shotsRemaining, time_t& nextShotTime, int& holdTicks,
                       std::vector<wxString>& shots);

    bool Running() const { return m_shotsRemaining > 0; }

    PhotoboothRefusal CheckShotStart(const PhotoboothStartInputs& in) const;
    PhotoboothRefusal CheckFullScreenStart(const PhotoboothStartInputs& in) const;
    // A sequence of N shots, the first after `interval` seconds.
    void Start(int numberOfImages, int interval);
    void Cancel();

    PhotoboothTickStep Tick(const PhotoboothTickInputs& in);
    PhotoboothArrival ImageArrived(const PhotoboothArrivalInputs& in);

private:
    int& m_shotsRemaining;
    time_t& m_nextShotTime;
    int& m_holdTicks;
    std::vector<wxString>& m_shots;  // the running sequence's listed pictures
};
