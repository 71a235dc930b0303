#pragma once

#include <cstdint>

// The camera settings panel's vocabulary: for each setting and camera family,
// the codes the camera SDK uses and the label a choice shows for each.
//
// A table has no terminator; pass its row count along (std::size works, the
// sizes below are part of each declaration). Row order matters: a whole table
// is listed in this order, and a lookup by code takes the first matching row,
// so where a code occurs twice the earlier label wins.
//
// Labels are plain UTF-8 texts in the program's own words; they go through the
// translation lookup where they are shown.

struct ValuePairs
{
    uint32_t value;    // the SDK's property code (a SizeQualityCode for image quality)
    const char* label; // the text the choice shows
};

// Image quality (property 0x100), as SizeQualityCode: size << 16 | quality.
extern const ValuePairs Eos20D_Size_Quality[13];
extern const ValuePairs Eos450D_Size_Quality[8];
extern const ValuePairs Eos40D_Size_Quality[20];
extern const ValuePairs Eos50D_Size_Quality[27];
extern const ValuePairs Eos7D_Size_Quality[27];
extern const ValuePairs Eos1D2_Size_Quality[9];
extern const ValuePairs Eos1D3_Size_Quality[14];
extern const ValuePairs Eos1D4_Size_Quality[19];

// Drive mode (property 0x401).
extern const ValuePairs Eos450D_Drive_Mode[7];
extern const ValuePairs Eos10D_Drive_Mode[3];
extern const ValuePairs Eos1D2_Drive_Mode[5];

// White balance (property 0x106).
extern const ValuePairs Eos1D3_White_Balance[13];
extern const ValuePairs Eos10D_White_Balance[9];
extern const ValuePairs Eos300D_White_Balance[8];

// Metering mode (property 0x403).
extern const ValuePairs Eos30D_Metering_Mode[5];

// Picture style (property 0x114).
extern const ValuePairs Eos30D_Picture_Style[9];

// AF mode (property 0x404) and live-view AF mode (property 0x50E).
extern const ValuePairs Eos10D_AF_Mode[4];
extern const ValuePairs Eos40D_AF_Mode[3];
extern const ValuePairs LiveView_AF_Mode[3];

// AE mode (property 0x400).
extern const ValuePairs Eos1D2_Exp_Mode_EDSDK[5];

// ISO speed (property 0x402).
extern const ValuePairs Eos40D_ISO[27];

// Shutter speed Tv (property 0x406).
extern const ValuePairs Eos30D_Tv[96];

// Aperture Av (property 0x405).
extern const ValuePairs Eos30D_Av[67];

// Exposure compensation (property 0x407) and flash compensation (property 0x408).
extern const ValuePairs Eos30D_compensation[50];
