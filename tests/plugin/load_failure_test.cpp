// Why the stand-in host did not load a plug-in, as Load reports it: the
// reason, and the system's words without the name of the host's private
// copy, which the user never gave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include "standin_host.h"

namespace {

using standin::LoadFailure;

long ProcessId() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<long>(getpid());
#endif
}

// What Load threw for that file, or nothing when it loaded.
std::optional<standin::LoadError> FailureOf(standin::Host& host,
                                            const std::string& file) {
  try {
    host.Load(file);
  } catch (const standin::LoadError& e) {
    return e;
  }
  return std::nullopt;
}

// A file of text in the temporary folder, gone when the test ends. Named
// for this process: the release package test runs a copy of these tests
// at the same time, in the same folder under Wine.
struct TextFile {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("load_failure_test-" + std::to_string(ProcessId()) + ".txt");
  TextFile() { std::ofstream(path) << "not a library\n"; }
  ~TextFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
};

TEST(LoadFailure, EachReasonIsReported) {
  const TextFile text;
  const std::string noEntry = standin::PluginBesideProgram("NoEntry");
  // The release package test runs these tests beside the unpacked DLLs,
  // where there is no NoEntry.
  const bool haveNoEntry = std::filesystem::exists(noEntry);

  const struct {
    std::string file;
    LoadFailure reason;
  } cases[] = {
      {"absent.dll", LoadFailure::kNotCopied},
      {text.path.string(), LoadFailure::kNotALibrary},
      {noEntry, LoadFailure::kNoEntryPoint},
  };
  for (const auto& c : cases) {
    if (c.file == noEntry && !haveNoEntry) {
      continue;
    }
    SCOPED_TRACE(c.file);
    standin::Host host;
    const std::optional<standin::LoadError> failure = FailureOf(host, c.file);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason(), c.reason);
    EXPECT_NE(std::string(failure->what()).find(c.file), std::string::npos);
    EXPECT_EQ(failure->detail().find("standin-"), std::string::npos);
    EXPECT_TRUE(host.classes().empty());
  }
}

// The loader's words, without the name of the copy it was given: natively
// after that name ("/tmp/standin-...: invalid ELF header"); under Windows
// it gives none.
TEST(LoadFailure, TheLoadersWordsLeaveOutTheCopysName) {
  const TextFile text;
  standin::Host host;
  const std::optional<standin::LoadError> failure =
      FailureOf(host, text.path.string());
  ASSERT_TRUE(failure.has_value());
#if defined(_WIN32)
  EXPECT_EQ(failure->detail(), "");
#else
  EXPECT_FALSE(failure->detail().empty());
  EXPECT_EQ(failure->detail().find('/'), std::string::npos);
#endif
}

TEST(LoadFailure, TheSameFileTwiceIsRefused) {
  standin::Host host;
  const std::string quillon = standin::PluginBesideProgram("Quillon");
  ASSERT_FALSE(FailureOf(host, quillon).has_value());
  const std::optional<standin::LoadError> again = FailureOf(host, quillon);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->reason(), LoadFailure::kLoadedAlready);
  EXPECT_EQ(host.classes().size(), 4u);  // registered once
}

#if !defined(_WIN32)
// With nowhere to put its private copy, the host says so instead of
// blaming the library.
TEST(LoadFailure, NoTemporaryFolderIsNoCopy) {
  const char* saved = std::getenv("TMPDIR");
  const std::string before = saved != nullptr ? saved : "";
  ASSERT_EQ(setenv("TMPDIR", "/nonexistent/load_failure_test", 1), 0);
  std::optional<standin::LoadError> failure;
  {
    standin::Host host;
    failure = FailureOf(host, standin::PluginBesideProgram("Quillon"));
  }
  if (saved != nullptr) {
    setenv("TMPDIR", before.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->reason(), LoadFailure::kNotCopied);
  EXPECT_FALSE(failure->detail().empty());
}
#endif

}  // namespace
