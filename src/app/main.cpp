// Program entry.
#include "app/VarlenApp.h"

wxIMPLEMENT_APP(VarlenApp);
