#include "factor/run_files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "factor/errors.h"
#include "factor/matrix.h"
#include "factor/output_file.h"
#include "factor/parameters.h"

namespace {

namespace fs = std::filesystem;

// The extensions of the files that the stages write beside the raw data.
constexpr const char* stage_extensions[] = {
    ".cor", ".mns", ".sig", ".cov", ".mod", ".ice", ".iev", ".fce", ".uev", ".uvs", ".uel",
    ".uet", ".cev", ".plt", ".rev", ".rvs", ".rpt", ".rcm", ".uwt", ".rwt", ".usc", ".rsc"};

// The longest chain of symbolic links that a name is followed through, as
// the system's own lookup does.
constexpr int max_links = 40;

// A name that cannot be looked up is not written: the run cannot tell
// which file it is.
[[noreturn]] void refuse_lookup(const std::string& name, const std::error_code& error)
{
    fatal_error("Initialization: cannot look up", name + ": " + error.message());
}

// Where a name leads: a path from the root with the links on its way
// resolved, the file's own too, and a link (or a chain of them) to a file
// that does not exist yet followed to the file that writing it would
// create.  Two spellings of one path, or a link and its file, give one
// path; hard links keep their own paths.  Ends the run when that cannot be
// told.
fs::path resolved_path(const std::string& name)
{
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    for (int links = 0; !error && links <= max_links; ++links) {
        // Every link but a last one that leads nowhere is resolved here.
        path = fs::weakly_canonical(path, error);
        if (error)
            break;
        const fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found)
            return path;  // a file still to be made
        if (error)
            break;
        if (!fs::is_symlink(status))
            return path;
        // A link that leads nowhere: on to its target, which an absolute
        // target replaces whole.
        path = path.parent_path() / fs::read_symlink(path, error);
    }
    refuse_lookup(name,
                  error ? error : std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// The file that a name leads to now; nothing when there is none yet.
std::optional<file_identity> file_at(const std::string& name)
{
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0)
        return identity_of(status);
    if (errno != ENOENT)
        refuse_lookup(name, std::error_code(errno, std::generic_category()));
    return std::nullopt;
}

// Ends the run when `output` is the raw data file now, so that it ends
// before it writes anything.  What holds whatever happens later is the
// check on the descriptor that the file is written through.
void check_not_raw_data(const std::string& output)
{
    if (const std::optional<file_identity> file = file_at(output); file && is_raw_data(*file))
        fatal_error("Initialization: cannot write over raw data file", output);
}

// A file named on the command line or by the run: the file that its name
// leads to, or, when there is none yet, where writing it makes one (an
// empty name leads nowhere).
struct location {
    std::optional<file_identity> file;
    fs::path path;
};

location locate(const std::string& name)
{
    location found{file_at(name), {}};
    if (!found.file && !name.empty())
        found.path = resolved_path(name);
    return found;
}

// Two files are one when they are now, or when neither is there yet and
// writing both names would make one.
bool same_file(const location& a, const location& b)
{
    if (a.file || b.file)
        return a.file == b.file;
    return !a.path.empty() && a.path == b.path;
}

bool is_any_of(const location& output, const std::vector<location>& files)
{
    return std::any_of(files.begin(), files.end(),
                       [&output](const location& file) { return same_file(output, file); });
}

std::vector<location> locate_all(const std::vector<std::string>& names)
{
    std::vector<location> found;
    found.reserve(names.size());
    for (const std::string& name : names)
        found.push_back(locate(name));
    return found;
}

// The membership file can be written: an existing file opens for writing
// (and is left as it is), or its folder takes a new one.
bool can_write(const std::string& name)
{
    if (name.empty())
        return false;
    if (const int descriptor = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        descriptor >= 0) {
        // The run reads its matrix files back, which a pipe cannot give.
        struct stat status {};
        const bool file = ::fstat(descriptor, &status) == 0 && !S_ISFIFO(status.st_mode);
        ::close(descriptor);
        return file;
    }
    if (errno != ENOENT)
        return false;
    const fs::path folder = resolved_path(name).parent_path();
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string cut_at_extension(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.find('.', slash == std::string_view::npos ? 0 : slash + 1);
    return std::string(name.substr(0, dot));
}

std::string data_file_named(std::string_view typed)
{
    const std::string stem = cut_at_extension(typed);
    if (stem.empty())
        return stem;
    constexpr std::string_view extension = ".dat";
    if (typed.size() > extension.size()
        && upper_case(typed.substr(typed.size() - extension.size())) == ".DAT")
        return std::string(typed);
    return stem + std::string(extension);
}

std::string stem_file(std::string_view extension)
{
    std::string name = analysis_parameters.file_stem;
    name += extension;
    return name;
}

std::string raw_data_file()
{
    const analysis_parameters_record& p = analysis_parameters;
    return p.data_file.empty() ? stem_file(".dat") : p.data_file;
}

run_files name_run_files(const command_line_names& names)
{
    analysis_parameters_record& p = analysis_parameters;
    if (!names.data_files.empty()) {
        const std::string& typed = names.data_files.back();
        p.file_stem = cut_at_extension(typed);
        p.data_file = data_file_named(typed);
        p.data_name = upper_case(p.file_stem);
    }
    if (names.membership) {
        p.membership_file = cut_at_extension(*names.membership);
        p.membership_name = upper_case(p.membership_file);
    }

    run_files files;
    for (std::size_t i = 0; i < names.data_files.size(); ++i) {
        const std::string& typed = names.data_files[i];
        if (i + 1 < names.data_files.size()) {
            warning("\"" + typed + "\" is not used: the data file is the last name given"
                    + (p.data_file.empty() ? "" : ", " + p.data_file));
        }
        if (!typed.empty())
            files.named_data_files.push_back(typed);
        if (std::string named = data_file_named(typed); !named.empty() && named != typed)
            files.named_data_files.push_back(std::move(named));
    }
    files.data_file = p.data_file;
    files.report_target = names.report_target;
    if (files.data_file.empty())
        return files;
    // A Q-type run writes every file of its stages beside the transposed
    // data, and none beside the data as given.
    const std::string written_stem = p.q_type ? qdata_stem : p.file_stem;
    if (p.q_type)
        files.stage_files.push_back(written_stem + ".dat");
    for (const char* extension : stage_extensions)
        files.stage_files.push_back(written_stem + extension);
    if (p.auto_classify)
        files.membership_file = p.membership_file;
    return files;
}

void check_run_files(const run_files& files)
{
    keep_raw_data(files.data_file);
    for (const std::string& stage_file : files.stage_files)
        check_not_raw_data(stage_file);
    if (!files.membership_file && !files.report_target)
        return;

    // Outputs that a name of the command line or of the run leads to.
    const std::vector<location> named_data = locate_all(files.named_data_files);
    const std::vector<location> stage = locate_all(files.stage_files);
    std::optional<location> membership;
    if (files.membership_file) {
        const std::string& name = *files.membership_file;
        check_not_raw_data(name);
        membership = locate(name);
        if (is_any_of(*membership, named_data))
            fatal_error("Initialization: cannot write over raw data file", name);
        if (is_any_of(*membership, stage))
            fatal_error("Initialization: cannot write membership over a file of the run", name);
    }
    if (files.report_target) {
        const std::string& target = *files.report_target;
        check_not_raw_data(target);
        const location report = locate(target);
        if (is_any_of(report, named_data))
            fatal_error("Initialization: cannot write over raw data file", target);
        if (is_any_of(report, stage))
            fatal_error("Initialization: cannot write report over a file of the run", target);
        if (membership && same_file(report, *membership))
            fatal_error("Initialization: cannot write report over membership file", target);
    }
    // Work that would end on a membership file that cannot be written is
    // not begun.
    if (files.membership_file && !can_write(*files.membership_file))
        matrix::error("cannot open output matrix file", *files.membership_file);
}
