#include "sdk/terminal/table.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sdk/terminal/color.hpp"
#include "support/append.hpp"

namespace qv::sdk::terminal {

namespace {

// Printable ASCII only: shown as it is, a column a byte. Eight bytes are looked at
// a time: a byte is out of range when its top bit is set as it is, less 0x20 or
// plus one (a borrow or carry between bytes comes only from a byte already out).
bool PlainAscii(std::string_view s) {
  constexpr uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
  auto out_of_range = [](const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return ((v | (v - 0x20 * kOnes) | (v + kOnes)) & kTops) != 0;
  };
  const char* p = s.data();
  size_t n = s.size();
  if (n < 8) {
    for (size_t i = 0; i < n; ++i)
      if (static_cast<unsigned char>(p[i]) - 0x20u >= 0x5Fu) return false;
    return true;
  }
  for (size_t i = 0; i + 8 < n; i += 8)
    if (out_of_range(p + i)) return false;
  return !out_of_range(p + n - 8);  // the last eight, overlapping the words before
}

// Lines are written in blocks of about this many bytes rather than one by one; what
// is left goes out before Print returns, so nothing written after the table comes first.
constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

PrintableTable::PrintableTable(io::Writer& writer, std::vector<std::string> headers)
    : writer_(writer), headers_(std::move(headers)), max_sizes_(headers_.size(), 0) {}

inline void PrintableTable::Queue(size_t column, size_t end, int width) {
  max_sizes_[column] = std::max(max_sizes_[column], width);
  cells_.push_back(Cell{end, width});
}

void PrintableTable::Add(std::vector<std::string> cells) {
  // Rows are short: their views fit on the stack.
  constexpr size_t kOnStack = 16;
  if (cells.size() > kOnStack) {
    std::vector<std::string_view> views(cells.begin(), cells.end());
    AddViews(views);
    return;
  }
  std::string_view views[kOnStack];
  std::copy(cells.begin(), cells.end(), views);
  AddViews(std::span(views, cells.size()));
}

void PrintableTable::AddViews(std::span<const std::string_view> cells) {
  // Cells beyond the headers have no column to go in; they are dropped.
  cells = cells.first(std::min(cells.size(), headers_.size()));
  if (cells.empty()) return;  // a row of no cells has no lines
  // The usual row, printable ASCII only, is one line of the cells as given, copied at once.
  size_t total = 0;
  bool plain = true;
  for (std::string_view cell : cells) {
    plain = plain && PlainAscii(cell);
    total += cell.size();
  }
  if (plain) {
    size_t end = text_.size();
    AppendInPlace(text_, total, [&](char* p) {
      for (std::string_view cell : cells) p = std::copy(cell.begin(), cell.end(), p);
      return p;
    });
    for (size_t column = 0; column < cells.size(); ++column) {
      end += cells[column].size();
      Queue(column, end, static_cast<int>(cells[column].size()));
    }
    EndLine();
    return;
  }
  // Line k of the row holds line k of every cell, or nothing where a cell has fewer.
  std::vector<std::string_view> rest(cells.begin(), cells.end());
  bool more = true;
  while (more) {
    more = false;
    for (size_t column = 0; column < rest.size(); ++column) {
      std::string_view& cell = rest[column];
      size_t nl = cell.find('\n');
      Put(column, cell.substr(0, nl));
      if (nl == std::string_view::npos) {
        cell = {};
      } else {
        cell.remove_prefix(nl + 1);
        more = true;
      }
    }
    EndLine();
  }
}

void PrintableTable::Put(size_t column, std::string_view cell) {
  // Cells hold what the server sent: shown, never obeyed by the terminal.
  std::string shown;
  if (!PlainAscii(cell)) cell = shown = VisibleText(cell, false);
  text_.append(cell);
  Queue(column, text_.size(), DisplayWidth(cell));
}

void PrintableTable::Print() {
  std::string block;
  if (!header_printed_) {
    std::vector<int> widths;
    for (size_t i = 0; i < headers_.size(); ++i) {
      widths.push_back(DisplayWidth(headers_[i]));
      max_sizes_[i] = std::max(max_sizes_[i], widths[i]);
    }
    for (size_t i = 0; i < headers_.size(); ++i) block.append(HeaderColor(headers_[i])).append(Fill(i, widths[i]), ' ');
    block += '\n';
    header_printed_ = true;
  }
  // The first column's colour codes take no columns, so its width stays as measured.
  const bool colors = !ColorsOff();
  std::string first;
  size_t line_start = 0;
  for (size_t line_end : line_ends_) {
    const Cell* cells = cells_.data() + line_start;
    const size_t count = line_end - line_start, start = line_start == 0 ? 0 : cells[-1].end;
    std::string_view text(text_.data() + start, cells[count - 1].end - start);  // the line's cells, one after another
    if (colors) first = TableContentHeaderColor(text.substr(0, cells[0].end - start));
    size_t length = text.size() + (colors ? first.size() - (cells[0].end - start) : 0) + 1;
    for (size_t i = 0; i < count; ++i) length += Fill(i, cells[i].width);
    AppendInPlace(block, length, [&](char* p) {
      for (size_t i = 0, from = start; i < count; from = cells[i++].end) {
        if (i == 0 && colors)
          p = std::copy(first.begin(), first.end(), p);
        else
          p = std::copy(text_.data() + from, text_.data() + cells[i].end, p);
        p = std::fill_n(p, Fill(i, cells[i].width), ' ');
      }
      *p++ = '\n';
      return p;
    });
    line_start = line_end;
    if (block.size() >= kBlockBytes) {
      writer_ << block;
      block.clear();
    }
  }
  if (!block.empty()) writer_ << block;
  text_.clear();
  cells_.clear();
  line_ends_.clear();
}

size_t PrintableTable::Fill(size_t column, int width) const {
  // Every cell is followed by three spaces; all but the last column's are first filled out.
  return (column + 1 < headers_.size() ? std::max(0, max_sizes_[column] - width) : 0) + 3;
}

}  // namespace qv::sdk::terminal
