// talvlogin: the login program of an account that TALVGATE protects. The account's shell (or
// sshd's ForceCommand) is this program; it runs TALVGATE in the installation directory and only
// when the lock has ended well becomes the account's real shell. From its first instruction
// the keyboard's signals are ignored and the terminal's signal keys are plain input, so that
// no held key can end or stop the login before the lock has the terminal: a shell's start-up
// file cannot promise that, since the shell drops the rest of the file on SIGINT.
//
// Exit code 1, with a line on standard error, whenever the login does not go on to the shell.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "talvlogin/failure_file.h"
#include "talvlogin/information_call.h"
#include "talvlogin/installation_trust.h"
#include "talvlogin/keyboard_signals.h"
#include "talvlogin/lock_environment.h"
#include "talvlogin/login_settings.h"
#include "talvlogin/program_run.h"
#include "talvlogin/real_shell.h"
#include "talvlogin/terminal_keys.h"
#include "talvlogin/trusted_path.h"
#include "talvlogin/try_count.h"

extern char** environ;

namespace {

// As early as a program's own code can run: only the dynamic loader came before, and a signal
// that ends the program there ends the login, never lets it through.
void IgnoreKeyboardSignalsFirst(int, char**, char**) {
  login::IgnoreKeyboardSignals();
}
using StartHook = void (*)(int, char**, char**);
[[gnu::used, gnu::section(".preinit_array")]] const StartHook kFirst = IgnoreKeyboardSignalsFirst;

constexpr char kSettingsFile[] = "talvlogin.conf";
constexpr int kLoginRefused = 1;

// Everything the login goes by, found before the lock runs.
struct Login {
  std::filesystem::path program;  // this program's file, as the kernel started it
  login::LoginSettings settings;
  std::string shell;
  std::vector<std::string> shell_arguments;
  std::string account;           // the login name
  std::filesystem::path record;  // the directory of the account's failure count
};

std::optional<std::string> ReadSettings(const std::filesystem::path& file,
                                        login::LoginSettings& settings) {
  struct stat status {};
  if (lstat(file.c_str(), &status) != 0 && errno == ENOENT) return std::nullopt;
  std::string why;
  if (!login::ChangeableOnlyBy(file, getuid(), why)) return "settings " + why;
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (!in.good() && !in.eof()) return file.string() + ": cannot be read";
  std::optional<login::LoginSettings> read = login::ParseLoginSettings(text, settings, why);
  if (!read) return file.string() + ", " + why;
  settings = *read;
  return std::nullopt;
}

// Why the login cannot go on to the lock, or nothing.
std::optional<std::string> Prepare(const std::vector<std::string>& call, Login& login) {
  std::error_code error;
  login.program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "cannot find this program's own file: " + error.message();
  login.settings.directory = TALV_LOGIN_DIRECTORY;
  if (auto why = ReadSettings(login.program.parent_path() / kSettingsFile, login.settings)) {
    return why;
  }
  const passwd* account = getpwuid(getuid());
  if (account == nullptr) return "this account has no passwd entry";
  login.account = account->pw_name;
  login.record = !login.settings.record.empty()
                     ? std::filesystem::path(login.settings.record)
                     : std::filesystem::path(account->pw_dir) / ".local/state/talvlogin";
  const std::string account_shell = account->pw_shell;
  const bool is_this_program =
      !account_shell.empty() && std::filesystem::equivalent(account_shell, login.program, error);
  login.shell = login::RealShellPath(login.settings.shell, account_shell, is_this_program);
  std::string why;
  std::optional<std::vector<std::string>> arguments =
      login::ShellArguments(login.shell, call, std::getenv("SSH_ORIGINAL_COMMAND"), why);
  if (!arguments) return why;
  login.shell_arguments = *arguments;
  if (!login::InstallationChangeableOnlyBy(login.settings.directory, getuid(), why)) {
    return "the installation is not safe: " + why;
  }
  return std::nullopt;
}

std::optional<std::string> Lock(const Login& login) {
  const login::FailureFile failures(login.record, login.account, getuid());
  login::TryCount tries(failures, login.settings.failures, login.account,
                        [] { return static_cast<std::int64_t>(std::time(nullptr)); });
  if (std::optional<std::string> refused = tries.Check()) return refused;

  const std::vector<std::string> environment = login::LockEnvironment(environ);
  if (login.settings.strict) {
    login::ProgramCall check;
    check.directory = login.settings.directory;
    check.file = "KLAMPO.EXE";
    check.environment = environment;
    check.quiet = true;
    login::ProgramEnd checked = login::RunInDirectory(check);
    if (!checked.Success()) {
      return (check.directory / check.file).string() + " " + checked.Description() +
             ": TALVGATE would not lock";
    }
  }

  login::ProgramCall lock;
  lock.directory = login.settings.directory;
  lock.file = "TALVGATE.EXE";
  lock.environment = environment;
  lock.on_report = [&tries](std::uint8_t report) { return tries.OnReport(report); };
  const login::ProgramEnd end = login::RunInDirectory(lock);
  if (tries.refusal()) return tries.refusal();
  if (!end.Success()) return (lock.directory / lock.file).string() + " " + end.Description();
  return std::nullopt;
}

[[noreturn]] void BecomeTheShell(const Login& login) {
  std::vector<std::string> strings = login.shell_arguments;
  std::vector<char*> arguments;
  for (std::string& s : strings) arguments.push_back(s.data());
  arguments.push_back(nullptr);
  execv(login.shell.c_str(), arguments.data());
  std::fprintf(stderr, "talvlogin: cannot start the shell %s: %s\n", login.shell.c_str(),
               std::strerror(errno));
  std::exit(kLoginRefused);
}

}  // namespace

int main(int argc, char** argv) {
  login::TerminalKeysAsInput keys;
  const std::vector<std::string> call(argv, argv + argc);
  if (std::optional<std::string> text = login::InformationCall(call, TALV_VERSION)) {
    std::fputs(text->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : kLoginRefused;
  }
  Login login;
  std::optional<std::string> refused = Prepare(call, login);
  if (!refused) refused = Lock(login);
  if (refused) {
    std::fprintf(stderr, "talvlogin: %s; the login ends\n", refused->c_str());
    return kLoginRefused;
  }
  keys.Restore();
  login::DefaultKeyboardSignals();
  BecomeTheShell(login);
}
