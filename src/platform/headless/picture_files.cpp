// F12's pictures.
//
//   names ........ the first free velmora-N.png, created exclusively
//   png .......... the picture as an 8-bit RGB PNG, failures kept quiet
//   saving ....... saveScreenPicture and its messages

#include "platform/headless/picture_files.h"

#include "platform/screen_picture.h"
#include "program/program.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace velmora {

namespace {

// ---------------------------------------------------------------- names

// Past this the folder is taken to have no free name; the search must end.
constexpr int lastPictureNumber = 99999;

std::string pictureName(int n) {
    return "velmora-" + std::to_string(n) + ".png";
}

int createExclusively(const std::string& name) {
    int fd = -1;
    do {
        fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The first name no file has, created empty and open for writing; -1 when
// none can be had. Creating it exclusively is the test that it is free, so
// a file that appears between the test and the write is never written over.
int createFreePictureFile(SavedPicture& picture) {
    for (int n = 1; n <= lastPictureNumber; ++n) {
        picture.name = pictureName(n);
        const int fd = createExclusively(picture.name);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            picture.problem = std::strerror(errno);
            return -1;
        }
    }
    picture.problem = "every name up to this one is taken";
    return -1;
}

// ---------------------------------------------------------------- png

// libpng's own handlers print on the terminal; here a failure is only
// reported to the caller.
[[noreturn]] void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void quietWarning(png_structp, png_const_charp) {}

// Only plain pointers live in this frame, so the jump back from a libpng
// failure skips nothing that needs undoing.
bool writeRgbPng(std::FILE* f, const RgbPicture& picture) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.rgb.data() + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

int reasonGiven() {
    return errno != 0 ? errno : EIO;
}

// 0, or the error number of the failure (EIO when none was given).
int writePictureFile(int fd, const RgbPicture& picture) {
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        const int error = errno;
        close(fd);
        return error;
    }
    errno = 0;
    int error = writeRgbPng(f, picture) ? 0 : reasonGiven();
    if (std::fclose(f) != 0 && error == 0) error = reasonGiven();
    return error;
}

} // namespace

// ---------------------------------------------------------------- saving

SavedPicture saveScreenPicture() {
    SavedPicture picture;
    RgbPicture rgb;
    makeScreenPicture(savedPictureWidth, savedPictureHeight, rgb);
    const int fd = createFreePictureFile(picture);
    if (fd < 0) return picture;
    const int error = writePictureFile(fd, rgb);
    if (error != 0) {
        // Half a picture is no picture: the name goes back to being free.
        unlink(picture.name.c_str());
        picture.problem = std::strerror(error);
        return picture;
    }
    picture.saved = true;
    return picture;
}

namespace {

std::string pictureMessage(const SavedPicture& picture, const std::string& saved,
                           const std::string& notSaved) {
    if (picture.saved) return saved + " " + picture.name;
    return notSaved + " " + picture.name + ": " + picture.problem;
}

} // namespace

std::string savedPictureMessage(const SavedPicture& picture) {
    return pictureMessage(picture, "saved", "cannot save");
}

std::string savedPictureTitleMessage(const SavedPicture& picture) {
    const TitleState& words = g.platform.title;
    return pictureMessage(picture, words.pictureSaved, words.pictureNotSaved);
}

} // namespace velmora
