// runner [--plugin FILE]... [--list] PROGRAM.bas
//
// Checks the whole program against what the plug-ins register, then runs
// it. Exit codes: 0 done, 1 an unhandled exception, 2 a check-time error or
// a bad command line, an unreadable file or a plug-in that does not load.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "checker.h"
#include "diagnostics.h"
#include "interpreter.h"
#include "parser.h"
#include "standin_host.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kUsage = 2;

int Usage(const std::string& problem) {
  std::cerr << "runner: " << problem << "\n"
            << "usage: runner [--plugin FILE]... [--list] PROGRAM.bas\n";
  return kUsage;
}

std::optional<std::string> ReadFile(const std::string& file) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    return std::nullopt;
  }
  return text.str();
}

int Main(int argc, char** argv) {
  std::vector<std::string> plugins;
  std::string file;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plugin") {
      if (i + 1 >= argc) {
        return Usage("--plugin needs a file");
      }
      plugins.push_back(argv[++i]);
    } else if (arg == "--list") {
      list = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (!file.empty()) {
      return Usage("one program at a time");
    } else {
      file = arg;
    }
  }
  if (file.empty()) {
    return Usage("no program given");
  }
  const std::optional<std::string> read = ReadFile(file);
  if (!read) {
    std::cerr << "runner: cannot read " << file << "\n";
    return kUsage;
  }
  const std::string& source = *read;
  if (plugins.empty()) {
    plugins = {standin::PluginBesideProgram("Quillon"),
               standin::PluginBesideProgram("Varnex")};
  }

  standin::Host host;
  for (const std::string& plugin : plugins) {
    try {
      host.Load(plugin);
    } catch (const std::exception& e) {
      std::cerr << "runner: cannot load plug-in " << plugin << ": " << e.what()
                << "\n";
      return kUsage;
    }
  }
  runner::AddRunnerClasses(host);
  const runner::Catalog catalog = runner::CatalogOf(host);

  runner::Program program;
  try {
    program = runner::Parse(source);
    runner::Check(program, catalog);
  } catch (const runner::CheckError& e) {
    std::cerr << runner::FormatCheckError(file, source, e);
    return 2;
  }
  const runner::Outcome outcome =
      runner::Run(program, host, std::cout, list ? &source : nullptr);
  std::cout.flush();
  if (outcome.unhandled) {
    std::cerr << file << ":" << outcome.line << ": unhandled "
              << outcome.exception << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  // Bytes out as printed: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "runner: " << e.what() << "\n";
    return 1;
  }
}
