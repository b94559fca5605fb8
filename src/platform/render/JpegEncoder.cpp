/*
 * Compresses a Texture to JPEG in memory, and writeFile puts those bytes on disk. encode owns the
 * C++ buffers and checks the input, while compress holds the libjpeg calls and turns a fatal
 * library error into a false result with a message.
 */
#include "platform/render/JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <jpeglib.h>

namespace velorun {

namespace {

constexpr int kRgbChannels = 3;

// libjpeg reports errors by calling error_exit, which must not return: jump
// back to the encoder with the message instead of letting it end the process.
struct ErrorManager {
    // Must stay the first member: libjpeg only knows this part, and onError casts its address back
    // to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Plain C data only between setjmp and longjmp: nothing with a destructor is
// skipped by the jump.
bool compress(const Texture& image, int quality, unsigned char** buffer, unsigned long* size,
              unsigned char* row, char* message) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    // Returns 0 when first called and 1 when onError jumps back. It has to come before
    // jpeg_create_compress, which can already report an error. The message is copied out because
    // errors ends with this function.
    if (setjmp(errors.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // Starting from a null buffer, libjpeg allocates the output itself and enlarges it as needed;
    // the caller frees it.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = kRgbChannels;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. They also reset the
    // quantisation tables, so the quality has to come after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const glm::u8vec4* pixels = image.pixels().data();
    const int w = image.width();
    // jpeg_write_scanlines advances next_scanline, which ends the loop. With a height of 3,
    // scanline 0 reads texture row 2 and scanline 2 reads row 0.
    while (info.next_scanline < info.image_height) {
        // The texture's rows run bottom-up; JPEG's run top-down.
        const int y = image.height() - 1 - static_cast<int>(info.next_scanline);
        const glm::u8vec4* src = pixels + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            row[x * kRgbChannels + 0] = src[x].r;
            row[x * kRgbChannels + 1] = src[x].g;
            row[x * kRgbChannels + 2] = src[x].b;
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out the remaining data and sets the final buffer and size, so neither is read before
    // this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool JpegEncoder::encode(const Texture& image, std::vector<std::uint8_t>& out, std::string& error,
                         int quality) {
    // Cleared before any check, so a failed call leaves it empty.
    out.clear();
    if (image.width() <= 0 || image.height() <= 0) {
        error = "the image is empty";
        return false;
    }
    const int q = std::clamp(quality, kMinQuality, kMaxQuality);
    std::vector<unsigned char> row(static_cast<std::size_t>(image.width()) * kRgbChannels);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = compress(image, q, &buffer, &size, row.data(), message);
    if (ok) out.assign(buffer, buffer + size);
    // The memory came from malloc inside libjpeg, so it needs free, not delete.
    std::free(buffer);
    if (!ok) error = std::string("JPEG encoding failed: ") + message;
    return ok;
}

bool JpegEncoder::writeFile(const std::filesystem::path& path, const Texture& image,
                            std::string& error, int quality) {
    std::vector<std::uint8_t> bytes;
    // Encoding comes before the file is opened, so an image that cannot be encoded leaves an
    // existing file untouched.
    if (!encode(image, bytes, error, quality)) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // A failed open, write or close leaves the stream in a failed state, so one check after close
    // covers all three.
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace velorun
