#pragma once
// Which camera body a product name names. Pure: runs without a camera.

#include <wx/string.h>

class CCamera;

// Sets the camera's body flags from the product name as the camera gives it
// ("Canon EOS 5D Mark II", "Canon EOS DIGITAL REBEL XSi", ...), and
// m_newGeneration from them. Flags the name does not match are left as
// they are (a new CCamera has them all false).
void IdentifyBody(const wxString& productName, CCamera& camera);
