#include "support/embedded.hpp"

#include <gtest/gtest.h>

TEST(Embedded, GunzipRejectsGarbage) { EXPECT_FALSE(qv::embedded::Gunzip("not gzip").has_value()); }

TEST(Embedded, UnknownTableIsAbsent) { EXPECT_FALSE(qv::embedded::Load("plugin/xx_XX.all.json").has_value()); }
