// The line editor: keys edit the text it owns, and the field is drawn from that text before
// every key is waited for, so what the screen shows is never read back.
#include "screen/line_editor.h"

#include <algorithm>
#include <utility>

#include "screen/rect_ops.h"

namespace fundlark {

// A field's text_ is kept at exactly width characters from here on, and Last(), Type and
// DeleteAtCursor rely on that. The clamp to at least 1 keeps Last() from going below 0. An answer
// is only cut to max_length, never padded.
LineEditor::LineEditor(Screen& screen, LineSettings settings)
    : screen_(screen), settings_(std::move(settings)) {
  settings_.width = std::clamp(settings_.width, 1, kScreenCols);
  text_ = settings_.text;
  if (settings_.answer) {
    if (text_.size() > settings_.max_length) text_.resize(settings_.max_length);
  } else {
    text_.resize(static_cast<std::size_t>(settings_.width), kBlank);
  }
  insert_ = settings_.insert;
  // TextEnd reads text_ and the width, so both must be settled first: "abc" in a width of 10 opens
  // with the cursor at offset 3.
  if (settings_.cursor_at_end) cursor_ = TextEnd();
}

LineEnd LineEditor::Edit(Console& console, std::optional<PcKey> first) {
  // Taken anew on each call, so after a second call Alt-R goes back to the text the first call
  // ended with, not to settings_.text.
  restore_ = text_;
  for (;;) {
    if (settings_.answer) {
      DrawAnswer();
      // The exchange empties first, so the opening key is used once and later rounds wait on the
      // console.
      const PcKey key = first ? *std::exchange(first, std::nullopt) : console.WaitKey();
      if (TakeAnswerKey(key)) return LineEnd{text_, key};
      continue;
    }
    Draw(settings_.edit_attr);
    PcKey key = first ? *std::exchange(first, std::nullopt) : console.WaitKey();
    // No amount holds ½: in a field that does not take it, it is Alt-= as terminals that
    // set bit 7 for Alt send it.
    if (settings_.takes && !settings_.takes(kCharOneHalf) && key == AsciiKey(kCharOneHalf))
      key = ExtendedKey(kScanAltEquals);
    // Whichever key comes first clears the flag: after an arrow or Backspace, a typed character
    // edits the text instead of replacing it.
    if (std::exchange(first_key_, false) && settings_.first_key_replaces && key.ascii >= 0x20) {
      text_.assign(text_.size(), kBlank);
      cursor_ = 0;
    }
    switch (Take(key)) {
      case Taken::kGoOn: break;
      case Taken::kRefused: console.Beep(); break;
      case Taken::kEnd:
        Draw(settings_.done_attr);
        // Comes after Draw, which places the cursor and sets its style again.
        screen_.HideCursor();
        return LineEnd{text_, key};
    }
  }
}

LineEditor::Taken LineEditor::Take(PcKey key) {
  if (key.ascii == kAsciiBackspace) {
    if (cursor_ == 0) return Taken::kEnd;
    --cursor_;
    DeleteAtCursor();
    return Taken::kGoOn;
  }
  if (key.ascii != 0 && key.ascii < 0x20) return Taken::kEnd;
  if (key.ascii != 0) return Type(key.ascii);
  switch (key.scan) {
    case kScanLeft:
      if (cursor_ == 0) return Taken::kEnd;
      --cursor_;
      return Taken::kGoOn;
    case kScanRight:
      if (cursor_ == Last()) return Taken::kEnd;
      ++cursor_;
      return Taken::kGoOn;
    case kScanDel: DeleteAtCursor(); return Taken::kGoOn;
    case kScanHome: cursor_ = 0; return Taken::kGoOn;
    case kScanEnd: cursor_ = TextEnd(); return Taken::kGoOn;
    case kScanAltC:
      text_.assign(text_.size(), kBlank);
      cursor_ = 0;
      return Taken::kGoOn;
    case kScanAltR: text_ = restore_; return Taken::kGoOn;  // the cursor stays where it is
    case kScanIns: insert_ = !insert_; return Taken::kGoOn;
    default: return Taken::kEnd;
  }
}

LineEditor::Taken LineEditor::Type(std::uint8_t ch) {
  if (settings_.takes && !settings_.takes(ch)) return Taken::kGoOn;
  // Changes go into a copy, so a refused character leaves text_ and the cursor as they were.
  std::string typed = text_;
  const auto at = static_cast<std::size_t>(cursor_);
  if (insert_ && cursor_ != Last()) {
    // Dropping the last character makes room for the gap and keeps the length: X typed at offset 1
    // of "abcd " gives "aXbcd".
    typed.pop_back();
    typed.insert(at, 1, kBlank);
  }
  typed[at] = static_cast<char>(ch);
  if (settings_.max_length != 0) {
    // Trailing blanks don't count: with max_length 3 and "abc  ", a d at offset 3 would make 4 and
    // is refused, while a blank there is accepted.
    const std::size_t end = typed.find_last_not_of(kBlank);
    if (end != std::string::npos && end + 1 > settings_.max_length) return Taken::kRefused;
  }
  text_ = std::move(typed);
  // The character in the last cell is stored before the edit ends.
  if (cursor_ == Last()) return Taken::kEnd;
  ++cursor_;
  return Taken::kGoOn;
}

bool LineEditor::TakeAnswerKey(PcKey key) {
  if (key.IsExtended()) return false;
  if (key.ascii == kAsciiEnter) return true;
  if (key.ascii == kAsciiTab && settings_.tab_ends) return true;
  // Tested before the editing keys, so with esc_ends set Esc returns the text intact instead of
  // clearing it.
  if ((key.ascii == kAsciiEsc || key.ascii == kAsciiCtrlC) && settings_.esc_ends) return true;
  if (key.ascii == kAsciiBackspace) {
    if (!text_.empty()) text_.pop_back();
  } else if (key.ascii == kAsciiEsc) {
    text_.clear();
  } else if (key.ascii >= 0x20 && text_.size() < settings_.max_length) {
    text_ += static_cast<char>(key.ascii);
  }
  return false;
}

void LineEditor::DrawAnswer() {
  const auto width = static_cast<std::size_t>(settings_.width);
  // With width 10, 12 characters show their last 9 from offset 3, and the cursor takes the tenth
  // cell; exactly 10 characters also show only 9.
  const std::size_t shown = text_.size() < width ? text_.size() : width - 1;
  const std::size_t first = text_.size() - shown;
  std::string line = text_.substr(first, shown);
  line.resize(width, static_cast<char>(kBlank));
  WriteText(screen_, settings_.row, settings_.col, line);
  screen_.SetCursor(settings_.row - 1, settings_.col - 1 + static_cast<int>(shown));
}

void LineEditor::Draw(std::uint8_t attr) {
  WriteText(screen_, settings_.row, settings_.col, text_, attr);
  screen_.SetCursor(settings_.row - 1, settings_.col - 1 + cursor_);
  screen_.cursor_style = insert_ ? CursorStyle::kInsert : CursorStyle::kNormal;
}

void LineEditor::DeleteAtCursor() {
  // Erasing one and appending a blank keeps the text at the field's width.
  text_.erase(static_cast<std::size_t>(cursor_), 1);
  text_.push_back(kBlank);
}

int LineEditor::TextEnd() const {
  const std::size_t end = text_.find_last_not_of(kBlank);
  if (end == std::string::npos) return 0;
  // A full field of width 5 gives 4, not 5, so the cursor stays inside it.
  return std::min(static_cast<int>(end) + 1, Last());
}

}  // namespace fundlark
