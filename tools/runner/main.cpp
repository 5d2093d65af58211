// runner [--plugin FILE]... [--list] [--expected | --check]
//        [PROGRAM.bas | -]
//
// Checks the whole program against what the plug-ins register, then runs
// it; with no program and a terminal on standard input, a prompt.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "checker.h"
#include "diagnostics.h"
#include "expectations.h"
#include "interpreter.h"
#include "interrupt.h"
#include "line_reader.h"
#include "output.h"
#include "parser.h"
#include "prompt.h"
#include "report.h"
#include "standin_host.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#define RUNNER_ISATTY _isatty
#define RUNNER_FILENO _fileno
#else
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#define RUNNER_ISATTY isatty
#define RUNNER_FILENO fileno
#endif

namespace {

constexpr int kUsage = 2;

// The native stack a run may use for nested calls: the runner runs on a
// thread with kStack of it (the Win32 executable is linked with as much).
constexpr size_t kStack = size_t{256} << 20;
constexpr size_t kStackBudget = kStack - (size_t{8} << 20);

constexpr const char* kUsageLine =
    "usage: runner [--plugin FILE]... [--list] [--expected | --check] "
    "[PROGRAM.bas | -]\n";

constexpr const char* kHelp =
    "usage: runner [--plugin FILE]... [--list] [--expected | --check] "
    "[PROGRAM.bas | -]\n"
    "\n"
    "Runs a program of the host's BASIC dialect with plug-ins loaded in the\n"
    "stand-in host. The whole program is checked before anything runs.\n"
    "PROGRAM is a file, or - for standard input; with none and a terminal on\n"
    "standard input, a prompt runs each statement as it is entered (a block\n"
    "once its End is typed) and end of input leaves.\n"
    "\n"
    "options:\n"
    "  --plugin FILE  load this plug-in; repeatable; without any, Quillon and\n"
    "                 Varnex are loaded from beside the runner\n"
    "  --list         list the program as it runs, each printed line marked\n"
    "                 '     > ' beneath the line that printed it\n"
    "  --expected     run nothing: print what the program's ' expect:\n"
    "                 comments say it prints, and end as they say it ends:\n"
    "                 ' expect raise: CLASS as an unhandled exception, and\n"
    "                 ' expect error: MESSAGE as a check-time error without\n"
    "                 the column (exit code 2 when it states nothing)\n"
    "  --check        run the program and compare the run with what it\n"
    "                 expects: its inline expectations, as --expected\n"
    "                 reads them, or NAME.expected beside it (the whole\n"
    "                 output; with NAME.stderr, the whole standard error,\n"
    "                 and NAME.exit, the exit code); prints a unified diff\n"
    "                 and a verdict, and exits with 0 when they agree, 1\n"
    "                 when not\n"
    "  --help         show this help\n"
    "\n"
    "exit codes:\n"
    "  0  the program ran to its end\n"
    "  1  an exception no Catch took, or a run error (out of memory)\n"
    "  2  a check-time error, a bad command line, an unreadable program or\n"
    "     a plug-in that does not load\n"
    "  130, 143  interrupted by SIGINT (Ctrl-C) or SIGTERM (the first that\n"
    "     came; later ones change nothing); what the program printed is all\n"
    "     written out first\n"
    "\n"
    "At the prompt Ctrl-C stops the running statement, and the session\n"
    "goes on with its variables.\n";

int Usage(const std::string& problem) {
  std::cerr << "runner: " << problem << "\n"
            << kUsageLine << "       runner --help\n";
  return kUsage;
}

// The program's text, or why it cannot be read.
std::optional<std::string> ReadProgram(const std::string& file,
                                       std::string& why) {
  namespace fs = std::filesystem;
  if (file == "-") {
    std::optional<std::string> text = runner::ReadAllInput();
    if (!text) {
      why = "interrupted before the end of input";
    }
    return text;
  }
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) {
    why = "no such file";
    return std::nullopt;
  }
  if (status.type() == fs::file_type::directory) {
    why = "it is a folder, not a program";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "permission denied, or it cannot be opened";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    why = "a read error";
    return std::nullopt;
  }
  return text.str();
}

// Why a plug-in did not load, in the terms of the file the user named: the
// host loads a copy of it, whose name the user never gave.
std::string LoadProblem(const std::string& plugin,
                        const standin::LoadError& failure) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(plugin, error);
  if (status.type() == fs::file_type::not_found) {
    return "no such file";
  }
  if (status.type() == fs::file_type::directory) {
    return "it is a folder";
  }
  if (!std::ifstream(plugin, std::ios::binary)) {
    return "permission denied, or it cannot be opened";
  }
  const std::string detail =
      failure.detail().empty() ? "" : " (" + failure.detail() + ")";
  switch (failure.reason()) {
    case standin::LoadFailure::kNotCopied:
      return "cannot copy it into the temporary folder" + detail;
    case standin::LoadFailure::kNoEntryPoint:
      return "it exports no REALPluginMain";
    case standin::LoadFailure::kLoadedAlready:
      return "it is loaded already";
    case standin::LoadFailure::kNotALibrary:
      break;
  }
  return "not a loadable library" + detail;
}

// What a program that states nothing is told: the comments it may hold.
std::string StatesNothing(const std::string& file) {
  return file +
         " states no expectation (a comment ' expect: TEXT, ' expect raise: "
         "CLASS or ' expect error: MESSAGE";
}

// --expected: what the program's comments say a run prints and ends with.
int Expected(const std::string& file, const std::string& source) {
  const runner::Expectations e = runner::ReadExpectations(source);
  if (!e.any) {
    std::cerr << "runner: " << StatesNothing(file) << ")\n";
    return kUsage;
  }
  const runner::Wanted wanted = runner::WantedOf(e, file);
  std::cout << wanted.output;
  std::cout.flush();
  if (!wanted.firstError.empty()) {
    std::cerr << wanted.firstError << "\n";
  }
  return wanted.code;
}

// Checks and runs a program, its output to out and its messages to err;
// the exit code (0, 1 or 2).
int RunProgram(const std::string& file, const std::string& source,
               standin::Host& host, const runner::Catalog& catalog, bool list,
               std::ostream& out, std::ostream& err) {
  runner::Program program;
  try {
    program = runner::Parse(source, 1, runner::CallableNames(catalog, {}));
    runner::Check(program, catalog);
  } catch (const runner::CheckError& e) {
    err << runner::FormatCheckError(file, source, e);
    return kUsage;
  }
  for (const runner::CheckError& note : program.notes) {
    err << runner::FormatCheckError(file, source, note);
  }
  runner::OutcomeReport report = runner::FileReport(file);
  runner::RunOptions options;
  options.stackBudget = kStackBudget;
  options.input = &std::cin;
  const runner::Outcome outcome = runner::Run(
      program, host,
      list ? runner::ListingOutput(out, source) : runner::PlainOutput(out),
      options);
  out.flush();
  report.Write(err, outcome);
  return runner::ExitCodeOf(outcome);
}

// A file's whole text, when it exists.
std::optional<std::string> Whole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the program given as file must print: NAME.expected beside it (with
// NAME.stderr and NAME.exit), or else its inline expectations; or why
// that cannot be known.
std::optional<runner::Wanted> WantedFor(const std::string& path,
                                        const std::string& file,
                                        const std::string& source,
                                        std::string& why) {
  namespace fs = std::filesystem;
  if (path != "-") {
    fs::path beside(path);
    if (const auto output = Whole(beside.replace_extension(".expected"))) {
      runner::Wanted wanted;
      wanted.output = *output;
      if (const auto errors = Whole(beside.replace_extension(".stderr"))) {
        wanted.wholeErrors = true;
        wanted.errors = *errors;
      }
      if (const auto code = Whole(beside.replace_extension(".exit"))) {
        const char* end = code->data() + code->size();
        const auto [rest, error] =
            std::from_chars(code->data(), end, wanted.code);
        if (error != std::errc() ||
            std::string_view(rest, static_cast<size_t>(end - rest))
                    .find_first_not_of(" \t\r\n") != std::string_view::npos) {
          why = beside.filename().string() + " holds no exit code";
          return std::nullopt;
        }
      }
      return wanted;
    }
  }
  const runner::Expectations e = runner::ReadExpectations(source);
  if (!e.any) {
    why = StatesNothing(file) + ", or a file " +
          fs::path(file).stem().string() + ".expected beside it)";
    return std::nullopt;
  }
  return runner::WantedOf(e, file);
}

// --check: runs the program with its output kept, compares, and says so.
int CheckRun(const std::string& path, const std::string& file,
             const std::string& source, standin::Host& host,
             const runner::Catalog& catalog, bool list) {
  std::string why;
  const std::optional<runner::Wanted> wanted =
      WantedFor(path, file, source, why);
  if (!wanted) {
    std::cerr << "runner: " << why << "\n";
    return kUsage;
  }
  std::ostringstream out;
  std::ostringstream err;
  runner::RunResult got;
  got.code = RunProgram(file, source, host, catalog, list, out, err);
  got.output = out.str();
  got.errors = err.str();
  if (const int sig = runner::PendingInterrupt(); sig != 0) {
    std::cout << "check: " << file << ": interrupted\n";
    return runner::InterruptedExitCode(sig);
  }
  const std::string differences = runner::Disagreement(*wanted, got, file);
  if (differences.empty()) {
    const auto lines = std::count(got.output.begin(), got.output.end(), '\n');
    std::cout << "check: " << file << ": as expected (" << lines
              << (lines == 1 ? " line" : " lines") << " of output, exit code "
              << got.code << ")\n";
    return 0;
  }
  std::cout << differences;
  if (!got.errors.empty()) {
    std::cout << "-- standard error was:\n" << got.errors;
  }
  std::cout << "check: " << file << ": NOT as expected\n";
  return 1;
}

int Main(int argc, char** argv) {
  std::vector<std::string> plugins;
  std::string file;
  bool list = false;
  bool expected = false;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--plugin") {
      if (i + 1 >= argc) {
        return Usage("--plugin needs a file");
      }
      plugins.push_back(argv[++i]);
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--expected") {
      expected = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + arg +
                   "; the options are --plugin FILE, --list, --expected, "
                   "--check and --help");
    } else if (!file.empty()) {
      return Usage("one program at a time");
    } else {
      file = arg;
    }
  }
  if (expected && check) {
    return Usage("--expected and --check do not go together");
  }
  const bool prompt = file.empty();
  if (prompt &&
      (list || expected || check || RUNNER_ISATTY(RUNNER_FILENO(stdin)) == 0)) {
    return Usage(
        "no program given (a file, or - to read it from standard input)");
  }
  std::string source;
  if (!prompt) {
    std::string why;
    const std::optional<std::string> read = ReadProgram(file, why);
    if (!read) {
      std::cerr << "runner: cannot read " << file << ": " << why << "\n";
      return kUsage;
    }
    source = *read;
    if (source.starts_with("\xEF\xBB\xBF")) {
      source.erase(0, 3);  // a UTF-8 byte-order mark
    }
  }
  const std::string path = file;
  if (file == "-") {
    file = "stdin";
  }
  if (expected) {
    return Expected(file, source);
  }
  if (plugins.empty()) {
    plugins = {standin::PluginBesideProgram("Quillon"),
               standin::PluginBesideProgram("Varnex")};
  }

  standin::Host host;
  for (const std::string& plugin : plugins) {
    try {
      host.Load(plugin);
    } catch (const standin::LoadError& e) {
      std::cerr << "runner: cannot load plug-in " << plugin << ": "
                << LoadProblem(plugin, e) << "\n";
      return kUsage;
    }
  }
  runner::AddRunnerClasses(host);
  const runner::Catalog catalog = runner::CatalogOf(host);
  if (prompt) {
    return runner::Prompt(host, catalog, kStackBudget,
                          RUNNER_ISATTY(RUNNER_FILENO(stdout)) != 0);
  }
  if (check) {
    return CheckRun(path, file, source, host, catalog, list);
  }
  return RunProgram(file, source, host, catalog, list, std::cout, std::cerr);
}

// Main, with the output flushed however it ends, and the exit code of an
// interrupt request that stopped it (decided after the flush).
int Guarded(int argc, char** argv) {
  int code = 1;
  try {
    code = Main(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "runner: out of memory\n";
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "runner: " << e.what() << "\n";
  } catch (...) {
    std::cout.flush();
    std::cerr << "runner: an unexpected failure\n";
  }
  std::cout.flush();
  (void)std::fflush(stdout);
  // A request pending at the end gives the exit code of its first signal,
  // unless the code already is one of a signal (the prompt's session ends
  // with that of SIGTERM, whichever signal came first).
  if (const int sig = runner::PendingInterrupt();
      sig != 0 && code <= runner::InterruptedExitCode(0)) {
    return runner::InterruptedExitCode(sig);
  }
  return code;
}

#if defined(_WIN32)
// The first exception a Win32 program throws makes the unwinder set up its
// tables, in memory of their own: one thrown at the start, so that a run
// that later uses up the memory still unwinds to its report.
void PrepareUnwinding() {
  struct Ready : std::exception {};
  try {
    throw Ready();
  } catch (const Ready&) {
    return;
  }
}
#endif

#if !defined(_WIN32)
struct Arguments {
  int argc;
  char** argv;
  int result;
};

void* RunThread(void* arguments) {
  // The signals, blocked for the thread that waits, come here, where they
  // cut short a wait for input.
  sigset_t interrupts;
  sigemptyset(&interrupts);
  sigaddset(&interrupts, SIGINT);
  sigaddset(&interrupts, SIGTERM);
  pthread_sigmask(SIG_UNBLOCK, &interrupts, nullptr);
  auto* a = static_cast<Arguments*>(arguments);
  a->result = Guarded(a->argc, a->argv);
  return nullptr;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  runner::CatchInterrupts();
#if defined(_WIN32)
  // Bytes out as printed: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  PrepareUnwinding();
  return Guarded(argc, argv);
#else
  // A thread of a known stack size, so that the run's depth limits hold
  // whatever the shell's stack limit. It starts with SIGINT and SIGTERM
  // blocked, as this thread keeps them, and unblocks them itself.
  sigset_t interrupts;
  sigemptyset(&interrupts);
  sigaddset(&interrupts, SIGINT);
  sigaddset(&interrupts, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);
  Arguments arguments{argc, argv, 1};
  pthread_attr_t attributes;
  pthread_t thread;
  if (pthread_attr_init(&attributes) != 0 ||
      pthread_attr_setstacksize(&attributes, kStack) != 0 ||
      pthread_create(&thread, &attributes, &RunThread, &arguments) != 0) {
    std::cerr << "runner: cannot start a thread for the run\n";
    return 1;
  }
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return arguments.result;
#endif
}
