/*
 * Decides whether a shot may be taken, how the preview JPEG is requested and how a capture error
 * is shown. ConditionsFor gathers the camera's state into a plain record, and CheckShot judges
 * that record without touching the camera; RefusalMessage then words the outcome. Model lists and
 * the error table hold the cases, so most changes are a matter of editing rows. Window work is
 * left to the caller, which receives values and translated text.
 */
#include "mainwindow/ShotChecks.h"

#include "camera/Camera.h"

#include <wx/intl.h>

#include <iterator>

namespace {

using BodyFlag = bool CCamera::*;

// Each entry is a pointer to a bool member of CCamera, applied to the given camera. The first set
// flag ends the search, and a count of 0 gives false.
bool AnyFlag(const CCamera& camera, const BodyFlag* flags, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (camera.*flags[i])
            return true;
    return false;
}

// A body missing here is not refused a shot by CheckShot, even with mirror lockup on.
const BodyFlag kMirrorLockupModels[] = {
    &CCamera::m_is350D,    &CCamera::m_is20D,    &CCamera::m_is30D,     &CCamera::m_is1DMkII,
    &CCamera::m_is1DMkIIN, &CCamera::m_is1DsMkII, &CCamera::m_is5D,     &CCamera::m_is5DMkII,
    &CCamera::m_is1DMkIV,  &CCamera::m_is1DMkIII, &CCamera::m_is1DsMkIII, &CCamera::m_is400D,
    &CCamera::m_is450D,    &CCamera::m_is40D,    &CCamera::m_is50D,     &CCamera::m_is7D,
    &CCamera::m_is1000D,
};

const BodyFlag kLegacy1DModels[] = {
    &CCamera::m_is1D, &CCamera::m_is1Ds, &CCamera::m_is1DMkII, &CCamera::m_is1DMkIIN, &CCamera::m_is1DsMkII,
};

// Two codes count as bulb here, while the panel's kTvBulb names just 0x0C.
const uint32_t kBulbTvCodes[] = {0x0C, 0x04};

struct CaptureErrorRow
{
    // Matched exactly: 0x8D and 0x8D01 are separate rows.
    uint32_t code;
    CaptureErrorAction action;
    // Untranslated; ReactionToCaptureError translates it when the row is used.
    const char* text;
    bool errorStatusFollows;
};

// Code 1 depends on the body and is decided apart; every code not listed
// shows its number.
const CaptureErrorRow kCaptureErrors[] = {
    {0x8D01, CaptureErrorAction::ShowStatus,  "AF unable to lock",   false},
    {0x8D06, CaptureErrorAction::ShowMessage, "Error: no CF card",   true},
    {0x2A,   CaptureErrorAction::ShowMessage, "Error: CF card full", true},
    {0x8D,   CaptureErrorAction::Nothing,     "",                    true},
    {0x02,   CaptureErrorAction::Nothing,     "",                    true},
};
constexpr uint32_t kCaptureErrorGeneral = 1;

wxString Translated(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

}  // namespace

bool MirrorLockupModels(const CCamera& camera)
{
    return AnyFlag(camera, kMirrorLockupModels, std::size(kMirrorLockupModels));
}

bool Legacy1DModels(const CCamera& camera)
{
    return AnyFlag(camera, kLegacy1DModels, std::size(kLegacy1DModels));
}

bool ReportsAfFailureAsCode1(const CCamera& camera)
{
    return camera.m_is5D || camera.m_is20D;
}

bool IsBulbTv(uint32_t tv)
{
    for (uint32_t code : kBulbTvCodes)
        if (tv == code)
            return true;
    return false;
}

// Takes everything CheckShot needs in one go. Whether Tv is bulb comes from the caller, as it is
// not asked of the camera here.
ShotConditions ConditionsFor(CCamera& camera, bool tvIsBulb)
{
    ShotConditions conditions;
    conditions.tvIsBulb = tvIsBulb;
    conditions.liveViewBody = camera.LiveViewModels();
    conditions.newerLiveViewBody = camera.NewerLiveViewModels();
    conditions.mirrorLockupOn = camera.MLU();
    conditions.mirrorLockupBody = MirrorLockupModels(camera);
    return conditions;
}

ShotRefusal CheckShot(const ShotConditions& conditions)
{
    // Tested first, so a body without live view that has both bulb and mirror lockup set gets the
    // bulb message. Bulb on a live-view body passes on to the lockup test.
    if (conditions.tvIsBulb && !conditions.liveViewBody)
        return ShotRefusal::BulbNeedsCameraRelease;
    // Both are needed: the setting alone does not refuse a shot on a body outside the list.
    if (conditions.mirrorLockupOn && conditions.mirrorLockupBody)
        return conditions.newerLiveViewBody ? ShotRefusal::MirrorLockupUseShutterButton
                                            : ShotRefusal::MirrorLockupUseCamera;
    return ShotRefusal::None;
}

wxString RefusalMessage(ShotRefusal refusal)
{
    switch (refusal)
    {
    case ShotRefusal::BulbNeedsCameraRelease:
        return _("Bulb mode is only available when using the camera's shutter release");
    case ShotRefusal::MirrorLockupUseShutterButton:
        return _("Mirror lock up can only be used by pressing the 'Shutter Release' button at the\nbottom of the "
                 "main window or by releasing the shutter from the camera");
    case ShotRefusal::MirrorLockupUseCamera:
        return _("Mirror lock up can only be used if the\nshutter is released from the camera");
    case ShotRefusal::None:
        break;
    }
    // Reached for None, so an empty text means there is nothing to show.
    return wxString();
}

wxString ReconnectQuestion()
{
    return _("Camera is not connected.\nDo you wish to reconnect?");
}

wxString UnableToConnectMessage()
{
    return _("Unable to connect to camera");
}

wxString UnableToLockMessage()
{
    return _("Unable to release the shutter.\nPlease check that the camera's LCD display is off and try again");
}

wxString SmallJpegFailedMessage()
{
    return _("Error selecting small, normal quality JPEG for preview");
}

PreviewJpegRequest SmallJpegForPreview(const CCamera& camera, bool useSmallJpegForPreviews)
{
    PreviewJpegRequest request;
    // The 1D and 1Ds ask for the small JPEG even when the user's setting is off.
    request.wanted = useSmallJpegForPreviews || camera.m_is1D || camera.m_is1Ds;
    request.largeFineFirst = Legacy1DModels(camera);
    // Reads the field set just above, so the order matters. A 1D Mark II gets quality 3 even if
    // wanted is false; a 50D gets 2.
    request.quality = request.largeFineFirst ? 3 : 2;
    request.size = 2;
    return request;
}

bool IsItemIndex(int index, unsigned int count)
{
    // The sign is tested before the cast, so wxNOT_FOUND (-1) is refused; with 5 items, 4 passes
    // and 5 does not.
    return index >= 0 && unsigned(index) < count;
}

CaptureErrorReaction ReactionToCaptureError(uint32_t code, bool afFailureBody)
{
    CaptureErrorReaction reaction;
    // Code 1 means an autofocus failure only on the bodies the caller flags. On others it falls
    // through the table and is shown as 0x00000001.
    if (code == kCaptureErrorGeneral && afFailureBody)
    {
        reaction.action = CaptureErrorAction::ShowStatus;
        reaction.text = Translated("AF unable to lock");
        reaction.errorStatusFollows = false;
        return reaction;
    }
    for (const CaptureErrorRow& row : kCaptureErrors)
    {
        if (row.code != code)
            continue;
        reaction.action = row.action;
        // Empty text skips the lookup, because gettext catalogs keep their header under the empty
        // message id.
        reaction.text = *row.text ? Translated(row.text) : wxString();
        reaction.errorStatusFollows = row.errorStatusFollows;
        return reaction;
    }
    reaction.action = CaptureErrorAction::ShowMessage;
    // Padded to eight hex digits: 0x2019 is shown as 0x00002019.
    reaction.text = wxString::Format(_("H/W Error: 0x%08x"), unsigned(code));
    reaction.errorStatusFollows = true;
    return reaction;
}

wxString ErrorTakingPictureText()
{
    return _("Error taking picture");
}
