/*
 * Shared helpers for the end-to-end tests: reading example and test-data files, a temporary
 * directory that deletes itself, and a runner for the program named by QRN4_PROGRAM. run_qrn4
 * forks, points the child's standard output and error at files in a second scratch directory,
 * starts the program in the test's scratch directory under resource limits, and waits for it. It
 * returns the exit code, the output with its clock lines masked so runs compare equal, and the
 * error text unchanged. expect_run_error turns an expected run_error into its message.
 */
#include "harness.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>

#include "factor/errors.h"

namespace fs = std::filesystem;

namespace {

// The bytes of a file as they are; false when it cannot be opened.
bool read_bytes(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // istreambuf_iterator copies every byte, whitespace included, and binary mode keeps the CR LF
    // line ends that the data files use.
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

}  // namespace

std::string read_file(const fs::path& path)
{
    std::string bytes;
    // A missing file marks the test failed but still returns an empty string, so the test runs on
    // and reports its other mismatches.
    EXPECT_TRUE(read_bytes(path, bytes)) << path;
    return bytes;
}

std::string example(const std::string& name)
{
    return read_file(fs::path(QRN4_EXAMPLES_DIR) / name);
}

std::string test_data(const std::string& name)
{
    return read_file(fs::path(QRN4_TEST_DATA_DIR) / name);
}

scratch_dir::scratch_dir()
{
    // mkdtemp overwrites the six trailing X in place, so the writable buffer from data() is passed
    // and its final text becomes path_.
    std::string pattern = (fs::temp_directory_path() / "qrn4-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

scratch_dir::~scratch_dir()
{
    // The error_code overload keeps the destructor from throwing when the directory is already
    // gone or cannot be removed.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void scratch_dir::write(const std::string& name, const std::string& bytes) const
{
    // Names may hold subdirectories, such as "sub.d/MyData.dat", so the parent directories are
    // made first; the flush result catches a failed write.
    fs::create_directories((path_ / name).parent_path());
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + name);
}

std::string scratch_dir::read(const std::string& name) const
{
    std::string bytes;
    // A missing file gives a marker that holds its name instead of failing, so an EXPECT_EQ on it
    // shows which file was absent.
    if (!read_bytes(path_ / name, bytes))
        return "<missing " + name + ">";
    return bytes;
}

bool scratch_dir::exists(const std::string& name) const
{
    return fs::exists(path_ / name);
}

std::vector<std::string> scratch_dir::files() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
        std::error_code error;  // a link that goes round in a loop is none
        if (entry.is_regular_file(error))
            names.push_back(fs::relative(entry.path(), path_).string());
    }
    // Sorted so that comparisons do not depend on directory order; each name is relative to the
    // scratch root, for example "in/qdata.dat".
    std::sort(names.begin(), names.end());
    return names;
}

bool address_space_limited()
{
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer reserves a very large virtual address space, so an RLIMIT_AS cap would stop
    // the child before it runs.
    return false;
#else
    return true;
#endif
}

namespace {

bool set_limit(int resource, long long value)
{
    // A value of zero or less means no limit. Soft and hard limits are set equal, so the child
    // cannot raise them again.
    if (value <= 0)
        return true;
    const rlimit limit{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
    return setrlimit(resource, &limit) == 0;
}

}  // namespace

qrn4_result run_qrn4(const scratch_dir& dir, const std::vector<std::string>& arguments,
                     const qrn4_limits& limits, const std::vector<std::string>& environment)
{
    const char* program = std::getenv("QRN4_PROGRAM");
    if (!program)
        throw std::runtime_error("QRN4_PROGRAM is not set");

    // Standard output and error go to files beside the scratch directory,
    // so that they never show among the files the program writes.
    scratch_dir captured;
    const std::string out_file = captured / "stdout";
    const std::string err_file = captured / "stderr";

    // argv points into program and the strings of arguments, which both outlive execv; the final
    // null ends the array.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Every setup failure in the child exits with 127, which looks the same to the caller as a
        // failed execv.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0
            || dup2(err, 2) < 0 || chdir(dir.path().c_str()) != 0)
            _exit(127);
        // Restores the default action so that a write past RLIMIT_FSIZE kills the child instead of
        // only failing, even when the test process ignores the signal.
        signal(SIGXFSZ, SIG_DFL);
        if (!set_limit(RLIMIT_FSIZE, limits.file_size_bytes)
            || !set_limit(RLIMIT_CPU, limits.cpu_seconds)
            || (address_space_limited() && !set_limit(RLIMIT_AS, limits.memory_bytes)))
            _exit(127);
        // Each entry is a NAME=value string added to the child's own environment, which execv
        // passes on to the program.
        for (const std::string& variable : environment)
            putenv(const_cast<char*>(variable.c_str()));
        alarm(limits.wall_seconds);  // kept across execv
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    // Blocks until the child ends; the only bound on the wait is the alarm set in the child.
    if (waitpid(child, &status, 0) != child)
        throw std::runtime_error("waitpid failed");
    // A child killed by a signal is reported as a shell would report it: 128 plus the signal
    // number, so SIGKILL (9) gives 137.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return {code, mask_clock_lines(captured.read("stdout")), captured.read("stderr")};
}

std::string mask_clock_lines(const std::string& output)
{
    std::string masked;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        // end is one past the newline, so each line keeps its line end; the last line may have
        // none.
        end = end == std::string::npos ? output.size() : end + 1;
        const std::string_view line(output.data() + start, end - start);
        // Both prefixes are 15 characters, so substr(0, 15) keeps the prefix and replaces the rest
        // with "<time>" plus a newline, which is added even when the line had none.
        if (line.starts_with("Analysis began ") || line.starts_with("Analysis ended "))
            masked.append(line.substr(0, 15)).append("<time>\n");
        else if (line.starts_with("Elapsed time ") && line.ends_with(" seconds\n"))
            masked.append("Elapsed time <s> seconds\n");
        else
            masked.append(line);
        start = end;
    }
    return masked;
}

// Only run_error is caught; any other exception passes on to the test. With no exception at all,
// the test fails and the empty string is returned.
std::string expect_run_error(const std::function<void()>& action)
{
    try {
        action();
    } catch (const run_error& error) {
        return error.what();
    }
    ADD_FAILURE() << "the run did not end with an error";
    return "";
}
