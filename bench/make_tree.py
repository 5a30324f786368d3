#!/usr/bin/env python3
"""Writes the C++ source of a generated command tree for the start-up benchmark.

The tree fills every family slot of the registry but target, region and zone with a
family shaped like the real ones: a top-level group with list, get, create, update and
delete, one or two subgroups of the same five, ID-or-name arguments, shared and own
flags (text, integer, enumeration, switch), aliases and examples with explaining lines.
With the three real families it makes 250 commands. A family that the program registers
itself replaces the generated one of its slot, so the tree never grows beyond that.

Every family's command object counts itself; a command prints how many objects the run
has made, so the benchmark can check that a dispatch builds one family.

Usage: bench/make_tree.py OUTPUT.cpp
"""

import sys

FAMILIES = [
    ("image", "Compute", ["operating-system"]), ("key", "Compute", []), ("instance", "Compute", ["disk", "profile"]),
    ("dedicated-host", "Compute", ["group", "profile"]), ("placement-group", "Compute", []),
    ("bare-metal-server", "Compute", ["disk", "network-interface"]), ("vpc", "Network", ["address-prefix", "route", "routing-table"]),
    ("subnet", "Network", ["reserved-ip"]), ("floating-ip", "Network", []), ("public-gateway", "Network", []),
    ("network-acl", "Network", ["rule"]), ("security-group", "Network", ["rule", "target"]),
    ("flow-log", "Network", []), ("instance-template", "Compute", []), ("endpoint-gateway", "Network", ["reserved-ip"]),
    ("load-balancer", "Network", ["pool", "listener", "member"]), ("ike-policy", "Network", []),
    ("ipsec-policy", "Network", []), ("vpn-gateway", "Network", ["connection"]), ("vpn-server", "Network", ["client"]),
    ("volume", "Storage", ["profile"]), ("share", "Storage", ["target"]), ("snapshot", "Storage", []),
    ("backup-policy", "Storage", ["plan"]), ("instance-group", "Compute", ["membership"]),
]
TARGET = 250 - 5  # target, region list, region get, zone list, zone get are real
LEAVES = ["list", "get", "create", "update", "delete"]


def ident(name):
    return "".join(p.capitalize() for p in name.split("-"))


def upper(name):
    return name.upper().replace("-", "_")


def short(name):
    return "".join(p[0] for p in name.split("-"))


def leaf(family, group_path, name, index):
    """The C++ of one leaf and the arrays it names."""
    res = group_path.split(" ")[-1]
    mark = short(group_path.replace(" ", "-"))  # aliases unique across the tree
    key = "k" + ident(group_path.replace(" ", "-")) + ident(name)
    arg, flags, examples, aliases, extra = "", "kOutputFlags", "", "", []
    if name == "list":
        flags = key + "Flags"
        extra.append("constexpr FlagRef %sFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};" % key)
        aliases = '"%ss"' % mark
    elif name in ("get", "update"):
        arg = key + "Args"
        extra.append('constexpr ArgDef %sArgs[] = {{.name = "%s", .description = "ID of the %s.", .flag = IDNameFlag}};'
                     % (key, upper(res), res.replace("-", " ")))
        if name == "update":
            flags = key + "Flags"
            extra.append("constexpr FlagRef %sFlags[] = {NewNameFlag, %sTextFlag, OutputFormatFlags};"
                         % (key, ident(family)))
            examples = key + "Examples"
            extra.append('constexpr ExampleDef %sExamples[] = {{.command = "corvanecloud qv %s-update r006-%04d --name '
                         'new-name"}};' % (key, group_path.replace(" ", "-"), index))
        aliases = '"%s"' % mark if name == "get" else '"%su"' % mark
    elif name == "create":
        arg = key + "Args"
        extra.append('constexpr ArgDef %sArgs[] = {{.name = "%s_NAME", .description = "Name of the %s.", '
                     '.flag = NameFlag}, {.name = "VPC", .description = "ID of the VPC.", .flag = VPCIDNameFlag}};'
                     % (key, upper(res), res.replace("-", " ")))
        flags = key + "Flags"
        extra.append("constexpr FlagRef %sFlags[] = {%sTextFlag, %sCountFlag, %sModeFlag, %sSwitch, "
                     "ResourceGroupFlags, OutputFormatFlags};" % ((key,) + (ident(family),) * 4))
        examples = key + "Examples"
        cmd = "corvanecloud qv %s-create my-%s r006-%04d" % (group_path.replace(" ", "-"), res, index)
        extra.append('constexpr ExampleDef %sExamples[] = {\n    {.command = "%s", .purposes = {"Create a %s."}},\n'
                     '    {.command = "%s --mode fast --count 3 --output JSON", .purposes = {"Create a %s in fast mode '
                     'and show it as JSON.", "The count sets how many."}},\n};' % (key, cmd, res, cmd, res))
        aliases = '"%sc"' % mark
    else:
        arg = key + "Args"
        extra.append('constexpr ArgDef %sArgs[] = {{.name = "%s", .description = "ID of the %s.", .flag = IDNamesFlag, '
                     '.is_slice = true}};' % (key, upper(res), res.replace("-", " ")))
        flags = key + "Flags"
        extra.append("constexpr FlagRef %sFlags[] = {OutputFormatFlags, ForceFlag};" % key)
        aliases = '"%sd"' % mark
    fields = ['.name = "%s"' % name, '.description = "%s %s %s"' % (name.capitalize(), res.replace("-", " "), index),
              ".aliases = {%s}" % aliases]
    if arg:
        fields.append(".args = " + arg)
    fields.append(".flags = " + flags)
    if examples:
        fields.append(".examples = " + examples)
    fields.append(".action = Call<&%s::Run>" % ident(family))
    return extra, "    {" + ", ".join(fields) + "},"


def family_source(family, category, subgroups, budget, counter):
    """The C++ of one family within `budget` leaves; returns (text, leaves used)."""
    lines, leaves = [], 0
    cls = ident(family)
    lines.append("struct %s {\n  UI& ui;\n  %s(UI& u, PluginContext&) : ui(u) { ++g_made; }\n"
                 "  Result<void> Run(InvocationContext&) { return Report(ui); }\n};" % (cls, cls))
    lines.append("SyntaxFlagPtr %sTextFlag() { static const auto f = Text(\"%s-note\", \"A note on the %s.\"); return f; }"
                 % (cls, family, family))
    lines.append("SyntaxFlagPtr %sCountFlag() { static const auto f = Count(\"count\", \"How many to make.\"); "
                 "return f; }" % cls)
    lines.append("SyntaxFlagPtr %sModeFlag() { static const auto f = Mode(\"mode\", \"How to make it.\"); return f; }"
                 % cls)
    lines.append("SyntaxFlagPtr %sSwitch() { static const auto f = Switch(\"wait, w\", \"Wait until it is ready.\"); "
                 "return f; }" % cls)
    groups = [family] + [family + " " + s for s in subgroups]
    arrays = []
    for g in groups:
        body, extra = [], []
        for name in LEAVES:
            if leaves >= budget:
                break
            counter[0] += 1
            more, text = leaf(family, g, name, counter[0])
            extra += more
            body.append(text)
            leaves += 1
        arrays.append((g, extra, body))
    subs = []  # (name, array) of the subgroups, defined before the top group names them
    for g, extra, body in reversed(arrays):
        if not body:
            continue
        lines += extra
        key = "k" + ident(g.replace(" ", "-")) + "Commands"
        if g == family:
            body += ['    {.name = "%s", .subcommands = %s},' % sub for sub in subs]
        else:
            subs.insert(0, (g.split(" ")[1], key))
        lines.append("constexpr CommandDef %s[] = {\n%s\n};" % (key, "\n".join(body)))
    lines.append("constexpr CommandDef k%sFamily[] = {{.name = \"%s\", .category = Category::%s, "
                 ".subcommands = k%sCommands}};" % (cls, family, category, ident(family)))
    return "\n".join(lines), leaves


PREAMBLE = '''// Generated by bench/make_tree.py: a command tree for the start-up benchmark.
#include <string>

#include "plugin/core/registry.hpp"
#include "plugin/definitions/packed.hpp"
#include "plugin/definitions/shared.hpp"
#include "sdk/terminal/ui.hpp"

namespace {

using namespace qv::plugin::definitions;
using qv::Result;
using qv::plugin::cli::InvocationContext;
using qv::sdk::context::PluginContext;
using qv::sdk::terminal::UI;
using qv::plugin::definitions::Category;

int g_made = 0;

Result<void> Report(UI& ui) {
  ui.Print("command objects made: " + std::to_string(g_made));
  return {};
}

SyntaxFlagPtr Text(const char* name, const char* usage) {
  return std::make_shared<const GenericSyntaxFlag>(TextSyntaxFlag(name, usage, false, true, ""));
}

SyntaxFlagPtr Count(const char* name, const char* usage) {
  GenericSyntaxFlag g;
  Int64Flag n;
  n.Name = name;
  n.Usage = usage;
  g.Flag = qv::plugin::cli::MakeFlag(n);
  return std::make_shared<const GenericSyntaxFlag>(g);
}

SyntaxFlagPtr Mode(const char* name, const char* usage) {
  EnumSyntaxFlag e;
  e.Flag = TextSyntaxFlag(name, usage, false, true, "").Flag;
  e.Enums = {"fast", "safe", "auto"};
  return std::make_shared<const EnumSyntaxFlag>(e);
}

SyntaxFlagPtr Switch(const char* name, const char* usage) {
  BoolSyntaxFlag b;
  b.BoolFlag.Name = name;
  b.BoolFlag.Usage = usage;
  return std::make_shared<const BoolSyntaxFlag>(b);
}

SyntaxFlagPtr IDNameFlag() {
  static const auto f = GetIDNameFlag("ID of the resource.", "Name of the resource.", true);
  return f;
}
SyntaxFlagPtr IDNamesFlag() {
  static const auto f = GetIDNamesFlag("ID of the resource.", "Name of the resource.", true);
  return f;
}
SyntaxFlagPtr NameFlag() {
  static const auto f = GetNewNameFlag("Name of the resource.", false);
  return f;
}
SyntaxFlagPtr NewNameFlag() {
  static const auto f = Text("name", "New name of the resource.");
  return f;
}
'''


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    parts, total, counter = [PREAMBLE], 0, [0]
    for family, category, subgroups in FAMILIES:
        text, used = family_source(family, category, subgroups, TARGET - total, counter)
        parts.append(text)
        total += used
    assert total == TARGET, total
    register = "\n".join('  RegisterFamily({"%s", qv::plugin::definitions::Pack<k%sFamily>});' % (f, ident(f))
                         for f, _, _ in FAMILIES)
    parts.append('''}  // namespace

// Before main: the program's own families, registered later, take their slots back.
[[gnu::constructor]] static void RegisterBenchTree() {
  using qv::plugin::core::RegisterFamily;
%s
}
''' % register)
    with open(argv[1], "w", encoding="utf-8") as f:
        f.write("\n\n".join(parts))
    print("%d generated commands" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
