// powermix-server's command line, parsed with CLI11: the arguments are checked before a
// command runs, and every failure becomes one line and an exit status.
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "commands.h"
#include "secrets.h"

namespace powermix::server {

namespace {

// Turns the arguments into one CommandOptions and runs the command they name. RunCommandLine
// creates the options and the parser, AddCommands ties each option to a field, parsing fills those
// fields, and RunCommand then asks the parser which command was given. The fields are bound by
// reference, so the options must live as long as the parser, which also owns the commands pointed
// to here. Asking for help returns 0, wrong usage 2 and any other reported failure 1; otherwise
// the command's own status is returned.
struct Commands {
    CLI::App* init;
    CLI::App* add;
    CLI::App* teacher;
    CLI::App* serve;
};

void AddInitOptions(CLI::App& init, CommandOptions& o) {
    CLI::Option* chosen = init.add_option(
        "--jury-code-sha256", o.juryCodeSha256,
        "The SHA-256 of a jury code you chose, in hexadecimal (kept as it is: choose a long "
        "code)");
    CLI::Option* random = init.add_flag(
        "--random-jury-code", o.randomJuryCode,
        "Make a jury code of 16 letters and digits, print it once and keep only its Argon2id "
        "hash");
    // This refuses both options together and the callback below refuses neither, so exactly one
    // source of the jury's code remains.
    chosen->excludes(random);
    // CLI11 runs this once init has been parsed. The error it throws is a ParseError, so
    // RunCommandLine reports it like any other bad argument, with status 2. The option pointers
    // are captured by value because the local variables are gone by then.
    init.callback([chosen, random] {
        if (chosen->count() == 0 && random->count() == 0) {
            throw CLI::RequiredError("--jury-code-sha256 or --random-jury-code");
        }
    });
    init.add_option("--name", o.name, "The competition's name");
    init.add_option("--deadline", o.deadline,
                    "No submission from this time on (ISO-8601 with offset)");
    init.add_option("--date", o.date,
                    "Every contestant plays this day (YYYY-MM-DD, with --month): the page "
                    "shows it and lets no other be chosen");
    // The match is exact: "aug" is taken, "Aug" is refused.
    init.add_option("--month", o.month, "The month of --date: jan or aug")
        ->check(CLI::IsMember({"jan", "aug"}));
    init.add_option("--best-mix-allowed", o.bestMixAllowed,
                    "yes or no: whether the page offers the contestants the best mixes")
        ->check(CLI::IsMember({"yes", "no"}));
}

void AddContestantsOptions(CLI::App& add, CommandOptions& o) {
    // A name without dashes makes this a positional argument.
    add.add_option("ID", o.ids, "The contestants' IDs")->required();
    add.add_option("--sheet", o.sheet, "Write a printable sheet of slips to this HTML file");
    // The same field serves add-teacher; they cannot collide, as one run takes a single command.
    // Both ends of the range are accepted, so 8 passes and 7 is refused before any hash is made.
    add.add_option("--hash-memory", o.hashMiB,
                   "MiB of memory for each code's Argon2id hash (default 19; less makes "
                   "logins cheaper on a small machine). Set with the first contestants: "
                   "later ones take the same")
        ->check(CLI::Range(8, 1024));
}

void AddTeacherOptions(CLI::App& teacher, CommandOptions& o) {
    teacher.add_option("NAME", o.teacher, "The teacher's name, as they log in at /teach")
        ->required();
    teacher
        .add_option("--hash-memory", o.hashMiB,
                    "MiB of memory for the code's Argon2id hash (default 19)")
        ->check(CLI::Range(8, 1024));
}

void AddServeOptions(CLI::App& serve, CommandOptions& o) {
    // The lowest value is 1, so 0 cannot be given to mean no keeping at all.
    serve
        .add_option("--keep-rounds", o.keepRoundsDays,
                    "Days a round's nicknames and submissions are kept after it closes "
                    "(default 30; checked at start and every hour)")
        ->check(CLI::Range(1, 3650));
    // The parser only stores this text; a malformed address is not noticed at this point.
    serve.add_option("--listen", o.listen, "HOST:PORT (default 127.0.0.1:8080)");
    serve.add_option("--web", o.web,
                     "The folder of the page's files (default: the installed page, "
                     "/usr/share/powermix/web beside /usr/bin/powermix-server; else the page "
                     "scripts/web.sh built in build/web of the source folder)");
    serve.add_option("--lang", o.lang, "The jury's texts: hu or en (default hu)")
        ->check(CLI::IsMember({"hu", "en"}));
    serve.add_flag("--behind-tls", o.behindTls,
                   "A reverse proxy serves https: cookies are marked Secure (needs "
                   "--trusted-proxy)");
    serve.add_option("--trusted-proxy", o.trustedProxies,
                     "The address of a reverse proxy whose X-Real-IP (or X-Forwarded-For) "
                     "header names each client's address; from any other peer it is ignored");
    serve.add_option("--public-name", o.publicNames,
                     "A name (or address) the server is reached by, as browsers send it in "
                     "Host; another gets 421 (default: the --listen host, localhost and "
                     "127.0.0.1)");
}

Commands AddCommands(CLI::App& app, CommandOptions& o) {
    // Exactly one command per run. RunCommand relies on this when it takes serve as the remaining
    // case.
    app.require_subcommand(1);
    // The order must match the members of Commands: all four have the same type, so a swapped pair
    // would compile and run the wrong command.
    const Commands commands{
        app.add_subcommand("init", "Make a competition in a new database"),
        app.add_subcommand("add-contestants",
                           "Register contestants; prints their codes as CSV (shown only once)"),
        app.add_subcommand("add-teacher",
                           "Register a teacher who runs rounds in class; prints their code "
                           "(shown only once)"),
        app.add_subcommand("serve", "Serve the page and the API"),
    };
    // Added to each command instead of the main parser, so it is written after the command's name,
    // as in "init --database x".
    for (CLI::App* command : {commands.init, commands.add, commands.teacher, commands.serve}) {
        command->add_option("--database", o.database, "A SQLite file, or a postgresql:// address")
            ->required();
    }
    AddInitOptions(*commands.init, o);
    AddContestantsOptions(*commands.add, o);
    AddTeacherOptions(*commands.teacher, o);
    AddServeOptions(*commands.serve, o);
    return commands;
}

// The command chosen, run; its failure one line.
int RunCommand(const Commands& commands, const CommandOptions& o, std::ostream& out,
               std::ostream& err) {
    try {
        // Done before any command, and inside the try so that a failure here is also reported as
        // one line.
        InitSecrets();
        // An App converts to true when it was named in the parsed arguments.
        if (*commands.init) {
            return Init(o, out);
        }
        if (*commands.add) {
            return AddContestants(o, out);
        }
        if (*commands.teacher) {
            return AddTeacher(o, out);
        }
        return Serve(o, err);
    } catch (const UsageError& e) {
        // Rules that a command checks itself end with the same status as a parsing error, so a
        // caller sees 2 for either.
        err << "powermix-server: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "powermix-server: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    CommandOptions o;
    CLI::App app(
        "powermix-server: a competition's submissions verified by the jury's "
        "evaluation, and its live ranking",
        "powermix-server");
    const Commands commands = AddCommands(app, o);
    const CLI::App* known[] = {commands.init, commands.add, commands.teacher, commands.serve};
    // Checked before parsing so that a mistyped command gets a message listing the real ones:
    // "start" stops here with 2. A first argument with a dash, such as --help, is left to the
    // parser, and so is an empty list, which it refuses for lack of a command.
    if (!arguments.empty() && !arguments.front().starts_with('-') &&
        std::none_of(std::begin(known), std::end(known), [&](const CLI::App* command) {
            return command->check_name(arguments.front());
        })) {
        err << "powermix-server: \"" << arguments.front()
            << "\" is no command; the commands are init, add-contestants, add-teacher and serve\n";
        return 2;
    }
    // CLI11 takes a vector from its back, so it wants the arguments in reverse: init --name X is
    // passed as X, --name, init.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first or a request for help
        // would end with 2. After "init --help" this prints the help of init, because CLI11 hands
        // the call on to the chosen command.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "powermix-server: " << e.what() << '\n';
        return 2;
    }
    return RunCommand(commands, o, out, err);
}

}  // namespace powermix::server
