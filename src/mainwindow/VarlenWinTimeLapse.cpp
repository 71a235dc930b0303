// The time-lapse launcher: the dialog runs modally with the main window's
// schedule copied in, and hands it back however it ends.
#include "mainwindow/VarlenWin.h"

#include "mainwindow/ShotChecks.h"
#include "timelapse/TimeLapseDlg.h"

#include <wx/intl.h>

void VarlenWin::OnTimeLapseMenuClick(wxCommandEvent&)
{
    if (!m_cameraObject)
    {
        // The dialog opens only from a camera already connected, even after
        // a reconnection here.
        if (ReportError(ReconnectQuestion(), kStyleYesNoError) == wxYES)
        {
            if (!m_cameraObject)
                Connect();
            if (!m_cameraObject)
                ReportError(UnableToConnectMessage(), kStyleOkError);
        }
        return;
    }

    m_timeLapseDlg = new CTimeLapseDlg(this, ID_TIME_LAPSE_DIALOG, _("Time Lapse"), wxDefaultPosition,
                                       wxSize(400, 300), SYMBOL_CTIMELAPSEDLG_STYLE);
    m_timeLapseDlg->m_numFrames = m_timeLapseNumFrames;
    m_timeLapseDlg->m_interval = m_timeLapseInterval;
    m_timeLapseDlg->m_bulbExpTime = m_timeLapseBulbExpTime;
    m_messageParent = m_timeLapseDlg;

    m_timeLapseDlg->ShowModal();

    m_timeLapseNumFrames = m_timeLapseDlg->m_numFrames;
    m_timeLapseInterval = m_timeLapseDlg->m_interval;
    m_timeLapseBulbExpTime = m_timeLapseDlg->m_bulbExpTime;
    m_messageParent = this;
    delete m_timeLapseDlg;
    m_timeLapseDlg = nullptr;
}
