#pragma once
// libjpeg glue of our own: a source over bytes held in memory and an error
// manager that never returns into the library. An error or the first
// warning formats the library's message and jumps back to the setjmp of the
// decode that owns the error record; the C++ side then throws it.

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

// The error record of one decode. `mgr` must stay the first member: the
// library hands back a pointer to it.
struct KQ_jpeg_error
{
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Reads `length` bytes at `data` (not copied; they must outlive the decode).
// The source record comes from the decompressor's permanent pool.
void jpeg_memory_src(jpeg_decompress_struct* cinfo, const void* data, unsigned long length);

// Standard error manager with our output and exit routines; returns `err`.
jpeg_error_mgr* KQ_setup_jpeg_error(jpeg_error_mgr* err);
// Both end in a longjmp to the KQ_jpeg_error that holds cinfo->err.
void KQ_error_exit(jpeg_common_struct* cinfo);
void KQ_output_jpeg_message(jpeg_common_struct* cinfo);
