// The metadata reader and writers on arbitrary bytes, as a downloaded file
// goes through them.
#include "image/Exif.h"
#include "image/ExifStrip.h"

#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!wxInitialize())
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    Exif exif(bytes.data(), bytes.size());
    const Exif copy = exif;
    (void)copy.GetExposureSummary();
    exif.SetOrientation(270, bytes.data(), bytes.size());
    exif.SetComment(wxString::FromUTF8("F\xC3\xBCr den Fuzzer"), bytes.data(), bytes.size());
    // What was written must read back without trouble too.
    const Exif again(bytes.data(), bytes.size());
    TiffStrip strip;
    if (FindCr2Strip(bytes.data(), bytes.size(), strip) && strip.offset + strip.length > size)
        abort();
    return 0;
}
