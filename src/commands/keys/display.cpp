/*
 * Prints SSH keys in two views. The list table takes pointers to optional records, can add a
 * leading number column, and shortens each fingerprint. The single view shows the fingerprint and
 * public key whole. The family's own headings are translated once and shared through H(); the
 * common ones come from Titles().
 */
#include "commands/keys/display.hpp"

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::keys {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;

// The headings of the family's views, translated once.
struct Headings {
  // Translated when H() first builds the object, not at program start.
  std::string Length = TranslateText("Length"), FingerPrint = TranslateText("FingerPrint"), Key = TranslateText("Key"),
              ResourceGroup = TranslateText("Resource group");
};
// The function-local static is built on the first call, and C++ makes that first construction
// thread-safe.
const Headings& H() {
  static const Headings h;
  return h;
}

// Gives "-" when the length is absent, otherwise the decimal text.
std::string LengthText(const std::optional<int32_t>& length) { return length ? std::to_string(*length) : "-"; }

}  // namespace

std::string ShortFingerprint(const std::optional<std::string>& fingerprint) {
  if (!fingerprint || fingerprint->empty()) return "-";
  std::string_view text = *fingerprint;
  // Example: "alg:0123456789abcdefXY:tail" drops up to the first colon and stops at the next,
  // leaving "0123456789abcdefXY". That is then cut to "0123456789abcdef..".
  if (size_t colon = text.find(':'); colon != std::string_view::npos) {
    text.remove_prefix(colon + 1);
    // With no second colon, find returns npos and substr keeps the rest of the text.
    text = text.substr(0, text.find(':'));
  }
  // A text shorter than 16 characters is kept whole but still gets the ending: "ab" becomes
  // "ab..".
  return std::string(text.substr(0, 16)) + "..";
}

// Delegates entirely to NamedBefore; the same rule serves any named record list.
bool KeyLess(const std::optional<models::Key>& a, const std::optional<models::Key>& b) {
  return common::NamedBefore(a, b);
}

void PrintKeyTable(UI& ui, const std::vector<const std::optional<models::Key>*>& keys, bool numbered) {
  // With no keys, only the message is printed and no table is built.
  if (keys.empty()) {
    ui.Print(TranslateText("No keys were found."));
    return;
  }
  const auto& t = Titles();
  std::vector<std::string> headings{t.ID, t.Name, t.Type, H().Length, H().FingerPrint, H().ResourceGroup};
  // A blank heading goes first, over the number column.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  // Stands in for null entries, so each pointer still yields a full row.
  const models::Key none{};
  // Buffers reused on every row. Their texts only have to last until AddViews copies the row.
  common::DecimalText number, length;
  std::string fingerprint;
  for (const auto* item : keys) {
    const models::Key& k = *item ? **item : none;
    // The row's cells are views of the record's texts; the table copies them.
    fingerprint = ShortFingerprint(k.Fingerprint);
    // Seven slots: the optional number plus six columns. c counts how many are filled, so it is 6
    // or 7.
    std::string_view row[7];
    size_t c = 0;
    if (numbered) row[c++] = number.Of(++n);
    // The fingerprint view points into the string declared outside the loop, so it stays valid
    // until AddViews. Length goes through the reused buffer, or "-".
    for (std::string_view cell : {common::OrDashView(k.ID), common::OrDashView(k.Name), common::OrDashView(k.Type),
                                  k.Length ? length.Of(*k.Length) : "-", std::string_view(fingerprint),
                                  common::GroupNameOrIDView(k.ResourceGroup)})
      row[c++] = cell;
    table->AddViews(std::span<const std::string_view>(row, c));
  }
  table->Print();
}

// Unlike the table, this view shows the full fingerprint and the public key, plus CRN and creation
// time.
void PrintKey(UI& ui, const models::Key& key) {
  const auto& t = Titles();
  common::PrintKeyValues(ui, {{t.ID, OrDash(key.ID)},
                              {t.Name, OrDash(key.Name)},
                              {t.CRN, OrDash(key.Crn)},
                              {t.Type, OrDash(key.Type)},
                              {H().Length, LengthText(key.Length)},
                              {H().FingerPrint, OrDash(key.Fingerprint)},
                              {H().Key, OrDash(key.PublicKey)},
                              {t.Created, common::DisplayCreatedAt(key.CreatedAt)},
                              {H().ResourceGroup, common::ResourceGroupCell(key.ResourceGroup)}});
}

}  // namespace qv::commands::keys
