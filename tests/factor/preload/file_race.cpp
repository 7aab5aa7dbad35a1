// Preloaded into a program, plays the two tricks that a file renamed or
// linked by someone else at the wrong moment plays on it:
//
// QRN4_HIDE=name       every stat() of `name`, as the program passes it,
//                      fails as if the file were not there;
// QRN4_SWAP=name       the first time the program opens `name` for
// QRN4_SWAP_FOR=file   writing, `name` is made a hard link of `file` just
//                      before the open, after every check of the program.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool is_named(const char* path, const char* variable)
{
    const char* name = std::getenv(variable);
    return name && path && std::strcmp(path, name) == 0;
}

void swap_before_writing(const char* path, bool writing)
{
    static bool swapped = false;
    const char* file = std::getenv("QRN4_SWAP_FOR");
    if (writing && !swapped && file && is_named(path, "QRN4_SWAP")) {
        swapped = true;
        ::unlink(path);
        ::link(file, path);
    }
}

bool opens_for_writing(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY;
}

bool opens_for_writing(const char* mode)
{
    return mode[0] != 'r' || std::strchr(mode, '+') != nullptr;
}

mode_t mode_argument(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" int stat(const char* path, struct stat* buffer) noexcept
{
    static const auto real = next<int (*)(const char*, struct stat*)>("stat");
    if (is_named(path, "QRN4_HIDE")) {
        errno = ENOENT;
        return -1;
    }
    return real(path, buffer);
}

extern "C" int open(const char* path, int flags, ...)
{
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = mode_argument(flags, arguments);
    va_end(arguments);
    swap_before_writing(path, opens_for_writing(flags));
    return real(path, flags, mode);
}

extern "C" std::FILE* fopen(const char* path, const char* mode)
{
    static const auto real = next<std::FILE* (*)(const char*, const char*)>("fopen");
    swap_before_writing(path, opens_for_writing(mode));
    return real(path, mode);
}

extern "C" std::FILE* fopen64(const char* path, const char* mode)
{
    static const auto real = next<std::FILE* (*)(const char*, const char*)>("fopen64");
    swap_before_writing(path, opens_for_writing(mode));
    return real(path, mode);
}
