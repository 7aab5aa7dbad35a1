// The one file a run never writes, its raw data file, and the way every
// file that it does write is opened.
//
// The raw data file is known by one identity, its device and inode, taken
// once from a descriptor of it and kept for the rest of the run.  Every
// file the run writes is opened without being emptied, compared with that
// identity on its own descriptor, and emptied only then: no rename or
// race between a check by name and the write can slip through, and no
// lookup is needed that could fail.
#pragma once

#include <sys/stat.h>

#include <string>

// A file on disk: its device and inode.
struct file_identity {
    dev_t device;
    ino_t inode;
    bool operator==(const file_identity&) const = default;
};

inline file_identity identity_of(const struct stat& status)
{
    return {status.st_dev, status.st_ino};
}

// Takes the identity of the raw data file `name` (a link to it is
// followed) from a descriptor that stays open for the rest of the run, so
// that its inode cannot be taken by another file.  Ends the run when it
// cannot be opened or is not a regular file.
void keep_raw_data(const std::string& name);

// Whether `file` is the raw data file; false before keep_raw_data.
bool is_raw_data(const file_identity& file);

// What a file is for: a file that the run reads back must not be a named
// pipe; the report may be one that has a reader.
enum class output_use { read_back, report };

// Opens `name` for writing, created or emptied, and returns its
// descriptor; -1, with errno set, when it cannot be opened (a named pipe
// without a reader among them: the run never waits for one).  Ends the run
// when it is the raw data file, which is left as it was.
int open_output_file(const std::string& name, output_use use);
