#include "support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace kivor::test {

std::string ShellQuoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& scratch, const char* locale) {
    const std::string out = scratch + "/out", err = scratch + "/err";
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=") + locale + " " +
                          ShellQuoted(program);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    command += " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
    ProgramOutcome o;
    const int raw = std::system(command.c_str());
    if (raw != -1 && WIFEXITED(raw)) o.status = WEXITSTATUS(raw);
    o.out = ReadFileBytes(out);
    o.err = ReadFileBytes(err);
    return o;
}

}  // namespace kivor::test
