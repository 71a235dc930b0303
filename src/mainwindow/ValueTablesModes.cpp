/*
 * Defines the constant rows that turn a camera's mode codes into the labels of the choices. Each
 * array takes its bound from its initialiser, which must agree with the size declared in the
 * header, so adding or dropping a row in one place only stops compilation. The include also gives
 * these const arrays external linkage through their extern declarations; without it they would be
 * local to this file.
 */
#include "mainwindow/ValueTables.h"

// Drive, white balance, metering, picture style and AF modes.

const ValuePairs Eos450D_Drive_Mode[] = {
    {0x0, "Single shot"},
    {0x1, "Continuous"},
    {0x10, "Self-timer"},
    {0x5, "Cont. Low"},
    {0x4, "Cont. High"},
    {0x11, "Self-timer 2sec"},
    {0x7, "Self-timer cont."},
};

const ValuePairs Eos10D_Drive_Mode[] = {
    {0x0, "Single shot"},
    {0x1, "Continuous"},
    {0x10, "Self-timer"},
};

// No row for 0x1 here: RowsForValues drops that code, while Eos450D_Drive_Mode shows it as
// Continuous.
const ValuePairs Eos1D2_Drive_Mode[] = {
    {0x0, "Single shot"},
    {0x5, "Cont. Low"},
    {0x4, "Cont. High"},
    {0x10, "Self-timer 10sec"},
    {0x11, "Self-timer 2sec"},
};

const ValuePairs Eos1D3_White_Balance[] = {
    {0x0, "Auto"},
    {0x1, "Daylight"},
    {0x8, "Shade"},
    {0x2, "Cloudy"},
    {0x3, "Tungsten"},
    {0x4, "Fluorescent"},
    {0x5, "Flash"},
    {0x6, "Custom 1"},
    {0xf, "Custom 2"},
    {0x10, "Custom 3"},
    {0x12, "Custom 4"},
    {0x13, "Custom 5"},
    {0x9, "Kelvin"},
};

const ValuePairs Eos10D_White_Balance[] = {
    {0x0, "Auto"},
    {0x1, "Daylight"},
    {0x8, "Shade"},
    {0x2, "Cloudy"},
    {0x3, "Tungsten"},
    {0x4, "Fluorescent"},
    {0x5, "Flash"},
    {0x6, "Custom"},
    {0x9, "Kelvin"},
};

const ValuePairs Eos300D_White_Balance[] = {
    {0x0, "Auto"},
    {0x1, "Daylight"},
    {0x8, "Shade"},
    {0x2, "Cloudy"},
    {0x3, "Tungsten"},
    {0x4, "Fluorescent"},
    {0x5, "Flash"},
    {0x6, "Custom"},
};

// Codes 0x0 and 0x5 share a label, so the text alone cannot tell which was chosen; keep the row's
// code.
const ValuePairs Eos30D_Metering_Mode[] = {
    {0x3, "Evaluative"},
    {0x4, "Partial"},
    {0x0, "Center-weighted"},
    {0x5, "Center-weighted"},
    {0x1, "Spot"},
};

const ValuePairs Eos30D_Picture_Style[] = {
    {0x81, "Standard"},
    {0x82, "Portrait"},
    {0x83, "Landscape"},
    {0x84, "Neutral"},
    {0x85, "Faithful"},
    {0x86, "Monochrome"},
    {0x21, "User 1"},
    {0x22, "User 2"},
    {0x23, "User 3"},
};

const ValuePairs Eos10D_AF_Mode[] = {
    {0x0, "One-Shot AF"},
    {0x1, "AI Servo AF"},
    {0x2, "AI Focus AF"},
    {0x3, "Manual Focus"},
};

// Without a 0x3 row, FindValue returns null for the code Eos10D_AF_Mode labels Manual Focus.
const ValuePairs Eos40D_AF_Mode[] = {
    {0x0, "One-Shot AF"},
    {0x1, "AI Servo AF"},
    {0x2, "AI Focus AF"},
};

const ValuePairs LiveView_AF_Mode[] = {
    {0x0, "Quick Mode"},
    {0x1, "Live Mode"},
    {0x2, "Face Detect"},
};
