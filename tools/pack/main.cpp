// zorvent-pack: builds, lists and extracts install packages.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/pack_commands.h"

namespace {

constexpr const char* kUsage =
    "usage: zorvent-pack create DIR -o FILE [--key HEX] [--fast] [--iterations N] [--threads N]\n"
    "       zorvent-pack list FILE [--key HEX]\n"
    "       zorvent-pack extract FILE -C DIR [--key HEX]\n"
    "       zorvent-pack COMMAND --help\n";

constexpr const char* kCreateHelp =
    "zorvent-pack create DIR -o FILE [--key HEX] [--fast] [--iterations N] [--threads N]\n"
    "  Packs every folder and file under DIR into the install package FILE. Names are stored\n"
    "  relative to DIR with backslashes in code page 936; folders come before their contents.\n"
    "  --key HEX       RC4 key bytes (default: the build's package constant)\n"
    "  --fast          zlib level 9 instead of zopfli (larger package, much quicker)\n"
    "  --iterations N  zopfli iterations per block (default 15)\n"
    "  --threads N     compression threads (default: one per core)\n";

constexpr const char* kListHelp =
    "zorvent-pack list FILE [--key HEX]\n"
    "  Prints one line per entry (kind, size, name in UTF-8) and a summary. Exits non-zero\n"
    "  when the package is damaged or the key is wrong.\n";

constexpr const char* kExtractHelp =
    "zorvent-pack extract FILE -C DIR [--key HEX]\n"
    "  Writes the package's folders and files under DIR. A damaged table, or a name that would\n"
    "  leave DIR or is not a valid Windows name, writes nothing.\n";

// An empty string or key here means the option was not given. Parse fills the fields without
// knowing which of them a command needs, so main checks them afterwards.
struct Args {
  std::vector<std::string> positional;
  std::string output;
  std::string directory;
  setup::Bytes key;
  pack::CreateOptions create;
  bool help = false;
};

// Accepts whole positive numbers only. std::stoi throws on text without digits and on overflow,
// and the catch turns both into false. On false, value may already have been changed, so callers
// must not use it.
bool ParseNumber(const std::string& text, int& value) {
  try {
    std::size_t used = 0;
    value = std::stoi(text, &used);
    // stoi stops at the first character it can't use: "15x" gives 15 with used = 2, which differs
    // from the size 3 and is refused. "0" and "-3" parse fully but fail the second test.
    return used == text.size() && value > 0;
  } catch (...) {
    return false;
  }
}

// Returns false with a message on `std::cerr` for a bad option.
bool Parse(int argc, char** argv, Args& args) {
  // argv[0] is the program and argv[1] the command that main has already picked out, so options
  // start at index 2.
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference, so taking a value also makes the loop skip it. With "-o out.bin" at
    // positions 3 and 4, i moves to 4 here and the loop goes on at 5. The next argument is taken
    // whatever it looks like, even if it starts with a dash.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        std::cerr << "zorvent-pack: " << a << " needs a value\n";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      args.help = true;
    } else if (a == "-o") {
      if (!value(args.output)) return false;
    } else if (a == "-C") {
      if (!value(args.directory)) return false;
    } else if (a == "--key") {
      if (!value(v)) return false;
      auto key = pack::ParseHexKey(v);
      if (!key) {
        std::cerr << "zorvent-pack: --key wants an even number of hex digits, not \"" << v
                  << "\"\n";
        return false;
      }
      // Kept apart from create.key because all three commands take a key; main copies it over for
      // create and passes it directly for the other two.
      args.key = *key;
    } else if (a == "--fast") {
      args.create.png.deflate.method = pack::DeflateMethod::kZlib9;
    } else if (a == "--iterations" || a == "--threads") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n)) {
        std::cerr << "zorvent-pack: " << a << " wants a positive number\n";
        return false;
      }
      if (a == "--iterations") {
        args.create.png.deflate.zopfliIterations = n;
      } else {
        args.create.png.deflate.threads = static_cast<unsigned>(n);
      }
    } else if (a.starts_with("-") && a.size() > 1) {
      std::cerr << "zorvent-pack: unknown option " << a << "\n" << kUsage;
      return false;
    } else {
      // A lone "-" also ends up here, because the option test above wants more than one character.
      args.positional.push_back(a);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Asking for help exits with 0, while running without arguments is a usage error and exits with
  // 2, though both print the same text.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    std::cout << kUsage;
    return argc < 2 ? 2 : 0;
  }
  std::string command = argv[1];
  // Doubles as the check of the command name: an unknown one leaves help null. Past that check,
  // whatever is neither create nor list must be extract, which the end of main relies on.
  const char* help = command == "create"    ? kCreateHelp
                     : command == "list"    ? kListHelp
                     : command == "extract" ? kExtractHelp
                                            : nullptr;
  if (!help) {
    std::cerr << "zorvent-pack: unknown command " << command << "\n" << kUsage;
    return 2;
  }
  Args args;
  if (!Parse(argc, argv, args)) return 2;
  // Tested after Parse but before the checks for operands: "create --help" works without DIR,
  // while a bad option next to --help still fails with 2.
  if (args.help) {
    std::cout << help;
    return 0;
  }
  if (args.positional.size() != 1) {
    std::cerr << "zorvent-pack " << command << ": wants exactly one "
              << (command == "create" ? "DIR" : "FILE") << "\n"
              << help;
    return 2;
  }
  const std::string& target = args.positional[0];
  if (command == "create") {
    if (args.output.empty()) {
      std::cerr << "zorvent-pack create: -o FILE is missing\n" << help;
      return 2;
    }
    args.create.key = args.key;
    return pack::CreatePackage(target, args.output, args.create, std::cout, std::cerr);
  }
  // The commands return 0 or 1 and that becomes the exit code, so 2 stays reserved for a wrong
  // command line.
  if (command == "list") return pack::ListPackage(target, args.key, std::cout, std::cerr);
  if (args.directory.empty()) {
    std::cerr << "zorvent-pack extract: -C DIR is missing\n" << help;
    return 2;
  }
  return pack::ExtractPackage(target, args.directory, args.key, std::cout, std::cerr);
}
