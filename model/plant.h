// The seven plant kinds, the plant record and its configuration.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ini.h"

namespace powermix {

constexpr int KindCount = 7;
/// Kind indices in the fixed order of the plants.
enum KindIndex : int {
    Coal = 0,
    Gas = 1,
    Nuclear = 2,
    Wind = 3,
    Solar = 4,
    Hydro = 5,
    Reserve = 6
};
/// The storage plant always stands last.
constexpr int StorageIndex = Reserve;

/// "Coal", "Gas", "Nuclear", "Wind", "Solar", "Hydro", "Reserve".
extern const std::array<std::string_view, KindCount> KindNames;
/// One colour per kind, 0x00BBGGRR (red in the low byte).
extern const std::array<std::uint32_t, KindCount> KindColours;

constexpr double StorageEfficiency = 0.9;

/// What a plant's output entry shows: its output in the fixed form "%10.3f", a number in its
/// shortest form (a bound, a step of the arrows), or a text typed by hand. Only the number is
/// kept; the text is made when a window shows it, so a day without a window formats nothing.
struct ShownOutput {
    enum class Form { Fixed, Shortest, Typed };
    Form form = Form::Shortest;
    double value = 0;      ///< the number the entry shows (for Typed: when it is one)
    bool isNumber = true;  ///< false for a typed text that is no number
    std::string typed;     ///< the typed text
};

/// The model side of one plant kind. Parameters are per unit; outputs are for the whole kind.
struct Plant {
    int kind_index = 0;
    std::string name;
    int NoOfUnits = 0;
    int maxNumber = 0;
    double max_power = 0;        ///< GW per unit
    double min_power = 0;        ///< GW per unit; negative for the storage plant
    double flexibility = 0;      ///< GW per unit and hour
    double investment_cost = 0;  ///< M$ per GW and day
    double running_cost = 0;     ///< M$ per GW and day
    double co2_prod = 0;         ///< kt per GWh
    double max_reserve = 0;      ///< GWh per unit
    double ActPower = 0;         ///< GW, all units together
    double HourStartPower = 0;   ///< GW at the start of the current hour
    double ActCapacity = 0;      ///< GWh in store
    bool AutoControl = true;
    std::uint32_t KindColour = 0xFFFFFF;
    /// What the output entry shows; a refresh reads the output back from it.
    ShownOutput Shown;

    /// The names that carry behaviour compare exactly, whole and case-sensitive.
    bool NameIs(std::string_view kindName) const { return std::string_view(name) == kindName; }

    double Pmax() const { return NoOfUnits * max_power; }
    double Pmin() const { return NoOfUnits * min_power; }
    double Ramp() const { return NoOfUnits * flexibility; }
    double Store() const { return NoOfUnits * max_reserve; }
    /// M$ of investment booked for each hour of a day (kilo-units, as the totals count).
    double InvestmentPerHour() const {
        return (1000.0 * NoOfUnits) * max_power * investment_cost / 24;
    }
};

/// What a plant's name makes of it in an hour: the weather sets the output of "Wind" and
/// "Solar", and the store bounds the output of "Reserve". Any other name is an ordinary plant.
enum class PlantRole : unsigned char { Ordinary, Wind, Solar, Storage };

/// The role of the plant's name (compared as NameIs compares). An hour finds each plant's
/// role once and passes it on, so no step of the hour compares names.
inline PlantRole RoleOf(const Plant& plant) {
    if (plant.NameIs("Wind")) {
        return PlantRole::Wind;
    }
    if (plant.NameIs("Solar")) {
        return PlantRole::Solar;
    }
    return plant.NameIs("Reserve") ? PlantRole::Storage : PlantRole::Ordinary;
}

/// What the user may set of a plant's output. The weather sets Wind's and Solar's: they have
/// no up/down steps. Only "Gas" also takes an output typed into its entry.
struct OutputControls {
    bool upDown = true;
    bool typed = false;
};

inline OutputControls ControlsOf(const Plant& plant) {
    const PlantRole role = RoleOf(plant);
    const bool weather = role == PlantRole::Wind || role == PlantRole::Solar;
    return {!weather, plant.NameIs("Gas")};
}

/// A configuration the program cannot take. `what()` is an English sentence; the windows
/// build theirs from the fields in the chosen language.
class ConfigError : public std::runtime_error {
  public:
    enum class Problem {
        NotNumber,       ///< `value` of `key` in `section` is not a number
        BadName,         ///< the plant name `value` in `section` holds "]"
        Unreadable,      ///< the file cannot be read
        TooLarge,        ///< the file is larger than ConfigFileLimit
        NotText,         ///< the file holds a NUL byte (UTF-16 text or binary data)
        MissingSection,  ///< the file has some plant sections, but not `section`
        NotRegular,      ///< a pipe, a socket or a device, which is never read
    };
    ConfigError(std::string file, std::string section, std::string key, std::string value,
                Problem problem = Problem::NotNumber);
    const std::string file, section, key, value;
    const Problem problem;
};

/// Most bytes a configuration file may have.
constexpr std::size_t ConfigFileLimit = std::size_t{1} << 20;

/// The configuration in effect: "ppt.ini" when it exists, else the built-in text.
struct Configuration {
    std::string fileName;  ///< the file read, or "built-in configuration"
    bool fromFile = false;
    /// The file holds no plant section: the plants are the built-in ones, AvDemand defaults
    /// to the built-in value, and only the file's other keys apply.
    bool builtInPlants = false;
    IniDocument ini;
};

/// Opens "ppt.ini" at `path` when the file exists, else the built-in text. A file without any
/// plant section ("[PP1]" … "[PP7]") keeps the built-in plants and adds its own sections.
/// Throws ConfigError (Unreadable) when the file exists but cannot be read or is larger than
/// ConfigFileLimit, (NotRegular) when the name is a pipe, a socket or a device, and
/// (MissingSection) for a file with some plant sections but not all.
Configuration OpenConfiguration(const std::string& path, std::string_view builtinText);

/// Drops everything from the first "%" on and trims blanks and control characters.
std::string CleanIniValue(std::string_view text);

/// Sets the plant's index and colour and reads its parameters from section "PP<index+1>".
/// Throws ConfigError for a value that is not a number and for a name holding "]" (it could
/// not name a section of the jury file); the plant is then left unchanged.
void ConfigurePlant(Plant& plant, int kindIndex, std::uint32_t colour, const Configuration& config);

/// Reads the sections of all seven plants without changing any, so that a bad value in the
/// last section is found before the first plant is configured. Throws ConfigError.
void CheckConfiguration(const Configuration& config);

/// The demand scale of [General] AvDemand: default 20000 from a file with plant sections,
/// 6500 otherwise.
/// Throws ConfigError for a value that is not a number.
double ReadAvDemand(const Configuration& config);

}  // namespace powermix
