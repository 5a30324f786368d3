#include "platform/embedded.hpp"

#include <gtest/gtest.h>

TEST(Embedded, GunzipRejectsGarbage) { EXPECT_FALSE(qv::platform::embedded::Gunzip("not gzip").has_value()); }

TEST(Embedded, UnknownTableIsAbsent) {
  EXPECT_FALSE(qv::platform::embedded::Load("plugin/xx_XX.all.json").has_value());
}
