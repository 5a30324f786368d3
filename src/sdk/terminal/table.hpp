// Aligned text tables. A table may be printed in batches: the header goes out
// once and the column widths only grow, so later batches line up with earlier ones.
#pragma once

#include <string>
#include <vector>

#include "support/io.hpp"

namespace qv::sdk::terminal {

class Table {
 public:
  virtual ~Table() = default;
  // Queues one logical row; a cell holding line breaks spans several table lines.
  virtual void Add(std::vector<std::string> cells) = 0;
  // Writes the header (the first time only) and the queued rows, then empties the queue.
  virtual void Print() = 0;
};

class PrintableTable : public Table {
 public:
  PrintableTable(io::Writer& writer, std::vector<std::string> headers);

  void Add(std::vector<std::string> cells) override;
  void Print() override;

 private:
  // A cell as shown, with its display width, measured once.
  struct Cell {
    std::string text;
    int width;
  };
  // Appends the table line of these cells to `out`.
  void AppendRow(std::string& out, const std::vector<Cell>& cells) const;

  io::Writer& writer_;
  std::vector<std::string> headers_;
  bool header_printed_ = false;
  std::vector<int> max_sizes_;  // display columns, one per header
  std::vector<std::vector<Cell>> rows_;
};

}  // namespace qv::sdk::terminal
