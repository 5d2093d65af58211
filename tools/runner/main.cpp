// runner [--plugin FILE]... [--list | --expected] [PROGRAM.bas | -]
//
// Checks the whole program against what the plug-ins register, then runs
// it; with no program and a terminal on standard input, a prompt.
#include <cstdio>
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
#include "output.h"
#include "parser.h"
#include "standin_host.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#define RUNNER_ISATTY _isatty
#define RUNNER_FILENO _fileno
#else
#include <pthread.h>
#include <unistd.h>
#define RUNNER_ISATTY isatty
#define RUNNER_FILENO fileno
#endif

namespace {

constexpr int kUsage = 2;

// The native stack a run may use for nested calls: the runner runs on a
// thread with kStack of it (the Win32 executable is linked with as much).
constexpr size_t kStack = size_t{64} << 20;
constexpr size_t kStackBudget = kStack - (size_t{8} << 20);

constexpr const char* kHelp =
    "usage: runner [--plugin FILE]... [--list | --expected] "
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
    "  --help         show this help\n"
    "\n"
    "exit codes:\n"
    "  0  the program ran to its end\n"
    "  1  an exception no Catch took, or a run error (calls nested too\n"
    "     deeply)\n"
    "  2  a check-time error, a bad command line, an unreadable program or\n"
    "     a plug-in that does not load\n";

int Usage(const std::string& problem) {
  std::cerr << "runner: " << problem << "\n"
            << "usage: runner [--plugin FILE]... [--list | --expected] "
               "[PROGRAM.bas | -]\n"
               "       runner --help\n";
  return kUsage;
}

// The program's text, or why it cannot be read.
std::optional<std::string> ReadProgram(const std::string& file,
                                       std::string& why) {
  namespace fs = std::filesystem;
  if (file == "-") {
    std::ostringstream text;
    text << std::cin.rdbuf();
    return text.str();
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

void ReportOutcome(const std::string& file, const runner::Outcome& outcome) {
  if (outcome.unhandled) {
    std::cerr << file << ":" << outcome.line << ": unhandled "
              << outcome.exception << "\n";
    if (!outcome.detail.empty()) {
      std::cerr << file << ":" << outcome.line << ":" << outcome.column << ": "
                << outcome.detail << "\n";
    }
  } else if (!outcome.error.empty()) {
    std::cerr << file << ":" << outcome.line << ": " << outcome.error << "\n";
  }
}

int Expected(const std::string& file, const std::string& source) {
  const runner::Expectations e = runner::ReadExpectations(source);
  if (!e.any) {
    std::cerr << "runner: " << file
              << " states no expectation (a comment ' expect: TEXT or "
                 "' expect raise: CLASS)\n";
    return kUsage;
  }
  if (!e.error.empty()) {
    // The check's message names the column too; the line is what is stated.
    std::cerr << file << ":" << e.errorLine << ": " << e.error << "\n";
    return kUsage;
  }
  std::cout << e.output;
  std::cout.flush();
  if (!e.raise.empty()) {
    std::cerr << file << ":" << e.raiseLine << ": unhandled " << e.raise
              << "\n";
    return 1;
  }
  return 0;
}

// The prompt: each piece is checked and run as soon as it is whole; the
// top level's variables and the procedures stay from piece to piece.
int Prompt(standin::Host& host, const runner::Catalog& catalog) {
  std::cout << "runner: type a statement, or a block and its End; end of "
               "input (Ctrl-D) leaves\n";
  runner::Program session;
  runner::CheckState state;
  runner::RunOptions options;
  options.stackBudget = kStackBudget;
  runner::Runtime runtime(host, runner::PlainOutput(std::cout), options);
  std::vector<std::unique_ptr<std::vector<runner::Stmt>>> pieces;
  std::string text;
  std::string line;
  for (;;) {
    std::cout << (text.empty() ? "> " : "... ");
    std::cout.flush();
    if (!std::getline(std::cin, line)) {
      std::cout << "\n";
      return 0;
    }
    text += line + "\n";
    runner::Program piece;
    try {
      piece = runner::Parse(text);
    } catch (const runner::CheckError& e) {
      if (!e.incomplete) {
        std::cerr << runner::FormatCheckError("prompt", text, e);
        text.clear();
      }
      continue;
    }
    const size_t first = session.procedures.size();
    for (auto& p : piece.procedures) {
      session.procedures.push_back(std::move(p));
    }
    auto statements = std::make_unique<std::vector<runner::Stmt>>(
        std::move(piece.statements));
    try {
      runner::CheckPiece(session, first, *statements, catalog, state);
    } catch (const runner::CheckError& e) {
      std::cerr << runner::FormatCheckError("prompt", text, e);
      text.clear();
      continue;
    }
    text.clear();
    const runner::Outcome outcome = runtime.Run(session, *statements);
    std::cout.flush();
    ReportOutcome("prompt", outcome);
    pieces.push_back(std::move(statements));
  }
}

int Main(int argc, char** argv) {
  std::vector<std::string> plugins;
  std::string file;
  bool list = false;
  bool expected = false;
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
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + arg +
                   "; the options are --plugin FILE, --list, --expected and "
                   "--help");
    } else if (!file.empty()) {
      return Usage("one program at a time");
    } else {
      file = arg;
    }
  }
  const bool prompt = file.empty();
  if (prompt &&
      (list || expected || RUNNER_ISATTY(RUNNER_FILENO(stdin)) == 0)) {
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
    return Prompt(host, catalog);
  }

  runner::Program program;
  try {
    program = runner::Parse(source);
    runner::Check(program, catalog);
  } catch (const runner::CheckError& e) {
    std::cerr << runner::FormatCheckError(file, source, e);
    return kUsage;
  }
  runner::RunOptions options;
  options.stackBudget = kStackBudget;
  const runner::Outcome outcome =
      runner::Run(program, host,
                  list ? runner::ListingOutput(std::cout, source)
                       : runner::PlainOutput(std::cout),
                  options);
  std::cout.flush();
  ReportOutcome(file, outcome);
  return outcome.unhandled || !outcome.error.empty() ? 1 : 0;
}

int Guarded(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "runner: " << e.what() << "\n";
    return 1;
  }
}

#if !defined(_WIN32)
struct Arguments {
  int argc;
  char** argv;
  int result;
};

void* RunThread(void* arguments) {
  auto* a = static_cast<Arguments*>(arguments);
  a->result = Guarded(a->argc, a->argv);
  return nullptr;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  // Bytes out as printed: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  return Guarded(argc, argv);
#else
  // A thread of a known stack size, so that the run's depth limits hold
  // whatever the shell's stack limit.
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
