/*
 * Checks the pixel count, opens the file and lets libpng encode into it, removing the file if
 * encoding or flushing fails. Reading a size back needs no libpng decoder, just the signature and
 * the fixed header positions.
 */
#include "engine/media/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// The caller may pass null when it does not want the reason.
void Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
}

// libpng reports errors by longjmp; the writes below are kept in one function without objects
// that need destructors between setjmp and the calls that may jump.
bool Encode(std::FILE* out, int width, int height, const std::vector<uint8_t>& rgba, std::string* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        Fail(error, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        Fail(error, "libpng could not start");
        return false;
    }
    // Built before setjmp, so a jump back neither skips its construction nor its destructor.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // Rows point into the caller's pixels, nothing is copied: at width 2, row 1 starts at byte 8.
    // The cast is there because libpng takes non-const rows.
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * width * 4);
    // Returns 0 when first called; a libpng error in the calls below comes back here with another
    // value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Fail(error, "libpng failed while writing");
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string* error) {
    // The signs are tested before the casts to size_t, where a negative would turn huge. A 2 x 3
    // picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Fail(error, "the pixels do not match a " + std::to_string(width) + " x " + std::to_string(height) + " picture");
        return false;
    }
    bool ok = false;
    {
        // Opening empties an existing file, so a failed write does not bring the earlier picture
        // back.
        std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.string().c_str(), "wb"));
        if (!out) {
            Fail(error, "cannot open " + file.string() + " for writing");
            return false;
        }
        ok = Encode(out.get(), width, height, rgba, error);
        // Buffered bytes may reach the disk only now, so a full disk can show up after encoding
        // succeeded.
        if (ok && std::fflush(out.get()) != 0) {
            Fail(error, "cannot write " + file.string());
            ok = false;
        }
    }
    // The inner scope has closed the file by now; some platforms refuse to remove an open one.
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    return ok;
}

// On failure width and height are left untouched.
bool PngWriter::ReadSize(const std::filesystem::path& file, int& width, int& height) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.string().c_str(), "rb"));
    if (!in) return false;
    unsigned char header[24];
    if (std::fread(header, 1, sizeof header, in.get()) != sizeof header) return false;
    // png_sig_cmp returns 0 for a match.
    if (png_sig_cmp(header, 0, 8) != 0) return false;
    auto be32 = [&header](int at) {
        return (static_cast<uint32_t>(header[at]) << 24) | (static_cast<uint32_t>(header[at + 1]) << 16) |
               (static_cast<uint32_t>(header[at + 2]) << 8) | static_cast<uint32_t>(header[at + 3]);
    };
    width = static_cast<int>(be32(16));
    height = static_cast<int>(be32(20));
    return true;
}

}  // namespace engine
