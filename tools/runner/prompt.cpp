#include "prompt.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checker.h"
#include "diagnostics.h"
#include "interrupt.h"
#include "line_reader.h"
#include "parser.h"
#include "report.h"

namespace runner {

namespace {

constexpr const char* kFile = "prompt";

// A piece that ran: where its lines lie among all the lines that ran (each
// piece is numbered on from the lines that came before it, so that a line
// names its piece), and how it began, to name it by.
struct Piece {
  int base = 0;
  int lines = 0;
  std::string first;
};

// A line named for a message, shortened, appended to into (in at most
// kQuotedBytes, and with no memory of its own).
constexpr size_t kQuotedWidth = 40;
constexpr size_t kQuotedBytes = kQuotedWidth + 5;
void AppendQuoted(std::string& into, std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  const std::string_view shown =
      start == std::string_view::npos ? text : text.substr(start);
  into += '\'';
  into += shown.substr(0, kQuotedWidth);
  if (shown.size() > kQuotedWidth) {
    into += "...";
  }
  into += '\'';
}

std::string Quoted(std::string_view text) {
  std::string out;
  AppendQuoted(out, text);
  return out;
}

std::string Lines(size_t n) {
  return std::to_string(n) + (n == 1 ? " line" : " lines");
}

class Session {
 public:
  Session(standin::Host& host, const Catalog& catalog, size_t stackBudget,
          bool edit)
      : catalog_(catalog),
        runtime_(host, PlainOutput(std::cout), Options(stackBudget)),
        report_([this](int line, std::string& into) { Place(line, into); },
                kPlaceBytes),
        reader_(edit) {}

  int Run() {
    std::cout << "runner: type a statement, or a block and its End; end of "
                 "input (Ctrl-D) leaves\n";
    std::string line;
    for (;;) {
      const LineRead read = reader_.Read(open_.empty() ? "> " : "... ", line);
      if (read == LineRead::End) {
        std::cout << "\n";
        std::cout.flush();
        if (!open_.empty()) {
          std::cerr << kFile << ": end of input inside a block: discarded "
                    << Discarded() << "\n";
        }
        return 0;
      }
      if (read == LineRead::Interrupted) {
        std::cout << "\n";
        std::cout.flush();
        if (ClearInterrupt(SIGTERM)) {
          return InterruptedExitCode(SIGTERM);
        }
        if (!open_.empty()) {
          std::cerr << kFile << ": interrupted: discarded " << Discarded()
                    << "\n";
          open_.clear();
        }
        continue;
      }
      reader_.Remember(line);
      open_.push_back(line);
      if (const int code = Take(); code != 0) {
        return code;
      }
    }
  }

 private:
  static RunOptions Options(size_t stackBudget) {
    RunOptions options;
    options.stackBudget = stackBudget;
    options.input = &std::cin;
    return options;
  }

  // Parses, checks and runs the lines typed since the last piece once they
  // form a whole one; nonzero to end the session with that exit code.
  int Take() {
    std::string text;
    for (const std::string& l : open_) {
      text += l + "\n";
    }
    Program piece;
    try {
      piece = Parse(text, base_ + 1, CallableNames(catalog_, program_));
    } catch (const CheckError& e) {
      if (!e.incomplete) {
        Refuse(text, e);
      }
      return 0;
    }
    const size_t first = program_.procedures.size();
    for (auto& p : piece.procedures) {
      program_.procedures.push_back(std::move(p));
    }
    auto statements =
        std::make_unique<std::vector<Stmt>>(std::move(piece.statements));
    const size_t notes = program_.notes.size();
    try {
      state_.firstLine = base_ + 1;
      CheckPiece(program_, first, *statements, catalog_, state_);
    } catch (const CheckError& e) {
      program_.procedures.resize(first);
      Refuse(text, e);
      return 0;
    }
    for (size_t i = notes; i < program_.notes.size(); ++i) {
      const CheckError& note = program_.notes[i];
      std::cerr << FormatCheckError(
          kFile, text, CheckError(note.line - base_, note.column, note.what()));
    }
    pieces_.push_back({base_, static_cast<int>(open_.size()), open_.front()});
    base_ += static_cast<int>(open_.size());
    open_.clear();
    const Outcome outcome = runtime_.Run(program_, *statements);
    const bool interrupted = outcome.error == kInterruptedError;
    if (interrupted && LineReader::ShowedCtrlC()) {
      std::cout << "\n";  // past the ^C that the terminal showed
    }
    std::cout.flush();
    report_.Write(std::cerr, outcome);
    statements_.push_back(std::move(statements));
    // Ctrl-C ends the statement; SIGTERM, also after a Ctrl-C, the session.
    // A Ctrl-C that came once the run was over is the next read's.
    if (interrupted ? ClearInterrupt(SIGTERM) : InterruptReceived(SIGTERM)) {
      return InterruptedExitCode(SIGTERM);
    }
    return 0;
  }

  // Reports an error in the lines being typed, numbered within them. An
  // error in a block keeps the block open with the lines before it.
  void Refuse(const std::string& text, const CheckError& e) {
    const int n = static_cast<int>(open_.size());
    const int at = std::clamp(e.line - base_, 1, n);
    const CheckError local(at, e.column, e.what(), e.incomplete);
    std::cerr << FormatCheckError(kFile, text, local);
    const size_t kept = static_cast<size_t>(at - 1);
    if (n > 1 && kept > 0) {
      std::cerr << kFile << ": the block stays open with its first "
                << Lines(kept);
      if (at < n) {
        std::cerr << " (lines " << at << " to " << n << " are dropped)";
      }
      std::cerr << "; go on from line " << at << "\n";
    } else if (n > 1) {
      std::cerr << kFile << ": discarded " << Discarded() << "\n";
    }
    open_.resize(kept);
  }

  // The open block, as a message names what is discarded of it.
  std::string Discarded() const {
    return "the open block (" + Lines(open_.size()) + ", from " +
           Quoted(open_.front()) + ")";
  }

  // "prompt:LINE" for a line of the piece that just ran, counted within
  // it; a line of an earlier piece (a procedure's) also names that piece.
  // Appended to into, in at most kPlaceBytes.
  static constexpr size_t kPlaceBytes = 32 + kQuotedBytes;
  void Place(int line, std::string& into) const {
    into += kFile;
    for (size_t i = pieces_.size(); i-- > 0;) {
      const Piece& p = pieces_[i];
      if (line > p.base) {
        if (i + 1 != pieces_.size()) {
          into += ", in the piece ";
          AppendQuoted(into, p.first);
        }
        line -= p.base;
        break;
      }
    }
    into += ':';
    AppendNumber(into, line);
  }

  const Catalog& catalog_;
  Program program_;
  CheckState state_;
  Runtime runtime_;
  OutcomeReport report_;
  LineReader reader_;
  std::vector<std::unique_ptr<std::vector<Stmt>>> statements_;
  std::vector<Piece> pieces_;
  std::vector<std::string> open_;  // the lines of a piece being typed
  int base_ = 0;                   // lines in the pieces that ran
};

}  // namespace

int Prompt(standin::Host& host, const Catalog& catalog, size_t stackBudget,
           bool edit) {
  Session session(host, catalog, stackBudget, edit);
  return session.Run();
}

}  // namespace runner
