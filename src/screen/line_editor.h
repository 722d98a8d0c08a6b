// The line editor every entry, F2 edit and go-to address is typed in. It owns the field's
// text, its cursor and the insert flag, and draws the field from its own text: a field of
// fixed width on one screen row, its blanks part of the text. Rows and columns are 1-based.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/pc_key.h"
#include "platform/screen.h"

namespace fundlark {

struct LineSettings {
  int row = 1;
  int col = 1;                    // the field's first cell
  int width = 1;                  // cells of the field, at least one
  bool numeric = false;           // takes only the characters a number is typed with
  std::uint8_t edit_attr = 0x70;  // the field's colours while it is typed in
  std::uint8_t done_attr = 0x07;  // and once the edit has ended
  std::string text;               // what the field opens with, blank-padded or cut to width
};

// How an edit ended: the field's characters, blanks included, and the key that ended it.
struct LineEnd {
  std::string text;
  PcKey key;
};

class LineEditor {
 public:
  LineEditor(Screen& screen, LineSettings settings);

  // Edits until a key ends the edit; first, when given, is the key typed to open the field,
  // taken before the console's. A second call goes on where the last one ended, in the same
  // mode. The cursor is hidden once the edit ends.
  LineEnd Edit(Console& console, std::optional<PcKey> first = std::nullopt);

 private:
  // Acts on one key; true when the key ends the edit.
  bool Take(PcKey key);
  // Writes the field's text in attr and puts the cursor on its place in the field.
  void Draw(std::uint8_t attr);
  // Pulls the text right of the cursor one cell left; the last cell becomes a blank.
  void DeleteAtCursor();
  // The offset after the last character that is not a blank (the last cell when the field
  // is full); a NUL counts as a character.
  int TextEnd() const;
  int Last() const { return settings_.width - 1; }

  Screen& screen_;
  LineSettings settings_;
  std::string text_;
  std::string restore_;  // what Alt-R puts back: the text as this call of Edit found it
  int cursor_ = 0;       // 0-based offset into the field
  bool insert_ = false;  // every field opens in overwrite mode
};

}  // namespace fundlark
