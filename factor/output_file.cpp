#include "factor/output_file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "factor/errors.h"

namespace {

// The raw data file: a descriptor that only names it (it opens no device
// and waits for no pipe) and its identity.
struct raw_data_record {
    int descriptor = -1;
    file_identity file{};

    ~raw_data_record()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
} raw_data;

}  // namespace

void keep_raw_data(const std::string& name)
{
    const int descriptor = ::open(name.c_str(), O_PATH | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        fatal_error("Initialization: cannot open raw data file", name);
    }
    if (raw_data.descriptor >= 0)
        ::close(raw_data.descriptor);
    raw_data.descriptor = descriptor;
    raw_data.file = identity_of(status);
    if (!S_ISREG(status.st_mode))
        fatal_error("Initialization: raw data file is not a regular file", name);
}

bool is_raw_data(const file_identity& file)
{
    return raw_data.descriptor >= 0 && file == raw_data.file;
}

int open_output_file(const std::string& name, output_use use)
{
    // Not emptied yet; and a pipe without a reader fails at once instead of
    // waiting for one.
    const int descriptor =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return -1;
    const auto fail = [descriptor](int error) {
        ::close(descriptor);
        errno = error;
        return -1;
    };
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return fail(errno);
    if (is_raw_data(identity_of(status))) {
        ::close(descriptor);
        fatal_error("Initialization: cannot write over raw data file", name);
    }
    if (S_ISFIFO(status.st_mode) && use == output_use::read_back)
        return fail(ESPIPE);
    if (S_ISREG(status.st_mode) && ::ftruncate(descriptor, 0) != 0)
        return fail(errno);
    // Writes wait for a slow pipe or terminal, as they always do.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(errno);
    return descriptor;
}
