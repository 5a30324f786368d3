#include "sdk/terminal/table.hpp"

#include <algorithm>

#include "sdk/terminal/color.hpp"

namespace qv::sdk::terminal {

namespace {

std::vector<std::string> SplitLines(const std::string& cell) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (size_t nl; (nl = cell.find('\n', pos)) != std::string::npos; pos = nl + 1)
    lines.push_back(cell.substr(pos, nl - pos));
  lines.push_back(cell.substr(pos));
  return lines;
}

// Lines are written in blocks of about this many bytes rather than one by one; what
// is left goes out before Print returns, so nothing written after the table comes first.
constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

PrintableTable::PrintableTable(io::Writer& writer, std::vector<std::string> headers)
    : writer_(writer), headers_(std::move(headers)), max_sizes_(headers_.size(), 0) {}

void PrintableTable::Add(std::vector<std::string> cells) {
  // Cells beyond the headers have no column to go in; they are dropped.
  if (cells.size() > headers_.size()) cells.resize(headers_.size());
  if (cells.empty()) return;  // a row of no cells has no lines
  // Cells hold what the server sent: shown, never obeyed by the terminal.
  auto shown = [](std::string_view line) {
    std::string text = VisibleText(line, false);
    int width = DisplayWidth(text);
    return Cell{std::move(text), width};
  };
  bool one_line = std::none_of(cells.begin(), cells.end(),
                               [](const std::string& c) { return c.find('\n') != std::string::npos; });
  if (one_line) {
    std::vector<Cell> row;
    row.reserve(cells.size());
    for (const std::string& cell : cells) row.push_back(shown(cell));
    rows_.push_back(std::move(row));
    return;
  }
  std::vector<std::vector<std::string>> split;
  size_t height = 0;
  for (const std::string& cell : cells) {
    split.push_back(SplitLines(cell));
    height = std::max(height, split.back().size());
  }
  for (size_t k = 0; k < height; ++k) {
    std::vector<Cell> row;
    for (const auto& lines : split) row.push_back(k < lines.size() ? shown(lines[k]) : Cell{"", 0});
    rows_.push_back(std::move(row));
  }
}

void PrintableTable::Print() {
  for (const auto& row : rows_)
    for (size_t i = 0; i < row.size(); ++i) max_sizes_[i] = std::max(max_sizes_[i], row[i].width);
  std::vector<Cell> header;
  for (const std::string& h : headers_) header.push_back(Cell{HeaderColor(h), DisplayWidth(h)});
  for (size_t i = 0; i < header.size(); ++i) max_sizes_[i] = std::max(max_sizes_[i], header[i].width);

  std::string block;
  if (!header_printed_) {
    AppendRow(block, header);
    header_printed_ = true;
  }
  // The first column's colour codes take no columns, so its width stays as measured.
  for (auto& row : rows_) {
    if (!row.empty()) row[0].text = TableContentHeaderColor(row[0].text);
    AppendRow(block, row);
    if (block.size() >= kBlockBytes) {
      writer_ << block;
      block.clear();
    }
  }
  if (!block.empty()) writer_ << block;
  rows_.clear();
}

void PrintableTable::AppendRow(std::string& out, const std::vector<Cell>& cells) const {
  for (size_t i = 0; i < cells.size(); ++i) {
    out += cells[i].text;
    if (i + 1 < headers_.size()) out.append(std::max(0, max_sizes_[i] - cells[i].width), ' ');
    out += "   ";
  }
  out += '\n';
}

}  // namespace qv::sdk::terminal
