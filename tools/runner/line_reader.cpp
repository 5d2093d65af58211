#include "line_reader.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <iostream>

#include "interrupt.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif
#if defined(RUNNER_LIBEDIT)
#include <histedit.h>
#endif

namespace runner {

namespace {

constexpr char kCtrlC = '\x03';

#if !defined(_WIN32)
// Waits for a byte of standard input and reads it: 1 with the byte, 0 at
// the end of input, -1 on an error or an interrupt request (Ctrl-C read as
// a byte, when the terminal does not turn it into SIGINT, is one too). The
// wait is cut into short polls, so a request reaches it from whichever
// thread took the signal.
int ReadByte(char& byte) {
  for (;;) {
    if (PendingInterrupt() != 0) {
      return -1;
    }
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, 200);
    if (ready < 0 && errno != EINTR) {
      return -1;
    }
    if (ready <= 0) {
      continue;
    }
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n == 1) {
      if (byte == kCtrlC) {
        RequestInterrupt(SIGINT);
        return -1;
      }
      return 1;
    }
    if (n == 0) {
      return 0;
    }
    if (errno != EINTR && errno != EAGAIN) {
      return -1;
    }
  }
}
#endif

#if defined(RUNNER_LIBEDIT)
// The editor works in characters: typed UTF-8 is decoded into them (the
// editor runs in a UTF-8 locale to show them), and a line comes back as the
// same bytes. A byte of no UTF-8 sequence becomes a character of its own
// (a lone surrogate, which the editor shows as its code) that comes back as
// the byte.
constexpr uint32_t kStray = 0xDC00;  // + the byte: a lone surrogate

// How many bytes follow a UTF-8 sequence's first byte; -1 for a byte that
// begins none.
int Following(unsigned char lead) {
  if (lead < 0x80) {
    return 0;
  }
  if ((lead & 0xE0) == 0xC0) {
    return 1;
  }
  if ((lead & 0xF0) == 0xE0) {
    return 2;
  }
  return (lead & 0xF8) == 0xF0 ? 3 : -1;
}

// The bits of the code point a sequence's first byte holds.
uint32_t LeadBits(int following) {
  constexpr uint32_t kBits[] = {0x7F, 0x1F, 0x0F, 0x07};
  return kBits[following];
}

int EditorByte(EditLine* /*editor*/, wchar_t* c) {
  char byte = 0;
  int n = ReadByte(byte);
  if (n != 1) {
    return n;
  }
  const auto lead = static_cast<unsigned char>(byte);
  const int following = Following(lead);
  uint32_t code = following < 0 ? kStray + lead : lead & LeadBits(following);
  for (int i = 0; i < following; ++i) {
    n = ReadByte(byte);
    if (n != 1) {
      return n;
    }
    const auto next = static_cast<unsigned char>(byte);
    if ((next & 0xC0) != 0x80) {
      code = kStray + lead;  // cut short: refused, with what cut it
      break;
    }
    code = (code << 6) | (next & 0x3Fu);
  }
  *c = static_cast<wchar_t>(code);
  return 1;
}

std::wstring Widened(const std::string& bytes) {
  std::wstring wide;
  wide.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int following = Following(lead);
    if (following <= 0 || i + static_cast<size_t>(following) >= bytes.size()) {
      wide += static_cast<wchar_t>(following == 0 ? lead : kStray + lead);
      ++i;
      continue;
    }
    uint32_t code = lead & LeadBits(following);
    for (size_t k = 1; k <= static_cast<size_t>(following); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
    }
    wide += static_cast<wchar_t>(code);
    i += static_cast<size_t>(following) + 1;
  }
  return wide;
}

// A character of the editor's line as the bytes it was typed as.
void AppendBytes(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code >= kStray + 0x80 && code <= kStray + 0xFF) {
    out += static_cast<char>(code - kStray);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}
#endif

}  // namespace

std::optional<std::string> ReadAllInput() {
  std::string text;
#if defined(_WIN32)
  char chunk[4096];
  while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(std::cin.gcount()));
  }
#else
  for (;;) {
    if (PendingInterrupt() != 0) {
      return std::nullopt;
    }
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, 200);
    if (ready < 0 && errno != EINTR) {
      break;
    }
    if (ready <= 0) {
      continue;
    }
    char chunk[4096];
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n > 0) {
      text.append(chunk, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      break;
    }
  }
#endif
  if (PendingInterrupt() != 0) {
    return std::nullopt;
  }
  return text;
}

struct LineReader::Editor {
#if defined(RUNNER_LIBEDIT)
  EditLine* line = nullptr;
  HistoryW* history = nullptr;
  std::wstring prompt;

  static wchar_t* Prompt(EditLine* line) {
    void* data = nullptr;
    el_wget(line, EL_CLIENTDATA, &data);
    return static_cast<Editor*>(data)->prompt.data();
  }
#endif
};

LineReader::LineReader(bool edit) {
#if defined(RUNNER_LIBEDIT)
  if (!edit) {
    return;
  }
  // Characters as the editor shows them; the locale's other parts (numbers)
  // stay those of C.
  (void)std::setlocale(LC_CTYPE, "C.UTF-8");
  auto editor = std::make_unique<Editor>();
  editor->line = el_init("runner", stdin, stdout, stderr);
  editor->history = history_winit();
  if (editor->line == nullptr || editor->history == nullptr) {
    if (editor->line != nullptr) {
      el_end(editor->line);
    }
    if (editor->history != nullptr) {
      history_wend(editor->history);
    }
    return;  // plain lines, then
  }
  HistEventW event;
  history_w(editor->history, &event, H_SETSIZE, 1000);
  history_w(editor->history, &event, H_SETUNIQUE, 1);
  el_wset(editor->line, EL_CLIENTDATA, editor.get());
  el_wset(editor->line, EL_EDITOR, L"emacs");
  el_wset(editor->line, EL_HIST, history_w, editor->history);
  el_wset(editor->line, EL_PROMPT, &Editor::Prompt);
  el_wset(editor->line, EL_GETCFN, &EditorByte);
  editor_ = std::move(editor);
#else
  (void)edit;
#endif
}

LineReader::~LineReader() {
#if defined(RUNNER_LIBEDIT)
  if (editor_) {
    el_end(editor_->line);
    history_wend(editor_->history);
  }
#endif
}

bool LineReader::ShowedCtrlC() {
#if defined(_WIN32)
  return false;
#else
  termios mode = {};
  return isatty(STDOUT_FILENO) != 0 && tcgetattr(STDIN_FILENO, &mode) == 0 &&
         (mode.c_lflag & ECHO) != 0 && (mode.c_lflag & ECHOCTL) != 0;
#endif
}

void LineReader::Remember(const std::string& line) {
#if defined(RUNNER_LIBEDIT)
  if (editor_ && line.find_first_not_of(" \t") != std::string::npos) {
    HistEventW event;
    const std::wstring wide = Widened(line);
    history_w(editor_->history, &event, H_ENTER, wide.c_str());
  }
#else
  (void)line;
#endif
}

LineRead LineReader::Read(const char* prompt, std::string& line) {
  line.clear();
#if defined(RUNNER_LIBEDIT)
  if (editor_) {
    std::cout.flush();
    editor_->prompt = Widened(prompt);
    int count = 0;
    const wchar_t* got = el_wgets(editor_->line, &count);
    if (PendingInterrupt() != 0) {
      return LineRead::Interrupted;
    }
    if (got == nullptr || count <= 0) {
      return LineRead::End;
    }
    for (int i = 0; i < count && got[i] != L'\n'; ++i) {
      AppendBytes(line, static_cast<uint32_t>(got[i]));
    }
    return LineRead::Line;
  }
#endif
  std::cout << prompt;
  std::cout.flush();
#if defined(_WIN32)
  if (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    return LineRead::Line;
  }
  // Ctrl-C ends the console's read; its handler runs on a thread of its
  // own, which may come a moment later.
  Sleep(100);
  if (PendingInterrupt() != 0) {
    std::cin.clear();
    line.clear();
    return LineRead::Interrupted;
  }
  return line.empty() ? LineRead::End : LineRead::Line;
#else
  for (;;) {
    char byte = 0;
    const int n = ReadByte(byte);
    if (n < 0 && PendingInterrupt() != 0) {
      line.clear();
      return LineRead::Interrupted;
    }
    if (n <= 0) {
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (byte == '\n') {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      return LineRead::Line;
    }
    line += byte;
  }
#endif
}

}  // namespace runner
