/*
 * Turns an already parsed Exif into text on the caller's stream, in a fixed order, so two dumps
 * can be compared line by line. Strings go out as UTF-8, and the eight focus-point mask bytes are
 * joined into one hex word.
 */
#pragma once
// Prints what the metadata reader found, one key=value a line, so a file's
// values can be compared with another EXIF tool's.

#include "image/Exif.h"

#include <cstdio>
#include <ostream>

inline void PrintExifFields(const Exif& exif, std::ostream& out)
{
    // Sixteen hex digits and a terminator. Each snprintf puts its terminator where the next pair
    // starts, so only the last one, at index 16, remains.
    char mask[17];
    for (int i = 0; i < 8; ++i)
        std::snprintf(mask + 2 * i, 3, "%02x", exif.m_afPointMask[i]);
    out << "model=" << exif.m_model.utf8_str() << "\n"
        << "serial=" << exif.m_serialNumber.utf8_str() << "\n"
        << "owner=" << exif.m_owner.utf8_str() << "\n"
        << "firmware=" << exif.m_firmware.utf8_str() << "\n"
        << "exposure=" << exif.m_exposureTime.utf8_str() << "\n"
        << "fnumber=" << exif.m_fNumber.utf8_str() << "\n"
        << "iso=" << exif.m_iso << "\n"
        << "rotation=" << exif.m_rotation << "\n"
        << "counter=" << exif.m_imageCounter << "\n"
        << "time=" << static_cast<long long>(exif.m_time) << "\n"
        << "datetime=" << exif.m_dateTime.utf8_str() << "\n"
        << "colourspace=" << exif.m_colourSpace.utf8_str() << "\n"
        << "comment=" << exif.m_comment.utf8_str() << "\n"
        << "afpoints1=" << exif.m_afPoints1 << "\n"
        << "afpoints2=" << exif.m_afPoints2 << "\n"
        << "afpoints3=" << exif.m_afPoints3 << "\n"
        << "afpoints4=" << exif.m_afPoints4 << "\n"
        << "afpointmask=" << mask << "\n";
}
