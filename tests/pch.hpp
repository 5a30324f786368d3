// Precompiled header of the test programs and the fake: the library's own (the standard
// library and the JSON parser), GoogleTest and the fake's interface, which nearly every
// test parses.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"
#include "pch.hpp"
