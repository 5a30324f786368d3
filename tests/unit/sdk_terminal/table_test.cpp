#include <gtest/gtest.h>

#include "sdk/terminal/color.hpp"
#include "sdk/terminal/table.hpp"

namespace qv::sdk::terminal {
namespace {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { SetColorsOff(true); }
  io::StringWriter out;
};

TEST_F(TableTest, Layout) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
    std::string want;
  };
  const Case cases[] = {
      {"header only", {"ID", "Name"}, {}, "ID   Name   \n"},
      // The last column gets no filler even when its cell is narrower than its header.
      {"worked example", {"ab", "cdef"}, {{"xyz", "uvw"}}, "ab    cdef   \nxyz   uvw   \n"},
      {"header filled out to the widest cell", {"ID", "N"}, {{"abcdef", "x"}}, "ID       N   \nabcdef   x   \n"},
      {"two-line cell", {"A", "B"}, {{"one\ntwo", "x"}}, "A     B   \none   x   \ntwo      \n"},
      {"empty cell", {"A", "B"}, {{"", "x"}}, "A   B   \n    x   \n"},
      {"short row", {"A", "B", "C"}, {{"1"}}, "A   B   C   \n1   \n"},
      {"extra cells dropped", {"A"}, {{"1", "2"}}, "A   \n1   \n"},
      {"no cells adds nothing", {"A"}, {{}}, "A   \n"},
      {"wide characters count two",
       {"Name", "X"},
       {{"名前", "1"}, {"abc", "2"}},
       "Name   X   \n名前   1   \nabc    2   \n"},
      {"combining mark counts zero", {"Name", "X"}, {{"e\u0301e", "1"}}, "Name   X   \ne\u0301e     1   \n"},
      // A right-to-left override and a line separator: shown as escapes, as wide as shown.
      {"bidirectional control and separator shown",
       {"Name", "X"},
       {{"a\u202eb\u2028c", "1"}, {"abc", "2"}},
       "Name              X   \na\\u202eb\\u2028c   1   \nabc               2   \n"},
  };
  for (const Case& c : cases) {
    io::StringWriter os;
    PrintableTable t(os, c.headers);
    for (const auto& row : c.rows) t.Add(row);
    t.Print();
    EXPECT_EQ(os.str(), c.want) << c.name;
    // Rows given as views of the caller's text lay out the same.
    io::StringWriter viewed;
    PrintableTable v(viewed, c.headers);
    for (const auto& row : c.rows) {
      std::vector<std::string_view> views(row.begin(), row.end());
      v.AddViews(views);
    }
    v.Print();
    EXPECT_EQ(viewed.str(), c.want) << c.name << " (views)";
  }
}

// Printable ASCII is taken as it is and anything else is shown as VisibleText shows
// it, whatever the byte's place in a cell and the cell's length.
TEST_F(TableTest, EveryByteOutsidePrintableASCIIIsShown) {
  const unsigned char bytes[] = {0x00, 0x1b, 0x1f, 0x20, 0x7e, 0x7f, 0x80, 0x9b, 0xc3, 0xff};
  for (size_t length = 1; length <= 20; ++length)
    for (size_t at = 0; at < length; ++at)
      for (unsigned char b : bytes) {
        std::string cell(length, 'a');
        cell[at] = static_cast<char>(b);
        std::string shown = VisibleText(cell, false);
        int width = DisplayWidth(shown), column = std::max(1, width);
        io::StringWriter os;
        PrintableTable t(os, {"H", "X"});
        t.Add({cell, "x"});
        t.Print();
        EXPECT_EQ(os.str(), "H" + std::string(column - 1, ' ') + "   X   \n" + shown +
                                std::string(column - width, ' ') + "   x   \n")
            << "length " << length << ", byte " << int(b) << " at " << at;
      }
}

// A row mixing plain, shown and multi-line cells: each line of a cell is shown on its own.
TEST_F(TableTest, ControlCharactersAndLineBreaksInOneRow) {
  PrintableTable t(out, {"A", "B", "C"});
  t.Add({"plain", "x\x01y\nz", "\x1b[2J\n\n3"});
  t.Add({"p", "q", "r"});
  t.Print();
  EXPECT_EQ(out.str(),
            "A       B        C   \n"
            "plain   x\\x01y   \\x1b[2J   \n"
            "        z           \n"
            "                 3   \n"
            "p       q        r   \n");
}

// Colour codes reach cells only while colours are on.
TEST_F(TableTest, ColourCodesDoNotCount) {
  SetColorsOff(false);
  PrintableTable t(out, {"A", "B", "C"});
  t.Add({"1", "\x1b[35;1mabc\x1b[0m", "x"});
  t.Add({"2", "abcd", "y"});
  t.Print();
  SetColorsOff(true);
  EXPECT_EQ(out.str(),
            "\x1b[1mA\x1b[0m   \x1b[1mB\x1b[0m      \x1b[1mC\x1b[0m   \n"
            "\x1b[36;1m1\x1b[0m   \x1b[35;1mabc\x1b[0m    x   \n"
            "\x1b[36;1m2\x1b[0m   abcd   y   \n");
}

TEST_F(TableTest, LaterBatchesKeepWidthsAndHeader) {
  PrintableTable t(out, {"ID", "Name"});
  t.Add({"long-id", "a"});
  t.Print();
  t.Add({"x", "b"});
  t.Print();
  EXPECT_EQ(out.str(), "ID        Name   \nlong-id   a   \nx         b   \n");
  t.Add({"longer-id!", "c"});
  t.Print();
  EXPECT_EQ(out.str().substr(out.str().rfind("longer")), "longer-id!   c   \n");
}

TEST_F(TableTest, ColoursHeaderAndFirstCell) {
  SetColorsOff(false);
  PrintableTable t(out, {"A", "B"});
  t.Add({"1", "2"});
  t.Add({"3", "4\n5"});  // every line's first cell is coloured, an empty one too
  t.Print();
  SetColorsOff(true);
  EXPECT_EQ(out.str(),
            "\x1b[1mA\x1b[0m   \x1b[1mB\x1b[0m   \n\x1b[36;1m1\x1b[0m   2   \n"
            "\x1b[36;1m3\x1b[0m   4   \n\x1b[36;1m\x1b[0m    5   \n");
}

// Keeps each write apart, to see how the table's lines are grouped.
class WritesKept final : public io::Writer {
 public:
  void Write(std::string_view text) override { writes.emplace_back(text); }
  std::vector<std::string> writes;
};

// A long table goes out in a few large writes, a short one in one; the bytes are the
// lines in order, each batch written before Print returns.
TEST_F(TableTest, LinesGoOutInBlocksWithinEachPrint) {
  WritesKept kept;
  PrintableTable t(kept, {"ID", "Name"});
  std::string want = "ID          Name   \n";
  for (int i = 0; i < 5000; ++i) {
    std::string id = "id-" + std::to_string(100000 + i);
    t.Add({id, "n"});
    want += id + "   n   \n";
  }
  t.Print();
  ASSERT_GT(kept.writes.size(), 1u);
  EXPECT_LE(kept.writes.size(), 3u);
  std::string got;
  for (const std::string& w : kept.writes) got += w;
  EXPECT_EQ(got, want);

  kept.writes.clear();
  t.Add({"x", "y"});
  t.Print();
  EXPECT_EQ(kept.writes, std::vector<std::string>{"x           y   \n"});
}

}  // namespace
}  // namespace qv::sdk::terminal
