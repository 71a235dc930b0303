#pragma once
// The OK and Cancel row every settings dialog ends with, OK the default.

class wxStdDialogButtonSizer;
class wxWindow;

// Realized and ready for the caller's sizer, which places it.
wxStdDialogButtonSizer* OkCancelButtons(wxWindow* parent);
