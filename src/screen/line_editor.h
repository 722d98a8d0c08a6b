// The line editor every entry, F2 edit, go-to address and typed answer goes through. It
// owns the text, its cursor and the insert flag, and draws the line from its own text. A
// field has a fixed width on one screen row, its blanks part of the text; an answer grows
// at its end. Rows and columns are 1-based.
#pragma once

#include <cstddef>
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
  // When set, the only characters the field takes (an amount's); others are ignored.
  bool (*takes)(std::uint8_t) = nullptr;
  std::uint8_t edit_attr = 0x70;  // the field's colours while it is typed in
  std::uint8_t done_attr = 0x07;  // and once the edit has ended
  std::string text;               // what the field opens with, blank-padded or cut to width
  bool first_key_replaces = false;  // a character typed first replaces the text
  bool cursor_at_end = false;     // the cursor opens where End puts it, not on the first cell
  bool insert = false;            // the field opens in insert mode, not overwrite
  // An answer at a prompt instead of a field: typed characters go at its end, up to
  // max_length; Backspace takes the last one back, Esc empties it, Enter alone ends it and
  // other keys are passed over. Longer than the width it shows its tail, the last cell left
  // for the cursor. The row keeps its colours and the cursor its look.
  bool answer = false;
  // For a field, when not 0: the most characters up to its last one that is not a blank; a
  // character that would make more is refused with a beep.
  std::size_t max_length = 0;
  // An answer ends on Tab as well, for a prompt that completes what was typed.
  bool tab_ends = false;
  // An answer ends on Esc and Ctrl-C as well (instead of Esc emptying it), for a prompt the
  // user may leave.
  bool esc_ends = false;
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
  // mode. A field's cursor is hidden once the edit ends.
  LineEnd Edit(Console& console, std::optional<PcKey> first = std::nullopt);

 private:
  enum class Taken { kGoOn, kEnd, kRefused };
  // Acts on one key.
  Taken Take(PcKey key);
  // Puts a typed character at the cursor, unless the text would then be too long.
  Taken Type(std::uint8_t ch);
  bool TakeAnswerKey(PcKey key);
  // Writes the field's text in attr and puts the cursor on its place in the field.
  void Draw(std::uint8_t attr);
  void DrawAnswer();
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
  bool insert_ = false;
  bool first_key_ = true;  // no key has been taken yet
};

}  // namespace fundlark
