// The files of a run: how the command line names them (the file stem rule),
// and the checks that keep a run from writing one of them over another, or
// over a file that it does not own.
//
// The raw data file is protected by its identity (output_file.h): every
// file that the run writes is compared with it on the descriptor that it
// is written through.  The same comparison by name, before anything is
// written, only makes a run end early.  By name alone go the checks of the
// files that the run writes against each other and against the names that
// the command line gives as data: two names are one file when they lead to
// one file, through a symbolic link (or a chain of them, also to a file
// that does not exist yet), through a hard link, or as two spellings of
// one path (./d.dat and d.dat).  A name that cannot be looked up is refused
// with the system's reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct command_line_names;

inline constexpr const char* qdata_stem = "qdata";  // of a Q-type run's files

// A file name cut at the first '.' of its last path component: "data.dat",
// "./data.dat" and "data" give "data", "./data" and "data".
std::string cut_at_extension(std::string_view name);

// The raw data file that a data file argument names: the name as typed
// when it ends in ".dat" in any letter case, and otherwise its stem
// (cut_at_extension) + ".dat"; empty when the stem is.
std::string data_file_named(std::string_view typed);

// The file of the run with the given extension: file_stem + extension.
std::string stem_file(std::string_view extension);

// The raw data file of the run: data_file, or file_stem + ".dat".
std::string raw_data_file();

struct run_files {
    std::string data_file;  // empty when no argument names one
    // What the stages write and read back: the stem with each stage's
    // extension, and for a Q-type run the transposed data "qdata.dat".
    std::vector<std::string> stage_files;
    std::optional<std::string> membership_file;  // when the run classifies
    std::optional<std::string> report_target;
    // Every name that a data file argument gives: as typed, and the raw
    // data file that it names.
    std::vector<std::string> named_data_files;
};

// Gives analysis_parameters, whose options are read, the names of the run's
// files (file_stem, data_file, data_name and the membership file), and
// returns every file of the run.  Every data file argument but the last is
// not used, which standard error says.
run_files name_run_files(const command_line_names& names);

// Takes the identity of the raw data file, which must be a regular file (or
// a link to one), and ends the run before it writes anything when a stage
// file, the membership file or the report target is the raw data file;
// when the report target or the membership file is a file that a data file
// argument names, or a stage file; when the report target is the
// membership file; and when the membership file cannot be written.
void check_run_files(const run_files& files);
