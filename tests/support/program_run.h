// Runs the built program as a user runs it from a shell: without a display,
// in a given locale, its standard output and error captured.
#pragma once

#include <string>
#include <vector>

namespace kivor::test {

struct ProgramOutcome {
    int status = -1;  // the exit status; -1 when it did not exit
    std::string out, err;
};

// The text as one word for sh.
std::string ShellQuoted(const std::string& text);

// `program` with `args`; `scratch` is a folder for the captured output.
ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& scratch, const char* locale = "C.UTF-8");

}  // namespace kivor::test
