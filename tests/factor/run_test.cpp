// End-to-end runs of qrn4: the start-up checks, the banner, the parameter
// echo, the '>' redirection, the Q-type transposition and the exit codes.
// The stages of the analysis have tests of their own; these check what
// is printed before them and the files written before them.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

// Every fatal message starts with this blank line and marker; the tests append the stage and the
// message text.
const std::string fatal = "\n<<**** FATAL ERROR ****>>\n";
const std::string banner = "                    Quarnel 4.0\n\n";

// The output up to the line that starts the analysis log.
std::string head(const std::string& output)
{
    const std::string start = "Analysis began <time>\n";
    const std::size_t at = output.find(start);
    // If the analysis never starts, the whole output is returned, so a failed comparison shows
    // everything that was printed.
    return at == std::string::npos ? output : output.substr(0, at + start.size());
}

std::string log_head()
{
    // The three lines that end what head() returns after a run gets as far as the analysis.
    return "Analysis Log\n------------\nAnalysis began <time>\n";
}

// A raw data file of `subjects` x `variables` whole numbers.
std::string integer_data(int subjects, int variables)
{
    // The layout matches the example files: a counts line, a line of labels, then one labelled row
    // per subject, with each value followed by a space and each line ending in CR LF.
    std::string text = std::to_string(subjects) + " " + std::to_string(variables) + " \r\n";
    for (int j = 0; j < variables; ++j)
        text += "v" + std::to_string(j + 1) + " ";
    text += "\r\n";
    for (int i = 0; i < subjects; ++i) {
        text += "s" + std::to_string(i + 1) + " ";
        for (int j = 0; j < variables; ++j)
            text += std::to_string((i * 7 + j * j * 3 + i * j) % 11) + " ";
        text += "\r\n";
    }
    return text;
}

// Each test gets its own fresh scratch directory, removed when the test ends; run passes only the
// arguments, so run_qrn4's other parameters take their defaults.
class Run : public ::testing::Test {
protected:
    scratch_dir dir;
    qrn4_result run(const std::vector<std::string>& arguments) { return run_qrn4(dir, arguments); }
};

TEST_F(Run, WithoutArgumentsOnlyTheFatalError)
{
    const qrn4_result result = run({});
    EXPECT_EQ(result.exit_code, 1);
    // The trailing space before the newline is part of the expected message.
    EXPECT_EQ(result.output, fatal + "INITIALIZATION: NO DATA FILE SPECIFIED \n");
    EXPECT_TRUE(dir.files().empty());

    // A name that leaves no stem is named.
    EXPECT_EQ(run({".dat", "-R"}).output,
              fatal + "INITIALIZATION: DATA FILE NAME WITHOUT A STEM .DAT\n");
}

// Each control byte is printed as '?'. The typed name gets ".DAT" appended and is upper-cased,
// which gives "?[2J.DAT".
TEST_F(Run, FatalMessagesShowNoControlBytes)
{
    // An escape sequence that would clear a terminal, in a name typed and
    // in a variable label; the bell and 0x9B (an escape of its own) too.
    EXPECT_EQ(run({"\x1B[2J"}).output,
              fatal + "INITIALIZATION: CANNOT OPEN RAW DATA FILE ?[2J.DAT\n");
    dir.write("d.dat", "3 2 \r\nx \x1B]0;\x9B\x07 \r\na 1 2 \r\nb 2 2 \r\nc 3 2 \r\n");
    const std::string output = run({"d.dat"}).output;
    EXPECT_TRUE(
        output.ends_with(fatal + "CORRELATION: A VARIABLE HAS A VARIANCE OF 0, VARIABLE  ?]0;??\n"))
        << output;
}

TEST_F(Run, RawDataHeaderChecks)
{
    // Writes the header under test, runs it, and requires exit code 1 before the output is
    // compared.
    auto output_for = [&](const std::string& bytes) {
        dir.write("data.dat", bytes);
        const qrn4_result result = run({"data.dat"});
        EXPECT_EQ(result.exit_code, 1) << bytes;
        return result.output;
    };
    const std::string too_few_observations = fatal + "INITIALIZATION: TOO FEW OBSERVATIONS \n";
    // One subject with three variables is too few observations.
    EXPECT_EQ(output_for("1 3 \r\n"), too_few_observations);
    EXPECT_EQ(output_for("1 1 \r\n"), too_few_observations);  // subjects first
    EXPECT_EQ(output_for("-5 3 \r\n"), too_few_observations);
    // A count that is not a number is reported as too few observations, not as a faulty file.
    EXPECT_EQ(output_for("abc 3 \r\n"), too_few_observations);
    EXPECT_EQ(output_for("3 1 \r\n"), fatal + "INITIALIZATION: TOO FEW VARIABLES \n");

    const std::string error_raw = fatal + "INITIALIZATION: ERROR RAW DATA FILE DATA.DAT\n";
    // A header that stops before its line ends, or an empty file, is an error of the file.
    EXPECT_EQ(output_for("3 2"), error_raw);
    EXPECT_EQ(output_for("3"), error_raw);
    EXPECT_EQ(output_for(""), error_raw);
    // A count beyond the 32-bit range is an error of the file.
    EXPECT_EQ(output_for("99999999999 2 \r\n"), error_raw);
    EXPECT_EQ(output_for("3 99999999999 \r\n"), error_raw);

    EXPECT_EQ(run({"missing.dat"}).output,
              fatal + "INITIALIZATION: CANNOT OPEN RAW DATA FILE MISSING.DAT\n");

    // The header readers look at the two counts only.
    dir.write("data.dat", "3 2\n");
    // A header ending in a bare newline and no trailing space gets past the checks, so the banner
    // is printed; later output is not checked here.
    EXPECT_TRUE(run({"data.dat"}).output.starts_with(banner));
}

// With no options the echo shows principal components and a minimum eigenvalue of 1. The name is
// upper-cased, and the Data File line drops ".DAT".
TEST_F(Run, BannerAndDefaultParameters)
{
    dir.write("attitude.dat", example("attitude.dat"));
    EXPECT_EQ(head(run({"attitude.dat"}).output),
              banner
                  + "\nAnalysis Parameters  \n"
                    "-------------------  \n"
                    "Command Line           ATTITUDE.DAT \n"
                    "Data File              ATTITUDE\n"
                    "Analysis Type          Principal Components\n"
                    "Max # Factors          # of variables\n"
                    "Min Eigenvalue         1\n"
                    "Rotate                 No\n"
                    "Score                  No\n"
                    "\n"
                  + log_head());
}

TEST_F(Run, EchoOfTheOptions)
{
    dir.write("attitude.dat", example("attitude.dat"));
    // Options are echoed upper-cased in the order typed; -PD, -C and -X appear only on the Command
    // Line line.
    EXPECT_EQ(head(run({"attitude.dat", "-tf", "-EC", "-H", "-I50", "-N3", "-M0.5", "-Pd", "-c",
                        "-X"})
                       .output),
              banner
                  + "\nAnalysis Parameters  \n"
                    "-------------------  \n"
                    "Command Line           ATTITUDE.DAT -TF -EC -H -I50 -N3 -M0.5 -PD -C -X \n"
                    "Data File              ATTITUDE\n"
                    "Analysis Type          Iterated Principal Factors\n"
                    "Prior Communality Ests Max Correlation\n"
                    "Allow Heywood          Yes\n"
                    "Max # Factors          3\n"
                    "Min Eigenvalue         0.5\n"
                    "Max Iterations         50\n"
                    "Rotate                 No\n"
                    "Score                  No\n"
                    "\n"
                  + log_head());

    // This expected echo has no Command Line line. The minimum eigenvalue prints with three
    // significant digits (0.3333333 gives 0.333), and the echo shows Rotate Varimax and Score Yes
    // although -R is absent.
    const std::string echo = run({"-TF", "-E1", "attitude.dat", "-D", "-S", "-M0.3333333"}).output;
    EXPECT_EQ(head(echo), banner
                              + "\nAnalysis Parameters  \n"
                                "-------------------  \n"
                                "Data File              ATTITUDE\n"
                                "Analysis Type          Iterated Principal Factors\n"
                                "Prior Communality Ests One\n"
                                "Allow Heywood          No\n"
                                "Max # Factors          # of variables\n"
                                "Min Eigenvalue         0.333\n"
                                "Max Iterations         100\n"
                                "Rotate                 Varimax\n"
                                "Score                  Yes\n"
                                "\n"
                              + log_head());

    // Three significant digits again: 12345 prints as 1.23e+04.
    const std::string image = head(run({"attitude.dat", "-TI", "-R", "-M12345"}).output);
    EXPECT_NE(image.find("Analysis Type          Image Covariance\n"
                         "Max # Factors          # of variables\n"
                         "Min Eigenvalue         1.23e+04\n"
                         "Rotate                 Varimax\n"),
              std::string::npos)
        << image;
    // -TF without -E gives squared multiple correlations as prior communality estimates.
    EXPECT_NE(head(run({"attitude.dat", "-TF"}).output)
                  .find("Prior Communality Ests Squared Multiple Correlation\n"),
              std::string::npos);
}

TEST_F(Run, FactorLimitIsCappedByTheVariables)
{
    // A 6 x 3 file asked for 5 factors echoes 3, and with -N given the minimum eigenvalue echoes
    // 0.
    dir.write("small.dat", integer_data(6, 3));
    const std::string output = run({"small.dat", "-N5"}).output;
    EXPECT_NE(output.find("Max # Factors          3\nMin Eigenvalue         0\n"), std::string::npos)
        << output;
}

TEST_F(Run, OneFactorDisablesRotation)
{
    dir.write("attitude.dat", example("attitude.dat"));
    // The echo still says Varimax; only the warning after it says rotation is turned off for a
    // single factor.
    const std::string output = run({"attitude.dat", "-R", "-N1"}).output;
    EXPECT_NE(output.find("Rotate                 Varimax\n"), std::string::npos);
    EXPECT_NE(output.find("Warning: cannot rotate one factor --  rotation disabled.\n"),
              std::string::npos);
}

TEST_F(Run, FileNamesKeepTheirCase)
{
    // The file is found under the exact case given, though the echo upper-cases it; the
    // all-lowercase name does not match the file on disk.
    dir.write("sub.d/MyData.dat", example("attitude.dat"));
    const qrn4_result found = run({"./sub.d/MyData.dat"});
    EXPECT_NE(found.output.find("Data File              ./SUB.D/MYDATA\n"), std::string::npos);
    EXPECT_EQ(run({"sub.d/mydata.dat"}).output,
              fatal + "INITIALIZATION: CANNOT OPEN RAW DATA FILE SUB.D/MYDATA.DAT\n");
}

TEST_F(Run, QTypeTransposesIntoTheWorkingDirectory)
{
    // 3 subjects x 2 variables; the transposed file has the variables as
    // subjects, values rounded to 6 significant digits.
    dir.write("in/data.dat", "3 2 \r\nx y \r\na 1.23456789 2 \r\nb 3 4 \r\nc 5 -0 \r\n");
    // The transposed file is named "q" plus the stem and is written to the working directory, not
    // beside the input.
    const qrn4_result result = run({"-q", "in/data.dat"});
    // 1.23456789 rounds to 1.23457, and "-0" stays "-0".
    EXPECT_EQ(dir.read("qdata.dat"), "2 3 \r\na b c \r\nx 1.23457 3 5 \r\ny 2 4 -0 \r\n");
    EXPECT_FALSE(dir.exists("in/qdata.dat"));
    // Subjects divided by variables of the data as given: 3 / 2.
    EXPECT_EQ(head(result.output), banner
                                       + "\nAnalysis Parameters  \n"
                                         "-------------------  \n"
                                         "Command Line           -Q IN/DATA.DAT \n"
                                         "Q-type factoring       \n"
                                         "Data File              IN/DATA\n"
                                         "Auto Classification    No\n"
                                         "Analysis Type          Principal Components\n"
                                         "Max # Factors          # of variables\n"
                                         "Min Eigenvalue         1.5\n"
                                         "Rotate                 No\n"
                                         "Score                  No\n"
                                         "\n"
                                       + log_head());
}

TEST_F(Run, QTypeMinimumEigenvalueRule)
{
    // 20 subjects over 8 variables gives the Q-type default of 2.5.
    dir.write("data.dat", integer_data(20, 8));
    auto min_eigenvalue = [&](std::vector<std::string> options) {
        options.insert(options.begin(), "data.dat");
        const std::string output = run(options).output;
        const std::size_t at = output.find("Min Eigenvalue         ");
        // 23 is the length of the "Min Eigenvalue" label with its padding; the rest of that line
        // is returned, or the whole output when the label is missing.
        return at == std::string::npos ? output : output.substr(at + 23, output.find('\n', at) - at - 23);
    };
    EXPECT_EQ(min_eigenvalue({"-Q"}), "2.5");
    // -M1 still echoes 2.5, while -M2 replaces it and -N2 alone gives 0. With -N2, -M1 and -Q
    // together, the echo is again 2.5.
    EXPECT_EQ(min_eigenvalue({"-Q", "-M1"}), "2.5");
    EXPECT_EQ(min_eigenvalue({"-Q", "-M2"}), "2");
    EXPECT_EQ(min_eigenvalue({"-Q", "-N2"}), "0");
    EXPECT_EQ(min_eigenvalue({"-N2", "-M1", "-Q"}), "2.5");
}

TEST_F(Run, QTypeWithTooLittleData)
{
    // No variables, or a single one, leave too few subjects to transpose
    // into; the counts are tested before they are divided.
    dir.write("none.dat", "3 0 \r\n\r\na \r\nb \r\nc \r\n");
    qrn4_result result = run({"none.dat", "-Q"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, fatal + "INITIALIZATION: TOO FEW OBSERVATIONS \n");

    // -A factors by subjects as well, so a single subject becomes a single variable after
    // transposition.
    dir.write("one.dat", "1 3 \r\nx y z \r\na 1 2 3 \r\n");
    result = run({"one.dat", "-A"});
    EXPECT_EQ(result.output, fatal + "INITIALIZATION: TOO FEW VARIABLES \n");

    // The last row stops before its second value. This error prints as a bare "Matrix:" line
    // without the fatal marker, and the exit code is still 1.
    dir.write("bad.dat", "2 2 \r\nx y \r\na 1 2 \r\nb 3");
    result = run({"bad.dat", "-Q"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, "Matrix: ERROR IN MATRIX FILE BAD.DAT\n");
}

TEST_F(Run, MatrixLargerThanAnyMemory)
{
    // Counts that no memory holds, in a file that holds none of the words
    // they call for: the file ends too early, before anything is allocated
    // (a failed allocation is tested in careless_input_test.cpp).
    dir.write("huge.dat", "2147483647 2147483647 \r\n");
    const qrn4_result result = run({"huge.dat", "-Q"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, "Matrix: ERROR IN MATRIX FILE HUGE.DAT\n");
    // Nothing reaches standard error.
    EXPECT_EQ(result.errors, "");
}

TEST_F(Run, ClassificationEcho)
{
    dir.write("judges.dat", example("judges.dat"));
    // -A0.6 sets the minimum loading for classification, and -O names the membership file, echoed
    // upper-cased and without its extension.
    const std::string output = head(run({"judges.dat", "-A0.6", "-Oresult.txt"}).output);
    EXPECT_NE(output.find("Q-type factoring       \n"
                          "Data File              JUDGES\n"
                          "Auto Classification    Yes, min loading 0.6\n"
                          "Membership output to   RESULT\n"
                          "Analysis Type          Principal Components\n"
                          "Max # Factors          # of variables\n"
                          "Min Eigenvalue         0.833\n"
                          "Rotate                 Varimax\n"),
              std::string::npos)
        << output;
    // -A without -O sends the membership to membership.dat.
    EXPECT_NE(head(run({"judges.dat", "-A"}).output).find("Membership output to   membership.dat\n"),
              std::string::npos);
}

TEST_F(Run, RedirectionInBothForms)
{
    dir.write("attitude.dat", example("attitude.dat"));
    const std::string console = run({"attitude.dat"}).output;

    // The target may be a separate argument after ">" or glued to it. The console then gets
    // nothing, and the file from "Data File" on matches the console run.
    qrn4_result result = run({"attitude.dat", ">", "Out.txt"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
    // The written file bypasses run_qrn4's masking, so its clock lines are masked here before
    // comparing.
    std::string written = mask_clock_lines(dir.read("Out.txt"));
    EXPECT_EQ(written.substr(written.find("Data File")), console.substr(console.find("Data File")));
    EXPECT_NE(written.find("Command Line           ATTITUDE.DAT > OUT.TXT \n"), std::string::npos);

    result = run({">Glued.txt", "attitude.dat"});
    EXPECT_EQ(result.output, "");
    written = mask_clock_lines(dir.read("Glued.txt"));
    EXPECT_EQ(written.substr(written.find("Data File")), console.substr(console.find("Data File")));
}

TEST_F(Run, RedirectionErrors)
{
    dir.write("attitude.dat", example("attitude.dat"));

    // A fatal error before the data file has passed its checks stays on
    // the console, and no target is created.
    qrn4_result result = run({">out.txt"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, fatal + "INITIALIZATION: NO DATA FILE SPECIFIED \n");
    EXPECT_FALSE(dir.exists("out.txt"));

    // A second redirection is refused.
    result = run({">first.txt", "attitude.dat", ">second.txt"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, fatal + "INITIALIZATION: COULD NOT OPEN SECOND.TXT\n");
    EXPECT_FALSE(dir.exists("first.txt") || dir.exists("second.txt"));

    // A fatal error after the checks goes to the file.
    dir.write("short.dat", "3 2 \r\nx y \r\na 1 2 \r\n");
    result = run({"short.dat", ">out.txt"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(
        dir.read("out.txt").ends_with(fatal + "CORRELATION: ERROR IN RAW DATA FILE SHORT.DAT\n"));

    // A ">" with nothing after it is a fatal error of its own.
    result = run({"attitude.dat", ">"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, fatal + "INITIALIZATION: NO REDIRECTION TARGET \n");

    // A target in a directory that does not exist cannot be opened.
    result = run({"attitude.dat", ">", "no/such/dir.txt"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, fatal + "INITIALIZATION: COULD NOT OPEN NO/SUCH/DIR.TXT\n");

    // Output that cannot be written is no success.
    result = run({"attitude.dat", ">/dev/full"});
    EXPECT_EQ(result.exit_code, 1);
}

}  // namespace
