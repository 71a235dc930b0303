#include "image/JpegSource.h"

#include <cstring>

namespace {

void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

// Only called once the decoder wants bytes past the end: behave like the
// library's file source at end of file (warn, which ends the decode here,
// and offer an end-of-image marker should the warning ever return).
boolean fill_input_buffer(j_decompress_ptr cinfo)
{
    static const JOCTET endOfImage[2] = { 0xFF, JPEG_EOI };
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = endOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

void skip_input_data(j_decompress_ptr cinfo, long count)
{
    if (count < 1)
        return;
    jpeg_source_mgr* src = cinfo->src;
    const size_t skip = static_cast<size_t>(count);
    if (skip >= src->bytes_in_buffer) {
        src->next_input_byte += src->bytes_in_buffer;
        src->bytes_in_buffer = 0;
    } else {
        src->next_input_byte += skip;
        src->bytes_in_buffer -= skip;
    }
}

}  // namespace

void jpeg_memory_src(jpeg_decompress_struct* cinfo, const void* data, unsigned long length)
{
    if (cinfo->src == nullptr) {
        cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    }
    jpeg_source_mgr* src = cinfo->src;
    src->init_source = init_source;
    src->fill_input_buffer = fill_input_buffer;
    src->skip_input_data = skip_input_data;
    src->resync_to_restart = jpeg_resync_to_restart;
    src->term_source = term_source;
    src->next_input_byte = static_cast<const JOCTET*>(data);
    src->bytes_in_buffer = length;
}

jpeg_error_mgr* KQ_setup_jpeg_error(jpeg_error_mgr* err)
{
    jpeg_std_error(err);
    err->error_exit = KQ_error_exit;
    err->output_message = KQ_output_jpeg_message;
    return err;
}

void KQ_output_jpeg_message(jpeg_common_struct* cinfo)
{
    KQ_jpeg_error* error = reinterpret_cast<KQ_jpeg_error*>(cinfo->err);
    error->message[0] = '\0';
    (*cinfo->err->format_message)(cinfo, error->message);
    longjmp(error->jump, 1);
}

void KQ_error_exit(jpeg_common_struct* cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    // output_message never returns; should a caller replace it, still never
    // return into the library.
    longjmp(reinterpret_cast<KQ_jpeg_error*>(cinfo->err)->jump, 1);
}
