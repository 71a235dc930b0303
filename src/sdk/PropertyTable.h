// Every camera property the stand-in knows: its data type, byte size and
// whether the program may write it. One table, so that size queries, reads,
// writes and the profiles agree.
#ifndef VARLEN_SDK_PROPERTYTABLE_H
#define VARLEN_SDK_PROPERTYTABLE_H

#include "sdk/CameraSdk.h"

namespace sdksim {

// fixedSize 0: the size is that of the value held (texts, arrays).
struct PropertyInfo {
    EdsPropertyID id;
    EdsDataType type;
    EdsUInt32 fixedSize;
    bool writable;
    const char* name;
};

// Null for an id the stand-in does not know.
const PropertyInfo* FindProperty(EdsPropertyID id);

// Largest text a text property takes (the owner name's field).
constexpr EdsUInt32 kMaxTextPropertySize = 32;

}  // namespace sdksim

#endif
