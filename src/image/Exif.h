#pragma once
// Metadata of one camera file (JPEG or CR2) held in memory: the few IFD0,
// EXIF and Canon maker-note values the program shows, names files by and
// draws focus points from, plus where the two editable entries sit so the
// downloader can patch them in place before the file is written.
//
// A plain value: copied freely, keeps no pointer into the bytes it parsed.

#include <wx/string.h>

#include <cstdint>
#include <ctime>
#include <string>

class Exif
{
public:
    Exif();
    // Parses a whole file; never throws. The bytes are neither copied nor kept.
    Exif(const unsigned char* data, unsigned long length);

    // Overwrite the UserComment text (UTF-8, at most 255 bytes, cut at a
    // character boundary) inside the same bytes that were parsed.
    void SetComment(wxString comment, unsigned char* data, unsigned long length);
    // Overwrite the Orientation value (rotation 0, 90, 180, 270 clockwise)
    // inside the same bytes that were parsed, and remember the rotation.
    void SetOrientation(int rotation, unsigned char* data, unsigned long length);
    // Renames the file m_path to newPath, never replacing an existing file.
    // Returns "" on success, else the error message.
    wxString Rename(wxString newPath);
    // "1/125sec @ F5.6, ISO 400 'comment'" for the status line.
    wxString GetExposureSummary() const;

    bool m_littleEndian;
    wxString m_path;
    wxString m_colourSpace;
    wxString m_firmware;
    wxString m_owner;
    wxString m_model;
    wxString m_serialNumber;
    wxString m_fNumber;
    wxString m_exposureTime;
    wxString m_dateTime;
    wxString m_comment;
    uint32_t m_commentEntry;      // UserComment entry, from the TIFF header; 0 = none
    uint32_t m_afPoints1;
    uint32_t m_afPoints2;
    uint32_t m_afPoints3;
    uint32_t m_afPoints4;
    unsigned char m_afPointMask[8];
    int m_rotation;               // clockwise degrees that show the picture upright
    uint32_t m_orientationEntry;  // Orientation entry, from the TIFF header; 0 = none
    uint32_t m_tiffOffset;        // TIFF header within the file: 0 for CR2, APP1 + 10 for JPEG
    int m_iso;
    uint32_t m_imageCounter;
    time_t m_time;
    // Length of the TIFF block that was parsed: the writers stay inside it.
    uint32_t m_tiffLength;

private:
    // Lower-cased model (UTF-8) while a maker note is read: the tag handlers
    // test it often, in bytes.
    std::string m_lowerModel;

    void Clear();
    void ParseJPEG(const unsigned char* data, unsigned long length);
    void ParseTIFF(const unsigned char* data, unsigned long length);
    void ParseSubIFD(const unsigned char* data, unsigned long length, uint32_t offset);
    void CanonMakerNote(const unsigned char* data, uint32_t offset, unsigned long length);
    void CanonMakerNoteTag(int tag, const wxString& text);
    void CanonMakerNoteTag(int tag, uint32_t value);
    void CanonMakerNoteTag(int tag, const unsigned short* values, uint32_t count);
    void CanonMakerNoteTag(int tag, const unsigned char* bytes, uint32_t count);
    void ReadDateTime();

    struct IfdEntry
    {
        int tag;
        int type;
        uint32_t count;
        uint32_t field;  // the 4-byte value field
        uint32_t value;  // the field, or for a single SHORT the SHORT it holds
    };

    // Bounded readers in the TIFF data's byte order; they throw the int 1
    // when the value does not lie wholly inside the data.
    IfdEntry readEntry(const unsigned char* data, uint64_t offset, uint64_t length) const;
    uint16_t readShort(const unsigned char* data, uint64_t offset, uint64_t length) const;
    uint32_t readLong(const unsigned char* data, uint64_t offset, uint64_t length) const;
    // What a writer may rewrite: the entry at entryOffset from the TIFF header
    // when it still has the tag, type and count expected, and the end of the
    // EXIF block it was found in. False when there is no such entry; throws
    // the int 1 when the entry does not lie inside the block.
    struct EditTarget
    {
        uint64_t block;     // end of the EXIF block in the file's bytes
        uint64_t position;  // the entry in the file's bytes
        IfdEntry entry;
    };
    bool findEditTarget(const unsigned char* data, unsigned long length, uint32_t entryOffset, int tag, int type,
                        uint32_t count, EditTarget& target) const;
    void writeLong(unsigned char* data, uint64_t offset, uint64_t length, uint32_t value) const;
    double readIFDrational(const unsigned char* data, uint64_t length, int type, uint32_t count,
                           uint32_t offset) const;
    wxString readIFDstring(const unsigned char* data, uint64_t length, int type, uint32_t count,
                           uint64_t offset) const;
};
