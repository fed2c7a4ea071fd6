/*
 * Tells a call for information apart from a login by its exact shape, and hands back text for the
 * caller to print. Nothing means that the call is a login's, not that something failed.
 */
#include "talvlogin/information_call.h"

namespace login {
namespace {

// The settings listed here are also named in the parser's message for an unknown setting; a new
// one belongs in both.
constexpr char kUsage[] =
    "Usage: talvlogin [--ssh | -c COMMAND]\n"
    "       talvlogin --help | --version\n"
    "\n"
    "The login program of an account that TALVGATE locks: set as the account's shell\n"
    "(usermod -s), or as sshd's ForceCommand with --ssh. It runs TALVGATE in the installation\n"
    "directory and becomes the account's real shell only when the lock has ended well.\n"
    "\n"
    "  --ssh        under sshd's ForceCommand: the real shell runs the client's command\n"
    "               (SSH_ORIGINAL_COMMAND), or is a login shell\n"
    "  -c COMMAND   as sshd calls a shell: the real shell runs COMMAND after the password\n"
    "  --help       this text\n"
    "  --version    the version\n"
    "\n"
    "Settings: talvlogin.conf beside the program (directory, shell, strict, tries, lock_out,\n"
    "record). Exit code 1, with a line that says why, when the login does not go on.\n"
    "See talvlogin(8).\n";

}  // namespace

std::optional<std::string> InformationCall(const std::vector<std::string>& call,
                                           const std::string& version) {
  // Exactly the program's name and one word. This also guards call[1], and it leaves "-c --help",
  // which makes three words, to the login.
  if (call.size() != 2) return std::nullopt;
  if (call[1] == "--help") return kUsage;
  if (call[1] == "--version") return "talvlogin (TALVERGARDION) " + version + "\n";
  return std::nullopt;
}

}  // namespace login
