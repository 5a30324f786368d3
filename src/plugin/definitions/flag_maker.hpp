// QV_FLAG(Name, expression): a function Name() that makes a family's flag once, on
// first use, for definition tables to name. Included only by the families' definition
// files, which share it within a unity build.
#pragma once

#include "plugin/definitions/syntax_flags.hpp"

#define QV_FLAG(Name, ...)                      \
  SyntaxFlagPtr Name() {                        \
    static const SyntaxFlagPtr f = __VA_ARGS__; \
    return f;                                   \
  }
