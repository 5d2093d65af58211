#include "line_reader.h"

#include <cerrno>
#include <csignal>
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
// Bytes pass through the editor as the wide characters of the same value,
// so a line comes back byte for byte whatever the locale.
int EditorByte(EditLine* /*editor*/, wchar_t* c) {
  char byte = 0;
  const int n = ReadByte(byte);
  if (n == 1) {
    *c = static_cast<wchar_t>(static_cast<unsigned char>(byte));
  }
  return n;
}

std::wstring Widened(const std::string& bytes) {
  std::wstring wide;
  wide.reserve(bytes.size());
  for (const char b : bytes) {
    wide += static_cast<wchar_t>(static_cast<unsigned char>(b));
  }
  return wide;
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
      line += static_cast<char>(got[i] & 0xFF);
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
