#include "prompt.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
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

// A line named for a message, shortened.
std::string Quoted(const std::string& text) {
  constexpr size_t kWidth = 40;
  const size_t start = text.find_first_not_of(" \t");
  std::string shown = start == std::string::npos ? text : text.substr(start);
  if (shown.size() > kWidth) {
    shown = shown.substr(0, kWidth) + "...";
  }
  return "'" + shown + "'";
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
        if (PendingInterrupt() != SIGINT) {
          return InterruptedExitCode(PendingInterrupt());
        }
        ClearInterrupt();
        CatchInterrupts();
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
    if (PendingInterrupt() != 0 && LineReader::ShowedCtrlC()) {
      std::cout << "\n";  // past the ^C that the terminal showed
    }
    std::cout.flush();
    ReportOutcome(std::cerr, outcome, [this](int l) { return Place(l); });
    statements_.push_back(std::move(statements));
    if (const int sig = PendingInterrupt(); sig != 0) {
      if (sig != SIGINT) {
        return InterruptedExitCode(sig);
      }
      ClearInterrupt();
      CatchInterrupts();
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
  std::string Place(int line) const {
    for (size_t i = pieces_.size(); i-- > 0;) {
      const Piece& p = pieces_[i];
      if (line > p.base) {
        const std::string at = std::to_string(line - p.base);
        if (i + 1 == pieces_.size()) {
          return std::string(kFile) + ":" + at;
        }
        return std::string(kFile) + ", in the piece " + Quoted(p.first) + ":" +
               at;
      }
    }
    return std::string(kFile) + ":" + std::to_string(line);
  }

  const Catalog& catalog_;
  Program program_;
  CheckState state_;
  Runtime runtime_;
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
