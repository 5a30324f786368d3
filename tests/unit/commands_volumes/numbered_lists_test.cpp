// The numbered lists that the instance commands offer for choosing: a first column of
// row numbers, row k being entry k of the caller's sorted list.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/snapshots/display.hpp"
#include "commands/volumes/display.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/io.hpp"

namespace qv::commands {
namespace {

// A terminal UI that writes to string buffers, so a table can be compared as text. ui is declared
// after in, out and err, so those exist when the initializer hands them over. Colours are turned
// off so the output holds no escape codes.
struct Screen {
  Screen() : ui(sdk::terminal::NewTerminalUI(in, out, err)) { sdk::terminal::SetColorsOff(true); }
  io::StringReader in{""};
  io::StringWriter out, err;
  std::unique_ptr<sdk::terminal::UI> ui;
};

TEST(NumberedLists, Profiles) {
  Screen s;
  volumes::VolumeProfileList profiles;
  for (const char* name : {"zeta", "general-purpose"}) {
    models::VolumeProfile p;
    p.Name = name;
    p.Family = "tiered";
    profiles.push_back(p);
  }
  // ProfileLess puts general-purpose ahead of zeta. The table numbers the rows 1 and 2 in the
  // order it is given, so row k is entry k of the sorted list.
  std::sort(profiles.begin(), profiles.end(), volumes::ProfileLess);
  // The first column holds the 1-based row numbers under an empty heading.
  volumes::PrintProfileTable(*s.ui, profiles, true);
  EXPECT_EQ(s.out.str(),
            "    Name              Family   \n"
            "1   general-purpose   tiered   \n"
            "2   zeta              tiered   \n");
}

TEST(NumberedLists, Snapshots) {
  Screen s;
  snapshots::SnapshotList list;
  for (const char* name : {"beta", "alpha"}) {
    models::Snapshot snap;
    snap.ID = std::string("snap-") + name;
    snap.Name = name;
    snap.LifecycleState = "stable";
    list.push_back(snap);
  }
  // SnapshotLess puts alpha ahead of beta here. The fields left unset print as "-", and Bootable
  // prints as false.
  std::sort(list.begin(), list.end(), snapshots::SnapshotLess);
  snapshots::PrintSnapshotTable(*s.ui, list, true);
  EXPECT_EQ(s.out.str(),
            "    ID           Name    Status   Progress   Source Volume   Bootable   Resource group   Created   \n"
            "1   snap-alpha   alpha   stable   -          -               false      -                -   \n"
            "2   snap-beta    beta    stable   -          -               false      -                -   \n");
}

}  // namespace
}  // namespace qv::commands
