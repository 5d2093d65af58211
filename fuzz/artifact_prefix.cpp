// Linked into every fuzz target: unless the command line names its own
// -artifact_prefix, the crash-, leak-, timeout-, oom- and slow-unit- inputs
// a run writes go to this target's folder under the build folder
// (FUZZ_ARTIFACT_DIR), never into the folder the run was started from.
// libFuzzer reads its flags after LLVMFuzzerInitialize, and hands them on to
// the processes of -jobs and -fork, so one added flag covers every run.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef FUZZ_ARTIFACT_DIR
#error "FUZZ_ARTIFACT_DIR must name the folder for fuzz artifacts"
#endif

namespace {

constexpr char kFlag[] = "-artifact_prefix=";

bool NamesPrefix(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (NamesPrefix(*argc, *argv)) {
    return 0;
  }
  std::error_code ignored;
  std::filesystem::create_directories(FUZZ_ARTIFACT_DIR, ignored);
  // Kept for the life of the run: libFuzzer keeps pointers into argv.
  static std::string flag = std::string(kFlag) + FUZZ_ARTIFACT_DIR + "/";
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, flag.data());
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}
