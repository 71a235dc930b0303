// Writing into a memory stream, for downloads and live-view frames.
#ifndef VARLEN_SDK_STREAMS_H
#define VARLEN_SDK_STREAMS_H

#include "sdk/Objects.h"

#include <vector>

namespace sdksim {

// Appends; a stream over the caller's buffer refuses to grow past it.
EdsError WriteToStream(__EdsObject& stream, const uint8_t* bytes, uint64_t size);
void ReplaceStreamContent(__EdsObject& stream, const std::vector<uint8_t>& bytes);

}  // namespace sdksim

#endif
