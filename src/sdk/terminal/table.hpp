// Aligned text tables. A table may be printed in batches: the header goes out
// once and the column widths only grow, so later batches line up with earlier ones.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/io.hpp"

namespace qv::sdk::terminal {

class Table {
 public:
  virtual ~Table() = default;
  // Queues one logical row; a cell holding line breaks spans several table lines.
  virtual void Add(std::vector<std::string> cells) = 0;
  // The same, from text the caller keeps: only the bytes are copied, at once.
  virtual void AddViews(std::span<const std::string_view> cells) = 0;
  // Writes the header (the first time only) and the queued rows, then empties the queue.
  virtual void Print() = 0;
};

class PrintableTable : public Table {
 public:
  PrintableTable(io::Writer& writer, std::vector<std::string> headers);

  void Add(std::vector<std::string> cells) override;
  void AddViews(std::span<const std::string_view> cells) override;
  void Print() override;

 private:
  // A queued cell: its text as shown ends at `end` in text_ and starts where the
  // previous cell's ends; its display width is measured once.
  struct Cell {
    size_t end;
    int width;
  };
  // Queues the next cell of the current table line, in `column`.
  void Put(size_t column, std::string_view cell);
  // Queues a cell whose shown text is in text_ already, ending at `end`.
  void Queue(size_t column, size_t end, int width);
  void EndLine() { line_ends_.push_back(cells_.size()); }
  // The spaces after a cell of this display width in `column`.
  size_t Fill(size_t column, int width) const;

  io::Writer& writer_;
  std::vector<std::string> headers_;
  bool header_printed_ = false;
  std::vector<int> max_sizes_;  // display columns, one per header
  // The queued table lines: their cells in order, the text of all of them in one string.
  std::string text_;
  std::vector<Cell> cells_;
  std::vector<size_t> line_ends_;  // per line, the index in cells_ past its last cell
};

}  // namespace qv::sdk::terminal
