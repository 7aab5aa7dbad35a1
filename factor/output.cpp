#include "factor/output.h"

#include <ext/stdio_filebuf.h>

#include <iostream>
#include <memory>

#include "factor/errors.h"
#include "factor/output_file.h"

namespace {

// The report target.  While it is open, standard output writes into its
// buffer; it is closed, and standard output given back its own buffer,
// before the process ends on every way out.
struct redirect_file_record {
    // A file buffer on the descriptor that the target was checked on.
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> file;
    std::string name;  // as the argument gave it, once opened
    std::streambuf* console = nullptr;

    bool close()
    {
        bool written = static_cast<bool>(std::cout.flush());
        if (console) {
            std::cout.rdbuf(console);
            console = nullptr;
            written = file->close() != nullptr && written;
        }
        return written;
    }
    ~redirect_file_record() { close(); }
} redirect_file;

}  // namespace

void open_report_target(const std::string& target)
{
    const int descriptor = open_output_file(target, output_use::report);
    if (descriptor < 0)
        fatal_error("Initialization: could not open", target);
    redirect_file.file =
        std::make_unique<__gnu_cxx::stdio_filebuf<char>>(descriptor, std::ios::out);
    std::cout.flush();
    redirect_file.console = std::cout.rdbuf(redirect_file.file.get());
    redirect_file.name = target;
}

bool end_output()
{
    return redirect_file.close();
}

std::string output_name()
{
    return redirect_file.name.empty() ? "standard output" : redirect_file.name;
}
