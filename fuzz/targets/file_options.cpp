// Options that take JSON text or "@" and a file: the file read as the commands read it,
// then decoded into the option's records.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "commands/common/json_input.hpp"
#include "fuzz/fuzz.hpp"
#include "fuzz/record_types.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/io.hpp"

namespace qv::fuzz {

namespace {

// One file for the whole run, rewritten for each input.
const std::string& InputFile() {
  static const std::string path = [] {
    char name[] = "/tmp/qv-fuzz-option-XXXXXX";
    int fd = mkstemp(name);
    Check(fd >= 0, "a temporary file can be made");
    close(fd);
    return std::string(name);
  }();
  return path;
}

void WriteInput(std::string_view input) {
  FILE* f = std::fopen(InputFile().c_str(), "wb");
  Check(f != nullptr, "the temporary file can be written");
  if (!input.empty()) std::fwrite(input.data(), 1, input.size(), f);
  std::fclose(f);
}

template <class T>
void Decode(const std::string& text, sdk::terminal::UI& ui) {
  (void)commands::common::DecodeJSONInput<T>(text, "Unable to unmarshal json: %s", ui);
}

#define QV_FUZZ_ROW(name) &Decode<models::name>,
constexpr void (*kOptionDecoders[])(const std::string&, sdk::terminal::UI&) = {QV_FUZZ_OPTION_ARRAYS(QV_FUZZ_ROW)};
#undef QV_FUZZ_ROW

}  // namespace

void FileOptions(std::string_view input) {
  const size_t pick = Choose(input, std::size(kOptionDecoders) * 2);
  io::StringReader in("");
  io::StringWriter out, err;
  auto ui = sdk::terminal::NewTerminalUI(in, out, err);
  WriteInput(input);
  // Half the cases read the file as given, half with its outer white space trimmed.
  auto text = pick % 2 == 0 ? commands::common::ReadJSONOrFile("@" + InputFile(), *ui)
                            : commands::common::ReadTrimmedTextOrFile("@" + InputFile(), *ui);
  if (!text) return;
  Check(text->size() <= input.size(), "a file option reads no more than the file holds");
  kOptionDecoders[pick / 2](*text, *ui);
}

}  // namespace qv::fuzz
