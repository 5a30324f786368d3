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

}  // namespace

PrintableTable::PrintableTable(io::Writer& writer, std::vector<std::string> headers)
    : writer_(writer), headers_(std::move(headers)), max_sizes_(headers_.size(), 0) {}

void PrintableTable::Add(std::vector<std::string> cells) {
  // Cells beyond the headers have no column to go in; they are dropped.
  if (cells.size() > headers_.size()) cells.resize(headers_.size());
  std::vector<std::vector<std::string>> split;
  size_t height = 0;
  for (const std::string& cell : cells) {
    split.push_back(SplitLines(cell));
    height = std::max(height, split.back().size());
  }
  for (size_t k = 0; k < height; ++k) {
    std::vector<std::string> row;
    // Cells hold what the server sent: shown, never obeyed by the terminal.
    for (const auto& lines : split) row.push_back(k < lines.size() ? VisibleText(lines[k], false) : "");
    rows_.push_back(std::move(row));
  }
}

void PrintableTable::Print() {
  auto widen = [this](const std::vector<std::string>& row) {
    for (size_t i = 0; i < row.size(); ++i) max_sizes_[i] = std::max(max_sizes_[i], DisplayWidth(row[i]));
  };
  for (const auto& row : rows_) widen(row);
  widen(headers_);

  if (!header_printed_) {
    std::vector<std::string> header;
    for (const std::string& h : headers_) header.push_back(HeaderColor(h));
    PrintRow(header);
    header_printed_ = true;
  }
  for (auto& row : rows_) {
    if (!row.empty()) row[0] = TableContentHeaderColor(row[0]);
    PrintRow(row);
  }
  rows_.clear();
}

void PrintableTable::PrintRow(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    line += cells[i];
    if (i + 1 < headers_.size()) line.append(std::max(0, max_sizes_[i] - DisplayWidth(cells[i])), ' ');
    line += "   ";
  }
  line += '\n';
  writer_ << line;
}

}  // namespace qv::sdk::terminal
