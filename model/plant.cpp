// The seven plant kinds and the reading of their parameters from the configuration.
#include "plant.h"

#include "numbers.h"
#include "plain_text.h"
#include "regular_file.h"

namespace powermix {

// Both tables stand in KindIndex order and are indexed by kind, so a change of that order must be
// made in all three places.
const std::array<std::string_view, KindCount> KindNames = {"Coal",  "Gas",   "Nuclear", "Wind",
                                                           "Solar", "Hydro", "Reserve"};

// Red is the low byte, so 0x0000FF for Nuclear is pure red and 0xFF0000 for Reserve pure blue.
const std::array<std::uint32_t, KindCount> KindColours = {0xC3C3C3, 0xFF00FF, 0x0000FF, 0xFF7800,
                                                          0x00FFFF, 0xFFFF00, 0xFF0000};

namespace {

std::string ErrorText(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& value, ConfigError::Problem problem) {
    switch (problem) {
        case ConfigError::Problem::BadName:
            return file + ": the plant name \"" + value + "\" in section [" + section +
                   "] holds \"]\", so it cannot name a section of the jury file";
        case ConfigError::Problem::Unreadable:
            return file + " cannot be read: the file cannot be read";
        case ConfigError::Problem::TooLarge:
            return file + " cannot be read: the file is larger than 1 MB";
        case ConfigError::Problem::NotText:
            return file + " cannot be read: the file is not a text file (it holds a NUL byte)";
        case ConfigError::Problem::NotRegular:
            return file + " cannot be read: it is not a regular file but a pipe, socket or device";
        case ConfigError::Problem::MissingSection:
            return file + " holds plant sections, but not [" + section +
                   "]: a configuration holds all seven plant sections [PP1] … [PP7], or none (the "
                   "built-in plants and the file's [General] keys)";
        // Leaves the switch for the sentence below it, which is the only one that names the key as
        // well as the value.
        case ConfigError::Problem::NotNumber:
            break;
    }
    return file + ": [" + section + "] " + key + " = \"" + value + "\" is not a number";
}

// The fallback goes through the same cleaning and parsing as a value from the file, so it must be
// the text of a number. It stands in for a missing section or key only: a key present with nothing
// after "=" is parsed as empty text. The error carries the cleaned value, not the raw line.
double ReadReal(const Configuration& config, const std::string& section, const char* key,
                const char* fallback) {
    std::string value = CleanIniValue(config.ini.Read(section, key, fallback));
    std::optional<double> number = ParseReal(value);
    if (!number) {
        throw ConfigError(config.fileName, section, key, value);
    }
    return *number;
}

// Works as ReadReal does, but through ParseInt.
int ReadInteger(const Configuration& config, const std::string& section, const char* key,
                const char* fallback) {
    std::string value = CleanIniValue(config.ini.Read(section, key, fallback));
    std::optional<int> number = ParseInt(value);
    if (!number) {
        throw ConfigError(config.fileName, section, key, value);
    }
    return *number;
}

}  // namespace

// The base class is built before the members, so ErrorText still sees the whole strings; the moves
// into the members come after it.
ConfigError::ConfigError(std::string file_, std::string section_, std::string key_,
                         std::string value_, Problem problem_)
    : std::runtime_error(ErrorText(file_, section_, key_, value_, problem_)),
      file(std::move(file_)),
      section(std::move(section_)),
      key(std::move(key_)),
      value(std::move(value_)),
      problem(problem_) {}

namespace {

// Sections count from 1 and indices from 0: Coal (0) is "PP1" and Reserve (6) is "PP7".
std::string PlantSection(int kindIndex) {
    return "PP" + std::to_string(kindIndex + 1);
}

// A file of [General] keys only (the jury's code, the demand) leaves the plants as they are
// built in; a file with some plant sections but not all would configure a "none" plant, so it
// is refused naming the first section it lacks.
void TakeBuiltInPlantsIfNone(Configuration& config, const std::string& text,
                             std::string_view builtinText) {
    // The loop runs on past the first gap because the count decides between a file with no plant
    // sections and one with only some of them.
    std::optional<int> firstMissing;
    int present = 0;
    for (int k = 0; k < KindCount; ++k) {
        if (config.ini.HasSection(PlantSection(k))) {
            ++present;
        } else if (!firstMissing) {
            firstMissing = k;
        }
    }
    // A file with all seven sections stands alone: nothing is taken from the built-in text, not
    // even its [General] keys.
    if (present == KindCount) {
        return;
    }
    if (present > 0) {
        // With fewer than seven present at least one was missing, so `firstMissing` holds a value
        // here.
        throw ConfigError(config.fileName, PlantSection(*firstMissing), "", "",
                          ConfigError::Problem::MissingSection);
    }
    // The file's sections come first, so its [General] keys win over the built-in ones.
    config.ini = IniDocument::Parse(text + "\n" + std::string(WithoutByteOrderMark(builtinText)));
    // Find stops at the first section of a name, so a [General] in the file hides the whole
    // built-in one, including keys the file lacks. An AvDemand missing there falls to the default
    // in ReadAvDemand, and this flag makes that 6500 instead of 20000.
    config.builtInPlants = true;
}

}  // namespace

Configuration OpenConfiguration(const std::string& path, std::string_view builtinText) {
    Configuration config;
    const FileKind kind = KindOfFile(path);
    // Tested before any read, since opening a pipe can block until something writes to it.
    if (kind == FileKind::Special) {
        throw ConfigError(path, "", "", "", ConfigError::Problem::NotRegular);
    }
    if (kind == FileKind::Regular) {
        const FileBytes file = ReadRegularFile(path, ConfigFileLimit);
        // Asked again after reading, because the name may have come to stand for something else
        // since KindOfFile looked at it.
        if (file.outcome == FileBytes::Outcome::NotRegular) {
            throw ConfigError(path, "", "", "", ConfigError::Problem::NotRegular);
        }
        if (file.outcome != FileBytes::Outcome::Read) {
            throw ConfigError(path, "", "", "", ConfigError::Problem::Unreadable);
        }
        // A file of exactly ConfigFileLimit bytes, 1048576, still passes.
        if (file.bytes.size() > ConfigFileLimit) {
            throw ConfigError(path, "", "", "", ConfigError::Problem::TooLarge);
        }
        if (file.bytes.find('\0') != std::string::npos) {
            throw ConfigError(path, "", "", "", ConfigError::Problem::NotText);
        }
        // Set before the sections are checked, because the error thrown for a missing section
        // takes the file's name from here.
        config.fileName = path;
        config.fromFile = true;
        config.ini = IniDocument::Parse(file.bytes);
        TakeBuiltInPlantsIfNone(config, file.bytes, builtinText);
    } else {
        // Takes the place of a path in the messages of ConfigError when a built-in value does not
        // parse.
        config.fileName = "built-in configuration";
        config.ini = IniDocument::Parse(builtinText);
    }
    return config;
}

// The cut comes before the trim, so the blanks in front of the "%" go too: "12 % per day" becomes
// "12". A value that starts with "%" becomes empty.
std::string CleanIniValue(std::string_view text) {
    std::size_t percent = text.find('%');
    if (percent != std::string_view::npos) {
        text = text.substr(0, percent);
    }
    return std::string(TrimControl(text));
}

void ConfigurePlant(Plant& plant, int kindIndex, std::uint32_t colour,
                    const Configuration& config) {
    // Everything is read into a copy first, so a value that is no number changes nothing.
    Plant configured = plant;
    configured.kind_index = kindIndex;
    configured.KindColour = colour;
    // A configuration without any section sets only the index and the colour; the parameters stay
    // as the plant had them.
    if (!config.ini.Sections().empty()) {
        const std::string section = PlantSection(kindIndex);
        // A missing name becomes "none", which RoleOf takes for an ordinary plant, even at the
        // storage index.
        configured.name = CleanIniValue(config.ini.Read(section, "name", "none"));
        if (configured.name.find(']') != std::string::npos) {
            throw ConfigError(config.fileName, section, "name", configured.name,
                              ConfigError::Problem::BadName);
        }
        configured.max_power = ReadReal(config, section, "max_power", "0");
        configured.min_power = ReadReal(config, section, "min_power", "0");
        configured.flexibility = ReadReal(config, section, "flexibility", "0");
        configured.investment_cost = ReadReal(config, section, "investment_cost", "0");
        configured.running_cost = ReadReal(config, section, "running_cost", "0");
        configured.co2_prod = ReadReal(config, section, "co2_prod", "0");
        configured.max_reserve = ReadReal(config, section, "max_reserve", "0");
        configured.maxNumber = ReadInteger(config, section, "maxNumber", "5");
        // Configuring leaves no units, hence no output and no store; ApplyUnits or StartMixAfresh
        // fills the storage plant's store once units are set.
        configured.NoOfUnits = 0;
        configured.ActPower = 0;
        configured.ActCapacity = 0;
    }
    // The only write to the caller's plant, reached when every value has been read without a
    // throw.
    plant = std::move(configured);
}

// Runs the real ConfigurePlant on throwaway plants, so the check and the later reading cannot
// differ in what they accept. It stops at the first bad value, in plant order. AvDemand is not
// among the values checked, so ReadAvDemand can still throw afterwards.
void CheckConfiguration(const Configuration& config) {
    for (int k = 0; k < KindCount; ++k) {
        Plant scratch;
        ConfigurePlant(scratch, k, KindColours[k], config);
    }
}

double ReadAvDemand(const Configuration& config) {
    // The default counts only when the lookup finds no AvDemand; a value in the built-in text is
    // used before it.
    return ReadReal(config, "General", "AvDemand",
                    config.fromFile && !config.builtInPlants ? "20000" : "6500");
}

}  // namespace powermix
