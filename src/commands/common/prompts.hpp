// The questions of the interactive creation wizards: one or several numbers of a
// numbered list, a text, a number within bounds, several numbers. Each writes its
// question and complaints to the given writer, reads the answer from standard input
// (or the given reader) and asks again until the answer fits; only a failed read (the
// end of the input included) ends it, with "Could not read from input: ...".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"
#include "support/error.hpp"
#include "support/io.hpp"

namespace qv::models {
struct Subnet;
struct SecurityGroup;
}  // namespace qv::models

namespace qv::commands::common {

// One answer line, trimmed of white space.
Result<std::string> ReadAnswer(io::Reader& in);

// The position (from 0) of the chosen one of `count` options; `def` is the number
// (from 1) an empty answer takes. No options at all is an error.
Result<size_t> SelectOne(io::Writer& w, std::string_view prompt, size_t count, int def,
                         io::Reader& in = platform::StdIn());
// The positions (from 0, ascending, each once) of `min` to `max` chosen options;
// `defaults` are numbers (from 1) that an empty answer takes. No options is an error.
Result<std::vector<size_t>> SelectMany(io::Writer& w, std::string_view prompt, size_t count, int min, int max,
                                       const std::vector<int>& defaults, io::Reader& in = platform::StdIn());

// The chosen option itself.
template <class T>
Result<T> SelectOne(io::Writer& w, std::string_view prompt, const std::vector<T>& options, int def,
                    io::Reader& in = platform::StdIn()) {
  auto i = SelectOne(w, prompt, options.size(), def, in);
  if (!i) return std::unexpected(i.error());
  return options[*i];
}

// An empty answer gives `def`; without one, a required question asks again.
Result<std::string> TextInput(io::Writer& w, std::string_view prompt, std::string_view def, bool required,
                              io::Reader& in = platform::StdIn());
// `def` 0 means no default; a bound of 0 means none on that side.
Result<int64_t> NumberInput(io::Writer& w, std::string_view prompt, int64_t def, bool required, int64_t min,
                            int64_t max, io::Reader& in = platform::StdIn());
// The numbers in the order typed, repeats kept; an empty answer to an optional
// question gives none.
Result<std::vector<int64_t>> NumberInputMany(io::Writer& w, std::string_view prompt, bool required, int64_t min,
                                             int64_t max, io::Reader& in = platform::StdIn());

// The subnets of the VPC in the zone, in order.
std::vector<models::Subnet> FilterSubnets(const std::vector<models::Subnet>& subnets, const std::string& vpc_id,
                                          const std::string& zone);
// The security groups usable in the VPC: those of no VPC and those of this one.
std::vector<models::SecurityGroup> FilterSGs(const std::vector<models::SecurityGroup>& groups,
                                             const std::string& vpc_id);

// The wizards' security group question: generation 1 (at most five), other generations.
const std::string& SecurityGroupsPromptGen1();
const std::string& SecurityGroupsPrompt();

}  // namespace qv::commands::common
