// The list order: references in turn, then named records first; and sorting records
// or pointers to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "commands/common/listing.hpp"
#include "commands/common/order.hpp"

namespace qv::commands::common {
namespace {

// A reference reduced to the one member the order reads.
struct Ref {
  std::string Name;
};

// These overloads let one helper read a record either stored in a vector or reached through a
// pointer from Refs.
template <class T>
const T* RecordAt(const T& record) {
  return &record;
}
template <class T>
const T* RecordAt(const T* record) {
  return record;
}
// The aggregate order is Name, Vpc, Zone, then ID, which defaults to none.
struct Rec {
  std::optional<std::string> Name;
  std::optional<Ref> Vpc, Zone;
  std::optional<std::string> ID = std::nullopt;
};

// Compares by Vpc, then Zone, then the record's own name, then its ID, as the cases below show.
bool Before(const std::optional<Rec>& a, const std::optional<Rec>& b) {
  return NamedBefore(a, b, &Rec::Vpc, &Rec::Zone);
}

TEST(NamedBeforeTest, OrdersByReferencesThenName) {
  const Ref v1{"v1"}, v2{"v2"}, za{"za"}, zb{"zb"};
  struct Case {
    const char* what;
    std::optional<Rec> a, b;
    bool before;
  };
  // A record lacking a reference goes after one holding it. An unnamed record goes after a named
  // one, and an absent record goes after any present one. Equal names, or two missing names, fall
  // back to the ID.
  const Case cases[] = {
      {"first reference decides", Rec{"z", v1, zb}, Rec{"a", v2, za}, true},
      {"first reference decides, reversed", Rec{"a", v2, za}, Rec{"z", v1, zb}, false},
      {"equal first reference: the second decides", Rec{"z", v1, za}, Rec{"a", v1, zb}, true},
      {"one lacks the first: the one holding it first", Rec{"a", std::nullopt, za}, Rec{"z", v1, zb}, false},
      {"one lacks the first, reversed", Rec{"z", v1, zb}, Rec{"a", std::nullopt, za}, true},
      {"equal references: the name decides", Rec{"a", v1, za}, Rec{"b", v1, za}, true},
      {"named before unnamed", Rec{"b", v1, za}, Rec{std::nullopt, v1, za}, true},
      {"unnamed not before named", Rec{std::nullopt, v1, za}, Rec{"b", v1, za}, false},
      {"two unnamed: neither first", Rec{}, Rec{}, false},
      {"equal names: the ID decides", Rec{"a", v1, za, "id-1"}, Rec{"a", v1, za, "id-2"}, true},
      {"two unnamed: the ID decides", Rec{std::nullopt, v1, za, "id-2"}, Rec{std::nullopt, v1, za, "id-1"}, false},
      {"same record: not before itself", Rec{"a", v1, za}, Rec{"a", v1, za}, false},
      {"an absent record goes after a named one", std::nullopt, Rec{"a", v2, zb}, false},
      {"a named one before an absent record", Rec{"a", v2, zb}, std::nullopt, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Before(c.a, c.b), c.before) << c.what;
}

// Records that hold different references lead to no cycle: whatever they hold, the sorted
// order is one in which no record goes before an earlier one.
TEST(NamedBeforeTest, IsAStrictWeakOrder) {
  // Eight records mix present and absent references, names and IDs. They include two records that
  // differ only by ID ("5" and "0") and one absent record.
  const std::vector<std::optional<Rec>> recs = {Rec{"a", Ref{"v2"}, std::nullopt, "1"},
                                                Rec{"b", std::nullopt, std::nullopt, "2"},
                                                Rec{"c", Ref{"v1"}, std::nullopt, "3"},
                                                Rec{std::nullopt, Ref{"v1"}, Ref{"za"}, "4"},
                                                Rec{"c", Ref{"v1"}, Ref{"zb"}, "5"},
                                                Rec{"c", Ref{"v1"}, Ref{"zb"}, "0"},
                                                std::nullopt,
                                                Rec{std::nullopt, std::nullopt, Ref{"za"}, "6"}};
  // Checks irreflexivity, asymmetry and transitivity over every pair and every triple: 8×8×8 = 512
  // triples.
  for (const auto& x : recs) {
    EXPECT_FALSE(Before(x, x));
    for (const auto& y : recs) {
      if (Before(x, y)) {
        EXPECT_FALSE(Before(y, x));
      }
      for (const auto& z : recs)
        if (Before(x, y) && Before(y, z)) {
          EXPECT_TRUE(Before(x, z));
        }
    }
  }
}

// A reference whose name may be absent: one without a name goes after the named ones.
TEST(NamedBeforeTest, AReferenceWithoutANameGoesAfterTheNamedOnes) {
  struct GroupRef {
    std::optional<std::string> Name;
  };
  struct Host {
    std::optional<std::string> Name;
    std::optional<GroupRef> HostGroup;
    std::optional<std::string> ID;
  };
  auto before = [](const Host& a, const Host& b) {
    return NamedBefore(std::optional<Host>(a), std::optional<Host>(b), &Host::HostGroup);
  };
  // Both "unnamed" hosts hold a group reference that has no name. Only "named" holds a group with
  // a name.
  const Host unnamed{"a", GroupRef{}, "1"}, named{"z", GroupRef{"g"}, "2"}, also_unnamed{"b", GroupRef{}, "3"};
  EXPECT_TRUE(before(named, unnamed));
  EXPECT_FALSE(before(unnamed, named));
  // Two groups without names tie, so the hosts' own names decide: "a" before "b".
  EXPECT_TRUE(before(unnamed, also_unnamed));  // then by the host's own name
}

TEST(NamedBeforeTest, WithoutReferencesTheNameAlone) {
  // With no reference members given, only the name is compared, so "a" goes before "b" even though
  // v2 would sort after v1.
  EXPECT_TRUE(NamedBefore(std::optional<Rec>(Rec{"a", Ref{"v2"}, std::nullopt}),
                          std::optional<Rec>(Rec{"b", Ref{"v1"}, std::nullopt})));
}

TEST(SortRecordsTest, TheOrderOfStdSortTiesIncluded) {
  // Records equal by the order but told apart by their payload, in lists long enough
  // for every step of the library's sort.
  struct Tied {
    int key;
    std::string payload;
  };
  auto before = [](const Tied& a, const Tied& b) { return a.key < b.key; };
  // The fixed seed makes every list the same on each run.
  std::mt19937 random(36);
  for (size_t size : {0, 1, 2, 15, 16, 17, 100, 1000}) {
    for (int keys : {1, 3, 50}) {
      std::vector<Tied> list;
      for (size_t i = 0; i < size; i++)
        list.push_back(Tied{static_cast<int>(random() % keys), std::to_string(i) + std::string(20, 'x')});
      std::vector<Tied> want = list;
      std::sort(want.begin(), want.end(), before);
      // SortRecords must place even tied elements exactly as std::sort does with the same
      // comparator.
      SortRecords(list, before);
      ASSERT_EQ(list.size(), want.size());
      for (size_t i = 0; i < size; i++) ASSERT_EQ(list[i].payload, want[i].payload) << size << " " << keys << " " << i;
    }
  }
}

TEST(SortRefsTest, PointersEndInTheOrderOfSortingTheRecords) {
  // Records (some absent) equal by the order but told apart by their payload: the
  // pointers give the records in the order std::sort, or std::stable_sort, of the
  // records themselves gives them.
  struct Tied {
    int key;
    std::string payload;
  };
  auto before = [](const std::optional<Tied>& a, const std::optional<Tied>& b) {
    // When either side is absent, a goes first only if a is present and b is absent. Two absent
    // records are therefore equal.
    if (!a || !b) return a && !b;
    return a->key < b->key;
  };
  // Reads every element through RecordAt, so the same lambda serves a list of records and a list
  // of pointers. Absent records read as "null".
  auto payloads = [](const auto& records) {
    std::vector<std::string> out;
    for (const auto& r : records) {
      const std::optional<Tied>& t = *RecordAt(r);
      out.push_back(t ? t->payload : "null");
    }
    return out;
  };
  std::mt19937 random(64);
  for (size_t size : {0, 1, 2, 15, 16, 17, 100, 1000}) {
    for (int keys : {1, 3, 50}) {
      std::vector<std::optional<Tied>> list;
      for (size_t i = 0; i < size; i++) {
        // About one entry in seven is absent.
        if (random() % 7 == 0)
          list.push_back(std::nullopt);
        else
          list.push_back(Tied{static_cast<int>(random() % keys), std::to_string(i)});
      }
      auto want = list, want_stable = list;
      std::sort(want.begin(), want.end(), before);
      std::stable_sort(want_stable.begin(), want_stable.end(), before);
      // Both sets of refs point into list, which stays unchanged while they are sorted.
      Refs<Tied> refs = RefsOf(list), stable = RefsOf(list);
      SortRefs(refs, before);
      StableSortRefs(stable, before);
      // Sorted pointers must give the records in exactly std::sort's order. The stable version
      // must give them in std::stable_sort's order.
      ASSERT_EQ(payloads(refs), payloads(want)) << size << " " << keys;
      ASSERT_EQ(payloads(stable), payloads(want_stable)) << size << " " << keys;
    }
  }
}

}  // namespace
}  // namespace qv::commands::common
