// A clipboard for tests: its content is a field, `locked` makes every operation fail as
// when another program holds the clipboard, and copyElsewhere() is another program copying.
#pragma once

#include <optional>

#include "services/Clipboard.h"

namespace vorivuv {

class ScriptedClipboard final : public Clipboard {
 public:
  std::optional<std::string> content;  // CP932; nullopt: no text on the clipboard
  bool locked = false;
  bool keptAfterExit = false;
  int writes = 0;  // setText and empty calls that went through

  void copyElsewhere(std::string cp932) {
    content = std::move(cp932);
    keptAfterExit = false;
    emit changed();
  }

  bool hasText() const override {
    check();
    return content.has_value();
  }
  std::string getText() const override {
    check();
    return content.value_or(std::string());
  }
  void setText(std::string_view cp932) override {
    check();
    content = std::string(cp932);
    keptAfterExit = false;
    ++writes;
    emit changed();
  }
  void empty() override {
    check();
    content.reset();
    ++writes;
    emit changed();
  }
  void keepAfterExit() override { keptAfterExit = true; }

 private:
  void check() const {
    if (locked) throw EClipboard();
  }
};

}  // namespace vorivuv
