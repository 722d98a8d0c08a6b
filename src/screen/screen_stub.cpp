// Placeholder until the screen toolkit lands.
#include "screen/adapter.h"
#include "screen/dos_services.h"
#include "screen/field_editor.h"
#include "screen/rect_ops.h"

namespace fundlark {
// Answers the screen calls without touching a cell or reading a key: readers return 0, and the
// drawing, scrolling and editing calls return at once. Only DetectAdapter changes the toolkit,
// storing 7 in MonitorType on each call, a code that IsColourDisplay counts as colour.
std::int16_t DetectAdapter(Toolkit& tk) { return tk.MonitorType = 7; }
bool IsColourDisplay(std::int16_t t) { return t == 3 || t == 5 || t == 7 || t == 9 || t == 10; }
void RetraceWait(std::uint16_t) {}
// The offset is left where it was, so a caller cannot count on it to step through cells.
std::uint8_t ReadCharSafe(Toolkit&, std::uint16_t, std::size_t&) { return 0; }
std::uint16_t ReadCellSafe(Toolkit&, std::uint16_t, std::size_t&) { return 0; }
void WriteCharSafe(Toolkit&, std::uint16_t, std::size_t&, std::uint8_t) {}
void WriteCellSafe(Toolkit&, std::uint16_t, std::size_t&, std::uint16_t) {}
void PutCell(Toolkit&, std::size_t&, std::uint8_t, std::uint8_t) {}
// With a count of 0, a save buffer sized from this holds no words.
std::uint16_t RectCellCount(int, int, int, int) { return 0; }
void DrawBox(Toolkit&, int, int, int, int, int, int) {}
void ClearRect(Toolkit&, int, int, int, int, int) {}
void PaintRect(Toolkit&, int, int, int, int, int) {}
void SaveRect(Toolkit&, int, int, int, int, std::span<std::uint16_t>) {}
void RestoreRect(Toolkit&, int, int, int, int, std::span<const std::uint16_t>) {}
void ScrollRectUp(Toolkit&, int, int, int, int, int, int) {}
void ScrollRectDown(Toolkit&, int, int, int, int, int, int) {}
void ScrollRectLeft(Toolkit&, int, int, int, int, int, int) {}
void ScrollRectRight(Toolkit&, int, int, int, int, int, int) {}
void WriteString(Toolkit&, std::string_view, int) {}
std::string TrimBlanks(std::string_view) { return ""; }
int PeekByte(Toolkit&, int, int) { return 0; }
void PokeByte(Toolkit&, int, int, int) {}
// Signed comparison: 3 and -2 give -2, and equal values give a.
std::int16_t SmallerInt(std::int16_t a, std::int16_t b) { return b < a ? b : a; }
// The text, trimmed_length and key_code keep the values the caller passed in.
void EditField(Toolkit&, std::string&, std::int16_t&, std::int16_t&, int, int, int, int, int, int) {}
// 0 means not found, whatever the name.
std::int16_t FileExists(Toolkit&, const std::string&) { return 0; }
void StuffKeys(Toolkit&, std::string_view) {}
}  // namespace fundlark
