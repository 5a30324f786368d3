// Appending a page's items: copied from a page that is read again, moved from one that is not.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/pages.hpp"

namespace qv::commands::common {
namespace {

TEST(PagesAppendTest, CopiesFromAPageAndMovesFromAnRvalue) {
  std::vector<std::string> all{"a"};
  const std::optional<std::vector<std::string>> kept{{"b", "c"}};
  Append(all, kept);
  EXPECT_EQ(all, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(kept->size(), 2u);

  // Items that cannot be copied still go in when moved.
  std::vector<std::unique_ptr<int>> owned;
  std::optional<std::vector<std::unique_ptr<int>>> page{std::vector<std::unique_ptr<int>>{}};
  page->push_back(std::make_unique<int>(7));
  Append(owned, std::move(page));
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(*owned[0], 7);

  std::optional<std::vector<std::string>> absent;
  Append(all, absent);
  Append(all, std::move(absent));
  EXPECT_EQ(all.size(), 3u);
}

}  // namespace
}  // namespace qv::commands::common
